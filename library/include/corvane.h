/*
 * corvane.h - exported interface of the computation library Corvanev4_03DOZ.
 *
 * Conventions of every entry point:
 *  - every argument is passed by address; an array by the address of its first element;
 *  - integers are 32-bit signed (int32_t), reals are 64-bit IEEE doubles; no texts cross the
 *    boundary except the version and last-stop buffers (single-byte characters, no terminator);
 *  - the caller owns every array and gives it with exactly the bounds documented here; the library
 *    neither allocates nor frees any of them;
 *  - multi-dimensional arrays are column-major (first index varies fastest);
 *  - `const` marks arguments that the library never writes, not even for the length of a call;
 *  - the entry points return nothing but what they write into their arguments;
 *  - the library is single-threaded and not re-entrant: its working storage is static, so two calls
 *    running at once (from two threads) overwrite each other's tables and give wrong results or a
 *    crash. The caller serialises the calls of every entry point: one call at a time.
 *
 * Element numbering. The element constants below (CORVANE_I.., CORVANE_P.., CORVANE_O.., CORVANE_IOUT..)
 * use the library's 1-based numbering: element n of `integers`, `properties`, `outputs` and `iout` is
 * at C index n - 1. Use CORVANE_EL(array, element) to address an element by its number. The caller of
 * the interactive program holds `iout` as indices 0..100, so its index i is library element i + 1.
 * Arrays declared (0:100) in the argument lists (the 101-point tables) are indexed 0..100 directly.
 *
 * Internal stops. When a routine inside the library cannot go on (no bracket or root found, no
 * convergence, a branch that cannot occur), the analysis call ends; the process never does:
 *  - the stop unwinds to the exported entry point that was called;
 *  - that entry releases the library's prepared state (weight-function and coefficient tables) and
 *    closes its output channels, so the next call starts clean;
 *  - it restores every caller value that the call had changed and would have restored on a normal
 *    return (`integers`, `properties`, `cycles`, ratchet load columns);
 *  - the routine's bracketed message, where it has one (for example
 *    "[STOP.findroot1]: can not find the root!"), is printed on standard output;
 *  - CORVANE_V4 sets `iout` element 41 (CORVANE_IOUT_STOPPED; caller index 40) to 1; results
 *    written before the stop are not reliable and must not be used;
 *  - the message is kept and can be read with CorvaneLastStopV4: the printed text, or for a stop that
 *    prints nothing "[STOP.<routine>]" (a numbered stop "[STOP.<routine>]: STOP <code>"), followed,
 *    where the routine knows it, by the value that failed, for example
 *    "[STOP.relief_bisect]: no change of sign between 0.5 and 2" or
 *    "[ERR.stress_func]: coding error! (depth -0.6, spacing 0.5, 3 points)".
 * Every exported entry point clears the kept message when it starts, so after a call that ended
 * normally CorvaneLastStopV4 reports length 0.
 */
#ifndef CORVANE_H
#define CORVANE_H

#include <stdint.h>

#if defined(_WIN32) || defined(__CYGWIN__)
#  if defined(CORVANE_BUILDING_LIBRARY)
#    define CORVANE_API __declspec(dllexport)
#  else
#    define CORVANE_API __declspec(dllimport)
#  endif
#else
#  define CORVANE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#  define CORVANE_INLINE constexpr inline
#else
#  define CORVANE_INLINE static inline
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------------------------------ */
/* Bounds                                                                                           */
/* ------------------------------------------------------------------------------------------------ */

enum {
    CORVANE_INTEGERS_SIZE = 100,     /* `integers` (100), elements 1..100                      */
    CORVANE_PROPERTIES_SIZE = 300,   /* `properties` (300), elements 1..300                    */
    CORVANE_TABLE_SIZE = 101,        /* tables and profiles (0:100)                            */
    CORVANE_REEL_STEPS = 100,        /* `reel_strain_array` (100)                              */
    CORVANE_BLOCKS = 1000,           /* load spectra (1000)                                    */
    CORVANE_PERIODS = 1000,          /* service periods of a growth run (`nyears` 1..1000)     */
    CORVANE_MAIFS_DESIGN_LIFE = 998, /* longest design life (periods) of options 8 and 9: each
                                        trial run must go past it within CORVANE_PERIODS     */
    CORVANE_MAIFS_RATCHET_DESIGN_LIFE = 990, /* longest design life (ratchet blocks) of option 12:
                                        each trial runs 10 blocks more, of CORVANE_BLOCKS    */
    CORVANE_OUTPUTS_SIZE = 100,      /* `outputs` (100)                                        */
    CORVANE_IOUT_SIZE = 101,         /* `iout` (101)                                           */
    CORVANE_CURVE_POINTS = 100,      /* points of a 100-point curve written by the calculators */
    CORVANE_VERSION_LENGTH = 30,     /* characters of the version text                         */

    CORVANE_FAD_CHOICES = 4,         /* FAD choice: 1 single phase; 2, 3, 4 reeling, installation, service */
    CORVANE_STAGES = 3,              /* flaw stages                                            */
    CORVANE_FRONT_POINTS = 3,        /* crack-front points                                     */
    CORVANE_FAD_CURVE_POINTS = 100,  /* points of a FAD curve                                  */
    CORVANE_ASSESS_STEPS = 1000,     /* load steps of the assessment points                    */

    CORVANE_DAMAGE_SIZE = 3 * 1000,                      /* DamageHeight etc. (3, 1000)        */
    CORVANE_FAC_CURVES_SIZE = 4 * 2 * 2 * 3 * 3 * 100,   /* FacCurves (4, 2, 2, 3, 3, 100)     */
    CORVANE_ASSESS_POINT_SIZE = 4 * 2 * 3 * 3 * 1000,    /* AssessPoint (4, 2, 3, 3, 1000)     */
    CORVANE_VALS_MAX_SIZE = 4 * 2 * 3 * 3                /* ValsMax (4, 2, 3, 3)               */
};

/* Address of element n (1-based library numbering) of `integers`, `properties`, `outputs`, `iout`. */
#define CORVANE_EL(array, element) ((array)[(element) - 1])

/* ------------------------------------------------------------------------------------------------ */
/* Column-major index helpers: 1-based subscripts in, 0-based C index of the element out.           */
/* ------------------------------------------------------------------------------------------------ */

/* DamageHeight, DamageLength, DamageHeightInstall, DamageLengthInstall (3, 1000):
 * (flaw stage 1..3, load block 1..1000). */
CORVANE_INLINE int32_t corvane_damage_index(int32_t stage, int32_t block)
{
    return (stage - 1) + 3 * (block - 1);
}

/* FacCurves (4, 2, 2, 3, 3, 100): (FAD choice 1..4, flaw 1 final or 2 initial, axis 1 Lr or 2 Kr,
 * flaw stage 1..3, crack-front point 1..3, curve point 1..100). */
CORVANE_INLINE int32_t corvane_fac_curves_index(int32_t choice, int32_t flaw, int32_t axis,
                                                int32_t stage, int32_t point, int32_t curve_point)
{
    return (choice - 1) +
           4 * ((flaw - 1) + 2 * ((axis - 1) + 2 * ((stage - 1) + 3 * ((point - 1) + 3 * (curve_point - 1)))));
}

/* AssessPoint (4, 2, 3, 3, 1000): (FAD choice, axis 1 Lr or 2 Kr, flaw stage, crack-front point,
 * load step 1..1000). */
CORVANE_INLINE int32_t corvane_assess_point_index(int32_t choice, int32_t axis, int32_t stage,
                                                  int32_t point, int32_t step)
{
    return (choice - 1) + 4 * ((axis - 1) + 2 * ((stage - 1) + 3 * ((point - 1) + 3 * (step - 1))));
}

/* ValsMax (4, 2, 3, 3): (FAD choice, axis 1 Lr or 2 Kr, flaw stage, crack-front point). */
CORVANE_INLINE int32_t corvane_vals_max_index(int32_t choice, int32_t axis, int32_t stage, int32_t point)
{
    return (choice - 1) + 4 * ((axis - 1) + 2 * ((stage - 1) + 3 * (point - 1)));
}

/* `iout` element numbers (1-based) of the FAD series of FAD choice 1..4 and series 1..3. */
CORVANE_INLINE int32_t corvane_iout_ntrans(int32_t choice) { return 11 + choice; }
CORVANE_INLINE int32_t corvane_iout_ntrans_ncode(int32_t choice, int32_t series)
{
    return 16 + (choice - 1) + 4 * (series - 1);
}
CORVANE_INLINE int32_t corvane_iout_ntrans_points(int32_t choice, int32_t series)
{
    return 28 + (choice - 1) + 4 * (series - 1);
}

/* ------------------------------------------------------------------------------------------------ */
/* `integers` elements (argument 1 of CORVANE_V4), 1-based. The comment gives the element's label in */
/* the debug dump "ParamVals.txt". Elements not listed are not used.                                 */
/* ------------------------------------------------------------------------------------------------ */

/* Analysis options are numbered 1 to CORVANE_LAST_OPTION (`integers` element 2). */
enum { CORVANE_LAST_OPTION = 15 };

