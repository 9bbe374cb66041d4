#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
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
    // Hashed entries leave their bucket's chain as they are replaced, whatever else shares it: after
    // 400 keys through 17 entries the last 17 are served with their own values, the others are not.
    Routine<17> turned;
    for (int k = 0; k < 400; ++k) turned(k % 7, 0.5 * k);
    EXPECT_EQ(turned.computed, 400);
    for (int k = 0; k < 400; ++k) {
        const double* v = turned.kept.find({k % 7, 0.5 * k});
        ASSERT_EQ(v != nullptr, k >= 383) << k;
        if (v) {
            EXPECT_EQ(*v, static_cast<double>(k + k % 7)) << k;
        }
    }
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

// The guarantee of the kept type, probe by probe: a kept value cannot differ from a fresh one.
TEST(Kept, AKeptValueCannotDifferFromAFreshOne)
{
    struct Probe {
        const char* what;
        std::function<bool()> holds;
    };
    struct Load {
        double value;
        auto fields() const { return std::tie(value); }
    };
    struct Slot {
        double part[8];
        int filled;
    };
    const std::string line = "[WARNING.routine]: stored";
    const std::string printed_line = line + "\n";
    // A warning printed while a value goes in by each path is printed again by a later find().
    auto replayed = [&](const std::function<void(Kept<Key, double, 2>&, const Key&)>& store) {
        Kept<Key, double, 2> kept("probe replay");
        const Key key{1, 2.0};
        printed([&] { store(kept, key); });
        return printed([&] { kept.find(key); }) == printed_line;
    };
    const Probe probes[] = {
        {"512 round loads spread over more than 64 buckets",
         [] {
             Kept<Load, double, 512> kept("probe round loads");
             for (int k = 1; k <= 512; ++k) kept.get({10.0 * k}, [k] { return 1.0 * k; });
             return kept.buckets_in_use() > 64;
         }},
        {"loads differing only in sign spread too",
         [] {
             Kept<Load, double, 512> kept("probe signs");
             for (int k = 1; k <= 256; ++k) {
                 kept.get({std::ldexp(1.0, k)}, [] { return 0.0; });
                 kept.get({-std::ldexp(1.0, k)}, [] { return 0.0; });
             }
             return kept.buckets_in_use() > 64;
         }},
        {"fill receives a value-initialised slot, not the evicted value",
         [] {
             Kept<Key, Slot, 1> kept("probe slot");
             kept.fill({1, 1.0}, [](Slot& s) {
                 for (double& p : s.part) p = 7.0;
                 s.filled = 8;
             });
             bool fresh = true;
             kept.fill({2, 1.0}, [&](Slot& s) {
                 fresh = s.filled == 0 && s.part[0] == 0.0 && s.part[7] == 0.0;
                 s.filled = 3;
             });
             return fresh;
         }},
        {"and after forget_all_kept()",
         [] {
             Kept<Key, Slot, 1> kept("probe forget");
             kept.fill({1, 1.0}, [](Slot& s) { s.filled = 8; });
             forget_all_kept();
             bool fresh = true;
             kept.fill({1, 1.0}, [&](Slot& s) { fresh = s.filled == 0; });
             return fresh;
         }},
        {"a warning of get() is replayed",
         [&] {
             return replayed([&](Kept<Key, double, 2>& kept, const Key& key) {
                 kept.get(key, [&] {
                     warn(line);
                     return 1.0;
                 });
             });
         }},
        {"a warning of fill() is replayed",
         [&] {
             return replayed([&](Kept<Key, double, 2>& kept, const Key& key) {
                 kept.fill(key, [&](double& v) {
                     warn(line);
                     v = 1.0;
                 });
             });
         }},
        {"a warning of a miss worked out by its caller is replayed",
         [&] {
             return replayed([&](Kept<Key, double, 2>& kept, const Key& key) {
                 if (kept.find(key)) return;
                 Kept<Key, double, 2>::Miss miss(kept, key);
                 warn(line);
                 miss.keep(1.0);
             });
         }},
        {"a warning of a miss filled after find_if() is replayed",
         [&] {
             return replayed([&](Kept<Key, double, 2>& kept, const Key& key) {
                 if (kept.find_if([&](const Key& held) { return same_key(held, key); })) return;
                 kept.fill_missed([&](Key& slot) { slot = key; }, [&](double& v) {
                     warn(line);
                     v = 1.0;
                 });
             });
         }},
        {"a fill that declines keeps nothing",
         [] {
             Kept<Key, double, 2> kept("probe decline");
             kept.fill({1, 1.0}, [](double& v) {
                 v = 1.0;
                 return false;
             });
             return kept.find({1, 1.0}) == nullptr;
         }},
        {"a warning of a part filled after the lookup is replayed",
         [&] {
             return replayed([&](Kept<Key, double, 2>& kept, const Key& key) {
                 double& v = kept.fill(key, [](double& fresh) { fresh = 1.0; });
                 kept.complete(v, [&](double& part) {
                     warn(line);
                     part = 2.0;
                 });
             });
         }},
        {"a value whose computation printed nothing replays nothing",
         [&] {
             Kept<Key, double, 2> kept("probe silent");
             kept.get({1, 1.0}, [] { return 1.0; });
             return printed([&] { kept.find({1, 1.0}); }).empty();
         }},
    };
    for (const Probe& p : probes) EXPECT_TRUE(p.holds()) << p.what;
}

TEST(Kept, OnlyTheValueOneOfTheEnvironmentSwitchesKeepingOff)
{
    const struct {
        const char* value;
        bool on;
    } cases[] = {{"1", false}, {"0", true}, {"", true}, {"yes", true}, {nullptr, true}};
    for (const auto& c : cases) {
        if (c.value)
            setenv("CORVANE_NO_KEPT_RESULTS", c.value, 1);
        else
            unsetenv("CORVANE_NO_KEPT_RESULTS");
        kept_detail::g_kept_on = -1;  // read the environment again
        EXPECT_EQ(kept_results_on(), c.on) << (c.value ? c.value : "(unset)");
    }
    unsetenv("CORVANE_NO_KEPT_RESULTS");
    set_kept_results(true);
}

}  // namespace
