#include "critical/crit_size_ductile.hpp"
#include "critical/crit_size_ductile_steps.hpp"

#include <cmath>
#include <cstdio>

#include "collapse_j/tearing.hpp"
#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "critical/ductile_case.hpp"
#include "critical/initiation_search.hpp"
#include "critical/instability_scan.hpp"
#include "growth/services.hpp"

namespace corvane {

namespace {

double case_profiles(const DuctileCase& dc, const double* cs, const double* cp, const double* membrane,
                     const double* bend, const double* residual, double* primary, double* total)
{
    return build_stress_profiles(ProfileLoads{dc.tension, dc.endcap_stress, dc.bending, dc.pressure, dc.hoop},
                                 dc.nccode,
                                 dc.nshakedown,
                                 dc.e_mixed,
                                 cs,
                                 cp,
                                 membrane,
                                 bend,
                                 residual,
                                 primary,
                                 total);
}

// Half-size of the case's flaw: depth, half-height (code 7) or half-length (code 8).
double case_half_size(const DuctileCase& dc)
{
    if (dc.nccode == 7) return dc.height / 2.0;
    if (dc.nccode == 8) return dc.twob / 2.0;
    return dc.height;
}

// Trials in a row whose tear swallows the trial flaw before the search gives up: two passes of the
// first step, which carry the trial size 2.5 tearing ranges (initiation at 0.01 Jmat to initiation
// at the resistance of the valid tear) past its start. Valid cases pass over none or a few; loads far
// beyond the flaw's capacity shrink the range, and the step with it, until the tear would swallow
// the trial flaw for millions of trials.
constexpr int kMaxSwallowed = 200;

[[noreturn]] void refuse_swallowed(double af, int trials)
{
    char text[300];
    std::snprintf(text,
                  sizeof text,
                  "[STOP.crit_size_ductile]: the stable tear exceeds the trial flaw in %d trials up to a size of %g: "
                  "no initial flaw tears to instability under these loads!",
                  trials,
                  af);
    stop_message(text);
}

}  // namespace

namespace detail::crit_size_ductile_steps {

void trial_case_tears(DuctileCase& dc, const TrialArrays& in, int point, double& tear1, double& tear2, double& tear3,
                      int& status)
{
    double primary[101] = {}, total[101] = {};
    // The cap takes the modulus the driver's profiles take (the clad-mixed one on clad pipe).
    const double resultant = case_profiles(dc, in.cs, in.cp, in.membrane, in.bend, in.residual, primary, total);
    const double f = dc.f;
    const double a = case_half_size(dc) * f, c = dc.twob / 2.0 * f, p = dc.yyyshift * f;
    const double t = dc.t * f, tc = dc.tc * f, rm = dc.rmean * f;
    status = 0;
    const JrCurve& b = dc.base;
    const JrCurve& k = dc.clad;
    if (dc.nclad == 0) {
        instability_size_plain(dc.elmod,
                               dc.pois,
                               dc.sy,
                               dc.ult,
                               dc.sigo,
                               1,
                               in.cs,
                               in.cp,
                               b.aj0,
                               b.aj1,
                               b.damax,
                               b.jmat,
                               b.npowerlaw,
                               b.coef,
                               b.expo,
                               rm,
                               t,
                               a,
                               c,
                               p,
                               dc.nccode,
                               g::run_status,
                               tear1,
                               tear2,
                               tear3,
                               dc.tension,
                               dc.bending,
                               0.0,
                               dc.pressure,
                               dc.endcap_force,
                               resultant,
                               in.xpos,
                               total,
                               primary,
                               dc.case_word,
                               dc.case_variant,
                               point,
                               status);
    } else {
        instability_size_clad(dc.elmod,
                              dc.pois,
                              dc.sy,
                              dc.ult,
                              dc.sigo,
                              dc.elmod_c,
                              dc.pois_c,
                              dc.sy_c,
                              dc.ult_c,
                              dc.sigo_c,
                              1,
                              in.cs,
                              in.cp,
                              b.aj0,
                              b.aj1,
                              b.damax,
                              b.jmat,
                              b.npowerlaw,
                              b.coef,
                              b.expo,
                              k.aj0,
                              k.aj1,
                              k.damax,
                              k.jmat,
                              k.npowerlaw,
                              k.coef,
                              k.expo,
                              rm,
                              t,
                              tc,
                              a,
                              c,
                              p,
                              dc.nccode,
                              g::run_status,
                              tear1,
                              tear2,
                              tear3,
                              dc.tension,
                              dc.bending,
                              0.0,
                              dc.pressure,
                              dc.endcap_force,
                              resultant,
                              in.xpos,
                              total,
                              primary,
                              dc.case_word,
                              dc.case_variant,
                              point,
                              status);
    }
}

}  // namespace detail::crit_size_ductile_steps

void crit_size_ductile_stage2(const int* integers, const double* properties, const double* curve_stress,
                              const double* curve_plstrain, const double* xpos100, const double* membrane_profile100,
                              const double* bend_profile100, const double* /*misalign_profile100*/,
                              const double* residual_profile100, double& tear1, double& tear2, double& tear3,
                              double& tear_copy, int point, int& lstop, int& status)
{
    g::ec03_flag = 0;
    lstop = 0;
    DuctileCase dc = read_ductile_case(integers, properties, 0.001);
    const detail::crit_size_ductile_steps::TrialArrays in{
        curve_stress, curve_plstrain, xpos100, membrane_profile100, bend_profile100, residual_profile100};
    detail::crit_size_ductile_steps::trial_case_tears(dc, in, point, tear1, tear2, tear3, status);
    tear_copy = tear1;
    if (status > 0) lstop = 1;
}

namespace detail::crit_size_ductile_steps {

// Set-up of a call: the run's words, the case, the uniform residual profile and the case's profiles.
void set_up_crit_frame(CritFrame& fr)
{
    g::run_status = 0;
    g::ec03_flag = 0;
    fr.dc = read_ductile_case(fr.integers, fr.properties, 0.001);
    fr.as_read = fr.dc;
    const DuctileCase& dc = fr.dc;
    fill_uniform_residual(dc, fr.residual);
    g::length_unit_factor = dc.f;
    fr.resultant = case_profiles(dc, fr.cs, fr.cp, fr.membrane, fr.bend, fr.residual, fr.primary, fr.total);
    fr.code = dc.nccode;
    fr.f = dc.f;
    fr.c = dc.twob / 2.0 * fr.f, fr.p = dc.yyyshift * fr.f, fr.t = dc.t * fr.f, fr.tc = dc.tc * fr.f,
    fr.rm = dc.rmean * fr.f;
    fr.full_size = fr.code == 7 || fr.code == 8;
}

// Initiation size of the case's flaw at the toughness (jmat, jmat_clad).
double initiation_size(CritFrame& fr, double jmat, double jmat_clad)
{
    DuctileCase& dc = fr.dc;
    double s = 0.0;
    int st = 0;
    initiation_size_search(dc.tension,
                           0.0,
                           dc.bending,
                           dc.pressure,
                           dc.endcap_force,
                           fr.resultant,
                           fr.xpos,
                           fr.total,
                           fr.primary,
                           dc.pois,
                           dc.elmod,
                           dc.sy,
                           fr.cs,
                           fr.cp,
                           dc.pois_c,
                           dc.elmod_c,
                           dc.sy_c,
                           jmat,
                           jmat_clad,
                           fr.rm,
                           fr.t,
                           fr.tc,
                           case_half_size(dc) * fr.f,
                           fr.c,
                           fr.p,
                           dc.ioption,
                           fr.code,
                           dc.nclad,
                           dc.case_word,
                           dc.case_variant,
                           s,
                           st);
    return s;
}

// Tear at `point` of one trial final size af: the case as read with the trial size as its flaw.
double trial_tear(CritFrame& fr, double af, int point, int& st)
{
    const double v = af / fr.f * (fr.full_size ? 2.0 : 1.0);
    DuctileCase dc = fr.as_read;
    dc.height = v;
    if (fr.code == 8) dc.twob = v;
    g::ec03_flag = 0;
    *fr.lstop = 0;
    double t1 = 0.0, t2 = 0.0, t3 = 0.0;
    trial_case_tears(dc, TrialArrays{fr.cs, fr.cp, fr.xpos, fr.membrane, fr.bend, fr.residual}, point, t1, t2, t3, st);
    if (st > 0) *fr.lstop = 1;
    return (fr.code == 7 && point == 3) ? t3 : t1;
}

// Initial size of a final size af torn by d.
inline double initial_of(const CritFrame& fr, double af, double d) { return fr.code == 7 ? af - d / 2.0 : af - d; }

// Instability at the maximum: J of the flaw torn a further 5 % against the resistance there.
bool unstable(CritFrame& fr, double af, double d, int point)
{
    const GrowthServices& svc = growth_services();
    DuctileCase& dc = fr.dc;
    const int code = fr.code;
    const double dd = (1.0 + sp(0.05)) * d;
    const double a = af + (code == 7 ? sp(0.025) : sp(0.05)) * d;
    const double q = (code == 7 && point == 1) ? fr.p - dd : fr.p;
    const double cc = code == 8 ? a : fr.c;
    double J[3] = {0.0, 0.0, 0.0}, R[3] = {0.0, 0.0, 0.0};
    int err = 0;
    const double rb = dc.base.at(dd);
    if (dc.nclad == 0) {
        R[0] = R[1] = R[2] = rb;
    } else {
        const double rc = dc.clad.at(dd);
        svc.layer_properties(a, cc, q, fr.t, fr.tc, code, rb, rb, rb, rc, rc, rc, R[0], R[1], R[2]);
    }
    const JEstimateArgs args{.acrack = a,
                             .ccrack = cc,
                             .yyyshift = q,
                             .wall = fr.t,
                             .ttclad = fr.tc,
                             .rmean = fr.rm,
                             .tension = dc.tension,
                             .stress_extra = 0.0,
                             .bending = dc.bending,
                             .pressure = dc.pressure,
                             .endcap_force = dc.endcap_force,
                             .stress_resultant = fr.resultant,
                             .xpos100 = fr.xpos,
                             .stress_total100 = fr.total,
                             .stress_primary100 = fr.primary,
                             .pois = dc.pois,
                             .elmod = dc.elmod,
                             .pois_clad = dc.pois_c,
                             .elmod_clad = dc.elmod_c,
                             .curve_stress = fr.cs,
                             .curve_plstrain = fr.cp,
                             .sy = dc.sy,
                             .sy_clad = dc.sy_c,
                             .flag = 1,
                             .nccode = code,
                             .error_word = err};
    JEstimateFrame out{g::run_status, dc.case_word, dc.case_variant, J[0], J[1], J[2]};
    if (dc.nclad == 0)
        svc.j_estimate(args, out);
    else
        svc.j_estimate_clad(args, out);
    return J[point - 1] > R[point - 1];
}

// The maximum of a0 over the trial final sizes at one crack-front point: passes of equal steps, each
// refinement stepping back and dividing the step by ten.
Phase maximum_search(CritFrame& fr, int point)
{
    Phase out;
    double h = 1.25 * (fr.s_hi - fr.s_lo) / 100.0;
    double af = fr.s_lo - h, p0 = 0.0, d = 0.0, af_kept = af, d_kept = 0.0;
    int n = 100, fails = 0, passes = 0, trials = 0, st = 0, swallowed = 0;
    auto step_back = [&] {
        af -= h;
        h /= 10.0;
        af -= h;
        n = 10;
        p0 = 0.0;
    };
    for (bool done = false; !done;) {
        if (++passes > 12) break;
        for (int counted = 0;;) {
            af += h;
            if (fails < 4 && st == 0) {
                af_kept = af;
                d_kept = d;
            }
            d = trial_tear(fr, af, point, st);
            const double a0 = initial_of(fr, af, d);
            ++trials;
            if (point == 1 && a0 <= 0.0) {
                // The tear swallows the trial flaw. Under loads far beyond the flaw's capacity it does
                // so for every size within reach of the step: end instead of stepping on.
                if (++swallowed > kMaxSwallowed) refuse_swallowed(af / fr.f, kMaxSwallowed);
                continue;
            }
            swallowed = 0;
            if (point == 1 && trials == 1) {
                int st_probe = 0;
                const double af_probe = af + sp(0.1) * h;
                const double a0_probe = initial_of(fr, af_probe, trial_tear(fr, af_probe, point, st_probe));
                if (a0_probe < a0) {
                    out.no_tear = true;
                    return out;
                }
            }
            if (st > 0) {
                if (++fails == 4) {
                    af = af_kept;
                    d = d_kept;
                    done = true;
                } else {
                    step_back();
                }
                break;
            }
            if (std::fabs(a0 - p0) < sp(0.001) * sp(0.001) * a0) {
                if (unstable(fr, af, d, point)) {
                    done = true;
                } else if (n == 10) {
                    h *= 10.0;
                    n = 100;
                    af += h;
                    p0 = 0.0;
                } else {
                    p0 = a0;
                }
                break;
            }
            if (a0 - p0 <= 0.0) {
                step_back();
                break;
            }
            p0 = a0;
            if (++counted == n) {
                done = true;
                break;
            }
        }
    }
    out.af = af;
    out.d = d;
    out.a0 = initial_of(fr, af, d);
    out.status = st;
    return out;
}

// Tears at every point of the critical flaw of initial size a0 just below the applied loads.
void critical_flaw_tears(CritFrame& fr, double a0, double& a1tear, double& a2tear, double& a3tear)
{
    DuctileCase& dc = fr.dc;
    const JrCurve& jb = dc.base;
    const JrCurve& jc = dc.clad;
    const double q = sp(0.9999);
    int st_tear = 0;
    if (dc.nclad == 0) {
        tearing_points_plain(dc.elmod,
                             dc.pois,
                             dc.sy,
                             dc.ult,
                             dc.sy,
                             1,
                             fr.cs,
                             fr.cp,
                             jb.aj0,
                             jb.aj1,
                             jb.damax,
                             jb.jmat,
                             jb.npowerlaw,
                             jb.coef,
                             jb.expo,
                             fr.rm,
                             fr.t,
                             a0,
                             fr.c,
                             fr.p,
                             fr.code,
                             g::run_status,
                             a1tear,
                             a2tear,
                             a3tear,
                             q * dc.tension,
                             q * dc.bending,
                             q * 0.0,
                             q * dc.pressure,
                             dc.endcap_force,
                             fr.resultant,
                             fr.xpos,
                             fr.total,
                             fr.primary,
                             dc.case_word,
                             dc.case_variant,
                             st_tear);
    } else {
        tearing_points_clad(dc.elmod,
                            dc.pois,
                            dc.sy,
                            dc.ult,
                            dc.sy,
                            dc.elmod_c,
                            dc.pois_c,
                            dc.sy_c,
                            dc.ult_c,
                            dc.sy_c,
                            1,
                            fr.cs,
                            fr.cp,
                            jb.aj0,
                            jb.aj1,
                            jb.damax,
                            jb.jmat,
                            jb.npowerlaw,
                            jb.coef,
                            jb.expo,
                            jc.aj0,
                            jc.aj1,
                            jc.damax,
                            jc.jmat,
                            jc.npowerlaw,
                            jc.coef,
                            jc.expo,
                            fr.rm,
                            fr.t,
                            fr.tc,
                            a0,
                            fr.c,
                            fr.p,
                            fr.code,
                            g::run_status,
                            a1tear,
                            a2tear,
                            a3tear,
                            q * dc.tension,
                            q * dc.bending,
                            q * 0.0,
                            q * dc.pressure,
                            dc.endcap_force,
                            fr.resultant,
                            fr.xpos,
                            fr.total,
                            fr.primary,
                            dc.case_word,
                            dc.case_variant,
                            st_tear);
    }
}

}  // namespace detail::crit_size_ductile_steps

using namespace detail::crit_size_ductile_steps;

void crit_size_ductile(const int* integers, double* properties, const double* curve_stress,
                       const double* curve_plstrain, const double* xpos100, const double* membrane_profile100,
                       const double* bend_profile100, const double* misalign_profile100, double* residual_profile100,
                       double& a1crit, double& a2crit, double& ycrit, double& a1Inst, double& a2Inst, double& yInst,
                       double& a_init, double& a1tear, double& a2tear, double& a3tear, double& ytear, int& lstop,
                       int& itear_status, int& igovern, int* lcode)
{
    CritFrame fr{integers,
                 properties,
                 curve_stress,
                 curve_plstrain,
                 xpos100,
                 membrane_profile100,
                 bend_profile100,
                 misalign_profile100,
                 residual_profile100,
                 &lstop,
                 {}};
    lstop = 0;
    for (int k = 0; k < 3; ++k) lcode[k] = 0;
    a1tear = a2tear = a3tear = 0.0;
    set_up_crit_frame(fr);
    const DuctileCase& dc = fr.dc;
    const int code = fr.code;
    const double f = fr.f;
    itear_status = 0;
    lcode[0] = code;

    // Initiation sizes: at Jmat, at 0.01 Jmat (start of the tearing range) and at the resistance at
    // the end of the valid tear (its end).
    a_init = initiation_size(fr, dc.base.jmat, dc.clad.jmat) * (fr.full_size ? 2.0 : 1.0) / f;
    fr.s_lo = initiation_size(fr, 0.01 * dc.base.jmat, 0.01 * dc.clad.jmat);
    fr.s_hi = initiation_size(fr, dc.base.at(dc.base.damax), dc.clad.at(dc.clad.damax));

    auto no_tear = [&](bool offsets) {
        a1crit = a1Inst = fr.s_lo / f * (fr.full_size ? 2.0 : 1.0);
        a2crit = a2Inst = dc.twob;
        if (offsets) ycrit = yInst = dc.yyyshift;
        itear_status = 100;
    };
    if (std::fabs(fr.s_hi - fr.s_lo) / fr.s_lo < 1e-4) {
        no_tear(true);
        return;
    }

    Phase gov = maximum_search(fr, 1);
    if (gov.no_tear) {
        no_tear(code == 7);
        return;
    }
    int point_gov = 1;
    if (code == 7) {
        const Phase tip3 = maximum_search(fr, 3);
        if (tip3.a0 < gov.a0) {
            gov = tip3;
            point_gov = 3;
        }
        igovern = point_gov;
    }
    const double a0 = gov.a0;
    critical_flaw_tears(fr, a0, a1tear, a2tear, a3tear);

    // Results in input units.
    const double d = gov.d;
    a1crit = a0 / f;
    a2crit = dc.twob;
    ycrit = dc.yyyshift;
    a1tear = d;
    ytear = fr.p - d;
    a1Inst = gov.af / f;
    a2Inst = dc.twob + 2.0 * a2tear / f;
    yInst = dc.yyyshift;
    if (code == 7) {
        a1Inst = a1crit + (point_gov == 3 ? a3tear : a1tear) / (2.0 * f);
        if (point_gov == 1) yInst = dc.yyyshift - d / f;
    }
    if (fr.full_size) {
        a1crit *= 2.0;
        a1Inst *= 2.0;
    }
    a1tear /= f;
    a2tear /= f;
    a3tear /= f;
    ytear /= f;
    itear_status = gov.status;
}

}  // namespace corvane
