#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "collapse_j/j_estimate.hpp"
#include "collapse_j/j_factors.hpp"
#include "collapse_j/limit_load.hpp"
#include "collapse_j/material_curve.hpp"
#include "core/numerics.hpp"
#include "stress_intensity/coef_tables.hpp"
#include "stress_intensity/ksol.hpp"
#include "stress_intensity/sc17.hpp"

using namespace corvane;

namespace {

constexpr double kE = 207000.0;
constexpr double kSy = 450.0;
constexpr double kNu = 0.3;

struct Curve {
    std::vector<double> s = std::vector<double>(101, 0.0);
    std::vector<double> p = std::vector<double>(101, 0.0);
};

// Power-law hardening eps_p = 0.002 (s/sy)^10 from 300 to 900.
Curve hardening_curve()
{
    Curve c;
    for (int i = 0; i < 100; ++i) {
        c.s[i] = 300.0 + 600.0 * i / 99.0;
        c.p[i] = 0.002 * std::pow(c.s[i] / kSy, 10.0);
    }
    return c;
}

// No plastic strain below the last point (s from 400 to 1000).
Curve elastic_curve()
{
    Curve c;
    for (int i = 0; i < 100; ++i) c.s[i] = 400.0 + 600.0 * i / 99.0;
    c.p[99] = 0.01;
    return c;
}

std::string case_word(int code) { return code == 7 ? "EC02" : code == 8 ? "THRU" : "SC02"; }
std::string case_variant(int code) { return code == 7 ? "EC02  " : code == 8 ? "THRU  " : "SC02_1"; }

struct Flaw {
    int code;
    double a, c, offset;
};

class JEstimate : public ::testing::Test {
protected:
    void SetUp() override { prepare(1); }
    // A run releases the surface-flaw tables it prepared.
    void TearDown() override
    {
        if (sc17_prepared(Sc17Instance::A)) sc17_deallocate(Sc17Instance::A);
        if (sc17_prepared(Sc17Instance::B)) sc17_deallocate(Sc17Instance::B);
    }
    static void prepare(int side) { prepare_j_tables(side, 20.0); }

    double Rm = 150.0, t = 15.0;
    std::vector<double> x = std::vector<double>(100), primary = std::vector<double>(100),
                        total = std::vector<double>(100);
    double tension = 0.0, bending = 0.0, pressure = 0.0, endcap = 1.0;
    int run_status = 0;

