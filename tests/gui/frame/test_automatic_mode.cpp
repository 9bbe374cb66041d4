#include "frame_fixture.hpp"
#include "corvane.h"

#include "frame/program_frame.hpp"
#include "model/lookup_database.hpp"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace corvane_test;

namespace {

class FakeProgress : public ProgressDialog {
public:
    void showDialog(const QString& caption, const QString& text) override { shown << caption + " | " + text; }
    void setText(const QString& text) override { last = text; }
    void unload() override
    {
        ++unloads;
        onScreen = false;
    }
    bool isShown() const override { return onScreen; }
    void reshow() override
    {
        ++reshows;
        onScreen = true;
    }
    QStringList shown;
    QString last;
    int unloads = 0;
    int reshows = 0;
    bool onScreen = false;
};

// Keeps whether the progress dialog was on screen as each message came up; cancels the run when told.
class ProgressCheckingSink : public MessageSink {
public:
    explicit ProgressCheckingSink(const FakeProgress& progress) : progress_(progress) {}
    using MessageSink::show;
    MessageAnswer show(const Message&) override
    {
        progressShown << progress_.isShown();
        if (cancel) {
            cancel();
        }
        return MessageAnswer::Ok;
    }
    QList<bool> progressShown;
    std::function<void()> cancel;

private:
    const FakeProgress& progress_;
};

// A message during a calculation comes up with the progress dialog out of the way; the dialog comes
// back when the run goes on, not once the run has been cancelled; outside a calculation nothing moves.
TEST(ProgressDialog, StandsAsideForEveryMessageOfACalculation)
{
    FakeProgress progress;
    ProgressCheckingSink checking(progress);
    AppState app{checking};
    FakeLibrary library;
    const QString current = QDir::currentPath();
    ProgramFrame frame(app, CommandLine(QString()), library, progress);
    progress.onScreen = true;
    app.messages().show(QStringLiteral("outside a run"));
    {
        ModeGuard calculating(app.CalculationInProgress);
        app.messages().show(QStringLiteral("a warning"));
        EXPECT_TRUE(progress.onScreen);
        EXPECT_EQ(progress.reshows, 1);
        checking.cancel = [&progress] { progress.cancelled(); };  // the dialog's Cancel, wired by the frame
        app.messages().show(QStringLiteral("a message while the run is cancelled"));
        EXPECT_FALSE(progress.onScreen);
        EXPECT_EQ(progress.reshows, 1);
        EXPECT_TRUE(frame.calculation().cancelRequested());
        app.messages().show(QStringLiteral("after the dialog went"));
    }
    EXPECT_EQ(checking.progressShown, (QList<bool>{true, false, false, false}));
    EXPECT_EQ(progress.unloads, 2);
    QDir::setCurrent(current);
}

// A Cancel ends its own run only: the next Calculate's dialog comes back after a message that comes
// before that run's checks (a warning of a cell still in its editor).
TEST(ProgressDialog, ComesBackForTheRunAfterACancelledOne)
{
    FakeProgress progress;
    ProgressCheckingSink checking(progress);
    AppState app{checking};
    FakeLibrary library;
    const QString current = QDir::currentPath();
    ProgramFrame frame(app, CommandLine(QString()), library, progress);
    progress.onScreen = true;
    {
        ModeGuard calculating(app.CalculationInProgress);
        checking.cancel = [&progress] { progress.cancelled(); };  // Cancel at the run's first message
        EXPECT_EQ(frame.calculation().RunCalculation(), RunOutcome::Stopped);
        checking.cancel = nullptr;
    }
    ASSERT_FALSE(checking.progressShown.isEmpty());
    progress.onScreen = true;
    ModeGuard calculating(app.CalculationInProgress);
    app.messages().show(QStringLiteral("a cell left in its editor"));
    EXPECT_TRUE(progress.onScreen);
    QDir::setCurrent(current);
}

class AutomaticMode : public ::testing::Test {
protected:
    void TearDown() override { QDir::setCurrent(previous_); }

