#pragma once
// The steps of an analysis call (run_call), each callable on its own by the tests: the opening of a call
// with its frame and the set-up of the case, one step per analysis option with the table that picks it,
// and the closing steps that pack the results.
#include <optional>

#include "growth/history.hpp"
#include "interface/entry.hpp"
#include "interface/fad_output.hpp"

namespace corvane::detail::run_call_steps {

// The arguments of one call, as the entry takes them.
struct Args {
    int* integers;
    double* properties;
    const double *stress_service, *plstrain_service, *stress_reel, *plstrain_reel;
    const double *stress_service_clad, *plstrain_service_clad, *stress_reel_clad, *plstrain_reel_clad;
    const double *stress_ratchet, *plstrain_ratchet, *stress_ratchet_clad, *plstrain_ratchet_clad;
    const double *reel_monostress, *reel_monoplstrain, *ratchet_monostress, *ratchet_monoplstrain;
    const double* reel_strain_array;
    double* cycles;
    const double* cycles_install;
    const double* install[6];  // max/min tension, max/min bend, max/min pressure
    const double* service[6];
    double* ratchet[6];
    double *xmembrane, *smembrane, *xpipebend, *spipebend;
    const double *xot, *residual;
    double *outputs, *damage_height, *damage_length, *damage_height_install, *damage_length_install;
    double *fac_curves, *assess_point, *vals_max;
    int* iout;
};

inline constexpr int kArr = 101;

// Working storage of an analysis call: its results, FAD history and result sets, working curves and
// profiles. The entry keeps one (its calls run one at a time).
struct EntryStorage {
    EntryResults results;
    FadHistorySet history[4];  // set 1 single-phase options; 2, 3, 4 reeling, installation, service
    FadResultSet fad[4];

    double service_s[kArr], service_p[kArr];
    double reel_s[kArr], reel_p[kArr];
    double reel_shift_s[kArr], reel_shift_p[kArr];
    double reel_pre_s[kArr], reel_pre_p[kArr];
    double ratchet_s[kArr], ratchet_p[kArr];
    double ratchet_shift_s[kArr], ratchet_shift_p[kArr];
    double ratchet_pre_s[kArr], ratchet_pre_p[kArr];
    double profile_grid[kArr], membrane_profile[kArr], pipebend_profile[kArr];
    double residual_grid[kArr], residual_profile[kArr];
    double phased_residual[kArr];  // filled by the reeling-installation-service run for the phase passes
    int stage_counts[3] = {};  // reeling, installation, service
    int stage_repeat[3][4] = {};  // per phase
    double zero_profile[kArr];

    int termination_word = 0;
    int period_counter = 0;
    int ratchet_flags[4] = {};  // per-stage work flags of the ratcheting run
    DamageTable damage_height, damage_length;  // the runs' view of the caller's damage tables

    // History sets 2 to 4 and the FAD result sets are written by few options and calls: set when a call
    // may have written them, so that the next call's resets clear them only then (they start at zero).
    bool phase_histories_written = false;
    bool fad_written = false;
};

// State of one analysis call: the arguments, the entry copies of the elements consulted after the run
// and the call's working storage (r: its results).
struct CallFrame {
    const Args& a;
    int ioption, nfad, nccode;
    double wall;  // the wall, the clad layer included
    EntryResults& r;
    EntryStorage& store;
};

// The call's frame on the storage: the option, FAD switch, crack code and wall (clad layer included) of
// the case.
CallFrame call_frame(const Args& a, EntryStorage& store);

// Resets of the storage, consistency rules and the input dump of a call, before its entry copies are
// taken.
void open_call(const Args& a, int debug_switch, EntryStorage& store);

// Table checks and the analysis set-up (materials, profiles) into the storage; returns the set-up error
// (0: none), the call's iout then written for it.
int set_up_case(const Args& a, int debug_switch, EntryStorage& store);

// The opening of a call on the storage: its resets, frame, units and set-up; none on a set-up error
// (iout written).
std::optional<CallFrame> open_case(const Args& a, int debug_switch, EntryStorage& store);

// The step of each analysis option: runs the option's analysis and its FAD output into the frame's
// storage.
void option_1(const CallFrame& c);
void option_2(const CallFrame& c);
void option_3(const CallFrame& c);
void option_4(const CallFrame& c);
void option_5(const CallFrame& c);
void option_6(const CallFrame& c);
void option_7(const CallFrame& c);
void option_8(const CallFrame& c);
void option_9(const CallFrame& c);
void option_10(const CallFrame& c);
void option_11(const CallFrame& c);
void option_12(const CallFrame& c);
void option_ductile(const CallFrame& c);  // options 13, 14 and 15

using OptionStep = void (*)(const CallFrame&);

// The step of an option, or null (an option without a step runs nothing).
OptionStep option_step(int ioption);

// Closing steps from the release of the weight-function tables to iout.
void closing_steps(const CallFrame& c, int debug_switch);

}  // namespace corvane::detail::run_call_steps
