// The main window offscreen: its controls and captions, its resize rules, its commands driven through
// the menus with the other services faked, and the whole program started in-process.
#include "main_window_fixture.hpp"
#include "corvane.h"
#include "frame/frame_names.hpp"
#include "model/control_names.hpp"
#include "support/named_child.hpp"
#include "gui/results/window_checks.hpp"
#include "gui/screens/caption_checks.hpp"

#include "frame/about_window.hpp"
#include "frame/corvane_frm.hpp"
#include "frame/help_viewer.hpp"
#include "frame/interactive_program.hpp"
#include "frame/mouse_wheel.hpp"
#include "frame/program_frame.hpp"
#include "frame/twips.hpp"
#include "model/recent_files.hpp"
#include "model/scenario_file.hpp"
#include "results/fad_window.hpp"
#include "results/results_window.hpp"
#include "results/results_windows.hpp"
#include "screens/cell_edit.hpp"
#include "screens/grid_panel.hpp"
#include "screens/orvel_frm.hpp"
#include "support/modal_box_sink.hpp"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>

using namespace corvane_test;
using corvane::test::renderWindow;
using corvane::test::showsDrawing;

namespace {

using MainWindow = MainWindowFixture;

// The value box of the active input screen whose store address (Tag) is the one given.
QLineEdit* activeScreenBox(corvane::Corvane_Frm& w, const QString& tag)
{
    QMdiSubWindow* screen = w.mdiArea()->activeSubWindow();
    if (!screen) {
        return nullptr;
    }
    for (auto* edit : screen->widget()->findChildren<QLineEdit*>()) {
        if (edit->property("Tag").toString() == tag) {
            return edit;
        }
    }
    return nullptr;
}

TEST_F(MainWindow, NavigationBarMenusAndLabelsAreAsDesigned)
{
    const std::array<std::tuple<int, const char*, const char*>, 8> buttons = {{
        {0, "Options", "Choose Analysis Options"},
        {1, "Variables", "Sensitivity Analysis Variables"},
        {2, "Geometry", "Specify Geometry"},
        {3, "Material", "Specify Material Properties"},
        {4, "Loading", "Specify Loading"},
        {6, "Calculate", "Calculate and Display Results"},
        {7, "Results", "Display Last Calculated Results"},
        {8, "FAD Plots", "Display Last Calculated Results"},
    }};
    int right = 0;
    for (const auto& [index, caption, tip] : buttons) {
        QPushButton* b = window->navButton(static_cast<int>(std::size_t(index)));
        ASSERT_NE(b, nullptr) << index;
        EXPECT_EQ(b->text(), caption);
        EXPECT_EQ(b->toolTip(), tip);
        // Side by side in this order, each showing its whole caption.
        EXPECT_GE(b->x(), right) << caption;
        EXPECT_TRUE(captionFits(b)) << caption;
        right = b->x() + b->width();
    }
    EXPECT_TRUE(captionFits(window->recalcLabel()));
    EXPECT_EQ(window->navButton(5), nullptr);
    EXPECT_TRUE(window->navButton(8)->isHidden());
    EXPECT_FALSE(window->command(frame_names::kFadPlots)->isVisible());
    EXPECT_EQ(window->windowTitle(), "CorvaneV4");
    EXPECT_EQ(window->recalcLabel()->text(), "Results Require Recalculation");
    EXPECT_TRUE(window->recalcLabel()->isHidden());
    EXPECT_EQ(window->recalcLabel()->palette().color(QPalette::WindowText), QColor(192, 0, 0));

    QStringList menus;
    for (QAction* a : window->menuBar()->actions()) {
        menus << a->text();
    }
    EXPECT_EQ(menus, (QStringList{"&File", "&View", "&Calculate", "&Window", "Whats &This Help", "&Help"}));
    auto captions = [](QMenu* menu) {
        QStringList list;
        for (QAction* a : menu->actions()) {
            if (!a->isSeparator()) {
                list << a->text();
            }
            EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
        }
        return list;
    };
    EXPECT_EQ(captions(window->menu(frame_names::kFileMenu)),
              (QStringList{"&New Analysis", "&Open Analysis", "&Save Analysis", "Save Analysis &As", "&1", "&2", "&3",
                           "&4", "&5", "&6", "&7", "&8", "&9", "E&xit"}));
    EXPECT_EQ(captions(window->menu(frame_names::kViewMenu)),
              (QStringList{"&Options", "Sensitivity Analysis &Variables", "&Geometry", "&Material Properties",
                           "&Loading", "&Results", "&FAD Plots"}));
    EXPECT_EQ(captions(window->menu(frame_names::kWindowMenu)), (QStringList{"&Tile Horizontally", "&Cascade"}));
    EXPECT_EQ(captions(window->menu(frame_names::kHelpMenu)),
              (QStringList{"&Contents", "&Revelant Topic", "&Users Manual", "&FAD Users Manual",
                           "&Enhancements Users Guide", "&About"}));
    // No recent file yet: the items and their separator are hidden.
    EXPECT_FALSE(window->command(frame_names::kRecentSeparator)->isVisible());
    EXPECT_FALSE(window->command(frame_names::member(frame_names::kRecentFile, static_cast<int>(0)))->isVisible());

    // The four verdict pictures are drawn and differ from each other.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(showsDrawing(window->markerPicture(static_cast<int>(i)).toImage().scaled(48, 48))) << i;
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(window->markerPicture(static_cast<int>(i)).toImage(), window->markerPicture(static_cast<int>(j)).toImage());
        }
    }
    EXPECT_TRUE(showsDrawing(renderWindow(*window, QSize(900, 600), "main_window")));
}

