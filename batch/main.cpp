// Tandrel, the batch runner: the window, or with "--run <settings>" a run without one; "--help" prints
// the usage.
#include "core/headless.hpp"
#include "core/settings_file.hpp"
#include "window/tandrel_frm.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] =
    "Usage: Tandrel [settings file]          the batch runner's window (settings: Tandrel.INI beside the program\n"
    "                                        when no .INI file is named)\n"
    "       Tandrel --run <settings file>    runs the settings file's list without a window; exit status 0 when\n"
    "                                        every file was done, 1 when one failed, the run was cancelled or\n"
    "                                        there was nothing to process, 2 when there is no settings file\n"
    "       Tandrel --help                   prints this text\n";

bool asksForHelp(const char* argument)
{
    for (const char* help : {"--help", "-help", "-h", "-?", "/?", "/h", "/help"}) {
        if (std::strcmp(argument, help) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
#ifdef SIGXFSZ
    // A file that may not grow further (a file-size limit) is a failed write the run reports, not the end
    // of the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    if (argc >= 2 && asksForHelp(argv[1])) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc >= 2 && std::strncmp(argv[1], "--", 2) == 0 && std::strcmp(argv[1], "--run") != 0) {
        std::fprintf(stderr, "Tandrel: unknown option %s\n\n%s", argv[1], kUsage);
        return tandrel::kExitNoSettings;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--run") == 0) {
        QCoreApplication app(argc, argv);
        const QStringList arguments = QCoreApplication::arguments();
        if (arguments.size() != 3) {
            std::fputs("Usage: Tandrel --run <settings file>\n", stderr);
            return tandrel::kExitNoSettings;
        }
        QTimer::singleShot(0, &app, [&] { QCoreApplication::exit(tandrel::runHeadless(arguments[2])); });
        return QCoreApplication::exec();
    }

    QApplication app(argc, argv);
    const QString settingsPath =
        tandrel::settingsPathFromArguments(QApplication::arguments().mid(1), QApplication::applicationDirPath());
    tandrel::MessageBoxSink sink;
    tandrel::TandrelFrm window(settingsPath, sink);
    sink.setParent(&window);
    window.showInSavedState();
    return QApplication::exec();
}
