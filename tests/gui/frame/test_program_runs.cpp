// corvaneV4 run as a user runs it, without a display: a copy of the built program folder with the real
// computation library, the lookup database beside it and a scenario to calculate.
#include "frame_fixture.hpp"

#include "results/fad_window.hpp"

#include <QFileInfo>
#include <QProcess>

using namespace corvane_test;

namespace {

struct ProgramRun {
    int status = -1;
    QString out;
    QString err;
};

class ProgramRuns : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString built = QFileInfo(QStringLiteral(CORVANE_PROGRAM_PATH)).absolutePath() + QLatin1Char('/');
        for (const char* name : {"corvaneV4", "libCorvanev4_03DOZ.so", "default.qvr"}) {
            QFile::copy(built + QString::fromLatin1(name), layout.programDir() + QString::fromLatin1(name));
        }
        QFile::setPermissions(layout.programDir() + "corvaneV4",
                              QFile::permissions(QStringLiteral(CORVANE_PROGRAM_PATH)));
    }

    ProgramRun run(const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(layout.programDir() + "corvaneV4", arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
                QString::fromLocal8Bit(process.readAllStandardError())};
    }
    QString ini() const { return layout.root() + "Corvane.ini"; }

    ProgramLayout layout;
};

TEST_F(ProgramRuns, AutomaticModeCalculatesThroughTheLibrary)
{
    const QString path = layout.writeScenario("pipe run.qvr");
    const ProgramRun r = run({ini(), "CALC:" + path, "NOABOUT"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Results written to " + path + ": 5 records\n");

    RecordingMessageSink sink;
    AppState app(sink);
    ASSERT_TRUE(ReadScenarioFile(app, path));
    EXPECT_EQ(app.OutputRecordCount, 5);
    EXPECT_EQ(app.AUTOERROR, "");
    EXPECT_GT(app.results.OutputRecord[1].LIFE[0], 0);
    EXPECT_TRUE(app.results.RESULTSINFO.contains("Analysis Option:\t1\tService Life - Conventional Installation"));
    EXPECT_TRUE(fileBytes(path).endsWith("RESULTSCOMPLETE = -1\r\n"));
}

TEST_F(ProgramRuns, EveryBundledExampleCalculates)
{
    const QDir examples(QFileInfo(QStringLiteral(CORVANE_PROGRAM_PATH)).absolutePath() + "/examples");
    const QStringList names = examples.entryList({"*.qvr"}, QDir::Files, QDir::Name);
    EXPECT_EQ(names.size(), 7);
    for (const QString& name : names) {
        const QString path = layout.root() + name;
        ASSERT_TRUE(QFile::copy(examples.filePath(name), path));
        const ProgramRun r = run({ini(), "CALC:" + path, "NOABOUT"});
        EXPECT_EQ(r.status, 0) << name.toStdString() << ": " << r.out.toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith("Results written to " + path + ": ")) << r.out.toStdString();
        EXPECT_TRUE(fileBytes(path).contains("AUTOERROR = \r\n")) << name.toStdString();

        // What the engineer opens next: the plot texts, and the FAD plots wherever the example has them on.
        RecordingMessageSink sink;
        AppState app(sink);
        ASSERT_TRUE(ReadScenarioFile(app, path));
        EXPECT_FALSE(app.results.RESULTSMAINTITLE.isEmpty()) << name.toStdString();
        EXPECT_FALSE(app.results.RESULTSYAXISLABEL.isEmpty()) << name.toStdString();
        if (app.stores.integers[4] >= 1) {
            EXPECT_TRUE(FadWindow::canOpen(app)) << name.toStdString();
        }
    }
}

TEST_F(ProgramRuns, WithoutTheLibraryNothingIsCalculated)
{
    ASSERT_TRUE(QFile::remove(layout.programDir() + "libCorvanev4_03DOZ.so"));
    const QString path = layout.writeScenario("pipe.qvr");
    const ProgramRun r = run({ini(), "CALC:" + path});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(
        r.out.startsWith("Calculation stopped: Error running the CorvaneDLL.  Please save your current scenario "
                         "and send it to support for review."))
        << r.out.toStdString();
    EXPECT_TRUE(fileBytes(path).contains("OUTPUTRECORDCNT = 0\r\n"));
}

TEST_F(ProgramRuns, WithoutCalcTheProgramOpensItsMainWindowAndWaitsForTheUser)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(layout.programDir() + "corvaneV4", {ini(), "NOABOUT"});
    ASSERT_TRUE(process.waitForStarted(30000));
    // The program keeps running with its main window open; it ends only through Exit.
    EXPECT_FALSE(process.waitForFinished(3000)) << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.state(), QProcess::Running);
    process.kill();
    process.waitForFinished(30000);
    EXPECT_FALSE(QString::fromLocal8Bit(process.readAllStandardOutput()).contains("not available"));
}

}  // namespace
