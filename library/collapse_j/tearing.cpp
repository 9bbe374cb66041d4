#include "collapse_j/tearing.hpp"

#include <cmath>

#include "collapse_j/j_estimate.hpp"
#include "collapse_j/layer.hpp"
#include "collapse_j/root_search.hpp"
#include "core/flaw_limits.hpp"
#include "core/numerics.hpp"
#include "core/stop.hpp"
#include "growth/services.hpp"

namespace corvane {

namespace {

enum class FrontPoint { point1, tip3, surface };

// Size limits of an embedded flaw: the ligament is clamped to the database offsets; returns true
// when it had to be clamped.
bool clamp_ligament(double a, double t, double& y)
{
    if (y <= database_offset_min(a)) {
        y = database_offset_min(a);
        return true;
    }
    if (y >= database_offset_max(a, t)) {
        y = database_offset_max(a, t);
        return true;
    }
    return false;
}

// One stable-tear search at one crack-front point. The model supplies, for a tear da,
//   resistance(da, a, c, y): J-R value of the point (after the flaw has been grown to a, c, y)
//   applied(a, c, y): J of the point for the grown flaw.
struct TearFlaw {
    FrontPoint point;
    int nccode;
    double a0, c0, y0, t;
    double a, c, y;  // grown flaw handed to the J estimation

