#include "screens/scf_equation.hpp"

#include "screens/dialog_names.hpp"

#include "calc/bend_scf.hpp"
#include "corvane.h"
#include "model/control_names.hpp"
#include "model/value_stores.hpp"
#include "screens/refused_click.hpp"
#include "screens/weld_dialogs.hpp"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace corvane {
namespace {

constexpr std::array<int, 2> kCodes{8, 9};
constexpr std::array<int, 2> kTags{270, 271};

int slotOf(int code) { return code == 8 ? 0 : code == 9 ? 1 : -1; }

// A document of the dialog from the program's resources, with its formula pictures drawn from their SVG.
void loadDocument(QTextBrowser& browser, const QString& name, const QStringList& pictures)
{
    QFile file(QStringLiteral(":/screens/") + name);
    QString html;
    if (file.open(QIODevice::ReadOnly)) {
        html = QString::fromUtf8(file.readAll());
    }
    for (const QString& picture : pictures) {
        QSvgRenderer renderer(QStringLiteral(":/screens/") + picture);
        if (!renderer.isValid()) {
            continue;
        }
        QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        browser.document()->addResource(QTextDocument::ImageResource, QUrl(picture), image);
    }
    browser.setHtml(html);
}

}  // namespace

SCFEquation_frm::SCFEquation_frm(AppState& app, CorvaneLibrary& library, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      app_(app), library_(library)
{
    setWindowTitle(QStringLiteral("Local Bend SCF Equation"));
    setObjectName(QStringLiteral("SCFEquation_frm"));

    for (QTextBrowser*& document : documents_) {
        document = new QTextBrowser(this);
        document->setOpenLinks(false);
    }
    documents_[0]->setObjectName(QStringLiteral("RichTextBox1_0"));
    documents_[1]->setObjectName(QStringLiteral("RichTextBox1_1"));
    loadDocument(*documents_[0], QStringLiteral("scf_equation.html"),
                 {QStringLiteral("scf_formula_1.svg"), QStringLiteral("scf_formula_2.svg"),
                  QStringLiteral("scf_formula_3.svg"), QStringLiteral("scf_formula_4.svg")});
    loadDocument(*documents_[1], QStringLiteral("scf_symbols.html"), {});
    documents_[0]->setMinimumSize(640, 330);
    documents_[1]->setMinimumSize(330, 200);

    const std::array<QString, 2> captions{QStringLiteral("Second wall Thickness (base pipe), T:"),
                                          QStringLiteral("Total eccentricity, \u03B4 :")};
    auto* boxes = new QGridLayout;
    for (std::size_t i = 0; i < 2; ++i) {
        dimLabel_[i] = new QLabel(captions[i], this);
        dimLabel_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dimText_[i] = new QLineEdit(this);
        dimText_[i]->setObjectName(QStringLiteral("%1_%2").arg(ctl::kDimText).arg(kCodes[i]));
        dimText_[i]->installEventFilter(this);
        dimUnit_[i] = new QLabel(this);
        const int code = kCodes[i];
        connect(dimText_[i], &QLineEdit::textChanged, this, [this, code](const QString& text) { boxChanged(code, text); });
        boxes->addWidget(dimLabel_[i], static_cast<int>(i), 0);
        boxes->addWidget(dimText_[i], static_cast<int>(i), 1);
        boxes->addWidget(dimUnit_[i], static_cast<int>(i), 2);
    }

    CalcBtn = new QPushButton(QStringLiteral("Calculate"), this);
    CalcBtn->setObjectName(QString(dialog_names::kCalculate));
    CalcBtn->setAutoDefault(false);
    ResultTxt = new QPlainTextEdit(this);
    ResultTxt->setObjectName(QString(dialog_names::kResult));
    ResultTxt->setReadOnly(true);
    ResultTxt->setBackgroundRole(QPalette::Window);
    ResultTxt->setMaximumHeight(80);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QString(dialog_names::kOk));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QString(dialog_names::kCancel));
    connect(CalcBtn, &QPushButton::clicked, this, &SCFEquation_frm::calculate);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        cancelled_ = false;
        opening_.reset();
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &SCFEquation_frm::reject);

    auto* inputs = new QVBoxLayout;
    inputs->addLayout(boxes);
    inputs->addWidget(CalcBtn, 0, Qt::AlignLeft);
    inputs->addWidget(ResultTxt);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    inputs->addLayout(buttons);
    auto* lower = new QHBoxLayout;
    lower->addLayout(inputs, 1);
    lower->addWidget(documents_[1], 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(documents_[0], 3);
    layout->addLayout(lower, 2);
}

