#pragma once
// The chart facade: every chart of the program (results plot, pop-up line plots, damage bars, FAD
// diagrams) is a ChartView filled from a chart description. This is the only code that sees Qt Charts.
// A chart exports itself as PNG or SVG, prints on a full page, opens a maximised copy and reports the
// graph coordinates under the pointer.
#include "model/grid_table.hpp"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QPrinter;

namespace corvane {

// Markers of the line charts, by the point-type codes of the chart set-up (0..6, 9..11).
enum class MarkerShape {
    Plus,
    Cross,
    Dot,
    SolidDot,
    Square,
    SolidSquare,
    Diamond,
    SolidUpTriangle,
    DownTriangle,
    SolidDownTriangle
};

// The marker of a point-type code; codes without a marker (7, 8 and any other) give the solid square.
MarkerShape markerForPointType(std::int32_t pointType);

enum class PlotStyle { Line, Points, PointsAndLine, Step };
enum class LineDash { Solid, Dashed };

// The value that marks a point not drawn.
inline constexpr double kChartNullValue = -999;

struct ChartSeries {
    QString label;
    QList<QPointF> points;  // the points drawn, in order
    PlotStyle style = PlotStyle::Line;
    MarkerShape marker = MarkerShape::SolidSquare;
    std::optional<QColor> color;  // none: the chart's palette by series position
    LineDash dash = LineDash::Solid;
    double lineWidth = 2;
};

struct LineChartSpec {
    QString mainTitle;
    QString subTitle;
    QString xTitle;
    QString yTitle;
    bool logX = false;
    bool logY = false;
    std::optional<std::pair<double, double>> xRange;  // fixed x range; none scales from the points
    std::vector<ChartSeries> series;
};

struct BarChartSpec {
    QString mainTitle;
    QString subTitle;
    QString xTitle;
    QString yTitle;
    QString seriesLabel;
    QStringList labels;   // one per bar
    QList<double> values;  // one per bar; the null value gives no bar
    std::optional<std::pair<double, double>> yRange;  // fixed y range; none scales from the bars
};

// The line chart of a line-chart table (x/y column pairs, row 0 the series labels, an empty x cell no
// point). mode: 0 or more linear axes with -999 not drawn; -1 logarithmic y with the x range fixed to the
// table's x values; -2 or less logarithmic x and y. In the logarithmic modes a point whose y (or, with a
// logarithmic x, whose x) is not above 0 is not drawn. method: 0 lines, 1 points, 2 points and lines,
// 3 steps; any other keeps lines.
LineChartSpec lineChartFromTable(std::int16_t mode, const QString& xTitle, const QString& yTitle,
                                 const QString& mainTitle, const QString& subTitle, std::int32_t method,
                                 const GridTable& table, std::int32_t pointType);

// The bar chart of a two-column bar table: row 0 column 0 the series label, rows 1.. one bar each with
// its label in column 0 and its value in column 1. A manual scale fixes y to minY..maxY.
BarChartSpec barChartFromTable(const QString& xTitle, const QString& yTitle, const QString& mainTitle,
                               const QString& subTitle, const GridTable& table, bool manualScale, float minY,
                               float maxY);

// The pointer position as the windows show it: x "0.###", ", ", y "0.##", with a full stop.
QString coordinateText(const QPointF& value);

class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);
    ~ChartView() override;

    void showLineChart(const LineChartSpec& spec);
    void showBarChart(const BarChartSpec& spec);

    bool isBarChart() const { return bar_.has_value(); }
    const LineChartSpec& lineChart() const { return line_; }
    const BarChartSpec* barChart() const { return bar_ ? &*bar_ : nullptr; }

    // Graph coordinates on the left and bottom axes of a pixel of this widget.
    QPointF valueAt(const QPoint& pixel) const;
    // The pixel of this widget where a graph point is drawn.
    QPoint pixelOf(const QPointF& value) const;

    // Writes the chart as a PNG or an SVG image, by the path's suffix (".svg", anything else PNG).
    bool saveImage(const QString& path) const;
    // Prints the chart on one full page.
    void print(QPrinter& printer) const;

    // A maximised window of its own showing the same chart; it deletes itself when closed.
    QWidget* openMaximized();

    // The folder the export and print dialogs propose (the scenario's folder; the home folder when
    // no source is set or it gives none).
    void setDocumentFolder(std::function<QString()> folder) { documentFolder_ = std::move(folder); }
    QString documentFolder() const;
    // A printer for the print dialog: without a printer on the system it writes a PDF file in the
    // document folder.
    void preparePrinter(QPrinter& printer) const;

public slots:
    // The export dialog: PNG or SVG file of the chart.
    void launchExport();
    // The print dialog, then the chart on one full page.
    void launchPrint();
    void launchMaximize() { openMaximized(); }

signals:
    // Graph coordinates under the pointer, on every move over the chart.
    void pointerMoved(const QPointF& value);
    void pressed(Qt::MouseButton button);
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    LineChartSpec line_;
    std::optional<BarChartSpec> bar_;
    std::function<QString()> documentFolder_;
};

// The chart set-up of the line charts: fills `chart` from a line-chart table (see lineChartFromTable).
void SetupLineGraph(ChartView& chart, std::int16_t mode, const QString& xTitle, const QString& yTitle,
                    const QString& mainTitle, const QString& subTitle, std::int32_t method, const GridTable& table,
                    std::int32_t pointType);

// The chart set-up of the bar charts: a style flag other than 0 keeps the chart as it is.
void SetupBarGraph(ChartView& chart, std::int16_t style, const QString& xTitle, const QString& yTitle,
                   const QString& mainTitle, const QString& subTitle, const GridTable& table,
                   std::int16_t manualScale, float minY, float maxY);

}  // namespace corvane
