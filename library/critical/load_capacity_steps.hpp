#pragma once
// The steps of the load-capacity driver (load_capacity_ductile), each callable on its own by the tests:
// the set-up of a call, the initiation factor and the start values, the tearing scans at points 1 and 3,
// the governing point and the tear at point 2 under the instability loads.
#include <utility>

#include "core/state.hpp"
#include "critical/ductile_case.hpp"
#include "critical/load_factor_search.hpp"

namespace corvane::detail::load_capacity_steps {

// How a tearing scan ended.
struct TearScan {
    double F = 0.0;  // factor of the last step; the greatest converged one when the scan ended on a status
    double da = 0.0;  // tear at the point (that of the greatest factor when the scan ended on a status)
    int word = 0;  // search status of the last step
    bool at_initiation = false;  // the factor falls as soon as tearing starts
    double first_F = 0.0;  // factor of the first step
    bool found = true;  // false: no step gave a converged factor, or J at zero load stays above the resistance
    double da_start = 0.0;  // tear where the path starts: the first tear, or where J at zero load meets the J-R curve
};

// State of one call: the case, its load groups, the initial flaw in the working unit, the start values
// of the searches and the run status word its steps write.
struct CapacityFrame {
    DuctileCase dc;
    int code = 0;
    int fm = 0, fb = 0, fp = 0;  // load groups scaled by the factor (membrane, bending, pressure)
    double u = 1.0;  // length unit factor
    double a0 = 0.0;  // initial depth (half-height, half-length) in input units
    double a0w = 0.0, cw = 0.0, tw = 0.0, tcw = 0.0, rmw = 0.0, riw = 0.0, e0w = 0.0;
    double da0_1 = 0.0, da0_3 = 0.0;  // first tear of points 1 and 3
    int flag_word = 1;
    const double *cs, *cp, *xpos, *membrane, *bend, *misalign;
    double* residual;
    double fs1 = 0.0, fs3 = 0.0;  // factors at the start of tearing (search start values)
    double Xinit = 0.0, Fstart = 0.0;  // initiation factor, factor at 1 % of the toughness
    bool init_found = false;  // the initiation search converged
    bool init_at_zero = false;  // no such factor: J at zero load factor already reaches the toughness
    bool start_found = false;  // the search at 1 % of the toughness converged (else Fstart is 0)
    int* run_word = &g::run_status;  // the run status word the J routines and the searches count in
};

// Set-up of a call: the run's words (the run status word cleared), the case, the uniform residual profile
// and the initial flaw.
CapacityFrame capacity_frame(const int* integers, const double* properties, const CaseProfiles& in,
                             double* residual_profile100);

// Inputs of the load-factor searches of the frame at the toughness (jmat, jmat_clad).
ScanArgs capacity_scan_args(const CapacityFrame& fr, double jmat, double jmat_clad);

// One search of the load factor for the flaw (a, e) at the toughness (jmat, jmat_clad) from the start
// values fs1, fs3; returns the search status.
int capacity_search(CapacityFrame& fr, double jmat, double jmat_clad, double a, double e, double fs1, double fs3,
                    int mode, double& f1, double& f3);

// Load factors of the initial flaw at `scale` times the toughness and the search status; a flaw beyond
// the database limits ends the call.
std::pair<double, double> initial_factors(CapacityFrame& fr, double scale, const char* what, int& status);

// The initiation factor and the factors at the start of tearing. A search without convergence gives no
// factor: init_found or start_found stays false (the tearing searches then start at the middle of their
// range). Where the initiation search finds none because J at zero load factor (the residual stress and
// the static loads alone) already reaches the toughness, init_at_zero is set and Xinit is 0.
void start_factors(CapacityFrame& fr);

// Whether J of the initial flaw at zero load factor reaches the initiation toughness at point 1, or at
// tip 3 of an embedded flaw.
bool initiates_at_zero_load(CapacityFrame& fr);

// Margin (R - J) / R of J at zero load factor against the resistance R at the tear da of point 1 (front)
// or 3, on the flaw torn by da; false when that flaw lies beyond the database limits.
bool zero_load_margin(CapacityFrame& fr, int point, double da, double& margin);

// Tear at which the tearing path of point 1 or 3 starts: the first tear, or, where J at zero load (the
// residual and the unscaled loads alone) already exceeds the resistance there, the tear at which it
// meets the J-R curve. False when J at zero load stays above the resistance over the valid tear (or up
// to the database limits).
bool path_start(CapacityFrame& fr, int point, double& da_start);

// Tearing scan at point 1 (front) or 3 of the flaw of the frame, from the start values of
// start_factors(): the tear at which the factor is highest. A path that starts where J at zero load meets
// the J-R curve rises from a factor of 0 and is stepped from one step beyond that tear.
TearScan tear_scan(CapacityFrame& fr, int point);

// The point that governs the instability and its factor and tears.
struct Governing {
    double Xcrit = 0.0, da1 = 0.0, da3 = 0.0;
    int point = 1;
    int final_code = 0;  // tear status of the call
    int unstable_at = 0;  // point unstable as soon as tearing starts, or 0
    bool found = true;  // false: a scan found no load factor
};

// Front pass, then the tip-3 pass of an embedded flaw: point 3 governs only with a lower factor.
Governing governing_point(CapacityFrame& fr);

// Tear at point 2 under the loads at the instability factor Xcrit.
double tear_at_point_2(CapacityFrame& fr, double Xcrit);

}  // namespace corvane::detail::load_capacity_steps
