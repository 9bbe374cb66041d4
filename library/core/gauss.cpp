#include "core/gauss.hpp"

#include <cmath>
#include <map>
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

// Rules already worked out, by number of points: double precision, single precision. A rule is a
// constant of the method, worked out on first use: it is served with kept results off as well (a
// rule handed out stays in place while callers hold it). forget_all_kept() drops them.
std::map<int, GaussRule> g_rules, g_rules_sp;
KeptStorage g_rules_kept("Gauss-Legendre rules", [] {
    g_rules.clear();
    g_rules_sp.clear();
});

// The held rule of n points, worked out by make() when there is none.
template <class Make>
const GaussRule& held_rule(std::map<int, GaussRule>& rules, int n, Make make)
{
    auto it = rules.find(n);
    if (it != rules.end()) {
        g_rules_kept.hit();
        return it->second;
    }
    g_rules_kept.miss();
    return rules.emplace(n, make()).first->second;
}

}  // namespace

const GaussRule& gauss_legendre(int n)
{
    return held_rule(g_rules, n, [n] { return make_rule(n); });
}

const GaussRule& gauss_legendre_sp(int n)
{
    return held_rule(g_rules_sp, n, [n] {
        GaussRule r = gauss_legendre(n);
        for (double& v : r.x) v = static_cast<float>(v);
        for (double& v : r.w) v = static_cast<float>(v);
        return r;
    });
}

}  // namespace corvane
