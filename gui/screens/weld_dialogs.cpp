#include "screens/weld_dialogs.hpp"

#include "screens/dialog_names.hpp"

#include "corvane.h"
#include "model/app_state.hpp"
#include "model/numbers.hpp"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace corvane {
namespace {

constexpr Qt::WindowFlags kDialogFlags =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

const QString kShowPlot = QStringLiteral("Show Plot of Typical Stress Variation for Selected Weld Flaw Growth Path");

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A hidden text box holding a number as text, "0" at first.
QLineEdit* hiddenChoice(QWidget* parent)
{
    auto* box = new QLineEdit(QStringLiteral("0"), parent);
    box->hide();
    return box;
}

// Selects button n of the group (1..count), or none when n names no button.
void selectButton(QButtonGroup& group, int n)
{
    if (QAbstractButton* button = group.button(n)) {
        button->setChecked(true);
        return;
    }
    if (QAbstractButton* checked = group.checkedButton()) {
        group.setExclusive(false);
        checked->setChecked(false);
        group.setExclusive(true);
    }
}

void setChoiceText(QLineEdit& box, int index)
{
    const QString text = QString::number(index);
    if (box.text() != text) {
        box.setText(text);
    }
}

}  // namespace

QString weldGeometryPicture(int geometry) { return QStringLiteral(":/screens/weld_geometry_%1.svg").arg(geometry); }

QString weldPathsPicture(int pathSet) { return QStringLiteral(":/screens/weld_paths_set%1.svg").arg(pathSet); }

QString weldStressVariationPicture(int pathSet, int path)
{
    return QStringLiteral(":/screens/stress_variation_set%1_path%2.svg").arg(pathSet).arg(path);
}

const std::array<QString, 8>& weldPathCaptions(int pathSet)
{
    static const std::array<QString, 8> rootSide{
        QStringLiteral("Path 1: Opposite Weld Cap Hotspot"),
        QStringLiteral("Path 2: At Weld Root Toe"),
        QStringLiteral("Path 3: At Weld Root Hotspot"),
        QStringLiteral("Path 4: At Weld Root Hotspot Opposite Weld Cap Toe"),
        QStringLiteral("Path 5: At Weld Root Hotspot Diagonal to Weld Cap Hotspot"),
        QStringLiteral("Path 6: At Weld Root Hotspot Diagonal to Weld Cap Hotspot: Worst Case Stress Scenario"),
        QStringLiteral("Path 7: At Weld Root Toe Diagonal to Weld Cap Hotspot"),
        QStringLiteral("Path 8: At Weld Root Hotspot Diagonal to Weld Cap Toe"),
    };
    static const std::array<QString, 8> capSide{
        QStringLiteral("Path 1: At Weld Cap Toe Hotspot"),
        QStringLiteral("Path 2: Opposite Weld Root Toe"),
        QStringLiteral("Path 3: Opposite Weld Root Hotspot"),
        QStringLiteral("Path 4: At Weld Cap Toe Opposite Weld Root Hotspot"),
        QStringLiteral("Path 5: At Weld Cap Hotspot Diagonal to Weld Root Hotspot"),
        QStringLiteral("Path 6: At Weld Cap Hotspot Diagonal to Weld Root Hotspot: Worst Case Stress Scenario"),
        QStringLiteral("Path 7: At Weld Cap Hotspot Diagonal  to Weld Root Toe"),
        QStringLiteral("Path 8: At Weld Cap Toe Diagonal to Weld Root Hotspot"),
    };
    return pathSet == 1 ? rootSide : capSide;
}

PictureButton::PictureButton(QWidget* parent) : QWidget(parent), svg_(new QSvgWidget(this))
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setCursor(Qt::PointingHandCursor);
    svg_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureButton::load(const QString& path)
{
    path_ = path;
    // No picture: nothing drawn.
    svg_->setVisible(!path.isEmpty());
    if (!path.isEmpty()) {
        svg_->load(path);
        svg_->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    }
    updateGeometry();
}

QSize PictureButton::sizeHint() const
{
    const QSize size = svg_->renderer()->defaultSize();
    return size.isValid() ? size : QSize(240, 160);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QWidget::mouseReleaseEvent(event);
}

void PictureButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    svg_->setGeometry(rect());
}

