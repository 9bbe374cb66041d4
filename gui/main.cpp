// corvaneV4: the interactive program. Without "CALC:" it opens the start-up window and the main window;
// with "CALC:" and a scenario path on its command line it runs automatic mode: the scenario is calculated
// without a user and written back with its results.
#include "calc/corvane_library.hpp"
#include "frame/command_line.hpp"
#include "frame/dialog_frm.hpp"
#include "frame/dialog_message_sink.hpp"
#include "frame/interactive_program.hpp"
#include "frame/program_frame.hpp"
#include "model/app_state.hpp"

#include <QApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>

using namespace corvane;

namespace {

int runAutomatic(AppState& app, const CommandLine& commandLine, CorvaneLibrary& library)
{
    DialogFrm progress;
    ProgramFrame frame(app, commandLine, library, progress);
    if (!frame.startUp(QCoreApplication::applicationDirPath())) {
        return 1;
    }
    int status = 1;
    QTimer::singleShot(500, [&] {
        const AutoRunOutcome outcome = frame.runAutoCalculation();
        for (const QString& message : outcome.messages) {
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        }
        std::fflush(stderr);
        std::printf("%s\n", outcome.summary.toLocal8Bit().constData());
        std::fflush(stdout);
        status = outcome.status;
        QCoreApplication::exit(outcome.status);
    });
    QApplication::exec();
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
#ifdef SIGXFSZ
    // A file that may not grow further (a file-size limit) is a failed write the program reports, not the end
    // of the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // Without a display the program runs on the offscreen platform: automatic mode needs no screen.
    const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (noDisplay && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    const CommandLine commandLine = CommandLine::fromArguments(QApplication::arguments().mid(1));

    // Nobody is there to click when "CALC:" asks for automatic mode or there is no display: from the
    // first line of start-up every message goes to standard error and takes its default answer.
    const QString platform = QGuiApplication::platformName();
    const bool headless =
        commandLine.automatic() || platform == QStringLiteral("offscreen") || platform == QStringLiteral("minimal");
    std::unique_ptr<MessageSink> sink;
    if (headless) {
        sink = std::make_unique<LoggingMessageSink>();
    } else {
        sink = std::make_unique<DialogMessageSink>();
    }

    AppState app(*sink);
    app.eventPump = [] { QCoreApplication::processEvents(); };
    app.inputHoldingEventPump = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    SharedCorvaneLibrary library({QCoreApplication::applicationDirPath()});
    if (commandLine.automatic()) {
        return runAutomatic(app, commandLine, library);
    }

    InteractiveProgram program(app, commandLine, library, QCoreApplication::applicationDirPath());
    program.start();
    if (program.failed()) {
        return 1;
    }
    const int status = QApplication::exec();
    return program.failed() ? 1 : status;
}
