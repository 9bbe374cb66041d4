// Ratchet cycle step, yield-limited profile and ratcheting run against closed forms and stand-ins.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "collapse_j/reel_tip.hpp"
#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "growth/ratchet_step.hpp"
#include "growth/yield_profile.hpp"
#include "ratchet_fixture.hpp"

using namespace corvane;
using namespace corvane::testing;

namespace {

class Ratchet : public ::testing::Test {
protected:
    ScopedGrowthServices services{ratchet_services()};
    void SetUp() override
    {
        dstate() = DoubleState{};
        tear_model() = TearModel{};
    }
};

// One growth step of either kind on a flaw under a tension cycle (K = sigma sqrt(pi a) stand-ins).
struct Step {
    double a = 0.01, c = 0.05, y = 0.0, t = 0.02, tc = 0.0, rm = 5.0;
    int nccode = 8, nclad = 0;
    double tmax = 50.0, tmin = 0.0, bmax = 0.0, bmin = 0.0, pmax = 0.0, pmin = 0.0;
    RatchetMaterial base{.E = 207000.0, .pois = 0.3, .sy = 450.0, .su = 550.0}, clad = base;
    GrowthLaw law{.dkth = 0.0, .clow = 1e-10, .chigh = 1e-9, .mlow = 5.0, .mhigh = 3.0}, law_clad = law;
    std::array<double, 101> residual{}, xpos{}, membrane{}, bend{}, curve_s{}, curve_p{};
    std::string word = "THRU", variant = "THRU  ";
    int status = -1, run_status = 0, zero = 7;
    double da[3] = {-1, -1, -1}, dkeff[3] = {-1, -1, -1};

    Step()
    {
        for (int i = 0; i < 100; ++i) {
            xpos[i] = i / 99.0;
            membrane[i] = 1.0;
            bend[i] = 1.0 - 2.0 * xpos[i];
            curve_s[i] = 400.0 + 4.0 * i;
            curve_p[i] = 0.0001 * i;
        }
    }
    int points() const { return nccode == 7 ? 3 : (nccode == 8 ? 1 : 2); }
    RatchetStepArgs args() const
    {
        return {
            .flaw =
                {.a = a,
                 .c = c,
                 .y = y,
                 .wall = {.t = t, .ttclad = tc, .rmean = rm, .npoints = points(), .nccode = nccode, .nclad = nclad}},
            .flawed_section = 1,
            .loads = {.tmax = tmax,
                      .tmin = tmin,
                      .bmax = bmax,
                      .bmin = bmin,
                      .ecmax = 0.0,
                      .ecmin = 0.0,
                      .pmax = pmax,
                      .pmin = pmin,
                      .endcap_force = 1.0,
                      .residual = residual.data(),
                      .residual_resultant = 0.0},
            .profiles = {.xpos = xpos.data(),
                         .membrane = membrane.data(),
                         .bend = bend.data(),
                         .further = nullptr,
                         .scf_od = 1.0},
            .base = base,
            .clad = clad,
            .cyclic_stress = curve_s.data(),
            .cyclic_plstrain = curve_p.data(),
            .law = law,
            .law_clad = law_clad,
            .not_read = 0};
    }
    RatchetStepOut out()
    {
        return {.case_word = word,
                .case_variant = variant,
                .run_status = run_status,
                .zero_word = zero,
                .status = status,
                .da1 = da[0],
                .da2 = da[1],
                .da3 = da[2],
                .dkeff1 = dkeff[0],
                .dkeff2 = dkeff[1],
                .dkeff3 = dkeff[2]};
    }
    void elastic() { ratchet_step_elastic(args(), out()); }
    void plastic() { ratchet_step_plastic(args(), out()); }
};

// Repeated calls of the cycle driver on one embedded flaw, with the driver's state from block to block.
struct Cycle {
    Step s;
    RatchetCycleState state;
    std::string w = "EC02", v = "EC02  ";
    double a = 0.002, c = 0.01, y = 0.006, as = 0, cs = 0, a2s = 0, ys = 0;
    double fa = 0.002, fc = 0.01, fa2 = 0.002, fy = 0.006, t1 = 0, t2 = 0, t3 = 0;
    int code = 7, status = 0, run_status = 0;
    void block(int j, int first = 0)
    {
        double na = 0, nc = 0, na2 = 0, ny = 0;
        const int points = code == 7 ? 3 : (code == 8 ? 1 : 2);
        const JrCurve tear{.j1c = 1, .damax = 1};
        const RatchetCycleArgs in{
            .ioption = 11,
            .first_block = first,
            .block = j,
            .block_counter = j,
            .loop_index = j,
            .nelastic = 0,
            .fa_in = fa,
            .fc_in = fc,
            .fa2_in = fa2,
            .fy_in = fy,
            .wall = {.t = s.t, .ttclad = 0.0, .rmean = s.rm, .npoints = points, .nccode = code, .nclad = 0},
            .flawed_section = 1,
            .loads = {.tmax = 50,
                      .tmin = 0,
                      .bmax = 0,
                      .bmin = 0,
                      .ecmax = 0,
                      .ecmin = 0,
                      .pmax = 0,
                      .pmin = 0,
                      .endcap_force = 1.0,
                      .residual = s.residual.data(),
                      .residual_resultant = 0.0},
            .profiles = {.xpos = s.xpos.data(),
                         .membrane = s.membrane.data(),
                         .bend = s.bend.data(),
                         .further = nullptr,
                         .scf_od = 1.0},
            .base = {.E = 207000, .pois = 0.3, .sy = 450, .su = 550},
            .clad = {.E = 207000, .pois = 0.3, .sy = 450, .su = 550},
            .curve_stress = s.curve_s.data(),
            .curve_plstrain = s.curve_p.data(),
            .cyclic_stress = s.curve_s.data(),
            .cyclic_plstrain = s.curve_p.data(),
            .tear = tear,
            .tear_clad = tear,
            .law = {.dkth = 0, .clow = 1e-10, .chigh = 1e-9, .mlow = 5, .mhigh = 3},
            .law_clad = {.dkth = 0, .clow = 1e-10, .chigh = 1e-9, .mlow = 5, .mhigh = 3},
            .total = s.residual.data(),
            .primary = s.residual.data(),
            .membrane_resultant = 0.0};
        ratchet_cycle_check(in,
                            {.a_start = as,
                             .c_start = cs,
                             .a2_start = a2s,
                             .y_start = ys,
                             .case_word = w,
                             .case_variant = v,
                             .a = a,
                             .c = c,
                             .y = y,
                             .fa_out = na,
                             .fc_out = nc,
                             .fa2_out = na2,
                             .fy_out = ny,
                             .tear1 = t1,
                             .tear2 = t2,
                             .tear3 = t3,
                             .status = status,
                             .run_status = run_status},
                            state);
        fa = na, fc = nc, fa2 = na2, fy = ny;
    }
};

}  // namespace

