#pragma once
// The steps of an analysis call (run_call), each callable on its own by the tests: the opening of a call
// with its frame and the set-up of the case, one step per analysis option with the table that picks it,
// and the closing steps that pack the results.
#include <optional>

#include "interface/entry.hpp"

namespace corvane::detail::run_call_steps {

// The arguments of one call, as the entry takes them.
struct Args {
    int* integers;
    double* properties;
    const double *stress_service, *plstrain_service, *stress_reel, *plstrain_reel;
    const double *stress_service_clad, *plstrain_service_clad, *stress_reel_clad, *plstrain_reel_clad;
    const double *stress_ratchet, *plstrain_ratchet, *stress_ratchet_clad, *plstrain_ratchet_clad;
    const double *reel_monostress, *reel_monoplstrain, *ratchet_monostress, *ratchet_monoplstrain;
    const double* reel_strain_array;
    double* cycles;
    const double* cycles_install;
    const double* install[6];  // max/min tension, max/min bend, max/min pressure
    const double* service[6];
    double* ratchet[6];
    double *xmembrane, *smembrane, *xpipebend, *spipebend;
    const double *xot, *residual;
    double *outputs, *damage_height, *damage_length, *damage_height_install, *damage_length_install;
    double *fac_curves, *assess_point, *vals_max;
    int* iout;
};

// State of one analysis call: the arguments and the entry copies of the elements consulted after the run.
struct CallFrame {
    const Args& a;
    int ioption, nfad, nccode;
    double wall;  // the wall, the clad layer included
    EntryResults& r;
};

// The call's frame: the option, FAD switch, crack code and wall (clad layer included) of the case.
CallFrame call_frame(const Args& a);

// Resets, consistency rules and the input dump of a call, before its entry copies are taken.
void open_call(const Args& a, int debug_switch);

// Table checks and the analysis set-up (materials, profiles); returns the set-up error (0: none), the
// call's iout then written for it.
int set_up_case(const Args& a, int debug_switch);

// The opening of a call: its resets, frame, units and set-up; none on a set-up error (iout written).
std::optional<CallFrame> open_case(const Args& a, int debug_switch);

// The step of each analysis option: runs the option's analysis and its FAD output into the entry's
// results.
void option_1(const CallFrame& c);
void option_2(const CallFrame& c);
void option_3(const CallFrame& c);
void option_4(const CallFrame& c);
void option_5(const CallFrame& c);
void option_6(const CallFrame& c);
void option_7(const CallFrame& c);
void option_8(const CallFrame& c);
void option_9(const CallFrame& c);
void option_10(const CallFrame& c);
void option_11(const CallFrame& c);
void option_12(const CallFrame& c);
void option_ductile(const CallFrame& c);  // options 13, 14 and 15

using OptionStep = void (*)(const CallFrame&);

// The step of an option, or null (an option without a step runs nothing).
OptionStep option_step(int ioption);

// Closing steps from the release of the weight-function tables to iout.
void closing_steps(const Args& a, int debug_switch, int nccode, int nfad);

}  // namespace corvane::detail::run_call_steps
