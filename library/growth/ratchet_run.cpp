/*
 * Grows one crack-like flaw in a pipe wall through a sequence of load blocks and can record a
 * failure-assessment history on the way. A single Run object carries inputs, sizes, loads and
 * pointers to the caller's arrays, so the helpers pass results to each other through it. Inputs
 * are read and converted once; then each block sets its loads and stress profiles, takes one
 * growth step and, if asked, writes its assessment row. A positive status ends the stage: the run
 * either finishes or reruns the same block as a new stage with a recharacterised flaw. Steps must
 * keep this order, since each reads what the one before left in Run.
 */
#include "growth/ratchet_run.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "collapse_j/assessment.hpp"
#include "collapse_j/crack_front.hpp"
#include "collapse_j/reel_tip.hpp"
#include "core/elements.hpp"
#include "core/flaw_limits.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "growth/history.hpp"
#include "growth/ratchet_step.hpp"
#include "growth/service_run.hpp"
#include "growth/services.hpp"
#include "growth/yield_profile.hpp"

namespace corvane {

namespace {

using Law = GrowthLaw;

// J-R data of one material in the working length unit.
struct JR {
    // The resistance line is aj0 + aj1 * growth, with aj0 chosen so that it passes through jmat at
    // growth dai.
    double jmat, dai, aj0, aj1, damax, coef, exp;
    int npowerlaw;
};

// jmat is the plane-strain J of the toughness and dai the blunting growth at that J. With
// toughness 100, pois 0.3, elmod 200000, sy 500 and aj1 100, jmat is 0.91 * 10000 / 200000 =
// 0.0455, dai is 0.0000455 and aj0 is 0.0455 - 0.00455 = 0.04095. Only damax is multiplied by u;
// jmat and dai take their unit from toughness, modulus and yield. elmod and sy must not be zero.
JR jr_data(double toughness, double pois, double elmod, double sy, double aj1, double damax, int npowerlaw,
           double coef, double exp, double u)
{
    JR r{};
    r.jmat = (1.0 - pois * pois) * toughness * toughness / elmod;
    r.dai = r.jmat / (2.0 * sy);
    r.aj1 = aj1;
    r.aj0 = r.jmat - aj1 * r.dai;
    r.damax = damax * u;
    r.coef = coef;
    r.exp = exp;
    r.npowerlaw = npowerlaw;
    return r;
}

using Material = RatchetMaterial;

JrCurve jr_curve(const JR& j)
{
    return {.dai = j.dai,
            .j1c = j.jmat,
            .aj0 = j.aj0,
            .aj1 = j.aj1,
            .damax = j.damax,
            .npowerlaw = j.npowerlaw,
            .coefJR = j.coef,
            .expJR = j.exp};
}

// One history row of a (3, 0:1000, 3) array, bounds checked.
double& hist(double* h, int stage, int n, int k)
{
    // Callers pass stage and k counted from 1 and n as the block number, counted from 0. The range
    // is tested before the offset is formed, because the offset alone cannot show a bad index.
    if (!StageHistory::in_range(stage, n, k)) history_index_stop();
    return h[StageHistory::offset(stage, n, k)];
}

double& offset_row(double* h, int n, int k)
{
    if (!OffsetHistory::in_range(n, k)) history_index_stop();
    // Column order: blocks run from 0 within a column and columns count from 1, so block 5 of
    // column 2 sits at kHistoryPoints + 5. There is no stage index, so a block rerun in a later
    // stage shares its row.
    return h[n + kHistoryPoints * (k - 1)];
}

int& stage_int(int* v, int stage)
{
    // Stages count from 1 while the arrays start at 0, so stage 1 is v[0]; stage 0, the value
    // before the first stage starts, is refused.
    if (stage < 1 || stage > kHistoryStages) history_index_stop();
    return v[stage - 1];
}

// Flaw size: a (depth, half-height, half-length), c (half-length), second-tip depth, y (offset).
struct Size {
    double a = 0, c = 0, a2 = 0, y = 0;
};

// Working storage of one run (the frame's, allocated by the run).
struct RunWork {
    // The load arrays hold block j at index j - 1; block 0 has no entry because its loads come
    // from the worst-case values.
    double tmax[kMaxBlocks], tmin[kMaxBlocks], bmax[kMaxBlocks], bmin[kMaxBlocks];
    double ecmax[kMaxBlocks], ecmin[kMaxBlocks], pmax[kMaxBlocks], pmin[kMaxBlocks];
    double stage_residual[101], relaxed[101], scratch_residual[101];
    double total[101], primary[101];
    double j_total[101], j_primary[101];
    // Assessment values of the phases last computed (case-1 rows repeat them).
    double k[3], kmat[3], j[3], jr[3], lr[3], kr[3];
    RatchetCycleState cycle;  // the cycle step's state from block to block of a stage
};

// What the block steps share.
struct Run {
    // Caller's arrays.
    int* integers;
    // These point at the caller's stress-strain arrays, not at copies, so when the run overwrites
    // those arrays at block 1 the helpers see the new curve at once.
    double* curve_s;
    double* curve_p;
    const double *shifted_s, *shifted_p, *xpos;
    double *membrane, *bend, *further;
    double *size_history, *lr_history, *kr_history, *offset_history, *fad_kr, *fad_lr;
    double *k_history, *kmat_history, *j_history, *jmat_history;
    int *life, *lflag, *lcode, *first_point, *last_point, *work_flags;
    // status and lstop refer to the caller's output words, so a value set by a step is visible
    // outside without a copy at the end.
    int& status;
    int& lstop;
    RunWork& w;
    const GrowthServices& svc;
    int& run_status = g::run_status;  // the run status word the steps read and set