TEST(RatchetRange, RulesInOrderWithRFormedAfreshAtEveryPoint)
{
    const struct {
        double kmax, kmin, dk, r;
    } rows[] = {
        {5, 2, 3, 0.4},  {2, 5, 3, 0.4}, {5, -3, 8, -1}, {-1, -4, 0, -1},
        {3, 3, 0, 1},    // no range: the step forms no opening ratio from R = 1
        {-4, -1, 0, 0},  // no rule sets R: 0, not the previous point's value
        {-3, 5, 8, -0.6}, {0, 0, 0, 0},
    };
    for (const auto& row : rows) {
        double dk = -9, r = -9;
        ratchet_range_ratio(5.0, -3.0, dk, r);  // leaves R = -1 behind, were it kept
        ratchet_range_ratio(row.kmax, row.kmin, dk, r);
        EXPECT_DOUBLE_EQ(dk, row.dk) << row.kmax << " " << row.kmin;
        EXPECT_DOUBLE_EQ(r, row.r) << row.kmax << " " << row.kmin;
    }
}

TEST_F(Ratchet, ElasticStepGrowsAThroughWallFlawByTheClosedFormRate)
{
    Step s;
    s.elastic();
    EXPECT_EQ(s.status, 0);
    // S = 50 sqrt(pi a) / (500 sqrt(pi a)) = 0.1, alpha 3, R 0: U = 0.74605; above dK_tr = 3.16: C_high.
    const double dk = 50.0 * std::sqrt(M_PI * 0.01);
    EXPECT_NEAR(s.dkeff[0], 0.74605 * dk, 1e-5 * dk);
    EXPECT_NEAR(s.da[0], 1e-9 * std::pow(s.dkeff[0], 3.0), 1e-20);
    EXPECT_EQ(s.da[1], 0.0);
    EXPECT_EQ(s.dkeff[1], 0.0);

    // Below the transition range the low segment acts, and a range at the threshold grows nothing.
    Step low;
    low.tmax = 10.0;
    low.elastic();
    EXPECT_LT(low.dkeff[0], std::sqrt(10.0));
    EXPECT_NEAR(low.da[0], 1e-10 * std::pow(low.dkeff[0], 5.0), 1e-22);
    Step at;
    at.tmax = 10.0;
    at.law.dkth = low.dkeff[0];
    at.elastic();
    EXPECT_EQ(at.da[0], 0.0);
}

TEST_F(Ratchet, CycleWithoutRangeGrowsNothingAndStaysFinite)
{
    for (int code : {8, 3, 7}) {
        for (double kmin : {50.0, -80.0}) {  // equal peak and trough; and both compressive (Kmin < Kmax < 0)
            Step s;
            s.nccode = code;
            s.y = 0.005;
            s.a = code == 8 ? 0.01 : 0.002;
            s.tmax = kmin > 0 ? 50.0 : -20.0;
            s.tmin = kmin;
            s.elastic();
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(s.da[k], 0.0) << code << " " << kmin;
                EXPECT_EQ(s.dkeff[k], 0.0) << code << " " << kmin;
            }
            EXPECT_EQ(s.status, 0);
        }
    }
}

