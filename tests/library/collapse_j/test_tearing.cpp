#include <gtest/gtest.h>

#include <cmath>

#include "collapse_j/tearing.hpp"
#include "core/numerics.hpp"

using namespace corvane;

namespace {

// Bilinear curve: initiation (0.1, 50), tearing line 40 + 100 da, flat beyond 1.
struct Bilinear {
    double dai = 0.1, j1c = 50.0, aj0 = 40.0, aj1 = 100.0, damax = 1.0;
    double at(double da, int np = 0, double coef = 0.0, double ex = 0.0) const
    {
        return jr_value(da, dai, j1c, aj0, aj1, damax, np, coef, ex);
    }
};

}  // namespace

TEST(JrValue, BilinearBranches)
{
    const Bilinear b;
    EXPECT_EQ(b.at(0.0), 0.0);
    EXPECT_EQ(b.at(b.dai), b.j1c);  // blunting line includes its end
    EXPECT_DOUBLE_EQ(b.at(0.05), 25.0);
    EXPECT_DOUBLE_EQ(b.at(0.5), 40.0 + 100.0 * 0.5);  // tearing line
    EXPECT_DOUBLE_EQ(b.at(1.0), 140.0);  // damax on its own branch
    EXPECT_DOUBLE_EQ(b.at(1.0 + 1e-12), 140.0);  // flat beyond damax
    EXPECT_DOUBLE_EQ(b.at(7.0), 140.0);
}

TEST(JrValue, TinyInitiationLengthGivesInterceptUpToDamax)
{
    Bilinear b;
    for (double dai : {0.0, 1e-11, sp(1e-10)}) {
        b.dai = dai;
        EXPECT_EQ(b.at(0.0), b.aj0);
        EXPECT_EQ(b.at(0.7), b.aj0);
        EXPECT_DOUBLE_EQ(b.at(2.0), b.aj0 + b.aj1 * b.damax);
    }
}

TEST(JrValue, SaturationComesBeforeTheBluntingLine)
{
    Bilinear b;
    b.damax = 0.05;  // below dai
    EXPECT_DOUBLE_EQ(b.at(0.04), 50.0 * 0.04 / 0.1);
    EXPECT_DOUBLE_EQ(b.at(0.06), 40.0 + 100.0 * 0.05);
}

TEST(JrValue, PowerLawForAnyNonZeroSwitch)
{
    const Bilinear b;
    for (int np : {1, -1, 7}) {
        EXPECT_EQ(b.at(0.0, np, 200.0, 0.5), 0.0);
        EXPECT_DOUBLE_EQ(b.at(0.25, np, 200.0, 0.5), 100.0);
        EXPECT_DOUBLE_EQ(b.at(1.0, np, 200.0, 0.5), 200.0);
        EXPECT_DOUBLE_EQ(b.at(4.0, np, 200.0, 0.5), 200.0);
    }
}

// ---------------------------------------------------------------- stable tear

#include <array>
#include <string>

#include "assess_fixture.hpp"
#include "collapse_j/j_estimate.hpp"

using assess_test::Pipe;

namespace {

// J estimate of the pipe under axial membrane stress only with the flat profile prof (the flaw is set by
// the caller; the plain estimate reads no clad field).
JEstimateArgs axial_j_args(const Pipe& pp, int code, double axial, const double* prof)
{
    return JEstimateArgs{.wall = pp.t,
                         .ttclad = pp.tc,
                         .rmean = pp.Rm,
                         .tension = axial,
                         .stress_extra = 0.0,
                         .bending = 0.0,
                         .pressure = 0.0,
                         .endcap_force = 1.0,
                         .stress_resultant = axial,
                         .xpos100 = pp.xpos.data(),
                         .stress_total100 = prof,
                         .stress_primary100 = prof,
                         .pois = pp.nu,
                         .elmod = pp.E,
                         .pois_clad = pp.nu_clad,
                         .elmod_clad = pp.E_clad,
                         .curve_stress = pp.curve_s.data(),
                         .curve_plstrain = pp.curve_ep.data(),
                         .sy = pp.sy,
                         .sy_clad = pp.sy_clad,
                         .flag = 1,
                         .nccode = code};
}

// Loads of one tear: axial membrane stress only, flat profiles.
struct PlainTear {
    Pipe pp;
    int code = 3;
    double a = 0.004, c = 0.02, y = 0.0;
    double axial = 300.0;
    std::array<double, 100> prof{};
    std::string word, variant;
    // J-R curve.
    double dai = 0, j1c = 0, aj0 = 0, aj1 = 0, damax = 0.002;

