// The library against published solutions: every row within its band, and the report in docs/ equal to
// the one these tables give.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "validation/tables.hpp"

using namespace validation;

namespace {

void expect_within_bands(const Table& tb)
{
    for (const Row& r : tb.rows) {
        if (!r.held()) continue;
        EXPECT_GE(r.deviation(), r.lo) << tb.title << ": " << r.label << " (" << r.library << " vs " << r.reference
                                       << ")";
        EXPECT_LE(r.deviation(), r.hi) << tb.title << ": " << r.label << " (" << r.library << " vs " << r.reference
                                       << ")";
    }
}

}  // namespace

TEST(Validation, SurfaceFlawLongFlawLimitFollowsZahoor) { expect_within_bands(surface_long_flaw_zahoor()); }
TEST(Validation, SurfaceFlawFlatEndFollowsNewmanRaju) { expect_within_bands(surface_flat_newman_raju()); }
TEST(Validation, ThroughWallFlawAgainstZahoor) { expect_within_bands(through_wall_zahoor()); }
TEST(Validation, EmbeddedFlawUniformTensionFollowsNewmanRaju) { expect_within_bands(embedded_newman_raju()); }
TEST(Validation, EmbeddedFlawGradientFollowsShahKobayashi) { expect_within_bands(embedded_shah_kobayashi()); }
TEST(Validation, ThroughWallCollapseIsKanninen) { expect_within_bands(collapse_through_wall_kanninen()); }
TEST(Validation, PartThroughCollapseAgainstTheTrueEllipse) { expect_within_bands(collapse_part_through_ellipse()); }
TEST(Validation, SurfaceFlawKrNeverAboveOption2WhereDerived) { expect_within_bands(j_option2()); }
TEST(Validation, FatigueGrowthFollowsNewmanRajuParisIntegration) { expect_within_bands(fatigue_paris_newman_raju()); }
TEST(Validation, CriticalDuctileSizeIsTheSameInBothUnitSystems) { expect_within_bands(ductile_units_option13()); }
TEST(Validation, SurfaceFlawDeepestPointInPipeAgainstNewmanRaju)
{
    expect_within_bands(surface_deepest_in_pipe_newman_raju());
}
TEST(Validation, FadHumpsOfTheCappedBandStaySmall) { expect_within_bands(fad_humps_capped_band()); }
TEST(Validation, ThroughWallKrStaysNearOption2) { expect_within_bands(j_through_wall_option2()); }
TEST(Validation, EmbeddedCurvesFallLittleWhereTheCapReleasesCompression)
{
    expect_within_bands(fad_release_of_compressive_residual());
}

// The critical depth under a residual stress never rises with the axial stress, capped or not, and
// without the cap it stays on the safe side of the Option 1 reference.
TEST(Validation, CriticalDepthUnderResidualStressFallsAsTheAxialStressRises)
{
    const Table tb = secondary_stress_critical_depth();
    expect_within_bands(tb);
    ASSERT_EQ(tb.rows.size(), 10u);
    for (std::size_t i = 1; i < tb.rows.size(); ++i) {
        if (i == 5) continue;  // the capped series starts
        EXPECT_LE(tb.rows[i].library, tb.rows[i - 1].library) << tb.rows[i].label;
        EXPECT_LT(tb.rows[i].reference, tb.rows[i - 1].reference) << tb.rows[i].label;
    }
}

// CORVANE_WRITE_VALIDATION_REPORT=1 writes the report instead of comparing it.
TEST(Validation, ReportInDocsIsTheOneTheTablesGive)
{
    const std::string report = render_report(all_tables());
    if (std::getenv("CORVANE_WRITE_VALIDATION_REPORT")) {
        std::ofstream(CORVANE_VALIDATION_REPORT) << report;
        GTEST_SKIP() << "wrote " << CORVANE_VALIDATION_REPORT;
    }
    std::ifstream in(CORVANE_VALIDATION_REPORT);
    ASSERT_TRUE(in) << CORVANE_VALIDATION_REPORT;
    std::stringstream committed;
    committed << in.rdbuf();
    EXPECT_EQ(committed.str(), report) << "regenerate docs/validation.md (see its first lines)";
}
