#pragma once
// Option 3: the critical flaw size at which J at the governing crack-front point reaches the toughness
// under the worst-case service loads, without stable tearing. With reeling on, the residual stress that
// the reeling strain leaves in the wall replaces the residual stress profile.

#include "critical/ductile_case.hpp"

namespace corvane {

// The reeling curves: the working reeling curve, its reverse-loading form (0..100 each) and the
// reeling strains.
struct ReelingCurves {
    const double *reel_s, *reel_p, *rev_s, *rev_p;
    const double* strain_array;
};

// integers, properties: the caller's vectors (element e at [e - 1]). in: the working service curve and
// the profiles. residual_profile100 is rewritten (reeling residual, or the uniform residual stress when
// NResidual is 0). Results in the user's length unit: acrack, ccrack the input flaw's a and c; acrit the
// critical depth (full height of an embedded flaw, full length of a through-wall flaw); ccrit its length
// (not written for code 8). lflag[0] carries the search status: 0 converged, 16 or 18 the database size
// limit was reached, 17 or 19 no convergence (the size returned is then the limit).
void crit_size_no_tearing(const int* integers, const double* properties, const ReelingCurves& reel,
                          const CaseProfiles& in, double* residual_profile100, double& acrack, double& ccrack,
                          double& acrit, double& ccrit, int& lstop, int* lflag, int* lcode);

}  // namespace corvane
