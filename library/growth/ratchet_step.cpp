#include "growth/ratchet_step.hpp"

#include <algorithm>
#include <cmath>

#include "collapse_j/crack_front.hpp"
#include "collapse_j/j_factors.hpp"
#include "collapse_j/reel_tip.hpp"
#include "core/state.hpp"
#include "growth/integrator.hpp"
#include "growth/services.hpp"

namespace corvane {

void ratchet_range_ratio(double kmax, double kmin, double& dk, double& r)
{
    dk = 0.0;
    if (kmin >= 0.0 && kmax >= kmin) dk = kmax - kmin;
    if (kmax <= 0.0 && kmin <= 0.0) dk = 0.0;
    if (kmax >= 0.0 && kmin > kmax) dk = kmin - kmax;
    if (kmax > 0.0 && kmin < 0.0) dk = kmax - kmin;
    if (kmin > 0.0 && kmax < 0.0) dk = kmin - kmax;

    r = 0.0;
    if (kmax > 0.0) r = kmin / kmax;
    if (kmin > 0.0 && kmin > kmax) r = kmax / kmin;
    if (kmin < 0.0 && kmin < kmax) r = -1.0;
}

namespace {

// What both growth steps share: the flaw, the block's loads and the materials.
struct StepInputs {
    double a, c, y, t, tc, rm;
    int npoints, nccode, nclad;
    std::string& word;
    std::string& variant;
    int& run_status;
    double tmax, tmin, bmax, bmin, ecmax, ecmin;
    const double* residual;
    double residual_resultant;
    const double *xpos, *membrane, *bend;
    double sy, su, sy_clad, su_clad;
    double law[2][5];  // base, clad: threshold, C low, C high, m low, m high
};

// Radii of the wall and of the clad/base interface, and the area weight of a clad and a base value.
struct Section {
    double ro, ri, rc;
    Section(double rm, double t, double tc) : ro(rm + t / 2.0), ri(rm + t / 2.0 - t), rc(rm + t / 2.0 - t + tc) {}
    double mix(double clad, double base) const
    {
        return ((rc * rc - ri * ri) * clad + (ro * ro - rc * rc) * base) / (ro * ro - ri * ri);
    }
};

// K of point p (1..3) from a dispatcher's four values: an embedded flaw lists point 1 last.
double k_at(const double* k, int nccode, int p) { return nccode == 7 ? k[3 - p] : k[p - 1]; }

int points_of(const StepInputs& in) { return std::min(in.npoints, crack_front_point_count(in.nccode)); }

// The elastic ranges and crack-opening ratios of the points. Returns false (no growth, a status in
// `status`) when the incoming flaw already meets the recharacterisation criterion.
bool elastic_ranges(const StepInputs& in, int& status, double dk[3], double U[3])
{
    const GrowthServices& svc = growth_services();
    for (int k = 0; k < 3; ++k) dk[k] = U[k] = 0.0;
    const double yk = in.nccode == 7 ? in.y : 0.0;
    status = 0;
    svc.recharacterise_test(in.nccode, in.a, yk, in.t, in.rm, status);
    if (status > 0) return false;

    static double ones[101];
    std::fill(ones, ones + 101, 1.0);
    const GrowthServices::KFn kfn = k_routine(svc, in.nccode);
    double ku[4] = {}, km[4] = {}, kb[4] = {}, kr[4] = {};
    kfn(in.run_status, in.nccode, in.a, in.c, yk, in.t, in.word, in.variant, in.rm, 1.0, 0.0, 100, in.xpos, ones, ku);
    kfn(in.run_status, in.nccode, in.a, in.c, yk, in.t, in.word, in.variant, in.rm, 1.0, 0.0, 100, in.xpos,
        in.membrane, km);
    kfn(in.run_status, in.nccode, in.a, in.c, yk, in.t, in.word, in.variant, in.rm, 0.0, 1.0, 100, in.xpos, in.bend,
        kb);
    kfn(in.run_status, in.nccode, in.a, in.c, yk, in.t, in.word, in.variant, in.rm, in.residual_resultant, 0.0, 100,
        in.xpos, in.residual, kr);

    const double pmax = g::crackface_pressure_max, pmin = g::crackface_pressure_min;
    double sf = (in.sy + in.su) / 2.0;
    if (in.nclad == 1) sf = Section(in.rm, in.t, in.tc).mix((in.sy_clad + in.su_clad) / 2.0, sf);
    double alpha[3] = {0.0, 0.0, 0.0}, kflow[3] = {0.0, 0.0, 0.0};
    crack_front_flow_k(in.nccode, in.a, in.c, sf, alpha, kflow);

    for (int p = 1; p <= points_of(in); ++p) {
        const double m = k_at(km, in.nccode, p), b = k_at(kb, in.nccode, p);
        double kmax, kmin;
        if (in.nccode == 8) {
            kmax = (in.tmax + in.ecmax + in.residual_resultant + pmax) * m + in.bmax * b;
            kmin = (in.tmin + in.ecmin + in.residual_resultant + pmin) * m + in.bmin * b;
        } else {
            const double r = k_at(kr, in.nccode, p);
            kmax = in.bmax * b + (in.tmax + in.ecmax) * m + r;
            kmin = in.bmin * b + (in.tmin + in.ecmin) * m + r;
            if (in.nccode == 4) {
                kmax += pmax * k_at(ku, in.nccode, p);
                kmin += pmin * k_at(ku, in.nccode, p);
            }
        }
        double r = 0.0;
        ratchet_range_ratio(kmax, kmin, dk[p - 1], r);
        // A cycle without range opens nothing (R would be 1 or undefined there).
        if (dk[p - 1] > 0.0) U[p - 1] = newman_opening_ratio(kmax / kflow[p - 1], alpha[p - 1], r);
    }
    return true;
}

// Growth of each point per cycle from its effective range (clad pipe: the two layers' rates mixed by
// the point's position), then the recharacterisation test on the grown flaw.
void grow_points(const StepInputs& in, const double dkeff[3], int& status, double& da1, double& da2, double& da3)
{
    const GrowthServices& svc = growth_services();
    double rate[2][3] = {};
    const int nlaws = in.nclad == 1 ? 2 : 1;
    for (int l = 0; l < nlaws; ++l) {
        const double* law = in.law[l];
        const double dktr = std::pow(law[1] / law[2], 1.0 / (law[4] - law[3]));
        for (int p = 0; p < points_of(in); ++p)
            rate[l][p] = growth_rate(dkeff[p], law[0], dktr, law[1], law[2], law[3], law[4]);
    }
    double d[3] = {rate[0][0], rate[0][1], rate[0][2]};
    if (in.nclad == 1)
        svc.layer_properties(in.a, in.c, in.y, in.t, in.tc, in.nccode, rate[0][0], rate[0][1], rate[0][2], rate[1][0],
                             rate[1][1], rate[1][2], d[0], d[1], d[2]);
    for (int p = points_of(in); p < 3; ++p) d[p] = 0.0;
    da1 = d[0];
    da2 = d[1];
    da3 = d[2];
    const double ag = in.nccode == 7 ? ((in.a + da1) + (in.a + da3)) / 2.0 : in.a + da1;
    const double yg = in.nccode == 7 ? in.y - da1 : 0.0;
    svc.recharacterise_test(in.nccode, ag, yg, in.t, in.rm, status);
}

void write_ranges(const double dkeff[3], double& k1, double& k2, double& k3)
{
    k1 = dkeff[0];
    k2 = dkeff[1];
    k3 = dkeff[2];
}

// Static working storage of the cycle driver, kept from block to block of a flaw stage.
struct CycleState {
    double inc[3] = {0.0, 0.0, 0.0};  // fatigue increments of the last step
    double dy = 0.0;  // offset change of the last step
    double tear_max[3] = {0.0, 0.0, 0.0};  // running tear maxima
    int run_status_copy = 0;  // the run status word the step and the tearing prepare their tables by
    double total[101], primary[101];  // tearing profiles
};
CycleState g_cycle;

}  // namespace

void ratchet_step_elastic(double a, double c, double y, double t, double ttclad, double rmean, int npoints, int nccode,
                          int nclad, std::string& case_word, std::string& case_variant, int& run_status, int& zero_word,
                          double sy, double su, double sy_clad, double su_clad, double tmax, double tmin, double bmax,
                          double bmin, double ecmax, double ecmin, const double* residual, double residual_resultant,
                          const double* xpos, const double* membrane, const double* /*further*/, const double* bend,
                          double /*scf_od*/, double dkth, double clow, double chigh, double mlow, double mhigh,
                          double dkth_clad, double clow_clad, double chigh_clad, double mlow_clad, double mhigh_clad,
                          int /*not_read*/, int& status, double& da1, double& da2, double& da3, double& dkeff1,
                          double& dkeff2, double& dkeff3)
{
    zero_word = 0;
    const StepInputs in{a,        c,        y,         t,       ttclad,   rmean,
                        npoints,  nccode,   nclad,     case_word, case_variant, run_status,
                        tmax,     tmin,     bmax,      bmin,    ecmax,    ecmin,
                        residual, residual_resultant, xpos, membrane, bend, sy,
                        su,       sy_clad,  su_clad,
                        {{dkth, clow, chigh, mlow, mhigh}, {dkth_clad, clow_clad, chigh_clad, mlow_clad, mhigh_clad}}};
    da1 = da2 = da3 = 0.0;
    double dk[3], U[3], dkeff[3] = {0.0, 0.0, 0.0};
    if (elastic_ranges(in, status, dk, U)) {
        for (int p = 0; p < 3; ++p) dkeff[p] = U[p] * dk[p];
        grow_points(in, dkeff, status, da1, da2, da3);
    }
    write_ranges(dkeff, dkeff1, dkeff2, dkeff3);
}

void ratchet_step_plastic(double a, double c, double y, double t, double ttclad, double rmean, int npoints, int nccode,
                          int nclad, int /*flawed_section*/, std::string& case_word, std::string& case_variant,
                          int& run_status, int& zero_word, double tmax, double tmin, double bmax, double bmin,
                          double ecmax, double ecmin, double pmax, double pmin, double endcap_force,
                          const double* residual, double residual_resultant, const double* xpos,
                          const double* membrane, const double* /*further*/, const double* bend, double /*scf_od*/,
                          double /*pois*/, double E, double sy, double su, double /*pois_clad*/, double E_clad,
                          double sy_clad, double su_clad, const double* cyclic_stress, const double* cyclic_plstrain,
                          double dkth, double clow, double chigh, double mlow, double mhigh, double dkth_clad,
                          double clow_clad, double chigh_clad, double mlow_clad, double mhigh_clad, int /*not_read*/,
                          int& status, double& da1, double& da2, double& da3, double& dkeff1, double& dkeff2,
                          double& dkeff3)
{
    zero_word = 0;
    const StepInputs in{a,        c,        y,         t,       ttclad,   rmean,
                        npoints,  nccode,   nclad,     case_word, case_variant, run_status,
                        tmax,     tmin,     bmax,      bmin,    ecmax,    ecmin,
                        residual, residual_resultant, xpos, membrane, bend, sy,
                        su,       sy_clad,  su_clad,
                        {{dkth, clow, chigh, mlow, mhigh}, {dkth_clad, clow_clad, chigh_clad, mlow_clad, mhigh_clad}}};
    da1 = da2 = da3 = 0.0;
    double dk[3], U[3], dkeff[3] = {0.0, 0.0, 0.0};
    if (!elastic_ranges(in, status, dk, U)) {
        write_ranges(dkeff, dkeff1, dkeff2, dkeff3);
        return;
    }

    // Load-range ratio of the flawed section against twice the yield stress (the routines may move
    // their copies of the flaw and the loads).
    const GrowthServices& svc = growth_services();
    double dt = tmax - tmin, db = bmax - bmin, dp = pmax - pmin, lr = 0.0;
    double aa = a, yy = y;
    if (nclad == 0)
        svc.limit_load_plain(nccode, aa, c, rmean, t, yy, dp, endcap_force, dt, 0.0, db, 2.0 * sy, lr);
    else
        svc.limit_load_clad(nccode, aa, c, rmean, t, ttclad, yy, dp, endcap_force, dt, 0.0, db, 2.0 * sy,
                            2.0 * sy_clad, lr);
    dt = tmax - tmin, db = bmax - bmin, dp = pmax - pmin;

    const Section sec(rmean, t, ttclad);
    if (nccode == 8) {
        const double sy_w = nclad == 1 ? sec.mix(sy_clad, sy) : sy;
        const double e_w = nclad == 1 ? sec.mix(E_clad, E) : E;
        dkeff[0] = dk[0] * through_wall_range_ratio(U[0], lr, 2.0 * sy_w, e_w, cyclic_stress, cyclic_plstrain);
    } else {
        double f[3] = {1.0, 1.0, 1.0};
        double off = y;
        const JFactorLoads ranges{
            .tension = dt, .bending = db, .stress_extra = 0.0, .pressure = dp, .endcap_force = endcap_force};
        const JFactorMaterial cyclic{.E = E,
                                     .E_clad = E_clad,
                                     .sy = 2.0 * sy,
                                     .sy_clad = 2.0 * sy_clad,
                                     .curve_stress = cyclic_stress,
                                     .curve_plstrain = cyclic_plstrain};
        if (nccode == 7) {
            if (nclad == 0)
                embedded_flaw_j(2.0 * a, c, sec.ro, sec.ri, t, off, ranges, cyclic, lr, f[0], f[2], f[1]);
            else
                embedded_flaw_j_clad(2.0 * a, c, sec.ro, sec.ri, t, ttclad, off, ranges, cyclic, lr, f[0], f[2], f[1]);
        } else if (nclad == 0) {
            surface_flaw_j(nccode, a, c, rmean, t, off, ranges, cyclic, lr, f[0], f[1]);
        } else {
            surface_flaw_j_clad(nccode, a, c, rmean, t, ttclad, off, ranges, cyclic, lr, f[0], f[1]);
        }
        for (int p = 0; p < points_of(in); ++p) dkeff[p] = dk[p] * plastic_range_ratio(U[p], f[p]);
    }
    grow_points(in, dkeff, status, da1, da2, da3);
    write_ranges(dkeff, dkeff1, dkeff2, dkeff3);
}

void ratchet_cycle_check(int /*ioption*/, int first_block, int block, int /*block_counter*/, int loop_index,
                         int npoints, int nccode, int nelastic, double& a_start, double& c_start, double& a2_start,
                         double& y_start, double fa_in, double fc_in, double fa2_in, double fy_in, double tmax,
                         double tmin, double bmax, double bmin, double ecmax, double ecmin, double pmax, double pmin,
                         double endcap_force, const double* residual, double E, double pois, double sy, double su,
                         double E_clad, double pois_clad, double sy_clad, double su_clad, int nclad,
                         int flawed_section, const double* curve_stress, const double* curve_plstrain,
                         const double* cyclic_stress, const double* cyclic_plstrain, double rmean, double t,
                         double ttclad, double aj0, double aj1, double damax, double jmat, int npowerlaw,
                         double coefjr, double expjr, double aj0_clad, double aj1_clad, double damax_clad,
                         double jmat_clad, int npowerlaw_clad, double coefjr_clad, double expjr_clad, double dkth,
                         double clow, double chigh, double mlow, double mhigh, double dkth_clad, double clow_clad,
                         double chigh_clad, double mlow_clad, double mhigh_clad, const double* xpos,
                         const double* membrane, const double* bend, const double* further, const double* total,
                         const double* primary, double membrane_resultant, double residual_resultant, double scf_od,
                         std::string& case_word, std::string& case_variant, double& a, double& c, double& y,
                         double& fa_out, double& fc_out, double& fa2_out, double& fy_out, double& tear1,
                         double& tear2, double& tear3, int& status)
{
    CycleState& s = g_cycle;
    const GrowthServices& svc = growth_services();
    s.run_status_copy = g::run_status;
    if (loop_index == first_block) {
        s.inc[0] = s.inc[1] = s.inc[2] = s.dy = 0.0;
        tear1 = tear2 = tear3 = 0.0;
        s.tear_max[0] = s.tear_max[1] = s.tear_max[2] = 0.0;
    }
    fa_out = fa_in;
    fc_out = fc_in;
    fa2_out = fa2_in;
    fy_out = fy_in;

    if (block > 0) {
        a_start = a;
        c_start = c;
        a2_start = a;
        y_start = y;
        int zero_word = 0;
        double dkeff[3];
        if (nelastic == 0)
            ratchet_step_elastic(a_start, c_start, y_start, t, ttclad, rmean, npoints, nccode, nclad, case_word,
                                 case_variant, s.run_status_copy, zero_word, sy, su, sy_clad, su_clad, tmax, tmin, bmax,
                                 bmin, ecmax, ecmin, residual, residual_resultant, xpos, membrane, further, bend,
                                 scf_od, dkth, clow, chigh, mlow, mhigh, dkth_clad, clow_clad, chigh_clad, mlow_clad,
                                 mhigh_clad, 0, status, s.inc[0], s.inc[1], s.inc[2], dkeff[0], dkeff[1], dkeff[2]);
        else
            ratchet_step_plastic(a_start, c_start, y_start, t, ttclad, rmean, npoints, nccode, nclad, flawed_section,
                                 case_word, case_variant, s.run_status_copy, zero_word, tmax, tmin, bmax, bmin, ecmax,
                                 ecmin, pmax, pmin, endcap_force, residual, residual_resultant, xpos, membrane,
                                 further, bend, scf_od, pois, E, sy, su, pois_clad, E_clad, sy_clad, su_clad,
                                 cyclic_stress, cyclic_plstrain, dkth, clow, chigh, mlow, mhigh, dkth_clad, clow_clad,
                                 chigh_clad, mlow_clad, mhigh_clad, 0, status, s.inc[0], s.inc[1], s.inc[2], dkeff[0],
                                 dkeff[1], dkeff[2]);
        a = nccode == 7 ? a_start + (s.inc[0] + s.inc[2]) / 2.0 : a_start + s.inc[0];
        c = c_start + s.inc[1];
        if (nccode == 7) {
            s.dy = -s.inc[0];
            y = y_start - s.inc[0];
        }
        g::run_status = s.run_status_copy;
        if (status > 0) {
            status = 200;
            return;
        }
    }

    // The fatigue-only flaw takes the increments; the tear acts on its mean depth.
    fa_out += s.inc[0];
    if (nccode < 8) fc_out += s.inc[1];
    if (nccode == 7) {
        fa2_out += s.inc[2];
        fy_out += s.dy;
    }
    const double a_t = nccode == 7 ? (fa_out + fa2_out) / 2.0 : fa_out;
    const double c_t = fc_out;
    fa_out = fa2_out = a_t;

    // Tearing at the block's peak: the bore's crack faces carry the pressure.
    double resultant = membrane_resultant;
    for (int i = 0; i < 101; ++i) {
        s.total[i] = total[i];
        s.primary[i] = primary[i];
    }
    if (nccode == 4)
        for (int i = 0; i < 100; ++i) {
            s.total[i] += g::crackface_pressure_max;
            s.primary[i] += g::crackface_pressure_max;
        }
    if (nccode == 8) resultant += g::crackface_pressure_max;
    double d[3] = {0.0, 0.0, 0.0};
    if (nclad == 0)
        svc.tearing_points_plain(E, pois, sy, su, su, flawed_section, curve_stress, curve_plstrain, aj0, aj1, damax,
                                 jmat, npowerlaw, coefjr, expjr, rmean, t, a_t, c_t, fy_out, nccode, s.run_status_copy, d[0],
                                 d[1], d[2], tmax, bmax, 0.0, pmax, endcap_force, resultant, xpos, s.total, s.primary,
                                 case_word, case_variant, status);
    else
        svc.tearing_points_clad(E, pois, sy, su, su, E_clad, pois_clad, sy_clad, su_clad, su_clad, flawed_section,
                                curve_stress, curve_plstrain, aj0, aj1, damax, jmat, npowerlaw, coefjr, expjr, aj0_clad,
                                aj1_clad, damax_clad, jmat_clad, npowerlaw_clad, coefjr_clad, expjr_clad, rmean, t,
                                ttclad, a_t, c_t, fy_out, nccode, s.run_status_copy, d[0], d[1], d[2], tmax, bmax, 0.0,
                                pmax, endcap_force, resultant, xpos, s.total, s.primary, case_word, case_variant,
                                status);
    g::run_status = s.run_status_copy;

    // Tears never close within a stage.
    const int points = crack_front_point_count(nccode);
    for (int p = 0; p < points; ++p) d[p] = std::max(d[p], s.tear_max[p]);
    tear1 = d[0];
    if (points >= 2) tear2 = d[1];
    if (points >= 3) tear3 = d[2];
    a = nccode == 7 ? a_t + (tear1 + tear3) / 2.0 : a_t + tear1;
    if (nccode != 8) c = c_t + tear2;
    if (nccode == 7) y = fy_out - tear1;
    for (int p = 0; p < points; ++p) s.tear_max[p] = d[p];

    if (status <= 0) {
        int result = 0;
        svc.recharacterise_test(nccode, a, y, t, rmean, result);
        if (result > 0) status = (nccode == 7 && y + a > t / 2.0) ? 32 : 14;
    }
}

}  // namespace corvane
