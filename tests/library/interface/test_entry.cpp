#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/elements.hpp"
#include "interface/entry.hpp"
#include "support/example_case.hpp"

using corvane::el;

namespace {

using corvane_test::Case;

using corvane_test::last_stop;

class Entry : public ::testing::Test {
protected:
    Case c;
};

TEST_F(Entry, ConsistencyRulesStayInTheCallersIntegers)
{
    el(c.integers, CORVANE_I68_NFlaw_Growth) = 6, el(c.integers, CORVANE_I19_Nmembrane) = 1,
                   el(c.integers, CORVANE_I23_Npipebend) = 1;
    c.call();
    EXPECT_EQ(el(c.integers, CORVANE_I19_Nmembrane), 0);
    EXPECT_EQ(el(c.integers, CORVANE_I23_Npipebend), 0);
    // The weld profiles now stand in the caller's membrane and pipe-bend tables.
    EXPECT_DOUBLE_EQ(c.profile(40)[99], 1.0);
    EXPECT_DOUBLE_EQ(c.profile(42)[50], 50 / 99.0);

    // The pre-strained yield threshold is 0.001 in single precision, just above the double 0.001.
    for (double yield : {0.001, 0.0011}) {
        Case k;
        el(k.integers, CORVANE_I08_nreel_mono_curve) = 1, el(k.integers, CORVANE_I10_nratchet_mono_curve) = 1;
        el(k.properties, CORVANE_P285_Reel_mono_yield) = yield;
        k.call();
        EXPECT_EQ(el(k.integers, CORVANE_I08_nreel_mono_curve), yield < 0.00105 ? 0 : 1) << yield;
        EXPECT_EQ(el(k.integers, CORVANE_I10_nratchet_mono_curve), yield < 0.00105 ? 0 : 1) << yield;
    }
    Case off;
    el(off.integers, CORVANE_I08_nreel_mono_curve) = 1, el(off.integers, CORVANE_I10_nratchet_mono_curve) = 1,
                     el(off.integers, CORVANE_I71_NPrestrain_on_off) = 0;
    off.call();
    EXPECT_EQ(el(off.integers, CORVANE_I08_nreel_mono_curve) + el(off.integers, CORVANE_I10_nratchet_mono_curve), 0);
}

TEST_F(Entry, NoOptionReportsTheCaseSizesAndStressesAndClearsTheRest)
{
    for (int option : {0, 16}) {
        Case k;
        el(k.integers, CORVANE_I02_ioption) = option;
        el(k.properties, CORVANE_P259_sworst_tension) = 100.0;
        el(k.properties, CORVANE_P260_sworst_pipebend) = 50.0;
        el(k.properties, CORVANE_P261_sworst_pressure) = 10.0;
        el(k.integers, CORVANE_I60_Nloadvar_mem) = 1;  // scaled by a load factor of 0
        el(k.integers, CORVANE_I61_Nloadvar_bend) = 0;
        el(k.integers, CORVANE_I62_Nloadvar_press) = 0;
        std::fill(k.outputs.begin(), k.outputs.end(), 77.0);
        std::fill(k.fac_curves.begin(), k.fac_curves.end(), 5.0);
        std::fill(k.vals_max.begin(), k.vals_max.end(), 5.0);
        std::fill(k.iout.begin(), k.iout.end(), 9);
        el(k.iout, CORVANE_IOUT_DEBUG) = 0;
        el(k.iout, CORVANE_IOUT_SETUP_ERROR) = 0;
        el(k.integers, CORVANE_I100_aspect_warning) = 1;
        k.damage[0][3 * 19 + 2] = 4.0;  // stage 3, block 20 (within nblock): cleared
        k.damage[0][3 * 20] = 4.0;  // block 21: beyond nblock, kept
        k.damage[2][0] = 4.0;  // installation tables are not cleared
        k.call();
        EXPECT_EQ(el(k.outputs, CORVANE_O12_height), 3.0);
        EXPECT_EQ(el(k.outputs, CORVANE_O13_twob), 30.0);
        const double stresses[6] = {0.0, 50.0, 10.0, 0.0, 50.0, 10.0};  // outputs 32 to 37
        for (int e = 1; e <= CORVANE_OUTPUTS_SIZE; ++e) {
            if (e >= CORVANE_O32_Xinit_mem_stress && e <= CORVANE_O37_Crit_pressure_stress) {
                EXPECT_EQ(k.outputs[e - 1], stresses[e - CORVANE_O32_Xinit_mem_stress]) << e;
            } else if (e != CORVANE_O12_height && e != CORVANE_O13_twob) {
                EXPECT_EQ(k.outputs[e - 1], 0.0) << e;
            }
        }
        EXPECT_EQ(el(k.integers, CORVANE_I100_aspect_warning), 0);
        for (double v : k.fac_curves) ASSERT_EQ(v, 0.0);
        for (double v : k.vals_max) ASSERT_EQ(v, 0.0);
        EXPECT_EQ(corvane_test::first_result_set(k), 0);
        EXPECT_EQ(el(k.iout, CORVANE_IOUT_DEBUG), 0);
        EXPECT_EQ(el(k.iout, CORVANE_IOUT_SETUP_ERROR), 0);
        EXPECT_EQ(el(k.iout, CORVANE_IOUT_STOPPED), 0);  // a normal return clears the stop flag
        for (int e = CORVANE_IOUT_STOPPED + 1; e < CORVANE_IOUT_lcodeservice; ++e) EXPECT_EQ(k.iout[e - 1], 9) << e;
        for (auto e : {CORVANE_IOUT_lcodeservice, CORVANE_IOUT_lcodereel, CORVANE_IOUT_lcodeinstall})
            for (int n = 1; n <= 3; ++n) EXPECT_EQ(el(k.iout, e, n), 0) << e;
        EXPECT_EQ(k.damage[0][3 * 19 + 2], 0.0);
        EXPECT_EQ(k.damage[0][3 * 20], 4.0);
        EXPECT_EQ(k.damage[2][0], 4.0);
        EXPECT_EQ(last_stop(), "");
    }
}

TEST_F(Entry, SetupErrorReturnsTheCodeAndNothingElse)
{
    el(c.integers, CORVANE_I20_Nptsmembrane) = 3;
    c.profile(40)[0] = -1;  // membrane positions start at -1: code 17
    std::vector<std::vector<double>> ratchet(c.blocks.begin() + 14, c.blocks.end());
    std::fill(c.iout.begin(), c.iout.end(), 9);
    el(c.iout, CORVANE_IOUT_DEBUG) = -5;
    el(c.integers, CORVANE_I02_ioption) = 10,
                   el(c.integers, CORVANE_I65_Nrepeat) = 0;  // the ratchet columns are rewritten for option 10
    c.call();
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_SETUP_ERROR), 17);
    EXPECT_EQ(corvane_test::first_result_set(c), 0);
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_DEBUG), -5);
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0);
    for (double v : c.outputs) EXPECT_EQ(v, 0.0);
    // The ratchet columns come back as the caller passed them, byte for byte.
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(std::memcmp(ratchet[col].data(), c.blocks[14 + col].data(), sizeof(double) * 1000), 0) << col;

    // Service table with a repeated stress: 1; with a repeated plastic strain: 2.
    for (int broken = 0; broken <= 1; ++broken) {
        Case k;
        el(k.integers, CORVANE_I12_Nramos_service) = 1, el(k.integers, CORVANE_I13_Npts_tensileservice) = 3;
        k.curve(3) = {300, 450, 600}, k.curve(4) = {0.0001, 0.002, 0.05};
        k.curve(3).resize(101), k.curve(4).resize(101);
        k.curve(broken ? 4 : 3)[1] = k.curve(broken ? 4 : 3)[0];
        k.call();
        EXPECT_EQ(el(k.iout, CORVANE_IOUT_SETUP_ERROR), 1 + broken);
    }
}

