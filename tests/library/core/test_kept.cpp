#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/kept.hpp"
#include "core/stop.hpp"

using namespace corvane;

namespace {

struct Key {
    std::int64_t code;
    double x;
    auto fields() const { return std::tie(code, x); }
};

// A key used up to its count: points beyond it are not inputs.
struct PointsKey {
    std::int64_t n;
    double v[4];
    auto fields() const { return std::tie(n, v); }
    std::size_t used_bytes() const { return sizeof n + static_cast<std::size_t>(n) * sizeof(double); }
};

// A routine kept in N entries that counts its fresh computations and warns for a negative input.
template <int N>
struct Routine {
    Kept<Key, double, N> kept{"test routine"};
    int computed = 0;
    double operator()(std::int64_t code, double x)
    {
        return kept.get({code, x}, [&] {
            ++computed;
            if (x < 0) warn("[WARNING.routine]: negative input " + std::to_string(code));
            if (x > 1e300) stop_message("[STOP.routine]: too large");
            return 2 * x + static_cast<double>(code);
        });
    }
};

std::string printed(const std::function<void()>& call)
{
    testing::internal::CaptureStdout();
    call();
    return testing::internal::GetCapturedStdout();
}

TEST(Kept, KeysCompareBitForBitAndUpToTheirCount)
{
    EXPECT_TRUE(same_key(Key{3, 0.5}, Key{3, 0.5}));
    EXPECT_FALSE(same_key(Key{3, 0.0}, Key{3, -0.0}));  // equal numbers, other bits
    EXPECT_FALSE(same_key(Key{3, 0.5}, Key{4, 0.5}));
    const double nan = std::nan("");
    EXPECT_TRUE(same_key(Key{1, nan}, Key{1, nan}));  // the same bits
    PointsKey a{2, {1.0, 2.0, 7.0, 8.0}}, b{2, {1.0, 2.0, 9.0, 9.0}};
    EXPECT_TRUE(same_key(a, b));
    b.n = 3;
    EXPECT_FALSE(same_key(a, b));
}

TEST(Kept, HitServesTheValueAndPrintsTheWarningsAgain)
{
    Routine<2> r;
    const std::string warning = "[WARNING.routine]: negative input 1\n";
    double first = 0, again = 0;
    EXPECT_EQ(printed([&] { first = r(1, -2.0); }), warning);
    EXPECT_EQ(printed([&] { again = r(1, -2.0); }), warning);
    EXPECT_EQ(first, again);
    EXPECT_EQ(r.computed, 1);
    EXPECT_EQ(r.kept.hits(), 1u);
    EXPECT_EQ(r.kept.misses(), 1u);
    // A warning of a kept result reaches an enclosing record, as the fresh one does.
    WarningRecord outer;
    r(1, -2.0);
    EXPECT_EQ(outer.lines, std::vector<std::string>{"[WARNING.routine]: negative input 1"});
}

TEST(Kept, EntriesAreReplacedInTurnButNotTheOneJustServed)
{
    // The table of cases: calls in order, and the fresh computations they make in all.
    struct Case {
        const char* what;
        std::vector<double> xs;
        int computed;
    };
    const Case cases[] = {
        {"two kept", {1, 2, 1, 2}, 2},
        {"a third replaces the oldest", {1, 2, 3, 1}, 4},
        {"the one just served stays", {1, 2, 1, 3, 1}, 3},
    };
    for (const Case& c : cases) {
        Routine<2> r;
        for (double x : c.xs) r(0, x);
        EXPECT_EQ(r.computed, c.computed) << c.what;
    }
    // Above 16 entries a lookup is hashed: 40 keys kept, then each served, the oldest replaced.
    Routine<40> big;
    for (int round = 0; round < 2; ++round)
        for (int k = 0; k < 40; ++k) EXPECT_EQ(big(k, 0.25 * k), 2 * 0.25 * k + k);
    EXPECT_EQ(big.computed, 40);
    big(99, 1.0);
    big(0, 0.0);
    EXPECT_EQ(big.computed, 42);
}

TEST(Kept, StopKeepsNothingAndForgetAndTheSwitchServeNothing)
{
    Routine<2> r;
    EXPECT_THROW(r(5, 1e301), LibraryStop);
    EXPECT_THROW(r(5, 1e301), LibraryStop);
    EXPECT_EQ(r.computed, 2);

    r(5, 1.0);
    forget_all_kept();
    r(5, 1.0);
    EXPECT_EQ(r.computed, 4);

    set_kept_results(false);
    EXPECT_FALSE(kept_results_on());
    r(5, 1.0);
    r(5, 1.0);
    set_kept_results(true);
    EXPECT_EQ(r.computed, 6);
    r(5, 1.0);
    r(5, 1.0);
    EXPECT_EQ(r.computed, 7);
}

TEST(Kept, AMissWorkedOutByItsCallerKeepsTheWarningsFromItsStart)
{
    Kept<Key, double, 1> kept("test miss");
    const Key key{7, 1.0};
    ASSERT_EQ(kept.find(key), nullptr);
    {
        Kept<Key, double, 1>::Miss miss(kept, key);
        printed([] { warn("[WARNING.routine]: worked out"); });
        miss.keep(3.0);
    }
    const double* v = nullptr;
    EXPECT_EQ(printed([&] { v = kept.find(key); }), "[WARNING.routine]: worked out\n");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(*v, 3.0);
}

}  // namespace
