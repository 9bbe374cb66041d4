// Options 10, 11 and 12 end to end through the exported entry: the ratcheting run with the library's
// own K, J and tearing routines, unit systems, the option's fix-ups and what the call leaves changed.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "support/example_case.hpp"
#include "support/ratchet_case.hpp"

using corvane::el;
using corvane::sp;
using corvane_test::Case;
using corvane_test::kKFactor;
using corvane_test::kMmPerIn;
using corvane_test::kMpaPerKsi;
using corvane_test::last_stop;
using corvane_test::ratchet_case;

namespace {

// The case in English units (ksi, inches, ksi in^0.5, in/cycle); to_english converts the tearing
// material set, this adds the ratchet loads and growth laws.
Case to_english_ratchet(const Case& metric)
{
    Case c = corvane_test::to_english(metric);
    for (auto e : {CORVANE_P263_sworst_tension_ratchet, CORVANE_P264_sworst_pipebend_ratchet,
                   CORVANE_P265_sworst_pressure_ratchet, CORVANE_P273_ssminRAT_tension, CORVANE_P274_ssminRAT_bend,
                   CORVANE_P275_ssminRAT_pressure, CORVANE_P276_ssmaxRAT_tension, CORVANE_P277_ssmaxRAT_bend,
                   CORVANE_P278_ssmaxRAT_pressure})
        el(c.properties, e) /= kMpaPerKsi;
    for (auto law : {CORVANE_P225_dkth_ratchet, CORVANE_P230_dkth_ratchet_outer, CORVANE_P235_dkth_ratchet_inner}) {
        el(c.properties, law) /= kKFactor;
        for (int k : {2, 3}) {
            const double m = el(c.properties, law, k + 2);
            el(c.properties, law, k) *= std::pow(kKFactor, m) / kMmPerIn;
        }
    }
    return c;
}

std::vector<double> all_inputs(const Case& c)
{
    std::vector<double> v(c.properties.begin(), c.properties.end());
    for (int i : c.integers) v.push_back(i);
    for (const auto& b : c.blocks) v.insert(v.end(), b.begin(), b.end());
    for (const auto& b : c.curves) v.insert(v.end(), b.begin(), b.end());
    for (const auto& b : c.profiles) v.insert(v.end(), b.begin(), b.end());
    return v;
}

}  // namespace

TEST(RatchetEntry, OptionElevenMatchesTheParisClosedFormWithTheRealSolutions)
{
    Case c = ratchet_case(11);
    c.call();
    ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_lstop), 0);
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_life), 1000);
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_lcode), 8);
    // a^-1/2 = a0^-1/2 - C (U dsigma)^3 pi^1.5 N / 2, U = 0.74605: a = 0.0102954 m, 2a = 20.591 mm.
    EXPECT_NEAR(el(c.outputs, CORVANE_O15_a2ratchet), 20.5908, 0.01 * 20.5908);
    EXPECT_DOUBLE_EQ(el(c.outputs, CORVANE_O14_a1ratchet), el(c.outputs, CORVANE_O15_a2ratchet));

    // English units give the same sizes; a second call gives byte-identical results.
    Case e = to_english_ratchet(ratchet_case(11));
    e.call();
    ASSERT_EQ(el(e.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
    EXPECT_NEAR(el(e.outputs, CORVANE_O15_a2ratchet) * kMmPerIn, el(c.outputs, CORVANE_O15_a2ratchet),
                1e-5 * el(c.outputs, CORVANE_O15_a2ratchet));
    EXPECT_EQ(el(e.iout, CORVANE_IOUT_life), 1000);
    Case again = ratchet_case(11);
    again.call();
    EXPECT_EQ(std::memcmp(again.outputs.data(), c.outputs.data(), sizeof(double) * c.outputs.size()), 0);
    EXPECT_EQ(again.iout, c.iout);
}

TEST(RatchetEntry, OptionTenSeesAThousandConstantBlocksAndHandsItsInputsBack)
{
    Case c = ratchet_case(10);
    el(c.integers, CORVANE_I63_Nblock_ratchet) = 1;
    el(c.integers, CORVANE_I69_N_Nrepeats) = 7;  // replaced by 1000 for the run
    const auto inputs = all_inputs(c);
    c.call();
    ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_life), 1000);
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_lflag), 0);
    for (auto o : {CORVANE_O14_a1ratchet, CORVANE_O15_a2ratchet, CORVANE_O16_yratchet}) EXPECT_EQ(el(c.outputs, o), 0.0);
    EXPECT_EQ(all_inputs(c), inputs) << "columns, N_Nrepeats and every other input come back";
}

