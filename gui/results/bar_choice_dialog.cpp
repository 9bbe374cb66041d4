#include "results/bar_choice_dialog.hpp"

#include "corvane.h"
#include "model/app_state.hpp"
#include "model/results_record.hpp"
#include "results/chart_facade.hpp"
#include "results/popup_windows.hpp"
#include "results/results_host.hpp"
#include "results/window_parts.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWhatsThis>

#include <utility>

namespace corvane {

BarChoiceDialog::BarChoiceDialog(AppState& app, ResultsHost& host, QWidget* parent)
    : QDialog(parent), app_(app), host_(host)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Choose Result to Chart"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    setMinimumSize(twips(2000), twips(3225));

    variables_ = new QLabel(this);
    records_ = new QComboBox(this);
    records_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (std::size_t i = 0; i < modeOptions_.size(); ++i) {
        modeOptions_[i] = new QRadioButton(this);
        modeOptions_[i]->hide();
        connect(modeOptions_[i], &QRadioButton::clicked, this, [this, i] { modeChosen(static_cast<int>(i)); });
    }
    noTransition_ = new QLabel(QStringLiteral("No Crack Transitioning Selected"), this);
    noTransition_->hide();
    barCount_ = new QLineEdit(this);
    barCount_->setMaximumWidth(twips(600));
    barCount_->setText(QString::number(app_.stores.NUMTOBARPLOT < 1 ? 5 : app_.stores.NUMTOBARPLOT));
    auto* whatsThis = new QPushButton(QStringLiteral("What's This Help"), this);
    close_ = new QPushButton(QStringLiteral("Close"), this);
    chartButtons_[0] = new QPushButton(QStringLiteral("Show Height Damage Bar Chart"), this);
    chartButtons_[1] = new QPushButton(QStringLiteral("Show Length Damage Bar Chart"), this);
    info_ = new QPushButton(QStringLiteral("Show Info"), this);
    for (QPushButton* b : {whatsThis, close_, chartButtons_[0], chartButtons_[1], info_}) {
        b->setAutoDefault(false);
    }
    const bool reeling = app_.stores.integers[CORVANE_I02_ioption] == 4;
    info_->setVisible(reeling);
    chartButtons_[0]->setVisible(!reeling);
    chartButtons_[1]->setVisible(!reeling);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Results:  (sorted by proximity to mouse cursor on graph)"), this));
    layout->addWidget(variables_);
    layout->addWidget(records_);
    layout->addWidget(new QLabel(QStringLiteral("Available Modes:"), this));
    for (QRadioButton* option : modeOptions_) {
        layout->addWidget(option);
    }
    layout->addWidget(noTransition_);
    layout->addStretch();
    auto* commands = new QHBoxLayout;
    commands->addWidget(new QLabel(QStringLiteral("Number of Bars to Plot:"), this));
    commands->addWidget(barCount_);
    commands->addStretch();
    commands->addWidget(whatsThis);
    commands->addWidget(close_);
    commands->addWidget(chartButtons_[0]);
    commands->addWidget(chartButtons_[1]);
    commands->addWidget(info_);
    layout->addLayout(commands);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        resize(screen->availableGeometry().width() * 95 / 100, twips(2850) + 60);
    }

    connect(records_, &QComboBox::currentIndexChanged, this, [this] { recordChosen(); });
    connect(barCount_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString count = QString::number(barCountFromText(text));
        if (count != text) {
            const QSignalBlocker block(barCount_);
            barCount_->setText(count);
        }
    });
    connect(chartButtons_[0], &QPushButton::clicked, this, [this] { showBars(0); });
    connect(chartButtons_[1], &QPushButton::clicked, this, [this] { showBars(1); });
    connect(info_, &QPushButton::clicked, this, &BarChoiceDialog::showInfo);
    connect(whatsThis, &QPushButton::clicked, this, [] { QWhatsThis::enterWhatsThisMode(); });
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
}

void BarChoiceDialog::fill(const QString& variablesCaption, const std::vector<std::pair<int, QString>>& entries)
{
    chartButtons_[0]->setEnabled(true);
    chartButtons_[1]->setEnabled(true);
    variables_->setText(variablesCaption);
    {
        const QSignalBlocker block(records_);
        records_->clear();
        for (const auto& [record, text] : entries) {
            records_->addItem(text, record);
        }
        records_->setCurrentIndex(-1);
    }
    records_->setCurrentIndex(entries.empty() ? -1 : 0);
}

