#include <gtest/gtest.h>

#include <cmath>

#include "collapse_j/reel_tip.hpp"
#include "collapse_j/tearing.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"

using namespace corvane;

TEST(CrackOpeningRatio, FullyReversedCycleValues)
{
    // Beyond the flow-stress K (L > 1) and at L = 0, for the deepest point (alpha 3) and the
    // surface point of a surface flaw (alpha 1).
    EXPECT_NEAR(crack_opening_ratio(1.5, 3.0), 0.601, 1e-6);
    EXPECT_NEAR(crack_opening_ratio(1.5, 1.0), 0.672, 1e-6);
    EXPECT_NEAR(crack_opening_ratio(0.0, 3.0), 0.3725, 1e-6);
    EXPECT_NEAR(crack_opening_ratio(0.0, 1.0), 0.2325, 1e-6);
    // Closed form inside (0, 1): A0 = (0.825 - 0.34 a + 0.05 a^2) cos(pi L/2)^(1/a).
    const double L = 0.4, a = 3.0;
    const double A0 = (0.825 - 0.34 * a + 0.05 * a * a) * std::cbrt(std::cos(M_PI * L / 2.0));
    EXPECT_NEAR(crack_opening_ratio(L, a), (1.0 - A0 + (0.415 - 0.071 * a) * L) / 2.0, 1e-6);
}

TEST(CrackOpeningRatio, FiniteAtAndBeyondTheCosineZeros)
{
    // L = 1 exactly (single-precision pi puts the cosine just below 0) and strong compression.
    for (double L : {1.0, -1.0, -1.5, -3.7}) {
        for (double alpha : {1.0, 3.0}) {
            EXPECT_TRUE(std::isfinite(crack_opening_ratio(L, alpha))) << L << " " << alpha;
        }
    }
    EXPECT_NEAR(crack_opening_ratio(1.0, 3.0), 0.601, 1e-6);  // continuous with L > 1
    // Surface point (alpha 1): no root is taken, so a negative cosine enters as it is:
    // A0 = 0.535 cos(-pi) = -0.535, A1 = 0.344 (-2), U = (1 + 0.535 - 0.688) / 2.
    EXPECT_NEAR(crack_opening_ratio(-2.0, 1.0), 0.4235, 1e-6);
}

namespace {

// Bilinear base curve (initiation 0.2, 100; line 80 + 100 da, flat beyond 2) and clad curve
// (initiation 0.1, 40; line 30 + 100 da, flat beyond 1).
struct FrontJr {
    double kmat = -1.0, k1 = -1.0, k2 = -1.0, k3 = -1.0, j1 = -1.0, j2 = -1.0, j3 = -1.0;
    void run(int q, int code, int nclad, double a, const double* tear, double t = 20.0, double tc = 3.0)
    {
        const FrontJrCase in{.nccode = code,
                             .nclad = nclad,
                             .a = a,
                             .c = 50.0,
                             .ligament = 2.0,
                             .t = t,
                             .tc = tc,
                             .Ep_w = 2.0e5 / (1.0 - 0.09),
                             .nu = 0.3,
                             .E = 2.0e5,
                             .base = {.dai = 0.2, .j1c = 100.0, .aj0 = 80.0, .aj1 = 100.0, .damax = 2.0},
                             .clad = {.dai = 0.1, .j1c = 40.0, .aj0 = 30.0, .aj1 = 100.0, .damax = 1.0}};
        FrontToughness out{kmat, {k1, k2, k3}, {j1, j2, j3}};
        front_point_jr(q, in, tear, out);
        kmat = out.kmat;
        k1 = out.kmat_p[0], k2 = out.kmat_p[1], k3 = out.kmat_p[2];
        j1 = out.jmat_p[0], j2 = out.jmat_p[1], j3 = out.jmat_p[2];
    }
};

}  // namespace

TEST(FrontPointJr, PlainPipeSameResistanceAtAllPoints)
{
    const double tear[3] = {0.5, 0.0, 9.0};
    FrontJr r;
    r.run(1, 3, 0, 5.0, tear);
    EXPECT_DOUBLE_EQ(r.j1, 130.0);
    EXPECT_EQ(r.j2, r.j1);
    EXPECT_EQ(r.j3, r.j1);
    EXPECT_DOUBLE_EQ(r.kmat, std::sqrt(2.0e5 * 130.0 / (1.0 - 0.3 * 0.3)));
    EXPECT_EQ(r.k1, -1.0);
    // Point 2 has no tear: zero resistance on the blunting line.
    r.run(2, 3, 0, 5.0, tear);
    EXPECT_EQ(r.j1, 0.0);
    EXPECT_EQ(r.kmat, 0.0);
}

