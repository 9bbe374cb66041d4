#!/usr/bin/env python3
"""Writes the lookup rows of the input controls, the sensitivity variables and the library code texts
(data/lookup/rows_ControlsInfo.sql, rows_Variables.sql, rows_IFlagCodes.sql) and the text-box table of
gui/model/text_box_inventory.cpp, all from the one description of the screens below.

Layout of the description
-------------------------
* A text box is (screen, code, Tag, description, kind of quantity, checks); its code is its control
  index, its Tag the store element. The kind gives the unit captions, the conversion factor (English
  units per Metric unit), the mask and the variable type.
* Options follow the frames: every input of a frame is enabled for the analysis options that use the
  frame (DisEnableCode), clad-layer inputs apply only to a clad pipe (NCladCode 1), the fatigue
  constants after a flaw transition only to an embedded flaw with transitioning on (NCode 7,
  NTransitionCode 1). A frame that is on enables all it holds, so its contents share its options.
* Growth-rate coefficients A and J-R power-law coefficients convert by a formula over their own
  exponent (left-to-right evaluation): A by (1/0.910048)^n x 0.0393700787, C by 0.0254^n x 5.71015.

Run from the repository root: python3 tools/gen_lookup_rows.py [OUTDIR]
With OUTDIR the files go below OUTDIR at their repository paths (the inventory source is read from the
repository and written there), so a test can compare them with the committed files.
"""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')

ALL = ' '.join(str(i) for i in range(1, 16))

LEN = '0.0393700787'
STRESS = '0.145037738'
KFAC = '0.910048'
JFAC = '5.71015'
SPOOL = '3.2808399'

# ----------------------------------------------------------------------------------------------
# Quantity kinds: units, factor, mask, type
# ----------------------------------------------------------------------------------------------
KINDS = {
    'len':    dict(eu='in', mu='mm', cf=LEN, mask='0.0###', vt='DOUBLE'),
    'stress': dict(eu='ksi', mu='MPa', cf=STRESS, mask='0.0##', vt='DOUBLE'),
    'modulus': dict(eu='ksi', mu='MPa', cf=STRESS, mask='0.0', vt='DOUBLE'),
    'K':      dict(eu='ksi-in^0.5', mu='MPa-m^0.5', cf=KFAC, mask='0.0##', vt='DOUBLE'),
    'none':   dict(eu=None, mu=None, cf=None, mask='0.0###', vt='DOUBLE'),
    'factor': dict(eu=None, mu=None, cf=None, mask='0.0###', vt='DOUBLE'),
    'percent': dict(eu='%', mu='%', cf=None, mask='0.0###', vt='DOUBLE'),
    'spool':  dict(eu='ft', mu='m', cf=SPOOL, mask='0.0##', vt='DOUBLE'),
    'int':    dict(eu=None, mu=None, cf=None, mask='0', vt='INTEGER'),
    'cycles': dict(eu=None, mu=None, cf=None, mask='0', vt='DOUBLE'),
    'strain': dict(eu=None, mu=None, cf=None, mask='0.0######', vt='DOUBLE'),
    'text':   dict(eu=None, mu=None, cf=None, mask='A30', vt='TEXT'),
    'fcgA':   dict(eu=None, mu=None, cf=None, mask='0.000E+00', vt='DOUBLE'),
    'jrC':    dict(eu=None, mu=None, cf=None, mask='0.000E+00', vt='DOUBLE'),
    'dJda':   dict(eu='ksi', mu='MPa', cf=STRESS, mask='0.0##', vt='DOUBLE'),
}


def fcg_factor(exp_element):
    # English per Metric units of a growth coefficient A of da/dN = A dK^n
    return f'1 / {KFAC} ^ properties({exp_element}) * {LEN}'


def jr_factor(exp_element):
    # English per Metric units of a power-law J-R coefficient C of J = C da^n (da in m or in)
    return f'0.0254 ^ properties({exp_element}) * {JFAC}'


class Check:
    def __init__(self, ops, emin=None, emax=None, mmin=None, mmax=None, text=''):
        self.ops = ops
        self.emin = emin
        self.emax = emax
        self.mmin = emin if mmin is None else mmin
        self.mmax = emax if mmax is None else mmax
        self.text = text


def gt0(what):
    return Check('LE', '0', None, text=f'ERROR: {what} must be greater than 0.')


def ge0(what):
    return Check('LT', '0', None, text=f'ERROR: {what} must not be negative.')


def between(lo, hi, what, err=True):
    word = 'ERROR' if err else 'WARNING'
    return Check('LTGT', str(lo), str(hi), text=f'{word}: {what} must lie between {lo} and {hi}.')


ROWS = []          # ControlsInfo rows (dicts)
BOXES = {1: [], 2: [], 3: []}   # text-box inventory: (code, tag)


def row(screen, code, desc, kind='none', varnum=0, frame=-1, view=-1, dis=None, clad=None,
        ncode=None, ntrans=None, nreel=None, err=None, warn=None, cf=None, eu=None, mu=None,
        mask=None, vt=None, idx=None, units=True, value=True):
    k = KINDS[kind]
    r = dict(idx=idx, ScreenNo=screen, Code=code, NTransitionCode=ntrans, NCladCode=clad,
             NCode=ncode, NReelFlag=nreel, DisEnableCode=dis,
             EnglishUnits=(eu if eu is not None else k['eu']) if units else None,
             MetricUnits=(mu if mu is not None else k['mu']) if units else None,
             Description=desc, FrameNo=frame, ViewNo=view, VarNum=varnum,
             Mask=mask if mask is not None else k['mask'],
             VariableType=vt if vt is not None else k['vt'],
             ConversionFactor=cf if cf is not None else k['cf'],
             err=err, warn=warn)
    if not value:
        r.update(Mask=None, VariableType=None, ConversionFactor=None)
    ROWS.append(r)
    return r


def box(screen, code, tag, desc, kind, **kw):
    BOXES[screen].append((code, tag))
    return row(screen, code, desc, kind, varnum=tag, **kw)


def control(screen, code, desc, **kw):
    """An option button, frame, command button or page: no value, no check."""
    return row(screen, code, desc, 'none', units=False, value=False, **kw)


# ----------------------------------------------------------------------------------------------
# Screen 1: Geometry
# ----------------------------------------------------------------------------------------------
NO_H = '1 2 4 5 6 7 10 11 14 15'       # options in which crack heights are entered
NOT_MAIFS = '1 2 3 4 5 6 7 10 11 12 13 14 15'


def geometry():
    s = 1
    box(s, 0, 69, 'Outside Diameter, OD', 'len', frame=0, dis=ALL,
        err=Check('LE', 'properties(67) + ifcladproperty(101) * 2',
                  text='ERROR: Outside diameter must be greater than twice the wall thickness '
                       '(base pipe plus clad).'),
        warn=Check('LTGT', 'properties(67) + ifcladproperty(101) * 10',
                   'properties(67) + ifcladproperty(101) * 50',
                   text='WARNING: OD/t lies outside 10 to 50: the stress-intensity coefficients are '
                        'taken at the nearest end of their range.'))
    box(s, 1, 67, 'Wall Thickness (base pipe), t', 'len', frame=0, dis=ALL,
        err=gt0('Wall thickness'))
    box(s, 2, 101, 'Clad Thickness, tclad', 'len', frame=3,
        err=gt0('Clad thickness of a clad pipe'),
        warn=Check('NCGT', None, 'properties(67) * 0.5',
                   text='WARNING: Clad thickness exceeds half the base pipe wall thickness.'))
    box(s, 3, 70, 'Offset y', 'len', frame=1,
        err=Check('EMBEDSPSP', 'YOFFSETCHKMIN', 'YOFFSETCHKMAX',
                  text='ERROR: The offset y of an embedded flaw must be greater than 0.0555 h '
                       '(greater than 0 in options 8 to 15) and not greater than T - 1.0555 h '
                       '(options 1 to 7), T being the wall thickness with the clad layer.'))
    box(s, 4, -68, 'Weld Flaw Growth Path', 'int', units=False,
        err=between(1, 8, 'Weld flaw growth path'))
    box(s, 5, -67, 'Weld Geometry', 'int', units=False,
        err=between(1, 4, 'Weld geometry'))
    for code, tag, name in ((6, 46, 'SCF at Weld Cap (OD)'), (7, 272, 'SCF at Weld Root (ID)')):
        box(s, code, tag, name, 'factor', frame=9,
            err=Check('LT', '1', text=f'ERROR: {name} must not be less than 1.'),
            warn=Check('NCGT', None, '3',
                       text=f'WARNING: {name} above 3 is unusual for a girth weld.'))
    box(s, 8, 270, 'Wall Thickness, T>=t', 'len', frame=9,
        err=Check('LESP', '0', 'GBSCFCHECK',
                  text='ERROR: The second wall thickness T must be greater than 0 and not less '
                       'than the pipe wall thickness t.'))
    box(s, 9, 271, 'Total Eccentricity', 'len', frame=9,
        err=ge0('Total eccentricity'),
        warn=Check('NCGT', None, 'properties(67) * 0.5',
                   text='WARNING: Total eccentricity exceeds half the wall thickness.'))
    box(s, 10, 44, 'Cap Width', 'len', frame=7, dis=ALL,
        err=Check('LT', 'properties(45)',
                  text='ERROR: Cap width must not be less than the root width.'))
    box(s, 11, 45, 'Root Width', 'len', frame=7, dis=ALL,
        err=Check('LTGT', '0', 'properties(44)',
                  text='ERROR: Root width must not be negative nor greater than the cap width.'))

    # crack table columns: h and L stay as typed (no trailing zeros), so a default FAD plot label
    # repeats the length the user entered
    row(s, 50, 'Crack Height, h', 'len', frame=2, dis=NO_H, mask='General Number',
        err=Check('LESP', '0', 'CRACKHCHK',
                  text='ERROR: Crack height h must be greater than 0 and[IF CLOPT<>2] not greater '
                       'than 0.9 times the wall thickness.[ELSE] not greater than the smaller of '
                       '18 y and 0.947 (T - y).'))
    row(s, 51, 'Crack Length, L', 'len', frame=2, dis=ALL, mask='General Number',
        err=gt0('Crack length L'),
        warn=Check('NCGT', None, 'properties(69) * 1.5707963',
                   text='WARNING: Crack length exceeds half the pipe circumference.'))
    row(s, 52, 'Aspect Ratio, h/L', 'none', frame=2, dis=NO_H,
        err=Check('LTSP', '0', 'ASPECTCK1',
                  text='ERROR: Aspect ratio h/L must not be negative nor greater than[IF CLOPT<>2] '
                       '1 for a surface flaw.[ELSE] 2 for an embedded flaw.'))
    row(s, 53, 'FAD Plot Label', 'text', frame=2, dis=ALL, cf='emptyIfFADPlt')

    for i, name in enumerate(('Inside Surface of Pipe', 'Outside Surface of Pipe',
                              'Embedded in Wall', 'Through - Wall')):
        control(s, 70 + i, f'Crack Location: {name}', frame=1)
    control(s, 80, 'Flaw Offset Near Weld Cap at OD', frame=1)
    control(s, 81, 'Flaw Offset Near Surface at ID', frame=1)
    control(s, 90, 'No Cladding', frame=3)
    control(s, 91, 'Clad Pipe', frame=3)
    control(s, 95, 'Bend SCF: Specify Value', frame=9)
    control(s, 96, 'Bend SCF: Calculate Value', frame=9)
    control(s, 100, 'Pipe Dimensions', dis=ALL)
    control(s, 101, 'Crack Location', dis=ALL)
    control(s, 102, 'Initial Crack Size Distribution', dis=ALL)
    control(s, 103, 'Inside Surface Clad Dimensions', dis=ALL)
    control(s, 107, 'Weld Details', dis=ALL)
    # the SCF frame holds the display-only boxes 8 and 9: it keeps the screen's own enabling
    control(s, 109, 'Local Through Wall Bend SCF at Weld')
    control(s, 201, 'Plot h - L', frame=-1, dis=NOT_MAIFS)


