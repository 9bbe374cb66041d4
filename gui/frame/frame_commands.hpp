#pragma once
// The commands of the main window's menus and navigation bar over the application state: the scenario
// file commands (New, Open, Save, Save As, the recent files), Exit and the window's close, the File menu's
// opening, the View commands, Calculate, Results and FAD Plots, window arrangement, What's This, help,
// manuals and About. Everything a command does to the windows goes through injected services, so the
// commands run and are tested without a display; the widgets only forward their clicks here.
#include "calc/run_outcome.hpp"
#include "frame/child_windows.hpp"
#include "model/app_state.hpp"

#include <QString>

#include <array>
#include <functional>

namespace corvane {

class CommonDialog;
class HelpService;

// The main window's widget side as the commands drive it.
class FrameView {
public:
    virtual ~FrameView() = default;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setVarLabel(const QString& text) = 0;
    virtual void setSaveEnabled(bool enabled) = 0;
    // The caption of recent-file item i (0..8).
    virtual void setRecentCaption(int item, const QString& caption) = 0;
    // Shows the recent-file items in use and hides the rest; hides dash3 when none is in use.
    virtual void refreshRecentMenu() = 0;
    // Navigation button 1 and the variables menu item.
    virtual void setVariablesCommandsEnabled(bool enabled) = 0;
    // Navigation buttons 2..8 (5 has none) and the Geometry, Material, Loading and Calculate items.
    virtual void setInputCommandsEnabled(bool enabled) = 0;
    // Why the input commands are off, where the user looks (the status line, the buttons' tips); empty
    // when they are on or no reason is to be told.
    virtual void setInputCommandsReason(const QString& /*reason*/) {}
    // Checks the input that has the focus (a value box or a cell editor of an input screen) as leaving it
    // would; false when it refuses its text: another window must not come to the front then (the input
    // keeps the focus, its message shown once).
    virtual bool finishFocusedInput() { return true; }
    // The same for every open input screen: the focused input, every box typed in or refused since its
    // last accepted check and every open cell editor; false at the first refused text, which then must
    // not be saved or calculated (its screen in front, the input in sight with the focus).
    virtual bool finishEditing() { return true; }
    // The same for the open cell editors alone (the calculation checks the boxes itself).
    virtual bool finishCellEdits() { return true; }
    // Navigation button 8 and the FAD Plots menu item.
    virtual void setFadCommandsVisible(bool visible) = 0;
    virtual void setBusy(bool busy) = 0;
    virtual void setMainWindowEnabled(bool enabled) = 0;
    // 0 tiles the child windows horizontally, 1 cascades them.
    virtual void arrangeWindows(int how) = 0;
    virtual void enterWhatsThisMode() = 0;
    // The help context of the input screen in front; `fallback` when no input screen is in front.
    virtual int frontScreenHelpContext(int fallback) const { return fallback; }
    // Help > About, modal.
    virtual void showAbout() = 0;
    // The messages of an automatic run in the modal viewer.
    virtual void showAutoErrors(const QString& messages) = 0;
    // Opens a document with the program the desktop associates with it; false when none could.
    virtual bool openDocument(const QString& path) = 0;
    // Ends the event loop; the program ends without the windows' close handlers.
    virtual void quitApplication() = 0;
};

// The results presentation as the commands need it.
class ResultsCommands {
public:
    virtual ~ResultsCommands() = default;
    virtual void ShowResults() = 0;
    virtual void ShowFADPlots() = 0;
    // Brings the open results or FAD window to the front.
    virtual void raiseResults() = 0;
    virtual void raiseFad() = 0;
    virtual void unloadResults() = 0;
    virtual void unloadFad() = 0;
};

// The frame's work behind Calculate and Exit: the calculation with its progress dialog, and the end of
// the program (settings file, mouse-wheel filter, lookup database).
class FrameEngine {
public:
    virtual ~FrameEngine() = default;
    virtual RunOutcome calculate() = 0;
    virtual void exitProgram() = 0;
};

// How a Save As ended.
enum class SaveOutcome { Written, Cancelled, Failed };

inline constexpr std::array<const char*, 3> kManualNames = {"CorVANEV4_USER_MANUAL.pdf", "CorVANE FAD User Guide.pdf",
                                                            "2017AprUserGuidetoOrvelEnhancements.pdf"};

class FrameCommands {
public:
    FrameCommands(AppState& app, FrameView& view, CommonDialog& dialog, ChildWindowRegistry& windows,
                  ResultsCommands& results, FrameEngine& engine, HelpService& help);
    ~FrameCommands();
    FrameCommands(const FrameCommands&) = delete;
    FrameCommands& operator=(const FrameCommands&) = delete;

    // File menu. Each file command and Exit first finish the checks of the inputs of every open screen,
    // as leaving them would: a refused text stops the command, so that no save writes it; Calculate
    // finishes the cell editors so. The commands that bring another window to the front first check the
    // input that has the focus.
    void New_Mnu_Click();
    void Open_Mnu_Click();
    void Save_Menu_Click();
    SaveOutcome Save_As_Menu_Click();
    void LastFiles_Click(int index);
    void Exit_Mnu_Click();
    // The window's close request: runs Exit; the close itself is always refused (true).
    bool MDIForm_QueryUnload();
    void File_Mnu_Click();

    // View menu and navigation bar.
    void showScreen(ChildWindow window);
    void Results_Menu_Click();
    void FADPlotsMenu_Click();
    void Calc_menu_Click();
    void NavBar_Btn_Click(int index);

    void WindowArrange_Menu_Click(int index);
    void WhatsThis_Menu_Click();
    void Help_Item_Click(int index);
    void PDFMenu_Click(int index);
    void About_Mnu_Click();

    // Screen refresh and command enabling.
    void UpdateNavigationState();
    void RefreshOpenForms();
    // The status line: the analysis option and the chosen variables.
    void UpdateVariableCaptions();
    // Writes the status line; the screens install their own (option and variable captions).
    std::function<void()> variableCaptions;

    // The caption that recent-file item i carries.
    const QString& lastFilesCaption(int index) const { return LastFilesCaption[std::size_t(index)]; }

private:
    enum class PromptFor { New, Open, Exit };
    // Asks to save changed data or unsaved results; false when the command must stop.
    bool savePrompt(PromptFor command);
    // Calculate; false when it did not start (one running already, or a refused text on a screen).
    bool calculate();
    // Writes the scenario to ScenarioPath; true when written.
    bool writeToScenarioPath();
    // The open dialog for scenario files; empty when it is cancelled.
    QString askScenarioToOpen();
    // Open and the recent files once the path is known: the replaced windows go, the save prompt, the
    // read.
    void openScenario(const QString& path);
    // Open's steps after the save prompt: reads the scenario at `path` and makes it current.
    void takeScenario(const QString& path);
    void unloadReplacedWindows();
    QString scenarioCaption() const;

    AppState& app_;
    FrameView& view_;
    CommonDialog& dialog_;
    ChildWindowRegistry& windows_;
    ResultsCommands& results_;
    FrameEngine& engine_;
    HelpService& help_;
    std::array<QString, 9> LastFilesCaption;
};

}  // namespace corvane