TEST_F(Ratchet, PlasticStepEqualsElasticStepWhenItsFactorsAreNeutral)
{
    // Lr 0: the flaw factors are 1 (surface, embedded) and the through-wall reference strain adds
    // nothing, so the effective ranges are the elastic ones.
    tear_model().lr = 0.0;
    for (int code : {3, 4, 7, 8}) {
        Step e, p;
        for (Step* s : {&e, &p}) {
            s->nccode = code;
            s->y = 0.005;
            s->a = code == 8 ? 0.01 : 0.002;
            s->c = 0.01;
            s->tmin = -10.0;
            s->bmax = 20.0;
        }
        e.elastic();
        p.plastic();
        for (int k = 0; k < 3; ++k) {
            EXPECT_DOUBLE_EQ(p.dkeff[k], e.dkeff[k]) << code << " point " << k + 1;
            EXPECT_DOUBLE_EQ(p.da[k], e.da[k]) << code << " point " << k + 1;
        }
        EXPECT_GT(e.dkeff[0], 0.0);
    }
    // A plastic load range raises the through-wall range.
    tear_model().lr = 0.8;
    Step e, p;
    e.elastic();
    p.plastic();
    EXPECT_GT(p.dkeff[0], e.dkeff[0]);
}

TEST_F(Ratchet, FlawPastTheCriterionOnEntryEndsTheCycleUnchanged)
{
    // A surface flaw deeper than 0.825 t: status 200, no growth, no tearing.
    RatchetCall r;
    (void)r;
    Step s;
    s.nccode = 3;
    s.a = sp(0.825) * s.t * 1.001;
    s.elastic();
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.da[0], 0.0);

    Cycle k;
    k.s = s;
    k.code = 3;
    k.w = "SC02", k.v = "SC02_1";
    k.a = k.fa = k.fa2 = s.a;
    k.c = k.fc = 0.01;
    k.y = k.fy = 0.0;
    k.block(1);
    EXPECT_EQ(k.status, 200);
    EXPECT_EQ(k.a, s.a);
    EXPECT_EQ(k.c, 0.01);
    EXPECT_EQ(tear_model().tear_calls, 0);
}

TEST_F(Ratchet, TearsNeverCloseAndTheEmbeddedOffsetShrinksByGrowthAndTear)
{
    dstate().point3_factor = 0.5;  // the far tip grows less than the near tip
    Cycle k;
    tear_model().tear[0] = 2e-4, tear_model().tear[1] = 1e-4, tear_model().tear[2] = 4e-4;
    k.block(0);  // block 0: tearing only
    EXPECT_EQ(k.fa, 0.002);
    EXPECT_DOUBLE_EQ(k.a, 0.002 + (2e-4 + 4e-4) / 2.0);
    EXPECT_DOUBLE_EQ(k.c, 0.01 + 1e-4);
    EXPECT_DOUBLE_EQ(k.y, 0.006 - 2e-4);

    tear_model().tear[0] = 1e-4, tear_model().tear[1] = 0.0, tear_model().tear[2] = 5e-4;
    const double a0 = k.a, y0 = k.y;
    k.block(1);
    // Growth of the two tips: the half-height by their mean, the offset by the near tip's.
    const double d1 = k.as - a0, grow_mean = k.fa - 0.002;
    (void)d1;
    EXPECT_GT(grow_mean, 0.0);
    EXPECT_EQ(k.t1, 2e-4) << "a smaller later tear leaves the earlier maximum";
    EXPECT_EQ(k.t2, 1e-4);
    EXPECT_EQ(k.t3, 5e-4);
    EXPECT_DOUBLE_EQ(k.a, k.fa + (2e-4 + 5e-4) / 2.0);
    EXPECT_DOUBLE_EQ(k.c, k.fc + 1e-4);
    EXPECT_DOUBLE_EQ(k.y, k.fy - 2e-4);
    EXPECT_LT(k.fy, 0.006);  // the fatigue-only offset moved by the near tip's growth
    EXPECT_LT(k.y, y0);
    // A new stage's first block clears the maxima.
    tear_model().tear[0] = 1e-5, tear_model().tear[1] = 0.0, tear_model().tear[2] = 1e-5;
    k.block(2, 2);
    EXPECT_EQ(k.t1, 1e-5);
}

TEST_F(Ratchet, TwoRunsCyclesKeepTheirOwnTearMaxima)
{
    // The cycle's state belongs to its run: another run's stage start clears nothing of it.
    Cycle first, second;
    TearModel& m = tear_model();
    m.tear[0] = 3e-4, m.tear[1] = 2e-4, m.tear[2] = 5e-4;
    first.block(0);
    m.tear[0] = 1e-5, m.tear[1] = 0.0, m.tear[2] = 1e-5;
    second.block(0);
    m.tear[0] = m.tear[1] = m.tear[2] = 0.0;
    first.block(1);
    second.block(1);
    EXPECT_EQ(first.t1, 3e-4);
    EXPECT_EQ(first.t2, 2e-4);
    EXPECT_EQ(first.t3, 5e-4);
    EXPECT_EQ(second.t1, 1e-5);
    EXPECT_EQ(second.t3, 1e-5);
}

