// The results plot's table: series per template row and secondary value, labels with the secondary
// values, groups by secondary index, and the mended template without x or y values.
#include "results_fixture.hpp"

#include "results/tables/results_plot.hpp"

using namespace corvane;

namespace {

const char* kRows = R"sql(
INSERT INTO ResultsPlot (idx, Option, nCode, TopTitle, SubTitle, XAxisTitle, YAxisTitle, Legend, XValue, YValue) VALUES
 (1, 5, 0, 'Final Crack Size', 'after service', 'Initial Height ([LUNITS])', 'Final Size ([LUNITS])',
  'Final Crack Height', 'OutputRecord.PIV', 'Outputs(7)'),
 (2, 5, 3, NULL, NULL, NULL, NULL, 'Final Crack Length', 'OutputRecord.PIV', 'Outputs(8)'),
 (3, 5, 7, 'Other crack', '', '', '', 'Embedded', 'OutputRecord.PIV', 'Outputs(9)'),
 (4, 6, 0, 'Other option', '', '', '', 'x', 'OutputRecord.PIV', 'Outputs(7)'),
 (5, 10, 0, 'Life', '', 'Load', 'Life', 'Life', 'OutputRecord.PIV', 'Life(1)'),
 (6, 10, 0, NULL, NULL, NULL, NULL, 'No values', NULL, 'Life(1)'),
 (7, 13, 0, 'Critical', '', 'Primary Variable ([LUNITS])', 'Size', 'Critical Height', 'OutputRecord.PIV', 'Outputs(10)');
)sql";

}  // namespace

class ResultsPlotTest : public corvane_test::ResultsTest {
protected:
    void SetUp() override { useRows(kRows); }
    GridTable& scratch() { return results.grids[GridId::ScratchGrid]; }

    // Records of secondary values `first`..`last` (the first ones dropped), `perValue` primary values
    // each, `controls` controls carrying the secondary variable.
    void groups(int option, int first, int last, int perValue, int controls)
    {
        const int count = (last - first + 1) * perValue;
        setResults(option, 3, count);
        int r = 0;
        for (int v = first; v <= last; ++v) {
            for (int p = 1; p <= perValue; ++p) {
                ResultsRecord& rec = record(++r);
                rec.SIVCNT = static_cast<std::int16_t>(v);
                rec.PIV = p;
                rec.OUTPUTS[6] = 10 * v + p;
                rec.OUTPUTS[7] = 100 * v + p;
                rec.LIFE[0] = p * 1000;
                rec.CARRYVALUE[13] = QString::number(controls);
                rec.CARRYVALUE[14] = " 3";
                rec.CARRYVALUE[17] = QString::number(v);
                rec.CARRYVALUE[1] = QString::number(v * 0.25);
                rec.CARRYVALUE[2] = "X" + QString::number(v);
            }
        }
    }
};

TEST_F(ResultsPlotTest, GroupsFollowTheSecondaryValuesThatHaveRecords)
{
    groups(5, 2, 3, 2, 1);  // three secondary values, the first without records
    BuildResultsPlotTable(results);
    const GridTable& t = scratch();
    ASSERT_EQ(t.upperColumn(), 7);  // two rows x two groups, x and y each
    ASSERT_EQ(t.upperRow(), 2);
    EXPECT_EQ(t.text(0, 0), "Final Crack Height(SIV# 2, 0.5)");
    EXPECT_EQ(t.text(0, 2), "Final Crack Length(SIV# 2, 0.5)");
    EXPECT_EQ(t.text(0, 4), "Final Crack Height(SIV# 3, 0.75)");
    EXPECT_EQ(t.text(0, 1), "");
    EXPECT_EQ(t.text(1, 0), "1.000");
    EXPECT_EQ(t.text(2, 1), "22.000");
    EXPECT_EQ(t.text(2, 3), "202.000");
    EXPECT_EQ(t.text(1, 5), "31.000");
    EXPECT_EQ(results.results.RESULTSMAINTITLE, "Final Crack Size");
    EXPECT_EQ(results.results.RESULTSSUBTITLE, "after service");
    EXPECT_EQ(results.results.RESULTSXAXISLABEL, "Initial Height (mm)");
    EXPECT_EQ(results.results.RESULTSYAXISLABEL, "Final Size (mm)");

    groups(5, 1, 3, 1, 2);
    BuildResultsPlotTable(results);
    EXPECT_EQ(scratch().text(0, 0), "Final Crack Height(SIV# 1, 0.25, X1)");
}

TEST_F(ResultsPlotTest, OneSeriesOfTwentySixRecordsAndTheMissingYTemplate)
{
    setResults(10, 3, 26);
    for (int r = 1; r <= 26; ++r) {
        record(r).PIV = r;
        record(r).LIFE[0] = 100 - r;
        record(r).SIVCNT = 1;
    }
    BuildResultsPlotTable(results);
    const GridTable& t = scratch();
    ASSERT_EQ(t.upperRow(), 26);
    ASSERT_EQ(t.upperColumn(), 3);
    EXPECT_EQ(t.text(0, 0), "Life");  // no secondary variable: no "(SIV#" part
    EXPECT_EQ(t.text(26, 0), "26.000");
    EXPECT_EQ(t.text(26, 1), "74.000");
    EXPECT_EQ(t.text(0, 2), "No values");
    EXPECT_EQ(t.text(5, 2), "");  // no x template: no point
    EXPECT_EQ(t.text(5, 3), "");
}

TEST_F(ResultsPlotTest, RunWithoutRecordsLeavesOneCell)
{
    setResults(5, 3, 0);
    BuildResultsPlotTable(results);
    EXPECT_EQ(scratch().upperRow(), 0);
    EXPECT_EQ(scratch().upperColumn(), 0);
    EXPECT_EQ(results.results.RESULTSMAINTITLE, "Final Crack Size");
}

// Flaws of the crack table that share their height plot against their lengths, as do the flaws of an
// option that finds the height (the table's height is no input there): the points stand apart.
TEST_F(ResultsPlotTest, FlawsOfOneHeightPlotAgainstTheirLengths)
{
    const auto flaws = [this](int option, std::initializer_list<std::pair<double, double>> sizes) {
        setResults(option, 3, static_cast<int>(sizes.size()));
        int r = 0;
        for (const auto& [h, l] : sizes) {
            ++r;
            record(r).PIV = h;
            record(r).PIV2 = l;
            record(r).SIVCNT = 1;
            record(r).OUTPUTS[9] = r;
        }
        BuildResultsPlotTable(results);
    };
    flaws(13, {{3, 25}, {3, 50}, {3, 100}});
    EXPECT_EQ(scratch().text(1, 0), "25.000");
    EXPECT_EQ(scratch().text(3, 0), "100.000");
    EXPECT_EQ(results.results.RESULTSXAXISLABEL, "Initial Crack Length, L (mm)");
    flaws(13, {{2, 25}, {3, 25}});  // option 13 finds the height: the length also when the heights differ
    EXPECT_EQ(scratch().text(2, 0), "25.000");

    flaws(5, {{3, 25}, {3, 50}});
    EXPECT_EQ(scratch().text(2, 0), "50.000");
    flaws(5, {{2, 25}, {3, 50}});  // the heights differ: the primary value
    EXPECT_EQ(scratch().text(2, 0), "3.000");
    EXPECT_EQ(results.results.RESULTSXAXISLABEL, "Initial Height (mm)");
}
