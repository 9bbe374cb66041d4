#pragma once
// Closed-form stand-ins for the K, J, curve and transition routines, so that the growth runs can be
// checked against textbook growth laws. K of every crack code is sigma sqrt(pi a) of the load's
// membrane plus bending stress plus the profile's mean (through-wall flaw: no profile), J is
// j_per_length x a at every point.
#include <cmath>
#include <string>
#include <vector>

#include "core/numerics.hpp"
#include "growth/services.hpp"

namespace corvane::testing {

struct DoubleState {
    long k_calls = 0;
    long j_calls = 0;
    double j_per_length = 0.0;  // J = j_per_length * a
    double point2_factor = 0.5;  // K at point 2 relative to point 1 (surface, embedded)
    double point3_factor = 0.8;  // K at point 3 relative to point 1 (embedded)
    double j_point2 = 0.5;  // J at point 2 relative to point 1 (surface, embedded)
    double j_point3 = 0.8;  // J at point 3 relative to point 1 (embedded)
    double curve_cap = 1e30;  // Neuber stress: the elastic stress, capped here
    int release_calls = 0;
    int last_release_code = 0;
    int table_builds = 0;
    int last_selector = 0;
    double last_d_over_t = 0.0;
    // Reeling: crack-tip value D = tip_stress sqrt(pi a) at point 1 (points 2, 3 by the factors above),
    // tears of the tearing step taken in turn from `tears` (point 1, 2, 3 alike), then 0.
    long tip_calls = 0;
    std::vector<double> eps_log;  // the strain of every crack-tip call
    double tip_stress = 100.0;
    double last_eps = 0.0;
    long tear_calls = 0;
    std::vector<double> tears;
    int tear_status = 0;  // status the tearing step reports
    long fad_calls = 0;
    long jr_calls = 0;
};
inline DoubleState& dstate()
{
    static DoubleState s;
    return s;
}

inline void k_double(int& run_status, int nccode, double a, double, double, double, std::string&, std::string&, double,
                     double sm, double sb, int n, const double*, const double* s, double* k)
{
    ++dstate().k_calls;
    if (run_status == 0) run_status = 1;
    double load = sm + sb;
    if (nccode != 8) {
        double mean = 0.0;
        for (int i = 0; i < n; ++i) mean += s[i];
        load = mean / n;
        if (nccode == 7) load += sm;
    }
    const double k1 = load * std::sqrt(M_PI * a);
    if (nccode == 8) {
        k[0] = k1;
        k[1] = k[2] = k[3] = 0.0;
    } else if (nccode == 7) {
        k[2] = k1;  // point 1 comes third
        k[1] = k1 * dstate().point2_factor;
        k[0] = k1 * dstate().point3_factor;
        k[3] = k[1];
    } else {
        k[0] = k1;
        k[1] = k1 * dstate().point2_factor;
        k[2] = 0.0;
        k[3] = k[1];
    }
}

inline void j_double(const JEstimateArgs& args, JEstimateFrame& out)
{
    ++dstate().j_calls;
    out.j1 = dstate().j_per_length * args.acrack;
    out.j2 = args.nccode == 8 ? 0.0 : out.j1 * dstate().j_point2;
    out.j3 = args.nccode == 7 ? out.j1 * dstate().j_point3 : 0.0;
}

inline void jc_double(const JEstimateArgs& args, JEstimateFrame& out) { j_double(args, out); }

inline double curve_double(double x, double, const double*, const double*)
{
    return x < dstate().curve_cap ? x : dstate().curve_cap;
}

// Base values for a flaw wholly in the base metal (outer surface), clad values from the bore.
inline void layer_double(double, double, double, double, double, int code, double b1, double b2, double b3, double c1,
                         double c2, double c3, double& v1, double& v2, double& v3)
{
    if (code == 4) {
        v1 = c1;
        v2 = c2;
        v3 = c3;
    } else {
        v1 = b1;
        v2 = b2;
        if (code == 7) v3 = b3;
    }
}

inline void rtest_double(int code, double a, double p, double t, double rm, int& status)
{
    status = 0;
    if (code < 7) {
        if (a > sp(0.825) * t) status = 1;
    } else if (code == 7) {
        if (a > sp(0.95) * (a + p)) status = 1;
        if (a > sp(0.95) * (t - p - a)) status = 2;
    } else if (code == 8) {
        if (a > sp(0.825) * kPi_3_1415925 * rm) status = 1;
    }
}

inline void rflaw_double(int& code, int side, double t, double& a, double& c, double y)
{
    const double pi = kPi_3_1415925;
    if (code == 3 || code == 4) {
        code = 8;
        a = c;
    } else if (code == 7) {
        if (y + a <= t / 2.0) {
            code = side == 0 ? 3 : 4;
            c = 4.0 * c * (y + a + pi * a / 4.0) / (pi * (2.0 * a + y));
            a = 2.0 * a + y;
        } else {
            code = side == 0 ? 4 : 3;
            c = 4.0 * c * (t - y - a + pi * a / 4.0) / (pi * (t - y));
            a = t - y;
        }
    }
}

inline void tables_double(int sel, double dt)
{
    ++dstate().table_builds;
    dstate().last_selector = sel;
    dstate().last_d_over_t = dt;
}
inline void release_double(int code)
{
    ++dstate().release_calls;
    dstate().last_release_code = code;
}

inline void tip_double(int nccode, int& run_status, double E_eps, double, double E, double, double, double, double,
                       const double*, const double*, double, double, double, double& a, double, double, double,
                       double, const double*, const double*, double, std::string&, std::string&, double& d1,
                       double& d2, double& d3, int)
{
    ++dstate().tip_calls;
    if (run_status == 0) run_status = 1;
    dstate().last_eps = E_eps / E;
    dstate().eps_log.push_back(E_eps / E);
    d1 = dstate().tip_stress * std::sqrt(M_PI * a);
    d2 = nccode == 8 ? 0.0 : d1 * dstate().point2_factor;
    d3 = nccode == 7 ? d1 * dstate().point3_factor : 0.0;
}

inline void tip_clad_double(int nccode, int& rs, double E_eps, double nu, double E, double so, double sy, double su,
                            double f, const double* cs, const double* cp, double Rm, double t, double, double& d,
                            double& a, double c, double d2, double eps, double sb, const double* x, const double* pr,
                            double beta, double, double, double, double, double, std::string& w, std::string& v,
                            double& k1, double& k2, double& k3, int st)
{
    tip_double(nccode, rs, E_eps, nu, E, so, sy, su, f, cs, cp, Rm, t, d, a, c, d2, eps, sb, x, pr, beta, w, v, k1, k2,
               k3, st);
}

// Tear of the step (the next of `tears`), then the flaw held at 0.999 of the depth or half-length limit.
inline void tear_double(double, double, double, double, double, int, const double*, const double*, double, double,
                        double, double, int, double, double, double Rm, double t, double& a, double, double&,
                        int nccode, int& rs, double& da1, double& da2, double& da3, double, const double*,
                        const double*, std::string&, std::string&, int& status)
{
    if (rs == 0) rs = 1;
    DoubleState& d = dstate();
    const double tear = d.tear_calls < static_cast<long>(d.tears.size()) ? d.tears[d.tear_calls] : 0.0;
    ++d.tear_calls;
    da1 = tear;
    da2 = nccode == 8 ? 0.0 : tear;
    da3 = nccode == 7 ? tear : 0.0;
    const double limit = nccode == 8 ? sp(0.899) * kPi_3_1415927 * Rm : sp(0.825) * t;
    if (nccode != 7 && a > limit) a = sp(0.999) * limit;
    if (nccode != 7 || d.tear_status > 0) status = d.tear_status;
}

inline void tear_clad_double(double E, double nu, double sy, double su, double so, int f, const double* cs,
                             const double* cp, double aj0, double aj1, double dm, double jm, int np, double cj,
                             double ej, double, double, double, double, double, double, double, double, double, int,
                             double, double, double Rm, double t, double, double& a, double c, double& y, int code,
                             int& rs, double& da1, double& da2, double& da3, double b, const double* x,
                             const double* pr, std::string& w, std::string& v, int& status)
{
    tear_double(E, nu, sy, su, so, f, cs, cp, aj0, aj1, dm, jm, np, cj, ej, Rm, t, a, c, y, code, rs, da1, da2, da3, b,
                x, pr, w, v, status);
}

// J-R resistance 1000 + 10 x (tear of the point); Kmat its square root (plain) or of the point (clad).
inline void jr_double(int q, int, int nclad, double, double, double, double, double, const double* tear, double,
                      double, double, double, double, double, double, double, int, double, double, double, double,
                      double, double, double, int, double, double, double& kmat, double& k1, double& k2, double& k3,
                      double& j1, double& j2, double& j3)
{
    ++dstate().jr_calls;
    const double jr = 1000.0 + 10.0 * tear[q - 1];
    j1 = j2 = j3 = jr;
    if (nclad == 0) kmat = std::sqrt(jr);
    double* kp[3] = {&k1, &k2, &k3};
    if (nclad != 0) *kp[q - 1] = std::sqrt(jr);
}

inline void sif_double(int& rs, int nccode, int, double& a, double, double&, double, double, double, double, double,
                       double, double bending, double sy, double, double, const double*, const double*, std::string&,
                       std::string&, double& k1, double& k2, double& k3, double& lr)
{
    if (rs == 0) rs = 1;
    k1 = bending * std::sqrt(M_PI * a);
    k2 = nccode == 8 ? 0.0 : k1 * dstate().point2_factor;
    k3 = nccode == 7 ? k1 * dstate().point3_factor : 0.0;
    lr = bending / sy;
}

// FAD curve of (slot, stage, point): Kr 1 - i/200 and Lr i/100 plus the stage, i = 1..100.
inline void reel_fad_double(int&, double&, double, double&, double, double, double, double, double, double, double,
                            const double*, const double*, double, double, double, int, int, int slot, int stage,
                            int point, int, int, const double*, const double*, const double*, const double*, double,
                            double, double, double, double, double, double, double, double, std::string&, std::string&,
                            double* kr, double* lr)
{
    ++dstate().fad_calls;
    for (int i = 1; i <= 100; ++i) {
        const int at = (slot - 1) + 2 * (stage - 1) + 6 * (point - 1) + 18 * (i - 1);
        kr[at] = 1.0 - i / 200.0;
        lr[at] = i / 100.0 + stage;
    }
}

inline GrowthServices closed_form_services()
{
    GrowthServices s;
    s.k_outer = k_double;
    s.k_inner = k_double;
    s.k_flaw = k_double;
    s.j_estimate = j_double;
    s.j_estimate_clad = jc_double;
    s.curve_stress_at_strain = curve_double;
    s.layer_properties = layer_double;
    s.recharacterise_test = rtest_double;
    s.recharacterise_flaw = rflaw_double;
    s.build_tables = tables_double;
    s.release_sc17 = release_double;
    s.plastic_tip_plain = tip_double;
    s.plastic_tip_clad = tip_clad_double;
    s.tearing_step_plain = tear_double;
    s.tearing_step_clad = tear_clad_double;
    s.front_point_jr = jr_double;
    s.sif_by_crack_code = sif_double;
    s.assessment_point_reel = reel_fad_double;
    return s;
}

}  // namespace corvane::testing