TEST_F(Ratchet, StatusAfterTheTearAndATearingStatusThatStays)
{
    // A surface flaw torn past 0.825 t: 14. An embedded flaw past mid-wall: 32. A tear scan without a
    // stable tear (3) keeps its status.
    {
        Cycle k;
        k.code = 3;
        k.a = k.fa = k.fa2 = 0.016;
        tear_model().tear[0] = 0.001;
        k.block(0);
        EXPECT_EQ(k.status, 14);
    }
    {
        Cycle k;
        k.a = k.fa = k.fa2 = 0.004;
        k.y = k.fy = 0.0095;  // centre beyond mid-wall once torn
        tear_model().tear[2] = 0.004;
        k.block(0);
        EXPECT_EQ(k.status, 32);
    }
    {
        Cycle k;
        k.code = 3;
        k.a = k.fa = k.fa2 = 0.016;
        tear_model().tear[0] = 0.001;
        tear_model().status = 3;
        k.block(0);
        EXPECT_EQ(k.status, 3);
    }
}

// ---- yield-limited profile ----------------------------------------------------------------------------

namespace {

struct Profile {
    std::array<double, 101> s{}, p{}, membrane{}, bend{}, res_in{}, total{}, primary{}, res_out{};
    double mres = 0, rres = 0;
    int nshakedown = 0;
    Profile()
    {
        for (int i = 0; i < 100; ++i) {
            s[i] = 300.0 + 3.0 * i;
            p[i] = 0.0002 * i;  // 0.001 reached at point 5 (stress 315)
            membrane[i] = 1.0;
            bend[i] = 1.0 - 2.0 * i / 99.0;
            res_in[i] = 200.0;
        }
    }
    void run(double tension, double bending, double pressure, double ri = 0.5, double t = 0.02)
    {
        const YieldProfileWall wall{.nccode = 8,
                                    .nclad = 0,
                                    .nshakedown = nshakedown,
                                    .elmod = 207000.0,
                                    .e_mix = 1.0,
                                    .curve_stress = s.data(),
                                    .curve_plstrain = p.data(),
                                    .ri = ri,
                                    .t = t,
                                    .xpos = nullptr,
                                    .membrane = membrane.data(),
                                    .further = nullptr,
                                    .bend = bend.data()};
        yield_limited_profile(wall,
                              tension,
                              bending,
                              0.0,
                              pressure,
                              res_in.data(),
                              total.data(),
                              primary.data(),
                              mres,
                              res_out.data(),
                              rres);
    }
};

}  // namespace

TEST_F(Ratchet, YieldLimitedProfileCapsAtTheNeuberStress)
{
    // Shakedown switch on: the residual stands, total = primary + residual.
    Profile off;
    off.nshakedown = 1;
    off.run(200.0, 100.0, 0.0);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(off.res_out[i], 200.0);
        EXPECT_DOUBLE_EQ(off.total[i], off.primary[i] + 200.0);
    }

    // No pressure: a capped point carries the Neuber stress exactly (the stand-in caps it at 350).
    dstate().curve_cap = 350.0;
    Profile h0;
    h0.run(100.0, 50.0, 0.0);
    EXPECT_DOUBLE_EQ(h0.total[0], 350.0);  // 350 > 315 proof: capped
    EXPECT_DOUBLE_EQ(h0.res_out[0], 350.0 - 150.0);
    // Resultants by the trapezoid: weights 1/2 at the ends.
    double rsum = 0.5 * (h0.res_out[0] + h0.res_out[99]), msum = 0.5 * (h0.total[0] - 50.0 + h0.total[99] + 50.0);
    for (int i = 1; i < 99; ++i) {
        rsum += h0.res_out[i];
        msum += h0.total[i] - 50.0 * h0.bend[i];
    }
    EXPECT_NEAR(h0.rres, rsum / 99.0, 1e-6);
    EXPECT_NEAR(h0.mres, msum / 99.0, 1e-6);

    // Hoop stress with 3 h^2 > 4 se^2: the capped total is h / 2, not below the primary.
    dstate().curve_cap = 100.0;
    Profile hoop;
    hoop.run(100.0, 0.0, 20.0, 0.5, 0.02);  // h = 500, total 300
    EXPECT_DOUBLE_EQ(hoop.total[10], 250.0);
    EXPECT_DOUBLE_EQ(hoop.res_out[10], 150.0);
    hoop.run(280.0, 0.0, 20.0, 0.5, 0.02);  // h / 2 below the primary 280
    EXPECT_DOUBLE_EQ(hoop.total[10], 280.0);
    EXPECT_DOUBLE_EQ(hoop.res_out[10], 0.0);

    // A compressive total beyond the proof stress keeps its sign: the smaller root, at most the primary,
    // so a capped point can relax to a negative residual.
    dstate().curve_cap = 330.0;
    Profile comp;
    comp.res_in.fill(-200.0);
    comp.run(-150.0, 0.0, 0.0);  // total -350
    EXPECT_DOUBLE_EQ(comp.total[10], -330.0);
    EXPECT_DOUBLE_EQ(comp.res_out[10], -180.0);
    dstate().curve_cap = 100.0;
    comp.run(-100.0, 0.0, 20.0, 0.5, 0.02);  // total -300 with h = 500: h / 2 lies above the primary
    EXPECT_DOUBLE_EQ(comp.total[10], -100.0);
    EXPECT_DOUBLE_EQ(comp.res_out[10], 0.0);

    // A curve that never reaches 0.001 plastic strain: the proof stress is point 99's (597).
    dstate().curve_cap = 1e30;
    Profile flat;
    for (int i = 0; i < 100; ++i) flat.p[i] = 1e-5 * i;
    flat.run(390.0, 0.0, 0.0);  // 590 stands
    EXPECT_DOUBLE_EQ(flat.total[0], 590.0);
    dstate().curve_cap = 500.0;
    flat.run(400.0, 0.0, 0.0);  // 600 is capped, at the proof stress: the Neuber stress lies below it
    EXPECT_DOUBLE_EQ(flat.total[0], 597.0);
}

