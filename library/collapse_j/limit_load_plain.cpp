// Net-section plastic collapse of circumferentially flawed single-material pipe.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "collapse_j/collapse_common.hpp"
#include "collapse_j/limit_load.hpp"
#include "collapse_j/root_search.hpp"
#include "core/kept.hpp"
#include "core/numerics.hpp"

namespace corvane {

using collapse_detail::cannot_collapse;
using collapse_detail::no_load;
using collapse_detail::PlainResidual;

namespace {

constexpr double kPiSearch = kPi_3_141592;  // solutions and collapse-pressure searches
constexpr double kPiCap = kPi_3_1415925;  // capacity functions

inline void floor_aspect(double& a_c)
{
    if (!(a_c >= sp(0.000001))) a_c = sp(0.000001);
}

// Half-angle of an arc s at the flawed surface (outside for code 3, inside otherwise), at most half
// the circumference.
inline double surface_half_angle(int nccode, double s, double Ro, double Ri, double pi)
{
    if (nccode == 3) return std::min(s, pi * Ro) / Ro;
    return std::min(s, pi * Ri) / Ri;
}

// Equivalent half-angle of the constant-depth flaw (half arc pi c / 4 at the flawed surface), from the
// ratios in units of t.
inline double equivalent_angle_t(int nccode, double Ro_t, double Ri_t, double a_t, double a_c)
{
    return surface_half_angle(nccode, (kPiCap / 4) * a_t / a_c, Ro_t, Ri_t, kPiCap);
}

// Radial stress factor of pressure on the flaw faces of a part-through flaw.
inline double surface_radial_factor(int nccode, double Ro, double Ri, double t, double a_t, double a_c)
{
    const double d_t = 2 * Ro / t;
    const double k = (nccode == 3) ? sp(1.1) : sp(1.05);
    const double m = (nccode == 3) ? 0.0 : 5 * a_t;
    return -(Ri / (Ri + Ro)) * (k + std::sqrt(d_t / (20 + m)) * std::pow(a_t, sp(1.5) + sp(0.5) * a_c));
}

// Wall-ratio correction K3 (outside) or K4 (inside); 0 where it does not apply.
inline double wall_correction(int nccode, double Ro_t, double Ri_t, double a_t, double a_c)
{
    const double Q = 1 - (1 - sp(0.75) * std::pow(a_c, 2.0)) * std::pow(1 - a_t, 3.0);
    if (nccode == 3) {
        if (!(Ro_t > 5)) return 0.0;
        return sp(0.03) * std::pow(a_t, sp(0.1)) * std::pow(sp(0.2) * Ro_t - 1, sp(0.05)) * Q;
    }
    if (!(Ri_t > 4)) return 0.0;
    return sp(0.03) * std::pow(a_t, sp(0.1)) * std::pow(sp(0.25) * Ri_t - 1, sp(0.05)) * Q;
}

// Weights and factors of the part-through solutions: the bending and membrane angle weights w_b and
// w_m (w_m carrying the aspect factor g) and the bending and membrane capacity factors C_b and C_m,
// from the wall correction K and the section modulus term Z.
struct SurfaceWeights {
    double K, g, w_b, w_m, C_b, C_m;
};

inline SurfaceWeights surface_weights(int nccode, double Ro_t, double Ri_t, double a_t, double a_c, double Z)
{
    SurfaceWeights s;
    s.K = wall_correction(nccode, Ro_t, Ri_t, a_t, a_c);
    if (nccode == 3) {
        s.w_b = sp(0.66);
        s.g = 1 + sp(0.3) * std::pow(a_c, 2.0);
        s.w_m = (sp(0.66) + sp(0.15) * a_t) * s.g;
        s.C_b = (Ro_t > 5) ? Z * (1 - s.K) : Z;
        s.C_m = (Ro_t > 5) ? 1 - s.K : 1.0;
    } else {
        s.w_b = sp(0.65) - sp(0.15) * a_t;
        s.g = 1 + sp(0.3) * std::pow(a_c, 0.5);
        s.w_m = (sp(0.65) - sp(0.15) * a_t) * s.g;
        s.C_b = (Ri_t > 4) ? Z * (1 - s.K) : Z;
        s.C_m = (Ri_t > 4) ? 1 - (1 + std::pow(1 - a_c, 2.0)) * s.K : 1.0;
    }
    return s;
}

// Single-load rule shared by the part-through and through-wall solutions: true (with Lr) when only
// one load ratio reaches 1e-4.
inline bool single_load(double Lr_b, double Lr_m, double Lr_p, double& Lr)
{
    const double tiny = sp(1e-4);
    if (Lr_m < tiny && Lr_p < tiny) {
        Lr = Lr_b;
        return true;
    }
    if (Lr_b < tiny && Lr_p < tiny) {
        Lr = Lr_m;
        return true;
    }
    if (Lr_m < tiny && Lr_b < tiny) {
        Lr = Lr_p;
        return true;
    }
    return false;
}

// Combined-load search on the load multiplier of the plain residual.
double plain_collapse_factor(const PlainResidual& g, double sigma_h, double sigma_r, double sy, double p_f,
                             double L_max, double S, NearRootOrder order)
{
    const double start = sp(1.25) / L_max;
    bool capped = false;
    double cap = 0.0;
    if (p_f > sp(1e-4)) {
        capped = true;
        cap = collapse_detail::von_mises_factor_plain(sigma_h / sy, sigma_r / sy);
    }
    CollapseSearchSettings s;
    s.order = order;
    s.step = ScanStep::kDivide;
    s.who = "limit_load_plain";
    return collapse_factor_search(g, start, sp(0.5) / S, capped, cap, s);
}

}  // namespace

// ---------------------------------------------------------------- capacity functions

double moment_cap_surface_a(int nccode, double Ro_t, double Ri_t, double a_t, double& a_c)
{
    floor_aspect(a_c);
    const double theta = equivalent_angle_t(nccode, Ro_t, Ri_t, a_t, a_c);
    const double Rm_t = (Ro_t + Ri_t) / 2;
    const double Z = 4 * Ro_t * (Rm_t * Rm_t) / (std::pow(Ro_t, 4.0) - std::pow(Ri_t, 4.0));
    const SurfaceWeights s = surface_weights(nccode, Ro_t, Ri_t, a_t, a_c, Z);
    return s.C_b * (4 / kPiCap) * (std::cos(a_t * s.w_b * theta / 2) - (a_t / 2) * std::sin(s.w_b * theta));
}

double axial_cap_surface(int nccode, double Ro_t, double Ri_t, double a_t, double& a_c)
{
    floor_aspect(a_c);
    const double theta = equivalent_angle_t(nccode, Ro_t, Ri_t, a_t, a_c);
    const SurfaceWeights s = surface_weights(nccode, Ro_t, Ri_t, a_t, a_c, 1.0);
    const double psi_m = s.g * s.w_m * theta;
    const double arg = std::clamp((a_t / 2) * std::sin(psi_m), -1.0, 1.0);
    return s.C_m * (1 - (a_t * psi_m + 2 * std::asin(arg)) / kPiCap);
}

namespace {

// The last set of arguments of neutral_angle_surface with its results: the J estimates of a run ask
// for the same collapse pressure several times in a row.
struct NeutralAngleKey {
    std::int64_t nccode;
    double sigma_ec, endcap_force, sy, Ro, Ri, t, a, c;
    auto fields() const { return std::tie(nccode, sigma_ec, endcap_force, sy, Ro, Ri, t, a, c); }
};
struct NeutralAngle {
    double Ro, Ri, p_c;
};
Kept<NeutralAngleKey, NeutralAngle, 1> g_neutral_angle("neutral_angle_surface");

double search_neutral_angle_surface(int nccode, double sigma_ec, double endcap_force, double sy, double& Ro, double& Ri,
                                    double t, double a, double c)
{
    const double pi = kPiSearch;
    const double a_t = a / t;
    const double a_c = a / c;
    const double Rm = Ri + t / 2;
    double theta_p = (pi * c / 4) / Rm;
    if (theta_p > pi) theta_p = sp(0.9999) * pi;
    Ro = Rm + t / 2;
    Ri = Ro - t;
    const double k_ec = (Ri * Ri) / (Ro * Ro - Ri * Ri);
    const double q = surface_radial_factor(nccode, Ro, Ri, t, a_t, a_c);
    const double p_f = sigma_ec / k_ec;
    const double sigma_h = p_f * Ri / t;
    const double sigma_r = p_f * q;
    const double S_m = endcap_force * sigma_ec;
    const double lam_max =
        sp(1.9999999) * sy / std::sqrt(3 * ((sigma_h + sigma_r) * (sigma_h + sigma_r)) - 12 * sigma_h * sigma_r);
    const PlainResidual g{sigma_h, sigma_r, sy, a_t, theta_p, S_m, 0.0, pi};
    const double lam = collapse_pressure_search(g, lam_max, sp(0.001), ScanStep::kDivide, "limit_load_plain");
    return lam * p_f;
}

}  // namespace

double neutral_angle_surface(int nccode, double sigma_ec, double endcap_force, double sy, double& Ro, double& Ri,
                             double t, double a, double c)
{
    const NeutralAngle& r = g_neutral_angle.get({nccode, sigma_ec, endcap_force, sy, Ro, Ri, t, a, c}, [&] {
        NeutralAngle fresh{Ro, Ri, 0.0};
        fresh.p_c = search_neutral_angle_surface(nccode, sigma_ec, endcap_force, sy, fresh.Ro, fresh.Ri, t, a, c);
        return fresh;
    });
    Ro = r.Ro;
    Ri = r.Ri;
    return r.p_c;
}

double moment_cap_through_a(double Ro, double Ri, double Ro_t, double Ri_t, double& c)
{
    const double Rm = (Ro + Ri) / 2;
    const double h = (Ro_t + Ri_t) / 2;
    const double Z = 4 * Ro_t * (h * h) / (std::pow(Ro_t, 4.0) - std::pow(Ri_t, 4.0));
    if (c > kPiCap * Rm) c = sp(0.95) * kPiCap * Rm;
    const double theta = c / Rm;
    return Z * (4 / kPiCap) * (std::cos(theta / 2) - std::sin(theta) / 2);
}

double axial_cap_through(double Ro, double Ri, double& c)
{
    const double Rm = (Ro + Ri) / 2;
    if (c > kPiCap * Rm) c = sp(0.95) * kPiCap * Rm;
    const double theta = c / Rm;
    return 1 - (theta + 2 * std::asin(std::sin(theta) / 2)) / kPiCap;
}

double neutral_angle_through(double sigma_ec, double endcap_force, double sy, double& Ro, double& Ri, double t,
                             double c)
{
    const double pi = kPiSearch;
    const double Rm = Ri + t / 2;
    double theta_p = c / Rm;
    if (theta_p > pi) theta_p = sp(0.9999) * pi;
    Ro = Rm + t / 2;
    Ri = Ro - t;
    const double k_ec = (Ri * Ri) / (Ro * Ro - Ri * Ri);
    const double q = -Ri / (Ri + Ro);
    const double p_f = sigma_ec / k_ec;
    const double sigma_h = p_f * Ri / t;
    const double sigma_r = p_f * q;
    const double S_m = endcap_force * sigma_ec;
    const double lam_max =
        sp(1.9999999) * sy / std::sqrt(3 * ((sigma_h + sigma_r) * (sigma_h + sigma_r)) - 12 * sigma_h * sigma_r);
    const PlainResidual g{sigma_h, sigma_r, sy, 1.0, theta_p, S_m, 0.0, pi};
    const double lam = collapse_pressure_search(g, lam_max, 5 * sp(0.001), ScanStep::kDivide, "limit_load_plain");
    return lam * p_f;
}

// ---------------------------------------------------------------- solutions

namespace {

// Terms of a part-through flaw that do not depend on the loads: the geometry, the single-load
// capacities and the terms of the combined-load solution, each worked out when first needed. The
// capacities raise a/c to 1e-6 when below, and the combined terms then use the raised value.
// Every member is written by set() or before its flag is raised.
struct SurfaceFlawTerms {
    int nccode;
    double a_t, a_c, Ro, Ri, Ro_t, Ri_t, k_ec, q, Z;
    bool have_cap_b, have_cap_m, have_combined;
    double cap_b, cap_m;
    SurfaceWeights weights;

