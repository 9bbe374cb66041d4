#include <gtest/gtest.h>

#include <cmath>

#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "doubles.hpp"
#include "stage_fixture.hpp"

using namespace corvane;
using namespace corvane::testing;

namespace {

class Integrator : public ::testing::Test {
protected:
    ScopedGrowthServices services{closed_form_services()};
    void SetUp() override
    {
        dstate() = DoubleState{};
        g::analysis_option = 1;
        g::period_count = 0;
        g::growth_pct_switch = 1;
        for (int j = 0; j < 1000; ++j) g::smax_pressure_blk[j] = g::smin_pressure_blk[j] = 0.0;
    }
};

// Paris law, K = sigma sqrt(pi a): a^-1/2 = a0^-1/2 - C dS^m pi^1.5 N / 2.
double paris_closed_form(double a0, double c, double ds, double m, double n)
{
    const double x = 1.0 / std::sqrt(a0) - c * std::pow(ds, m) * std::pow(M_PI, 1.5) * n / 2.0;
    return 1.0 / (x * x);
}

}  // namespace

TEST_F(Integrator, ThroughWallFlawFollowsParisClosedForm)
{
    StageCall s;
    s.plain();
    const double exact = paris_closed_form(0.01, 1e-11, 100.0, 3.0, 1e5);
    EXPECT_NEAR(exact, 0.0192055, 1e-7);
    EXPECT_EQ(s.term, 0);
    EXPECT_EQ(s.stop, 0);
    EXPECT_EQ(s.nperiod, 100);
    EXPECT_NEAR(s.a_stop, exact, 1e-4 * exact);
    EXPECT_NEAR(s.sh.at(1, 100, 1), exact, 1e-4 * exact);
    EXPECT_DOUBLE_EQ(s.sh.at(1, 0, 1), 0.01);
    // Every period recorded; the through-wall growth counts as length growth.
    for (int n = 1; n <= 100; ++n) EXPECT_GT(s.sh.at(1, n, 1), s.sh.at(1, n - 1, 1));
    EXPECT_DOUBLE_EQ(s.pct_l[0], 100.0);
    EXPECT_DOUBLE_EQ(s.pct_h[0], -1.0);
    EXPECT_DOUBLE_EQ(s.extra, 0.0);
    EXPECT_DOUBLE_EQ(s.scf, 1.0);
}
