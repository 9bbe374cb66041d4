// Formatted writer: one 98-character through-wall row of the FAD details file (two I5 fields and
// eight blank-separated F10.5 fields), the list-directed record of the debug dump, and an echo
// listing row in the 12-character exponent field.
#include <benchmark/benchmark.h>

#include <string>

#include "core/fortran_format.hpp"

namespace {

void BM_FadRowF10_5(benchmark::State& state)
{
    const double values[8] = {29.5371, 12.7, 0.734512, 0.48112, 41.3377, 95.0, 0.0612, 0.2543};
    int step = 0;
    for (auto _ : state) {
        corvane::FormattedRecord row;
        row.i(step, 5).i(step, 5);
        for (double v : values) row.x().f(v * (1.0 + 1e-6 * step), 10, 5);
        benchmark::DoNotOptimize(row.str().data());
        step = (step + 1) % 1000;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FadRowF10_5);

void BM_ListDirectedRecord(benchmark::State& state)
{
    double v = 0.29999999999999999;
    for (auto _ : state) {
        corvane::ListRecord r;
        r << "p01:pois" << v;
        benchmark::DoNotOptimize(r.str().data());
        v += 1e-9;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ListDirectedRecord);

void BM_EchoRowE12_5(benchmark::State& state)
{
    int i = 1;
    for (auto _ : state) {
        corvane::FormattedRecord r;
        r.x(2).i(i, 4).x().e(i * 1.01, 12, 5).x().e(1e-8 * i * i * i, 12, 5);
        benchmark::DoNotOptimize(r.str().data());
        i = i % 100 + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EchoRowE12_5);

}  // namespace
