/*
 * Turns a circumferential through-wall crack into K in two steps: the half-length becomes a
 * half-angle, and the factor found for that angle is scaled by sqrt(pi c). The factor adds a
 * membrane and a bending part, each the root of a compliance term that shares one shell bulging
 * factor. No state is kept between calls.
 */
#include "stress_intensity/thru_circ.hpp"

#include <cmath>

#include "core/numerics.hpp"

namespace corvane {

void thru_circ_k(double membrane, double bending, double c, double R, double t, double& K)
{
    K = 0.0;
    const double theta = c / R;
    double F = 0.0;
    thru_circ_factors(theta, membrane, bending, R, t, F);
    K = std::sqrt(kPi_3_141593 * c) * F;
}

void thru_circ_factors(double theta, double membrane, double bending, double R, double t, double& F)
{
    const double pi = kPi_3_141593;
    const double sqrt2 = std::sqrt(2.0);
    const double kappa = sp(1.81784);  // (12 (1 - nu^2))^(1/4), nu = 0.3
    const double theta_min = sp(1e-20);
    // Guards the divisions by tan(theta), theta and lambda, which are all zero at theta = 0.
    const bool open = theta > theta_min;

    const double cot = open ? 1 / std::tan(theta) : 0.0;
    const double q = 1 / std::tan((pi - theta) / sqrt2);
    const double beta = std::sqrt(t / R) / kappa;
    // Needs theta below pi, where the cosine reaches zero.
    const double g = std::sqrt(1 / std::cos(theta / 2));
    const double lambda = (theta / 2) / beta;

    // Shell bulging; the two forms meet at lambda = 1.
    double f0;
    // At lambda = 1 both branches give about 1.167 g.
    if (lambda <= 1) {
        f0 = g * (1 + pi * lambda * lambda / 16 - sp(0.0293) * lambda * lambda * lambda);
    } else {
        f0 = g * (std::sqrt(2 * sqrt2 * lambda / pi) + std::pow(sp(0.179) / lambda, sp(0.885)));
    }

    double part_m = 0.0;
    if (open) {
        const double e = 1 + (1 - theta * cot) / (2 * theta * cot + sqrt2 * theta * q);
        const double ym = 2 * sqrt2 * e * e;
        const double wm = theta * (pi * f0 * f0 / lambda + ym - 2 * sqrt2) / beta;
        // As theta tends to 0, wm tends to 2 pi f0^2, so this tends to f0 * membrane.
        part_m = std::sqrt(wm * 0.5 / pi) * membrane;
    }

    // Must follow the membrane part, which uses the unreduced f0.
    f0 *= std::cos(theta / 2);
    const double psi = open ? std::pow(std::sin(theta) / theta, 2) : 1.0;

    double part_b = 0.0;
    if (open) {
        const double gg = theta * cot * cot + theta - cot;
        const double hh = 1 + (sqrt2 * 0.25 * gg) / (sqrt2 * cot + q);
        const double yb = 2 * sqrt2 * hh * hh;
        const double wb = ((pi * f0 * f0 / lambda) / psi + yb - 2 * sqrt2) * psi * theta / beta;
        part_b = std::sqrt(wb * 0.5 / pi) * bending;
    }
    F = part_m + part_b;
}

}  // namespace corvane
