#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "critical/crit_size_ductile.hpp"
#include "critical/crit_size_ductile_steps.hpp"
#include "critical/final_size_tearing.hpp"
#include "ductile_fixture.hpp"
#include "j_double.hpp"

using namespace corvane;
using ductile_test::DuctileArrays;

namespace {

// Every driver of this suite runs on the controlled J.
class DuctileDrivers : public ::testing::Test {
protected:
    jdouble::InPlace j_double_;
    // J proportional to the flaw size (MPa m for a in m), the same at every point unless a slope is given.
    static void linear_j(double k1, double k3 = -1.0)
    {
        if (k3 < 0.0) k3 = k1;
        jdouble::state().j_load = [k1, k3](double a, double, int point) { return (point == 3 ? k3 : k1) * a; };
    }
};

struct Option13 : DuctileArrays {
    double a1crit = -1, a2crit = -1, ycrit = -1, a1Inst = -1, a2Inst = -1, yInst = -1, a_init = -1;
    double a1tear = -1, a2tear = -1, a3tear = -1, ytear = -1;
    int lstop = -1, status = -1, igovern = -1, lcode[3] = {-1, -1, -1};
    using DuctileArrays::DuctileArrays;
    void run()
    {
        crit_size_ductile(integers.data(),
                          properties.data(),
                          profiles(),
                          residual.data(),
                          CritSizeResults{.a1crit = a1crit,
                                          .a2crit = a2crit,
                                          .ycrit = ycrit,
                                          .a1Inst = a1Inst,
                                          .a2Inst = a2Inst,
                                          .yInst = yInst,
                                          .a_init = a_init,
                                          .a1tear = a1tear,
                                          .a2tear = a2tear,
                                          .a3tear = a3tear,
                                          .ytear = ytear,
                                          .lstop = lstop,
                                          .itear_status = status,
                                          .igovern = igovern,
                                          .lcode = lcode});
    }
    // The driver's frame over these arrays, with the caller's lstop word stop_word.
    detail::crit_size_ductile_steps::CritFrame frame(int& stop_word)
    {
        return {integers.data(),
                properties.data(),
                cs.data(),
                cp.data(),
                xpos.data(),
                membrane.data(),
                bend.data(),
                misalign.data(),
                residual.data(),
                &stop_word,
                {}};
    }
};

TEST_F(DuctileDrivers, CriticalSizeIsTheTangencyOfAppliedJAndTheResistance)
{
    // J = k a (k 10 MPa), J-R C da^0.5 (C 1 MPa m^0.5): the initial size a0 = af - (k af / C)^2 of a
    // final size af is largest at af = C^2 / (2 k^2) = 5 mm, where a0 = C^2 / (4 k^2) = 2.5 mm.
    linear_j(10.0);
    Option13 c;
    const std::vector<double> before = c.properties;
    c.run();
    EXPECT_NEAR(c.a1crit, 2.5, 0.001 * 2.5);
    EXPECT_NEAR(c.a1Inst, 5.0, 0.02 * 5.0);
    EXPECT_NEAR(c.a1Inst, c.a1crit + c.a1tear, 1e-9);
    EXPECT_NEAR(c.a_init, 1.0, 0.002);  // Jmat 0.01 MPa m over k
    EXPECT_EQ(c.a2crit, 50.0);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.lcode[0], 3);
    EXPECT_EQ(c.igovern, -1);  // a surface flaw has one phase
    EXPECT_EQ(c.properties, before);  // the trial sizes are put back
}

TEST_F(DuctileDrivers, NoTearingRangeReportsTheStartOfTheRange)
{
    // J_R(damax) = 0.01 Jmat: the start and the end of the tearing range coincide.
    linear_j(10.0);
    Option13 c;
    c.jr(0.001, 10.0);
    c.run();
    EXPECT_EQ(c.status, 100);
    EXPECT_EQ(c.a1crit, c.a1Inst);
    EXPECT_NEAR(c.a1crit, 0.01, 1e-4);
    EXPECT_EQ(c.a2crit, 50.0);
    EXPECT_EQ(c.a2Inst, 50.0);
    EXPECT_EQ(c.a1tear + c.a2tear + c.a3tear, 0.0);
    EXPECT_EQ(c.ytear, -1.0);  // not written

    // a0 = af - (k af / C)^2 already falls between the first trial and one 0.1 step further
    // (C 0.1, Jmat 0.1: the range starts at 0.1 mm, beyond the maximum at C^2 / (2 k^2) = 0.05 mm).
    Option13 f;
    f.jr(0.1, 10.0);
    f.jmat(0.1);
    f.run();
    EXPECT_EQ(f.status, 100);
    EXPECT_EQ(f.a1crit, f.a1Inst);
    EXPECT_NEAR(f.a1crit, 0.1, 1e-3);
    EXPECT_EQ(f.a1tear + f.a2tear + f.a3tear, 0.0);
}