    AutoRunOutcome run(const QString& commandLine)
    {
        frame = std::make_unique<ProgramFrame>(app, CommandLine(commandLine), library, progress);
        if (!frame->startUp(layout.programDir())) {
            return {};
        }
        frame->calculation().setFadFolder(layout.programDir());
        return frame->runAutoCalculation();
    }
    QString ini() const { return layout.root() + QStringLiteral("Corvane.ini"); }

    QString previous_ = QDir::currentPath();
    ProgramLayout layout;
    RecordingMessageSink sink;
    AppState app{sink};
    FakeLibrary library;
    FakeProgress progress;
    std::unique_ptr<ProgramFrame> frame;
};

TEST_F(AutomaticMode, CalculatesAndWritesTheScenarioBack)
{
    const QString path = layout.writeScenario(QStringLiteral("pipe.qvr"));
    const AutoRunOutcome outcome = run(ini() + " CALC:" + path + " NOABOUT");
    EXPECT_EQ(outcome.status, 0);
    // The fake library's cases all run through every period: the lives are lower bounds, and the summary
    // says so under its first line.
    const QStringList lines = outcome.summary.split('\n');
    ASSERT_EQ(lines.size(), 2) << outcome.summary.toStdString();
    EXPECT_EQ(lines[0], "Results written to " + path + ": 5 records");
    EXPECT_TRUE(lines[1].startsWith("5 of 5 cases ran through every period without failing")) << lines[1].toStdString();
    EXPECT_EQ(library.calls.size(), 5u);
    EXPECT_TRUE(app.AutoRunMode);
    EXPECT_EQ(app.PGMVERSION, programVersionText());
    EXPECT_TRUE(progress.shown.isEmpty());  // no progress window in automatic mode
    EXPECT_EQ(progress.last, "CALCULATING RESULTS........... Please wait. 100%");
    EXPECT_FALSE(app.MainFormReady);
    EXPECT_FALSE(app.lookup);
    EXPECT_TRUE(QFile::exists(ini()));  // Exit wrote the settings

    const QByteArray written = fileBytes(path);
    EXPECT_TRUE(written.contains("OUTPUTRECORDCNT = 5\r\n"));
    EXPECT_TRUE(written.contains("AUTOERROR = \r\n"));
    EXPECT_TRUE(written.endsWith("RESULTSCOMPLETE = -1\r\n"));
    // The plot texts are built as an interactive run builds them, for the batch runner to extract.
    EXPECT_TRUE(written.contains("RESULTSMAINTITLE = Service Fatigue Life\r\n"));
    EXPECT_TRUE(written.contains("RESULTSXAXISLABEL = Primary Variable"));
    EXPECT_TRUE(written.contains("RESULTSYAXISLABEL = Life (periods)\r\n"));
    EXPECT_TRUE(written.contains("RESULTSSUBTITLE = by primary variable\r\n"));
    // Start-up messages come first (the settings file is new): logged through the sink, not waited on.
    EXPECT_TRUE(sink.texts().join("|").contains("R_INI1"));
}

TEST_F(AutomaticMode, AnUnchosenSecondaryVariableIsTakenAsNone)
{
    const QString path =
        layout.writeScenario(QStringLiteral("unchosen.qvr"), [](AppState& a) { a.stores.VARIDX[1] = 0; });
    ASSERT_TRUE(fileBytes(path).contains("\r\nVARIDX:1 = 0\r\n"));
    const AutoRunOutcome outcome = run(ini() + " CALC:" + path);
    EXPECT_TRUE(outcome.summary.startsWith("Results written to " + path + ": 5 records")) << outcome.summary.toStdString();
    EXPECT_EQ(library.calls.size(), 5u);
    const QByteArray written = fileBytes(path);
    EXPECT_TRUE(written.contains("\r\nVARIDX:1 = 7\r\n"));  // option 1's "No Secondary Variable"
    EXPECT_TRUE(written.contains("\r\nNUM2NDVALS = 0\r\n"));
}

TEST_F(AutomaticMode, RelativePathsAreReadFromTheLaunchFolder)
{
    layout.writeScenario(QStringLiteral("pipe.qvr"));
    QDir::setCurrent(layout.root());
    const AutoRunOutcome outcome = run("Corvane.ini CALC:pipe.qvr");
    EXPECT_TRUE(outcome.summary.startsWith("Results written to " + layout.root() + "pipe.qvr: 5 records\n"));
    EXPECT_EQ(app.IniPath, ini());
    // The library works in the per-user working folder, not in the program folder.
    EXPECT_EQ(QDir::currentPath() + "/", userWorkFolder());
    EXPECT_NE(userWorkFolder(), layout.programDir());
    EXPECT_TRUE(QFileInfo(userWorkFolder()).isWritable());
}

// The start-up window moves to the per-user working folder before start-up reads the command line: a
// relative settings path still names the file in the folder the program was started from.
TEST_F(AutomaticMode, ARelativeSettingsPathOutlivesTheMoveToTheWorkFolder)
{
    QDir::setCurrent(layout.root());
    frame = std::make_unique<ProgramFrame>(app, CommandLine(QStringLiteral("Corvane.ini")), library, progress);
    QDir::setCurrent(userWorkFolder());
    ASSERT_TRUE(frame->startUp(layout.programDir()));
    EXPECT_EQ(app.IniPath, ini());
}

TEST_F(AutomaticMode, AScenarioNotReadWholeIsNeitherCalculatedNorWritten)
{
    const QString good = layout.writeScenario(QStringLiteral("source.qvr"));
    const QByteArray crlf = fileBytes(good);
    ASSERT_TRUE(crlf.contains("\r\nINTEGERS:2 = "));
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    ASSERT_TRUE(crlf.contains("\r\nPROPERTIES:67 = 1"));
    // A line put in before the line of `key`; the file without its line of `key`.
    const auto withLine = [&](const QByteArray& key, const QByteArray& extra) {
        return QByteArray(crlf).replace("\r\n" + key, "\r\n" + extra + "\r\n" + key);
    };
    const auto withoutLine = [&](const QByteArray& key) {
        const qsizetype start = crlf.indexOf("\r\n" + key) + 2;
        return QByteArray(crlf).remove(start, crlf.indexOf("\r\n", start) + 2 - start);
    };
    ASSERT_TRUE(crlf.contains("\r\nLoadServiceGrid:1 ="));
    const QByteArray noVersionLine = crlf.mid(crlf.indexOf('\n') + 1);
    const QByteArray cutAfterRow = noVersionLine.left(noVersionLine.indexOf("\r\n", noVersionLine.indexOf("LoadServiceGrid:7 =")) + 2);
    // The option-1 example without its first three lines (version, messages, program version), whole or
    // cut after a row: read as a version-1 file, it would take what it lacks from the previous scenario.
    const QByteArray example = fileBytes(QStringLiteral(CORVANE_SOURCE_DIR "/data/examples/option1_fatigue_life.qvr"));
    const QByteArray noHeader = example.mid(example.indexOf("ANALYSISTITLE"));
    const auto noHeaderCutAfter = [&](const char* row) {
        return noHeader.left(noHeader.indexOf("\r\n", noHeader.indexOf(row)) + 2);
    };
    ASSERT_TRUE(noHeader.contains("\r\nMaterialServiceGrid:7 =") && noHeader.contains("\r\nInitCrackGrid:3 ="));

    const struct {
        const char* what;
        QByteArray bytes;
        bool calculated;
        const char* summary;
    } cases[] = {
        {"LF line ends", lf, true, "Results written to "},
        {"a blank between CR and LF", QByteArray(crlf).replace("\r\nINTEGERS:2 = ", "\r \nINTEGERS:2 = "), true,
         "Results written to "},
        {"an unknown line", QByteArray(crlf).replace("\r\nINTEGERS:2 = ", "\r\nINTEGRES:2 = "), false,
         "Calculation stopped: 1 line(s) of "},
        {"lines joined by a lone CR in a value",
         QByteArray(crlf).replace("\r\nINTEGERS:2 = ", "\r\nBOGUS = x\x01INTEGERS:2 = "), false,
         "Calculation stopped: 1 line(s) of "},
        {"damaged results",
         QByteArray(crlf).replace("\r\nRESULTSCONSTANTDIM", "\r\nRESULTSCONSTANT:0 =a\t\r\nRESULTSCONSTANTDIM"), false,
         "Calculation stopped: the results part of "},
        {"an input the reader refuses", QByteArray(crlf).replace("\r\nINTEGERS:2 = ", "\r\nINTEGERS:2 = 99999\r\nX = "),
         false, "Calculation stopped: the scenario could not be read; "},
        {"an input without its \"=\"", QByteArray(crlf).replace("\r\nINTEGERS:2 = ", "\r\nINTEGERS:2 "), false,
         "Calculation stopped: 1 line(s) of "},
        {"a note", QByteArray(crlf).replace("\r\nINTEGERS:2 = ", "\r\n' checked\r\nINTEGERS:2 = "), false,
         "Calculation stopped: 1 line(s) of "},
        {"the closing line moved up",
         "RESULTSCOMPLETE = -1\r\n" + QByteArray(crlf).replace("RESULTSCOMPLETE = -1\r\n", ""), false,
         "Calculation stopped: "},
        {"cut inside a line", crlf.left(crlf.indexOf("\r\nINTEGERS:2 = ") + 14), false, "Calculation stopped: /"},
        {"cut after a line", crlf.left(crlf.indexOf("\r\nINTEGERS:2 = ") + 2), false, "Calculation stopped: /"},
        // Lines that would reach the model changed, or replace another line.
        {"a NUL inside a value",
         QByteArray(crlf).replace("\r\nPROPERTIES:67 = 1", QByteArray("\r\nPROPERTIES:67 = 1") + '\0'), false,
         "Calculation stopped: 1 line(s) of "},
        {"a key given twice", withLine("PROPERTIES:68 = ", "PROPERTIES:67 = 20"), false,
         "Calculation stopped: 1 line(s) of "},
        {"an index with a fraction", withLine("PROPERTIES:68 = ", "PROPERTIES:66.6 = 20"), false,
         "Calculation stopped: 1 line(s) of "},
        {"an index in hexadecimal", withLine("PROPERTIES:68 = ", "VARIDX:0x2 = 7"), false,
         "Calculation stopped: 1 line(s) of "},
        {"the version line lost and the file cut", cutAfterRow, false, "Calculation stopped: /"},
        {"a table row lost", withoutLine("LoadServiceGrid:1 ="), false,
         "Calculation stopped: the rows of LoadServiceGrid in /"},
        {"the first three lines lost", noHeader, false, "Calculation stopped: "},
        {"cut after MaterialServiceGrid:7, the first three lines lost", noHeaderCutAfter("MaterialServiceGrid:7 ="),
         false, "Calculation stopped: /"},
        {"cut after InitCrackGrid:3, the first three lines lost", noHeaderCutAfter("InitCrackGrid:3 ="), false,
         "Calculation stopped: /"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = layout.root() + "case.qvr";
        QFile::remove(path);
        QFile::remove(layout.root() + "case.bak");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        library.calls.clear();
        sink.clear();
        AppState fresh{sink};
        const AutoRunOutcome outcome = [&] {
            frame.reset();
            frame = std::make_unique<ProgramFrame>(fresh, CommandLine(ini() + " CALC:" + path), library, progress);
            EXPECT_TRUE(frame->startUp(layout.programDir()));
            return frame->runAutoCalculation();
        }();
        EXPECT_TRUE(outcome.summary.startsWith(QLatin1String(c.summary))) << outcome.summary.toStdString();
        if (QByteArray(c.what).startsWith("the version line")) {
            EXPECT_TRUE(outcome.summary.endsWith("lacks its first line \"QVRVERSION = 2\" (lines lost at its start or "
                                                 "its end?); the file is left as it was."))
                << outcome.summary.toStdString();
        }
        if (QByteArray(c.what).startsWith("cut")) {
            EXPECT_TRUE(outcome.summary.endsWith("ends before its last line \"RESULTSCOMPLETE = -1\" (cut short?); "
                                                 "the file is left as it was."))
                << outcome.summary.toStdString();
        }
        EXPECT_EQ(outcome.status, c.calculated ? 0 : 1);
        EXPECT_EQ(!library.calls.empty(), c.calculated);
        if (c.calculated) {
            EXPECT_TRUE(fileBytes(path).contains("\r\nOUTPUTRECORDCNT = 5\r\n"));
        } else {
            EXPECT_EQ(outcome.messages.value(0), "Not calculated: " + outcome.summary.mid(21));  // on standard error
            EXPECT_EQ(fileBytes(path), c.bytes);  // byte for byte as it was, and no backup made
            EXPECT_FALSE(QFile::exists(layout.root() + "case.bak"));
        }
        frame.reset();
    }
}

TEST_F(AutomaticMode, InputErrorsAreWrittenBackWithoutResults)
{
    const QString path = layout.writeScenario(QStringLiteral("faulty.qvr"), [](AppState& a) {
        a.stores.properties[CORVANE_P45_weldroot] = "-1";
        a.stores.properties[CORVANE_P06_sy] = "-5";
    });
    const AutoRunOutcome outcome = run(ini() + " CALC:" + path);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.summary,
              "Calculation stopped: ERROR: Root width must not be negative nor greater than the cap width.");
    EXPECT_TRUE(library.calls.empty());
    const QByteArray written = fileBytes(path);
    EXPECT_TRUE(written.contains("OUTPUTRECORDCNT = 0\r\n"));
    EXPECT_TRUE(
        written.contains("AUTOERROR = ERROR: Root width must not be negative nor greater than the cap width.\t"
                         "ERROR: Yield stress must be greater than 0.\t\r\n"));
}

TEST_F(AutomaticMode, AMissingLibraryStopsWithItsMessage)
{
    library.missing = true;
    const QString path = layout.writeScenario(QStringLiteral("pipe.qvr"));
    const AutoRunOutcome outcome = run(ini() + " CALC:" + path);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.summary.startsWith("Calculation stopped: Error running the CorvaneDLL.  Please save your"))
        << outcome.summary.toStdString();
    EXPECT_TRUE(fileBytes(path).contains("OUTPUTRECORDCNT = 0\r\n"));
}

