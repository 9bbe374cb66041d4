#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/elements.hpp"
#include "core/flaw_limits.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "critical/load_capacity.hpp"
#include "critical/load_capacity_steps.hpp"
#include "critical/load_factor_search.hpp"
#include "ductile_fixture.hpp"
#include "growth/services.hpp"
#include "j_double.hpp"

using namespace corvane;
using ductile_test::DuctileArrays;

namespace {

class LoadFactor : public ::testing::Test {
protected:
    jdouble::InPlace j_double_;
    void SetUp() override { load_factor_search_forget(); }
    // J = J0 (tension / 1)^2 at every point: the tension is the factor when only the membrane group
    // is scaled with a unit tension. The trial factors are recorded.
    std::vector<double> trials;
    void quadratic_j(double j0)
    {
        jdouble::state().j_load = [this, j0](double, double tension, int point) {
            if (point == 1) trials.push_back(tension);
            return j0 * tension * tension;
        };
    }
};

// One search of a surface flaw in a 20 mm wall (working unit m), yield 450.
struct Search {
    std::vector<double> zero = std::vector<double>(101, 0.0), membrane = std::vector<double>(101, 1.0);
    double tension = 1.0, bending = 0.0, pressure = 0.0, m2 = 0.0, p2 = 0.0;
    int fm = 1, fb = 0, fp = 0, nccode = 3, mode = 1;
    double jmat = 0.04, a = 0.005, c = 0.025, e = 0.008, f0 = 0.0, f0_tip3 = 0.0, t = 0.02, rm = 0.15;
    double f1 = -1, f3 = -1;
    int status = -1, flag = 0;
    // The search's inputs (the end-cap stress of the pressure on the bore).
    ScanArgs args()
    {
        const double ro = rm + t / 2, ri = ro - t;
        const double sec = pressure * ri * ri / (ro * ro - ri * ri);
        return ScanArgs{.c = c,
                        .t = t,
                        .tc = 0.0,
                        .rmean = rm,
                        .st = tension,
                        .sb = bending,
                        .p = pressure,
                        .sec = sec,
                        .endcap = 1.0,
                        .sm2 = m2,
                        .sp2 = p2,
                        .fm = fm,
                        .fb = fb,
                        .fp = fp,
                        .xpos = zero.data(),
                        .membrane = membrane.data(),
                        .bend = zero.data(),
                        .residual = zero.data(),
                        .nshakedown = 1,
                        .nccode = nccode,
                        .nclad = 0,
                        .pois = 0.3,
                        .elmod = 207000,
                        .sy = 450,
                        .cs = zero.data(),
                        .cp = zero.data(),
                        .pois_c = 0.3,
                        .elmod_c = 195000,
                        .sy_c = 300,
                        .jmat = jmat,
                        .jmat_c = jmat};
    }
    void run()
    {
        std::string cw = nccode == 7 ? "EC02" : "SC02", cv = nccode == 7 ? "EC02  " : "SC02_1";
        ScanFrame fr{.a = a, .e = e, .flag_word = flag, .case_word = cw, .case_variant = cv};
        load_factor_search(args(), f0, f0_tip3, mode, fr, f1, f3, status);
    }
};

TEST_F(LoadFactor, ConvergesOnTheFactorWhereJMeetsTheToughness)
{
    // J = J0 F^2 reaches Jmat = 4 J0 at F = 2, from 0 and from start values whose first trial (half
    // the start value) is below or already beyond it.
    for (double f0 : {0.0, 3.0, 10.0}) {
        quadratic_j(0.01);
        Search s;
        s.f0 = f0;
        s.run();
        EXPECT_EQ(s.status, 0) << f0;
        EXPECT_LT(std::fabs((s.jmat - 0.01 * s.f1 * s.f1) / s.jmat), 1e-4) << f0;
        EXPECT_EQ(s.flag, 1);
        trials.clear();
    }
}

TEST_F(LoadFactor, FirstTrialAndBoundOfTheFactor)
{
    // F0 = 0: the first trial is 0.01 Fmax, Fmax = 2.5 sy / tension.
    quadratic_j(0.01);
    Search s;
    s.run();
    ASSERT_FALSE(trials.empty());
    EXPECT_DOUBLE_EQ(trials[0], 0.01 * 2.5 * 450);
    // A start value above Fmax / 1.5 raises the bound to 1.5 F0: steps of 0.005 F0 from 0.5 F0.
    trials.clear();
    jdouble::state().j_load = [this](double, double tension, int point) {
        if (point == 1) trials.push_back(tension);
        return 0.0;  // never reaches Jmat
    };
    Search big;
    big.f0 = 1000.0;
    big.run();
    ASSERT_GE(trials.size(), 2u);
    EXPECT_DOUBLE_EQ(trials[0], 500.0);
    EXPECT_NEAR(trials[1] - trials[0], 5.0, 1e-9);
    EXPECT_EQ(big.status, 17);
    EXPECT_EQ(big.f1, 1500.0);  // no convergence: the bound
}

TEST_F(LoadFactor, SevenLoadGroupBoundsAreReturnedWithoutConvergence)
{
    // J = 0: after 200 counts the bound comes back with status 17. With tension 100, further membrane
    // stress 5, bending 50, pressure 10 (hoop 10 ri / t) and further pressure stress 3.
    jdouble::state().j_load = [](double, double, int) { return 0.0; };
    const double top = 2.5 * 450, ri = 0.15 + 0.01 - 0.02, h = ri * 10 / 0.02;
    const double st = 100, sm2 = 5, sb = 50, sp2 = 3;
    struct Row {
        int m, b, p;
        double fmax;
    } rows[] = {{1, 1, 1, top / (h + st + sb + sp2 + sm2)},
                {1, 1, 0, (top - h - sp2) / (st + sb + sm2)},
                {1, 0, 1, (top - sb) / (h + st + sp2 + sm2)},
                {0, 1, 1, (top - st - sm2) / (h + sb + sp2)},
                {1, 0, 0, (top - h - sb - sp2) / (st + sm2)},
                {0, 1, 0, (top - h - st - sp2 - sm2) / sb},
                {0, 0, 1, (top - st - sb - sm2) / (h + sp2)}};
    for (const Row& r : rows) {
        Search s;
        s.tension = st, s.m2 = sm2, s.bending = sb, s.pressure = 10, s.p2 = sp2;
        s.fm = r.m, s.fb = r.b, s.fp = r.p;
        s.run();
        EXPECT_EQ(s.status, 17) << r.m << r.b << r.p;
        EXPECT_NEAR(s.f1, r.fmax, 1e-12 * r.fmax) << r.m << r.b << r.p;
    }
}

// A scan runs from its arguments and frame alone: it writes the frame's flaw, flag word and run status copy,
// and leaves the run's status word to the search, which reads it into the frame once and writes it back.
TEST_F(LoadFactor, ScansRunFromTheirFrame)
{
    jdouble::state().mark_run_status = true;
    quadratic_j(0.01);
    Search search;  // a surface flaw, the membrane group scaled, Jmat 0.04
    const ScanArgs s = search.args();
    double a = 0.0, e = 0.008;
    int flag = 0, status = -1;
    std::string cw = "SC02", cv = "SC02_1";
    g::run_status = 40;
    ScanFrame fr{.a = a, .e = e, .flag_word = flag, .case_word = cw, .case_variant = cv, .run_status = 0};
    const double f = load_factor_scan(1, s, 0.0, fr, status);
    EXPECT_EQ(status, 0);
    EXPECT_LT(std::fabs((0.04 - 0.01 * f * f) / 0.04), 1e-4);
    EXPECT_EQ(a, 1e-10);  // raised in the frame's flaw
    EXPECT_EQ(flag, 1);
    const int trials_of_scan = static_cast<int>(trials.size());
    EXPECT_EQ(fr.run_status, trials_of_scan);
    EXPECT_EQ(g::run_status, 40);

    // The search: the frame's copy starts from the run's word and goes back to it.
    trials.clear();
    double f1 = 0.0, f3 = 0.0;
    load_factor_search(s, 0.0, 0.0, 1, fr, f1, f3, status);
    EXPECT_EQ(f1, f);
    EXPECT_EQ(g::run_status, 40 + static_cast<int>(trials.size()));
    EXPECT_EQ(fr.run_status, g::run_status);
    g::run_status = 0;
}

TEST_F(LoadFactor, FlawsBeyondTheDatabaseLimits)
{
    // An embedded flaw with its offset at or below a / 18.99: offset raised, status 16, no J; the
    // factor of the scan's previous call comes back (0 after the driver's reset).
    quadratic_j(0.01);
    Search ok;
    ok.run();
    const double kept = ok.f1;
    Search emb;
    emb.nccode = 7, emb.a = 0.002, emb.e = 0.0001;
    const int calls = jdouble::state().calls;
    emb.run();
    EXPECT_EQ(emb.status, 16);
    EXPECT_DOUBLE_EQ(emb.e, database_offset_min(0.002));
    EXPECT_EQ(emb.f1, kept);
    EXPECT_EQ(jdouble::state().calls, calls);
    load_factor_search_forget();
    emb.e = 0.0001;
    emb.run();
    EXPECT_EQ(emb.f1, 0.0);

    // A surface flaw deeper than 0.825 t: status 16, a unchanged; a = 0 is raised to 1e-10.
    Search deep;
    deep.a = 0.017;
    deep.run();
    EXPECT_EQ(deep.status, 16);
    EXPECT_EQ(deep.a, 0.017);
    Search none;
    none.a = 0.0;
    none.run();
    EXPECT_EQ(none.a, 1e-10);
    EXPECT_EQ(none.status, 0);
}

TEST_F(LoadFactor, LoadGroupsOutsideTheSevenCombinationsAreRefused)
{
    for (auto [m, b, p] : {std::tuple{0, 0, 0}, std::tuple{2, 0, 0}, std::tuple{1, -1, 0}}) {
        Search s;
        s.fm = m, s.fb = b, s.fp = p;
        EXPECT_THROW(s.run(), LibraryStop) << m << b << p;
    }
}

TEST_F(LoadFactor, VariableGroupsWithoutLoadAreRefusedBeforeAnyJ)
{
    // Scaled groups that carry no stress leave the factor unbounded: the search stops, naming them,
    // before a trial load is formed.
    quadratic_j(0.01);
    struct Row {
        int m, b, p;
        double tension, bending, pressure;
    } rows[] = {{0, 1, 0, 350, 0, 15}, {1, 0, 0, 0, 50, 15}, {0, 0, 1, 350, 50, 0}, {1, 1, 0, 0, 0, 15}};
    for (const Row& r : rows) {
        Search s;
        s.fm = r.m, s.fb = r.b, s.fp = r.p;
        s.tension = r.tension, s.bending = r.bending, s.pressure = r.pressure;
        const int calls = jdouble::state().calls;
        try {
            s.run();
            ADD_FAILURE() << "no stop for " << r.m << r.b << r.p;
        } catch (const LibraryStop& stop) {
            EXPECT_NE(stop.message().find("the load factor has no load to scale"), std::string::npos) << stop.message();
        }
        EXPECT_EQ(jdouble::state().calls, calls) << r.m << r.b << r.p;
    }
}

TEST(ScaleLoads, OnlyTheFlaggedGroupsAreScaled)
{
    std::vector<int> integers(100, 0);
    std::vector<double> properties(300, 0.0);
    auto set = [&](int m, int b, int p) {
        el(integers, CORVANE_I60_Nloadvar_mem) = m, el(integers, CORVANE_I61_Nloadvar_bend) = b,
                     el(integers, CORVANE_I62_Nloadvar_press) = p;
        el(properties, CORVANE_P259_sworst_tension) = 100, el(properties, CORVANE_P260_sworst_pipebend) = 50,
                       el(properties, CORVANE_P261_sworst_pressure) = 10, el(properties, CORVANE_P262_endcap_force) = 1;
    };
    for (int m : {0, 1})
        for (int b : {0, 1})
            for (int p : {0, 1}) {
                if (m + b + p == 0) continue;
                set(m, b, p);
                const std::vector<double> before = properties;
                scale_loads(integers.data(), properties.data(), 1.0);
                EXPECT_EQ(properties, before) << m << b << p;
                scale_loads(integers.data(), properties.data(), 2.0);
                EXPECT_EQ(el(properties, CORVANE_P259_sworst_tension), m ? 200 : 100);
                EXPECT_EQ(el(properties, CORVANE_P260_sworst_pipebend), b ? 100 : 50);
                EXPECT_EQ(el(properties, CORVANE_P261_sworst_pressure), p ? 20 : 10);
                EXPECT_EQ(el(properties, CORVANE_P262_endcap_force), 1);
            }
    // No row matches: nothing changes (no stale factor of an earlier call).
    set(0, 0, 0);
    const std::vector<double> before = properties;
    scale_loads(integers.data(), properties.data(), 3.0);
    EXPECT_EQ(properties, before);
}

struct Option14 : DuctileArrays {
    double Acrit = -1, Ainst = -1, A2crit = -1, ycrit = -1, yInst = -1;
    double t1 = -1, t2 = -1, t3 = -1, ytear = -1, xinit = -1, xcrit = -1;
    int lstop = -1, status = -1, igovern = -1, lcode[3] = {-1, -1, -1};
    explicit Option14(int nccode = 3) : DuctileArrays(nccode)
    {
        el(integers, CORVANE_I02_ioption) = 14;
        el(properties, CORVANE_P63_height) = 10.0;
        el(properties, CORVANE_P64_twob) = 80.0;
        el(properties, CORVANE_P67_www) = 40.0;  // room to tear 10 mm below the database depth
        el(properties, CORVANE_P69_pipeOD) = 610.0;
        jr(1.0, 50.0);
    }
    void run()
    {
        load_capacity_ductile(integers.data(),
                              properties.data(),
                              profiles(),
                              residual.data(),
                              CapacityResults{.Acrit = Acrit,
                                              .Ainst = Ainst,
                                              .A2crit = A2crit,
                                              .ycrit = ycrit,
                                              .yInst = yInst,
                                              .a1tear = t1,
                                              .a2tear = t2,
                                              .a3tear = t3,
                                              .ytear = ytear,
                                              .Xload_init = xinit,
                                              .Xload_crit = xcrit,
                                              .lstop = lstop,
                                              .itear_status = status,
                                              .igovern = igovern,
                                              .lcode = lcode});
    }
};

TEST_F(LoadFactor, LoadCapacityIsTheHighestFactorOfTheTornFlaw)
{
    // J = F^2 a (unit tension, membrane group only), J-R C da^0.5: F^2 = C da^0.5 / (a0 + da) is
    // largest at da = a0, Xcrit = (C / (2 a0^0.5))^0.5 = 2.23607 for a0 10 mm; Xinit = (Jmat / a0)^0.5.
    jdouble::state().j_load = [](double a, double tension, int) { return tension * tension * a; };
    Option14 c;
    c.run();
    EXPECT_NEAR(c.xcrit, 2.2360680, 0.001 * 2.2360680);
    EXPECT_NEAR(c.xinit, std::sqrt(0.01 / 0.01), 0.001);
    EXPECT_NEAR(c.t1, 10.0, 0.5);  // the tear at the maximum, about a0 (input units)
    EXPECT_EQ(c.Acrit, 10.0);
    EXPECT_NEAR(c.Ainst, 10.0 + c.t1, 1e-9);
    EXPECT_EQ(c.A2crit, 80.0);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.igovern, 1);
}

