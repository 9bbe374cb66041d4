#pragma once
// The steps of the load-capacity driver (load_capacity_ductile), each callable on its own by the tests:
// the set-up of a call, the initiation factor and the start values, the tearing scans at points 1 and 3,
// the governing point and the tear at point 2 under the instability loads.
#include <utility>

#include "critical/ductile_case.hpp"

namespace corvane::detail::load_capacity_steps {

// How a tearing scan ended.
struct TearScan {
    double F = 0.0;  // factor of the last step
    double da = 0.0;  // tear at the point (one step back when the scan ended on a search status)
    int word = 0;  // search status of the last step
    bool at_initiation = false;  // the factor falls as soon as tearing starts
    double first_F = 0.0;  // factor of the first step
};

// State of one call: the case, its load groups, the initial flaw in the working unit and the start
// values of the searches.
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
    double Xinit = 0.0, Fstart = 0.0;  // initiation factor, factor at the start of tearing
};

// Set-up of a call: the run's words, the case, the uniform residual profile and the initial flaw.
CapacityFrame capacity_frame(const int* integers, const double* properties, const double* curve_stress,
                             const double* curve_plstrain, const double* xpos100, const double* membrane_profile100,
                             const double* bend_profile100, const double* misalign_profile100,
                             double* residual_profile100);

// One search of the load factor for the flaw (a, e) at the toughness (jmat, jmat_clad) from the start
// values fs1, fs3; returns the search status.
int capacity_search(CapacityFrame& fr, double jmat, double jmat_clad, double a, double e, double fs1, double fs3,
                    int mode, double& f1, double& f3);

// Load factors of the initial flaw at `scale` times the toughness; when `checked`, a search that cannot
// give one ends the call.
std::pair<double, double> initial_factors(CapacityFrame& fr, double scale, const char* what, bool checked);

// The initiation factor and the factors at the start of tearing.
void start_factors(CapacityFrame& fr);

// Tearing scan at point 1 (front) or 3 of the flaw of the frame, from the start values of
// start_factors(): the tear at which the factor is highest.
TearScan tear_scan(CapacityFrame& fr, int point);

// The point that governs the instability and its factor and tears.
struct Governing {
    double Xcrit = 0.0, da1 = 0.0, da3 = 0.0;
    int point = 1;
    int final_code = 0;  // tear status of the call
    int unstable_at = 0;  // point unstable as soon as tearing starts, or 0
};

// Front pass, then the tip-3 pass of an embedded flaw: point 3 governs only with a lower factor.
Governing governing_point(CapacityFrame& fr);

// Tear at point 2 under the loads at the instability factor Xcrit.
double tear_at_point_2(CapacityFrame& fr, double Xcrit);

}  // namespace corvane::detail::load_capacity_steps
