#pragma once
// The steps of the surface-flaw weight-function solution (sc17rev_1), each callable on its own by the
// tests: the weight-function coefficients of a flaw and the quadrature of a stress profile with them.
#include "stress_intensity/sc17.hpp"

namespace corvane::detail::sc17rev_1_steps {

// Weight-function coefficients of the deepest point (A: m1a, m3a) and the surface points (B: m1b, m2b,
// m3b).
struct WeightCoefficients {
    double m1a, m3a, m1b, m2b, m3b;
};

// Coefficients of the flaw (depth a, half-length c, wall t, lambda) on the prepared instance, whose
// located cell is set to the flaw's.
WeightCoefficients weight_coefficients(Sc17Instance inst, double a, double c, double t, double lambda);

// K at the deepest and surface points of a flaw of depth a, half-length c for the profile of n points
// at spacing delta (100 at most are read), by passes of 4, 8, 16, ... nodes until K settles; settled
// false after 20 passes.
struct WeightFunctionK {
    double ka, kb;
    bool settled;
};
WeightFunctionK weight_function_k(double a, double c, double delta, int n, const double* sigma,
                                  const WeightCoefficients& m);

}  // namespace corvane::detail::sc17rev_1_steps
