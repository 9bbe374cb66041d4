#include "screens/analysis_frm.hpp"

#include "model/app_state.hpp"
#include "model/control_names.hpp"
#include "model/layout_rules.hpp"
#include "model/unit_switching.hpp"
#include "screens/init_form.hpp"
#include "screens/layout.hpp"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSvgRenderer>

namespace corvane {
namespace {

struct FrameLook {
    const char* caption;
    const char* colour;
};
constexpr FrameLook kFrames[] = {
    {"Primary Independent Variable", "rgb(0, 0, 255)"},
    {"Secondary Independent Variable", "rgb(0, 128, 0)"},
    {"Dependent Variable", "rgb(255, 0, 0)"},
};
constexpr int kFrameHeight = 735;
constexpr int kListTop = 300;
constexpr int kListHeight = 315;

void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(*widget, left), twipsToPixels(*widget, top), twipsToPixels(*widget, width),
                        twipsToPixels(*widget, height));
}

}  // namespace

Analysis_Frm::Analysis_Frm(AppState& app, ScreenHost* host, QWidget* parent)
    : InputScreen(app, 0, host, parent),
      background_(new QSvgRenderer(QStringLiteral(":/screens/variables_background.svg"), this))
{
    auto* unitsCaption = addLabel(this, ctl::kLabel1, 0, QStringLiteral("Unit Set For This Analysis"));
    placeTwips(unitsCaption, 120, 120, 2400, 255);
    QComboBox* units = addCombo(this, ctl::kUnitsCMB, 0);
    placeTwips(units, 120, 390, 2400, kListHeight);
    bindList(units, lists_.Units_CMB, [this] { unitsClicked(); });

    for (int k = 0; k < 3; ++k) {
        const int width = kVariableFrameWidths[static_cast<std::size_t>(k)];
        // The anchors: never shown, they carry the caption of the choice.
        QLabel* anchor = addLabel(this, ctl::kVARChooseLbl, k);
        placeTwips(anchor, 0, 0, width, 255);
        anchor->hide();

        QGroupBox* frame = addFrame(this, ctl::kFrame1, k, QString::fromLatin1(kFrames[k].caption));
        placeTwips(frame, 0, 0, width, kFrameHeight);
        frame->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; font-size: 9.75pt;"
                                            " background-color: rgb(192, 192, 192); border: 1px solid gray; }"
                                            " QGroupBox::title { subcontrol-origin: padding; left: 6px; top: 1px;"
                                            " color: %1; }")
                                 .arg(QLatin1String(kFrames[k].colour)));
        QComboBox* list = addCombo(frame, ctl::kVarCombo, k);
        placeTwips(list, 120, kListTop, width - 240, kListHeight);
        list->installEventFilter(this);
        bindList(list, lists_.VarCombo[static_cast<std::size_t>(k)], [this, k] { variableClicked(k); });
    }
    fillVariableLists = [this] { refillLists(); };
}

Analysis_Frm::~Analysis_Frm()
{
    // The lists go before the combo boxes that show them.
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        combo->disconnect(this);
        delete combo;
    }
}

QComboBox* Analysis_Frm::unitsList() const { return controlAs<QComboBox>(ctl::kUnitsCMB, 0); }

QComboBox* Analysis_Frm::variableList(int k) const { return controlAs<QComboBox>(ctl::kVarCombo, k); }

void Analysis_Frm::bindList(QComboBox* combo, ChoiceListModel& list, std::function<void()> clicked)
{
    combo->setModel(&list);
    connect(&list, &ChoiceListModel::selectedRowChanged, combo, [combo](int row) {
        if (combo->currentIndex() != row) {
            combo->setCurrentIndex(row);
        }
    });
    connect(combo, &QComboBox::currentIndexChanged, this, [this, &list, clicked = std::move(clicked)](int row) {
        if (refilling_) {
            return;
        }
        list.setSelectedRow(row);
        clicked();
    });
}

void Analysis_Frm::refillLists()
{
    refilling_ = true;
    FillAnalysisVariableLists(app(), lists_);
    // A combo box selects its first entry as soon as there is one: show what the lists hold.
    if (QComboBox* units = unitsList()) {
        units->setCurrentIndex(lists_.Units_CMB.selectedRow());
    }
    for (int k = 0; k < 3; ++k) {
        if (QComboBox* list = variableList(k)) {
            list->setCurrentIndex(lists_.VarCombo[static_cast<std::size_t>(k)].selectedRow());
        }
    }
    refilling_ = false;
}

void Analysis_Frm::unitsClicked()
{
    const int row = lists_.Units_CMB.selectedRow();
    if (row < 0) {
        return;
    }
    UnitSwitchHooks hooks;
    hooks.updateNavigationState = app().scenarioHooks.updateNavigationState;
    hooks.selectUnitsItem = [this](std::int16_t system) {
        lists_.Units_CMB.setSelectedRow(lists_.Units_CMB.findData(system));
    };
    const auto system = static_cast<std::int16_t>(lists_.Units_CMB.items()[static_cast<std::size_t>(row)].data);
    UnitsListClicked(app(), system, hooks);
}

void Analysis_Frm::variableClicked(int k)
{
    if (!VarComboClicked(app(), lists_, k)) {
        return;
    }
    UpdateVariableCaptions(app(), *this);
    if (app().scenarioHooks.updateNavigationState) {
        app().scenarioHooks.updateNavigationState();
    }
}

bool Analysis_Frm::eventFilter(QObject* watched, QEvent* event)
{
    auto* list = qobject_cast<QComboBox*>(watched);
    if (list && event->type() == QEvent::FocusIn) {
        // Only the user tabbing into the box drops it down: a click does so itself, and the focus that
        // an activation, a page switch or the list's own closing hands over is no arrival.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool tabbed = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        if (tabbed && isFrontScreen() && !app().EventBusy.active() && list->isEnabled() && !list->view()->isVisible()) {
            list->showPopup();
        }
    }
    return InputScreen::eventFilter(watched, event);
}

bool Analysis_Frm::isFrontScreen() const
{
    if (!isVisible()) {
        return false;
    }
    if (const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget())) {
        const QMdiArea* area = frame->mdiArea();
        return !area || area->activeSubWindow() == frame;
    }
    return true;
}

void Analysis_Frm::hideEvent(QHideEvent* event)
{
    // A list left open never stays over another window.
    for (int k = 0; k < 3; ++k) {
        if (QComboBox* list = variableList(k); list && list->view()->isVisible()) {
            list->hidePopup();
        }
    }
    InputScreen::hideEvent(event);
}

void Analysis_Frm::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    background_->render(&painter, QRectF(rect()));
}

}  // namespace corvane
