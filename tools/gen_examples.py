#!/usr/bin/env python3
"""Writes the start scenario data/default.qvr and the bundled examples data/examples/*.qvr.

Every scenario is the same plain-pipe data set, completed per example:
* pipe: API 5L X65, 323.9 mm OD x 15.9 mm wall, single-sided girth weld (cap 18 mm, root 6 mm wide,
  0.8 mm hi-lo misalignment: bend SCF 1.12 at the cap and 1.14 at the root by the BS 7910 formula);
* material: yield 450 MPa, UTS 535 MPa; true stress-strain table of the service curve with the
  matching Ramberg-Osgood constants (0.2 % plastic strain at yield, true UTS 578 MPa at 7.7 %);
* toughness: Kmat from a CTOD of 0.25 mm, Kmat = (m sigma_Y delta E / (1 - nu^2))^0.5 with m = 1.5,
  196 MPa m^0.5; J-R power law J = 15.7 da^0.45 (MPa m, da in m) for the tearing assessments;
* fatigue: the BS 7910:2019 two-stage law for steels in air, R >= 0.5 (mean + 2 SD):
  stage A 1.21E-26 / 8.16, stage B 3.98E-13 / 2.88 and threshold 63 N/mm^1.5, in MPa m^0.5 and
  mm/cycle: A = A(N, mm) x 1000^(m/2), threshold 63 / 1000^0.5;
* loads: operating pressure 15 MPa with closed ends; a service spectrum of 20 axial stress blocks per
  year (ranges 5 to 100 MPa about a mean of 80 MPa, 1.8 million cycles a year) over 25 years;
  as-welded residual stress at the yield strength, relaxed by shakedown.

The files are written in the scenario writer's own form (QVRVERSION 2, CR LF, Windows-1252), so that
reading and writing one gives back its bytes; PGMVERSION is the program version of CMakeLists.txt.

Run from the repository root: python3 tools/gen_examples.py
"""
import math
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')

OD, WALL = 323.9, 15.9
YIELD, UTS, E, NU = 450.0, 535.0, 207000.0, 0.3
CTOD = 0.25  # mm


def num(v):
    """A number as the scenario file writes it: at most 15 significant digits, no trailing zeros."""
    if isinstance(v, str):
        return v
    if v == 0:
        return '0'
    text = f'{v:.15g}'
    if 'e' in text:
        mantissa, exp = text.split('e')
        e = int(exp)
        return f'{mantissa}E{"-" if e < 0 else "+"}{abs(e):02d}'
    return text


def sig(v, digits=4):
    """v rounded to `digits` significant digits, as entered on a screen."""
    return float(f'{v:.{digits - 1}e}')


# Kmat from CTOD (BS 7910, m = 1.5), MPa m^0.5.
KMAT = round(math.sqrt(1.5 * YIELD * (CTOD / 1000.0) * E / (1 - NU * NU)))

# BS 7910:2019 two-stage law in air, R >= 0.5, converted from N and mm to MPa m^0.5 and mm/cycle.
ROOT_1000 = math.sqrt(1000.0)
A_LOW, N_LOW = sig(1.21e-26 * ROOT_1000 ** 8.16), 8.16
A_HIGH, N_HIGH = sig(3.98e-13 * ROOT_1000 ** 2.88), 2.88
DK_TH = round(63.0 / ROOT_1000, 2)
FATIGUE = (DK_TH, A_LOW, A_HIGH, N_LOW, N_HIGH)  # threshold, A low, A high, n low, n high

# True stress (MPa) and true plastic strain of the X65 service curve.
X65_CURVE = ((350, 0), (400, 0.0005), (430, 0.001), (450, 0.002), (465, 0.004), (480, 0.007),
             (495, 0.011), (515, 0.02), (540, 0.035), (560, 0.05), (570, 0.065), (578, 0.077))
RO = (0.92, 14.6, YIELD)  # coefficient, exponent, reference stress: 0.2 % at 450, 7.7 % at 578 MPa

