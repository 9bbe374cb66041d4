#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/kept.hpp"
#include "core/numerics.hpp"
#include "core/stop.hpp"
#include "stress_intensity/hermite.hpp"
#include "stress_intensity/sc17.hpp"
#include "stress_intensity/sc17_steps.hpp"
#include "stress_intensity/sc17_tables.hpp"

using namespace corvane;

namespace {

constexpr Sc17Instance A = Sc17Instance::A;
constexpr Sc17Instance B = Sc17Instance::B;

// Built-in data (term 1..2, a/t node 1..6, a/c node 1..6, lambda node 1..6), 1-based as tabulated.
double data(const float* t, int term, int i, int m, int l)
{
    return t[(term - 1) + 2 * ((i - 1) + 6 * ((m - 1) + 6 * (l - 1)))];
}

double Qof(double r) { return 1 + sp(1.464) * std::pow(r, sp(1.65)); }

struct Result {
    double ka, kb, kb2;
};

// K through the entry as the call layer fills it: profile of 100 points on the wall, spacing t/99.
Result evaluate(Sc17Instance inst, double a, double c, double t, double lambda, const std::vector<double>& sigma,
                int& status)
{
    Result r{-1, -1, -1};
    sc17_entry(inst,
               2,
               Sc17Flaw{.a = a, .c = c, .t = t, .lambda1 = lambda, .lambda = lambda},
               Sc17K{.KA = r.ka, .KB = r.kb, .KB2 = r.kb2},
               Sc17Profile{.sigma = sigma.data(), .delta = t / 99, .n = 100},
               status,
               -1);
    return r;
}

std::vector<double> profile(double t, double (*f)(double depth))
{
    std::vector<double> s(100);
    for (int k = 0; k < 100; ++k) s[k] = f(k * t / 99);
    return s;
}

class Sc17 : public testing::Test {
protected:
    void SetUp() override
    {
        sc17_deallocate(A);
        sc17_deallocate(B);
    }
    void TearDown() override
    {
        sc17_deallocate(A);
        sc17_deallocate(B);
    }
};

void expect_stop_message(const std::function<void()>& f, const std::string& message)
{
    testing::internal::CaptureStdout();
    try {
        f();
        testing::internal::GetCapturedStdout();
        ADD_FAILURE() << "no stop, expected " << message;
    } catch (const LibraryStop& e) {
        EXPECT_EQ(testing::internal::GetCapturedStdout(), message + "\n");
        EXPECT_EQ(e.message(), message);
    }
}

}  // namespace

// ---------------------------------------------------------------- built-in data

TEST(Sc17Data, ReferenceRowsOfInstanceA)
{
    using namespace sc17_data;
    const double rows[][6] = {
        {1.122, 1.165, 1.264, 1.558, 1.971, 2.614},  // deepest, uniform, a/c 0, lambda 0.2
        {1.122, 1.185, 1.364, 2.109, 4.030, 11.949},  // deepest, uniform, a/c 0, lambda 0.001
        {0.683, 0.706, 0.777, 1.061, 1.764, 4.546},  // deepest, linear, a/c 0, lambda 0.001
        {1.0313, 1.02973, 1.0313, 1.05014, 1.06897, 1.0831},  // deepest, uniform, a/c 1, 0.2
        {1.16787, 1.17415, 1.18356, 1.23536, 1.32484, 1.43943},  // surface, uniform, a/c 1, 0.2
        {0.20249, 0.19778, 0.20092, 0.21505, 0.24174, 0.26999},  // surface, linear, a/c 1, 0.2
    };
    struct Row {
        const float* t;
        int term, m, l;
    } where[] = {
        {kDeepestA, 1, 1, 1}, {kDeepestA, 1, 1, 6}, {kDeepestA, 2, 1, 6},
        {kDeepestA, 1, 6, 1}, {kSurfaceA, 1, 6, 1}, {kSurfaceA, 2, 6, 1},
    };
    for (int r = 0; r < 6; ++r)
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(data(where[r].t, where[r].term, i, where[r].m, where[r].l),
                      static_cast<double>(static_cast<float>(rows[r][i - 1])))
                << "row " << r << " a/t node " << i;
    // The node of the evaluation checks: a/t 0.4, a/c 0.25, lambda 0.2.
    EXPECT_EQ(data(kDeepestA, 1, 4, 4, 1), sp(1.34183));
    EXPECT_EQ(data(kSurfaceA, 1, 4, 4, 1), sp(0.74594));
    EXPECT_EQ(data(kDeepestA, 2, 4, 4, 1), sp(0.75880));
    EXPECT_EQ(data(kSurfaceA, 2, 4, 4, 1), sp(0.11682));
}

