#include "stress_intensity/sc17.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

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
struct KeptCoefficients {
    bool known = false;
    Sc17Instance inst = Sc17Instance::A;
    double flaw[4] = {};  // a, c, t, lambda
    double m1a = 0.0, m3a = 0.0, m1b = 0.0, m2b = 0.0, m3b = 0.0;
    Sc17State cell;
};
KeptCoefficients g_coefficients;

// K of the last profiles evaluated: the unit loads of a growth step may share a profile (a uniform
// membrane profile is the uniform one), and the J estimate at a period's end evaluates profiles of the
// flaw the next step starts from.
constexpr int kKeptK = 4;
struct KeptK {
    bool known = false;
    Sc17Instance inst = Sc17Instance::A;
    double flaw[4] = {};  // a, c, t, lambda
    std::uint64_t delta_bits = 0;
    int np = 0;
    double sigma[100] = {};  // the profile's first np points
    double ka = 0.0, kb = 0.0;
    bool settled = true;
};
KeptK g_kept_k[kKeptK];
int g_kept_k_next = 0;

// Stress-free factors of one quadrature node of the K evaluation.
struct NodeTerms {
    double x;  // depth below the flawed surface
    double root_ax, root_x;  // sqrt(a - x), sqrt(x)
    double poly_b, poly_a;  // weight-function polynomials of the surface and deepest points
    // Profile segment of x and the distance from its lower point, valid while stamp is the
    // current profile spacing's stamp.
    int segment;
    double offset;
    std::uint64_t stamp;
};
constexpr int kKeptPasses = 8;
struct KeptNodes {
    double key[6] = {};  // a and the five variable weight-function coefficients
    int passes = 0;  // passes whose nodes are held
    std::uint64_t spacing_bits = 0;  // profile spacing and point count of the held segments
    int spacing_points = 0;
    std::uint64_t stamp = 1;
    NodeTerms terms[4 * ((1 << kKeptPasses) - 1)];
};
KeptNodes g_nodes;

// Node cosines of the kept passes (they depend on the pass alone), worked out once.
struct KeptCosines {
    double value[4 * ((1 << kKeptPasses) - 1)];
    int passes = 0;
};
KeptCosines g_cosines;

// Powers 0.5 and 1.5 of the depth ratios x/a and 1 - x/a at a node of the kept passes. The ratio of a
// node is (1 + cos) / 2 up to the rounding of x and x/a, so that a node sees only a few distinct ratios
// over all the depths of a run: each node keeps the powers of the last four it has seen.
constexpr int kKeptRatios = 4;
struct RatioPowers {
    std::uint64_t ratio_bits[kKeptRatios];
    double xa_half[kKeptRatios], xa_three_halves[kKeptRatios], ya_half[kKeptRatios], ya_three_halves[kKeptRatios];
    int count, next;
};
RatioPowers g_powers[4 * ((1 << kKeptPasses) - 1)];

// cos(theta) of quadrature node i (1..m) of the pass with m nodes.
double node_cosine(int m, int i)
{
    const double pi = kPi_3_1415927;
    if (m > (2 << kKeptPasses)) return std::cos(pi * (2 * i - 1) / (2 * m));
    while (g_cosines.passes < kKeptPasses && (4 << g_cosines.passes) <= m) {
        const int mm = 4 << g_cosines.passes;
        for (int k = 1; k <= mm; ++k) g_cosines.value[mm - 4 + k - 1] = std::cos(pi * (2 * k - 1) / (2 * mm));
        ++g_cosines.passes;
    }
    return g_cosines.value[m - 4 + i - 1];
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

void sc17_forget_built_tables()
{
    for (Sc17Tables& t : g_tables) t.built = false;
}

void sc17_forget_kept_nodes()
{
    g_nodes = KeptNodes{};
    g_cosines = KeptCosines{};
    g_coefficients = KeptCoefficients{};
    for (KeptK& k : g_kept_k) k.known = false;
    g_kept_k_next = 0;
    for (RatioPowers& p : g_powers) p.count = p.next = 0;
}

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
    if (!tables.built) build_tables(inst, tables);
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

// Segment of the profile (1-based lower point) that holds depth x; stops as stress_func does.
int stress_segment(double x, double delta, int n)
{
    const double r = x / delta;
    const double i = std::trunc(r);
    if (!std::isfinite(r) || n < 2 || i < 0)
        stop_message("[ERR.stress_func]: coding error!", stop_detail("depth %g, spacing %g, %d points", x, delta, n));
    // Lower point of the segment (1-based): i + 1, or n - 1 past the last point.
    return truncate_to_int(i, 0, n - 2, "stress_func") + 1;
}

// Stress at distance offset beyond the lower point j of the segment, rounded to single precision.
double segment_stress(const double* sigma, int j, double delta, double offset)
{
    const double value = sigma[j - 1] + (sigma[j] - sigma[j - 1]) / delta * offset;
    return static_cast<double>(static_cast<float>(value));
}

}  // namespace