TEST_F(Entry, RatchetColumnsComeBackByteIdentical)
{
    // Option 10 without a detailed table: the run sees 1000 blocks of the constant ratchet stresses.
    el(c.integers, CORVANE_I02_ioption) = 10, el(c.integers, CORVANE_I65_Nrepeat) = 0,
                   el(c.integers, CORVANE_I63_Nblock_ratchet) = 1;
    el(c.properties, CORVANE_P273_ssminRAT_tension) = -1, el(c.properties, CORVANE_P274_ssminRAT_bend) = -2,
                     el(c.properties, CORVANE_P275_ssminRAT_pressure) = -3,
                     el(c.properties, CORVANE_P276_ssmaxRAT_tension) = 11,
                     el(c.properties, CORVANE_P277_ssmaxRAT_bend) = 12,
                     el(c.properties, CORVANE_P278_ssmaxRAT_pressure) = 13;
    std::vector<std::vector<double>> during(c.blocks.begin() + 14, c.blocks.end());
    corvane::rewrite_ratchet_columns(c.integers.data(), c.properties.data(), during[0].data(), during[1].data(),
                                     during[2].data(), during[3].data(), during[4].data(), during[5].data());
    const double expect[6] = {11, -1, 12, -2, 13, -3};
    for (int col = 0; col < 6; ++col)
        for (int b = 0; b < 1000; ++b) ASSERT_EQ(during[col][b], expect[col]) << col << " " << b;

    std::vector<std::vector<double>> before(c.blocks.begin() + 14, c.blocks.end());
    c.call();  // option 10's run ends the call (internal stop) or runs; either way the columns come back
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(std::memcmp(before[col].data(), c.blocks[14 + col].data(), sizeof(double) * 1000), 0) << col;
}

