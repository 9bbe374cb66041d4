/*
 * Checks how fad_plot_series turns assessment histories and curves into plot series for four
 * result sets. A Series owns the input and output arrays; a test fills in crack codes, step ranges
 * and values, calls run() and reads the results through code(), count() and the index helpers. In
 * these tests set 1 serves the options without phases through lcode, while sets 2 to 4 take the
 * reeling, installation and service codes of phased options. Output arrays start at -1, so an
 * entry still at -1 was not written.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "critical/fad_layout.hpp"
#include "critical/fad_plot_series.hpp"

using namespace corvane;

namespace {

// The arrays are grouped by result set, and the step ranges hold three stages for each. The
// structure must outlive the call, as the sets hold plain pointers into its vectors.
struct Series {
    std::vector<int> integers = std::vector<int>(100, 0);
    std::vector<double> properties = std::vector<double>(300, 0.0);
    std::vector<double> lr[4], kr[4], krc[4], lrc[4], curves[4], points[4], limits[4];
    int lcode[3] = {}, lreel[3] = {}, linst[3] = {}, lserv[3] = {}, lives[3] = {};
    int first[4][3] = {}, last[4][3] = {};
    int ntrans[4] = {}, ncode[12] = {}, npoints[12] = {};

    Series(int option, int ntransition)
    {
        el(integers, CORVANE_I02_ioption) = option;
        el(integers, CORVANE_I03_ntransition) = ntransition;
        for (int k = 0; k < 4; ++k) {
            lr[k].assign(kHistSize, 0.0);
            kr[k].assign(kHistSize, 0.0);
            krc[k].assign(kFadCurveSize, 0.0);
            lrc[k].assign(kFadCurveSize, 0.0);
            // 3600 is 2 flaws x 2 coordinates x 3 series x 3 points x 100 curve points. Likewise
            // 18000 is 2 x 3 x 3 x 1000 history points, and 18 is 2 x 3 x 3 limits.
            curves[k].assign(3600, -1.0);
            points[k].assign(18000, -1.0);
            limits[k].assign(18, -1.0);
        }
    }
    void run()
    {
        // Built afresh at each call, so changes a test makes to the vectors beforehand are picked
        // up.
        FadSeriesSet sets[4];
        for (int k = 0; k < 4; ++k)
            sets[k] = FadSeriesSet{.lr_hist = lr[k].data(),
                                   .kr_hist = kr[k].data(),
                                   .kr_curve = krc[k].data(),
                                   .lr_curve = lrc[k].data(),
                                   .first = first[k],
                                   .last = last[k],
                                   .curves = curves[k].data(),
                                   .points = points[k].data(),
                                   .limits = limits[k].data()};
        fad_plot_series(
            integers.data(), properties.data(), sets, lives, lcode, lreel, linst, lserv, ntrans, ncode, npoints);
    }
    // Both indices count from 1 and the set runs fastest: set 4, series 2 is element 3 + 4 x 1 =
    // 7.
    int code(int k, int j) const { return ncode[(k - 1) + 4 * (j - 1)]; }
    int count(int k, int j) const { return npoints[(k - 1) + 4 * (j - 1)]; }
};

}  // namespace

TEST(FadPlotSeries, Option1SurfaceFlawThroughWall)
{
    // One transition, from a surface flaw (3) to a through-wall flaw (8), gives two series, one
    // for each code set below.
    Series s(1, 1);
    s.lcode[0] = 3;
    s.lcode[1] = 8;
    s.first[0][0] = 0;
    s.last[0][0] = 4;
    s.first[0][1] = 5;
    s.last[0][1] = 9;
    for (int p = 1; p <= 3; ++p)
        for (int i = 1; i <= 100; ++i)
            for (int j = 1; j <= 2; ++j) {
                // The two flaws get different slopes so that a swap shows: at curve point 50 the
                // initial flaw has Lr 0.5 and the final one 1.0.
                s.lrc[0][fad_curve_ix(1, j, p, i)] = 0.01 * i;  // initial flaw
                s.krc[0][fad_curve_ix(1, j, p, i)] = 1.0 - 0.001 * i;
                s.lrc[0][fad_curve_ix(2, j, p, i)] = 0.02 * i;  // final flaw
                s.krc[0][fad_curve_ix(2, j, p, i)] = 1.0 - 0.002 * i;
            }
    s.run();
    EXPECT_EQ(s.ntrans[0], 2);
    EXPECT_EQ(s.ntrans[1] + s.ntrans[2] + s.ntrans[3], 0);
    EXPECT_EQ(s.code(1, 1), 3);
    EXPECT_EQ(s.code(1, 2), 8);
    // Counts include both end steps: 4 - 0 + 1 and 9 - 5 + 1 are both 5.
    EXPECT_EQ(s.count(1, 1), 5);
    EXPECT_EQ(s.count(1, 2), 5);
    // Flaws swap: the initial flaw becomes flaw 2 of the result set.
    EXPECT_EQ(s.curves[0][fad_series_curve_ix(2, 1, 1, 2, 50)], 0.5);
    EXPECT_EQ(s.curves[0][fad_series_curve_ix(1, 1, 1, 2, 50)], 1.0);
    // The second index picks the coordinate, 1 for Lr and 2 for Kr; the final flaw's Kr at point
    // 100 is 1 - 0.002 x 100 = 0.8.
    EXPECT_EQ(s.curves[0][fad_series_curve_ix(1, 2, 1, 1, 100)], 0.8);
    // Series 1 copies two points, series 2 one.
    EXPECT_EQ(s.curves[0][fad_series_curve_ix(1, 1, 1, 3, 1)], -1.0);
    EXPECT_EQ(s.curves[0][fad_series_curve_ix(1, 1, 2, 1, 1)], 0.02);
    EXPECT_EQ(s.curves[0][fad_series_curve_ix(1, 1, 2, 2, 1)], -1.0);
}

TEST(FadPlotSeries, EmbeddedFlawWithThreeStagesUsesThreeTwoOnePoints)
{
    Series s(1, 1);
    s.lcode[0] = 7;
    s.lcode[1] = 7;  // the counts do not follow the codes when there are three series
    s.lcode[2] = 7;
    // Each stage holds a single step, and Lr is recorded at that step for all three points, so a
    // missing value can come only from the point count.
    for (int j = 0; j < 3; ++j) {
        s.first[0][j] = j;
        s.last[0][j] = j;
    }
    for (int j = 1; j <= 3; ++j)
        for (int p = 1; p <= 3; ++p) s.lr[0][hist_ix(j, j - 1, p)] = 0.5;
    s.run();
    EXPECT_EQ(s.ntrans[0], 3);
    for (int j = 1; j <= 3; ++j)
        for (int p = 1; p <= 3; ++p) {
            const double v = s.points[0][fad_series_point_ix(1, j, p, 1)];
            // Series 1 fills points 1 to 3, series 2 points 1 and 2, and series 3 point 1.
            EXPECT_EQ(v, p <= 4 - j ? 0.5 : -1.0) << j << " " << p;
        }
}

TEST(FadPlotSeries, PlotLimits)
{
    // The limits have floors of 1.6 for Lr and 1.1 for Kr. An Lr of 1.45 stays at the floor, while
    // 1.7 and 1.2 lie above theirs and get a margin of 0.1.
    struct L {
        double lr, kr, lr_limit, kr_limit;
    } cases[] = {{1.45, 0.2, 1.6, 1.1}, {1.7, 1.2, 1.7 + sp(0.1), 1.2 + sp(0.1)}, {0.0, 0.0, 1.6, 1.1}};
    for (const L& c : cases) {
        Series s(3, 0);
        s.lcode[0] = 8;
        s.lr[0][hist_ix(1, 0, 1)] = c.lr;
        s.kr[0][hist_ix(1, 0, 1)] = c.kr;
        s.run();
        EXPECT_EQ(s.ntrans[0], 1);
        EXPECT_EQ(s.count(1, 1), 1);  // option 3: first and last steps both 0
        EXPECT_DOUBLE_EQ(s.limits[0][fad_series_limit_ix(1, 1, 1)], c.lr_limit);
        EXPECT_DOUBLE_EQ(s.limits[0][fad_series_limit_ix(2, 1, 1)], c.kr_limit);
    }
    // Pins the expected value itself: sp(0.1) may differ from 0.1 by rounding, but by less than
    // 1e-8 here.
    EXPECT_NEAR(1.7 + sp(0.1), 1.8, 1e-8);
}

TEST(FadPlotSeries, PhasedOptionCounts)
{
    // A phase with a zero code gets no series, so reeling alone counts.
    Series s(9, 0);
    s.lreel[0] = 3;
    s.linst[0] = 0;
    s.run();
    EXPECT_EQ(s.ntrans[0], 0);
    EXPECT_EQ(s.ntrans[1], 1);
    EXPECT_EQ(s.ntrans[2], 0);
    EXPECT_EQ(s.ntrans[3], 0);

    // The sets count their series independently: two reeling codes, one installation code and two
    // service codes give 2, 1 and 2.
    Series t(2, 1);
    t.lreel[0] = 7;
    t.lreel[1] = 3;
    t.linst[0] = 3;
    t.lserv[0] = 3;
    t.lserv[1] = 8;
    t.run();
    EXPECT_EQ(t.ntrans[1], 2);
    EXPECT_EQ(t.ntrans[2], 1);
    EXPECT_EQ(t.ntrans[3], 2);
    EXPECT_EQ(t.code(4, 2), 8);

    Series u(6, 1);  // option 6 gets no series with a transition setting
    u.lreel[0] = 3;
    u.run();
    EXPECT_EQ(u.ntrans[0] + u.ntrans[1] + u.ntrans[2] + u.ntrans[3], 0);
}

// 1001 steps: 1000 points and slot 1000 holds step 1000; a count below 1 or a range beyond the history
// stays inside the arrays with a positive count.
TEST(FadPlotSeries, StepCountsOutsideOneToThousand)
{
    Series s(4, 0);
    s.lcode[0] = 8;
    s.last[0][0] = 1000;
    // Lr equals the step number, so each plotted point tells which step it came from.
    for (int n = 0; n <= 1000; ++n) s.lr[0][hist_ix(1, n, 1)] = n;
    s.run();
    EXPECT_EQ(s.count(1, 1), 1000);
    EXPECT_EQ(s.points[0][fad_series_point_ix(1, 1, 1, 1000)], 1000.0);
    // Slot 999 holds step 998 because the slots start at step 0; step 999 is the one that drops
    // out when the last slot takes step 1000.
    EXPECT_EQ(s.points[0][fad_series_point_ix(1, 1, 1, 999)], 998.0);

    Series t(4, 0);
    t.lcode[0] = 8;
    t.first[0][0] = 7;
    t.last[0][0] = 3;  // nothing recorded
    t.run();
    // The range gives 3 - 7 + 1 = -3 steps; the count is raised to 1, but no point is copied.
    EXPECT_EQ(t.count(1, 1), 1);
    EXPECT_EQ(t.points[0][fad_series_point_ix(1, 1, 1, 1)], -1.0);

    Series u(4, 0);
    u.lcode[0] = 8;
    // The range is cut to the steps 0 to 1000 that the history holds, after which the cap of 1000
    // points applies as in the first case.
    u.first[0][0] = -5000;
    u.last[0][0] = 5000;
    for (int n = 0; n <= 1000; ++n) u.lr[0][hist_ix(1, n, 1)] = n;
    u.run();
    EXPECT_EQ(u.count(1, 1), 1000);
    EXPECT_EQ(u.points[0][fad_series_point_ix(1, 1, 1, 1000)], 1000.0);
    // The plot limits come from the last step the history holds.
    EXPECT_EQ(u.limits[0][fad_series_limit_ix(1, 1, 1)], 1000.0 + sp(0.1));
    // No Kr was recorded, so this limit stays at its floor.
    EXPECT_EQ(u.limits[0][fad_series_limit_ix(2, 1, 1)], 1.1);
}
