#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/stop.hpp"
#include "interface/clad_partition.hpp"
#include "support/cache_rows.hpp"

namespace {

using corvane::clad_composite_curve;
using corvane::equilibrium_root;

// A Ramberg-Osgood-like 100-point curve on [s0, s99].
struct Curve {
    std::vector<double> s = std::vector<double>(101, 0.0), p = std::vector<double>(101, 0.0);
    Curve(double s0, double s99, double E, double n, double sigo)
    {
        for (int i = 0; i < 100; ++i) {
            s[i] = s0 + i * (s99 - s0) / 99;
            p[i] = (sigo / E) * std::pow(s[i] / sigo, n);
        }
    }
};

// Total strain on a curve (elastic plus the curve's plastic strain, straight segments).
double strain(const Curve& c, double E, double x)
{
    double pl = 0;
    if (x >= c.s[0]) {
        int k = std::min(98, int(99 * (x - c.s[0]) / (c.s[99] - c.s[0])));
        pl = c.p[k] + (c.p[k + 1] - c.p[k]) * (x - c.s[k]) / (c.s[k + 1] - c.s[k]);
    }
    return x / E + pl;
}

// Stress on a curve at a total strain, by bisection.
double stress_at(const Curve& c, double E, double eps)
{
    double lo = 0, hi = 10 * c.s[99];
    for (int it = 0; it < 200; ++it) {
        const double mid = (lo + hi) / 2;
        (strain(c, E, mid) < eps ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

class Clad : public ::testing::Test {
protected:
};

TEST_F(Clad, RootBalancesForceAndMatchesStrain)
{
    const Curve base(300, 650, 207000, 12, 450), clad(150, 500, 195000, 6, 250);
    const double r_o = 300.0 / 2 / 23, r_i = r_o - 1;
    double f = 3.0 / 23;
    const double r_c = r_i + f, area = r_o * r_o - r_i * r_i;
    const double w_b = (r_o * r_o - r_c * r_c) / area, w_c = (r_c * r_c - r_i * r_i) / area;
    for (double s : {250.0, 400.0, 520.0, 550.0}) {
        double eps = -1;
        int status = -1;
        equilibrium_root(f, s, r_o, r_i, base.s.data(), base.p.data(), 207000, clad.s.data(), clad.p.data(), 195000,
                         eps, status);
        ASSERT_EQ(status, 0) << s;
        const double x = stress_at(base, 207000, eps), c = stress_at(clad, 195000, eps);
        EXPECT_NEAR(w_b * x + w_c * c, s, 2e-3 * s) << s;
    }
}

TEST_F(Clad, MeanStressBeyondBothCurvesIsStatusOne)
{
    const Curve base(300, 650, 207000, 12, 450), clad(150, 500, 195000, 6, 250);
    const double r_o = 300.0 / 2 / 23, r_i = r_o - 1;
    double f = 3.0 / 23;
    const double r_c = r_i + f, area = r_o * r_o - r_i * r_i;
    const double top = (r_o * r_o - r_c * r_c) / area * 650 + (r_c * r_c - r_i * r_i) / area * 500;
    double eps = -5;
    int status = 0;
    equilibrium_root(f, top + 1, r_o, r_i, base.s.data(), base.p.data(), 207000, clad.s.data(), clad.p.data(), 195000,
                     eps, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(eps, -5.0);
}

TEST_F(Clad, EqualLayersGiveTheBaseCurveBack)
{
    Curve base(300, 650, 207000, 12, 450);
    const Curve clad = base, original = base;
    double f = 0.0;  // no clad: raised to 1e-6
    clad_composite_curve(f, 6.5, 5.5, base.s.data(), base.p.data(), 207000, clad.s.data(), clad.p.data(), 207000);
    EXPECT_EQ(f, double(1e-6f));
    // The composite runs from the lowest first point to the highest next-to-last point.
    EXPECT_DOUBLE_EQ(base.s[0], 300.0);
    EXPECT_NEAR(base.s[99], original.s[98], 1e-9);
    // Within the bracket width of the root finder (0.001 of the stress), each composite point lies on the
    // base curve.
    for (int i = 0; i < 100; ++i) {
        const double on_base = stress_at(original, 207000, base.p[i] + base.s[i] / 207000);
        EXPECT_NEAR(on_base, base.s[i], 1e-3 * base.s[i]) << i;
    }
}

TEST_F(Clad, CompositeLiesBetweenTheLayersAndIsIncreasing)
{
    Curve base(300, 650, 207000, 12, 450);
    const Curve clad(150, 500, 195000, 6, 250), original = base;
    double f = 3.0 / 23;
    const double r_o = 300.0 / 2 / 23;
    clad_composite_curve(f, r_o, r_o - 1, base.s.data(), base.p.data(), 207000, clad.s.data(), clad.p.data(), 195000);
    EXPECT_DOUBLE_EQ(base.s[0], 150.0);
    EXPECT_LE(base.s[99], original.s[98]);  // lowered where the clad runs out
    for (int i = 1; i < 100; ++i) {
        EXPECT_GT(base.s[i], base.s[i - 1]);
        EXPECT_GT(base.p[i], 0.0) << i;
        EXPECT_GE(base.p[i], base.p[i - 1]) << i;
    }
    // Points below the last non-positive plastic strain fall tenfold per point.
    EXPECT_DOUBLE_EQ(base.p[0], double(0.1f) * base.p[1]);
}

TEST_F(Clad, CurveWithoutAnyPartitionEndsTheAnalysis)
{
    Curve base(300, 650, 207000, 12, 450);
    const Curve clad(150, 500, 195000, 6, 250);
    base.s[98] = NAN;
    double f = 0.1;
    EXPECT_THROW(
        clad_composite_curve(f, 6.5, 5.5, base.s.data(), base.p.data(), 207000, clad.s.data(), clad.p.data(), 195000),
        corvane::LibraryStop);
}

}  // namespace

namespace {

// The composite curves kept from earlier calls are served only for the same arguments, bit for bit: a
// change of one point of any of the four curves, of either modulus or of the geometry gives a fresh
// curve.
TEST(CompositeCurvesKept, ServedOnlyForTheSameArguments)
{
    struct Args {
        Curve base{300, 650, 207000, 12, 450}, clad{150, 500, 195000, 6, 250};
        double f = 3.0 / 23, r_o = 300.0 / 2 / 23, E_b = 207000, E_c = 195000;
        std::vector<double> call() const
        {
            Curve out = base;
            double ff = f;
            clad_composite_curve(ff, r_o, r_o - 1, out.s.data(), out.p.data(), E_b, clad.s.data(), clad.p.data(), E_c);
            std::vector<double> v = out.s;
            v.insert(v.end(), out.p.begin(), out.p.end());
            v.push_back(ff);
            return v;
        }
    };
    const Args base;
    const auto v = corvane_test::variants_of(base, &Args::call);
    auto up = corvane_test::one_ulp_up;
    auto with = [&](auto change) { return v.with(change); };
    const auto b = v.same();
    const std::vector<corvane_test::CacheRow> rows = {
        {"clad fraction by one ulp", b, with([&](Args& k) { k.f = up(k.f); })},
        {"clad fraction below 1e-6", b, with([](Args& k) { k.f = 0.0; })},
        {"outer radius by one ulp", b, with([&](Args& k) { k.r_o = up(k.r_o); })},
        {"base modulus by one ulp", b, with([&](Args& k) { k.E_b = up(k.E_b); })},
        {"clad modulus by one ulp", b, with([&](Args& k) { k.E_c = up(k.E_c); })},
        {"base stress point", b, with([](Args& k) { k.base.s[40] += 1.0; })},
        {"base plastic strain point", b, with([](Args& k) { k.base.p[40] *= 1.5; })},
        {"clad stress point", b, with([](Args& k) { k.clad.s[40] += 1.0; })},
        {"clad plastic strain point", b, with([](Args& k) { k.clad.p[40] *= 1.5; })},
        {"the same arguments", b, b, false},
    };
    corvane_test::check_cache_rows(rows);

    // A curve that cannot be formed keeps nothing (it ends the analysis again); more curve sets than are
    // kept, then the first again: the same bits as a fresh call.
    corvane::forget_all_kept();
    const std::vector<double> first = base.call();
    Args broken = base;
    broken.base.s[98] = NAN;
    EXPECT_THROW(broken.call(), corvane::LibraryStop);
    EXPECT_THROW(broken.call(), corvane::LibraryStop);
    for (int k = 1; k <= 7; ++k) with([k](Args& a) { a.E_b = 207000 + k; })();
    EXPECT_EQ(corvane_test::bit_patterns(base.call()), corvane_test::bit_patterns(first));
}

}  // namespace
