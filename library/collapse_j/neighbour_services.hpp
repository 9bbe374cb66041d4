#pragma once
// Neighbouring routines that the section-bending, detailed-J, critical-size and assessment routines call.
// Each is declared by its owner's header; while an owner's routine is not part of the build it is
// declared weak here, and a call of it ends the analysis with a stop naming it.
#include <string>

#include "core/stop.hpp"

#if __has_include("collapse_j/j_estimate.hpp")
#include "collapse_j/j_estimate.hpp"
#else
namespace corvane {
[[gnu::weak]] void j_estimate(double acrack, double ccrack, double yyyshift, double wall, double rmean,
                              double tension, double stress_extra, double bending, double pressure,
                              double endcap_force, double stress_resultant, const double* xpos100,
                              const double* stress_total100, const double* stress_primary100, double pois,
                              double elmod, const double* curve_stress, const double* curve_plstrain, double sy,
                              int flag, int& run_status, int nccode, std::string& case_word,
                              std::string& case_variant, double& j1, double& j2, double& j3, int error_word);
[[gnu::weak]] void j_estimate_clad(double acrack, double ccrack, double yyyshift, double wall, double ttclad,
                                   double rmean, double tension, double stress_extra, double bending,
                                   double pressure, double endcap_force, double stress_resultant,
                                   const double* xpos100, const double* stress_total100,
                                   const double* stress_primary100, double pois, double elmod, double pois_clad,
                                   double elmod_clad, const double* curve_stress, const double* curve_plstrain,
                                   double sy, double sy_clad, int flag, int& run_status, int nccode,
                                   std::string& case_word, std::string& case_variant, double& j1, double& j2,
                                   double& j3, int error_word);
}  // namespace corvane
#endif

#if __has_include("collapse_j/material_curve.hpp")
#include "collapse_j/material_curve.hpp"
#else
namespace corvane {
[[gnu::weak]] double curve_stress_at_strain(double x, double E, const double* curve_stress,
                                            const double* curve_plstrain);
}  // namespace corvane
#endif

#if __has_include("collapse_j/layer.hpp")
#include "collapse_j/layer.hpp"
#else
namespace corvane {
[[gnu::weak]] void layer_properties(double a, double c, double p, double t, double tc, int nccode, double base_1,
                                    double base_2, double base_3, double clad_1, double clad_2, double clad_3,
                                    double& v_1, double& v_2, double& v_3);
[[gnu::weak]] void copy_three(double x1, double x2, double x3, double& y1, double& y2, double& y3);
}  // namespace corvane
#endif

#if __has_include("collapse_j/limit_load.hpp")
#include "collapse_j/limit_load.hpp"
#else
namespace corvane {
[[gnu::weak]] void limit_load_plain(int nccode, double& a, double c, double Rm, double t, double not_read,
                                    double& p, double endcap_force, double& sigma_ax, double sigma_b2,
                                    double& sigma_b, double sy, double& Lr);
}  // namespace corvane
#endif

#if __has_include("collapse_j/assessment.hpp")
#include "collapse_j/assessment.hpp"
#else
namespace corvane {
[[gnu::weak]] void stress_profile_100(double sigma_m, double sigma_b, double p, double sigma_ec, double sigma_h,
                                      const double* curve_stress, const double* curve_plstrain, double E,
                                      double E_w, int nccode, int nshakedown, int nclad, const double* xpos,
                                      const double* membrane, const double* bending, const double* residual,
                                      double* relaxed, double* primary, double* total, double& resultant);
[[gnu::weak]] void fad_curve_build(int& run_status, double& a, double c, double& ligament, double t, double Rm,
                                   double tc, double sigma_m, double sigma_b, double p, double endcap,
                                   const double* curve_stress, const double* curve_plstrain, double E,
                                   double E_w, double nu, int nccode, int nshakedown, int nclad,
                                   const double* xpos, const double* membrane, const double* bending,
                                   const double* residual, double* primary_out, double* total_out,
                                   double& resultant_out, double jmat_base, double jmat_clad, double sy,
                                   double sy_clad, double E_clad, double nu_clad, double nu_w, double Ep_w,
                                   double unused35, double* kr_out, double* lr_out, int k, int m,
                                   std::string& case_word, std::string& case_variant);
[[gnu::weak]] void assessment_point(int& run_status, double& a, double c, double& ligament, double t, double Rm,
                                    double tc, double sigma_m, double sigma_b, double p, double endcap,
                                    const double* curve_stress, const double* curve_plstrain, double E,
                                    double E_w, int nccode, int nshakedown, int nclad, const double* xpos,
                                    const double* membrane, const double* bending, const double* residual,
                                    double* relaxed_out, double* primary_out, double* total_out,
                                    double& resultant_out, double sy, double sy_clad, double E_clad, double nu,
                                    double nu_clad, double nu_w, double Ep_w, double E_w34, double jmat_base,
                                    double jmat_clad, double& kmat, double& kmat_1, double& kmat_2,
                                    double& kmat_3, std::string& case_word, std::string& case_variant,
                                    double& k_1, double& k_2, double& k_3, double& lr, double& j_1, double& j_2,
                                    double& j_3, double& jmat_1, double& jmat_2, double& jmat_3);
}  // namespace corvane
#endif

#include "stress_intensity/ksol.hpp"
#include "stress_intensity/sc17.hpp"

namespace corvane {

// Ends the analysis when a neighbouring routine is not part of the build.
template <class F>
inline void require_service(F* routine, const char* name)
{
    if (routine == nullptr) stop_message(std::string("[STOP.services]: ") + name + " is not available");
}

}  // namespace corvane
