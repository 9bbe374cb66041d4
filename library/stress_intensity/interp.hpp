#pragma once
// Small interpolation services: a degree-8 polynomial, linear interpolation in an ascending table
// with a caller-kept search index, and the location of a value on an evenly spaced axis.

namespace corvane {

// y = sum_{j=0..8} c[j] x^j; y = c[0] when x^8 would underflow the smallest normal double.
void polynomial8(double x, const double* c, double& y);

// Linear interpolation in the ascending table X[0..m], Y[0..m] (m = index of the last point),
// linear extrapolation through the end intervals. The search starts at the caller's index k
// (0-based interval, kept between calls of one ascending series) and only moves forward; an
// interior query below X[k] ends the analysis with a bare stop.
void table_interp_hint(double x, const double* X, const double* Y, int m, int& k, double& y);

// The same through a scratch index: scratch = k, table_interp_hint(..., scratch, y), k = scratch.
void table_interp(double x, int& scratch, int& k, int m, const double* X, const double* Y, double& y);

// Locates x on the evenly spaced axis[0..n-1] with step h. lower/upper are 0-BASED indices of the
// cell's end points (upper = lower + 1, 0 <= lower <= n - 2); s in [-1, 1] is the local coordinate
// in the cell (-1 at axis[lower], +1 at axis[upper]). Beyond either end of the axis the end cell is
// taken with s = -1 or +1: nothing is extrapolated.
void grid_locate(double x, double h, int& lower, int& upper, int n, const double* axis, double& s);

}  // namespace corvane
