#pragma once
// Built-in geometry factors of the surface-flaw weight-function solution (generated, see
// tools/gen_sc17_tables.py). Each table: 432 values indexed (stress term 1..2, 1, a/t node 1..6,
// a/c node 1..6, lambda node 1..6), first index fastest: [term + 2*(i + 6*(m + 6*l))], 0-based.
// Deepest point F_A = K_A / (sigma sqrt(pi a / Q)); surface points F_B likewise.

namespace corvane::sc17_data {

extern const float kDeepestA[432];
extern const float kSurfaceA[432];
extern const float kDeepestB[432];
extern const float kSurfaceB[432];

}  // namespace corvane::sc17_data
