#pragma once
// The pieces of a fatigue phase that the service run and the reeling-installation-service run share:
// growth laws, scaled load blocks, the worst-case through-wall profiles with their shakedown cap, one
// flaw stage through the grow step, and the stage's size history in the caller's units.
#include <string>

#include "core/elements.hpp"
#include "growth/history.hpp"
#include "growth/integrator.hpp"
#include "growth/service_run.hpp"

namespace corvane {

using FatigueLaw = GrowthLaw;

// The law whose five elements start at `first`; its coefficients divided by `divisor`.
FatigueLaw law_at(const double* properties, CorvanePropertiesElement first, double divisor);

// Blocks 1..nblock: maximum and minimum scaled about the mean by the mean-stress and range factors.
void scale_pairs(int nblock, double smean, double cyclic, const double* max_in, const double* min_in, double* max_out,
                 double* min_out);

// The scaled load blocks of a phase (block i at [i - 1]).
struct PhaseBlocks {
    double smax_t[kMaxBlocks], smin_t[kMaxBlocks], smax_b[kMaxBlocks], smin_b[kMaxBlocks];
    double smax_ec[kMaxBlocks], smin_ec[kMaxBlocks], cycles[kMaxBlocks];
};

// Tension, pipe-bend and end-cap pairs scaled, and the cycles times their factor.
void scale_blocks(int nblock, double smean, double cyclic, double cycles_factor, const double* smax_t,
                  const double* smin_t, const double* smax_b, const double* smin_b, const double* ec_at_max,
                  const double* ec_at_min, const double* cycles, PhaseBlocks& out);

// Worst-case through-wall profiles of a phase at x = i/99 (point 100 zero).
struct WallProfiles {
    double primary[101] = {}, total[101] = {}, bend[101] = {}, resid_eff[101] = {};
    double resultant = 0;
};

// primary = membrane_stress x membrane + pipebend x bend; the residual profile added and, when
// nshakedown is 0, capped by the shakedown cap (collapse_j/profile_cap.hpp) at modulus e_cap; crack-face
// pressure p on the primary and total for crack codes 4 and 8; the resultant is the trapezoidal mean of
// total less bending. resid_eff is the effective residual.
void wall_profiles(double membrane_stress, double pipebend, double hoop, double proof, double e_cap, int nshakedown,
                   int nccode, double p, const double* membrane100, const double* bend100, const double* residual100,
                   const double* curve_s, const double* curve_p, WallProfiles& out);

// Reverses the point order of the profiles (point i takes point 99 - i).
void mirror_profiles(WallProfiles& w);

// Adds a crack-face pressure to every point of the primary and total profiles and to the resultant.
void add_crack_face_pressure(WallProfiles& w, double p);

// What a phase hands to the grow step of each stage: its material, laws, loads and profiles.
struct PhaseStage {
    double pois = 0, elmod = 0, sigo = 0, sy = 0, kmat = 0, jmat = 0;
    double pois_clad = 0, elmod_clad = 0, sigo_clad = 0, sy_clad = 0, kmat_clad = 0, jmat_clad = 0;
    const double *curve_s = nullptr, *curve_p = nullptr;
    FatigueLaw law, clad_law;
    double resid_uniform = 0, resid_bending = 0;
    const PhaseBlocks* blocks = nullptr;
    double endcap_force = 0;
    const double* residual100 = nullptr;
    double pressure = 0;
    int nshakedown = 0;
    double sworst_t = 0, sworst_b = 0;
    const WallProfiles* profiles = nullptr;
    const double *xpos100 = nullptr, *membrane100 = nullptr, *misalign100 = nullptr, *bend100 = nullptr;
    double scf_od = 0;  // the grow step sets it to 1 once it has used it
    int nblock = 0, nyears = 0, phase = 0;
};

// Where one flaw stage of a phase lies and what its grow step writes: the pipe and crack case (working
// length unit), the crack-case words, the current flaw (in: the stage's start flaw; out: the flaw where
// it stopped), the period counter and sub-step index, the stage's code, its block damage and histories,
// and the library words of the run.
struct PhaseStageFrame {
    int nclad = 0;
    double wall = 0.0, tc = 0.0, rmean = 0.0;
    int nccode = 0;
    std::string& word;
    std::string& variant;
    double& acrack;
    double& ccrack;
    double& ycrack;
    int& nperiod;
    int& substep;
    int ntransition = 0;
    int& lstage;
    double* damage_h = nullptr;
    double* damage_l = nullptr;
    SizeHistory& size_history;
    OffsetHistory& offset_history;
    int stage = 0;
    GrowthStageWords words;  // the library words the grow step reads and leaves, from the run
};

// One flaw stage from the current flaw (working length unit): the plain or clad grow step.
void grow_phase_stage(PhaseStage& ps, PhaseStageFrame& f);

// The stage's size history in the caller's units (u the length unit factor; wall and rmean in the
// working unit), each size held within the database flaw-size limits. Points 1..kmax are converted;
// point 3 is a full size for an embedded flaw, or always when k3_full.
void history_to_caller_units(SizeHistory& size_history, OffsetHistory& offset_history, int stage, int nccode, int kmax,
                             bool k3_full, double u, double wall, double rmean);

// Life of service stage s from the period counter the grow step returned: the periods completed
// (nperiod - 1), or nperiod when that would fall below the previous stage's; nperiod then holds the
// period in which the next stage starts.
void stage_life(int* life, int s, int& nperiod);

// Whether stage s's block percentages go into the damage tables: a first stage that completed a
// period, a later stage that ran more than a period, or a stage that ended in the last period.
bool stage_damage_written(const int* life, int s);

}  // namespace corvane
