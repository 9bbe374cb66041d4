#pragma once
// Plasticity factors f = sqrt(Je/J) of surface flaws (crack codes 3, 4) and embedded flaws (code 7)
// from the fitted J-ratio relations (coefficient table sets and interaction blocks must be prepared
// for the pipe's D/t and side). All factors are 1 below Lr = 0.025.

namespace corvane {

// Loads of the factors, in the routines' argument order: axial membrane stress, bending, further bending,
// pressure and the end-cap force factor.
struct JFactorLoads {
    double tension = 0.0, bending = 0.0, stress_extra = 0.0, pressure = 0.0, endcap_force = 0.0;
};

// Material of the factors: E and sy of the base metal and the clad layer (the clad values are read by
// the clad forms only) and the working curve (stresses, plastic strains).
struct JFactorMaterial {
    double E = 0.0, E_clad = 0.0, sy = 0.0, sy_clad = 0.0;
    const double* curve_stress = nullptr;
    const double* curve_plstrain = nullptr;
};

// Linear coefficients B1, B3, B5 and A1..A6 of the embedded-flaw J-ratio parameters (table set
// outputs at the flaw's shape).
struct EmbeddedCoefficients {
    double B1 = 0.0, B3 = 0.0, B5 = 0.0;
    double A1 = 0.0, A2 = 0.0, A3 = 0.0, A4 = 0.0, A5 = 0.0, A6 = 0.0;
};

// Surface flaw, plain pipe: f1 deepest point, f2 surface point.
void surface_flaw_j(int nccode, double acrack, double ccrack, double rmean, double wall, double offset,
                    const JFactorLoads& loads, const JFactorMaterial& material, double Lr, double& f1, double& f2);
// Surface flaw, clad pipe (clad layer at the bore); the offset may be raised to 0.000001 by the clad
// limit load.
void surface_flaw_j_clad(int nccode, double acrack, double ccrack, double rmean, double wall, double ttclad,
                         double& offset, const JFactorLoads& loads, const JFactorMaterial& material, double Lr,
                         double& f1, double& f2);

// Embedded flaw, plain pipe: height 2a (full height), f1 point 1, f3 point 3, f2 = (f1 + f3)/2 (point 2).
void embedded_flaw_j(double height, double c, double Ro, double Ri, double t, double d, const JFactorLoads& loads,
                     const JFactorMaterial& material, double Lr, double& f1, double& f3, double& f2);
// Embedded flaw, clad pipe; the ligament d may be raised to 0.000001 by the clad limit load.
void embedded_flaw_j_clad(double height, double c, double Ro, double Ri, double t, double tclad, double& d,
                          const JFactorLoads& loads, const JFactorMaterial& material, double Lr, double& f1, double& f3,
                          double& f2);

// Helpers of the embedded-flaw factors. The clad point form takes the area means of E and sy beside
// the material.
void embedded_flaw_j_point(double height, double c, double Rm, double t, double d, const EmbeddedCoefficients& coef,
                           const JFactorLoads& loads, const JFactorMaterial& material, double L, double& F);
double equivalent_depth_plain(int nccode, double a, double c, double Rm, double t, double d, double endcap_force,
                              double sy);
void embedded_flaw_j_clad_point(double height, double c, double Rm, double t, double tclad, double& d, int point,
                                const EmbeddedCoefficients& coef, const JFactorLoads& loads,
                                const JFactorMaterial& material, double E_mean, double sy_mean, double L, double& F);
double equivalent_depth_clad(int nccode, double a, double c, double Rm, double t, double tclad, double& d,
                             double endcap_force, double sy, double sy_clad);

}  // namespace corvane
