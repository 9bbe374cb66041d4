// The option-1 example with FAD output calculated by corvaneV4 in automatic mode, then opened as a user
// opens it: the results table's life cells are the records' lives, and the FAD of the first flaw starts
// the library's curve of its initial flaw from the first load step.
#include "results_fixture.hpp"
#include "window_checks.hpp"

#ifdef CORVANE_PROGRAM_PATH

#include "model/numbers.hpp"
#include "model/lookup_database.hpp"
#include "model/scenario_file.hpp"
#include "results/chart_facade.hpp"
#include "results/fad_window.hpp"
#include "results/results_window.hpp"
#include "results/results_windows.hpp"
#include "results/tables/fad_page.hpp"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRadioButton>
#include <QPushButton>

using namespace corvane;

TEST(ResultsRoundTrip, AutomaticRunThenOpenedShowsTheRecordsLivesAndFads)
{
    QTemporaryDir dir;
    const QString program = QFileInfo(QStringLiteral(CORVANE_PROGRAM_PATH)).absolutePath();
    const QString path = dir.filePath("option1 with FAD.qvr");
    QFile example(program + "/examples/option1_fatigue_life.qvr");
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    QByteArray text = example.readAll();
    ASSERT_TRUE(text.contains("\r\nINTEGERS:4 = 0\r\n"));
    text.replace("\r\nINTEGERS:4 = 0\r\n", "\r\nINTEGERS:4 = 1\r\n");  // FAD output on
    QFile copy(path);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(text);
    copy.close();

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CORVANE_PROGRAM_PATH), {dir.filePath("Corvane.ini"), "CALC:" + path, "NOABOUT"});
    ASSERT_TRUE(process.waitForFinished(300000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    RecordingMessageSink sink;
    AppState app(sink);
    app.lookup = LookupDatabase::open(QStringLiteral(CORVANE_LOOKUP_DB_PATH));
    ASSERT_TRUE(ReadScenarioFile(app, path));
    const int count = app.OutputRecordCount;
    ASSERT_GT(count, 0);
    const GridTable& table = app.grids[GridId::RESULTSCONSTANT];
    int lifeColumn = -1;
    for (int j = 1; j <= table.upperColumn(); ++j) {
        lifeColumn = table.text(0, j) == "Life" ? j : lifeColumn;
    }
    ASSERT_GT(lifeColumn, 0);
    for (int r = 1; r <= count; ++r) {
        const auto& life = app.results.OutputRecord[r].LIFE;
        const int last = life[2] != 0 ? life[2] : life[1] != 0 ? life[1] : life[0];
        EXPECT_GT(last, 0);
        EXPECT_EQ(leadingNumber(table.text(2 + r, lifeColumn)), last) << r;
    }

    test::TestHost host;
    ResultsWindows windows(app, host);
    windows.ShowResults();
    ASSERT_NE(windows.resultsWindow(), nullptr);
    EXPECT_EQ(windows.resultsWindow()->chart().lineChart().series.at(0).points.size(), count);
    windows.ShowFADPlots();
    FadWindow* fad = windows.fadWindow();
    ASSERT_NE(fad, nullptr);
    fad->commandButton(3)->click();
    ASSERT_FALSE(fad->visibleOptions().empty());
    fad->option(0)->click();
    // The curves are the library's: the initial flaw's from the record's flaw 2, traced from the first
    // of 100 load steps (Lr = 1.5 / 100) to Lr = 1.5.
    const LineChartSpec& chart = fad->chart().lineChart();
    const ResultsRecord& first = app.results.OutputRecord[1];
    const QList<QPointF>& initial = chart.series.at(0).points;
    ASSERT_EQ(initial.size(), 100);
    EXPECT_EQ(initial.front(), QPointF(first.FACCURVES[corvane_fac_curves_index(1, 2, 1, 1, 1, 1)],
                                       first.FACCURVES[corvane_fac_curves_index(1, 2, 2, 1, 1, 1)]));
    EXPECT_NEAR(initial.front().x(), 0.015, 1e-9);
    EXPECT_GT(initial.front().y(), 0.85);  // the weld's residual stress takes Kr below 1 from the first step
    EXPECT_LE(initial.front().y(), 1.0);
    EXPECT_NEAR(initial.back().x(), 1.5, 1e-9);
    EXPECT_LT(initial.back().y(), initial.front().y());
    EXPECT_GT(chart.series[2].points.size(), 0);
    EXPECT_TRUE(test::showsDrawing(test::renderWindow(*fad, {1280, 760}, "round_trip_fad")));
    EXPECT_TRUE(test::showsDrawing(test::renderWindow(*windows.resultsWindow(), {1280, 860}, "round_trip_results")));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.texts().join("\n").toStdString();
}

#endif
