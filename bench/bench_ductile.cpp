// The ductile-tearing options through the exported entry CORVANE_V4: option 13 (critical size with
// ductile instability), 14 (load capacity) and 15 (final size after tearing), for a surface and an
// embedded flaw in plain and clad pipe, FAD output off. The counter "J" is the number of J estimations
// one call makes.
#include <benchmark/benchmark.h>

#include <string>

#include "core/elements.hpp"
#include "corvane.h"
#include "growth/services.hpp"
#include "support/example_case.hpp"

using corvane::el;

namespace {

using corvane_test::Case;

long j_count = 0;
corvane::GrowthServices library_services;

void counted_j(const corvane::JEstimateArgs& args, corvane::JEstimateFrame& out)
{
    ++j_count;
    library_services.j_estimate(args, out);
}

void counted_j_clad(const corvane::JEstimateArgs& args, corvane::JEstimateFrame& out)
{
    ++j_count;
    library_services.j_estimate_clad(args, out);
}

void run_case(benchmark::State& state, int option, int nccode, int nclad)
{
    library_services = corvane::default_growth_services();
    corvane::GrowthServices counting = library_services;
    counting.j_estimate = counted_j;
    counting.j_estimate_clad = counted_j_clad;
    corvane::ScopedGrowthServices scoped(counting);

    Case c = corvane_test::ductile_case(option, nccode, nclad);
    j_count = 0;
    c.call_with(CORVANE_V4);
    if (c.iout[CORVANE_IOUT_STOPPED - 1] == 1) {
        state.SkipWithError("the call ended by an internal stop");
        return;
    }
    const long per_call = j_count;
    for (auto _ : state) {
        c.call_with(CORVANE_V4);
        benchmark::DoNotOptimize(c.outputs.data());
    }
    state.counters["J"] = static_cast<double>(per_call);
    state.counters["status"] = c.iout[CORVANE_IOUT_lflag - 1];
}

void BM_Option13(benchmark::State& s, int nccode, int nclad) { run_case(s, 13, nccode, nclad); }
void BM_Option14(benchmark::State& s, int nccode, int nclad) { run_case(s, 14, nccode, nclad); }
void BM_Option15(benchmark::State& s, int nccode, int nclad) { run_case(s, 15, nccode, nclad); }

BENCHMARK_CAPTURE(BM_Option13, SurfacePlain, 3, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Option13, SurfaceClad, 3, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Option13, EmbeddedPlain, 7, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Option13, EmbeddedClad, 7, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Option14, SurfacePlain, 3, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Option14, SurfaceClad, 3, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Option14, EmbeddedPlain, 7, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Option14, EmbeddedClad, 7, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Option15, SurfacePlain, 3, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Option15, SurfaceClad, 3, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Option15, EmbeddedPlain, 7, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Option15, EmbeddedClad, 7, 1)->Unit(benchmark::kMillisecond);

}  // namespace
