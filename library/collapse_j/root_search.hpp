#pragma once
// Bracketed root search shared by the collapse solutions, the J-factor and relief solvers and the tear
// search: a scan of evenly spaced points for a change of sign, a three-point bracket (low, middle,
// high) refined by halving, and a closing linear interpolation (one regula-falsi step) on the half
// that changes sign.
//
// Every failure (no change of sign, a change in both halves, no convergence within the halving limit,
// restarts exhausted) ends the analysis with a bare stop (corvane::LibraryStop, nothing printed) that
// names the routine whose search failed and the bracket it stood at.
//
// The residual is any callable `double f(double x)`. The routines are templates so that the residual
// is inlined; they keep no state.
#include <cmath>

#include "core/numerics.hpp"
#include "core/stop.hpp"

namespace corvane {

// A product of the low and middle residuals below this counts as a change of sign in the lower half.
inline constexpr double kBracketSignProduct = sp(1e-20);

// Three-point bracket with its residuals.
struct Bracket3 {
    double lo, mid, hi;
    double f_lo, f_mid, f_hi;
};

// Where a scan of evenly spaced points stopped: the interval [lo, hi] = [x_(i-1), x_i] with i the
// index of the last point evaluated, and whether f changed sign across it.
struct ScanResult {
    int index;
    double lo, hi;
    double f_lo, f_hi;
    bool sign_change;
};

// How the step of a scan over [lo, hi] with n intervals is formed.
enum class ScanStep {
    kDivide,  // (hi - lo) / n
    kTimesFraction  // (hi - lo) * sp(1/n): x 0.05 for n = 20 (the clad load-factor and pressure scans)
};

inline double scan_step(double lo, double hi, int n, ScanStep kind)
{
    return kind == ScanStep::kDivide ? (hi - lo) / n : (hi - lo) * sp(1.0 / n);
}

// Scans x_i = i * step + x0, i = 0..n, and stops at the first i with f_i f_(i-1) < 0 or at i = n.
// Without a change of sign the result is the last interval.
template <class F>
ScanResult scan_sign_change(F&& f, double x0, double step, int n)
{
    double x_prev = x0;
    double f_prev = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double x = i * step + x0;
        const double fx = f(x);
        if (i == 0) f_prev = fx;
        const bool change = fx * f_prev < 0.0;
        if (change || i == n) return ScanResult{i, x_prev, x, f_prev, fx, change};
        f_prev = fx;
        x_prev = x;
    }
    return ScanResult{n, x0, x0, f_prev, f_prev, false};  // not reached for n >= 0
}

// Convergence of the halving: both half-widths below `width` (absolute, or relative to the midpoint)
// or |f(mid)| below `residual`; with a relative width, also both half-widths below the absolute
// `width_floor` (a root at x -> 0, where no relative width is ever reached). The analysis stops when the
// (max_halvings + 1)th halving has not converged, so at most max_halvings + 1 halvings are made.
struct HalvingTolerance {
    double width;
    double residual;
    bool relative_width = false;
    double width_floor = 0.0;
    int max_halvings = 40;
    const char* who = "halve_bracket";  // routine named by a failed search
};

// Closing linear interpolation on the half that changes sign (lower half when f_lo f_mid < 0).
// Where the upper half has equal residuals the secant is undefined and the midpoint is returned.
inline double bracket_secant(const Bracket3& b)
{
    if (b.f_lo * b.f_mid < 0.0) return (b.f_lo * b.mid - b.f_mid * b.lo) / (b.f_lo - b.f_mid);
    const double den = b.f_mid - b.f_hi;
    if (den == 0.0) return b.mid;
    return (b.f_mid * b.hi - b.f_hi * b.mid) / den;
}

// Halves the bracket until converged and returns the interpolated root. Each pass: the lower half is
// kept when f_lo f_mid < 1e-20 (stop if f_mid f_hi < 0 too), else the upper half (stop if
// f_mid f_hi > 0); then the new midpoint is evaluated and convergence tested.
template <class F>
double halve_bracket(F&& f, Bracket3 b, const HalvingTolerance& tol)
{
    for (int n = 1;; ++n) {
        if (b.f_lo * b.f_mid < kBracketSignProduct) {
            if (b.f_mid * b.f_hi < 0.0)
                bare_stop(tol.who, stop_detail("the residual changes sign in both halves of %g to %g", b.lo, b.hi));
            b.hi = b.mid;
            b.f_hi = b.f_mid;
        } else {
            if (b.f_mid * b.f_hi > 0.0)
                bare_stop(tol.who, stop_detail("no change of sign between %g and %g", b.lo, b.hi));
            b.lo = b.mid;
            b.f_lo = b.f_mid;
        }
        b.mid = (b.lo + b.hi) / 2;
        b.f_mid = f(b.mid);
        double w_lo = std::abs(b.lo - b.mid);
        double w_hi = std::abs(b.hi - b.mid);
        const bool floored = w_lo < tol.width_floor && w_hi < tol.width_floor;
        if (tol.relative_width) {
            w_lo /= b.mid;
            w_hi /= b.mid;
        }
        if ((w_lo < tol.width && w_hi < tol.width) || std::abs(b.f_mid) < tol.residual || floored)
            return bracket_secant(b);
        if (n > tol.max_halvings)
            bare_stop(tol.who, stop_detail("no convergence within %d halvings (bracket %g to %g)", n, b.lo, b.hi));
    }
}

