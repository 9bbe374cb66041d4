#include "critical/ductile_case.hpp"

#include <cstdint>
#include <cstring>

#include "collapse_j/profile_cap.hpp"
#include "collapse_j/tearing.hpp"
#include "core/elements.hpp"
#include "core/kept.hpp"
#include "core/numerics.hpp"
#include "growth/services.hpp"

namespace corvane {

JrCurve jr_curve(double pois, double elmod, double yield, double tough, double aj1, double damax_working, int npowerlaw,
                 double coef, double expo)
{
    JrCurve c;
    c.j1c = elmod != 0.0 ? (1.0 - pois * pois) * tough * tough / elmod : 0.0;
    c.dai = yield != 0.0 ? c.j1c / (2.0 * yield) : 0.0;
    c.aj1 = aj1;
    c.aj0 = c.j1c - aj1 * c.dai;
    c.damax = damax_working;
    c.npowerlaw = npowerlaw;
    c.coefJR = coef;
    c.expJR = expo;
    return c;
}

DuctileCase read_ductile_case(const int* integers, const double* properties, double metric_factor)
{
    DuctileCase dc;
    dc.munits = el(integers, CORVANE_I01_munits);
    dc.ioption = el(integers, CORVANE_I02_ioption);
    dc.nccode = el(integers, CORVANE_I11_nccode);
    dc.nclad = el(integers, CORVANE_I34_Nclad);
    dc.nresidual = el(integers, CORVANE_I55_NResidual);
    dc.nshakedown = el(integers, CORVANE_I57_NShakedown);
    dc.f = dc.munits == 0 ? 1.0 : metric_factor;

    dc.case_word = "THRU";
    dc.case_variant = "THRU  ";
    if (dc.nccode == 3 || dc.nccode == 4) {
        dc.case_word = "SC02";
        dc.case_variant = "SC02_1";
    } else if (dc.nccode == 7) {
        dc.case_word = "EC02";
        dc.case_variant = "EC02  ";
    }

    dc.www = el(properties, CORVANE_P67_www);
    dc.tc = dc.nclad == 1 ? el(properties, CORVANE_P101_ttclad) : 0.0;
    dc.t = dc.www + dc.tc;
    const double od = el(properties, CORVANE_P69_pipeOD);
    dc.ro = od / 2.0;
    dc.ri = dc.ro - dc.t;
    dc.rmean = (od - dc.t) / 2.0;
    dc.height = el(properties, CORVANE_P63_height);
    dc.twob = el(properties, CORVANE_P64_twob);
    dc.yyyshift = el(properties, CORVANE_P70_yyyshift);

    dc.pois = el(properties, CORVANE_P203_pois_ratchet);
    dc.elmod = el(properties, CORVANE_P204_E_ratchet);
    dc.sy = el(properties, CORVANE_P205_yield_ratchet);
    dc.ult = el(properties, CORVANE_P206_ult_ratchet);
    dc.sigo = el(properties, CORVANE_P212_sigo_ratchet);
    dc.pois_c = el(properties, CORVANE_P215_pois_ratchet_clad);
    dc.elmod_c = el(properties, CORVANE_P216_E_ratchet_clad);
    dc.sy_c = el(properties, CORVANE_P217_yield_ratchet_clad);
    dc.ult_c = el(properties, CORVANE_P218_ult_ratchet_clad);
    dc.sigo_c = el(properties, CORVANE_P224_sigo_ratchet_clad);
    dc.e_mixed = dc.nclad != 0 ? area_weighted(dc, dc.elmod, dc.elmod_c) : dc.elmod;

    dc.base = jr_curve(dc.pois, dc.elmod, dc.sy, el(properties, CORVANE_P207_tough_ratchet),
                       el(properties, CORVANE_P201_aj1_ratchet), el(properties, CORVANE_P202_damax_ratchet) * dc.f,
                       el(integers, CORVANE_I45_Npowerlaw_ratchet), el(properties, CORVANE_P208_coefJR_ratchet),
                       el(properties, CORVANE_P209_expJR_ratchet));
    dc.clad =
        jr_curve(dc.pois_c, dc.elmod_c, dc.sy_c, el(properties, CORVANE_P219_tough_ratchet_clad),
                 el(properties, CORVANE_P213_aj1_ratchet_clad), el(properties, CORVANE_P214_damax_ratchet_clad) * dc.f,
                 el(integers, CORVANE_I50_Npowerlaw_ratchet_clad), el(properties, CORVANE_P220_coefJR_ratchet_clad),
                 el(properties, CORVANE_P221_expJR_ratchet_clad));

    dc.tension = el(properties, CORVANE_P259_sworst_tension);
    dc.bending = el(properties, CORVANE_P260_sworst_pipebend);
    dc.pressure = el(properties, CORVANE_P261_sworst_pressure);
    dc.endcap_force = el(properties, CORVANE_P262_endcap_force);
    dc.residual_stress = el(properties, CORVANE_P47_Residual_stress);
    dc.endcap_stress = dc.endcap_force * dc.pressure * dc.ri * dc.ri / (dc.ro * dc.ro - dc.ri * dc.ri);
    dc.hoop = dc.ri * dc.pressure / dc.t;
    return dc;
}

void fill_uniform_residual(const DuctileCase& dc, double* residual100)
{
    if (dc.nresidual == 0)
        for (int i = 0; i < 100; ++i) residual100[i] = dc.residual_stress;
}

double area_weighted(const DuctileCase& dc, double base, double clad)
{
    const double r_in = dc.ri + dc.tc;
    return (base * (dc.ro * dc.ro - r_in * r_in) + clad * (r_in * r_in - dc.ri * dc.ri)) /
           (dc.ro * dc.ro - dc.ri * dc.ri);
}

namespace {

// Profiles of the loads worked on lately. A load-factor scan steps through the same factors for every
// flaw size it tries, and the capped profiles depend on the loads alone (and the curve and unit
// profiles, known to the kept loads by the serial number of the set they were worked out from).
struct ProfileArrays {
    double a[5][100];  // curve stress and plastic strain, membrane, bending and residual profiles
    auto fields() const { return std::tie(a); }
};
std::uint64_t g_arrays_serial = 0;  // serial of the last set of arrays taken in (never reused)
Kept<ProfileArrays, std::uint64_t, 1> g_profile_arrays("capped-profile arrays");

struct ProfileKey {
    double tension, endcap_stress, bending, pressure, hoop, e_cap;
    std::int32_t nccode, nshakedown;
    CurveStressFn neuber;
    std::uint64_t arrays;
    auto fields() const
    {
        return std::tie(tension, endcap_stress, bending, pressure, hoop, e_cap, nccode, nshakedown, neuber, arrays);
    }
};
struct CappedProfiles {
    double primary[100], total[100], relaxed[100];
    double resultant;
};
Kept<ProfileKey, CappedProfiles, 512> g_kept_profiles("capped profiles");

}  // namespace

void stress_profiles_forget()
{
    g_kept_profiles.forget();
    g_profile_arrays.forget();
}

double build_stress_profiles(const ProfileLoads& loads, int nccode, int nshakedown, double e_cap,
                             const double* curve_stress, const double* curve_plstrain, const double* membrane100,
                             const double* bend100, const double* residual100, double* primary100, double* total100,
                             double* relaxed100)
{
    ProfileArrays arrays;
    const double* from[5] = {curve_stress, curve_plstrain, membrane100, bend100, residual100};
    for (int k = 0; k < 5; ++k) std::memcpy(arrays.a[k], from[k], sizeof arrays.a[k]);
    const std::uint64_t serial = g_profile_arrays.get(arrays, [] { return ++g_arrays_serial; });
    const CurveStressFn neuber = growth_services().curve_stress_at_strain;
    const ProfileKey key{loads.tension, loads.endcap_stress, loads.bending, loads.pressure, loads.hoop, e_cap,
                         nccode,        nshakedown,          neuber,        serial};
    const CappedProfiles& p = g_kept_profiles.fill(key, [&](CappedProfiles& fresh) {
        double bend_part[100];
        fresh.resultant = 0.0;
        const ShakedownCap cap{.proof = proof_stress(curve_stress, curve_plstrain),
                               .modulus = e_cap,
                               .curve_stress = curve_stress,
                               .curve_plstrain = curve_plstrain,
                               .neuber = neuber};
        capped_profiles(loads.tension + loads.endcap_stress,
                        loads.bending,
                        loads.hoop,
                        loads.pressure,
                        nccode,
                        nshakedown,
                        cap,
                        membrane100,
                        bend100,
                        residual100,
                        fresh.primary,
                        bend_part,
                        fresh.total,
                        fresh.relaxed,
                        fresh.resultant);
    });
    std::memcpy(primary100, p.primary, sizeof p.primary);
    std::memcpy(total100, p.total, sizeof p.total);
    if (relaxed100 != nullptr) std::memcpy(relaxed100, p.relaxed, sizeof p.relaxed);
    return p.resultant;
}

TearCase ductile_tear_case(const DuctileCase& dc, const double* curve_stress, const double* curve_plstrain, double rm,
                           double t, double tc, int nccode)
{
    return {.base = tear_layer(dc.elmod, dc.pois, dc.sy, dc.base),
            .clad = tear_layer(dc.elmod_c, dc.pois_c, dc.sy_c, dc.clad),
            .reserved = 1,
            .curve_stress = curve_stress,
            .curve_plstrain = curve_plstrain,
            .Rm = rm,
            .t = t,
            .tc = tc,
            .nccode = nccode};
}

}  // namespace corvane