// ---- the run ------------------------------------------------------------------------------------------

TEST_F(Ratchet, ThroughWallFlawFollowsTheParisClosedForm)
{
    RatchetCall r;
    r.run();
    EXPECT_EQ(r.lstop, 0);
    EXPECT_EQ(r.lflag[0], 0);
    EXPECT_EQ(r.life[0], 1000);
    EXPECT_EQ(r.lcode[0], 8);
    // a^-1/2 = a0^-1/2 - C (U dsigma)^3 pi^1.5 N / 2 with U = 0.74605: a = 0.0102954 m.
    const double a = 0.0102954;
    EXPECT_NEAR(r.a1 / 2000.0, a, 1e-4 * a);
    EXPECT_DOUBLE_EQ(r.a2, r.a1);  // 2a for a through-wall flaw
    EXPECT_EQ(r.first[0], 0);
    EXPECT_EQ(r.size[0], 0.0) << "FAD output off: no history row";
    EXPECT_EQ(r.last[0], -1) << "FAD output off: last points untouched";
    EXPECT_DOUBLE_EQ(g::length_unit_factor, 0.001);

    // The same flaw in inches gives the same size.
    RatchetCall e;
    el(e.ints, CORVANE_I01_munits) = 0;
    for (auto p : {CORVANE_P63_height, CORVANE_P64_twob, CORVANE_P67_www, CORVANE_P69_pipeOD})
        el(e.props, p) /= 25.4;
    for (auto first : {CORVANE_P225_dkth_ratchet, CORVANE_P240_dkth_ratchet_clad}) {
        el(e.props, first, 2) = 1e-10 / 0.0254 * std::pow(0.0254, 2.5);  // (stress sqrt(in))^m per in
        el(e.props, first, 3) = 1e-9 / 0.0254 * std::pow(0.0254, 1.5);
    }
    e.run();
    EXPECT_NEAR(e.a1 * 25.4, r.a1, 1e-6 * r.a1);
}

TEST_F(Ratchet, SurvivalAndEarlyStopsSetLivesAndCodes)
{
    // n blocks survived.
    RatchetCall r;
    el(r.ints, CORVANE_I02_ioption) = 10;
    el(r.ints, CORVANE_I69_N_Nrepeats) = 37;
    r.run();
    EXPECT_EQ(r.lflag[0], 0);
    EXPECT_EQ(r.life[0], 37);
    EXPECT_EQ(r.lstop, 0);
    EXPECT_EQ(r.a1, -1.0) << "only option 11 reports sizes";

    // A tearing status at block 0 and at block 1: life 0 either way; the through-wall flaw ends the run.
    for (int block : {0, 1}) {
        RatchetCall s;
        el(s.ints, CORVANE_I02_ioption) = 10;
        tear_model() = TearModel{};
        if (block == 0) tear_model().status = 3;
        s.run();
        if (block == 1) {
            // Stop the second block by a flaw past the transition half-length instead.
            RatchetCall q;
            el(q.ints, CORVANE_I02_ioption) = 10;
            el(q.props, CORVANE_P69_pipeOD) = 30.0;  // Rm 5 mm: 0.825 pi Rm = 12.96 mm
            el(q.props, CORVANE_P63_height) = el(q.props, CORVANE_P64_twob) = 25.9;
            q.cols[0][0] = 2000.0;
            q.run();
            EXPECT_EQ(q.lflag[0], 200);
            EXPECT_EQ(q.life[0], 0);
            EXPECT_EQ(q.lstop, 200);
            continue;
        }
        EXPECT_EQ(s.lflag[0], 3);
        EXPECT_EQ(s.life[0], 0);
        EXPECT_EQ(s.lstop, 3);
        EXPECT_EQ(s.lcode[1], 0);
    }
}

