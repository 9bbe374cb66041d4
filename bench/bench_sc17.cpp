#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "stress_intensity/sc17.hpp"

using namespace corvane;

// Preparation of one instance's reference tables (once per run in an analysis).
static void BM_Sc17Prepare(benchmark::State& state)
{
    for (auto _ : state) {
        prep_sc17(Sc17Instance::A);
        sc17_deallocate(Sc17Instance::A);
    }
}
BENCHMARK(BM_Sc17Prepare)->Unit(benchmark::kMillisecond);

// One K evaluation of a surface flaw on a 100-point profile (membrane, bending and a
// weld residual-stress shape), tables prepared.
static void BM_Sc17Evaluate(benchmark::State& state)
{
    const double t = 20.0, a = 3.0, c = 12.0, lambda = 1.0 / (160.0 / t - 0.5);
    std::vector<double> s(100);
    for (int k = 0; k < 100; ++k) {
        const double x = k / 99.0;
        s[k] = 120.0 + 80.0 * (1 - 2 * x) + 150.0 * std::cos(3.0 * x);
    }
    int status = 0;
    double ka = 0, kb = 0, kb2 = 0;
    sc17_deallocate(Sc17Instance::A);
    for (auto _ : state) {
        sc17_entry(Sc17Instance::A,
                   2,
                   Sc17Flaw{.a = a, .c = c, .t = t, .lambda1 = lambda, .lambda = lambda},
                   Sc17K{.KA = ka, .KB = kb, .KB2 = kb2},
                   Sc17Profile{.sigma = s.data(), .delta = t / 99, .n = 100},
                   status,
                   -1);
        benchmark::DoNotOptimize(ka);
        benchmark::DoNotOptimize(kb);
    }
    sc17_deallocate(Sc17Instance::A);
}
BENCHMARK(BM_Sc17Evaluate)->Unit(benchmark::kMicrosecond);

// K evaluations as a growth run makes them: each step evaluates four profiles (uniform, membrane,
// bending, residual) on the flaw it starts from and on the flaw at its end, then both again; the
// flaw deepens and lengthens a little from step to step. State: steps per iteration.
static void BM_Sc17GrowthSteps(benchmark::State& state)
{
    const double t = 20.0, lambda = 1.0 / (160.0 / t - 0.5);
    std::vector<std::vector<double>> profiles(4, std::vector<double>(100));
    for (int k = 0; k < 100; ++k) {
        const double x = k / 99.0;
        profiles[0][k] = 1.0;
        profiles[1][k] = 100.0;
        profiles[2][k] = 80.0 * (1 - 2 * x);
        profiles[3][k] = 150.0 * std::cos(3.0 * x);
    }
    const int steps = static_cast<int>(state.range(0));
    int status = 0;
    double ka = 0, kb = 0, kb2 = 0;
    sc17_deallocate(Sc17Instance::A);
    for (auto _ : state) {
        for (int step = 0; step < steps; ++step) {
            const double a0 = 0.8 * (1 + 0.01 * step), c0 = 2.5 * (1 + 0.005 * step);
            const double flaws[4][2] = {{a0, c0}, {a0 * 1.01, c0 * 1.005}, {a0, c0}, {a0 * 1.01, c0 * 1.005}};
            for (const auto& f : flaws) {
                for (const auto& s : profiles) {
                    sc17_entry(Sc17Instance::A,
                               2,
                               Sc17Flaw{.a = f[0], .c = f[1], .t = t, .lambda1 = lambda, .lambda = lambda},
                               Sc17K{.KA = ka, .KB = kb, .KB2 = kb2},
                               Sc17Profile{.sigma = s.data(), .delta = t / 99, .n = 100},
                               status,
                               -1);
                    benchmark::DoNotOptimize(ka);
                    benchmark::DoNotOptimize(kb);
                }
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * steps * 16);
    sc17_deallocate(Sc17Instance::A);
}
BENCHMARK(BM_Sc17GrowthSteps)->Arg(200)->Unit(benchmark::kMillisecond);
