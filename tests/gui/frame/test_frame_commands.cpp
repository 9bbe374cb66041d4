#include "commands_fakes.hpp"
#include "corvane.h"

#include "model/lookup_database.hpp"
#include "model/recent_files.hpp"
#include "model/scenario_file.hpp"
#include "model/variables_table.hpp"

#include <QDir>
#include <QFileInfo>

using namespace corvane_test;

namespace {

const QString kDataPrompt =
    QStringLiteral("Your data has changed since your last save, do you wish to save your current scenario?");
const QString kResultsPrompt =
    QStringLiteral("Your results have not been saved, do you wish to save your current scenario?");

enum class Command { New, Open, Exit };
enum class Name { Unnamed, Named, Unwritable };
enum class Prompt { None, Data, Results };

struct PromptCase {
    const char* what;
    Command command;
    bool dataChanged;
    bool resultsUnsaved;
    Name name;
    MessageAnswer answer;
    const char* saveAs;  // the Save As dialog's answer: "" cancels, "bad" names a folder that does not exist
    Prompt prompt;
    MessageButtons buttons;
    bool goesOn;
    bool saveAsShown;
};

class SavePrompts : public CommandsFixture, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(SavePrompts, AskAndStopOrGoOnAsTheAnswerAndTheSaveSay)
{
    const PromptCase& c = GetParam();
    const QString current = layout.writeScenario("current.qvr", [](AppState& a) { a.stores.ANALYSISTITLE = "current"; });
    ASSERT_TRUE(ReadScenarioFile(app, current));
    app.ScenarioPath = c.name == Name::Named        ? current
                       : c.name == Name::Unwritable ? layout.root() + "missing/current.qvr"
                                                    : QString();
    const QString scenarioBefore = app.ScenarioPath;
    app.DataChanged = c.dataChanged ? app.now() - 1 : 0;  // a day ago, so that New's own stamp is later
    const DayCount changedBefore = app.DataChanged;
    app.ResultsUnsaved = c.resultsUnsaved;
    const QString other = layout.writeScenario("other.qvr", [](AppState& a) { a.stores.ANALYSISTITLE = "other"; });

    sink.queueAnswer(c.answer);
    if (c.command == Command::Open) {
        dialog.answers << other;
    }
    const QString saveAs = QString::fromLatin1(c.saveAs);
    dialog.answers << (saveAs == "bad" ? layout.root() + "missing/saved.qvr" : saveAs.isEmpty() ? QString() : layout.root() + saveAs);

    switch (c.command) {
    case Command::New:
        commands->New_Mnu_Click();
        break;
    case Command::Open:
        commands->Open_Mnu_Click();
        break;
    case Command::Exit:
        commands->Exit_Mnu_Click();
        break;
    }

    const QStringList prompts = sink.texts().filter("do you wish to save");
    if (c.prompt == Prompt::None) {
        EXPECT_TRUE(prompts.isEmpty()) << c.what;
    } else {
        ASSERT_EQ(prompts.size(), 1) << c.what;
        EXPECT_EQ(prompts[0], c.prompt == Prompt::Data ? kDataPrompt : kResultsPrompt) << c.what;
        const Message& shown = sink.messages[sink.texts().indexOf(prompts[0])];
        EXPECT_EQ(shown.title, "Save Scenario") << c.what;
        EXPECT_EQ(shown.buttons, c.buttons) << c.what;
    }
    EXPECT_EQ(dialog.shown.contains("save"), c.saveAsShown) << c.what;

