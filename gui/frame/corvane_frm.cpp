#include "frame/corvane_frm.hpp"

#include "corvane.h"
#include "frame/frame_names.hpp"

#include "frame/info_frm.hpp"
#include "frame/topmost.hpp"
#include "frame/twips.hpp"
#include "frame/verdict_icons.hpp"
#include "model/recent_files.hpp"
#include "screens/input_screen.hpp"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWhatsThis>

namespace corvane {

namespace names = frame_names;
namespace {

constexpr int kMinimumWidthTwips = 10000;
constexpr int kMinimumHeightTwips = 7000;
constexpr int kStatusLineMarginTwips = 250;
constexpr int kReCalcOverlapTwips = 70;

struct NavButton {
    int index;
    const char* caption;
    const char* toolTip;
};
constexpr std::array<NavButton, 8> kNavButtons = {{
    {0, "Options", "Choose Analysis Options"},
    {1, "Variables", "Sensitivity Analysis Variables"},
    {2, "Geometry", "Specify Geometry"},
    {3, "Material", "Specify Material Properties"},
    {4, "Loading", "Specify Loading"},
    {6, "Calculate", "Calculate and Display Results"},
    {7, "Results", "Display Last Calculated Results"},
    {8, "FAD Plots", "Display Last Calculated Results"},
}};

QAction* namedAction(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

}  // namespace

Corvane_Frm::Corvane_Frm(AppState& app, QWidget* parent) : QMainWindow(parent), app_(app)
{
    setObjectName(QString(names::kMainWindow));
    setWindowTitle(caption_);
    setGeometry(twipsToPixels(*this, 45), twipsToPixelsY(*this, 630), twipsToPixels(*this, 14010),
                twipsToPixelsY(*this, 6525));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Picture1 = new QWidget(central);
    Picture1->setObjectName(QString(names::kToolStrip));
    Picture1->setFixedHeight(twipsToPixelsY(*this, 735));
    MdiArea = new QMdiArea(central);
    MdiArea->setObjectName(QString(names::kMdiArea));
    MdiArea->setBackground(palette().brush(QPalette::Dark));
    layout->addWidget(Picture1);
    layout->addWidget(MdiArea, 1);
    setCentralWidget(central);

    AutoRunTimer = new QTimer(this);
    AutoRunTimer->setObjectName(QString(names::kAutoRunTimer));
    AutoRunTimer->setInterval(500);
    AutoRunTimer->setSingleShot(true);
    ResizeTimer = new QTimer(this);
    ResizeTimer->setObjectName(QString(names::kResizeTimer));
    ResizeTimer->setInterval(500);
    ResizeTimer->setSingleShot(true);
    connect(ResizeTimer, &QTimer::timeout, this, &Corvane_Frm::ResizeTimer_Timer);

    for (int i = 0; i < 4; ++i) {
        Image1[std::size_t(i)] = verdictIcon(static_cast<Verdict>(i));
    }
    buildToolStrip();
    buildMenus();

    showModal = [](QDialog& dialog) { dialog.exec(); };
    documentOpener = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    quit = [] { QCoreApplication::exit(0); };
    app_.reCalcLblChanged = [this](bool visible) { ReCalcLbl->setVisible(visible); };
}

Corvane_Frm::~Corvane_Frm() { app_.reCalcLblChanged = nullptr; }

QAction* Corvane_Frm::command(const QString& name) const { return findChild<QAction*>(name); }

QMenu* Corvane_Frm::menu(const QString& name) const { return findChild<QMenu*>(name); }

QPushButton* Corvane_Frm::navButton(int index) const
{
    return index >= 0 && index < static_cast<int>(NavBar_Btn.size()) ? NavBar_Btn[std::size_t(index)] : nullptr;
}

const QPixmap& Corvane_Frm::markerPicture(int picture) const { return Image1.at(std::size_t(picture)); }

void Corvane_Frm::buildToolStrip()
{
    // Each button 900 twips wide, or as wide as its caption needs in the font in use; side by side.
    int left = 0;
    for (const NavButton& b : kNavButtons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), Picture1);
        button->setObjectName(names::member(names::kNavButton, b.index));
        button->setToolTip(QString::fromLatin1(b.toolTip));
        const int width = std::max(twipsToPixels(*this, 900), button->sizeHint().width());
        button->setGeometry(left, 0, width, twipsToPixelsY(*this, 372));
        left += width;
        button->setFocusPolicy(Qt::NoFocus);
        NavBar_Btn[std::size_t(b.index)] = button;
    }
    NavBar_Btn[8]->setVisible(false);

