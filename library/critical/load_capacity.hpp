#pragma once
// Option 14: load capacity with ductile instability. For the case's flaw, the initiation load factor
// (J reaches Jmat) and the instability load factor: the flaw tears stably along the J-R curve, and at
// each tear the load factor at which J equals the resistance is found; the highest factor the torn
// flaw carries is the instability factor. The load groups that the factor scales are chosen by
// integers 60 to 62.

#include "critical/ductile_case.hpp"

namespace corvane {

// Termination word of a case whose searches find no critical load factor: J at zero load stays above
// the resistance over the valid tear (the tearing path has no start), no step of a tearing scan
// converges, or the initiation search finds no factor up to its bound. The initial flaw is reported
// untorn, Xcrit 0; Xinit is the factor found, 0 where J at zero load already reaches the toughness.
// Where it does (the residual and static loads alone initiate), Xinit is 0 and the tearing path runs
// from the tear at which J at zero load meets the J-R curve.
inline constexpr int kNoLoadFactor = 107;

// Sizes in input units: Acrit the initial flaw, Ainst the flaw after the tear at instability (full
// height of an embedded flaw, full length of a through-wall flaw), A2crit the length, ycrit, yInst the
// offsets; a1tear..a3tear the tears at points 1 to 3 and ytear the remaining near ligament, also in
// input units. Xload_init, Xload_crit the two factors. itear_status: 0, 101 instability at initiation
// (no sizes written, Xcrit = Xinit), 105 the point-1 scan ended on a search status, 106 the governing
// point-3 scan did (Xcrit the greatest converged factor of that scan), kNoLoadFactor no factor found.
struct CapacityResults {
    double &Acrit, &Ainst, &A2crit, &ycrit, &yInst, &a1tear, &a2tear, &a3tear, &ytear, &Xload_init, &Xload_crit;
    int &lstop, &itear_status, &igovern;
    int* lcode;
};

// integers, properties: the caller's vectors (not changed). Curve: the working ratcheting curve.
// residual_profile100 is filled with the uniform residual stress when NResidual is 0.
// Where J at zero load (the residual and the unscaled loads alone) already exceeds the resistance at the
// first tear, the tearing path starts where it meets the J-R curve. A flaw outside the database limits
// at the initial flaw ends the call through the internal stop.
void load_capacity_ductile(const int* integers, const double* properties, const CaseProfiles& in,
                           double* residual_profile100, const CapacityResults& out);

}  // namespace corvane
