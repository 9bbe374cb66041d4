#include "stress_intensity/weld_toe.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/gauss.hpp"
#include "core/kept.hpp"
#include "core/numerics.hpp"
#include "core/stop.hpp"

namespace corvane {

namespace weld_toe_detail {
extern const double kSurfaceF[1000];
}

namespace {

constexpr double kHalfPi = kPi_3_1415927 / 2;

double smooth_max(double m1, double m2) { return std::pow(1.0 + std::pow(m1, 60) + std::pow(m2, 60), 1.0 / 60.0); }

double grid(int j) { return sp(0.01 * j); }

}  // namespace

double mk_membrane(double z, double r)
{
    double m1, m2;
    if (r <= 2.0) {
        m1 = sp(0.51) * std::pow(r, sp(0.27)) * std::pow(z, sp(-0.31));
        m2 = sp(0.83) * std::pow(z, sp(-0.15) * std::pow(r, sp(0.46)));
    } else {
        m1 = sp(0.615) * std::pow(z, sp(-0.31));
        m2 = sp(0.83) * std::pow(z, sp(-0.2));
    }
    return smooth_max(m1, m2);
}

double mk_bending(double z, double r)
{
    double m1, m2;
    if (r <= 1.0) {
        m1 = sp(0.45) * std::pow(r, sp(0.21)) * std::pow(z, sp(-0.31));
        m2 = sp(0.68) * std::pow(z, sp(-0.19) * std::pow(r, sp(0.21)));
    } else {
        m1 = sp(0.45) * std::pow(z, sp(-0.31));
        m2 = sp(0.68) * std::pow(z, sp(-0.19));
    }
    return smooth_max(m1, m2);
}

namespace {

constexpr int kWfNodes = 200;

// sin of the 200 quadrature angles of the weight-function integral, the same for every flaw: worked
// out on the first call.
struct NodeCount {
    std::int64_t nodes;
    auto fields() const { return std::tie(nodes); }
};
struct NodeSines {
    double value[kWfNodes];
};
Kept<NodeCount, NodeSines, 1> g_node_sines("weight-function node sines");

// What the integral needs of one flaw depth and wall besides the profile: the depth of every node, its
// weight-function factor, the K prefactor, and the profile interval of every node for a profile of
// `points` points (filled in on the kept entry when first asked for). The weld-toe profile builder asks
// again and again for the same few depths.
struct DepthKey {
    double a, t;
    auto fields() const { return std::tie(a, t); }
};
struct DepthNodes {
    DepthNodes() {}  // the nodes are written by set_depth_nodes, the intervals read up to `points`
    int points = 0;  // profile points of the held intervals (0: none held)
    double prefactor = 0.0;
    double z[kWfNodes], f[kWfNodes];
    int interval[kWfNodes];
};
Kept<DepthKey, DepthNodes, 128> g_depths("weight-function depth nodes");

void set_depth_nodes(double a, double t, const double* node_sin, DepthNodes& d)
{
    const double* F = weld_toe_detail::kSurfaceF;
    const double r = a / t;
    const int i = truncate_to_int(999.0 * r / sp(0.99), 0, 998, "wf_integrate");
    const double r0 = i * sp(0.99) / 999.0, r1 = (i + 1) * sp(0.99) / 999.0;
    const double f0 = F[i] + (r - r0) * (F[i + 1] - F[i]) / (r1 - r0);
    const double len = t / kHalfPi;
    const double sa = std::sin(a / len);
    for (int j = 0; j < kWfNodes; ++j) {
        d.z[j] = std::asin(sa * node_sin[j]) * len;
        d.f[j] = f0 - (f0 - 1.0) * d.z[j] / a;
    }
    d.prefactor = std::sqrt(2.0 * t * std::tan(a / len)) / kHalfPi;
    d.points = 0;
}

}  // namespace

void wf_integrate(double a, double t, double& K, int n, const double* X, const double* S)
{
    const HeldGaussRule gl = gauss_legendre(kWfNodes);
    const NodeSines& sines = g_node_sines.fill({kWfNodes}, [&](NodeSines& fresh) {
        for (int j = 0; j < kWfNodes; ++j) fresh.value[j] = std::sin(kHalfPi * 0.5 * (gl->x[j] + 1.0));
    });
    DepthNodes& d = g_depths.fill({a, t}, [&](DepthNodes& fresh) { set_depth_nodes(a, t, sines.value, fresh); });
    // Profile interval of each node on the profile's even 0.01 grid of n points.
    const int N = n - 1;
    if (d.points != n) {
        g_depths.complete(d, [&](DepthNodes& held) {
            held.points = 0;
            const double span = sp(sp(0.01) * N);
            for (int j = 0; j < kWfNodes; ++j)
                held.interval[j] = truncate_to_int(N * held.z[j] / span, 0, N - 1, "table_interp_001");
            held.points = n;
        });
    }
    double sum = 0.0;
    for (int j = 0; j < kWfNodes; ++j) {
        const double z = d.z[j];
        const int i = d.interval[j];
        const double sigma = S[i] + (z - X[i]) * (S[i + 1] - S[i]) / (X[i + 1] - X[i]);
        sum += sigma * gl->w[j] * d.f[j];
    }
    K = d.prefactor * (kHalfPi * sum / 2.0);
}

void wf_kernel(double a, double /*c*/, const char* /*case_word*/, const char* /*case_variant*/, const char* /*method*/,
               int n, const double* X, const double* S, double* K)
{
    K[0] = K[1] = K[2] = K[3] = 0.0;
    wf_integrate(a, 1.0, K[0], n, X, S);
}

void sc02_wf_k_core(double a, double c, const char* case_word, const char* case_variant, const char* method, int n,
                    const double* X, const double* S, double* K)
{
    wf_kernel(a, c, case_word, case_variant, method, n, X, S, K);
}

void sc02_wf_k(double a, double c, const char* case_word, const char* case_variant, const char* method, int n,
               const double* X, const double* S, double* K)
{
    sc02_wf_k_core(a, c, case_word, case_variant, method, n, X, S, K);
}

double wf_stress_search(int mode, int k, const double* X, double* P, const double* mk, const double* k_plain)
{
    const double a = grid(k - 1);
    const double upper = P[k - 2] + 1.0;
    const double lower = (mode == 1) ? 0.0 : P[k - 2] - 1.0;
    double step = sp(0.1);
    double s = lower;
    const double target = mk[k - 1] * k_plain[k - 1];
    for (int count = 1;; ++count) {
        s += step;
        if (s > upper) return upper;
        if (count >= 100)
            bare_stop(
                "wf_stress_search",
                stop_detail("no stress between %g and %g gives the target %g within 100 steps", lower, upper, target));
        P[k - 1] = s;
        double K[4];
        sc02_wf_k(a, 1.0, "SC02", "SC02_1", "WEIGHTFUNC", k, X, P, K);
        const double err = (K[0] - target) / K[0];
        if (std::fabs(err) < sp(1e-4)) return s;
        if (err > 0.0) {
            s = s - step - step / 4.0;
            step /= 4.0;
        }
    }
}

void mk_stress_profile(double l_over_b, double* x, double* s_m, double* s_b)
{
    static double work[91];
    static double mk_m[91], mk_b[91], kp_m[91], kp_b[91];
    static double P[101];

    const double mk_m0 = sp(mk_membrane(sp(0.005), l_over_b));
    const double mk_b0 = sp(mk_bending(sp(0.005), l_over_b));
    x[0] = 0.0;
    for (int j = 0; j <= 90; ++j) x[j] = grid(j);

    // Mk and the K of the plain loading at each crack depth of the working grid.
    for (int mode = 1; mode <= 2; ++mode) {
        for (int j = 0; j <= 90; ++j) work[j] = (mode == 1) ? 1.0 : 1.0 - 2.0 * x[j];
        double* kp = (mode == 1) ? kp_m : kp_b;
        for (int i = 1; i <= 90; ++i) {
            const double ai = grid(i);
            mk_m[i] = mk_membrane(ai, l_over_b);
            mk_b[i] = mk_bending(ai, l_over_b);
            double K[4];
            sc02_wf_k(ai, 1.0, "SC02", "SC02_1", "WEIGHTFUNC", 90, x, work, K);
            kp[i] = K[0];
        }
    }

    // Inversion from the surface down, then the plain loading beyond depth 0.90.
    for (int mode = 1; mode <= 2; ++mode) {
        const double* mk = (mode == 1) ? mk_m : mk_b;
        const double* kp = (mode == 1) ? kp_m : kp_b;
        P[0] = (mode == 1) ? mk_m0 : mk_b0;
        for (int k = 2; k <= 90; ++k) P[k - 1] = wf_stress_search(mode, k, x, P, mk, kp);
        for (int j = 90; j <= 100; ++j) {
            x[j] = grid(j);
            P[j] = (mode == 1) ? 1.0 : 1.0 - 2.0 * x[j];
        }
        double* out = (mode == 1) ? s_m : s_b;
        for (int j = 0; j < 100; ++j) out[j] = P[j];
    }

    // Membrane: no rise above 1 once the profile has dropped below 1. Bending: plain beyond 0.5.
    bool below = false;
    for (int j = 0; j < 100; ++j) {
        if (below && s_m[j] > 1.0) s_m[j] = 1.0;
        if (s_m[j] < 1.0) below = true;
    }
    for (int j = 0; j < 100; ++j)
        if (x[j] > 0.5) s_b[j] = 1.0 - 2.0 * x[j];

    // Smoothing of a dip of the membrane profile just below the surface.
    int state = 0, j1 = 0, jmin = 0, jmax = 0, jmin2 = 0;
    for (int j = 1; j < 100; ++j) {
        if (state == 0 && s_m[j] < 1.0) {
            state = 1;
            j1 = j;
        }
        if (state == 1 && s_m[j - 1] < s_m[j]) {
            state = 2;
            jmin = j - 1;
        }
        if (state == 2 && s_m[j] < s_m[j - 1]) {
            state = 3;
            jmax = j - 1;
        }
        if (state == 3 && s_m[j - 1] < s_m[j]) {
            state = 4;
            jmin2 = j - 1;
        }
    }
    if (state == 4 && x[jmin2] < 0.25) {
        for (int j = j1; j <= jmin; ++j) s_m[j] += 0.75 * (1.0 - s_m[j]);
        const double floor_value = s_m[jmin];
        for (int j = jmin + 1; j <= jmax; ++j)
            if (s_m[j] < floor_value) s_m[j] = floor_value;
        for (int j = jmin + 1; j <= jmin2; ++j)
            if (s_m[j] > floor_value) s_m[j] = floor_value;
    }
}

}  // namespace corvane
