// Tandrel, the batch runner: the window, or with "--run <settings>" a run without one.
#include "core/headless.hpp"
#include "core/settings_file.hpp"
#include "window/tandrel_frm.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
#ifdef SIGXFSZ
    // A file that may not grow further (a file-size limit) is a failed write the run reports, not the end
    // of the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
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
