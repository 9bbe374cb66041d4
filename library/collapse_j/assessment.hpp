#pragma once
// Through-wall stress profile, J-based failure assessment diagram (FAD) curve and assessment point
// of one flaw (crack-front points: 1 deepest point / reference-side tip / through-wall tip,
// 2 surface points, 3 far tip of an embedded flaw).
#include <cmath>
#include <string>

namespace corvane {

// Index of (curve slot k, flaw stage m, crack-front point q, load step j), all 1-based, in a FAD
// result array of shape 2 x 3 x 3 x 100 (first index fastest).
constexpr int fad_index(int k, int m, int q, int j) { return (k - 1) + 2 * ((m - 1) + 3 * ((q - 1) + 3 * (j - 1))); }
inline constexpr int kFadArraySize = 2 * 3 * 3 * 100;

// Flaw, pipe, applied loads, material curve, profiles and layer materials of an assessment at given
// loads (the order of the routines' arguments): half length c, wall t, mean radius Rm, clad thickness tc;
// membrane and bending stress, pressure and end-cap factor; the working curve; base modulus E,
// area-weighted modulus E_w and Poisson's ratio nu; the flaw's crack code, the shakedown switch and the
// clad switch; the 100-point position, membrane, bending and residual profiles; the base and clad yield
// strengths, clad modulus and Poisson's ratio, area-weighted Poisson's ratio nu_w and plane-strain
// modulus Ep_w; the toughness Jmat of the base and the clad.
struct AssessCase {
    double c = 0.0, t = 0.0, Rm = 0.0, tc = 0.0;
    double sigma_m = 0.0, sigma_b = 0.0, p = 0.0, endcap = 0.0;
    const double* curve_stress = nullptr;
    const double* curve_plstrain = nullptr;
    double E = 0.0, E_w = 0.0, nu = 0.0;
    int nccode = 0, nshakedown = 0, nclad = 0;
    const double* xpos = nullptr;
    const double* membrane = nullptr;
    const double* bending = nullptr;
    const double* residual = nullptr;
    double sy = 0.0, sy_clad = 0.0, E_clad = 0.0, nu_clad = 0.0, nu_w = 0.0, Ep_w = 0.0;
    double jmat_base = 0.0, jmat_clad = 0.0;
};

// What an assessment writes, in the caller's storage: the run status word, the flaw depth a and the
// ligament (moved by the collapse solutions: a of code 8, the ligament of code 7 in clad pipe), the
// profiles at the loads (relaxed residual, primary, total; 100 points), their membrane resultant and
// the crack-case words.
struct AssessFrame {
    int& run_status;
    double& a;
    double& ligament;
    double* relaxed;
    double* primary;
    double* total;
    double& resultant;
    std::string& case_word;
    std::string& case_variant;
};

// Loads of one stress profile: membrane and bending stress, pressure, end-cap and hoop stress.
struct ProfileStepLoads {
    double sigma_m, sigma_b, p, sigma_ec, sigma_h;
};

// 100-point axial stress profile at x = i/99 from the membrane, end-cap and bending loads plus the
// residual distribution of the case (its curve, moduli, crack code, switches and profiles); the total
// is limited by a Neuber correction on the material curve when nshakedown is 0. Writes relaxed[100],
// primary[100], total[100] and the membrane resultant.
void stress_profile_100(const ProfileStepLoads& loads, const AssessCase& in, double* relaxed, double* primary,
                        double* total, double& resultant);

// Kr of a crack-front point, sqrt(Je/J). A point without driving force (J not above 0, as where K is
// 0) sits at the curve's elastic end, Kr 1, as the J estimate takes J/Je as 1 there.
inline double fad_kr(double je, double j) { return j > 0.0 ? std::sqrt(je / j) : 1.0; }

// Curve points of a crack-front point over n load steps (K and Kr of step j at k[j * stride],
// kr[j * stride]) where the total K closes the tip (K not above 0) at some steps, or the residual stress
// alone closes it (K straight back from the first two steps to no load below 0 by more than a tenth
// of a step's rise, so that the tip opens within the first step). A closed tip has no
// driving force: Je and J both vanish there and sqrt(Je/J) says nothing, nor does it while the tip is
// opening: at an open step next to a closed one, then while the curve climbs back by more than 0.002
// a step from the ratio of two small numbers or stands above the elastic end (Kr above 1). The
// closed steps and that recovery take the open-tip limit, the first curve point past the recovery:
// a tip closed at low loads sits at the value it recovers to, one closed at high loads at the last
// value before it closes, and one closed in between on the straight line between the two. A tip never
// open sits at Kr 1, the elastic end; a point never closed keeps its curve unchanged.
void closed_tip_curve(const double* k, double* kr, int n, int stride);

// The steps of a J-based FAD curve: Lr0 at the applied loads, then, when Lr0 is above 0, all applied
// loads scaled together in 100 equal steps up to Lr = 1.5; at step j the profiles (written to
// relaxed, primary, total, resultant), kr[j - 1][q - 1] = sqrt(Je/J) at the crack code's points q and
// lr[j - 1], the points of a tip closed at some steps as closed_tip_curve gives them. Returns Lr0;
// nothing is stepped or written when it is not above 0. The frame's a (code 8) and ligament (code 7,
// clad) may be changed by the collapse solutions.
double fad_curve_steps(const AssessCase& in, AssessFrame& fr, double kr[][3], double lr[]);

// Slot (k, m) of the FAD result arrays (kr_out, lr_out) a curve is stored at.
struct FadSlot {
    double* kr_out;
    double* lr_out;
    int k, m;
};

// J-based FAD curve: all applied loads scaled together in 100 steps up to Lr = 1.5; stores
// (Lr, Kr = sqrt(Je/J)) at (k, m, point, step) of lr_out / kr_out for the points of the crack code
// (a tip closed at some steps as closed_tip_curve gives them). The frame's relaxed profile is not
// written (the curve keeps its own). a (code 8) and the ligament (code 7, clad) may be changed by the
// collapse solutions.
void fad_curve_build(const AssessCase& in, AssessFrame& fr, const FadSlot& slot);

// Results of an assessment point; each is written only where the flaw has it (kmat on plain pipe,
// kmat_p and jmat_p on clad pipe, k[2] of an embedded flaw).
struct AssessPoint {
    double kmat = 0.0;
    double kmat_p[3] = {0.0, 0.0, 0.0};
    double k[3] = {0.0, 0.0, 0.0};
    double lr = 0.0;
    double j[3] = {0.0, 0.0, 0.0};
    double jmat_p[3] = {0.0, 0.0, 0.0};
};

// Assessment point at the applied loads: K, Lr and J at the crack-front points and the toughness
// in K and J terms (Kmat of plain pipe, or Jmat and Kmat per point for clad pipe).
void assessment_point(const AssessCase& in, AssessFrame& fr, AssessPoint& out);

}  // namespace corvane
