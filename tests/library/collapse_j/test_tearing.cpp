#include <gtest/gtest.h>

#include <cmath>

#include "collapse_j/tearing.hpp"
#include "core/numerics.hpp"

using namespace corvane;

namespace {

// Bilinear curve: initiation (0.1, 50), tearing line 40 + 100 da, flat beyond 1.
struct Bilinear {
    double dai = 0.1, j1c = 50.0, aj0 = 40.0, aj1 = 100.0, damax = 1.0;
    double at(double da, int np = 0, double coef = 0.0, double ex = 0.0) const {
        return jr_value(da, dai, j1c, aj0, aj1, damax, np, coef, ex);
    }
};

}  // namespace

TEST(JrValue, BilinearBranches) {
    const Bilinear b;
    EXPECT_EQ(b.at(0.0), 0.0);
    EXPECT_EQ(b.at(b.dai), b.j1c);                       // blunting line includes its end
    EXPECT_DOUBLE_EQ(b.at(0.05), 25.0);
    EXPECT_DOUBLE_EQ(b.at(0.5), 40.0 + 100.0 * 0.5);     // tearing line
    EXPECT_DOUBLE_EQ(b.at(1.0), 140.0);                  // damax on its own branch
    EXPECT_DOUBLE_EQ(b.at(1.0 + 1e-12), 140.0);          // flat beyond damax
    EXPECT_DOUBLE_EQ(b.at(7.0), 140.0);
}

TEST(JrValue, TinyInitiationLengthGivesInterceptUpToDamax) {
    Bilinear b;
    for (double dai : {0.0, 1e-11, sp(1e-10)}) {
        b.dai = dai;
        EXPECT_EQ(b.at(0.0), b.aj0);
        EXPECT_EQ(b.at(0.7), b.aj0);
        EXPECT_DOUBLE_EQ(b.at(2.0), b.aj0 + b.aj1 * b.damax);
    }
}

TEST(JrValue, SaturationComesBeforeTheBluntingLine) {
    Bilinear b;
    b.damax = 0.05;  // below dai
    EXPECT_DOUBLE_EQ(b.at(0.04), 50.0 * 0.04 / 0.1);
    EXPECT_DOUBLE_EQ(b.at(0.06), 40.0 + 100.0 * 0.05);
}

TEST(JrValue, PowerLawForAnyNonZeroSwitch) {
    const Bilinear b;
    for (int np : {1, -1, 7}) {
        EXPECT_EQ(b.at(0.0, np, 200.0, 0.5), 0.0);
        EXPECT_DOUBLE_EQ(b.at(0.25, np, 200.0, 0.5), 100.0);
        EXPECT_DOUBLE_EQ(b.at(1.0, np, 200.0, 0.5), 200.0);
        EXPECT_DOUBLE_EQ(b.at(4.0, np, 200.0, 0.5), 200.0);
    }
}
