#include <gtest/gtest.h>

#include <cmath>

#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "growth/stage.hpp"
#include "stage_fixture.hpp"
#include "support/growth_doubles.hpp"
#include "support/run_fixture.hpp"

using namespace corvane;
using namespace corvane::testing;

namespace {

class ServiceRun : public ::testing::Test {
protected:
    ScopedGrowthServices services{closed_form_services()};
    void SetUp() override { dstate() = DoubleState{}; }
};

}  // namespace

TEST_F(ServiceRun, ThroughWallFlawInMillimetresFollowsParisLaw)
{
    RunCall r;
    r.run();
    EXPECT_EQ(r.lstop, 0);
    EXPECT_EQ(r.lflag[0], 0);
    EXPECT_EQ(r.lcode[0], 8);
    EXPECT_EQ(r.life[0], 99);  // periods completed: nperiod - 1
    EXPECT_EQ(r.life[1], 0);
    // Full length 2a in millimetres.
    EXPECT_NEAR(r.a1ser, 2.0 * 19.2055, 2.0 * 19.2055 * 2e-4);
    EXPECT_DOUBLE_EQ(r.a1ser, r.a2ser);
    EXPECT_NEAR(r.sh.at(1, 0, 1), 20.0, 1e-12);
    EXPECT_NEAR(r.sh.at(1, 100, 1), r.a1ser, 1e-9);
    EXPECT_NEAR(r.dl.at(1, 1), 100.0, 1e-9);
    EXPECT_DOUBLE_EQ(g::length_unit_factor, 0.001);
    EXPECT_EQ(dstate().table_builds, 0);  // a through-wall flaw builds no tables
    EXPECT_EQ(r.residual[50], 0.0);
}

TEST_F(ServiceRun, CoefficientTablesForClampedDOverT)
{
    const struct {
        double od, wall, clad;
        int nclad, code;
        double dt;
        int selector;
    } cases[] = {{160.0, 20.0, 0.0, 0, 3, 10.0, 1},  // D/t 8
                 {1200.0, 20.0, 0.0, 0, 4, 50.0, 2},  // D/t 60
                 {600.0, 17.0, 3.0, 1, 7, 30.0, 1}};  // clad: wall + clad thickness
    for (const auto& c : cases) {
        dstate() = DoubleState{};
        RunCall r;
        el(r.ints, CORVANE_I11_nccode) = c.code;
        el(r.ints, CORVANE_I34_Nclad) = c.nclad;
        el(r.props, CORVANE_P101_ttclad) = c.clad;
        el(r.props, CORVANE_P69_pipeOD) = c.od;
        el(r.props, CORVANE_P67_www) = c.wall;
        el(r.props, CORVANE_P63_height) = 2.0;
        el(r.props, CORVANE_P70_yyyshift) = 6.0;
        el(r.ints, CORVANE_I07_nyears) = 1;
        r.tmax[0] = 0.0;
        r.run();
        EXPECT_GE(dstate().table_builds, 1) << c.od;
        EXPECT_EQ(dstate().last_selector, c.selector) << c.od;
        EXPECT_DOUBLE_EQ(dstate().last_d_over_t, c.dt) << c.od;
    }
}

TEST_F(ServiceRun, NoTransitionGivesExactlyOneStage)
{
    RunCall r;
    el(r.ints, CORVANE_I03_ntransition) = 0;
    el(r.ints, CORVANE_I11_nccode) = 3;
    el(r.props, CORVANE_P63_height) = 15.0;  // grows past 0.825 t
    el(r.props, CORVANE_P64_twob) = 60.0;
    r.cycles[0] = 20000.0;
    r.run();
    EXPECT_GT(r.lstop, 0);
    EXPECT_EQ(r.lcode[0], 3);
    EXPECT_EQ(r.lcode[1], 0);
    EXPECT_EQ(r.life[1], 0);
    EXPECT_EQ(r.life[2], 0);
    EXPECT_EQ(dstate().release_calls, 1);
    EXPECT_EQ(dstate().last_release_code, 3);
}

TEST_F(ServiceRun, SurfaceFlawBreaksThroughAndGrowsOnAsThroughWall)
{
    RunCall r;
    el(r.ints, CORVANE_I11_nccode) = 3;
    el(r.props, CORVANE_P63_height) = 15.0;
    el(r.props, CORVANE_P64_twob) = 60.0;
    r.cycles[0] = 20000.0;
    r.run();
    EXPECT_EQ(r.lcode[0], 3);
    EXPECT_EQ(r.lcode[1], 8);
    EXPECT_GT(r.lflag[0], 0);
    EXPECT_GE(r.life[1], r.life[0]);
    // The surface stage's depths stay within 0.825 t in the history.
    for (int n = 0; n <= 1000; ++n) EXPECT_LE(r.sh.at(1, n, 1), sp(0.825) * 20.0 + 1e-9);
    // The through-wall stage grows on from the surface flaw's full length (60 mm).
    EXPECT_GT(r.sh.at(2, r.life[0] + 1, 1), 60.0);
    EXPECT_GT(r.a1ser, 60.0);
}

