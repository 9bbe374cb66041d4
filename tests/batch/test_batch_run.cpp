// The batch run: the command as an argument list, waiting for it, failures, cancel points, and the
// row and column output of the extraction.
#include "batch_test_support.hpp"
#include "core/batch_run.hpp"
#include "text/text_file.hpp"
#include "../support/file_size_limit.hpp"
#include "../support/late_write_error.hpp"

#include <QCoreApplication>
#include <QTimer>

#include <cerrno>

#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>

namespace tandrel {
namespace {

using test::helperProgram;
using test::helperStarts;
using test::readBytes;
using test::writeLines;

TEST(CommandArguments, SplitsOnceThenPutsThePathIntoEachPiece)
{
    const QString path = QStringLiteral("/r u/it's; $(touch x) & \"q\".qvr");
    const struct {
        QString command;
        QStringList expected;
    } cases[] = {
        {"prog %1 \"%1\" CALC:%1", {"prog", path, path, "CALC:" + path}},
        {"\"/opt/my tools/prog\" -x", {"/opt/my tools/prog", "-x"}},
        {"sh -c 'tool \"$1\" > \"$1.log\"' sh %1", {"sh", "-c", "tool \"$1\" > \"$1.log\"", "sh", path}},
        {"a \"\"\"quoted\"\"\" b", {"a", "\"quoted\"", "b"}},
        {"/home/o'brien/prog %1", {"/home/o'brien/prog", path}},
        {"  ", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(commandArguments(c.command, path), c.expected) << c.command.toStdString();
    }
}

// The window's side of a run, scripted: the command line may change per entry.
class FakeHost : public RunHost {
public:
    bool runCommandChecked() const override { return runCommand; }
    bool processFileChecked() const override { return processFile; }
    QString commandLine() const override { return commands.value(current, commands.value(0)); }
    QString templateText() const override { return templ; }
    void selectEntry(int index, const QString&) override
    {
        current = index;
        selected.append(index);
        if (onSelect) {
            onSelect(index);
        }
    }
    void showStatus(const QString& text) override
    {
        if (!text.isEmpty()) {
            lastStatus = text;
        }
    }
    void pumpEvents() override { QCoreApplication::processEvents(); }

    bool runCommand = true;
    bool processFile = true;
    QStringList commands;
    QString templ;
    int current = 0;
    QList<int> selected;
    QString lastStatus;
    std::function<void(int)> onSelect;
};

class BatchRunTest : public testing::Test {
protected:
    BatchRunTest() : run_(host_, sink_) {}

    QString path(const QString& name) const { return dir_.filePath(name); }
    QString log() const { return path(QStringLiteral("helper.log")); }
    // The helper's command line: it logs, sleeps `ms`, rewrites the file and exits with `code`.
    QString helper(int ms, int code, const QString& arguments = QStringLiteral("%1")) const
    {
        return QStringLiteral("\"%1\" \"%2\" %3 %4 %5").arg(helperProgram(), log()).arg(ms).arg(code).arg(arguments);
    }
    QString input(const QString& name, const QStringList& lines) const
    {
        writeLines(path(name), lines);
        return path(name);
    }
    QString output() const { return QString::fromLatin1(readBytes(path(QStringLiteral("out.txt")))); }
    RunReport runList(const QStringList& entries) { return run_.run(entries, path(QStringLiteral("out.txt"))); }

    QTemporaryDir dir_;
    FakeHost host_;
    RecordingMessageSink sink_;
    BatchRun run_;
};

TEST_F(BatchRunTest, PathReachesTheCommandAsOneArgumentWhateverItHolds)
{
    const QString hostile = input(QStringLiteral("in dir/it's; $(touch x) & \"q\".qvr"), {"K = 1"});
    host_.commands = {helper(0, 0, QStringLiteral("%1 \"--at=%1\""))};
    host_.processFile = false;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    const RunReport report = runList({hostile});
    QDir::setCurrent(previous);

    EXPECT_TRUE(report.succeeded()) << report.text().toStdString();
    EXPECT_EQ(helperStarts(log()), (QList<QStringList>{{hostile, "--at=" + hostile}}));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("x"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("in dir/x"))));
}

TEST_F(BatchRunTest, CommandEndsBeforeItsFileIsExtracted)
{
    const QString a = input(QStringLiteral("a.qvr"), {"K = 1"});
    host_.commands = {helper(300, 0)};
    host_.templ = QStringLiteral("[K][HELPERRUN]");
    const RunReport report = runList({a});
    EXPECT_EQ(report.text(), QStringLiteral("Process complete"));
    EXPECT_EQ(output(), QStringLiteral("\r\n 1 done\r\n"));
    EXPECT_EQ(host_.lastStatus, QStringLiteral("reading record 2"));
}

TEST_F(BatchRunTest, FailedCommandIsReportedItsFileSkippedAndTheRunGoesOn)
{
    const QString a = input(QStringLiteral("a.qvr"), {"K = 1"});
    const QString b = input(QStringLiteral("b.qvr"), {"K = 2"});
    const QString c = input(QStringLiteral("c.qvr"), {"K = 3"});
    host_.commands = {helper(0, 3), QStringLiteral("/no/such/program %1"), helper(0, 0)};
    host_.templ = QStringLiteral("[K]");
    const RunReport report = runList({a, b, c});

    EXPECT_FALSE(report.succeeded());
    EXPECT_EQ(report.text(), QStringLiteral("Process complete\n") + a +
                                 QStringLiteral(": the command ended with exit code 3, values not extracted\n") + b +
                                 QStringLiteral(": the command could not be started, values not extracted"));
    EXPECT_EQ(sink_.texts, QStringList{kStartFailedMessage});
    EXPECT_EQ(helperStarts(log()).size(), 2);
    EXPECT_EQ(output(), QStringLiteral("\r\n 3\r\n"));
}

TEST_F(BatchRunTest, MissingProgramIsReportedForEveryFileAndNothingExtracted)
{
    const QString a = input(QStringLiteral("a.qvr"), {"K = 1"});
    host_.commands = {QString()};
    host_.templ = QStringLiteral("[K]");
    const RunReport report = runList({a, a});
    EXPECT_EQ(sink_.texts, (QStringList{kStartFailedMessage, kStartFailedMessage}));
    EXPECT_EQ(report.failures.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out.txt"))));
}

TEST_F(BatchRunTest, CancelDuringACommandFinishesThatFileOnly)
{
    const QString a = input(QStringLiteral("a.qvr"), {"K = 1"});
    host_.commands = {helper(700, 0)};
    host_.templ = QStringLiteral("[HELPERRUN]");
    host_.onSelect = [this](int index) {
        if (index == 0) {
            QTimer::singleShot(150, [this] { run_.requestCancel(); });
        }
    };
    const RunReport report = runList({a, a, a});
    EXPECT_EQ(report.text(), QStringLiteral("Process cancelled: 1 of 3 files processed."));
    EXPECT_EQ(helperStarts(log()).size(), 1);
    EXPECT_EQ(output(), QStringLiteral("\r\n done\r\n"));
    EXPECT_FALSE(run_.isRunning());
}

TEST_F(BatchRunTest, RowModeAddsAnEmptyLineAndOneLinePerTemplateLine)
{
    const QString a = input(QStringLiteral("a.qvr"), {"K = 1"});
    const QString b = input(QStringLiteral("b.qvr"), {"K = 2"});
    host_.runCommand = false;
    host_.templ = QStringLiteral("[K]");
    EXPECT_TRUE(runList({a, b}).succeeded());
    EXPECT_EQ(output(), QStringLiteral("\r\n 1\r\n\r\n 2\r\n"));
    EXPECT_EQ(host_.selected, (QList<int>{0, 1}));
}

TEST_F(BatchRunTest, ColumnModeMergesEachFileAsAColumnAndKeepsExtraLines)
{
    const QString a = input(QStringLiteral("a.qvr"), {"A = 1", "B = 2", "C = 3"});
    const QString b = input(QStringLiteral("b.qvr"), {"A =  4", "B = 5", "C = 6"});
    host_.runCommand = false;
    host_.templ = QStringLiteral("[COLUMNOUTPUT][A][CRLF][B]\r\n[C]");
    runList({a});
    EXPECT_EQ(output(), QStringLiteral("1\r\n2\r\n3\r\n\r\n"));
    runList({b});
    EXPECT_EQ(output(), QStringLiteral("14\r\n25\r\n36\r\n\r\n"));

    writeLines(path(QStringLiteral("out.txt")), {"a", "b", "c"});
    host_.templ = QStringLiteral("[COLUMNOUTPUT][A]");
    runList({b});
    EXPECT_EQ(output(), QStringLiteral("a4\r\nb\r\nc\r\n"));
}

TEST_F(BatchRunTest, EveryFileStartsWithTheInitialExtractionState)
{
    const QString a = input(QStringLiteral("a.qvr"), {"K = a b\tc"});
    host_.runCommand = false;
    host_.templ = QStringLiteral("[K~2]\r\nx\r\n[DIVSPACE]");
    runList({a, a});
    EXPECT_EQ(output(), QStringLiteral("\r\nc\r\nx\r\n\r\n").repeated(2));
}

TEST_F(BatchRunTest, UnreadableInputOrUnwritableOutputIsReportedAndTheRunGoesOn)
{
    const QString a = input(QStringLiteral("a.qvr"), {"K = 1"});
    host_.runCommand = false;
    host_.templ = QStringLiteral("[K]");
    const QString missing = path(QStringLiteral("missing.qvr"));
    RunReport report = runList({missing, a});
    EXPECT_EQ(report.text(), QStringLiteral("Process complete\n") + missing + QStringLiteral(": the file could not be read"));
    EXPECT_EQ(output(), QStringLiteral("\r\n 1\r\n"));

    report = run_.run({a, a}, a + QStringLiteral("/out.txt"));
    EXPECT_EQ(report.failures.size(), 2);
    EXPECT_TRUE(report.failures[1].cause.startsWith(QStringLiteral("the output file could not be written (")))
        << report.failures[1].cause.toStdString();
}

TEST_F(BatchRunTest, AnOutputCutShortByAFullDiskIsReportedAndTheOldOutputKept)
{
    const QString a = input(QStringLiteral("a.qvr"), {"K = 1"});
    host_.runCommand = false;
    const QString out = path(QStringLiteral("out.txt"));
    QStringList earlier;
    for (int i = 0; i < 60; ++i) {
        earlier << QStringLiteral("row %1 of an earlier run, kept whole whatever happens").arg(i);
    }
    writeLines(out, earlier);
    const QByteArray before = readBytes(out);
    for (const char* templ : {"[COLUMNOUTPUT][K]", "[K]"}) {
        SCOPED_TRACE(templ);
        host_.templ = QString::fromLatin1(templ);
        RunReport report;
        {
            const corvane_test::FileSizeLimit fullDisk(2048);
            report = runList({a});
        }
        EXPECT_FALSE(report.succeeded());
        ASSERT_EQ(report.failures.size(), 1);
        EXPECT_EQ(report.failures[0].cause, QStringLiteral("the output file could not be written (File too large); it "
                                                           "is left as it was"));
        EXPECT_EQ(readBytes(out), before);
        EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("out*")}, QDir::Files), QStringList{"out.txt"});
    }
}

