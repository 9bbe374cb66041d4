#include "results/text_viewer.hpp"

#include "model/message_sink.hpp"
#include "results/grid_output.hpp"
#include "results/results_host.hpp"
#include "results/window_parts.hpp"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {
TextViewer::TextViewer(MessageSink& sink, QWidget* parent) : QDialog(parent), sink_(sink)
{
    setWindowTitle(QStringLiteral("Results"));
    setMinimumSize(twips(2000), twips(2000));
    resize(twips(7140), twips(4020));
    setWindowState(Qt::WindowMaximized);

    box_ = new QPlainTextEdit(this);
    box_->setReadOnly(true);
    box_->setLineWrapMode(QPlainTextEdit::NoWrap);
    box_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    box_->setTabStopDistance(box_->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 12);

    buttons_[0] = makeButton(this, QStringLiteral("Close"), 1125);
    buttons_[1] = makeButton(this, QStringLiteral("Copy All to Clipboard"), 2000);
    buttons_[2] = makeButton(this, QStringLiteral("Print Info"), 1125);
    connect(buttons_[0], &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons_[1], &QPushButton::clicked, this, &TextViewer::copyAll);
    connect(buttons_[2], &QPushButton::clicked, this, &TextViewer::printInfo);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box_, 1);
    layout->addLayout(commandRow({buttons_[1], buttons_[2]}, buttons_[0]));

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        if (openHelp) {
            openHelp(helpContextId());
        }
    });

    printerDialog = [this](QPrinter& printer, bool selectionPreselected) {
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, selectionPreselected);
        if (selectionPreselected) {
            printer.setPrintRange(QPrinter::Selection);
        }
        return dialog.exec() == QDialog::Accepted;
    };
}

namespace {

// Columns wider than this many characters do not push the later columns further.
constexpr int kWidestColumn = 48;
// Blank characters between the widest cell of a column and the next column.
constexpr int kColumnGap = 2;

}  // namespace

QList<QTextOption::Tab> columnTabStops(const QString& text, const QFontMetricsF& metrics)
{
    // The widest cell of each TAB-separated column, the last cell of a line not counted: nothing
    // follows it to align.
    QList<int> widest;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        const QList<QStringView> cells = line.split(QLatin1Char('\t'));
        for (qsizetype c = 0; c + 1 < cells.size(); ++c) {
            if (widest.size() <= c) {
                widest.append(0);
            }
            const int width = static_cast<int>(cells[c].trimmed().size());
            widest[c] = std::max(widest[c], std::min(width, kWidestColumn));
        }
    }
    QList<QTextOption::Tab> stops;
    const qreal character = metrics.horizontalAdvance(QLatin1Char('0'));
    qreal position = 0;
    for (const int width : widest) {
        position += (width + kColumnGap) * character;
        stops.append(QTextOption::Tab(position, QTextOption::LeftTab));
    }
    return stops;
}

// Both callers pass plain text with line breaks: it is shown as it is, its TAB-separated columns aligned.
void TextViewer::setText(const QString& text)
{
    box_->setPlainText(text);
    QTextOption option = box_->document()->defaultTextOption();
    option.setTabs(columnTabStops(text, QFontMetricsF(box_->font())));
    box_->document()->setDefaultTextOption(option);
}

QString TextViewer::text() const { return box_->toPlainText(); }

void TextViewer::setHelpContextId(int id) { corvane::setHelpContextId(this, id); }

int TextViewer::helpContextId() const { return corvane::helpContextId(this); }

void TextViewer::copyAll()
{
    putOnClipboard(text());
    sink_.show(QStringLiteral("Data sent to Windows Clipboard."));
}

QString TextViewer::textToPrint(bool selectionChosen) const
{
    const QTextCursor cursor = box_->textCursor();
    if (selectionChosen && cursor.hasSelection()) {
        return cursor.selection().toPlainText();
    }
    return text();
}

void TextViewer::printInfo()
{
    QPrinter printer(QPrinter::HighResolution);
    const bool selection = box_->textCursor().hasSelection();
    if (!printerDialog(printer, selection)) {
        return;
    }
    QTextDocument document;
    document.setDefaultFont(box_->font());
    const QString text = textToPrint(printer.printRange() == QPrinter::Selection);
    QTextOption option = document.defaultTextOption();
    option.setTabs(columnTabStops(text, QFontMetricsF(box_->font())));
    document.setDefaultTextOption(option);
    document.setPlainText(text);
    document.print(&printer);
}

}  // namespace corvane
