#!/usr/bin/env python3
"""Writes the lookup rows of the results presentation: data/lookup/rows_ResultsTable.sql (the columns of
the results table), rows_ResultsPlot.sql (the series of the results plot) and rows_FADOptions.sql (the
elements of the FAD plots page), all from the descriptions below.

Results table
-------------
Every option shows the primary value, the values of up to three controls that carry the secondary
variable, the initial flaw sizes (or the allowable size found by the searches of options 8, 9 and 12),
then the outputs that the option sets, and the life where the option has one. An output is given by its
element of `outputs`; a surface flaw (codes 3, 4) shows heights and lengths, an embedded flaw (7) adds the
offsets, a through-wall flaw (8) has lengths only. Sizes are in the length unit of the case's unit system,
named by the unit pair '[in|mm]', as the primary's unit caption is a length only when the primary is
one. Where the code a case ended on leaves a value without meaning (no solution, or a search that left the
size limits of the solutions, whose size is the limit and not a result), the value's row serves every
other code and a second row at the same place serves the voiding codes with a text. The last column of
every option tells how each case ended: the code and its text (template 'CaseEnd').

FAD plots page
--------------
Single-phase options show FAD choice 0, options 2, 6 and 9 the load phases 1 to 3 chosen by buttons.
Per flaw stage and crack code there is one plot option per crack-front point that carries data (surface
flaw: 1 deepest point, 2 surface point; embedded flaw: 1 tip on the offset side, 2 length tip, 3 far tip;
through-wall flaw: 1 crack tip), and one flaw description; the figure follows the first stage's code.

Run from the repository root: python3 tools/gen_results_rows.py
"""
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
LOOKUP = os.path.join(ROOT, 'data', 'lookup')

CODES = (3, 4, 7, 8)
SURFACE = (3, 4)
LEN = '([in|mm])'
STRESS = '([PUNITS])'
SIZE_MASK = '0.000'
LIFE_MASK = '0'
STRESS_MASK = '0.00'
# Load factors are held to three decimals before the mask applies: a mask of three decimals prints them
# as held, where a shorter one would round the rounded value again.
FACTOR_MASK = '0.000'


def q(value):
    if value is None:
        return 'NULL'
    if isinstance(value, int):
        return str(value)
    return "'" + str(value).replace("'", "''") + "'"


def write_inserts(f, table, cols, rows, chunk=100):
    for i in range(0, len(rows), chunk):
        f.write(f'INSERT INTO {table} ({", ".join(cols)}) VALUES\n')
        f.write(',\n'.join('(' + ', '.join(q(v) for v in row) + ')' for row in rows[i:i + chunk]))
        f.write(';\n\n')


def stop_codes():
    """The run termination codes the library reports (IFlagCodes rows at minus the code), and 0."""
    with open(os.path.join(LOOKUP, 'rows_IFlagCodes.sql')) as f:
        text = f.read()
    codes = {0}
    for m in re.finditer(r"^\((-\d+), '", text, re.M):
        code = -int(m.group(1))
        if code < 14000:
            codes.add(code)
    return sorted(codes)


# ----------------------------------------------------------------------------------------------
# Results table
# ----------------------------------------------------------------------------------------------
# A quantity: (header, title, output element, kind), kind 'h' height, 'l' length, 'y' offset (embedded
# only), 's' stress, 'f' factor, 'x' other size shown for every code.
H, L, Y, S, F = 'h', 'l', 'y', 's', 'f'


def sizes(prefix, h, l, y):
    return [(f'{prefix} Height', LEN, h, H), (f'{prefix} Length', LEN, l, L), (f'{prefix} Offset', LEN, y, Y)]


INITIAL = [('Initial Crack Height', LEN, 12, H), ('Initial Crack Length', LEN, 13, L)]
ALLOWABLE = [('Allowable Initial Height', LEN, 12, H), ('Initial Crack Length', LEN, 13, 'ln')]
ALLOWABLE_THRU = [('Allowable Initial Length', LEN, 13, 'thru')]  # the search's size, through-wall flaw
RESIDUAL = [('Residual Stress Max', STRESS, 44, S), ('Residual Stress Min', STRESS, 45, S)]
REELED = sizes('After Reeling', 1, 2, 3)
INSTALLED = sizes('After Installation', 4, 5, 6)
SERVICE = sizes('Final', 7, 8, 9)
RATCHET = sizes('After Ratcheting', 14, 15, 16)