    PlainTear(int code_, double axial_) : code(code_), axial(axial_)
    {
        prof.fill(axial);
        assess_test::case_words(code, word, variant);
    }
    // J of crack-front point q (1, 2, 3) for the flaw (a, c, y).
    double J(int q, double aa, double cc, double yy)
    {
        int rs = assess_test::run_status_for(code);
        double j[3];
        JEstimateArgs args = axial_j_args(pp, code, axial, prof.data());
        args.acrack = aa, args.ccrack = cc, args.yyyshift = yy;
        JEstimateFrame out{rs, word, variant, j[0], j[1], j[2]};
        j_estimate(args, out);
        return j[q - 1];
    }
    // Bilinear curve through (dai, j1c) with dai = j1c / (2 sy) and J_R(damax) = top.
    void curve(double j1c_, double top)
    {
        j1c = j1c_;
        dai = j1c / (2.0 * pp.sy);
        aj1 = (top - j1c) / (damax - dai);
        aj0 = j1c - aj1 * dai;
    }
    double jr(double da) const { return jr_value(da, dai, j1c, aj0, aj1, damax, 0, 0.0, 0.0); }
    // The library's tear case and loads: axial membrane stress with flat profiles.
    corvane::TearCase lib_case() const
    {
        return {.base = {.E = pp.E, .nu = pp.nu, .sy = pp.sy, .aj0 = aj0, .aj1 = aj1, .damax = damax, .j1c = j1c},
                .reserved = 1,
                .curve_stress = pp.curve_s.data(),
                .curve_plstrain = pp.curve_ep.data(),
                .Rm = pp.Rm,
                .t = pp.t,
                .nccode = code};
    }
    TearLoads loads() const
    {
        return {.axial = axial,
                .endcap = 1.0,
                .resultant = axial,
                .xpos = pp.xpos.data(),
                .total = prof.data(),
                .primary = prof.data()};
    }
    double tear1(int& status)
    {
        int rs = assess_test::run_status_for(code);
        return tear_point1_plain(lib_case(), dai, a, c, y, loads(), rs, word, variant, status);
    }
    double tip3(int& status)
    {
        int rs = assess_test::run_status_for(code);
        return tear_tip3_plain(lib_case(), dai, a, c, y, loads(), rs, word, variant, status);
    }
    double surface(int& status)
    {
        int rs = assess_test::run_status_for(code);
        return tear_surface_point_plain(lib_case(), dai, a, c, y, loads(), rs, word, variant, status);
    }
    // Combination routine: its blunting line ends at (j1c - aj0) / aj1.
    void points(double& da1, double& da2, double& da3, int& status)
    {
        int rs = assess_test::run_status_for(code);
        TearFrame fr{rs, da1, da2, da3, word, variant, status};
        tearing_points_plain(lib_case(), a, c, y, loads(), fr);
    }
};

}  // namespace

