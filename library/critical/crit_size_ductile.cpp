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

// The case's loads and materials as the J estimates read them, with the reserved flag 1; the caller sets
// the flaw, the pipe in the working unit and the profiles.
JEstimateArgs case_loads(const DuctileCase& dc)
{
    JEstimateArgs s{};
    s.tension = dc.tension, s.stress_extra = 0.0, s.bending = dc.bending, s.pressure = dc.pressure;
    s.endcap_force = dc.endcap_force;
    s.pois = dc.pois, s.elmod = dc.elmod, s.pois_clad = dc.pois_c, s.elmod_clad = dc.elmod_c;
    s.sy = dc.sy, s.sy_clad = dc.sy_c;
    s.flag = 1;
    s.nccode = dc.nccode;
    return s;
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

void trial_case_tears(DuctileCase& dc, const CaseProfiles& in, const double* residual, int point, double& tear1,
                      double& tear2, double& tear3, int& status, int& run_status)
{
    double primary[101] = {}, total[101] = {};
    // The cap takes the modulus the driver's profiles take (the clad-mixed one on clad pipe).
    const double resultant = case_profiles(dc, in.cs, in.cp, in.membrane, in.bend, residual, primary, total);
    const double f = dc.f;
    status = 0;
    JEstimateArgs s = case_loads(dc);
    s.acrack = case_half_size(dc) * f, s.ccrack = dc.twob / 2.0 * f, s.yyyshift = dc.yyyshift * f;
    s.wall = dc.t * f, s.ttclad = dc.tc * f, s.rmean = dc.rmean * f;
    s.stress_resultant = resultant, s.xpos100 = in.xpos, s.stress_total100 = total, s.stress_primary100 = primary;
    s.curve_stress = in.cs, s.curve_plstrain = in.cp;
    InstabilityFrame fr{.run_status = run_status, .case_word = dc.case_word, .case_variant = dc.case_variant};
    if (dc.nclad == 0)
        instability_size_plain(s, dc.base, fr, tear1, tear2, tear3, point, status);
    else
        instability_size_clad(s, dc.base, dc.clad, fr, tear1, tear2, tear3, point, status);
}

}  // namespace detail::crit_size_ductile_steps

void crit_size_ductile_stage2(const int* integers, const double* properties, const CaseProfiles& in,
                              const double* residual_profile100, double& tear1, double& tear2, double& tear3,
                              double& tear_copy, int point, int& lstop, int& status)
{
    g::ec03_flag = 0;
    lstop = 0;
    DuctileCase dc = read_ductile_case(integers, properties, 0.001);
    detail::crit_size_ductile_steps::trial_case_tears(
        dc, in, residual_profile100, point, tear1, tear2, tear3, status, g::run_status);
    tear_copy = tear1;
    if (status > 0) lstop = 1;
}

