#pragma once
// Stress intensity of a circumferential through-wall crack in a pipe under membrane and bending
// stress: Paris-Tada compliance factors with a shell bulging correction (Paris and Tada 1983).

namespace corvane {

// K of the crack of half-length c (arc length at the mean radius R), wall thickness t:
// K = sqrt(pi c) * thru_circ_factors(c / R, ...). Written: K.
void thru_circ_k(double membrane, double bending, double c, double R, double t, double& K);

// F = F_m * membrane + F_b * bending at half-angle theta (radians); F = 0 for theta <= 1e-20.
void thru_circ_factors(double theta, double membrane, double bending, double R, double t, double& F);

}  // namespace corvane
