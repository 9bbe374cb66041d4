#pragma once
// Weld-toe magnification: membrane and bending stress profiles equivalent to the weld-toe Mk
// (BS 7910 two-dimensional Mk fits), obtained by inverting a weight-function K point by point.
// Depths are fractions of the wall thickness.

namespace corvane {

// Builds x[0..100] (depth fractions j/100) and the membrane and bending profiles s_m[0..99],
// s_b[0..99] for the weld's length ratio L/B.
void mk_stress_profile(double l_over_b, double* x, double* s_m, double* s_b);

// Mk at depth fraction z for membrane and for bending loading.
double mk_membrane(double z, double l_over_b);
double mk_bending(double z, double l_over_b);

// Weight-function K at the deepest point of a surface crack of depth a in a wall of thickness t,
// for the profile X[0..n-1], S[0..n-1] on a 0.01 grid from the surface.
void wf_integrate(double a, double t, double& K, int n, const double* X, const double* S);

// Call layers of the weight-function K for a unit wall (case "SC02", variant "SC02_1", method
// "WEIGHTFUNC"); K[0] receives the K, K[1..3] are 0. c and the words do not change the result.
void sc02_wf_k(double a, double c, const char* case_word, const char* case_variant, const char* method, int n,
               const double* X, const double* S, double* K);
void sc02_wf_k_core(double a, double c, const char* case_word, const char* case_variant, const char* method, int n,
                    const double* X, const double* S, double* K);
void wf_kernel(double a, double c, const char* case_word, const char* case_variant, const char* method, int n,
               const double* X, const double* S, double* K);

// Stress at profile point k (2 <= k <= 90, 1-based, depth 0.01 (k - 1)) that makes the K of the
// profile so far equal to Mk times the plain K (mode 1 membrane, 2 bending). X, P: the profile
// being built (P[k-2] found); mk and k_plain: Mk and plain K at depths 0.01 i, index i = 1..90.
double wf_stress_search(int mode, int k, const double* X, double* P, const double* mk, const double* k_plain);

}  // namespace corvane