TEST_F(Ratchet, OneRepeatedCycleTakesMeanFactorOne)
{
    double size[2][2];
    for (int nrepeat : {0, 1})
        for (int k = 0; k < 2; ++k) {
            RatchetCall r;
            el(r.ints, CORVANE_I65_Nrepeat) = nrepeat;
            el(r.ints, CORVANE_I63_Nblock_ratchet) = 1000;
            el(r.props, CORVANE_P268_smean_factor_ratchet) = k == 0 ? 1.0 : 1.5;
            r.run();
            size[nrepeat][k] = r.a1;
        }
    EXPECT_EQ(size[0][0], size[0][1]);
    EXPECT_GT(size[1][1], size[1][0]);
}

TEST_F(Ratchet, SurfaceFlawBreaksThroughAndTheStoppingBlockRunsAgain)
{
    RatchetCall r;
    el(r.ints, CORVANE_I02_ioption) = 10;
    el(r.ints, CORVANE_I11_nccode) = 3;
    el(r.ints, CORVANE_I04_NFAD_control) = 0;
    el(r.props, CORVANE_P63_height) = 15.0;
    el(r.props, CORVANE_P64_twob) = 60.0;
    for (int j = 0; j < 1000; ++j) r.cols[0][j] = 300.0;
    r.run();
    EXPECT_EQ(r.lcode[0], 3);
    EXPECT_EQ(r.lcode[1], 8);
    EXPECT_GT(r.lflag[0], 0);
    const int j = r.life[0] + 1;  // the block that ended the surface stage
    EXPECT_EQ(r.first[1], j) << "the through-wall stage starts at the stopping block";
    EXPECT_GE(r.life[1], r.life[0]);
}

TEST_F(Ratchet, StageEndingWithoutTransitionReportsItsStatus)
{
    // ntransition 0 (and a value without a rule): the surface flaw's status ends the run and is the
    // stop code (not 0).
    for (int ntr : {0, 2, 3}) {
        RatchetCall r;
        el(r.ints, CORVANE_I02_ioption) = 10;
        el(r.ints, CORVANE_I03_ntransition) = ntr;
        el(r.ints, CORVANE_I11_nccode) = 3;
        el(r.props, CORVANE_P63_height) = 15.0;
        el(r.props, CORVANE_P64_twob) = 60.0;
        for (int j = 0; j < 1000; ++j) r.cols[0][j] = 300.0;
        r.run();
        EXPECT_GT(r.lflag[0], 0) << ntr;
        EXPECT_EQ(r.lstop, r.lflag[0]) << ntr;
        EXPECT_EQ(r.lcode[1], 0) << ntr;
    }
    // Option 11 ending on a status reports the flaw where it stopped.
    RatchetCall s;
    el(s.ints, CORVANE_I11_nccode) = 3;
    el(s.props, CORVANE_P63_height) = 15.0;
    el(s.props, CORVANE_P64_twob) = 60.0;
    for (int j = 0; j < 1000; ++j) s.cols[0][j] = 300.0;
    s.run();
    EXPECT_GT(s.lstop, 0);
    EXPECT_GT(s.a1, 15.0);
    EXPECT_GT(s.a2, 60.0);
    EXPECT_EQ(s.y, 0.0);
}

TEST_F(Ratchet, EmbeddedFlawLeavingTheWallStopsWhateverTheOutputSwitch)
{
    // A tear of the near tip beyond the offset: the ligament is negative after block 1.
    GrowthServices s = ratchet_services();
    s.recharacterise_test = [](int, double, double, double, double, int& status) { status = 0; };
    s.build_tables = default_growth_services().build_tables;  // the FAD output's J routines read them
    ScopedGrowthServices scoped(s);
    for (int nfad : {0, 1}) {
        RatchetCall r;
        el(r.ints, CORVANE_I02_ioption) = 10;
        el(r.ints, CORVANE_I03_ntransition) = 0;
        el(r.ints, CORVANE_I04_NFAD_control) = nfad;
        el(r.ints, CORVANE_I11_nccode) = 7;
        el(r.props, CORVANE_P63_height) = 2.0;
        el(r.props, CORVANE_P64_twob) = 10.0;
        el(r.props, CORVANE_P70_yyyshift) = 0.5;
        tear_model().tear[0] = 0.0006;  // 0.6 mm
        r.run();
        EXPECT_EQ(r.lflag[0], 200) << nfad;
        EXPECT_EQ(r.life[0], 0) << nfad;
        EXPECT_EQ(r.lstop, 200) << nfad;
    }
}

TEST_F(Ratchet, PreStrainedCurveReplacesTheRatchetCurveFromBlockOne)
{
    RatchetCall r;
    el(r.ints, CORVANE_I10_nratchet_mono_curve) = 1;
    el(r.ints, CORVANE_I69_N_Nrepeats) = 3;
    for (int i = 0; i < 100; ++i) r.pre_s[i] = 900.0 + i;
    r.run();
    EXPECT_EQ(r.curve_s, r.pre_s) << "the caller sees the overwritten curve until it restores it";

    RatchetCall zero;
    el(zero.ints, CORVANE_I10_nratchet_mono_curve) = 1;
    el(zero.ints, CORVANE_I69_N_Nrepeats) = 0;  // block 0 only: the curve stays
    for (int i = 0; i < 100; ++i) zero.pre_s[i] = 900.0 + i;
    zero.run();
    EXPECT_EQ(zero.curve_s[0], 400.0);
    EXPECT_EQ(zero.life[0], 0);
}

