#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "collapse_j/limit_load.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "support/cache_rows.hpp"

using namespace corvane;

namespace {

class CladCollapse : public ::testing::Test {
protected:
    void SetUp() override
    {
        g::aspect_warning = 0;
        g::aspect_warning_guard = 0;
        g::embedded_side = 0;
    }
    void TearDown() override { g::embedded_side = 0; }
};

struct Loads {
    double p = 0, ax = 0, b = 0, e = 1;
};

double lr_clad(int code, double a, double c, double Rm, double t, double tclad, double d, Loads L, double sy,
               double sy_clad)
{
    double Lr = -1;
    limit_load_clad(code, a, c, Rm, t, tclad, d, L.p, L.e, L.ax, 0.0, L.b, sy, sy_clad, Lr);
    return Lr;
}

double lr_plain(int code, double a, double c, double Rm, double t, Loads L, double sy)
{
    double Lr = -1;
    limit_load_plain(code, a, c, Rm, t, 0.0, L.p, L.e, L.ax, 0.0, L.b, sy, Lr);
    return Lr;
}

// The loads as the dispatcher factors them.
struct Factored {
    double sec, ax, b;
};
Factored factored(Loads L, double Rm, double t)
{
    const double pf = L.p / sp(0.99);
    const double Ro = Rm + t / 2, Ri = Ro - t;
    const double q = 5 / (2 * Ro / t);
    return Factored{pf * (Ri * Ri) / (Ro * Ro - Ri * Ri), L.ax / (sp(0.99) - sp(0.045) * (q * q)), L.b / sp(0.99)};
}

uint64_t bits(double x) { return std::bit_cast<uint64_t>(x); }

}  // namespace

TEST_F(CladCollapse, NoLoadGivesZero)
{
    for (int code : {3, 4, 7, 8})
        EXPECT_EQ(lr_clad(code, 2, 20, 100, 10, 2, 3, Loads{-1, 0.0005, -20}, 400, 300), 0.0) << code;
}

TEST_F(CladCollapse, EqualStrengthsGiveThePlainRatio)
{
    const double Rm = 120, t = 12, tclad = 3, sy = 420;
    // Outside flaws within the base and crossing into the clad; inside flaws within the clad and
    // crossing into the base; embedded on either side of the interface and across it; through-wall.
    auto compare = [&](const Loads& L, double rel) {
        for (double a : {2.0, 9.5}) {
            const double ref = lr_plain(3, a, 30, Rm, t, L, sy);
            EXPECT_NEAR(lr_clad(3, a, 30, Rm, t, tclad, 0, L, sy, sy), ref, rel * ref) << a;
        }
        for (double a : {2.0, 5.0}) {
            const double ref = lr_plain(4, a, 30, Rm, t, L, sy);
            EXPECT_NEAR(lr_clad(4, a, 30, Rm, t, tclad, 0, L, sy, sy), ref, rel * ref) << a;
        }
        for (double d : {1.0, 6.0, 8.0}) {
            const double ref = lr_plain(7, 1.5, 25, Rm, t, L, sy);
            EXPECT_NEAR(lr_clad(7, 1.5, 25, Rm, t, tclad, d, L, sy, sy), ref, rel * ref) << d;
        }
        const double ref8 = lr_plain(8, 90, 0, Rm, t, L, sy);
        EXPECT_NEAR(lr_clad(8, 90, 0, Rm, t, tclad, 0, L, sy, sy), ref8, 1e-5 * ref8);
    };
    // Bending, pressure and their combination: the same ratio to rounding.
    for (const Loads& L : {Loads{0, 0, 150}, Loads{15, 0, 0}, Loads{10, 0, 120}, Loads{5, -30, 140}}) compare(L, 1e-5);
    // With an axial stress the single-material axial capacity of a part-through flaw applies its
    // shape factor twice (a longer equivalent flaw), so plain pipe is the more conservative by up to
    // a few tenths of a percent here.
    for (const Loads& L : {Loads{0, 120, 0}, Loads{10, 60, 120}, Loads{20, 100, 30}}) compare(L, 1e-2);
}

