// The results that the stress-intensity routines keep for the next call are served only while their
// key holds (rows as in support/cache_rows.hpp).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/numerics.hpp"
#include "core/stop.hpp"
#include "stress_intensity/coef_tables.hpp"
#include "stress_intensity/hermite.hpp"
#include "stress_intensity/sc17.hpp"
#include "stress_intensity/weld_toe.hpp"
#include "support/cache_rows.hpp"

using namespace corvane;

namespace {

using Row = corvane_test::CacheRow;

double up(double x) { return std::nextafter(x, std::numeric_limits<double>::infinity()); }

// ---------------------------------------------------------------- surface-flaw nodes and factors

struct SurfaceFlaw {
    double a = 6.0, c = 15.0, t = 20.0, lambda = 0.15, delta = 20.0 / 99;
    int n = 100;
    Sc17Instance inst = Sc17Instance::A;
    std::vector<double> sigma = std::vector<double>(100);
    SurfaceFlaw()
    {
        for (int k = 0; k < 100; ++k) sigma[k] = 150.0 - 70.0 * k / 99.0 + 20.0 * std::sin(0.2 * k);
    }
    std::vector<double> k() const
    {
        double ka = 0, kb = 0, kb2 = 0;
        int status = 1;
        sc17_entry(inst,
                   2,
                   Sc17Flaw{.a = a, .c = c, .t = t, .lambda1 = lambda, .lambda = lambda},
                   Sc17K{.KA = ka, .KB = kb, .KB2 = kb2},
                   Sc17Profile{.sigma = sigma.data(), .delta = delta, .n = n},
                   status,
                   -1);
        // The cell the call left located, as a later table read sees it.
        double F = 0, G = 0;
        getv_sc17(inst, 1, F, G);
        return {ka, kb, kb2, F, G};
    }
};

class KeptResults : public testing::Test {
protected:
    void SetUp() override
    {
        for (Sc17Instance inst : {Sc17Instance::A, Sc17Instance::B}) {
            sc17_deallocate(inst);
            prep_sc17(inst);
        }
    }
    void TearDown() override
    {
        sc17_deallocate(Sc17Instance::A);
        sc17_deallocate(Sc17Instance::B);
    }
};

TEST_F(KeptResults, SurfaceFlawNodesFollowTheFlawCoefficientsAndProfileSpacing)
{
    const SurfaceFlaw base;
    auto with = [&](auto change) {
        SurfaceFlaw f = base;
        change(f);
        return [f] { return f.k(); };
    };
    SurfaceFlaw deep = base;
    deep.a = 12.0;
    std::vector<Row> rows = {
        {"flaw depth by one ulp", [&] { return base.k(); }, with([](SurfaceFlaw& f) { f.a = up(f.a); })},
        {"flaw depth", [&] { return base.k(); }, with([](SurfaceFlaw& f) { f.a = 7.0; })},
        {"coefficients through the length", [&] { return base.k(); }, with([](SurfaceFlaw& f) { f.c = 20.0; })},
        {"coefficients through the wall", [&] { return base.k(); }, with([](SurfaceFlaw& f) { f.t = 22.0; })},
        {"coefficients through the radius", [&] { return base.k(); }, with([](SurfaceFlaw& f) { f.lambda = 0.05; })},
        {"profile spacing", [&] { return base.k(); }, with([](SurfaceFlaw& f) { f.delta = 0.21; })},
        {"instance (inside-surface tables)", [&] { return base.k(); },
         with([](SurfaceFlaw& f) { f.inst = Sc17Instance::B; })},
        {"the same flaw after a table read elsewhere", [&] { return base.k(); },
         [&] {
             sc17_locate(Sc17Instance::A, 0.5, 0.5, 0.1);
             return base.k();
         },
         false},
        {"profile points", [&] { return deep.k(); },
         [deep] {
             SurfaceFlaw f = deep;
             f.n = 40;
             return f.k();
         }},
        {"stress profile (read afresh)", [&] { return base.k(); }, with([](SurfaceFlaw& f) {
             for (double& s : f.sigma) s += 5.0;
         })},
        {"one profile point inside the flaw", [&] { return base.k(); }, with([](SurfaceFlaw& f) { f.sigma[7] += 1.0; })},
        // Depth 6 at spacing 20/99 reaches x/delta = 29.7: points 0 to 30 are read, point 31 is not.
        {"the deepest profile point the flaw reaches", [&] { return base.k(); },
         with([](SurfaceFlaw& f) { f.sigma[30] += 1.0; })},
        {"a profile point beyond the flaw's reach", [&] { return base.k(); },
         with([](SurfaceFlaw& f) { f.sigma[31] += 1.0; }), false},
        {"a deeper flaw on a profile that differs only beyond the shallower flaw's reach",
         [&] {
             SurfaceFlaw f = base;
             f.a = 3.0;
             return f.k();
         },
         with([](SurfaceFlaw& f) { f.sigma[25] += 1.0; })},
        {"one profile point by one ulp", [&] { return base.k(); },
         with([](SurfaceFlaw& f) { f.sigma[7] = up(f.sigma[7]); }), false},
        {"profile spacing by one ulp", [&] { return base.k(); }, with([](SurfaceFlaw& f) { f.delta = up(f.delta); }),
         false},
        // a/t, a/c and lambda as before: the same weight-function coefficients on another depth.
        {"depth with the same coefficients", [&] { return base.k(); }, with([](SurfaceFlaw& f) {
             f.a = 3.0;
             f.c = 7.5;
             f.t = 10.0;
             f.delta = 10.0 / 99;
         })},
        {"flaws and profiles in turn, more than are kept", [&] { return base.k(); },
         [base] {
             std::vector<double> k;
             for (int round = 0; round < 2; ++round) {
                 for (int p = 0; p < 10; ++p) {
                     for (double a : {5.0, 6.0}) {
                         SurfaceFlaw f = base;
                         f.a = a;
                         for (double& s : f.sigma) s *= 1 + 0.1 * p;
                         for (double v : f.k()) k.push_back(v);
                     }
                 }
             }
             return k;
         }},
    };
    corvane_test::check_cache_rows(rows);
}

// A linear profile on which K at the surface points cancels (its slope found by Newton steps on K_B):
// the passes never agree within 1 % and K does not converge. The warning is printed by every call,
// the kept K's as the fresh one's.
TEST_F(KeptResults, SurfaceFlawKThatDoesNotConvergeWarnsAtEveryCall)
{
    const std::string warning = "[WARNING.sc17rev_1]: not a converged solution within 20 iterations!\n";
    SurfaceFlaw f;
    auto set_slope = [&f](double s) {
        for (int k = 0; k < 100; ++k) f.sigma[k] = 1.0 - s * k * f.delta;
    };
    set_slope(0.0);
    const double kb_uniform = f.k()[1];
    set_slope(-1.0);
    const double kb_linear = f.k()[1] - kb_uniform;  // K_B of the profile x
    double slope = kb_uniform / kb_linear;
    std::string printed;
    for (int step = 0; step < 8 && printed.empty(); ++step) {
        set_slope(slope);
        const corvane_test::Printed fresh = corvane_test::printed_by([&f] { return f.k(); });
        printed = fresh.output;
        slope += fresh.results[1] / kb_linear;
    }
    ASSERT_EQ(printed, warning);

    const auto call = [f] { return f.k(); };
    forget_all_kept();
    EXPECT_EQ(corvane_test::printed_by(call).output, warning) << "fresh";
    EXPECT_EQ(corvane_test::printed_by(call).output, warning) << "kept";
    corvane_test::check_cache_rows({{"the same flaw and profile again", call, call, false}});
}

// A depth outside the profile stops while the nodes are set up, at the first node or at the first node
// of the second pass (a spacing of -5.85 puts the first pass in the first segment, x/delta above -1);
// what was set up before is served only to a later call with the same key.
TEST_F(KeptResults, SurfaceFlawStopInTheNodesLeavesNothingWrongKept)
{
    for (double delta : {0.0, -5.85}) {
        SurfaceFlaw bad;
        bad.delta = delta;
        for (int call = 0; call < 2; ++call) {
            testing::internal::CaptureStdout();
            EXPECT_THROW(bad.k(), LibraryStop) << delta;
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "[ERR.stress_func]: coding error!\n") << delta;
        }
        const std::vector<double> kept = SurfaceFlaw().k();
        forget_all_kept();
        EXPECT_EQ(corvane_test::bit_patterns(kept), corvane_test::bit_patterns(SurfaceFlaw().k())) << delta;
    }
}

