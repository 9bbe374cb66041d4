#!/usr/bin/env python3
"""Draws the material charts of the manuals from the data set of the bundled examples (tools/gen_examples.py):
the true stress-strain curve of the X65 steel, its J-R curve and the two-stage fatigue law, and the residual
stress of the option-11 example before and after shakedown, as small SVG files in docs/manuals/pictures.

With the path of the option-5 example after corvaneV4 calculated it (automatic mode), it also draws the
FAD of its last case (the flaw after 25 years) from the curves and assessment points stored in the file.

Run from the repository root: python3 tools/gen_manual_charts.py [CALCULATED option5_final_size.qvr]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_examples as ex  # noqa: E402

OUT = os.path.join(ex.ROOT, 'docs', 'manuals', 'pictures')
W, H, L, R, T, B = 480, 300, 62, 16, 28, 44


def chart(name, title, xlabel, ylabel, series, xr, yr, logx=False, logy=False, xticks=(), yticks=(),
          dots=(), legend_bottom=False, ytick_labels=None, left=L):
    def fx(x):
        x0, x1 = (math.log10(v) for v in xr) if logx else xr
        v = math.log10(x) if logx else x
        return left + (v - x0) / (x1 - x0) * (W - left - R)

    def fy(y):
        y0, y1 = (math.log10(v) for v in yr) if logy else yr
        v = math.log10(y) if logy else y
        return H - B - (v - y0) / (y1 - y0) * (H - T - B)

    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}" '
           'font-family="DejaVu Sans, sans-serif" font-size="11">',
           f'<rect x="0" y="0" width="{W}" height="{H}" fill="white"/>',
           f'<text x="{W / 2}" y="16" text-anchor="middle" font-size="12" font-weight="bold">{title}</text>']
    for x in xticks:
        out.append(f'<line x1="{fx(x):.1f}" y1="{T}" x2="{fx(x):.1f}" y2="{H - B}" stroke="#dddddd"/>')
        out.append(f'<text x="{fx(x):.1f}" y="{H - B + 14}" text-anchor="middle">{x:g}</text>')
    for y in yticks:
        out.append(f'<line x1="{left}" y1="{fy(y):.1f}" x2="{W - R}" y2="{fy(y):.1f}" stroke="#dddddd"/>')
        label = ytick_labels[y] if ytick_labels else f'{y:g}'
        out.append(f'<text x="{left - 4}" y="{fy(y) + 4:.1f}" text-anchor="end">{label}</text>')
    out.append(f'<rect x="{left}" y="{T}" width="{W - left - R}" height="{H - T - B}" fill="none" stroke="black"/>')
    out.append(f'<text x="{(left + W - R) / 2}" y="{H - 8}" text-anchor="middle">{xlabel}</text>')
    out.append(f'<text x="14" y="{(T + H - B) / 2}" text-anchor="middle" '
               f'transform="rotate(-90 14 {(T + H - B) / 2})">{ylabel}</text>')
    for points, colour, label, k in series:
        points = [(x, y) for x, y in points if xr[0] <= x <= xr[1] and yr[0] <= y <= yr[1]]
        if k in dots:
            out += [f'<circle cx="{fx(x):.1f}" cy="{fy(y):.1f}" r="2.2" fill="{colour}"/>' for x, y in points]
        else:
            path = ' '.join(f'{fx(x):.1f},{fy(y):.1f}' for x, y in points)
            out.append(f'<polyline points="{path}" fill="none" stroke="{colour}" stroke-width="1.8"/>')
        top = H - B - 12 - 14 * (len(series) - 1) if legend_bottom else T + 16
        out.append(f'<text x="{left + 10}" y="{top + 14 * k}" fill="{colour}">{label}</text>')
    out.append('</svg>')
    with open(os.path.join(OUT, name), 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(out) + '\n')


def main():
    os.makedirs(OUT, exist_ok=True)
    # True stress against true total strain (%): the table of the examples and its Ramberg-Osgood fit.
    table = [(100 * (s / ex.E + e), s) for s, e in ex.X65_CURVE]
    alpha, n, s0 = ex.RO
    ro = []
    for k in range(0, 101):
        s = 200 + k * (580 - 200) / 100
        ro.append((100 * (s / ex.E + alpha * s0 / ex.E * (s / s0) ** n), s))
    ro = [p for p in ro if p[0] <= 8]
    chart('x65_stress_strain.svg', 'X65 true stress-strain curve of the examples', 'true strain (%)',
          'true stress (MPa)', [(table, '#0044aa', 'table (service curve)', 0),
                                (ro, '#cc3300', f'Ramberg-Osgood alpha {alpha}, n {n}, sigma0 {s0:g} MPa', 1)],
          (0, 8), (300, 600), xticks=(0, 2, 4, 6, 8), yticks=(300, 400, 500, 600))
    # Power-law J-R curve J = 15.7 da^0.45 (MPa m, da in m), drawn in kJ/m^2 against da in mm.
    jr = [(da, 1000 * 15.7 * (da / 1000) ** 0.45) for da in [k * 0.05 for k in range(0, 61)]]
    chart('x65_jr_curve.svg', 'J-R curve of the examples: J = 15.7 da^0.45', 'tear da (mm)',
          'J (kJ/m2)', [(jr, '#0044aa', 'power law (MPa m, da in m)', 0)], (0, 3), (0, 1200),
          xticks=(0, 1, 2, 3), yticks=(0, 300, 600, 900, 1200))
    # Two-stage fatigue law in air, R >= 0.5: da/dN (mm/cycle) against dK (MPa m^0.5).
    th, a_low, a_high, n_low, n_high = ex.FATIGUE
    law = []
    for k in range(0, 121):
        dk = 10 ** (math.log10(1.0) + k * (math.log10(100.0) - math.log10(1.0)) / 120)
        if dk <= th:
            continue
        law.append((dk, min(a_low * dk ** n_low, a_high * dk ** n_high)))
    chart('x65_fatigue_law.svg', 'Two-stage fatigue law of the examples (air, R >= 0.5)',
          'stress-intensity range dK (MPa m^0.5)', 'da/dN (mm/cycle)',
          [(law, '#0044aa', f'threshold {th} MPa m^0.5', 0)], (1, 100), (1e-9, 1e-3), logx=True, logy=True,
          xticks=(1, 2, 5, 10, 20, 50, 100), yticks=(1e-9, 1e-7, 1e-5, 1e-3))
    shakedown_charts()


def plastic_strain(stress):
    """Plastic strain of the examples' true stress-strain table at a stress, linear between its points
    and beyond its last two."""
    curve = ex.X65_CURVE
    if stress < curve[0][0]:
        return 0.0
    for (s0, e0), (s1, e1) in zip(curve, curve[1:]):
        if stress <= s1:
            return e0 + (e1 - e0) * (stress - s0) / (s1 - s0)
    (s0, e0), (s1, e1) = curve[-2], curve[-1]
    return e0 + (e1 - e0) * (stress - s0) / (s1 - s0)


def neuber_stress(elastic):
    """The stress on the curve whose product with its total strain (times E) equals the square of an
    elastically computed stress (Neuber 1961)."""
    lo, hi = 1.0, 2000.0
    for _ in range(200):
        mid = (lo + hi) / 2
        if mid * (mid + ex.E * plastic_strain(mid)) < elastic * elastic:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def shakedown_charts():
    """The residual stress of the option-11 example before and after shakedown, at the peak of its cycle
    (250 MPa axial force stress at 15 MPa pressure, end-cap force carried): the nominal stresses through
    the wall, without the weld-toe magnification near the surface. Where the von Mises stress of the
    axial total with the hoop stress passes the 0.1 % proof stress, the total becomes the axial stress
    whose von Mises stress equals the Neuber stress on the curve; the residual stress is what is left of
    it above the primary stress."""
    ro = ex.OD / 2
    ri = ro - ex.WALL
    end_cap = ex.PRESSURE * ri * ri / (ro * ro - ri * ri)
    hoop = ex.PRESSURE * ri / ex.WALL
    primary = 250.0 + end_cap
    residual = ex.YIELD                  # as-welded, uniform: the example's residual stress
    proof = next(s for s, e in ex.X65_CURVE if e >= 0.001)
    total = primary + residual
    von_mises = math.sqrt(((total - hoop) ** 2 + total ** 2 + hoop ** 2) / 2)
    cap = max(neuber_stress(von_mises), proof)
    relaxed = max((hoop + math.sqrt(max(hoop * hoop - 4 * (hoop * hoop - cap * cap), 0.0))) / 2, primary)
    ksi = 0.145037738
    ticks = (0, 200, 400, 600, 800, 1000)
    for name, title, tot, res in (
            ('residual_before_shakedown.svg', 'Option-11 example, peak of the cycle: before shakedown', total,
             residual),
            ('residual_after_shakedown.svg', 'Option-11 example, peak of the cycle: after shakedown', relaxed,
             relaxed - primary)):
        line = lambda v: [(0.0, v), (1.0, v)]
        chart(name, title, 'position through the wall x/t', 'axial stress, MPa [ksi]',
              [(line(tot), '#c00000', f'primary + residual {tot:.0f} MPa [{tot * ksi:.0f} ksi]', 0),
               (line(primary), '#0040c0', f'primary {primary:.0f} MPa [{primary * ksi:.0f} ksi]', 1),
               (line(res), '#008000', f'residual {res:.0f} MPa [{res * ksi:.0f} ksi]', 2),
               (line(proof), '#000000', f'0.1 % proof stress {proof:.0f} MPa [{proof * ksi:.0f} ksi]', 3)],
              (0, 1), (0, 1100), xticks=(0, 0.2, 0.4, 0.6, 0.8, 1.0), yticks=ticks,
              ytick_labels={v: f'{v} [{v * ksi:.0f}]' for v in ticks}, left=84)


def fad_chart(path):
    """The FAD of the last results record of a calculated scenario: FAD choice 1, flaw stage 1, deepest
    point; the curves of the initial and the final flaw and the assessment points of the stage."""
    curves, points, record = {}, {}, 0
    with open(path, encoding='cp1252') as f:
        for line in f:
            line = line.rstrip('\r\n')
            if line.startswith('OUTPUTREC = '):
                record = int(line.split('=')[1])
                curves, points = {}, {}
            elif line.startswith('OUTPUTREC_FACCURVES:1:'):
                key, value = line.split('=')
                _, choice, flaw, axis, stage, point, k = key.split(':')
                if stage == '1' and point == '1':
                    curves[(int(flaw), int(axis), int(k))] = float(value)
            elif line.startswith('OUTPUTREC_ASSESSPOINT:1:'):
                key, value = line.split('=')
                _, choice, axis, stage, point, step = key.split(':')
                if stage == '1' and point == '1':
                    points[(int(axis), int(step))] = float(value)
    initial = [(curves[(2, 1, k)], curves[(2, 2, k)]) for k in range(1, 101) if (2, 1, k) in curves]
    final = [(curves[(1, 1, k)], curves[(1, 2, k)]) for k in range(1, 101) if (1, 1, k) in curves]
    steps = sorted(step for axis, step in points if axis == 1)
    assessed = [(points[(1, n)], points.get((2, n), 0.0)) for n in steps]
    chart('example_fad_option5.svg', f'FAD of the option-5 example, case {record}: deepest point',
          'Lr', 'Kr', [(initial, '#0044aa', 'curve of the initial flaw', 0),
                       (final, '#cc3300', 'curve of the flaw at the end of the stage', 1),
                       (assessed, '#000000', 'assessment points, period by period', 2)],
          (0, 1.6), (0, 1.1), xticks=(0, 0.4, 0.8, 1.2, 1.6), yticks=(0, 0.2, 0.4, 0.6, 0.8, 1.0), dots=(2,),
          legend_bottom=True)


if __name__ == '__main__':
    main()
    if len(sys.argv) > 1:
        fad_chart(sys.argv[1])
