#include "critical/assess_locus.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/flaw_limits.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "critical/ductile_case.hpp"
#include "critical/fad_layout.hpp"
#include "critical/load_capacity.hpp"
#include "growth/services.hpp"

namespace corvane {

namespace {

// The through-wall stress profiles of the locus steps (static: too large for the stack).
struct LocusProfiles {
    double relaxed[101], primary[101], total[101];
};
LocusProfiles g_locus;

}  // namespace

void assess_locus(const int* integers, const double* properties, const CaseProfiles& in, double* residual_profile100,
                  const HistoryArrays& set, const LocusFlaw& flaw, double& tear1, double /*tear2*/, double& tear3,
                  double /*ytear*/, int& igovern, int itear_status)
{
    // The inputs under the names of the locus steps.
    const double *curve_stress = in.cs, *curve_plstrain = in.cp, *xpos100 = in.xpos;
    const double *membrane_profile100 = in.membrane, *bend_profile100 = in.bend;
    double *size_history = set.size, *lr_hist = set.lr, *kr_hist = set.kr, *offset_history = set.offset;
    double *fad_curve_kr = set.kr_curve, *fad_curve_lr = set.lr_curve;
    int *first_point = set.first_step, *last_point = set.last_step;
    double *k_hist = set.k, *kmat_hist = set.kmat, *j_hist = set.j, *jmat_hist = set.jmat;
    const double a_initial = flaw.a_initial, c_initial = flaw.c_initial, p_initial = flaw.p_initial;
    const double a_final = flaw.a_final;
    const GrowthServices& svc = growth_services();
    LocusProfiles& w = g_locus;
    g::ec03_flag = 0;
    DuctileCase dc = read_ductile_case(integers, properties, sp(0.001));
    fill_uniform_residual(dc, residual_profile100);
    const int code = dc.nccode;
    const double f = dc.f;
    const bool full_size = code == 7 || code == 8;

    // Geometry in the working unit and the database limit of surface and through-wall flaws.
    const double t = f * dc.t, tc = f * dc.tc, rm = (f * 2.0 * dc.ro - t) / 2.0;
    double limit = database_depth_limit(t);
    if (code == 8) limit = kPi_3_1415927 * sp(0.899) * rm;

    // Mixed layer values of clad pipe.
    double e_mix = dc.elmod, nu_mix = dc.pois;
    if (dc.nclad == 1) {
        e_mix = area_weighted(dc, dc.elmod, dc.elmod_c);
        nu_mix = area_weighted(dc, dc.pois, dc.pois_c);
    }
    const double eprime_mix = e_mix / (1.0 - nu_mix * nu_mix);

    // The locus flaw and its tear step.
    const double a0 = f * a_initial / (full_size ? 2.0 : 1.0), c0 = f * c_initial / 2.0, p0 = f * dc.yyyshift;
    if (dc.ioption == 15) igovern = tear3 > tear1 ? 3 : 1;
    if (code == 7) {
        const double both = dc.ioption == 15 ? std::max(tear1, tear3) : (igovern == 3 ? tear3 : tear1);
        tear1 = tear3 = both;
    }
    double h = 1.5 * (f * tear1) / 20.0;
    if (code == 7) h = std::max(h, 1.5 * (f * tear3) / 20.0);
    const int point = code == 7 ? igovern : 1;
    const bool no_tearing = itear_status == 100 || itear_status == 101 || itear_status == kNoLoadFactor;
    const int n = no_tearing ? 1 : 21;
    first_point[0] = 0;
    last_point[0] = n - 1;

    double resultant = 0.0, jr_last = 0.0, jrc_last = 0.0;
    AssessCase ac{.t = t,
                  .Rm = rm,
                  .tc = tc,
                  .sigma_m = dc.tension,
                  .sigma_b = dc.bending,
                  .p = dc.pressure,
                  .endcap = dc.endcap_force,
                  .curve_stress = curve_stress,
                  .curve_plstrain = curve_plstrain,
                  .E = dc.elmod,
                  .E_w = e_mix,
                  .nu = dc.pois,
                  .nccode = code,
                  .nshakedown = dc.nshakedown,
                  .nclad = dc.nclad,
                  .xpos = xpos100,
                  .membrane = membrane_profile100,
                  .bending = bend_profile100,
                  .residual = residual_profile100,
                  .sy = dc.sy,
                  .sy_clad = dc.sy_c,
                  .E_clad = dc.elmod_c,
                  .nu_clad = dc.pois_c,
                  .nu_w = nu_mix,
                  .Ep_w = eprime_mix};
    int last = 0;
    for (int k = 1; k <= n; ++k) {
        const int j = k - 1;
        const double d = k * h;
        double a = code == 7 ? a0 + d / 2.0 : a0 + d;
        double p = p0;
        bool end = false;
        double lim = limit;
        if (code == 7) {
            if (point == 1) p = p0 - d;
            if (p <= database_offset_min(a)) {
                p = database_offset_min(a);
                end = true;
            } else if (p >= database_offset_max(a, t)) {
                p = database_offset_max(a, t);
                end = true;
            }
            lim = database_half_height_limit(p, t);
        }
        if (end || a > lim) {
            a = sp(0.999) * lim;
            end = true;
        }
        const double c = code == 8 ? a : c0;

        // Toughness of the points after the tear.
        const double jr = no_tearing ? dc.base.j1c : dc.base.at(d);
        const double jrc = no_tearing ? dc.clad.j1c : dc.clad.at(d);
        jr_last = jr;
        jrc_last = jrc;
        double tough[3] = {jr, jr, jr}, kmat[3];
        if (dc.nclad == 1) {
            svc.layer_properties(a, c, p, t, tc, code, jr, jr, jr, jrc, jrc, jrc, tough[0], tough[1], tough[2]);
            for (int i = 0; i < 3; ++i) kmat[i] = std::sqrt(tough[i] * eprime_mix);
        } else {
            const double km = std::sqrt(jr * dc.elmod / (1.0 - dc.pois * dc.pois));
            kmat[0] = kmat[1] = kmat[2] = km;
        }

        double aa = a, pp = p;
        AssessPoint pt;
        ac.c = c;
        ac.jmat_base = jr;
        ac.jmat_clad = jrc;
        AssessFrame fr{g::run_status, aa, pp, w.relaxed, w.primary, w.total, resultant, dc.case_word, dc.case_variant};
        svc.assessment_point(ac, fr, pt);
        const double *K = pt.k, *J = pt.j, lr = pt.lr;
        for (int i = 1; i <= 3; ++i) {
            k_hist[hist_ix(1, j, i)] = K[i - 1];
            kmat_hist[hist_ix(1, j, i)] = kmat[i - 1];
            j_hist[hist_ix(1, j, i)] = J[i - 1];
            jmat_hist[hist_ix(1, j, i)] = tough[i - 1];
            kr_hist[hist_ix(1, j, i)] = K[i - 1] / kmat[i - 1];
            lr_hist[hist_ix(1, j, i)] = lr;
        }
        size_history[hist_ix(1, j, 1)] = a / f * (full_size ? 2.0 : 1.0);
        size_history[hist_ix(1, j, 2)] = 2.0 * c / f;
        if (code == 7) {
            size_history[hist_ix(1, j, 3)] = 2.0 * a / f;
            for (int col = 1; col <= 3; ++col) offset_history[offset_ix(j, col)] = p / f;
        }
        last = j;
        if (end) break;
    }
    last_point[0] = last;
    ac.jmat_base = jr_last;
    ac.jmat_clad = jrc_last;

    // Curve of the first locus flaw, from the residual the assessment points start from (each step
    // capped once).
    {
        double a = f * size_history[hist_ix(1, 0, 1)] / (full_size ? 2.0 : 1.0);
        const double c = f * size_history[hist_ix(1, 0, 2)] / 2.0;
        double p = f * offset_history[offset_ix(0, 3)];
        ac.c = c;
        AssessFrame fr{g::run_status, a, p, w.relaxed, w.primary, w.total, resultant, dc.case_word, dc.case_variant};
        svc.fad_curve_build(ac, fr, {fad_curve_kr, fad_curve_lr, 1, 1});
    }
    // Curve of the final flaw.
    {
        double a = f * a_final / (full_size ? 2.0 : 1.0);
        const double c = f * c_initial / 2.0;
        double p = f * p_initial;
        if (igovern == 1) p -= f * tear1;
        if (code == 7) {
            const double q = std::clamp(offset_history[offset_ix(last, 3)] * f, database_offset_min(a),
                                        std::max(database_offset_min(a), database_offset_max(a, t)));
            if (p < q) p = q;
            a = std::min(a, database_half_height_limit(p, t));
        }
        ac.c = c;
        AssessFrame fr{g::run_status, a, p, w.relaxed, w.primary, w.total, resultant, dc.case_word, dc.case_variant};
        svc.fad_curve_build(ac, fr, {fad_curve_kr, fad_curve_lr, 2, 1});
    }
    if (code == 3 || code == 4) svc.release_sc17(code);
}

}  // namespace corvane
