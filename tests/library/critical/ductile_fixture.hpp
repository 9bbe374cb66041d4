#pragma once
// A metric ductile-tearing case (mm, MPa, J in MPa m) for the drivers of options 13 to 15: 323.9 x 20 mm
// pipe, a surface flaw, the tearing material with a power-law J-R curve C da^0.5 (C in MPa m^0.5), no
// shakedown cap and no residual stress, so that J comes from the controlled J of j_double.hpp alone.
#include <cmath>
#include <tuple>
#include <vector>

#include "core/elements.hpp"
#include "critical/ductile_case.hpp"

namespace ductile_test {

using corvane::el;

struct DuctileArrays {
    std::vector<int> integers = std::vector<int>(100, 0);
    std::vector<double> properties = std::vector<double>(300, 0.0);
    std::vector<double> cs = std::vector<double>(101, 0.0), cp = cs;
    std::vector<double> xpos = cs, membrane = cs, bend = cs, misalign = cs, residual = cs;

    explicit DuctileArrays(int nccode = 3)
    {
        el(integers, CORVANE_I01_munits) = 1;
        el(integers, CORVANE_I02_ioption) = 13;
        el(integers, CORVANE_I11_nccode) = nccode;
        el(integers, CORVANE_I45_Npowerlaw_ratchet) = 1;
        el(integers, CORVANE_I50_Npowerlaw_ratchet_clad) = 1;
        el(integers, CORVANE_I55_NResidual) = 1;
        el(integers, CORVANE_I57_NShakedown) = 1;
        el(integers, CORVANE_I60_Nloadvar_mem) = 1;
        el(properties, CORVANE_P63_height) = 5;
        el(properties, CORVANE_P64_twob) = 50;
        el(properties, CORVANE_P67_www) = 20;
        el(properties, CORVANE_P69_pipeOD) = 323.9;
        el(properties, CORVANE_P70_yyyshift) = 8;
        el(properties, CORVANE_P259_sworst_tension) = 1;
        el(properties, CORVANE_P262_endcap_force) = 1;
        jr(1.0, 10.0);
        jmat(0.01);
        for (int i = 0; i < 100; ++i) {
            const double x = i / 99.0;
            xpos[i] = x;
            membrane[i] = 1.0;
            bend[i] = 1.0 - 2.0 * x;
            cs[i] = 450 + i * 250.0 / 99;
            cp[i] = 0.08 * std::pow(x, 1.5);
        }
    }
    // The curve and profiles as the drivers take them.
    corvane::CaseProfiles profiles() const
    {
        return corvane::CaseProfiles{.cs = cs.data(),
                                     .cp = cp.data(),
                                     .xpos = xpos.data(),
                                     .membrane = membrane.data(),
                                     .bend = bend.data(),
                                     .misalign = misalign.data()};
    }
    // Power-law J-R curve C da^0.5 (da in m) with its valid tear (mm), base and clad alike.
    void jr(double coef, double damax_mm, double expo = 0.5)
    {
        el(properties, CORVANE_P201_aj1_ratchet) = 50, el(properties, CORVANE_P213_aj1_ratchet_clad) = 50;
        el(properties, CORVANE_P202_damax_ratchet) = damax_mm,
                       el(properties, CORVANE_P214_damax_ratchet_clad) = damax_mm;
        el(properties, CORVANE_P208_coefJR_ratchet) = coef, el(properties, CORVANE_P220_coefJR_ratchet_clad) = coef;
        el(properties, CORVANE_P209_expJR_ratchet) = expo, el(properties, CORVANE_P221_expJR_ratchet_clad) = expo;
    }
    // Material whose initiation toughness is Jmat (MPa m).
    void jmat(double j)
    {
        for (auto [nu, e, sy, su, k] :
             {std::tuple{CORVANE_P203_pois_ratchet, CORVANE_P204_E_ratchet, CORVANE_P205_yield_ratchet,
                         CORVANE_P206_ult_ratchet, CORVANE_P207_tough_ratchet},
              std::tuple{CORVANE_P215_pois_ratchet_clad, CORVANE_P216_E_ratchet_clad, CORVANE_P217_yield_ratchet_clad,
                         CORVANE_P218_ult_ratchet_clad, CORVANE_P219_tough_ratchet_clad}}) {
            el(properties, nu) = 0.3, el(properties, e) = 207000, el(properties, sy) = 450, el(properties, su) = 535;
            el(properties, k) = std::sqrt(j * 207000 / (1 - 0.09));
        }
    }
};

}  // namespace ductile_test
