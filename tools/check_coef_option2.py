#!/usr/bin/env python3
"""Compares the surface-flaw J ratio of the built-in coefficient tables with the BS 7910 Option 2
estimate J/Je = X + Lr^2 / (2 X), X = E eps_ref / (Lr sy), and shows why the tables are not calibrated
to it (see the provenance of tools/gen_coef_tables.py).

Model (single load type, so the load-interaction terms vanish): for a crack-front point with constant
k (0.8241758 deepest point with set B parameter 1, 1.0 surface point with set B parameter 2) and scale V,
    rho(L) = E eps_p(L sy) / (L sy),  rho(L1) = 1 / (k V),
    Ld:  (1 - exp(-A |rho(Ld) - rho(L1)|^B)) Ld = Lr     (B, A: set A parameters 1 and 2),
    J / Je = k V rho(Ld).
The curve is the library's 100-point Ramberg-Osgood curve (offset 0.2 % at sy, alpha = 0.002 E / sy).

Findings printed below:
  1. the form can follow Option 2 closely, but Option 2 does not depend on flaw shape, load type,
     side or D/t, so the fit gives one parameter set for every node;
  2. the published slice (bending, outside, D/t 10) and the a/t = 0 values depart from Option 2 by
     tens of per cent, so fitted neighbours would sit far from them (kinks over D/t, jumps between
     load types).

Run:  python3 tools/check_coef_option2.py          (pure Python, about a minute)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_coef_tables import SET_A_REF, SET_B_REF  # noqa: E402

K1, K2 = 0.8241758, 1.0
E, SY = 207000.0, 450.0
SET_A_MAX = 2.688
LR = [0.05 * i for i in range(1, 25)]  # 0.05 .. 1.2


def ro_curve(n, alpha=0.002 * E / SY):
    lo = SY * (0.05 / alpha) ** (1.0 / (n - 1.0))
    hi = SY * (0.2 * E / (alpha * SY)) ** (1.0 / n)
    cs = [lo + i * (hi - lo) / 99.0 for i in range(100)]
    cp = [(alpha * SY / E) * (s / SY) ** n for s in cs]
    return cs, cp


def rho(curve, L):
    cs, cp = curve
    s = L * SY
    if s < cs[0]:
        return 0.0
    k = int(99 * (s - cs[0]) / (cs[99] - cs[0]))
    if k <= 98:
        p = cp[k] + (cp[k + 1] - cp[k]) * (s - cs[k]) / (cs[k + 1] - cs[k])
    else:
        p = cp[98] + (cp[99] - cp[98]) * (s - cs[98]) / (cs[99] - cs[98])
    return E * p / s


def bisect(f, lo, hi):
    flo = f(lo)
    for _ in range(60):
        mid = 0.5 * (lo + hi)
        fm = f(mid)
        if flo * fm <= 0.0:
            hi = mid
        else:
            lo, flo = mid, fm
    return 0.5 * (lo + hi)


def j_ratio(curve, Lr, kV, B, A):
    if Lr < 0.025:
        return 1.0
    L1 = bisect(lambda L: 1.0 / kV - rho(curve, L), 0.5, curve[0][99] / SY)
    r0 = rho(curve, L1)

    def g(L):
        z = A * abs(rho(curve, L) - r0) ** B
        return 0.0 if z < 1e-5 else ((1.0 - math.exp(-z)) * L if z < 20.0 else L)

    return kV * rho(curve, bisect(lambda L: Lr - g(L), L1, 2.0))


def option2(curve, Lr):
    X = 1.0 + rho(curve, Lr)
    return X + Lr * Lr / (2.0 * X)


def errors(curve, kV, B, A):
    return [j_ratio(curve, L, kV, B, A) / option2(curve, L) - 1.0 for L in LR]


def rms_max(e):
    return math.sqrt(sum(x * x for x in e) / len(e)), max(abs(x) for x in e)


def nelder_mead(f, x0, step, iters=250):
    n = len(x0)
    pts = [list(x0)] + [[x0[j] + (step[j] if j == i else 0.0) for j in range(n)] for i in range(n)]
    vals = [f(p) for p in pts]
    for _ in range(iters):
        order = sorted(range(n + 1), key=lambda i: vals[i])
        pts, vals = [pts[i] for i in order], [vals[i] for i in order]
        cen = [sum(p[j] for p in pts[:-1]) / n for j in range(n)]
        xr = [2 * cen[j] - pts[-1][j] for j in range(n)]
        fr = f(xr)
        if fr < vals[0]:
            xe = [3 * cen[j] - 2 * pts[-1][j] for j in range(n)]
            fe = f(xe)
            pts[-1], vals[-1] = (xe, fe) if fe < fr else (xr, fr)
        elif fr < vals[-2]:
            pts[-1], vals[-1] = xr, fr
        else:
            xc = [0.5 * (cen[j] + pts[-1][j]) for j in range(n)]
            fc = f(xc)
            if fc < vals[-1]:
                pts[-1], vals[-1] = xc, fc
            else:
                for i in range(1, n + 1):
                    pts[i] = [0.5 * (pts[0][j] + pts[i][j]) for j in range(n)]
                    vals[i] = f(pts[i])
    i = min(range(n + 1), key=lambda i: vals[i])
    return pts[i]


def main():
    curves = {n: ro_curve(n) for n in (8, 10, 12, 15)}

    def cost(p):
        kV, B, A = p
        if kV < 0.3 or B < 0.1 or A < 0.1 or A > SET_A_MAX:
            return 1e9
        return sum(math.log(1.0 + x) ** 2 for c in curves.values() for x in errors(c, kV, B, A))

    kV, B, A = nelder_mead(cost, [1.2, 0.55, 2.6], [0.1, 0.05, 0.05])
    print("Option 2 fit over Lr 0.05..1.2, Ramberg-Osgood n = 8, 10, 12, 15 together (set A <= 2.688):")
    print(f"  k V = {kV:.4f}  ->  set B parameter 1 = {kV / K1:.4f}, parameter 2 = {kV / K2:.4f};"
          f"  set A parameter 1 = {B:.4f}, parameter 2 = {A:.4f}")
    for n, c in curves.items():
        r, m = rms_max(errors(c, kV, B, A))
        print(f"  n = {n:2d}: J/Je error rms {100 * r:.1f} %, max {100 * m:.1f} %")

    c = curves[10]
    print(f"\nPublished slice (bending, outside, D/t 10) against Option 2, n = 10"
          f" (Option 2 J/Je at Lr 1: {option2(c, 1.0):.3f}):")
    print("  a/t   a/c   deepest point rms/max, J/Je(1)   surface point rms/max, J/Je(1)")
    for i, at in enumerate((0.1, 0.3, 0.6)):
        for j, ac in enumerate((0.1, 0.25, 1.0)):
            b, a = SET_A_REF[0][i][j], SET_A_REF[1][i][j]
            row = []
            for k, v in ((K1, SET_B_REF[0][i + 1][j]), (K2, SET_B_REF[1][i + 1][j])):
                r, m = rms_max(errors(c, k * v, b, a))
                row.append(f"{100 * r:5.1f} / {100 * m:5.1f} %, {j_ratio(c, 1.0, k * v, b, a):.3f}")
            print(f"  {at:.1f}  {ac:4.2f}   {row[0]}          {row[1]}")
    for k, v, name in ((K1, 1.0, "deepest"), (K2, 0.5, "surface")):
        r, m = rms_max(errors(c, k * v, B, A))
        print(f"  a/t = 0 node ({name} point, V = {v}, set A as fitted): rms {100 * r:.1f} %, max {100 * m:.1f} %")

    z = [math.log(d) / 10.0 for d in (10.0, 20.0, 50.0)]
    zs = [z[0] + k * (z[2] - z[0]) / 4.0 for k in range(5)]

    def parabola(vals, x):
        return sum(vals[i] * math.prod((x - z[j]) / (z[i] - z[j]) for j in range(3) if j != i)
                   for i in range(3))

    print("\nBending, outside: D/t 10 published, D/t 20 and 50 fitted -> values on the D/t axis"
          " 10, 14.95, 22.36, 33.44, 50:")
    for name, pub, fit in (("set A parameter 2, a/t 0.6, a/c 0.1", SET_A_REF[1][2][0], A),
                           ("set A parameter 1, a/t 0.1, a/c 0.25", SET_A_REF[0][0][1], B),
                           ("set B parameter 2, a/t 0.1, a/c 0.25", SET_B_REF[1][1][1], kV / K2)):
        print(f"  {name}: " + ", ".join(f"{parabola([pub, fit, fit], x):.3f}" for x in zs))


if __name__ == "__main__":
    main()
