#!/usr/bin/env python3
"""Writes the input reference of the help pages from the lookup database's ControlsInfo rows.

For the Geometry, Loads and Material screens every row of data/lookup/rows_ControlsInfo.sql becomes an
entry of its screen's help page (data/help/geometry.html, loads.html, material.html), between the
markers <!-- inputs --> and <!-- /inputs -->: page, frame, then each input with its anchor "c<code>",
its meaning, its unit in both systems, the options that use it and the checks that guard it (the
row's own error and warning texts). A grid gets one more anchor "<grid array>-<grid number>" that
describes the whole table. data/help/inputs_index.html lists every input of every screen by name with a
link to its entry; the Analysis Options and Variables screens' inputs are listed from their pages.
data/help/codes.html lists the computation library's codes (data/lookup/rows_IFlagCodes.sql) with their
texts, as the results show them.

The options that use a value box, choice button or table column are the ones whose results change with
it, as measured through the library (tools/input_use.txt, written by the build target input_use); a frame
or page is used by the options that use its inputs; an input that the measurement does not reach names
the options that show it.

The What's This help of a control reads the entry of its anchor, and the user manual prints the same
pages, so an input is explained in one place.

Run from the repository root: python3 tools/gen_help_inputs.py [HELP FOLDER]
(the folder defaults to data/help; a test regenerates a copy and compares it with the committed pages).
"""
import html
import os
import re
import sqlite3
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
HELP = os.path.join(ROOT, 'data', 'help')

SCREENS = {1: ('geometry.html', 'Geometry'), 2: ('loads.html', 'Loading'), 3: ('material.html', 'Material Properties')}

# Grid tables of the Loads and Material screens: (code range) -> (grid array, grid numbers, table meaning).
LOADS_GRIDS = [
    ((1040, 1049), 'ServiceSpec_DBG', [4], 'Installation fatigue spectrum: one row per load block, the minimum '
     'and maximum axial force stress, pipe bend stress and pressure of the block and its number of cycles. '
     'The installation phase is one period of these blocks.'),
    ((1050, 1059), 'ServiceSpec_DBG', [0], 'Service fatigue spectrum: one row per load block, the minimum and '
     'maximum axial force stress, pipe bend stress and pressure of the block and its number of cycles in one '
     'service period. The spectrum is repeated for every service period.'),
    ((1060, 1064), 'ServiceSpec_DBG', [1], 'Through-wall distribution of the axial stress for a unit nominal '
     'axial force stress: normalized stress against the position x/w through the wall, used in place of '
     'the weld details when tabular values are chosen.'),
    ((1070, 1074), 'ServiceSpec_DBG', [2], 'Through-wall distribution of the axial stress for a unit global '
     'pipe bending stress (outer fibre): normalized stress against x/w, used in place of the weld details '
     'when tabular values are chosen.'),
    ((1075, 1079), 'ServiceSpec_DBG', [6], 'Reeling history: one row per reel step, the outer-fibre reeling '
     'strain (%) of that step. Used when more than one reel step is defined.'),
    ((1080, 1084), 'ServiceSpec_DBG', [3], 'Local through-wall stress variation (normalized stress against '
     'x/w).'),
    ((1085, 1089), 'ServiceSpec_DBG', [5, 7, 9, 10], 'Through-wall residual stress: residual stress against '
     'the position x/t measured from the surface given by the note above the table.'),
    ((1150, 1159), 'ServiceSpec_DBG', [8], 'Ratcheting load spectrum: one row per load cycle, the minimum and '
     'maximum axial force stress, pipe bend stress and pressure.'),
]
MATERIAL_GRIDS = [
    ((1000, 1019), 'StressStrainCrv_DBG', [0, 4], 'True stress-strain curve of the reeling and installation '
     'material (weld or base metal), as rows of true stress and true plastic strain in ascending order.'),
    ((1020, 1029), 'StressStrainCrv_DBG', [1, 8], 'True stress-strain curve of the service material (weld or '
     'base metal), rows of true stress and true plastic strain.'),
    ((1030, 1039), 'StressStrainCrv_DBG', [2, 6], 'True stress-strain curve of the clad layer for reeling and '
     'installation.'),
    ((1040, 1049), 'StressStrainCrv_DBG', [3, 10], 'True stress-strain curve of the clad layer in service.'),
    ((1050, 1059), 'StressStrainCrv_DBG', [5, 9], 'True stress-strain curve of the ratcheting and ductile '
     'tearing material (weld or base metal).'),
    ((1060, 1069), 'StressStrainCrv_DBG', [7, 11], 'True stress-strain curve of the clad layer for ratcheting '
     'and ductile tearing.'),
    ((1070, 1079), 'StressStrainCrv_DBG', [12, 13], 'Pre-strained true stress-strain curve (reeling): the '
     'tensile curve of the material after the reeling pre-strain.'),
    ((1080, 1089), 'StressStrainCrv_DBG', [14], 'Pre-strained true stress-strain curve (ratcheting).'),
]
GRIDS = {2: LOADS_GRIDS, 3: MATERIAL_GRIDS}
GEOMETRY_GRID = ((50, 69), 'InitCrack_DBG', [0], 'Initial flaw sizes: one row per flaw, its height h, length '
                 'L, aspect ratio h/L and the label of its FAD plot. Each row is one case of the calculation '
                 'when the primary variable is the initial flaw size; otherwise the first row is used.')

