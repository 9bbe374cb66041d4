#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include <cmath>

#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "stage_fixture.hpp"
#include "support/growth_doubles.hpp"

using namespace corvane;
using namespace corvane::testing;

namespace {

class Integrator : public ::testing::Test {
protected:
    ScopedGrowthServices services{closed_form_services()};
    void SetUp() override
    {
        dstate() = DoubleState{};
        g::analysis_option = 1;
        g::design_life = 0;
        g::growth_pct_switch = 1;
        for (int j = 0; j < 1000; ++j) g::smax_pressure_blk[j] = g::smin_pressure_blk[j] = 0.0;
    }
};

// Paris law, K = sigma sqrt(pi a): a^-1/2 = a0^-1/2 - C dS^m pi^1.5 N / 2.
double paris_closed_form(double a0, double c, double ds, double m, double n)
{
    const double x = 1.0 / std::sqrt(a0) - c * std::pow(ds, m) * std::pow(M_PI, 1.5) * n / 2.0;
    return 1.0 / (x * x);
}

}  // namespace

// A stage reads the analysis option, design life, switch and block pressures where its frame points
// them and leaves its sub-step words there: on storage of its own it grows the flaw as on the library's
// words, and the library's words stay as they were.
TEST_F(Integrator, StageTakesTheLibraryWordsOfItsFrame)
{
    auto grow = [](bool own) {
        StageCall s;
        s.own_words = own;
        s.words.analysis_option = 8, s.words.design_life = 5;  // the search's tight tolerance
        s.words.pmax[0] = 30.0;
        s.plain();
        return s;
    };
    g::analysis_option = 8, g::design_life = 5, g::smax_pressure_blk[0] = 30.0;
    const StageCall library = grow(false);
    const double fraction = g::substep_fraction;
    const int index = g::substep_index;
    EXPECT_LT(fraction, 1.0);  // periods cut to the search's tolerance
    g::analysis_option = 1, g::design_life = 0, g::smax_pressure_blk[0] = 0.0;
    g::substep_fraction = -7.0, g::substep_index = -7, g::growth_pct_switch = 0;
    const StageCall own = grow(true);
    EXPECT_EQ(own.a_stop, library.a_stop);
    EXPECT_EQ(own.nperiod, library.nperiod);
    EXPECT_EQ(own.term, library.term);
    EXPECT_EQ(own.pct_l[0], 100.0);
    EXPECT_EQ(own.words.fraction, fraction);
    EXPECT_EQ(own.words.index, index);
    EXPECT_EQ(g::substep_fraction, -7.0);
    EXPECT_EQ(g::substep_index, -7);
    StageCall quiet;
    quiet.own_words = true;
    quiet.words.analysis_option = 8, quiet.words.design_life = 5;
    quiet.plain();
    EXPECT_LT(quiet.a_stop, own.a_stop);  // the frame's pressure grows the flaw
}

TEST_F(Integrator, ThroughWallFlawFollowsParisClosedForm)
{
    StageCall s;
    s.plain();
    const double exact = paris_closed_form(0.01, 1e-11, 100.0, 3.0, 1e5);
    EXPECT_NEAR(exact, 0.0192055, 1e-7);
    EXPECT_EQ(s.term, 0);
    EXPECT_EQ(s.stop, 0);
    EXPECT_EQ(s.nperiod, 100);
    EXPECT_NEAR(s.a_stop, exact, 1e-4 * exact);
    EXPECT_NEAR(s.sh.at(1, 100, 1), exact, 1e-4 * exact);
    EXPECT_DOUBLE_EQ(s.sh.at(1, 0, 1), 0.01);
    // Every period recorded; the through-wall growth counts as length growth.
    for (int n = 1; n <= 100; ++n) EXPECT_GT(s.sh.at(1, n, 1), s.sh.at(1, n - 1, 1));
    EXPECT_DOUBLE_EQ(s.pct_l[0], 100.0);
    EXPECT_DOUBLE_EQ(s.pct_h[0], -1.0);
    EXPECT_DOUBLE_EQ(s.extra, 0.0);
    EXPECT_DOUBLE_EQ(s.scf, 1.0);
}

