#include "frame/frame_commands.hpp"

#include "corvane.h"
#include "frame/help_service.hpp"
#include "model/helpers.hpp"
#include "model/recent_files.hpp"
#include "model/scenario_file.hpp"
#include "model/variables_table.hpp"
#include "text/text_file.hpp"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>

namespace corvane {
namespace {

const QString kCaption = QStringLiteral("CorvaneV4");
const QString kPromptTitle = QStringLiteral("Save Scenario");
const QString kDataPrompt =
    QStringLiteral("Your data has changed since your last save, do you wish to save your current scenario?");
const QString kResultsPrompt =
    QStringLiteral("Your results have not been saved, do you wish to save your current scenario?");

bool blank(const QString& text) { return trimBlanks(text).isEmpty(); }

}  // namespace

FrameCommands::FrameCommands(AppState& app, FrameView& view, CommonDialog& dialog, ChildWindowRegistry& windows,
                             ResultsCommands& results, FrameEngine& engine, HelpService& help)
    : app_(app), view_(view), dialog_(dialog), windows_(windows), results_(results), engine_(engine), help_(help)
{
    for (std::size_t i = 0; i < LastFilesCaption.size(); ++i) {
        LastFilesCaption[i] = QStringLiteral("&") + QString::number(i + 1);
    }
    app_.scenarioHooks.updateNavigationState = [this] { UpdateNavigationState(); };
    app_.scenarioHooks.showFadCommands = [this](bool visible) { view_.setFadCommandsVisible(visible); };
}

FrameCommands::~FrameCommands()
{
    app_.scenarioHooks.updateNavigationState = nullptr;
    app_.scenarioHooks.showFadCommands = nullptr;
}

QString FrameCommands::scenarioCaption() const
{
    return app_.ScenarioPath.isEmpty() ? kCaption : kCaption + QStringLiteral(" - ") + app_.ScenarioPath;
}

// ---- Save prompts and the save commands ----

bool FrameCommands::writeToScenarioPath() { return WriteScenarioFile(app_, app_.ScenarioPath); }

bool FrameCommands::savePrompt(PromptFor command)
{
    if (app_.DataChanged > 0) {
        const MessageButtons buttons = command == PromptFor::Exit ? MessageButtons::YesNoCancel : MessageButtons::YesNo;
        const MessageAnswer answer = app_.messages().show(kDataPrompt, kPromptTitle, MessageIcon::None, buttons);
        if (answer == MessageAnswer::Cancel) {
            return false;
        }
        if (answer != MessageAnswer::Yes) {
            return true;
        }
        // Exit always asks where to save; New and Open write a named scenario where it came from. A
        // cancelled Save As or a failed write stops the command: the data would otherwise be lost.
        if (command != PromptFor::Exit && !blank(app_.ScenarioPath)) {
            if (!writeToScenarioPath()) {
                return false;
            }
            return true;
        }
        return Save_As_Menu_Click() == SaveOutcome::Written;
    }
    if (app_.ResultsUnsaved) {
        const MessageAnswer answer =
            app_.messages().show(kResultsPrompt, kPromptTitle, MessageIcon::None, MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::Cancel) {
            return false;
        }
        if (answer == MessageAnswer::Yes) {
            return Save_As_Menu_Click() == SaveOutcome::Written;
        }
    }
    return true;
}

void FrameCommands::Save_Menu_Click()
{
    if (!view_.finishEditing()) {
        return;
    }
    // The stamps are cleared only once the file holds the scenario.
    if (writeToScenarioPath()) {
        app_.DataChanged = 0;
        app_.ResultsUnsaved = false;
    }
}

SaveOutcome FrameCommands::Save_As_Menu_Click()
{
    if (!view_.finishEditing()) {
        return SaveOutcome::Cancelled;
    }
    CommonDialogState& state = dialog_.state;
    if (blank(app_.ScenarioPath)) {
        // A scenario folder that is the program folder itself moves to "Scenarios" beside it.
        if (app_.ScenarioDir.toUpper() == app_.ProgramDir.toUpper() && app_.ProgramDir.size() > 4) {
            app_.ScenarioDir = app_.ProgramDir.left(app_.ProgramDir.size() - 4) + QStringLiteral("Scenarios/");
        }
        state.InitDir = app_.ScenarioDir;
    } else {
        state.InitDir = GetFolderPart(app_.ScenarioPath);
    }

    QString path = app_.ScenarioPath;
    bool cancelled = false;
    ShowSaveFileDialog(dialog_, 0, path, cancelled);
    if (cancelled || path.isEmpty()) {
        return SaveOutcome::Cancelled;
    }

    const QString previousPath = app_.ScenarioPath;
    const QString previousDir = app_.ScenarioDir;
    app_.ScenarioPath = path;
    app_.ScenarioDir = GetFolderPart(path);
    if (!WriteScenarioFile(app_, path)) {
        // Nothing was saved: the scenario keeps its name, caption, recent files and stamps.
        app_.ScenarioPath = previousPath;
        app_.ScenarioDir = previousDir;
        return SaveOutcome::Failed;
    }
    AddRecentFile(app_, path);
    view_.refreshRecentMenu();
    app_.DataChanged = 0;
    app_.ResultsUnsaved = false;
    view_.setCaption(scenarioCaption());
    return SaveOutcome::Written;
}

// ---- New, Open, recent files ----

void FrameCommands::unloadReplacedWindows()
{
    windows_.unloadIfLoaded(ChildWindow::Options);
    if (app_.ResultsLoaded) {
        results_.unloadResults();
    }
    if (app_.FADLoaded) {
        results_.unloadFad();
    }
    windows_.unloadIfLoaded(ChildWindow::Geometry);
    windows_.unloadIfLoaded(ChildWindow::Material);
}

void FrameCommands::New_Mnu_Click()
{
    // Without the start values there is no new scenario to make: the current one stays as it is.
    const QString defaults = app_.ProgramDir + QStringLiteral("default.qvr");
    if (!PathExists(defaults, 0)) {
        app_.messages().show(QStringLiteral("The start values of a new scenario, ") + defaults +
                                 QStringLiteral(", are missing.  No new scenario was made; the current scenario "
                                                "is unchanged."),
                             QString(), MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    if (!view_.finishEditing()) {
        return;
    }
    unloadReplacedWindows();
    if (!savePrompt(PromptFor::New)) {
        return;
    }
    const QString previousPath = app_.ScenarioPath;
    app_.ScenarioPath.clear();
    if (!ReadScenarioFile(app_, defaults)) {
        app_.ScenarioPath = previousPath;  // the reader kept the current scenario and said why
        return;
    }
    app_.DataChanged = app_.now();
    app_.ResultsCalculated = 0;
    view_.setCaption(kCaption);
    RefreshOpenForms();
    UpdateVariableCaptions();
}

void FrameCommands::takeScenario(const QString& path)
{
    const QString previousPath = app_.ScenarioPath;
    const QString previousDir = app_.ScenarioDir;
    const DayCount previousResults = app_.ResultsCalculated;
    app_.ScenarioPath = path;
    app_.ScenarioDir = GetFolderPart(path);
    app_.ResultsCalculated = 0;
    if (!ReadScenarioFile(app_, path)) {
        // The reader kept the current scenario: it keeps its own name, so that a later Save cannot write
        // it over the file that could not be read.
        app_.ScenarioPath = previousPath;
        app_.ScenarioDir = previousDir;
        app_.ResultsCalculated = previousResults;
        return;
    }
    AddRecentFile(app_, path);
    view_.refreshRecentMenu();
    app_.DataChanged = 0;
    app_.ResultsUnsaved = false;
    view_.setCaption(scenarioCaption());
    RefreshOpenForms();
    UpdateVariableCaptions();
    if (!app_.AUTOERROR.isEmpty()) {
        view_.showAutoErrors(app_.AUTOERROR);
    }
}

QString FrameCommands::askScenarioToOpen()
{
    QString path;
    bool cancelled = false;
    ShowOpenFileDialog(dialog_, 0, path, cancelled);
    return cancelled ? QString() : path;
}

void FrameCommands::openScenario(const QString& path)
{
    unloadReplacedWindows();
    if (savePrompt(PromptFor::Open)) {
        takeScenario(path);
    }
}

void FrameCommands::Open_Mnu_Click()
{
    if (!view_.finishEditing()) {
        return;
    }
    QString folder = blank(app_.ScenarioPath) ? app_.ScenarioDir : GetFolderPart(app_.ScenarioPath);
    // Before any scenario folder exists the bundled examples are the place to start.
    const QString examples = app_.ProgramDir + QStringLiteral("examples/");
    if (!QFileInfo(folder).isDir() && QFileInfo(examples).isDir()) {
        folder = examples;
    }
    dialog_.state.InitDir = folder;
    const QString path = askScenarioToOpen();
    if (!path.isEmpty()) {
        openScenario(path);
    }
}

void FrameCommands::LastFiles_Click(int index)
{
    if (index < 0 || index >= static_cast<int>(LastFilesCaption.size())) {
        return;
    }
    const QString caption = trimBlanks(LastFilesCaption[std::size_t(index)]);
    if (caption.size() < 3 || !view_.finishEditing()) {
        return;
    }
    QString path = caption.mid(caption.indexOf(QLatin1Char(' ')) + 1);
    if (!PathExists(path, 0)) {
        app_.messages().show(QStringLiteral("File not found, please locate..."), QString(), MessageIcon::None,
                             MessageButtons::Ok);
        path = askScenarioToOpen();  // the dialog starts where it was last
    }
    if (!path.isEmpty()) {
        openScenario(path);
    }
}

void FrameCommands::File_Mnu_Click()
{
    view_.setSaveEnabled(!app_.ScenarioPath.isEmpty());
    for (std::size_t i = 0; i < LastFilesCaption.size(); ++i) {
        const QString text = trimBlanks(app_.RecentFiles[i]);
        if (text.size() < 3) {
            break;
        }
        LastFilesCaption[i] = text;
        view_.setRecentCaption(static_cast<int>(i), text);
    }
}

// ---- Exit ----

void FrameCommands::Exit_Mnu_Click()
{
    if (!view_.finishEditing()) {
        return;
    }
    if (!savePrompt(PromptFor::Exit)) {
        return;
    }
    engine_.exitProgram();
    view_.quitApplication();
}

bool FrameCommands::MDIForm_QueryUnload()
{
    Exit_Mnu_Click();
    return true;
}

// ---- View, Calculate, results ----

void FrameCommands::showScreen(ChildWindow window)
{
    // A refused text keeps its box in front: the screen coming up would take the focus from it.
    if (!view_.finishFocusedInput()) {
        return;
    }
    windows_.show(window);
}

void FrameCommands::Calc_menu_Click() { calculate(); }

bool FrameCommands::calculate()
{
    if (app_.CalculationInProgress.active()) {
        return false;
    }
    // The run checks the stores and tables: a cell's text still in its editor is not yet in them.
    if (!view_.finishCellEdits()) {
        return false;
    }
    view_.setBusy(true);
    app_.processEvents();
    if (app_.ResultsLoaded) {
        results_.unloadResults();
    }
    if (app_.FADLoaded) {
        results_.unloadFad();
    }
    windows_.unloadIfLoaded(ChildWindow::Variables);
    windows_.unloadIfLoaded(ChildWindow::Options);
    const RunOutcome outcome = engine_.calculate();
    UpdateVariableCaptions();
    if (outcome == RunOutcome::Stopped) {
        app_.setReCalcLbl(true);
    }
    view_.setMainWindowEnabled(true);
    view_.setBusy(false);
    return true;
}

void FrameCommands::Results_Menu_Click()
{
    if (app_.CalculationInProgress.active()) {
        return;
    }
    // Current results are shown as the navigation button shows them, also those read with the scenario.
    if (!app_.resultsCurrent()) {
        Calc_menu_Click();
    } else if (view_.finishFocusedInput()) {
        if (app_.ResultsLoaded) {
            results_.raiseResults();
        } else {
            results_.ShowResults();
        }
    }
}

void FrameCommands::FADPlotsMenu_Click()
{
    if (app_.CalculationInProgress.active()) {
        return;
    }
    if (!app_.resultsCurrent()) {
        // Whatever the run's outcome the window is asked for (it refuses to open without results); not
        // when a refused text kept the run from starting.
        if (calculate()) {
            results_.ShowFADPlots();
        }
    } else if (view_.finishFocusedInput()) {
        if (app_.FADLoaded) {
            results_.raiseFad();
        } else {
            results_.ShowFADPlots();
        }
    }
}

void FrameCommands::NavBar_Btn_Click(int index)
{
    if (app_.CalculationInProgress.active()) {
        return;
    }
    switch (index) {
    case 0:
        showScreen(ChildWindow::Options);
        break;
    case 1:
        showScreen(ChildWindow::Variables);
        break;
    case 2:
        showScreen(ChildWindow::Geometry);
        break;
    case 3:
        showScreen(ChildWindow::Material);
        break;
    case 4:
        showScreen(ChildWindow::Loads);
        break;
    case 6:
        Calc_menu_Click();
        break;
    case 7:
        if (!app_.resultsCurrent()) {
            Calc_menu_Click();
        } else if (view_.finishFocusedInput()) {
            results_.ShowResults();
        }
        break;
    case 8:
        if (!app_.resultsCurrent()) {
            Calc_menu_Click();
        } else if (!view_.finishFocusedInput()) {
            break;
        }
        if (app_.resultsCurrent()) {
            results_.ShowFADPlots();
        }
        break;
    default:
        break;
    }
}

// ---- Window, help, manuals, About ----

void FrameCommands::WindowArrange_Menu_Click(int index)
{
    // The windows' new places move the focus: a refused input is finished first.
    if (view_.finishFocusedInput()) {
        view_.arrangeWindows(index);
    }
}

void FrameCommands::WhatsThis_Menu_Click() { view_.enterWhatsThisMode(); }

void FrameCommands::Help_Item_Click(int index)
{
    if (index == 0) {
        help_.showContents();
    } else {
        // The topic of the screen in front: a window behind it may have taken the context last.
        help_.showContext(view_.frontScreenHelpContext(app_.HelpContextId));
    }
}

void FrameCommands::PDFMenu_Click(int index)
{
    if (index < 0 || index >= static_cast<int>(kManualNames.size())) {
        return;
    }
    const QString name = QString::fromLatin1(kManualNames[std::size_t(index)]);
    const QString path = app_.ProgramDir + name;
    if (!QFileInfo(path).isFile()) {
        app_.messages().show(QStringLiteral("The manual \"") + name + QStringLiteral("\" is not installed in ") +
                             app_.ProgramDir + QStringLiteral("."));
        return;
    }
    if (!view_.openDocument(path)) {
        app_.messages().show(QStringLiteral("No program is set up to open \"") + name +
                             QStringLiteral("\". Open it by hand: ") + QDir::toNativeSeparators(path));
    }
}

void FrameCommands::About_Mnu_Click() { view_.showAbout(); }

// ---- Navigation state ----

void FrameCommands::UpdateNavigationState()
{
    windows_.unloadIfLoaded(ChildWindow::Geometry);
    windows_.unloadIfLoaded(ChildWindow::Loads);
    windows_.unloadIfLoaded(ChildWindow::Material);

    const auto& integers = app_.stores.integers;
    if (integers[CORVANE_I02_ioption] > 0) {
        view_.setVariablesCommandsEnabled(true);
    } else {
        windows_.unloadIfLoaded(ChildWindow::Variables);
        view_.setVariablesCommandsEnabled(false);
    }

    // A variable still at "Please select..." keeps the commands off, also where the re-mapping would
    // put a row of the option in its place.
    auto allChosen = [this] {
        return std::all_of(app_.stores.VARIDX.begin(), app_.stores.VARIDX.end(),
                           [](std::int16_t idx) { return std::abs(idx) >= 1; });
    };
    const bool chosen = allChosen();
    bool ok = RemapSelectedVariables(app_) && chosen && allChosen();
    if (integers[CORVANE_I01_munits] < 0) {
        ok = false;
    }
    view_.setInputCommandsEnabled(ok);
    // Screens greyed out because the option's variables are not chosen yet: the user is told where to go.
    const bool variablesMissing = !ok && integers[CORVANE_I02_ioption] > 0 && integers[CORVANE_I01_munits] >= 0;
    view_.setInputCommandsReason(variablesMissing ? QStringLiteral("Choose the variables for option %1 on the "
                                                                   "Variables screen")
                                                        .arg(integers[CORVANE_I02_ioption])
                                                  : QString());

    if (app_.DataChanged > app_.ResultsCalculated && !app_.ChangesUnstamped.active() && app_.ResultsLoaded) {
        app_.setReCalcLbl(true);
    }
}

void FrameCommands::RefreshOpenForms()
{
    // Each flag is read when its screen's turn comes: an earlier activation may have closed a later one.
    for (const ChildWindow window : {ChildWindow::Options, ChildWindow::Geometry, ChildWindow::Loads,
                                     ChildWindow::Variables, ChildWindow::Material}) {
        windows_.activateIfLoaded(window);
    }
}

void FrameCommands::UpdateVariableCaptions()
{
    if (variableCaptions) {
        variableCaptions();
        return;
    }
    view_.setVarLabel(app_.optionTitle(app_.stores.integers[CORVANE_I02_ioption]));
}

}  // namespace corvane