enum CorvaneIntegersElement {
    CORVANE_I01_munits = 1, /* "i01:munits": unit system: 0 English, 1 Metric */
    CORVANE_I02_ioption = 2, /* "i02:ioption": analysis option 1 to CORVANE_LAST_OPTION */
    CORVANE_I03_ntransition = 3, /* "i03:ntransition": crack-transition mode of the growth runs: 0 a run stops at the first ... */
    CORVANE_I04_NFAD_control = 4, /* "i04:NFAD_control=": FAD output: 1 writes the FAD details file and fills the FAD plot ... */
    CORVANE_I05_nreels = 5, /* "i05:nreels": number of reels */
    CORVANE_I07_nyears = 7, /* "i07:nyears": number of service periods */
    CORVANE_I08_nreel_mono_curve = 8, /* "i08:nreel_mono_curve": use the pre-strained reeling curve for the second and later reel steps: ... */
    CORVANE_I09_nreelflag = 9, /* "i09:nreelflag": reeling flag: 1 when the reeling strain enters the assessment of the ... */
    CORVANE_I10_nratchet_mono_curve = 10, /* "i10:nratchet_mono_curve": use the pre-strained ratcheting curve: 1 yes, 0 no */
    CORVANE_I11_nccode = 11, /* "i11:nccode": crack-type code: 3 surface flaw on the outside surface, 4 surface flaw ... */
    CORVANE_I12_Nramos_service = 12, /* "i12:Nramos_service=": service curve definition: 1 the table (stress_service, ... */
    CORVANE_I13_Npts_tensileservice = 13, /* "i13:Npts_tensileservice=": points of the service table */
    CORVANE_I14_Npowerlaw = 14, /* "i14:Npowerlaw=": J-R curve form of the base or weld material: 0 bilinear (aj1, damax), ... */
    CORVANE_I15_Nramos_reel = 15, /* "i15:Nramos_reel=": reeling curve definition: 1 the table (stress_reel, plstrain_reel), ... */
    CORVANE_I16_Npts_tensilereel = 16, /* "i16:Npts_tensilereel=": points of the reeling table */
    CORVANE_I17_nblock_install = 17, /* "i17:nblock_install=": installation load blocks in use (rows of arguments 21 to 27), at most ... */
    CORVANE_I18_nblock = 18, /* "i18:nblock": service load blocks in use (rows of arguments 20 and 28 to 33), at most ... */
    CORVANE_I19_Nmembrane = 19, /* "i19:Nmembrane": membrane stress distribution: 0 computed for the weld, otherwise the ... */
    CORVANE_I20_Nptsmembrane = 20, /* "i20:Nptsmembrane": points of the membrane table */
    CORVANE_I21_Nmisalign = 21, /* "i21:Nmisalign": misalignment switch of the weld stress-profile set-up */
    CORVANE_I22_Nptsmisalign = 22, /* "i22:Nptsmisalign": points of the misalignment profile */
    CORVANE_I23_Npipebend = 23, /* "i23:Npipebend": pipe-bend stress distribution: 0 computed for the weld, otherwise the ... */
    CORVANE_I24_Nptspipebend = 24, /* "i24:Nptspipebend": points of the pipe-bend table */
    CORVANE_I25_NRO_Reel_mono = 25, /* "i25:NRO_Reel_mono": pre-strained reeling curve definition: 1 the table (reel_monostress, ... */
    CORVANE_I26_NRO_Ratchet_mono = 26, /* "i26:NRO_Ratchet_mono": pre-strained ratcheting curve definition: 1 the table, otherwise ... */
    CORVANE_I27_Npts_monoreel = 27, /* "i27:Npts_monoreel": points of the pre-strained reeling table */
    CORVANE_I28_Npts_monoratchet = 28, /* "i28:Npts_monoratchet": points of the pre-strained ratcheting table */
    CORVANE_I32_Nembedded = 32, /* "i32:Nembedded": side of an embedded flaw (crack-type code 7): 0 near the outside ... */
    CORVANE_I33_Nspool = 33, /* "i33:Nspool": reeling strain source: 1 derived from the spool diameter as the ... */
    CORVANE_I34_Nclad = 34, /* "i34:Nclad": 1 pipe with a clad layer of thickness ttclad on the inside surface, 0 ... */
    CORVANE_I35_NFAD_control = 35, /* "i35:NFAD_control=": not used by the analysis */
    CORVANE_I36_Nramos_service_clad = 36, /* "i36:Nramos_service_clad=": clad service curve definition: 1 the table, otherwise Ramberg-Osgood */
    CORVANE_I37_Npts_tensileservice_clad = 37, /* "i37:Npts_tensileservice_clad=": points of the clad service table */
    CORVANE_I38_Npowerlaw_clad = 38, /* "i38:Npowerlaw_clad=": J-R curve form of the clad material: 0 bilinear, any other value power ... */
    CORVANE_I39_Nramos_reel_clad = 39, /* "i39:Nramos_reel_clad=": clad reeling curve definition: 1 the table, otherwise Ramberg-Osgood */
    CORVANE_I40_Npts_tensilereel_clad = 40, /* "i40:Npts_tensilereel_clad=": points of the clad reeling table */
    CORVANE_I45_Npowerlaw_ratchet = 45, /* "i45: Npowerlaw_ratchet": J-R curve form of the ratcheting material: 0 bilinear, any other value ... */
    CORVANE_I46_Nramos_ratchet = 46, /* "i46: Nramos_ratchet": ratcheting curve definition: 1 the table, otherwise Ramberg-Osgood */
    CORVANE_I47_Npts_tensile_ratchet = 47, /* "i47: Npts_tensile_ratchet": points of the ratcheting table */
    CORVANE_I50_Npowerlaw_ratchet_clad = 50, /* "i50: Npowerlaw_ratchet_clad": J-R curve form of the clad ratcheting material: 0 bilinear, any other ... */
    CORVANE_I51_Nramos_ratchet_clad = 51, /* "i51: Nramos_ratchet_clad": clad ratcheting curve definition: 1 the table, otherwise Ramberg-Osgood */
    CORVANE_I52_Npts_tensile_ratchet_clad = 52, /* "i52: Npts_tensile_ratchet_clad": points of the clad ratcheting table */
    CORVANE_I55_NResidual = 55, /* "i55:NResidual=": residual stress: 1 the table xot, Residual, otherwise the constant ... */
    CORVANE_I56_NResidual_array = 56, /* "i56:NResidual_array=": points of the residual table */
    CORVANE_I57_NShakedown = 57, /* "i57:NShakedown=": shakedown switch of the assessments */
    CORVANE_I58_Nhistory = 58, /* "i58: Nhistory": reeling strain history: 1 the strains of the reel steps come from ... */
    CORVANE_I59_Nstrain_steps = 59, /* "i59: Nstrain_steps": reel steps in use (entries of reel_strain_array), at most 100 */
    CORVANE_I60_Nloadvar_mem = 60, /* "i60: Nloadvar_mem": the load factor of option 14 scales the axial force: 1 yes, 0 no */
    CORVANE_I61_Nloadvar_bend = 61, /* "i61: Nloadvar_bend": the load factor scales the pipe bending: 1 yes, 0 no */
    CORVANE_I62_Nloadvar_press = 62, /* "i62: Nloadvar_press": the load factor scales the pressure: 1 yes, 0 no */
    CORVANE_I63_Nblock_ratchet = 63, /* "i63: Nblock_ratchet": ratchet load blocks in use (rows of arguments 34 to 39), at most 1000 */
    CORVANE_I64_Nbend = 64, /* "i64: Nbend": bend stress concentration factors: 0 the given scf_OD and SCF_ID, ... */
    CORVANE_I65_Nrepeat = 65, /* "i65: Nrepeat": ratchet spectrum type: 1 the detailed table, otherwise one repeated ... */
    CORVANE_I66_Nelastic = 66, /* "i66: Nelastic": elastic-analysis switch of the ratcheting runs */
    CORVANE_I67_NWeld_Geometry = 67, /* "i67: NWeld_Geometry": weld geometry 1 to 4: discontinuities at cap and root, cap only, root ... */
    CORVANE_I68_NFlaw_Growth = 68, /* "i68: NFlaw_Growth": weld flaw-growth path 1 to 8 */
    CORVANE_I69_N_Nrepeats = 69, /* "i69: N_Nrepeats": number of repeat cycles of the ratchet spectrum */
    CORVANE_I70_Ntransition_on_off = 70, /* "i70: Ntransition_on_off": crack-transition switch of the library */
    CORVANE_I71_NPrestrain_on_off = 71, /* "i71: NPrestrain_on_off": pre-strain switch: 0 switches the pre-strained curves off */
    CORVANE_I100_aspect_warning = 100 /* out: 1 when a flaw's length was raised to its depth during the call, else 0 */
};

/* ------------------------------------------------------------------------------------------------ */
/* `properties` elements (argument 2 of CORVANE_V4), 1-based, with their debug-dump labels. Names     */
/* whose labels carry a double underscore are written here with a single one.                        */
/* ------------------------------------------------------------------------------------------------ */

