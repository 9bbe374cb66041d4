#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numeric>

#include "core/gauss.hpp"
#include "core/kept.hpp"
#include "core/numerics.hpp"
#include "core/stop.hpp"
#include "support/cache_rows.hpp"

using namespace corvane;

TEST(SinglePrecision, LiteralsAreNearestFloats)
{
    EXPECT_DOUBLE_EQ(sp(0.825), 0.824999988079071);
    EXPECT_EQ(sp(0.1), 0.10000000149011612);
    EXPECT_EQ(sp(0.5), 0.5);  // powers of two are exact
    EXPECT_EQ(kPi_3_1415927, static_cast<double>(3.1415927f));
    EXPECT_EQ(kPi_3_1415925, static_cast<double>(3.1415925f));
    EXPECT_NE(kPi_3_141593, kPi_3_141592);
}

TEST(TruncateToInt, TruncatesTowardZeroAndHoldsTheRange)
{
    const struct {
        double x;
        int lo, hi, expected;
    } cases[] = {
        {3.99, 0, 8, 3},
        {-0.5, 0, 8, 0},
        {-0.5, -2, 8, 0},
        {-1.5, -2, 8, -1},
        {8.0, 0, 8, 8},
        {7.999, 0, 8, 7},
        {1e300, 0, 8, 8},
        {-1e300, 0, 8, 0},
        {HUGE_VAL, 0, 8, 8},
        {-HUGE_VAL, -2, 8, -2},
        {3e9, 1, INT_MAX, INT_MAX},
        {5.0, 0, -1, 0},  // an empty range gives its lower end
    };
    for (const auto& c : cases) EXPECT_EQ(truncate_to_int(c.x, c.lo, c.hi, "t"), c.expected) << c.x;
    testing::internal::CaptureStdout();
    try {
        truncate_to_int(std::nan(""), 0, 8, "ec02_table_interp");
        FAIL() << "a value that is not a number has no index";
    } catch (const LibraryStop& s) {
        EXPECT_EQ(s.message(), "[STOP.ec02_table_interp]: a table position or count that is not a number!");
    }
    testing::internal::GetCapturedStdout();
}

TEST(GaussLegendre, RulesIntegratePolynomialsExactly)
{
    for (int n : {16, 48, 64, 200}) {
        const HeldGaussRule r = gauss_legendre(n);
        ASSERT_EQ(static_cast<int>(r->x.size()), n);
        EXPECT_NEAR(std::accumulate(r->w.begin(), r->w.end(), 0.0), 2.0, 1e-13) << n;
        // x^(2n-2) integrates to 2/(2n-1) exactly with n points.
        double s = 0.0;
        for (int i = 0; i < n; ++i) s += r->w[i] * std::pow(r->x[i], 2 * n - 2);
        EXPECT_NEAR(s, 2.0 / (2 * n - 1), 1e-12) << n;
        for (int i = 1; i < n; ++i) EXPECT_LT(r->x[i - 1], r->x[i]);
    }
    EXPECT_NEAR(gauss_legendre(48)->x[0], -0.998771, 5e-7);
}

TEST(GaussLegendre, SinglePrecisionRuleIsRounded)
{
    const HeldGaussRule d = gauss_legendre(64);
    const HeldGaussRule s = gauss_legendre_sp(64);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(s->x[i], static_cast<double>(static_cast<float>(d->x[i])));
        EXPECT_EQ(s->w[i], static_cast<double>(static_cast<float>(d->w[i])));
    }
}

// The rules kept for later calls are served by number of points alone.
TEST(GaussLegendre, KeptRulesFollowTheNumberOfPoints)
{
    auto rule = [](bool single, int n) {
        return [=] {
            const HeldGaussRule r = single ? gauss_legendre_sp(n) : gauss_legendre(n);
            std::vector<double> v = r->x;
            v.insert(v.end(), r->w.begin(), r->w.end());
            return v;
        };
    };
    std::vector<corvane_test::CacheRow> rows;
    for (bool single : {false, true}) {
        rows.push_back({"points", rule(single, 16), rule(single, 48)});
        rows.push_back({"points", rule(single, 64), rule(single, 200)});
    }
    rows.push_back({"precision", rule(false, 48), rule(true, 48)});
    corvane_test::check_cache_rows(rows);
}

// A rule in use outlives its kept copy: forgetting the kept rules, or pushing them out with many
// others, leaves the caller's rule whole. The rules are constants: kept results off still serve them.
TEST(GaussLegendre, RuleInUseOutlivesItsKeptCopy)
{
    const HeldGaussRule held = gauss_legendre_sp(48);
    const std::vector<double> x = held->x, w = held->w;
    forget_all_kept();
    for (int n = 2; n < 40; ++n) gauss_legendre_sp(n);
    EXPECT_EQ(held->x, x);
    EXPECT_EQ(held->w, w);
    EXPECT_NE(gauss_legendre_sp(48), held);  // worked out again after it was forgotten
    set_kept_results(false);
    const HeldGaussRule a = gauss_legendre_sp(48), b = gauss_legendre_sp(48);
    set_kept_results(true);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->x, x);
    EXPECT_EQ(b->w, w);
}

TEST(InternalStop, CarriesMessageAndPrintsIt)
{
    // Throws the internal stop and checks the message it carries.
    auto expect_stop = [](auto stop, const char* message) {
        EXPECT_THROW(
            {
                try {
                    stop();
                } catch (const LibraryStop& s) {
                    EXPECT_EQ(s.message(), message);
                    throw;
                }
            },
            LibraryStop);
    };
    testing::internal::CaptureStdout();
    expect_stop([] { stop_message("[STOP.findroot1]: can not find the root!"); },
                "[STOP.findroot1]: can not find the root!");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[STOP.findroot1]: can not find the root!\n");
}

// What a stop prints stays as the routine says it; what it keeps names the routine and the value.
TEST(InternalStop, KeepsTheRoutineAndTheValueThatFailed)
{
    const struct {
        void (*stop)();
        const char* printed;
        const char* kept;
    } cases[] = {
        {[] { bare_stop("relief_bisect"); }, "", "[STOP.relief_bisect]"},
        {[] { bare_stop("relief_bisect", stop_detail("no change of sign between %g and %g", 0.5, 2.0)); }, "",
         "[STOP.relief_bisect]: no change of sign between 0.5 and 2"},
        {[] { stop_code("ksol_select", "99"); }, "", "[STOP.ksol_select]: STOP 99"},
        {[] { stop_code("ksol_select", "99", "case EC05"); }, "", "[STOP.ksol_select]: STOP 99, case EC05"},
        {[] { stop_message("[ERR.stress_func]: coding error!", "depth -1"); }, "[ERR.stress_func]: coding error!\n",
         "[ERR.stress_func]: coding error! (depth -1)"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        try {
            c.stop();
            ADD_FAILURE() << c.kept;
        } catch (const LibraryStop& s) {
            EXPECT_EQ(s.message(), c.kept);
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    }
}