TEST(GrowthTolerance, PeriodCountOfTheSearchesTightensIt)
{
    const struct {
        int n;
        double tau;
    } cases[] = {{1, 0.002},      {2, 0.004},    {3, 0.0024}, {5, 0.004},   {6, 0.003},  {10, 0.005}, {11, 0.0036667},
                 {20, 0.0066667}, {21, 0.00525}, {40, 0.01},  {41, 0.0082}, {100, 0.02}, {101, 0.01}, {1000, 0.01}};
    for (const auto& c : cases) {
        EXPECT_NEAR(growth_tolerance(0, 8, c.n), c.tau, 1e-7) << c.n;
        EXPECT_NEAR(growth_tolerance(0, 9, c.n), c.tau, 1e-7) << c.n;
        EXPECT_DOUBLE_EQ(growth_tolerance(1, 9, c.n), 0.01) << c.n;  // installation phase
        EXPECT_DOUBLE_EQ(growth_tolerance(0, 1, c.n), 0.01) << c.n;
    }
    // A period count of 0 would make the tolerance 0 and divide by it: refused.
    EXPECT_THROW(growth_tolerance(0, 8, 0), LibraryStop);
    EXPECT_THROW(growth_tolerance(0, 9, -3), LibraryStop);
    EXPECT_DOUBLE_EQ(growth_tolerance(0, 1, 0), 0.01);
}

TEST(CycleRange, WholeRangeUnlessTheCycleStaysBelowZero)
{
    EXPECT_DOUBLE_EQ(cycle_delta_k(5.0, -3.0), 8.0);
    EXPECT_DOUBLE_EQ(cycle_delta_k(-1.0, -4.0), 0.0);
    EXPECT_DOUBLE_EQ(cycle_delta_k(0.0, -2.0), 0.0);
    EXPECT_DOUBLE_EQ(cycle_delta_k(-1.0, 2.0), 3.0);
}

TEST_F(Integrator, ZeroPeriodCountOfTheSearchIsRefusedBeforeAnyGrowth)
{
    g::analysis_option = 8;
    g::design_life = 0;
    StageCall s;
    EXPECT_THROW(s.plain(), LibraryStop);
    EXPECT_EQ(dstate().k_calls, 0);
}

// One period at a constant rate (exponents 0): the relative growth of the period is C N / a0.
TEST_F(Integrator, RefinementCutsThePeriodIntoWholeSubSteps)
{
    const struct {
        double a0, rate, e;
        long k_calls;
        double fraction;
        int index;
    } cases[] = {
        // K is worked out once per flaw: a refined period's first pass starts at the attempt's flaw, and
        // each sub-step's first pass at the flaw of the pass before.
        {0.01, 0.0099 * 0.01 / 1000.0, 0.0099, 8, 1.0, 1},  // accepted as it is
        {0.5, 0.005 / 1024.0, 0.01, 8, 1.0, 1},  // refined with n = 1: once more, at the same flaws
        {0.01, 0.037 * 0.01 / 1000.0, 0.037, 8 + 3 * 4, 1.0 / 3.0, 3},
    };
    for (const auto& c : cases) {
        dstate().k_calls = 0;
        StageCall s;
        s.nyears = 1;
        s.a = c.a0;
        s.cycles[0] = c.a0 == 0.5 ? 1024.0 : 1000.0;
        s.law[0] = 0.0;
        s.law[1] = s.law[2] = c.rate;
        s.law[3] = s.law[4] = 0.0;
        s.plain();
        EXPECT_EQ(s.term, 0) << c.e;
        EXPECT_EQ(dstate().k_calls, c.k_calls) << c.e;
        EXPECT_DOUBLE_EQ(g::substep_fraction, c.fraction) << c.e;
        EXPECT_EQ(g::substep_index, c.index) << c.e;
        EXPECT_EQ(s.substep, c.index + 1) << c.e;
        EXPECT_NEAR(s.a_stop, c.a0 * (1.0 + c.e), 1e-12) << c.e;
    }
}

TEST_F(Integrator, ThresholdAndTransitionChooseTheSegment)
{
    // dK = 100 sqrt(pi 0.01) = 17.72: a threshold equal to it gives no growth; a transition
    // equal to it keeps the low segment.
    const double dk = 100.0 * std::sqrt(M_PI * 0.01);
    StageCall s;
    s.nyears = 1;
    s.law[0] = dk;
    s.plain();
    EXPECT_DOUBLE_EQ(s.a_stop, 0.01);

    // Just above the threshold: growth.
    StageCall u;
    u.nyears = 1;
    u.law[0] = dk * (1.0 - 1e-9);
    u.plain();
    EXPECT_GT(u.a_stop, 0.01);
}