TEST(Sc17Data, SharedRowsSurfaceZerosAndInstanceB)
{
    using namespace sc17_data;
    const double deep_at0[6] = {1.122, 1.11331, 1.11347, 1.09533, 1.0693, 1.0313};
    const double surf_at0[6] = {0, 0.28412, 0.44211, 0.60875, 0.85253, 1.16787};
    const double b_row[6] = {1.122, 1.140, 1.211, 1.440, 1.768, 2.281};
    int differ = 0;
    for (int l = 1; l <= 6; ++l) {
        for (int m = 1; m <= 6; ++m) {
            for (const float* t : {kDeepestA, kDeepestB})
                EXPECT_EQ(data(t, 1, 1, m, l), sp(deep_at0[m - 1])) << m << " " << l;
            for (const float* t : {kSurfaceA, kSurfaceB})
                EXPECT_EQ(data(t, 1, 1, m, l), sp(surf_at0[m - 1])) << m << " " << l;
            for (int term = 1; term <= 2; ++term) {
                for (int i = 1; i <= 6; ++i) {
                    const double da = data(kDeepestA, term, i, m, l), db = data(kDeepestB, term, i, m, l);
                    const double sa = data(kSurfaceA, term, i, m, l), sb = data(kSurfaceB, term, i, m, l);
                    if (i == 1 || l == 6) {  // B equals A at a/t 0 and at lambda 0.001
                        EXPECT_EQ(da, db) << term << i << m << l;
                        EXPECT_EQ(sa, sb) << term << i << m << l;
                    } else if (da != db) {
                        ++differ;
                    }
                    if (m == 1) {  // no surface-point factor at a/c = 0
                        EXPECT_EQ(sa, 0.0);
                        EXPECT_EQ(sb, 0.0);
                    } else {
                        EXPECT_GT(sa, 0.0);
                        EXPECT_GT(sb, 0.0);
                    }
                    EXPECT_GT(da, 0.0);
                    EXPECT_GT(db, 0.0);
                    // At most six significant digits.
                    for (double v : {da, db, sa, sb}) {
                        char buf[32];
                        std::snprintf(buf, sizeof buf, "%.6g", v);
                        EXPECT_EQ(static_cast<float>(std::stod(buf)), static_cast<float>(v)) << v;
                    }
                }
            }
        }
    }
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(data(kDeepestB, 1, i, 1, 1), sp(b_row[i - 1]));
    EXPECT_GT(differ, 100);  // B is its own solution at most other nodes
}

TEST(Sc17Data, DeepestUniformFactorRisesWithDepth)
{
    using namespace sc17_data;
    for (const float* t : {kDeepestA, kDeepestB})
        for (int l = 1; l <= 6; ++l)
            for (int m = 1; m <= 6; ++m)
                for (int i = 2; i <= 6; ++i) {
                    // The reference row at a/c 1 dips by 0.15 % at a/t 0.1; nothing else may fall.
                    EXPECT_GT(data(t, 1, i, m, l), data(t, 1, i - 1, m, l) * 0.998) << i << m << l;
                    if (i >= 3) {
                        EXPECT_GT(data(t, 1, i, m, l), data(t, 1, i - 1, m, l)) << i << m << l;
                    }
                }
}

// ---------------------------------------------------------------- preparation and lookup