TEST(RatchetRewrite, RepeatedBlocksOfOptionTwelve)
{
    struct Row {
        int option, n_repeat, n_block, last_written;
    } rows[] = {{12, 1, 5, 15}, {12, 1, 995, 1000}, {11, 1, 5, 5}, {11, 0, 5, 1000}, {12, 0, 5, 15}, {1, 2, 7, 7}};
    for (const Row& row : rows) {
        std::vector<int> ints(100, 0);
        std::vector<double> props(300, 0.0);
        el(ints, CORVANE_I02_ioption) = row.option, el(ints, CORVANE_I65_Nrepeat) = row.n_repeat,
                 el(ints, CORVANE_I63_Nblock_ratchet) = row.n_block;
        for (int e = 273; e <= 278; ++e) props[e - 1] = -e;
        std::vector<std::vector<double>> col(6, std::vector<double>(1000));
        for (int c = 0; c < 6; ++c)
            for (int b = 0; b < 1000; ++b) col[c][b] = 1000.0 * c + b;
        const auto original = col;
        corvane::rewrite_ratchet_columns(ints.data(), props.data(), col[0].data(), col[1].data(), col[2].data(),
                                         col[3].data(), col[4].data(), col[5].data());
        for (int b = 0; b < 1000; ++b) {
            const int k = b + 1;
            double expect = original[2][b];
            if (k <= row.last_written) {
                if (row.n_repeat == 1)
                    expect = k > row.n_block ? original[2][row.n_block - 1] : original[2][b];
                else
                    expect = -277;  // ssmaxRAT_bend in the maximum bend column
            }
            ASSERT_EQ(col[2][b], expect) << row.option << " " << row.n_repeat << " block " << k;
        }
    }
}

