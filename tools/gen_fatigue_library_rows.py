#!/usr/bin/env python3
"""Writes data/lookup/rows_FatigueLibray.sql: the fatigue crack-growth laws for steels of
BS 7910:2013+A1:2015 offered by the Material screen's library.

The laws are given in the standard's units (da/dN in mm/cycle, delta K in N/mm^3/2) and converted here:
  A (MPa m^0.5, mm/cycle)  = A x 1000^(m/2)
  A (ksi in^0.5, in/cycle) = A_Metric x 1.0988434^m / 25.4
  threshold (MPa m^0.5)    = threshold x 0.0316228;  (ksi in^0.5) = that / 1.0988434
Two-stage laws: stage A to ALow/MLow, stage B to AHigh/MHigh. A simplified law is one line, A dK^m above
the threshold: it goes to AHigh/MHigh (a reeling frame takes that range alone), and the frames of the
two-segment law also need a low range whose exponent differs and which meets the line above the
threshold. Its low range has exponent SIMPLIFIED_LOW_M (below m) and meets the line at
SIMPLIFIED_TRANSITION times the threshold, or at SIMPLIFIED_FREE_TRANSITION where the law has none:
between the threshold and there the low range grows at most 0.1 % faster than the line, above it the
law is the line. OrderCode groups the rows by environment.

Run from the repository root: python3 tools/gen_fatigue_library_rows.py [OUTDIR]
(with OUTDIR the rows go to OUTDIR/data/lookup/rows_FatigueLibray.sql).
"""
import os
import sys

from gen_results_rows import q

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
RELATIVE = os.path.join('data', 'lookup', 'rows_FatigueLibray.sql')

SOURCE = 'BS 7910:2013+A1:2015'
UNITS = 'Metric: MPa-m^0.5, mm/cycle; English: ksi-in^0.5, in/cycle'
K_METRIC = 0.0316228   # MPa m^0.5 per N/mm^3/2
K_ENGLISH = 1.0988434  # MPa m^0.5 per ksi in^0.5
MM_PER_IN = 25.4
SIMPLIFIED_LOW_M = 2.0
SIMPLIFIED_TRANSITION = 1.001
SIMPLIFIED_FREE_TRANSITION = 0.001 / K_METRIC  # 0.001 MPa m^0.5, in N/mm^3/2

AIR = 'Steels in air'
FREE = 'Steels in marine environment, free corrosion'

# (OrderCode, Category, SubCategory, FatigueCurve, threshold, stage A (A, m) or None (simplified law),
# stage B (A, m)), the standard's units. The threshold 63 N/mm^3/2 is the standard's value for R >= 0.5 and the lower
# bound of 170 - 214R below it; free corrosion has none.
LAWS = [
    (1, AIR, 'All R, mean + 2SD', 'Simplified law', 63.0, None, (5.21e-13, 3.0)),
    (1, AIR, 'R < 0.5, mean', 'Two-stage law', 63.0, (1.21e-26, 8.16), (3.98e-13, 2.88)),
    (1, AIR, 'R < 0.5, mean + 2SD', 'Two-stage law', 63.0, (4.37e-26, 8.16), (6.77e-13, 2.88)),
    (1, AIR, 'R >= 0.5, mean', 'Two-stage law', 63.0, (4.80e-18, 5.10), (5.86e-13, 2.88)),
    (1, AIR, 'R >= 0.5, mean + 2SD', 'Two-stage law', 63.0, (2.10e-17, 5.10), (1.29e-12, 2.88)),
    (2, FREE, 'All R, mean + 2SD', 'Simplified law', 0.0, None, (2.3e-12, 3.0)),
]

COLS = ['idx', 'OrderCode', 'Category', 'SubCategory', 'FatigueCurve',
        'DeltaKEnglish', 'ALowEnglish', 'MLowEnglish', 'AHighEnglish', 'MHighEnglish',
        'DeltaKMetric', 'ALowMetric', 'MLowMetric', 'AHighMetric', 'MHighMetric', 'Source', 'Units']


def text(value):
    return '%.6g' % value


def a_metric(a, m):
    return a * 1000.0 ** (m / 2.0)


def a_english(a, m):
    return a_metric(a, m) * K_ENGLISH ** m / MM_PER_IN


def simplified_low_range(threshold, high):
    a, m = high
    transition = threshold * SIMPLIFIED_TRANSITION if threshold > 0 else SIMPLIFIED_FREE_TRANSITION
    return a * transition ** (m - SIMPLIFIED_LOW_M), SIMPLIFIED_LOW_M


def rows():
    out = []
    for idx, (order, category, sub, curve, threshold, low, high) in enumerate(LAWS, start=1):
        if low is None:
            low = simplified_low_range(threshold, high)
        english, metric = [], []
        english.append(text(threshold * K_METRIC / K_ENGLISH))
        metric.append(text(threshold * K_METRIC))
        for a, m in (low, high):
            english += [text(a_english(a, m)), text(m)]
            metric += [text(a_metric(a, m)), text(m)]
        out.append([idx, order, category, sub, curve] + english + metric + [SOURCE, UNITS])
    return out


def main():
    out = os.path.join(sys.argv[1] if len(sys.argv) > 1 else ROOT, RELATIVE)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, 'w') as f:
        f.write('-- The fatigue crack-growth laws of the Material screen\'s library, from ' + SOURCE + ';\n'
                '-- constants as the boxes show them. Written by tools/gen_fatigue_library_rows.py.\n')
        f.write(f'INSERT INTO FatigueLibray ({", ".join(COLS)}) VALUES\n')
        f.write(',\n'.join('(' + ', '.join(q(v) for v in row) + ')' for row in rows()))
        f.write(';\n')


if __name__ == '__main__':
    main()
