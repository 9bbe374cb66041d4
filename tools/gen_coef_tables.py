#!/usr/bin/env python3
"""Writes library/stress_intensity/coef_tables_data.cpp: the built-in node data of the fitted J-ratio
parameters (coefficient table sets A and B) and of the load-interaction blocks A and B.

Provenance
----------
Bound (fitted coefficients of the method, written unchanged):
* sets A and B, side 1 (outside surface / embedded flaw), bending, D/t = 10: the reference slice below;
* set B at a/t = 0: 1 (J-ratio scale, deepest point) and 0.5 (surface point) for every load type,
  side, D/t and a/c;
* interaction block A: the 216-value table; interaction block B: its row (side 1, parameter 1,
  a/t 0.1, a/c 0.1).
Derived (every other value), from BS 7910 Option 2 (J/Je = X + Lr^2 / (2 X), X = E eps_ref / (Lr sy)):
no published fit of this J-ratio form exists for the other load types, sides or D/t, so each of them
takes the one parameter set that keeps J at or above the Option 2 estimate of the same Ramberg-Osgood
curve (offset 0.2 % at sy; n = 5, 10 and 20) for a single load, at every Lr from 0.025 to 1.05, and
at least 1 % above it from Lr 0.3 (the conservative default of the open standard):
    J/Je = k V rho(Ld),  rho(L) = E eps_p(L sy) / (L sy),  k V rho(L1) = 1,
    (1 - exp(-P3 |rho(Ld) - rho(L1)|^P2)) Ld = Lr,
    k V = 1.44 (set B parameter 1 = 1.44 / 0.8241758, parameter 2 = 1.44), P2 = 0.53 (set A
    parameter 1), P3 = 2.0 (set A parameter 2); P2 lies inside both sides' parameter bounds.
  Option 2 has no flaw-shape, load-type, side or D/t dependence, so neither have these values. Block B
  holds 0 outside its bound row (which side 2 shares): no load-interaction beyond the limit-load
  weighting is invented.
Where a lookup draws on bound values it follows them, not Option 2: side 1 bending below D/t 22.4
(the D/t = 10 slice enters the D/t interpolation), a/t below 0.1 (the a/t = 0 node), and the
load-interaction terms of block A under combined loads. `--check` prints the Option 2 margins.
Values are emitted as sp(...) literals: single-precision numbers widened to double.

Run:  python3 tools/gen_coef_tables.py library/stress_intensity/coef_tables_data.cpp
"""
import math
import sys

import table_cli

# Reference slice: side 1, bending, D/t = 10. [parameter][a/t node][a/c node 0.1, 0.25, 1.0]
SET_A_REF = [
    [[0.4016, 0.3765, 0.4034], [0.4398, 0.4007, 0.4149], [0.4948, 0.4323, 0.4066]],
    [[1.9353, 2.0604, 2.0375], [1.9008, 2.0886, 2.1097], [1.3964, 1.8738, 2.0442]],
]
SET_B_REF = [
    [[1.0, 1.0, 1.0], [1.1811, 1.2821, 1.5921], [1.9911, 1.8211, 1.8411], [1.5945, 1.8711, 2.2111]],
    [[0.5, 0.5, 0.5], [0.6911, 0.5611, 0.7111], [0.9041, 0.6341, 0.8033], [1.0011, 0.5631, 0.9711]],
]
SET_A_NODES = [0.1, 0.3, 0.6]
SET_B_NODES = [0.0, 0.1, 0.3, 0.6]

# Derived values of every unbound slice (see the provenance above): [parameter] of set A and set B.
K_DEEPEST = 0.8241758
OPTION2_KV = 1.44
OPTION2_SET_A = [0.53, 2.0]
OPTION2_SET_B = [round(OPTION2_KV / K_DEEPEST, 4), OPTION2_KV]

