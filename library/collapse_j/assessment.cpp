#include "collapse_j/assessment.hpp"

#include <algorithm>
#include <cmath>

#include "collapse_j/crack_front.hpp"
#include "collapse_j/j_estimate.hpp"
#include "collapse_j/layer.hpp"
#include "collapse_j/limit_load.hpp"
#include "collapse_j/material_curve.hpp"
#include "core/numerics.hpp"
#include "growth/profile_cap.hpp"

namespace corvane {

namespace {

// Working storage of the FAD curve routines: relaxed residual profile, Kr per step and point, Lr per
// step.
double work_relaxed[100];
double work_kr[100][3], work_lr[100];
// K per step and point of the curve being stepped.
double step_k[100][3];

}  // namespace

void closed_tip_curve(const double* k, double* kr, int n, int stride)
{
    auto closed = [&](int j) { return k[j * stride] <= 0.0; };
    auto settled = [&](int j) { return !closed(j) && (j == 0 || !closed(j - 1)) && (j == n - 1 || !closed(j + 1)); };
    bool any_closed = false;
    for (int j = 0; j < n && !any_closed; ++j) any_closed = closed(j);
    if (!any_closed) return;
    for (int j = 0; j < n; ++j) {
        if (settled(j)) continue;
        double value = 1.0;
        for (int d = 1; d < n; ++d) {
            const bool below = j - d >= 0 && settled(j - d), above = j + d < n && settled(j + d);
            if (!below && !above) continue;
            // The settled steps keep their own points, so the values read here are never replaced ones.
            if (below && above)
                value = std::min(kr[(j - d) * stride], kr[(j + d) * stride]);
            else
                value = below ? kr[(j - d) * stride] : kr[(j + d) * stride];
            break;
        }
        kr[j * stride] = value;
    }
}

void stress_profile_100(double sigma_m, double sigma_b, double p, double sigma_ec, double sigma_h,
                        const double* curve_stress, const double* curve_plstrain, double E, double E_w, int nccode,
                        int nshakedown, int nclad, const double* /*xpos*/, const double* membrane,
                        const double* bending, const double* residual, double* relaxed, double* primary, double* total,
                        double& resultant)
{
    const double s_p = proof_stress(curve_stress, curve_plstrain);
    const double modulus = nclad == 0 ? E : E_w;
    const bool crack_face_pressure = nccode == 4 || nccode == 8;
    double sum = 0.0;
    for (int i = 0; i < 100; ++i) {
        double P = (sigma_m + sigma_ec) * membrane[i] + sigma_b * bending[i];
        const double B = sigma_b * bending[i];
        const double T = P + residual[i];
        double R = residual[i];
        if (nshakedown == 0)
            R = capped_total(T, sigma_h, P, s_p, modulus, curve_stress, curve_plstrain, curve_stress_at_strain) - P;
        double S = P + R;
        if (crack_face_pressure) {
            P += p;
            S += p;
        }
        relaxed[i] = R;
        primary[i] = P;
        total[i] = S;
        const double w = (i == 0 || i == 99) ? 0.5 : 1.0;
        sum += w * (S - B);
    }
    resultant = sum / 99.0;
}

double fad_curve_steps(int& run_status, double& a, double c, double& ligament, double t, double Rm, double tc,
                       double sigma_m, double sigma_b, double p, double endcap, const double* curve_stress,
                       const double* curve_plstrain, double E, double E_w, double nu, int nccode, int nshakedown,
                       int nclad, const double* xpos, const double* membrane, const double* bending,
                       const double* residual, double* relaxed, double* primary, double* total, double& resultant,
                       double sy, double sy_clad, double E_clad, double nu_clad, double nu_w, std::string& case_word,
                       std::string& case_variant, double kr[][3], double lr[])
{
    const double Ri = Rm - t / 2.0;
    const double Ro = Ri + t;
    const int points = crack_front_point_count(nccode);

    double pw = p, sm = sigma_m, sb = sigma_b, lr0 = 0.0;
    if (nclad == 0) {
        limit_load_plain(nccode, a, c, Rm, t, ligament, pw, endcap, sm, 0.0, sb, sy, lr0);
    } else {
        limit_load_clad(nccode, a, c, Rm, t, tc, ligament, pw, endcap, sm, 0.0, sb, sy, sy_clad, lr0);
    }
    if (lr0 <= 0.0) return lr0;

    const double nu_e = nclad == 0 ? nu : nu_w;
    const double E_e = nclad == 0 ? E : E_w;
    for (int j = 1; j <= 100; ++j) {
        const double lambda = j * (1.5 / lr0) / 100.0;
        double smj = lambda * sigma_m, sbj = lambda * sigma_b, pj = lambda * p;
        const double sh = Ri * pj / t;
        const double sec = Ri * Ri * endcap * pj / (Ro * Ro - Ri * Ri);
        stress_profile_100(smj, sbj, pj, sec, sh, curve_stress, curve_plstrain, E, E_w, nccode, nshakedown, nclad, xpos,
                           membrane, bending, residual, relaxed, primary, total, resultant);
        double K[3];
        crack_front_k(run_status, nccode, a, c, ligament, t, case_word, case_variant, Rm, resultant, sbj, xpos, total,
                      K[0], K[1], K[2]);
        double lrj = 0.0, J[3] = {0.0, 0.0, 0.0};
        if (nclad == 0) {
            limit_load_plain(nccode, a, c, Rm, t, ligament, pj, endcap, smj, 0.0, sbj, sy, lrj);
        } else {
            limit_load_clad(nccode, a, c, Rm, t, tc, ligament, pj, endcap, smj, 0.0, sbj, sy, sy_clad, lrj);
        }
        const JEstimateArgs args{.acrack = a,
                                 .ccrack = c,
                                 .yyyshift = ligament,
                                 .wall = t,
                                 .ttclad = tc,
                                 .rmean = Rm,
                                 .tension = smj,
                                 .stress_extra = 0.0,
                                 .bending = sbj,
                                 .pressure = pj,
                                 .endcap_force = endcap,
                                 .stress_resultant = resultant,
                                 .xpos100 = xpos,
                                 .stress_total100 = total,
                                 .stress_primary100 = primary,
                                 .pois = nu,
                                 .elmod = E,
                                 .pois_clad = nu_clad,
                                 .elmod_clad = E_clad,
                                 .curve_stress = curve_stress,
                                 .curve_plstrain = curve_plstrain,
                                 .sy = sy,
                                 .sy_clad = sy_clad,
                                 .flag = 0,
                                 .nccode = nccode,
                                 .error_word = 0};
        JEstimateFrame out{run_status, case_word, case_variant, J[0], J[1], J[2]};
        if (nclad == 0)
            j_estimate(args, out);
        else
            j_estimate_clad(args, out);
        for (int q = 1; q <= points; ++q) {
            const double je = (1.0 - nu_e * nu_e) * K[q - 1] * K[q - 1] / E_e;
            kr[j - 1][q - 1] = fad_kr(je, J[q - 1]);
            step_k[j - 1][q - 1] = K[q - 1];
        }
        lr[j - 1] = lrj;
    }
    for (int q = 0; q < points; ++q) closed_tip_curve(&step_k[0][q], &kr[0][q], 100, 3);
    return lr0;
}

void fad_curve_build(int& run_status, double& a, double c, double& ligament, double t, double Rm, double tc,
                     double sigma_m, double sigma_b, double p, double endcap, const double* curve_stress,
                     const double* curve_plstrain, double E, double E_w, double nu, int nccode, int nshakedown,
                     int nclad, const double* xpos, const double* membrane, const double* bending,
                     const double* residual, double* primary_out, double* total_out, double& resultant_out,
                     double /*jmat_base*/, double /*jmat_clad*/, double sy, double sy_clad, double E_clad,
                     double nu_clad, double nu_w, double /*Ep_w*/, double /*unused35*/, double* kr_out, double* lr_out,
                     int k, int m, std::string& case_word, std::string& case_variant)
{
    const int points = crack_front_point_count(nccode);
    const double lr0 = fad_curve_steps(run_status, a, c, ligament, t, Rm, tc, sigma_m, sigma_b, p, endcap, curve_stress,
                                       curve_plstrain, E, E_w, nu, nccode, nshakedown, nclad, xpos, membrane, bending,
                                       residual, work_relaxed, primary_out, total_out, resultant_out, sy, sy_clad,
                                       E_clad, nu_clad, nu_w, case_word, case_variant, work_kr, work_lr);
    if (lr0 <= 0.0) {
        // No primary load (or compression only): Lr stays 0 at any load multiple, so the curve
        // is its elastic end point (Lr 0, Kr 1) at every step; the profiles are those of the
        // applied loads.
        const double Ri = Rm - t / 2.0;
        const double Ro = Ri + t;
        const double sh = Ri * p / t;
        const double sec = Ri * Ri * endcap * p / (Ro * Ro - Ri * Ri);
        stress_profile_100(sigma_m, sigma_b, p, sec, sh, curve_stress, curve_plstrain, E, E_w, nccode, nshakedown,
                           nclad, xpos, membrane, bending, residual, work_relaxed, primary_out, total_out,
                           resultant_out);
    }
    for (int j = 1; j <= 100; ++j) {
        for (int q = 1; q <= points; ++q) {
            kr_out[fad_index(k, m, q, j)] = lr0 <= 0.0 ? 1.0 : work_kr[j - 1][q - 1];
            lr_out[fad_index(k, m, q, j)] = lr0 <= 0.0 ? 0.0 : work_lr[j - 1];
        }
    }
}

void assessment_point(int& run_status, double& a, double c, double& ligament, double t, double Rm, double tc,
                      double sigma_m, double sigma_b, double p, double endcap, const double* curve_stress,
                      const double* curve_plstrain, double E, double E_w, int nccode, int nshakedown, int nclad,
                      const double* xpos, const double* membrane, const double* bending, const double* residual,
                      double* relaxed_out, double* primary_out, double* total_out, double& resultant_out, double sy,
                      double sy_clad, double E_clad, double nu, double nu_clad, double /*nu_w*/, double Ep_w,
                      double /*E_w34*/, double jmat_base, double jmat_clad, double& kmat, double& kmat_1,
                      double& kmat_2, double& kmat_3, std::string& case_word, std::string& case_variant, double& k_1,
                      double& k_2, double& k_3, double& lr, double& j_1, double& j_2, double& j_3, double& jmat_1,
                      double& jmat_2, double& jmat_3)
{
    const double Ri = Rm - t / 2.0;
    const double Ro = Ri + t;
    const double sh = Ri * p / t;
    const double sec = Ri * Ri * endcap * p / (Ro * Ro - Ri * Ri);
    stress_profile_100(sigma_m, sigma_b, p, sec, sh, curve_stress, curve_plstrain, E, E_w, nccode, nshakedown, nclad,
                       xpos, membrane, bending, residual, relaxed_out, primary_out, total_out, resultant_out);

    double K1, K2, K3;
    crack_front_k(run_status, nccode, a, c, ligament, t, case_word, case_variant, Rm, resultant_out, sigma_b, xpos,
                  total_out, K1, K2, K3);
    k_1 = K1;
    k_2 = K2;
    if (nccode == 7) k_3 = K3;

    double pw = p, sm = sigma_m, sb = sigma_b;
    if (nclad == 0) {
        kmat = std::sqrt(E * jmat_base / (1.0 - nu * nu));
        limit_load_plain(nccode, a, c, Rm, t, ligament, pw, endcap, sm, 0.0, sb, sy, lr);
    } else {
        layer_properties(a, c, ligament, t, tc, nccode, jmat_base, jmat_base, jmat_base, jmat_clad, jmat_clad,
                         jmat_clad, jmat_1, jmat_2, jmat_3);
        kmat_1 = std::sqrt(jmat_1 * Ep_w);
        kmat_2 = std::sqrt(jmat_2 * Ep_w);
        kmat_3 = std::sqrt(jmat_3 * Ep_w);
        limit_load_clad(nccode, a, c, Rm, t, tc, ligament, pw, endcap, sm, 0.0, sb, sy, sy_clad, lr);
    }
    const JEstimateArgs args{.acrack = a,
                             .ccrack = c,
                             .yyyshift = ligament,
                             .wall = t,
                             .ttclad = tc,
                             .rmean = Rm,
                             .tension = sigma_m,
                             .stress_extra = 0.0,
                             .bending = sigma_b,
                             .pressure = p,
                             .endcap_force = endcap,
                             .stress_resultant = resultant_out,
                             .xpos100 = xpos,
                             .stress_total100 = total_out,
                             .stress_primary100 = primary_out,
                             .pois = nu,
                             .elmod = E,
                             .pois_clad = nu_clad,
                             .elmod_clad = E_clad,
                             .curve_stress = curve_stress,
                             .curve_plstrain = curve_plstrain,
                             .sy = sy,
                             .sy_clad = sy_clad,
                             .flag = 0,
                             .nccode = nccode,
                             .error_word = 0};
    JEstimateFrame out{run_status, case_word, case_variant, j_1, j_2, j_3};
    if (nclad == 0)
        j_estimate(args, out);
    else
        j_estimate_clad(args, out);
}

}  // namespace corvane
