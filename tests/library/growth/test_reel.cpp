// Reeling cycle step, reeling cycle history and the reeling life run against closed-form crack-tip
// values (D = 100 MPa sqrt(pi a)) and scripted tears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "growth/reel_history.hpp"
#include "growth/reel_step.hpp"
#include "reel_fixture.hpp"
#include "support/growth_doubles.hpp"

using namespace corvane;
using namespace corvane::testing;

namespace {

class Reel : public ::testing::Test {
protected:
    ScopedGrowthServices services{closed_form_services()};
    void SetUp() override { dstate() = DoubleState{}; }
};

// One plain step with C 1e-10 and m 3 in metres, the wall 20 mm, a large pipe.
struct Step {
    int code = 3;
    double a = 0.005, c = 0.01, y = 0.0, t = 0.02, rmean = 5.0, coef = 1e-10, expo = 3.0;
    double da1 = -9, da2 = -9, da3 = -9, dy = -9, a_after = 0, c_after = 0, y_after = 0;
    int status = -1, run_status = 0;
    std::array<double, 101> zeros{};
    std::string w = "SC02", v = "SC02_1";
    // The step on this flaw at 2 % strain, a reverse bend of 300 MPa on zero profiles.
    ReelStepCase step(double ttclad = 0.0) const
    {
        return {.ioption = 7,
                .flag = 0,
                .reel = 1,
                .istep = 2,
                .nccode = code,
                .a = a,
                .c = c,
                .a_again = a,
                .y = y,
                .eps = 0.02,
                .rev_stress = zeros.data(),
                .rev_plstrain = zeros.data(),
                .rmean = rmean,
                .t = t,
                .ttclad = ttclad,
                .bend_stress_rev = 300.0,
                .xpos100 = zeros.data(),
                .profile_rev = zeros.data(),
                .bend_factor_rev = 1.0};
    }
    ReelStepResults results()
    {
        return {.da1 = da1,
                .da2 = da2,
                .da3 = da3,
                .dy = dy,
                .case_word = w,
                .case_variant = v,
                .a_after = a_after,
                .c_after = c_after,
                .y_after = y_after,
                .status = status};
    }
    static ReelLayer layer(double pois, double E, double sigo, double sy, double su, double coef, double expo)
    {
        ReelLayer l;
        l.pois = pois, l.E = E, l.sigo = sigo, l.yield = sy, l.ult = su, l.coef = coef, l.expo = expo;
        return l;
    }
    void run()
    {
        reel_cycle_step(step(), run_status, layer(0.3, 207000.0, 400.0, 400.0, 600.0, coef, expo), results());
    }
    void run_clad(double ttclad, double coef_clad)
    {
        reel_cycle_step_clad(step(ttclad),
                             run_status,
                             layer(0.3, 207000.0, 400.0, 400.0, 600.0, coef, expo),
                             layer(0.3, 195000.0, 300.0, 300.0, 500.0, coef_clad, expo),
                             results());
    }
};

double law(double a, double factor = 1.0) { return 1e-10 * std::pow(factor * 100.0 * std::sqrt(M_PI * a), 3.0); }

}  // namespace

TEST_F(Reel, StepBeyondTheRuleBeforeGrowthIsNotGrownAndAddsNothing)
{
    const struct {
        int code;
        double a, y, t;
        int status;
    } cases[] = {
        {3, sp(0.8251) * 0.02, 0.0, 0.02, 11},  // surface flaw beyond 0.825 t
        {7, 0.005, 0.0002, 0.02, 11},  // near tip too close to the surface, centre on the near side
        {7, 0.004, 0.0118, 0.02, 30},  // far ligament broken, centre beyond mid-wall
        // both ligaments broken with the centre exactly at mid-wall (sizes exact in binary): not beyond it
        {7, 0.015625 - 0.000244140625, 0.000244140625, 0.03125, 11},
    };
    for (const auto& k : cases) {
        dstate() = DoubleState{};
        Step s;
        s.code = k.code;
        s.a = k.a;
        s.y = k.y;
        s.t = k.t;
        s.run();
        EXPECT_EQ(s.status, k.status) << k.code << " " << k.y;
        EXPECT_EQ(s.a_after, s.a);
        EXPECT_EQ(s.c_after, s.c);
        EXPECT_EQ(s.y_after, s.y);
        EXPECT_EQ(dstate().tip_calls, 0);
        // A step that does not grow writes zero increments: a caller that accumulates them adds nothing.
        EXPECT_EQ(s.da1, 0.0);
        EXPECT_EQ(s.da2, 0.0);
        EXPECT_EQ(s.da3, 0.0);
        EXPECT_EQ(s.dy, 0.0);
    }
}

