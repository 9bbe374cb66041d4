#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "collapse_j/collapse_common.hpp"
#include "collapse_j/limit_load.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "support/cache_rows.hpp"

using namespace corvane;

namespace {

class PlainCollapse : public ::testing::Test {
protected:
    void SetUp() override
    {
        g::aspect_warning = 0;
        g::aspect_warning_guard = 0;
    }
};

struct Loads {
    double p = 0, ax = 0, b = 0, e = 1;
};

double lr_plain(int code, double a, double c, double Rm, double t, Loads L, double sy)
{
    double Lr = -1;
    limit_load_plain(code, a, c, Rm, t, 0.0, L.p, L.e, L.ax, 0.0, L.b, sy, Lr);
    return Lr;
}

uint64_t bits(double x) { return std::bit_cast<uint64_t>(x); }

// Kanninen et al. (1976) net-section collapse of a thin pipe with a through-wall crack of half-angle
// theta under membrane stress sm and outer-fibre bending stress sb (factored): the load factor at
// which M_L = 2 sy Rm^2 t (2 sin(beta) - sin(theta)), beta = (pi - theta - pi sm/sy)/2, carries the
// moment; solved here by plain bisection.
double kanninen_through_lr(double Rm, double t, double theta, double sm, double sb, double sy)
{
    const double pi = std::acos(-1.0);
    const double Ro = Rm + t / 2, Ri = Rm - t / 2;
    const double M1 = sb * pi * (std::pow(Ro, 4) - std::pow(Ri, 4)) / (4 * Ro);  // moment at unit factor
    auto excess = [&](double lam) {
        const double beta = (pi - theta - pi * lam * sm / sy) / 2;
        return 2 * sy * Rm * Rm * t * (2 * std::sin(beta) - std::sin(theta)) - lam * M1;
    };
    double lo = 0, hi = 50;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (excess(mid) > 0 ? lo : hi) = mid;
    }
    return 2 / (lo + hi);
}

double von_mises(double s1, double s2, double s3)
{
    return std::sqrt(0.5 * ((s1 - s2) * (s1 - s2) + (s2 - s3) * (s2 - s3) + (s3 - s1) * (s3 - s1)));
}

}  // namespace

TEST_F(PlainCollapse, NoLoadGivesZero)
{
    for (int code : {3, 4, 7, 8}) {
        EXPECT_EQ(lr_plain(code, 2, 20, 100, 10, Loads{0.0, 0.0009, 0.0009}, 400), 0.0) << code;
        EXPECT_EQ(lr_plain(code, 2, 20, 100, 10, Loads{-5.0, -50.0, -30.0}, 400), 0.0) << code;
    }
    // Compression alone never becomes a load ratio; with bending the bending ratio stands alone.
    EXPECT_EQ(lr_plain(3, 2, 20, 100, 10, Loads{0, -100, 0}, 400), 0.0);
    const double Lb = lr_plain(3, 2, 20, 100, 10, Loads{0, 0, 100}, 400);
    EXPECT_EQ(lr_plain(3, 2, 20, 100, 10, Loads{0, -100, 100}, 400), Lb);
}

TEST_F(PlainCollapse, SingleLoadRatiosAreExact)
{
    const double Rm = 100, t = 10, sy = 400, sb = 120, sm = 90;
    const double Ro = Rm + t / 2, Ri = Ro - t;
    const double sbf = sb / sp(0.99);
    const double smf = sm / (sp(0.99) - sp(0.045) * ((5 / (2 * Ro / t)) * (5 / (2 * Ro / t))));
    struct Case {
        int code;
        double a, c, depth, length;
    };
    for (const Case& k : {Case{3, 3, 20, 3, 20}, Case{4, 3, 20, 3, 20}, Case{7, 2, 10, 4, 10}, Case{3, 0, 20, 0, 20}}) {
        double a_c = k.depth / k.length;
        const double Fb = moment_cap_surface_a(k.code == 7 ? 3 : k.code, Ro / t, Ri / t, k.depth / t, a_c);
        EXPECT_EQ(lr_plain(k.code, k.a, k.c, Rm, t, Loads{0, 0, sb}, sy), (sbf + 0.0) / (sy * Fb)) << k.code;
        a_c = k.depth / k.length;
        const double Fm = axial_cap_surface(k.code == 7 ? 3 : k.code, Ro / t, Ri / t, k.depth / t, a_c);
        EXPECT_EQ(lr_plain(k.code, k.a, k.c, Rm, t, Loads{0, sm, 0}, sy), smf / (sy * Fm)) << k.code;
    }
    double c = 0.5 * Rm;
    const double Fb = moment_cap_through_a(Ro, Ri, Ro / t, Ri / t, c);
    EXPECT_EQ(lr_plain(8, 0.5 * Rm, 0, Rm, t, Loads{0, 0, sb}, sy), (sbf + 0.0) / (sy * Fb));
}

