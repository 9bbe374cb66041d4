// Reeling options through CORVANE_V4 on the example case (a surface flaw on the outside of a 300 x 20 mm
// pipe, a 20-block service spectrum, a 25-year design life) with pre-service reeling at 2 % strain:
// option 6 (10 reels, 20 installation blocks, 25 years of service) for plain and clad pipe, and the
// option-9 search over the same phases. Counters: the final height of option 6; the trial runs and the
// size found by option 9. Option 2 with 10 to 1000 reels gives the cost of one reel of the reeling
// phase (the installation and service phases cost the same whatever the reels).
#include <benchmark/benchmark.h>

#include "core/elements.hpp"
#include "corvane.h"
#include "critical/maifs.hpp"
#include "entry_cases.hpp"
#include "support/example_case.hpp"

using corvane::el;

namespace {

corvane_test::Case reeling(int option, bool clad) { return corvane_bench::entry_case(option, clad); }

// The case through the entry once per iteration; false (the benchmark marked) when it stopped.
bool call_repeatedly(benchmark::State& state, corvane_test::Case& c)
{
    for (auto _ : state) {
        c.call_with(CORVANE_V4);
        benchmark::DoNotOptimize(c.outputs.data());
    }
    if (el(c.iout, CORVANE_IOUT_STOPPED) == 0) return true;
    state.SkipWithError("the analysis stopped");
    return false;
}

void run_option6(benchmark::State& state, bool clad)
{
    corvane_test::Case c = reeling(6, clad);
    if (!call_repeatedly(state, c)) return;
    state.counters["a1ser_mm"] = el(c.outputs, CORVANE_O07_a1ser);
    state.counters["lstop"] = el(c.iout, CORVANE_IOUT_lstop);
}

void BM_Option6Plain(benchmark::State& state) { run_option6(state, false); }
void BM_Option6Clad(benchmark::State& state) { run_option6(state, true); }
BENCHMARK(BM_Option6Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Option6Clad)->Unit(benchmark::kMillisecond);

void BM_Option9Plain(benchmark::State& state)
{
    corvane_test::Case c = reeling(9, false);
    if (!call_repeatedly(state, c)) return;
    const auto& o = corvane::maifs_last_outcome();
    state.counters["trial_runs"] = o.trial_runs;
    state.counters["size_mm"] = el(c.properties, CORVANE_P200_allowable_size);
    state.counters["bound_exit"] = o.exit_code;
}
BENCHMARK(BM_Option9Plain)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Option2Reels(benchmark::State& state)
{
    corvane_test::Case c = reeling(2, false);
    el(c.integers, CORVANE_I05_nreels) = static_cast<int>(state.range(0));
    el(c.properties, CORVANE_P65_efiber) = 0.3;  // a strain and a flaw that last 1000 reels
    el(c.properties, CORVANE_P63_height) = 0.5;
    if (!call_repeatedly(state, c)) return;
    state.counters["a1reel_mm"] = el(c.outputs, CORVANE_O01_a1reel);
    state.counters["lstop"] = el(c.iout, CORVANE_IOUT_lstop);
}
BENCHMARK(BM_Option2Reels)->ArgName("reels")->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
