#include "critical/instability_scan.hpp"

#include <algorithm>
#include <cmath>

#include "collapse_j/root_search.hpp"
#include "collapse_j/tearing.hpp"
#include "core/flaw_limits.hpp"
#include "core/numerics.hpp"
#include "growth/services.hpp"

namespace corvane {

namespace {

// The clad J estimation reads no Poisson's ratio of its own; this one is only handed on.
constexpr double kCladScanPoisson = 0.3;

struct ScanFlaw {
    int point;  // 1 or 3
    int nccode;
    double a, c, p, t;
};

// Ligament of an embedded flaw after tear x: p - x at point 1, p at point 3, held to the database
// offsets. Returns true when a limit was met.
bool ligament_at(const ScanFlaw& fl, double x, double& q)
{
    q = fl.point == 1 ? fl.p - x : fl.p;
    if (fl.nccode != 7) {
        q = fl.p;
        return false;
    }
    if (q <= database_offset_min(fl.a)) {
        q = database_offset_min(fl.a);
        return true;
    }
    if (q >= database_offset_max(fl.a, fl.t)) {
        q = database_offset_max(fl.a, fl.t);
        return true;
    }
    return false;
}

// The scan. diff(x, q) is J - J_R at the scanned point for tear x and ligament q.
template <class Diff>
double scan(const ScanFlaw& fl, double D, double TJ, double TA, Diff&& diff, int& status)
{
    status = 0;
    const double s = D / 100.0;
    double x = 0.0, f = 0.0, x_prev = 0.0, f_prev = 0.0;
    int i = 0;
    for (; i <= 100; ++i) {
        x = i * s;
        if ((fl.nccode == 3 || fl.nccode == 4) && fl.a > database_depth_limit(fl.t)) {
            status = 3;
            return x;
        }
        double q = fl.p;
        if (fl.nccode == 7) {
            const bool limit = ligament_at(fl, x, q);
            if (limit || fl.a > database_half_height_limit(q, fl.t)) {
                status = 3;
                return x;
            }
        }
        f = diff(x, q);
        if (f == 0.0) return x;  // the root itself: no sign change would show it
        if (i == 0) f_prev = f;
        if (i == 100 || f * f_prev < 0.0) break;
        f_prev = f;
        x_prev = x;
    }
    if (i == 100 && (std::fabs(f) < TJ || f * f_prev > 0.0)) {
        status = 3;
        return x;
    }

    auto at = [&](double xr) {
        double q = fl.p;
        ligament_at(fl, xr, q);
        return diff(xr, q);
    };
    const double lo = x_prev, hi = x, mid = (lo + hi) / 2.0;
    const Bracket3 b{lo, mid, hi, at(lo), at(mid), at(hi)};
    return halve_bracket(at, b, HalvingTolerance{.width = TA, .residual = TJ, .who = "instability_scan"});
}

struct PlainCurve {
    double dai, j1c, aj0, aj1, damax;
    int npowerlaw;
    double coef, expo;
    double at(double x, double dmax) const { return jr_value(x, dai, j1c, aj0, aj1, dmax, npowerlaw, coef, expo); }
};

struct Loads {
    double tension, bending2, bending, pressure, endcap, resultant;
    const double *xpos, *total, *primary;
};

double scan_plain(int point, const ScanFlaw& fl, double rmean, double elmod, double pois, double sy, const double* cs,
                  const double* cp, int& run_status, const PlainCurve& jr, const Loads& ld, std::string& cw,
                  std::string& cv, int& status)
{
    const GrowthServices& svc = growth_services();
    const double D = jr.damax;
    const double TJ = sp(0.0001) * jr.at(jr.dai, D);
    const double TA = sp(0.0001) * D;
    auto diff = [&](double x, double q) {
        const double R = jr.at(x, jr.damax);
        double j[3] = {0.0, 0.0, 0.0};
        int err = 0;
        const JEstimateArgs args{.acrack = fl.a,
                                 .ccrack = fl.c,
                                 .yyyshift = q,
                                 .wall = fl.t,
                                 .rmean = rmean,
                                 .tension = ld.tension,
                                 .stress_extra = ld.bending2,
                                 .bending = ld.bending,
                                 .pressure = ld.pressure,
                                 .endcap_force = ld.endcap,
                                 .stress_resultant = ld.resultant,
                                 .xpos100 = ld.xpos,
                                 .stress_total100 = ld.total,
                                 .stress_primary100 = ld.primary,
                                 .pois = pois,
                                 .elmod = elmod,
                                 .curve_stress = cs,
                                 .curve_plstrain = cp,
                                 .sy = sy,
                                 .flag = 1,
                                 .nccode = fl.nccode,
                                 .error_word = err};
        JEstimateFrame out{run_status, cw, cv, j[0], j[1], j[2]};
        svc.j_estimate(args, out);
        return j[point - 1] - R;
    };
    return scan(fl, D, TJ, TA, diff, status);
}

// The pipe and the two layers' materials of a clad scan.
struct CladPipe {
    double tc, rmean, elmod, sy, elmod_c, sy_c;
    const double *cs, *cp;
};

double scan_clad(int point, const ScanFlaw& fl, const CladPipe& pipe, int& run_status, const PlainCurve& jb,
                 const PlainCurve& jc, const Loads& ld, std::string& cw, std::string& cv, int& status)
{
    const double tc = pipe.tc, rmean = pipe.rmean, elmod = pipe.elmod, sy = pipe.sy, elmod_c = pipe.elmod_c,
                 sy_c = pipe.sy_c;
    const double *cs = pipe.cs, *cp = pipe.cp;
    const GrowthServices& svc = growth_services();
    const double D = std::max(jb.damax, jc.damax);
    double TJ = sp(0.001) * std::min(jb.at(jb.dai, D), jc.at(jc.dai, D));
    if (point == 1 && fl.nccode == 8) TJ *= sp(0.1);
    const double TA = sp(0.001) * D;
    auto diff = [&](double x, double q) {
        const double rb = jb.at(x, jb.damax), rc = jc.at(x, jc.damax);
        double r[3] = {0.0, 0.0, 0.0}, j[3] = {0.0, 0.0, 0.0};
        svc.layer_properties(fl.a, fl.c, q, fl.t, tc, fl.nccode, rb, rb, rb, rc, rc, rc, r[0], r[1], r[2]);
        int err = 0;
        const JEstimateArgs args{.acrack = fl.a,
                                 .ccrack = fl.c,
                                 .yyyshift = q,
                                 .wall = fl.t,
                                 .ttclad = tc,
                                 .rmean = rmean,
                                 .tension = ld.tension,
                                 .stress_extra = ld.bending2,
                                 .bending = ld.bending,
                                 .pressure = ld.pressure,
                                 .endcap_force = ld.endcap,
                                 .stress_resultant = ld.resultant,
                                 .xpos100 = ld.xpos,
                                 .stress_total100 = ld.total,
                                 .stress_primary100 = ld.primary,
                                 .pois = kCladScanPoisson,
                                 .elmod = elmod,
                                 .pois_clad = kCladScanPoisson,
                                 .elmod_clad = elmod_c,
                                 .curve_stress = cs,
                                 .curve_plstrain = cp,
                                 .sy = sy,
                                 .sy_clad = sy_c,
                                 .flag = 1,
                                 .nccode = fl.nccode,
                                 .error_word = err};
        JEstimateFrame out{run_status, cw, cv, j[0], j[1], j[2]};
        svc.j_estimate_clad(args, out);
        return j[point - 1] - r[point - 1];
    };
    return scan(fl, D, TJ, TA, diff, status);
}

// Tear at the end of the blunting line, where the tearing line aj0 + aj1 da reaches Jmat; a flat
// tearing line (a power-law curve given without slope) has none, and the blunting line Jmat / (2 sy)
// stands in so that the tolerances stay numbers.
double blunting_tear(double jmat, double aj0, double aj1, double sy)
{
    return aj1 != 0.0 ? (jmat - aj0) / aj1 : jmat / (2.0 * sy);
}

}  // namespace

#define CORVANE_PLAIN_SCAN(name, point)                                                                          \
    double name(double a,                                                                                        \
                double c,                                                                                        \
                double p,                                                                                        \
                double t,                                                                                        \
                double rmean,                                                                                    \
                double elmod,                                                                                    \
                double pois,                                                                                     \
                double sy,                                                                                       \
                const double* curve_stress,                                                                      \
                const double* curve_plstrain,                                                                    \
                int& run_status,                                                                                 \
                int nccode,                                                                                      \
                double dai,                                                                                      \
                double j1c,                                                                                      \
                double aj0,                                                                                      \
                double aj1,                                                                                      \
                double damax,                                                                                    \
                int npowerlaw,                                                                                   \
                double coefJR,                                                                                   \
                double expJR,                                                                                    \
                double tension,                                                                                  \
                double bending2,                                                                                 \
                double bending,                                                                                  \
                double pressure,                                                                                 \
                double endcap_force,                                                                             \
                double resultant,                                                                                \
                const double* xpos100,                                                                           \
                const double* total100,                                                                          \
                const double* primary100,                                                                        \
                std::string& case_word,                                                                          \
                std::string& case_variant,                                                                       \
                int& status)                                                                                     \
    {                                                                                                            \
        return scan_plain(                                                                                       \
            point,                                                                                               \
            ScanFlaw{point, nccode, a, c, p, t},                                                                 \
            rmean,                                                                                               \
            elmod,                                                                                               \
            pois,                                                                                                \
            sy,                                                                                                  \
            curve_stress,                                                                                        \
            curve_plstrain,                                                                                      \
            run_status,                                                                                          \
            PlainCurve{dai, j1c, aj0, aj1, damax, npowerlaw, coefJR, expJR},                                     \
            Loads{tension, bending2, bending, pressure, endcap_force, resultant, xpos100, total100, primary100}, \
            case_word,                                                                                           \
            case_variant,                                                                                        \
            status);                                                                                             \
    }
CORVANE_PLAIN_SCAN(instability_scan_plain, 1)
CORVANE_PLAIN_SCAN(instability_scan_plain_tip3, 3)
#undef CORVANE_PLAIN_SCAN

#define CORVANE_CLAD_SCAN(name, point)                                                                               \
    double name(double a,                                                                                            \
                double c,                                                                                            \
                double p,                                                                                            \
                double t,                                                                                            \
                double ttclad,                                                                                       \
                double rmean,                                                                                        \
                double elmod,                                                                                        \
                double sy,                                                                                           \
                double elmod_clad,                                                                                   \
                double sy_clad,                                                                                      \
                const double* curve_stress,                                                                          \
                const double* curve_plstrain,                                                                        \
                int& run_status,                                                                                     \
                int nccode,                                                                                          \
                double dai,                                                                                          \
                double dai_clad,                                                                                     \
                double j1c,                                                                                          \
                double aj0,                                                                                          \
                double aj1,                                                                                          \
                double damax,                                                                                        \
                int npowerlaw,                                                                                       \
                double coefJR,                                                                                       \
                double expJR,                                                                                        \
                double j1c_clad,                                                                                     \
                double aj0_clad,                                                                                     \
                double aj1_clad,                                                                                     \
                double damax_clad,                                                                                   \
                int npowerlaw_clad,                                                                                  \
                double coefJR_clad,                                                                                  \
                double expJR_clad,                                                                                   \
                double tension,                                                                                      \
                double bending2,                                                                                     \
                double bending,                                                                                      \
                double pressure,                                                                                     \
                double endcap_force,                                                                                 \
                double resultant,                                                                                    \
                const double* xpos100,                                                                               \
                const double* total100,                                                                              \
                const double* primary100,                                                                            \
                std::string& case_word,                                                                              \
                std::string& case_variant,                                                                           \
                int& status)                                                                                         \
    {                                                                                                                \
        return scan_clad(                                                                                            \
            point,                                                                                                   \
            ScanFlaw{point, nccode, a, c, p, t},                                                                     \
            CladPipe{ttclad, rmean, elmod, sy, elmod_clad, sy_clad, curve_stress, curve_plstrain},                   \
            run_status,                                                                                              \
            PlainCurve{dai, j1c, aj0, aj1, damax, npowerlaw, coefJR, expJR},                                         \
            PlainCurve{dai_clad, j1c_clad, aj0_clad, aj1_clad, damax_clad, npowerlaw_clad, coefJR_clad, expJR_clad}, \
            Loads{tension, bending2, bending, pressure, endcap_force, resultant, xpos100, total100, primary100},     \
            case_word,                                                                                               \
            case_variant,                                                                                            \
            status);                                                                                                 \
    }
CORVANE_CLAD_SCAN(instability_scan_clad, 1)
CORVANE_CLAD_SCAN(instability_scan_clad_tip3, 3)
#undef CORVANE_CLAD_SCAN

void instability_size_plain(double elmod, double pois, double sy, double /*ult*/, double /*sigo*/, int /*flag*/,
                            const double* curve_stress, const double* curve_plstrain, double aj0, double aj1,
                            double damax, double jmat, int npowerlaw, double coefJR, double expJR, double rmean,
                            double t, double a, double c, double p, int nccode, int& run_status, double& tear1,
                            double& /*tear2*/, double& tear3, double tension, double bending, double bending2,
                            double pressure, double endcap_force, double resultant, const double* xpos100,
                            const double* total100, const double* primary100, std::string& case_word,
                            std::string& case_variant, int point, int& status)
{
    const double dai = blunting_tear(jmat, aj0, aj1, sy);
    if (nccode == 7 && point == 3) {
        tear3 = instability_scan_plain_tip3(a,
                                            c,
                                            p,
                                            t,
                                            rmean,
                                            elmod,
                                            pois,
                                            sy,
                                            curve_stress,
                                            curve_plstrain,
                                            run_status,
                                            nccode,
                                            dai,
                                            jmat,
                                            aj0,
                                            aj1,
                                            damax,
                                            npowerlaw,
                                            coefJR,
                                            expJR,
                                            tension,
                                            bending2,
                                            bending,
                                            pressure,
                                            endcap_force,
                                            resultant,
                                            xpos100,
                                            total100,
                                            primary100,
                                            case_word,
                                            case_variant,
                                            status);
        return;
    }
    tear1 = instability_scan_plain(a,
                                   c,
                                   p,
                                   t,
                                   rmean,
                                   elmod,
                                   pois,
                                   sy,
                                   curve_stress,
                                   curve_plstrain,
                                   run_status,
                                   nccode,
                                   dai,
                                   jmat,
                                   aj0,
                                   aj1,
                                   damax,
                                   npowerlaw,
                                   coefJR,
                                   expJR,
                                   tension,
                                   bending2,
                                   bending,
                                   pressure,
                                   endcap_force,
                                   resultant,
                                   xpos100,
                                   total100,
                                   primary100,
                                   case_word,
                                   case_variant,
                                   status);
}

void instability_size_clad(double elmod, double /*pois*/, double sy, double /*ult*/, double /*sigo*/, double elmod_clad,
                           double /*pois_clad*/, double sy_clad, double /*ult_clad*/, double /*sigo_clad*/,
                           int /*flag*/, const double* curve_stress, const double* curve_plstrain, double aj0,
                           double aj1, double damax, double jmat, int npowerlaw, double coefJR, double expJR,
                           double aj0_clad, double aj1_clad, double damax_clad, double jmat_clad, int npowerlaw_clad,
                           double coefJR_clad, double expJR_clad, double rmean, double t, double ttclad, double a,
                           double c, double p, int nccode, int& run_status, double& tear1, double& /*tear2*/,
                           double& tear3, double tension, double bending, double bending2, double pressure,
                           double endcap_force, double resultant, const double* xpos100, const double* total100,
                           const double* primary100, std::string& case_word, std::string& case_variant, int point,
                           int& status)
{
    const double dai = blunting_tear(jmat, aj0, aj1, sy);
    const double dai_clad = blunting_tear(jmat_clad, aj0_clad, aj1_clad, sy_clad);
    auto run = [&](auto scan_fn) {
        return scan_fn(a,
                       c,
                       p,
                       t,
                       ttclad,
                       rmean,
                       elmod,
                       sy,
                       elmod_clad,
                       sy_clad,
                       curve_stress,
                       curve_plstrain,
                       run_status,
                       nccode,
                       dai,
                       dai_clad,
                       jmat,
                       aj0,
                       aj1,
                       damax,
                       npowerlaw,
                       coefJR,
                       expJR,
                       jmat_clad,
                       aj0_clad,
                       aj1_clad,
                       damax_clad,
                       npowerlaw_clad,
                       coefJR_clad,
                       expJR_clad,
                       tension,
                       bending2,
                       bending,
                       pressure,
                       endcap_force,
                       resultant,
                       xpos100,
                       total100,
                       primary100,
                       case_word,
                       case_variant,
                       status);
    };
    if (nccode == 7 && point == 3)
        tear3 = run(instability_scan_clad_tip3);
    else
        tear1 = run(instability_scan_clad);
}

}  // namespace corvane