# What each input means, by its description without the part in brackets. Texts are written for the
# engineer: what the value is, how the library uses it.
MEANINGS = {
    # Geometry
    'Outside Diameter, OD': 'Outside diameter of the pipe (of the base pipe plus the clad layer of a clad '
    'pipe). With the wall thickness it sets the mean radius of the stress-intensity, limit-load and J '
    'solutions; D/t is clamped to the range of the coefficient tables.',
    'Wall Thickness': 'Wall thickness t of the base (carbon steel) pipe, without the clad layer. Flaw '
    'heights, the database flaw-size limits and the through-wall positions x/t are relative to it '
    '(plus the clad thickness for a clad pipe).',
    'Clad Thickness, tclad': 'Thickness of the corrosion-resistant clad (or lined) layer on the bore of a '
    'clad pipe. The clad layer has its own material data on the Material screen; limit load and J weight '
    'each layer by its own yield strength.',
    'Offset y': 'Distance from the pipe surface named by the flaw-offset choice to the nearest edge of an '
    'embedded flaw (the ligament between flaw and surface).',
    'Weld Flaw Growth Path': 'Which of the eight weld-toe paths of the weld flaw-path dialog the flaw follows '
    'as it grows (cap or root toe, outside or inside surface): it chooses the weld-toe magnification and '
    'misalignment stress profiles of the unit axial and bending stresses.',
    'Weld Geometry': 'Which of the four weld shapes of the weld-geometry dialog the girth weld has (single- '
    'or double-sided, with or without a root bead); with the cap and root widths it sets the weld-toe '
    'magnification factor Mk (BS 7910 two-dimensional Mk solutions).',
    'SCF at Weld Cap': 'Stress concentration factor of the global bending and axial stress at the weld cap '
    '(outside surface) from misalignment and thickness change, applied to the bending part of the '
    'through-wall stress at the cap toe. 1 means no concentration.',
    'SCF at Weld Root': 'Stress concentration factor at the weld root (inside surface) from misalignment '
    'and thickness change. 1 means no concentration.',
    'Wall Thickness, T>=t': 'The larger wall thickness T of the adjoining pipe or fitting, for the '
    'thickness-transition part of the bend SCF (DNV-RP-C203 circumferential butt weld formula). T = t for '
    'equal walls.',
    'Total Eccentricity': 'Total axial misalignment (hi-lo plus fabrication eccentricity) between the two '
    'pipe walls at the weld, used by the bend SCF formula.',
    'Cap Width': 'Width of the weld cap at the outside surface; sets the weld-toe magnification of an '
    'outside flaw at the cap toe.',
    'Root Width': 'Width of the weld root at the inside surface; sets the weld-toe magnification of an '
    'inside flaw at the root toe.',
    'Crack Height, h': 'Through-wall height of the initial flaw: the depth of a surface flaw, the full '
    'height 2a of an embedded flaw.',
    'Crack Length, L': 'Length of the initial flaw along the circumference (2c); for a through-wall flaw the '
    'length of its crack on the mean circumference.',
    'Aspect Ratio, h/L': 'Height over length of the initial flaw, h/L.',
    'FAD Plot Label': 'Label of this flaw in the FAD plots and tables (filled with "FADPlt:" and the length '
    'when left empty).',
    'Crack Location': 'Where the flaw lies: on the inside or outside surface, embedded in the wall, or '
    'through the wall. Each location has its own stress-intensity and limit-load solutions.',
    'Flaw Offset Near Weld Cap at OD': 'The offset y of an embedded flaw is measured from the outside '
    'surface (weld cap side).',
    'Flaw Offset Near Surface at ID': 'The offset y of an embedded flaw is measured from the inside surface '
    '(weld root side).',
    'Crack Location: Inside Surface of Pipe': 'A semi-elliptical surface flaw on the bore (weld root side).',
    'Crack Location: Outside Surface of Pipe': 'A semi-elliptical surface flaw on the outside surface (weld cap '
    'side).',
    'Crack Location: Embedded in Wall': 'An elliptical flaw inside the wall, at the offset y from the surface '
    'the flaw-offset choice names; it may become a surface flaw as it grows.',
    'Crack Location: Through - Wall': 'A circumferential crack through the whole wall, of length L.',
    'No Cladding': 'Plain carbon-steel pipe: the wall is one material.',
    'Clad Pipe': 'Clad or lined pipe: a corrosion-resistant layer of its own thickness and material lies on '
    'the bore; the Material screen then asks for the clad layer too.',
    'Bend SCF: Specify Value': 'The SCFs at the weld cap and root are entered as values.',
    'Bend SCF: Calculate Value': 'The SCFs at the weld cap and root are calculated from the wall thicknesses '
    't and T and the total eccentricity (the bend SCF equation window shows the formula).',
    'Pipe Dimensions': 'Outside diameter and wall thickness of the pipe.',
    'Initial Crack Size Distribution': 'The initial flaw sizes of the study.',
    'Inside Surface Clad Dimensions': 'Cladding of the pipe bore.',
    'Weld Details': 'The weld shape and the flaw growth path that set the weld-toe stress magnification.',
    'Local Through Wall Bend SCF at Weld': 'Stress concentration of the global stresses at the weld from '
    'misalignment and change of wall thickness.',
    'Plot h - L': 'Draws the initial flaw heights against their lengths.',
    # Loads
    'Worst Case Installation Axial Force Stress': 'Largest axial membrane stress (axial force over the steel '
    'area) during installation. It is the primary membrane stress of the installation assessment points '
    'and the reference for the spectrum scale factors.',
    'Worst Case Installation Pipe Bend Stress': 'Largest global bending stress at the outer fibre during '
    'installation (for example over the stinger or at the sagbend).',
    'Worst Case Installation Pressure': 'Internal pressure present with the worst-case installation loads.',
    'Range Scale Factor': 'Multiplies every stress range of the spectrum (max - min) about its mean. 1 keeps '
    'the spectrum as entered.',
    'Mean Stress Scale Factor': 'Multiplies the mean stress of every load block of the spectrum. 1 keeps the '
    'spectrum as entered.',
    'Cycles Scale Factor': 'Multiplies the number of cycles of every load block. 1 keeps the spectrum as '
    'entered.',
    'Number of Reels': 'Number of complete reeling cycles (reel on, reel off, straighten) before '
    'installation: options 2, 6, 7 and 9 apply them, option 4 counts how many the flaw survives (at most '
    '500).',
    'Spool Outside Diameter': 'Outside diameter of the reel hub the pipe is spooled on. The nominal reeling '
    'strain is D / (D_hub + D) with D the pipe outside diameter.',
    'Reeling Strain': 'Nominal outer-fibre bending strain of the pipe on the reel, in per cent. Each reeling '
    'cycle bends the pipe to this strain and straightens it again; the flaw grows by the reeling growth '
    'law on the reverse bend and tears under the loading bend.',
    'Worst Case Service Axial Force Stress': 'Largest axial membrane stress in service (axial force over the '
    'steel area, without the end-cap pressure force, which is added from the pressure). The final-state '
    'assessment and the FAD points of the service phase use it.',
    'Worst Case Service Pipe Bend Stress': 'Largest global bending stress at the outer fibre in service.',
    'Worst Case Service Pressure': 'Internal pressure with the worst-case service loads. It adds the hoop '
    'stress and, with the end-cap factor, an axial stress.',
    'Residual Stress': 'Magnitude of a uniform welding residual stress across the wall (as-welded girth '
    'welds are commonly assessed with the yield strength, as BS 7910 recommends). It acts as a secondary '
    'stress; with shakedown on it is relaxed by the applied loads.',
    'Service Periods': 'Number of service periods (for example years) of the service spectrum: the spectrum '
    'is applied once per period. Lives are reported in periods.',
    'Normalized End Cap Pressure Force': 'Fraction of the pressure end-cap force carried as axial stress in '
    'the wall: 1 for a closed-end (free) pipe, 0 when the pipe is axially restrained and the end-cap force '
    'does not act.',
    'Applied Axial Force Stress': 'Axial membrane stress of the critical-crack or ductile-tearing assessment '
    '(the accidental or extreme load case).',
    'Applied Pipe Bend Stress': 'Global bending stress at the outer fibre of the critical-crack or ductile-'
    'tearing assessment.',
    'Applied Pressure': 'Internal pressure of the critical-crack or ductile-tearing assessment.',
    'Initial Monotonic Axial Force Stress': 'Axial membrane stress of the first, monotonic load application '
    'of the ratcheting analysis (load block 0), at which the flaw first tears.',
    'Initial Monotonic Pipe Bend Stress': 'Outer-fibre bending stress of the first, monotonic load '
    'application of the ratcheting analysis.',
    'Initial Monotonic Pressure': 'Internal pressure of the first, monotonic load application of the '
    'ratcheting analysis.',
    'Number of Repeat Cycles': 'How many times the single ratcheting load cycle is repeated (each cycle '
    'grows the flaw by fatigue and tears it at the cycle peak).',
    'Minimum Axial Force Stress': 'Axial membrane stress at the minimum of the load cycle.',
    'Minimum Pipe Bend Stress': 'Outer-fibre bending stress at the minimum of the load cycle.',
    'Minimum Pressure': 'Internal pressure at the minimum of the load cycle.',
    'Maximum Axial Force Stress': 'Axial membrane stress at the maximum of the load cycle; not below the '
    'minimum.',
    'Maximum Pipe Bend Stress': 'Outer-fibre bending stress at the maximum of the load cycle; not below the '
    'minimum.',
    'Maximum Pressure': 'Internal pressure at the maximum of the load cycle; not below the minimum.',
    'Cycles per Load Block': 'Number of cycles of this load block in one period.',
    'Reeling Strain: Strain': 'The reeling strain is entered directly.',
    'Reeling Strain: Spool OD': 'The reeling strain is calculated from the spool (hub) diameter and the pipe '
    'outside diameter.',
    'Axial Force: Static Load': 'The axial force stress is held at its value while the load factor of the '
    'load capacity search scales the variable loads.',
    'Axial Force: Variable Load': 'The axial force stress is scaled by the load factor of the load capacity '
    'search.',
    'Pipe Bend: Static Load': 'The pipe bending stress is held at its value in the load capacity search.',
    'Pipe Bend: Variable Load': 'The pipe bending stress is scaled by the load factor of the load capacity '
    'search.',
    'Pressure: Static Load': 'The pressure is held at its value in the load capacity search.',
    'Pressure: Variable Load': 'The pressure (with its hoop and end-cap stresses) is scaled by the load factor '
    'of the load capacity search.',
    'Service Fatigue Spectrum': 'The service load blocks of one period.',
    'Normalized Through Wall Stress Variation': 'Distribution of the axial stress through the wall per unit '
    'nominal stress.',
    'Loading Installation Fatigue': 'Worst-case installation loads and the installation spectrum.',
    'Reeling History': 'The strains of the reel steps.',
    'Loading': 'The reeling loads.',
    'Spectrum Scale Factors': 'Factors on the ranges, means and cycles of the spectrum.',
    'Residual Stress Shakedown': 'Whether the residual stress is relaxed by the first application of the '
    'loads.',
    'Applied Stress': 'The stresses of the assessment.',
    'Ratchet Fatigue Load Spectrum Type': 'A single cycle repeated, or a table of cycles.',
    'Ratchet Fatigue Spectrum': 'The load cycles of the ratcheting analysis.',
    'Initial Monotonic Stress': 'The first, monotonic load application of the ratcheting analysis.',
    'Specify Type of Cyclic Flaw Growth Analysis': 'Elastic (stress-intensity range) or elastic-plastic '
    '(J range) cyclic growth.',
    'Unit Axial Force Stress: Use Weld Details and BS 7910': 'The through-wall distribution of a unit axial '
    'stress comes from the weld details of the Geometry screen: weld-toe magnification (BS 7910 Mk) and the '
    'SCFs.',
    'Unit Axial Force Stress: Input Tabular Values': 'The through-wall distribution of a unit axial stress is '
    'taken from the table.',
    'Unit Pipe Bend Stress: Use Weld Details and BS 7910': 'The through-wall distribution of a unit bending '
    'stress comes from the weld details of the Geometry screen.',
    'Unit Pipe Bend Stress: Input Tabular Values': 'The through-wall distribution of a unit bending stress is '
    'taken from the table.',
    'Residual Stress: Uniform Stress': 'The residual stress is uniform through the wall, of the magnitude '
    'entered.',
    'Residual Stress: Through Wall Variation': 'The residual stress varies through the wall as the residual '
    'stress table gives it.',
    'Shakedown: Yes': 'The residual stress is relaxed by the loads: where the von Mises stress of primary '
    'plus residual axial stress with the hoop stress passes the 0.1 % proof stress of the material curve, '
    'the total is limited on the curve by a Neuber correction (Neuber 1961).',
    'Shakedown: No': 'The residual stress is kept as entered.',
    'Repeat Single Load Cycle Specified in Table': 'One load cycle (minimum and maximum loads) is repeated '
    'the given number of times.',
    'Detailed Load Spectrum Specified in Table': 'Every cycle is its own row of the ratcheting spectrum '
    'table.',
    'Elastic Cycling': 'Each cycle grows the flaw by the fatigue law on the effective stress-intensity range '
    '(crack closure by Newman\'s crack-opening function).',
    'Elastic-Plastic Cycling': 'Each cycle grows the flaw by the fatigue law on an effective range with a '
    'plasticity correction from the J estimate.',
    'Plot Residual Stress before and after Shakedown': 'Draws the residual stress before and after '
    'relaxation.',
    'Plot Stress': 'Draws the through-wall distribution as the library computes it.',
    'Page': 'The inputs of one phase of the analysis; shown when the analysis option needs them.',
    'Position x/w': 'Position through the wall as a fraction of the wall thickness, 0 at the flaw\'s '
    'surface, 1 at the opposite surface.',
    'Normalized Stress': 'Axial stress at that position per unit nominal stress.',
    'Reel Step': 'Number of the reel step (from 1).',
    'Position x/t': 'Position through the wall as a fraction of the wall thickness, from the surface the '
    'note above the table names.',
    'Unused Column': 'Not used by the calculation.',
    # Material
    'Rows of the pre-strained ratcheting stress-strain table': 'The pre-strained ratcheting curve needs at '
    'least two rows.',
    'Yield Stress': 'Yield strength (0.2 % proof stress) of the material. Lr is the reference stress of the '
    'flawed section over this strength.',
    'Ultimate Stress': 'Ultimate tensile strength of the material, not below its yield strength. The '
    'reeling, ratcheting and ductile-tearing runs read it with the yield strength; the hardening of the '
    'material otherwise comes from its stress-strain curve.',
    'Elastic Modulus, E': 'Young\'s modulus of the material; it converts K to J (J = K² (1 − ν²) / E).',
    'Poisson\'s Ratio': 'Poisson\'s ratio of the material (plane-strain conversion of K and J).',
    'Toughness, Kmat': 'Fracture toughness Kmat of the material (for example converted from CTOD or J '
    'tests as BS 7910 describes); the J-based assessments use Jmat = Kmat² (1 − ν²) / E.',
    'Saturation Tear Length': 'Largest ductile tear of the bilinear J-R curve: beyond it the resistance stays '
    'flat.',
    'JR Curve Slope, dJ/da': 'Slope of the tearing line of the bilinear J-R curve.',
    'JR Power-Law Coefficient': 'Coefficient C of the power-law J-R curve J = C daⁿ.',
    'JR Power-Law Exponent': 'Exponent n of the power-law J-R curve J = C daⁿ.',
    'Ramberg-Osgood Coefficient': 'Coefficient α of the Ramberg-Osgood curve: plastic strain = (α '
    'σ₀ / E) (σ / σ₀)ⁿ (Ramberg and Osgood 1943).',
    'Ramberg-Osgood Yield': 'Reference stress σ₀ of the Ramberg-Osgood curve.',
    'Ramberg-Osgood Exponent': 'Hardening exponent n of the Ramberg-Osgood curve.',
    'Low Range Coefficient A': 'Coefficient A of the lower stage of the two-stage fatigue crack-growth law '
    'da/dN = A ΔKⁿ (the BS 7910 two-stage form), in the unit shown.',
    'High Range Coefficient A': 'Coefficient A of the upper stage of the two-stage law.',
    'Delta K Threshold': 'Threshold stress-intensity range: below it the flaw does not grow.',
    'Low Range Exponent n': 'Exponent n of the lower stage of the two-stage law.',
    'High Range Exponent n': 'Exponent n of the upper stage of the two-stage law; the two stages meet where '
    'their rates are equal.',
    'Fatigue Coefficient C': 'Coefficient C of the reeling growth law da = C Dᵐ, one cycle of the law per '
    'reeling strain step, D being the crack-driving value of the straightening bend of the step at a crack-front '
    'point (its J as an equivalent stress intensity).',
    'Fatigue Exponent m': 'Exponent m of the reeling growth law.',
    'Pre-Strained Yield Stress': 'Yield strength of the material after the reeling pre-strain.',
    'Pre-Strained Ramberg-Osgood Coefficient': 'Ramberg-Osgood coefficient of the pre-strained curve.',
    'Pre-Strained Ramberg-Osgood Yield': 'Ramberg-Osgood reference stress of the pre-strained curve.',
    'Pre-Strained Ramberg-Osgood Exponent': 'Ramberg-Osgood exponent of the pre-strained curve.',
    'True Stress': 'True stress of a point of the stress-strain curve, in ascending order.',
    'Plastic Strain': 'True plastic strain at that stress (total strain less stress over E).',
    'Monotonic True Stress-strain Curve': 'The true stress-strain curve of the material.',
    'Material Data': 'Tensile properties and toughness.',
    'Fatigue Constants': 'The fatigue crack-growth law.',
    'Monotonic True Stress-strain Definition': 'How the stress-strain curve is given.',
    'JR-Curve': 'The ductile tearing resistance (J-R) curve.',
    'Choose Monotonic or Pre-Strained Tensile Stress-Strain': 'Whether the reeling curve is the monotonic '
    'curve or the curve of the pre-strained material.',
    'Pre-Strained Stress-strain Definition': 'The pre-strained curve.',
    'Pre-Strained Stress-strain Curve': 'The pre-strained curve as a table.',
    'Stress-strain Definition: Ramberg-Osgood Equation: Constants': 'The stress-strain curve is the '
    'Ramberg-Osgood equation of the constants entered.',
    'Stress-strain Definition: Tabular Values': 'The stress-strain curve is the table of true stress against '
    'plastic strain (resampled by straight segments).',
    'JR Curve: Bilinear': 'The J-R curve is bilinear: a blunting line, then a tearing line of slope dJ/da up '
    'to the saturation tear length.',
    'JR Curve: Power Law': 'The J-R curve is the power law J = C daⁿ.',
    'Plot True Stress-strain Curve': 'Draws the stress-strain curve as the library builds it.',
    'Plot JR Curve': 'Draws the J-R curve.',
    'Plot da/dN versus Delta K': 'Draws the fatigue crack-growth law.',
    'Choose From Library': 'Opens the fatigue law library (published laws, BS 7910) and copies the chosen '
    'constants into the boxes.',
}

