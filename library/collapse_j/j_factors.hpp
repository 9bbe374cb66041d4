#pragma once
// Plasticity factors f = sqrt(Je/J) of surface flaws (crack codes 3, 4) and embedded flaws (code 7)
// from the fitted J-ratio relations (coefficient table sets and interaction blocks must be prepared
// for the pipe's D/t and side). All factors are 1 below Lr = 0.025.

namespace corvane {

// Surface flaw, plain pipe: f1 deepest point, f2 surface point.
void surface_flaw_j(int nccode, double acrack, double ccrack, double rmean, double wall, double offset, double tension,
                    double bending, double stress_extra, double pressure, double endcap_force, double E, double sy,
                    const double* curve_stress, const double* curve_plstrain, double Lr, double& f1, double& f2);
// Surface flaw, clad pipe (clad layer at the bore); the offset may be raised to 0.000001 by the clad
// limit load.
void surface_flaw_j_clad(int nccode, double acrack, double ccrack, double rmean, double wall, double ttclad,
                         double& offset, double tension, double bending, double stress_extra, double pressure,
                         double endcap_force, double E, double E_clad, double sy, double sy_clad,
                         const double* curve_stress, const double* curve_plstrain, double Lr, double& f1, double& f2);

// Embedded flaw, plain pipe: height 2a (full height), f1 point 1, f3 point 3, f2 = (f1 + f3)/2 (point 2).
void embedded_flaw_j(double height, double c, double Ro, double Ri, double t, double d, double axial, double bending,
                     double bending2, double p, double endcap_force, double E, double sy, const double* curve_stress,
                     const double* curve_plstrain, double Lr, double& f1, double& f3, double& f2);
// Embedded flaw, clad pipe; the ligament d may be raised to 0.000001 by the clad limit load.
void embedded_flaw_j_clad(double height, double c, double Ro, double Ri, double t, double tclad, double& d,
                          double axial, double bending, double bending2, double p, double endcap_force, double E,
                          double E_clad, double sy, double sy_clad, const double* curve_stress,
                          const double* curve_plstrain, double Lr, double& f1, double& f3, double& f2);

// Helpers of the embedded-flaw factors.
void embedded_flaw_j_point(double height, double c, double Rm, double t, double d, double B1, double B3, double B5,
                           double A1, double A2, double A3, double A4, double A5, double A6, double axial,
                           double bending, double bending2, double p, double endcap_force, double E, double sy,
                           const double* curve_stress, const double* curve_plstrain, double L, double& F);
double equivalent_depth_plain(int nccode, double a, double c, double Rm, double t, double d, double endcap_force,
                              double sy);
void embedded_flaw_j_clad_point(double height, double c, double Rm, double t, double tclad, double& d, int point,
                                double B1, double B3, double B5, double A1, double A2, double A3, double A4, double A5,
                                double A6, double axial, double bending, double bending2, double p, double endcap_force,
                                double E, double E_clad, double E_mean, double sy_mean, double sy, double sy_clad,
                                const double* curve_stress, const double* curve_plstrain, double L, double& F);
double equivalent_depth_clad(int nccode, double a, double c, double Rm, double t, double tclad, double& d,
                             double endcap_force, double sy, double sy_clad);

}  // namespace corvane
