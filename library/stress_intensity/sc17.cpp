#include "stress_intensity/sc17.hpp"
#include "stress_intensity/sc17_steps.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <tuple>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/kept.hpp"
#include "core/numerics.hpp"
#include "core/stop.hpp"
#include "stress_intensity/hermite.hpp"
#include "stress_intensity/interp.hpp"
#include "stress_intensity/sc17_tables.hpp"

namespace corvane {

namespace {

constexpr int kNodes = 6;  // built-in nodes per axis
constexpr int kGrid = 21;  // prepared grid points per axis
constexpr int kTable = 2 * kGrid * kGrid * kGrid;

// Reference tables of one instance. They depend on the built-in node tables alone, so they are worked
// out once per process; preparing and releasing an instance only takes and gives back its hold on them.
struct Sc17Tables {
    bool built = false;
    std::vector<double> aotarr, aocarr, cobarr;  // a/t, a/c and cylinder-coordinate grids
    std::vector<double> atip_aoc_ref;  // F_A (term, a/t, a/c, z)
    std::vector<double> c1tip_aoc_ref;  // sqrt(a/c) F_B (term, a/t, a/c, z)
};

Sc17Tables g_tables[2];

// Working storage of one instance: its hold on the tables and the located cell.
struct Sc17State {
    const Sc17Tables* tables = nullptr;  // held while not null
    // Located cell: lower/upper 0-based indices and local coordinates per axis.
    int i1 = 0, i2 = 1, j1 = 0, j2 = 1, k1 = 0, k2 = 1;
    double s = 0.0, v = 0.0, w = 0.0;
};

Sc17State g_state[2];

// Weight-function coefficients of the last flaw and instance, with the cell located for it.
struct FlawKey {
    std::int64_t inst;
    double a, c, t, lambda;
    auto fields() const { return std::tie(inst, a, c, t, lambda); }
};
struct Coefficients {
    Coefficients() {}  // every field is written by the miss that keeps it
    detail::sc17rev_1_steps::WeightCoefficients m;  // handed to the quadrature as they are kept
    Sc17State cell;
};
Kept<FlawKey, Coefficients, 1> g_coefficients("surface-flaw weight-function coefficients");

// Profiles evaluated lately, with the slopes of their segments: a run evaluates the same few profiles
// (uniform, membrane, bending, residual) on flaw after flaw. A kept profile holds all its points; a call
// finds it by the spacing, the point count and the points bit for bit as far as its flaw reaches (no node
// lies deeper than the flaw, so K reads no other points), so that a flaw growing deeper on the same
// profile finds it again. Its serial number names it to the kept K below.
constexpr int kProfilePoints = 100;  // the profile holds 100 points
struct ProfileKey {
    std::uint64_t delta_bits;
    std::int32_t np;
    std::int32_t points;  // points held: all np
    double sigma[kProfilePoints];
    auto fields() const { return std::tie(delta_bits, np, points, sigma); }
    std::size_t used_bytes() const
    {
        return offsetof(ProfileKey, sigma) + static_cast<std::size_t>(points) * sizeof(double);
    }
};
struct KeptProfile {
    KeptProfile() {}  // the slopes are read only up to `sloped`
    std::uint64_t serial = 0;  // names the profile to the kept K (never reused)
    bool again = false;  // found again since it was taken in
    int sloped = 0;  // segments 1..sloped have their slope worked out
    double slope[kProfilePoints];  // slope[j]: (sigma[j] - sigma[j-1]) / delta, segment with lower point j (1-based)
};
Kept<ProfileKey, KeptProfile, 8> g_profiles("surface-flaw profiles");
std::uint64_t g_profile_serial = 0;  // serial of the last profile taken in

// K of the last profiles evaluated: the unit loads of a growth step may share a profile (a uniform
// membrane profile is the uniform one), and the J estimate at a period's end evaluates profiles of the
// flaw the next step starts from.
struct KKey {
    std::uint64_t profile;  // serial of the kept profile (first: it tells the kept K apart at once)
    double a, c, t, lambda;
    std::int64_t inst;
    auto fields() const { return std::tie(profile, a, c, t, lambda, inst); }
};
struct KValue {
    double ka, kb;
};
Kept<KKey, KValue, 4> g_kept_k("surface-flaw K");

// Two numbers worked on side by side, element 0 for the surface points (K_B) and element 1 for the
// deepest point (K_A); each element is rounded as the lone operation would be.
typedef double Pair __attribute__((vector_size(16)));

inline Pair pair_sqrt(Pair v)
{
#if defined(__SSE2__)
    return reinterpret_cast<Pair>(_mm_sqrt_pd(reinterpret_cast<__m128d>(v)));
#else
    return Pair{std::sqrt(v[0]), std::sqrt(v[1])};
#endif
}

// Factors of the depth alone at a quadrature node x: its profile segment (1-based lower point) and the
// distance beyond the segment's lower point, and side by side for the surface and deepest points
// sqrt(a - x) and sqrt(x) and the powers 0.5, 1 and 1.5 of x/a and of 1 - x/a.
struct NodeFactors {
    int segment;
    double offset;
    Pair root, half, whole, three_halves;
};

// Quadrature nodes of the passes kept (passes 1, 2, ... hold 4, 8, ... nodes in a row) with their
// stress-free factors. The factors of the depth alone are kept for the depth, profile spacing and point
// count, filled in pass by pass as the quadrature first needs them; the weight-function polynomials for
// the coefficients as well (several flaws of a run share a depth and differ in length). Two of each: the
// two passes of a sub-step work at two flaws in turn.
constexpr int kKeptPasses = 8;
constexpr int kKeptNodes = 4 * ((1 << kKeptPasses) - 1);
struct DepthKey {
    double depth;
    std::uint64_t spacing_bits;
    std::int64_t spacing_points;
    auto fields() const { return std::tie(depth, spacing_bits, spacing_points); }
};
struct KeptNodes {
    KeptNodes() {}  // the factors are read only for the passes held
    int depth_passes = 0;  // passes whose factors of the depth are held
    int top_segment[kKeptPasses] = {};  // highest profile segment a node of the pass lies in
    NodeFactors factor[kKeptNodes];
};
Kept<DepthKey, KeptNodes, 2> g_nodes("surface-flaw quadrature nodes");
struct PolynomialKey {
    DepthKey depth;
    double coefficients[5];  // m1a, m3a, m1b, m2b, m3b
    auto fields() const { return std::tie(depth, coefficients); }
};
struct KeptPolynomials {
    KeptPolynomials() {}  // the polynomials are read only for the passes held
    int passes = 0;  // passes whose polynomials are held (no more than the depth's)
    Pair poly[kKeptNodes];  // weight-function polynomials of the surface and deepest points
};
Kept<PolynomialKey, KeptPolynomials, 2> g_polynomials("surface-flaw weight-function polynomials");

// Passes whose nodes are kept (tests lower it to compare the kept passes with nodes worked out afresh),
// and the passes the last quadrature took.
int g_kept_pass_limit = kKeptPasses;
int g_last_passes = 0;

// Node cosines of the kept passes (they depend on the pass alone), worked out once.
struct CosinesKey {
    std::int64_t nodes;
    auto fields() const { return std::tie(nodes); }
};
struct KeptCosines {
    double value[kKeptNodes];
};
Kept<CosinesKey, KeptCosines, 1> g_cosines("surface-flaw node cosines");

// Powers 0.5 and 1.5 of the depth ratios x/a and 1 - x/a at each node of the kept passes, by the ratio
// x/a bit for bit: the last four ratios of each node. The ratio of a node is (1 + cos) / 2 up to the
// rounding of x and x/a, which moves it by no more than a unit in the last place, so that a node sees
// only three distinct ratios over all the depths of a run.
struct DepthPowers {
    Pair half, three_halves;  // powers 0.5 and 1.5 of x/a and 1 - x/a side by side
};
struct RatioKey {
    double xa;
    auto fields() const { return std::tie(xa); }
};
struct NodePowers {
    Kept<RatioKey, DepthPowers, 4> kept{"surface-flaw depth-ratio powers of a node"};
};
NodePowers g_powers[kKeptNodes];

// The kept node cosines of the passes of 4 to 512 nodes, in a row.
const double* kept_cosines()
{
    return g_cosines
        .fill({kKeptNodes},
              [](KeptCosines& fresh) {
                  const double pi = kPi_3_1415927;
                  for (int mm = 4; mm <= (2 << kKeptPasses); mm *= 2)
                      for (int k = 1; k <= mm; ++k)
                          fresh.value[mm - 4 + k - 1] = std::cos(pi * (2 * k - 1) / (2 * mm));
              })
        .value;
}

// cos(theta) of quadrature node i (1..m) of the pass with m nodes.
double node_cosine(int m, int i)
{
    const double pi = kPi_3_1415927;
    // Beyond the kept passes, and with kept results off, the node's own cosine (the table's formula).
    if (m > (2 << kKeptPasses) || !kept_results_on()) return std::cos(pi * (2 * i - 1) / (2 * m));
    return kept_cosines()[m - 4 + i - 1];
}

Sc17State& state(Sc17Instance inst) { return g_state[static_cast<int>(inst)]; }

inline int tab(int term, int p, int q, int k) { return term + 2 * (p + kGrid * (q + kGrid * k)); }
inline int node(int term, int i, int m, int l) { return term + 2 * (i + kNodes * (m + kNodes * l)); }

const float* deepest_data(Sc17Instance inst)
{
    return inst == Sc17Instance::A ? sc17_data::kDeepestA : sc17_data::kDeepestB;
}
const float* surface_data(Sc17Instance inst)
{
    return inst == Sc17Instance::A ? sc17_data::kSurfaceA : sc17_data::kSurfaceB;
}

const Sc17Tables& require_prepared(const Sc17State& st)
{
    if (!st.tables) stop_message("[ERROR.getv_sc17]: reference tables are not prepared!");
    return *st.tables;
}

}  // namespace

bool sc17_prepared(Sc17Instance inst) { return state(inst).tables != nullptr; }

void sc17_set_kept_passes(int passes) { g_kept_pass_limit = std::clamp(passes, 0, kKeptPasses); }

int sc17_last_passes() { return g_last_passes; }

namespace {

// The tables above are kept across calls, held in place while an instance is prepared:
// forget_all_kept() drops them and a preparation with kept results off works them out again.
KeptStorage g_tables_kept("surface-flaw reference tables", [] {
    for (Sc17Tables& t : g_tables) t.built = false;
});

}  // namespace


namespace {

// Works out the 21 x 21 x 21 tables of the instance from its built-in data.
void build_tables(Sc17Instance inst, Sc17Tables& st)
{
    const float* deep = deepest_data(inst);
    const float* surf = surface_data(inst);

    // Node vectors; lambda nodes go over to z = -ln(lambda)/10 (ascending).
    std::vector<double> at_nodes, ac_nodes, z_nodes;
    try {
        at_nodes = {0.0, sp(0.1), sp(0.2), sp(0.4), sp(0.6), sp(0.8)};
        ac_nodes = {0.0, sp(0.0625), sp(0.125), sp(0.25), sp(0.5), 1.0};
        z_nodes = {sp(0.2), sp(0.1), sp(0.05), sp(0.025), sp(0.0125), sp(0.001)};
    } catch (const std::bad_alloc&) {
        stop_message("[ERROR.prep_sc17(1)]: can not allocate memory for arrays!");
    }
    for (double& z : z_nodes) z = -std::log(z) / 10;

    const double at_step = (1.0 - 0.0) / (kGrid - 1);
    int nac = 0;
    while (nac < kNodes && ac_nodes[nac] <= 1.0) ++nac;
    const double ac_step = (1.0 - ac_nodes[0]) / (kGrid - 1);
    const double z_step = (z_nodes[kNodes - 1] - z_nodes[0]) / (kGrid - 1);

    std::vector<double> ya, yb;  // stage work vectors (largest stage length)
    try {
        ya.resize(kNodes);
        yb.resize(kNodes);
    } catch (const std::bad_alloc&) {
        stop_message("[ERROR.prep_sc17(2)]: can not allocate memory for arrays!");
    }

    try {
        st.aotarr.assign(kGrid, 0.0);
        st.aocarr.assign(kGrid, 0.0);
        st.cobarr.assign(kGrid, 0.0);
        st.atip_aoc_ref.assign(kTable, 0.0);
        st.c1tip_aoc_ref.assign(kTable, 0.0);
    } catch (const std::bad_alloc&) {
        st = Sc17Tables{};
        stop_message("[ERROR.prep_sc17(3)]: can not allocate memory for arrays!");
    }

    // Temporary tables: W (a/t node, a/c node, z point) and X (a/t node, a/c point, z point).
    std::vector<double> wa, wb, xa, xb;
    try {
        wa.assign(kNodes * nac * kGrid, 0.0);
        wb.assign(kNodes * nac * kGrid, 0.0);
        xa.assign(kNodes * kGrid * kGrid, 0.0);
        xb.assign(kNodes * kGrid * kGrid, 0.0);
    } catch (const std::bad_alloc&) {
        st = Sc17Tables{};  // never leave half-made tables behind
        stop_message("ERROR.prep_sc17]: unable to allocate temporary arrays!");
    }
    auto w_at = [nac](int i, int m, int k) { return i + kNodes * (m + nac * k); };
    auto x_at = [](int i, int q, int k) { return i + kNodes * (q + kGrid * k); };

    // Grid points of the three axes.
    for (int k = 0; k < kGrid; ++k) st.cobarr[k] = z_nodes[0] + k * z_step;
    for (int q = 0; q < kGrid; ++q) st.aocarr[q] = ac_nodes[0] + q * ac_step;
    for (int p = 0; p < kGrid; ++p) st.aotarr[p] = p * at_step;

    // Each stage interpolates one node row at all grid points of its axis in turn (hermit0 then
    // works on the same points call after call).
    for (int term = 0; term < 2; ++term) {
        // Cylinder stage: along z at every (a/t node, a/c node).
        for (int i = 0; i < kNodes; ++i) {
            for (int m = 0; m < nac; ++m) {
                const double root = std::sqrt(ac_nodes[m]);
                for (int l = 0; l < kNodes; ++l) {
                    ya[l] = deep[node(term, i, m, l)];
                    yb[l] = root * static_cast<double>(surf[node(term, i, m, l)]);
                }
                for (int k = 0; k < kGrid; ++k)
                    hermit0(kNodes, z_nodes.data(), ya.data(), st.cobarr[k], wa[w_at(i, m, k)]);
                for (int k = 0; k < kGrid; ++k)
                    hermit0(kNodes, z_nodes.data(), yb.data(), st.cobarr[k], wb[w_at(i, m, k)]);
            }
        }
        // Aspect stage: along a/c.
        for (int k = 0; k < kGrid; ++k) {
            for (int i = 0; i < kNodes; ++i) {
                for (int m = 0; m < nac; ++m) {
                    ya[m] = wa[w_at(i, m, k)];
                    yb[m] = wb[w_at(i, m, k)];
                }
                for (int q = 0; q < kGrid; ++q)
                    hermit0(nac, ac_nodes.data(), ya.data(), st.aocarr[q], xa[x_at(i, q, k)]);
                for (int q = 0; q < kGrid; ++q)
                    hermit0(nac, ac_nodes.data(), yb.data(), st.aocarr[q], xb[x_at(i, q, k)]);
            }
        }
        // Depth stage: along a/t (points above the last node are end-piece extrapolations).
        for (int q = 0; q < kGrid; ++q) {
            for (int k = 0; k < kGrid; ++k) {
                for (int i = 0; i < kNodes; ++i) {
                    ya[i] = xa[x_at(i, q, k)];
                    yb[i] = xb[x_at(i, q, k)];
                }
                for (int p = 0; p < kGrid; ++p)
                    hermit0(kNodes, at_nodes.data(), ya.data(), st.aotarr[p], st.atip_aoc_ref[tab(term, p, q, k)]);
                for (int p = 0; p < kGrid; ++p)
                    hermit0(kNodes, at_nodes.data(), yb.data(), st.aotarr[p], st.c1tip_aoc_ref[tab(term, p, q, k)]);
            }
        }
    }
    st.built = true;
}

}  // namespace

void prep_sc17(Sc17Instance inst)
{
    Sc17State& st = state(inst);
    if (st.tables) stop_message("[ERROR.prep_sc17(3)]: can not allocate memory for arrays!");
    Sc17Tables& tables = g_tables[static_cast<int>(inst)];
    if (!tables.built || !kept_results_on()) build_tables(inst, tables);
    st.tables = &tables;
}

void sc17_deallocate(Sc17Instance inst)
{
    Sc17State& st = state(inst);
    if (!st.tables) return;
    st = Sc17State{};  // gives back the hold on the tables and forgets the located cell
}

void sc17_locate(Sc17Instance inst, double aot, double aoc, double z)
{
    Sc17State& st = state(inst);
    const Sc17Tables& t = require_prepared(st);
    grid_locate(aot, t.aotarr[1] - t.aotarr[0], st.i1, st.i2, kGrid, t.aotarr.data(), st.s);
    grid_locate(aoc, t.aocarr[1] - t.aocarr[0], st.j1, st.j2, kGrid, t.aocarr.data(), st.v);
    grid_locate(z, t.cobarr[1] - t.cobarr[0], st.k1, st.k2, kGrid, t.cobarr.data(), st.w);
}

void getv_sc17(Sc17Instance inst, int j, double& F, double& G)
{
    const Sc17State& st = state(inst);
    const Sc17Tables& t = require_prepared(st);
    const int term = j - 1;
    const int ip[2] = {st.i1, st.i2};
    const int jp[2] = {st.j1, st.j2};
    const int kp[2] = {st.k1, st.k2};
    const double fs[2] = {1 - st.s, 1 + st.s};
    const double fv[2] = {1 - st.v, 1 + st.v};
    const double fw[2] = {1 - st.w, 1 + st.w};
    double f = 0.0, g = 0.0;
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
            for (int c = 0; c < 2; ++c) {
                const double wt = fs[a] * fv[b] * fw[c] / 8;
                const int idx = tab(term, ip[a], jp[b], kp[c]);
                f += wt * t.atip_aoc_ref[idx];
                g += wt * t.c1tip_aoc_ref[idx];
            }
        }
    }
    F = f;
    G = g;
}