TEST_F(Integrator, SurfaceFlawSizeLimitHeldInSinglePrecision)
{
    for (double ratio : {0.8249999, 0.825}) {
        StageCall s;
        s.nccode = 3;
        s.npoints = 2;
        s.word = "SC02";
        s.variant = "SC02_1";
        s.t = 0.02;
        s.a = ratio * s.t;
        s.aoc = 0.5;
        s.smax_t[0] = 0.0;  // no growth
        s.nyears = 5;
        s.plain();
        if (ratio < 0.825) {
            // Inside the database limit and the transition rule alike: runs through.
            EXPECT_EQ(s.term, 0);
            EXPECT_EQ(s.nperiod, 5);
        } else {
            EXPECT_EQ(s.term, 22);
            EXPECT_EQ(s.nperiod, 1);
            EXPECT_DOUBLE_EQ(s.sh.at(1, 1, 1), sp(0.825) * s.t);  // clamped in the history
            EXPECT_DOUBLE_EQ(s.a_stop, ratio * s.t);  // entry sizes for option 1
        }
    }
}

TEST_F(Integrator, EmbeddedFlawOnItsLigamentLimit)
{
    struct Case {
        double a, p;
        int term;
    } cases[] = {{0.01, 0.0004, 22}, {0.0245, 0.0012, 38}};
    for (const auto& c : cases) {
        StageCall s;
        s.nccode = 7;
        s.npoints = 3;
        s.word = "EC02";
        s.variant = "EC02  ";
        s.t = 0.05;
        s.a = c.a;
        s.p = c.p;
        s.aoc = 0.5;
        s.smax_t[0] = 0.0;
        s.nyears = 3;
        s.plain();
        EXPECT_EQ(s.term, c.term) << c.a;
        EXPECT_EQ(s.nperiod, 1);
        EXPECT_NEAR(s.oh.at(1, 1), c.a / sp(18.99), 1e-15) << c.a;
        EXPECT_DOUBLE_EQ(s.oh.at(0, 2), c.p);
        EXPECT_EQ(g::substep_overflow[0][0], 0);
    }
}

TEST_F(Integrator, SubStepOverflowRecordsCode202ForItsPhaseAndStage)
{
    g::substep_overflow[1][2] = 7;  // cleared at entry
    StageCall s;
    s.nccode = 7;
    s.npoints = 3;
    s.word = "EC02";
    s.t = 0.05;
    s.a = 0.001;  // t / a / tolerance = 5000 sub-steps
    s.p = 0.00001;
    s.aoc = 0.5;
    s.stage = 2;
    s.nyears = 3;
    s.plain();
    EXPECT_EQ(s.term, 202);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(g::substep_overflow[r][c], (r == 0 && c == 1) ? 202 : 0) << r << c;
}

// A constant growth rate 20 times the flaw per period: the period is cut into about 2000 sub-steps,
// all of them integrated, and the flaw grows by the rate times the cycles.
TEST_F(Integrator, PeriodOfThousandsOfSubStepsIsIntegratedWhole)
{
    StageCall s;
    s.a = 5e-6;
    s.law[1] = s.law[2] = 1e-7;
    s.law[3] = s.law[4] = 0.0;
    s.nyears = 2;
    s.plain();
    EXPECT_EQ(s.term, 0);
    EXPECT_EQ(s.nperiod, 2);
    EXPECT_NEAR(s.sh.at(1, 1, 1), 5e-6 + 1e-4, 1e-12);
    EXPECT_NEAR(s.a_stop, 5e-6 + 2e-4, 1e-12);
    EXPECT_GE(g::substep_index, 1);
}