TEST(RatchetEntry, MoreBlocksThanTheColumnsHoldAreRefusedLeavingEveryInput)
{
    Case c = ratchet_case(11);
    el(c.integers, CORVANE_I69_N_Nrepeats) = 1001;
    const auto inputs = all_inputs(c);
    c.call();
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 1);
    EXPECT_NE(last_stop().find("1001 ratchet blocks"), std::string::npos) << last_stop();
    EXPECT_EQ(all_inputs(c), inputs);
}

// Option 12 searches a flaw that lasts its design life, the repeat cycles of one cycle or the blocks of
// the detailed table: a life of no blocks, or below none, has no answer and is refused before the search.
TEST(RatchetEntry, OptionTwelveRefusesADesignLifeOfNoBlocks)
{
    const struct {
        int nrepeat;
        int blocks;
        const char* stop;
    } cases[] = {
        {0, -1, "integers(69) N_Nrepeats is -1, outside 1 to 990"},
        {0, 0, "integers(69) N_Nrepeats is 0, outside 1 to 990"},
        {0, 991, "integers(69) N_Nrepeats is 991, outside 1 to 990"},
        {1, 0, "integers(63) Nblock_ratchet is 0, outside 1 to 990"},
    };
    for (const auto& k : cases) {
        Case c = ratchet_case(12);
        el(c.integers, CORVANE_I65_Nrepeat) = k.nrepeat;
        el(c.integers, k.nrepeat == 0 ? CORVANE_I69_N_Nrepeats : CORVANE_I63_Nblock_ratchet) = k.blocks;
        const auto inputs = all_inputs(c);
        c.call();
        EXPECT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 1) << k.stop;
        EXPECT_NE(last_stop().find(k.stop), std::string::npos) << last_stop();
        EXPECT_EQ(all_inputs(c), inputs) << k.stop;
    }
}

TEST(RatchetEntry, OptionElevenReportsTheWallAndTheLengthWhenTheFlawGoesThrough)
{
    // A deep surface flaw under a large cycle: the stage ends on its status; the height is the wall
    // (clad layer included) and the length is the flaw's where it stopped.
    for (int clad = 0; clad <= 1; ++clad) {
        Case c = ratchet_case(11);
        el(c.integers, CORVANE_I11_nccode) = 3;
        el(c.properties, CORVANE_P63_height) = 14.0, el(c.properties, CORVANE_P64_twob) = 60.0;
        el(c.properties, CORVANE_P276_ssmaxRAT_tension) = 300.0;
        if (clad) {
            el(c.integers, CORVANE_I34_Nclad) = 1;
            el(c.properties, CORVANE_P67_www) = 17.0, el(c.properties, CORVANE_P101_ttclad) = 3.0;
            el(c.properties, CORVANE_P215_pois_ratchet_clad) = 0.3,
                             el(c.properties, CORVANE_P217_yield_ratchet_clad) = 300.0,
                             el(c.properties, CORVANE_P218_ult_ratchet_clad) = 450.0,
                             el(c.properties, CORVANE_P219_tough_ratchet_clad) = 200.0;
        }
        c.call();
        ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
        ASSERT_GT(el(c.iout, CORVANE_IOUT_lflag), 0) << clad;
        EXPECT_EQ(el(c.iout, CORVANE_IOUT_lstop), el(c.iout, CORVANE_IOUT_lflag));
        EXPECT_EQ(el(c.outputs, CORVANE_O14_a1ratchet), 20.0) << clad;
        EXPECT_GT(el(c.outputs, CORVANE_O15_a2ratchet), 60.0) << clad;
    }
}

