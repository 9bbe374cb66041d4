#include "frame/interactive_program.hpp"

#include "calc/calculation_run.hpp"
#include "frame/about_window.hpp"
#include "frame/corvane_frm.hpp"
#include "frame/dialog_frm.hpp"
#include "frame/file_dialog.hpp"
#include "frame/frame_screen_host.hpp"
#include "frame/help_viewer.hpp"
#include "frame/mouse_wheel.hpp"
#include "frame/program_frame.hpp"
#include "frame/screen_forms.hpp"
#include "model/app_state.hpp"
#include "model/variable_markers.hpp"
#include "results/fad_window.hpp"
#include "results/results_window.hpp"
#include "results/results_windows.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>

namespace corvane {

InteractiveProgram::InteractiveProgram(AppState& app, CommandLine commandLine, CorvaneLibrary& library,
                                       QString programDir)
    : app_(app), commandLine_(std::move(commandLine)), library_(library), programDir_(std::move(programDir)),
      screens_(app)
{
    if (!programDir_.endsWith(QLatin1Char('/'))) {
        programDir_ += QLatin1Char('/');
    }
    showModal_ = [](QDialog& dialog) {
        // Modal to the main window only: the help viewer, a window of its own, stays usable and comes to
        // the front when F1 is pressed in the dialog.
        if (dialog.parentWidget()) {
            dialog.setWindowModality(Qt::WindowModal);
        }
        dialog.exec();
    };
    quitAtOnce = [] { QCoreApplication::exit(0); };

    progress_ = std::make_unique<DialogFrm>();
    frame_ = std::make_unique<ProgramFrame>(app_, commandLine_, library_, *progress_);
    window_ = std::make_unique<Corvane_Frm>(app_);
    fileDialog_ = std::make_unique<FileDialog>(window_.get());
    results_ = std::make_unique<ResultsWindows>(app_, *this);
    help_ = std::make_unique<HelpViewer>(programDir_ + QStringLiteral("help/"));
    wheel_ = std::make_unique<MouseWheelFilter>();
    whatsThis_ = std::make_unique<WhatsThisHelp>(*help_);
    qApp->installEventFilter(whatsThis_.get());
    // The main window's own controls answer What's This with the main window's topic.
    window_->setProperty("helpContextId", 1);
    commands_ = std::make_unique<FrameCommands>(app_, *window_, *fileDialog_, screens_, *this, *frame_, *help_);
    window_->attach(*commands_);

    screens_.placeChild = [this](QWidget* child) { window_->showChild(child); };
    screens_.help = help_.get();
    screenHost_ = std::make_unique<FrameScreenHost>(app_, *window_, *help_, screens_, *this, &library_);
    screenHost_->showModal = [this](QDialog& dialog) { showModal_(dialog); };
    screenForms_ = std::make_unique<InputScreenForms>(screens_, app_, *screenHost_, library_);
    screenForms_->followActivation(*window_->mdiArea());
    commands_->variableCaptions = [this] { window_->setVarLabel(variableStatusText(app_)); };

    Corvane_Frm* w = window_.get();
    w->aboutRequested = [this] { showAboutModal(); };
    w->showModal = [this](QDialog& dialog) { showModal_(dialog); };
    w->relayoutChildren = [this] { screens_.resizeIfLoaded(ChildWindow::Variables); };

    frame_->setSettingsWindows(*this);
    frame_->varLabelChanged = [w](const QString& text) { w->setVarLabel(text); };
    frame_->mainWindowEnabledChanged = [w](bool enabled) { w->setEnabled(enabled); };
    frame_->releaseMouseWheel = [this] { wheel_->MouseWheelCloseup(); };
    frame_->screenShown = [this](int screen, int focusCode) { showCheckedScreen(screens_, screen, focusCode); };
    frame_->screenClosed = [this](int screen) {
        if (const auto window = childWindowOfScreen(screen)) {
            screens_.unloadIfLoaded(*window);
        }
    };
    frame_->resultsBuilder = [this](CalculationRun& run) {
        results_->BuildResultsTable({run.CalculationMessages, run.CurrentPrimaryIndex, run.CurrentSecondaryIndex},
                                    {run.PrimaryVariableName, run.SecondaryVariableName});
    };
    StartupSteps& steps = frame_->startupSteps;
    steps.aboutTopmost = [this](bool topmost) {
        if (splash_ && splash_->isVisible()) {
            splash_->setTopmost(topmost, true);
        }
    };
    steps.showDbVersion = [this](const QString& text) {
        if (splash_) {
            splash_->setDatabaseVersionText(text);
        }
    };
    steps.fileMenuOpened = [this] {
        window_->refreshRecentMenu();
        commands_->File_Mnu_Click();
    };
    steps.installMouseWheel = [this] { wheel_->MouseWheelSetup(window_.get()); };
    steps.updateVariableCaptions = [this] { commands_->UpdateVariableCaptions(); };

    app_.scenarioHooks.hideAbout = [this] {
        if (splash_) {
            splash_->hide();
        }
    };
    app_.scenarioHooks.setBusy = [w](bool busy) { w->setBusy(busy); };
}

InteractiveProgram::~InteractiveProgram()
{
    screenForms_.reset();
    app_.scenarioHooks = ScenarioFileHooks{};
    wheel_->MouseWheelCloseup();
    results_.reset();
}

void InteractiveProgram::setShowModal(std::function<void(QDialog&)> showModal) { showModal_ = std::move(showModal); }

void InteractiveProgram::start()
{
    splash_ = std::make_unique<About>(app_, library_, commandLine_.noAbout());
    splash_->showMainWindow = [this] { loadMainWindow(); };
    splash_->quitAtOnce = [this] { quitAtOnce(); };
    splash_->Form_Load(programDir_);
}

void InteractiveProgram::loadMainWindow()
{
    if (loaded_ || failed_) {
        return;
    }
    // The load step runs before the window first appears, as the settings file places it.
    if (!frame_->startUp(programDir_)) {
        failed_ = true;
        window_->hide();
        QCoreApplication::exit(1);
        return;
    }
    loaded_ = true;
    if (window_->windowState() & Qt::WindowMaximized) {
        window_->showMaximized();
    } else {
        window_->show();
    }
    if (splash_ && splash_->isVisible()) {
        splash_->raise();
    }
}

void InteractiveProgram::showAboutModal()
{
    About about(app_, library_, false, window_.get());
    about.exitProgram = [this] { commands_->Exit_Mnu_Click(); };
    about.Form_Load(app_.ProgramDir);
    showModal_(about);
}

// ---- SettingsWindows ----

WindowPlacement InteractiveProgram::placement() const { return window_->placement(); }

void InteractiveProgram::setPlacement(const std::optional<int>& left, const std::optional<int>& top,
                                      const std::optional<int>& width, const std::optional<int>& height,
                                      const std::optional<std::int16_t>& windowState)
{
    window_->setPlacement(left, top, width, height, windowState);
}

void InteractiveProgram::startupWaitRead(std::int16_t value)
{
    app_.StartupWait = value;
    if (splash_) {
        splash_->startupWaitRead(value);
    }
}

void InteractiveProgram::refreshRecentFiles() { window_->refreshRecentMenu(); }

void InteractiveProgram::setBusy(bool busy) { window_->setBusy(busy); }

// ---- ResultsHost ----

void InteractiveProgram::showChild(QWidget* window) { window_->showChild(window); }

QWidget* InteractiveProgram::dialogParent() { return window_.get(); }

void InteractiveProgram::showModal(QDialog& dialog) { showModal_(dialog); }

void InteractiveProgram::openHelpTopic(int topic) { help_->showContext(topic); }

// ---- ResultsCommands ----

void InteractiveProgram::ShowResults() { results_->ShowResults(); }

void InteractiveProgram::ShowFADPlots() { results_->ShowFADPlots(); }

void InteractiveProgram::raiseResults()
{
    if (QWidget* results = results_->resultsWindow()) {
        window_->showChild(results);
    }
}

void InteractiveProgram::raiseFad()
{
    if (QWidget* fad = results_->fadWindow()) {
        window_->showChild(fad);
    }
}

void InteractiveProgram::unloadResults() { results_->unloadResults(); }

void InteractiveProgram::unloadFad() { results_->unloadFad(); }

}  // namespace corvane
