#include "results/fad_window.hpp"

#include "model/app_state.hpp"
#include "model/message_sink.hpp"
#include "model/results_record.hpp"
#include "results/chart_facade.hpp"
#include "results/results_host.hpp"
#include "results/results_windows.hpp"
#include "results/tables/case_end.hpp"

#include <algorithm>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QSvgWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>
#include <utility>

namespace corvane {
namespace {

const char* const kOverviewText =
    "The CorVANE Failure Assessment Diagram (FAD) screens enable the results of CorVANE analyses to be displayed "
    "as BS 7910 Level 3C (J-Based) FADs.  Level 3C FADs are derived from the results of elastic-plastic J "
    "analyses. There are many advantages of using Level 3C FADs in engineering critical assessments (ECAs).  "
    "Please click one of the command buttons above.";

const char* const kExamplesText =
    "Several different kinds of FADs may result from an ECA performed using CorVANE: reflecting the fact that "
    "fifteen different analysis options are available for ECA. Some typical FAD results can be viewed by selecting "
    "from the examples below:";

const char* const kAdvantagesHtml =
    "<style>body { font-size: 10pt; } li { margin-bottom: 8px; }</style>"
    "<p>J-based Level 3C failure assessment diagrams describe the flawed pipe itself, where a Level 2B "
    "(material-dependent) diagram describes the material alone. In CorVANE this brings five advantages:</p>"
    "<ol>"
    "<li><b>A J estimation scheme from elastic-plastic analyses.</b> J at the crack front comes from an estimation "
    "scheme derived from elastic-plastic finite-element J analyses of flawed pipes.</li>"
    "<li><b>Curves made for the case.</b> The failure assessment curves are generated from that scheme, so each "
    "one reflects the material's stress-strain behaviour, the flaw size and geometry, the pipe OD/t and the type "
    "of loading.</li>"
    "<li><b>Lr from pipe limit loads.</b> Lr, the applied load over the plastic limit load, comes from limit-load "
    "equations for combined axial force, bending moment and internal pressure, fitted to fully plastic "
    "solutions.</li>"
    "<li><b>Kr that follows the stress through the wall.</b> Kr, K over the fracture toughness, is found with weight "
    "functions, which capture the variation of stress through the wall thickness (weld residual stress, "
    "bending).</li>"
    "<li><b>Safer where it matters.</b> There are cases in which a Level 2B assessment is non-conservative; the "
    "Level 3C assessment shows them.</li>"
    "</ol>";

const std::array<const char*, 4> kExampleCaptions{
    "Service Fatigue following Reeling and Installation Fatigue (Option 2) ", "Reeling (Option 4)",
    "Critical Ductile Flaw Size (Option 13) ", "Service Fatigue of Offset Embedded Flaw (Option 1)"};

const std::array<const char*, 3> kFigures{":/fad/embedded_flaw.svg", ":/fad/surface_flaw.svg",
                                          ":/fad/through_wall_flaw.svg"};

LineChartSpec fadSpec(const QString& title, const QString& subtitle, FadChartPoints points)
{
    LineChartSpec spec;
    spec.mainTitle = title;
    spec.subTitle = subtitle;
    spec.xTitle = QStringLiteral("Lr");
    spec.yTitle = QStringLiteral("Kr");
    ChartSeries initial{QStringLiteral("FAC: Initial Flaw"), std::move(points.initialCurve), PlotStyle::Line,
                        MarkerShape::SolidSquare, QColor(0, 255, 0), LineDash::Dashed, 2};
    ChartSeries final{QStringLiteral("FAC: Final Flaw"), std::move(points.finalCurve), PlotStyle::Line,
                      MarkerShape::SolidSquare, QColor(255, 0, 0), LineDash::Solid, 1};
    ChartSeries assessment{QStringLiteral("Assessment Points"), std::move(points.assessment), PlotStyle::Points,
                           MarkerShape::SolidDot, QColor(0, 0, 255), LineDash::Solid, 1};
    spec.series = {std::move(initial), std::move(final), std::move(assessment)};
    return spec;
}

// An illustrative failure assessment curve: Kr = (1 - 0.14 Lr^2)(0.3 + 0.7 exp(-0.65 Lr^6)) scaled by
// `scale`, up to the cut-off `lrMax`, then down to Kr = 0.
QList<QPointF> illustrativeCurve(double scale, double lrMax)
{
    QList<QPointF> curve;
    for (int p = 0; p < 99; ++p) {
        const double lr = lrMax * p / 98.0;
        curve.append(QPointF(lr, scale * (1 - 0.14 * lr * lr) * (0.3 + 0.7 * std::exp(-0.65 * std::pow(lr, 6)))));
    }
    curve.append(QPointF(lrMax, 0));
    return curve;
}

// The four example FADs: authored assessment tracks on illustrative curves.
LineChartSpec exampleFad(int example)
{
    FadChartPoints points;
    points.initialCurve = illustrativeCurve(1.0, 1.15);
    points.finalCurve = illustrativeCurve(0.92, 1.1);
    QString desc;
    switch (example) {
    case 0:  // service fatigue after reeling and installation: the flaw grows at a steady load
        desc = QStringLiteral("Service Fatigue - Stage 1 Outside Surface Flaw: Tip 1");
        for (int q = 0; q < 30; ++q) {
            points.assessment.append(QPointF(0.42 + 0.004 * q, 0.28 + 0.016 * q));
        }
        break;
    case 1:  // reeling: each reel strains the pipe near and beyond the limit load
        desc = QStringLiteral("Reeling - Stage 1 Outside Surface Flaw: Tip 1");
        for (int q = 0; q < 12; ++q) {
            points.assessment.append(QPointF(0.96 + 0.008 * (q % 3), 0.36 + 0.017 * q));
        }
        break;
    case 2:  // ductile tearing up to instability on the final flaw's curve
        desc = QStringLiteral("Ductile Instability - Stage 1 Outside Surface Flaw: Tip 1");
        for (int q = 0; q <= 20; ++q) {
            const double lr = 0.55 + 0.0215 * q;
            const double onCurve = 0.92 * (1 - 0.14 * lr * lr) * (0.3 + 0.7 * std::exp(-0.65 * std::pow(lr, 6)));
            points.assessment.append(QPointF(lr, onCurve * (0.75 + 0.0125 * q)));
        }
        break;
    default:  // service fatigue of an embedded flaw: the tip on the offset side
        desc = QStringLiteral("Service Fatigue - Stage 1 Embedded Flaw: Tip 1");
        for (int q = 0; q < 25; ++q) {
            points.assessment.append(QPointF(0.3 + 0.002 * q, 0.22 + 0.02 * q));
        }
        break;
    }
    return fadSpec(QStringLiteral("Illustration: ") + desc,
                   QStringLiteral("Illustrative points and curves, not calculated results"), std::move(points));
}

QFont labelFont(QWidget* w)
{
    QFont font = w->font();
    font.setPointSizeF(9.75);
    return font;
}

// The controls of a list that the last page build shows.
template <typename Control>
std::vector<Control*> shownOf(const std::vector<Control*>& controls)
{
    std::vector<Control*> shown;
    for (Control* c : controls) {
        if (!c->isHidden()) {
            shown.push_back(c);
        }
    }
    return shown;
}

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

}  // namespace

bool FadWindow::canOpen(AppState& app)
{
    if (app.OutputRecordCount < 1 || std::as_const(app.results.OutputRecord)[1].FLAWID.isEmpty()) {
        app.messages().show(QStringLiteral("No results records to display, please recalculate"));
        return false;
    }
    return true;
}

FadWindow::FadWindow(AppState& app, ResultsWindows& windows, QWidget* parent)
    : ResultsChildWindow(app, windows.host(), -800, app.FADLoaded, parent), windows_(windows)
{
    setWindowTitle(QStringLiteral("FAD Plots"));
    resize(twips(15000), twips(9000));

    const std::array<const char*, 4> captions{"FAD Overview", "View Advantages", "View Examples", "Select FAD Plots"};
    auto* commandRow = new QHBoxLayout;
    commandRow->setSpacing(0);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        commands_[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        commands_[i]->setFixedSize(twips(2000), twips(495));
        // The button of the page shown stays down, like a tab.
        commands_[i]->setCheckable(true);
        commands_[i]->setAutoExclusive(true);
        commandRow->addWidget(commands_[i]);
        connect(commands_[i], &QPushButton::clicked, this, [this, i] { showFrame(static_cast<int>(i)); });
    }
    commandRow->addStretch();
    frames_ = new QStackedWidget(this);
    buildOverview();
    buildAdvantages();
    buildExamples();
    buildPlotsPage();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(commandRow);
    layout->addWidget(frames_, 1);

    {
        const QSignalBlocker block(flawList_);
        for (int r = 1; r <= app_.OutputRecordCount; ++r) {
            flawList_->addItem(std::as_const(app_.results.OutputRecord)[r].FLAWID);
        }
        flawList_->setCurrentIndex(flawList_->count() > 0 ? 0 : -1);
    }
    state_.SelectedFADOption = -1;
    showFrame(0);
    showExample(-1);
    state_.CurrentFADChoice = 0;
}

void FadWindow::buildOverview()
{
    auto* frame = new QGroupBox(QStringLiteral("Overview"), frames_);
    auto* text = new QLabel(QString::fromLatin1(kOverviewText), frame);
    text->setWordWrap(true);
    text->setFont(labelFont(text));
    auto* picture = new QSvgWidget(QStringLiteral(":/fad/overview.svg"), frame);
    picture->setMinimumSize(twips(4000), twips(2000));
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(text);
    layout->addWidget(picture, 1);
    frames_->addWidget(frame);
}

void FadWindow::buildAdvantages()
{
    auto* frame = new QGroupBox(QStringLiteral("Advantages"), frames_);
    auto* text = new QTextBrowser(frame);
    text->setHtml(QString::fromLatin1(kAdvantagesHtml));
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(text);
    frames_->addWidget(frame);
}

void FadWindow::buildExamples()
{
    auto* frame = new QGroupBox(QStringLiteral("Examples"), frames_);
    auto* text = new QLabel(QString::fromLatin1(kExamplesText), frame);
    text->setWordWrap(true);
    text->setFont(labelFont(text));
    auto* choices = new QVBoxLayout;
    auto* pictures = new QStackedWidget(frame);
    pictures->addWidget(new QWidget(pictures));  // page 0: no example
    for (std::size_t i = 0; i < exampleOptions_.size(); ++i) {
        exampleOptions_[i] = new QRadioButton(QString::fromLatin1(kExampleCaptions[i]), frame);
        exampleOptions_[i]->setMinimumSize(twips(2415), twips(1095));
        exampleOptions_[i]->setStyleSheet(QStringLiteral("QRadioButton { text-align: left; }"));
        choices->addWidget(exampleOptions_[i]);
        connect(exampleOptions_[i], &QRadioButton::clicked, this, [this, i] { showExample(static_cast<int>(i)); });
        exampleCharts_[i] = new ChartView(pictures);
        exampleCharts_[i]->showLineChart(exampleFad(static_cast<int>(i)));
        pictures->addWidget(exampleCharts_[i]);
    }
    choices->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(choices);
    body->addWidget(pictures, 1);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(text);
    layout->addLayout(body, 1);
    frames_->addWidget(frame);
}

void FadWindow::buildPlotsPage()
{
    auto* frame = new QGroupBox(QStringLiteral("FAD Plots"), frames_);
    plots_ = new QWidget(frame);  // controls stand at their design places inside the frame
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(plots_);
    auto* prompt = new QLabel(QStringLiteral("Display FAD Plots for the Initial Flaw choice:"), plots_);
    flawList_ = new QComboBox(plots_);
    details_ = new QPushButton(QStringLiteral("Display FAD Fracture Mechanics Details for Current Initial Flaw"), plots_);
    // The first line: each control as wide as its text needs, at least its design width.
    int left = twips(120);
    const std::array<std::tuple<QWidget*, int, int, int>, 3> firstLine{
        {{prompt, 240, 3375, 255}, {flawList_, 200, 4815, 315}, {details_, 150, 5055, 375}}};
    for (const auto& [control, top, width, height] : firstLine) {
        const int w = std::max(twips(width), control->sizeHint().width());
        control->setGeometry(left, twips(top), w, std::max(twips(height), control->sizeHint().height()));
        left += w + twips(105);
    }
    choiceText_ = new QLabel(plots_);
    choiceText_->setWordWrap(true);
    choiceText_->setFont(labelFont(choiceText_));
    place(choiceText_, kFadLeftColumn, kFadChoiceTextTop, 19335, kFadChoiceTextHeight);
    choiceText_->hide();
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        figures_[i] = new QSvgWidget(QString::fromLatin1(kFigures[i]), plots_);
        figures_[i]->setStyleSheet(QStringLiteral("border: 1px solid black;"));
        place(figures_[i], kFadFigureLeft, 0, 2130, 1890);
        figures_[i]->hide();
    }
    chart_ = new ChartView(plots_);
    proposeScenarioFolder(app_, *chart_);
    place(chart_, 8040, 1440, 4575, 3135);
    chart_->hide();
    const std::array<const char*, 3> captions{"Maximize Plot", "Export Plot", "Print Plot"};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        chartButtons_[i] = new QPushButton(QString::fromLatin1(captions[i]), plots_);
        chartButtons_[i]->resize(std::max(twips(1125), chartButtons_[i]->sizeHint().width()),
                                 chartButtons_[i]->sizeHint().height());
        chartButtons_[i]->move(twips(7980 + 1200 * static_cast<int>(i)), twips(1440) - chartButtons_[i]->height() - 4);
    }
    xyLabel_ = new QLabel(plots_);
    xyLabel_->setGeometry(twips(11760), chartButtons_[0]->y(), twips(1665), chartButtons_[0]->height());
    connect(chartButtons_[0], &QPushButton::clicked, chart_, &ChartView::launchMaximize);
    connect(chartButtons_[1], &QPushButton::clicked, chart_, &ChartView::launchExport);
    connect(chartButtons_[2], &QPushButton::clicked, chart_, &ChartView::launchPrint);
    connect(chart_, &ChartView::pointerMoved, this,
            [this](const QPointF& value) { xyLabel_->setText(coordinateText(value)); });
    connect(flawList_, &QComboBox::currentIndexChanged, this, [this](int index) { chooseFlaw(index); });
    connect(details_, &QPushButton::clicked, this, &FadWindow::showDetails);
    plots_->installEventFilter(this);
    frames_->addWidget(frame);
}