TEST_F(Reel, StepGrowsEachPointByTheLawOfItsDrivingValue)
{
    // Surface flaw: a by da1, c by da2; the grown flaw crossing 0.825 t reports 12.
    Step s;
    s.run();
    EXPECT_EQ(s.status, 0);
    EXPECT_DOUBLE_EQ(s.da1, law(0.005));
    EXPECT_DOUBLE_EQ(s.da2, law(0.005, 0.5));
    EXPECT_DOUBLE_EQ(s.a_after, 0.005 + law(0.005));
    EXPECT_DOUBLE_EQ(s.c_after, 0.01 + law(0.005, 0.5));
    EXPECT_EQ(s.run_status, 1);  // handed on to the crack-tip routine

    Step x;
    x.a = sp(0.825) * 0.02 - 0.5 * law(sp(0.825) * 0.02);
    x.run();
    EXPECT_EQ(x.status, 12);
    EXPECT_GT(x.a_after, sp(0.825) * 0.02);

    // Embedded flaw: a by the mean of the two tips, the ligament by -da1, c by da2.
    Step e;
    e.code = 7;
    e.a = 0.002;
    e.y = 0.006;
    e.run();
    EXPECT_EQ(e.status, 0);
    EXPECT_DOUBLE_EQ(e.da3, law(0.002, 0.8));
    EXPECT_DOUBLE_EQ(e.a_after, 0.002 + (law(0.002) + law(0.002, 0.8)) / 2.0);
    EXPECT_DOUBLE_EQ(e.y_after, 0.006 - law(0.002));
    EXPECT_DOUBLE_EQ(e.dy, -law(0.002));
    EXPECT_DOUBLE_EQ(e.c_after, 0.01 + law(0.002, 0.5));

    // Through-wall flaw: only a grows.
    Step t;
    t.code = 8;
    t.a = 0.01;
    t.run();
    EXPECT_DOUBLE_EQ(t.a_after, 0.01 + law(0.01));
    EXPECT_EQ(t.c_after, t.c);
}

TEST_F(Reel, CladStepTakesTheLawOfTheLayerThePointLiesIn)
{
    // The layer stand-in gives base values for an outer-surface flaw and clad values for a bore flaw.
    Step base;
    base.run_clad(0.003, 5e-10);
    Step plain;
    plain.run();
    EXPECT_DOUBLE_EQ(base.a_after, plain.a_after);
    EXPECT_DOUBLE_EQ(base.c_after, plain.c_after);

    Step bore;
    bore.code = 4;
    bore.a = 0.002;
    bore.run_clad(0.003, 5e-10);
    EXPECT_DOUBLE_EQ(bore.da1, 5.0 * law(0.002));
    EXPECT_DOUBLE_EQ(bore.a_after, 0.002 + 5.0 * law(0.002));
}

