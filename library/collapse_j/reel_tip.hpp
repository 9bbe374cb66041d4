#pragma once
// Crack-front values of the reeling and ratcheting runs: J-R resistance per point, K and Lr for a
// given profile, the FAD curve of one crack-front point, and the plastic-zone corrected crack-tip
// value of one reeling strain cycle.
//
// A J-R curve is passed as dai, j1c, aj0, aj1, damax, Npowerlaw, coefJR, expJR.
#include <string>

#include "collapse_j/assessment.hpp"

namespace corvane {

// J-R resistance at crack-front point q (1, 2, 3) for that point's tear length tear[q-1]:
// Jmat at all three points and Kmat (plain pipe: kmat; clad pipe: the entry of point q only).
void front_point_jr(int q, int nccode, int nclad, double a, double c, double ligament, double t, double tc,
                    const double* tear, double dai, double Ep_w, double nu, double E, double j1c, double aj0,
                    double aj1, double damax, int npowerlaw, double coefJR, double expJR, double dai_clad,
                    double j1c_clad, double aj0_clad, double aj1_clad, double damax_clad, int npowerlaw_clad,
                    double coefJR_clad, double expJR_clad, double& kmat, double& kmat_1, double& kmat_2, double& kmat_3,
                    double& jmat_1, double& jmat_2, double& jmat_3);

// K at the crack-front points for a 100-point stress profile, and Lr at the given loads.
void sif_by_crack_code(int& run_status, int nccode, int nclad, double& a, double c, double& ligament, double t,
                       double tc, double Rm, double p, double endcap, double axial, double bending, double sy,
                       double sy_clad, double resultant, const double* xpos, const double* profile,
                       std::string& case_word, std::string& case_variant, double& k_1, double& k_2, double& k_3,
                       double& lr);

// FAD curve (Lr, Kr) of crack-front point q of the case, stored at (k, m, q, step) of the slot's
// lr_out / kr_out. a (code 8) and the ligament (code 7, clad) may be changed by the collapse solutions.
void assessment_point_reel(int& run_status, double& a, double& ligament, const AssessCase& in, int q,
                           std::string& case_word, std::string& case_variant, const FadSlot& slot);

// Crack-opening ratio U of a fully reversed cycle (Newman's crack-opening stress equations, 1984)
// for L = (K/2)/K0 and constraint factor alpha.
double crack_opening_ratio(double L, double alpha);
// Crack-opening ratio U = (1 - f)/(1 - R) of a cycle of stress ratio R below 1 at S = Kmax/K0
// (Newman's crack-opening stress equations, 1984); S above 1 takes the fully yielded constants.
double newman_opening_ratio(double S, double alpha, double R);

// Flow-stress K (K0) and constraint factor alpha of each crack-front point of a flaw: surface flaws
// alpha 3 at the deepest point and 1 at the surface point, embedded and through-wall flaws 3; the
// entries a crack code lacks are left as they are.
void crack_front_flow_k(int nccode, double a, double c, double sigma_flow, double* alpha, double* k_flow);
// Effective over elastic range of a point with J factor f (J = Je/f^2): sqrt((1/f^2 - 1) U + U^2),
// 0 where the radicand is not positive.
double plastic_range_ratio(double U, double f);
// The same for a through-wall flaw from the reference stress Lr sy2 on the material curve:
// sqrt(U X + U^2 (1 + Lr^2 / (2 (X + 1)))), X the plastic over elastic strain at the reference stress
// (0 without a reference stress).
double through_wall_range_ratio(double U, double lr, double sy2, double E, const double* curve_stress,
                                const double* curve_plstrain);

// Effective crack-tip value K_eff at the crack-front points for one reeling strain cycle
// (wrapper: flow stress (sy + su)/2 and twice the yield strength of each layer).
void plastic_tip_plain(int nccode, int& run_status, double E_eps, double nu, double E, double sigma_o, double sy,
                       double su, double unused9, const double* curve_stress, const double* curve_plstrain, double Rm,
                       double t, double d, double& a, double c, double unused17, double eps, double sigma_b,
                       const double* xpos, const double* profile, double beta, std::string& case_word,
                       std::string& case_variant, double& keff_1, double& keff_2, double& keff_3, int status);

void plastic_tip_clad(int nccode, int& run_status, double E_eps, double nu, double E, double sigma_o, double sy,
                      double su, double unused9, const double* curve_stress, const double* curve_plstrain, double Rm,
                      double t, double tc, double& d, double& a, double c, double unused18, double eps, double sigma_b,
                      const double* xpos, const double* profile, double beta, double nu_clad, double E_clad,
                      double sigma_o_clad, double sy_clad, double su_clad, std::string& case_word,
                      std::string& case_variant, double& keff_1, double& keff_2, double& keff_3, int status);

// Calculation cores of the two wrappers.
void plastic_tip_plain_calc(double& a, double c, double unused3, double t, double d, double Rm, const double* xpos,
                            const double* profile, double unused9, const double* curve_stress,
                            const double* curve_plstrain, double nu, double E, double two_sigma_o, double sy2,
                            double sigma_0, double eps, double sigma_b, double beta, int& run_status, int nccode,
                            std::string& case_word, std::string& case_variant, double& keff_1, double& keff_2,
                            double& keff_3, int status);

void plastic_tip_clad_calc(double& a, double c, double unused3, double t, double tc, double& d, double Rm,
                           const double* xpos, const double* profile, double nu, double E, double two_sigma_o,
                           double sy2, double sigma_0, double sigma_0_clad, double nu_clad, double E_clad,
                           double two_sigma_o_clad, double sy2_clad, double su_clad, double unused21,
                           const double* curve_stress, const double* curve_plstrain, double eps, double sigma_b,
                           double beta, int& run_status, int nccode, std::string& case_word, std::string& case_variant,
                           double& keff_1, double& keff_2, double& keff_3, int status);

}  // namespace corvane
