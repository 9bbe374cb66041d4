// The reeling-installation-service run against the closed-form stand-ins: its service phase against the
// service run, the phases' hand-over, the residual stress of the reeling and the option-6 stops.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "growth/fatigue_phase.hpp"
#include "growth/reel_service_run_steps.hpp"
#include "reel_service_fixture.hpp"
#include "support/growth_doubles.hpp"

using namespace corvane;
using namespace corvane::testing;

namespace {

class ReelService : public ::testing::Test {
protected:
    ScopedGrowthServices services{closed_form_services()};
    void SetUp() override { dstate() = DoubleState{}; }
};

namespace steps = detail::reel_install_service_run_steps;

// The frame of a run on a call's arrays, with working storage of its own (zeroed).
struct StepFrame {
    const ReelServiceCase run_case;
    const ReelServiceResults out;
    const ReelRunTargets to;
    const std::unique_ptr<steps::ReelServiceStorage> work = std::make_unique<steps::ReelServiceStorage>();
    steps::Run r{run_case, out, to, *work};
    explicit StepFrame(ReelServiceCall& c) : run_case(c.run_case()), out(c.results()), to(c.targets()) {}
    // The steps before growth: limits, resets, the case, loads, reeling residual and phase profiles.
    void set_up()
    {
        steps::check_run_limits(r);
        steps::reset_run(r);
        steps::read_run_case(r);
        steps::set_up_phase_loads(r);
        steps::reeling_residual(r);
        steps::phase_profiles(r);
    }
};

}  // namespace

TEST_F(ReelService, ElasticReelingAndAQuietInstallationGiveTheServiceRunsLife)
{
    RunCall plain;
    plain.run();
    ReelServiceCall r;
    r.run_reel();
    EXPECT_EQ(r.lstop, plain.lstop);
    EXPECT_EQ(r.life[0], plain.life[0]);  // the periods completed, as the service run counts them
    EXPECT_EQ(r.life[0], 99);
    EXPECT_EQ(r.lcode[0], 8);
    EXPECT_DOUBLE_EQ(r.a1ser, plain.a1ser);
    EXPECT_DOUBLE_EQ(r.a2ser, plain.a2ser);
    for (int n : {0, 1, 50, 100}) EXPECT_DOUBLE_EQ(r.size(4, 1, n, 1), plain.sh.at(1, n, 1)) << n;
    EXPECT_DOUBLE_EQ(r.dl.at(1, 1), plain.dl.at(1, 1));
    // No growth in reeling or installation; elastic reeling leaves no residual stress.
    EXPECT_DOUBLE_EQ(r.a1reel, 20.0);
    EXPECT_DOUBLE_EQ(r.a1install, 20.0);
    EXPECT_EQ(r.residual_max, 0.0);
    EXPECT_EQ(r.residual_min, 0.0);
    EXPECT_EQ(*std::max_element(r.residual.begin(), r.residual.end()), 0.0);
    EXPECT_EQ(r.nstage_reel, 1);
    EXPECT_EQ(r.nstage_install, 1);
    EXPECT_EQ(r.nstage_service, 1);
    EXPECT_EQ(r.lcodeservice[0], 8);
    EXPECT_EQ(r.lcodeinstall[0], 8);
}

TEST_F(ReelService, InstallationGrowsOnePeriodAndNoServiceWithoutYears)
{
    ReelServiceCall r;
    el(r.ints, CORVANE_I07_nyears) = 0;
    r.imax_t[0] = 100.0;  // the service block, as one installation period
    std::fill(r.dhi.begin(), r.dhi.end(), 7.0);
    r.run_reel();
    EXPECT_EQ(r.lstop, 0);
    EXPECT_EQ(r.nstage_service, -1);  // the service phase never began
    EXPECT_EQ(r.a1ser, 0.0);
    // One period of the service run's block: Paris for 1000 cycles from a = 10 mm (C in m/cycle).
    const double inv = 1.0 / std::sqrt(0.01) - 1e-11 * 1e6 * std::pow(M_PI, 1.5) * 1000.0 / 2.0;
    EXPECT_NEAR(r.a1install, 2000.0 / (inv * inv), 2e-4 * r.a1install);
    // The installation damage rows of the stages are zeros whatever the caller held.
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(r.dhi[static_cast<size_t>(s - 1)], 0.0) << s;
    EXPECT_EQ(r.dhi[3], 7.0);  // block 2 is not one of this case's installation blocks
}

