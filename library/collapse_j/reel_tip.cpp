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

void sif_by_crack_code(int& run_status, int nccode, int nclad, double& a, double c, double& ligament, double t,
                       double tc, double Rm, double p, double endcap, double axial, double bending, double sy,
                       double sy_clad, double resultant, const double* xpos, const double* profile,
                       std::string& case_word, std::string& case_variant, double& k_1, double& k_2, double& k_3,
                       double& lr)
{
    double K1, K2, K3;
    crack_front_k(run_status, nccode, a, c, ligament, t, case_word, case_variant, Rm, resultant, bending, xpos, profile,
                  K1, K2, K3);
    k_1 = K1;
    k_2 = K2;
    if (nccode == 7) k_3 = K3;
    double pw = p, sm = axial, sb = bending;
    if (nclad == 0) {
        limit_load_plain(nccode, a, c, Rm, t, ligament, pw, endcap, sm, 0.0, sb, sy, lr);
    } else {
        limit_load_clad(nccode, a, c, Rm, t, tc, ligament, pw, endcap, sm, 0.0, sb, sy, sy_clad, lr);
    }
}

namespace {

// Working profiles and steps of the reeling FAD curve.
double reel_relaxed[100], reel_primary[100], reel_total[100], reel_resultant;
double reel_kr[100][3], reel_lr[100];

}  // namespace