TEST_F(PlainCollapse, QuotedThroughWallValues)
{
    // theta = pi/4, bending 100, sy 400.
    EXPECT_NEAR(lr_plain(8, 25 * M_PI, 0, 100, 10, Loads{0, 0, 100}, 400), 0.33202, 5e-6);
    // theta = pi/2: axial capacity 1/6, Lr = 6 sm' / sy.
    double c = kPi_3_1415925 / 2 * 100;
    EXPECT_NEAR(axial_cap_through(105, 95, c), 1.0 / 6.0, 1e-7);
    const double smf = 20 / (sp(0.99) - sp(0.045) * (5 / 21.0) * (5 / 21.0));
    EXPECT_NEAR(lr_plain(8, M_PI / 2 * 100, 0, 100, 10, Loads{0, 20, 0}, 400), 6 * smf / 400, 1e-6);
}

TEST_F(PlainCollapse, AxialFactorAtDiameterRatioTen)
{
    // Rm 45, t 10: D/t = 2 Ro / t = 10, factor 1 / (0.99 - 0.045 x 0.25).
    double c = 30;
    const double Fm = axial_cap_through(50, 40, c);
    const double Lr = lr_plain(8, 30, 0, 45, 10, Loads{0, 100, 0}, 400);
    EXPECT_EQ(Lr, 100 / (sp(0.99) - sp(0.045) * 0.25) / (400 * Fm));
    EXPECT_NEAR(Lr * 400 * Fm, 100 / 0.97875, 1e-5);
}

TEST_F(PlainCollapse, CallerLoadsRestoredBitForBit)
{
    const double ps[] = {0.0, -0.0, 12.3456789, -4.0, 1e-310};
    const double axs[] = {0.0, 87.654321, -33.3};
    const double bs[] = {0.0, -0.0, 123.456, 1e-3};
    for (int code : {3, 4, 5, 7, 8}) {
        for (double p0 : ps) {
            for (double ax0 : axs) {
                for (double b0 : bs) {
                    double a = (code == 8) ? 60 : 2, p = p0, ax = ax0, b = b0, Lr = -7;
                    try {
                        limit_load_plain(code, a, 20, 100, 10, 0, p, 1, ax, 0, b, 400, Lr);
                    } catch (const LibraryStop&) {}
                    EXPECT_EQ(bits(p), bits(p0));
                    EXPECT_EQ(bits(ax), bits(ax0));
                    EXPECT_EQ(bits(b), bits(b0));
                    EXPECT_FALSE(std::isnan(Lr));
                    if (code == 5) {
                        EXPECT_EQ(Lr, -7);  // no solution for an unknown code
                    }
                }
            }
        }
    }
}

TEST_F(PlainCollapse, LoadsRestoredWhenTheAnalysisStops)
{
    double p = 10, ax = 20, b = 30;
    try {
        collapse_detail::ScopedLoadFactors guard(p, ax, b, 100, 10);
        EXPECT_EQ(b, 30 / sp(0.99));
        EXPECT_EQ(p, 10 / sp(0.99));
        bare_stop("limit_load_plain");
    } catch (const LibraryStop&) {}
    EXPECT_EQ(p, 10);
    EXPECT_EQ(ax, 20);
    EXPECT_EQ(b, 30);

    // A real stop: an external pressure whose hoop compression yields the wall below the search
    // range ends the analysis; the caller's loads are back.
    double a = 3, p2 = -30, ax2 = 50, b2 = 100, Lr = -1;
    EXPECT_THROW(limit_load_plain(3, a, 20, 100, 10, 0, p2, 1, ax2, 0, b2, 400, Lr), LibraryStop);
    EXPECT_EQ(p2, -30);
    EXPECT_EQ(ax2, 50);
    EXPECT_EQ(b2, 100);
}