TEST(FrontPointJr, CladPipeMixesLayersAndWritesKmatOfPointOnly)
{
    const double tear[3] = {0.0, 0.5, 0.0};
    const double Epw = 2.0e5 / (1.0 - 0.09);
    FrontJr r;
    // Inside surface flaw deeper than the clad: both layers.
    r.run(2, 4, 1, 5.0, tear);
    const double jb = 130.0, jc = 80.0;
    EXPECT_DOUBLE_EQ(r.j2, (jc * 3.0 + jb * 2.0) / 5.0);
    EXPECT_EQ(r.j3, -1.0);  // a surface flaw has no point 3
    EXPECT_DOUBLE_EQ(r.k2, std::sqrt(r.j2 * Epw));
    EXPECT_EQ(r.k1, -1.0);
    EXPECT_EQ(r.k3, -1.0);
    EXPECT_EQ(r.kmat, -1.0);
    // Flaw within the clad takes the clad curve.
    r = FrontJr{};
    r.run(2, 4, 1, 2.0, tear);
    EXPECT_DOUBLE_EQ(r.j1, jc);
    EXPECT_DOUBLE_EQ(r.j2, jc);
}

// ---------------------------------------------------------------- with the K, Lr and J services

#include <array>
#include <vector>

#include "assess_fixture.hpp"
#include "collapse_j/assessment.hpp"
#include "collapse_j/crack_front.hpp"
#include "collapse_j/limit_load.hpp"
#include "stress_intensity/ksol.hpp"

using assess_test::Pipe;

TEST(SifByCrackCode, CrackFrontOrderAndLoadRatio)
{
    Pipe pp;
    std::array<double, 100> prof{};
    for (int i = 0; i < 100; ++i) prof[i] = 200.0 - 100.0 * pp.xpos[i];
    std::string word = "EC02", variant = "EC02  ";
    int rs = 1;
    double a = 0.002, lig = 0.004, k[3] = {-1, -1, -1}, lr = -1;
    const SifCase in{.nccode = 7,
                     .c = 0.02,
                     .t = pp.t,
                     .tc = pp.tc,
                     .Rm = pp.Rm,
                     .p = 5.0,
                     .endcap = 1.0,
                     .axial = 150.0,
                     .bending = 50.0,
                     .sy = pp.sy,
                     .sy_clad = pp.sy_clad,
                     .resultant = 150.0,
                     .xpos = pp.xpos.data(),
                     .profile = prof.data()};
    sif_by_crack_code(in, rs, a, lig, word, variant, k, lr);
    const double k1 = k[0], k2 = k[1], k3 = k[2];
    double K[4];
    ksol_flaw(rs, 7, 0.002, 0.02, 0.004, pp.t, word, variant, pp.Rm, 150.0, 50.0, 100, pp.xpos.data(), prof.data(), K);
    EXPECT_EQ(k1, K[2]);
    EXPECT_EQ(k2, K[1]);
    EXPECT_EQ(k3, K[0]);
    double p = 5.0, sm = 150.0, sb = 50.0, expect = 0.0;
    limit_load_plain(7, a, 0.02, pp.Rm, pp.t, lig, p, 1.0, sm, 0.0, sb, pp.sy, expect);
    EXPECT_EQ(lr, expect);
}

namespace {

struct ReelFad {
    std::vector<double> kr = std::vector<double>(kFadArraySize, -9.0);
    std::vector<double> lr = std::vector<double>(kFadArraySize, -9.0);
};

void reel_fad(Pipe& pp, int code, int q, double a, double c, ReelFad& f)
{
    std::string word, variant;
    assess_test::case_words(code, word, variant);
    int rs = assess_test::run_status_for(code);
    double lig = 0.0;
    assessment_point_reel(rs,
                          a,
                          lig,
                          assess_test::assess_case(pp, code, c, 120.0, 80.0, 8.0),
                          q,
                          word,
                          variant,
                          {f.kr.data(), f.lr.data(), 1, 2});
}

void plain_fad(Pipe& pp, int code, double a, double c, ReelFad& f)
{
    std::string word, variant;
    assess_test::case_words(code, word, variant);
    int rs = assess_test::run_status_for(code);
    double lig = 0.0, res = 0.0;
    std::array<double, 100> prim{}, tot{};
    AssessFrame fr{rs, a, lig, nullptr, prim.data(), tot.data(), res, word, variant};
    fad_curve_build(assess_test::assess_case(pp, code, c, 120.0, 80.0, 8.0), fr, {f.kr.data(), f.lr.data(), 1, 2});
}

}  // namespace

