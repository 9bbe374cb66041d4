#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/elements.hpp"
#include "core/stop.hpp"
#include "interface/analysis_setup.hpp"
#include "stress_intensity/coef_tables.hpp"
#include "support/example_case.hpp"

using corvane::el;

namespace {

using corvane_test::Case;

// The working curves and profiles that one set-up fills.
struct Work {
    std::vector<std::vector<double>> w = std::vector<std::vector<double>>(21, std::vector<double>(101, -3.0));
    int error = 0;
    enum {
        ResGrid,
        Res,
        Reel,
        ReelP,
        Shift,
        ShiftP,
        Serv,
        ServP,
        Rat,
        RatP,
        RShift,
        RShiftP,
        Pre,
        PreP,
        RPre,
        RPreP,
        Grid,
        Mem,
        Bend
    };
    std::vector<double>& operator[](int k) { return w[k]; }

    void run(Case& c)
    {
        error = 0;
        auto t = [&c](int arg) { return c.curve(arg).data(); };
        auto pr = [&c](int arg) { return c.profile(arg).data(); };
        auto o = [this](int k) { return w[k].data(); };
        corvane::analysis_setup(corvane::SetupInputs{.integers = c.integers.data(),
                                                     .properties = c.properties.data(),
                                                     .stress_service = t(3),
                                                     .plstrain_service = t(4),
                                                     .stress_reel = t(5),
                                                     .plstrain_reel = t(6),
                                                     .stress_ratchet = t(11),
                                                     .plstrain_ratchet = t(12),
                                                     .stress_service_clad = t(7),
                                                     .plstrain_service_clad = t(8),
                                                     .stress_reel_clad = t(9),
                                                     .plstrain_reel_clad = t(10),
                                                     .stress_ratchet_clad = t(13),
                                                     .plstrain_ratchet_clad = t(14),
                                                     .xmembrane = pr(40),
                                                     .smembrane = pr(41),
                                                     .xpipebend = pr(42),
                                                     .spipebend = pr(43),
                                                     .xot = pr(44),
                                                     .residual = pr(45),
                                                     .reel_monostress = t(15),
                                                     .reel_monoplstrain = t(16),
                                                     .ratchet_monostress = t(17),
                                                     .ratchet_monoplstrain = t(18)},
                                corvane::SetupOutputs{.residual_grid = o(ResGrid),
                                                      .residual_profile = o(Res),
                                                      .reel_stress = o(Reel),
                                                      .reel_plstrain = o(ReelP),
                                                      .reel_shift_stress = o(Shift),
                                                      .reel_shift_plstrain = o(ShiftP),
                                                      .service_stress = o(Serv),
                                                      .service_plstrain = o(ServP),
                                                      .ratchet_stress = o(Rat),
                                                      .ratchet_plstrain = o(RatP),
                                                      .ratchet_shift_stress = o(RShift),
                                                      .ratchet_shift_plstrain = o(RShiftP),
                                                      .reel_pre_stress = o(Pre),
                                                      .reel_pre_plstrain = o(PreP),
                                                      .ratchet_pre_stress = o(RPre),
                                                      .ratchet_pre_plstrain = o(RPreP),
                                                      .profile_grid = o(Grid),
                                                      .membrane_profile = o(Mem),
                                                      .pipebend_profile = o(Bend)},
                                error);
    }
};

// A well-ordered table (stress, plastic strain) of three points.
void good_table(Case& c, int stress_arg)
{
    auto& s = c.curve(stress_arg);
    auto& p = c.curve(stress_arg + 1);
    s[0] = 300, s[1] = 450, s[2] = 600;
    p[0] = 0.0001, p[1] = 0.002, p[2] = 0.05;
}

class SetupTest : public ::testing::Test {
protected:
    Case c;
    Work s;
};

// Build k of the set-up: its definition flag, point count and table argument.
struct BuildSlot {
    int k;
    CorvaneIntegersElement flag_elem, count_elem;
    int stress_arg;
};
const BuildSlot kSlots[] = {{1, CORVANE_I12_Nramos_service, CORVANE_I13_Npts_tensileservice, 3},
                            {2, CORVANE_I15_Nramos_reel, CORVANE_I16_Npts_tensilereel, 5},
                            {3, CORVANE_I25_NRO_Reel_mono, CORVANE_I27_Npts_monoreel, 15},
                            {4, CORVANE_I46_Nramos_ratchet, CORVANE_I47_Npts_tensile_ratchet, 11},
                            {5, CORVANE_I26_NRO_Ratchet_mono, CORVANE_I28_Npts_monoratchet, 17},
                            {6, CORVANE_I36_Nramos_service_clad, CORVANE_I37_Npts_tensileservice_clad, 7},
                            {7, CORVANE_I39_Nramos_reel_clad, CORVANE_I40_Npts_tensilereel_clad, 9},
                            {8, CORVANE_I51_Nramos_ratchet_clad, CORVANE_I52_Npts_tensile_ratchet_clad, 13}};

TEST_F(SetupTest, EveryCurveReportsItsOwnCodes)
{
    for (const BuildSlot& slot : kSlots) {
        for (int broken_strain = 0; broken_strain <= 1; ++broken_strain) {
            Case k;
            el(k.integers, CORVANE_I08_nreel_mono_curve) = 1,
                           el(k.integers, CORVANE_I10_nratchet_mono_curve) = 1;  // pre-strained curves in use
            el(k.integers, CORVANE_I34_Nclad) = 1, el(k.properties, CORVANE_P101_ttclad) = 3;  // clad pipe
            el(k.integers, slot.flag_elem) = 1;
            el(k.integers, slot.count_elem) = 3;
            good_table(k, slot.stress_arg);
            if (broken_strain)
                k.curve(slot.stress_arg + 1)[1] = k.curve(slot.stress_arg + 1)[0];
            else
                k.curve(slot.stress_arg)[1] = k.curve(slot.stress_arg)[0];
            Work r;
            r.run(k);
            EXPECT_EQ(r.error, 2 * slot.k - 1 + broken_strain) << "build " << slot.k;
        }
    }
}

TEST_F(SetupTest, PreStrainAndCladTablesAreReadOnlyWhenInUse)
{
    // Broken pre-strain tables without pre-strained curves, broken clad tables on a plain pipe.
    el(c.integers, CORVANE_I25_NRO_Reel_mono) = 1, el(c.integers, CORVANE_I27_Npts_monoreel) = 3,
                   el(c.integers, CORVANE_I26_NRO_Ratchet_mono) = 1, el(c.integers, CORVANE_I28_Npts_monoratchet) = 3;
    el(c.integers, CORVANE_I36_Nramos_service_clad) = 1, el(c.integers, CORVANE_I37_Npts_tensileservice_clad) = 3;
    c.curve(15)[1] = -1, c.curve(17)[1] = -1, c.curve(7)[1] = -1;
    el(c.integers, CORVANE_I08_nreel_mono_curve) = 0, el(c.integers, CORVANE_I10_nratchet_mono_curve) = 0;
    s.run(c);
    EXPECT_EQ(s.error, 0);
    // Without pre-strain the pre-strain curves are the working curves of this call.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(s[Work::Pre][i], s[Work::Reel][i]);
        EXPECT_EQ(s[Work::PreP][i], s[Work::ReelP][i]);
        EXPECT_EQ(s[Work::RPre][i], s[Work::Rat][i]);
    }
}