// The driver's steps on their own, on an embedded flaw (a0 1.5 mm) with J = F^2 k a at both tips and the
// J-R curve C da^0.5: the half-height grows by half the tear, so F^2 = C da^0.5 / (k (a0 + da / 2)) is
// highest at da = 2 a0, F = (C / (k (2 a0)^0.5))^0.5, whichever tip scans. Then the steps in turn give the
// driver's factors and tears bit for bit (no state of one call leaks into the next).
TEST_F(LoadFactor, LoadCapacityStepsFindTheHighestFactorAtEachTip)
{
    namespace steps = detail::load_capacity_steps;
    const double k = 50.0, a0 = 0.0015;
    jdouble::state().j_load = [k](double a, double tension, int) { return tension * tension * k * a; };
    Option14 e(7);
    el(e.properties, CORVANE_P63_height) = 2 * a0 * 1000;
    auto frame = [&e] {
        steps::CapacityFrame fr =
            steps::capacity_frame(e.integers.data(), e.properties.data(), e.profiles(), e.residual.data());
        steps::start_factors(fr);
        return fr;
    };
    steps::CapacityFrame fr = frame();
    EXPECT_NEAR(fr.Xinit, std::sqrt(0.01 / (k * a0)), 1e-3 * fr.Xinit);
    const double f_max = std::sqrt(1.0 / (k * std::sqrt(2 * a0)));
    for (int point : {1, 3}) {
        const steps::TearScan s = steps::tear_scan(fr, point);
        EXPECT_FALSE(s.at_initiation) << point;
        EXPECT_EQ(s.word, 0) << point;
        EXPECT_NEAR(s.F, f_max, 1e-3 * f_max) << point;
        EXPECT_NEAR(s.da, 2 * a0, 0.1 * a0) << point;
    }

    e.run();
    fr = frame();
    const steps::Governing g = steps::governing_point(fr);
    EXPECT_EQ(fr.Xinit, e.xinit);
    EXPECT_EQ(g.Xcrit, e.xcrit);
    EXPECT_EQ(g.point, e.igovern);
    EXPECT_EQ(g.final_code, e.status);
    EXPECT_EQ((g.point == 1 ? g.da1 : g.da3) / fr.u, g.point == 1 ? e.t1 : e.t3);
}

