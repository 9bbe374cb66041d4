// The chart facade: line charts from x/y column-pair tables, bar charts from two-column tables, the
// pointer read-out, and the chart's PNG, SVG and printed copies.
#include <gtest/gtest.h>

#include "results/chart_facade.hpp"
#include "window_checks.hpp"

#include <QCoreApplication>
#include <QFile>
#include <QChartView>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QMouseEvent>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTemporaryDir>

using namespace corvane;

namespace {

// A line-chart table from rows of cells, row 0 the labels.
GridTable tableOf(const std::vector<std::vector<QString>>& rows)
{
    // Row 0 sets the width, so there must be at least one row and no row may be shorter than it:
    // the loops index each row up to that width without a check. Cells beyond that width are
    // ignored.
    GridTable t(static_cast<int>(rows.size()), static_cast<int>(rows.front().size()));
    for (int i = 0; i < t.rowCount(); ++i) {
        for (int j = 0; j < t.columnCount(); ++j) {
            t.setCell(i, j, rows[i][j]);
        }
    }
    return t;
}

// The defaults stand for points without a line (method 1) and solid up triangles (type 9), as the
// method and marker tables further down show. The table goes between the two when they are passed
// on.
LineChartSpec chartOf(std::int16_t mode, const GridTable& t, std::int32_t method = 1, std::int32_t pointType = 9)
{
    return lineChartFromTable(mode, "x", "y", "Main", "Sub", method, t, pointType);
}

}  // namespace

TEST(LineChartTable, PointsComeFromNonEmptyXCellsAndNullsAreNotDrawn)
{
    // Columns pair up as 0/1, 2/3 and 4/5, with the label above the x column. In series A the
    // second row is skipped for its empty x although y is 11, while " 5" is still read as 5
    // despite the blank.
    const GridTable t = tableOf({{"A", "", "B", "", "C", ""},
                                 {"1", "10", "", "5", "2", "20"},
                                 {"", "11", "", "6", "-999", "21"},
                                 {"3", "-999", "", "", "4", "40"},
                                 {" 5", "x", "", "", "", ""}});
    const LineChartSpec spec = chartOf(0, t);
    ASSERT_EQ(spec.series.size(), 3u);
    EXPECT_EQ(spec.series[0].label, "A");
    EXPECT_EQ(spec.series[0].points, (QList<QPointF>{{1, 10}, {5, 0}}));  // y -999 dropped, "x" reads 0
    EXPECT_TRUE(spec.series[1].points.isEmpty());                         // every x cell empty
    // The middle row goes because its x is -999, so in mode 0 that value drops a point from either
    // column.
    EXPECT_EQ(spec.series[2].points, (QList<QPointF>{{2, 20}, {4, 40}}));
    EXPECT_FALSE(spec.logX || spec.logY || spec.xRange);
}

TEST(LineChartTable, LogarithmicModesDropWhatTheAxesCannotShowAndModeMinusOneFixesTheXRange)
{
    // Zero rates below a threshold are not drawn: the curve starts at the first positive rate.
    const GridTable t = tableOf({{"S", ""}, {"2", "0"}, {"8", "-3"}, {"4", "100"}, {"-999", "5"}});
    const LineChartSpec logY = chartOf(-1, t);
    EXPECT_TRUE(logY.logY);
    EXPECT_FALSE(logY.logX);
    // The rows with y 0 and -3 have no logarithm and go. Unlike mode 0, this mode keeps the point
    // at x -999.
    EXPECT_EQ(logY.series[0].points, (QList<QPointF>{{4, 100}, {-999, 5}}));
    ASSERT_TRUE(logY.xRange);
    // The range covers the x cells, not just the drawn points: its upper end 8 belongs to the row
    // dropped for y -3.
    EXPECT_EQ(*logY.xRange, std::make_pair(-999.0, 8.0));

    const LineChartSpec logXY = chartOf(-2, t);
    EXPECT_TRUE(logXY.logX && logXY.logY);
    EXPECT_FALSE(logXY.xRange);
    EXPECT_EQ(logXY.series[0].points, (QList<QPointF>{{4, 100}}));  // nor x = -999 on a log x axis

    // The search for the x range starts at 10000 and -10000.
    const LineChartSpec far = chartOf(-1, tableOf({{"S", ""}, {"20000", "1"}, {"30000", "1"}}));
    // Both x values lie above 10000, so the minimum stays at its starting value while the maximum
    // climbs from -10000 to 30000.
    EXPECT_EQ(*far.xRange, std::make_pair(10000.0, 30000.0));
}