bool FadWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == plots_ && event->type() == QEvent::Resize) {
        layoutPlotsPage();
    }
    return QWidget::eventFilter(watched, event);
}

void FadWindow::layoutPlotsPage()
{
    const int width = plots_->width();
    const int height = plots_->height();
    choiceText_->resize(std::max(1, width - twips(480)), choiceText_->height());
    chart_->resize(std::max(1, width - chart_->x() - twips(300)), std::max(1, height - chart_->y() - twips(200)));
    int left = width - xyLabel_->width() - twips(300);
    xyLabel_->move(left, xyLabel_->y());
    for (int i = 2; i >= 0; --i) {
        left -= chartButtons_[static_cast<std::size_t>(i)]->width() + twips(200);
        chartButtons_[static_cast<std::size_t>(i)]->move(left, chartButtons_[static_cast<std::size_t>(i)]->y());
    }
}

int FadWindow::currentFrame() const { return frames_->currentIndex(); }

void FadWindow::showFrame(int frame)
{
    frames_->setCurrentIndex(std::clamp(frame, 0, 3));
    QPushButton* own = commands_[static_cast<std::size_t>(frames_->currentIndex())];
    own->setChecked(true);
    // A focus frame left on another page's button would name the wrong page.
    if (std::find(commands_.begin(), commands_.end(), focusWidget()) != commands_.end()) {
        own->setFocus(Qt::OtherFocusReason);
    }
    if (frame == 3) {
        FADPlotsSetup();
    }
}