# Prefix matches for descriptions that the table above does not hold word for word.
PREFIX_MEANINGS = [
    ('Rows of the', 'Number of rows of the stress-strain table: a table curve needs 2 to 101 rows.'),
    ('Page:', MEANINGS['Page']),
    ('Plot Stress', MEANINGS['Plot Stress']),
    ('Plot True Stress-strain Curve', MEANINGS['Plot True Stress-strain Curve']),
    ('Plot JR Curve', MEANINGS['Plot JR Curve']),
    ('Plot da/dN', MEANINGS['Plot da/dN versus Delta K']),
    ('Choose From Library', MEANINGS['Choose From Library']),
    ('Crack Location:', MEANINGS['Crack Location']),
    ('Wall Thickness (base', MEANINGS['Wall Thickness']),
    ('Elastic Cycling', MEANINGS['Elastic Cycling']),
    ('Elastic-Plastic Cycling', MEANINGS['Elastic-Plastic Cycling']),
]


# Units of the dimensional coefficients, whose rows carry none: the coefficient takes the units of its law.
COEFFICIENT_UNITS = {
    'Low Range Coefficient A': 'mm/cycle with ΔK in MPa√m (Metric), in/cycle with ΔK in ksi√in '
    '(English)',
    'High Range Coefficient A': 'mm/cycle with ΔK in MPa√m (Metric), in/cycle with ΔK in ksi√in '
    '(English)',
    'JR Power-Law Coefficient': 'J in MPa-m with the tear da in m (Metric), J in ksi-in with da in in (English)',
    'Fatigue Coefficient C': 'mm/cycle with D in MPa√m (Metric), in/cycle with D in ksi√in (English)',
}