TEST_F(CladCollapse, CapacityFunctionsReduceToPlainWithEqualLayers)
{
    const double Ro_t = 10.5, Ri_t = 9.5, d_t = 0.2;
    for (int code : {3, 4}) {
        for (double a_t : {0.1, 0.4, 0.7}) {
            for (double ac0 : {0.1, 0.5, 1.0}) {
                double ac = ac0;
                const double Fb = moment_cap_surface_a(code, Ro_t, Ri_t, a_t, ac);
                const double Fm = axial_cap_surface(code, Ro_t, Ri_t, a_t, ac);
                for (double f1 : {0.1, 0.8}) {
                    double x = ac0;
                    // Bending: the same up to the single-precision 0.2 of the plain wall-ratio factor.
                    const double qb = moment_cap_clad_a1(code, Ro_t, Ri_t, a_t, x, 1.0, f1);
                    EXPECT_NEAR(qb, Fb, 5e-8 * Fb);
                    EXPECT_NEAR(moment_cap_clad_b1(code, Ro_t, Ri_t, a_t, x, 1.0, f1), qb, 1e-14);
                    EXPECT_NEAR(moment_cap_clad_c1(code, Ro_t, Ri_t, a_t, x, 1.0, f1, d_t), qb, 1e-14);
                    // Axial: the three clad forms agree; the plain form weights the angle by the
                    // shape factor twice, so its capacity is the lower one.
                    const double qa = axial_cap_clad_a(code, Ro_t, Ri_t, a_t, x, 1.0, f1);
                    EXPECT_NEAR(axial_cap_clad_b(code, Ro_t, Ri_t, a_t, x, 1.0, f1), qa, 1e-14);
                    EXPECT_NEAR(axial_cap_clad_c(code, Ro_t, Ri_t, a_t, x, 1.0, f1, d_t), qa, 1e-14);
                    EXPECT_LE(Fm, qa + 1e-12);
                }
            }
        }
    }
    double ac = 0.0;
    moment_cap_clad_b1(3, Ro_t, Ri_t, 0.3, ac, 1.2, 0.9);
    EXPECT_EQ(ac, sp(0.000001));

    // Through-wall: c = 4 Rm comes back as 0.95 pi Rm; rho scales both capacities.
    const double Ro = 105, Ri = 95, Rm = 100;
    double c1 = 4 * Rm, c2 = 4 * Rm, cp = 4 * Rm;
    const double Qb = moment_cap_clad_through1(Ro, Ri, Ro / 10, Ri / 10, c1, 1.5, 0.1);
    const double Qa = axial_cap_clad_through(Ro, Ri, c2, 1.5, 0.1);
    EXPECT_EQ(c1, sp(0.95) * kPi_3_1415925 * Rm);
    EXPECT_EQ(c2, c1);
    EXPECT_GT(Qb, 0);
    EXPECT_GT(Qa, 0);
    EXPECT_EQ(moment_cap_through_a(Ro, Ri, Ro / 10, Ri / 10, cp), moment_cap_through_a(Ro, Ri, Ro / 10, Ri / 10, c1));
    for (double c : {0.3 * Rm, 1.0 * Rm, 2.0 * Rm}) {
        double x1 = c, x2 = c, x3 = c, x4 = c;
        const double Fb = moment_cap_through_a(Ro, Ri, Ro / 10, Ri / 10, x1);
        EXPECT_NEAR(moment_cap_clad_through1(Ro, Ri, Ro / 10, Ri / 10, x2, 1.5, 0.1) / Fb, 1.05, 1e-6);  // rho
        EXPECT_NEAR(axial_cap_clad_through(Ro, Ri, x3, 1.5, 0.1) / axial_cap_through(Ro, Ri, x4), 1.05, 1e-6);
    }
}

TEST_F(CladCollapse, StrongerCladLiningScalesThroughWallRatio)
{
    // tclad = 0.1 t, sy_clad = 1.5 sy: rho = alpha = 1.05, so under bending alone Lr = plain / 1.05.
    const double Rm = 100, t = 10, sy = 400;
    const double plain = lr_plain(8, 60, 0, Rm, t, Loads{0, 0, 150}, sy);
    EXPECT_NEAR(lr_clad(8, 60, 0, Rm, t, 1, 0, Loads{0, 0, 150}, sy, 1.5 * sy), plain / 1.05, 1e-7 * plain);
    const double plainm = lr_plain(8, 60, 0, Rm, t, Loads{0, 150, 0}, sy);
    EXPECT_NEAR(lr_clad(8, 60, 0, Rm, t, 1, 0, Loads{0, 150, 0}, sy, 1.5 * sy), plainm / 1.05, 1e-7 * plainm);
    // Combined loads: a stronger clad never raises Lr, a weaker one never lowers it.
    const Loads L{10, 60, 100};
    const double base = lr_clad(8, 60, 0, Rm, t, 1, 0, L, sy, sy);
    EXPECT_LT(lr_clad(8, 60, 0, Rm, t, 1, 0, L, sy, 1.5 * sy), base);
    EXPECT_GT(lr_clad(8, 60, 0, Rm, t, 1, 0, L, sy, 0.6 * sy), base);
}