TEST_F(Sc17, NodeValuesAreReproducedAfterPreparation)
{
    forget_all_kept();
    const std::int64_t before = hermit0_call_count();
    prep_sc17(A);
    EXPECT_EQ(hermit0_call_count() - before, 50652);
    ASSERT_TRUE(sc17_prepared(A));
    EXPECT_FALSE(sc17_prepared(B));

    double F = 0, G = 0;
    sc17_locate(A, 0.4, 0.25, -std::log(sp(0.2)) / 10);
    getv_sc17(A, 1, F, G);
    EXPECT_NEAR(F, 1.34183, 5e-6);
    EXPECT_NEAR(G, 0.37297, 5e-6);  // sqrt(0.25) * 0.74594
    getv_sc17(A, 2, F, G);
    EXPECT_NEAR(F, 0.75880, 5e-6);
    EXPECT_NEAR(G, 0.5 * 0.11682, 5e-6);

    // Flat end (lambda 0.001) of the a/c = 0 column, and its extrapolation to a/t = 1.
    const double zflat = -std::log(sp(0.001)) / 10;
    sc17_locate(A, 0.8, 0.0, zflat);
    getv_sc17(A, 1, F, G);
    EXPECT_NEAR(F, 11.949, 1e-4);
    sc17_locate(A, 1.0, 0.0, zflat);
    getv_sc17(A, 1, F, G);
    EXPECT_NEAR(F, 29.5, 0.3);
    EXPECT_TRUE(std::isfinite(F));
}

TEST_F(Sc17, SurfaceValuesVanishOnTheZeroAspectPlane)
{
    prep_sc17(B);
    for (int p = 0; p <= 20; ++p)
        for (int k = 0; k <= 20; ++k) {
            double F = 0, G = 1;
            sc17_locate(B, p * 0.05, 0.0, -std::log(sp(0.2)) / 10 + k * 0.0264916);
            for (int term : {1, 2}) {
                getv_sc17(B, term, F, G);
                EXPECT_EQ(G, 0.0) << p << " " << k;
                EXPECT_GT(F, 0.0);
            }
        }
}

TEST_F(Sc17, SecondPreparationStopsReleaseIsIdempotentAndPerInstance)
{
    sc17_deallocate(A);  // nothing held: nothing happens
    prep_sc17(A);
    expect_stop_message([] { prep_sc17(A); }, "[ERROR.prep_sc17(3)]: can not allocate memory for arrays!");
    EXPECT_TRUE(sc17_prepared(A));  // the held tables are untouched by the failed attempt
    prep_sc17(B);
    sc17_deallocate(A);
    EXPECT_FALSE(sc17_prepared(A));
    EXPECT_TRUE(sc17_prepared(B));
    testing::internal::CaptureStdout();
    sc17_deallocate(A);
    sc17_deallocate(A);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // B still answers at its own node (a/c 0, lambda 0.2).
    double F = 0, G = 0;
    sc17_locate(B, 0.4, 0.0, -std::log(sp(0.2)) / 10);
    getv_sc17(B, 1, F, G);
    EXPECT_NEAR(F, 1.440, 5e-6);
    prep_sc17(A);  // after release a new preparation is fine
    EXPECT_TRUE(sc17_prepared(A));
}

TEST_F(Sc17, LookupOnReleasedTablesStops)
{
    double F = 0, G = 0;
    EXPECT_THROW(getv_sc17(A, 1, F, G), LibraryStop);
    double ka = 0, kb = 0, kb2 = 0;
    std::vector<double> s(100, 1.0);
    int status = 1;
    EXPECT_THROW(sc17rev_1(A,
                           2,
                           Sc17Flaw{.a = 1, .c = 4, .t = 10, .lambda1 = 0.1, .lambda = 0.1},
                           Sc17K{.KA = ka, .KB = kb, .KB2 = kb2},
                           Sc17Profile{.sigma = s.data(), .delta = 0.1, .n = 100},
                           status),
                 LibraryStop);
}

