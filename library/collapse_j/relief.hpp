#pragma once
// Plastic-relief solvers of the J factors: the plasticity ratio rho(L) = E eps_p(L sy)/(L sy) of the
// material curve, the onset load L1 where rho(L1) = 1/(k V), and the effective load where the
// saturating relief (1 - exp(-A |rho(L) - rho(L1)|^B)) L reaches Lr. Failures end the analysis (bare stop).

namespace corvane {

double plastic_ratio(double L, double E, double sy, const double* curve_stress, const double* curve_plstrain);
double relief_bisect(double V, double k, double E, double sy, const double* curve_stress, const double* curve_plstrain);
double relief_bisect_b(double Lr, double L1, double B, double A, double E, double sy, const double* curve_stress,
                       const double* curve_plstrain);

// Clad forms: the block (a, c, offset, t, ttclad, nccode, point, E, E again, sy, curve, second curve);
// only E, sy, the curve and the last stress of the second curve are read.
struct CladReliefBlock {
    double a = 0.0, c = 0.0, offset = 0.0, t = 0.0, ttclad = 0.0;
    int nccode = 0, point = 0;
    double E = 0.0, E2 = 0.0, sy = 0.0;
    const double* curve_stress = nullptr;
    const double* curve_plstrain = nullptr;
    const double* curve_stress2 = nullptr;
    const double* curve_plstrain2 = nullptr;
};
double plastic_ratio_clad(double L, const CladReliefBlock& block);
double relief_bisect_clad(double V, double k, const CladReliefBlock& block);
double relief_bisect_clad_b(double Lr, double L1, double B, double A, const CladReliefBlock& block);

// Quadratic load-interaction term of the J-ratio parameters:
// x1 x5 (c1 x1 + c2 x2) + x2 x6 (c3 x2 + c4 x3) + x3 x4 (c5 x3 + c6 x1); x7 is not read.
double elastic_j_quadratic(double x1, double x2, double x3, double x4, double x5, double x6, double x7, double c1,
                           double c2, double c3, double c4, double c5, double c6);

}  // namespace corvane