TEST_F(CladCollapse, SingleLoadRatiosAndLayerNormalisation)
{
    const double Rm = 100, t = 10, tclad = 2, sy = 400, sy_clad = 250;
    const Factored f = factored(Loads{0, 80, 120}, Rm, t);
    const double Ro = Rm + t / 2, Ri = Ro - t;
    // Outside flaw crossing into the clad (a >= t - tclad), bending alone: Lr = k U_b, k = r.
    {
        const double a = 8.5, c = 30;
        double ac = a / c;
        const double r = 1 / (sy_clad / sy);
        const double Q = moment_cap_clad_b1(3, Ro / t, Ri / t, a / t, ac, r, 1 - tclad / t);
        EXPECT_EQ(lr_clad(3, a, c, Rm, t, tclad, 0, Loads{0, 0, 120}, sy, sy_clad), r * ((0.0 + f.b) / Q / sy));
        EXPECT_NEAR(lr_clad(3, a, c, Rm, t, tclad, 0, Loads{0, 0, 120}, sy, sy_clad), f.b / (Q * sy_clad), 1e-12);
    }
    // Inside flaw in the clad, axial alone: k = 1.
    {
        const double a = 1.5, c = 30;
        double ac = a / c;
        const double Q = axial_cap_clad_a(4, Ro / t, Ri / t, a / t, ac, sy_clad / sy, tclad / t);
        EXPECT_EQ(lr_clad(4, a, c, Rm, t, tclad, 0, Loads{0, 80, 0}, sy, sy_clad), 1.0 * (f.ax / Q / sy));
    }
    // Pressure alone takes no factor k.
    {
        const double a = 8.5, c = 30;
        const Factored fp = factored(Loads{12, 0, 0}, Rm, t);
        const double pc = neutral_angle_clad_b(3, fp.sec, 1, sy, sy, sy_clad, a, c, Rm, t, tclad);
        const double pf = fp.sec / ((Ri * Ri) / (Ro * Ro - Ri * Ri));
        EXPECT_EQ(lr_clad(3, a, c, Rm, t, tclad, 0, Loads{12, 0, 0}, sy, sy_clad), pf / pc);
    }
}

TEST_F(CladCollapse, PressureSearchesReduceToPlain)
{
    // Equal strengths and no clad: the two-layer collapse pressures are the single-material ones.
    const double Rm = 100, t = 10, sy = 400, sec = 60;
    double Ro = Rm + t / 2, Ri = Ro - t;
    for (int code : {3, 4}) {
        double Ro1 = Ro, Ri1 = Ri;
        const double ref = neutral_angle_surface(code, sec, 1, sy, Ro1, Ri1, t, 3, 25);
        EXPECT_NEAR(neutral_angle_clad_b(code, sec, 1, sy, sy, sy, 3, 25, Rm, t, 0), ref, 1e-5 * ref);
        EXPECT_NEAR(neutral_angle_clad_a(code, sec, 1, sy, sy, 1.0, 0.3, 3, 25, Rm, t, 0), ref, 1e-5 * ref);
    }
    double Ro1 = Ro, Ri1 = Ri;
    const double ref = neutral_angle_through(sec, 1, sy, Ro1, Ri1, t, 80);
    EXPECT_NEAR(neutral_angle_clad_through(sec, 1, sy, sy, sy, 80, Rm, t, 0), ref, 2e-3 * ref);
    // A stronger clad raises the collapse pressure of a through-wall flaw.
    EXPECT_GT(neutral_angle_clad_through(sec, 1, sy, sy, 1.5 * sy, 80, Rm, t, 2), ref);
}