# Per option: the columns after the primary and secondary values, the life title (None: no life), and
# the stop codes that void some of its values with the text shown instead.
OPTIONS = {
    1: (INITIAL + SERVICE, 'Life (periods)', None),
    2: (INITIAL + REELED + INSTALLED + SERVICE + RESIDUAL, 'Life (periods)', None),
    3: (INITIAL + [('Critical Height', LEN, 10, H), ('Critical Length', LEN, 11, L), ('Critical Offset', LEN, 19, Y)],
        None, [((4, 5, 17, 19), 'No solution'), ((16, 18), 'Size limit')]),
    4: (INITIAL + REELED, 'Life (reels)', None),
    5: (INITIAL + SERVICE, None, None),
    6: (INITIAL + REELED + INSTALLED + SERVICE + RESIDUAL, None, None),
    7: (INITIAL + REELED + RESIDUAL, None, None),
    8: (ALLOWABLE + ALLOWABLE_THRU, 'Life (periods)', None),
    9: (ALLOWABLE + ALLOWABLE_THRU, 'Life (periods)', None),
    10: (INITIAL, 'Life (periods)', None),
    11: (INITIAL + RATCHET, None, None),
    12: (ALLOWABLE + ALLOWABLE_THRU + RATCHET, None, None),
    13: (INITIAL + [('Critical Initial Height', LEN, 10, H), ('Critical Initial Length', LEN, 11, L),
                    ('Critical Initial Offset', LEN, 19, Y)]
         # The driver returns the tears at instability in 25 and 26 (the torn sizes are the
         # instability ones); 28 is the offset after tearing.
         + sizes('Instability', 20, 21, 22) + [('Tear in Height at Instability', LEN, 25, H),
                                               ('Tear at Length Tip at Instability', LEN, 26, L),
                                               ('Final Offset after Tearing', LEN, 28, Y)],
         None, None),
    14: (INITIAL + [('Initiation Load Factor', '', 23, F), ('Critical Load Factor', '', 24, F),
                    ('Axial Stress at Initiation', STRESS, 32, S), ('Bending Stress at Initiation', STRESS, 33, S),
                    ('Pressure Stress at Initiation', STRESS, 34, S), ('Axial Stress at Instability', STRESS, 35, S),
                    ('Bending Stress at Instability', STRESS, 36, S),
                    ('Pressure Stress at Instability', STRESS, 37, S),
                    ('Initial Flaw Height', LEN, 38, H), ('Critical Offset', LEN, 19, Y),
                    ('Height at Instability', LEN, 41, H), ('Offset at Instability', LEN, 22, Y)],
         None, [((107,), 'No factor')]),
    15: (INITIAL + [('Final Height after Tearing', LEN, 25, 'tear_h'), ('Final Length after Tearing', LEN, 26, 'tear_l'),
                    ('Final Offset after Tearing', LEN, 28, 'tear_y'), ('Tear Length 1', LEN, 29, 'tear'),
                    ('Tear Length 2', LEN, 30, 'tear'), ('Tear Length 3', LEN, 31, 'tear')],
         None, [((102,), 'Size limit')]),
}

# The voided quantities of the options with voiding stop codes.
# Option 14 without a critical load factor still shows the initiation factor found and its stresses.
VOIDED = {3: {10, 11, 19}, 14: {24, 35, 36, 37}, 15: {25, 26, 28, 29, 30, 31}}


def shown_for(kind, code):
    if kind in (H, 'tear_h'):
        return code != 8
    if kind in (Y, 'tear_y'):
        return code == 7
    if kind == 'thru':
        return code == 8
    if kind == 'ln':  # a length that a through-wall flaw shows as its allowable size instead
        return code != 8
    return True


def mask_of(kind):
    if kind == F:
        return FACTOR_MASK
    return STRESS_MASK if kind == S else SIZE_MASK


