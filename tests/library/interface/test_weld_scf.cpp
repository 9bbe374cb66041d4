#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/elements.hpp"
#include "core/stop.hpp"
#include "interface/weld_scf.hpp"
#include "stress_intensity/weld_toe.hpp"
#include "support/cache_rows.hpp"

using corvane::el;

namespace {

using corvane::weld_scf_setup;
using corvane::weld_transition_factors;

TEST(WeldFactors, NoEccentricityGivesUnitFactorsExactly)
{
    const double widths[][2] = {{0, 0}, {15, 8}, {40, 2}};
    const double walls[][2] = {{20, 20}, {12, 25}, {5, 6}};
    for (const auto& w : widths)
        for (const auto& t : walls) {
            double fc = 0, fr = 0;
            weld_transition_factors(w[0], w[1], 300, t[0], t[1], 0.0, fc, fr);
            EXPECT_EQ(fc, 1.0);
            EXPECT_EQ(fr, 1.0);
        }
}

TEST(WeldFactors, EqualWallsGiveQOfTwo)
{
    // With no cap width alpha_c = 0, so Fc = 1 + 6 delta / (t Q); Q = 1 + 1^beta = 2 for equal walls.
    double fc = 0, fr = 0;
    weld_transition_factors(0, 8, 300, 20, 20, 1.5, fc, fr);
    EXPECT_DOUBLE_EQ(fc, 1.0 + 6 * 1.5 / (20 * 2.0));
    // Root: DNV-RP-C203 closed form with alpha = 1.82 L / sqrt(D t) / Q.
    const double alpha_r = double(1.82f) * 8 / std::sqrt(300.0 * 20) / 2;
    EXPECT_NEAR(fr, 1.0 + 6 * 1.5 * std::exp(-alpha_r) / (20 * 2.0), 1e-15);
}

TEST(WeldFactors, ThicknessTransitionExponent)
{
    double fc = 0, fr = 0;
    weld_transition_factors(0, 0, 500, 10, 15, 1.0, fc, fr);
    const double lambda = std::log10(50.0);
    const double beta = 1.5 - 1 / lambda + 3 / (lambda * lambda);
    EXPECT_NEAR(fc, 1 + 6.0 / (10 * (1 + std::pow(1.5, beta))), 1e-14);
    EXPECT_DOUBLE_EQ(fc, fr);
}

TEST(WeldFactors, DiameterNotAboveWallIsRefused)
{
    double fc = 0, fr = 0;
    EXPECT_THROW(weld_transition_factors(10, 5, 20, 20, 20, 1.0, fc, fr), corvane::LibraryStop);
    EXPECT_THROW(weld_transition_factors(10, 5, 15, 20, 25, 1.0, fc, fr), corvane::LibraryStop);
    EXPECT_THROW(weld_transition_factors(10, 5, 300, 0, 20, 1.0, fc, fr), corvane::LibraryStop);
    EXPECT_NO_THROW(weld_transition_factors(10, 5, 20.5, 20, 20, 1.0, fc, fr));
}

struct Weld {
    std::vector<int> ints = std::vector<int>(100, 0);
    std::vector<double> props = std::vector<double>(300, 0.0);
    std::vector<double> grid = std::vector<double>(101, -9), sm = std::vector<double>(101, -9),
                        sb = std::vector<double>(101, -9);
    Weld()
    {
        el(ints, CORVANE_I11_nccode) = 3;  // nccode
        el(ints, CORVANE_I64_Nbend) = 1;  // Nbend: computed factors
        el(ints, CORVANE_I67_NWeld_Geometry) = 1;  // weld geometry
        el(ints, CORVANE_I68_NFlaw_Growth) = 1;  // path
        el(props, CORVANE_P44_weldcap) = 15, el(props, CORVANE_P45_weldroot) = 8;  // cap, root
        el(props, CORVANE_P67_www) = 20, el(props, CORVANE_P69_pipeOD) = 300;  // www, OD
        el(props, CORVANE_P270_Tthick) = 24, el(props, CORVANE_P271_delta) = 1.2;  // Tthick, delta
    }
    void run() { weld_scf_setup(ints.data(), props.data(), grid.data(), sm.data(), sb.data()); }
};

class WeldProfiles : public ::testing::Test {
protected:
};

TEST_F(WeldProfiles, InnerSideFlawReadsTheOuterResultBackwards)
{
    for (int path = 1; path <= 8; ++path) {
        Weld outer, inner, emb0, emb1;
        for (Weld* w : {&outer, &inner, &emb0, &emb1}) el(w->ints, CORVANE_I68_NFlaw_Growth) = path;
        el(inner.ints, CORVANE_I11_nccode) = 4;
        el(emb0.ints, CORVANE_I11_nccode) = 7, el(emb0.ints, CORVANE_I32_Nembedded) = 0;
        el(emb1.ints, CORVANE_I11_nccode) = 7, el(emb1.ints, CORVANE_I32_Nembedded) = 1;
        outer.run(), inner.run(), emb0.run(), emb1.run();
        for (int i = 0; i < 100; ++i) {
            EXPECT_DOUBLE_EQ(inner.sm[i], outer.sm[99 - i]) << path << " " << i;
            EXPECT_DOUBLE_EQ(inner.sb[i], outer.sb[99 - i]) << path << " " << i;
            EXPECT_EQ(emb0.sm[i], outer.sm[i]);
            EXPECT_EQ(emb1.sb[i], inner.sb[i]);
            EXPECT_DOUBLE_EQ(outer.grid[i], i / 99.0);
        }
        EXPECT_EQ(outer.sm[100], -9.0);
    }
}

TEST_F(WeldProfiles, WorstCasePathIsNeverBelowItsTwoHotSpots)
{
    Weld p1, p3, p6;
    el(p1.ints, CORVANE_I68_NFlaw_Growth) = 1, el(p3.ints, CORVANE_I68_NFlaw_Growth) = 3,
                el(p6.ints, CORVANE_I68_NFlaw_Growth) = 6;
    p1.run(), p3.run(), p6.run();
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(p6.sm[i], std::max(p1.sm[i], p3.sm[i]));
        EXPECT_EQ(p6.sb[i], std::max(p1.sb[i], p3.sb[i]));
    }
}

