#include "critical/final_size_tearing.hpp"

#include "collapse_j/tearing.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "critical/ductile_case.hpp"

namespace corvane {

namespace {

double primary100[101], total100[101];

}  // namespace

void final_size_tearing(const int* integers, const double* properties, const CaseProfiles& in,
                        double* residual_profile100, const TearingResults& out)
{
    // The inputs and results under the names of the tearing routines' arguments.
    const double *curve_stress = in.cs, *curve_plstrain = in.cp, *xpos100 = in.xpos;
    const double *membrane_profile100 = in.membrane, *bend_profile100 = in.bend;
    double &a_initial = out.a_initial, &a_final = out.a_final, &c_initial = out.c_initial, &c_final = out.c_final;
    double &size15 = out.size15, &size16 = out.size16, &size17 = out.size17;
    double &p_initial = out.p_initial, &p_final = out.p_final, &dat1 = out.dat1, &dat2 = out.dat2, &dat3 = out.dat3;
    int &lstop = out.lstop, &itear_status = out.itear_status;
    int* lcode = out.lcode;
    g::run_status = 0;
    g::ec03_flag = 0;
    lstop = 0;
    for (int k = 0; k < 3; ++k) lcode[k] = 0;

    DuctileCase dc = read_ductile_case(integers, properties, 0.001);
    fill_uniform_residual(dc, residual_profile100);
    g::length_unit_factor = dc.f;

    const double resultant =
        build_stress_profiles(ProfileLoads{dc.tension, dc.endcap_stress, dc.bending, dc.pressure, dc.hoop}, dc.nccode,
                              dc.nshakedown, dc.e_mixed, curve_stress, curve_plstrain, membrane_profile100,
                              bend_profile100, residual_profile100, primary100, total100);

    const double c = dc.twob / 2.0;
    double a = dc.height;
    if (dc.nccode == 7) a = dc.height / 2.0;
    if (dc.nccode == 8) a = dc.twob / 2.0;
    itear_status = 0;
    lcode[0] = dc.nccode;

    const double f = dc.f;
    const double aw = a * f, cw = c * f, tw = dc.t * f, tcw = dc.tc * f, rw = dc.rmean * f, pw = dc.yyyshift * f;
    dat1 = dat2 = dat3 = 0.0;
    const TearCase tear_case = ductile_tear_case(dc, curve_stress, curve_plstrain, rw, tw, tcw, dc.nccode);
    const TearLoads loads{.axial = dc.tension,
                          .bending2 = 0.0,
                          .bending = dc.bending,
                          .p = dc.pressure,
                          .endcap = dc.endcap_force,
                          .resultant = resultant,
                          .xpos = xpos100,
                          .total = total100,
                          .primary = primary100};
    TearFrame tf{g::run_status, dat1, dat2, dat3, dc.case_word, dc.case_variant, itear_status};
    if (dc.nclad == 0)
        tearing_points_plain(tear_case, aw, cw, pw, loads, tf);
    else
        tearing_points_clad(tear_case, aw, cw, pw, loads, tf);

    // Sizes before and after tearing in input units; the height of an embedded flaw and the length of a
    // through-wall flaw are full sizes in both.
    const double d1 = dat1 / f, d2 = dat2 / f, d3 = dat3 / f;
    a_initial = a;
    a_final = a + d1;
    c_initial = 2.0 * c;
    c_final = 2.0 * c + 2.0 * d2;
    if (dc.nccode == 7) {
        a_initial = 2.0 * a;
        a_final = 2.0 * a + d1;
        size15 = a;
        size16 = a + d1 / 2.0;
        size17 = a + d3 / 2.0;
        p_initial = dc.yyyshift;
        p_final = dc.yyyshift - d1;
        if (p_final < 0.0) p_final = (a + d1) / sp(18.99);
    } else if (dc.nccode == 8) {
        a_initial = 2.0 * a;
        a_final = 2.0 * a + 2.0 * d1;
    }

    if (itear_status > 0) lstop = 102;
    double grown = dat1;
    if (dc.nccode == 8) grown = 2.0 * dat1;
    const double damax = dc.nclad == 1 ? dc.clad.damax : dc.base.damax;
    if (grown / damax > sp(0.999)) itear_status = 103;
}

}  // namespace corvane