TEST_F(ReelService, PlasticReelingPutsItsResidualIntoBothFatiguePhases)
{
    ReelServiceCall r;
    el(r.props, CORVANE_P65_efiber) = 2.0;
    el(r.ints, CORVANE_I11_nccode) = 3;
    r.run_reel();
    EXPECT_GT(r.residual_max, 0.0);
    // The bending residual of an outer-surface flaw runs through the wall: R(x) = m + (1 - 2x) b.
    EXPECT_NE(r.residual[0], r.residual[99]);
    // With the shakedown cap off the service residual is the installation's, which is the reeling's.
    const double m = (r.residual[0] + r.residual[99]) / 2.0;
    EXPECT_NEAR(r.residual[50], m + (1.0 - 2.0 * r.xpos[50]) * (r.residual[0] - m), 1e-9);
}

TEST_F(ReelService, OptionSixStopInReelingReportsTheReeledFlawForEveryPhase)
{
    ReelServiceCall r;
    el(r.ints, CORVANE_I02_ioption) = 6;
    el(r.ints, CORVANE_I11_nccode) = 3;
    el(r.props, CORVANE_P65_efiber) = 2.0;
    el(r.props, CORVANE_P63_height) = 16.0;
    dstate().tip_stress = 1e4;  // the first growth step crosses 0.825 of the wall
    r.run_reel();
    EXPECT_EQ(r.lstop, 12);
    EXPECT_EQ(r.lcode[0], 3);  // the initial crack code
    EXPECT_EQ(r.nstage_reel, 1);
    // The flaw after reeling, held by its tearing step at 0.999 of the depth limit, before re-characterisation.
    EXPECT_NEAR(r.a1reel, sp(0.999) * sp(0.825) * 20.0, 1e-9);
    EXPECT_GT(r.a2reel, 20.0);
    EXPECT_EQ(r.yreel, 0.0);
    EXPECT_DOUBLE_EQ(r.a1install, r.a1reel);
    EXPECT_DOUBLE_EQ(r.a2ser, r.a2reel);
    EXPECT_EQ(r.nstage_install, -1);
}

// The run's steps one phase at a time give each phase's results bit for bit as the whole run does, and a
// phase leaves the results of the phases after it unwritten: the reeling phase grows the flaw under
// plastic reeling, the installation phase grows it on from the reeled flaw, the service phase ends it.
TEST_F(ReelService, PhasesRunAsStepsGiveTheWholeRunsResultsPhaseByPhase)
{
    const auto make = [] {
        ReelServiceCall c;
        el(c.props, CORVANE_P65_efiber) = 2.0;
        el(c.ints, CORVANE_I11_nccode) = 3;
        c.imax_t[0] = 100.0;  // installation block 0 -> 100 MPa
        return c;
    };
    ReelServiceCall whole = make();
    whole.run_reel();
    ASSERT_EQ(whole.lstop, 0);

    ReelServiceCall c = make();
    StepFrame f(c);
    steps::Run& r = f.r;
    f.set_up();
    EXPECT_EQ(c.residual_max, whole.residual_max);
    EXPECT_EQ(c.residual_min, whole.residual_min);
    steps::start_growth(r);
    const double a0 = r.flaw.a;

    ASSERT_TRUE(steps::reeling_phase(r));
    EXPECT_GT(r.flaw.a, a0);  // the reeling grew the flaw
    EXPECT_EQ(c.a1reel, whole.a1reel);
    EXPECT_EQ(c.a2reel, whole.a2reel);
    EXPECT_EQ(c.yreel, whole.yreel);
    EXPECT_EQ(c.nstage_reel, whole.nstage_reel);
    EXPECT_EQ(c.lcodereel[0], whole.lcodereel[0]);
    EXPECT_EQ(c.a1install, -1.0);
    EXPECT_EQ(c.nstage_install, -1);
    const double reeled = r.flaw.a;

    ASSERT_TRUE(steps::installation_phase(r));
    EXPECT_GT(r.flaw.a, reeled);  // installation fatigue grew the reeled flaw on
    EXPECT_EQ(c.a1install, whole.a1install);
    EXPECT_EQ(c.a2install, whole.a2install);
    EXPECT_EQ(c.nstage_install, whole.nstage_install);
    EXPECT_EQ(c.dhi[0], whole.dhi[0]);
    EXPECT_EQ(c.nstage_service, -1);
    EXPECT_EQ(c.life[0], 0);

    steps::service_phase(r);
    EXPECT_EQ(c.a1ser, whole.a1ser);
    EXPECT_EQ(c.a2ser, whole.a2ser);
    EXPECT_EQ(c.life[0], whole.life[0]);
    EXPECT_EQ(c.lstop, whole.lstop);
    EXPECT_EQ(c.nstage_service, whole.nstage_service);
    EXPECT_EQ(c.dl.at(1, 1), whole.dl.at(1, 1));
    EXPECT_EQ(c.residual, whole.residual);
}