# Alloy 625 clad layer (used only when cladding is switched on).
CLAD = dict(yield_=414.0, uts=827.0, E=205000.0, nu=0.31, kmat=150.0, ro=(0.5, 8.0, 414.0))

MEAN_AXIAL, PRESSURE = 80.0, 15.0
RANGE_STEP, CYCLES_0, DECAY = 5.0, 1.0e6, 0.45  # block k: range 5 k MPa, 1E6 exp(-0.45 k) cycles


def spectrum():
    """20 blocks a year: axial ranges about the mean, cycles falling off exponentially."""
    rows = []
    for k in range(20, 0, -1):
        rng = RANGE_STEP * k
        cycles = round(CYCLES_0 * math.exp(-DECAY * k))
        rows.append((MEAN_AXIAL - rng / 2, 0, PRESSURE, MEAN_AXIAL + rng / 2, 0, PRESSURE, cycles))
    return rows


def base():
    p = {}
    i = {}
    # Geometry
    p[69], p[67], p[101], p[70] = OD, WALL, 0, 0
    p[44], p[45] = 18, 6                # cap and root widths
    p[46], p[272] = 1.12, 1.14          # bend SCFs (0.8 mm hi-lo, T = t)
    p[270], p[271] = WALL, 0.8
    i[67], i[68] = 1, 1                 # weld geometry, flaw-growth path
    i[64] = 0                           # bend SCFs as given
    i[19], i[23] = 0, 0                 # membrane and bend profiles from the weld details
    # Service material (base or weld metal)
    p[1], p[2], p[6], p[7], p[8] = NU, E, YIELD, UTS, KMAT
    p[3], p[4], p[5] = RO
    i[12] = 1                           # service curve from the table
    # Reeling and installation material: the same steel
    p[30], p[31], p[32], p[33], p[34] = NU, E, YIELD, UTS, KMAT
    p[37], p[38], p[39] = RO
    p[9], p[10] = 400, 3                # bilinear J-R: dJ/da (MPa), saturation tear (mm)
    p[35], p[36] = 15.7, 0.45           # power-law J-R
    i[14], i[15] = 1, 0
    p[285], p[279], p[280], p[281] = 500, 0.92, 16, 500   # pre-strained reeling curve
    # Ratcheting and ductile assessments: the same steel
    p[201], p[202], p[203], p[204], p[205], p[206], p[207] = 400, 3, NU, E, YIELD, UTS, KMAT
    p[208], p[209] = 15.7, 0.45
    p[210], p[211], p[212] = RO
    p[286], p[282], p[283], p[284] = 500, 0.92, 16, 500
    i[45], i[46] = 1, 0
    # Clad layer
    c = CLAD
    for e in (131, 106, 215):
        p[e] = c['nu']
    for e in (132, 107, 216):
        p[e] = c['E']
    p[136], p[137], p[138] = c['yield_'], c['uts'], c['kmat']
    p[108], p[109], p[110] = c['yield_'], c['uts'], c['kmat']
    p[217], p[218], p[219] = c['yield_'], c['uts'], c['kmat']
    p[133], p[134], p[135] = c['ro']
    p[113], p[114], p[115] = c['ro']
    p[222], p[223], p[224] = c['ro']
    p[102], p[103], p[111], p[112] = 300, 3, 12, 0.5
    p[213], p[214], p[220], p[221] = 300, 3, 12, 0.5
    i[38], i[50] = 1, 1
    # Fatigue laws: service, installation and ratcheting, plain and clad, after transitions too
    for first in (23, 48, 139, 116, 225, 240):
        for k, v in enumerate(FATIGUE):
            p[first + k] = v
    for first in (53, 58, 71, 76, 144, 149, 121, 126, 230, 235, 245, 250):
        for k, v in enumerate(FATIGUE):
            p[first + k] = v
    # installation and clad-installation elements are ordered threshold, A low, A high, n low, n high too
    p[21], p[22], p[104], p[105] = A_HIGH, N_HIGH, A_HIGH, N_HIGH   # reeling fatigue C, m
    # Service loads
    p[40], p[41], p[255], p[256] = MEAN_AXIAL + 10 * RANGE_STEP, 0, PRESSURE, 1  # the largest block
    p[42], p[43], p[84] = 1, 1, 1
    i[7] = 25
    p[47] = YIELD                       # as-welded residual stress
    i[55], i[57] = 0, 0                 # uniform residual, shakedown
    # Installation loads (S-lay): stinger bending and lay tension
    p[85], p[86], p[257], p[258] = 60, 150, 0, 0
    p[81], p[82], p[83] = 1, 1, 1
    # Reeling: 16 m hub, outer-fibre strain D / (D_hub + D)
    p[66] = 16
    p[65] = round(100 * OD / (16000 + OD), 2)
    i[5], i[33], i[58], i[59] = 1, 0, 0, 0
    # Critical crack and load capacity: accidental axial stress with operating pressure
    p[259], p[260], p[261], p[262] = 350, 0, PRESSURE, 1
    i[60], i[61], i[62] = 0, 1, 0
    # Ratcheting: one repeated cycle
    p[263], p[264], p[265], p[266] = 100, 0, PRESSURE, 1
    p[267], p[268] = 1, 1
    p[273], p[274], p[275], p[276], p[277], p[278] = -50, 0, 0, 250, 0, PRESSURE
    i[65], i[66], i[69] = 0, 0, 1
    # Switches
    i[1] = 1                            # Metric
    i[2] = 1
    i[3], i[4], i[9], i[11], i[32], i[34], i[35] = 0, 0, 0, 3, 0, 0, 1
    i[70], i[71] = 1, 1
    return p, i