# ----------------------------------------------------------------------------------------------
# Screen 2: Loads
# ----------------------------------------------------------------------------------------------
REEL = '2 3 4 6 7 9'
INST = '2 6 9'
RAT = '10 11 12'
CRIT = '3 13 15'
DUCT = '13 15'
CAP = '14'
SERV = '1 2 3 5 6 8 9'
SERVF = '1 2 5 6 8 9'
RESID = '1 2 3 5 6 8 9 10 11 12 13 14 15'

ENDCAP = 'Normalized End Cap Pressure Force'


def endcap_check():
    return between(0, 1, 'The normalized end cap pressure force')


def loads():
    s = 2
    # page 0, reeling
    box(s, 6, 66, 'Spool Outside Diameter', 'spool', frame=5, view=0, dis=REEL,
        err=gt0('Spool outside diameter'))
    box(s, 7, 65, 'Reeling Strain', 'percent', frame=5, view=0, dis=REEL,
        err=gt0('Reeling strain'),
        warn=Check('NCGT', None, '3',
                   text='WARNING: A reeling strain above 3 % is beyond usual reel-lay practice.'))
    box(s, 5, -5, 'Number of Reels', 'int', frame=6, view=0, dis=REEL, eu='reels', mu='reels',
        err=between(0, 1000, 'Number of reels'))
    # page 1, installation fatigue
    box(s, 0, 85, 'Worst Case Installation Axial Force Stress', 'stress', frame=4, view=1, dis=INST)
    box(s, 3, 86, 'Worst Case Installation Pipe Bend Stress', 'stress', frame=4, view=1, dis=INST)
    box(s, 22, 257, 'Worst Case Installation Pressure', 'stress', frame=4, view=1, dis=INST)
    box(s, 21, 258, f'{ENDCAP} (installation)', 'factor', frame=4, view=1, dis=INST,
        err=endcap_check())
    box(s, 1, 82, 'Range Scale Factor (installation)', 'factor', frame=14, view=1, dis=INST,
        err=gt0('Range scale factor'))
    box(s, 2, 81, 'Mean Stress Scale Factor (installation)', 'factor', frame=14, view=1, dis=INST)
    box(s, 4, 83, 'Cycles Scale Factor (installation)', 'factor', frame=14, view=1, dis=INST,
        err=gt0('Cycles scale factor'))
    # page 2, ratcheting fatigue
    box(s, 33, -69, 'Number of Repeat Cycles', 'int', frame=23, view=2, dis=RAT, units=False,
        err=Check('LTSP', '1', 'REPEATSCHK',
                  text='ERROR: Number of repeat cycles must lie between 1 and 32767, and be at most 1000 in '
                       'option 11 (the ratchet blocks a run takes) and 990 in option 12 (its trial runs go 10 '
                       'blocks past the design life).'))
    names = ('Axial Force Stress', 'Pipe Bend Stress', 'Pressure')
    for i, n in enumerate(names):
        box(s, 43 + i, 273 + i, f'Minimum {n} (ratcheting cycle)', 'stress', frame=24, view=2,
            dis=RAT)
    for i, n in enumerate(names):
        box(s, 46 + i, 276 + i, f'Maximum {n} (ratcheting cycle)', 'stress', frame=24, view=2,
            dis=RAT,
            err=Check('LT', f'properties({273 + i})',
                      text=f'ERROR: The maximum {n.lower()} must not be less than the minimum.'))
    for i, n in enumerate(names):
        box(s, 29 + i, 263 + i, f'Initial Monotonic {n}', 'stress', frame=26, view=2, dis=RAT)
    box(s, 32, 266, f'{ENDCAP} (ratcheting)', 'factor', frame=26, view=2, dis=RAT,
        err=endcap_check())
    box(s, 34, 267, 'Range Scale Factor (ratcheting)', 'factor', frame=25, view=2, dis=RAT,
        err=gt0('Range scale factor'))
    box(s, 35, 268, 'Mean Stress Scale Factor (ratcheting)', 'factor', frame=25, view=2, dis=RAT)
    box(s, 28, 47, 'Residual Stress', 'stress', frame=21, view=2, dis=RAT)
    # page 3, critical crack assessments
    box(s, 23, 259, 'Applied Axial Force Stress', 'stress', frame=20, view=3, dis=CRIT)
    box(s, 24, 260, 'Applied Pipe Bend Stress', 'stress', frame=20, view=3, dis=CRIT)
    box(s, 25, 261, 'Applied Pressure', 'stress', frame=20, view=3, dis=CRIT)
    box(s, 26, 262, ENDCAP, 'factor', frame=20, view=3, dis=CRIT, err=endcap_check())
    box(s, 27, 47, 'Residual Stress', 'stress', frame=18, view=3, dis=DUCT)
    # page 4, load capacity
    box(s, 38, 261, 'Applied Pressure', 'stress', frame=29, view=4, dis=CAP)
    box(s, 39, 260, 'Applied Pipe Bend Stress', 'stress', frame=29, view=4, dis=CAP)
    box(s, 40, 259, 'Applied Axial Force Stress', 'stress', frame=29, view=4, dis=CAP)
    box(s, 41, 262, ENDCAP, 'factor', frame=29, view=4, dis=CAP, err=endcap_check())
    box(s, 42, 47, 'Residual Stress', 'stress', frame=30, view=4, dis=CAP)
    # page 5, service fatigue
    box(s, 9, 40, 'Worst Case Service Axial Force Stress', 'stress', frame=0, view=5, dis=SERV)
    box(s, 10, 41, 'Worst Case Service Pipe Bend Stress', 'stress', frame=0, view=5, dis=SERV)
    box(s, 19, 255, 'Worst Case Service Pressure', 'stress', frame=0, view=5, dis=SERV)
    box(s, 20, 256, f'{ENDCAP} (service)', 'factor', frame=0, view=5, dis=SERV,
        err=endcap_check())
    box(s, 12, -7, 'Service Periods', 'int', frame=0, view=5, dis=SERV, eu='periods', mu='periods',
        err=Check('LTSP', '1', 'PERIODSCHK',
                  text='ERROR: Service periods must lie between 1 and 1000, and between 1 and 998 for the '
                       'allowable flaw sizes of options 8 and 9 (their trial runs go past the design life, '
                       'within the 1000 periods a run covers).'))
    box(s, 13, 43, 'Range Scale Factor (service)', 'factor', frame=16, view=5, dis=SERVF,
        err=gt0('Range scale factor'))
    box(s, 14, 42, 'Mean Stress Scale Factor (service)', 'factor', frame=16, view=5, dis=SERVF)
    box(s, 15, 84, 'Cycles Scale Factor (service)', 'factor', frame=16, view=5, dis=SERVF,
        err=gt0('Cycles scale factor'))
    box(s, 11, 47, 'Residual Stress', 'stress', frame=15, view=5, dis=SERV)

    # grid columns
    def spectrum(base, what, frame, view, dis, minnames):
        cols = ('Minimum Axial Force Stress', 'Minimum Pipe Bend Stress', 'Minimum Pressure',
                'Maximum Axial Force Stress', 'Maximum Pipe Bend Stress', 'Maximum Pressure')
        for c, n in enumerate(cols):
            err = None
            if c >= 3 and minnames:
                err = Check('LT', minnames[c - 3],
                            text=f'ERROR: {n} of a load block must not be less than its minimum.')
            row(s, base + c, f'{n} ({what})', 'stress', frame=frame, view=view, dis=dis, err=err)

    spectrum(1040, 'installation', 4, 1, INST,
             ('ssmininstallvtension', 'ssmininstallvpipebend', 'ssmininstallvpressure'))
    row(s, 1046, 'Cycles per Load Block (installation)', 'cycles', frame=4, view=1, dis=INST,
        err=gt0('Cycles per load block'))
    spectrum(1050, 'service', 0, 5, SERVF,
             ('ssminvtension', 'ssminvpipebend', 'ssminvpressure'))
    row(s, 1056, 'Cycles per Load Block (service)', 'cycles', frame=0, view=5, dis=SERVF,
        err=gt0('Cycles per load block'))
    for base, frame, what, dis in ((1060, 1, 'unit axial force', ALL), (1070, 2, 'unit pipe bend', ALL),
                                   (1080, 3, 'local through wall variation', None)):
        row(s, base, f'Position x/w ({what})', 'none', frame=frame, view=6, dis=dis,
            err=between(0, 1, 'The through-wall position x/w'))
        row(s, base + 1, f'Normalized Stress ({what})', 'none', frame=frame, view=6, dis=dis)
    row(s, 1075, 'Reel Step', 'int', frame=6, view=0, dis=REEL,
        err=Check('LT', '1', text='ERROR: Reel steps are numbered from 1.'))
    row(s, 1076, 'Reeling Strain (reel step)', 'percent', frame=6, view=0, dis=REEL,
        err=gt0('Reeling strain'),
        warn=Check('NCGT', None, '3',
                   text='WARNING: A reeling strain above 3 % is beyond usual reel-lay practice.'))
    row(s, 1085, 'Position x/t (residual stress)', 'none', frame=15, view=5, dis=RESID,
        err=between(0, 1, 'The through-wall position x/t'))
    row(s, 1086, 'Residual Stress (through wall)', 'stress', frame=15, view=5, dis=RESID)
    spectrum(1150, 'ratcheting', 24, 2, RAT,
             ('ssminratchet_tension', 'ssminratchet_pipebend', 'ssminratchet_pressure'))
    row(s, 1156, 'Unused Column (ratcheting spectrum)', 'none', frame=24, view=2, dis=RAT)

    # option buttons, frames, command buttons, pages
    control(s, 90, 'Reeling Strain: Strain', frame=5, view=0)
    control(s, 91, 'Reeling Strain: Spool OD', frame=5, view=0)
    for p, load in enumerate(('Axial Force', 'Pipe Bend', 'Pressure')):
        control(s, 92 + 2 * p, f'{load}: Static Load', frame=29, view=4, dis=CAP)
        control(s, 93 + 2 * p, f'{load}: Variable Load', frame=29, view=4, dis=CAP)
    for k, name, frame, view, dis in (
            (0, 'Unit Axial Force Stress: Use Weld Details and BS 7910', 1, 6, ALL),
            (1, 'Unit Axial Force Stress: Input Tabular Values', 1, 6, ALL),
            (2, 'Unit Pipe Bend Stress: Use Weld Details and BS 7910', 2, 6, ALL),
            (3, 'Unit Pipe Bend Stress: Input Tabular Values', 2, 6, ALL),
            (6, 'Residual Stress: Uniform Stress (service)', 15, 5, SERV),
            (7, 'Residual Stress: Through Wall Variation (service)', 15, 5, SERV),
            (8, 'Shakedown: Yes (service)', 17, 5, SERV),
            (9, 'Shakedown: No (service)', 17, 5, SERV),
            (10, 'Shakedown: Yes (critical crack)', 19, 3, DUCT),
            (11, 'Shakedown: No (critical crack)', 19, 3, DUCT),
            (12, 'Residual Stress: Uniform Stress (critical crack)', 18, 3, DUCT),
            (13, 'Residual Stress: Through Wall Variation (critical crack)', 18, 3, DUCT),
            (14, 'Residual Stress: Uniform Stress (ratcheting)', 21, 2, RAT),
            (15, 'Residual Stress: Through Wall Variation (ratcheting)', 21, 2, RAT),
            (16, 'Shakedown: Yes (ratcheting)', 22, 2, RAT),
            (17, 'Shakedown: No (ratcheting)', 22, 2, RAT),
            (20, 'Shakedown: Yes (load capacity)', 28, 4, CAP),
            (21, 'Shakedown: No (load capacity)', 28, 4, CAP),
            (22, 'Residual Stress: Uniform Stress (load capacity)', 30, 4, CAP),
            (23, 'Residual Stress: Through Wall Variation (load capacity)', 30, 4, CAP)):
        control(s, 150 + k, name, frame=frame, view=view, dis=dis)
    for k, name, frame in ((0, 'Repeat Single Load Cycle Specified in Table', 23),
                           (1, 'Detailed Load Spectrum Specified in Table', 23),
                           (2, 'Elastic Cycling (dK and J)', 27),
                           (3, 'Elastic-Plastic Cycling (dJ and J)', 27)):
        control(s, 190 + k, name, frame=frame, view=2, dis=RAT)
    for k, name, view, dis, parent in (
            (0, 'Service Fatigue Spectrum', 5, SERV, -1),
            (1, 'Normalized Through Wall Stress Variation (unit axial force stress)', 6, ALL, -1),
            (2, 'Normalized Through Wall Stress Variation (unit global pipe bend stress)', 6, ALL, -1),
            (4, 'Loading Installation Fatigue', 1, INST, -1),
            (5, 'Reeling Strain', 0, REEL, -1),
            (6, 'Reeling History', 0, REEL, -1),
            (8, 'Loading (Reeling)', 0, REEL, -1),
            (14, 'Spectrum Scale Factors (installation)', 1, INST, -1),
            (15, 'Residual Stress (service)', 5, SERV, -1),
            (16, 'Spectrum Scale Factors (service)', 5, SERVF, -1),
            (17, 'Residual Stress Shakedown (service)', 5, SERV, 15),
            (18, 'Residual Stress (critical crack)', 3, DUCT, -1),
            (19, 'Residual Stress Shakedown (critical crack)', 3, DUCT, -1),
            (20, 'Applied Stress (critical crack)', 3, CRIT, -1),
            (21, 'Residual Stress (ratcheting)', 2, RAT, -1),
            (22, 'Residual Stress Shakedown (ratcheting)', 2, RAT, 21),
            (23, 'Ratchet Fatigue Load Spectrum Type', 2, RAT, -1),
            (24, 'Ratchet Fatigue Spectrum', 2, RAT, -1),
            (25, 'Spectrum Scale Factors (ratcheting)', 2, RAT, -1),
            (26, 'Initial Monotonic Stress', 2, RAT, -1),
            (27, 'Specify Type of Cyclic Flaw Growth Analysis', 2, RAT, -1),
            (28, 'Residual Stress Shakedown (load capacity)', 4, CAP, -1),
            (29, 'Applied Stress (load capacity)', 4, CAP, -1),
            (30, 'Residual Stress (load capacity)', 4, CAP, -1)):
        control(s, 100 + k, name, frame=parent, view=view, dis=dis)
    for k, name, frame, view, dis in (
            (0, 'Plot Residual Stress before and after Shakedown (load capacity)', 28, 4, CAP),
            (1, 'Plot Stress (unit axial force stress)', 1, 6, ALL),
            (2, 'Plot Stress (unit global pipe bend stress)', 2, 6, ALL),
            (5, 'Plot Stress (residual stress, service)', 15, 5, SERV),
            (7, 'Plot Stress (residual stress, critical crack)', 18, 3, DUCT),
            (9, 'Plot Stress (residual stress, ratcheting)', 21, 2, RAT),
            (10, 'Plot Stress (residual stress, load capacity)', 30, 4, CAP)):
        control(s, 200 + k, name, frame=frame, view=view, dis=dis)
    for k, name, dis in ((0, 'Reeling', REEL), (1, 'Installation Fatigue', INST),
                         (2, 'Ratcheting Fatigue', RAT), (3, 'Final Crack', CRIT),
                         (4, 'Load Capacity', CAP), (5, 'Service Fatigue', SERV),
                         (6, 'Normalized Stress Variations', ALL)):
        control(s, 300 + k, f'Page: {name}', view=k, dis=dis)


