#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "collapse_j/material_curve.hpp"
#include "collapse_j/profile_cap.hpp"
#include "core/numerics.hpp"
#include "growth/services.hpp"
#include "interface/material_builders.hpp"

using namespace corvane;

namespace {

// Neuber stress of a stand-in curve: half the elastic stress, whatever the modulus.
double half_neuber(double x, double, const double*, const double*) { return 0.5 * x; }

double von_mises(double axial, double hoop)
{
    return std::sqrt(((axial - hoop) * (axial - hoop) + axial * axial + hoop * hoop) / 2.0);
}

struct Curve {
    std::array<double, 101> s{}, ep{};
    // Stresses 100, 110, ..., plastic strain 0.0005 per point from point `first_plastic` on.
    explicit Curve(int first_plastic = 100)
    {
        for (int i = 0; i <= 100; ++i) {
            s[i] = 100.0 + 10.0 * i;
            ep[i] = i >= first_plastic ? 0.0005 * (i - first_plastic + 1) : 0.0;
        }
    }
};

}  // namespace

TEST(ProofStress, FirstPointReachingTheSinglePrecisionThreshold)
{
    Curve c(10);  // plastic strain 0.0005 at point 10, 0.001 at 11, 0.0015 at 12
    // The threshold is the single-precision 0.001, a hair above the double: point 11 does not reach it.
    EXPECT_EQ(proof_stress(c.s.data(), c.ep.data()), c.s[12]);
    c.ep[11] = sp(0.001);
    EXPECT_EQ(proof_stress(c.s.data(), c.ep.data()), c.s[11]);
    c.ep[3] = 0.002;  // the first point that reaches it decides, not the curve's plastic range
    EXPECT_EQ(proof_stress(c.s.data(), c.ep.data()), c.s[3]);

    const Curve elastic;  // no plastic strain anywhere: point 99, never element 100
    EXPECT_EQ(proof_stress(elastic.s.data(), elastic.ep.data()), elastic.s[99]);
}

TEST(YieldCap, PointTable)
{
    const double proof = 200.0;
    const Curve c;
    const struct {
        const char* what;
        double total, hoop, primary;
        bool yields;
        double capped;
    } cases[] = {
        {"tensile below the proof stress", 150.0, 0.0, 100.0, false, 150.0},
        {"tensile at the proof stress", 200.0, 0.0, 100.0, false, 200.0},
        {"tensile beyond: the curve's stress", 400.0, 0.0, 100.0, true, 200.0},
        {"tensile beyond: not below the primary", 400.0, 0.0, 300.0, true, 300.0},
        {"compressive beyond: keeps its sign", -400.0, 0.0, -100.0, true, -200.0},
        {"compressive beyond: not above the primary", -400.0, 0.0, -300.0, true, -300.0},
        {"compressive below the proof stress", -150.0, 0.0, -100.0, false, -150.0},
        // von Mises 556.78, Neuber 278.39: 4 sa^2 < 3 sh^2, the root collapses to sh/2.
        {"tensile, 4 sa^2 < 3 sh^2: sh/2", 100.0, 600.0, 50.0, true, 300.0},
        {"tensile, 4 sa^2 < 3 sh^2: not below the primary", 100.0, 600.0, 350.0, true, 350.0},
        // von Mises 655.74: again q = 0; a compressive total takes sh/2 at most the primary.
        {"compressive, 4 sa^2 < 3 sh^2: sh/2", -100.0, 600.0, 400.0, true, 300.0},
        {"compressive, 4 sa^2 < 3 sh^2: at most the primary", -100.0, 600.0, -50.0, true, -50.0},
        // q = 280000: the smaller root of the von Mises equation.
        {"compressive beyond with hoop stress", -500.0, 100.0, 0.0, true, (100.0 - std::sqrt(280000.0)) / 2.0},
    };
    for (const auto& k : cases) {
        const auto capped = yield_cap(k.total, k.hoop, k.primary, proof, 2e5, c.s.data(), c.ep.data(), half_neuber);
        ASSERT_EQ(capped.has_value(), k.yields) << k.what;
        const double v = capped_total(k.total, k.hoop, k.primary, proof, 2e5, c.s.data(), c.ep.data(), half_neuber);
        EXPECT_NEAR(v, k.capped, 1e-9) << k.what;
        if (k.yields) {
            EXPECT_DOUBLE_EQ(*capped, v) << k.what;
        } else {
            EXPECT_EQ(v, k.total) << k.what;  // bit for bit
        }
    }
    // Off the floors and with q > 0 the capped total lies on the von Mises stress the curve gives.
    const double v = capped_total(-500.0, 100.0, 0.0, proof, 2e5, c.s.data(), c.ep.data(), half_neuber);
    EXPECT_NEAR(von_mises(v, 100.0), 0.5 * von_mises(-500.0, 100.0), 1e-9);
}

