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

void stress_profile_100(const ProfileStepLoads& loads, const AssessCase& in, double* relaxed, double* primary,
                        double* total, double& resultant)
{
    const double sigma_m = loads.sigma_m, sigma_b = loads.sigma_b, p = loads.p, sigma_ec = loads.sigma_ec,
                 sigma_h = loads.sigma_h;
    const double *curve_stress = in.curve_stress, *curve_plstrain = in.curve_plstrain;
    const double *membrane = in.membrane, *bending = in.bending, *residual = in.residual;
    const int nccode = in.nccode, nshakedown = in.nshakedown;
    const double s_p = proof_stress(curve_stress, curve_plstrain);
    const double modulus = in.nclad == 0 ? in.E : in.E_w;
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

double fad_curve_steps(const AssessCase& in, AssessFrame& fr, double kr[][3], double lr[])
{
    const double c = in.c, t = in.t, Rm = in.Rm, tc = in.tc;
    const double sigma_m = in.sigma_m, sigma_b = in.sigma_b, p = in.p, endcap = in.endcap;
    const double *curve_stress = in.curve_stress, *curve_plstrain = in.curve_plstrain, *xpos = in.xpos;
    const double E = in.E, nu = in.nu, sy = in.sy, sy_clad = in.sy_clad, E_clad = in.E_clad, nu_clad = in.nu_clad;
    const int nccode = in.nccode, nclad = in.nclad;
    int& run_status = fr.run_status;
    double &a = fr.a, &ligament = fr.ligament, &resultant = fr.resultant;
    double *primary = fr.primary, *total = fr.total;
    std::string &case_word = fr.case_word, &case_variant = fr.case_variant;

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

    const double nu_e = nclad == 0 ? nu : in.nu_w;
    const double E_e = nclad == 0 ? E : in.E_w;
    for (int j = 1; j <= 100; ++j) {
        const double lambda = j * (1.5 / lr0) / 100.0;
        double smj = lambda * sigma_m, sbj = lambda * sigma_b, pj = lambda * p;
        const double sh = Ri * pj / t;
        const double sec = Ri * Ri * endcap * pj / (Ro * Ro - Ri * Ri);
        stress_profile_100({smj, sbj, pj, sec, sh}, in, fr.relaxed, primary, total, resultant);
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

void fad_curve_build(const AssessCase& in, AssessFrame& fr, const FadSlot& slot)
{
    const int points = crack_front_point_count(in.nccode);
    AssessFrame steps = fr;
    steps.relaxed = work_relaxed;
    const double lr0 = fad_curve_steps(in, steps, work_kr, work_lr);
    if (lr0 <= 0.0) {
        // No primary load (or compression only): Lr stays 0 at any load multiple, so the curve
        // is its elastic end point (Lr 0, Kr 1) at every step; the profiles are those of the
        // applied loads.
        const double Ri = in.Rm - in.t / 2.0;
        const double Ro = Ri + in.t;
        const double sh = Ri * in.p / in.t;
        const double sec = Ri * Ri * in.endcap * in.p / (Ro * Ro - Ri * Ri);
        stress_profile_100(
            {in.sigma_m, in.sigma_b, in.p, sec, sh}, in, work_relaxed, fr.primary, fr.total, fr.resultant);
    }
    for (int j = 1; j <= 100; ++j) {
        for (int q = 1; q <= points; ++q) {
            slot.kr_out[fad_index(slot.k, slot.m, q, j)] = lr0 <= 0.0 ? 1.0 : work_kr[j - 1][q - 1];
            slot.lr_out[fad_index(slot.k, slot.m, q, j)] = lr0 <= 0.0 ? 0.0 : work_lr[j - 1];
        }
    }
}

void assessment_point(const AssessCase& in, AssessFrame& fr, AssessPoint& out)
{
    const double c = in.c, t = in.t, Rm = in.Rm, tc = in.tc;
    const double sigma_m = in.sigma_m, sigma_b = in.sigma_b, p = in.p, endcap = in.endcap;
    const double *curve_stress = in.curve_stress, *curve_plstrain = in.curve_plstrain, *xpos = in.xpos;
    const double E = in.E, nu = in.nu, sy = in.sy, sy_clad = in.sy_clad, E_clad = in.E_clad, nu_clad = in.nu_clad;
    const int nccode = in.nccode, nclad = in.nclad;
    int& run_status = fr.run_status;
    double &a = fr.a, &ligament = fr.ligament, &resultant_out = fr.resultant;
    double &lr = out.lr, &j_1 = out.j[0], &j_2 = out.j[1], &j_3 = out.j[2];
    double *primary_out = fr.primary, *total_out = fr.total;
    std::string &case_word = fr.case_word, &case_variant = fr.case_variant;

    const double Ri = Rm - t / 2.0;
    const double Ro = Ri + t;
    const double sh = Ri * p / t;
    const double sec = Ri * Ri * endcap * p / (Ro * Ro - Ri * Ri);
    stress_profile_100({sigma_m, sigma_b, p, sec, sh}, in, fr.relaxed, primary_out, total_out, resultant_out);

    double K1, K2, K3;
    crack_front_k(run_status, nccode, a, c, ligament, t, case_word, case_variant, Rm, resultant_out, sigma_b, xpos,
                  total_out, K1, K2, K3);
    out.k[0] = K1;
    out.k[1] = K2;
    if (nccode == 7) out.k[2] = K3;

    double pw = p, sm = sigma_m, sb = sigma_b;
    if (nclad == 0) {
        out.kmat = std::sqrt(E * in.jmat_base / (1.0 - nu * nu));
        limit_load_plain(nccode, a, c, Rm, t, ligament, pw, endcap, sm, 0.0, sb, sy, lr);
    } else {
        const double jmat_base = in.jmat_base, jmat_clad = in.jmat_clad;
        layer_properties(a,
                         c,
                         ligament,
                         t,
                         tc,
                         nccode,
                         jmat_base,
                         jmat_base,
                         jmat_base,
                         jmat_clad,
                         jmat_clad,
                         jmat_clad,
                         out.jmat_p[0],
                         out.jmat_p[1],
                         out.jmat_p[2]);
        for (int q = 0; q < 3; ++q) out.kmat_p[q] = std::sqrt(out.jmat_p[q] * in.Ep_w);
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
    JEstimateFrame j_out{run_status, case_word, case_variant, j_1, j_2, j_3};
    if (nclad == 0)
        j_estimate(args, j_out);
    else
        j_estimate_clad(args, j_out);
}

}  // namespace corvane
