// The FAD window: the page that FADOptions rows build for a record and FAD choice, the bound selection
// with its empty-phase pieces, the FAD chart of a plot option with bounded counts, and the window's
// frames, choices and details, drawn offscreen.
#include "results_fixture.hpp"
#include "window_checks.hpp"

#include "model/lookup_database.hpp"
#include "results/chart_facade.hpp"
#include "results/fad_window.hpp"
#include "results/results_windows.hpp"
#include "results/tables/fad_page.hpp"
#include "results/text_viewer.hpp"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace corvane;

namespace {

// The filter columns hold numbers wrapped in commas, so a pattern such as %,7,% finds 7 but not
// 17, and NULL places no condition. Rows with option 1 build a full page, while those with option
// 5 hold an unknown type and an unknown figure followed by a valid note. Row 10 has display order
// 0 and is meant for one side of an embedded flaw.
const char* kRows = R"sql(
INSERT INTO FADOptions (idx, DisplayOrder, LOption, FADChoice, NTrans_1, NTCode_x_1, NTCode_x_2, NTCode_x_3,
                        NEmbedded, Type, Caption, j_Flaw, Tip) VALUES
 (1, 1, ',1,', ',0,', NULL, NULL, NULL, NULL, NULL, 'Desc', 'D', NULL, NULL),
 (2, 2, ',1,', NULL, NULL, NULL, NULL, NULL, NULL, 'ChoiceTxt', 'Pick a plot', NULL, NULL),
 (3, 3, ',1,', NULL, NULL, NULL, NULL, NULL, NULL, 'Choice', '0:;1:First;2:Second', NULL, NULL),
 (4, 4, ',1,', NULL, ',1,2,3,', ',7,', NULL, NULL, NULL, 'Pic', 'EmbededFig', NULL, NULL),
 (5, 5, ',1,', NULL, ',1,2,3,', ',7,', NULL, NULL, NULL, 'Option', 'Stage 1 Tip 1', 1, 1),
 (6, 6, ',1,', NULL, ',1,2,3,', ',7,', NULL, NULL, NULL, 'Option', 'Stage 1 Tip 2', 1, 2),
 (7, 7, ',1,', NULL, ',2,3,', NULL, ',3,', NULL, NULL, 'Option', 'Stage 2 Tip 1', 2, 1),
 (8, 8, ',1,', NULL, NULL, NULL, NULL, NULL, NULL, 'Flaw', 'F', 1, NULL),
 (9, 9, ',1,', NULL, NULL, NULL, NULL, NULL, NULL, 'Flaw', 'G', 2, NULL),
 (10, 0, ',1,', NULL, NULL, NULL, NULL, NULL, ',1,', 'Note', 'Offset on the inner side', NULL, NULL),
 (11, 10, ',5,', NULL, NULL, NULL, NULL, NULL, NULL, 'Bogus', 'x', NULL, NULL),
 (12, 11, ',5,', NULL, NULL, NULL, NULL, NULL, NULL, 'Pic', 'Nonsense', NULL, NULL),
 (13, 12, ',5,', NULL, NULL, NULL, NULL, NULL, NULL, 'Note', 'A note', NULL, NULL);
)sql";

// Stores the crack code and point count of one series at the same column-major offset. The offset
// is dereferenced without a check, so choice and series must lie within kSeriesBounds; both count
// from 1 here.
void setSeries(ResultsRecord& r, int choice, int series, int code, int points)
{
    const auto at = *columnMajorOffset(kSeriesBounds, {choice, series});
    r.NTCODE[at] = code;
    r.NTPOINTS[at] = points;
}

// Returns a reference into the flat curve array so that tests can assign through it. Flaw 1 is the
// final and 2 the initial flaw; axis 1 is Lr and axis 2 is Kr.
double& fac(ResultsRecord& r, int choice, int flaw, int axis, int stage, int tip, int p)
{
    return r.FACCURVES[static_cast<std::size_t>(corvane_fac_curves_index(choice, flaw, axis, stage, tip, p))];
}

// Like fac, but assessment points have no flaw index: one set serves a choice, stage and tip.
double& assess(ResultsRecord& r, int choice, int axis, int stage, int tip, int q)
{
    return r.ASSESSPOINT[static_cast<std::size_t>(corvane_assess_point_index(choice, axis, stage, tip, q))];
}

}  // namespace

