#include "critical/initiation_search.hpp"

#include <algorithm>
#include <cmath>

#include "collapse_j/neighbour_services.hpp"
#include "core/flaw_limits.hpp"
#include "core/numerics.hpp"
#include "growth/services.hpp"

namespace corvane {

namespace {

// Toughness of the base and clad layers and the layer switch.
struct Toughness {
    double jmat, jmat_clad;
    int nclad;
};

// The scan of crack-front point k (1, 2 or 3).
double scan(int k, const JEstimateArgs& in, const Toughness& tough, int& run_status, std::string& cw, std::string& cv,
            int& status)
{
    const GrowthServices& svc = growth_services();
    double L = database_depth_limit(in.wall);
    if (in.nccode == 8) L = kScanHalfLengthPerRm * in.rmean;
    if (in.nccode == 7) L = database_half_height_limit(in.yyyshift, in.wall);

    const int limit_code = k == 3 ? 18 : 16;
    const int stall_code = k == 3 ? 19 : 17;
    double h = sp(0.01) * L;
    double a = 0.0;
    int n = 0;
    status = 0;
    bool at_limit = false;
    JEstimateArgs args = in;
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
        if (tough.nclad == 0) {
            copy_three(tough.jmat, tough.jmat, tough.jmat, jm[0], jm[1], jm[2]);
        } else {
            layer_properties(a,
                             in.ccrack,
                             in.yyyshift,
                             in.wall,
                             in.ttclad,
                             in.nccode,
                             tough.jmat,
                             tough.jmat,
                             tough.jmat,
                             tough.jmat_clad,
                             tough.jmat_clad,
                             tough.jmat_clad,
                             jm[0],
                             jm[1],
                             jm[2]);
        }
        args.acrack = a;
        JEstimateFrame out{run_status, cw, cv, j[0], j[1], j[2]};
        if (tough.nclad == 0)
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

void initiation_size_search(const JEstimateArgs& s, double jmat, double jmat_clad, int ioption, int Nclad,
                            std::string& case_word, std::string& case_variant, double& asize, int& istatus,
                            int& run_word)
{
    int run_status = run_word;
    const int nccode = s.nccode;
    const Toughness tough{jmat, jmat_clad, Nclad};

    int st1 = 0, st2 = 0, st3 = 0;
    const double s1 = scan(1, s, tough, run_status, case_word, case_variant, st1);
    double s2 = 2.0 * s1, s3 = 0.0;
    if (nccode != 8 && ioption == 3) s2 = scan(2, s, tough, run_status, case_word, case_variant, st2);
    if (nccode == 7) s3 = scan(3, s, tough, run_status, case_word, case_variant, st3);

    double size = s1;
    int st = st1;
    if (nccode == 7) {
        if (s3 < size) {
            size = s3;
            st = st3;
        }
        if (s2 < size) {
            size = s2;
            st = st2;
        }
    } else if (nccode == 3 || nccode == 4) {
        if (s2 < s1) {
            size = s2;
            st = st2;
        }
    }
    run_word = run_status;
    asize = size;
    istatus = st;
}

}  // namespace corvane