    VarLabel = new QLabel(Picture1);
    VarLabel->setObjectName(QString(names::kStatusLine));
    VarLabel->setGeometry(twipsToPixels(*this, 30), twipsToPixelsY(*this, 420), twipsToPixels(*this, 9345),
                          twipsToPixelsY(*this, 225));

    ReCalcLbl = new QLabel(QStringLiteral("Results Require Recalculation"), Picture1);
    ReCalcLbl->setObjectName(QString(names::kRecalcLabel));
    ReCalcLbl->setGeometry(twipsToPixels(*this, 5670), twipsToPixelsY(*this, 390), twipsToPixels(*this, 3435),
                           twipsToPixelsY(*this, 285));
    ReCalcLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = ReCalcLbl->font();
    font.setPointSize(12);
    ReCalcLbl->setFont(font);
    // As wide as the caption needs in its font, never narrower than designed.
    const int captionWidth = ReCalcLbl->fontMetrics().horizontalAdvance(ReCalcLbl->text()) +
                             2 * ReCalcLbl->fontMetrics().averageCharWidth();
    ReCalcLbl->resize(std::max(ReCalcLbl->width(), captionWidth),
                      std::max(ReCalcLbl->height(), ReCalcLbl->fontMetrics().height()));
    QPalette red = ReCalcLbl->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0));
    ReCalcLbl->setPalette(red);
    ReCalcLbl->setVisible(false);
}

void Corvane_Frm::buildMenus()
{
    QMenuBar* bar = menuBar();
    File_Mnu = bar->addMenu(QStringLiteral("&File"));
    File_Mnu->setObjectName(QString(names::kFileMenu));
    New_Mnu = namedAction(File_Mnu, QString(names::kNew), QStringLiteral("&New Analysis"));
    Open_Mnu = namedAction(File_Mnu, QString(names::kOpen), QStringLiteral("&Open Analysis"));
    Save_Menu = namedAction(File_Mnu, QString(names::kSave), QStringLiteral("&Save Analysis"));
    Save_As_Menu = namedAction(File_Mnu, QString(names::kSaveAs), QStringLiteral("Save Analysis &As"));
    dash3 = File_Mnu->addSeparator();
    dash3->setObjectName(QString(names::kRecentSeparator));
    for (std::size_t i = 0; i < LastFiles.size(); ++i) {
        LastFiles[i] = namedAction(File_Mnu, names::member(names::kRecentFile, static_cast<int>(i)), QStringLiteral("&%1").arg(i + 1));
    }
    Seperator2_Mnu = File_Mnu->addSeparator();
    Seperator2_Mnu->setObjectName(QString(names::kExitSeparator));
    Exit_Mnu = namedAction(File_Mnu, QString(names::kExit), QStringLiteral("E&xit"));

    Screens_Mnu = bar->addMenu(QStringLiteral("&View"));
    Screens_Mnu->setObjectName(QString(names::kViewMenu));
    Orvel_Mnu = namedAction(Screens_Mnu, QString(names::kOptions), QStringLiteral("&Options"));
    Analysis_Mnu =
        namedAction(Screens_Mnu, QString(names::kVariables), QStringLiteral("Sensitivity Analysis &Variables"));
    Geometry_Mnu = namedAction(Screens_Mnu, QString(names::kGeometry), QStringLiteral("&Geometry"));
    Material_Mnu = namedAction(Screens_Mnu, QString(names::kMaterial), QStringLiteral("&Material Properties"));
    Loads_Mnu = namedAction(Screens_Mnu, QString(names::kLoads), QStringLiteral("&Loading"));
    Results_Menu = namedAction(Screens_Mnu, QString(names::kResults), QStringLiteral("&Results"));
    FADPlotsMenu = namedAction(Screens_Mnu, QString(names::kFadPlots), QStringLiteral("&FAD Plots"));
    FADPlotsMenu->setVisible(false);

    Calc_menu = bar->addAction(QStringLiteral("&Calculate"));
    Calc_menu->setObjectName(QString(names::kCalculate));

    Window_Menu = bar->addMenu(QStringLiteral("&Window"));
    Window_Menu->setObjectName(QString(names::kWindowMenu));
    WindowArrange_Menu[0] =
        namedAction(Window_Menu, names::member(names::kArrange, 0), QStringLiteral("&Tile Horizontally"));
    WindowArrange_Menu[1] = namedAction(Window_Menu, names::member(names::kArrange, 1), QStringLiteral("&Cascade"));
    connect(Window_Menu, &QMenu::aboutToShow, this, &Corvane_Frm::fillWindowMenu);

    WhatsThis_Menu = bar->addAction(QStringLiteral("Whats &This Help"));
    WhatsThis_Menu->setObjectName(QString(names::kWhatsThis));

    Help_Menu = bar->addMenu(QStringLiteral("&Help"));
    Help_Menu->setObjectName(QString(names::kHelpMenu));
    Help_Item[0] = namedAction(Help_Menu, names::member(names::kHelpItem, 0), QStringLiteral("&Contents"));
    Help_Item[1] = namedAction(Help_Menu, names::member(names::kHelpItem, 1), QStringLiteral("&Revelant Topic"));
    PDFMenu[0] = namedAction(Help_Menu, names::member(names::kManual, 0), QStringLiteral("&Users Manual"));
    PDFMenu[1] = namedAction(Help_Menu, names::member(names::kManual, 1), QStringLiteral("&FAD Users Manual"));
    PDFMenu[2] = namedAction(Help_Menu, names::member(names::kManual, 2), QStringLiteral("&Enhancements Users Guide"));
    About_Mnu = namedAction(Help_Menu, QString(names::kAbout), QStringLiteral("&About"));
    refreshRecentMenu();
}

