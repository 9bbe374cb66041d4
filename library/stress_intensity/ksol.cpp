#include "stress_intensity/ksol.hpp"

#include <algorithm>
#include <cmath>

#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "stress_intensity/ec02.hpp"
#include "stress_intensity/ec03.hpp"
#include "stress_intensity/sc17.hpp"
#include "stress_intensity/thru_circ.hpp"

namespace corvane {

namespace {

constexpr int kMaxPoints = 100;  // profile points held by the working copies (room for one more)

// The word as the solutions compare it: its first len characters, padded with blanks.
std::string padded(const std::string& word, std::size_t len)
{
    std::string w = word.substr(0, std::min(word.size(), len));
    w.resize(len, ' ');
    return w;
}

bool is_case(const std::string& word, const char* ref) { return padded(word, 4) == ref; }
bool is_variant(const std::string& word, const char* ref) { return padded(word, 6) == ref; }

int held_points(int n) { return std::clamp(n, 0, kMaxPoints); }

// Length raised to the depth when a/c > 1; the warning flag is set once per analysis.
void aspect_rule(double a, double& c)
{
    if (a / c > 1.0) {
        c = a;
        if (g::aspect_warning_guard == 0) {
            g::aspect_warning = 1;
            g::aspect_warning_guard = 1;
        }
    }
}

// Maps the through-wall profile into the coordinate of the case (see ksol_select).
void remap_profile(const std::string& case_word, const std::string& case_variant, double t, int n, const double* x,
                   const double* s, double* X, double* S)
{
    const double half = t / 2.0;
    if (is_case(case_word, "EC02")) {
        for (int i = 0; i < n; ++i) {
            X[i] = (x[n - 1] - x[n - 1 - i]) * 2.0 - 1.0;
            S[i] = s[n - 1 - i];
        }
    } else if (is_case(case_word, "EC03") && is_variant(case_variant, "EC03_3")) {
        for (int i = 0; i < n; ++i) {
            X[i] = (x[n - 1] - x[n - 1 - i]) * t / half;
            S[i] = s[n - 1 - i];
        }
    } else if (is_case(case_word, "EC03")) {
        for (int i = 0; i < n; ++i) {
            X[i] = x[i] * t / half;
            S[i] = s[i];
        }
    } else {
        std::copy(x, x + n, X);
        std::copy(s, s + n, S);
    }
}

// Restores the caller's case word and variant however the dispatch is left.
struct CaseRestore {
    std::string& word;
    std::string& variant;
    std::string saved_word, saved_variant;
    CaseRestore(std::string& w, std::string& v) : word(w), variant(v), saved_word(w), saved_variant(v) {}
    ~CaseRestore()
    {
        word = saved_word;
        variant = saved_variant;
    }
};

// Status word handed to and from the surface-flaw solution; shared by both call layers.
int sc17_status_copy = 0;

void sc17_call(Sc17Instance inst, int& run_status, double a, double c, double t, double ratio, double& K1, double& K2,
               double& K3, double& K4, int n, double* X, const double* S, double* sigma)
{
    sc17_status_copy = run_status;
    for (int i = 0; i < n; ++i) X[i] *= t;
    K3 = 0.0;
    K4 = 0.0;
    std::copy(S, S + kMaxPoints, sigma);
    sc17_entry(inst,
               2,
               Sc17Flaw{.a = a, .c = c, .t = t, .lambda1 = ratio, .lambda = ratio},
               Sc17K{.KA = K1, .KB = K2, .KB2 = K4},
               Sc17Profile{.sigma = sigma, .delta = X[1], .n = n},
               sc17_status_copy,
               -1);
    if (run_status == 0) run_status = sc17_status_copy;
}

void sc17_adapter(bool outside, int& run_status, double a, double c, double t, double R, int n, const double* x,
                  const double* s, double* K)
{
    // Separate working copies for the two instances; the profile keeps its own orientation.
    static double xa[kMaxPoints + 1], sa[kMaxPoints + 1];
    static double xb[kMaxPoints + 1], sb[kMaxPoints + 1];
    double* X = outside ? xa : xb;
    double* S = outside ? sa : sb;
    double cc = c;
    aspect_rule(a, cc);
    n = held_points(n);
    const double ratio = 1.0 / (R / t - sp(0.5));
    double k1 = 0.0, k2 = 0.0, k3 = 0.0, k4 = 0.0;
    if (n >= 2) {
        // The solution reads only the profile stresses and the spacing of the scaled depths: it
        // gets the caller's profile itself in place of the working copies (same values).
        sc17_status_copy = run_status;
        sc17_entry(outside ? Sc17Instance::A : Sc17Instance::B,
                   2,
                   Sc17Flaw{.a = a, .c = cc, .t = t, .lambda1 = ratio, .lambda = ratio},
                   Sc17K{.KA = k1, .KB = k2, .KB2 = k4},
                   Sc17Profile{.sigma = s, .delta = x[1] * t, .n = n},
                   sc17_status_copy,
                   -1);
        if (run_status == 0) run_status = sc17_status_copy;
    } else {
        std::copy(x, x + n, X);
        std::copy(s, s + n, S);
        if (outside)
            sc17_call_od(run_status, a, cc, t, ratio, k1, k2, k3, k4, n, X, S);
        else
            sc17_call_id(run_status, a, cc, t, ratio, k1, k2, k3, k4, n, X, S);
    }
    K[0] = k1;
    K[1] = k2;
    K[2] = k3;
    K[3] = k4;
}

}  // namespace

void ec03_case_switch(double t, double p, std::string& case_word, std::string& case_variant)
{
    const double e = t / 2.0 - p;
    if (std::fabs(e) / (t / 2.0) >= sp(0.9)) {
        case_word = "EC03";
        case_variant = (e >= 0.0) ? "EC03_1" : "EC03_3";
    }
}

void ksol_select(const std::string& case_word, const std::string& case_variant, double a, double c, double t,
                 double position, double& K1, double& K2, double& K3, double& K4, int n, const double* X,
                 const double* S)
{
    static EcTipArrays tips;
    const double h = t / 2.0;
    if (is_case(case_word, "EC02")) {
        ec02_tip_stresses(n, X, S, tips);
        const double e = h - (position + a);
        ec02_sif(e, a, c, h, K3, K2, K1, h, e, n, X, S, tips);
        K4 = K2;
    } else if (is_case(case_word, "EC03") && is_variant(case_variant, "EC03_1")) {
        ec03_tip_stresses(n, X, S, tips);
        const double d = position + a;
        ec03_sif(d, a, c, h, K3, K2, K1, h, d, n, X, S, tips);
        K4 = K2;
    } else if (is_case(case_word, "EC03") && is_variant(case_variant, "EC03_3")) {
        ec03_tip_stresses(n, X, S, tips);
        const double d = t - position - a;
        ec03_sif(d, a, c, h, K1, K2, K3, h, d, n, X, S, tips);
        K4 = K2;
    } else {
        stop_code("ksol_select", "99", "case " + case_word + " " + case_variant + " has no embedded-flaw solution");
    }
}

void ksol_flaw(int& /*run_status*/, int /*crack_code*/, double a, double c, double p, double t, std::string& case_word,
               std::string& case_variant, double R, double membrane, double bending, int n, const double* x,
               const double* s, double* K)
{
    static double X[kMaxPoints + 1], S[kMaxPoints + 1];

    if (is_case(case_word, "THRU")) {
        K[0] = K[1] = K[2] = K[3] = 0.0;
        thru_circ_k(membrane, bending, a, R, t, K[0]);
        return;
    }

    double cc = c;
    aspect_rule(a, cc);
    n = held_points(n);

    CaseRestore restore(case_word, case_variant);

    double ka[4] = {0.0, 0.0, 0.0, 0.0}, kb[4] = {0.0, 0.0, 0.0, 0.0}, kc[4] = {0.0, 0.0, 0.0, 0.0};
    bool switched = false;
    if (is_case(case_word, "EC02")) {
        const double e = t / 2.0 - p;
        if (std::fabs(e) / (t / 2.0) >= sp(0.9)) {
            // Switch point: offset ratio exactly at the threshold, on the side of the flaw.
            const double p_star = t / 2.0 - e * sp(0.9) * 0.5 * t / std::fabs(e);
            remap_profile(case_word, case_variant, t, n, x, s, X, S);
            ksol_select(case_word, case_variant, a, cc, t, p_star, ka[0], ka[1], ka[2], ka[3], n, X, S);
            ec03_case_switch(t, p, case_word, case_variant);
            remap_profile(case_word, case_variant, t, n, x, s, X, S);
            ksol_select(case_word, case_variant, a, cc, t, p_star, kb[0], kb[1], kb[2], kb[3], n, X, S);
            switched = true;
        }
    }

    remap_profile(case_word, case_variant, t, n, x, s, X, S);
    ksol_select(case_word, case_variant, a, cc, t, p, kc[0], kc[1], kc[2], kc[3], n, X, S);
    for (int i = 0; i < 4; ++i) K[i] = switched ? kc[i] + ka[i] - kb[i] : kc[i];
    if (switched) g::ec03_flag = 1;
}

void sc17_adapter_od(int& run_status, int /*crack_code*/, double a, double c, double /*p*/, double t,
                     std::string& /*case_word*/, std::string& /*case_variant*/, double R, double /*membrane*/,
                     double /*bending*/, int n, const double* x, const double* s, double* K)
{
    sc17_adapter(true, run_status, a, c, t, R, n, x, s, K);
}

void sc17_adapter_id(int& run_status, int /*crack_code*/, double a, double c, double /*p*/, double t,
                     std::string& /*case_word*/, std::string& /*case_variant*/, double R, double /*membrane*/,
                     double /*bending*/, int n, const double* x, const double* s, double* K)
{
    sc17_adapter(false, run_status, a, c, t, R, n, x, s, K);
}

void sc17_call_od(int& run_status, double a, double c, double t, double ratio, double& K1, double& K2, double& K3,
                  double& K4, int n, double* X, const double* S)
{
    static double sigma[kMaxPoints];
    sc17_call(Sc17Instance::A, run_status, a, c, t, ratio, K1, K2, K3, K4, n, X, S, sigma);
}

void sc17_call_id(int& run_status, double a, double c, double t, double ratio, double& K1, double& K2, double& K3,
                  double& K4, int n, double* X, const double* S)
{
    static double sigma[kMaxPoints];
    sc17_call(Sc17Instance::B, run_status, a, c, t, ratio, K1, K2, K3, K4, n, X, S, sigma);
}

}  // namespace corvane
