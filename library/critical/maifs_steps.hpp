#pragma once
// The steps of the allowable-flaw searches (maifs_service, maifs_reel_service, maifs_ratchet) that keep
// and put back the caller's values, each callable on its own by the tests: the service design life, the
// copies of the flaw sizes and profiles, the restore on a stop, the close of a search and the run at the
// result of options 8 and 9. Every step reads and writes through the search's frame (Search) only.
#include <cstring>

#include "core/state.hpp"
#include "critical/maifs.hpp"

namespace corvane::detail::maifs_steps {

inline constexpr int kBlocks = 1000;
inline constexpr int kProfile = 101;

// Copies of the caller's values that a search changes, put back on every way out (also when a trial
// run or the search itself stops). Each group is put back only while its flag is set.
struct Saved {
    int* integers = nullptr;
    double* properties = nullptr;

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

    void restore();
};

// The three through-wall profiles that the runs may change in place.
struct Profiles {
    double* p[3] = {};
    double copy[3][kProfile];
    bool active = false;
    void save(double* a, double* b, double* c);
    void restore();
};

// A material curve (stress, plastic strain) that the runs may change in place.
struct Curve {
    double* p[2] = {};
    double copy[2][kProfile];
    bool active = false;
    void save(double* s, double* e);
    void restore();
};

// Working storage of one search: what it puts back. Its copies are written before they are read, so a
// search takes it without clearing it (std::make_unique_for_overwrite); the flags start cleared.
struct SearchCopies {
    Saved saved;
    Profiles profiles;
    Curve curve;
};

// The library words (core/state.hpp) the steps set before a run and read after it.
struct SearchWords {
    int& analysis_option = g::analysis_option;
    int& design_life = g::design_life;
    int& aspect_warning = g::aspect_warning;
    int& aspect_warning_guard = g::aspect_warning_guard;
    const double& substep_fraction = g::substep_fraction;
    const int& substep_index = g::substep_index;
};

// Frame of one search: its name in stop messages, its working storage, where it counts and reports
// how it ended (the library's record of the last search for the searches themselves) and the library
// words it sets.
struct Search {
    const char* who;
    SearchCopies& w;
    MaifsOutcome& outcome;
    SearchWords words{};
};

// How the search proper ended: the size found and its bound code; a closing-step size that still has
// to be shown to last (left to the run at the result when that run tells it as well as a trial would):
// when it does not, the result is `fallback`.
struct SearchEnd {
    double result = 0.0;
    int exit_code = 0;
    bool check_pending = false;
    double fallback = 0.0;
};

// Puts back whatever the frame's search still holds changed when the search is left by a stop; a
// normal end has restored (or deliberately kept) everything before the guard goes.
class RestoreOnStop {
public:
    explicit RestoreOnStop(SearchCopies& w);
    ~RestoreOnStop();
    RestoreOnStop(const RestoreOnStop&) = delete;
    RestoreOnStop& operator=(const RestoreOnStop&) = delete;

private:
    SearchCopies& w_;
};

// The outcome cleared for a search of `option`.
void start_outcome(Search& s, int option);

// Preparation shared by options 8 and 9: the design life (at least 10 periods, cycles scaled to keep
// the cycles of the design life), the run length and the library words. Returns Nd.
int prepare_service_life(Search& s, int* integers, double* cycles, int& run_length);

// The trial runs change the flaw sizes and the distributions: keep the caller's for the restore.
void save_sizes_and_profiles(Search& s, double* properties, double* membrane, double* misalign, double* pipebend);

// The flaw of the run at size a (height, and the length of a through-wall flaw).
void set_size(double* properties, int nccode, double a);

// The aspect-ratio warning cleared before a run.
void clear_warning(Search& s);

// Puts every input back and reports the result and its bound code.
void close_search(Search& s, double* properties, const SearchEnd& end, int* lflag);

// A call back of a step: the caller's callable, held by reference for the step's call.
template <class R>
class Callback {
public:
    template <class F>
    Callback(const F& f)  // NOLINT(google-explicit-constructor): a lambda passed as it stands
        : obj_(&f), call_([](const void* o) -> R { return (*static_cast<const F*>(o))(); })
    {}
    R operator()() const { return call_(obj_); }

private:
    const void* obj_;
    R (*call_)(const void*);
};

// Options 8 and 9 end with the run at the result (`call_run`), as the forward run of the option (the
// entered cycles over 1000 periods), so that the stage results and sizes left behind describe the
// allowable flaw. With the entered cycles the trial runs are this run cut short after the design life
// and 10 periods, so it also tells (`shortfall`) whether a closing-step size lasts: when it does not,
// the run is made again at the fallback size.
void finish_service_search(Search& s, int* integers, double* properties, double* cycles, int nccode, SearchEnd end,
                           int* lflag, Callback<void> call_run, Callback<double> shortfall);

}  // namespace corvane::detail::maifs_steps
