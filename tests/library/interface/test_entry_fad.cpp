// FAD output of options 1 and 3 through the exported entry: the details file, the FAD arrays and the
// plot series counts, and the critical size of option 3 in both unit systems. Every test runs in a
// temporary current folder, where the entry writes "FAD_FM_Parameters.txt".
#include <unistd.h>
#include "support/temp_dir.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/elements.hpp"
#include "support/example_case.hpp"

using corvane::el;

namespace {

using corvane_test::Case;
using corvane_test::kMmPerIn;
using corvane_test::to_english;

const char* const kFadFile = "FAD_FM_Parameters.txt";

// Option-3 data of the case: the worst loads of the critical-size assessment.
Case option3_case(int nyears, int nfad)
{
    Case c;
    el(c.integers, CORVANE_I02_ioption) = 3, el(c.integers, CORVANE_I04_NFAD_control) = nfad,
                   el(c.integers, CORVANE_I07_nyears) = nyears;
    el(c.properties, CORVANE_P259_sworst_tension) = 250, el(c.properties, CORVANE_P260_sworst_pipebend) = 150,
                     el(c.properties, CORVANE_P261_sworst_pressure) = 10,
                     el(c.properties, CORVANE_P262_endcap_force) = 1;
    el(c.properties, CORVANE_P08_xkc) = 100;  // Kmat, MPa m^0.5
    return c;
}

// FacCurves(choice, flaw, axis, series, point, i), AssessPoint(choice, axis, series, point, m) and
// ValsMax(choice, axis, series, point), all indices from 1.
double fac(const Case& c, int choice, int flaw, int axis, int series, int k, int i)
{
    return c
        .fac_curves[(choice - 1) + 4 * ((flaw - 1) + 2 * (axis - 1) + 4 * (series - 1) + 12 * (k - 1) + 36 * (i - 1))];
}
double point(const Case& c, int choice, int axis, int series, int k, int m)
{
    return c.assess_point[(choice - 1) + 4 * ((axis - 1) + 2 * (series - 1) + 6 * (k - 1) + 18 * (m - 1))];
}
double limit(const Case& c, int choice, int axis, int series, int k)
{
    return c.vals_max[(choice - 1) + 4 * ((axis - 1) + 2 * (series - 1) + 6 * (k - 1))];
}

std::vector<std::string> lines_of(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    return lines;
}

class EntryFad : public corvane_test::InTempCurrentDir {
protected:
    bool file_exists() const { return std::filesystem::exists(dir / kFadFile); }
};

TEST_F(EntryFad, Option3SurfaceFlawHasTheSameCriticalSizeInMetricAndEnglish)
{
    Case m = option3_case(10, 0);
    Case e = to_english(m);
    m.call();
    e.call();
    ASSERT_EQ(el(m.iout, CORVANE_IOUT_STOPPED), 0);
    ASSERT_EQ(el(e.iout, CORVANE_IOUT_STOPPED), 0);
    EXPECT_EQ(el(m.iout, CORVANE_IOUT_lflag), 0);  // the search converged
    EXPECT_EQ(el(e.iout, CORVANE_IOUT_lflag), 0);
    ASSERT_GT(el(m.outputs, CORVANE_O10_a1crit), 3.0);
    EXPECT_LT(el(m.outputs, CORVANE_O10_a1crit), 0.825 * 20.0);
    EXPECT_NEAR(el(e.outputs, CORVANE_O10_a1crit) * kMmPerIn, el(m.outputs, CORVANE_O10_a1crit),
                0.002 * el(m.outputs, CORVANE_O10_a1crit));
    EXPECT_NEAR(el(e.outputs, CORVANE_O11_a2crit) * kMmPerIn, el(m.outputs, CORVANE_O11_a2crit), 1e-9);
    EXPECT_EQ(el(m.outputs, CORVANE_O17_a1crit), el(m.outputs, CORVANE_O10_a1crit));
    EXPECT_FALSE(file_exists());  // FAD output off: no details file
}

TEST_F(EntryFad, Option3WithFadOutputLeavesTheFileAndCurvesStartingAtKrOne)
{
    Case c = option3_case(10, 1);
    c.call();
    ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0);
    ASSERT_TRUE(file_exists());
    const auto lines = lines_of(dir / kFadFile);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0].rfind("Critical Flaw Height(Depth)=", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].size(), 120u);
    EXPECT_EQ(lines[2], "     SURFACE FLAW ON OD");
    EXPECT_EQ(lines[4].size(), 175u);  // the one row of the critical flaw

    // One series of choice 1 with one point; both curves of the critical flaw start at Kr = 1.
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_ntrans), 1);
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_nTrans_nCode), 3);
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_ntrans_points), 1);
    for (int k = 1; k <= 2; ++k)
        for (int flaw = 1; flaw <= 2; ++flaw) {
            EXPECT_NEAR(fac(c, 1, flaw, 2, 1, k, 1), 1.0, 0.01) << k << flaw;
            EXPECT_GT(fac(c, 1, flaw, 1, 1, k, 1), 0.0);
            EXPECT_LT(fac(c, 1, flaw, 1, 1, k, 1), 0.05);
        }
    // The assessment point of the critical flaw: J at Jmat at the governing point, K > 0.
    EXPECT_GT(point(c, 1, 2, 1, 1, 1), 0.0);
    EXPECT_GE(limit(c, 1, 1, 1, 1), 1.6);
    EXPECT_GE(limit(c, 1, 2, 1, 1), 1.1);
    for (int choice = 2; choice <= 4; ++choice) EXPECT_EQ(el(c.iout, CORVANE_IOUT_ntrans, choice), 0);
}

