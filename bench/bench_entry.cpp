// One analysis case through the exported entry CORVANE_V4 for every option 1 to 15 (entry_cases.hpp),
// FAD output off; options 1, 3 and 5 on clad pipe too, and a call with no option (set-up and packing).
// The largest cases the entry takes: options 1 and 8 over 1000 blocks and (nearly) 1000 periods,
// plain and clad. Counters: life, the first size result of the option and whether the call stopped.
#include <benchmark/benchmark.h>

#include "core/elements.hpp"
#include "corvane.h"
#include "entry_cases.hpp"

using corvane::el;

namespace {

using corvane_test::Case;

void time_calls(benchmark::State& state, Case& c)
{
    for (auto _ : state) {
        c.call_with(CORVANE_V4);
        benchmark::DoNotOptimize(c.outputs.data());
    }
}

void run_case(benchmark::State& state, int option, bool clad)
{
    Case c = corvane_bench::entry_case(option, clad);
    c.call_with(CORVANE_V4);
    if (el(c.iout, CORVANE_IOUT_STOPPED) == 1) {
        state.SkipWithError("the call ended by an internal stop");
        return;
    }
    time_calls(state, c);
    state.counters["life"] = el(c.iout, CORVANE_IOUT_life);
    state.counters["a1ser"] = el(c.outputs, CORVANE_O07_a1ser);
    if (option == 3) state.counters["a1crit"] = el(c.outputs, CORVANE_O10_a1crit);
    if (option == 8 || option == 9 || option == 12)
        state.counters["allowable"] = el(c.properties, CORVANE_P200_allowable_size);
    if (option >= 10 && option <= 12) state.counters["a1ratchet"] = el(c.outputs, CORVANE_O14_a1ratchet);
}

// Options 1 and 8 (design life 990) over the 1000-block spectrum whose flaw lasts hundreds of periods.
void BM_ThousandBlocks(benchmark::State& state)
{
    const int option = static_cast<int>(state.range(0));
    Case c = corvane_test::thousand_block_case(option, state.range(1) != 0);
    el(c.properties, CORVANE_P84_CYCLES_factor) = corvane_test::kLongLifeCycles;
    if (option == 8) el(c.integers, CORVANE_I07_nyears) = 990;
    time_calls(state, c);
    state.counters["life"] = el(c.iout, CORVANE_IOUT_life);
    state.counters["lstop"] = el(c.iout, CORVANE_IOUT_lstop);
    if (option == 8) state.counters["allowable"] = el(c.properties, CORVANE_P200_allowable_size);
}

void BM_SetupOnlyPlain(benchmark::State& s) { run_case(s, 0, false); }
void BM_Option(benchmark::State& s) { run_case(s, static_cast<int>(s.range(0)), false); }
void BM_OptionClad(benchmark::State& s) { run_case(s, static_cast<int>(s.range(0)), true); }

BENCHMARK(BM_SetupOnlyPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Option)->ArgName("option")->DenseRange(1, 15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptionClad)->ArgName("option")->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThousandBlocks)
    ->ArgNames({"option", "clad"})
    ->ArgsProduct({{1, 8}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