def results_table_rows():
    rows = []
    idx = 0

    def add(order, option, code, lstop, siv, header, title, value, mask):
        nonlocal idx
        idx += 1
        s1, s2, s3 = (-1 if siv == n else None for n in (1, 2, 3))
        rows.append((idx, order, option, code, lstop, s1, s2, s3, header, title, value, mask))

    add(10, '0,', 0, None, 0, 'Primary Variable', '([LUNITS])', 'OutputRecord.PIV', '')
    for n in (1, 2, 3):
        add(10 + n, '0,', 0, None, n, f'[SIVTITLE({n})]', f'([SIVUNITS({n})])', f'OutputRecord.SIV({n})', '')
    codes = stop_codes()
    for option, (columns, life, voiding) in OPTIONS.items():
        opt = f'{option:02d},'
        order = 100
        for header, title, element, kind in columns:
            order += 1
            for code in CODES:
                if not shown_for(kind, code):
                    continue
                value = f'Outputs({element})'
                if voiding and element in VOIDED[option]:
                    voided = {c for stops, _ in voiding for c in stops}
                    keep = ','.join(str(c) for c in codes if c not in voided)
                    add(order, opt, code, keep, 0, header, title, value, mask_of(kind))
                    for stops, text in voiding:
                        add(order, opt, code, ','.join(str(c) for c in stops), 0, header, title, text, '')
                else:
                    add(order, opt, code, None, 0, header, title, value, mask_of(kind))
        if life:
            add(900, opt, 0, None, 0, 'Life', '(' + life.split('(')[1], 'Life(LastNonZero)', LIFE_MASK)
    add(950, '0,', 0, None, 0, 'End of Case', '(code: how the case ended)', 'CaseEnd', '')
    return rows


def write_results_table(path):
    cols = ['idx', 'DisplayOrder', 'Option', 'nCode', 'LStop', 'SIV1Defined', 'SIV2Defined', 'SIV3Defined',
            'ColumnHeader', 'TitleAndUnits', 'DisplayValue', 'DisplayMask']
    with open(path, 'w') as f:
        f.write('-- Columns of the results table. Option: two-digit options each followed by "," ("0," every\n'
                '-- option); nCode: crack code (0 every code); LStop: the stop codes a row serves (empty every\n'
                '-- code); SIVnDefined: the column needs an n-th control carrying the secondary variable.\n'
                '-- Written by tools/gen_results_rows.py.\n\n')
        write_inserts(f, 'ResultsTable', cols, results_table_rows())


# ----------------------------------------------------------------------------------------------
# Results plot
# ----------------------------------------------------------------------------------------------
# Per option: top title, y-axis title, and the series (legend, y value, codes).
ALL = CODES
NOT_THRU = (3, 4, 7)
PLOTS = {
    1: ('Service Fatigue Life', 'Life (periods)', [('Life', 'Life(LastNonZero)', ALL)]),
    2: ('Service Life after Reeling and Installation', 'Life (periods)', [('Life', 'Life(LastNonZero)', ALL)]),
    # The search finds the height of a flaw of the given length; a through-wall flaw's result is its length.
    3: ('Critical Crack Size', 'Critical Crack Size ([in|mm])',
        [('Critical Height', 'Outputs(10)', NOT_THRU), ('Critical Length', 'Outputs(11)', (8,))]),
    4: ('Reeling Life', 'Life (reels)', [('Reels', 'Life(LastNonZero)', ALL)]),
    5: ('Final Crack Size after Service Fatigue', 'Final Crack Size ([in|mm])',
        [('Final Height', 'Outputs(7)', NOT_THRU), ('Final Length', 'Outputs(8)', ALL)]),
    6: ('Final Crack Size after Reeling, Installation and Service', 'Final Crack Size ([in|mm])',
        [('Final Height', 'Outputs(7)', NOT_THRU), ('Final Length', 'Outputs(8)', ALL)]),
    7: ('Crack Size after Pre-service Reeling', 'Crack Size after Reeling ([in|mm])',
        [('Height after Reeling', 'Outputs(1)', NOT_THRU), ('Length after Reeling', 'Outputs(2)', ALL)]),
    8: ('Maximum Allowable Initial Flaw Size', 'Allowable Initial Flaw Size ([in|mm])',
        [('Allowable Height', 'Outputs(12)', NOT_THRU), ('Allowable Length', 'Outputs(13)', (8,))]),
    9: ('Maximum Allowable Initial Flaw Size', 'Allowable Initial Flaw Size ([in|mm])',
        [('Allowable Height', 'Outputs(12)', NOT_THRU), ('Allowable Length', 'Outputs(13)', (8,))]),
    10: ('Ratcheting Fatigue Life', 'Life (periods)', [('Life', 'Life(LastNonZero)', ALL)]),
    11: ('Final Crack Size after Ratcheting', 'Crack Size after Ratcheting ([in|mm])',
         [('Height after Ratcheting', 'Outputs(14)', NOT_THRU), ('Length after Ratcheting', 'Outputs(15)', ALL)]),
    12: ('Maximum Allowable Initial Flaw Size, Ratcheting', 'Allowable Initial Flaw Size ([in|mm])',
         [('Allowable Height', 'Outputs(12)', NOT_THRU), ('Allowable Length', 'Outputs(13)', (8,))]),
    13: ('Critical Crack Size, Ductile Instability', 'Critical Initial Crack Size ([in|mm])',
         [('Critical Height', 'Outputs(10)', NOT_THRU), ('Critical Length', 'Outputs(11)', ALL)]),
    14: ('Load Capacity, Ductile Instability', 'Load Factor',
         [('Initiation Load Factor', 'Outputs(23)', ALL), ('Critical Load Factor', 'Outputs(24)', ALL)]),
    15: ('Final Crack Size after Ductile Tearing', 'Crack Size after Tearing ([in|mm])',
         [('Height after Tearing', 'Outputs(25)', NOT_THRU), ('Length after Tearing', 'Outputs(26)', ALL)]),
}


