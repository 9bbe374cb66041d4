#pragma once
// Two-piece cubic bridge between (x1, y1, slope s1) and (x2, y2, slope s2): the pieces meet at the knot
// x1 + (x2 - x1) (u/(u+v))^0.6 with equal value and slope and zero curvature there.

namespace corvane {

void curve_fit(double x1, double x2, double y1, double y2, double s1, double s2, double u, double v, double x,
               double& out);

// Helpers of the fit (system storage M (8 x 8) and V (8) lives only during one fit).
double curve_fit_interp(double x1, double x2, double w);
void curve_fit_alloc();
void curve_fit_free();
void curve_fit_system(double x1, double x2, double xk, double y1, double s1, double y2, double s2);
void curve_fit_solve(int n);

}  // namespace corvane