TEST_F(Reel, ThroughWallFlawFollowsParisClosedForm)
{
    ReelLifeCall r;
    r.run();
    EXPECT_EQ(r.lstop, 0);
    EXPECT_EQ(r.life[0], 500);
    EXPECT_EQ(r.lcode[0], 8);
    EXPECT_EQ(r.reel_count, 500);
    // 999 growth steps (the first step of the stage only tears), C in m/cycle.
    const double inv_sqrt = 1.0 / std::sqrt(0.01) - 1e-10 * 1e6 * std::pow(M_PI, 1.5) * 999.0 / 2.0;
    const double a = 1.0 / (inv_sqrt * inv_sqrt);
    EXPECT_NEAR(a, 0.0105804, 1e-7);
    EXPECT_NEAR(r.a1reel, 2000.0 * a, 2000.0 * a * 1e-4);
    EXPECT_NEAR(r.a1reel, 21.161, 21.161 * 1e-4);
    EXPECT_DOUBLE_EQ(r.a2reel, r.a1reel);  // a through-wall flaw reports its length twice
    EXPECT_EQ(dstate().table_builds, 0);  // and builds no coefficient tables
    EXPECT_EQ(dstate().tip_calls, 999);
    EXPECT_EQ(dstate().tear_calls, 1000);
    // The history: index n holds the flaw after strain step n + 1, in millimetres.
    EXPECT_NEAR(r.size.at(1, 0, 1), 20.0, 1e-12);
    EXPECT_NEAR(r.size.at(1, 999, 1), r.a1reel, 1e-9);
    EXPECT_EQ(r.first[0], 0);
    EXPECT_EQ(r.last[0], 999);
    // FAD curves of the first and of the last step of the stage, one point each.
    EXPECT_EQ(dstate().fad_calls, 2);
    EXPECT_DOUBLE_EQ(r.lr_curve.at(2, 1, 1, 100), 2.0);
}

TEST_F(Reel, ReelCountsAndElasticReeling)
{
    const struct {
        const char* what;
        int option, nreels;
        double efiber;
        int life, count;
        bool grows;
    } cases[] = {
        {"no reels", 7, 0, 2.0, 0, 0, false},
        {"elastic strain", 7, 40, 0.009, 40, 40, false},  // below 0.05 Y/E = 0.0097 %
        {"more than 500 reels", 7, 800, 2.0, 500, 500, true},
        {"option 4 runs 500 reels", 4, 3, 2.0, 500, 500, true},
    };
    for (const auto& k : cases) {
        dstate() = DoubleState{};
        ReelLifeCall r;
        el(r.ints, CORVANE_I02_ioption) = k.option;
        el(r.ints, CORVANE_I05_nreels) = k.nreels;
        el(r.ints, CORVANE_I03_ntransition) = 0;
        el(r.props, CORVANE_P65_efiber) = k.efiber;
        r.run();
        EXPECT_EQ(r.life[0], k.life) << k.what;
        EXPECT_EQ(r.reel_count, k.count) << k.what;
        EXPECT_EQ(r.lstop, 0) << k.what;
        if (!k.grows) {
            EXPECT_DOUBLE_EQ(r.a1reel, 20.0) << k.what;
            EXPECT_EQ(dstate().tip_calls, 0) << k.what;
            EXPECT_EQ(r.size.at(1, 0, 1), 0.0) << k.what;  // no history
        } else {
            EXPECT_GT(r.a1reel, 20.0) << k.what;
        }
    }
}

TEST_F(Reel, ElasticReelingLeavesNoResidualStress)
{
    ReelLifeCall r;
    el(r.props, CORVANE_P65_efiber) = 0.009;
    r.run();
    EXPECT_EQ(r.residual_max, 0.0);
    EXPECT_EQ(r.residual_min, 0.0);
    ReelLifeCall p;
    p.run();
    EXPECT_GT(p.residual_max, 0.0);
}

TEST_F(Reel, SpoolDiameterSetsTheStrain)
{
    ReelLifeCall r;
    el(r.ints, CORVANE_I01_munits) = 0;  // English: inches, the spool in feet
    el(r.ints, CORVANE_I33_Nspool) = 1;
    el(r.ints, CORVANE_I05_nreels) = 1;
    el(r.props, CORVANE_P69_pipeOD) = 12.75;
    el(r.props, CORVANE_P67_www) = 0.75;
    el(r.props, CORVANE_P64_twob) = 1.0;
    el(r.props, CORVANE_P66_spoolOD) = 50.0;
    el(r.props, CORVANE_P65_efiber) = 0.5;  // not read
    r.run();
    EXPECT_NEAR(dstate().last_eps, 0.0208078, 1e-7);
}

