#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/elements.hpp"
#include "core/state.hpp"
#include "critical/final_state.hpp"
#include "support/growth_doubles.hpp"

using namespace corvane;
using namespace corvane::testing;

namespace {

struct Seen {
    int points = 0;
    std::vector<double> a, c, y;
    double membrane0 = 0, bend0 = 0, residual0 = 0;
    int curves = 0;
    double curve_a[3] = {};
    double curve_residual0 = 0;
};
Seen& seen()
{
    static Seen s;
    return s;
}

// K_p = 100 p a, Lr = 10 a, J_p = K_p^2 / E; the relaxed residual is the residual minus 1.
void point_double(const AssessCase& in, AssessFrame& fr, AssessPoint& out)
{
    Seen& s = seen();
    ++s.points;
    const double a = fr.a;
    s.a.push_back(a);
    s.c.push_back(in.c);
    s.y.push_back(fr.ligament);
    s.membrane0 = in.membrane[0];
    s.bend0 = in.bending[0];
    s.residual0 = in.residual[0];
    for (int i = 0; i < 100; ++i) fr.relaxed[i] = in.residual[i] - 1.0;
    out.k[0] = 100.0 * a;
    out.k[1] = 200.0 * a;
    out.k[2] = 300.0 * a;
    out.lr = 10.0 * a;
    for (int p = 0; p < 3; ++p) out.j[p] = out.k[p] * out.k[p] / in.E;
    if (in.nclad != 0) {
        out.jmat_p[0] = in.jmat_base;
        out.jmat_p[1] = in.jmat_clad;
        out.jmat_p[2] = in.jmat_base;
        out.kmat_p[0] = 1.0;
        out.kmat_p[1] = 2.0;
        out.kmat_p[2] = 3.0;
    }
}

void curve_double(const AssessCase& in, AssessFrame& fr, const FadSlot& slot)
{
    Seen& s = seen();
    ++s.curves;
    s.curve_a[slot.k] = fr.a;
    s.curve_residual0 = in.residual[0];
    slot.kr_out[(slot.k - 1) + 2 * (slot.m - 1)] = 0.5;
}

struct FinalCall {
    std::array<int, 100> ints{};
    std::array<double, 300> props{};
    std::array<double, 101> cs{}, cp{}, xpos{}, membrane{}, misalign{}, bend{}, residual{};
    SizeHistory sh{};
    OffsetHistory oh{};
    StageHistory lr{}, kr{}, k{}, kmat{}, j{}, jmat{};
    FadCurves fkr{}, flr{};
    int first[3] = {-1, -1, -1}, last[3] = {-1, -1, -1};
    int lflag[3] = {}, lcode[3] = {3, 0, 0}, life[3] = {};

    FinalCall()
    {
        el(ints, CORVANE_I01_munits) = 1;  // Metric
        el(props, CORVANE_P01_pois) = 0.3;
        el(props, CORVANE_P02_elmod) = 207000.0;
        el(props, CORVANE_P06_sy) = 450.0;
        el(props, CORVANE_P08_xkc) = 150.0;
        el(props, CORVANE_P67_www) = 20.0;
        el(props, CORVANE_P69_pipeOD) = 500.0;
        for (int i = 0; i <= 100; ++i) {
            membrane[i] = i;
            bend[i] = 2.0 * i;
            residual[i] = 3.0 * i;
        }
    }
    void run(int stage, int set = 1)
    {
        const CaseProfiles profiles{.cs = cs.data(),
                                    .cp = cp.data(),
                                    .xpos = xpos.data(),
                                    .membrane = membrane.data(),
                                    .bend = bend.data(),
                                    .misalign = misalign.data()};
        const StageHistories hist{.size = sh,
                                  .lr = lr,
                                  .kr = kr,
                                  .offset = oh,
                                  .kr_curve = fkr,
                                  .lr_curve = flr,
                                  .first_step = first,
                                  .last_step = last,
                                  .k = k,
                                  .kmat = kmat,
                                  .j = j,
                                  .jmat = jmat};
        assess_final_state(
            ints.data(), props.data(), profiles, residual.data(), hist, 0, lflag, lcode, life, stage, set);
    }
};

class FinalState : public ::testing::Test {
protected:
    ScopedGrowthServices services{[] {
        GrowthServices s = closed_form_services();
        s.assessment_point = point_double;
        s.fad_curve_build = curve_double;
        return s;
    }()};
    void SetUp() override
    {
        dstate() = DoubleState{};
        seen() = Seen{};
    }
};

}  // namespace