TEST_F(SetupTest, PreStrainCurvesDoNotCarryOverFromAnEarlierCall)
{
    el(c.integers, CORVANE_I08_nreel_mono_curve) = 1, el(c.integers, CORVANE_I10_nratchet_mono_curve) = 1;
    s.run(c);
    ASSERT_EQ(s.error, 0);
    ASSERT_NE(s[Work::Pre][0], s[Work::Reel][0]);  // pre-strained curve of its own
    Case next;
    el(next.integers, CORVANE_I71_NPrestrain_on_off) = 0;
    el(next.properties, CORVANE_P39_sigo_reel) = 400;  // a different reel curve
    s.run(next);
    EXPECT_EQ(s[Work::Pre][0], s[Work::Reel][0]);
    EXPECT_EQ(s[Work::Pre][99], s[Work::Reel][99]);
}

TEST_F(SetupTest, ShiftedCurvesFollowTheirSource)
{
    el(c.integers, CORVANE_I08_nreel_mono_curve) = 0, el(c.integers, CORVANE_I10_nratchet_mono_curve) = 1;
    s.run(c);
    ASSERT_EQ(s.error, 0);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(s[Work::Shift][i], s[Work::Reel][i] + s[Work::Reel][0]);
        EXPECT_EQ(s[Work::ShiftP][i], s[Work::ReelP][i]);
        // nreel_mono_curve 0: the reel pre-strain curve is the reel curve.
        EXPECT_EQ(s[Work::Pre][i], s[Work::Reel][i]);
        // nratchet_mono_curve 1: the shifted ratchet curve comes from the ratchet pre-strain curve.
        EXPECT_EQ(s[Work::RShift][i], s[Work::RPre][i] + s[Work::RPre][0]);
    }
}

