// "Tandrel --run <settings>": no window and no display, messages on the standard streams, exit codes,
// SIGTERM as cancel, and no busy wait while a command runs.
#include "batch_test_support.hpp"
#include "core/headless.hpp"
#include "core/settings_file.hpp"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>

extern char** environ;

namespace tandrel {
namespace {

using test::helperProgram;
using test::helperStarts;
using test::readBytes;
using test::writeBytes;
using test::writeLines;

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

class HeadlessRun : public testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString settingsPath() const { return path(QStringLiteral("Batch Run.ini")); }
    QString log() const { return path(QStringLiteral("helper.log")); }

    void writeSettings(const QString& command, const QStringList& files, const QString& templ = QStringLiteral("[K]"))
    {
        TandrelSettings settings;
        settings.left = 1234;
        settings.windowState = 2;
        settings.cmdTxt = command;
        settings.runCmdChk = 1;
        settings.procFileChk = 1;
        settings.outFile = path(QStringLiteral("out.txt"));
        settings.templateText = templ;
        for (const QString& name : files) {
            writeLines(path(name), {"K = " + name});
            settings.list.append(path(name));
        }
        RecordingMessageSink sink;
        ASSERT_TRUE(INI_Save(settingsPath(), settings, sink));
    }
    QString helper(int ms, int code) const
    {
        return QStringLiteral("\"%1\" \"%2\" %3 %4 ").arg(helperProgram(), log()).arg(ms).arg(code) +
               QStringLiteral("%1");
    }

    // Starts Tandrel with no display at all; `whileRunning` gets its process id.
    Outcome run(const QStringList& arguments, const std::function<void(qint64)>& whileRunning = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QLatin1String(name));
        }
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TANDREL_PROGRAM), arguments);
        EXPECT_TRUE(process.waitForStarted(10000));
        if (whileRunning) {
            whileRunning(process.processId());
        }
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromLocal8Bit(process.readAllStandardOutput()),
                QString::fromLocal8Bit(process.readAllStandardError())};
    }

    QTemporaryDir dir_;
};

TEST_F(HeadlessRun, RunsTheListWritesTheSettingsBackAndExitsZero)
{
    writeSettings(helper(0, 0), {"a.qvr", "b c.qvr"}, QStringLiteral("[K][HELPERRUN]"));
    const Outcome outcome = run({"--run", settingsPath()});
    EXPECT_EQ(outcome.exitCode, kExitSucceeded) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.out.endsWith(QStringLiteral("Process complete\n"))) << outcome.out.toStdString();
    EXPECT_EQ(outcome.err, QString());
    EXPECT_EQ(helperStarts(log()), (QList<QStringList>{{path("a.qvr")}, {path("b c.qvr")}}));
    EXPECT_EQ(readBytes(path("out.txt")), QByteArray("\r\n a.qvr done\r\n\r\n b c.qvr done\r\n"));

    TandrelSettings back;
    RecordingMessageSink sink;
    ASSERT_TRUE(INI_Read(settingsPath(), back, sink));
    EXPECT_EQ(back.left, 1234);
    EXPECT_EQ(back.windowState, 2);
    EXPECT_EQ(back.list.size(), 2);
}

// Runners started together on one output take turns with it: every record of every runner is there,
// as rows appended and as values added to a column.
TEST_F(HeadlessRun, RunnersSharingAnOutputLoseNoRecord)
{
    constexpr int kFiles = 30;
    const QString out = path(QStringLiteral("shared.xls"));
    for (const char* templ : {"[K]", "[COLUMNOUTPUT][K][TAB]"}) {
        SCOPED_TRACE(templ);
        QFile::remove(out);
        QStringList settingsFiles;
        for (const char* runner : {"a", "b"}) {
            TandrelSettings settings;
            settings.runCmdChk = 0;
            settings.procFileChk = 1;
            settings.outFile = out;
            settings.templateText = QString::fromLatin1(templ);
            for (int i = 0; i < kFiles; ++i) {
                const QString name = QStringLiteral("%1%2.qvr").arg(QLatin1String(runner)).arg(i);
                writeLines(path(name), {"K = " + name});
                settings.list.append(path(name));
            }
            settingsFiles << path(QStringLiteral("%1.ini").arg(QLatin1String(runner)));
            RecordingMessageSink sink;
            ASSERT_TRUE(INI_Save(settingsFiles.back(), settings, sink));
        }
        std::vector<std::unique_ptr<QProcess>> runners;
        for (const QString& settings : settingsFiles) {
            runners.emplace_back(std::make_unique<QProcess>())->start(QStringLiteral(TANDREL_PROGRAM),
                                                                       {QStringLiteral("--run"), settings});
        }
        for (const auto& runner : runners) {
            ASSERT_TRUE(runner->waitForFinished(60000));
            EXPECT_EQ(runner->exitCode(), kExitSucceeded) << runner->readAllStandardError().toStdString();
        }
        const QString written = QString::fromLatin1(readBytes(out));
        for (const char* runner : {"a", "b"}) {
            for (int i = 0; i < kFiles; ++i) {
                const QString name = QStringLiteral("%1%2.qvr").arg(QLatin1String(runner)).arg(i);
                EXPECT_EQ(written.count(name + (templ[1] == 'K' ? QStringLiteral("\r\n") : QStringLiteral("\t"))), 1)
                    << name.toStdString();
            }
        }
        EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral(".lock")));
    }
}