TEST_F(Entry, InternalStopIsReportedAndTheCallerIsRestored)
{
    // A negative weld cap width ends the analysis inside the set-up.
    el(c.properties, CORVANE_P44_weldcap) = -15;
    el(c.integers, CORVANE_I02_ioption) = 10, el(c.integers, CORVANE_I65_Nrepeat) = 0;
    std::fill(c.iout.begin(), c.iout.end(), 9);
    el(c.iout, CORVANE_IOUT_DEBUG) = 0, el(c.iout, CORVANE_IOUT_SETUP_ERROR) = 0, el(c.iout, CORVANE_IOUT_STOPPED) = 0;
    const auto ints = c.integers;
    const auto props = c.properties;
    const auto blocks = c.blocks;
    c.call();
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 1);
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_SETUP_ERROR), 0);
    EXPECT_EQ(corvane_test::first_result_set(c), 0);
    EXPECT_EQ(c.integers, ints);
    EXPECT_EQ(c.properties, props);
    EXPECT_EQ(c.blocks, blocks);
    EXPECT_NE(last_stop().find("[STOP.weld_scf_setup]"), std::string::npos) << last_stop();
    // The library is usable again: the next call runs normally and clears the kept message.
    Case next;
    el(next.iout, CORVANE_IOUT_STOPPED) = 0;
    next.call();
    EXPECT_EQ(el(next.iout, CORVANE_IOUT_STOPPED), 0);
    EXPECT_EQ(last_stop(), "");
}

// Every result array of a call, bit for bit.
std::vector<std::uint64_t> result_bits(const Case& k)
{
    std::vector<std::uint64_t> v;
    auto add = [&v](const std::vector<double>& a) {
        for (double x : a) v.push_back(std::bit_cast<std::uint64_t>(x));
    };
    add(k.outputs);
    for (const auto& d : k.damage) add(d);
    add(k.fac_curves);
    add(k.assess_point);
    add(k.vals_max);
    add(k.properties);
    for (int x : k.iout) v.push_back(static_cast<std::uint32_t>(x));
    for (int x : k.integers) v.push_back(static_cast<std::uint32_t>(x));
    return v;
}

