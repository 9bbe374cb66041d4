#include "results/grid_output.hpp"

#include "model/app_state.hpp"
#include "model/grid_text.hpp"
#include "results/tables/grid_texts.hpp"
#include "text/text_file.hpp"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>

#include <algorithm>
#include <vector>

namespace corvane {

QString gridPageHeaderLeft(const QDateTime& now)
{
    return now.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral("  ") + now.toString(QStringLiteral("HH:mm"));
}

void printGrid(QPrinter& printer, const QStringList& captions, const GridTable& table, const QDateTime& now)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        return;
    }
    QFont font(QStringLiteral("DejaVu Sans"), 8);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const QRect page = painter.viewport();
    const int line = metrics.lineSpacing() + metrics.lineSpacing() / 3;
    const int pad = metrics.averageCharWidth();

    // Column widths from the longest text of each column, shrunk together when they do not fit.
    const int columns = table.columnCount();
    std::vector<int> widths(static_cast<std::size_t>(columns), 4 * pad);
    for (int j = 0; j < columns; ++j) {
        int w = j < captions.size() ? metrics.horizontalAdvance(captions[j]) : 0;
        for (int i = 0; i < table.rowCount(); ++i) {
            w = std::max(w, metrics.horizontalAdvance(cellText(table.cell(i, j))));
        }
        widths[static_cast<std::size_t>(j)] = std::max(widths[static_cast<std::size_t>(j)], w + 2 * pad);
    }
    int total = 0;
    for (int w : widths) {
        total += w;
    }
    const double shrink = total > page.width() ? double(page.width()) / total : 1.0;

    int pageNumber = 0;
    int y = page.height();
    auto drawRow = [&](const std::function<QString(int)>& cell, bool bold) {
        if (y + line > page.height()) {
            if (pageNumber > 0) {
                printer.newPage();
            }
            ++pageNumber;
            y = 0;
            painter.drawText(QRect(0, y, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                             gridPageHeaderLeft(now));
            painter.drawText(QRect(0, y, page.width(), line), Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("Page: %1").arg(pageNumber));
            y += 2 * line;
        }
        QFont f = font;
        f.setBold(bold);
        painter.setFont(f);
        int x = 0;
        for (int j = 0; j < columns; ++j) {
            const int w = int(widths[static_cast<std::size_t>(j)] * shrink);
            painter.drawText(QRect(x + pad / 2, y, w - pad, line), Qt::AlignLeft | Qt::AlignVCenter, cell(j));
            x += w;
        }
        y += line;
    };
    if (!captions.isEmpty()) {
        drawRow([&](int j) { return captions.value(j); }, true);
    }
    for (int i = 0; i < table.rowCount(); ++i) {
        drawRow([&](int j) { return cellText(table.cell(i, j)); }, false);
    }
    if (pageNumber == 0) {
        drawRow([](int) { return QString(); }, false);
    }
    painter.end();
}

void previewGrid(QWidget* parent, const QStringList& captions, const GridTable& table, const QDateTime& now)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Print Preview"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&](QPrinter* p) { printGrid(*p, captions, table, now); });
    preview.exec();
}

bool saveGridFile(const AppState& app, const QString& path, const QStringList& captions, const GridTable& table,
                  QString* reason)
{
    const bool csv = QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0;
    const QString text = csv ? gridCsvText(captions, table) : gridExportText(app, captions, table);
    return writeFileWhole(path, encodeWindows1252(text), reason);
}

bool saveGridWithDialog(QWidget* parent, const AppState& app, const QStringList& captions, const GridTable& table)
{
    QString filter;
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Save File As"), QString(),
                                                QStringLiteral("CSV Files (*.csv);;TXT Files (*.txt)"), &filter);
    if (path.isEmpty()) {
        return false;
    }
    if (QFileInfo(path).suffix().isEmpty()) {
        path += filter.startsWith(QStringLiteral("CSV")) ? QStringLiteral(".csv") : QStringLiteral(".txt");
    }
    return saveGridShowingFailure(app, path, captions, table);
}

bool saveGridShowingFailure(const AppState& app, const QString& path, const QStringList& captions,
                            const GridTable& table)
{
    QString reason;
    if (saveGridFile(app, path, captions, table, &reason)) {
        return true;
    }
    app.messages().show(QStringLiteral("The table could not be saved: the output file could not be written (%1).  "
                                       "%2 is left as it was. Msg#: S_GRD1")
                            .arg(reason, QDir::toNativeSeparators(path)),
                        QString(), MessageIcon::Exclamation, MessageButtons::Ok);
    return false;
}

void putOnClipboard(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

void addGridMenu(QTableView* view, std::function<void()> copy, std::function<void()> saveAs,
                 std::function<void()> preview)
{
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto add = [view](const QString& caption, std::function<void()> command) {
        auto* action = new QAction(caption, view);
        QObject::connect(action, &QAction::triggered, view, std::move(command));
        view->addAction(action);
    };
    add(QStringLiteral("Copy"), std::move(copy));
    add(QStringLiteral("Save As..."), std::move(saveAs));
    add(QStringLiteral("Print Preview..."), std::move(preview));
}

}  // namespace corvane
