#include "critical/maifs.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "core/elements.hpp"
#include "core/flaw_limits.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "corvane.h"

#include "growth/history.hpp"
#include "growth/integrator.hpp"
#include "growth/ratchet_run.hpp"
#include "growth/reel_service_run.hpp"
#include "growth/service_run.hpp"

namespace corvane {
namespace {

constexpr int kBlocks = 1000;
constexpr int kProfile = 101;
constexpr int kSizeHistory = 3 * 1001 * 3;  // double (3, 0:1000, 3)
constexpr int kOffsetHistory = 1001 * 3;  // double (0:1000, 3)
constexpr int kMaxShrinkPasses = 40;
constexpr int kMaxHalvings = 40;

MaifsOutcome g_outcome;

// Result of one trial run: life shortfall (periods or blocks; > 0 the flaw failed too early) and the
// stage-1 life.
struct Trial {
    double f = 0.0;
    int s1 = 0;
};

// Last `life` element above 0, scanning stages 1 to 3 in order (0 when none is).
int last_life(const int* life)
{
    int l = 0;
    for (int k = 0; k < 3; ++k)
        if (life[k] > 0) l = life[k];
    return l;
}

double snap_zero(double f) { return std::fabs(f) < sp(1e-8) ? 0.0 : f; }

struct SearchEnd {
    double result = 0.0;
    int exit_code = 0;
    // The closing step's size still has to be shown to last (left to the run at the result when that
    // run tells it as well as a trial would): when it does not, the result is `fallback`.
    bool check_pending = false;
    double fallback = 0.0;
};

// The search proper. `run_at(a)` makes a trial run at size a and returns its shortfall and stage-1
// life; `clear_life()` clears `life` after each opening run. With `defer_check` the check of a
// closing-step size is left to the caller's run at the result.
template <class RunAt, class ClearLife>
SearchEnd bracket_search(const char* who, int nccode, int ntransition, double t, double pipe_od, double yyyshift,
                         bool defer_check, RunAt&& run_at, ClearLife&& clear_life)
{
    double a_lo = sp(0.001) * t;
    double a_hi = maifs_upper_bound(nccode, t, pipe_od, yyyshift);
    if (!(a_hi > a_lo)) {
        // An embedded flaw offset at or beyond the wall, or a pipe no wider than its wall: no size
        // can be bracketed, and a search on such a bracket returns a number that means nothing.
        char text[200];
        std::snprintf(text,
                      sizeof text,
                      "[STOP.%s]: the largest admissible flaw size (%.6g) is not above the smallest (%.6g)!",
                      who,
                      a_hi,
                      a_lo);
        stop_message(text);
    }
    double a_mid = (a_lo + a_hi) / 2.0;

    // Opening runs.
    const Trial lo = run_at(a_lo);
    clear_life();
    Trial mid, hi;
    const bool may_shrink = (ntransition == 1 || ntransition == 2) && (nccode == 3 || nccode == 4);
    for (int pass = 0;; ++pass) {
        mid = run_at(a_mid);
        clear_life();
        hi = run_at(a_hi);
        clear_life();
        const bool shrink =
            may_shrink && ((mid.s1 == 0 && hi.s1 == 0) || (mid.s1 == 1 && hi.s1 == 0) || (mid.s1 == 1 && hi.s1 == 1));
        if (!shrink) break;
        if (pass + 1 >= kMaxShrinkPasses) {
            char text[200];
            std::snprintf(text,
                          sizeof text,
                          "[STOP.%s]: the first flaw stage ends within one period at every trial size "
                          "down to %.6g; no allowable flaw size can be bracketed!",
                          who,
                          a_mid);
            stop_message(text);
        }
        ++g_outcome.shrink_passes;
        a_hi = a_mid;
        a_mid = (a_lo + a_mid) / 2.0;
    }
    double f_lo = lo.f, f_mid = mid.f, f_hi = hi.f;
    const double a_lo0 = a_lo, a_hi0 = a_hi;  // the bracket the halving starts from

    const double tol = sp(1e-4);
    SearchEnd end;
    for (;;) {  // convergence test
        if ((a_hi - a_lo) / a_mid < tol) break;
        int count = 0;
        bool restart = false;
        for (;;) {  // halving loop
            ++count;
            ++g_outcome.halvings;
            if (f_lo * f_mid < sp(1e-5)) {
                const bool both = f_mid * f_hi < 0.0;
                a_hi = a_mid;
                f_hi = f_mid;
                a_mid = (a_lo + a_mid) / 2.0;
                f_mid = run_at(a_mid).f;
                if (both) {
                    restart = true;
                    break;
                }
            } else if (f_mid * f_hi > 0.0) {
                // No sign change in either half: the answer is a bound of the bracket. It is
                // reported as such when it is still the admissible bound the search began with.
                if (f_lo < 0.0) {
                    end.result = a_hi;
                    if (a_hi == a_hi0) end.exit_code = CORVANE_LFLAG_MAIFS_UPPER_BOUND;
                } else {
                    end.result = a_lo;
                    if (a_lo == a_lo0) end.exit_code = CORVANE_LFLAG_MAIFS_LOWER_BOUND;
                }
                return end;
            } else {
                a_lo = a_mid;
                f_lo = f_mid;
                a_mid = (a_mid + a_hi) / 2.0;
                f_mid = run_at(a_mid).f;
            }
            if ((a_hi - a_lo) / a_mid < tol) break;
            if (count > kMaxHalvings)
                bare_stop(
                    who,
                    stop_detail("no convergence within %d halvings (flaw size %g to %g)", kMaxHalvings, a_lo, a_hi));
        }
        if (!restart) break;
    }

    // Closing secant step.
    const bool secant = std::fabs(f_lo * f_mid) > sp(0.01) && std::fabs(f_mid * f_hi) > sp(0.01);
    if (secant) {
        if (f_lo * f_mid >= 0.0)
            a_mid = (f_mid * a_hi - f_hi * a_mid) / (f_mid - f_hi);
        else
            a_mid = (f_lo * a_mid - f_mid * a_lo) / (f_lo - f_mid);
    }
    end.result = a_mid;
    // A life that drops at a size (a flaw that no longer survives the reeling, say) can leave the size
    // found on the failing side of the drop: the allowable size is then the largest one that lasted.
    // Without a closing step the last trial was made at this size.
    if (a_mid > a_lo && f_lo <= 0.0) {
        if (!secant) {
            if (f_mid > 1.0) end.result = a_lo;
        } else if (defer_check) {
            end.check_pending = true;
            end.fallback = a_lo;
        } else if (run_at(a_mid).f > 1.0) {
            end.result = a_lo;
        }
    }
    return end;
}

// Wall thickness of the search (clad layer included); a wall that is not a positive finite size is
// refused before any trial run.
double search_wall(const char* who, int* integers, double* properties)
{
    double t = el(properties, CORVANE_P67_www);
    if (el(integers, CORVANE_I34_Nclad) == 1) t += el(properties, CORVANE_P101_ttclad);
    if (!(t > 0.0) || !std::isfinite(t)) {
        char text[160];
        std::snprintf(
            text, sizeof text, "[STOP.%s]: the wall thickness must be above 0 for an allowable flaw search!", who);
        stop_message(text);
    }
    return t;
}

// A run covers at most 1000 periods, and a trial shows that a flaw lasts the design life only by
// running past it: at 999 periods a lasting flaw's life equals the design life (no sign for the
// search), at 1000 every size would be reported as failing early.
void check_design_life(const char* who, int nd)
{
    if (nd <= CORVANE_MAIFS_DESIGN_LIFE) return;
    char text[240];
    std::snprintf(text, sizeof text,
                  "[STOP.%s]: a design life of %d periods is beyond the %d an allowable flaw search can check "
                  "(its trial runs go past the design life, within the 1000 periods a growth run covers)!",
                  who, nd, int{CORVANE_MAIFS_DESIGN_LIFE});
    stop_message(text);
}

void check_crack_code(const char* who, int nccode)
{
    if (nccode == 3 || nccode == 4 || nccode == 7 || nccode == 8) return;
    char text[160];
    std::snprintf(text,
                  sizeof text,
                  "[STOP.%s]: crack-type code %d has no allowable flaw search (3, 4, 7 or 8 expected)!",
                  who,
                  nccode);
    stop_message(text);
}

// Copies of the caller's values that a search changes, put back on every way out (also when a trial
// run or the search itself stops).
struct Saved {
    int* integers = nullptr;
    double* properties = nullptr;
    int nccode = 0;