void Corvane_Frm::attach(FrameCommands& commands)
{
    commands_ = &commands;
    FrameCommands* c = &commands;
    connect(File_Mnu, &QMenu::aboutToShow, this, [c] { c->File_Mnu_Click(); });
    connect(New_Mnu, &QAction::triggered, this, [c] { c->New_Mnu_Click(); });
    connect(Open_Mnu, &QAction::triggered, this, [c] { c->Open_Mnu_Click(); });
    connect(Save_Menu, &QAction::triggered, this, [c] { c->Save_Menu_Click(); });
    connect(Save_As_Menu, &QAction::triggered, this, [c] { c->Save_As_Menu_Click(); });
    for (std::size_t i = 0; i < LastFiles.size(); ++i) {
        connect(LastFiles[i], &QAction::triggered, this, [c, i] { c->LastFiles_Click(static_cast<int>(i)); });
    }
    connect(Exit_Mnu, &QAction::triggered, this, [c] { c->Exit_Mnu_Click(); });
    connect(Orvel_Mnu, &QAction::triggered, this, [c] { c->showScreen(ChildWindow::Options); });
    connect(Analysis_Mnu, &QAction::triggered, this, [c] { c->showScreen(ChildWindow::Variables); });
    connect(Geometry_Mnu, &QAction::triggered, this, [c] { c->showScreen(ChildWindow::Geometry); });
    connect(Material_Mnu, &QAction::triggered, this, [c] { c->showScreen(ChildWindow::Material); });
    connect(Loads_Mnu, &QAction::triggered, this, [c] { c->showScreen(ChildWindow::Loads); });
    connect(Results_Menu, &QAction::triggered, this, [c] { c->Results_Menu_Click(); });
    connect(FADPlotsMenu, &QAction::triggered, this, [c] { c->FADPlotsMenu_Click(); });
    connect(Calc_menu, &QAction::triggered, this, [c] { c->Calc_menu_Click(); });
    for (QPushButton* button : NavBar_Btn) {
        if (button) {
            const int index = static_cast<int>(std::find(NavBar_Btn.begin(), NavBar_Btn.end(), button) - NavBar_Btn.begin());
            connect(button, &QPushButton::clicked, this, [c, index] { c->NavBar_Btn_Click(index); });
        }
    }
    for (int i = 0; i < 2; ++i) {
        connect(WindowArrange_Menu[std::size_t(i)], &QAction::triggered, this, [c, i] { c->WindowArrange_Menu_Click(i); });
        connect(Help_Item[std::size_t(i)], &QAction::triggered, this, [c, i] { c->Help_Item_Click(i); });
    }
    for (int i = 0; i < 3; ++i) {
        connect(PDFMenu[std::size_t(i)], &QAction::triggered, this, [c, i] { c->PDFMenu_Click(i); });
    }
    connect(WhatsThis_Menu, &QAction::triggered, this, [c] { c->WhatsThis_Menu_Click(); });
    connect(About_Mnu, &QAction::triggered, this, [c] { c->About_Mnu_Click(); });
}

