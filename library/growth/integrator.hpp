#pragma once
// Fatigue crack-growth integrator: one flaw stage through periods of load blocks, two-segment growth
// law with threshold, predictor-corrector passes over the blocks at every crack-front point, equal
// sub-steps when the relative growth of a period is too large, and the stage's termination code.
#include <string>

#include "growth/history.hpp"

namespace corvane {

// Termination code of a flaw stage that the work limit of the integration ended: a case whose periods
// ask for more sub-steps than any real load history (millions, from a flaw of next to no size under a
// working load or a cycle count out of range, say). A stage may take the work of its own blocks and
// periods with room for the refinement real growth needs. The stage ends where the integration
// stands; the run ends with it.
constexpr int kWorkLimitCode = 203;

// Bounds the integration work of one analysis call as a whole (on top of the bound on each flaw
// stage), so that the call ends within seconds; the analysis entry holds one for its call. A stage
// that wears its own work out uses up the call's.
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

// The work limit of a flaw stage grown outside the integrator (a stage of the reeling phase): the
// least work of an integrator stage, drawing on the same work of the analysis call.
class StageWorkLimit {
public:
    StageWorkLimit();
    // Charges one reeling half-cycle (its growth step and its tear); false, with nothing charged, when
    // the stage's or the call's work does not cover it.
    bool charge_reel_half_cycle();

private:
    long long left_;
};

// Plain pipe. Arrays over load blocks hold block j at [j-1]; profiles hold point i (x = i/99) at [i].
void growth_integrate_plain(
    double& aspect_ratio, double limit_fraction, double& a, double p, double t, int nyears, int npoints, int nccode,
    std::string& case_word, std::string& case_variant, double rmean, int& run_status, int& stop_reason, double& a_stop,
    double& c_stop, double& p_stop, double pois, double elmod, const double* curve_stress, const double* curve_plstrain,
    double sigo, double sy, double kmat, double jmat, double residual_membrane, double residual_bending,
    const double* smax_tension_blk, const double* smin_tension_blk, const double* smax_bend_blk,
    const double* smin_bend_blk, double endcap_force, const double* residual_profile, const double* smax_endcap_blk,
    const double* smin_endcap_blk, double pressure, int nshakedown, double sworst_tension, double& stress_extra,
    double sworst_pipebend, double stress_resultant, const double* xpos100, const double* stress_total100,
    const double* stress_primary100, const double* membrane_profile100, const double* factor_profile100,
    const double* bend_profile100, double& scf, int nblock, const double* cycles_blk, double dkth, double coef_low,
    double coef_high, double exp_low, double exp_high, int& nperiod, int& substep, int phase, int ntransition,
    int& termination, double* pct_height, double* pct_length, SizeHistory& size_history, OffsetHistory& offset_history,
    int stage);

// Clad pipe (a clad layer of thickness ttclad on the bore), with a growth law for each layer.
void growth_integrate_clad(
    double& aspect_ratio, double limit_fraction, double& a, double p, double t, double ttclad, int nyears, int npoints,
    int nccode, int nclad, std::string& case_word, std::string& case_variant, double rmean, int& run_status,
    int& stop_reason, double& a_stop, double& c_stop, double& p_stop, double pois, double elmod, double sigo, double sy,
    double kmat, double jmat, const double* curve_stress, const double* curve_plstrain, double pois_clad,
    double elmod_clad, double sigo_clad, double sy_clad, double xkc_clad, double jmat_clad, double residual_membrane,
    double residual_bending, const double* smax_tension_blk, const double* smin_tension_blk,
    const double* smax_bend_blk, const double* smin_bend_blk, double endcap_force, const double* residual_profile,
    const double* smax_endcap_blk, const double* smin_endcap_blk, double pressure, int nshakedown,
    double sworst_tension, double& stress_extra, double sworst_pipebend, double stress_resultant, const double* xpos100,
    const double* stress_total100, const double* stress_primary100, const double* membrane_profile100,
    const double* factor_profile100, const double* bend_profile100, double& scf, int nblock, const double* cycles_blk,
    double dkth, double coef_low, double coef_high, double exp_low, double exp_high, double dkth_clad,
    double coef_low_clad, double coef_high_clad, double exp_low_clad, double exp_high_clad, int& nperiod, int& substep,
    int phase, int ntransition, int& termination, double* pct_height, double* pct_length, SizeHistory& size_history,
    OffsetHistory& offset_history, int stage);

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

// Share (percent) of the stage's height and length growth caused by each load block.
void growth_percentages(int last_period, int& nperiod, int ntransition, int stop_reason, int current_period,
                        int& block_counter, int& period_copy, int& block_count, const double* height_growth,
                        const double* length_growth, int* block_list, double height_sum, double length_sum,
                        double& length_pct_last, double& height_pct_last, const double* history_a,
                        const double* history_b, const double* history_c, const double* history_d, int nccode,
                        int nblock, double* pct_height, double* pct_length);

}  // namespace corvane