enum CorvanePropertiesElement {
    CORVANE_P01_pois = 1, /* "p01:pois": Poisson's ratio of the base or weld material (service) */
    CORVANE_P02_elmod = 2, /* "p02:elmod": elastic modulus E (service) */
    CORVANE_P03_beta = 3, /* "p03:beta": Ramberg-Osgood coefficient of the service curve */
    CORVANE_P04_gamma = 4, /* "p04:gamma": Ramberg-Osgood exponent of the service curve */
    CORVANE_P05_sigo = 5, /* "p05:sigo": Ramberg-Osgood reference (yield) stress of the service curve */
    CORVANE_P06_sy = 6, /* "p06:sy": yield stress */
    CORVANE_P07_su = 7, /* "p07:su": ultimate stress */
    CORVANE_P08_xkc = 8, /* "p08:xkc": fracture toughness Kmat */
    CORVANE_P09_aj1 = 9, /* "p09:aj1": J-R curve slope dJ/da (bilinear form) */
    CORVANE_P10_damax = 10, /* "p10:damax": saturation tear length (bilinear form) */
    CORVANE_P21_Ahigh = 21, /* "p21:Ahigh": reeling fatigue constant C */
    CORVANE_P22_exphigh = 22, /* "p22:exphigh": reeling fatigue exponent m */
    CORVANE_P23_dkth_service = 23, /* "p23:dkth_service=": service fatigue: threshold stress-intensity range */
    CORVANE_P24_Alow_service = 24, /* "p24:Alow_service=": service fatigue: coefficient A of the low stress-intensity range */
    CORVANE_P25_Ahigh_service = 25, /* "p25:Ahigh_service=": service fatigue: coefficient A of the high range */
    CORVANE_P26_explow_service = 26, /* "p26:explow_service=": service fatigue: exponent n of the low range */
    CORVANE_P27_exphigh_service = 27, /* "p27:exphigh_service=": service fatigue: exponent n of the high range */
    CORVANE_P30_pois_reel = 30, /* "p30:pois_reel=": Poisson's ratio of the reeling and installation material */
    CORVANE_P31_E_reel = 31, /* "p31:E_reel=": elastic modulus, reeling */
    CORVANE_P32_yield_reel = 32, /* "p32:yield_reel=": yield stress, reeling */
    CORVANE_P33_ult_reel = 33, /* "p33:ult_reel=": ultimate stress, reeling */
    CORVANE_P34_tough_reel = 34, /* "p34:tough_reel=": toughness Kmat, reeling */
    CORVANE_P35_coefJR = 35, /* "p35:coefJR=": J-R curve power-law coefficient */
    CORVANE_P36_expJR = 36, /* "p36:expJR=": J-R curve power-law exponent */
    CORVANE_P37_alpha_reel = 37, /* "p37:alpha_reel=": Ramberg-Osgood coefficient of the reeling curve */
    CORVANE_P38_beta_reel = 38, /* "p38:beta_reel=": Ramberg-Osgood exponent of the reeling curve */
    CORVANE_P39_sigo_reel = 39, /* "p39:sigo_reel=": Ramberg-Osgood reference stress of the reeling curve */
    CORVANE_P40_sworst_tension_service = 40, /* "p40:sworst_tension_service": worst-case service axial-force stress */
    CORVANE_P41_sworst_pipebend_service = 41, /* "p41:sworst_pipebend_service": worst-case service pipe-bend stress */
    CORVANE_P42_smean_factor = 42, /* "p42:smean_factor": service spectrum: mean-stress scale factor */
    CORVANE_P43_cyclic_factor = 43, /* "p43:cyclic_factor": service spectrum: range scale factor */
    CORVANE_P44_weldcap = 44, /* "p44:weldcap": weld cap width */
    CORVANE_P45_weldroot = 45, /* "p45:weldroot": weld root width */
    CORVANE_P46_scf_OD = 46, /* "p46:scf_OD=": bend stress concentration factor at the weld cap (outside surface) */
    CORVANE_P47_Residual_stress = 47, /* "p47:Residual_stress": constant residual stress (when NResidual is not 1) */
    CORVANE_P48_dkth_install = 48, /* "p48:dkth_install=": installation fatigue: threshold range */
    CORVANE_P49_coeff_low_install = 49, /* "p49:coeff_low_install=": installation fatigue: A of the low range */
    CORVANE_P50_coeff_high_install = 50, /* "p50:coeff_high_install=": installation fatigue: A of the high range */
    CORVANE_P51_exp_low_install = 51, /* "p51:exp_low_install=": installation fatigue: n of the low range */
    CORVANE_P52_exp_high_install = 52, /* "p52:exp_high_install=": installation fatigue: n of the high range */
    CORVANE_P53_dkth_serv_outer = 53, /* "p53:dkth_serv_outer=": service fatigue after transition to the outer surface: threshold */
    CORVANE_P54_coeff_low_serv_outer = 54, /* "p54:coeff_low_serv_outer=": the same: A low */
    CORVANE_P55_coeff_high_serv_outer = 55, /* "p55:coeff_high_serv_outer=": the same: A high */
    CORVANE_P56_exp_low_serv_outer = 56, /* "p56:exp_low_serv_outer=": the same: n low */
    CORVANE_P57_exp_high_serv_outer = 57, /* "p57:exp_high_serv_outer=": the same: n high */
    CORVANE_P58_dkth_serv_inner = 58, /* "p58:dkth_serv_inner=": service fatigue after transition to the inner surface: threshold */
    CORVANE_P59_coeff_low_serv_inner = 59, /* "p59:coeff_low_serv_inner=": the same: A low */
    CORVANE_P60_coeff_high_serv_inner = 60, /* "p60:coeff_high_serv_inner=": the same: A high */
    CORVANE_P61_exp_low_serv_inner = 61, /* "p61:exp_low_serv_inner=": the same: n low */
    CORVANE_P62_exp_high_serv_inner = 62, /* "p62:exp_high_serv_inner=": the same: n high */
    CORVANE_P63_height = 63, /* "p63:height": initial flaw height a */
    CORVANE_P64_twob = 64, /* "p64:twob": initial flaw length 2c */
    CORVANE_P65_efiber = 65, /* "p65:efiber": reeling strain at the outer fibre, in percent (the library divides by ... */
    CORVANE_P66_spoolOD = 66, /* "p66:spoolOD": spool outside diameter, in feet (English) or metres (Metric): the ... */
    CORVANE_P67_www = 67, /* "p67:www": wall thickness t of the pipe */
    CORVANE_P69_pipeOD = 69, /* "p69:pipeOD": pipe outside diameter */
    CORVANE_P70_yyyshift = 70, /* "p70:yyyshift": offset y of an embedded flaw */
    CORVANE_P71_dkth_install_outer = 71, /* "p71:dkth_install_outer=": installation fatigue after transition to the outer surface: threshold */
    CORVANE_P72_coeff_low_install_outer = 72, /* "p72:coeff_low_install_outer=": the same: A low */
    CORVANE_P73_coeff_high_install_outer = 73, /* "p73:coeff_high_install_outer=": the same: A high */
    CORVANE_P74_exp_low_install_outer = 74, /* "p74:exp_low_install_outer=": the same: n low */
    CORVANE_P75_exp_high_install_outer = 75, /* "p75:exp_high_install_outer=": the same: n high */
    CORVANE_P76_dkth_install_inner = 76, /* "p76:dkth_install_inner=": installation fatigue after transition to the inner surface: threshold */
    CORVANE_P77_coeff_low_install_inner = 77, /* "p77:coeff_low_install_inner=": the same: A low */
    CORVANE_P78_coeff_high_install_inner = 78, /* "p78:coeff_high_install_inner=": the same: A high */
    CORVANE_P79_exp_low_install_inner = 79, /* "p79:exp_low_install_inner=": the same: n low */
    CORVANE_P80_exp_high_install_inner = 80, /* "p80:exp_high_install_inner=": the same: n high */
    CORVANE_P81_smean_factor_install = 81, /* "p81:smean_factor_install=": installation spectrum: mean-stress scale factor */
    CORVANE_P82_cyclic_factor_install = 82, /* "p82:cyclic_factor_install=": installation spectrum: range scale factor */
    CORVANE_P83_CYCLES_factor_install = 83, /* "p83:CYCLES_factor_install=": installation spectrum: cycles scale factor */
    CORVANE_P84_CYCLES_factor = 84, /* "p84:CYCLES_factor=": service spectrum: cycles scale factor */
    CORVANE_P85_sworst_tension_install = 85, /* "p85:sworst_tension_install=": worst-case installation axial-force stress */
    CORVANE_P86_sworst_pipebend_install = 86, /* "p86:sworst_pipebend_install=": worst-case installation pipe-bend stress */
    CORVANE_P101_ttclad = 101, /* "p101:ttclad=": clad layer thickness */
    CORVANE_P102_aj1_clad = 102, /* "p102:aj1_clad =": clad J-R curve slope dJ/da */
    CORVANE_P103_damax_clad = 103, /* "p103:damax_clad=": clad saturation tear length */
    CORVANE_P104_Ahigh_clad = 104, /* "p104:Ahigh_clad=": clad reeling fatigue constant C */
    CORVANE_P105_exphigh_clad = 105, /* "p105:exphigh_clad=": clad reeling fatigue exponent m */
    CORVANE_P106_pois_reel_clad = 106, /* "p106:pois_reel_clad=": clad Poisson's ratio, reeling */
    CORVANE_P107_E_reel_clad = 107, /* "p107:E_reel_clad=": clad elastic modulus, reeling */
    CORVANE_P108_yield_reel_clad = 108, /* "p108:yield_reel_clad=": clad yield stress, reeling */
    CORVANE_P109_ult_reel_clad = 109, /* "p109:ult_reel_clad=": clad ultimate stress, reeling */
    CORVANE_P110_tough_reel_clad = 110, /* "p110:tough_reel_clad=": clad toughness Kmat, reeling */
    CORVANE_P111_coefJR_clad = 111, /* "p111:coefJR_clad=": clad J-R power-law coefficient */
    CORVANE_P112_expJR_clad = 112, /* "p112:expJR_clad=": clad J-R power-law exponent */
    CORVANE_P113_alpha_reel_clad = 113, /* "p113:alpha_reel_clad=": Ramberg-Osgood coefficient of the clad reeling curve */
    CORVANE_P114_beta_reel_clad = 114, /* "p114:beta_reel_clad =": Ramberg-Osgood exponent of the clad reeling curve */
    CORVANE_P115_sigo_reel_clad = 115, /* "p115:sigo_reel_clad=": Ramberg-Osgood reference stress of the clad reeling curve */
    CORVANE_P116_dkth_install_clad = 116, /* "p116:dkth_install_clad=": clad installation fatigue: threshold */
    CORVANE_P117_coeff_low_install_clad = 117, /* "p117:coeff_low_install_clad=": clad installation fatigue: A low */
    CORVANE_P118_coeff_high_install_clad = 118, /* "p118:coeff_high_install_clad=": clad installation fatigue: A high */
    CORVANE_P119_exp_low_install_clad = 119, /* "p119:exp_low_install_clad=": clad installation fatigue: n low */
    CORVANE_P120_exp_high_install_clad = 120, /* "p120:exp_high_install_clad=": clad installation fatigue: n high */
    CORVANE_P121_dkth_install_outer_clad = 121, /* "p121:dkth_install_outer_clad=": clad installation fatigue after transition to the outer surface: ... */
    CORVANE_P122_coeff_low_install_outer_clad = 122, /* "p122:coeff_low_install_outer_clad=": the same: A low */
    CORVANE_P123_coeff_high_install_outer_clad = 123, /* "p123:coeff_high_install_outer_clad=": the same: A high */
    CORVANE_P124_exp_low_install_outer_clad = 124, /* "p124:exp_low_install_outer_clad=": the same: n low */
    CORVANE_P125_exp_high_install_outer_clad = 125, /* "p125:exp_high_install_outer_clad=": the same: n high */
    CORVANE_P126_dkth_install_inner_clad = 126, /* "p126:dkth_install_inner_clad=": clad installation fatigue after transition to the inner surface: ... */
    CORVANE_P127_coeff_low_install_inner_clad = 127, /* "p127:coeff_low_install_inner_clad=": the same: A low */
    CORVANE_P128_coeff_high_install_inner_clad = 128, /* "p128:coeff_high_install_inner_clad=": the same: A high */
    CORVANE_P129_exp_low_install_inner_clad = 129, /* "p129:exp_low_install_inner_clad=": the same: n low */
    CORVANE_P130_exp_high_install_inner_clad = 130, /* "p130:exp_high_install_inner_clad=": the same: n high */
    CORVANE_P131_pois_clad = 131, /* "p131:pois_clad=": clad Poisson's ratio, service */
    CORVANE_P132_elmod_clad = 132, /* "p132:elmod_clad=": clad elastic modulus, service */
    CORVANE_P133_beta_clad = 133, /* "p133:beta_clad=": Ramberg-Osgood coefficient of the clad service curve */
    CORVANE_P134_gamma_clad = 134, /* "p134:gamma_clad=": Ramberg-Osgood exponent of the clad service curve */
    CORVANE_P135_sigo_clad = 135, /* "p135:sigo_clad=": Ramberg-Osgood reference stress of the clad service curve */
    CORVANE_P136_sy_clad = 136, /* "p136:sy_clad=": clad yield stress */
    CORVANE_P137_su_clad = 137, /* "p137:su_clad=": clad ultimate stress */
    CORVANE_P138_xkc_clad = 138, /* "p138:xkc_clad=": clad toughness Kmat */
    CORVANE_P139_dkth_clad = 139, /* "p139: dkth_clad=": clad service fatigue: threshold */
    CORVANE_P140_Alow_serice_clad = 140, /* "p140: Alow_serice_clad=": clad service fatigue: A low */
    CORVANE_P141_Ahigh_service_clad = 141, /* "p141:Ahigh_service_clad=": clad service fatigue: A high */
    CORVANE_P142_explow_service_clad = 142, /* "p142:explow_service_clad=": clad service fatigue: n low */
    CORVANE_P143_exphigh_service_clad = 143, /* "p143: exphigh_service_clad=": clad service fatigue: n high */
    CORVANE_P144_dkth_serv_outer_clad = 144, /* "p144:dkth_serv_outer_clad=": clad service fatigue after transition to the outer surface: threshold */
    CORVANE_P145_coeff_low_serv_outer_clad = 145, /* "p145:coeff_low_serv_outer_clad=": the same: A low */
    CORVANE_P146_coeff_high_serv_clad = 146, /* "p146:coeff_high_serv_clad=": the same: A high */
    CORVANE_P147_exp_low_serv_outer_clad = 147, /* "p147:exp_low_serv_outer_clad=": the same: n low */
    CORVANE_P148_exp_high_serv_outer_clad = 148, /* "p148:exp_high_serv_outer_clad=": the same: n high */
    CORVANE_P149_dkth_serv_inner_clad = 149, /* "p149:dkth_serv_inner_clad=": clad service fatigue after transition to the inner surface: threshold */
    CORVANE_P150_coeff_low_serv_inner_clad = 150, /* "p150:coeff_low_serv_inner_clad=": the same: A low */
    CORVANE_P151_coeff_high_serv_inner_clad = 151, /* "p151:coeff_high_serv_inner_clad=": the same: A high */
    CORVANE_P152_exp_low_serv_inner_clad = 152, /* "p152:exp_low_serv_inner_clad=": the same: n low */
    CORVANE_P153_exp_high_serv_inner_clad = 153, /* "p153:exp_high_serv_inner_clad=": the same: n high */
    CORVANE_P200_allowable_size = 200, /* out for options 8, 9 and 12: allowable initial flaw size found by the search */
    CORVANE_P201_aj1_ratchet = 201, /* "p201: aj1_ratchet": ratcheting material: J-R curve slope dJ/da */
    CORVANE_P202_damax_ratchet = 202, /* "p202: damax_ratchet": ratcheting material: saturation tear length */
    CORVANE_P203_pois_ratchet = 203, /* "p203: pois_ratchet": ratcheting material: Poisson's ratio */
    CORVANE_P204_E_ratchet = 204, /* "p204: E_ratchet": ratcheting material: elastic modulus */
    CORVANE_P205_yield_ratchet = 205, /* "p205: yield_ratchet": ratcheting material: yield stress */
    CORVANE_P206_ult_ratchet = 206, /* "p206: ult_ratchet": ratcheting material: ultimate stress */
    CORVANE_P207_tough_ratchet = 207, /* "p207: tough_ratchet": ratcheting material: toughness Kmat */
    CORVANE_P208_coefJR_ratchet = 208, /* "p208: coefJR_ratchet": ratcheting material: J-R power-law coefficient */
    CORVANE_P209_expJR_ratchet = 209, /* "p209: expJR_ratchet": ratcheting material: J-R power-law exponent */
    CORVANE_P210_alpha_ratchet = 210, /* "p210: alpha_ratchet": Ramberg-Osgood coefficient of the ratcheting curve */
    CORVANE_P211_beta_ratchet = 211, /* "p211: beta_ratchet": Ramberg-Osgood exponent of the ratcheting curve */
    CORVANE_P212_sigo_ratchet = 212, /* "p212: sigo_ratchet": Ramberg-Osgood reference stress of the ratcheting curve */
    CORVANE_P213_aj1_ratchet_clad = 213, /* "p213: aj1_ratchet_clad": clad ratcheting material: J-R curve slope dJ/da */
    CORVANE_P214_damax_ratchet_clad = 214, /* "p214: damax_ratchet_clad": clad ratcheting material: saturation tear length */
    CORVANE_P215_pois_ratchet_clad = 215, /* "p215: pois_ratchet_clad": clad ratcheting material: Poisson's ratio */
    CORVANE_P216_E_ratchet_clad = 216, /* "p216: E_ratchet_clad": clad ratcheting material: elastic modulus */
    CORVANE_P217_yield_ratchet_clad = 217, /* "p217: yield_ratchet_clad": clad ratcheting material: yield stress */
    CORVANE_P218_ult_ratchet_clad = 218, /* "p218: ult_ratchet_clad": clad ratcheting material: ultimate stress */
    CORVANE_P219_tough_ratchet_clad = 219, /* "p219: tough_ratchet_clad": clad ratcheting material: toughness Kmat */
    CORVANE_P220_coefJR_ratchet_clad = 220, /* "p220: coefJR_ratchet_clad": clad ratcheting material: J-R power-law coefficient */
    CORVANE_P221_expJR_ratchet_clad = 221, /* "p221: expJR_ratchet_clad": clad ratcheting material: J-R power-law exponent */
    CORVANE_P222_alpha_ratchet_clad = 222, /* "p222: alpha_ratchet_clad": Ramberg-Osgood coefficient of the clad ratcheting curve */
    CORVANE_P223_beta_ratchet_clad = 223, /* "p223: beta_ratchet_clad": Ramberg-Osgood exponent of the clad ratcheting curve */
    CORVANE_P224_sigo_ratchet_clad = 224, /* "p224: sigo_ratchet_clad": Ramberg-Osgood reference stress of the clad ratcheting curve */
    CORVANE_P225_dkth_ratchet = 225, /* "p225: dkth_ratchet": ratcheting fatigue: threshold */
    CORVANE_P226_coeff_low_ratchet = 226, /* "p226: coeff_low_ratchet": ratcheting fatigue: A low */
    CORVANE_P227_coeff_high_ratchet = 227, /* "p227: coeff_high_ratchet": ratcheting fatigue: A high */
    CORVANE_P228_exp_low_ratchet = 228, /* "p228: exp_low_ratchet": ratcheting fatigue: n low */
    CORVANE_P229_exp_high_ratchet = 229, /* "p229: exp_high_ratchet": ratcheting fatigue: n high */
    CORVANE_P230_dkth_ratchet_outer = 230, /* "p230: dkth_ratchet_outer": ratcheting fatigue after transition to the outer surface: threshold */
    CORVANE_P231_coeff_low_ratchet_outer = 231, /* "p231: coeff_low__ratchet_outer": the same: A low */
    CORVANE_P232_coeff_high_ratchet_outer = 232, /* "p232: coeff_high__ratchet_outer": the same: A high */
    CORVANE_P233_exp_low_ratchet_outer = 233, /* "p233: exp_low__ratchet_outer": the same: n low */
    CORVANE_P234_exp_high_ratchet_outer = 234, /* "p234: exp_high__ratchet_outer": the same: n high */
    CORVANE_P235_dkth_ratchet_inner = 235, /* "p235: dkth__ratchet_inner": ratcheting fatigue after transition to the inner surface: threshold */
    CORVANE_P236_coeff_low_ratchet_inner = 236, /* "p236: coeff_low_ratchet_inner": the same: A low */
    CORVANE_P237_coeff_high_ratchet_inner = 237, /* "p237: coeff_high_ratchet_inner": the same: A high */
    CORVANE_P238_exp_low_ratchet_inner = 238, /* "p238: exp_low_ratchet_inner": the same: n low */
    CORVANE_P239_exp_high_ratchet_inner = 239, /* "p239: exp_high_ratchet_inner": the same: n high */
    CORVANE_P240_dkth_ratchet_clad = 240, /* "p240: dkth_ratchet_clad": clad ratcheting fatigue: threshold */
    CORVANE_P241_coeff_low_ratchet_clad = 241, /* "p241: coeff_low_ratchet_clad": clad ratcheting fatigue: A low */
    CORVANE_P242_coeff_high_ratchet_clad = 242, /* "p242: coeff_high_ratchet_clad": clad ratcheting fatigue: A high */
    CORVANE_P243_exp_low_ratchet_clad = 243, /* "p243: exp_low_ratchet_clad": clad ratcheting fatigue: n low */
    CORVANE_P244_exp_high_ratchet_clad = 244, /* "p244: exp_high_ratchet_clad": clad ratcheting fatigue: n high */
    CORVANE_P245_dkth_ratchet_outer_clad = 245, /* "p245: dkth_ratchet_outer_clad": clad ratcheting fatigue after transition to the outer surface: threshold */
    CORVANE_P246_coeff_low_ratchet_outer_clad = 246, /* "p246: coeff_low__ratchet_outer_clad": the same: A low */
    CORVANE_P247_coeff_high_ratchet_outer_clad = 247, /* "p247: coeff_high__ratchet_outer_clad": the same: A high */
    CORVANE_P248_exp_low_ratchet_outer_clad = 248, /* "p248: exp_low__ratchet_outer_clad": the same: n low */
    CORVANE_P249_exp_high_ratchet_outer_clad = 249, /* "p249: exp_high__ratchet_outer_clad": the same: n high */
    CORVANE_P250_dkth_ratchet_inner_clad = 250, /* "p250: dkth__ratchet_inner_clad": clad ratcheting fatigue after transition to the inner surface: threshold */
    CORVANE_P251_coeff_low_ratchet_inner_clad = 251, /* "p251: coeff_low_ratchet_inner_clad": the same: A low */
    CORVANE_P252_coeff_high_ratchet_inner_clad = 252, /* "p252: coeff_high_ratchet_inner_clad": the same: A high */
    CORVANE_P253_exp_low_ratchet_inner_clad = 253, /* "p253: exp_low_ratchet_inner_clad": the same: n low */
    CORVANE_P254_exp_high_ratchet_inner_clad = 254, /* "p254: exp_high_ratchet_inner_clad": the same: n high */
    CORVANE_P255_sworst_pressure_service = 255, /* "p255:sworst_pressure_service": worst-case service pressure */
    CORVANE_P256_endcap_force_service = 256, /* "p256:endcap_force_service": service: normalised end-cap pressure force, between 0 and 1 */
    CORVANE_P257_sworst_pressure_install = 257, /* "p257:sworst_pressure_install=": worst-case installation pressure */
    CORVANE_P258_endcap_force_install = 258, /* "p258:endcap_force_install=": installation: normalised end-cap pressure force */
    CORVANE_P259_sworst_tension = 259, /* "p259:sworst_tension": critical-crack and load-capacity assessments: axial-force stress */
    CORVANE_P260_sworst_pipebend = 260, /* "p260:sworst_pipebend": the same: pipe-bend stress */
    CORVANE_P261_sworst_pressure = 261, /* "p261:sworst_pressure": the same: pressure */
    CORVANE_P262_endcap_force = 262, /* "p262:endcap_force": the same: normalised end-cap pressure force */
    CORVANE_P263_sworst_tension_ratchet = 263, /* "p263: sworst_tension_ratchet": ratcheting: axial-force stress */
    CORVANE_P264_sworst_pipebend_ratchet = 264, /* "p264: sworst_pipebend_ratchet": ratcheting: pipe-bend stress */
    CORVANE_P265_sworst_pressure_ratchet = 265, /* "p265: sworst_pressure_ratchet": ratcheting: pressure */
    CORVANE_P266_endcap_force_ratchet = 266, /* "p266: endcap_force_ratchet": ratcheting: normalised end-cap pressure force */
    CORVANE_P267_cyclic_factor_ratchet = 267, /* "p267: cyclic_factor_ratchet": ratchet spectrum: range scale factor */
    CORVANE_P268_smean_factor_ratchet = 268, /* "p268: smean_factor_ratchet": ratchet spectrum: mean-stress scale factor */
    CORVANE_P270_Tthick = 270, /* "p270:Tthick=": wall thickness T (at least t) of the pipe on the other side of the weld */
    CORVANE_P271_delta = 271, /* "p271:delta=": eccentricity across the weld */
    CORVANE_P272_SCF_ID = 272, /* "p272:SCF_ID=": bend stress concentration factor at the weld root (inside surface) */
    CORVANE_P273_ssminRAT_tension = 273, /* "p273: ssminRAT_tension": single-cycle ratchet spectrum: minimum axial-force stress */
    CORVANE_P274_ssminRAT_bend = 274, /* "p274: ssminRAT_bend": the same: minimum pipe-bend stress */
    CORVANE_P275_ssminRAT_pressure = 275, /* "p275: ssminRAT_pressure": the same: minimum pressure */
    CORVANE_P276_ssmaxRAT_tension = 276, /* "p276: ssmaxRAT_tension": the same: maximum axial-force stress */
    CORVANE_P277_ssmaxRAT_bend = 277, /* "p277: ssmaxRAT_bend": the same: maximum pipe-bend stress */
    CORVANE_P278_ssmaxRAT_pressure = 278, /* "p278: ssmaxRAT_pressure": the same: maximum pressure */
    CORVANE_P279_Reel_mono_coefficient = 279, /* "p279:Reel_mono_coefficient": Ramberg-Osgood coefficient of the pre-strained reeling curve */
    CORVANE_P280_Reel_mono_exponent = 280, /* "p280:Reel_mono_exponent": Ramberg-Osgood exponent of the pre-strained reeling curve */
    CORVANE_P281_Reel_mono_sigo = 281, /* "p281:Reel_mono_sigo": Ramberg-Osgood reference stress of the pre-strained reeling curve */
    CORVANE_P282_Ratchet_mono_coefficient = 282, /* "p282:Ratchet_mono_coefficient": Ramberg-Osgood coefficient of the pre-strained ratcheting curve */
    CORVANE_P283_Ratchet_mono_exponent = 283, /* "p283:Ratchet_mono_exponent": Ramberg-Osgood exponent of the pre-strained ratcheting curve */
    CORVANE_P284_Ratchet_mono_sigo = 284, /* "p284:Ratchet_mono_sigo": Ramberg-Osgood reference stress of the pre-strained ratcheting curve */
    CORVANE_P285_Reel_mono_yield = 285, /* "p285:Reel_mono_yield": pre-strained yield stress for the second and later reel steps */
    CORVANE_P286_Ratchet_mono_yield = 286, /* "p286:Ratchet_mono_yield": pre-strained yield stress of the ratcheting material */
    CORVANE_PROPERTIES_LAST_USED = 286
};

