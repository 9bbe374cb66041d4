#include <cmath>

#include "collapse_j/layer.hpp"
#include "collapse_j/reel_tip.hpp"
#include "collapse_j/tearing.hpp"
#include "core/numerics.hpp"

namespace corvane {

void front_point_jr(int q, const FrontJrCase& in, const double* tear, FrontToughness& out)
{
    const double da = tear[q - 1];
    const double jb = in.base.at(da);
    const double jc = in.clad.at(da);
    double* jmat = out.jmat_p;
    if (in.nclad == 0) {
        jmat[0] = jb;
        jmat[1] = jb;
        jmat[2] = jb;
        out.kmat = std::sqrt(in.E * jb / (1.0 - in.nu * in.nu));
        return;
    }
    layer_properties(
        in.a, in.c, in.ligament, in.t, in.tc, in.nccode, jb, jb, jb, jc, jc, jc, jmat[0], jmat[1], jmat[2]);
    const int i = q == 1 ? 0 : (q == 2 ? 1 : 2);
    out.kmat_p[i] = std::sqrt(jmat[i] * in.Ep_w);
}

double newman_opening_ratio(double S, double alpha, double R)
{
    double A0, A1;
    if (S <= 1.0) {
        // The cosine is slightly negative at S = 1 (single-precision pi) and negative for a
        // strongly compressive point (S < -1): no root of a negative number is taken. With
        // alpha 1 the power is the cosine itself and stays as it is.
        double cosine = std::cos(kPi_3_1415927 * S / 2.0);
        if (cosine < 0.0 && alpha != 1.0) cosine = 0.0;
        A0 = (sp(0.825) - sp(0.34) * alpha + sp(0.05) * alpha * alpha) * std::pow(cosine, 1.0 / alpha);
        A1 = (sp(0.415) - sp(0.071) * alpha) * S;
    } else {
        A0 = 0.0;
        A1 = sp(0.415) - sp(0.071) * alpha;
    }
    if (R < 0.0) return ((1.0 - A0) - A1 * R) / (1.0 - R);  // f = A0 + A1 R
    const double A3 = 2.0 * A0 + A1 - 1.0;
    const double A2 = 1.0 - A0 - A1 - A3;
    double f = A0 + A1 * R + A2 * R * R + A3 * R * R * R;
    if (f < R) f = R;
    return (1.0 - f) / (1.0 - R);
}

double crack_opening_ratio(double L, double alpha) { return newman_opening_ratio(L, alpha, -1.0); }

}  // namespace corvane
