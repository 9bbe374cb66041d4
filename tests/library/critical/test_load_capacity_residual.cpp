// Option 14 under an as-welded residual stress of yield size, through the analysis entry with the
// library's own J: the X65 323.9 x 15.9 mm girth weld with an outside surface flaw, 350 MPa axial stress
// scaled by the factor, 15 MPa pressure static, residual 450 MPa capped at the proof stress, the
// power-law J-R curve 15.7 da^0.45 up to 3 mm, FAD output on. J at zero load lies far above 1 % of
// Jmat for every flaw here, and above the resistance at the first tear for all but the shallowest.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "core/elements.hpp"
#include "critical/load_capacity.hpp"
#include "support/example_case.hpp"

using corvane::el;
using corvane_test::Case;
using corvane_test::last_stop;

namespace {

Case residual_case(double height, double length)
{
    return corvane_test::as_welded_load_capacity_case(height, length);
}

TEST(LoadCapacityResidual, EveryFlawHasATangencyAndADeeperFlawIsNeverStronger)
{
    // The search's bound: (2.5 sy - hoop) / axial, with the hoop stress p Ri / t of the static pressure.
    const double ri = 323.9 / 2 - 15.9, bound = (2.5 * 450 - 15 * ri / 15.9) / 350;
    const double heights[] = {2, 4, 6, 8};
    for (double length : {50.0, 100.0}) {
        double weaker = 1e9;  // factor of the next shallower flaw
        for (double height : heights) {
            Case c = residual_case(height, length);
            c.call();
            SCOPED_TRACE(::testing::Message() << "h " << height << " L " << length);
            ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
            EXPECT_EQ(el(c.iout, CORVANE_IOUT_lflag), 0);
            const double xinit = el(c.outputs, CORVANE_O23_Xload_init), xcrit = el(c.outputs, CORVANE_O24_Xload_crit);
            EXPECT_GT(xinit, 0.0);
            EXPECT_GE(xcrit, xinit);
            EXPECT_LT(xcrit, 0.7 * bound);  // a tangency, nowhere near the bound of the search
            EXPECT_LE(xcrit, weaker);
            weaker = xcrit;
            EXPECT_GE(el(c.outputs, CORVANE_O25_a1tear), 0.0);
            EXPECT_GE(el(c.outputs, CORVANE_O26_a2tear), 0.0);
            EXPECT_GE(el(c.outputs, CORVANE_O41_Ainst), height);
        }
    }
}

TEST(LoadCapacityResidual, FlawsThatTheResidualAloneInitiatesTearFromAFactorOf0)
{
    // J at zero load is above Jmat already: Xinit is 0, and the tearing path from where J at zero load
    // meets the J-R curve gives the critical factor, no higher than that of a shallower or shorter flaw.
    const double flaws[][2] = {{10, 200}, {11, 200}, {10, 300}, {11, 300}};
    double xcrit[4] = {};
    for (int i = 0; i < 4; ++i) {
        Case c = residual_case(flaws[i][0], flaws[i][1]);
        c.call();
        SCOPED_TRACE(::testing::Message() << "h " << flaws[i][0] << " L " << flaws[i][1]);
        ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
        EXPECT_EQ(el(c.iout, CORVANE_IOUT_lflag), 0);
        EXPECT_EQ(el(c.outputs, CORVANE_O23_Xload_init), 0.0);
        xcrit[i] = el(c.outputs, CORVANE_O24_Xload_crit);
        EXPECT_GT(xcrit[i], 0.0);
        EXPECT_GT(el(c.outputs, CORVANE_O25_a1tear), 0.0);
        EXPECT_GT(el(c.outputs, CORVANE_O41_Ainst), flaws[i][0]);
        // At zero factor only the static pressure and the residual act; the stresses at initiation say so.
        EXPECT_EQ(el(c.outputs, CORVANE_O32_Xinit_mem_stress), 0.0);
    }
    EXPECT_LE(xcrit[1], xcrit[0]);  // deeper
    EXPECT_LE(xcrit[3], xcrit[2]);
    EXPECT_LE(xcrit[2], xcrit[0]);  // longer
    EXPECT_LE(xcrit[3], xcrit[1]);
}

TEST(LoadCapacityResidual, SteepJrCurveGivesEveryFlawItsRecord)
{
    // The power-law J-R curve 0.5 da^0.05 (and 0.02) rises so steeply that the tears at instability are
    // nearly 0: every flaw, with and without the residual stress, gets its factors and no call stops.
    for (double n : {0.05, 0.02})
        for (double residual : {0.0, 450.0})
            for (const auto& f : {std::pair{2.0, 50.0}, std::pair{4.0, 100.0}, std::pair{6.0, 200.0}}) {
                Case c = residual_case(f.first, f.second);
                el(c.properties, CORVANE_P208_coefJR_ratchet) = 0.5, el(c.properties, CORVANE_P209_expJR_ratchet) = n;
                el(c.properties, CORVANE_P47_Residual_stress) = residual;
                c.call();
                SCOPED_TRACE(::testing::Message() << "n " << n << " residual " << residual << " h " << f.first);
                ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
                const double xinit = el(c.outputs, CORVANE_O23_Xload_init);
                const double xcrit = el(c.outputs, CORVANE_O24_Xload_crit);
                EXPECT_GE(xinit, 0.0);
                EXPECT_GE(xcrit, 0.0);
                EXPECT_GE(el(c.outputs, CORVANE_O41_Ainst), f.first);
            }
}

}  // namespace
