#include "growth/integrator.hpp"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "collapse_j/profile_cap.hpp"
#include "core/flaw_limits.hpp"
#include "core/kept.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "growth/services.hpp"

namespace corvane {

namespace {

constexpr int kProfile = 100;

// Growth rates of a whole pass at one flaw of plain pipe. A sub-step's second pass works at the flaw
// its first pass moved to and does not move it, so the next sub-step's first pass starts at the same
// flaw; a period cut into finer sub-steps starts again at the flaw of its whole-period attempt. In plain
// pipe a block's rates depend only on the flaw's K and the block's loads, so such a pass takes the rates
// worked out before: no K, toughness test or growth law again. A pass whose K printed a warning, or that
// a fracture cut short, is not kept. The last two passes of an integrator call are kept.
struct PassKey {
    double a, c, p;  // the flaw
    auto fields() const { return std::tie(a, c, p); }
};
struct PassRates {
    PassRates() {}  // a kept pass has the rates of every block written
    int run_status = 0;  // the run status word after the pass: the pass serves only a pass that finds it so
    int ec03_before = 0, ec03_after = 0;  // the embedded flaw's solution-switch flag around the pass
    double rate[kMaxBlocks][3];
    // Whether a pass that finds these words takes the kept rates. The switch flag is only ever set
    // within a call; a pass that found it set and left it so is taken only while it is still set.
    bool serves(int status, int ec03) const { return run_status == status && (ec03_before == 0 || ec03 != 0); }
};

// Sub-steps of the last period a call worked on. An installation stage that ends at an event inside a
// period hands the caller the sub-step index it stopped at; the next call of the same run resumes that
// period there, with the same sub-step count and fraction. This is part of the method, not a kept
// result: resuming integrates only the sub-steps not yet done, so working it out afresh would give
// other numbers; a run starts at sub-step 1 and so never reads what an earlier run left.
struct ResumePoint {
    int n = 1;  // sub-step count of the last period worked on
    double f = 1.0;  // its sub-step fraction
    // A call resumes when the caller's sub-step index lies inside the last period's sub-steps past the
    // first (a call that finished its period hands back n + 1; a fresh stage hands 1).
    bool resumes_at(int substep) const { return substep > 1 && substep <= n; }
    void leave(int count, double fraction)
    {
        n = count;
        f = fraction;
    }
};

// Working storage of one integrator call (one call at a time; the steps reach it through the call's
// frame): every part is written before it is read.
struct IntegratorStorage {
    double rate[kMaxBlocks][2][3];  // growth rate per block, pass and crack-front point
    double dblock[kMaxBlocks][3];  // corrected growth of each block in the current period
    double height_total[kMaxBlocks];
    double length_total[kMaxBlocks];
    double bs_a[kHistoryPoints], bs_c[kHistoryPoints], bs_p[kHistoryPoints];  // block-sum sizes
    double uniform[kProfile], res[kProfile];
    int block_list[kMaxBlocks];
    double range[kMaxBlocks][3];  // K range of each block and point in the pass at hand (plain pipe)
    double pass_rate[kMaxBlocks][3];  // their rates, when the pass is not kept
};

IntegratorStorage g_work;

// Rates of the last whole passes of an integrator call (plain pipe), by the flaw they were worked out
// at; forgotten at the start of every call.
Kept<PassKey, PassRates, 2> g_kept_passes{"growth passes of an integrator call"};

// Sub-steps of the last period each variant worked on, for the next call of the run (method state).
ResumePoint g_resume_plain;
ResumePoint g_resume_clad;

// Database flaw-size limit test at the current sizes; p may be moved by the ligament rule.
struct LimitTest {
    bool violated;
    double rho1, rho2, limit;
};

inline LimitTest size_limit_test(int nccode, double a, double& p, double t, double rmean, double L)
{
    LimitTest r{false, 0.0, 0.0, 0.0};
    if (nccode == 7) {
        r.rho1 = a / (p + a);
        r.rho2 = a / (t - p - a);
        const double pmin = database_offset_min(a);
        const double pmax = database_offset_max(a, t);
        if (p <= pmin) {
            p = pmin;
            r.violated = true;
        } else if (p >= pmax) {
            p = pmax;
            r.violated = true;
        }
        r.limit = database_half_height_limit(p, t);
    } else if (nccode == 8) {
        r.rho1 = r.rho2 = a / (kPi_3_1415925 * rmean);
        r.limit = recharacterisation_half_length(rmean);
    } else {
        r.rho1 = r.rho2 = a / t;
        r.limit = database_depth_limit(t);
    }
    if (r.rho1 > L || r.rho2 > L) r.violated = true;
    return r;
}

// Termination code of a flaw-size stop: 22, or 38 when an embedded flaw's far tip has passed the wall.
inline int size_stop_code(int nccode, double a, double p, double t)
{
    return (nccode == 7 && 2.0 * a + p > t) ? 38 : 22;
}

// Termination code named for the crack-front point whose K passed the toughness (the J criterion
// of the same point: K above Kmat is the elastic form of J above Jmat).
inline int fracture_code(int nccode, int point, bool clad)
{
    if (nccode == 8) return 230;
    if (nccode == 7) return point == 1 ? 43 : (point == 2 ? (clad ? 91 : 90) : 229);
    return point == 1 ? 228 : 90;
}

// Work limit of the growth. A period is cut into as many sub-steps as its growth asks for, and a reeling
// phase makes two half-cycles a reel; only inputs out of any real range (a flaw of no size against a
// working load, a cycle count of 1e308, a billion reels) ask for so many that the case would not end.
// Work is counted in growth-law evaluations, 150 to 300 million a second: a pass costs two per block and
// crack-front point (a clad pipe's block also mixes its toughness and rates between the layers, as
// much as 10 more) and its four K evaluations about as much as 300 of them; a reeling half-cycle (a
// growth step and a J-based tear, 0.1 to 0.5 ms) counts 50,000.
//
// Each flaw stage takes first the work its own inputs bound: two passes a sub-step over two sub-steps a
// period (the whole period and its refinement) and the sub-steps real growth adds over a stage (the
// relative growth of a stage over the growth tolerance, log(size ratio) / tolerance, stays below 2000
// down to the tightest tolerance), never less than kStageWork; a reeling stage, 1250 reels. Work beyond
// that (a period cut into very many sub-steps, the half-cycles of many reels) draws on the budget of
// the analysis call: kCallWork at the start, and each stage adds kStageShare to what is left, never
// more than kCallWork in all. A period that breaks its flaw after hundreds of thousands of sub-steps
// takes a part of it; a search whose every trial does so lives on the stages' shares. A runaway spends
// the whole budget within seconds: its stage ends with code 203 where the integration stands, and every
// further stage of the call ends at once with that code. A stage grown outside an analysis call has a
// budget of its own.
constexpr long long kPassKUnits = 300;
constexpr long long kStageWork = 10'000'000;  // the least work of a flaw stage's own
constexpr long long kRefinementSubsteps = 2000;  // sub-steps real growth adds to a stage's periods
constexpr long long kCallWork = 1'200'000'000;  // the most the call's budget holds (a few seconds)
constexpr long long kStageShare = 1'000'000'000;  // what each stage adds to it
constexpr long long kReelHalfCycleUnits = 50'000;
constexpr long long kReelStageWork = 2500 * kReelHalfCycleUnits;  // a reeling stage's own: 1250 reels
// Budget of the analysis call in progress, beyond the work each stage brings of its own.
struct CallWork {
    bool in_call = false;  // an analysis call is in progress
    long long left = kCallWork;  // its budget left
    bool used_up = false;  // its budget is used up
};
CallWork g_call_work;

// A stage's share joins the call's budget (a budget once used up stays so).
void add_stage_share(CallWork& call)
{
    if (!call.used_up) call.left = std::min(kCallWork, call.left + kStageShare);
}

// Takes `units` from a stage's own work, or else from the call's budget; false (nothing taken) when
// neither covers it, and then the call's budget is used up.
bool take_work(CallWork& call, long long& stage_left, long long units)
{
    if (call.used_up) return false;
    if (stage_left >= units) {
        stage_left -= units;
        return true;
    }
    if (call.left < units) {
        call.used_up = true;
        return false;
    }
    call.left -= units;
    return true;
}

// Sizes that are no longer numbers: the growth of a step overflowed (a load, cycle count, factor or
// growth law out of range) and nothing after it would mean anything.
void require_finite_sizes(double a, double c, double p, int period)
{
    if (std::isfinite(a) && std::isfinite(c) && std::isfinite(p)) return;
    char text[200];
    std::snprintf(text, sizeof text,
                  "[STOP.growth_integrate]: flaw depth, half-length and offset (%g, %g, %g) in period %d are not "
                  "all finite numbers: the growth overflowed!",
                  a, c, p, period);
    stop_message(text);
}

// ------------------------------------------------------------------ the integration, step by step

// Where a step leaves the integration of a period.
enum class Next {
    go_on,  // on to the next step or period
    restart_period,  // integrate the period again from its start sizes, in finer sub-steps
    stop  // the stage has ended
};

// Work of one pass over the blocks.
long long pass_units(bool clad, int np, int nblock)
{
    const long long per_block = clad ? 2 * np + 10 : 2 * np;
    return kPassKUnits + static_cast<long long>(nblock) * per_block;
}

// State of one integration call, shared by its steps: the variant, the caller's words and storage it
// writes, the variant's resume point and the analysis call's work, and the integration's own state.
struct Frame {
    Frame(const GrowthStageArgs& in, bool variant_clad, int npoints, int& status, int& stop_reason, double& extra,
          GrowthStageFrame& frame, ResumePoint& resume_from, CallWork& call_work, Kept<PassKey, PassRates, 2>& passes,
          IntegratorStorage& work)
        : svc(growth_services()), kfun(k_routine(svc, in.nccode)), clad(variant_clad), code(in.nccode),
          np(std::clamp(npoints, 1, 3)), nblock(in.nblock), pass_work(pass_units(clad, np, nblock)), out(frame),
          run_status(status), case_word(frame.case_word), case_variant(frame.case_variant), stress_extra(extra),
          sh(frame.size_history), oh(frame.offset_history), stop(stop_reason), term(frame.termination),
          resume_point(resume_from), call(call_work), kept_passes(passes), words(frame.words),
          block_pmax(frame.words.block_pmax), block_pmin(frame.words.block_pmin), w(work)
    {}
    // The run's sub-step fraction word as the integration leaves it (at its end, or at a stop inside
    // it): that of the sub-steps once a period has been set up.
    void hand_back_fraction() const
    {
        if (any_period) words.substep_fraction = f;
    }
    const GrowthServices& svc;
    const GrowthServices::KFn kfun;
    const bool clad;  // the clad variant
    const int code, np, nblock;
    const long long pass_work;  // work of one pass over the blocks
    GrowthStageFrame& out;
    int& run_status;  // handed to the K and J routines
    std::string& case_word;
    std::string& case_variant;
    double& stress_extra;
    SizeHistory& sh;
    OffsetHistory& oh;
    int& stop;  // criterion met in the current period
    int& term;  // termination code of the stage
    ResumePoint& resume_point;  // sub-steps of the last period the variant worked on (method state)
    CallWork& call;  // work of the analysis call
    Kept<PassKey, PassRates, 2>& kept_passes;  // the call's kept passes (plain pipe)
    const GrowthStageWords& words;  // the library words the run handed down
    const double *const block_pmax, *const block_pmin;  // scaled pressure of each block
    IntegratorStorage& w;  // the call's working storage
    double a = 0.0, aoc = 0.0, c = 0.0, p = 0.0;  // the flaw now
    double tau = 0.0;  // growth tolerance of a sub-step
    double L = 0.0;  // re-characterisation fraction
    double dktrans[2] = {0.0, 0.0};  // range where a law's two segments meet
    double e_mix = 0.0, nu_mix = 0.0;  // area-mixed modulus and Poisson's ratio
    double rbar = 0.0;  // mean of the effective residual profile
    double height_sum = 0.0, length_sum = 0.0;  // growth of the stage over all blocks
    double a_entry = 0.0, c_entry = 0.0, p_entry = 0.0;
    int start_period = 0, stop_period = 0;
    bool any_period = false;
    double reach_a = 0.0, reach_c = 0.0, reach_p = 0.0;  // sizes reached at the stop (block sums)
    bool resume = false;  // the call resumes inside a period
    int n = 1;  // sub-steps of the period
    double f = 1.0;  // their share of the period's cycles
    // The period: its start sizes, growth per crack-front point, first sub-step, refinement done,
    // sub-step overflow.
    double a0 = 0.0, c0 = 0.0, p0 = 0.0, aoc0 = 0.0;
    double G[3] = {0.0, 0.0, 0.0};
    int s_first = 1, refined = 0;
    bool overflow = false;
    long long work_left = kStageWork;  // the stage's own work left
    bool worn_out = false;  // the work limit ended the stage
};

// Stress intensities of unit loads at the crack-front points.
struct UnitK {
    double Ku[3], Km[3], Kb[3], Kr[3];  // uniform, membrane, bending, residual profile
};

void write_history(const GrowthStageArgs& in, Frame& fr, int n)
{
    fr.sh.at(in.stage, n, 1) = fr.a;
    fr.sh.at(in.stage, n, 2) = fr.c;
    fr.sh.at(in.stage, n, 3) = fr.a;
    if (fr.code == 7)
        for (int k = 1; k <= 3; ++k) fr.oh.at(n, k) = fr.p;
}

// Block-sum sizes of a period: start sizes plus the per-block growth summed over the blocks.
void block_sums(const Frame& fr, double& ba, double& bc, double& bp)
{
    const IntegratorStorage& w = fr.w;
    double s1 = 0.0, s2 = 0.0, s3 = 0.0;
    for (int j = 0; j < fr.nblock; ++j) {
        s1 += w.dblock[j][0];
        s2 += w.dblock[j][1];
        s3 += w.dblock[j][2];
    }
    ba = fr.a0;
    bc = fr.c0;
    bp = fr.p0;
    if (fr.code == 7) {
        ba = fr.a0 + 0.5 * (s1 + s3);
        bc = fr.c0 + s2;
        bp = fr.p0 - s1;
    } else if (fr.code == 8) {
        ba = fr.a0 + s1;
    } else {
        ba = fr.a0 + s1;
        bc = fr.c0 + s2;
    }
}

void add_stage_totals(Frame& fr)
{
    IntegratorStorage& w = fr.w;
    for (int j = 0; j < fr.nblock; ++j) {
        const double hg = (fr.code == 7) ? 0.5 * (w.dblock[j][0] + w.dblock[j][2]) : w.dblock[j][0];
        const double lg = (fr.code == 8) ? 0.0 : w.dblock[j][1];
        w.height_total[j] += hg;
        w.length_total[j] += lg;
        fr.height_sum += hg;
        fr.length_sum += lg;
    }
}

// Toughness per crack-front point (clad: mixed between the layers at the given sizes).
void jmat_points(const GrowthStageArgs& in, const Frame& fr, double aa, double cc, double pp, double* jm)
{
    stage_jmat(in, fr.clad, aa, cc, pp, jm);
}

// J at the crack-front points under the worst-case loads.
void j_at(const GrowthStageArgs& in, const Frame& fr, double aa, double cc, double pp, double* jv)
{
    int err = fr.term;
    stage_j(in, fr.clad, aa, cc, pp, 0.0, fr.run_status, fr.case_word, fr.case_variant, err, jv);
}

// Entry: the call's checks, the flaw, the stage's first history point, the tolerance, the laws'
// transition ranges and the clad pipe's mixed elastic constants.
void enter_call(const GrowthStageArgs& in, Frame& fr)
{
    IntegratorStorage& w = fr.w;
    if (fr.nblock < 0 || fr.nblock > kMaxBlocks)
        stop_message("[STOP.growth_integrate]: number of load blocks outside 1 to 1000!");
    if (in.nyears > kHistoryLast || fr.out.nperiod < 1)
        stop_message("[STOP.growth_integrate]: period range outside 1 to 1000!");
    if (in.stage < 1 || in.stage > kHistoryStages) stop_message("[STOP.growth_integrate]: flaw stage outside 1 to 3!");

    for (auto& row : fr.words.substep_overflow)
        for (int& v : row) v = 0;
    fr.a = fr.out.a;
    fr.aoc = fr.out.aspect_ratio;
    fr.c = fr.a / fr.aoc;
    // A flaw without height or length has no relative growth to refine the periods on.
    if (!(fr.a > 0.0 && std::isfinite(fr.a)) || (fr.code != 8 && !(fr.c > 0.0 && std::isfinite(fr.c))))
        stop_message("[STOP.growth_integrate]: flaw height and length must be positive!");
    if (in.stage == 1) {
        fr.sh.at(1, 0, 1) = fr.a;
        fr.sh.at(1, 0, 2) = fr.a / fr.aoc;
        fr.sh.at(1, 0, 3) = fr.a;
        if (fr.code == 7)
            for (int k = 1; k <= 3; ++k) fr.oh.at(0, k) = in.p;
    }
    fr.tau = growth_tolerance(in.phase, fr.words.analysis_option, fr.words.design_life);
    fr.stress_extra = 0.0;
    fr.out.scf = 1.0;
    const int nlaws = fr.clad ? 2 : 1;
    for (int l = 0; l < nlaws; ++l) {
        const GrowthLaw& law = l == 0 ? in.law : in.law_clad;
        fr.dktrans[l] = std::pow(law.clow / law.chigh, 1.0 / (law.mhigh - law.mlow));
    }
    fr.p = (fr.code == 7) ? in.p : 0.0;
    fr.L = recharacterisation_fraction(fr.code);
    for (int j = 0; j < kMaxBlocks; ++j) w.height_total[j] = w.length_total[j] = 0.0;
    fr.kept_passes.forget();
    fr.a_entry = fr.a;
    fr.c_entry = fr.c;
    fr.p_entry = fr.p;

    fr.e_mix = in.elmod;
    fr.nu_mix = in.pois;
    if (fr.clad && in.nclad == 1) {
        const double ro = in.t / 2.0 + in.rmean, ri = ro - in.t, rc = ri + in.ttclad;
        const double den = ro * ro - ri * ri;
        fr.e_mix = ((ro * ro - rc * rc) * in.elmod + (rc * rc - ri * ri) * in.elmod_clad) / den;
        fr.nu_mix = ((ro * ro - rc * rc) * in.pois + (rc * rc - ri * ri) * in.pois_clad) / den;
    }
}

// Effective residual stress profile of the call (capped on the material curve under the block with
// the largest stress unless shakedown is assumed) and its mean.
void effective_residual(const GrowthStageArgs& in, Frame& fr)
{
    IntegratorStorage& w = fr.w;
    const double step = sp(1.0 / 99.0);
    double r[kProfile];
    for (int i = 0; i < kProfile; ++i)
        r[i] = in.phase == 0 ? in.residual_profile[i]
                             : in.residual_membrane + (1.0 - 2.0 * (i * step)) * in.residual_bending;
    if (in.nshakedown == 0) {
        int ib = 0;
        double best = 0.0;
        for (int j = 0; j < fr.nblock; ++j) {
            const double s = in.smax_tension_blk[j] + in.smax_endcap_blk[j] + in.smax_bend_blk[j];
            if (s > best) {
                best = s;
                ib = j;
            }
        }
        const double sm = fr.nblock > 0 ? in.smax_tension_blk[ib] + in.smax_endcap_blk[ib] : 0.0;
        const double sb = fr.nblock > 0 ? in.smax_bend_blk[ib] : 0.0;
        const double proof = proof_stress(in.curve_stress, in.curve_plstrain);
        for (int i = 0; i < kProfile; ++i) {
            // The clad variant uses the same primary stress as the plain one.
            const double primary = sm * in.membrane_profile100[i] + sb * in.bend_profile100[i];
            const double total = primary + r[i];
            double capped = total;
            if (total > proof) {
                // Never below the proof stress, as the through-wall cap (continuous there, never falling).
                capped =
                    std::max(fr.svc.curve_stress_at_strain(total, in.elmod, in.curve_stress, in.curve_plstrain), proof);
                if (capped < primary) capped = primary;
            }
            w.res[i] = capped - primary;
        }
    } else {
        for (int i = 0; i < kProfile; ++i) w.res[i] = r[i];
    }
    for (int i = 0; i < kProfile; ++i) w.uniform[i] = 1.0;
    double rbar = 0.5 * (w.res[0] + w.res[99]);
    for (int i = 1; i < 99; ++i) rbar += w.res[i];
    fr.rbar = rbar * step;
}

// Period set-up: one whole-period sub-step, or the sub-steps of a period the call resumes inside.
void period_setup(Frame& fr, int iyear)
{
    fr.any_period = true;
    fr.stop_period = iyear;
    fr.stop = 0;
    fr.s_first = 1;
    fr.refined = 0;
    if (fr.resume && iyear == fr.start_period) {
        fr.n = fr.resume_point.n;
        fr.f = fr.resume_point.f;
        fr.s_first = fr.out.substep;
        fr.refined = 1;
    } else {
        fr.n = 1;
        fr.f = 1.0;
        fr.out.substep = 1;
    }
    fr.a0 = fr.a;
    fr.c0 = fr.c;
    fr.p0 = fr.p;
    fr.aoc0 = fr.aoc;
    fr.overflow = false;
}

// The flaw back at the period's start, nothing grown yet.
void rewind_period(Frame& fr)
{
    IntegratorStorage& w = fr.w;
    fr.a = fr.a0;
    fr.c = fr.c0;
    fr.p = fr.p0;
    fr.aoc = fr.aoc0;
    fr.G[0] = fr.G[1] = fr.G[2] = 0.0;
    for (int j = 0; j < fr.nblock; ++j) w.dblock[j][0] = w.dblock[j][1] = w.dblock[j][2] = 0.0;
}

// Size-limit test at the current sizes. A flaw past a limit is clamped and recorded, and the sub-step
// is cut: its growth is set to the wall to force refinement (or the sub-steps overflow). Returns
// whether the limit acted.
bool size_limit_step(const GrowthStageArgs& in, Frame& fr, int iyear)
{
    const LimitTest lt = size_limit_test(fr.code, fr.a, fr.p, in.t, in.rmean, fr.L);
    if (!lt.violated) return false;
    // Consecutive cut sub-steps keep the code of the event that began them: after the first, the flaw
    // is the clamped one.
    if (fr.stop == 0) fr.stop = size_stop_code(fr.code, fr.a, fr.p, in.t);
    fr.a = std::min(fr.a, lt.limit);
    write_history(in, fr, iyear);
    if (fr.n > 1000)
        fr.overflow = true;
    else
        fr.G[0] = fr.G[1] = fr.G[2] = in.t;
    return true;
}

// Unit-load stress intensities at the current sizes, in crack-front point order.
UnitK unit_k(const GrowthStageArgs& in, const Frame& fr)
{
    const IntegratorStorage& w = fr.w;
    auto k_of = [&](double membrane, double bending, const double* profile, double* k) {
        fr.kfun(fr.run_status,
                fr.code,
                fr.a,
                fr.c,
                fr.p,
                in.t,
                fr.case_word,
                fr.case_variant,
                in.rmean,
                membrane,
                bending,
                kProfile,
                in.xpos100,
                profile,
                k);
    };
    double ku[4], km[4], kb[4], kr[4];
    k_of(1.0, 0.0, w.uniform, ku);
    k_of(1.0, 0.0, in.membrane_profile100, km);
    k_of(0.0, 1.0, in.bend_profile100, kb);
    k_of(fr.rbar, 0.0, w.res, kr);
    UnitK K;
    for (int k = 0; k < 3; ++k) {
        const int q = fr.code == 7 ? 2 - k : k;  // an embedded flaw's dispatch lists point 1 last
        K.Ku[k] = ku[q];
        K.Km[k] = km[q];
        K.Kb[k] = kb[q];
        K.Kr[k] = kr[q];
    }
    return K;
}

// Maximum and minimum K of block j at the crack-front points.
void block_k(const GrowthStageArgs& in, const Frame& fr, const UnitK& K, int j, double* kmax, double* kmin)
{
    if (fr.code == 8) {
        kmax[0] = in.smax_bend_blk[j] * K.Kb[0] + (in.smax_tension_blk[j] + in.smax_endcap_blk[j] + fr.rbar) * K.Km[0] +
                  fr.block_pmax[j] * K.Km[0];
        kmin[0] = in.smin_bend_blk[j] * K.Kb[0] + (in.smin_tension_blk[j] + in.smin_endcap_blk[j] + fr.rbar) * K.Km[0] +
                  fr.block_pmin[j] * K.Km[0];
        kmax[1] = kmax[2] = kmin[1] = kmin[2] = 0.0;
        return;
    }
    for (int k = 0; k < 3; ++k) {
        kmax[k] = in.smax_bend_blk[j] * K.Kb[k] + (in.smax_tension_blk[j] + in.smax_endcap_blk[j]) * K.Km[k] + K.Kr[k];
        kmin[k] = in.smin_bend_blk[j] * K.Kb[k] + (in.smin_tension_blk[j] + in.smin_endcap_blk[j]) * K.Km[k] + K.Kr[k];
    }
    if (fr.code != 4) return;
    // A flaw on the bore: the block's pressure on its faces.
    const double pmax = fr.block_pmax[j], pmin = fr.block_pmin[j];
    for (int k = 0; k < 3; ++k) {
        kmax[k] += pmax * K.Ku[k];
        kmin[k] += pmin * K.Ku[k];
    }
}

// Toughness of each crack-front point: the material's, or in clad pipe the K of the J of the layer the
// point lies in.
void point_toughness(const GrowthStageArgs& in, const Frame& fr, double* kmat)
{
    kmat[0] = kmat[1] = kmat[2] = in.kmat;
    if (!fr.clad) return;
    double jm[3];
    jmat_points(in, fr, fr.a, fr.c, fr.p, jm);
    for (int k = 0; k < 3; ++k) kmat[k] = std::sqrt(fr.e_mix * jm[k] / (1.0 - fr.nu_mix * fr.nu_mix));
}

// First crack-front point (1-based) whose K passes its toughness, or 0.
inline int broken_point(const double* kmax, const double* kmin, const double* kmat, int np)
{
    for (int k = 0; k < np; ++k)
        if (kmax[k] > kmat[k] || kmin[k] > kmat[k]) return k + 1;
    return 0;
}

// Fracture test of a block: a crack-front point whose K passes its toughness ends the sub-step with
// the point's code (its growth set to the wall to force refinement, or the sub-steps overflow).
// Returns whether a point broke.
bool fracture_test(const GrowthStageArgs& in, Frame& fr, const double* kmax, const double* kmin)
{
    double kmat[3];
    point_toughness(in, fr, kmat);
    const int broken = broken_point(kmax, kmin, kmat, fr.np);
    if (broken == 0) return false;
    if (fr.stop == 0) fr.stop = fracture_code(fr.code, broken, fr.clad);
    if (fr.n > 1000)
        fr.overflow = true;
    else
        fr.G[0] = fr.G[1] = fr.G[2] = in.t;
    return true;
}

// Growth rate of each crack-front point under block j's K range (from its layer in clad pipe).
void block_rates(const GrowthStageArgs& in, Frame& fr, const double* kmax, const double* kmin, double* rate)
{
    double rate_clad[3] = {0.0, 0.0, 0.0};
    rate[0] = rate[1] = rate[2] = 0.0;
    for (int k = 0; k < fr.np; ++k) {
        const double dk = cycle_delta_k(kmax[k], kmin[k]);
        fr.stop = 0;
        rate[k] = growth_rate(dk, in.law.dkth, fr.dktrans[0], in.law.clow, in.law.chigh, in.law.mlow, in.law.mhigh);
        if (fr.clad)
            rate_clad[k] = growth_rate(dk,
                                       in.law_clad.dkth,
                                       fr.dktrans[1],
                                       in.law_clad.clow,
                                       in.law_clad.chigh,
                                       in.law_clad.mlow,
                                       in.law_clad.mhigh);
    }
    if (fr.clad) {
        // Each point's rate from the layer it lies in, or mixed across the interface.
        double v[3] = {rate[0], rate[1], rate[2]};
        fr.svc.layer_properties(fr.a, fr.c, fr.p, in.t, in.ttclad, fr.code, rate[0], rate[1], rate[2], rate_clad[0],
                                rate_clad[1], rate_clad[2], v[0], v[1], v[2]);
        for (int k = 0; k < 3; ++k) rate[k] = k < fr.np ? v[k] : 0.0;
    }
}

// Growth-law step of block j at the points' rates: the first pass moves the flaw by the sub-step's
// cycles, the second adds the mean of both passes' rates to the period's growth.
void apply_rates(const GrowthStageArgs& in, Frame& fr, const double* rate, int j, int pass)
{
    IntegratorStorage& w = fr.w;
    for (int k = 0; k < 3; ++k) w.rate[j][pass][k] = rate[k];

    if (pass == 0) {
        const double cyc = fr.f * in.cycles_blk[j];
        if (fr.code == 7) {
            const double g1 = rate[0] * cyc, g2 = rate[1] * cyc, g3 = rate[2] * cyc;
            fr.p -= g1;
            fr.c += g2;
            fr.aoc = fr.a / fr.c;
            fr.a = 0.5 * ((fr.a + g1) + (fr.a + g3));
        } else if (fr.code == 8) {
            fr.a += rate[0] * cyc;
        } else {
            fr.a += rate[0] * cyc;
            fr.aoc = fr.a / fr.c;
            fr.c += rate[1] * cyc;
            fr.aoc = fr.a / fr.c;
        }
        return;
    }
    for (int k = 0; k < fr.np; ++k) {
        const double g = 0.5 * (w.rate[j][0][k] + w.rate[j][1][k]) * fr.f * in.cycles_blk[j];
        fr.G[k] += g;
        w.dblock[j][k] += g;
    }
}

// Growth-law steps of blocks 0 to count - 1 at rates worked out before (the steps inlined: a kept pass
// takes its rates block after block).
[[gnu::flatten]] void apply_pass_rates(const GrowthStageArgs& in, Frame& fr, const double (*rate)[3], int count,
                                       int pass)
{
    for (int j = 0; j < count; ++j) {
        fr.stop = 0;  // as each point's growth-law step leaves it
        apply_rates(in, fr, rate[j], j, pass);
    }
}

// Block loop of one pass: K, the fracture test and the growth-law step of every block; in plain pipe the
// rates go to `kept` when given. Returns whether a fracture cut the sub-step.
bool block_loop(const GrowthStageArgs& in, Frame& fr, const UnitK& K, int pass, double (*kept)[3])
{
    IntegratorStorage& w = fr.w;
    if (fr.clad) {
        // The toughness and the layers' rates follow the flaw as the first pass moves it block by block.
        for (int j = 0; j < fr.nblock; ++j) {
            double kmax[3], kmin[3];
            block_k(in, fr, K, j, kmax, kmin);
            if (fracture_test(in, fr, kmax, kmin)) return !fr.overflow;
            double rate[3];
            block_rates(in, fr, kmax, kmin, rate);
            apply_rates(in, fr, rate, j, pass);
        }
        return false;
    }
    // Plain pipe: neither the toughness nor a block's rates depend on where the pass has moved the flaw,
    // so the blocks up to the first fracture are found first and their rates worked out in one sweep.
    double kmat[3];
    point_toughness(in, fr, kmat);
    int reached = fr.nblock;
    for (int j = 0; j < fr.nblock; ++j) {
        double kmax[3], kmin[3];
        block_k(in, fr, K, j, kmax, kmin);
        if (broken_point(kmax, kmin, kmat, fr.np) != 0) {
            reached = j;
            break;
        }
        for (int k = 0; k < fr.np; ++k) w.range[j][k] = cycle_delta_k(kmax[k], kmin[k]);
    }
    double(*rate)[3] = kept ? kept : w.pass_rate;
    const GrowthLaw& law = in.law;
    for (int j = 0; j < reached; ++j) {
        rate[j][0] = rate[j][1] = rate[j][2] = 0.0;
        for (int k = 0; k < fr.np; ++k)
            rate[j][k] = growth_rate(w.range[j][k], law.dkth, fr.dktrans[0], law.clow, law.chigh, law.mlow, law.mhigh);
    }
    apply_pass_rates(in, fr, rate, reached, pass);
    if (reached == fr.nblock) return false;
    double kmax[3], kmin[3];
    block_k(in, fr, K, reached, kmax, kmin);
    fracture_test(in, fr, kmax, kmin);
    return !fr.overflow;
}

// One pass of a sub-step at the current flaw: the rates of a kept pass at this flaw, or K and the block
// loop worked out (and kept, in plain pipe). Returns whether a fracture cut the sub-step.
bool pass_at_flaw(const GrowthStageArgs& in, Frame& fr, int pass)
{
    const bool keeps = !fr.clad && fr.nblock > 0;
    const PassKey key{fr.a, fr.c, fr.p};
    const PassRates* kept = keeps ? fr.kept_passes.find(key) : nullptr;
    if (kept && kept->serves(fr.run_status, g::ec03_flag)) {
        apply_pass_rates(in, fr, kept->rate, fr.nblock, pass);
        if (kept->ec03_after != 0) g::ec03_flag = 1;
        return false;
    }
    if (!keeps || kept) {
        // Clad pipe, no blocks, or a kept pass at this flaw that does not serve: worked out, not kept.
        const UnitK K = unit_k(in, fr);
        return block_loop(in, fr, K, pass, nullptr);
    }
    bool cut = false;
    fr.kept_passes.fill(key, [&](PassRates& fresh) {
        const unsigned long long warnings = warnings_written();
        fresh.ec03_before = g::ec03_flag;
        const UnitK K = unit_k(in, fr);
        cut = block_loop(in, fr, K, pass, fresh.rate);
        fresh.run_status = fr.run_status;
        fresh.ec03_after = g::ec03_flag;
        return !cut && !fr.overflow && warnings_written() == warnings;
    });
    return cut;
}

// Refinement test after the single whole-period sub-step: a relative growth at or above the
// tolerance cuts the period into as many sub-steps as it exceeds it. Returns whether the period is to
// be integrated again.
bool refinement_test(Frame& fr)
{
    if (fr.refined != 0) return false;
    double emax = 0.0;
    for (int k = 0; k < fr.np; ++k) {
        const double start = (k == 1) ? fr.c0 : fr.a0;
        emax = std::max(emax, std::fabs(fr.G[k] / start));
    }
    if (emax < fr.tau) return false;
    fr.refined = 1;
    const double ratio = emax / fr.tau;
    fr.n = ratio < 2.0 ? 1 : truncate_to_int(ratio, 1, INT_MAX, "growth_integrate");
    fr.f = fr.f / fr.n;
    fr.s_first = 1;
    fr.out.substep = 1;
    return true;
}

// Work this call may take: that of its own periods and blocks (see kRefinementSubsteps).
long long stage_work(const GrowthStageArgs& in, const Frame& fr)
{
    const long long periods = std::max(1LL, static_cast<long long>(in.nyears) - fr.out.nperiod + 1);
    return std::max(kStageWork, 2 * fr.pass_work * (2 * periods + kRefinementSubsteps));
}

// Charges one pass to the work limits; false (and the stage worn out) when they are used up.
bool charge_work(Frame& fr)
{
    if (take_work(fr.call, fr.work_left, fr.pass_work)) return true;
    fr.worn_out = true;
    return false;
}

// The sub-steps of a period, each in two passes (a trial growth, then the mean of both passes' rates).
// Returns restart_period when the refinement test asks for finer sub-steps, else go_on (also after a
// sub-step overflow, which the end of the period handles).
Next substeps(const GrowthStageArgs& in, Frame& fr, int iyear)
{
    int index = fr.s_first;  // the sub-step, put in the run's word as the sub-steps end
    const auto walk = [&]() {
        for (; index <= fr.n; ++index) {
            bool cut = false, limit = false;
            for (int pass = 0; pass < 2 && !cut; ++pass) {
                if (!charge_work(fr)) return Next::go_on;
                require_finite_sizes(fr.a, fr.c, fr.p, iyear);
                limit = size_limit_step(in, fr, iyear);
                if (limit) break;
                cut = pass_at_flaw(in, fr, pass);
                if (fr.overflow) break;
            }
            if (fr.overflow) return Next::go_on;
            if (refinement_test(fr)) return Next::restart_period;
            // An installation stage ends its period at the sub-step of an event: the sub-step index stays
            // on it, so that the next installation stage resumes the period there (a service stage starts
            // its periods afresh and walks the period to its end as before).
            if ((cut || limit) && in.phase == 1) return Next::go_on;
        }
        return Next::go_on;
    };
    Next next;
    try {
        next = walk();
    } catch (...) {
        fr.words.substep_index = index;  // where a stop inside a sub-step leaves it
        throw;
    }
    fr.words.substep_index = index;
    return next;
}

// J test at the end of a period: a point whose J reaches its toughness sets the stage's code.
void period_j_test(const GrowthStageArgs& in, Frame& fr)
{
    double jv[3], jm[3];
    j_at(in, fr, fr.a, fr.c, fr.p, jv);
    jmat_points(in, fr, fr.a, fr.c, fr.p, jm);
    int jc = 0;
    if (fr.code == 8) {
        if (jv[0] >= jm[0]) jc = 230;
    } else if (fr.code == 7) {
        if (jv[0] >= jm[0] || jv[1] >= jm[1] || jv[2] >= jm[2]) jc = 229;
        if (jv[0] >= jm[0]) jc = 43;
        if (jv[1] >= jm[1]) jc = fr.clad ? 91 : 90;
    } else {
        if (jv[0] >= jm[0])
            jc = 228;
        else if (jv[1] >= jm[1])
            jc = 90;
    }
    if (jc != 0) {
        fr.stop = jc;
        fr.term = jc;
    }
}

// End of period: a sub-step overflow or an event inside the period ends the stage; otherwise the
// period's growth is added and the grown flaw tested against the size limits and J. Returns stop
// when the stage has ended.
Next end_of_period(const GrowthStageArgs& in, Frame& fr, int iyear)
{
    IntegratorStorage& w = fr.w;
    if (fr.overflow || fr.worn_out) {
        // Sub-step overflow, or the work limit: the stage ends where the integration stands.
        if (fr.worn_out) fr.stop = kWorkLimitCode;
        write_history(in, fr, iyear);
        fr.term = fr.worn_out ? kWorkLimitCode : 202;
        if (!fr.worn_out) fr.words.substep_overflow[in.phase == 0 ? 0 : 1][in.stage - 1] = 202;
        add_stage_totals(fr);
        block_sums(fr, fr.reach_a, fr.reach_c, fr.reach_p);
        return Next::stop;
    }
    if (fr.stop != 0) {
        // The last sub-step was cut short by a fracture or a flaw-size limit: the stage ends with that
        // criterion's code, decided with the sizes at the event (the period's growth was only set to
        // the wall to force refinement and is no flaw size).
        fr.term = fr.stop;
        write_history(in, fr, iyear);
        add_stage_totals(fr);
        block_sums(fr, w.bs_a[iyear], w.bs_c[iyear], w.bs_p[iyear]);
        fr.reach_a = w.bs_a[iyear];
        fr.reach_c = w.bs_c[iyear];
        fr.reach_p = w.bs_p[iyear];
        return Next::stop;
    }

    if (fr.code == 7) {
        fr.p = fr.p0 - fr.G[0];
        fr.a = fr.a0 + 0.5 * (fr.G[0] + fr.G[2]);
        fr.c = fr.c0 + fr.G[1];
        fr.aoc = fr.a / fr.c;
    } else if (fr.code == 8) {
        fr.a = fr.a0 + fr.G[0];
    } else {
        fr.a = fr.a0 + fr.G[0];
        fr.c = fr.c0 + fr.G[1];
        fr.aoc = fr.a / fr.c;
    }
    require_finite_sizes(fr.a, fr.c, fr.p, iyear);
    add_stage_totals(fr);
    block_sums(fr, w.bs_a[iyear], w.bs_c[iyear], w.bs_p[iyear]);
    fr.reach_a = w.bs_a[iyear];
    fr.reach_c = w.bs_c[iyear];
    fr.reach_p = w.bs_p[iyear];

    const LimitTest lt = size_limit_test(fr.code, fr.a, fr.p, in.t, in.rmean, fr.L);
    if (lt.violated) {
        fr.stop = size_stop_code(fr.code, fr.a, fr.p, in.t);
        fr.term = fr.stop;
        fr.a = std::min(fr.a, lt.limit);
        write_history(in, fr, iyear);
        return Next::stop;
    }
    if (lt.rho1 < 0.0 || lt.rho2 < 0.0) {
        fr.stop = 51;
        fr.term = 51;
        write_history(in, fr, iyear);
        return Next::stop;
    }
    period_j_test(in, fr);
    write_history(in, fr, iyear);
    // A stage stopped by a criterion inside the period reports that criterion's code.
    if (fr.stop != 0 && fr.term == 0) fr.term = fr.stop;
    return (fr.term != 0 || fr.stop != 0) ? Next::stop : Next::go_on;
}

// Sizes handed back as the flaw at the stop: the block-sum sizes reached, or those of the period
// before the one that stopped, or the entry sizes.
void stop_sizes(const GrowthStageArgs& in, const Frame& fr, double& as, double& cs, double& ps)
{
    const IntegratorStorage& w = fr.w;
    as = fr.a_entry;
    cs = fr.c_entry;
    ps = fr.p_entry;
    auto reached = [&] {
        as = fr.reach_a;
        cs = fr.reach_c;
        ps = fr.reach_p;
    };
    if (!fr.any_period) {
        // Nothing to integrate: the flaw stays as it came.
    } else if (fr.stop == 0) {
        reached();
    } else if (fr.stop_period > fr.out.nperiod) {
        const int prev = fr.stop_period - 1;
        if (prev >= fr.start_period) {
            if (fr.clad) {
                as = fr.sh.at(in.stage, prev, 1);
                cs = fr.sh.at(in.stage, prev, 2);
                ps = fr.code == 7 ? fr.oh.at(prev, 1) : fr.p_entry;
            } else {
                as = w.bs_a[prev];
                cs = w.bs_c[prev];
                ps = w.bs_p[prev];
            }
        }
        // A period before this call's first one ended with the entry sizes.
    } else if (in.phase == 0) {
        if (fr.words.analysis_option == 5 || fr.words.analysis_option == 6) reached();
    } else {
        reached();
    }
}

// Final criteria of a stage that ended without a code: re-characterisation, then J at the stop sizes.
void final_criteria(const GrowthStageArgs& in, Frame& fr, double as, double cs, double ps)
{
    int rt = 0;
    fr.svc.recharacterise_test(fr.code, as, ps, in.t, in.rmean, rt);
    if (rt != 0) {
        fr.term = rt;
        return;
    }
    double jv[3], jm[3];
    j_at(in, fr, as, cs, ps, jv);
    jmat_points(in, fr, as, cs, ps, jm);
    if (fr.code == 7) {
        if (jv[0] >= jm[0] || jv[2] >= jm[2] || (fr.clad && jv[1] >= jm[1])) fr.term = 232;
        if (fr.clad) {
            if (jv[0] >= jm[0]) fr.term = 43;
            if (jv[1] >= jm[1]) fr.term = 93;
        } else if (jv[0] > jv[2] && jv[0] >= jm[0]) {
            fr.term = 43;
        }
    } else if (fr.code == 8) {
        if (jv[0] >= jm[0]) fr.term = fr.clad ? 233 : 231;
    } else {
        if (jv[0] >= jm[0])
            fr.term = 231;
        else if (fr.clad && jv[1] >= jm[1])
            fr.term = 92;
    }
}

// Exit: the sub-steps kept for a resumed call, the growth percentages, the stop sizes, the final
// criteria and the flaw handed back.
void exit_call(const GrowthStageArgs& in, Frame& fr)
{
    IntegratorStorage& w = fr.w;
    fr.resume_point.leave(fr.n, fr.f);
    if (in.phase == 0) {
        int block_counter = 0, period_copy = 0, block_count = 0;
        double lpl = 0.0, hpl = 0.0;
        const GrowthPercentArgs pa{.last_period = in.nyears,
                                   .ntransition = in.ntransition,
                                   .stop_reason = fr.stop,
                                   .current_period = fr.stop_period,
                                   .height_growth = w.height_total,
                                   .length_growth = w.length_total,
                                   .height_sum = fr.height_sum,
                                   .length_sum = fr.length_sum,
                                   .nccode = fr.code,
                                   .nblock = fr.nblock,
                                   .growth_pct_switch = fr.words.growth_pct_switch};
        GrowthPercentFrame pf{.nperiod = fr.out.nperiod,
                              .block_counter = block_counter,
                              .period_copy = period_copy,
                              .block_count = block_count,
                              .block_list = w.block_list,
                              .length_pct_last = lpl,
                              .height_pct_last = hpl,
                              .pct_height = fr.out.pct_height,
                              .pct_length = fr.out.pct_length};
        growth_percentages(pa, pf);
    }
    double as, cs, ps;
    stop_sizes(in, fr, as, cs, ps);
    fr.out.a_stop = as;
    fr.out.c_stop = cs;
    fr.out.p_stop = ps;
    if (fr.term == 0) final_criteria(in, fr, as, cs, ps);

    fr.out.nperiod = fr.any_period ? fr.stop_period : fr.out.nperiod;
    int& index = fr.words.substep_index;
    fr.out.substep = index;
    index = std::max(1, index - 1);
    fr.out.a = fr.a;
    fr.out.aspect_ratio = fr.aoc;
}

void integrate_stage(const GrowthStageArgs& in, Frame& fr)
{
    enter_call(in, fr);
    fr.work_left = stage_work(in, fr);
    add_stage_share(fr.call);
    effective_residual(in, fr);
    fr.start_period = fr.out.nperiod;
    fr.stop_period = in.nyears;
    fr.reach_a = fr.a;
    fr.reach_c = fr.c;
    fr.reach_p = fr.p;
    // A call that resumes inside a period covers the sub-steps of it not yet integrated.
    fr.resume = fr.resume_point.resumes_at(fr.out.substep);

    for (int iyear = fr.start_period; iyear <= in.nyears; ++iyear) {
        period_setup(fr, iyear);
        Next next;
        do {
            rewind_period(fr);
            next = substeps(in, fr, iyear);
        } while (next == Next::restart_period);
        if (end_of_period(in, fr, iyear) == Next::stop) break;
    }
    exit_call(in, fr);
}

// The stage, with the run's sub-step fraction handed back as it leaves it, a stop inside it included.
void integrate(const GrowthStageArgs& in, Frame& fr)
{
    try {
        integrate_stage(in, fr);
    } catch (...) {
        fr.hand_back_fraction();
        throw;
    }
    fr.hand_back_fraction();
}

}  // namespace

GrowthWorkScope::GrowthWorkScope() { g_call_work = CallWork{.in_call = true}; }

GrowthWorkScope::~GrowthWorkScope() { g_call_work = CallWork{}; }

bool growth_work_used_up() { return g_call_work.in_call && g_call_work.used_up; }

GrowthStageWords library_stage_words()
{
    return GrowthStageWords{.run_status = g::run_status,
                            .analysis_option = g::analysis_option,
                            .design_life = g::design_life,
                            .growth_pct_switch = g::growth_pct_switch,
                            .block_pmax = g::smax_pressure_blk,
                            .block_pmin = g::smin_pressure_blk,
                            .substep_fraction = g::substep_fraction,
                            .substep_index = g::substep_index,
                            .substep_overflow = g::substep_overflow};
}

StageWorkLimit::StageWorkLimit() : left_(kReelStageWork), own_left_(kCallWork)
{
    add_stage_share(g_call_work);
}

bool StageWorkLimit::charge_reel_half_cycle()
{
    if (g_call_work.in_call) return take_work(g_call_work, left_, kReelHalfCycleUnits);
    CallWork own{.left = own_left_, .used_up = own_used_up_};
    const bool taken = take_work(own, left_, kReelHalfCycleUnits);
    own_left_ = own.left;
    own_used_up_ = own.used_up;
    return taken;
}

void stage_j(const GrowthStageArgs& in, bool clad, double a, double c, double p, double extra, int& run_status,
             std::string& case_word, std::string& case_variant, int& code_word, double* j)
{
    const GrowthServices& svc = growth_services();
    const JEstimateArgs args{.acrack = a,
                             .ccrack = c,
                             .yyyshift = p,
                             .wall = in.t,
                             .ttclad = in.ttclad,
                             .rmean = in.rmean,
                             .tension = in.sworst_tension,
                             .stress_extra = extra,
                             .bending = in.sworst_pipebend,
                             .pressure = in.pressure,
                             .endcap_force = in.endcap_force,
                             .stress_resultant = in.stress_resultant,
                             .xpos100 = in.xpos100,
                             .stress_total100 = in.stress_total100,
                             .stress_primary100 = in.stress_primary100,
                             .pois = in.pois,
                             .elmod = in.elmod,
                             .pois_clad = in.pois_clad,
                             .elmod_clad = in.elmod_clad,
                             .curve_stress = in.curve_stress,
                             .curve_plstrain = in.curve_plstrain,
                             .sy = in.sy,
                             .sy_clad = in.sy_clad,
                             .flag = 1,
                             .nccode = in.nccode,
                             .error_word = code_word};
    JEstimateFrame out{run_status, case_word, case_variant, j[0], j[1], j[2]};
    if (clad)
        svc.j_estimate_clad(args, out);
    else
        svc.j_estimate(args, out);
}

void stage_jmat(const GrowthStageArgs& in, bool clad, double a, double c, double p, double* jm)
{
    jm[0] = jm[1] = jm[2] = in.jmat;
    if (clad)
        growth_services().layer_properties(a,
                                           c,
                                           p,
                                           in.t,
                                           in.ttclad,
                                           in.nccode,
                                           in.jmat,
                                           in.jmat,
                                           in.jmat,
                                           in.jmat_clad,
                                           in.jmat_clad,
                                           in.jmat_clad,
                                           jm[0],
                                           jm[1],
                                           jm[2]);
}

double growth_tolerance(int phase, int analysis_option, int design_life)
{
    double tau = 0.01;
    if (phase == 0 && (analysis_option == 8 || analysis_option == 9)) {
        const int n = design_life;
        if (n < 1) stop_message("[STOP.growth_integrate]: period count of the search must be at least 1!");
        if (n <= 100) tau = 0.02 * n / 100.0;
        if (n <= 40) tau = 0.02 * n / 80.0;
        if (n <= 20) tau = 0.02 * n / 60.0;
        if (n <= 10) tau = 0.02 * n / 40.0;
        if (n <= 5) tau = 0.02 * n / 25.0;
        if (n <= 2) tau = 0.02 * n / 10.0;
    }
    return tau;
}

double growth_rate(double dk, double thr, double dktrans, double cl, double ch, double ml, double mh)
{
    if (dk <= thr) return 0.0;
    if (dk <= dktrans) return cl * std::pow(dk, ml);
    return ch * std::pow(dk, mh);
}

double cycle_delta_k(double kmax, double kmin)
{
    if (kmax <= 0.0 && kmin <= 0.0) return 0.0;
    return std::fabs(kmax - kmin);
}

void growth_percentages(const GrowthPercentArgs& in, GrowthPercentFrame& out)
{
    const int nblock = in.nblock;
    out.period_copy = in.current_period;
    out.block_count = nblock;
    if (in.growth_pct_switch <= 0) return;
    if (in.ntransition == 0) out.nperiod = 1;
    const double floor = sp(1e-10);
    for (out.block_counter = 1; out.block_counter <= nblock; ++out.block_counter) {
        const int j = out.block_counter - 1;
        out.block_list[j] = out.block_counter;
        const double h = in.height_sum > floor ? 100.0 * in.height_growth[j] / in.height_sum : 0.0;
        const double l = in.length_sum > floor ? 100.0 * in.length_growth[j] / in.length_sum : 0.0;
        out.height_pct_last = h;
        out.length_pct_last = l;
        if (in.nccode < 8) {
            out.pct_height[j] = h;
            out.pct_length[j] = l;
        } else if (in.nccode == 8) {
            out.pct_length[j] = h;
        }
    }
}

void growth_integrate_plain(const GrowthStageArgs& in, double /*limit_fraction*/, int npoints, int& run_status,
                            int& stop_reason, double& stress_extra, GrowthStageFrame& out)
{
    CallWork own;  // outside an analysis call, the stage's own budget
    Frame fr(in,
             false,
             npoints,
             run_status,
             stop_reason,
             stress_extra,
             out,
             g_resume_plain,
             g_call_work.in_call ? g_call_work : own,
             g_kept_passes,
             g_work);
    integrate(in, fr);
}

void growth_integrate_clad(const GrowthStageArgs& in, double /*limit_fraction*/, int npoints, int& run_status,
                           int& stop_reason, double& stress_extra, GrowthStageFrame& out)
{
    // Toughness comes per point from the two layers' J values; the K toughness is not used.
    CallWork own;  // outside an analysis call, the stage's own budget
    Frame fr(in,
             true,
             npoints,
             run_status,
             stop_reason,
             stress_extra,
             out,
             g_resume_clad,
             g_call_work.in_call ? g_call_work : own,
             g_kept_passes,
             g_work);
    integrate(in, fr);
}

}  // namespace corvane
