// The results window and the damage bar-chart dialog, driven through the results presentation: shown
// results, copy, analysis details, the chart click with its nearest records, the bar charts and the
// reeling summary, the variable names of records from a scenario opened later, and offscreen drawings.
#include "results_fixture.hpp"
#include "corvane.h"
#include "window_checks.hpp"

#include "support/help_names.hpp"

#include "model/display_mask.hpp"
#include "results/bar_choice_dialog.hpp"
#include "results/chart_facade.hpp"
#include "results/popup_windows.hpp"
#include "results/results_window.hpp"
#include "results/results_windows.hpp"
#include "results/text_viewer.hpp"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace corvane;

namespace {

const char* kRows = R"sql(
INSERT INTO ResultsTable (idx, DisplayOrder, Option, nCode, ColumnHeader, TitleAndUnits, DisplayValue, DisplayMask) VALUES
 (1, 1, '0,', 0, 'Crack Height', 'Crack Height ([LUNITS])', 'OutputRecord.PIV', '0.000'),
 (2, 2, '01,04,', 0, 'Life', 'Life (periods)', 'Life(LastNonZero)', '0');
INSERT INTO ResultsPlot (idx, Option, nCode, TopTitle, SubTitle, XAxisTitle, YAxisTitle, Legend, XValue, YValue) VALUES
 (1, 1, 0, 'Service Life', '', 'Initial Crack Height ([LUNITS])', 'Life (periods)', 'Life', 'OutputRecord.PIV', 'Life(1)'),
 (2, 4, 0, 'Reeling Life', '', 'Reeling Strain', 'Reels', 'Reels', 'OutputRecord.PIV', 'Life(1)');
)sql";

}  // namespace

class ResultsWindowTest : public corvane_test::ResultsTest {
protected:
    void SetUp() override
    {
        useRows(kRows);
        results.stores.ANALYSISTITLE = "Girth weld 7";
        results.results.RESULTSINFO = "Input listing\r\nCase 1";
        records(1, 30);
    }
    void records(int option, int count)
    {
        setResults(option, 3, count);
        for (int r = 1; r <= count; ++r) {
            ResultsRecord& rec = record(r);
            rec.PIV = r;
            rec.LIFE = {100 * r, 0, 0};
            rec.LCODE = {3, 8, 0};
            rec.PIVNAME = QString("PIV(%1) %2").arg(r).arg(r);
            rec.DAMAGEHEIGHT[static_cast<std::size_t>(corvane_damage_index(1, 3))] = 12.5;
            rec.DAMAGEHEIGHT[static_cast<std::size_t>(corvane_damage_index(1, 8))] = 40;
        }
        results.ResultsCalculated = 45000;
    }
    ResultsWindow& shown()
    {
        windows.BuildResultsTable({QString(), 31, 2}, {"Initial Crack Height (mm)", "No Secondary Variable"});
        return *windows.resultsWindow();
    }
    void click(ResultsWindow& w, Qt::MouseButton button, const QString& at)
    {
        emit w.chart().pressed(button);
        w.pointerLabel()->setText(at);
        w.chartClicked();
    }

    test::TestHost host;
    ResultsWindows windows{results, host};
};

TEST_F(ResultsWindowTest, ShowsTheResultsTableChartAndMessages)
{
    ResultsWindow& w = shown();
    ASSERT_EQ(host.children.size(), 1u);
    EXPECT_EQ(host.children[0], &w);
    EXPECT_TRUE(results.ResultsLoaded);
    EXPECT_EQ(results.HelpContextId, 800);
    EXPECT_EQ(w.windowTitle(), "Analysis Results");
    EXPECT_EQ(w.gridModel().columnCount(), results.grids[GridId::RESULTSCONSTANT].columnCount());
    EXPECT_EQ(w.gridModel().data(w.gridModel().index(3, 2)).toString(), "100");
    // Every case ran through the 1000 periods: the life is a lower bound, and the message says so.
    EXPECT_TRUE(w.errorBox()->toPlainText().startsWith("30 of 30 cases ran through every period without failing"));
    const LineChartSpec& chart = w.chart().lineChart();
    EXPECT_EQ(chart.mainTitle, "Girth weld 7");
    EXPECT_EQ(chart.subTitle, "Service Life");
    EXPECT_EQ(chart.xTitle, "Initial Crack Height (mm)");
    ASSERT_EQ(chart.series.size(), 1u);
    EXPECT_EQ(chart.series[0].points.size(), 30);
    EXPECT_EQ(chart.series[0].marker, MarkerShape::SolidUpTriangle);
    EXPECT_EQ(chart.series[0].style, PlotStyle::Points);

    EXPECT_TRUE(test::showsDrawing(test::renderWindow(w, {1200, 850}, "results_window")));
    for (const char* caption : {"Maximize Plot", "Export Plot", "Print Plot", "Copy Results to Clipboard",
                                "Analysis Details", "Close"}) {
        EXPECT_TRUE(test::buttonCaptions(w).contains(caption)) << caption;
    }
    w.button(0)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(results.ResultsLoaded);
    EXPECT_EQ(windows.resultsWindow(), nullptr);
}

