#include "critical/maifs.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/elements.hpp"
#include "core/flaw_limits.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "corvane.h"
#include "critical/maifs_steps.hpp"

#include "growth/history.hpp"
#include "growth/integrator.hpp"
#include "growth/ratchet_run.hpp"
#include "growth/reel_service_run.hpp"
#include "growth/service_run.hpp"

namespace corvane {

using namespace detail::maifs_steps;

namespace {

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

// The search proper. `run_at(a)` makes a trial run at size a and returns its shortfall and stage-1
// life; `clear_life()` clears `life` after each opening run. With `defer_check` the check of a
// closing-step size is left to the caller's run at the result.
template <class RunAt, class ClearLife>
SearchEnd bracket_search(Search& s, int nccode, int ntransition, double t, double pipe_od, double yyyshift,
                         bool defer_check, RunAt&& run_at, ClearLife&& clear_life)
{
    const char* const who = s.who;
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
        ++s.outcome.shrink_passes;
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
            ++s.outcome.halvings;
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

Trial service_trial(const Search& s, const int* life, int lstop, int nd)
{
    const double d = s.words.substep_fraction;
    const int n = s.words.substep_index;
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

}  // namespace

namespace detail::maifs_steps {

void Saved::restore()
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

void Profiles::save(double* a, double* b, double* c)
{
    active = true;
    p[0] = a;
    p[1] = b;
    p[2] = c;
    for (int k = 0; k < 3; ++k) std::memcpy(copy[k], p[k], sizeof copy[k]);
}

void Profiles::restore()
{
    for (int k = 0; k < 3; ++k) std::memcpy(p[k], copy[k], sizeof copy[k]);
}

void Curve::save(double* s, double* e)
{
    active = true;
    p[0] = s;
    p[1] = e;
    for (int k = 0; k < 2; ++k) std::memcpy(copy[k], p[k], sizeof copy[k]);
}

void Curve::restore()
{
    for (int k = 0; k < 2; ++k) std::memcpy(p[k], copy[k], sizeof copy[k]);
}

RestoreOnStop::RestoreOnStop(SearchCopies& w) : w_(w)
{
    w_.saved.have_sizes = w_.saved.have_nyears = w_.saved.have_ratchet = false;
    w_.profiles.active = w_.curve.active = false;
}

RestoreOnStop::~RestoreOnStop()
{
    w_.saved.restore();
    if (w_.profiles.active) w_.profiles.restore();
    if (w_.curve.active) w_.curve.restore();
    w_.profiles.active = w_.curve.active = false;
}

void start_outcome(Search& s, int option)
{
    s.outcome = MaifsOutcome{};
    s.outcome.option = option;
}

int prepare_service_life(Search& s, int* integers, double* cycles, int& run_length)
{
    Saved& saved = s.w.saved;
    saved.cycles = cycles;
    std::memcpy(saved.cycles_copy, cycles, sizeof saved.cycles_copy);
    const int entered = el(integers, CORVANE_I07_nyears);
    saved.nyears = entered;
    saved.have_nyears = true;
    if (entered < 10) {
        el(integers, CORVANE_I07_nyears) = 10;
        for (int i = 0; i < kBlocks; ++i) cycles[i] = entered * saved.cycles_copy[i] / 10.0;
    }
    const int nd = el(integers, CORVANE_I07_nyears);
    run_length = std::min(nd + 10, kBlocks);
    s.words.analysis_option = el(integers, CORVANE_I02_ioption);
    s.words.design_life = nd;
    el(integers, CORVANE_I07_nyears) = run_length;
    return nd;
}

void save_sizes_and_profiles(Search& s, double* properties, double* membrane, double* misalign, double* pipebend)
{
    s.w.saved.height = el(properties, CORVANE_P63_height);
    s.w.saved.twob = el(properties, CORVANE_P64_twob);
    s.w.saved.have_sizes = true;
    s.w.profiles.save(membrane, misalign, pipebend);
}

void set_size(double* properties, int nccode, double a)
{
    el(properties, CORVANE_P63_height) = a;
    if (nccode == 8) el(properties, CORVANE_P64_twob) = a;
}

void clear_warning(Search& s)
{
    s.words.aspect_warning = 0;
    s.words.aspect_warning_guard = 0;
}

void close_search(Search& s, double* properties, const SearchEnd& end, int* lflag)
{
    s.w.saved.restore();
    s.w.profiles.active = s.w.curve.active = false;
    if (end.exit_code != 0) lflag[0] = end.exit_code;
    el(properties, CORVANE_P200_allowable_size) = end.result;
    s.outcome.result = end.result;
    s.outcome.exit_code = end.exit_code;
}

void finish_service_search(Search& s, int* integers, double* properties, double* cycles, int nccode, SearchEnd end,
                           int* lflag, Callback<void> call_run, Callback<double> shortfall)
{
    Saved& saved = s.w.saved;
    el(properties, CORVANE_P200_allowable_size) = end.result;
    saved.restore();
    saved.have_sizes = true;
    saved.have_nyears = true;
    std::memcpy(saved.cycles_copy, cycles, sizeof saved.cycles_copy);
    el(integers, CORVANE_I07_nyears) = kBlocks;
    for (;;) {
        set_size(properties, nccode, end.result);
        clear_warning(s);
        call_run();
        if (!end.check_pending || shortfall() <= 1.0) break;
        end.check_pending = false;
        end.result = end.fallback;
        el(properties, CORVANE_P200_allowable_size) = end.result;
    }
    close_search(s, properties, end, lflag);
}

}  // namespace detail::maifs_steps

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
    // The search's working storage with its own histories, for the runs whose histories nobody reads.
    // A run converts whole histories to the caller's units, beyond the points it writes: they start
    // cleared, once a search.
    struct ServiceWork {
        SearchCopies w;
        double size_history[kSizeHistory];
        double offset_history[kOffsetHistory];
    };
    const auto work = std::make_unique_for_overwrite<ServiceWork>();
    double* const size_history = work->size_history;
    double* const offset_history = work->offset_history;
    std::memset(size_history, 0, sizeof work->size_history);
    std::memset(offset_history, 0, sizeof work->offset_history);
    Search f{.who = "maifs_service", .w = work->w, .outcome = g_outcome};
    const char* who = f.who;
    start_outcome(f, 8);
    const int nccode = el(integers, CORVANE_I11_nccode);
    check_crack_code(who, nccode);
    const double t = search_wall(who, integers, properties);
    check_design_life(who, el(integers, CORVANE_I07_nyears));
    const ServiceRunFn run = s.run != nullptr ? s.run : default_service_run();

    RestoreOnStop guard(f.w);
    f.w.saved.integers = integers;
    f.w.saved.properties = properties;
    int run_length = 0;
    const int nd = prepare_service_life(f, integers, in.cycles, run_length);
    save_sizes_and_profiles(f, properties, in.membrane, in.misalign, in.pipebend);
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
        f.w.profiles.restore();
    };
    auto run_at = [&](double a) {
        if (growth_work_used_up()) return used_up_trial(nd);
        set_size(properties, nccode, a);
        clear_warning(f);
        ++f.outcome.trial_runs;
        call_run();
        return service_trial(f, life, out.lstop, nd);
    };
    const bool entered_cycles = f.w.saved.nyears >= 10;
    const SearchEnd end = bracket_search(f,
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
    finish_service_search(f, integers, properties, in.cycles, nccode, end, out.lflag, call_run, [&] {
        return service_trial(f, life, out.lstop, nd).f;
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
    // The search's working storage with its own arrays in the places where the direct run receives the
    // entry's history sets. A run converts whole histories of its fatigue phases to the caller's units,
    // beyond the points it writes: they start cleared, once a search; it writes its other arrays before
    // it reads them.
    struct ReelWork {
        SearchCopies w;
        // The small targets start cleared (a run writes only the stages it reaches); hist is cleared below.
        double residual_max = 0.0, residual_min = 0.0;
        double hist[22][kSizeHistory];
        int stage_counts[3] = {};
        int phase_codes[3][3] = {};
        int steps[9][4] = {};
    };
    const auto work = std::make_unique_for_overwrite<ReelWork>();
    std::memset(work->hist, 0, sizeof work->hist);
    Search f{.who = "maifs_reel_service", .w = work->w, .outcome = g_outcome};
    const char* who = f.who;
    start_outcome(f, 9);
    int* const integers = c.integers;
    double* const properties = c.properties;
    const int nccode = el(integers, CORVANE_I11_nccode);
    check_crack_code(who, nccode);
    const double t = search_wall(who, integers, properties);
    check_design_life(who, el(integers, CORVANE_I07_nyears));
    if (run == nullptr) run = &reel_install_service_run;

    RestoreOnStop guard(f.w);
    f.w.saved.integers = integers;
    f.w.saved.properties = properties;
    int run_length = 0;
    const int nd = prepare_service_life(f, integers, c.cycles, run_length);
    save_sizes_and_profiles(f, properties, c.membrane100, c.misalign100, c.bend100);
    f.w.curve.save(c.reel_stress, c.reel_plstrain);
    out.lstage = 0;
    const double yyyshift = el(properties, CORVANE_P70_yyyshift);

    // The arrays a run writes: the search's own, or the caller's targets for the run at the result.
    ReelRunTargets own;
    for (int k = 0; k < 22; ++k) own.histories[k] = work->hist[k];
    own.residual_max = &work->residual_max;
    own.residual_min = &work->residual_min;
    for (int k = 0; k < 3; ++k) own.stage_counts[k] = &work->stage_counts[k], own.phase_codes[k] = work->phase_codes[k];
    for (int k = 0; k < 9; ++k) own.steps[k] = work->steps[k];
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
        f.w.curve.restore();
        f.w.profiles.restore();
    };
    auto run_at = [&](double a) {
        if (growth_work_used_up()) return used_up_trial(nd);
        set_size(properties, nccode, a);
        clear_warning(f);
        ++f.outcome.trial_runs;
        call_run();
        return service_trial(f, out.life, out.lstop, nd);
    };
    const bool entered_cycles = f.w.saved.nyears >= 10;
    const SearchEnd end = bracket_search(f,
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
    finish_service_search(f, integers, properties, c.cycles, nccode, end, out.lflag, call_run, [&] {
        return service_trial(f, out.life, out.lstop, nd).f;
    });
}

void maifs_ratchet(const RatchetRunArgs& in, int mode, int& entry_word, const RatchetRunOut& out, RatchetRunFn run)
{
    int* integers = in.integers;
    double* properties = in.properties;
    int* life = out.life;
    (void)mode;
    (void)entry_word;
    const auto work = std::make_unique_for_overwrite<SearchCopies>();
    Search f{.who = "maifs_ratchet", .w = *work, .outcome = g_outcome};
    const char* who = f.who;
    start_outcome(f, 12);
    const int nccode = el(integers, CORVANE_I11_nccode);
    check_crack_code(who, nccode);
    const double t = search_wall(who, integers, properties);
    if (run == nullptr) run = &ratchet_growth_run;

    RestoreOnStop guard(f.w);
    Saved& saved = f.w.saved;
    saved.integers = integers;
    saved.properties = properties;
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
    f.words.analysis_option = el(integers, CORVANE_I02_ioption);
    f.words.design_life = nd;

    saved.nfad = el(integers, CORVANE_I04_NFAD_control);
    saved.nblock_ratchet = el(integers, CORVANE_I63_Nblock_ratchet);
    saved.n_nrepeats = el(integers, CORVANE_I69_N_Nrepeats);
    double* cols[6] = {
        in.ssmax_tension, in.ssmin_tension, in.ssmax_pipebend, in.ssmin_pipebend, in.ssmax_pressure, in.ssmin_pressure};
    for (int c = 0; c < 6; ++c) {
        saved.columns[c] = cols[c];
        std::memcpy(saved.columns_copy[c], cols[c], sizeof saved.columns_copy[c]);
    }
    saved.have_ratchet = true;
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
    save_sizes_and_profiles(f, properties, in.membrane, in.misalign, in.pipebend);
    f.w.curve.save(in.ratchet_stress, in.ratchet_plstrain);
    out.status = 0;
    const double yyyshift = el(properties, CORVANE_P70_yyyshift);

    auto call_run = [&] {
        out.yratchet = yyyshift;
        run(in, out);
        f.w.curve.restore();
    };
    auto run_at = [&](double a) {
        set_size(properties, nccode, a);
        clear_warning(f);
        ++f.outcome.trial_runs;
        call_run();
        f.w.profiles.restore();
        Trial tr;
        tr.f = snap_zero(static_cast<double>(nd) - last_life(life));
        tr.s1 = life[0];
        return tr;
    };
    const SearchEnd end = bracket_search(f,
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
    f.w.profiles.restore();
    clear_warning(f);
    el(integers, CORVANE_I04_NFAD_control) = saved.nfad;
    call_run();
    close_search(f, properties, end, out.lflag);
}

}  // namespace corvane
