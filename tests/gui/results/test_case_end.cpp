// How each case ended: the end code taken from the stop and stage codes, which ends the results' message
// names for which option, and the results table's end column and voided cells, on the shipped layout.
#include "results_fixture.hpp"

#include "model/value_stores.hpp"
#include "results/tables/case_end.hpp"
#include "results/tables/results_plot.hpp"
#include "results/tables/results_table.hpp"

using namespace corvane;

namespace {

struct EndCase {
    std::int32_t lstop;
    std::array<std::int32_t, 3> lflag, lcode;
    int end;
};

}  // namespace

TEST(CaseEnd, CodeFromTheStopAndTheLastStageReached)
{
    const EndCase cases[] = {
        {22, {1, 22, 0}, {3, 8, 0}, 22},      // growth ended at a size limit after a transition
        {0, {1, 0, 0}, {3, 8, 0}, 0},         // the transition's stage code is not the end
        {0, {16, 0, 0}, {3, 0, 0}, 16},       // critical size search that left the size limits
        {0, {0, 0, 0}, {0, 0, 0}, 0},         // nothing recorded
        {228, {301, 0, 0}, {3, 0, 0}, 301},   // the allowable flaw search's bound goes first
        {203, {203, 0, 0}, {3, 0, 0}, 203},
    };
    for (const EndCase& c : cases) {
        ResultsRecord r;
        r.LSTOP = c.lstop;
        r.LFLAG = c.lflag;
        r.LCODE = c.lcode;
        EXPECT_EQ(caseEndCode(r), c.end) << c.lstop << " " << c.lflag[0];
    }
}

