// Options 1 and 5 end to end through the exported entry: unit systems, the option's fix-ups and what
// stays changed in the caller's arrays.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/elements.hpp"
#include "support/example_case.hpp"

using corvane::el;

namespace {

using corvane_test::Case;
using corvane_test::last_stop;
using corvane_test::kMmPerIn;
using corvane_test::to_english;

class ServiceRun : public ::testing::Test {
protected:
};

TEST_F(ServiceRun, OptionOneGivesTheSameLifeInBothUnitSystems)
{
    Case metric;
    el(metric.integers, CORVANE_I02_ioption) = 1;
    Case english = to_english(metric);
    metric.call();
    english.call();
    ASSERT_EQ(el(metric.iout, CORVANE_IOUT_STOPPED), 0);
    ASSERT_EQ(el(english.iout, CORVANE_IOUT_STOPPED), 0);
    EXPECT_GT(el(metric.iout, CORVANE_IOUT_life), 0);
    for (int e = CORVANE_IOUT_lstop; e < CORVANE_IOUT_ntrans; ++e)
        EXPECT_EQ(metric.iout[e - 1], english.iout[e - 1]) << e;
    EXPECT_NEAR(el(metric.outputs, CORVANE_O07_a1ser), el(english.outputs, CORVANE_O07_a1ser) * kMmPerIn,
                1e-4 * el(metric.outputs, CORVANE_O07_a1ser));
    // nyears went to 1000 for the run and came back.
    EXPECT_EQ(el(metric.integers, CORVANE_I07_nyears), 25);
    EXPECT_EQ(el(english.integers, CORVANE_I07_nyears), 25);
}

TEST_F(ServiceRun, OptionFiveGivesTheSameFinalSizesConverted)
{
    Case metric;
    el(metric.integers, CORVANE_I02_ioption) = 5;
    Case english = to_english(metric);
    metric.call();
    english.call();
    ASSERT_EQ(el(metric.iout, CORVANE_IOUT_STOPPED), 0);
    ASSERT_EQ(el(english.iout, CORVANE_IOUT_STOPPED), 0);
    EXPECT_EQ(el(metric.iout, CORVANE_IOUT_life), el(english.iout, CORVANE_IOUT_life));
    EXPECT_GT(el(metric.outputs, CORVANE_O07_a1ser), el(metric.properties, CORVANE_P63_height));  // the flaw grew
    EXPECT_LT(el(metric.outputs, CORVANE_O07_a1ser),
              0.8 * el(metric.properties, CORVANE_P67_www));  // and stayed in the wall
    EXPECT_NEAR(el(metric.outputs, CORVANE_O07_a1ser), el(english.outputs, CORVANE_O07_a1ser) * kMmPerIn,
                1e-4 * el(metric.outputs, CORVANE_O07_a1ser));
    EXPECT_NEAR(el(metric.outputs, CORVANE_O08_a2ser), el(english.outputs, CORVANE_O08_a2ser) * kMmPerIn,
                1e-4 * el(metric.outputs, CORVANE_O08_a2ser));
    EXPECT_EQ(el(metric.outputs, CORVANE_O12_height), 3.0);
    EXPECT_EQ(el(metric.outputs, CORVANE_O13_twob), 30.0);
}

TEST_F(ServiceRun, OptionFiveReportsTheWallWhenTheFlawGoesThrough)
{
    for (int clad = 0; clad <= 1; ++clad) {
        Case c;
        el(c.integers, CORVANE_I02_ioption) = 5, el(c.integers, CORVANE_I07_nyears) = 400;
        if (clad)
            el(c.integers, CORVANE_I34_Nclad) = 1, el(c.properties, CORVANE_P101_ttclad) = 3,
                           el(c.properties, CORVANE_P67_www) = 17;
        c.call();
        ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0);
        ASSERT_GT(el(c.iout, CORVANE_IOUT_lflag), 0) << "the flaw should end its stage within 400 periods";
        EXPECT_EQ(el(c.outputs, CORVANE_O07_a1ser), clad ? 20.0 : 20.0);  // www + ttclad on a clad pipe
        EXPECT_EQ(el(c.integers, CORVANE_I07_nyears), 400);
    }
}