TEST_F(LoadFactor, FallingFactorAtInitiationAndInitialFlawsWithoutAFactor)
{
    // A flat resistance (exponent 0): F^2 = C / (a0 + da) falls from the first tear: termination 101,
    // Xcrit the initiation factor (the flaw carries no more than the load at initiation), the sizes
    // untouched.
    jdouble::state().j_load = [](double a, double tension, int) { return tension * tension * a; };
    Option14 c;
    c.jr(1.0, 50.0, 0.0);
    c.run();
    EXPECT_EQ(c.status, 101);
    EXPECT_EQ(c.igovern, 1);
    EXPECT_NEAR(c.xinit, 1.0, 0.001);
    EXPECT_EQ(c.xcrit, c.xinit);
    EXPECT_EQ(c.Acrit, -1.0);
    EXPECT_EQ(c.Ainst, -1.0);
    EXPECT_EQ(c.A2crit, -1.0);
    EXPECT_EQ(c.yInst, -1.0);
    EXPECT_EQ(c.ycrit, 8.0);
    EXPECT_EQ(c.t1 + c.t2 + c.ytear, 0.0);

    // Embedded flaw, flat resistance C: J1 = F^2 (the factor is the same at every tear, Xcrit = C^0.5)
    // and J3 = F^2 k3 a, whose factor falls from the first tear. Point 3 takes over only with a lower
    // factor (k3 a0 above 1); otherwise the front pass's results stand.
    for (double k3 : {100.0, 1000.0}) {
        jdouble::state().j_load = [k3](double a, double tension, int point) {
            return tension * tension * (point == 3 ? k3 * a : 1.0);
        };
        Option14 e(7);
        el(e.properties, CORVANE_P63_height) = 3.0;  // a0 1.5 mm
        e.jr(0.04, 50.0, 0.0);
        e.run();
        if (k3 == 100.0) {
            EXPECT_EQ(e.status, 0);
            EXPECT_EQ(e.igovern, 1);
            EXPECT_NEAR(e.xcrit, 0.2, 1e-4);
            EXPECT_EQ(e.Acrit, 3.0);  // sizes written
        } else {
            EXPECT_EQ(e.status, 101);
            EXPECT_EQ(e.igovern, 3);
            EXPECT_EQ(e.Acrit, -1.0);
        }
    }

    // A surface flaw deeper than the database limit has no initiation factor: the call stops.
    Option14 deep;
    el(deep.properties, CORVANE_P63_height) = 33.0;
    try {
        deep.run();
        FAIL() << "no stop";
    } catch (const LibraryStop& s) {
        EXPECT_NE(s.message().find("outside the database flaw size limits"), std::string::npos) << s.message();
    }
}