TEST_F(MainWindow, ResizeKeepsTheMinimumAndLaysOutTheStatusLine)
{
    window->show();
    window->resize(twipsToPixels(*window, 8000), twipsToPixelsY(*window, 5000));
    window->MDIForm_Resize();
    EXPECT_NEAR(window->widthTwips(), 10000, 15);
    EXPECT_NEAR(window->heightTwips(), 7000, 15);
    // The status line takes what the recalculation note (as wide as its caption) leaves.
    EXPECT_NEAR(pixelsToTwips(*window, window->statusLine()->width()),
                10000 - pixelsToTwips(*window, window->recalcLabel()->width()) - 250, 30);
    EXPECT_EQ(window->recalcLabel()->x(),
              window->statusLine()->x() + window->statusLine()->width() - twipsToPixels(*window, 70));
    EXPECT_TRUE(window->resizeTimer()->isActive());

    // While another guarded handler runs, a resize is dropped and starts no timer.
    window->resizeTimer()->stop();
    {
        const ModeGuard busy(app.EventBusy);
        window->MDIForm_Resize();
        EXPECT_FALSE(window->resizeTimer()->isActive());
    }

    window->showMaximized();
    window->setGeometry(0, 0, twipsToPixels(*window, 8000), twipsToPixelsY(*window, 5000));
    window->setWindowState(Qt::WindowMaximized);
    const QSize maximised = window->size();
    window->MDIForm_Resize();
    EXPECT_EQ(window->size(), maximised);
}

TEST_F(MainWindow, MenusDriveTheCommandsAndTheCommandsTheWindow)
{
    window->show();
    // Save As through the File menu names the scenario: caption, recent item and its separator.
    const QString saved = layout.root() + "menu.qvr";
    dialog.answers << saved;
    window->command(frame_names::kSaveAs)->trigger();
    EXPECT_EQ(window->windowTitle(), "CorvaneV4 - " + saved);
    EXPECT_TRUE(window->command(frame_names::kRecentSeparator)->isVisible());
    EXPECT_TRUE(window->command(frame_names::member(frame_names::kRecentFile, static_cast<int>(0)))->isVisible());
    EXPECT_FALSE(window->command(frame_names::member(frame_names::kRecentFile, static_cast<int>(1)))->isVisible());
    emit window->menu(frame_names::kFileMenu)->aboutToShow();
    EXPECT_EQ(window->command(frame_names::member(frame_names::kRecentFile, static_cast<int>(0)))->text(), "&1 " + saved);
    EXPECT_TRUE(window->command(frame_names::kSave)->isEnabled());

    // The FAD commands follow the scenario reader's hook; ReCalcLbl follows the state.
    app.scenarioHooks.showFadCommands(true);
    EXPECT_TRUE(window->navButton(8)->isVisible());
    EXPECT_TRUE(window->command(frame_names::kFadPlots)->isVisible());
    app.setReCalcLbl(true);
    EXPECT_TRUE(window->recalcLabel()->isVisible());

    // Navigation state drives buttons and items.
    app.stores.integers[CORVANE_I02_ioption] = 0;
    windowCommands->UpdateNavigationState();
    EXPECT_FALSE(window->navButton(1)->isEnabled());
    EXPECT_FALSE(window->command(frame_names::kVariables)->isEnabled());
    EXPECT_FALSE(window->command(frame_names::kCalculate)->isEnabled());
    EXPECT_FALSE(window->navButton(8)->isEnabled());
    EXPECT_TRUE(window->navButton(0)->isEnabled());
    EXPECT_TRUE(window->command(frame_names::kOptions)->isEnabled());

    window->navButton(0)->click();
    window->command(frame_names::member(frame_names::kHelpItem, static_cast<int>(1)))->trigger();
    EXPECT_EQ(log.last(), "show Options");
    EXPECT_EQ(help.shown, QList<int>{1});

    // The close box runs Exit and refuses the close; with nothing to save Exit ends the program.
    window->close();
    EXPECT_EQ(engine.exits, 1);
    EXPECT_EQ(quits, 1);
}

TEST_F(MainWindow, ChildWindowsOpenMaximisedAndGoWithTheirWidget)
{
    window->show();
    auto* child = new QWidget;
    child->setWindowTitle("Geometry");
    window->showChild(child);
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(window->mdiArea()->subWindowList()[0]->isMaximized());
    window->showChild(child);  // shown again: the same sub-window
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 1);
    emit window->menu(frame_names::kWindowMenu)->aboutToShow();
    EXPECT_TRUE(window->menu(frame_names::kWindowMenu)->actions().first()->text() == "Geometry");
    delete child;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
}

// New and Open unload the maximised child and may then ask to save before the event loop runs again:
// its sub-window and the minimise, restore and close buttons it put in the menu bar go with the child at
// once, and the child that comes to the front keeps the maximised state.
TEST_F(MainWindow, AChildThatGoesTakesItsMenuBarButtonsAndLeavesTheNextMaximised)
{
    window->show();
    const auto menuBarButtonsShown = [this] {
        const QWidget* buttons = window->menuBar()->cornerWidget(Qt::TopRightCorner);
        return buttons && buttons->isVisible();
    };
    auto* variables = new QWidget;
    variables->setWindowTitle("Sensitivity Analysis Variables");
    auto* geometry = new QWidget;
    geometry->setWindowTitle("Geometry");
    window->showChild(variables);
    window->showChild(geometry);
    EXPECT_TRUE(menuBarButtonsShown());

    delete geometry;  // no deferred deletion runs from here on
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 1);
    QMdiSubWindow* front = window->mdiArea()->subWindowList().first();
    EXPECT_EQ(front->widget(), variables);
    EXPECT_TRUE(front->isMaximized());
    EXPECT_EQ(window->mdiArea()->activeSubWindow(), front);
    EXPECT_TRUE(menuBarButtonsShown());

    delete variables;
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(menuBarButtonsShown());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(menuBarButtonsShown());

    // A sub-window closed by its own close button takes its widget with it, and nothing else happens.
    auto* results = new QWidget;
    window->showChild(results);
    QPointer<QWidget> watched(results);
    window->mdiArea()->subWindowList().first()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(menuBarButtonsShown());
}