TEST_F(Reel, TearsGrowTheFlawByTheirRunningMaximum)
{
    // Surface flaw, one reel: the first step tears 0.2 mm, the second 0.1 mm; no growth law.
    ReelLifeCall r;
    el(r.ints, CORVANE_I11_nccode) = 3;
    el(r.ints, CORVANE_I05_nreels) = 1;
    el(r.props, CORVANE_P21_Ahigh) = 0.0;
    dstate().tears = {0.0002, 0.0001};
    r.run();
    EXPECT_NEAR(r.size.at(1, 0, 1), 5.2, 1e-9);
    EXPECT_NEAR(r.size.at(1, 1, 1), 5.2, 1e-9);  // a smaller later tear does not shrink it
    EXPECT_NEAR(r.a1reel, 5.2, 1e-9);
    EXPECT_NEAR(r.a2reel, 20.4, 1e-9);
    // Point 1's resistance is taken at the running maximum of its tear.
    EXPECT_NEAR(r.jmat.at(1, 1, 1), 1000.0 + 10.0 * 0.0002, 1e-9);
}

TEST_F(Reel, EmbeddedFlawBecomingABoreFlawMirrorsTheBendProfile)
{
    // Option 4, a deep embedded flaw measured from the outside whose far ligament breaks: it becomes an
    // inside-surface flaw, whose bend distribution runs the other way through the wall.
    ReelLifeCall r;
    el(r.ints, CORVANE_I02_ioption) = 4;
    el(r.ints, CORVANE_I11_nccode) = 7;
    el(r.ints, CORVANE_I32_Nembedded) = 0;
    el(r.props, CORVANE_P63_height) = 8.0;
    el(r.props, CORVANE_P70_yyyshift) = 11.9;
    el(r.props, CORVANE_P64_twob) = 30.0;
    const auto before = r.bend;
    r.run();
    EXPECT_EQ(r.lcode[0], 7);
    EXPECT_GT(r.lflag[0], 0);
    EXPECT_EQ(r.lcode[1], 4);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(r.bend[i], before[99 - i]) << i;
    EXPECT_EQ(r.bend[100], before[100]);
    // The run leaves no weight-function tables behind: both instances are released.
    EXPECT_GE(dstate().release_calls, 2);
}

namespace {

// The reeling phase of a surface flaw 5 mm deep, 20 mm long, in a 20 mm wall of a large pipe (metres),
// at 2 % strain, with the fixture's laws.
struct PhaseCall {
    ReelLifeCall arrays;
    ReelHistoryCase rc;
    ReelBending b;
    int nsteps = 4, ncode = 3, nccode = 3, nembedded = 0, nfad = 1;
    ReelFlaw flaw_in{0.005, 0.01, 0.0}, flaw;
    double eps = 0.02;
    std::string word = "SC02", variant = "SC02_1";
    int istep = 0, lstage = 0, lphase = -1, ntransition = 1, istage = 0, code_at_start = 0;
    int stage_code[3] = {}, stage_flag[3] = {}, stage_repeat[4] = {};
    PhaseCall()
    {
        g::length_unit_factor = 0.001;
        rc.ioption = 2;
        rc.rmean = 4.99;
        rc.t = 0.02;
        rc.base.E = 207000.0;
        rc.base.yield = 400.0;
        rc.base.jmat = 1.0;
        rc.base.coef = 1e-10;
        rc.base.expo = 3.0;
        rc.clad = rc.base;
        rc.curve_s = arrays.curve_s.data();
        rc.curve_p = arrays.curve_p.data();
        rc.rev_s = arrays.rev_s.data();
        rc.rev_p = arrays.rev_p.data();
        rc.mono_s = arrays.mono_s.data();
        rc.mono_p = arrays.mono_p.data();
        rc.reel_strain_array = arrays.strains.data();
        rc.xpos100 = arrays.xpos.data();
        rc.membrane100 = arrays.membrane.data();
        rc.bend100 = arrays.bend.data();
        b.bend_stress = 300.0;
    }
    ReelHistories histories() { return arrays.histories(); }
    ReelProgress progress()
    {
        return {.flaw_in = flaw_in,
                .eps = eps,
                .case_word = word,
                .case_variant = variant,
                .flaw = flaw,
                .istep = istep,
                .lstage = lstage};
    }
    void run()
    {
        reel_phase_growth(rc,
                          b,
                          {.nsteps = nsteps, .nccode = nccode, .nembedded = nembedded, .nfad = nfad, .wall_in = 20.0},
                          ncode,
                          progress(),
                          {.lphase = lphase,
                           .ntransition = ntransition,
                           .istage = istage,
                           .stage_code = stage_code,
                           .stage_flag = stage_flag,
                           .code_at_start = code_at_start},
                          histories(),
                          stage_repeat);
    }
};

}  // namespace

