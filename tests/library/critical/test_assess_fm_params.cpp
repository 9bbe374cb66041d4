/*
 * Checks one option-3 pass of assess_fm_params by the history arrays, flags and file it leaves
 * behind. Pass adds a transition setting, the service years and a toughness to the shared inputs,
 * and its run() hands them over with the two critical sizes. With a service history the flaw must
 * appear as step zero and the file stay empty; with zero years the detailed J block must be
 * written. The expected Lr is worked out separately with limit_load_plain.
 */
#include <cmath>
#include <string>
#include <vector>

#include "collapse_j/limit_load.hpp"
#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "critical/assess_fm_params.hpp"
#include "fad_fixture.hpp"

using corvane::el;

using namespace fadtest;

namespace {

struct Pass : Option3Inputs {
    int lstop = -1, lflag[3] = {}, lcode[3] = {};

    Pass(int nccode, int nyears) : Option3Inputs(nccode)
    {
        el(integers, CORVANE_I03_ntransition) = 2;
        el(integers, CORVANE_I07_nyears) = nyears;
        el(properties, CORVANE_P08_xkc) = 120;
    }
    void run(double a1crit, double a2crit)
    {
        assess_fm_params(integers.data(),
                         properties.data(),
                         profiles(),
                         residual.data(),
                         h.arrays(),
                         a1crit,
                         a2crit,
                         lstop,
                         lflag,
                         lcode);
    }
};

}  // namespace

TEST_F(FadFile, Option3PassStoresTheCriticalFlawAsStepZero)
{
    for (int nccode : {3, 7, 8}) {
        Pass p(nccode, 10);
        // A stale first step, so that the 0 checked below can only have been written by the pass.
        p.h.first[0] = 5;
        p.run(6.0, 60.0);
        EXPECT_EQ(p.lstop, 0);
        EXPECT_EQ(p.h.first[0], 0);
        EXPECT_EQ(p.h.last[0], 0);
        // J equivalent of the toughness in plane strain, (1 - 0.3^2) Kmat^2 / E: 0.91 x 14400 /
        // 207000 = 0.0633 MPa m.
        const double jmat = (1 - 0.09) * 120.0 * 120.0 / 207000.0;
        for (int k = 1; k <= 3; ++k) {
            const int ix = hist_ix(1, 0, k);
            EXPECT_EQ(p.h.kmat[ix], 120.0);
            EXPECT_DOUBLE_EQ(p.h.jmat[ix], jmat);
            EXPECT_DOUBLE_EQ(p.h.kr[ix], p.h.k[ix] / 120.0);
            // Lr belongs to the whole flaw, so the three points must hold the same number, while K
            // and Kr may differ between them.
            EXPECT_EQ(p.h.lr[ix], p.h.lr[hist_ix(1, 0, 1)]);
        }
        EXPECT_GT(p.h.k[hist_ix(1, 0, 1)], 0.0);
        EXPECT_GT(p.h.lr[hist_ix(1, 0, 1)], 0.0);
        EXPECT_EQ(p.h.size[hist_ix(1, 0, 1)], 6.0);
        EXPECT_EQ(p.h.size[hist_ix(1, 0, 2)], 60.0);
        // The flaw assessed, in metres: half of a1crit for embedded and through-wall flaws, half of
        // a2crit as half-length; Lr of that flaw under the case's worst loads.
        const double u = sp(0.001), t = u * 20.0, Ro = u * 323.9 / 2.0, Rm = (Ro + (Ro - t)) / 2.0;
        double a = u * (nccode == 3 ? 6.0 : 3.0), offset = u * 8.0, press = 5.0, tension = 50.0, bend = 100.0;
        double lr = -1.0;
        limit_load_plain(nccode, a, u * 30.0, Rm, t, offset, press, 1.0, tension, 0.0, bend, 450.0, lr);
        // Compared exactly, so the lengths above are scaled with the single-precision 0.001; a
        // double-precision factor could change the last digits.
        EXPECT_EQ(p.h.lr[hist_ix(1, 0, 1)], lr) << nccode;
        EXPECT_GT(p.h.j[hist_ix(1, 0, 1)], 0.0);
        if (nccode == 7) {
            for (int col = 1; col <= 3; ++col) EXPECT_EQ(p.h.offset[offset_ix(0, col)], 8.0);
        }
        for (int k = 1; k <= 3; ++k)
            for (int i = 1; i <= 100; ++i) {
                EXPECT_EQ(p.h.kr_curve[fad_curve_ix(2, 1, k, i)], p.h.kr_curve[fad_curve_ix(1, 1, k, i)]);
                EXPECT_EQ(p.h.lr_curve[fad_curve_ix(2, 1, k, i)], p.h.lr_curve[fad_curve_ix(1, 1, k, i)]);
            }
        EXPECT_GT(p.h.lr_curve[fad_curve_ix(1, 1, 1, 100)], 1.0);
        EXPECT_EQ(el(p.integers, CORVANE_I03_ntransition), 2);
    }
    EXPECT_EQ(contents(), "");  // the pass itself writes nothing with a service history
}

TEST_F(FadFile, Option3PassWithoutServiceHistoryWritesTheDetailedBlock)
{
    // Zero years and zero sizes: four heading lines and 100 load rows make the 104 lines expected.
    Pass p(3, 0);
    p.run(0.0, 0.0);
    const auto l = FadFile::lines(contents());
    ASSERT_EQ(l.size(), 104u);
    EXPECT_EQ(l[1], "  DETAILED J RESULTS");
    for (int k = 1; k <= 3; ++k) {
        // A flaw of zero size is stored with K and Lr of 0 and a toughness of 1, not the 120 that
        // Pass sets.
        EXPECT_EQ(p.h.k[hist_ix(1, 0, k)], 0.0);
        EXPECT_EQ(p.h.kmat[hist_ix(1, 0, k)], 1.0);
        EXPECT_EQ(p.h.lr[hist_ix(1, 0, k)], 0.0);
    }
    // The listing writes the transition setting back as 0.
    EXPECT_EQ(el(p.integers, CORVANE_I03_ntransition), 0);
    EXPECT_EQ(p.lcode[0], 3);
}
