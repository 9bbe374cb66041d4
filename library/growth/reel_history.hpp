#pragma once
// Reeling cycle history: a flaw carried through the strain steps of pre-service reeling. Every step
// grows the flaw by the reeling growth law on the reverse bend (reel_cycle_step) and tears it under
// the loading bend (tearing step); the reported flaw is the flaw grown by the law plus the largest
// stable tear of the stage. At the steps of a stage the crack-front points are assessed (J-R
// resistance, J, K, Lr, Kr), recorded in the history arrays, and failure assessment curves are built
// for the flaw at the first and at the last step of the stage.
//
// reel_life_growth runs one reel per call (options 4 and 7; its caller makes the transitions);
// reel_phase_growth runs a whole reeling phase with its flaw transitions (options 2, 6 and 9).
// Lengths in the working length unit; the histories in the caller's unit.
#include <string>

#include "growth/history.hpp"
#include "growth/reel_bending.hpp"

namespace corvane {

// Material of one layer as the cycle history uses it (reeling values, J-R data, growth law; the
// growth coefficient already per working length unit).
struct ReelLayer {
    double E = 0, pois = 0, sigo = 0, yield = 0, ult = 0;
    double aj0 = 0, aj1 = 0, damax = 0, jmat = 0;
    int npowerlaw = 0;
    double coefJR = 0, expJR = 0, coef = 0, expo = 0;
};

// What stays fixed over the steps of a run (the curve and sigo change at the pre-strain switch).
struct ReelHistoryCase {
    int munits = 1;  // 1: the wall reset after a transition is taken from input units by the length factor
    int ioption = 0, nclad = 0, nhistory = 0, nstrain_steps = 0, nreel_mono_curve = 0;
    double rmean = 0, t = 0, ttclad = 0;
    ReelLayer base, clad;
    double reel_mono_sigo = 0;
    double* curve_s = nullptr;  // the working reeling curve, replaced by the pre-strained one at the switch
    double* curve_p = nullptr;
    const double *rev_s = nullptr, *rev_p = nullptr, *mono_s = nullptr, *mono_p = nullptr;
    const double* reel_strain_array = nullptr;  // percent
    const double *xpos100 = nullptr, *membrane100 = nullptr, *bend100 = nullptr;
};

// The history arrays that a reeling run fills.
struct ReelHistories {
    SizeHistory* size;
    StageHistory *lr, *kr;
    OffsetHistory* offset;
    FadCurves *kr_curve, *lr_curve;
    StageHistory *k, *kmat, *j, *jmat;
    int *first_point, *last_point;  // per stage, [s - 1]
};

struct ReelFlaw {
    double a = 0, c = 0, y = 0;
};
// Fatigue accumulators: point-1 depth, half-length, point-3 depth and ligament grown by the law alone.
struct ReelAccumulators {
    double a1f = 0, cf = 0, a3f = 0, yg = 0;
};

// What a reeling routine carries from call to call and hands back. flaw_in: the flaw at the start of a
// reel (phase: of a stage), overwritten with the flaw at the start of every growth step (stage); eps: the
// reeling strain (history mode: of the step); the crack-case words; flaw: the reported flaw (in and out);
// istep: strain-step counter; lstage: 0 while the stage goes on, else its termination code.
struct ReelProgress {
    ReelFlaw& flaw_in;
    double& eps;
    std::string& case_word;
    std::string& case_variant;
    ReelFlaw& flaw;
    int& istep;
    int& lstage;
};

// One reel of a stage: the stage, its first and last reels, the current reel, the strain steps of a reel
// and the crack code.
struct ReelOfStage {
    int istage, first_reel, last_reel, reel, steps_per_reel, ncode;
};

// One reel of a stage. acc: accumulators (in and out); hist_point: the history index of the last step.
// stage_repeat: [0..3] for stages 1..4. True when a growth step ran (flaw_in was overwritten).
bool reel_life_growth(ReelHistoryCase& rc, ReelBending& b, int& hist_point, const ReelOfStage& at,
                      ReelAccumulators& acc, const ReelProgress& progress, const ReelHistories& h, int* stage_repeat);

// The fixed values of a reeling phase: its strain steps, the case's crack code and embedded side, the FAD
// switch (1 records the histories and the point evaluations) and the wall in input units, from which t
// is reset after a transition.
struct ReelPhaseCase {
    int nsteps, nccode, nembedded, nfad;
    double wall_in;
};

// What a phase writes besides its progress: its end code, the transition switch (cleared at the second
// stage of an embedded flaw that is to go on to the second surface), the stage number (+1 at every stage
// start; an elastic phase counts one), crack code and lstage per stage ([s - 1]), and the crack code
// when the phase began growing.
struct ReelPhaseStages {
    int& lphase;
    int& ntransition;
    int& istage;
    int* stage_code;
    int* stage_flag;
    int& code_at_start;
};

// The whole reeling phase with its flaw stages and transitions. ncode: the current crack code (changed
// at a transition); progress.flaw_in is overwritten with the flaw at every stage start, progress.flaw is
// the flaw after the phase. False for elastic reeling (no stage began, flaw_in untouched).
bool reel_phase_growth(ReelHistoryCase& rc, ReelBending& b, const ReelPhaseCase& pc, int& ncode,
                       const ReelProgress& progress, const ReelPhaseStages& stages, const ReelHistories& h,
                       int* stage_repeat);

}  // namespace corvane
