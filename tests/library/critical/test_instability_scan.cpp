#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/flaw_limits.hpp"
#include "core/numerics.hpp"
#include "critical/instability_scan.hpp"
#include "j_double.hpp"

using namespace corvane;

namespace {

// One scan of a flaw in a 20-unit wall against the power-law J-R curve C x^0.5, J from the controlled
// J. The ligaments the J routine was handed are recorded, so the scanned tears of an embedded flaw
// at point 1 can be read back.
struct Scan {
    std::vector<double> zero = std::vector<double>(101, 0.0);
    double t = 20.0, tc = 2.0, rm = 150.0, c = 30.0;
    double coef = 1.0, damax = 1.0, damax_clad = 1.0;
    int status = -1;
    std::vector<double> ligaments;

    void record_ligaments()
    {
        jdouble::state().j = [this](double, int k, int) {
            if (k == 1) ligaments.push_back(jdouble::state().last_p);
            return jdouble::state().slope[k - 1];
        };
    }
    // The flaw in the pipe under the loads, materials 207000/450 and 195000/300 (clad).
    JEstimateArgs instability_case(int nccode, double a, double p) const
    {
        return JEstimateArgs{.acrack = a,
                             .ccrack = c,
                             .yyyshift = p,
                             .wall = t,
                             .ttclad = tc,
                             .rmean = rm,
                             .tension = 100,
                             .stress_extra = 0,
                             .bending = 50,
                             .pressure = 10,
                             .endcap_force = 1,
                             .stress_resultant = 80,
                             .xpos100 = zero.data(),
                             .stress_total100 = zero.data(),
                             .stress_primary100 = zero.data(),
                             .pois = 0.3,
                             .elmod = 207000,
                             .pois_clad = 0.3,
                             .elmod_clad = 195000,
                             .curve_stress = zero.data(),
                             .curve_plstrain = zero.data(),
                             .sy = 450,
                             .sy_clad = 300,
                             .flag = 1,
                             .nccode = nccode};
    }
    // Power law C x^0.5 beyond a blunting tear of 0.01, valid to damax.
    JrCurve curve(double valid) const
    {
        return JrCurve{.dai = 0.01,
                       .j1c = coef * 0.1,
                       .aj0 = 0.0,
                       .aj1 = 50.0,
                       .damax = valid,
                       .npowerlaw = 1,
                       .coefJR = coef,
                       .expJR = 0.5};
    }
    double plain(int point, int nccode, double a, double p)
    {
        std::string cw = "SC02", cv = "SC02_1";
        InstabilityFrame fr{.run_status = run_status, .case_word = cw, .case_variant = cv};
        auto fn = point == 1 ? instability_scan_plain : instability_scan_plain_tip3;
        return fn(instability_case(nccode, a, p), curve(damax), fr, status);
    }
    double clad(int point, int nccode, double a, double p)
    {
        std::string cw = "EC02", cv = "EC02  ";
        InstabilityFrame fr{.run_status = run_status, .case_word = cw, .case_variant = cv};
        auto fn = point == 1 ? instability_scan_clad : instability_scan_clad_tip3;
        return fn(instability_case(nccode, a, p), curve(damax), curve(damax_clad), fr, status);
    }
    int run_status = 0;
};

class InstabilityScan : public ::testing::Test {
    jdouble::InPlace j_double_;
};

TEST_F(InstabilityScan, FindsTheTearWhereTheResistanceMeetsTheAppliedJ)
{
    // Fixed flaw, J = J0 at every point: the root of J0 = C x^0.5 is (J0 / C)^2, at point 1 of every
    // crack type and at point 3 of an embedded flaw, plain and clad. J0 0.6 puts the root on a scan
    // point (0.36), where the difference is exactly 0 and no sign change follows it.
    for (double j0 : {0.55, 0.6})
        for (int nccode : {3, 4, 7, 8})
            for (int point : {1, 3}) {
                if (point == 3 && nccode != 7) continue;
                for (bool clad : {false, true}) {
                    jdouble::reset();
                    jdouble::state().j = [j0](double, int, int) { return j0; };
                    Scan s;
                    const double x = clad ? s.clad(point, nccode, 2.0, 8.0) : s.plain(point, nccode, 2.0, 8.0);
                    EXPECT_EQ(s.status, 0) << nccode << point << clad;
                    EXPECT_NEAR(x, j0 * j0, 1e-4 * j0 * j0) << nccode << " point " << point << " clad " << clad;
                }
            }
}

TEST_F(InstabilityScan, DatabaseLimitsAndTheEndOfTheRangeGiveStatusThree)
{
    // A surface flaw deeper than 0.825 t: tear 0 before any J; at the limit itself it is scanned.
    Scan s;
    jdouble::state().j = [](double, int, int) { return 0.6; };
    EXPECT_EQ(s.plain(1, 3, std::nextafter(database_depth_limit(s.t), 100.0), 8.0), 0.0);
    EXPECT_EQ(s.status, 3);
    EXPECT_EQ(jdouble::state().calls, 0);
    EXPECT_NEAR(s.plain(1, 3, database_depth_limit(s.t), 8.0), 0.36, 1e-4);
    EXPECT_EQ(s.status, 0);

    // J above the resistance over the whole range: status 3 at damax (100 steps), plain and clad.
    jdouble::state().j = [](double, int, int) { return 5.0; };
    EXPECT_EQ(s.plain(1, 3, 2.0, 8.0), 100 * (s.damax / 100.0));
    EXPECT_EQ(s.status, 3);
    EXPECT_EQ(s.clad(1, 8, 2.0, 8.0), 100 * (s.damax / 100.0));
    EXPECT_EQ(s.status, 3);

    // A ligament at or beyond t - 1.95 a / 0.949: status 3 at tear 0 at either point.
    for (int point : {1, 3}) {
        const double p = database_offset_max(2.0, s.t);
        EXPECT_EQ(s.plain(point, 7, 2.0, p), 0.0) << point;
        EXPECT_EQ(s.status, 3) << point;
    }
}

TEST_F(InstabilityScan, EmbeddedPointOneStopsWhereTheLigamentRuleBreaks)
{
    // p just above a / 18.99: the first tear x with p - x <= a / 18.99 (the third step) ends the scan.
    Scan s;
    s.record_ligaments();
    jdouble::state().slope[0] = 5.0;  // no crossing before the ligament runs out
    const double a = 2.0, step = s.damax / 100.0;
    const double p = database_offset_min(a) + 2.5 * step;
    EXPECT_EQ(s.plain(1, 7, a, p), 3 * step);
    EXPECT_EQ(s.status, 3);
    ASSERT_EQ(s.ligaments.size(), 3u);  // tears 0, 1 and 2 steps were evaluated
    EXPECT_DOUBLE_EQ(p - s.ligaments[2], 2 * step);
}

TEST_F(InstabilityScan, CladScanRunsToTheLargerValidTearAndRefinesOnlyInsideTheBracket)
{
    // Base damax 1.0, clad 1.5: 101 scan points 0.015 apart, read back from the ligaments of point 1.
    Scan s;
    s.damax = 1.0, s.damax_clad = 1.5;
    s.record_ligaments();
    jdouble::state().slope[0] = 5.0;
    EXPECT_EQ(s.clad(1, 7, 0.5, 8.0), 1.5);
    EXPECT_EQ(s.status, 3);
    ASSERT_EQ(s.ligaments.size(), 101u);
    for (int i = 0; i < 101; ++i) EXPECT_NEAR(8.0 - s.ligaments[static_cast<size_t>(i)], 0.015 * i, 1e-12) << i;

    // A crossing between scan points 30 and 31 (root 0.3025): nothing beyond point 31 is evaluated.
    Scan r;
    r.record_ligaments();
    jdouble::state().slope[0] = 0.55;
    EXPECT_NEAR(r.plain(1, 7, 0.5, 8.0), 0.3025, 1e-4);
    double furthest = 0.0;
    for (double q : r.ligaments) furthest = std::max(furthest, 8.0 - q);
    EXPECT_NEAR(furthest, 0.31, 1e-12);
}

TEST_F(InstabilityScan, SizeRoutinesPickThePointsScan)
{
    // J at point 1 is 0.6, at point 3 0.3: roots 0.36 and 0.09. A surface flaw scans point 1 whatever
    // the point asked; the tear goes to the point's output and the other output keeps its value.
    Scan scan;
    struct Row {
        int nccode, point;
        double tear1, tear3;
    } rows[] = {{7, 1, 0.36, -1.0}, {7, 3, -1.0, 0.09}, {3, 3, 0.36, -1.0}};
    for (const Row& row : rows)
        for (bool clad : {false, true}) {
            jdouble::reset();
            jdouble::state().slope[0] = 0.6;
            jdouble::state().slope[2] = 0.3;
            jdouble::state().j = [](double, int k, int) { return k == 3 ? 0.3 : 0.6; };
            double t1 = -1.0, t2 = -1.0, t3 = -1.0;
            int rs = 0, st = -1;
            std::string cw = "EC02", cv = "EC02  ";
            // J-R: aj0 0.1, aj1 50, Jmat 0.6 (blunting tear 0.01); power law C = 1.
            InstabilityFrame fr{.run_status = rs, .case_word = cw, .case_variant = cv};
            const JEstimateArgs flaw = scan.instability_case(row.nccode, 2.0, 8.0);
            const JrCurve jr{
                .j1c = 0.6, .aj0 = 0.1, .aj1 = 50, .damax = 1.0, .npowerlaw = 1, .coefJR = 1.0, .expJR = 0.5};
            if (clad)
                instability_size_clad(flaw, jr, jr, fr, t1, t2, t3, row.point, st);
            else
                instability_size_plain(flaw, jr, fr, t1, t2, t3, row.point, st);
            EXPECT_EQ(st, 0);
            EXPECT_NEAR(t1, row.tear1, 1e-4) << row.nccode << row.point << clad;
            EXPECT_NEAR(t3, row.tear3, 1e-4) << row.nccode << row.point << clad;
            EXPECT_EQ(t2, -1.0);
        }
}

}  // namespace
