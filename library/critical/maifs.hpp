#pragma once
// Maximum allowable initial flaw size searches (options 8, 9 and 12): the largest initial flaw of the
// given type that still lasts the design life, found by repeating a whole crack-growth run on trial
// sizes. One search (bracket, shrinking of the bracket for surface flaws whose first stage ends in the
// first periods, interval halving on the sign of the life shortfall, closing secant step) with three
// wirings, one per run. The result is returned in `properties` element 200, in the caller's length unit.
//
// Every wiring takes the run it repeats as its last argument (nullptr: the library's own run), so the
// search can be exercised against stand-in runs with the same argument lists.
//
// Beyond the plain search: a non-positive (or not finite) wall, a crack-type code without an upper
// bound, an upper bound not above the lower one and a design life the trial runs cannot go past (998
// periods, CORVANE_MAIFS_DESIGN_LIFE: a run covers 1000) are refused before any trial run; the shrinking of the bracket is bounded; option 12 refuses a
// design life above 990 blocks (its trials run 10 blocks more); every search finishes with a run at the size it found, so the stage
// results left behind describe the allowable flaw; and a search that ends on a bound of the bracket
// says so in `lflag`(1) (CORVANE_LFLAG_MAIFS_UPPER_BOUND, CORVANE_LFLAG_MAIFS_LOWER_BOUND).
#include "growth/reel_service_run.hpp"

namespace corvane {

// service_fatigue_run: 30 arguments (integers, properties, mode, service curve, six service load
// columns, residual profile, profile grid, membrane, misalignment and pipe-bend profiles, cycles,
// period counter, termination word, a1ser, a2ser, yservi, life, DamageHeight, DamageLength, lstop,
// lflag, lcode, size history (3, 0:1000, 3), offset history (0:1000, 3)).
using ServiceRunFn = void (*)(int* integers, double* properties, int mode, const double* curve_stress,
                              const double* curve_plstrain, const double* ssmax_tension, const double* ssmin_tension,
                              const double* ssmax_pipebend, const double* ssmin_pipebend, const double* ssmax_pressure,
                              const double* ssmin_pressure, double* residual, const double* xgrid, double* membrane,
                              double* misalign, double* pipebend, double* cycles, int& period_counter, int& termination,
                              double& a1ser, double& a2ser, double& yservi, int* life, double* damage_height,
                              double* damage_length, int& lstop, int* lflag, int* lcode, double* size_history,
                              double* offset_history);

// reel_install_service_run: its case, results and history targets.
using ReelServiceRunFn = void (*)(const ReelServiceCase& c, const ReelServiceResults& out, const ReelRunTargets& to);

// ratchet_growth_run: 40 arguments, in the run's order.
using RatchetRunFn = void (*)(int* integers, double* properties, double* ratchet_stress,
                              double* ratchet_plstrain,  // 1..4
                              const double* shifted_stress, const double* shifted_plstrain,  // 5, 6
                              const double* prestrain_stress, const double* prestrain_plstrain,  // 7, 8
                              const double* xgrid, double* membrane, double* pipebend, double* misalign,  // 9..12
                              const double* ssmax_tension, const double* ssmin_tension, const double* ssmax_pipebend,
                              const double* ssmin_pipebend, const double* ssmax_pressure,
                              const double* ssmin_pressure,  // 13..18
                              const double* residual, double& a1ratchet, double& a2ratchet, double& yratchet,  // 19..22
                              double* size_history, double* lr_history, double* kr_history, double* offset_history,
                              double* fad_a, double* fad_b, double* k_history, double* kmat_history, double* j_history,
                              double* jmat_history,  // 23..32
                              int* life, int& termination, int& lstop, int* lflag, int* lcode,  // 33..37
                              int* first_steps, int* last_steps, int* extra4);  // 38..40

// Option 8. Arguments 1 to 28 as the first 28 of service_fatigue_run. The search ends with the run at
// the result over 1000 periods; given history arrays, that run writes its size and offset histories
// there (the search's own otherwise).
void maifs_service(int* integers, double* properties, int mode, const double* curve_stress,
                   const double* curve_plstrain, const double* ssmax_tension, const double* ssmin_tension,
                   const double* ssmax_pipebend, const double* ssmin_pipebend, const double* ssmax_pressure,
                   const double* ssmin_pressure, double* residual, const double* xgrid, double* membrane,
                   double* misalign, double* pipebend, double* cycles, int& period_counter, int& termination,
                   double& a1ser, double& a2ser, double& yservi, int* life, double* damage_height,
                   double* damage_length, int& lstop, int* lflag, int* lcode, ServiceRunFn run = nullptr,
                   double* final_size_history = nullptr, double* final_offset_history = nullptr);

// Option 9: the case and results of the run it repeats, then the stand-in run and where the run at the
// result writes what its FAD output assesses (the run's targets). With targets the trial runs go
// without FAD output and the run at the result with the caller's switch, into the targets (each array
// cleared first); without them every run writes the search's own arrays with the caller's switch.
void maifs_reel_service(const ReelServiceCase& c, const ReelServiceResults& out, ReelServiceRunFn run = nullptr,
                        const ReelRunTargets* final_targets = nullptr);

// Option 12 (42 arguments). The ratchet load columns (14 to 19) are extended for the trial runs and
// put back at the end; the final run at the result is made here.
void maifs_ratchet(int* integers, double* properties, int mode, double* ratchet_stress, double* ratchet_plstrain,
                   const double* shifted_stress, const double* shifted_plstrain, const double* prestrain_stress,
                   const double* prestrain_plstrain, const double* xgrid, double* membrane, double* misalign,
                   double* pipebend, double* ssmax_tension, double* ssmin_tension, double* ssmax_pipebend,
                   double* ssmin_pipebend, double* ssmax_pressure, double* ssmin_pressure, const double* residual,
                   int& entry_word, int& termination, double& a1ratchet, double& a2ratchet, double& yratchet,
                   double* size_history, double* lr_history, double* kr_history, double* offset_history, double* fad_a,
                   double* fad_b, double* k_history, double* kmat_history, double* j_history, double* jmat_history,
                   int* life, int& lstop, int* lflag, int* lcode, int* first_steps, int* last_steps, int* extra4,
                   RatchetRunFn run = nullptr);

// Option-8 branch of the analysis entry up to its FAD output: the search, then the allowable size into
// the entry's `height` (and `twob` for a through-wall flaw) and into `properties` elements 63 (and 64);
// `nyears` is back to its entered value on return. The run arguments are those of the search.
// ServiceSearch: the arguments of maifs_service after its mode, the six service columns as one array.
struct ServiceSearch {
    int* integers;
    double* properties;
    const double *curve_stress, *curve_plstrain;
    const double* const* service_columns;  // max/min tension, max/min bend, max/min pressure
    double* residual;
    const double* xgrid;
    double *membrane, *misalign, *pipebend;
    double* cycles;
    int& period_counter;
    int& termination;
    double& a1ser;
    double& a2ser;
    double& yservi;
    int* life;
    double *damage_height, *damage_length;
    int& lstop;
    int* lflag;
    int* lcode;
    ServiceRunFn run = nullptr;
    double* final_size_history = nullptr;
    double* final_offset_history = nullptr;
};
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