TEST(StableTear, FindsTheTearWhereAppliedJMeetsTheResistance)
{
    PlainTear tc(3, 300.0);
    const double J0 = tc.J(1, tc.a, tc.c, 0.0);
    ASSERT_GT(J0, 0.0);
    // Initiation below the applied J; the resistance ends well above the J of the grown flaw.
    tc.curve(J0 / 2.0, 2.0 * tc.J(1, tc.a + tc.damax, tc.c, 0.0));
    int status = -1;
    const double da = tc.tear1(status);
    EXPECT_EQ(status, 0);
    ASSERT_GT(da, tc.dai);
    ASSERT_LT(da, tc.damax);
    EXPECT_NEAR(tc.J(1, tc.a + da, tc.c, 0.0), tc.jr(da), 2e-3 * tc.jr(da));
    // The surface point tears by growing the half-length.
    const double J2 = tc.J(2, tc.a, tc.c, 0.0);
    tc.curve(J2 / 2.0, 2.0 * tc.J(2, tc.a, tc.c + tc.damax, 0.0));
    const double da2 = tc.surface(status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(tc.J(2, tc.a, tc.c + da2, 0.0), tc.jr(da2), 2e-3 * tc.jr(da2));
}

TEST(StableTear, AppliedJAboveResistanceReturnsDamaxWithStatus3)
{
    PlainTear tc(3, 300.0);
    const double J0 = tc.J(1, tc.a, tc.c, 0.0);
    tc.curve(J0 / 20.0, J0 / 10.0);
    int status = -1;
    EXPECT_EQ(tc.tear1(status), tc.damax);
    EXPECT_EQ(status, 3);
}

TEST(StableTear, NoLoadMeansNoTear)
{
    PlainTear tc(3, 0.0);
    tc.curve(0.05, 0.3);
    int status = -1;
    EXPECT_EQ(tc.tear1(status), 0.0);
    EXPECT_EQ(status, 0);
    double da1 = -1, da2 = -1, da3 = -1;
    status = -1;
    tc.points(da1, da2, da3, status);
    EXPECT_EQ(da1, 0.0);
    EXPECT_EQ(da2, 0.0);
    EXPECT_EQ(da3, -1.0);
    EXPECT_EQ(status, 0);
}

TEST(StableTear, FlawSizeLimits)
{
    // Surface flaw already deeper than 0.825 t.
    PlainTear deep(3, 300.0);
    deep.a = 0.8251 * deep.pp.t;
    deep.curve(0.01, 0.3);
    int status = -1;
    EXPECT_EQ(deep.tear1(status), 0.0);
    EXPECT_EQ(status, 3);
    // Embedded flaw with its ligament at a / 18.99: point 1 and tip 3 stop at once.
    PlainTear emb(7, 300.0);
    emb.a = 0.002;
    emb.y = emb.a / sp(18.99);
    emb.curve(0.01, 0.3);
    status = -1;
    EXPECT_EQ(emb.tear1(status), 0.0);
    EXPECT_EQ(status, 3);
    status = -1;
    EXPECT_EQ(emb.tip3(status), 0.0);
    EXPECT_EQ(status, 3);
}

TEST(StableTear, SteepPowerLawCurveTearsAlmostNothingWithoutStopping)
{
    // J-R 0.5 da^n with n 0.05 or 0.02: the resistance rises so steeply that J of the flaw meets it at a
    // tear far below a nanometre, where a width relative to the tear is never reached.
    for (double n : {0.05, 0.02}) {
        PlainTear tc(3, 300.0);
        corvane::TearCase in = tc.lib_case();
        in.base.npowerlaw = 1, in.base.coefJR = 0.5, in.base.expJR = n;
        const double J0 = tc.J(1, tc.a, tc.c, 0.0);
        ASSERT_LT(J0, 0.5 * std::pow(tc.damax / 100.0, n));  // the root lies in the first scan step
        int rs = assess_test::run_status_for(3), status = -1;
        const double da = tear_point1_plain(in, tc.dai, tc.a, tc.c, tc.y, tc.loads(), rs, tc.word, tc.variant, status);
        EXPECT_EQ(status, 0) << n;
        EXPECT_GE(da, 0.0) << n;
        EXPECT_LT(da, 1e-12) << n;
    }
}

TEST(TearingPoints, ThroughWallTearsPointOneOnly)
{
    PlainTear tc(8, 150.0);
    tc.a = 0.05;
    const double J0 = tc.J(1, tc.a, 0.0, 0.0);
    tc.curve(J0 / 2.0, 2.0 * tc.J(1, tc.a + tc.damax, 0.0, 0.0));
    double da1 = -1, da2 = -1, da3 = -1;
    int status = -1;
    tc.points(da1, da2, da3, status);
    EXPECT_EQ(status, 0);
    EXPECT_GT(da1, 0.0);
    EXPECT_EQ(da2, -1.0);
    EXPECT_EQ(da3, -1.0);
}

TEST(TearingPoints, EmbeddedFlawAllStableLeavesCallerStatus)
{
    PlainTear tc(7, 300.0);
    tc.a = 0.002;
    tc.y = 0.006;
    const double J0 = std::fmax(tc.J(1, tc.a, tc.c, tc.y), tc.J(3, tc.a, tc.c, tc.y));
    tc.curve(J0 / 4.0, 50.0 * J0);
    double da1 = -1, da2 = -1, da3 = -1;
    int status = 7;
    tc.points(da1, da2, da3, status);
    EXPECT_EQ(status, 7);
    EXPECT_GT(da1, 0.0);
    EXPECT_GT(da2, 0.0);
    EXPECT_GT(da3, 0.0);
}

TEST(TearingStep, BoundsTheFlawInTheCallersVariables)
{
    Pipe pp;
    std::array<double, 101> prof{};
    prof.fill(200.0);
    std::string word = "SC02", variant = "SC02_1";
    assess_test::prepare_coefficients(1, 21.0);
    // Surface flaw deeper than 0.825 t: point 1 torn as passed, then a = 0.999 x 0.825 t.
    double a = 0.9 * pp.t, y = 0.0, da1 = -1, da2 = -1, da3 = -1;
    int status = -1;
    int rs = assess_test::run_status_for(3);
    corvane::TearCase in{
        .base = {.E = pp.E, .nu = pp.nu, .sy = pp.sy, .aj0 = 0.01, .aj1 = 100.0, .damax = 0.002, .j1c = 0.05},
        .reserved = 1,
        .curve_stress = pp.curve_s.data(),
        .curve_plstrain = pp.curve_ep.data(),
        .Rm = pp.Rm,
        .t = pp.t,
        .nccode = 3};
    TearFrame fr{rs, da1, da2, da3, word, variant, status};
    tearing_step_plain(in, a, 0.05, y, 150.0, pp.xpos.data(), prof.data(), fr);
    EXPECT_EQ(da1, 0.0);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(a, sp(0.999) * (sp(0.825) * pp.t));
    EXPECT_EQ(da3, -1.0);
    // The surface-point tear is that of the reduced depth under the cycle's loads.
    std::array<double, 101> copy = prof;
    int st2 = -1;
    rs = assess_test::run_status_for(3);
    const double dai = (0.05 - 0.01) / 100.0;
    const double expect = tear_surface_point_plain(
        in,
        dai,
        a,
        0.05,
        0.0,
        {.bending = 150.0, .endcap = 1.0, .xpos = pp.xpos.data(), .total = copy.data(), .primary = prof.data()},
        rs,
        word,
        variant,
        st2);
    EXPECT_EQ(da2, expect);

    // Embedded flaw with its ligament below a / 18.99: the ligament is raised, a is kept.
    word = "EC02";
    variant = "EC02  ";
    a = 0.002;
    y = 0.00005;
    status = 0;
    rs = 1;
    in.nccode = 7;
    tearing_step_plain(in, a, 0.02, y, 150.0, pp.xpos.data(), prof.data(), fr);
    EXPECT_EQ(a, 0.002);
    EXPECT_EQ(y, 0.002 / sp(18.99));
    EXPECT_EQ(status, 3);
}

// ---------------------------------------------------------------- clad pipe

namespace {

// Inside surface flaw through the clad; base and clad J-R curves given per test.
struct CladTear {
    Pipe pp;
    int code = 4;
    double a = 0.005, c = 0.02, y = 0.0, axial = 300.0;
    std::array<double, 100> prof{};
    std::string word, variant;
    double damax = 0.002, damax_clad = 0.002;

    CladTear()
    {
        prof.fill(axial);
        assess_test::case_words(code, word, variant);
    }
    double J1(double aa)
    {
        int rs = assess_test::run_status_for(code);
        double j[3];
        JEstimateArgs args = axial_j_args(pp, code, axial, prof.data());
        args.acrack = aa, args.ccrack = c, args.yyyshift = y;
        JEstimateFrame out{rs, word, variant, j[0], j[1], j[2]};
        j_estimate_clad(args, out);
        return j[0];
    }
    // Both layers: initiation (dai, j1c), slope aj1.
    double tear1(double dai, double j1c, double aj1, double dai_c, double j1c_c, double aj1_c, int& status)
    {
        int rs = assess_test::run_status_for(code);
        const corvane::TearCase in{
            .base =
                {.E = pp.E, .nu = pp.nu, .sy = pp.sy, .aj0 = j1c - aj1 * dai, .aj1 = aj1, .damax = damax, .j1c = j1c},
            .clad = {.E = pp.E_clad,
                     .nu = pp.nu_clad,
                     .sy = pp.sy_clad,
                     .aj0 = j1c_c - aj1_c * dai_c,
                     .aj1 = aj1_c,
                     .damax = damax_clad,
                     .j1c = j1c_c},
            .reserved = 1,
            .curve_stress = pp.curve_s.data(),
            .curve_plstrain = pp.curve_ep.data(),
            .Rm = pp.Rm,
            .t = pp.t,
            .tc = pp.tc,
            .nccode = code};
        const TearLoads loads{.axial = axial,
                              .endcap = 1.0,
                              .resultant = axial,
                              .xpos = pp.xpos.data(),
                              .total = prof.data(),
                              .primary = prof.data()};
        return tear_point1_clad(in, dai, dai_c, a, c, y, loads, rs, word, variant, status);
    }
};

}  // namespace

TEST(StableTearClad, EqualLayerCurvesBehaveAsOneCurve)
{
    CladTear ct;
    const double J0 = ct.J1(ct.a);
    const double j1c = J0 / 2.0, dai = j1c / (2.0 * ct.pp.sy);
    const double aj1 = (2.0 * ct.J1(ct.a + ct.damax) - j1c) / (ct.damax - dai);
    int status = -1;
    const double da = ct.tear1(dai, j1c, aj1, dai, j1c, aj1, status);
    EXPECT_EQ(status, 0);
    const double jr = jr_value(da, dai, j1c, j1c - aj1 * dai, aj1, ct.damax, 0, 0.0, 0.0);
    EXPECT_NEAR(ct.J1(ct.a + da), jr, 2e-3 * jr);
}

TEST(StableTearClad, ScanRunsToTheLargerSaturationLength)
{
    CladTear ct;
    ct.damax = 0.001;
    ct.damax_clad = 0.003;
    const double J0 = ct.J1(ct.a);
    // Resistance far below the applied J in both layers.
    const double j1c = J0 / 50.0, dai = j1c / (2.0 * ct.pp.sy);
    int status = -1;
    EXPECT_EQ(ct.tear1(dai, j1c, 1.0, dai, j1c, 1.0, status), 0.003);
    EXPECT_EQ(status, 3);
}
