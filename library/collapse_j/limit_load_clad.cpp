// Net-section plastic collapse of circumferentially flawed clad pipe (clad layer inside, base layer
// outside, each with its own yield strength).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "collapse_j/collapse_common.hpp"
#include "collapse_j/limit_load.hpp"
#include "collapse_j/root_search.hpp"
#include "core/kept.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"

namespace corvane {

using collapse_detail::cannot_collapse;
using collapse_detail::CladResidual;
using collapse_detail::no_load;

namespace {

// The code turns a flaw and its loads into a load ratio Lr, the reciprocal of the multiplier that
// brings the section to collapse. limit_load_clad picks a solution by flaw code and by the layers
// the flaw cuts. That solution divides bending, axial stress and pressure by their single-load
// capacities, returns at once when one load dominates, and otherwise uses the ratios to weight the
// flaw angle and bracket a root search on the combined loads. Capacity functions can write back to
// a_c or to the crack length, so call order matters. Collapse pressures and surface-flaw ratios
// are kept by key.
constexpr double kPiSearch = kPi_3_141592;  // solutions and collapse-pressure searches
// Kept apart from kPiSearch because the two constants differ in their last digits; merging them
// would shift computed capacities or search roots slightly.
constexpr double kPiCap = kPi_3_1415925;  // capacity functions

// ---------------------------------------------------------------- capacity functions

// Section values of the part-through capacity functions.
struct CapSection {
    double theta;  // equivalent half-angle at the flawed surface
    double Q_c;  // correction term
    double X;  // wall-ratio factor
    bool corrected;  // wall ratio above its threshold
    double rho;  // mean wall strength
};

// Builds the values shared by bending and axial capacity. Here r is the strength of one layer over
// the other and f1 the wall fraction of the layer that r multiplies. For a surface flaw that is
// the flawed side's layer, so stresses are in units of the far layer's yield strength. a_c is a
// reference, and its floor reaches the caller.
CapSection cap_section(int nccode, double Ro_t, double Ri_t, double a_t, double& a_c, double r, double f1)
{
    // The negated comparison also catches a NaN, which a plain less-than test would let through.
    // The floor keeps the division by a_c below finite.
    if (!(a_c >= sp(0.000001))) a_c = sp(0.000001);
    CapSection s{};
    const double Rs_t = (nccode == 3) ? Ro_t : Ri_t;
    // A semi-ellipse of half-length c has the area of a rectangle of the same depth with
    // half-length pi*c/4; in wall thicknesses that is pi/4 * a_t/a_c. With a_t = 0.5 and a_c =
    // 0.25, c is 2 thicknesses and th is 1.571.
    double th = (kPiCap / 4) * a_t / a_c;
    // Limits the half-length to half the circumference of the flawed surface, so theta does not
    // exceed pi.
    if (kPiCap * Rs_t < th) th = kPiCap * Rs_t;
    s.theta = th / Rs_t;
    s.Q_c = sp(0.03) * std::pow(a_t, sp(0.1)) * (1 - (1 - sp(0.75) * std::pow(a_c, 2.0)) * std::pow(1 - a_t, 3.0));
    if (nccode == 3) {
        s.corrected = Ro_t > 5;
        // The threshold on the line above keeps the base of this fractional power positive; below
        // it pow would return NaN. The factor reaches 1 at Ro_t = 10.
        if (s.corrected) s.X = std::pow(Ro_t * 0.2 - 1, sp(0.05));
    } else {
        s.corrected = Ri_t > 4;
        if (s.corrected) s.X = std::pow(Ri_t * 0.25 - 1, sp(0.05));
    }
    // With f1 = 0.1 and r = 0.5 the mean is 0.9 + 0.05 = 0.95 of the reference layer's strength.
    s.rho = (1 - f1) + f1 * r;
    return s;
}

// Returns the elastic outer-fibre bending stress at plastic collapse, divided by the reference
// yield strength. alpha is the strength removed by the flaw through the wall, in the same units as
// rho. The callers differ only in how they form alpha.
double bending_capacity(int nccode, double Ro_t, double Ri_t, double a_t, const CapSection& s, double alpha)
{
    const double Rm_t = (Ro_t + Ri_t) / 2;
    // Converts a thin-wall plastic moment to a nominal elastic stress through the section modulus.
    // For Rm_t = 10 it is about 1.047, so without a flaw or correction the capacity is about 1.33
    // * rho.
    const double F_b0 = 4 * Ro_t * (Rm_t * Rm_t) / (std::pow(Ro_t, 4.0) - std::pow(Ri_t, 4.0));
    const double C_b = s.corrected ? 1 - s.X * s.Q_c : 1.0;
    const double w_b = (nccode == 3) ? sp(0.66) : sp(0.65) - sp(0.15) * a_t;
    const double theta_e = w_b * s.theta;
    // Neutral-axis angle from zero net axial force: what the flaw removes has to be balanced by a
    // smaller compressed arc. Without a flaw it is pi/2.
    const double psi = kPiCap / 2 - alpha * theta_e / (2 * s.rho);
    return F_b0 * C_b * (2 / kPiCap) * (2 * s.rho * std::sin(psi) - alpha * std::sin(theta_e));
}

// Returns the axial stress at collapse in units of the reference yield strength. Removing a cut on
// one side moves the centre of resistance, and the asin term is the strength spent on keeping the
// net moment at zero. If theta_e were pi, the sine would vanish and the result would be C_a * (rho
// - alpha), the plain remaining ligament.
double axial_capacity(int nccode, double a_t, double a_c, const CapSection& s, double alpha)
{
    double w_a, C_a;
    if (nccode == 3) {
        w_a = (sp(0.66) + sp(0.15) * a_t) * (1 + sp(0.3) * std::pow(a_c, 2.0));
        C_a = s.corrected ? 1 - s.X * s.Q_c : 1.0;
    } else {
        w_a = (sp(0.65) - sp(0.15) * a_t) * (1 + sp(0.3) * std::pow(a_c, 0.5));
        C_a = s.corrected ? 1 - (1 + std::pow(1 - a_c, 2.0)) * s.X * s.Q_c : 1.0;
    }
    const double theta_e = w_a * s.theta;
    // The clamp keeps asin defined when rounding or an extreme cut pushes the ratio outside its
    // domain.
    const double arg = std::clamp(alpha * std::sin(theta_e) / (2 * s.rho), -1.0, 1.0);
    return C_a * (s.rho - (alpha * theta_e + 2 * s.rho * std::asin(arg)) / kPiCap);
}

// Strength-weighted cut of an embedded flaw of height a_t at d_t below the outside surface.
inline double cut_embedded(double a_t, double r, double f1, double d_t)
{
    const double e_b = (1 - f1) - d_t;
    const double e_c = a_t - e_b;
    return e_b + r * e_c;
}

// ---------------------------------------------------------------- collapse pressures

struct PressureMember {
    bool through;  // radial factor without the flaw term; theta = a / Rm
    int nccode;  // constants of the radial factor
    double a;  // depth (full height of an embedded flaw); half-length when through
    double c;
    double rho, alpha, k;
    double near_tol;
};

// Scales the pressure with its end-cap load, without bending or other axial stress, until the
// residual vanishes, and returns the collapse pressure itself rather than a multiplier. sigma_ec
// must be nonzero, since zero stresses make the upper limit divide by zero; the solutions below
// call it only when sigma_ec exceeds 0.001 * sy.
double search_clad_collapse_pressure(const PressureMember& mb, double sigma_ec, double endcap_force, double sy,
                                     double sy_clad, double Rm, double t, double tclad)
{
    const double pi = kPiSearch;
    const double Ro = Rm + t / 2;
    const double Ri = Ro - t;
    const double Rc = Ri + tclad;
    // Area-weighted yield strength of the two rings, used for the von Mises limit, whereas rho
    // weights by thickness.
    const double sy_m = ((Rc * Rc - Ri * Ri) * sy_clad + (Ro * Ro - Rc * Rc) * sy) / (Ro * Ro - Ri * Ri);
    const double g = (Ri * Ri) / (Ro * Ro - Ri * Ri);
    // sigma_ec is the end-cap stress of a closed pipe, p * Ri^2 / (Ro^2 - Ri^2), so dividing by g
    // recovers the pressure.
    const double p = sigma_ec / g;
    const double sigma_h = p * Ri / t;
    double F_r;
    double theta;
    if (mb.through) {
        // A through-wall flaw takes the mean radial stress of the wall; part-through flaws below
        // enlarge it with depth.
        F_r = -(Ri / (Ri + Ro));
        theta = mb.a / Rm;
    } else {
        const double a_t = mb.a / t;
        const double a_c = mb.a / mb.c;
        const double c0 = (mb.nccode == 4) ? sp(1.05) : sp(1.1);
        const double c1 = (mb.nccode == 4) ? 5 * a_t : 0.0;
        F_r = -(Ri / (Ri + Ro)) * (c0 + std::sqrt((2 * Ro / t) / (c1 + 20)) * std::pow(a_t, sp(1.5) + sp(0.5) * a_c));
        // Measured at the mean radius, unlike the combined-load solutions, which start from the
        // flawed surface and correct through w_p.
        theta = (pi * mb.c / 4) / Rm;
    }
    // Stops just short of a full circumference, so that some ligament remains for the search.
    if (theta > pi) theta = sp(0.9999) * pi;
    const double sigma_r = p * F_r;
    const double N = endcap_force * sigma_ec;
    const double s1 = sigma_h + sigma_r;
    // Yield with a free axial stress has a real solution only while 2 * sy_m >= lam * sqrt(3) *
    // |sigma_h - sigma_r|; the expression under the root is that difference squared times 3. The
    // factor just under 2 stays inside the limit. With sigma_h = 100, sigma_r = -10 and sy_m =
    // 300, lam_max is about 3.15.
    const double lam_max = sp(1.9999999) * sy_m * std::sqrt(1 / (3 * (s1 * s1) - 12 * sigma_h * sigma_r));
    const CladResidual f{sigma_h, sigma_r, sy_m, mb.rho, mb.alpha, theta, mb.k, N, 0.0, sy, pi};
    const double lam = collapse_pressure_search(f, lam_max, mb.near_tol, ScanStep::kTimesFraction, "limit_load_clad");
    return lam * p;
}

// The last collapse pressure with its arguments: the load sets of a J estimate that include the
// pressure ask for the same one.
struct CladPressureKey {
    std::int32_t through, nccode;
    double a, c, rho, alpha, k, near_tol, sigma_ec, endcap_force, sy, sy_clad, Rm, t, tclad;
    auto fields() const
    {
        // Must list whatever the search reads. An input left out here would let a result for other
        // arguments be returned as a match.
        return std::tie(through, nccode, a, c, rho, alpha, k, near_tol, sigma_ec, endcap_force, sy, sy_clad, Rm, t,
                        tclad);
    }
};
Kept<CladPressureKey, double, 1> g_clad_pressure("clad collapse pressure");

double clad_collapse_pressure(const PressureMember& mb, double sigma_ec, double endcap_force, double sy, double sy_clad,
                              double Rm, double t, double tclad)
{
    const CladPressureKey key{mb.through,   mb.nccode, mb.a,    mb.c, mb.rho, mb.alpha, mb.k, mb.near_tol, sigma_ec,
                              endcap_force, sy,        sy_clad, Rm,   t,      tclad};
    // The search is wrapped in a lambda so that it can be skipped when the key matches the kept
    // one.
    return g_clad_pressure.get(
        key, [&] { return search_clad_collapse_pressure(mb, sigma_ec, endcap_force, sy, sy_clad, Rm, t, tclad); });
}

// ---------------------------------------------------------------- solutions

struct CladSectionLoads {
    double Ro, Ri, sy_m, p, sigma_h;
};

// Computes the pressure and stresses as the pressure search does, so U_p compares like with like.
// For Rm = 100, t = 10 and tclad = 2, g is 9025 / 2000 = 4.5125 and sigma_ec = 45.125 gives p = 10
// and sigma_h = 95. With strengths 300 and 200 (clad), sy_m is 280.8.
CladSectionLoads clad_section(double sigma_ec, double sy, double sy_clad, double Rm, double t, double tclad)
{
    CladSectionLoads s{};
    s.Ro = t / 2 + Rm;
    s.Ri = s.Ro - t;
    const double Rc = s.Ri + tclad;
    s.sy_m = ((Rc * Rc - s.Ri * s.Ri) * sy_clad + (s.Ro * s.Ro - Rc * Rc) * sy) / (s.Ro * s.Ro - s.Ri * s.Ri);
    const double g = (s.Ri * s.Ri) / (s.Ro * s.Ro - s.Ri * s.Ri);
    s.p = sigma_ec / g;
    s.sigma_h = s.p * s.Ri / t;
    return s;
}

// One significant load (threshold 1e-4): Lr from the single-load ratios; the pressure ratio takes no
// factor k.
bool clad_single_load(double U_b, double U_a, double U_p, double k, double& Lr)
{
    const double tiny = sp(0.0001);
    // This branch also takes the case where all three ratios are zero, because each load was under
    // its threshold. Callers rely on that: they divide by U_sum and U_max afterwards.
    if (U_a < tiny && U_p < tiny) {
        Lr = k * U_b;
        return true;
    }
    if (U_b < tiny && U_p < tiny) {
        Lr = k * U_a;
        return true;
    }
    if (U_a < tiny && U_b < tiny) {
        Lr = U_p;
        return true;
    }
    return false;
}

enum class SurfaceCase { kWithinLayer, kCrossing };

// Surface flaw in clad pipe (a flaw within one layer, or one reaching into the far layer).
void clad_surface_solution(SurfaceCase kind, int nccode, double sigma_ec, double endcap_force, double sigma_ax,
                           double sigma_b2, double sigma_b, double sy_copy, double sy, double sy_clad, double a,
                           double c, double Rm, double t, double tclad, double& Lr)
{
    const double pi = kPiSearch;
    if (no_load(sigma_b2, sigma_b, sigma_ec, sigma_ax)) {
        Lr = 0.0;
        return;
    }
    const bool outside = nccode == 3;
    const double a_t = a / t;
    // Not const because the capacity functions may raise it to their floor; the caller's a and c
    // stay as they were.
    double a_c = a / c;
    double r, f1, k;
    if (!outside) {
        // An inside flaw starts in the clad, so the base is the reference layer and k is 1. An
        // outside flaw starts in the base, which makes the clad the reference and k = sy/sy_clad.
        r = sy_clad / sy;
        f1 = tclad / t;
        k = 1.0;
    } else if (kind == SurfaceCase::kCrossing) {
        r = 1 / (sy_clad / sy);
        f1 = 1 - tclad / t;
        k = r;
    } else {
        r = sy / sy_clad;
        f1 = 1 - tclad / t;
        k = sy / sy_clad;
    }
    const double rho = (1 - f1) + f1 * r;
    // Strength removed by the flaw. A crossing flaw cuts the near layer fully, r * f1, and the far
    // layer by a_t - f1 at unit strength. With f1 = 0.1, a_t = 0.3 and r = 0.5 that is 0.25. At
    // a_t = f1 both forms agree, so the ratio does not jump there through alpha.
    const double alpha = (kind == SurfaceCase::kCrossing) ? a_t - f1 + r * f1 : r * a_t;

    const CladSectionLoads sec = clad_section(sigma_ec, sy, sy_clad, Rm, t, tclad);
    const double Ro = sec.Ro, Ri = sec.Ri;
    const double c0 = outside ? sp(1.1) : sp(1.05);
    const double c1 = outside ? 0.0 : 5 * a_t;
    // Has to stay equal to the radial factor in search_clad_collapse_pressure, or the pressure
    // ratio and the combined search would rest on different radial stresses.
    const double F_r =
        -(Ri / (Ri + Ro)) * (c0 + std::sqrt((2 * Ro / t) / (c1 + 20)) * std::pow(a_t, sp(1.5) + sp(0.5) * a_c));
    const double sigma_r = sec.p * F_r;
    const double Ro_t = Ro / t;
    const double Ri_t = Ri / t;

    const double e3 = sp(0.001);
    double U_b = 0.0, U_a = 0.0, U_p = 0.0;
    if (kind == SurfaceCase::kCrossing) {
        // Loads up to 0.001 * sy keep a zero ratio, which skips their capacity and, for pressure,
        // a whole search.
        if (sigma_b2 + sigma_b > e3 * sy)
            U_b = (sigma_b2 + sigma_b) / moment_cap_clad_b1(nccode, Ro_t, Ri_t, a_t, a_c, r, f1) / sy;
        if (sigma_ax > e3 * sy) U_a = sigma_ax / axial_cap_clad_b(nccode, Ro_t, Ri_t, a_t, a_c, r, f1) / sy;
        if (sigma_ec > e3 * sy)
            U_p =
                sec.p / neutral_angle_clad_b(nccode, sigma_ec, endcap_force, sy_copy, sy, sy_clad, a, c, Rm, t, tclad);
    } else {
        if (sigma_b2 + sigma_b > e3 * sy)
            U_b = (sigma_b2 + sigma_b) / moment_cap_clad_a1(nccode, Ro_t, Ri_t, a_t, a_c, r, f1) / sy;
        if (sigma_ax > e3 * sy) U_a = sigma_ax / axial_cap_clad_a(nccode, Ro_t, Ri_t, a_t, a_c, r, f1) / sy;
        if (sigma_ec > e3 * sy)
            U_p = sec.p / neutral_angle_clad_a(nccode, sigma_ec, endcap_force, sy, sy_clad, r, f1, a, c, Rm, t, tclad);
    }
    const double U_sum = U_b + U_a + U_p;
    if (clad_single_load(U_b, U_a, U_p, k, Lr)) return;

    // Combined loads.
    const double Rs = outside ? Ro : Ri;
    // Same equivalent half-length and half-circumference limit as in cap_section, here in lengths
    // rather than wall thicknesses.
    const double theta = std::min(pi * c / 4, pi * Rs) / Rs;
    const double F_b0 = 4 * (Rm * Rm) * Ro * t / (std::pow(Ro, 4.0) - std::pow(Ri, 4.0));
    const double Q =
        sp(0.03) * std::pow(a_t, sp(0.1)) * (1 - (1 - sp(0.75) * std::pow(a_c, 2.0)) * std::pow(1 - a_t, 3.0));
    double C_b = 1.0, C_a = 1.0, w_b, w_a, w_p;
    if (outside) {
        if (Ro_t > 5) {
            const double X = std::pow(Ro_t / 5 - 1, sp(0.05));
            C_b = 1 - X * Q;
            C_a = 1 - X * Q;
        }
        w_b = sp(0.66);
        w_a = (sp(0.66) + sp(0.15) * a_t) * (1 + sp(0.3) * std::pow(a_c, 2.0));
        // Turns the angle at the surface radius into the angle at the mean radius that the
        // pressure search uses, so a pressure-dominated case tends to the same flaw angle.
        w_p = Ro / Rm;
    } else {
        if (Ri_t > 4) {
            const double X = std::pow(Ri_t / 4 - 1, sp(0.05));
            C_b = 1 - X * Q;
            C_a = 1 - (1 + std::pow(1 - a_c, 2.0)) * X * Q;
        }
        w_b = sp(0.65) - sp(0.15) * a_t;
        w_a = (sp(0.65) - sp(0.15) * a_t) * (1 + sp(0.3) * std::sqrt(a_c));
        w_p = Ri / Rm;
    }
    const double F_b = F_b0 * C_b;
    const double U_max = std::max({U_b, U_a, U_p});
    // The weighted angle of a flaw cannot exceed the half circumference.
    const double theta_e = std::min(theta * (U_p * w_p + U_b * w_b + U_a * w_a) / U_sum, pi);
    const double B = sigma_b2 + sigma_b;
    const double M = B / F_b;
    // The axial correction applies to sigma_ax alone; the end-cap part enters uncorrected, as it
    // does in the pressure search.
    const double N = sigma_ax / C_a + endcap_force * sigma_ec;
    if (cannot_collapse(B, N, sy)) {
        Lr = 0.0;
        return;
    }
    const double lam =
        clad_collapse_search(rho, alpha, theta_e, k, N, M, sy, sec.sigma_h, sigma_r, sec.sy_m, sec.p, r, U_max, U_sum);
    // The search returns the multiplier to collapse, so loads that could be doubled give Lr = 0.5.
    Lr = 1 / lam;
}

// Load ratios of the last surface flaws and loads in clad pipe: a J estimate asks for the ratio under all
// its loads twice.
struct CladRatioKey {
    // kind belongs in the key because the same numbers give another alpha, and so another ratio,
    // for the other case.
    std::int32_t kind, nccode;
    double sigma_ec, endcap_force, sigma_ax, sigma_b2, sigma_b, sy_copy, sy, sy_clad, a, c, Rm, t, tclad;
    auto fields() const
    {
        return std::tie(kind, nccode, sigma_ec, endcap_force, sigma_ax, sigma_b2, sigma_b, sy_copy, sy, sy_clad, a, c,
                        Rm, t, tclad);
    }
};
Kept<CladRatioKey, double, 16> g_clad_ratios("clad surface-flaw load ratios");

void clad_surface(SurfaceCase kind, int nccode, double sigma_ec, double endcap_force, double sigma_ax, double sigma_b2,
                  double sigma_b, double sy_copy, double sy, double sy_clad, double a, double c, double Rm, double t,
                  double tclad, double& Lr)
{
    const CladRatioKey key{static_cast<std::int32_t>(kind), nccode, sigma_ec, endcap_force, sigma_ax, sigma_b2, sigma_b,
                           sy_copy, sy, sy_clad, a, c, Rm, t, tclad};
    Lr = g_clad_ratios.get(key, [&] {
        // Solves into a local so that the stored value and the one handed to the caller are the
        // same.
        double out = Lr;
        clad_surface_solution(kind, nccode, sigma_ec, endcap_force, sigma_ax, sigma_b2, sigma_b, sy_copy, sy, sy_clad, a,
                              c, Rm, t, tclad, out);
        return out;
    });
}

}  // namespace

// ---------------------------------------------------------------- capacity functions

double moment_cap_clad_a1(int nccode, double Ro_t, double Ri_t, double a_t, double& a_c, double r, double f1)
{
    const CapSection s = cap_section(nccode, Ro_t, Ri_t, a_t, a_c, r, f1);
    return bending_capacity(nccode, Ro_t, Ri_t, a_t, s, r * a_t);
}

double axial_cap_clad_a(int nccode, double Ro_t, double Ri_t, double a_t, double& a_c, double r, double f1)
{
    const CapSection s = cap_section(nccode, Ro_t, Ri_t, a_t, a_c, r, f1);
    return axial_capacity(nccode, a_t, a_c, s, r * a_t);
}

// Flaw reaching into the far layer: the near layer is cut through and the rest of the depth counts
// at unit strength. Needs a_t of at least f1, or the second term turns negative.
double moment_cap_clad_b1(int nccode, double Ro_t, double Ri_t, double a_t, double& a_c, double r, double f1)
{
    const CapSection s = cap_section(nccode, Ro_t, Ri_t, a_t, a_c, r, f1);
    return bending_capacity(nccode, Ro_t, Ri_t, a_t, s, r * f1 + (a_t - f1));
}

double axial_cap_clad_b(int nccode, double Ro_t, double Ri_t, double a_t, double& a_c, double r, double f1)
{
    const CapSection s = cap_section(nccode, Ro_t, Ri_t, a_t, a_c, r, f1);
    return axial_capacity(nccode, a_t, a_c, s, r * f1 + (a_t - f1));
}

// Embedded flaw across the interface. Unlike the outside surface case, f1 is the clad fraction and
// r is clad over base, because cut_embedded is written that way.
double moment_cap_clad_c1(int nccode, double Ro_t, double Ri_t, double a_t, double& a_c, double r, double f1,
                          double d_t)
{
    const CapSection s = cap_section(nccode, Ro_t, Ri_t, a_t, a_c, r, f1);
    return bending_capacity(nccode, Ro_t, Ri_t, a_t, s, cut_embedded(a_t, r, f1, d_t));
}

double axial_cap_clad_c(int nccode, double Ro_t, double Ri_t, double a_t, double& a_c, double r, double f1, double d_t)
{
    const CapSection s = cap_section(nccode, Ro_t, Ri_t, a_t, a_c, r, f1);
    return axial_capacity(nccode, a_t, a_c, s, cut_embedded(a_t, r, f1, d_t));
}

// The flaw removes the whole wall, so alpha equals rho and factors out of the bending expression.
// c is the half-length of the crack and is shortened in the caller when it exceeds half the mean
// circumference.
double moment_cap_clad_through1(double Ro, double Ri, double Ro_t, double Ri_t, double& c, double r, double f1)
{
    const double Rm = (Ro + Ri) / 2;
    if (kPiCap * Rm < c) c = sp(0.95) * kPiCap * Rm;
    const double theta = c / Rm;
    const double Rm_t = (Ro_t + Ri_t) / 2;
    const double F_b0 = 4 * Ro_t * (Rm_t * Rm_t) / (std::pow(Ro_t, 4.0) - std::pow(Ri_t, 4.0));
    const double rho = (1 - f1) + f1 * r;
    return F_b0 * (2 / kPiCap) * rho * (2 * std::sin(kPiCap / 2 - theta / 2) - std::sin(theta));
}

// The axial expression with alpha = rho, which leaves 0.5 * sin(theta) under the asin. At theta =
// pi/2 the result is rho * (1 - (1.571 + 1.047) / pi), about 0.167 * rho. An overlong c is
// shortened in the caller as well.
double axial_cap_clad_through(double Ro, double Ri, double& c, double r, double f1)
{
    const double Rm = (Ro + Ri) / 2;
    if (kPiCap * Rm < c) c = sp(0.95) * kPiCap * Rm;
    const double theta = c / Rm;
    const double rho = (1 - f1) + f1 * r;
    return rho * (1 - (theta + 2 * std::asin(0.5 * std::sin(theta))) / kPiCap);
}

// ---------------------------------------------------------------- collapse pressures

double neutral_angle_clad_a(int nccode, double sigma_ec, double endcap_force, double sy, double sy_clad, double r,
                            double f1, double a, double c, double Rm, double t, double tclad)
{
    PressureMember mb{};
    mb.through = false;
    mb.nccode = nccode;
    mb.a = a;
    mb.c = c;
    mb.rho = (1 - f1) + f1 * r;
    mb.alpha = (a / t) * r;
    mb.k = (nccode == 3) ? r : 1.0;
    mb.near_tol = sp(0.001);
    return clad_collapse_pressure(mb, sigma_ec, endcap_force, sy, sy_clad, Rm, t, tclad);
}

// Returns the collapse pressure for a crossing surface flaw. It derives r and the layer fraction
// from the strengths itself, so its two branches must match the choices in clad_surface_solution.
double neutral_angle_clad_b(int nccode, double sigma_ec, double endcap_force, double /*sy_copy*/, double sy,
                            double sy_clad, double a, double c, double Rm, double t, double tclad)
{
    PressureMember mb{};
    mb.through = false;
    mb.nccode = nccode;
    mb.a = a;
    mb.c = c;
    const double fc = tclad / t;
    const double a_t = a / t;
    if (nccode == 3) {
        const double r = sy / sy_clad;
        const double f1 = 1 - fc;
        mb.rho = (1 - f1) + f1 * r;
        mb.alpha = (a_t - f1) + r * f1;
        mb.k = r;
    } else {
        const double r = sy_clad / sy;
        mb.rho = (1 - fc) + fc * r;
        mb.alpha = (a_t - fc) + r * fc;
        mb.k = 1.0;
    }
    mb.near_tol = sp(0.001);
    return clad_collapse_pressure(mb, sigma_ec, endcap_force, sy, sy_clad, Rm, t, tclad);
}

double neutral_angle_clad_c(int nccode, double sigma_ec, double endcap_force, double /*sy_copy*/, double sy,
                            double sy_clad, double a2, double c, double Rm, double t, double tclad, double d)
{
    PressureMember mb{};
    mb.through = false;
    mb.nccode = nccode;
    mb.a = a2;
    mb.c = c;
    const double fc = tclad / t;
    const double r = sy_clad / sy;
    const double d_t = d / t;
    mb.rho = (1 - fc) + fc * r;
    // The same cut as cut_embedded, written out: the base part from d down to the interface, then
    // the remaining height in the clad at relative strength r.
    mb.alpha = (1 - fc - d_t) + r * (d_t + a2 / t - (1 - fc));
    mb.k = 1.0;
    mb.near_tol = sp(0.001);
    return clad_collapse_pressure(mb, sigma_ec, endcap_force, sy, sy_clad, Rm, t, tclad);
}

double neutral_angle_clad_through(double sigma_ec, double endcap_force, double /*sy_copy*/, double sy, double sy_clad,
                                  double a, double Rm, double t, double tclad)
{
    PressureMember mb{};
    mb.through = true;
    mb.nccode = 8;
    // For a through-wall crack this field holds the half-length, which the search divides by Rm; c
    // is not read in that case.
    mb.a = a;
    mb.c = 0.0;
    const double fc = tclad / t;
    const double r = sy_clad / sy;
    mb.rho = (1 - fc) + fc * r;
    mb.alpha = mb.rho;
    mb.k = 1.0;
    // Five times the tolerance of the part-through flaws.
    mb.near_tol = 5 * sp(0.001);
    return clad_collapse_pressure(mb, sigma_ec, endcap_force, sy, sy_clad, Rm, t, tclad);
}

// ---------------------------------------------------------------- search and solutions

double clad_collapse_search(double rho, double alpha, double theta_e, double k, double N, double M, double sy,
                            double sigma_h, double sigma_r, double sy_m, double p, double r, double U_max, double U_sum)
{
    // The collapse ratio is expected near or between U_max and U_sum, which are not yet corrected
    // by k. Lowering U_max for r below 1 and raising U_sum for r above 1 widens the range either
    // way. With U_max = 0.5, U_sum = 0.8 and r = 0.8, it runs from 0.5 / 0.8 = 0.625 to 1.25 / 0.4
    // = 3.125.
    if (r <= 1) U_max = r * U_max;
    if (r >= 1) U_sum = r * U_sum;
    const double top = sp(1.25) / U_max;
    bool capped = false;
    double cap = 0.0;
    // With pressure present, hoop and radial stress alone limit the multiplier through yield, so
    // the search gets a cap; otherwise cap stays at 0 and the flag marks it as unset.
    if (p > sp(0.0001)) {
        capped = true;
        cap = collapse_detail::von_mises_factor_clad(sigma_h / sy_m, sigma_r / sy_m);
    }
    const CladResidual f{sigma_h, sigma_r, sy_m, rho, alpha, theta_e, k, N, M, sy, kPiSearch};
    CollapseSearchSettings s;
    s.order = NearRootOrder::kHiMidLo;
    s.step = ScanStep::kTimesFraction;
    s.who = "limit_load_clad";
    return collapse_factor_search(f, top, sp(0.5) / U_sum, capped, cap, s);
}

void limit_load_clad_a(int nccode, double sigma_ec, double endcap_force, double sigma_ax, double sigma_b2,
                       double sigma_b, double sy_copy, double sy, double sy_clad, double a, double c, double Rm,
                       double t, double tclad, double& Lr)
{
    clad_surface(SurfaceCase::kWithinLayer, nccode, sigma_ec, endcap_force, sigma_ax, sigma_b2, sigma_b, sy_copy, sy,
                 sy_clad, a, c, Rm, t, tclad, Lr);
}

void limit_load_clad_b(int nccode, double sigma_ec, double endcap_force, double sigma_ax, double sigma_b2,
                       double sigma_b, double sy_copy, double sy, double sy_clad, double a, double c, double Rm,
                       double t, double tclad, double& Lr)
{
    clad_surface(SurfaceCase::kCrossing, nccode, sigma_ec, endcap_force, sigma_ax, sigma_b2, sigma_b, sy_copy, sy,
                 sy_clad, a, c, Rm, t, tclad, Lr);
}

// d is the depth of the flaw's near edge below the outside surface, and the flaw must cross the
// interface. Base strength is the reference throughout, so k is 1 even though the geometry factors
// are those of an outside flaw.
void limit_load_clad_c(int nccode, double sigma_ec, double endcap_force, double sigma_ax, double sigma_b2,
                       double sigma_b, double sy_copy, double sy, double sy_clad, double a2, double c, double Rm,
                       double t, double tclad, double d, double& Lr)
{
    const double pi = kPiSearch;
    if (no_load(sigma_b, sigma_b2, sigma_ec, sigma_ax)) {
        Lr = 0.0;
        return;
    }
    const double a_t = a2 / t;
    double a_c = a2 / c;
    const double d_t = d / t;
    const double r = sy_clad / sy;
    const double fc = tclad / t;
    const double rho = (1 - fc) + fc * r;
    // Must equal what cut_embedded and neutral_angle_clad_c compute, since the single-load ratios
    // and the combined search describe one flaw.
    const double alpha = (1 - fc - d_t) + r * (d_t + a_t - (1 - fc));

    const CladSectionLoads sec = clad_section(sigma_ec, sy, sy_clad, Rm, t, tclad);
    const double Ro = sec.Ro, Ri = sec.Ri;
    const double F_r =
        -(Ri / (Ri + Ro)) * (sp(1.1) + std::sqrt((2 * Ro / t) / 20) * std::pow(a_t, sp(1.5) + sp(0.5) * a_c));
    const double sigma_r = sec.p * F_r;
    const double Ro_t = Ro / t;
    const double Ri_t = Ri / t;

    const double e3 = sp(0.001);
    double U_b = 0.0, U_a = 0.0, U_p = 0.0;
    if (sigma_b2 + sigma_b > e3 * sy)
        U_b = (sigma_b2 + sigma_b) / moment_cap_clad_c1(nccode, Ro_t, Ri_t, a_t, a_c, r, fc, d_t) / sy;
    if (sigma_ax > e3 * sy) U_a = sigma_ax / axial_cap_clad_c(nccode, Ro_t, Ri_t, a_t, a_c, r, fc, d_t) / sy;
    if (sigma_ec > e3 * sy)
        U_p =
            sec.p / neutral_angle_clad_c(nccode, sigma_ec, endcap_force, sy_copy, sy, sy_clad, a2, c, Rm, t, tclad, d);
    const double U_sum = U_b + U_a + U_p;
    if (clad_single_load(U_b, U_a, U_p, 1.0, Lr)) return;

    const double theta = std::min(pi * c / 4, pi * Ro) / Ro;
    const double F_b0 = 4 * (Rm * Rm) * Ro * t / (std::pow(Ro, 4.0) - std::pow(Ri, 4.0));
    double C = 1.0;
    if (Ro_t > 5) {
        const double X = std::pow(Ro_t / 5 - 1, sp(0.05));
        const double Q =
            sp(0.03) * std::pow(a_t, sp(0.1)) * (1 - (1 - sp(0.75) * std::pow(a_c, 2.0)) * std::pow(1 - a_t, 3.0));
        C = 1 - X * Q;
    }
    const double F_b = C * F_b0;
    const double B = sigma_b2 + sigma_b;
    const double M = B / F_b;
    const double N = sigma_ax / C + endcap_force * sigma_ec;
    const double w_b = sp(0.66);
    const double w_a = (sp(0.66) + sp(0.15) * a_t) * (1 + sp(0.3) * std::pow(a_c, 2.0));
    const double w_p = Ro / Rm;
    // The weighted angle of a flaw cannot exceed the half circumference.
    const double theta_e = std::min(theta * (U_p * w_p + U_b * w_b + U_a * w_a) / U_sum, pi);
    const double U_max = std::max({U_b, U_a, U_p});
    if (cannot_collapse(B, N, sy)) {
        Lr = 0.0;
        return;
    }
    const double lam = clad_collapse_search(rho, alpha, theta_e, 1.0, N, M, sy, sec.sigma_h, sigma_r, sec.sy_m, sec.p,
                                            r, U_max, U_sum);
    Lr = 1 / lam;
}

// a is the crack half-length and is passed by reference: the bending and axial capacities can
// shorten it, and the pressure calculation that follows then sees the shortened value. theta is
// fixed before those calls.
void limit_load_clad_through(double sigma_ec, double endcap_force, double sigma_ax, double sigma_b2, double sigma_b,
                             double sy_copy, double sy, double sy_clad, double& a, double Rm, double t, double tclad,
                             double& Lr)
{
    const double pi = kPiSearch;
    if (no_load(sigma_b, sigma_b2, sigma_ec, sigma_ax)) {
        Lr = 0.0;
        return;
    }
    double theta = a / Rm;
    if (theta > pi) theta = sp(0.9999) * pi;
    const double r = sy_clad / sy;
    const double f1 = tclad / t;
    const double rho = (1 - f1) + f1 * r;
    const double alpha = rho;

    const CladSectionLoads sec = clad_section(sigma_ec, sy, sy_clad, Rm, t, tclad);
    const double Ro = sec.Ro, Ri = sec.Ri;
    // Mean radial stress without a depth term, as in the through branch of the pressure search.
    const double sigma_r = -sec.p * Ri / (Ri + Ro);
    const double Ro_t = Ro / t;
    const double Ri_t = Ri / t;

    const double e3 = sp(0.001);
    double U_b = 0.0, U_a = 0.0, U_p = 0.0;
    if (sigma_b + sigma_b2 > e3 * sy)
        U_b = (sigma_b + sigma_b2) / moment_cap_clad_through1(Ro, Ri, Ro_t, Ri_t, a, r, f1) / sy;
    if (sigma_ax > e3 * sy) U_a = sigma_ax / axial_cap_clad_through(Ro, Ri, a, r, f1) / sy;
    if (sigma_ec > e3 * sy)
        U_p = sec.p / neutral_angle_clad_through(sigma_ec, endcap_force, sy_copy, sy, sy_clad, a, Rm, t, tclad);
    const double U_sum = U_b + U_a + U_p;
    if (clad_single_load(U_b, U_a, U_p, 1.0, Lr)) return;

    const double F_b = 4 * (Rm * Rm) * Ro * t / (std::pow(Ro, 4.0) - std::pow(Ri, 4.0));
    const double M = (sigma_b + sigma_b2) / F_b;
    const double N = sigma_ax + endcap_force * sigma_ec;
    const double U_max = std::max({U_b, U_a, U_p});
    if (cannot_collapse(sigma_b + sigma_b2, N, sy)) {
        Lr = 0.0;
        return;
    }
    const double lam =
        clad_collapse_search(rho, alpha, theta, 1.0, N, M, sy, sec.sigma_h, sigma_r, sec.sy_m, sec.p, r, U_max, U_sum);
    Lr = 1 / lam;
}

void limit_load_clad(int nccode, double& a, double c, double Rm, double t, double tclad, double& d, double& p,
                     double endcap_force, double& sigma_ax, double sigma_b2, double& sigma_b, double sy, double sy_clad,
                     double& Lr)
{
    // Built before any solution is called because the end-cap stress comes from it; it stays alive
    // until the function returns.
    collapse_detail::ScopedLoadFactors loads(p, sigma_ax, sigma_b, Rm, t);
    const double sec = loads.sigma_ec;
    const double sy_copy = sy;
    double a_e = a, c_e = c;
    // The surface and embedded solutions use the adjusted sizes a_e and c_e; a through-wall crack
    // goes on with the caller's own a.
    if (nccode < 8) collapse_detail::admissible_flaw(nccode, a, c, a_e, c_e);
    switch (nccode) {
    case 4:
        // An inside flaw meets the clad first, so it crosses once it is as deep as the clad. Exact
        // contact counts as crossing, where both cut formulas give the same alpha.
        if (a_e >= tclad)
            limit_load_clad_b(nccode, sec, endcap_force, sigma_ax, sigma_b2, sigma_b, sy_copy, sy, sy_clad, a_e, c_e,
                              Rm, t, tclad, Lr);
        else
            limit_load_clad_a(nccode, sec, endcap_force, sigma_ax, sigma_b2, sigma_b, sy_copy, sy, sy_clad, a_e, c_e,
                              Rm, t, tclad, Lr);
        break;
    case 3:
        // From the outside the base layer comes first, and its thickness t - tclad is the depth to
        // the interface.
        if (a_e >= t - tclad)
            limit_load_clad_b(nccode, sec, endcap_force, sigma_ax, sigma_b2, sigma_b, sy_copy, sy, sy_clad, a_e, c_e,
                              Rm, t, tclad, Lr);
        else
            limit_load_clad_a(nccode, sec, endcap_force, sigma_ax, sigma_b2, sigma_b, sy_copy, sy, sy_clad, a_e, c_e,
                              Rm, t, tclad, Lr);
        break;
    case 7: {
        // The raised depth is written back to the caller's d.
        if (d < sp(0.000001)) d = sp(0.000001);
        int code_w;
        bool crossing = false;
        double dist = 0.0;
        if (g::embedded_side == 0) {
            // With embedded_side at 0, d is measured from the outside. A flaw wholly in one layer
            // is solved as a surface flaw of the same height starting in that layer: code 3 for
            // the base, code 4 for the clad.
            if (a_e + d <= t - tclad) {
                code_w = 3;
            } else if (d >= t - tclad) {
                code_w = 4;
            } else {
                code_w = 3;
                crossing = true;
                dist = d;
            }
        } else {
            if (a_e + d <= tclad) {
                code_w = 4;
            } else if (d >= tclad) {
                code_w = 3;
            } else {
                code_w = 3;
                crossing = true;
                // Here d is measured from the inside, but limit_load_clad_c expects the depth
                // below the outside surface. With t = 10, tclad = 2, a_e = 1 and d = 1.5, dist is
                // 7.5; the interface lies at 8, so half the height is in each layer.
                dist = t - a_e - d;
            }
        }
        if (crossing)
            limit_load_clad_c(code_w, sec, endcap_force, sigma_ax, sigma_b2, sigma_b, sy_copy, sy, sy_clad, a_e, c_e,
                              Rm, t, tclad, dist, Lr);
        else
            limit_load_clad_a(code_w, sec, endcap_force, sigma_ax, sigma_b2, sigma_b, sy_copy, sy, sy_clad, a_e, c_e,
                              Rm, t, tclad, Lr);
        break;
    }
    case 8:
        limit_load_clad_through(sec, endcap_force, sigma_ax, sigma_b2, sigma_b, sy_copy, sy, sy_clad, a, Rm, t, tclad,
                                Lr);
        break;
    // Other flaw codes leave Lr as the caller passed it.
    default:
        break;
    }
}

}  // namespace corvane
