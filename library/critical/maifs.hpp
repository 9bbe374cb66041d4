#pragma once
// Maximum allowable initial flaw size searches (options 8, 9 and 12): the largest initial flaw of the
// given type that still lasts the design life, found by repeating a whole crack-growth run on trial
// sizes. One search (bracket, shrinking of the bracket for surface flaws whose first stage ends in the
// first periods, interval halving on the sign of the life shortfall, closing secant step) with three
// wirings, one per run. The result is returned in `properties` element 200, in the caller's length unit.
//
// Every wiring takes the run it repeats (nullptr: the library's own run), so the search can be
// exercised against stand-in runs with the same arguments.
//
// Beyond the plain search: a non-positive (or not finite) wall, a crack-type code without an upper
// bound, an upper bound not above the lower one and a design life the trial runs cannot go past (998
// periods, CORVANE_MAIFS_DESIGN_LIFE: a run covers 1000) are refused before any trial run; the shrinking of the bracket is bounded; option 12 refuses a
// design life above 990 blocks (its trials run 10 blocks more); every search finishes with a run at the size it found, so the stage
// results left behind describe the allowable flaw; and a search that ends on a bound of the bracket
// says so in `lflag`(1) (CORVANE_LFLAG_MAIFS_UPPER_BOUND, CORVANE_LFLAG_MAIFS_LOWER_BOUND).
#include "growth/ratchet_run.hpp"
#include "growth/service_run.hpp"