// Without a service history the given flaw is the critical size, FAD output on or off; with FAD output
// the file holds the detailed J block and the caller's transition setting comes back as 0.
TEST_F(EntryFad, Option3WithoutServiceHistoryReportsTheGivenFlaw)
{
    for (int nfad : {0, 1}) {
        Case c = option3_case(0, nfad);
        c.call();
        ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << nfad;
        EXPECT_EQ(el(c.outputs, CORVANE_O10_a1crit), 3.0) << nfad;
        EXPECT_EQ(el(c.outputs, CORVANE_O11_a2crit), 30.0) << nfad;
        EXPECT_EQ(el(c.integers, CORVANE_I03_ntransition), nfad == 1 ? 0 : 1) << nfad;
        EXPECT_EQ(file_exists(), nfad == 1);
        if (nfad == 1) {
            const auto lines = lines_of(dir / kFadFile);
            ASSERT_EQ(lines.size(), 104u);  // size line, title, caption, header, 100 rows
            EXPECT_EQ(lines[1], "  DETAILED J RESULTS");
            EXPECT_EQ(lines[3].size(), 40u + 2 * 44u);
            EXPECT_EQ(lines[4].size(), 123u);
            EXPECT_NEAR(fac(c, 1, 1, 2, 1, 1, 1), 1.0, 0.01);
            EXPECT_NEAR(fac(c, 1, 1, 1, 1, 1, 100), 1.5, 1e-6);
        }
    }
}

// Kr of FAD choice 1's first series on the initial-flaw curve of point k at Lr, between its steps.
double curve_at(const Case& c, int k, double lr)
{
    for (int i = 1; i < 100; ++i) {
        const double l0 = fac(c, 1, 1, 1, 1, k, i), l1 = fac(c, 1, 1, 1, 1, k, i + 1);
        if (lr >= l0 && lr <= l1)
            return fac(c, 1, 1, 2, 1, k, i) +
                   (fac(c, 1, 1, 2, 1, k, i + 1) - fac(c, 1, 1, 2, 1, k, i)) * (lr - l0) / (l1 - l0);
    }
    return NAN;
}

