#include "collapse_j/j_estimate.hpp"

#include <algorithm>
#include <cmath>

#include "collapse_j/j_factors.hpp"
#include "collapse_j/limit_load.hpp"
#include "collapse_j/material_curve.hpp"
#include "core/numerics.hpp"
#include "stress_intensity/ksol.hpp"

namespace corvane {
namespace {

// K at the crack-front points 1..3 from the dispatch of the crack code (point order of the flaw).
void front_point_k(int& run_status, int nccode, double a, double c, double offset, double t, std::string& case_word,
                   std::string& case_variant, double Rm, double membrane, double bending, const double* xpos100,
                   const double* profile, double k[3])
{
    double K[4] = {0.0, 0.0, 0.0, 0.0};
    if (nccode == 3)
        sc17_adapter_od(run_status, nccode, a, c, offset, t, case_word, case_variant, Rm, membrane, bending, 100,
                        xpos100, profile, K);
    else if (nccode == 4)
        sc17_adapter_id(run_status, nccode, a, c, offset, t, case_word, case_variant, Rm, membrane, bending, 100,
                        xpos100, profile, K);
    else
        ksol_flaw(run_status, nccode, a, c, offset, t, case_word, case_variant, Rm, membrane, bending, 100, xpos100,
                  profile, K);
    if (nccode == 7) {
        k[0] = K[2];
        k[1] = K[1];
        k[2] = K[0];
    } else {
        k[0] = K[0];
        k[1] = K[1];
        k[2] = 0.0;
    }
}

// Membrane stresses of a through-wall flaw's K (its solution reads no profile): the primary one is the
// axial and end-cap stress with the internal pressure on the crack faces, the total one adds the
// through-wall (trapezoidal) mean of the secondary stress, the total less the primary profile.
void through_wall_membranes(double primary_membrane, double pressure, const double* total100,
                            const double* primary100, double& membrane_p, double& membrane_t)
{
    double secondary = 0.0;
    for (int i = 0; i < 100; ++i) secondary += ((i == 0 || i == 99) ? 0.5 : 1.0) * (total100[i] - primary100[i]);
    membrane_p = primary_membrane + pressure;
    membrane_t = membrane_p + secondary / 99.0;
}

// Reference-strain terms P = E eps_p(sref)/sref and X = P + 1. Without primary load (sref = 0) the
// limit Lr -> 0 is taken: P = 0, X = 1, so that J is the elastic J.
void reference_terms(double sigma_ref, double E, const double* cs, const double* cp, double& P, double& X)
{
    if (!(sigma_ref > 0.0)) {
        P = 0.0;
        X = 1.0;
        return;
    }
    const double eps_ref = curve_total_strain(sigma_ref, E, cs, cp);
    P = (eps_ref - sigma_ref) / sigma_ref;
    X = P + 1.0;
}

// True when the total profile carries secondary stress: some tested point has Kt/Kp outside (0.999, 1.001).
bool carries_secondary(int nccode, const double kp[3], const double kt[3])
{
    const double lo = sp(0.999), hi = sp(1.001);
    const int tested = nccode == 8 ? 1 : (nccode == 3 || nccode == 4) ? 2 : nccode == 7 ? 3 : 0;
    bool secondary = tested == 0;
    for (int i = 0; i < tested; ++i) {
        const double ratio = kt[i] / kp[i];
        if (!(ratio > lo && ratio < hi)) secondary = true;
    }
    return secondary;
}

// J at the points from Kp, Kt, Lr and the plasticity factors of the points (f[i] of point i + 1).
// With secondary stress J is split as the through-wall form splits it: the small-scale part, the total
// K squared times the plastic-zone term 1 + L^2/(2X) at the total loading's ratio L = Lr_k Kt/Kp, and the
// primary load's plasticity beyond that term, Kp squared times (1/f^2 - 1 - Lr_k^2/(2X)), never below 0.
// Lr_k is the load ratio of the loads that Kp measures (axial, end-cap and bending stresses, without the
// hoop stress), so that L follows Kt/Kp and J never falls as a primary load rises.
void combine(int nccode, bool secondary, const double kp[3], const double kt[3], double Lr, double Lr_k, double P,
             double X, const double f[3], double Eprime, double& j1, double& j2, double& j3)
{
    const int points = nccode == 8 ? 1 : nccode == 7 ? 3 : 2;
    double J[3] = {0.0, 0.0, 0.0};
    if (!secondary) {
        if (nccode == 8) {
            J[0] = (kp[0] * kp[0] * P + kp[0] * kp[0] * (1.0 + 0.5 * Lr * Lr / X)) / Eprime;
        } else {
            for (int i = 0; i < points; ++i) J[i] = kp[i] * kp[i] / Eprime / (f[i] * f[i]);
        }
    } else {
        double R[3] = {1.0, 1.0, 1.0};
        for (int i = 0; i < points; ++i) {
            R[i] = kt[i] / kp[i];
            if (kt[i] * sp(0.0001) > kp[i]) R[i] = 100.0;
            if (R[i] < 1.0 || std::isnan(R[i])) R[i] = 1.0;  // no K at all at the point: no secondary part
        }
        for (int i = 0; i < points; ++i) {
            const double Li = Lr_k * R[i];
            const double beyond = nccode == 8 ? P + 0.5 * (Lr * Lr - Lr_k * Lr_k) / X
                                              : 1.0 / (f[i] * f[i]) - (1.0 + 0.5 * Lr_k * Lr_k / X);
            J[i] = (kp[i] * kp[i] * std::max(beyond, 0.0) + kt[i] * kt[i] * (1.0 + 0.5 * Li * Li / X)) / Eprime;
        }
    }
    j1 = J[0];
    j2 = J[1];
    j3 = J[2];
}

}  // namespace

void j_estimate(const JEstimateArgs& args, JEstimateFrame& out)
{
    const double acrack = args.acrack, ccrack = args.ccrack, yyyshift = args.yyyshift, wall = args.wall,
                 rmean = args.rmean;
    const double tension = args.tension, stress_extra = args.stress_extra, bending = args.bending,
                 pressure = args.pressure, endcap_force = args.endcap_force, stress_resultant = args.stress_resultant;
    const double *xpos100 = args.xpos100, *stress_total100 = args.stress_total100,
                 *stress_primary100 = args.stress_primary100;
    const double pois = args.pois, elmod = args.elmod, sy = args.sy;
    const double *curve_stress = args.curve_stress, *curve_plstrain = args.curve_plstrain;
    const int nccode = args.nccode;
    int& run_status = out.run_status;
    std::string &case_word = out.case_word, &case_variant = out.case_variant;
    const double Eprime = elmod / (1.0 - pois * pois);
    const double Ri = rmean - wall / 2.0;
    const double Ro = Ri + wall;
    const double sigma_ec = Ri * Ri * endcap_force * pressure / (Ro * Ro - Ri * Ri);
    double membrane_p = stress_resultant, membrane_t = stress_resultant;
    if (nccode == 8)
        through_wall_membranes(sigma_ec + tension, pressure, stress_total100, stress_primary100, membrane_p,
                               membrane_t);

    double kp[3], kt[3];
    front_point_k(run_status, nccode, acrack, ccrack, yyyshift, wall, case_word, case_variant, rmean, membrane_p,
                  bending, xpos100, stress_primary100, kp);
    front_point_k(run_status, nccode, acrack, ccrack, yyyshift, wall, case_word, case_variant, rmean, membrane_t,
                  bending, xpos100, stress_total100, kt);

    double Lr = 0.0;
    {
        double a = acrack, p = pressure, ten = tension, bend = bending;
        limit_load_plain(nccode, a, ccrack, rmean, wall, yyyshift, p, endcap_force, ten, stress_extra, bend, sy, Lr);
    }
    double P = 0.0, X = 1.0;
    reference_terms(Lr * sy, elmod, curve_stress, curve_plstrain, P, X);
    const bool secondary = carries_secondary(nccode, kp, kt);
    double Lr_k = 0.0;
    if (secondary) {
        // The ratio of the loads that Kp measures: the end-cap stress as axial stress, no hoop stress.
        double a = acrack, p = 0.0, ten = tension + sigma_ec, bend = bending;
        limit_load_plain(nccode, a, ccrack, rmean, wall, yyyshift, p, endcap_force, ten, stress_extra, bend, sy, Lr_k);
    }

    const JFactorLoads loads{.tension = tension,
                             .bending = bending,
                             .stress_extra = stress_extra,
                             .pressure = pressure,
                             .endcap_force = endcap_force};
    const JFactorMaterial material{
        .E = elmod, .sy = sy, .curve_stress = curve_stress, .curve_plstrain = curve_plstrain};
    double f[3] = {1.0, 1.0, 1.0};
    if (nccode == 7) {
        double f1 = 1.0, f2 = 1.0, f3 = 1.0;
        embedded_flaw_j(2.0 * acrack, ccrack, Ro, Ri, wall, yyyshift, loads, material, Lr, f1, f3, f2);
        f[0] = f1;
        f[1] = f2;
        f[2] = f3;
    } else if (nccode != 8) {
        surface_flaw_j(nccode, acrack, ccrack, rmean, wall, yyyshift, loads, material, Lr, f[0], f[1]);
    }
    combine(nccode, secondary, kp, kt, Lr, Lr_k, P, X, f, Eprime, out.j1, out.j2, out.j3);
}

void j_estimate_clad(const JEstimateArgs& args, JEstimateFrame& out)
{
    const double acrack = args.acrack, ccrack = args.ccrack, yyyshift = args.yyyshift, wall = args.wall,
                 ttclad = args.ttclad, rmean = args.rmean;
    const double tension = args.tension, stress_extra = args.stress_extra, bending = args.bending,
                 pressure = args.pressure, endcap_force = args.endcap_force, stress_resultant = args.stress_resultant;
    const double *xpos100 = args.xpos100, *stress_total100 = args.stress_total100,
                 *stress_primary100 = args.stress_primary100;
    const double elmod = args.elmod, elmod_clad = args.elmod_clad, sy = args.sy, sy_clad = args.sy_clad;
    const double *curve_stress = args.curve_stress, *curve_plstrain = args.curve_plstrain;
    const int nccode = args.nccode;
    int& run_status = out.run_status;
    std::string &case_word = out.case_word, &case_variant = out.case_variant;
    const double Ro = rmean + wall / 2.0;
    const double Ri = Ro - wall;
    const double Rc = Ri + ttclad;
    const double area = Ro * Ro - Ri * Ri;
    const double E = ((Ro * Ro - Rc * Rc) * elmod + (Rc * Rc - Ri * Ri) * elmod_clad) / area;
    const double sy_mean = ((Ro * Ro - Rc * Rc) * sy + (Rc * Rc - Ri * Ri) * sy_clad) / area;
    const double nu = sp(0.3);
    const double Eprime = E / (1.0 - nu * nu);
    const double sigma_ec = Ri * Ri * endcap_force * pressure / area;
    double membrane_p = stress_resultant, membrane_t = stress_resultant;
    if (nccode == 8)
        through_wall_membranes(sigma_ec + tension, pressure, stress_total100, stress_primary100, membrane_p,
                               membrane_t);
    const double bend_k = bending + stress_extra;
    // The clad limit load may raise an embedded flaw's ligament; the raised value serves the whole call.
    double offset = yyyshift;

    double kp[3], kt[3];
    front_point_k(run_status, nccode, acrack, ccrack, offset, wall, case_word, case_variant, rmean, membrane_p, bend_k,
                  xpos100, stress_primary100, kp);
    front_point_k(run_status, nccode, acrack, ccrack, offset, wall, case_word, case_variant, rmean, membrane_t, bend_k,
                  xpos100, stress_total100, kt);

    double Lr = 0.0;
    {
        double a = acrack, p = pressure, ten = tension, bend = bending;
        limit_load_clad(nccode, a, ccrack, rmean, wall, ttclad, offset, p, endcap_force, ten, stress_extra, bend, sy,
                        sy_clad, Lr);
    }
    double P = 0.0, X = 1.0;
    reference_terms(Lr * sy_mean, E, curve_stress, curve_plstrain, P, X);
    const bool secondary = carries_secondary(nccode, kp, kt);
    double Lr_k = 0.0;
    if (secondary) {
        // The ratio of the loads that Kp measures: the end-cap stress as axial stress, no hoop stress.
        double a = acrack, p = 0.0, ten = tension + sigma_ec, bend = bending;
        limit_load_clad(nccode, a, ccrack, rmean, wall, ttclad, offset, p, endcap_force, ten, stress_extra, bend, sy,
                        sy_clad, Lr_k);
    }

    const JFactorLoads loads{.tension = tension,
                             .bending = bending,
                             .stress_extra = stress_extra,
                             .pressure = pressure,
                             .endcap_force = endcap_force};
    const JFactorMaterial material{.E = elmod,
                                   .E_clad = elmod_clad,
                                   .sy = sy,
                                   .sy_clad = sy_clad,
                                   .curve_stress = curve_stress,
                                   .curve_plstrain = curve_plstrain};
    double f[3] = {1.0, 1.0, 1.0};
    if (nccode == 7) {
        double f1 = 1.0, f2 = 1.0, f3 = 1.0;
        embedded_flaw_j_clad(2.0 * acrack, ccrack, Ro, Ri, wall, ttclad, offset, loads, material, Lr, f1, f3, f2);
        f[0] = f1;
        f[1] = f2;
        f[2] = f3;
    } else if (nccode != 8) {
        surface_flaw_j_clad(nccode, acrack, ccrack, rmean, wall, ttclad, offset, loads, material, Lr, f[0], f[1]);
    }
    combine(nccode, secondary, kp, kt, Lr, Lr_k, P, X, f, Eprime, out.j1, out.j2, out.j3);
}

}  // namespace corvane
