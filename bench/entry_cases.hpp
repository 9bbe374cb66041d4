#pragma once
// One well-posed analysis case for every option 1 to 15 of the exported entry CORVANE_V4, FAD output
// off, shared by the entry benchmarks (and handy for comparing two builds case by case).
//   1, 5     the example case: a 3 x 30 mm outside surface flaw, 20-block service spectrum, computed
//            weld profiles (plain or clad 17 + 3 mm pipe)
//   3        the same flaw assessed under its own worst loads (critical size without tearing)
//   2, 4, 6, 7, 9   the reeling case: 2 % reeling strain, 10 reels, 20 installation blocks
//   8        the example case with the maximum axial stress raised by half (allowable flaw search)
//   10, 11          a 5 x 80 mm surface flaw in a 1000 x 20 mm pipe under 0 -> 250 MPa ratcheting
//                   tension at a steady 10 MPa pressure
//   12              the same flaw under 0 -> 400 MPa tension alone over a 200-block design life
//   13, 14, 15      the ductile-tearing case: a 4 mm surface flaw under worst tension, bending, pressure
#include "core/elements.hpp"
#include "support/example_case.hpp"
#include "support/ratchet_case.hpp"

namespace corvane_bench {

using corvane::el;
using corvane_test::Case;

inline Case entry_case(int option, bool clad = false)
{
    Case c;
    switch (corvane_test::option_family(option)) {
    case corvane_test::OptionFamily::Reeling:
        c = corvane_test::reeling_case();
        el(c.integers, CORVANE_I17_nblock_install) = 20;
        for (int b = 0; b < 20; ++b) {
            c.column(21)[b] = 50.0;
            c.column(22)[b] = 40.0 + 5.0 * b;
            c.column(23)[b] = 10.0;
        }
        if (clad) corvane_test::add_clad_reeling(c, 3.0);
        break;
    case corvane_test::OptionFamily::Ratchet:
        c = option == 12 ? corvane_test::ratchet_surface_case(option) : corvane_test::ratchet_pressure_case(option);
        break;
    case corvane_test::OptionFamily::Ductile:
        c = corvane_test::ductile_case(option, 3, clad ? 1 : 0);
        break;
    case corvane_test::OptionFamily::Service:
        el(c.integers, CORVANE_I19_Nmembrane) = 0, el(c.integers, CORVANE_I23_Npipebend) = 0;
        if (clad) el(c.integers, CORVANE_I34_Nclad) = 1, el(c.properties, CORVANE_P101_ttclad) = 3;
        if (option == 3)
            el(c.properties, CORVANE_P259_sworst_tension) = 250, el(c.properties, CORVANE_P260_sworst_pipebend) = 150,
                             el(c.properties, CORVANE_P261_sworst_pressure) = 10,
                             el(c.properties, CORVANE_P262_endcap_force) = 1, el(c.properties, CORVANE_P08_xkc) = 100;
        if (option == 8)
            for (int b = 0; b < 20; ++b) c.column(28)[b] *= 1.5;
        break;
    }
    el(c.integers, CORVANE_I02_ioption) = option;
    return c;
}

}  // namespace corvane_bench
