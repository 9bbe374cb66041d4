#pragma once
// Option 15: the stable ductile tear at each crack-front point of the case's flaw under the worst-case
// loads (applied J against the J-R curve of the tearing material set), and the flaw before and after
// tearing.

#include "critical/ductile_case.hpp"

namespace corvane {

// Sizes 10 to 19 in input units: a_initial (an embedded flaw's height 2a, a through-wall flaw's
// length), a_final in the same form, c_initial = 2c and c_final; size14 is not written; size15..size17
// (embedded flaw only) are the half-height before tearing, after the point-1 tear and after the point-3
// tear; p_initial, p_final the offset of an embedded flaw before and after tearing. dat1..dat3: tears at
// points 1 to 3 in the working unit. lstop 102 when the tearing reported a status; itear_status: that
// status, or 103 when the point-1 tear (doubled for a through-wall flaw) passes 0.999 of the valid tear.
struct TearingResults {
    double &a_initial, &a_final, &c_initial, &c_final, &size14, &size15, &size16, &size17, &p_initial, &p_final;
    double &dat1, &dat2, &dat3;
    int &lstop, &itear_status;
    int* lcode;
};

// integers, properties: the caller's vectors. Curve: the working ratcheting curve. residual_profile100
// is filled with the uniform residual stress when NResidual is 0.
void final_size_tearing(const int* integers, const double* properties, const CaseProfiles& in,
                        double* residual_profile100, const TearingResults& out);

}  // namespace corvane