    void set(int code, double a, double c, double Rm, double t)
    {
        nccode = code;
        a_t = a / t;
        a_c = a / c;
        Ro = Rm + t / 2;
        Ri = Ro - t;
        Ro_t = Ro / t;
        Ri_t = Ri / t;
        k_ec = (Ri * Ri) / (Ro * Ro - Ri * Ri);
        q = surface_radial_factor(nccode, Ro, Ri, t, a_t, a_c);
        Z = 4 * (Rm * Rm) * Ro * t / (std::pow(Ro, 4.0) - std::pow(Ri, 4.0));
        have_cap_b = have_cap_m = have_combined = false;
    }
    double moment_cap()
    {
        if (!have_cap_b) {
            cap_b = moment_cap_surface_a(nccode, Ro_t, Ri_t, a_t, a_c);
            have_cap_b = true;
        }
        return cap_b;
    }
    double axial_cap()
    {
        if (!have_cap_m) {
            cap_m = axial_cap_surface(nccode, Ro_t, Ri_t, a_t, a_c);
            have_cap_m = true;
        }
        return cap_m;
    }
    void combined_terms()
    {
        if (have_combined) return;
        weights = surface_weights(nccode, Ro_t, Ri_t, a_t, a_c, Z);
        have_combined = true;
    }
};

// The terms of the last flaw: the ratios of a J estimate's load sets are all asked for on one flaw.
// Kept only for a/c of at least 1e-6, where the capacities leave a/c as it is.
struct SurfaceFlawKey {
    std::int64_t nccode;
    double a, c, Rm, t;
    auto fields() const { return std::tie(nccode, a, c, Rm, t); }
};
Kept<SurfaceFlawKey, SurfaceFlawTerms, 1> g_surface_terms("part-through flaw terms");

// The kept terms of the flaw, or its terms worked out in `local` (and kept when a/c is at least 1e-6). The
// terms worked out when first needed are filled in on the kept entry itself.
SurfaceFlawTerms& surface_flaw_terms(int nccode, double a, double c, double Rm, double t, SurfaceFlawTerms& local)
{
    const SurfaceFlawKey key{nccode, a, c, Rm, t};
    if (SurfaceFlawTerms* kept = g_surface_terms.find(key)) return *kept;
    decltype(g_surface_terms)::Miss miss(g_surface_terms, key);  // the warnings from here on are kept
    local.set(nccode, a, c, Rm, t);
    if (!(local.a_c >= sp(0.000001))) return local;
    return miss.keep(local);
}

void surface_plain_solution(int nccode, double sigma_ec, double endcap_force, double sigma_m, double sigma_b2,
                            double sigma_b, double sy, double a, double c, double Rm, double t, double& Lr)
{
    const double pi = kPiSearch;
    if (no_load(sigma_b, sigma_b2, sigma_ec, sigma_m)) {
        Lr = 0.0;
        return;
    }
    SurfaceFlawTerms local;
    SurfaceFlawTerms& f = surface_flaw_terms(nccode, a, c, Rm, t, local);
    double Ro = f.Ro;
    double Ri = f.Ri;
    const double p_f = sigma_ec / f.k_ec;
    const double sigma_h = p_f * Ri / t;
    const double sigma_r = p_f * f.q;

    // Single-load ratios; the capacity functions may raise a/c.
    const double e3 = sp(0.001);
    double Lr_b = 0.0, Lr_m = 0.0, Lr_p = 0.0;
    // The terms worked out on first need go in through the kept object, which keeps their warnings.
    if (sigma_b + sigma_b2 > e3 * sy) g_surface_terms.complete(f, [](SurfaceFlawTerms& v) { v.moment_cap(); });
    if (sigma_m > e3 * sy) g_surface_terms.complete(f, [](SurfaceFlawTerms& v) { v.axial_cap(); });
    if (sigma_b + sigma_b2 > e3 * sy) Lr_b = (sigma_b + sigma_b2) / (sy * f.moment_cap());
    if (sigma_m > e3 * sy) Lr_m = sigma_m / (sy * f.axial_cap());
    if (sigma_ec > e3 * sy) Lr_p = p_f / neutral_angle_surface(nccode, sigma_ec, endcap_force, sy, Ro, Ri, t, a, c);
    const double S = Lr_b + Lr_m + Lr_p;
    if (single_load(Lr_b, Lr_m, Lr_p, Lr)) return;

    // Combined loading: equivalent flaw and load-weighted angle.
    const double L_max = std::max({Lr_b, Lr_m, Lr_p});
    const double theta = surface_half_angle(nccode, pi * c / 4, Ro, Ri, pi);
    g_surface_terms.complete(f, [](SurfaceFlawTerms& v) { v.combined_terms(); });
    const double w_p = (nccode == 3) ? Ro / Rm : Ri / Rm;
    const double w = (Lr_p * w_p + Lr_b * f.weights.w_b + Lr_m * f.weights.w_m) / S;
    // The weighted angle of a flaw cannot exceed the half circumference.
    const double psi = std::min(w * theta, pi);
    const double S_b = sigma_b + sigma_b2;
    const double S_m = sigma_m / f.weights.C_m + endcap_force * sigma_ec;
    const double S_b_eff = S_b / f.weights.C_b;
    if (cannot_collapse(S_b, S_m, sy)) {
        Lr = 0.0;
        return;
    }
    const PlainResidual res{sigma_h, sigma_r, sy, f.a_t, psi, S_m, S_b_eff, pi};
    const double lam = plain_collapse_factor(res, sigma_h, sigma_r, sy, p_f, L_max, S, NearRootOrder::kHiMidLo);
    Lr = 1 / lam;
}

// Load ratios of the last part-through flaws and loads: a J estimate asks for the ratio under all its
// loads and under each pair and single load, and the next estimate on the flaw asks for several again.
// The loads first: the kept sets of a J estimate share the flaw and differ in their loads. Most lookups
// of a load-capacity scan miss: 32 are kept, so that a lookup goes through the hash of the key instead
// of comparing it with every kept set.
struct SurfaceRatioKey {
    double sigma_b, sigma_m, sigma_ec, sigma_b2, a, c, endcap_force, sy, Rm, t;
    std::int64_t nccode;
    auto fields() const { return std::tie(sigma_b, sigma_m, sigma_ec, sigma_b2, a, c, endcap_force, sy, Rm, t, nccode); }
};
Kept<SurfaceRatioKey, double, 32> g_surface_ratios("limit_load_surface_plain");

}  // namespace

void limit_load_surface_plain(int nccode, double sigma_ec, double endcap_force, double sigma_m, double sigma_b2,
                              double sigma_b, double sy, double a, double c, double Rm, double t, double& Lr)
{
    Lr = g_surface_ratios.get({sigma_b, sigma_m, sigma_ec, sigma_b2, a, c, endcap_force, sy, Rm, t, nccode}, [&] {
        double out = Lr;
        surface_plain_solution(nccode, sigma_ec, endcap_force, sigma_m, sigma_b2, sigma_b, sy, a, c, Rm, t, out);
        return out;
    });
}

void limit_load_through_plain(double sigma_ec, double endcap_force, double sigma_m, double sigma_b2, double sigma_b,
                              double sy, double& c, double Rm, double t, double& Lr)
{
    const double pi = kPiSearch;
    if (no_load(sigma_b, sigma_b2, sigma_ec, sigma_m)) {
        Lr = 0.0;
        return;
    }
    double Ro = Rm + t / 2;
    double Ri = Ro - t;
    const double Ro_t = Ro / t;
    const double Ri_t = Ri / t;
    const double k_ec = (Ri * Ri) / (Ro * Ro - Ri * Ri);
    const double p_f = sigma_ec / k_ec;
    const double sigma_h = p_f * Ri / t;
    const double sigma_r = p_f * (-Ri / (Ri + Ro));
    double theta = c / Rm;
    if (theta > pi) theta = sp(0.9999) * pi;
    const double Z = 4 * (Rm * Rm) * Ro * t / (std::pow(Ro, 4.0) - std::pow(Ri, 4.0));

    const double e3 = sp(0.001);
    double Lr_b = 0.0, Lr_m = 0.0, Lr_p = 0.0;
    if (sigma_b + sigma_b2 > e3 * sy) Lr_b = (sigma_b + sigma_b2) / (sy * moment_cap_through_a(Ro, Ri, Ro_t, Ri_t, c));
    if (sigma_m > e3 * sy) Lr_m = sigma_m / (sy * axial_cap_through(Ro, Ri, c));
    if (sigma_ec > e3 * sy) Lr_p = p_f / neutral_angle_through(sigma_ec, endcap_force, sy, Ro, Ri, t, c);
    const double S = Lr_b + Lr_m + Lr_p;
    if (single_load(Lr_b, Lr_m, Lr_p, Lr)) return;

    const double L_max = std::max({Lr_b, Lr_m, Lr_p});
    const double S_b = sigma_b + sigma_b2;
    const double S_m = sigma_m + endcap_force * sigma_ec;
    const double S_b_eff = S_b / Z;
    if (cannot_collapse(S_b, S_m, sy)) {
        Lr = 0.0;
        return;
    }
    const PlainResidual res{sigma_h, sigma_r, sy, 1.0, theta, S_m, S_b_eff, pi};
    const double lam = plain_collapse_factor(res, sigma_h, sigma_r, sy, p_f, L_max, S, NearRootOrder::kLoMidHi);
    Lr = 1 / lam;
}

void limit_load_plain(int nccode, double& a, double c, double Rm, double t, double /*not_read*/, double& p,
                      double endcap_force, double& sigma_ax, double sigma_b2, double& sigma_b, double sy, double& Lr)
{
    collapse_detail::ScopedLoadFactors loads(p, sigma_ax, sigma_b, Rm, t);
    double a_e = a, c_e = c;
    if (nccode < 8) collapse_detail::admissible_flaw(nccode, a, c, a_e, c_e);
    switch (nccode) {
    case 3:
    case 4:
        limit_load_surface_plain(nccode, loads.sigma_ec, endcap_force, sigma_ax, sigma_b2, sigma_b, sy, a_e, c_e, Rm, t,
                                 Lr);
        break;
    case 7:
        limit_load_surface_plain(3, loads.sigma_ec, endcap_force, sigma_ax, sigma_b2, sigma_b, sy, a_e, c_e, Rm, t, Lr);
        break;
    case 8:
        limit_load_through_plain(loads.sigma_ec, endcap_force, sigma_ax, sigma_b2, sigma_b, sy, a, Rm, t, Lr);
        break;
    default:
        break;
    }
}

}  // namespace corvane