    void uniform(double s_primary, double s_residual)
    {
        for (int i = 0; i < 100; ++i) {
            x[i] = i / 99.0;
            primary[i] = s_primary;
            total[i] = s_primary + s_residual * std::cos(3.0 * x[i]);
        }
        tension = s_primary;
    }
    double resultant() const
    {
        double m = 0.0;
        for (int i = 0; i < 99; ++i) m += 0.5 * (total[i] + total[i + 1]) / 99.0;
        return m;
    }
    void K(const Flaw& f, const std::vector<double>& profile, double k[3])
    {
        std::string w = case_word(f.code), v = case_variant(f.code);
        double out[4] = {0, 0, 0, 0};
        const double Ri = Rm - t / 2, Ro = Ri + t;
        // A through-wall flaw: axial and end-cap stress, the pressure on the crack faces and the
        // through-wall mean of the profile's secondary part.
        double secondary = 0.0;
        for (int i = 0; i < 99; ++i)
            secondary += 0.5 * ((profile[i] - primary[i]) + (profile[i + 1] - primary[i + 1])) / 99.0;
        const double membrane =
            f.code == 8 ? Ri * Ri * endcap * pressure / (Ro * Ro - Ri * Ri) + tension + pressure + secondary
                        : resultant();
        if (f.code == 3)
            sc17_adapter_od(run_status, 3, f.a, f.c, f.offset, t, w, v, Rm, membrane, bending, 100, x.data(),
                            profile.data(), out);
        else if (f.code == 4)
            sc17_adapter_id(run_status, 4, f.a, f.c, f.offset, t, w, v, Rm, membrane, bending, 100, x.data(),
                            profile.data(), out);
        else
            ksol_flaw(run_status, f.code, f.a, f.c, f.offset, t, w, v, Rm, membrane, bending, 100, x.data(),
                      profile.data(), out);
        if (f.code == 7) {
            k[0] = out[2];
            k[1] = out[1];
            k[2] = out[0];
        } else {
            k[0] = out[0];
            k[1] = out[1];
            k[2] = 0.0;
        }
    }
    double Lr(const Flaw& f)
    {
        double a = f.a, p = pressure, ten = tension, b = bending, out = 0.0;
        limit_load_plain(f.code, a, f.c, Rm, t, f.offset, p, endcap, ten, 0.0, b, kSy, out);
        return out;
    }
    // Lr of the loads that the primary K measures: the end-cap stress as axial stress, no hoop stress.
    double Lr_k(const Flaw& f)
    {
        const double Ri = Rm - t / 2, Ro = Ri + t;
        double a = f.a, p = 0.0, ten = tension + Ri * Ri * endcap * pressure / (Ro * Ro - Ri * Ri), b = bending,
               out = 0.0;
        limit_load_plain(f.code, a, f.c, Rm, t, f.offset, p, endcap, ten, 0.0, b, kSy, out);
        return out;
    }
    // The fixture's flaw, pipe, loads and profiles with the given curve (plain pipe).
    JEstimateArgs args_for(const Flaw& f, const Curve& c)
    {
        return JEstimateArgs{.acrack = f.a,
                             .ccrack = f.c,
                             .yyyshift = f.offset,
                             .wall = t,
                             .rmean = Rm,
                             .tension = tension,
                             .stress_extra = 0.0,
                             .bending = bending,
                             .pressure = pressure,
                             .endcap_force = endcap,
                             .stress_resultant = resultant(),
                             .xpos100 = x.data(),
                             .stress_total100 = total.data(),
                             .stress_primary100 = primary.data(),
                             .pois = kNu,
                             .elmod = kE,
                             .curve_stress = c.s.data(),
                             .curve_plstrain = c.p.data(),
                             .sy = kSy,
                             .flag = 0,
                             .nccode = f.code,
                             .error_word = 0};
    }
    void J(const Flaw& f, const Curve& c, double j[3], double nu = kNu)
    {
        std::string w = case_word(f.code), v = case_variant(f.code);
        j[0] = j[1] = j[2] = -1.0;
        JEstimateArgs args = args_for(f, c);
        args.pois = nu;
        JEstimateFrame out{run_status, w, v, j[0], j[1], j[2]};
        j_estimate(args, out);
        EXPECT_EQ(w, case_word(f.code));
        EXPECT_EQ(v, case_variant(f.code));
    }
    void Jclad(const Flaw& f, const Curve& c, double tclad, double j[3])
    {
        std::string w = case_word(f.code), v = case_variant(f.code);
        JEstimateArgs args = args_for(f, c);
        args.ttclad = tclad;
        args.pois = args.pois_clad = 0.1;
        args.elmod_clad = kE;
        args.sy_clad = kSy;
        JEstimateFrame out{run_status, w, v, j[0], j[1], j[2]};
        j_estimate_clad(args, out);
    }
};

const double kEprime = kE / (1.0 - kNu * kNu);

}  // namespace

TEST_F(JEstimate, ThroughWallWithoutPlasticityIsElasticTimesLoadTerm)
{
    const Curve c = elastic_curve();
    uniform(150.0, 0.0);
    bending = 60.0;
    const Flaw f{8, 40.0, 0.0, 0.0};
    double kp[3], j[3];
    K(f, primary, kp);
    const double lr = Lr(f);
    ASSERT_GT(lr, 0.2);
    ASSERT_LT(lr * kSy, c.s[98]);
    J(f, c, j);
    EXPECT_NEAR(j[0], kp[0] * kp[0] / kEprime * (1.0 + lr * lr / 2.0), 1e-9 * j[0]);
    EXPECT_EQ(j[1], 0.0);
    EXPECT_EQ(j[2], 0.0);
}

TEST_F(JEstimate, ThroughWallOnHardeningCurveFollowsReferenceStressForm)
{
    const Curve c = hardening_curve();
    uniform(200.0, 0.0);
    bending = 100.0;
    const Flaw f{8, 60.0, 0.0, 0.0};
    double kp[3], j[3];
    K(f, primary, kp);
    const double lr = Lr(f);
    const double sref = lr * kSy;
    const double eref = sref + kE * 0.002 * std::pow(sref / kSy, 10.0);  // within the curve's span
    ASSERT_GT(sref, 300.0);
    J(f, c, j);
    EXPECT_NEAR(j[0] / (kp[0] * kp[0] / kEprime * (eref / sref + lr * lr * sref / (2.0 * eref))), 1.0, 2e-3);
}