def crack_rows(rows):
    return [(num(h), num(L), num(round(h / L, 4)), f'FADPlt:{num(L)}') for h, L in rows]


def scenario(title, option, varidx, cracks, fad=0, pimin='', pimax='', steps=25, mask='', years=25):
    p, i = base()
    i[2], i[4], i[7] = option, fad, years
    h, L = cracks[0]
    p[63], p[64] = h, L
    grids = {
        'InitCrackGrid': crack_rows(cracks),
        'LoadServiceGrid': [tuple(num(v) for v in row) for row in spectrum()],
        'MaterialServiceGrid': [(num(s), num(e)) for s, e in X65_CURVE],
    }
    # row counts as a calculation leaves them in their count slots
    i[13] = len(X65_CURVE)
    i[18] = len(grids['LoadServiceGrid'])
    return dict(title=title, p=p, i=i, varidx=varidx, grids=grids, pimin=pimin, pimax=pimax, steps=steps,
                mask=mask)


GRID_ORDER = ('InitCrackGrid', 'LoadServiceGrid', 'LoadInstallGrid', 'LoadMembraneGrid', 'LoadPipeGrid',
              'LoadThruBendGrid', 'LoadResidualStressGrid', 'LoadReelStrainGrid', 'LoadRatchetStressGrid',
              'MaterialInstallGrid', 'MaterialServiceGrid', 'MaterialInstallGridClad', 'MaterialServiceGridClad',
              'RatchetingGrid', 'RatchetingGridClad', 'ReelingPreStrainGrid', 'RatchetPreStrainGrid')


def program_version():
    text = open(os.path.join(ROOT, 'CMakeLists.txt')).read()
    m = re.search(r'project\(\s*Corvane\s+VERSION\s+(\d+)(?:\.(\d+))?(?:\.(\d+))?', text)
    major, minor, patch = (int(g) if g else 0 for g in m.groups())
    return f'V{major}.{minor:02d}.{patch:02d}'