namespace detail::crit_size_ductile_steps {

// Set-up of a call: the run's words, the case, the uniform residual profile and the case's profiles.
void set_up_crit_frame(CritFrame& fr)
{
    *fr.run_word = 0;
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

// The flaw (a, c, offset q) in the frame's pipe under the case's loads, with the frame's profiles, as
// the J estimates read it.
JEstimateArgs frame_flaw(const CritFrame& fr, double a, double c, double q)
{
    JEstimateArgs s = case_loads(fr.dc);
    s.acrack = a, s.ccrack = c, s.yyyshift = q;
    s.wall = fr.t, s.ttclad = fr.tc, s.rmean = fr.rm;
    s.stress_resultant = fr.resultant, s.xpos100 = fr.xpos, s.stress_total100 = fr.total;
    s.stress_primary100 = fr.primary;
    s.curve_stress = fr.cs, s.curve_plstrain = fr.cp;
    return s;
}

// Initiation size of the case's flaw at the toughness (jmat, jmat_clad).
double initiation_size(CritFrame& fr, double jmat, double jmat_clad)
{
    DuctileCase& dc = fr.dc;
    double s = 0.0;
    int st = 0;
    const JEstimateArgs flaw = frame_flaw(fr, case_half_size(dc) * fr.f, fr.c, fr.p);
    initiation_size_search(
        flaw, jmat, jmat_clad, dc.ioption, dc.nclad, dc.case_word, dc.case_variant, s, st, *fr.run_word);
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
    const CaseProfiles in{
        .cs = fr.cs, .cp = fr.cp, .xpos = fr.xpos, .membrane = fr.membrane, .bend = fr.bend, .misalign = fr.misalign};
    trial_case_tears(dc, in, fr.residual, point, t1, t2, t3, st, *fr.run_word);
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
    const double rb = dc.base.at(dd);
    if (dc.nclad == 0) {
        R[0] = R[1] = R[2] = rb;
    } else {
        const double rc = dc.clad.at(dd);
        svc.layer_properties(a, cc, q, fr.t, fr.tc, code, rb, rb, rb, rc, rc, rc, R[0], R[1], R[2]);
    }
    const JEstimateArgs args = frame_flaw(fr, a, cc, q);
    JEstimateFrame out{*fr.run_word, dc.case_word, dc.case_variant, J[0], J[1], J[2]};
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
    const double q = sp(0.9999);
    int st_tear = 0;
    const TearCase tear_case = ductile_tear_case(dc, fr.cs, fr.cp, fr.rm, fr.t, fr.tc, fr.code);
    const TearLoads loads{.axial = q * dc.tension,
                          .bending2 = q * 0.0,
                          .bending = q * dc.bending,
                          .p = q * dc.pressure,
                          .endcap = dc.endcap_force,
                          .resultant = fr.resultant,
                          .xpos = fr.xpos,
                          .total = fr.total,
                          .primary = fr.primary};
    TearFrame tf{*fr.run_word, a1tear, a2tear, a3tear, dc.case_word, dc.case_variant, st_tear};
    if (dc.nclad == 0)
        tearing_points_plain(tear_case, a0, fr.c, fr.p, loads, tf);
    else
        tearing_points_clad(tear_case, a0, fr.c, fr.p, loads, tf);
}

}  // namespace detail::crit_size_ductile_steps

using namespace detail::crit_size_ductile_steps;

void crit_size_ductile(const int* integers, const double* properties, const CaseProfiles& in,
                       double* residual_profile100, const CritSizeResults& out)
{
    CritFrame fr{integers,
                 properties,
                 in.cs,
                 in.cp,
                 in.xpos,
                 in.membrane,
                 in.bend,
                 in.misalign,
                 residual_profile100,
                 &out.lstop,
                 {}};
    out.lstop = 0;
    for (int k = 0; k < 3; ++k) out.lcode[k] = 0;
    out.a1tear = out.a2tear = out.a3tear = 0.0;
    set_up_crit_frame(fr);
    const DuctileCase& dc = fr.dc;
    const int code = fr.code;
    const double f = fr.f;
    out.itear_status = 0;
    out.lcode[0] = code;

    // Initiation sizes: at Jmat, at 0.01 Jmat (start of the tearing range) and at the resistance at
    // the end of the valid tear (its end).
    out.a_init = initiation_size(fr, dc.base.j1c, dc.clad.j1c) * (fr.full_size ? 2.0 : 1.0) / f;
    fr.s_lo = initiation_size(fr, 0.01 * dc.base.j1c, 0.01 * dc.clad.j1c);
    fr.s_hi = initiation_size(fr, dc.base.at(dc.base.damax), dc.clad.at(dc.clad.damax));

    auto no_tear = [&](bool offsets) {
        out.a1crit = out.a1Inst = fr.s_lo / f * (fr.full_size ? 2.0 : 1.0);
        out.a2crit = out.a2Inst = dc.twob;
        if (offsets) out.ycrit = out.yInst = dc.yyyshift;
        out.itear_status = 100;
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
        out.igovern = point_gov;
    }
    const double a0 = gov.a0;
    critical_flaw_tears(fr, a0, out.a1tear, out.a2tear, out.a3tear);

    // Results in input units.
    const double d = gov.d;
    out.a1crit = a0 / f;
    out.a2crit = dc.twob;
    out.ycrit = dc.yyyshift;
    out.a1tear = d;
    out.ytear = fr.p - d;
    out.a1Inst = gov.af / f;
    out.a2Inst = dc.twob + 2.0 * out.a2tear / f;
    out.yInst = dc.yyyshift;
    if (code == 7) {
        out.a1Inst = out.a1crit + (point_gov == 3 ? out.a3tear : out.a1tear) / (2.0 * f);
        if (point_gov == 1) out.yInst = dc.yyyshift - d / f;
    }
    if (fr.full_size) {
        out.a1crit *= 2.0;
        out.a1Inst *= 2.0;
    }
    out.a1tear /= f;
    out.a2tear /= f;
    out.a3tear /= f;
    out.ytear /= f;
    out.itear_status = gov.status;
}

}  // namespace corvane