    int ioption = 0, ntransition = 0, nfad = 0, nmono = 0, nccode0 = 0, nembedded = 0, nclad = 0, nshakedown = 0;
    int nelastic = 0, n = 0;
    // Lengths hold the input unit after read_inputs and the working unit after prepare; u is the
    // factor between them and also converts results back on output.
    double u = 1.0, t = 0, tc = 0, rm = 0, ri = 0, ro = 0, endcap_force = 0, scf_od = 0;
    Material base{}, clad{};
    JR jr_base{}, jr_clad{};
    // law and law_clad are the pair in use. The outer and inner pairs wait until an embedded flaw
    // becomes a surface flaw and then replace them.
    Law law{}, law_clad{}, outer{}, outer_clad{}, inner{}, inner_clad{};
    double sworst_t = 0, sworst_b = 0, sworst_p = 0, ec0 = 0;
    double sy_mix = 0, e_mix = 0, nu_mix = 0, eprime = 0;
    // nccode is the current flaw case and changes at a transition, while nccode0 keeps the case
    // asked for. stage counts from 1, and first_block is the block at which the current stage
    // begins.
    int nccode = 0, points = 0, stage = 0, first_block = 0;
    std::string word{}, variant{};
    // cur is the size after the latest step, fat the separate size handed from one growth step to
    // the next, and start the size before the block in hand, kept so that a transition can go back
    // to it.
    Size cur{}, fat{}, start{};
    double tear[3] = {0.0, 0.0, 0.0};
    // peak is the largest load sum so far and relaxed_resultant belongs to the relaxed residual of
    // that peak, so the two must change together.
    double peak = 0.0, relaxed_resultant = 0.0, membrane_resultant = 0.0;
    // Loads of the block in hand (maxima are the FAD's worst-case loads).
    double tmax = 0, tmin = 0, bmax = 0, bmin = 0, ecmax = 0, ecmin = 0, pmax = 0, pmin = 0;
};

// Declared as not returning, so stop_message has to end the run. The range is spelled out in the
// text and must follow any change of kMaxBlocks.
[[noreturn]] void refuse_block_count(int n)
{
    char text[200];
    std::snprintf(text, sizeof text,
                  "[STOP.ratchet_growth_run]: %d ratchet blocks asked for; a ratcheting run covers 0 to 1000 "
                  "blocks!",
                  n);
    stop_message(text);
}

// Copies the controls and properties into Run without any unit conversion; prepare must follow
// before a length or growth law is used.
void read_inputs(Run& r, const int* integers, const double* properties)
{
    r.ioption = el(integers, CORVANE_I02_ioption);
    r.ntransition = el(integers, CORVANE_I03_ntransition);
    r.nfad = el(integers, CORVANE_I04_NFAD_control);
    r.nmono = el(integers, CORVANE_I10_nratchet_mono_curve);
    r.nccode0 = el(integers, CORVANE_I11_nccode);
    r.nembedded = el(integers, CORVANE_I32_Nembedded);
    r.nclad = el(integers, CORVANE_I34_Nclad);
    r.nshakedown = el(integers, CORVANE_I57_NShakedown);
    r.nelastic = el(integers, CORVANE_I66_Nelastic);
    const int nrepeat = el(integers, CORVANE_I65_Nrepeat);
    // A zero repeat switch means one cycle repeated, with its own count; otherwise the number of
    // listed blocks is used.
    r.n = nrepeat == 0 ? el(integers, CORVANE_I69_N_Nrepeats) : el(integers, CORVANE_I63_Nblock_ratchet);
    // Checked here because later loops write r.n entries into arrays of kMaxBlocks. Zero is
    // allowed and leaves only block 0 to run.
    if (r.n < 0 || r.n > kMaxBlocks) refuse_block_count(r.n);

    const double www = el(properties, CORVANE_P67_www), od = el(properties, CORVANE_P69_pipeOD);
    const double ttclad = el(properties, CORVANE_P101_ttclad);
    // Cladding adds to the wall. With www 20, ttclad 3 and od 323, t is 23, ro 161.5, ri 138.5 and
    // rm 150. Without cladding tc is 0, whatever the property holds.
    r.t = r.nclad == 1 ? www + ttclad : www;
    r.tc = r.nclad == 1 ? ttclad : 0.0;
    r.ro = od / 2.0;
    r.ri = r.ro - r.t;
    r.rm = (od - r.t) / 2.0;
    r.scf_od = el(properties, CORVANE_P46_scf_OD);
    r.base = {.E = el(properties, CORVANE_P204_E_ratchet),
              .pois = el(properties, CORVANE_P203_pois_ratchet),
              .sy = el(properties, CORVANE_P205_yield_ratchet),
              .su = el(properties, CORVANE_P206_ult_ratchet)};
    r.clad = {.E = el(properties, CORVANE_P216_E_ratchet_clad),
              .pois = el(properties, CORVANE_P215_pois_ratchet_clad),
              .sy = el(properties, CORVANE_P217_yield_ratchet_clad),
              .su = el(properties, CORVANE_P218_ult_ratchet_clad)};
    r.law = growth_law_at(properties, CORVANE_P225_dkth_ratchet);
    r.outer = growth_law_at(properties, CORVANE_P230_dkth_ratchet_outer);
    r.inner = growth_law_at(properties, CORVANE_P235_dkth_ratchet_inner);
    r.law_clad = growth_law_at(properties, CORVANE_P240_dkth_ratchet_clad);
    r.outer_clad = growth_law_at(properties, CORVANE_P245_dkth_ratchet_outer_clad);
    r.inner_clad = growth_law_at(properties, CORVANE_P250_dkth_ratchet_inner_clad);
    // Worst-case loads make up block 0. Unlike the listed blocks they are used as given, without
    // the mean and cyclic factors.
    r.sworst_t = el(properties, CORVANE_P263_sworst_tension_ratchet);
    r.sworst_b = el(properties, CORVANE_P264_sworst_pipebend_ratchet);
    r.sworst_p = el(properties, CORVANE_P265_sworst_pressure_ratchet);
    r.endcap_force = el(properties, CORVANE_P266_endcap_force_ratchet);
}

// Units, tables, loads, laws, toughness and the flaw in the working length unit.
void prepare(Run& r, const int* integers, const double* properties, const double* const* columns)
{
    // The table ratio and the end-cap area ratio below are formed from unscaled lengths. They are
    // pure ratios, so the unit drops out, but od and r.t must still be in the same unit when they
    // are divided.
    RunWork& w = r.w;
    const double od = el(properties, CORVANE_P69_pipeOD);
    r.nccode = r.nccode0;
    // Case 8 builds no tables; case 4 takes set 2 and the others set 1. The diameter-to-thickness
    // ratio is held between 10 and 50: 323 / 23 gives 14.04 and passes, while 1000 / 15 gives 66.7
    // and becomes 50.
    if (r.nccode != 8) r.svc.build_tables(r.nccode == 4 ? 2 : 1, std::clamp(od / r.t, 10.0, 50.0));
    set_case_words(r.nccode, r.word, r.variant);
    // Option 11 ends at its first stop, so transitions are switched off for it.
    if (r.ioption == 11) r.ntransition = 0;
    // The factor is also published as a global, so it has to be set before any step that reads it
    // there.
    r.u = el(integers, CORVANE_I01_munits) == 0 ? 1.0 : 0.001;
    g::length_unit_factor = r.u;
    const double scale = el(integers, CORVANE_I01_munits) == 0 ? 1.0 : 1000.0;

    // End-cap stresses of the rows and of block 0.
    const double ratio = r.ri * r.ri / (r.ro * r.ro - r.ri * r.ri);
    // The ratio is bore area over wall area: ri 138.5 and ro 161.5 give 19182.25 / 6900 = 2.78, so
    // pressure 10 with force factor 1 gives 27.8. The loop covers all kMaxBlocks rows, not just
    // r.n, so both pressure columns must be that long.
    for (int j = 0; j < kMaxBlocks; ++j) {
        w.ecmax[j] = r.endcap_force * ratio * columns[4][j];
        w.ecmin[j] = r.endcap_force * ratio * columns[5][j];
    }
    r.ec0 = r.endcap_force * ratio * r.sworst_p;
    // Only the two coefficients carry a growth length and are converted, by the same factor as the
    // lengths. All six laws are done here because a transition swaps them in without converting.
    for (Law* l : {&r.law, &r.outer, &r.inner, &r.law_clad, &r.outer_clad, &r.inner_clad}) {
        l->clow /= scale;
        l->chigh /= scale;
    }
    r.points = crack_front_point_count(r.nccode);

    const double u = r.u;
    // Needs r.u, which is set above. The clad data are filled in the same way even when there is
    // no cladding.
    r.jr_base = jr_data(el(properties, CORVANE_P207_tough_ratchet), r.base.pois, r.base.E, r.base.sy,
                        el(properties, CORVANE_P201_aj1_ratchet), el(properties, CORVANE_P202_damax_ratchet),
                        el(integers, CORVANE_I45_Npowerlaw_ratchet), el(properties, CORVANE_P208_coefJR_ratchet),
                        el(properties, CORVANE_P209_expJR_ratchet), u);
    r.jr_clad =
        jr_data(el(properties, CORVANE_P219_tough_ratchet_clad), r.clad.pois, r.clad.E, r.clad.sy,
                el(properties, CORVANE_P213_aj1_ratchet_clad), el(properties, CORVANE_P214_damax_ratchet_clad),
                el(integers, CORVANE_I50_Npowerlaw_ratchet_clad), el(properties, CORVANE_P220_coefJR_ratchet_clad),
                el(properties, CORVANE_P221_expJR_ratchet_clad), u);

    const double height = el(properties, CORVANE_P63_height), twob = el(properties, CORVANE_P64_twob);
    // The meaning of a depends on the case: full depth for 3 and 4, half-height for 7, half-length
    // otherwise. Height 6 and twob 40 give 6, 3 and 20. Output doubles a again for cases 7 and 8.
    double a = (r.nccode == 3 || r.nccode == 4) ? height : (r.nccode == 7 ? height / 2.0 : twob / 2.0);
    r.cur.a = a * u;
    r.cur.c = twob / 2.0 * u;
    r.cur.y = el(properties, CORVANE_P70_yyyshift) * u;
    r.cur.a2 = r.cur.a;
    // The wall dimensions are scaled in place, so this function may run only once per run; a
    // second pass would scale them twice.
    r.t *= u;
    r.tc *= u;
    r.rm *= u;
    r.ri *= u;
    r.ro *= u;

    // Block loads scaled by the mean and range factors (mean factor 1 for one repeated cycle).
    const double smean =
        el(integers, CORVANE_I65_Nrepeat) == 0 ? 1.0 : el(properties, CORVANE_P268_smean_factor_ratchet);
    const double cyclic = el(properties, CORVANE_P267_cyclic_factor_ratchet);
    // Splits each pair into mean and half range and scales them apart. A maximum of 100 and
    // minimum of 20 have mean 60 and half range 40; factors 1.1 and 1.5 give 66 + 60 = 126 and 66
    // - 60 = 6. Both inputs are read before either output is written, so input and output may be
    // the same arrays.
    auto scale_pair = [&](const double* mx, const double* mn, double* omax, double* omin) {
        for (int j = 0; j < r.n; ++j) {
            const double mean = (mx[j] + mn[j]) / 2.0, half = (mx[j] - mn[j]) / 2.0;
            omax[j] = mean * smean + half * cyclic;
            omin[j] = mean * smean - half * cyclic;
        }
    };
    scale_pair(columns[0], columns[1], w.tmax, w.tmin);
    scale_pair(columns[2], columns[3], w.bmax, w.bmin);
    // Done in place. The end-cap stresses came from unscaled pressures and get the same factors as
    // the pressures below, so they stay proportional to them.
    scale_pair(w.ecmax, w.ecmin, w.ecmax, w.ecmin);
    scale_pair(columns[4], columns[5], w.pmax, w.pmin);

    // Area-weighted material of clad pipe.
    if (r.nclad == 1) {
        // The cladding lies on the bore, so rc is the radius where it meets the base metal. With
        // ri 138.5, tc 3 and ro 161.5 the clad area is 840 of 6900, about 12 percent; yields of
        // 300 and 450 then mix to 431.7.
        const double rc = r.ri + r.tc;
        auto mix = [&](double vc, double vb) {
            return ((rc * rc - r.ri * r.ri) * vc + (r.ro * r.ro - rc * rc) * vb) / (r.ro * r.ro - r.ri * r.ri);
        };
        r.sy_mix = mix(r.clad.sy, r.base.sy);
        r.e_mix = mix(r.clad.E, r.base.E);
        r.nu_mix = mix(r.clad.pois, r.base.pois);
    } else {
        r.sy_mix = r.base.sy;
        r.e_mix = r.base.E;
        r.nu_mix = r.base.pois;
    }
    // Plane-strain modulus of the mixed wall, used for the toughness conversion at the crack
    // front.
    r.eprime = r.e_mix / (1.0 - r.nu_mix * r.nu_mix);
}

// Loads of block j and the yield-limited profiles of the block; the relaxed residual follows a new
// peak of the load sum only.
void block_loads(Run& r, int j)
{
    RunWork& w = r.w;
    // Block 0 goes from zero to the worst-case load. Block j afterwards reads row j - 1.
    if (j == 0) {
        r.tmax = r.sworst_t, r.bmax = r.sworst_b, r.ecmax = r.ec0, r.pmax = r.sworst_p;
        r.tmin = r.bmin = r.ecmin = r.pmin = 0.0;
    } else {
        r.tmax = w.tmax[j - 1], r.tmin = w.tmin[j - 1], r.bmax = w.bmax[j - 1], r.bmin = w.bmin[j - 1];
        r.ecmax = w.ecmax[j - 1], r.ecmin = w.ecmin[j - 1], r.pmax = w.pmax[j - 1], r.pmin = w.pmin[j - 1];
    }
    // The last term is a hoop-type stress. Tension 100, bending 50, pressure 10, ri 138.5 and t 23
    // sum to 100 + 50 + 60.2 = 210.2. An equal sum is not a new peak, and the peak carries over
    // into later stages; only block 0 starts it afresh.
    const double sum = r.tmax + r.bmax + r.ri * r.pmax / r.t;
    const bool new_peak = j == 0 || sum > r.peak;
    double scratch_resultant = 0.0;
    const YieldProfileWall wall{.nccode = r.nccode,
                                .nclad = r.nclad,
                                .nshakedown = r.nshakedown,
                                .elmod = r.base.E,
                                .e_mix = r.e_mix,
                                .curve_stress = r.curve_s,
                                .curve_plstrain = r.curve_p,
                                .ri = r.ri,
                                .t = r.t,
                                .xpos = r.xpos,
                                .membrane = r.membrane,
                                .further = r.further,
                                .bend = r.bend};
    // total, primary and their resultant are renewed for each block. The relaxed residual and its
    // resultant go to the kept storage only on a new peak; otherwise they go to scratch storage
    // that is never read back, so a milder block cannot replace the residual left by the peak.
    yield_limited_profile(wall,
                          r.tmax,
                          r.bmax,
                          r.ecmax,
                          r.pmax,
                          w.stage_residual,
                          w.total,
                          w.primary,
                          r.membrane_resultant,
                          new_peak ? w.relaxed : w.scratch_residual,
                          new_peak ? r.relaxed_resultant : scratch_resultant);
    if (new_peak) r.peak = sum;
}

// An assessed size of one phase held within the database limits (0.999 of a limit that acts).
void limit_size(const Run& r, double& a, double& y)
{
    // Works on the caller's local copies, so clamping affects the assessment and leaves the
    // growing flaw in Run alone.
    if (r.nccode == 3 || r.nccode == 4) {
        const double lim = database_depth_limit(r.t);
        // A size equal to the limit is kept; only a larger one is drawn back. With a limit of
        // 18.4, a depth of 19 becomes about 18.38.
        if (a > lim) a = sp(0.999) * lim;
    } else if (r.nccode == 8) {
        const double lim = database_half_length_limit(r.rm);
        if (a > lim) a = sp(0.999) * lim;
    } else if (r.nccode == 7) {
        // The offset is settled first because the half-height limit is evaluated at it. Once the
        // offset has been moved, a is set to 0.999 of that limit even if it was smaller.
        bool moved = false;
        if (y < database_offset_min(a)) {
            y = database_offset_min(a);
            moved = true;
        } else if (y > database_offset_max(a, r.t)) {
            y = database_offset_max(a, r.t);
            moved = true;
        }
        const double lim = database_half_height_limit(y, r.t);
        if (moved || a > lim) a = sp(0.999) * lim;
    }
}

// The FAD curve of set `set` for the stage and point at a flaw, into the caller's curve arrays.
void fad_curve(Run& r, int set, int q, double a, double c, double y)
{
    RunWork& w = r.w;
    const AssessCase in{.c = c,
                        .t = r.t,
                        .Rm = r.rm,
                        .tc = r.tc,
                        .sigma_m = r.tmax,
                        .sigma_b = r.bmax,
                        .p = r.pmax,
                        .endcap = r.endcap_force,
                        .curve_stress = r.curve_s,
                        .curve_plstrain = r.curve_p,
                        .E = r.base.E,
                        .E_w = r.e_mix,
                        .nu = r.base.pois,
                        .nccode = r.nccode,
                        .nshakedown = r.nshakedown,
                        .nclad = r.nclad,
                        .xpos = r.xpos,
                        .membrane = r.membrane,
                        .bending = r.bend,
                        .residual = w.stage_residual,
                        .sy = r.base.sy,
                        .sy_clad = r.clad.sy,
                        .E_clad = r.clad.E,
                        .nu_clad = r.clad.pois,
                        .nu_w = r.nu_mix};
    // Set 1 holds the curve at the first block of a stage and set 2 the curve at its last; the
    // stage number picks the slot, so later stages do not overwrite earlier ones.
    r.svc.assessment_point_reel(r.run_status, a, y, in, q, r.word, r.variant, {r.fad_kr, r.fad_lr, set, r.stage});
}

// Assessment values of phase q at its flaw: J-R resistance and toughness, J, K and Lr, Kr.
void assess_phase(Run& r, int q, double a, double c, double y)
{
    // Evaluates one front point at a given flaw and stores the results in slot q - 1 of the
    // working arrays. The values stay there until the point is assessed again, and fad_block
    // relies on that.
    RunWork& w = r.w;
    const FrontJrCase jr_case{.nccode = r.nccode,
                              .nclad = r.nclad,
                              .a = a,
                              .c = c,
                              .ligament = y,
                              .t = r.t,
                              .tc = r.tc,
                              .Ep_w = r.eprime,
                              .nu = r.base.pois,
                              .E = r.base.E,
                              .base = jr_curve(r.jr_base),
                              .clad = jr_curve(r.jr_clad)};
    FrontToughness tough;
    r.svc.front_point_jr(q, jr_case, r.tear, tough);
    const double kmat = tough.kmat, *km = tough.kmat_p, *jr = tough.jmat_p;
    double resultant = r.membrane_resultant;
    // Works on copies because the pressure added below must not build up in the block's profiles:
    // this function runs once per point, and the next point needs the plain stresses.
    for (int i = 0; i < 101; ++i) {
        w.j_total[i] = w.total[i];
        w.j_primary[i] = w.primary[i];
    }
    // Cases 4 and 8 add the maximum pressure to the wall stress and to the resultant, so J and K
    // see the same load. Entry 100 is copied but gets no pressure.
    if (r.nccode == 4 || r.nccode == 8) {
        for (int i = 0; i < 100; ++i) {
            w.j_total[i] += r.pmax;
            w.j_primary[i] += r.pmax;
        }
        resultant += r.pmax;
    }
    double j[3] = {0.0, 0.0, 0.0};
    const JEstimateArgs args{.acrack = a,
                             .ccrack = c,
                             .yyyshift = y,
                             .wall = r.t,
                             .ttclad = r.tc,
                             .rmean = r.rm,
                             .tension = r.tmax,
                             .stress_extra = 0.0,
                             .bending = r.bmax,
                             .pressure = r.pmax,
                             .endcap_force = r.endcap_force,
                             .stress_resultant = resultant,
                             .xpos100 = r.xpos,
                             .stress_total100 = w.j_total,
                             .stress_primary100 = w.j_primary,
                             .pois = r.base.pois,
                             .elmod = r.base.E,
                             .pois_clad = r.clad.pois,
                             .elmod_clad = r.clad.E,
                             .curve_stress = r.curve_s,
                             .curve_plstrain = r.curve_p,
                             .sy = r.base.sy,
                             .sy_clad = r.clad.sy,
                             .flag = 1,
                             .nccode = r.nccode,
                             .error_word = 0};
    JEstimateFrame out{r.run_status, r.word, r.variant, j[0], j[1], j[2]};
    if (r.nclad == 0)
        r.svc.j_estimate(args, out);
    else
        r.svc.j_estimate_clad(args, out);
    double k[3] = {0.0, 0.0, 0.0}, lr = 0.0, aa = a, yy = y;
    const SifCase sif_case{.nccode = r.nccode,
                           .nclad = r.nclad,
                           .c = c,
                           .t = r.t,
                           .tc = r.tc,
                           .Rm = r.rm,
                           .p = r.pmax,
                           .endcap = r.endcap_force,
                           .axial = r.tmax,
                           .bending = r.bmax,
                           .sy = r.base.sy,
                           .sy_clad = r.clad.sy,
                           .resultant = resultant,
                           .xpos = r.xpos,
                           .profile = w.j_total};
    sif_by_crack_code(sif_case, r.run_status, aa, yy, r.word, r.variant, k, lr);
    // Plain pipe uses one toughness for the whole front; clad pipe takes the value of point q,
    // since the material can differ along the front.
    const double kmat_q = r.nclad == 0 ? kmat : km[q - 1];
    w.k[q - 1] = k[q - 1];
    w.kmat[q - 1] = kmat_q;
    w.j[q - 1] = j[q - 1];
    w.jr[q - 1] = jr[q - 1];
    w.lr[q - 1] = lr;
    // No resistance (no tear on the blunting line): a point without K sits at 0; one with K is beyond
    // every curve, which the entry's result check refuses rather than plot.
    w.kr[q - 1] = kmat_q > 0.0 ? k[q - 1] / kmat_q : (k[q - 1] == 0.0 ? 0.0 : HUGE_VAL);
}

// FAD output of block j: the phases' assessments and FAD curves by the case of the block, and the
// block's history row.
void fad_block(Run& r, int j, double a_eff, double c_eff)
{
    // Runs after the growth step and reads its tears and sizes. It uses local sizes for the
    // assessment and changes no flaw size in Run.
    RunWork& w = r.w;
    const int s = r.stage;
    // Index s is the slot of the next stage, cleared ahead of time; the slot of the current stage
    // is s - 1.
    if (s < kHistoryStages) r.work_flags[s] = 0;
    const int points = crack_front_point_count(r.nccode);
    const double yf = r.fat.y;
    const bool first = j == r.first_block;
    // The flaw has left the wall, so no new assessment is made and the history row repeats the
    // values last computed. The closing curve is drawn at the current size held within the limits.
    if (r.status == 200) {
        // The last point to plot is normally the block before. Leaving at block 7 of stage 1 gives
        // 6; a stage 2 that starts and ends at block 7 has no earlier block of its own and gives
        // 7.
        stage_int(r.last_point, s) = (s >= 2 && first) ? j : std::max(j - 1, 0);
        r.work_flags[s - 1] = 1;
        for (int q = 1; q <= points; ++q) {
            double a = r.cur.a, y = r.cur.y;
            limit_size(r, a, y);
            fad_curve(r, 2, q, a, r.cur.c, y);
        }
    } else {
        for (int q = 1; q <= points; ++q) {
            double a = a_eff, c = c_eff, y = r.nccode == 7 ? yf : r.cur.y;
            if (q == 1) {
                // Point 1 tears towards the near surface. In case 7 the half-height grows by half
                // the tear and the ligament loses all of it, so the far tip stays put: a 3, y 5
                // and tear 0.2 give a 3.1 and y 4.8, and y + 2a remains 11.
                a = r.nccode == 7 ? a_eff + r.tear[0] / 2.0 : a_eff + r.tear[0];
                if (r.nccode == 7) y = yf - r.tear[0];
            } else if (q == 2) {
                // Point 2 tears along the length only, so depth and offset keep their effective
                // values.
                c = c_eff + r.tear[1];
            } else {
                // Point 3 adds half its tear to a while y stays, which moves the far tip by the
                // whole tear: a 3, y 5 and tear 0.2 take y + 2a from 11 to 11.2.
                a = a_eff + r.tear[2] / 2.0;
            }
            // Comes after the tear is added, since the torn size is what must fit the limits.
            limit_size(r, a, y);
            if (first && r.status > 0) stage_int(r.last_point, s) = j;  // case 2
            assess_phase(r, q, a, c, y);
            if (first) fad_curve(r, 1, q, a, c, y);  // cases 2 and 3
            // A stage that stops on its first block starts and ends at the same state, so the
            // opening curve is copied as the closing one instead of being computed again.
            if (first && r.status > 0)
                for (int i = 1; i <= kFadCurvePoints; ++i) {
                    r.fad_kr[fad_index(2, s, q, i)] = r.fad_kr[fad_index(1, s, q, i)];
                    r.fad_lr[fad_index(2, s, q, i)] = r.fad_lr[fad_index(1, s, q, i)];
                }
            // A closing curve is needed when a later block stops the stage or when the last block
            // passes. Blocks between these get only a history row.
            if ((!first && r.status > 0) || (j == r.n && r.status == 0)) {  // cases 5 and 6
                stage_int(r.last_point, s) = j;
                fad_curve(r, 2, q, a, c, y);
            }
        }
    }
    // Rows are kept by stage, so a block rerun after a transition writes its own row and leaves
    // the one of the earlier stage in place.
    for (int q = 1; q <= points; ++q) {
        hist(r.k_history, s, j, q) = w.k[q - 1];
        hist(r.kmat_history, s, j, q) = w.kmat[q - 1];
        hist(r.j_history, s, j, q) = w.j[q - 1];
        hist(r.jmat_history, s, j, q) = w.jr[q - 1];
        hist(r.lr_history, s, j, q) = w.lr[q - 1];
        hist(r.kr_history, s, j, q) = w.kr[q - 1];
    }
    const double u = r.u;
    // Sizes come from the grown flaw, not from the clamped copies, and return to the input unit:
    // in case 7 a half-height of 0.003 with u 0.001 is written as a height of 6.
    hist(r.size_history, s, j, 1) = (r.nccode == 7 || r.nccode == 8) ? 2.0 * r.cur.a / u : r.cur.a / u;
    hist(r.size_history, s, j, 2) = 2.0 * r.cur.c / u;
    if (r.nccode == 7) {
        hist(r.size_history, s, j, 3) = 2.0 * r.cur.a / u;
        // An embedded flaw has one offset, repeated in all three columns.
        for (int k = 1; k <= 3; ++k) offset_row(r.offset_history, j, k) = r.cur.y / u;
    }
}

}  // namespace

// Entry of a run: sets up Run, loops over stages and blocks, and leaves results in the caller's
// arrays. It also writes to some input arrays, namely the ratchet curve and the three stress
// profiles, so a caller that needs their old contents must keep a copy.
void ratchet_growth_run(const RatchetRunArgs& in, const RatchetRunOut& out)
{
    const auto work = std::make_unique_for_overwrite<RunWork>();  // every field written before it is read
    Run r{.integers = in.integers,
          .curve_s = in.ratchet_stress,
          .curve_p = in.ratchet_plstrain,
          .shifted_s = in.shifted_stress,
          .shifted_p = in.shifted_plstrain,
          .xpos = in.xgrid,
          .membrane = in.membrane,
          .bend = in.pipebend,
          .further = in.misalign,
          .size_history = out.size_history,
          .lr_history = out.lr_history,
          .kr_history = out.kr_history,
          .offset_history = out.offset_history,
          .fad_kr = out.fad_kr,
          .fad_lr = out.fad_lr,
          .k_history = out.k_history,
          .kmat_history = out.kmat_history,
          .j_history = out.j_history,
          .jmat_history = out.jmat_history,
          .life = out.life,
          .lflag = out.lflag,
          .lcode = out.lcode,
          .first_point = out.first_point,
          .last_point = out.last_point,
          .work_flags = out.work_flags,
          .status = out.status,
          .lstop = out.lstop,
          .w = *work,
          .svc = growth_services()};
    int* integers = in.integers;
    const double* properties = in.properties;
    double *ratchet_stress = in.ratchet_stress, *ratchet_plstrain = in.ratchet_plstrain;
    double *membrane = in.membrane, *pipebend = in.pipebend, *misalign = in.misalign;
    const double* residual = in.residual;
    int *life = out.life, *lflag = out.lflag, *lcode = out.lcode, *work_flags = out.work_flags;
    int& status = out.status;
    int& lstop = out.lstop;
    RunWork& w = r.w;

    // Set-up.
    r.run_status = 0;
    g::ec03_flag = 0;
    lstop = 0;
    // Stages that are never reached therefore read as zero.
    for (int s = 0; s < 3; ++s) life[s] = lflag[s] = lcode[s] = 0;
    read_inputs(r, integers, properties);
    g::analysis_option = r.ioption;
    // prepare picks these by position: tension, bending and pressure, each as maximum then
    // minimum. The order here and the indices there must match.
    const double* columns[6] = {
        in.ssmax_tension, in.ssmin_tension, in.ssmax_pipebend, in.ssmin_pipebend, in.ssmax_pressure, in.ssmin_pressure};
    prepare(r, integers, properties, columns);
    for (int i = 0; i < 101; ++i) w.relaxed[i] = residual[i];
    r.first_block = 0;
    r.stage = 0;
    // Declared outside the block loop because the number of the stopping block is still needed for
    // the transition.
    int j = 0;

    // Left by break only. Each further pass needs a transition, and those are allowed only while
    // the stage number is below kHistoryStages, so the loop must end.
    for (;;) {
        // Stage start.
        r.fat = r.cur = Size{r.cur.a, r.cur.c, r.cur.a, r.cur.y};
        // cur and fat now start equal, with both tip depths set to the same a; from here on the
        // stage number is a valid index from 1.
        ++r.stage;
        status = 0;
        // Mode 2 allows an embedded flaw one transition. Clearing the mode in stage 2 makes the
        // next stop final.
        if (r.ntransition == 2 && r.stage == 2 && r.nccode0 == 7) r.ntransition = 0;
        // The stage residual starts again from the input at each stage, while the relaxed residual
        // carries over.
        for (int i = 0; i < 101; ++i) w.stage_residual[i] = residual[i];
        stage_int(out.first_point, r.stage) = r.first_block;

        bool ended = false;
        // Both ends are included: with n = 3, stage 1 runs blocks 0, 1, 2 and 3, where block 0 is
        // the worst-case load.
        for (j = r.first_block; j <= r.n; ++j) {
            if (j == 0)
                for (int k = 0; k < 4; ++k) work_flags[k] = 0;
            // Saved before the step changes cur, because a transition restarts from the size
            // before the stopping block.
            r.start = r.cur;
            block_loads(r, j);
            // Block 0 runs on the incoming curve; the growth step of block 1 and all later steps
            // use the prestrained one. block_loads has already run at this point, so the profile
            // of block 1 still comes from the earlier curve.
            if (j == 1 && r.nmono > 0)
                for (int i = 0; i <= 100; ++i) {
                    ratchet_stress[i] = in.prestrain_stress[i];
                    ratchet_plstrain[i] = in.prestrain_plstrain[i];
                }
            // Start sizes are taken from a copy and the new fatigue sizes go to a separate object,
            // so the step's outputs stay apart from its inputs.
            Size in_cur = r.cur, out_fat;
            const RatchetCycleArgs cycle{.ioption = r.ioption,
                                         .first_block = r.first_block,
                                         .block = j,
                                         .block_counter = j,
                                         .loop_index = j,
                                         .nelastic = r.nelastic,
                                         .fa_in = r.fat.a,
                                         .fc_in = r.fat.c,
                                         .fa2_in = r.fat.a2,
                                         .fy_in = r.fat.y,
                                         .wall = {.t = r.t,
                                                  .ttclad = r.tc,
                                                  .rmean = r.rm,
                                                  .npoints = r.points,
                                                  .nccode = r.nccode,
                                                  .nclad = r.nclad},
                                         .flawed_section = 1,
                                         .loads = {.tmax = r.tmax,
                                                   .tmin = r.tmin,
                                                   .bmax = r.bmax,
                                                   .bmin = r.bmin,
                                                   .ecmax = r.ecmax,
                                                   .ecmin = r.ecmin,
                                                   .pmax = r.pmax,
                                                   .pmin = r.pmin,
                                                   .endcap_force = r.endcap_force,
                                                   .residual = w.relaxed,
                                                   .residual_resultant = r.relaxed_resultant},
                                         .profiles = {.xpos = in.xgrid,
                                                      .membrane = membrane,
                                                      .bend = pipebend,
                                                      .further = misalign,
                                                      .scf_od = r.scf_od},
                                         .base = r.base,
                                         .clad = r.clad,
                                         .curve_stress = ratchet_stress,
                                         .curve_plstrain = ratchet_plstrain,
                                         .cyclic_stress = in.shifted_stress,
                                         .cyclic_plstrain = in.shifted_plstrain,
                                         .tear = jr_curve(r.jr_base),
                                         .tear_clad = jr_curve(r.jr_clad),
                                         .law = r.law,
                                         .law_clad = r.law_clad,
                                         .total = w.total,
                                         .primary = w.primary,
                                         .membrane_resultant = r.membrane_resultant};
            // Updates cur, the tears and both status words. w.cycle keeps the step's own state
            // between calls, so blocks must be run in sequence.
            ratchet_cycle_check(cycle,
                                {.a_start = in_cur.a,
                                 .c_start = in_cur.c,
                                 .a2_start = in_cur.a2,
                                 .y_start = in_cur.y,
                                 .case_word = r.word,
                                 .case_variant = r.variant,
                                 .a = r.cur.a,
                                 .c = r.cur.c,
                                 .y = r.cur.y,
                                 .fa_out = out_fat.a,
                                 .fc_out = out_fat.c,
                                 .fa2_out = out_fat.a2,
                                 .fy_out = out_fat.y,
                                 .tear1 = r.tear[0],
                                 .tear2 = r.tear[1],
                                 .tear3 = r.tear[2],
                                 .status = status,
                                 .run_status = r.run_status},
                                w.cycle);
            r.fat = out_fat;
            // In case 7 the two tips can grow by different amounts, so the effective half-height
            // is their mean: 3.0 and 3.4 give 3.2.
            const double a_eff = r.nccode == 7 ? (r.fat.a + r.fat.a2) / 2.0 : r.fat.a;
            const double c_eff = r.fat.c;
            // An embedded flaw whose offset went below 0 has left the wall, whatever the output switch.
            if (r.nccode == 7 && j >= 1 && r.cur.y < 0.0) status = 200;
            if (r.nfad == 1) fad_block(r, j, a_eff, c_eff);
            // Stored after each block, so the stage's results are complete wherever the loop
            // stops. life counts the blocks finished before this one: a stop at block 7 gives 6,
            // and a stop at block 0 gives 0.
            stage_int(lflag, r.stage) = status;
            stage_int(lcode, r.stage) = r.nccode;
            stage_int(life, r.stage) = std::max(j - 1, 0);
            lstop = status;
            if (status > 0) {
                ended = true;
                break;
            }
        }
        if (!ended) {
            // Every block run.
            stage_int(lflag, r.stage) = status;
            stage_int(lcode, r.stage) = r.nccode;
            // Replaces the n - 1 left by the last pass, because here the last block was also
            // survived.
            stage_int(life, r.stage) = r.n;
            lstop = status;
            break;
        }

        // A stage ended on a status: the run ends or the flaw is recharacterised for the next stage.
        const int s = status;
        lstop = s;
        if (r.ioption == 11) break;
        const bool surface = r.nccode == 3 || r.nccode == 4;
        // Surface flaws go on only in mode 1 and embedded flaws in mode 1 or 2; case 8 never does.
        // The stage limit keeps the history arrays within their range.
        const bool go_on = r.stage < kHistoryStages && ((surface && r.ntransition == 1) ||
                                                        (r.nccode == 7 && (r.ntransition == 1 || r.ntransition == 2)));
        if (!go_on) {
            // With modes 0, 1 and 2 the flaw is left as it stopped. Any other mode recharacterises
            // it once for the final report without running another stage.
            if (r.nccode != 8 && r.ntransition != 0 && r.ntransition != 1 && r.ntransition != 2)
                r.svc.recharacterise_flaw(r.nccode, r.nembedded, r.t, r.cur.a, r.cur.c, r.cur.y);
            break;
        }
        // Transition: the stopping block runs again with the flaw re-characterised from its start size.
        const int old_code = r.nccode;
        // The stopping block belongs to both stages: it is the last of the old one and the first
        // of the new one.
        r.first_block = j;
        r.cur = r.start;
        // Must follow the restore, as it works on the start size. The code below reads the flaw
        // case again because it may have changed.
        r.svc.recharacterise_flaw(r.nccode, r.nembedded, r.t, r.cur.a, r.cur.c, r.cur.y);
        // Cleared so that the new stage does not begin with the run status of the stopped one.
        r.run_status = 0;
        // 2 * rm + t is the outside diameter in the working unit: 2 * 150 + 23 = 323. The raw
        // diameter property cannot be used here, since r.t has been scaled by now.
        if (r.nccode != 8) r.svc.build_tables(r.nccode == 4 ? 2 : 1, std::clamp((2.0 * r.rm + r.t) / r.t, 10.0, 50.0));
        r.points = crack_front_point_count(r.nccode);
        // Only a flaw that was embedded changes its growth law, to the outer pair for new case 3
        // and the inner pair otherwise. A surface flaw that changes case keeps the law it has.
        if (old_code == 7) {
            const bool outer_side = r.nccode == 3;
            r.law = outer_side ? r.outer : r.inner;
            r.law_clad = outer_side ? r.outer_clad : r.inner_clad;
            // Reverses the stress profiles through the wall when the flaw breaks through on the
            // side opposite to the one they are laid out from. The caller's arrays are changed in
            // place, and Run points at the same arrays, so later steps use the reversed profiles.
            if ((r.nembedded == 0 && r.nccode == 4) || (r.nembedded == 1 && r.nccode == 3)) {
                mirror_profile(membrane);
                mirror_profile(pipebend);
                mirror_profile(misalign);
            }
        }
        set_case_words(r.nccode, r.word, r.variant);
    }

    // Finish: options 11 and 12 report the flaw where the run ended (at the stop, or after the last
    // block); for option 12 the search's run at the allowable size gives the case's result.
    if (r.ioption == 11 || r.ioption == 12) {
        // An embedded flaw that left the wall ends with a negative offset, which is reported as 0.
        const double u = r.u;
        const double y = std::max(r.cur.y, 0.0);
        out.a1ratchet = (r.nccode == 7 || r.nccode == 8) ? 2.0 * r.cur.a / u : r.cur.a / u;
        // Case 8 has a single size, so both results are 2a; the other cases report the full length
        // from c.
        out.a2ratchet = r.nccode == 8 ? 2.0 * r.cur.a / u : 2.0 * r.cur.c / u;
        out.yratchet = y / u;
    }
    // Tests the flaw case at the end of the run, which can differ from the one asked for if a
    // transition took place.
    if (r.nccode == 3 || r.nccode == 4) r.svc.release_sc17(r.nccode);
}

}  // namespace corvane