TEST_F(DuctileDrivers, GoverningTipThreeGivesTheCriticalSizeAndItsTear)
{
    // Embedded flaw, C 0.5, J = 10 a at point 1 and 20 a at point 3: the half-height maxima are
    // C^2 / (2 k^2), 1.25 mm at point 1 and 0.3125 mm at point 3, which governs; the critical height
    // reported is that of point 3 (0.625 mm), not point 1's.
    linear_j(10.0, 20.0);
    Option13 c(7);
    c.jr(0.5, 10.0);
    c.run();
    EXPECT_EQ(c.igovern, 3);
    EXPECT_NEAR(c.a1crit, 0.625, 0.005 * 0.625);
    EXPECT_NEAR(c.a1tear, 0.625, 0.02 * 0.625);  // tear at the point-3 maximum, (k af / C)^2
    EXPECT_EQ(c.ycrit, 8.0);
}

// The driver's steps on their own (J = k a, J-R C da^0.5, k 10 MPa, C 1 MPa m^0.5, working unit m): a
// trial final size af tears d = (k af / C)^2; the flaw torn 5 % further is unstable from af = 0.494 C^2 /
// k^2 (4.94 mm) on; the search over the tearing range finds the tangency a0 = C^2 / (4 k^2) at af =
// C^2 / (2 k^2), the driver's critical size bit for bit. The steps write the run status word of their
// frame only.
TEST_F(DuctileDrivers, CriticalSizeStepsTearTestAndSearchInClosedForm)
{
    namespace steps = detail::crit_size_ductile_steps;
    linear_j(10.0);
    Option13 c;
    int lstop = 0;
    steps::CritFrame fr = c.frame(lstop);
    // The steps count their J evaluations in the frame's run status word, which the set-up clears.
    int word = 7;
    fr.run_word = &word;
    g::run_status = 40;
    jdouble::state().mark_run_status = true;
    const int calls = jdouble::state().calls;
    steps::set_up_crit_frame(fr);
    const std::vector<double> properties = c.properties;
    for (double af : {0.002, 0.004, 0.006}) {
        int st = -1;
        lstop = -1;
        const double d = steps::trial_tear(fr, af, 1, st);
        EXPECT_EQ(st, 0) << af;
        EXPECT_EQ(lstop, 0) << af;
        EXPECT_EQ(c.properties, properties) << af;  // the trial size travels in the frame's case
        EXPECT_NEAR(d, std::pow(10.0 * af, 2), 0.01 * std::pow(10.0 * af, 2)) << af;
        EXPECT_EQ(steps::unstable(fr, af, d, 1), af > 0.005) << af;
    }
    fr.s_lo = steps::initiation_size(fr, 0.01 * fr.dc.base.j1c, 0.01 * fr.dc.clad.j1c);
    fr.s_hi = steps::initiation_size(fr, fr.dc.base.at(fr.dc.base.damax), fr.dc.clad.at(fr.dc.clad.damax));
    EXPECT_NEAR(fr.s_lo, 0.01 * 0.01 / 10.0, 1e-8);  // 0.01 Jmat / k
    const steps::Phase m = steps::maximum_search(fr, 1);
    EXPECT_FALSE(m.no_tear);
    EXPECT_NEAR(m.a0, 0.0025, 0.001 * 0.0025);
    EXPECT_NEAR(m.af, 0.005, 0.02 * 0.005);
    EXPECT_EQ(word, jdouble::state().calls - calls);
    EXPECT_EQ(g::run_status, 40);
    g::run_status = 0;

    c.run();
    EXPECT_EQ(m.a0 / fr.f, c.a1crit);
    EXPECT_EQ(m.af / fr.f, c.a1Inst);
}

// The stage of one trial final size, called on its own with the trial size in the case's height (the
// full height of an embedded flaw): the tear of the driver's trial step bit for bit, into the output of
// its crack-front point; the second tear output is left as it was and the copy takes the point-1 output.
TEST_F(DuctileDrivers, TrialStageTearsAsTheDriversTrialStep)
{
    namespace steps = detail::crit_size_ductile_steps;
    linear_j(10.0, 20.0);
    struct Row {
        int nccode, point;
        double af;  // half size in m
    };
    for (const Row row : {Row{3, 1, 0.004}, Row{7, 1, 0.001}, Row{7, 3, 0.001}}) {
        Option13 c(row.nccode);
        c.jr(0.5, 10.0);
        int lstop = -1, st = -1;
        steps::CritFrame fr = c.frame(lstop);
        steps::set_up_crit_frame(fr);
        const double d = steps::trial_tear(fr, row.af, row.point, st);
        ASSERT_EQ(st, 0);
        ASSERT_GT(d, 0.0);

        Option13 s(row.nccode);
        s.jr(0.5, 10.0);
        el(s.properties, CORVANE_P63_height) = row.af / 0.001 * (row.nccode == 7 ? 2.0 : 1.0);
        double tear1 = -1.0, tear2 = -2.0, tear3 = -3.0, copy = -4.0;
        int stage_lstop = -1, status = -1;
        crit_size_ductile_stage2(s.integers.data(),
                                 s.properties.data(),
                                 s.profiles(),
                                 s.residual.data(),
                                 tear1,
                                 tear2,
                                 tear3,
                                 copy,
                                 row.point,
                                 stage_lstop,
                                 status);
        EXPECT_EQ(status, 0) << row.nccode << row.point;
        EXPECT_EQ(stage_lstop, 0);
        EXPECT_EQ(row.point == 3 ? tear3 : tear1, d) << row.nccode << row.point;
        EXPECT_EQ(row.point == 3 ? tear1 : tear3, row.point == 3 ? -1.0 : -3.0);
        EXPECT_EQ(tear2, -2.0);
        EXPECT_EQ(copy, tear1);
    }
    g::run_status = 0;
}

