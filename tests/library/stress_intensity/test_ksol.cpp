#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "stress_intensity/ksol.hpp"
#include "stress_intensity/sc17.hpp"
#include "stress_intensity/thru_circ.hpp"

using namespace corvane;

namespace {

struct Profile {
    double x[100], s[100];
    template <class F>
    explicit Profile(F stress)
    {
        for (int i = 0; i < 100; ++i) {
            x[i] = i / 99.0;
            s[i] = stress(x[i]);
        }
    }
    Profile mirrored() const
    {
        Profile m([](double) { return 0.0; });
        for (int i = 0; i < 100; ++i) m.s[i] = s[99 - i];
        return m;
    }
};

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        g::aspect_warning = 0;
        g::aspect_warning_guard = 0;
        g::ec03_flag = 0;
        g::run_status = 0;
        sc17_deallocate(Sc17Instance::A);
        sc17_deallocate(Sc17Instance::B);
    }
    void TearDown() override
    {
        sc17_deallocate(Sc17Instance::A);
        sc17_deallocate(Sc17Instance::B);
    }

    // K of an embedded flaw through the dispatch; the caller's words must come back unchanged.
    std::vector<double> embedded(double a, double c, double p, double t, const Profile& pr)
    {
        std::string word = "EC02", variant = "EC02  ";
        int status = 0;
        double K[4];
        ksol_flaw(status, 7, a, c, p, t, word, variant, 400.0, 0.0, 0.0, 100, pr.x, pr.s, K);
        EXPECT_EQ(word, "EC02");
        EXPECT_EQ(variant, "EC02  ");
        return {K[0], K[1], K[2], K[3]};
    }
};

const Profile kGradient([](double x) { return 120.0 - 90.0 * x + 40.0 * x * x; });

}  // namespace

TEST_F(Dispatch, ThroughWallCaseTakesOnlyTheMembraneAndBendingSolution)
{
    std::string word = "THRU", variant = "THRU  ";
    int status = 0;
    double K[4] = {9, 9, 9, 9};
    // a/c > 1 raises no warning for a through-wall flaw.
    ksol_flaw(status, 8, 30.0, 1.0, 0.0, 20.0, word, variant, 400.0, 100.0, 50.0, 100, kGradient.x, kGradient.s, K);
    double expected;
    thru_circ_k(100.0, 50.0, 30.0, 400.0, 20.0, expected);
    EXPECT_EQ(K[0], expected);
    EXPECT_GT(K[0], 0.0);
    EXPECT_EQ(K[1], 0.0);
    EXPECT_EQ(K[2], 0.0);
    EXPECT_EQ(K[3], 0.0);
    EXPECT_EQ(g::aspect_warning, 0);
    EXPECT_EQ(word, "THRU");
    EXPECT_EQ(status, 0);
}

