#pragma once
// The series of the FAD screen: per FAD choice (1 single-phase options; 2, 3, 4 the reeling,
// installation and service phases of options 2, 6 and 9) the number of flaw-stage series, the crack
// code and point count of each, its FAD curves, assessment points and plot limits.

namespace corvane {

// One choice's history set and result set. Inputs: Lr/Kr histories (3, 0:1000, 3), Kr/Lr FAD curve
// arrays (2, 3, 3, 100) and the set's first/last recorded steps. Outputs: curves (2 flaws, 2 axes,
// 3 series, 3 points, 100; flaw 1 the final flaw), points (2 axes, 3 series, 3 points, 1000), limits
// (2 axes, 3 series, 3 points).
struct FadSeriesSet {
    const double *lr_hist, *kr_hist, *kr_curve, *lr_curve;
    const int *first, *last;
    double *curves, *points, *limits;
};

// sets: history sets 1..4 with the result sets of the choices; the code arrays of the choices; outputs
// ntrans(4), ntrans_ncode(4, 3), ntrans_points(4, 3).
void fad_plot_series(const int* integers, const double* properties, const FadSeriesSet (&sets)[4], const int* lives,
                     const int* lcode, const int* lcodereel, const int* lcodeinstall, const int* lcodeservice,
                     int* ntrans, int* ntrans_ncode, int* ntrans_points);

// Positions in the result arrays (indices from 1).
constexpr int fad_series_curve_ix(int flaw, int axis, int series, int k, int i)
{
    return (flaw - 1) + 2 * (axis - 1) + 4 * (series - 1) + 12 * (k - 1) + 36 * (i - 1);
}
constexpr int fad_series_point_ix(int axis, int series, int k, int m)
{
    return (axis - 1) + 2 * (series - 1) + 6 * (k - 1) + 18 * (m - 1);
}
constexpr int fad_series_limit_ix(int axis, int series, int k) { return (axis - 1) + 2 * (series - 1) + 6 * (k - 1); }

}  // namespace corvane
