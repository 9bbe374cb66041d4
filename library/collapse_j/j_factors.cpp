#include "collapse_j/j_factors.hpp"

#include <cmath>

#include "collapse_j/curve_fit.hpp"
#include "collapse_j/limit_load.hpp"
#include "collapse_j/material_curve.hpp"
#include "collapse_j/relief.hpp"
#include "collapse_j/root_search.hpp"
#include "core/flaw_limits.hpp"
#include "core/numerics.hpp"
#include "core/stop.hpp"
#include "stress_intensity/coef_tables.hpp"
#include "stress_intensity/hermite.hpp"

namespace corvane {
namespace {

const double kLowLoad = sp(0.025);
const double kPointK1 = sp(0.8241758);

// Nodes of the interaction blocks.
const double kAtNodes[3] = {sp(0.1), sp(0.3), sp(0.6)};
const double kAcNodes[3] = {sp(0.1), sp(0.25), 1.0};

double clamp_shape(double v, double lo, double hi)
{
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

// Quadratic interaction term of one block parameter at (a/t, a/c): the quadratic at the 3 x 3 nodes,
// Hermite along a/t at each a/c node, then along a/c.
double interaction_term(const double* block, int param, double x1, double x2, double x3, double x4, double x5,
                        double x6, double x7, double at, double ac)
{
    double along_at[3];
    for (int r = 0; r < 3; ++r) {
        double q[3];
        for (int n = 0; n < 3; ++n) {
            const double* c = &block[6 * (param + 2 * (n + 3 * r))];
            q[n] = elastic_j_quadratic(x1, x2, x3, x4, x5, x6, x7, c[0], c[1], c[2], c[3], c[4], c[5]);
        }
        hermit0(3, kAtNodes, q, at, along_at[r]);
    }
    double out = 0.0;
    hermit0(3, kAcNodes, along_at, ac, out);
    return out;
}

// Bounds of the surface-flaw parameters (kept from the previous call for a code other than 3 or 4).
struct SurfaceBounds {
    double lo[4];
    double hi[4];
};

SurfaceBounds g_surface_bounds = {
    {sp(1.1811) / sp(1.1), sp(0.4911) / sp(1.1), sp(0.2625) / sp(1.1), sp(1.2584) / sp(1.1)},
    {sp(3.6411) * sp(1.1), sp(4.8611) * sp(1.1), sp(0.512) * sp(1.1), sp(2.6895) * sp(1.1)}};

void set_surface_bounds(int nccode)
{
    static const double lo3[4] = {sp(1.1811), sp(0.4911), sp(0.2625), sp(1.2584)};
    static const double hi3[4] = {sp(3.6411), sp(4.8611), sp(0.512), sp(2.6895)};
    static const double lo4[4] = {sp(0.8211), sp(0.3911), sp(0.223), sp(1.1907)};
    static const double hi4[4] = {sp(3.2011), sp(3.7311), sp(0.4905), sp(2.9342)};
    if (nccode != 3 && nccode != 4) return;
    const double* lo = nccode == 3 ? lo3 : lo4;
    const double* hi = nccode == 3 ? hi3 : hi4;
    for (int k = 0; k < 4; ++k) {
        g_surface_bounds.lo[k] = lo[k] / sp(1.1);
        g_surface_bounds.hi[k] = hi[k] * sp(1.1);
    }
}

// Four surface-flaw parameters V1..V4 from the tables, the blocks and the load-ratio shares.
void surface_parameters(int nccode, double at, double ac, double L0, double Ltb, double Ltp, double Lpb, double Lb,
                        double Lt, double Lp, double V[4])
{
    double o[12];
    interp_coefficient_tables(nccode, at, ac, o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8], o[9], o[10], o[11]);
    const double rtb = Ltb / L0, rtp = Ltp / L0, rpb = Lpb / L0;
    const double rb = Lb / L0, rt = Lt / L0, rp = Lp / L0;
    const double* blocks[4] = {interaction_block_b, interaction_block_b, interaction_block_a, interaction_block_a};
    const int params[4] = {0, 1, 0, 1};
    for (int k = 0; k < 4; ++k) {
        const double P = interaction_term(blocks[k], params[k], rb, rt, rp, rtb, rtp, rpb, L0, at, ac);
        // Linear terms: set B outputs 1..6 for parameters 1, 2; set A outputs 7..12 for 3, 4.
        const int base = k < 2 ? k : 6 + (k - 2);
        V[k] = P + rb * o[base] + rt * o[base + 2] + rp * o[base + 4];
        if (V[k] < g_surface_bounds.lo[k]) V[k] = g_surface_bounds.lo[k];
        if (V[k] > g_surface_bounds.hi[k]) V[k] = g_surface_bounds.hi[k];
    }
}

double factor_from_load(double L, double k, double V, double E, double sy, const double* cs, const double* cp)
{
    const double s = L * sy;
    const double r = (curve_total_strain(s, E, cs, cp) - s) / s;
    return 1.0 / std::sqrt(k * V * r);
}

// Embedded-flaw constants.
const double kP1Lo = sp(1.1811) / sp(1.1), kP1Hi = sp(3.6411) * sp(1.1);
const double kP2Lo = sp(0.2625) / sp(1.1), kP2Hi = sp(0.512) * sp(1.1);
const double kP3Lo = sp(1.2584) / sp(1.1), kP3Hi = sp(2.6895) * sp(1.1);
// Smallest ligament the embedded-flaw relation is evaluated with (as the clad limit load does), and
// smallest threshold load ratio: a ligament of 0 gives a zero threshold, a bridge without width and a
// search among vanishing loads. Both only act on flaws far closer to a surface than any flaw that is
// not re-characterised as a surface flaw.
const double kMinLigament = sp(0.000001);
// Upper bound of the transition-level stepping (level 1.1 + 0.05 n).
constexpr int kMaxLevelSteps = 400;

struct EmbeddedParams {
    double P1, P2, P3;
};

// J-ratio scale, transition exponent and multiplier of an embedded flaw from the load-ratio shares.
EmbeddedParams embedded_parameters(double at, double ac, double L0, double Lmb, double Lmp, double Lbp, double Lb,
                                   double Lm, double Lp, const EmbeddedCoefficients& k)
{
    const double r_mb = Lmb / L0, r_mp = Lmp / L0, r_bp = Lbp / L0;
    const double r_b = Lb / L0, r_m = Lm / L0, r_p = Lp / L0;
    const double IB = interaction_term(interaction_block_b, 0, r_b, r_m, r_p, r_mb, r_mp, r_bp, L0, at, ac);
    const double IA1 = interaction_term(interaction_block_a, 0, r_b, r_m, r_p, r_mb, r_mp, r_bp, L0, at, ac);
    const double IA2 = interaction_term(interaction_block_a, 1, r_b, r_m, r_p, r_mb, r_mp, r_bp, L0, at, ac);
    EmbeddedParams q{IB + r_b * k.B1 + r_m * k.B3 + r_p * k.B5,
                     IA1 + r_b * k.A1 + r_m * k.A3 + r_p * k.A5,
                     IA2 + r_b * k.A2 + r_m * k.A4 + r_p * k.A6};
    auto clamp = [](double& v, double lo, double hi) {
        if (v < lo) v = lo;
        if (v > hi) v = hi;
    };
    clamp(q.P1, kP1Lo, kP1Hi);
    clamp(q.P2, kP2Lo, kP2Hi);
    clamp(q.P3, kP3Lo, kP3Hi);
    return q;
}

// Threshold fit, targets and level factor of the embedded-flaw relation at position ratio r.
double threshold_g(double h, double r)
{
    return (h + 1.0 + sp(6.223) * std::pow(h, sp(3.088))) * std::pow(r, sp(0.4507) * h + sp(0.5));
}
double target_t1(double r) { return sp(0.8859) - sp(0.32) * r + sp(0.2344) * r * r - sp(0.195) * r * r * r; }
double target_t3(double r) { return sp(0.9493) - sp(0.2885) * r - sp(0.0312) * r * r - sp(0.0195) * r * r * r; }
double level_factor(double r)
{
    const double e = sp(0.9984) + sp(0.1356) * std::exp(-sp(8.69) * r);
    return e < 1.0 ? 1.0 : e;
}

// Main flow shared by the plain and clad embedded-flaw factors. point(L, loadscale) gives the point
// factor at level L with all loads multiplied by loadscale; the search bracket starts at lo_frac Lthr.
template <class PointFactor>
void embedded_main_flow(PointFactor&& point, double Lr, double Lr_act, double Lthr, double r, double u, double v,
                        double lo_frac, double& f1, double& f3, double& f2)
{
    const double T[2] = {target_t1(r), target_t3(r)};
    f1 = T[0];
    f3 = T[1];
    const double e = level_factor(r);

    double lev = sp(1.05);
    if (Lr > Lthr) {
        int steps = 0;
        for (;;) {
            if (++steps > kMaxLevelSteps)
                bare_stop("embedded_flaw_j", stop_detail("no transition level within %d steps (level %g, Lr %g)",
                                                         kMaxLevelSteps, lev, Lr));
            lev = lev + sp(0.05);
            const double F = point(lev, 1.0);
            if (sp(1.2) * F <= T[0]) break;
        }
    }

    auto search = [&](double target) {
        auto G = [&](double x) { return target - point(x, x / Lr_act); };
        const double lo = lo_frac * Lthr, hi = 2.0, mid = (lo + hi) / 2.0;
        const Bracket3 b{lo, mid, hi, G(lo), G(mid), G(hi)};
        if (b.f_lo > 0.0 && b.f_mid > 0.0 && b.f_hi > 0.0) return Lthr;
        return halve_bracket(G, b,
                             HalvingTolerance{.width = sp(0.001), .residual = sp(0.001), .who = "embedded_flaw_j"});
    };

    double out[2];
    if (Lr <= Lthr) {
        for (int k = 0; k < 2; ++k) {
            const double X = search(T[k]);
            double m = X * e;
            if (m < Lthr) m = Lthr;
            out[k] = point(Lr * m / Lthr, 1.0);
        }
    } else if (Lr <= lev) {
        for (int k = 0; k < 2; ++k) {
            const double X = search(T[k]);
            double m = X * e;
            if (m < Lthr) m = Lthr;
            const double y1 = point(m, 1.0);
            const double y2 = point(lev, 1.0);
            const double s1 = (y1 - point(sp(1.01) * m, 1.0)) / (Lthr - sp(1.01) * Lthr);
            const double s2 = (y2 - point(sp(1.01) * lev, 1.0)) / (lev - sp(1.01) * lev);
            curve_fit(Lthr, lev, y1, y2, s1, s2, u, v, Lr, out[k]);
        }
    } else {
        out[0] = point(Lr, 1.0);
        out[1] = out[0];
    }
    f1 = out[0];
    f3 = out[1];
    f2 = (f1 + f3) / 2.0;
}

// Load ratio of an embedded flaw in plain pipe with the given loads (caller's values untouched).
double lr_plain7(double a, double c, double Rm, double t, double d, double p, double endcap, double ax, double b2,
                 double b, double sy)
{
    double aa = a, pp = p, axx = ax, bb = b, Lr = 0.0;
    limit_load_plain(7, aa, c, Rm, t, d, pp, endcap, axx, b2, bb, sy, Lr);
    return Lr;
}

double lr_clad7(double a, double c, double Rm, double t, double tclad, double& d, double p, double endcap, double ax,
                double b2, double b, double sy, double sy_clad)
{
    double aa = a, pp = p, axx = ax, bb = b, Lr = 0.0;
    limit_load_clad(7, aa, c, Rm, t, tclad, d, pp, endcap, axx, b2, bb, sy, sy_clad, Lr);
    return Lr;
}

// Halving search of the equivalent depth (shared by the plain and clad forms).
template <class G>
double equivalent_depth_search(double a, G&& g)
{
    const double lo = 0.0, hi = sp(1.05) * a, mid = (lo + hi) / 2.0;
    const Bracket3 b{lo, mid, hi, g(lo), g(mid), g(hi)};
    if (b.f_hi > 0.0) return a;
    if (b.f_lo <= 0.0) return a;
    const HalvingTolerance tol{.width = sp(0.0001), .residual = sp(0.0001), .who = "equivalent_depth_search"};
    return halve_bracket(g, b, tol);
}

double pu_unit(double sy, double Ro, double Ri, double t) { return sy * Ri * t / (Ro * Ro - Ri * Ri); }
double bend_unit(double sy, double Ro, double Ri)
{
    return 16.0 * Ro * (Ro * Ro * Ro - Ri * Ri * Ri) / (3.0 * kPi_3_1415925 * (Ro * Ro * Ro * Ro - Ri * Ri * Ri * Ri)) *
           sy;
}

// Surface-flaw parameters from the load ratios under all loads, the pairs and each load alone;
// lr(pressure, tension, extra bending, bending) gives one ratio.
template <class Lr>
void surface_parameters_by_loads(int nccode, double at, double ac, Lr&& lr, double pressure, double tension,
                                 double stress_extra, double bending, double* V)
{
    const double L0 = lr(pressure, tension, stress_extra, bending);
    const double Ltb = lr(0.0, tension, stress_extra, bending);
    const double Ltp = lr(pressure, tension, 0.0, 0.0);
    const double Lpb = lr(pressure, 0.0, 0.0, bending);
    const double Lb = lr(0.0, 0.0, stress_extra, bending);
    const double Lt = lr(0.0, tension, 0.0, 0.0);
    const double Lp = lr(pressure, 0.0, 0.0, 0.0);
    surface_parameters(nccode, at, ac, L0, Ltb, Ltp, Lpb, Lb, Lt, Lp, V);
}

// Embedded-flaw parameters from the load ratios in the same way (axial, second bending, bending and
// pressure of the loads); lr(axial, second bending, bending, pressure) gives one ratio.
template <class Lr>
EmbeddedParams embedded_parameters_by_loads(double at, double ac, Lr&& lr, const JFactorLoads& loads,
                                            const EmbeddedCoefficients& coef)
{
    const double axial = loads.tension, bending = loads.bending, bending2 = loads.stress_extra, p = loads.pressure;
    const double L0 = lr(axial, 0.0, bending, p);
    const double Lmb = lr(axial, bending2, bending, 0.0);
    const double Lmp = lr(axial, 0.0, 0.0, p);
    const double Lbp = lr(0.0, 0.0, bending, p);
    const double Lb = lr(0.0, bending2, bending, 0.0);
    const double Lm = lr(axial, 0.0, 0.0, 0.0);
    const double Lp = lr(0.0, 0.0, 0.0, p);
    return embedded_parameters(at, ac, L0, Lmb, Lmp, Lbp, Lb, Lm, Lp, coef);
}

// The coefficients of the embedded-flaw parameters from the table-set outputs B1..B6, A1..A6.
EmbeddedCoefficients embedded_coefficients(const double B[6], const double A[6])
{
    return EmbeddedCoefficients{
        .B1 = B[0], .B3 = B[2], .B5 = B[4], .A1 = A[0], .A2 = A[1], .A3 = A[2], .A4 = A[3], .A5 = A[4], .A6 = A[5]};
}

// The loads scaled by k (the end-cap force factor is not a load).
JFactorLoads scaled_loads(const JFactorLoads& loads, double k)
{
    return JFactorLoads{.tension = loads.tension * k,
                        .bending = loads.bending * k,
                        .stress_extra = loads.stress_extra * k,
                        .pressure = loads.pressure * k,
                        .endcap_force = loads.endcap_force};
}

}  // namespace

// ---------------------------------------------------------------- surface flaws

void surface_flaw_j(int nccode, double acrack, double ccrack, double rmean, double wall, double offset,
                    const JFactorLoads& loads, const JFactorMaterial& material, double Lr, double& f1, double& f2)
{
    if (Lr < kLowLoad) {
        f1 = 1.0;
        f2 = 1.0;
        return;
    }
    const double tension = loads.tension, bending = loads.bending, stress_extra = loads.stress_extra,
                 pressure = loads.pressure, endcap_force = loads.endcap_force;
    const double E = material.E, sy = material.sy;
    const double *curve_stress = material.curve_stress, *curve_plstrain = material.curve_plstrain;
    set_surface_bounds(nccode);
    const double at = clamp_shape(acrack / wall, sp(0.05), kDatabaseDepthRatio);
    const double ac = clamp_shape(acrack / ccrack, sp(0.05), 1.0);

    auto lr = [&](double p, double ten, double extra, double bend) {
        double a = acrack, pp = p, tt = ten, bb = bend, out = 0.0;
        limit_load_plain(nccode, a, ccrack, rmean, wall, offset, pp, endcap_force, tt, extra, bb, sy, out);
        return out;
    };
    double V[4];
    surface_parameters_by_loads(nccode, at, ac, lr, pressure, tension, stress_extra, bending, V);

    double Ld = Lr, Ls = Lr;
    if (Lr < 2.0) {
        const double L1 = relief_bisect(V[0], kPointK1, E, sy, curve_stress, curve_plstrain);
        Ld = relief_bisect_b(Lr, L1, V[2], V[3], E, sy, curve_stress, curve_plstrain);
        const double L2 = relief_bisect(V[1], 1.0, E, sy, curve_stress, curve_plstrain);
        Ls = relief_bisect_b(Lr, L2, V[2], V[3], E, sy, curve_stress, curve_plstrain);
    }
    f1 = factor_from_load(Ld, kPointK1, V[0], E, sy, curve_stress, curve_plstrain);
    f2 = factor_from_load(Ls, 1.0, V[1], E, sy, curve_stress, curve_plstrain);
}

void surface_flaw_j_clad(int nccode, double acrack, double ccrack, double rmean, double wall, double ttclad,
                         double& offset, const JFactorLoads& loads, const JFactorMaterial& material, double Lr,
                         double& f1, double& f2)
{
    if (Lr < kLowLoad) {
        f1 = 1.0;
        f2 = 1.0;
        return;
    }
    const double tension = loads.tension, bending = loads.bending, stress_extra = loads.stress_extra,
                 pressure = loads.pressure, endcap_force = loads.endcap_force;
    const double E = material.E, E_clad = material.E_clad, sy = material.sy, sy_clad = material.sy_clad;
    const double *curve_stress = material.curve_stress, *curve_plstrain = material.curve_plstrain;
    const double Ro = rmean + wall / 2.0, Ri = Ro - wall, Rc = Ri + ttclad;
    const double area = Ro * Ro - Ri * Ri;
    const double Em = ((Ro * Ro - Rc * Rc) * E + (Rc * Rc - Ri * Ri) * E_clad) / area;
    const double sym = ((Ro * Ro - Rc * Rc) * sy + (Rc * Rc - Ri * Ri) * sy_clad) / area;

    set_surface_bounds(nccode);
    const double at = clamp_shape(acrack / wall, sp(0.05), kDatabaseDepthRatio);
    const double ac = clamp_shape(acrack / ccrack, sp(0.05), 1.0);

    auto lr = [&](double p, double ten, double extra, double bend) {
        double a = acrack, pp = p, tt = ten, bb = bend, out = 0.0;
        limit_load_clad(nccode, a, ccrack, rmean, wall, ttclad, offset, pp, endcap_force, tt, extra, bb, sy, sy_clad,
                        out);
        return out;
    };
    double V[4];
    surface_parameters_by_loads(nccode, at, ac, lr, pressure, tension, stress_extra, bending, V);

    double Ld = Lr, Ls = Lr;
    CladReliefBlock block{.a = acrack,
                          .c = ccrack,
                          .offset = offset,
                          .t = wall,
                          .ttclad = ttclad,
                          .nccode = nccode,
                          .point = 1,
                          .E = Em,
                          .E2 = Em,
                          .sy = sym,
                          .curve_stress = curve_stress,
                          .curve_plstrain = curve_plstrain,
                          .curve_stress2 = curve_stress,
                          .curve_plstrain2 = curve_plstrain};
    if (Lr < 2.0) {
        const double L1 = relief_bisect_clad(V[0], kPointK1, block);
        Ld = relief_bisect_clad_b(Lr, L1, V[2], V[3], block);
    }
    block.point = 2;
    if (Lr < 2.0) {
        const double L2 = relief_bisect_clad(V[1], 1.0, block);
        Ls = relief_bisect_clad_b(Lr, L2, V[2], V[3], block);
    }
    f1 = factor_from_load(Ld, kPointK1, V[0], Em, sym, curve_stress, curve_plstrain);
    f2 = factor_from_load(Ls, 1.0, V[1], Em, sym, curve_stress, curve_plstrain);
}

// ---------------------------------------------------------------- embedded flaws, plain pipe

void embedded_flaw_j_point(double height, double c, double Rm, double t, double d, const EmbeddedCoefficients& coef,
                           const JFactorLoads& loads, const JFactorMaterial& material, double L, double& F)
{
    const double endcap_force = loads.endcap_force, E = material.E, sy = material.sy;
    const double *curve_stress = material.curve_stress, *curve_plstrain = material.curve_plstrain;
    const double a = height / 2.0;
    const double at = clamp_shape(a / t, sp(0.05), kDatabaseDepthRatio);
    const double ac = clamp_shape(a / c, sp(0.05), 1.0);
    auto lr = [&](double ax, double b2, double b, double pp) {
        return lr_plain7(a, c, Rm, t, d, pp, endcap_force, ax, b2, b, sy);
    };
    const EmbeddedParams q = embedded_parameters_by_loads(at, ac, lr, loads, coef);
    double s = L;
    if (L < 2.0) {
        const double x0 = relief_bisect(q.P1, kPointK1, E, sy, curve_stress, curve_plstrain);
        s = relief_bisect_b(L, x0, q.P2, q.P3, E, sy, curve_stress, curve_plstrain);
    }
    F = factor_from_load(s, kPointK1, q.P1, E, sy, curve_stress, curve_plstrain);
}

double equivalent_depth_plain(int nccode, double a, double c, double Rm, double t, double d, double endcap_force,
                              double sy)
{
    (void)nccode;
    const double Lref = lr_plain7(a, c, Rm, t, d, 0.0, endcap_force, sy, 0.0, 0.0, sy);
    const double c_all_round = kPi_3_1415925 * Rm;
    return equivalent_depth_search(a, [&](double delta) {
        return Lref - lr_plain7(delta, c_all_round, Rm, t, d, 0.0, endcap_force, sy, 0.0, 0.0, sy);
    });
}

void embedded_flaw_j(double height, double c, double Ro, double Ri, double t, double d, const JFactorLoads& loads,
                     const JFactorMaterial& material, double Lr, double& f1, double& f3, double& f2)
{
    if (Lr < kLowLoad) {
        f1 = f3 = f2 = 1.0;
        return;
    }
    const double axial = loads.tension, bending = loads.bending, bending2 = loads.stress_extra, p = loads.pressure,
                 endcap_force = loads.endcap_force, sy = material.sy;
    if (d < kMinLigament) d = kMinLigament;
    const double x = clamp_shape(height / t, sp(0.05), kDatabaseDepthRatio);
    const double y = clamp_shape((height / 2.0) / c, sp(0.05), 1.0);
    double B[6], A[6];
    interp_coefficient_tables(7, x, y, B[0], B[1], B[2], B[3], B[4], B[5], A[0], A[1], A[2], A[3], A[4], A[5]);
    const double Rm = (Ro + Ri) / 2.0;
    const double a = height / 2.0;

    const double de = equivalent_depth_plain(7, a, c, Rm, t, d, endcap_force, sy);
    const double r = d / (2.0 * de + d);

    const double Lp = lr_plain7(a, c, Rm, t, d, pu_unit(sy, Ro, Ri, t), endcap_force, 0.0, 0.0, 0.0, sy);
    const double Lm = lr_plain7(a, c, Rm, t, d, 0.0, endcap_force, sy, 0.0, 0.0, sy);
    const double Lb = lr_plain7(a, c, Rm, t, d, 0.0, endcap_force, 0.0, 0.0, bend_unit(sy, Ro, Ri), sy);
    const double w = (Lp * p + Lm * axial + Lb * (bending + bending2)) / (Lm * (bending + bending2 + axial + p));
    const double h = height / t;
    double Lthr = threshold_g(h, r) * w;
    if (Lthr < kLowLoad) Lthr = kLowLoad;
    const double Lr_act = lr_plain7(a, c, Rm, t, d, p, endcap_force, axial, bending2, bending, sy);

    const EmbeddedCoefficients coef = embedded_coefficients(B, A);
    auto point = [&](double L, double k) {
        double F = 0.0;
        embedded_flaw_j_point(height, c, Rm, t, d, coef, scaled_loads(loads, k), material, L, F);
        return F;
    };
    embedded_main_flow(point, Lr, Lr_act, Lthr, r, d / t, height / t, sp(0.9), f1, f3, f2);
}

// ---------------------------------------------------------------- embedded flaws, clad pipe

void embedded_flaw_j_clad_point(double height, double c, double Rm, double t, double tclad, double& d, int point,
                                const EmbeddedCoefficients& coef, const JFactorLoads& loads,
                                const JFactorMaterial& material, double E_mean, double sy_mean, double L, double& F)
{
    const double endcap_force = loads.endcap_force, sy = material.sy, sy_clad = material.sy_clad;
    const double *curve_stress = material.curve_stress, *curve_plstrain = material.curve_plstrain;
    const double a = height / 2.0;
    const double at = clamp_shape(a / t, sp(0.05), kDatabaseDepthRatio);
    const double ac = clamp_shape(a / c, sp(0.05), 1.0);
    auto lr = [&](double ax, double b2, double b, double pp) {
        return lr_clad7(a, c, Rm, t, tclad, d, pp, endcap_force, ax, b2, b, sy, sy_clad);
    };
    const EmbeddedParams q = embedded_parameters_by_loads(at, ac, lr, loads, coef);
    double s = L;
    if (L < 2.0) {
        const CladReliefBlock block{.a = a,
                                    .c = c,
                                    .offset = d,
                                    .t = t,
                                    .ttclad = tclad,
                                    .nccode = 7,
                                    .point = point,
                                    .E = E_mean,
                                    .E2 = E_mean,
                                    .sy = sy_mean,
                                    .curve_stress = curve_stress,
                                    .curve_plstrain = curve_plstrain,
                                    .curve_stress2 = curve_stress,
                                    .curve_plstrain2 = curve_plstrain};
        const double x0 = relief_bisect_clad(q.P1, kPointK1, block);
        s = relief_bisect_clad_b(L, x0, q.P2, q.P3, block);
    }
    F = factor_from_load(s, kPointK1, q.P1, E_mean, sy_mean, curve_stress, curve_plstrain);
}

double equivalent_depth_clad(int nccode, double a, double c, double Rm, double t, double tclad, double& d,
                             double endcap_force, double sy, double sy_clad)
{
    (void)nccode;
    const double Lref = lr_clad7(a, c, Rm, t, tclad, d, 0.0, endcap_force, sy, 0.0, 0.0, sy, sy_clad);
    const double c_all_round = kPi_3_1415925 * Rm;
    return equivalent_depth_search(a, [&](double delta) {
        return Lref - lr_clad7(delta, c_all_round, Rm, t, tclad, d, 0.0, endcap_force, sy, 0.0, 0.0, sy, sy_clad);
    });
}

void embedded_flaw_j_clad(double height, double c, double Ro, double Ri, double t, double tclad, double& d,
                          const JFactorLoads& loads, const JFactorMaterial& material, double Lr, double& f1, double& f3,
                          double& f2)
{
    if (Lr < kLowLoad) {
        f1 = f3 = f2 = 1.0;
        return;
    }
    const double axial = loads.tension, bending = loads.bending, bending2 = loads.stress_extra, p = loads.pressure,
                 endcap_force = loads.endcap_force;
    const double E = material.E, E_clad = material.E_clad, sy = material.sy, sy_clad = material.sy_clad;
    const double x = clamp_shape(height / t, sp(0.05), kDatabaseDepthRatio);
    const double y = clamp_shape((height / 2.0) / c, sp(0.05), 1.0);
    double B[6], A[6];
    interp_coefficient_tables(7, x, y, B[0], B[1], B[2], B[3], B[4], B[5], A[0], A[1], A[2], A[3], A[4], A[5]);
    const double Rm = (Ro + Ri) / 2.0;
    const double a = height / 2.0;
    const double A_clad = (Ri + tclad) * (Ri + tclad) - Ri * Ri;
    const double A_base = Ro * Ro - (Ri + tclad) * (Ri + tclad);
    const double E_mean = (A_clad * E_clad + A_base * E) / (Ro * Ro - Ri * Ri);
    const double sy_mean = (A_clad * sy_clad + A_base * sy) / (Ro * Ro - Ri * Ri);

    const double de = equivalent_depth_clad(7, a, c, Rm, t, tclad, d, endcap_force, sy, sy_clad);
    // The clad limit load has raised the ligament to at least 0.000001; keep the same floor here.
    const double dd = d < kMinLigament ? kMinLigament : d;
    const double r = dd / (2.0 * de + dd);

    const double Lp =
        lr_clad7(a, c, Rm, t, tclad, d, pu_unit(sy_mean, Ro, Ri, t), endcap_force, 0.0, 0.0, 0.0, sy, sy_clad);
    const double Lm = lr_clad7(a, c, Rm, t, tclad, d, 0.0, endcap_force, sy_mean, 0.0, 0.0, sy, sy_clad);
    const double Lb =
        lr_clad7(a, c, Rm, t, tclad, d, 0.0, endcap_force, 0.0, 0.0, bend_unit(sy_mean, Ro, Ri), sy, sy_clad);
    const double w = (Lp * p + Lm * axial + Lb * (bending + bending2)) / (Lm * (bending + bending2 + axial + p));
    const double h = height / t;
    double Lthr = threshold_g(h, r) * w;
    if (Lthr < kLowLoad) Lthr = kLowLoad;
    const double Lr_act = lr_clad7(a, c, Rm, t, tclad, d, p, endcap_force, axial, bending2, bending, sy, sy_clad);

    const EmbeddedCoefficients coef = embedded_coefficients(B, A);
    auto point = [&](double L, double k) {
        double F = 0.0;
        embedded_flaw_j_clad_point(
            height, c, Rm, t, tclad, d, 1, coef, scaled_loads(loads, k), material, E_mean, sy_mean, L, F);
        return F;
    };
    embedded_main_flow(point, Lr, Lr_act, Lthr, r, dd / t, height / t, sp(0.5), f1, f3, f2);
}

}  // namespace corvane