double stress_func(double x, double delta, int n, const double* sigma)
{
    const int j = stress_segment(x, delta, n);
    return segment_stress(sigma, j, delta, x - (j - 1) * delta);
}

void sc17rev_1(Sc17Instance inst, int /*selector*/, double a, double c, double t, double /*lambda1*/, double lambda,
               double& KA, double& KB, double& KB2, const double* sigma, double delta, int n, double, double, double,
               int& /*status*/)
{
    const double pi = kPi_3_1415927;
    const int np = n > 100 ? 100 : n;  // the profile holds 100 points

    // Weight-function coefficients at the deepest (A) and surface (B) points, kept with the located
    // cell for the next call on the same flaw (the growth runs evaluate several load profiles on one
    // flaw in a row).
    const double flaw[4] = {a, c, t, lambda};
    KeptCoefficients& kc = g_coefficients;
    Sc17State& st = state(inst);
    if (kc.known && kc.inst == inst && std::memcmp(kc.flaw, flaw, sizeof flaw) == 0) {
        require_prepared(st);
        st.i1 = kc.cell.i1, st.i2 = kc.cell.i2, st.j1 = kc.cell.j1, st.j2 = kc.cell.j2, st.k1 = kc.cell.k1,
        st.k2 = kc.cell.k2;
        st.s = kc.cell.s, st.v = kc.cell.v, st.w = kc.cell.w;
    } else {
        kc.known = false;
        double r = a / c;
        if (r < sp(0.01)) r = sp(0.01);
        const double aot = a / t;
        const double z = -std::log(std::fmin(lambda, sp(0.2))) / 10;
        const double Q = 1 + sp(1.464) * std::pow(r, sp(1.65));

        sc17_locate(inst, aot, r, z);
        double f0a = 0.0, g0b = 0.0, f1a = 0.0, g1b = 0.0;
        getv_sc17(inst, 1, f0a, g0b);
        getv_sc17(inst, 2, f1a, g1b);
        const double f0b = g0b / std::sqrt(r);
        const double f1b = g1b / std::sqrt(r);

        kc.m1a = (pi / std::sqrt(2 * Q)) * (6 * f1a - 2 * f0a) - sp(4.8);
        kc.m3a = (6 * pi / std::sqrt(2 * Q)) * (f0a - 2 * f1a) + sp(1.6);
        kc.m1b = (3 * pi / std::sqrt(Q)) * (2 * f0b - 5 * f1b) - 8;
        kc.m2b = (15 * pi / std::sqrt(Q)) * (3 * f1b - f0b) + 15;
        kc.m3b = -(1 + kc.m1b + kc.m2b);
        kc.cell = st;
        kc.inst = inst;
        std::memcpy(kc.flaw, flaw, sizeof flaw);
        kc.known = true;
    }
    const double m1a = kc.m1a, m3a = kc.m3a, m1b = kc.m1b, m2b = kc.m2b, m3b = kc.m3b;
    const double m2a = 3;

    std::uint64_t delta_bits;
    std::memcpy(&delta_bits, &delta, sizeof delta_bits);
    const std::size_t profile_bytes = (np > 0 ? np : 0) * sizeof(double);
    for (const KeptK& k : g_kept_k) {
        if (!k.known || k.inst != inst || k.delta_bits != delta_bits || k.np != np ||
            std::memcmp(k.flaw, flaw, sizeof flaw) != 0 || std::memcmp(k.sigma, sigma, profile_bytes) != 0)
            continue;
        if (!k.settled) warn("[WARNING.sc17rev_1]: not a converged solution within 20 iterations!");
        KA = k.ka;
        KB = k.kb;
        KB2 = k.kb;
        return;
    }

    // Quadrature nodes of the passes with their stress-free factors, kept for the next call with the
    // same depth and weight-function coefficients (the growth runs evaluate several load profiles on
    // one flaw in a row).
    const double key[6] = {a, m1a, m3a, m1b, m2b, m3b};
    if (std::memcmp(key, g_nodes.key, sizeof key) != 0) {
        std::memcpy(g_nodes.key, key, sizeof key);
        g_nodes.passes = 0;
    }
    auto node_terms = [&](int m, int i) {
        NodeTerms nt;
        nt.x = (a / 2) * (1 + node_cosine(m, i));
        const double xa = nt.x / a;
        const double ya = 1 - nt.x / a;
        nt.root_ax = std::sqrt(a - nt.x);
        nt.root_x = std::sqrt(nt.x);
        if (m > (2 << kKeptPasses)) {
            nt.poly_b = 1 + m1b * std::pow(xa, 0.5) + m2b * xa + m3b * std::pow(xa, 1.5);
            nt.poly_a = 1 + m1a * std::pow(ya, 0.5) + m2a * ya + m3a * std::pow(ya, 1.5);
        } else {
            RatioPowers& pw = g_powers[m - 4 + i - 1];
            std::uint64_t bits;
            std::memcpy(&bits, &xa, sizeof bits);
            int k = 0;
            while (k < pw.count && pw.ratio_bits[k] != bits) ++k;
            if (k == pw.count) {
                k = pw.next;
                pw.ratio_bits[k] = bits;
                pw.xa_half[k] = std::pow(xa, 0.5);
                pw.xa_three_halves[k] = std::pow(xa, 1.5);
                pw.ya_half[k] = std::pow(ya, 0.5);
                pw.ya_three_halves[k] = std::pow(ya, 1.5);
                pw.next = (pw.next + 1) % kKeptRatios;
                if (pw.count < kKeptRatios) ++pw.count;
            }
            nt.poly_b = 1 + m1b * pw.xa_half[k] + m2b * xa + m3b * pw.xa_three_halves[k];
            nt.poly_a = 1 + m1a * pw.ya_half[k] + m2a * ya + m3a * pw.ya_three_halves[k];
        }
        nt.segment = 0;
        nt.offset = 0.0;
        nt.stamp = 0;
        return nt;
    };

    if (delta_bits != g_nodes.spacing_bits || np != g_nodes.spacing_points) {
        g_nodes.spacing_bits = delta_bits;
        g_nodes.spacing_points = np;
        ++g_nodes.stamp;
    }

    const double tiny = std::ldexp(1.0, -126);
    double ka = 0.0, kb = 0.0, ka_prev = 0.0, kb_prev = 0.0;
    bool settled = false;
    int m = 4;
    for (int pass = 1; pass <= 20; ++pass) {
        const double h = pi / m;
        ka = 0.0;
        kb = 0.0;
        NodeTerms* kept = nullptr;
        if (pass <= kKeptPasses) {
            kept = g_nodes.terms + (m - 4);  // passes 1, 2, ... hold 4, 8, ... nodes in a row
            if (pass > g_nodes.passes) {
                for (int i = 1; i <= m; ++i) kept[i - 1] = node_terms(m, i);
                g_nodes.passes = pass;
            }
        }
        for (int i = 1; i <= m; ++i) {
            double s;
            NodeTerms fresh;
            const NodeTerms* term = kept ? &kept[i - 1] : &fresh;
            if (kept) {
                NodeTerms& nt = kept[i - 1];
                if (nt.stamp != g_nodes.stamp) {
                    nt.segment = stress_segment(nt.x, delta, np);
                    nt.offset = nt.x - (nt.segment - 1) * delta;
                    nt.stamp = g_nodes.stamp;
                }
                s = segment_stress(sigma, nt.segment, delta, nt.offset);
            } else {
                fresh = node_terms(m, i);
                s = stress_func(fresh.x, delta, np, sigma);
            }
            const NodeTerms& nt = *term;
            kb += 2 * h * s * nt.root_ax / std::sqrt(pi) * nt.poly_b;
            ka += 2 * h * s * nt.root_x / std::sqrt(2 * pi) * nt.poly_a;
        }
        // A profile or flaw that is not a number never converges: stop at once, not after 20 passes.
        if (!std::isfinite(ka) || !std::isfinite(kb))
            stop_message(
                "[STOP.sc17rev_1]: the stress intensity is not a finite number!",
                stop_detail("K %g at the deepest point, %g at the surface, depth %g, half-length %g", ka, kb, a, c));
        if (pass >= 2) {
            if (std::fabs(ka) <= tiny || std::fabs(ka - ka_prev) <= tiny || std::fabs(kb) <= tiny ||
                std::fabs(kb - kb_prev) <= tiny) {
                settled = true;
                break;
            }
            if (std::fabs((kb - kb_prev) / kb) <= 0.01 && std::fabs((ka - ka_prev) / ka) <= 0.01) {
                settled = true;
                break;
            }
        }
        ka_prev = ka;
        kb_prev = kb;
        if (pass < 20) m *= 2;
    }
    KeptK& kept_k = g_kept_k[g_kept_k_next];
    kept_k.inst = inst;
    std::memcpy(kept_k.flaw, flaw, sizeof flaw);
    kept_k.delta_bits = delta_bits;
    kept_k.np = np;
    std::memcpy(kept_k.sigma, sigma, profile_bytes);
    kept_k.ka = ka;
    kept_k.kb = kb;
    kept_k.settled = settled;
    kept_k.known = true;
    g_kept_k_next = (g_kept_k_next + 1) % kKeptK;

    if (!settled) warn("[WARNING.sc17rev_1]: not a converged solution within 20 iterations!");
    KA = ka;
    KB = kb;
    KB2 = kb;
}

void sc17_entry(Sc17Instance inst, int selector, double a, double c, double t, double lambda1, double lambda,
                double& KA, double& KB, double& KB2, const double* sigma, double delta, int n, double unused13,
                double unused14, double unused15, int& status, int /*unused17*/)
{
    if (status == 0) {
        prep_sc17(inst);
        status = 1;
    } else if (!sc17_prepared(inst)) {
        // The run status word is shared by both instances: a word set by the other instance (or
        // left from a released run) must not send this one to absent tables.
        prep_sc17(inst);
    }
    sc17rev_1(inst, selector, a, c, t, lambda1, lambda, KA, KB, KB2, sigma, delta, n, unused13, unused14, unused15,
              status);
}

}  // namespace corvane