// A through-wall flaw's J takes the residual stress and the crack-face pressure its K takes: with a
// uniform residual the secondary form with Kt from the total membrane stress; without one, the
// primary form with the pressure on the crack faces.
TEST_F(JEstimate, ThroughWallJTakesResidualStressAndCrackFacePressure)
{
    const Curve c = hardening_curve();
    const Flaw f{8, 50.0, 0.0, 0.0};
    bending = 80.0;
    pressure = 10.0;
    double previous = 0.0;
    for (double residual : {0.0, 100.0, 200.0}) {
        uniform(150.0, 0.0);
        for (int i = 0; i < 100; ++i) {
            primary[i] += pressure;
            total[i] = primary[i] + residual;
        }
        double kp[3], kt[3], j[3];
        K(f, primary, kp);
        K(f, total, kt);
        const double lr = Lr(f);
        const double sref = lr * kSy;
        const double X = curve_total_strain(sref, kE, c.s.data(), c.p.data()) / sref, P = X - 1.0;
        J(f, c, j);
        if (residual == 0.0) {
            EXPECT_NEAR(j[0], kp[0] * kp[0] * (X + 0.5 * lr * lr / X) / kEprime, 1e-9 * j[0]);
            // The pressure on the crack faces is in K: without it J would be lower.
            const double k_faces = kp[0];
            pressure = 0.0;
            double kp0[3];
            K(f, primary, kp0);
            pressure = 10.0;
            EXPECT_GT(k_faces, 1.02 * kp0[0]);
        } else {
            ASSERT_GT(kt[0], 1.001 * kp[0]) << residual;
            // The plastic-zone term at the ratio of the loads K measures (no hoop stress), scaled by Kt/Kp;
            // the primary part keeps the plasticity beyond that term.
            const double lk = Lr_k(f);
            ASSERT_GT(std::abs(lk - lr), 0.05);
            const double L = lk * kt[0] / kp[0];
            const double beyond = std::max(P + 0.5 * (lr * lr - lk * lk) / X, 0.0);
            EXPECT_NEAR(j[0], (kp[0] * kp[0] * beyond + kt[0] * kt[0] * (1.0 + 0.5 * L * L / X)) / kEprime,
                        1e-9 * j[0])
                << residual;
        }
        EXPECT_GT(j[0], previous) << residual;  // more residual stress, more J
        previous = j[0];
    }
    // The pressure on the crack faces comes from the pressure argument, whether or not the caller's
    // profiles hold it.
    uniform(150.0, 0.0);
    double j_faces[3];
    J(f, c, j_faces);
    const double with_faces = j_faces[0];
    for (double& s : primary) s += pressure;
    for (double& s : total) s += pressure;
    J(f, c, j_faces);
    EXPECT_EQ(j_faces[0], with_faces);
}

TEST_F(JEstimate, SurfaceFlawAtLowLoadIsElastic)
{
    const Curve c = hardening_curve();
    uniform(8.0, 0.0);
    for (int code : {3, 4}) {
        prepare(code == 3 ? 1 : 2);
        const Flaw f{code, 4.0, 12.0, 0.0};
        ASSERT_LT(Lr(f), 0.025);
        double kp[3], j[3];
        K(f, primary, kp);
        J(f, c, j);
        EXPECT_NEAR(j[0], kp[0] * kp[0] / kEprime, 1e-12 * j[0]) << code;
        EXPECT_NEAR(j[1], kp[1] * kp[1] / kEprime, 1e-12 * j[1]) << code;
        EXPECT_EQ(j[2], 0.0);
    }
}