def coefficient_units(description):
    base = base_description(description)
    for key, unit in COEFFICIENT_UNITS.items():
        if base.startswith(key):
            return unit
    return ''


def base_description(text):
    return re.sub(r'\s*\([^()]*\)\s*$', '', text or '').strip()


def meaning_of(description):
    base = base_description(description)
    for key in (description, base):
        if key in MEANINGS:
            return MEANINGS[key]
    for prefix, text in PREFIX_MEANINGS:
        if description.startswith(prefix):
            return text
    for key, text in MEANINGS.items():
        if base.startswith(key):
            return text
    return ''


def options_text(codes):
    if not codes:
        return 'the analysis options whose configuration shows it'
    nums = sorted(int(c) for c in codes.split())
    if nums == list(range(1, 16)):
        return 'all options'
    runs = []
    for n in nums:
        if runs and n == runs[-1][1] + 1:
            runs[-1][1] = n
        else:
            runs.append([n, n])
    parts = [f'{a}' if a == b else (f'{a}, {b}' if b == a + 1 else f'{a} to {b}') for a, b in runs]
    return ('option ' if len(nums) == 1 else 'options ') + ', '.join(parts)


def check_text(text):
    """A message of a row in words: the level word dropped, the crack-location alternatives spelt out."""
    if not text:
        return ''
    text = re.sub(r'^(ERROR|WARNING):\s*', '', text)
    m = re.match(r'(.*)\[IF CLOPT<>2\](.*)\[ELSE\](.*)$', text)
    if m:
        first, second = m.group(2).rstrip('.'), m.group(3).rstrip('.')
        return f'{m.group(1)}{first} (surface and through-wall flaws); {second.strip()} (embedded flaws)'
    return text.rstrip('.')


