#pragma once
// Fitted J-ratio parameters of surface and embedded flaws: coefficient table sets A and B (six grids
// over a/t and v = 0.1/(a/c), prepared for one D/t and pipe side) and the interaction blocks A and B.
//
// Grid and block layout (first index fastest, indices from 1 in the comments, 0-based in storage):
//   grid Gk(i, j), i on the a/t axis, j on the aspect axis: g[k-1][(i-1) + 41 (j-1)]
//     k = 2 (load type - 1) + parameter; load type 1 bending, 2 axial membrane, 3 pressure.
//   block(m, p, q, r), coefficient m 1..6, parameter p 1..2, a/t node q (0.1, 0.3, 0.6),
//     a/c node r (0.1, 0.25, 1.0): block[(m-1) + 6 (p-1) + 12 (q-1) + 36 (r-1)]
// Side 1 serves crack codes 3 and 7, side 2 crack code 4.

namespace corvane {

inline constexpr int kCoefAxisPoints = 41;
inline constexpr int kCoefGridSize = kCoefAxisPoints * kCoefAxisPoints;
inline constexpr int kInteractionBlockSize = 108;

struct CoefTableSet {
    double aspect_axis[kCoefAxisPoints];  // v = 0.1 + (j-1) 0.0225; point 1 is a/c = 1, point 41 a/c = 0.1
    double at_axis[kCoefAxisPoints];  // a/t = 0.05 + (i-1) 0.019375
    double g[6][kCoefGridSize];  // G1..G6
};

// Library-global table sets and interaction blocks (never released; each build or copy overwrites).
extern CoefTableSet coef_set_a;
extern CoefTableSet coef_set_b;
extern double interaction_block_a[kInteractionBlockSize];
extern double interaction_block_b[kInteractionBlockSize];

// Builds table set A (three a/t nodes) / set B (four a/t nodes, including a/t = 0) for one side and
// D/t: Hermite refinement of the built-in node data, then linear interpolation in ln(D/t).
void build_coefficient_tables(int side, double d_over_t, double* aspect_axis, double* at_axis, double* g1, double* g2,
                              double* g3, double* g4, double* g5, double* g6);
void build_coefficient_tables4(int side, double d_over_t, double* aspect_axis, double* at_axis, double* g1, double* g2,
                               double* g3, double* g4, double* g5, double* g6);

// Refines the node data of one load type and side (n_at x 3 x 3 values per parameter, indexed a/t node,
// a/c node, D/t node) onto the 41 x 41 x 5 work tables. n_at = 3 (set A) or 4 (set B).
void fill_coefficient_tables(const double* c1, const double* c2, double* at_axis, double* aspect_axis, double* dt_axis,
                             double* w1, double* w2);
void fill_coefficient_tables4(const double* c1, const double* c2, double* at_axis, double* aspect_axis, double* dt_axis,
                              double* w1, double* w2);

// Trilinear / bilinear interpolation of two tables (41 x 41 x 5) or grids (41 x 41). Index pairs are
// 0-based (as grid_locate gives them); local coordinates in [-1, 1].
void grid_trilinear(int i1, int i2, int j1, int j2, int k1, int k2, double s, double t, double u, const double* w1,
                    const double* w2, double& r1, double& r2);
void grid_bilinear(int i1, int i2, int j1, int j2, double s, double t, const double* g1, const double* g2, double& r1,
                   double& r2);

// Looks up both sets at depth ratio x and aspect ratio a/c (a/c below 0.0001 taken as 0.0001):
// b1..b6 = set B G1..G6, a1..a6 = set A G1..G6. The crack code selects nothing.
void interp_coefficient_tables(int nccode, double x, double a_over_c, double& b1, double& b2, double& b3, double& b4,
                               double& b5, double& b6, double& a1, double& a2, double& a3, double& a4, double& a5,
                               double& a6);

// Copies the 108 interaction coefficients of one side (1 or 2) into block A / block B.
void copy_coef_slice(int side, double* block);
void copy_coef_slice_b(int side, double* block);

// Everything the J solutions read for one side and D/t: both table sets into coef_set_a and
// coef_set_b, both interaction slices into interaction_block_a and interaction_block_b.
void prepare_j_tables(int side, double d_over_t);

// The built-in data (read-only). Set A: 324 values indexed (load 3, side 2, D/t node 3, parameter 2,
// a/t node 3, a/c node 3); set B: 432 values (..., a/t node 4, a/c node 3); blocks A and B: 216 values
// indexed (coefficient 6, side 2, parameter 2, a/t node 3, a/c node 3). First index fastest.
extern const double kCoefSetAData[324];
extern const double kCoefSetBData[432];
extern const double kInteractionBlockAData[216];
extern const double kInteractionBlockBData[216];

}  // namespace corvane