// A line passed over after the results part, and a stress-strain row beyond the 101 a table holds, are
// each named with their reason, as a refused line before them is; the file is left as it was.
TEST_F(AutomaticMode, LinesNotTakenAfterTheResultsPartOrBeyondATableAreNamed)
{
    const QByteArray crlf = fileBytes(layout.writeScenario(QStringLiteral("source.qvr")));
    ASSERT_TRUE(crlf.contains("\r\nOUTPUTRECORDCNT = 0\r\n"));
    QByteArray curveRows;
    for (int r = 0; r < 102; ++r) {
        curveRows += "MaterialServiceGrid:" + QByteArray::number(r) + " =" + QByteArray::number(300 + r) + "\t" +
                     QByteArray::number(0.001 * r) + "\t\r\n";
    }
    ASSERT_FALSE(crlf.contains("\r\nMaterialServiceGrid:"));
    const QByteArray longCurve = QByteArray(crlf).replace("\r\nOUTPUTRECORDCNT = 0\r\n",
                                                          "\r\n" + curveRows + "OUTPUTRECORDCNT = 0\r\n");
    const struct {
        const char* what;
        QByteArray bytes;
        const char* named;
    } cases[] = {
        {"after the results part",
         QByteArray(crlf).replace("\r\nOUTPUTRECORDCNT = 0\r\n", "\r\nOUTPUTRECORDCNT = 0\r\nPROPERTIES:66.6 = 1\r\n"),
         "was not taken: it follows an OUTPUTRECORDCNT line of no records, where the reading ends: "
         "PROPERTIES:66.6 = 1"},
        {"a 102nd stress-strain row", longCurve,
         "was not taken: MaterialServiceGrid holds at most 101 rows: MaterialServiceGrid:101 =401"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = layout.root() + "case.qvr";
        QFile::remove(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        sink.clear();
        library.calls.clear();
        AppState fresh{sink};
        frame.reset();
        frame = std::make_unique<ProgramFrame>(fresh, CommandLine(ini() + " CALC:" + path), library, progress);
        ASSERT_TRUE(frame->startUp(layout.programDir()));
        const AutoRunOutcome outcome = frame->runAutoCalculation();
        frame.reset();
        EXPECT_EQ(outcome.status, 1);
        EXPECT_TRUE(outcome.summary.startsWith("Calculation stopped: 1 line(s) of ")) << outcome.summary.toStdString();
        const QStringList named = sink.texts().filter(QLatin1String(c.named));
        EXPECT_EQ(named.size(), 1) << sink.texts().join("\n").toStdString();
        EXPECT_TRUE(library.calls.empty());
        EXPECT_EQ(fileBytes(path), c.bytes);
    }
}

// A warning of the checks goes into the file's AUTOERROR and onto standard error; the run goes on.
TEST_F(AutomaticMode, WarningsAreWrittenBackAndTheRunGoesOn)
{
    const QString path = layout.writeScenario(QStringLiteral("warned.qvr"),
                                              [](AppState& a) { a.stores.properties[2] = QStringLiteral("150000"); });
    const AutoRunOutcome outcome = run(ini() + " CALC:" + path);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.summary.startsWith("Results written to " + path + ": 5 records")) << outcome.summary.toStdString();
    ASSERT_EQ(outcome.messages.size(), 1);
    EXPECT_TRUE(outcome.messages[0].startsWith("WARNING: Elastic modulus lies outside the usual range"));
    const QByteArray written = fileBytes(path);
    EXPECT_TRUE(written.contains("\r\nAUTOERROR = WARNING: Elastic modulus lies outside the usual range"));
    EXPECT_TRUE(written.contains("\r\nOUTPUTRECORDCNT = 5\r\n"));
}

TEST_F(AutomaticMode, AScenarioTheReaderRefusesIsLeftAsItWas)
{
    const QString path = layout.root() + "broken.qvr";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("QVRVERSION = 2\r\nINTEGERS:5 = 40000\r\n");
    file.close();
    const QByteArray before = fileBytes(path);
    const AutoRunOutcome outcome = run(ini() + " CALC:" + path);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.summary.startsWith("Calculation stopped: ")) << outcome.summary.toStdString();
    EXPECT_TRUE(library.calls.empty());
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(AutomaticMode, AMissingScenarioIsReported)
{
    const AutoRunOutcome outcome = run(ini() + " CALC:" + layout.root() + "none.qvr");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.summary, "Calculation stopped: File does not exist: " + layout.root() + "none.qvr");
    EXPECT_TRUE(sink.texts().contains("File does not exist: " + layout.root() + "none.qvr"));
}

