#pragma once
// Reeling cycle step: one strain step of pre-service reeling. The flaw is tested against the
// re-characterisation rules, grown at every crack-front point by da = C D^m with D the crack-driving
// value of the reverse bend, and tested again. Status: 0 grown; 11 (30) already beyond a rule before
// growth, returned unchanged with zero increments; 12 (31) beyond a rule after growth. 30 and 31 mark an
// embedded flaw whose centre lies beyond mid-wall. Lengths in the working length unit.
#include <string>

#include "growth/reel_history.hpp"

namespace corvane {

// What a cycle step reads besides the layers' reeling material: the step (option, switch, reel and
// strain step), the flaw (a, c, a_again, y) and the strain, the reverse-loading curve, the radius, wall
// and clad layer, and the reverse bend (its stress, the profile grid, its profile and factor).
struct ReelStepCase {
    int ioption, flag, reel, istep, nccode;
    double a, c, a_again, y, eps;
    const double *rev_stress, *rev_plstrain;
    double rmean, t, ttclad;
    double bend_stress_rev;
    const double *xpos100, *profile_rev;
    double bend_factor_rev;
};

// What a cycle step writes: the increments of the crack-front points and of the ligament, the crack-case
// words, the flaw after the step and its status.
struct ReelStepResults {
    double &da1, &da2, &da3, &dy;
    std::string &case_word, &case_variant;
    double &a_after, &c_after, &y_after;
    int& status;
};

// Plain pipe: the base layer's material and law (coef, expo).
void reel_cycle_step(const ReelStepCase& s, int& run_status, const ReelLayer& base, const ReelStepResults& out);

// Clad pipe: the base and clad layers' material and laws.
void reel_cycle_step_clad(const ReelStepCase& s, int& run_status, const ReelLayer& base, const ReelLayer& clad,
                          const ReelStepResults& out);

}  // namespace corvane
