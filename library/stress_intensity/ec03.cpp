#include "stress_intensity/ec03.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/gauss.hpp"
#include "core/numerics.hpp"
#include "stress_intensity/ec_tables.hpp"

namespace corvane {

namespace {
constexpr double kHalfPi = kPi_3_1415927 / 2;  // 1.5707964 single

// Near-surface polynomial Q(lambda), m = 0..8.
constexpr double kQ[9] = {sp(0.999436), sp(-0.494289), sp(-0.163643), sp(3.92124), sp(-23.5503),
                          sp(71.2961),  sp(-116.089),  sp(96.5107),   sp(-32.225)};
}  // namespace

void ec03_tip_stresses(int n, const double* x, const double* s, EcTipArrays& tips)
{
    for (int i = 0; i < n; ++i) {
        tips.x[0][i] = tips.x[2][i] = -x[n - 1 - i];
        tips.s[0][i] = tips.s[2][i] = s[n - 1 - i];
        tips.x[1][i] = tips.x[3][i] = x[i];
        tips.s[1][i] = tips.s[3][i] = s[i];
    }
}

void ec03_table_interp(double a, double d, double& c1, double& c2, double& c3, double& c4, int& index, int& next_index,
                       double& frac)
{
    const double lambda = a / d;
    index = truncate_to_int(90.0 * lambda / sp(0.9), 0, 90, "ec03_table_interp");
    next_index = index + 1;
    if (next_index > 90) {
        // Beyond lambda 0.9: linear from the last interval.
        next_index = 90;
        index = 89;
    }
    const double l0 = sp(0.01 * index), l1 = sp(0.01 * next_index);
    frac = (l1 - l0 > 0.0) ? (lambda - l0) / (l1 - l0) : 0.0;
    auto value = [&](const double* v) { return v[index] + frac * (v[next_index] - v[index]); };
    c1 = value(ec_tables::kV1);
    c2 = value(ec_tables::kV2);
    c3 = value(ec_tables::kV3);
    c4 = value(ec_tables::kV4);
}

void ec03_geometry(double a, double c1, double c2, double c3, double c4, double& g_n, double& g_f, double h, double d,
                   int n, const double* /*x*/, const double* /*s*/, const EcTipArrays& tips)
{
    const HeldGaussRule gl = gauss_legendre_sp(16);
    const double alpha = a / h;
    const double delta = d / h;
    const double lambda = a / d;
    const double len = delta / kHalfPi;
    const double b = 1.0 - std::cos(kHalfPi * lambda);
    const double sl = std::sin(kHalfPi * lambda);
    double s_n = 0.0, s_f = 0.0;
    for (int j = 0; j < 16; ++j) {
        const double theta = kHalfPi * gl->x[j];
        const double st = std::sin(theta);
        // Near tip, with the distortion of the near surface.
        const double z_n = std::asin(st * sl) * len;
        const double r_n = std::fabs(z_n) / alpha;
        const double q_n = std::max(0.0, 1.0 - r_n * r_n);
        const double a_n = (c1 - (c1 - 1.0) * r_n) + st * (c2 - (c2 - 1.0) * r_n);
        const double f_n = (1.0 + sp(0.297) * std::sqrt(q_n) * b) * a_n;
        s_n += gl->w[j] * ec_pair_stress(tips, 0, n, -2.0, z_n - delta) * f_n;
        // Far tip, no distortion.
        const double z_f = alpha * st;
        const double r_f = std::fabs(st);
        const double f_f = (c3 - (c3 - 1.0) * r_f) + st * (c4 - (c4 - 1.0) * r_f);
        s_f += gl->w[j] * ec_pair_stress(tips, 3, n, 0.0, delta + z_f) * f_f;
    }
    g_n = 0.5 * std::sqrt(2.0 * d * std::tan(kHalfPi * lambda)) * s_n;
    g_f = 0.5 * std::sqrt(kPi_3_1415927 * a) * s_f;
}

void ec03_gauss_integrate(double a, double& i_n, double& i_c, double& i_f, double h, double d, int n,
                          const double* /*x*/, const double* /*s*/, const EcTipArrays& tips)
{
    const HeldGaussRule gl = gauss_legendre_sp(48);
    const double alpha = a / h;
    const double delta = d / h;
    const double kappa = std::sqrt(kPi_3_1415927 * a) / kHalfPi;
    double sn = 0.0, sf = 0.0, sc = 0.0;
    for (int j = 0; j < 48; ++j) {
        const double u = alpha * gl->x[j];
        const double wt = gl->w[j] * ec_tables::kWtip[j];
        sn += wt * ec_pair_stress(tips, 0, n, -2.0, u - delta);
        sf += wt * ec_pair_stress(tips, 3, n, 0.0, delta + u);
        const double uc = (u + alpha) / 2.0;
        sc += gl->w[j] * ec_tables::kWc[j] *
              (ec_pair_stress(tips, 1, n, 0.0, delta + uc) + ec_pair_stress(tips, 2, n, -2.0, uc - delta));
    }
    i_n = kappa * sn;
    i_f = kappa * sf;
    i_c = kappa / 2.0 * sc;
}

void ec03_polynomial8(double lambda, double& q)
{
    if (!(8.0 * std::log10(lambda) >= std::log10(DBL_MIN))) {
        q = kQ[0];  // lambda^8 would underflow
        return;
    }
    q = 0.0;
    double p = 1.0;
    for (int m = 0; m < 9; ++m) {
        q += kQ[m] * p;
        p *= lambda;
    }
}

void ec03_sif(double d, double a, double c, double /*h*/, double& k_n, double& k_c, double& k_f, double h2, double d2,
              int n, const double* x, const double* s, const EcTipArrays& tips)
{
    double c1, c2, c3, c4, frac;
    int index, next_index;
    ec03_table_interp(a, d, c1, c2, c3, c4, index, next_index, frac);

    double g_n = 0.0, g_f = 0.0;
    ec03_geometry(a, c1, c2, c3, c4, g_n, g_f, h2, d2, n, x, s, tips);

    const double lambda = a / d;
    double q = 0.0;
    ec03_polynomial8(lambda, q);

    const double y = a / c;
    double sroot = std::sqrt(y);

    double i_n = 0.0, i_c = 0.0, i_f = 0.0;
    ec03_gauss_integrate(a, i_n, i_c, i_f, h2, d2, n, x, s, tips);

    double phi = shape_factor_root(y);
    if (y > 1.0) {
        sroot = std::sqrt(c / a);
        phi = shape_factor_root(1.0 / y);
    }

    const double g = 0.5 * ec_boundary_g(lambda, y) + 0.5;
    if (y <= 1.0) {
        const double beta = ec_fit_b(y);
        const double z = q / std::sqrt(1.0 - lambda);
        double w;
        ec_fit_ratio(lambda, y, w);
        const double m_n = w * ec_fit_c(lambda) + (1.0 - w) * z;
        k_n = ((1.0 - beta) * g_n / z + kHalfPi * beta * i_n) * m_n / phi;
        k_f = ((1.0 - beta) * g_f + kHalfPi * beta * i_f) / phi;
        const double m_c = (m_n + 1.0) / 2.0;
        k_c = sroot * m_c * g * kHalfPi * i_c / phi;
    } else {
        const double m_n = ec_fit_e(lambda, y);
        const double m_f = ec_fit_e(0.0, y);
        k_n = m_n * sroot * kHalfPi * i_n / phi;
        k_f = m_f * sroot * kHalfPi * i_f / phi;
        const double m_c = (m_n + m_f) / 2.0;
        k_c = m_c * g * kHalfPi * i_c / phi;
    }
}

}  // namespace corvane