// Service cycles scaled 3000 times (21 million cycles a period) on a 0.2 mm x 2 mm surface flaw: the
// periods are cut into the thousands of sub-steps they need, and the case gives its result.
TEST_F(ServiceRun, MillionsOfCyclesAPeriodGiveAResult)
{
    for (int option : {1, 5}) {
        Case c;
        el(c.integers, CORVANE_I02_ioption) = option;
        el(c.properties, CORVANE_P63_height) = 0.2, el(c.properties, CORVANE_P64_twob) = 2.0;
        el(c.properties, CORVANE_P84_CYCLES_factor) = 3000.0;
        c.call();
        ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << option << ": " << last_stop();
        EXPECT_EQ(el(c.iout, CORVANE_IOUT_lcode), 3) << option;
        EXPECT_GT(el(c.iout, CORVANE_IOUT_lflag), 0) << option;  // the flaw goes through in the first period
        EXPECT_EQ(el(c.iout, CORVANE_IOUT_life), 0) << option;
        EXPECT_GE(el(c.outputs, CORVANE_O08_a2ser), 2.0) << option;
    }
}

// A flaw of next to no size whose growth per cycle does not fall with it (an exponent of 0) asks for
// hundreds of millions of sub-steps a period: the stage ends at the work limit with code 203, shown
// like any other stage code, and the call returns normally within seconds.
TEST_F(ServiceRun, RunawaySubStepsEndTheStageWithTheirCode)
{
    Case c;
    el(c.integers, CORVANE_I02_ioption) = 5;
    for (auto law : corvane_test::kServiceLaws) {
        el(c.properties, law) = 0.0;
        el(c.properties, law, 2) = el(c.properties, law, 3) = 1e-6;
        el(c.properties, law, 4) = el(c.properties, law, 5) = 0.0;
    }
    el(c.properties, CORVANE_P63_height) = 1e-7;
    c.call();
    ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_lstop), 203);
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_lflag), 203);
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_lcode, 2), 0);  // no transition follows
    const double a1ser = el(c.outputs, CORVANE_O07_a1ser);
    EXPECT_GT(a1ser, 1e-7);  // part of the first period, not the wall
    EXPECT_LT(a1ser, 1e-2);
}

// The largest spectrum the entry takes is an ordinary case: over 1000 blocks the example's spectrum
// (the same cycles at each range in a period) runs through its hundreds of periods to the same end as
// over 20 blocks, plain and clad, with no work limit cutting it.
TEST_F(ServiceRun, AThousandBlockSpectrumRunsToTheEndOfItsTwentyBlocks)
{
    for (const bool clad : {false, true}) {
        Case twenty = corvane_test::thousand_block_case(1, clad);
        el(twenty.integers, CORVANE_I18_nblock) = 20;
        for (int b = 0; b < 20; ++b) twenty.column(20)[b] *= 50.0;
        Case thousand = corvane_test::thousand_block_case(1, clad);
        for (Case* c : {&twenty, &thousand}) {
            el(c->properties, CORVANE_P84_CYCLES_factor) = corvane_test::kLongLifeCycles;
            c->call();
            ASSERT_EQ(el(c->iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
        }
        EXPECT_GT(el(twenty.iout, CORVANE_IOUT_life), 500) << clad;
        EXPECT_EQ(el(thousand.iout, CORVANE_IOUT_life), el(twenty.iout, CORVANE_IOUT_life)) << clad;
        EXPECT_EQ(el(thousand.iout, CORVANE_IOUT_lflag), el(twenty.iout, CORVANE_IOUT_lflag)) << clad;
        EXPECT_NEAR(el(thousand.outputs, CORVANE_O07_a1ser), el(twenty.outputs, CORVANE_O07_a1ser),
                    1e-6 * el(twenty.outputs, CORVANE_O07_a1ser))
            << clad;
    }
}

// A flaw that fractures makes its transition like any stopped stage: an embedded flaw whose near tip
// reaches its toughness (code 43) goes on as a surface flaw that lives longer, then through the wall.
// Option 5 reports it as the surface flaw it becomes, 2a + p deep.
TEST_F(ServiceRun, FractureLeadsToTheNextFlawStage)
{
    Case c;
    el(c.integers, CORVANE_I02_ioption) = 1, el(c.integers, CORVANE_I11_nccode) = 7;
    el(c.properties, CORVANE_P70_yyyshift) = 1.0, el(c.properties, CORVANE_P08_xkc) = 60.0;
    Case one_stage = c;
    el(one_stage.integers, CORVANE_I03_ntransition) = 0;
    Case five = c;
    el(five.integers, CORVANE_I02_ioption) = 5;
    for (Case* k : {&c, &one_stage, &five}) {
        k->call();
        ASSERT_EQ(el(k->iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
    }
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_lflag), 43);
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_lcode, 2), 3);
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_lcode, 3), 8);
    EXPECT_GT(el(c.iout, CORVANE_IOUT_life, 2), el(c.iout, CORVANE_IOUT_life));

    EXPECT_EQ(el(one_stage.iout, CORVANE_IOUT_lflag), 43);
    EXPECT_EQ(el(one_stage.iout, CORVANE_IOUT_lcode, 2), 0);
    EXPECT_EQ(el(one_stage.iout, CORVANE_IOUT_life), el(c.iout, CORVANE_IOUT_life));

    EXPECT_EQ(el(five.iout, CORVANE_IOUT_lflag), 43);
    EXPECT_EQ(el(five.iout, CORVANE_IOUT_lcode), 7);
    const double height = el(one_stage.outputs, CORVANE_O07_a1ser), offset = el(one_stage.outputs, CORVANE_O09_yservi);
    EXPECT_NEAR(el(five.outputs, CORVANE_O07_a1ser), height + offset, 1e-9 * height);
    EXPECT_GT(el(five.outputs, CORVANE_O08_a2ser), el(one_stage.outputs, CORVANE_O08_a2ser));  // lengthened too
    EXPECT_EQ(el(five.outputs, CORVANE_O09_yservi), 0.0);
}

