#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/gauss.hpp"
#include "core/numerics.hpp"
#include "stress_intensity/ec02.hpp"
#include "stress_intensity/ec_tables.hpp"
#include "stress_intensity/interp.hpp"

using namespace corvane;
namespace T = corvane::ec_tables;

namespace {

// 100-point profile in the EC02 coordinate (-1 other surface .. +1 reference surface).
struct Ec02Profile {
    double X[100], S[100];
    EcTipArrays tips;
    template <class F>
    explicit Ec02Profile(F stress)
    {
        for (int i = 0; i < 100; ++i) {
            X[i] = -1.0 + 2.0 * i / 99.0;
            S[i] = stress(X[i]);
        }
        ec02_tip_stresses(100, X, S, tips);
    }
};

struct Ec02K {
    double r, c, o;
};

Ec02K ec02(const Ec02Profile& pr, double e, double a, double c, double h)
{
    Ec02K k{};
    ec02_sif(e, a, c, h, k.r, k.c, k.o, h, e, 100, pr.X, pr.S, pr.tips);
    return k;
}

double phi(double y) { return std::sqrt(1.0 + 1.464 * std::pow(y <= 1.0 ? y : 1.0 / y, 1.65)); }

}  // namespace

TEST(Ec02Tables, WeightFunctionsHoldTheBoundNodesSumsAndOrder)
{
    const HeldGaussRule gl = gauss_legendre_sp(48);
    EXPECT_EQ(T::kWtip[0], sp(0.003254));
    EXPECT_EQ(T::kWtip[23], sp(0.203451));
    EXPECT_EQ(T::kWtip[24], sp(0.225291));
    EXPECT_EQ(T::kWtip[46], sp(12.0861));
    EXPECT_EQ(T::kWtip[47], sp(16.9083));
    EXPECT_EQ(T::kWc[0], sp(3.96304));
    EXPECT_EQ(T::kWc[23], sp(0.215891));
    EXPECT_EQ(T::kWc[24], sp(0.200867));
    EXPECT_EQ(T::kWc[47], sp(0.006551));
    double st = 0.0, sc = 0.0;
    for (int j = 0; j < 48; ++j) {
        st += gl->w[j] * T::kWtip[j];
        sc += gl->w[j] * T::kWc[j];
        if (j > 0) {
            EXPECT_GT(T::kWtip[j], T::kWtip[j - 1]) << j;
            EXPECT_LT(T::kWc[j], T::kWc[j - 1]) << j;
        }
    }
    EXPECT_NEAR(st, 0.99447, 5e-6);
    EXPECT_NEAR(sc, 1.00055, 5e-6);
}

TEST(Ec02Tables, BoundaryFactorsHoldTheBoundRowsAndColumns)
{
    const double t1[11] = {0.98617,  0.96557,  0.96026,  0.957499, 0.949641, 0.932226,
                           0.904618, 0.869151, 0.830923, 0.798855, 0.784003};
    const double t2[11] = {0.98617, 1.03014, 1.08763, 1.14545, 1.19321, 1.22359,
                           1.23236, 1.22085, 1.19432, 1.16441, 1.14845};
    const double t3[11] = {0.419344, 0.433788, 0.444613, 0.444616, 0.419338, 0.379627,
                           0.321853, 0.260479, 0.206321, 0.1666,   0.14857};
    const double t4[11] = {0.419344, 0.382798, 0.551921, 0.872977, 1.25489, 1.58754,
                           1.80077,  1.84731,  1.77915,  1.64476,  1.57731};
    for (int j = 0; j < 11; ++j) {
        EXPECT_EQ(T::kT1[5][j], sp(t1[j])) << j;
        EXPECT_EQ(T::kT2[5][j], sp(t2[j])) << j;
        EXPECT_EQ(T::kT3[9][j], sp(t3[j])) << j;
        EXPECT_EQ(T::kT4[9][j], sp(t4[j])) << j;
        for (auto* t : {T::kT1, T::kT2, T::kT3, T::kT4}) EXPECT_EQ(t[0][j], 1.0);
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(T::kT1[i][0], T::kT2[i][0]) << i;
        EXPECT_EQ(T::kT3[i][0], T::kT4[i][0]) << i;
        // epsilon = 1 column: the near-surface tables at every tenth point (T1 at 0.5 as quoted).
        if (i != 5) {
            EXPECT_EQ(T::kT1[i][10], T::kV1[10 * i]) << i;
        }
        EXPECT_EQ(T::kT3[i][10], T::kV2[10 * i]) << i;
        EXPECT_EQ(T::kT2[i][10], T::kV3[10 * i]) << i;
        EXPECT_EQ(T::kT4[i][10], T::kV3[10 * i]) << i;
    }
    EXPECT_EQ(T::kT1[5][10], sp(0.784003));
    EXPECT_EQ(T::kV1[50], sp(0.784004));
}

