#include "collapse_j/material_curve.hpp"

#include <cmath>

#include "core/numerics.hpp"
#include "core/stop.hpp"

namespace corvane {
namespace {

// Plastic strain at stress s: 0 below the first point, direct interval index from the equal spacing,
// linear inside, last segment extended beyond the last point.
double plastic_strain_at(double s, const double* cs, const double* cp)
{
    if (std::isnan(s)) return s;  // never index the curve with an undefined stress
    if (s < cs[0]) return 0.0;
    const double kd = 99.0 * (s - cs[0]) / (cs[99] - cs[0]);
    const int k = truncate_to_int(kd, 0, 99, "curve_plastic_strain");
    if (k <= 98) return cp[k] + (cp[k + 1] - cp[k]) * (s - cs[k]) / (cs[k + 1] - cs[k]);
    const double m = (cp[99] - cp[98]) / (cs[99] - cs[98]);
    const double b = (cp[98] * cs[99] - cp[99] * cs[98]) / (cs[99] - cs[98]);
    return m * s + b;
}

}  // namespace

double curve_total_strain(double s, double E, const double* curve_stress, const double* curve_plstrain)
{
    return E * (s / E + plastic_strain_at(s, curve_stress, curve_plstrain));
}

double curve_plastic_strain(double s, double E, const double* curve_stress, const double* curve_plstrain)
{
    return E * plastic_strain_at(s, curve_stress, curve_plstrain);
}

double curve_stress_at_strain(double x, double E, const double* curve_stress, const double* curve_plstrain)
{
    constexpr int kMaxPasses = 40;
    constexpr int kMaxEnlargements = 20;
    const double tol = sp(0.001);
    auto residual = [&](double s) { return x * x - s * curve_total_strain(s, E, curve_stress, curve_plstrain); };

    double hi = curve_stress[99];
    double lo = sp(0.0001) * hi;
    double mid = (lo + hi) / 2.0;
    if (x < lo) lo = x / 2.0;

    double flo = residual(lo);
    double fmid = residual(mid);
    double fhi = residual(hi);
    int enlargements = 0;
    while (flo > 0.0 && fmid > 0.0 && fhi > 0.0) {
        if (enlargements == kMaxEnlargements)
            bare_stop("curve_stress_at_strain",
                      stop_detail("no stress up to %g on the curve reaches the strain measure %g", hi, x));
        hi *= sp(1.1);
        fhi = residual(hi);
        ++enlargements;
    }

    // Halving by hand, not halve_bracket: the sign test is strict (no 1e-20 margin), the pass limit is
    // checked before convergence, and convergence is on the whole bracket's relative width.
    int passes = 0;
    for (;;) {
        ++passes;
        if (flo * fmid < 0.0) {
            if (fmid * fhi < 0.0)
                bare_stop("curve_stress_at_strain",
                          stop_detail("the residual changes sign in both halves of %g to %g", lo, hi));
            hi = mid;
            fhi = fmid;
        } else {
            if (fmid * fhi > 0.0)
                bare_stop("curve_stress_at_strain", stop_detail("no change of sign between %g and %g", lo, hi));
            lo = mid;
            flo = fmid;
        }
        // The residual is a function of s alone: the kept end took the old midpoint's value.
        mid = (lo + hi) / 2.0;
        fmid = residual(mid);
        if (passes > kMaxPasses)
            bare_stop("curve_stress_at_strain",
                      stop_detail("no convergence within %d halvings (bracket %g to %g)", kMaxPasses, lo, hi));
        if (std::abs(lo - hi) / mid <= tol) break;
    }

    if (flo * fmid < 0.0) return (flo * mid - fmid * lo) / (flo - fmid);
    return (fmid * hi - fhi * mid) / (fmid - fhi);
}

}  // namespace corvane
