// Service fatigue run of a bore (inner-surface) flaw, which in clad pipe grows through the clad layer: 25 periods of a 20-block spectrum, plain and clad
// pipe, with the library's own K, J and curve routines. Reports the time of one run and the number
// of K evaluations it makes.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "growth/service_run.hpp"
#include "growth/services.hpp"

using namespace corvane;

namespace {

GrowthServices g_real;
long g_k_evals = 0;

void count_outer(int& rs, int code, double a, double c, double p, double t, std::string& w,
                 std::string& v, double r, double sm, double sb, int n, const double* x,
                 const double* s, double* k)
{
    ++g_k_evals;
    g_real.k_outer(rs, code, a, c, p, t, w, v, r, sm, sb, n, x, s, k);
}
void count_inner(int& rs, int code, double a, double c, double p, double t, std::string& w,
                 std::string& v, double r, double sm, double sb, int n, const double* x,
                 const double* s, double* k)
{
    ++g_k_evals;
    g_real.k_inner(rs, code, a, c, p, t, w, v, r, sm, sb, n, x, s, k);
}
void count_flaw(int& rs, int code, double a, double c, double p, double t, std::string& w,
                std::string& v, double r, double sm, double sb, int n, const double* x,
                const double* s, double* k)
{
    ++g_k_evals;
    g_real.k_flaw(rs, code, a, c, p, t, w, v, r, sm, sb, n, x, s, k);
}

struct Inputs {
    std::array<int, 100> ints{};
    std::array<double, 300> props{};
    std::array<double, 101> curve_s{}, curve_p{}, residual{}, xpos{}, membrane{}, misalign{}, bend{};
    std::vector<double> tmax = std::vector<double>(1000, 0.0), tmin = std::vector<double>(1000, 0.0);
    std::vector<double> bmax = std::vector<double>(1000, 0.0), bmin = std::vector<double>(1000, 0.0);
    std::vector<double> pmax = std::vector<double>(1000, 0.0), pmin = std::vector<double>(1000, 0.0);
    std::vector<double> cycles = std::vector<double>(1000, 0.0);

    explicit Inputs(bool clad)
    {
        auto I = [&](int n) -> int& { return ints[n - 1]; };
        auto P = [&](int n) -> double& { return props[n - 1]; };
        I(1) = 1;   // Metric
        I(2) = 1;   // service fatigue life
        I(3) = 1;   // every transition
        I(7) = 25;  // periods
        I(11) = 4;  // inner-surface flaw
        I(18) = 20; // blocks
        I(34) = clad ? 1 : 0;
        I(55) = 0;  // uniform residual stress
        I(57) = 0;  // shakedown cap
        P(1) = 0.3;
        P(2) = 207000.0;
        P(5) = 450.0;
        P(6) = 450.0;
        P(8) = 150.0;
        P(131) = 0.3;
        P(132) = 195000.0;
        P(135) = 350.0;
        P(136) = 350.0;
        P(138) = 120.0;
        // Two-segment law (MPa m^0.5, mm/cycle): threshold, C low, C high, m low, m high.
        for (int f : {23, 53, 58, 139, 144, 149}) {
            P(f) = 2.0;
            P(f + 1) = 1e-10;
            P(f + 2) = 1.65e-8;
            P(f + 3) = 5.1;
            P(f + 4) = 2.88;
        }
        for (int f : {139, 144, 149}) P(f + 2) = 2.5e-8;  // the clad grows faster
        P(40) = 150.0;  // worst axial stress
        P(41) = 60.0;   // worst pipe-bend stress
        P(255) = 10.0;  // pressure
        P(256) = 1.0;
        P(42) = 1.0;
        P(43) = 1.0;
        P(84) = 1.0;
        P(46) = 1.0;
        P(47) = 100.0;  // residual stress
        P(63) = 3.0;    // flaw height, mm
        P(64) = 30.0;   // flaw length, mm
        P(67) = clad ? 17.6 : 20.6;
        P(101) = clad ? 3.0 : 0.0;
        P(69) = 323.9;
        // Ramberg-Osgood curve, equally spaced in stress.
        for (int i = 0; i < 100; ++i) {
            const double s = 300.0 + 4.0 * i;
            curve_s[i] = s;
            curve_p[i] = 0.002 * std::pow(s / 450.0, 12.0);
            xpos[i] = i / 99.0;
            membrane[i] = 1.0;
            bend[i] = 1.0 - 2.0 * xpos[i];
        }
        // 20 blocks: ranges 6 .. 120 MPa axial with bending, many small cycles, few large.
        for (int j = 0; j < 20; ++j) {
            const double range = 6.0 * (j + 1);
            tmax[j] = 50.0 + 0.5 * range;
            tmin[j] = 50.0 - 0.5 * range;
            bmax[j] = 0.2 * range;
            bmin[j] = -0.2 * range;
            pmax[j] = 10.0;
            pmin[j] = 10.0;
            cycles[j] = 2e5 * std::exp(-0.5 * j);
        }
    }
};

int life[3], lflag[3], lcode[3];

void run_once(Inputs& in, int& lstop, double& a1)
{
    int nperiod = 0, lstage = 0;
    double a2 = 0, y = 0;
    static DamageTable dh, dl;
    static SizeHistory sh;
    static OffsetHistory oh;
    service_fatigue_run(in.ints.data(), in.props.data(), 1, in.curve_s.data(), in.curve_p.data(),
                        in.tmax.data(), in.tmin.data(), in.bmax.data(), in.bmin.data(),
                        in.pmax.data(), in.pmin.data(), in.residual.data(), in.xpos.data(),
                        in.membrane.data(), in.misalign.data(), in.bend.data(), in.cycles.data(),
                        nperiod, lstage, a1, a2, y, life, dh, dl, lstop, lflag, lcode, sh, oh);
}

void BM_ServiceFatigue(benchmark::State& state)
{
    const bool clad = state.range(0) != 0;
    g_real = growth_services();
    GrowthServices counting = g_real;
    counting.k_outer = count_outer;
    counting.k_inner = count_inner;
    counting.k_flaw = count_flaw;
    ScopedGrowthServices scoped(counting);
    Inputs in(clad);
    int lstop = 0;
    double a1 = 0.0;
    long runs = 0;
    g_k_evals = 0;
    for (auto _ : state) {
        run_once(in, lstop, a1);
        benchmark::DoNotOptimize(a1);
        ++runs;
    }
    state.counters["K_evals_per_run"] = static_cast<double>(g_k_evals) / static_cast<double>(runs);
    state.counters["lstop"] = lstop;
    state.counters["life1"] = life[0];
    state.counters["lflag1"] = lflag[0];
    state.counters["lcode_last"] = lcode[2] ? lcode[2] : (lcode[1] ? lcode[1] : lcode[0]);
    state.counters["final_height_mm"] = a1;
}

}  // namespace

BENCHMARK(BM_ServiceFatigue)->Arg(0)->Arg(1)->ArgName("clad")->Unit(benchmark::kMillisecond);
