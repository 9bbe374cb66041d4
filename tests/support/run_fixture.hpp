#pragma once
// The arguments of one service fatigue run (RunArrays, empty) and the example run of the tests
// (RunCall): Metric units, a through-wall flaw of 20 mm in a large pipe, one block 0 -> 100 MPa of
// 1000 cycles a period, Paris law 1e-8 mm/cycle, exponent 3.
#include <array>
#include <vector>

#include "core/elements.hpp"
#include "growth/service_run.hpp"
#include "support/service_laws.hpp"

namespace corvane::testing {

struct RunArrays {
    std::array<int, 100> ints{};
    std::array<double, 300> props{};
    std::array<double, 101> curve_s{}, curve_p{}, residual{}, xpos{}, membrane{}, misalign{}, bend{};
    std::vector<double> tmax = std::vector<double>(1000, 0.0), tmin = std::vector<double>(1000, 0.0);
    std::vector<double> bmax = std::vector<double>(1000, 0.0), bmin = std::vector<double>(1000, 0.0);
    std::vector<double> pmax = std::vector<double>(1000, 0.0), pmin = std::vector<double>(1000, 0.0);
    std::vector<double> cycles = std::vector<double>(1000, 0.0);
    int nperiod = 0, lstage = 0, lstop = -1;
    double a1ser = 0, a2ser = 0, yservi = 0;
    int life[3] = {-1, -1, -1}, lflag[3] = {-1, -1, -1}, lcode[3] = {-1, -1, -1};
    DamageTable dh{}, dl{};
    SizeHistory sh{};
    OffsetHistory oh{};

    // Fatigue law of five elements from `first`: threshold, C low, C high, m low, m high.
    void law(CorvanePropertiesElement first, double dkth, double clow, double chigh, double mlow, double mhigh)
    {
        el(props, first) = dkth;
        el(props, first, 2) = clow;
        el(props, first, 3) = chigh;
        el(props, first, 4) = mlow;
        el(props, first, 5) = mhigh;
    }

    void run()
    {
        const double* columns[6] = {tmax.data(), tmin.data(), bmax.data(), bmin.data(), pmax.data(), pmin.data()};
        service_fatigue_run({.integers = ints.data(),
                             .properties = props.data(),
                             .npercent = 1,
                             .curve_stress = curve_s.data(),
                             .curve_plstrain = curve_p.data(),
                             .service_columns = columns,
                             .residual = residual.data(),
                             .xgrid = xpos.data(),
                             .membrane = membrane.data(),
                             .misalign = misalign.data(),
                             .pipebend = bend.data(),
                             .cycles = cycles.data()},
                            {.nperiod = nperiod,
                             .lstage = lstage,
                             .a1ser = a1ser,
                             .a2ser = a2ser,
                             .yservi = yservi,
                             .life = life,
                             .damage_height = dh,
                             .damage_length = dl,
                             .lstop = lstop,
                             .lflag = lflag,
                             .lcode = lcode,
                             .size_history = sh,
                             .offset_history = oh});
    }
};

struct RunCall : RunArrays {
    RunCall()
    {
        el(ints, CORVANE_I01_munits) = 1;  // Metric
        el(ints, CORVANE_I02_ioption) = 1;  // option 1
        el(ints, CORVANE_I03_ntransition) = 1;  // every transition
        el(ints, CORVANE_I07_nyears) = 100;  // periods
        el(ints, CORVANE_I11_nccode) = 8;  // through-wall flaw
        el(ints, CORVANE_I18_nblock) = 1;  // one block
        el(ints, CORVANE_I55_NResidual) = 0;  // uniform residual stress
        el(ints, CORVANE_I57_NShakedown) = 1;  // no shakedown cap
        el(props, CORVANE_P01_pois) = 0.3;
        el(props, CORVANE_P02_elmod) = 207000.0;
        el(props, CORVANE_P05_sigo) = 450.0;
        el(props, CORVANE_P06_sy) = 450.0;
        el(props, CORVANE_P08_xkc) = 1e6;  // toughness out of reach
        el(props, CORVANE_P131_pois_clad) = 0.3;
        el(props, CORVANE_P132_elmod_clad) = 200000.0;
        el(props, CORVANE_P136_sy_clad) = 300.0;
        el(props, CORVANE_P138_xkc_clad) = 1e6;
        for (auto f : corvane_test::kServiceLaws) law(f, 0.0, 1e-11, 1e-8, 3.0, 3.0);
        el(props, CORVANE_P40_sworst_tension_service) = 100.0;
        el(props, CORVANE_P42_smean_factor) = 1.0;  // mean factor
        el(props, CORVANE_P43_cyclic_factor) = 1.0;  // cyclic factor
        el(props, CORVANE_P84_CYCLES_factor) = 1.0;  // cycles factor
        el(props, CORVANE_P46_scf_OD) = 1.0;
        el(props, CORVANE_P63_height) = 5.0;
        el(props, CORVANE_P64_twob) = 20.0;
        el(props, CORVANE_P67_www) = 20.0;
        el(props, CORVANE_P69_pipeOD) = 10000.0;
        for (int i = 0; i < 100; ++i) {
            xpos[i] = i / 99.0;
            membrane[i] = 1.0;
            bend[i] = 1.0 - 2.0 * xpos[i];
            curve_s[i] = 400.0 + 4.0 * i;
            curve_p[i] = 0.0001 * i;
        }
        tmax[0] = 100.0;
        cycles[0] = 1000.0;
    }
};

}  // namespace corvane::testing