    bool wentOn = false;
    switch (c.command) {
    case Command::New:
        wentOn = app.ScenarioPath.isEmpty() && view.caption == "CorvaneV4" && app.DataChanged > changedBefore;
        break;
    case Command::Open:
        wentOn = app.ScenarioPath == other && app.stores.ANALYSISTITLE == "other";
        break;
    case Command::Exit:
        wentOn = engine.exits == 1 && view.quits == 1;
        break;
    }
    EXPECT_EQ(wentOn, c.goesOn) << c.what;
    if (!c.goesOn) {
        // The scenario in hand stays, with its name and its change stamp.
        EXPECT_EQ(app.stores.ANALYSISTITLE, "current") << c.what;
        EXPECT_EQ(app.ScenarioPath, scenarioBefore) << c.what;
        EXPECT_EQ(app.DataChanged, changedBefore) << c.what;
        EXPECT_EQ(engine.exits, 0) << c.what;
    }
}

constexpr auto Yes = MessageAnswer::Yes;
constexpr auto No = MessageAnswer::No;
constexpr auto Cancel = MessageAnswer::Cancel;
constexpr auto YesNo = MessageButtons::YesNo;
constexpr auto YesNoCancel = MessageButtons::YesNoCancel;

INSTANTIATE_TEST_SUITE_P(
    Matrix, SavePrompts,
    ::testing::Values(
        PromptCase{"open, nothing changed", Command::Open, false, false, Name::Named, Yes, "", Prompt::None, YesNo, true, false},
        PromptCase{"open, data changed, unnamed, Save As cancelled", Command::Open, true, false, Name::Unnamed, Yes, "",
                   Prompt::Data, YesNo, false, true},
        PromptCase{"open, data changed, named, Yes writes in place", Command::Open, true, false, Name::Named, Yes, "",
                   Prompt::Data, YesNo, true, false},
        PromptCase{"open, data changed, named, write fails", Command::Open, true, false, Name::Unwritable, Yes, "",
                   Prompt::Data, YesNo, false, false},
        PromptCase{"open, data changed, No", Command::Open, true, false, Name::Named, No, "", Prompt::Data, YesNo, true, false},
        PromptCase{"open, results unsaved, Cancel", Command::Open, false, true, Name::Named, Cancel, "", Prompt::Results,
                   YesNoCancel, false, false},
        PromptCase{"new, results unsaved, Cancel", Command::New, false, true, Name::Named, Cancel, "", Prompt::Results,
                   YesNoCancel, false, false},
        PromptCase{"new, results unsaved, Yes, saved as", Command::New, false, true, Name::Named, Yes, "saved.qvr",
                   Prompt::Results, YesNoCancel, true, true},
        PromptCase{"new, data changed, unnamed, Save As cancelled", Command::New, true, false, Name::Unnamed, Yes, "",
                   Prompt::Data, YesNo, false, true},
        PromptCase{"new, data changed, unnamed, Save As write fails", Command::New, true, false, Name::Unnamed, Yes, "bad",
                   Prompt::Data, YesNo, false, true},
        PromptCase{"new, data changed, named, write fails", Command::New, true, false, Name::Unwritable, Yes, "",
                   Prompt::Data, YesNo, false, false},
        PromptCase{"new, data changed, No", Command::New, true, false, Name::Named, No, "", Prompt::Data, YesNo, true, false},
        PromptCase{"exit, data changed, named, Yes asks where", Command::Exit, true, false, Name::Named, Yes, "",
                   Prompt::Data, YesNoCancel, false, true},
        PromptCase{"exit, data changed, Cancel", Command::Exit, true, true, Name::Named, Cancel, "", Prompt::Data,
                   YesNoCancel, false, false},
        PromptCase{"exit, data changed, Yes, write fails", Command::Exit, true, false, Name::Named, Yes, "bad",
                   Prompt::Data, YesNoCancel, false, true},
        PromptCase{"exit, results unsaved, No", Command::Exit, false, true, Name::Named, No, "", Prompt::Results,
                   YesNoCancel, true, false},
        PromptCase{"exit, nothing to save", Command::Exit, false, false, Name::Unnamed, Yes, "", Prompt::None, YesNo, true,
                   false}));

TEST_F(CommandsFixture, SaveAsOfAnUnnamedScenarioInTheProgramFolderStartsInScenariosBesideIt)
{
    app.ProgramDir = "/opt/c/bin/";
    app.ScenarioDir = "/OPT/C/BIN/";
    EXPECT_EQ(commands->Save_As_Menu_Click(), SaveOutcome::Cancelled);
    ASSERT_EQ(dialog.initDirs.size(), 1);
    EXPECT_EQ(dialog.initDirs[0], "/opt/c/Scenarios/");
    EXPECT_EQ(app.ScenarioDir, "/opt/c/Scenarios/");

    // A named scenario starts in its own folder and proposes its own name.
    app.ScenarioPath = "/data/pipes/a.qvr";
    commands->Save_As_Menu_Click();
    EXPECT_EQ(dialog.initDirs[1], "/data/pipes/");
    EXPECT_EQ(dialog.proposed[1], "/data/pipes/a.qvr");
}

TEST_F(CommandsFixture, SaveAndSaveAsClearTheStampsOnlyOnceTheFileIsWritten)
{
    const QString current = layout.writeScenario("current.qvr");
    ASSERT_TRUE(ReadScenarioFile(app, current));
    app.PGMVERSION = programVersionText();

    // Save As to a folder that does not exist: the message, and nothing else changes.
    app.ScenarioPath = current;
    view.caption = "CorvaneV4 - " + current;
    app.DataChanged = 5;
    app.ResultsUnsaved = true;
    dialog.answers << layout.root() + "missing/new.qvr";
    EXPECT_EQ(commands->Save_As_Menu_Click(), SaveOutcome::Failed);
    EXPECT_TRUE(sink.texts().filter("Msg#: S_SCN1").size() == 1);
    EXPECT_EQ(app.DataChanged, 5);
    EXPECT_TRUE(app.ResultsUnsaved);
    EXPECT_EQ(app.ScenarioPath, current);
    EXPECT_EQ(view.caption, "CorvaneV4 - " + current);
    EXPECT_FALSE(recentFileShown(app, 0));

    // Save to a path that cannot be written keeps the stamps too.
    app.ScenarioPath = layout.root() + "missing/current.qvr";
    commands->Save_Menu_Click();
    EXPECT_EQ(app.DataChanged, 5);
    EXPECT_TRUE(app.ResultsUnsaved);

    // A written Save As names the scenario, lists it first and clears the stamps.
    const QString saved = layout.root() + "saved.qvr";
    dialog.answers << saved;
    EXPECT_EQ(commands->Save_As_Menu_Click(), SaveOutcome::Written);
    EXPECT_EQ(app.ScenarioPath, saved);
    EXPECT_EQ(app.ScenarioDir, layout.root());
    EXPECT_EQ(view.caption, "CorvaneV4 - " + saved);
    EXPECT_EQ(app.RecentFiles[0], "&1 " + saved);
    EXPECT_EQ(app.DataChanged, 0);
    EXPECT_FALSE(app.ResultsUnsaved);

    app.DataChanged = 7;
    commands->Save_Menu_Click();
    EXPECT_EQ(app.DataChanged, 0);
    EXPECT_EQ(view.caption, "CorvaneV4 - " + saved);  // Save leaves the caption
}

// Open starts in the scenario's folder, else the scenario folder; before that folder exists, in the
// bundled examples beside the program.
TEST_F(CommandsFixture, OpenStartsWhereTheScenariosAre)
{
    const QString examples = layout.programDir() + "examples/";
    ASSERT_TRUE(QDir().mkpath(examples));
    const QString named = layout.writeScenario("pipe.qvr", [](AppState&) {});
    struct Case {
        QString scenarioPath;
        QString scenarioDir;
        QString start;
    };
    for (const Case& c : {Case{QString(), layout.root() + "scenarios/", examples},
                          Case{QString(), layout.root(), layout.root()},
                          Case{named, layout.root() + "scenarios/", QFileInfo(named).absolutePath() + "/"}}) {
        app.ScenarioPath = c.scenarioPath;
        app.ScenarioDir = c.scenarioDir;
        dialog.initDirs.clear();
        commands->Open_Mnu_Click();  // no answer: the dialog is cancelled
        ASSERT_EQ(dialog.initDirs.size(), 1);
        EXPECT_EQ(QDir(dialog.initDirs[0]), QDir(c.start)) << c.scenarioDir.toStdString();
    }
}

TEST_F(CommandsFixture, NewAndOpenSetCaptionStampsAndTheRecentFiles)
{
    const QString path = layout.writeScenario("pipe.qvr", [](AppState& a) {
        a.AUTOERROR = "ERROR: Yield stress must be greater than 0.";
    });
    registry.loadedFlag(ChildWindow::Variables) = true;
    registry.loadedFlag(ChildWindow::Options) = true;
    app.ResultsLoaded = true;
    dialog.answers << path;
    commands->Open_Mnu_Click();
    EXPECT_EQ(app.ScenarioPath, path);
    EXPECT_EQ(view.caption, "CorvaneV4 - " + path);
    EXPECT_EQ(app.DataChanged, 0);
    EXPECT_FALSE(app.ResultsUnsaved);
    EXPECT_EQ(app.RecentFiles[0], "&1 " + path);
    ASSERT_EQ(view.autoErrors.size(), 1);
    EXPECT_TRUE(view.autoErrors[0].contains("Yield stress"));
    // The options screen and the results went before the read; the variables screen stayed and was
    // refreshed.
    EXPECT_EQ(results.calls.first(), "unloadResults");
    EXPECT_TRUE(log.contains("unload Options")) << log.join(", ").toStdString();
    EXPECT_TRUE(log.contains("activate Variables"));

    app.ResultsUnsaved = true;
    sink.queueAnswer(MessageAnswer::No);
    commands->New_Mnu_Click();
    EXPECT_TRUE(app.ScenarioPath.isEmpty());
    EXPECT_EQ(view.caption, "CorvaneV4");
    EXPECT_GT(app.DataChanged, 0);
    EXPECT_EQ(app.ResultsCalculated, 0);
}

TEST_F(CommandsFixture, NewWithoutTheStartValuesSaysSoAndChangesNothing)
{
    const QString current =
        layout.writeScenario("current.qvr", [](AppState& a) { a.stores.ANALYSISTITLE = "current"; });
    ASSERT_TRUE(ReadScenarioFile(app, current));
    app.ScenarioPath = current;
    app.DataChanged = 5;
    app.ResultsUnsaved = true;
    ASSERT_TRUE(QFile::remove(layout.programDir() + "default.qvr"));
    sink.clear();

    commands->New_Mnu_Click();
    ASSERT_EQ(sink.messages.size(), 1) << sink.texts().join('\n').toStdString();  // no save prompt either
    EXPECT_TRUE(sink.messages[0].text.contains("default.qvr, are missing"));
    EXPECT_EQ(app.ScenarioPath, current);
    EXPECT_EQ(app.stores.ANALYSISTITLE, "current");
    EXPECT_EQ(app.DataChanged, 5);
    EXPECT_TRUE(app.ResultsUnsaved);
}

TEST_F(CommandsFixture, OpenOfAnUnreadableFileKeepsTheScenarioItsName)
{
    const QString current = layout.writeScenario("current.qvr", [](AppState& a) { a.stores.ANALYSISTITLE = "current"; });
    ASSERT_TRUE(ReadScenarioFile(app, current));
    app.ScenarioPath = current;
    const QString broken = layout.root() + "broken.qvr";
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("QVRVERSION = 2\r\nANALYSISTITLE = broken\r\nINTEGERS:5 = 40000\r\n");
    file.close();
    dialog.answers << broken;
    commands->Open_Mnu_Click();
    EXPECT_EQ(app.stores.ANALYSISTITLE, "current");
    EXPECT_EQ(view.caption, "CorvaneV4");
    EXPECT_EQ(app.ScenarioPath, current);
    EXPECT_FALSE(recentFileShown(app, 0));
}

TEST_F(CommandsFixture, RecentFileItems)
{
    const QString path = layout.writeScenario("recent.qvr");
    app.RecentFiles[0] = "&1 " + path;
    app.RecentFiles[1] = "&2 " + layout.root() + "gone.qvr";
    app.RecentFiles[2] = "&3";
    commands->File_Mnu_Click();
    EXPECT_EQ(view.recentCaptions.value(0), "&1 " + path);
    EXPECT_EQ(view.recentCaptions.size(), 2);  // the captions stop at the first free slot
    EXPECT_FALSE(view.saveEnabled);

    // "&3" alone does nothing at all.
    commands->LastFiles_Click(2);
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_TRUE(dialog.shown.isEmpty());

    // A file that is gone: the message, then the open dialog; a cancel stops there.
    commands->LastFiles_Click(1);
    EXPECT_EQ(sink.texts(), QStringList{"File not found, please locate..."});
    EXPECT_EQ(dialog.shown, QStringList{"open"});
    EXPECT_TRUE(app.ScenarioPath.isEmpty());

    commands->LastFiles_Click(0);
    EXPECT_EQ(app.ScenarioPath, path);
    EXPECT_EQ(view.caption, "CorvaneV4 - " + path);
    commands->File_Mnu_Click();
    EXPECT_TRUE(view.saveEnabled);
}

TEST_F(CommandsFixture, NothingStartsWhileACalculationRuns)
{
    const ModeGuard calculating(app.CalculationInProgress);
    commands->Calc_menu_Click();
    for (int i = 0; i <= 8; ++i) {
        commands->NavBar_Btn_Click(i);
    }
    commands->Results_Menu_Click();
    commands->FADPlotsMenu_Click();
    EXPECT_EQ(engine.calculations, 0);
    EXPECT_TRUE(results.calls.isEmpty());
    EXPECT_TRUE(log.isEmpty());

    // The View menu has no such guard.
    commands->showScreen(ChildWindow::Geometry);
    EXPECT_EQ(log, QStringList{"show Geometry"});
}

TEST_F(CommandsFixture, CalculateClosesTheWindowsItReplacesAndMarksTheOutcome)
{
    app.ResultsLoaded = app.FADLoaded = true;
    registry.loadedFlag(ChildWindow::Variables) = true;
    registry.loadedFlag(ChildWindow::Options) = true;
    registry.loadedFlag(ChildWindow::Geometry) = true;
    view.enabled = false;
    engine.outcome = RunOutcome::Stopped;
    commands->Calc_menu_Click();
    EXPECT_EQ(results.calls, (QStringList{"unloadResults", "unloadFad"}));
    EXPECT_EQ(log, (QStringList{"unload Variables", "unload Options"}));
    EXPECT_EQ(engine.calculations, 1);
    EXPECT_TRUE(app.ReCalcLbl);
    EXPECT_TRUE(view.enabled);

    // Only a stopped run leaves "Results Require Recalculation" up.
    for (const RunOutcome outcome : {RunOutcome::Completed, RunOutcome::NotStarted, RunOutcome::Stopped}) {
        app.setReCalcLbl(false);
        engine.outcome = outcome;
        commands->Calc_menu_Click();
        EXPECT_EQ(app.ReCalcLbl, outcome == RunOutcome::Stopped) << static_cast<int>(outcome);
    }
}

struct ResultsCase {
    const char* what;
    int button;  // -1 the Results menu item, -2 the FAD Plots menu item
    bool loaded;
    bool current;
    bool currentAfterCalculating;
    int calculations;
    QStringList calls;
};

class ResultsCommandsTable : public CommandsFixture, public ::testing::WithParamInterface<ResultsCase> {};

TEST_P(ResultsCommandsTable, ShowCurrentResultsOrCalculateFirst)
{
    const ResultsCase& c = GetParam();
    auto makeCurrent = [this](bool current) {
        app.OutputRecordCount = current ? 3 : 0;
        app.ResultsCalculated = 10;
        app.DataChanged = 0;
    };
    makeCurrent(c.current);
    app.ResultsLoaded = app.FADLoaded = c.loaded;
    engine.onCalculate = [&] { makeCurrent(c.currentAfterCalculating); };
    if (c.button == -1) {
        commands->Results_Menu_Click();
    } else if (c.button == -2) {
        commands->FADPlotsMenu_Click();
    } else {
        commands->NavBar_Btn_Click(c.button);
    }
    EXPECT_EQ(engine.calculations, c.calculations) << c.what;
    QStringList shown = results.calls.filter(QRegularExpression("^(Show|raise)"));
    EXPECT_EQ(shown, c.calls) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ResultsCommandsTable,
    ::testing::Values(ResultsCase{"menu, open and current", -1, true, true, true, 0, {"raiseResults"}},
                      ResultsCase{"menu, current but closed: shows them", -1, false, true, true, 0, {"ShowResults"}},
                      ResultsCase{"menu, stale: calculates", -1, true, false, true, 1, {}},
                      ResultsCase{"FAD menu, open and current", -2, true, true, true, 0, {"raiseFad"}},
                      ResultsCase{"FAD menu, current but closed: shows them", -2, false, true, true, 0, {"ShowFADPlots"}},
                      ResultsCase{"FAD menu after a cancelled calculation still asks", -2, false, false, false, 1,
                                  {"ShowFADPlots"}},
                      ResultsCase{"button 7, current: rebuilds", 7, true, true, true, 0, {"ShowResults"}},
                      ResultsCase{"button 7, stale: calculates", 7, false, false, true, 1, {}},
                      ResultsCase{"button 8, stale then current", 8, false, false, true, 1, {"ShowFADPlots"}},
                      ResultsCase{"button 8, still stale", 8, false, false, false, 1, {}},
                      ResultsCase{"button 8, current", 8, false, true, true, 0, {"ShowFADPlots"}}));

TEST_F(CommandsFixture, NavigationButtonsOpenTheirScreens)
{
    for (int i : {0, 1, 2, 3, 4, 5}) {
        commands->NavBar_Btn_Click(i);
    }
    EXPECT_EQ(log, (QStringList{"show Options", "show Variables", "show Geometry", "show Material", "show Loads"}));
}

struct NavigationCase {
    const char* what;
    int option;
    int units;
    std::array<std::int16_t, 3> varidx;
    bool variables;
    bool inputs;
};

class Navigation : public CommandsFixture, public ::testing::WithParamInterface<NavigationCase> {
protected:
    void SetUp() override
    {
        app.lookup = openBuiltLookup();
        LoadVariablesTable(app);
    }
};

TEST_P(Navigation, CommandsFollowOptionUnitsAndVariables)
{
    const NavigationCase& c = GetParam();
    fillOption1Scenario(app);
    app.stores.integers[CORVANE_I02_ioption] = static_cast<std::int16_t>(c.option);
    app.stores.integers[CORVANE_I01_munits] = static_cast<std::int16_t>(c.units);
    app.stores.VARIDX = c.varidx;
    for (ChildWindow w : {ChildWindow::Geometry, ChildWindow::Loads, ChildWindow::Material, ChildWindow::Variables}) {
        registry.loadedFlag(w) = true;
    }
    // The state holds over repeated updates: none of them makes a choice the user has not made.
    for (int update = 0; update < 2; ++update) {
        commands->UpdateNavigationState();
        EXPECT_EQ(view.variablesEnabled, c.variables) << c.what << " update " << update;
        EXPECT_EQ(view.inputsEnabled, c.inputs) << c.what << " update " << update;
        // Greyed out for want of variables: the user is told where to choose them.
        const bool variablesMissing = !c.inputs && c.option > 0 && c.units >= 0;
        EXPECT_EQ(view.inputsReason, variablesMissing ? QStringLiteral("Choose the variables for option %1 on the "
                                                                       "Variables screen")
                                                            .arg(c.option)
                                                      : QString())
            << c.what;
    }
    if (c.option > 0) {
        EXPECT_EQ(app.stores.VARIDX, c.varidx) << c.what;
    }
    // Every call closes the three input screens, in this order; the variables screen only without option.
    QStringList expected{"unload Geometry", "unload Loads", "unload Material"};
    if (c.option == 0) {
        expected << "unload Variables";
    }
    EXPECT_EQ(log.mid(0, expected.size()), expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    States, Navigation,
    ::testing::Values(NavigationCase{"no option", 0, 1, {2, 7, 8}, false, false},
                      NavigationCase{"unit system not chosen", 1, -1, {2, 7, 8}, true, false},
                      NavigationCase{"secondary not chosen", 1, 1, {2, 0, 8}, true, false},
                      NavigationCase{"complete", 1, 1, {2, 7, 8}, true, true}));

TEST_F(CommandsFixture, NavigationShowsRecalculationOnlyWithTheResultsWindowOpen)
{
    app.DataChanged = 20;
    app.ResultsCalculated = 10;
    commands->UpdateNavigationState();
    EXPECT_FALSE(app.ReCalcLbl);
    app.ResultsLoaded = true;
    commands->UpdateNavigationState();
    EXPECT_TRUE(app.ReCalcLbl);
}

TEST_F(CommandsFixture, RefreshActivatesTheLoadedScreensInItsOrder)
{
    for (ChildWindow w : {ChildWindow::Material, ChildWindow::Variables, ChildWindow::Options}) {
        registry.loadedFlag(w) = true;
    }
    commands->RefreshOpenForms();
    EXPECT_EQ(log, (QStringList{"activate Options", "activate Variables", "activate Material"}));
}

TEST_F(CommandsFixture, ExitSavesSettingsAfterThePromptsAndCloseRequestsAreRefused)
{
    app.DataChanged = 3;
    sink.queueAnswer(MessageAnswer::Cancel);
    EXPECT_TRUE(commands->MDIForm_QueryUnload());
    EXPECT_EQ(engine.exits, 0);
    EXPECT_EQ(view.quits, 0);

    sink.queueAnswer(MessageAnswer::No);
    EXPECT_TRUE(commands->MDIForm_QueryUnload());
    EXPECT_EQ(engine.exits, 1);
    EXPECT_EQ(view.quits, 1);
    EXPECT_FALSE(app.MainFormReady);
}

TEST_F(CommandsFixture, HelpManualsAndWindowCommands)
{
    app.HelpContextId = 500;
    commands->Help_Item_Click(0);
    commands->Help_Item_Click(1);
    EXPECT_EQ(help.shown, (QList<int>{0, 500}));

    commands->PDFMenu_Click(1);
    EXPECT_EQ(sink.texts(), QStringList{"The manual \"CorVANE FAD User Guide.pdf\" is not installed in " +
                                        layout.programDir() + "."});
    EXPECT_TRUE(view.opened.isEmpty());

    QFile manual(layout.programDir() + "CorVANEV4_USER_MANUAL.pdf");
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.close();
    sink.clear();
    commands->PDFMenu_Click(0);
    EXPECT_EQ(view.opened, QStringList{layout.programDir() + "CorVANEV4_USER_MANUAL.pdf"});
    EXPECT_TRUE(sink.messages.isEmpty());
    view.openerWorks = false;
    commands->PDFMenu_Click(0);
    EXPECT_EQ(sink.texts(), QStringList{"No program is set up to open \"CorVANEV4_USER_MANUAL.pdf\". Open it by hand: " +
                                        QDir::toNativeSeparators(layout.programDir() + "CorVANEV4_USER_MANUAL.pdf")});

    commands->WindowArrange_Menu_Click(0);
    commands->WindowArrange_Menu_Click(1);
    commands->WhatsThis_Menu_Click();
    commands->About_Mnu_Click();
    EXPECT_EQ(view.arranged, (QList<int>{0, 1}));
    EXPECT_EQ(view.whatsThis, 1);
    EXPECT_EQ(view.abouts, 1);
}

}  // namespace
