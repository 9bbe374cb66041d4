#pragma once
// Reeling life run (options 4 and 7): one flaw through repeated pre-service reeling. Option 4 counts
// the reels the flaw survives (at most 500), with flaw transitions as ntransition allows; option 7
// gives the flaw after nreels reels (at most 500) and re-characterises a flaw whose stage ended.
// History mode runs one reel of Nstrain_steps steps. Every return releases the weight-function tables
// of both surface-flaw instances.
#include "growth/history.hpp"
#include "growth/reel_history.hpp"

namespace corvane {

// What a reeling life run reads: integers and properties hold element n at [n-1]; curves and profiles
// point i at [i]. reel_curve_s/p may come back holding the pre-strained curve (the caller restores
// them); bend_profile100 is mirrored in place when an embedded flaw becomes a flaw of the far surface.
struct ReelLifeCase {
    const int* integers;
    const double* properties;
    const double* reel_strain_array;
    double *reel_curve_s, *reel_curve_p;
    const double *reel_rev_s, *reel_rev_p, *reel_mono_s, *reel_mono_p;
    const double* xpos100;
    double* bend_profile100;
    const double* membrane_profile100;
};

// What it writes besides the histories: the reel counter, the flaw after the run, the residual extremes
// of the reeling, and life, lflag and lcode of stage s at [s-1].
struct ReelLifeResults {
    int& reel_count;
    double &a1reel, &a2reel, &yreel;
    double &residual_max, &residual_min;
    int* life;
    int& lstop;
    int* lflag;
    int* lcode;
};

// h: the histories it fills, first_point and last_point of stage s at [s-1].
void reeling_life_run(const ReelLifeCase& c, const ReelLifeResults& out, const ReelHistories& h);

}  // namespace corvane