namespace corvane {

// What a service fatigue run writes, as the searches hand it on: the caller's plain arrays (damage
// tables (3, 1000) by stage and block) in place of the run's table types. The size history (3, 0:1000,
// 3) and offset history (0:1000, 3) go to the run beside these, so that a search can point them at
// its own arrays or the caller's.
struct ServiceRunArrays {
    int& period_counter;
    int& termination;
    double &a1ser, &a2ser, &yservi;
    int* life;
    double *damage_height, *damage_length;
    int& lstop;
    int *lflag, *lcode;
};

// service_fatigue_run on the searches' arrays.
using ServiceRunFn = void (*)(const ServiceRunArgs& in, const ServiceRunArrays& out, double* size_history,
                              double* offset_history);

// reel_install_service_run: 89 arguments, in the run's order.
using ReelServiceRunFn =
    void (*)(int* integers, double* properties, const double* reel_strain_array, int mode, double* reel_stress,
             double* reel_plstrain,  // 5, 6
             const double* shifted_reel_stress, const double* shifted_reel_plstrain,  // 7, 8
             const double* service_stress, const double* service_plstrain,  // 9, 10
             const double* prestrain_stress, const double* prestrain_plstrain,  // 11, 12
             const double* xgrid, double* membrane, double* misalign, double* pipebend,  // 13..16
             const double* ssmax_tension, const double* ssmin_tension, const double* ssmax_pipebend,
             const double* ssmin_pipebend, const double* ssmax_pressure, const double* ssmin_pressure,  // 17..22
             double* residual,  // 23
             const double* ssmaxinstall_pressure, const double* ssmininstall_pressure,  // 24, 25
             double* cycles, int& period_counter, int& termination,  // 26..28
             const double* cycles_install, const double* ssmaxinstall_tension, const double* ssmininstall_tension,
             const double* ssmaxinstall_pipebend,
             const double* ssmininstall_pipebend,  // 29..33
             double& residual_max, double& residual_min,  // 34, 35
             double* size2, double* lr2, double* kr2, double* offset2, double* fad2a, double* fad2b,  // 36..41
             double* size3, double* lr3, double* kr3, double* offset3, double* fad3a, double* fad3b,  // 42..47
             double* size4, double* lr4, double* kr4, double* offset4, double* fad4a, double* fad4b,  // 48..53
             double* k2, double* kmat2, double* j2, double* jmat2,  // 54..57
             double& a1reel, double& a2reel, double& yreel, double& a1install, double& a2install, double& yinstall,
             double& a1ser, double& a2ser, double& yservi,  // 58..66
             int* life, double* damage_height, double* damage_length, double* damage_height_install,
             double* damage_length_install, int& lstop, int* lflag, int* lcode,  // 67..74
             int& stages_reel, int& stages_install, int& stages_service,  // 75..77
             int* lcodereel, int* lcodeinstall, int* lcodeservice,  // 78..80
             int* first2, int* last2, int* extra2, int* first3, int* last3, int* extra3, int* first4, int* last4,
             int* extra4);  // 81..89

// ratchet_growth_run.
using RatchetRunFn = void (*)(const RatchetRunArgs& in, const RatchetRunOut& out);

// Option 8: the search on the run's arguments (`in.npercent` the search's mode), `run` the run it
// repeats (nullptr: the library's). The search ends with the run at the result over 1000 periods;
// given history arrays, that run writes its size and offset histories there (the search's own
// otherwise).
struct ServiceSearch {
    ServiceRunArgs in;
    ServiceRunArrays out;
    ServiceRunFn run = nullptr;
    double* final_size_history = nullptr;
    double* final_offset_history = nullptr;
};
void maifs_service(const ServiceSearch& s);

// Where the option-9 run at the result writes what its FAD output assesses: the 22 history arrays
// (arguments 36 to 57 of the run), the residual extremes, the stage counts, the phase codes and the
// step marks (81 to 89). With them the trial runs go without FAD output and the run at the result with
// the caller's switch, into these arrays (each cleared first); without them every run writes the
// search's own arrays with the caller's switch.
struct ReelRunTargets {
    double* histories[22] = {};
    double* residual_max = nullptr;
    double* residual_min = nullptr;
    int* stage_counts[3] = {};
    int* phase_codes[3] = {};
    int* steps[9] = {};
};

// Option 9 (50 arguments, then the stand-in run and the targets of the run at the result).
void maifs_reel_service(int* integers, double* properties, const double* reel_strain_array, int mode,
                        double* reel_stress, double* reel_plstrain, const double* shifted_reel_stress,
                        const double* shifted_reel_plstrain, const double* service_stress,
                        const double* service_plstrain, const double* prestrain_stress,
                        const double* prestrain_plstrain, const double* xgrid, double* membrane, double* misalign,
                        double* pipebend, const double* ssmax_tension, const double* ssmin_tension,
                        const double* ssmax_pipebend, const double* ssmin_pipebend, const double* ssmax_pressure,
                        const double* ssmin_pressure, double* residual, const double* ssmaxinstall_pressure,
                        const double* ssmininstall_pressure, double* cycles, int& period_counter, int& termination,
                        const double* cycles_install, const double* ssmaxinstall_tension,
                        const double* ssmininstall_tension, const double* ssmaxinstall_pipebend,
                        const double* ssmininstall_pipebend, double& a1reel, double& a2reel, double& yreel,
                        double& a1install, double& a2install, double& yinstall, double& a1ser, double& a2ser,
                        double& yservi, int* life, double* damage_height, double* damage_length,
                        double* damage_height_install, double* damage_length_install, int& lstop, int* lflag,
                        int* lcode, ReelServiceRunFn run = nullptr, const ReelRunTargets* final_targets = nullptr);

// Option 12: the search on the run's arguments (`out.status` the termination word). The ratchet load
// columns are extended for the trial runs and put back at the end; the final run at the result is
// made here. `mode` and `entry_word` are not read.
void maifs_ratchet(const RatchetRunArgs& in, int mode, int& entry_word, const RatchetRunOut& out,
                   RatchetRunFn run = nullptr);

// Option-8 branch of the analysis entry up to its FAD output: the search (in mode 1), then the
// allowable size into the entry's `height` (and `twob` for a through-wall flaw) and into `properties`
// elements 63 (and 64); `nyears` is back to its entered value on return.
void maifs_option8(const ServiceSearch& s, double& height, double& twob);

// Upper bound of the bracket for a crack-type code (3, 4: depth; 7: full height; 8: full length),
// t the wall (clad included). Any other code has no bound: internal stop.
double maifs_upper_bound(int nccode, double t, double pipe_od, double yyyshift);

// How the last search ended and what it cost (read by the entry and the benchmark).
struct MaifsOutcome {
    int option = 0;
    int exit_code = 0;  // 0 closing step or converged; else the lflag(1) code of a bound exit
    int trial_runs = 0;  // runs made for the search, the run at the result excluded
    int shrink_passes = 0;
    int halvings = 0;
    double result = 0.0;
};
const MaifsOutcome& maifs_last_outcome();

}  // namespace corvane