// A flaw of next to no size under a working load asks for hundreds of millions of sub-steps: the
// stage ends at the work limit with its own code, where the integration stands, and no 202 is
// recorded. Inside one analysis call the stages share a further limit: once it is used up, a stage
// ends before its first sub-step.
TEST_F(Integrator, WorkLimitEndsARunawayStageWithItsCode)
{
    auto runaway = [] {
        StageCall s;
        s.a = 5e-13;  // 2e8 sub-steps in the first period
        s.law[1] = s.law[2] = 1e-7;
        s.law[3] = s.law[4] = 0.0;
        s.nyears = 5;
        s.plain();
        return s;
    };
    const StageCall s = runaway();
    EXPECT_EQ(s.term, kWorkLimitCode);
    EXPECT_NE(s.stop, 0);
    EXPECT_EQ(s.nperiod, 1);
    EXPECT_TRUE(std::isfinite(s.sh.at(1, 1, 1)));
    EXPECT_GT(s.sh.at(1, 1, 1), 5e-13);
    EXPECT_LT(s.sh.at(1, 1, 1), 5e-13 + 1e-4);  // part of the period
    for (const auto& row : g::substep_overflow)
        for (int v : row) EXPECT_EQ(v, 0);

    {
        const GrowthWorkScope call;
        for (int k = 0; k < 5; ++k) EXPECT_EQ(runaway().term, kWorkLimitCode);
        StageCall after;  // an ordinary stage, once the call's work is used up
        after.plain();
        EXPECT_EQ(after.term, kWorkLimitCode);
        EXPECT_EQ(after.nperiod, 1);
        EXPECT_DOUBLE_EQ(after.a_stop, 0.01);
        EXPECT_TRUE(growth_work_used_up());
    }
    EXPECT_FALSE(growth_work_used_up());
    StageCall again;  // outside the analysis call: integrated as usual
    again.plain();
    EXPECT_EQ(again.term, 0);
    EXPECT_EQ(again.nperiod, 100);
}

// A last period of INT_MIN leaves no period to integrate; the stage's work is sized without overflow.
TEST_F(Integrator, LastPeriodOfIntMinIntegratesNothing)
{
    StageCall s;
    s.nyears = INT_MIN;
    s.plain();
    EXPECT_EQ(s.term, 0);
    EXPECT_EQ(s.nperiod, 1);
    EXPECT_EQ(s.a_stop, 0.01);
}

// K passing the toughness ends the stage with the code of the point that fractured, never 0.
TEST_F(Integrator, FractureInsideAPeriodReportsItsCriterion)
{
    StageCall s;
    s.kmat = 100.0 * std::sqrt(M_PI * 0.0125);  // reached when a passes 12.5 mm
    s.plain();
    EXPECT_EQ(s.term, 230);
    EXPECT_NE(s.stop, 0);
    ASSERT_GT(s.nperiod, 1);
    ASSERT_LT(s.nperiod, 100);
    const double at_stop = s.sh.at(1, s.nperiod, 1);
    EXPECT_GT(at_stop, 0.0124);
    EXPECT_LT(at_stop, 0.0130);  // a real flaw size, not the start size plus the wall
    // Sizes at stop: the period before the stop.
    EXPECT_DOUBLE_EQ(s.a_stop, s.sh.at(1, s.nperiod - 1, 1));
    EXPECT_LT(s.a_stop, 0.0125);
}

TEST_F(Integrator, FirstPeriodStopReportsEntrySizesOrReachedSizesForOption5)
{
    for (int option : {1, 5}) {
        g::analysis_option = option;
        StageCall s;
        s.kmat = 100.0 * std::sqrt(M_PI * 0.0101);
        s.cycles[0] = 1e5;  // the whole life in one period
        s.nyears = 3;
        s.plain();
        EXPECT_EQ(s.term, 230);
        EXPECT_EQ(s.nperiod, 1);
        if (option == 1) {
            EXPECT_DOUBLE_EQ(s.a_stop, 0.01);
        } else {
            EXPECT_GT(s.a_stop, 0.01);
        }
    }
}

TEST_F(Integrator, CrackFacePressureActsOnBoreFlawsOnly)
{
    double grown[2][2];
    for (int code : {3, 4})
        for (int withp : {0, 1}) {
            g::smax_pressure_blk[0] = withp ? 20.0 : 0.0;
            StageCall s;
            s.nccode = code;
            s.npoints = 2;
            s.word = "SC02";
            s.t = 0.05;
            s.a = 0.005;
            s.aoc = 0.5;
            s.nyears = 10;
            s.plain();
            grown[code - 3][withp] = s.a_stop;
        }
    EXPECT_DOUBLE_EQ(grown[0][0], grown[0][1]);
    EXPECT_GT(grown[1][1], grown[1][0]);
    g::smax_pressure_blk[0] = 0.0;
}

TEST_F(Integrator, JAtTheEndOfAPeriodStopsTheStage)
{
    dstate().j_per_length = 1000.0;  // J = 1000 a
    StageCall s;
    s.jmat = 1000.0 * 0.012;
    s.plain();
    EXPECT_EQ(s.term, 230);
    EXPECT_GE(s.sh.at(1, s.nperiod, 1), 0.012);
    EXPECT_LT(s.sh.at(1, s.nperiod - 1, 1), 0.012);
}