# ----------------------------------------------------------------------------------------------
# Screen 3: Material
# ----------------------------------------------------------------------------------------------
# Data sets: (name, elements) with elements for yield, ultimate, E, Poisson, Kmat, saturation tear,
# J-R slope, J-R coefficient, J-R exponent, RO coefficient, RO yield, RO exponent
SETS = {
    'A': ('reeling/installation', (32, 33, 31, 30, 34, 10, 9, 35, 36, 37, 39, 38)),
    'B': ('service', (6, 7, 2, 1, 8, None, None, None, None, 3, 5, 4)),
    'C': ('clad, reeling/installation', (108, 109, 107, 106, 110, 103, 102, 111, 112, 113, 115, 114)),
    'D': ('clad, service', (136, 137, 132, 131, 138, None, None, None, None, 133, 135, 134)),
    'E': ('ratcheting/ductile', (205, 206, 204, 203, 207, 202, 201, 208, 209, 210, 212, 211)),
    'F': ('clad, ratcheting/ductile', (217, 218, 216, 215, 219, 214, 213, 220, 221, 222, 224, 223)),
}
# Pages: set, codes in quantity order (None where the page lacks the quantity), options, clad,
# frames (curve, material data, RO definition, J-R), first idx of a reserved J-R block. The screen
# numbers its frames as drawn: the J-R frame of page 0 is 12 and the definition frame of page 1 is 6.
PAGES = {
    0: ('A', (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12), '2 6 9', False, (0, 2, 5, 12), 75),
    4: ('A', (352, 353, 354, 355, 356, 357, 358, 359, 360, 361, 362, 363), '3 4 7', False, (28, 29, 30, 31), 755),
    1: ('B', (31, 32, 33, 34, 35, None, None, None, None, 36, 37, 38), '1 2 5 6 8 9', False, (1, 11, 6, None), None),
    8: ('B', (339, 340, 341, 342, 343, None, None, None, None, 348, 349, 350), '3', False, (38, 40, 41, None), None),
    2: ('C', (54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65), '2 6 9', True, (14, 15, 16, 17), 181),
    6: ('C', (131, 127, 130, 128, 129, 126, 125, 124, 123, 119, 118, 120), '3 4 7', True, (32, 34, 35, 36), 776),
    3: ('D', (83, 84, 85, 86, 87, None, None, None, None, 88, 89, 90), '1 2 5 6 8 9', True, (22, 23, 24, None), None),
    10: ('D', (326, 327, 329, 330, 331, None, None, None, None, 336, 337, 338), '3', True, (39, 42, 43, None), None),
    5: ('E', (393, 394, 395, 396, 397, 398, 399, 400, 401, 402, 403, 404), '10 11 12', False, (46, 44, 45, 47), 556),
    9: ('E', (312, 313, 314, 315, 316, 318, 320, 321, 322, 323, 324, 325), '13 14 15', False, (60, 58, 59, 61), 808),
    7: ('F', (366, 367, 368, 369, 370, 371, 372, 373, 374, 375, 376, 377), '10 11 12', True, (51, 52, 53, 54), 578),
    11: ('F', (300, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311), '13 14 15', True, (64, 62, 63, 65), 837),
}
# the J-R options of page 4 are narrower than the page: option 3 reads only the reeling curve
JR_OPTS = {4: '4 7', 6: '4 7'}
QUANT = ('Yield Stress', 'Ultimate Stress', 'Elastic Modulus, E', "Poisson's Ratio", 'Toughness, Kmat',
         'Saturation Tear Length', 'JR Curve Slope, dJ/da', 'JR Power-Law Coefficient',
         'JR Power-Law Exponent', 'Ramberg-Osgood Coefficient', 'Ramberg-Osgood Yield',
         'Ramberg-Osgood Exponent')