// ---------------------------------------------------------------- evaluation

TEST_F(Sc17, UniformAndLinearProfilesReproduceTheReferenceFactors)
{
    const double t = 10, a = 4, c = 16;  // a/t 0.4, a/c 0.25
    const double lambda = sp(0.2);
    const double norm = std::sqrt(kPi_3_1415927 * a / Qof(0.25));
    int status = 0;
    const Result u = evaluate(A, a, c, t, lambda, std::vector<double>(100, 1.0), status);
    EXPECT_EQ(status, 1);
    EXPECT_NEAR(u.ka / norm, 1.344, 1.5e-3);
    EXPECT_NEAR(u.kb / norm, 0.746, 1.5e-3);
    EXPECT_NEAR(u.ka / norm, 1.34183, 0.01 * 1.34183);
    EXPECT_NEAR(u.kb / norm, 0.74594, 0.01 * 0.74594);
    EXPECT_EQ(u.kb2, u.kb);

    static double aa = 4;
    const Result l = evaluate(A, a, c, t, lambda, profile(t, [](double x) { return x / aa; }), status);
    EXPECT_NEAR(l.ka / norm, 0.75880, 0.01 * 0.75880);
    EXPECT_NEAR(l.kb / norm, 0.11682, 0.01 * 0.11682);

    // Superposition: 3 + 2 x/a gives 3 K(uniform) + 2 K(linear) to the quadrature tolerance.
    const Result m = evaluate(A, a, c, t, lambda, profile(t, [](double x) { return 3 + 2 * x / aa; }), status);
    EXPECT_NEAR(m.ka, 3 * u.ka + 2 * l.ka, 0.01 * m.ka);
    EXPECT_NEAR(m.kb, 3 * u.kb + 2 * l.kb, 0.01 * m.kb);
}

// The solution's two steps on their own: the coefficients worked out for a flaw make the quadrature give
// back the reference factors they were built from at the flaw's cell, K = F sqrt(pi a / Q) for the
// uniform profile (F0) and for the linear one rising to one at the flaw's depth (F1); and the steps
// give the driver's K bit for bit.
TEST_F(Sc17, StepsReproduceTheReferenceFactorsOfTheFlawsCell)
{
    namespace steps = detail::sc17rev_1_steps;
    int status = 0;
    const double t = 10, lambda = sp(0.2);
    for (const auto& [a, c] : {std::pair{4.0, 16.0}, std::pair{1.5, 2.0}, std::pair{7.0, 50.0}}) {
        prep_sc17(A);
        const steps::WeightCoefficients m = steps::weight_coefficients(A, a, c, t, lambda);
        double f0a = 0, g0b = 0, f1a = 0, g1b = 0;
        getv_sc17(A, 1, f0a, g0b);
        getv_sc17(A, 2, f1a, g1b);
        sc17_deallocate(A);
        const double r = a / c, norm = std::sqrt(kPi_3_1415927 * a / Qof(r));
        std::vector<double> uniform(100, 1.0), linear(100);
        for (int k = 0; k < 100; ++k) linear[k] = (k * t / 99) / a;
        const steps::WeightFunctionK u = steps::weight_function_k(a, c, t / 99, 100, uniform.data(), m);
        const steps::WeightFunctionK l = steps::weight_function_k(a, c, t / 99, 100, linear.data(), m);
        const double f0b = g0b / std::sqrt(r), f1b = g1b / std::sqrt(r);
        EXPECT_NEAR(u.ka / norm, f0a, 0.01 * f0a) << a << " " << c;
        EXPECT_NEAR(u.kb / norm, f0b, 0.01 * f0b) << a << " " << c;
        EXPECT_NEAR(l.ka / norm, f1a, 0.01 * f1a) << a << " " << c;
        EXPECT_NEAR(l.kb / norm, f1b, 0.01 * f1b) << a << " " << c;
        EXPECT_TRUE(u.settled && l.settled);

        const Result whole = evaluate(A, a, c, t, lambda, uniform, status);
        EXPECT_EQ(whole.ka, u.ka);
        EXPECT_EQ(whole.kb, u.kb);
        sc17_deallocate(A);
        status = 0;
    }
}