TEST_F(Integrator, GrowthPercentagesShareTheStageGrowth)
{
    StageCall s;
    s.nccode = 3;
    s.npoints = 2;
    s.word = "SC02";
    s.a = 0.004;
    s.aoc = 0.5;
    s.nblock = 3;
    s.smax_t[1] = 50.0;
    s.cycles[1] = 8000.0;  // (1/2)^3 of the stress, 8 times the cycles: the same growth
    s.smax_t[2] = 0.0;
    s.cycles[2] = 1000.0;
    s.nyears = 20;
    s.plain();
    EXPECT_NEAR(s.pct_h[0], 50.0, 1e-6);
    EXPECT_NEAR(s.pct_h[1], 50.0, 1e-6);
    EXPECT_DOUBLE_EQ(s.pct_h[2], 0.0);
    EXPECT_NEAR(s.pct_l[0] + s.pct_l[1], 100.0, 1e-9);

    // No growth at all: every share is 0.
    StageCall z;
    z.smax_t[0] = 0.0;
    z.nyears = 2;
    z.plain();
    EXPECT_DOUBLE_EQ(z.pct_l[0], 0.0);
    EXPECT_DOUBLE_EQ(z.pct_h[0], -1.0);  // a through-wall flaw writes the length row only
}

// With one law for both layers and the flaw in the base metal, clad pipe grows as plain pipe. The
// shakedown cap leaves an effective residual of cap - primary = 150 - 120 = 30 in both; with an
// empty clad primary profile it would be 150 and the flaw would fracture at once.
TEST_F(Integrator, CladShakedownCapUsesThePrimaryProfile)
{
    dstate().curve_cap = 150.0;
    double final_a[2];
    int final_period[2];
    for (int clad : {0, 1}) {
        StageCall s;
        s.nccode = 3;
        s.npoints = 2;
        s.word = "SC02";
        s.t = 0.03;
        s.a = 0.003;
        s.aoc = 0.4;
        s.nshakedown = 0;
        s.smax_t[0] = 120.0;
        s.smin_t[0] = 60.0;
        for (int i = 0; i < 100; ++i) {
            s.residual[i] = 200.0;
            s.curve_p[i] = 0.01;  // proof stress: the first curve point, 400
        }
        s.curve_s[0] = 100.0;  // proof stress 100: every point is capped
        s.kmat = 200.0 * std::sqrt(M_PI * 0.004);
        s.jmat = s.kmat * s.kmat * (1.0 - s.pois * s.pois) / s.elmod;
        s.jmat_clad = s.jmat;
        s.ttclad = 0.0;
        s.cycles[0] = 20000.0;
        s.nyears = 1000;
        if (clad) {
            s.clad();
        } else {
            s.plain();
        }
        EXPECT_EQ(s.term, 228) << clad;
        EXPECT_GT(s.nperiod, 10) << clad;
        // Fracture once 150 sqrt(pi a) passes Kmat: a = 0.004 (200/150)^2.
        EXPECT_NEAR(s.sh.at(1, s.nperiod, 1), 0.004 * 16.0 / 9.0, 2e-4) << clad;
        final_a[clad] = s.a_stop;
        final_period[clad] = s.nperiod;
    }
    EXPECT_NEAR(final_a[0], final_a[1], 1e-12);
    EXPECT_EQ(final_period[0], final_period[1]);
}

// A flaw of no length (or no height, or a size that is not a number) has no relative growth: the
// refinement would cut the period into endless sub-steps. Refused before any growth, plain and clad.
TEST_F(Integrator, FlawWithoutHeightOrLengthIsRefused)
{
    const struct {
        int nccode;
        double a, aoc;
    } cases[] = {
        {3, 0.01, HUGE_VAL},  // surface flaw of length 0
        {4, 0.01, HUGE_VAL}, {3, 0.01, -1.0},  // negative length
        {3, NAN, 1.0},       {3, 0.0, 1.0},   {8, 0.0, 1.0}, {8, -0.01, 1.0},
    };
    for (const auto& c : cases) {
        for (int clad = 0; clad <= 1; ++clad) {
            dstate().k_calls = 0;
            StageCall s;
            s.nccode = c.nccode, s.npoints = c.nccode == 8 ? 1 : 2, s.a = c.a, s.aoc = c.aoc;
            try {
                clad ? s.clad() : s.plain();
                ADD_FAILURE() << "no stop for nccode " << c.nccode << " a " << c.a << " a/c " << c.aoc;
            } catch (const LibraryStop& e) {
                EXPECT_EQ(e.message(), "[STOP.growth_integrate]: flaw height and length must be positive!");
            }
            EXPECT_EQ(dstate().k_calls, 0);
        }
    }
    // The through-wall flaw's length is its size: its aspect ratio is not read.
    StageCall s;
    s.aoc = HUGE_VAL;
    s.plain();
    EXPECT_EQ(s.term, 0);
}