TEST_F(AutomaticMode, StartUpNeedsTheLookupDatabaseAndItsVersion)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("edit"));
        db.setDatabaseName(layout.dataDir() + "QVLookup_4.sqlite");
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("DELETE FROM Version"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("edit"));
    frame = std::make_unique<ProgramFrame>(app, CommandLine(), library, progress);
    EXPECT_FALSE(frame->startUp(layout.programDir()));
    EXPECT_TRUE(sink.texts().last().contains("has no version row")) << sink.texts().last().toStdString();

    QFile::remove(layout.dataDir() + "QVLookup_4.sqlite");
    EXPECT_FALSE(frame->startUp(layout.programDir()));
    EXPECT_TRUE(sink.texts().last().startsWith("Unable to open the lookup database " + layout.dataDir()));
}

TEST_F(AutomaticMode, StartUpFoldersSettingsAndDefaults)
{
    frame = std::make_unique<ProgramFrame>(app, CommandLine(QStringLiteral("Debug CALC:/x.qvr")), library, progress);
    ASSERT_TRUE(frame->startUp(layout.root() + "bin"));
    EXPECT_EQ(app.ProgramDir, layout.programDir());
    EXPECT_EQ(app.DataDir, layout.dataDir());
    EXPECT_EQ(app.ScenarioDir, layout.root() + "scenarios/");
    EXPECT_EQ(app.IniPath, layout.programDir() + "Corvane.ini");  // "Debug" is no settings path...
    EXPECT_EQ(app.EchoFlag, -1);  // ...nor the debug switch at the start
    EXPECT_TRUE(app.DBVersionText.startsWith("DBVersion: "));
    EXPECT_GT(app.VarCodeByIdx[7], 900);  // the variables are loaded
    EXPECT_EQ(app.stores.integers[CORVANE_I70_Ntransition_on_off], 1);
    EXPECT_EQ(frame->VarLabel, "Preparing for AutoRun...");
    EXPECT_EQ(dataFolderOf("/bin/"), "/Corvane/Data/");
    EXPECT_EQ(scenarioFolderOf("/opt/c/bin/"), "/opt/c/scenarios/");
}

}  // namespace