// A flaw that reached its toughness moves on to its next type like any stopped stage: the surface
// flaw is assessed as the through-wall flaw it leaves, which here is critical at once. Without
// transitions the run ends with the fracture code.
TEST_F(ServiceRun, FractureMovesTheFlawOnToItsNextStage)
{
    dstate().j_per_length = 1.0;  // J = a (m): reaches Jmat when a = 9 mm
    RunCall r;
    el(r.ints, CORVANE_I11_nccode) = 3;
    el(r.props, CORVANE_P63_height) = 5.0;
    el(r.props, CORVANE_P64_twob) = 30.0;
    el(r.props, CORVANE_P08_xkc) = std::sqrt(0.009 * 207000.0 / (1.0 - 0.09));
    r.cycles[0] = 20000.0;
    RunCall none = r;
    el(none.ints, CORVANE_I03_ntransition) = 0;
    r.run();
    EXPECT_EQ(r.lflag[0], 228);
    EXPECT_EQ(r.lcode[1], 8);
    EXPECT_EQ(r.lflag[1], 44);  // the through-wall flaw (half-length above 9 mm) is critical at its start
    EXPECT_EQ(r.lstop, 44);
    EXPECT_GT(r.life[0], 0);
    EXPECT_EQ(r.life[1], r.life[0]);
    EXPECT_EQ(r.lcode[2], 0);
    none.run();
    EXPECT_EQ(none.lflag[0], 228);
    EXPECT_EQ(none.lstop, 228);
    EXPECT_EQ(none.lcode[1], 0);
    EXPECT_EQ(none.life[0], r.life[0]);

    // Critical at the start of the run: code 44, no growth, history point 0 holds the start flaw.
    dstate() = DoubleState{};
    dstate().j_per_length = 1.0;
    RunCall s;
    el(s.ints, CORVANE_I11_nccode) = 3;
    el(s.ints, CORVANE_I03_ntransition) = 0;
    el(s.props, CORVANE_P63_height) = 10.0;
    el(s.props, CORVANE_P64_twob) = 30.0;
    el(s.props, CORVANE_P08_xkc) = el(r.props, CORVANE_P08_xkc);
    s.run();
    EXPECT_EQ(s.lstop, 44);
    EXPECT_EQ(s.life[0], 0);
    EXPECT_EQ(s.lcode[1], 0);
    EXPECT_DOUBLE_EQ(s.sh.at(1, 0, 1), 10.0);
    EXPECT_DOUBLE_EQ(s.sh.at(1, 0, 2), 30.0);
    EXPECT_DOUBLE_EQ(s.a1ser, 10.0);
    EXPECT_DOUBLE_EQ(s.dh.at(1, 1), 0.0);
}

TEST_F(ServiceRun, Option5ReportsTheRecharacterisedFlaw)
{
    RunCall r;
    el(r.ints, CORVANE_I02_ioption) = 5;
    el(r.ints, CORVANE_I11_nccode) = 3;
    el(r.props, CORVANE_P63_height) = 15.0;
    el(r.props, CORVANE_P64_twob) = 60.0;
    r.cycles[0] = 20000.0;
    r.run();
    EXPECT_GT(r.lstop, 0);
    EXPECT_EQ(r.lcode[0], 3);  // the code before the re-characterisation
    EXPECT_EQ(r.lcode[1], 0);
    EXPECT_DOUBLE_EQ(r.a1ser, r.a2ser);  // reported as the through-wall flaw it becomes

    // A surface flaw that fractured is reported as the through-wall flaw it leaves.
    dstate().j_per_length = 1.0;
    RunCall f;
    el(f.ints, CORVANE_I02_ioption) = 5;
    el(f.ints, CORVANE_I11_nccode) = 3;
    el(f.props, CORVANE_P63_height) = 5.0;
    el(f.props, CORVANE_P64_twob) = 30.0;
    el(f.props, CORVANE_P08_xkc) = std::sqrt(0.009 * 207000.0 / (1.0 - 0.09));
    f.cycles[0] = 20000.0;
    f.run();
    EXPECT_EQ(f.lstop, 228);
    EXPECT_EQ(f.lcode[0], 3);
    EXPECT_DOUBLE_EQ(f.a1ser, f.a2ser);
    EXPECT_GT(f.a2ser, 30.0);
}