// A fatigue phase hands its block pressures, scaled by the phase's factors, to the grow step where its
// frame points them (the library's words in a run).
TEST_F(ReelService, InstallationPhaseWritesItsScaledBlockPressuresWhereItsFramePoints)
{
    ReelServiceCall c;
    el(c.ints, CORVANE_I07_nyears) = 0;
    el(c.props, CORVANE_P81_smean_factor_install) = 2.0;
    c.imax_p[0] = 4.0, c.imin_p[0] = 2.0;  // mean 3, half-range 1
    StepFrame f(c);
    std::vector<double> pmax(kMaxBlocks, -1.0), pmin(kMaxBlocks, -1.0);
    f.r.words.block_pmax = pmax.data(), f.r.words.block_pmin = pmin.data();
    g::smax_pressure_blk[0] = g::smin_pressure_blk[0] = 0.0;
    f.set_up();
    steps::start_growth(f.r);
    ASSERT_TRUE(steps::reeling_phase(f.r));
    EXPECT_FALSE(steps::installation_phase(f.r));  // no service years
    EXPECT_EQ(pmax[0], 7.0);
    EXPECT_EQ(pmin[0], 5.0);
    EXPECT_EQ(pmax[1], 0.0);  // beyond the case's one block
    EXPECT_EQ(g::smax_pressure_blk[0], 0.0);
    EXPECT_EQ(g::smin_pressure_blk[0], 0.0);
}

// The grow step takes the block pressures from where the run's frame points them: a run on storage of
// its own grows the flaw under its pressures as a run on the library's words does, and leaves the
// library's words as they were.
TEST_F(ReelService, GrowStepTakesTheBlockPressuresOfItsFrame)
{
    // Installation flaw (height, length) of a run with one block 0 -> p_max on the crack faces.
    auto installation = [](double p_max, double* own_max, double* own_min) {
        ReelServiceCall c;
        el(c.ints, CORVANE_I07_nyears) = 0;
        c.imax_p[0] = p_max;
        StepFrame f(c);
        if (own_max) f.r.words.block_pmax = own_max, f.r.words.block_pmin = own_min;
        f.set_up();
        steps::start_growth(f.r);
        EXPECT_TRUE(steps::reeling_phase(f.r));
        EXPECT_FALSE(steps::installation_phase(f.r));
        return std::array{c.a1install, c.a2install};
    };
    const auto library = installation(40.0, nullptr, nullptr);
    EXPECT_EQ(g::smax_pressure_blk[0], 40.0);
    std::vector<double> pmax(kMaxBlocks, -1.0), pmin(kMaxBlocks, -1.0);
    g::smax_pressure_blk[0] = 400.0, g::smin_pressure_blk[0] = 0.0;
    const auto quiet = installation(0.0, pmax.data(), pmin.data());
    const auto own = installation(40.0, pmax.data(), pmin.data());
    EXPECT_EQ(own, library);
    EXPECT_LT(quiet[1], own[1]);  // the pressure grows the flaw
    EXPECT_EQ(pmax[0], 40.0);
    EXPECT_EQ(g::smax_pressure_blk[0], 400.0);
    EXPECT_EQ(g::smin_pressure_blk[0], 0.0);
    g::smax_pressure_blk[0] = 0.0;
}

