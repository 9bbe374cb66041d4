#pragma once
// J-R tearing resistance and the stable ductile tear of a flaw under given loads.
//
// J-R curve of one layer: dai, j1c, aj0, aj1, damax, Npowerlaw, coefJR, expJR (bilinear blunting
// and tearing lines when Npowerlaw is 0, power law coefJR da^expJR otherwise; flat beyond damax).
// Tear status: 0 stable tear found, 3 flaw size limit left or applied J above the resistance.
// Load block of the per-point routines: the nine load arguments of the J estimation in its own
// order (axial, second bending, bending, pressure, end-cap factor, membrane resultant, depth
// fractions, total profile, primary profile).
#include <string>

namespace corvane {

// J-R resistance at tear length da.
double jr_value(double da, double dai, double j1c, double aj0, double aj1, double damax, int npowerlaw, double coefJR,
                double expJR);

// Stable tear at one crack-front point of a flaw in plain pipe (point 1, tip 3, surface point 2).
double tear_point1_plain(double a0, double c, double y0, double t, double Rm, double E, double nu, double strength,
                         double sy, int reserved, const double* curve_stress, const double* curve_plstrain,
                         int& run_status, int nccode, double dai, double j1c, double aj0, double aj1, double damax,
                         int npowerlaw, double coefJR, double expJR, double axial, double bending2, double bending,
                         double p, double endcap, double resultant, const double* xpos, const double* total,
                         const double* primary, std::string& case_word, std::string& case_variant, int& status);
double tear_tip3_plain(double a0, double c, double y0, double t, double Rm, double E, double nu, double strength,
                       double sy, int reserved, const double* curve_stress, const double* curve_plstrain,
                       int& run_status, int nccode, double dai, double j1c, double aj0, double aj1, double damax,
                       int npowerlaw, double coefJR, double expJR, double axial, double bending2, double bending,
                       double p, double endcap, double resultant, const double* xpos, const double* total,
                       const double* primary, std::string& case_word, std::string& case_variant, int& status);
double tear_surface_point_plain(double a0, double c, double y0, double t, double Rm, double E, double nu,
                                double strength, double sy, int reserved, const double* curve_stress,
                                const double* curve_plstrain, int& run_status, int nccode, double dai, double j1c,
                                double aj0, double aj1, double damax, int npowerlaw, double coefJR, double expJR,
                                double axial, double bending2, double bending, double p, double endcap,
                                double resultant, const double* xpos, const double* total, const double* primary,
                                std::string& case_word, std::string& case_variant, int& status);

// Clad-pipe twin of the point-1 tear: resistance of the point mixed between the base and clad curves by the flaw's
// position in the two layers; J from the clad J estimation.
double tear_point1_clad(double a0, double c, double y0, double t, double tc, double Rm, double E, double nu,
                        double strength, double sy, double E_clad, double nu_clad, double strength_clad, double sy_clad,
                        int reserved, const double* curve_stress, const double* curve_plstrain, int& run_status,
                        int nccode, double dai, double dai_clad, double j1c, double aj0, double aj1, double damax,
                        int npowerlaw, double coefJR, double expJR, double j1c_clad, double aj0_clad, double aj1_clad,
                        double damax_clad, int npowerlaw_clad, double coefJR_clad, double expJR_clad, double axial,
                        double bending2, double bending, double p, double endcap, double resultant, const double* xpos,
                        const double* total, const double* primary, std::string& case_word, std::string& case_variant,
                        int& status);

// Tear at every crack-front point of the flaw under the caller's loads. The load block here has
// its second and third loads in the opposite order: axial, bending, second bending, pressure,
// end-cap factor, membrane resultant, depth fractions, total profile, primary profile. The J-R
// curve comes as aj0, aj1, damax, j1c, Npowerlaw, coefJR, expJR.
void tearing_points_plain(double E, double nu, double sy, double unused4, double strength, int reserved,
                          const double* curve_stress, const double* curve_plstrain, double aj0, double aj1,
                          double damax, double j1c, int npowerlaw, double coefJR, double expJR, double Rm, double t,
                          double a, double c, double y, int nccode, int& run_status, double& da1, double& da2,
                          double& da3, double axial, double bending, double bending2, double p, double endcap,
                          double resultant, const double* xpos, const double* total, const double* primary,
                          std::string& case_word, std::string& case_variant, int& status);

void tearing_points_clad(double E, double nu, double sy, double unused4, double strength, double E_clad, double nu_clad,
                         double sy_clad, double unused9, double strength_clad, int reserved, const double* curve_stress,
                         const double* curve_plstrain, double aj0, double aj1, double damax, double j1c, int npowerlaw,
                         double coefJR, double expJR, double aj0_clad, double aj1_clad, double damax_clad,
                         double j1c_clad, int npowerlaw_clad, double coefJR_clad, double expJR_clad, double Rm,
                         double t, double tc, double a, double c, double y, int nccode, int& run_status, double& da1,
                         double& da2, double& da3, double axial, double bending, double bending2, double p,
                         double endcap, double resultant, const double* xpos, const double* total,
                         const double* primary, std::string& case_word, std::string& case_variant, int& status);

// Tear under the bending stress of one reeling strain cycle (profile of 101 values), then the
// flaw is bounded in the caller's variables: a of surface and through-wall flaws, y of embedded.
void tearing_step_plain(double E, double nu, double sy, double unused4, double strength, int reserved,
                        const double* curve_stress, const double* curve_plstrain, double aj0, double aj1, double damax,
                        double j1c, int npowerlaw, double coefJR, double expJR, double Rm, double t, double& a,
                        double c, double& y, int nccode, int& run_status, double& da1, double& da2, double& da3,
                        double bending, const double* xpos, const double* profile, std::string& case_word,
                        std::string& case_variant, int& status);

void tearing_step_clad(double E, double nu, double sy, double unused4, double strength, int reserved,
                       const double* curve_stress, const double* curve_plstrain, double aj0, double aj1, double damax,
                       double j1c, int npowerlaw, double coefJR, double expJR, double nu_clad, double E_clad,
                       double strength_clad, double sy_clad, double unused_clad, double aj0_clad, double aj1_clad,
                       double damax_clad, double j1c_clad, int npowerlaw_clad, double coefJR_clad, double expJR_clad,
                       double Rm, double t, double tc, double& a, double c, double& y, int nccode, int& run_status,
                       double& da1, double& da2, double& da3, double bending, const double* xpos, const double* profile,
                       std::string& case_word, std::string& case_variant, int& status);

}  // namespace corvane
