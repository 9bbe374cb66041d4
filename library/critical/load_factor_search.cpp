#include "critical/load_factor_search.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/elements.hpp"
#include "core/flaw_limits.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "critical/ductile_case.hpp"
#include "growth/services.hpp"

namespace corvane {

namespace {

// What a scan keeps from one call to the next: its last trial factor (returned by a call that stops at
// the database limits).
struct ScanKept {
    double F = 0.0;
};
ScanKept front_state, tip3_state;

bool valid_load_groups(int m, int b, int p)
{
    auto binary = [](int v) { return v == 0 || v == 1; };
    return binary(m) && binary(b) && binary(p) && (m == 1 || b == 1 || p == 1);
}

// Upper bound of the factor from 2.5 sy: the unscaled groups' loads taken off, over the scaled ones'.
double factor_bound(const ScanArgs& s, double hoop1)
{
    const double top = sp(2.5) * s.sy;
    const double m = s.st, mm = s.sm2, b = s.sb, h = hoop1, hp = s.sp2;
    const int key = s.fm * 4 + s.fb * 2 + s.fp;
    switch (key) {
    case 7:
        return top / (h + m + b + hp + mm);
    case 6:
        return (top - h - hp) / (m + b + mm);
    case 5:
        return (top - b) / (h + m + hp + mm);
    case 3:
        return (top - m - mm) / (h + b + hp);
    case 4:
        return (top - h - b - hp) / (m + mm);
    case 2:
        return (top - h - m - hp - mm) / b;
    default:
        return (top - m - b - mm) / (h + hp);  // pressure group only
    }
}

// Variable groups whose loads add up to nothing leave the factor without a bound and the trial loads
// undefined (an infinite factor times a zero load).
[[noreturn]] void no_load_to_scale(const ScanArgs& s)
{
    char text[300];
    std::snprintf(text,
                  sizeof text,
                  "[STOP.CORVANE_V4]: the load factor has no load to scale: the variable load types "
                  "(integers(60:62) %d, %d, %d) carry no stress (axial force %g, pipe bend %g, pressure %g)!",
                  s.fm,
                  s.fb,
                  s.fp,
                  s.st,
                  s.sb,
                  s.p);
    stop_message(text);
}

// Database limits of the flaw: the offset of an embedded flaw is held within its range first (in place);
// a is raised to 1e-10 when smaller. True when the flaw lies beyond the limits.
bool beyond_limits(const ScanArgs& s, double& a, double& e)
{
    double alim = 0.0;
    bool limit_flag = false;
    if (s.nccode == 3 || s.nccode == 4) {
        alim = database_depth_limit(s.t);
    } else if (s.nccode == 8) {
        alim = kScanHalfLengthPerRm * s.rmean;
    } else if (s.nccode == 7) {
        if (e <= database_offset_min(a)) {
            e = database_offset_min(a);
            limit_flag = true;
        } else if (e >= database_offset_max(a, s.t)) {
            e = database_offset_max(a, s.t);
            limit_flag = true;
        }
        alim = database_half_height_limit(e, s.t);
    } else {
        alim = a;
    }
    if (a < 1e-10) a = 1e-10;
    return limit_flag || a > alim;
}

// Upper bound of the factor; the analysis stops when the scaled groups carry no load.
double checked_bound(const ScanArgs& s)
{
    if (!valid_load_groups(s.fm, s.fb, s.fp)) check_load_groups(s.fm, s.fb, s.fp);
    const double ro = s.rmean + s.t / 2.0, ri = ro - s.t;
    const double hoop1 = ri * s.p / s.t;
    const double fmax = factor_bound(s, hoop1);
    if (!std::isfinite(fmax)) no_load_to_scale(s);
    return fmax;
}

// Relative margin (Jmat - J) / Jmat at the point for the trial factor F, on the frame's profiles.
double trial_margin(int point, const ScanArgs& s, ScanFrame& fr, double F)
{
    const GrowthServices& svc = growth_services();
    const double ro = s.rmean + s.t / 2.0, ri = ro - s.t;
    const double gm = s.fm == 1 ? F : 1.0, gb = s.fb == 1 ? F : 1.0, gp = s.fp == 1 ? F : 1.0;
    const double resultant =
        build_stress_profiles(ProfileLoads{gm * s.st, gp * s.sec, gb * s.sb, gp * s.p, gp * ri * s.p / s.t},
                              s.nccode,
                              s.nshakedown,
                              s.elmod,
                              s.cs,
                              s.cp,
                              s.membrane,
                              s.bend,
                              s.residual,
                              fr.primary,
                              fr.total);

    double J[3] = {0.0, 0.0, 0.0}, jm[3] = {s.jmat, s.jmat, s.jmat};
    int err = 0;
    if (s.nclad != 0) {
        svc.layer_properties(fr.a,
                             s.c,
                             fr.e,
                             s.t,
                             s.tc,
                             s.nccode,
                             s.jmat,
                             s.jmat,
                             s.jmat,
                             s.jmat_c,
                             s.jmat_c,
                             s.jmat_c,
                             jm[0],
                             jm[1],
                             jm[2]);
    }
    const JEstimateArgs args{.acrack = fr.a,
                             .ccrack = s.c,
                             .yyyshift = fr.e,
                             .wall = s.t,
                             .ttclad = s.tc,
                             .rmean = s.rmean,
                             .tension = gm * s.st,
                             .stress_extra = gm * s.sm2 + gp * s.sp2,
                             .bending = gb * s.sb,
                             .pressure = gp * s.p,
                             .endcap_force = s.endcap,
                             .stress_resultant = resultant,
                             .xpos100 = s.xpos,
                             .stress_total100 = fr.total,
                             .stress_primary100 = fr.primary,
                             .pois = s.pois,
                             .elmod = s.elmod,
                             .pois_clad = s.pois_c,
                             .elmod_clad = s.elmod_c,
                             .curve_stress = s.cs,
                             .curve_plstrain = s.cp,
                             .sy = s.sy,
                             .sy_clad = s.sy_c,
                             .flag = fr.flag_word,
                             .nccode = s.nccode,
                             .error_word = err};
    JEstimateFrame out{fr.run_status, fr.case_word, fr.case_variant, J[0], J[1], J[2]};
    if (s.nclad == 0)
        svc.j_estimate(args, out);
    else
        svc.j_estimate_clad(args, out);
    return (jm[point - 1] - J[point - 1]) / jm[point - 1];
}

// One scan (point 1 or 3) of the frame's flaw from the start value f0; `kept` is the scan's state
// between calls.
double scan(int point, ScanKept& st, const ScanArgs& s, double f0, ScanFrame& fr, int& status)
{
    fr.flag_word = 1;
    status = 0;
    double fmax = checked_bound(s);
    if (beyond_limits(s, fr.a, fr.e)) {
        status = 16;
        return st.F;
    }

    fmax = std::max(fmax, 1.5 * f0);
    double h = 0.01 * (fmax - f0);
    double F = f0;
    if (f0 > sp(1e-4)) F = (point == 1 ? 0.5 : sp(0.9)) * f0 - h;

    bool first = true;
    for (int count = 1;; ++count) {
        F += h;
        if (count == 200) break;
        st.F = F;
        const double r = trial_margin(point, s, fr, F);
        if (first && r < 0.0) {
            // J already above the toughness at the first trial: search again from 0 in steps of 1 %
            // of that trial.
            first = false;
            h = 0.01 * F;
            F = 0.0;
            continue;
        }
        first = false;
        if (std::fabs(r) < sp(1e-4)) return F;
        if (r < 0.0) {
            F -= h;
            h /= 4.0;
        }
    }
    if (h / F < sp(1e-5)) return F;
    status = 17;
    return fmax;
}

}  // namespace

void check_load_groups(int nloadvar_mem, int nloadvar_bend, int nloadvar_press)
{
    if (valid_load_groups(nloadvar_mem, nloadvar_bend, nloadvar_press)) return;
    char text[200];
    std::snprintf(text,
                  sizeof text,
                  "[STOP.CORVANE_V4]: the load factor needs load groups of 0 or 1 with at least one at 1, "
                  "integers(60:62) Nloadvar_mem, Nloadvar_bend, Nloadvar_press are %d, %d, %d!",
                  nloadvar_mem,
                  nloadvar_bend,
                  nloadvar_press);
    stop_message(text);
}

void load_factor_search_forget()
{
    front_state.F = 0.0;
    tip3_state.F = 0.0;
}

double load_factor_scan(int point, const ScanArgs& s, double f0, ScanFrame& fr, int& status)
{
    return scan(point, point == 1 ? front_state : tip3_state, s, f0, fr, status);
}

void load_factor_search(const ScanArgs& s, double f0_front, double f0_tip3, int mode, ScanFrame& fr, double& f1,
                        double& f3, int& status)
{
    fr.run_status = *fr.run_word;
    int st_front = 0, st_tip3 = 0;
    const bool front = mode == 1 || mode == 2;
    const bool tip3 = s.nccode == 7 && (mode == 2 || mode == 3);
    if (front) {
        f1 = load_factor_scan(1, s, f0_front, fr, st_front);
        status = st_front;
    }
    if (tip3) {
        f3 = load_factor_scan(3, s, f0_tip3, fr, st_tip3);
        status = st_tip3;
        if (mode == 2) status = f3 < f1 ? st_tip3 : st_front;
    }
    *fr.run_word = fr.run_status;
}

bool load_factor_margin(const ScanArgs& s, ScanFrame& fr, double factor, int point, double& margin)
{
    fr.flag_word = 1;
    checked_bound(s);
    if (beyond_limits(s, fr.a, fr.e)) return false;
    fr.run_status = *fr.run_word;
    margin = trial_margin(point, s, fr, factor);
    *fr.run_word = fr.run_status;
    return true;
}

double load_factor_bound(double tension, double bending, double pressure, double membrane2, double pressure2,
                         int nloadvar_mem, int nloadvar_bend, int nloadvar_press, double sy, double rmean, double t)
{
    ScanArgs s{};
    s.t = t, s.rmean = rmean, s.sy = sy;
    s.st = tension, s.sb = bending, s.p = pressure, s.sm2 = membrane2, s.sp2 = pressure2;
    s.fm = nloadvar_mem, s.fb = nloadvar_bend, s.fp = nloadvar_press;
    return checked_bound(s);
}

void scale_loads(const int* integers, double* properties, double factor)
{
    const int m = el(integers, CORVANE_I60_Nloadvar_mem), b = el(integers, CORVANE_I61_Nloadvar_bend),
              p = el(integers, CORVANE_I62_Nloadvar_press);
    if (!valid_load_groups(m, b, p)) return;
    if (m == 1) el(properties, CORVANE_P259_sworst_tension) *= factor;
    if (b == 1) el(properties, CORVANE_P260_sworst_pipebend) *= factor;
    if (p == 1) el(properties, CORVANE_P261_sworst_pressure) *= factor;
}

}  // namespace corvane