TEST_F(Ratchet, MoreThanAThousandBlocksAreRefusedBeforeTheRun)
{
    RatchetCall r;
    el(r.ints, CORVANE_I69_N_Nrepeats) = 1001;
    const RatchetCall before = r;
    ::testing::internal::CaptureStdout();
    try {
        r.run();
        ADD_FAILURE() << "1001 blocks ran";
    } catch (const LibraryStop& s) {
        EXPECT_NE(s.message().find("1001 ratchet blocks"), std::string::npos) << s.message();
    }
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(r.a1, before.a1);
    EXPECT_EQ(r.curve_s, before.curve_s);
    EXPECT_EQ(dstate().k_calls, 0);
}

namespace {

// K stand-in that keeps the through-wall mean of every profile it is handed (the fourth profile of a
// growth step is the relaxed residual) and the membrane stress that came with it.
struct ProfileLog {
    std::vector<double> mean, membrane;
};
ProfileLog& profile_log()
{
    static ProfileLog log;
    return log;
}

void k_logging(int& rs, int code, double a, double c, double p, double t, std::string& w, std::string& v, double rm,
               double sm, double sb, int n, const double* x, const double* s, double* k)
{
    double mean = 0.0;
    for (int i = 0; i < n; ++i) mean += s[i];
    profile_log().mean.push_back(mean / n);
    profile_log().membrane.push_back(sm);
    k_double(rs, code, a, c, p, t, w, v, rm, sm, sb, n, x, s, k);
}

}  // namespace

TEST_F(Ratchet, RelaxedResidualFollowsOnlyANewPeakOfTheLoadSum)
{
    // Residual 200 everywhere; the curve's proof stress is 440 and its Neuber stress is held at 450.
    // Block 1 (tension 300) relaxes the residual to 150; block 2 bends by 300 (sum 300: no new peak) or
    // by 301 (a new peak, and the residual relaxed afresh only where the bending tensions the wall).
    GrowthServices s = ratchet_services();
    s.k_flaw = k_logging;
    ScopedGrowthServices scoped(s);
    dstate().curve_cap = 450.0;
    for (double bend : {300.0, 301.0}) {
        profile_log() = ProfileLog{};
        RatchetCall r;
        el(r.ints, CORVANE_I57_NShakedown) = 0;
        el(r.ints, CORVANE_I69_N_Nrepeats) = 2;
        r.residual.fill(200.0);
        r.cols[0][0] = 300.0, r.cols[0][1] = 0.0;
        r.cols[2][1] = bend;
        r.run();
        ASSERT_EQ(profile_log().mean.size(), 8u) << "four K evaluations a growth step";
        EXPECT_NEAR(profile_log().mean[3], 150.0, 1e-9) << "block 1: relaxed by the tension";
        EXPECT_NEAR(profile_log().membrane[3], 150.0, 1e-6) << "its resultant (trapezoid, step 1/99 single precision)";
        if (bend == 300.0) {
            EXPECT_NEAR(profile_log().mean[7], 150.0, 1e-9) << "an equal load sum keeps the relaxed residual";
        } else {
            EXPECT_GT(profile_log().mean[7], 180.0) << "a new peak relaxes the stage's residual afresh";
        }
    }
}

TEST_F(Ratchet, EmbeddedFlawBecomesTheFarSurfaceFlawWithMirroredProfilesAndItsLaw)
{
    // An embedded flaw below mid-wall (Nembedded 0: offset from the outside) reaches the bore: it
    // becomes an inside surface flaw, the distributions are reversed in place, the inner law acts
    // (here no growth), and the stage survives the remaining blocks.
    RatchetCall r;
    el(r.ints, CORVANE_I02_ioption) = 10;
    el(r.ints, CORVANE_I03_ntransition) = 2;
    el(r.ints, CORVANE_I11_nccode) = 7;
    el(r.ints, CORVANE_I69_N_Nrepeats) = 30;
    el(r.props, CORVANE_P63_height) = 7.6;  // half-height 3.8 mm
    el(r.props, CORVANE_P64_twob) = 40.0;
    el(r.props, CORVANE_P70_yyyshift) = 12.0;
    el(r.props, CORVANE_P237_coeff_high_ratchet_inner) = 0.0;
    el(r.props, CORVANE_P236_coeff_low_ratchet_inner) = 1e-30;  // the inner law: no growth to speak of
    for (int j = 0; j < 1000; ++j) r.cols[0][j] = 400.0;
    const auto membrane = r.membrane, bend = r.bend, further = r.further;
    r.run();
    EXPECT_EQ(r.lcode[0], 7);
    ASSERT_EQ(r.lcode[1], 4);
    EXPECT_EQ(r.lflag[0], 200);
    EXPECT_EQ(r.lflag[1], 0);
    EXPECT_EQ(r.life[1], 30);
    EXPECT_EQ(r.first[1], r.life[0] + 1);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(r.membrane[i], membrane[99 - i]);
        EXPECT_EQ(r.bend[i], bend[99 - i]);
        EXPECT_EQ(r.further[i], further[99 - i]);
    }
    EXPECT_EQ(r.residual[0], 0.0);
}

