#pragma once
// J at the crack-front points of a circumferential flaw by the reference-stress route (BS 7910 Option 3
// style J estimate with flaw-specific plasticity factors for surface and embedded flaws).
#include <string>

namespace corvane {

// Plain pipe. Crack-front points: surface flaw (3, 4) points 1, 2; embedded flaw (7) points 1, 2, 3;
// through-wall flaw (8) point 1. Sizes and loads are only read; j1..j3 are always written.
// A through-wall flaw's primary K takes the internal pressure on its crack faces and its total K also the
// through-wall mean of the secondary stress (total less primary profile), as the K of its assessment does.
void j_estimate(double acrack, double ccrack, double yyyshift, double wall, double rmean, double tension,
                double stress_extra, double bending, double pressure, double endcap_force, double stress_resultant,
                const double* xpos100, const double* stress_total100, const double* stress_primary100, double pois,
                double elmod, const double* curve_stress, const double* curve_plstrain, double sy, int flag,
                int& run_status, int nccode, std::string& case_word, std::string& case_variant, double& j1, double& j2,
                double& j3, int error_word);

// Clad pipe (clad layer at the bore): area-weighted E and sy, Poisson's ratio 0.3.
void j_estimate_clad(double acrack, double ccrack, double yyyshift, double wall, double ttclad, double rmean,
                     double tension, double stress_extra, double bending, double pressure, double endcap_force,
                     double stress_resultant, const double* xpos100, const double* stress_total100,
                     const double* stress_primary100, double pois, double elmod, double pois_clad, double elmod_clad,
                     const double* curve_stress, const double* curve_plstrain, double sy, double sy_clad, int flag,
                     int& run_status, int nccode, std::string& case_word, std::string& case_variant, double& j1,
                     double& j2, double& j3, int error_word);

}  // namespace corvane