TEST_F(HeadlessRun, FailedFileExitsOneWithItsCause)
{
    writeSettings(helper(0, 3), {"a.qvr"});
    const Outcome outcome = run({"--run", settingsPath()});
    EXPECT_EQ(outcome.exitCode, kExitFailed);
    EXPECT_TRUE(outcome.out.endsWith(QStringLiteral("Process complete\n")));
    EXPECT_EQ(outcome.err, path("a.qvr") + QStringLiteral(": the command ended with exit code 3, values not extracted\n"));
    EXPECT_FALSE(QFileInfo::exists(path("out.txt")));
}

TEST_F(HeadlessRun, MissingSettingsFileExitsTwoAndSaysNothingRan)
{
    const Outcome outcome = run({"--run", path("none.ini")});
    EXPECT_EQ(outcome.exitCode, kExitNoSettings);
    EXPECT_EQ(outcome.err, QStringLiteral("The settings file %1 was not found; nothing was run.\n")
                               .arg(QDir::toNativeSeparators(path("none.ini"))));
    EXPECT_TRUE(outcome.out.isEmpty());
    EXPECT_EQ(run({"--run"}).exitCode, kExitNoSettings);
}

// Asked for its usage, Tandrel prints it and ends, with no window and no settings read; an unknown
// option is refused with the usage.
TEST_F(HeadlessRun, HelpPrintsTheUsageWithoutAWindow)
{
    for (const char* help : {"--help", "-h", "/?"}) {
        const Outcome outcome = run({QString::fromLatin1(help)});
        EXPECT_EQ(outcome.exitCode, 0) << help << outcome.err.toStdString();
        EXPECT_TRUE(outcome.out.startsWith(QStringLiteral("Usage: Tandrel"))) << outcome.out.toStdString();
        EXPECT_TRUE(outcome.out.contains(QStringLiteral("--run <settings file>")));
        EXPECT_EQ(outcome.err, QString());
    }
    const Outcome unknown = run({QStringLiteral("--frobnicate")});
    EXPECT_EQ(unknown.exitCode, kExitNoSettings);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("unknown option --frobnicate"))) << unknown.err.toStdString();
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("Usage: Tandrel")));
}

TEST_F(HeadlessRun, SettingsWrittenByAnyEditorRunTheirList)
{
    // The same settings with LF and with lone CR line ends: the list runs and the values are extracted.
    for (const QByteArray& end : {QByteArray("\n"), QByteArray("\r")}) {
        writeSettings(helper(0, 0), {"a.qvr"});
        QByteArray bytes = readBytes(settingsPath());
        bytes.replace("\r\n", end);
        writeBytes(settingsPath(), bytes);
        QFile::remove(path("out.txt"));
        const Outcome outcome = run({"--run", settingsPath()});
        EXPECT_EQ(outcome.exitCode, kExitSucceeded) << outcome.err.toStdString();
        EXPECT_EQ(helperStarts(log()).size(), 1);
        EXPECT_EQ(readBytes(path("out.txt")), QByteArray("\r\n a.qvr\r\n"));
        TandrelSettings back;
        RecordingMessageSink sink;
        ASSERT_TRUE(INI_Read(settingsPath(), back, sink));
        EXPECT_EQ(back.list, QStringList{path("a.qvr")});
        QFile::remove(log());
    }
}

