#pragma once
// Bending of the pipe section under the reeling strain, as the reeling runs hand it to their cycle
// histories: loading and reverse bend stresses and section factors, those of the pre-strained curve,
// the surface residual stresses, and the 100-point profiles they give with the pipe-bend
// distribution. Constant-strain mode keeps one set; history mode one set per strain step (1..100).

namespace corvane {

inline constexpr int kReelSteps = 100;  // strain steps of a reeling history

// The strain of step k (from 1) of a reeling history given in percent, as a fraction. A step bends the
// pipe on or off the reel by the size of its strain; the sign only tells the direction of the bend, and
// each step already loads the flaw by its loading bend and its reverse bend.
double reel_step_strain(const double* strains_percent, int k);

struct ReelBending {
    // The set in use by the cycle history (replaced per step in history mode and at the pre-strain switch).
    double bend_stress = 0, bend_stress_rev = 0, bend_factor = 1, bend_factor_rev = 1;
    double bend_stress_mono = 0, bend_factor_mono = 1;
    double profile[101] = {}, profile_rev[101] = {}, profile_mono[101] = {};
    // Per strain step k at [k - 1].
    double step_bend_stress[kReelSteps] = {}, step_bend_stress_rev[kReelSteps] = {};
    double step_bend_factor[kReelSteps] = {}, step_bend_factor_rev[kReelSteps] = {};
    double step_bend_stress_mono[kReelSteps] = {}, step_bend_factor_mono[kReelSteps] = {};
    double step_profile[kReelSteps][101] = {}, step_profile_rev[kReelSteps][101] = {};
    double step_profile_mono[kReelSteps][101] = {};
    // Surface residual stresses: of the loading curve, and as reported (those of the pre-strained
    // curve when it is evaluated).
    double residual_outer = 0, residual_inner = 0;
    double residual_max = 0, residual_min = 0;
};

// Inputs of the bending evaluation (lengths in the working length unit).
struct ReelSection {
    double od = 0, t = 0, ttclad = 0;
    int nclad = 0, nreel_mono_curve = 0;
    double E = 0, yield = 0, E_clad = 0, yield_clad = 0, mono_yield = 0;
    const double *curve_s = nullptr, *curve_p = nullptr, *rev_s = nullptr, *rev_p = nullptr;
    const double *mono_s = nullptr, *mono_p = nullptr;
    // Modulus and yield of the section: area-weighted over the clad and base for clad pipe.
    double section_E() const;
    double section_yield() const;
    // Reeling below 0.05 Y/E of the section is elastic.
    bool plastic(double eps) const { return sp_elastic_limit() <= eps; }
    double sp_elastic_limit() const;
};

// Bending for strain eps into the current set of b (loading, reverse and pre-strained values, residuals
// and the three profiles from bend_profile100). Clad pipe forms no pre-strained values of its own: they
// repeat the loading values.
void reel_bending_evaluate(const ReelSection& s, double eps, const double* bend_profile100, ReelBending& b);

// Constant-strain mode: the current set for eps. History mode: one set per step k = 1..nsteps from
// reel_strain_array(k) percent into the step arrays; the current set and eps are those of the last step.
void reel_bending_all(const ReelSection& s, int nhistory, int nsteps, const double* reel_strain_array, double& eps,
                      const double* bend_profile100, ReelBending& b);

}  // namespace corvane
