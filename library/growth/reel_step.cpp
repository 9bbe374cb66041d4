#include "growth/reel_step.hpp"

#include <cmath>

#include "growth/services.hpp"

namespace corvane {

namespace {

// The flaw of the step. Returns true when it already meets a transition rule: status 11 (30 beyond
// mid-wall), flaw unchanged, zero increments (so a caller that accumulates them adds nothing).
bool beyond_before(int nccode, double a, double c, double a_again, double y, double t, double rmean,
                   double& a_s, double& da1, double& da2, double& da3, double& dy, double& a_after,
                   double& c_after, double& y_after, int& status)
{
    a_s = nccode == 7 ? (a + a_again) / 2.0 : a;
    growth_services().recharacterise_test(nccode, a_s, y, t, rmean, status);
    if (status <= 0) return false;
    status = (nccode == 7 && y + a_s > t / 2.0) ? 30 : 11;
    a_after = a_s;
    c_after = c;
    y_after = y;
    da1 = da2 = da3 = dy = 0.0;
    return true;
}

// The grown flaw from the increments, and the test after growth: 12 (31 beyond mid-wall) or 0.
void grow_and_test(int nccode, double a, double c, double y, double t, double rmean, double da1, double da2,
                   double da3, double& dy, double& a_after, double& c_after, double& y_after, int& status)
{
    dy = -da1;
    a_after = a + da1;
    c_after = c + da2;
    y_after = y;
    if (nccode == 7) {
        a_after = a + (da1 + da3) / 2.0;
        y_after = y + dy;
    }
    growth_services().recharacterise_test(nccode, a_after, y_after, t, rmean, status);
    if (status > 0) status = (nccode == 7 && y_after + a_after > t / 2.0) ? 31 : 12;
}

double law(double coef, double expo, double d) { return coef * std::pow(d, expo); }

}  // namespace

void reel_cycle_step(const ReelStepCase& s, int& run_status, const ReelLayer& base, const ReelStepResults& out)
{
    const int nccode = s.nccode;
    double a_s = s.a;
    if (beyond_before(nccode,
                      s.a,
                      s.c,
                      s.a_again,
                      s.y,
                      s.t,
                      s.rmean,
                      a_s,
                      out.da1,
                      out.da2,
                      out.da3,
                      out.dy,
                      out.a_after,
                      out.c_after,
                      out.y_after,
                      out.status))
        return;
    double d[3] = {0.0, 0.0, 0.0}, y_s = s.y, a_tip = a_s;
    const TipCase in{.nccode = nccode,
                     .base = {.nu = base.pois, .E = base.E, .sigma_o = base.sigo, .sy = base.yield, .su = base.ult},
                     .curve_stress = s.rev_stress,
                     .curve_plstrain = s.rev_plstrain,
                     .Rm = s.rmean,
                     .t = s.t,
                     .c = s.c,
                     .eps = s.eps,
                     .sigma_b = s.bend_stress_rev,
                     .xpos = s.xpos100,
                     .profile = s.profile_rev,
                     .beta = s.bend_factor_rev};
    TipFrame fr{run_status, a_tip, y_s, out.case_word, out.case_variant, d};
    growth_services().plastic_tip_plain(in, fr);
    const double d1 = d[0], d2 = d[1], d3 = d[2];
    out.da1 = law(base.coef, base.expo, d1);
    out.da2 = law(base.coef, base.expo, d2);
    out.da3 = nccode == 7 ? law(base.coef, base.expo, d3) : 0.0;
    grow_and_test(nccode,
                  s.a,
                  s.c,
                  s.y,
                  s.t,
                  s.rmean,
                  out.da1,
                  out.da2,
                  out.da3,
                  out.dy,
                  out.a_after,
                  out.c_after,
                  out.y_after,
                  out.status);
}

void reel_cycle_step_clad(const ReelStepCase& s, int& run_status, const ReelLayer& base, const ReelLayer& clad,
                          const ReelStepResults& out)
{
    const int nccode = s.nccode;
    double a_s = s.a;
    if (beyond_before(nccode,
                      s.a,
                      s.c,
                      s.a_again,
                      s.y,
                      s.t,
                      s.rmean,
                      a_s,
                      out.da1,
                      out.da2,
                      out.da3,
                      out.dy,
                      out.a_after,
                      out.c_after,
                      out.y_after,
                      out.status))
        return;
    const GrowthServices& svc = growth_services();
    double d[3] = {0.0, 0.0, 0.0}, y_s = s.y, a_tip = a_s;
    const TipCase in{.nccode = nccode,
                     .base = {.nu = base.pois, .E = base.E, .sigma_o = base.sigo, .sy = base.yield, .su = base.ult},
                     .curve_stress = s.rev_stress,
                     .curve_plstrain = s.rev_plstrain,
                     .Rm = s.rmean,
                     .t = s.t,
                     .tc = s.ttclad,
                     .c = s.c,
                     .eps = s.eps,
                     .sigma_b = s.bend_stress_rev,
                     .xpos = s.xpos100,
                     .profile = s.profile_rev,
                     .beta = s.bend_factor_rev,
                     .clad = {.nu = clad.pois, .E = clad.E, .sigma_o = clad.sigo, .sy = clad.yield, .su = clad.ult}};
    TipFrame fr{run_status, a_tip, y_s, out.case_word, out.case_variant, d};
    svc.plastic_tip_clad(in, fr);
    const double d1 = d[0], d2 = d[1], d3 = d[2];
    const double b1 = law(base.coef, base.expo, d1), b2 = law(base.coef, base.expo, d2),
                 b3 = law(base.coef, base.expo, d3);
    const double c1 = law(clad.coef, clad.expo, d1), c2 = law(clad.coef, clad.expo, d2),
                 c3 = law(clad.coef, clad.expo, d3);
    out.da1 = b1;
    out.da2 = b2;
    out.da3 = b3;
    svc.layer_properties(a_s, s.c, s.y, s.t, s.ttclad, nccode, b1, b2, b3, c1, c2, c3, out.da1, out.da2, out.da3);
    if (nccode != 7) out.da3 = 0.0;
    grow_and_test(nccode,
                  s.a,
                  s.c,
                  s.y,
                  s.t,
                  s.rmean,
                  out.da1,
                  out.da2,
                  out.da3,
                  out.dy,
                  out.a_after,
                  out.c_after,
                  out.y_after,
                  out.status);
}

}  // namespace corvane