TEST_F(ServiceRun, StopInsideTheRunPutsBackWhatTheCallChanged)
{
    // A residual stress far beyond the service curve: the shakedown cap finds no Neuber stress and the
    // analysis ends inside the run, while nyears stands at 1000 for it.
    Case c;
    el(c.integers, CORVANE_I02_ioption) = 1, el(c.properties, CORVANE_P47_Residual_stress) = 1e7;
    el(c.iout, CORVANE_IOUT_STOPPED) = 0;
    const auto ints = c.integers;
    const auto props = c.properties;
    const auto cycles = c.column(20);
    c.call();
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 1);
    EXPECT_EQ(c.integers, ints);  // nyears is back at 25
    EXPECT_EQ(c.properties, props);
    EXPECT_EQ(c.column(20), cycles);
    EXPECT_EQ(corvane_test::first_result_set(c), 0);
    // The next case runs normally.
    Case next;
    el(next.integers, CORVANE_I02_ioption) = 5;
    el(next.iout, CORVANE_IOUT_STOPPED) = 0;
    next.call();
    EXPECT_EQ(el(next.iout, CORVANE_IOUT_STOPPED), 0);
    EXPECT_GT(el(next.outputs, CORVANE_O07_a1ser), 3.0);
}

TEST_F(ServiceRun, OptionThreeFindsACriticalFlawAboveTheGivenOne)
{
    for (int nccode : {3, 8}) {
        Case c;
        el(c.integers, CORVANE_I02_ioption) = 3, el(c.integers, CORVANE_I11_nccode) = nccode,
                       el(c.properties, CORVANE_P70_yyyshift) = 1.5;
        c.call();
        ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << nccode;
        EXPECT_GT(el(c.outputs, CORVANE_O10_a1crit), nccode == 8 ? 30.0 : 3.0) << nccode;
        EXPECT_EQ(el(c.outputs, CORVANE_O17_a1crit), el(c.outputs, CORVANE_O10_a1crit));
        EXPECT_EQ(el(c.outputs, CORVANE_O18_a2crit), el(c.outputs, CORVANE_O11_a2crit));
        EXPECT_EQ(el(c.outputs, CORVANE_O19_ycrit), 1.5);
        if (nccode == 8) {
            EXPECT_EQ(el(c.outputs, CORVANE_O11_a2crit),
                      el(c.outputs, CORVANE_O10_a1crit));  // a through-wall flaw's length is its size
        }
        EXPECT_EQ(el(c.integers, CORVANE_I07_nyears), 25);
    }
}

