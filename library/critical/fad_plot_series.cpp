/*
 * Rearranges the recorded FAD histories into plot series for four choices: one for single-phase
 * options, then reeling, installation and service. The series counts are settled first, because
 * the codes, point counts and fills all loop up to them. fill_choice then copies curves and
 * assessment points for each series and sets the axis limits.
 */
#include "critical/fad_plot_series.hpp"

#include <algorithm>

#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "critical/fad_layout.hpp"

namespace corvane {

namespace {

constexpr int kMaxSlots = 1000;

// Crack-front points of series j of a choice with n series.
int series_points(int n, int j, int code)
{
    // Three series mean the full run from embedded to through-wall, so the points go 3, 2, 1 by
    // position and the code is not consulted.
    if (n == 3) return 4 - j;
    if (code == 7) return 3;
    if (code == 3 || code == 4) return 2;
    return 1;
}

void fill_choice(const FadSeriesSet& c, const int* codes, int n)
{
    for (int j = 1; j <= n; ++j) {
        const int np = series_points(n, j, codes[j - 1]);
        const int first = c.first[j - 1], last = c.last[j - 1];
        for (int p = 1; p <= np; ++p) {
            for (int i = 1; i <= 100; ++i) {
                // The flaw index is crossed on purpose of layout: source flaw 1 lands in slot 2
                // and flaw 2 in slot 1. The second index is 1 for Lr and 2 for Kr.
                c.curves[fad_series_curve_ix(2, 1, j, p, i)] = c.lr_curve[fad_curve_ix(1, j, p, i)];
                c.curves[fad_series_curve_ix(2, 2, j, p, i)] = c.kr_curve[fad_curve_ix(1, j, p, i)];
                c.curves[fad_series_curve_ix(1, 1, j, p, i)] = c.lr_curve[fad_curve_ix(2, j, p, i)];
                c.curves[fad_series_curve_ix(1, 2, j, p, i)] = c.kr_curve[fad_curve_ix(2, j, p, i)];
            }
            // Recorded steps inside the history; later steps than the 1000th share the last slot.
            const int from = std::max(first, 0), to = std::min(last, kHistSteps - 1);
            for (int N = from; N <= to; ++N) {
                // Slots count from the stage's first step: with first 41, step 41 takes slot 1 and
                // step 60 slot 20.
                const int m = std::clamp(N - first + 1, 1, kMaxSlots);
                const double lr = c.lr_hist[hist_ix(j, N, p)];
                const double kr = c.kr_hist[hist_ix(j, N, p)];
                c.points[fad_series_point_ix(1, j, p, m)] = lr;
                c.points[fad_series_point_ix(2, j, p, m)] = kr;
                if (N == to) {  // the last recorded step held in the history
                    // The limits follow the last step, not the largest value: Lr 1.2 gives 1.6 and
                    // Lr 1.7 gives 1.8. With no step in range they are left unwritten.
                    c.limits[fad_series_limit_ix(1, j, p)] = std::max(lr + sp(0.1), 1.6);
                    c.limits[fad_series_limit_ix(2, j, p)] = std::max(kr + sp(0.1), 1.1);
                }
            }
        }
    }
}

}  // namespace

void fad_plot_series(const int* integers, const double* properties, const FadSeriesSet (&sets)[4], const int* lives,
                     const int* lcode, const int* lcodereel, const int* lcodeinstall, const int* lcodeservice,
                     int* ntrans, int* ntrans_ncode, int* ntrans_points)
{
    (void)properties;
    (void)lives;
    const int option = el(integers, CORVANE_I02_ioption);
    const int ntransition = el(integers, CORVANE_I03_ntransition);
    const bool multi = option == 2 || option == 6 || option == 9;

    // 1. Reset.
    for (int k = 0; k < 4; ++k) ntrans[k] = 0;
    for (int i = 0; i < 12; ++i) ntrans_ncode[i] = 0;

    // 2. Series counts.
    // Raised to 2 and then to 3 by the later stage codes.
    auto raised = [](int n, const int* codes) { return codes[2] > 0 ? 3 : (codes[1] > 0 ? 2 : n); };
    // Without transitions a choice has at most one series, whatever its later stage codes say.
    if (ntransition == 0) {
        if (!multi) {
            ntrans[0] = 1;
        } else {
            ntrans[1] = 1;
            ntrans[2] = lcodeinstall[0] > 0 ? 1 : 0;
            ntrans[3] = lcodeservice[0] > 0 ? 1 : 0;
        }
    } else if (ntransition == 1 || ntransition == 2) {
        switch (option) {
        case 3:
        case 5:
        case 7:
        case 11:
        case 13:
        case 14:
        case 15:
            ntrans[0] = 1;
            break;
        case 1:
        case 4:
        case 8:
        case 10:
        case 12:
            // Codes 7, 3, 8 give three series and 7, 3, 0 give two.
            ntrans[0] = raised(1, lcode);
            break;
        case 2:
        case 9:
            ntrans[1] = raised(1, lcodereel);
            // A phase whose first code is 0 starts from no series, though a positive later code
            // still raises the count.
            ntrans[2] = raised(lcodeinstall[0] == 0 ? 0 : 1, lcodeinstall);
            ntrans[3] = raised(lcodeservice[0] == 0 ? 0 : 1, lcodeservice);
            break;
        default:
            break;
        }
    }

    // 3. Codes and point counts (1 to 1000 points whatever the recorded steps say).
    const int* codes[4] = {lcode, lcodereel, lcodeinstall, lcodeservice};
    for (int k = 1; k <= 4; ++k)
        for (int j = 1; j <= ntrans[k - 1]; ++j) {
            ntrans_ncode[(k - 1) + 4 * (j - 1)] = codes[k - 1][j - 1];
            // First 41 and last 60 give 20 points; 0 to 1000 gives 1001, cut to 1000; a last
            // before first gives 1. Entries beyond the series count are not reset.
            const long count = static_cast<long>(sets[k - 1].last[j - 1]) - sets[k - 1].first[j - 1] + 1;
            ntrans_points[(k - 1) + 4 * (j - 1)] = static_cast<int>(std::clamp(count, 1L, long{kMaxSlots}));
        }

    // 4-6. Curves, assessment points and plot limits.
    if (!multi)
        fill_choice(sets[0], codes[0], ntrans[0]);
    else
        for (int k = 2; k <= 4; ++k) fill_choice(sets[k - 1], codes[k - 1], ntrans[k - 1]);
}

}  // namespace corvane