namespace {

// Seeded damage of every bundled example, run through automatic mode: the run always ends with a status
// and a summary; a file the reader did not take whole is left byte for byte as it was, and a file that
// was written back reads whole again.
TEST_F(AutomaticMode, DamagedCopiesOfEveryExampleNeverLoseTheFile)
{
    const QDir examples(QStringLiteral(CORVANE_SOURCE_DIR "/data/examples"));
    const QStringList names = examples.entryList({QStringLiteral("*.qvr")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    constexpr int kCopies = 6;  // one copy of each kind of damage
    int leftAsTheyWere = 0;
    int writtenBack = 0;
    for (const QString& name : names) {
        const QByteArray original = fileBytes(examples.filePath(name));
        QRandomGenerator random(static_cast<quint32>(qHash(name)));
        for (int copy = 0; copy < kCopies; ++copy) {
            QList<QByteArray> lines = original.split('\n');
            const auto line = [&] { return static_cast<qsizetype>(random.bounded(static_cast<int>(lines.size()))); };
            QByteArray damaged;
            switch (copy % 6) {
            case 0:  // a byte changed
                damaged = original;
                damaged[random.bounded(static_cast<int>(damaged.size()))] = static_cast<char>(random.bounded(256));
                break;
            case 1:  // a line lost
                lines.removeAt(line());
                damaged = lines.join('\n');
                break;
            case 2:  // a line twice
                lines.insert(line(), lines[line()]);
                damaged = lines.join('\n');
                break;
            case 3:  // another editor's line ends, with a stray blank
                damaged = QByteArray(original).replace("\r\n", random.bounded(2) == 0 ? "\n" : "\r");
                damaged.insert(damaged.indexOf("INTEGERS:3"), " \n");
                break;
            case 4:  // cut short
                damaged = original.left(random.bounded(static_cast<int>(original.size())));
                break;
            default:  // a number spoilt
                lines[line()].replace('0', ":");
                damaged = lines.join('\n');
                break;
            }
            const std::string what = name.toStdString() + " copy " + std::to_string(copy);
            const QString path = layout.root() + "damaged.qvr";
            QFile::remove(path);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(damaged);
            file.close();

            ScenarioReadOutcome read;
            {
                RecordingMessageSink quiet;
                AppState probe{quiet};
                ReadScenarioFile(probe, path, &read);
            }
            sink.clear();
            AppState fresh{sink};
            frame = std::make_unique<ProgramFrame>(fresh, CommandLine(ini() + " CALC:" + path), library, progress);
            ASSERT_TRUE(frame->startUp(layout.programDir())) << what;
            const AutoRunOutcome outcome = frame->runAutoCalculation();
            frame.reset();
            ASSERT_TRUE(outcome.status == 0 || outcome.status == 1) << what;
            ASSERT_FALSE(outcome.summary.isEmpty()) << what;
            if (!read.complete()) {
                ASSERT_EQ(outcome.status, 1) << what;
                ASSERT_EQ(fileBytes(path), damaged) << what << ": " << outcome.summary.toStdString();
                ++leftAsTheyWere;
            } else {
                RecordingMessageSink quiet;
                AppState back{quiet};
                ScenarioReadOutcome again;
                ASSERT_TRUE(ReadScenarioFile(back, path, &again)) << what;
                ASSERT_TRUE(again.complete()) << what;
                ++writtenBack;
            }
        }
    }
    // Both roads were taken.
    EXPECT_GT(leftAsTheyWere, 0);
    EXPECT_GT(writtenBack, 0);
}

}  // namespace
