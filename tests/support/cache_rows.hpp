#pragma once
// Rows of a test of a cache that the library keeps across calls: each row calls with a base input
// (filling the cache), then with one key element changed, and the changed result must equal, bit for
// bit, the same call made on a cleared cache.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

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

inline void check_cache_rows(const std::vector<CacheRow>& rows, void (*forget)())
{
    for (const CacheRow& row : rows) {
        forget();
        const std::vector<double> base = row.base();
        const std::vector<double> kept = row.changed();
        forget();
        const std::vector<double> fresh = row.changed();
        EXPECT_EQ(bit_patterns(kept), bit_patterns(fresh)) << row.what;
        if (row.differs) {
            EXPECT_NE(bit_patterns(base), bit_patterns(fresh)) << row.what << ": the change does not show";
        }
    }
}

}  // namespace corvane_test
