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

void reel_cycle_step(int /*ioption*/, int /*reel*/, int /*istep*/, int nccode, int& run_status, double a, double c,
                     double a_again, double y, double eps, double pois, double E, double sigo, double sy, double su,
                     int flag, const double* rev_stress, const double* rev_plstrain, double rmean, double t,
                     double coef, double expo, double& da1, double& da2, double& da3, double& dy,
                     double bend_stress_rev, const double* xpos100, const double* profile_rev,
                     double bend_factor_rev, std::string& case_word, std::string& case_variant, double& a_after,
                     double& c_after, double& y_after, int& status)
{
    double a_s = a;
    if (beyond_before(nccode, a, c, a_again, y, t, rmean, a_s, da1, da2, da3, dy, a_after, c_after, y_after, status))
        return;
    static_cast<void>(flag);  // the J estimation's flag: the crack-tip value does not read it
    double d[3] = {0.0, 0.0, 0.0}, y_s = y, a_tip = a_s;
    const TipCase in{.nccode = nccode,
                     .base = {.nu = pois, .E = E, .sigma_o = sigo, .sy = sy, .su = su},
                     .curve_stress = rev_stress,
                     .curve_plstrain = rev_plstrain,
                     .Rm = rmean,
                     .t = t,
                     .c = c,
                     .eps = eps,
                     .sigma_b = bend_stress_rev,
                     .xpos = xpos100,
                     .profile = profile_rev,
                     .beta = bend_factor_rev};
    TipFrame fr{run_status, a_tip, y_s, case_word, case_variant, d};
    growth_services().plastic_tip_plain(in, fr);
    const double d1 = d[0], d2 = d[1], d3 = d[2];
    da1 = law(coef, expo, d1);
    da2 = law(coef, expo, d2);
    da3 = nccode == 7 ? law(coef, expo, d3) : 0.0;
    grow_and_test(nccode, a, c, y, t, rmean, da1, da2, da3, dy, a_after, c_after, y_after, status);
}

void reel_cycle_step_clad(int /*ioption*/, int flag, int /*reel*/, int /*istep*/, int nccode, int& run_status, double a,
                          double c, double a_again, double y, double eps, double pois, double E, double sigo,
                          double sy, double su, const double* rev_stress, const double* rev_plstrain, double rmean,
                          double t, double ttclad, double coef, double expo, double pois_clad, double E_clad,
                          double sigo_clad, double sy_clad, double su_clad, double coef_clad, double expo_clad,
                          double& da1, double& da2, double& da3, double& dy, double bend_stress_rev,
                          const double* xpos100, const double* profile_rev, double bend_factor_rev,
                          std::string& case_word, std::string& case_variant, double& a_after, double& c_after,
                          double& y_after, int& status)
{
    double a_s = a;
    if (beyond_before(nccode, a, c, a_again, y, t, rmean, a_s, da1, da2, da3, dy, a_after, c_after, y_after, status))
        return;
    const GrowthServices& svc = growth_services();
    static_cast<void>(flag);  // the J estimation's flag: the crack-tip value does not read it
    double d[3] = {0.0, 0.0, 0.0}, y_s = y, a_tip = a_s;
    const TipCase in{.nccode = nccode,
                     .base = {.nu = pois, .E = E, .sigma_o = sigo, .sy = sy, .su = su},
                     .curve_stress = rev_stress,
                     .curve_plstrain = rev_plstrain,
                     .Rm = rmean,
                     .t = t,
                     .tc = ttclad,
                     .c = c,
                     .eps = eps,
                     .sigma_b = bend_stress_rev,
                     .xpos = xpos100,
                     .profile = profile_rev,
                     .beta = bend_factor_rev,
                     .clad = {.nu = pois_clad, .E = E_clad, .sigma_o = sigo_clad, .sy = sy_clad, .su = su_clad}};
    TipFrame fr{run_status, a_tip, y_s, case_word, case_variant, d};
    svc.plastic_tip_clad(in, fr);
    const double d1 = d[0], d2 = d[1], d3 = d[2];
    const double b1 = law(coef, expo, d1), b2 = law(coef, expo, d2), b3 = law(coef, expo, d3);
    const double c1 = law(coef_clad, expo_clad, d1), c2 = law(coef_clad, expo_clad, d2),
                 c3 = law(coef_clad, expo_clad, d3);
    da1 = b1;
    da2 = b2;
    da3 = b3;
    svc.layer_properties(a_s, c, y, t, ttclad, nccode, b1, b2, b3, c1, c2, c3, da1, da2, da3);
    if (nccode != 7) da3 = 0.0;
    grow_and_test(nccode, a, c, y, t, rmean, da1, da2, da3, dy, a_after, c_after, y_after, status);
}

}  // namespace corvane
