#pragma once
// Option 13: critical flaw size with ductile instability. For the case's flaw with its length held,
// the initiation size (J at Jmat), and by the tangency construction (trial final size af, stable tear
// d(af) where the J-R resistance meets the applied J at af, initial size a0 = af - d) the largest
// initial size whose stable tearing ends in instability only at the applied loads, with its final
// size and tears.

#include "critical/ductile_case.hpp"

namespace corvane {

// Results in input units (heights of embedded flaws and lengths of through-wall flaws as full sizes):
// a1crit, a2crit, ycrit the critical initial flaw; a1Inst, a2Inst, yInst that flaw at instability;
// a_init the initiation size; a1tear, a2tear, a3tear the tears at points 1 to 3 at instability (a1tear
// the governing tear); ytear the offset less it. itear_status 100 when there is no stable tearing
// range, else the status of the governing instability scans; igovern the governing point of an
// embedded flaw (1 or 3); lstop 1 when the last instability scan reported a status.
struct CritSizeResults {
    double &a1crit, &a2crit, &ycrit, &a1Inst, &a2Inst, &yInst, &a_init, &a1tear, &a2tear, &a3tear, &ytear;
    int &lstop, &itear_status, &igovern;
    int* lcode;
};

// integers, properties: the caller's vectors (not changed: each trial final size replaces the flaw size
// of the driver's own copy of the case). Curve: the working ratcheting curve. residual_profile100 is
// filled with the uniform residual stress when NResidual is 0.
void crit_size_ductile(const int* integers, const double* properties, const CaseProfiles& in,
                       double* residual_profile100, const CritSizeResults& out);

// One trial final size (read from height, and twob for a through-wall flaw): the stable tear at
// crack-front point `point` (1 or 3) in the working unit, into tear1 or tear3 (tear2 is not written);
// tear_copy receives tear1. lstop is 1 when the scan's status is positive.
void crit_size_ductile_stage2(const int* integers, const double* properties, const CaseProfiles& in,
                              const double* residual_profile100, double& tear1, double& tear2, double& tear3,
                              double& tear_copy, int point, int& lstop, int& status);

}  // namespace corvane
