#pragma once
// Through-wall axial stress profile of one ratchet load state, limited by yielding: primary (membrane
// and end-cap load on the membrane distribution, bending on the bend distribution) plus residual,
// capped where its von Mises value with the hoop stress passes the 0.1 % proof stress of the curve
// (the one shakedown cap of the growth runs: Neuber stress on the curve, a compressive total keeping
// its sign), the residual relaxing by the same amount; with the trapezoidal through-wall resultants
// of the relaxed residual and of the total less its bending part.

namespace corvane {

// The wall of a ratchet run's profiles: crack code, clad switch, shakedown switch, base modulus and the
// area-mixed modulus of clad pipe, material curve, bore radius and wall, and the through-wall positions
// with the membrane, further membrane and bend distributions (point i, x = i/99, at [i]). nccode, xpos
// and further are not read.
struct YieldProfileWall {
    int nccode = 0, nclad = 0, nshakedown = 0;
    double elmod = 0.0, e_mix = 0.0;
    const double *curve_stress = nullptr, *curve_plstrain = nullptr;
    double ri = 0.0, t = 0.0;
    const double *xpos = nullptr, *membrane = nullptr, *further = nullptr, *bend = nullptr;
};

// The profiles of one load state: tension, bending, end-cap stress and pressure. Profiles hold point i
// at [i]; residual_in and residual_out may be different arrays.
void yield_limited_profile(const YieldProfileWall& wall, double tension, double bending, double endcap, double pressure,
                           const double* residual_in, double* total_out, double* primary_out,
                           double& membrane_resultant, double* residual_out, double& residual_resultant);

}  // namespace corvane
