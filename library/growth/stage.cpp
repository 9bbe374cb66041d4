#include "growth/stage.hpp"

#include "core/flaw_limits.hpp"
#include "core/numerics.hpp"
#include "growth/integrator.hpp"

namespace corvane {

namespace {

int front_points(int nccode) { return nccode == 7 ? 3 : (nccode == 8 ? 1 : 2); }

// Stop code of a flaw that is critical at the start of its stage (0: not critical).
int start_stop_code(int nccode, bool clad, const double* j, const double* jm)
{
    int code = 0;
    if (nccode == 7) {
        if (j[1] >= jm[1] || j[0] >= jm[0] || j[2] >= jm[2]) code = 44;
        if (j[0] >= jm[0]) code = 45;
        if (j[1] >= jm[1]) code = clad ? 91 : 90;
        return code;
    }
    if (j[0] >= jm[0]) return 44;
    if (nccode == 8) return 0;
    if (j[1] >= jm[1]) return 90;
    return 0;
}

// Ends the stage at its start: start sizes back, history point ns written.
void stop_at_start(double a, double c, double y, int nccode, int ns, int stage, double& a_now, double& c_now,
                   double& y_now, SizeHistory& sh, OffsetHistory& oh)
{
    a_now = a;
    c_now = c;
    y_now = y;
    sh.at(stage, ns, 1) = a;
    sh.at(stage, ns, 2) = c;
    sh.at(stage, ns, 3) = a;
    if (nccode == 7)
        for (int k = 1; k <= 3; ++k) oh.at(ns, k) = y;
}

// Course of a stage shared by the plain and clad forms: J and the toughness of each crack-front point
// at the start, then, unless that stops the stage, the integrator.
void grow_stage(const GrowthStageArgs& in, GrowthStageFrame& out, bool clad)
{
    const int nccode = in.nccode;
    const double acrack = out.a;
    const int npoints = front_points(nccode);
    const double limit_fraction = recharacterisation_fraction(nccode);
    if (out.aspect_ratio < sp(1e-6)) out.aspect_ratio = sp(1e-6);
    const double c = acrack / out.aspect_ratio;
    int run_status = out.words.run_status;

    double j[3], jm[3];
    stage_j(
        in, clad, acrack, c, in.p, in.stress_extra, run_status, out.case_word, out.case_variant, out.termination, j);
    stage_jmat(in, clad, acrack, c, in.p, jm);
    const int ns = out.nperiod > 1 ? out.nperiod : 0;
    int& lstage = out.termination;
    if (lstage <= 0) {
        const int code = start_stop_code(nccode, clad, j, jm);
        if (code != 0) lstage = code;
    }
    if (lstage > 0) {
        stop_at_start(acrack,
                      c,
                      in.p,
                      nccode,
                      ns,
                      in.stage,
                      out.a_stop,
                      out.c_stop,
                      out.p_stop,
                      out.size_history,
                      out.offset_history);
        return;
    }
    int stop_reason = 0;
    double extra = in.stress_extra;
    if (clad)
        growth_integrate_clad(in, limit_fraction, npoints, run_status, stop_reason, extra, out);
    else
        growth_integrate_plain(in, limit_fraction, npoints, run_status, stop_reason, extra, out);
    out.words.run_status = run_status;
}

}  // namespace

void grow_stage_plain(const GrowthStageArgs& in, GrowthStageFrame& out) { grow_stage(in, out, false); }

void grow_stage_clad(const GrowthStageArgs& in, GrowthStageFrame& out) { grow_stage(in, out, true); }

}  // namespace corvane