// A through-wall flaw's J takes the residual stress and the crack-face pressure its K takes: the
// critical length falls as the residual stress rises, each critical flaw sits on its own curve, and
// no curve runs above Kr 1.
TEST_F(EntryFad, Option3ThroughWallCriticalLengthFallsWithResidualStressOnItsCurve)
{
    double previous = 1e9;
    for (double residual : {0.0, 200.0, 400.0}) {
        Case c;
        el(c.integers, CORVANE_I02_ioption) = 3, el(c.integers, CORVANE_I04_NFAD_control) = 1,
                       el(c.integers, CORVANE_I07_nyears) = 10, el(c.integers, CORVANE_I11_nccode) = 8;
        el(c.properties, CORVANE_P67_www) = 20, el(c.properties, CORVANE_P69_pipeOD) = 323.9;
        el(c.properties, CORVANE_P04_gamma) = 15, el(c.properties, CORVANE_P08_xkc) = 150;
        el(c.properties, CORVANE_P64_twob) = 100;
        el(c.properties, CORVANE_P259_sworst_tension) = 150, el(c.properties, CORVANE_P260_sworst_pipebend) = 100,
                         el(c.properties, CORVANE_P261_sworst_pressure) = 10,
                         el(c.properties, CORVANE_P262_endcap_force) = 1;
        el(c.properties, CORVANE_P47_Residual_stress) = residual;
        c.call();
        ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << residual;
        ASSERT_EQ(el(c.iout, CORVANE_IOUT_lflag), 0) << residual;
        const double length = el(c.outputs, CORVANE_O10_a1crit);
        EXPECT_LT(length, previous) << residual;
        previous = length;
        const double lr = point(c, 1, 1, 1, 1, 1), kr = point(c, 1, 2, 1, 1, 1);
        EXPECT_NEAR(kr, curve_at(c, 1, lr), 0.002) << residual;
        for (int i = 1; i <= 100; ++i) EXPECT_LE(fac(c, 1, 1, 2, 1, 1, i), 1.0) << residual << " step " << i;
    }
}

// Largest fall of a curve below both ends of a run of at most three steps (a spike down).
double deepest_spike(const Case& c, int k)
{
    double worst = 0.0;
    for (int i = 2; i <= 100; ++i)
        for (int j = i + 1; j <= std::min(100, i + 3); ++j) {
            double low = 1e9;
            for (int m = i; m < j; ++m) low = std::min(low, fac(c, 1, 1, 2, 1, k, m));
            worst = std::max(worst, std::min(fac(c, 1, 1, 2, 1, k, i - 1), fac(c, 1, 1, 2, 1, k, j)) - low);
        }
    return worst;
}

// An embedded flaw near the outside surface in a weld whose residual stress closes its length tip at
// low load: where the tip closes and opens, its curve has no spike.
TEST_F(EntryFad, Option3EmbeddedCurveHasNoSpikeWhereATipCloses)
{
    Case c = option3_case(0, 1);
    el(c.integers, CORVANE_I11_nccode) = 7;
    el(c.integers, CORVANE_I19_Nmembrane) = 0, el(c.integers, CORVANE_I23_Npipebend) = 0;
    el(c.properties, CORVANE_P46_scf_OD) = 1.24;
    el(c.integers, CORVANE_I55_NResidual) = 1, el(c.integers, CORVANE_I56_NResidual_array) = 5;
    const double x[5] = {0, 0.25, 0.5, 0.75, 1}, residual[5] = {284, 56.8, -85.2, 56.8, 284};
    for (int i = 0; i < 5; ++i) c.profile(44)[i] = x[i], c.profile(45)[i] = residual[i];
    el(c.properties, CORVANE_P67_www) = 8, el(c.properties, CORVANE_P270_Tthick) = 8,
                     el(c.properties, CORVANE_P69_pipeOD) = 273.1;
    el(c.properties, CORVANE_P63_height) = 6.53, el(c.properties, CORVANE_P64_twob) = 4,
                     el(c.properties, CORVANE_P70_yyyshift) = 1.29;
    el(c.properties, CORVANE_P04_gamma) = 20.3, el(c.properties, CORVANE_P05_sigo) = 395,
                     el(c.properties, CORVANE_P06_sy) = 395;
    el(c.properties, CORVANE_P259_sworst_tension) = 32, el(c.properties, CORVANE_P260_sworst_pipebend) = 0,
                     el(c.properties, CORVANE_P261_sworst_pressure) = 5.1;
    c.call();
    ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0);
    for (int k = 1; k <= 3; ++k) EXPECT_LT(deepest_spike(c, k), 0.01) << "point " << k;
    // Point 2 is closed at the first steps: they take the curve point where the tip is open.
    EXPECT_GT(fac(c, 1, 1, 2, 1, 2, 3), 0.97);
    EXPECT_EQ(fac(c, 1, 1, 2, 1, 2, 1), fac(c, 1, 1, 2, 1, 2, 4));
}

