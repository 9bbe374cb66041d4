// Final-state assessment after a service fatigue run, everything with the library's own routines.
#include <gtest/gtest.h>

#include <cmath>

#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "critical/final_state.hpp"
#include "growth/services.hpp"
#include "interface/material_builders.hpp"
#include "support/run_fixture.hpp"

using namespace corvane;
using namespace corvane::testing;

namespace {

struct Assessed {
    StageHistory lr{}, kr{}, k{}, kmat{}, j{}, jmat{};
    FadCurves fkr{}, flr{};
    int first[3] = {-1, -1, -1}, last[3] = {-1, -1, -1};
};

void assess(RunCall& r, Assessed& out, int stage)
{
    const CaseProfiles profiles{.cs = r.curve_s.data(),
                                .cp = r.curve_p.data(),
                                .xpos = r.xpos.data(),
                                .membrane = r.membrane.data(),
                                .bend = r.bend.data(),
                                .misalign = r.misalign.data()};
    const StageHistories hist{.size = r.sh,
                              .lr = out.lr,
                              .kr = out.kr,
                              .offset = r.oh,
                              .kr_curve = out.fkr,
                              .lr_curve = out.flr,
                              .first_step = out.first,
                              .last_step = out.last,
                              .k = out.k,
                              .kmat = out.kmat,
                              .j = out.j,
                              .jmat = out.jmat};
    assess_final_state(
        r.ints.data(), r.props.data(), profiles, r.residual.data(), hist, r.lstop, r.lflag, r.lcode, r.life, stage, 1);
}

RunCall surface_run(int nclad)
{
    RunCall r;
    el(r.ints, CORVANE_I11_nccode) = 3;
    el(r.ints, CORVANE_I07_nyears) = 12;
    el(r.ints, CORVANE_I34_Nclad) = nclad;
    el(r.props, CORVANE_P101_ttclad) = nclad ? 3.0 : 0.0;
    el(r.props, CORVANE_P08_xkc) = 150.0;
    el(r.props, CORVANE_P63_height) = 4.0;
    el(r.props, CORVANE_P64_twob) = 30.0;
    el(r.props, CORVANE_P69_pipeOD) = 508.0;
    el(r.props, CORVANE_P40_sworst_tension_service) = 120.0;
    r.tmax[0] = 120.0;
    r.cycles[0] = 5000.0;
    return r;
}

}  // namespace

TEST(FinalStateReal, TwelvePeriodsGiveThirteenAssessmentPoints)
{
    RunCall r = surface_run(0);
    r.run();
    ASSERT_EQ(r.lstop, 0);
    Assessed a;
    assess(r, a, 1);
    EXPECT_EQ(a.first[0], 0);
    EXPECT_EQ(a.last[0], 12);
    const double jmat = (1.0 - 0.09) * 150.0 * 150.0 / 207000.0;
    for (int n = 0; n <= 12; ++n) {
        for (int p = 1; p <= 3; ++p) {
            EXPECT_DOUBLE_EQ(a.jmat.at(1, n, p), jmat) << n;
            EXPECT_DOUBLE_EQ(a.kmat.at(1, n, p), 150.0) << n;
            EXPECT_DOUBLE_EQ(a.kr.at(1, n, p), a.k.at(1, n, p) / 150.0) << n;
        }
        EXPECT_GT(a.lr.at(1, n, 1), 0.0);
        if (n > 0) {
            EXPECT_GT(a.k.at(1, n, 1), a.k.at(1, n - 1, 1)) << n;  // the flaw grows
        }
    }
    EXPECT_EQ(a.k.at(1, 13, 1), 0.0);
    // Both curves of stage 1 are traced.
    for (int curve = 1; curve <= 2; ++curve) {
        EXPECT_GT(a.flr.at(curve, 1, 1, 100), a.flr.at(curve, 1, 1, 1)) << curve;
        EXPECT_GT(a.fkr.at(curve, 1, 1, 1), 0.0) << curve;
    }
    EXPECT_EQ(a.flr.at(1, 2, 1, 50), 0.0);  // no other stage touched
}

