#pragma once
// Final-state assessment of one flaw stage of a growth run: an assessment point (K, Kmat, Kr, J,
// Jmat, Lr at each crack-front point) for every valid point of the stage's size history, and the
// failure assessment curves of the flaw at the first and at the last valid point.
#include "critical/ductile_case.hpp"
#include "growth/history.hpp"

namespace corvane {

// The history set a final-state assessment reads (sizes, offsets) and writes (the assessment points,
// FAD curves and the stage's first and last valid points).
struct StageHistories {
    const SizeHistory& size;
    StageHistory &lr, &kr;
    const OffsetHistory& offset;
    FadCurves &kr_curve, &lr_curve;
    int *first_step, *last_step;
    StageHistory &k, &kmat, &j, &jmat;
};

// The histories of a set with these members (the analysis entry's history sets).
template <class Set>
StageHistories stage_histories(Set& s)
{
    return StageHistories{.size = s.size,
                          .lr = s.lr,
                          .kr = s.kr,
                          .offset = s.offset,
                          .kr_curve = s.kr_curve,
                          .lr_curve = s.lr_curve,
                          .first_step = s.first_step,
                          .last_step = s.last_step,
                          .k = s.k,
                          .kmat = s.kmat,
                          .j = s.j,
                          .jmat = s.jmat};
}

// integers and properties hold element n at [n-1]; lflag, lcode and life hold stage s at [s-1];
// first_step and last_step likewise. The three distributions and the residual profile are read as
// given (a stage that the run mirrored is assessed on mirrored copies; the caller's arrays are not
// changed).
void assess_final_state(const int* integers, const double* properties, const CaseProfiles& in,
                        const double* residual_profile100, const StageHistories& hist, int lstop, const int* lflag,
                        const int* lcode, const int* life, int stage, int material_set);

}  // namespace corvane
