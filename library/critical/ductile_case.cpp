#include "critical/ductile_case.hpp"

#include <cstdint>
#include <cstring>

#include "collapse_j/tearing.hpp"
#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "growth/profile_cap.hpp"
#include "growth/services.hpp"

namespace corvane {

double JrCurve::at(double da) const { return jr_value(da, dai, jmat, aj0, aj1, damax, npowerlaw, coef, expo); }

JrCurve jr_curve(double pois, double elmod, double yield, double tough, double aj1, double damax_working, int npowerlaw,
                 double coef, double expo)
{
    JrCurve c;
    c.jmat = elmod != 0.0 ? (1.0 - pois * pois) * tough * tough / elmod : 0.0;
    c.dai = yield != 0.0 ? c.jmat / (2.0 * yield) : 0.0;
    c.aj1 = aj1;
    c.aj0 = c.jmat - aj1 * c.dai;
    c.damax = damax_working;
    c.npowerlaw = npowerlaw;
    c.coef = coef;
    c.expo = expo;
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
// flaw size it tries, and the capped profiles depend on the loads alone (and the arrays below).
constexpr int kKeptProfiles = 512;
constexpr int kProfileBuckets = 1024;

struct ProfileKey {
    std::uint64_t bits[6];  // the five loads and e_cap
    int nccode, nshakedown;
    CurveStressFn neuber;
    bool operator==(const ProfileKey& o) const
    {
        return std::memcmp(bits, o.bits, sizeof bits) == 0 && nccode == o.nccode && nshakedown == o.nshakedown &&
               neuber == o.neuber;
    }
    int bucket() const
    {
        std::uint64_t h = 0xcbf29ce484222325ULL;
        for (std::uint64_t b : bits) h = (h ^ b) * 0x100000001b3ULL;
        h = (h ^ static_cast<std::uint64_t>(std::int64_t{nccode} * 31 + nshakedown)) * 0x100000001b3ULL;
        return static_cast<int>((h ^ (h >> 29)) % kProfileBuckets);
    }
};

struct KeptProfile {
    ProfileKey key;
    int next_in_bucket;
    double primary[100], total[100], relaxed[100];
    double resultant;
};

struct KeptProfiles {
    // The curve and unit profiles the kept entries were worked out from.
    double arrays[5][100];
    int count = 0, next = 0;  // entries held; the one to be replaced next (oldest first)
    int head[kProfileBuckets];  // first entry of each bucket, -1 for none
    KeptProfile entry[kKeptProfiles];
};
KeptProfiles g_kept_profiles;

std::uint64_t bits_of(double x)
{
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

void unlink_entry(KeptProfiles& kept, int i)
{
    int* link = &kept.head[kept.entry[i].key.bucket()];
    while (*link != i) link = &kept.entry[*link].next_in_bucket;
    *link = kept.entry[i].next_in_bucket;
}

}  // namespace

void stress_profiles_forget()
{
    g_kept_profiles.count = g_kept_profiles.next = 0;
    for (int& h : g_kept_profiles.head) h = -1;
}

double build_stress_profiles(const ProfileLoads& loads, int nccode, int nshakedown, double e_cap,
                             const double* curve_stress, const double* curve_plstrain, const double* membrane100,
                             const double* bend100, const double* residual100, double* primary100, double* total100,
                             double* relaxed100)
{
    KeptProfiles& kept = g_kept_profiles;
    const double* arrays[5] = {curve_stress, curve_plstrain, membrane100, bend100, residual100};
    bool same_arrays = kept.count > 0;
    for (int k = 0; k < 5 && same_arrays; ++k)
        same_arrays = std::memcmp(kept.arrays[k], arrays[k], sizeof kept.arrays[k]) == 0;
    if (!same_arrays) {
        stress_profiles_forget();
        for (int k = 0; k < 5; ++k) std::memcpy(kept.arrays[k], arrays[k], sizeof kept.arrays[k]);
    }
    const CurveStressFn neuber = growth_services().curve_stress_at_strain;
    const ProfileKey key{{bits_of(loads.tension), bits_of(loads.endcap_stress), bits_of(loads.bending),
                          bits_of(loads.pressure), bits_of(loads.hoop), bits_of(e_cap)},
                         nccode,
                         nshakedown,
                         neuber};
    const int bucket = key.bucket();
    for (int i = kept.head[bucket]; i >= 0; i = kept.entry[i].next_in_bucket) {
        const KeptProfile& e = kept.entry[i];
        if (!(e.key == key)) continue;
        std::memcpy(primary100, e.primary, sizeof e.primary);
        std::memcpy(total100, e.total, sizeof e.total);
        if (relaxed100 != nullptr) std::memcpy(relaxed100, e.relaxed, sizeof e.relaxed);
        return e.resultant;
    }

    double bend_part[100];
    double relaxed[100];
    double resultant = 0.0;
    capped_profiles(loads.tension + loads.endcap_stress, loads.bending, loads.hoop, loads.pressure, nccode, nshakedown,
                    proof_stress(curve_stress, curve_plstrain), e_cap, curve_stress, curve_plstrain, neuber,
                    membrane100, bend100, residual100, primary100, bend_part, total100, relaxed, resultant);
    if (relaxed100 != nullptr) std::memcpy(relaxed100, relaxed, sizeof relaxed);

    const int i = kept.next;
    if (kept.count == kKeptProfiles) unlink_entry(kept, i);
    KeptProfile& e = kept.entry[i];
    e.key = key;
    e.next_in_bucket = kept.head[bucket];
    kept.head[bucket] = i;
    std::memcpy(e.primary, primary100, sizeof e.primary);
    std::memcpy(e.total, total100, sizeof e.total);
    std::memcpy(e.relaxed, relaxed, sizeof e.relaxed);
    e.resultant = resultant;
    kept.next = (kept.next + 1) % kKeptProfiles;
    if (kept.count < kKeptProfiles) ++kept.count;
    return resultant;
}

}  // namespace corvane
