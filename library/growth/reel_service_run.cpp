#include "growth/reel_service_run.hpp"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "growth/fatigue_phase.hpp"
#include "growth/integrator.hpp"
#include "growth/profile_cap.hpp"
#include "growth/reel_bending.hpp"
#include "growth/reel_history.hpp"
#include "growth/reel_inputs.hpp"
#include "growth/run_common.hpp"
#include "growth/service_run.hpp"
#include "growth/services.hpp"

namespace corvane {

namespace {

// A fatigue phase of the run: its laws (base and clad; after a transition of an embedded flaw those of
// the outer or inner surface), blocks, worst-case profiles and what it hands to the grow step.
struct Phase {
    FatigueLaw base, clad, base_outer, base_inner, clad_outer, clad_inner;
    PhaseBlocks blocks;
    double ec_at_max[kMaxBlocks], ec_at_min[kMaxBlocks];
    double p_max[kMaxBlocks], p_min[kMaxBlocks];  // scaled pressures of the blocks
    WallProfiles profiles;
    PhaseStage stage;
    double pressure = 0;  // worst-case pressure (crack faces)
    int nblock = 0;
    void switch_laws(int new_code)
    {
        base = new_code == 3 ? base_outer : base_inner;
        clad = new_code == 3 ? clad_outer : clad_inner;
    }
};

// Static working storage of the run.
struct Work {
    ReelInputs in;
    ReelBending bending;
    Phase install, service;
    double membrane[101], misalign[101], bend[101];  // working copies of the distributions (mirrored)
    double reel_residual[101];
    double buf_h[kMaxBlocks], buf_l[kMaxBlocks];
    // The run's view of the caller's history blocks.
    SizeHistory size2, size3, size4;
    StageHistory lr2, kr2, k2, kmat2, j2, jmat2;
    OffsetHistory offset2, offset3, offset4;
    FadCurves fad_kr2, fad_lr2;
};
Work g_work;

// The history blocks the run writes, copied in at the start and out on every return.
class HistoryBlocks {
public:
    HistoryBlocks(Work& w, double* size2, double* lr2, double* kr2, double* offset2, double* fad_kr2, double* fad_lr2,
                  double* size3, double* offset3, double* size4, double* offset4, double* k2, double* kmat2,
                  double* j2, double* jmat2)
        : pairs_{{size2, w.size2.data(), StageHistory::kSize},    {lr2, w.lr2.data(), StageHistory::kSize},
                 {kr2, w.kr2.data(), StageHistory::kSize},        {offset2, w.offset2.data(), OffsetHistory::kSize},
                 {fad_kr2, w.fad_kr2.data(), FadCurves::kSize},   {fad_lr2, w.fad_lr2.data(), FadCurves::kSize},
                 {size3, w.size3.data(), StageHistory::kSize},    {offset3, w.offset3.data(), OffsetHistory::kSize},
                 {size4, w.size4.data(), StageHistory::kSize},    {offset4, w.offset4.data(), OffsetHistory::kSize},
                 {k2, w.k2.data(), StageHistory::kSize},          {kmat2, w.kmat2.data(), StageHistory::kSize},
                 {j2, w.j2.data(), StageHistory::kSize},          {jmat2, w.jmat2.data(), StageHistory::kSize}}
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

struct Run {
    const GrowthServices& svc = growth_services();
    Work& w = g_work;
    int ioption = 0, ntransition = 0, ntransition0 = 0, nyears = 0, nccode0 = 0, nembedded = 0, nclad = 0;
    int nshakedown = 0, nfad = 0, code = 0, transition_mark = 0;
    double u = 1, wall = 0, tc = 0, rmean = 0, pipe_od = 0, d_over_t = 0;
    std::string word, variant;
    ReelFlaw flaw, start;
    double jmat_service = 0, jmat_service_clad = 0;
};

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
    Work& w = r.w;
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

}  // namespace

void reel_install_service_run(
    int* integers, double* properties, const double* reel_strain_array, int npercent, double* reel_stress,
    double* reel_plstrain, const double* reel_rev_stress, const double* reel_rev_plstrain,
    const double* service_stress, const double* service_plstrain, const double* mono_stress,
    const double* mono_plstrain, const double* xpos100, double* membrane100, double* misalign100,
    double* bend100, const double* ssmax_tension, const double* ssmin_tension, const double* ssmax_pipebend,
    const double* ssmin_pipebend, const double* ssmax_pressure, const double* ssmin_pressure,
    double* residual100, const double* ssmaxinstall_pressure, const double* ssmininstall_pressure,
    double* cycles, int& nperiod, int& lstage, const double* cycles_install, const double* ssmaxinstall_tension,
    const double* ssmininstall_tension, const double* ssmaxinstall_pipebend, const double* ssmininstall_pipebend,
    double& residual_max, double& residual_min, double* size_reel, double* lr_reel, double* kr_reel,
    double* offset_reel, double* fad_kr_reel, double* fad_lr_reel, double* size_install, double* /*lr_install*/,
    double* /*kr_install*/, double* offset_install, double* /*fad_kr_install*/, double* /*fad_lr_install*/,
    double* size_service, double* /*lr_service*/, double* /*kr_service*/, double* offset_service,
    double* /*fad_kr_service*/, double* /*fad_lr_service*/, double* k_reel, double* kmat_reel, double* j_reel,
    double* jmat_reel, double& a1reel, double& a2reel, double& yreel, double& a1install, double& a2install,
    double& yinstall, double& a1ser, double& a2ser, double& yservi, int* life, double* damage_height,
    double* damage_length, double* damage_height_install, double* damage_length_install, int& lstop, int* lflag,
    int* lcode, int& nstage_reel, int& nstage_install, int& nstage_service, int* lcodereel, int* lcodeinstall,
    int* lcodeservice, int* first_point_reel, int* last_point_reel, int* stage_repeat_reel,
    int* /*first_point_install*/, int* /*last_point_install*/, int* /*stage_repeat_install*/,
    int* /*first_point_service*/, int* /*last_point_service*/, int* /*stage_repeat_service*/)
{
    Run r;
    Work& w = r.w;
    const int* ints = integers;
    const double* prop = properties;
    const int nblock = el(ints, CORVANE_I18_nblock), nblock_install = el(ints, CORVANE_I17_nblock_install);
    if (nblock < 0 || nblock > kMaxBlocks || nblock_install < 0 || nblock_install > kMaxBlocks)
        stop_message("[STOP.reel_install_service_run]: number of load blocks outside 1 to 1000!");
    r.nyears = el(ints, CORVANE_I07_nyears);
    if (r.nyears > kHistoryLast) stop_message("[STOP.reel_install_service_run]: number of periods above 1000!");
    r.nfad = el(ints, CORVANE_I04_NFAD_control);
    {
        // A reeling history holds 1001 strain steps: more reels cannot be recorded.
        const int nreels = el(ints, CORVANE_I05_nreels);
        if (el(ints, CORVANE_I58_Nhistory) == 0 && nreels > INT_MAX / 2)
            stop_message("[STOP.reel_install_service_run]: " + std::to_string(nreels) +
                         " reels are more half-cycles than can be counted!");
        const int half_cycles = el(ints, CORVANE_I58_Nhistory) != 0 ? el(ints, CORVANE_I59_Nstrain_steps) : 2 * nreels;
        if (r.nfad == 1 && half_cycles > kHistoryPoints)
            stop_message("[STOP.reel_install_service_run]: " + std::to_string(nreels) +
                         " reels are more than the 500 whose reeling history can be recorded!");
    }
    HistoryBlocks blocks(w, size_reel, lr_reel, kr_reel, offset_reel, fad_kr_reel, fad_lr_reel, size_install,
                         offset_install, size_service, offset_service, k_reel, kmat_reel, j_reel, jmat_reel);

    // Resets.
    g::ec03_flag = 0;
    g::run_status = 0;
    lstop = 0;
    for (int s = 0; s < 3; ++s) life[s] = lflag[s] = lcode[s] = 0;
    for (int s = 1; s <= 3; ++s) {
        for (int i = 1; i <= nblock; ++i) damage_at(damage_height, s, i) = damage_at(damage_length, s, i) = 0.0;
        for (int i = 1; i <= nblock_install; ++i)
            damage_at(damage_height_install, s, i) = damage_at(damage_length_install, s, i) = 0.0;
    }
    r.ioption = el(ints, CORVANE_I02_ioption);
    g::analysis_option = r.ioption;

    // Reeling values, wall, units, the flaw.
    ReelInputs& in = w.in;
    in = ReelInputs{};
    read_reel_inputs(ints, prop, reel_stress, reel_plstrain, reel_rev_stress, reel_rev_plstrain, mono_stress,
                     mono_plstrain, reel_strain_array, xpos100, membrane100, bend100, in);
    ReelHistoryCase& hc = in.hc;
    r.u = g::length_unit_factor;
    const double divisor = el(ints, CORVANE_I01_munits) == 0 ? 1.0 : 1000.0;
    r.nccode0 = r.code = in.nccode;
    r.nembedded = in.nembedded;
    r.nclad = hc.nclad;
    r.nshakedown = el(ints, CORVANE_I57_NShakedown);
    r.d_over_t = in.d_over_t;
    r.pipe_od = in.pipe_od;
    if (r.code != 8) r.svc.build_tables(table_selector(r.code), r.d_over_t);
    set_case_words(r.code, r.word, r.variant);

    Phase& ins = w.install;
    Phase& ser = w.service;
    ins.nblock = nblock_install;
    ser.nblock = nblock;
    scale_pairs(nblock_install, el(prop, CORVANE_P81_smean_factor_install), el(prop, CORVANE_P82_cyclic_factor_install),
                ssmaxinstall_pressure, ssmininstall_pressure, ins.p_max, ins.p_min);
    scale_pairs(nblock, el(prop, CORVANE_P42_smean_factor), el(prop, CORVANE_P43_cyclic_factor), ssmax_pressure,
                ssmin_pressure, ser.p_max, ser.p_min);
    g::growth_pct_switch = npercent;
    r.ntransition = r.ioption == 6 ? 0 : el(ints, CORVANE_I03_ntransition);

    // Geometry in input units, end-cap stresses of the worst case and of every block.
    r.wall = in.wall_in;
    r.tc = r.nclad == 1 ? el(prop, CORVANE_P101_ttclad) : 0.0;
    const double ro = r.pipe_od / 2.0, ri = ro - r.wall;
    const double endcap_ratio = ri * ri / (ro * ro - ri * ri);
    const double p_s = el(prop, CORVANE_P255_sworst_pressure_service), p_i = el(prop, CORVANE_P257_sworst_pressure_install);
    const double ef_s = el(prop, CORVANE_P256_endcap_force_service), ef_i = el(prop, CORVANE_P258_endcap_force_install);
    const double sec = ef_s * endcap_ratio * p_s, seci = ef_i * endcap_ratio * p_i;
    for (int i = 0; i < kMaxBlocks; ++i) {
        ser.ec_at_max[i] = ef_s * endcap_ratio * ssmax_pressure[i];
        ser.ec_at_min[i] = ef_s * endcap_ratio * ssmin_pressure[i];
        ins.ec_at_max[i] = ef_i * endcap_ratio * ssmaxinstall_pressure[i];
        ins.ec_at_min[i] = ef_i * endcap_ratio * ssmininstall_pressure[i];
    }
    read_laws(ser, prop, divisor, CORVANE_P23_dkth_service, CORVANE_P53_dkth_serv_outer, CORVANE_P58_dkth_serv_inner,
              CORVANE_P139_dkth_clad, CORVANE_P144_dkth_serv_outer_clad, CORVANE_P149_dkth_serv_inner_clad);
    read_laws(ins, prop, divisor, CORVANE_P48_dkth_install, CORVANE_P71_dkth_install_outer,
              CORVANE_P76_dkth_install_inner, CORVANE_P116_dkth_install_clad, CORVANE_P121_dkth_install_outer_clad,
              CORVANE_P126_dkth_install_inner_clad);
    int half_cycles = 2 * in.nreels;
    r.rmean = (r.pipe_od - r.wall) / 2.0;

    // Toughness of the service material (the reeling material's is in the reeling values).
    const double pois = el(prop, CORVANE_P01_pois), elmod = el(prop, CORVANE_P02_elmod), xkc = el(prop, CORVANE_P08_xkc);
    const double pois_c = el(prop, CORVANE_P131_pois_clad), elmod_c = el(prop, CORVANE_P132_elmod_clad),
                 xkc_c = el(prop, CORVANE_P138_xkc_clad);
    r.jmat_service = (1.0 - pois * pois) * xkc * xkc / elmod;
    r.jmat_service_clad = (1.0 - pois_c * pois_c) * xkc_c * xkc_c / elmod_c;
    const double rc = ri + r.tc;
    const double e_mix = ((ro * ro - rc * rc) * elmod + (rc * rc - ri * ri) * elmod_c) / (ro * ro - ri * ri);

    // Bending under the reeling strain and the residual stress it leaves.
    double eps = in.eps;
    reel_bending_all(in.section, hc.nhistory, hc.nstrain_steps, reel_strain_array, eps, bend100, w.bending);
    if (hc.nhistory != 0) half_cycles = hc.nstrain_steps;
    residual_max = w.bending.residual_max;
    residual_min = w.bending.residual_min;
    const double r_o = w.bending.residual_outer, r_i = w.bending.residual_inner;
    const double resid_m = (r_o + r_i) / 2.0;
    double resid_b = 0.0;
    if (r.code == 3 || (r.code == 7 && r.nembedded == 0)) resid_b = (r_o - r_i) / 2.0;
    if (r.code == 4 || (r.code == 7 && r.nembedded == 1)) resid_b = -(r_o - r_i) / 2.0;
    for (int i = 0; i < 100; ++i) w.reel_residual[i] = resid_m + (1.0 - 2.0 * xpos100[i]) * resid_b;
    w.reel_residual[100] = 0.0;
    for (int i = 0; i <= 100; ++i) {
        w.membrane[i] = membrane100[i];
        w.misalign[i] = misalign100[i];
        w.bend[i] = bend100[i];
    }

    // Installation profiles and blocks (reeling material), service profiles and blocks.
    wall_profiles(el(prop, CORVANE_P85_sworst_tension_install) + seci, el(prop, CORVANE_P86_sworst_pipebend_install),
                  p_i * ri / r.wall, proof_stress(reel_stress, reel_plstrain), in.section.section_E(), r.nshakedown,
                  r.code, p_i, w.membrane, w.bend, w.reel_residual, reel_stress, reel_plstrain, ins.profiles);
    scale_blocks(nblock_install, el(prop, CORVANE_P81_smean_factor_install), el(prop, CORVANE_P82_cyclic_factor_install),
                 el(prop, CORVANE_P83_CYCLES_factor_install), ssmaxinstall_tension, ssmininstall_tension,
                 ssmaxinstall_pipebend, ssmininstall_pipebend, ins.ec_at_max, ins.ec_at_min, cycles_install, ins.blocks);
    wall_profiles(el(prop, CORVANE_P40_sworst_tension_service) + sec, el(prop, CORVANE_P41_sworst_pipebend_service),
                  p_s * ri / r.wall, proof_stress(service_stress, service_plstrain), r.nclad == 0 ? elmod : e_mix,
                  r.nshakedown, r.code, p_s, w.membrane, w.bend, ins.profiles.resid_eff, service_stress,
                  service_plstrain, ser.profiles);
    std::copy(ser.profiles.resid_eff, ser.profiles.resid_eff + 101, residual100);
    scale_blocks(nblock, el(prop, CORVANE_P42_smean_factor), el(prop, CORVANE_P43_cyclic_factor),
                 el(prop, CORVANE_P84_CYCLES_factor), ssmax_tension, ssmin_tension, ssmax_pipebend, ssmin_pipebend,
                 ser.ec_at_max, ser.ec_at_min, cycles, ser.blocks);
    ins.pressure = p_i;
    ser.pressure = p_s;

    // The flaw and the geometry in the working unit.
    r.flaw = in.initial_flaw();
    r.wall *= r.u;
    r.tc *= r.u;
    r.rmean *= r.u;
    for (int s = 0; s < 3; ++s) life[s] = lflag[s] = lcode[s] = 0;
    nperiod = 1;
    lstage = 0;
    int substep = 1;
    r.transition_mark = 0;
    r.start = r.flaw;
    r.ntransition0 = r.ntransition;
    auto report = [&](double& h, double& l, double& y) { reel_report_sizes(r.code, r.flaw, h, l, y); };
    auto release_both = [&] {
        r.svc.release_sc17(3);
        r.svc.release_sc17(4);
    };
    auto rebuild_tables = [&] {
        if (r.code != 8) r.svc.build_tables(table_selector(r.code), r.d_over_t);
    };
    auto copy_outputs = [&](double h, double l, double y, double& h1, double& l1, double& y1) {
        h1 = h;
        l1 = l;
        y1 = y;
    };
    auto end_of_run = [&](int s) {
        lstop = lstage;
        if (r.ioption == 6) {
            if (lstage > 0 && lstage != kWorkLimitCode)
                r.svc.recharacterise_flaw(r.code, r.nembedded, r.wall, r.flaw.a, r.flaw.c, r.flaw.y);
            if (r.flaw.y < 0.0) r.flaw.y = 0.0;
            report(a1ser, a2ser, yservi);
            if (s >= 1) lcodeservice[s - 1] = lcode[s - 1];
        }
        release_both();
    };
    nstage_reel = 0;
    if (half_cycles == 0) report(a1reel, a2reel, yreel);

    // Reeling phase.
    if (half_cycles > 0) {
        const ReelHistories h{&w.size2, &w.lr2, &w.kr2, &w.offset2, &w.fad_kr2, &w.fad_lr2,
                              &w.k2,    &w.kmat2, &w.j2, &w.jmat2, first_point_reel, last_point_reel};
        ReelFlaw flaw_in = r.start;
        int istep = 0, lphase = 0, stage = 0, code_at_start = r.nccode0;
        reel_phase_growth(hc, w.bending, half_cycles, r.code, r.nccode0, r.nembedded, r.nfad, flaw_in, eps,
                          in.wall_in, r.word, r.variant, r.flaw, istep, lstage, lphase, r.ntransition, stage,
                          lcodereel, lflag, h, stage_repeat_reel, code_at_start);
        r.start = flaw_in;
        if (r.nccode0 == 7 && (r.ntransition == 1 || r.ntransition == 2) && (r.code == 3 || r.code == 4)) {
            // The flaw reached a surface while reeled: both fatigue phases take its laws and orientation.
            r.transition_mark = 1;
            if ((r.nembedded == 0 && r.code == 4) || (r.nembedded == 1 && r.code == 3)) {
                mirror_profiles(ins.profiles);
                mirror_profiles(ser.profiles);
                for (double* d : {w.membrane, w.misalign, w.bend}) mirror_profile(d);
            }
            ins.switch_laws(r.code);
            ser.switch_laws(r.code);
        }
        set_case_words(r.code, r.word, r.variant);
        report(a1reel, a2reel, yreel);
        const int s = std::clamp(stage, 1, 3);
        lflag[s - 1] = lstage;
        lcode[s - 1] = r.code;
        lstop = lstage;
        if (r.ioption == 6 && lstage > 0) {
            // Stopped in the reeling phase: the reeled flaw is the result of every phase.
            lcode[s - 1] = r.nccode0;
            if (lstage != kWorkLimitCode)
                r.svc.recharacterise_flaw(r.code, r.nembedded, r.wall, r.flaw.a, r.flaw.c, r.flaw.y);
            if (r.flaw.y < 0.0) r.flaw.y = 0.0;
            yreel = r.flaw.y / r.u;
            copy_outputs(a1reel, a2reel, yreel, a1install, a2install, yinstall);
            copy_outputs(a1reel, a2reel, yreel, a1ser, a2ser, yservi);
            rebuild_tables();
            nstage_reel = stage;
            release_both();
            return;
        }
        if (lstage == 0) r.start = r.flaw;
        nstage_reel = stage;
        if (lstop > 0) {
            end_of_run(s);
            return;
        }
    }

    // The fatigue phases share the grow step's inputs of their material.
    auto phase_stage = [&](Phase& ph, bool install) {
        PhaseStage& ps = ph.stage;
        const ReelLayer &bm = hc.base, &cl = hc.clad;
        if (install) {
            ps.pois = bm.pois, ps.elmod = bm.E, ps.sigo = bm.sigo, ps.sy = bm.yield;
            ps.kmat = el(prop, CORVANE_P34_tough_reel), ps.jmat = bm.jmat;
            ps.pois_clad = cl.pois, ps.elmod_clad = cl.E, ps.sigo_clad = cl.sigo, ps.sy_clad = cl.yield;
            ps.kmat_clad = el(prop, CORVANE_P110_tough_reel_clad), ps.jmat_clad = cl.jmat;
            ps.curve_s = reel_stress, ps.curve_p = reel_plstrain;
            ps.endcap_force = ef_i, ps.sworst_t = el(prop, CORVANE_P85_sworst_tension_install);
            ps.sworst_b = el(prop, CORVANE_P86_sworst_pipebend_install);
            ps.nyears = 1, ps.phase = 1;
        } else {
            ps.pois = pois, ps.elmod = elmod, ps.sigo = el(prop, CORVANE_P05_sigo), ps.sy = el(prop, CORVANE_P06_sy);
            ps.kmat = xkc, ps.jmat = r.jmat_service;
            ps.pois_clad = pois_c, ps.elmod_clad = elmod_c, ps.sigo_clad = el(prop, CORVANE_P135_sigo_clad);
            ps.sy_clad = el(prop, CORVANE_P136_sy_clad), ps.kmat_clad = xkc_c, ps.jmat_clad = r.jmat_service_clad;
            ps.curve_s = service_stress, ps.curve_p = service_plstrain;
            ps.endcap_force = ef_s, ps.sworst_t = el(prop, CORVANE_P40_sworst_tension_service);
            ps.sworst_b = el(prop, CORVANE_P41_sworst_pipebend_service);
            ps.nyears = r.nyears, ps.phase = 0;
        }
        ps.law = ph.base, ps.clad_law = ph.clad;
        ps.resid_uniform = resid_m, ps.resid_bending = resid_b;
        ps.blocks = &ph.blocks, ps.profiles = &ph.profiles;
        ps.residual100 = install ? ins.profiles.resid_eff : ser.profiles.resid_eff;
        ps.pressure = ph.pressure, ps.nshakedown = r.nshakedown;
        ps.xpos100 = xpos100, ps.membrane100 = w.membrane, ps.misalign100 = w.misalign, ps.bend100 = w.bend;
        ps.nblock = ph.nblock;
    };
    ins.stage.scf_od = el(prop, CORVANE_P46_scf_OD);
    ser.stage.scf_od = ins.stage.scf_od;
    auto phase_ends = [&]() {
        if (lstage <= 0 || (r.ntransition != 1 && r.ntransition != 2)) return true;
        if (r.code == 8 || (r.ntransition == 2 && (r.code == 3 || r.code == 4))) return true;
        return lstage == kWorkLimitCode;
    };
    auto ntransition_rule = [&](int stage) {
        if (r.ntransition0 == 2 && stage == 2 && r.nccode0 == 7) r.ntransition = 0;
    };

    // Installation phase: one period of the installation blocks per stage.
    int stage = 0;
    for (;;) {
        ++stage;
        ntransition_rule(stage);
        nstage_install = stage;
        lstage = 0;
        r.start = r.flaw;
        std::copy(ins.p_max, ins.p_max + kMaxBlocks, g::smax_pressure_blk);
        std::copy(ins.p_min, ins.p_min + kMaxBlocks, g::smin_pressure_blk);
        lcodeinstall[stage - 1] = r.code;
        phase_stage(ins, true);
        int period = 1;
        grow_phase_stage(ins.stage, r.nclad, r.wall, r.tc, r.rmean, r.code, r.word, r.variant, r.flaw.a, r.flaw.c,
                         r.flaw.y, period, substep, r.ntransition, lstage, w.buf_h, w.buf_l, w.size3, w.offset3,
                         stage);
        history_to_caller_units(w.size3, w.offset3, stage, r.code, 3, true, r.u, r.wall, r.rmean);
        report(a1install, a2install, yinstall);
        lflag[stage - 1] = lstage;
        lcode[stage - 1] = lcodeinstall[stage - 1] = r.code;
        for (int i = 1; i <= nblock_install; ++i) {
            damage_at(damage_height_install, stage, i) = w.buf_h[i - 1];
            damage_at(damage_length_install, stage, i) = w.buf_l[i - 1];
        }
        if (r.ioption == 6 && lstage > 0) {
            // Stopped in an installation stage: the re-characterised flaw is the installation and service result.
            lstop = lstage;
            lcodeinstall[stage - 1] = lcode[stage - 1];
            lcode[stage - 1] = r.nccode0;
            if (lstage != kWorkLimitCode)
                r.svc.recharacterise_flaw(r.code, r.nembedded, r.wall, r.flaw.a, r.flaw.c, r.flaw.y);
            if (r.flaw.y < 0.0) r.flaw.y = 0.0;
            report(a1install, a2install, yinstall);
            copy_outputs(a1install, a2install, yinstall, a1ser, a2ser, yservi);
            rebuild_tables();
            release_both();
            return;
        }
        if (lstage == 0) {
            r.start = r.flaw;
            if (r.nyears == 0) {
                end_of_run(stage);
                return;
            }
            break;
        }
        if (phase_ends() || stage >= kHistoryStages) {
            end_of_run(stage);
            return;
        }
        fatigue_transition(r, ins, true);
    }

    // Service phase: nyears periods of the service blocks.
    stage = 0;
    for (;;) {
        ++stage;
        ntransition_rule(stage);
        nstage_service = stage;
        lstage = 0;
        r.start = r.flaw;
        substep = 1;
        std::copy(ser.p_max, ser.p_max + kMaxBlocks, g::smax_pressure_blk);
        std::copy(ser.p_min, ser.p_min + kMaxBlocks, g::smin_pressure_blk);
        lcodeservice[stage - 1] = r.code;
        phase_stage(ser, false);
        grow_phase_stage(ser.stage, r.nclad, r.wall, r.tc, r.rmean, r.code, r.word, r.variant, r.flaw.a, r.flaw.c,
                         r.flaw.y, nperiod, substep, r.ntransition, lstage, w.buf_h, w.buf_l, w.size4, w.offset4,
                         stage);
        std::copy(ins.profiles.resid_eff, ins.profiles.resid_eff + 101, residual100);
        history_to_caller_units(w.size4, w.offset4, stage, r.code, 3, true, r.u, r.wall, r.rmean);
        lflag[stage - 1] = lstage;
        lcode[stage - 1] = lcodeservice[stage - 1] = r.code;
        stage_life(life, stage, nperiod);
        report(a1ser, a2ser, yservi);
        if (stage_damage_written(life, stage))
            for (int i = 1; i <= nblock; ++i) {
                damage_at(damage_height, stage, i) = w.buf_h[i - 1];
                damage_at(damage_length, stage, i) = w.buf_l[i - 1];
            }
        if (lstage == 0) r.start = r.flaw;
        if (phase_ends() || stage >= kHistoryStages) break;
        fatigue_transition(r, ser, false);
    }
    end_of_run(stage);
}

}  // namespace corvane
