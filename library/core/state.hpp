#pragma once
// Library-global words shared between the stress-intensity solutions, the runs, the searches and the
// analysis entry. The library is single-threaded and not re-entrant: one analysis runs at a time.
//
// Registry of the library's static storage (about 8.2 MB in all). Every writable file-scope and
// function-local static object of the library is listed here under its source file: a column of names
// (a function's own statics after its name, "func() a b"; a trailing comma runs the names on to the
// next line) with the lifetime beside them, then prose further in. A test lists the library's objects
// and fails on one that is not in its file's column of names (the words of the prose name nothing).
// Lifetimes:
//   call  working storage of one routine call, written before it is read in every call;
//   run   kept through one analysis call, or one run or trial run inside it, and set up again by the
//         next (the analysis entry, the run or the search that owns it resets or overwrites it);
//   kept  kept across calls: a kept result (a Kept object of core/kept.hpp, or kept storage registered
//         with it: forget_all_kept() drops them all, and with kept results off none is served but the
//         kept tables of constants of a method, served either way: the Gauss-Legendre rules (g_rules)
//         and the surface-flaw node ratios (g_node_ratios); each has a table test that compares kept
//         with fresh results and printed lines), or a value that a routine's rule carries to its next
//         call.
// Constant tables (built-in data, labels, banners) are not state and are not listed.
//
// core
//   this file (corvane::g)         the words below, each marked with its lifetime
//   channels.cpp  channels() open  run: the open output channels; the entry closes its channels on return
//   gauss.cpp     g_rules          kept table: the last 16 Gauss-Legendre rules, by number of points
//                                  and precision; a caller holds the rule it uses; constants of the
//                                  method, served with kept results off too
//   kept.cpp      g_kept_list      kept: the kept objects of the library, listed as they are set up
//                 g_kept_on        kept: kept results on or off
//                 g_open_record    call: the open warning records of the kept results being worked out
//   stop.cpp      g_warnings       kept: count of the warning lines printed so far
// stress_intensity
//   sc17.cpp      g_state[2]       run: weight-function tables of instances A and B, prepared when
//                                  a run starts and released at its end (or after a stop)
//                 g_tables[2], g_tables_kept   kept: the reference tables, worked out once, and
//                                  the kept storage that forget_all_kept() drops them through
//                 g_profiles       kept result: the last eight profiles evaluated with the slopes of their
//                                  segments, by spacing, point count and the points down to the flaw's
//                                  depth bit for bit
//                 g_profile_serial kept: the serial of the last profile taken in (never reused)
//                 g_nodes          kept result: quadrature nodes of the last two depths with their factors
//                                  of the depth and profile segments, by depth, profile spacing and count
//                 g_polynomials    kept result: their weight-function polynomials, by the same and the
//                                  five variable coefficients (the last two)
//                 g_cosines        kept result: node cosines of the kept passes (fixed nodes)
//                 g_node_ratios    kept table: each kept node's own depth ratio (1 + cos) / 2 with its
//                                  powers; constants of the method, served with kept results off too
//                 g_powers         kept result: powers 0.5 and 1.5 of the last four depth ratios seen at
//                                  each node of the kept passes, by the ratio bit for bit
//                 g_coefficients   kept result: weight-function coefficients and located cell of the last
//                                  flaw
//                 g_kept_k         kept result: K of the last four profiles evaluated, with the warning
//                                  of a K that did not converge
//                 g_kept_pass_limit  kept: passes of the quadrature whose nodes are kept (8; tests lower it
//                                  to compare with nodes worked out afresh)
//                 g_last_passes    kept: diagnostic count of the passes the last quadrature took
//   ksol.cpp      sc17_status_copy, sc17_adapter() xa sa xb sb, ksol_flaw() X S, ksol_select() tips,
//                 sc17_call_od() sigma, sc17_call_id() sigma        call
//   coef_tables.cpp coef_set_a, coef_set_b, interaction_block_a,
//                 interaction_block_b   run: the J solutions' tables, built by the set-up and the runs
//                 g_refined_a, g_refined_b   kept result: last refinement of each table set, by side
//                 g_grids_a, g_grids_b       kept result: last grids of each table set, by side and D/t
//                 g_dt_stage, g_aspect_stage   call
//   hermite.cpp   g_slopes         kept result: the tangent slopes of the points of the last hermit0
//                                  call, by every point bit for bit
//                 g_calls          kept: diagnostic count of hermit0 calls
//   weld_toe.cpp  g_node_sines     kept result: sines of the 200 fixed quadrature angles
//                 g_depths         kept result: nodes, factors and profile intervals of the last 128 flaw
//                                  depths and walls
//                 mk_stress_profile() work mk_m mk_b kp_m kp_b P   call
// collapse_j
//   assessment.cpp work_relaxed, work_kr, work_lr, step_k           call
//   reel_tip.cpp  reel_relaxed, reel_primary, reel_total, reel_resultant, reel_kr, reel_lr   call
//   tearing.cpp   step_profile, tear_clad() resistance v            call
//   curve_fit.cpp g_m, g_v                                          call
//   write_detailed_j.cpp listing_run_status, primary, relaxed, total, rev_s, rev_p, listing_loads,
//                 listing_lr, listing_k, listing_je, listing_j, listing_kr   call
//   limit_load_plain.cpp g_neutral_angle   kept result: collapse pressure of the last arguments of
//                                  neutral_angle_surface
//                 g_surface_ratios kept result: part-through load ratios of the last 32 argument sets
//                 g_surface_terms  kept result: geometry, capacities and combined-load terms of the last
//                                  part-through flaw with a/c of at least 1e-6
//   limit_load_clad.cpp g_clad_pressure   kept result: collapse pressure of the last clad search
//                 g_clad_ratios    kept result: surface-flaw load ratios of the last 16 argument sets
//   j_factors.cpp g_surface_bounds kept by rule: parameter bounds of the last surface flaw, which a
//                                  flaw of another crack code keeps using
//   layer.cpp     mix_linear() result   kept by rule: the previous mixed value stands for a crack code
//                                  other than 3 or 4
// growth
//   integrator.cpp g_resume_plain, g_resume_clad   run: method state of the plain and clad
//                                  integrators, the sub-steps of the last period, which the next call of
//                                  the same run resumes inside (a run starts at sub-step 1)
//                 g_work           call: working storage of one integrator call, reached through the
//                                  call's frame
//                 g_kept_passes    kept result: the rates of the last two passes of plain pipe, by the
//                                  flaw, served while the run status word and switch flag are as they
//                                  left them; forgotten at the start of each integrator call
//                 g_call_work      run: work of the analysis call in progress, the work its stages and
//                                  periods brought, the work it has spent, and whether its work is used up
//   reel_history.cpp g_life_work, g_phase_work   run: working storage of the reeling life and phase
//                                  histories
//   reel_life_run.cpp g_life_run   run: working storage of one reeling life run
//   reel_service_run.cpp g_work    run: working storage of one reeling service run; the steps reach
//                                  it through the run's frame
//   yield_profile.cpp g_bend_part  call
//   services.cpp  growth_services() active   kept: the routine table of the runs (a test may put its
//                                  own routines in place for a scope)
// critical
//   ductile_case.cpp g_kept_profiles kept result: the capped profiles of the last 512 loads, by the five
//                                  loads, the capping modulus, crack code, shakedown switch, Neuber
//                                  routine and the serial of the curve and unit profiles
//                                  (stress_profiles_forget; the analysis entry drops it at every call)
//                 g_profile_arrays kept result: serial of the last curve and unit profiles, by the
//                                  profiles bit for bit
//                 g_arrays_serial  kept: the last serial given out (never reused)
//   maifs.cpp     g_outcome        kept: counts and exit of the last allowable-flaw search, read after
//                                  it (maifs_last_outcome); the copies of the caller's values a search
//                                  puts back and its runs' arrays are the search's own (its frame)
//   fad_details.cpp headings       call
//   final_state.cpp g_final        call
//   assess_fm_params.cpp relaxed, primary, total                    call
//   crit_size_no_tearing.cpp primary100, total100                   call
//   final_size_tearing.cpp primary100, total100                     call
//   assess_locus.cpp g_locus        call
//   load_factor_search.cpp front_state, tip3_state   kept by rule: each scan's last trial factor
//                                  (returned by a scan that stops at the database limits); the
//                                  load-capacity driver clears them at its start
//                                  (load_factor_search_forget)
// interface
//   entry.cpp     g_entry_storage  run: the entry's results, FAD history sets, curves and profiles;
//                                  the steps reach it through the call's frame
//   last_stop.cpp stored() message kept: message of the last internal stop until the next entry call
//   analysis_setup.cpp choices     run: the side selector and D/t of the call (last_setup_choices)
//                 clad_service_s, clad_service_p, clad_reel_s, clad_reel_p, clad_reel_shift_s,
//                 clad_reel_shift_p, clad_ratchet_s, clad_ratchet_p, clad_ratchet_shift_s,
//                 clad_ratchet_shift_p, weld_membrane, weld_pipebend   call
//   weld_scf.cpp  cap_m, cap_b, root_m, root_b   call
//                 toe_kept         kept result: the last two toe profiles, by toe width over the wall
//   clad_partition.cpp g_composite kept result: composite curves of the last five sets of layer
//                                  curves, by f, r_o, r_i, both moduli and the four curve arrays
//   material_builders.cpp work_stress, work_plstrain                call
//   calc_material.cpp table_stress, table_plstrain                  call
//   calc_weld.cpp work_membrane, work_pipebend, weld_grid, weld_membrane, weld_pipebend   call
#include <cstdint>

