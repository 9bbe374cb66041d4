#pragma once
// Evaluators of the 100-point material curve: stresses s0 < ... < s99 equally spaced, with the plastic
// strain at each stress (arrays declared 0..100, elements 0..99 read). Results are in stress units
// (strains multiplied by E).

namespace corvane {

// E times the total strain (elastic plus plastic) at stress s.
double curve_total_strain(double s, double E, const double* curve_stress, const double* curve_plstrain);
// E times the plastic strain at stress s (0 below s0, linear between points, last segment extended).
double curve_plastic_strain(double s, double E, const double* curve_stress, const double* curve_plstrain);
// Neuber stress: the stress s on the curve with s * curve_total_strain(s) = x^2 (Neuber 1961).
// Ends the analysis (bare stop) when no bracket or no convergence is found.
double curve_stress_at_strain(double x, double E, const double* curve_stress, const double* curve_plstrain);

}  // namespace corvane