YIELD_WARN = Check('LTGT', '21.8', '145', '150', '1000',
                   text='WARNING: Yield stress lies outside the usual range of pipeline and clad steels '
                        '(150 to 1000 MPa, 21.8 to 145 ksi).')
E_WARN = Check('LTGT', '25000', '32000', '172000', '221000',
               text='WARNING: Elastic modulus lies outside the usual range of steels '
                    '(172000 to 221000 MPa, 25000 to 32000 ksi).')
POIS_WARN = Check('LTGT', '0.25', '0.35',
                  text="WARNING: Poisson's ratio lies outside the usual range of steels (0.25 to 0.35, "
                       "close to 0.3).")


def data_set_page(page):
    s = 3
    setkey, codes, opts, clad, frames, jr_first = PAGES[page]
    setname, el = SETS[setkey]
    curve_f, data_f, ro_f, jr_f = frames
    ncl = '1' if clad else None
    jr_opts = JR_OPTS.get(page, opts)
    for q, code in enumerate(codes):
        if code is None:
            continue
        e = el[q]
        name = f'{QUANT[q]} ({setname})'
        frame = data_f if q <= 5 else (jr_f if q <= 8 else ro_f)
        dis = jr_opts if 6 <= q <= 8 else opts
        idx = None
        if jr_first is not None:
            idx = jr_first + q if (jr_first != 556 or q <= 5) else jr_first + q + 5
        kw = dict(frame=frame, view=page, dis=dis, clad=ncl, idx=idx)
        if q == 0:
            box(s, code, e, name, 'stress', err=gt0('Yield stress'), warn=YIELD_WARN, **kw)
        elif q == 1:
            box(s, code, e, name, 'stress', **kw,
                err=Check('LT', f'properties({el[0]})',
                          text='ERROR: Ultimate stress must not be less than the yield stress.'))
        elif q == 2:
            box(s, code, e, name, 'modulus', err=gt0('Elastic modulus'), warn=E_WARN, **kw)
        elif q == 3:
            box(s, code, e, name, 'none', mask='0.0##', **kw,
                err=Check('LTGT', '0', '0.5', text="ERROR: Poisson's ratio must lie between 0 and 0.5."),
                warn=POIS_WARN)
        elif q == 4:
            box(s, code, e, name, 'K', err=gt0('Toughness Kmat'), **kw)
        elif q == 5:
            box(s, code, e, name, 'len', err=gt0('Saturation tear length'), **kw)
        elif q == 6:
            box(s, code, e, name, 'dJda', err=gt0('J-R curve slope dJ/da'), **kw)
        elif q == 7:
            box(s, code, e, name, 'jrC', cf=jr_factor(el[8]),
                err=gt0('J-R power-law coefficient'), **kw)
        elif q == 8:
            box(s, code, e, name, 'none', mask='0.0###', err=gt0('J-R power-law exponent'), **kw,
                warn=Check('NCGT', None, '1',
                           text='WARNING: A J-R power-law exponent above 1 is unusual.'))
        elif q == 9:
            box(s, code, e, name, 'none', mask='0.0###', err=gt0('Ramberg-Osgood coefficient'), **kw)
        elif q == 10:
            box(s, code, e, name, 'stress', err=gt0('Ramberg-Osgood yield'), **kw)
        else:
            box(s, code, e, name, 'none', mask='0.0##', **kw,
                err=Check('LE', '1', text='ERROR: Ramberg-Osgood exponent must be greater than 1.'))


# Fatigue frames: page, frame, title, options, after-transition (NCode 7, NTransitionCode 1),
# codes (threshold, A low, n low, A high, n high) with their elements, or reeling (C, m)
FATIGUE = (
    (0, 9, 'installation', '2 6 9', False, ((15, 48), (13, 49), (16, 51), (14, 50), (17, 52))),
    (0, 3, 'installation, after transition to outer surface', '2 9', True,
     ((22, 71), (20, 72), (23, 74), (21, 73), (24, 75))),
    (0, 4, 'installation, after transition to inner surface', '2 9', True,
     ((27, 76), (25, 77), (28, 79), (26, 78), (29, 80))),
    (0, 10, 'reeling', '2 6 9', False, ((18, 21), (19, 22))),
    (1, 13, 'service', '1 2 5 6 8 9', False, ((41, 23), (39, 24), (42, 26), (40, 25), (43, 27))),
    (1, 7, 'service, after transition to outer surface', '1 2 8 9', True,
     ((46, 53), (44, 54), (47, 56), (45, 55), (48, 57))),
    (1, 8, 'service, after transition to inner surface', '1 2 8 9', True,
     ((51, 58), (49, 59), (52, 61), (50, 60), (53, 62))),
    (2, 18, 'clad, installation', '2 6 9', False, ((72, 116), (68, 117), (69, 119), (70, 118), (71, 120))),
    (2, 19, 'clad, installation, after transition to outer surface', '2 9', True,
     ((77, 121), (73, 122), (74, 124), (75, 123), (76, 125))),
    (2, 20, 'clad, installation, after transition to inner surface', '2 9', True,
     ((82, 126), (78, 127), (79, 129), (80, 128), (81, 130))),
    (2, 21, 'clad, reeling', '2 6 9', False, ((66, 104), (67, 105))),
    (3, 25, 'clad, service', '1 2 5 6 8 9', False, ((95, 139), (91, 140), (92, 142), (93, 141), (94, 143))),
    (3, 26, 'clad, service, after transition to outer surface', '1 2 8 9', True,
     ((100, 144), (96, 145), (97, 147), (98, 146), (99, 148))),
    (3, 27, 'clad, service, after transition to inner surface', '1 2 8 9', True,
     ((105, 149), (101, 150), (102, 152), (103, 151), (104, 153))),
    (4, 33, 'reeling', '4 7', False, ((364, 21), (365, 22))),
    (5, 48, 'ratcheting', '10 11 12', False, ((407, 225), (405, 226), (408, 228), (406, 227), (409, 229))),
    (5, 49, 'ratcheting, after transition to outer surface', '10 12', True,
     ((412, 230), (410, 231), (413, 233), (411, 232), (414, 234))),
    (5, 50, 'ratcheting, after transition to inner surface', '10 12', True,
     ((417, 235), (415, 236), (418, 238), (416, 237), (419, 239))),
    (6, 37, 'clad, reeling', '4 7', False, ((116, 104), (117, 105))),
    (7, 55, 'clad, ratcheting', '10 11 12', False, ((380, 240), (378, 241), (381, 243), (379, 242), (382, 244))),
    (7, 56, 'clad, ratcheting, after transition to outer surface', '10 12', True,
     ((385, 245), (383, 246), (386, 248), (384, 247), (387, 249))),
    (7, 57, 'clad, ratcheting, after transition to inner surface', '10 12', True,
     ((390, 250), (388, 251), (391, 253), (389, 252), (392, 254))),
)
CLAD_PAGES = {2, 3, 6, 7, 10, 11}