namespace {

[[noreturn, gnu::cold, gnu::noinline]] void segment_stop(double x, double delta, int n)
{
    stop_message("[ERR.stress_func]: coding error!", stop_detail("depth %g, spacing %g, %d points", x, delta, n));
}

// Segment of the profile (1-based lower point) that holds depth x, r being x / delta, last being n - 1
// (worked out once by a caller that locates many depths); stops as stress_func does.
inline int stress_segment(double r, double x, double delta, int n, double last)
{
    if (r >= 0 && r < last) return static_cast<int>(r) + 1;  // inside the profile
    const double i = std::trunc(r);
    if (!std::isfinite(r) || n < 2 || i < 0) segment_stop(x, delta, n);
    // Lower point of the segment (1-based): i + 1, or n - 1 past the last point.
    return truncate_to_int(i, 0, n - 2, "stress_func") + 1;
}
inline int stress_segment(double r, double x, double delta, int n) { return stress_segment(r, x, delta, n, n - 1); }

// Slope of the profile segment with lower point j (1-based).
inline double segment_slope(const double* sigma, int j, double delta) { return (sigma[j] - sigma[j - 1]) / delta; }

// Stress at distance offset beyond a segment's lower point of stress `lower`, rounded to single precision.
inline double stress_on_segment(double lower, double slope, double offset)
{
    return static_cast<double>(static_cast<float>(lower + slope * offset));
}

// Stress at distance offset beyond the lower point j of the segment, rounded to single precision.
double segment_stress(const double* sigma, int j, double delta, double offset)
{
    return stress_on_segment(sigma[j - 1], segment_slope(sigma, j, delta), offset);
}

// Slopes of the kept profile of points sigma up to segment top (as segment_stress works them out).
const double* slopes_up_to(KeptProfile& p, const double* sigma, int top, double delta)
{
    for (int j = p.sloped + 1; j <= top; ++j) p.slope[j] = segment_slope(sigma, j, delta);
    if (top > p.sloped) p.sloped = top;
    return p.slope;
}

// Powers 0.5 and 1.5 of the depth ratios xa = x/a and ya = 1 - x/a.
inline DepthPowers depth_powers(double xa, double ya)
{
    const double xa_half = std::pow(xa, 0.5), xa_three_halves = std::pow(xa, 1.5);
    const double ya_half = std::pow(ya, 0.5), ya_three_halves = std::pow(ya, 1.5);
    return DepthPowers{Pair{xa_half, ya_half}, Pair{xa_three_halves, ya_three_halves}};
}

// The powers of a depth ratio seen lately at kept node k, or worked out.
inline const DepthPowers& kept_depth_powers(int k, double xa, double ya)
{
    return g_powers[k].kept.get({xa}, [&] { return depth_powers(xa, ya); });
}

// Each kept node's own ratio (1 + cos) / 2, which most depths give the node exactly, with its powers:
// constants of the method (they depend on the node alone), served with kept results off too.
struct NodeRatioKey {
    std::int64_t nodes;
    auto fields() const { return std::tie(nodes); }
};
struct NodeRatios {
    NodeRatios() {}  // every node's cosine, ratio and powers are written by the fill
    double cosine[kKeptNodes];  // the kept node cosines, at hand for a depth's set-up
    double ratio[kKeptNodes];
    DepthPowers powers[kKeptNodes];
};
Kept<NodeRatioKey, NodeRatios, 1, KeptSwitch::Ignores> g_node_ratios("surface-flaw node ratios and their powers");

const NodeRatios& node_ratios()
{
    return g_node_ratios.fill({kKeptNodes}, [](NodeRatios& fresh) {
        const double* cosine = kept_cosines();
        for (int k = 0; k < kKeptNodes; ++k) {
            const double r = (1 + cosine[k]) / 2;
            fresh.cosine[k] = cosine[k];
            fresh.ratio[k] = r;
            fresh.powers[k] = depth_powers(r, 1 - r);
        }
    });
}

// Factors of node x for depth a on a profile of spacing delta and np points, the powers of the depth
// ratios from `powers` (xa, ya), last being np - 1. Stops as stress_func does for a node outside the profile.
template <class Powers>
inline NodeFactors node_factors(double x, double a, double delta, int np, double last, Powers&& powers)
{
    const Pair ratio = Pair{x, x} / Pair{a, delta};  // x / a, x / delta
    const double xa = ratio[0];
    const double ya = 1 - xa;
    const DepthPowers& pw = powers(xa, ya);  // a kept entry's or a fresh value
    NodeFactors f;
    f.half = pw.half;
    f.whole = Pair{xa, ya};
    f.three_halves = pw.three_halves;
    f.root = pair_sqrt(Pair{a - x, x});
    f.segment = stress_segment(ratio[1], x, delta, np, last);
    f.offset = x - (f.segment - 1) * delta;
    return f;
}

// Weight-function polynomials of the surface and deepest points at a node, coefficients m1, m2, m3
// side by side.
inline Pair weight_polynomial(const NodeFactors& f, Pair m1, Pair m2, Pair m3)
{
    return 1 + m1 * f.half + m2 * f.whole + m3 * f.three_halves;
}

// Term of a node in the sum of a pass (two_h: twice the node weight pi / m) for stress s: K_B and K_A
// side by side; root_pi holds sqrt(pi) and sqrt(2 pi).
inline Pair node_term(double two_h, double s, const NodeFactors& f, Pair poly, Pair root_pi)
{
    return two_h * s * f.root / root_pi * poly;
}

// Factors of the depth alone at the nodes of a kept pass. Stops as stress_func does at the first node
// outside the profile. (Out of line: inside the quadrature its loop loses the registers it needs.)
[[gnu::noinline]] void set_up_depth(KeptNodes& kn, int pass, int m, double a, double delta, int np,
                                    const NodeRatios& own)
{
    const int first = m - 4;
    const double* cosine = own.cosine;
    const double last = np - 1;
    int top = 0;
    for (int k = first; k < first + m; ++k) {
        const double x = (a / 2) * (1 + cosine[k]);
        kn.factor[k] = node_factors(x, a, delta, np, last, [k, &own](double xa, double ya) -> const DepthPowers& {
            // The node's own ratio bit for bit (the same bits give the same powers), or one seen lately.
            if (std::bit_cast<std::uint64_t>(xa) == std::bit_cast<std::uint64_t>(own.ratio[k])) return own.powers[k];
            return kept_depth_powers(k, xa, ya);
        });
        if (kn.factor[k].segment > top) top = kn.factor[k].segment;
    }
    kn.top_segment[pass - 1] = top;
    kn.depth_passes = pass;
}

}  // namespace