TEST_F(ServiceRun, EmbeddedFlawMakesOneTransitionWithRule2)
{
    RunCall r;
    el(r.ints, CORVANE_I03_ntransition) = 2;
    el(r.ints, CORVANE_I11_nccode) = 7;
    el(r.ints, CORVANE_I32_Nembedded) = 0;
    el(r.props, CORVANE_P63_height) = 4.0;  // height
    el(r.props, CORVANE_P64_twob) = 40.0;
    el(r.props, CORVANE_P70_yyyshift) = 1.0;  // near the outer surface
    r.cycles[0] = 20000.0;
    el(r.ints, CORVANE_I07_nyears) = 1000;
    r.run();
    EXPECT_EQ(r.lcode[0], 7);
    EXPECT_EQ(r.lcode[1], 3);
    EXPECT_EQ(r.lcode[2], 0);
    // Offsets converted to millimetres.
    EXPECT_NEAR(r.oh.at(0, 1), 1.0, 1e-12);
}

TEST_F(ServiceRun, HistoryBoundsAreRefused)
{
    SizeHistory h;
    EXPECT_THROW(h.at(4, 0, 1), LibraryStop);
    EXPECT_THROW(h.at(1, 1001, 1), LibraryStop);
    EXPECT_THROW(h.at(1, -1, 1), LibraryStop);
    EXPECT_THROW(h.at(0, 0, 1), LibraryStop);
    OffsetHistory o;
    EXPECT_THROW(o.at(1001, 1), LibraryStop);
    EXPECT_NO_THROW(o.at(1000, 3));
    // Column-major as the caller's array: stage fastest.
    h.at(2, 0, 1) = 7.0;
    EXPECT_EQ(h.v[1], 7.0);
    h.at(1, 1, 1) = 8.0;
    EXPECT_EQ(h.v[3], 8.0);
    h.at(1, 0, 2) = 9.0;
    EXPECT_EQ(h.v[3 * 1001], 9.0);
    RunCall r;
    el(r.ints, CORVANE_I07_nyears) = 1001;
    EXPECT_THROW(r.run(), LibraryStop);
}

// Grow step: critical start flaws, by crack-front point.
TEST_F(ServiceRun, GrowStageStopsACriticalStartFlaw)
{
    // J double: J1 = j a, J2 = J1/2, J3 = 0.8 J1.
    const struct {
        int code;
        double jmat_over_j1;  // Jmat / J1
        int expected;
    } cases[] = {{3, 0.4, 44}, {3, 0.9, 44}, {8, 0.9, 44}, {3, 1.5, 0}, {7, 0.4, 90}, {7, 0.7, 45}, {7, 1.1, 0}};
    for (const auto& c : cases) {
        dstate().j_per_length = 1.0;
        StageCall s;
        s.nccode = c.code;
        s.t = 0.05;
        s.a = 0.005;
        s.p = 0.01;
        s.aoc = 0.0;  // raised to 1e-6
        s.jmat = c.jmat_over_j1 * 0.005;
        s.nperiod = 7;
        s.nyears = 6;  // nothing to integrate when not stopped
        double a_start = s.a, a_now = -1, c_now = -1, y_now = -1, extra = 0.0;
        int lstage = 0;
        GrowthStageArgs in = s.args();
        in.stress_extra = extra;
        in.stage = 2;
        GrowthStageFrame out = s.stage_frame(a_start, a_now, c_now, y_now, lstage);
        grow_stage_plain(in, out);
        EXPECT_EQ(lstage, c.expected) << c.code << " " << c.jmat_over_j1;
        EXPECT_EQ(s.aoc, sp(1e-6));
        if (c.expected != 0) {
            EXPECT_EQ(s.nperiod, 7);
            EXPECT_DOUBLE_EQ(a_now, 0.005);
            EXPECT_NEAR(c_now, 0.005 / sp(1e-6), 1e-6);
            EXPECT_DOUBLE_EQ(s.sh.at(2, 7, 1), 0.005);
            EXPECT_DOUBLE_EQ(s.sh.at(2, 7, 3), 0.005);
            if (c.code == 7) {
                EXPECT_DOUBLE_EQ(s.oh.at(7, 2), 0.01);
            }
        }
    }
}

