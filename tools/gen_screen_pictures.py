#!/usr/bin/env python3
"""Writes the drawings of the input screens and their dialogs into resources/screens, all in one line
style (black 1.5 px outlines, light grey weld metal, 12 px sans-serif labels):

  crack_location_{inside,outside,embedded,through}.svg   flaw positions in the pipe wall section
  weld_geometry_{1..4}.svg                               weld geometries of the weld geometry dialog
  weld_paths_set{1,2}.svg                                flaw growth paths 1-8, root side and cap side
  weld_detail.svg                                        the weld with t, T, cap and root widths, delta
  variables_background.svg                               background of the variables screen
  reeling_strain_history.svg                             the reeling strain inputs: one reel of two steps,
                                                         and an arbitrary history of three steps
  residual_stress_{before,after}_shakedown.svg           primary and residual stress through the wall,
                                                         before and after shakedown

Run from the repository root: python3 tools/gen_screen_pictures.py
(The sixteen stress-variation pictures come from the library through stress_variation_pictures.)
"""
import os

OUT = os.path.join('resources', 'screens')
STYLE = 'fill="none" stroke="black" stroke-width="1.5"'
WELD = 'fill="#d9d9d9" stroke="black" stroke-width="1.5"'
STEEL = 'fill="#f2f2f2" stroke="black" stroke-width="1.5"'
FLAW = 'fill="#404040" stroke="black" stroke-width="1"'


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n'
            f'  <rect x="0" y="0" width="{width}" height="{height}" fill="white"/>\n'
            f'  <g font-family="sans-serif" font-size="12" fill="black">\n{body}  </g>\n</svg>\n')


def text(x, y, s, anchor='middle', extra=''):
    return f'    <text x="{x}" y="{y}" text-anchor="{anchor}"{extra}>{s}</text>\n'


def dim_v(x, y1, y2, label):
    """A vertical dimension line with arrow heads and its label to the right."""
    return (f'    <line x1="{x}" y1="{y1}" x2="{x}" y2="{y2}" stroke="black" stroke-width="1"/>\n'
            f'    <path d="M{x-3},{y1+6} L{x},{y1} L{x+3},{y1+6} M{x-3},{y2-6} L{x},{y2} L{x+3},{y2-6}" '
            f'fill="none" stroke="black" stroke-width="1"/>\n' + text(x + 8, (y1 + y2) / 2 + 4, label, 'start'))


def dim_h(y, x1, x2, label, above=True):
    return (f'    <line x1="{x1}" y1="{y}" x2="{x2}" y2="{y}" stroke="black" stroke-width="1"/>\n'
            f'    <path d="M{x1+6},{y-3} L{x1},{y} L{x1+6},{y+3} M{x2-6},{y-3} L{x2},{y} L{x2-6},{y+3}" '
            f'fill="none" stroke="black" stroke-width="1"/>\n'
            + text((x1 + x2) / 2, y - 6 if above else y + 15, label))


def wall(x1, x2, top, bottom):
    return f'    <rect x="{x1}" y="{top}" width="{x2 - x1}" height="{bottom - top}" {STEEL}/>\n'


def crack_location(kind):
    top, bottom = 50, 130
    body = wall(20, 300, top, bottom)
    body += text(160, 30, {'inside': 'Flaw at the inside surface', 'outside': 'Flaw at the outside surface',
                           'embedded': 'Embedded flaw', 'through': 'Through-wall flaw'}[kind], extra=' font-weight="bold"')
    body += text(310, top + 4, 'OD', 'start') + text(310, bottom + 4, 'ID', 'start')
    body += dim_v(40, top, bottom, 't')
    if kind == 'inside':
        body += f'    <path d="M130,{bottom} A30,34 0 0 1 190,{bottom} Z" {FLAW}/>\n' + dim_v(205, bottom - 34, bottom, 'h')
    elif kind == 'outside':
        body += f'    <path d="M130,{top} A30,34 0 0 0 190,{top} Z" {FLAW}/>\n' + dim_v(205, top, top + 34, 'h')
    elif kind == 'embedded':
        body += f'    <ellipse cx="160" cy="82" rx="30" ry="14" {FLAW}/>\n'
        body += dim_v(205, 68, 96, 'h') + dim_v(245, 96, bottom, 'y')
    else:
        body += f'    <rect x="140" y="{top}" width="40" height="{bottom - top}" {FLAW}/>\n'
    body += dim_h(bottom + 22, 130 if kind != 'through' else 140, 190 if kind != 'through' else 180, 'L', above=False)
    return svg(340, 180, body)


