#include "growth/service_run.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "collapse_j/profile_cap.hpp"
#include "core/elements.hpp"
#include "core/flaw_limits.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "growth/fatigue_phase.hpp"
#include "growth/integrator.hpp"
#include "growth/run_common.hpp"
#include "growth/services.hpp"
#include "growth/stage.hpp"

namespace corvane {

namespace {

// Working storage of one run (the frame's, allocated by the run).
struct RunWork {
    PhaseBlocks blocks;
    double ec_at_max[kMaxBlocks], ec_at_min[kMaxBlocks];
    double buf_h[kMaxBlocks], buf_l[kMaxBlocks];
    WallProfiles profiles;
    double membrane[101], misalign[101], bendd[101];  // working copies of the distributions
};

}  // namespace

GrowthLaw growth_law_at(const double* prop, CorvanePropertiesElement first)
{
    return {el(prop, first), el(prop, first, 2), el(prop, first, 3), el(prop, first, 4), el(prop, first, 5)};
}

void set_case_words(int nccode, std::string& word, std::string& variant)
{
    if (nccode == 3 || nccode == 4) {
        word = "SC02";
        variant = "SC02_1";
    } else if (nccode == 7) {
        word = "EC02";
        variant = "EC02  ";
    } else {
        word = "THRU";
        variant = "THRU  ";
    }
}

void mirror_profile(double* p)
{
    for (int i = 0; i < 50; ++i) std::swap(p[i], p[99 - i]);
}

namespace {

// ------------------------------------------------------------------ the run, step by step

// The run's view of its caller's arguments and its state between the steps.
struct Run {
    Run(const ServiceRunArgs& in, const ServiceRunOut& out_to, RunWork& work)
        : curve_stress(in.curve_stress), curve_plstrain(in.curve_plstrain), residual_profile100(in.residual),
          xpos100(in.xgrid), out(out_to), svc(growth_services()), w(work)
    {}
    // The caller's arguments that the steps read, and what they write.
    const double *curve_stress, *curve_plstrain;
    double* residual_profile100;
    const double* xpos100;
    const ServiceRunOut& out;
    const GrowthServices& svc;
    RunWork& w;
    // Caller's integers.
    int munits = 0, ioption = 0, ntransition = 0, nyears = 0, nccode0 = 0, nblock = 0, nembedded = 0, nclad = 0;
    int nresidual = 0, nshakedown = 0;
    // Caller's properties.
    double pois = 0, elmod = 0, sigo = 0, sy = 0, xkc = 0;
    GrowthLaw base{}, outer{}, inner{}, clad_law{}, clad_outer{}, clad_inner{};
    double sworst_t = 0, sworst_b = 0, sworst_p = 0, endcap_force = 0;
    double smean = 0, cyclic = 0, cycles_factor = 0, residual_stress = 0;
    double height = 0, twob = 0, www = 0, pipe_od = 0, yshift = 0, ttclad = 0;
    double pois_clad = 0, elmod_clad = 0, sigo_clad = 0, sy_clad = 0, xkc_clad = 0;
    // Derived: geometry, units, materials, loads.
    double wall = 0, tc = 0, u = 1, ro = 0, ri = 0, sec = 0, rmean = 0, pipe_od_u = 0;
    int nccode = 0, ntransition0 = 0, kmax = 2;
    std::string word, variant;
    double kmat = 0, jmat = 0, jmat_clad = 0, e_mix = 0, p = 0, proof = 0, hoop = 0;
    // The flaw in the working length unit and the stage.
    double acrack = 0, ccrack = 0, ycrack = 0;
    int stage = 0, prev_code = 0;
    PhaseStage ps;  // what each stage hands to the grow step (scf_od carried from stage to stage)
};

// The run's integers, its resets and its properties.
void read_inputs(Run& r, const int* integers, const double* properties)
{
    r.munits = el(integers, CORVANE_I01_munits);
    r.ioption = el(integers, CORVANE_I02_ioption);
    r.ntransition = el(integers, CORVANE_I03_ntransition);
    r.nyears = el(integers, CORVANE_I07_nyears);
    r.nccode0 = el(integers, CORVANE_I11_nccode);
    r.nblock = el(integers, CORVANE_I18_nblock);
    r.nembedded = el(integers, CORVANE_I32_Nembedded);
    r.nclad = el(integers, CORVANE_I34_Nclad);
    r.nresidual = el(integers, CORVANE_I55_NResidual);
    r.nshakedown = el(integers, CORVANE_I57_NShakedown);
    if (r.nblock < 0 || r.nblock > kMaxBlocks)
        stop_message("[STOP.service_fatigue_run]: number of load blocks outside 1 to 1000!");
    if (r.nyears > kHistoryLast) stop_message("[STOP.service_fatigue_run]: number of periods above 1000!");

    // Resets.
    g::ec03_flag = 0;
    g::run_status = 0;
    r.out.lstop = 0;
    for (int s = 0; s < 3; ++s) r.out.life[s] = r.out.lflag[s] = r.out.lcode[s] = 0;
    for (int s = 1; s <= 3; ++s)
        for (int i = 1; i <= r.nblock; ++i) r.out.damage_height.at(s, i) = r.out.damage_length.at(s, i) = 0.0;

    g::analysis_option = r.ioption;
    r.pois = el(properties, CORVANE_P01_pois);
    r.elmod = el(properties, CORVANE_P02_elmod);
    r.sigo = el(properties, CORVANE_P05_sigo);
    r.sy = el(properties, CORVANE_P06_sy);
    r.xkc = el(properties, CORVANE_P08_xkc);
    const double divisor = r.munits == 0 ? 1.0 : 1000.0;
    r.base = law_at(properties, CORVANE_P23_dkth_service, divisor);
    r.outer = law_at(properties, CORVANE_P53_dkth_serv_outer, divisor);
    r.inner = law_at(properties, CORVANE_P58_dkth_serv_inner, divisor);
    r.sworst_t = el(properties, CORVANE_P40_sworst_tension_service);
    r.sworst_b = el(properties, CORVANE_P41_sworst_pipebend_service);
    r.sworst_p = el(properties, CORVANE_P255_sworst_pressure_service);
    r.endcap_force = el(properties, CORVANE_P256_endcap_force_service);
    r.smean = el(properties, CORVANE_P42_smean_factor);
    r.cyclic = el(properties, CORVANE_P43_cyclic_factor);
    r.cycles_factor = el(properties, CORVANE_P84_CYCLES_factor);
    r.residual_stress = el(properties, CORVANE_P47_Residual_stress);
    r.ps.scf_od = el(properties, CORVANE_P46_scf_OD);
    r.height = el(properties, CORVANE_P63_height);
    r.twob = el(properties, CORVANE_P64_twob);
    r.www = el(properties, CORVANE_P67_www);
    r.pipe_od = el(properties, CORVANE_P69_pipeOD);
    r.yshift = el(properties, CORVANE_P70_yyyshift);
    r.ttclad = el(properties, CORVANE_P101_ttclad);
    r.pois_clad = el(properties, CORVANE_P131_pois_clad);
    r.elmod_clad = el(properties, CORVANE_P132_elmod_clad);
    r.sigo_clad = el(properties, CORVANE_P135_sigo_clad);
    r.sy_clad = el(properties, CORVANE_P136_sy_clad);
    r.xkc_clad = el(properties, CORVANE_P138_xkc_clad);
    r.clad_law = law_at(properties, CORVANE_P139_dkth_clad, divisor);
    r.clad_outer = law_at(properties, CORVANE_P144_dkth_serv_outer_clad, divisor);
    r.clad_inner = law_at(properties, CORVANE_P149_dkth_serv_inner_clad, divisor);
}

// Coefficient tables, case words, the blocks' pressures, transitions, the growth-percentage switch
// and units, end-cap stresses, growth coefficients per metre, toughness and the stresses of the
// worst-case loads.
void prepare_run(Run& r, int npercent, const double* ssmax_pressure, const double* ssmin_pressure)
{
    r.wall = r.nclad == 1 ? r.www + r.ttclad : r.www;
    r.tc = r.nclad == 1 ? r.ttclad : 0.0;
    r.nccode = r.nccode0;
    if (r.nccode != 8) r.svc.build_tables(table_selector(r.nccode), clamp_d_over_t(r.pipe_od / r.wall));
    set_case_words(r.nccode, r.word, r.variant);

    scale_pairs(r.nblock, r.smean, r.cyclic, ssmax_pressure, ssmin_pressure, g::smax_pressure_blk,
                g::smin_pressure_blk);
    if (r.nresidual == 0)
        for (int i = 0; i < 100; ++i) r.residual_profile100[i] = r.residual_stress;

    if (r.ioption == 5) r.ntransition = 0;
    r.ntransition0 = r.ntransition;
    g::growth_pct_switch = npercent;
    r.u = r.munits == 0 ? 1.0 : 0.001;
    g::length_unit_factor = r.u;

    r.ro = r.pipe_od / 2.0;
    r.ri = r.ro - r.wall;
    const double endcap_ratio = r.ri * r.ri / (r.ro * r.ro - r.ri * r.ri);
    r.sec = r.endcap_force * endcap_ratio * r.sworst_p;
    for (int i = 0; i < kMaxBlocks; ++i) {
        r.w.ec_at_max[i] = r.endcap_force * endcap_ratio * ssmax_pressure[i];
        r.w.ec_at_min[i] = r.endcap_force * endcap_ratio * ssmin_pressure[i];
    }

    r.rmean = (r.pipe_od - r.wall) / 2.0;
    r.kmax = r.nccode0 == 7 ? 3 : 2;
    r.kmat = r.xkc;
    r.jmat = (1.0 - r.pois * r.pois) * r.xkc * r.xkc / r.elmod;
    r.jmat_clad = (1.0 - r.pois_clad * r.pois_clad) * r.xkc_clad * r.xkc_clad / r.elmod_clad;
    const double rc = r.ri + r.tc;
    r.e_mix =
        ((r.ro * r.ro - rc * rc) * r.elmod + (rc * rc - r.ri * r.ri) * r.elmod_clad) / (r.ro * r.ro - r.ri * r.ri);
    r.p = r.sworst_p;
    r.proof = proof_stress(r.curve_stress, r.curve_plstrain);
    r.hoop = r.p * r.ri / r.wall;
}

// Through-wall profiles of the worst-case loads with the shakedown cap, and their membrane resultant
// (trapezoidal through-wall mean of the non-bending stress).
void through_wall_profiles(Run& r, const double* membrane_profile100, const double* misalign_profile100,
                           const double* bend_profile100)
{
    RunWork& w = r.w;
    for (int i = 0; i <= 100; ++i) {
        w.membrane[i] = membrane_profile100[i];
        w.misalign[i] = misalign_profile100[i];
        w.bendd[i] = bend_profile100[i];
    }
    const double e_cap = r.nclad == 0 ? r.elmod : r.e_mix;
    wall_profiles(r.sworst_t + r.sec, r.sworst_b, r.hoop, r.proof, e_cap, r.nshakedown, r.nccode, r.p, w.membrane,
                  w.bendd, r.residual_profile100, r.curve_stress, r.curve_plstrain, w.profiles);
}

// The blocks' stresses scaled by the mean-stress and range factors, and their scaled cycles.
void scaled_blocks(Run& r, const double* ssmax_tension, const double* ssmin_tension, const double* ssmax_pipebend,
                   const double* ssmin_pipebend, const double* cycles)
{
    scale_blocks(r.nblock, r.smean, r.cyclic, r.cycles_factor, ssmax_tension, ssmin_tension, ssmax_pipebend,
                 ssmin_pipebend, r.w.ec_at_max, r.w.ec_at_min, cycles, r.w.blocks);
}

// The initial flaw (and the geometry) in the working length unit.
void initial_flaw(Run& r)
{
    r.ccrack = r.twob / 2.0;
    r.acrack = (r.nccode == 3 || r.nccode == 4) ? r.height : (r.nccode == 7 ? r.height / 2.0 : r.twob / 2.0);
    r.ycrack = r.yshift;
    r.acrack *= r.u;
    r.ccrack *= r.u;
    r.ycrack *= r.u;
    r.wall *= r.u;
    r.tc *= r.u;
    r.pipe_od_u = r.pipe_od * r.u;
    r.rmean *= r.u;
}

// One flaw stage: the growth of the plain or clad integrator from the current flaw.
void grow_stage(Run& r)
{
    RunWork& w = r.w;
    PhaseStage& ps = r.ps;
    ps.pois = r.pois, ps.elmod = r.elmod, ps.sigo = r.sigo, ps.sy = r.sy, ps.kmat = r.kmat, ps.jmat = r.jmat;
    ps.pois_clad = r.pois_clad, ps.elmod_clad = r.elmod_clad, ps.sigo_clad = r.sigo_clad, ps.sy_clad = r.sy_clad;
    ps.kmat_clad = r.xkc_clad, ps.jmat_clad = r.jmat_clad;
    ps.curve_s = r.curve_stress, ps.curve_p = r.curve_plstrain;
    ps.law = r.base, ps.clad_law = r.clad_law;
    ps.resid_uniform = r.residual_stress, ps.resid_bending = 0.0;
    ps.blocks = &w.blocks, ps.profiles = &w.profiles;
    ps.endcap_force = r.endcap_force, ps.residual100 = r.residual_profile100, ps.pressure = r.p;
    ps.nshakedown = r.nshakedown, ps.sworst_t = r.sworst_t, ps.sworst_b = r.sworst_b;
    ps.xpos100 = r.xpos100, ps.membrane100 = w.membrane, ps.misalign100 = w.misalign, ps.bend100 = w.bendd;
    ps.nblock = r.nblock, ps.nyears = r.nyears, ps.phase = 0;
    int substep = 1;
    PhaseStageFrame f{.nclad = r.nclad,
                      .wall = r.wall,
                      .tc = r.tc,
                      .rmean = r.rmean,
                      .nccode = r.nccode,
                      .word = r.word,
                      .variant = r.variant,
                      .acrack = r.acrack,
                      .ccrack = r.ccrack,
                      .ycrack = r.ycrack,
                      .nperiod = r.out.nperiod,
                      .substep = substep,
                      .ntransition = r.ntransition,
                      .lstage = r.out.lstage,
                      .damage_h = w.buf_h,
                      .damage_l = w.buf_l,
                      .size_history = r.out.size_history,
                      .offset_history = r.out.offset_history,
                      .stage = r.stage,
                      .words = library_stage_words()};
    grow_phase_stage(ps, f);
}

// The stage's history in the caller's units, each size held within the database flaw-size limits.
void history_in_caller_units(Run& r)
{
    history_to_caller_units(
        r.out.size_history, r.out.offset_history, r.stage, r.nccode, r.kmax, false, r.u, r.wall, r.rmean);
}

// The flaw's sizes in the caller's units: height (whole height of an embedded flaw), length, offset;
// a through-wall flaw reports its length as both.
void report_sizes(Run& r)
{
    r.out.a1ser = r.nccode == 7 ? 2.0 * r.acrack / r.u : r.acrack / r.u;
    r.out.a2ser = 2.0 * r.ccrack / r.u;
    if (r.nccode == 8) r.out.a1ser = r.out.a2ser = 2.0 * r.acrack / r.u;
    r.out.yservi = r.ycrack / r.u;
}

// The stage's final sizes, its code and life, and its damage tables.
void stage_results(Run& r)
{
    const int s = r.stage;
    report_sizes(r);
    r.out.lflag[s - 1] = r.out.lstage;
    r.out.lcode[s - 1] = r.nccode;
    stage_life(r.out.life, s, r.out.nperiod);
    if (stage_damage_written(r.out.life, s) || r.ntransition == 0) {
        for (int i = 1; i <= r.nblock; ++i) {
            r.out.damage_height.at(s, i) = r.w.buf_h[i - 1];
            r.out.damage_length.at(s, i) = r.w.buf_l[i - 1];
        }
    }
}

// Whether the run ends after this stage. Any positive code moves the flaw on to its next type, a
// fracture included (a surface flaw that fractures is assessed as the through-wall flaw it leaves);
// a stage that the integration's work limit ended has no flaw to move on.
bool run_ends(const Run& r)
{
    if (r.out.lstage <= 0 || (r.ntransition != 1 && r.ntransition != 2)) return true;
    if (r.nccode == 8) return true;
    if (r.ntransition == 2 && (r.nccode == 3 || r.nccode == 4)) return true;
    if (r.out.lstage == kWorkLimitCode) return true;
    return r.stage >= kHistoryStages;
}

// Transition to the next flaw type: its tables, the pressure on its crack faces, the law and
// orientation of a flaw that was embedded, its case words.
void transition(Run& r)
{
    RunWork& w = r.w;
    r.prev_code = r.nccode;
    r.svc.recharacterise_flaw(r.nccode, r.nembedded, r.wall, r.acrack, r.ccrack, r.ycrack);
    if (r.nccode != 8) r.svc.build_tables(table_selector(r.nccode), clamp_d_over_t(r.pipe_od_u / r.wall));
    if (r.nccode == 8 && r.nccode0 == 3) w.profiles.resultant += r.p;
    if (r.nccode0 == 7 && (r.nccode == 4 || (r.prev_code == 3 && r.nccode == 8))) add_crack_face_pressure(w.profiles, r.p);
    if (r.nccode0 == 7) {
        const bool mirror = (r.nembedded == 0 && r.nccode == 4) || (r.nembedded == 1 && r.nccode == 3);
        if (mirror) {
            mirror_profiles(w.profiles);
            for (double* arr : {w.membrane, w.misalign, w.bendd}) mirror_profile(arr);
        }
        if (r.nccode == 3 && (r.nembedded == 0 || r.nembedded == 1)) {
            r.base = r.outer;
            r.clad_law = r.clad_outer;
        } else if (r.nccode == 4 && (r.nembedded == 0 || r.nembedded == 1)) {
            r.base = r.inner;
            r.clad_law = r.clad_inner;
        }
    }
    set_case_words(r.nccode, r.word, r.variant);
}

// End of the run: option 5 reports the flaw that a stopped stage leaves (re-characterised: a surface
// flaw as the through-wall flaw, an embedded one as the surface flaw it becomes).
void end_of_run(Run& r)
{
    if (r.out.life[r.stage - 1] < 0) r.out.life[r.stage - 1] = 0;
    if (r.ioption == 5) {
        r.out.lcode[r.stage - 1] = r.nccode;
        if (r.out.lstage > 0 && r.out.lstage != kWorkLimitCode)
            r.svc.recharacterise_flaw(r.nccode, r.nembedded, r.wall, r.acrack, r.ccrack, r.ycrack);
        if (r.ycrack < 0.0) r.ycrack = 0.0;
        report_sizes(r);
    }
    r.out.lstop = r.out.lstage;
    if (r.nccode == 3 || r.nccode == 4) r.svc.release_sc17(r.nccode);
}

}  // namespace

void service_fatigue_run(const ServiceRunArgs& in, const ServiceRunOut& out)
{
    const auto work = std::make_unique_for_overwrite<RunWork>();  // every field written before it is read
    Run r(in, out, *work);
    const double* const* columns = in.service_columns;
    read_inputs(r, in.integers, in.properties);
    prepare_run(r, in.npercent, columns[4], columns[5]);
    through_wall_profiles(r, in.membrane, in.misalign, in.pipebend);
    scaled_blocks(r, columns[0], columns[1], columns[2], columns[3], in.cycles);
    initial_flaw(r);

    // The flaw's stages, one after another while it is re-characterised.
    r.out.lstage = 0;
    r.out.nperiod = 1;
    r.prev_code = r.nccode;
    for (;;) {
        ++r.stage;
        if (r.ntransition0 == 2 && r.stage == 2 && r.nccode0 == 7) r.ntransition = 0;
        grow_stage(r);
        history_in_caller_units(r);
        stage_results(r);
        if (run_ends(r)) break;
        transition(r);
    }
    end_of_run(r);
}

}  // namespace corvane
