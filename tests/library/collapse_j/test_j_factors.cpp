#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "collapse_j/j_factors.hpp"
#include "collapse_j/limit_load.hpp"
#include "collapse_j/material_curve.hpp"
#include "core/numerics.hpp"
#include "core/stop.hpp"
#include "stress_intensity/coef_tables.hpp"

using namespace corvane;

namespace {

constexpr double kE = 207000.0;
constexpr double kSy = 450.0;

// Power-law hardening eps_p = 0.002 (s/sy)^10 tabulated from 300 to 900 (MPa).
struct Curve {
    std::vector<double> s = std::vector<double>(101, 0.0);
    std::vector<double> p = std::vector<double>(101, 0.0);
    Curve()
    {
        for (int i = 0; i < 100; ++i) {
            s[i] = 300.0 + 600.0 * i / 99.0;
            p[i] = 0.002 * std::pow(s[i] / kSy, 10.0);
        }
    }
};

class JFactors : public ::testing::Test {
protected:
    void SetUp() override { prepare(1, 20.0); }
    static void prepare(int side, double dt) { prepare_j_tables(side, dt); }
    Curve curve;
    // Pipe: Rm = 150, t = 15 (D/t 21); embedded flaw height 2a = 3, c = 10, ligament d = 4.
    double Rm = 150.0, t = 15.0, Ro = 157.5, Ri = 142.5;
    double axial = 120.0, bending = 160.0, pressure = 0.0, endcap = 1.0;

    // The fixture's loads; the material of both layers (clad sy 500 unless given).
    JFactorLoads loads() const
    {
        return JFactorLoads{
            .tension = axial, .bending = bending, .stress_extra = 0.0, .pressure = pressure, .endcap_force = endcap};
    }
    JFactorMaterial material(const Curve& c, double sy_clad = 500.0) const
    {
        return JFactorMaterial{.E = kE,
                               .E_clad = kE,
                               .sy = kSy,
                               .sy_clad = sy_clad,
                               .curve_stress = c.s.data(),
                               .curve_plstrain = c.p.data()};
    }

    void embedded(double Lr, double d, double& f1, double& f3, double& f2)
    {
        embedded_flaw_j(3.0, 10.0, Ro, Ri, t, d, loads(), material(curve), Lr, f1, f3, f2);
    }
    void surface(int code, double Lr, double& f1, double& f2)
    {
        surface_flaw_j(code, 4.0, 20.0, Rm, t, 0.0, loads(), material(curve), Lr, f1, f2);
    }
};

double lr7(double a, double c, double Rm, double t, double d, double p, double endcap, double ax, double b)
{
    double aa = a, pp = p, axx = ax, bb = b, Lr = 0.0;
    limit_load_plain(7, aa, c, Rm, t, d, pp, endcap, axx, 0.0, bb, kSy, Lr);
    return Lr;
}

}  // namespace

TEST_F(JFactors, LowLoadRatioGivesUnitFactors)
{
    double f1 = 0, f2 = 0, f3 = 0;
    surface(3, 0.02, f1, f2);
    EXPECT_EQ(f1, 1.0);
    EXPECT_EQ(f2, 1.0);
    embedded(0.02, 4.0, f1, f3, f2);
    EXPECT_EQ(f1, 1.0);
    EXPECT_EQ(f2, 1.0);
    EXPECT_EQ(f3, 1.0);
    double d = 4.0;
    embedded_flaw_j_clad(3.0, 10.0, Ro, Ri, t, 2.0, d, loads(), material(curve), 0.0249, f1, f3, f2);
    EXPECT_EQ(f1 + f2 + f3, 3.0);
    surface_flaw_j_clad(4, 4.0, 20.0, Rm, t, 2.0, d, loads(), material(curve), 0.02, f1, f2);
    EXPECT_EQ(f1 + f2, 2.0);
}

TEST_F(JFactors, SurfaceFactorsRaiseJAboveElasticAndFallWithLoad)
{
    for (int code : {3, 4}) {
        prepare(code == 3 ? 1 : 2, 20.0);
        double prev1 = 1.0, prev2 = 1.0;
        for (double Lr : {0.3, 0.6, 0.9, 1.2, 1.5}) {
            double f1 = 0, f2 = 0;
            surface(code, Lr, f1, f2);
            EXPECT_GT(f1, 0.0);
            EXPECT_LE(f1, 1.0) << code << " " << Lr;
            EXPECT_LE(f2, 1.0) << code << " " << Lr;
            EXPECT_LE(f1, prev1 + 1e-3) << code << " " << Lr;
            EXPECT_LE(f2, prev2 + 1e-3) << code << " " << Lr;
            prev1 = f1;
            prev2 = f2;
        }
    }
}

TEST_F(JFactors, SurfaceFactorsUseClampedShape)
{
    double f1a = 0, f2a = 0, f1b = 0, f2b = 0;
    // Depths beyond 0.825 t and lengths shorter than the depth use the clamped shape; the limit load
    // still sees the real flaw, so compare two flaws whose limit loads agree: a/c above 1 (the limit
    // load raises c to a) against a/c = 1.
    surface_flaw_j(3, 4.0, 3.0, Rm, t, 0.0, loads(), material(curve), 0.8, f1a, f2a);
    surface_flaw_j(3, 4.0, 4.0, Rm, t, 0.0, loads(), material(curve), 0.8, f1b, f2b);
    EXPECT_DOUBLE_EQ(f1a, f1b);
    EXPECT_DOUBLE_EQ(f2a, f2b);
}

