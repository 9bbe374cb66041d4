#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "assess_fixture.hpp"
#include "collapse_j/assessment.hpp"
#include "collapse_j/crack_front.hpp"
#include "collapse_j/j_estimate.hpp"
#include "collapse_j/layer.hpp"
#include "collapse_j/limit_load.hpp"
#include "collapse_j/material_curve.hpp"
#include "core/state.hpp"
#include "stress_intensity/ksol.hpp"

using namespace corvane;
using assess_test::Pipe;

namespace {

struct Profile {
    std::array<double, 100> relaxed{}, primary{}, total{};
    double resultant = 0.0;
};

Profile profile(const Pipe& pp, double sm, double sb, double p, double sh, int code, int shakedown = 0)
{
    Profile r;
    const double sec = pp.Ri() * pp.Ri() * p / (pp.Ro() * pp.Ro() - pp.Ri() * pp.Ri());
    corvane::AssessCase in = assess_test::assess_case(pp, code, 0.0, sm, sb, p);
    in.nshakedown = shakedown;
    stress_profile_100({sm, sb, p, sec, sh}, in, r.relaxed.data(), r.primary.data(), r.total.data(), r.resultant);
    return r;
}

double von_mises(double s, double sh) { return std::sqrt(sh * sh + s * s - s * sh); }

}  // namespace

TEST(StressProfile100, BelowProofStressTotalEqualsPrimaryExactly)
{
    const Pipe pp;
    const double p = 10.0, sh = pp.Ri() * p / pp.t;
    const double sec = pp.Ri() * pp.Ri() * p / (pp.Ro() * pp.Ro() - pp.Ri() * pp.Ri());
    for (int code : {3, 4, 7, 8}) {
        const Profile r = profile(pp, 100.0, 50.0, p, sh, code);
        const double add = (code == 4 || code == 8) ? p : 0.0;
        for (int i = 0; i < 100; ++i) {
            const double P = (100.0 + sec) * pp.membrane[i] + 50.0 * pp.bending[i];
            EXPECT_EQ(r.primary[i], P + add) << code << " " << i;
            EXPECT_EQ(r.total[i], r.primary[i]);
            EXPECT_EQ(r.relaxed[i], 0.0);
        }
        // Mean of the total without the bending part.
        EXPECT_NEAR(r.resultant, 100.0 + sec + add, 1e-9);
    }
}

TEST(StressProfile100, TensileTotalCappedToNeuberStressNeverBelowPrimary)
{
    Pipe pp;
    pp.residual.fill(600.0);
    const double p = 10.0, sh = pp.Ri() * p / pp.t;
    const Profile r = profile(pp, 100.0, 0.0, p, sh, 3);
    const double T = r.primary[0] + 600.0;
    const double sc = curve_stress_at_strain(von_mises(T, sh), pp.E, pp.curve_s.data(), pp.curve_ep.data());
    EXPECT_NEAR(von_mises(r.total[0], sh), sc, 1e-9 * sc);
    EXPECT_GT(r.total[0], r.primary[0]);
    EXPECT_LT(r.total[0], T);
    EXPECT_DOUBLE_EQ(r.relaxed[0], r.total[0] - r.primary[0]);
    // A negative residual with a tensile total above the proof stress is relaxed to nothing.
    pp.residual.fill(-200.0);
    const Profile q = profile(pp, 900.0, 0.0, 0.0, 0.0, 3);
    EXPECT_EQ(q.total[5], q.primary[5]);
    EXPECT_EQ(q.relaxed[5], 0.0);
}

TEST(StressProfile100, CompressiveTotalStaysCompressive)
{
    Pipe pp;
    pp.residual.fill(-900.0);
    const Profile r = profile(pp, 50.0, 0.0, 0.0, 0.0, 3);
    const double T = 50.0 - 900.0;
    const double sc = curve_stress_at_strain(std::fabs(T), pp.E, pp.curve_s.data(), pp.curve_ep.data());
    EXPECT_LT(r.total[0], 0.0);
    EXPECT_NEAR(r.total[0], -sc, 1e-9 * sc);  // mirror of the tensile cap
    EXPECT_GT(r.total[0], T);
    EXPECT_LT(r.relaxed[0], 0.0);
    // Compressive primary stress below the capped value is kept (never beyond the primary).
    pp.residual.fill(-50.0);
    const Profile q = profile(pp, -900.0, 0.0, 0.0, 0.0, 3);
    EXPECT_EQ(q.total[0], q.primary[0]);
}