TEST(FinalStateReal, CladPipeRunAndAssessment)
{
    RunCall r = surface_run(1);
    r.run();
    EXPECT_EQ(r.lstop, 0);
    EXPECT_GT(r.a1ser, 4.0);
    Assessed a;
    assess(r, a, 1);
    EXPECT_EQ(a.last[0], 12);
    for (int p = 1; p <= 2; ++p) {
        EXPECT_GT(a.kmat.at(1, 12, p), 0.0);
        EXPECT_NEAR(a.kr.at(1, 12, p), a.k.at(1, 12, p) / a.kmat.at(1, 12, p), 1e-12);
    }
}

TEST(FinalStateReal, ThroughWallJAgreesWithThePlateSolution)
{
    // The example run's 20 mm through-wall flaw in a 10 m pipe is a crack in a wide plate: K = sigma
    // sqrt(pi c) (Irwin); with the reference stress below the curve's first point the strain is
    // elastic, so J = (1 - nu^2) K^2 / E (1 + Lr^2 / 2), Lr the axial stress over 0.99 sy.
    RunCall r;
    el(r.ints, CORVANE_I07_nyears) = 2;
    r.run();
    ASSERT_EQ(r.lstop, 0);
    Assessed a;
    assess(r, a, 1);
    const double sigma = 100.0, c = 0.010, nu = 0.3, E = 207000.0, lr = sigma / (sp(0.99) * 450.0);
    const double K = sigma * std::sqrt(M_PI * c);
    const double J = (1.0 - nu * nu) * K * K / E * (1.0 + lr * lr / 2.0);
    EXPECT_NEAR(a.j.at(1, 0, 1), J, 2e-3 * J);
    EXPECT_NEAR(a.lr.at(1, 0, 1), lr, 2e-3 * lr);
}

TEST(FinalStateReal, CurvesNeverRiseAndPassThroughTheirOwnAssessmentPoints)
{
    // A yield-magnitude residual (yield at the outer surface, falling linearly to minus yield at the
    // bore) under the shakedown cap, on a continuously yielding Ramberg-Osgood curve: the elastic
    // total passes the proof stress at every load along the curve somewhere in the wall.
    RunCall r = surface_run(0);
    r.run();
    ASSERT_EQ(r.lstop, 0);
    el(r.ints, CORVANE_I57_NShakedown) = 0;
    int stress_flag = 0, plastic_flag = 0;
    build_material_curve(0, 207000.0, 1.0, 10.0, 450.0, 0, nullptr, nullptr, r.curve_s.data(), r.curve_p.data(),
                         stress_flag, plastic_flag);
    for (int i = 0; i < 100; ++i) r.residual[i] = 450.0 * (1.0 - 2.0 * r.xpos[i]);
    Assessed a;
    assess(r, a, 1);
    ASSERT_EQ(a.last[0], 12);
    for (int curve = 1; curve <= 2; ++curve)
        for (int p = 1; p <= 2; ++p) {
            for (int i = 1; i < 100; ++i)
                EXPECT_LE(a.fkr.at(curve, 1, p, i + 1), a.fkr.at(curve, 1, p, i) + 0.001)
                    << "curve " << curve << ", point " << p << ", step " << i;
            // The curve at its flaw's Lr is sqrt(Je/J) of that flaw's assessment point.
            const int n = curve == 1 ? a.first[0] : a.last[0];
            const double lr = a.lr.at(1, n, p), K = a.k.at(1, n, p);
            const double kr = std::sqrt((1.0 - 0.09) * K * K / 207000.0 / a.j.at(1, n, p));
            int i = 1;
            while (i < 99 && a.flr.at(curve, 1, p, i + 1) < lr) ++i;
            const double l0 = a.flr.at(curve, 1, p, i), l1 = a.flr.at(curve, 1, p, i + 1);
            ASSERT_TRUE(l0 <= lr && lr <= l1) << curve << " " << p;
            const double on_curve = a.fkr.at(curve, 1, p, i) +
                                    (lr - l0) / (l1 - l0) * (a.fkr.at(curve, 1, p, i + 1) - a.fkr.at(curve, 1, p, i));
            EXPECT_NEAR(on_curve, kr, 0.002) << "curve " << curve << ", point " << p;
        }
}