void FadWindow::showExample(int example)
{
    auto* pictures = static_cast<QStackedWidget*>(exampleCharts_[0]->parentWidget());
    const bool known = example >= 0 && example < static_cast<int>(exampleCharts_.size());
    pictures->setCurrentIndex(known ? example + 1 : 0);
}

int FadWindow::shownExample() const
{
    return static_cast<QStackedWidget*>(exampleCharts_[0]->parentWidget())->currentIndex() - 1;
}

void FadWindow::chooseFadChoice(int choice)
{
    state_.CurrentFADChoice = static_cast<std::int16_t>(choice);
    FADPlotsSetup();
}

void FadWindow::chooseOption(int option)
{
    if (busy_) {
        return;
    }
    state_.SelectedFADOption = static_cast<std::int16_t>(option);
    FADPlotsSetup();
}

void FadWindow::chooseFlaw(int listIndex)
{
    (void)listIndex;
    if (!busy_) {
        FADPlotsSetup();
    }
}

void FadWindow::showDetails()
{
    const int index = flawList_->currentIndex();
    state_.CurrentRecordIdx = static_cast<std::int16_t>(index + 1);
    const int r = std::clamp(index + 1, 0, kOutputRecordUpper);
    const QString& details = std::as_const(app_.results.OutputRecord)[r].FADDETAILS;
    windows_.showText(QStringLiteral("FAD Fracture Details for Initial Flaw: ") + flawList_->currentText(),
                      fadDetailsNote(app_.results.RESULTSANALYSISTYPE, details) + details, -814);
}