// Residual stress in the controlled J: J = k a (F + R)^2, so that J at zero load is k a R^2. With the J-R
// curve C da^0.5 the tearing path is F = (C da^0.5 / (k (a0 + da)))^0.5 - R, highest at da = a0; the
// initiation factor is (Jmat / (k a0))^0.5 - R. With R 0.5, J at zero load (2.5 Jmat / 10) is far above
// 1 % of Jmat and above the resistance at the first tear: the search at 1 % of Jmat has no factor and the
// path starts where J at zero load meets the J-R curve.
TEST_F(LoadFactor, ResidualAloneTearingStartsThePathWhereJAtZeroLoadMeetsTheResistance)
{
    namespace steps = detail::load_capacity_steps;
    const double k = 1.0, a0 = 0.01, R = 0.5;
    jdouble::state().j_load = [k, R](double a, double tension, int) { return k * a * (tension + R) * (tension + R); };
    Option14 c;
    c.run();
    EXPECT_EQ(c.status, 0);
    EXPECT_NEAR(c.xinit, std::sqrt(0.01 / (k * a0)) - R, 1e-3);
    const double tangency = std::sqrt(1.0 / (2.0 * k * std::sqrt(a0))) - R;  // 1.736
    EXPECT_NEAR(c.xcrit, tangency, 1e-3 * tangency);
    EXPECT_GE(c.xcrit, c.xinit);
    EXPECT_NEAR(c.t1, 10.0, 0.5);  // the tear at the tangency, about a0 (mm)
    EXPECT_NEAR(c.Ainst, c.Acrit + c.t1, 1e-9);

    steps::CapacityFrame fr =
        steps::capacity_frame(c.integers.data(), c.properties.data(), c.profiles(), c.residual.data());
    steps::start_factors(fr);
    EXPECT_TRUE(fr.init_found);
    EXPECT_FALSE(fr.start_found);  // J at zero load is above 1 % of Jmat
    EXPECT_EQ(fr.Fstart, 0.0);
    // The path starts where k (a0 + da) R^2 = C da^0.5, and its factor there is 0.
    double da_start = 0.0;
    ASSERT_TRUE(steps::path_start(fr, 1, da_start));
    EXPECT_GT(da_start, fr.da0_1);
    EXPECT_NEAR(k * (a0 + da_start) * R * R, std::sqrt(da_start), 1e-9);
}