TEST(Ec02Tables, CentredPolynomialsReproduceTheStripFormula)
{
    const double u1[9] = {0.999474, -0.456404, -0.58145, 10.1459, -52.514, 145.669, -223.763, 179.069, -58.2083};
    const double u2[9] = {0.999132, 0.0749239, -1.17026, 17.1651, -83.4001, 223.859, -329.576, 250.802, -75.595};
    for (int m = 0; m < 9; ++m) {
        EXPECT_EQ(T::kU1[0][m], sp(u1[m]));
        EXPECT_EQ(T::kU2[0][m], sp(u2[m]));
    }
    double p1[9], p2[9];
    ec02_table_interp(0.0, p1, p2);
    for (int i = 1; i <= 70; ++i) {
        const double l = i / 100.0;
        const double strip = (1 - 0.025 * l * l + 0.06 * std::pow(l, 4)) * std::sqrt(1 / std::cos(M_PI * l / 2));
        double q1, q2;
        polynomial8(l, p1, q1);
        polynomial8(l, p2, q2);
        EXPECT_NEAR(q1 / std::sqrt(1 - l) / strip, 1.0, 1e-3) << l;
        EXPECT_NEAR(q2 / strip, 1.0, 1e-3) << l;
    }
}

TEST(Ec02Tables, CoefficientInterpolationExtrapolatesTheLastInterval)
{
    double p1[9], p2[9], a1[9], a2[9], b1[9], b2[9];
    ec02_table_interp(sp(0.8), a1, a2);
    ec02_table_interp(sp(0.9), b1, b2);
    ec02_table_interp(0.95, p1, p2);
    for (int m = 0; m < 9; ++m) {
        EXPECT_NEAR(a1[m], T::kU1[8][m], 1e-12);
        EXPECT_NEAR(p1[m], b1[m] + 0.5 * (b1[m] - a1[m]), 1e-6 * (1 + std::fabs(b1[m])));
        EXPECT_NEAR(p2[m], b2[m] + 0.5 * (b2[m] - a2[m]), 1e-6 * (1 + std::fabs(b2[m])));
    }
}

TEST(Ec02Fits, ClosedFormsAtTellingPoints)
{
    EXPECT_NEAR(shape_factor_root(1.0), std::sqrt(2.464), 1e-6);
    EXPECT_NEAR(ec_fit_b(1.0), 1.0, 1e-6);  // all weight on the weight-function term at a/c = 1
    EXPECT_NEAR(ec_fit_c(0.5), 1 + 0.045045 * 0.25 + 0.235772 * 0.0625, 1e-6);
    EXPECT_NEAR(ec_boundary_g(0.5, 0.25), 1 - 0.0625 * std::sqrt(1.6) / 2.0, 1e-6);
    EXPECT_NEAR(ec_fit_e(0.0, 4.0), 0.5, 1e-12);
    double w;
    ec_fit_ratio(0.6, 0.0, w);
    EXPECT_NEAR(w, 0.0, 1e-6);
    ec_fit_ratio(0.6, 1.0, w);
    EXPECT_NEAR(w, 1.0, 1e-6);
}

