#include "collapse_j/reel_strain_bend_stress.hpp"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <string_view>

#include "core/gauss.hpp"
#include "core/numerics.hpp"
#include "core/stop.hpp"

namespace corvane {

namespace {

// Total strain on the curve at stress s: s/E plus the interpolated plastic strain (0 below the first
// point; from the last point on, the last segment is followed).
double curve_strain(double s, double E, const double* cs, const double* cp)
{
    double p = 0.0;
    if (s >= cs[0]) {
        const int k = truncate_to_int(99.0 * (s - cs[0]) / (cs[99] - cs[0]), 0, 98, "reel_strain_bend_stress");
        p = cp[k] + (cp[k + 1] - cp[k]) * (s - cs[k]) / (cs[k + 1] - cs[k]);
    }
    return s / E + p;
}

using Residual = double (*)(double, double, double, double, const double*, const double*);

// Scan of 40 equal sub-intervals from 0.01 sigma to the last curve stress, then bisection to tol. A
// curve whose stresses are so large that neighbouring doubles lie further apart than tol (a modulus of
// 1e300 builds one) cannot be bisected to tol: that ends the analysis instead of halving forever.
double scan_and_bisect(Residual f, double eps, double E, double sigma, const double* cs, const double* cp, double tol,
                       std::string_view routine)
{
    const double lo = sp(0.01) * sigma;
    const double hi = cs[99];
    const double h = (hi - lo) / 40.0;
    double a = 0.0, b = 0.0;
    bool found = false;
    for (int i = 1; i <= 40; ++i) {
        a = lo + (i - 1) * h;
        b = lo + i * h;
        if (f(a, eps, E, sigma, cs, cp) * f(b, eps, E, sigma, cs, cp) <= 0.0) {
            found = true;
            break;
        }
    }
    if (!found) stop_message("[STOP." + std::string(routine) + "]: can not find the root!");
    while (std::fabs(a - b) > tol) {
        const double m = (a + b) / 2.0;
        if (m == a || m == b) {
            char text[200];
            std::snprintf(text, sizeof text,
                          "[STOP.%.*s]: curve stresses near %g are spaced wider than the tolerance %g!",
                          static_cast<int>(routine.size()), routine.data(), m, tol);
            stop_message(text);
        }
        if (f(m, eps, E, sigma, cs, cp) * f(a, eps, E, sigma, cs, cp) > 0.0)
            a = m;
        else
            b = m;
    }
    return (a + b) / 2.0;
}

// Integral of (Ro - y) stress(y) chord(y) over the section, both halves.
double moment_integral(double Ri, double Ro, double eps0, double E, double sigma, const double* cs, const double* cp)
{
    const HeldGaussRule rule = gauss_legendre_sp(64);
    const double t = Ro - Ri;
    const double lims[4] = {0.0, t, 2.0 * t, Ro};
    double total = 0.0;
    for (int r = 0; r < 3; ++r) {
        const double a = lims[r], b = lims[r + 1];
        double sum = 0.0;
        for (int k = 0; k < 64; ++k) {
            const double y = a + (b - a) * (rule->x[k] + 1.0) / 2.0;
            const double e = (1.0 - y / Ro) * eps0;
            const double stress = (E * e / sigma <= sp(0.2)) ? E * e : findroot1(e, E, sigma, cs, cp);
            double w = Ro * std::sin(std::acos((Ro - y) / Ro));
            if (r > 0) w -= Ri * std::sin(std::acos((Ro - y) / Ri));
            sum += rule->w[k] * ((Ro - y) * stress * w);
        }
        total += (b - a) * sum;
    }
    return 2.0 * total;
}

}  // namespace

double findroot1_residual(double s, double eps, double E, double sigma, const double* curve_stress,
                          const double* curve_plstrain)
{
    return (eps - curve_strain(s, E, curve_stress, curve_plstrain)) / (sigma / E);
}

double findroot2_residual(double s, double eps, double E, double sigma, const double* curve_stress,
                          const double* curve_plstrain)
{
    return (eps - curve_strain(s, E, curve_stress, curve_plstrain)) / 2.0 / (sigma / E);
}

double findroot3_residual(double s, double eps, double E, double sigma, const double* curve_stress,
                          const double* curve_plstrain)
{
    return (eps - curve_strain(s, E, curve_stress, curve_plstrain)) / 2.0 / (sigma / E);
}

double findroot1(double eps, double E, double sigma, const double* curve_stress, const double* curve_plstrain)
{
    return scan_and_bisect(findroot1_residual, eps, E, sigma, curve_stress, curve_plstrain, sp(0.001), "findroot1");
}

double findroot2(double not_read, double eps, double E, double sigma, const double* curve_stress,
                 const double* curve_plstrain)
{
    (void)not_read;
    return scan_and_bisect(findroot2_residual, eps, E, sigma, curve_stress, curve_plstrain, sp(0.001), "findroot2");
}

double findroot3(double eps, double E, double sigma, const double* curve_stress, const double* curve_plstrain)
{
    return scan_and_bisect(findroot3_residual, eps, E, sigma, curve_stress, curve_plstrain, sp(0.01), "findroot2");
}

double section_moment(double Ri, double Ro, double eps0, double E, double sigma, const double* curve_stress,
                      const double* curve_plstrain)
{
    const double sigma_max = findroot1(eps0, E, sigma, curve_stress, curve_plstrain);
    return moment_integral(Ri, Ro, eps0, E, sigma, curve_stress, curve_plstrain) / sigma_max;
}

double section_moment_b(double Ri, double Ro, double eps0, double E, double sigma, const double* curve_stress,
                        const double* curve_plstrain)
{
    return moment_integral(Ri, Ro, eps0, E, sigma, curve_stress, curve_plstrain);
}

double find_curvature(double M, double Ri, double Ro, double eps_r, double E, double sigma2, const double* rev_stress,
                      const double* rev_plstrain)
{
    (void)rev_plstrain;  // the springback is elastic: only the reverse curve's first stress is read
    if (rev_stress[0] / 2.0 / E >= eps_r) return 0.0;

    const double ze = kPi_3_1415925 * (Ro * Ro * Ro * Ro - Ri * Ri * Ri * Ri) / (4.0 * Ro);
    auto F = [&](double x) { return ze * E * x - M; };
    const double ftol = sp(0.01);

    double lo = 0.0, hi = 2.0 * sigma2 / E;
    double mid = (lo + hi) / 2.0;
    double flo = F(lo), fmid = F(mid), fhi = F(hi);
    auto settled = [&] { return std::fabs(flo) < ftol || std::fabs(fmid) < ftol || std::fabs(fhi) < ftol; };
    // Halving by hand, not halve_bracket: any of the three points within the residual tolerance
    // settles it, the sign test is strict, and convergence is on the whole bracket's relative width.
    if (!settled()) {
        int passes = 0;
        for (;;) {
            ++passes;
            if (flo * fmid < 0.0) {
                if (fmid * fhi < 0.0)
                    bare_stop("reel_strain_bend_stress",
                              stop_detail("the moment residual changes sign in both halves of %g to %g", lo, hi));
                hi = mid;
                fhi = fmid;
            } else {
                if (fmid * fhi > 0.0)
                    bare_stop("reel_strain_bend_stress",
                              stop_detail("the moment residual keeps its sign between %g and %g", lo, hi));
                lo = mid;
                flo = fmid;
            }
            mid = (lo + hi) / 2.0;
            fmid = F(mid);
            if (settled()) break;
            if (passes > 40)
                bare_stop("reel_strain_bend_stress",
                          stop_detail("no convergence within 40 halvings (curvature %g to %g)", lo, hi));
            if (std::fabs((lo - hi) / mid) <= sp(0.0001)) break;
        }
    }
    double x;
    if (flo * fmid < 0.0)
        x = (flo * mid - fmid * lo) / (flo - fmid);
    else
        x = (fmid * hi - fhi * mid) / (fmid - fhi);
    return E * x;
}

void reel_strain_bend_stress(double OD, double t, double E, double sy, const double* curve_stress,
                             const double* curve_plstrain, const double* rev_stress, const double* rev_plstrain,
                             double eps_r, double& sigma_max, double& sigma_rev, double& residual_outer,
                             double& residual_inner, double& moment_ratio, double& moment_ratio_rev)
{
    const double Ro = OD / 2.0;
    const double Ri = Ro - t;
    const double r4 = Ro * Ro * Ro * Ro - Ri * Ri * Ri * Ri;
    const double zp_ze = 16.0 * Ro * (Ro * Ro * Ro - Ri * Ri * Ri) / (3.0 * std::numbers::pi * r4);
    const double inv_ze = 4.0 * Ro / (std::numbers::pi * r4);

    moment_ratio = section_moment(Ri, Ro, eps_r, E, sy, curve_stress, curve_plstrain) * inv_ze;
    if (moment_ratio < 1.0) moment_ratio = 1.0;

    sigma_max = findroot1(eps_r, E, sy, curve_stress, curve_plstrain);
    const double M = section_moment_b(Ri, Ro, eps_r, E, sy, curve_stress, curve_plstrain);
    const double dsigma = find_curvature(M, Ri, Ro, eps_r, E, 2.0 * sy, rev_stress, rev_plstrain);

    const double eps2 = dsigma / E + eps_r;
    sigma_rev = findroot2(zp_ze, eps2, E, 2.0 * sy, rev_stress, rev_plstrain);

    moment_ratio_rev = section_moment(Ri, Ro, eps2, E, 2.0 * sy, rev_stress, rev_plstrain) * inv_ze;
    if (moment_ratio_rev < 1.0) moment_ratio_rev = 1.0;

    residual_outer = dsigma + sigma_max - sigma_rev;
    if (residual_outer < 0.0) residual_outer = 0.0;

    if (residual_outer <= sp(0.0001) * sy) {
        residual_inner = 0.0;
    } else {
        const double k = 1.0 - 2.0 * t / OD;
        const double s_in = findroot1(k * eps_r, E, sy, curve_stress, curve_plstrain);
        const double s_rev_in = findroot3(k * eps2, E, 2.0 * sy, rev_stress, rev_plstrain);
        residual_inner = s_in - s_rev_in + k * dsigma;
    }
}

}  // namespace corvane