TEST_F(WeldProfiles, UnitGivenFactorsLeaveTheToeFields)
{
    // Nbend 0 with both given factors 1: paths 1 and 4 are the cap toe field, 2 and 3 the root toe field;
    // the pipe-bend profile of path 1 is (1 - tau) Mc + tau Bc.
    Weld w[5];
    for (int path = 1; path <= 4; ++path) {
        el(w[path].ints, CORVANE_I64_Nbend) = 0;
        el(w[path].props, CORVANE_P46_scf_OD) = 1, el(w[path].props, CORVANE_P272_SCF_ID) = 1;
        el(w[path].ints, CORVANE_I68_NFlaw_Growth) = path;
        w[path].run();
    }
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(w[1].sm[i], w[4].sm[i]);
        EXPECT_EQ(w[2].sm[i], w[3].sm[i]);
        EXPECT_EQ(w[1].sb[i], w[4].sb[i]);
    }
    EXPECT_NE(w[1].sm[0], w[2].sm[0]);  // cap and root widths differ
}

TEST_F(WeldProfiles, MisalignmentBendingAddsAtTheHotSpotAndSubtractsOpposite)
{
    Weld p1, p4;
    el(p1.ints, CORVANE_I68_NFlaw_Growth) = 1, el(p4.ints, CORVANE_I68_NFlaw_Growth) = 4;
    p1.run(), p4.run();
    // m1 - m4 = 2 (Fc - 1) Bc and the membrane mean m1 + m4 is the same for both.
    double fc = 0, fr = 0;
    weld_transition_factors(15, 8, 300, 20, 24, 1.2, fc, fr);
    ASSERT_GT(fc, 1.0);
    EXPECT_GT(p1.sm[0], p4.sm[0]);
    EXPECT_LT(p1.sm[99], p4.sm[99]);  // bending distribution changes sign through the wall
}