// Fills two records that differ in label, stage count and assessment points, so that a test can
// tell which record the window is showing.
class FadWindowTest : public corvane_test::ResultsTest {
protected:
    void SetUp() override
    {
        // The rows and records must be in place before opened() is called, because the window
        // builds its page from them.
        useRows(kRows);
        setResults(1, 7, 2);
        for (int r = 1; r <= 2; ++r) {
            ResultsRecord& rec = record(r);
            // The labels become FADPlt:25 for record 1 and FADPlt:30 for record 2.
            rec.FLAWID = QString("FADPlt:%1").arg(20 + 5 * r);
            rec.FADDETAILS = QString("Details of flaw %1").arg(r);
            // Record 1 has two stages and record 2 has one. The option for stage 2 is therefore
            // offered for the first flaw and disappears for the second.
            rec.NTRANS[0] = r == 1 ? 2 : 1;
            setSeries(rec, 1, 1, 7, 40);
            // 1500 points is more than the chart draws, which lets a test see the limit of 1000.
            setSeries(rec, 1, 2, r == 1 ? 3 : 0, 1500);
            // The initial curve runs from (0, 1) to (1.188, 0.604) and the final one from (0,
            // 0.95) to (1.089, 0.554), so their first points already tell them apart.
            for (int p = 1; p <= 100; ++p) {
                fac(rec, 1, 2, 1, 1, 2, p) = 0.012 * (p - 1);  // initial flaw, stage 1, tip 2
                fac(rec, 1, 2, 2, 1, 2, p) = 1 - 0.004 * (p - 1);
                fac(rec, 1, 1, 1, 1, 2, p) = 0.011 * (p - 1);  // final flaw
                fac(rec, 1, 1, 2, 1, 2, p) = 0.95 - 0.004 * (p - 1);
            }
            // -999 is the null value. It sits in the x of point 3, and the chart must drop that
            // point, leaving 99 of 100.
            fac(rec, 1, 2, 1, 1, 2, 3) = -999;
            for (int q = 1; q <= 40; ++q) {
                assess(rec, 1, 1, 1, 2, q) = 0.3 + 0.005 * q;
                assess(rec, 1, 2, 1, 2, q) = 0.2 * r + 0.01 * q;
            }
        }
    }
    // Opens the window and dereferences the pointer, which is valid only when opening was not
    // refused; the refusal test therefore calls ShowFADPlots directly.
    FadWindow& opened()
    {
        windows.ShowFADPlots();
        return *windows.fadWindow();
    }

    // host is declared before windows, which takes it by reference, so it is built first and
    // destroyed last.
    test::TestHost host;
    ResultsWindows windows{results, host};
};

TEST_F(FadWindowTest, RefusesToOpenWithoutRecordsOrFlawLabel)
{
    // Two separate refusals are tried: no records at all, then two records of which the first has
    // no label. Both give the same message, hence the list of two equal texts.
    results.OutputRecordCount = 0;
    windows.ShowFADPlots();
    results.OutputRecordCount = 2;
    record(1).FLAWID.clear();
    windows.ShowFADPlots();
    EXPECT_EQ(windows.fadWindow(), nullptr);
    EXPECT_TRUE(host.children.empty());
    EXPECT_EQ(sink.texts(), QStringList(2, "No results records to display, please recalculate"));
}

TEST_F(FadWindowTest, PageOfChoiceZeroThenTheChartOfAPlotOption)
{
    FadWindow& w = opened();
    EXPECT_TRUE(results.FADLoaded);
    EXPECT_EQ(results.HelpContextId, -800);
    EXPECT_EQ(w.currentFrame(), 0);
    EXPECT_EQ(w.shownExample(), -1);
    EXPECT_EQ(w.flawList()->count(), 2);
    EXPECT_EQ(w.flawList()->itemText(1), "FADPlt:30");

    // The fourth button opens the plot page, which is built for FAD choice 0 and the first flaw.
    w.commandButton(3)->click();
    EXPECT_EQ(w.currentFrame(), 3);
    EXPECT_EQ(w.choiceText()->text(), "Pick a plot");
    const auto buttons = w.visibleChoiceButtons();
    // The choice row is '0:;1:First;2:Second'. Entry 0 has an empty caption and gets no visible
    // button, so the first visible one is button 1.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->text(), "First");
    EXPECT_EQ(buttons[0], w.choiceButton(1));
    EXPECT_EQ(buttons[1]->y(), buttons[0]->y());  // one line
    EXPECT_EQ(buttons[1]->x(), twips(240 + 1815 + 50));
    EXPECT_EQ(w.state().CurrentFADChoice, 0);
    // Record 1 has two stages with codes 7 and 3, which matches both tips of stage 1 and the one
    // tip of stage 2. Options count from 0 in display order.
    ASSERT_EQ(w.visibleOptions().size(), 3u);
    EXPECT_TRUE(w.visibleNotes().empty());  // the note is for the other side of an embedded flaw
    EXPECT_NE(w.visibleFigure(), nullptr);
    EXPECT_FALSE(w.chart().isVisibleTo(&w));

    w.option(1)->click();
    ASSERT_TRUE(w.chart().isVisibleTo(&w));
    EXPECT_TRUE(w.option(1)->isChecked());
    const LineChartSpec& chart = w.chart().lineChart();
    // The title joins the Desc caption, the Flaw caption whose j_Flaw equals that of the option,
    // and the tip. Option 1 has flaw 1 and tip 2, which gives D, F and Tip 2.
    EXPECT_EQ(chart.mainTitle, "D - F: Tip 2");
    EXPECT_EQ(chart.subTitle, "FADPlt:25");
    ASSERT_EQ(chart.series.size(), 3u);
    EXPECT_EQ(chart.series[0].label, "FAC: Initial Flaw");
    EXPECT_EQ(chart.series[0].color, QColor(0, 255, 0));
    EXPECT_EQ(chart.series[0].dash, LineDash::Dashed);
    EXPECT_EQ(chart.series[0].points.size(), 99);  // one curve point holds the null value
    EXPECT_EQ(chart.series[0].points.front(), QPointF(0, 1));
    EXPECT_EQ(chart.series[1].label, "FAC: Final Flaw");
    EXPECT_EQ(chart.series[1].points.front(), QPointF(0, 0.95));
    EXPECT_EQ(chart.series[2].label, "Assessment Points");
    EXPECT_EQ(chart.series[2].style, PlotStyle::Points);
    EXPECT_EQ(chart.series[2].points.size(), 40);
    EXPECT_EQ(chart.xTitle, "Lr");
    EXPECT_EQ(chart.yTitle, "Kr");

    // The fixture sets no coordinates for stage 2, so just the title and the number of points are
    // checked here.
    w.option(2)->click();  // stage 2: 1500 points, at most 1000 drawn
    EXPECT_EQ(w.chart().lineChart().mainTitle, "D - G: Tip 1");
    EXPECT_EQ(w.chart().lineChart().series[2].points.size(), 1000);
}

