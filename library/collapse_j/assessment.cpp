#include "collapse_j/assessment.hpp"

#include <algorithm>
#include <cmath>

#include "collapse_j/crack_front.hpp"
#include "collapse_j/j_estimate.hpp"
#include "collapse_j/layer.hpp"
#include "collapse_j/limit_load.hpp"
#include "collapse_j/material_curve.hpp"
#include "collapse_j/profile_cap.hpp"
#include "core/numerics.hpp"

namespace corvane {

namespace {

// Working storage of the FAD curve routines: relaxed residual profile, Kr per step and point, Lr per
// step.
double work_relaxed[100];
double work_kr[100][3], work_lr[100];
// K per step and point of the curve being stepped.
double step_k[100][3];

}  // namespace

namespace {

// Rise of a curve in one step above which, next to a closed tip, the tip is still opening: there the
// ratio of two small numbers climbs back to the open-tip value. Where the tip is open, a curve under
// secondary stress rises by about a tenth of this a step (the humps of the capped band).
constexpr double kOpeningRise = 0.002;

}  // namespace

void closed_tip_curve(const double* k, double* kr, int n, int stride)
{
    // The residual stress alone closes the tip when K, straight back from the first two steps to no
    // load, is below 0 by more than a tenth of a step's rise: the tip then opens within the first step.
    const bool closed_at_rest = n > 1 && k[0] - (k[stride] - k[0]) < -0.1 * (k[stride] - k[0]);
    auto closed = [&](int j) { return j < 0 ? closed_at_rest : k[j * stride] <= 0.0; };
    auto settled = [&](int j) { return !closed(j) && !closed(j - 1) && (j == n - 1 || !closed(j + 1)); };
    auto curve = [&](int j) -> double& { return kr[j * stride]; };
    bool any_closed = closed_at_rest;
    for (int j = 0; j < n && !any_closed; ++j) any_closed = closed(j);
    if (!any_closed) return;
    int floor = -1;  // the last step the previous run reached: never walked back over
    for (int j = 0; j < n;) {
        if (settled(j)) {
            ++j;
            continue;
        }
        int last = j;
        while (last + 1 < n && !settled(last + 1)) ++last;
        // The settled steps either side, walked away from the run while the tip is still opening:
        // above it while the curve climbs steeply back, and on both sides while it stands above the
        // elastic end (J below Je, a ratio of small numbers as well).
        int below = j - 1, above = last + 1;
        if (above < n)
            while (above + 1 < n && settled(above + 1) &&
                   (curve(above + 1) - curve(above) > kOpeningRise || curve(above) > 1.0))
                ++above;
        while (below > floor && curve(below) > 1.0) --below;
        for (int i = below + 1; i < above; ++i) {
            if (below >= 0 && above < n)
                curve(i) = curve(below) + (curve(above) - curve(below)) * (i - below) / (above - below);
            else if (above < n)
                curve(i) = curve(above);
            else if (below >= 0)
                curve(i) = curve(below);
            else
                curve(i) = 1.0;
        }
        floor = above;
        j = above + 1;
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

namespace {

// Loads of the stress profile at membrane stress sm, bending stress sb and pressure p: the end-cap and
// hoop stresses of the pressure in the case's pipe.
ProfileStepLoads pipe_loads(const AssessCase& in, double sm, double sb, double p)
{
    const double Ri = in.Rm - in.t / 2.0;
    const double Ro = Ri + in.t;
    const double sh = Ri * p / in.t;
    const double sec = Ri * Ri * in.endcap * p / (Ro * Ro - Ri * Ri);
    return {sm, sb, p, sec, sh};
}

// Lr of the frame's flaw at pressure p, membrane stress sm and bending stress sb (the collapse
// solutions may change them, and the flaw).
void case_lr(const AssessCase& in, AssessFrame& fr, double& p, double& sm, double& sb, double& lr)
{
    if (in.nclad == 0)
        limit_load_plain(in.nccode, fr.a, in.c, in.Rm, in.t, fr.ligament, p, in.endcap, sm, 0.0, sb, in.sy, lr);
    else
        limit_load_clad(
            in.nccode, fr.a, in.c, in.Rm, in.t, in.tc, fr.ligament, p, in.endcap, sm, 0.0, sb, in.sy, in.sy_clad, lr);
}

// J at the points of the frame's flaw at membrane stress sm, bending stress sb and pressure p, on the
// frame's profiles.
void case_j(const AssessCase& in, AssessFrame& fr, double sm, double sb, double p, double* j)
{
    const JEstimateArgs args{.acrack = fr.a,
                             .ccrack = in.c,
                             .yyyshift = fr.ligament,
                             .wall = in.t,
                             .ttclad = in.tc,
                             .rmean = in.Rm,
                             .tension = sm,
                             .stress_extra = 0.0,
                             .bending = sb,
                             .pressure = p,
                             .endcap_force = in.endcap,
                             .stress_resultant = fr.resultant,
                             .xpos100 = in.xpos,
                             .stress_total100 = fr.total,
                             .stress_primary100 = fr.primary,
                             .pois = in.nu,
                             .elmod = in.E,
                             .pois_clad = in.nu_clad,
                             .elmod_clad = in.E_clad,
                             .curve_stress = in.curve_stress,
                             .curve_plstrain = in.curve_plstrain,
                             .sy = in.sy,
                             .sy_clad = in.sy_clad,
                             .flag = 0,
                             .nccode = in.nccode,
                             .error_word = 0};
    JEstimateFrame out{fr.run_status, fr.case_word, fr.case_variant, j[0], j[1], j[2]};
    if (in.nclad == 0)
        j_estimate(args, out);
    else
        j_estimate_clad(args, out);
}

}  // namespace

double fad_curve_steps(const AssessCase& in, AssessFrame& fr, double kr[][3], double lr[])
{
    const double c = in.c, t = in.t, Rm = in.Rm;
    const double sigma_m = in.sigma_m, sigma_b = in.sigma_b, p = in.p;
    const double* xpos = in.xpos;
    const int nccode = in.nccode, nclad = in.nclad;
    int& run_status = fr.run_status;
    double &a = fr.a, &ligament = fr.ligament, &resultant = fr.resultant;
    double *primary = fr.primary, *total = fr.total;
    std::string &case_word = fr.case_word, &case_variant = fr.case_variant;

    const int points = crack_front_point_count(nccode);

    double pw = p, sm = sigma_m, sb = sigma_b, lr0 = 0.0;
    case_lr(in, fr, pw, sm, sb, lr0);
    if (lr0 <= 0.0) return lr0;

    const double nu_e = nclad == 0 ? in.nu : in.nu_w;
    const double E_e = nclad == 0 ? in.E : in.E_w;
    for (int j = 1; j <= 100; ++j) {
        const double lambda = j * (1.5 / lr0) / 100.0;
        double smj = lambda * sigma_m, sbj = lambda * sigma_b, pj = lambda * p;
        stress_profile_100(pipe_loads(in, smj, sbj, pj), in, fr.relaxed, primary, total, resultant);
        double K[3];
        crack_front_k(run_status, nccode, a, c, ligament, t, case_word, case_variant, Rm, resultant, sbj, xpos, total,
                      K[0], K[1], K[2]);
        double lrj = 0.0, J[3] = {0.0, 0.0, 0.0};
        case_lr(in, fr, pj, smj, sbj, lrj);
        case_j(in, fr, smj, sbj, pj, J);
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
        stress_profile_100(
            pipe_loads(in, in.sigma_m, in.sigma_b, in.p), in, work_relaxed, fr.primary, fr.total, fr.resultant);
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
    const double sigma_m = in.sigma_m, sigma_b = in.sigma_b, p = in.p;
    const double* xpos = in.xpos;
    const int nccode = in.nccode, nclad = in.nclad;
    int& run_status = fr.run_status;
    double &a = fr.a, &ligament = fr.ligament, &resultant_out = fr.resultant;
    double *primary_out = fr.primary, *total_out = fr.total;
    std::string &case_word = fr.case_word, &case_variant = fr.case_variant;

    stress_profile_100(pipe_loads(in, sigma_m, sigma_b, p), in, fr.relaxed, primary_out, total_out, resultant_out);

    double K1, K2, K3;
    crack_front_k(run_status, nccode, a, c, ligament, t, case_word, case_variant, Rm, resultant_out, sigma_b, xpos,
                  total_out, K1, K2, K3);
    out.k[0] = K1;
    out.k[1] = K2;
    if (nccode == 7) out.k[2] = K3;

    double pw = p, sm = sigma_m, sb = sigma_b;
    if (nclad == 0) {
        out.kmat = std::sqrt(in.E * in.jmat_base / (1.0 - in.nu * in.nu));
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
    }
    case_lr(in, fr, pw, sm, sb, out.lr);
    case_j(in, fr, sigma_m, sigma_b, p, out.j);
}

}  // namespace corvane
