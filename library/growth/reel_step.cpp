#include "growth/reel_step.hpp"

#include <cmath>

#include "growth/services.hpp"

namespace corvane {

namespace {

// The flaw of the step at a_s. Returns true when it already meets a transition rule: status 11 (30
// beyond mid-wall), flaw unchanged, zero increments (so a caller that accumulates them adds nothing).
bool beyond_before(const ReelStepCase& s, double& a_s, const ReelStepResults& out)
{
    a_s = s.nccode == 7 ? (s.a + s.a_again) / 2.0 : s.a;
    growth_services().recharacterise_test(s.nccode, a_s, s.y, s.t, s.rmean, out.status);
    if (out.status <= 0) return false;
    out.status = (s.nccode == 7 && s.y + a_s > s.t / 2.0) ? 30 : 11;
    out.a_after = a_s;
    out.c_after = s.c;
    out.y_after = s.y;
    out.da1 = out.da2 = out.da3 = out.dy = 0.0;
    return true;
}

// The grown flaw from the increments, and the test after growth: 12 (31 beyond mid-wall) or 0.
void grow_and_test(const ReelStepCase& s, const ReelStepResults& out)
{
    out.dy = -out.da1;
    out.a_after = s.a + out.da1;
    out.c_after = s.c + out.da2;
    out.y_after = s.y;
    if (s.nccode == 7) {
        out.a_after = s.a + (out.da1 + out.da3) / 2.0;
        out.y_after = s.y + out.dy;
    }
    growth_services().recharacterise_test(s.nccode, out.a_after, out.y_after, s.t, s.rmean, out.status);
    if (out.status > 0) out.status = (s.nccode == 7 && out.y_after + out.a_after > s.t / 2.0) ? 31 : 12;
}

double law(double coef, double expo, double d) { return coef * std::pow(d, expo); }

TipLayer tip_layer(const ReelLayer& l)
{
    return {.nu = l.pois, .E = l.E, .sigma_o = l.sigo, .sy = l.yield, .su = l.ult};
}

// The crack-tip case of the step's reverse bend on the base layer (a clad pipe adds its layer).
TipCase tip_case(const ReelStepCase& s, const ReelLayer& base)
{
    return TipCase{.nccode = s.nccode,
                   .base = tip_layer(base),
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
}

}  // namespace

void reel_cycle_step(const ReelStepCase& s, int& run_status, const ReelLayer& base, const ReelStepResults& out)
{
    double a_s = s.a;
    if (beyond_before(s, a_s, out)) return;
    double d[3] = {0.0, 0.0, 0.0}, y_s = s.y, a_tip = a_s;
    const TipCase in = tip_case(s, base);
    TipFrame fr{run_status, a_tip, y_s, out.case_word, out.case_variant, d};
    growth_services().plastic_tip_plain(in, fr);
    const double d1 = d[0], d2 = d[1], d3 = d[2];
    out.da1 = law(base.coef, base.expo, d1);
    out.da2 = law(base.coef, base.expo, d2);
    out.da3 = s.nccode == 7 ? law(base.coef, base.expo, d3) : 0.0;
    grow_and_test(s, out);
}

void reel_cycle_step_clad(const ReelStepCase& s, int& run_status, const ReelLayer& base, const ReelLayer& clad,
                          const ReelStepResults& out)
{
    double a_s = s.a;
    if (beyond_before(s, a_s, out)) return;
    const GrowthServices& svc = growth_services();
    double d[3] = {0.0, 0.0, 0.0}, y_s = s.y, a_tip = a_s;
    TipCase in = tip_case(s, base);
    in.tc = s.ttclad;
    in.clad = tip_layer(clad);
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
    svc.layer_properties(a_s, s.c, s.y, s.t, s.ttclad, s.nccode, b1, b2, b3, c1, c2, c3, out.da1, out.da2, out.da3);
    if (s.nccode != 7) out.da3 = 0.0;
    grow_and_test(s, out);
}

}  // namespace corvane