// An embedded flaw near the bore of a 720.9 x 23.94 mm pipe on a Lueders curve, in a weld whose
// residual stress closes the far tip at low load: the tip opens near Lr 0.15 and its ratio climbs
// back over several steps. The closed steps and the climb take the value the curve recovers to, so
// that no curve rises by more than 0.01 in a step below Lr 0.9.
TEST_F(EntryFad, Option3EmbeddedCurveRecoversWithoutAStepWhereTheFarTipOpens)
{
    Case c = option3_case(0, 1);
    el(c.integers, CORVANE_I11_nccode) = 7, el(c.integers, CORVANE_I32_Nembedded) = 1;
    el(c.integers, CORVANE_I55_NResidual) = 1, el(c.integers, CORVANE_I56_NResidual_array) = 5;
    const double x[5] = {0, 0.25, 0.5, 0.75, 1}, residual[5] = {399.6, 79.9, -119.9, 79.9, 399.6};
    for (int i = 0; i < 5; ++i) c.profile(44)[i] = x[i], c.profile(45)[i] = residual[i];
    el(c.properties, CORVANE_P67_www) = 23.94, el(c.properties, CORVANE_P270_Tthick) = 23.94,
                     el(c.properties, CORVANE_P69_pipeOD) = 720.9;
    el(c.properties, CORVANE_P63_height) = 7.777, el(c.properties, CORVANE_P64_twob) = 10.33,
                     el(c.properties, CORVANE_P70_yyyshift) = 4.67;
    const double stress[6] = {429.1, 477.9, 478.4, 516.1, 549.6, 553.9}, strain[6] = {0, 0.001, 0.0183, 0.0383,
                                                                                       0.0683, 0.2};
    el(c.integers, CORVANE_I12_Nramos_service) = 1, el(c.integers, CORVANE_I13_Npts_tensileservice) = 6;
    for (int i = 0; i < 6; ++i) c.curve(3)[i] = stress[i], c.curve(4)[i] = strain[i];
    el(c.properties, CORVANE_P06_sy) = 477.9, el(c.properties, CORVANE_P07_su) = 553.9,
                     el(c.properties, CORVANE_P08_xkc) = 227.5;
    el(c.properties, CORVANE_P259_sworst_tension) = 206.6, el(c.properties, CORVANE_P260_sworst_pipebend) = 97.1,
                     el(c.properties, CORVANE_P261_sworst_pressure) = 10;
    c.call();
    ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0);
    for (int k = 1; k <= 3; ++k)
        for (int i = 2; i <= 100 && fac(c, 1, 1, 1, 1, k, i) < 0.9; ++i)
            ASSERT_LE(fac(c, 1, 1, 2, 1, k, i) - fac(c, 1, 1, 2, 1, k, i - 1), 0.01) << "point " << k << " step " << i;
    // The far tip sits at the open-tip value from the first step, well above the ratio where it opens.
    EXPECT_GT(fac(c, 1, 1, 2, 1, 3, 1), 0.8);
    EXPECT_EQ(fac(c, 1, 1, 2, 1, 3, 1), fac(c, 1, 1, 2, 1, 3, 15));
}

// A stop inside the detailed J listing (a reeling strain beyond the material curve) still hands the
// caller back its transition setting.
TEST_F(EntryFad, Option3StopInsideTheListingKeepsTheTransitionSetting)
{
    Case c = option3_case(0, 1);
    el(c.integers, CORVANE_I09_nreelflag) = 1;
    el(c.properties, CORVANE_P65_efiber) = 80.0;  // reeling strain 80 %
    c.call();
    ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 1);
    EXPECT_EQ(el(c.integers, CORVANE_I03_ntransition), 1);
    EXPECT_EQ(el(c.integers, CORVANE_I07_nyears), 0);
}

