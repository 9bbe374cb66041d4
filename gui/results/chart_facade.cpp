#include "results/chart_facade.hpp"

#include "model/display_mask.hpp"
#include "model/numbers.hpp"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPrinterInfo>
#include <QDir>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsSceneResizeEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace corvane {
namespace {

// Distinct series colours, used in series order when a series names none.
const std::array<QColor, 10> kPalette{
    QColor(31, 119, 180), QColor(214, 39, 40),  QColor(44, 160, 44),  QColor(148, 103, 189), QColor(255, 127, 14),
    QColor(23, 190, 207), QColor(140, 86, 75), QColor(227, 119, 194), QColor(127, 127, 127), QColor(188, 189, 34)};

constexpr int kMarkerPixels = 9;
const QSize kExportSize(1200, 800);

QImage markerImage(MarkerShape shape, const QColor& color)
{
    const int n = kMarkerPixels;
    QImage image(n, n, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(1, 1, n - 2, n - 2);
    const QPointF c = box.center();
    QPen pen(color, 1.4);
    p.setPen(pen);
    const bool solid = shape == MarkerShape::SolidDot || shape == MarkerShape::SolidSquare ||
                       shape == MarkerShape::SolidUpTriangle || shape == MarkerShape::SolidDownTriangle;
    p.setBrush(solid ? QBrush(color) : Qt::NoBrush);
    QPainterPath path;
    switch (shape) {
    case MarkerShape::Plus:
        path.moveTo(c.x(), box.top());
        path.lineTo(c.x(), box.bottom());
        path.moveTo(box.left(), c.y());
        path.lineTo(box.right(), c.y());
        break;
    case MarkerShape::Cross:
        path.moveTo(box.topLeft());
        path.lineTo(box.bottomRight());
        path.moveTo(box.topRight());
        path.lineTo(box.bottomLeft());
        break;
    case MarkerShape::Dot:
    case MarkerShape::SolidDot:
        path.addEllipse(box);
        break;
    case MarkerShape::Square:
    case MarkerShape::SolidSquare:
        path.addRect(box);
        break;
    case MarkerShape::Diamond:
        path.moveTo(c.x(), box.top());
        path.lineTo(box.right(), c.y());
        path.lineTo(c.x(), box.bottom());
        path.lineTo(box.left(), c.y());
        path.closeSubpath();
        break;
    case MarkerShape::SolidUpTriangle:
        path.moveTo(c.x(), box.top());
        path.lineTo(box.bottomRight());
        path.lineTo(box.bottomLeft());
        path.closeSubpath();
        break;
    case MarkerShape::DownTriangle:
    case MarkerShape::SolidDownTriangle:
        path.moveTo(box.topLeft());
        path.lineTo(box.topRight());
        path.lineTo(c.x(), box.bottom());
        path.closeSubpath();
        break;
    }
    p.drawPath(path);
    return image;
}

// The words of a text in lines no wider than `width` (a word wider than that has a line of its own).
QStringList wrappedLines(const QString& text, const QFontMetricsF& metrics, qreal width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines.append(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty()) {
        lines.append(line);
    }
    return lines;
}

// A chart titled by a main title and a subtitle: the main title in bold on the first line, elided to the
// chart's width, and the subtitle below it, wrapped to that width, so that it always shows whole (two
// charts of one analysis differ by their subtitles).
class TitledChart : public QChart {
public:
    TitledChart(QString main, QString sub) : main_(std::move(main)), sub_(std::move(sub)) {}

    // Sets the title for the chart's present width and title font.
    void fitTitle()
    {
        // The title's room: the chart less its margins and the text frame around the title; before the
        // chart has a size, no room is known and nothing is cut.
        const bool sized = size().width() > 0;
        const qreal width = std::max<qreal>(size().width() - margins().left() - margins().right() - 24, 40);
        QFont bold = titleFont();
        bold.setBold(true);
        QStringList lines;
        if (!main_.isEmpty()) {
            const QString shown = sized ? QFontMetricsF(bold).elidedText(main_, Qt::ElideRight, width) : main_;
            lines.append(QStringLiteral("<b>%1</b>").arg(shown.toHtmlEscaped()));
        }
        const QStringList sub = sized ? wrappedLines(sub_, QFontMetricsF(titleFont()), width) : QStringList{sub_};
        for (const QString& line : sub) {
            if (!line.isEmpty()) {
                lines.append(line.toHtmlEscaped());
            }
        }
        const QString html = lines.isEmpty() ? QString()
                                             : QStringLiteral("<div align=\"center\">%1</div>")
                                                   .arg(lines.join(QStringLiteral("<br>")));
        if (html != title()) {
            setTitle(html);
            if (layout()) {
                layout()->activate();  // the title is laid out for this size now, not at the next pass
            }
        }
    }

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override
    {
        QChart::resizeEvent(event);
        fitTitle();
    }

private:
    QString main_;
    QString sub_;
};

// The extent of some values: every value on a linear axis, the values above 0 on a logarithmic one.
struct Extent {
    double low = 0;
    double high = -1;  // below low: no value
    void add(double v)
    {
        if (high < low) {
            low = high = v;
        }
        low = std::min(low, v);
        high = std::max(high, v);
    }
    bool empty() const { return high < low; }
};

// A linear range that shows every value with a little room, never empty; the room never crosses 0, so
// values that are all positive (lives, sizes, Lr and Kr) keep their axis at 0.
std::pair<double, double> linearRange(const Extent& e)
{
    if (e.empty()) {
        return {0, 1};
    }
    const double pad = e.low == e.high ? (e.low == 0 ? 1 : std::abs(e.low) * 0.1) : (e.high - e.low) * 0.03;
    const double low = e.low >= 0 ? std::max(0.0, e.low - pad) : e.low - pad;
    const double high = e.high <= 0 ? std::min(0.0, e.high + pad) : e.high + pad;
    return {low, high > low ? high : low + 1};
}

void setAxisTitle(QAbstractAxis* axis, const QString& title)
{
    axis->setTitleText(title);
    QFont font = axis->titleFont();
    font.setPointSizeF(10);
    font.setBold(false);
    axis->setTitleFont(font);
}

QAbstractAxis* makeAxis(bool logarithmic, std::optional<std::pair<double, double>> fixed, const Extent& extent,
                        const QString& title)
{
    QAbstractAxis* axis = nullptr;
    if (logarithmic) {
        auto* log = new QLogValueAxis;
        log->setBase(10);
        log->setLabelFormat(QStringLiteral("%g"));
        log->setMinorTickCount(0);
        double lo = 0.1;
        double hi = 10;
        if (!extent.empty()) {
            lo = std::pow(10.0, std::floor(std::log10(extent.low)));
            hi = std::pow(10.0, std::ceil(std::log10(extent.high)));
            if (hi <= lo) {
                hi = lo * 10;
            }
        }
        log->setRange(lo, hi);
        axis = log;
    } else {
        auto* value = new QValueAxis;
        if (fixed) {
            Extent e;
            e.add(fixed->first);
            e.add(fixed->second);
            const auto [lo, hi] = e.low == e.high ? linearRange(e) : *fixed;
            value->setRange(lo, hi);
        } else {
            const auto [lo, hi] = linearRange(extent);
            value->setRange(lo, hi);
            value->applyNiceNumbers();
        }
        axis = value;
    }
    setAxisTitle(axis, title);
    return axis;
}

QXYSeries* makeSeries(const ChartSeries& s, const QColor& color)
{
    QXYSeries* series = nullptr;
    QList<QPointF> points = s.points;
    if (s.style == PlotStyle::Points) {
        auto* scatter = new QScatterSeries;
        scatter->setMarkerSize(kMarkerPixels);
        scatter->setBorderColor(Qt::transparent);
        series = scatter;
    } else {
        auto* line = new QLineSeries;
        if (s.style == PlotStyle::Step && points.size() > 1) {
            QList<QPointF> steps;
            for (qsizetype i = 0; i < points.size(); ++i) {
                if (i > 0) {
                    steps.append(QPointF(points[i].x(), points[i - 1].y()));
                }
                steps.append(points[i]);
            }
            points = steps;
        }
        series = line;
    }
    QPen pen(color, s.lineWidth);
    pen.setStyle(s.dash == LineDash::Dashed ? Qt::DashLine : Qt::SolidLine);
    series->setPen(pen);
    series->setColor(color);
    if (s.style == PlotStyle::Points || s.style == PlotStyle::PointsAndLine) {
        series->setMarkerSize(kMarkerPixels);
        series->setLightMarker(markerImage(s.marker, color));
    }
    series->setName(s.label);
    series->replace(points);
    return series;
}

void styleChart(QChart* chart)
{
    chart->setBackgroundBrush(Qt::white);
    chart->setDropShadowEnabled(false);
    QFont font = chart->titleFont();
    font.setPointSizeF(12);
    chart->setTitleFont(font);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
}

QChart* buildLineChart(const LineChartSpec& spec)
{
    auto* chart = new TitledChart(spec.mainTitle, spec.subTitle);
    styleChart(chart);
    chart->fitTitle();
    Extent xs, ys;
    for (const ChartSeries& s : spec.series) {
        for (const QPointF& p : s.points) {
            if (!spec.logX || p.x() > 0) {
                xs.add(p.x());
            }
            if (!spec.logY || p.y() > 0) {
                ys.add(p.y());
            }
        }
    }
    QAbstractAxis* x = makeAxis(spec.logX, spec.xRange, xs, spec.xTitle);
    QAbstractAxis* y = makeAxis(spec.logY, std::nullopt, ys, spec.yTitle);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (std::size_t i = 0; i < spec.series.size(); ++i) {
        const ChartSeries& s = spec.series[i];
        QXYSeries* series = makeSeries(s, s.color.value_or(kPalette[i % kPalette.size()]));
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
        if (s.label.isEmpty()) {
            for (QLegendMarker* marker : chart->legend()->markers(series)) {
                marker->setVisible(false);
            }
        }
    }
    return chart;
}

QChart* buildBarChart(const BarChartSpec& spec)
{
    auto* chart = new TitledChart(spec.mainTitle, spec.subTitle);
    styleChart(chart);
    chart->fitTitle();
    auto* set = new QBarSet(spec.seriesLabel);
    set->setColor(kPalette[0]);
    Extent values;
    values.add(0);
    for (double v : spec.values) {
        const double shown = v == kChartNullValue ? 0 : v;
        set->append(shown);
        values.add(shown);
    }
    auto* series = new QBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(spec.labels);
    setAxisTitle(x, spec.xTitle);
    x->setGridLineVisible(false);
    auto* y = static_cast<QValueAxis*>(makeAxis(false, spec.yRange, values, spec.yTitle));
    y->setGridLineVisible(false);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    chart->legend()->setVisible(false);
    return chart;
}

QChartView* makeView(const LineChartSpec& line, const std::optional<BarChartSpec>& bar, QWidget* parent)
{
    auto* view = new QChartView(bar ? buildBarChart(*bar) : buildLineChart(line), parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

}  // namespace

MarkerShape markerForPointType(std::int32_t pointType)
{
    switch (pointType) {
    case 0: return MarkerShape::Plus;
    case 1: return MarkerShape::Cross;
    case 2: return MarkerShape::Dot;
    case 3: return MarkerShape::SolidDot;
    case 4: return MarkerShape::Square;
    case 6: return MarkerShape::Diamond;
    case 9: return MarkerShape::SolidUpTriangle;
    case 10: return MarkerShape::DownTriangle;
    case 11: return MarkerShape::SolidDownTriangle;
    default: return MarkerShape::SolidSquare;
    }
}

LineChartSpec lineChartFromTable(std::int16_t mode, const QString& xTitle, const QString& yTitle,
                                 const QString& mainTitle, const QString& subTitle, std::int32_t method,
                                 const GridTable& table, std::int32_t pointType)
{
    LineChartSpec spec;
    spec.mainTitle = mainTitle;
    spec.subTitle = subTitle;
    spec.xTitle = xTitle;
    spec.yTitle = yTitle;
    spec.logY = mode < 0;
    spec.logX = mode <= -2;
    PlotStyle style = PlotStyle::Line;
    switch (method) {
    case 1: style = PlotStyle::Points; break;
    case 2: style = PlotStyle::PointsAndLine; break;
    case 3: style = PlotStyle::Step; break;
    default: break;
    }
    // The x range of mode -1 comes from every x cell; the search starts at 10000 and -10000.
    double smallest = 10000;
    double largest = -10000;
    for (int j = 0; j + 1 <= table.upperColumn(); j += 2) {
        ChartSeries series;
        series.label = table.text(0, j);
        series.style = style;
        series.marker = markerForPointType(pointType);
        for (int k = 1; k <= table.upperRow(); ++k) {
            const QString xText = table.text(k, j);
            if (xText.isEmpty()) {
                continue;
            }
            const double x = leadingNumber(xText);
            const double y = leadingNumber(table.text(k, j + 1));
            smallest = std::min(smallest, x);
            largest = std::max(largest, x);
            if (mode >= 0) {
                if (x == kChartNullValue || y == kChartNullValue) {
                    continue;
                }
            } else if (y <= 0 || (spec.logX && x <= 0)) {
                // No place on a logarithmic axis: a growth-rate curve ends at its threshold instead of
                // dropping to a made-up rate below it.
                continue;
            }
            series.points.append(QPointF(x, y));
        }
        spec.series.push_back(std::move(series));
    }
    if (mode == -1) {
        spec.xRange = std::make_pair(smallest, largest);
    }
    return spec;
}

BarChartSpec barChartFromTable(const QString& xTitle, const QString& yTitle, const QString& mainTitle,
                               const QString& subTitle, const GridTable& table, bool manualScale, float minY,
                               float maxY)
{
    BarChartSpec spec;
    spec.mainTitle = mainTitle;
    spec.subTitle = subTitle;
    spec.xTitle = xTitle;
    spec.yTitle = yTitle;
    if (table.upperRow() >= 0 && table.upperColumn() >= 0) {
        spec.seriesLabel = table.text(0, 0);
    }
    for (int j = 1; j <= table.upperRow() && table.upperColumn() >= 1; ++j) {
        spec.labels.append(table.text(j, 0));
        spec.values.append(static_cast<float>(leadingNumber(table.text(j, 1))));
    }
    if (manualScale) {
        spec.yRange = std::make_pair(double(minY), double(maxY));
    }
    return spec;
}

QString coordinateText(const QPointF& value)
{
    return formatNumberByMask(value.x(), QStringLiteral("0.###")) + QStringLiteral(", ") +
           formatNumberByMask(value.y(), QStringLiteral("0.##"));
}

struct ChartView::Impl {
    QVBoxLayout* layout = nullptr;
    QChartView* view = nullptr;
};

ChartView::ChartView(QWidget* parent) : QWidget(parent), impl_(std::make_unique<Impl>())
{
    impl_->layout = new QVBoxLayout(this);
    impl_->layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

ChartView::~ChartView() = default;

void ChartView::rebuild()
{
    QChartView* old = impl_->view;
    impl_->view = makeView(line_, bar_, this);
    impl_->view->setMouseTracking(true);
    impl_->view->viewport()->setMouseTracking(true);
    impl_->view->viewport()->installEventFilter(this);
    impl_->view->setWhatsThis(whatsThis());
    if (old) {
        delete impl_->layout->replaceWidget(old, impl_->view);  // the old widget's layout item
        delete old;
    } else {
        impl_->layout->addWidget(impl_->view);
    }
}

void ChartView::showLineChart(const LineChartSpec& spec)
{
    line_ = spec;
    bar_.reset();
    rebuild();
}

void ChartView::showBarChart(const BarChartSpec& spec)
{
    line_ = {};
    bar_ = spec;
    rebuild();
}

QPointF ChartView::valueAt(const QPoint& pixel) const
{
    const QPoint inViewport = impl_->view->viewport()->mapFrom(this, pixel);
    QChart* chart = impl_->view->chart();
    const QPointF inChart = chart->mapFromScene(impl_->view->mapToScene(inViewport));
    if (chart->series().isEmpty()) {
        return {};
    }
    return chart->mapToValue(inChart, chart->series().first());
}

QPoint ChartView::pixelOf(const QPointF& value) const
{
    QChart* chart = impl_->view->chart();
    if (chart->series().isEmpty()) {
        return {};
    }
    const QPointF inChart = chart->mapToPosition(value, chart->series().first());
    const QPoint inViewport = impl_->view->mapFromScene(chart->mapToScene(inChart));
    return impl_->view->viewport()->mapTo(this, inViewport);
}

bool ChartView::saveImage(const QString& path) const
{
    std::unique_ptr<QChartView> view(makeView(line_, bar_, nullptr));
    view->resize(kExportSize);
    if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(kExportSize);
        svg.setViewBox(QRect(QPoint(0, 0), kExportSize));
        svg.setTitle(line_.mainTitle.isEmpty() && bar_ ? bar_->mainTitle : line_.mainTitle);
        QPainter painter;
        if (!painter.begin(&svg)) {
            return false;
        }
        view->render(&painter);
        return painter.end();
    }
    return view->grab().save(path, "PNG");
}

void ChartView::print(QPrinter& printer) const
{
    std::unique_ptr<QChartView> view(makeView(line_, bar_, nullptr));
    QPainter painter;
    if (!painter.begin(&printer)) {
        return;
    }
    const QRect page = painter.viewport();
    view->resize(kExportSize);
    view->grab();  // lays the chart out at its size
    view->render(&painter, QRectF(page), QRect(), Qt::KeepAspectRatio);
    painter.end();
}

QWidget* ChartView::openMaximized()
{
    auto* dialog = new QDialog(window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setWindowTitle(isBarChart() ? bar_->mainTitle : line_.mainTitle);
    auto* layout = new QVBoxLayout(dialog);
    auto* copy = new ChartView(dialog);
    copy->documentFolder_ = documentFolder_;
    if (bar_) {
        copy->showBarChart(*bar_);
    } else {
        copy->showLineChart(line_);
    }
    layout->addWidget(copy);
    auto* close = new QPushButton(QStringLiteral("Close"), dialog);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::close);
    layout->addWidget(close, 0, Qt::AlignRight);
    dialog->showMaximized();
    return dialog;
}

void ChartView::launchExport()
{
    QString filter;
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Export Plot"), documentFolder(),
        QStringLiteral("PNG Image (*.png);;SVG Image (*.svg)"), &filter);
    if (path.isEmpty()) {
        return;
    }
    QString target = path;
    if (QFileInfo(target).suffix().isEmpty()) {
        target += filter.contains(QStringLiteral("svg")) ? QStringLiteral(".svg") : QStringLiteral(".png");
    }
    saveImage(target);
}

QString ChartView::documentFolder() const
{
    const QString folder = documentFolder_ ? documentFolder_() : QString();
    return folder.isEmpty() || !QFileInfo(folder).isDir() ? QDir::homePath() : folder;
}

void ChartView::preparePrinter(QPrinter& printer) const
{
    printer.setPageOrientation(QPageLayout::Landscape);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        printer.setOutputFileName(QDir(documentFolder()).filePath(QStringLiteral("print.pdf")));
    }
}

void ChartView::launchPrint()
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        print(printer);
    }
}

bool ChartView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == impl_->view->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            emit pointerMoved(valueAt(impl_->view->viewport()->mapTo(this, mouse->position().toPoint())));
            break;
        }
        case QEvent::MouseButtonPress:
            emit pressed(static_cast<QMouseEvent*>(event)->button());
            break;
        case QEvent::MouseButtonRelease:
            emit clicked();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SetupLineGraph(ChartView& chart, std::int16_t mode, const QString& xTitle, const QString& yTitle,
                    const QString& mainTitle, const QString& subTitle, std::int32_t method, const GridTable& table,
                    std::int32_t pointType)
{
    chart.showLineChart(lineChartFromTable(mode, xTitle, yTitle, mainTitle, subTitle, method, table, pointType));
}

void SetupBarGraph(ChartView& chart, std::int16_t style, const QString& xTitle, const QString& yTitle,
                   const QString& mainTitle, const QString& subTitle, const GridTable& table,
                   std::int16_t manualScale, float minY, float maxY)
{
    (void)style;  // bars are the chart's only plotting method
    chart.showBarChart(barChartFromTable(xTitle, yTitle, mainTitle, subTitle, table, manualScale != 0, minY, maxY));
}

}  // namespace corvane