/* ------------------------------------------------------------------------------------------------ */
/* `outputs` elements (argument 46 of CORVANE_V4), 1-based. Elements 46..100 are always 0.           */
/* Sizes are in the caller's length unit.                                                            */
/* ------------------------------------------------------------------------------------------------ */

enum CorvaneOutputsElement {
    CORVANE_O01_a1reel = 1, /* "o01:a1reel": flaw height at the end of reeling */
    CORVANE_O02_a2reel = 2, /* "o02:a2reel": flaw length at the end of reeling */
    CORVANE_O03_yreel = 3, /* "o03:yreel": flaw offset at the end of reeling */
    CORVANE_O04_a1install = 4, /* "o04:a1install": flaw height at the end of installation */
    CORVANE_O05_a2install = 5, /* "o05:a2install": flaw length at the end of installation */
    CORVANE_O06_yinstall = 6, /* "o06:yinstall": flaw offset at the end of installation */
    CORVANE_O07_a1ser = 7, /* "o07:a1ser": flaw height at the end of service */
    CORVANE_O08_a2ser = 8, /* "o08:a2ser": flaw length at the end of service */
    CORVANE_O09_yservi = 9, /* "o09:yservi": flaw offset at the end of service */
    CORVANE_O10_a1crit = 10, /* "o10:a1crit": critical flaw height */
    CORVANE_O11_a2crit = 11, /* "o11:a2crit": critical flaw length */
    CORVANE_O12_height = 12, /* "o12:height": initial flaw height of the case (properties element 63) */
    CORVANE_O13_twob = 13, /* "o13:twob": initial flaw length of the case (properties element 64) */
    CORVANE_O14_a1ratchet = 14, /* "o14:a1ratchet": flaw height at the end of ratcheting */
    CORVANE_O15_a2ratchet = 15, /* "o15:a2ratchet": flaw length at the end of ratcheting */
    CORVANE_O16_yratchet = 16, /* "o16:yratchet": flaw offset at the end of ratcheting */
    CORVANE_O17_a1crit = 17, /* "o17:a1crit": critical flaw height (the same value as element 10) */
    CORVANE_O18_a2crit = 18, /* "o18:a2crit": critical flaw length (the same value as element 11) */
    CORVANE_O19_ycrit = 19, /* "o19:ycrit": critical flaw offset */
    CORVANE_O20_a1Inst = 20, /* "o20:a1Inst": flaw height at ductile instability */
    CORVANE_O21_a2Inst = 21, /* "o21:a2Inst": flaw length at ductile instability */
    CORVANE_O22_yInst = 22, /* "o22:yInst": flaw offset at ductile instability */
    CORVANE_O23_Xload_init = 23, /* "o23:Xload_init": load factor at the initiation of tearing (option 14) */
    CORVANE_O24_Xload_crit = 24, /* "o24:Xload_crit": load factor at instability (option 14) */
    CORVANE_O25_a1tear = 25, /* "o25:a1tear": flaw height after ductile tearing */
    CORVANE_O26_a2tear = 26, /* "o26:a2tear": flaw length after ductile tearing */
    CORVANE_O27_a3tear = 27, /* "o27:a3tear": tear at the second crack tip of an embedded flaw */
    CORVANE_O28_ytear = 28, /* "o28:ytear": flaw offset after ductile tearing */
    CORVANE_O29_dat1 = 29, /* "o29:dat1": first tear length of option 15 */
    CORVANE_O30_dat2 = 30, /* "o30:dat2": second tear length of option 15 */
    CORVANE_O31_dat3 = 31, /* "o31:dat3": third tear length of option 15 */
    CORVANE_O32_Xinit_mem_stress = 32, /* "o32:Xinit_mem_stress": applied axial-force stress at the initiation load */
    CORVANE_O33_Xinit_bend_stress = 33, /* "o33:Xinit_bend_stress": applied pipe-bend stress at the initiation load */
    CORVANE_O34_Xinit_pressure_stress = 34, /* "o34:Xinit_pressure_stress": applied pressure at the initiation load */
    CORVANE_O35_Crit_mem_stress = 35, /* "o35:Crit_mem_stress": applied axial-force stress at the instability load */
    CORVANE_O36_Crit_bend_stress = 36, /* "o36:Crit_bend_stress": applied pipe-bend stress at the instability load */
    CORVANE_O37_Crit_pressure_stress = 37, /* "o37:Crit_pressure_stress": applied pressure at the instability load */
    CORVANE_O38_Acrit = 38, /* "o38:Acrit": critical flaw height of option 14 */
    CORVANE_O39_A2crit = 39, /* "o39:A2crit": critical flaw length (the same value as element 11) */
    CORVANE_O40_ycrit = 40, /* "o40:ycrit": critical flaw offset (the same value as element 19) */
    CORVANE_O41_Ainst = 41, /* "o41:Ainst": flaw height at instability of option 14 */
    CORVANE_O42_A2crit = 42, /* "o42:A2crit": critical flaw length (the same value as element 11) */
    CORVANE_O43_yinst = 43, /* "o43:yinst": flaw offset at instability (the same value as element 22) */
    CORVANE_O44_residual_max = 44, /* "o44:residual_max": largest value of the residual stress profile that the run used */
    CORVANE_O45_residual_min = 45 /* "o45:residual_min": smallest value of the residual stress profile that the run used */
};