TEST_F(WeldProfiles, KeptToeProfilesGiveTheSameResultAsFreshOnes)
{
    // Widths (cap, root) in an order that reuses one kept toe profile and replaces the other.
    const double widths[][2] = {{15, 8}, {15, 12}, {9, 12}, {15, 8}, {8, 8}, {15, 8}};
    std::vector<std::vector<double>> first;
    for (int pass = 0; pass < 2; ++pass) {
        for (int n = 0; n < 6; ++n) {
            Weld w;
            el(w.ints, CORVANE_I68_NFlaw_Growth) = 7;  // both toes enter
            el(w.props, CORVANE_P44_weldcap) = widths[n][0], el(w.props, CORVANE_P45_weldroot) = widths[n][1];
            w.run();
            if (pass == 0) {
                first.push_back(w.sm);
                first.back().insert(first.back().end(), w.sb.begin(), w.sb.end());
            } else {
                std::vector<double> both = w.sm;
                both.insert(both.end(), w.sb.begin(), w.sb.end());
                EXPECT_EQ(both, first[n]) << n;
            }
        }
        // Results of a width pair do not depend on what came before: compare with the case run first.
        if (pass == 0) {
            EXPECT_EQ(first[0], first[3]);
        }
    }
    double x[101], m[101], b[101];
    corvane::mk_stress_profile(9.0 / 20, x, m, b);
    Weld fresh;
    el(fresh.ints, CORVANE_I68_NFlaw_Growth) = 2, el(fresh.ints, CORVANE_I64_Nbend) = 0,
                   el(fresh.props, CORVANE_P272_SCF_ID) = 1;  // root toe field alone: sm = Mr
    el(fresh.props, CORVANE_P45_weldroot) = 9;
    fresh.run();
    EXPECT_EQ(fresh.sm[99], m[0]);  // the root toe at the inner surface
    EXPECT_NE(fresh.sm[99], first[0][99]);  // not the kept profile of another width
}

TEST_F(WeldProfiles, OtherPathsLeaveTheProfiles)
{
    Weld w;
    el(w.ints, CORVANE_I68_NFlaw_Growth) = 9;
    w.run();
    EXPECT_EQ(w.sm[0], -9.0);
    EXPECT_EQ(w.sb[50], -9.0);
    EXPECT_DOUBLE_EQ(w.grid[99], 1.0);
}

TEST_F(WeldProfiles, SmallDiameterRatioEndsTheAnalysisOnlyForComputedFactors)
{
    Weld w;
    el(w.props, CORVANE_P69_pipeOD) = 18;  // OD below the wall
    EXPECT_THROW(w.run(), corvane::LibraryStop);
    el(w.ints, CORVANE_I64_Nbend) = 0;
    EXPECT_NO_THROW(w.run());
}

// The toe profiles kept for the next cases are served only for the same toe width over the wall.
TEST(KeptToeProfiles, FollowTheWeldWidthsOverTheWall)
{
    auto profiles = [](double cap, double root, double wall) {
        return [=] {
            Weld w;
            el(w.props, CORVANE_P44_weldcap) = cap, el(w.props, CORVANE_P45_weldroot) = root;
            el(w.props, CORVANE_P67_www) = wall;
            el(w.ints, CORVANE_I68_NFlaw_Growth) = 6;  // the worse of the cap and root toes
            w.run();
            std::vector<double> v = w.sm;
            v.insert(v.end(), w.sb.begin(), w.sb.end());
            return v;
        };
    };
    const auto base = profiles(15, 8, 20);
    const std::vector<corvane_test::CacheRow> rows = {
        {"cap width", base, profiles(16, 8, 20)},
        {"root width", base, profiles(15, 9, 20)},
        {"wall", base, profiles(15, 8, 21)},
        {"cap and root widths exchanged", base, profiles(8, 15, 20)},
        {"widths and wall in proportion (same ratios)", base, profiles(30, 16, 40), false},
    };
    corvane_test::check_cache_rows(rows);
}

}  // namespace