TEST_F(Integrator, StageStoppedInsideAPeriodAndTheNextStageTogetherCoverOnePeriod)
{
    // An installation period (phase 1) of a through-wall flaw growing about 6 %, in sub-steps. The first
    // stage stops at a half-length limit (a small mean radius) inside the period; the next stage takes
    // the same flaw on (the limit out of reach) from the sub-step where the first stopped.
    const double exact = paris_closed_form(0.01, 1e-10, 100.0, 3.0, 1000.0);
    auto stage = [](StageCall& s, double rmean) {
        s.nyears = 1;
        s.phase = 1;
        s.law[1] = s.law[2] = 1e-10;
        s.rmean = rmean;
        s.plain();
    };
    StageCall first;
    stage(first, 0.0103 / (sp(0.825) * kPi_3_1415925));
    ASSERT_EQ(first.term, 22);
    ASSERT_GT(first.substep, 1);  // stopped inside the period
    ASSERT_LT(first.a_stop, exact);
    EXPECT_GT(first.a_stop, 0.0102);  // the flaw at the event, not the flaw at the start of the period

    StageCall next;
    next.stage = 2;
    next.a = first.a_stop;
    next.nperiod = first.nperiod;
    next.substep = first.substep;
    stage(next, 5.0);
    EXPECT_EQ(next.term, 0);
    EXPECT_NEAR(next.a_stop, exact, 1e-4 * (exact - 0.01));

    // Without the resume the second stage would integrate a whole period again.
    StageCall again;
    again.a = first.a_stop;
    stage(again, 5.0);
    EXPECT_GT(again.a_stop, exact + 0.2 * (exact - 0.01));
}

namespace {

// The closed-form K, with a warning line each time: no pass is taken from an earlier one.
void k_double_warning(int& run_status, int nccode, double a, double c, double p, double t, std::string& word,
                      std::string& variant, double rmean, double sm, double sb, int n, const double* x, const double* s,
                      double* k)
{
    corvane::warn("[WARNING.test]: K of the test");
    k_double(run_status, nccode, a, c, p, t, word, variant, rmean, sm, sb, n, x, s, k);
}

}  // namespace