TEST_F(JEstimate, SecondaryStressTestBoundsAreExclusive)
{
    const Curve c = hardening_curve();
    const Flaw f{7, 1.5, 10.0, 4.0};
    // Total = primary x factor: K is linear in the profile, so Kt/Kp is the factor at every point.
    for (double factor : {0.9985, 1.0005, 1.0015, static_cast<double>(sp(1.001))}) {
        uniform(8.0, 0.0);
        for (double& s : total) s *= factor;
        double kp[3], kt[3], j[3];
        K(f, primary, kp);
        K(f, total, kt);
        const double lr = Lr(f);
        ASSERT_LT(lr, 0.025);
        J(f, c, j);
        bool secondary = false;
        for (int i = 0; i < 3; ++i) {
            ASSERT_GT(kp[i], 0.0);
            const double r = kt[i] / kp[i];
            if (!(r > sp(0.999) && r < sp(1.001))) secondary = true;
        }
        EXPECT_EQ(secondary, factor != 1.0005) << factor;
        for (int i = 0; i < 3; ++i) {
            // Lr < 0.025: f = 1, X = 1, so the primary part has no plasticity beyond the plastic-zone term and
            // the secondary form is Kt^2 (1 + L^2/2) with L = Lr max(1, Kt/Kp).
            const double L = lr * std::max(1.0, kt[i] / kp[i]);
            const double expect = secondary ? kt[i] * kt[i] * (1 + 0.5 * L * L) / kEprime : kp[i] * kp[i] / kEprime;
            EXPECT_NEAR(j[i], expect, 1e-9 * expect) << factor << " point " << i + 1;
        }
    }
}

TEST_F(JEstimate, NoPrimaryLoadGivesElasticJOfResidualStress)
{
    const Curve c = hardening_curve();
    uniform(0.0, 120.0);
    for (const Flaw& f : {Flaw{3, 4.0, 12.0, 0.0}, Flaw{8, 40.0, 0.0, 0.0}, Flaw{7, 1.5, 10.0, 4.0}}) {
        double kt[3], j[3];
        K(f, total, kt);
        J(f, c, j);
        const int points = f.code == 8 ? 1 : f.code == 7 ? 3 : 2;
        for (int i = 0; i < points; ++i) {
            EXPECT_TRUE(std::isfinite(j[i])) << f.code;
            EXPECT_NEAR(j[i], kt[i] * kt[i] / kEprime, 1e-9 * std::abs(j[i]) + 1e-15) << f.code << " " << i;
        }
    }
}

TEST_F(JEstimate, EmbeddedPointsTakeTheirOwnFactors)
{
    const Curve c = hardening_curve();
    uniform(260.0, 0.0);
    bending = 120.0;
    const Flaw f{7, 1.5, 10.0, 4.0};
    double kp[3], j[3];
    K(f, primary, kp);
    const double lr = Lr(f);
    ASSERT_GT(lr, 0.3);
    double f1, f3, f2;
    const double Ri = Rm - t / 2, Ro = Ri + t;
    embedded_flaw_j(3.0,
                    10.0,
                    Ro,
                    Ri,
                    t,
                    4.0,
                    JFactorLoads{.tension = tension, .bending = bending, .pressure = pressure, .endcap_force = endcap},
                    JFactorMaterial{.E = kE, .sy = kSy, .curve_stress = c.s.data(), .curve_plstrain = c.p.data()},
                    lr,
                    f1,
                    f3,
                    f2);
    J(f, c, j);
    EXPECT_NEAR(j[0], kp[0] * kp[0] / kEprime / (f1 * f1), 1e-9 * j[0]);
    EXPECT_NEAR(j[1], kp[1] * kp[1] / kEprime / (f2 * f2), 1e-9 * j[1]);
    EXPECT_NEAR(j[2], kp[2] * kp[2] / kEprime / (f3 * f3), 1e-9 * j[2]);
    EXPECT_GT(j[0], kp[0] * kp[0] / kEprime);
}

TEST_F(JEstimate, CladWithoutCladUsesPoissonPointThree)
{
    const Curve c = hardening_curve();
    uniform(8.0, 0.0);
    const Flaw f{3, 4.0, 12.0, 0.0};
    double kp[3], j[3];
    K(f, primary, kp);
    Jclad(f, c, 0.0, j);
    const double nu = sp(0.3);
    EXPECT_NEAR(j[0], kp[0] * kp[0] * (1.0 - nu * nu) / kE, 1e-12 * j[0]);
    EXPECT_NEAR(j[1], kp[1] * kp[1] * (1.0 - nu * nu) / kE, 1e-12 * j[1]);
    // The plain form with nu = 0.3 agrees.
    double jp[3];
    J(f, c, jp, nu);
    EXPECT_NEAR(jp[0], j[0], 1e-12 * j[0]);
}