def weld_section(cx, top, bottom, cap, root, cap_bulge, root_bulge, scale=1.0):
    """Pipe walls either side of a girth weld: cap on the outside (top), root on the inside (bottom)."""
    c, r = cap / 2, root / 2
    body = wall(cx - 200 * scale, cx - c, top, bottom) + wall(cx + c, cx + 200 * scale, top, bottom)
    cap_edge = f'Q{cx},{top - cap_bulge} {cx + c},{top}' if cap_bulge else f'L{cx + c},{top}'
    root_edge = f'Q{cx},{bottom + root_bulge} {cx - r},{bottom}' if root_bulge else f'L{cx - r},{bottom}'
    body += (f'    <path d="M{cx - c},{top} {cap_edge} L{cx + r},{bottom} {root_edge} Z" {WELD}/>\n')
    return body


def toe_marks(points):
    return ''.join(f'    <circle cx="{x}" cy="{y}" r="5" fill="none" stroke="black" stroke-width="1.5"/>\n'
                   for x, y in points)


def weld_geometry(n):
    cx, top, bottom, cap, root = 160, 60, 120, 90, 40
    cap_bulge = 14 if n in (1, 2) else 0
    root_bulge = 10 if n in (1, 3) else 0
    body = weld_section(cx, top, bottom, cap, root, cap_bulge, root_bulge, scale=0.7)
    marks = []
    if cap_bulge:
        marks += [(cx - cap / 2, top), (cx + cap / 2, top)]
    if root_bulge:
        marks += [(cx - root / 2, bottom), (cx + root / 2, bottom)]
    body += toe_marks(marks)
    body += text(cx, 30, f'Geometry {n}', extra=' font-weight="bold"')
    body += text(cx, 160, {1: 'discontinuities at cap and root', 2: 'discontinuity at cap only',
                           3: 'discontinuity at root only', 4: 'no discontinuities'}[n])
    return svg(320, 175, body)


# Start and end points of the eight paths on a 480 x 360 weld section (cap on top at y 120, root at the
# bottom at y 240; cap toes at x 140 and 340, root toes at x 190 and 290). Root-side paths grow from the
# inside surface upwards; the cap side mirrors them about the wall's mid-plane.
ROOT_SIDE = {1: ((128, 240), (128, 135)), 2: ((190, 240), (190, 135)), 3: ((230, 240), (230, 135)),
             4: ((352, 240), (352, 135)), 5: ((250, 240), (330, 135)), 6: ((270, 240), (400, 135)),
             7: ((165, 240), (110, 135)), 8: ((310, 240), (350, 150))}


def arrow(x1, y1, x2, y2, dashed):
    """A path: a dot where the flaw starts, the line, and an arrow head where it points."""
    import math
    dash = ' stroke-dasharray="6,3"' if dashed else ''
    a = math.atan2(y2 - y1, x2 - x1)
    head = [(x2, y2), (x2 - 9 * math.cos(a - 0.4), y2 - 9 * math.sin(a - 0.4)),
            (x2 - 9 * math.cos(a + 0.4), y2 - 9 * math.sin(a + 0.4))]
    points = ' '.join(f'{x:.1f},{y:.1f}' for x, y in head)
    return (f'    <circle cx="{x1}" cy="{y1}" r="3" fill="black"/>\n'
            f'    <line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="black" stroke-width="1.5"{dash}/>\n'
            f'    <polygon points="{points}" fill="black"/>\n')


def weld_paths(path_set):
    body = weld_section(240, 120, 240, 200, 100, 22, 16, scale=1.15)
    body += text(240, 30, 'Root side: flaw at the inside surface' if path_set == 1
                 else 'Cap side: flaw at the outside surface', extra=' font-weight="bold"')
    body += text(24, 112, 'OD', 'start') + text(24, 258, 'ID', 'start')
    paths = ROOT_SIDE if path_set == 1 else {n: ((a[0], 360 - a[1]), (b[0], 360 - b[1]))
                                              for n, (a, b) in ROOT_SIDE.items()}
    for n, ((x1, y1), (x2, y2)) in sorted(paths.items()):
        body += arrow(x1, y1, x2, y2, n > 4)
        ly = y1 + 22 if path_set == 1 else y1 - 22
        body += f'    <circle cx="{x1}" cy="{ly}" r="8" fill="white" stroke="black" stroke-width="1"/>\n'
        body += text(x1, ly + 4, str(n))
    body += text(240, 335, 'Paths start at the dot: solid 1-4 straight through the wall, dashed 5-8 diagonal')
    return svg(480, 360, body)


