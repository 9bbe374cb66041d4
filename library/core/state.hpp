#pragma once
// Library-global words shared between the stress-intensity solutions, the runs, the searches and the
// analysis entry. The library is single-threaded and not re-entrant: one analysis runs at a time.
#include <cstdint>

namespace corvane::g {

// Aspect-ratio warning: set once (guarded) when a routine raises a flaw's length to its depth;
// cleared by the analysis entry and before every trial run of the allowable-flaw searches.
inline int aspect_warning = 0;
inline int aspect_warning_guard = 0;

// 0: an embedded flaw's ligament is measured from the outside surface, 1: from the inside surface.
inline int embedded_side = 0;

// 0 until the surface-flaw weight-function tables are prepared in the current run.
inline int run_status = 0;
// Set by the stress-intensity dispatch when a near-surface embedded flaw was evaluated.
inline int ec03_flag = 0;

// Analysis option of the call in progress. Design life Nd in periods: written only by the allowable-flaw
// searches (never reset); the growth integrators take their tolerance from it in options 8 and 9.
inline int analysis_option = 0;
inline int design_life = 0;

// Length unit factor: 1 for inches, 0.001 for millimetres (the runs work in metres).
inline double length_unit_factor = 1.0;

// Growth-percentage switch and the scaled maximum/minimum pressure of each load block.
inline int growth_pct_switch = 0;
inline double smax_pressure_blk[1000] = {};
inline double smin_pressure_blk[1000] = {};

// Left by the growth integrators: sub-step fraction, sub-step index and overflow flags (2 x 3).
inline double substep_fraction = 1.0;
inline int substep_index = 0;
inline int substep_overflow[2][3] = {};

// Written by the ratcheting run for every block and stage, read by the ratchet cycle step.
inline double crackface_pressure_max = 0.0;
inline double crackface_pressure_min = 0.0;
inline int front_point_count = 0;

}  // namespace corvane::g
