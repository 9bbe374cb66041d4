#pragma once
// Piecewise Hermite interpolation of a few data points: the parabola through three points, or for
// four and more the curve through every point whose tangent at an inner point bisects the angle of
// the two adjacent chords, with parabolic end pieces (also used to extrapolate).
#include <cstdint>

namespace corvane {

// y at x from NDAT points (X, Y): 2 <= NDAT <= 300; X distinct, ascending when NDAT >= 4.
// Stops with "[ERROR.hermit0]: adjust the permissible dimension!" when NDAT > 300 and with
// "[ERROR.hermit0]: NDAT < 2 in HERMIT ( too few data )!" when NDAT < 2.
void hermit0(int ndat, const double* X, const double* Y, double x, double& y);

// Number of hermit0 evaluations made since the library was loaded (diagnostic counter).
std::int64_t hermit0_call_count();

}  // namespace corvane