TEST(StressProfile100, ShakedownSwitchKeepsResidualUnchanged)
{
    Pipe pp;
    for (int i = 0; i < 100; ++i) pp.residual[i] = 800.0 * (1.0 - 2.0 * pp.xpos[i]);
    const Profile r = profile(pp, 300.0, 100.0, 0.0, 0.0, 3, 1);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(r.relaxed[i], pp.residual[i]);
        EXPECT_EQ(r.total[i], r.primary[i] + pp.residual[i]);
    }
}

TEST(StressProfile100, ProofStressIsLastPointWhenStrainNeverReachesOneTenthPercent)
{
    Pipe pp;
    for (auto& e : pp.curve_ep) e = 0.0;  // elastic curve: no proof stress below the last point
    pp.residual.fill(700.0);
    const Profile r = profile(pp, 150.0, 0.0, 0.0, 0.0, 3);  // 850 < last stress 900
    EXPECT_EQ(r.total[0], 850.0);
    EXPECT_EQ(r.relaxed[0], 700.0);
}

namespace {

struct Fad {
    std::vector<double> kr = std::vector<double>(kFadArraySize, -9.0);
    std::vector<double> lr = std::vector<double>(kFadArraySize, -9.0);
    std::array<double, 100> primary{}, total{};
    double resultant = 0.0;
};

void build_fad(Pipe& pp, int code, double a, double c, double lig, double sm, double sb, double p, int nclad, Fad& f,
               int k = 2, int m = 3)
{
    std::string word, variant;
    assess_test::case_words(code, word, variant);
    int rs = assess_test::run_status_for(code);
    const double Ew = pp.area_mix(pp.E_clad, pp.E);
    AssessCase in = assess_test::assess_case(pp, code, c, sm, sb, p, nclad);
    in.E_w = Ew;
    in.nu_w = 0.3;
    AssessFrame fr{rs, a, lig, nullptr, f.primary.data(), f.total.data(), f.resultant, word, variant};
    fad_curve_build(in, fr, {f.kr.data(), f.lr.data(), k, m});
}

}  // namespace

TEST(FadCurveBuild, StoresPointsOfTheCrackCodeOnly)
{
    Pipe pp;
    const struct {
        int code;
        double a, c, lig;
        int points;
    } cases[] = {
        {3, 0.004, 0.02, 0.0, 2}, {4, 0.004, 0.02, 0.0, 2}, {7, 0.002, 0.02, 0.006, 3}, {8, 0.05, 0.0, 0.0, 1}};
    for (const auto& cs : cases) {
        Fad f;
        build_fad(pp, cs.code, cs.a, cs.c, cs.lig, 150.0, 100.0, 5.0, 0, f);
        for (int j = 1; j <= 100; ++j) {
            for (int q = 1; q <= 3; ++q) {
                const int i = fad_index(2, 3, q, j);
                if (q <= cs.points) {
                    EXPECT_TRUE(std::isfinite(f.kr[i]) && f.kr[i] > 0.0) << cs.code;
                    EXPECT_GT(f.lr[i], 0.0);
                } else {
                    EXPECT_EQ(f.kr[i], -9.0) << cs.code;
                    EXPECT_EQ(f.lr[i], -9.0);
                }
            }
            EXPECT_EQ(f.kr[fad_index(1, 3, 1, j)], -9.0);  // other slots untouched
            EXPECT_EQ(f.kr[fad_index(2, 2, 1, j)], -9.0);
        }
    }
}