// The start check's remaining rows: an embedded flaw whose far tip alone reaches Jmat (44), the clad
// pipe's own code for the length tip of an embedded flaw (91), and a stage whose code is already
// positive on entry, which stops at once with that code and the start flaw recorded.
TEST_F(ServiceRun, GrowStageStartCheckFarTipCladLengthTipAndAnEarlierCode)
{
    const struct {
        bool clad;
        int code;
        double j2, j3, jmat_over_j1;
        int lstage_in, expected;
    } cases[] = {{false, 7, 0.5, 1.2, 1.1, 0, 44}, {true, 7, 0.5, 0.8, 0.4, 0, 91}, {true, 7, 0.5, 0.8, 0.7, 0, 45},
                 {false, 3, 0.5, 0.8, 1.5, 22, 22}, {false, 7, 0.5, 0.8, 1.5, 1, 1},
                 {true, 3, 0.5, 0.8, 1.5, 38, 38}};
    for (const auto& c : cases) {
        dstate() = DoubleState{};
        dstate().j_per_length = 1.0;
        dstate().j_point2 = c.j2;
        dstate().j_point3 = c.j3;
        StageCall s;
        s.nccode = c.code;
        s.t = 0.05;
        s.a = 0.005;
        s.p = 0.01;
        s.aoc = 0.5;
        s.jmat = s.jmat_clad = c.jmat_over_j1 * 0.005;
        s.nperiod = 7;
        s.nyears = 6;  // nothing to integrate
        double a_start = s.a, a_now = -1, c_now = -1, y_now = -1, extra = 0.0;
        int lstage = c.lstage_in;
        GrowthStageArgs in = s.args();
        in.stress_extra = extra;
        in.stage = 2;
        GrowthStageFrame out = s.stage_frame(a_start, a_now, c_now, y_now, lstage);
        if (c.clad) {
            in.ttclad = 0.003;
            in.law_clad = in.law;
            grow_stage_clad(in, out);
        } else {
            grow_stage_plain(in, out);
        }
        EXPECT_EQ(lstage, c.expected) << c.clad << " " << c.code << " " << c.lstage_in;
        EXPECT_EQ(s.nperiod, 7);
        EXPECT_DOUBLE_EQ(a_now, 0.005);
        EXPECT_DOUBLE_EQ(c_now, 0.01);
        EXPECT_DOUBLE_EQ(s.sh.at(2, 7, 1), 0.005);
        EXPECT_DOUBLE_EQ(s.sh.at(2, 7, 2), 0.01);
        if (c.code == 7) {
            EXPECT_DOUBLE_EQ(y_now, 0.01);
            for (int k = 1; k <= 3; ++k) EXPECT_DOUBLE_EQ(s.oh.at(7, k), 0.01);
        }
    }
}

// An embedded flaw that breaks out on the surface opposite its own side grows on with the law of
// that surface; the distributions are mirrored only inside the call.
TEST_F(ServiceRun, EmbeddedFlawBreakingOutOnTheFarSurfaceTakesItsLaw)
{
    double depth[2];
    for (int inner_grows : {0, 1}) {
        dstate() = DoubleState{};
        RunCall r;
        el(r.ints, CORVANE_I11_nccode) = 7;
        el(r.ints, CORVANE_I32_Nembedded) = 0;  // offset measured from the outer surface
        el(r.props, CORVANE_P63_height) = 4.0;  // height
        el(r.props, CORVANE_P64_twob) = 40.0;
        el(r.props, CORVANE_P70_yyyshift) = 13.0;  // far tip 3 mm from the bore
        el(r.props, CORVANE_P67_www) = 20.0;
        r.cycles[0] = 20000.0;
        el(r.ints, CORVANE_I07_nyears) = 300;
        r.law(CORVANE_P58_dkth_serv_inner, 0.0, inner_grows ? 1e-11 : 0.0, inner_grows ? 1e-8 : 0.0, 3.0, 3.0);
        r.law(CORVANE_P53_dkth_serv_outer, 0.0, 0.0, 0.0, 3.0, 3.0);  // the outer law never applies here
        for (int i = 0; i < 100; ++i) r.membrane[i] = r.bend[i] = r.misalign[i] = 0.02 * i;
        const auto membrane = r.membrane, bend = r.bend, misalign = r.misalign;
        r.run();
        EXPECT_EQ(r.lcode[0], 7) << inner_grows;
        EXPECT_EQ(r.lcode[1], 4) << inner_grows;
        EXPECT_EQ(r.membrane, membrane);
        EXPECT_EQ(r.bend, bend);
        EXPECT_EQ(r.misalign, misalign);
        depth[inner_grows] = r.sh.at(2, r.life[1], 1);
        if (!inner_grows) {
            EXPECT_EQ(r.lflag[1], 0);  // no growth on the bore law: runs through
            EXPECT_DOUBLE_EQ(depth[0], r.sh.at(2, r.life[0], 1));
        }
    }
    EXPECT_GT(depth[1], depth[0]);
}