QPushButton* FadWindow::ensureChoiceButton(int choice)
{
    while (static_cast<int>(choiceButtons_.size()) <= choice) {
        const int n = static_cast<int>(choiceButtons_.size());
        auto* button = new QPushButton(plots_);
        button->resize(twips(kFadChoiceButtonWidth), twips(kFadChoiceButtonHeight) + 4);
        button->setCheckable(true);
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, n] { chooseFadChoice(n); });
        choiceButtons_.push_back(button);
    }
    return choiceButtons_[static_cast<std::size_t>(choice)];
}

QLabel* FadWindow::ensureNote(int i)
{
    while (static_cast<int>(notes_.size()) <= i) {
        auto* note = new QLabel(plots_);
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        note->setFont(labelFont(note));
        note->resize(twips(4995), twips(kFadNoteHeight));
        note->hide();
        notes_.push_back(note);
    }
    return notes_[static_cast<std::size_t>(i)];
}

QRadioButton* FadWindow::ensureOption(int i)
{
    while (static_cast<int>(options_.size()) <= i) {
        const int n = static_cast<int>(options_.size());
        auto* option = new QRadioButton(plots_);
        option->setAutoExclusive(false);
        option->resize(twips(5000), twips(kFadOptionHeight));
        option->hide();
        connect(option, &QRadioButton::clicked, this, [this, n] { chooseOption(n); });
        options_.push_back(option);
    }
    return options_[static_cast<std::size_t>(i)];
}