TEST_F(Ratchet, FadOutputRecordsEveryBlockAndTheStageCurves)
{
    RatchetCall r;
    el(r.ints, CORVANE_I02_ioption) = 10;
    el(r.ints, CORVANE_I04_NFAD_control) = 1;
    el(r.ints, CORVANE_I69_N_Nrepeats) = 5;
    el(r.props, CORVANE_P263_sworst_tension_ratchet) = 50.0;
    tear_model().tear[0] = 1e-5;
    r.run();
    EXPECT_EQ(r.first[0], 0);
    EXPECT_EQ(r.last[0], 5) << "the run's last block (case 6)";
    auto hist = [&](const std::vector<double>& h, int stage, int n, int k) {
        return h[(stage - 1) + 3 * n + 3 * 1001 * (k - 1)];
    };
    EXPECT_NEAR(hist(r.size, 1, 0, 1), 20.02, 1e-9) << "block 0: the initial flaw torn by 0.01 mm, full length";
    for (int j = 1; j <= 5; ++j) EXPECT_GT(hist(r.size, 1, j, 1), hist(r.size, 1, j - 1, 1)) << j;
    EXPECT_EQ(hist(r.size, 1, 6, 1), 0.0);
    EXPECT_GT(hist(r.kh, 1, 3, 1), 0.0);
    EXPECT_GT(hist(r.kmat, 1, 3, 1), 0.0);
    // FAD curves of the stage's start (set 1, at block 0) and end (set 2, at block 5).
    const int i50 = 0 + 2 * 0 + 6 * 0 + 18 * 49;
    EXPECT_GT(r.fad_lr[i50], 0.0);
    EXPECT_GT(r.fad_lr[i50 + 1], 0.0);
    EXPECT_EQ(r.flags[0], 0);
}

TEST_F(Ratchet, BoreFlawCarriesTheCrackFacePressureAndCladPipeMixesTheLayersRates)
{
    // Pressure 0 -> 10 on the crack faces of an inside flaw: dK = 10 sqrt(pi a) at the deepest point
    // (the stand-in's K of a unit load); an outside flaw does not see it.
    for (int code : {3, 4}) {
        Step s;
        s.pmax = 10.0;
        s.nccode = code;
        s.a = 0.004;
        s.tmax = 0.0;
        s.elastic();
        if (code == 3) {
            EXPECT_EQ(s.dkeff[0], 0.0);
        } else {
            EXPECT_GT(s.dkeff[0], 0.0);
            EXPECT_LT(s.dkeff[0], 10.0 * std::sqrt(M_PI * 0.004));  // closure takes its share
        }
    }

    // Clad pipe: the stand-in gives an outside flaw the base rate and an inside flaw the clad rate;
    // a clad law that grows nothing leaves the inside flaw as it is.
    for (int code : {3, 4}) {
        Step s;
        s.nccode = code;
        s.nclad = 1;
        s.tc = 0.003;
        s.a = 0.004;
        s.clad.sy = 300, s.clad.su = 450;
        s.law_clad = {.dkth = 0, .clow = 0, .chigh = 0, .mlow = 5, .mhigh = 3};
        s.elastic();
        if (code == 3)
            EXPECT_GT(s.da[0], 0.0);
        else
            EXPECT_EQ(s.da[0], 0.0);
        EXPECT_GT(s.dkeff[0], 0.0) << code;
    }
}

TEST_F(Ratchet, PreStrainedCurveActsAfterTheFirstBlocksYieldLimiting)
{
    // Block 1's yield limiting still uses the ratchet curve (proof stress 440: the residual relaxes to
    // 150); the pre-strained curve, whose proof stress is far above, would leave it at 200.
    GrowthServices s = ratchet_services();
    s.k_flaw = k_logging;
    ScopedGrowthServices scoped(s);
    dstate().curve_cap = 450.0;
    profile_log() = ProfileLog{};
    RatchetCall r;
    el(r.ints, CORVANE_I57_NShakedown) = 0;
    el(r.ints, CORVANE_I10_nratchet_mono_curve) = 1;
    el(r.ints, CORVANE_I69_N_Nrepeats) = 1;
    r.residual.fill(200.0);
    r.cols[0][0] = 300.0;
    for (int i = 0; i < 100; ++i) r.pre_p[i] = 0.0, r.pre_s[i] = 5000.0 + i;
    r.run();
    ASSERT_EQ(profile_log().mean.size(), 4u);
    EXPECT_NEAR(profile_log().mean[3], 150.0, 1e-9);
    EXPECT_EQ(r.curve_s[0], 5000.0);
}