TEST(YieldCap, ContinuousAtTheProofStressAndNeverFallingOnRealCurves)
{
    // Continuously yielding curves (the Neuber stress just past the proof stress lies below it) and a
    // table with a yield plateau; with and without a hoop stress.
    const double E = 207000.0;
    const double plateau_s[] = {0.0, 450.0, 452.0, 520.0, 600.0}, plateau_p[] = {0.0, 1e-5, 0.015, 0.03, 0.1};
    const struct {
        const char* what;
        int flag;
        double alpha, n, sigo;
    } curves[] = {
        {"Ramberg-Osgood n 10, yield 450", 0, 1.0, 10.0, 450.0},
        {"Ramberg-Osgood n 5, yield 300", 0, 1.0, 5.0, 300.0},
        {"Ramberg-Osgood n 25, yield 555", 0, 0.5, 25.0, 555.0},
        {"table with a yield plateau", 1, 0.0, 0.0, 0.0},
    };
    for (const auto& k : curves) {
        std::array<double, 101> cs{}, cp{};
        int stress_flag = 0, plastic_flag = 0;
        build_material_curve(k.flag, E, k.alpha, k.n, k.sigo, 5, plateau_s, plateau_p, cs.data(), cp.data(),
                             stress_flag, plastic_flag);
        ASSERT_EQ(stress_flag + plastic_flag, 0) << k.what;
        const double proof = proof_stress(cs.data(), cp.data());
        for (double hoop : {0.0, 0.4 * proof}) {
            const double step = 0.002 * proof;
            double previous =
                capped_total(0.5 * proof, hoop, 0.0, proof, E, cs.data(), cp.data(), curve_stress_at_strain);
            for (double total = 0.5 * proof + step; total < 2.5 * proof; total += step) {
                const double v = capped_total(total, hoop, 0.0, proof, E, cs.data(), cp.data(), curve_stress_at_strain);
                ASSERT_GE(v, previous) << k.what << ", hoop " << hoop << ", total " << total;
                ASSERT_LE(v - previous, 2.0 * step) << k.what << ", hoop " << hoop << ", total " << total;
                previous = v;
            }
        }
    }
}

TEST(YieldCap, ModulusAndCurveReachTheNeuberRoutine)
{
    static double seen_modulus, seen_x;
    static const double* seen_curve;
    const Curve c;
    auto spy = [](double x, double modulus, const double* s, const double*) {
        seen_x = x;
        seen_modulus = modulus;
        seen_curve = s;
        return x;
    };
    capped_total(300.0, 0.0, 0.0, 200.0, 1.9e5, c.s.data(), c.ep.data(), spy);
    EXPECT_EQ(seen_x, 300.0);
    EXPECT_EQ(seen_modulus, 1.9e5);
    EXPECT_EQ(seen_curve, c.s.data());
}

// Uniform membrane distribution, bend distribution 1 - 2x, residual +-600 across the wall: the outer
// half is tensile beyond the proof stress, the inner half compressive beyond it.
class CappedProfiles : public ::testing::Test {
protected:
    Curve c;
    std::array<double, 101> mem{}, bend{}, res{}, primary{}, bendp{}, total{}, eff{};
    double resultant = 0.0;
    void SetUp() override
    {
        for (int i = 0; i < 100; ++i) {
            mem[i] = 1.0;
            bend[i] = 1.0 - 2.0 * i / 99.0;
            res[i] = i < 50 ? 600.0 : -600.0;
        }
    }
    void run(int nccode, int nshakedown, double pressure)
    {
        const ShakedownCap cap{.proof = 200.0,
                               .modulus = 2e5,
                               .curve_stress = c.s.data(),
                               .curve_plstrain = c.ep.data(),
                               .neuber = half_neuber};
        capped_profiles(50.0,
                        20.0,
                        0.0,
                        pressure,
                        nccode,
                        nshakedown,
                        cap,
                        mem.data(),
                        bend.data(),
                        res.data(),
                        primary.data(),
                        bendp.data(),
                        total.data(),
                        eff.data(),
                        resultant);
    }
};

TEST_F(CappedProfiles, CompressionBeyondTheProofStressStaysCompressive)
{
    run(3, 0, 30.0);
    for (int i = 0; i < 100; ++i) {
        const double p = 50.0 + 20.0 * bend[i];
        EXPECT_DOUBLE_EQ(primary[i], p) << i;
        EXPECT_DOUBLE_EQ(bendp[i], 20.0 * bend[i]) << i;
        const double expect = res[i] > 0 ? 0.5 * (p + 600.0) : -0.5 * (600.0 - p);
        EXPECT_NEAR(total[i], expect, 1e-9) << i;
        EXPECT_EQ(eff[i], total[i] - primary[i]) << i;
    }
    double mean = 0.5 * ((total[0] - bendp[0]) + (total[99] - bendp[99]));
    for (int i = 1; i < 99; ++i) mean += total[i] - bendp[i];
    EXPECT_NEAR(resultant, mean / 99.0, 1e-6);
    EXPECT_LT(resultant, 50.0);  // the compressive half pulls the mean down, it does not push it up
}

TEST_F(CappedProfiles, CrackFacePressureAfterTheCapForBoreAndThroughWallFlaws)
{
    run(3, 0, 0.0);
    const auto base = total;
    for (int code : {4, 8}) {
        run(code, 0, 30.0);
        for (int i = 0; i < 100; ++i) {
            EXPECT_DOUBLE_EQ(total[i], base[i] + 30.0) << code << " " << i;
            EXPECT_DOUBLE_EQ(primary[i], 50.0 + 20.0 * bend[i] + 30.0) << code << " " << i;
        }
    }
    run(7, 0, 30.0);
    EXPECT_EQ(total, base);
}

TEST_F(CappedProfiles, ShakedownAssumedKeepsTheResidual)
{
    run(3, 1, 0.0);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(eff[i], res[i]) << i;
        EXPECT_EQ(total[i], primary[i] + res[i]) << i;
    }
}

TEST(GrowthServicesTable, ReelingRoutinesDefaultToTheLibrarysOwn)
{
    const GrowthServices s = default_growth_services();
    EXPECT_EQ(s.plastic_tip_plain, &plastic_tip_plain);
    EXPECT_EQ(s.plastic_tip_clad, &plastic_tip_clad);
    EXPECT_EQ(s.tearing_step_plain, &tearing_step_plain);
    EXPECT_EQ(s.tearing_step_clad, &tearing_step_clad);
    EXPECT_EQ(s.front_point_jr, &front_point_jr);
    EXPECT_EQ(s.assessment_point_reel, &assessment_point_reel);
}