def units_text(metric, english):
    if not metric and not english:
        return 'no unit'
    if metric == english:
        return metric
    return f'{metric} (Metric), {english} (English)'


def load_measured_use():
    """The measured use of each value box (tools/input_use.txt): (screen, code) -> (used, unchanged, unjudged)."""
    measured = {}
    with open(os.path.join(ROOT, 'tools', 'input_use.txt'), encoding='utf-8') as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            fields = line.rstrip('\n').split('\t')
            screen, code = int(fields[0]), int(fields[1])
            measured[(screen, code)] = tuple(frozenset(int(o) for o in cell.split()) for cell in fields[3:6])
    return measured


MEASURED = load_measured_use()


FRAME_OPTIONS = {}  # (screen, frame code) -> the frame's DisEnableCode, filled by main


def shown_by(row, screen):
    """The options that show an input: its own row's, else (a Geometry box) its frame's, else every option."""
    if row['DisEnableCode']:
        return row['DisEnableCode']
    if screen == 1:
        frame = FRAME_OPTIONS.get((1, 100 + row['FrameNo'])) if row['FrameNo'] is not None and row['FrameNo'] >= 0 else None
        return frame or ' '.join(str(o) for o in range(1, 16))
    return ''


def used_by_text(row, screen):
    """The "Used by" fact of an input: for a value box the options whose results it changes, as measured
    (with the options whose base cases could not judge it); for any other input the options that show it."""
    measured = MEASURED.get((screen, row['Code']))
    if measured is None:
        return f'Used by {options_text(shown_by(row, screen))}.'
    used, unchanged, unjudged = measured
    if used | unjudged:
        return f'Used by {options_text(" ".join(str(o) for o in sorted(used | unjudged)))}.'
    return (f'Used by {options_text(shown_by(row, screen))} only in conditions that the measured cases do not '
            'reach (no result of those cases changes with it).')


def is_command(screen, code):
    return (screen in (1, 2) and 200 <= code <= 299) or (screen == 3 and 1300 <= code <= 1399)


