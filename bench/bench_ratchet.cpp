// Options 11 and 12 (ratcheting) through CORVANE_V4. Option 11: 1000 blocks of one repeated cycle on a
// 1000 x 20 mm pipe, a through-wall flaw (0 -> 50 MPa tension) and a surface flaw 4 x 40 mm (0 -> 150
// MPa), elastic and elastic-plastic step, plain and clad (17 + 3 mm) pipe. Option 12: a surface flaw
// 5 x 80 mm under 0 -> 400 MPa over a 200-block design life. Counters: blocks survived, size, trial runs.
#include <benchmark/benchmark.h>

#include "core/elements.hpp"
#include "corvane.h"
#include "critical/maifs.hpp"
#include "support/ratchet_case.hpp"

using corvane::el;

namespace {

corvane_test::Case option11(int nccode, int nelastic, int nclad)
{
    corvane_test::Case c = corvane_test::ratchet_case(11);
    el(c.integers, CORVANE_I11_nccode) = nccode;
    el(c.integers, CORVANE_I66_Nelastic) = nelastic;
    if (nccode == 3) {
        el(c.properties, CORVANE_P63_height) = 4.0, el(c.properties, CORVANE_P64_twob) = 40.0;
        el(c.properties, CORVANE_P276_ssmaxRAT_tension) = 150.0;
    }
    if (nclad == 1) corvane_test::add_clad_ratchet(c);
    return c;
}

void BM_Option11(benchmark::State& state)
{
    corvane_test::Case c = option11(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                    static_cast<int>(state.range(2)));
    for (auto _ : state) {
        c.call_with(CORVANE_V4);
        benchmark::DoNotOptimize(c.outputs[14]);
    }
    if (el(c.iout, CORVANE_IOUT_STOPPED) != 0) state.SkipWithError("the analysis stopped");
    state.counters["blocks"] = el(c.iout, CORVANE_IOUT_life);
    state.counters["a1_mm"] = el(c.outputs, CORVANE_O14_a1ratchet);
}
BENCHMARK(BM_Option11)
    ->ArgNames({"code", "plastic", "clad"})
    ->ArgsProduct({{8, 3}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_Option12SurfaceFlaw200Blocks(benchmark::State& state)
{
    corvane_test::Case c = corvane_test::ratchet_surface_case(12);
    for (auto _ : state) {
        c.call_with(CORVANE_V4);
        benchmark::DoNotOptimize(el(c.properties, CORVANE_P200_allowable_size));
    }
    if (el(c.iout, CORVANE_IOUT_STOPPED) != 0) state.SkipWithError("the analysis stopped");
    const auto& o = corvane::maifs_last_outcome();
    state.counters["trial_runs"] = o.trial_runs;
    state.counters["size_mm"] = el(c.properties, CORVANE_P200_allowable_size);
}
BENCHMARK(BM_Option12SurfaceFlaw200Blocks)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
