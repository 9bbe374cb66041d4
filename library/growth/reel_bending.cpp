/*
 * Turns a reeling strain into the bending stresses, section factors, surface residuals and
 * profiles that load the flaw in the cycle histories. In constant-strain mode the evaluation runs
 * once; in history mode it runs once per strain step, overwriting the current set in ReelBending,
 * which is then copied to that step's slot. The strain is compared with the elastic limit of the
 * section to choose between a linear and a curve-based solution, and for clad pipe the limit rests
 * on area-weighted properties.
 */
#include "growth/reel_bending.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "collapse_j/reel_strain_bend_stress.hpp"
#include "core/numerics.hpp"
#include "core/stop.hpp"

namespace corvane {

namespace {

double area_weighted(const ReelSection& s, double clad_value, double base_value)
{
    if (s.nclad != 1) return base_value;
    const double ro = s.od / 2.0, ri = ro - s.t, rc = ri + s.ttclad;
    // Ring areas with the common factor pi left out. With od 20, t 2 and ttclad 0.5 the radii are
    // 10, 8 and 8.5, so the clad weighs 8.25/36 and the base 27.75/36. A zero wall would divide by
    // zero.
    return ((rc * rc - ri * ri) * clad_value + (ro * ro - rc * rc) * base_value) / (ro * ro - ri * ri);
}

}  // namespace

double ReelSection::section_E() const { return area_weighted(*this, E_clad, E); }
double ReelSection::section_yield() const { return area_weighted(*this, yield_clad, yield); }
double ReelSection::sp_elastic_limit() const { return sp(0.05) * section_yield() / section_E(); }

double reel_step_strain(const double* strains_percent, int k) { return std::fabs(strains_percent[k - 1]) * sp(0.01); }

void reel_bending_evaluate(const ReelSection& s, double eps, const double* bend_profile100, ReelBending& b)
{
    const double E = s.section_E(), Y = s.section_yield();
    if (s.plastic(eps)) {
        reel_strain_bend_stress(s.od, s.t, E, Y, s.curve_s, s.curve_p, s.rev_s, s.rev_p, eps, b.bend_stress,
                                b.bend_stress_rev, b.residual_outer, b.residual_inner, b.bend_factor,
                                b.bend_factor_rev);
        b.residual_max = b.residual_outer;
        b.residual_min = b.residual_inner;
        b.bend_stress_mono = b.bend_stress;
        b.bend_factor_mono = b.bend_factor;
        if (s.nclad != 1 && s.nreel_mono_curve > 0) {
            double r3 = 0, r4 = 0;
            // The reverse outputs are passed again and take what this second solution writes,
            // while r3 and r4 keep the loading curve's own residuals from being overwritten.
            reel_strain_bend_stress(s.od, s.t, s.E, s.mono_yield, s.mono_s, s.mono_p, s.rev_s, s.rev_p, eps,
                                    b.bend_stress_mono, b.bend_stress_rev, r3, r4, b.bend_factor_mono,
                                    b.bend_factor_rev);
            b.residual_max = r3;
            b.residual_min = r4;
        }
    } else {
        // Linear elastic: a strain of 0.0001 at a modulus of 200000 gives 20 for all three
        // stresses.
        b.bend_stress = b.bend_stress_rev = b.bend_stress_mono = eps * E;
        b.bend_factor = b.bend_factor_rev = b.bend_factor_mono = 1.0;
        b.residual_outer = b.residual_inner = b.residual_max = b.residual_min = 0.0;
    }
    // Fills entries 0 to 99; entry 100 of the 101-long arrays stays as it was.
    for (int i = 0; i < 100; ++i) {
        b.profile[i] = b.bend_factor * b.bend_stress * bend_profile100[i];
        b.profile_rev[i] = b.bend_factor_rev * b.bend_stress_rev * bend_profile100[i];
        b.profile_mono[i] = b.bend_factor_mono * b.bend_stress_mono * bend_profile100[i];
    }
}

void reel_bending_all(const ReelSection& s, int nhistory, int nsteps, const double* reel_strain_array, double& eps,
                      const double* bend_profile100, ReelBending& b)
{
    if (nhistory == 0) {
        reel_bending_evaluate(s, eps, bend_profile100, b);
        return;
    }
    // The entry refuses such counts; a caller that did not must not write past the step arrays.
    if (nsteps > kReelSteps)
        stop_message("[STOP.reel_bending_all]: " + std::to_string(nsteps) +
                     " strain steps are more than the 100 of a reeling history!");
    for (int k = 1; k <= nsteps; ++k) {
        eps = reel_step_strain(reel_strain_array, k);
        reel_bending_evaluate(s, eps, bend_profile100, b);
        const int j = k - 1;
        b.step_bend_stress[j] = b.bend_stress;
        b.step_bend_stress_rev[j] = b.bend_stress_rev;
        b.step_bend_factor[j] = b.bend_factor;
        b.step_bend_factor_rev[j] = b.bend_factor_rev;
        b.step_bend_stress_mono[j] = b.bend_stress_mono;
        b.step_bend_factor_mono[j] = b.bend_factor_mono;
        std::copy(b.profile, b.profile + 101, b.step_profile[j]);
        std::copy(b.profile_rev, b.profile_rev + 101, b.step_profile_rev[j]);
        std::copy(b.profile_mono, b.profile_mono + 101, b.step_profile_mono[j]);
    }
}

}  // namespace corvane
