#include "collapse_j/profile_cap.hpp"

#include <algorithm>
#include <cmath>

#include "core/numerics.hpp"

namespace corvane {

double proof_stress(const double* curve_stress, const double* curve_plstrain)
{
    for (int i = 0; i < 100; ++i)
        if (curve_plstrain[i] >= sp(0.001)) return curve_stress[i];
    return curve_stress[99];
}

std::optional<double> yield_cap(double total, double hoop, double primary, double proof, double modulus,
                                const double* curve_stress, const double* curve_plstrain, CurveStressFn neuber)
{
    const double s = total, sh = hoop;
    const double svm = std::sqrt(((s - sh) * (s - sh) + s * s + sh * sh) / 2.0);
    if (svm <= proof) return std::nullopt;
    // Past the proof stress the cap never lies below it: on a continuously yielding curve the Neuber
    // stress just past it is lower, and a higher load would leave a lower stress.
    const double sa = std::max(neuber(svm, modulus, curve_stress, curve_plstrain), proof);
    // Axial roots (sh +- sqrt(q))/2 of a von Mises stress sa with sh; q < 0 (4 sa^2 < 3 sh^2) gives sh/2.
    double q = sh * sh - 4.0 * (sh * sh - sa * sa);
    if (q < 0.0) q = 0.0;
    if (s >= 0.0) return std::max((sh + std::sqrt(q)) / 2.0, primary);
    return std::min((sh - std::sqrt(q)) / 2.0, primary);
}

double capped_total(double total, double hoop, double primary, double proof, double modulus,
                    const double* curve_stress, const double* curve_plstrain, CurveStressFn neuber)
{
    return yield_cap(total, hoop, primary, proof, modulus, curve_stress, curve_plstrain, neuber).value_or(total);
}

void capped_profiles(double membrane_stress, double bending, double hoop, double pressure, int nccode, int nshakedown,
                     const ShakedownCap& cap, const double* membrane100, const double* bend100,
                     const double* residual100, double* primary100, double* bend_part100, double* total100,
                     double* eff_residual100, double& resultant)
{
    for (int i = 0; i < 100; ++i) {
        primary100[i] = membrane_stress * membrane100[i] + bending * bend100[i];
        bend_part100[i] = bending * bend100[i];
        double eff = residual100[i];
        if (nshakedown == 0) {
            const double s = primary100[i] + residual100[i];
            eff =
                capped_total(
                    s, hoop, primary100[i], cap.proof, cap.modulus, cap.curve_stress, cap.curve_plstrain, cap.neuber) -
                primary100[i];
        }
        if (eff_residual100 != nullptr) eff_residual100[i] = eff;
        total100[i] = primary100[i] + eff;
        if (nccode == 4 || nccode == 8) {
            primary100[i] += pressure;
            total100[i] += pressure;
        }
    }
    double res = 0.5 * ((total100[0] - bend_part100[0]) + (total100[99] - bend_part100[99]));
    for (int i = 1; i < 99; ++i) res += total100[i] - bend_part100[i];
    resultant = res * sp(1.0 / 99.0);
}

}  // namespace corvane