TEST(EntryState, ResultsDoNotDependOnTheCallBefore)
{
    // The reeling-installation-service run with FAD output fills every history set and FAD result
    // set; the calls after it, with FAD output off or on, must not see any of it.
    Case phased = corvane_test::reeling_case();
    el(phased.integers, CORVANE_I02_ioption) = 6, el(phased.integers, CORVANE_I04_NFAD_control) = 1;
    Case fatigue;
    el(fatigue.integers, CORVANE_I02_ioption) = 1;
    Case fatigue_fad = fatigue;
    el(fatigue_fad.integers, CORVANE_I04_NFAD_control) = 1;
    Case none;

    auto after = [](Case before, Case k) {
        before.call();
        k.call();
        EXPECT_EQ(el(k.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
        return result_bits(k);
    };
    for (const Case& k : {fatigue, fatigue_fad, phased}) {
        const auto settled = after(none, k);
        EXPECT_EQ(after(phased, k), settled);
        EXPECT_EQ(after(fatigue_fad, k), settled);
        EXPECT_EQ(after(fatigue, k), settled);
    }
    // With FAD output off the FAD arrays are zero even after a call that filled them.
    Case filled = phased, off = fatigue;
    filled.call();
    off.call();
    const auto zero = [](const std::vector<double>& a) {
        return std::all_of(a.begin(), a.end(), [](double x) { return x == 0.0; });
    };
    EXPECT_TRUE(zero(off.fac_curves) && zero(off.assess_point) && zero(off.vals_max));
}

TEST_F(Entry, OptionThreeWithoutServicePeriodsReportsTheGivenFlaw)
{
    el(c.integers, CORVANE_I02_ioption) = 3, el(c.integers, CORVANE_I07_nyears) = 0,
                   el(c.properties, CORVANE_P70_yyyshift) = 4.5;
    c.call();
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0);
    EXPECT_EQ(el(c.outputs, CORVANE_O19_ycrit), 4.5);
    EXPECT_EQ(el(c.outputs, CORVANE_O40_ycrit), 4.5);
    EXPECT_EQ(el(c.outputs, CORVANE_O10_a1crit), 3.0);
    EXPECT_EQ(el(c.outputs, CORVANE_O11_a2crit), 30.0);
    EXPECT_EQ(el(c.outputs, CORVANE_O17_a1crit), 3.0);
}

// Packing of the result values into outputs and iout.
TEST(Packing, TearLengthsAreDividedByTheLengthFactor)
{
    corvane::EntryResults r;
    r.dat1 = 0.0005, r.dat2 = 0.001, r.dat3 = 0.002;
    std::vector<int> ints(100, 0);
    std::vector<double> props(300, 0.0), out(100, 9.0);
    el(ints, CORVANE_I01_munits) = 1;
    el(ints, CORVANE_I02_ioption) = 15;  // final size after tearing
    corvane::pack_outputs(r, ints.data(), props.data(), out.data());
    EXPECT_EQ(el(out, CORVANE_O29_dat1), 0.5);
    EXPECT_EQ(el(out, CORVANE_O30_dat2), 1.0);
    EXPECT_EQ(el(out, CORVANE_O31_dat3), 2.0);
    el(ints, CORVANE_I01_munits) = 0;
    corvane::pack_outputs(r, ints.data(), props.data(), out.data());
    EXPECT_EQ(el(out, CORVANE_O29_dat1), 0.0005);
    for (int e = CORVANE_O45_residual_min + 1; e <= CORVANE_OUTPUTS_SIZE; ++e) EXPECT_EQ(out[e - 1], 0.0);
}

TEST(Packing, AppliedStressesFollowTheLoadVariationFlags)
{
    corvane::EntryResults r;
    r.Xload_crit = 1.5, r.Xload_init = 1.2;
    std::vector<int> ints(100, 0);
    std::vector<double> props(300, 0.0), out(100, 0.0);
    el(props, CORVANE_P259_sworst_tension) = 100, el(props, CORVANE_P260_sworst_pipebend) = 50,
              el(props, CORVANE_P261_sworst_pressure) = 10;
    el(ints, CORVANE_I02_ioption) = 14;  // load capacity
    el(ints, CORVANE_I60_Nloadvar_mem) = 1;  // only the axial force varies
    corvane::pack_outputs(r, ints.data(), props.data(), out.data());
    EXPECT_DOUBLE_EQ(el(out, CORVANE_O35_Crit_mem_stress), 150.0);
    EXPECT_EQ(el(out, CORVANE_O36_Crit_bend_stress), 50.0);
    EXPECT_EQ(el(out, CORVANE_O37_Crit_pressure_stress), 10.0);
    EXPECT_DOUBLE_EQ(el(out, CORVANE_O32_Xinit_mem_stress), 120.0);
    // No flag: the worst stresses unscaled; a flagged component without a load factor reports 0.
    el(ints, CORVANE_I60_Nloadvar_mem) = 0;
    corvane::pack_outputs(r, ints.data(), props.data(), out.data());
    EXPECT_EQ(el(out, CORVANE_O35_Crit_mem_stress), 100.0);
    el(ints, CORVANE_I61_Nloadvar_bend) = 1;
    corvane::pack_outputs(corvane::EntryResults{}, ints.data(), props.data(), out.data());
    EXPECT_EQ(el(out, CORVANE_O33_Xinit_bend_stress), 0.0);
    EXPECT_EQ(el(out, CORVANE_O32_Xinit_mem_stress), 100.0);
}

TEST(Packing, ResultValuesLandInTheirElements)
{
    corvane::EntryResults r;
    double* fields[] = {&r.a1reel, &r.a2reel,    &r.yreel,     &r.a1install, &r.a2install, &r.yinstall,
                        &r.a1ser,  &r.a2ser,     &r.yservi,    &r.a1crit,    &r.a2crit,    &r.height,
                        &r.twob,   &r.a1ratchet, &r.a2ratchet, &r.yratchet};
    for (int k = 0; k < 16; ++k) *fields[k] = k + 1;
    r.ycrit = 19, r.a1Inst = 20, r.a2Inst = 21, r.yInst = 22, r.a1tear = 25, r.a2tear = 26, r.a3tear = 27;
    r.ytear = 28, r.Acrit = 38, r.Ainst = 41, r.residual_max = 44, r.residual_min = 45;
    std::vector<int> ints(100, 0);
    el(ints, CORVANE_I02_ioption) = 13;
    std::vector<double> props(300, 0.0), out(100, 0.0);
    corvane::pack_outputs(r, ints.data(), props.data(), out.data());
    // Each field holds the number of the element it belongs in; some elements repeat another's value.
    for (int e = CORVANE_O01_a1reel; e <= CORVANE_O16_yratchet; ++e) EXPECT_EQ(out[e - 1], e);
    const CorvaneOutputsElement expect[][2] = {{CORVANE_O17_a1crit, CORVANE_O10_a1crit},
                                               {CORVANE_O18_a2crit, CORVANE_O11_a2crit},
                                               {CORVANE_O19_ycrit, CORVANE_O19_ycrit},
                                               {CORVANE_O20_a1Inst, CORVANE_O20_a1Inst},
                                               {CORVANE_O21_a2Inst, CORVANE_O21_a2Inst},
                                               {CORVANE_O22_yInst, CORVANE_O22_yInst},
                                               {CORVANE_O25_a1tear, CORVANE_O25_a1tear},
                                               {CORVANE_O26_a2tear, CORVANE_O26_a2tear},
                                               {CORVANE_O27_a3tear, CORVANE_O27_a3tear},
                                               {CORVANE_O28_ytear, CORVANE_O28_ytear},
                                               {CORVANE_O38_Acrit, CORVANE_O38_Acrit},
                                               {CORVANE_O39_A2crit, CORVANE_O11_a2crit},
                                               {CORVANE_O40_ycrit, CORVANE_O19_ycrit},
                                               {CORVANE_O41_Ainst, CORVANE_O41_Ainst},
                                               {CORVANE_O42_A2crit, CORVANE_O11_a2crit},
                                               {CORVANE_O43_yinst, CORVANE_O22_yInst},
                                               {CORVANE_O44_residual_max, CORVANE_O44_residual_max},
                                               {CORVANE_O45_residual_min, CORVANE_O45_residual_min}};
    for (const auto& e : expect) EXPECT_EQ(el(out, e[0]), e[1]) << e[0];
}

TEST(Packing, StatusVectorLayout)
{
    corvane::EntryResults r;
    r.lstop = 7;
    for (int k = 0; k < 3; ++k) {
        r.life[k] = 10 + k, r.lflag[k] = 20 + k, r.lcode[k] = 30 + k;
        r.lcodeservice[k] = 40 + k, r.lcodereel[k] = 50 + k, r.lcodeinstall[k] = 60 + k;
    }
    for (int c = 1; c <= 4; ++c) {
        r.ntrans[c - 1] = c;
        for (int j = 1; j <= 3; ++j) {
            r.ntrans_ncode[(c - 1) + 4 * (j - 1)] = 100 * c + j;
            r.ntrans_points[(c - 1) + 4 * (j - 1)] = 1000 * c + j;
        }
    }
    std::vector<int> iout(CORVANE_IOUT_SIZE, -9);
    corvane::pack_iout(r, -1, iout.data());
    EXPECT_EQ(el(iout, CORVANE_IOUT_DEBUG), -1);
    EXPECT_EQ(el(iout, CORVANE_IOUT_lstop), 7);
    EXPECT_EQ(el(iout, CORVANE_IOUT_life, 3), 12);
    EXPECT_EQ(el(iout, CORVANE_IOUT_lflag), 20);
    EXPECT_EQ(el(iout, CORVANE_IOUT_lcode, 3), 32);
    EXPECT_EQ(el(iout, CORVANE_IOUT_ntrans, 4), 4);
    EXPECT_EQ(el(iout, CORVANE_IOUT_nTrans_nCode, 2 + 4 * 2), 203);  // (choice 2, series 3)
    EXPECT_EQ(el(iout, CORVANE_IOUT_ntrans_points, 4), 4001);  // (choice 4, series 1)
    EXPECT_EQ(el(iout, CORVANE_IOUT_ntrans_points, 12), 4003);
    EXPECT_EQ(el(iout, CORVANE_IOUT_lcodeservice), 40);
    EXPECT_EQ(el(iout, CORVANE_IOUT_lcodereel, 3), 52);
    EXPECT_EQ(el(iout, CORVANE_IOUT_lcodeinstall, 3), 62);
    // The elements around the packed runs keep the caller's values.
    for (int e : {int{CORVANE_IOUT_SETUP_ERROR}, int{CORVANE_IOUT_STOPPED}, CORVANE_IOUT_lcodeservice - 1,
                  CORVANE_IOUT_lcodereel - 1, CORVANE_IOUT_lcodeinstall - 1, CORVANE_IOUT_lcodeinstall + 3,
                  int{CORVANE_IOUT_SIZE}})
        EXPECT_EQ(iout[e - 1], -9) << e;
}

}  // namespace

