#pragma once
// Load-factor search: for a flaw of fixed size, the factor F on the selected primary load groups
// (membrane: tension and a further membrane stress; bending; pressure with its hoop, end-cap and a
// further stress) at which J at crack-front point 1 (front scan) or point 3 of an embedded flaw (tip-3
// scan) reaches the toughness Jmat: steps of 1 % of the range up to the bound from 2.5 sy, each
// overshoot stepped back with a quarter step. Lengths in the working unit.
// Status: 0 converged, 16 the flaw lies beyond the database size limits (no J evaluated; the factor
// of the scan's previous call is returned), 17 no convergence in 200 counts (the bound is returned).
#include <string>

#include "core/state.hpp"

namespace corvane {

// Load groups scaled by the factor: flags of 0 or 1 with at least one at 1. Other sets are refused
// (the analysis stops naming the flags).
void check_load_groups(int nloadvar_mem, int nloadvar_bend, int nloadvar_press);

// Inputs of a search, lengths in the working unit: the flaw's half length and the pipe, the loads at
// F = 1 and the groups the factor scales (flags of 0 or 1), the profiles (100 points), the base and clad
// materials and toughness.
struct ScanArgs {
    double c, t, tc, rmean;
    double st, sb, p, sec, endcap;  // tension, bending, pressure, end-cap stress and force factor
    double sm2, sp2;  // further stresses scaled with the membrane and the pressure groups
    int fm, fb, fp;
    const double *xpos, *membrane, *bend, *residual;
    int nshakedown, nccode, nclad;
    double pois, elmod, sy;
    const double *cs, *cp;  // working curve: stresses and plastic strains
    double pois_c, elmod_c, sy_c, jmat, jmat_c;
};

// What the steps of one search write: the flaw (a raised to 1e-10, e of code 7 held within its database
// offsets), the flag word and crack-case words handed to the J routines (the caller's storage), the
// search's own copy of the run status word, the profiles of the current trial, and the run status word
// the copy is taken from and written back to (the run's own unless the caller names another).
struct ScanFrame {
    double& a;
    double& e;
    int& flag_word;
    std::string& case_word;
    std::string& case_variant;
    int run_status = 0;
    double primary[101] = {}, total[101] = {};
    int* run_word = &g::run_status;
};

// The search of the frame's flaw: mode 1 front scan, 2 both, 3 tip-3 scan (embedded flaws only). F1, F3
// and status are written by the scans that run. The frame's copy of the run status word is taken from the
// frame's run word at the start and written back at the end.
void load_factor_search(const ScanArgs& s, double f0_front, double f0_tip3, int mode, ScanFrame& fr, double& f1,
                        double& f3, int& status);

// One scan at crack-front point 1 (front) or 3 (tip 3) from the start value f0; returns its factor.
// The run status word is the frame's.
double load_factor_scan(int point, const ScanArgs& s, double f0, ScanFrame& fr, int& status);

// Upper end of the scans' range of factors (from a start value of 0): the loads at 2.5 sy less those of
// the unscaled groups, over the loads of the scaled groups.
double load_factor_bound(double tension, double bending, double pressure, double membrane2, double pressure2,
                         int nloadvar_mem, int nloadvar_bend, int nloadvar_press, double sy, double rmean, double t);

// Relative margin (Jmat - J) / Jmat at crack-front point `point` (1 or 3) of the frame's flaw at the
// load factor `factor`, evaluated as a trial of the scans. False, with no J evaluated, when the flaw lies
// beyond the database limits (a and e held in place as the scans do). The frame's copy of the run status
// word is taken from the frame's run word and written back, as a search does.
bool load_factor_margin(const ScanArgs& s, ScanFrame& fr, double factor, int point, double& margin);

// Clears what the scans keep from one call to the next (the factor a status-16 return reports), so
// that no case sees another's.
void load_factor_search_forget();

// Multiplies the worst-case tension, pipe bending and pressure (properties 259 to 261) whose load
// group flag is 1 by F; the end-cap factor (262) is never scaled. Flag sets outside the seven
// combinations leave the loads unchanged.
void scale_loads(const int* integers, double* properties, double factor);

}  // namespace corvane
