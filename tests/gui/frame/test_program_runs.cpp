// corvaneV4 run as a user runs it, without a display: a copy of the built program folder with the real
// computation library, the lookup database beside it and a scenario to calculate.
#include "frame_fixture.hpp"
#include "corvane.h"

#include "results/fad_window.hpp"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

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

    // Runs the program; `userData` is its per-user data folder (the test's own by default).
    ProgramRun run(const QStringList& arguments, const QString& userData = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), userData.isEmpty() ? layout.root() + "user" : userData);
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
    EXPECT_EQ(names.size(), 10);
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
        if (app.stores.integers[CORVANE_I04_NFAD_control] >= 1) {
            EXPECT_TRUE(FadWindow::canOpen(app)) << name.toStdString();
        }
    }
}

TEST_F(ProgramRuns, LoadFactorAtTheEndOfTheJrCurveIsNotReportedAsFound)
{
    // The tearing example's 2 to 5 x 25 mm weld-toe flaws with a load factor on the 350 MPa axial stress
    // (pressure static, as welded): the 3 to 5 mm deep flaws still gain load where the 3 mm valid tear of
    // the J-R curve ends. The 5 mm deep one tears under the residual stress alone at first: its path
    // starts where J at zero load meets the J-R curve, and a deeper flaw carries less.
    const QString path = layout.root() + "capacity.qvr";
    {
        RecordingMessageSink sink;
        AppState app(sink);
        app.lookup = openBuiltLookup();
        ASSERT_TRUE(app.lookup);
        ASSERT_TRUE(
            ReadScenarioFile(app, QStringLiteral(CORVANE_SOURCE_DIR "/data/examples/option15_tearing_final_size.qvr")));
        app.stores.integers[CORVANE_I02_ioption] = 14;
        app.stores.VARIDX = {95, 98, 99};  // the flaw table, no secondary variable, the load factor
        app.stores.integers[CORVANE_I60_Nloadvar_mem] = 1;
        app.stores.integers[CORVANE_I61_Nloadvar_bend] = 0;
        app.stores.integers[CORVANE_I62_Nloadvar_press] = 0;
        ASSERT_TRUE(WriteScenarioFile(app, path));
    }
    const ProgramRun r = run({ini(), "CALC:" + path, "NOABOUT"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QString atEnd =
        "3 of 4 cases ended where the tear reached the end of the J-R curve's valid range (the "
        "critical load factor shown is the value there, a lower bound, not instability). Cases 2 "
        "(PIV 3.000 x 25.000), 3 (PIV 4.000 x 25.000), 4 (PIV 5.000 x 25.000).";
    EXPECT_EQ(r.out, "Results written to " + path + ": 4 records\n" + atEnd + "\n");

    RecordingMessageSink sink;
    AppState app(sink);
    ASSERT_TRUE(ReadScenarioFile(app, path));
    ASSERT_EQ(app.OutputRecordCount, 4);
    EXPECT_EQ(app.results.OutputRecord[2].LFLAG[0], 0);  // the library's record as it gave it
    EXPECT_TRUE(app.results.RESULTSERRORS.startsWith(atEnd + "\r\n")) << app.results.RESULTSERRORS.toStdString();
    const GridTable& table = app.grids[GridId::RESULTSCONSTANT];
    int end = 0;
    while (end <= table.upperColumn() && table.text(0, end) != "End of Case") ++end;
    ASSERT_LE(end, table.upperColumn());
    EXPECT_EQ(table.text(3, end), "0: load factors found");
    EXPECT_EQ(table.text(4, end),
              "0: the tear reached the end of the J-R curve's valid range; the instability "
              "factor is the value there, a lower bound");
    EXPECT_EQ(table.text(6, end), table.text(4, end));
    const double x4 = app.results.OutputRecord[3].OUTPUTS[CORVANE_O24_Xload_crit - 1],
                 x5 = app.results.OutputRecord[4].OUTPUTS[CORVANE_O24_Xload_crit - 1];
    EXPECT_GE(x5, app.results.OutputRecord[4].OUTPUTS[CORVANE_O23_Xload_init - 1]);
    EXPECT_LT(x5, x4);
}

TEST_F(ProgramRuns, AReadOnlyProgramFolderCalculatesFadOutputInTheUsersWorkingFolder)
{
    // Installed where the user cannot write: nothing may be written into the program folder.
    const QString path = layout.root() + "critical.qvr";
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANE_SOURCE_DIR "/data/examples/option3_critical_size.qvr"), path));
    const QStringList installed = QDir(layout.programDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QFile::Permissions open = QFile::permissions(layout.programDir());
    ASSERT_TRUE(QFile::setPermissions(layout.programDir(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    QTemporaryDir userData;
    // "Debug" makes the library leave its debug dump where it works.
    const ProgramRun r = run({ini(), "CALC:" + path, "NOABOUT", "Debug"}, userData.path());
    QFile::setPermissions(layout.programDir(), open);
    EXPECT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(QDir(layout.programDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), installed);

    RecordingMessageSink sink;
    AppState app(sink);
    ASSERT_TRUE(ReadScenarioFile(app, path));
    ASSERT_GT(app.OutputRecordCount, 0);
    // The FAD details the library wrote in the working folder reached the results.
    EXPECT_FALSE(app.results.OutputRecord[1].FADDETAILS.isEmpty());
    EXPECT_FALSE(app.results.OutputRecord[1].FADDETAILS.contains("Details not found"));
    QDirIterator dumps(userData.path(), {QStringLiteral("ParamVals.txt")}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_TRUE(dumps.hasNext());
}

// A calculated scenario with its calculation date and time masked: all else must match between runs.
QString undated(const QString& path)
{
    static const QRegularExpression time(QStringLiteral("\\b\\d\\d:\\d\\d:\\d\\d\\b"));
    static const QRegularExpression date(QStringLiteral("\\b\\d\\d?[- ](\\d\\d|[A-Z][a-z][a-z])[- ]\\d{4}\\b"));
    return QString::fromLatin1(fileBytes(path))
        .replace(time, QStringLiteral("<time>"))
        .replace(date, QStringLiteral("<date>"));
}

TEST_F(ProgramRuns, RunsAtOnceGiveWhatTheyGiveOneAfterTheOther)
{
    const QDir examples(QFileInfo(QStringLiteral(CORVANE_PROGRAM_PATH)).absolutePath() + "/examples");
    const QStringList names = examples.entryList({"*.qvr"}, QDir::Files, QDir::Name);
    ASSERT_EQ(names.size(), 10);
    const auto copyExamples = [&] {
        for (const QString& name : names) {
            QFile::remove(layout.root() + name);
            ASSERT_TRUE(QFile::copy(examples.filePath(name), layout.root() + name));
        }
    };
    copyExamples();
    std::map<QString, QString> alone;
    for (const QString& name : names) {
        EXPECT_EQ(run({ini(), "CALC:" + layout.root() + name, "NOABOUT"}).status, 0) << name.toStdString();
        alone[name] = undated(layout.root() + name);
        EXPECT_TRUE(alone[name].contains("\r\nOUTPUTREC_FADDETAILS = ")) << name.toStdString();
    }

    // All of them started together, sharing the user's folder.
    copyExamples();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), layout.root() + "user");
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QString& name : names) {
        auto& process = processes.emplace_back(std::make_unique<QProcess>());
        process->setProcessEnvironment(environment);
        process->start(layout.programDir() + "corvaneV4", {ini(), "CALC:" + layout.root() + name, "NOABOUT"});
    }
    for (const auto& process : processes) {
        ASSERT_TRUE(process->waitForFinished(300000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    for (const QString& name : names) {
        const QString together = undated(layout.root() + name);
        const auto differ = std::mismatch(alone[name].begin(), alone[name].end(), together.begin(), together.end());
        EXPECT_TRUE(together == alone[name])
            << name.toStdString()
            << " differs at: " << QStringView(differ.second, together.end()).left(200).toString().toStdString();
    }
    // Every run removed its working folder at its end.
    const QStringList left =
        QDir(layout.root() + "user/corvaneV4/work").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
}

// Neither per-user folder may hold the working folders (both are links someone put there): each run
// works in a private folder of its own under the temporary folder and removes it at its end.
TEST_F(ProgramRuns, APrivateFallbackWorkFolderIsRemovedAtTheEnd)
{
    QTemporaryDir userData;
    QTemporaryDir temporary;
    ASSERT_TRUE(QDir(userData.path()).mkpath("corvaneV4"));
    ASSERT_TRUE(QFile::link(temporary.path(), userData.path() + "/corvaneV4/work"));
    ASSERT_TRUE(QFile::link(userData.path(), temporary.path() + "/corvaneV4-tester"));
    const QString path = layout.writeScenario("pipe.qvr");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), userData.path());
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    environment.insert(QStringLiteral("USER"), QStringLiteral("tester"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), userData.path());  // not under the temporary folder
    for (int run = 0; run < 2; ++run) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(layout.programDir() + "corvaneV4", {ini(), "CALC:" + path, "NOABOUT"});
        ASSERT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        EXPECT_EQ(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                  QStringList{"corvaneV4-tester"});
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
