#pragma once
// What the ductile-tearing options (critical size with instability, load capacity, final size after
// tearing) and their assessment locus read of a case: the tearing material set with its J-R curves,
// the pipe geometry, the worst-case loads and the through-wall stress profiles at those loads.
#include <string>

#include "collapse_j/j_estimate.hpp"
#include "collapse_j/tearing.hpp"

namespace corvane {

// J-R curve of one layer from its tearing material: j1c = Jmat = (1 - nu^2) K^2 / E, the blunting line
// ending at dai = Jmat / (2 sy), the tearing line through Jmat there with slope aj1.
JrCurve jr_curve(double pois, double elmod, double yield, double tough, double aj1, double damax_working, int npowerlaw,
                 double coef, double expo);

struct DuctileCase {
    int munits = 0, ioption = 0, nccode = 0, nclad = 0, nresidual = 0, nshakedown = 0;
    double f = 1.0;  // length unit factor
    // Geometry in input units: whole wall t (clad included), clad thickness tc (0 on plain pipe), radii.
    double www = 0.0, t = 0.0, tc = 0.0, ro = 0.0, ri = 0.0, rmean = 0.0;
    double height = 0.0, twob = 0.0, yyyshift = 0.0;
    // Tearing material set, base and clad.
    double pois = 0.0, elmod = 0.0, sy = 0.0, ult = 0.0, sigo = 0.0;
    double pois_c = 0.0, elmod_c = 0.0, sy_c = 0.0, ult_c = 0.0, sigo_c = 0.0;
    double e_mixed = 0.0;  // area-weighted modulus of the two layers (the base modulus on plain pipe)
    JrCurve base, clad;  // valid tears in the working unit
    double tension = 0.0, bending = 0.0, pressure = 0.0, endcap_force = 0.0, residual_stress = 0.0;
    double endcap_stress = 0.0, hoop = 0.0;
    std::string case_word, case_variant;
};

// The working curve (stresses and plastic strains) and the applied through-wall profiles (positions,
// membrane, bending and misalignment distributions, 100 points) that the analysis hands to the drivers
// of this folder; the residual profile, which some of them fill, goes beside it.
struct CaseProfiles {
    const double *cs, *cp;
    const double *xpos, *membrane, *bend, *misalign;
};

// Reads the case with the length unit factor f (1 in English units, else the caller's Metric factor).
DuctileCase read_ductile_case(const int* integers, const double* properties, double metric_factor = 0.001);

// The residual profile of the case: the uniform residual stress when NResidual is 0.
void fill_uniform_residual(const DuctileCase& dc, double* residual100);

// Area-weighted value of a base and a clad quantity over the wall section (clad at the bore).
double area_weighted(const DuctileCase& dc, double base, double clad);

// Loads of one profile build: group-scaled tension, end-cap stress, bending, pressure and hoop stress.
struct ProfileLoads {
    double tension, endcap_stress, bending, pressure, hoop;
};

// Through-wall primary and total stress at the 100 points and their membrane resultant at the given
// loads, with the shakedown cap (capped_profiles) when NShakedown is 0: proof stress of the curve,
// Neuber stress with modulus e_cap. relaxed (optional) receives the effective residual stress.
double build_stress_profiles(const ProfileLoads& loads, int nccode, int nshakedown, double e_cap,
                             const double* curve_stress, const double* curve_plstrain, const double* membrane100,
                             const double* bend100, const double* residual100, double* primary100, double* total100,
                             double* relaxed100 = nullptr);
// Drops the profiles build_stress_profiles keeps for loads it has worked on.
void stress_profiles_forget();

// The tear routines' case of a ductile case: both layers' tearing material and J-R curves, the J
// estimation's reserved flag 1, the working curve and the pipe (mean radius, wall, clad thickness) in
// the working unit, and the crack code.
TearCase ductile_tear_case(const DuctileCase& dc, const double* curve_stress, const double* curve_plstrain, double rm,
                           double t, double tc, int nccode);

}  // namespace corvane