def group_used_by(rows, screen, members, own_codes, subject):
    """The options that use a frame or page: those that use its inputs as measured (an input the
    measurement does not reach counts with the options that show it), within the options that show the
    group. `subject` begins the sentence ("Used by", "The inputs of this page are used by")."""
    union, measured_any = set(), False
    for r in members:
        if r['Code'] < 0 or is_command(screen, r['Code']) or not r['DisEnableCode']:
            continue
        measured = MEASURED.get((screen, r['Code']))
        if measured is None:
            union |= {int(o) for o in r['DisEnableCode'].split()}
        else:
            measured_any = True
            union |= measured[0] | measured[2]
    if own_codes:
        union &= {int(o) for o in own_codes.split()}
    if union or not measured_any:
        codes = ' '.join(str(o) for o in sorted(union)) if union else own_codes
        return f'{subject} {options_text(codes)}.'
    return (f'{subject} {options_text(own_codes)} only in conditions that the measured cases do not reach (no '
            'result of those cases changes with its inputs).')


def frame_members(rows, screen, frame_no, seen=None):
    """The rows inside a frame, through the frames inside it."""
    seen = set() if seen is None else seen
    if frame_no in seen:
        return []
    seen.add(frame_no)
    out = []
    for r in rows:
        if r['FrameNo'] != frame_no or is_page(screen, r['Code']):
            continue
        if is_frame(screen, r['Code']):
            out += frame_members(rows, screen, r['Code'] - frame_code(screen, 0), seen)
        else:
            out.append(r)
    return out


def load_rows():
    db = sqlite3.connect(':memory:')
    with open(os.path.join(ROOT, 'data', 'lookup', 'schema.sql'), encoding='utf-8') as f:
        db.executescript(f.read())
    with open(os.path.join(ROOT, 'data', 'lookup', 'rows_ControlsInfo.sql'), encoding='utf-8') as f:
        db.executescript(f.read())
    db.row_factory = sqlite3.Row
    return list(db.execute('SELECT * FROM ControlsInfo ORDER BY ScreenNo, Code'))


def grid_of(screen, code):
    grids = GRIDS.get(screen, []) + ([GEOMETRY_GRID] if screen == 1 else [])
    for (lo, hi), array, numbers, text in grids:
        if lo <= code <= hi:
            return (lo, array, numbers, text)
    return None


def ascii_html(text):
    """HTML text with every character outside ASCII as a character reference (the pages declare no charset)."""
    return text.encode('ascii', 'xmlcharrefreplace').decode('ascii')


def entry(row, screen):
    code = row['Code']
    description = row['Description'] or ''
    out = [f'<p><a name="c{code}"></a><b>{html.escape(description)}</b>']
    meaning = meaning_of(description)
    if meaning:
        out.append(f' &mdash; {html.escape(meaning)}')
    out.append('</p>')
    facts = []
    if row['MetricUnits'] or row['EnglishUnits']:
        facts.append(f'Unit: {html.escape(units_text(row["MetricUnits"], row["EnglishUnits"]))}.')
    elif coefficient_units(description):
        facts.append(f'Unit: {html.escape(coefficient_units(description))}.')
    if shown_by(row, screen) and code >= 0:
        facts.append(html.escape(used_by_text(row, screen)))
    if row['UseError'] and row['ErrorText']:
        facts.append(f'Error check: {html.escape(check_text(row["ErrorText"]))}; otherwise the value is '
                     'refused and a calculation stops.')
    if row['UseWarning'] and row['WarningText']:
        facts.append(f'Warning: {html.escape(check_text(row["WarningText"]))} (the value is kept).')
    if facts:
        out.append('<p class="facts" style="margin-left:18px;">' + ' '.join(facts) + '</p>')
    return ascii_html(''.join(out))


def grid_range(screen, lo):
    grids = GRIDS.get(screen, []) + ([GEOMETRY_GRID] if screen == 1 else [])
    return next(codes for codes, *_ in grids if codes[0] == lo)


def table_columns(rows, lo, hi):
    """The facts of a table: its columns, each with its unit in both systems."""
    columns = []
    for r in sorted((r for r in rows if lo <= r['Code'] <= hi), key=lambda r: r['Code']):
        name = re.sub(r'\s*\([^()]*\)$', '', r['Description'] or '')
        if not name or name.startswith('Unused') or name in (c[0] for c in columns):
            continue
        if r['MetricUnits'] or r['EnglishUnits']:
            unit = units_text(r['MetricUnits'], r['EnglishUnits'])
        elif (r['VariableType'] or '').upper() in ('STRING', 'TEXT'):
            unit = 'text'
        else:
            unit = 'no unit'
        columns.append((name, unit))
    if not columns:
        return ''
    return ('<p class="facts" style="margin-left:18px;">Columns: '
            + '; '.join(html.escape(f'{n}: {u}') for n, u in columns) + '.</p>')


def is_page(screen, code):
    return (screen == 2 and 300 <= code <= 399) or (screen == 3 and 1400 <= code <= 1499)


def is_frame(screen, code):
    return (screen in (1, 2) and 100 <= code <= 149) or (screen == 3 and 1100 <= code <= 1199)


def frame_code(screen, frame_no):
    return (1100 if screen == 3 else 100) + frame_no


