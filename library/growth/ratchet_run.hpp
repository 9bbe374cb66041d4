#pragma once
// Ratcheting run: one flaw through a worst-case load block (block 0) and n ratchet blocks, each one
// load cycle, in up to three flaw stages (embedded, surface, through-wall). Per block the through-wall
// stress is limited by yielding, the flaw grows by one cycle of fatigue and tears at the block's peak;
// lives, stop codes, final sizes (option 11) and, with FAD output on, the per-block histories and FAD
// curves of the stages.
//
// Beyond the plain rules: a block count outside 0 to 1000 is refused before the run; an embedded
// flaw whose offset falls below 0 ends its stage (200) whatever the FAD switch; `lstop` is the status
// that ended the run; option 11 reports the flaw at the stop when a stage ends on a status.

namespace corvane {

// The caller's arrays that a ratcheting run reads. The ratchet curve (stress, plastic strain) is
// overwritten by the pre-strained curve at block 1 when that curve is in use; the membrane, pipe-bend
// and misalignment profiles are mirrored in place at some transitions. Profiles of 101 points, load
// columns of 1000 blocks.
struct RatchetRunArgs {
    int* integers;
    double* properties;
    double *ratchet_stress, *ratchet_plstrain;
    const double *shifted_stress, *shifted_plstrain;
    const double *prestrain_stress, *prestrain_plstrain;
    const double* xgrid;
    double *membrane, *pipebend, *misalign;
    double *ssmax_tension, *ssmin_tension, *ssmax_pipebend, *ssmin_pipebend, *ssmax_pressure, *ssmin_pressure;
    const double* residual;
};

// What a ratcheting run writes. Histories are the caller's column-major arrays: (3, 0:1000, 3) by
// stage, block, point; offsets (0:1000, 3); FAD curves (2, 3, 3, 100). Stage arrays hold stage s at
// [s-1]; work_flags has four words.
struct RatchetRunOut {
    double &a1ratchet, &a2ratchet, &yratchet;
    double *size_history, *lr_history, *kr_history, *offset_history;
    double *fad_kr, *fad_lr;
    double *k_history, *kmat_history, *j_history, *jmat_history;
    int* life;
    int& status;
    int& lstop;
    int *lflag, *lcode, *first_point, *last_point, *work_flags;
};

void ratchet_growth_run(const RatchetRunArgs& in, const RatchetRunOut& out);

}  // namespace corvane