def cond(page, after):
    return dict(clad='1' if page in CLAD_PAGES else None,
                ncode='7' if after else None, ntrans='1' if after else None)


def fatigue_frames():
    s = 3
    for page, frame, title, opts, after, cells in FATIGUE:
        kw = dict(frame=frame, view=page, dis=opts, **cond(page, after))
        if len(cells) == 2:
            (cc, ce), (mc, me) = cells
            box(s, cc, ce, f'Fatigue Coefficient C ({title})', 'fcgA', cf=fcg_factor(me),
                err=gt0('Fatigue coefficient C'), **kw)
            box(s, mc, me, f'Fatigue Exponent m ({title})', 'none', mask='0.0##',
                err=gt0('Fatigue exponent m'), **kw)
            continue
        (tc, te), (alc, ale), (nlc, nle), (ahc, ahe), (nhc, nhe) = cells
        box(s, tc, te, f'Delta K Threshold ({title})', 'K', err=ge0('Delta K threshold'), **kw)
        box(s, alc, ale, f'Low Range Coefficient A ({title})', 'fcgA', cf=fcg_factor(nle),
            err=gt0('Low range coefficient A'), **kw)
        box(s, nlc, nle, f'Low Range Exponent n ({title})', 'none', mask='0.0##',
            err=gt0('Low range exponent n'), **kw)
        box(s, ahc, ahe, f'High Range Coefficient A ({title})', 'fcgA', cf=fcg_factor(nhe),
            err=gt0('High range coefficient A'), **kw)
        box(s, nhc, nhe, f'High Range Exponent n ({title})', 'none', mask='0.0##', **kw,
            err=Check('LEEQ', '0', f'properties({nle})',
                      text='ERROR: High range exponent n must be greater than 0 and differ from the '
                           'low range exponent.'))


# Pre-strained curves: page, choice frame, definition frame, curve frame, yield (code, element),
# RO codes with elements (coefficient, yield, exponent), options
PRESTRAIN = (
    (0, 74, 73, 72, (434, 285), ((435, 279), (436, 281), (437, 280)), '2 6 9', 'reeling'),
    (4, 68, 69, 70, (430, 285), ((431, 279), (432, 281), (433, 280)), '4 7', 'reeling'),
    (5, 77, 76, 75, (438, 286), ((439, 282), (440, 284), (441, 283)), '10 11 12', 'ratcheting'),
)


def prestrain():
    s = 3
    for page, fchoice, fdef, fcurve, (yc, ye), ro, opts, what in PRESTRAIN:
        box(s, yc, ye, f'Pre-Strained Yield Stress ({what})', 'stress', frame=fchoice, view=page,
            dis=opts, err=gt0('Pre-strained yield stress'))
        (cc, ce), (yyc, yye), (xc, xe) = ro
        kw = dict(frame=fdef, view=page, dis=opts)
        box(s, cc, ce, f'Pre-Strained Ramberg-Osgood Coefficient ({what})', 'none', mask='0.0###',
            err=gt0('Ramberg-Osgood coefficient'), **kw)
        box(s, yyc, yye, f'Pre-Strained Ramberg-Osgood Yield ({what})', 'stress',
            err=gt0('Ramberg-Osgood yield'), **kw)
        box(s, xc, xe, f'Pre-Strained Ramberg-Osgood Exponent ({what})', 'none', mask='0.0##', **kw,
            err=Check('LE', '1', text='ERROR: Ramberg-Osgood exponent must be greater than 1.'))


# Curve tables: code base, name, curve frame, page, options, clad, count code
CURVES = (
    (1000, 'reeling/installation', 0, 0, '2 3 4 6 7 9', False, -13),
    (1020, 'service', 1, 1, '1 2 3 5 6 8 9', False, -16),
    (1030, 'clad, reeling/installation', 14, 2, '2 3 4 6 7 9', True, -37),
    (1040, 'clad, service', 22, 3, '1 2 3 5 6 8 9', True, -40),
    (1050, 'ratcheting/ductile', 46, 5, '10 11 12 13 14 15', False, -50),
    (1060, 'clad, ratcheting/ductile', 51, 7, '10 11 12 13 14 15', True, -60),
    (1070, 'pre-strained reeling', 70, 4, '2 4 6 7 9', False, -70),
    (1080, 'pre-strained ratcheting', 75, 5, '10 11 12', False, -80),
)


def curves():
    s = 3
    for base, what, frame, page, opts, clad, count in CURVES:
        ncl = '1' if clad else None
        row(s, base, f'True Stress ({what} curve)', 'stress', frame=frame, view=page, dis=opts,
            clad=ncl, err=ge0('True stress'))
        row(s, base + 1, f'Plastic Strain ({what} curve)', 'strain', frame=frame, view=page,
            dis=opts, clad=ncl, err=ge0('Plastic strain'))
        row(s, count, f'Rows of the {what} stress-strain table', 'int', units=False,
            err=Check('LTGT', '1', '100',
                      text=f'ERROR: The {what} stress-strain table needs 2 to 101 rows '
                           '(true stress, plastic strain).'))


def material_controls():
    s = 3
    # frames: index -> (page, title, options, parent, after-transition)
    frames = {}
    for page, (setkey, codes, opts, clad, (curve_f, data_f, ro_f, jr_f), _) in PAGES.items():
        setname = SETS[setkey][0]
        frames[curve_f] = (page, f'Monotonic True Stress-strain Curve ({setname})', opts, -1, False)
        frames[data_f] = (page, f'Material Data ({setname})', opts, -1, False)
        frames[ro_f] = (page, f'Monotonic True Stress-strain Definition ({setname})', opts, data_f, False)
        if jr_f is not None:
            frames[jr_f] = (page, f'JR-Curve ({setname})', JR_OPTS.get(page, opts), data_f, False)
    for page, frame, title, opts, after, _ in FATIGUE:
        frames[frame] = (page, f'Fatigue Constants ({title})', opts, -1, after)
    for page, fchoice, fdef, fcurve, _, _, opts, what in PRESTRAIN:
        frames[fchoice] = (page, f'Choose Monotonic or Pre-Strained Tensile Stress-Strain ({what})', opts, -1, False)
        frames[fdef] = (page, f'Pre-Strained Stress-strain Definition ({what})', opts, -1, False)
        frames[fcurve] = (page, f'Pre-Strained Stress-strain Curve ({what})', opts, -1, False)
    for k in sorted(frames):
        page, title, opts, parent, after = frames[k]
        control(s, 1100 + k, title, frame=parent, view=page, dis=opts, **cond(page, after))

    # option buttons 1200..1239: (page, J-R pair?) in code order, two buttons each
    pairs = ((0, False), (0, True), (1, False), (3, False), (2, False), (2, True), (4, False), (4, True),
             (6, False), (6, True), (8, False), (5, False), (5, True), (7, False), (7, True), (9, False),
             (9, True), (10, False), (11, False), (11, True))
    for i, (page, jr) in enumerate(pairs):
        setkey, codes, opts, clad, (curve_f, data_f, ro_f, jr_f), _ = PAGES[page]
        setname = SETS[setkey][0]
        names = (('Bilinear', 'Power Law') if jr else
                 ('Ramberg-Osgood Equation: Constants', 'Tabular Values'))
        what = 'JR Curve' if jr else 'Stress-strain Definition'
        for b in range(2):
            control(s, 1200 + 2 * i + b, f'{what}: {names[b]} ({setname})',
                    frame=jr_f if jr else ro_f, view=page,
                    dis=JR_OPTS.get(page, opts) if jr else opts, **cond(page, False))

    # command buttons 1300..1399 by the frame that holds them
    buttons = {
        0: (5, 'Plot True Stress-strain Curve'), 1: (12, 'Plot JR Curve'),
        2: (9, 'Plot da/dN versus Delta K'), 3: (9, 'Choose From Library'),
        4: (10, 'Plot da/dN versus Delta K'), 5: (10, 'Choose From Library'),
        6: (3, 'Plot da/dN versus Delta K'), 7: (3, 'Choose From Library'),
        8: (4, 'Plot da/dN versus Delta K'), 9: (4, 'Choose From Library'),
        10: (6, 'Plot True Stress-strain Curve'),
        11: (13, 'Plot da/dN versus Delta K'), 12: (13, 'Choose From Library'),
        13: (7, 'Plot da/dN versus Delta K'), 14: (7, 'Choose From Library'),
        15: (8, 'Plot da/dN versus Delta K'), 16: (8, 'Choose From Library'),
        17: (17, 'Plot JR Curve'), 18: (16, 'Plot True Stress-strain Curve'),
        19: (21, 'Plot da/dN versus Delta K'), 20: (18, 'Plot da/dN versus Delta K'),
        21: (19, 'Plot da/dN versus Delta K'), 22: (20, 'Plot da/dN versus Delta K'),
        23: (27, 'Plot da/dN versus Delta K'), 24: (31, 'Plot JR Curve'),
        25: (26, 'Plot da/dN versus Delta K'), 26: (30, 'Plot True Stress-strain Curve'),
        28: (25, 'Plot da/dN versus Delta K'), 29: (24, 'Plot True Stress-strain Curve'),
        30: (33, 'Plot da/dN versus Delta K'), 31: (37, 'Plot da/dN versus Delta K'),
        32: (33, 'Choose From Library'), 33: (35, 'Plot True Stress-strain Curve'),
        34: (36, 'Plot JR Curve'), 36: (43, 'Plot True Stress-strain Curve'),
        37: (41, 'Plot True Stress-strain Curve'), 39: (47, 'Plot JR Curve'),
        40: (45, 'Plot True Stress-strain Curve'), 41: (48, 'Plot da/dN versus Delta K'),
        42: (57, 'Plot da/dN versus Delta K'), 43: (48, 'Choose From Library'),
        45: (49, 'Choose From Library'), 46: (49, 'Plot da/dN versus Delta K'),
        47: (50, 'Choose From Library'), 48: (50, 'Plot da/dN versus Delta K'),
        49: (56, 'Plot da/dN versus Delta K'), 52: (55, 'Plot da/dN versus Delta K'),
        53: (53, 'Plot True Stress-strain Curve'), 54: (54, 'Plot JR Curve'),
        55: (59, 'Plot True Stress-strain Curve'), 56: (61, 'Plot JR Curve'),
        57: (65, 'Plot JR Curve'), 58: (63, 'Plot True Stress-strain Curve'),
    }
    for k in sorted(buttons):
        frame, caption = buttons[k]
        page, title, opts, parent, after = frames[frame]
        control(s, 1300 + k, f'{caption}: {title}', frame=frame, view=page, dis=opts,
                **cond(page, after))

    captions = ('Reeling plus Installation Fatigue (Weld or Base)', 'Service Fatigue (Weld or Base)',
                'Reeling plus Installation Fatigue (Clad)', 'Service Fatigue (Clad)',
                'Reeling (Weld or Base)', 'Ratcheting Fatigue and Ductile Assessments (Weld or Base)',
                'Reeling (Clad)', 'Ratcheting Fatigue and Ductile Assessment (Clad)',
                'Critical Crack (No Tearing) (Weld or Base)',
                'Ductile Assessments (Weld or Base)', 'Critical Crack (No Tearing) (Clad)',
                'Ductile Assessment (Clad)')
    for k in range(12):
        control(s, 1400 + k, f'Page: {captions[k]}', view=k, dis=PAGES[k][2], **cond(k, False))