double stress_func(double x, double delta, int n, const double* sigma)
{
    const int j = stress_segment(x / delta, x, delta, n);
    return segment_stress(sigma, j, delta, x - (j - 1) * delta);
}

namespace {

// Weight-function coefficients at the deepest (A) and surface (B) points, kept with the located cell
// for the next call on the same flaw (the growth runs evaluate several load profiles on one flaw in a
// row); the instance's cell is set to the flaw's.
[[gnu::always_inline]] inline const Coefficients& flaw_coefficients(const FlawKey& flaw)
{
    const double pi = kPi_3_1415927;
    const Sc17Instance inst = static_cast<Sc17Instance>(flaw.inst);
    Sc17State& st = state(inst);
    require_prepared(st);
    const Coefficients& kc = g_coefficients.fill(flaw, [&](Coefficients& fresh) {
        double r = flaw.a / flaw.c;
        if (r < sp(0.01)) r = sp(0.01);
        const double aot = flaw.a / flaw.t;
        const double z = -std::log(std::fmin(flaw.lambda, sp(0.2))) / 10;
        const double Q = 1 + sp(1.464) * std::pow(r, sp(1.65));

        sc17_locate(inst, aot, r, z);
        double f0a = 0.0, g0b = 0.0, f1a = 0.0, g1b = 0.0;
        getv_sc17(inst, 1, f0a, g0b);
        getv_sc17(inst, 2, f1a, g1b);
        const double f0b = g0b / std::sqrt(r);
        const double f1b = g1b / std::sqrt(r);

        fresh.m.m1a = (pi / std::sqrt(2 * Q)) * (6 * f1a - 2 * f0a) - sp(4.8);
        fresh.m.m3a = (6 * pi / std::sqrt(2 * Q)) * (f0a - 2 * f1a) + sp(1.6);
        fresh.m.m1b = (3 * pi / std::sqrt(Q)) * (2 * f0b - 5 * f1b) - 8;
        fresh.m.m2b = (15 * pi / std::sqrt(Q)) * (3 * f1b - f0b) + 15;
        fresh.m.m3b = -(1 + fresh.m.m1b + fresh.m.m2b);
        fresh.cell = st;
    });
    st.i1 = kc.cell.i1, st.i2 = kc.cell.i2, st.j1 = kc.cell.j1, st.j2 = kc.cell.j2, st.k1 = kc.cell.k1,
    st.k2 = kc.cell.k2;
    st.s = kc.cell.s, st.v = kc.cell.v, st.w = kc.cell.w;
    return kc;
}

// The kept profile of the call: one whose points are the call's as far as the nodes can reach, the
// segments down to depth a (x <= a at every node while a/2 is exact); all of them for a depth or spacing
// out of the ordinary.
[[gnu::always_inline]] inline KeptProfile& call_profile(const double* sigma, double a, double delta, int np)
{
    const std::uint64_t delta_bits = std::bit_cast<std::uint64_t>(delta);
    const int held = np > 0 ? np : 0;
    int points = held;
    const double reach = a / delta;
    if (a >= 0x1p-1000 && delta > 0 && reach < np - 1) points = static_cast<int>(reach) + 2;
    const std::size_t bytes = static_cast<std::size_t>(points) * sizeof(double);
    // Compared with the points in place, the deepest point reached first (it tells the profiles of a run
    // apart at once): the key is built only for a profile taken in.
    auto same = [&](const ProfileKey& k) {
        return k.delta_bits == delta_bits && k.np == np &&
               (points == 0 || std::bit_cast<std::uint64_t>(k.sigma[points - 1]) ==
                                   std::bit_cast<std::uint64_t>(sigma[points - 1])) &&
               std::memcmp(k.sigma, sigma, bytes) == 0;
    };
    if (KeptProfile* p = g_profiles.find_if(same)) {
        p->again = true;
        return *p;
    }
    auto write_key = [&](ProfileKey& key) {
        key.delta_bits = delta_bits;
        key.np = np;
        key.points = held;
        std::memcpy(key.sigma, sigma, static_cast<std::size_t>(held) * sizeof(double));
    };
    return g_profiles.fill_missed(write_key, [](KeptProfile& fresh) { fresh.serial = ++g_profile_serial; });
}

// The kept nodes of a depth, profile spacing and point count, and their polynomials for the
// coefficients; worked out pass by pass as the quadrature needs them.
struct NodesInUse {
    KeptNodes& nodes;
    KeptPolynomials& polynomials;
};
NodesInUse kept_nodes(double a, double delta, int np, const detail::sc17rev_1_steps::WeightCoefficients& m)
{
    DepthKey depth{a, std::bit_cast<std::uint64_t>(delta), np};
    PolynomialKey poly{depth, {}};
    static_assert(sizeof poly.coefficients == sizeof m, "the coefficients in their order");
    std::memcpy(poly.coefficients, &m, sizeof poly.coefficients);
    // Both start with no pass held; the passes go in through complete() as the quadrature needs them.
    KeptNodes& nodes = g_nodes.fill(depth, [](KeptNodes&) {});
    KeptPolynomials& polynomials = g_polynomials.fill(poly, [](KeptPolynomials&) {});
    return {nodes, polynomials};
}

// One quadrature of the weight functions over the profile.
struct Quadrature {
    double a, delta;
    int np;
    const double* sigma;
    KeptProfile* profile;
    NodesInUse kept;
    Pair m1, m2, m3;  // weight-function coefficients of the surface and deepest points
    Pair root_pi;  // sqrt(pi), sqrt(2 pi)
    mutable const NodeRatios* own = nullptr;  // the node ratios, taken at the first depth set-up
};

// Sum of a kept pass (pass 1, 2, ... holds 4, 8, ... nodes in a row): the nodes' factors and
// polynomials from the kept store, worked out the first time. The slopes of a profile seen before are
// kept; a profile seen once has its stresses worked out where the nodes lie.
Pair kept_pass_sum(const Quadrature& q, int pass, int m, double two_h)
{
    KeptNodes& kn = q.kept.nodes;
    KeptPolynomials& kp = q.kept.polynomials;
    const int first = m - 4;
    if (pass > kn.depth_passes)
        g_nodes.complete(kn, [&](KeptNodes& fresh) {
            if (!q.own) q.own = &node_ratios();
            set_up_depth(fresh, pass, m, q.a, q.delta, q.np, *q.own);
        });
    if (pass > kp.passes) {
        g_polynomials.complete(kp, [&](KeptPolynomials& fresh) {
            const Pair m1 = q.m1, m2 = q.m2, m3 = q.m3;  // held in registers over the stores
            const NodeFactors* f = kn.factor + first;
            Pair* poly = fresh.poly + first;
            for (int i = 0; i < m; ++i) poly[i] = weight_polynomial(f[i], m1, m2, m3);
            fresh.passes = pass;
        });
    }
    Pair sum = {0.0, 0.0};
    if (q.profile->again) {
        const int top = kn.top_segment[pass - 1];
        if (top > q.profile->sloped)
            g_profiles.complete(*q.profile, [&](KeptProfile& p) { slopes_up_to(p, q.sigma, top, q.delta); });
        const double* slope = q.profile->slope;
        const NodeFactors* f = kn.factor + first;
        const Pair* poly = kp.poly + first;
        for (int i = 0; i < m; ++i) {
            const double s = stress_on_segment(q.sigma[f[i].segment - 1], slope[f[i].segment], f[i].offset);
            sum += node_term(two_h, s, f[i], poly[i], q.root_pi);
        }
    } else {
        const NodeFactors* f = kn.factor + first;
        const Pair* poly = kp.poly + first;
        for (int i = 0; i < m; ++i) {
            const double s = segment_stress(q.sigma, f[i].segment, q.delta, f[i].offset);
            sum += node_term(two_h, s, f[i], poly[i], q.root_pi);
        }
    }
    return sum;
}

// Sum of a pass whose nodes are worked out node by node, with the same factors, polynomials and terms.
Pair fresh_pass_sum(const Quadrature& q, int m, double two_h)
{
    Pair sum = {0.0, 0.0};
    for (int i = 1; i <= m; ++i) {
        const double x = (q.a / 2) * (1 + node_cosine(m, i));
        const NodeFactors f = node_factors(x, q.a, q.delta, q.np, q.np - 1, depth_powers);
        const double s = segment_stress(q.sigma, f.segment, q.delta, f.offset);
        sum += node_term(two_h, s, f, weight_polynomial(f, q.m1, q.m2, q.m3), q.root_pi);
    }
    return sum;
}

// Whether the K of a pass have settled against the pass before: either is zero or unchanged, or both
// changed by no more than 1 %.
bool pass_settled(double ka, double kb, double ka_prev, double kb_prev)
{
    const double tiny = std::ldexp(1.0, -126);
    if (std::fabs(ka) <= tiny || std::fabs(ka - ka_prev) <= tiny || std::fabs(kb) <= tiny ||
        std::fabs(kb - kb_prev) <= tiny)
        return true;
    return std::fabs((kb - kb_prev) / kb) <= 0.01 && std::fabs((ka - ka_prev) / ka) <= 0.01;
}

struct QuadratureResult {
    double ka = 0.0, kb = 0.0;
    bool settled = false;
};

// Passes of 4, 8, 16, ... nodes until K settles, 20 at most. A profile or flaw that is not a number
// never converges: it stops at once, not after 20 passes.
QuadratureResult quadrature(const Quadrature& q, double c)
{
    const double pi = kPi_3_1415927;
    QuadratureResult out;
    double ka_prev = 0.0, kb_prev = 0.0;
    int m = 4;
    for (int pass = 1; pass <= 20; ++pass) {
        g_last_passes = pass;
        const double two_h = 2 * (pi / m);
        const Pair sum = pass <= g_kept_pass_limit ? kept_pass_sum(q, pass, m, two_h) : fresh_pass_sum(q, m, two_h);
        out.kb = sum[0];
        out.ka = sum[1];
        if (!std::isfinite(out.ka) || !std::isfinite(out.kb))
            stop_message("[STOP.sc17rev_1]: the stress intensity is not a finite number!",
                         stop_detail("K %g at the deepest point, %g at the surface, depth %g, half-length %g", out.ka,
                                     out.kb, q.a, c));
        if (pass >= 2 && pass_settled(out.ka, out.kb, ka_prev, kb_prev)) {
            out.settled = true;
            break;
        }
        ka_prev = out.ka;
        kb_prev = out.kb;
        if (pass < 20) m *= 2;
    }
    return out;
}

// K of the profile for the coefficients, the profile's kept slopes taken when it was found again.
detail::sc17rev_1_steps::WeightFunctionK k_of_profile(double a, double c, double delta, int np, const double* sigma,
                                                      KeptProfile& profile,
                                                      const detail::sc17rev_1_steps::WeightCoefficients& m)
{
    const double pi = kPi_3_1415927;
    const Quadrature q{a,
                       delta,
                       np,
                       sigma,
                       &profile,
                       kept_nodes(a, delta, np, m),
                       Pair{m.m1b, m.m1a},
                       Pair{m.m2b, 3},
                       Pair{m.m3b, m.m3a},
                       Pair{std::sqrt(pi), std::sqrt(2 * pi)},
                       nullptr};
    const QuadratureResult k = quadrature(q, c);
    return {k.ka, k.kb, k.settled};
}

}  // namespace

