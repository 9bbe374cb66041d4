#pragma once
// Assessment output of the ductile-tearing options: the locus of assessment points of a flaw that tears
// step by step from its initial size at the applied loads while its toughness follows the J-R curve
// (stage 1 of a history set), and the failure assessment curves of the first locus flaw and of the
// final flaw.

#include "critical/ductile_case.hpp"
#include "critical/fad_layout.hpp"

namespace corvane {

// The flaw of a locus in input units: a_initial and a_final are depths, heights of embedded flaws or
// lengths of through-wall flaws; c_initial the length 2c; p_initial the offset.
struct LocusFlaw {
    double a_initial, c_initial, p_initial, a_final, c_final, p_final;
};

// History set `set` as laid out in critical/fad_layout.hpp. residual_profile100 is filled with the uniform
// residual stress when NResidual is 0. Tears in input units: tear1, tear3 (points 1 and 3) and igovern
// may be rewritten: an embedded flaw's two tip tears are made equal (the governing one's, for option 15
// the larger). itear_status 100 or 101 (no stable tearing) gives a single point at the initiation
// toughness; otherwise 21 points with tears k 1.5 tear / 20, ending early at 0.999 of a database size
// limit.
void assess_locus(const int* integers, const double* properties, const CaseProfiles& in, double* residual_profile100,
                  const HistoryArrays& set, const LocusFlaw& flaw, double& tear1, double tear2, double& tear3,
                  double ytear, int& igovern, int itear_status);

}  // namespace corvane