TEST_F(Reel, PhaseBelowTheElasticLimitLeavesTheFlaw)
{
    PhaseCall p;
    p.eps = 0.00009;  // below 0.05 x 400 / 207000
    p.run();
    EXPECT_EQ(p.flaw.a, 0.005);
    EXPECT_EQ(p.flaw.c, 0.01);
    EXPECT_EQ(p.istep, 5);
    EXPECT_EQ(p.istage, 1);
    EXPECT_EQ(p.lphase, -1);  // left as it was
    EXPECT_EQ(p.arrays.size.at(1, 0, 1), 0.0);
    EXPECT_EQ(dstate().tip_calls, 0);
}

TEST_F(Reel, PhaseGrowsEveryStepButTheFirstAndAddsItsLargestTear)
{
    // One step: the tear alone.
    PhaseCall one;
    one.nsteps = 1;
    dstate().tears = {0.0003};
    one.run();
    EXPECT_NEAR(one.flaw.a, 0.0053, 1e-15);
    EXPECT_EQ(dstate().tip_calls, 0);

    // Four steps, tears 0.3 mm then 0.1 mm: three growth steps plus the first tear.
    dstate() = DoubleState{};
    PhaseCall four;
    dstate().tears = {0.0003, 0.0001};
    four.run();
    EXPECT_EQ(four.lphase, 0);
    EXPECT_EQ(four.lstage, 0);
    EXPECT_EQ(four.istep, 5);
    EXPECT_EQ(dstate().tip_calls, 3);
    // The law works on the reported flaw (tear included); the accumulator grows by the increments.
    const double a1 = 0.005 + law(0.0053), a2 = a1 + law(a1 + 0.0003), a3 = a2 + law(a2 + 0.0003);
    EXPECT_NEAR(four.flaw.a, a3 + 0.0003, 1e-12);
    EXPECT_NEAR(four.arrays.size.at(1, 3, 1), 1000.0 * (a3 + 0.0003), 1e-9);
    EXPECT_EQ(four.arrays.first[0], 0);
    EXPECT_EQ(four.arrays.last[0], 3);
    EXPECT_EQ(four.stage_code[0], 3);
}

TEST_F(Reel, PhaseHistoryModeCyclesThroughTheStrainSteps)
{
    PhaseCall p;
    p.rc.nhistory = 1;
    p.rc.nstrain_steps = 2;
    p.nsteps = 5;
    p.arrays.strains[0] = 1.0;
    p.arrays.strains[1] = 3.0;
    p.run();
    // Growth steps are steps 2..5: strain steps 2, 1, 2, 1.
    ASSERT_EQ(dstate().eps_log.size(), 4u);
    const double e1 = 1.0 * sp(0.01), e2 = 3.0 * sp(0.01);
    EXPECT_DOUBLE_EQ(dstate().eps_log[0], e2);
    EXPECT_DOUBLE_EQ(dstate().eps_log[1], e1);
    EXPECT_DOUBLE_EQ(dstate().eps_log[2], e2);
    EXPECT_DOUBLE_EQ(dstate().eps_log[3], e1);
}