void SCFEquation_frm::takeOpeningValues()
{
    opening_ = Opening{app_.stores.properties[CORVANE_P270_Tthick], app_.stores.properties[CORVANE_P271_delta],
                       app_.DataChanged, app_.ReCalcLbl};
}

void SCFEquation_frm::prepareOpening(const QString& secondThickness, const QString& eccentricity,
                                     const QString& thicknessUnit, const QString& eccentricityUnit)
{
    takeOpeningValues();
    dimText_[0]->setText(secondThickness);
    dimText_[1]->setText(eccentricity);
    dimUnit_[0]->setText(thicknessUnit);
    dimUnit_[1]->setText(eccentricityUnit);
}

void SCFEquation_frm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!opening_) {
        takeOpeningValues();
    }
    cancelled_ = true;
    calculate();
}

void SCFEquation_frm::restoreOpeningValues()
{
    if (!opening_) {
        return;
    }
    const Opening opening = *opening_;
    opening_.reset();
    {
        // The boxes show the values again without stamping a change.
        const UnstampedGuard shownAgain(app_);
        dimText_[0]->setText(opening.thickness);
        dimText_[1]->setText(opening.eccentricity);
    }
    app_.stores.properties[CORVANE_P270_Tthick] = opening.thickness;
    app_.stores.properties[CORVANE_P271_delta] = opening.eccentricity;
    app_.DataChanged = opening.dataChanged;
    app_.setReCalcLbl(opening.reCalcLbl);
}

void SCFEquation_frm::reject()
{
    // Cancel and the window's close button: the stores and the screen keep what they held at opening.
    cancelled_ = true;
    restoreOpeningValues();
    QDialog::reject();
}

void SCFEquation_frm::calculate()
{
    const std::optional<QString> result = CalculateBendScf(app_, library_);
    // After failed checks the box is emptied, so no earlier factors stand beside the new inputs.
    ResultTxt->setPlainText(result ? QString(*result).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : QString());
}

QString SCFEquation_frm::resultText() const { return ResultTxt->toPlainText(); }

void SCFEquation_frm::boxChanged(int code, const QString& text)
{
    const int slot = slotOf(code);
    storeByTag(app_.stores, kTags[static_cast<std::size_t>(slot)], text);
    app_.recordChange();
}

void SCFEquation_frm::boxLeft(int code)
{
    QString text;
    ValidateControl(app_, static_cast<std::int16_t>(code), this, 1, text, false);
    calculate();
}

bool SCFEquation_frm::eventFilter(QObject* object, QEvent* event)
{
    for (std::size_t i = 0; i < 2; ++i) {
        if (object != dimText_[i]) {
            continue;
        }
        if (event->type() == QEvent::FocusIn) {
            QLineEdit* box = dimText_[i];
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        } else if (event->type() == QEvent::FocusOut && isVisible()) {
            // Leaving the box, not the window: a message box or another window taking over is no exit.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                const QWidget* taker = QApplication::focusWidget();
                boxLeft(kCodes[i]);
                dropClickThatLeftRefusedBox(dimText_[i], taker, reason);
            }
        }
    }
    return QDialog::eventFilter(object, event);
}

std::optional<QString> SCFEquation_frm::boxText(int code) const
{
    const int slot = slotOf(code);
    if (slot < 0) {
        return std::nullopt;
    }
    return dimText_[static_cast<std::size_t>(slot)]->text();
}

void SCFEquation_frm::setBoxText(int code, const QString& text)
{
    const int slot = slotOf(code);
    if (slot >= 0 && dimText_[static_cast<std::size_t>(slot)]->text() != text) {
        dimText_[static_cast<std::size_t>(slot)]->setText(text);
    }
}

void SCFEquation_frm::focusBox(int code)
{
    const int slot = slotOf(code);
    if (slot >= 0 && isVisible()) {
        dimText_[static_cast<std::size_t>(slot)]->setFocus();
    }
}

void SCFEquation_frm::bringToFront()
{
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

std::optional<std::array<QString, 2>> EnterBendScfData(AppState& app, SCFEquation_frm& dialog,
                                                       const std::array<QString, 2>& texts,
                                                       const std::array<QString, 2>& units,
                                                       const std::function<void(QDialog&)>& showModal)
{
    dialog.prepareOpening(texts[0], texts[1], units[0], units[1]);
    showModal(dialog);
    if (dialog.cancelled()) {
        return std::nullopt;
    }
    std::array<QString, 2> taken;
    for (std::size_t i = 0; i < 2; ++i) {
        taken[i] = takeDialogText(app, texts[i], dialog.box(kCodes[i])->text());
        app.processEvents();
    }
    return taken;
}

}  // namespace corvane
