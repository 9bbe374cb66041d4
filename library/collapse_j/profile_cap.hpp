#pragma once
// Shakedown cap of the through-wall axial stress: where the von Mises stress of the total axial
// stress (primary plus residual) with the hoop stress passes the 0.1 % proof stress of the material
// curve, the total becomes the axial stress whose von Mises stress with the hoop stress equals the
// Neuber stress on the curve (Neuber 1961), or the proof stress where that is higher: the cap is
// continuous at the proof stress and never falls as the total rises. A tensile total takes the larger
// root and never falls below the primary stress; a compressive total keeps its sign: it takes the
// smaller root and never rises above the primary stress.
#include <optional>

namespace corvane {

// Neuber stress on a material curve for an elastically computed stress (curve_stress_at_strain or
// a test's stand-in).
using CurveStressFn = double (*)(double x, double modulus, const double* curve_stress, const double* curve_plstrain);

// 0.1 % proof stress of a 100-point material curve: the stress of the first point whose plastic
// strain is at least 0.001, the stress of point 99 when none is.
double proof_stress(const double* curve_stress, const double* curve_plstrain);

// The capped total of one point, or nothing when the point does not yield (von Mises stress with
// the hoop stress at or below the proof stress).
std::optional<double> yield_cap(double total, double hoop, double primary, double proof, double modulus,
                                const double* curve_stress, const double* curve_plstrain, CurveStressFn neuber);

// The total of one point after the cap (unchanged when it does not yield).
double capped_total(double total, double hoop, double primary, double proof, double modulus,
                    const double* curve_stress, const double* curve_plstrain, CurveStressFn neuber);

// The shakedown cap of one material: the proof stress of its curve, the modulus and curve the Neuber
// stress is found with, and the routine that finds it.
struct ShakedownCap {
    double proof = 0.0, modulus = 0.0;
    const double *curve_stress = nullptr, *curve_plstrain = nullptr;
    CurveStressFn neuber = nullptr;
};

// Primary, bending-part and total 100-point profiles (x = i/99) of one load state and their membrane
// resultant. primary = membrane_stress x membrane100 + bending x bend100 (membrane_stress: tension
// plus end-cap stress); total = primary + effective residual, where the effective residual is the
// capped total less the primary when `nshakedown` is 0 and residual100 unchanged otherwise; for crack
// codes 4 and 8 the pressure acts on the crack faces and is added to primary and total after the
// cap. resultant = the trapezoidal through-wall mean of total less its bending part. eff_residual100
// may be null. Elements 0..99 are written.
void capped_profiles(double membrane_stress, double bending, double hoop, double pressure, int nccode, int nshakedown,
                     const ShakedownCap& cap, const double* membrane100, const double* bend100,
                     const double* residual100, double* primary100, double* bend_part100, double* total100,
                     double* eff_residual100, double& resultant);

}  // namespace corvane