// The results page names every button of the results window and of its bar-chart dialog, and every item
// of the table's menu, in bold as the window shows it.
TEST_F(ResultsWindowTest, TheHelpNamesEveryCommandOfTheResultsWindowAsShown)
{
    ResultsWindow& w = shown();
    QStringList captions;
    for (const QWidget* window : std::initializer_list<const QWidget*>{&w, &windows.barChoice()}) {
        for (const QPushButton* button : window->findChildren<QPushButton*>()) {
            captions << button->text();
        }
    }
    for (const QAction* item : w.grid()->actions()) {
        captions << item->text();
    }
    EXPECT_GE(captions.size(), 14);
    const QSet<QString> named = corvane_test::boldNames(corvane_test::helpPageText(QStringLiteral("results.html")));
    for (const QString& caption : captions) {
        EXPECT_TRUE(named.contains(corvane_test::shownCaption(caption))) << caption.toStdString();
    }
}

TEST_F(ResultsWindowTest, ResultColumnsShowBesideALongTitle)
{
    results.stores.ANALYSISTITLE = QString("Critical height of OD weld-toe flaws ").repeated(6);
    ResultsWindow& w = shown();
    test::renderWindow(w, {1600, 900}, "results_window_long_title");
    QTableView* grid = w.grid();
    const int first = grid->columnWidth(0);
    EXPECT_LE(first, 1600 / 4);
    EXPECT_LT(first, grid->fontMetrics().horizontalAdvance(results.stores.ANALYSISTITLE));
    // The result columns start within the window.
    EXPECT_LT(grid->columnViewportPosition(2) + grid->columnWidth(2), grid->viewport()->width());
    // A short first column keeps its own width; a narrow window keeps a readable first column.
    w.resize(300, 600);
    EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().averageCharWidth() * 24);
    results.stores.ANALYSISTITLE = "Weld 7";
    results.grids[GridId::RESULTSCONSTANT].setCell(0, 0, "Weld 7");
    w.resize(1600, 900);
    w.bindTable();
    EXPECT_LT(grid->columnWidth(0), 1600 / 4);

    // Many result columns (the reeling runs'): the title column gives way so that the last one, how each
    // case ended, is not cut at the window's edge.
    results.stores.ANALYSISTITLE = QString("Final size after reeling ").repeated(6);
    results.grids[GridId::RESULTSCONSTANT].setCell(0, 0, results.stores.ANALYSISTITLE);
    w.bindTable();
    const int floor = grid->fontMetrics().averageCharWidth() * 24;
    const int columns = grid->model()->columnCount();
    ASSERT_GT(columns, 2);
    // The result columns take all but a little more than the title column's floor.
    const int each = (grid->viewport()->width() - floor - 20) / (columns - 1);
    for (int j = 1; j < columns; ++j) {
        grid->setColumnWidth(j, each);
    }
    w.resize(1601, 900);
    w.resize(1600, 900);
    EXPECT_LT(grid->columnWidth(0), 1600 / 4);
    EXPECT_GE(grid->columnWidth(0), floor);
    EXPECT_LE(grid->columnViewportPosition(columns - 1) + grid->columnWidth(columns - 1), grid->viewport()->width());
}

TEST_F(ResultsWindowTest, CopyAndAnalysisDetails)
{
    ResultsWindow& w = shown();
    results.grids[GridId::RESULTSCONSTANT].setCell(0, 1, QString("a") + QChar(0) + "b");
    w.button(1)->click();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("Girth weld 7\tab\t"));
    EXPECT_FALSE(copied.contains(QChar(0)));
    EXPECT_TRUE(copied.endsWith("\t\r\n"));
    EXPECT_TRUE(sink.messages.isEmpty());

    QString viewerText;
    int viewerHelp = 0;
    host.onModal = [&](QDialog& d) {
        auto& viewer = dynamic_cast<TextViewer&>(d);
        viewerText = viewer.text();
        viewerHelp = viewer.helpContextId();
    };
    w.button(4)->click();
    EXPECT_EQ(host.modalTitles, QStringList{"Analysis Details"});
    EXPECT_EQ(viewerText, "Input listing\nCase 1");
    EXPECT_EQ(viewerHelp, 814);
}

