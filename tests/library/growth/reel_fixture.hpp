/*
 * Builds a complete set of inputs for a reeling life run and keeps the storage its results go
 * into. The constructor fills settings, material entries and curves; a test changes what it needs,
 * calls run() and reads the results from the object's members. histories() gathers the history
 * targets that run() passes along. The object can also supply reeling properties and curves to
 * another call without being run itself.
 */
#pragma once
// The arguments of one reeling life run (ReelLifeCall): Metric units, a through-wall flaw of 20 mm in
// a large pipe, 2 % reeling strain on a linear-hardening curve, reeling law 1e-7 mm/cycle per
// (MPa sqrt(m))^3 as entered (1e-10 m/cycle as the run works), no tearing, toughness out of reach.
#include <array>

#include "core/elements.hpp"
#include "growth/reel_life_run.hpp"

namespace corvane::testing {

struct ReelLifeCall {
    std::array<int, 100> ints{};
    std::array<double, 300> props{};
    std::array<double, 100> strains{};
    std::array<double, 101> curve_s{}, curve_p{}, rev_s{}, rev_p{}, mono_s{}, mono_p{}, xpos{}, bend{}, membrane{};
    int reel_count = 0, lstop = -1;
    double a1reel = -1, a2reel = -1, yreel = -1, residual_max = -1, residual_min = -1;
    SizeHistory size{};
    StageHistory lr{}, kr{}, k{}, kmat{}, j{}, jmat{};
    OffsetHistory offset{};
    FadCurves kr_curve{}, lr_curve{};
    int life[3] = {-1, -1, -1}, lflag[3] = {-1, -1, -1}, lcode[3] = {-1, -1, -1};
    int first[3] = {}, last[3] = {};

    ReelLifeCall()
    {
        el(ints, CORVANE_I01_munits) = 1;
        el(ints, CORVANE_I02_ioption) = 7;
        el(ints, CORVANE_I03_ntransition) = 1;
        el(ints, CORVANE_I05_nreels) = 500;
        el(ints, CORVANE_I11_nccode) = 8;
        el(props, CORVANE_P30_pois_reel) = 0.3;
        el(props, CORVANE_P31_E_reel) = 207000.0;
        el(props, CORVANE_P32_yield_reel) = 400.0;
        el(props, CORVANE_P33_ult_reel) = 600.0;
        el(props, CORVANE_P34_tough_reel) = 1e5;
        el(props, CORVANE_P39_sigo_reel) = 400.0;
        el(props, CORVANE_P09_aj1) = 100.0;
        el(props, CORVANE_P10_damax) = 2.0;
        el(props, CORVANE_P21_Ahigh) = 1e-7;
        el(props, CORVANE_P22_exphigh) = 3.0;
        // The clad has its own set of entries: a softer material than the base (yield 300 against
        // 400) with the same growth law.
        el(props, CORVANE_P106_pois_reel_clad) = 0.3;
        el(props, CORVANE_P107_E_reel_clad) = 195000.0;
        el(props, CORVANE_P108_yield_reel_clad) = 300.0;
        el(props, CORVANE_P109_ult_reel_clad) = 500.0;
        el(props, CORVANE_P110_tough_reel_clad) = 1e5;
        el(props, CORVANE_P115_sigo_reel_clad) = 300.0;
        el(props, CORVANE_P102_aj1_clad) = 100.0;
        el(props, CORVANE_P103_damax_clad) = 2.0;
        el(props, CORVANE_P104_Ahigh_clad) = 1e-7;
        el(props, CORVANE_P105_exphigh_clad) = 3.0;
        el(props, CORVANE_P285_Reel_mono_yield) = 500.0;
        el(props, CORVANE_P281_Reel_mono_sigo) = 500.0;
        el(props, CORVANE_P63_height) = 5.0;
        el(props, CORVANE_P64_twob) = 20.0;
        // In percent: 2.0 is a strain of 0.02. The curve below reaches that plastic strain at i =
        // 40, where the stress is 560, so it extends well past the reeling strain.
        el(props, CORVANE_P65_efiber) = 2.0;
        el(props, CORVANE_P67_www) = 20.0;
        el(props, CORVANE_P69_pipeOD) = 10000.0;
        for (int i = 0; i < 100; ++i) {
            xpos[i] = i / 99.0;
            bend[i] = 1.0 - 2.0 * xpos[i];
            membrane[i] = 1.0;
            curve_s[i] = 400.0 + 4.0 * i;
            curve_p[i] = 0.0005 * i;
            // The reversal curve is the forward one raised by its first stress: 400 + 400 = 800 at
            // i = 0 and 840 at i = 10. It reads curve_s[0], so the assignment to curve_s[i] must
            // stay ahead of it in the loop.
            rev_s[i] = curve_s[i] + curve_s[0];
            rev_p[i] = curve_p[i];
            // Starts at 500 to agree with the two mono entries set above.
            mono_s[i] = 500.0 + 4.0 * i;
            mono_p[i] = 0.0005 * i;
        }
    }

    // The histories the run fills.
    ReelHistories histories()
    {
        // The members are filled by position and several pointers share a type, so a swapped pair
        // would compile and send results to the wrong history. The pointers lead into this object
        // and are valid only while it exists.
        return ReelHistories{&size, &lr, &kr, &offset, &kr_curve, &lr_curve, &k, &kmat, &j, &jmat, first, last};
    }

    void run()
    {
        reeling_life_run({.integers = ints.data(),
                          .properties = props.data(),
                          .reel_strain_array = strains.data(),
                          .reel_curve_s = curve_s.data(),
                          .reel_curve_p = curve_p.data(),
                          .reel_rev_s = rev_s.data(),
                          .reel_rev_p = rev_p.data(),
                          .reel_mono_s = mono_s.data(),
                          .reel_mono_p = mono_p.data(),
                          .xpos100 = xpos.data(),
                          .bend_profile100 = bend.data(),
                          .membrane_profile100 = membrane.data()},
                         {.reel_count = reel_count,
                          .a1reel = a1reel,
                          .a2reel = a2reel,
                          .yreel = yreel,
                          .residual_max = residual_max,
                          .residual_min = residual_min,
                          .life = life,
                          .lstop = lstop,
                          .lflag = lflag,
                          .lcode = lcode},
                         histories());
    }
};

}  // namespace corvane::testing
