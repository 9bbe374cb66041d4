#pragma once
// Reference solutions from the open literature, written from the published formulas without any
// library routine. Each names its source in one line.
#include <cmath>
#include <functional>

namespace validation {

constexpr double kPi = 3.14159265358979323846;

// Zahoor's shell factor of circumferential cracks (Ductile Fracture Handbook, 1989): R/t the mean
// radius over the wall, fitted for 5 to 20. Some reproductions of the axisymmetric case write the inner
// radius here; the mean radius gives the larger factor (by up to 3 % in F at R/t 10.5, a/t 0.8).
inline double zahoor_shell_factor(double r_over_t)
{
    return r_over_t <= 10.0 ? std::pow(0.125 * r_over_t - 0.25, 0.25) : std::pow(0.4 * r_over_t - 3.0, 0.25);
}

// Zahoor (1989): 360-degree internal circumferential crack under remote tension, K = S sqrt(pi a) F.
inline double zahoor_axisymmetric_f(double a_t, double r_over_t)
{
    return 1.1 + zahoor_shell_factor(r_over_t) * (1.948 * std::pow(a_t, 1.5) + 0.3342 * std::pow(a_t, 4.2));
}

// Zahoor (1989): circumferential through-wall crack of half-angle theta, K = S sqrt(pi R theta) F,
// tension S = P / (2 pi R t) and global bending S = M / (pi R^2 t), theta/pi up to 0.55.
inline double zahoor_through_wall_tension_f(double theta, double r_over_t)
{
    const double x = theta / kPi;
    return 1.0 + zahoor_shell_factor(r_over_t) * (5.3303 * std::pow(x, 1.5) + 18.773 * std::pow(x, 4.24));
}
inline double zahoor_through_wall_bending_f(double theta, double r_over_t)
{
    const double x = theta / kPi;
    return 1.0 + zahoor_shell_factor(r_over_t) * (4.5967 * std::pow(x, 1.5) + 2.6422 * std::pow(x, 4.24));
}

// Newman and Raju (1981): semi-elliptical surface crack in a plate under tension, infinite width;
// K = S sqrt(pi a / Q) F at the parametric angle phi (pi/2 deepest point, 0 surface point), a/c <= 1.
inline double newman_raju_q(double a_c) { return 1.0 + 1.464 * std::pow(a_c, 1.65); }

// Zahoor (1985; Ductile Fracture Handbook, 1990): semi-elliptical internal circumferential crack under
// remote tension, deepest point, K = S sqrt(pi a / Q) F; a closed-form fit in 2c/t and R/t for a/t 0.05
// to 0.8, a/c 1/6 to 2/3, R/t 5 to 20.
inline double zahoor_semi_elliptical_f(double a_t, double a_c, double r_over_t)
{
    const double x = 2.0 * a_t / a_c, q = newman_raju_q(a_c);
    return 1.0 + (0.02 + x * (0.0103 + 0.00617 * x) + 0.0035 * (1.0 + 0.7 * x) * std::pow(r_over_t - 5.0, 0.7)) * q * q;
}

inline double newman_raju_surface_f(double a_t, double a_c, double phi)
{
    const double m1 = 1.13 - 0.09 * a_c;
    const double m2 = -0.54 + 0.89 / (0.2 + a_c);
    const double m3 = 0.5 - 1.0 / (0.65 + a_c) + 14.0 * std::pow(1.0 - a_c, 24);
    const double s = std::sin(phi), co = std::cos(phi);
    const double g = 1.0 + (0.1 + 0.35 * a_t * a_t) * (1.0 - s) * (1.0 - s);
    const double f_phi = std::pow(a_c * a_c * co * co + s * s, 0.25);
    return (m1 + m2 * a_t * a_t + m3 * std::pow(a_t, 4)) * g * f_phi;
}

// Newman and Raju (1981): embedded elliptical crack (half-height a, half-length c, a/c <= 1) centred
// in a plate of half-thickness h under tension, infinite width; K = S sqrt(pi a / Q) F.
inline double newman_raju_embedded_f(double a_h, double a_c, double phi)
{
    const double k = std::pow(a_c, 1.5);
    const double s = std::sin(phi), co = std::cos(phi);
    const double m = 1.0 + 0.05 / (0.11 + k) * a_h * a_h + 0.29 / (0.23 + k) * std::pow(a_h, 4);
    const double g = 1.0 - std::pow(a_h, 4) * std::sqrt(2.6 - 2.0 * a_h) / (1.0 + 4.0 * a_c) * std::fabs(co);
    return m * g * std::pow(a_c * a_c * co * co + s * s, 0.25);
}

// Complete elliptic integrals of the first and second kind by the arithmetic-geometric mean.
inline void elliptic_integrals(double k, double& K, double& E)
{
    double a = 1.0, b = std::sqrt(1.0 - k * k), sum = k * k / 2, power = 0.5;
    for (int i = 0; i < 40; ++i) {
        const double an = (a + b) / 2, cn = (a - b) / 2;
        b = std::sqrt(a * b);
        a = an;
        power *= 2;
        sum += power * cn * cn;
    }
    K = kPi / (2 * a);
    E = (1.0 - sum) * K;
}

// Shah and Kobayashi (1971): embedded elliptical crack (semi-axes a <= c) under crack-face pressure
// p0 + p1 x / a, x across the height from the centre: K at the end of the height where x = a.
inline double shah_kobayashi_k(double a, double a_c, double p0, double p1)
{
    double K, E;
    const double k2 = 1.0 - a_c * a_c;
    elliptic_integrals(std::sqrt(k2), K, E);
    const double linear = a_c < 1.0 ? k2 * E / ((1.0 + k2) * E - a_c * a_c * K) : 2.0 / 3.0;
    return std::sqrt(kPi * a) / E * (p0 + p1 * linear);
}

// Kanninen et al. (1976): net-section collapse bending moment of a circumferential through-wall crack
// of half-angle theta under axial stress sm, flow stress sf, mean radius R, wall t.
inline double kanninen_through_wall_moment(double theta, double sm, double sf, double R, double t)
{
    const double beta = (kPi - theta - kPi * sm / sf) / 2;
    return 2.0 * sf * R * R * t * (2.0 * std::sin(beta) - std::sin(theta));
}

// Axial force and moment about the pipe's axis of a cracked thin-wall section at flow stress sf, the
// wall in tension where cos(phi) > cos(psi) (the crack side) and in compression elsewhere; the crack
// depth d(phi), phi the angle from the crack centre, integrated numerically.
struct SectionResultants {
    double force = 0.0, moment = 0.0;
};
inline SectionResultants net_section_resultants(const std::function<double(double)>& depth, double sf, double R,
                                                double t, double psi)
{
    const int n = 7200;
    const double dphi = 2 * kPi / n;
    SectionResultants r;
    for (int i = 0; i < n; ++i) {
        const double phi = -kPi + (i + 0.5) * dphi;
        const double area = (t - depth(phi)) * R * dphi;
        const double stress = std::cos(phi) > std::cos(psi) ? sf : -sf;
        r.force += stress * area;
        r.moment += stress * area * R * std::cos(phi);
    }
    return r;
}

// Net-section collapse moment (pure bending) of a pipe with a circumferential part-through crack: the
// neutral angle found by halving on the axial force balance (Kanninen et al. 1976 idealisation applied
// to any crack shape, as Rahman 1998).
inline double net_section_moment(const std::function<double(double)>& depth, double sf, double R, double t)
{
    double lo = 0.0, hi = kPi;
    for (int k = 0; k < 60; ++k) {
        const double mid = (lo + hi) / 2;
        (net_section_resultants(depth, sf, R, t, mid).force > 0.0 ? hi : lo) = mid;
    }
    return net_section_resultants(depth, sf, R, t, (lo + hi) / 2).moment;
}

// Net-section collapse axial force (tension alone, no end moment) of the same cracked section: the
// neutral angle found by halving on the moment balance, the force then carried.
inline double net_section_force(const std::function<double(double)>& depth, double sf, double R, double t)
{
    double lo = 0.0, hi = kPi;
    for (int k = 0; k < 60; ++k) {
        const double mid = (lo + hi) / 2;
        (net_section_resultants(depth, sf, R, t, mid).moment > 0.0 ? lo : hi) = mid;
    }
    return net_section_resultants(depth, sf, R, t, (lo + hi) / 2).force;
}

// Total strain of the Ramberg-Osgood curve with plastic strain eps_p at the yield strength sy.
inline double ramberg_osgood_strain(double s, double E, double sy, double n, double eps_p)
{
    return s / E + eps_p * std::pow(s / sy, n);
}

// BS 7910 (2019) Option 2 failure assessment curve: Kr at Lr from the reference strain of the
// material's own stress-strain curve, eps_ref the total strain at the reference stress Lr sy.
inline double option2_kr(double lr, double sy, double E, double eps_ref)
{
    const double x = E * eps_ref / (lr * sy);
    return 1.0 / std::sqrt(x + lr * lr * lr * sy / (2.0 * E * eps_ref));
}

// BS 7910 (2005) Option 1 failure assessment curve, up to the cut-off Lr,max.
inline double option1_kr(double lr, double lr_max)
{
    if (lr > lr_max) return 0.0;
    return (0.3 + 0.7 * std::exp(-0.6 * std::pow(lr, 6.0))) / std::sqrt(1.0 + 0.5 * lr * lr);
}

// BS 7910 (2005) plasticity interaction of a secondary stress with the primary load, added to Kr:
// rho1 from chi = Ks Lr / Kp (0.25 above chi 5.2), full up to Lr 0.8 and falling to 0 at Lr 1.05.
inline double secondary_interaction_rho(double ks, double kp, double lr)
{
    const double chi = ks * lr / kp;
    const double rho1 =
        chi > 5.2 ? 0.25 : 0.1 * std::pow(chi, 0.714) - 0.007 * chi * chi + 0.00003 * std::pow(chi, 5.0);
    if (lr <= 0.8) return rho1;
    return lr < 1.05 ? 4.0 * rho1 * (1.05 - lr) : 0.0;
}

}  // namespace validation