def results_plot_rows():
    rows = []
    idx = 0
    for option, (top, ytitle, series) in PLOTS.items():
        for legend, yvalue, codes in series:
            for code in codes if codes != ALL else (0,):
                idx += 1
                rows.append((idx, option, code, top, 'by primary variable[ - SIV:][SIVNAME]',
                             'Primary Variable ([LUNITS])', ytitle, legend, 'OutputRecord.PIV', yvalue))
    return rows


def write_results_plot(path):
    cols = ['idx', 'Option', 'nCode', 'TopTitle', 'SubTitle', 'XAxisTitle', 'YAxisTitle', 'Legend', 'XValue',
            'YValue']
    with open(path, 'w') as f:
        f.write('-- Series of the results plot: per option and crack code (0 every code) one series per\n'
                '-- secondary value, x the primary value, y a headline result. Written by\n'
                '-- tools/gen_results_rows.py.\n\n')
        write_inserts(f, 'ResultsPlot', cols, results_plot_rows())


# ----------------------------------------------------------------------------------------------
# FAD plots page
# ----------------------------------------------------------------------------------------------
SINGLE = (1, 3, 4, 5, 7, 8, 10, 11, 12, 13, 14, 15)
MULTI = (2, 6, 9)
DESCRIPTIONS = {
    1: 'Service Fatigue', 3: 'Critical Crack Size', 4: 'Reeling', 5: 'Service Fatigue', 7: 'Reeling',
    8: 'Allowable Flaw, Service Fatigue', 10: 'Ratcheting Fatigue', 11: 'Ratcheting Fatigue',
    12: 'Allowable Flaw, Ratcheting Fatigue', 13: 'Ductile Instability', 14: 'Load Capacity',
    15: 'Ductile Tearing'}
PHASES = {1: 'Reeling', 2: 'Installation Fatigue', 3: 'Service Fatigue'}
FLAW_NAMES = {3: 'Outside Surface Flaw', 4: 'Inside Surface Flaw', 7: 'Embedded Flaw', 8: 'Through-Wall Flaw'}
TIPS = {3: ['Deepest Point', 'Surface Point'], 4: ['Deepest Point', 'Surface Point'],
        7: ['Offset-Side Tip', 'Length Tip', 'Far Tip'], 8: ['Crack Tip']}
FIGURES = {7: 'EmbededFig', 3: 'SurfaceFig', 4: 'SurfaceFig', 8: 'ThroughFig'}


def lst(values):
    return ',' + ','.join(str(v) for v in values) + ','