TEST_F(MainWindow, TheCaptionNamesTheScenarioWhateverChildIsMaximised)
{
    window->show();
    const QString first = layout.writeScenario("first.qvr");
    const QString second = layout.writeScenario("second.qvr");
    dialog.answers << first;
    window->command(frame_names::kOpen)->trigger();
    ASSERT_EQ(window->windowTitle(), "CorvaneV4 - " + first);
    auto* results = new QWidget;
    results->setWindowTitle("Results");
    window->showChild(results);
    EXPECT_EQ(window->windowTitle(), "CorvaneV4 - " + first);  // no "- [Results]" added
    // The results window goes while another scenario is opened; its sub-window follows it later.
    delete results;
    dialog.answers << second;
    window->command(frame_names::kOpen)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(window->windowTitle(), "CorvaneV4 - " + second);
}

// The fake library, whose version call can fail as a missing library's does.
class SwitchableLibrary : public FakeLibrary {
public:
    QString CorvaneVersionV4() override
    {
        if (missingVersion) {
            throw LibraryFailure("Cannot load library Corvanev4_03DOZ: not found");
        }
        return FakeLibrary::CorvaneVersionV4();
    }
    bool missingVersion = false;
};

// The whole program in-process: a copy of the program folder with the lookup database beside it.
class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::copy(QStringLiteral(CORVANE_SOURCE_DIR "/data/default.qvr"), layout.programDir() + "default.qvr");
        QFile::copy(QStringLiteral(CORVANE_SOURCE_DIR "/data/about/DISCL.RTF"), layout.programDir() + "DISCL.RTF");
        QDir(layout.programDir()).mkpath("help");
        for (const QString& page : QDir(QStringLiteral(CORVANE_SOURCE_DIR "/data/help")).entryList(QDir::Files)) {
            QFile::copy(QStringLiteral(CORVANE_SOURCE_DIR "/data/help/") + page, layout.programDir() + "help/" + page);
        }
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    std::unique_ptr<InteractiveProgram> start(const QString& extra)
    {
        auto program = std::make_unique<InteractiveProgram>(
            app, CommandLine(layout.root() + "Corvane.ini" + extra), library, layout.programDir());
        program->quitAtOnce = [this] { ++quitsAtOnce; };
        program->setShowModal([this](QDialog& d) { modals << d.windowTitle(); });
        program->mainWindow().quit = [this] { ++quits; };
        program->start();
        return program;
    }

    // The program started on the option-1 scenario named "saved.qvr" (not written yet) with one recent
    // file, its File menu opened once (which enables Save for a named scenario); messages go to the sink.
    std::unique_ptr<InteractiveProgram> startOnNamedScenario(MessageSink& messages)
    {
        app.setMessageSink(messages);
        auto program = start(" noabout");
        fillOption1Scenario(app);
        program->commands().UpdateNavigationState();
        app.ScenarioPath = savedPath();
        AddRecentFile(app, layout.root() + "other.qvr");
        program->commands().File_Mnu_Click();
        program->mainWindow().refreshRecentMenu();
        return program;
    }
    QString savedPath() const { return layout.root() + "saved.qvr"; }

    QString previous_ = QDir::currentPath();
    ProgramLayout layout;
    RecordingMessageSink sink;
    AppState app{sink};
    SwitchableLibrary library;
    QStringList modals;
    int quitsAtOnce = 0;
    int quits = 0;
};

TEST_F(Program, NoAboutOpensTheMainWindowAtOnceReadyForWork)
{
    auto program = start(" noabout");
    EXPECT_TRUE(program->mainWindowLoaded());
    EXPECT_FALSE(program->splash()->isVisible());
    Corvane_Frm& w = program->mainWindow();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "CorvaneV4");
    EXPECT_TRUE(app.MainFormReady);
    EXPECT_TRUE(program->wheel().installed());
    EXPECT_EQ(app.DataChanged, 0);
    EXPECT_TRUE(app.ScenarioPath.isEmpty());
    EXPECT_FALSE(w.statusLine()->text().isEmpty());
    // The settings file was missing: reported, and the window maximised.
    EXPECT_EQ(sink.texts().filter("R_INI1").size(), 1);
    EXPECT_TRUE(w.isMaximized());
    EXPECT_TRUE(showsDrawing(w.grab().toImage()));

    // The relevant topic of the screen last activated opens in the help viewer beside the program.
    app.HelpContextId = 500;
    w.command(frame_names::member(frame_names::kHelpItem, static_cast<int>(1)))->trigger();
    EXPECT_TRUE(program->help().isVisible());
    EXPECT_EQ(named<QTextBrowser>(program->help(), frame_names::kHelpBrowser)->source().fileName(), "geometry.html");
    EXPECT_EQ(named<QTextBrowser>(program->help(), frame_names::kHelpBrowser)->source().fragment(), "h500");

    // Help > About is modal; Exit writes the settings file, removes the wheel filter and ends.
    w.command(frame_names::kAbout)->trigger();
    EXPECT_EQ(modals, QStringList{"About Corvane"});
    w.command(frame_names::kExit)->trigger();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(app.MainFormReady);
    EXPECT_FALSE(program->wheel().installed());
    EXPECT_TRUE(QFileInfo::exists(layout.root() + "Corvane.ini"));
}

