#include <gtest/gtest.h>

#include <cmath>

#include "core/numerics.hpp"
#include "stress_intensity/thru_circ.hpp"

using namespace corvane;

namespace {
double K(double sm, double sb, double c, double R, double t)
{
    double k = -1;
    thru_circ_k(sm, sb, c, R, t, k);
    return k;
}
double F(double theta, double sm, double sb, double R, double t)
{
    double f = -1;
    thru_circ_factors(theta, sm, sb, R, t, f);
    return f;
}
const double kPi = kPi_3_141593;
}  // namespace

TEST(ThruCirc, SmallCrackTendsToTheGriffithCrack)
{
    // R = 100, t = 10, c = 0.1: K / (sigma sqrt(pi c)) = 1 for membrane and for bending.
    EXPECT_NEAR(K(1, 0, 0.1, 100, 10) / std::sqrt(kPi * 0.1), 1.0, 5e-5);
    EXPECT_NEAR(K(0, 1, 0.1, 100, 10) / std::sqrt(kPi * 0.1), 1.0, 5e-5);
}

TEST(ThruCirc, LinearInTheTwoStresses)
{
    const double R = 250, t = 20, c = 120;
    const double km = K(100, 0, c, R, t), kb = K(0, 100, c, R, t);
    EXPECT_GT(km, 0);
    EXPECT_GT(kb, 0);
    EXPECT_LT(kb, km);  // bending opens a circumferential crack less than membrane stress
    EXPECT_NEAR(K(100, 100, c, R, t), km + kb, 1e-12 * km);
    EXPECT_NEAR(K(200, 200, c, R, t), 2 * (km + kb), 1e-12 * km);
    EXPECT_NEAR(K(-50, 30, c, R, t), -0.5 * km + 0.3 * kb, 1e-12 * km);
    // K = sqrt(pi c) F(c/R).
    EXPECT_NEAR(K(100, 40, c, R, t), std::sqrt(kPi * c) * F(c / R, 100, 40, R, t), 1e-12 * km);
}

TEST(ThruCirc, ZeroLengthAndDegenerateAngleGiveZero)
{
    EXPECT_EQ(K(100, 50, 0.0, 100, 10), 0.0);
    EXPECT_EQ(F(1e-21, 100, 50, 100, 10), 0.0);
    EXPECT_EQ(F(0.0, 100, 50, 100, 10), 0.0);
}

TEST(ThruCirc, BulgingFormsMeetAtUnitShellParameter)
{
    // lambda = (theta/2)/beta with beta = sqrt(t/R)/kappa: theta = 2 beta gives lambda = 1.
    const double R = 100, t = 4;
    const double beta = std::sqrt(t / R) / sp(1.81784);
    const double below = F(2 * beta * (1 - 1e-9), 1, 0, R, t);
    const double above = F(2 * beta * (1 + 1e-9), 1, 0, R, t);
    EXPECT_NEAR(below / above, 1.0, 1e-4);
    // Both bulging forms give about 1.1670 g at lambda = 1.
    const double g = std::sqrt(1 / std::cos(beta));
    EXPECT_NEAR(g * (1 + kPi / 16 - sp(0.0293)), 1.1670 * g, 1e-4);
    EXPECT_NEAR(g * (std::sqrt(2 * std::sqrt(2.0) / kPi) + std::pow(sp(0.179), sp(0.885))), 1.1670 * g, 2e-4);
}

TEST(ThruCirc, GrowsWithCrackLength)
{
    const double R = 150, t = 15;
    double prev = 0;
    for (double c = 1; c < 0.9 * kPi * R; c *= 1.3) {
        const double f = F(c / R, 1, 1, R, t);
        EXPECT_GT(f, prev) << c;
        EXPECT_TRUE(std::isfinite(f));
        prev = f;
    }
}
