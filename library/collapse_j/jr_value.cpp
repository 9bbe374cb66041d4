#include <cmath>

#include "collapse_j/tearing.hpp"
#include "core/numerics.hpp"

namespace corvane {

double jr_value(double da, double dai, double j1c, double aj0, double aj1, double damax, int npowerlaw, double coefJR,
                double expJR)
{
    if (npowerlaw != 0) {
        if (da <= damax) return coefJR * std::pow(da, expJR);
        return coefJR * std::pow(damax, expJR);
    }
    if (da > damax) return aj0 + aj1 * damax;  // saturation
    if (dai <= sp(1e-10)) return aj0;  // no blunting line can be formed
    if (da <= dai) return j1c * da / dai;  // blunting line
    return aj0 + aj1 * da;  // tearing line
}

double JrCurve::at(double da) const { return jr_value(da, dai, j1c, aj0, aj1, damax, npowerlaw, coefJR, expJR); }

}  // namespace corvane
