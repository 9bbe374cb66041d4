// Stress-strain, crack-growth rate and J-R calculators against their closed forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "calc_fixture.hpp"
#include "collapse_j/tearing.hpp"
#include "support/temp_dir.hpp"

namespace {

using corvane_test::Calc;
using corvane_test::CalcInputs;
using Codes = std::vector<int32_t>;

// ------------------------------------------------------------------------------------------------
// stress_strain_v3
// ------------------------------------------------------------------------------------------------

TEST(StressStrainCalc, RambergOsgoodPointsLieOnTheLawFromFivePercentOfElasticToPlasticStrainPointTwo)
{
    CalcInputs in;  // alpha 1, n 10, sigo 50, E 30000, count 0 on entry
    in.call(Calc::StressStrain, -1);
    ASSERT_EQ(in.numerr, 0);
    EXPECT_EQ(in.npts, 100);
    EXPECT_NEAR(in.curve_s[0], 35.8436, 5e-5);
    EXPECT_NEAR(in.curve_s[99], 80.7027, 5e-5);
    for (int i = 0; i < 100; ++i) {
        const double s = in.curve_s[i];
        const double ro = (1.0 * 50 / 30000) * std::pow(s / 50, 10);  // Ramberg-Osgood plastic strain
        EXPECT_NEAR(in.curve_p[i], ro, 1e-12 * ro) << i;
        if (i > 0) {
            EXPECT_NEAR(s - in.curve_s[i - 1], (in.curve_s[99] - in.curve_s[0]) / 99, 1e-12);
        }
    }
    EXPECT_NEAR(in.curve_p[0], 0.05 * in.curve_s[0] / 30000, 1e-9);
    EXPECT_NEAR(in.curve_p[99], 0.2, 1e-7);
    EXPECT_EQ(in.curve_s[100], -1.0);
}

TEST(StressStrainCalc, CheckCodes)
{
    struct Case {
        const char* what;
        int flag;
        double elmod, alpha, beta, sigo;
        std::vector<double> s, p;
        int npts;
        Codes codes;
    };
    const double nan = std::nan("");
    const std::vector<Case> cases = {
        {"all constants bad", 0, 0, -1, 0, -5, {}, {}, 0, {1, 2, 3, 4}},
        {"sigo 0", 0, 30000, 1, 10, 0, {}, {}, 0, {10}},
        {"beta 1", 0, 30000, 1, 1, 50, {}, {}, 0, {9}},
        {"beta 0.5", 0, 30000, 1, 0.5, 50, {}, {}, 0, {9}},
        {"not finite", 0, HUGE_VAL, nan, nan, HUGE_VAL, {}, {}, 0, {1, 2, 3, 4}},
        // A table needs no Ramberg-Osgood exponent above 1 nor a reference stress above 0.
        {"table, constants 0", 1, 0, 0, 0, 0, {0, 10}, {0, 0.001}, 2, {1, 2, 3}},
        {"table, beta 0.5 sigo 0", 1, 30000, 1, 0.5, 0, {0, 10}, {0, 0.001}, 2, {}},
        {"stress repeated", 1, 30000, 1, 10, 50, {0, 10, 10}, {0, 0.001, 0.002}, 3, {6}},
        {"stress negative, strain repeated", 1, 30000, 1, 10, 50, {-1, 10}, {0, 0}, 2, {5, 8}},
        {"strain negative", 1, 30000, 1, 10, 50, {0, 10}, {-0.1, 0.1}, 2, {7}},
        {"stress not finite", 1, 30000, 1, 10, 50, {0, nan}, {0, 0.1}, 2, {5}},
        {"one row", 1, 30000, 1, 10, 50, {0}, {0}, 1, {11}},
        {"no row", 1, 30000, 1, 10, 50, {}, {}, 0, {11}},
        {"102 rows", 1, 30000, 1, 10, 50, {}, {}, 102, {11}},
        {"negative count", 1, 30000, 1, 10, 50, {}, {}, -4, {11}},
        // Constants whose 5 %-of-elastic point lies beyond a plastic strain of 0.2 give no curve.
        {"no curve below 0.2", 0, 30000, 0.001, 1.1, 50, {}, {}, 0, {12}},
        // Stresses the even grid of the curve cannot step: which input is out of range.
        {"modulus and yield near the largest double", 0, 1.797e308, 1, 10, 1.797e308, {}, {}, 0, {13}},
        {"table stress near the largest double", 1, 30000, 1, 10, 50, {100, 200, DBL_MAX}, {0.001, 0.01, 0.1}, 3,
         {14}},
    };
    for (const Case& c : cases) {
        CalcInputs in;
        in.nramos = c.flag, in.elmod = c.elmod, in.alpha = c.alpha, in.beta = c.beta, in.sigo = c.sigo;
        in.npts = c.npts;
        std::copy(c.s.begin(), c.s.end(), in.table_s.begin());
        std::copy(c.p.begin(), c.p.end(), in.table_p.begin());
        in.call(Calc::StressStrain, -1);
        EXPECT_EQ(in.codes_of_call(), c.codes) << c.what;
        if (!c.codes.empty()) {
            EXPECT_EQ(in.npts, c.npts) << c.what;
            EXPECT_EQ(in.curve_s, std::vector<double>(101, -1.0)) << c.what;
        }
    }
}

TEST(StressStrainCalc, TableIsResampledAndItsCountKept)
{
    CalcInputs in;
    in.nramos = 1;
    in.npts = 3;
    const double s[] = {0, 50, 60}, p[] = {0, 0.001, 0.01};
    std::copy(s, s + 3, in.table_s.begin());
    std::copy(p, p + 3, in.table_p.begin());
    in.call(Calc::StressStrain, -1);
    ASSERT_EQ(in.numerr, 0);
    EXPECT_EQ(in.npts, 3);
    for (int i = 0; i < 100; ++i) {
        const double si = 60.0 * i / 99;
        const double pi = si <= 50 ? 0.001 * si / 50 : 0.001 + 0.009 * (si - 50) / 10;
        EXPECT_NEAR(in.curve_s[i], si, 1e-12);
        EXPECT_NEAR(in.curve_p[i], pi, 1e-15) << i;
    }
    // A Ramberg-Osgood build with a count beyond the arrays reads none of it past element 100.
    in.nramos = 0;
    in.npts = 5000;
    in.call(Calc::StressStrain, -1);
    EXPECT_EQ(in.numerr, 0);
    EXPECT_EQ(in.npts, 100);
}

// ------------------------------------------------------------------------------------------------
// fatigue_growth_v3, fatigue_growth_reel_v3
// ------------------------------------------------------------------------------------------------

// Two Paris segments meeting at DKtrans = 5.8: the low one steeper.
struct TwoSegments : CalcInputs {
    TwoSegments(double threshold)
    {
        dk_thresh = threshold;
        a_high = 1e-9, exp_high = 3;
        exp_low = 4, a_low = a_high * std::pow(5.8, exp_high - exp_low);
    }
    double paris(double delta_k) const
    {
        return delta_k <= 5.8 ? a_low * std::pow(delta_k, exp_low) : a_high * std::pow(delta_k, exp_high);
    }
};

TEST(FatigueGrowthCalc, GridPointsNextToTheThresholdMove)
{
    struct Case {
        double threshold;
        int below;  // element moved to 0.99 of the threshold (rate 0), 0 when none
        int above;  // element moved to 1.01 of the threshold, 0 when none
    };
    for (const Case& c : {Case{5, 4, 5}, Case{5.5, 5, 6}, Case{5.00005, 4, 0}, Case{0.5, 0, 1}, Case{0, 0, 0}}) {
        TwoSegments in(c.threshold);
        in.call(Calc::Fatigue, -1);
        ASSERT_EQ(in.numerr, 0) << c.threshold;
        for (int i = 1; i <= 100; ++i) {
            double expected = i;
            if (i == c.below || (c.threshold == 5.00005 && i == 5)) expected = double(0.99f) * c.threshold;
            if (i == c.above) expected = double(1.01f) * c.threshold;
            EXPECT_EQ(in.dk[i - 1], expected) << c.threshold << " element " << i;
        }
    }
    // Threshold 100 with the transition above it: 99 stays (rate 0), 100 becomes 101.
    TwoSegments high(100);
    high.a_low = high.a_high * std::pow(200.0, high.exp_high - high.exp_low);
    high.call(Calc::Fatigue, -1);
    ASSERT_EQ(high.numerr, 0);
    EXPECT_NEAR(high.dk_trans, 200, 1e-9);
    EXPECT_NEAR(high.dk[98], 99, 1e-5);
    EXPECT_EQ(high.dadn[98], 0);
    EXPECT_NEAR(high.dk[99], 101, 1e-5);
    EXPECT_GT(high.dadn[99], 0);
}

TEST(FatigueGrowthCalc, EveryRateIsItsSegmentsParisLawAtTheRangeWritten)
{
    for (double threshold : {5.0, 5.2, 5.5, 0.0}) {
        TwoSegments in(threshold);
        in.call(Calc::Fatigue, -1);
        ASSERT_EQ(in.numerr, 0);
        EXPECT_NEAR(in.dk_trans, 5.8, 1e-12);
        // Both segments give the same rate at the transition.
        EXPECT_NEAR(in.a_low * std::pow(in.dk_trans, 4.0), in.a_high * std::pow(in.dk_trans, 3.0), 1e-20);
        for (int i = 0; i < 100; ++i) {
            const double v = in.dk[i];
            const double expected = v <= threshold ? 0.0 : in.paris(v);
            EXPECT_NEAR(in.dadn[i], expected, 1e-12 * expected) << threshold << " dK " << v;
        }
    }
    // Threshold 5.2: element 6 is written as 5.252, below the transition, so the low segment applies
    // although its grid value 6 lies above it.
    TwoSegments in(5.2);
    in.call(Calc::Fatigue, -1);
    EXPECT_NEAR(in.dk[5], 5.252, 1e-6);
    EXPECT_NEAR(in.dadn[5], in.a_low * std::pow(in.dk[5], 4.0), 1e-25);
}

TEST(FatigueGrowthCalc, CheckCodes)
{
    struct Case {
        const char* what;
        double a_low, exp_low, a_high, exp_high, threshold;
        Codes codes;
        bool trans_written;
    };
    const double nan = std::nan("");
    for (const Case& c : {
             Case{"coefficients", 0, 4, -1, 3, 5, {3, 3}, false},
             Case{"exponents", 1e-9, 0, 1e-9, -2, 5, {4, 4}, false},
             Case{"equal exponents", 1e-9, 3, 1e-8, 3, 5, {5}, false},
             Case{"negative threshold", 1e-9, 4, 1e-8, 3, -1, {6}, false},
             Case{"not finite", nan, HUGE_VAL, 1e-8, 3, nan, {3, 4, 6}, false},
             Case{"threshold at the transition", 1e-9, 4, 1e-8, 3, 10, {9}, true},
             Case{"threshold above the transition", 1e-9, 4, 1e-8, 3, 12, {9}, true},
             Case{"transition not finite", 1, 3, 1e-8, 3.000000001, 5, {9}, true},
         }) {
        CalcInputs in;
        in.a_low = c.a_low, in.exp_low = c.exp_low, in.a_high = c.a_high, in.exp_high = c.exp_high;
        in.dk_thresh = c.threshold;
        in.call(Calc::Fatigue, -1);
        EXPECT_EQ(in.codes_of_call(), c.codes) << c.what;
        EXPECT_EQ(in.dk_trans != -1, c.trans_written) << c.what;
        EXPECT_EQ(in.dadn, std::vector<double>(100, -1.0)) << c.what;
    }
}

TEST(FatigueGrowthReelCalc, OneParisSegmentOverTheWholeGrid)
{
    CalcInputs in;  // 1e-8, 3
    in.call(Calc::FatigueReel, -1);
    ASSERT_EQ(in.numerr, 0);
    for (int i = 1; i <= 100; ++i) {
        EXPECT_EQ(in.reel_dk[i - 1], i);
        EXPECT_NEAR(in.reel_dadn[i - 1], 1e-8 * i * i * i, 1e-22 * i * i * i);
    }
    EXPECT_NEAR(in.reel_dadn[9], 1e-5, 1e-19);
    EXPECT_NEAR(in.reel_dadn[99], 1e-2, 1e-16);

    in.reel_a = 0, in.reel_m = std::nan("");
    in.call(Calc::FatigueReel, -1);
    EXPECT_EQ(in.codes_of_call(), (Codes{1, 2}));
}

// ------------------------------------------------------------------------------------------------
// JR_curve_v3
// ------------------------------------------------------------------------------------------------

TEST(JrCurveCalc, BilinearCurveInEnglishUnits)
{
    CalcInputs in;  // toughness 100, E 30000, pois 0.3, yield 60, aj1 10, damax 0.09
    in.call(Calc::JR, -1);
    ASSERT_EQ(in.numerr, 0);
    const double j1c = 0.91 * 100 * 100 / 30000;  // (1 - nu^2) K^2 / E
    const double dai = j1c / (2 * 60);
    const double aj0 = j1c - 10 * dai;
    EXPECT_NEAR(j1c, 0.303333, 1e-6);
    EXPECT_NEAR(dai, 0.0025278, 1e-7);
    EXPECT_EQ(in.tear[0], 0);
    EXPECT_NEAR(in.tear[1], 0.0005, 1e-15);
    EXPECT_NEAR(in.tear[2], 0.001, 1e-15);
    for (int i = 3; i < 100; ++i) EXPECT_NEAR(in.tear[i], 0.001 * (i - 1), 1e-12) << i;
    EXPECT_NEAR(in.tear[99], 0.098, 1e-12);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(in.jr[i], 2 * 60 * in.tear[i], 1e-12) << "blunting line " << i;
    for (int i = 4; i < 91; ++i) EXPECT_NEAR(in.jr[i], aj0 + 10 * in.tear[i], 1e-12) << "tearing line " << i;
    for (int i = 92; i < 100; ++i) EXPECT_NEAR(in.jr[i], 1.1780556, 1e-7) << "saturated " << i;
}

TEST(JrCurveCalc, TableIsTheTearingResistanceOfTheAnalyses)
{
    // Saturation shorter than the blunting tear: the analyses hold J flat beyond damax even on the
    // blunting side, and so does the table.
    CalcInputs in;
    in.damax = 0.0018;
    in.call(Calc::JR, -1);
    ASSERT_EQ(in.numerr, 0);
    const double j1c = 0.91 * 100 * 100 / 30000, dai = j1c / 120, aj0 = j1c - 10 * dai;
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(in.jr[i], corvane::jr_value(in.tear[i], dai, j1c, aj0, 10, 0.0018, 0, 5, 0.5)) << i;
    EXPECT_NEAR(in.jr[2], 120 * in.tear[2], 1e-12);  // below damax: blunting line
    EXPECT_NEAR(in.jr[99], aj0 + 10 * 0.0018, 1e-12);
}

TEST(JrCurveCalc, PowerLawCappedAtTheSaturationTear)
{
    CalcInputs in;
    in.npowerlaw = 1;
    in.coef = 5, in.expo = 0.5;
    in.call(Calc::JR, -1);
    ASSERT_EQ(in.numerr, 0);
    const double dai = std::pow((0.91 * 100 * 100 / 30000) / 5, 1 / 0.5);  // where C a^n reaches j1c
    const double s1 = std::min(0.001, dai);
    EXPECT_NEAR(in.tear[2], s1, 1e-15);
    for (int i = 0; i < 100; ++i) {
        const double expected = 5 * std::pow(std::min(in.tear[i], 0.09), 0.5);
        EXPECT_NEAR(in.jr[i], expected, 1e-12) << i;
    }
    EXPECT_EQ(in.jr[0], 0);
}

TEST(JrCurveCalc, MetricEqualsEnglishAfterConversion)
{
    constexpr double ksi = 6.894757293168361, inch = 0.0254;
    for (int form : {0, 1}) {
        CalcInputs e, m;
        e.npowerlaw = m.npowerlaw = form;
        m.munits = 1;
        m.jr_elmod = e.jr_elmod * ksi;
        m.yield = e.yield * ksi;
        m.toughness = e.toughness * ksi * std::sqrt(inch);
        m.aj1 = e.aj1 * ksi;  // J per tear length: ksi in / in -> MPa m / m
        m.damax = e.damax * inch * 1000;  // mm
        m.coef = e.coef * ksi * inch / std::pow(inch, e.expo);  // J per (tear length)^n
        e.call(Calc::JR, -1);
        m.call(Calc::JR, -1);
        ASSERT_EQ(e.numerr, 0);
        ASSERT_EQ(m.numerr, 0);
        for (int i = 0; i < 100; ++i) {
            EXPECT_NEAR(m.tear[i], e.tear[i] * inch * 1000, 1e-6 * m.tear[i] + 1e-15) << form << " " << i;
            EXPECT_NEAR(m.jr[i], e.jr[i] * ksi * inch, 1e-6 * m.jr[i] + 1e-15) << form << " " << i;
        }
    }
    // Metric, damax 3 mm: the last tear is 98 steps of damax / 90 when the blunting tear is longer.
    CalcInputs m;
    m.munits = 1, m.jr_elmod = 207000, m.yield = 450, m.toughness = 150, m.aj1 = 200, m.damax = 3;
    m.call(Calc::JR, -1);
    ASSERT_EQ(m.numerr, 0);
    EXPECT_NEAR(m.tear[99], 98 * 3.0 / 90, 1e-6);
}

TEST(JrCurveCalc, CheckCodes)
{
    struct Case {
        const char* what;
        void (*set)(CalcInputs&);
        Codes codes;
    };
    for (const Case& c : {
             Case{"pois 0.5 accepted", [](CalcInputs& i) { i.pois = 0.5; }, {}},
             Case{"pois -0.1", [](CalcInputs& i) { i.pois = -0.1; }, {1}},
             Case{"pois 0.6", [](CalcInputs& i) { i.pois = 0.6; }, {2}},
             Case{"pois not a number", [](CalcInputs& i) { i.pois = std::nan(""); }, {1, 2}},
             Case{"power law with a negative slope", [](CalcInputs& i) { i.npowerlaw = 1, i.aj1 = -1; }, {6}},
             Case{"Npowerlaw 2", [](CalcInputs& i) { i.npowerlaw = 2; }, {10}},
             Case{"everything",
                  [](CalcInputs& i) {
                      i.pois = std::nan(""), i.jr_elmod = 0, i.yield = -1, i.toughness = HUGE_VAL, i.aj1 = 0;
                      i.damax = 0, i.coef = 0, i.expo = 0, i.npowerlaw = -1;
                  },
                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
         }) {
        CalcInputs in;
        c.set(in);
        in.call(Calc::JR, -1);
        EXPECT_EQ(in.codes_of_call(), c.codes) << c.what;
        if (!c.codes.empty()) {
            EXPECT_EQ(in.jr, std::vector<double>(100, -1.0)) << c.what;
        }
    }
    EXPECT_EQ(CORVANE_ERRCODES_JR_curve_v3, 11);
}

TEST(JrCurveCalc, PowerLawListingShowsNoStaleIntercept)
{
    corvane_test::ScopedTempCurrentDir tmp("jr");
    CalcInputs in;
    in.call(Calc::JR, -1);  // a bilinear call leaves its intercept behind
    in.npowerlaw = 1;
    in.call(Calc::JR, 0);
    const auto lines = corvane_test::read_records(tmp.path() / corvane_test::kEchoFile);
    EXPECT_EQ(corvane_test::count_of(lines, "  aj0= 0.00000E+00"), 1);
    EXPECT_EQ(corvane_test::count_of(lines, "Element No. Deltatear      JR"), 1);
    // Third column: sqrt(E J).
    EXPECT_EQ(lines[corvane_test::index_of(lines, "Element No. Deltatear      JR") + 100],
              "   100  0.98000E-01  0.15000E+01  0.21213E+03");
}

}  // namespace
