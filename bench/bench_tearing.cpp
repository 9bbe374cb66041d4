// One stable-tear search (each point of the scan and the refinement is a full J estimation) and one
// FAD curve build (100 load steps) for a surface flaw in plain pipe.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "collapse_j/assessment.hpp"
#include "collapse_j/j_estimate.hpp"
#include "collapse_j/tearing.hpp"
#include "stress_intensity/coef_tables.hpp"

using namespace corvane;

namespace {

struct Setup {
    double Rm = 0.2, t = 0.02, E = 207000.0, nu = 0.3, sy = 450.0;
    std::array<double, 101> cs{}, cep{};
    std::array<double, 100> x{}, mem{}, bend{}, res{}, prof{};
    std::string word = "SC02", variant = "SC02_1";
    int rs = 0;

    Setup()
    {
        for (int i = 0; i < 101; ++i) {
            cs[i] = 250.0 + i * 650.0 / 99.0;
            cep[i] = 0.002 * std::pow(cs[i] / 470.0, 12.0);
        }
        for (int i = 0; i < 100; ++i) {
            x[i] = i / 99.0;
            mem[i] = 1.0;
            bend[i] = 1.0 - 0.1 * x[i];
            res[i] = 100.0 * (1.0 - 2.0 * x[i]);
            prof[i] = 300.0;
        }
        prepare_j_tables(1, 21.0);
    }
};

Setup& setup()
{
    static Setup s;
    return s;
}

// arrest: fraction of damax at which the resistance line meets the applied J (1: J at damax
// doubled, an early arrest; 0.9: a scan of about 90 points before the refinement).
void stable_tear(benchmark::State& state, double arrest)
{
    Setup& s = setup();
    const double a = 0.004, c = 0.02, damax = 0.002;
    double j[3];
    JEstimateArgs args{.acrack = a,
                       .ccrack = c,
                       .yyyshift = 0.0,
                       .wall = s.t,
                       .rmean = s.Rm,
                       .tension = 300.0,
                       .stress_extra = 0.0,
                       .bending = 0.0,
                       .pressure = 0.0,
                       .endcap_force = 1.0,
                       .stress_resultant = 300.0,
                       .xpos100 = s.x.data(),
                       .stress_total100 = s.prof.data(),
                       .stress_primary100 = s.prof.data(),
                       .pois = s.nu,
                       .elmod = s.E,
                       .curve_stress = s.cs.data(),
                       .curve_plstrain = s.cep.data(),
                       .sy = s.sy,
                       .flag = 1,
                       .nccode = 3,
                       .error_word = 0};
    JEstimateFrame start{s.rs, s.word, s.variant, j[0], j[1], j[2]};
    j_estimate(args, start);
    double jend[3];
    args.acrack = a + arrest * damax;
    JEstimateFrame end{s.rs, s.word, s.variant, jend[0], jend[1], jend[2]};
    j_estimate(args, end);
    // Tearing initiates at half the applied J and arrests well before damax.
    const double j1c = j[0] / 2.0, dai = j1c / (2.0 * s.sy);
    const double top = arrest < 1.0 ? jend[0] : 2.0 * jend[0];
    const double aj1 = (top - j1c) / (arrest * damax - dai), aj0 = j1c - aj1 * dai;
    int status = 0;
    const TearCase in{.base = {.E = s.E, .nu = s.nu, .sy = s.sy, .aj0 = aj0, .aj1 = aj1, .damax = damax, .j1c = j1c},
                      .reserved = 1,
                      .curve_stress = s.cs.data(),
                      .curve_plstrain = s.cep.data(),
                      .Rm = s.Rm,
                      .t = s.t,
                      .nccode = 3};
    const TearLoads loads{.axial = 300.0,
                          .endcap = 1.0,
                          .resultant = 300.0,
                          .xpos = s.x.data(),
                          .total = s.prof.data(),
                          .primary = s.prof.data()};
    for (auto _ : state) {
        const double da = tear_point1_plain(in, dai, a, c, 0.0, loads, s.rs, s.word, s.variant, status);
        benchmark::DoNotOptimize(da);
    }
}
void BM_StableTearEarlyArrest(benchmark::State& state) { stable_tear(state, 1.0); }
void BM_StableTearLongScan(benchmark::State& state) { stable_tear(state, 0.9); }
BENCHMARK(BM_StableTearEarlyArrest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableTearLongScan)->Unit(benchmark::kMillisecond);

void BM_FadCurveBuild(benchmark::State& state)
{
    Setup& s = setup();
    std::vector<double> kr(kFadArraySize), lr(kFadArraySize);
    std::array<double, 100> prim{}, tot{};
    double resultant = 0.0;
    const AssessCase in{.c = 0.02,
                        .t = s.t,
                        .Rm = s.Rm,
                        .tc = 0.0,
                        .sigma_m = 150.0,
                        .sigma_b = 100.0,
                        .p = 5.0,
                        .endcap = 1.0,
                        .curve_stress = s.cs.data(),
                        .curve_plstrain = s.cep.data(),
                        .E = s.E,
                        .E_w = s.E,
                        .nu = s.nu,
                        .nccode = 3,
                        .nshakedown = 0,
                        .nclad = 0,
                        .xpos = s.x.data(),
                        .membrane = s.mem.data(),
                        .bending = s.bend.data(),
                        .residual = s.res.data(),
                        .sy = s.sy,
                        .sy_clad = s.sy,
                        .E_clad = s.E,
                        .nu_clad = s.nu,
                        .nu_w = s.nu,
                        .Ep_w = s.E / 0.91,
                        .jmat_base = 0.1,
                        .jmat_clad = 0.1};
    for (auto _ : state) {
        double a = 0.004, lig = 0.0;
        AssessFrame fr{s.rs, a, lig, nullptr, prim.data(), tot.data(), resultant, s.word, s.variant};
        fad_curve_build(in, fr, {kr.data(), lr.data(), 1, 1});
        benchmark::DoNotOptimize(kr.data());
    }
}
BENCHMARK(BM_FadCurveBuild)->Unit(benchmark::kMillisecond);

}  // namespace
