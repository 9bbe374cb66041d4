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

// 100-point axial stress profile at x = i/99 from the membrane, end-cap and bending loads plus the
// residual distribution; the total is limited by a Neuber correction on the material curve when
// nshakedown is 0. Writes relaxed[100], primary[100], total[100] and the membrane resultant.
void stress_profile_100(double sigma_m, double sigma_b, double p, double sigma_ec, double sigma_h,
                        const double* curve_stress, const double* curve_plstrain, double E, double E_w, int nccode,
                        int nshakedown, int nclad, const double* xpos, const double* membrane, const double* bending,
                        const double* residual, double* relaxed, double* primary, double* total, double& resultant);

// Kr of a crack-front point, sqrt(Je/J). A point without driving force (J not above 0, as where K is
// 0) sits at the curve's elastic end, Kr 1, as the J estimate takes J/Je as 1 there.
inline double fad_kr(double je, double j) { return j > 0.0 ? std::sqrt(je / j) : 1.0; }

// Curve points of a crack-front point over n load steps (K and Kr of step j at k[j * stride],
// kr[j * stride]) where the total K closes the tip (K not above 0) at some steps. A closed tip has no
// driving force: Je and J both vanish there and sqrt(Je/J) says nothing, nor does it at an open step
// next to a closed one (the tip opens or closes within that step). Each such step takes the curve
// point of the nearest step whose tip is open with both neighbours open (the lower of two equally
// near), the open-tip limit; without such a step Kr is 1, the elastic end. A point never closed keeps
// its curve unchanged.
void closed_tip_curve(const double* k, double* kr, int n, int stride);

// The steps of a J-based FAD curve: Lr0 at the applied loads, then, when Lr0 is above 0, all applied
// loads scaled together in 100 equal steps up to Lr = 1.5; at step j the profiles (written to
// relaxed, primary, total, resultant), kr[j - 1][q - 1] = sqrt(Je/J) at the crack code's points q and
// lr[j - 1], the points of a tip closed at some steps as closed_tip_curve gives them. Returns Lr0;
// nothing is stepped or written when it is not above 0. a (code 8) and the
// ligament (code 7, clad) may be changed by the collapse solutions.
double fad_curve_steps(int& run_status, double& a, double c, double& ligament, double t, double Rm, double tc,
                       double sigma_m, double sigma_b, double p, double endcap, const double* curve_stress,
                       const double* curve_plstrain, double E, double E_w, double nu, int nccode, int nshakedown,
                       int nclad, const double* xpos, const double* membrane, const double* bending,
                       const double* residual, double* relaxed, double* primary, double* total, double& resultant,
                       double sy, double sy_clad, double E_clad, double nu_clad, double nu_w, std::string& case_word,
                       std::string& case_variant, double kr[][3], double lr[]);

// J-based FAD curve: all applied loads scaled together in 100 steps up to Lr = 1.5; stores
// (Lr, Kr = sqrt(Je/J)) at (k, m, point, step) of lr_out / kr_out for the points of the crack code
// (a tip closed at some steps as closed_tip_curve gives them).
// a (code 8) and the ligament (code 7, clad) may be changed by the collapse solutions.
void fad_curve_build(int& run_status, double& a, double c, double& ligament, double t, double Rm, double tc,
                     double sigma_m, double sigma_b, double p, double endcap, const double* curve_stress,
                     const double* curve_plstrain, double E, double E_w, double nu, int nccode, int nshakedown,
                     int nclad, const double* xpos, const double* membrane, const double* bending,
                     const double* residual, double* primary_out, double* total_out, double& resultant_out,
                     double jmat_base, double jmat_clad, double sy, double sy_clad, double E_clad, double nu_clad,
                     double nu_w, double Ep_w, double unused35, double* kr_out, double* lr_out, int k, int m,
                     std::string& case_word, std::string& case_variant);

// Assessment point at the applied loads: K, Lr and J at the crack-front points and the toughness
// in K and J terms (Kmat of plain pipe, or Jmat and Kmat per point for clad pipe).
void assessment_point(int& run_status, double& a, double c, double& ligament, double t, double Rm, double tc,
                      double sigma_m, double sigma_b, double p, double endcap, const double* curve_stress,
                      const double* curve_plstrain, double E, double E_w, int nccode, int nshakedown, int nclad,
                      const double* xpos, const double* membrane, const double* bending, const double* residual,
                      double* relaxed_out, double* primary_out, double* total_out, double& resultant_out, double sy,
                      double sy_clad, double E_clad, double nu, double nu_clad, double nu_w, double Ep_w, double E_w34,
                      double jmat_base, double jmat_clad, double& kmat, double& kmat_1, double& kmat_2, double& kmat_3,
                      std::string& case_word, std::string& case_variant, double& k_1, double& k_2, double& k_3,
                      double& lr, double& j_1, double& j_2, double& j_3, double& jmat_1, double& jmat_2,
                      double& jmat_3);

}  // namespace corvane