TEST_F(Dispatch, AspectRatioRuleRaisesTheLengthAndTheFlagOnce)
{
    const double t = 20.0, p = 6.0;
    // a/c exactly 1: c kept, no warning.
    const auto k_equal = embedded(2.0, 2.0, p, t, kGradient);
    EXPECT_EQ(g::aspect_warning, 0);
    EXPECT_EQ(g::aspect_warning_guard, 0);
    // Just above 1: solved with c = a, flag and guard set.
    double c = 2.0 * (1 - 1e-12);
    const auto k_above = embedded(2.0, c, p, t, kGradient);
    EXPECT_EQ(c, 2.0 * (1 - 1e-12));
    EXPECT_EQ(g::aspect_warning, 1);
    EXPECT_EQ(g::aspect_warning_guard, 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(k_above[i], k_equal[i]) << i;
    // Guard already set: the flag is left alone.
    g::aspect_warning = 0;
    embedded(3.0, 1.0, p, t, kGradient);
    EXPECT_EQ(g::aspect_warning, 0);
}

TEST_F(Dispatch, AspectRatioRuleAlsoServesSurfaceFlaws)
{
    std::string word = "SC02", variant = "SC02_1";
    int status = 0;
    double K1[4], K2[4];
    sc17_adapter_od(status, 3, 4.0, 4.0, 0.0, 20.0, word, variant, 400.0, 0.0, 0.0, 100, kGradient.x, kGradient.s, K1);
    EXPECT_EQ(g::aspect_warning, 0);
    sc17_adapter_od(status, 3, 4.0, 3.0, 0.0, 20.0, word, variant, 400.0, 0.0, 0.0, 100, kGradient.x, kGradient.s, K2);
    EXPECT_EQ(g::aspect_warning, 1);
    EXPECT_EQ(K2[0], K1[0]);
    EXPECT_EQ(K2[1], K1[1]);
}

TEST_F(Dispatch, SurfaceFlawsPrepareOnceAndCopyTheSurfaceValue)
{
    for (bool outside : {true, false}) {
        SetUp();
        std::string word = "SC02", variant = "SC02_1";
        int status = 0;
        double K[4] = {-1, -1, -1, -1};
        const double a = 5.0, c = 12.0, t = 20.0, R = 400.0;
        auto call = [&](double* k) {
            if (outside)
                sc17_adapter_od(status, 3, a, c, 0.0, t, word, variant, R, 0.0, 0.0, 100, kGradient.x, kGradient.s, k);
            else
                sc17_adapter_id(status, 4, a, c, 0.0, t, word, variant, R, 0.0, 0.0, 100, kGradient.x, kGradient.s, k);
        };
        call(K);
        EXPECT_EQ(status, 1);
        EXPECT_TRUE(sc17_prepared(outside ? Sc17Instance::A : Sc17Instance::B));
        EXPECT_EQ(K[2], 0.0);
        EXPECT_EQ(K[3], K[1]);
        EXPECT_GT(K[0], 0.0);
        EXPECT_GT(K[1], 0.0);

        // Same K as a direct call of the instance with depths in length units and the cylinder ratio.
        double sigma[100], KA, KB, KB2;
        for (int i = 0; i < 100; ++i) sigma[i] = kGradient.s[i];
        int st = 1;
        sc17_entry(outside ? Sc17Instance::A : Sc17Instance::B,
                   2,
                   Sc17Flaw{.a = a, .c = c, .t = t, .lambda1 = 0.0, .lambda = 1.0 / (R / t - sp(0.5))},
                   Sc17K{.KA = KA, .KB = KB, .KB2 = KB2},
                   Sc17Profile{.sigma = sigma, .delta = kGradient.x[1] * t, .n = 100},
                   st,
                   -1);
        EXPECT_EQ(K[0], KA);
        EXPECT_EQ(K[1], KB);

        // A non-zero run status word is kept.
        status = 5;
        call(K);
        EXPECT_EQ(status, 5);
    }
}

TEST_F(Dispatch, EmbeddedFlawAwayFromTheSurfacesIsThePlainEc02Solution)
{
    const double t = 20.0, a = 2.0, c = 5.0, p = 6.0;
    const auto k = embedded(a, c, p, t, kGradient);
    EXPECT_EQ(g::ec03_flag, 0);
    // Same as the EC02 solution on the remapped profile (-1 other surface .. +1 reference surface).
    double X[100], S[100], k1, k2, k3, k4;
    for (int i = 0; i < 100; ++i) {
        X[i] = (kGradient.x[99] - kGradient.x[99 - i]) * 2.0 - 1.0;
        S[i] = kGradient.s[99 - i];
    }
    ksol_select("EC02", "EC02  ", a, c, t, p, k1, k2, k3, k4, 100, X, S);
    EXPECT_EQ(k[0], k1);
    EXPECT_EQ(k[1], k2);
    EXPECT_EQ(k[2], k3);
    EXPECT_EQ(k[3], k2);
    // The tip nearer the reference surface (higher stress there) is K[2].
    EXPECT_GT(k[2], k[0]);
}

TEST_F(Dispatch, NearSurfaceFlawIsBlendedFromThreeEvaluations)
{
    const double t = 20.0, a = 0.6, c = 2.0, p = 0.4;  // offset ratio 0.96
    const auto k = embedded(a, c, p, t, kGradient);
    EXPECT_EQ(g::ec03_flag, 1);

    const double p_star = t / 2 - (t / 2 - p) * sp(0.9) * 0.5 * t / std::fabs(t / 2 - p);
    EXPECT_NEAR(p_star, 0.05 * t, 1e-6);
    double X2[100], S2[100], X3[100], S3[100];
    for (int i = 0; i < 100; ++i) {
        X2[i] = (kGradient.x[99] - kGradient.x[99 - i]) * 2.0 - 1.0;
        S2[i] = kGradient.s[99 - i];
        X3[i] = kGradient.x[i] * t / (t / 2);
        S3[i] = kGradient.s[i];
    }
    double ka[4], kb[4], kc[4];
    ksol_select("EC02", "EC02  ", a, c, t, p_star, ka[0], ka[1], ka[2], ka[3], 100, X2, S2);
    ksol_select("EC03", "EC03_1", a, c, t, p_star, kb[0], kb[1], kb[2], kb[3], 100, X3, S3);
    ksol_select("EC03", "EC03_1", a, c, t, p, kc[0], kc[1], kc[2], kc[3], 100, X3, S3);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(k[i], kc[i] + ka[i] - kb[i], 1e-12 * std::fabs(k[i])) << i;
    EXPECT_NE(k[2], kc[2]);
}

TEST_F(Dispatch, KIsContinuousWhereTheSolutionSwitches)
{
    const double t = 20.0, a = 0.5, c = 1.5;
    const double p_star = 0.05 * t;
    for (double dp : {1e-7, 1e-4}) {
        const auto below = embedded(a, c, p_star - dp, t, kGradient);  // near-surface case
        const auto above = embedded(a, c, p_star + dp, t, kGradient);  // plain EC02
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(below[i] / above[i], 1.0, 50 * dp) << dp << " " << i;
    }
    // The same on the far side (offset negative): flaw between 0.95 t and t.
    const double a2 = 0.2, c2 = 0.6, q_star = 0.95 * t;
    const auto below = embedded(a2, c2, q_star + 1e-7, t, kGradient);
    const auto above = embedded(a2, c2, q_star - 1e-7, t, kGradient);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(below[i] / above[i], 1.0, 1e-5) << i;
}

TEST_F(Dispatch, NegativeOffsetUsesTheMirroredNearSurfaceCase)
{
    std::string word = "EC02", variant = "EC02  ";
    ec03_case_switch(20.0, 19.2, word, variant);
    EXPECT_EQ(word, "EC03");
    EXPECT_EQ(variant, "EC03_3");
    word = "EC02";
    variant = "EC02  ";
    ec03_case_switch(20.0, 1.0, word, variant);  // offset ratio exactly 0.9 switches
    EXPECT_EQ(variant, "EC03_1");
    word = "EC02";
    variant = "EC02  ";
    ec03_case_switch(20.0, 1.1, word, variant);
    EXPECT_EQ(word, "EC02");
    EXPECT_EQ(variant, "EC02  ");

    // Mirror-image flaws under mirror-image profiles: EC03_1 and EC03_3 give the same three
    // values, routed to K[3], K[2], K[1] and K[1], K[2], K[3].
    const double t = 20.0, a = 0.3, c = 0.9, p = 0.5;
    const Profile mir = kGradient.mirrored();
    double X1[100], S1[100], X3[100], S3[100];
    for (int i = 0; i < 100; ++i) {
        X1[i] = kGradient.x[i] * 2.0;
        S1[i] = kGradient.s[i];
        X3[i] = (mir.x[99] - mir.x[99 - i]) * 2.0;
        S3[i] = mir.s[99 - i];
    }
    double k1[4], k3[4];
    ksol_select("EC03", "EC03_1", a, c, t, p, k1[0], k1[1], k1[2], k1[3], 100, X1, S1);
    ksol_select("EC03", "EC03_3", a, c, t, t - p - 2 * a, k3[0], k3[1], k3[2], k3[3], 100, X3, S3);
    EXPECT_NEAR(k1[2], k3[0], 1e-10 * k1[2]);
    EXPECT_NEAR(k1[0], k3[2], 1e-10 * k1[0]);
    EXPECT_NEAR(k1[1], k3[1], 1e-10 * k1[1]);
    EXPECT_GT(k1[2], k1[0]);  // the tip facing the near surface

    // Through the dispatch: a flaw near the other surface returns its near tip in K[0].
    const auto k = embedded(0.2, 0.6, 19.5, t, Profile([](double) { return 100.0; }));
    EXPECT_GT(k[0], k[2]);
    EXPECT_EQ(g::ec03_flag, 1);
}

TEST_F(Dispatch, MirroredEmbeddedFlawSwapsTheHeightTips)
{
    const double t = 20.0, a = 2.0, c = 5.0, p = 4.0;
    const auto k = embedded(a, c, p, t, kGradient);
    const auto m = embedded(a, c, t - p - 2 * a, t, kGradient.mirrored());
    EXPECT_NEAR(m[0], k[2], 1e-9 * k[2]);
    EXPECT_NEAR(m[2], k[0], 1e-9 * k[0]);
    EXPECT_NEAR(m[1], k[1], 1e-9 * k[1]);
}

TEST_F(Dispatch, UnknownCaseWordEndsTheAnalysisWithStop99)
{
    std::string word = "SC02", variant = "SC02_1";
    int status = 0;
    double K[4];
    try {
        ksol_flaw(status, 7, 1.0, 2.0, 5.0, 20.0, word, variant, 400.0, 0.0, 0.0, 100, kGradient.x, kGradient.s, K);
        FAIL() << "no stop";
    } catch (const LibraryStop& stop) {
        EXPECT_NE(stop.message().find("99"), std::string::npos);
    }
    EXPECT_EQ(word, "SC02");
    double k1, k2, k3, k4;
    EXPECT_THROW(ksol_select("EC04", "EC02  ", 1, 2, 20, 5, k1, k2, k3, k4, 100, kGradient.x, kGradient.s),
                 LibraryStop);
}

TEST_F(Dispatch, LongerProfilesAreCutToTheWorkingCopies)
{
    // Callers pass 100 points; more are not copied past the working arrays.
    std::vector<double> x(150), s(150, 100.0);
    for (int i = 0; i < 150; ++i) x[i] = i / 99.0;
    std::string word = "EC02", variant = "EC02  ";
    int status = 0;
    double K[4];
    ksol_flaw(status, 7, 1.0, 2.0, 5.0, 20.0, word, variant, 400.0, 0.0, 0.0, 150, x.data(), s.data(), K);
    EXPECT_TRUE(std::isfinite(K[0]));
    word = "SC02";
    sc17_adapter_od(status, 3, 4.0, 8.0, 0.0, 20.0, word, variant, 400.0, 0.0, 0.0, 150, x.data(), s.data(), K);
    EXPECT_TRUE(std::isfinite(K[0]));
}
