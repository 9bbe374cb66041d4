#include "growth/reel_service_run.hpp"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "collapse_j/profile_cap.hpp"
#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "growth/fatigue_phase.hpp"
#include "growth/integrator.hpp"
#include "growth/reel_bending.hpp"
#include "growth/reel_history.hpp"
#include "growth/reel_inputs.hpp"
#include "growth/reel_service_run_steps.hpp"
#include "growth/run_common.hpp"
#include "growth/service_run.hpp"
#include "growth/services.hpp"

namespace corvane {

using namespace detail::reel_install_service_run_steps;

namespace {

// The run's working storage (one run at a time).
ReelServiceStorage g_work;

// The history blocks the run writes, copied in at the start and out on every return: of the targets'
// 22 arrays those of the reeling phase and the size and offset histories of the fatigue phases.
class HistoryBlocks {
public:
    HistoryBlocks(ReelServiceStorage& w, const ReelRunTargets& to)
        : pairs_{{to.histories[0], w.size2.data(), StageHistory::kSize},
                 {to.histories[1], w.lr2.data(), StageHistory::kSize},
                 {to.histories[2], w.kr2.data(), StageHistory::kSize},
                 {to.histories[3], w.offset2.data(), OffsetHistory::kSize},
                 {to.histories[4], w.fad_kr2.data(), FadCurves::kSize},
                 {to.histories[5], w.fad_lr2.data(), FadCurves::kSize},
                 {to.histories[6], w.size3.data(), StageHistory::kSize},
                 {to.histories[9], w.offset3.data(), OffsetHistory::kSize},
                 {to.histories[12], w.size4.data(), StageHistory::kSize},
                 {to.histories[15], w.offset4.data(), OffsetHistory::kSize},
                 {to.histories[18], w.k2.data(), StageHistory::kSize},
                 {to.histories[19], w.kmat2.data(), StageHistory::kSize},
                 {to.histories[20], w.j2.data(), StageHistory::kSize},
                 {to.histories[21], w.jmat2.data(), StageHistory::kSize}}
    {
        for (const Pair& p : pairs_) std::memcpy(p.work, p.caller, sizeof(double) * static_cast<size_t>(p.n));
    }
    ~HistoryBlocks()
    {
        for (const Pair& p : pairs_) std::memcpy(p.caller, p.work, sizeof(double) * static_cast<size_t>(p.n));
    }
    HistoryBlocks(const HistoryBlocks&) = delete;
    HistoryBlocks& operator=(const HistoryBlocks&) = delete;

private:
    struct Pair {
        double* caller;
        double* work;
        int n;
    };
    Pair pairs_[14];
};

// Damage table double(3, 1000): stage s, block i.
double& damage_at(double* table, int s, int i) { return table[(s - 1) + 3 * (i - 1)]; }

// Laws of a phase, the base and clad layer each plain, after transition to the outer and to the inner
// surface.
void read_laws(Phase& ph, const double* prop, double divisor, CorvanePropertiesElement base,
               CorvanePropertiesElement outer, CorvanePropertiesElement inner, CorvanePropertiesElement clad,
               CorvanePropertiesElement clad_outer, CorvanePropertiesElement clad_inner)
{
    ph.base = law_at(prop, base, divisor);
    ph.base_outer = law_at(prop, outer, divisor);
    ph.base_inner = law_at(prop, inner, divisor);
    ph.clad = law_at(prop, clad, divisor);
    ph.clad_outer = law_at(prop, clad_outer, divisor);
    ph.clad_inner = law_at(prop, clad_inner, divisor);
}

// Recharacterisation of the flaw at a stage end in a fatigue phase (installation: install true), with
// the crack-face pressure, law switch and mirroring while no earlier transition switched the laws.
void fatigue_transition(Run& r, Phase& ph, bool install)
{
    ReelServiceStorage& w = r.w;
    const int prev = r.code;
    r.svc.recharacterise_flaw(r.code, r.nembedded, r.wall, r.flaw.a, r.flaw.c, r.flaw.y);
    if (r.code != 8) r.svc.build_tables(table_selector(r.code), r.d_over_t);
    if (r.transition_mark == 0) {
        if (r.code == 8 && r.nccode0 == 3) ph.profiles.resultant += ph.pressure;
        if (r.nccode0 == 7 && (r.code == 4 || (prev == 3 && r.code == 8)))
            add_crack_face_pressure(ph.profiles, ph.pressure);
        if (r.nccode0 == 7 && (r.code == 3 || r.code == 4)) {
            const bool mirror = (r.nembedded == 0 && r.code == 4) || (r.nembedded == 1 && r.code == 3);
            if (mirror) {
                mirror_profiles(ph.profiles);
                if (install) mirror_profiles(w.service.profiles);
                for (double* d : {w.membrane, w.misalign, w.bend}) mirror_profile(d);
            }
            ph.switch_laws(r.code);
            if (install) {
                w.service.switch_laws(r.code);
                r.transition_mark = 2;
            }
        }
    }
    set_case_words(r.code, r.word, r.variant);
}

void report(Run& r, double& h, double& l, double& y) { reel_report_sizes(r.code, r.flaw, h, l, y); }

void release_both(Run& r)
{
    r.svc.release_sc17(3);
    r.svc.release_sc17(4);
}

void rebuild_tables(Run& r)
{
    if (r.code != 8) r.svc.build_tables(table_selector(r.code), r.d_over_t);
}

void copy_outputs(double h, double l, double y, double& h1, double& l1, double& y1)
{
    h1 = h;
    l1 = l;
    y1 = y;
}

// End of the run after stage s: option 6 reports the flaw re-characterised as the service result.
void end_of_run(Run& r, int s)
{
    const ReelServiceResults& o = r.out;
    o.lstop = o.lstage;
    if (r.ioption == 6) {
        if (o.lstage > 0 && o.lstage != kWorkLimitCode)
            r.svc.recharacterise_flaw(r.code, r.nembedded, r.wall, r.flaw.a, r.flaw.c, r.flaw.y);
        if (r.flaw.y < 0.0) r.flaw.y = 0.0;
        report(r, o.a1ser, o.a2ser, o.yservi);
        if (s >= 1) r.to.phase_codes[2][s - 1] = o.lcode[s - 1];
    }
    release_both(r);
}

// The grow step's inputs of a fatigue phase, of its material.
void phase_stage(Run& r, Phase& ph, bool install)
{
    ReelServiceStorage& w = r.w;
    const double* prop = r.c.properties;
    PhaseStage& ps = ph.stage;
    const ReelLayer &bm = w.in.hc.base, &cl = w.in.hc.clad;
    if (install) {
        ps.pois = bm.pois, ps.elmod = bm.E, ps.sigo = bm.sigo, ps.sy = bm.yield;
        ps.kmat = el(prop, CORVANE_P34_tough_reel), ps.jmat = bm.jmat;
        ps.pois_clad = cl.pois, ps.elmod_clad = cl.E, ps.sigo_clad = cl.sigo, ps.sy_clad = cl.yield;
        ps.kmat_clad = el(prop, CORVANE_P110_tough_reel_clad), ps.jmat_clad = cl.jmat;
        ps.curve_s = r.c.reel_stress, ps.curve_p = r.c.reel_plstrain;
        ps.endcap_force = r.ef_i, ps.sworst_t = el(prop, CORVANE_P85_sworst_tension_install);
        ps.sworst_b = el(prop, CORVANE_P86_sworst_pipebend_install);
        ps.nyears = 1, ps.phase = 1;
    } else {
        ps.pois = r.pois, ps.elmod = r.elmod, ps.sigo = el(prop, CORVANE_P05_sigo), ps.sy = el(prop, CORVANE_P06_sy);
        ps.kmat = r.xkc, ps.jmat = r.jmat_service;
        ps.pois_clad = r.pois_c, ps.elmod_clad = r.elmod_c, ps.sigo_clad = el(prop, CORVANE_P135_sigo_clad);
        ps.sy_clad = el(prop, CORVANE_P136_sy_clad), ps.kmat_clad = r.xkc_c, ps.jmat_clad = r.jmat_service_clad;
        ps.curve_s = r.c.service_stress, ps.curve_p = r.c.service_plstrain;
        ps.endcap_force = r.ef_s, ps.sworst_t = el(prop, CORVANE_P40_sworst_tension_service);
        ps.sworst_b = el(prop, CORVANE_P41_sworst_pipebend_service);
        ps.nyears = r.nyears, ps.phase = 0;
    }
    ps.law = ph.base, ps.clad_law = ph.clad;
    ps.resid_uniform = r.resid_m, ps.resid_bending = r.resid_b;
    ps.blocks = &ph.blocks, ps.profiles = &ph.profiles;
    ps.residual100 = install ? w.install.profiles.resid_eff : w.service.profiles.resid_eff;
    ps.pressure = ph.pressure, ps.nshakedown = r.nshakedown;
    ps.xpos100 = r.c.xpos100, ps.membrane100 = w.membrane, ps.misalign100 = w.misalign, ps.bend100 = w.bend;
    ps.nblock = ph.nblock;
}

// One stage of a fatigue phase on the run's flaw: its period counter and histories, the library words
// of the run's frame.
void grow_run_stage(Run& r, Phase& ph, int& nperiod, SizeHistory& size_history, OffsetHistory& offset_history,
                    int stage)
{
    PhaseStageFrame f{.nclad = r.nclad,
                      .wall = r.wall,
                      .tc = r.tc,
                      .rmean = r.rmean,
                      .nccode = r.code,
                      .word = r.word,
                      .variant = r.variant,
                      .acrack = r.flaw.a,
                      .ccrack = r.flaw.c,
                      .ycrack = r.flaw.y,
                      .nperiod = nperiod,
                      .substep = r.substep,
                      .ntransition = r.ntransition,
                      .lstage = r.out.lstage,
                      .damage_h = r.w.buf_h,
                      .damage_l = r.w.buf_l,
                      .size_history = size_history,
                      .offset_history = offset_history,
                      .stage = stage,
                      .words = r.words.stage_words()};
    grow_phase_stage(ph.stage, f);
}

// Whether a fatigue phase ends after a stage: it went through, or no transition carries it on.
bool phase_ends(const Run& r)
{
    const int lstage = r.out.lstage;
    if (lstage <= 0 || (r.ntransition != 1 && r.ntransition != 2)) return true;
    if (r.code == 8 || (r.ntransition == 2 && (r.code == 3 || r.code == 4))) return true;
    return lstage == kWorkLimitCode;
}

// An embedded flaw that is to go on to the second surface stops at the second stage of a phase.
void ntransition_rule(Run& r, int stage)
{
    if (r.ntransition0 == 2 && stage == 2 && r.nccode0 == 7) r.ntransition = 0;
}

}  // namespace

namespace detail::reel_install_service_run_steps {

// Limits of the call's counts: blocks, periods and the reeling half-cycles a history can record.
void check_run_limits(Run& r)
{
    const int* ints = r.c.integers;
    r.nblock = el(ints, CORVANE_I18_nblock), r.nblock_install = el(ints, CORVANE_I17_nblock_install);
    if (r.nblock < 0 || r.nblock > kMaxBlocks || r.nblock_install < 0 || r.nblock_install > kMaxBlocks)
        stop_message("[STOP.reel_install_service_run]: number of load blocks outside 1 to 1000!");
    r.nyears = el(ints, CORVANE_I07_nyears);
    if (r.nyears > kHistoryLast) stop_message("[STOP.reel_install_service_run]: number of periods above 1000!");
    r.nfad = el(ints, CORVANE_I04_NFAD_control);
    // A reeling history holds 1001 strain steps: more reels cannot be recorded. The run counts 2 nreels
    // half-cycles in either mode.
    const int nreels = el(ints, CORVANE_I05_nreels);
    if (nreels < 0 || nreels > INT_MAX / 2)
        stop_message("[STOP.reel_install_service_run]: " + std::to_string(nreels) +
                     " reels are not a count of half-cycles that can be counted!");
    const int half_cycles = el(ints, CORVANE_I58_Nhistory) != 0 ? el(ints, CORVANE_I59_Nstrain_steps) : 2 * nreels;
    if (r.nfad == 1 && half_cycles > kHistoryPoints)
        stop_message("[STOP.reel_install_service_run]: " + std::to_string(nreels) +
                     " reels are more than the 500 whose reeling history can be recorded!");
}

// The run's words and results cleared, the damage tables of the blocks in use zeroed.
void reset_run(Run& r)
{
    const ReelServiceResults& o = r.out;
    r.words.ec03_flag = 0;
    r.words.run_status = 0;
    o.lstop = 0;
    for (int s = 0; s < 3; ++s) o.life[s] = o.lflag[s] = o.lcode[s] = 0;
    for (int s = 1; s <= 3; ++s) {
        for (int i = 1; i <= r.nblock; ++i)
            damage_at(o.damage_height, s, i) = damage_at(o.damage_length, s, i) = 0.0;
        for (int i = 1; i <= r.nblock_install; ++i)
            damage_at(o.damage_height_install, s, i) = damage_at(o.damage_length_install, s, i) = 0.0;
    }
    r.ioption = el(r.c.integers, CORVANE_I02_ioption);
    r.words.analysis_option = r.ioption;
}

// Reeling values, wall, units and crack code of the case.
void read_run_case(Run& r)
{
    const ReelServiceCase& c = r.c;
    ReelInputs& in = r.w.in;
    in = ReelInputs{};
    read_reel_inputs(c.integers,
                     c.properties,
                     c.reel_stress,
                     c.reel_plstrain,
                     c.reel_rev_stress,
                     c.reel_rev_plstrain,
                     c.mono_stress,
                     c.mono_plstrain,
                     c.reel_strain_array,
                     c.xpos100,
                     c.membrane100,
                     c.bend100,
                     in);
    r.u = r.words.length_unit_factor;
    r.nccode0 = r.code = in.nccode;
    r.nembedded = in.nembedded;
    r.nclad = in.hc.nclad;
    r.nshakedown = el(r.c.integers, CORVANE_I57_NShakedown);
    r.d_over_t = in.d_over_t;
    r.pipe_od = in.pipe_od;
    if (r.code != 8) r.svc.build_tables(table_selector(r.code), r.d_over_t);
    set_case_words(r.code, r.word, r.variant);
}

// Block pressures, end-cap stresses of the worst case and of every block, the laws of both fatigue
// phases and the service material's toughness.
void set_up_phase_loads(Run& r)
{
    const ReelServiceCase& c = r.c;
    ReelServiceStorage& w = r.w;
    const double* prop = r.c.properties;
    Phase& ins = w.install;
    Phase& ser = w.service;
    const double divisor = el(r.c.integers, CORVANE_I01_munits) == 0 ? 1.0 : 1000.0;
    ins.nblock = r.nblock_install;
    ser.nblock = r.nblock;
    scale_pairs(r.nblock_install,
                el(prop, CORVANE_P81_smean_factor_install),
                el(prop, CORVANE_P82_cyclic_factor_install),
                c.ssmaxinstall_pressure,
                c.ssmininstall_pressure,
                ins.p_max,
                ins.p_min);
    scale_pairs(r.nblock,
                el(prop, CORVANE_P42_smean_factor),
                el(prop, CORVANE_P43_cyclic_factor),
                c.ssmax_pressure,
                c.ssmin_pressure,
                ser.p_max,
                ser.p_min);
    r.words.growth_pct_switch = c.npercent;
    r.ntransition = r.ioption == 6 ? 0 : el(r.c.integers, CORVANE_I03_ntransition);

    // Geometry in input units, end-cap stresses of the worst case and of every block.
    r.wall = w.in.wall_in;
    r.tc = r.nclad == 1 ? el(prop, CORVANE_P101_ttclad) : 0.0;
    const double ro = r.pipe_od / 2.0, ri = ro - r.wall;
    r.ri = ri;
    const double endcap_ratio = ri * ri / (ro * ro - ri * ri);
    r.p_s = el(prop, CORVANE_P255_sworst_pressure_service), r.p_i = el(prop, CORVANE_P257_sworst_pressure_install);
    r.ef_s = el(prop, CORVANE_P256_endcap_force_service), r.ef_i = el(prop, CORVANE_P258_endcap_force_install);
    r.sec = r.ef_s * endcap_ratio * r.p_s, r.seci = r.ef_i * endcap_ratio * r.p_i;
    for (int i = 0; i < kMaxBlocks; ++i) {
        ser.ec_at_max[i] = r.ef_s * endcap_ratio * c.ssmax_pressure[i];
        ser.ec_at_min[i] = r.ef_s * endcap_ratio * c.ssmin_pressure[i];
        ins.ec_at_max[i] = r.ef_i * endcap_ratio * c.ssmaxinstall_pressure[i];
        ins.ec_at_min[i] = r.ef_i * endcap_ratio * c.ssmininstall_pressure[i];
    }
    read_laws(ser, prop, divisor, CORVANE_P23_dkth_service, CORVANE_P53_dkth_serv_outer, CORVANE_P58_dkth_serv_inner,
              CORVANE_P139_dkth_clad, CORVANE_P144_dkth_serv_outer_clad, CORVANE_P149_dkth_serv_inner_clad);
    read_laws(ins, prop, divisor, CORVANE_P48_dkth_install, CORVANE_P71_dkth_install_outer,
              CORVANE_P76_dkth_install_inner, CORVANE_P116_dkth_install_clad, CORVANE_P121_dkth_install_outer_clad,
              CORVANE_P126_dkth_install_inner_clad);
    r.half_cycles = 2 * w.in.nreels;
    r.rmean = (r.pipe_od - r.wall) / 2.0;

    // Toughness of the service material (the reeling material's is in the reeling values).
    r.pois = el(prop, CORVANE_P01_pois), r.elmod = el(prop, CORVANE_P02_elmod), r.xkc = el(prop, CORVANE_P08_xkc);
    r.pois_c = el(prop, CORVANE_P131_pois_clad), r.elmod_c = el(prop, CORVANE_P132_elmod_clad),
    r.xkc_c = el(prop, CORVANE_P138_xkc_clad);
    r.jmat_service = (1.0 - r.pois * r.pois) * r.xkc * r.xkc / r.elmod;
    r.jmat_service_clad = (1.0 - r.pois_c * r.pois_c) * r.xkc_c * r.xkc_c / r.elmod_c;
    const double rc = ri + r.tc;
    r.e_mix = ((ro * ro - rc * rc) * r.elmod + (rc * rc - ri * ri) * r.elmod_c) / (ro * ro - ri * ri);
}

// Bending under the reeling strain and the residual stress it leaves; working copies of the
// distributions.
void reeling_residual(Run& r)
{
    const ReelServiceCase& c = r.c;
    ReelServiceStorage& w = r.w;
    ReelInputs& in = w.in;
    r.eps = in.eps;
    reel_bending_all(in.section, in.hc.nhistory, in.hc.nstrain_steps, c.reel_strain_array, r.eps, c.bend100, w.bending);
    if (in.hc.nhistory != 0) r.half_cycles = in.hc.nstrain_steps;
    *r.to.residual_max = w.bending.residual_max;
    *r.to.residual_min = w.bending.residual_min;
    const double r_o = w.bending.residual_outer, r_i = w.bending.residual_inner;
    r.resid_m = (r_o + r_i) / 2.0;
    r.resid_b = 0.0;
    if (r.code == 3 || (r.code == 7 && r.nembedded == 0)) r.resid_b = (r_o - r_i) / 2.0;
    if (r.code == 4 || (r.code == 7 && r.nembedded == 1)) r.resid_b = -(r_o - r_i) / 2.0;
    for (int i = 0; i < 100; ++i) w.reel_residual[i] = r.resid_m + (1.0 - 2.0 * r.c.xpos100[i]) * r.resid_b;
    w.reel_residual[100] = 0.0;
    for (int i = 0; i <= 100; ++i) {
        w.membrane[i] = c.membrane100[i];
        w.misalign[i] = c.misalign100[i];
        w.bend[i] = c.bend100[i];
    }
}

// Installation profiles and blocks (reeling material), service profiles and blocks.
void phase_profiles(Run& r)
{
    const ReelServiceCase& c = r.c;
    ReelServiceStorage& w = r.w;
    const double* prop = c.properties;
    Phase& ins = w.install;
    Phase& ser = w.service;
    wall_profiles(el(prop, CORVANE_P85_sworst_tension_install) + r.seci,
                  el(prop, CORVANE_P86_sworst_pipebend_install),
                  r.p_i * r.ri / r.wall,
                  proof_stress(c.reel_stress, c.reel_plstrain),
                  w.in.section.section_E(),
                  r.nshakedown,
                  r.code,
                  r.p_i,
                  w.membrane,
                  w.bend,
                  w.reel_residual,
                  c.reel_stress,
                  c.reel_plstrain,
                  ins.profiles);
    scale_blocks(r.nblock_install,
                 el(prop, CORVANE_P81_smean_factor_install),
                 el(prop, CORVANE_P82_cyclic_factor_install),
                 el(prop, CORVANE_P83_CYCLES_factor_install),
                 c.ssmaxinstall_tension,
                 c.ssmininstall_tension,
                 c.ssmaxinstall_pipebend,
                 c.ssmininstall_pipebend,
                 ins.ec_at_max,
                 ins.ec_at_min,
                 c.cycles_install,
                 ins.blocks);
    wall_profiles(el(prop, CORVANE_P40_sworst_tension_service) + r.sec,
                  el(prop, CORVANE_P41_sworst_pipebend_service),
                  r.p_s * r.ri / r.wall,
                  proof_stress(c.service_stress, c.service_plstrain),
                  r.nclad == 0 ? r.elmod : r.e_mix,
                  r.nshakedown,
                  r.code,
                  r.p_s,
                  w.membrane,
                  w.bend,
                  ins.profiles.resid_eff,
                  c.service_stress,
                  c.service_plstrain,
                  ser.profiles);
    std::copy(ser.profiles.resid_eff, ser.profiles.resid_eff + 101, r.out.residual100);
    scale_blocks(r.nblock,
                 el(prop, CORVANE_P42_smean_factor),
                 el(prop, CORVANE_P43_cyclic_factor),
                 el(prop, CORVANE_P84_CYCLES_factor),
                 c.ssmax_tension,
                 c.ssmin_tension,
                 c.ssmax_pipebend,
                 c.ssmin_pipebend,
                 ser.ec_at_max,
                 ser.ec_at_min,
                 c.cycles,
                 ser.blocks);
    ins.pressure = r.p_i;
    ser.pressure = r.p_s;
}

// The flaw and the geometry in the working unit, the growth counters at their start.
void start_growth(Run& r)
{
    const ReelServiceResults& o = r.out;
    r.flaw = r.w.in.initial_flaw();
    r.wall *= r.u;
    r.tc *= r.u;
    r.rmean *= r.u;
    for (int s = 0; s < 3; ++s) o.life[s] = o.lflag[s] = o.lcode[s] = 0;
    o.nperiod = 1;
    o.lstage = 0;
    r.substep = 1;
    r.transition_mark = 0;
    r.start = r.flaw;
    r.ntransition0 = r.ntransition;
}

// Reeling phase; returns whether the run goes on to the fatigue phases.
bool reeling_phase(Run& r)
{
    const ReelServiceResults& o = r.out;
    ReelServiceStorage& w = r.w;
    int& nstage_reel = *r.to.stage_counts[0];
    int* const* steps = r.to.steps;  // first and last history points, repeat flags
    nstage_reel = 0;
    if (r.half_cycles == 0) report(r, o.a1reel, o.a2reel, o.yreel);
    if (r.half_cycles <= 0) return true;
    const ReelHistories h{&w.size2,
                          &w.lr2,
                          &w.kr2,
                          &w.offset2,
                          &w.fad_kr2,
                          &w.fad_lr2,
                          &w.k2,
                          &w.kmat2,
                          &w.j2,
                          &w.jmat2,
                          steps[0],
                          steps[1]};
    ReelFlaw flaw_in = r.start;
    int istep = 0, lphase = 0, stage = 0, code_at_start = r.nccode0;
    reel_phase_growth(w.in.hc,
                      w.bending,
                      {.nsteps = r.half_cycles,
                       .nccode = r.nccode0,
                       .nembedded = r.nembedded,
                       .nfad = r.nfad,
                       .wall_in = w.in.wall_in},
                      r.code,
                      {.flaw_in = flaw_in,
                       .eps = r.eps,
                       .case_word = r.word,
                       .case_variant = r.variant,
                       .flaw = r.flaw,
                       .istep = istep,
                       .lstage = o.lstage},
                      {.lphase = lphase,
                       .ntransition = r.ntransition,
                       .istage = stage,
                       .stage_code = r.to.phase_codes[0],
                       .stage_flag = o.lflag,
                       .code_at_start = code_at_start},
                      h,
                      steps[2]);
    r.start = flaw_in;
    if (r.nccode0 == 7 && (r.ntransition == 1 || r.ntransition == 2) && (r.code == 3 || r.code == 4)) {
        // The flaw reached a surface while reeled: both fatigue phases take its laws and orientation.
        r.transition_mark = 1;
        if ((r.nembedded == 0 && r.code == 4) || (r.nembedded == 1 && r.code == 3)) {
            mirror_profiles(w.install.profiles);
            mirror_profiles(w.service.profiles);
            for (double* d : {w.membrane, w.misalign, w.bend}) mirror_profile(d);
        }
        w.install.switch_laws(r.code);
        w.service.switch_laws(r.code);
    }
    set_case_words(r.code, r.word, r.variant);
    report(r, o.a1reel, o.a2reel, o.yreel);
    const int s = std::clamp(stage, 1, 3);
    o.lflag[s - 1] = o.lstage;
    o.lcode[s - 1] = r.code;
    o.lstop = o.lstage;
    if (r.ioption == 6 && o.lstage > 0) {
        // Stopped in the reeling phase: the reeled flaw is the result of every phase.
        o.lcode[s - 1] = r.nccode0;
        if (o.lstage != kWorkLimitCode)
            r.svc.recharacterise_flaw(r.code, r.nembedded, r.wall, r.flaw.a, r.flaw.c, r.flaw.y);
        if (r.flaw.y < 0.0) r.flaw.y = 0.0;
        o.yreel = r.flaw.y / r.u;
        copy_outputs(o.a1reel, o.a2reel, o.yreel, o.a1install, o.a2install, o.yinstall);
        copy_outputs(o.a1reel, o.a2reel, o.yreel, o.a1ser, o.a2ser, o.yservi);
        rebuild_tables(r);
        nstage_reel = stage;
        release_both(r);
        return false;
    }
    if (o.lstage == 0) r.start = r.flaw;
    nstage_reel = stage;
    if (o.lstop > 0) {
        end_of_run(r, s);
        return false;
    }
    return true;
}

// Installation phase: one period of the installation blocks per stage; returns whether the run goes on
// to the service phase.
bool installation_phase(Run& r)
{
    const ReelServiceResults& o = r.out;
    ReelServiceStorage& w = r.w;
    Phase& ins = w.install;
    int& nstage_install = *r.to.stage_counts[1];
    int* lcodeinstall = r.to.phase_codes[1];
    ins.stage.scf_od = el(r.c.properties, CORVANE_P46_scf_OD);
    w.service.stage.scf_od = ins.stage.scf_od;
    int stage = 0;
    for (;;) {
        ++stage;
        ntransition_rule(r, stage);
        nstage_install = stage;
        o.lstage = 0;
        r.start = r.flaw;
        std::copy(ins.p_max, ins.p_max + kMaxBlocks, r.words.block_pmax);
        std::copy(ins.p_min, ins.p_min + kMaxBlocks, r.words.block_pmin);
        lcodeinstall[stage - 1] = r.code;
        phase_stage(r, ins, true);
        int period = 1;
        grow_run_stage(r, ins, period, w.size3, w.offset3, stage);
        history_to_caller_units(w.size3, w.offset3, stage, r.code, 3, true, r.u, r.wall, r.rmean);
        report(r, o.a1install, o.a2install, o.yinstall);
        o.lflag[stage - 1] = o.lstage;
        o.lcode[stage - 1] = lcodeinstall[stage - 1] = r.code;
        for (int i = 1; i <= r.nblock_install; ++i) {
            damage_at(o.damage_height_install, stage, i) = w.buf_h[i - 1];
            damage_at(o.damage_length_install, stage, i) = w.buf_l[i - 1];
        }
        if (r.ioption == 6 && o.lstage > 0) {
            // Stopped in an installation stage: the re-characterised flaw is the installation and service result.
            o.lstop = o.lstage;
            lcodeinstall[stage - 1] = o.lcode[stage - 1];
            o.lcode[stage - 1] = r.nccode0;
            if (o.lstage != kWorkLimitCode)
                r.svc.recharacterise_flaw(r.code, r.nembedded, r.wall, r.flaw.a, r.flaw.c, r.flaw.y);
            if (r.flaw.y < 0.0) r.flaw.y = 0.0;
            report(r, o.a1install, o.a2install, o.yinstall);
            copy_outputs(o.a1install, o.a2install, o.yinstall, o.a1ser, o.a2ser, o.yservi);
            rebuild_tables(r);
            release_both(r);
            return false;
        }
        if (o.lstage == 0) {
            r.start = r.flaw;
            if (r.nyears == 0) {
                end_of_run(r, stage);
                return false;
            }
            return true;
        }
        if (phase_ends(r) || stage >= kHistoryStages) {
            end_of_run(r, stage);
            return false;
        }
        fatigue_transition(r, ins, true);
    }
}

// Service phase: nyears periods of the service blocks; the run ends with it.
void service_phase(Run& r)
{
    const ReelServiceResults& o = r.out;
    ReelServiceStorage& w = r.w;
    Phase& ser = w.service;
    int& nstage_service = *r.to.stage_counts[2];
    int* lcodeservice = r.to.phase_codes[2];
    int stage = 0;
    for (;;) {
        ++stage;
        ntransition_rule(r, stage);
        nstage_service = stage;
        o.lstage = 0;
        r.start = r.flaw;
        r.substep = 1;
        std::copy(ser.p_max, ser.p_max + kMaxBlocks, r.words.block_pmax);
        std::copy(ser.p_min, ser.p_min + kMaxBlocks, r.words.block_pmin);
        lcodeservice[stage - 1] = r.code;
        phase_stage(r, ser, false);
        grow_run_stage(r, ser, o.nperiod, w.size4, w.offset4, stage);
        std::copy(w.install.profiles.resid_eff, w.install.profiles.resid_eff + 101, o.residual100);
        history_to_caller_units(w.size4, w.offset4, stage, r.code, 3, true, r.u, r.wall, r.rmean);
        o.lflag[stage - 1] = o.lstage;
        o.lcode[stage - 1] = lcodeservice[stage - 1] = r.code;
        stage_life(o.life, stage, o.nperiod);
        report(r, o.a1ser, o.a2ser, o.yservi);
        if (stage_damage_written(o.life, stage))
            for (int i = 1; i <= r.nblock; ++i) {
                damage_at(o.damage_height, stage, i) = w.buf_h[i - 1];
                damage_at(o.damage_length, stage, i) = w.buf_l[i - 1];
            }
        if (o.lstage == 0) r.start = r.flaw;
        if (phase_ends(r) || stage >= kHistoryStages) break;
        fatigue_transition(r, ser, false);
    }
    end_of_run(r, stage);
}

}  // namespace detail::reel_install_service_run_steps

void reel_install_service_run(const ReelServiceCase& c, const ReelServiceResults& out, const ReelRunTargets& to)
{
    Run r{c, out, to, g_work};
    check_run_limits(r);
    HistoryBlocks blocks(r.w, to);
    reset_run(r);
    read_run_case(r);
    set_up_phase_loads(r);
    reeling_residual(r);
    phase_profiles(r);
    start_growth(r);
    if (!reeling_phase(r)) return;
    if (!installation_phase(r)) return;
    service_phase(r);
}

}  // namespace corvane
