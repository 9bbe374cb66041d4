#include "collapse_j/reel_tip.hpp"

#include <cmath>

#include "collapse_j/assessment.hpp"
#include "collapse_j/crack_front.hpp"
#include "collapse_j/j_estimate.hpp"
#include "collapse_j/j_factors.hpp"
#include "collapse_j/layer.hpp"
#include "collapse_j/limit_load.hpp"
#include "collapse_j/material_curve.hpp"
#include "collapse_j/tearing.hpp"
#include "core/numerics.hpp"

namespace corvane {

void sif_by_crack_code(const SifCase& in, int& run_status, double& a, double& ligament, std::string& case_word,
                       std::string& case_variant, double* k, double& lr)
{
    const int nccode = in.nccode;
    const double c = in.c, t = in.t, tc = in.tc, Rm = in.Rm, endcap = in.endcap, bending = in.bending;
    double K1, K2, K3;
    crack_front_k(run_status,
                  nccode,
                  a,
                  c,
                  ligament,
                  t,
                  case_word,
                  case_variant,
                  Rm,
                  in.resultant,
                  bending,
                  in.xpos,
                  in.profile,
                  K1,
                  K2,
                  K3);
    k[0] = K1;
    k[1] = K2;
    if (nccode == 7) k[2] = K3;
    double pw = in.p, sm = in.axial, sb = bending;
    if (in.nclad == 0) {
        limit_load_plain(nccode, a, c, Rm, t, ligament, pw, endcap, sm, 0.0, sb, in.sy, lr);
    } else {
        limit_load_clad(nccode, a, c, Rm, t, tc, ligament, pw, endcap, sm, 0.0, sb, in.sy, in.sy_clad, lr);
    }
}

namespace {

// Working profiles and steps of the reeling FAD curve.
double reel_relaxed[100], reel_primary[100], reel_total[100], reel_resultant;
double reel_kr[100][3], reel_lr[100];

}  // namespace

void assessment_point_reel(int& run_status, double& a, double& ligament, const AssessCase& in, int q,
                           std::string& case_word, std::string& case_variant, const FadSlot& slot)
{
    // Crack-front point evaluated for the caller's point q.
    const int nccode = in.nccode;
    int point;
    if (nccode == 7) {
        point = (q == 1 || q == 2) ? q : 3;
    } else if (nccode == 3 || nccode == 4) {
        point = q == 1 ? 1 : 2;
    } else {
        point = 1;
    }

    AssessFrame fr{
        run_status, a, ligament, reel_relaxed, reel_primary, reel_total, reel_resultant, case_word, case_variant};
    const double lr0 = fad_curve_steps(in, fr, reel_kr, reel_lr);
    // Without primary load the curve is its elastic end point (Lr 0, Kr 1) at every step.
    for (int j = 1; j <= 100; ++j) {
        slot.kr_out[fad_index(slot.k, slot.m, q, j)] = lr0 <= 0.0 ? 1.0 : reel_kr[j - 1][point - 1];
        slot.lr_out[fad_index(slot.k, slot.m, q, j)] = lr0 <= 0.0 ? 0.0 : reel_lr[j - 1];
    }
}

double plastic_range_ratio(double U, double f)
{
    const double radicand = (1.0 / (f * f) - 1.0) * U + U * U;
    return radicand > 0.0 ? std::sqrt(radicand) : 0.0;
}

void crack_front_flow_k(int nccode, double a, double c, double sigma_flow, double* alpha, double* k_flow)
{
    const double pi = kPi_3_1415927;
    if (nccode == 3 || nccode == 4) {
        alpha[0] = 3.0;
        alpha[1] = 1.0;
    } else if (nccode == 7) {
        alpha[0] = alpha[1] = alpha[2] = 3.0;
    } else if (nccode == 8) {
        alpha[0] = 3.0;
    }
    if (nccode == 3 || nccode == 4 || nccode == 7) {
        const double q = a / c;
        if (q <= 1.0) {
            const double phi = std::sqrt(1.0 + sp(1.464) * std::pow(q, sp(1.65)));
            k_flow[0] = sigma_flow * std::sqrt(pi * a) / phi;
            k_flow[1] = sigma_flow * std::sqrt(pi * a * q) / phi;
        } else {
            const double phi = std::sqrt(1.0 + sp(1.464) * std::pow(1.0 / q, sp(1.65)));
            k_flow[0] = sigma_flow * std::sqrt(pi * c / q) / phi;
            k_flow[1] = sigma_flow * std::sqrt(pi * c) / phi;
        }
        if (nccode == 7) k_flow[2] = k_flow[0];
    } else if (nccode == 8) {
        k_flow[0] = sigma_flow * std::sqrt(pi * a);
    }
}

double through_wall_range_ratio(double U, double lr, double sy2, double E, const double* curve_stress,
                                const double* curve_plstrain)
{
    const double sref = lr * sy2;
    double x = 0.0;
    if (sref > 0.0) {
        double numerator = curve_total_strain(sref, E, curve_stress, curve_plstrain) - sref;
        if (numerator < 0.0) numerator = 0.0;
        x = numerator / sref;
    }
    const double radicand = U * x + U * U * (1.0 + 0.5 * lr * lr / (x + 1.0));
    return radicand > 0.0 ? std::sqrt(radicand) : 0.0;
}

namespace {

// Flow-stress K and constraint factor of the crack-front points; K at the points.
struct TipState {
    double alpha[3] = {0.0, 0.0, 0.0};
    double K0[3] = {0.0, 0.0, 0.0};
    double K[3] = {0.0, 0.0, 0.0};
    double U[3] = {0.0, 0.0, 0.0};
};

void flow_stress_k(int nccode, double a, double c, double sigma_0, TipState& s)
{
    crack_front_flow_k(nccode, a, c, sigma_0, s.alpha, s.K0);
}

void opening_ratios(int nccode, TipState& s)
{
    const int points = crack_front_point_count(nccode);
    for (int i = 0; i < points; ++i) {
        s.U[i] = crack_opening_ratio((s.K[i] / 2.0) / s.K0[i], s.alpha[i]);
    }
}

// Through-wall flaw: K_eff from the reference-stress J on the material curve.
double through_wall_keff(const TipState& s, double lr, double sy2, double E, const double* curve_stress,
                         const double* curve_plstrain)
{
    return s.K[0] * through_wall_range_ratio(s.U[0], lr, sy2, E, curve_stress, curve_plstrain);
}

// K of the cycle's bending stress sb on the profile at the points of the flaw (fr.a, ligament d; the
// collapse solutions may move them) and the crack-opening ratios there.
void cycle_k(const TipCase& in, double sb, TipFrame& fr, double& d, TipState& s)
{
    crack_front_k(fr.run_status,
                  in.nccode,
                  fr.a,
                  in.c,
                  d,
                  in.t,
                  fr.case_word,
                  fr.case_variant,
                  in.Rm,
                  0.0,
                  sb,
                  in.xpos,
                  in.profile,
                  s.K[0],
                  s.K[1],
                  s.K[2]);
    opening_ratios(in.nccode, s);
}

// K_eff of a part-through flaw from the J factors of point 1, the surface point 2 and the far tip 3
// (tip3: an embedded flaw; else point 3 has none).
void factored_keff(const TipState& s, double f1, double f2, double f3, bool tip3, double* keff)
{
    keff[0] = s.K[0] * plastic_range_ratio(s.U[0], f1);
    keff[1] = s.K[1] * plastic_range_ratio(s.U[1], f2);
    keff[2] = tip3 ? s.K[2] * plastic_range_ratio(s.U[2], f3) : 0.0;
}

}  // namespace

void plastic_tip_plain_calc(const TipCase& in, const TipStrengths& base, TipFrame& fr)
{
    const int nccode = in.nccode;
    const double c = in.c, t = in.t, Rm = in.Rm, E = in.base.E, sy2 = base.sy2;
    const double *curve_stress = in.curve_stress, *curve_plstrain = in.curve_plstrain;
    double& a = fr.a;
    double d = fr.d;  // plain pipe: the caller's ligament is not moved
    double* keff = fr.keff;
    TipState s;
    flow_stress_k(nccode, a, c, base.sigma_0, s);
    double sb = in.sigma_b * in.beta;
    cycle_k(in, sb, fr, d, s);

    double p = 0.0, axial = 0.0, lr = 0.0;
    limit_load_plain(nccode, a, c, Rm, t, d, p, 0.0, axial, 0.0, sb, sy2, lr);

    const JFactorMaterial material{.E = E, .sy = sy2, .curve_stress = curve_stress, .curve_plstrain = curve_plstrain};
    if (nccode == 8) {
        keff[0] = through_wall_keff(s, lr, sy2, E, curve_stress, curve_plstrain);
        keff[1] = 0.0;
        keff[2] = 0.0;
    } else if (nccode == 7) {
        const double Ro = Rm + t / 2.0;
        const double Ri = Ro - t;
        double fA = 1.0, fB = 1.0, fC = 1.0;
        embedded_flaw_j(2.0 * a, c, Ro, Ri, t, d, JFactorLoads{.bending = sb}, material, lr, fA, fB, fC);
        factored_keff(s, fA, fC, fB, true, keff);
    } else if (nccode == 3 || nccode == 4) {
        double f1 = 1.0, f2 = 1.0;
        surface_flaw_j(nccode, a, c, Rm, t, d, JFactorLoads{.bending = sb}, material, lr, f1, f2);
        factored_keff(s, f1, f2, 1.0, false, keff);
    }
}

void plastic_tip_clad_calc(const TipCase& in, const TipStrengths& base, const TipStrengths& clad, TipFrame& fr)
{
    const int nccode = in.nccode;
    const double c = in.c, t = in.t, tc = in.tc, Rm = in.Rm, E = in.base.E, E_clad = in.clad.E;
    const double sy2 = base.sy2, sy2_clad = clad.sy2;
    const double *curve_stress = in.curve_stress, *curve_plstrain = in.curve_plstrain;
    double &a = fr.a, &d = fr.d;
    double* keff = fr.keff;
    // Area-weighted values of the two layers (clad inside, interface at Ri + tc).
    const double Ro = Rm + t / 2.0;
    const double Ri = Ro - t;
    const double Rc = Ri + tc;
    auto mix = [&](double clad_value, double base_value) {
        return ((Rc * Rc - Ri * Ri) * clad_value + (Ro * Ro - Rc * Rc) * base_value) / (Ro * Ro - Ri * Ri);
    };
    const double E_w = mix(E_clad, E);
    const double sy2_w = mix(sy2_clad, sy2);
    const double sigma_0w = mix(clad.sigma_0, base.sigma_0);

    TipState s;
    flow_stress_k(nccode, a, c, sigma_0w, s);
    double sb = in.sigma_b * in.beta;
    cycle_k(in, sb, fr, d, s);

    double p = 0.0, axial = 0.0, lr = 0.0;
    limit_load_clad(nccode, a, c, Rm, t, tc, d, p, 0.0, axial, 0.0, sb, sy2, sy2_clad, lr);

    const JFactorMaterial layers{.E = E,
                                 .E_clad = E_clad,
                                 .sy = sy2,
                                 .sy_clad = sy2_clad,
                                 .curve_stress = curve_stress,
                                 .curve_plstrain = curve_plstrain};
    if (nccode == 8) {
        keff[0] = through_wall_keff(s, lr, sy2_w, E_w, curve_stress, curve_plstrain);
        keff[1] = 0.0;
        keff[2] = 0.0;
    } else if (nccode == 7) {
        double fA = 1.0, fB = 1.0, fC = 1.0;
        embedded_flaw_j_clad(2.0 * a, c, Ro, Ri, t, tc, d, JFactorLoads{.bending = sb}, layers, lr, fA, fB, fC);
        factored_keff(s, fA, fC, fB, true, keff);
    } else if (nccode == 3 || nccode == 4) {
        double f1 = 1.0, f2 = 1.0;
        surface_flaw_j_clad(nccode, a, c, Rm, t, tc, d, JFactorLoads{.bending = sb}, layers, lr, f1, f2);
        factored_keff(s, f1, f2, 1.0, false, keff);
    }
}

namespace {

// Strengths of one layer as the calculation cores read them.
TipStrengths tip_strengths(const TipLayer& layer)
{
    return {.sy2 = 2.0 * layer.sy, .sigma_0 = (layer.sy + layer.su) / 2.0};
}

}  // namespace

void plastic_tip_plain(const TipCase& in, TipFrame& fr) { plastic_tip_plain_calc(in, tip_strengths(in.base), fr); }

void plastic_tip_clad(const TipCase& in, TipFrame& fr)
{
    plastic_tip_clad_calc(in, tip_strengths(in.base), tip_strengths(in.clad), fr);
}

}  // namespace corvane