TEST_F(PlainCollapse, ThroughWallHalfLengthCappedInCallersVariable)
{
    const double Rm = 100;
    double a = 1.2 * M_PI * Rm, p = 0, ax = 0, b = 100, Lr = -1;
    limit_load_plain(8, a, std::numeric_limits<double>::quiet_NaN(), Rm, 10, 0, p, 1, ax, 0, b, 400, Lr);
    EXPECT_EQ(a, sp(0.95) * kPi_3_1415925 * Rm);
    EXPECT_TRUE(std::isfinite(Lr));
    // Pressure alone: the capacity functions are not called, the half-length comes back unchanged.
    double a2 = 1.2 * M_PI * Rm, p2 = 10, ax2 = 0, b2 = 0, Lr2 = -1;
    limit_load_plain(8, a2, 0, Rm, 10, 0, p2, 1, ax2, 0, b2, 400, Lr2);
    EXPECT_EQ(a2, 1.2 * M_PI * Rm);
    EXPECT_GT(Lr2, 0);
}

TEST_F(PlainCollapse, AspectRuleAndEmbeddedFlaw)
{
    const Loads L{5, 40, 80};
    // a/c = 1 exactly: nothing raised, no warning.
    lr_plain(3, 5, 5, 100, 10, L, 400);
    EXPECT_EQ(g::aspect_warning, 0);
    // Code 7, a = 3, c = 5: depth 6 > 5, solved as an outside flaw of depth 6 and length 6.
    double a = 3, c = 5;
    const double L7 = lr_plain(7, a, c, 100, 10, L, 400);
    EXPECT_EQ(g::aspect_warning, 1);
    EXPECT_EQ(g::aspect_warning_guard, 1);
    EXPECT_EQ(L7, lr_plain(3, 6, 6, 100, 10, L, 400));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(c, 5);
    // Set once: with the guard up a cleared flag stays clear.
    g::aspect_warning = 0;
    lr_plain(3, 5.0005, 5, 100, 10, L, 400);
    EXPECT_EQ(g::aspect_warning, 0);
    g::aspect_warning_guard = 0;
    const double L1 = lr_plain(3, 5.0005, 5, 100, 10, L, 400);
    EXPECT_EQ(g::aspect_warning, 1);
    EXPECT_EQ(L1, lr_plain(3, 5.0005, 5.0005, 100, 10, L, 400));
}

TEST_F(PlainCollapse, CapacityFunctionsFloorAspectAndWallRatioThreshold)
{
    double a_c = 0.0;
    const double Fb = moment_cap_surface_a(3, 5.5, 4.5, 0.2, a_c);
    EXPECT_EQ(a_c, sp(0.000001));
    EXPECT_TRUE(std::isfinite(Fb));
    a_c = 1e-9;
    axial_cap_surface(4, 5.5, 4.5, 0.2, a_c);
    EXPECT_EQ(a_c, sp(0.000001));

    // Ro/t = 5 exactly: no correction, so F_b = Z (4/pi)(cos - sin) of the equivalent flaw.
    const double pi = kPi_3_1415925;
    const double Ro_t = 5, Ri_t = 4, a_t = 0.4;
    a_c = 0.25;
    const double theta = std::min((pi / 4) * a_t / a_c, pi * Ro_t) / Ro_t;
    const double Z = 4 * Ro_t * 4.5 * 4.5 / (std::pow(Ro_t, 4.0) - std::pow(Ri_t, 4.0));
    const double ref = Z * (4 / pi) * (std::cos(a_t * sp(0.66) * theta / 2) - (a_t / 2) * std::sin(sp(0.66) * theta));
    EXPECT_NEAR(moment_cap_surface_a(3, Ro_t, Ri_t, a_t, a_c), ref, 1e-14);
    // Just above the threshold the (smaller) corrected capacity applies.
    EXPECT_LT(moment_cap_surface_a(3, 5.5, 4.5, a_t, a_c),
              Z * 4 * 5.5 * 5 * 5 / (std::pow(5.5, 4.0) - std::pow(4.5, 4.0)) / Z * ref);
    // Inside flaw, Ri/t = 4 exactly: no correction on the axial capacity.
    const double th4 = std::min((pi / 4) * a_t / a_c, pi * Ri_t) / Ri_t;
    const double g4 = 1 + sp(0.3) * std::sqrt(a_c);
    const double psi = g4 * (sp(0.65) - sp(0.15) * a_t) * g4 * th4;
    const double refm = 1 - (a_t * psi + 2 * std::asin((a_t / 2) * std::sin(psi))) / pi;
    EXPECT_NEAR(axial_cap_surface(4, 5, 4, a_t, a_c), refm, 1e-14);
}

