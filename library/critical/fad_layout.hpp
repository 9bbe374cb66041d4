#pragma once
// Element positions in the assessment-history and FAD arrays that the analysis entry owns (column-major,
// first index fastest). Indices are the arrays' own: stages, points, flaws and curve points from 1,
// history steps from 0.

namespace corvane {

inline constexpr int kHistSteps = 1001;  // steps 0..1000
inline constexpr int kHistSize = 3 * kHistSteps * 3;  // (3 stages, 0:1000, 3 points or components)
inline constexpr int kOffsetHistSize = kHistSteps * 3;  // (0:1000, 3 stages)
inline constexpr int kFadCurveSize = 2 * 3 * 3 * 100;  // (2 flaws, 3 stages, 3 points, 100)

// (stage, step, point) of a double(3, 0:1000, 3) history.
constexpr int hist_ix(int stage, int step, int k) { return (stage - 1) + 3 * step + 3 * kHistSteps * (k - 1); }
// (step, column) of a double(0:1000, 3) offset history.
constexpr int offset_ix(int step, int col) { return step + kHistSteps * (col - 1); }
// (flaw, stage, point, i) of a double(2, 3, 3, 100) FAD curve array.
constexpr int fad_curve_ix(int flaw, int stage, int k, int i)
{
    return (flaw - 1) + 2 * (stage - 1) + 6 * (k - 1) + 18 * (i - 1);
}

// The arrays of one history set, laid out as above: sizes, Lr, Kr, offsets, the Kr and Lr FAD curves,
// K, Kmat, J and Jmat, and the first and last recorded steps of each stage.
struct HistoryArrays {
    double *size, *lr, *kr, *offset, *kr_curve, *lr_curve, *k, *kmat, *j, *jmat;
    int *first_step, *last_step;
};

}  // namespace corvane
