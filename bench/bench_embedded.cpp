// One embedded-flaw K evaluation on a 100-point through-wall profile, away from the surfaces
// (one EC02 evaluation) and near the reference surface (three evaluations with blending).
#include <benchmark/benchmark.h>

#include <string>

#include "core/state.hpp"
#include "stress_intensity/ksol.hpp"

namespace {

struct Profile {
    double x[100], s[100];
    Profile()
    {
        for (int i = 0; i < 100; ++i) {
            x[i] = i / 99.0;
            s[i] = 150.0 - 120.0 * x[i] + 30.0 * x[i] * x[i];
        }
    }
};

void run(benchmark::State& state, double p)
{
    const Profile pr;
    std::string word = "EC02", variant = "EC02  ";
    int status = 0;
    double K[4];
    for (auto _ : state) {
        corvane::ksol_flaw(status, 7, 1.5, 4.0, p, 20.0, word, variant, 400.0, 0.0, 0.0, 100, pr.x, pr.s, K);
        benchmark::DoNotOptimize(K);
    }
}

void BM_EmbeddedFlaw(benchmark::State& state) { run(state, 6.0); }
void BM_EmbeddedFlawNearSurface(benchmark::State& state) { run(state, 0.5); }

}  // namespace

BENCHMARK(BM_EmbeddedFlaw);
BENCHMARK(BM_EmbeddedFlawNearSurface);
