#pragma once
// The FAD output of option 3: the assessment point and J-based FAD curve of the critical flaw (stored as
// step 0 of stage 1 of history set 1), or, without a service history, the detailed J results of the
// given flaw. The FAD details file is open on output channel 709.

#include "critical/ductile_case.hpp"
#include "critical/fad_layout.hpp"

namespace corvane {

// integers: element 3 may be changed by the detailed J listing and is put back before the return.
// Curve: the working service curve; residual_profile100 may be rewritten. History set `set` laid out as in
// critical/fad_layout.hpp. a1crit, a2crit: the critical height (full height of an embedded flaw, length
// of a through-wall flaw) and length in the user's units.
void assess_fm_params(int* integers, const double* properties, const CaseProfiles& in, double* residual_profile100,
                      const HistoryArrays& set, double a1crit, double a2crit, int& lstop, const int* lflag, int* lcode);

}  // namespace corvane
