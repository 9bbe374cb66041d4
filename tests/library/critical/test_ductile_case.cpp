// The capped profiles that build_stress_profiles keeps for loads it has worked on are served only while
// every element of their key holds (rows as in support/cache_rows.hpp).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "collapse_j/material_curve.hpp"
#include "critical/ductile_case.hpp"
#include "growth/services.hpp"
#include "support/cache_rows.hpp"

using namespace corvane;

namespace {

using Row = corvane_test::CacheRow;

double up(double x) { return std::nextafter(x, std::numeric_limits<double>::infinity()); }

// Neuber stand-in: the curve's stress at the strain measure halved, so that a changed routine shows.
double half_curve_stress(double x, double E, const double* cs, const double* cp)
{
    return curve_stress_at_strain(x, E, cs, cp) / 2.0;
}

// A tensile case past the proof stress at the outer wall (the cap acts), residual stress across the wall.
struct ProfileCase {
    ProfileLoads loads{300.0, 20.0, 150.0, 10.0, 150.0};
    int nccode = 4, nshakedown = 0;  // inside surface: the pressure acts on the crack faces
    double e_cap = 2.07e5;
    std::vector<double> cs = std::vector<double>(100), cp = cs, membrane = cs, bend = cs, residual = cs;
    ProfileCase()
    {
        for (int i = 0; i < 100; ++i) {
            const double x = i / 99.0;
            cs[i] = 400.0 + 250.0 * x;
            cp[i] = 0.08 * std::pow(x, 1.5);
            membrane[i] = 1.0;
            bend[i] = 1.0 - 2.0 * x;
            residual[i] = 200.0 * std::cos(3.0 * x);
        }
    }
    // Primary, total and relaxed profiles and the resultant.
    std::vector<double> run() const
    {
        std::vector<double> primary(100), total(100), relaxed(100);
        const double r =
            build_stress_profiles(loads, nccode, nshakedown, e_cap, cs.data(), cp.data(), membrane.data(), bend.data(),
                                  residual.data(), primary.data(), total.data(), relaxed.data());
        std::vector<double> v = primary;
        v.insert(v.end(), total.begin(), total.end());
        v.insert(v.end(), relaxed.begin(), relaxed.end());
        v.push_back(r);
        return v;
    }
};

TEST(KeptProfiles, FollowTheLoadsTheCapAndTheProfilesBitForBit)
{
    const ProfileCase base;
    auto with = [&](auto change) {
        ProfileCase c = base;
        change(c);
        return [c] { return c.run(); };
    };
    auto same = [&] { return base.run(); };
    std::vector<Row> rows = {
        {"tension by one ulp", same, with([](ProfileCase& c) { c.loads.tension = up(c.loads.tension); })},
        {"end-cap stress", same, with([](ProfileCase& c) { c.loads.endcap_stress = 30.0; })},
        {"bending", same, with([](ProfileCase& c) { c.loads.bending = 120.0; })},
        {"crack-face pressure", same, with([](ProfileCase& c) { c.loads.pressure = 12.0; })},
        {"hoop stress", same, with([](ProfileCase& c) { c.loads.hoop = 250.0; })},
        {"capping modulus", same, with([](ProfileCase& c) { c.e_cap = 1.5e5; })},
        {"crack code (no pressure on the faces)", same, with([](ProfileCase& c) { c.nccode = 3; })},
        {"shakedown assumed", same, with([](ProfileCase& c) { c.nshakedown = 1; })},
        {"curve stress (last point)", same, with([](ProfileCase& c) { c.cs[99] += 50.0; })},
        {"curve plastic strain", same, with([](ProfileCase& c) {
             for (double& e : c.cp) e *= 1.5;
         })},
        {"membrane profile", same, with([](ProfileCase& c) { c.membrane[0] = 1.2; })},
        {"bending profile", same, with([](ProfileCase& c) { c.bend[99] = -1.1; })},
        {"residual profile (last point)", same, with([](ProfileCase& c) { c.residual[99] += 50.0; })},
        {"the same loads", same, same, false},
    };
    corvane_test::check_cache_rows(rows);

    // The Neuber routine in use is part of the key.
    stress_profiles_forget();
    const std::vector<double> own = base.run();
    GrowthServices s = growth_services();
    s.curve_stress_at_strain = half_curve_stress;
    std::vector<double> kept, fresh;
    {
        ScopedGrowthServices scope(s);
        kept = base.run();
        stress_profiles_forget();
        fresh = base.run();
    }
    EXPECT_EQ(corvane_test::bit_patterns(kept), corvane_test::bit_patterns(fresh));
    EXPECT_NE(corvane_test::bit_patterns(own), corvane_test::bit_patterns(fresh));
}

// More loads than the cache holds, then the first again: served afresh, the same bits.
TEST(KeptProfiles, OldestLoadsMakeRoomAndComeBackTheSame)
{
    stress_profiles_forget();
    ProfileCase c;
    const std::vector<double> first = c.run();
    for (int k = 1; k <= 300; ++k) {
        ProfileCase other = c;
        other.loads.tension = 300.0 + k;
        other.run();
    }
    EXPECT_EQ(corvane_test::bit_patterns(c.run()), corvane_test::bit_patterns(first));
}

}  // namespace
