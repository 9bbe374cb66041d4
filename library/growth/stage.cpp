#include "growth/stage.hpp"

#include "core/flaw_limits.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "growth/integrator.hpp"
#include "growth/services.hpp"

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

// Course of a stage shared by the plain and clad forms. start_j(c, run_status, j, jm) gives J and
// the toughness of each crack-front point at the start; grow(npoints, limit_fraction, run_status)
// runs the integrator.
template <class StartJ, class Grow>
void grow_stage_course(const GrowthStageArgs& in, GrowthStageFrame& out, bool clad, StartJ&& start_j, Grow&& grow)
{
    const int nccode = in.nccode;
    const double acrack = out.a;
    const int npoints = front_points(nccode);
    const double limit_fraction = recharacterisation_fraction(nccode);
    if (out.aspect_ratio < sp(1e-6)) out.aspect_ratio = sp(1e-6);
    const double c = acrack / out.aspect_ratio;
    int run_status = g::run_status;

    double j[3], jm[3];
    start_j(c, run_status, j, jm);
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
    grow(npoints, limit_fraction, run_status);
    g::run_status = run_status;
}

}  // namespace

void grow_stage_plain(const GrowthStageArgs& in, GrowthStageFrame& out)
{
    const GrowthServices& svc = growth_services();
    auto start_j = [&](double c, int& run_status, double* j, double* jm) {
        jm[0] = jm[1] = jm[2] = in.jmat;
        svc.j_estimate(out.a,
                       c,
                       in.p,
                       in.t,
                       in.rmean,
                       in.sworst_tension,
                       in.stress_extra,
                       in.sworst_pipebend,
                       in.pressure,
                       in.endcap_force,
                       in.stress_resultant,
                       in.xpos100,
                       in.stress_total100,
                       in.stress_primary100,
                       in.pois,
                       in.elmod,
                       in.curve_stress,
                       in.curve_plstrain,
                       in.sy,
                       1,
                       run_status,
                       in.nccode,
                       out.case_word,
                       out.case_variant,
                       j[0],
                       j[1],
                       j[2],
                       out.termination);
    };
    auto grow = [&](int npoints, double limit_fraction, int& run_status) {
        int stop_reason = 0;
        double extra = in.stress_extra;
        growth_integrate_plain(in, limit_fraction, npoints, run_status, stop_reason, extra, out);
    };
    grow_stage_course(in, out, false, start_j, grow);
}

void grow_stage_clad(const GrowthStageArgs& in, GrowthStageFrame& out)
{
    const GrowthServices& svc = growth_services();
    auto start_j = [&](double c, int& run_status, double* j, double* jm) {
        jm[0] = jm[1] = jm[2] = in.jmat;
        svc.j_estimate_clad(out.a,
                            c,
                            in.p,
                            in.t,
                            in.ttclad,
                            in.rmean,
                            in.sworst_tension,
                            in.stress_extra,
                            in.sworst_pipebend,
                            in.pressure,
                            in.endcap_force,
                            in.stress_resultant,
                            in.xpos100,
                            in.stress_total100,
                            in.stress_primary100,
                            in.pois,
                            in.elmod,
                            in.pois_clad,
                            in.elmod_clad,
                            in.curve_stress,
                            in.curve_plstrain,
                            in.sy,
                            in.sy_clad,
                            1,
                            run_status,
                            in.nccode,
                            out.case_word,
                            out.case_variant,
                            j[0],
                            j[1],
                            j[2],
                            out.termination);
        svc.layer_properties(out.a,
                             c,
                             in.p,
                             in.t,
                             in.ttclad,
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
    };
    auto grow = [&](int npoints, double limit_fraction, int& run_status) {
        int stop_reason = 0;
        double extra = in.stress_extra;
        growth_integrate_clad(in, limit_fraction, npoints, run_status, stop_reason, extra, out);
    };
    grow_stage_course(in, out, true, start_j, grow);
}

}  // namespace corvane