def section(rows, screen):
    """The inputs section of one screen's page, and the index lines of its inputs."""
    rows = [r for r in rows if r['ScreenNo'] == screen]
    by_code = {r['Code']: r for r in rows}
    pages = sorted({r['ViewNo'] for r in rows if r['ViewNo'] is not None and r['ViewNo'] >= 0})
    out = ['<!-- inputs -->', '<h2><a name="inputs"></a>Inputs of this screen</h2>',
           '<p>Each input with its meaning, its unit in both unit systems, the analysis options that use it '
           'and the checks made when it is entered and again before a calculation. An input that the chosen '
           'option does not use is hidden or disabled.</p>']
    index = []
    done = set()
    grids_done = set()
    where = [SCREENS[screen][1]]  # the screen, and on paged screens the page, of the entries being written

    def emit(r):
        if r['Code'] in done:
            return
        done.add(r['Code'])
        g = grid_of(screen, r['Code'])
        if g and g[0] not in grids_done:
            grids_done.add(g[0])
            lo, array, numbers, text = g
            anchors = ''.join(f'<a name="{array}-{n}"></a>' for n in numbers)
            out.append(ascii_html(f'<p>{anchors}<b>Table</b> &mdash; {html.escape(text)}</p>'
                                  + table_columns(rows, *grid_range(screen, lo))))
        out.append(entry(r, screen))
        if r['Code'] >= 0 and not is_page(screen, r['Code']) and not is_frame(screen, r['Code']):
            index.append((r['Description'] or '', SCREENS[screen][0], f'c{r["Code"]}', where[0]))

    def frame_block(frame_no, level):
        fc = frame_code(screen, frame_no)
        members = [r for r in rows if r['FrameNo'] == frame_no and not is_frame(screen, r['Code'])
                   and not is_page(screen, r['Code'])]
        if fc in by_code and fc not in done:
            done.add(fc)
            title = by_code[fc]['Description']
            out.append(f'<h{level}><a name="c{fc}"></a>{html.escape(title)}</h{level}>')
            m = meaning_of(title)
            used_by = group_used_by(rows, screen, frame_members(rows, screen, frame_no), by_code[fc]['DisEnableCode'],
                                    'Used by')
            out.append(f'<p>{html.escape(m or title)} {html.escape(used_by)}</p>')
        for r in members:
            emit(r)

    if screen == 1:
        frames = sorted({r['FrameNo'] for r in rows if r['FrameNo'] is not None and r['FrameNo'] >= 0})
        for f in frames:
            frame_block(f, 3)
    else:
        page_base = 300 if screen == 2 else 1400
        for v in pages:
            pc = page_base + v
            if pc in by_code:
                done.add(pc)
                title = by_code[pc]['Description'].replace('Page: ', '')
                where[0] = f'{SCREENS[screen][1]}: {title}'
                out.append(f'<h3><a name="c{pc}"></a>Page: {html.escape(title)}</h3>')
                page_inputs = [r for r in rows if r['ViewNo'] == v and not is_frame(screen, r['Code'])
                               and not is_page(screen, r['Code'])]
                used_by = group_used_by(rows, screen, page_inputs, by_code[pc]['DisEnableCode'],
                                        'The inputs of this page are used by')
                out.append(f'<p>{html.escape(used_by)}</p>')
            frames = sorted({r['FrameNo'] for r in rows if r['ViewNo'] == v and r['FrameNo'] is not None
                             and r['FrameNo'] >= 0})
            # frames are identified by their own rows too (FrameNo -1, ViewNo v)
            frames += sorted({r['Code'] - frame_code(screen, 0) for r in rows if r['ViewNo'] == v
                              and is_frame(screen, r['Code'])} - set(frames))
            for f in frames:
                frame_block(f, 4)
            for r in rows:
                if r['ViewNo'] == v and not is_frame(screen, r['Code']) and not is_page(screen, r['Code']):
                    emit(r)
    rest = [r for r in rows if r['Code'] not in done]
    where[0] = SCREENS[screen][1]
    if rest:
        out.append('<h3>Further inputs and checks</h3>')
        for r in rest:
            if is_frame(screen, r['Code']) or is_page(screen, r['Code']):
                done.add(r['Code'])
                out.append(f'<p><a name="c{r["Code"]}"></a><b>{html.escape(r["Description"])}</b> &mdash; '
                           f'{html.escape(meaning_of(r["Description"]) or "A group of inputs.")}</p>')
            else:
                emit(r)
    out.append('<!-- /inputs -->')
    return '\n'.join(out), index


def replace_section(page, text):
    path = os.path.join(HELP, page)
    with open(path, encoding='utf-8') as f:
        content = f.read()
    if '<!-- inputs -->' in content:
        content = re.sub(r'<!-- inputs -->.*<!-- /inputs -->', lambda _: text, content, flags=re.S)
    else:
        content = content.replace('</body>', text + '\n</body>')
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(content)


def fixed_inputs(page, screen_title):
    """Inputs of the screens without ControlsInfo rows: the entries marked class="input" on their page."""
    with open(os.path.join(HELP, page), encoding='utf-8') as f:
        content = f.read()
    found = []
    for m in re.finditer(r'<p class="input"><a name="([^"]+)"></a>(?:<a name="[^"]+"></a>)*<b>(.*?)</b>', content):
        found.append((html.unescape(re.sub('<[^>]+>', '', m.group(2))), page, m.group(1), screen_title))
    return found


CODE_GROUPS = [
    ('Flaw Stage Termination', 'Why a flaw stage ended (lflag): one code per stage of a growth run.'),
    ('Analysis Termination', 'Why the run ended (lstop); negative codes in the table are the run codes.'),
    ('Analysis Input Check', 'Set-up errors of the analysis call: the inputs the library refused.'),
    ('Stress-Strain Curve', 'Errors of the stress-strain curve calculator (Material screen plots).'),
    ('J-R Curve', 'Errors of the J-R curve calculator.'),
    ('Fatigue Crack Growth Rate', 'Errors of the fatigue crack-growth rate calculator.'),
    ('Weld Toe Stress Profiles', 'Errors of the weld-toe stress profile calculator (Loads screen plots).'),
    ('Load Scaling', 'Errors of the load scaling calculator (scaled spectrum).'),
    ('Bend SCF', 'Errors of the bend SCF calculator (Geometry screen).'),
]


# The codes are stored at an offset per entry point (stage codes as they are, run codes negated).
CODE_OFFSETS = {'Stress-Strain Curve': 10000, 'J-R Curve': 11000, 'Fatigue Crack Growth Rate': 12000,
                'Weld Toe Stress Profiles': 13000, 'Analysis Input Check': 14000, 'Bend SCF': 70000}


def shown_code(function, idx):
    if function == 'Analysis Termination':
        return -idx
    if function == 'Load Scaling':
        return (idx - 60000) // 10
    return idx - CODE_OFFSETS.get(function, 0)


