#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "collapse_j/material_curve.hpp"
#include "collapse_j/relief.hpp"
#include "core/stop.hpp"

using namespace corvane;

namespace {

constexpr double kE = 207000.0;
constexpr double kSy = 450.0;
constexpr double kS0 = 400.0;
constexpr double kH = 3000.0;

// Linear hardening from s0 = 400 to 400 + 99 * 4 = 796: rho(L) = E (L sy - s0) / (H L sy).
struct Curve {
    std::vector<double> s = std::vector<double>(101, 0.0);
    std::vector<double> p = std::vector<double>(101, 0.0);
    Curve()
    {
        for (int i = 0; i < 100; ++i) {
            s[i] = kS0 + 4.0 * i;
            p[i] = (s[i] - kS0) / kH;
        }
    }
};

double rho_exact(double L)
{
    const double st = L * kSy;
    return st < kS0 ? 0.0 : kE * (st - kS0) / (kH * st);
}

}  // namespace

TEST(PlasticRatio, ZeroBelowFirstStressAndClosedFormAbove)
{
    const Curve c;
    EXPECT_EQ(plastic_ratio(0.8, kE, kSy, c.s.data(), c.p.data()), 0.0);
    for (double L : {0.95, 1.2, 1.7, 2.5}) {
        EXPECT_NEAR(plastic_ratio(L, kE, kSy, c.s.data(), c.p.data()), rho_exact(L), 1e-9) << L;
    }
}

TEST(ReliefBisect, OnsetLoadMatchesClosedForm)
{
    const Curve c;
    for (double V : {1.2, 1.6, 2.4}) {
        for (double k : {0.8241758, 1.0}) {
            const double target = 1.0 / (k * V);
            const double expect = kE * kS0 / (kH * kSy * (kE / kH - target));
            const double L1 = relief_bisect(V, k, kE, kSy, c.s.data(), c.p.data());
            EXPECT_NEAR(L1, expect, 2e-4) << "V=" << V << " k=" << k;
        }
    }
}

TEST(ReliefBisect, TargetOutsideBracketEndsAnalysis)
{
    const Curve c;
    // rho at the last curve stress is about 34.7: a target of 50 is never reached.
    EXPECT_THROW(relief_bisect(0.02, 1.0, kE, kSy, c.s.data(), c.p.data()), LibraryStop);
    // With sy = 1000 the bracket starts at 500 (rho 6.9); a target of 1 lies below it.
    EXPECT_THROW(relief_bisect(1.0, 1.0, kE, 1000.0, c.s.data(), c.p.data()), LibraryStop);
}

TEST(ReliefBisectB, EffectiveLoadSolvesReliefEquation)
{
    const Curve c;
    const double L1 = relief_bisect(1.5, 1.0, kE, kSy, c.s.data(), c.p.data());
    const double B = 0.4, A = 2.0;
    for (double Lr : {0.3, 0.9, 1.3}) {
        const double L = relief_bisect_b(Lr, L1, B, A, kE, kSy, c.s.data(), c.p.data());
        EXPECT_GT(L, L1);
        EXPECT_LT(L, 2.0);
        const double z = A * std::pow(std::abs(rho_exact(L) - rho_exact(L1)), B);
        EXPECT_NEAR((1.0 - std::exp(-z)) * L, Lr, 2e-3) << Lr;
    }
    // Lr beyond what the relief reaches by L = 2 ends the analysis.
    EXPECT_THROW(relief_bisect_b(2.5, L1, B, A, kE, kSy, c.s.data(), c.p.data()), LibraryStop);
}

TEST(ReliefClad, SameCurveAndPropertiesGivePlainResults)
{
    const Curve c;
    const double L1 = relief_bisect(1.5, 0.8241758, kE, kSy, c.s.data(), c.p.data());
    const CladReliefBlock block{.a = 5.0,
                                .c = 20.0,
                                .offset = 0.0,
                                .t = 25.0,
                                .ttclad = 3.0,
                                .nccode = 4,
                                .point = 1,
                                .E = kE,
                                .E2 = kE,
                                .sy = kSy,
                                .curve_stress = c.s.data(),
                                .curve_plstrain = c.p.data(),
                                .curve_stress2 = c.s.data(),
                                .curve_plstrain2 = c.p.data()};
    const double L1c = relief_bisect_clad(1.5, 0.8241758, block);
    EXPECT_EQ(L1, L1c);
    const double L = relief_bisect_b(0.9, L1, 0.4, 2.0, kE, kSy, c.s.data(), c.p.data());
    const double Lc = relief_bisect_clad_b(0.9, L1, 0.4, 2.0, block);
    EXPECT_EQ(L, Lc);
    // Only E, sy and the first curve are read.
    CladReliefBlock other = block;
    other.a = 1, other.c = 2, other.offset = 3, other.t = 4, other.ttclad = 5, other.nccode = 3, other.point = 2;
    other.E2 = 1.0;
    other.curve_stress2 = other.curve_plstrain2 = nullptr;
    EXPECT_EQ(plastic_ratio(1.3, kE, kSy, c.s.data(), c.p.data()), plastic_ratio_clad(1.3, other));
}

TEST(ElasticJQuadratic, InteractionFormAndSingleLoadZero)
{
    // x1 x5 (c1 x1 + c2 x2) + x2 x6 (c3 x2 + c4 x3) + x3 x4 (c5 x3 + c6 x1)
    EXPECT_DOUBLE_EQ(elastic_j_quadratic(1, 2, 3, 4, 5, 6, 99, 1, 1, 1, 1, 1, 1), 1 * 5 * 3 + 2 * 6 * 5 + 3 * 4 * 4);
    // One load type alone (the other ratios and the mixed two-load ratios without it are 0) gives 0.
    EXPECT_EQ(elastic_j_quadratic(1, 0, 0, 1, 0, 1, 0, 2, 3, 4, 5, 6, 7), 0.0);
}
