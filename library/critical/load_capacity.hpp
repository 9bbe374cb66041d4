#pragma once
// Option 14: load capacity with ductile instability. For the case's flaw, the initiation load factor
// (J reaches Jmat) and the instability load factor: the flaw tears stably along the J-R curve, and at
// each tear the load factor at which J equals the resistance is found; the highest factor the torn
// flaw carries is the instability factor. The load groups that the factor scales are chosen by
// integers 60 to 62.

namespace corvane {

// Termination word of a case whose searches find no load factor: the initiation search does not
// converge (J at zero load already above the toughness, or below it up to the search's bound), or J at
// zero load stays above the resistance over the valid tear, or no step of a tearing scan converges.
// The initial flaw is reported untorn, Xcrit 0 and Xinit 0 unless the initiation search converged.
inline constexpr int kNoLoadFactor = 107;

// integers, properties: the caller's vectors (not changed). Curve: the working ratcheting curve.
// residual_profile100 is filled with the uniform residual stress when NResidual is 0. Sizes in input
// units: Acrit the initial flaw, Ainst the flaw after the tear at instability (full height of an
// embedded flaw, full length of a through-wall flaw), A2crit the length, ycrit, yInst the offsets;
// a1tear..a3tear the tears at points 1 to 3 and ytear the remaining near ligament, also in input
// units. Xload_init, Xload_crit the two factors. itear_status: 0, 101 instability at initiation (no
// sizes written, Xcrit = Xinit), 105 the point-1 scan ended on a search status, 106 the governing
// point-3 scan did (Xcrit the greatest converged factor of that scan), kNoLoadFactor no factor found.
// Where J at zero load (the residual and the unscaled loads alone) already exceeds the resistance at the
// first tear, the tearing path starts where it meets the J-R curve. A flaw outside the database limits
// at the initial flaw ends the call through the internal stop.
void load_capacity_ductile(const int* integers, const double* properties, const double* curve_stress,
                           const double* curve_plstrain, const double* xpos100, const double* membrane_profile100,
                           const double* bend_profile100, const double* misalign_profile100,
                           double* residual_profile100, double& Acrit, double& Ainst, double& A2crit, double& ycrit,
                           double& yInst, double& a1tear, double& a2tear, double& a3tear, double& ytear,
                           double& Xload_init, double& Xload_crit, int& lstop, int& itear_status, int& igovern,
                           int* lcode);

}  // namespace corvane
