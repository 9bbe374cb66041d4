#include "stress_intensity/ec02.hpp"

#include <algorithm>
#include <cmath>

#include "core/gauss.hpp"
#include "core/numerics.hpp"
#include "stress_intensity/ec_tables.hpp"
#include "stress_intensity/interp.hpp"

namespace corvane {

namespace {
constexpr double kHalfPi = kPi_3_1415927 / 2;  // 1.5707964 single
}

double shape_factor_root(double x) { return std::sqrt(1.0 + sp(1.464) * std::pow(x, sp(1.65))); }

double ec_boundary_g(double x, double y)
{
    return 1.0 - std::pow(x, 4) * std::sqrt(sp(2.6) - 2.0 * x) / (1.0 + 4.0 * y);
}

double ec_fit_b(double y) { return (sp(0.3456) + sp(1.3812) * y - sp(0.6386) * y * y - sp(0.0882) * y * y * y) * y; }

double ec_fit_c(double x) { return 1.0 + sp(0.045045) * x * x + sp(0.235772) * std::pow(x, 4); }

double ec_fit_e(double x, double y)
{
    const double m = (y <= 1.0) ? 1.0 : std::sqrt(1.0 / y);
    const double y15 = std::pow(y, sp(1.5));
    return m + sp(0.05) * x * x / (y15 + sp(0.11)) + sp(0.29) * std::pow(x, 4) / (y15 + sp(0.23));
}

void ec_fit_ratio(double x, double y, double& w)
{
    const double x2 = x * x, x4 = std::pow(x, 4);
    const double y15 = std::pow(y, sp(1.5));
    const double d = sp(0.454545) * x2 + sp(1.26087) * x4;
    const double c = sp(0.045045) * x2 + sp(0.235772) * x4;
    const double e = sp(0.05) * x2 / (y15 + sp(0.11)) + sp(0.29) * x4 / (y15 + sp(0.23));
    w = (d - e) / (d - c);
}

double ec_pair_stress(const EcTipArrays& tips, int k, int n, double lower, double p)
{
    const double* xs = tips.x[k];
    const double* ss = tips.s[k];
    // Interval by the nominal even spacing over a range of width 2; kept inside the array.
    const int i = truncate_to_int((n - 1) * (p - lower) / 2.0, 0, n - 2, "ec02_pair_stress");
    return ss[i] + (p - xs[i]) * (ss[i + 1] - ss[i]) / (xs[i + 1] - xs[i]);
}

void ec02_tip_stresses(int n, const double* x, const double* s, EcTipArrays& tips)
{
    for (int i = 0; i < n; ++i) {
        tips.x[0][i] = tips.x[1][i] = x[i];
        tips.s[0][i] = tips.s[1][i] = s[i];
        tips.x[2][i] = tips.x[3][i] = -x[n - 1 - i];
        tips.s[2][i] = tips.s[3][i] = s[n - 1 - i];
    }
}

void ec02_table_interp(double epsilon, double* p1, double* p2)
{
    const int k = truncate_to_int(10.0 * epsilon, 0, 8, "ec02_table_interp");
    const double e0 = sp(0.1 * k), e1 = sp(0.1 * (k + 1));
    const double f = (e1 - e0 > 0.0) ? (epsilon - e0) / (e1 - e0) : 0.0;
    for (int m = 0; m < 9; ++m) {
        p1[m] = ec_tables::kU1[k][m] + f * (ec_tables::kU1[k + 1][m] - ec_tables::kU1[k][m]);
        p2[m] = ec_tables::kU2[k][m] + f * (ec_tables::kU2[k + 1][m] - ec_tables::kU2[k][m]);
    }
}

void ec02_table_interp2d(double lambda_r, double lambda_o, double e_over_h, double& c1, double& c2, double& c3,
                         double& c4, int& row, int& next_row, int& col, int& next_col, double& row_frac,
                         double& col_frac)
{
    const double lambda = std::max(lambda_r, lambda_o);
    const double eps = std::fabs(e_over_h);
    // Rows end at lambda 0.9 and columns at epsilon 1 (kept inside the tables beyond them).
    row = truncate_to_int(9.0 * lambda / sp(0.9), 0, 9, "ec02_table_interp2d");
    next_row = std::min(row + 1, 9);
    col = truncate_to_int(10.0 * eps / 1.0, 0, 10, "ec02_table_interp2d");
    next_col = std::min(col + 1, 10);
    const double a0 = sp(0.1 * row), a1 = sp(0.1 * next_row);
    const double b0 = sp(0.1 * col), b1 = sp(0.1 * next_col);
    row_frac = (a1 - a0 > 0.0) ? (lambda - a0) / (a1 - a0) : 0.0;
    col_frac = (b1 - b0 > 0.0) ? (eps - b0) / (b1 - b0) : 0.0;
    auto value = [&](const double(*t)[11]) {
        const double vj = t[row][col] + row_frac * (t[next_row][col] - t[row][col]);
        const double vj1 = t[row][next_col] + row_frac * (t[next_row][next_col] - t[row][next_col]);
        return vj + col_frac * (vj1 - vj);
    };
    const double v1 = value(ec_tables::kT1), v2 = value(ec_tables::kT2);
    const double v3 = value(ec_tables::kT3), v4 = value(ec_tables::kT4);
    if (lambda_r < lambda_o) {
        // The other tip faces the closer surface.
        c1 = v2;
        c2 = v4;
        c3 = v1;
        c4 = v3;
    } else {
        c1 = v1;
        c2 = v3;
        c3 = v2;
        c4 = v4;
    }
}

void ec02_geometry(double a, double c1, double c2, double c3, double c4, double& g_r, double& g_o, double h, double e,
                   int n, const double* /*x*/, const double* /*s*/, const EcTipArrays& tips)
{
    const HeldGaussRule gl = gauss_legendre_sp(16);
    const double alpha = a / h;
    const double v = e / h;
    const double d[2] = {h - e, h + e};
    const double lam[2] = {a / d[0], a / d[1]};
    const double cc1[2] = {c1, c3}, cc2[2] = {c2, c4};
    double len[2], bb[2], sum[2] = {0.0, 0.0};
    for (int k = 0; k < 2; ++k) {
        len[k] = d[k] / kHalfPi;
        bb[k] = 1.0 - std::cos(kHalfPi * lam[k]);
    }
    for (int j = 0; j < 16; ++j) {
        const double theta = kHalfPi * gl->x[j];
        const double st = std::sin(theta);
        for (int k = 0; k < 2; ++k) {
            const double z = std::asin(st * std::sin(kHalfPi * lam[k])) * len[k] / h;
            const double r = std::fabs(z) / alpha;
            const double q = std::max(0.0, 1.0 - r * r);
            const double amp = (cc1[k] - (cc1[k] - 1.0) * r) + st * (cc2[k] - (cc2[k] - 1.0) * r);
            const double f = (1.0 + sp(0.297) * std::sqrt(q) * bb[k]) * amp;
            const double stress =
                (k == 0) ? ec_pair_stress(tips, 0, n, -1.0, v + z) : ec_pair_stress(tips, 3, n, -1.0, z - v);
            sum[k] += gl->w[j] * stress * f;
        }
    }
    g_r = 0.5 * std::sqrt(2.0 * d[0] * std::tan(kHalfPi * lam[0])) * sum[0];
    g_o = 0.5 * std::sqrt(2.0 * d[1] * std::tan(kHalfPi * lam[1])) * sum[1];
}

void ec02_gauss_integrate(double a, double& i_r, double& i_c, double& i_o, double h, double e, int n,
                          const double* /*x*/, const double* /*s*/, const EcTipArrays& tips)
{
    const HeldGaussRule gl = gauss_legendre_sp(48);
    const double alpha = a / h;
    const double v = e / h;
    const double kappa = std::sqrt(kPi_3_1415927 * a) / kHalfPi;
    double sr = 0.0, so = 0.0, sc = 0.0;
    for (int j = 0; j < 48; ++j) {
        const double u = alpha * gl->x[j];
        const double wt = gl->w[j] * ec_tables::kWtip[j];
        sr += wt * ec_pair_stress(tips, 0, n, -1.0, v + u);
        so += wt * ec_pair_stress(tips, 3, n, -1.0, u - v);
        const double uc = (u + alpha) / 2.0;
        sc += gl->w[j] * ec_tables::kWc[j] *
              (ec_pair_stress(tips, 1, n, -1.0, v + uc) + ec_pair_stress(tips, 2, n, -1.0, uc - v));
    }
    i_r = kappa * sr;
    i_o = kappa * so;
    i_c = kappa / 2.0 * sc;
}

void ec02_sif(double e, double a, double c, double h, double& k_r, double& k_c, double& k_o, double h2, double e2,
              int n, const double* x, const double* s, const EcTipArrays& tips)
{
    const double eps = std::fabs(e) / h;
    const double d_r = h - e, d_o = h + e;
    const double lam_r = a / d_r, lam_o = a / d_o;
    const double lam_n = a / (h - std::fabs(e)), lam_f = a / (h + std::fabs(e));

    double p1[9], p2[9], q1 = 0.0, q2 = 0.0;
    ec02_table_interp(eps, p1, p2);
    polynomial8(lam_n, p1, q1);
    polynomial8(lam_n, p2, q2);

    double c1, c2, c3, c4, rf, cf;
    int row, row1, col, col1;
    ec02_table_interp2d(lam_r, lam_o, e / h, c1, c2, c3, c4, row, row1, col, col1, rf, cf);

    double g_r = 0.0, g_o = 0.0;
    ec02_geometry(a, c1, c2, c3, c4, g_r, g_o, h2, e2, n, x, s, tips);

    const double y = a / c;
    double sroot, phi;
    if (y <= 1.0) {
        sroot = std::sqrt(y);
        phi = shape_factor_root(y);
    } else {
        sroot = std::sqrt(1.0 / y);
        phi = shape_factor_root(1.0 / y);
    }

    double i_r = 0.0, i_c = 0.0, i_o = 0.0;
    ec02_gauss_integrate(a, i_r, i_c, i_o, h2, e2, n, x, s, tips);

    // The tip facing the closer surface takes Q1/sqrt(1 - lambda_n), the other Q2.
    const double z_near = q1 / std::sqrt(1.0 - lam_n);
    const double z_r = (e >= 0.0) ? z_near : q2;
    const double z_o = (e >= 0.0) ? q2 : z_near;

    const double g = (ec_boundary_g(lam_n, y) + ec_boundary_g(lam_f, y)) / 2.0;
    if (y <= 1.0) {
        const double beta = ec_fit_b(y);
        double w_r, w_o;
        ec_fit_ratio(lam_r, y, w_r);
        ec_fit_ratio(lam_o, y, w_o);
        const double m_r = w_r * ec_fit_c(lam_r) + (1.0 - w_r) * z_r;
        const double m_o = w_o * ec_fit_c(lam_o) + (1.0 - w_o) * z_o;
        k_r = ((1.0 - beta) * g_r / z_r + kHalfPi * beta * i_r) * m_r / phi;
        k_o = ((1.0 - beta) * g_o / z_o + kHalfPi * beta * i_o) * m_o / phi;
        const double m_c = (m_r + m_o) / 2.0;
        k_c = sroot * m_c * g * kHalfPi * i_c / phi;
    } else {
        const double m_r = ec_fit_e(lam_r, y);
        const double m_o = ec_fit_e(lam_o, y);
        k_r = m_r * sroot * kHalfPi * i_r / phi;
        k_o = m_o * sroot * kHalfPi * i_o / phi;
        const double m_c = (m_r + m_o) / 2.0;
        k_c = m_c * g * kHalfPi * i_c / phi;
    }
}

}  // namespace corvane
