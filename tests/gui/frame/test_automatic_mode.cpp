#include "frame_fixture.hpp"

#include "frame/program_frame.hpp"
#include "model/lookup_database.hpp"

#include <QSqlDatabase>
#include <QSqlQuery>

using namespace corvane_test;

namespace {

class FakeProgress : public ProgressDialog {
public:
    void showDialog(const QString& caption, const QString& text) override { shown << caption + " | " + text; }
    void setText(const QString& text) override { last = text; }
    void unload() override { ++unloads; }
    QStringList shown;
    QString last;
    int unloads = 0;
};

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
    EXPECT_EQ(outcome.summary, "Results written to " + path + ": 5 records");
    EXPECT_EQ(library.calls.size(), 5u);
    EXPECT_TRUE(app.AutoRunMode);
    EXPECT_EQ(app.PGMVERSION, programVersionText());
    EXPECT_EQ(progress.shown,
              QStringList{"CorvaneV4 - Calculations in Progress | Loading variables for calculations..."});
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

TEST_F(AutomaticMode, RelativePathsAreReadFromTheLaunchFolder)
{
    layout.writeScenario(QStringLiteral("pipe.qvr"));
    QDir::setCurrent(layout.root());
    const AutoRunOutcome outcome = run("Corvane.ini CALC:pipe.qvr");
    EXPECT_EQ(outcome.summary, "Results written to " + layout.root() + "pipe.qvr: 5 records");
    EXPECT_EQ(app.IniPath, ini());
    EXPECT_EQ(QDir::currentPath() + "/", layout.programDir());
}

TEST_F(AutomaticMode, InputErrorsAreWrittenBackWithoutResults)
{
    const QString path = layout.writeScenario(QStringLiteral("faulty.qvr"), [](AppState& a) {
        a.stores.properties[45] = "-1";
        a.stores.properties[6] = "-5";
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
    EXPECT_EQ(app.stores.integers[70], 1);
    EXPECT_EQ(frame->VarLabel, "Preparing for AutoRun...");
    EXPECT_EQ(dataFolderOf("/bin/"), "/Corvane/Data/");
    EXPECT_EQ(scenarioFolderOf("/opt/c/bin/"), "/opt/c/scenarios/");
}

}  // namespace