TEST(AssessmentPointReel, InsideFlawSeesCrackFacePressureOnce)
{
    Pipe pp;
    ReelFad whole, f;
    plain_fad(pp, 4, 0.004, 0.02, whole);
    reel_fad(pp, 4, 2, 0.004, 0.02, f);
    for (int j = 1; j <= 100; ++j) {
        EXPECT_EQ(f.kr[fad_index(1, 2, 2, j)], whole.kr[fad_index(1, 2, 2, j)]);
        EXPECT_EQ(f.lr[fad_index(1, 2, 2, j)], whole.lr[fad_index(1, 2, 2, j)]);
        EXPECT_EQ(f.kr[fad_index(1, 2, 1, j)], -9.0);  // only the point asked for
    }
}

TEST(AssessmentPointReel, ThroughWallStoresPointOneInTheSlotAskedFor)
{
    Pipe pp;
    ReelFad whole, f;
    plain_fad(pp, 8, 0.05, 0.0, whole);
    reel_fad(pp, 8, 3, 0.05, 0.0, f);
    for (int j = 1; j <= 100; ++j) {
        EXPECT_EQ(f.kr[fad_index(1, 2, 3, j)], whole.kr[fad_index(1, 2, 1, j)]);
        EXPECT_EQ(f.lr[fad_index(1, 2, 3, j)], whole.lr[fad_index(1, 2, 1, j)]);
        EXPECT_EQ(f.kr[fad_index(1, 2, 1, j)], -9.0);
    }
}

namespace {

struct Tip {
    double k1 = -1, k2 = -1, k3 = -1;
};

// A reeling cycle of the fixture pipe (flow stress 400, strain 0.01, bending factor 1) in plain pipe.
TipCase tip_case(const Pipe& pp, int code, double c, double sb, const double* prof)
{
    return {.nccode = code,
            .base = {.nu = pp.nu, .E = pp.E, .sigma_o = 400.0, .sy = pp.sy, .su = pp.su},
            .curve_stress = pp.curve_s.data(),
            .curve_plstrain = pp.curve_ep.data(),
            .Rm = pp.Rm,
            .t = pp.t,
            .c = c,
            .eps = 0.01,
            .sigma_b = sb,
            .xpos = pp.xpos.data(),
            .profile = prof,
            .beta = 1.0};
}

Tip plain_tip(Pipe& pp, int code, double a, double c, double d, double sb, const double* prof)
{
    Tip r;
    std::string word, variant;
    assess_test::case_words(code, word, variant);
    int rs = assess_test::run_status_for(code);
    double keff[3] = {r.k1, r.k2, r.k3};
    TipFrame fr{rs, a, d, word, variant, keff};
    plastic_tip_plain(tip_case(pp, code, c, sb, prof), fr);
    r.k1 = keff[0], r.k2 = keff[1], r.k3 = keff[2];
    return r;
}

double elastic_k(Pipe& pp, int code, int point, double a, double c, double d, double sb, const double* prof)
{
    std::string word, variant;
    assess_test::case_words(code, word, variant);
    int rs = assess_test::run_status_for(code);
    double K[3];
    crack_front_k(rs, code, a, c, d, pp.t, word, variant, pp.Rm, 0.0, sb, pp.xpos.data(), prof, K[0], K[1], K[2]);
    return K[point - 1];
}

}  // namespace

TEST(PlasticTip, LowLoadRatioGivesOpeningRatioTimesK)
{
    Pipe pp;
    std::array<double, 100> prof{};
    prof.fill(2.0);
    const double a = 0.004, c = 0.02, sigma_0 = (pp.sy + pp.su) / 2.0;
    const Tip r = plain_tip(pp, 3, a, c, 0.0, 2.0, prof.data());
    const double q = a / c, pi = kPi_3_1415927;
    const double phi = std::sqrt(1.0 + sp(1.464) * std::pow(q, sp(1.65)));
    const double K1 = elastic_k(pp, 3, 1, a, c, 0.0, 2.0, prof.data());
    const double K2 = elastic_k(pp, 3, 2, a, c, 0.0, 2.0, prof.data());
    const double U1 = crack_opening_ratio(K1 / 2.0 / (sigma_0 * std::sqrt(pi * a) / phi), 3.0);
    const double U2 = crack_opening_ratio(K2 / 2.0 / (sigma_0 * std::sqrt(pi * a * q) / phi), 1.0);
    EXPECT_NEAR(r.k1, U1 * K1, 1e-12 * K1);
    EXPECT_NEAR(r.k2, U2 * K2, 1e-12 * K2);
    EXPECT_EQ(r.k3, 0.0);
}

