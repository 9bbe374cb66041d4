#include "critical/crit_size_no_tearing.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "collapse_j/neighbour_services.hpp"
#include "collapse_j/profile_cap.hpp"
#include "collapse_j/reel_strain_bend_stress.hpp"
#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "critical/initiation_search.hpp"
#include "growth/reel_bending.hpp"
#include "growth/service_run.hpp"

namespace corvane {

namespace {

double primary100[101], total100[101];

}  // namespace

void crit_size_no_tearing(const int* integers, const double* properties, const ReelingCurves& reel,
                          const CaseProfiles& in, double* residual_profile100, double& acrack, double& ccrack,
                          double& acrit, double& ccrit, int& lstop, int* lflag, int* lcode)
{
    // The curves and profiles under the names of the search's steps.
    const double *reel_curve_stress = reel.reel_s, *reel_curve_plstrain = reel.reel_p;
    const double *reel_rev_stress = reel.rev_s, *reel_rev_plstrain = reel.rev_p;
    const double* reel_strain_array = reel.strain_array;
    const double *service_curve_stress = in.cs, *service_curve_plstrain = in.cp, *xpos100 = in.xpos;
    const double *membrane_profile100 = in.membrane, *bend_profile100 = in.bend;

    // 1. Run words, results and case words.
    g::run_status = 0;
    g::ec03_flag = 0;
    lstop = 0;
    for (int k = 0; k < 3; ++k) lflag[k] = lcode[k] = 0;
    const int munits = el(integers, CORVANE_I01_munits), nreelflag = el(integers, CORVANE_I09_nreelflag),
              nccode = el(integers, CORVANE_I11_nccode), nembedded = el(integers, CORVANE_I32_Nembedded),
              nspool = el(integers, CORVANE_I33_Nspool), nclad = el(integers, CORVANE_I34_Nclad);
    const int nresidual = el(integers, CORVANE_I55_NResidual), nshakedown = el(integers, CORVANE_I57_NShakedown),
              nhistory = el(integers, CORVANE_I58_Nhistory), nstrain_steps = el(integers, CORVANE_I59_Nstrain_steps);
    std::string case_word, case_variant;
    set_case_words(nccode, case_word, case_variant);

    const double pois = el(properties, CORVANE_P01_pois), elmod = el(properties, CORVANE_P02_elmod),
                 sy = el(properties, CORVANE_P06_sy), xkc = el(properties, CORVANE_P08_xkc);
    const double height = el(properties, CORVANE_P63_height), twob = el(properties, CORVANE_P64_twob),
                 efiber = el(properties, CORVANE_P65_efiber), www = el(properties, CORVANE_P67_www),
                 pipeOD = el(properties, CORVANE_P69_pipeOD), yyyshift = el(properties, CORVANE_P70_yyyshift);
    const double ttclad = el(properties, CORVANE_P101_ttclad), pois_clad = el(properties, CORVANE_P131_pois_clad),
                 elmod_clad = el(properties, CORVANE_P132_elmod_clad), sy_clad = el(properties, CORVANE_P136_sy_clad),
                 xkc_clad = el(properties, CORVANE_P138_xkc_clad);
    const double s_ten = el(properties, CORVANE_P259_sworst_tension),
                 s_bend = el(properties, CORVANE_P260_sworst_pipebend),
                 s_press = el(properties, CORVANE_P261_sworst_pressure),
                 endcap = el(properties, CORVANE_P262_endcap_force);

    // 2. Uniform residual stress.
    if (nresidual == 0)
        for (int i = 0; i < 100; ++i) residual_profile100[i] = el(properties, CORVANE_P47_Residual_stress);

    // 3. Reeling inputs and the length unit factor.
    const double spoolOD = el(properties, CORVANE_P66_spoolOD) * (munits == 0 ? 12.0 : 1000.0);
    const double f = munits == 0 ? 1.0 : 0.001;  // the library-wide factor is the double 0.001
    g::length_unit_factor = f;

    // Derived geometry and material values (input units).
    const double t = nclad == 1 ? www + ttclad : www;
    const double Ro = pipeOD / 2.0, Ri = Ro - t, R = (pipeOD - t) / 2.0;
    const double endcap_stress = endcap * s_press * Ri * Ri / (Ro * Ro - Ri * Ri);
    const double hoop = s_press * Ri / t;
    const double jmat = (1.0 - pois * pois) * xkc * xkc / elmod;
    const double jmat_clad = elmod_clad != 0.0 ? (1.0 - pois_clad * pois_clad) * xkc_clad * xkc_clad / elmod_clad : 0.0;
    const double r_in = Ri + ttclad;
    auto area_weighted = [&](double vb, double vc) {
        return (vb * (Ro * Ro - r_in * r_in) + vc * (r_in * r_in - Ri * Ri)) / (Ro * Ro - Ri * Ri);
    };
    const double proof = proof_stress(service_curve_stress, service_curve_plstrain);

    // 4. Reeling residual stress.
    double m = 0.0, b = 0.0;
    if (nreelflag == 1) {
        double eps = efiber / 100.0;
        if (nspool == 1) eps = pipeOD / (spoolOD + pipeOD);
        if (nhistory == 1) eps = reel_step_strain(reel_strain_array, std::clamp(nstrain_steps, 1, 100));
        double e_r = el(properties, CORVANE_P31_E_reel), s_r = el(properties, CORVANE_P32_yield_reel);
        if (nclad == 1) {
            e_r = area_weighted(el(properties, CORVANE_P31_E_reel), el(properties, CORVANE_P107_E_reel_clad));
            s_r = area_weighted(el(properties, CORVANE_P32_yield_reel), el(properties, CORVANE_P108_yield_reel_clad));
        }
        double r_o = 0.0, r_i = 0.0;
        if (sp(0.05) * s_r / e_r <= eps) {
            double smax, srev, mr, mrr;
            reel_strain_bend_stress(pipeOD * f, t * f, e_r, s_r, reel_curve_stress, reel_curve_plstrain,
                                    reel_rev_stress, reel_rev_plstrain, eps, smax, srev, r_o, r_i, mr, mrr);
        }
        m = (r_o + r_i) / 2.0;
        if (nccode == 3 || (nccode == 7 && nembedded == 0))
            b = (r_o - r_i) / 2.0;
        else if (nccode == 4 || (nccode == 7 && nembedded == 1))
            b = -(r_o - r_i) / 2.0;
    }

    // 5. Stress profiles, shakedown cap and the resultant.
    const double d = 0.010101010091602802;
    const double e_cap = nclad != 0 ? area_weighted(elmod, elmod_clad) : elmod;
    double resultant = 0.0;
    for (int i = 0; i < 100; ++i) {
        const double x = i * d;
        double Pi = (s_ten + endcap_stress) * membrane_profile100[i] + s_bend * bend_profile100[i];
        const double Bi = s_bend * bend_profile100[i];
        double Si = residual_profile100[i];
        if (nreelflag == 1) {
            Si = m + (1.0 - 2.0 * x) * b;
            residual_profile100[i] = Si;
        }
        if (nshakedown == 0) {
            if (const auto T = yield_cap(Pi + Si, hoop, Pi, proof, e_cap, service_curve_stress, service_curve_plstrain,
                                         curve_stress_at_strain))
                Si = *T - Pi;
        }
        double Ui = Pi + Si;
        if (nccode == 4 || nccode == 8) {
            Pi += s_press;
            Ui += s_press;
        }
        primary100[i] = Pi;
        total100[i] = Ui;
        resultant += (i == 0 || i == 99 ? 0.5 : 1.0) * (Ui - Bi);
    }
    resultant *= d;

    // 6. The input flaw.
    double a = height, c = twob / 2.0;
    if (nccode == 7) a = height / 2.0;
    if (nccode == 8) a = twob / 2.0;
    acrack = a;
    ccrack = c;
    lflag[0] = 0;
    lcode[0] = nccode;

    // 7. The search.
    double s = 0.0;
    int status = 0;
    const JEstimateArgs flaw{.acrack = a * f,
                             .ccrack = c * f,
                             .yyyshift = yyyshift * f,
                             .wall = t * f,
                             .ttclad = ttclad * f,
                             .rmean = R * f,
                             .tension = s_ten,
                             .stress_extra = 0.0,
                             .bending = s_bend,
                             .pressure = s_press,
                             .endcap_force = endcap,
                             .stress_resultant = resultant,
                             .xpos100 = xpos100,
                             .stress_total100 = total100,
                             .stress_primary100 = primary100,
                             .pois = pois,
                             .elmod = elmod,
                             .pois_clad = pois_clad,
                             .elmod_clad = elmod_clad,
                             .curve_stress = service_curve_stress,
                             .curve_plstrain = service_curve_plstrain,
                             .sy = sy,
                             .sy_clad = sy_clad,
                             .flag = 1,
                             .nccode = nccode};
    initiation_size_search(flaw, jmat, jmat_clad, 3, nclad, case_word, case_variant, s, status, g::run_status);

    // 8. Results; the search status goes to lflag(1) so that a limit or stalled search is not taken
    // for a converged critical size.
    if (nccode == 3 || nccode == 4) {
        acrit = s / f;
        ccrit = twob;
    } else if (nccode == 7) {
        acrit = 2.0 * s / f;
        ccrit = twob;
    } else {
        acrit = 2.0 * s / f;
    }
    lflag[0] = status;

    // 9. Weight-function tables of the flaw's side.
    if (nccode == 3) sc17_deallocate(Sc17Instance::A);
    if (nccode == 4) sc17_deallocate(Sc17Instance::B);
}

}  // namespace corvane
