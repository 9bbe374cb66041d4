#include "critical/load_capacity.hpp"
#include "critical/load_capacity_steps.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "collapse_j/tearing.hpp"
#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "critical/ductile_case.hpp"
#include "critical/load_factor_search.hpp"
#include "growth/services.hpp"

namespace corvane {

namespace detail::load_capacity_steps {

// Set-up of a call: the run's words (the run status word cleared), the case, the uniform residual profile
// and the initial flaw.
CapacityFrame capacity_frame(const int* integers, const double* properties, const CaseProfiles& in,
                             double* residual_profile100)
{
    g::ec03_flag = 0;
    CapacityFrame fr{.dc = read_ductile_case(integers, properties, 0.001),
                     .cs = in.cs,
                     .cp = in.cp,
                     .xpos = in.xpos,
                     .membrane = in.membrane,
                     .bend = in.bend,
                     .misalign = in.misalign,
                     .residual = residual_profile100};
    *fr.run_word = 0;
    const DuctileCase& dc = fr.dc;
    fr.code = dc.nccode;
    load_factor_search_forget();
    g::length_unit_factor = dc.f;
    fill_uniform_residual(dc, residual_profile100);
    fr.fm = el(integers, CORVANE_I60_Nloadvar_mem);
    fr.fb = el(integers, CORVANE_I61_Nloadvar_bend);
    fr.fp = el(integers, CORVANE_I62_Nloadvar_press);
    check_load_groups(fr.fm, fr.fb, fr.fp);

    const double u = dc.f;
    fr.u = u;
    fr.a0 = dc.height;
    if (fr.code == 7) fr.a0 = dc.height / 2.0;
    if (fr.code == 8) fr.a0 = dc.twob / 2.0;
    fr.a0w = fr.a0 * u, fr.cw = dc.twob / 2.0 * u, fr.tw = dc.t * u, fr.tcw = dc.tc * u, fr.rmw = dc.rmean * u,
    fr.riw = dc.ri * u, fr.e0w = dc.yyyshift * u;

    fr.da0_1 = fr.da0_3 = 0.01 * dc.base.dai;
    if (dc.nclad == 1) {
        double mid = 0.0;
        const double b = 0.01 * dc.base.dai, k = 0.01 * dc.clad.dai;
        growth_services().layer_properties(
            fr.a0w, fr.cw, fr.e0w, fr.tw, fr.tcw, fr.code, b, b, b, k, k, k, fr.da0_1, mid, fr.da0_3);
    }
    return fr;
}

// Inputs of the load-factor searches of the frame at the toughness (jmat, jmat_clad).
ScanArgs capacity_scan_args(const CapacityFrame& fr, double jmat, double jmat_clad)
{
    const DuctileCase& dc = fr.dc;
    return ScanArgs{.c = fr.cw,
                    .t = fr.tw,
                    .tc = fr.tcw,
                    .rmean = fr.rmw,
                    .st = dc.tension,
                    .sb = dc.bending,
                    .p = dc.pressure,
                    .sec = dc.endcap_stress,
                    .endcap = dc.endcap_force,
                    .sm2 = 0.0,
                    .sp2 = 0.0,
                    .fm = fr.fm,
                    .fb = fr.fb,
                    .fp = fr.fp,
                    .xpos = fr.xpos,
                    .membrane = fr.membrane,
                    .bend = fr.bend,
                    .residual = fr.residual,
                    .nshakedown = dc.nshakedown,
                    .nccode = fr.code,
                    .nclad = dc.nclad,
                    .pois = dc.pois,
                    .elmod = dc.elmod,
                    .sy = dc.sy,
                    .cs = fr.cs,
                    .cp = fr.cp,
                    .pois_c = dc.pois_c,
                    .elmod_c = dc.elmod_c,
                    .sy_c = dc.sy_c,
                    .jmat = jmat,
                    .jmat_c = jmat_clad};
}

// One search of the load factor for the flaw (a, e) at the toughness (jmat, jmat_clad) from the start
// values fs1, fs3; returns the search status.
int capacity_search(CapacityFrame& fr, double jmat, double jmat_clad, double a, double e, double fs1, double fs3,
                    int mode, double& f1, double& f3)
{
    int st = 0;
    ScanFrame search{.a = a,
                     .e = e,
                     .flag_word = fr.flag_word,
                     .case_word = fr.dc.case_word,
                     .case_variant = fr.dc.case_variant,
                     .run_word = fr.run_word};
    load_factor_search(capacity_scan_args(fr, jmat, jmat_clad), fs1, fs3, mode, search, f1, f3, st);
    return st;
}

// Load factors of the initial flaw at `scale` times the toughness and the search status; a flaw beyond
// the database limits ends the call.
std::pair<double, double> initial_factors(CapacityFrame& fr, double scale, const char* what, int& status)
{
    double f1 = 0.0, f3 = 0.0;
    const int mode0 = fr.code == 7 ? 2 : 1;
    status =
        capacity_search(fr, scale * fr.dc.base.j1c, scale * fr.dc.clad.j1c, fr.a0w, fr.e0w, 0.0, 0.0, mode0, f1, f3);
    if (status == 16) {
        char text[200];
        std::snprintf(text,
                      sizeof text,
                      "[STOP.load_capacity_ductile]: %s of the initial flaw: the flaw lies outside the database flaw "
                      "size limits!",
                      what);
        stop_message(text);
    }
    return {f1, f3};
}

// Whether J of the initial flaw at a load factor of 0 (the residual stress and the static loads alone)
// already reaches the initiation toughness at point 1, or at tip 3 of an embedded flaw.
bool initiates_at_zero_load(CapacityFrame& fr)
{
    const DuctileCase& dc = fr.dc;
    std::string word = dc.case_word, variant = dc.case_variant;
    int flag = 1;
    double a = fr.a0w, e = fr.e0w;
    ScanFrame search{
        .a = a, .e = e, .flag_word = flag, .case_word = word, .case_variant = variant, .run_word = fr.run_word};
    const ScanArgs args = capacity_scan_args(fr, dc.base.j1c, dc.clad.j1c);
    for (int point : {1, 3}) {
        if (point == 3 && fr.code != 7) break;
        double m = 0.0;
        if (load_factor_margin(args, search, 0.0, point, m) && m <= 0.0) return true;
    }
    return false;
}

// The initiation factor and the factors at the start of tearing.
void start_factors(CapacityFrame& fr)
{
    int st = 0;
    const auto [fi1, fi3] = initial_factors(fr, 1.0, "no initiation load factor", st);
    fr.init_found = st == 0;
    // No factor because J at zero load already reaches the toughness: initiation at a factor of 0.
    fr.init_at_zero = !fr.init_found && initiates_at_zero_load(fr);
    fr.Xinit = !fr.init_found ? 0.0 : (fr.code == 7 && fi3 < fi1) ? fi3 : fi1;
    // The start values only seed the tearing scans. Residual stress alone may already carry J past 1 % of
    // the toughness (as welded): that search then finds no factor, and the scans start from the middle of
    // their range (half its upper end).
    const auto [fs1, fs3] = initial_factors(fr, 0.01, "no load factor at the start of tearing", st);
    fr.start_found = st == 0;
    if (fr.start_found) {
        fr.fs1 = fs1;
        fr.fs3 = fs3;
    } else {
        const DuctileCase& dc = fr.dc;
        fr.fs1 = fr.fs3 =
            load_factor_bound(dc.tension, dc.bending, dc.pressure, 0.0, 0.0, fr.fm, fr.fb, fr.fp, dc.sy, fr.rmw, fr.tw);
    }
    fr.Fstart = !fr.start_found ? 0.0 : (fr.code == 7 && fr.fs3 < fr.fs1) ? fr.fs3 : fr.fs1;
}

namespace {

// Flaw of the tearing scan of point 1 (front) or 3 torn by da: size a and offset e.
void torn_flaw(const CapacityFrame& fr, int point, double da, double& a, double& e)
{
    a = fr.code == 7 ? fr.a0w + da / 2.0 : fr.a0w + da;
    e = (fr.code == 7 && point == 1) ? fr.e0w - da : fr.e0w;
}

double valid_tear(const CapacityFrame& fr)
{
    return fr.dc.nclad == 1 ? std::max(fr.dc.base.damax, fr.dc.clad.damax) : fr.dc.base.damax;
}

}  // namespace

// Margin (R - J) / R of J at zero load factor against the resistance R at the tear da of point 1 (front)
// or 3, on the flaw torn by da; false when that flaw lies beyond the database limits.
bool zero_load_margin(CapacityFrame& fr, int point, double da, double& margin)
{
    const DuctileCase& dc = fr.dc;
    double a = 0.0, e = 0.0;
    torn_flaw(fr, point, da, a, e);
    // Copies of the crack-case words: the searches keep their own.
    std::string word = dc.case_word, variant = dc.case_variant;
    int flag = 1;
    ScanFrame search{
        .a = a, .e = e, .flag_word = flag, .case_word = word, .case_variant = variant, .run_word = fr.run_word};
    return load_factor_margin(capacity_scan_args(fr, dc.base.at(da), dc.clad.at(da)), search, 0.0, point, margin);
}

// Tear at which the tearing path of point 1 or 3 starts: the first tear, or the tear at which J at zero
// load meets the J-R curve (bracketed in steps of the scan's first step, then halved).
bool path_start(CapacityFrame& fr, int point, double& da_start)
{
    const double da0 = point == 1 ? fr.da0_1 : fr.da0_3;
    da_start = da0;
    double m = 0.0;
    if (!zero_load_margin(fr, point, da0, m) || m >= 0.0) return true;
    const double damax = valid_tear(fr), h = damax / 50.0;
    double lo = da0, hi = da0;
    for (;;) {
        if (hi >= damax) return false;
        hi = std::min(hi + h, damax);
        if (!zero_load_margin(fr, point, hi, m)) return false;
        if (m >= 0.0) break;
        lo = hi;
    }
    for (int i = 0; i < 40; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (zero_load_margin(fr, point, mid, m) && m < 0.0) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    da_start = hi;
    return true;
}

// Tearing scan at point 1 (front) or 3: tear steps of damax / 50 refined tenfold, each solved for the
// factor at which J meets the resistance; ends at the maximum of the factor.
TearScan tear_scan(CapacityFrame& fr, int point)
{
    const int code = fr.code;
    const JrCurve& jb = fr.dc.base;
    const JrCurve& jc = fr.dc.clad;
    const double tau = code == 8 ? sp(1e-5) : sp(1e-4);
    const double damax = valid_tear(fr);
    TearScan out;
    const bool front = point == 1;
    double h = damax / 50.0;
    int n = front ? 51 : 50;  // steps per pass
    const double da0 = front ? fr.da0_1 : fr.da0_3;
    if (!path_start(fr, point, out.da_start)) {
        out.found = false;
        return out;
    }
    // A path that starts where J at zero load meets the resistance rises from a factor of 0: its first
    // step lies one step beyond, and the factor cannot fall from it at once.
    const bool from_residual = out.da_start != da0;
    double da = da0 - h;
    double a = code == 7 ? fr.a0w - (h - da0) / 2.0 : fr.a0w - h + da0;
    double e = fr.e0w;
    if (from_residual) torn_flaw(fr, point, out.da_start, a, e), da = out.da_start;
    int passes = 0, limit_hits = 0, status_hits = 0, total = 0;
    double F = 0.0;
    double best = -1.0, best_da = 0.0;  // greatest converged factor and its tear
    const double grow = code == 7 ? 0.5 : 1.0;  // share of a tear step that a grows by
    auto refine = [&] {
        n = front ? 11 : 10;
        a -= grow * h;
        da -= h;
        h /= 10.0;
        a -= grow * h;
        da -= h;
        if (da + h < out.da_start) {
            // A failure at the first step: the next pass starts again at the start of the path, never
            // before it (no negative tear).
            double e_start = 0.0;
            torn_flaw(fr, point, out.da_start, a, e_start);
            a -= grow * h;
            da = out.da_start - h;
        }
    };
    for (bool done = false; !done;) {
        out.word = 0;
        if (++passes > 12) break;
        double f_last = 0.0;
        int step = 0;
        for (;;) {
            if (++step > n) {
                done = true;
                break;
            }
            ++total;
            da += h;
            a += grow * h;
            if (code == 7 && front) e = fr.e0w - da;
            double f1 = 0.0, f3 = 0.0;
            out.word = capacity_search(fr, jb.at(da), jc.at(da), a, e, fr.fs1, fr.fs3, front ? 1 : 3, f1, f3);
            F = front ? f1 : f3;
            const int own = out.word;
            if (total == 1) {
                out.first_F = F;
                if (!from_residual) {
                    const double ap = a + grow * sp(0.1) * h;
                    const double ep = (code == 7 && front) ? fr.e0w - da - sp(0.1) * h : e;
                    double g1 = 0.0, g3 = 0.0;
                    out.word = capacity_search(fr,
                                               jb.at(da + sp(0.1) * h),
                                               jc.at(da + sp(0.1) * h),
                                               ap,
                                               ep,
                                               fr.fs1,
                                               fr.fs3,
                                               front ? 1 : 3,
                                               g1,
                                               g3);
                    // Instability at initiation only on a valid path: both factors converged.
                    if (own == 0 && out.word == 0 && F > (front ? g1 : g3)) {
                        out.at_initiation = true;
                        out.F = F;
                        return out;
                    }
                    if (own > 0) out.word = own;
                }
            }
            if (own == 0 && F > best) best = F, best_da = da;
            if (da >= damax) {
                if (++limit_hits == 5) {
                    done = true;
                } else {
                    refine();
                }
                break;
            }
            if (out.word > 0) {
                if (++status_hits == 5) {
                    done = true;
                } else {
                    refine();
                }
                break;
            }
            const double dF = F - f_last;
            if (std::fabs(dF) / F < tau) {
                done = true;
                break;
            }
            if (dF > 0.0 || (front && f_last < 1e-10 && F < 1e-10)) {
                f_last = F;
                continue;
            }
            refine();
            break;
        }
    }
    out.F = F;
    out.da = da;
    if (out.word > 0) {
        // Ended on a search status: the last step's factor is no result (a bound, or a factor kept from an
        // earlier search); the greatest converged factor of the path stands, with its tear.
        out.found = best >= 0.0;
        out.F = out.found ? best : 0.0;
        out.da = out.found ? best_da : out.da_start;
    }
    return out;
}

// Front pass, then the tip-3 pass of an embedded flaw: point 3 governs only with a lower factor.
Governing governing_point(CapacityFrame& fr)
{
    Governing g;
    const TearScan f1 = tear_scan(fr, 1);
    if (!f1.found) {
        g.found = false;
        return g;
    }
    if (f1.at_initiation) {
        if (fr.code != 7) {
            g.unstable_at = 1;
            return g;
        }
        // The point-1 tear stays 0; the tip-3 pass decides.
        g.Xcrit = fr.start_found ? fr.Fstart : fr.Xinit;
    } else {
        g.Xcrit = f1.F;
        g.da1 = f1.da;
        if (f1.word > 0) g.final_code = 105;
    }
    if (fr.code != 7) return g;
    const TearScan f3 = tear_scan(fr, 3);
    if (!f3.found) {
        g.found = false;
        return g;
    }
    if (f3.at_initiation) {
        if (f3.first_F < g.Xcrit) g.unstable_at = 3;
        return g;
    }
    g.da3 = f3.da;
    if (f3.F < g.Xcrit) {
        g.point = 3;
        g.Xcrit = f3.F;
        if (f3.word > 0) g.final_code = 106;
    }
    return g;
}

// Tear at point 2 under the loads at the instability factor Xcrit.
double tear_at_point_2(CapacityFrame& fr, double Xcrit)
{
    const DuctileCase& dc = fr.dc;
    const int code = fr.code;
    const double gm = fr.fm == 1 ? Xcrit : 1.0, gb = fr.fb == 1 ? Xcrit : 1.0, gp = fr.fp == 1 ? Xcrit : 1.0;
    struct {
        double primary[101] = {}, total[101] = {};
    } w;  // profiles at the instability loads
    const double resultant = build_stress_profiles(ProfileLoads{gm * dc.tension,
                                                                gp * dc.endcap_stress,
                                                                gb * dc.bending,
                                                                gp * dc.pressure,
                                                                gp * fr.riw * dc.pressure / fr.tw},
                                                   code,
                                                   dc.nshakedown,
                                                   dc.e_mixed,
                                                   fr.cs,
                                                   fr.cp,
                                                   fr.membrane,
                                                   fr.bend,
                                                   fr.residual,
                                                   w.primary,
                                                   w.total);
    double q = sp(0.9999);
    double t1 = 0.0, t2 = 0.0, t3 = 0.0;
    const TearCase tear_case = ductile_tear_case(dc, fr.cs, fr.cp, fr.rmw, fr.tw, fr.tcw, code);
    for (int st = 1; st > 0 && st != 3;) {
        st = 0;
        const double s_t = q * gm * dc.tension, s_b = q * gb * dc.bending, s_2 = q * 0.0, s_p = q * gp * dc.pressure;
        const TearLoads loads{.axial = s_t,
                              .bending2 = s_2,
                              .bending = s_b,
                              .p = s_p,
                              .endcap = dc.endcap_force,
                              .resultant = resultant,
                              .xpos = fr.xpos,
                              .total = w.total,
                              .primary = w.primary};
        TearFrame tf{*fr.run_word, t1, t2, t3, fr.dc.case_word, fr.dc.case_variant, st};
        if (dc.nclad == 0)
            tearing_points_plain(tear_case, fr.a0w, fr.cw, fr.e0w, loads, tf);
        else
            tearing_points_clad(tear_case, fr.a0w, fr.cw, fr.e0w, loads, tf);
        q *= sp(0.9999);
    }
    return t2;
}

}  // namespace detail::load_capacity_steps

using namespace detail::load_capacity_steps;

void load_capacity_ductile(const int* integers, const double* properties, const CaseProfiles& in,
                           double* residual_profile100, const CapacityResults& out)
{
    out.lstop = 0;
    out.itear_status = 0;
    CapacityFrame fr = capacity_frame(integers, properties, in, residual_profile100);
    const int code = fr.code;
    out.lcode[0] = code;
    out.lcode[1] = out.lcode[2] = 0;
    start_factors(fr);
    out.ycrit = fr.dc.yyyshift;

    const double u = fr.u, a0 = fr.a0;
    const double full = (code == 7 || code == 8) ? 2.0 : 1.0;
    // Where the residual and static loads alone initiate, the tearing path still runs from its start.
    const Governing g = fr.init_found || fr.init_at_zero ? governing_point(fr) : Governing{.found = false};
    if (!g.found) {
        // No load factor: the initial flaw with no tear, Xcrit 0, Xinit the one found (0 at zero load).
        out.a1tear = out.a2tear = out.ytear = 0.0;
        if (code == 7) out.a3tear = 0.0;
        out.Acrit = out.Ainst = a0 * full;
        out.A2crit = fr.dc.twob;
        out.yInst = fr.dc.yyyshift;
        out.Xload_crit = 0.0;
        out.Xload_init = fr.Xinit;
        out.itear_status = kNoLoadFactor;
        out.igovern = 1;
        return;
    }
    if (g.unstable_at != 0) {
        // Instability at initiation: the flaw carries no more than the initiation load.
        out.a1tear = out.a2tear = out.ytear = 0.0;
        out.Xload_crit = fr.Xinit;
        out.itear_status = 101;
        out.igovern = g.unstable_at;
        out.Xload_init = fr.Xinit;
        return;
    }
    out.igovern = g.point;
    out.Xload_crit = g.Xcrit;
    const double t2 = tear_at_point_2(fr, g.Xcrit);

    // Tears and sizes in input units.
    double da_gov = g.da1;
    if (code != 7) {
        out.a1tear = g.da1 / u;
        out.a2tear = t2 / u;
        out.ytear = 0.0;
    } else if (g.point == 1) {
        out.a1tear = g.da1 / u;
        out.a2tear = out.a3tear = 0.0;
        out.ytear = (fr.e0w - g.da1) / u;
    } else {
        out.a1tear = out.a2tear = 0.0;
        out.a3tear = g.da3 / u;
        out.ytear = fr.e0w / u;
        da_gov = g.da3;
    }
    out.Acrit = a0 * full;
    out.Ainst = (a0 + (code == 7 ? da_gov / (2.0 * u) : da_gov / u)) * full;
    out.A2crit = fr.dc.twob;
    out.yInst = (code == 7 && g.point == 1) ? fr.dc.yyyshift - g.da1 / u : fr.dc.yyyshift;
    out.itear_status = g.final_code;
    out.Xload_init = fr.Xinit;
}

}  // namespace corvane