TEST_F(ResultsWindowTest, ChartClickListsTheNearestRecordsInTheBarChartDialog)
{
    ResultsWindow& w = shown();
    QStringList entries;
    QString caption;
    host.onModal = [&](QDialog& d) {
        auto& dialog = dynamic_cast<BarChoiceDialog&>(d);
        for (int i = 0; i < dialog.records()->count(); ++i) {
            entries.append(dialog.records()->itemText(i));
        }
        caption = dialog.variablesLabel()->text();
    };
    click(w, Qt::RightButton, "1., 100.");
    EXPECT_TRUE(host.modalTitles.isEmpty());
    click(w, Qt::LeftButton, "1., 100.");
    ASSERT_EQ(host.modalTitles, QStringList{"Choose Result to Chart"});
    ASSERT_EQ(entries.size(), 16);
    EXPECT_EQ(entries[0], "PIV(1) 1;   (100.0000)");  // the record has no secondary label
    EXPECT_EQ(caption, "PIV:Initial Crack Height (mm);  SIV:No Secondary Variable");

    // Records of a scenario opened since: its own variables name them.
    results.ResultsCalculated = 46000;
    results.stores.VARIDX = {5, 7, 8};
    results.VariableNameByIdx[5] = "Toughness, Kmat (service)";
    results.VarCodeByIdx[7] = 999;
    record(1).CARRYVALUE[8] = "MPa-m^0.5";
    EXPECT_EQ(windows.variableNames().primary, "Toughness, Kmat (service) (MPa-m^0.5)");
    EXPECT_EQ(windows.variableNames().secondary, "No Secondary Variable");

    results.results.RESULTSANALYSISTYPE = 3;
    click(w, Qt::LeftButton, "1., 100.");
    EXPECT_EQ(host.modalTitles.size(), 1);
}

TEST_F(ResultsWindowTest, BarChartsOfTheChosenRecord)
{
    shown();
    results.stores.integers[CORVANE_I03_ntransition] = 1;  // crack transitioning
    record(2).DAMAGELENGTH[static_cast<std::size_t>(corvane_damage_index(2, 5))] = 3;
    BarChoiceDialog& dialog = windows.barChoice();
    dialog.fill("PIV:x", {{2, "PIV(2) 2"}, {1, "PIV(1) 1"}});
    EXPECT_TRUE(dialog.modeOption(0)->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.modeOption(0)->text(), "Damage of Outside Surface Crack Prior to Through Crack Transition");
    EXPECT_EQ(dialog.modeOption(1)->text(), "Damage of Through Crack Prior to  Failure or Run Out");
    EXPECT_FALSE(dialog.modeOption(2)->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.chartButton(0)->isEnabled());
    EXPECT_FALSE(dialog.chartButton(1)->isEnabled());
    dialog.modeOption(1)->click();
    EXPECT_FALSE(dialog.chartButton(0)->isEnabled());
    EXPECT_TRUE(dialog.chartButton(1)->isEnabled());
    dialog.modeOption(0)->click();

    for (const auto& [typed, shownText] : std::vector<std::pair<QString, QString>>{{"0", "5"}, {"-3", "5"}, {"5000", "1000"}, {"4", "4"}}) {
        dialog.barCountBox()->setText(typed);
        EXPECT_EQ(dialog.barCountBox()->text(), shownText);
    }
    BarChartSpec bars;
    host.onModal = [&](QDialog& d) {
        bars = *dynamic_cast<PlotWindow&>(d).chart().barChart();
        EXPECT_TRUE(test::showsDrawing(test::renderWindow(d, {700, 500}, "damage_bar_chart")));
    };
    dialog.chartButton(0)->click();
    EXPECT_EQ(host.modalTitles, QStringList{"Plot"});
    EXPECT_EQ(bars.labels, (QStringList{"3", "8"}));
    EXPECT_EQ(bars.subTitle, "Height Damage of Outside Surface Crack Prior to Through Crack Transition "
                             "(Transition Occurred After the 200th Period)");
    EXPECT_EQ(bars.yTitle, "Damage to Onset of Crack Transition (%)");
    EXPECT_EQ(bars.yRange, std::make_pair(0.0, 100.0));
    EXPECT_EQ(results.stores.NUMTOBARPLOT, 4);

    dialog.modeOption(1)->click();
    dialog.chartButton(0)->setEnabled(true);
    dialog.chartButton(0)->click();  // stage 2 has no height damage
    EXPECT_EQ(sink.texts(), QStringList{"No data to plot."});
    EXPECT_EQ(host.modalTitles.size(), 1);

    EXPECT_TRUE(test::showsDrawing(test::renderWindow(dialog, {1000, 220}, "bar_choice_dialog")));
    dialog.closeButton()->click();
    EXPECT_TRUE(dialog.isHidden());
}