# Interaction block A: rows (side fastest, then parameter, a/t node, a/c node), six coefficients each.
BLOCK_A_ROWS = [
    [0.3008, -0.0416, -0.2976, 0.0736, -0.1312, -0.6016],
    [0.3328, -0.0288, -0.3008, 0.0512, -0.0512, -0.656],
    [-0.5248, -1.8432, -0.752, -2.096, 0.304, -2.4704],
    [-0.624, -1.76, -0.6304, -2.3808, 0.7104, -2.3744],
    [0.2304, -0.08, -0.24, -0.048, -0.096, -0.56],
    [0.2016, 0.0064, -0.272, 0.0032, 0.0576, -0.5888],
    [-1.2128, -2.496, -0.3872, -2.9984, 0.32, -1.8912],
    [-1.36, -1.6832, -0.9856, -2.784, 1.072, -2.5408],
    [-0.0576, -0.2272, 0.0064, -0.3424, 0.208, -0.3744],
    [-0.0128, -0.2176, -0.0704, -0.3712, 0.24, -0.5088],
    [-0.6816, -3.0752, -0.6944, -3.5776, 1.0976, -3.36],
    [-0.3008, -3.1648, -0.7968, -3.7344, 1.8048, -4.064],
    [0.32, -0.0672, -0.2624, 0.1248, -0.1856, -0.5088],
    [0.3008, -0.0768, -0.2368, 0.0896, -0.1472, -0.512],
    [-0.6272, -1.9008, -0.7904, -2.1952, 0.3456, -2.384],
    [-0.7072, -1.9776, -0.6592, -2.3744, 0.6752, -2.3776],
    [0.2624, -0.048, -0.2656, 0.064, -0.144, -0.5152],
    [0.2784, -0.0768, -0.2208, 0.064, 0.032, -0.5568],
    [-0.8512, -2.192, -1.0528, -2.5152, 0.4384, -2.576],
    [-0.6208, -2.24, -0.9664, -2.5568, 1.456, -3.0592],
    [0.1824, -0.0512, -0.1504, -0.064, 0, -0.4544],
    [0.1344, -0.0416, -0.1568, -0.08, 0.0288, -0.4448],
    [-1.104, -1.9712, -0.704, -3.504, 1.1936, -2.72],
    [-0.88, -1.8304, -1.1872, -3.1872, 0.8672, -3.168],
    [0.2976, -0.1024, -0.144, 0.1504, -0.2368, -0.336],
    [0.3008, -0.1152, -0.128, 0.1312, -0.2816, -0.304],
    [-0.704, -1.904, -0.6336, -2.4224, 0.1088, -1.8976],
    [-0.5856, -1.76, -0.7968, -2.4704, 0.5856, -2.0992],
    [0.2848, -0.0576, -0.1632, 0.1472, -0.2016, -0.352],
    [0.2944, -0.0864, -0.1504, 0.1216, -0.1728, -0.3584],
    [-0.7712, -1.8048, -0.928, -2.624, 0.5824, -2.3392],
    [-0.6208, -1.8464, -0.9888, -2.736, 1.1296, -2.5824],
    [0.2112, -0.0448, -0.192, 0.1568, -0.1376, -0.3392],
    [0.2368, -0.0096, -0.2816, 0.1216, 0, -0.4768],
    [-1.0048, -1.8528, -1.056, -2.528, 0.7936, -2.368],
    [-1.008, -1.8944, -1.4208, -2.4768, 0.9984, -2.5472],
]
BLOCK_B_ROW = [-2.432, -0.0064, 0.6464, -2.112, 1.104, 1.4208]


def set_value(table, load, side, dt, param, i, j):
    ref = SET_A_REF if table == "A" else SET_B_REF
    if table == "B" and i == 0:
        return ref[param][0][j]  # a/t = 0: exactly 1 and 0.5
    if load == 0 and side == 0 and dt == 0:
        return ref[param][i][j]
    return (OPTION2_SET_A if table == "A" else OPTION2_SET_B)[param]


def set_table(table):
    n_at = 3 if table == "A" else 4
    out = []
    for j in range(3):                    # a/c node (slowest)
        for i in range(n_at):             # a/t node
            for param in range(2):
                for dt in range(3):
                    for side in range(2):
                        for load in range(3):   # load type (fastest)
                            out.append(set_value(table, load, side, dt, param, i, j))
    return out


def block_a():
    return [v for row in BLOCK_A_ROWS for v in row]


