#pragma once
// Builders of the 100-point material curve: stresses s0 < ... < s99 evenly spaced (arrays 0..100,
// elements 0..99 written) with the plastic strain at each stress. A curve is given either by
// Ramberg-Osgood constants, plastic strain = (alpha sigo / E) (s / sigo)^n (Ramberg and Osgood 1943),
// sampled from 5 % of the elastic strain up to a plastic strain of 0.2, or by the user's table of
// stress against plastic strain, resampled onto the even stress grid by straight segments.
//
// flag: 1 the table (m points, m from 2 to 101), any other value the constants E, alpha, n, sigo.
// stress_flag / plastic_flag are set to 1 on a refused definition (never cleared here; the caller
// clears them); the result arrays are then not written.
//   - table stresses not strictly increasing from -0.00001: stress_flag;
//   - table plastic strains not strictly increasing from -0.00001 (tested first in each row): plastic_flag;
//   - a table of fewer than 2 or more than 101 points: stress_flag;
//   - constants with E, alpha or sigo not above 0, or n not above 1: stress_flag;
//   - stresses too large to step the even grid in double precision: stress_flag = 2.

namespace corvane {

void build_material_curve(int flag, double E, double alpha, double n, double sigo, int m, const double* table_stress,
                          const double* table_plstrain, double* curve_stress, double* curve_plstrain, int& stress_flag,
                          int& plastic_flag);

// The same builder for the stress-strain calculator; it also writes m = 100 for a constants definition.
void build_stress_strain_curve(int flag, double E, double alpha, double n, double sigo, int& m,
                               const double* table_stress, const double* table_plstrain, double* curve_stress,
                               double* curve_plstrain, int& stress_flag, int& plastic_flag);

}  // namespace corvane