/* ------------------------------------------------------------------------------------------------ */
/* `iout` elements (argument 54 of CORVANE_V4), library numbering 1..101 (caller index = element - 1). */
/* ------------------------------------------------------------------------------------------------ */

enum CorvaneIoutElement {
    CORVANE_IOUT_DEBUG = 1,            /* in-out: -1 writes the debug dump "ParamVals.txt"; copied back unchanged */
    CORVANE_IOUT_lstop = 2,            /* out: termination code of the run or search */
    CORVANE_IOUT_life = 3,             /* out, 3..5: periods (reels, load steps) completed in flaw stages 1..3 */
    CORVANE_IOUT_lflag = 6,            /* out, 6..8: termination code of each flaw stage */
    CORVANE_IOUT_lcode = 9,            /* out, 9..11: crack-type code of each flaw stage */
    CORVANE_IOUT_ntrans = 12,          /* out, 12..15: flaw-stage series (0..3) of FAD choice 1..4 */
    CORVANE_IOUT_nTrans_nCode = 16,    /* out, 16..27: crack code of each series, (4, 3) column-major */
    CORVANE_IOUT_ntrans_points = 28,   /* out, 28..39: points of each series, (4, 3) column-major */
    CORVANE_IOUT_SETUP_ERROR = 40,     /* out: set-up error code (CORVANE_SETUP_..), written only when the
                                          input check failed; the caller sets it to 0 before each call */
    CORVANE_IOUT_STOPPED = 41,         /* out: 1 when an internal stop ended the call, 0 otherwise
                                          (caller index 40) */
    CORVANE_IOUT_lcodeservice = 82,    /* out, 82..84: crack codes of the service phase (options 2, 6, 9) */
    CORVANE_IOUT_lcodereel = 86,       /* out, 86..88: crack codes of the reeling phase (options 2, 6, 9) */
    CORVANE_IOUT_lcodeinstall = 90     /* out, 90..92: crack codes of the installation phase (options 2, 6, 9) */
};

