#pragma once
// The example analysis case shared by the tests, the benchmarks and the result dump: the 54 arguments
// of CORVANE_V4 filled with a plain-pipe surface flaw in Metric units (MPa, mm). A test program (built
// with CORVANE_SHARED_LIBRARY_PATH) calls the shared library by name, as the interactive program does;
// a benchmark hands the entry it links to call_with.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/elements.hpp"
#include "corvane.h"
#include "support/service_laws.hpp"

#ifdef CORVANE_SHARED_LIBRARY_PATH
#include <dlfcn.h>
#endif

namespace corvane_test {

using EntryFn = decltype(&::CORVANE_V4);

#ifdef CORVANE_SHARED_LIBRARY_PATH
// The shared library, opened once by its path in the build folder.
struct Library {
    void* handle = nullptr;
    EntryFn entry = nullptr;
    using LastStopFn = void (*)(char*, int*);
    LastStopFn last_stop = nullptr;
    Library()
    {
        // CORVANE_TEST_LIBRARY names another build of the library (an earlier one, to show that a
        // test finds what it was written for).
        const char* other = std::getenv("CORVANE_TEST_LIBRARY");
        handle = dlopen(other && *other ? other : CORVANE_SHARED_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (handle) {
            entry = reinterpret_cast<EntryFn>(dlsym(handle, "CORVANE_V4"));
            last_stop = reinterpret_cast<LastStopFn>(dlsym(handle, "CorvaneLastStopV4"));
        }
    }
    static Library& get()
    {
        static Library lib;
        return lib;
    }
};

// Message of the last internal stop of the shared library ("" after a normal call).
inline std::string last_stop()
{
    auto fn = Library::get().last_stop;
    if (!fn) return "<no export>";
    char buffer[400];
    int length = sizeof buffer;
    fn(buffer, &length);
    return std::string(buffer, std::min<int>(length, sizeof buffer));
}
#endif

using corvane::el;

struct Case {
    std::vector<int> integers = std::vector<int>(100, 0);
    std::vector<double> properties = std::vector<double>(300, 0.0);
    std::vector<std::vector<double>> curves = std::vector<std::vector<double>>(16, std::vector<double>(101, 0.0));
    std::vector<double> reel_strain = std::vector<double>(100, 0.0);
    std::vector<std::vector<double>> blocks = std::vector<std::vector<double>>(20, std::vector<double>(1000, 0.0));
    std::vector<std::vector<double>> profiles = std::vector<std::vector<double>>(6, std::vector<double>(101, 0.0));
    std::vector<double> outputs = std::vector<double>(100, 0.0);
    std::vector<std::vector<double>> damage = std::vector<std::vector<double>>(4, std::vector<double>(3000, 0.0));
    std::vector<double> fac_curves = std::vector<double>(4 * 3600, 0.0);
    std::vector<double> assess_point = std::vector<double>(4 * 18000, 0.0);
    std::vector<double> vals_max = std::vector<double>(4 * 18, 0.0);
    std::vector<int> iout = std::vector<int>(101, 0);

    // Curve tables in argument order 3..18: curve(3) is stress_service ... curve(18) ratchet_monoplstrain.
    std::vector<double>& curve(int arg) { return curves[arg - 3]; }
    // Load columns in argument order 20..39.
    std::vector<double>& column(int arg) { return blocks[arg - 20]; }
    // Profiles in argument order 40..45.
    std::vector<double>& profile(int arg) { return profiles[arg - 40]; }