def write_codes():
    db = sqlite3.connect(':memory:')
    with open(os.path.join(ROOT, 'data', 'lookup', 'schema.sql'), encoding='utf-8') as f:
        db.executescript(f.read())
    with open(os.path.join(ROOT, 'data', 'lookup', 'rows_IFlagCodes.sql'), encoding='utf-8') as f:
        db.executescript(f.read())
    out = ['<html><head><title>Result Codes</title><link rel="stylesheet" href="style.css"></head><body>',
           '<h1><a name="codes"></a>Result codes</h1>',
           '<p>The computation library reports why a flaw stage or a run ended, and why an input or a '
           'calculator call was refused, by codes; the results table and the messages show their texts. '
           'A growth run has up to three flaw stages (embedded, surface, through-wall), each with its stage '
           'code, and one run code.</p>']
    for function, intro in CODE_GROUPS:
        rows = list(db.execute('SELECT idx, Description FROM IFlagCodes WHERE Function = ? ORDER BY abs(idx)',
                               (function,)))
        out.append(f'<h2>{html.escape(function)}</h2>')
        out.append(f'<p>{html.escape(intro)}</p>')
        out.append('<table><tr><th>Code</th><th>Meaning</th></tr>')
        for idx, text in rows:
            out.append(f'<tr><td>{shown_code(function, idx)}</td><td>{html.escape(text or "")}</td></tr>')
        out.append('</table>')
    out.append('</body></html>')
    with open(os.path.join(HELP, 'codes.html'), 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(out) + '\n')


def lookup_db(*tables):
    """An in-memory lookup database holding the schema and the committed rows of the given tables."""
    db = sqlite3.connect(':memory:')
    for name in ('schema.sql',) + tuple(f'rows_{t}.sql' for t in tables):
        with open(os.path.join(ROOT, 'data', 'lookup', name), encoding='utf-8') as f:
            db.executescript(f.read())
    return db


def replace_marked(page, marker, text, before):
    """Puts text between <!-- marker --> and <!-- /marker --> of a help page, or before `before` the first time."""
    path = os.path.join(HELP, page)
    with open(path, encoding='utf-8') as f:
        content = f.read()
    if f'<!-- {marker} -->' in content:
        content = re.sub(f'<!-- {marker} -->.*<!-- /{marker} -->', lambda _: text, content, flags=re.S)
    else:
        content = content.replace(before, text + '\n' + before)
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(content)


def write_reports():
    """The columns of the results table of each option (data/lookup/rows_ResultsTable.sql), into the
    Analysis Options page between <!-- reports --> and <!-- /reports -->."""
    db = lookup_db('ResultsTable')
    rows = list(db.execute('SELECT Option, ColumnHeader FROM ResultsTable ORDER BY DisplayOrder, idx'))
    out = ['<!-- reports -->', '<h2><a name="reports"></a>What each option reports</h2>',
           '<p>The columns of the results table of each option, after the primary (and secondary) variable '
           'values; a column that applies to one crack location only is shown for that location.</p>',
           '<table><tr><th>Option</th><th>Results</th></tr>']
    for option in range(1, 16):
        tag = f'{option:02d},'
        columns = []
        for options, header in rows:
            if not header or '[' in header or header == 'Primary Variable':
                continue
            if (options or '').startswith('0,') or tag in (options or ''):
                if header not in columns:
                    columns.append(header)
        out.append(f'<tr><td>{option}</td><td>{html.escape(", ".join(columns))}</td></tr>')
    out += ['</table>', '<!-- /reports -->']
    replace_marked('options.html', 'reports', '\n'.join(out), '<h2>FAD output</h2>')


def write_variables():
    """The primary, secondary and dependent variables each option offers (data/lookup/rows_Variables.sql),
    into the Variables page between <!-- variables --> and <!-- /variables -->."""
    db = lookup_db('Variables')
    out = ['<!-- variables -->', '<h2><a name="per-option"></a>The variables of each option</h2>',
           '<table><tr><th>Option</th><th>Primary</th><th>Secondary</th><th>Dependent</th></tr>']
    for option in range(1, 16):
        cells = []
        for kind in range(3):
            names = [n for (n,) in db.execute('SELECT Variable FROM Variables WHERE AnalysisType = ? AND VarNum = ? '
                                              'ORDER BY idx', (option, kind))]
            cells.append(html.escape('; '.join(names)))
        out.append(f'<tr><td>{option}</td><td>{cells[0]}</td><td>{cells[1]}</td><td>{cells[2]}</td></tr>')
    out += ['</table>', '<!-- /variables -->']
    replace_marked('variables.html', 'variables', '\n'.join(out), '<h2>Limits of a study</h2>')


def main():
    write_codes()
    write_reports()
    write_variables()
    rows = load_rows()
    for r in rows:
        if r['ScreenNo'] == 1 and 100 <= r['Code'] <= 199:
            FRAME_OPTIONS[(1, r['Code'])] = r['DisEnableCode']
    index = []
    index += fixed_inputs('options.html', 'Analysis Options')
    index += fixed_inputs('variables.html', 'Sensitivity Analysis Variables')
    index += fixed_inputs('grids.html', 'Input tables')
    for screen, (page, _) in SCREENS.items():
        text, lines = section(rows, screen)
        replace_section(page, text)
        index += lines
        index += fixed_inputs(page, SCREENS[screen][1])
    index.sort(key=lambda e: (e[0].lower(), e[3]))
    out = ['<html><head><title>Index of Inputs</title><link rel="stylesheet" href="style.css"></head><body>',
           '<h1><a name="index"></a>Index of Inputs</h1>',
           '<p>Every input of every screen by name, with the screen that holds it. The same name can appear '
           'on several pages of a screen (service, installation, reeling, ratcheting, clad layer): each has '
           'its own entry.</p>',
           '<table>', '<tr><th>Input</th><th>Screen</th></tr>']
    for name, page, anchor, screen_title in index:
        out.append(f'<tr><td><a href="{page}#{anchor}">{html.escape(name)}</a></td><td>{screen_title}</td></tr>')
    out += ['</table>', '</body></html>']
    with open(os.path.join(HELP, 'inputs_index.html'), 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    if len(sys.argv) > 1:
        HELP = sys.argv[1]
    main()
