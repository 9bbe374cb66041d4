#include "interface/material_builders.hpp"

#include <cmath>

#include "core/numerics.hpp"
#include "core/stop.hpp"
#include "stress_intensity/interp.hpp"

namespace corvane {

namespace {

constexpr int kCurvePoints = 100;
constexpr int kTablePoints = 101;

// Working table of the builder (static storage, as the curve readers of the library expect nothing of it).
double work_stress[kTablePoints];
double work_plstrain[kTablePoints];

bool positive(double v) { return v > 0.0; }  // false for NaN as well

// Returns false (flags set) when the definition is refused; otherwise fills the working table and
// its point count.
bool make_working_table(int flag, double E, double alpha, double n, double sigo, int m, const double* table_stress,
                        const double* table_plstrain, int& points, int& stress_flag, int& plastic_flag)
{
    if (flag == 1) {
        if (m < 2 || m > kTablePoints) {
            stress_flag = 1;
            return false;
        }
        double prev_stress = -sp(0.00001);
        double prev_plstrain = -sp(0.00001);
        for (int i = 0; i < m; ++i) {
            if (!(table_plstrain[i] > prev_plstrain)) {
                plastic_flag = 1;
                return false;
            }
            if (!(table_stress[i] > prev_stress)) {
                stress_flag = 1;
                return false;
            }
            prev_stress = table_stress[i];
            prev_plstrain = table_plstrain[i];
            work_stress[i] = table_stress[i];
            work_plstrain[i] = table_plstrain[i];
        }
        points = m;
        return true;
    }

    // Ramberg-Osgood: n = 1 has no lower stress (0.05 / alpha raised to 1 / 0), and non-positive
    // constants give no curve at all.
    if (!positive(E) || !positive(alpha) || !positive(sigo) || !(n > 1.0)) {
        stress_flag = 1;
        return false;
    }
    const double s_lo = sigo * std::pow(sp(0.05) / alpha, 1.0 / (n - 1.0));
    const double s_hi = sigo * std::pow(sp(0.2) * E / (alpha * sigo), 1.0 / n);
    if (!(s_hi > s_lo) || !std::isfinite(s_hi)) {
        stress_flag = 1;
        return false;
    }
    for (int i = 0; i < kCurvePoints; ++i) {
        const double s = s_lo + i * (s_hi - s_lo) / 99.0;
        work_stress[i] = s;
        work_plstrain[i] = (alpha * sigo / E) * std::pow(s / sigo, n);
    }
    points = kCurvePoints;
    return true;
}

// The even stress grid of the curve steps by a 99th of the stress range: a range that cannot be stepped
// in double precision gives no curve (stress_flag 2).
bool grid_in_range(int points, int& stress_flag)
{
    if (std::isfinite(99.0 * (work_stress[points - 1] - work_stress[0]))) return true;
    stress_flag = 2;
    return false;
}

void resample(int points, double* curve_stress, double* curve_plstrain)
{
    const double s_first = work_stress[0];
    const double s_last = work_stress[points - 1];
    int scratch = 0;
    int hint = 0;
    for (int i = 0; i < kCurvePoints; ++i) {
        const double s = s_first + i * (s_last - s_first) / 99.0;
        double p = 0.0;
        table_interp(s, scratch, hint, points - 1, work_stress, work_plstrain, p);
        curve_stress[i] = s;
        curve_plstrain[i] = p;
    }
}

}  // namespace

void build_material_curve(int flag, double E, double alpha, double n, double sigo, int m, const double* table_stress,
                          const double* table_plstrain, double* curve_stress, double* curve_plstrain, int& stress_flag,
                          int& plastic_flag)
{
    int points = 0;
    if (!make_working_table(flag, E, alpha, n, sigo, m, table_stress, table_plstrain, points, stress_flag,
                            plastic_flag) ||
        !grid_in_range(points, stress_flag))
        return;
    resample(points, curve_stress, curve_plstrain);
}

void build_stress_strain_curve(int flag, double E, double alpha, double n, double sigo, int& m,
                               const double* table_stress, const double* table_plstrain, double* curve_stress,
                               double* curve_plstrain, int& stress_flag, int& plastic_flag)
{
    int points = 0;
    if (!make_working_table(flag, E, alpha, n, sigo, m, table_stress, table_plstrain, points, stress_flag,
                            plastic_flag) ||
        !grid_in_range(points, stress_flag))
        return;
    if (flag != 1) m = kCurvePoints;
    resample(points, curve_stress, curve_plstrain);
}

}  // namespace corvane