def block_b():
    out = []
    for r in range(3):
        for q in range(3):
            for p in range(2):
                for s in range(2):
                    # The inside flaw (side 2) takes the outside flaw's row: nothing else is published.
                    bound = (r, q, p) == (0, 0, 0)
                    out.extend(BLOCK_B_ROW if bound else [0.0] * 6)
    return out


def check():
    """J/Je of the derived parameters against Option 2 for single loads, Ramberg-Osgood curves."""
    E, SY = 207000.0, 450.0
    alpha = 0.002 * E / SY

    def bisect(f, lo, hi):
        flo = f(lo)
        for _ in range(80):
            mid = 0.5 * (lo + hi)
            fm = f(mid)
            lo, flo, hi = (lo, flo, mid) if flo * fm <= 0 else (mid, fm, hi)
        return 0.5 * (lo + hi)

    for n in (5, 10, 20):
        rho = lambda L: alpha * L ** (n - 1)
        L1 = (1.0 / (OPTION2_KV * alpha)) ** (1.0 / (n - 1))
        q = lambda L: OPTION2_SET_A[1] * abs(rho(L) - rho(L1)) ** OPTION2_SET_A[0]
        g = lambda L: 0.0 if q(L) < 1e-5 else ((1 - math.exp(-q(L))) * L if q(L) < 20 else L)
        ratios = []
        for k in range(1, 43):
            Lr = 0.025 * k
            X = 1 + rho(Lr)
            ratios.append(OPTION2_KV * rho(bisect(lambda L: Lr - g(L), L1, 2.0)) / (X + Lr * Lr / (2 * X)))
        print("n = %2d: J / J(Option 2) from %.3f to %.3f over Lr 0.025..1.05" % (n, min(ratios), max(ratios)))


def emit(name, values, per_line=6):
    lines = [f"const double {name}[{len(values)}] = {{"]
    for k in range(0, len(values), per_line):
        chunk = ", ".join(f"sp({v!r})" for v in values[k:k + per_line])
        lines.append(f"    {chunk},")
    lines.append("};")
    return "\n".join(lines)


def source():
    a, b, ba, bb = set_table("A"), set_table("B"), block_a(), block_b()
    out = []
    assert len(a) == 324 and len(b) == 432 and len(ba) == 216 and len(bb) == 216
    assert all(0.223 <= v <= 2.688 for v in a)
    assert all(0.3911 <= v <= 3.8212 for v in b)
    assert all(-4.064 <= v <= 1.8048 for v in ba + bb)
    out.append("// Generated by tools/gen_coef_tables.py - do not edit by hand.")
    out.append("// Built-in node data of the fitted J-ratio parameters (sets A and B) and the interaction blocks.")
    out.append("// Bound: sets A and B at side 1, bending, D/t 10; set B at a/t 0; block A; block B's row (side 1,")
    out.append("// parameter 1, a/t 0.1, a/c 0.1). Derived from BS 7910 Option 2 (J never below it for a single")
    out.append("// load on a Ramberg-Osgood curve, n 5 to 20): every other set value; block B is 0 elsewhere.")
    out.append('#include "core/numerics.hpp"')
    out.append('#include "stress_intensity/coef_tables.hpp"')
    out.append("")
    out.append("namespace corvane {")
    out.append("")
    out.append("// Set A: (load type 3, side 2, D/t node 3, parameter 2, a/t node 3, a/c node 3), first index fastest.")
    out.append(emit("kCoefSetAData", a))
    out.append("")
    out.append("// Set B: (load type 3, side 2, D/t node 3, parameter 2, a/t node 4, a/c node 3), first index fastest.")
    out.append(emit("kCoefSetBData", b))
    out.append("")
    out.append("// Block A: (coefficient 6, side 2, parameter 2, a/t node 3, a/c node 3), first index fastest.")
    out.append(emit("kInteractionBlockAData", ba))
    out.append("")
    out.append("// Block B: same layout as block A.")
    out.append(emit("kInteractionBlockBData", bb))
    out.append("")
    out.append("}  // namespace corvane")
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    sys.exit(table_cli.run("Coefficient tables of the J-ratio parameters and interaction blocks.", source, check))
