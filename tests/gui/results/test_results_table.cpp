// The results table: columns from the applicable template rows, stop-code lists matched by whole
// members, secondary-control rules, the footer and the inputs listing, and the mended growth beyond 20
// columns.
#include "results_fixture.hpp"
#include "corvane.h"

#include "results/tables/results_table.hpp"

using namespace corvane;

namespace {

const char* kRows = R"sql(
INSERT INTO ResultsTable (idx, DisplayOrder, Option, nCode, LStop, SIV1Defined, SIV2Defined, SIV3Defined,
                          ColumnHeader, TitleAndUnits, DisplayValue, DisplayMask) VALUES
 (1, 1, '0,', 0, NULL, NULL, NULL, NULL, 'Crack Height', 'Crack Height ([LUNITS])', 'OutputRecord.PIV', '0.000'),
 (2, 2, '01,05,', 3, NULL, 0, 0, 0, 'Life', 'Life (periods)', 'Life(LastNonZero)', '0'),
 (3, 3, '01,', 0, '4,5', NULL, NULL, NULL, 'Stop', 'Stop', 'Stopped', NULL),
 (4, 3, '01,', 0, '10', NULL, NULL, NULL, 'Ten', 'Ten', 'Code ten', NULL),
 (5, 4, '01,', 0, NULL, -1, -1, NULL, 'Second', 'Second', 'OutputRecord.SIV(2)', '0.00'),
 (9, 5, '01,', 0, '', NULL, NULL, NULL, 'Final Height', 'Final Height ([LUNITS])', 'Outputs(7)', '0.000'),
 (6, 5, '11,', 0, NULL, NULL, NULL, NULL, 'Other option', '', '', ''),
 (7, 5, '01,', 4, NULL, NULL, NULL, NULL, 'Other crack', '', '', ''),
 (8, 0, '01,', 0, NULL, NULL, NULL, NULL, 'First', '[LUNITS]', 'CarryValue(13)', '');
ALTER TABLE InputsListing ADD COLUMN "Cl-34" INTEGER;
INSERT INTO InputsListing (idx, DisplayOrder, Description, Source, OptionList, "Cl-34", "Units-1") VALUES
 (1, 2, 'Clad Thickness', 'properties(101)', NULL, 1, NULL),
 (2, 1, 'Outside Diameter', 'properties(66)', '01,03,', NULL, NULL),
 (3, 3, 'Offset only in option 3', 'properties(70)', '03,', NULL, NULL),
 (4, 4, 'English only', 'properties(67)', NULL, NULL, 0),
 (5, 5, NULL, NULL, NULL, NULL, NULL);
)sql";

QStringList rowOf(const GridTable& t, int row)
{
    QStringList cells;
    for (int j = 0; j <= t.upperColumn(); ++j) {
        cells.append(t.text(row, j));
    }
    return cells;
}

}  // namespace

class ResultsTableTest : public corvane_test::ResultsTest {
protected:
    void SetUp() override
    {
        useRows(kRows);
        setResults(1, 3, 3);
        results.stores.ANALYSISTITLE = "Girth weld 7";
        results.ScenarioPath = "/pipes/weld7.qvr";
        results.PGMVERSION = "V4.03.00";
        results.stores.integers[CORVANE_I01_munits] = 1;
        results.stores.properties[CORVANE_P66_spoolOD] = "323.9";
        results.stores.properties[CORVANE_P101_ttclad] = "3";
        const int stops[] = {0, 4, 10};
        for (int r = 1; r <= 3; ++r) {
            record(r).PIV = r;
            record(r).LIFE = {10 * r, 0, 0};
            record(r).OUTPUTS[6] = 2.5 * r;
            record(r).LSTOP = stops[r - 1];
            record(r).CARRYVALUE[13] = " 1";
        }
        record(2).CARRYVALUE[20] = " 1";
    }
    GridTable& table() { return results.grids[GridId::RESULTSCONSTANT]; }
};

TEST_F(ResultsTableTest, ColumnsRecordsFooterAndListing)
{
    table().redim(5, 6);
    table().setCell(0, 5, "stale listing cell");
    bool shown = false;
    BuildResultsTable(results, {QString(), 4, 2}, [&] { shown = true; });
    EXPECT_TRUE(shown);
    const GridTable& t = table();
    ASSERT_EQ(t.upperColumn(), 6);  // five columns in the last record's row, then one empty
    EXPECT_EQ(rowOf(t, 0), (QStringList{"Girth weld 7", "First", "Crack Height", "Life", "Final Height", "", ""}));
    EXPECT_EQ(rowOf(t, 1), (QStringList{"Option 1: Service Fatigue Life", "mm", "Crack Height (mm)", "Life (periods)",
                                        "Final Height (mm)", "", ""}));
    const QString dashes = "--------------";
    EXPECT_EQ(rowOf(t, 2), (QStringList{"", dashes, dashes, dashes, dashes, "", ""}));
    // Stop 0 leaves the '4,5' and '10' rows out; stop 4 takes '4,5'; stop 10 takes '10' only.
    EXPECT_EQ(rowOf(t, 3), (QStringList{"", " 1", "1.000", "10", "2.500", "", ""}));
    EXPECT_EQ(rowOf(t, 4), (QStringList{"Warning: Flaw constrained during calculations to maintain an aspect ratio of 1",
                                        " 1", "2.000", "20", "Stopped", "5.000", ""}));
    EXPECT_EQ(rowOf(t, 5), (QStringList{"", " 1", "3.000", "30", "Code ten", "7.500", ""}));
    EXPECT_EQ(rowOf(t, 6), QStringList(7, QString()));
    EXPECT_EQ(rowOf(t, 7), (QStringList{"/pipes/weld7.qvr", "03-07-2024", "", "14:05:09", "", "", ""}));
    EXPECT_EQ(rowOf(t, 8), (QStringList{"CorvaneV4 V4.03.00", "", "", "", "", "", ""}));
    EXPECT_EQ(rowOf(t, 9), QStringList(7, QString()));
    // Listed: the diameter (option 1 in its list); the clad row waits for integers(34) = 1.
    EXPECT_EQ(t.text(10, 0), "Outside Diameter");
    EXPECT_EQ(t.text(10, 1), "323.9");
    EXPECT_EQ(t.text(11, 0), "");  // the row without filters, description or source
    EXPECT_EQ(t.upperRow(), 12);   // one empty row ends the table
    // The cases' ends come first: the life that ran through every period, the stops 4 and 10.
    EXPECT_TRUE(results.results.RESULTSERRORS.startsWith("1 of 3 cases ran through every period"));
    EXPECT_EQ(results.results.RESULTSERRORS.count("\r\n"), 3);
    EXPECT_EQ(results.results.RESULTSSIVCNT, 2);
    EXPECT_EQ(results.results.RESULTSPIVCNT, 4);
    EXPECT_TRUE(sink.messages.isEmpty());

    results.stores.integers[CORVANE_I34_Nclad] = 1;
    BuildResultsTable(results, {"Warning A\r\nWarning B", 4, 2});
    EXPECT_EQ(table().text(11, 0), "Clad Thickness");
    EXPECT_EQ(table().text(11, 1), "3");
    EXPECT_TRUE(results.results.RESULTSERRORS.endsWith("\r\nWarning A\r\nWarning B"));
}