TEST_F(CladCollapse, DispatchByFlawPosition)
{
    const double Rm = 200, t = 20, tclad = 3, sy = 450, sy_clad = 300;
    const Loads L{10, 60, 120};
    const Factored f = factored(L, Rm, t);
    auto clad_a = [&](int code, double a_e, double c_e) {
        double Lr = -1;
        limit_load_clad_a(code, f.sec, L.e, f.ax, 0, f.b, sy, sy, sy_clad, a_e, c_e, Rm, t, tclad, Lr);
        return Lr;
    };
    auto clad_b = [&](int code, double a_e, double c_e) {
        double Lr = -1;
        limit_load_clad_b(code, f.sec, L.e, f.ax, 0, f.b, sy, sy, sy_clad, a_e, c_e, Rm, t, tclad, Lr);
        return Lr;
    };
    auto clad_c = [&](double a_e, double c_e, double dist) {
        double Lr = -1;
        limit_load_clad_c(3, f.sec, L.e, f.ax, 0, f.b, sy, sy, sy_clad, a_e, c_e, Rm, t, tclad, dist, Lr);
        return Lr;
    };
    // Surface flaws: the interface test is inclusive.
    EXPECT_EQ(lr_clad(4, 3, 40, Rm, t, tclad, 0, L, sy, sy_clad), clad_b(4, 3, 40));
    EXPECT_EQ(lr_clad(4, 2.999, 40, Rm, t, tclad, 0, L, sy, sy_clad), clad_a(4, 2.999, 40));
    EXPECT_EQ(lr_clad(3, 17, 40, Rm, t, tclad, 0, L, sy, sy_clad), clad_b(3, 17, 40));
    EXPECT_EQ(lr_clad(3, 16.9, 40, Rm, t, tclad, 0, L, sy, sy_clad), clad_a(3, 16.9, 40));

    // Embedded flaw, ligament from the outside (side 0), a = 2 (height 4).
    g::embedded_side = 0;
    EXPECT_EQ(lr_clad(7, 2, 40, Rm, t, tclad, 13, L, sy, sy_clad), clad_a(3, 4, 40));
    EXPECT_EQ(lr_clad(7, 2, 40, Rm, t, tclad, 13.5, L, sy, sy_clad), clad_c(4, 40, 13.5));
    EXPECT_EQ(lr_clad(7, 2, 40, Rm, t, tclad, 17, L, sy, sy_clad), clad_a(4, 4, 40));
    // Ligament from the inside (side 1), a = 1 (height 2).
    g::embedded_side = 1;
    EXPECT_EQ(lr_clad(7, 1, 40, Rm, t, tclad, 1, L, sy, sy_clad), clad_a(4, 2, 40));
    EXPECT_EQ(lr_clad(7, 1, 40, Rm, t, tclad, 2, L, sy, sy_clad), clad_c(2, 40, 16));
    EXPECT_EQ(lr_clad(7, 1, 40, Rm, t, tclad, 3, L, sy, sy_clad), clad_a(3, 2, 40));
    // The routes give different answers, so the checks above tell them apart.
    EXPECT_NE(clad_a(3, 2, 40), clad_a(4, 2, 40));
    EXPECT_NE(clad_c(2, 40, 16), clad_a(3, 2, 40));
}

TEST_F(CladCollapse, CallersVariablesAsDocumented)
{
    const double Rm = 100, t = 10, tclad = 2;
    // Ligament at or below zero: raised to 1e-6 in the caller's variable.
    for (double d0 : {0.0, -1.0, 1e-9}) {
        double a = 1, d = d0, p = 5, ax = 40, b = 80, Lr = -1;
        limit_load_clad(7, a, 10, Rm, t, tclad, d, p, 1, ax, 0, b, 400, 300, Lr);
        EXPECT_EQ(d, sp(0.000001));
        EXPECT_TRUE(std::isfinite(Lr));
    }
    double a = 1, d = 2.5, p = 5, ax = 40, b = 80, Lr = -1;
    limit_load_clad(7, a, 10, Rm, t, tclad, d, p, 1, ax, 0, b, 400, 300, Lr);
    EXPECT_EQ(d, 2.5);
    // Through-wall half-length above pi Rm under bending: 0.95 pi Rm; loads back bit for bit.
    double a8 = 1.2 * M_PI * Rm, d8 = 0, p8 = -0.0, ax8 = 33.3, b8 = 100, L8 = -1;
    limit_load_clad(8, a8, 0, Rm, t, tclad, d8, p8, 1, ax8, 0, b8, 400, 300, L8);
    EXPECT_EQ(a8, sp(0.95) * kPi_3_1415925 * Rm);
    EXPECT_EQ(bits(p8), bits(-0.0));
    EXPECT_EQ(ax8, 33.3);
    EXPECT_EQ(b8, 100);
    // Code 7, a = 3, c = 5: height 6 > 5 raises the length to 6 and the warning once.
    double a7 = 3, d7 = 2, p7 = 0, ax7 = 0, b7 = 100, L7 = -1;
    limit_load_clad(7, a7, 5, 100, 20, 3, d7, p7, 1, ax7, 0, b7, 400, 300, L7);
    EXPECT_EQ(g::aspect_warning, 1);
    EXPECT_EQ(L7, lr_clad(7, 3, 6, 100, 20, 3, 2, Loads{0, 0, 100}, 400, 300));
    EXPECT_EQ(a7, 3);
    // Unknown code: loads restored, Lr untouched.
    double a5 = 1, d5 = 1, p5 = 7, ax5 = 8, b5 = 9, L5 = -3;
    limit_load_clad(5, a5, 10, Rm, t, tclad, d5, p5, 1, ax5, 0, b5, 400, 300, L5);
    EXPECT_EQ(L5, -3);
    EXPECT_EQ(p5, 7);
    EXPECT_EQ(ax5, 8);
    EXPECT_EQ(b5, 9);
}