def render(s):
    lines = ['QVRVERSION = 2', 'AUTOERROR = ', f'PGMVERSION = {program_version()}', f'ANALYSISTITLE = {s["title"]}']
    lines += [f'VARIDX:{k} = {v}' for k, v in enumerate(s['varidx'])]
    lines += [f'PROPERTIES:{k} = {num(s["p"][k]) if k in s["p"] else ""}' for k in range(301)]
    lines += [f'INTEGERS:{k} = {s["i"].get(k, 0)}' for k in range(101)]
    for name in GRID_ORDER:
        for r, row in enumerate(s['grids'].get(name, [])):
            lines.append(f'{name}:{r} =' + ''.join(cell + '\t' for cell in row))
    lines += [f'PIVSTEPS = {s["steps"]}', 'NUMTOBARPLOT = 5', f'PIVMASK = {s["mask"]}',
              f'PIMINMAX:0 = {s["pimin"]}', f'PIMINMAX:1 = {s["pimax"]}', 'PIMINMAX:2 = ']
    lines += [f'SECONDARYVAL:{k} = ' + '\t' * 9 for k in range(6)]
    lines += ['NUM2NDVALS = 0', 'RESULTSSIVCNT = 0', 'RESULTSPIVCNT = 0', 'RESULTSCALCULATED = ',
              'RESULTSANALYSISTYPE = 0', 'RESULTSGEOMETRY = 0', 'RESULTSXAXISLABEL = ', 'RESULTSYAXISLABEL = ',
              'RESULTSMAINTITLE = ', 'RESULTSSUBTITLE = ', 'RESULTSERRORS = ', 'RESULTSCONSTANTDIM = -1\t-1',
              'OUTPUTRECORDCNT = 0', 'RESULTSINFO = ', 'RESULTSCOMPLETE = -1']
    return ''.join(line + '\r\n' for line in lines).encode('cp1252')


SOURCE = ('X65 323.9 x 15.9 mm girth weld, BS 7910:2019 two-stage law in air, '
          f'Kmat {KMAT} MPa m^0.5 from CTOD {CTOD} mm')

SCENARIOS = {
    'default.qvr': scenario('', 1, (0, 0, 0), [(3, 25)]),
    'examples/option1_fatigue_life.qvr': scenario(
        f'Option 1 example: service fatigue life of OD weld-toe flaws. {SOURCE}', 1, (1, 7, 8),
        [(2, 10), (3, 25), (4, 40), (5, 50)]),
    # The FAD examples step over the initial-crack table: each row's FAD label names its plots. Option 3:
    # the flaws grow in height (the chart's x axis) and length together, and every one finds a true
    # critical size well inside the solutions' depth limit (0.825 t).
    'examples/option3_critical_size.qvr': scenario(
        f'Option 3 example: critical height of OD weld-toe flaws 2 x 100 to 5 x 250 mm, with their FADs. {SOURCE}',
        3, (19, 24, 25), [(2, 100), (3, 150), (4, 200), (5, 250)], fad=1),
    'examples/option5_final_size.qvr': scenario(
        f'Option 5 example: final size of OD weld-toe flaws after 25 years, with their FADs. {SOURCE}', 5,
        (34, 40, 41), [(2, 10), (3, 25), (4, 40), (5, 50)], fad=1),
    'examples/option8_allowable_flaw.qvr': scenario(
        f'Option 8 example: allowable initial OD weld-toe flaw heights for a 25-year design life. {SOURCE}',
        8, (59, 65, 66), [(3, 25), (3, 50), (3, 100)]),
}


def reeling_example():
    """Option 7: a 3 x 25 mm OD weld-toe flaw reeled 1 to 5 times onto a 16 m hub (1.98 % strain)."""
    return scenario(f'Option 7 example: final size of a 3 x 25 mm OD weld-toe flaw after 1 to 5 reels on a 16 m hub. '
                    f'{SOURCE}', 7, (52, 57, 58), [(3, 25)], pimin='1', pimax='5', steps=4, mask='0')