TEST_F(Sc17, ZeroProfileGivesZero)
{
    int status = 0;
    const Result r = evaluate(B, 2, 5, 10, 0.1, std::vector<double>(100, 0.0), status);
    EXPECT_EQ(r.ka, 0.0);
    EXPECT_EQ(r.kb, 0.0);
    EXPECT_EQ(r.kb2, 0.0);
}

TEST_F(Sc17, CoordinatesBeyondTheGridTakeTheEndValues)
{
    int status = 0;
    const std::vector<double> s = profile(10, [](double x) { return 100 - 3 * x; });
    const Result r3 = evaluate(A, 3, 9, 10, 0.3, s, status);
    const Result r5 = evaluate(A, 3, 9, 10, 0.5, s, status);
    const Result r2 = evaluate(A, 3, 9, 10, sp(0.2), s, status);
    EXPECT_EQ(r3.ka, r5.ka);
    EXPECT_EQ(r3.kb, r5.kb);
    EXPECT_NEAR(r3.ka, r2.ka, 1e-9 * r2.ka);
    const Result f1 = evaluate(A, 3, 9, 10, 0.0005, s, status);
    const Result f2 = evaluate(A, 3, 9, 10, 0.0002, s, status);
    EXPECT_EQ(f1.ka, f2.ka);
    EXPECT_EQ(f1.kb, f2.kb);
    // a/c below 0.01 is held at 0.01.
    const Result n1 = evaluate(A, 0.4, 100, 10, 0.05, s, status);
    const Result n2 = evaluate(A, 0.4, 80, 10, 0.05, s, status);
    EXPECT_EQ(n1.ka, n2.ka);
    EXPECT_EQ(n1.kb, n2.kb);
    // a/t above 1 uses the a/t = 1 tables but integrates over the true depth.
    const Result d1 = evaluate(A, 12, 24, 10, 0.05, std::vector<double>(100, 1.0), status);
    const Result d2 = evaluate(A, 10, 20, 10, 0.05, std::vector<double>(100, 1.0), status);
    EXPECT_NEAR(d1.ka / d2.ka, std::sqrt(1.2), 0.02);
}

TEST_F(Sc17, InsideFlawOfInstanceBIsItsOwnSolution)
{
    int status = 0;
    const std::vector<double> s(100, 1.0);
    const Result a = evaluate(A, 6, 60, 10, sp(0.2), s, status);
    status = 0;
    const Result b = evaluate(B, 6, 60, 10, sp(0.2), s, status);
    EXPECT_LT(b.ka, a.ka);  // the inside long flaw has the lower deepest-point factor here
    // In a nearly flat plate both instances agree.
    const Result af = evaluate(A, 6, 60, 10, 0.0005, s, status);
    const Result bf = evaluate(B, 6, 60, 10, 0.0005, s, status);
    EXPECT_NEAR(af.ka, bf.ka, 1e-12 * af.ka);
    EXPECT_NEAR(af.kb, bf.kb, 1e-12 * af.kb);
}

