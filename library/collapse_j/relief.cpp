#include "collapse_j/relief.hpp"

#include <cmath>

#include "collapse_j/material_curve.hpp"
#include "collapse_j/root_search.hpp"
#include "core/numerics.hpp"
#include "core/stop.hpp"

namespace corvane {
namespace {

// Shared three-point halving (lower half when F(lo) F(mid) < 1e-20, at most 40 passes, converged on
// the half-widths or on |F(mid)| below 0.0001, closing secant step).
template <class Residual>
double halve_relief(const char* who, double lo, double hi, Residual&& f)
{
    const double mid = (lo + hi) / 2.0;
    const Bracket3 b{lo, mid, hi, f(lo), f(mid), f(hi)};
    return halve_bracket(f, b, HalvingTolerance{.width = sp(0.0001), .residual = sp(0.0001), .who = who});
}

// Saturating relief g(L) = (1 - exp(-z)) L with z = A |rho - rho0|^B; 0 below z = 0.00001, L from z = 20.
double relief_term(double L, double rho, double rho0, double B, double A)
{
    const double z = A * std::pow(std::abs(rho - rho0), B);
    if (z < sp(0.00001)) return 0.0;
    if (z < 20.0) return (1.0 - std::exp(-z)) * L;
    return L;
}

}  // namespace

double plastic_ratio(double L, double E, double sy, const double* curve_stress, const double* curve_plstrain)
{
    const double s = L * sy;
    return curve_plastic_strain(s, E, curve_stress, curve_plstrain) / s;
}

double relief_bisect(double V, double k, double E, double sy, const double* curve_stress, const double* curve_plstrain)
{
    const double target = (1.0 / k) / V;
    return halve_relief("relief_bisect", sp(0.5), curve_stress[99] / sy,
                        [&](double L) { return target - plastic_ratio(L, E, sy, curve_stress, curve_plstrain); });
}

double relief_bisect_b(double Lr, double L1, double B, double A, double E, double sy, const double* curve_stress,
                       const double* curve_plstrain)
{
    const double rho0 = plastic_ratio(L1, E, sy, curve_stress, curve_plstrain);
    return halve_relief("relief_bisect_b", L1, 2.0, [&](double L) {
        return Lr - relief_term(L, plastic_ratio(L, E, sy, curve_stress, curve_plstrain), rho0, B, A);
    });
}

double plastic_ratio_clad(double L, const CladReliefBlock& block)
{
    return plastic_ratio(L, block.E, block.sy, block.curve_stress, block.curve_plstrain);
}

double relief_bisect_clad(double V, double k, const CladReliefBlock& block)
{
    const double target = (1.0 / k) / V;
    const double top =
        block.curve_stress[99] > block.curve_stress2[99] ? block.curve_stress[99] : block.curve_stress2[99];
    return halve_relief(
        "relief_bisect_clad", sp(0.5), top / block.sy, [&](double L) { return target - plastic_ratio_clad(L, block); });
}

double relief_bisect_clad_b(double Lr, double L1, double B, double A, const CladReliefBlock& block)
{
    auto rho = [&](double L) { return plastic_ratio_clad(L, block); };
    const double rho0 = rho(L1);
    return halve_relief("relief_bisect_clad_b", L1, 2.0,
                        [&](double L) { return Lr - relief_term(L, rho(L), rho0, B, A); });
}

double elastic_j_quadratic(double x1, double x2, double x3, double x4, double x5, double x6, double, double c1,
                           double c2, double c3, double c4, double c5, double c6)
{
    return x1 * x5 * (c1 * x1 + c2 * x2) + x2 * x6 * (c3 * x2 + c4 * x3) + x3 * x4 * (c5 * x3 + c6 * x1);
}

}  // namespace corvane