// Callers that pick the plain or clad form hand both the same arguments: the plain form reads no clad
// field, and neither form reads the flag or the error word.
TEST_F(JEstimate, PlainFormReadsNoCladFieldAndNeitherReadsTheWords)
{
    const Curve c = hardening_curve();
    uniform(260.0, 40.0);
    bending = 80.0;
    for (const Flaw& f : {Flaw{3, 4.0, 12.0, 0.0}, Flaw{7, 1.5, 10.0, 4.0}, Flaw{8, 40.0, 0.0, 0.0}}) {
        auto run = [&](const JEstimateArgs& args, bool clad, double j[3]) {
            std::string w = case_word(f.code), v = case_variant(f.code);
            JEstimateFrame out{run_status, w, v, j[0], j[1], j[2]};
            clad ? j_estimate_clad(args, out) : j_estimate(args, out);
        };
        JEstimateArgs args = args_for(f, c);
        args.ttclad = 2.0, args.pois_clad = 0.3, args.elmod_clad = kE, args.sy_clad = 0.9 * kSy;
        JEstimateArgs other = args;
        other.ttclad = 5.0, other.pois_clad = 0.1, other.elmod_clad = 0.5 * kE, other.sy_clad = 2.0 * kSy;
        other.flag = 7, other.error_word = -3;
        double j[3], j_other[3];
        run(args, false, j);
        run(other, false, j_other);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(j[i], j_other[i]) << f.code << " point " << i + 1;
        other = args;
        other.flag = 7, other.error_word = -3;
        run(args, true, j);
        run(other, true, j_other);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(j[i], j_other[i]) << f.code << " clad point " << i + 1;
    }
}

// With a fixed secondary stress, J at every point never falls as one primary load (axial stress, pipe
// bending or internal pressure with its end cap) rises and the others stay: the interaction of the
// secondary part takes the load ratio of the loads that the primary K measures, not the hoop stress.
// Plain pipe and pipe with a 2 mm clad layer.
TEST_F(JEstimate, JUnderSecondaryStressNeverFallsAsAPrimaryLoadRises)
{
    const Curve c = hardening_curve();
    const double Ri = Rm - t / 2, Ro = Ri + t;
    auto load = [&](double ten, double bend, double p, double residual) {
        tension = ten, bending = bend, pressure = p;
        const double sigma_ec = Ri * Ri * endcap * p / (Ro * Ro - Ri * Ri);
        for (int i = 0; i < 100; ++i) {
            x[i] = i / 99.0;
            primary[i] = ten + sigma_ec + bend * (1.0 - 0.2 * x[i]);
            total[i] = primary[i] + residual * std::cos(2.0 * x[i]);
        }
    };
    struct Rise {
        std::string load;  // the rising load, from 0 in 12 steps
        double ten, bend, p;  // the fixed loads
        double step;
    };
    const Rise rises[] = {{"axial", 0.0, 0.0, 15.0, 25.0},     {"axial", 0.0, 100.0, 0.0, 25.0},
                          {"bending", 0.0, 0.0, 15.0, 25.0},  {"bending", 150.0, 0.0, 0.0, 25.0},
                          {"pressure", 50.0, 0.0, 0.0, 2.5}, {"pressure", 0.0, 80.0, 0.0, 2.5}};
    const Flaw flaws[] = {{3, 6.0, 25.0, 0.0}, {4, 4.0, 40.0, 0.0}, {7, 2.0, 15.0, 5.0}, {8, 40.0, 0.0, 0.0}};
    for (const Flaw& f : flaws)
        for (double residual : {150.0, 450.0})
            for (double tclad : {0.0, 2.0})
                for (const Rise& r : rises) {
                    prepare(f.code == 4 ? 2 : 1);
                    double last[3] = {0.0, 0.0, 0.0};
                    for (int k = 0; k <= 12; ++k) {
                        const double s = k * r.step;
                        load(r.ten + (r.load == "axial" ? s : 0.0), r.bend + (r.load == "bending" ? s : 0.0),
                             r.p + (r.load == "pressure" ? s : 0.0), residual);
                        double j[3];
                        tclad > 0.0 ? Jclad(f, c, tclad, j) : J(f, c, j);
                        for (int i = 0; i < 3; ++i) {
                            EXPECT_GE(j[i], last[i]) << "code " << f.code << " clad " << tclad << " residual "
                                                     << residual << ", " << r.load << " to " << s << " (fixed "
                                                     << r.ten << "/" << r.bend << "/" << r.p << "), point " << i + 1;
                            last[i] = j[i];
                        }
                    }
                }
}