TEST(Ec02Tables, BoundaryInterpolationExchangesPairsForTheOtherTip)
{
    double c[4], d[4], rf, cf;
    int i, i1, j, j1;
    ec02_table_interp2d(0.5, 0.3, 0.35, c[0], c[1], c[2], c[3], i, i1, j, j1, rf, cf);
    EXPECT_EQ(i, 5);
    EXPECT_EQ(j, 3);
    ec02_table_interp2d(0.3, 0.5, -0.35, d[0], d[1], d[2], d[3], i, i1, j, j1, rf, cf);
    EXPECT_EQ(c[0], d[2]);
    EXPECT_EQ(c[1], d[3]);
    EXPECT_EQ(c[2], d[0]);
    EXPECT_EQ(c[3], d[1]);
    // lambda from 0.9 to 1 uses row 9 unchanged.
    ec02_table_interp2d(0.95, 0.1, 0.0, c[0], c[1], c[2], c[3], i, i1, j, j1, rf, cf);
    EXPECT_EQ(i, 9);
    EXPECT_EQ(i1, 9);
    EXPECT_EQ(rf, 0.0);
    EXPECT_EQ(c[0], T::kT1[9][0]);
}

TEST(Ec02Sif, SmallCentredFlawMatchesTheEmbeddedEllipseClosedForm)
{
    const Ec02Profile uniform([](double) { return 1.0; });
    const double h = 10.0, a = 0.4;
    for (double y : {0.05, 0.2, 0.5, 0.8, 1.0}) {
        const Ec02K k = ec02(uniform, 0.0, a, a / y, h);
        const double ref = std::sqrt(M_PI * a) / phi(y);
        EXPECT_NEAR(k.r / ref, 1.0, 0.01) << y;
        EXPECT_NEAR(k.o / ref, 1.0, 0.01) << y;
        EXPECT_NEAR(k.c / (std::sqrt(y) * ref), 1.0, 0.01) << y;
    }
}

TEST(Ec02Sif, LongFlawLimitIsTheStripFormula)
{
    // a/c -> 0: the height tips take the centre-cracked strip solution.
    const Ec02Profile uniform([](double) { return 1.0; });
    const double h = 1.0;
    for (double lam : {0.2, 0.4, 0.6}) {
        const Ec02K k = ec02(uniform, 0.0, lam, 1e9, h);
        const double strip =
            (1 - 0.025 * lam * lam + 0.06 * std::pow(lam, 4)) * std::sqrt(1 / std::cos(M_PI * lam / 2));
        EXPECT_NEAR(k.r / (std::sqrt(M_PI * lam) * strip), 1.0, 2e-3) << lam;
    }
}

TEST(Ec02Sif, CentredFlawUnderSymmetricStressHasEqualHeightTips)
{
    const Ec02Profile uniform([](double) { return 1.0; });
    const Ec02Profile parabola([](double x) { return 1.0 + 3.0 * x * x; });
    for (const Ec02Profile* pr : {&uniform, &parabola}) {
        for (double a : {0.1, 0.4, 0.7}) {
            const Ec02K k = ec02(*pr, 0.0, a, 2.0 * a, 1.0);
            EXPECT_NEAR(k.r / k.o, 1.0, 2e-4) << a;
        }
    }
}

TEST(Ec02Sif, MirroredProfileAndOffsetSwapTheHeightTips)
{
    auto f = [](double x) { return 50.0 + 80.0 * x + 30.0 * x * x * x; };
    const Ec02Profile pr(f);
    const Ec02Profile mirrored([&](double x) { return f(-x); });
    for (double e : {0.1, 0.35, 0.6}) {
        for (double y : {0.3, 1.0, 2.5}) {
            const double a = 0.3;
            const Ec02K k = ec02(pr, e, a, a / y, 1.0);
            const Ec02K m = ec02(mirrored, -e, a, a / y, 1.0);
            EXPECT_NEAR(m.r, k.o, 1e-9 * std::fabs(k.o)) << e << " " << y;
            EXPECT_NEAR(m.o, k.r, 1e-9 * std::fabs(k.r)) << e << " " << y;
            EXPECT_NEAR(m.c, k.c, 1e-9 * std::fabs(k.c)) << e << " " << y;
        }
    }
}