// Order in which the three bracket points are tried as an acceptable root before any halving.
enum class NearRootOrder { kHiMidLo, kLoMidHi };

// The first of the three points (in the given order) with |f| < tol; false when none.
inline bool pick_near_root(const Bracket3& b, double tol, NearRootOrder order, double& x)
{
    const double xs[3] = {b.lo, b.mid, b.hi};
    const double fs[3] = {b.f_lo, b.f_mid, b.f_hi};
    for (int k = 0; k < 3; ++k) {
        const int j = order == NearRootOrder::kLoMidHi ? k : 2 - k;
        if (std::abs(fs[j]) < tol) {
            x = xs[j];
            return true;
        }
    }
    return false;
}

// Settings of the load-factor searches of the collapse solutions.
struct CollapseSearchSettings {
    NearRootOrder order = NearRootOrder::kHiMidLo;  // near-root test when the bracket has one sign
    ScanStep step = ScanStep::kDivide;  // step of the 21-point scan
    double eps = sp(0.001);  // on the load factor and on the residual
    double shrink = sp(0.99);  // upper end factor of each restart
    int max_restarts = 40;
    int scan_intervals = 20;
    const char* who = "collapse_factor_search";  // routine named by a failed search
};

// Collapse load factor under combined loads: the root of the moment residual f(lambda), found on
// [lambda_lo, min(lambda_start, cap)] (the cap only when `capped`) by a 21-point scan, a three-point
// test and halving. A bracket with two sign changes, or of one sign with no point within eps, is
// retried with the upper end shrunk; the restart after the last allowed one stops the analysis.
template <class F>
double collapse_factor_search(F&& f, double lambda_start, double lambda_lo, bool capped, double cap,
                              const CollapseSearchSettings& s = {})
{
    const HalvingTolerance tol{.width = s.eps, .residual = s.eps, .who = s.who};
    int restarts = 0;
    for (;;) {
        double lambda_hi = lambda_start;
        if (capped && lambda_start > cap) lambda_hi = cap;
        const double step = scan_step(lambda_lo, lambda_hi, s.scan_intervals, s.step);
        const ScanResult r = scan_sign_change(f, lambda_lo, step, s.scan_intervals);
        if (std::abs(r.f_hi) < s.eps) return r.hi;
        const double mid = (r.lo + r.hi) / 2;
        const Bracket3 b{r.lo, mid, r.hi, r.f_lo, f(mid), r.f_hi};
        const bool two_changes = b.f_lo * b.f_mid < 0.0 && b.f_mid * b.f_hi < 0.0;
        const bool all_pos = b.f_hi > 0.0 && b.f_lo > 0.0 && b.f_mid > 0.0;
        const bool all_neg = b.f_hi < 0.0 && b.f_lo < 0.0 && b.f_mid < 0.0;
        if (!two_changes) {
            if (!all_pos && !all_neg) return halve_bracket(f, b, tol);
            double x;
            if (pick_near_root(b, s.eps, s.order, x)) return x;
        }
        lambda_start = s.shrink * lambda_start;
        if (++restarts > s.max_restarts)
            bare_stop(s.who, stop_detail("no load factor bracketed after %d restarts (upper end %g)", s.max_restarts,
                                         lambda_start));
    }
}

// Collapse-pressure load factor: the root of the pressure-only residual on [0, lambda_max] by a
// 21-point scan, a near-end test with tolerance near_tol (points tried low, middle, high) and halving;
// no restart.
template <class F>
double collapse_pressure_search(F&& f, double lambda_max, double near_tol, ScanStep step_kind, const char* who,
                                double eps = sp(0.001), int scan_intervals = 20)
{
    const double step = scan_step(0.0, lambda_max, scan_intervals, step_kind);
    const ScanResult r = scan_sign_change(f, 0.0, step, scan_intervals);
    if (std::abs(r.f_hi) < eps) return r.hi;
    const double mid = (r.lo + r.hi) / 2;
    const Bracket3 b{r.lo, mid, r.hi, r.f_lo, f(mid), r.f_hi};
    double x;
    if (pick_near_root(b, near_tol, NearRootOrder::kLoMidHi, x)) return x;
    return halve_bracket(f, b, HalvingTolerance{.width = eps, .residual = eps, .who = who});
}

}  // namespace corvane
