// Option 8 (maximum allowable initial flaw size, service fatigue) through CORVANE_V4: a surface flaw
// on the outside of a 300 x 20 mm pipe, a 20-block service spectrum and a 25-year design life.
// Maximum axial stress 150 to 292.5 MPa over the blocks. Counters: trial runs of the search (the run at
// the result not counted), halvings, the size found and the bound code (0: inside the bracket).
#include <benchmark/benchmark.h>

#include <vector>

#include "corvane.h"

#include "critical/maifs.hpp"

namespace {

struct Option8Case {
    std::vector<int> integers = std::vector<int>(100, 0);
    std::vector<double> properties = std::vector<double>(300, 0.0);
    std::vector<std::vector<double>> curves = std::vector<std::vector<double>>(16, std::vector<double>(101, 0.0));
    std::vector<double> reel_strain = std::vector<double>(100, 0.0);
    std::vector<std::vector<double>> blocks = std::vector<std::vector<double>>(20, std::vector<double>(1000, 0.0));
    std::vector<std::vector<double>> profiles = std::vector<std::vector<double>>(6, std::vector<double>(101, 0.0));
    std::vector<double> outputs = std::vector<double>(100, 0.0);
    std::vector<std::vector<double>> damage = std::vector<std::vector<double>>(4, std::vector<double>(3000, 0.0));
    std::vector<double> fac_curves = std::vector<double>(CORVANE_FAC_CURVES_SIZE, 0.0);
    std::vector<double> assess_point = std::vector<double>(CORVANE_ASSESS_POINT_SIZE, 0.0);
    std::vector<double> vals_max = std::vector<double>(CORVANE_VALS_MAX_SIZE, 0.0);
    std::vector<int> iout = std::vector<int>(101, 0);

    int& i(int e) { return integers[e - 1]; }
    double& p(int e) { return properties[e - 1]; }
    std::vector<double>& column(int arg) { return blocks[arg - 20]; }
    std::vector<double>& profile(int arg) { return profiles[arg - 40]; }

    Option8Case()
    {
        i(1) = 1;    // millimetres, MPa
        i(2) = 8;
        i(3) = 1;    // follow the flaw through the wall
        i(4) = 0;    // no FAD output
        i(7) = 25;   // design life, years
        i(11) = 3;   // surface flaw, outside
        i(18) = 20;  // service blocks
        i(19) = 1, i(20) = 2, i(23) = 1, i(24) = 2;
        i(63) = 1, i(65) = 1, i(67) = 1, i(68) = 1, i(70) = 1, i(71) = 1;
        p(1) = 0.3, p(2) = 207000, p(3) = 1, p(4) = 10, p(5) = 450;
        p(6) = 450, p(7) = 535, p(8) = 200;
        p(30) = 0.3, p(31) = 207000, p(37) = 1, p(38) = 10, p(39) = 450;
        p(204) = 207000, p(210) = 1, p(211) = 10, p(212) = 450;
        p(279) = 1, p(280) = 12, p(281) = 500, p(282) = 1, p(283) = 12, p(284) = 500;
        p(285) = 500, p(286) = 500;
        p(63) = 3, p(64) = 30;
        p(67) = 20, p(69) = 300, p(270) = 20;
        p(44) = 15, p(45) = 8, p(46) = 1, p(272) = 1;
        for (int e : {23, 53, 58}) p(e) = 2.0;
        for (int e : {24, 25, 54, 55, 59, 60}) p(e) = 5.21e-10;
        for (int e : {26, 27, 56, 57, 61, 62}) p(e) = 3.0;
        p(40) = 200, p(41) = 100, p(255) = 10, p(256) = 1;
        p(42) = 1, p(43) = 1, p(84) = 1;
        profile(40)[1] = 1, profile(41)[0] = 1, profile(41)[1] = 1;
        profile(42)[1] = 1, profile(43)[0] = 1, profile(43)[1] = 0.8;
        for (int b = 0; b < 20; ++b) {
            column(20)[b] = 100.0 * (b + 1);
            column(28)[b] = 150.0 + 7.5 * b, column(29)[b] = 20.0;
        }
    }

    void call()
    {
        auto c = [this](int arg) { return curves[arg - 3].data(); };
        auto b = [this](int arg) { return column(arg).data(); };
        auto pr = [this](int arg) { return profile(arg).data(); };
        CORVANE_V4(integers.data(), properties.data(), c(3), c(4), c(5), c(6), c(7), c(8), c(9), c(10), c(11),
                   c(12), c(13), c(14), c(15), c(16), c(17), c(18), reel_strain.data(), b(20), b(21), b(22), b(23),
                   b(24), b(25), b(26), b(27), b(28), b(29), b(30), b(31), b(32), b(33), b(34), b(35), b(36), b(37),
                   b(38), b(39), pr(40), pr(41), pr(42), pr(43), pr(44), pr(45), outputs.data(), damage[0].data(),
                   damage[1].data(), damage[2].data(), damage[3].data(), fac_curves.data(), assess_point.data(),
                   vals_max.data(), iout.data());
    }
};

void BM_Option8SurfaceFlaw20Blocks25Years(benchmark::State& state)
{
    Option8Case c;
    for (auto _ : state) {
        c.call();
        benchmark::DoNotOptimize(c.properties[199]);
    }
    if (c.iout[40] != 0) state.SkipWithError("the analysis stopped");
    const auto& o = corvane::maifs_last_outcome();
    state.counters["trial_runs"] = o.trial_runs;
    state.counters["halvings"] = o.halvings;
    state.counters["size_mm"] = c.properties[199];
    state.counters["bound_exit"] = o.exit_code;  // 0: the size lies inside the bracket
}
BENCHMARK(BM_Option8SurfaceFlaw20Blocks25Years)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