    void grow(double da)
    {
        a = a0;
        c = c0;
        y = y0;
        if (point == FrontPoint::surface) {
            c = c0 + da;  // ligament of an embedded flaw clamped once before the scan
        } else if (nccode == 7) {
            a = a0 + da / 2.0;
            if (point == FrontPoint::point1) y = y0 - da;
        } else {
            a = a0 + da;
        }
    }
    // Grown flaw inside the flaw size limits of the scan (strict comparisons).
    bool within_limits()
    {
        if (point == FrontPoint::surface) return true;
        if (nccode == 3 || nccode == 4) return !(a > database_depth_limit(t));
        if (nccode == 7) {
            if (clamp_ligament(a, t, y)) return false;
            return !(a > database_half_height_limit(y, t));
        }
        return true;
    }
    void clamp_quietly()
    {
        if (point != FrontPoint::surface && nccode == 7) clamp_ligament(a, t, y);
    }
};

template <class Resistance, class Applied>
double stable_tear(TearFlaw& flaw, double damax, double tol, Resistance&& resistance, Applied&& applied, int& status)
{
    status = 0;
    if (flaw.point == FrontPoint::surface && flaw.nccode == 7) {
        clamp_ligament(flaw.a0, flaw.t, flaw.y0);
    }
    auto difference = [&](double da) {
        flaw.grow(da);
        flaw.clamp_quietly();
        const double jr = resistance(da);
        return applied() - jr;
    };

    // Scan of 101 points over [0, damax] for the first sign change of J - J_R.
    const double h = damax / 100.0;
    double da = 0.0, f = 0.0, f_prev = 0.0, da_prev = 0.0;
    int i = 0;
    for (;; ++i) {
        da = i * h;
        flaw.grow(da);
        const double jr = resistance(da);
        if (!flaw.within_limits()) {
            status = 3;
            return da;
        }
        const double J = applied();
        f = J - jr;
        if (i > 0 && f == 0.0) return da;  // the root itself: no sign change would show it
        if (i == 0) {
            // No driving force at the flaw as it stands: nothing tears.
            if (J <= 0.0) return 0.0;
            f_prev = f;
            da_prev = 0.0;
        }
        if (i == 100) break;
        if (f * f_prev < 0.0) break;
        f_prev = f;
        da_prev = da;
    }

    double lo = da_prev, hi = da;
    double mid = (lo + hi) / 2.0;
    if (f > 0.0 && std::fabs(f) < tol) {
        status = 3;
        return hi;
    }
    if (i == 100 && f * f_prev > 0.0) {
        status = 3;
        return hi;
    }

    // Refinement by halving the bracket. A steep J-R curve (a small power-law exponent) puts the root
    // at a tear that tends to 0, where no relative width is reached: a bracket narrower than 1e-10 of
    // the scan step is converged.
    const Bracket3 b{lo, mid, hi, difference(lo), difference(mid), difference(hi)};
    return halve_bracket(difference,
                         b,
                         HalvingTolerance{.width = sp(1e-4),
                                          .residual = tol,
                                          .relative_width = true,
                                          .width_floor = sp(1e-10) * h,
                                          .who = "stable_tear"});
}

// The J estimate's arguments of a tear of the case under the loads; the tear sets the flaw. The plain
// estimate reads no clad field.
JEstimateArgs tear_j_args(const TearCase& in, const TearLoads& loads)
{
    const TearLayer &L = in.base, &C = in.clad;
    return JEstimateArgs{.wall = in.t,
                         .ttclad = in.tc,
                         .rmean = in.Rm,
                         .tension = loads.axial,
                         .stress_extra = loads.bending2,
                         .bending = loads.bending,
                         .pressure = loads.p,
                         .endcap_force = loads.endcap,
                         .stress_resultant = loads.resultant,
                         .xpos100 = loads.xpos,
                         .stress_total100 = loads.total,
                         .stress_primary100 = loads.primary,
                         .pois = L.nu,
                         .elmod = L.E,
                         .pois_clad = C.nu,
                         .elmod_clad = C.E,
                         .curve_stress = in.curve_stress,
                         .curve_plstrain = in.curve_plstrain,
                         .sy = L.sy,
                         .sy_clad = C.sy,
                         .flag = in.reserved,
                         .nccode = in.nccode};
}

// The value of the crack-front point among the three points' values.
double at_point(FrontPoint point, const double* v)
{
    return point == FrontPoint::point1 ? v[0] : (point == FrontPoint::tip3 ? v[2] : v[1]);
}

// The stable tear of the flaw at the point against the resistance, J from the plain or clad estimate.
template <class Resistance>
double tear_case(FrontPoint point, const TearCase& in, bool clad, TearFlaw& flaw, double damax, double tol,
                 Resistance&& resistance, const TearLoads& loads, int& run_status, std::string& case_word,
                 std::string& case_variant, int& status)
{
    JEstimateArgs args = tear_j_args(in, loads);
    auto applied = [&]() {
        double J[3] = {0.0, 0.0, 0.0};
        args.acrack = flaw.a, args.ccrack = flaw.c, args.yyyshift = flaw.y;
        JEstimateFrame out{run_status, case_word, case_variant, J[0], J[1], J[2]};
        if (clad)
            growth_services().j_estimate_clad(args, out);
        else
            growth_services().j_estimate(args, out);
        return at_point(point, J);
    };
    return stable_tear(flaw, damax, tol, resistance, applied, status);
}

double tear_plain(FrontPoint point, const TearCase& in, double dai, double a0, double c, double y0,
                  const TearLoads& loads, int& run_status, std::string& case_word, std::string& case_variant,
                  int& status)
{
    const TearLayer& L = in.base;
    status = 0;
    const double tol =
        jr_value(dai, dai, L.j1c, L.aj0, L.aj1, L.damax, L.npowerlaw, L.coefJR, L.expJR) * sp(0.01) * sp(0.1);
    TearFlaw flaw{point, in.nccode, a0, c, y0, in.t, a0, c, y0};
    auto resistance = [&](double da) {
        return jr_value(da, dai, L.j1c, L.aj0, L.aj1, L.damax, L.npowerlaw, L.coefJR, L.expJR);
    };
    return tear_case(
        point, in, false, flaw, L.damax, tol, resistance, loads, run_status, case_word, case_variant, status);
}

double tear_clad(FrontPoint point, const TearCase& in, double dai, double dai_clad, double a0, double c, double y0,
                 const TearLoads& loads, int& run_status, std::string& case_word, std::string& case_variant,
                 int& status)
{
    const TearLayer &L = in.base, &C = in.clad;
    status = 0;
    const double damax_scan = std::fmax(L.damax, C.damax);
    const double tol =
        sp(0.1) *
        std::fmin(
            sp(0.01) * jr_value(dai, dai, L.j1c, L.aj0, L.aj1, damax_scan, L.npowerlaw, L.coefJR, L.expJR),
            sp(0.01) * jr_value(dai_clad, dai_clad, C.j1c, C.aj0, C.aj1, damax_scan, C.npowerlaw, C.coefJR, C.expJR));
    TearFlaw flaw{point, in.nccode, a0, c, y0, in.t, a0, c, y0};
    auto resistance = [&](double da) {
        static double v[3] = {0.0, 0.0, 0.0};
        const double jb = jr_value(da, dai, L.j1c, L.aj0, L.aj1, L.damax, L.npowerlaw, L.coefJR, L.expJR);
        const double jc = jr_value(da, dai_clad, C.j1c, C.aj0, C.aj1, C.damax, C.npowerlaw, C.coefJR, C.expJR);
        layer_properties(flaw.a, flaw.c, flaw.y, in.t, in.tc, in.nccode, jb, jb, jb, jc, jc, jc, v[0], v[1], v[2]);
        return at_point(point, v);
    };
    return tear_case(
        point, in, true, flaw, damax_scan, tol, resistance, loads, run_status, case_word, case_variant, status);
}

}  // namespace

double tear_point1_plain(const TearCase& in, double dai, double a0, double c, double y0, const TearLoads& loads,
                         int& run_status, std::string& case_word, std::string& case_variant, int& status)
{
    return tear_plain(FrontPoint::point1, in, dai, a0, c, y0, loads, run_status, case_word, case_variant, status);
}

double tear_tip3_plain(const TearCase& in, double dai, double a0, double c, double y0, const TearLoads& loads,
                       int& run_status, std::string& case_word, std::string& case_variant, int& status)
{
    return tear_plain(FrontPoint::tip3, in, dai, a0, c, y0, loads, run_status, case_word, case_variant, status);
}

double tear_surface_point_plain(const TearCase& in, double dai, double a0, double c, double y0, const TearLoads& loads,
                                int& run_status, std::string& case_word, std::string& case_variant, int& status)
{
    return tear_plain(FrontPoint::surface, in, dai, a0, c, y0, loads, run_status, case_word, case_variant, status);
}

double tear_point1_clad(const TearCase& in, double dai, double dai_clad, double a0, double c, double y0,
                        const TearLoads& loads, int& run_status, std::string& case_word, std::string& case_variant,
                        int& status)
{
    return tear_clad(
        FrontPoint::point1, in, dai, dai_clad, a0, c, y0, loads, run_status, case_word, case_variant, status);
}

namespace {

// Status of points 1 and 3 of an embedded flaw: that of the point with the larger tear when both
// failed, else the one that failed; the caller's word when neither did.
void combine_tip_status(double da1, double da3, int st1, int st3, int& status)
{
    if (st1 > 0 && st3 > 0) {
        status = da1 >= da3 ? st1 : st3;
    } else if (st1 > 0) {
        status = st1;
    } else if (st3 > 0) {
        status = st3;
    }
}

// Working values of the tearing steps: the cycle's fixed loads and a copy of the profile.
double step_profile[101];

// Tears at the flaw's crack-front points: point 1 (and tip 3 of an embedded flaw), then the
// surface point of surface and embedded flaws. tear(point, status) runs one point's search;
// bound() may bound the flaw between the deepest points and the surface point.
template <class Tear, class Bound>
void tear_front(int nccode, Tear&& tear, Bound&& bound, double& da1, double& da2, double& da3, int& status)
{
    double w1 = 0.0, w2 = 0.0, w3 = 0.0;
    int st1 = 0, st2 = 0, st3 = 0;
    if (nccode != 7) {
        w1 = tear(FrontPoint::point1, st1);
        da1 = w1;
        status = st1;
        bound();
        if (nccode == 3 || nccode == 4) {
            w2 = tear(FrontPoint::surface, st2);
            da2 = w2;
            if (st2 > 0) status = st2;
        }
        return;
    }
    w1 = tear(FrontPoint::point1, st1);
    w3 = tear(FrontPoint::tip3, st3);
    combine_tip_status(w1, w3, st1, st3, status);
    bound();
    w2 = tear(FrontPoint::surface, st2);
    if (st2 > 0) status = st2;
    da1 = w1;
    da2 = w2;
    da3 = w3;
}

}  // namespace

namespace {

// The tears of the flaw's points in plain pipe under the given loads and profiles; bound() may bound
// the flaw (a, y) between the deepest points and the surface point.
template <class Bound>
void tear_points_plain(const TearCase& in, double& a, double c, double& y, const TearLoads& loads, TearFrame& fr,
                       Bound&& bound)
{
    const TearLayer& L = in.base;
    const double dai = (L.j1c - L.aj0) / L.aj1;
    auto tear = [&](FrontPoint point, int& st) {
        return tear_plain(point, in, dai, a, c, y, loads, fr.run_status, fr.case_word, fr.case_variant, st);
    };
    tear_front(in.nccode, tear, bound, fr.da1, fr.da2, fr.da3, fr.status);
}

// The same in clad pipe.
template <class Bound>
void tear_points_clad(const TearCase& in, double& a, double c, double& y, const TearLoads& loads, TearFrame& fr,
                      Bound&& bound)
{
    const TearLayer &L = in.base, &C = in.clad;
    const double dai = (L.j1c - L.aj0) / L.aj1;
    const double dai_clad = (C.j1c - C.aj0) / C.aj1;
    auto tear = [&](FrontPoint point, int& st) {
        return tear_clad(point, in, dai, dai_clad, a, c, y, loads, fr.run_status, fr.case_word, fr.case_variant, st);
    };
    tear_front(in.nccode, tear, bound, fr.da1, fr.da2, fr.da3, fr.status);
}

// Bound of the flaw inside a reeling step: depth of surface and through-wall flaws held below the
// size limit, ligament of an embedded flaw clamped.
void bound_step_flaw(int nccode, double Rm, double t, double& a, double& y)
{
    if (nccode != 7) {
        const double limit = nccode == 8 ? database_half_length_limit(Rm) : database_depth_limit(t);
        if (a > limit) a = sp(0.999) * limit;
    } else {
        clamp_ligament(a, t, y);
    }
}

// Loads of a reeling cycle in the J estimation's order: the bending stress alone, end-cap factor 1;
// total and primary profiles are equal (the total a copy).
TearLoads step_loads(double bending, const double* xpos, const double* profile)
{
    for (int i = 0; i < 101; ++i) step_profile[i] = profile[i];
    return {.axial = 0.0,
            .bending2 = 0.0,
            .bending = bending,
            .p = 0.0,
            .endcap = 1.0,
            .resultant = 0.0,
            .xpos = xpos,
            .total = step_profile,
            .primary = profile};
}

}  // namespace

void tearing_points_plain(const TearCase& in, double a, double c, double y, const TearLoads& loads, TearFrame& fr)
{
    tear_points_plain(in, a, c, y, loads, fr, [] {});
}

void tearing_points_clad(const TearCase& in, double a, double c, double y, const TearLoads& loads, TearFrame& fr)
{
    tear_points_clad(in, a, c, y, loads, fr, [] {});
}

void tearing_step_plain(const TearCase& in, double& a, double c, double& y, double bending, const double* xpos,
                        const double* profile, TearFrame& fr)
{
    tear_points_plain(
        in, a, c, y, step_loads(bending, xpos, profile), fr, [&] { bound_step_flaw(in.nccode, in.Rm, in.t, a, y); });
}

void tearing_step_clad(const TearCase& in, double& a, double c, double& y, double bending, const double* xpos,
                       const double* profile, TearFrame& fr)
{
    tear_points_clad(
        in, a, c, y, step_loads(bending, xpos, profile), fr, [&] { bound_step_flaw(in.nccode, in.Rm, in.t, a, y); });
}

}  // namespace corvane
