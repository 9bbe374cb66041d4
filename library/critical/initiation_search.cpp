#include "critical/initiation_search.hpp"

#include <algorithm>
#include <cmath>

#include "collapse_j/neighbour_services.hpp"
#include "core/flaw_limits.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "growth/services.hpp"

namespace corvane {

namespace {

struct ScanInputs {
    double c, t, tc, rm, p;
    double tension, extra, bending, pressure, endcap, resultant;
    const double *xpos, *total, *primary;
    int nccode, nclad;
    double pois, elmod, sy;
    const double *cs, *cp;
    double pois_clad, elmod_clad, sy_clad, jmat, jmat_clad;
};

// The scan of crack-front point k (1, 2 or 3).
double scan(int k, const ScanInputs& in, int& run_status, std::string& cw, std::string& cv, int& status)
{
    const GrowthServices& svc = growth_services();
    double L = database_depth_limit(in.t);
    if (in.nccode == 8) L = kScanHalfLengthPerRm * in.rm;
    if (in.nccode == 7) L = database_half_height_limit(in.p, in.t);

    const int limit_code = k == 3 ? 18 : 16;
    const int stall_code = k == 3 ? 19 : 17;
    double h = sp(0.01) * L;
    double a = 0.0;
    int n = 0;
    status = 0;
    bool at_limit = false;
    for (;;) {
        a += h;
        if (a < sp(1e-10)) a = sp(1e-10);
        if (a > L) {
            a = L;
            status = limit_code;
            at_limit = true;
            break;
        }
        ++n;
        if (n == 200) break;

        double jm[3] = {0.0, 0.0, 0.0}, j[3] = {0.0, 0.0, 0.0};
        if (in.nclad == 0) {
            copy_three(in.jmat, in.jmat, in.jmat, jm[0], jm[1], jm[2]);
        } else {
            layer_properties(a,
                             in.c,
                             in.p,
                             in.t,
                             in.tc,
                             in.nccode,
                             in.jmat,
                             in.jmat,
                             in.jmat,
                             in.jmat_clad,
                             in.jmat_clad,
                             in.jmat_clad,
                             jm[0],
                             jm[1],
                             jm[2]);
        }
        const JEstimateArgs args{.acrack = a,
                                 .ccrack = in.c,
                                 .yyyshift = in.p,
                                 .wall = in.t,
                                 .ttclad = in.tc,
                                 .rmean = in.rm,
                                 .tension = in.tension,
                                 .stress_extra = in.extra,
                                 .bending = in.bending,
                                 .pressure = in.pressure,
                                 .endcap_force = in.endcap,
                                 .stress_resultant = in.resultant,
                                 .xpos100 = in.xpos,
                                 .stress_total100 = in.total,
                                 .stress_primary100 = in.primary,
                                 .pois = in.pois,
                                 .elmod = in.elmod,
                                 .pois_clad = in.pois_clad,
                                 .elmod_clad = in.elmod_clad,
                                 .curve_stress = in.cs,
                                 .curve_plstrain = in.cp,
                                 .sy = in.sy,
                                 .sy_clad = in.sy_clad,
                                 .flag = 1,
                                 .nccode = in.nccode,
                                 .error_word = status};
        JEstimateFrame out{run_status, cw, cv, j[0], j[1], j[2]};
        if (in.nclad == 0)
            svc.j_estimate(args, out);
        else
            svc.j_estimate_clad(args, out);
        const double r = (jm[k - 1] - j[k - 1]) / jm[k - 1];
        if (std::fabs(r) < 0.001) break;
        if (r < 0.0) {
            a -= h;
            h /= 4.0;
        }
    }
    if (at_limit) return a;
    if (n == 200) {
        if (h / a >= 0.00010000000149011613) {
            status = stall_code;
            return L;
        }
        return a;
    }
    return a;
}

}  // namespace

void initiation_size_search(double sworst_tension, double stress_extra, double sworst_pipebend, double sworst_pressure,
                            double endcap_force, double stress_resultant, const double* xpos100,
                            const double* stress_total100, const double* stress_primary100, double pois, double elmod,
                            double sy, const double* curve_stress, const double* curve_plstrain, double pois_clad,
                            double elmod_clad, double sy_clad, double jmat, double jmat_clad, double rmean, double wall,
                            double ttclad, double acrack, double ccrack, double yyyshift, int ioption, int nccode,
                            int Nclad, std::string& case_word, std::string& case_variant, double& asize, int& istatus)
{
    (void)acrack;
    int run_status = g::run_status;
    const ScanInputs in{.c = ccrack,
                        .t = wall,
                        .tc = ttclad,
                        .rm = rmean,
                        .p = yyyshift,
                        .tension = sworst_tension,
                        .extra = stress_extra,
                        .bending = sworst_pipebend,
                        .pressure = sworst_pressure,
                        .endcap = endcap_force,
                        .resultant = stress_resultant,
                        .xpos = xpos100,
                        .total = stress_total100,
                        .primary = stress_primary100,
                        .nccode = nccode,
                        .nclad = Nclad,
                        .pois = pois,
                        .elmod = elmod,
                        .sy = sy,
                        .cs = curve_stress,
                        .cp = curve_plstrain,
                        .pois_clad = pois_clad,
                        .elmod_clad = elmod_clad,
                        .sy_clad = sy_clad,
                        .jmat = jmat,
                        .jmat_clad = jmat_clad};

    int st1 = 0, st2 = 0, st3 = 0;
    const double s1 = scan(1, in, run_status, case_word, case_variant, st1);
    double s2 = 2.0 * s1, s3 = 0.0;
    if (nccode != 8 && ioption == 3) s2 = scan(2, in, run_status, case_word, case_variant, st2);
    if (nccode == 7) s3 = scan(3, in, run_status, case_word, case_variant, st3);

    double s = s1;
    int st = st1;
    if (nccode == 7) {
        if (s3 < s) {
            s = s3;
            st = st3;
        }
        if (s2 < s) {
            s = s2;
            st = st2;
        }
    } else if (nccode == 3 || nccode == 4) {
        if (s2 < s1) {
            s = s2;
            st = st2;
        }
    }
    g::run_status = run_status;
    asize = s;
    istatus = st;
}

}  // namespace corvane