TEST_F(Program, TheSplashOpensTheMainWindowBehindItThenOffersItsButtons)
{
    auto program = start(QString());
    About* splash = program->splash();
    EXPECT_TRUE(splash->isVisible());
    EXPECT_FALSE(program->mainWindowLoaded());
    EXPECT_TRUE(named<QPushButton>(*splash, frame_names::member(frame_names::kAboutClose, 0))->isHidden());
    EXPECT_TRUE(named<QLabel>(*splash, frame_names::kAboutPleaseWait)->isVisible());
    EXPECT_EQ(named<QLabel>(*splash, frame_names::kAboutLibraryVersion)->text(), "DLL Version: V4.03.13 ORVEL-FAD 30JUN2017  ");

    splash->Timer1_Timer();
    EXPECT_TRUE(program->mainWindowLoaded());
    EXPECT_TRUE(app.MainFormReady);
    EXPECT_TRUE(named<QPushButton>(*splash, frame_names::member(frame_names::kAboutClose, 0))->isVisible());
    EXPECT_TRUE(named<QPushButton>(*splash, frame_names::member(frame_names::kAboutClose, 1))->isVisible());
    EXPECT_FALSE(named<QLabel>(*splash, frame_names::kAboutPleaseWait)->isVisible());
    EXPECT_TRUE(named<QLabel>(*splash, frame_names::kAboutDatabaseVersion)->text().startsWith("DBVersion: "));
    // In front of the main window with the keyboard: Enter agrees without a click first.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), splash);
    EXPECT_EQ(splash->focusWidget(), named<QPushButton>(*splash, frame_names::member(frame_names::kAboutClose, 0)));

    // Quit on the splash ends the program at once, without Exit.
    named<QPushButton>(*splash, frame_names::member(frame_names::kAboutClose, 1))->click();
    EXPECT_EQ(quitsAtOnce, 1);
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(app.MainFormReady);
}

TEST_F(Program, TheOptionsButtonOpensTheAnalysisOptionsScreenOverTheDefaultScenario)
{
    auto program = start(" noabout");
    Corvane_Frm& w = program->mainWindow();
    w.navButton(0)->click();
    ASSERT_EQ(w.mdiArea()->subWindowList().size(), 1);
    auto* screen = qobject_cast<Orvel_Frm*>(w.mdiArea()->subWindowList()[0]->widget());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(app.OptionsLoaded);
    const int option = app.stores.integers[CORVANE_I02_ioption];
    ASSERT_GE(option, 1);
    EXPECT_TRUE(screen->controlAs<QRadioButton>(ctl::kOrvelOpb, option)->isChecked());
    EXPECT_TRUE(w.statusLine()->text().startsWith(app.optionTitle(option)));
    EXPECT_EQ(app.DataChanged, 0);

    // F1 on the screen's topic goes to the program's help.
    w.command(frame_names::member(frame_names::kHelpItem, static_cast<int>(1)))->trigger();
    EXPECT_EQ(named<QTextBrowser>(program->help(), frame_names::kHelpBrowser)->source().fragment(), "h300");

    const QImage image = renderWindow(w, QSize(1100, 820), "main_window_options");
    EXPECT_TRUE(showsDrawing(image));
    EXPECT_TRUE(screen->isVisible());
}

// A Calculate stopped by a faulty box: its message in a real modal box, the screens checked before it
// close, its screen comes up in front, maximised, with the focus in that box, and the results are stale.
TEST_F(Program, ACalculationStoppedByABoxPutsThatBoxInFrontWithTheFocus)
{
    ModalBoxSink boxes;
    app.setMessageSink(boxes);
    const auto shown = [&boxes](const char* text) {
        return std::count_if(boxes.messages.begin(), boxes.messages.end(), [text](const Message& m) {
            return m.text.contains(QLatin1String(text));
        });
    };
    auto program = start(" noabout");
    Corvane_Frm& w = program->mainWindow();
    fillOption1Scenario(app);
    program->commands().UpdateNavigationState();
    w.navButton(2)->click();  // Geometry
    w.navButton(4)->click();  // Loading
    ASSERT_TRUE(app.GeometryLoaded && app.LoadsLoaded);
    app.stores.properties[CORVANE_P06_sy] = QStringLiteral("-5");  // Material: yield stress

    boxes.messages.clear();
    w.command(frame_names::kCalculate)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown("Yield stress"), 1);
    EXPECT_EQ(boxes.messages.size(), 1);
    EXPECT_FALSE(app.GeometryLoaded);
    EXPECT_FALSE(app.LoadsLoaded);
    ASSERT_TRUE(app.MaterialLoaded);
    QMdiSubWindow* front = w.mdiArea()->activeSubWindow();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->windowTitle(), "Material");
    EXPECT_TRUE(front->isMaximized());
    EXPECT_TRUE(w.mdiArea()->viewport()->rect().intersects(front->geometry()));
    auto* box = qobject_cast<QLineEdit*>(front->widget()->focusWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->property("Tag").toString(), "6");
    EXPECT_TRUE(app.ReCalcLbl);  // a stopped run: "Results Require Recalculation"
    EXPECT_FALSE(app.ResultsLoaded);

    // The user corrects the yield stress (a refused box keeps the focus until it holds a value), then
    // types a bad wall thickness and calculates from that box: one message, the focus stays.
    box->setText(QStringLiteral("450"));
    ASSERT_EQ(app.stores.properties[CORVANE_P06_sy], "450");
    w.navButton(2)->click();
    QCoreApplication::processEvents();
    QLineEdit* wall = activeScreenBox(w, QStringLiteral("67"));
    ASSERT_NE(wall, nullptr);
    wall->setFocus();
    wall->setText(QStringLiteral("0"));
    ASSERT_EQ(app.stores.properties[CORVANE_P67_www], "0");
    boxes.messages.clear();
    w.command(frame_names::kCalculate)->trigger();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown("Wall thickness"), 1);
    EXPECT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(w.mdiArea()->activeSubWindow()->widget()->focusWidget(), wall);
    EXPECT_TRUE(app.ReCalcLbl);
    EXPECT_TRUE(boxes.everyBoxHadFocus);
    program.reset();
    app.setMessageSink(sink);
}