TEST_F(Sc17, StatusWordLifecycleAndTheSharedWordFault)
{
    const std::vector<double> s(100, 50.0);
    int status = 0;
    const Result first = evaluate(A, 2, 8, 10, 0.1, s, status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(sc17_prepared(A));
    status = 7;  // any non-zero word is left as it is and nothing is prepared again
    const Result again = evaluate(A, 2, 8, 10, 0.1, s, status);
    EXPECT_EQ(status, 7);
    EXPECT_EQ(again.ka, first.ka);

    // The word set by instance A reaches instance B, whose tables are not held: B prepares its
    // own rather than reading absent tables.
    status = 1;
    ASSERT_FALSE(sc17_prepared(B));
    const Result b = evaluate(B, 2, 8, 10, 0.1, s, status);
    EXPECT_TRUE(sc17_prepared(B));
    EXPECT_EQ(status, 1);
    sc17_deallocate(B);
    int fresh = 0;
    const Result b_fresh = evaluate(B, 2, 8, 10, 0.1, s, fresh);
    EXPECT_EQ(b.ka, b_fresh.ka);
    EXPECT_EQ(b.kb, b_fresh.kb);

    // A word left at 1 after the tables were released: the tables come back, same answer.
    sc17_deallocate(A);
    status = 1;
    const Result after = evaluate(A, 2, 8, 10, 0.1, s, status);
    EXPECT_EQ(after.ka, first.ka);
    EXPECT_EQ(after.kb, first.kb);

    // A word of 0 while the tables are still held is the allocation failure.
    status = 0;
    expect_stop_message([&] { evaluate(A, 2, 8, 10, 0.1, s, status); },
                        "[ERROR.prep_sc17(3)]: can not allocate memory for arrays!");
}

// A profile that is not a number never converges: the quadrature stops at its first pass instead of
// refining 20 times and returning a K that is not a number.
TEST_F(Sc17, ProfileThatIsNotANumberStopsAtOnce)
{
    std::vector<double> s(100, 1.0);
    s[5] = std::numeric_limits<double>::quiet_NaN();
    int status = 0;
    testing::internal::CaptureStdout();
    try {
        evaluate(A, 2, 8, 10, 0.1, s, status);
        ADD_FAILURE() << "a stress intensity that is not a number was returned";
    } catch (const LibraryStop& e) {
        EXPECT_EQ(e.message(),
                  "[STOP.sc17rev_1]: the stress intensity is not a finite number! (K nan at the "
                  "deepest point, nan at the surface, depth 2, half-length 8)");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[STOP.sc17rev_1]: the stress intensity is not a finite number!\n");
}

// ---------------------------------------------------------------- profile interpolation

TEST(StressFunc, InterpolatesExtrapolatesAndRounds)
{
    const double sig[5] = {0, 10, 30, 60, 100};
    EXPECT_EQ(stress_func(0.0, 0.5, 5, sig), 0.0);
    EXPECT_EQ(stress_func(0.25, 0.5, 5, sig), 5.0);
    EXPECT_EQ(stress_func(0.5, 0.5, 5, sig), 10.0);
    EXPECT_EQ(stress_func(1.75, 0.5, 5, sig), 80.0);
    EXPECT_EQ(stress_func(2.0, 0.5, 5, sig), 100.0);
    EXPECT_EQ(stress_func(3.0, 0.5, 5, sig), 180.0);  // straight line of the last segment
    EXPECT_EQ(stress_func(-0.25, 0.5, 5, sig), -5.0);  // x/delta above -1 truncates to 0
    EXPECT_EQ(stress_func(2.0, 0.5, 3, sig), 70.0);  // only n points are used
    EXPECT_EQ(stress_func(1.25, 0.5, 3, sig), 40.0);  // between the last of n points and the next
    const double third[2] = {0, 1};
    EXPECT_EQ(stress_func(1.0 / 3.0, 1.0, 2, third), static_cast<double>(1.0f / 3.0f));
}

TEST(StressFunc, BadIndexOrSpacingStops)
{
    const double sig[3] = {1, 2, 3};
    testing::internal::CaptureStdout();
    EXPECT_EQ(stress_func(-0.4, 0.5, 3, sig), 0.2f);  // x/delta = -0.8 still truncates to 0
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    testing::internal::CaptureStdout();
    EXPECT_THROW(stress_func(0.3, 0.0, 3, sig), LibraryStop);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[ERR.stress_func]: coding error!\n");
    testing::internal::CaptureStdout();
    try {
        stress_func(-0.6, 0.5, 3, sig);
        ADD_FAILURE() << "a negative segment index";
    } catch (const LibraryStop& s) {
        // Printed as the routine says it; the kept message carries the depth that failed.
        EXPECT_EQ(s.message(), "[ERR.stress_func]: coding error! (depth -0.6, spacing 0.5, 3 points)");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[ERR.stress_func]: coding error!\n");
}


// ---------------------------------------------------------------- kept and fresh quadrature passes

namespace {

// 1 - beta x/a on a 10 mm wall: at beta 1.7683 the deepest-point K of a 4 x 16 flaw nearly cancels, and
// the quadrature refines past the kept passes before it settles.
std::vector<double> falling_profile(double beta, double a)
{
    std::vector<double> s(100);
    for (int k = 0; k < 100; ++k) s[k] = 1 - beta * (k * 10.0 / 99) / a;
    return s;
}

struct QuadratureCase {
    const char* name;
    Sc17Instance inst;
    double a, c, lambda;
    std::vector<double> sigma;
    int min_passes;
};

struct Passes {
    Result k;
    int passes;
};

// K of the case with kept passes 0..8, the kept results forgotten first; with `seen`, the profile is first
// evaluated on a longer flaw of the same depth, so that the call finds its nodes and slopes kept.
Passes quadrature_of(const QuadratureCase& q, int kept_passes, bool seen)
{
    forget_all_kept();
    sc17_set_kept_passes(kept_passes);
    int status = 1;
    if (seen) evaluate(q.inst, q.a, 1.25 * q.c, 10, q.lambda, q.sigma, status);
    const Result k = evaluate(q.inst, q.a, q.c, 10, q.lambda, q.sigma, status);
    const Passes out{k, sc17_last_passes()};
    sc17_set_kept_passes(8);
    return out;
}

}  // namespace

// Every pass gives the same K bit for bit whether its nodes are kept (first seen or seen again) or worked
// out afresh, including profiles that refine past the kept passes.
TEST_F(Sc17, KeptAndFreshPassesAgreeBitForBit)
{
    const std::vector<QuadratureCase> cases = {
        {"uniform, outside", A, 4, 16, sp(0.2), std::vector<double>(100, 1.0), 2},
        {"steep near the surface, inside", B, 3, 7, 0.05, profile(10, [](double x) { return 300 * std::exp(-x); }), 2},
        {"cancelling at the deepest point", A, 4, 16, sp(0.2), falling_profile(1.7683, 4), 9},
    };
    for (const QuadratureCase& q : cases) {
        SCOPED_TRACE(q.name);
        const Passes fresh = quadrature_of(q, 0, false);
        EXPECT_GE(fresh.passes, q.min_passes);
        for (const bool seen : {false, true}) {
            const Passes kept = quadrature_of(q, 8, seen);
            EXPECT_EQ(kept.passes, fresh.passes);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(kept.k.ka), std::bit_cast<std::uint64_t>(fresh.k.ka));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(kept.k.kb), std::bit_cast<std::uint64_t>(fresh.k.kb));
        }
    }
}

// Passes beyond the kept ones: K of the cancelling profile is that of its uniform and linear parts to the
// quadrature's tolerance.
TEST_F(Sc17, PassesBeyondTheKeptOnesSuperpose)
{
    const double a = 4, c = 16, beta = 1.7683;
    int status = 1;
    forget_all_kept();
    const Result p = evaluate(A, a, c, 10, sp(0.2), falling_profile(beta, a), status);
    ASSERT_GT(sc17_last_passes(), 8);
    const Result u = evaluate(A, a, c, 10, sp(0.2), std::vector<double>(100, 1.0), status);
    const Result l = evaluate(A, a, c, 10, sp(0.2), profile(10, [](double x) { return x / 4; }), status);
    EXPECT_NEAR(p.ka, u.ka - beta * l.ka, 0.01 * (u.ka + beta * l.ka));
    EXPECT_NEAR(p.kb, u.kb - beta * l.kb, 0.01 * (u.kb + beta * l.kb));
    EXPECT_LT(std::fabs(p.ka), 0.001 * u.ka);  // the deepest point's terms nearly cancel
    EXPECT_GT(p.kb, 0.3 * u.kb);
}