TEST_F(FinalState, EveryValidHistoryPointIsAssessed)
{
    FinalCall f;
    for (int n = 0; n <= 12; ++n) {
        f.sh.at(1, n, 1) = 5.0 + n;  // depth, mm
        f.sh.at(1, n, 2) = 40.0 + n;
    }
    f.sh.at(1, 14, 1) = 9.0;  // after a gap: not reached
    f.run(1);
    EXPECT_EQ(f.first[0], 0);
    EXPECT_EQ(f.last[0], 12);
    EXPECT_EQ(seen().points, 13);
    EXPECT_DOUBLE_EQ(seen().a[0], 0.005);  // surface flaw: the stored depth, in metres
    EXPECT_DOUBLE_EQ(seen().c[12], 0.026);  // half the stored length
    const double jmat = (1.0 - 0.09) * 150.0 * 150.0 / 207000.0;
    for (int n = 0; n <= 12; ++n)
        for (int p = 1; p <= 3; ++p) {
            EXPECT_DOUBLE_EQ(f.jmat.at(1, n, p), jmat);
            EXPECT_DOUBLE_EQ(f.kmat.at(1, n, p), 150.0);
            EXPECT_DOUBLE_EQ(f.kr.at(1, n, p), f.k.at(1, n, p) / 150.0);
            EXPECT_DOUBLE_EQ(f.lr.at(1, n, p), 10.0 * (0.005 + 0.001 * n));
        }
    EXPECT_EQ(seen().curves, 2);
    EXPECT_DOUBLE_EQ(seen().curve_a[1], 0.005);
    EXPECT_DOUBLE_EQ(seen().curve_a[2], 0.017);
    // Shakedown cap on: the curves take the residual the points start from (their steps cap it once),
    // not the relaxed residual of the last point.
    EXPECT_DOUBLE_EQ(seen().curve_residual0, 0.0);
    EXPECT_EQ(dstate().release_calls, 1);
    EXPECT_EQ(dstate().last_release_code, 3);
    EXPECT_DOUBLE_EQ(dstate().last_d_over_t, 25.0);
}

TEST_F(FinalState, LaterStageAndHalfSizesOfEmbeddedAndThroughWallFlaws)
{
    FinalCall f;
    f.lcode[0] = 7;
    f.lcode[1] = 3;
    f.lcode[2] = 8;
    for (int n = 7; n <= 9; ++n) {
        f.sh.at(3, n, 1) = 60.0;
        f.sh.at(3, n, 2) = 60.0;
    }
    f.sh.at(3, 10, 1) = sp(1e-5);  // neither valid nor the end of the scan
    f.sh.at(3, 11, 1) = 62.0;
    f.sh.at(3, 11, 2) = 62.0;
    f.run(3);
    EXPECT_EQ(f.first[2], 7);
    EXPECT_EQ(f.last[2], 11);
    EXPECT_DOUBLE_EQ(seen().a[0], 0.03);  // half the stored length
    EXPECT_EQ(dstate().table_builds, 0);  // through-wall: no tables
    EXPECT_EQ(dstate().release_calls, 0);
}

TEST_F(FinalState, MirroredStageLeavesTheCallersDistributionsUnchanged)
{
    FinalCall f;
    f.lcode[0] = 7;
    f.lcode[1] = 4;  // embedded flaw measured from the outer surface became a bore flaw
    el(f.ints, CORVANE_I57_NShakedown) = 1;  // no shakedown cap: the curves take the residual profile
    for (int n = 3; n <= 4; ++n) {
        f.sh.at(2, n, 1) = 8.0;
        f.sh.at(2, n, 2) = 30.0;
    }
    const auto membrane = f.membrane, bend = f.bend, residual = f.residual;
    f.run(2);
    EXPECT_DOUBLE_EQ(seen().membrane0, 99.0);
    EXPECT_DOUBLE_EQ(seen().bend0, 198.0);
    EXPECT_DOUBLE_EQ(seen().residual0, 297.0);
    EXPECT_DOUBLE_EQ(seen().curve_residual0, 297.0);
    EXPECT_EQ(f.membrane, membrane);
    EXPECT_EQ(f.bend, bend);
    EXPECT_EQ(f.residual, residual);
    EXPECT_EQ(dstate().last_selector, 2);

    // The same stage without the mirror condition sees the distributions as given.
    seen() = Seen{};
    f.lcode[1] = 3;
    f.run(2);
    EXPECT_DOUBLE_EQ(seen().membrane0, 0.0);
}

TEST_F(FinalState, CladPipeTakesThePerPointToughness)
{
    FinalCall f;
    el(f.ints, CORVANE_I34_Nclad) = 1;
    el(f.props, CORVANE_P101_ttclad) = 3.0;
    el(f.props, CORVANE_P131_pois_clad) = 0.3;
    el(f.props, CORVANE_P132_elmod_clad) = 200000.0;
    el(f.props, CORVANE_P138_xkc_clad) = 100.0;
    f.sh.at(1, 0, 1) = 4.0;
    f.sh.at(1, 0, 2) = 20.0;
    f.run(1);
    EXPECT_EQ(seen().points, 1);
    EXPECT_DOUBLE_EQ(f.kmat.at(1, 0, 2), 2.0);
    EXPECT_DOUBLE_EQ(f.kr.at(1, 0, 3), f.k.at(1, 0, 3) / 3.0);
    EXPECT_DOUBLE_EQ(f.jmat.at(1, 0, 2), (1.0 - 0.09) * 100.0 * 100.0 / 200000.0);
    EXPECT_DOUBLE_EQ(dstate().last_d_over_t, 500.0 / 23.0);
}