def material():
    for page in (0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11):
        data_set_page(page)
    fatigue_frames()
    prestrain()
    curves()
    material_controls()


# ----------------------------------------------------------------------------------------------
# idx allocation and SQL
# ----------------------------------------------------------------------------------------------
RESERVED_JR = {79, 81, 82, 83, 185, 187, 188, 189, 560, 567, 568, 569, 582, 584, 585, 586,
               759, 761, 762, 763, 780, 782, 783, 784, 812, 814, 815, 816, 841, 843, 844, 845}
FIRST_IDX = {1: 1, 2: 201, 3: 1001}


def allocate():
    used = {r['idx'] for r in ROWS if r['idx'] is not None}
    assert RESERVED_JR <= used, RESERVED_JR - used
    nxt = dict(FIRST_IDX)
    for r in sorted(ROWS, key=lambda r: (r['ScreenNo'], r['Code'])):
        if r['idx'] is None:
            while nxt[r['ScreenNo']] in used:
                nxt[r['ScreenNo']] += 1
            r['idx'] = nxt[r['ScreenNo']]
            used.add(r['idx'])
    idxs = [r['idx'] for r in ROWS]
    assert len(idxs) == len(set(idxs))
    keys = [(r['ScreenNo'], r['Code']) for r in ROWS]
    assert len(keys) == len(set(keys)), [k for k in keys if keys.count(k) > 1]


def q(v):
    if v is None:
        return 'NULL'
    if isinstance(v, int):
        return str(v)
    return "'" + str(v).replace("'", "''") + "'"


CI_COLS = ('idx', 'ScreenNo', 'Code', 'NTransitionCode', 'NCladCode', 'NCode', 'NReelFlag',
           'DisEnableCode', 'EnglishUnits', 'MetricUnits', 'Description', 'FrameNo', 'ViewNo',
           'VarNum', 'Mask', 'VariableType', 'ConversionFactor', 'UseError', 'UseWarning',
           'FailureOperatorsError', 'FailureOperatorsWarning', 'EnglishMinError', 'EnglishMaxError',
           'MetricMinError', 'MetricMaxError', 'EnglishMinWarning', 'EnglishMaxWarning',
           'MetricMinWarning', 'MetricMaxWarning', 'ErrorText', 'WarningText')


def ci_values(r):
    e, w = r['err'], r['warn']
    vals = dict(r)
    vals['UseError'] = -1 if e else 0
    vals['UseWarning'] = -1 if w else 0
    vals['FailureOperatorsError'] = e.ops if e else None
    vals['FailureOperatorsWarning'] = w.ops if w else None
    vals['EnglishMinError'] = e.emin if e else None
    vals['EnglishMaxError'] = e.emax if e else None
    vals['MetricMinError'] = e.mmin if e else None
    vals['MetricMaxError'] = e.mmax if e else None
    vals['EnglishMinWarning'] = w.emin if w else None
    vals['EnglishMaxWarning'] = w.emax if w else None
    vals['MetricMinWarning'] = w.mmin if w else None
    vals['MetricMaxWarning'] = w.mmax if w else None
    vals['ErrorText'] = e.text if e else None
    vals['WarningText'] = w.text if w else None
    return '(' + ', '.join(q(vals[c]) for c in CI_COLS) + ')'


def write_inserts(f, table, cols, rows, chunk=100):
    for i in range(0, len(rows), chunk):
        f.write(f'INSERT INTO {table} ({", ".join(cols)}) VALUES\n')
        f.write(',\n'.join(rows[i:i + chunk]))
        f.write(';\n\n')


SCREEN_NAMES = {1: 'Geometry', 2: 'Loads', 3: 'Material'}


def write_controls(path):
    with open(path, 'w') as f:
        f.write('-- Input controls of the Geometry (1), Loads (2) and Material (3) screens: applicability,\n'
                '-- enabling by analysis option, unit captions and factors (English units per Metric unit),\n'
                '-- masks, types and the error and warning limits of every validated input.\n'
                '-- Codes below the first grid code address the text boxes; the others address grid\n'
                '-- columns, option buttons, frames, command buttons and pages. Negative codes on\n'
                '-- screen 3 are the row-count checks of the stress-strain tables.\n\n')
        for s in (1, 2, 3):
            rows = sorted((r for r in ROWS if r['ScreenNo'] == s), key=lambda r: (r['Code'], r['idx']))
            f.write(f'-- Screen {s}: {SCREEN_NAMES[s]}\n')
            write_inserts(f, 'ControlsInfo', CI_COLS, [ci_values(r) for r in rows])


# ----------------------------------------------------------------------------------------------
# Variables
# ----------------------------------------------------------------------------------------------
def ci_idx(screen, code):
    for r in ROWS:
        if r['ScreenNo'] == screen and r['Code'] == code:
            return r['idx']
    raise KeyError((screen, code))


NAMES = {6: 'Initial Crack Sizes (table)', 7: 'Toughness, Kmat (service)',
         8: 'Delta K Threshold (service)', 10: 'Number of Reels', 11: 'Reeling Strain',
         12: 'Spool Outside Diameter', 13: 'Service Periods'}
DEPENDENT = {901: 'Service Life (periods)', 904: 'Reeling Life (reels)', 903: 'Critical Crack Size',
             905: 'Final Crack Size', 908: 'Maximum Allowable Initial Flaw Size',
             910: 'Ratcheting Life', 913: 'Critical Crack Size (ductile instability)',
             914: 'Load Capacity (load factor)', 915: 'Final Crack Size after Ductile Tearing'}
# option: primary codes, secondary codes, dependent code
PLAN = {
    1: ((6, 7, 8), (6, 7, 8), 901),
    2: ((6, 8, 9, 11), (6, 9, 10, 11), 901),
    3: ((6, 7), (6, 7, 11), 903),
    4: ((6, 11, 12), (6, 9, 11), 904),
    5: ((6, 8, 13), (6, 7, 8), 905),
    6: ((6, 8, 10, 11), (6, 9, 10), 905),
    7: ((6, 10, 11), (6, 9, 11), 905),
    8: ((6, 8, 13), (6, 7, 8), 908),
    9: ((6, 8, 11), (6, 9, 13), 908),
    10: ((6,), (6, 9), 910),
    11: ((6,), (6, 9), 905),
    12: ((6,), (6, 9), 908),
    13: ((6,), (6, 9), 913),
    14: ((6,), (6, 9), 914),
    15: ((6,), (6, 9), 915),
}
# the eight key J-R controls (plain, clad) and the reeling toughness box of each option group
JR_KEY = {o: (81, 187) for o in (2, 6, 9)}
JR_KEY.update({o: (761, 782) for o in (4, 7)})
JR_KEY.update({o: (567, 584) for o in (10, 11, 12)})
JR_KEY.update({o: (814, 843) for o in (13, 14, 15)})
REEL_TOUGHNESS = {o: 79 for o in (2, 6, 9)}
REEL_TOUGHNESS.update({o: 759 for o in (4, 7)})