TEST_F(CladCollapse, CombinedLoadsFiniteAndOrdered)
{
    // Deeper flaws and larger loads raise Lr; external pressure gives a finite ratio or a stop,
    // never NaN.
    const double Rm = 150, t = 15, tclad = 3, sy = 450, sy_clad = 320;
    for (int code : {3, 4, 7}) {
        double prev = 0;
        for (double a : {1.0, 2.5, 4.0, 6.0}) {
            const double L = lr_clad(code, a, 40, Rm, t, tclad, 4, Loads{10, 60, 120}, sy, sy_clad);
            EXPECT_GT(L, prev) << code << " " << a;
            prev = L;
            EXPECT_GT(lr_clad(code, a, 40, Rm, t, tclad, 4, Loads{10, 60, 160}, sy, sy_clad), L);
        }
        for (double p : {-2.0, -20.0}) {
            try {
                const double L = lr_clad(code, 3, 40, Rm, t, tclad, 4, Loads{p, 60, 120}, sy, sy_clad);
                EXPECT_TRUE(std::isfinite(L)) << code << " " << p;
            } catch (const LibraryStop&) {}
        }
    }
}

// The clad collapse pressure kept from the call before is served only for the same search, bit for bit:
// the four forms with the same arguments ask for different searches.
TEST(CladPressureKept, ServedOnlyForTheSameSearch)
{
    struct Args {
        int form = 0;  // 0 within a layer, 1 crossing, 2 embedded, 3 through-wall
        int code = 3;
        double sigma_ec = 20.0, endcap = 1.0, sy = 450.0, sy_clad = 300.0, r = 1.5, f1 = 0.9, a = 5.0, c = 30.0,
               Rm = 150.0, t = 20.0, tclad = 3.0, d = 6.0;
        std::vector<double> call() const
        {
            switch (form) {
            case 0:
                return {neutral_angle_clad_a(code, sigma_ec, endcap, sy, sy_clad, r, f1, a, c, Rm, t, tclad)};
            case 1:
                return {neutral_angle_clad_b(code, sigma_ec, endcap, sy, sy, sy_clad, a, c, Rm, t, tclad)};
            case 2:
                return {neutral_angle_clad_c(code, sigma_ec, endcap, sy, sy, sy_clad, a, c, Rm, t, tclad, d)};
            default:
                return {neutral_angle_clad_through(sigma_ec, endcap, sy, sy, sy_clad, c, Rm, t, tclad)};
            }
        }
    };
    const Args base;
    const auto v = corvane_test::variants_of(base, &Args::call);
    auto up = corvane_test::one_ulp_up;
    auto with = [&](auto change) { return v.with(change); };
    const auto b = v.same();
    const std::vector<corvane_test::CacheRow> rows = {
        {"within a layer, then crossing", b, with([](Args& k) { k.form = 1; })},
        {"within a layer, then embedded", b, with([](Args& k) { k.form = 2; })},
        {"within a layer, then through-wall", b, with([](Args& k) { k.form = 3; })},
        {"crack code", b, with([](Args& k) { k.code = 4; })},
        {"end-cap stress by one ulp", b, with([&](Args& k) { k.sigma_ec = up(k.sigma_ec); })},
        {"end-cap factor", b, with([](Args& k) { k.endcap = 0.5; })},
        {"clad yield strength", b, with([](Args& k) { k.sy_clad = 310.0; })},
        {"strength ratio by one ulp", b, with([&](Args& k) { k.r = up(k.r); })},
        {"base fraction", b, with([](Args& k) { k.f1 = 0.8; })},
        {"depth", b, with([](Args& k) { k.a = 5.5; })},
        {"half-length", b, with([](Args& k) { k.c = 32.0; })},
        {"mean radius by one ulp", b, with([&](Args& k) { k.Rm = up(k.Rm); })},
        {"wall by one ulp", b, with([&](Args& k) { k.t = up(k.t); })},
        {"clad thickness", b, with([](Args& k) { k.tclad = 3.5; })},
        {"the same arguments", b, b, false},
    };
    corvane_test::check_cache_rows(rows);

    // The embedded form's ligament is part of its search.
    Args emb;
    emb.form = 2;
    const auto e = corvane_test::variants_of(emb, &Args::call);
    corvane_test::check_cache_rows({{"ligament by one ulp", e.same(), e.with([&](Args& k) { k.d = up(k.d); })}});
}

