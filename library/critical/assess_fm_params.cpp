#include "critical/assess_fm_params.hpp"

#include <string>

#include "collapse_j/neighbour_services.hpp"
#include "collapse_j/write_detailed_j.hpp"
#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "critical/fad_layout.hpp"
#include "growth/service_run.hpp"

namespace corvane {

namespace {

double relaxed[101], primary[101], total[101];

}  // namespace

void assess_fm_params(int* integers, const double* properties, const CaseProfiles& in, double* residual_profile100,
                      const HistoryArrays& set, double a1crit, double a2crit, int& lstop, const int* lflag, int* lcode)
{
    // The inputs under the names of the listing's and the assessment point's arguments.
    const double *curve_stress = in.cs, *curve_plstrain = in.cp, *xpos100 = in.xpos;
    const double *membrane_profile100 = in.membrane, *bend_profile100 = in.bend;
    double *size_hist = set.size, *lr_hist = set.lr, *kr_hist = set.kr, *offset_hist = set.offset;
    double *kr_curve = set.kr_curve, *lr_curve = set.lr_curve, *k_hist = set.k, *kmat_hist = set.kmat, *j_hist = set.j,
           *jmat_hist = set.jmat;
    int *first_step = set.first_step, *last_step = set.last_step;
    (void)lflag;
    g::run_status = 0;
    g::ec03_flag = 0;
    lstop = 0;

    const int munits = el(integers, CORVANE_I01_munits), nyears = el(integers, CORVANE_I07_nyears),
              nccode = el(integers, CORVANE_I11_nccode);
    const int nclad = el(integers, CORVANE_I34_Nclad), nshakedown = el(integers, CORVANE_I57_NShakedown);

    if (nyears < 1) {
        // The listing clears the transition setting of a case without service history (written back to
        // the caller: a critical size without growth has no flaw transitions).
        write_detailed_j(DetailedJCall{.properties = properties,
                                       .integers = integers,
                                       .curve_stress = curve_stress,
                                       .curve_plstrain = curve_plstrain,
                                       .xpos100 = xpos100,
                                       .membrane_profile100 = membrane_profile100,
                                       .bend_profile100 = bend_profile100,
                                       .residual_profile100 = residual_profile100,
                                       .size_hist = size_hist,
                                       .lr_hist = lr_hist,
                                       .kr_hist = kr_hist,
                                       .offset_hist = offset_hist,
                                       .kr_curve = kr_curve,
                                       .lr_curve = lr_curve,
                                       .k_hist = k_hist,
                                       .j_hist = j_hist,
                                       .first_step = first_step,
                                       .last_step = last_step,
                                       .lcode = lcode});
        for (int k = 1; k <= 3; ++k) {
            k_hist[hist_ix(1, 0, k)] = 0.0;
            kmat_hist[hist_ix(1, 0, k)] = 1.0;
        }
    } else {
        // 1-2. Case words and length units.
        std::string cw, cv;
        set_case_words(nccode, cw, cv);
        const double u = munits == 0 ? 1.0 : sp(0.001);
        g::length_unit_factor = munits == 0 ? 1.0 : 0.001;

        // 3-4. Wall and the clad/base material combination.
        const double pois = el(properties, CORVANE_P01_pois), elmod = el(properties, CORVANE_P02_elmod),
                     sy = el(properties, CORVANE_P06_sy), xkc = el(properties, CORVANE_P08_xkc),
                     www = el(properties, CORVANE_P67_www), pipeOD = el(properties, CORVANE_P69_pipeOD);
        const double yyyshift = el(properties, CORVANE_P70_yyyshift), ttclad = el(properties, CORVANE_P101_ttclad),
                     pois_clad = el(properties, CORVANE_P131_pois_clad),
                     elmod_clad = el(properties, CORVANE_P132_elmod_clad);
        const double sy_clad = el(properties, CORVANE_P136_sy_clad), xkc_clad = el(properties, CORVANE_P138_xkc_clad);
        const double t = nclad == 1 ? www + ttclad : www;
        const double tc = nclad == 1 ? ttclad : 0.0;
        const double Ro = pipeOD / 2.0, Ri = Ro - t, r = Ri + tc;
        const double clad_area = r * r - Ri * Ri, base_area = Ro * Ro - r * r, area = Ro * Ro - Ri * Ri;
        const double e_mix = (clad_area * elmod_clad + base_area * elmod) / area;
        const double nu_mix = (clad_area * pois_clad + base_area * pois) / area;
        const double e_prime = e_mix / (1.0 - nu_mix * nu_mix);
        const double jmat = (1.0 - pois * pois) * xkc * xkc / elmod;
        const double jmat_clad =
            elmod_clad != 0.0 ? (1.0 - pois_clad * pois_clad) * xkc_clad * xkc_clad / elmod_clad : 0.0;

        // 5. The critical flaw in computation units.
        double a = u * a1crit;
        if (nccode == 7 || nccode == 8) a /= 2.0;
        const double c = u * a2crit / 2.0;
        double offset = u * yyyshift;
        const double tw = u * t, tcw = u * tc;
        const double Row = u * pipeOD / 2.0, Riw = Row - tw, Rm = (Row + Riw) / 2.0;

        // 6-7. The assessment point.
        first_step[0] = 0;
        last_step[0] = 0;
        const double s_ten = el(properties, CORVANE_P259_sworst_tension),
                     s_bend = el(properties, CORVANE_P260_sworst_pipebend),
                     s_press = el(properties, CORVANE_P261_sworst_pressure),
                     endcap = el(properties, CORVANE_P262_endcap_force);
        double resultant = 0.0;
        const AssessCase ac{.c = c,
                            .t = tw,
                            .Rm = Rm,
                            .tc = tcw,
                            .sigma_m = s_ten,
                            .sigma_b = s_bend,
                            .p = s_press,
                            .endcap = endcap,
                            .curve_stress = curve_stress,
                            .curve_plstrain = curve_plstrain,
                            .E = elmod,
                            .E_w = e_mix,
                            .nu = pois,
                            .nccode = nccode,
                            .nshakedown = nshakedown,
                            .nclad = nclad,
                            .xpos = xpos100,
                            .membrane = membrane_profile100,
                            .bending = bend_profile100,
                            .residual = residual_profile100,
                            .sy = sy,
                            .sy_clad = sy_clad,
                            .E_clad = elmod_clad,
                            .nu_clad = pois_clad,
                            .nu_w = nu_mix,
                            .Ep_w = e_prime,
                            .jmat_base = jmat,
                            .jmat_clad = jmat_clad};
        AssessFrame fr{g::run_status, a, offset, relaxed, primary, total, resultant, cw, cv};
        AssessPoint pt{.kmat = xkc};
        assessment_point(ac, fr, pt);
        const double *K = pt.k, *J = pt.j, *kmat_p = pt.kmat_p, *jmat_p = pt.jmat_p, lr = pt.lr;

        // 8. Step 0 of stage 1.
        for (int k = 1; k <= 3; ++k) {
            const int ix = hist_ix(1, 0, k);
            k_hist[ix] = K[k - 1];
            j_hist[ix] = J[k - 1];
            kmat_hist[ix] = nclad == 0 ? xkc : kmat_p[k - 1];
            jmat_hist[ix] = nclad == 0 ? jmat : jmat_p[k - 1];
            kr_hist[ix] = K[k - 1] / kmat_hist[ix];
            lr_hist[ix] = lr;
        }
        size_hist[hist_ix(1, 0, 1)] = a1crit;
        size_hist[hist_ix(1, 0, 2)] = a2crit;
        if (nccode == 7) {
            size_hist[hist_ix(1, 0, 3)] = a1crit;
            for (int col = 1; col <= 3; ++col) offset_hist[offset_ix(0, col)] = yyyshift;
        }

        // 9-10. The FAD curve of the critical flaw, as initial and final flaw alike, from the residual the
        // assessment point starts from (each step capped once: the flaw sits on its curve).
        fad_curve_build(ac, fr, {kr_curve, lr_curve, 1, 1});
        for (int k = 1; k <= 3; ++k)
            for (int i = 1; i <= 100; ++i) {
                kr_curve[fad_curve_ix(2, 1, k, i)] = kr_curve[fad_curve_ix(1, 1, k, i)];
                lr_curve[fad_curve_ix(2, 1, k, i)] = lr_curve[fad_curve_ix(1, 1, k, i)];
            }
    }

    if (nccode == 3) sc17_deallocate(Sc17Instance::A);
    if (nccode == 4) sc17_deallocate(Sc17Instance::B);
}

}  // namespace corvane