// Option 1 with transitions: a surface flaw that grows through the wall gives two series of FAD
// choice 1 with codes 3 and 8; every recorded step is an assessment point with K > 0 under the service
// loads.
TEST_F(EntryFad, Option1WithTransitionGivesTwoSeries)
{
    Case c;
    el(c.integers, CORVANE_I02_ioption) = 1, el(c.integers, CORVANE_I03_ntransition) = 1,
                   el(c.integers, CORVANE_I04_NFAD_control) = 1;
    el(c.properties, CORVANE_P63_height) = 10;
    for (int b = 0; b < 20; ++b) c.column(28)[b] = 300.0;
    c.call();
    ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0);
    ASSERT_EQ(el(c.iout, CORVANE_IOUT_lcode), 3);
    ASSERT_EQ(el(c.iout, CORVANE_IOUT_lcode, 2), 8) << "the flaw should go through the wall";
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_ntrans), 2);
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_nTrans_nCode), 3);
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_nTrans_nCode, 5), 8);
    EXPECT_GT(el(c.iout, CORVANE_IOUT_ntrans_points), 1);
    EXPECT_GE(el(c.iout, CORVANE_IOUT_ntrans_points, 5), 1);
    for (int choice = 2; choice <= 4; ++choice) EXPECT_EQ(el(c.iout, CORVANE_IOUT_ntrans, choice), 0);
    for (int m = 1; m <= el(c.iout, CORVANE_IOUT_ntrans_points); ++m) {
        ASSERT_GT(point(c, 1, 2, 1, 1, m), 0.0) << m;  // Kr at the deepest point
        ASSERT_GT(point(c, 1, 2, 1, 2, m), 0.0) << m;  // and at the surface point
    }
    EXPECT_GT(point(c, 1, 2, 2, 1, 1), 0.0);
    EXPECT_EQ(point(c, 1, 2, 2, 2, 1), 0.0);  // a through-wall flaw has one point
    EXPECT_NEAR(fac(c, 1, 2, 2, 1, 1, 1), 1.0, 0.01);
    EXPECT_NEAR(fac(c, 1, 2, 2, 2, 1, 1), 1.0, 0.05);

    ASSERT_TRUE(file_exists());
    const auto lines = lines_of(dir / kFadFile);
    int surface = 0, through = 0;
    for (const auto& l : lines) {
        surface += l == "     SURFACE FLAW ON OD";
        through += l == "     THROUGH-WALL FLAW";
    }
    EXPECT_EQ(surface, 1);
    EXPECT_EQ(through, 1);
}

}  // namespace

// A file the caller asked for that cannot be written ends the call with the reason, in place of a
// normal return without the file.
TEST_F(EntryFad, UnwritableFileEndsTheCallWithTheReason)
{
    using corvane_test::last_stop;
    // A folder in the way of each file: not writable by any user.
    for (const char* file : {kFadFile, "ParamVals.txt"}) {
        std::filesystem::remove(dir / file);
        std::filesystem::create_directory(dir / file);
        Case c;
        el(c.integers, CORVANE_I02_ioption) = 1, el(c.integers, CORVANE_I04_NFAD_control) = 1,
                       el(c.iout, CORVANE_IOUT_DEBUG) = -1;
        c.call();
        EXPECT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 1) << file;
        EXPECT_EQ(last_stop(), std::string("[STOP.") + (file == kFadFile ? "709" : "29") + "]: cannot write " +
                                   (dir / file).string() + ": Is a directory");
        std::filesystem::remove(dir / file);
    }
    // A folder without write permission (where the user's permissions are enforced).
    std::filesystem::permissions(dir, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    if (::access(dir.c_str(), W_OK) != 0) {
        Case c;
        el(c.integers, CORVANE_I02_ioption) = 1, el(c.iout, CORVANE_IOUT_DEBUG) = -1;
        c.call();
        EXPECT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 1);
        EXPECT_EQ(last_stop(), "[STOP.29]: cannot write " + (dir / "ParamVals.txt").string() + ": Permission denied");
    }
    std::filesystem::permissions(dir, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}