TEST_F(Reel, PhaseWithoutFadOutputStillBuildsTheCurvesOfAStageEnd)
{
    PhaseCall p;
    p.nfad = 0;
    p.ntransition = 0;
    p.flaw_in.a = sp(0.825) * 0.02 - 0.3 * law(sp(0.825) * 0.02);  // crosses the depth rule in its first growth
    p.run();
    EXPECT_EQ(p.lphase, 12);
    EXPECT_EQ(p.lstage, 12);
    EXPECT_EQ(dstate().fad_calls, 2);  // slot 2 of both points
    EXPECT_GT(p.arrays.lr_curve.at(2, 1, 1, 1), 0.0);
    EXPECT_EQ(p.arrays.size.at(1, 0, 1), 0.0);  // no history
    EXPECT_EQ(dstate().jr_calls, 0);  // no point evaluation
}

TEST_F(Reel, PhaseSurfaceFlawMeetingTheWallRuleBecomesThroughWall)
{
    // The growth step's 12 stands although the tearing step of the same strain step reports 0: the flaw
    // is re-characterised, not held at 0.999 x 0.825 t.
    PhaseCall p;
    p.nsteps = 6;
    p.flaw_in.a = sp(0.825) * 0.02 - 0.3 * law(sp(0.825) * 0.02);
    p.run();
    EXPECT_EQ(p.stage_flag[0], 12);
    EXPECT_EQ(p.stage_code[0], 3);
    EXPECT_EQ(p.istage, 2);
    EXPECT_EQ(p.ncode, 8);
    EXPECT_EQ(p.stage_code[1], 8);
    EXPECT_EQ(p.word, "THRU");
    EXPECT_EQ(p.lphase, 0);
    EXPECT_EQ(p.lstage, 0);
    // The through-wall stage starts from the transition flaw (a = c) and grows from there.
    EXPECT_GT(p.flaw.a, 0.01);

    // Option 6 makes no transition: the phase ends with the stage.
    dstate() = DoubleState{};
    PhaseCall six;
    six.rc.ioption = 6;
    six.ntransition = 0;
    six.nsteps = 6;
    six.flaw_in.a = sp(0.825) * 0.02 - 0.3 * law(sp(0.825) * 0.02);
    six.run();
    EXPECT_EQ(six.lphase, 12);
    EXPECT_EQ(six.istage, 1);
    EXPECT_EQ(six.ncode, 3);
}

TEST_F(Reel, PrestrainedCurveTakesOverFromTheSecondStepOfPlainPipeOnly)
{
    // Plain pipe: the loading side switches to the pre-strained curve, left in the caller's arrays.
    ReelLifeCall plain;
    el(plain.ints, CORVANE_I08_nreel_mono_curve) = 1;
    el(plain.ints, CORVANE_I05_nreels) = 2;
    plain.run();
    EXPECT_EQ(plain.curve_s, plain.mono_s);
    // Clad pipe forms no pre-strained bending values: it keeps its curve.
    ReelLifeCall clad;
    el(clad.ints, CORVANE_I08_nreel_mono_curve) = 1;
    el(clad.ints, CORVANE_I05_nreels) = 2;
    el(clad.ints, CORVANE_I34_Nclad) = 1;
    el(clad.props, CORVANE_P101_ttclad) = 3.0;
    const auto before = clad.curve_s;
    clad.run();
    EXPECT_EQ(clad.curve_s, before);
    EXPECT_EQ(clad.lstop, 0);
}