TEST_F(ReelService, DistributionsComeBackUnchanged)
{
    ReelServiceCall r;
    el(r.ints, CORVANE_I11_nccode) = 7;
    el(r.ints, CORVANE_I32_Nembedded) = 0;
    el(r.props, CORVANE_P63_height) = 4.0;
    el(r.props, CORVANE_P70_yyyshift) = 14.0;  // near the bore: it becomes an inside-surface flaw
    el(r.props, CORVANE_P64_twob) = 30.0;
    el(r.ints, CORVANE_I07_nyears) = 1000;
    const auto membrane = r.membrane, bend = r.bend, misalign = r.misalign;
    r.run_reel();
    ASSERT_EQ(r.lcodeservice[1], 4);  // it did, in the service phase, and then went through the wall
    EXPECT_EQ(r.membrane, membrane);
    EXPECT_EQ(r.bend, bend);
    EXPECT_EQ(r.misalign, misalign);
}

TEST_F(ReelService, ReelingTooLongToRecordIsRefusedBeforeTheRun)
{
    ReelServiceCall r;
    el(r.ints, CORVANE_I04_NFAD_control) = 1;
    el(r.ints, CORVANE_I05_nreels) = 501;
    const auto dhi = r.dhi;
    try {
        r.run_reel();
        FAIL() << "no stop";
    } catch (const LibraryStop& stop) {
        EXPECT_NE(stop.message().find("501 reels"), std::string::npos) << stop.message();
    }
    EXPECT_EQ(r.dhi, dhi);
    EXPECT_EQ(r.lstop, -1);
    // Without the histories the same reeling runs.
    el(r.ints, CORVANE_I04_NFAD_control) = 0;
    r.run_reel();
    EXPECT_EQ(r.nstage_reel, 1);
}

// The run counts 2 nreels half-cycles with a strain history too: a count that does not fit is refused
// in either mode.
TEST_F(ReelService, ReelCountsWhoseHalfCyclesDoNotFitAreRefusedInEitherMode)
{
    for (const int nhistory : {0, 1})
        for (const int nreels : {INT_MAX, INT_MAX / 2 + 1, -1, INT_MIN}) {
            ReelServiceCall r;
            el(r.ints, CORVANE_I04_NFAD_control) = 0;
            el(r.ints, CORVANE_I58_Nhistory) = nhistory, el(r.ints, CORVANE_I59_Nstrain_steps) = 2;
            el(r.ints, CORVANE_I05_nreels) = nreels;
            try {
                r.run_reel();
                ADD_FAILURE() << "no stop: " << nreels << " reels, history " << nhistory;
            } catch (const LibraryStop& stop) {
                EXPECT_NE(stop.message().find(std::to_string(nreels) + " reels"), std::string::npos) << stop.message();
            }
        }
}

TEST_F(ReelService, ShakedownCapUnderAHighHoopStressIsHalfTheHoopStressButNotBelowThePrimary)
{
    // 4 sa^2 < 3 sh^2: the capped stress is sh/2, never below the primary stress.
    WallProfiles w;
    std::array<double, 101> membrane{}, bend{}, residual{}, curve_s{}, curve_p{};
    for (int i = 0; i < 100; ++i) {
        membrane[static_cast<size_t>(i)] = i < 50 ? 1.0 : 3.0;
        residual[static_cast<size_t>(i)] = 400.0;
        curve_s[static_cast<size_t>(i)] = 100.0 + i;
        curve_p[static_cast<size_t>(i)] = 0.001 * i;
    }
    dstate().curve_cap = 300.0;  // Neuber stress sa = 300, sh = 400: q = 4 sa^2 - 3 sh^2 < 0
    wall_profiles(100.0, 0.0, 400.0, 150.0, 207000.0, 0, 3, 0.0, membrane.data(), bend.data(), residual.data(),
                  curve_s.data(), curve_p.data(), w);
    EXPECT_DOUBLE_EQ(w.total[10], 200.0);  // sh/2 above the primary 100
    EXPECT_DOUBLE_EQ(w.total[80], 300.0);  // the primary 300 is above sh/2
    EXPECT_DOUBLE_EQ(w.resid_eff[10], 100.0);
    // Without the shakedown cap the residual passes unchanged.
    wall_profiles(100.0, 0.0, 400.0, 150.0, 207000.0, 1, 3, 0.0, membrane.data(), bend.data(), residual.data(),
                  curve_s.data(), curve_p.data(), w);
    EXPECT_DOUBLE_EQ(w.total[10], 500.0);
    EXPECT_DOUBLE_EQ(w.resid_eff[80], 400.0);
}