// A network file system may report a write error only at the sync or the close of the new output: the
// file's record is reported as not written and the output stays as it was.
TEST_F(BatchRunTest, AnOutputWhoseSyncOrCloseFailsIsReportedAndTheOldOutputKept)
{
    const QString a = input(QStringLiteral("a.qvr"), {"K = 1"});
    host_.runCommand = false;
    const QString out = path(QStringLiteral("out.txt"));
    writeLines(out, {"an earlier row"});
    const QByteArray before = readBytes(out);
    for (const char* templ : {"[COLUMNOUTPUT][K]", "[K]"}) {
        for (const bool atClose : {false, true}) {
            SCOPED_TRACE(std::string(templ) + (atClose ? " close" : " sync"));
            host_.templ = QString::fromLatin1(templ);
            const RunReport report = [&] {
                const corvane_test::LateWriteError failing(atClose);
                return runList({a});
            }();
            ASSERT_EQ(report.failures.size(), 1);
            EXPECT_EQ(report.failures[0].cause, QStringLiteral("the output file could not be written (Input/output "
                                                               "error); it is left as it was"));
            EXPECT_EQ(readBytes(out), before);
            EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("out*")}, QDir::Files | QDir::Hidden),
                      QStringList{"out.txt"});
        }
    }
}

TEST_F(BatchRunTest, EmptyListOrNothingTickedCompletesAtOnce)
{
    EXPECT_EQ(runList({}).text(), QStringLiteral("Process complete"));
    const QString a = input(QStringLiteral("a.qvr"), {"K = 1"});
    host_.runCommand = false;
    host_.processFile = false;
    EXPECT_EQ(runList({a, a}).text(), QStringLiteral("Process complete"));
    EXPECT_EQ(host_.selected, (QList<int>{0, 1}));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out.txt"))));
}

}  // namespace
}  // namespace tandrel