VARS = []


def control_of(option, code, secondary):
    """ControlsInfo idx (plain, clad) of the input a variable code varies in an option."""
    if code == 6:
        # the length column where the option searches the height
        c = ci_idx(1, 51 if option in (3, 8, 9, 12, 13) else 50)
        return c, c
    if code == 7:
        c = ci_idx(3, 343 if option == 3 else 35)
        return c, c
    if code == 8:
        c = ci_idx(3, 41)
        return c, c
    if code == 9:
        if secondary:
            return JR_KEY[option]
        c = REEL_TOUGHNESS[option]
        return c, c
    box_code = {10: 5, 11: 7, 12: 6, 13: 12}[code]
    c = ci_idx(2, box_code)
    return c, c


def variables():
    idx = 1
    for option in range(1, 16):
        prim, sec, dep = PLAN[option]
        for varnum, codes in ((0, prim), (1, sec)):
            for code in codes:
                name = NAMES.get(code) or ('J-R Curve' if varnum == 1 else 'Toughness')
                plain, clad = control_of(option, code, varnum == 1)
                VARS.append((idx, option, varnum, code, name, plain, clad))
                idx += 1
        VARS.append((idx, option, 1, 999, 'No Secondary Variable', 0, 0))
        idx += 1
        VARS.append((idx, option, 2, dep, DEPENDENT[dep], 0, 0))
        idx += 1
    assert idx - 1 <= 120


def write_variables(path):
    cols = ('idx', 'AnalysisType', 'VarNum', 'VarCode', 'Variable', 'ControlIDX', 'CladControlIDX')
    with open(path, 'w') as f:
        f.write('-- Sensitivity variables of each analysis option. VarNum: 0 primary list, 1 secondary\n'
                '-- list, 2 dependent list. VarCode says where a case value goes (6 crack table, 7 Kmat,\n'
                '-- 8 Delta K threshold, 9 toughness and J-R curve, 10 reels, 11 reeling strain, 12 spool\n'
                '-- diameter, 13 service periods; 999 no secondary variable; 900 and above place nothing).\n'
                '-- ControlIDX and CladControlIDX name the ControlsInfo row of the input that holds the\n'
                '-- variable for a plain and for a clad pipe.\n\n')
        for option in range(1, 16):
            f.write(f'-- Option {option}\n')
            rows = ['(' + ', '.join(q(v) for v in r) + ')' for r in VARS if r[1] == option]
            write_inserts(f, 'Variables', cols, rows)


# ----------------------------------------------------------------------------------------------
# IFlagCodes
# ----------------------------------------------------------------------------------------------
STOPPED = 'The calculation stopped inside the library (internal stop); its message is in the console output.'
FLAGS = []   # (idx, description, function)


def flag(idx, text, function):
    FLAGS.append((idx, text, function))


def iflagcodes(header_text):
    f = 'Stress-Strain Curve'
    for c, t in ((1, 'Elastic modulus E is zero or negative.'),
                 (2, 'Ramberg-Osgood coefficient is zero or negative.'),
                 (3, 'Ramberg-Osgood exponent is zero or negative.'),
                 (4, 'Ramberg-Osgood yield stress is negative.'),
                 (5, 'A stress of the table is negative.'),
                 (6, 'The stresses of the table are not in increasing order.'),
                 (7, 'A plastic strain of the table is negative.'),
                 (8, 'The plastic strains of the table are not in increasing order.'),
                 (9, 'Ramberg-Osgood exponent must be greater than 1.'),
                 (10, 'Ramberg-Osgood yield stress is zero.'),
                 (11, 'The table needs between 2 and 101 rows.'),
                 (12, 'The Ramberg-Osgood constants give no curve below a plastic strain of 0.2.'),
                 (13, 'Ramberg-Osgood yield stress or elastic modulus is out of range: '
                      "the curve's stresses exceed the largest number."),
                 (14, "A stress of the table is out of range: the curve's stresses exceed the largest number."),
                 (99, STOPPED)):
        flag(10000 + c, t, f)
    f = 'J-R Curve'
    for c, t in ((1, "Poisson's ratio is less than 0."),
                 (2, "Poisson's ratio is greater than 0.5."),
                 (3, "Young's modulus is zero or negative."),
                 (4, 'Yield stress is zero or negative.'),
                 (5, 'Toughness is zero or negative.'),
                 (6, 'Slope of the J-R curve dJ/da is zero or negative.'),
                 (7, 'Saturation tear length is zero or negative.'),
                 (8, 'Power-law coefficient is zero or negative.'),
                 (9, 'Power-law exponent is zero or negative.'),
                 (10, 'The J-R curve form is neither bilinear (0) nor power law (1).'),
                 (99, STOPPED)):
        flag(11000 + c, t, f)
    f = 'Fatigue Crack Growth Rate'
    for c, t in ((1, 'Fatigue coefficient C is zero or negative.'),
                 (2, 'Fatigue exponent m is zero or negative.'),
                 (3, 'A fatigue growth coefficient A (low or high range) is zero or negative.'),
                 (4, 'A fatigue growth exponent n (low or high range) is zero or negative.'),
                 (5, 'The high range exponent equals the low range exponent.'),
                 (6, 'Delta K threshold is negative.'),
                 (9, 'Delta K threshold is not below the Delta K at which the two ranges meet.'),
                 (99, STOPPED)):
        flag(12000 + c, t, f)
    f = 'Weld Toe Stress Profiles'
    for c, t in ((1, 'Wall thickness is zero or negative.'),
                 (2, 'Pipe outside diameter is zero or negative.'),
                 (3, 'Weld cap width is negative.'),
                 (4, 'Weld root width is negative.'),
                 (5, 'Bend SCF at the weld cap is less than 1.'),
                 (6, 'The x/t positions of the axial force stress table are not in increasing order.'),
                 (8, 'The x/t positions of the pipe bend stress table are not in increasing order.'),
                 (9, 'An x/t position of the axial force stress table is negative.'),
                 (11, 'An x/t position of the pipe bend stress table is negative.'),
                 (12, 'An x/t position of the axial force stress table is greater than 1.'),
                 (14, 'An x/t position of the pipe bend stress table is greater than 1.'),
                 (15, 'Bend SCF at the weld root is less than 1.'),
                 (16, 'An x/t position of the residual stress table is negative.'),
                 (17, 'An x/t position of the residual stress table is greater than 1.'),
                 (18, 'The x/t positions of the residual stress table are not in increasing order.'),
                 (19, 'The axial force stress table needs between 2 and 101 points.'),
                 (20, 'The pipe bend stress table needs between 2 and 101 points.'),
                 (21, 'The residual stress table holds more than 101 points.'),
                 (22, 'Pipe outside diameter is not greater than the thinner wall: no bend SCF can be computed.'),
                 (23, 'The weld flaw growth path must be 1 to 8 to compute the weld stress distributions.'),
                 (99, STOPPED)):
        flag(13000 + c, t, f)
    f = 'Analysis Input Check'
    for c, name in setup_codes(header_text):
        flag(14000 + c, SETUP_TEXT[c], f)
    f = 'Load Scaling'
    for c, t in ((1, 'The load spectrum holds more than 1000 load blocks.'),
                 (2, 'The load spectrum holds no load block.'),
                 (3, 'Range scale factor is zero or negative.'),
                 (4, 'Cycles scale factor is zero or negative.'),
                 (99, STOPPED)):
        flag(60000 + 10 * c, t, f)
    f = 'Bend SCF'
    for c, t in ((1, 'Weld cap width is negative.'),
                 (2, 'Weld root width is negative.'),
                 (3, 'Weld cap width is less than the weld root width.'),
                 (4, 'Wall thickness is zero or negative.'),
                 (5, 'Clad thickness is negative.'),
                 (6, 'Pipe outside diameter is zero or negative.'),
                 (7, 'Specified bend SCF at the weld cap is less than 1.'),
                 (8, 'Specified bend SCF at the weld root is less than 1.'),
                 (9, 'Second wall thickness T is zero or negative.'),
                 (11, 'Total eccentricity is negative.'),
                 (12, 'Pipe outside diameter is not greater than the thinner wall: no bend SCF can be computed.'),
                 (99, STOPPED)):
        flag(70000 + c, t, f)

    # termination codes of the flaw stages (lflag, at + code) and of the run (lstop, at - code)
    for c, t in STAGE_TEXT:
        flag(c, t, 'Flaw Stage Termination')
    for c, t in STAGE_TEXT + STOP_ONLY:
        flag(-c, t, 'Analysis Termination')
    idxs = [x[0] for x in FLAGS]
    assert len(idxs) == len(set(idxs))