void Corvane_Frm::fillWindowMenu()
{
    for (QAction* action : windowListActions_) {
        Window_Menu->removeAction(action);
        action->deleteLater();
    }
    windowListActions_.clear();
    const QList<QMdiSubWindow*> windows = MdiArea->subWindowList();
    if (windows.isEmpty()) {
        return;
    }
    QAction* before = WindowArrange_Menu[0];
    for (QMdiSubWindow* window : windows) {
        auto* action = new QAction(window->windowTitle(), Window_Menu);
        action->setCheckable(true);
        action->setChecked(window == MdiArea->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, window] {
            if (finishFocusedInput()) {
                MdiArea->setActiveSubWindow(window);
            }
        });
        Window_Menu->insertAction(before, action);
        windowListActions_ << action;
    }
    windowListActions_ << Window_Menu->insertSeparator(before);
}

void Corvane_Frm::showChild(QWidget* child)
{
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* window : MdiArea->subWindowList()) {
        if (window->widget() == child) {
            sub = window;
        }
    }
    if (!sub) {
        sub = MdiArea->addSubWindow(child);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(child->windowTitle());
        connect(child, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
        connect(child, &QObject::destroyed, sub, [this, sub] {
            // Not while the sub-window itself is being destroyed (it deletes its widget then).
            if (qobject_cast<QMdiSubWindow*>(static_cast<QObject*>(sub))) {
                childGone(sub);
            }
        });
    }
    sub->showMaximized();
    MdiArea->setActiveSubWindow(sub);
    sub->raise();
}

void Corvane_Frm::childGone(QMdiSubWindow* sub)
{
    // Taken out of the area at once: a maximised frame's buttons leave the menu bar with it, not when the
    // event loop deletes it (a prompt or a scenario read may come first). The child that comes to the
    // front then takes the maximised state, as every child opens maximised.
    const bool wasMaximised = sub->isMaximized();
    MdiArea->removeSubWindow(sub);
    if (wasMaximised) {
        maximiseNextChild();
    }
    // Queued only now: laying out the next child lets events run while the child that went is still being
    // destroyed inside this frame, and deleting the frame then would delete that child a second time.
    sub->deleteLater();
}

void Corvane_Frm::maximiseNextChild()
{
    QMdiSubWindow* next = MdiArea->activeSubWindow();
    if (!next) {
        const QList<QMdiSubWindow*> order = MdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = order.crbegin(); it != order.crend() && !next; ++it) {
            if ((*it)->isVisible()) {
                next = *it;
            }
        }
    }
    if (next && !next->isMinimized()) {
        next->showMaximized();
        MdiArea->setActiveSubWindow(next);
    }
}

// ---- FrameView ----

void Corvane_Frm::setCaption(const QString& caption)
{
    caption_ = caption;
    setWindowTitle(caption);
}

void Corvane_Frm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A maximised sub-window writes "caption - [child]" into the main window's title and, when it goes,
    // the caption it found when it was maximised: the scenario's caption stands in every state.
    if (event->type() == QEvent::WindowTitleChange && windowTitle() != caption_) {
        setWindowTitle(caption_);
    }
}

