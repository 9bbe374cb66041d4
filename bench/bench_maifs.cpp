// Option 8 (maximum allowable initial flaw size, service fatigue) through CORVANE_V4: the example case
// (a surface flaw on the outside of a 300 x 20 mm pipe, a 20-block service spectrum, a 25-year design
// life) with the maximum axial stress raised by half, 150 to 292.5 MPa over the blocks. Counters: trial
// runs of the search (the run at the result not counted), halvings, the size found and the bound code
// (0: inside the bracket). The second case asks for FAD output as well (the details file goes to a
// temporary folder). Option 9 (the same search over reeling, installation and service) on the reeling
// case of the entry benchmarks, FAD output off and on. Option 8 under hundreds of millions to billions
// of cycles a period: the largest high-cycle searches the growth work limit accepts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/elements.hpp"
#include "corvane.h"
#include "critical/maifs.hpp"
#include "entry_cases.hpp"
#include "support/example_case.hpp"

using corvane::el;

namespace {

// Option 8: the example case with the maximum axial stress raised by half; option 9: the reeling case.
corvane_test::Case search_case(int option)
{
    if (option == 9) return corvane_bench::entry_case(9);
    corvane_test::Case c;
    el(c.integers, CORVANE_I02_ioption) = 8;
    for (int b = 0; b < 20; ++b) c.column(28)[b] *= 1.5;
    return c;
}

// Runs the case's search, one call an iteration, and counts its trial runs and the size it found.
const corvane::MaifsOutcome& run_search(benchmark::State& state, corvane_test::Case& c)
{
    for (auto _ : state) {
        c.call_with(CORVANE_V4);
        benchmark::DoNotOptimize(el(c.properties, CORVANE_P200_allowable_size));
    }
    if (el(c.iout, CORVANE_IOUT_STOPPED) != 0) state.SkipWithError("the analysis stopped");
    const auto& o = corvane::maifs_last_outcome();
    state.counters["trial_runs"] = o.trial_runs;
    state.counters["size_mm"] = el(c.properties, CORVANE_P200_allowable_size);
    return o;
}

void search(benchmark::State& state, int option, int nfad)
{
    corvane_test::Case c = search_case(option);
    el(c.integers, CORVANE_I04_NFAD_control) = nfad;
    const auto& o = run_search(state, c);
    state.counters["halvings"] = o.halvings;
    state.counters["bound_exit"] = o.exit_code;  // 0: the size lies inside the bracket
}

// The search with FAD output, its details file in a temporary folder.
void search_with_fad(benchmark::State& state, int option)
{
    const auto previous = std::filesystem::current_path();
    const auto dir = std::filesystem::temp_directory_path() / ("corvane_bench_maifs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    search(state, option, 1);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}

void BM_Option8SurfaceFlaw20Blocks25Years(benchmark::State& state) { search(state, 8, 0); }
BENCHMARK(BM_Option8SurfaceFlaw20Blocks25Years)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Option8SurfaceFlaw20Blocks25YearsFadOutput(benchmark::State& state) { search_with_fad(state, 8); }
BENCHMARK(BM_Option8SurfaceFlaw20Blocks25YearsFadOutput)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Option9ReelingCase(benchmark::State& state) { search(state, 9, 0); }
BENCHMARK(BM_Option9ReelingCase)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Option9ReelingCaseFadOutput(benchmark::State& state) { search_with_fad(state, 9); }
BENCHMARK(BM_Option9ReelingCaseFadOutput)->Unit(benchmark::kMillisecond)->Iterations(5);

// Option 8 on the example case (20 blocks, 21,000 cycles a period, 25-year design life) with the cycles
// scaled by the argument: 10,000 gives 210 million cycles a period, 66,700 1.4 billion and 150,000 3.2
// billion, the costliest search the growth work limit accepts on this spectrum in a scan of factors
// (3 x 10^5 ends with code 203). A flaw that grows breaks within its first period after up to 200,000
// sub-steps; the search finds the largest flaw that does not grow. Counters as above, with the stop
// code of the run at the result (203: the work limit).
void BM_Option8HighCycles(benchmark::State& state)
{
    corvane_test::Case c;
    el(c.integers, CORVANE_I02_ioption) = 8;
    el(c.integers, CORVANE_I04_NFAD_control) = 0;
    el(c.properties, CORVANE_P84_CYCLES_factor) = static_cast<double>(state.range(0));
    run_search(state, c);
    state.counters["lstop"] = el(c.iout, CORVANE_IOUT_lstop);
}
BENCHMARK(BM_Option8HighCycles)
    ->ArgName("cycles_factor")
    ->Arg(10'000)
    ->Arg(66'700)
    ->Arg(150'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