TEST(LineChartTable, MethodsAndPointTypes)
{
    const GridTable t = tableOf({{"S", ""}, {"1", "1"}});
    // Method 7 is outside 0 to 3 and checks the fallback to a plain line.
    const std::vector<std::pair<std::int32_t, PlotStyle>> methods{
        {0, PlotStyle::Line}, {1, PlotStyle::Points}, {2, PlotStyle::PointsAndLine}, {3, PlotStyle::Step},
        {7, PlotStyle::Line}};
    for (const auto& [method, style] : methods) {
        EXPECT_EQ(chartOf(0, t, method).series[0].style, style) << method;
    }
    // Types 7, 8 and 12 expect the same solid square as type 5, so 12, past the end of the run,
    // checks the fallback.
    const std::vector<std::pair<std::int32_t, MarkerShape>> markers{
        {0, MarkerShape::Plus},        {1, MarkerShape::Cross},           {2, MarkerShape::Dot},
        {3, MarkerShape::SolidDot},    {4, MarkerShape::Square},          {5, MarkerShape::SolidSquare},
        {6, MarkerShape::Diamond},     {7, MarkerShape::SolidSquare},     {8, MarkerShape::SolidSquare},
        {9, MarkerShape::SolidUpTriangle}, {10, MarkerShape::DownTriangle}, {11, MarkerShape::SolidDownTriangle},
        {12, MarkerShape::SolidSquare}};
    for (const auto& [type, shape] : markers) {
        EXPECT_EQ(chartOf(0, t, 1, type).series[0].marker, shape) << type;
    }
}

TEST(BarChartTable, RowsAfterTheLabelRowAreBarsOnAFixedScale)
{
    const GridTable t = tableOf({{"Subsetname", ""}, {"3", "12.5"}, {"8", "40"}, {"12", "0"}, {"20", " 7"}, {"21", "1"}});
    ChartView chart;
    // The 1 before the limits switches the fixed scale on, which is why the axis runs to 100
    // although the tallest bar is 40.
    SetupBarGraph(chart, 0, "Load Step Number", "Damage", "Main", "Sub", t, 1, 0, 100);
    ASSERT_TRUE(chart.isBarChart());
    const BarChartSpec& spec = *chart.barChart();
    EXPECT_EQ(spec.seriesLabel, "Subsetname");
    EXPECT_EQ(spec.labels, (QStringList{"3", "8", "12", "20", "21"}));
    EXPECT_EQ(spec.values, (QList<double>{12.5, 40, 0, 7, 1}));
    EXPECT_EQ(spec.yRange, std::make_pair(0.0, 100.0));

    // With the switch at 0 the same limits are passed but ignored, leaving the y range unset. The
    // spec is fetched again because this call sets the chart up anew.
    SetupBarGraph(chart, 0, "x", "y", "m", "s", t, 0, 0, 100);
    EXPECT_FALSE(chart.barChart()->yRange);
}

TEST(ChartPointer, ReadOutFollowsThePointerInGraphCoordinates)
{
    // Values are rounded and lose trailing zeros, with x keeping one decimal more than y here. A
    // whole number keeps its decimal point, so 100 becomes "100.".
    EXPECT_EQ(coordinateText({1.23456, 2.345}), "1.235, 2.35");
    EXPECT_EQ(coordinateText({-2.5, 100}), "-2.5, 100.");

    ChartView chart;
    chart.showLineChart(chartOf(0, tableOf({{"S", ""}, {"0", "0"}, {"10", "100"}})));
    // The conversion between pixels and values depends on the laid-out plot area, so the chart
    // gets a definite size and is shown first.
    chart.resize(600, 400);
    chart.show();
    const QPoint pixel = chart.pixelOf({5, 50});
    const QPointF back = chart.valueAt(pixel);
    // A pixel position is whole numbers, so the round trip cannot be exact. The tolerances are one
    // hundredth of the data's span, 10 in x and 100 in y.
    EXPECT_NEAR(back.x(), 5, 0.1);
    EXPECT_NEAR(back.y(), 50, 1);

    QList<QPointF> moved;
    QObject::connect(&chart, &ChartView::pointerMoved, [&](const QPointF& v) { moved.append(v); });
    // The event goes to the innermost child under the pixel, as a real pointer move would, so its
    // position must be mapped from chart to child coordinates.
    QWidget* surface = chart.childAt(pixel);
    ASSERT_NE(surface, nullptr);
    QMouseEvent move(QEvent::MouseMove, surface->mapFrom(&chart, pixel), surface->mapToGlobal(surface->mapFrom(&chart, pixel)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the signal can be counted at once without running
    // the event loop.
    QCoreApplication::sendEvent(surface, &move);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_NEAR(moved[0].x(), 5, 0.1);
}

namespace {

// The title as the chart draws it (after any eliding of its own), its lines joined by blanks: the text
// item that begins with the main title.
QString drawnTitle(ChartView& chart, const QString& mainStart)
{
    auto* view = chart.findChild<QChartView*>();
    if (!view) {
        return {};
    }
    for (QGraphicsItem* item : view->scene()->items()) {
        if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item); text && item->isVisible()) {
            QString plain = text->toPlainText();
            plain.replace(QChar::LineSeparator, QLatin1Char(' ')).replace(QChar::ParagraphSeparator, QLatin1Char(' '));
            if (plain.startsWith(mainStart)) {
                // simplified() also folds newlines and runs of blanks into one blank, so texts
                // compared with this result must be single-spaced.
                return plain.simplified();
            }
        }
    }
    // An empty result makes the callers' endsWith checks fail, so a missing title cannot pass
    // unnoticed.
    return {};
}

}  // namespace