TEST_F(Integrator, PassAtAFlawAlreadyWorkedAtGivesTheSameGrowth)
{
    // Surface, embedded and through-wall flaws, refined periods over several blocks, one ending in a
    // fracture inside a period: every result is the same whether passes reuse earlier ones or not.
    const struct {
        int code, npoints;
        double kmat;
    } cases[] = {{3, 2, 1e9}, {7, 3, 1e9}, {8, 1, 1e9}, {3, 2, 30.0}};
    for (const auto& c : cases) {
        auto run = [&](bool warning, long& k_calls) {
            ScopedGrowthServices k_services([&] {
                GrowthServices s = closed_form_services();
                if (warning) s.k_outer = s.k_inner = s.k_flaw = k_double_warning;
                return s;
            }());
            dstate().k_calls = 0;
            g::ec03_flag = 0;
            StageCall s;
            s.nccode = c.code, s.npoints = c.npoints, s.kmat = c.kmat, s.nyears = 20, s.nblock = 3;
            s.word = c.code == 8 ? "THRU" : "SURF", s.variant = "      ";
            s.aoc = c.code == 8 ? 1.0 : 0.2, s.a = c.code == 8 ? 0.01 : 0.002, s.p = c.code == 7 ? 0.02 : 0.0;
            for (int j = 0; j < 3; ++j) s.smax_t[j] = 80.0 + 30.0 * j, s.smin_t[j] = 10.0 * j, s.cycles[j] = 4e4;
            s.plain();
            k_calls = dstate().k_calls;
            return s;
        };
        long kept_calls = 0, fresh_calls = 0;
        ::testing::internal::CaptureStdout();
        const StageCall fresh = run(true, fresh_calls);
        ::testing::internal::GetCapturedStdout();
        const StageCall kept = run(false, kept_calls);
        EXPECT_LT(kept_calls, fresh_calls) << c.code;
        EXPECT_EQ(kept.term, fresh.term) << c.code;
        EXPECT_EQ(kept.stop, fresh.stop) << c.code;
        EXPECT_EQ(kept.nperiod, fresh.nperiod) << c.code;
        EXPECT_EQ(kept.substep, fresh.substep) << c.code;
        EXPECT_EQ(kept.a_stop, fresh.a_stop) << c.code;
        EXPECT_EQ(kept.c_stop, fresh.c_stop) << c.code;
        EXPECT_EQ(kept.p_stop, fresh.p_stop) << c.code;
        EXPECT_EQ(kept.a, fresh.a) << c.code;
        EXPECT_EQ(kept.aoc, fresh.aoc) << c.code;
        for (int n = 0; n <= 20; ++n)
            for (int k = 1; k <= 3; ++k) {
                EXPECT_EQ(kept.sh.at(1, n, k), fresh.sh.at(1, n, k)) << c.code << " period " << n;
                EXPECT_EQ(kept.oh.at(n, k), fresh.oh.at(n, k)) << c.code << " period " << n;
            }
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(kept.pct_h[j], fresh.pct_h[j]) << c.code;
            EXPECT_EQ(kept.pct_l[j], fresh.pct_l[j]) << c.code;
        }
        if (c.kmat < 1e9) {
            EXPECT_EQ(kept.term, 228);
        }
    }
}

namespace {

// The two stages gave the same numbers bit for bit: code, counters, flaw, stop sizes, history and
// block percentages.
void expect_same_stage(const StageCall& x, const StageCall& y, const std::string& what)
{
    EXPECT_EQ(x.term, y.term) << what;
    EXPECT_EQ(x.stop, y.stop) << what;
    EXPECT_EQ(x.nperiod, y.nperiod) << what;
    EXPECT_EQ(x.substep, y.substep) << what;
    EXPECT_EQ(x.a, y.a) << what;
    EXPECT_EQ(x.aoc, y.aoc) << what;
    EXPECT_EQ(x.a_stop, y.a_stop) << what;
    EXPECT_EQ(x.c_stop, y.c_stop) << what;
    EXPECT_EQ(x.p_stop, y.p_stop) << what;
    for (int n = 0; n <= x.nyears; ++n)
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(x.sh.at(1, n, k), y.sh.at(1, n, k)) << what << " period " << n;
    for (int j = 0; j < x.nblock; ++j) {
        EXPECT_EQ(x.pct_h[j], y.pct_h[j]) << what << " block " << j;
        EXPECT_EQ(x.pct_l[j], y.pct_l[j]) << what << " block " << j;
    }
}

}  // namespace

// An integrator call's working storage is its own: a stage gives the same numbers after a stage of
// other blocks, loads and periods has run as before it, plain pipe (a fracture inside a period, whose
// stop sizes come from the block sums of the period before) and clad pipe.
TEST_F(Integrator, StageIsTheSameAfterAStageOfOtherBlocks)
{
    for (const bool clad : {false, true}) {
        auto stage = [&](int nblock, double load, double cycles, int nyears, double kmat) {
            StageCall s;
            s.nccode = 3, s.npoints = 2, s.kmat = kmat, s.nyears = nyears, s.nblock = nblock;
            s.word = "SURF", s.variant = "      ", s.aoc = 0.2, s.a = 0.002;
            for (int j = 0; j < nblock; ++j) s.smax_t[j] = load + 10.0 * j, s.smin_t[j] = 5.0 * j, s.cycles[j] = cycles;
            if (clad)
                s.clad();
            else
                s.plain();
            return s;
        };
        const StageCall first = stage(3, 80.0, 4e4, 20, 30.0);
        const StageCall other = stage(40, 20.0, 500.0, 60, 1e9);
        EXPECT_GT(other.nperiod, 1) << clad;
        const StageCall again = stage(3, 80.0, 4e4, 20, 30.0);
        if (!clad) {
            EXPECT_EQ(first.term, 228);
            EXPECT_GT(first.nperiod, 1);
        }
        expect_same_stage(first, again, clad ? "clad" : "plain");
    }
}
