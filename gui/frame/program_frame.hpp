#pragma once
// The application frame as far as a calculation needs it: start-up (folders, settings, lookup database,
// variables, default scenario, debug switch), the Calculate command around the calculation run,
// automatic mode ("CALC:" on the command line: read, calculate, write back, end) and Exit.
#include "calc/calculation_run.hpp"
#include "frame/command_line.hpp"
#include "frame/frame_commands.hpp"
#include "frame/work_folder.hpp"
#include "model/settings_file.hpp"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace corvane {

class AppState;
class CorvaneLibrary;

// The progress dialog as the Calculate command drives it.
class ProgressDialog {
public:
    virtual ~ProgressDialog() = default;
    virtual void showDialog(const QString& caption, const QString& text) = 0;
    virtual void setText(const QString& text) = 0;
    virtual void unload() = 0;
    // Whether the dialog is on screen, and showing it again as it was after unload().
    virtual bool isShown() const { return false; }
    virtual void reshow() {}
    // What the dialog's Cancel (its button, Esc or a close request) does: set by the frame, it asks the
    // running calculation to stop.
    std::function<void()> cancelled;
};

// Keeps the texts of every message shown through it, then passes the message on. Around each message
// `putAside` may take away a window that would stand in front of the box (it returns whether it did),
// and `bringBack` restores it after the answer.
class MessageLog : public MessageSink {
public:
    explicit MessageLog(MessageSink& target) : target_(target) {}
    MessageSink& target() const { return target_; }
    using MessageSink::show;
    MessageAnswer show(const Message& message) override
    {
        texts << message.text;
        const bool asideNow = putAside && putAside();
        const MessageAnswer answer = target_.show(message);
        if (asideNow && bringBack) {
            bringBack();
        }
        return answer;
    }
    QStringList texts;
    std::function<bool()> putAside;
    std::function<void()> bringBack;

private:
    MessageSink& target_;
};

// The settings file's view of the main window while there is none on screen: the placement read is
// kept and written back unchanged.
class RememberedPlacement : public SettingsWindows {
public:
    WindowPlacement placement() const override { return placement_; }
    void setPlacement(const std::optional<int>& left, const std::optional<int>& top, const std::optional<int>& width,
                      const std::optional<int>& height, const std::optional<std::int16_t>& windowState) override;

private:
    WindowPlacement placement_{0, 0, 12000, 9000, 2};
};

// How automatic mode ended: the exit status (0 when results were written) and the line that says so,
// followed by a line for each way the cases ended that is not the option's result.
struct AutoRunOutcome {
    int status = 1;
    QString summary;
    QStringList messages;  // the collected messages of a calculation that stopped (AUTOERROR), or why the
                           // scenario was not calculated
};

// What start-up asks of the windows around the load step (each may be left empty): the splash's place
// in the z-order, the File menu's opening, the mouse-wheel hook and the status line.
struct StartupSteps {
    std::function<void(bool topmost)> aboutTopmost;
    std::function<void(const QString& text)> showDbVersion;  // the about window's DBVersionLBL
    std::function<void()> fileMenuOpened;
    std::function<void()> installMouseWheel;
    std::function<void()> updateVariableCaptions;
};

class ProgramFrame : public RunServices, public FrameEngine {
public:
    ProgramFrame(AppState& app, CommandLine commandLine, CorvaneLibrary& library, ProgressDialog& progress);
    ~ProgramFrame() override;

    // The main window's load: false when the program cannot work (no lookup database or no version
    // row in it); the message has been shown. The program's own working folder (userWorkFolder) becomes the
    // current folder, where the library writes its files; paths on the command line are read from the
    // folder the program was started in.
    bool startUp(const QString& programDir);

    // The Calculate command's work around the calculation run: progress dialog, flags and stamps.
    RunOutcome calculate() override;

    // Automatic mode: the scenario after "CALC:" is read, calculated and written back with its results
    // and collected messages. A scenario that was not read whole (a line refused, unknown or dropped) is
    // neither calculated nor written: the file stays byte for byte as it was.
    AutoRunOutcome runAutoCalculation();

    // Exit: the settings file is written, the mouse-wheel hook released and the lookup database closed.
    void exitProgram() override;

    // The main window as the settings file places it (by default a remembered placement).
    void setSettingsWindows(SettingsWindows& windows) { windows_ = &windows; }
    StartupSteps startupSteps;
    std::function<void(const QString&)> varLabelChanged;
    std::function<void(bool)> mainWindowEnabledChanged;
    std::function<void()> releaseMouseWheel;
    // Builds and shows the results of a completed run (the results windows); empty: the table only.
    std::function<void(CalculationRun&)> resultsBuilder;
    void setVarLabel(const QString& text);

    const CommandLine& commandLine() const { return commandLine_; }
    CalculationRun& calculation() { return *run_; }
    QString VarLabel;  // the main window's status line
    bool mainWindowEnabled = true;

    // RunServices
    void showProgress(const QString& text) override;
    void setMainWindowEnabled(bool enabled) override;
    void showScreen(int screen, int focusCode) override;
    // Shows an input screen after a failed input check (1 Geometry, 2 Loads, 3 Material).
    std::function<void(int screen, int focusCode)> screenShown;
    void closeScreen(int screen) override;
    // Closes an input screen whose checks passed.
    std::function<void(int screen)> screenClosed;
    // The results table of a completed run (the results window shows it once there is a main window).
    void buildResultsTable(CalculationRun& run) override;

private:
    AppState& app_;
    CommandLine commandLine_;
    ProgressDialog& progress_;
    std::unique_ptr<MessageLog> log_;
    std::unique_ptr<CalculationRun> run_;
    RememberedPlacement placement_;
    SettingsWindows* windows_ = &placement_;
    QString launchFolder_;  // the current folder when the program started (the frame is made first)
    bool iniUnreadable_ = false;  // the settings file exists but could not be read
};

// The folders beside the program folder: its parent's "Data/" and "scenarios/", or "/Corvane/Data/" and
// "/Corvane/scenarios/" for a program folder at the root.
QString dataFolderOf(const QString& programDir);
QString scenarioFolderOf(const QString& programDir);

}  // namespace corvane