TEST(FadCurveBuild, LastStepCarriesLoadsScaledToLrOneAndAHalf)
{
    Pipe pp;
    const double a = 0.004, c = 0.02, sm = 120.0, sb = 80.0, p = 4.0;
    Fad f;
    build_fad(pp, 3, a, c, 0.0, sm, sb, p, 0, f);
    // Independent recomputation of the last step from the applied loads.
    double lr0 = 0.0, aw = a, pw = p, smw = sm, sbw = sb;
    limit_load_plain(3, aw, c, pp.Rm, pp.t, 0.0, pw, 1.0, smw, 0.0, sbw, pp.sy, lr0);
    const double lam = 100 * (1.5 / lr0) / 100.0;
    double s100 = lam * sm, b100 = lam * sb, p100 = lam * p, lr100 = 0.0;
    limit_load_plain(3, aw, c, pp.Rm, pp.t, 0.0, p100, 1.0, s100, 0.0, b100, pp.sy, lr100);
    EXPECT_NEAR(lr100, 1.5, 0.05);
    EXPECT_EQ(f.lr[fad_index(2, 3, 1, 100)], lr100);
    EXPECT_EQ(f.lr[fad_index(2, 3, 2, 100)], lr100);
    // The profiles left behind are those of the last step.
    const Profile r = profile(pp, s100, b100, p100, pp.Ri() * p100 / pp.t, 3);
    EXPECT_EQ(f.total, r.total);
    EXPECT_EQ(f.resultant, r.resultant);
    // Kr = sqrt(Je / J) at both points.
    std::string word = "SC02", variant = "SC02_1";
    int rs = assess_test::run_status_for(3);
    double K1, K2, K3, J1, J2, J3;
    crack_front_k(rs, 3, a, c, 0.0, pp.t, word, variant, pp.Rm, r.resultant, b100, pp.xpos.data(), r.total.data(), K1,
                  K2, K3);
    const JEstimateArgs args{.acrack = a,
                             .ccrack = c,
                             .yyyshift = 0.0,
                             .wall = pp.t,
                             .rmean = pp.Rm,
                             .tension = s100,
                             .stress_extra = 0.0,
                             .bending = b100,
                             .pressure = p100,
                             .endcap_force = 1.0,
                             .stress_resultant = r.resultant,
                             .xpos100 = pp.xpos.data(),
                             .stress_total100 = r.total.data(),
                             .stress_primary100 = r.primary.data(),
                             .pois = pp.nu,
                             .elmod = pp.E,
                             .curve_stress = pp.curve_s.data(),
                             .curve_plstrain = pp.curve_ep.data(),
                             .sy = pp.sy,
                             .flag = 0,
                             .nccode = 3,
                             .error_word = 0};
    JEstimateFrame out{rs, word, variant, J1, J2, J3};
    j_estimate(args, out);
    const double f2 = (1.0 - pp.nu * pp.nu) / pp.E;
    EXPECT_DOUBLE_EQ(f.kr[fad_index(2, 3, 1, 100)], std::sqrt(f2 * K1 * K1 / J1));
    EXPECT_DOUBLE_EQ(f.kr[fad_index(2, 3, 2, 100)], std::sqrt(f2 * K2 * K2 / J2));
    // Lr rises with the step.
    EXPECT_LT(f.lr[fad_index(2, 3, 1, 50)], f.lr[fad_index(2, 3, 1, 100)]);
}

TEST(FadCurveBuild, NoPrimaryLoadGivesTheElasticEndPoint)
{
    Pipe pp;
    pp.residual.fill(100.0);
    Fad f;
    build_fad(pp, 7, 0.002, 0.02, 0.006, 0.0, 0.0, 0.0, 0, f);
    for (int j = 1; j <= 100; ++j) {
        for (int q = 1; q <= 3; ++q) {
            EXPECT_EQ(f.kr[fad_index(2, 3, q, j)], 1.0);
            EXPECT_EQ(f.lr[fad_index(2, 3, q, j)], 0.0);
        }
    }
    EXPECT_NEAR(f.total[0], 100.0, 1e-12);  // profiles of the applied loads
}

