// J estimate at the crack-front points: one call per iteration, for a surface, an embedded and a
// through-wall flaw in plain and clad pipe (the growth runs make thousands of these per run).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "collapse_j/j_estimate.hpp"
#include "stress_intensity/coef_tables.hpp"

using namespace corvane;

namespace {

struct Setup {
    std::vector<double> cs = std::vector<double>(101), cp = std::vector<double>(101);
    std::vector<double> x = std::vector<double>(100), primary = std::vector<double>(100),
                        total = std::vector<double>(100);
    Setup()
    {
        for (int i = 0; i < 100; ++i) {
            cs[i] = 300.0 + 600.0 * i / 99.0;
            cp[i] = 0.002 * std::pow(cs[i] / 450.0, 10.0);
            x[i] = i / 99.0;
            primary[i] = 200.0 + 80.0 * (1.0 - 2.0 * x[i]);
            total[i] = primary[i] + 60.0 * std::cos(3.0 * x[i]);
        }
        prepare_j_tables(1, 21.0);
    }
};

struct Flaw {
    int code;
    double a, c, offset;
    const char* word;
    const char* variant;
};

const Flaw kFlaws[3] = {{3, 4.0, 12.0, 0.0, "SC02", "SC02_1"},
                        {7, 1.5, 10.0, 4.0, "EC02", "EC02  "},
                        {8, 40.0, 0.0, 0.0, "THRU", "THRU  "}};

void BM_JEstimate(benchmark::State& state)
{
    static Setup s;
    const Flaw& f = kFlaws[state.range(0)];
    const bool clad = state.range(1) != 0;
    static int run_status = 0;  // tables prepared once for the whole program
    double mean = 200.0;
    double j1 = 0, j2 = 0, j3 = 0;
    const JEstimateArgs args{.acrack = f.a,
                             .ccrack = f.c,
                             .yyyshift = f.offset,
                             .wall = 15.0,
                             .ttclad = 3.0,
                             .rmean = 150.0,
                             .tension = 200.0,
                             .stress_extra = 0.0,
                             .bending = 80.0,
                             .pressure = 10.0,
                             .endcap_force = 1.0,
                             .stress_resultant = mean,
                             .xpos100 = s.x.data(),
                             .stress_total100 = s.total.data(),
                             .stress_primary100 = s.primary.data(),
                             .pois = 0.3,
                             .elmod = 207000.0,
                             .pois_clad = 0.3,
                             .elmod_clad = 195000.0,
                             .curve_stress = s.cs.data(),
                             .curve_plstrain = s.cp.data(),
                             .sy = 450.0,
                             .sy_clad = 400.0,
                             .flag = 0,
                             .nccode = f.code,
                             .error_word = 0};
    for (auto _ : state) {
        std::string w = f.word, v = f.variant;
        JEstimateFrame out{run_status, w, v, j1, j2, j3};
        if (clad)
            j_estimate_clad(args, out);
        else
            j_estimate(args, out);
        benchmark::DoNotOptimize(j1);
        benchmark::DoNotOptimize(j2);
        benchmark::DoNotOptimize(j3);
    }
}

}  // namespace

BENCHMARK(BM_JEstimate)
    ->ArgNames({"flaw", "clad"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMicrosecond);