namespace corvane::g {

// [run] Aspect-ratio warning: set once (guarded) when a routine raises a flaw's length to its depth;
// cleared by the analysis entry and before every trial run of the allowable-flaw searches.
inline int aspect_warning = 0;
inline int aspect_warning_guard = 0;

// [run] 0: an embedded flaw's ligament is measured from the outside surface, 1: from the inside
// surface; set by the analysis entry.
inline int embedded_side = 0;

// [run] 0 until the surface-flaw weight-function tables are prepared in the current run.
inline int run_status = 0;
// [run] Set by the stress-intensity dispatch when a near-surface embedded flaw was evaluated.
inline int ec03_flag = 0;

// [run] Analysis option of the call in progress. [kept] Design life Nd in periods: written only by the
// allowable-flaw searches (never reset); the growth integrators take their tolerance from it in
// options 8 and 9.
inline int analysis_option = 0;
inline int design_life = 0;

// [run] Length unit factor: 1 for inches, 0.001 for millimetres (the runs work in metres).
inline double length_unit_factor = 1.0;

// [run] Growth-percentage switch and the scaled maximum/minimum pressure of each load block.
inline int growth_pct_switch = 0;
inline double smax_pressure_blk[1000] = {};
inline double smin_pressure_blk[1000] = {};

// [run] Left by the growth integrators: sub-step fraction, sub-step index and overflow flags (2 x 3).
inline double substep_fraction = 1.0;
inline int substep_index = 0;
inline int substep_overflow[2][3] = {};

}  // namespace corvane::g
