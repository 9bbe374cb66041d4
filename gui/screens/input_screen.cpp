#include "screens/input_screen.hpp"

#include "corvane.h"
#include "model/app_state.hpp"
#include "model/control_names.hpp"
#include "model/grid_table_model.hpp"
#include "model/input_screen_rules.hpp"
#include "screens/cell_edit.hpp"
#include "screens/grid_panel.hpp"
#include "screens/init_form.hpp"
#include "screens/layout.hpp"
#include "screens/refused_click.hpp"
#include "screens/screen_config.hpp"
#include "screens/values_dialog.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace corvane {
namespace {

constexpr char kTag[] = "Tag";
constexpr char kArray[] = "ControlArray";
constexpr char kIndex[] = "ControlIndex";
constexpr int kHelpIds[] = {402, 500, 700, 631, 300};

QColor rgbOf(quint32 colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// Sets the roles of a control's palette to a colour code: a system colour takes the application's colour
// of its role in each colour group (so that a disabled control still looks disabled), an RGB value is
// the same in every group.
void paint(const QWidget* control, QPalette& palette, std::initializer_list<QPalette::ColorRole> roles, quint32 colour)
{
    if (colour & 0x80000000u) {
        const auto role = paletteRoleOf(colour);
        if (!role) {
            return;
        }
        const QPalette standard = QApplication::palette(control);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (QPalette::ColorRole r : roles) {
                palette.setColor(group, r, standard.color(group, *role));
            }
        }
        return;
    }
    for (QPalette::ColorRole r : roles) {
        palette.setColor(r, rgbOf(colour));
    }
}

}  // namespace

std::optional<QPalette::ColorRole> paletteRoleOf(quint32 colour)
{
    switch (colour) {
    case kWindowBackground:
        return QPalette::Base;
    case kMenuColour:
        return QPalette::Window;
    case kWindowText:
        return QPalette::WindowText;
    case kButtonFace:
        return QPalette::Button;
    case kButtonShadow:
        return QPalette::Dark;
    default:
        return std::nullopt;
    }
}

void setColumnLook(GridTableModel& model, int column, bool editable)
{
    model.setColumnLocked(column, !editable);
    model.setColumnColours(column, editable ? kWindowText : kButtonFace, editable ? kButtonFace : kWindowText);
}

void SystemColourDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const auto fore = paletteRoleOf(index.data(GridTableModel::kSystemForeColourRole).toUInt());
    const auto back = paletteRoleOf(index.data(GridTableModel::kSystemBackColourRole).toUInt());
    if (fore) {
        option->palette.setColor(QPalette::Text, option->palette.color(*fore));
    }
    if (back) {
        option->backgroundBrush = option->palette.brush(*back);
    }
}

bool ownVisible(const QWidget* control)
{
    return control && !(control->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
                         control->testAttribute(Qt::WA_WState_Hidden));
}

bool ownEnabled(const QWidget* control) { return control && !control->testAttribute(Qt::WA_ForceDisabled); }

void setForeColour(QWidget* control, quint32 colour)
{
    if (!control) {
        return;
    }
    control->setProperty("ForeColor", colour);
    QPalette palette = control->palette();
    paint(control, palette, {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}, colour);
    control->setPalette(palette);
}

void setBackColour(QWidget* control, quint32 colour)
{
    if (!control) {
        return;
    }
    control->setProperty("BackColor", colour);
    QPalette palette = control->palette();
    if (qobject_cast<QLabel*>(control)) {
        // A label paints its own background in its window colour.
        paint(control, palette, {QPalette::Base, QPalette::Window}, colour);
        control->setAutoFillBackground(true);
    } else {
        paint(control, palette, {QPalette::Base}, colour);
    }
    control->setPalette(palette);
}

