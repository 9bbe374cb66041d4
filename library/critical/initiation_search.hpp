#pragma once
// Flaw size at which J at a crack-front point reaches the toughness Jmat (initiation of tearing), with
// the loads, profiles and half-length fixed: a stepping search with step refinement per point.
// Lengths in the working length unit. Status: 0 converged, 16 (point 3: 18) the database size limit
// passed, 17 (point 3: 19) no convergence in 199 evaluations.
#include <string>

#include "critical/ductile_case.hpp"

namespace corvane {

// The flaw case is the J estimate's arguments; its depth or height (s.acrack) is not read: the search
// sets it. ioption 3 scans point 2 as well (not of a through-wall flaw); Nclad 1 mixes the base and clad toughness by the layers. The scans count
// in their own copy of the run status word, written back to run_status at the end.
void initiation_size_search(const JEstimateArgs& s, double jmat, double jmat_clad, int ioption, int Nclad,
                            std::string& case_word, std::string& case_variant, double& asize, int& istatus,
                            int& run_status);

}  // namespace corvane
