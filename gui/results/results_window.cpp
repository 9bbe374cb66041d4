#include "results/results_window.hpp"

#include "model/app_state.hpp"
#include "model/grid_text.hpp"
#include "results/bar_choice_dialog.hpp"
#include "results/chart_facade.hpp"
#include "results/grid_output.hpp"
#include "results/results_host.hpp"
#include "results/results_windows.hpp"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QHelpEvent>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

#include <utility>

namespace corvane {
namespace {

constexpr int kChartMinimumHeightTwips = 4800;

}  // namespace

ResultsWindow::ResultsWindow(AppState& app, ResultsWindows& windows, QWidget* parent)
    : ResultsChildWindow(app, windows.host(), 800, app.ResultsLoaded, parent), windows_(windows), model_(nullptr, this)
{
    setWindowTitle(QStringLiteral("Analysis Results"));
    resize(twips(6585), twips(8250));

    chart_ = new ChartView(this);
    proposeScenarioFolder(app, *chart_);
    xyLabel_ = new QLabel(this);
    xyLabel_->setMinimumWidth(twips(1665));
    const std::array<std::pair<const char*, int>, 6> captions{{{"Close", 1125},
                                                              {"Copy Results to Clipboard", 2475},
                                                              {"Export Plot", 1125},
                                                              {"Print Plot", 1125},
                                                              {"Analysis Details", 1365},
                                                              {"Maximize Plot", 1125}}};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        buttons_[i] = makeButton(this, QString::fromLatin1(captions[i].first), captions[i].second);
    }
    errors_ = new QPlainTextEdit(this);
    errors_->setReadOnly(true);
    errors_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    errors_->setFixedHeight(twips(585) + 12);
    grid_ = new QTableView(this);
    grid_->setModel(&model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid_->horizontalHeader()->hide();  // the table's first rows are its header
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->setTextElideMode(Qt::ElideRight);
    grid_->viewport()->installEventFilter(this);
    addGridMenu(
        grid_, [this] { copyResults(); },
        [this] { saveGridWithDialog(this, app_, {}, app_.grids[GridId::RESULTSCONSTANT]); },
        [this] { previewGrid(this, {}, app_.grids[GridId::RESULTSCONSTANT], QDateTime::currentDateTime()); });

    auto* chartButtons = new QHBoxLayout;
    chartButtons->addStretch();
    chartButtons->addWidget(xyLabel_);
    chartButtons->addWidget(buttons_[5]);
    chartButtons->addWidget(buttons_[2]);
    chartButtons->addWidget(buttons_[3]);
    auto* top = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(chart_, 1);
    topLayout->addLayout(chartButtons);
    topLayout->addWidget(new QLabel(QStringLiteral("Error Messages:"), top));
    topLayout->addWidget(errors_);
    auto* bottom = new QWidget(this);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(new QLabel(QStringLiteral("Calculation Results:"), bottom));
    bottomLayout->addWidget(grid_, 1);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(top);
    splitter->addWidget(bottom);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setChildrenCollapsible(false);
    // A window shorter than its contents need (tiled among the screens) scrolls them: the chart keeps a
    // useful height instead of being squeezed out.
    chart_->setMinimumHeight(twips(kChartMinimumHeightTwips));
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(splitter, 1);
    contentLayout->addLayout(commandRow({buttons_[1], buttons_[4]}, buttons_[0]));
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);

    connect(buttons_[0], &QPushButton::clicked, this, &QWidget::close);
    connect(buttons_[1], &QPushButton::clicked, this, &ResultsWindow::copyResults);
    connect(buttons_[2], &QPushButton::clicked, chart_, &ChartView::launchExport);
    connect(buttons_[3], &QPushButton::clicked, chart_, &ChartView::launchPrint);
    connect(buttons_[4], &QPushButton::clicked, this, [this] {
        windows_.showText(QStringLiteral("Analysis Details"), app_.results.RESULTSINFO, 814);
    });
    connect(buttons_[5], &QPushButton::clicked, chart_, &ChartView::launchMaximize);
    connect(chart_, &ChartView::pointerMoved, this,
            [this](const QPointF& value) { xyLabel_->setText(coordinateText(value)); });
    connect(chart_, &ChartView::pressed, this, [this](Qt::MouseButton button) {
        lastChartButton_ = button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4;
    });
    connect(chart_, &ChartView::clicked, this, &ResultsWindow::chartClicked);
}

void ResultsWindow::bindTable()
{
    model_.bind(&app_.grids[GridId::RESULTSCONSTANT]);
    grid_->resizeColumnsToContents();
    for (int j = 0; j < model_.columnCount(); ++j) {
        grid_->setColumnWidth(j, grid_->columnWidth(j) * 6 / 5);
    }
    firstColumnWidth_ = model_.columnCount() > 0 ? grid_->columnWidth(0) : 0;
    fitFirstColumn();
    if (model_.rowCount() > 0) {
        grid_->setCurrentIndex(model_.index(0, 0));
    }
}

void ResultsWindow::fitFirstColumn()
{
    if (firstColumnWidth_ <= 0) {
        return;
    }
    const int floor = grid_->fontMetrics().averageCharWidth() * 24;
    int first = std::min(firstColumnWidth_, std::max(floor, width() / 4));
    // Where the result columns do not fit beside it, the title column gives way down to its floor, so that
    // the last column (how each case ended) is not cut at the window's edge.
    int others = 0;
    for (int j = 1; j < model_.columnCount(); ++j) {
        others += grid_->columnWidth(j);
    }
    const int room = grid_->viewport()->width() - others;
    if (room < first) {
        first = std::max(floor, room);
    }
    grid_->setColumnWidth(0, first);
}

void ResultsWindow::resizeEvent(QResizeEvent* event)
{
    ResultsChildWindow::resizeEvent(event);
    fitFirstColumn();
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = grid_->indexAt(help->pos());
        const QString text = index.isValid() ? index.data().toString() : QString();
        // The padding of a cell is left to the style; a text near the column's width counts as cut.
        if (!text.isEmpty() && grid_->fontMetrics().horizontalAdvance(text) + 8 > grid_->columnWidth(index.column())) {
            QToolTip::showText(help->globalPos(), text, grid_->viewport());
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return ResultsChildWindow::eventFilter(watched, event);
}

void ResultsWindow::copyResults()
{
    QString text = XArrayToText(app_, app_.grids[GridId::RESULTSCONSTANT]);
    text.remove(QChar(0));
    putOnClipboard(text);
}

void ResultsWindow::chartClicked()
{
    const int count = app_.OutputRecordCount;
    if (lastChartButton_ != 1 || app_.results.RESULTSANALYSISTYPE == 3 || count < 1) {
        return;
    }
    const ResultsVariableNames names = windows_.variableNames();
    std::vector<std::pair<int, QString>> entries;
    for (int r : nearestRecords(app_.results, count, clickedPoint(xyLabel_->text()))) {
        entries.emplace_back(r, recordEntryText(app_.results, r, names));
    }
    BarChoiceDialog& dialog = windows_.barChoice();
    dialog.fill(variablesCaption(names), entries);
    host_.showModal(dialog);
}

}  // namespace corvane