// The clad surface-flaw ratios kept from earlier calls are served only for the same form and arguments,
// bit for bit (combined loads, so that the collapse search runs).
TEST(CladSurfaceRatiosKept, ServedOnlyForTheSameArguments)
{
    struct Args {
        bool crossing = false;
        int code = 3;
        double sigma_ec = 20.0, endcap = 1.0, sigma_ax = 150.0, sigma_b2 = 10.0, sigma_b = 120.0, sy_copy = 450.0,
               sy = 450.0, sy_clad = 300.0, a = 5.0, c = 30.0, Rm = 150.0, t = 20.0, tclad = 3.0;
        std::vector<double> call() const
        {
            double Lr = -1.0;
            if (crossing)
                limit_load_clad_b(code, sigma_ec, endcap, sigma_ax, sigma_b2, sigma_b, sy_copy, sy, sy_clad, a, c, Rm,
                                  t, tclad, Lr);
            else
                limit_load_clad_a(code, sigma_ec, endcap, sigma_ax, sigma_b2, sigma_b, sy_copy, sy, sy_clad, a, c, Rm,
                                  t, tclad, Lr);
            return {Lr};
        }
    };
    const Args base;
    const auto v = corvane_test::variants_of(base, &Args::call);
    auto up = corvane_test::one_ulp_up;
    auto with = [&](auto change) { return v.with(change); };
    const auto b = v.same();
    const std::vector<corvane_test::CacheRow> rows = {
        {"crossing form", b, with([](Args& k) { k.crossing = true; })},
        {"crack code", b, with([](Args& k) { k.code = 4; })},
        {"end-cap stress", b, with([](Args& k) { k.sigma_ec = 25.0; })},
        {"end-cap factor", b, with([](Args& k) { k.endcap = 0.5; })},
        {"axial stress by one ulp", b, with([&](Args& k) { k.sigma_ax = up(k.sigma_ax); })},
        {"second bending stress", b, with([](Args& k) { k.sigma_b2 = 30.0; })},
        {"bending stress", b, with([](Args& k) { k.sigma_b = 125.0; })},
        {"yield strength", b, with([](Args& k) { k.sy = 460.0; })},
        {"clad yield strength", b, with([](Args& k) { k.sy_clad = 320.0; })},
        {"depth", b, with([](Args& k) { k.a = 5.5; })},
        {"half-length", b, with([](Args& k) { k.c = 32.0; })},
        {"mean radius by one ulp", b, with([&](Args& k) { k.Rm = up(k.Rm); })},
        {"wall", b, with([](Args& k) { k.t = 21.0; })},
        {"clad thickness", b, with([](Args& k) { k.tclad = 3.5; })},
        {"yield strength copy (not read)", b, with([](Args& k) { k.sy_copy = 0.0; }), false},
        {"the same arguments", b, b, false},
    };
    corvane_test::check_cache_rows(rows);

    // More argument sets than are kept, then the first again: the same bits.
    forget_all_kept();
    const std::vector<double> first = base.call();
    for (int k = 1; k <= 20; ++k) with([k](Args& a) { a.sigma_ax = 150.0 + k; })();
    EXPECT_EQ(corvane_test::bit_patterns(base.call()), corvane_test::bit_patterns(first));
}
