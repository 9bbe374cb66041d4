#pragma once
// The ratcheting case of the tests and benchmarks: the example case turned into a through-wall flaw of
// 20 mm (a0 10 mm) in a 1000 x 20 mm pipe under one repeated cycle 0 -> 50 MPa tension over 1000
// blocks: yield 450, ultimate 550, C_high 1e-9 m/cycle (m 3), C_low 1e-10 (m 5), threshold 0.
#include "core/elements.hpp"
#include "support/example_case.hpp"

namespace corvane_test {

using corvane::el;

inline Case ratchet_case(int option)
{
    Case c;
    el(c.integers, CORVANE_I02_ioption) = option;
    el(c.integers, CORVANE_I11_nccode) = 8;
    el(c.integers, CORVANE_I65_Nrepeat) = 0;
    el(c.integers, CORVANE_I69_N_Nrepeats) = 1000;
    el(c.integers, CORVANE_I57_NShakedown) = 1;
    el(c.properties, CORVANE_P63_height) = 20.0, el(c.properties, CORVANE_P64_twob) = 20.0;
    el(c.properties, CORVANE_P69_pipeOD) = 1000.0;
    el(c.properties, CORVANE_P203_pois_ratchet) = 0.3, el(c.properties, CORVANE_P205_yield_ratchet) = 450.0,
                     el(c.properties, CORVANE_P206_ult_ratchet) = 550.0,
                     el(c.properties, CORVANE_P207_tough_ratchet) = 300.0;
    el(c.properties, CORVANE_P201_aj1_ratchet) = 100.0, el(c.properties, CORVANE_P202_damax_ratchet) = 2.0;
    for (auto law : {CORVANE_P225_dkth_ratchet, CORVANE_P230_dkth_ratchet_outer, CORVANE_P235_dkth_ratchet_inner,
                     CORVANE_P240_dkth_ratchet_clad, CORVANE_P245_dkth_ratchet_outer_clad,
                     CORVANE_P250_dkth_ratchet_inner_clad}) {
        el(c.properties, law) = 0.0;
        el(c.properties, law, 2) = 1e-7;  // per mm for Metric input
        el(c.properties, law, 3) = 1e-6;
        el(c.properties, law, 4) = 5.0;
        el(c.properties, law, 5) = 3.0;
    }
    el(c.properties, CORVANE_P267_cyclic_factor_ratchet) = 1.0, el(c.properties, CORVANE_P268_smean_factor_ratchet) = 1.0;
    el(c.properties, CORVANE_P276_ssmaxRAT_tension) = 50.0;
    el(c.properties, CORVANE_P263_sworst_tension_ratchet) = 50.0;
    return c;
}


// A surface flaw 5 x 80 mm in the same pipe under 0 -> 400 MPa, no transition, over 200 blocks (the
// design life of option 12): it passes 0.825 t within the blocks unless it is small.
inline Case ratchet_surface_case(int option)
{
    Case c = ratchet_case(option);
    el(c.integers, CORVANE_I11_nccode) = 3;
    el(c.integers, CORVANE_I03_ntransition) = 0;
    el(c.integers, CORVANE_I69_N_Nrepeats) = 200;
    el(c.properties, CORVANE_P63_height) = 5.0, el(c.properties, CORVANE_P64_twob) = 80.0;
    el(c.properties, CORVANE_P276_ssmaxRAT_tension) = 400.0;
    el(c.properties, CORVANE_P263_sworst_tension_ratchet) = 100.0;
    return c;
}

// The surface flaw under 0 -> 250 MPa tension at a steady 10 MPa pressure (end caps closed).
inline Case ratchet_pressure_case(int option)
{
    Case c = ratchet_surface_case(option);
    el(c.properties, CORVANE_P276_ssmaxRAT_tension) = 250;
    el(c.properties, CORVANE_P278_ssmaxRAT_pressure) = 10, el(c.properties, CORVANE_P275_ssminRAT_pressure) = 10;
    el(c.properties, CORVANE_P265_sworst_pressure_ratchet) = 10,
                     el(c.properties, CORVANE_P266_endcap_force_ratchet) = 1;
    return c;
}

// A 3 mm clad layer taken from the 20 mm wall, with its own tearing material (softer, less tough).
inline void add_clad_ratchet(Case& c)
{
    el(c.integers, CORVANE_I34_Nclad) = 1;
    el(c.properties, CORVANE_P67_www) = 17.0, el(c.properties, CORVANE_P101_ttclad) = 3.0;
    el(c.properties, CORVANE_P215_pois_ratchet_clad) = 0.3, el(c.properties, CORVANE_P217_yield_ratchet_clad) = 300.0,
                     el(c.properties, CORVANE_P218_ult_ratchet_clad) = 450.0,
                     el(c.properties, CORVANE_P219_tough_ratchet_clad) = 200.0;
    el(c.properties, CORVANE_P213_aj1_ratchet_clad) = 100.0, el(c.properties, CORVANE_P214_damax_ratchet_clad) = 2.0;
}

}  // namespace corvane_test
