// Lr of a surface flaw under combined axial, bending and pressure loads, plain and clad pipe.
#include <benchmark/benchmark.h>

#include "collapse_j/limit_load.hpp"

namespace {

void BM_LimitLoadPlainSurface(benchmark::State& state)
{
    const int code = static_cast<int>(state.range(0));
    double a = 3.0, p = 12.0, ax = 80.0, b = 150.0, Lr = 0.0;
    for (auto _ : state) {
        corvane::limit_load_plain(code, a, 40.0, 150.0, 15.0, 0.0, p, 1.0, ax, 0.0, b, 450.0, Lr);
        benchmark::DoNotOptimize(Lr);
    }
}
BENCHMARK(BM_LimitLoadPlainSurface)->Arg(3)->Arg(4);

void BM_LimitLoadCladSurface(benchmark::State& state)
{
    const int code = static_cast<int>(state.range(0));
    const double depth = static_cast<double>(state.range(1));  // within the near layer or crossing
    double a = depth, d = 0.0, p = 12.0, ax = 80.0, b = 150.0, Lr = 0.0;
    for (auto _ : state) {
        corvane::limit_load_clad(code, a, 40.0, 150.0, 15.0, 3.0, d, p, 1.0, ax, 0.0, b, 450.0, 320.0, Lr);
        benchmark::DoNotOptimize(Lr);
    }
}
BENCHMARK(BM_LimitLoadCladSurface)->Args({3, 3})->Args({3, 13})->Args({4, 2})->Args({4, 5});

void BM_LimitLoadSingleLoad(benchmark::State& state)
{
    double a = 3.0, p = 0.0, ax = 0.0, b = 150.0, Lr = 0.0;
    for (auto _ : state) {
        corvane::limit_load_plain(3, a, 40.0, 150.0, 15.0, 0.0, p, 1.0, ax, 0.0, b, 450.0, Lr);
        benchmark::DoNotOptimize(Lr);
    }
}
BENCHMARK(BM_LimitLoadSingleLoad);

}  // namespace