int BarChoiceDialog::chosenRecord() const
{
    return records_->currentIndex() < 0 ? -1 : records_->currentData().toInt();
}

int BarChoiceDialog::chosenPosition() const
{
    for (std::size_t k = 0; k < modeOptions_.size(); ++k) {
        if (modeOptions_[k]->isChecked()) {
            return static_cast<int>(k);
        }
    }
    return 0;
}

void BarChoiceDialog::recordChosen()
{
    const int remembered = chosenPosition();
    modes_ = DamageModes{};
    for (QRadioButton* option : modeOptions_) {
        option->hide();
    }
    modeOptions_[0]->setChecked(true);
    const int r = chosenRecord();
    if (r < 1 || r > app_.OutputRecordCount) {
        return;
    }
    const bool transitioning = app_.stores.integers[CORVANE_I03_ntransition] >= 1;
    modes_ = damageModes(std::as_const(app_.results.OutputRecord)[r], transitioning);
    if (!transitioning) {
        noTransition_->show();
        modeChosen(0);
        return;
    }
    noTransition_->hide();
    for (std::size_t k = 0; k < modeOptions_.size(); ++k) {
        modeOptions_[k]->setText(modes_.caption[k]);
        modeOptions_[k]->setVisible(modes_.stage[k] >= 1);
    }
    modeOptions_[static_cast<std::size_t>(remembered)]->setChecked(true);
    modeChosen(remembered);
}

void BarChoiceDialog::modeChosen(int position)
{
    const int r = chosenRecord();
    const int stage = modes_.stage[static_cast<std::size_t>(position)];
    if (r < 1 || r > app_.OutputRecordCount) {
        return;
    }
    if (stage < 1) {
        // A position without a stage has nothing to chart.
        chartButtons_[0]->setEnabled(false);
        chartButtons_[1]->setEnabled(false);
        return;
    }
    const DamageCharts charts = damageCharts(std::as_const(app_.results.OutputRecord)[r], stage);
    chartButtons_[0]->setEnabled(charts.height);
    chartButtons_[1]->setEnabled(charts.length);
}

void BarChoiceDialog::showBars(int index)
{
    const std::int16_t count = barCountFromText(barCount_->text());
    app_.stores.NUMTOBARPLOT = count;
    const int r = chosenRecord();
    const std::size_t k = static_cast<std::size_t>(chosenPosition());
    if (r < 1 || r > app_.OutputRecordCount || modes_.stage[k] < 1) {
        return;
    }
    const bool length = index == 1;
    const GridTable bars =
        damageBarTable(std::as_const(app_.results.OutputRecord)[r], modes_.stage[k], length, count);
    if (bars.upperRow() < 1) {
        app_.messages().show(QStringLiteral("No data to plot."));
        return;
    }
    PlotWindow window(this);
    proposeScenarioFolder(app_, window.chart());
    SetupBarGraph(window.chart(), 0, QStringLiteral("Load Step Number"),
                  QStringLiteral("Damage to Onset of Crack Transition (%)"), app_.stores.ANALYSISTITLE,
                  damageSubtitle(length, modes_.caption[k], modes_.note[k]), bars, 1, 0, 100);
    host_.showModal(window);
}

void BarChoiceDialog::showInfo()
{
    const int r = chosenRecord();
    if (r < 1 || r > app_.OutputRecordCount) {
        return;
    }
    GridTable& scratch = app_.grids[GridId::ScratchGrid];
    scratch = reelingSummary(std::as_const(app_.results.OutputRecord)[r]);
    TableWindow window(app_, this);
    window.bind(&scratch);
    window.setGridColumnCount(2);
    window.setColumnCaption(0, QStringLiteral("Transition"));
    window.setColumnCaption(1, QStringLiteral("Occurred at Reel Number"));
    window.setColumnWidthTwips(0, 4000);
    window.setWindowTitle(QStringLiteral("Summary of Pre-Service Reeling Life"));
    window.setWindowState(Qt::WindowNoState);
    host_.showModal(window);
}

}  // namespace corvane
