#include <gtest/gtest.h>

#include <cmath>

#include "collapse_j/reel_tip.hpp"
#include "collapse_j/tearing.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"

using namespace corvane;

TEST(CrackOpeningRatio, FullyReversedCycleValues) {
    // Beyond the flow-stress K (L > 1) and at L = 0, for the deepest point (alpha 3) and the
    // surface point of a surface flaw (alpha 1).
    EXPECT_NEAR(crack_opening_ratio(1.5, 3.0), 0.601, 1e-6);
    EXPECT_NEAR(crack_opening_ratio(1.5, 1.0), 0.672, 1e-6);
    EXPECT_NEAR(crack_opening_ratio(0.0, 3.0), 0.3725, 1e-6);
    EXPECT_NEAR(crack_opening_ratio(0.0, 1.0), 0.2325, 1e-6);
    // Closed form inside (0, 1): A0 = (0.825 - 0.34 a + 0.05 a^2) cos(pi L/2)^(1/a).
    const double L = 0.4, a = 3.0;
    const double A0 = (0.825 - 0.34 * a + 0.05 * a * a) * std::cbrt(std::cos(M_PI * L / 2.0));
    EXPECT_NEAR(crack_opening_ratio(L, a), (1.0 - A0 + (0.415 - 0.071 * a) * L) / 2.0, 1e-6);
}

TEST(CrackOpeningRatio, FiniteAtAndBeyondTheCosineZeros) {
    // L = 1 exactly (single-precision pi puts the cosine just below 0) and strong compression.
    for (double L : {1.0, -1.0, -1.5, -3.7}) {
        for (double alpha : {1.0, 3.0}) {
            EXPECT_TRUE(std::isfinite(crack_opening_ratio(L, alpha))) << L << " " << alpha;
        }
    }
    EXPECT_NEAR(crack_opening_ratio(1.0, 3.0), 0.601, 1e-6);  // continuous with L > 1
}

namespace {

// Bilinear base curve (initiation 0.2, 100; line 80 + 100 da, flat beyond 2) and clad curve
// (initiation 0.1, 40; line 30 + 100 da, flat beyond 1).
struct FrontJr {
    double kmat = -1.0, k1 = -1.0, k2 = -1.0, k3 = -1.0, j1 = -1.0, j2 = -1.0, j3 = -1.0;
    void run(int q, int code, int nclad, double a, const double* tear, double t = 20.0,
             double tc = 3.0) {
        front_point_jr(q, code, nclad, a, 50.0, 2.0, t, tc, tear, 0.2, 2.0e5 / (1.0 - 0.09), 0.3,
                       2.0e5, 100.0, 80.0, 100.0, 2.0, 0, 0.0, 0.0, 0.1, 40.0, 30.0, 100.0, 1.0,
                       0, 0.0, 0.0, kmat, k1, k2, k3, j1, j2, j3);
    }
};

}  // namespace

TEST(FrontPointJr, PlainPipeSameResistanceAtAllPoints) {
    const double tear[3] = {0.5, 0.0, 9.0};
    FrontJr r;
    r.run(1, 3, 0, 5.0, tear);
    EXPECT_DOUBLE_EQ(r.j1, 130.0);
    EXPECT_EQ(r.j2, r.j1);
    EXPECT_EQ(r.j3, r.j1);
    EXPECT_DOUBLE_EQ(r.kmat, std::sqrt(2.0e5 * 130.0 / (1.0 - 0.3 * 0.3)));
    EXPECT_EQ(r.k1, -1.0);
    // Point 2 has no tear: zero resistance on the blunting line.
    r.run(2, 3, 0, 5.0, tear);
    EXPECT_EQ(r.j1, 0.0);
    EXPECT_EQ(r.kmat, 0.0);
}

TEST(FrontPointJr, CladPipeMixesLayersAndWritesKmatOfPointOnly) {
    const double tear[3] = {0.0, 0.5, 0.0};
    const double Epw = 2.0e5 / (1.0 - 0.09);
    FrontJr r;
    // Inside surface flaw deeper than the clad: both layers.
    r.run(2, 4, 1, 5.0, tear);
    const double jb = 130.0, jc = 80.0;
    EXPECT_DOUBLE_EQ(r.j2, (jc * 3.0 + jb * 2.0) / 5.0);
    EXPECT_EQ(r.j3, -1.0);  // a surface flaw has no point 3
    EXPECT_DOUBLE_EQ(r.k2, std::sqrt(r.j2 * Epw));
    EXPECT_EQ(r.k1, -1.0);
    EXPECT_EQ(r.k3, -1.0);
    EXPECT_EQ(r.kmat, -1.0);
    // Flaw within the clad takes the clad curve.
    r = FrontJr{};
    r.run(2, 4, 1, 2.0, tear);
    EXPECT_DOUBLE_EQ(r.j1, jc);
    EXPECT_DOUBLE_EQ(r.j2, jc);
}