    bool have_nyears = false;
    int nyears = 0;
    double* cycles = nullptr;
    double cycles_copy[kBlocks];

    bool have_sizes = false;
    double height = 0.0, twob = 0.0;

    bool have_ratchet = false;
    int nfad = 0, nblock_ratchet = 0, n_nrepeats = 0;
    double* columns[6] = {};
    double columns_copy[6][kBlocks];

    void restore()
    {
        if (have_sizes) {
            el(properties, CORVANE_P63_height) = height;
            el(properties, CORVANE_P64_twob) = twob;
        }
        if (have_nyears) {
            el(integers, CORVANE_I07_nyears) = nyears;
            std::memcpy(cycles, cycles_copy, sizeof cycles_copy);
        }
        if (have_ratchet) {
            el(integers, CORVANE_I04_NFAD_control) = nfad;
            el(integers, CORVANE_I63_Nblock_ratchet) = nblock_ratchet;
            el(integers, CORVANE_I69_N_Nrepeats) = n_nrepeats;
            for (int c = 0; c < 6; ++c) std::memcpy(columns[c], columns_copy[c], sizeof columns_copy[c]);
        }
        have_sizes = have_nyears = have_ratchet = false;
    }
};

Saved g_saved;

// The three through-wall profiles (and a material curve) that the runs may change in place.
struct Profiles {
    double* p[3] = {};
    double copy[3][kProfile];
    bool active = false;
    void save(double* a, double* b, double* c)
    {
        active = true;
        p[0] = a;
        p[1] = b;
        p[2] = c;
        for (int k = 0; k < 3; ++k) std::memcpy(copy[k], p[k], sizeof copy[k]);
    }
    void restore()
    {
        for (int k = 0; k < 3; ++k) std::memcpy(p[k], copy[k], sizeof copy[k]);
    }
};

struct Curve {
    double* p[2] = {};
    double copy[2][kProfile];
    bool active = false;
    void save(double* s, double* e)
    {
        active = true;
        p[0] = s;
        p[1] = e;
        for (int k = 0; k < 2; ++k) std::memcpy(copy[k], p[k], sizeof copy[k]);
    }
    void restore()
    {
        for (int k = 0; k < 2; ++k) std::memcpy(p[k], copy[k], sizeof copy[k]);
    }
};

Profiles g_profiles;
Curve g_curve;

// Puts back whatever the search still holds changed when it is left by a stop; a normal end has
// restored (or deliberately kept) everything before the guard goes.
struct RestoreOnStop {
    RestoreOnStop()
    {
        g_saved.have_sizes = g_saved.have_nyears = g_saved.have_ratchet = false;
        g_profiles.active = g_curve.active = false;
    }
    ~RestoreOnStop()
    {
        g_saved.restore();
        if (g_profiles.active) g_profiles.restore();
        if (g_curve.active) g_curve.restore();
        g_profiles.active = g_curve.active = false;
    }
};

// Preparation shared by options 8 and 9: the design life (at least 10 periods, cycles scaled to keep
// the cycles of the design life), the run length and the library-wide words. Returns Nd.
int prepare_service_life(int* integers, double* cycles, int& run_length)
{
    g_saved.cycles = cycles;
    std::memcpy(g_saved.cycles_copy, cycles, sizeof g_saved.cycles_copy);
    const int entered = el(integers, CORVANE_I07_nyears);
    g_saved.nyears = entered;
    g_saved.have_nyears = true;
    if (entered < 10) {
        el(integers, CORVANE_I07_nyears) = 10;
        for (int i = 0; i < kBlocks; ++i) cycles[i] = entered * g_saved.cycles_copy[i] / 10.0;
    }
    const int nd = el(integers, CORVANE_I07_nyears);
    run_length = std::min(nd + 10, kBlocks);
    g::analysis_option = el(integers, CORVANE_I02_ioption);
    g::design_life = nd;
    el(integers, CORVANE_I07_nyears) = run_length;
    return nd;
}

void start_outcome(int option)
{
    g_outcome = MaifsOutcome{};
    g_outcome.option = option;
}

void clear_warning()
{
    g::aspect_warning = 0;
    g::aspect_warning_guard = 0;
}

void set_size(double* properties, int nccode, double a)
{
    el(properties, CORVANE_P63_height) = a;
    if (nccode == 8) el(properties, CORVANE_P64_twob) = a;
}

// A trial that the integration's work limit ended counts as a flaw that lasted no period. Once the
// analysis call has used up its growth work, a trial is not run at all: it would end at once the same
// way (its stage-1 life is then unknown, which ends the shrinking of the bracket).
Trial used_up_trial(int nd)
{
    Trial tr;
    tr.f = nd + 1.0;
    tr.s1 = -1;
    return tr;
}

Trial service_trial(const int* life, int lstop, int nd)
{
    const double d = g::substep_fraction;
    const int n = g::substep_index;
    const int l = last_life(life);
    Trial tr;
    tr.f = lstop == kWorkLimitCode ? nd + d : snap_zero((nd + d) - (l + n * d));
    tr.s1 = life[0];
    return tr;
}

void clear3(int* v) { v[0] = v[1] = v[2] = 0; }

// Every array of the targets back to zero, as the caller's sets are at the start of a call: the run at
// the result (made again at the fallback size if need be) starts from them as a direct run would.
void clear_reel_targets(const ReelRunTargets& t)
{
    for (int k = 0; k < 22; ++k) {
        const int j = k < 18 ? k % 6 : 0;  // per phase: size, Lr, Kr, offset, the two FAD curve sets
        const int n = j == 3 ? OffsetHistory::kSize : (j >= 4 ? FadCurves::kSize : StageHistory::kSize);
        std::memset(t.histories[k], 0, sizeof(double) * static_cast<std::size_t>(n));
    }
    for (int k = 0; k < 3; ++k) {
        *t.stage_counts[k] = 0;
        clear3(t.phase_codes[k]);
        clear3(t.steps[3 * k]);
        clear3(t.steps[3 * k + 1]);
        std::memset(t.steps[3 * k + 2], 0, sizeof(int) * 4);
    }
}

// The library's service fatigue run on the searches' arrays: the damage tables and the size and
// offset histories go through the run's own table types, copies made for the call.
void library_service_run(const ServiceRunArgs& in, const ServiceRunArrays& out, double* size_history,
                         double* offset_history)
{
    struct Tables {
        DamageTable dh, dl;
        SizeHistory sizes;
        OffsetHistory offsets;
    };
    const auto tables = std::make_unique<Tables>();
    DamageTable &dh = tables->dh, &dl = tables->dl;
    SizeHistory& sizes = tables->sizes;
    OffsetHistory& offsets = tables->offsets;
    std::memcpy(dh.v, out.damage_height, sizeof dh.v);
    std::memcpy(dl.v, out.damage_length, sizeof dl.v);
    std::memcpy(sizes.v, size_history, sizeof sizes.v);
    std::memcpy(offsets.v, offset_history, sizeof offsets.v);
    service_fatigue_run(in,
                        {.nperiod = out.period_counter,
                         .lstage = out.termination,
                         .a1ser = out.a1ser,
                         .a2ser = out.a2ser,
                         .yservi = out.yservi,
                         .life = out.life,
                         .damage_height = dh,
                         .damage_length = dl,
                         .lstop = out.lstop,
                         .lflag = out.lflag,
                         .lcode = out.lcode,
                         .size_history = sizes,
                         .offset_history = offsets});
    std::memcpy(out.damage_height, dh.v, sizeof dh.v);
    std::memcpy(out.damage_length, dl.v, sizeof dl.v);
    std::memcpy(size_history, sizes.v, sizeof sizes.v);
    std::memcpy(offset_history, offsets.v, sizeof offsets.v);
}

ServiceRunFn default_service_run() { return &library_service_run; }

// The trial runs change the flaw sizes and the distributions: keep the caller's for the restore.
void save_sizes_and_profiles(double* properties, double* membrane, double* misalign, double* pipebend)
{
    g_saved.height = el(properties, CORVANE_P63_height);
    g_saved.twob = el(properties, CORVANE_P64_twob);
    g_saved.have_sizes = true;
    g_profiles.save(membrane, misalign, pipebend);
}

// Puts every input back and reports the result and its bound code.
void close_search(double* properties, const SearchEnd& end, int* lflag)
{
    g_saved.restore();
    g_profiles.active = g_curve.active = false;
    if (end.exit_code != 0) lflag[0] = end.exit_code;
    el(properties, CORVANE_P200_allowable_size) = end.result;
    g_outcome.result = end.result;
    g_outcome.exit_code = end.exit_code;
}

// Options 8 and 9 end with the run at the result, as the forward run of the option (the entered
// cycles over 1000 periods), so that the stage results and sizes left behind describe the
// allowable flaw. With the entered cycles the trial runs are this run cut short after the design life
// and 10 periods, so it also tells whether a closing-step size lasts: when it does not, the run is made
// again at the fallback size.
template <class Run, class Shortfall>
void finish_service_search(int* integers, double* properties, double* cycles, int nccode, SearchEnd end, int* lflag,
                           Run&& call_run, Shortfall&& shortfall)
{
    el(properties, CORVANE_P200_allowable_size) = end.result;
    g_saved.restore();
    g_saved.have_sizes = true;
    g_saved.have_nyears = true;
    std::memcpy(g_saved.cycles_copy, cycles, sizeof g_saved.cycles_copy);
    el(integers, CORVANE_I07_nyears) = kBlocks;
    for (;;) {
        set_size(properties, nccode, end.result);
        clear_warning();
        call_run();
        if (!end.check_pending || shortfall() <= 1.0) break;
        end.check_pending = false;
        end.result = end.fallback;
        el(properties, CORVANE_P200_allowable_size) = end.result;
    }
    close_search(properties, end, lflag);
}

}  // namespace

const MaifsOutcome& maifs_last_outcome() { return g_outcome; }

double maifs_upper_bound(int nccode, double t, double pipe_od, double yyyshift)
{
    switch (nccode) {
    case 3:
    case 4:
        return database_depth_limit(t);
    case 7:
        return 2.0 * database_half_height_limit(yyyshift, t);
    case 8:  // the whole length: 0.825 of the mean circumference
        return 2.0 * recharacterisation_half_length((pipe_od - t) / 2.0);
    default:
        check_crack_code("maifs_upper_bound", nccode);
        return 0.0;
    }
}

void maifs_service(const ServiceSearch& s)
{
    const ServiceRunArgs& in = s.in;
    const ServiceRunArrays& out = s.out;
    int* integers = in.integers;
    double* properties = in.properties;
    int* life = out.life;
    // The search's own histories, for the runs whose histories nobody reads.
    std::vector<double> own_sizes(kSizeHistory), own_offsets(kOffsetHistory);
    double* const size_history = own_sizes.data();
    double* const offset_history = own_offsets.data();
    const char* who = "maifs_service";
    start_outcome(8);
    const int nccode = el(integers, CORVANE_I11_nccode);
    check_crack_code(who, nccode);
    const double t = search_wall(who, integers, properties);
    check_design_life(who, el(integers, CORVANE_I07_nyears));
    const ServiceRunFn run = s.run != nullptr ? s.run : default_service_run();

    RestoreOnStop guard;
    g_saved.integers = integers;
    g_saved.properties = properties;
    int run_length = 0;
    const int nd = prepare_service_life(integers, in.cycles, run_length);
    save_sizes_and_profiles(properties, in.membrane, in.misalign, in.pipebend);
    out.termination = 0;

    // The run at the result may write its histories into the caller's (for its FAD output).
    double* sizes = size_history;
    double* offsets = offset_history;
    auto call_run = [&] {
        if (sizes != size_history) {
            // The caller's histories start empty for the run at the result (also when it is made again).
            std::memset(sizes, 0, sizeof(double) * kSizeHistory);
            std::memset(offsets, 0, sizeof(double) * kOffsetHistory);
        }
        run(in, out, sizes, offsets);
        g_profiles.restore();
    };
    auto run_at = [&](double a) {
        if (growth_work_used_up()) return used_up_trial(nd);
        set_size(properties, nccode, a);
        clear_warning();
        ++g_outcome.trial_runs;
        call_run();
        return service_trial(life, out.lstop, nd);
    };
    const bool entered_cycles = g_saved.nyears >= 10;
    const SearchEnd end = bracket_search(who,
                                         nccode,
                                         el(integers, CORVANE_I03_ntransition),
                                         t,
                                         el(properties, CORVANE_P69_pipeOD),
                                         el(properties, CORVANE_P70_yyyshift),
                                         entered_cycles,
                                         run_at,
                                         [&] { clear3(life); });

    if (s.final_size_history && s.final_offset_history) {
        sizes = s.final_size_history;
        offsets = s.final_offset_history;
    }
    finish_service_search(integers, properties, in.cycles, nccode, end, out.lflag, call_run, [&] {
        return service_trial(life, out.lstop, nd).f;
    });
}

void maifs_option8(const ServiceSearch& s, double& height, double& twob)
{
    int* integers = s.in.integers;
    double* properties = s.in.properties;
    const int nyears = el(integers, CORVANE_I07_nyears);
    ServiceSearch search = s;
    search.in.npercent = 1;
    maifs_service(search);
    const bool through_wall = el(integers, CORVANE_I11_nccode) == 8;
    height = el(properties, CORVANE_P200_allowable_size);
    if (through_wall) twob = el(properties, CORVANE_P200_allowable_size);
    el(integers, CORVANE_I07_nyears) = nyears;
    el(properties, CORVANE_P63_height) = height;
    if (through_wall) el(properties, CORVANE_P64_twob) = height;
}

void maifs_reel_service(const ReelServiceCase& c, const ReelServiceResults& out, ReelServiceRunFn run,
                        const ReelRunTargets* final_targets)
{
    // The search's own arrays in the places where the direct run receives the entry's history sets.
    static double residual_max, residual_min;
    static double hist[22][kSizeHistory];
    static int stage_counts[3];
    static int phase_codes[3][3];
    static int steps[9][4];
    const char* who = "maifs_reel_service";
    start_outcome(9);
    int* const integers = c.integers;
    double* const properties = c.properties;
    const int nccode = el(integers, CORVANE_I11_nccode);
    check_crack_code(who, nccode);
    const double t = search_wall(who, integers, properties);
    check_design_life(who, el(integers, CORVANE_I07_nyears));
    if (run == nullptr) run = &reel_install_service_run;

    RestoreOnStop guard;
    g_saved.integers = integers;
    g_saved.properties = properties;
    int run_length = 0;
    const int nd = prepare_service_life(integers, c.cycles, run_length);
    save_sizes_and_profiles(properties, c.membrane100, c.misalign100, c.bend100);
    g_curve.save(c.reel_stress, c.reel_plstrain);
    out.lstage = 0;
    const double yyyshift = el(properties, CORVANE_P70_yyyshift);

    // The arrays a run writes: the search's own, or the caller's targets for the run at the result.
    ReelRunTargets own;
    for (int k = 0; k < 22; ++k) own.histories[k] = hist[k];
    own.residual_max = &residual_max;
    own.residual_min = &residual_min;
    for (int k = 0; k < 3; ++k) own.stage_counts[k] = &stage_counts[k], own.phase_codes[k] = phase_codes[k];
    for (int k = 0; k < 9; ++k) own.steps[k] = steps[k];
    const ReelRunTargets* to = &own;

    // With targets the trials run without FAD output; the caller's switch is back for the run at the result.
    const int nfad = el(integers, CORVANE_I04_NFAD_control);
    struct FadSwitch {
        int& slot;
        int value;
        ~FadSwitch() { slot = value; }
    } fad_switch{el(integers, CORVANE_I04_NFAD_control), nfad};
    if (final_targets) el(integers, CORVANE_I04_NFAD_control) = 0;

    auto call_run = [&] {
        if (to != &own) clear_reel_targets(*to);
        out.yreel = yyyshift;
        run(c, out, *to);
        g_curve.restore();
        g_profiles.restore();
    };
    auto run_at = [&](double a) {
        if (growth_work_used_up()) return used_up_trial(nd);
        set_size(properties, nccode, a);
        clear_warning();
        ++g_outcome.trial_runs;
        call_run();
        return service_trial(out.life, out.lstop, nd);
    };
    const bool entered_cycles = g_saved.nyears >= 10;
    const SearchEnd end = bracket_search(who,
                                         nccode,
                                         el(integers, CORVANE_I03_ntransition),
                                         t,
                                         el(properties, CORVANE_P69_pipeOD),
                                         yyyshift,
                                         entered_cycles,
                                         run_at,
                                         [&] { clear3(out.life); });

    if (final_targets) {
        to = final_targets;
        el(integers, CORVANE_I04_NFAD_control) = nfad;
    }
    finish_service_search(integers, properties, c.cycles, nccode, end, out.lflag, call_run, [&] {
        return service_trial(out.life, out.lstop, nd).f;
    });
}

void maifs_ratchet(const RatchetRunArgs& in, int mode, int& entry_word, const RatchetRunOut& out, RatchetRunFn run)
{
    int* integers = in.integers;
    double* properties = in.properties;
    int* life = out.life;
    (void)mode;
    (void)entry_word;
    const char* who = "maifs_ratchet";
    start_outcome(12);
    const int nccode = el(integers, CORVANE_I11_nccode);
    check_crack_code(who, nccode);
    const double t = search_wall(who, integers, properties);
    if (run == nullptr) run = &ratchet_growth_run;

    RestoreOnStop guard;
    g_saved.integers = integers;
    g_saved.properties = properties;
    const int nrepeat = el(integers, CORVANE_I65_Nrepeat);
    const int nd = nrepeat == 0 ? el(integers, CORVANE_I69_N_Nrepeats) : el(integers, CORVANE_I63_Nblock_ratchet);
    // Every trial runs 10 blocks beyond the design life, and the load columns hold 1000 blocks.
    if (nd > CORVANE_MAIFS_RATCHET_DESIGN_LIFE) {
        char text[200];
        std::snprintf(text,
                      sizeof text,
                      "[STOP.maifs_ratchet]: a design life of %d blocks is beyond the 990 a ratcheting search can "
                      "cover (each trial runs 10 blocks more, of the 1000 the load columns hold)!",
                      nd);
        stop_message(text);
    }
    const int run_length = nd + 10;
    g::analysis_option = el(integers, CORVANE_I02_ioption);
    g::design_life = nd;

    g_saved.nfad = el(integers, CORVANE_I04_NFAD_control);
    g_saved.nblock_ratchet = el(integers, CORVANE_I63_Nblock_ratchet);
    g_saved.n_nrepeats = el(integers, CORVANE_I69_N_Nrepeats);
    double* cols[6] = {
        in.ssmax_tension, in.ssmin_tension, in.ssmax_pipebend, in.ssmin_pipebend, in.ssmax_pressure, in.ssmin_pressure};
    for (int c = 0; c < 6; ++c) {
        g_saved.columns[c] = cols[c];
        std::memcpy(g_saved.columns_copy[c], cols[c], sizeof g_saved.columns_copy[c]);
    }
    g_saved.have_ratchet = true;
    el(integers, CORVANE_I63_Nblock_ratchet) = run_length;
    if (nrepeat == 0) el(integers, CORVANE_I69_N_Nrepeats) = run_length;

    // Extension of the load columns to the run length plus 10 blocks.
    const int fill = std::min(run_length + 10, kBlocks);
    if (nrepeat == 1) {
        const int last = std::min(nd, kBlocks);
        if (last >= 1)
            for (int c = 0; c < 6; ++c)
                for (int k = last + 1; k <= fill; ++k) cols[c][k - 1] = cols[c][last - 1];
    } else {
        const double cst[6] = {el(properties, CORVANE_P276_ssmaxRAT_tension),
                               el(properties, CORVANE_P273_ssminRAT_tension),
                               el(properties, CORVANE_P277_ssmaxRAT_bend),
                               el(properties, CORVANE_P274_ssminRAT_bend),
                               el(properties, CORVANE_P278_ssmaxRAT_pressure),
                               el(properties, CORVANE_P275_ssminRAT_pressure)};
        for (int c = 0; c < 6; ++c)
            for (int k = 1; k <= fill; ++k) cols[c][k - 1] = cst[c];
    }
    el(integers, CORVANE_I04_NFAD_control) = 0;
    save_sizes_and_profiles(properties, in.membrane, in.misalign, in.pipebend);
    g_curve.save(in.ratchet_stress, in.ratchet_plstrain);
    out.status = 0;
    const double yyyshift = el(properties, CORVANE_P70_yyyshift);

    auto call_run = [&] {
        out.yratchet = yyyshift;
        run(in, out);
        g_curve.restore();
    };
    auto run_at = [&](double a) {
        set_size(properties, nccode, a);
        clear_warning();
        ++g_outcome.trial_runs;
        call_run();
        g_profiles.restore();
        Trial tr;
        tr.f = snap_zero(static_cast<double>(nd) - last_life(life));
        tr.s1 = life[0];
        return tr;
    };
    const SearchEnd end = bracket_search(who,
                                         nccode,
                                         el(integers, CORVANE_I03_ntransition),
                                         t,
                                         el(properties, CORVANE_P69_pipeOD),
                                         yyyshift,
                                         false,
                                         run_at,
                                         [&] { clear3(life); });

    // Final forward run at the result, over the run length and the extended columns.
    clear3(life);
    clear3(out.lflag);
    clear3(out.lcode);
    clear3(out.last_point);
    for (int k = 0; k < 4; ++k) out.work_flags[k] = 0;
    std::memset(out.size_history, 0, sizeof(double) * kSizeHistory);
    std::memset(out.offset_history, 0, sizeof(double) * kOffsetHistory);
    el(properties, CORVANE_P200_allowable_size) = end.result;
    set_size(properties, nccode, end.result);
    g_profiles.restore();
    clear_warning();
    el(integers, CORVANE_I04_NFAD_control) = g_saved.nfad;
    call_run();
    close_search(properties, end, out.lflag);
}

}  // namespace corvane