TEST_F(FadWindowTest, AnotherFlawKeepsTheOptionAnotherChoiceClearsIt)
{
    FadWindow& w = opened();
    w.commandButton(3)->click();
    w.option(1)->click();
    w.flawList()->setCurrentIndex(1);  // fewer options, but option 1 is there
    EXPECT_EQ(w.state().SelectedFADOption, 1);
    EXPECT_EQ(w.chart().lineChart().subTitle, "FADPlt:30");
    EXPECT_TRUE(w.chart().isVisibleTo(&w));

    // Back to the two-stage flaw first, since option 2 can be clicked only there.
    w.flawList()->setCurrentIndex(0);
    w.option(2)->click();
    w.flawList()->setCurrentIndex(1);  // record 2 has one stage: option 2 is gone
    EXPECT_EQ(w.state().SelectedFADOption, -1);
    EXPECT_FALSE(w.chart().isVisibleTo(&w));

    // Option 0 exists for record 2, so a selection is in place when the other choice is clicked
    // and must be cleared by it.
    w.option(0)->click();
    w.choiceButton(2)->click();
    EXPECT_EQ(w.state().SelectedFADOption, -1);
    EXPECT_FALSE(w.chart().isVisibleTo(&w));

    QString details;
    // The viewer's text is copied while the dialog is being shown. The cast to a reference throws
    // if another kind of dialog turns up.
    host.onModal = [&](QDialog& d) { details = dynamic_cast<TextViewer&>(d).text(); };
    w.showDetails();
    // The second flaw is still selected in the list, so title and text come from record 2.
    EXPECT_EQ(host.modalTitles, QStringList{"FAD Fracture Details for Initial Flaw: FADPlt:30"});
    EXPECT_EQ(details, "Details of flaw 2");
}

TEST_F(FadWindowTest, UnknownRowsAreReportedOnceEach)
{
    // Option 5 selects the rows with the unknown type and figure. Each is reported once and
    // skipped, and the valid note after them still appears.
    setResults(5, 7, 2);
    FadWindow& w = opened();
    w.commandButton(3)->click();
    EXPECT_EQ(sink.texts(), (QStringList{"Unknown FlawType: Bogus=x", "Unknown FlawFigure: Nonsense"}));
    EXPECT_EQ(w.visibleNotes().size(), 1u);
    EXPECT_TRUE(w.visibleOptions().empty());
}