TEST_F(SetupTest, ProfilePositionsOutOfOrder)
{
    struct Row {
        int arg;
        CorvaneIntegersElement count_elem, switch_elem;
        int code;
    } rows[] = {{40, CORVANE_I20_Nptsmembrane, CORVANE_I19_Nmembrane, 17},
                {42, CORVANE_I24_Nptspipebend, CORVANE_I23_Npipebend, 18},
                {44, CORVANE_I56_NResidual_array, CORVANE_I55_NResidual, 19}};
    for (const Row& row : rows) {
        Case k;
        el(k.integers, CORVANE_I55_NResidual) = 1, el(k.integers, CORVANE_I56_NResidual_array) = 2;
        k.profile(44)[0] = 0, k.profile(44)[1] = 1;
        el(k.integers, row.count_elem) = 3;
        auto& x = k.profile(row.arg);
        x[0] = 0, x[1] = 0.6, x[2] = 0.4;  // not ascending
        Work r;
        r.run(k);
        EXPECT_EQ(r.error, row.code);
        x[0] = -1, x[1] = 0.5, x[2] = 1;  // first position must exceed -1
        r.run(k);
        EXPECT_EQ(r.error, row.code);
        x[0] = -0.5;
        r.run(k);
        EXPECT_EQ(r.error, 0);
        el(k.integers, row.count_elem) = 0;  // no points at all
        r.run(k);
        EXPECT_EQ(r.error, row.code);
    }
    // An unordered residual table is ignored when the residual is the constant.
    Case k;
    el(k.integers, CORVANE_I55_NResidual) = 0, el(k.integers, CORVANE_I56_NResidual_array) = 3;
    k.profile(44)[0] = 0.5, k.profile(44)[1] = 0.2;
    el(k.properties, CORVANE_P47_Residual_stress) = 123;
    s.run(k);
    EXPECT_EQ(s.error, 0);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(s[Work::Res][i], 123.0);
}

TEST_F(SetupTest, ProfilesAreResampledOnTheGrid)
{
    el(c.integers, CORVANE_I55_NResidual) = 1, el(c.integers, CORVANE_I56_NResidual_array) = 3;
    auto& x = c.profile(44);
    auto& r = c.profile(45);
    x[0] = 0, x[1] = 0.5, x[2] = 0.8;
    r[0] = 300, r[1] = -100, r[2] = 0;
    s.run(c);
    ASSERT_EQ(s.error, 0);
    for (int i = 0; i < 100; ++i) {
        const double xi = i / 99.0;
        EXPECT_DOUBLE_EQ(s[Work::Grid][i], xi);
        EXPECT_DOUBLE_EQ(s[Work::ResGrid][i], xi);
        const double expect = xi <= 0.5 ? 300 - 800 * xi : -100 + (xi - 0.5) * 100 / 0.3;  // last segment extended
        EXPECT_NEAR(s[Work::Res][i], expect, 1e-9) << i;
        EXPECT_NEAR(s[Work::Bend][i], 1 - 0.2 * xi, 1e-12);
        EXPECT_NEAR(s[Work::Mem][i], 1.0, 1e-12);
    }
}

TEST_F(SetupTest, WeldProfilesReplaceSwitchedOffTables)
{
    el(c.integers, CORVANE_I19_Nmembrane) = 0;
    s.run(c);
    ASSERT_EQ(s.error, 0);
    for (int i = 0; i < 100; ++i) {
        EXPECT_DOUBLE_EQ(c.profile(40)[i], i / 99.0);
        EXPECT_NEAR(s[Work::Mem][i], c.profile(41)[i], 1e-12);
    }
    EXPECT_EQ(c.profile(42)[2], 0.0);  // the tabulated pipe-bend profile is left
}

