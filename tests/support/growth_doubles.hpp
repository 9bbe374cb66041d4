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

inline void tip_double(const TipCase& in, TipFrame& fr)
{
    ++dstate().tip_calls;
    if (fr.run_status == 0) fr.run_status = 1;
    dstate().last_eps = in.eps;
    dstate().eps_log.push_back(in.eps);
    fr.keff[0] = dstate().tip_stress * std::sqrt(M_PI * fr.a);
    fr.keff[1] = in.nccode == 8 ? 0.0 : fr.keff[0] * dstate().point2_factor;
    fr.keff[2] = in.nccode == 7 ? fr.keff[0] * dstate().point3_factor : 0.0;
}

// Tear of the step (the next of `tears`), then the flaw held at 0.999 of the depth or half-length limit.
inline void tear_double(const TearCase& in, double& a, double, double&, double, const double*, const double*,
                        TearFrame& fr)
{
    if (fr.run_status == 0) fr.run_status = 1;
    DoubleState& d = dstate();
    const double tear = d.tear_calls < static_cast<long>(d.tears.size()) ? d.tears[d.tear_calls] : 0.0;
    ++d.tear_calls;
    const int nccode = in.nccode;
    fr.da1 = tear;
    fr.da2 = nccode == 8 ? 0.0 : tear;
    fr.da3 = nccode == 7 ? tear : 0.0;
    const double limit = nccode == 8 ? sp(0.899) * kPi_3_1415927 * in.Rm : sp(0.825) * in.t;
    if (nccode != 7 && a > limit) a = sp(0.999) * limit;
    if (nccode != 7 || d.tear_status > 0) fr.status = d.tear_status;
}

// J-R resistance 1000 + 10 x (tear of the point); Kmat its square root (plain) or of the point (clad).
inline void jr_double(int q, const FrontJrCase& in, const double* tear, FrontToughness& out)
{
    ++dstate().jr_calls;
    const double jr = 1000.0 + 10.0 * tear[q - 1];
    out.jmat_p[0] = out.jmat_p[1] = out.jmat_p[2] = jr;
    if (in.nclad == 0) out.kmat = std::sqrt(jr);
    if (in.nclad != 0) out.kmat_p[q - 1] = std::sqrt(jr);
}

inline void sif_double(const SifCase& in, int& rs, double& a, double&, std::string&, std::string&, double* k,
                       double& lr)
{
    if (rs == 0) rs = 1;
    k[0] = in.bending * std::sqrt(M_PI * a);
    k[1] = in.nccode == 8 ? 0.0 : k[0] * dstate().point2_factor;
    k[2] = in.nccode == 7 ? k[0] * dstate().point3_factor : 0.0;
    lr = in.bending / in.sy;
}

// FAD curve of (slot, stage, point): Kr 1 - i/200 and Lr i/100 plus the stage, i = 1..100.
inline void reel_fad_double(int&, double&, double&, const AssessCase&, int point, std::string&, std::string&,
                            const FadSlot& slot)
{
    ++dstate().fad_calls;
    for (int i = 1; i <= 100; ++i) {
        const int at = (slot.k - 1) + 2 * (slot.m - 1) + 6 * (point - 1) + 18 * (i - 1);
        slot.kr_out[at] = 1.0 - i / 200.0;
        slot.lr_out[at] = i / 100.0 + slot.m;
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
    s.plastic_tip_clad = tip_double;
    s.tearing_step_plain = tear_double;
    s.tearing_step_clad = tear_double;
    s.front_point_jr = jr_double;
    s.sif_by_crack_code = sif_double;
    s.assessment_point_reel = reel_fad_double;
    return s;
}

}  // namespace corvane::testing