def fad_rows():
    rows = []
    idx = 0

    def add(order, options, choice, ntrans, c1, c2, c3, nemb, kind, caption, jflaw=None, tip=None):
        nonlocal idx
        idx += 1
        rows.append((idx, order, options, choice, ntrans, c1, c2, c3, nemb, kind, caption, jflaw, tip))

    single, multi = lst(SINGLE), lst(MULTI)
    for option in SINGLE:
        add(10, lst([option]), ',0,', None, None, None, None, None, 'Desc', DESCRIPTIONS[option])
    for option in MULTI:
        add(10, lst([option]), ',0,', None, None, None, None, None, 'Desc', 'Load Phases')
        for choice, phase in PHASES.items():
            add(10, lst([option]), lst([choice]), None, None, None, None, None, 'Desc', phase)
    add(20, single, ',0,', None, None, None, None, None, 'ChoiceTxt',
        'Choose a plot option: one flaw stage and one point of the crack front.')
    add(20, multi, None, None, None, None, None, None, 'ChoiceTxt',
        'Choose the load phase whose FADs to show, then a plot option: one flaw stage and one point of the '
        'crack front.')
    add(30, multi, None, None, None, None, None, None, 'Choice',
        '1:Reeling;2:Installation Fatigue;3:Service Fatigue')
    add(40, multi, ',0,', None, None, None, None, None, 'Note',
        'No load phase is chosen yet: press Reeling, Installation Fatigue or Service Fatigue above.')
    add(40, single, ',0,', ',-1,', None, None, None, None, 'Note',
        'This flaw has no FAD results: FAD output was off, or the analysis stopped before any assessment.')
    add(40, multi, ',1,2,3,', ',-2,', None, None, None, None, 'Note',
        'This load phase has no FAD results: the analysis had no pre-service reeling.')
    add(40, multi, ',1,2,3,', ',-3,', None, None, None, None, 'Note',
        'This load phase has no FAD results: there was no installation fatigue, or the flaw failed or the '
        'analysis stopped before the phase.')
    add(40, multi, ',1,2,3,', ',-4,', None, None, None, None, 'Note',
        'This load phase has no FAD results: the flaw failed or the analysis stopped before service fatigue.')
    for group, choices in ((single, ',0,'), (multi, ',1,2,3,')):
        for code, figure in FIGURES.items():
            add(50, group, choices, ',1,2,3,', lst([code]), None, None, None, 'Pic', figure)
        add(60, group, choices, ',2,3,', None, None, None, None, 'Note',
            'The flaw changed type during the analysis (crack transitioning): each flaw stage has its own plots.')
        for side, surface in ((0, 'outside'), (1, 'inside')):
            add(61, group, choices, ',1,2,3,', ',7,', None, None, lst([side]), 'Note',
                f'Embedded flaw: its offset is measured from the {surface} surface, where tip 1 lies.')
        for stage in (1, 2, 3):
            counts = lst(range(stage, 4))
            for code in CODES:
                filters = [None, None, None]
                filters[stage - 1] = lst([code])
                for tip, name in enumerate(TIPS[code], start=1):
                    add(100 + 10 * stage + tip, group, choices, counts, *filters, None, 'Option',
                        f'Stage {stage} {FLAW_NAMES[code]}: {name} (Tip {tip})', stage, tip)
                add(200 + stage, group, choices, counts, *filters, None, 'Flaw',
                    f'Stage {stage} {FLAW_NAMES[code]}', stage)
    return rows


def write_fad_options(path):
    cols = ['idx', 'DisplayOrder', 'LOption', 'FADChoice', 'NTrans_1', 'NTCode_x_1', 'NTCode_x_2', 'NTCode_x_3',
            'NEmbedded', 'Type', 'Caption', 'j_Flaw', 'Tip']
    with open(path, 'w') as f:
        f.write('-- Elements of the FAD plots page. Filters hold comma-framed lists (",1,2,") or NULL for all:\n'
                '-- LOption analysis options, FADChoice FAD choices from 0, NTrans_1 stage counts of the choice\n'
                '-- (-3, -4 empty load phases), NTCode_x_n crack code of stage n, NEmbedded side of an embedded\n'
                '-- flaw. Option rows name their flaw stage (j_Flaw) and crack-front point (Tip). Written by\n'
                '-- tools/gen_results_rows.py.\n\n')
        write_inserts(f, 'FADOptions', cols, fad_rows())


if __name__ == '__main__':
    write_results_table(os.path.join(LOOKUP, 'rows_ResultsTable.sql'))
    write_results_plot(os.path.join(LOOKUP, 'rows_ResultsPlot.sql'))
    write_fad_options(os.path.join(LOOKUP, 'rows_FADOptions.sql'))
