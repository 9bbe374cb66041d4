// The reeling options through the exported entry: the reeling life run (options 4 and 7), its fix-ups,
// the unit systems and what stays changed in the caller's arrays.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/elements.hpp"
#include "support/example_case.hpp"
#include "support/temp_dir.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

using corvane::el;

namespace {

using corvane_test::Case;
using corvane_test::kMmPerIn;
using corvane_test::last_stop;
using corvane_test::reeling_case;
using corvane_test::to_english;

Case option(int ioption)
{
    Case c = reeling_case();
    el(c.integers, CORVANE_I02_ioption) = ioption;
    return c;
}

TEST(ReelingLife, OptionSevenGrowsTheFlawAndGivesTheSameSizesInBothUnitSystems)
{
    Case metric = option(7);
    Case english = to_english(metric);
    metric.call();
    english.call();
    ASSERT_EQ(el(metric.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
    ASSERT_EQ(el(english.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
    EXPECT_EQ(el(metric.iout, CORVANE_IOUT_lstop), 0);
    EXPECT_EQ(el(metric.iout, CORVANE_IOUT_life), 10);
    EXPECT_EQ(el(metric.iout, CORVANE_IOUT_lcode), 3);
    const double a1 = el(metric.outputs, CORVANE_O01_a1reel), a2 = el(metric.outputs, CORVANE_O02_a2reel);
    EXPECT_GT(a1, 3.0);  // the flaw grew
    EXPECT_LT(a1, 0.825 * 20.0);
    EXPECT_GT(a2, 30.0);
    EXPECT_NEAR(a1, el(english.outputs, CORVANE_O01_a1reel) * kMmPerIn, 1e-4 * a1);
    EXPECT_NEAR(a2, el(english.outputs, CORVANE_O02_a2reel) * kMmPerIn, 1e-4 * a2);
    for (int e = CORVANE_IOUT_lstop; e < CORVANE_IOUT_ntrans; ++e)
        EXPECT_EQ(metric.iout[e - 1], english.iout[e - 1]) << e;
    // Plastic reeling leaves a residual stress at the surfaces.
    EXPECT_NE(el(metric.outputs, CORVANE_O44_residual_max), 0.0);
}

TEST(ReelingLife, ARepeatedCaseGivesIdenticalResults)
{
    Case first = option(7);
    el(first.integers, CORVANE_I04_NFAD_control) = 1;
    Case second = first;
    first.call();
    second.call();
    ASSERT_EQ(el(first.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
    EXPECT_EQ(std::memcmp(first.outputs.data(), second.outputs.data(), sizeof(double) * first.outputs.size()), 0);
    EXPECT_EQ(first.iout, second.iout);
    EXPECT_EQ(first.fac_curves, second.fac_curves);
    EXPECT_EQ(first.assess_point, second.assess_point);
    // The run's own histories reach the FAD results: assessment points and curves of the stage.
    auto nonzero = [](const std::vector<double>& v) {
        for (double x : v)
            if (x != 0.0) return true;
        return false;
    };
    EXPECT_TRUE(nonzero(first.fac_curves));
    EXPECT_TRUE(nonzero(first.assess_point));
    EXPECT_GT(el(first.iout, CORVANE_IOUT_ntrans), 0);
}

TEST(ReelingLife, OptionFourCountsReelsAndPutsTheReelCountBack)
{
    Case c = option(4);
    el(c.integers, CORVANE_I03_ntransition) = 0;
    c.call();
    ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
    EXPECT_EQ(el(c.integers, CORVANE_I05_nreels), 10);  // 1000 for the call, then back
    const int life = el(c.iout, CORVANE_IOUT_life);
    EXPECT_GT(life, 0);
    EXPECT_LT(life, 500);
    EXPECT_GT(el(c.iout, CORVANE_IOUT_lstop), 0);
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_lflag), el(c.iout, CORVANE_IOUT_lstop));
}

TEST(ReelingLife, OptionSevenReportsTheWallForASurfaceFlawThatEndedItsStage)
{
    Case c = option(7);
    el(c.properties, CORVANE_P21_Ahigh) = 5.21e-9;  // fast growth: the tear reaches the depth limit
    el(c.integers, CORVANE_I05_nreels) = 500;
    c.call();
    ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
    ASSERT_GT(el(c.iout, CORVANE_IOUT_lflag), 0);
    EXPECT_EQ(el(c.outputs, CORVANE_O01_a1reel), 20.0);
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_lcode), 8);  // the re-characterised flaw
}
}  // namespace

namespace {

// Sections of the FAD details file whose caption ends with the phase's mark.
int sections(const std::string& mark)
{
    std::ifstream in("FAD_FM_Parameters.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int n = 0;
    for (std::size_t at = 0; (at = text.find(mark, at)) != std::string::npos; ++at) ++n;
    return n;
}

class ReelService : public corvane_test::InTempCurrentDir {};

TEST_F(ReelService, OptionTwoWithElasticReelingAndAQuietInstallationGivesOptionOnesLife)
{
    Case one;
    el(one.integers, CORVANE_I02_ioption) = 1;
    Case two = option(2);
    el(two.properties, CORVANE_P65_efiber) = 0.001;  // elastic
    el(two.integers, CORVANE_I17_nblock_install) = 1;
    two.column(22)[0] = two.column(23)[0] = 0.0;  // one installation block of no stress
    el(two.properties, CORVANE_P85_sworst_tension_install) = 0.0;
    one.call();
    two.call();
    ASSERT_EQ(el(two.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(el(two.iout, CORVANE_IOUT_life, k), el(one.iout, CORVANE_IOUT_life, k)) << k;
        EXPECT_EQ(el(two.iout, CORVANE_IOUT_lflag, k), el(one.iout, CORVANE_IOUT_lflag, k)) << k;
        EXPECT_EQ(el(two.iout, CORVANE_IOUT_lcode, k), el(one.iout, CORVANE_IOUT_lcode, k)) << k;
    }
    EXPECT_GT(el(one.iout, CORVANE_IOUT_life), 0);
    EXPECT_DOUBLE_EQ(el(two.outputs, CORVANE_O07_a1ser), el(one.outputs, CORVANE_O07_a1ser));
    EXPECT_DOUBLE_EQ(el(two.outputs, CORVANE_O08_a2ser), el(one.outputs, CORVANE_O08_a2ser));
    EXPECT_EQ(el(two.integers, CORVANE_I07_nyears), 25);  // 1000 for the call, then back
    EXPECT_EQ(el(two.outputs, CORVANE_O44_residual_max), 0.0);
}

TEST_F(ReelService, OptionSixWritesOneSectionPerPhaseAndRepeatsExactly)
{
    Case first = option(6);
    el(first.integers, CORVANE_I04_NFAD_control) = 1;
    Case second = first;
    first.call();
    ASSERT_EQ(el(first.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
    EXPECT_EQ(sections(" (REELING)"), 1);
    EXPECT_EQ(sections(" (INSTALLATION)"), 1);
    EXPECT_EQ(sections(" (SERVICE)"), 1);
    second.call();
    EXPECT_EQ(std::memcmp(first.outputs.data(), second.outputs.data(), sizeof(double) * first.outputs.size()), 0);
    EXPECT_EQ(first.iout, second.iout);
    EXPECT_EQ(first.damage, second.damage);
    EXPECT_EQ(first.fac_curves, second.fac_curves);
    // The flaw grew in every phase, and the phases' codes are reported.
    const double reel = el(first.outputs, CORVANE_O01_a1reel), install = el(first.outputs, CORVANE_O04_a1install),
                 service = el(first.outputs, CORVANE_O07_a1ser);
    EXPECT_GT(reel, 3.0);
    EXPECT_GT(install, reel);
    EXPECT_GT(service, install);
    EXPECT_EQ(el(first.iout, CORVANE_IOUT_lcodereel), 3);
    EXPECT_EQ(el(first.iout, CORVANE_IOUT_lcodeinstall), 3);
    EXPECT_EQ(el(first.iout, CORVANE_IOUT_lcodeservice), 3);
}

// Option 6 writes one section per phase; without reels its reeling section takes the reeling phase's
// crack code, which is 0: no flaw type, so no caption and no table, and the flaw line of a flaw
// that is not a surface flaw.
TEST_F(ReelService, ReelingSectionWithoutReelsTakesThePhasesCode)
{
    Case c = option(6);
    el(c.integers, CORVANE_I04_NFAD_control) = 1;
    el(c.integers, CORVANE_I05_nreels) = 0;
    c.call();
    ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_lcodereel), 0);
    EXPECT_EQ(el(c.integers, CORVANE_I11_nccode), 3);  // put back after the passes
    std::ifstream in("FAD_FM_Parameters.txt", std::ios::binary);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first.substr(0, 13), "Initial Flaw ");
    EXPECT_NE(first.find("Initial Flaw Offset="), std::string::npos) << first;
    EXPECT_EQ(sections(" (REELING)"), 0);
    EXPECT_EQ(sections(" (INSTALLATION)"), 1);
    EXPECT_EQ(sections(" (SERVICE)"), 1);
}

TEST_F(ReelService, APhaseThatNeverBeganWritesNoSection)
{
    // Reeling ends the run: the flaw's tear reaches the depth limit.
    Case c = option(2);
    el(c.integers, CORVANE_I04_NFAD_control) = 1;
    el(c.properties, CORVANE_P21_Ahigh) = 5.21e-9;
    c.call();
    ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
    EXPECT_GT(el(c.iout, CORVANE_IOUT_lstop), 0);
    EXPECT_GE(sections(" (REELING)"), 1);
    EXPECT_EQ(sections(" (INSTALLATION)"), 0);
    EXPECT_EQ(sections(" (SERVICE)"), 0);
}

TEST_F(ReelService, ReelingTooLongToRecordIsRefusedAndLeavesTheInputs)
{
    Case c = option(2);
    el(c.integers, CORVANE_I04_NFAD_control) = 1;
    el(c.integers, CORVANE_I05_nreels) = 501;
    const Case before = c;
    c.call();
    EXPECT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 1);
    EXPECT_NE(last_stop().find("501 reels"), std::string::npos) << last_stop();
    EXPECT_EQ(c.integers, before.integers);
    EXPECT_EQ(c.properties, before.properties);
    EXPECT_EQ(c.curves, before.curves);
    EXPECT_EQ(c.blocks, before.blocks);
    EXPECT_EQ(c.profiles, before.profiles);
}

TEST_F(ReelService, OptionNineFindsTheFlawThatLastsTheDesignLife)
{
    // The flaw's life drops to nothing at the size beyond which it no longer survives the reeling: the
    // allowable size lies on the lasting side of that drop for every design life.
    for (int years : {10, 25}) {
        Case c = option(9);
        el(c.integers, CORVANE_I04_NFAD_control) = 1;
        el(c.integers, CORVANE_I07_nyears) = years;
        const Case before = c;
        c.call();
        ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
        const double allowable = el(c.properties, CORVANE_P200_allowable_size);
        EXPECT_GT(allowable, 0.0);
        EXPECT_EQ(el(c.properties, CORVANE_P63_height), allowable);
        EXPECT_EQ(el(c.outputs, CORVANE_O12_height), allowable);
        EXPECT_EQ(el(c.integers, CORVANE_I07_nyears), years);
        EXPECT_EQ(el(c.integers, CORVANE_I04_NFAD_control), 1);
        EXPECT_GT(sections(" (SERVICE)"), 0) << years;

        // As the initial flaw of option 2 it lasts the design life; 1 % more does not.
        auto life_of = [&](double height) {
            Case two = before;
            el(two.integers, CORVANE_I02_ioption) = 2;
            el(two.properties, CORVANE_P63_height) = height;
            two.call();
            EXPECT_EQ(el(two.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
            int life = 0;
            for (int k = 1; k <= 3; ++k) life = std::max(life, el(two.iout, CORVANE_IOUT_life, k));
            return life;
        };
        EXPECT_GE(life_of(allowable), years);
        EXPECT_LT(life_of(1.01 * allowable), years);
    }
}

}  // namespace

namespace {

// A reeling strain history: each step bends the pipe by the size of its strain, whichever way, so a history
// with alternating signs runs as the same history of sizes, whether its count of steps is odd or even.
class ReelHistory : public corvane_test::InTempCurrentDir {};

TEST_F(ReelHistory, AlternatingStrainsRunAsTheirSizesInEveryReelingOption)
{
    const struct {
        std::vector<double> strains;  // percent
        int nccode;
    } histories[] = {
        {{0.5, -0.5, 0.5}, 3},
        {{0.5, -0.5}, 3},
        {{2.0, -2.0, 2.0, -2.0, 2.0}, 3},
        {{-0.2, 0.2, -0.2}, 4},
        {{0.5, -0.5, 0.5}, 7},
    };
    for (int ioption : {2, 3, 4, 6, 7, 9}) {
        for (const auto& h : histories) {
            SCOPED_TRACE("option " + std::to_string(ioption) + ", code " + std::to_string(h.nccode) + ", " +
                         std::to_string(h.strains.size()) + " steps from " + std::to_string(h.strains[0]));
            Case signed_steps = option(ioption);
            el(signed_steps.integers, CORVANE_I58_Nhistory) = 1;
            el(signed_steps.integers, CORVANE_I59_Nstrain_steps) = static_cast<int>(h.strains.size());
            el(signed_steps.integers, CORVANE_I09_nreelflag) = 1;
            el(signed_steps.integers, CORVANE_I11_nccode) = h.nccode;
            if (h.nccode == 7) el(signed_steps.properties, CORVANE_P70_yyyshift) = 8;
            Case sizes = signed_steps;
            for (std::size_t k = 0; k < h.strains.size(); ++k) {
                signed_steps.reel_strain[k] = h.strains[k];
                sizes.reel_strain[k] = std::fabs(h.strains[k]);
            }
            signed_steps.call();
            ASSERT_EQ(el(signed_steps.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
            sizes.call();
            ASSERT_EQ(el(sizes.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
            for (double v : signed_steps.outputs) ASSERT_TRUE(std::isfinite(v));
            EXPECT_EQ(std::memcmp(signed_steps.outputs.data(), sizes.outputs.data(),
                                  sizeof(double) * sizes.outputs.size()),
                      0);
            EXPECT_EQ(signed_steps.iout, sizes.iout);
            if (ioption == 7 && h.nccode != 7) {
                // The plastic history grows the flaw, even when its last step bends the other way.
                EXPECT_GT(el(signed_steps.outputs, CORVANE_O01_a1reel), el(signed_steps.properties, CORVANE_P63_height));
            }
        }
    }
}

}  // namespace