TEST(ChartTitles, ALongMainTitleIsElidedAndTheSubtitleAlwaysShowsWhole)
{
    const QString title = "Option 5 example: final size of a 3 x 25 mm OD weld-toe flaw after 5 to 25 years. "
                          "X65 323.9 x 15.9 mm girth weld, BS 7910:2019 two-stage law in air";
    const QString height = "Height Damage of Outside Surface Crack Prior to Failure or Run Out (Run Out Occurred "
                           "After the 25th Period)";
    GridTable bars(2, 2);
    bars.setCell(1, 0, "3");
    bars.setCell(1, 1, "12");
    for (const int width : {420, 900}) {
        ChartView heightChart;
        ChartView lengthChart;
        heightChart.showBarChart(barChartFromTable("Load Step Number", "Damage (%)", title, height, bars, true, 0, 100));
        // mid(6) cuts off "Height", so the two subtitles differ only in their first word and the
        // check needs that word to be drawn too.
        lengthChart.showBarChart(
            barChartFromTable("Load Step Number", "Damage (%)", title, "Length" + height.mid(6), bars, true, 0, 100));
        ChartView line;
        line.showLineChart(lineChartFromTable(0, "x", "y", title, "Residual Stress",  0,
                                              tableOf({{"S", ""}, {"0", "1"}, {"1", "2"}}), 5));
        for (ChartView* chart : {&heightChart, &lengthChart, &line}) {
            chart->resize(width, 500);
            chart->show();
            // Grabbing paints the chart immediately at its new width, so the title is read after
            // layout; the picture itself is not used.
            chart->grab();
        }
        const QString drawnHeight = drawnTitle(heightChart, "Option 5");
        EXPECT_TRUE(drawnHeight.endsWith(height)) << width << ": " << drawnHeight.toStdString();
        EXPECT_TRUE(drawnTitle(lengthChart, "Option 5").endsWith("Length" + height.mid(6))) << width;
        EXPECT_TRUE(drawnTitle(line, "Option 5").endsWith("Residual Stress")) << width;
        // The main title comes first, cut short with an ellipsis where the chart is too narrow for it.
        const QString mainPart = drawnHeight.chopped(height.size()).trimmed();
        // What remains once the subtitle is taken off the end is the main title as drawn, which
        // relies on the endsWith check on the height chart above.
        EXPECT_TRUE(mainPart.startsWith("Option 5 example")) << mainPart.toStdString();
        EXPECT_TRUE(mainPart.endsWith(QChar(0x2026))) << mainPart.toStdString();  // too long for either width
    }
}

TEST(ChartCopies, PngSvgAndPrintedPageHoldTheChart)
{
    QTemporaryDir dir;
    ChartView chart;
    chart.showLineChart(chartOf(0, tableOf({{"S", ""}, {"0", "0"}, {"10", "100"}, {"5", "20"}})));
    const QString png = dir.filePath("chart.png");
    const QString svg = dir.filePath("chart.svg");
    // The path is the only argument, so its ending is what tells the PNG and SVG copies apart.
    ASSERT_TRUE(chart.saveImage(png));
    ASSERT_TRUE(chart.saveImage(svg));
    EXPECT_TRUE(test::showsDrawing(QImage(png)));
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());

    QPrinter printer(QPrinter::ScreenResolution);
    // PDF output to a file lets the print path run without a physical printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("chart.pdf"));
    chart.print(printer);
    // A missing file has size 0, so this one check covers both an absent and a nearly empty page.
    EXPECT_GT(QFileInfo(dir.filePath("chart.pdf")).size(), 1000);

    QWidget* maximised = chart.openMaximized();
    ASSERT_NE(maximised, nullptr);
    EXPECT_TRUE(maximised->isMaximized());
    // findChild looks only at descendants, so the chart must sit inside the returned window rather
    // than be that window.
    EXPECT_NE(maximised->findChild<ChartView*>(), nullptr);
    maximised->close();
}