TEST(OptionSix, StoppedStageSizesByFlawTypeAndStopPhase)
{
    // Reeled sizes 1, 2, 3; service sizes 7, 8, 9; wall 20. Expected: a1reel, yreel, a1ser, a2ser, yservi, lstop.
    struct Row {
        int nccode, lstop, lflag;
        double a1reel, yreel, a1ser, a2ser, yservi;
        int lstop_after;
    };
    const Row rows[] = {
        {3, 2, 4, 1, 3, 20, 8, 9, 2},  // surface, stopped in service: through the wall
        {4, 1, 4, 20, 3, 20, 2, 9, 2},  // surface, stopped in reeling: the reeled flaw through the wall
        {7, 2, 4, 1, 3, 7, 8, 0, 2},  // embedded, stopped in service: at the surface
        {7, 1, 4, 1, 0, 1, 2, 0, 2},  // embedded, stopped in reeling: the reeled flaw at the surface
        {8, 2, 4, 1, 3, 7, 8, 9, 2},  // through-wall in service: as grown
        {8, 1, 4, 1, 3, 7, 2, 9, 2},  // through-wall in reeling: the reeled length
        {3, 1, 0, 1, 3, 7, 8, 9, 1},  // no stopped stage: nothing changes
        {3, 3, 3, 1, 3, 7, 8, 9, 3},  // other stop codes: nothing changes
    };
    for (const Row& row : rows) {
        corvane::EntryResults r;
        r.a1reel = 1, r.a2reel = 2, r.yreel = 3, r.a1ser = 7, r.a2ser = 8, r.yservi = 9;
        r.lstop = row.lstop, r.lflag[0] = row.lflag;
        corvane::reel_service_stop_sizes(r, row.nccode, 20.0);
        const std::string at = "code " + std::to_string(row.nccode) + " lstop " + std::to_string(row.lstop);
        EXPECT_EQ(r.a1reel, row.a1reel) << at;
        EXPECT_EQ(r.a2reel, 2.0) << at;
        EXPECT_EQ(r.yreel, row.yreel) << at;
        EXPECT_EQ(r.a1ser, row.a1ser) << at;
        EXPECT_EQ(r.a2ser, row.a2ser) << at;
        EXPECT_EQ(r.yservi, row.yservi) << at;
        EXPECT_EQ(r.lstop, row.lstop_after) << at;
    }
}