TEST_F(FadWindowTest, FramesAndExamplesDrawOffscreen)
{
    FadWindow& w = opened();
    const char* names[] = {"fad_overview", "fad_advantages", "fad_examples", "fad_plots"};
    for (int frame = 0; frame < 4; ++frame) {
        // Focus starts on the first button, so that for frames 1 to 3 the check below proves
        // showFrame moved it.
        w.commandButton(0)->setFocus();
        w.showFrame(frame);
        // The page's own button is down and holds the focus that the command row had.
        for (int b = 0; b < 4; ++b) {
            EXPECT_EQ(w.commandButton(b)->isChecked(), b == frame) << frame << ' ' << b;
        }
        EXPECT_EQ(w.focusWidget(), w.commandButton(frame));
        if (frame == 2) {
            w.exampleOption(2)->click();
            EXPECT_EQ(w.shownExample(), 2);
            EXPECT_TRUE(w.exampleChart(2).lineChart().mainTitle.startsWith("Illustration: "));
        }
        // The chart stays hidden until an option is chosen, so one is clicked to have it in the
        // drawing.
        if (frame == 3) {
            w.option(1)->click();
        }
        EXPECT_TRUE(test::showsDrawing(test::renderWindow(w, {1280, 760}, names[frame]))) << frame;
    }
    EXPECT_EQ(test::buttonCaptions(w).mid(0, 4),
              (QStringList{"FAD Overview", "View Advantages", "View Examples", "Select FAD Plots"}));
}

TEST(FadSelection, EmptyPhasesAndCrackCodesGiveTheirPieces)
{
    ResultsRecord r;
    // Lists the bound values of the query for one choice. The record is captured by reference, so
    // later changes to r count in the next call.
    auto values = [&](int choice) {
        QStringList v;
        // Looping over a member of the returned object is sound because binding the member keeps
        // the whole temporary alive for the loop.
        for (const QVariant& value : fadOptionsQuery(9, choice, r, 1).values) {
            v.append(value.toString());
        }
        return v;
    };
    // A choice without results is always marked, so that no flaw stage's rows match it.
    EXPECT_EQ(values(0), (QStringList{"%,9,%", "%,0,%", "%,-1,%", "%,1,%"}));
    // The bound values are the option, the choice, the stage count, the codes and the embedded
    // side. Without results the count is replaced by -(choice + 1): -1 for choice 0 and -3 for
    // choice 2.
    EXPECT_EQ(values(2), (QStringList{"%,9,%", "%,2,%", "%,-3,%", "%,1,%"}));
    // Choice 3 looks at the fourth count, which is zero, so it gets -4 although earlier phases
    // have stages.
    r.NTRANS = {0, 1, 2, 0};
    EXPECT_EQ(values(3), (QStringList{"%,9,%", "%,3,%", "%,-4,%", "%,1,%"}));
    r.NTRANS = {0, 0, 2, 1};
    EXPECT_EQ(values(1), (QStringList{"%,9,%", "%,1,%", "%,-2,%", "%,1,%"}));  // no reeling, later phases ran
    r.NTRANS = {0, 0, 2, 1};
    // The series count choices from 1, so 3 here belongs to choice 2. Series 2 is left without a
    // code on purpose.
    setSeries(r, 3, 1, 7, 10);
    setSeries(r, 3, 3, 8, 10);
    EXPECT_EQ(values(2), (QStringList{"%,9,%", "%,2,%", "%,2,%", "%,7,%", "%,8,%", "%,1,%"}));
    const QString sql = fadOptionsQuery(9, 2, r, 1).sql;
    EXPECT_TRUE(sql.contains("(NTCode_x_1 IS NULL OR NTCode_x_1 LIKE ?)"));
    // A series without a code adds neither a condition nor a value, which keeps the placeholders
    // and bound values in step.
    EXPECT_FALSE(sql.contains("NTCode_x_2"));
    EXPECT_TRUE(sql.contains("(NTCode_x_3 IS NULL OR NTCode_x_3 LIKE ?)"));
    EXPECT_TRUE(sql.endsWith("ORDER BY DisplayOrder, idx"));
}

TEST(FadChart, CountsFromAFileAreBoundedBeforeIndexing)
{
    ResultsRecord r;
    // A negative count gives no assessment points, while the curves keep their fixed 100 points.
    setSeries(r, 1, 1, 3, -5);
    EXPECT_TRUE(fadChartPoints(r, 0, 1, 1).assessment.isEmpty());
    EXPECT_EQ(fadChartPoints(r, 0, 1, 1).initialCurve.size(), 100);
    // One index at a time is out of range: stage 0 and 4, tip 0 and 4, choice 4 and -1. The result
    // must then be empty, with no access to the arrays.
    for (const auto& [choice, stage, tip] : std::vector<std::array<int, 3>>{{0, 0, 1}, {0, 4, 1}, {0, 1, 0}, {0, 1, 4}, {4, 1, 1}, {-1, 1, 1}}) {
        const FadChartPoints p = fadChartPoints(r, choice, stage, tip);
        EXPECT_TRUE(p.initialCurve.isEmpty() && p.finalCurve.isEmpty() && p.assessment.isEmpty())
            << choice << stage << tip;
    }
    // With no page built the title keeps its separators around empty texts and shows tip 0.
    FadPageState state;
    EXPECT_EQ(fadChartTitle(state), " - : Tip 0");
}
