#include "critical/final_state.hpp"

#include <algorithm>
#include <string>

#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "growth/service_run.hpp"
#include "growth/services.hpp"

namespace corvane {

namespace {

// The through-wall profiles of the final-state assessment (static: too large for the stack).
struct FinalStateProfiles {
    double membrane[101], bend[101], residual[101];
    double relaxed[101], primary[101], total[101];
};
FinalStateProfiles g_final;

}  // namespace

void assess_final_state(const int* integers, const double* properties, const CaseProfiles& in,
                        const double* residual_profile100, const StageHistories& hist, int /*lstop*/,
                        const int* /*lflag*/, const int* lcode, const int* /*life*/, int stage, int material_set)
{
    // The inputs and histories under the names of the assessment's steps.
    const double *curve_stress = in.cs, *curve_plstrain = in.cp, *xpos100 = in.xpos;
    const double *membrane_profile100 = in.membrane, *bend_profile100 = in.bend;
    const SizeHistory& size_history = hist.size;
    const OffsetHistory& offset_history = hist.offset;
    StageHistory &lr_hist = hist.lr, &kr_hist = hist.kr, &k_hist = hist.k, &kmat_hist = hist.kmat, &j_hist = hist.j,
                 &jmat_hist = hist.jmat;
    FadCurves &fad_curve_kr = hist.kr_curve, &fad_curve_lr = hist.lr_curve;
    int *first_point = hist.first_step, *last_point = hist.last_step;
    const GrowthServices& svc = growth_services();
    FinalStateProfiles& w = g_final;
    if (stage < 1 || stage > kHistoryStages) stop_message("[STOP.assess_final_state]: flaw stage outside 1 to 3!");

    // 1, 2. Resets, units, material set.
    g::ec03_flag = 0;
    g::run_status = 0;
    const int code0 = lcode[0], code = lcode[stage - 1];
    const int munits = el(integers, CORVANE_I01_munits), nembedded = el(integers, CORVANE_I32_Nembedded),
              nclad = el(integers, CORVANE_I34_Nclad), nshakedown = el(integers, CORVANE_I57_NShakedown);
    const double u = munits == 1 ? 0.001 : 1.0;
    const bool service = material_set != 2;
    const double pois = el(properties, service ? CORVANE_P01_pois : CORVANE_P30_pois_reel),
                 elmod = el(properties, service ? CORVANE_P02_elmod : CORVANE_P31_E_reel);
    const double sy = el(properties, service ? CORVANE_P06_sy : CORVANE_P32_yield_reel),
                 kmat = el(properties, service ? CORVANE_P08_xkc : CORVANE_P34_tough_reel);
    const double pois_clad = el(properties, service ? CORVANE_P131_pois_clad : CORVANE_P106_pois_reel_clad),
                 elmod_clad = el(properties, service ? CORVANE_P132_elmod_clad : CORVANE_P107_E_reel_clad);
    const double sy_clad = el(properties, service ? CORVANE_P136_sy_clad : CORVANE_P108_yield_reel_clad),
                 kmat_clad = el(properties, service ? CORVANE_P138_xkc_clad : CORVANE_P110_tough_reel_clad);
    const double tension =
                     el(properties, service ? CORVANE_P40_sworst_tension_service : CORVANE_P85_sworst_tension_install),
                 bending = el(properties,
                              service ? CORVANE_P41_sworst_pipebend_service : CORVANE_P86_sworst_pipebend_install);
    const double pressure = el(properties,
                               service ? CORVANE_P255_sworst_pressure_service : CORVANE_P257_sworst_pressure_install),
                 endcap =
                     el(properties, service ? CORVANE_P256_endcap_force_service : CORVANE_P258_endcap_force_install);
    double t = u * el(properties, CORVANE_P67_www);
    const double od = el(properties, CORVANE_P69_pipeOD) * u;
    double tc = u * el(properties, CORVANE_P101_ttclad);

    // 3. Coefficient tables.
    if (code != 8) {
        const double dt = std::clamp(nclad == 1 ? od / (t + tc) : od / t, 10.0, 50.0);
        svc.build_tables(code == 4 ? 2 : 1, dt);
    }
    // 4, 5. Working copies of the distributions; mirrored for a surface flaw of stage 2 that an
    // embedded flaw became on the surface opposite its own side.
    for (int i = 0; i <= 100; ++i) {
        w.membrane[i] = membrane_profile100[i];
        w.bend[i] = bend_profile100[i];
        w.residual[i] = residual_profile100[i];
    }
    if (stage == 2 && code0 == 7 && ((nembedded == 0 && lcode[1] == 4) || (nembedded == 1 && lcode[1] == 3))) {
        mirror_profile(w.membrane);
        mirror_profile(w.bend);
        mirror_profile(w.residual);
    }
    // 6. Case words.
    std::string word, variant;
    set_case_words(code, word, variant);
    // 7, 8. Whole wall, radii, toughness, mixed moduli.
    if (nclad == 1)
        t += tc;
    else
        tc = 0.0;
    const double ro = od / 2.0, ri = ro - t, rmean = (ro + ri) / 2.0;
    const double jmat = (1.0 - pois * pois) * kmat * kmat / elmod;
    double jmat_clad = 0.0, e_mix = elmod, nu_mix = pois;
    if (nclad == 1) {
        jmat_clad = (1.0 - pois_clad * pois_clad) * kmat_clad * kmat_clad / elmod_clad;
        const double rc = ri + tc, den = ro * ro - ri * ri;
        e_mix = ((ro * ro - rc * rc) * elmod + (rc * rc - ri * ri) * elmod_clad) / den;
        nu_mix = ((ro * ro - rc * rc) * pois + (rc * rc - ri * ri) * pois_clad) / den;
    }
    const double eprime_mix = e_mix / (1.0 - nu_mix * nu_mix);

    // 9. Valid points: from the first entry above 1e-5 up to the last one before an entry below it.
    const double empty = sp(1e-5);
    int first = -1, last = -1;
    for (int n = 0; n <= kHistoryLast; ++n) {
        const double h = size_history.at(stage, n, 1);
        if (first < 0) {
            if (h > empty) first = last = n;
        } else if (h > empty) {
            last = n;
        } else if (h < empty) {
            break;
        }
    }
    if (first < 0) {
        // No flaw recorded for the stage: nothing to assess.
        first_point[stage - 1] = last_point[stage - 1] = 0;
        return;
    }
    first_point[stage - 1] = first;
    last_point[stage - 1] = last;

    auto flaw_at = [&](int n, double& a, double& c, double& y) {
        a = u * size_history.at(stage, n, 1);
        if (code == 7 || code == 8) a /= 2.0;
        c = u * size_history.at(stage, n, 2) / 2.0;
        y = u * offset_history.at(n, 1);
    };

    // 10. Assessment points.
    double resultant = 0.0;
    AssessCase ac{.t = t,
                  .Rm = rmean,
                  .tc = tc,
                  .sigma_m = tension,
                  .sigma_b = bending,
                  .p = pressure,
                  .endcap = endcap,
                  .curve_stress = curve_stress,
                  .curve_plstrain = curve_plstrain,
                  .E = elmod,
                  .E_w = e_mix,
                  .nu = pois,
                  .nccode = code,
                  .nshakedown = nshakedown,
                  .nclad = nclad,
                  .xpos = xpos100,
                  .membrane = w.membrane,
                  .bending = w.bend,
                  .residual = w.residual,
                  .sy = sy,
                  .sy_clad = sy_clad,
                  .E_clad = elmod_clad,
                  .nu_clad = pois_clad,
                  .nu_w = nu_mix,
                  .Ep_w = eprime_mix,
                  .jmat_base = jmat,
                  .jmat_clad = jmat_clad};
    for (int n = first; n <= last; ++n) {
        double a, c, y;
        flaw_at(n, a, c, y);
        AssessPoint pt{.kmat = kmat, .kmat_p = {kmat, kmat, kmat}, .jmat_p = {jmat, jmat, jmat}};
        ac.c = c;
        AssessFrame fr{g::run_status, a, y, w.relaxed, w.primary, w.total, resultant, word, variant};
        svc.assessment_point(ac, fr, pt);
        const double *k = pt.k, *j = pt.j, *km = pt.kmat_p, *jm = pt.jmat_p, lr = pt.lr;
        for (int p = 1; p <= 3; ++p) {
            const double kmat_p = nclad == 0 ? kmat : km[p - 1];
            const double jmat_p = nclad == 0 ? jmat : jm[p - 1];
            k_hist.at(stage, n, p) = k[p - 1];
            j_hist.at(stage, n, p) = j[p - 1];
            kmat_hist.at(stage, n, p) = kmat_p;
            jmat_hist.at(stage, n, p) = jmat_p;
            kr_hist.at(stage, n, p) = k[p - 1] / kmat_p;
            lr_hist.at(stage, n, p) = lr;
        }
    }

    // 11. Curves of the first and the last flaw, from the residual the assessment points start from:
    // each step is capped once, so a curve passes through its own assessment point.
    for (int curve = 1; curve <= 2; ++curve) {
        double a, c, y;
        flaw_at(curve == 1 ? first : last, a, c, y);
        ac.c = c;
        AssessFrame fr{g::run_status, a, y, w.relaxed, w.primary, w.total, resultant, word, variant};
        svc.fad_curve_build(ac, fr, {fad_curve_kr.data(), fad_curve_lr.data(), curve, stage});
    }

    // 13. Weight-function tables of the stage's surface flaw released.
    if (code == 3 || code == 4) svc.release_sc17(code);
}

}  // namespace corvane