def ratcheting_example():
    """Option 11: OD weld-toe flaws through 50 repeats of a -50 to +250 MPa axial cycle at 15 MPa."""
    s = scenario(f'Option 11 example: final size of OD weld-toe flaws after 50 ratcheting cycles of -50 to 250 MPa '
                 f'axial stress. {SOURCE}', 11, (80, 83, 84), [(2, 25), (3, 25), (4, 25), (5, 25)])
    s['i'][69] = 50                     # repeats of the single cycle
    return s


def tearing_example():
    """Option 15: stable ductile tear of OD weld-toe flaws under 350 MPa axial stress and 15 MPa pressure."""
    return scenario(f'Option 15 example: stable ductile tear of OD weld-toe flaws under 350 MPa axial stress. {SOURCE}',
                    15, (100, 103, 104), [(2, 25), (3, 25), (4, 25), (5, 25)])


def installation_example():
    """Option 6: OD weld-toe flaws reeled, laid with an installation fatigue spectrum, then 25 years of service."""
    s = scenario(f'Option 6 example: final size of OD weld-toe flaws after reeling, installation fatigue and 25 years '
                 f'of service. {SOURCE}', 6, (42, 49, 50), [(2, 25), (3, 25), (4, 25), (5, 25)])
    # Laying: the empty pipe (no pressure) cycled in the stinger, five blocks of axial stress about 100 MPa.
    s['grids']['LoadInstallGrid'] = [tuple(num(v) for v in (100 - r / 2, 0, 0, 100 + r / 2, 0, 0, n))
                                     for r, n in ((200, 50), (160, 200), (120, 1000), (80, 5000), (40, 20000))]
    s['i'][17] = len(s['grids']['LoadInstallGrid'])
    return s


def instability_example():
    """Option 13: critical size of OD weld-toe flaws 100 to 400 mm long by ductile instability.

    Under an accidental axial stress of 400 MPa (0.89 of the yield strength) the 200 to 400 mm flaws tear
    stably to instability well inside the solutions' depth limit (0.825 t). The 100 mm flaw still tears
    stably at that limit: no instability within the limits, and its End of Case says so."""
    s = scenario(f'Option 13 example: critical height of OD weld-toe flaws 100 to 400 mm long at ductile instability '
                 f'under 400 MPa axial stress. {SOURCE}', 13, (90, 93, 94), [(3, 100), (3, 200), (3, 300), (3, 400)])
    s['p'][259] = 400
    return s


def load_capacity_example():
    """Option 14: load factors on the axial stress of 3 mm deep OD weld-toe flaws 50 to 400 mm long.

    Every flaw tears to a maximum of the load factor well inside the J-R curve's valid tear (3 mm). A 25 mm
    flaw would still gain load where the curve ends: its factor would be the end of the curve's, not
    instability's."""
    s = scenario(f'Option 14 example: load capacity of 3 mm deep OD weld-toe flaws 50 to 400 mm long, the 350 MPa '
                 f'axial stress variable and the 15 MPa pressure static. {SOURCE}', 14, (95, 98, 99),
                 [(3, 50), (3, 100), (3, 200), (3, 400)])
    # Load Capacity page: the axial force is the variable load; pipe bending (none) and pressure stay.
    s['i'][60], s['i'][61], s['i'][62] = 1, 0, 0
    return s


# The reeling, installation, ratcheting, tearing, instability and load-capacity examples of the
# enhancements guide.
ENHANCEMENT_SCENARIOS = {
    'examples/option6_installation_final_size.qvr': installation_example(),
    'examples/option13_instability_critical_size.qvr': instability_example(),
    'examples/option14_load_capacity.qvr': load_capacity_example(),
    'examples/option7_reeling_final_size.qvr': reeling_example(),
    'examples/option11_ratcheting_final_size.qvr': ratcheting_example(),
    'examples/option15_tearing_final_size.qvr': tearing_example(),
}


def main():
    for name, s in {**SCENARIOS, **ENHANCEMENT_SCENARIOS}.items():
        path = os.path.join(ROOT, 'data', name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(render(s))


if __name__ == '__main__':
    main()
