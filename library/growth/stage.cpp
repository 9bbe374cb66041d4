#include "growth/stage.hpp"

#include "core/flaw_limits.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "growth/integrator.hpp"
#include "growth/services.hpp"

namespace corvane {

namespace {

int front_points(int nccode) { return nccode == 7 ? 3 : (nccode == 8 ? 1 : 2); }

// Stop code of a flaw that is critical at the start of its stage (0: not critical).
int start_stop_code(int nccode, bool clad, const double* j, const double* jm)
{
    int code = 0;
    if (nccode == 7) {
        if (j[1] >= jm[1] || j[0] >= jm[0] || j[2] >= jm[2]) code = 44;
        if (j[0] >= jm[0]) code = 45;
        if (j[1] >= jm[1]) code = clad ? 91 : 90;
        return code;
    }
    if (j[0] >= jm[0]) return 44;
    if (nccode == 8) return 0;
    if (j[1] >= jm[1]) return 90;
    return 0;
}

// Ends the stage at its start: start sizes back, history point ns written.
void stop_at_start(double a, double c, double y, int nccode, int ns, int stage, double& a_now, double& c_now,
                   double& y_now, SizeHistory& sh, OffsetHistory& oh)
{
    a_now = a;
    c_now = c;
    y_now = y;
    sh.at(stage, ns, 1) = a;
    sh.at(stage, ns, 2) = c;
    sh.at(stage, ns, 3) = a;
    if (nccode == 7)
        for (int k = 1; k <= 3; ++k) oh.at(ns, k) = y;
}

// Course of a stage shared by the plain and clad forms. start_j(c, run_status, j, jm) gives J and
// the toughness of each crack-front point at the start; grow(npoints, limit_fraction, run_status)
// runs the integrator.
template <class StartJ, class Grow>
void grow_stage_course(double acrack, double& aspect_ratio, double ycrack, int nccode, bool clad, double& acrack_now,
                       double& ccrack_now, double& ycrack_now, int nperiod, int& lstage, SizeHistory& size_history,
                       OffsetHistory& offset_history, int stage, StartJ&& start_j, Grow&& grow)
{
    const int npoints = front_points(nccode);
    const double limit_fraction = recharacterisation_fraction(nccode);
    if (aspect_ratio < sp(1e-6)) aspect_ratio = sp(1e-6);
    const double c = acrack / aspect_ratio;
    int run_status = g::run_status;

    double j[3], jm[3];
    start_j(c, run_status, j, jm);
    const int ns = nperiod > 1 ? nperiod : 0;
    if (lstage <= 0) {
        const int code = start_stop_code(nccode, clad, j, jm);
        if (code != 0) lstage = code;
    }
    if (lstage > 0) {
        stop_at_start(acrack, c, ycrack, nccode, ns, stage, acrack_now, ccrack_now, ycrack_now, size_history,
                      offset_history);
        return;
    }
    grow(npoints, limit_fraction, run_status);
    g::run_status = run_status;
}

}  // namespace

void grow_stage_plain(double& acrack, double& aspect_ratio, double wall, double rmean, double ycrack, int nccode,
                      std::string& case_word, std::string& case_variant, int nyears, double& acrack_now,
                      double& ccrack_now, double& ycrack_now, double pois, double elmod, const double* curve_stress,
                      const double* curve_plstrain, double sigo, double sy, double kmat, double jmat, double coef_low,
                      double exp_low, double coef_high, double exp_high, double dkth, double residual_uniform,
                      double residual_bending, const double* smax_tension_blk, const double* smin_tension_blk,
                      const double* smax_bend_blk, const double* smin_bend_blk, double endcap_force,
                      const double* residual_profile100, const double* smax_endcap_blk, const double* smin_endcap_blk,
                      double pressure, int nshakedown, double tension, double stress_extra, double pipebend,
                      double stress_resultant, const double* xpos100, const double* stress_total100,
                      const double* stress_primary100, const double* membrane_profile100,
                      const double* misalign_profile100, const double* bend_profile100, double& scf_od, int nblock,
                      const double* cycles_blk, int& nperiod, int& substep, int phase, int ntransition, int& lstage,
                      double* damage_height, double* damage_length, SizeHistory& size_history,
                      OffsetHistory& offset_history, int stage)
{
    const GrowthServices& svc = growth_services();
    auto start_j = [&](double c, int& run_status, double* j, double* jm) {
        jm[0] = jm[1] = jm[2] = jmat;
        const JEstimateArgs args{.acrack = acrack,
                                 .ccrack = c,
                                 .yyyshift = ycrack,
                                 .wall = wall,
                                 .rmean = rmean,
                                 .tension = tension,
                                 .stress_extra = stress_extra,
                                 .bending = pipebend,
                                 .pressure = pressure,
                                 .endcap_force = endcap_force,
                                 .stress_resultant = stress_resultant,
                                 .xpos100 = xpos100,
                                 .stress_total100 = stress_total100,
                                 .stress_primary100 = stress_primary100,
                                 .pois = pois,
                                 .elmod = elmod,
                                 .curve_stress = curve_stress,
                                 .curve_plstrain = curve_plstrain,
                                 .sy = sy,
                                 .flag = 1,
                                 .nccode = nccode,
                                 .error_word = lstage};
        JEstimateFrame out{run_status, case_word, case_variant, j[0], j[1], j[2]};
        svc.j_estimate(args, out);
    };
    auto grow = [&](int npoints, double limit_fraction, int& run_status) {
        int stop_reason = 0;
        double extra = stress_extra;
        growth_integrate_plain(
            aspect_ratio, limit_fraction, acrack, ycrack, wall, nyears, npoints, nccode, case_word, case_variant, rmean,
            run_status, stop_reason, acrack_now, ccrack_now, ycrack_now, pois, elmod, curve_stress, curve_plstrain,
            sigo, sy, kmat, jmat, residual_uniform, residual_bending, smax_tension_blk, smin_tension_blk, smax_bend_blk,
            smin_bend_blk, endcap_force, residual_profile100, smax_endcap_blk, smin_endcap_blk, pressure, nshakedown,
            tension, extra, pipebend, stress_resultant, xpos100, stress_total100, stress_primary100,
            membrane_profile100, misalign_profile100, bend_profile100, scf_od, nblock, cycles_blk, dkth, coef_low,
            coef_high, exp_low, exp_high, nperiod, substep, phase, ntransition, lstage, damage_height, damage_length,
            size_history, offset_history, stage);
    };
    grow_stage_course(acrack, aspect_ratio, ycrack, nccode, false, acrack_now, ccrack_now, ycrack_now, nperiod, lstage,
                      size_history, offset_history, stage, start_j, grow);
}

void grow_stage_clad(double& acrack, double& aspect_ratio, double wall, double ttclad, double rmean, double ycrack,
                     int nccode, int nclad, std::string& case_word, std::string& case_variant, int nyears,
                     double& acrack_now, double& ccrack_now, double& ycrack_now, double pois, double elmod,
                     const double* curve_stress, const double* curve_plstrain, double sigo, double sy, double kmat,
                     double jmat, double pois_clad, double elmod_clad, double sigo_clad, double sy_clad,
                     double xkc_clad, double jmat_clad, double coef_low, double exp_low, double coef_high,
                     double exp_high, double dkth, double coef_low_clad, double exp_low_clad, double coef_high_clad,
                     double exp_high_clad, double dkth_clad, double residual_uniform, double residual_bending,
                     const double* smax_tension_blk, const double* smin_tension_blk, const double* smax_bend_blk,
                     const double* smin_bend_blk, double endcap_force, const double* residual_profile100,
                     const double* smax_endcap_blk, const double* smin_endcap_blk, double pressure, int nshakedown,
                     double tension, double stress_extra, double pipebend, double stress_resultant,
                     const double* xpos100, const double* stress_total100, const double* stress_primary100,
                     const double* membrane_profile100, const double* misalign_profile100,
                     const double* bend_profile100, double& scf_od, int nblock, const double* cycles_blk, int& nperiod,
                     int& substep, int phase, int ntransition, int& lstage, double* damage_height,
                     double* damage_length, SizeHistory& size_history, OffsetHistory& offset_history, int stage)
{
    const GrowthServices& svc = growth_services();
    auto start_j = [&](double c, int& run_status, double* j, double* jm) {
        jm[0] = jm[1] = jm[2] = jmat;
        const JEstimateArgs args{.acrack = acrack,
                                 .ccrack = c,
                                 .yyyshift = ycrack,
                                 .wall = wall,
                                 .ttclad = ttclad,
                                 .rmean = rmean,
                                 .tension = tension,
                                 .stress_extra = stress_extra,
                                 .bending = pipebend,
                                 .pressure = pressure,
                                 .endcap_force = endcap_force,
                                 .stress_resultant = stress_resultant,
                                 .xpos100 = xpos100,
                                 .stress_total100 = stress_total100,
                                 .stress_primary100 = stress_primary100,
                                 .pois = pois,
                                 .elmod = elmod,
                                 .pois_clad = pois_clad,
                                 .elmod_clad = elmod_clad,
                                 .curve_stress = curve_stress,
                                 .curve_plstrain = curve_plstrain,
                                 .sy = sy,
                                 .sy_clad = sy_clad,
                                 .flag = 1,
                                 .nccode = nccode,
                                 .error_word = lstage};
        JEstimateFrame out{run_status, case_word, case_variant, j[0], j[1], j[2]};
        svc.j_estimate_clad(args, out);
        svc.layer_properties(acrack, c, ycrack, wall, ttclad, nccode, jmat, jmat, jmat, jmat_clad, jmat_clad, jmat_clad,
                             jm[0], jm[1], jm[2]);
    };
    auto grow = [&](int npoints, double limit_fraction, int& run_status) {
        int stop_reason = 0;
        double extra = stress_extra;
        growth_integrate_clad(
            aspect_ratio, limit_fraction, acrack, ycrack, wall, ttclad, nyears, npoints, nccode, nclad, case_word,
            case_variant, rmean, run_status, stop_reason, acrack_now, ccrack_now, ycrack_now, pois, elmod, sigo, sy,
            kmat, jmat, curve_stress, curve_plstrain, pois_clad, elmod_clad, sigo_clad, sy_clad, xkc_clad, jmat_clad,
            residual_uniform, residual_bending, smax_tension_blk, smin_tension_blk, smax_bend_blk, smin_bend_blk,
            endcap_force, residual_profile100, smax_endcap_blk, smin_endcap_blk, pressure, nshakedown, tension, extra,
            pipebend, stress_resultant, xpos100, stress_total100, stress_primary100, membrane_profile100,
            misalign_profile100, bend_profile100, scf_od, nblock, cycles_blk, dkth, coef_low, coef_high, exp_low,
            exp_high, dkth_clad, coef_low_clad, coef_high_clad, exp_low_clad, exp_high_clad, nperiod, substep, phase,
            ntransition, lstage, damage_height, damage_length, size_history, offset_history, stage);
    };
    grow_stage_course(acrack, aspect_ratio, ycrack, nccode, true, acrack_now, ccrack_now, ycrack_now, nperiod, lstage,
                      size_history, offset_history, stage, start_j, grow);
}

}  // namespace corvane