// The steps count their J evaluations in the frame's run status word (cleared by the set-up) and leave
// the run's word alone when the frame names another.
TEST_F(LoadFactor, CapacityStepsCountInTheRunWordOfTheirFrame)
{
    namespace steps = detail::load_capacity_steps;
    jdouble::state().mark_run_status = true;
    jdouble::state().j_load = [](double a, double tension, int) { return tension * tension * a; };
    Option14 c;
    g::run_status = 40;
    steps::CapacityFrame fr =
        steps::capacity_frame(c.integers.data(), c.properties.data(), c.profiles(), c.residual.data());
    EXPECT_EQ(g::run_status, 0);  // the set-up clears the frame's word, by default the run's
    g::run_status = 40;
    int word = 7;
    fr.run_word = &word;
    const int before = jdouble::state().calls;
    steps::start_factors(fr);
    const steps::Governing g = steps::governing_point(fr);
    steps::tear_at_point_2(fr, g.Xcrit);
    EXPECT_GT(jdouble::state().calls, before);
    EXPECT_EQ(word, 7 + jdouble::state().calls - before);
    EXPECT_EQ(g::run_status, 40);
    g::run_status = 0;
}

TEST_F(LoadFactor, ResidualThatInitiatesAloneTearsFromZeroFactorAndOnlyAPathWithoutStartHasNoFactor)
{
    // J = a (F + R)^2 against C da^0.5 (C 1, a0 10 mm, Jmat 0.01). R 1.5: J at zero load (2.25 Jmat) is
    // above the toughness already, so Xinit is 0; the path still runs from where J at zero load meets the
    // curve, F = (da^0.5 / (a0 + da))^0.5 - R, highest at da = a0: 5^0.5 - 1.5. With a valid tear of 1
    // micrometre J at zero load stays above the resistance over the whole curve: no path, no factor, and
    // Xinit is still the one found (0 under R 1.5).
    struct Row {
        double R, damax_mm;
        int status;
        double xinit, xcrit;
    } rows[] = {{1.5, 50.0, 0, 0.0, std::sqrt(5.0) - 1.5},
                {1.5, 0.001, kNoLoadFactor, 0.0, 0.0},
                {0.5, 0.001, kNoLoadFactor, 0.5, 0.0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "R " << r.R << " damax " << r.damax_mm);
        jdouble::state().j_load = [R = r.R](double a, double tension, int) {
            return a * (tension + R) * (tension + R);
        };
        Option14 c;
        c.jr(1.0, r.damax_mm);
        c.run();
        EXPECT_EQ(c.status, r.status);
        EXPECT_NEAR(c.xinit, r.xinit, 1e-3);
        EXPECT_NEAR(c.xcrit, r.xcrit, 1e-3 * r.xcrit);
        EXPECT_EQ(c.Acrit, 10.0);
        if (r.status == 0) {
            EXPECT_NEAR(c.t1, 10.0, 1.0);  // the tear at the (flat) maximum, about a0
            EXPECT_NEAR(c.Ainst, 10.0 + c.t1, 1e-9);
        } else {
            EXPECT_EQ(c.Ainst, 10.0);  // the initial flaw, untorn
            EXPECT_EQ(c.t1 + c.t2 + c.ytear, 0.0);
        }
    }
}

TEST_F(LoadFactor, ScanEndingOnASearchStatusKeepsItsGreatestConvergedFactor)
{
    // J = F^2 a up to a tear of 0.01 mm, beyond it a J that no factor brings down to the resistance: each
    // search there ends without convergence on its bound (1125). The scan refines towards that tear and
    // ends on the fifth status: the result is the greatest factor of a converged step, F^2 = C da^0.5 /
    // (a0 + da) at the tear reported, which lies within 0.01 mm and is never negative.
    jdouble::state().j_load = [](double a, double tension, int) {
        return a > 0.01 + 1e-5 ? 1e6 : tension * tension * a;
    };
    Option14 c;
    c.run();
    EXPECT_EQ(c.status, 105);
    EXPECT_GT(c.t1, 0.009);  // refined up to the failing tear from the start of the path
    EXPECT_LE(c.t1, 0.01);
    const double da = c.t1 / 1000.0;
    EXPECT_NEAR(c.xcrit, std::sqrt(std::sqrt(da) / (0.01 + da)), 1e-3 * c.xcrit);
    EXPECT_LT(c.xcrit, 1.0);  // far from the bound
    EXPECT_NEAR(c.Ainst, 10.0 + c.t1, 1e-9);
}

}  // namespace
