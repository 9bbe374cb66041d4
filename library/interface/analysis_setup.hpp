#pragma once
// Set-up and input check of one analysis call: the working 100-point material curves (service, reel,
// shifted reel, reel pre-strain, ratchet, shifted ratchet, ratchet pre-strain; clad/base composites for
// a clad pipe), the through-wall profiles on the grid x = i/99 and the coefficient tables of the
// J solutions for the pipe's D/t (clamped to [10, 200]).
//
// Set-up error codes (error word; 0 when every check passed):
//   1/2   service table: stresses / plastic strains not strictly increasing (or constants refused: 1)
//   3/4   reeling table          5/6   pre-strained reeling table
//   7/8   ratcheting table       9/10  pre-strained ratcheting table
//   11/12 clad service table     13/14 clad reeling table      15/16 clad ratcheting table
//   17    tabulated membrane profile: positions not strictly increasing from above -1
//   18    tabulated pipe-bend profile: the same
//   19    tabulated residual stress profile: the same
// A failed check ends the set-up at once; what was written before it stays written.

namespace corvane {

// What a set-up reads: the integer and property vectors, the input tables of the service, reeling and
// ratcheting curves (base metal, then clad layer), the tabulated membrane and pipe-bend profiles (the
// weld profiles are written into them when they are not tabulated), the residual stress table and the
// monotonic (pre-strain) reeling and ratcheting tables.
struct SetupInputs {
    const int* integers = nullptr;
    const double* properties = nullptr;
    const double *stress_service = nullptr, *plstrain_service = nullptr;
    const double *stress_reel = nullptr, *plstrain_reel = nullptr;
    const double *stress_ratchet = nullptr, *plstrain_ratchet = nullptr;
    const double *stress_service_clad = nullptr, *plstrain_service_clad = nullptr;
    const double *stress_reel_clad = nullptr, *plstrain_reel_clad = nullptr;
    const double *stress_ratchet_clad = nullptr, *plstrain_ratchet_clad = nullptr;
    double *xmembrane = nullptr, *smembrane = nullptr, *xpipebend = nullptr, *spipebend = nullptr;
    const double *xot = nullptr, *residual = nullptr;
    const double *reel_monostress = nullptr, *reel_monoplstrain = nullptr;
    const double *ratchet_monostress = nullptr, *ratchet_monoplstrain = nullptr;
};

// What a set-up writes (the caller's storage, 101 values each): the residual grid and profile, the
// working reeling, shifted reeling, service, ratcheting and shifted ratcheting curves, the pre-strain
// reeling and ratcheting curves, the profile grid and the membrane and pipe-bend profiles.
struct SetupOutputs {
    double *residual_grid = nullptr, *residual_profile = nullptr;
    double *reel_stress = nullptr, *reel_plstrain = nullptr;
    double *reel_shift_stress = nullptr, *reel_shift_plstrain = nullptr;
    double *service_stress = nullptr, *service_plstrain = nullptr;
    double *ratchet_stress = nullptr, *ratchet_plstrain = nullptr;
    double *ratchet_shift_stress = nullptr, *ratchet_shift_plstrain = nullptr;
    double *reel_pre_stress = nullptr, *reel_pre_plstrain = nullptr;
    double *ratchet_pre_stress = nullptr, *ratchet_pre_plstrain = nullptr;
    double *profile_grid = nullptr, *membrane_profile = nullptr, *pipebend_profile = nullptr;
};

void analysis_setup(const SetupInputs& in, const SetupOutputs& out, int& error);

// What the last set-up chose (for inspection): side selector of the coefficient tables and the D/t
// at which it built them (0 when it built none).
struct SetupChoices {
    int side_selector = 1;
    double d_over_t = 0.0;
};
const SetupChoices& last_setup_choices();

}  // namespace corvane