namespace {

// One reel of stage 1 (reels 1 and 2, two steps a reel); acc and hist_point carried over.
struct ReelCall {
    int hist_point = -1, reel = 1;
    ReelAccumulators acc;
    void grouped(PhaseCall& p)
    {
        if (reel == 1) acc = ReelAccumulators{p.flaw_in.a, p.flaw_in.c, p.flaw_in.a, p.flaw_in.y};
        if (reel == 1) p.flaw = p.flaw_in;
        reel_life_growth(
            p.rc,
            p.b,
            hist_point,
            {.istage = 1, .first_reel = 1, .last_reel = 2, .reel = reel, .steps_per_reel = 2, .ncode = p.ncode},
            acc,
            p.progress(),
            p.histories(),
            p.stage_repeat);
        ++reel;
    }
};

// Plain pipe with a pre-strained curve and distinct bending values, so that the switch at the second
// step changes the caller's arrays; tears 0.3 and 0.1 mm.
void prestrained(PhaseCall& p)
{
    p.rc.nreel_mono_curve = 1;
    p.rc.reel_mono_sigo = 500.0;
    p.b.bend_stress_mono = 350.0;
    p.b.bend_factor_mono = 1.1;
    for (int i = 0; i <= 100; ++i) {
        p.b.profile[i] = 1.0 - i / 50.0;
        p.b.profile_mono[i] = 1.2 - i / 50.0;
        p.b.profile_rev[i] = -p.b.profile[i];
    }
    dstate().j_per_length = 2.0e4;
    dstate().tears = {0.0003, 0.0001};
}

}  // namespace

// The pre-strain switch at the second step leaves the pre-strained curve, flow stress and bending in
// the caller's values, in the phase and in a stage run reel by reel.
TEST_F(Reel, PrestrainSwitchLeavesThePrestrainedValuesWithTheCaller)
{
    PhaseCall phase;
    prestrained(phase);
    phase.run();
    EXPECT_EQ(phase.rc.base.sigo, 500.0);
    EXPECT_EQ(phase.b.bend_stress, 350.0);
    EXPECT_EQ(phase.arrays.curve_s, phase.arrays.mono_s);
    EXPECT_GT(phase.arrays.size.at(1, 3, 1), 0.0);

    dstate() = DoubleState{};
    PhaseCall reels;
    prestrained(reels);
    ReelCall call;
    call.grouped(reels);
    call.grouped(reels);
    EXPECT_EQ(call.hist_point, 3);
    EXPECT_EQ(reels.rc.base.sigo, 500.0);
    EXPECT_EQ(reels.arrays.curve_s, reels.arrays.mono_s);
    EXPECT_GT(reels.arrays.size.at(1, 3, 1), 0.0);
}

TEST_F(Reel, LifeRunInHistoryModeIsOneReelOfTheStrainSteps)
{
    // Four strain steps of 1, 2, 1.5 and 3 %: the first step only tears, steps 2 to 4 grow at their own
    // strains; life counts strain steps and the history holds one point per step.
    ReelLifeCall r;
    el(r.ints, CORVANE_I58_Nhistory) = 1;
    el(r.ints, CORVANE_I59_Nstrain_steps) = 4;
    el(r.ints, CORVANE_I05_nreels) = 40;  // one reel whatever is asked
    r.strains[0] = 1.0, r.strains[1] = 2.0, r.strains[2] = 1.5, r.strains[3] = 3.0;
    r.run();
    EXPECT_EQ(r.lstop, 0);
    EXPECT_EQ(r.life[0], 4);
    EXPECT_EQ(r.reel_count, 1);
    ASSERT_EQ(dstate().eps_log.size(), 3u);
    for (int k = 1; k <= 3; ++k) EXPECT_DOUBLE_EQ(dstate().eps_log[k - 1], r.strains[k] * sp(0.01)) << k;
    EXPECT_EQ(r.first[0], 0);
    EXPECT_EQ(r.last[0], 3);
    EXPECT_EQ(r.size.at(1, 4, 1), 0.0);
    double before = 20.0;  // through-wall length 2a in mm
    for (int n = 1; n <= 3; ++n) {
        EXPECT_GT(r.size.at(1, n, 1), before) << n;
        before = r.size.at(1, n, 1);
    }
    EXPECT_DOUBLE_EQ(r.a1reel, before);

    // The elastic test of the reel takes the strain of the last step: nothing grows.
    dstate() = DoubleState{};
    ReelLifeCall last_elastic = r;
    last_elastic.size = SizeHistory{};
    last_elastic.strains[3] = 0.005;
    last_elastic.run();
    EXPECT_EQ(dstate().tip_calls, 0);
    EXPECT_DOUBLE_EQ(last_elastic.a1reel, 20.0);
    EXPECT_EQ(last_elastic.size.at(1, 1, 1), 0.0);
}

