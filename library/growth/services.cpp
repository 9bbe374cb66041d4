#include "growth/services.hpp"

#include "collapse_j/assessment.hpp"
#include "collapse_j/j_estimate.hpp"
#include "collapse_j/layer.hpp"
#include "collapse_j/limit_load.hpp"
#include "collapse_j/material_curve.hpp"
#include "collapse_j/reel_tip.hpp"
#include "collapse_j/tearing.hpp"
#include "core/stop.hpp"
#include "growth/history.hpp"
#include "stress_intensity/coef_tables.hpp"
#include "stress_intensity/ksol.hpp"
#include "stress_intensity/recharacterise.hpp"
#include "stress_intensity/sc17.hpp"

namespace corvane {

void history_index_stop() { stop_message("[STOP.history]: history index out of bounds!"); }

namespace {

// Assessment point and FAD curves of a flaw: the collapse solutions may move a through-wall
// flaw's size or an embedded flaw's ligament, which the final-state pass keeps as it stored them.
void assess_point(int& run_status, double a, double c, double y, double t, double rmean, double ttclad, double tension,
                  double bending, double pressure, double endcap_force, const double* curve_stress,
                  const double* curve_plstrain, double elmod, double e_mix, int nccode, int nshakedown, int nclad,
                  const double* xpos, const double* membrane, const double* bend, const double* residual,
                  double* relaxed_residual, double* primary, double* total, double& stress_resultant, double sy,
                  double sy_clad, double elmod_clad, double pois, double pois_clad, double nu_mix, double eprime_mix,
                  double work, double jmat, double jmat_clad, double& kmat, double& kmat1, double& kmat2, double& kmat3,
                  std::string& case_word, std::string& case_variant, double& k1, double& k2, double& k3, double& lr,
                  double& j1, double& j2, double& j3, double& jmat1, double& jmat2, double& jmat3)
{
    assessment_point(run_status, a, c, y, t, rmean, ttclad, tension, bending, pressure, endcap_force, curve_stress,
                     curve_plstrain, elmod, e_mix, nccode, nshakedown, nclad, xpos, membrane, bend, residual,
                     relaxed_residual, primary, total, stress_resultant, sy, sy_clad, elmod_clad, pois, pois_clad,
                     nu_mix, eprime_mix, work, jmat, jmat_clad, kmat, kmat1, kmat2, kmat3, case_word, case_variant, k1,
                     k2, k3, lr, j1, j2, j3, jmat1, jmat2, jmat3);
}

void fad_curves(int& run_status, double a, double c, double y, double t, double rmean, double ttclad, double tension,
                double bending, double pressure, double endcap_force, const double* curve_stress,
                const double* curve_plstrain, double elmod, double e_mix, double pois, int nccode, int nshakedown,
                int nclad, const double* xpos, const double* membrane, const double* bend, const double* residual,
                double* primary, double* total, double& stress_resultant, double jmat, double jmat_clad, double sy,
                double sy_clad, double elmod_clad, double pois_clad, double nu_mix, double eprime_mix, double work,
                double* fad_curve_kr, double* fad_curve_lr, int curve, int stage, std::string& case_word,
                std::string& case_variant)
{
    fad_curve_build(run_status, a, c, y, t, rmean, ttclad, tension, bending, pressure, endcap_force, curve_stress,
                    curve_plstrain, elmod, e_mix, pois, nccode, nshakedown, nclad, xpos, membrane, bend, residual,
                    primary, total, stress_resultant, jmat, jmat_clad, sy, sy_clad, elmod_clad, pois_clad, nu_mix,
                    eprime_mix, work, fad_curve_kr, fad_curve_lr, curve, stage, case_word, case_variant);
}

// Coefficient table sets A and B for a selector and D/t.
void build_tables(int table_selector, double d_over_t)
{
    CoefTableSet& a = coef_set_a;
    build_coefficient_tables(table_selector, d_over_t, a.aspect_axis, a.at_axis, a.g[0], a.g[1], a.g[2], a.g[3], a.g[4],
                             a.g[5]);
    CoefTableSet& b = coef_set_b;
    build_coefficient_tables4(table_selector, d_over_t, b.aspect_axis, b.at_axis, b.g[0], b.g[1], b.g[2], b.g[3],
                              b.g[4], b.g[5]);
}

// Weight-function tables of the instance that belongs to a surface-flaw crack code.
void release_sc17(int nccode)
{
    if (nccode == 3) sc17_deallocate(Sc17Instance::A);
    if (nccode == 4) sc17_deallocate(Sc17Instance::B);
}

}  // namespace

GrowthServices default_growth_services()
{
    GrowthServices s;
    s.k_outer = sc17_adapter_od;
    s.k_inner = sc17_adapter_id;
    s.k_flaw = ksol_flaw;
    s.j_estimate = j_estimate;
    s.j_estimate_clad = j_estimate_clad;
    s.curve_stress_at_strain = curve_stress_at_strain;
    s.layer_properties = layer_properties;
    s.recharacterise_test = recharacterise_test;
    s.recharacterise_flaw = recharacterise_flaw;
    s.build_tables = build_tables;
    s.release_sc17 = release_sc17;
    s.assessment_point = assess_point;
    s.fad_curve_build = fad_curves;
    s.plastic_tip_plain = plastic_tip_plain;
    s.plastic_tip_clad = plastic_tip_clad;
    s.tearing_step_plain = tearing_step_plain;
    s.tearing_step_clad = tearing_step_clad;
    s.front_point_jr = front_point_jr;
    s.sif_by_crack_code = sif_by_crack_code;
    s.assessment_point_reel = assessment_point_reel;
    s.limit_load_plain = limit_load_plain;
    s.limit_load_clad = limit_load_clad;
    s.tearing_points_plain = tearing_points_plain;
    s.tearing_points_clad = tearing_points_clad;
    return s;
}

GrowthServices& growth_services()
{
    static GrowthServices active = default_growth_services();
    return active;
}

}  // namespace corvane