WeldChoiceDialog::WeldChoiceDialog(AppState& app, QWidget* parent)
    : QDialog(parent, kDialogFlags), app_(app), group_(new QButtonGroup(this))
{
    ChoiceTxt = hiddenChoice(this);
    ChoiceTxt->setObjectName(QString(dialog_names::kChoice));
    connect(ChoiceTxt, &QLineEdit::textChanged, this, &WeldChoiceDialog::choiceChanged);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QString(dialog_names::kOk));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QString(dialog_names::kCancel));
    connect(CancelButton, &QPushButton::clicked, this, &WeldChoiceDialog::reject);
}

void WeldChoiceDialog::addOptions(const QStringList& captions)
{
    for (int n = 1; n <= captions.size(); ++n) {
        auto* button = new QRadioButton(captions[n - 1], this);
        group_->addButton(button, n);
        connect(button, &QRadioButton::clicked, this, [this, n] { choose(n); });
    }
}

QRadioButton* WeldChoiceDialog::option(int index) const { return static_cast<QRadioButton*>(group_->button(index)); }

int WeldChoiceDialog::selected() const { return std::max(group_->checkedId(), 0); }

void WeldChoiceDialog::choose(int index) { setChoiceText(*ChoiceTxt, index); }

QString WeldChoiceDialog::choice() const { return ChoiceTxt->text(); }

void WeldChoiceDialog::setChoice(const QString& text) { ChoiceTxt->setText(text); }

void WeldChoiceDialog::choiceChanged(const QString& text)
{
    // A choice naming no button clears the selection, so OK never returns a choice the screen did not give.
    const int n = leadingInt16(text);
    selectButton(*group_, n);
    if (group_->button(n)) {
        choose(n);
    }
}

void WeldChoiceDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    cancelled_ = true;
}

void WeldChoiceDialog::reject()
{
    cancelled_ = true;
    QDialog::reject();
}

WeldGeoFrm::WeldGeoFrm(AppState& app, QWidget* parent) : WeldChoiceDialog(app, parent)
{
    setWindowTitle(QStringLiteral("Select Weld Geometry"));
    setObjectName(QStringLiteral("WeldGeoFrm"));
    addOptions({QStringLiteral("Geometry 1: geometrical discontinuities at weld cap and weld root"),
                QStringLiteral("Geometry 2: geometrical discontinuities only at weld cap "),
                QStringLiteral("  Geometry 3: geometrical discontinuities only at weld root"),
                QStringLiteral("Geometry 4: no geometrical discontinuities at either weld cap or weld root")});
    auto* grid = new QGridLayout;
    for (int n = 1; n <= 4; ++n) {
        auto* picture = new PictureButton(this);
        picture->load(weldGeometryPicture(n));
        pictures_[static_cast<std::size_t>(n - 1)] = picture;
        connect(picture, &PictureButton::clicked, this, [this, n] {
            option(n)->setChecked(true);
            choose(n);
        });
        const int row = (n - 1) / 2 * 2;
        const int column = (n - 1) % 2;
        grid->addWidget(option(n), row, column);
        grid->addWidget(picture, row + 1, column);
    }
    // OK needs no choice: the choice text goes back as it stands.
    connect(OKButton, &QPushButton::clicked, this, [this] {
        cancelled_ = false;
        accept();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(QStringLiteral("Select Weld Geometry:"), this));
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

WeldPathFrm::WeldPathFrm(AppState& app, QWidget* parent) : WeldChoiceDialog(app, parent)
{
    setWindowTitle(QStringLiteral("Select Weld Flaw Growth Path"));
    setObjectName(QStringLiteral("WeldPathFrm"));
    // The form's own captions, before a set is applied.
    QStringList captions;
    for (QString caption : weldPathCaptions(2)) {
        captions << caption.replace(QStringLiteral(": "), QStringLiteral(":  "));
    }
    addOptions(captions);
    auto* column = new QVBoxLayout;
    column->addWidget(heading(QStringLiteral("Select Weld Flaw Growth Path:"), this));
    for (int n = 1; n <= 8; ++n) {
        column->addWidget(option(n));
    }
    ShowPlotBtn = new QPushButton(kShowPlot, this);
    ShowPlotBtn->setObjectName(QString(dialog_names::kShowPlot));
    ShowPlotBtn->setAutoDefault(false);
    connect(ShowPlotBtn, &QPushButton::clicked, this, &WeldPathFrm::togglePlot);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (selected() > 0) {
            cancelled_ = false;
            accept();
        } else {
            app_.messages().show(QStringLiteral("Please select a path..."));
        }
    });
    column->addSpacing(12);
    column->addWidget(ShowPlotBtn);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    column->addLayout(buttons);
    column->addStretch();

    ImageP1 = new QSvgWidget(this);
    ImageP1->setObjectName(QString(dialog_names::kPathsPicture));
    ImageP2 = new QSvgWidget(this);
    ImageP2->setObjectName(QString(dialog_names::kVariationPicture));
    ImageP1->setMinimumSize(480, 360);
    ImageP2->setMinimumSize(480, 360);
    auto* pictures = new QGridLayout;
    pictures->addWidget(ImageP1, 0, 0);
    pictures->addWidget(ImageP2, 0, 0);
    ImageP2->hide();
    SetTxt = hiddenChoice(this);
    SetTxt->setObjectName(QString(dialog_names::kPathSet));

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(pictures, 1);
    layout->addLayout(column);
}