def weld_detail():
    cx, top, bottom = 240, 90, 190
    body = weld_section(cx, top, bottom, 120, 60, 16, 12, scale=1.0)
    # the other pipe, thicker and offset by delta at the inside surface
    body += f'    <rect x="{cx + 60}" y="{top}" width="140" height="{bottom - top + 14}" {STEEL}/>\n'
    body += text(cx, 24, 'Weld details', extra=' font-weight="bold"')
    body += dim_v(60, top, bottom, 't') + dim_v(410, top, bottom + 14, 'T')
    body += dim_h(top - 30, cx - 60, cx + 60, 'cap width')
    body += dim_h(bottom + 40, cx - 30, cx + 30, 'root width', above=False)
    body += (f'    <line x1="{cx + 62}" y1="{bottom}" x2="{cx + 120}" y2="{bottom}" stroke="black" '
             f'stroke-width="1" stroke-dasharray="3,3"/>\n') + dim_v(cx + 110, bottom, bottom + 14, '\u03b4')
    return svg(480, 260, body)


def variables_background():
    body = ''
    for y in range(60, 400, 40):
        body += f'    <line x1="0" y1="{y}" x2="600" y2="{y}" stroke="#eeeeee" stroke-width="1"/>\n'
    body += ('    <path d="M60,120 L540,120 M60,280 L540,280" stroke="#d0d0d0" stroke-width="3" fill="none"/>\n'
             '    <ellipse cx="60" cy="200" rx="30" ry="80" stroke="#d0d0d0" stroke-width="3" fill="none"/>\n'
             '    <ellipse cx="540" cy="200" rx="30" ry="80" stroke="#d0d0d0" stroke-width="3" fill="none"/>\n'
             '    <ellipse cx="300" cy="200" rx="30" ry="80" stroke="#c0c0c0" stroke-width="6" fill="none"/>\n')
    return svg(600, 400, body)


def spool(cx, cy, r):
    """A reel: the drum with its hub."""
    return (f'    <circle cx="{cx}" cy="{cy}" r="{r}" {STEEL}/>\n'
            f'    <circle cx="{cx}" cy="{cy}" r="{r / 4}" {STYLE}/>\n')


def aligner(cx, cy, r):
    """The aligner at the top of the ramp: a wheel segment that the pipe bends over."""
    return (f'    <path d="M{cx - r},{cy} A{r},{r} 0 0 1 {cx + r},{cy} Z" {WELD}/>\n'
            f'    <line x1="{cx}" y1="{cy}" x2="{cx}" y2="{cy + 30}" stroke="black" stroke-width="3"/>\n')


def straightener(x, y):
    """Three rollers that straighten the pipe."""
    return ''.join(f'    <circle cx="{x + dx}" cy="{y + dy}" r="5" {STYLE}/>\n'
                   for dx, dy in ((0, -8), (16, 8), (32, -8)))


def reel_step(x, y, kind, label):
    """One reel step: the pipe bent onto the spool or over the aligner, then straightened."""
    body = ''
    if kind == 'spool':
        body += spool(x + 40, y + 45, 34)
        body += f'    <path d="M{x + 40},{y + 11} L{x + 150},{y + 11}" stroke="#404040" stroke-width="4" fill="none"/>\n'
        body += straightener(x + 98, y + 11)
    else:
        body += aligner(x + 50, y + 40, 32)
        body += (f'    <path d="M{x + 10},{y + 62} Q{x + 18},{y + 8} {x + 50},{y + 8} L{x + 150},{y + 8}" '
                 f'stroke="#404040" stroke-width="4" fill="none"/>\n')
        body += straightener(x + 98, y + 8)
    body += text(x + 80, y + 98, label)
    return body


def strain_history(x0, y0, width, strains, labels):
    """Strain of each step against the step number: one bar per bending, back to zero when straightened."""
    base = y0 + 100
    body = (f'    <line x1="{x0}" y1="{base}" x2="{x0 + width}" y2="{base}" stroke="black" stroke-width="1"/>\n'
            f'    <line x1="{x0}" y1="{base}" x2="{x0}" y2="{y0}" stroke="black" stroke-width="1"/>\n'
            + text(x0 - 8, y0 + 8, 'strain', 'end') + text(x0 + width, base + 16, 'step', 'end'))
    step = width / len(strains)
    for i, (e, label) in enumerate(zip(strains, labels)):
        left = x0 + i * step + step * 0.25
        top = base - 80 * e
        body += (f'    <path d="M{left},{base} L{left},{top} L{left + step * 0.5},{top} L{left + step * 0.5},{base}" '
                 f'fill="#d9d9d9" stroke="black" stroke-width="1.5"/>\n')
        body += text(left + step * 0.25, top - 6, label)
        body += text(left + step * 0.25, base + 16, str(i + 1))
    return body