// The progress dialog's Cancel, clicked while a case runs: the case in hand is finished and listed, no
// later case runs, no results window opens and the results are stale.
TEST_F(Program, TheProgressDialogsCancelStopsTheRunAfterTheCaseInHand)
{
    auto program = start(" noabout");
    Corvane_Frm& w = program->mainWindow();
    fillOption1Scenario(app);
    program->commands().UpdateNavigationState();
    int dialogsUp = 0;
    library.script = [&dialogsUp](int n, LibraryArguments&, CaseResultArrays&) {
        if (n != 2) {
            return;
        }
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == "DialogFrm" && top->isVisible()) {
                ++dialogsUp;
                named<QPushButton>(*top, frame_names::kProgressCancel)->click();
            }
        }
    };
    app.DataChanged = 0;
    w.command(frame_names::kCalculate)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogsUp, 1);
    EXPECT_EQ(library.calls.size(), 2u);
    EXPECT_EQ(app.OutputRecordCount, 2);
    EXPECT_TRUE(app.ReCalcLbl);
    EXPECT_FALSE(app.ResultsLoaded);
    EXPECT_NE(app.DataChanged, 0);  // stamped: the results are older than the data

    // The next Calculate starts afresh and runs through.
    library.script = nullptr;
    library.calls.clear();
    w.command(frame_names::kCalculate)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(library.calls.size(), 5u);
    EXPECT_FALSE(app.ReCalcLbl);
    EXPECT_TRUE(app.ResultsLoaded);
}

// After a change of option whose variables are not chosen yet, the status line and the greyed buttons'
// tips say where to go; once chosen, the status line names the variables again and the tips are back.
TEST_F(Program, GreyedScreensSayWhy)
{
    auto program = start(" noabout");
    Corvane_Frm& w = program->mainWindow();
    fillOption1Scenario(app);
    program->commands().UpdateNavigationState();
    program->commands().UpdateVariableCaptions();
    const QString tip = w.navButton(2)->toolTip();
    EXPECT_TRUE(w.navButton(2)->isEnabled());
    EXPECT_TRUE(w.statusLine()->text().contains("DV:")) << w.statusLine()->text().toStdString();

    app.stores.integers[CORVANE_I02_ioption] = 5;
    app.stores.VARIDX = {0, 0, 0};
    program->commands().UpdateNavigationState();
    program->commands().UpdateVariableCaptions();
    const QString reason = "Choose the variables for option 5 on the Variables screen";
    EXPECT_FALSE(w.navButton(2)->isEnabled());
    EXPECT_TRUE(w.statusLine()->text().endsWith(reason)) << w.statusLine()->text().toStdString();
    EXPECT_FALSE(w.statusLine()->text().contains("DV:"));
    for (int b : {2, 3, 4, 6, 7}) {
        EXPECT_EQ(w.navButton(b)->toolTip(), reason) << b;
    }
    EXPECT_NE(w.navButton(1)->toolTip(), reason);

    fillOption1Scenario(app);
    program->commands().UpdateNavigationState();
    program->commands().UpdateVariableCaptions();
    EXPECT_TRUE(w.navButton(2)->isEnabled());
    EXPECT_EQ(w.navButton(2)->toolTip(), tip);
    EXPECT_TRUE(w.statusLine()->text().contains("DV:"));
}

// Keeps each message with whether the progress dialog was on screen as it came up.
class ProgressWatchingSink : public RecordingMessageSink {
public:
    using MessageSink::show;
    MessageAnswer show(const Message& message) override
    {
        bool shown = false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            shown = shown || (w->objectName() == "DialogFrm" && w->isVisible());
        }
        progressShown << shown;
        return RecordingMessageSink::show(message);
    }
    QList<bool> progressShown;
};

// A number check that speaks during Calculate (a box typed into and not left): its message and the run's
// own come up with the always-on-top progress dialog out of the way, and the run is cancelled.
TEST_F(Program, MessagesOfACalculationAreNeverBehindTheProgressDialog)
{
    ProgressWatchingSink watching;
    app.setMessageSink(watching);
    auto program = start(" noabout");
    Corvane_Frm& w = program->mainWindow();
    fillOption1Scenario(app);
    program->commands().UpdateNavigationState();
    w.navButton(2)->click();  // Geometry
    QLineEdit* od = activeScreenBox(w, QStringLiteral("69"));
    ASSERT_NE(od, nullptr);
    od->setFocus();
    od->setText(QStringLiteral("abc"));
    watching.clear();
    watching.progressShown.clear();

    w.command(frame_names::kCalculate)->trigger();
    QCoreApplication::processEvents();
    const QStringList texts = watching.texts();
    ASSERT_GE(texts.size(), 2) << texts.join('|').toStdString();
    EXPECT_TRUE(texts[0].contains("Invalid character in number")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.filter("Invalid Value for").size() == 1) << texts.join('|').toStdString();
    EXPECT_FALSE(watching.progressShown.contains(true));
    EXPECT_TRUE(app.ReCalcLbl);  // the run stopped
    EXPECT_FALSE(app.ResultsLoaded);
    program.reset();
    app.setMessageSink(sink);
}