TEST_F(SetupTest, DiameterRatioIsClampedAndSideFollowsTheFlaw)
{
    struct Row {
        double od, www, clad;
        int nclad, nccode;
        double d_over_t;
        int side;
    } rows[] = {
        {160, 20, 0, 0, 3, 10, 1}, {5000, 20, 0, 0, 4, 200, 2}, {300, 20, 0, 0, 7, 15, 1},
        {300, 17, 3, 1, 4, 15, 2}, {300, 20, 0, 0, 5, 15, 1},   {300, 20, 0, 0, 8, 0, 1},
    };
    for (const Row& row : rows) {
        Case k;
        el(k.properties, CORVANE_P69_pipeOD) = row.od, el(k.properties, CORVANE_P67_www) = row.www,
                         el(k.properties, CORVANE_P101_ttclad) = row.clad,
                         el(k.integers, CORVANE_I34_Nclad) = row.nclad, el(k.integers, CORVANE_I11_nccode) = row.nccode;
        s.run(k);
        ASSERT_EQ(s.error, 0);
        EXPECT_DOUBLE_EQ(corvane::last_setup_choices().d_over_t, row.d_over_t) << row.od;
        EXPECT_EQ(corvane::last_setup_choices().side_selector, row.side) << row.nccode;
    }
}

TEST_F(SetupTest, CladPipeReplacesTheBaseCurvesByComposites)
{
    Work plain;
    plain.run(c);
    el(c.integers, CORVANE_I34_Nclad) = 1, el(c.properties, CORVANE_P101_ttclad) = 3,
                   el(c.properties, CORVANE_P67_www) = 17;
    s.run(c);
    ASSERT_EQ(s.error, 0);
    // The clad layer (lower strength) starts the composite curves lower; pre-strain curves stay base metal.
    EXPECT_LT(s[Work::Serv][0], plain[Work::Serv][0]);
    EXPECT_LT(s[Work::Rat][0], plain[Work::Rat][0]);
    EXPECT_EQ(s[Work::Pre][0], plain[Work::Reel][0]);
    // A failing clad ratchet table comes last: no composite is formed.
    el(c.integers, CORVANE_I51_Nramos_ratchet_clad) = 1, el(c.integers, CORVANE_I52_Npts_tensile_ratchet_clad) = 2;
    c.curve(13)[0] = 10, c.curve(13)[1] = 5;
    c.curve(14)[0] = 0, c.curve(14)[1] = 0.1;
    Work failed;
    failed.run(c);
    EXPECT_EQ(failed.error, 15);
    EXPECT_EQ(failed[Work::Serv][0], plain[Work::Serv][0]);
}

}  // namespace

namespace {

TEST_F(SetupTest, InteractionBlockAHoldsTheSideOfTheFlaw)
{
    // First row (parameter 1, a/t 0.1, a/c 0.1) of each side, single-precision values.
    const float side1[6] = {0.3008f, -0.0416f, -0.2976f, 0.0736f, -0.1312f, -0.6016f};
    const float side2[6] = {0.3328f, -0.0288f, -0.3008f, 0.0512f, -0.0512f, -0.656f};
    // Side 1, parameter 2, a/t 0.3, a/c 1.0: block(m, 2, 2, 3).
    const float side1_p2[6] = {-0.7712f, -1.8048f, -0.928f, -2.624f, 0.5824f, -2.3392f};
    for (int nccode : {3, 7, 4}) {
        Case k;
        el(k.integers, CORVANE_I11_nccode) = nccode;
        Work r;
        r.run(k);
        ASSERT_EQ(r.error, 0);
        const float* row = nccode == 4 ? side2 : side1;
        for (int m = 0; m < 6; ++m) EXPECT_EQ(corvane::interaction_block_a[m], double(row[m])) << nccode << " " << m;
        if (nccode == 3) {
            for (int m = 0; m < 6; ++m) {
                EXPECT_EQ(corvane::interaction_block_a[m + 6 + 12 + 36 * 2], double(side1_p2[m]));
            }
        }
    }
}

}  // namespace
