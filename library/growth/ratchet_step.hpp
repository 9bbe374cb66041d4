#pragma once
// One ratchet cycle (one load block) of the ratcheting run: fatigue growth of every crack-front point
// by an effective stress-intensity range with crack closure (Newman's crack-opening function, 1984)
// and, in the elastic-plastic step, a plasticity correction; then stable ductile tearing at the
// block's peak loads, irreversible within a flaw stage, and the recharacterisation test.
//
// Lengths are in the run's working unit; the growth coefficients are per working length and cycle.
// Crack-front points: 1 deepest point / near tip / through-wall tip, 2 surface point / length tip,
// 3 far tip of an embedded flaw (crack code 7).
#include <string>

#include "collapse_j/tearing.hpp"
#include "growth/service_run.hpp"

namespace corvane {

// Range and stress ratio of one point's cycle from its peak and trough K (rules applied in order, a
// later one overwriting an earlier one). R is formed afresh for every point: a point whose rules
// leave it unset gets 0. A point with dk 0 grows nothing whatever R is.
void ratchet_range_ratio(double kmax, double kmin, double& dk, double& r);

// The wall (clad included), clad thickness and mean radius; the crack-front points to grow, the crack
// code and the clad switch.
struct RatchetWall {
    double t, ttclad, rmean;
    int npoints, nccode, nclad;
};

// The flaw of a growth step: depth (half-height), half-length and offset, in its wall.
struct RatchetFlaw {
    double a, c, y;
    RatchetWall wall;
};

// Loads of one block: through-wall tension, bending and end-cap stress, pressure on the crack faces
// (maximum and minimum of the cycle), the end-cap force factor, and the relaxed residual profile (101
// points) with its resultant.
struct RatchetLoads {
    double tmax, tmin, bmax, bmin, ecmax, ecmin, pmax, pmin, endcap_force;
    const double* residual;
    double residual_resultant;
};

// Through-wall distributions of the run (100 points over the grid xpos) and the outside SCF.
struct RatchetProfiles {
    const double *xpos, *membrane, *bend, *further;
    double scf_od;
};

// One layer's material of the ratchet curve.
struct RatchetMaterial {
    double E, pois, sy, su;
};

// Inputs of a growth step. Neither step reads the flawed section, the Poisson's ratios, the further
// profile, the SCF or `not_read`; the elastic step reads neither the end-cap force, the moduli nor the
// cyclic curve.
struct RatchetStepArgs {
    RatchetFlaw flaw;
    int flawed_section;
    RatchetLoads loads;
    RatchetProfiles profiles;
    RatchetMaterial base, clad;
    const double *cyclic_stress, *cyclic_plstrain;
    GrowthLaw law, law_clad;
    int not_read;
};

// What a growth step writes: the crack-case words and the run status word handed to the K routines
// (the caller's storage), a word set to 0, the status of the recharacterisation test, the increments
// of the points and their effective ranges.
struct RatchetStepOut {
    std::string& case_word;
    std::string& case_variant;
    int& run_status;
    int& zero_word;
    int& status;
    double &da1, &da2, &da3;
    double &dkeff1, &dkeff2, &dkeff3;
};

// Elastic growth step: dkeff = U dK per point.
void ratchet_step_elastic(const RatchetStepArgs& in, const RatchetStepOut& out);

// Elastic-plastic growth step: the elastic range corrected by the flaw factors of the load ranges
// against twice the yield stress on the cyclic curve (surface and embedded flaws) or by the reference
// strain (through-wall flaw).
void ratchet_step_plastic(const RatchetStepArgs& in, const RatchetStepOut& out);

// Inputs of one cycle of the driver; the flaw's sizes are the caller's (RatchetCycleOut).
struct RatchetCycleArgs {
    int ioption, first_block, block, block_counter, loop_index;
    int nelastic;
    double fa_in, fc_in, fa2_in, fy_in;  // the fatigue-only flaw (tears left out)
    RatchetWall wall;
    int flawed_section;
    RatchetLoads loads;
    RatchetProfiles profiles;
    RatchetMaterial base, clad;
    const double *curve_stress, *curve_plstrain;  // monotonic curve of the tearing
    const double *cyclic_stress, *cyclic_plstrain;
    JrCurve tear, tear_clad;  // J-R curves of the tearing
    GrowthLaw law, law_clad;
    const double *total, *primary;  // peak profiles of the tearing (101 points)
    double membrane_resultant;
};

// What the cycle writes: the flaw at the block's start, the crack-case words, the flaw (in and out),
// the fatigue-only flaw, the tears of the points and the status.
struct RatchetCycleOut {
    double &a_start, &c_start, &a2_start, &y_start;
    std::string& case_word;
    std::string& case_variant;
    double &a, &c, &y;
    double &fa_out, &fc_out, &fa2_out, &fy_out;
    double &tear1, &tear2, &tear3;
    int& status;
    int& run_status;  // the run status word: read at the start, set after the growth step and the tear
};

// The cycle's state from block to block of a flaw stage (set up at the stage's first block) and its
// working profiles.
struct RatchetCycleState {
    double inc[3] = {0.0, 0.0, 0.0};  // fatigue increments of the last step
    double dy = 0.0;  // offset change of the last step
    double tear_max[3] = {0.0, 0.0, 0.0};  // running tear maxima
    int run_status_copy = 0;  // the run status word the step and the tearing prepare their tables by
    double total[101] = {}, primary[101] = {};  // tearing profiles
};

// Per-cycle driver of the run. Status out: 200 the flaw met the recharacterisation criterion in the
// fatigue step (no tearing this block), 14 (32: embedded flaw past mid-wall) after the tear was added,
// 3 a tearing scan without a stable tear; a positive status stays.
void ratchet_cycle_check(const RatchetCycleArgs& in, const RatchetCycleOut& out, RatchetCycleState& state);

}  // namespace corvane