void Corvane_Frm::setVarLabel(const QString& text)
{
    varText_ = text;
    VarLabel->setText(inputsOffReason_.isEmpty() ? text : app_.optionTitle(app_.stores.integers[CORVANE_I02_ioption]) +
                                                              QStringLiteral(" - ") + inputsOffReason_);
}

void Corvane_Frm::setInputCommandsReason(const QString& reason)
{
    inputsOffReason_ = reason;
    for (const NavButton& b : kNavButtons) {
        QPushButton* button = NavBar_Btn[std::size_t(b.index)];
        if (button && b.index >= 2) {
            button->setToolTip(reason.isEmpty() || button->isEnabled() ? QString::fromLatin1(b.toolTip) : reason);
        }
    }
    setVarLabel(varText_);
}

void Corvane_Frm::setSaveEnabled(bool enabled) { Save_Menu->setEnabled(enabled); }

void Corvane_Frm::setRecentCaption(int item, const QString& caption)
{
    if (item >= 0 && item < static_cast<int>(LastFiles.size())) {
        LastFiles[std::size_t(item)]->setText(caption);
    }
}

void Corvane_Frm::refreshRecentMenu()
{
    bool any = false;
    for (int i = 0; i < static_cast<int>(LastFiles.size()); ++i) {
        const bool shown = recentFileShown(app_, i);
        LastFiles[std::size_t(i)]->setVisible(shown);
        any = any || shown;
    }
    dash3->setVisible(any);
}

void Corvane_Frm::setVariablesCommandsEnabled(bool enabled)
{
    NavBar_Btn[1]->setEnabled(enabled);
    Analysis_Mnu->setEnabled(enabled);
}

void Corvane_Frm::setInputCommandsEnabled(bool enabled)
{
    for (std::size_t j = 2; j < NavBar_Btn.size(); ++j) {
        if (NavBar_Btn[j]) {
            NavBar_Btn[j]->setEnabled(enabled);
        }
    }
    for (QAction* item : {Geometry_Mnu, Material_Mnu, Loads_Mnu, Calc_menu}) {
        item->setEnabled(enabled);
    }
}

void Corvane_Frm::setFadCommandsVisible(bool visible)
{
    NavBar_Btn[8]->setVisible(visible);
    FADPlotsMenu->setVisible(visible);
}

void Corvane_Frm::setBusy(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
}

void Corvane_Frm::setMainWindowEnabled(bool enabled)
{
    setEnabled(enabled);
    if (!enabled) {
        return;
    }
    // The keyboard comes back with the window, to the child in front (after a run: the results window
    // it opened), so that F1 and the arrow keys answer without a click: its own focus child, else its
    // table, else its first control that takes Tab.
    activateWindow();
    QMdiSubWindow* front = MdiArea->activeSubWindow();
    const QList<QMdiSubWindow*> stack = MdiArea->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.crbegin(); !front && it != stack.crend(); ++it) {
        if ((*it)->isVisible() && !(*it)->isMinimized()) {
            front = *it;
        }
    }
    if (front) {
        MdiArea->setActiveSubWindow(front);
    }
    QWidget* child = front ? front->widget() : nullptr;
    if (!child) {
        return;
    }
    QWidget* target = child->focusWidget();
    const auto usable = [](const QWidget* w) { return w->isVisible() && w->isEnabled(); };
    if (!target) {
        for (QAbstractItemView* table : child->findChildren<QAbstractItemView*>()) {
            if (usable(table) && (table->focusPolicy() & Qt::TabFocus)) {
                target = table;
                break;
            }
        }
    }
    for (QWidget* w = child->nextInFocusChain(); !target && w && w != child; w = w->nextInFocusChain()) {
        if (child->isAncestorOf(w) && usable(w) && (w->focusPolicy() & Qt::TabFocus)) {
            target = w;
        }
    }
    (target ? target : child)->setFocus(Qt::ActiveWindowFocusReason);
}

