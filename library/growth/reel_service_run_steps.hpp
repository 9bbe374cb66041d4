#pragma once
// The steps of the reeling, installation and service run (reel_install_service_run), each callable on
// its own by the tests: the limits and set-up of a call, the reeling bending and residual stress, the
// profiles of both fatigue phases, and the reeling, installation and service phases. Every step reads
// and writes through the run's frame (Run) only.
#include <string>

#include "core/elements.hpp"
#include "core/state.hpp"
#include "growth/fatigue_phase.hpp"
#include "growth/history.hpp"
#include "growth/reel_bending.hpp"
#include "growth/reel_history.hpp"
#include "growth/reel_inputs.hpp"
#include "growth/reel_service_run.hpp"
#include "growth/services.hpp"

namespace corvane::detail::reel_install_service_run_steps {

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

// Working storage of a run: its reeling values and bending, both fatigue phases, the working copies of
// the distributions and the run's view of the caller's history blocks. The run's own is static (it is
// too large for a stack); a test gives the steps one of its own.
struct ReelServiceStorage {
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

// The library words (core/state.hpp) a run reads and sets for the routines it calls.
struct RunWords {
    int& ec03_flag = g::ec03_flag;
    int& run_status = g::run_status;
    int& analysis_option = g::analysis_option;
    int& growth_pct_switch = g::growth_pct_switch;
    const double& length_unit_factor = g::length_unit_factor;  // set by the analysis entry
    // The scaled block pressures of the fatigue phase in progress, which the grow step reads.
    double* block_pmax = g::smax_pressure_blk;
    double* block_pmin = g::smin_pressure_blk;
    // What the grow step reads besides (the search's design life) and leaves (its sub-step words).
    const int& design_life = g::design_life;
    double& substep_fraction = g::substep_fraction;
    int& substep_index = g::substep_index;
    int (&substep_overflow)[2][3] = g::substep_overflow;
    // The words as the grow step of a stage takes them.
    GrowthStageWords stage_words() const
    {
        return GrowthStageWords{.run_status = run_status,
                                .analysis_option = analysis_option,
                                .design_life = design_life,
                                .growth_pct_switch = growth_pct_switch,
                                .block_pmax = block_pmax,
                                .block_pmin = block_pmin,
                                .substep_fraction = substep_fraction,
                                .substep_index = substep_index,
                                .substep_overflow = substep_overflow};
    }
};

// Frame of one run: what it reads (c), what it writes back (out, to), its working storage (w), the
// library words it reads and sets, and the flaw, crack code and counters as they go.
struct Run {
    const ReelServiceCase& c;
    const ReelServiceResults& out;
    const ReelRunTargets& to;
    ReelServiceStorage& w;
    const GrowthServices& svc = growth_services();
    RunWords words{};
    int nblock = 0, nblock_install = 0;
    int ioption = 0, ntransition = 0, ntransition0 = 0, nyears = 0, nccode0 = 0, nembedded = 0, nclad = 0;
    int nshakedown = 0, nfad = 0, code = 0, transition_mark = 0;
    double u = 1, wall = 0, tc = 0, rmean = 0, pipe_od = 0, d_over_t = 0;
    std::string word{}, variant{};
    ReelFlaw flaw{}, start{};
    double jmat_service = 0, jmat_service_clad = 0;
    // Service material, end-cap forces, reeling strain and the reeling residual stress.
    double pois = 0, elmod = 0, xkc = 0, pois_c = 0, elmod_c = 0, xkc_c = 0, e_mix = 0;
    double ri = 0, p_s = 0, p_i = 0, ef_s = 0, ef_i = 0, sec = 0, seci = 0;
    double eps = 0, resid_m = 0, resid_b = 0;
    int half_cycles = 0, substep = 1;
};

// Limits of the call's counts: blocks, periods and the reeling half-cycles a history can record.
void check_run_limits(Run& r);

// The run's words and results cleared, the damage tables of the blocks in use zeroed.
void reset_run(Run& r);

// Reeling values, wall, units and crack code of the case.
void read_run_case(Run& r);

// Block pressures, end-cap stresses of the worst case and of every block, the laws of both fatigue
// phases and the service material's toughness.
void set_up_phase_loads(Run& r);

// Bending under the reeling strain and the residual stress it leaves; working copies of the
// distributions.
void reeling_residual(Run& r);

// Installation profiles and blocks (reeling material), service profiles and blocks.
void phase_profiles(Run& r);

// The flaw and the geometry in the working unit, the growth counters at their start.
void start_growth(Run& r);

// Reeling phase; returns whether the run goes on to the fatigue phases.
bool reeling_phase(Run& r);

// Installation phase: one period of the installation blocks per stage; returns whether the run goes on
// to the service phase.
bool installation_phase(Run& r);

// Service phase: nyears periods of the service blocks; the run ends with it.
void service_phase(Run& r);

}  // namespace corvane::detail::reel_install_service_run_steps