/* Codes in `lflag`(1) (`iout` element 6) of options 8, 9 and 12 when the allowable-flaw search ends on
 * a bound of its bracket instead of a root. The search's answer (`properties` element 200) is then the
 * bound itself: the bracket holds no flaw size at which the design life is just reached. */
enum CorvaneMaifsBoundCode {
    CORVANE_LFLAG_MAIFS_UPPER_BOUND = 301, /* even the largest admissible flaw lasts the design life:
                                              the result is the upper bound (0.825 t for a surface flaw;
                                              lower when a first stage that ends at once shrank it) */
    CORVANE_LFLAG_MAIFS_LOWER_BOUND = 302  /* even the smallest flaw (0.001 t) fails before the design
                                              life: the result is that lower bound */
};

/* Set-up error codes of CORVANE_V4 (`iout` element 40): a table or profile that is not strictly
 * increasing; the analysis did not run. The stress code of a curve (1, 3, ..., 15) also reports a
 * table of fewer than 2 points, and Ramberg-Osgood constants that give no curve (E, alpha or the
 * reference stress not above 0, or the exponent not above 1). A tabulated profile of no points
 * fails its position check (17, 18, 19). */
enum CorvaneSetupError {
    CORVANE_SETUP_OK = 0,
    CORVANE_SETUP_SERVICE_STRESS = 1,          /* service curve table: stresses */
    CORVANE_SETUP_SERVICE_STRAIN = 2,          /* service curve table: plastic strains */
    CORVANE_SETUP_REEL_STRESS = 3,             /* reeling curve table: stresses */
    CORVANE_SETUP_REEL_STRAIN = 4,             /* reeling curve table: plastic strains */
    CORVANE_SETUP_REEL_MONO_STRESS = 5,        /* pre-strained reeling curve table: stresses */
    CORVANE_SETUP_REEL_MONO_STRAIN = 6,        /* pre-strained reeling curve table: plastic strains */
    CORVANE_SETUP_RATCHET_STRESS = 7,          /* ratcheting curve table: stresses */
    CORVANE_SETUP_RATCHET_STRAIN = 8,          /* ratcheting curve table: plastic strains */
    CORVANE_SETUP_RATCHET_MONO_STRESS = 9,     /* pre-strained ratcheting curve table: stresses */
    CORVANE_SETUP_RATCHET_MONO_STRAIN = 10,    /* pre-strained ratcheting curve table: plastic strains */
    CORVANE_SETUP_CLAD_SERVICE_STRESS = 11,    /* clad service curve table: stresses */
    CORVANE_SETUP_CLAD_SERVICE_STRAIN = 12,    /* clad service curve table: plastic strains */
    CORVANE_SETUP_CLAD_REEL_STRESS = 13,       /* clad reeling curve table: stresses */
    CORVANE_SETUP_CLAD_REEL_STRAIN = 14,       /* clad reeling curve table: plastic strains */
    CORVANE_SETUP_CLAD_RATCHET_STRESS = 15,    /* clad ratcheting curve table: stresses */
    CORVANE_SETUP_CLAD_RATCHET_STRAIN = 16,    /* clad ratcheting curve table: plastic strains */
    CORVANE_SETUP_MEMBRANE_POSITIONS = 17,     /* tabulated membrane stress profile: positions */
    CORVANE_SETUP_PIPEBEND_POSITIONS = 18,     /* tabulated pipe-bend stress profile: positions */
    CORVANE_SETUP_RESIDUAL_POSITIONS = 19      /* tabulated residual stress profile (`NResidual` 1):
                                                  positions `xot` not strictly increasing */
};

/* Elements that `ErrCodes` needs (element 0 and one per check that can fail in one call). */
enum {
    CORVANE_ERRCODES_stress_strain_v3 = 7,
    CORVANE_ERRCODES_JR_curve_v3 = 11,
    CORVANE_ERRCODES_fatigue_growth_v3 = 7,
    CORVANE_ERRCODES_fatigue_growth_reel_v3 = 3,
    CORVANE_ERRCODES_load_scaling_v4 = 4,
    CORVANE_ERRCODES_BEND_SCF = 11,
    CORVANE_ERRCODES_weldscfs_v4 = 16
};

/* Code of a calculator call that an internal stop ended (Numerr 1). */
enum { CORVANE_CALC_STOPPED = 99 };

/* ------------------------------------------------------------------------------------------------ */
/* Analysis entry                                                                                   */
/* ------------------------------------------------------------------------------------------------ */

/* One calculation case. Bounds in brackets; (0:100) arrays hold 101 elements indexed 0..100, all
 * others are numbered from 1. Directions: in (read only), in-out (the library may change it and the
 * change stays visible), out (content on entry not used).
 *  - `integers` keeps, after the call: element 100 (aspect-ratio warning), 8, 10, 19, 23 (switched off
 *    by the consistency rules) and 3 (option 3 with FAD output and `nyears` 0);
 *  - `properties` keeps element 200 for options 8, 9, 12 and, for options 8 and 9, element 63 (and 64
 *    for a through-wall flaw) holding the allowable initial flaw size;
 *  - `cycles` and the other elements that the runs change while they work are put back before return;
 *  - the ratchet load columns (34..39) are rewritten for the analysis and put back before every
 *    return, also after a failed input check and after an internal stop, so they never reach the
 *    next case rewritten;
 *  - `xmembrane`, `smembrane` (`Nmembrane` 0) and `xpipebend`, `spipebend` (`Npipebend` 0) receive the
 *    computed weld profiles in elements 0..99.
 *
 * Refused inputs. These end the call through the internal stop (`iout` element 41 = 1; the values are
 * printed as by "%g"), so that no call returns normally with a result that is not a finite number:
 *  - before the input check, for options 1 to 15: wall (67) not above 0, diameter (69) not above twice
 *    the wall, clad thickness (101) not finite on a clad pipe:
 *      "[STOP.CORVANE_V4]: wall thickness must be above 0 and the outside diameter above twice the wall!"
 *  - before the input check, for every option: a point in use of a tabulated stress-strain curve (switch
 *    1, the first Npts points of both arrays; pre-strained curves only with the pre-strain switch, clad
 *    curves only on a clad pipe) or of a tabulated distribution (membrane and pipe bend with their
 *    switch not 0, residual with `NResidual` 1) that is not finite:
 *      "[STOP.CORVANE_V4]: stress_service(5) is inf, not a finite number!"
 *  - an option outside 1 to 15 (no run, outputs 12 and 13 only): `properties` 63, 64 or 70 not finite:
 *      "[STOP.CORVANE_V4]: flaw height, length and offset must be finite!"
 *  - options 1 to 15, after the input check, in this order:
 *    `properties` 40, 41, 47, 255, 259, 260 or 261 not finite:
 *      "[STOP.CORVANE_V4]: worst-case and residual stresses must be finite!"
 *    `properties` 63, 64 or 70 not finite: "[STOP.CORVANE_V4]: flaw height, length and offset must be finite!"
 *    a crack-type code other than 3, 4, 7 and 8:
 *      "[STOP.CORVANE_V4]: integers(11) nccode is 1500, not a crack-type code with a solution (3, 4, 7 or 8)!"
 *    an embedded flaw (code 7) whose offset is not between 0 and the wall (`www`, plus `ttclad` on a clad
 *    pipe), both excluded:
 *      "[STOP.CORVANE_V4]: properties(70) yyyshift is 0, outside the wall: an embedded flaw's offset lies
 *       between 0 and 20!"
 *    in each material set the option reads (its clad partner on a clad pipe), a Poisson's ratio outside
 *    0 to 0.5, or an elastic modulus, yield stress or toughness that is not a finite number above 0:
 *    service 1, 2, 6, 8 (clad 131, 132, 136, 138) for options 1, 2, 3, 5, 6, 8, 9; reeling 30, 31, 32, 34
 *    (clad 106, 107, 108, 110) for options 2, 4, 6, 7, 9; ratcheting 203, 204, 205, 207 (clad 215, 216,
 *    217, 219) for options 10 to 15:
 *      "[STOP.CORVANE_V4]: properties(131) pois_clad is 1e+06, a Poisson's ratio outside 0 to 0.5!"
 *      "[STOP.CORVANE_V4]: properties(8) xkc is nan, not a finite number above 0!"
 *    a load, cycle count, scale factor, growth-law constant or strain the option reads that is not finite:
 *      "[STOP.CORVANE_V4]: cycles(3) is nan, not a finite number!"
 *      "[STOP.CORVANE_V4]: properties(43) cyclic_factor is inf, not a finite number!"
 *    and a negative cycle count or factor on the cycles (`cycles`, `cycles_install`, 83, 84):
 *      "[STOP.CORVANE_V4]: cycles(5) is -1, a negative number of cycles!"
 *    service spectrum (options 1, 2, 5, 6, 8, 9): `cycles` and arguments 28..33 over `nblock` blocks,
 *    `properties` 23..27, 40..43, 53..62, 84, 255, 256 (clad 139..153); installation spectrum (2, 6, 9):
 *    arguments 21..27 over `nblock_install` blocks, 48..52, 71..86, 257, 258 (clad 116..130); ratchet
 *    spectrum (10, 11, 12): arguments 34..39 over the blocks the run reads, 225..239, 263..268, 273..278
 *    (clad 240..254); reeling strain (2, 4, 6, 7, 9, and 3 with `nreelflag` 1): `reel_strain_array`
 *    1..`Nstrain_steps` in history mode (`Nhistory` not 0 for the reeling options, 1 for option 3),
 *    else `spoolOD` (66) with `Nspool` 1, else `efiber` (65); option 3 also `endcap_force` (262) and,
 *    with `nreelflag` 1, the reeling modulus and yield stress (31, 32; clad 107, 108) above 0;
 *    before any of these, a count outside the array it indexes, or whose arithmetic overflows:
 *    `nblock` (18) and `nblock_install` (17) outside 0 to 1000 for the options with those spectra,
 *    `Nstrain_steps` (59) in history mode outside 0 to 100 (option 3: 1 to 100), `nreels` (5) of
 *    options 2, 6 and 9 outside 0 to 1073741823 (2 nreels half-cycles, in either strain mode),
 *    `nyears` (7) outside 1 to CORVANE_PERIODS for options 5 and 6 and outside 1 to
 *    CORVANE_MAIFS_DESIGN_LIFE for options 8 and 9, and the design life of option 12, `N_Nrepeats` (69)
 *    with `Nrepeat` (65) 0, else `Nblock_ratchet` (63), outside 1 to CORVANE_MAIFS_RATCHET_DESIGN_LIFE:
 *      "[STOP.CORVANE_V4]: integers(59) Nstrain_steps is 102, outside 0 to 100 (reel_strain_array)!"
 *      "[STOP.CORVANE_V4]: integers(7) nyears is 999, outside 1 to 998 (the design lives an allowable flaw
 *       search can check: its trial runs go past the design life, within the 1000 periods a growth run
 *       covers)!"
 *      "[STOP.CORVANE_V4]: integers(69) N_Nrepeats is 0, outside 1 to 990 (the design lives a ratcheting
 *       allowable flaw search can check: each trial runs 10 blocks more, within the 1000 the load columns
 *       hold)!"
 *  - in the input check, for every option: weld cap or root width over the wall (44, 45 over 67, plus 101
 *    on a clad pipe) that is negative or not finite:
 *      "[STOP.weld_scf_setup]: weld cap and root widths over the wall thickness must be finite and not
 *       below 0! (cap -15, root 8, wall 20)"
 *  - during the run: a reeling curve whose stresses are too large to be searched to the root tolerance
 *    (a reeling modulus of 1e300 builds one), option-13 loads under which the tear swallows every trial
 *    flaw within reach (200 trials in a row):
 *      "[STOP.findroot1]: curve stresses near 1.65166e+32 are spaced wider than the tolerance 0.001!"
 *      "[STOP.crit_size_ductile]: the stable tear exceeds the trial flaw in 200 trials up to a size of
 *       0.000978225: no initial flaw tears to instability under these loads!"
 *    or a flaw size that overflows:
 *      "[STOP.growth_integrate]: flaw depth, half-length and offset (nan, nan, nan) in period 1 are not all
 *       finite numbers: the growth overflowed!"
 *    (A load history whose periods ask for more sub-steps than one call may integrate is no stop: the
 *    flaw stage ends with termination code 203 in `lflag` and `lstop`, and an allowable-flaw search
 *    counts that trial size as failing.)
 *  - after the run: a result that is not finite (`outputs`, the damage tables over `nblock` blocks, the
 *    FAD arrays): "[STOP.CORVANE_V4]: result AssessPoint(5) is nan, not a finite number!"
 *  - a debug dump or FAD details file that cannot be created or written ("[STOP.<channel>]", the file
 *    and the system's reason): "[STOP.709]: cannot write /data/FAD_FM_Parameters.txt: Permission denied" */
