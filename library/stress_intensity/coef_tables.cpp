/*
 * Turns sparse built-in coefficient nodes into fine grids and looks values up in them. A build
 * first refines the nodes of one side onto three-dimensional work tables, then cuts these at the
 * requested D/t into two-dimensional grids over a/t and an aspect variable. Both stages are kept
 * per table set, so a repeated build is mostly copying. prepare_j_tables fills the shared sets and
 * interaction blocks and must run before interp_coefficient_tables, which interpolates the current
 * contents of both sets.
 */
#include "stress_intensity/coef_tables.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/kept.hpp"
#include "core/numerics.hpp"
#include "stress_intensity/hermite.hpp"
#include "stress_intensity/interp.hpp"

namespace corvane {

// Shared state: prepare_j_tables overwrites both sets for one side and one D/t, and later lookups
// use whatever was prepared last.
CoefTableSet coef_set_a{};
CoefTableSet coef_set_b{};
double interaction_block_a[kInteractionBlockSize] = {};
double interaction_block_b[kInteractionBlockSize] = {};

namespace {

// The axis formulas in fill_impl divide by 40 and 4, one less than these point counts, so the
// counts and those divisors must change together.
constexpr int kN = kCoefAxisPoints;
constexpr int kDt = 5;
constexpr int kWork = kN * kN * kDt;

// The refinement onto the work tables depends only on the built-in data and the side, and the
// finished grids only on those and D/t: each table set keeps its last refinement and its last grids
// and serves a repeated build from them (same values, without the Hermite passes).
struct RefinementKey {
    std::int64_t side;
    auto fields() const { return std::tie(side); }
};
struct Refinement {
    double work[6][kWork];  // two per load type
    double at_axis[kN], aspect_axis[kN], dt_axis[kDt];
};
struct GridKey {
    std::int64_t side;
    double d_over_t;
    auto fields() const { return std::tie(side, d_over_t); }
};
struct Grids {
    double at_axis[kN], aspect_axis[kN];
    double g[6][kN * kN];
};
Kept<RefinementKey, Refinement, 1> g_refined_a("coefficient set A refinement"),
    g_refined_b("coefficient set B refinement");
// The key holds no reference to the node data. That works because each set has its own store and
// is built from one fixed data table.
Kept<GridKey, Grids, 1> g_grids_a("coefficient set A grids"), g_grids_b("coefficient set B grids");

// Stage tables of one fill.
double g_dt_stage[2][4 * 3 * kDt];
// Sized for the larger case of 4 a/t nodes; with 3 nodes the stride shrinks to 3 and the tail
// stays unused.
double g_aspect_stage[2][4 * kN * kDt];

// D/t variable of the refinement: z = -ln(t/D)/10.
double dt_variable(double t_over_d) { return -std::log(t_over_d) / 10.0; }

// Refines the node data (n_at a/t nodes x 3 a/c nodes x 3 D/t nodes) of both parameters onto the
// 41 x 41 x 5 work tables: Hermite in D/t, then in the aspect variable, then in a/t.
void fill_impl(int n_at, const double* at_nodes, const double* c1, const double* c2, double* at_axis,
               double* aspect_axis, double* dt_axis, double* w1, double* w2)
{
    // The aspect variable is 0.1 / (a/c), so the nodes 0.1, 0.25 and 1 become 1, 0.4 and 0.1. They
    // run downwards, which is why the even axis below starts from v_nodes[2] and climbs to
    // v_nodes[0] in steps of 0.0225.
    const double ac_nodes[3] = {sp(0.1), sp(0.25), 1.0};
    double v_nodes[3];
    for (int j = 0; j < 3; ++j) v_nodes[j] = sp(0.1) / ac_nodes[j];
    // These thickness ratios stand for D/t of 10, 20 and 50, giving z of about 0.230, 0.300 and
    // 0.391; the logarithm makes z grow with D/t.
    const double z_nodes[3] = {dt_variable(sp(0.1)), dt_variable(sp(0.05)), dt_variable(sp(0.02))};

    // The a/t axis covers 0.05 to 0.825 in steps of 0.019375, wider than the node range, which
    // ends at 0.6. Values beyond the end nodes therefore come from evaluating the Hermite fit
    // outside its data.
    for (int i = 0; i < kN; ++i) at_axis[i] = sp(0.05) + i * (sp(0.825) - sp(0.05)) / 40.0;
    for (int j = 0; j < kN; ++j) aspect_axis[j] = v_nodes[2] + j * (v_nodes[0] - v_nodes[2]) / 40.0;
    for (int k = 0; k < kDt; ++k) dt_axis[k] = z_nodes[0] + k * (z_nodes[2] - z_nodes[0]) / 4.0;

    const double* c[2] = {c1, c2};
    double* w[2] = {w1, w2};
    for (int p = 0; p < 2; ++p) {
        double* dts = g_dt_stage[p];  // (i, j, k): n_at x 3 x 5
        double* asp = g_aspect_stage[p];  // (i, j', k): n_at x 41 x 5
        for (int k = 0; k < kDt; ++k) {
            for (int j = 0; j < 3; ++j) {
                for (int i = 0; i < n_at; ++i) {
                    // The node data hold a/t fastest, then a/c, then D/t, so the three D/t values
                    // of one node pair lie 3 * n_at apart.
                    const double y[3] = {c[p][i + n_at * j], c[p][i + n_at * (j + 3)], c[p][i + n_at * (j + 6)]};
                    hermit0(3, z_nodes, y, dt_axis[k], dts[i + n_at * (j + 3 * k)]);
                }
            }
        }
        // Each pass reads the finished table of the pass before, so the order is fixed. Leaving
        // a/t to the end keeps the early passes small: with 4 a/t nodes they take 60 and 820
        // interpolations per parameter, the last one 8405.
        for (int jj = 0; jj < kN; ++jj) {
            for (int k = 0; k < kDt; ++k) {
                for (int i = 0; i < n_at; ++i) {
                    const double y[3] = {dts[i + n_at * (0 + 3 * k)], dts[i + n_at * (1 + 3 * k)],
                                         dts[i + n_at * (2 + 3 * k)]};
                    hermit0(3, v_nodes, y, aspect_axis[jj], asp[i + n_at * (jj + kN * k)]);
                }
            }
        }
        for (int ii = 0; ii < kN; ++ii) {
            for (int jj = 0; jj < kN; ++jj) {
                for (int k = 0; k < kDt; ++k) {
                    // The a/t index runs fastest in the stage table, so its n_at values are
                    // contiguous and can be passed by address without a copy.
                    hermit0(n_at, at_nodes, &asp[n_at * (jj + kN * k)], at_axis[ii], w[p][ii + kN * (jj + kN * k)]);
                }
            }
        }
    }
}

// Refines each load type's node data of the side onto the work tables.
void refine(const double* data, int n_at, int side, Refinement& r)
{
    double c1[4 * 3 * 3];
    double c2[4 * 3 * 3];
    for (int load = 0; load < 3; ++load) {
        // data(load, side, m, p, i, j), first index fastest.
        for (int m = 0; m < 3; ++m) {
            for (int j = 0; j < 3; ++j) {
                for (int i = 0; i < n_at; ++i) {
                    auto at = [&](int p) {
                        // side is 1 or 2 and is made zero-based here. The third index m is the D/t
                        // node and p picks the first or second parameter. With load 1, side 2 and
                        // the other indices 0, the element read is 1 + 3 * 1 = 4.
                        return data[load + 3 * ((side - 1) + 2 * (m + 3 * (p + 2 * (i + n_at * j))))];
                    };
                    c1[i + n_at * (j + 3 * m)] = at(0);
                    c2[i + n_at * (j + 3 * m)] = at(1);
                }
            }
        }
        double* w1 = r.work[2 * load];
        double* w2 = r.work[2 * load + 1];
        // The node count selects the a/t nodes. All three load types go through the same choice
        // and rewrite the same axis values, so the axes fit all six work tables.
        if (n_at == 3)
            fill_coefficient_tables(c1, c2, r.at_axis, r.aspect_axis, r.dt_axis, w1, w2);
        else
            fill_coefficient_tables4(c1, c2, r.at_axis, r.aspect_axis, r.dt_axis, w1, w2);
    }
}

// The grids of each load type at D/t, interpolated linearly in the D/t variable of the refinement.
void interpolate_grids(const Refinement& r, double d_over_t, Grids& gr)
{
    std::memcpy(gr.at_axis, r.at_axis, sizeof gr.at_axis);
    std::memcpy(gr.aspect_axis, r.aspect_axis, sizeof gr.aspect_axis);
    const double* at_axis = r.at_axis;
    const double* aspect_axis = r.aspect_axis;
    const double* dt_axis = r.dt_axis;
    for (int load = 0; load < 3; ++load) {
        const double hx = at_axis[1] - at_axis[0];
        const double hv = aspect_axis[1] - aspect_axis[0];
        const double hz = dt_axis[1] - dt_axis[0];
        // Must be the same variable as dt_variable, or the position on dt_axis would be wrong. For
        // D/t = 20, z0 is about 0.2996 and lies between points 1 and 2, with weights of about 0.28
        // and 0.72.
        const double z0 = -std::log(1.0 / d_over_t) / 10.0;
        int k1 = 0, k2 = 0, i1 = 0, i2 = 0, j1 = 0, j2 = 0;
        double u = 0.0, s = 0.0, t = 0.0;
        grid_locate(z0, hz, k1, k2, kDt, dt_axis, u);
        for (int i = 0; i < kN; ++i) {
            // The points asked for are the axis points themselves, so in a/t and aspect the table
            // values are reproduced and only D/t is really interpolated.
            grid_locate(at_axis[i], hx, i1, i2, kN, at_axis, s);
            for (int j = 0; j < kN; ++j) {
                grid_locate(aspect_axis[j], hv, j1, j2, kN, aspect_axis, t);
                grid_trilinear(i1, i2, j1, j2, k1, k2, s, t, u, r.work[2 * load], r.work[2 * load + 1],
                               gr.g[2 * load][i + kN * j], gr.g[2 * load + 1][i + kN * j]);
            }
        }
    }
}

// One build: the refinement of the side, then the grids at D/t.
void build_impl(const double* data, int n_at, int side, double d_over_t, double* aspect_axis, double* at_axis,
                double* const g[6])
{
    const bool set_a = n_at == 3;
    Kept<RefinementKey, Refinement, 1>& refined = set_a ? g_refined_a : g_refined_b;
    // The inner store is consulted only when the grids have to be rebuilt. A new D/t on the same
    // side thus costs just the interpolation, while a change of side repeats the Hermite passes
    // too.
    const Grids& built = (set_a ? g_grids_a : g_grids_b).fill({side, d_over_t}, [&](Grids& gr) {
        const Refinement& r = refined.fill({side}, [&](Refinement& fresh) { refine(data, n_at, side, fresh); });
        interpolate_grids(r, d_over_t, gr);
    });
    // The results are copied out, so a later build that replaces the kept grids leaves the
    // caller's arrays alone. The caller must provide kN values per axis and kN * kN per grid.
    std::memcpy(at_axis, built.at_axis, sizeof built.at_axis);
    std::memcpy(aspect_axis, built.aspect_axis, sizeof built.aspect_axis);
    for (int k = 0; k < 6; ++k) std::memcpy(g[k], built.g[k], sizeof built.g[k]);
}

void lookup_set(const CoefTableSet& set, double x, double v, double& r1, double& r2, double& r3, double& r4, double& r5,
                double& r6)
{
    int i1 = 0, i2 = 0, j1 = 0, j2 = 0;
    double s = 0.0, t = 0.0;
    // The step is taken from the first two axis points, so the set must have been filled: in a
    // zero-initialised set it would be 0.
    grid_locate(x, set.at_axis[1] - set.at_axis[0], i1, i2, kN, set.at_axis, s);
    grid_locate(v, set.aspect_axis[1] - set.aspect_axis[0], j1, j2, kN, set.aspect_axis, t);
    grid_bilinear(i1, i2, j1, j2, s, t, set.g[0], set.g[1], r1, r2);
    grid_bilinear(i1, i2, j1, j2, s, t, set.g[2], set.g[3], r3, r4);
    grid_bilinear(i1, i2, j1, j2, s, t, set.g[4], set.g[5], r5, r6);
}

// Takes one side out of the interaction data. The source has the side as its second index and the
// target drops it, so 108 values are written; for side 2 the first one comes from source element
// 6.
void copy_block(const double* data, int side, double* block)
{
    for (int r = 0; r < 3; ++r)
        for (int q = 0; q < 3; ++q)
            for (int p = 0; p < 2; ++p)
                for (int m = 0; m < 6; ++m)
                    block[m + 6 * (p + 2 * (q + 3 * r))] = data[m + 6 * ((side - 1) + 2 * (p + 2 * (q + 3 * r)))];
}

}  // namespace

void fill_coefficient_tables(const double* c1, const double* c2, double* at_axis, double* aspect_axis, double* dt_axis,
                             double* w1, double* w2)
{
    const double nodes[3] = {sp(0.1), sp(0.3), sp(0.6)};
    fill_impl(3, nodes, c1, c2, at_axis, aspect_axis, dt_axis, w1, w2);
}

void fill_coefficient_tables4(const double* c1, const double* c2, double* at_axis, double* aspect_axis, double* dt_axis,
                              double* w1, double* w2)
{
    // Differs from the three-node version by the extra node at a/t = 0, so small depths down to
    // the axis start of 0.05 lie between nodes.
    const double nodes[4] = {0.0, sp(0.1), sp(0.3), sp(0.6)};
    fill_impl(4, nodes, c1, c2, at_axis, aspect_axis, dt_axis, w1, w2);
}

void grid_trilinear(int i1, int i2, int j1, int j2, int k1, int k2, double s, double t, double u, const double* w1,
                    const double* w2, double& r1, double& r2)
{
    const int ii[2] = {i1, i2};
    const int jj[2] = {j1, j2};
    const int kk[2] = {k1, k2};
    // s, t and u are local coordinates from -1 to 1 within the cell. At s = 0.5 the two a/t
    // factors are 0.5 and 1.5, or 0.25 and 0.75 after their share of the division by 8, so the
    // eight weights add up to 1.
    const double fs[2] = {1.0 - s, 1.0 + s};
    const double ft[2] = {1.0 - t, 1.0 + t};
    const double fu[2] = {1.0 - u, 1.0 + u};
    r1 = 0.0;
    r2 = 0.0;
    for (int c = 0; c < 2; ++c) {
        for (int b = 0; b < 2; ++b) {
            for (int a = 0; a < 2; ++a) {
                const double w = fs[a] * ft[b] * fu[c] / 8.0;
                const int idx = ii[a] + kN * (jj[b] + kN * kk[c]);
                r1 += w * w1[idx];
                r2 += w * w2[idx];
            }
        }
    }
}

void grid_bilinear(int i1, int i2, int j1, int j2, double s, double t, const double* g1, const double* g2, double& r1,
                   double& r2)
{
    const int ii[2] = {i1, i2};
    const int jj[2] = {j1, j2};
    const double fs[2] = {1.0 - s, 1.0 + s};
    const double ft[2] = {1.0 - t, 1.0 + t};
    r1 = 0.0;
    r2 = 0.0;
    for (int b = 0; b < 2; ++b) {
        for (int a = 0; a < 2; ++a) {
            // Four corners with factors that sum to 2 per direction, so dividing by 4 makes the
            // weights add up to 1.
            const double w = fs[a] * ft[b] / 4.0;
            const int idx = ii[a] + kN * jj[b];
            r1 += w * g1[idx];
            r2 += w * g2[idx];
        }
    }
}

void build_coefficient_tables(int side, double d_over_t, double* aspect_axis, double* at_axis, double* g1, double* g2,
                              double* g3, double* g4, double* g5, double* g6)
{
    double* const g[6] = {g1, g2, g3, g4, g5, g6};
    build_impl(kCoefSetAData, 3, side, d_over_t, aspect_axis, at_axis, g);
}

void build_coefficient_tables4(int side, double d_over_t, double* aspect_axis, double* at_axis, double* g1, double* g2,
                               double* g3, double* g4, double* g5, double* g6)
{
    double* const g[6] = {g1, g2, g3, g4, g5, g6};
    build_impl(kCoefSetBData, 4, side, d_over_t, aspect_axis, at_axis, g);
}

void interp_coefficient_tables(int, double x, double a_over_c, double& b1, double& b2, double& b3, double& b4,
                               double& b5, double& b6, double& a1, double& a2, double& a3, double& a4, double& a5,
                               double& a6)
{
    double y = a_over_c;
    // The floor avoids a division by zero at a/c = 0 and limits v to about 1000. An a/c of 0.5
    // gives v = 0.2, between aspect points 4 and 5. The unnamed first argument has no effect, as
    // the side was fixed when the sets were prepared.
    if (y < sp(0.0001)) y = sp(0.0001);
    const double v = sp(0.1) / y;
    lookup_set(coef_set_b, x, v, b1, b2, b3, b4, b5, b6);
    lookup_set(coef_set_a, x, v, a1, a2, a3, a4, a5, a6);
}

void copy_coef_slice(int side, double* block) { copy_block(kInteractionBlockAData, side, block); }

void copy_coef_slice_b(int side, double* block) { copy_block(kInteractionBlockBData, side, block); }

// Fills both sets and both interaction blocks with the same side, so that values combined from
// them belong together. Call it again whenever the side or D/t changes.
void prepare_j_tables(int side, double d_over_t)
{
    CoefTableSet& a = coef_set_a;
    CoefTableSet& b = coef_set_b;
    build_coefficient_tables(side, d_over_t, a.aspect_axis, a.at_axis, a.g[0], a.g[1], a.g[2], a.g[3], a.g[4], a.g[5]);
    build_coefficient_tables4(side, d_over_t, b.aspect_axis, b.at_axis, b.g[0], b.g[1], b.g[2], b.g[3], b.g[4], b.g[5]);
    copy_coef_slice(side, interaction_block_a);
    copy_coef_slice_b(side, interaction_block_b);
}

}  // namespace corvane