InputScreen::InputScreen(AppState& app, int screenNo, ScreenHost* host, QWidget* parent)
    : QWidget(parent), app_(app), screenNo_(screenNo), host_(host)
{
    if (!host_) {
        ownHost_ = std::make_unique<ScreenHost>();
        host_ = ownHost_.get();
    }
    static const char* const kCaptions[] = {"Sensitivity Analysis Variables", "Geometry", "Loads", "Material",
                                            "Analysis Options"};
    if (screenNo >= 0 && screenNo <= 4) {
        setWindowTitle(QString::fromLatin1(kCaptions[screenNo]));
    }
    connect(this, &InputScreen::variableButtonClicked, this, &InputScreen::onVariableButton);
}

InputScreen::~InputScreen()
{
    if (screenNo_ >= 0 && screenNo_ <= 4) {
        loadedFlag() = false;
    }
}

void InputScreen::registerControl(const QString& array, int index, QWidget* control)
{
    if (!control) {
        return;
    }
    controls_.insert({array, index}, control);
    control->setProperty(kArray, array);
    control->setProperty(kIndex, index);
    if (control->objectName().isEmpty()) {
        control->setObjectName(ctl::member(array, index));
    }
}

QWidget* InputScreen::control(const QString& array, int index) const { return controls_.value({array, index}); }

QList<int> InputScreen::indicesOf(const QString& array) const
{
    QList<int> indices;
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) {
        if (it.key().first == array) {
            indices.append(it.key().second);
        }
    }
    std::sort(indices.begin(), indices.end());
    return indices;
}

int InputScreen::countOf(const QString& array) const
{
    const QList<int> indices = indicesOf(array);
    return indices.isEmpty() ? 0 : indices.last() + 1;
}

QLineEdit* InputScreen::addTextBox(QWidget* container, int code, int tag, const QString& caption)
{
    auto* label = addLabel(container, ctl::kDimLabel, code, caption);
    Q_UNUSED(label);
    auto* box = new QLineEdit(container);
    box->setProperty(kTag, QString::number(tag));
    // A box hidden under a variable's marker keeps its place in a laid-out frame: nothing moves into it.
    QSizePolicy policy = box->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    box->setSizePolicy(policy);
    registerControl(ctl::kDimText, code, box);
    addLabel(container, ctl::kDimUnit, code);
    connect(box, &QLineEdit::textChanged, this, [this, code] { boxEdited(code); });
    connect(box, &QLineEdit::textEdited, this, [this, code] {
        typed_.insert(code);
        unfinished_.insert(code);
    });
    box->installEventFilter(this);
    return box;
}

QLabel* InputScreen::addLabel(QWidget* container, const QString& array, int index, const QString& caption)
{
    auto* label = new QLabel(caption, container);
    registerControl(array, index, label);
    return label;
}