TEST_F(PlainCollapse, ThroughWallMatchesKanninenNetSection)
{
    // Combined tension and bending, no pressure: the closed form of Kanninen et al.
    const double Rm = 100, t = 10, sy = 400;
    const double Ro = Rm + t / 2;
    for (double theta : {0.2, 0.6, 1.0, 1.6}) {
        for (auto [sm, sb] : {std::pair{50.0, 100.0}, {100.0, 40.0}, {20.0, 150.0}}) {
            const double smf = sm / (sp(0.99) - sp(0.045) * (5 / (2 * Ro / t)) * (5 / (2 * Ro / t)));
            const double sbf = sb / sp(0.99);
            const double ref = kanninen_through_lr(Rm, t, theta, smf, sbf, sy);
            const double Lr = lr_plain(8, theta * Rm, 0, Rm, t, Loads{0, sm, sb}, sy);
            EXPECT_NEAR(Lr, ref, 2e-3 * ref) << theta << " " << sm << " " << sb;
        }
    }
    // Tension alone: P_L = 2 sy Rm t (pi - theta - 2 asin(sin(theta)/2)).
    const double pi = std::acos(-1.0);
    for (double theta : {0.3, 1.2, 2.5}) {
        const double FmRef = (pi - theta - 2 * std::asin(std::sin(theta) / 2)) / pi;
        double c = theta * Rm;
        EXPECT_NEAR(axial_cap_through(Ro, Ro - t, c), FmRef, 1e-6);
    }
}

TEST_F(PlainCollapse, PressureOfNearlyUncrackedPipeIsVonMisesYield)
{
    // A very short through-wall flaw: collapse when the end-cap axial, hoop and radial stresses of the
    // factored pressure reach the von Mises yield condition.
    const double Rm = 100, t = 10, sy = 400, p = 20;
    const double Ro = Rm + t / 2, Ri = Ro - t;
    const double pf = p / sp(0.99);
    const double s_ec = pf * Ri * Ri / (Ro * Ro - Ri * Ri);
    const double ref = von_mises(pf * Ri / t, s_ec, -pf * Ri / (Ri + Ro)) / sy;
    EXPECT_NEAR(lr_plain(8, 0.001 * Rm, 0, Rm, t, Loads{p, 0, 0, 1}, sy), ref, 0.03 * ref);
    // Outside surface flaw of negligible depth: the same, with its radial stress factor.
    const double q =
        -(Ri / (Ri + Ro)) * (sp(1.1) + std::sqrt((2 * Ro / t) / 20) * std::pow(1e-4, sp(1.5) + sp(0.5) * 1e-4));
    const double ref3 = von_mises(pf * Ri / t, s_ec, pf * q) / sy;
    EXPECT_NEAR(lr_plain(3, 1e-3, 10, Rm, t, Loads{p, 0, 0, 1}, sy), ref3, 0.01 * ref3);
}

