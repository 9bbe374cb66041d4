/*
 * Checks the search for the critical flaw size without tearing on a J that the tests control. With
 * J = slope x a the answer is known beforehand: the size at which the steepest point reaches the J
 * of the toughness. Option3 holds a full set of inputs and receives the results, while the jdouble
 * state records the stresses and lengths that J was last handed. Slopes must therefore be set
 * after a reset and before run(), and the recorded values read after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "collapse_j/reel_strain_bend_stress.hpp"
#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "critical/crit_size_no_tearing.hpp"
#include "j_double.hpp"

using namespace corvane;

namespace {

// A metric case (mm, MPa): 323.9 x 20 mm pipe, K in MPa sqrt(m) so J is in MPa m.
struct Option3 {
    std::vector<int> integers = std::vector<int>(100, 0);
    std::vector<double> properties = std::vector<double>(300, 0.0);
    std::vector<double> reel_s = std::vector<double>(101, 0.0), reel_p = reel_s, rev_s = reel_s, rev_p = reel_s;
    std::vector<double> serv_s = reel_s, serv_p = reel_s, strains = std::vector<double>(100, 0.0);
    std::vector<double> xpos = reel_s, membrane = reel_s, misalign = reel_s, bend = reel_s, residual = reel_s;
    // Start values that no search should return, so a result still holding one was not written;
    // -777 in ccrit shows that the through-wall case leaves it alone.
    double acrack = -1, ccrack = -1, acrit = -1, ccrit = -777;
    int lstop = -1, lflag[3] = {-1, -1, -1}, lcode[3] = {-1, -1, -1};

    explicit Option3(int nccode)
    {
        el(integers, CORVANE_I01_munits) = 1;
        el(integers, CORVANE_I11_nccode) = nccode;
        el(integers, CORVANE_I55_NResidual) = 1;  // residual profile given
        el(integers, CORVANE_I57_NShakedown) = 1;  // no shakedown cap
        // Property numbers count from one, as in the CORVANE_Pnn names, hence p[n - 1]: p[64 - 1]
        // is the flaw length of 50 that comes back as ccrit.
        auto& p = properties;
        p[1 - 1] = 0.3;
        p[2 - 1] = 207000;
        p[6 - 1] = 450;
        p[8 - 1] = 100;  // Kmat
        p[31 - 1] = 207000;
        p[32 - 1] = 450;
        p[63 - 1] = 5;
        p[64 - 1] = 50;
        p[67 - 1] = 20;
        p[69 - 1] = 323.9;
        p[70 - 1] = 6;
        // Worst-case loads: tension 100, pipe bending 150 and pressure 10, the terms summed in the
        // primary stress check further down.
        p[259 - 1] = 100;
        p[260 - 1] = 150;
        p[261 - 1] = 10;
        p[262 - 1] = 1;
        // Point 0 is the outer wall and point 99 the inner one. The bending shape runs from +1 to
        // -1, the curve from 450 to 700 MPa with plastic strain from 0 to 0.08. Element 100 of the
        // longer arrays stays 0.
        for (int i = 0; i < 100; ++i) {
            const double x = i / 99.0;
            xpos[i] = x;
            membrane[i] = 1.0;
            bend[i] = 1.0 - 2.0 * x;
            reel_s[i] = 450 + i * 250.0 / 99;
            reel_p[i] = 0.08 * std::pow(i / 99.0, 1.5);
            serv_s[i] = reel_s[i];
            serv_p[i] = reel_p[i];
        }
        // The reversed curve is the reeling curve raised by its first stress, so it runs from 900
        // to 1150 MPa over the same plastic strains.
        for (int i = 0; i < 100; ++i) {
            rev_s[i] = reel_s[i] + reel_s[0];
            rev_p[i] = reel_p[i];
        }
    }
    // The J at which the search should stop: 0.91 x 10000 / 207000 = 0.04396 MPa m.
    double jmat() const { return (1 - 0.09) * 100.0 * 100.0 / 207000.0; }
    // Everything is passed by pointer or reference to the members, so after the call residual
    // holds the profile actually used and the tests can read it there.
    void run()
    {
        const ReelingCurves reel{.reel_s = reel_s.data(),
                                 .reel_p = reel_p.data(),
                                 .rev_s = rev_s.data(),
                                 .rev_p = rev_p.data(),
                                 .strain_array = strains.data()};
        const CaseProfiles profiles{.cs = serv_s.data(),
                                    .cp = serv_p.data(),
                                    .xpos = xpos.data(),
                                    .membrane = membrane.data(),
                                    .bend = bend.data(),
                                    .misalign = misalign.data()};
        crit_size_no_tearing(integers.data(),
                             properties.data(),
                             reel,
                             profiles,
                             residual.data(),
                             acrack,
                             ccrack,
                             acrit,
                             ccrit,
                             lstop,
                             lflag,
                             lcode);
    }
};

// The searches of this suite run on the controlled J.
class CritSizeNoTearing : public ::testing::Test {
    // GoogleTest builds a new fixture for each test, so the controlled J starts from a fresh state
    // and the previous services return when the test ends.
    jdouble::InPlace j_double_;
};

}  // namespace

TEST_F(CritSizeNoTearing, CriticalSizeInUserUnitsByCrackCode)
{
    struct C {
        int nccode;
        double factor;  // acrit / searched size (user units)
    } cases[] = {{3, 1.0}, {4, 1.0}, {7, 2.0}, {8, 2.0}};
    // The fixture resets the J state once per test only, so each case of the loop resets it again
    // before setting its slopes.
    for (const C& c : cases) {
        jdouble::reset();
        // Point 1 has twice the slope of the others and reaches the toughness first, so it alone
        // sets the answer: 0.04396 / 20 = 0.002198 m, or 2.198 mm. Codes 7 and 8 search on a half
        // size, so their acrit is 4.396 mm.
        jdouble::state().slope[0] = 20.0;
        jdouble::state().slope[1] = 10.0;
        jdouble::state().slope[2] = 10.0;
        Option3 o(c.nccode);
        o.run();
        const double s_mm = o.jmat() / 20.0 / 0.001;
        EXPECT_NEAR(o.acrit, c.factor * s_mm, 0.001 * c.factor * s_mm) << c.nccode;
        EXPECT_EQ(o.lflag[0], 0);
        EXPECT_EQ(o.lcode[0], c.nccode);
        EXPECT_EQ(o.lstop, 0);
        if (c.nccode == 8) {
            EXPECT_EQ(o.ccrit, -777);  // left for the caller
            EXPECT_EQ(o.acrack, 25.0);
        } else {
            EXPECT_EQ(o.ccrit, 50.0);
            // The size handed back in acrack is the given height of 5 for surface flaws and half
            // of it for the embedded one; the through-wall flaw above gives half its length.
            EXPECT_EQ(o.acrack, c.nccode == 7 ? 2.5 : 5.0);
        }
        // J works in metres and on the half-length: 50 mm arrives as 0.025, the offset of 6 mm as
        // 0.006.
        EXPECT_DOUBLE_EQ(jdouble::state().last_c, 25.0 * 0.001);
        EXPECT_DOUBLE_EQ(jdouble::state().last_p, 6.0 * 0.001);
    }
}

TEST_F(CritSizeNoTearing, SearchAtTheDatabaseLimitIsReported)
{
    jdouble::reset();
    // Far too flat to reach the toughness: even at 16.5 mm J is only 1.65e-8 against 0.04396. The
    // search runs to its limit of 0.825 of the wall, reports 16 and still does not ask for a stop.
    for (double& k : jdouble::state().slope) k = 1e-6;
    Option3 o(3);
    o.run();
    EXPECT_EQ(o.lflag[0], 16);
    EXPECT_NEAR(o.acrit, sp(0.825) * 20.0, 1e-9);
    EXPECT_EQ(o.lstop, 0);
}

TEST_F(CritSizeNoTearing, ProfilesResidualAndCrackFacePressure)
{
    // Code 4: pressure on the crack faces; NResidual 0: a uniform residual stress.
    jdouble::reset();
    Option3 o(4);
    el(o.integers, CORVANE_I55_NResidual) = 0;
    el(o.properties, CORVANE_P47_Residual_stress) = 30.0;
    o.run();
    const double Ro = 323.9 / 2, Ri = Ro - 20;
    // Axial stress from pressure on the closed pipe ends, p Ri^2 / (Ro^2 - Ri^2) = 33.15 MPa. At
    // the outer wall both shapes are 1, so the primary stress is 100 + 33.15 + 150 + 10 = 293.15.
    const double endcap = 10.0 * Ri * Ri / (Ro * Ro - Ri * Ri);
    const double primary0 = (100 + endcap) + 150 + 10;
    EXPECT_NEAR(jdouble::state().last_primary0, primary0, 1e-9);
    EXPECT_NEAR(jdouble::state().last_total0, primary0 + 30, 1e-9);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(o.residual[i], 30.0);
    // Resultant: trapezoidal mean of total less bending = membrane + end cap + residual + pressure.
    EXPECT_NEAR(jdouble::state().last_resultant, 100 + endcap + 30 + 10, 1e-6);
}

TEST_F(CritSizeNoTearing, ReelingResidualReplacesTheProfile)
{
    jdouble::reset();
    Option3 o(3);
    el(o.integers, CORVANE_I09_nreelflag) = 1;
    el(o.properties, CORVANE_P65_efiber) = 2.0;  // 2 % reeling strain
    // A marker value: any 99 left after the run would mean the given profile had not been
    // replaced.
    for (int i = 0; i < 100; ++i) o.residual[i] = 99.0;
    o.run();
    double smax, srev, r_o, r_i, mr, mrr;
    // Reference values from a direct call at a strain of 0.02. The diameter and wall carry the
    // single-precision rounding of the unit factor, and the outer and inner residuals must match
    // the ends of the profile.
    reel_strain_bend_stress(0.3239 * sp(0.001) / 0.001, 0.020 * sp(0.001) / 0.001, 207000, 450, o.reel_s.data(),
                            o.reel_p.data(), o.rev_s.data(), o.rev_p.data(), 0.02, smax, srev, r_o, r_i, mr, mrr);
    EXPECT_GT(r_o, 0.0);
    EXPECT_NEAR(o.residual[0], r_o, 1e-6 * std::fabs(r_o));
    EXPECT_NEAR(o.residual[99], r_i, 1e-5 * std::fabs(r_o));

    // A strain below 0.05 s_r/E_r leaves no residual stress at all.
    Option3 e(3);
    el(e.integers, CORVANE_I09_nreelflag) = 1;
    // In percent, so the strain is 1e-5, below the threshold of 0.05 x 450 / 207000 = 1.09e-4.
    el(e.properties, CORVANE_P65_efiber) = 0.001;
    for (int i = 0; i < 100; ++i) e.residual[i] = 99.0;
    e.run();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(e.residual[i], 0.0);

    // The strain comes from the strain table when Nhistory is on, over the spool rule.
    Option3 h(3);
    el(h.integers, CORVANE_I09_nreelflag) = 1;
    el(h.integers, CORVANE_I33_Nspool) = 1;
    el(h.integers, CORVANE_I58_Nhistory) = 1;
    el(h.integers, CORVANE_I59_Nstrain_steps) = 2;
    el(h.properties, CORVANE_P66_spoolOD) = 1.0e-9;  // a spool this small would give a strain near 1
    h.strains[1] = 0.001;  // percent: elastic reeling
    for (int i = 0; i < 100; ++i) h.residual[i] = 99.0;
    h.run();
    // Zero residual shows that the table's strain of 1e-5 was used.
    EXPECT_EQ(h.residual[50], 0.0);
}
