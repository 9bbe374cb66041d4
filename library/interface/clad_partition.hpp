#pragma once
// Composite material curve of a clad pipe: base metal outside, clad layer on the bore. For a mean axial
// stress over the wall the two layers share one strain (strain compatibility) and together carry the
// mean stress (force balance, area-weighted); the composite curve is the mean stress against that
// strain. Geometry is relative to the total wall t: f = clad thickness / t, r_o = (OD / 2) / t,
// r_i = r_o - 1.

namespace corvane {

// Base-layer total strain at which the two layers carry the mean stress s together: a halving search
// on the base stress (at most 41 passes, bracket width 0.001) with a closing secant step.
// f is raised to 1e-6 when smaller (written back). status: 0 found; 1 s beyond what the two curves
// carry; 2 no sign change in the bracket; 3 a sign change in both halves; 4 no convergence.
// On failure the strain is not written.
void equilibrium_root(double& f, double s, double r_o, double r_i, const double* base_stress,
                      const double* base_plstrain, double e_base, const double* clad_stress,
                      const double* clad_plstrain, double e_clad, double& strain, int& status);

// Writes the composite curve of (base, e_base) and (clad, e_clad) over the base curve's two arrays
// (elements 0..99). Where no partition exists the top of the curve is lowered by one step and the
// curve is started again; a curve that cannot be formed within 500 restarts ends the analysis.
void clad_composite_curve(double& f, double r_o, double r_i, double* base_stress, double* base_plstrain, double e_base,
                          const double* clad_stress, const double* clad_plstrain, double e_clad);
// The curves formed from the last five sets of arguments (f, r_o, r_i, both moduli and the four
// arrays, bit for bit) are kept and served again.

}  // namespace corvane
