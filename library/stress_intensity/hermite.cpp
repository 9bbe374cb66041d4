#include "stress_intensity/hermite.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/kept.hpp"
#include "core/stop.hpp"

namespace corvane {

namespace {
constexpr int kMaxPoints = 300;
// The inner tangent slopes worked out so far for the points of the last call: a call on the same
// points (a table refined point after point) reuses them.
struct PointsKey {
    std::int64_t n;
    double xy[2 * kMaxPoints];  // X(1..n), then Y(1..n)
    auto fields() const { return std::tie(n, xy); }
    std::size_t used_bytes() const { return sizeof n + 2 * static_cast<std::size_t>(n) * sizeof(double); }
};
struct Slopes {
    double value[kMaxPoints];
    bool known[kMaxPoints];
};
Kept<PointsKey, Slopes, 1> g_slopes("hermit0 slopes");
std::int64_t g_calls = 0;

// Tangent slope at inner point i (0-based, 1 <= i <= n-2): bisects the angle of the two chords.
double inner_slope(Slopes& held, const double* X, const double* Y, int i)
{
    if (held.known[i]) return held.value[i];
    g_slopes.complete(held, [&](Slopes& fresh) {
        const double s0 = (Y[i] - Y[i - 1]) / (X[i] - X[i - 1]);
        const double s1 = (Y[i + 1] - Y[i]) / (X[i + 1] - X[i]);
        fresh.value[i] = std::tan(std::atan(s0) / 2 + std::atan(s1) / 2);
        fresh.known[i] = true;
    });
    return held.value[i];
}
}  // namespace

std::int64_t hermit0_call_count() { return g_calls; }

void hermit0(int ndat, const double* X, const double* Y, double x, double& y)
{
    ++g_calls;
    if (ndat > kMaxPoints) stop_message("[ERROR.hermit0]: adjust the permissible dimension!");
    if (ndat < 2) stop_message("[ERROR.hermit0]: NDAT < 2 in HERMIT ( too few data )!");

    if (ndat == 2) {  // the straight line through both points
        y = Y[0] + (x - X[0]) * (Y[1] - Y[0]) / (X[1] - X[0]);
        return;
    }
    if (ndat == 3) {  // the parabola through the three points, in any order
        const double x1 = X[0], x2 = X[1], x3 = X[2];
        const double y1 = Y[0], y2 = Y[1], y3 = Y[2];
        const double d = (x1 - x2) * (x3 - x1) * (x3 - x2);
        const double a =
            (x1 * x1 * (x2 * y3 - x3 * y2) + x2 * x2 * (x3 * y1 - x1 * y3) + x3 * x3 * (x1 * y2 - x2 * y1)) / d;
        const double b = -((y3 - y2) * x1 * x1 + (y1 - y3) * x2 * x2 + (y2 - y1) * x3 * x3) / d;
        const double c = ((y3 - y2) * x1 + (y1 - y3) * x2 + (y2 - y1) * x3) / d;
        y = a + b * x + c * x * x;
        return;
    }

    const int n = ndat;
    PointsKey key;
    key.n = n;
    std::memcpy(key.xy, X, static_cast<std::size_t>(n) * sizeof(double));
    std::memcpy(key.xy + n, Y, static_cast<std::size_t>(n) * sizeof(double));
    Slopes& held = g_slopes.fill(key, [n](Slopes& fresh) { std::fill(fresh.known, fresh.known + n, false); });
    // Interval k (0-based, 0 <= k <= n-2): the first with x <= X(k+1); end intervals outside.
    int k;
    if (x < X[0]) {
        k = 0;
    } else if (x > X[n - 1]) {
        k = n - 2;
    } else {
        k = 0;
        while (k < n - 1 && !(x <= X[k + 1])) ++k;
        if (k > n - 2) k = n - 2;
    }
    const double h = X[k + 1] - X[k];
    const double u = (x - X[k]) / h;
    const double dy = Y[k + 1] - Y[k];
    if (k == 0) {  // parabola through both ends with the tangent of X(2)
        const double c = 2 * dy - h * inner_slope(held, X, Y, 1);
        y = Y[0] + c * u - (c - dy) * u * u;
    } else if (k == n - 2) {  // parabola through both ends with the tangent of X(n-1)
        const double c = h * inner_slope(held, X, Y, n - 2);
        y = Y[n - 2] + c * u + (dy - c) * u * u;
    } else {  // cubic with the tangents of both ends
        const double gk = inner_slope(held, X, Y, k);
        const double gk1 = inner_slope(held, X, Y, k + 1);
        const double c1 = h * gk;
        const double c3 = h * (gk + gk1) - 2 * dy;
        const double c2 = dy - c1 - c3;
        y = Y[k] + c1 * u + c2 * u * u + c3 * u * u * u;
    }
}

}  // namespace corvane