    Case()
    {
        el(integers, CORVANE_I01_munits) = 1;  // Metric
        el(integers, CORVANE_I02_ioption) = 0;  // no option
        el(integers, CORVANE_I03_ntransition) = 1;
        el(integers, CORVANE_I07_nyears) = 25;  // periods
        el(integers, CORVANE_I11_nccode) = 3;  // outside surface flaw
        el(integers, CORVANE_I18_nblock) = 20;  // service blocks
        el(integers, CORVANE_I19_Nmembrane) = 1;  // tabulated membrane
        el(integers, CORVANE_I20_Nptsmembrane) = 2;
        el(integers, CORVANE_I23_Npipebend) = 1;  // tabulated pipe bend
        el(integers, CORVANE_I24_Nptspipebend) = 2;
        el(integers, CORVANE_I55_NResidual) = 0;  // constant residual
        el(integers, CORVANE_I63_Nblock_ratchet) = 1;
        el(integers, CORVANE_I65_Nrepeat) = 1;
        el(integers, CORVANE_I67_NWeld_Geometry) = 1;
        el(integers, CORVANE_I68_NFlaw_Growth) = 1;
        el(integers, CORVANE_I70_Ntransition_on_off) = 1;
        el(integers, CORVANE_I71_NPrestrain_on_off) = 1;
        // Ramberg-Osgood definitions everywhere (flags 0): E, alpha, n, sigo of every curve.
        el(properties, CORVANE_P01_pois) = 0.3, el(properties, CORVANE_P02_elmod) = 207000,
                       el(properties, CORVANE_P03_beta) = 1, el(properties, CORVANE_P04_gamma) = 10,
                       el(properties, CORVANE_P05_sigo) = 450;
        el(properties, CORVANE_P06_sy) = 450, el(properties, CORVANE_P07_su) = 535,
                       el(properties, CORVANE_P08_xkc) = 200;
        el(properties, CORVANE_P30_pois_reel) = 0.3, el(properties, CORVANE_P31_E_reel) = 207000,
                       el(properties, CORVANE_P37_alpha_reel) = 1, el(properties, CORVANE_P38_beta_reel) = 10,
                       el(properties, CORVANE_P39_sigo_reel) = 450;
        el(properties, CORVANE_P204_E_ratchet) = 207000, el(properties, CORVANE_P210_alpha_ratchet) = 1,
                       el(properties, CORVANE_P211_beta_ratchet) = 10, el(properties, CORVANE_P212_sigo_ratchet) = 450;
        el(properties, CORVANE_P279_Reel_mono_coefficient) = 1, el(properties, CORVANE_P280_Reel_mono_exponent) = 12,
                       el(properties, CORVANE_P281_Reel_mono_sigo) = 500;
        el(properties, CORVANE_P282_Ratchet_mono_coefficient) = 1,
                       el(properties, CORVANE_P283_Ratchet_mono_exponent) = 12,
                       el(properties, CORVANE_P284_Ratchet_mono_sigo) = 500;
        el(properties, CORVANE_P285_Reel_mono_yield) = 500, el(properties, CORVANE_P286_Ratchet_mono_yield) = 500;
        el(properties, CORVANE_P132_elmod_clad) = 195000, el(properties, CORVANE_P133_beta_clad) = 1,
                       el(properties, CORVANE_P134_gamma_clad) = 8, el(properties, CORVANE_P135_sigo_clad) = 300;
        el(properties, CORVANE_P107_E_reel_clad) = 195000, el(properties, CORVANE_P113_alpha_reel_clad) = 1,
                       el(properties, CORVANE_P114_beta_reel_clad) = 8,
                       el(properties, CORVANE_P115_sigo_reel_clad) = 300;
        el(properties, CORVANE_P216_E_ratchet_clad) = 195000, el(properties, CORVANE_P222_alpha_ratchet_clad) = 1,
                       el(properties, CORVANE_P223_beta_ratchet_clad) = 8,
                       el(properties, CORVANE_P224_sigo_ratchet_clad) = 300;
        el(properties, CORVANE_P63_height) = 3, el(properties, CORVANE_P64_twob) = 30;  // flaw height and length (mm)
        el(properties, CORVANE_P67_www) = 20, el(properties, CORVANE_P69_pipeOD) = 300;  // wall, OD (mm)
        el(properties, CORVANE_P270_Tthick) = 20;  // Tthick
        el(properties, CORVANE_P44_weldcap) = 15, el(properties, CORVANE_P45_weldroot) = 8;  // weld cap and root widths
        el(properties, CORVANE_P46_scf_OD) = 1, el(properties, CORVANE_P272_SCF_ID) = 1;  // given SCFs
        // Service fatigue: one Paris law (mm/cycle, MPa m^0.5) everywhere, threshold 2; worst loads.
        for (auto law : kServiceLaws) {
            el(properties, law) = 2.0;  // threshold
            el(properties, law, 2) = 5.21e-10, el(properties, law, 3) = 5.21e-10;  // A low, A high
            el(properties, law, 4) = 3.0, el(properties, law, 5) = 3.0;  // n low, n high
        }
        el(properties, CORVANE_P131_pois_clad) = 0.3, el(properties, CORVANE_P136_sy_clad) = 300,
                       el(properties, CORVANE_P137_su_clad) = 450, el(properties, CORVANE_P138_xkc_clad) = 150;
        el(properties, CORVANE_P40_sworst_tension_service) = 200,
                       el(properties, CORVANE_P41_sworst_pipebend_service) = 100,
                       el(properties, CORVANE_P255_sworst_pressure_service) = 10,
                       el(properties, CORVANE_P256_endcap_force_service) = 1;
        el(properties, CORVANE_P42_smean_factor) = 1, el(properties, CORVANE_P43_cyclic_factor) = 1,
                       el(properties, CORVANE_P84_CYCLES_factor) = 1;
        profile(40)[0] = 0, profile(40)[1] = 1;
        profile(41)[0] = 1, profile(41)[1] = 1;
        profile(42)[0] = 0, profile(42)[1] = 1;
        profile(43)[0] = 1, profile(43)[1] = 0.8;
        for (int b = 0; b < 20; ++b) {
            column(20)[b] = 100.0 * (b + 1);
            column(28)[b] = 100.0 + 5 * b, column(29)[b] = 20.0;
        }
        for (int b = 0; b < 1000; ++b)
            for (int c = 34; c <= 39; ++c) column(c)[b] = 0.5 * b + c;  // ratchet columns: distinct values
    }

