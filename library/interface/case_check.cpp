#include "interface/case_check.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/elements.hpp"
#include "core/stop.hpp"
#include "corvane.h"
#include "critical/load_factor_search.hpp"
#include "interface/debug_dump.hpp"
#include "interface/entry.hpp"

namespace corvane {

namespace {

constexpr int kTablePoints = 101;

using P = CorvanePropertiesElement;
using I = CorvaneIntegersElement;

[[noreturn]] void refuse(const std::string& what, double value, const char* reason)
{
    char text[300];
    std::snprintf(text, sizeof text, "[STOP.CORVANE_V4]: %s is %g, %s!", what.c_str(), value, reason);
    stop_message(text);
}

std::string property(int n) { return "properties(" + std::to_string(n) + ") " + element_name(false, n); }

// A count of `integers` that indexes an array: refused outside low..high, before anything reads the
// array with it.
void count_within(const int* integers, I e, int low, int high, const char* array)
{
    const int n = el(integers, e);
    if (n >= low && n <= high) return;
    char text[300];
    std::snprintf(text, sizeof text, "[STOP.CORVANE_V4]: integers(%d) %s is %d, outside %d to %d (%s)!",
                  static_cast<int>(e), element_name(true, e).c_str(), n, low, high, array);
    stop_message(text);
}

// Elements first..last of `properties`, each a finite number.
struct Range {
    P first, last;
};

void finite_properties(const double* properties, Range r)
{
    for (int k = 1; k <= r.last - r.first + 1; ++k) {
        const double v = el(properties, r.first, k);
        if (!std::isfinite(v)) refuse(property(r.first + k - 1), v, "not a finite number");
    }
}

void finite_property(const double* properties, P e) { finite_properties(properties, {e, e}); }

// Elements first..last of an array argument numbered from `base` (0 for the (0:100) tables).
void finite_elements(const char* argument, const double* v, int base, int first, int last)
{
    for (int i = first; i <= last; ++i)
        if (!std::isfinite(v[i - base]))
            refuse(std::string(argument) + "(" + std::to_string(i) + ")", v[i - base], "not a finite number");
}

void positive_property(const double* properties, P e)
{
    const double v = el(properties, e);
    if (!(v > 0.0 && std::isfinite(v))) refuse(property(e), v, "not a finite number above 0");
}

// Material constants of one material: Poisson's ratio 0 to 0.5, the others finite and above 0 (the
// rules of the J-R curve calculator).
struct Material {
    P pois, elmod, yield, toughness;
};

void check_material(const double* properties, const Material& m)
{
    const double nu = el(properties, m.pois);
    if (!(nu >= 0.0 && nu <= 0.5)) refuse(property(m.pois), nu, "a Poisson's ratio outside 0 to 0.5");
    for (P e : {m.elmod, m.yield, m.toughness}) positive_property(properties, e);
}

constexpr Material kService{CORVANE_P01_pois, CORVANE_P02_elmod, CORVANE_P06_sy, CORVANE_P08_xkc};
constexpr Material kServiceClad{CORVANE_P131_pois_clad, CORVANE_P132_elmod_clad, CORVANE_P136_sy_clad,
                                CORVANE_P138_xkc_clad};
constexpr Material kReel{CORVANE_P30_pois_reel, CORVANE_P31_E_reel, CORVANE_P32_yield_reel, CORVANE_P34_tough_reel};
constexpr Material kReelClad{CORVANE_P106_pois_reel_clad, CORVANE_P107_E_reel_clad, CORVANE_P108_yield_reel_clad,
                             CORVANE_P110_tough_reel_clad};
constexpr Material kRatchet{CORVANE_P203_pois_ratchet, CORVANE_P204_E_ratchet, CORVANE_P205_yield_ratchet,
                            CORVANE_P207_tough_ratchet};
constexpr Material kRatchetClad{CORVANE_P215_pois_ratchet_clad, CORVANE_P216_E_ratchet_clad,
                                CORVANE_P217_yield_ratchet_clad, CORVANE_P219_tough_ratchet_clad};

// A load spectrum: its columns (max/min tension, max/min bend, max/min pressure) and cycles over the
// blocks in use, and the `properties` ranges it reads: scale factors, worst-case loads and growth laws
// (threshold, coefficients and exponents, also after transition to the other surface); the clad laws
// on a clad pipe.
struct Spectrum {
    const char* columns[6];
    const char* cycles;  // nullptr: a spectrum without cycles (ratchet blocks)
    P cycles_factor;  // factor on the cycles
    Range ranges[4];
    int n_ranges;
    Range clad_laws;
};

constexpr Spectrum kServiceSpectrum{
    {"ssmax_tension", "ssmin_tension", "ssmax_pipebend", "ssmin_pipebend", "ssmax_pressure", "ssmin_pressure"},
    "cycles",
    CORVANE_P84_CYCLES_factor,
    {{CORVANE_P40_sworst_tension_service, CORVANE_P43_cyclic_factor},
     {CORVANE_P255_sworst_pressure_service, CORVANE_P256_endcap_force_service},
     {CORVANE_P23_dkth_service, CORVANE_P27_exphigh_service},
     {CORVANE_P53_dkth_serv_outer, CORVANE_P62_exp_high_serv_inner}},
    4,
    {CORVANE_P139_dkth_clad, CORVANE_P153_exp_high_serv_inner_clad}};

constexpr Spectrum kInstallSpectrum{{"ssmaxinstall_tension", "ssmininstall_tension", "ssmaxinstall_pipebend",
                                     "ssmininstall_pipebend", "ssmaxinstall_pressure", "ssmininstall_pressure"},
                                    "cycles_install",
                                    CORVANE_P83_CYCLES_factor_install,
                                    {{CORVANE_P81_smean_factor_install, CORVANE_P86_sworst_pipebend_install},
                                     {CORVANE_P257_sworst_pressure_install, CORVANE_P258_endcap_force_install},
                                     {CORVANE_P48_dkth_install, CORVANE_P52_exp_high_install},
                                     {CORVANE_P71_dkth_install_outer, CORVANE_P80_exp_high_install_inner}},
                                    4,
                                    {CORVANE_P116_dkth_install_clad, CORVANE_P130_exp_high_install_inner_clad}};

constexpr Spectrum kRatchetSpectrum{{"ssmaxratchet_tension", "ssminratchet_tension", "ssmaxratchet_pipebend",
                                     "ssminratchet_pipebend", "ssmaxratchet_pressure", "ssminratchet_pressure"},
                                    nullptr,
                                    CORVANE_P84_CYCLES_factor,  // not read: the ratchet blocks have no cycles
                                    {{CORVANE_P263_sworst_tension_ratchet, CORVANE_P268_smean_factor_ratchet},
                                     {CORVANE_P273_ssminRAT_tension, CORVANE_P278_ssmaxRAT_pressure},
                                     {CORVANE_P225_dkth_ratchet, CORVANE_P239_exp_high_ratchet_inner}},
                                    3,
                                    {CORVANE_P240_dkth_ratchet_clad, CORVANE_P254_exp_high_ratchet_inner_clad}};

void check_spectrum(const double* properties, const Spectrum& s, const double* const* columns, const double* cycles,
                    int blocks, bool clad)
{
    blocks = std::clamp(blocks, 0, int{CORVANE_BLOCKS});
    for (int c = 0; c < 6; ++c) finite_elements(s.columns[c], columns[c], 1, 1, blocks);
    for (int k = 0; k < s.n_ranges; ++k) finite_properties(properties, s.ranges[k]);
    if (s.cycles) {
        // Cycles are counted: a negative count would shrink the flaw.
        finite_elements(s.cycles, cycles, 1, 1, blocks);
        for (int i = 1; i <= blocks; ++i)
            if (cycles[i - 1] < 0.0)
                refuse(std::string(s.cycles) + "(" + std::to_string(i) + ")", cycles[i - 1],
                       "a negative number of cycles");
        finite_property(properties, s.cycles_factor);
        if (el(properties, s.cycles_factor) < 0.0)
            refuse(property(s.cycles_factor), el(properties, s.cycles_factor), "a negative factor on the cycles");
    }
    if (clad) finite_properties(properties, s.clad_laws);
}

// The reeling strain the runs read: the strain history, the spool diameter or the given strain. The
// reeling runs take any history switch but 0 as history mode and step through the first
// `Nstrain_steps` entries (none: no reeling steps); the critical-size driver takes switch 1 and reads
// the entry numbered `Nstrain_steps`. A count outside the array is refused before either reads it, and
// a reeling phase (options 2, 6 and 9, the options with installation) whose half-cycle count 2 nreels
// does not fit, whatever the mode.
void check_reel_strain(const int* integers, const double* properties, const double* reel_strain, bool history_runs,
                       bool reel_phase)
{
    // The run counts 2 nreels half-cycles in either mode.
    if (reel_phase) count_within(integers, CORVANE_I05_nreels, 0, INT_MAX / 2, "2 nreels reeling half-cycles");
    const int nhistory = el(integers, CORVANE_I58_Nhistory);
    if (history_runs ? nhistory != 0 : nhistory == 1) {
        count_within(integers, CORVANE_I59_Nstrain_steps, history_runs ? 0 : 1, CORVANE_REEL_STEPS,
                     "reel_strain_array");
        finite_elements("reel_strain_array", reel_strain, 1, 1, std::max(el(integers, CORVANE_I59_Nstrain_steps), 1));
        return;
    }
    if (el(integers, CORVANE_I33_Nspool) == 1)
        finite_property(properties, CORVANE_P66_spoolOD);
    else
        finite_property(properties, CORVANE_P65_efiber);
}

// What the options with a run read, by option 1 to 15.
struct OptionInputs {
    bool service_material, reel_material, ratchet_material;
    bool service_spectrum, install_spectrum, ratchet_spectrum, reel_strain;
};

constexpr OptionInputs kOptionInputs[15] = {
    {true, false, false, true, false, false, false},  // 1 service fatigue life
    {true, true, false, true, true, false, true},  // 2 service life after reeling and installation
    {true, false, false, false, false, false, false},  // 3 critical size (reeling strain when flagged)
    {false, true, false, false, false, false, true},  // 4 reeling life
    {true, false, false, true, false, false, false},  // 5 final size after service fatigue
    {true, true, false, true, true, false, true},  // 6 final size after reeling, installation, service
    {false, true, false, false, false, false, true},  // 7 final size after reeling
    {true, false, false, true, false, false, false},  // 8 allowable flaw, service fatigue
    {true, true, false, true, true, false, true},  // 9 allowable flaw, reeling, installation, service
    {false, false, true, false, false, true, false},  // 10 ratcheting fatigue life
    {false, false, true, false, false, true, false},  // 11 final size after ratcheting
    {false, false, true, false, false, true, false},  // 12 allowable flaw, ratcheting
    {false, false, true, false, false, false, false},  // 13 critical size, ductile instability
    {false, false, true, false, false, false, false},  // 14 load capacity, ductile instability
    {false, false, true, false, false, false, false},  // 15 final size after ductile tearing
};

// An impossible pipe, and worst-case stresses that are not numbers (messages of their own).
void check_pipe(const double* properties, int nclad)
{
    const double www = el(properties, CORVANE_P67_www), od = el(properties, CORVANE_P69_pipeOD);
    if (!(www > 0.0 && std::isfinite(www)) || !(od > 2.0 * www && std::isfinite(od)) ||
        (nclad == 1 && !std::isfinite(el(properties, CORVANE_P101_ttclad))))
        stop_message(
            "[STOP.CORVANE_V4]: wall thickness must be above 0 and the outside diameter above twice "
            "the wall!");
}

void check_worst_stresses(const double* properties)
{
    auto finite = [&](P e) { return std::isfinite(el(properties, e)); };
    for (P e : {CORVANE_P40_sworst_tension_service, CORVANE_P41_sworst_pipebend_service, CORVANE_P47_Residual_stress,
                CORVANE_P255_sworst_pressure_service, CORVANE_P259_sworst_tension, CORVANE_P260_sworst_pipebend,
                CORVANE_P261_sworst_pressure})
        if (!finite(e)) stop_message("[STOP.CORVANE_V4]: worst-case and residual stresses must be finite!");
}

void check_flaw_sizes(const double* properties)
{
    for (P e : {CORVANE_P63_height, CORVANE_P64_twob, CORVANE_P70_yyyshift})
        if (!std::isfinite(el(properties, e)))
            stop_message("[STOP.CORVANE_V4]: flaw height, length and offset must be finite!");
}

void check_flaw(const int* integers, const double* properties, double wall)
{
    const int nccode = el(integers, CORVANE_I11_nccode);
    if (nccode != 3 && nccode != 4 && nccode != 7 && nccode != 8)
        refuse("integers(11) nccode", nccode, "not a crack-type code with a solution (3, 4, 7 or 8)");
    if (nccode == 7) {
        const double y = el(properties, CORVANE_P70_yyyshift);
        char reason[120];
        std::snprintf(reason, sizeof reason, "outside the wall: an embedded flaw's offset lies between 0 and %g", wall);
        if (!(y > 0.0 && y < wall)) refuse(property(CORVANE_P70_yyyshift), y, reason);
    }
}

}  // namespace

void check_case_tables(const int* integers, const double* properties, const CaseArrays& a)
{
    const int option = el(integers, CORVANE_I02_ioption);
    if (option >= 1 && option <= CORVANE_LAST_OPTION) check_pipe(properties, el(integers, CORVANE_I34_Nclad));

    // Tables in the argument order 3..18 as the set-up reads them: definition switch, point count and
    // whether the curve is built at all (pre-strained curves with the pre-strain switch, clad curves on
    // a clad pipe).
    static const char* const kNames[16] = {
        "stress_service",      "plstrain_service",      "stress_reel",         "plstrain_reel",
        "stress_service_clad", "plstrain_service_clad", "stress_reel_clad",    "plstrain_reel_clad",
        "stress_ratchet",      "plstrain_ratchet",      "stress_ratchet_clad", "plstrain_ratchet_clad",
        "reel_monostress",     "reel_monoplstrain",     "ratchet_monostress",  "ratchet_monoplstrain"};
    const bool clad = el(integers, CORVANE_I34_Nclad) == 1;
    const bool prestrain =
        el(integers, CORVANE_I71_NPrestrain_on_off) == 1 &&
        (el(integers, CORVANE_I08_nreel_mono_curve) != 0 || el(integers, CORVANE_I10_nratchet_mono_curve) != 0);
    const struct {
        I flag, points;
        bool built;
    } tables[8] = {
        {CORVANE_I12_Nramos_service, CORVANE_I13_Npts_tensileservice, true},
        {CORVANE_I15_Nramos_reel, CORVANE_I16_Npts_tensilereel, true},
        {CORVANE_I36_Nramos_service_clad, CORVANE_I37_Npts_tensileservice_clad, clad},
        {CORVANE_I39_Nramos_reel_clad, CORVANE_I40_Npts_tensilereel_clad, clad},
        {CORVANE_I46_Nramos_ratchet, CORVANE_I47_Npts_tensile_ratchet, true},
        {CORVANE_I51_Nramos_ratchet_clad, CORVANE_I52_Npts_tensile_ratchet_clad, clad},
        {CORVANE_I25_NRO_Reel_mono, CORVANE_I27_Npts_monoreel, prestrain},
        {CORVANE_I26_NRO_Ratchet_mono, CORVANE_I28_Npts_monoratchet, prestrain},
    };
    for (int k = 0; k < 8; ++k) {
        if (!tables[k].built || el(integers, tables[k].flag) != 1) continue;
        const int last =
            std::clamp(el(integers, tables[k].points), 0, kTablePoints) - 1;  // the set-up refuses the rest
        for (int c = 0; c < 2; ++c) finite_elements(kNames[2 * k + c], a.tables[2 * k + c], 0, 0, last);
    }

    // Tabulated distributions (switch, point count, positions, stresses).
    static const char* const kProfiles[6] = {"xmembrane", "smembrane", "xpipebend", "spipebend", "xot", "Residual"};
    const bool used[3] = {el(integers, CORVANE_I19_Nmembrane) != 0, el(integers, CORVANE_I23_Npipebend) != 0,
                          el(integers, CORVANE_I55_NResidual) == 1};
    const I points[3] = {CORVANE_I20_Nptsmembrane, CORVANE_I24_Nptspipebend, CORVANE_I56_NResidual_array};
    for (int k = 0; k < 3; ++k) {
        if (!used[k]) continue;
        const int last = std::clamp(el(integers, points[k]), 0, kTablePoints) - 1;  // the set-up refuses the rest
        for (int c = 0; c < 2; ++c) finite_elements(kProfiles[2 * k + c], a.profiles[2 * k + c], 0, 0, last);
    }
}

void check_case_inputs(const int* integers, const double* properties, const CaseArrays& a)
{
    const int option = el(integers, CORVANE_I02_ioption);
    if (option < 1 || option > CORVANE_LAST_OPTION) {
        check_flaw_sizes(properties);  // reported as they came, with no run
        return;
    }
    const bool clad = el(integers, CORVANE_I34_Nclad) == 1;
    check_worst_stresses(properties);
    check_flaw_sizes(properties);
    const double wall = el(properties, CORVANE_P67_www) + (clad ? el(properties, CORVANE_P101_ttclad) : 0.0);
    check_flaw(integers, properties, wall);

    const OptionInputs& in = kOptionInputs[option - 1];
    const struct {
        bool used;
        const Material &base, &clad;
    } materials[3] = {{in.service_material, kService, kServiceClad},
                      {in.reel_material, kReel, kReelClad},
                      {in.ratchet_material, kRatchet, kRatchetClad}};
    for (const auto& m : materials) {
        if (!m.used) continue;
        check_material(properties, m.base);
        if (clad) check_material(properties, m.clad);
    }
    // Block counts index the load columns.
    if (in.service_spectrum) count_within(integers, CORVANE_I18_nblock, 0, CORVANE_BLOCKS, "the service load columns");
    if (in.install_spectrum)
        count_within(integers, CORVANE_I17_nblock_install, 0, CORVANE_BLOCKS, "the installation load columns");
    if (in.service_spectrum)
        check_spectrum(properties, kServiceSpectrum, a.service, a.cycles, el(integers, CORVANE_I18_nblock), clad);
    if (in.install_spectrum)
        check_spectrum(properties, kInstallSpectrum, a.install, a.cycles_install,
                       el(integers, CORVANE_I17_nblock_install), clad);
    if (in.ratchet_spectrum)
        check_spectrum(properties, kRatchetSpectrum, a.ratchet, nullptr, ratchet_blocks_in_use(integers), clad);

    // The runs of options 5 and 6 cover their periods, 1 to 1000; the allowable-flaw searches' trials run
    // past the design life, so a longer one could never be shown to last.
    if (option == 5 || option == 6)
        count_within(integers, CORVANE_I07_nyears, 1, CORVANE_PERIODS, "the periods a growth run covers");
    if (option == 8 || option == 9)
        count_within(integers, CORVANE_I07_nyears, 1, CORVANE_MAIFS_DESIGN_LIFE,
                     "the design lives an allowable flaw search can check: its trial runs go past the design life, "
                     "within the 1000 periods a growth run covers");
    // Option 12's design life is the blocks of the ratchet spectrum: the repeat cycles of one cycle, or
    // the blocks of the detailed table. A life of no blocks has no flaw to find.
    if (option == 12)
        count_within(integers, el(integers, CORVANE_I65_Nrepeat) == 0 ? CORVANE_I69_N_Nrepeats : CORVANE_I63_Nblock_ratchet,
                     1, CORVANE_MAIFS_RATCHET_DESIGN_LIFE,
                     "the design lives a ratcheting allowable flaw search can check: each trial runs 10 blocks more, "
                     "within the 1000 the load columns hold");

    if (option >= 13 && option <= 15) {
        // The tearing set: J-R curve constants and the end-cap factor; the valid tear bounds every
        // tear scan, so it must be above 0.
        finite_property(properties, CORVANE_P262_endcap_force);
        finite_properties(properties, {CORVANE_P201_aj1_ratchet, CORVANE_P209_expJR_ratchet});
        positive_property(properties, CORVANE_P202_damax_ratchet);
        if (clad) {
            finite_properties(properties, {CORVANE_P213_aj1_ratchet_clad, CORVANE_P221_expJR_ratchet_clad});
            positive_property(properties, CORVANE_P214_damax_ratchet_clad);
        }
        if (option == 14)
            check_load_groups(el(integers, CORVANE_I60_Nloadvar_mem), el(integers, CORVANE_I61_Nloadvar_bend),
                              el(integers, CORVANE_I62_Nloadvar_press));
    }

    const bool reeled = option == 3 && el(integers, CORVANE_I09_nreelflag) == 1;
    if (in.reel_strain || reeled)
        check_reel_strain(integers, properties, a.reel_strain, in.reel_strain, in.install_spectrum);
    if (option == 3) {
        // Critical size: the worst-case loads and, under the reeling strain, the reeling modulus and
        // yield stress.
        finite_property(properties, CORVANE_P262_endcap_force);
        if (reeled) {
            const P reel[4] = {CORVANE_P31_E_reel, CORVANE_P32_yield_reel, CORVANE_P107_E_reel_clad,
                               CORVANE_P108_yield_reel_clad};
            for (int k = 0; k < (clad ? 4 : 2); ++k) positive_property(properties, reel[k]);
        }
    }
}

void check_results(const int* integers, const double* outputs, const double* damage_height, const double* damage_length,
                   const double* fac_curves, const double* assess_point, const double* vals_max)
{
    auto finite = [](const char* result, const double* v, int count) {
        // An infinity or a NaN anywhere makes its product with 0 and so the probe sums NaN; only then
        // is the element looked for.
        double probe[4] = {0.0, 0.0, 0.0, 0.0};
        int n = 0;
        for (; n + 4 <= count; n += 4)
            for (int k = 0; k < 4; ++k) probe[k] += v[n + k] * 0.0;
        for (; n < count; ++n) probe[0] += v[n] * 0.0;
        if (std::isfinite(probe[0] + probe[1] + probe[2] + probe[3])) return;
        for (int i = 0; i < count; ++i)
            if (!std::isfinite(v[i]))
                refuse(std::string("result ") + result + "(" + std::to_string(i + 1) + ")", v[i],
                       "not a finite number");
    };
    finite("outputs", outputs, CORVANE_OUTPUTS_SIZE);
    const int blocks = std::clamp(el(integers, CORVANE_I18_nblock), 1, int{CORVANE_BLOCKS});
    finite("DamageHeight", damage_height, CORVANE_STAGES * blocks);
    finite("DamageLength", damage_length, CORVANE_STAGES * blocks);
    finite("FacCurves", fac_curves, CORVANE_FAC_CURVES_SIZE);
    finite("AssessPoint", assess_point, CORVANE_ASSESS_POINT_SIZE);
    finite("ValsMax", vals_max, CORVANE_VALS_MAX_SIZE);
}

}  // namespace corvane
