#pragma once
// The steps of the critical-size driver (crit_size_ductile), each callable on its own by the tests: the
// set-up of a call, the initiation sizes, one trial final size's tear, the instability test, the maximum
// search of the initial size at one crack-front point and the tears of the critical flaw.
#include "core/state.hpp"
#include "critical/ductile_case.hpp"

namespace corvane::detail::crit_size_ductile_steps {

// State of one call: its arguments, the case with its profiles, the flaw in the working unit, the
// tearing range of initiation sizes and the run status word its steps write.
struct CritFrame {
    const int* integers;
    const double* properties;
    const double *cs, *cp, *xpos, *membrane, *bend, *misalign;
    double* residual;
    int* lstop;
    DuctileCase dc;
    DuctileCase as_read{};  // the case as read: a trial final size replaces its flaw size
    double resultant = 0.0;
    double total[101] = {}, primary[101] = {};  // the case's profiles
    int code = 0;
    double f = 1.0, c = 0.0, p = 0.0, t = 0.0, tc = 0.0, rm = 0.0;
    bool full_size = false;  // heights and lengths reported as full sizes
    double s_lo = 0.0, s_hi = 0.0;  // initiation at 0.01 Jmat and at the resistance of the valid tear
    int* run_word = &g::run_status;  // the run status word the J routines count in
};

// Set-up of a call: the run's words (the run status word cleared), the case, the uniform residual
// profile and the case's profiles.
void set_up_crit_frame(CritFrame& fr);

// Initiation size of the case's flaw at the toughness (jmat, jmat_clad), in the working unit.
double initiation_size(CritFrame& fr, double jmat, double jmat_clad);

// The stable tear at `point` (1 or 3) of the case's flaw, taken as a trial final size, on the curve and
// profiles in with the residual profile, in the working unit into tear1 or tear3 (tear2 is not written);
// the status of the scan. The J routines count in run_status.
void trial_case_tears(DuctileCase& dc, const CaseProfiles& in, const double* residual, int point, double& tear1,
                      double& tear2, double& tear3, int& status, int& run_status);

// Tear at `point` of one trial final size af: the case as read with af (in input units, a full size
// where the driver reports full sizes) as its flaw size. The frame's lstop is 1 when the status is
// positive.
double trial_tear(CritFrame& fr, double af, int point, int& st);

// Instability at the maximum: J of the flaw torn a further 5 % against the resistance there.
bool unstable(CritFrame& fr, double af, double d, int point);

// Outcome of the maximum search at one crack-front point.
struct Phase {
    double af = 0.0, d = 0.0, a0 = 0.0;
    int status = 0;
    bool no_tear = false;  // a0 falls from the first trial on
};

// The maximum of the initial size over the trial final sizes at one crack-front point, over the tearing
// range s_lo..s_hi of the frame.
Phase maximum_search(CritFrame& fr, int point);

// Tears at every point of the critical flaw of initial size a0 just below the applied loads.
void critical_flaw_tears(CritFrame& fr, double a0, double& a1tear, double& a2tear, double& a3tear);

}  // namespace corvane::detail::crit_size_ductile_steps