TEST_F(PlainCollapse, CombinedLoadsAreConsistent)
{
    // Lr of combined loads lies between the largest single ratio and twice their sum, grows with
    // every load and with the flaw, and no case gives NaN.
    const double Rm = 150, t = 15, sy = 450;
    for (int code : {3, 4, 7}) {
        double prev = 0;
        for (double a : {1.0, 3.0, 5.0}) {
            const double Lc = lr_plain(code, a, 40, Rm, t, Loads{10, 60, 120}, sy);
            const double Lb = lr_plain(code, a, 40, Rm, t, Loads{0, 0, 120}, sy);
            const double Lm = lr_plain(code, a, 40, Rm, t, Loads{0, 60, 0}, sy);
            const double Lp = lr_plain(code, a, 40, Rm, t, Loads{10, 0, 0}, sy);
            EXPECT_GE(Lc, std::max({Lb, Lm, Lp}) * 0.999) << code << " " << a;
            EXPECT_LE(Lc, 2 * (Lb + Lm + Lp)) << code << " " << a;
            EXPECT_GT(Lc, prev) << code << " " << a;
            prev = Lc;
            EXPECT_GT(lr_plain(code, a, 40, Rm, t, Loads{10, 60, 150}, sy), Lc);
        }
    }
}

TEST_F(PlainCollapse, ExternalPressureNeverGivesNaN)
{
    // A small external pressure (negative p) with tension and bending: a finite ratio.
    const double Lr = lr_plain(3, 3, 20, 100, 10, Loads{-3, 50, 100}, 400);
    EXPECT_TRUE(std::isfinite(Lr));
    EXPECT_GT(Lr, 0);
    for (double p : {-1.0, -10.0, -60.0}) {
        for (int code : {3, 4, 8}) {
            try {
                const double L = lr_plain(code, code == 8 ? 50 : 3, 20, 100, 10, Loads{p, 50, 100}, 400);
                EXPECT_TRUE(std::isfinite(L)) << code << " " << p;
            } catch (const LibraryStop&) {}
        }
    }
}

// The collapse pressure kept from the call before is served only for the same arguments, bit for bit;
// the outer radius it is given is not read.
TEST(NeutralAngleKept, ServedOnlyForTheSameArguments)
{
    struct Args {
        int code = 3;
        double sigma_ec = 40.0, endcap = 1.0, sy = 450.0, Ro = 160.0, Ri = 140.0, t = 20.0, a = 5.0, c = 30.0;
        std::vector<double> call() const
        {
            double ro = Ro, ri = Ri;
            const double p = neutral_angle_surface(code, sigma_ec, endcap, sy, ro, ri, t, a, c);
            return {p, ro, ri};
        }
    };
    const Args base;
    const auto v = corvane_test::variants_of(base, &Args::call);
    auto up = corvane_test::one_ulp_up;
    auto with = [&](auto change) { return v.with(change); };
    const auto b = v.same();
    const std::vector<corvane_test::CacheRow> rows = {
        {"crack code", b, with([](Args& k) { k.code = 4; })},
        {"end-cap stress", b, with([](Args& k) { k.sigma_ec = 41.0; })},
        {"end-cap factor", b, with([](Args& k) { k.endcap = 0.5; })},
        {"yield strength by one ulp", b, with([&](Args& k) { k.sy = up(k.sy); })},
        {"inner radius by one ulp", b, with([&](Args& k) { k.Ri = up(k.Ri); })},
        {"wall by one ulp", b, with([&](Args& k) { k.t = up(k.t); })},
        {"depth by one ulp", b, with([&](Args& k) { k.a = up(k.a); })},
        {"half-length by one ulp", b, with([&](Args& k) { k.c = up(k.c); })},
        {"outer radius (not read)", b, with([](Args& k) { k.Ro = 0.0; }), false},
        {"the same arguments", b, b, false},
    };
    corvane_test::check_cache_rows(rows);
}