TEST_F(Reel, LaterStagesOfTheReelRoutineTakeTheirBoundsFromTheReels)
{
    // One reel (the first of the stage, reels 5..20) of a through-wall flaw in a later stage.
    // F = 2 x 5 - 1 = 9 in constant-strain mode, the passed step in history mode.
    struct Row {
        const char* what;
        int istage, repeat2, nhistory, istep, hist_point;
        int first_point, fad_calls;
    };
    const Row rows[] = {
        {"stage 2 after a repeated stage", 2, 1, 0, 0, 7, 8, 1},
        {"stage 3, stage 2 not repeated", 3, 0, 0, 0, 7, 8, 1},
        {"stage 3 after a repeated stage 2: F + 2", 3, 1, 0, 0, 7, 11, 1},
        // Constant strain: the slot-1 curves at F - 1 after an even count, at F after an odd one.
        {"odd count: curves at F", 2, 0, 0, 0, 8, 8, 1},
        {"even count past F - 1: no slot-1 curve", 2, 0, 0, 0, 9, 8, 0},
        // History mode, steps 4 and 5 (indices 3 and 4) of five: the last index takes the slot-2 curve.
        {"history mode stage 3 after a repeated stage 2", 3, 1, 1, 4, 2, 6, 1},
        // F - 1 = 3 takes the slot-1 curve; at the last index the repeated stage moves its first index on.
        {"history mode stage 2 repeated", 2, 1, 1, 4, 2, 4, 2},
    };
    for (const Row& row : rows) {
        // A first stage ahead of it sets the stage's last index out of reach.
        dstate() = DoubleState{};
        PhaseCall first;
        first.ncode = 8;
        first.flaw_in = ReelFlaw{0.01, 0.01, 0.0};
        first.word = "THRU", first.variant = "THRU  ";
        ReelCall warm;
        warm.grouped(first);

        dstate() = DoubleState{};
        PhaseCall p;
        p.ncode = 8;
        p.word = "THRU", p.variant = "THRU  ";
        p.rc.nhistory = row.nhistory;
        p.rc.nstrain_steps = 6;
        for (int k = 0; k < 6; ++k) p.arrays.strains[k] = 2.0;
        for (int k = 0; k < kReelSteps; ++k)
            p.b.step_bend_factor[k] = p.b.step_bend_factor_rev[k] = 1.0, p.b.step_bend_stress[k] = 300.0;
        p.flaw = p.flaw_in = ReelFlaw{0.01, 0.01, 0.0};
        p.istep = row.istep;
        p.stage_repeat[1] = row.repeat2;
        ReelAccumulators acc{0.01, 0.01, 0.01, 0.0};
        int hist_point = row.hist_point;
        reel_life_growth(p.rc,
                         p.b,
                         hist_point,
                         {.istage = row.istage,
                          .first_reel = 5,
                          .last_reel = 20,
                          .reel = 5,
                          .steps_per_reel = row.nhistory ? 5 : 2,
                          .ncode = p.ncode},
                         acc,
                         p.progress(),
                         p.histories(),
                         p.stage_repeat);
        EXPECT_EQ(p.lstage, 0) << row.what;
        EXPECT_EQ(p.arrays.first[row.istage - 1], row.first_point) << row.what;
        EXPECT_EQ(dstate().fad_calls, row.fad_calls) << row.what;
        if (row.nhistory) {
            EXPECT_EQ(p.arrays.last[row.istage - 1], hist_point) << row.what;
        }
    }
}
