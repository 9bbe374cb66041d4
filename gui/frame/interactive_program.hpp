#pragma once
// The interactive program put together: the about window as start-up form, the main window with its
// commands, the results windows, the help viewer, the progress dialog, the file dialog and the mouse-
// wheel filter, wired to the application state and the frame's start-up, Calculate and Exit.
#include "frame/child_windows.hpp"
#include "frame/command_line.hpp"
#include "frame/frame_commands.hpp"
#include "model/settings_file.hpp"
#include "results/results_host.hpp"

#include <QString>

#include <memory>

namespace corvane {

class About;
class AppState;
class Corvane_Frm;
class CorvaneLibrary;
class DialogFrm;
class FileDialog;
class FrameScreenHost;
class HelpViewer;
class InputScreenForms;
class WhatsThisHelp;
class MouseWheelFilter;
class ProgramFrame;
class ResultsWindows;

class InteractiveProgram : public SettingsWindows, public ResultsHost, public ResultsCommands {
public:
    InteractiveProgram(AppState& app, CommandLine commandLine, CorvaneLibrary& library, QString programDir);
    ~InteractiveProgram() override;

    // The start-up form's load: the splash (or, with NOABOUT, the main window at once). The main window's
    // load step runs when the main window is first shown; failed() tells whether it could not run.
    void start();
    bool failed() const { return failed_; }
    bool mainWindowLoaded() const { return loaded_; }

    AppState& app() const { return app_; }
    Corvane_Frm& mainWindow() const { return *window_; }
    FrameCommands& commands() const { return *commands_; }
    ProgramFrame& frame() const { return *frame_; }
    HelpViewer& help() const { return *help_; }
    About* splash() const { return splash_.get(); }
    ChildWindowRegistry& screens() { return screens_; }
    FrameScreenHost& screenHost() const { return *screenHost_; }
    MouseWheelFilter& wheel() const { return *wheel_; }
    ResultsWindows& results() const { return *results_; }

    // Hooks for tests: a modal dialog, the end of the program.
    void setShowModal(std::function<void(QDialog&)> showModal);
    std::function<void()> quitAtOnce;

    // SettingsWindows
    WindowPlacement placement() const override;
    void setPlacement(const std::optional<int>& left, const std::optional<int>& top, const std::optional<int>& width,
                      const std::optional<int>& height, const std::optional<std::int16_t>& windowState) override;
    void startupWaitRead(std::int16_t value) override;
    void refreshRecentFiles() override;
    void setBusy(bool busy) override;

    // ResultsHost
    void showChild(QWidget* window) override;
    QWidget* dialogParent() override;
    void showModal(QDialog& dialog) override;
    void openHelpTopic(int topic) override;

    // ResultsCommands
    void ShowResults() override;
    void ShowFADPlots() override;
    void raiseResults() override;
    void raiseFad() override;
    void unloadResults() override;
    void unloadFad() override;

private:
    void loadMainWindow();
    void showAboutModal();

    AppState& app_;
    CommandLine commandLine_;
    CorvaneLibrary& library_;
    QString programDir_;
    bool failed_ = false;
    bool loaded_ = false;
    std::function<void(QDialog&)> showModal_;
    std::unique_ptr<DialogFrm> progress_;
    std::unique_ptr<ProgramFrame> frame_;
    std::unique_ptr<Corvane_Frm> window_;
    std::unique_ptr<FileDialog> fileDialog_;
    ChildWindowRegistry screens_;
    std::unique_ptr<ResultsWindows> results_;
    std::unique_ptr<HelpViewer> help_;
    std::unique_ptr<WhatsThisHelp> whatsThis_;
    std::unique_ptr<MouseWheelFilter> wheel_;
    std::unique_ptr<FrameCommands> commands_;
    std::unique_ptr<About> splash_;
    // The input screens, built and deleted by their adapters; they go before the windows they use.
    std::unique_ptr<FrameScreenHost> screenHost_;
    std::unique_ptr<InputScreenForms> screenForms_;
};

}  // namespace corvane