namespace {

struct Point {
    std::array<double, 100> relaxed{}, primary{}, total{};
    double resultant = 0, kmat = -1, km1 = -1, km2 = -1, km3 = -1, k1 = -1, k2 = -1, k3 = -1;
    double lr = -1, j1 = -1, j2 = -1, j3 = -1, jm1 = -1, jm2 = -1, jm3 = -1;
};

Point assess(Pipe& pp, int code, double a, double c, double lig, int nclad)
{
    Point r;
    std::string word, variant;
    assess_test::case_words(code, word, variant);
    int rs = assess_test::run_status_for(code);
    const double Ew = pp.area_mix(pp.E_clad, pp.E);
    AssessCase in = assess_test::assess_case(pp, code, c, 150.0, 100.0, 5.0, nclad);
    in.E_w = Ew;
    in.nu_w = 0.3;
    in.Ep_w = Ew / 0.91;
    in.jmat_base = 0.2;
    in.jmat_clad = 0.1;
    AssessFrame fr{rs, a, lig, r.relaxed.data(), r.primary.data(), r.total.data(), r.resultant, word, variant};
    AssessPoint pt{-1, {-1, -1, -1}, {-1, -1, -1}, -1, {-1, -1, -1}, {-1, -1, -1}};
    assessment_point(in, fr, pt);
    r.kmat = pt.kmat;
    r.km1 = pt.kmat_p[0], r.km2 = pt.kmat_p[1], r.km3 = pt.kmat_p[2];
    r.k1 = pt.k[0], r.k2 = pt.k[1], r.k3 = pt.k[2];
    r.lr = pt.lr;
    r.j1 = pt.j[0], r.j2 = pt.j[1], r.j3 = pt.j[2];
    r.jm1 = pt.jmat_p[0], r.jm2 = pt.jmat_p[1], r.jm3 = pt.jmat_p[2];
    return r;
}

}  // namespace

TEST(FadCurveBuild, PointWithoutDrivingForceSitsAtTheElasticEnd)
{
    EXPECT_EQ(fad_kr(4.0, 1.0), 2.0);
    EXPECT_EQ(fad_kr(0.0, 0.0), 1.0);  // K = 0 gives Je = J = 0: Kr 1, never 0/0
    EXPECT_EQ(fad_kr(1.0, -1.0), 1.0);
}

// A tip closed at some load steps (K not above 0): those steps, the open steps next to them and the
// steps where the curve is still climbing back (or stands above 1) take the open-tip limit, the first
// curve point past that recovery; a tip closed in between lies on the line between the two limits; a
// tip the residual stress alone closes (K straight back to no load below 0) opens within the first
// step; a tip never open sits at Kr 1; a tip never closed keeps its curve.
TEST(FadCurveBuild, ClosedTipTakesTheOpenTipLimit)
{
    struct Row {
        const char* what;
        std::vector<double> k, kr, expect;
    };
    const std::vector<Row> rows = {
        {"closes at low load", {-2, -1, -0.1, 0.2, 1.5, 2.5, 3.5}, {0.99, 0.97, 0.6, 0.9, 0.95, 0.94, 0.93},
         {0.95, 0.95, 0.95, 0.95, 0.95, 0.94, 0.93}},
        {"climbs back over steps", {-1, -0.5, 0.1, 0.6, 1.1, 1.6, 2.1, 2.6, 3.1},
         {1.0, 0.99, 0.3, 0.5, 0.7, 0.8, 0.85, 0.851, 0.84}, {0.85, 0.85, 0.85, 0.85, 0.85, 0.85, 0.85, 0.851, 0.84}},
        {"falls back from above 1", {-1, 0.2, 1, 2, 3, 4}, {1.0, 1.3, 1.1, 1.02, 0.98, 0.97},
         {0.98, 0.98, 0.98, 0.98, 0.98, 0.97}},
        {"closes at high load", {3, 2, 1, 0.1, -0.5, -1}, {0.9, 0.88, 0.86, 0.3, 0.7, 0.8},
         {0.9, 0.88, 0.86, 0.86, 0.86, 0.86}},
        {"closed in between", {2, 1.5, 1, 0, 1, 1.5, 2}, {0.9, 0.875, 0.5, 0.2, 0.6, 0.75, 0.74},
         {0.9, 0.875, 0.84375, 0.8125, 0.78125, 0.75, 0.74}},
        {"opens within the first step", {0.1, 1.1, 2.1, 3.1, 4.1}, {0.5, 1.05, 1.01, 0.95, 0.94},
         {0.95, 0.95, 0.95, 0.95, 0.94}},
        {"never open", {-1, -2, 0}, {0.9, 0.8, 0.7}, {1.0, 1.0, 1.0}},
        {"never closed", {1, 2, 3}, {0.2, 0.9, 0.8}, {0.2, 0.9, 0.8}},
        {"open at no load", {0.5, 1, 1.5}, {0.2, 0.9, 0.8}, {0.2, 0.9, 0.8}},
    };
    for (const Row& r : rows) {
        // Every other element: the routine reads and writes with its stride only.
        std::vector<double> k(2 * r.k.size(), 99.0), kr(2 * r.k.size(), 99.0);
        for (std::size_t j = 0; j < r.k.size(); ++j) {
            k[2 * j] = r.k[j];
            kr[2 * j] = r.kr[j];
        }
        closed_tip_curve(k.data(), kr.data(), static_cast<int>(r.k.size()), 2);
        for (std::size_t j = 0; j < r.k.size(); ++j) {
            EXPECT_EQ(kr[2 * j], r.expect[j]) << r.what << " step " << j;
            EXPECT_EQ(kr[2 * j + 1], 99.0) << r.what;
        }
    }
}

