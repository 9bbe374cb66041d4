#include "core/gauss.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <tuple>
#include <numbers>

#include "core/kept.hpp"

namespace corvane {

namespace {

GaussRule make_rule(int n)
{
    GaussRule r;
    r.x.assign(n, 0.0);
    r.w.assign(n, 0.0);
    const int m = (n + 1) / 2;
    for (int i = 1; i <= m; ++i) {
        // Tricomi's first guess for the i-th largest root, then Newton on P_n.
        double z = std::cos(std::numbers::pi * (i - 0.25) / (n + 0.5));
        double dp = 0.0;
        for (int iter = 0; iter < 100; ++iter) {
            double p0 = 1.0, p1 = 0.0;
            for (int k = 1; k <= n; ++k) {
                const double p2 = p1;
                p1 = p0;
                p0 = ((2.0 * k - 1.0) * z * p1 - (k - 1.0) * p2) / k;
            }
            dp = n * (z * p0 - p1) / (z * z - 1.0);
            const double dz = p0 / dp;
            z -= dz;
            if (std::fabs(dz) < 1e-16) break;
        }
        // Recompute the derivative at the converged root for the weight.
        double p0 = 1.0, p1 = 0.0;
        for (int k = 1; k <= n; ++k) {
            const double p2 = p1;
            p1 = p0;
            p0 = ((2.0 * k - 1.0) * z * p1 - (k - 1.0) * p2) / k;
        }
        dp = n * (z * p0 - p1) / (z * z - 1.0);
        const double w = 2.0 / ((1.0 - z * z) * dp * dp);
        r.x[i - 1] = -z;
        r.x[n - i] = z;
        r.w[i - 1] = w;
        r.w[n - i] = w;
    }
    return r;
}

// Rules worked out lately, by number of points and precision. A caller holds the rule it was given
// for as long as it uses it, so that a rule dropped from here (or forgotten) never goes from under it.
// A rule depends on its point count alone, a constant of the method: it is served with kept results off
// as well (worked out afresh for every integral, it would cost more than the integrals).
struct RuleKey {
    std::int32_t n;
    std::int32_t single;  // 1: nodes and weights held to single precision
    auto fields() const { return std::tie(n, single); }
};
Kept<RuleKey, HeldGaussRule, 16, KeptSwitch::Ignores> g_rules("Gauss-Legendre rules");

HeldGaussRule held_rule(int n, bool single)
{
    return g_rules.get({n, single ? 1 : 0}, [n, single] {
        auto r = std::make_shared<GaussRule>(make_rule(n));
        if (single) {
            for (double& v : r->x) v = static_cast<float>(v);
            for (double& v : r->w) v = static_cast<float>(v);
        }
        return HeldGaussRule(std::move(r));
    });
}

}  // namespace

HeldGaussRule gauss_legendre(int n) { return held_rule(n, false); }

HeldGaussRule gauss_legendre_sp(int n) { return held_rule(n, true); }

}  // namespace corvane