namespace {

// A set of option buttons is one Tab stop, at its selected button (or, with none selected in sight, at
// its first button in sight): Tab lands on the choice, and the arrow keys move the choice within the set.
void keepOneTabStop(QWidget* container)
{
    QList<QRadioButton*> set;
    for (QObject* child : container->children()) {
        auto* option = qobject_cast<QRadioButton*>(child);
        if (option && option->autoExclusive()) {
            set.append(option);
        }
    }
    QRadioButton* stop = nullptr;
    for (QRadioButton* option : set) {
        if (option->isChecked() && !option->isHidden()) {
            stop = option;
        }
    }
    for (QRadioButton* option : set) {
        if (!stop && !option->isHidden()) {
            stop = option;
        }
    }
    for (QRadioButton* option : set) {
        option->setFocusPolicy(option == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

}  // namespace

QRadioButton* InputScreen::addOption(QWidget* container, const QString& array, int index, const QString& caption)
{
    auto* option = new QRadioButton(caption, container);
    registerControl(array, index, option);
    connect(option, &QRadioButton::toggled, this, [this, array, index, container](bool on) {
        keepOneTabStop(container);
        if (on) {
            runOptionHandler(array, index);
        }
    });
    keepOneTabStop(container);
    return option;
}

QGroupBox* InputScreen::addFrame(QWidget* container, const QString& array, int index, const QString& caption)
{
    auto* frame = new QGroupBox(caption, container);
    registerControl(array, index, frame);
    return frame;
}

QPushButton* InputScreen::addButton(QWidget* container, const QString& array, int index, const QString& caption)
{
    auto* button = new QPushButton(caption, container);
    registerControl(array, index, button);
    return button;
}

QToolButton* InputScreen::addVariableButton(QWidget* container, int index)
{
    auto* button = new QToolButton(container);
    button->setToolTip(index == 0 ? QStringLiteral("Set/Review Primary Variable Range Values")
                                  : QStringLiteral("Set/Review Secondary Variable Values"));
    button->setAutoRaise(true);
    button->hide();
    registerControl(ctl::kPSVarBtn, index, button);
    connect(button, &QToolButton::clicked, this, [this, index] { emit variableButtonClicked(index); });
    return button;
}

QTableView* InputScreen::addGrid(QWidget* container, const QString& array, int index)
{
    auto* grid = new QTableView(container);
    grid->setItemDelegate(new SystemColourDelegate(grid));
    registerControl(array, index, grid);
    if (const GridInventoryEntry* entry = gridShownBy(screenNo_, index)) {
        grid->setModel(tableModel(entry->id));
    }
    return grid;
}

QComboBox* InputScreen::addCombo(QWidget* container, const QString& array, int index)
{
    auto* combo = new QComboBox(container);
    registerControl(array, index, combo);
    return combo;
}

QScrollBar* InputScreen::addScrollBar()
{
    auto* bar = new QScrollBar(Qt::Vertical, this);
    // A click or Tab gives the bar the focus, and with it the wheel (a focused box keeps the wheel off).
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setMinimum(0);
    bar->setSingleStep(100);
    bar->setPageStep(500);
    bar->resize(bar->sizeHint().width(), bar->height());
    bar->hide();
    registerControl(ctl::kVScroll1, 0, bar);
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) { scrollScreen(*this, value); });

    // Across: shown when the window is narrower than the content, so that every input stays reachable.
    auto* across = new QScrollBar(Qt::Horizontal, this);
    across->setObjectName(QString(kAcrossScrollBar));
    across->setProperty("Tag", QStringLiteral("n/a"));
    across->setFocusPolicy(Qt::NoFocus);
    across->setMinimum(0);
    across->hide();
    connect(across, &QScrollBar::valueChanged, this, [this](int value) { scrollScreenAcross(*this, value); });
    return bar;
}

void InputScreen::setOptionHandler(const QString& array, std::function<void(int)> handler)
{
    optionHandlers_[array] = std::move(handler);
}

void InputScreen::runOptionHandler(const QString& array, int index)
{
    const auto it = optionHandlers_.find(array);
    if (it != optionHandlers_.end() && it->second) {
        it->second(index);
    }
}

void InputScreen::rerunOnReclick(const QString& array)
{
    for (int index : indicesOf(array)) {
        auto* option = controlAs<QRadioButton>(array, index);
        connect(option, &QRadioButton::pressed, this, [this, option] { reclicked_ = option->isChecked(); });
        connect(option, &QRadioButton::clicked, this, [this, array, index] {
            if (reclicked_) {
                reclicked_ = false;
                runOptionHandler(array, index);
            }
        });
    }
}

bool InputScreen::selectOption(const QString& array, int index)
{
    auto* option = controlAs<QRadioButton>(array, index);
    if (!option) {
        return false;
    }
    option->setChecked(true);  // the handler runs through toggled() when the selection changes
    return true;
}

GridTableModel* InputScreen::tableModel(GridId table)
{
    GridTableModel*& model = models_[table];
    if (!model) {
        model = new GridTableModel(&app_.grids[table], this);
        const GridInventoryEntry& entry = gridInventory(table);
        QStringList captions;
        for (int c = 0; c < entry.columns; ++c) {
            captions.append(QString());
        }
        model->setColumnCaptions(captions);
    }
    return model;
}

std::optional<QString> InputScreen::boxText(int code) const
{
    if (const auto* box = controlAs<QLineEdit>(ctl::kDimText, code)) {
        return box->text();
    }
    return std::nullopt;
}

void InputScreen::setBoxText(int code, const QString& text)
{
    if (auto* box = controlAs<QLineEdit>(ctl::kDimText, code)) {
        displayOnly_ = !typed_.contains(code);
        box->setText(text);
        displayOnly_ = false;
    }
}

void InputScreen::showStoredValue(int code, const QString& text)
{
    if (auto* box = controlAs<QLineEdit>(ctl::kDimText, code)) {
        box->setText(text);
        typed_.remove(code);
    }
}

void InputScreen::focusBox(int code)
{
    if (auto* box = controlAs<QLineEdit>(ctl::kDimText, code)) {
        box->setFocus(Qt::OtherFocusReason);
    }
}

int InputScreen::helpContextId() const
{
    return screenNo_ >= 0 && screenNo_ <= 4 ? kHelpIds[screenNo_] : app_.HelpContextId;
}

void InputScreen::bringToFront()
{
    QWidget* window = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    window->raise();
    window->activateWindow();
}

bool& InputScreen::loadedFlag() const
{
    switch (screenNo_) {
    case 0:
        return app_.AnalysisLoaded;
    case 1:
        return app_.GeometryLoaded;
    case 2:
        return app_.LoadsLoaded;
    case 3:
        return app_.MaterialLoaded;
    default:
        return app_.OptionsLoaded;
    }
}

void InputScreen::loadScreen()
{
    QWidget* window = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    if (screenNo_ == 0) {
        loadedFlag() = true;
    }
    if (app_.CalculationInProgress.active() && screenNo_ >= 1 && screenNo_ <= 3) {
        // Loaded to be validated while a calculation runs: kept out of sight.
        window->setWindowState(Qt::WindowNoState);
        window->move(twipsToPixels(*this, 100000), window->y());
    } else {
        window->show();
    }
    activate();
    loadedFlag() = true;
}

void InputScreen::activate()
{
    if (screenNo_ < 0 || screenNo_ > 4) {
        return;
    }
    app_.HelpContextId = kHelpIds[screenNo_];
    switch (screenNo_) {
    case 0:
        if (fillVariableLists) {
            fillVariableLists();
        }
        InitForm(app_, this, 0);
        return;
    case 4:
        InitForm(app_, this, 4);
        ConfigureScreenControls(app_, this, 4);
        layoutScreen();
        return;
    default:
        break;
    }
    ConfigureScreenControls(app_, this, screenNo_);
    InitForm(app_, this, screenNo_);
    if (screenNo_ == 1) {
        // The selected crack location's handler once more, without recording an edit.
        for (int i = 0; i <= 3; ++i) {
            const auto* option = controlAs<QRadioButton>(ctl::kCLOpt, i);
            if (option && option->isChecked()) {
                const LoadingGuard loading(app_);
                runOptionHandler(ctl::kCLOpt, i);
                break;
            }
        }
    } else if (screenNo_ == 2) {
        const QWidget* spool = control(ctl::kRSOpt, 1);
        const QWidget* frame = control(ctl::kFrame, 5);
        if ((spool && !ownEnabled(spool)) || (frame && !ownEnabled(frame))) {
            const LoadingGuard loading(app_);
            runOptionHandler(ctl::kRSOpt, -1);
        }
    }
    layoutScreen();
    if (screenNo_ == 3) {
        const bool english = app_.stores.integers[CORVANE_I01_munits] == 0;
        if (auto* note = controlAs<QLabel>(ctl::kEquationNoteLbl, 0)) {
            note->setText(english ? QStringLiteral("Fatigue Crack Growth Equations (dK:ksi in^(1/2); da/dN:in/cycle)")
                                  : QStringLiteral("Fatigue Crack Growth Equations (dK:MPa m^(1/2); da/dN:mm/cycle)"));
        }
        if (auto* frame = controlAs<QGroupBox>(ctl::kFrame, 12)) {
            frame->setTitle(english ? QStringLiteral("JR-Curve (J:ksi-in; da:in)")
                                    : QStringLiteral("JR-Curve (J:MPa m; da:m)"));
        }
    }
    // A box or cell whose text waits for its check keeps the focus: taking it would check it here.
    if (auto* bar = control(ctl::kVScroll1, 0); bar && ownVisible(bar) && !focusInUnfinishedInput()) {
        bar->setFocus(Qt::OtherFocusReason);
    }
}

bool InputScreen::focusInUnfinishedInput() const
{
    const QWidget* focused = focusWidget();
    if (!focused) {
        return false;
    }
    if (focused->property(kArray).toString() == ctl::kDimText) {
        return unfinished_.contains(focused->property(kIndex).toInt());
    }
    const QList<GridPanel*> panels = findChildren<GridPanel*>();
    return std::any_of(panels.begin(), panels.end(),
                       [focused](const GridPanel* p) { return p->delegate().openEditor() == focused; });
}

void InputScreen::layoutScreen() { corvane::layoutScreen(*this); }

QMdiSubWindow* InputScreen::openIn(QMdiArea& area)
{
    QMdiSubWindow* window = area.addSubWindow(this);
    window->setWindowTitle(windowTitle());
    if (!app_.CalculationInProgress.active()) {
        window->showMaximized();
    }
    loadScreen();
    return window;
}

void InputScreen::boxEdited(int index)
{
    const auto* box = controlAs<QLineEdit>(ctl::kDimText, index);
    if (!box) {
        return;
    }
    if (displayOnly_) {
        if (afterBoxEdit) {
            afterBoxEdit(index);
        }
        return;
    }
    const auto* label = controlAs<QLabel>(ctl::kDimLabel, index);
    storeBoxEdit(app_, screenNo_, index, box->property(kTag).toString().toInt(), box->text(),
                 label ? label->text() : QString());
    if (afterBoxEdit) {
        afterBoxEdit(index);
    }
}

bool InputScreen::boxLeft(int index)
{
    // A check that is not made (one already running, units being converted) leaves the box as it was.
    const bool checked = !app_.ValidationBusy.active() && !app_.ConvertingUnits.active();
    QString none;
    const ValidationEnd end = ValidateControl(
        app_, static_cast<std::int16_t>(index), this, static_cast<std::int16_t>(screenNo_), none, false);
    if (checked) {
        if (end == ValidationEnd::Stands) {
            unfinished_.remove(index);
        } else {
            unfinished_.insert(index);
        }
    }
    if (screenNo_ == 1 && index == 3) {
        recheckCrackOffsets(app_, this);
    }
    return end == ValidationEnd::Stands;
}

bool InputScreen::finishBox(int index)
{
    // A refusal is told again: the command that asked for the check does not happen.
    app_.LastValidationMessage.clear();
    if (boxLeft(index)) {
        return true;
    }
    if (QWidget* box = control(ctl::kDimText, index)) {
        bringIntoView(box);
        box->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

bool InputScreen::finishCell(GridPanel& panel)
{
    app_.LastValidationMessage.clear();
    if (panel.delegate().commitOpenEditor()) {
        return true;
    }
    bringIntoView(&panel);
    panel.view()->scrollTo(panel.view()->currentIndex());
    if (QLineEdit* editor = panel.delegate().openEditor()) {
        editor->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

bool InputScreen::finishFocusedInput()
{
    if (app_.CalculationInProgress.active()) {
        return true;
    }
    QWidget* focused = focusWidget();
    if (!focused) {
        return true;
    }
    if (focused->property(kArray).toString() == ctl::kDimText && qobject_cast<QLineEdit*>(focused)) {
        return finishBox(focused->property(kIndex).toInt());
    }
    for (GridPanel* panel : findChildren<GridPanel*>()) {
        if (panel->delegate().openEditor() == focused) {
            return finishCell(*panel);
        }
    }
    return true;
}

bool InputScreen::holdsUnfinishedInput(Inputs which) const
{
    if (which == Inputs::All && !unfinished_.isEmpty()) {
        return true;
    }
    const QList<GridPanel*> panels = findChildren<GridPanel*>();
    return std::any_of(panels.begin(), panels.end(), [](const GridPanel* p) { return p->delegate().openEditor(); });
}

bool InputScreen::finishOpenInput(Inputs which, const std::function<void()>& comeForward)
{
    if (app_.CalculationInProgress.active()) {
        return true;
    }
    if (comeForward) {
        comeForward();
    }
    if (which == Inputs::All) {
        if (!finishFocusedInput()) {
            return false;
        }
        QList<int> boxes(unfinished_.begin(), unfinished_.end());
        std::sort(boxes.begin(), boxes.end());
        for (const int index : boxes) {
            // A box the screen's choices have turned off is no input now: the calculation does not read it.
            const QWidget* box = control(ctl::kDimText, index);
            if (!box || !ownVisible(box) || !ownEnabled(box)) {
                unfinished_.remove(index);
            } else if (!finishBox(index)) {
                return false;
            }
        }
    }
    for (GridPanel* panel : findChildren<GridPanel*>()) {
        if (panel->delegate().openEditor() && !finishCell(*panel)) {
            return false;
        }
    }
    return true;
}

void InputScreen::bringIntoView(QWidget* target)
{
    const QString pages = pageArrayOf(screenNo_);
    int pageTop = 0;
    if (!pages.isEmpty()) {
        for (const int k : indicesOf(pages)) {
            const QWidget* page = control(pages, k);
            if (page && page->isAncestorOf(target) && !page->isVisible()) {
                selectOption(ctl::kDisplayOpt, k);
            }
        }
        pageTop = twipsToPixels(*this, screenNo_ == 2 ? app_.stores.LoadingFramesTop : app_.stores.MaterialFramesTop);
    }
    for (QWidget* w = target->parentWidget(); w && w != this; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(target);
            return;
        }
    }
    auto* bar = controlAs<QScrollBar>(ctl::kVScroll1, 0);
    if (!bar || !bar->isVisible()) {
        return;
    }
    // The content moves up by the bar's value (twips): the top of the control at the top of the view when
    // it is above it or reaches below the view's foot.
    const int top = target->mapTo(this, QPoint(0, 0)).y();
    const int bottom = top + target->height();
    if (top < pageTop || bottom > height()) {
        const int shift = top < pageTop ? top - pageTop : std::min(top - pageTop, bottom - height());
        bar->setValue(bar->value() + pixelsToTwips(*this, shift));
    }
}

void InputScreen::onVariableButton(int index)
{
    // The Material screen's buttons 2 and 3 open the secondary values too.
    const int mode = screenNo_ == 3 ? (index == 0 ? 0 : 1) : index;
    ShowVariableValuesDialog(app_, mode, *this, true);
}

bool InputScreen::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && box->property(kArray).toString() == ctl::kDimText) {
        const int index = box->property(kIndex).toInt();
        if (event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        } else if (event->type() == QEvent::FocusOut) {
            // Another window coming to the front (a message box) or the menus taking the keyboard is no
            // leaving of the box: a check there would close the menu before its command could run.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // While a calculation runs its own checks stand: a focus moved by the run checks nothing.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                reason != Qt::MenuBarFocusReason && !app_.CalculationInProgress.active()) {
                const QWidget* taker = QApplication::focusWidget();
                boxLeft(index);
                dropClickThatLeftRefusedBox(box, taker, reason);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InputScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        QWidget* focused = focusWidget();
        const int own = focused ? focused->property("HelpContextID").toInt() : 0;
        host_->showHelp(focused ? focused : this, helpContextForF1(own, helpContextId()));
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void InputScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutScreen();
}

void InputScreen::closeEvent(QCloseEvent* event)
{
    if (holdsUnfinishedInput() && !finishOpenInput()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace corvane