SETUP_TEXT = {
    1: 'Service stress-strain curve: the table stresses do not increase (or the table has fewer than 2 '
       'points), or the Ramberg-Osgood constants give no curve.',
    2: 'Service stress-strain table: the plastic strains do not increase.',
    3: 'Reeling/installation stress-strain curve: the table stresses do not increase (or the table has '
       'fewer than 2 points), or the Ramberg-Osgood constants give no curve.',
    4: 'Reeling/installation stress-strain table: the plastic strains do not increase.',
    5: 'Pre-strained reeling stress-strain curve: the table stresses do not increase (or the table has '
       'fewer than 2 points), or the Ramberg-Osgood constants give no curve.',
    6: 'Pre-strained reeling stress-strain table: the plastic strains do not increase.',
    7: 'Ratcheting stress-strain curve: the table stresses do not increase (or the table has fewer than '
       '2 points), or the Ramberg-Osgood constants give no curve.',
    8: 'Ratcheting stress-strain table: the plastic strains do not increase.',
    9: 'Pre-strained ratcheting stress-strain curve: the table stresses do not increase (or the table '
       'has fewer than 2 points), or the Ramberg-Osgood constants give no curve.',
    10: 'Pre-strained ratcheting stress-strain table: the plastic strains do not increase.',
    11: 'Clad service stress-strain curve: the table stresses do not increase (or the table has fewer '
        'than 2 points), or the Ramberg-Osgood constants give no curve.',
    12: 'Clad service stress-strain table: the plastic strains do not increase.',
    13: 'Clad reeling/installation stress-strain curve: the table stresses do not increase (or the table '
        'has fewer than 2 points), or the Ramberg-Osgood constants give no curve.',
    14: 'Clad reeling/installation stress-strain table: the plastic strains do not increase.',
    15: 'Clad ratcheting stress-strain curve: the table stresses do not increase (or the table has fewer '
        'than 2 points), or the Ramberg-Osgood constants give no curve.',
    16: 'Clad ratcheting stress-strain table: the plastic strains do not increase.',
    17: 'Axial force stress distribution table: the x/t positions do not increase (or the table is empty).',
    18: 'Pipe bend stress distribution table: the x/t positions do not increase (or the table is empty).',
    19: 'Residual stress distribution table: the x/t positions do not increase (or the table is empty).',
}

STAGE_TEXT = [
    (1, 'Flaw transition: a surface flaw deeper than 0.825 t, a through-wall flaw longer than '
        '0.825 pi Rm, or an embedded flaw breaking through to its near surface.'),
    (2, 'Flaw transition: an embedded flaw breaking through to the far surface.'),
    (3, 'The stable ductile tear reached a flaw size limit of the solutions or the end of the J-R curve\'s valid '
        'range.'),
    (11, 'The flaw met a re-characterisation rule before the reeling strain step.'),
    (12, 'The grown flaw met a re-characterisation rule during the reeling strain step.'),
    (14, 'The flaw met a re-characterisation rule at the end of the reeling phase or reel.'),
    (16, 'Flaw size search: the flaw left the size limits of the solutions.'),
    (17, 'Flaw size search: no convergence.'),
    (18, 'Flaw size search (second pass): the flaw left the size limits of the solutions.'),
    (19, 'Flaw size search (second pass): no convergence.'),
    (22, 'The flaw reached a size limit of the solutions at the end of a period.'),
    (30, 'Embedded flaw centred beyond mid-wall met a re-characterisation rule before the reeling strain step.'),
    (31, 'Embedded flaw centred beyond mid-wall met a re-characterisation rule during the reeling strain step.'),
    (32, 'Embedded flaw centred beyond mid-wall met a re-characterisation rule at the end of the phase or reel.'),
    (38, 'Embedded flaw reached its size limit with the far tip beyond the opposite surface.'),
    (43, 'Embedded flaw: J at the near tip reached the fracture toughness (J).'),
    (44, 'J reached the fracture toughness (J) at the start of the flaw stage.'),
    (45, 'Embedded flaw: J at the near tip reached the fracture toughness (J) at the start of the flaw stage.'),
    (51, 'A flaw size ratio of the size limit test became negative.'),
    (90, 'J at the surface point (length tip) reached the fracture toughness (J).'),
    (91, 'Clad pipe, embedded flaw: J at the length tip reached the fracture toughness (J) of its layer.'),
    (92, 'Clad pipe, surface flaw: J at the surface point reached the fracture toughness (J) at the final size.'),
    (93, 'Clad pipe, embedded flaw: J at the length tip reached the fracture toughness (J) at the final size.'),
    (100, 'Ductile instability at the initiation of tearing: the critical size is the size without tearing.'),
    (101, 'Load capacity: ductile instability at the initiation of tearing.'),
    (103, 'The tear at the deepest point exceeds the valid tear length of the J-R curve.'),
    (105, 'Load capacity: the tearing scan at the deepest point ended on a flaw size limit or without convergence.'),
    (106, 'Load capacity: the tearing scan at the far tip governs and ended on a flaw size limit or without convergence.'),
    (107, 'Load capacity: no critical load factor found: J under the static loads and the residual stress alone '
          'stays above the tearing resistance over the valid tear length of the J-R curve (or up to a size limit '
          'of the solutions), or no step of the '
          'tearing scan converged, or no factor up to the bound of the search (2.5 times the yield stress) '
          'brings J to the fracture toughness (J). The initiation load factor shown is the one found, 0 where '
          'J under the static loads and the residual stress alone reaches the fracture toughness.'),
    (200, 'The ligament of the embedded flaw became negative.'),
    (202, 'A fracture or a flaw size limit was met inside a period cut into more than 1000 sub-steps: '
          'the growth was stopped there.'),
    (203, 'The growth needed more sub-steps or reeling half-cycles than one calculation allows (far more '
          'than any real load history or number of reels needs): the growth was stopped and the sizes are '
          'not a result. Check the flaw size, loads, cycles, number of reels and growth law.'),
    (228, 'Surface flaw: J at the deepest point reached the fracture toughness (J).'),
    (229, 'Embedded flaw: J at the far tip reached the fracture toughness (J).'),
    (230, 'Through-wall flaw: J at the crack tip reached the fracture toughness (J).'),
    (231, 'J at the deepest point (crack tip) is at or above the fracture toughness (J) at the final size.'),
    (232, 'Embedded flaw: J is at or above the fracture toughness (J) at the final size.'),
    (233, 'Clad pipe, through-wall flaw: J at the crack tip is at or above the fracture toughness (J) at the final size.'),
    (301, 'Allowable flaw search: even the largest admissible flaw lasts the design life; the result is '
          'the upper bound of the search.'),
    (302, 'Allowable flaw search: even the smallest flaw (0.001 t) fails before the design life; the '
          'result is the lower bound of the search.'),
]
STOP_ONLY = [
    (4, 'The number of iterations was exceeded and no solution was found.'),
    (5, 'Delta K or R during the service calculation is outside the specified ranges.'),
    (102, 'The ductile tearing calculation reached a flaw size limit or the end of the J-R curve.'),
]


def setup_codes(header_text):
    codes = [(int(v), n) for n, v in re.findall(r'CORVANE_SETUP_(\w+) = (\d+)', header_text)]
    return [(c, n) for c, n in codes if c > 0]


def write_iflags(path):
    with open(path, 'w') as f:
        f.write('-- Texts of the computation library codes. idx is the code plus the offset of the entry\n'
                '-- point that returned it: 10000 stress-strain curve, 11000 J-R curve, 12000 fatigue\n'
                '-- crack growth rate, 13000 weld toe stress profiles, 14000 analysis set-up check,\n'
                '-- 60000 + 10 x code load scaling, 70000 bend SCF. A flaw stage termination code\n'
                '-- (lflag) is at + code, a run termination code (lstop) at - code.\n\n')
        cols = ('idx', 'Description', 'Function')
        groups = {}
        for r in sorted(FLAGS):
            groups.setdefault(r[2], []).append(r)
        for func in ('Analysis Termination', 'Flaw Stage Termination', 'Stress-Strain Curve',
                     'J-R Curve', 'Fatigue Crack Growth Rate', 'Weld Toe Stress Profiles',
                     'Analysis Input Check', 'Load Scaling', 'Bend SCF'):
            f.write(f'-- {func}\n')
            write_inserts(f, 'IFlagCodes', cols,
                          ['(' + ', '.join(q(v) for v in r) + ')' for r in groups[func]])


# ----------------------------------------------------------------------------------------------
# text-box inventory source
# ----------------------------------------------------------------------------------------------
def write_inventory(source, path):
    with open(source) as f:
        text = f.read()
    begin = text.index('// BEGIN BOXES')
    end = text.index('// END BOXES')
    parts = []
    for s in (1, 2, 3):
        boxes = sorted(BOXES[s])
        body = []
        line = '   '
        for code, tag in boxes:
            item = f' {{{code}, {tag}}},'
            if len(line) + len(item) > 100:
                body.append(line)
                line = '   '
            line += item
        body.append(line)
        parts.append(f'constexpr TextBox kScreen{s}[] = {{\n' + '\n'.join(body) + '\n};\n')
    new = text[:begin] + '// BEGIN BOXES\n' + '\n'.join(parts) + text[end:]
    with open(path, 'w') as f:
        f.write(new)


def main():
    geometry()
    loads()
    material()
    allocate()
    variables()
    header_text = open(os.path.join(ROOT, 'library/include/corvane.h')).read()
    iflagcodes(header_text)
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    d = os.path.join(out, 'data/lookup')
    os.makedirs(d, exist_ok=True)
    os.makedirs(os.path.join(out, 'gui/model'), exist_ok=True)
    write_controls(os.path.join(d, 'rows_ControlsInfo.sql'))
    write_variables(os.path.join(d, 'rows_Variables.sql'))
    write_iflags(os.path.join(d, 'rows_IFlagCodes.sql'))
    inventory = 'gui/model/text_box_inventory.cpp'
    write_inventory(os.path.join(ROOT, inventory), os.path.join(out, inventory))
    print('text boxes', {s: len(BOXES[s]) for s in BOXES}, 'controls', len(ROWS), 'variables', len(VARS),
          'codes', len(FLAGS))


main()
