#pragma once
// Maximum allowable initial flaw size searches (options 8, 9 and 12): the largest initial flaw of the
// given type that still lasts the design life, found by repeating a whole crack-growth run on trial
// sizes. One search (bracket, shrinking of the bracket for surface flaws whose first stage ends in the
// first periods, interval halving on the sign of the life shortfall, closing secant step) with three
// wirings, one per run. The result is returned in `properties` element 200, in the caller's length unit.
//
// Every wiring takes the run it repeats (nullptr: the library's own run), so the search can be
// exercised against stand-in runs with the same arguments. A search's working storage (the copies of
// the caller's values it puts back, the arrays its runs write) is its own, allocated once a search
// (critical/maifs_steps.hpp); of a search only its outcome stays (maifs_last_outcome).
//
// Beyond the plain search: a non-positive (or not finite) wall, a crack-type code without an upper
// bound, an upper bound not above the lower one and a design life the trial runs cannot go past (998
// periods, CORVANE_MAIFS_DESIGN_LIFE: a run covers 1000) are refused before any trial run; the shrinking of the bracket is bounded; option 12 refuses a
// design life above 990 blocks (its trials run 10 blocks more); every search finishes with a run at the size it found, so the stage
// results left behind describe the allowable flaw; and a search that ends on a bound of the bracket
// says so in `lflag`(1) (CORVANE_LFLAG_MAIFS_UPPER_BOUND, CORVANE_LFLAG_MAIFS_LOWER_BOUND).
#include "growth/ratchet_run.hpp"
#include "growth/reel_service_run.hpp"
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

// reel_install_service_run: its case, results and history targets.
using ReelServiceRunFn = void (*)(const ReelServiceCase& c, const ReelServiceResults& out, const ReelRunTargets& to);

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

// Option 9: the case and results of the run it repeats, then the stand-in run and where the run at the
// result writes what its FAD output assesses (the run's targets). With targets the trial runs go
// without FAD output and the run at the result with the caller's switch, into the targets (each array
// cleared first); without them every run writes the search's own arrays with the caller's switch.
void maifs_reel_service(const ReelServiceCase& c, const ReelServiceResults& out, ReelServiceRunFn run = nullptr,
                        const ReelRunTargets* final_targets = nullptr);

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