TEST_F(ServiceRun, FadOutputFillsTheFirstChoiceOnly)
{
    Case c;
    el(c.integers, CORVANE_I02_ioption) = 1, el(c.integers, CORVANE_I04_NFAD_control) = 1;
    std::fill(c.fac_curves.begin(), c.fac_curves.end(), 7.0);
    c.call();
    ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0);
    EXPECT_EQ(el(c.integers, CORVANE_I04_NFAD_control), 1);
    EXPECT_GE(el(c.iout, CORVANE_IOUT_ntrans), 1);  // series of FAD choice 1
    for (int choice = 2; choice <= 4; ++choice) EXPECT_EQ(el(c.iout, CORVANE_IOUT_ntrans, choice), 0);
    EXPECT_GT(el(c.iout, CORVANE_IOUT_ntrans_points), 0);  // points of series 1
    double lr_max = 0;
    for (int i = 0; i < 4 * 3600; i += 4) lr_max = std::max(lr_max, c.fac_curves[i]);
    EXPECT_GT(lr_max, 0.0);
    for (int i = 1; i < 4 * 3600; i += 4) ASSERT_EQ(c.fac_curves[i], 0.0);  // choice 2 empty
    EXPECT_GE(c.vals_max[0], 1.6);  // Lr limit of choice 1, stage 1, point 1

    // The same case without FAD output: every FAD array and count is 0.
    Case off;
    el(off.integers, CORVANE_I02_ioption) = 1;
    std::fill(off.assess_point.begin(), off.assess_point.end(), 7.0);
    off.call();
    for (double v : off.assess_point) ASSERT_EQ(v, 0.0);
    for (int e = CORVANE_IOUT_ntrans; e < CORVANE_IOUT_SETUP_ERROR; ++e) EXPECT_EQ(off.iout[e - 1], 0) << e;
    EXPECT_EQ(el(off.iout, CORVANE_IOUT_life), el(c.iout, CORVANE_IOUT_life));  // the same life either way
}

TEST_F(ServiceRun, ImpossibleGeometryOrNonFiniteSizesEndTheCallWithAMessage)
{
    // Each of these made a run work on not-a-number sizes (reported as results) or search without end.
    const double nan = std::nan(""), inf = HUGE_VAL;
    const struct {
        int option, nccode;
        CorvanePropertiesElement element;
        double value;
        const char* message;
    } cases[] = {
        {5, 7, CORVANE_P64_twob, inf, "[STOP.CORVANE_V4]: flaw height, length and offset must be finite!"},
        {3, 3, CORVANE_P63_height, nan, "[STOP.CORVANE_V4]: flaw height, length and offset must be finite!"},
        {3, 8, CORVANE_P63_height, inf, "[STOP.CORVANE_V4]: flaw height, length and offset must be finite!"},
        {5, 7, CORVANE_P67_www, nan,
         "[STOP.CORVANE_V4]: wall thickness must be above 0 and the outside diameter above twice the wall!"},
        {3, 4, CORVANE_P69_pipeOD, 20.0,
         "[STOP.CORVANE_V4]: wall thickness must be above 0 and the outside diameter above twice the wall!"},
        {3, 3, CORVANE_P69_pipeOD, -300.0,
         "[STOP.CORVANE_V4]: wall thickness must be above 0 and the outside diameter above twice the wall!"},
        {8, 3, CORVANE_P67_www, 0.0,
         "[STOP.CORVANE_V4]: wall thickness must be above 0 and the outside diameter above twice the wall!"},
        {3, 7, CORVANE_P259_sworst_tension, nan, "[STOP.CORVANE_V4]: worst-case and residual stresses must be finite!"},
        {1, 3, CORVANE_P41_sworst_pipebend_service, nan,
         "[STOP.CORVANE_V4]: worst-case and residual stresses must be finite!"},
    };
    for (const auto& k : cases) {
        Case c;
        el(c.integers, CORVANE_I02_ioption) = k.option, el(c.integers, CORVANE_I11_nccode) = k.nccode,
                       el(c.integers, CORVANE_I07_nyears) = 10;
        if (k.nccode == 7) el(c.properties, CORVANE_P70_yyyshift) = 8;
        el(c.properties, k.element) = k.value;
        const auto ints = c.integers;
        c.call();
        EXPECT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 1) << k.element;
        EXPECT_EQ(corvane_test::last_stop(), k.message) << k.element;
        EXPECT_EQ(c.integers, ints);
    }
    // A wall just inside the bore's limit still runs.
    Case thick;
    el(thick.integers, CORVANE_I02_ioption) = 5, el(thick.properties, CORVANE_P69_pipeOD) = 40.5;
    thick.call();
    EXPECT_EQ(el(thick.iout, CORVANE_IOUT_STOPPED), 0);
}

}  // namespace