TEST_F(JFactors, SurfaceFactorAtHighLoadUsesLoadRatioItself)
{
    // From Lr = 2 on there is no relief: f depends on Lr only through the curve at Lr sy.
    double f1 = 0, f2 = 0, g1 = 0, g2 = 0;
    surface(3, 2.0, f1, f2);
    surface(3, 2.2, g1, g2);
    auto ratio = [&](double L) {
        const double st = L * kSy;
        return (curve_total_strain(st, kE, curve.s.data(), curve.p.data()) - st) / st;
    };
    const double r20 = ratio(2.0), r22 = ratio(2.2);
    // f = 1/sqrt(k V r): the ratio of the factors is sqrt(r(2.0)/r(2.2)) (V is the same).
    EXPECT_NEAR(g1 / f1, std::sqrt(r20 / r22), 1e-9);
    EXPECT_NEAR(g2 / f2, std::sqrt(r20 / r22), 1e-9);
}

TEST_F(JFactors, SurfaceCladWithoutCladMatchesPlain)
{
    double f1 = 0, f2 = 0, g1 = 0, g2 = 0, d = 0.0;
    surface(3, 0.9, f1, f2);
    surface_flaw_j_clad(3, 4.0, 20.0, Rm, t, 0.0, d, loads(), material(curve, kSy), 0.9, g1, g2);
    // Plain pipe's axial capacity of a part-through flaw carries the shape factor twice, the clad
    // functions once: with an axial stress the two agree closely but not to rounding.
    EXPECT_NEAR(g1, f1, 1e-4);
    EXPECT_NEAR(g2, f2, 1e-4);
}

TEST_F(JFactors, EmbeddedFactorContinuousAcrossThresholdAndTransition)
{
    const double height = 3.0, c = 10.0, d = 0.1, a = 1.5;  // near the surface: low threshold
    // Threshold load ratio Lthr as the relation defines it.
    const double de = equivalent_depth_plain(7, a, c, Rm, t, d, endcap, kSy);
    const double r = d / (2 * de + d);
    const double Lp = lr7(a, c, Rm, t, d, kSy * Ri * t / (Ro * Ro - Ri * Ri), endcap, 0, 0);
    const double Lm = lr7(a, c, Rm, t, d, 0, endcap, kSy, 0);
    const double Lb = lr7(
        a, c, Rm, t, d, 0, endcap, 0,
        16 * Ro * (Ro * Ro * Ro - Ri * Ri * Ri) / (3 * kPi_3_1415925 * (Ro * Ro * Ro * Ro - Ri * Ri * Ri * Ri)) * kSy);
    const double w = (Lp * pressure + Lm * axial + Lb * bending) / (Lm * (bending + axial + pressure));
    const double h = height / t;
    const double Lthr = (h + 1 + sp(6.223) * std::pow(h, sp(3.088))) * std::pow(r, sp(0.4507) * h + sp(0.5)) * w;
    ASSERT_GT(Lthr, 0.05);
    ASSERT_LT(Lthr, 1.0);

    double f1a, f3a, f2a, f1b, f3b, f2b;
    embedded(Lthr * (1 - 1e-7), d, f1a, f3a, f2a);
    embedded(Lthr * (1 + 1e-7), d, f1b, f3b, f2b);
    EXPECT_NEAR(f1a, f1b, 2e-4);
    EXPECT_NEAR(f3a, f3b, 2e-4);
    EXPECT_NEAR(f2a, (f1a + f3a) / 2, 1e-15);

    // Transition level: on the grid 1.1, 1.15, ...; case C above it gives f1 = f3 = f2.
    double lev = 0.0;
    for (int n = 0; n < 60 && lev == 0.0; ++n) {
        const double L = sp(1.05) + (n + 1) * sp(0.05);
        double g1, g3, g2;
        embedded(L + 1e-6, d, g1, g3, g2);
        if (g1 == g3) lev = L;
    }
    ASSERT_GT(lev, 1.0);
    double g1, g3, g2, h1, h3, h2;
    embedded(lev - 1e-6, d, g1, g3, g2);
    embedded(lev + 1e-6, d, h1, h3, h2);
    EXPECT_NE(g1, g3);
    EXPECT_EQ(h1, h3);
    EXPECT_EQ(h2, h1);
    EXPECT_NEAR(g1, h1, 2e-3);
    EXPECT_NEAR(g3, h3, 2e-3);
    // J/Je = 1/f^2 rises with the load ratio.
    double e1, e3, e2;
    embedded(0.5 * Lthr, d, e1, e3, e2);
    EXPECT_GT(e1, f1a - 1e-9);
    EXPECT_GT(f1b, h1);
}

TEST_F(JFactors, EmbeddedZeroLigamentIsFinite)
{
    double f1 = 0, f3 = 0, f2 = 0;
    for (double Lr : {0.3, 0.8, 1.3}) {
        embedded(Lr, 0.0, f1, f3, f2);
        EXPECT_TRUE(std::isfinite(f1) && std::isfinite(f3) && std::isfinite(f2)) << Lr;
        EXPECT_GT(f1, 0.0);
        EXPECT_LE(f1, 1.0 + 1e-6);
    }
}

TEST_F(JFactors, EmbeddedSaturatingCurveEndsAnalysis)
{
    // A curve whose plastic strain stops growing: the relief and the transition-level stepping cannot
    // reach their targets, and the analysis ends instead of looping.
    Curve flat;
    for (int i = 0; i < 100; ++i) flat.p[i] = std::min(flat.p[i], 0.0021);
    double f1 = 0, f3 = 0, f2 = 0;
    EXPECT_THROW(embedded_flaw_j(3.0, 10.0, Ro, Ri, t, 4.0, loads(), material(flat), 1.9, f1, f3, f2), LibraryStop);
}