TEST(Ec02Sif, UniformStressGivesEqualIntegralsAndLinearityInStress)
{
    const Ec02Profile one([](double) { return 1.0; });
    const Ec02Profile three([](double) { return 3.0; });
    double ir, ic, io;
    ec02_gauss_integrate(0.3, ir, ic, io, 1.0, 0.4, 100, one.X, one.S, one.tips);
    EXPECT_NEAR(ir, io, 1e-12);
    EXPECT_NEAR(ir, std::sqrt(kPi_3_1415927 * 0.3) / (kPi_3_1415927 / 2) * 0.99447, 1e-5);
    const Ec02K k1 = ec02(one, 0.3, 0.25, 0.6, 1.0);
    const Ec02K k3 = ec02(three, 0.3, 0.25, 0.6, 1.0);
    EXPECT_NEAR(k3.r, 3 * k1.r, 1e-12);
    EXPECT_NEAR(k3.o, 3 * k1.o, 1e-12);
    EXPECT_NEAR(k3.c, 3 * k1.c, 1e-12);
}

TEST(Ec02Sif, ShapeBranchesMeetAtEqualAxesForASmallFlaw)
{
    // y = 1 takes the first branch; just above it the fit e and the factor sqrt(c/a) on the tips.
    const Ec02Profile uniform([](double) { return 1.0; });
    const Ec02K at = ec02(uniform, 0.0, 0.05, 0.05, 1.0);
    const Ec02K above = ec02(uniform, 0.0, 0.05, 0.05 / (1 + 1e-9), 1.0);
    EXPECT_NEAR(above.r / at.r, 1.0, 1e-2);
    EXPECT_NEAR(above.c / at.c, 1.0, 1e-2);
    // a/c = 4: the height tips carry (c/a) sqrt(pi a)/Phi(c/a), the length tip sqrt(pi a)/Phi(c/a).
    const double a = 0.04, c = 0.01;
    const Ec02K k = ec02(uniform, 0.0, a, c, 1.0);
    const double ref = std::sqrt(M_PI * a) / phi(c / a);
    EXPECT_NEAR(k.r / (0.25 * ref), 1.0, 0.01);
    EXPECT_NEAR(k.c / (0.5 * ref), 1.0, 0.01);
}

TEST(Ec02Sif, NearerSurfaceRaisesItsTip)
{
    const Ec02Profile uniform([](double) { return 1.0; });
    const Ec02K centred = ec02(uniform, 0.0, 0.3, 0.6, 1.0);
    const Ec02K offset = ec02(uniform, 0.5, 0.3, 0.6, 1.0);
    EXPECT_GT(offset.r, centred.r);
    EXPECT_GT(offset.r, offset.o);
    EXPECT_TRUE(std::isfinite(offset.c));
}

TEST(Ec02Tables, ValuesBeyondTheTablesStayInsideThem)
{
    // A flaw touching a surface is outside the solution; the lookups must still stay in the tables.
    double c[4], rf, cf;
    int i, i1, j, j1;
    ec02_table_interp2d(1.3, 0.2, 1.2, c[0], c[1], c[2], c[3], i, i1, j, j1, rf, cf);
    EXPECT_EQ(i, 9);
    EXPECT_EQ(j, 10);
    EXPECT_EQ(c[0], T::kT1[9][10]);
    const Ec02Profile uniform([](double) { return 1.0; });
    const Ec02K k = ec02(uniform, 0.5, 0.6, 1.0, 1.0);  // reaches past the reference surface
    (void)k;
}