CORVANE_API void CORVANE_V4(
    int32_t* integers,                      /*  1 (100)     in-out */
    double* properties,                     /*  2 (300)     in-out */
    const double* stress_service,           /*  3 (0:100)   in: service table, true stresses */
    const double* plstrain_service,         /*  4 (0:100)   in: service table, plastic strains */
    const double* stress_reel,              /*  5 (0:100)   in: reeling and installation table */
    const double* plstrain_reel,            /*  6 (0:100)   in */
    const double* stress_service_clad,      /*  7 (0:100)   in: clad service table */
    const double* plstrain_service_clad,    /*  8 (0:100)   in */
    const double* stress_reel_clad,         /*  9 (0:100)   in: clad reeling table */
    const double* plstrain_reel_clad,       /* 10 (0:100)   in */
    const double* stress_ratchet,           /* 11 (0:100)   in: ratcheting table */
    const double* plstrain_ratchet,         /* 12 (0:100)   in */
    const double* stress_ratchet_clad,      /* 13 (0:100)   in: clad ratcheting table */
    const double* plstrain_ratchet_clad,    /* 14 (0:100)   in */
    const double* reel_monostress,          /* 15 (0:100)   in: pre-strained reeling table */
    const double* reel_monoplstrain,        /* 16 (0:100)   in */
    const double* ratchet_monostress,       /* 17 (0:100)   in: pre-strained ratcheting table */
    const double* ratchet_monoplstrain,     /* 18 (0:100)   in */
    const double* reel_strain_array,        /* 19 (100)     in: reeling strain of each reel step, percent */
    double* cycles,                         /* 20 (1000)    in: service cycles per block (changed and put
                                                            back during options 8 and 9) */
    const double* cycles_install,           /* 21 (1000)    in: installation cycles per block */
    const double* ssmaxinstall_tension,     /* 22 (1000)    in */
    const double* ssmininstall_tension,     /* 23 (1000)    in */
    const double* ssmaxinstall_pipebend,    /* 24 (1000)    in */
    const double* ssmininstall_pipebend,    /* 25 (1000)    in */
    const double* ssmaxinstall_pressure,    /* 26 (1000)    in */
    const double* ssmininstall_pressure,    /* 27 (1000)    in */
    const double* ssmax_tension,            /* 28 (1000)    in */
    const double* ssmin_tension,            /* 29 (1000)    in */
    const double* ssmax_pipebend,           /* 30 (1000)    in */
    const double* ssmin_pipebend,           /* 31 (1000)    in */
    const double* ssmax_pressure,           /* 32 (1000)    in */
    const double* ssmin_pressure,           /* 33 (1000)    in */
    double* ssmaxratchet_tension,           /* 34 (1000)    in-out */
    double* ssminratchet_tension,           /* 35 (1000)    in-out */
    double* ssmaxratchet_pipebend,          /* 36 (1000)    in-out */
    double* ssminratchet_pipebend,          /* 37 (1000)    in-out */
    double* ssmaxratchet_pressure,          /* 38 (1000)    in-out */
    double* ssminratchet_pressure,          /* 39 (1000)    in-out */
    double* xmembrane,                      /* 40 (0:100)   in-out: membrane profile positions x/t */
    double* smembrane,                      /* 41 (0:100)   in-out: membrane stresses */
    double* xpipebend,                      /* 42 (0:100)   in-out: pipe-bend profile positions x/t */
    double* spipebend,                      /* 43 (0:100)   in-out: pipe-bend stresses */
    const double* xot,                      /* 44 (0:100)   in: residual stress positions x/t */
    const double* Residual,                 /* 45 (0:100)   in: residual stresses */
    double* outputs,                        /* 46 (100)     out: scalar results (CORVANE_O..) */
    double* DamageHeight,                   /* 47 (3, 1000) out: damage % per stage and service block */
    double* DamageLength,                   /* 48 (3, 1000) out */
    double* DamageHeightInstall,            /* 49 (3, 1000) out: installation stage (options 2, 6, 9) */
    double* DamageLengthInstall,            /* 50 (3, 1000) out */
    double* FacCurves,                      /* 51 (4, 2, 2, 3, 3, 100) out: FAD curves */
    double* AssessPoint,                    /* 52 (4, 2, 3, 3, 1000)   out: assessment points */
    double* ValsMax,                        /* 53 (4, 2, 3, 3)         out: plot limits */
    int32_t* iout);                         /* 54 (101)     in-out: status vector (CORVANE_IOUT_..) */

/* ------------------------------------------------------------------------------------------------ */
/* Version text                                                                                     */
/* ------------------------------------------------------------------------------------------------ */

/* Writes exactly the 30 characters "V4.03.13 ORVEL-FAD 30JUN2017  " into version[0..29]: no
 * terminating zero, nothing beyond the 30th character. Reads nothing, keeps no state, cannot fail. */
CORVANE_API void CorvaneVersionV4(char* version);

/* ------------------------------------------------------------------------------------------------ */
/* Last internal stop                                                                               */
/* ------------------------------------------------------------------------------------------------ */

/* Copies the message of the last internal stop (see the top of this file) into buffer.
 * On entry *length is the size of buffer in characters. The first min(*length, message length)
 * characters receive the message and the rest of the buffer, up to *length, is filled with blanks
 * (fixed-length text, no terminating zero). On return *length holds the full message length, which
 * may exceed the buffer (the copy is then cut); 0 means that the last call did not stop.
 * With *length 0 or below, or a null buffer, nothing is copied and only the length is returned. */
CORVANE_API void CorvaneLastStopV4(char* buffer, int32_t* length);

/* ------------------------------------------------------------------------------------------------ */
/* Stand-alone calculators                                                                          */
/* ------------------------------------------------------------------------------------------------ */
/* Common frame:
 *  EchoFlag  in:  0 writes an echo listing of inputs, outputs and error codes on output channel 50
 *                 (file "fort.50" in the current folder); any other value writes nothing;
 *  Numerr    out: number of failed input checks of this call (0: inputs acceptable);
 *  ErrCodes  out: indexed from 0; element 0 is set to 0, elements 1..Numerr hold the codes in check
 *                 order, higher elements are not touched (size: CORVANE_ERRCODES_..).
 * Nothing is computed, and the outputs keep their content, while an input error stands. A check also
 * fails a value that is not finite. Checks of a second stage run only when the first found no error.
 * The listing (EchoFlag 0) has four sections: inputs, outputs (only when Numerr is 0), error codes and
 * the meaning of every code of the calculator; lines end with carriage return and line feed. The file
 * is written from its start by the first listing after a close; fatigue_growth_v3 and
 * fatigue_growth_reel_v3 leave it open, so the next listing is appended; the others close it.
 * An internal stop ends the call with Numerr 1 and ErrCodes(1) = 99 (CORVANE_CALC_STOPPED): the
 * message is kept for CorvaneLastStopV4, no listing is written and channel 50 is closed. So does an
 * input whose result is not a finite number (a growth rate or J that overflows, a factor that is not a
 * number): "[STOP.fatigue_growth_reel_v3]: result dadn(6) is inf, not a finite number!"; the outputs
 * then hold what the computation wrote.
 * Codes per calculator (the interactive program finds their texts at the offset given with each). */