struct Option15 : DuctileArrays {
    double ai = -1, af = -1, ci = -1, cf = -1, s14 = -7, s15 = -1, s16 = -1, s17 = -1, pi = -1, pf = -1;
    double dat1 = -1, dat2 = -1, dat3 = -1;
    int lstop = -1, status = -1, lcode[3] = {-1, -1, -1};
    using DuctileArrays::DuctileArrays;
    void run()
    {
        final_size_tearing(integers.data(),
                           properties.data(),
                           profiles(),
                           residual.data(),
                           TearingResults{.a_initial = ai,
                                          .a_final = af,
                                          .c_initial = ci,
                                          .c_final = cf,
                                          .size14 = s14,
                                          .size15 = s15,
                                          .size16 = s16,
                                          .size17 = s17,
                                          .p_initial = pi,
                                          .p_final = pf,
                                          .dat1 = dat1,
                                          .dat2 = dat2,
                                          .dat3 = dat3,
                                          .lstop = lstop,
                                          .itear_status = status,
                                          .lcode = lcode});
    }
};

// First root of k (a0 + x) = C x^0.5 for k 10, C 1 and a0 1 mm: 0.127017 mm.
constexpr double kFirstRootMm = 0.127017;

TEST_F(DuctileDrivers, FinalSizeTearsToTheFirstRootOfAppliedJAndResistance)
{
    linear_j(10.0);
    Option15 c;
    el(c.properties, CORVANE_P63_height) = 1.0;
    c.run();
    EXPECT_NEAR(c.dat1, kFirstRootMm * 0.001, 0.005 * kFirstRootMm * 0.001);
    EXPECT_EQ(c.ai, 1.0);
    EXPECT_NEAR(c.af, 1.0 + c.dat1 / 0.001, 1e-12);
    EXPECT_NEAR(c.cf, 50.0 + 2.0 * c.dat2 / 0.001, 1e-9);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.lstop, 0);
    EXPECT_EQ(c.s14, -7.0);  // never written

    // No driving force: no tear, final sizes equal the initial ones, codes 0.
    jdouble::state().j_load = [](double, double, int) { return 0.0; };
    Option15 none;
    none.run();
    EXPECT_EQ(none.dat1 + none.dat2 + none.dat3, 0.0);
    EXPECT_EQ(none.af, none.ai);
    EXPECT_EQ(none.cf, none.ci);
    EXPECT_EQ(none.status + none.lstop, 0);
}

TEST_F(DuctileDrivers, FinalSizeOfThroughWallAndEmbeddedFlaws)
{
    linear_j(10.0);
    // Through-wall flaw of half-length 1 mm: the full length grows by twice the tear, and 103 comes
    // once twice the tear passes 0.999 of damax.
    for (double damax : {0.26, 0.25}) {
        Option15 c(8);
        el(c.properties, CORVANE_P64_twob) = 2.0;
        c.jr(1.0, damax);
        c.run();
        EXPECT_EQ(c.ai, 2.0);
        EXPECT_NEAR(c.dat1, kFirstRootMm * 0.001, 0.005 * kFirstRootMm * 0.001);
        EXPECT_NEAR(c.af, 2.0 + 2.0 * c.dat1 / 0.001, 1e-12);
        EXPECT_EQ(c.status, damax == 0.25 ? 103 : 0) << damax;
        EXPECT_EQ(c.lstop, 0);
    }
    // Embedded flaw of height 2 mm: heights are full sizes before and after, a_final = 2a + tear.
    Option15 e(7);
    el(e.properties, CORVANE_P63_height) = 2.0;
    e.run();
    EXPECT_EQ(e.ai, 2.0);
    EXPECT_NEAR(e.af, 2.0 + e.dat1 / 0.001, 1e-12);
    EXPECT_NEAR(e.pf, 8.0 - e.dat1 / 0.001, 1e-12);
    EXPECT_EQ(e.pi, 8.0);

    // An embedded flaw whose point-1 tear passes its offset: the offset after tearing is (a + tear) / 18.99.
    Option15 near(7);
    el(near.properties, CORVANE_P63_height) = 2.0;
    el(near.properties, CORVANE_P70_yyyshift) = 0.06;  // just above a / 18.99 = 0.0527 mm
    near.jr(1.0, 10.0);  // scan steps of 0.1 mm
    linear_j(1000.0);
    near.run();
    EXPECT_GT(near.dat1 / 0.001, 0.06);
    EXPECT_NEAR(near.pf, (1.0 + near.dat1 / 0.001) / sp(18.99), 1e-12);
    EXPECT_GT(near.status, 0);
    EXPECT_EQ(near.lstop, 102);
}

}  // namespace
