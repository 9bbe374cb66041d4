#pragma once
// Fatigue crack-growth integrator: one flaw stage through periods of load blocks, two-segment growth
// law with threshold, predictor-corrector passes over the blocks at every crack-front point, equal
// sub-steps when the relative growth of a period is too large, and the stage's termination code.
#include <string>

#include "growth/history.hpp"
#include "growth/service_run.hpp"

namespace corvane {

// Termination code of a flaw stage that the work limit of the growth ended: a runaway, whose periods
// ask for more sub-steps, or whose reeling phase for more half-cycles, than the work of any real
// case (a flaw of next to no size under a working load, a cycle count out of range, a billion reels).
// A stage takes the work its own blocks and periods bound, with room for the refinement real growth
// needs; beyond that it draws on one budget of the analysis call. The stage ends where the
// integration stands; the run ends with it.
constexpr int kWorkLimitCode = 203;

// The budget of one analysis call, which its stages draw on beyond their own work, so that a runaway
// ends the call within seconds; the analysis entry holds one for its call. Once a stage has used it
// up, every further stage of the call ends at once.
class GrowthWorkScope {
public:
    GrowthWorkScope();
    ~GrowthWorkScope();
    GrowthWorkScope(const GrowthWorkScope&) = delete;
    GrowthWorkScope& operator=(const GrowthWorkScope&) = delete;
};
// Whether the analysis call in progress has used up its growth work: every further stage would end
// at once with kWorkLimitCode.
bool growth_work_used_up();

// The work limit of a flaw stage grown outside the integrator (a stage of the reeling phase): work of
// its own for 1250 reels, then the budget of the analysis call (outside a call, a budget of its own).
class StageWorkLimit {
public:
    StageWorkLimit();
    // Charges one reeling half-cycle (its growth step and its tear); false, with nothing charged, when
    // neither the stage's own work nor the call's budget covers it.
    bool charge_reel_half_cycle();

private:
    long long left_;  // the stage's own work left
    long long own_left_;  // the budget of a stage outside an analysis call
    bool own_used_up_ = false;
};

// What one flaw stage of the integration reads, lengths and stresses in the working units. Arrays over
// load blocks hold block j at [j-1]; profiles hold point i (x = i/99) at [i]. The clad layer (ttclad,
// nclad, the clad material and law_clad) is read by the clad variant only; sigo, sigo_clad, xkc_clad,
// factor_profile100 and stress_extra are not read by the integrator (the growth stage reads
// stress_extra for its start check).
struct GrowthStageArgs {
    double p = 0.0;  // start offset of an embedded flaw
    double t = 0.0, ttclad = 0.0;  // wall, clad layer on the bore
    int nyears = 0, nccode = 0, nclad = 0;
    double rmean = 0.0;
    double pois = 0.0, elmod = 0.0;
    const double *curve_stress = nullptr, *curve_plstrain = nullptr;
    double sigo = 0.0, sy = 0.0, kmat = 0.0, jmat = 0.0;
    double pois_clad = 0.0, elmod_clad = 0.0, sigo_clad = 0.0, sy_clad = 0.0, xkc_clad = 0.0, jmat_clad = 0.0;
    double residual_membrane = 0.0, residual_bending = 0.0;
    const double *smax_tension_blk = nullptr, *smin_tension_blk = nullptr;
    const double *smax_bend_blk = nullptr, *smin_bend_blk = nullptr;
    double endcap_force = 0.0;
    const double* residual_profile = nullptr;
    const double *smax_endcap_blk = nullptr, *smin_endcap_blk = nullptr;
    double pressure = 0.0;
    int nshakedown = 0;
    double sworst_tension = 0.0, stress_extra = 0.0, sworst_pipebend = 0.0, stress_resultant = 0.0;
    const double *xpos100 = nullptr, *stress_total100 = nullptr, *stress_primary100 = nullptr;
    const double *membrane_profile100 = nullptr, *factor_profile100 = nullptr, *bend_profile100 = nullptr;
    int nblock = 0;
    const double* cycles_blk = nullptr;
    GrowthLaw law{}, law_clad{};
    int phase = 0, ntransition = 0, stage = 0;
};

// The library words (core/state.hpp) a flaw stage reads and leaves, handed down by its run: the run
// status word of the K and J routines (read at the start, set at the end); the analysis option and
// design life that the growth tolerance and the stop sizes depend on; the growth-percentage switch;
// the scaled pressure of each load block (block j at [j-1]) on the crack faces of crack codes 4 and 8;
// and the sub-step fraction, index and overflow flags the integrator leaves for the allowable-flaw
// searches and the FAD details. The embedded flaw's solution-switch flag is not among them: the K
// dispatch sets it where it stands, and the integrator's kept passes follow it there.
struct GrowthStageWords {
    int& run_status;
    int analysis_option = 0, design_life = 0, growth_pct_switch = 0;
    const double* block_pmax = nullptr;
    const double* block_pmin = nullptr;
    double& substep_fraction;
    int& substep_index;
    int (&substep_overflow)[2][3];
};

// The library's own words, as a run that keeps no other storage for them hands them down.
GrowthStageWords library_stage_words();

// What one flaw stage of the integration writes (the caller's storage). aspect_ratio and a are the
// start flaw in and the flaw where the integration stopped out; nperiod and substep are the period and
// sub-step to start at in, those reached out; termination is 0 in and the stage's code out.
struct GrowthStageFrame {
    double& aspect_ratio;
    double& a;
    std::string& case_word;
    std::string& case_variant;
    double& a_stop;
    double& c_stop;
    double& p_stop;
    double& scf;  // set to 1
    int& nperiod;
    int& substep;
    int& termination;
    double* pct_height;
    double* pct_length;
    SizeHistory& size_history;
    OffsetHistory& offset_history;
    GrowthStageWords words;  // the library words the stage reads and leaves
};

// Plain pipe. limit_fraction is not read; npoints is the number of crack-front points; run_status is
// the run status word handed to the K and J routines; stop_reason is the criterion met in the last
// period; stress_extra is set to 0.
void growth_integrate_plain(const GrowthStageArgs& in, double limit_fraction, int npoints, int& run_status,
                            int& stop_reason, double& stress_extra, GrowthStageFrame& out);

// Clad pipe (a clad layer of thickness ttclad on the bore), with a growth law for each layer.
void growth_integrate_clad(const GrowthStageArgs& in, double limit_fraction, int npoints, int& run_status,
                           int& stop_reason, double& stress_extra, GrowthStageFrame& out);

// J at the crack-front points of the flaw (a, c, p) under the stage's worst-case loads with the extra
// bending stress `extra`: j_estimate, or j_estimate_clad in clad pipe. code_word is handed to the J
// routine, which does not change it.
void stage_j(const GrowthStageArgs& in, bool clad, double a, double c, double p, double extra, int& run_status,
             std::string& case_word, std::string& case_variant, int& code_word, double* j);
// Jmat at the crack-front points of the flaw (a, c, p): the base metal's, or in clad pipe that of the
// layer each point lies in, or mixed across the interface (layer_properties).
void stage_jmat(const GrowthStageArgs& in, bool clad, double a, double c, double p, double* jm);

// Tolerance on a period's relative growth: 0.01, tightened for the trial runs of the allowable-flaw
// searches (options 8 and 9, service phase) when the design life is short. A period count below 1 is
// refused (internal stop).
double growth_tolerance(int phase, int analysis_option, int design_life);
// Two-segment growth law per cycle: 0 at or below the threshold, C_low dk^m_low up to the range
// where the segments meet (dktrans, inclusive), C_high dk^m_high above it.
double growth_rate(double dk, double thr, double dktrans, double cl, double ch, double ml, double mh);
// Stress-intensity range of a cycle: the whole range, compressive part included, unless the cycle
// stays at or below zero.
double cycle_delta_k(double kmax, double kmin);

// What growth_percentages reads of a stage: its growth per load block and over all blocks. last_period,
// stop_reason and the four history arrays are not read.
struct GrowthPercentArgs {
    int last_period = 0, ntransition = 0, stop_reason = 0, current_period = 0;
    const double *height_growth = nullptr, *length_growth = nullptr;
    double height_sum = 0.0, length_sum = 0.0;
    const double *history_a = nullptr, *history_b = nullptr, *history_c = nullptr, *history_d = nullptr;
    int nccode = 0, nblock = 0;
    int growth_pct_switch = 0;  // percentages worked out when positive
};
// What it writes: the period counter (1 when ntransition is 0), its working block counter and list, the
// copy of the current period, the block count, the percentages of the last block and of every block.
struct GrowthPercentFrame {
    int& nperiod;
    int& block_counter;
    int& period_copy;
    int& block_count;
    int* block_list;
    double& length_pct_last;
    double& height_pct_last;
    double* pct_height;
    double* pct_length;
};

// Share (percent) of the stage's height and length growth caused by each load block.
void growth_percentages(const GrowthPercentArgs& in, GrowthPercentFrame& out);

}  // namespace corvane
