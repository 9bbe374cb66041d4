#pragma once
// Pieces shared by the plain and clad collapse solutions: the load factors with their scoped restore,
// the admissible flaw shape, and the moment residuals of the net-section collapse model.
#include <cmath>

#include "core/numerics.hpp"
#include "core/state.hpp"

namespace corvane::collapse_detail {

// Factors the caller's pressure and bending stress by 1/0.99 and its axial stress by
// 1/(0.99 - 0.045 (5/(D/t))^2) for the life of the object, and puts the saved originals back (bit
// for bit) when it goes out of scope, also when the analysis stops inside the collapse solution.
class ScopedLoadFactors {
public:
    ScopedLoadFactors(double& p, double& sigma_ax, double& sigma_b, double Rm, double t)
        : p_(p), ax_(sigma_ax), b_(sigma_b), p0_(p), ax0_(sigma_ax), b0_(sigma_b)
    {
        p_ = p_ / sp(0.99);
        b_ = b_ / sp(0.99);
        const double Ro = Rm + t / 2;
        const double Ri = Ro - t;
        sigma_ec = p_ * (Ri * Ri) / (Ro * Ro - Ri * Ri);
        const double d_t = 2 * Ro / t;
        const double q = 5 / d_t;
        ax_ = ax_ / (sp(0.99) - sp(0.045) * (q * q));
    }
    ~ScopedLoadFactors()
    {
        p_ = p0_;
        ax_ = ax0_;
        b_ = b0_;
    }
    ScopedLoadFactors(const ScopedLoadFactors&) = delete;
    ScopedLoadFactors& operator=(const ScopedLoadFactors&) = delete;

    double sigma_ec = 0.0;  // end-cap stress of the factored pressure

private:
    double& p_;
    double& ax_;
    double& b_;
    const double p0_, ax0_, b0_;
};

// Effective depth (2a for an embedded flaw) and half-length raised to it when a_e / c_e > 1, with the
// set-once aspect-ratio warning. Only for codes below 8.
inline void admissible_flaw(int nccode, double a, double c, double& a_e, double& c_e)
{
    a_e = (nccode == 7) ? 2 * a : a;
    c_e = c;
    if (a_e / c_e > 1) {
        c_e = a_e;
        if (g::aspect_warning_guard == 0) {
            g::aspect_warning = 1;
            g::aspect_warning_guard = 1;
        }
    }
}

// All four loads below 0.001 (stress units; negative values count as below): no load.
inline bool no_load(double sigma_b, double sigma_b2, double sigma_ec, double sigma_m)
{
    const double e3 = sp(0.001);
    return sigma_b < e3 && sigma_b2 < e3 && sigma_ec < e3 && sigma_m < e3;
}

// Net bending S_b and net axial S_m combinations that cannot cause collapse (Lr = 0).
inline bool cannot_collapse(double S_b, double S_m, double sy)
{
    const double e3 = sp(0.001);
    const bool b_small = std::abs(S_b / sy) < e3;
    const bool m_small = std::abs(S_m / sy) < e3;
    return (b_small && m_small) || (b_small && S_m < 0) || (m_small && S_b < 0) || (S_m < 0 && S_b < 0);
}

// Beyond the von Mises limit of the pressure stresses (discriminant not positive) the section can
// carry no moment: the residuals return this value (negative, well outside any tolerance).
inline constexpr double kCollapsedResidual = -1.0;

// Moment residual of single-material pipe: yield levels x_t, x_c from the von Mises condition with
// hoop h = lambda sigma_h / sy and radial r = lambda sigma_r / sy, neutral angle from axial equilibrium,
// moment balance against the applied nominal bending S_b' (0 in the pressure searches).
struct PlainResidual {
    double sigma_h, sigma_r, sy, a_t, psi, S_m, S_b, pi;
    // Terms of the flaw angle alone, the same at every load factor.
    double sin_psi = std::sin(psi);
    double uncut = 1 - a_t * psi / pi;
    double operator()(double lam) const
    {
        const double h = lam * sigma_h / sy;
        const double r = lam * sigma_r / sy;
        const double D = 4 - 3 * ((h + r) * (h + r)) + 12 * h * r;
        if (!(D > 0)) return kCollapsedResidual;
        const double sd = std::sqrt(D);
        const double xt = ((h + r) + sd) / 2;
        const double xc = ((h + r) - sd) / 2;
        const double axial = lam * S_m / sy;
        const double num = (xt != 0.0) ? pi * xt * (uncut - lam * S_m / (sy * xt)) : -pi * axial;
        const double beta = num / (xt - xc);
        return 0.5 * ((xt - xc) * std::sin(beta) - xt * a_t * sin_psi) - (pi / 4) * lam * S_b / sy;
    }
};

// Moment residual of the two-layer section: yield levels against the area-weighted strength sy_m,
// mean wall strength rho and strength-weighted cut alpha in units of the reference layer, axial and
// bending loads normalised by sy / k.
struct CladResidual {
    double sigma_h, sigma_r, sy_m, rho, alpha, theta_e, k, N, M, sy, pi;
    double operator()(double lam) const
    {
        const double h = lam * sigma_h / sy_m;
        const double q = lam * sigma_r / sy_m;
        const double s = h + q;
        const double D = 4 - 3 * (s * s) + 12 * h * q;
        if (!(D > 0)) return kCollapsedResidual;
        const double sd = std::sqrt(D);
        const double xt = (s + sd) / 2;
        const double xc = (s - sd) / 2;
        const double n = lam * k * N / sy;
        const double m = lam * k * M / sy;
        const double num = (xt != 0.0) ? pi * xt * (rho - alpha * theta_e / pi - n / xt) : -pi * n;
        const double S = std::sin(num / (xt - xc) / rho);
        return 0.5 * ((xt - xc) * rho * S - alpha * xt * std::sin(theta_e)) - (pi / 4) * m;
    }
};

// Upper bound of the load factor from the von Mises condition of the pressure stresses alone
// (hs, rs in units of the yield strength at lambda = 1).
inline double von_mises_factor_plain(double hs, double rs)
{
    return sp(1.9999999) / std::sqrt(3 * ((hs + rs) * (hs + rs)) - 12 * hs * rs);
}
inline double von_mises_factor_clad(double hs, double rs)
{
    const double s = hs + rs;
    return sp(1.9999999) * std::sqrt(1 / (3 * (s * s) - 12 * hs * rs));
}

}  // namespace corvane::collapse_detail