// A value box holding a refused text while a file command runs: its check is finished as leaving the box
// would, the message in a real modal box, and the command stops there. Save writes nothing, Save As opens
// no dialog, New keeps the scenario, Exit does not end the program; the box keeps the focus. Once the box
// holds a value the save goes through with it.
TEST_F(Program, AFileCommandNeverSavesARefusedText)
{
    ModalBoxSink boxes;
    auto program = startOnNamedScenario(boxes);
    Corvane_Frm& w = program->mainWindow();
    const QString path = savedPath();
    ASSERT_TRUE(w.command(frame_names::kSave)->isEnabled());
    w.navButton(2)->click();  // Geometry
    QMdiSubWindow* geometry = w.mdiArea()->activeSubWindow();
    QLineEdit* od = activeScreenBox(w, QStringLiteral("69"));
    ASSERT_NE(od, nullptr);
    od->setFocus();
    od->selectAll();
    QTest::keyClicks(od, QStringLiteral("abc"));
    ASSERT_EQ(app.stores.properties[CORVANE_P69_pipeOD], "abc");
    const int modalsBefore = static_cast<int>(modals.size());
    ASSERT_FALSE(QFile::exists(path));

    const QString recent = frame_names::member(frame_names::kRecentFile, 0);
    for (const QString& command : {QString(frame_names::kSave), QString(frame_names::kSave), QString(frame_names::kSaveAs),
                                   QString(frame_names::kNew), QString(frame_names::kOpen), recent,
                                   QString(frame_names::kExit)}) {
        boxes.messages.clear();
        w.command(command)->trigger();
        QCoreApplication::processEvents();
        const std::string name = command.toStdString();
        ASSERT_EQ(boxes.messages.size(), 1) << name;
        EXPECT_TRUE(boxes.messages[0].text.contains("Invalid character in number")) << name;
        EXPECT_FALSE(QFile::exists(path)) << name;
        EXPECT_EQ(app.stores.properties[CORVANE_P69_pipeOD], "abc") << name;
        EXPECT_EQ(od->text(), "abc") << name;
        EXPECT_EQ(geometry->widget()->focusWidget(), od) << name;
        EXPECT_EQ(w.mdiArea()->activeSubWindow(), geometry) << name;
    }
    EXPECT_EQ(modals.size(), modalsBefore);
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(boxes.everyBoxHadFocus);

    od->selectAll();
    QTest::keyClicks(od, QStringLiteral("406.4"));
    boxes.messages.clear();
    w.command(frame_names::kSave)->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.messages.isEmpty());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(saved.readAll());
    EXPECT_TRUE(text.contains(QRegularExpression("PROPERTIES:69 = 406\\.4\\s"))) << text.toStdString();
    EXPECT_FALSE(text.contains("= abc"));
    EXPECT_EQ(app.DataChanged, 0);
    program.reset();
    app.setMessageSink(sink);
}

// Another screen brought to the front while the main window is inactive: the input that had the focus
// is not left, its check not made (as when another program takes the keyboard).
void bringToFrontUnchecked(corvane::Corvane_Frm& w, QMdiSubWindow* screen)
{
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    w.mdiArea()->setActiveSubWindow(screen);
    QCoreApplication::processEvents();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QCoreApplication::processEvents();
}

// The sub-window of an input screen by its caption.
QMdiSubWindow* screenWindow(corvane::Corvane_Frm& w, const QString& caption)
{
    for (QMdiSubWindow* sub : w.mdiArea()->subWindowList()) {
        if (sub->windowTitle() == caption) {
            return sub;
        }
    }
    return nullptr;
}

// A value box left by a screen switch while its text is refused: one message in a real modal box, and
// the screen stays in front with the focus in the box, whether the switch is a navigation button, a View
// menu item, a window of the Window menu, their tiling or the results. Once the box holds a value the
// switch goes on.
TEST_F(Program, AScreenSwitchNeverLeavesARefusedBox)
{
    ModalBoxSink boxes;
    app.setMessageSink(boxes);
    auto program = start(" noabout");
    Corvane_Frm& w = program->mainWindow();
    fillOption1Scenario(app);
    program->commands().UpdateNavigationState();
    app.OutputRecordCount = 1;  // saved results, current
    app.ResultsCalculated = 10;
    app.DataChanged = 0;
    w.navButton(4)->click();  // Loading, then Geometry in front of it
    w.navButton(2)->click();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QMdiSubWindow* geometry = w.mdiArea()->activeSubWindow();
    QLineEdit* od = activeScreenBox(w, QStringLiteral("69"));
    ASSERT_NE(od, nullptr);
    od->setFocus();
    od->selectAll();
    QTest::keyClicks(od, QStringLiteral("abc"));
    boxes.messages.clear();
    QTest::keyClick(od, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.messages.size(), 1);
    w.activateWindow();  // the offscreen platform does not give the window back after the box
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(geometry->widget()->focusWidget(), od);
    app.ResultsCalculated = app.now() + 1;  // the edit left the results current

    QMenu* windows = w.menu(frame_names::kWindowMenu);
    const std::pair<const char*, std::function<void()>> switches[] = {
        {"Loading button", [&] { w.navButton(4)->click(); }},
        {"View > Loading", [&] { w.command(frame_names::kLoads)->trigger(); }},
        {"Options button", [&] { w.navButton(0)->click(); }},
        {"Geometry button", [&] { w.navButton(2)->click(); }},
        {"Window > Loads",
         [&] {
             emit windows->aboutToShow();
             for (QAction* action : windows->actions()) {
                 if (action->text() == "Loads") {
                     action->trigger();
                 }
             }
         }},
        {"Window > Tile", [&] { w.command(frame_names::member(frame_names::kArrange, 0))->trigger(); }},
        {"Results button", [&] { w.navButton(7)->click(); }},
        {"View > Results", [&] { w.command(frame_names::kResults)->trigger(); }},
    };
    for (const auto& [what, doSwitch] : switches) {
        boxes.messages.clear();
        doSwitch();
        QTest::qWait(50);  // what the switch queued
        ASSERT_EQ(boxes.messages.size(), 1) << what;
        EXPECT_TRUE(boxes.messages[0].text.contains("Invalid character in number")) << what;
        EXPECT_EQ(w.mdiArea()->activeSubWindow(), geometry) << what;
        EXPECT_EQ(geometry->widget()->focusWidget(), od) << what;
        EXPECT_EQ(od->text(), "abc") << what;
    }
    EXPECT_FALSE(app.OptionsLoaded);
    EXPECT_FALSE(app.ResultsLoaded);
    EXPECT_TRUE(boxes.everyBoxHadFocus);

    od->selectAll();
    QTest::keyClicks(od, QStringLiteral("406.4"));
    boxes.messages.clear();
    w.navButton(4)->click();
    QTest::qWait(50);
    EXPECT_TRUE(boxes.messages.isEmpty());
    EXPECT_EQ(w.mdiArea()->activeSubWindow()->windowTitle(), "Loads");
    program.reset();
    app.setMessageSink(sink);
}