TEST(AssessmentPoint, PlainPipeToughnessAndEmbeddedPointOrder)
{
    Pipe pp;
    const Point r = assess(pp, 7, 0.002, 0.02, 0.004, 0);
    EXPECT_DOUBLE_EQ(r.kmat, std::sqrt(pp.E * 0.2 / (1.0 - pp.nu * pp.nu)));
    EXPECT_EQ(r.km1, -1.0);
    EXPECT_EQ(r.jm1, -1.0);
    // K in crack-front order: point 1 is the dispatch's third value, point 3 its first.
    std::string word = "EC02", variant = "EC02  ";
    int rs = 1;
    double K[4];
    ksol_flaw(rs, 7, 0.002, 0.02, 0.004, pp.t, word, variant, pp.Rm, r.resultant, 100.0, 100, pp.xpos.data(),
              r.total.data(), K);
    EXPECT_EQ(r.k1, K[2]);
    EXPECT_EQ(r.k2, K[1]);
    EXPECT_EQ(r.k3, K[0]);
    EXPECT_NE(r.k1, r.k3);
    double a = 0.002, p = 5.0, sm = 150.0, sb = 100.0, lr = 0.0;
    limit_load_plain(7, a, 0.02, pp.Rm, pp.t, 0.004, p, 1.0, sm, 0.0, sb, pp.sy, lr);
    EXPECT_EQ(r.lr, lr);
    EXPECT_GT(r.j1, 0.0);
    EXPECT_GT(r.j3, 0.0);
}

TEST(AssessmentPoint, CladPipeToughnessPerPoint)
{
    Pipe pp;
    // Inside surface flaw reaching through the clad.
    const Point r = assess(pp, 4, 0.005, 0.02, 0.0, 1);
    double v1 = -1, v2 = -1, v3 = -1;
    layer_properties(0.005, 0.02, 0.0, pp.t, pp.tc, 4, 0.2, 0.2, 0.2, 0.1, 0.1, 0.1, v1, v2, v3);
    EXPECT_EQ(r.jm1, v1);
    EXPECT_EQ(r.jm2, v2);
    EXPECT_EQ(r.jm3, -1.0);  // no point 3
    const double Epw = pp.area_mix(pp.E_clad, pp.E) / 0.91;
    EXPECT_DOUBLE_EQ(r.km1, std::sqrt(v1 * Epw));
    EXPECT_DOUBLE_EQ(r.km2, std::sqrt(v2 * Epw));
    EXPECT_EQ(r.kmat, -1.0);
    EXPECT_EQ(r.k3, -1.0);
    // The inside flaw's profiles carry the crack-face pressure.
    EXPECT_GT(r.primary[0], 150.0 + 100.0 * pp.bending[0]);
}