TEST(CaseEnd, MessageNamesWhatIsNotTheOptionsResult)
{
    const struct {
        int option, code;
        bool named;
    } cases[] = {
        {1, 228, false}, {5, 228, true},  {7, 1, true},    {1, 0, true},   {4, 0, true},    {5, 0, false},
        {3, 0, false},   {3, 16, true},   {3, 4, true},    {1, 22, true},  {8, 203, true},  {8, 302, true},
        {13, 100, false}, {14, 105, true}, {15, 102, true}, {1, 5, true},  {2, 200, true}, {14, 107, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(caseEndNoteworthy(c.option, caseEndKind(c.code)), c.named) << c.option << " " << c.code;
    }
}

TEST(CaseEnd, DuctileScanThatRanIntoTheEndOfTheJrCurve)
{
    // Tears as the library reports them, in input units (mm, or inches in English units), against the
    // Saturation Tear Length. The X65 data's 3 x 25 mm weld-toe flaw tears 2.948 of its 3 mm while the
    // load factor still rises; its 2 x 25 mm twin finds its maximum at 2.228 mm.
    using K = CaseEndKind;
    const struct {
        int option;
        std::int16_t munits, nclad;
        const char *damax, *damaxClad;
        double a1tear, a3tear;
        std::int32_t lflag;
        K kind;
    } cases[] = {
        {14, 1, 0, "3", "3", 2.2278764659151906, 0, 0, K::RanThrough},
        {14, 1, 0, "3", "3", 2.9478764659151926, 0, 0, K::JrCurveEnd},  // one step back from the end
        {14, 1, 0, "3", "3", 3.0018764659151926, 0, 0, K::JrCurveEnd},  // past it
        {14, 0, 0, "0.1181102361", "0", 0.08771167184465016, 0, 0, K::RanThrough},
        {14, 0, 0, "0.1181102361", "0", 0.11605812850865009, 0, 0, K::JrCurveEnd},
        {14, 1, 0, "3", "3", 0, 2.9478764659151926, 0, K::JrCurveEnd},  // embedded: the far tip governs
        {14, 1, 0, "3", "3", 2.9478764659151926, 0, 105, K::SizeLimit},  // a search status goes first
        {14, 1, 1, "3", "5", 2.9478764659151926, 0, 0, K::RanThrough},  // clad: the scan covers 5 mm
        {14, 1, 1, "3", "5", 4.9478764659151926, 0, 0, K::JrCurveEnd},
        {14, 1, 1, "5", "3", 4.9478764659151926, 0, 0, K::JrCurveEnd},
        {14, 1, 0, "", "", 2.9478764659151926, 0, 0, K::RanThrough},  // no valid tear known
        {13, 1, 0, "0.5", "0", 0.49758716170854916, 0, 0, K::JrCurveEnd},
        {13, 1, 0, "3", "0", 1.6392765135322123, 0, 0, K::RanThrough},
        {13, 1, 0, "3", "0", 0.1, 2.99, 0, K::RanThrough},  // option 13's far-tip tear does not govern
        {13, 1, 0, "1", "0", 0.99988982550226035, 0, 3, K::SizeLimit},
        {15, 1, 0, "3", "3", 5.9478764659151926, 0, 0, K::RanThrough},  // option 15's a1tear is a height
    };
    for (const auto& c : cases) {
        ValueStores stores;
        stores.integers[CORVANE_I01_munits] = c.munits;
        stores.integers[CORVANE_I34_Nclad] = c.nclad;
        stores.properties[CORVANE_P202_damax_ratchet] = QString::fromLatin1(c.damax);
        stores.properties[CORVANE_P214_damax_ratchet_clad] = QString::fromLatin1(c.damaxClad);
        ResultsRecord r;
        r.LFLAG = {c.lflag, 0, 0};
        r.LCODE = {c.a3tear > 0 ? 7 : 3, 0, 0};
        r.OUTPUTS[CORVANE_O25_a1tear - 1] = c.a1tear;
        r.OUTPUTS[CORVANE_O27_a3tear - 1] = c.a3tear;
        const CaseEnd end = caseEnd(c.option, r, {jrValidTear(stores)});
        EXPECT_EQ(end.code, c.lflag);
        EXPECT_EQ(end.kind, c.kind) << c.option << " " << c.damax << " " << c.a1tear << " " << c.a3tear;
        EXPECT_TRUE(caseEndNoteworthy(c.option, end.kind) || c.kind == K::RanThrough);
    }
}

// With the J-R curve as the secondary variable each case runs with its own Saturation Tear Length.
TEST(CaseEnd, JrCurveEndIsJudgedAgainstTheCasesOwnValidTear)
{
    for (const std::int16_t nclad : {0, 1}) {
        ValueStores stores;
        stores.integers[CORVANE_I34_Nclad] = nclad;
        stores.properties[CORVANE_P202_damax_ratchet] = QStringLiteral("3");
        stores.properties[CORVANE_P214_damax_ratchet_clad] = QStringLiteral("2");
        stores.SivSlotRange = {0, 1};
        stores.SivControlVarNum = {CORVANE_P207_tough_ratchet, CORVANE_P202_damax_ratchet, 0, 0, 0, 0};
        stores.SECONDARYVAL[0][0] = stores.SECONDARYVAL[0][1] = QStringLiteral("200");
        stores.SECONDARYVAL[1][0] = QStringLiteral("3");
        stores.SECONDARYVAL[1][1] = QStringLiteral("6");
        const CaseEndInputs inputs = caseEndInputs(stores);
        ResultsRecord r;
        r.LCODE = {3, 0, 0};
        r.OUTPUTS[CORVANE_O25_a1tear - 1] = 2.95;
        r.SIVCNT = 1;
        EXPECT_EQ(caseEnd(14, r, inputs).kind, CaseEndKind::JrCurveEnd) << nclad;
        r.SIVCNT = 2;
        EXPECT_EQ(caseEnd(14, r, inputs).kind, CaseEndKind::RanThrough) << nclad;
        r.OUTPUTS[CORVANE_O25_a1tear - 1] = 5.95;
        EXPECT_EQ(caseEnd(14, r, inputs).kind, CaseEndKind::JrCurveEnd) << nclad;
    }
}

TEST(CaseEnd, InstabilityAtTheSizeLimitOfTheSolutionsIsNotShownAsFound)
{
    // Option 13's flaw at instability (height, full height or full length in input units) against the size
    // limit of its crack type. The X65 323.9 x 15.9 mm pipe: surface limit 0.825 t = 13.1175 mm, where the
    // search stops at 13.1011 mm; in inches t = 0.62598 in.
    using K = CaseEndKind;
    const struct {
        int option;
        const char *wall, *clad;
        std::int16_t nclad;
        const char* od;
        std::int32_t crackCode, lflag;
        double a1Inst, yInst, a1tear;
        K kind;
    } cases[] = {
        {13, "15.9", "0", 0, "323.9", 3, 0, 13.1011411256799, 0, 0.65, K::LimitAtInstability},
        {13, "15.9", "0", 0, "323.9", 4, 0, 13.1011411256799, 0, 0.65, K::LimitAtInstability},  // ID flaw
        {13, "15.9", "0", 0, "323.9", 3, 0, 13.0, 0, 0.65, K::RanThrough},  // 0.9 % inside: a result
        {13, "15.9", "0", 0, "323.9", 3, 0, 8.32474606870522, 0, 1.04, K::RanThrough},
        {13, "0.6259843", "0", 0, "12.7519685", 3, 0, 13.1011411256799 / 25.4, 0, 0.02, K::LimitAtInstability},
        {13, "0.6259843", "0", 0, "12.7519685", 3, 0, 8.32474606870522 / 25.4, 0, 0.04, K::RanThrough},
        {13, "15.9", "3", 1, "323.9", 3, 0, 13.1011411256799, 0, 0.65, K::RanThrough},  // clad: limit 15.59 mm
        {13, "15.9", "3", 1, "323.9", 3, 0, 15.58, 0, 0.65, K::LimitAtInstability},
        {13, "15.9", "3", 0, "323.9", 3, 0, 13.1011411256799, 0, 0.65, K::LimitAtInstability},  // clad unused
        {13, "15.9", "0", 0, "323.9", 3, 3, 13.1176636141753, 0, 0.12, K::SizeLimit},  // the library's own flag
        {13, "15.9", "0", 0, "323.9", 3, 0, 13.1011411256799, 0, 2.99, K::LimitAtInstability},  // before the J-R end
        {13, "", "0", 0, "323.9", 3, 0, 13.1011411256799, 0, 0.65, K::RanThrough},  // wall not known
        // Embedded, offset 5 mm: the far ligament binds, 2 x 0.949 x 10.9 / 1.95 = 10.609 mm.
        {13, "15.9", "0", 0, "323.9", 7, 0, 10.6, 5, 0.5, K::LimitAtInstability},
        {13, "15.9", "0", 0, "323.9", 7, 0, 9, 5, 0.5, K::RanThrough},
        // Near the surface: 2 x 18.99 x 0.2 = 7.596 mm; an offset below a / 18.99 lies at the limit.
        {13, "15.9", "0", 0, "323.9", 7, 0, 6, 0.2, 0.5, K::RanThrough},
        {13, "15.9", "0", 0, "323.9", 7, 0, 6, 0.15, 0.5, K::LimitAtInstability},
        // Through-wall: full length against 0.899 pi (OD - t) = 869.9 mm.
        {13, "15.9", "0", 0, "323.9", 8, 0, 868, 0, 0.5, K::LimitAtInstability},
        {13, "15.9", "0", 0, "323.9", 8, 0, 600, 0, 0.5, K::RanThrough},
        {13, "15.9", "0", 0, "", 8, 0, 868, 0, 0.5, K::RanThrough},  // diameter not known
        // Other options do not report an instability size.
        {3, "15.9", "0", 0, "323.9", 3, 0, 13.1011411256799, 0, 0, K::RanThrough},
        {14, "15.9", "0", 0, "323.9", 3, 0, 13.1011411256799, 0, 0.65, K::RanThrough},
        {15, "15.9", "0", 0, "323.9", 3, 0, 13.1011411256799, 0, 0.65, K::RanThrough},
    };
    for (const auto& c : cases) {
        ValueStores stores;
        stores.properties[CORVANE_P67_www] = QString::fromLatin1(c.wall);
        stores.properties[CORVANE_P101_ttclad] = QString::fromLatin1(c.clad);
        stores.properties[CORVANE_P69_pipeOD] = QString::fromLatin1(c.od);
        stores.properties[CORVANE_P202_damax_ratchet] = QStringLiteral("3");
        stores.integers[CORVANE_I34_Nclad] = c.nclad;
        ResultsRecord r;
        r.LFLAG = {c.lflag, 0, 0};
        r.LCODE = {c.crackCode, 0, 0};
        r.OUTPUTS[CORVANE_O20_a1Inst - 1] = c.a1Inst;
        r.OUTPUTS[CORVANE_O22_yInst - 1] = c.yInst;
        r.OUTPUTS[CORVANE_O25_a1tear - 1] = c.a1tear;
        const CaseEnd end = caseEnd(c.option, r, caseEndInputs(stores));
        EXPECT_EQ(end.code, c.lflag);
        EXPECT_EQ(end.kind, c.kind) << c.option << " " << c.wall << " " << c.crackCode << " " << c.a1Inst;
        EXPECT_TRUE(caseEndNoteworthy(c.option, end.kind) || c.kind == K::RanThrough);
    }
}

class CaseEndTableTest : public corvane_test::ResultsTest {
protected:
    GridTable& table() { return results.grids[GridId::RESULTSCONSTANT]; }
    int endColumn() { return columnOf("End of Case"); }
    int columnOf(const QString& header)
    {
        for (int j = 0; j <= table().upperColumn(); ++j) {
            if (table().text(0, j) == header) {
                return j;
            }
        }
        return -1;
    }
};

TEST_F(CaseEndTableTest, SizeLimitStopsAreMarkedAndNamedNotShownAsResults)
{
    useShipped();
    // Option 3: two searches converged, two left the size limits at the solutions' depth limit.
    setResults(3, 3, 4);
    for (int r = 1; r <= 4; ++r) {
        record(r).PIV = r;
        record(r).OUTPUTS[9] = r < 3 ? 6.5 : 13.117;
        record(r).LCODE = {3, 0, 0};
        record(r).LFLAG = {r < 3 ? 0 : 16, 0, 0};
    }
    record(4).PIV2 = 50;  // a crack-table row of option 3 is named by its length: the height is found
    BuildResultsTable(results, {});
    const int height = columnOf("Critical Height");
    const int end = endColumn();
    ASSERT_GT(height, 0);
    ASSERT_GT(end, height);
    EXPECT_EQ(table().text(1, end), "(code: how the case ended)");
    EXPECT_EQ(table().text(3, height), "6.500");
    EXPECT_EQ(table().text(5, height), "Size limit");
    EXPECT_EQ(table().text(3, end), "0: critical size found");
    EXPECT_EQ(table().text(6, end), "16: Flaw size search: the flaw left the size limits of the solutions.");
    EXPECT_EQ(results.results.RESULTSERRORS,
              "2 of 4 cases ended at a size limit of the solutions (no critical size within the limits): code 16, "
              "Flaw size search: the flaw left the size limits of the solutions. Cases 3 (PIV 3.000), 4 (PIV "
              "L 50.000).\r\n");

    // The chart leaves the limit stops out.
    BuildResultsPlotTable(results);
    const GridTable& plot = results.grids[GridId::ScratchGrid];
    EXPECT_EQ(plot.text(0, 0), "Critical Height");
    EXPECT_EQ(plot.text(2, 1), "6.500");
    EXPECT_EQ(plot.text(3, 0), "");
    EXPECT_EQ(plot.text(4, 1), "");

    // Option 1: lives cut by the size limit, one that ran through the 1000 periods; the run's own
    // messages follow the summary.
    setResults(1, 3, 3);
    const std::int32_t stops[] = {22, 0, 22};
    for (int r = 1; r <= 3; ++r) {
        record(r).PIV = r;
        record(r).LIFE = {100 * r, 0, 0};
        record(r).LCODE = {3, 0, 0};
        record(r).LFLAG = {stops[r - 1], 0, 0};
        record(r).LSTOP = stops[r - 1];
        record(r).CARRYVALUE[12] = "SIV Wall";
        record(r).CARRYVALUE[1] = " 15.9";
    }
    BuildResultsTable(results, {"Warning A\r\n", 2, 2});
    EXPECT_EQ(table().text(3, endColumn()), "22: The flaw reached a size limit of the solutions at the end of a period.");
    EXPECT_EQ(table().text(4, endColumn()), "0: ran through every period");
    EXPECT_EQ(table().text(3, columnOf("Life")), "100");
    EXPECT_EQ(results.results.RESULTSERRORS,
              "2 of 3 cases ended at a size limit of the solutions (the life shown runs to that limit, not to "
              "failure): code 22, The flaw reached a size limit of the solutions at the end of a period. Cases 1 (PIV 1.000, SIV 15.9), 3 (PIV 3.000, SIV 15.9).\r\n"
              "1 of 3 cases ran through every period without failing (the life shown is the number run, a lower "
              "bound). Case 2 (PIV 2.000, SIV 15.9).\r\n"
              "Warning A\r\n");

    // Option 5: the same codes, but surviving the design life is the result; a fracture is named.
    setResults(5, 3, 2);
    record(1).LSTOP = 0;
    record(1).LFLAG = {0, 0, 0};
    record(2).LSTOP = 228;
    record(2).LFLAG = {228, 0, 0};
    BuildResultsTable(results, {});
    EXPECT_TRUE(results.results.RESULTSERRORS.startsWith(
        "1 of 2 cases failed before the end of the design life: code 228, Surface flaw: J at the deepest point "
        "reached the fracture toughness (J). Case 2 "))
        << results.results.RESULTSERRORS.toStdString();
    record(2).LSTOP = 0;
    record(2).LFLAG = {0, 0, 0};
    BuildResultsTable(results, {});
    EXPECT_EQ(results.results.RESULTSERRORS, "No errors");
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(CaseEndTableTest, LoadFactorAtTheEndOfTheJrCurveIsNotShownAsFound)
{
    useShipped();
    setResults(14, 3, 3);
    results.stores.properties[CORVANE_P202_damax_ratchet] = "3";
    const double tears[] = {2.2278764659151906, 2.9478764659151926, 2.9478764659151926};
    for (int r = 1; r <= 3; ++r) {
        record(r).PIV = r + 1;
        record(r).PIV2 = 25;
        record(r).LCODE = {3, 0, 0};
        record(r).OUTPUTS[CORVANE_O25_a1tear - 1] = tears[r - 1];
    }
    BuildResultsTable(results, {});
    const int end = endColumn();
    ASSERT_GT(end, 0);
    EXPECT_EQ(table().text(3, end), "0: load factors found");
    const QString atEnd =
        "0: the tear reached the end of the J-R curve's valid range; the instability factor is the "
        "value there, a lower bound";
    EXPECT_EQ(table().text(4, end), atEnd);
    EXPECT_EQ(table().text(5, end), atEnd);
    EXPECT_EQ(results.results.RESULTSERRORS,
              "2 of 3 cases ended where the tear reached the end of the J-R curve's valid range (the critical load "
              "factor shown is the value there, a lower bound, not instability). Cases 2 (PIV 3.000 x 25.000), 3 "
              "(PIV 4.000 x 25.000).\r\n");
}

TEST_F(CaseEndTableTest, LoadCapacityWithoutAFactorIsNotShownAsALoadAndAZeroInitiationFactorSaysWhy)
{
    // Option 14: case 2 has no critical factor (107): its factor of 0 is no load capacity, the table says
    // so in its place and the chart leaves the case out, while the initiation factor it found is shown.
    // Case 3: the residual stress alone reaches Jmat, Xinit 0 with its own text beside a critical factor.
    useShipped();
    setResults(14, 3, 3);
    const double init[] = {1.2, 0.9, 0.0}, crit[] = {1.3, 0.0, 1.1};
    for (int r = 1; r <= 3; ++r) {
        record(r).PIV = r + 3;
        record(r).PIV2 = 200;
        record(r).LCODE = {3, 0, 0};
        record(r).OUTPUTS[CORVANE_O23_Xload_init - 1] = init[r - 1];
        record(r).OUTPUTS[CORVANE_O24_Xload_crit - 1] = crit[r - 1];
        record(r).OUTPUTS[CORVANE_O25_a1tear - 1] = r == 2 ? 0.0 : 0.9;
    }
    record(2).LFLAG = {107, 0, 0};
    BuildResultsTable(results, {});
    const int factor = columnOf("Critical Load Factor"), initiation = columnOf("Initiation Load Factor");
    ASSERT_GT(factor, 0);
    EXPECT_EQ(table().text(3, factor), "1.300");
    EXPECT_EQ(table().text(4, factor), "No factor");
    EXPECT_EQ(table().text(4, initiation), "0.900");
    EXPECT_TRUE(table().text(4, endColumn()).startsWith("107: Load capacity: no critical load factor found"))
        << table().text(4, endColumn()).toStdString();
    EXPECT_EQ(table().text(5, factor), "1.100");
    EXPECT_EQ(table().text(5, initiation), "0.000");
    EXPECT_EQ(table().text(5, endColumn()),
              "0: load factors found; the initiation load factor is 0: J under the residual stress and the static "
              "loads alone reaches Jmat, and the tear starts where J meets the J-R curve");
    EXPECT_EQ(table().text(3, endColumn()), "0: load factors found");
    const QString& message = results.results.RESULTSERRORS;
    EXPECT_TRUE(message.startsWith(
        "1 of 3 cases ended without a solution: code 107, Load capacity: no critical load factor found"))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith("1 of 3 cases found a critical load factor with an initiation load factor of 0 (J "
                                 "under the residual stress and the static loads alone reaches Jmat). Case 3 (PIV "
                                 "6.000 x 200.000).\r\n"))
        << message.toStdString();

    BuildResultsPlotTable(results);
    const GridTable& plot = results.grids[GridId::ScratchGrid];
    EXPECT_NE(plot.text(1, 1), "");
    EXPECT_EQ(plot.text(2, 1), "");
}

TEST_F(CaseEndTableTest, CriticalSizeAtTheDepthLimitIsNotShownAsFound)
{
    useShipped();
    setResults(13, 3, 3);
    results.stores.properties[CORVANE_P67_www] = "15.9";
    results.stores.properties[CORVANE_P69_pipeOD] = "323.9";
    const double heights[] = {13.1011243925415, 8.32474606870522, 13.1176636141753};
    for (int r = 1; r <= 3; ++r) {
        record(r).PIV = 3;
        record(r).PIV2 = 100 * r;
        record(r).LCODE = {3, 0, 0};
        record(r).LFLAG = {r == 3 ? 3 : 0, 0, 0};
        record(r).OUTPUTS[CORVANE_O20_a1Inst - 1] = heights[r - 1];
        record(r).OUTPUTS[CORVANE_O25_a1tear - 1] = 0.65;
    }
    BuildResultsTable(results, {});
    const int end = endColumn();
    ASSERT_GT(end, 0);
    EXPECT_EQ(table().text(3, end),
              "0: the flaw at instability reached the depth limit of the solutions (0.825 t); no instability within "
              "the limits, the critical size shown is the one there");
    EXPECT_EQ(table().text(4, end), "0: critical size found");
    EXPECT_TRUE(results.results.RESULTSERRORS.startsWith(
        "1 of 3 cases tore stably to a size limit of the solutions (no instability within the limits; the critical "
        "size shown is the one there). Case 1 (PIV L 100.000).\r\n1 of 3 cases ended at a size limit of the "
        "solutions (no critical size within the limits): code 3, "))
        << results.results.RESULTSERRORS.toStdString();
}

// Option 5's final height of a case that failed or stopped at a size limit is the wall thickness (the
// flaw taken as through-wall); option 3's critical size below the initial flaw means the flaw as entered
// is already beyond it. Both say so where the number is read.
TEST_F(CaseEndTableTest, FinalAndCriticalSizesSayWhatTheyAre)
{
    useShipped();
    setResults(5, 3, 3);
    results.stores.properties[CORVANE_P67_www] = "15.9";
    const struct {
        std::int32_t stop;
        double finalHeight;
    } finals[] = {{0, 6.2}, {3, 15.9}, {44, 15.9}};
    for (int r = 1; r <= 3; ++r) {
        record(r).PIV = r;
        record(r).LCODE = {3, 0, 0};
        record(r).LSTOP = finals[r - 1].stop;
        record(r).LFLAG = {finals[r - 1].stop, 0, 0};
        record(r).OUTPUTS[CORVANE_O07_a1ser - 1] = finals[r - 1].finalHeight;
    }
    BuildResultsTable(results, {});
    const int end = endColumn();
    ASSERT_GT(end, 0);
    const QString throughWall =
        "the final height shown is the wall thickness: the flaw is taken as through-wall, not its last grown size";
    EXPECT_EQ(table().text(3, end), "0: ran through every period");
    EXPECT_TRUE(table().text(4, end).startsWith("3: ")) << table().text(4, end).toStdString();
    EXPECT_TRUE(table().text(4, end).endsWith("; " + throughWall)) << table().text(4, end).toStdString();
    EXPECT_TRUE(table().text(5, end).startsWith("44: "));
    EXPECT_TRUE(table().text(5, end).endsWith("; " + throughWall));
    EXPECT_FALSE(table().text(4, end).contains(".;")) << table().text(4, end).toStdString();
    const QString& summary = results.results.RESULTSERRORS;
    EXPECT_EQ(summary.count(throughWall), 2) << summary.toStdString();
    EXPECT_TRUE(summary.contains("; " + throughWall + ". Case 2 (PIV 2.000)")) << summary.toStdString();
    EXPECT_FALSE(summary.contains(".;")) << summary.toStdString();

    // A final height below the wall is the grown size: nothing added.
    record(2).OUTPUTS[CORVANE_O07_a1ser - 1] = 11.379;
    BuildResultsTable(results, {});
    EXPECT_FALSE(table().text(4, end).contains(throughWall));

    // Option 3 with a low toughness: critical heights below the initial 2 to 5 mm flaws.
    setResults(3, 3, 3);
    const double initial[] = {2, 5, 1};
    const double critical[] = {0.005, 0.005, 1.5};
    for (int r = 1; r <= 3; ++r) {
        record(r).PIV = initial[r - 1];
        record(r).LCODE = {3, 0, 0};
        record(r).LSTOP = 0;
        record(r).LFLAG = {0, 0, 0};
        record(r).OUTPUTS[CORVANE_O12_height - 1] = initial[r - 1];
        record(r).OUTPUTS[CORVANE_O10_a1crit - 1] = critical[r - 1];
    }
    BuildResultsTable(results, {});
    const int end3 = endColumn();
    const QString beyond = "the initial flaw is already beyond its critical size (the critical size shown is below it)";
    EXPECT_EQ(table().text(3, end3), "0: " + beyond);
    EXPECT_EQ(table().text(4, end3), "0: " + beyond);
    EXPECT_EQ(table().text(5, end3), "0: critical size found");
    EXPECT_EQ(results.results.RESULTSERRORS,
              "2 of 3 cases found " + beyond + ". Cases 1 (PIV 2.000), 2 (PIV 5.000).\r\n");

    // A crack-table row is named by its length alone where the option finds the height (the
    // allowable-flaw search): the table's height is no input there.
    setResults(8, 3, 1);
    record(1).LSTOP = 0;
    record(1).PIV = 50;
    record(1).PIV2 = 3;
    record(1).LCODE = {3, 0, 0};
    record(1).LFLAG = {302, 0, 0};
    BuildResultsTable(results, {});
    EXPECT_TRUE(results.results.RESULTSERRORS.contains("Case 1 (PIV L 50.000)."))
        << results.results.RESULTSERRORS.toStdString();

    // A through-wall flaw compares lengths.
    ResultsRecord through;
    through.LCODE = {8, 0, 0};
    through.OUTPUTS[CORVANE_O13_twob - 1] = 100;
    through.OUTPUTS[CORVANE_O11_a2crit - 1] = 80;
    EXPECT_EQ(caseEnd(3, through, {}).kind, CaseEndKind::BeyondCritical);
    through.OUTPUTS[CORVANE_O11_a2crit - 1] = 120;
    EXPECT_EQ(caseEnd(3, through, {}).kind, CaseEndKind::RanThrough);
}

// An option-3 run whose every case stopped at a size limit has no point to plot: the chart says so.
TEST_F(CaseEndTableTest, AChartWithoutPointsSaysWhy)
{
    useShipped();
    setResults(3, 3, 2);
    for (int r = 1; r <= 2; ++r) {
        record(r).PIV = r;
        record(r).LSTOP = 0;
        record(r).OUTPUTS[9] = 13.117;
        record(r).LCODE = {3, 0, 0};
        record(r).LFLAG = {16, 0, 0};
    }
    BuildResultsTable(results, {});
    BuildResultsPlotTable(results);
    EXPECT_EQ(resultsPlotSubtitle(results, "Title"),
              "Title (no points: no case ended with a result to plot; see the End of Case column)");
    record(2).LFLAG = {0, 0, 0};
    record(2).OUTPUTS[9] = 6.5;
    BuildResultsPlotTable(results);
    EXPECT_EQ(resultsPlotSubtitle(results, "Title"), "Title");
}

// The FAD details of a growth run stopped at the database limits say what their last row is against the
// results table; other details, and the searches' details, are shown as the library wrote them.
TEST(FadDetailsNote, NamesTheLastRowOfAGrowthRunAtTheLimits)
{
    const QString banner = "******  FAILURE OR FLAW TRANSITION DUE TO VIOLATION OF DATABASE FLAW SIZE LIMITS   ******";
    const QString note = fadDetailsNote(5, "rows\r\n" + banner + "\r\n");
    EXPECT_TRUE(note.contains("is h(limit). The results table reports the flaw after the last whole period"))
        << note.toStdString();
    EXPECT_TRUE(note.endsWith("\r\n\r\n"));
    EXPECT_FALSE(fadDetailsNote(1, banner).isEmpty());
    EXPECT_EQ(fadDetailsNote(3, banner), QString());
    EXPECT_EQ(fadDetailsNote(5, "rows\r\n"), QString());
}