void FadWindow::FADPlotsSetup()
{
    choiceText_->hide();
    for (auto* b : choiceButtons_) {
        b->hide();
    }
    for (auto* n : notes_) {
        n->hide();
    }
    for (auto* o : options_) {
        o->hide();
    }
    for (auto* f : figures_) {
        f->hide();
    }
    const FadPage page = corvane::FADPlotsSetup(app_, state_, flawList_->currentIndex());
    int lineTop = -1;
    int lineRight = 0;
    for (const FadElement& e : page.elements) {
        QWidget* control = nullptr;
        switch (e.kind) {
        case FadElementKind::ChoiceText:
            choiceText_->setText(e.caption);
            control = choiceText_;
            break;
        case FadElementKind::ChoiceButton: {
            QPushButton* button = ensureChoiceButton(std::clamp(e.index, 0, 99));
            button->setText(e.caption);
            button->resize(std::max(twips(kFadChoiceButtonWidth), button->sizeHint().width()), button->height());
            control = button;
            break;
        }
        case FadElementKind::Note:
            ensureNote(e.index)->setText(e.caption);
            control = notes_[static_cast<std::size_t>(e.index)];
            break;
        case FadElementKind::Figure:
            control = figures_[static_cast<std::size_t>(e.index)];
            break;
        case FadElementKind::Option: {
            QRadioButton* option = ensureOption(e.index);
            option->setText(e.caption);
            option->setChecked(false);
            control = option;
            break;
        }
        }
        int left = twips(e.left);
        if (e.kind == FadElementKind::ChoiceButton) {
            // Buttons on one line follow each other by their own widths.
            if (lineTop == e.top) {
                left = std::max(left, lineRight + twips(50));
            }
            lineTop = e.top;
            lineRight = left + control->width();
        }
        control->move(left, twips(e.top));
        control->show();
    }
    for (std::size_t n = 0; n < choiceButtons_.size(); ++n) {
        choiceButtons_[n]->setChecked(static_cast<int>(n) == state_.CurrentFADChoice);
    }
    chart_->hide();
    if (!page.drawChart) {
        return;
    }
    busy_ = true;
    options_[static_cast<std::size_t>(state_.SelectedFADOption)]->setChecked(true);
    busy_ = false;
    LoadFADPlot(state_.SelectedFADOption);
}

