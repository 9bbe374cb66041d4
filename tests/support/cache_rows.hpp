#pragma once
// Rows of a test of a cache that the library keeps across calls: each row calls with a base input
// (filling the cache), then with one key element changed, and the changed result and what the call
// printed must equal, bit for bit, the same call made on a cleared cache and made with kept results
// off.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/kept.hpp"

namespace corvane_test {

struct CacheRow {
    const char* what;
    std::function<std::vector<double>()> base, changed;
    bool differs = true;  // the change must show in the result (false: an input outside the key)
};

// The next double above x: a key element moved by one unit in the last place.
inline double one_ulp_up(double x) { return std::nextafter(x, HUGE_VAL); }

// Calls of one argument set: the base set as it is, or with one element changed.
template <class Args, class Call>
struct ArgumentVariants {
    Args base;
    Call call;  // a const member function of Args giving the results
    std::function<std::vector<double>()> same() const
    {
        return [k = base, c = call] { return std::invoke(c, k); };
    }
    template <class Change>
    std::function<std::vector<double>()> with(Change change) const
    {
        Args k = base;
        change(k);
        return [k, c = call] { return std::invoke(c, k); };
    }
};

template <class Args, class Call>
ArgumentVariants<Args, Call> variants_of(const Args& base, Call call)
{
    return {base, call};
}

inline std::vector<std::uint64_t> bit_patterns(const std::vector<double>& v)
{
    std::vector<std::uint64_t> b;
    for (double x : v) b.push_back(std::bit_cast<std::uint64_t>(x));
    return b;
}

// The results of a call and the lines it printed.
struct Printed {
    std::vector<double> results;
    std::string output;
};
inline Printed printed_by(const std::function<std::vector<double>()>& call)
{
    testing::internal::CaptureStdout();
    std::vector<double> results = call();
    return {std::move(results), testing::internal::GetCapturedStdout()};
}

inline void check_cache_rows(const std::vector<CacheRow>& rows)
{
    for (const CacheRow& row : rows) {
        corvane::forget_all_kept();
        const std::vector<double> base = row.base();
        const Printed kept = printed_by(row.changed);
        corvane::forget_all_kept();
        const Printed fresh = printed_by(row.changed);
        corvane::set_kept_results(false);
        const Printed off = printed_by(row.changed);
        corvane::set_kept_results(true);
        EXPECT_EQ(bit_patterns(kept.results), bit_patterns(fresh.results)) << row.what;
        EXPECT_EQ(kept.output, fresh.output) << row.what << ": printed";
        EXPECT_EQ(bit_patterns(off.results), bit_patterns(fresh.results)) << row.what << ": kept results off";
        EXPECT_EQ(off.output, fresh.output) << row.what << ": printed with kept results off";
        if (row.differs) {
            EXPECT_NE(bit_patterns(base), bit_patterns(fresh.results)) << row.what << ": the change does not show";
        }
    }
}

}  // namespace corvane_test