TEST(RatchetEntry, OptionTwelveFindsTheLargestFlawThatLastsTheDesignLife)
{
    // A surface flaw under a large repeated cycle, no transition: the run ends when it passes 0.825 t.
    // Over 200 blocks one block's growth is below 1 % of the initial depth.
    Case c = corvane_test::ratchet_surface_case(12);
    const auto inputs = all_inputs(c);
    c.call();
    ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
    const double allowable = el(c.properties, CORVANE_P200_allowable_size);
    EXPECT_GT(allowable, 0.001 * 20.0);
    EXPECT_LT(allowable, sp(0.825) * 20.0);
    EXPECT_EQ(el(c.outputs, CORVANE_O12_height), allowable);
    EXPECT_EQ(el(c.outputs, CORVANE_O13_twob), 80.0);
    // Everything but element 200 comes back: sizes, N_Nrepeats, Nblock_ratchet, the columns.
    auto after = all_inputs(c);
    after[CORVANE_P200_allowable_size - 1] = inputs[CORVANE_P200_allowable_size - 1];
    EXPECT_EQ(after, inputs);

    // The size after ratcheting is that of the search's run at the allowable flaw, which covers the
    // design life and 10 blocks more: the flaw option 11 grows over 210 blocks from that size (whose
    // height option 11 reports as the wall once the flaw has gone through).
    Case run = corvane_test::ratchet_surface_case(11);
    el(run.properties, CORVANE_P63_height) = allowable;
    el(run.integers, CORVANE_I69_N_Nrepeats) = 210;
    run.call();
    ASSERT_EQ(el(run.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
    EXPECT_GT(el(c.outputs, CORVANE_O14_a1ratchet), allowable);
    EXPECT_LE(el(c.outputs, CORVANE_O14_a1ratchet), 20.0);
    EXPECT_GT(el(c.outputs, CORVANE_O15_a2ratchet), 80.0);
    for (auto o : {CORVANE_O15_a2ratchet, CORVANE_O16_yratchet}) EXPECT_EQ(el(c.outputs, o), el(run.outputs, o)) << o;

    // The allowable flaw lasts the 200 blocks; a flaw 1 % larger does not.
    for (double factor : {1.0, 1.01}) {
        Case k = corvane_test::ratchet_surface_case(11);
        el(k.properties, CORVANE_P63_height) = factor * allowable;
        k.call();
        ASSERT_EQ(el(k.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
        if (factor == 1.0) {
            EXPECT_EQ(el(k.iout, CORVANE_IOUT_lflag), 0);
            EXPECT_EQ(el(k.iout, CORVANE_IOUT_life), 200);
        } else {
            EXPECT_GT(el(k.iout, CORVANE_IOUT_lflag), 0);
            EXPECT_LT(el(k.iout, CORVANE_IOUT_life), 200);
        }
    }
}

TEST(RatchetEntry, FadOutputFillsTheFirstChoiceWithoutChangingTheLife)
{
    for (int code : {8, 3}) {
        Case off = ratchet_case(11);
        el(off.integers, CORVANE_I11_nccode) = code;
        el(off.properties, CORVANE_P63_height) = code == 3 ? 4.0 : 20.0;
        el(off.properties, CORVANE_P64_twob) = code == 3 ? 40.0 : 20.0;
        el(off.integers, CORVANE_I69_N_Nrepeats) = 40;
        Case on = off;
        el(on.integers, CORVANE_I04_NFAD_control) = 1;
        off.call();
        on.call();
        ASSERT_EQ(el(on.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
        EXPECT_EQ(el(on.iout, CORVANE_IOUT_life), el(off.iout, CORVANE_IOUT_life)) << code;
        EXPECT_EQ(el(on.outputs, CORVANE_O15_a2ratchet), el(off.outputs, CORVANE_O15_a2ratchet)) << code;
        EXPECT_GE(el(on.iout, CORVANE_IOUT_ntrans), 1) << code;
        EXPECT_GT(el(on.iout, CORVANE_IOUT_ntrans_points), 0) << code;
        EXPECT_EQ(el(off.iout, CORVANE_IOUT_ntrans), 0) << code;
        double lr_max = 0;
        for (int i = 0; i < 4 * 3600; i += 4) lr_max = std::max(lr_max, on.fac_curves[i]);
        EXPECT_GT(lr_max, 0.0) << code;
    }
}

TEST(RatchetEntry, OptionTwelveOnAThroughWallFlawReportsTheSizeAsHeightAndLength)
{
    Case c = ratchet_case(12);
    el(c.integers, CORVANE_I69_N_Nrepeats) = 50;
    el(c.properties, CORVANE_P69_pipeOD) = 100.0, el(c.properties, CORVANE_P67_www) = 5.0;
    el(c.properties, CORVANE_P276_ssmaxRAT_tension) = 350.0;
    const auto inputs = all_inputs(c);
    c.call();
    ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
    const double allowable = el(c.properties, CORVANE_P200_allowable_size);
    EXPECT_GT(allowable, 0.001 * 5.0);
    EXPECT_EQ(el(c.outputs, CORVANE_O12_height), allowable);
    EXPECT_EQ(el(c.outputs, CORVANE_O13_twob), allowable);
    EXPECT_EQ(el(c.properties, CORVANE_P63_height), 20.0) << "properties 63 and 64 are not written";
    EXPECT_EQ(el(c.properties, CORVANE_P64_twob), 20.0);
    auto after = all_inputs(c);
    after[CORVANE_P200_allowable_size - 1] = inputs[CORVANE_P200_allowable_size - 1];
    EXPECT_EQ(after, inputs);
    EXPECT_GE(el(c.iout, CORVANE_IOUT_life), 50) << "the final run at the result lasts the design life";
}