void FadWindow::LoadFADPlot(int option)
{
    if (option < 0 || option >= static_cast<int>(state_.OptionTable.size())) {
        return;
    }
    const FadOptionEntry& entry = state_.OptionTable[static_cast<std::size_t>(option)];
    state_.CurrentFlawStage = entry.flawStage;
    state_.CurrentTip = entry.tip;
    const int r = std::clamp<int>(state_.CurrentRecordIdx, 0, kOutputRecordUpper);
    const ResultsRecord& record = std::as_const(app_.results.OutputRecord)[r];
    chart_->showLineChart(fadSpec(fadChartTitle(state_), record.FLAWID,
                                  fadChartPoints(record, state_.CurrentFADChoice, entry.flawStage, entry.tip)));
    chart_->show();
    layoutPlotsPage();
}

std::vector<QPushButton*> FadWindow::visibleChoiceButtons() const { return shownOf(choiceButtons_); }

std::vector<QLabel*> FadWindow::visibleNotes() const { return shownOf(notes_); }

std::vector<QRadioButton*> FadWindow::visibleOptions() const { return shownOf(options_); }

QWidget* FadWindow::visibleFigure() const
{
    for (auto* f : figures_) {
        if (!f->isHidden()) {
            return f;
        }
    }
    return nullptr;
}

QPushButton* FadWindow::choiceButton(int choice) const
{
    return choice >= 0 && choice < static_cast<int>(choiceButtons_.size()) ? choiceButtons_[static_cast<std::size_t>(choice)]
                                                                           : nullptr;
}

QRadioButton* FadWindow::option(int i) const
{
    return i >= 0 && i < static_cast<int>(options_.size()) ? options_[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace corvane