TEST_F(HeadlessRun, EveryFailedRunSaysWhyExitsOneAndLeavesTheFilesAsTheyWere)
{
    const QString blockedOut = path("out-folder");
    QDir().mkpath(blockedOut);
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* message;  // a part of standard error
    };
    const Case cases[] = {
        {"missing command", [&] { writeSettings(QStringLiteral("/no/such/program %1"), {"a.qvr"}); },
         "Error in starting executable"},
        {"crashing command", [&] { writeSettings(QStringLiteral("sh -c 'kill -SEGV $$' sh %1"), {"a.qvr"}); },
         "the command crashed, values not extracted"},
        {"failing command", [&] { writeSettings(QStringLiteral("sh -c 'exit 1' sh %1"), {"a.qvr"}); },
         "ended with exit code 1"},
        {"unwritable output",
         [&] {
             writeSettings(QStringLiteral("true"), {"a.qvr"});
             QByteArray bytes = readBytes(settingsPath());
             bytes.replace(path("out.txt").toLocal8Bit(), blockedOut.toLocal8Bit());
             writeBytes(settingsPath(), bytes);
         },
         "the output file could not be written"},
        {"missing input file",
         [&] {
             writeSettings(QStringLiteral("true"), {"a.qvr"});
             QFile::remove(path("a.qvr"));
         },
         "the file could not be read"},
        {"empty list", [&] { writeSettings(helper(0, 0), {}); }, "lists no files"},
        {"nothing switched on",
         [&] {
             writeSettings(helper(0, 0), {"a.qvr"});
             QByteArray bytes = readBytes(settingsPath());
             bytes.replace("RUNCMDCHK = 1", "RUNCMDCHK = 0").replace("PROCFILECHK = 1", "PROCFILECHK = 0");
             writeBytes(settingsPath(), bytes);
         },
         "switches off both"},
        {"settings of a command given twice",
         [&] {
             writeSettings(QStringLiteral("true"), {"a.qvr"});
             writeBytes(settingsPath(), readBytes(settingsPath()) + "CMDTXT = sh -c 'exit 3'\r\n");
         },
         "gives a setting more than once; nothing was run"},
        {"settings of another program",
         [&] { writeBytes(settingsPath(), QByteArray("[section]\nwidth = 3\n\x01\x02 binary = \xff\n")); },
         "Msg#: AINI2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(log());
        c.arrange();
        const QByteArray input = readBytes(path("a.qvr"));
        const bool settingsKnown = !QByteArray(c.what).startsWith("settings of");
        const QByteArray settingsBefore = readBytes(settingsPath());
        const Outcome outcome = run({"--run", settingsPath()});
        EXPECT_EQ(outcome.exitCode, kExitFailed) << outcome.out.toStdString();
        EXPECT_TRUE(outcome.err.contains(QLatin1String(c.message))) << outcome.err.toStdString();
        EXPECT_EQ(readBytes(path("a.qvr")), input);
        if (!settingsKnown) {
            EXPECT_EQ(readBytes(settingsPath()), settingsBefore);  // lines it does not know are not dropped
        }
        EXPECT_TRUE(QFileInfo(blockedOut).isDir());
    }
}

TEST_F(HeadlessRun, AnOutputTheFileSizeLimitCutsExitsOneAndLeavesTheOldOutput)
{
    writeSettings(QStringLiteral("true"), {"a.qvr"}, QStringLiteral("[COLUMNOUTPUT][K]"));
    QStringList earlier;
    for (int i = 0; i < 60; ++i) {
        earlier << QStringLiteral("row %1 of an earlier run, kept whole whatever happens").arg(i);
    }
    writeLines(path("out.txt"), earlier);
    const QByteArray before = readBytes(path("out.txt"));
    ASSERT_GT(before.size(), 2048);
    QProcess process;
    process.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("ulimit -f 2 && exec \"$0\" --run \"$1\""),
                                         QStringLiteral(TANDREL_PROGRAM), settingsPath()});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), kExitFailed) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("the output file could not be written (File too large)"))) << err.toStdString();
    EXPECT_EQ(readBytes(path("out.txt")), before);
    EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("out*")}, QDir::Files), QStringList{"out.txt"});
}

TEST_F(HeadlessRun, TerminateSignalCancelsAfterTheRunningCommand)
{
    writeSettings(helper(800, 0), {"a.qvr", "b.qvr"});
    const Outcome outcome = run({"--run", settingsPath()}, [this](qint64 pid) {
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(log()) && waited.elapsed() < 10000) {
            QThread::msleep(10);
        }
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    });
    EXPECT_EQ(outcome.exitCode, kExitFailed);
    EXPECT_TRUE(outcome.out.endsWith(QStringLiteral("Process cancelled: 1 of 2 files processed.\n")))
        << outcome.out.toStdString();
    EXPECT_EQ(helperStarts(log()).size(), 1);
    EXPECT_EQ(readBytes(path("out.txt")), QByteArray("\r\n a.qvr\r\n"));
}

TEST_F(HeadlessRun, WaitingForACommandTakesNoProcessorTime)
{
    writeSettings(QStringLiteral("sleep 2"), {"a.qvr"});
    const QByteArray program = TANDREL_PROGRAM;
    const QByteArray settings = settingsPath().toLocal8Bit();
    char* const argv[] = {const_cast<char*>(program.constData()), const_cast<char*>("--run"),
                          const_cast<char*>(settings.constData()), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.constData(), &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    ASSERT_EQ(spawned, 0);
    int status = 0;
    rusage usage{};
    ASSERT_EQ(wait4(pid, &status, 0, &usage), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kExitSucceeded);
    const double seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    EXPECT_LT(seconds, 0.5);
}

}  // namespace
}  // namespace tandrel
