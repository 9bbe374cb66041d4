#pragma once
// Flaw size at which J at a crack-front point reaches the toughness Jmat (initiation of tearing), with
// the loads, profiles and half-length fixed: a stepping search with step refinement per point.
// Lengths in the working length unit. Status: 0 converged, 16 (point 3: 18) the database size limit
// passed, 17 (point 3: 19) no convergence in 199 evaluations.
#include <string>

namespace corvane {

void initiation_size_search(double sworst_tension, double stress_extra, double sworst_pipebend, double sworst_pressure,
                            double endcap_force, double stress_resultant, const double* xpos100,
                            const double* stress_total100, const double* stress_primary100, double pois, double elmod,
                            double sy, const double* curve_stress, const double* curve_plstrain, double pois_clad,
                            double elmod_clad, double sy_clad, double jmat, double jmat_clad, double rmean, double wall,
                            double ttclad, double acrack, double ccrack, double yyyshift, int ioption, int nccode,
                            int Nclad, std::string& case_word, std::string& case_variant, double& asize, int& istatus);

}  // namespace corvane
