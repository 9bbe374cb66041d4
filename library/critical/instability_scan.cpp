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

// Resistance of the curve at tear x, flat beyond dmax.
double jr_at(const JrCurve& jr, double x, double dmax)
{
    return jr_value(x, jr.dai, jr.j1c, jr.aj0, jr.aj1, dmax, jr.npowerlaw, jr.coefJR, jr.expJR);
}

// The scan of the case's flaw over the tears up to D: J at the point (the clad estimate on clad pipe,
// which takes Poisson's ratio kCladScanPoisson for both layers) less the resistance at tear x and
// ligament q.
template <class Resistance>
double scan_case(int point, const JEstimateArgs& s, bool clad, double D, double TJ, double TA, Resistance&& resistance,
                 InstabilityFrame& fr, int& status)
{
    const GrowthServices& svc = growth_services();
    const ScanFlaw fl{point, s.nccode, s.acrack, s.ccrack, s.yyyshift, s.wall};
    JEstimateArgs args = s;
    if (clad) args.pois = args.pois_clad = kCladScanPoisson;
    auto diff = [&](double x, double q) {
        const double r = resistance(x, q);
        double j[3] = {0.0, 0.0, 0.0};
        args.yyyshift = q;
        JEstimateFrame out{fr.run_status, fr.case_word, fr.case_variant, j[0], j[1], j[2]};
        if (clad)
            svc.j_estimate_clad(args, out);
        else
            svc.j_estimate(args, out);
        return j[point - 1] - r;
    };
    return scan(fl, D, TJ, TA, diff, status);
}

double scan_plain(int point, const JEstimateArgs& s, const JrCurve& jr, InstabilityFrame& fr, int& status)
{
    const double D = jr.damax;
    const double TJ = sp(0.0001) * jr_at(jr, jr.dai, D);
    const double TA = sp(0.0001) * D;
    auto resistance = [&](double x, double /*q*/) { return jr_at(jr, x, jr.damax); };
    return scan_case(point, s, false, D, TJ, TA, resistance, fr, status);
}

double scan_clad(int point, const JEstimateArgs& s, const JrCurve& jb, const JrCurve& jc, InstabilityFrame& fr,
                 int& status)
{
    const GrowthServices& svc = growth_services();
    const double D = std::max(jb.damax, jc.damax);
    double TJ = sp(0.001) * std::min(jr_at(jb, jb.dai, D), jr_at(jc, jc.dai, D));
    if (point == 1 && s.nccode == 8) TJ *= sp(0.1);
    const double TA = sp(0.001) * D;
    auto resistance = [&](double x, double q) {
        const double rb = jr_at(jb, x, jb.damax), rc = jr_at(jc, x, jc.damax);
        double r[3] = {0.0, 0.0, 0.0};
        svc.layer_properties(
            s.acrack, s.ccrack, q, s.wall, s.ttclad, s.nccode, rb, rb, rb, rc, rc, rc, r[0], r[1], r[2]);
        return r[point - 1];
    };
    return scan_case(point, s, true, D, TJ, TA, resistance, fr, status);
}

// Tear at the end of the blunting line, where the tearing line aj0 + aj1 da reaches Jmat; a flat
// tearing line (a power-law curve given without slope) has none, and the blunting line Jmat / (2 sy)
// stands in so that the tolerances stay numbers.
double blunting_tear(double jmat, double aj0, double aj1, double sy)
{
    return aj1 != 0.0 ? (jmat - aj0) / aj1 : jmat / (2.0 * sy);
}

}  // namespace

double instability_scan_plain(const JEstimateArgs& s, const JrCurve& jr, InstabilityFrame& fr, int& status)
{
    return scan_plain(1, s, jr, fr, status);
}

double instability_scan_plain_tip3(const JEstimateArgs& s, const JrCurve& jr, InstabilityFrame& fr, int& status)
{
    return scan_plain(3, s, jr, fr, status);
}

double instability_scan_clad(const JEstimateArgs& s, const JrCurve& base, const JrCurve& clad, InstabilityFrame& fr,
                             int& status)
{
    return scan_clad(1, s, base, clad, fr, status);
}

double instability_scan_clad_tip3(const JEstimateArgs& s, const JrCurve& base, const JrCurve& clad,
                                  InstabilityFrame& fr, int& status)
{
    return scan_clad(3, s, base, clad, fr, status);
}

void instability_size_plain(const JEstimateArgs& s, const JrCurve& jr, InstabilityFrame& fr, double& tear1,
                            double& /*tear2*/, double& tear3, int point, int& status)
{
    JrCurve curve = jr;
    curve.dai = blunting_tear(jr.j1c, jr.aj0, jr.aj1, s.sy);
    if (s.nccode == 7 && point == 3)
        tear3 = instability_scan_plain_tip3(s, curve, fr, status);
    else
        tear1 = instability_scan_plain(s, curve, fr, status);
}

void instability_size_clad(const JEstimateArgs& s, const JrCurve& base, const JrCurve& clad, InstabilityFrame& fr,
                           double& tear1, double& /*tear2*/, double& tear3, int point, int& status)
{
    JrCurve jb = base, jc = clad;
    jb.dai = blunting_tear(base.j1c, base.aj0, base.aj1, s.sy);
    jc.dai = blunting_tear(clad.j1c, clad.aj0, clad.aj1, s.sy_clad);
    if (s.nccode == 7 && point == 3)
        tear3 = instability_scan_clad_tip3(s, jb, jc, fr, status);
    else
        tear1 = instability_scan_clad(s, jb, jc, fr, status);
}

}  // namespace corvane