void Corvane_Frm::arrangeWindows(int how)
{
    // The children on show, each out of its maximised state first: a maximised child fills the area
    // whatever its geometry says.
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : MdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (window->isVisible() && !window->isMinimized()) {
            if (window->isMaximized()) {
                window->showNormal();
            }
            windows.append(window);
        }
    }
    if (windows.isEmpty()) {
        return;
    }
    if (how == 0) {
        // Horizontal tiling: the children one under the other, each across the whole area.
        const QRect area = MdiArea->viewport()->rect();
        const int count = static_cast<int>(windows.size());
        for (int k = 0; k < count; ++k) {
            const int top = area.height() * k / count;
            const int bottom = area.height() * (k + 1) / count;
            windows[k]->setGeometry(0, top, area.width(), bottom - top);
        }
    } else {
        // Cascade: each child one title bar down and right of the one before, all of one size, as large
        // as the area leaves (the children's own size hints are no guide: the screens place their
        // controls themselves).
        const QRect area = MdiArea->viewport()->rect();
        const int step = std::max(windows.front()->height() - windows.front()->widget()->height(),
                                  fontMetrics().height() + 8);
        const int count = static_cast<int>(windows.size());
        const QSize size(std::max(area.width() - step * (count - 1), area.width() / 2),
                         std::max(area.height() - step * (count - 1), area.height() / 2));
        for (int k = 0; k < count; ++k) {
            windows[k]->setGeometry(QRect(QPoint(step * k, step * k), size));
            windows[k]->raise();
        }
    }
}

void Corvane_Frm::enterWhatsThisMode() { QWhatsThis::enterWhatsThisMode(); }

InputScreen* Corvane_Frm::focusedScreen() const
{
    // The window's own focus child: the box keeps it while a menu has the keyboard; the menu bar itself
    // takes it when the keyboard opens a menu, and the screen in front then holds the input.
    for (QWidget* w = focusWidget(); w; w = w->parentWidget()) {
        if (auto* screen = qobject_cast<InputScreen*>(w)) {
            return screen;
        }
    }
    const QMdiSubWindow* front = MdiArea->currentSubWindow();
    return front && focusWidget() == menuBar() ? qobject_cast<InputScreen*>(front->widget()) : nullptr;
}

bool Corvane_Frm::finishFocusedInput()
{
    if (app_.AutoRunMode) {
        return true;
    }
    InputScreen* screen = focusedScreen();
    return !screen || screen->finishFocusedInput();
}

bool Corvane_Frm::finishEditing() { return finishScreens(false); }

bool Corvane_Frm::finishCellEdits() { return finishScreens(true); }

bool Corvane_Frm::finishScreens(bool cellsOnly)
{
    const InputScreen::Inputs which = cellsOnly ? InputScreen::Inputs::Cells : InputScreen::Inputs::All;
    if (app_.AutoRunMode) {
        return true;
    }
    // The screen with the focus first, then the others from the front back; a screen behind comes to the
    // front before its inputs are checked, so that a refused one is seen and keeps the focus.
    QList<QPointer<InputScreen>> screens;
    if (InputScreen* focused = focusedScreen()) {
        screens << focused;
    }
    const QList<QMdiSubWindow*> order = MdiArea->subWindowList(QMdiArea::StackingOrder);
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        auto* screen = qobject_cast<InputScreen*>((*it)->widget());
        if (screen && !screens.contains(screen)) {
            screens << screen;
        }
    }
    for (const QPointer<InputScreen>& screen : screens) {
        if (!screen) {
            continue;
        }
        const QMdiSubWindow* front = MdiArea->currentSubWindow();
        if (front && front->widget() == screen) {
            if (!screen->finishOpenInput(which)) {
                return false;
            }
        } else if (screen->holdsUnfinishedInput(which)) {
            const auto comeForward = [this, screen] {
                showChild(screen);
                app_.processEventsHoldingInput();  // its activation
            };
            if (!screen->finishOpenInput(which, comeForward)) {
                return false;
            }
        }
    }
    return true;
}

int Corvane_Frm::frontScreenHelpContext(int fallback) const
{
    const QMdiSubWindow* front = MdiArea->activeSubWindow();
    const auto* screen = front ? qobject_cast<const InputScreen*>(front->widget()) : nullptr;
    return screen ? screen->helpContextId() : fallback;
}

void Corvane_Frm::showAbout()
{
    if (aboutRequested) {
        aboutRequested();
    }
}