    void call_with(EntryFn entry)
    {
        auto c = [this](int arg) { return curve(arg).data(); };
        auto b = [this](int arg) { return column(arg).data(); };
        auto pr = [this](int arg) { return profile(arg).data(); };
        entry(integers.data(), properties.data(), c(3), c(4), c(5), c(6), c(7), c(8), c(9), c(10), c(11), c(12), c(13),
              c(14), c(15), c(16), c(17), c(18), reel_strain.data(), b(20), b(21), b(22), b(23), b(24), b(25), b(26),
              b(27), b(28), b(29), b(30), b(31), b(32), b(33), b(34), b(35), b(36), b(37), b(38), b(39), pr(40), pr(41),
              pr(42), pr(43), pr(44), pr(45), outputs.data(), damage[0].data(), damage[1].data(), damage[2].data(),
              damage[3].data(), fac_curves.data(), assess_point.data(), vals_max.data(), iout.data());
    }
#ifdef CORVANE_SHARED_LIBRARY_PATH
    void call()
    {
        auto entry = Library::get().entry;
        if (!entry) throw std::runtime_error(std::string("CORVANE_V4 not found: ") + dlerror());
        call_with(entry);
    }
#endif
};

// The analysis options by the kind of case they run on: the reeling options 2, 4, 6, 7 and 9 on the
// reeling case, the ratcheting options 10 to 12, the ductile-tearing options 13 to 15, and the service
// options (1, 3, 5, 8, and any other number) on the example case.
enum class OptionFamily { Service, Reeling, Ratchet, Ductile };

inline OptionFamily option_family(int option)
{
    switch (option) {
    case 2:
    case 4:
    case 6:
    case 7:
    case 9:
        return OptionFamily::Reeling;
    case 10:
    case 11:
    case 12:
        return OptionFamily::Ratchet;
    case 13:
    case 14:
    case 15:
        return OptionFamily::Ductile;
    default:
        return OptionFamily::Service;
    }
}

// The example case's 20-block spectrum spread over the 1000 blocks the entry takes at most: block b
// holds the stress range of block b mod 20 with a fiftieth of its cycles, so that a period sees the
// same cycles at each range as the 20 blocks give it. Clad pipe: a 3 mm clad layer of the 20 mm wall.
inline Case thousand_block_case(int option, bool clad)
{
    Case c;
    el(c.integers, CORVANE_I02_ioption) = option;
    el(c.integers, CORVANE_I18_nblock) = 1000;
    for (int b = 0; b < 1000; ++b) {
        c.column(20)[b] = 100.0 * (b % 20 + 1) / 50.0;
        c.column(28)[b] = c.column(28)[b % 20], c.column(29)[b] = c.column(29)[b % 20];
    }
    if (clad)
        el(c.integers, CORVANE_I34_Nclad) = 1, el(c.properties, CORVANE_P101_ttclad) = 3,
                       el(c.properties, CORVANE_P67_www) = 17;
    return c;
}

// Cycles factor under which the example's spectrum lets its flaw last hundreds of periods.
constexpr double kLongLifeCycles = 0.05;

// The example case with pre-service reeling: 2 % strain at the outer fibre, the reeling material's
// toughness, J-R line and reeling growth law (mm/cycle, MPa m^0.5), `ioption` left to the caller.
inline Case reeling_case()
{
    Case c;
    el(c.properties, CORVANE_P65_efiber) = 2.0;
    el(c.properties, CORVANE_P32_yield_reel) = 450, el(c.properties, CORVANE_P33_ult_reel) = 535;
    el(c.properties, CORVANE_P34_tough_reel) = 200;
    el(c.properties, CORVANE_P09_aj1) = 200, el(c.properties, CORVANE_P10_damax) = 1.0;
    el(c.properties, CORVANE_P21_Ahigh) = 5.21e-10, el(c.properties, CORVANE_P22_exphigh) = 3.0;
    el(c.integers, CORVANE_I05_nreels) = 10;
    // Installation: 5 blocks of axial stress ranges, 200 cycles each, the service law after every transition.
    el(c.integers, CORVANE_I17_nblock_install) = 5;
    for (int b = 0; b < 5; ++b) {
        c.column(21)[b] = 200.0;  // cycles_install
        c.column(22)[b] = 60.0 + 10.0 * b;  // ssmaxinstall_tension
        c.column(23)[b] = 10.0;  // ssmininstall_tension
    }
    for (auto law : kInstallLaws) {
        el(c.properties, law) = 2.0;
        el(c.properties, law, 2) = 5.21e-10, el(c.properties, law, 3) = 5.21e-10;
        el(c.properties, law, 4) = 3.0, el(c.properties, law, 5) = 3.0;
    }
    el(c.properties, CORVANE_P81_smean_factor_install) = 1, el(c.properties, CORVANE_P82_cyclic_factor_install) = 1,
                   el(c.properties, CORVANE_P83_CYCLES_factor_install) = 1;
    el(c.properties, CORVANE_P85_sworst_tension_install) = 100;
    return c;
}

// The reeling material of a clad layer of `ttclad` mm on the bore of the reeling case (the wall less it).
inline void add_clad_reeling(Case& c, double ttclad)
{
    el(c.integers, CORVANE_I34_Nclad) = 1;
    el(c.properties, CORVANE_P101_ttclad) = ttclad;
    el(c.properties, CORVANE_P67_www) -= ttclad;
    el(c.properties, CORVANE_P106_pois_reel_clad) = 0.3, el(c.properties, CORVANE_P108_yield_reel_clad) = 300;
    el(c.properties, CORVANE_P109_ult_reel_clad) = 450, el(c.properties, CORVANE_P110_tough_reel_clad) = 150;
    el(c.properties, CORVANE_P102_aj1_clad) = 150, el(c.properties, CORVANE_P103_damax_clad) = 1.0;
    el(c.properties, CORVANE_P104_Ahigh_clad) = 5.21e-10, el(c.properties, CORVANE_P105_exphigh_clad) = 3.0;
}

// The first result element of the status vector (stop code to FAD series counts) that is not 0, or 0.
inline int first_result_set(const Case& c)
{
    for (int e = CORVANE_IOUT_lstop; e < CORVANE_IOUT_SETUP_ERROR; ++e)
        if (c.iout[e - 1] != 0) return e;
    return 0;
}

constexpr double kMpaPerKsi = 6.894757293168361;
constexpr double kMmPerIn = 25.4;
inline const double kKFactor = kMpaPerKsi * std::sqrt(0.0254);  // MPa m^0.5 per ksi in^0.5

// The same case in English units (ksi, inches, ksi in^0.5, in/cycle); the crack-growth laws of these
// cases use one exponent for both ranges.
inline Case to_english(const Case& metric)
{
    Case c = metric;
    el(c.integers, CORVANE_I01_munits) = 0;
    for (auto e : {CORVANE_P02_elmod,
                   CORVANE_P05_sigo,
                   CORVANE_P06_sy,
                   CORVANE_P07_su,
                   CORVANE_P31_E_reel,
                   CORVANE_P32_yield_reel,
                   CORVANE_P33_ult_reel,
                   CORVANE_P09_aj1,
                   CORVANE_P108_yield_reel_clad,
                   CORVANE_P109_ult_reel_clad,
                   CORVANE_P102_aj1_clad,
                   CORVANE_P39_sigo_reel,
                   CORVANE_P204_E_ratchet,
                   CORVANE_P212_sigo_ratchet,
                   CORVANE_P132_elmod_clad,
                   CORVANE_P135_sigo_clad,
                   CORVANE_P136_sy_clad,
                   CORVANE_P137_su_clad,
                   CORVANE_P107_E_reel_clad,
                   CORVANE_P115_sigo_reel_clad,
                   CORVANE_P216_E_ratchet_clad,
                   CORVANE_P224_sigo_ratchet_clad,
                   CORVANE_P281_Reel_mono_sigo,
                   CORVANE_P284_Ratchet_mono_sigo,
                   CORVANE_P285_Reel_mono_yield,
                   CORVANE_P286_Ratchet_mono_yield,
                   CORVANE_P40_sworst_tension_service,
                   CORVANE_P41_sworst_pipebend_service,
                   CORVANE_P255_sworst_pressure_service,
                   CORVANE_P47_Residual_stress,
                   CORVANE_P259_sworst_tension,
                   CORVANE_P260_sworst_pipebend,
                   CORVANE_P261_sworst_pressure,
                   CORVANE_P205_yield_ratchet,
                   CORVANE_P206_ult_ratchet,
                   CORVANE_P217_yield_ratchet_clad,
                   CORVANE_P218_ult_ratchet_clad,
                   CORVANE_P201_aj1_ratchet,
                   CORVANE_P213_aj1_ratchet_clad,
                   CORVANE_P85_sworst_tension_install,
                   CORVANE_P86_sworst_pipebend_install,
                   CORVANE_P257_sworst_pressure_install})
        el(c.properties, e) /= kMpaPerKsi;
    for (auto e : {CORVANE_P63_height, CORVANE_P64_twob, CORVANE_P67_www, CORVANE_P69_pipeOD, CORVANE_P70_yyyshift,
                   CORVANE_P101_ttclad, CORVANE_P270_Tthick, CORVANE_P271_delta, CORVANE_P44_weldcap,
                   CORVANE_P45_weldroot, CORVANE_P202_damax_ratchet, CORVANE_P214_damax_ratchet_clad})
        el(c.properties, e) /= kMmPerIn;
    for (auto e : {CORVANE_P10_damax, CORVANE_P103_damax_clad}) el(c.properties, e) /= kMmPerIn;
    for (auto e : {CORVANE_P08_xkc, CORVANE_P138_xkc_clad, CORVANE_P34_tough_reel, CORVANE_P110_tough_reel_clad,
                   CORVANE_P207_tough_ratchet, CORVANE_P219_tough_ratchet_clad})
        el(c.properties, e) /= kKFactor;
    el(c.properties, CORVANE_P21_Ahigh) *= std::pow(kKFactor, el(c.properties, CORVANE_P22_exphigh)) / kMmPerIn;
    el(c.properties, CORVANE_P104_Ahigh_clad) *=
        std::pow(kKFactor, el(c.properties, CORVANE_P105_exphigh_clad)) / kMmPerIn;
    // Power-law J-R coefficients: J in MPa m per (tear in m)^n to ksi in per (tear in in)^n.
    for (auto [coef, expo] : {std::pair{CORVANE_P208_coefJR_ratchet, CORVANE_P209_expJR_ratchet},
                              std::pair{CORVANE_P220_coefJR_ratchet_clad, CORVANE_P221_expJR_ratchet_clad}})
        el(c.properties, coef) *= std::pow(0.0254, el(c.properties, expo)) / (kMpaPerKsi * 0.0254);
    for (auto law : kServiceLaws) {
        el(c.properties, law) /= kKFactor;
        const double m = el(c.properties, law, 4);
        el(c.properties, law, 2) *= std::pow(kKFactor, m) / kMmPerIn;
        el(c.properties, law, 3) *= std::pow(kKFactor, m) / kMmPerIn;
    }
    for (auto law : kInstallLaws) {
        el(c.properties, law) /= kKFactor;
        const double m = el(c.properties, law, 4);
        el(c.properties, law, 2) *= std::pow(kKFactor, m) / kMmPerIn;
        el(c.properties, law, 3) *= std::pow(kKFactor, m) / kMmPerIn;
    }
    for (int arg = 22; arg <= 27; ++arg)
        for (double& v : c.column(arg)) v /= kMpaPerKsi;
    for (int arg = 28; arg <= 33; ++arg)
        for (double& v : c.column(arg)) v /= kMpaPerKsi;
    return c;
}

// A ductile-tearing case: the example pipe (300 x 20 mm) under worst-case tension, bending and
// pressure, the tearing material with a bilinear J-R curve (Kmat 100 MPa m^0.5, slope 150 MPa, valid
// tear 3 mm).
inline Case ductile_case(int option, int nccode, int nclad = 0)
{
    Case c;
    if (nclad == 1) {
        // A 3 mm clad layer at the bore with its own tearing material (softer, less tough).
        el(c.integers, CORVANE_I34_Nclad) = 1;
        el(c.properties, CORVANE_P101_ttclad) = 3;
        el(c.properties, CORVANE_P215_pois_ratchet_clad) = 0.3, el(c.properties, CORVANE_P217_yield_ratchet_clad) = 300,
                         el(c.properties, CORVANE_P218_ult_ratchet_clad) = 450;
        el(c.properties, CORVANE_P219_tough_ratchet_clad) = 60, el(c.properties, CORVANE_P213_aj1_ratchet_clad) = 100,
                         el(c.properties, CORVANE_P214_damax_ratchet_clad) = 4;
    }
    el(c.integers, CORVANE_I02_ioption) = option;
    el(c.integers, CORVANE_I11_nccode) = nccode;
    el(c.integers, CORVANE_I60_Nloadvar_mem) = 1;
    el(c.integers, CORVANE_I61_Nloadvar_bend) = 1;
    el(c.properties, CORVANE_P203_pois_ratchet) = 0.3, el(c.properties, CORVANE_P205_yield_ratchet) = 450,
                     el(c.properties, CORVANE_P206_ult_ratchet) = 535;
    el(c.properties, CORVANE_P207_tough_ratchet) = 100, el(c.properties, CORVANE_P201_aj1_ratchet) = 150,
                     el(c.properties, CORVANE_P202_damax_ratchet) = 3;
    el(c.properties, CORVANE_P259_sworst_tension) = 350, el(c.properties, CORVANE_P260_sworst_pipebend) = 150,
                     el(c.properties, CORVANE_P261_sworst_pressure) = 10,
                     el(c.properties, CORVANE_P262_endcap_force) = 1;
    if (nclad == 1) el(c.properties, CORVANE_P260_sworst_pipebend) = 250;  // the thicker wall carries more
    el(c.properties, CORVANE_P63_height) = nccode == 7 ? 3 : 4;
    el(c.properties, CORVANE_P70_yyyshift) = nccode == 7 ? 6 : 0;
    return c;
}

// Option 14 on the X65 323.9 x 15.9 mm girth weld as welded: an outside surface flaw of the given height
// and length (mm), 350 MPa axial stress scaled by the factor, 15 MPa pressure static, a uniform residual
// stress of yield size (450 MPa) capped at the proof stress, the power-law J-R curve 15.7 da^0.45 up to
// 3 mm, FAD output on.
inline Case as_welded_load_capacity_case(double height, double length)
{
    Case c = ductile_case(14, 3);
    el(c.integers, CORVANE_I04_NFAD_control) = 1;
    el(c.integers, CORVANE_I45_Npowerlaw_ratchet) = 1;
    el(c.integers, CORVANE_I55_NResidual) = 0;
    el(c.integers, CORVANE_I57_NShakedown) = 0;
    el(c.integers, CORVANE_I60_Nloadvar_mem) = 1, el(c.integers, CORVANE_I61_Nloadvar_bend) = 0,
                   el(c.integers, CORVANE_I62_Nloadvar_press) = 0;
    el(c.properties, CORVANE_P47_Residual_stress) = 450;
    el(c.properties, CORVANE_P67_www) = 15.9, el(c.properties, CORVANE_P69_pipeOD) = 323.9;
    el(c.properties, CORVANE_P201_aj1_ratchet) = 400, el(c.properties, CORVANE_P202_damax_ratchet) = 3;
    el(c.properties, CORVANE_P207_tough_ratchet) = 196;
    el(c.properties, CORVANE_P208_coefJR_ratchet) = 15.7, el(c.properties, CORVANE_P209_expJR_ratchet) = 0.45;
    el(c.properties, CORVANE_P210_alpha_ratchet) = 0.92, el(c.properties, CORVANE_P211_beta_ratchet) = 14.6;
    el(c.properties, CORVANE_P259_sworst_tension) = 350, el(c.properties, CORVANE_P260_sworst_pipebend) = 0,
                   el(c.properties, CORVANE_P261_sworst_pressure) = 15;
    el(c.properties, CORVANE_P63_height) = height, el(c.properties, CORVANE_P64_twob) = length;
    return c;
}

}  // namespace corvane_test