def reeling_strain_history():
    body = text(215, 24, 'Constant Reeling Strain History', extra=' font-weight="bold"')
    body += text(215, 42, 'One reel: two reel steps of the same strain e')
    body += reel_step(20, 60, 'spool', '1: onto the spool, straightened')
    body += reel_step(230, 60, 'aligner', '2: over the aligner, straightened')
    body += strain_history(90, 200, 260, [1.0, 1.0], ['e', 'e'])
    body += '    <line x1="440" y1="10" x2="440" y2="350" stroke="#a0a0a0" stroke-width="1"/>\n'
    body += text(670, 24, 'Arbitrary Reeling Strain History (example)', extra=' font-weight="bold"')
    body += text(670, 42, 'Each step has its own strain; here step 3 repeats step 2 (e3 = e2)')
    body += reel_step(455, 60, 'spool', '1: spool, e1')
    body += reel_step(605, 60, 'aligner', '2: aligner, e2')
    body += reel_step(755, 60, 'aligner', '3: aligner again, e3')
    body += strain_history(530, 200, 300, [1.0, 0.7, 0.7], ['e1', 'e2', 'e3'])
    return svg(900, 360, body)


# Through-wall stresses of the residual-stress pictures (ksi against x/t): a primary stress falling
# linearly through the wall, a weld residual stress at yield at the surface and decaying to zero, and the
# 0.2 % yield stress. After shakedown the sum is cut at yield and the residual stress lowered with it.
YIELD = 120.0


def primary(x):
    return 90.0 - 30.0 * x


def residual(x):
    return 120.0 * (1.0 - x) ** 2


def residual_stress_chart(after):
    left, right, top, bottom = 70, 560, 40, 290
    sx = lambda x: left + (right - left) * x
    sy = lambda s: bottom - (bottom - top) * s / 240.0
    body = text((left + right) / 2, 22, 'After Shakedown' if after else 'Before Shakedown', extra=' font-weight="bold"')
    for s in range(0, 241, 40):
        body += (f'    <line x1="{left}" y1="{sy(s):.1f}" x2="{right}" y2="{sy(s):.1f}" stroke="#e0e0e0" stroke-width="1"/>\n'
                 + text(left - 6, sy(s) + 4, str(s), 'end'))
    for i in range(0, 6):
        x = i / 5
        body += text(sx(x), bottom + 16, f'{x:.1f}')
    body += (f'    <rect x="{left}" y="{top}" width="{right - left}" height="{bottom - top}" {STYLE}/>\n'
             + text((left + right) / 2, bottom + 34, 'x/t')
             + f'    <text x="18" y="{(top + bottom) / 2}" text-anchor="middle" '
               f'transform="rotate(-90 18 {(top + bottom) / 2})">Stress (ksi)</text>\n')
    xs = [i / 100 for i in range(101)]
    total = [primary(x) + residual(x) for x in xs]
    rest = list(map(residual, xs))
    if after:
        total = [min(t, YIELD) for t in total]
        rest = [t - primary(x) for t, x in zip(total, xs)]
    curves = [
        ('Primary + Residual Stress', total, '#c00000', ''),
        ('Primary Stress', [primary(x) for x in xs], '#0040c0', ''),
        ('Residual Stress', rest, '#008000', ''),
        ('0.2% Yield Stress', [YIELD for _ in xs], 'black', ' stroke-dasharray="8,4"'),
    ]
    for name, values, colour, dash in curves:
        points = ' '.join(f'{sx(x):.1f},{sy(v):.1f}' for x, v in zip(xs, values))
        body += f'    <polyline points="{points}" fill="none" stroke="{colour}" stroke-width="2"{dash}/>\n'
    legend = right - 222
    body += f'    <rect x="{legend - 6}" y="{top + 4}" width="214" height="78" fill="white" stroke="#c0c0c0"/>\n'
    for i, (name, values, colour, dash) in enumerate(curves):
        ly = top + 20 + 18 * i
        body += (f'    <line x1="{legend}" y1="{ly - 4}" x2="{legend + 30}" y2="{ly - 4}" stroke="{colour}" '
                 f'stroke-width="2"{dash}/>\n' + text(legend + 36, ly, name, 'start'))
    return svg(600, 330, body)


def main():
    pictures = {f'crack_location_{k}.svg': crack_location(k) for k in ('inside', 'outside', 'embedded', 'through')}
    pictures.update({f'weld_geometry_{n}.svg': weld_geometry(n) for n in range(1, 5)})
    pictures.update({f'weld_paths_set{s}.svg': weld_paths(s) for s in (1, 2)})
    pictures['weld_detail.svg'] = weld_detail()
    pictures['variables_background.svg'] = variables_background()
    pictures['reeling_strain_history.svg'] = reeling_strain_history()
    pictures['residual_stress_before_shakedown.svg'] = residual_stress_chart(False)
    pictures['residual_stress_after_shakedown.svg'] = residual_stress_chart(True)
    for name, content in pictures.items():
        with open(os.path.join(OUT, name), 'w', encoding='utf-8', newline='\n') as f:
            f.write(content)


if __name__ == '__main__':
    main()