void Corvane_Frm::showAutoErrors(const QString& messages)
{
    InfoFrm info(this);
    info.setMessages(messages);
    showModal(info);
}

bool Corvane_Frm::openDocument(const QString& path) { return documentOpener && documentOpener(path); }

void Corvane_Frm::quitApplication()
{
    if (quit) {
        quit();
    }
}

// ---- WindowServices ----

void Corvane_Frm::ShowChildForm(QObject* window)
{
    if (auto* widget = qobject_cast<QWidget*>(window)) {
        showChild(widget);
    }
}

void Corvane_Frm::SetWindowTopmost(QObject* window, bool topmost, bool centre)
{
    if (auto* widget = qobject_cast<QWidget*>(window)) {
        setWindowTopmost(*widget, topmost, centre);
    }
}

void Corvane_Frm::OpenDocument(QObject*, const QString& path) { openDocument(path); }

// ---- Placement and layout ----

int Corvane_Frm::widthTwips() const { return pixelsToTwips(*this, width()); }

int Corvane_Frm::heightTwips() const { return pixelsToTwipsY(*this, height()); }

WindowPlacement Corvane_Frm::placement() const
{
    const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    WindowPlacement p;
    p.left = pixelsToTwips(*this, normal.left());
    p.top = pixelsToTwipsY(*this, normal.top());
    p.width = pixelsToTwips(*this, normal.width());
    p.height = pixelsToTwipsY(*this, normal.height());
    p.windowState = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    return p;
}

void Corvane_Frm::setPlacement(const std::optional<int>& left, const std::optional<int>& top,
                               const std::optional<int>& width, const std::optional<int>& height,
                               const std::optional<std::int16_t>& windowState)
{
    QRect r = geometry();
    if (left) {
        r.moveLeft(twipsToPixels(*this, *left));
    }
    if (top) {
        r.moveTop(twipsToPixelsY(*this, *top));
    }
    if (width && *width > 0) {
        r.setWidth(twipsToPixels(*this, *width));
    }
    if (height && *height > 0) {
        r.setHeight(twipsToPixelsY(*this, *height));
    }
    setGeometry(r);
    if (windowState) {
        switch (*windowState) {
        case 1:
            setWindowState(Qt::WindowMinimized);
            break;
        case 2:
            setWindowState(Qt::WindowMaximized);
            break;
        case 0:
            setWindowState(Qt::WindowNoState);
            break;
        default:
            break;  // another state leaves the window as it is
        }
    }
}

void Corvane_Frm::MDIForm_Resize()
{
    if (app_.EventBusy.active()) {
        return;
    }
    {
        ModeGuard busy(app_.EventBusy);
        app_.processEvents();
        const bool minimised = isMinimized();
        if (!minimised && !isMaximized()) {
            const int w = std::max(widthTwips(), kMinimumWidthTwips);
            const int h = std::max(heightTwips(), kMinimumHeightTwips);
            if (w != widthTwips() || h != heightTwips()) {
                resize(twipsToPixels(*this, w), twipsToPixelsY(*this, h));
            }
        }
        if (!minimised && MdiArea->height() > 0) {
            const int reCalcTwips = pixelsToTwips(*this, ReCalcLbl->width());
            const int statusTwips = std::max(0, widthTwips() - reCalcTwips - kStatusLineMarginTwips);
            VarLabel->resize(twipsToPixels(*this, statusTwips), VarLabel->height());
            ReCalcLbl->move(VarLabel->x() + VarLabel->width() - twipsToPixels(*this, kReCalcOverlapTwips), ReCalcLbl->y());
        }
    }
    ResizeTimer->start();
}

void Corvane_Frm::ResizeTimer_Timer()
{
    ResizeTimer->stop();
    if (relayoutChildren) {
        relayoutChildren();
    }
}

void Corvane_Frm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

void Corvane_Frm::closeEvent(QCloseEvent* event)
{
    // Closing the window runs Exit; the close itself is refused. When Exit ends the program this no
    // longer matters; after a cancelled prompt the window stays open.
    event->ignore();
    if (commands_) {
        commands_->MDIForm_QueryUnload();
    }
}

}  // namespace corvane
