#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/elements.hpp"
#include "core/flaw_limits.hpp"
#include "core/numerics.hpp"
#include "critical/assess_locus.hpp"
#include "critical/fad_layout.hpp"
#include "ductile_fixture.hpp"
#include "fad_fixture.hpp"
#include "growth/services.hpp"

using namespace corvane;
using ductile_test::DuctileArrays;

namespace {

// Assessment point and FAD curves that the test controls: K = 1000 a, Lr = 0.5, J = a; the toughness
// each point was handed is recorded, and the curves record the flaws they were built for.
struct Seen {
    std::vector<double> curve_a, curve_p;
    double jmat = 0.0;
} seen;

void point_double(const AssessCase& in, AssessFrame& fr, AssessPoint& out)
{
    seen.jmat = in.jmat_base;
    out.k[0] = out.k[1] = out.k[2] = 1000 * fr.a;
    out.j[0] = out.j[1] = out.j[2] = fr.a;
    out.lr = 0.5;
}

void curve_double(const AssessCase&, AssessFrame& fr, const FadSlot&)
{
    seen.curve_a.push_back(fr.a);
    seen.curve_p.push_back(fr.ligament);
}

class AssessLocus : public ::testing::Test {
protected:
    void SetUp() override { seen = Seen{}; }
    ScopedGrowthServices services_{[] {
        GrowthServices s = growth_services();
        s.assessment_point = point_double;
        s.fad_curve_build = curve_double;
        return s;
    }()};
};

struct Locus : DuctileArrays {
    fadtest::HistorySet hist;
    double tear1 = 0.0, tear3 = 0.0;
    int igovern = 1;
    using DuctileArrays::DuctileArrays;
    void run(double a_initial, double a_final, double t1, double t2, double t3, int status)
    {
        tear1 = t1, tear3 = t3;
        for (int stage = 0; stage < 3; ++stage) hist.first[stage] = hist.last[stage] = -1;
        const LocusFlaw flaw{.a_initial = a_initial,
                             .c_initial = el(properties, CORVANE_P64_twob),
                             .p_initial = el(properties, CORVANE_P70_yyyshift),
                             .a_final = a_final,
                             .c_final = 0.0,
                             .p_final = 0.0};
        assess_locus(integers.data(),
                     properties.data(),
                     profiles(),
                     residual.data(),
                     hist.arrays(),
                     flaw,
                     tear1,
                     t2,
                     tear3,
                     0.0,
                     igovern,
                     status);
    }
    double at(const std::vector<double>& h, int step, int point) const { return h[hist_ix(1, step, point)]; }
};

TEST_F(AssessLocus, NoTearingGivesOnePointAtTheInitiationToughness)
{
    for (int status : {100, 101}) {
        Locus c;
        c.run(5.0, 5.0, 0.0, 0.0, 0.0, status);
        EXPECT_EQ(c.hist.first[0], 0);
        EXPECT_EQ(c.hist.last[0], 0) << status;
        EXPECT_EQ(c.at(c.hist.size, 0, 1), 5.0);
        EXPECT_EQ(c.at(c.hist.size, 1, 1), 0.0);
        EXPECT_NEAR(c.at(c.hist.jmat, 0, 1), 0.01, 1e-12);
        EXPECT_NEAR(c.at(c.hist.kr, 0, 1), 1000 * 0.005 / c.at(c.hist.kmat, 0, 1), 1e-6);
    }
}

TEST_F(AssessLocus, TwentyOneTearStepsOfAFifteenthOfTheTear)
{
    // Tear 2 mm at point 1: steps of 1.5 x 2 / 20 = 0.15 mm; the toughness follows the J-R curve.
    Locus c;
    c.run(5.0, 7.0, 2.0, 1.0, 0.0, 0);
    EXPECT_EQ(c.hist.last[0], 20);
    for (int j = 0; j <= 20; ++j) {
        const double d = (j + 1) * 1.5 * (0.001 * 2.0) / 20.0;
        EXPECT_NEAR(c.at(c.hist.size, j, 1), 5.0 + d / 0.001, 1e-9) << j;
        EXPECT_EQ(c.at(c.hist.size, j, 2), 50.0);
        EXPECT_NEAR(c.at(c.hist.jmat, j, 1), std::sqrt(d), 1e-6 * std::sqrt(d)) << j;
        EXPECT_EQ(c.at(c.hist.lr, j, 1), 0.5);
    }
    // Curves for the first locus flaw and the final flaw (working unit: the single-precision 0.001).
    ASSERT_EQ(seen.curve_a.size(), 2u);
    EXPECT_NEAR(seen.curve_a[0], sp(0.001) * c.at(c.hist.size, 0, 1), 1e-15);
    EXPECT_NEAR(seen.curve_a[1], sp(0.001) * 7.0, 1e-15);
}

TEST_F(AssessLocus, OptionFifteenTakesTheLargerTipTear)
{
    Locus c(7);
    el(c.integers, CORVANE_I02_ioption) = 15;
    el(c.properties, CORVANE_P63_height) = 2.0;
    c.run(2.0, 2.5, 0.5, 0.2, 0.8, 0);
    EXPECT_EQ(c.igovern, 3);
    EXPECT_EQ(c.tear1, 0.8);
    EXPECT_EQ(c.tear3, 0.8);
    // Point 3 governs: the offset stays, the height grows by half the tear per step.
    EXPECT_NEAR(c.at(c.hist.size, 0, 1), 2.0 + 1.5 * 0.8 / 20.0, 1e-12);
    EXPECT_NEAR(c.hist.offset[offset_ix(20, 1)], 8.0, 1e-12);
}

TEST_F(AssessLocus, EmbeddedTearPastTheOffsetEndsTheLocusAtTheLimit)
{
    // Offset 1 mm, point-1 tear 4 mm: by the 4th step (tear 1.2 mm) the offset is used up; it is
    // raised to a / 18.99 and the flaw assessed at 0.999 of its size limit, the last locus point.
    Locus c(7);
    el(c.integers, CORVANE_I02_ioption) = 13;
    el(c.properties, CORVANE_P70_yyyshift) = 1.0;
    c.igovern = 1;
    c.run(2.0, 6.0, 4.0, 0.0, 0.0, 0);
    const int last = c.hist.last[0];
    EXPECT_LT(last, 20);
    const double p = c.hist.offset[offset_ix(last, 1)] * 0.001;
    const double a = c.at(c.hist.size, last, 1) * 0.001 / 2.0;
    EXPECT_NEAR(a, sp(0.999) * database_half_height_limit(p, 0.02), 1e-15);
    EXPECT_EQ(c.tear3, 4.0);  // options 13 and 14 give both tips the governing tear
}

}  // namespace
