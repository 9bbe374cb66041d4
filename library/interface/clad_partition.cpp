#include "interface/clad_partition.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "collapse_j/material_curve.hpp"
#include "core/kept.hpp"
#include "core/numerics.hpp"
#include "core/stop.hpp"

namespace corvane {

namespace {

constexpr int kMaxPasses = 41;
constexpr int kMaxRestarts = 500;

double total_strain(double s, double E, const double* stress, const double* plstrain)
{
    return curve_total_strain(s, E, stress, plstrain) / E;
}

struct Partition {
    double w_b, w_c;
    const double *bs, *bp, *cs, *cp;
    double e_b, e_c, s;

    // Strain mismatch of the layers when the base carries x (clad stress from the force balance).
    double residual(double x, bool clamp_clad) const
    {
        double c = (s - w_b * x) / w_c;
        if (clamp_clad && c < 0.0) c = 0.0;
        return total_strain(x, e_b, bs, bp) - total_strain(c, e_c, cs, cp);
    }
};

}  // namespace

void equilibrium_root(double& f, double s, double r_o, double r_i, const double* base_stress,
                      const double* base_plstrain, double e_base, const double* clad_stress,
                      const double* clad_plstrain, double e_clad, double& strain, int& status)
{
    status = 0;
    if (f < sp(1e-6)) f = sp(1e-6);
    const double r_c = r_i + f;
    const double area = r_o * r_o - r_i * r_i;
    const Partition part{(r_o * r_o - r_c * r_c) / area,
                         (r_c * r_c - r_i * r_i) / area,
                         base_stress,
                         base_plstrain,
                         clad_stress,
                         clad_plstrain,
                         e_base,
                         e_clad,
                         s};

    double hi = base_stress[99];
    double lo = (s - part.w_c * clad_stress[99]) / part.w_b;
    if (lo < 0.0) lo = 0.0;
    if (lo > hi) {
        status = 1;
        return;
    }
    double mid = (lo + hi) / 2.0;
    double r_lo = part.residual(lo, false);
    double r_mid = part.residual(mid, false);
    double r_hi = part.residual(hi, true);

    const double tol = sp(1e-6);
    auto small_root = [&](double& root) {
        if (std::fabs(r_lo) <= tol) return root = lo, true;
        if (std::fabs(r_mid) <= tol) return root = mid, true;
        if (std::fabs(r_hi) <= tol) return root = hi, true;
        return false;
    };

    // Halving by hand, not halve_bracket: each failure has its own status code for the caller (no
    // stop), all three residuals are re-evaluated and tested for a near root on every pass.
    double root = 0.0;
    if (!small_root(root)) {
        bool found = false;
        for (int pass = 1;; ++pass) {
            if (r_lo * r_mid < 0.0) {
                if (r_mid * r_hi < 0.0) {
                    status = 3;
                    return;
                }
                hi = mid;
            } else {
                if (r_mid * r_hi > 0.0) {
                    status = 2;
                    return;
                }
                lo = mid;
            }
            mid = (lo + hi) / 2.0;
            r_lo = part.residual(lo, false);
            r_mid = part.residual(mid, false);
            r_hi = part.residual(hi, true);
            if (small_root(root)) {
                found = true;
                break;
            }
            if (pass == kMaxPasses) {
                status = 4;
                return;
            }
            if (std::fabs(lo - hi) / std::fabs(mid) <= sp(0.001)) break;
        }
        if (!found) {
            if (r_lo * r_mid >= 0.0)
                root = (r_mid * hi - r_hi * mid) / (r_mid - r_hi);
            else
                root = (r_lo * mid - r_mid * lo) / (r_lo - r_mid);
        }
    }
    strain = total_strain(root, e_base, base_stress, base_plstrain);
}

namespace {

void build_composite_curve(double& f, double r_o, double r_i, double* base_stress, double* base_plstrain, double e_base,
                           const double* clad_stress, const double* clad_plstrain, double e_clad)
{
    double s_top = std::max(base_stress[98], clad_stress[98]);
    const double s_bot = std::min(base_stress[0], clad_stress[0]);
    double s_pts[100];
    double p_pts[100];

    for (int restart = 0;; ++restart) {
        if (restart > kMaxRestarts || !(s_top > s_bot))
            stop_message("[STOP.clad_composite_curve]: no clad/base strain partition over the curve");
        const double d = (s_top - s_bot) / 99.0;
        bool failed = false;
        for (int i = 0; i < 100; ++i) {
            const double s_i = s_bot + i * d;
            double eps = 0.0;
            int status = 0;
            equilibrium_root(f, s_i, r_o, r_i, base_stress, base_plstrain, e_base, clad_stress, clad_plstrain, e_clad,
                             eps, status);
            if (status != 0) {
                s_top = s_i - d;
                failed = true;
                break;
            }
            // Composite modulus with the clad fraction as the root finder used it.
            const double r_c = r_i + f;
            const double area = r_o * r_o - r_i * r_i;
            const double e_m = (r_c * r_c - r_i * r_i) / area * e_clad + (r_o * r_o - r_c * r_c) / area * e_base;
            s_pts[i] = s_i;
            p_pts[i] = eps - s_i / e_m;
        }
        if (!failed) break;
    }

    // Points at and below the last non-positive plastic strain fall tenfold per point downward.
    int k = -1;
    for (int i = 0; i < 100; ++i)
        if (p_pts[i] <= 0.0) k = i;
    if (k > 0 && k < 99)
        for (int j = k; j >= 0; --j) p_pts[j] = sp(0.1) * p_pts[j + 1];

    for (int i = 0; i < 100; ++i) {
        base_stress[i] = s_pts[i];
        base_plstrain[i] = p_pts[i];
    }
}

// The composite curves of the last five sets of layer curves and geometry: every analysis call forms
// the curves of its five curve pairs again from the same input.
struct CompositeKey {
    double f, r_o, r_i, e_base, e_clad;
    double base_s[100], base_p[100], clad_s[100], clad_p[100];
    auto fields() const { return std::tie(f, r_o, r_i, e_base, e_clad, base_s, base_p, clad_s, clad_p); }
};
struct CompositeCurve {
    double f, stress[100], plstrain[100];
};
Kept<CompositeKey, CompositeCurve, 5> g_composite("clad composite curves");

}  // namespace

void clad_composite_curve(double& f, double r_o, double r_i, double* base_stress, double* base_plstrain, double e_base,
                          const double* clad_stress, const double* clad_plstrain, double e_clad)
{
    constexpr std::size_t kCurveBytes = 100 * sizeof(double);
    CompositeKey key{f, r_o, r_i, e_base, e_clad, {}, {}, {}, {}};
    std::memcpy(key.base_s, base_stress, kCurveBytes);
    std::memcpy(key.base_p, base_plstrain, kCurveBytes);
    std::memcpy(key.clad_s, clad_stress, kCurveBytes);
    std::memcpy(key.clad_p, clad_plstrain, kCurveBytes);
    const CompositeCurve& c = g_composite.get(key, [&] {
        build_composite_curve(f, r_o, r_i, base_stress, base_plstrain, e_base, clad_stress, clad_plstrain, e_clad);
        CompositeCurve fresh{f, {}, {}};
        std::memcpy(fresh.stress, base_stress, kCurveBytes);
        std::memcpy(fresh.plstrain, base_plstrain, kCurveBytes);
        return fresh;
    });
    f = c.f;
    std::memcpy(base_stress, c.stress, kCurveBytes);
    std::memcpy(base_plstrain, c.plstrain, kCurveBytes);
}

}  // namespace corvane