/* 100-point true stress / plastic strain material curve from Ramberg-Osgood constants or a table.
 * Codes (texts at 10000 + code): 1 elmod <= 0; 2 alpha <= 0; 3 beta <= 0; 4 sigo < 0;
 * tabulated: 5 a stress < 0, else 6 stresses not increasing; 7 a plastic strain < 0, else 8 plastic
 * strains not increasing; 11 fewer than 2 or more than 101 rows (in place of 5 to 8);
 * Ramberg-Osgood: 9 0 < beta <= 1; 10 sigo = 0; 12 (second stage) the curve would start beyond a
 * plastic strain of 0.2; second stage, in place of 12: 13 (constants) or 14 (table) the curve's stresses
 * are too large to step in double precision. At most 6 codes. */
CORVANE_API void stress_strain_v3(
    const int32_t* EchoFlag, int32_t* Numerr, int32_t* ErrCodes,
    const int32_t* nramos,                  /*  4 in: 1 tabulated curve, else Ramberg-Osgood constants */
    const double* elmod,                    /*  5 in: elastic modulus E */
    const double* alpha,                    /*  6 in: Ramberg-Osgood coefficient */
    const double* beta,                     /*  7 in: Ramberg-Osgood exponent */
    const double* sigo,                     /*  8 in: Ramberg-Osgood reference stress */
    int32_t* npts,                          /*  9 in-out: table rows 0..101; 100 after a Ramberg-Osgood build */
    const double* stress_table,             /* 10 (0:100) in: table stresses */
    const double* plstrain_table,           /* 11 (0:100) in: table plastic strains */
    double* stress_curve,                   /* 12 (0:100) out: curve stresses, elements 0..99 */
    double* plstrain_curve);                /* 13 (0:100) out: curve plastic strains, elements 0..99 */

/* 100-point J-R tearing resistance curve, bilinear or power law: J at each tear length is the
 * resistance that the tearing analyses use for the same constants.
 * Codes (texts at 11000 + code): 1 pois < 0; 2 pois > 0.5; 3 elmod <= 0; 4 yield <= 0;
 * 5 toughness <= 0; 6 aj1 <= 0; 7 damax <= 0; 8 coefJR <= 0; 9 expJR <= 0 (all nine whatever the
 * form); 10 Npowerlaw other than 0 or 1. */
CORVANE_API void JR_curve_v3(
    const int32_t* EchoFlag, int32_t* Numerr, int32_t* ErrCodes,
    const int32_t* munits,                  /*  4 in: 1 Metric (tear lengths in mm), else English */
    const int32_t* Npowerlaw,               /*  5 in: 0 bilinear, 1 power law, else nothing computed */
    const double* pois,                     /*  6 in: Poisson's ratio */
    const double* elmod,                    /*  7 in: Young's modulus */
    const double* yield,                    /*  8 in: yield stress */
    const double* toughness,                /*  9 in: fracture toughness (K terms) */
    const double* aj1,                      /* 10 in: bilinear slope dJ/da */
    const double* damax,                    /* 11 in: saturation tear length */
    const double* coefJR,                   /* 12 in: power-law coefficient */
    const double* expJR,                    /* 13 in: power-law exponent */
    double* Deltatear,                      /* 14 (100) out: tear lengths */
    double* JR);                            /* 15 (100) out: J at those tear lengths */

/* Two-segment fatigue crack-growth rate curve with threshold, delta K = 1..100; each rate comes from
 * the segment of the delta K written beside it.
 * Codes (texts at 12000 + code): 3 Alow <= 0; 4 explow <= 0; 3 Ahigh <= 0; 4 exphigh <= 0;
 * 5 exphigh = explow; 6 DKthresh < 0; second stage (DKtrans written first): 9 DKthresh >= DKtrans. */
CORVANE_API void fatigue_growth_v3(
    const int32_t* EchoFlag, int32_t* Numerr, int32_t* ErrCodes,
    const double* DKthresh,                 /*  4 in: threshold range */
    const double* Alow,                     /*  5 in: low-segment coefficient */
    const double* explow,                   /*  6 in: low-segment exponent */
    const double* Ahigh,                    /*  7 in: high-segment coefficient */
    const double* exphigh,                  /*  8 in: high-segment exponent */
    double* DKtrans,                        /*  9 out: range where both segments give the same rate */
    double* DeltaK,                         /* 10 (100) out: stress-intensity ranges */
    double* dadn);                          /* 11 (100) out: growth rates */

/* One-segment (reeling) fatigue crack-growth rate curve, delta K = 1..100.
 * Codes (texts at 12000 + code): 1 Ahigh <= 0; 2 exphigh <= 0. */
CORVANE_API void fatigue_growth_reel_v3(
    const int32_t* EchoFlag, int32_t* Numerr, int32_t* ErrCodes,
    const double* Ahigh,                    /*  4 in: coefficient */
    const double* exphigh,                  /*  5 in: exponent */
    double* DeltaK,                         /*  6 (100) out */
    double* dadn);                          /*  7 (100) out */

/* Scales mean stress, stress range and cycles of a load spectrum block by block.
 * Codes (texts at 60000 + 10 x code): 1 nblocks > 1000; 2 nblocks < 1; 3 cyclic_factor <= 0;
 * 4 cycles_factor <= 0. With an error the listing holds the error sections alone. */
CORVANE_API void load_scaling_v4(
    const int32_t* EchoFlag, int32_t* Numerr, int32_t* ErrCodes,
    const double* smean_factor,             /*  4 in: factor on the mean stress */
    const double* cyclic_factor,            /*  5 in: factor on the stress range */
    const double* cycles_factor,            /*  6 in: factor on the cycles */
    const double* ssmax_mem,                /*  7 (1000) in */
    const double* ssmin_mem,                /*  8 (1000) in */
    const double* ssmax_bend,               /*  9 (1000) in */
    const double* ssmin_bend,               /* 10 (1000) in */
    const double* ssmax_press,              /* 11 (1000) in */
    const double* ssmin_press,              /* 12 (1000) in */
    const double* ccycles,                  /* 13 (1000) in */
    const int32_t* nblocks,                 /* 14 in: blocks in use, 1..1000 */
    double* smax_mem,                       /* 15 (1000) out */
    double* smin_mem,                       /* 16 (1000) out */
    double* smax_bend,                      /* 17 (1000) out */
    double* smin_bend,                      /* 18 (1000) out */
    double* smax_press,                     /* 19 (1000) out */
    double* smin_press,                     /* 20 (1000) out */
    double* cycles);                        /* 21 (1000) out */

/* Weld-toe through-wall stress profiles for a unit membrane and a unit pipe-bend stress: the profiles
 * of the analysis set-up for the same vectors, or the user's tables, resampled at x/t = i/99.
 * Codes (texts at 13000 + code): 1 www <= 0; 2 pipeOD <= 0; 3 weldcap < 0; 4 weldroot < 0;
 * 5 scf_OD < 1; 15 SCF_ID < 1; a tabulated membrane profile (Nmembrane not 0): 19 fewer than 2 or
 * more than 101 points, else with Nmembrane 1: 9 a position < 0, 12 a position > 1, 6 positions not
 * increasing; the same for the pipe-bend profile with 20, 11, 14, 8; the residual table (NResidual 1):
 * 21 more than 101 points, else 16, 17, 18. Second stage: 22 pipeOD not above the smaller wall with
 * Nbend not 0, 23 NFlaw_Growth outside 1..8 (both for a computed profile); 6 and 8 for tables of
 * another switch whose positions are not increasing. */
CORVANE_API void weldscfs_v4(
    const int32_t* EchoFlag, int32_t* Numerr, int32_t* ErrCodes,
    const int32_t* integers,                /*  4 (100) in */
    const double* properties,               /*  5 (300) in */
    const double* xot,                      /*  6 (0:100) in: residual positions x/t */
    const double* Residual,                 /*  7 (0:100) in: residual stresses (listed only) */
    const double* xmembrane,                /*  8 (0:100) in */
    const double* smembrane,                /*  9 (0:100) in */
    const double* xpipebend,                /* 10 (0:100) in */
    const double* spipebend,                /* 11 (0:100) in */
    double* xt_out,                         /* 12 (0:100) out: positions i/99, elements 0..99 */
    double* smembrane_out,                  /* 13 (0:100) out: membrane profile, elements 0..99 */
    double* spipebend_out);                 /* 14 (0:100) out: pipe-bend profile, elements 0..99 */

/* Bend stress concentration factors at the weld cap (outer surface) and root (inner surface):
 * Nbend 0 hands back scf_OD and SCF_ID; otherwise the DNV-RP-C203 factors of a circumferential butt
 * weld with misalignment and thickness transition, as the analysis set-up computes them. The specified
 * factors are written before the checks, so they stand after a call with an error.
 * Codes (texts at 70000 + code): 1 weldcap < 0; 2 weldroot < 0; 3 weldcap < weldroot; 4 www <= 0;
 * 5 ttclad < 0; 6 pipeOD <= 0; 7 scf_OD < 1; 8 SCF_ID < 1; 9 Tthick <= 0; 11 delta < 0;
 * second stage with Nbend not 0: 12 pipeOD not above the smaller wall thickness. */
CORVANE_API void BEND_SCF(
    const int32_t* EchoFlag, int32_t* Numerr, int32_t* ErrCodes,
    const int32_t* integers,                /*  4 (100) in */
    const double* properties,               /*  5 (300) in */
    double* SSCF_OD,                        /*  6 out: factor at the weld cap */
    double* SSCF_ID);                       /*  7 out: factor at the weld root */

#ifdef __cplusplus
}  /* extern "C" */
#endif

#endif /* CORVANE_H */