int WeldPathFrm::pathSet() const { return leadingInt16(SetTxt->text()); }

QString WeldPathFrm::pathSetText() const { return SetTxt->text(); }

void WeldPathFrm::setPathSetText(const QString& text) { SetTxt->setText(text); }

void WeldPathFrm::setImage(QSvgWidget* image, QString& held, const QString& path)
{
    held = path;
    image->load(path);
}

void WeldPathFrm::choose(int index)
{
    WeldChoiceDialog::choose(index);
    const int set = pathSet();
    if (set == 1 || set == 2) {
        setImage(ImageP2, p2_, weldStressVariationPicture(set, index));
    }
}

void WeldPathFrm::showPaths()
{
    ShowPlotBtn->setText(kShowPlot);
    ImageP1->show();
    ImageP2->hide();
}

void WeldPathFrm::togglePlot()
{
    const int chosen = leadingInt16(ChoiceTxt->text());
    if (chosen < 1 || activating_) {
        if (chosen < 1 && !activating_) {
            app_.messages().show(QStringLiteral("Please choose a path before displaying plot."));
        }
        showPaths();
        return;
    }
    if (!ImageP2->isHidden()) {
        showPaths();
        return;
    }
    ShowPlotBtn->setText(QStringLiteral("Hide Plot"));
    const int set = pathSet();
    if (set == 1 || set == 2) {
        setImage(ImageP2, p2_, weldStressVariationPicture(set, chosen));
    }
    ImageP1->hide();
    ImageP2->show();
}

void WeldPathFrm::showEvent(QShowEvent* event)
{
    WeldChoiceDialog::showEvent(event);
    const int set = pathSet();
    if (set == 1 || set == 2) {
        setImage(ImageP1, p1_, weldPathsPicture(set));
        const auto& captions = weldPathCaptions(set);
        for (int n = 1; n <= 8; ++n) {
            option(n)->setText(captions[static_cast<std::size_t>(n - 1)]);
        }
    }
    activating_ = true;
    togglePlot();
    activating_ = false;
}

std::optional<QString> weldPathSet(const ValueStores& stores)
{
    switch (stores.integers[CORVANE_I11_nccode]) {
    case 4:
        return QStringLiteral("1");
    case 7:
        return stores.integers[CORVANE_I32_Nembedded] == 1 ? QStringLiteral("1") : QStringLiteral("2");
    case 3:
    case 8:
        return QStringLiteral("2");
    default:
        return std::nullopt;
    }
}

QString takeDialogText(AppState& app, const QString& current, const QString& chosen)
{
    if (current != chosen && !app.ChangesUnstamped.active()) {
        app.DataChanged = app.now();
    }
    return chosen;
}

namespace {

std::optional<QString> dialogOutcome(AppState& app, const WeldChoiceDialog& dialog, const QString& current)
{
    if (dialog.cancelled()) {
        return std::nullopt;
    }
    return takeDialogText(app, current, dialog.choice());
}

}  // namespace

std::optional<QString> ChooseWeldGeometry(AppState& app, WeldGeoFrm& dialog, const QString& current,
                                          const ShowModal& showModal)
{
    dialog.setChoice(current);
    showModal(dialog);
    return dialogOutcome(app, dialog, current);
}

std::optional<QString> ChooseWeldPath(AppState& app, WeldPathFrm& dialog, const QString& current,
                                      const ShowModal& showModal)
{
    dialog.setChoice(current);
    if (const auto set = weldPathSet(app.stores)) {
        dialog.setPathSetText(*set);
    } else {
        app.messages().show(QStringLiteral("Display criteria problem: int(11)=") +
                            signedNumberText(app.stores.integers[CORVANE_I11_nccode]) + QStringLiteral(", int(32)=") +
                            signedNumberText(app.stores.integers[CORVANE_I32_Nembedded]));
    }
    showModal(dialog);
    return dialogOutcome(app, dialog, current);
}

}  // namespace corvane