TEST_F(ResultsWindowTest, WithoutTransitioningAndTheReelingSummaryOfOptionFour)
{
    records(4, 3);
    results.stores.integers[CORVANE_I03_ntransition] = 0;
    for (int r = 1; r <= 3; ++r) {
        record(r).LCODE = {7, 0, 0};
        record(r).LIFE = {6 + r, 0, 0};
    }
    shown();
    BarChoiceDialog& dialog = windows.barChoice();
    dialog.fill("PIV:x", {{1, "PIV(1) 1"}});
    EXPECT_TRUE(dialog.noTransitionLabel()->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.modeOption(0)->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.modes().caption[0], "Damage of Embedded Crack Prior to Failure or Run Out");
    EXPECT_TRUE(dialog.infoButton()->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.chartButton(0)->isVisibleTo(&dialog));

    QStringList rows;
    QStringList captions;
    host.onModal = [&](QDialog& d) {
        auto& table = dynamic_cast<TableWindow&>(d);
        for (int i = 0; i <= table.table()->upperRow(); ++i) {
            rows.append(table.table()->text(i, 0) + "|" + table.table()->text(i, 1));
        }
        captions = table.gridCaptions();
    };
    dialog.infoButton()->click();
    EXPECT_EQ(host.modalTitles, QStringList{"Summary of Pre-Service Reeling Life"});
    EXPECT_EQ(rows, QStringList{"Embedded Crack Run Out|7"});
    EXPECT_EQ(captions, (QStringList{"Transition", "Occurred at Reel Number"}));
}

TEST(ResultsHelp, F1TopicOfTheFocusedControl)
{
    QWidget mainWindow;  // the main window around the results window has a topic of its own
    setHelpContextId(&mainWindow, 1);
    auto* window = new QWidget(&mainWindow);
    auto* plain = new QWidget(window);
    auto* inner = new QWidget(plain);
    EXPECT_EQ(helpTopicFor(inner, 800, window), 800);
    EXPECT_EQ(helpTopicFor(window, -800, window), -800);
    setHelpContextId(plain, 812);
    EXPECT_EQ(helpTopicFor(inner, 800, window), 812);
}

TEST(ResultsHelp, F1TopicOfTheFocusedControlWithoutAWindowAround)
{
    QWidget window;
    auto* plain = new QWidget(&window);
    auto* own = new QWidget(&window);
    auto* shared = new QWidget(&window);
    setHelpContextId(own, 812);
    setHelpContextId(shared, 600);
    EXPECT_EQ(helpTopicFor(plain, 800), 800);
    EXPECT_EQ(helpTopicFor(own, 800), 812);
    EXPECT_EQ(helpTopicFor(shared, -800), -800);
    EXPECT_EQ(helpTopicFor(nullptr, 800), 800);
}

// The export and print dialogs of a chart propose the scenario's folder (the home folder while the
// scenario is unnamed), never the program's working folder; without a printer the print goes to a PDF
// file there.
TEST_F(ResultsWindowTest, PlotsAreExportedAndPrintedToTheScenariosFolder)
{
    QTemporaryDir scenarioDir;
    ASSERT_TRUE(scenarioDir.isValid());
    ResultsWindow& w = shown();
    struct Case {
        QString scenario;
        QString folder;
    };
    for (const Case& c : {Case{scenarioDir.filePath("riser.qvr"), scenarioDir.path()}, Case{QString(), QDir::homePath()}}) {
        results.ScenarioPath = c.scenario;
        EXPECT_EQ(QDir(w.chart().documentFolder()), QDir(c.folder)) << c.scenario.toStdString();
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            QPrinter printer;
            w.chart().preparePrinter(printer);
            EXPECT_EQ(QFileInfo(printer.outputFileName()), QFileInfo(QDir(c.folder).filePath("print.pdf")));
        }
    }
}

// Tiled among the screens the window is shorter than its contents: they scroll, and the chart keeps a
// height that shows it rather than a blank strip.
TEST_F(ResultsWindowTest, AShortTileKeepsTheChartInSight)
{
    ResultsWindow& w = shown();
    w.show();
    w.resize(900, 140);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_GT(w.chart().minimumHeight(), 100);
    EXPECT_GE(w.chart().height(), w.chart().minimumHeight());
    EXPECT_TRUE(test::showsDrawing(w.chart().grab().toImage()));
}