// ---------------------------------------------------------------- coefficient-table builds

std::vector<double> built(bool set_b, int side, double d_over_t)
{
    CoefTableSet s;
    (set_b ? build_coefficient_tables4 : build_coefficient_tables)(side, d_over_t, s.aspect_axis, s.at_axis, s.g[0],
                                                                   s.g[1], s.g[2], s.g[3], s.g[4], s.g[5]);
    std::vector<double> v(s.aspect_axis, s.aspect_axis + kCoefAxisPoints);
    v.insert(v.end(), s.at_axis, s.at_axis + kCoefAxisPoints);
    for (const auto& g : s.g) v.insert(v.end(), g, g + kCoefGridSize);
    return v;
}

TEST(KeptBuilds, CoefficientTablesFollowTheSetSideAndDt)
{
    std::vector<Row> rows;
    for (bool set_b : {false, true}) {
        auto call = [set_b](int side, double dt) { return [=] { return built(set_b, side, dt); }; };
        rows.push_back({"side", call(1, 20.0), call(2, 20.0)});
        rows.push_back({"D/t by one ulp", call(1, 20.0), call(1, up(20.0))});
        rows.push_back({"D/t", call(2, 20.0), call(2, 35.0)});
        rows.push_back({"side and D/t kept", call(1, 20.0), call(1, 20.0), false});
    }
    // Set A and set B keep their builds apart.
    rows.push_back({"the other set", [] { return built(false, 1, 20.0); }, [] { return built(true, 1, 20.0); }});
    corvane_test::check_cache_rows(rows);
}

// ---------------------------------------------------------------- hermit0 tangents