// The part-through ratios kept from earlier calls are served only for the same arguments, bit for bit
// (combined loads, so that the collapse search runs).
TEST(SurfaceRatiosKept, ServedOnlyForTheSameArguments)
{
    struct Args {
        int code = 3;
        double sigma_ec = 20.0, endcap = 1.0, sigma_m = 150.0, sigma_b2 = 10.0, sigma_b = 120.0, sy = 450.0, a = 5.0,
               c = 30.0, Rm = 150.0, t = 20.0;
        std::vector<double> call() const
        {
            double Lr = -1.0;
            limit_load_surface_plain(code, sigma_ec, endcap, sigma_m, sigma_b2, sigma_b, sy, a, c, Rm, t, Lr);
            return {Lr};
        }
    };
    const Args base;
    const auto v = corvane_test::variants_of(base, &Args::call);
    auto up = corvane_test::one_ulp_up;
    auto with = [&](auto change) { return v.with(change); };
    const auto b = v.same();
    const std::vector<corvane_test::CacheRow> rows = {
        {"crack code", b, with([](Args& k) { k.code = 4; })},
        {"end-cap stress", b, with([](Args& k) { k.sigma_ec = 25.0; })},
        {"end-cap factor", b, with([](Args& k) { k.endcap = 0.5; })},
        {"axial stress by one ulp", b, with([&](Args& k) { k.sigma_m = up(k.sigma_m); })},
        {"second bending stress", b, with([](Args& k) { k.sigma_b2 = 30.0; })},
        {"bending stress", b, with([](Args& k) { k.sigma_b = 125.0; })},
        {"yield strength by one ulp", b, with([&](Args& k) { k.sy = up(k.sy); })},
        {"depth", b, with([](Args& k) { k.a = 5.5; })},
        {"half-length", b, with([](Args& k) { k.c = 32.0; })},
        {"mean radius by one ulp", b, with([&](Args& k) { k.Rm = up(k.Rm); })},
        {"wall by one ulp", b, with([&](Args& k) { k.t = up(k.t); })},
        {"the same arguments", b, b, false},
    };
    corvane_test::check_cache_rows(rows);

    // More argument sets than are kept, then the first again: the same bits.
    forget_all_kept();
    const std::vector<double> first = base.call();
    for (int k = 1; k <= 20; ++k) with([k](Args& a) { a.sigma_m = 150.0 + k; })();
    EXPECT_EQ(corvane_test::bit_patterns(base.call()), corvane_test::bit_patterns(first));
}

// The flaw terms kept from the call before serve another set of loads on the same flaw: each load set
// after each other one gives the bits of a fresh call. The single-load capacities and the combined terms
// are worked out on first need, and the collapse pressure moves the radii that the combined solution
// reads; a flaw with a/c below 1e-6 (raised by the capacities) is not kept.
TEST(SurfaceFlawTermsKept, EveryLoadSetAfterEveryOther)
{
    struct Flaw {
        int code;
        double a, c;
    };
    struct LoadSet {
        double sigma_ec, sigma_m, sigma_b2, sigma_b;
    };
    const Flaw flaws[] = {{3, 5.0, 30.0}, {4, 8.0, 20.0}, {3, 1e-5, 30.0}};
    const LoadSet loads[] = {
        {0.0, 0.0, 0.0, 120.0},  {0.0, 150.0, 0.0, 0.0},  {20.0, 0.0, 0.0, 0.0},      {0.0, 150.0, 10.0, 120.0},
        {20.0, 0.0, 0.0, 120.0}, {20.0, 150.0, 0.0, 0.0}, {20.0, 150.0, 10.0, 120.0},
    };
    std::vector<std::string> names;
    std::vector<corvane_test::CacheRow> rows;
    for (const Flaw& f : flaws) {
        auto call = [f](LoadSet L) {
            return [f, L] {
                double Lr = -1.0;
                // Radii that the collapse pressure gives back changed in the last bit.
                limit_load_surface_plain(f.code, L.sigma_ec, 1.0, L.sigma_m, L.sigma_b2, L.sigma_b, 450.0, f.a, f.c,
                                         151.1, 19.1, Lr);
                return std::vector<double>{Lr};
            };
        };
        for (std::size_t i = 0; i < std::size(loads); ++i)
            for (std::size_t j = 0; j < std::size(loads); ++j)
                if (i != j) {
                    names.push_back("code " + std::to_string(f.code) + ", a " + std::to_string(f.a) + ": load set " +
                                    std::to_string(j) + " after " + std::to_string(i));
                    rows.push_back({nullptr, call(loads[i]), call(loads[j]), false});
                }
    }
    for (std::size_t k = 0; k < rows.size(); ++k) rows[k].what = names[k].c_str();
    corvane_test::check_cache_rows(rows);
}