namespace detail::sc17rev_1_steps {

WeightCoefficients weight_coefficients(Sc17Instance inst, double a, double c, double t, double lambda)
{
    const Coefficients& kc = flaw_coefficients(FlawKey{static_cast<std::int64_t>(inst), a, c, t, lambda});
    return kc.m;
}

WeightFunctionK weight_function_k(double a, double c, double delta, int n, const double* sigma,
                                  const WeightCoefficients& m)
{
    const int np = n > kProfilePoints ? kProfilePoints : n;
    return k_of_profile(a, c, delta, np, sigma, call_profile(sigma, a, delta, np), m);
}

}  // namespace detail::sc17rev_1_steps

void sc17rev_1(Sc17Instance inst, int /*selector*/, const Sc17Flaw& flaw_in, const Sc17K& K,
               const Sc17Profile& profile_in, int& /*status*/)
{
    const double a = flaw_in.a, c = flaw_in.c, t = flaw_in.t, lambda = flaw_in.lambda;
    const double* sigma = profile_in.sigma;
    const double delta = profile_in.delta;
    const int n = profile_in.n;
    const int np = n > kProfilePoints ? kProfilePoints : n;
    const FlawKey flaw{static_cast<std::int64_t>(inst), a, c, t, lambda};
    const Coefficients& kc = flaw_coefficients(flaw);
    KeptProfile& profile = call_profile(sigma, a, delta, np);
    const KKey key{profile.serial, a, c, t, lambda, flaw.inst};
    const KValue* k = g_kept_k.find(key);
    if (!k) {
        // A new K (most are): its key goes straight into the slot it is kept in.
        k = &g_kept_k.fill_missed(
            [&](KKey& slot) { slot = key; },
            [&](KValue& fresh) {
                const detail::sc17rev_1_steps::WeightFunctionK wk = k_of_profile(a, c, delta, np, sigma, profile, kc.m);
                if (!wk.settled) warn("[WARNING.sc17rev_1]: not a converged solution within 20 iterations!");
                fresh = {wk.ka, wk.kb};
            });
    }
    K.KA = k->ka;
    K.KB = k->kb;
    K.KB2 = k->kb;
}

namespace {

// Preparation on entry, out of the way of the calls that find the tables held (nearly all).
[[gnu::noinline, gnu::cold]] void prepare_on_entry(Sc17Instance inst, int& status)
{
    if (status == 0) {
        prep_sc17(inst);
        status = 1;
    } else {
        // The run status word is shared by both instances: a word set by the other instance (or
        // left from a released run) must not send this one to absent tables.
        prep_sc17(inst);
    }
}

}  // namespace

void sc17_entry(Sc17Instance inst, int selector, const Sc17Flaw& flaw, const Sc17K& K, const Sc17Profile& profile,
                int& status, int /*unused17*/)
{
    if (status == 0 || !sc17_prepared(inst)) [[unlikely]]
        prepare_on_entry(inst, status);
    sc17rev_1(inst, selector, flaw, K, profile, status);
}

}  // namespace corvane