TEST_F(ResultsTableTest, SecondaryControlsAndCrackCodeSelectColumns)
{
    for (int r = 1; r <= 3; ++r) {
        record(r).CARRYVALUE[13] = "2";
        record(r).CARRYVALUE[2] = "0.25";
        record(r).CARRYVALUE[7] = "3";  // bound as a number: "3" and " 3" select alike
    }
    BuildResultsTable(results, {});
    EXPECT_EQ(table().text(0, 4), "Second");
    EXPECT_EQ(table().text(3, 4), "0.25");
    EXPECT_EQ(table().text(0, 5), "Final Height");

    setResults(1, 4, 3);
    BuildResultsTable(results, {});
    EXPECT_EQ(table().text(0, 3), "Second");  // the code-3 life column is left out
    EXPECT_EQ(table().text(0, 4), "Other crack");
    EXPECT_EQ(table().text(0, 5), "Final Height");
}

TEST_F(ResultsTableTest, MoreThanTwentyColumnsGrowTheTable)
{
    QString rows = "INSERT INTO ResultsTable (idx, DisplayOrder, Option, nCode, ColumnHeader, DisplayValue) VALUES ";
    for (int i = 1; i <= 25; ++i) {
        rows += QString("(%1, %1, '02,', 0, 'C%1', 'Outputs(%1)')%2").arg(i).arg(i < 25 ? "," : ";");
    }
    useRows(rows.toUtf8().constData());
    setResults(2, 3, 2);
    record(2).OUTPUTS[24] = 1.5;
    BuildResultsTable(results, {});
    EXPECT_EQ(table().upperColumn(), 26);
    EXPECT_EQ(table().text(0, 25), "C25");
    EXPECT_EQ(table().text(4, 25), "1.500");
}

TEST_F(ResultsTableTest, RunWithoutRecordsHasTheFooterRightAfterTheHeader)
{
    setResults(1, 3, 0);
    BuildResultsTable(results, {});
    EXPECT_EQ(table().text(0, 2), "Crack Height");
    EXPECT_EQ(table().text(3, 0), "");
    EXPECT_EQ(table().text(4, 0), "/pipes/weld7.qvr");
    EXPECT_EQ(table().text(5, 0), "CorvaneV4 V4.03.00");
}

TEST(StopCodeList, MembersMatchWhole)
{
    EXPECT_TRUE(listHoldsNumber("4,5", 4));
    EXPECT_TRUE(listHoldsNumber("4, 5", 5));
    EXPECT_FALSE(listHoldsNumber("4,5", 0));
    EXPECT_FALSE(listHoldsNumber("10", 0));
    EXPECT_FALSE(listHoldsNumber("14,", 4));
    EXPECT_TRUE(listHoldsNumber("102", 102));
    EXPECT_TRUE(listHoldsNumber("01,03,", 3));
}

TEST_F(ResultsTableTest, ListedInputsShowThroughTheMaskOfTheirValueBox)
{
    useShipped();
    setResults(1, 3, 1);
    results.stores.integers[CORVANE_I01_munits] = 0;  // English: the stores hold the converted numbers
    results.stores.integers[CORVANE_I07_nyears] = 25;
    results.stores.properties[CORVANE_P69_pipeOD] = "12.75196849093";
    results.stores.properties[CORVANE_P67_www] = "0.62598425133";
    results.stores.properties[CORVANE_P02_elmod] = "30022.811766";
    BuildResultsTable(results, {});
    const struct {
        const char* description;
        const char* shown;
    } rows[] = {{"Outside Diameter, OD (in)", "12.752"},
                {"Wall Thickness (base pipe), t (in)", "0.626"},
                {"Elastic Modulus, E (service) (ksi)", "30022.8"},
                {"Service Periods", "25"}};
    for (const auto& expected : rows) {
        int found = -1;
        for (int r = 0; r <= table().upperRow(); ++r) {
            if (table().text(r, 0) == expected.description) {
                found = r;
            }
        }
        ASSERT_GE(found, 0) << expected.description;
        EXPECT_EQ(table().text(found, 1), expected.shown) << expected.description;
    }
}