// A refused box on a screen behind another (the focus left it without a check): each file command
// brings that screen to the front with the focus in the box and one message, and stops; nothing written.
TEST_F(Program, FileCommandsFindARefusedBoxOnAScreenBehind)
{
    ModalBoxSink boxes;
    auto program = startOnNamedScenario(boxes);
    Corvane_Frm& w = program->mainWindow();
    const QString path = savedPath();
    w.navButton(4)->click();
    w.navButton(2)->click();
    QMdiSubWindow* geometry = w.mdiArea()->activeSubWindow();
    QMdiSubWindow* loads = screenWindow(w, "Loads");
    ASSERT_NE(loads, nullptr);
    QLineEdit* od = activeScreenBox(w, QStringLiteral("69"));
    ASSERT_NE(od, nullptr);
    od->setFocus();
    od->selectAll();
    QTest::keyClicks(od, QStringLiteral("abc"));  // typed, never left
    const int modalsBefore = static_cast<int>(modals.size());

    const QString recent = frame_names::member(frame_names::kRecentFile, 0);
    for (const QString& command : {QString(frame_names::kSave), QString(frame_names::kSaveAs), QString(frame_names::kNew),
                                   QString(frame_names::kOpen), recent, QString(frame_names::kExit)}) {
        const std::string name = command.toStdString();
        bringToFrontUnchecked(w, loads);
        ASSERT_EQ(w.mdiArea()->activeSubWindow(), loads) << name;
        boxes.messages.clear();
        w.command(command)->trigger();
        QTest::qWait(50);
        ASSERT_EQ(boxes.messages.size(), 1) << name;
        EXPECT_TRUE(boxes.messages[0].text.contains("Invalid character in number")) << name;
        EXPECT_EQ(w.mdiArea()->activeSubWindow(), geometry) << name;
        EXPECT_EQ(geometry->widget()->focusWidget(), od) << name;
        EXPECT_EQ(od->text(), "abc") << name;
        EXPECT_FALSE(QFile::exists(path)) << name;
    }
    EXPECT_EQ(modals.size(), modalsBefore);
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(boxes.everyBoxHadFocus);
    program.reset();
    app.setMessageSink(sink);
}

// A refused cell of the Loads spectrum: a screen switch leaves it in its open editor with one message;
// Save (also with the menu bar holding the keyboard), Exit and Calculate keep it in view with one message
// and stop. Once the cell holds a value the save writes it.
TEST_F(Program, ARefusedCellIsNeverLeftNorSavedNorCalculated)
{
    ModalBoxSink boxes;
    auto program = startOnNamedScenario(boxes);
    Corvane_Frm& w = program->mainWindow();
    const QString path = savedPath();
    w.navButton(2)->click();  // Geometry, then Loading in front of it
    w.navButton(4)->click();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QMdiSubWindow* loads = w.mdiArea()->activeSubWindow();
    ASSERT_NE(screenWindow(w, "Geometry"), nullptr);
    GridPanel* spectrum = nullptr;
    for (GridPanel* panel : loads->widget()->findChildren<GridPanel*>()) {
        if (panel->entry().table == GridId::LoadServiceGrid && panel->isVisible()) {
            spectrum = panel;
        }
    }
    ASSERT_NE(spectrum, nullptr);
    const int rows = app.grids[GridId::LoadServiceGrid].rowCount();
    spectrum->button(GridCommand::AddRow)->click();
    ASSERT_EQ(app.grids[GridId::LoadServiceGrid].rowCount(), rows + 1);
    const QModelIndex cell = spectrum->model().index(rows, 0);
    spectrum->view()->setCurrentIndex(cell);
    spectrum->view()->edit(cell);
    QPointer<QLineEdit> editor = spectrum->delegate().openEditor();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("abc"));
    boxes.messages.clear();
    QTest::keyClick(editor, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.messages.size(), 1);
    ASSERT_EQ(spectrum->delegate().openEditor(), editor.data());
    const auto refusedCellInFront = [&](const char* what) {
        ASSERT_EQ(boxes.messages.size(), 1) << what;
        EXPECT_TRUE(boxes.messages[0].text.contains("Invalid character")) << what;
        EXPECT_EQ(w.mdiArea()->activeSubWindow(), loads) << what;
        QLineEdit* open = spectrum->delegate().openEditor();
        ASSERT_NE(open, nullptr) << what;
        EXPECT_EQ(open->text(), "abc") << what;
        EXPECT_EQ(spectrum->view()->currentIndex(), cell) << what;
        EXPECT_EQ(loads->widget()->focusWidget(), open) << what;
        EXPECT_TRUE(spectrum->view()->viewport()->rect().intersects(spectrum->view()->visualRect(cell))) << what;
        EXPECT_FALSE(QFile::exists(path)) << what;
        EXPECT_FALSE(app.ResultsLoaded) << what;
        EXPECT_EQ(app.grids[GridId::LoadServiceGrid].text(rows, 0), QString()) << what;
    };

    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Geometry button", [&] { w.navButton(2)->click(); }},
        {"View > Geometry", [&] { w.command(frame_names::kGeometry)->trigger(); }},
        {"Save", [&] { w.command(frame_names::kSave)->trigger(); }},
        {"Save by the keyboard", [&] {
             w.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
             ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == spectrum->delegate().openEditor(); }));
             w.menuBar()->setFocus(Qt::MenuBarFocusReason);  // Alt+F gives the menu bar the focus
             w.command(frame_names::kSave)->trigger();
         }},
        {"Exit", [&] { w.command(frame_names::kExit)->trigger(); }},
        {"Calculate", [&] { w.command(frame_names::kCalculate)->trigger(); }},
    };
    for (const auto& [what, command] : commands) {
        boxes.messages.clear();
        command();
        QTest::qWait(50);
        refusedCellInFront(what);
    }
    EXPECT_TRUE(boxes.everyBoxHadFocus);

    QLineEdit* open = spectrum->delegate().openEditor();
    ASSERT_NE(open, nullptr);
    open->selectAll();
    QTest::keyClicks(open, QStringLiteral("0"));
    boxes.messages.clear();
    w.command(frame_names::kSave)->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.messages.isEmpty());
    EXPECT_EQ(app.grids[GridId::LoadServiceGrid].text(rows, 0), "0.0");
    EXPECT_TRUE(QFile::exists(path));
    program.reset();
    app.setMessageSink(sink);
}

