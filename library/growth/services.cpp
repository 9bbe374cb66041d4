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
void assess_point(const AssessCase& in, AssessFrame& fr, AssessPoint& out)
{
    double a = fr.a, ligament = fr.ligament;
    AssessFrame own{
        fr.run_status, a, ligament, fr.relaxed, fr.primary, fr.total, fr.resultant, fr.case_word, fr.case_variant};
    assessment_point(in, own, out);
}

void fad_curves(const AssessCase& in, AssessFrame& fr, const FadSlot& slot)
{
    double a = fr.a, ligament = fr.ligament;
    AssessFrame own{
        fr.run_status, a, ligament, fr.relaxed, fr.primary, fr.total, fr.resultant, fr.case_word, fr.case_variant};
    fad_curve_build(in, own, slot);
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
