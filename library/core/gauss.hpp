#pragma once
// Gauss-Legendre quadrature on [-1, 1]: nodes by Newton iteration on the Legendre polynomial
// P_n (Golub-Welsch not needed at these orders; classic recurrence, e.g. Press et al. 1992).
#include <memory>
#include <vector>

namespace corvane {

struct GaussRule {
    std::vector<double> x;  // nodes, ascending from -1 to 1
    std::vector<double> w;  // weights, summing to 2
};

// A rule as its caller holds it: it stays valid for as long as the caller keeps the handle.
using HeldGaussRule = std::shared_ptr<const GaussRule>;

// Double-precision rule of n points (a kept result: worked out again with kept results off).
HeldGaussRule gauss_legendre(int n);
// The same rule with nodes and weights held to single precision (rounded to float, widened).
HeldGaussRule gauss_legendre_sp(int n);

}  // namespace corvane
