#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/numerics.hpp"
#include "core/state.hpp"
#include "critical/initiation_search.hpp"
#include "j_double.hpp"

using namespace corvane;

namespace {

struct Search {
    std::vector<double> xpos = std::vector<double>(101, 0.0), total = xpos, primary = xpos;
    std::vector<double> cs = std::vector<double>(101, 0.0), cp = cs;
    double jmat = 0.01, t = 0.020, rm = 0.15, p = 0.006, c = 0.05;
    int option = 3, nclad = 0;
    double asize = -1;
    int status = -1;

    void run(int nccode)
    {
        std::string cw = nccode == 7 ? "EC02" : (nccode == 8 ? "THRU" : "SC02");
        std::string cv = nccode == 7 ? "EC02  " : (nccode == 8 ? "THRU  " : "SC02_1");
        const JEstimateArgs flaw{.acrack = 0.0,
                                 .ccrack = c,
                                 .yyyshift = p,
                                 .wall = t,
                                 .ttclad = 0.0,
                                 .rmean = rm,
                                 .tension = 100,
                                 .stress_extra = 0,
                                 .bending = 200,
                                 .pressure = 10,
                                 .endcap_force = 1,
                                 .stress_resultant = 50,
                                 .xpos100 = xpos.data(),
                                 .stress_total100 = total.data(),
                                 .stress_primary100 = primary.data(),
                                 .pois = 0.3,
                                 .elmod = 207000,
                                 .pois_clad = 0.3,
                                 .elmod_clad = 200000,
                                 .curve_stress = cs.data(),
                                 .curve_plstrain = cp.data(),
                                 .sy = 450,
                                 .sy_clad = 300,
                                 .flag = 1,
                                 .nccode = nccode};
        initiation_size_search(flaw, jmat, jmat, option, nclad, cw, cv, asize, status, g::run_status);
    }
};

// Every search of this suite runs on the controlled J.
class InitiationSearch : public ::testing::Test {
    jdouble::InPlace j_double_;
};

}  // namespace

TEST_F(InitiationSearch, LinearJConvergesOnJmatOverSlope)
{
    for (int nccode : {3, 4, 7, 8}) {
        jdouble::reset();
        jdouble::state().slope[0] = 2.0;  // point 1 governs
        jdouble::state().slope[1] = 1.0;
        jdouble::state().slope[2] = 0.5;
        Search s;
        s.run(nccode);
        EXPECT_NEAR(s.asize, s.jmat / 2.0, 0.001 * s.jmat / 2.0) << nccode;
        EXPECT_EQ(s.status, 0) << nccode;
    }
    // Point 2 governs a surface flaw of option 3, point 3 an embedded flaw.
    jdouble::reset();
    jdouble::state().slope[1] = 4.0;
    Search s2;
    s2.run(3);
    EXPECT_NEAR(s2.asize, s2.jmat / 4.0, 0.001 * s2.jmat / 4.0);
    jdouble::reset();
    jdouble::state().slope[2] = 4.0;
    Search s3;
    s3.run(7);
    EXPECT_NEAR(s3.asize, s3.jmat / 4.0, 0.001 * s3.jmat / 4.0);
}

TEST_F(InitiationSearch, JBelowJmatUpToTheLimit)
{
    struct L {
        int nccode;
        double limit;
    } cases[] = {{3, sp(0.825) * 0.020},
                 {8, 2.8271192409607293 * 0.15},
                 {7, std::min(sp(18.99) * 0.006, sp(0.949) * (0.020 - 0.006) / sp(1.95))}};
    for (const L& l : cases) {
        jdouble::reset();
        for (double& k : jdouble::state().slope) k = 1e-6;
        Search s;
        s.run(l.nccode);
        EXPECT_DOUBLE_EQ(s.asize, l.limit) << l.nccode;
        EXPECT_EQ(s.status, 16) << l.nccode;  // ties keep point 1
    }
    // Embedded flaw near the surface: the limit is 18.99 p.
    jdouble::reset();
    for (double& k : jdouble::state().slope) k = 1e-6;
    Search e;
    e.p = 0.0002;
    e.run(7);
    EXPECT_DOUBLE_EQ(e.asize, sp(18.99) * 0.0002);
}

TEST_F(InitiationSearch, PointsScannedByCrackCodeAndOption)
{
    // Through-wall: only point 1, whatever the other points say.
    jdouble::reset();
    jdouble::state().slope[0] = 2.0;
    jdouble::state().slope[1] = 100.0;
    jdouble::state().slope[2] = 100.0;
    Search t;
    t.run(8);
    EXPECT_NEAR(t.asize, t.jmat / 2.0, 0.001 * t.jmat / 2.0);

    // Option 13: point 2 of a surface flaw never governs and is not scanned.
    jdouble::reset();
    jdouble::state().slope[0] = 2.0;
    jdouble::state().slope[1] = 100.0;
    Search o;
    o.option = 13;
    o.run(3);
    EXPECT_NEAR(o.asize, o.jmat / 2.0, 0.001 * o.jmat / 2.0);
}

TEST_F(InitiationSearch, StalledScanReturnsTheLimitWithStatus17)
{
    // Five overshoots at the start leave a step of h0/1024, which 194 advances cannot refine below 1e-4 a.
    jdouble::reset();
    jdouble::state().j = [](double, int k, int call) { return k == 1 && call <= 5 ? 1.0 : 0.5 * 0.01; };
    Search s;
    s.option = 8;  // surface flaw: point 1 only
    s.run(3);
    EXPECT_EQ(s.status, 17);
    EXPECT_DOUBLE_EQ(s.asize, sp(0.825) * 0.020);
    EXPECT_EQ(jdouble::state().calls, 199);

    // An overshoot on the first step steps back to 0 and retries at h/4.
    jdouble::reset();
    std::vector<double> trials;
    jdouble::state().j = [&trials](double a, int k, int) {
        if (k == 1) trials.push_back(a);
        return a > 0.0001 ? 1.0 : 0.005;
    };
    Search f;
    f.option = 8;
    f.run(3);
    ASSERT_GE(trials.size(), 2u);
    const double h = sp(0.01) * sp(0.825) * 0.020;
    EXPECT_DOUBLE_EQ(trials[0], h);
    EXPECT_DOUBLE_EQ(trials[1], h / 4.0);
}

TEST_F(InitiationSearch, RunStatusWordIsWrittenBack)
{
    jdouble::reset();
    g::run_status = 5;
    Search s;
    s.run(3);
    EXPECT_EQ(g::run_status, 5);  // the double leaves the private copy alone
    g::run_status = 0;
}