// Calculate with every input screen open and maximised: the checks close the screens one by one while
// events are dispatched, and the run goes through to the results.
TEST_F(Program, CalculateWithTheInputScreensOpenAndMaximisedClosesThemAndGoesOn)
{
    // Events run while the run goes on, as in the program.
    app.eventPump = [] { QCoreApplication::processEvents(); };
    app.inputHoldingEventPump = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    auto program = start(" noabout");
    Corvane_Frm& w = program->mainWindow();
    ASSERT_TRUE(ReadScenarioFile(app, QStringLiteral(CORVANE_SOURCE_DIR "/data/examples/option5_final_size.qvr")));
    program->commands().UpdateNavigationState();
    for (const int button : {0, 2, 3, 4}) {  // Options, Geometry, Material, Loading
        w.navButton(button)->click();
        QCoreApplication::processEvents();
        ASSERT_NE(w.mdiArea()->activeSubWindow(), nullptr) << button;
        w.mdiArea()->activeSubWindow()->showMaximized();
    }
    ASSERT_TRUE(app.OptionsLoaded && app.GeometryLoaded && app.MaterialLoaded && app.LoadsLoaded);

    w.navButton(6)->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(app.ReCalcLbl) << sink.texts().join('|').toStdString();  // the run completed
    EXPECT_FALSE(app.OptionsLoaded || app.GeometryLoaded || app.MaterialLoaded || app.LoadsLoaded);
    EXPECT_TRUE(app.ResultsLoaded);
}

// F1 on the results window and on the FAD window opens their own topics, not the main window's, both
// from a control without a topic of its own and from the window itself; the key goes through the
// window system's shortcut handling as a user's does.
TEST_F(Program, F1OnTheResultsAndFadWindowsOpensTheirOwnTopics)
{
    app.eventPump = [] { QCoreApplication::processEvents(); };
    app.inputHoldingEventPump = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    auto program = start(" noabout");
    Corvane_Frm& w = program->mainWindow();
    ASSERT_TRUE(ReadScenarioFile(app, QStringLiteral(CORVANE_SOURCE_DIR "/data/examples/option5_final_size.qvr")));
    program->commands().UpdateNavigationState();
    w.navButton(6)->click();  // Calculate
    QCoreApplication::processEvents();
    ASSERT_TRUE(app.ResultsLoaded) << sink.texts().join('|').toStdString();
    const auto pressF1In = [&](QWidget* window) {
        QMdiSubWindow* sub = nullptr;
        for (QMdiSubWindow* s : w.mdiArea()->subWindowList()) {
            sub = s->isAncestorOf(window) ? s : sub;
        }
        EXPECT_NE(sub, nullptr);
        w.mdiArea()->setActiveSubWindow(sub);
        w.activateWindow();
        QWidget* focused = window->focusWidget() ? window->focusWidget() : window;
        focused->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &w);
        EXPECT_TRUE(window->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == window);
        named<QTextBrowser>(program->help(), frame_names::kHelpBrowser)->setSource(QUrl());
        QTest::keyClick(focused, Qt::Key_F1);
        return named<QTextBrowser>(program->help(), frame_names::kHelpBrowser)->source().fragment();
    };
    ResultsWindow* results = program->results().resultsWindow();
    ASSERT_NE(results, nullptr);
    results->grid()->setFocus();
    EXPECT_EQ(pressF1In(results), "h800");

    w.command(frame_names::kFadPlots)->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(app.FADLoaded) << sink.texts().join('|').toStdString();
    FadWindow* fad = program->results().fadWindow();
    ASSERT_NE(fad, nullptr);
    EXPECT_EQ(pressF1In(fad), "fad800");
    // FAD Plots calculated afresh: the results window is a new one.
    results = program->results().resultsWindow();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(pressF1In(results), "h800");
}

TEST_F(Program, AMissingLibraryIsShownOnTheSplashAndStartUpGoesOn)
{
    library.missingVersion = true;
    auto program = start(QString());
    EXPECT_TRUE(named<QLabel>(*program->splash(), frame_names::kAboutLibraryVersion)->text().startsWith("DLL Version: Cannot load library"));
    program->splash()->Timer1_Timer();
    EXPECT_TRUE(program->mainWindowLoaded());
}

}  // namespace

namespace {

TEST_F(MainWindow, WindowServicesShowChildrenAndPlaceWindowsInFront)
{
    window->show();
    auto* child = new QWidget;
    WindowServices& services = *window;
    services.ShowChildForm(child);
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), child);

    QDialog dialog;
    dialog.resize(200, 100);
    dialog.show();
    services.SetWindowTopmost(&dialog, true, true);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog.isVisible());
    const QRect screen = dialog.screen()->availableGeometry();
    EXPECT_NEAR(dialog.geometry().center().x(), screen.center().x(), 2);
    services.SetWindowTopmost(&dialog, false, false);
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog.isVisible());

    QString opened;
    window->documentOpener = [&opened](const QString& path) {
        opened = path;
        return false;
    };
    services.OpenDocument(window.get(), "/nowhere/manual.pdf");  // the failure is ignored here
    EXPECT_EQ(opened, "/nowhere/manual.pdf");
}

}  // namespace