TEST(PlasticTip, ThroughWallFlaw)
{
    Pipe pp;
    std::array<double, 100> prof{};
    // No bending: no driving force and no undefined reference strain.
    Tip r = plain_tip(pp, 8, 0.05, 0.0, 0.0, 0.0, prof.data());
    EXPECT_EQ(r.k1, 0.0);
    EXPECT_EQ(r.k2, 0.0);
    EXPECT_EQ(r.k3, 0.0);
    // Reference stress below the first curve point: K U sqrt(1 + Lr^2 / 2).
    const double a = 0.05, sb = 100.0;
    r = plain_tip(pp, 8, a, 0.0, 0.0, sb, prof.data());
    double aw = a, p = 0.0, ax = 0.0, b = sb, lr = 0.0;
    limit_load_plain(8, aw, 0.0, pp.Rm, pp.t, 0.0, p, 0.0, ax, 0.0, b, 2.0 * pp.sy, lr);
    ASSERT_LT(lr * 2.0 * pp.sy, pp.curve_s[0]);
    const double K = elastic_k(pp, 8, 1, a, 0.0, 0.0, sb, prof.data());
    const double K0 = (pp.sy + pp.su) / 2.0 * std::sqrt(kPi_3_1415927 * a);
    const double U = crack_opening_ratio(K / 2.0 / K0, 3.0);
    EXPECT_NEAR(r.k1, K * U * std::sqrt(1.0 + 0.5 * lr * lr), 1e-12 * K);
}

TEST(PlasticTip, EffectiveValuesStayFiniteUnderStrongCompression)
{
    Pipe pp;
    std::array<double, 100> prof{};
    prof.fill(-3000.0);
    for (int code : {3, 7}) {
        const Tip r = plain_tip(pp, code, 0.004, 0.02, 0.006, 50.0, prof.data());
        EXPECT_TRUE(std::isfinite(r.k1) && std::isfinite(r.k2) && std::isfinite(r.k3)) << code;
    }
}

TEST(PlasticTip, CladPipeUsesAreaWeightedFlowStress)
{
    Pipe pp;
    std::array<double, 100> prof{};
    prof.fill(2.0);
    const double a = 0.004, c = 0.02;
    std::string word, variant;
    assess_test::case_words(4, word, variant);
    int rs = assess_test::run_status_for(4);
    double d = 0.0, aw = a, keff[3] = {-1, -1, -1};
    TipCase in = tip_case(pp, 4, c, 2.0, prof.data());
    in.tc = pp.tc;
    in.clad = {.nu = pp.nu_clad, .E = pp.E_clad, .sigma_o = 250.0, .sy = pp.sy_clad, .su = 400.0};
    TipFrame fr{rs, aw, d, word, variant, keff};
    plastic_tip_clad(in, fr);
    const double k1 = keff[0], k3 = keff[2];
    // Low load ratio: K_eff = U K with the flow stress mixed over the two layers.
    const double Ro = pp.Rm + pp.t / 2.0, Ri = Ro - pp.t, Rc = Ri + pp.tc;
    const double s0 = ((Rc * Rc - Ri * Ri) * (pp.sy_clad + 400.0) / 2.0 + (Ro * Ro - Rc * Rc) * (pp.sy + pp.su) / 2.0) /
                      (Ro * Ro - Ri * Ri);
    const double q = a / c;
    const double phi = std::sqrt(1.0 + sp(1.464) * std::pow(q, sp(1.65)));
    const double K1 = elastic_k(pp, 4, 1, a, c, 0.0, 2.0, prof.data());
    const double U1 = crack_opening_ratio(K1 / 2.0 / (s0 * std::sqrt(kPi_3_1415927 * a) / phi), 3.0);
    EXPECT_NEAR(k1, U1 * K1, 1e-9 * std::fabs(K1));
    EXPECT_EQ(k3, 0.0);
}