std::vector<double> hermite_values(std::vector<double> X, std::vector<double> Y, const std::vector<double>& at)
{
    std::vector<double> y;
    for (double x : at) {
        double v = 0.0;
        hermit0(static_cast<int>(X.size()), X.data(), Y.data(), x, v);
        y.push_back(v);
    }
    return y;
}

TEST(KeptTangents, Hermit0FollowsEveryHeldPoint)
{
    const std::vector<double> X = {0.0, 0.1, 0.25, 0.4, 0.6, 0.8, 1.0};
    const std::vector<double> Y = {1.0, 1.3, 1.2, 1.6, 2.1, 2.0, 2.4};
    const std::vector<double> at = {0.05, 0.2, 0.3, 0.5, 0.7, 0.9};
    auto call = [&](std::vector<double> x, std::vector<double> y) { return [=] { return hermite_values(x, y, at); }; };
    auto base = call(X, Y);
    std::vector<Row> rows;
    for (std::size_t i = 0; i < X.size(); ++i) {
        std::vector<double> y = Y;
        y[i] = up(y[i]) + 0.01;
        rows.push_back({"one ordinate", base, call(X, y)});
        if (i > 0 && i + 1 < X.size()) {
            std::vector<double> x = X;
            x[i] += 0.01;
            rows.push_back({"one abscissa", base, call(x, Y)});
        }
    }
    rows.push_back({"points held", base, call({X.begin(), X.end() - 1}, {Y.begin(), Y.end() - 1})});
    rows.push_back({"other positions on the same points", base, [&] { return hermite_values(X, Y, {0.15, 0.45}); }});
    corvane_test::check_cache_rows(rows);
}

// ---------------------------------------------------------------- weld-toe quadrature nodes

TEST(KeptNodes, WeldToeIntegralKeepsNodesPerDepthAndWall)
{
    // The sines belong to the fixed 200-point rule; node depths, factors and the K prefactor to the
    // flaw depth and wall; the profile intervals to the number of profile points. The profile itself
    // is read afresh.
    std::vector<double> X(101), S(101);
    for (int i = 0; i <= 100; ++i) X[i] = 0.01 * i, S[i] = 1.0 + 0.5 * std::cos(0.03 * i);
    auto call = [&](double a, double t, int n = 101, double shift = 0.0) {
        return [=] {
            std::vector<double> s = S;
            for (double& v : s) v += shift;
            double K = 0.0;
            wf_integrate(a, t, K, n, X.data(), s.data());
            return std::vector<double>{K};
        };
    };
    const std::vector<Row> rows = {
        {"flaw depth", call(0.2, 1.0), call(0.35, 1.0)},
        {"flaw depth by a millionth", call(0.2, 1.0), call(0.2000002, 1.0)},
        {"wall", call(0.2, 1.0), call(0.2, 1.5)},
        {"wall by a millionth", call(0.2, 1.0), call(0.2, 1.000001)},
        {"profile points", call(0.2, 1.0, 101), call(0.2, 1.0, 40)},
        {"profile values", call(0.2, 1.0), call(0.2, 1.0, 101, 0.25)},
        {"depth asked before",
         [&] {
             call(0.3, 1.0)();
             return call(0.2, 1.0)();
         },
         call(0.3, 1.0)},
    };
    corvane_test::check_cache_rows(rows);
}

// ---------------------------------------------------------------- surface-flaw reference tables

// Every other grid point of the prepared tables of an instance, both terms, prepared and released.
std::vector<double> table_samples(Sc17Instance inst)
{
    sc17_deallocate(inst);
    prep_sc17(inst);
    std::vector<double> v;
    for (int p = 0; p <= 20; p += 2)
        for (int q = 0; q <= 20; q += 2)
            for (int k = 0; k <= 20; k += 2) {
                sc17_locate(inst, p * 0.05, q * 0.05, -std::log(sp(0.2)) / 10 + k * 0.0264916);
                for (int term : {1, 2}) {
                    double F = 0.0, G = 0.0;
                    getv_sc17(inst, term, F, G);
                    v.push_back(F);
                    v.push_back(G);
                }
            }
    sc17_deallocate(inst);
    return v;
}

TEST(KeptTables, SurfaceFlawTablesAreWorkedOutOncePerInstance)
{
    const auto a = [] { return table_samples(Sc17Instance::A); };
    const auto b = [] { return table_samples(Sc17Instance::B); };
    const std::vector<Row> rows = {
        {"the other instance", a, b},
        {"released and prepared again", a, a, false},
        {"after hermit0 worked on other points", a,
         [&] {
             hermite_values({0.0, 0.5, 1.0}, {1.0, 2.0, 0.5}, {0.25});
             return a();
         },
         false},
    };
    corvane_test::check_cache_rows(rows);
    // A kept preparation runs no interpolation at all.
    table_samples(Sc17Instance::A);
    const std::int64_t before = hermit0_call_count();
    prep_sc17(Sc17Instance::A);
    EXPECT_EQ(hermit0_call_count(), before);
    sc17_deallocate(Sc17Instance::A);
}

}  // namespace
