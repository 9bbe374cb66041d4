// One analysis case through the exported entry CORVANE_V4: a surface flaw under a 20-block service
// spectrum, option 1 (life to failure) and option 5 (final size after 25 periods), plain and clad pipe;
// option 3 (critical size without tearing under the worst loads), FAD output off.
#include <benchmark/benchmark.h>

#include <vector>

#include "corvane.h"

namespace {

struct Case {
    std::vector<int32_t> ints = std::vector<int32_t>(100, 0);
    std::vector<double> props = std::vector<double>(300, 0.0);
    std::vector<std::vector<double>> tables = std::vector<std::vector<double>>(16, std::vector<double>(101, 0.0));
    std::vector<double> reel = std::vector<double>(100, 0.0);
    std::vector<std::vector<double>> blocks = std::vector<std::vector<double>>(20, std::vector<double>(1000, 0.0));
    std::vector<std::vector<double>> profiles = std::vector<std::vector<double>>(6, std::vector<double>(101, 0.0));
    std::vector<double> outputs = std::vector<double>(100, 0.0);
    std::vector<std::vector<double>> damage = std::vector<std::vector<double>>(4, std::vector<double>(3000, 0.0));
    std::vector<double> fac = std::vector<double>(CORVANE_FAC_CURVES_SIZE, 0.0);
    std::vector<double> points = std::vector<double>(CORVANE_ASSESS_POINT_SIZE, 0.0);
    std::vector<double> vals = std::vector<double>(CORVANE_VALS_MAX_SIZE, 0.0);
    std::vector<int32_t> iout = std::vector<int32_t>(CORVANE_IOUT_SIZE, 0);

    int32_t& i(int e) { return ints[e - 1]; }
    double& p(int e) { return props[e - 1]; }

    Case(int option, bool clad)
    {
        i(1) = 1, i(2) = option, i(3) = 1, i(7) = 25, i(11) = 3, i(18) = 20;
        i(19) = 0, i(23) = 0;  // weld profiles
        i(55) = 0, i(63) = 1, i(65) = 1, i(67) = 1, i(68) = 1, i(70) = 1, i(71) = 1;
        p(1) = 0.3, p(2) = 207000, p(3) = 1, p(4) = 10, p(5) = 450, p(6) = 450, p(7) = 535, p(8) = 200;
        p(30) = 0.3, p(31) = 207000, p(37) = 1, p(38) = 10, p(39) = 450;
        p(204) = 207000, p(210) = 1, p(211) = 10, p(212) = 450;
        p(285) = 500;
        for (int e : {23, 53, 58, 139, 144, 149}) p(e) = 2.0;
        for (int e : {24, 25, 54, 55, 59, 60, 140, 141, 145, 146, 150, 151}) p(e) = 5.21e-10;
        for (int e : {26, 27, 56, 57, 61, 62, 142, 143, 147, 148, 152, 153}) p(e) = 3.0;
        p(40) = 200, p(41) = 100, p(255) = 10, p(256) = 1, p(42) = 1, p(43) = 1, p(84) = 1;
        p(63) = 3, p(64) = 30, p(67) = 20, p(69) = 300, p(270) = 20, p(44) = 15, p(45) = 8, p(46) = 1,
        p(272) = 1;
        if (clad) {
            i(34) = 1, p(101) = 3;
            p(131) = 0.3, p(132) = 195000, p(133) = 1, p(134) = 8, p(135) = 300, p(136) = 300, p(137) = 450,
            p(138) = 150;
            p(107) = 195000, p(113) = 1, p(114) = 8, p(115) = 300;
            p(216) = 195000, p(222) = 1, p(223) = 8, p(224) = 300;
        }
        if (option == 3) p(259) = 250, p(260) = 150, p(261) = 10, p(262) = 1, p(8) = 100;
        for (int b = 0; b < 20; ++b) {
            blocks[0][b] = 100.0 * (b + 1);                        // cycles
            blocks[8][b] = 100.0 + 5 * b, blocks[9][b] = 20.0;    // service tension max/min
        }
    }

    void call()
    {
        auto t = [this](int arg) { return tables[arg - 3].data(); };
        auto b = [this](int arg) { return blocks[arg - 20].data(); };
        auto pr = [this](int arg) { return profiles[arg - 40].data(); };
        CORVANE_V4(ints.data(), props.data(), t(3), t(4), t(5), t(6), t(7), t(8), t(9), t(10), t(11), t(12), t(13),
                   t(14), t(15), t(16), t(17), t(18), reel.data(), b(20), b(21), b(22), b(23), b(24), b(25), b(26),
                   b(27), b(28), b(29), b(30), b(31), b(32), b(33), b(34), b(35), b(36), b(37), b(38), b(39), pr(40),
                   pr(41), pr(42), pr(43), pr(44), pr(45), outputs.data(), damage[0].data(), damage[1].data(),
                   damage[2].data(), damage[3].data(), fac.data(), points.data(), vals.data(), iout.data());
    }
};

void run_case(benchmark::State& state, int option, bool clad)
{
    Case c(option, clad);
    c.call();
    if (c.iout[CORVANE_IOUT_STOPPED - 1] == 1) {
        state.SkipWithError("the call ended by an internal stop (run not in this build?)");
        return;
    }
    for (auto _ : state) {
        c.call();
        benchmark::DoNotOptimize(c.outputs.data());
    }
    state.counters["life"] = c.iout[CORVANE_IOUT_life - 1];
    state.counters["a1ser"] = c.outputs[CORVANE_O07_a1ser - 1];
    if (option == 3) state.counters["a1crit"] = c.outputs[CORVANE_O10_a1crit - 1];
}

void BM_SetupOnlyPlain(benchmark::State& s) { run_case(s, 0, false); }  // no option: set-up and packing
void BM_Option1Plain(benchmark::State& s) { run_case(s, 1, false); }
void BM_Option1Clad(benchmark::State& s) { run_case(s, 1, true); }
void BM_Option5Plain(benchmark::State& s) { run_case(s, 5, false); }
void BM_Option5Clad(benchmark::State& s) { run_case(s, 5, true); }
void BM_Option3Plain(benchmark::State& s) { run_case(s, 3, false); }
void BM_Option3Clad(benchmark::State& s) { run_case(s, 3, true); }

BENCHMARK(BM_SetupOnlyPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Option1Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Option1Clad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Option5Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Option5Clad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Option3Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Option3Clad)->Unit(benchmark::kMillisecond);

}  // namespace