void assessment_point_reel(int& run_status, double& a, double c, double& ligament, double t, double Rm, double tc,
                           double sigma_m, double sigma_b, double p, double endcap, const double* curve_stress,
                           const double* curve_plstrain, double E, double E_w, double nu, int /*ioption*/, int nccode,
                           int k, int m, int q, int nshakedown, int nclad, const double* xpos, const double* membrane,
                           const double* bending, const double* residual, double /*unused28*/, double /*unused29*/,
                           double sy, double sy_clad, double E_clad, double nu_clad, double nu_w, double /*unused35*/,
                           double /*unused36*/, std::string& case_word, std::string& case_variant, double* kr_out,
                           double* lr_out)
{
    // Crack-front point evaluated for the caller's point q.
    int point;
    if (nccode == 7) {
        point = (q == 1 || q == 2) ? q : 3;
    } else if (nccode == 3 || nccode == 4) {
        point = q == 1 ? 1 : 2;
    } else {
        point = 1;
    }

    const double lr0 = fad_curve_steps(run_status, a, c, ligament, t, Rm, tc, sigma_m, sigma_b, p, endcap, curve_stress,
                                       curve_plstrain, E, E_w, nu, nccode, nshakedown, nclad, xpos, membrane, bending,
                                       residual, reel_relaxed, reel_primary, reel_total, reel_resultant, sy, sy_clad,
                                       E_clad, nu_clad, nu_w, case_word, case_variant, reel_kr, reel_lr);
    // Without primary load the curve is its elastic end point (Lr 0, Kr 1) at every step.
    for (int j = 1; j <= 100; ++j) {
        kr_out[fad_index(k, m, q, j)] = lr0 <= 0.0 ? 1.0 : reel_kr[j - 1][point - 1];
        lr_out[fad_index(k, m, q, j)] = lr0 <= 0.0 ? 0.0 : reel_lr[j - 1];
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

}  // namespace

void plastic_tip_plain_calc(double& a, double c, double /*unused3*/, double t, double d, double Rm, const double* xpos,
                            const double* profile, double /*unused9*/, const double* curve_stress,
                            const double* curve_plstrain, double /*nu*/, double E, double /*two_sigma_o*/, double sy2,
                            double sigma_0, double /*eps*/, double sigma_b, double beta, int& run_status, int nccode,
                            std::string& case_word, std::string& case_variant, double& keff_1, double& keff_2,
                            double& keff_3, int /*status*/)
{
    TipState s;
    flow_stress_k(nccode, a, c, sigma_0, s);
    double sb = sigma_b * beta;
    crack_front_k(run_status, nccode, a, c, d, t, case_word, case_variant, Rm, 0.0, sb, xpos, profile, s.K[0], s.K[1],
                  s.K[2]);
    opening_ratios(nccode, s);

    double p = 0.0, axial = 0.0, lr = 0.0;
    limit_load_plain(nccode, a, c, Rm, t, d, p, 0.0, axial, 0.0, sb, sy2, lr);

    const JFactorMaterial material{.E = E, .sy = sy2, .curve_stress = curve_stress, .curve_plstrain = curve_plstrain};
    if (nccode == 8) {
        keff_1 = through_wall_keff(s, lr, sy2, E, curve_stress, curve_plstrain);
        keff_2 = 0.0;
        keff_3 = 0.0;
    } else if (nccode == 7) {
        const double Ro = Rm + t / 2.0;
        const double Ri = Ro - t;
        double fA = 1.0, fB = 1.0, fC = 1.0;
        embedded_flaw_j(2.0 * a, c, Ro, Ri, t, d, JFactorLoads{.bending = sb}, material, lr, fA, fB, fC);
        keff_1 = s.K[0] * plastic_range_ratio(s.U[0], fA);
        keff_2 = s.K[1] * plastic_range_ratio(s.U[1], fC);
        keff_3 = s.K[2] * plastic_range_ratio(s.U[2], fB);
    } else if (nccode == 3 || nccode == 4) {
        double f1 = 1.0, f2 = 1.0;
        surface_flaw_j(nccode, a, c, Rm, t, d, JFactorLoads{.bending = sb}, material, lr, f1, f2);
        keff_1 = s.K[0] * plastic_range_ratio(s.U[0], f1);
        keff_2 = s.K[1] * plastic_range_ratio(s.U[1], f2);
        keff_3 = 0.0;
    }
}

void plastic_tip_clad_calc(double& a, double c, double /*unused3*/, double t, double tc, double& d, double Rm,
                           const double* xpos, const double* profile, double /*nu*/, double E, double /*two_sigma_o*/,
                           double sy2, double sigma_0, double sigma_0_clad, double /*nu_clad*/, double E_clad,
                           double /*two_sigma_o_clad*/, double sy2_clad, double /*su_clad*/, double /*unused21*/,
                           const double* curve_stress, const double* curve_plstrain, double /*eps*/, double sigma_b,
                           double beta, int& run_status, int nccode, std::string& case_word, std::string& case_variant,
                           double& keff_1, double& keff_2, double& keff_3, int /*status*/)
{
    // Area-weighted values of the two layers (clad inside, interface at Ri + tc).
    const double Ro = Rm + t / 2.0;
    const double Ri = Ro - t;
    const double Rc = Ri + tc;
    auto mix = [&](double clad, double base) {
        return ((Rc * Rc - Ri * Ri) * clad + (Ro * Ro - Rc * Rc) * base) / (Ro * Ro - Ri * Ri);
    };
    const double E_w = mix(E_clad, E);
    const double sy2_w = mix(sy2_clad, sy2);
    const double sigma_0w = mix(sigma_0_clad, sigma_0);

    TipState s;
    flow_stress_k(nccode, a, c, sigma_0w, s);
    double sb = sigma_b * beta;
    crack_front_k(run_status, nccode, a, c, d, t, case_word, case_variant, Rm, 0.0, sb, xpos, profile, s.K[0], s.K[1],
                  s.K[2]);
    opening_ratios(nccode, s);

    double p = 0.0, axial = 0.0, lr = 0.0;
    limit_load_clad(nccode, a, c, Rm, t, tc, d, p, 0.0, axial, 0.0, sb, sy2, sy2_clad, lr);

    const JFactorMaterial layers{.E = E,
                                 .E_clad = E_clad,
                                 .sy = sy2,
                                 .sy_clad = sy2_clad,
                                 .curve_stress = curve_stress,
                                 .curve_plstrain = curve_plstrain};
    if (nccode == 8) {
        keff_1 = through_wall_keff(s, lr, sy2_w, E_w, curve_stress, curve_plstrain);
        keff_2 = 0.0;
        keff_3 = 0.0;
    } else if (nccode == 7) {
        double fA = 1.0, fB = 1.0, fC = 1.0;
        embedded_flaw_j_clad(2.0 * a, c, Ro, Ri, t, tc, d, JFactorLoads{.bending = sb}, layers, lr, fA, fB, fC);
        keff_1 = s.K[0] * plastic_range_ratio(s.U[0], fA);
        keff_2 = s.K[1] * plastic_range_ratio(s.U[1], fC);
        keff_3 = s.K[2] * plastic_range_ratio(s.U[2], fB);
    } else if (nccode == 3 || nccode == 4) {
        double f1 = 1.0, f2 = 1.0;
        surface_flaw_j_clad(nccode, a, c, Rm, t, tc, d, JFactorLoads{.bending = sb}, layers, lr, f1, f2);
        keff_1 = s.K[0] * plastic_range_ratio(s.U[0], f1);
        keff_2 = s.K[1] * plastic_range_ratio(s.U[1], f2);
        keff_3 = 0.0;
    }
}

void plastic_tip_plain(int nccode, int& run_status, double /*E_eps*/, double nu, double E, double sigma_o, double sy,
                       double su, double unused9, const double* curve_stress, const double* curve_plstrain, double Rm,
                       double t, double d, double& a, double c, double unused17, double eps, double sigma_b,
                       const double* xpos, const double* profile, double beta, std::string& case_word,
                       std::string& case_variant, double& keff_1, double& keff_2, double& keff_3, int status)
{
    const double sy2 = 2.0 * sy;
    const double sigma_0 = (sy + su) / 2.0;
    plastic_tip_plain_calc(a, c, unused17, t, d, Rm, xpos, profile, unused9, curve_stress, curve_plstrain, nu, E,
                           2.0 * sigma_o, sy2, sigma_0, eps, sigma_b, beta, run_status, nccode, case_word, case_variant,
                           keff_1, keff_2, keff_3, status);
}

void plastic_tip_clad(int nccode, int& run_status, double /*E_eps*/, double nu, double E, double sigma_o, double sy,
                      double su, double unused9, const double* curve_stress, const double* curve_plstrain, double Rm,
                      double t, double tc, double& d, double& a, double c, double unused18, double eps, double sigma_b,
                      const double* xpos, const double* profile, double beta, double nu_clad, double E_clad,
                      double sigma_o_clad, double sy_clad, double su_clad, std::string& case_word,
                      std::string& case_variant, double& keff_1, double& keff_2, double& keff_3, int status)
{
    plastic_tip_clad_calc(a, c, unused18, t, tc, d, Rm, xpos, profile, nu, E, 2.0 * sigma_o, 2.0 * sy, (sy + su) / 2.0,
                          (sy_clad + su_clad) / 2.0, nu_clad, E_clad, 2.0 * sigma_o_clad, 2.0 * sy_clad, su_clad,
                          unused9, curve_stress, curve_plstrain, eps, sigma_b, beta, run_status, nccode, case_word,
                          case_variant, keff_1, keff_2, keff_3, status);
}

}  // namespace corvane
