// Seeded mutation campaign through the exported entry and the seven calculator exports. Valid cases of
// all fifteen options (every crack code, plain and clad, both unit systems, FAD output on and off,
// constant reeling strain and strain histories) are each mutated in 1 to 4 arguments to edge values
// (0, +-tiny, +-huge, not a number, +-infinity, counts one past their arrays, valid values scaled far up
// or down, unordered or duplicated points); valid calculator calls are mutated in 1 to 3 arguments
// alike. Every call runs in a forked child with inaccessible pages around each array, the read-only
// inputs write-protected and a time limit. A call fails on a signal, a call over the limit, a process
// exit, a stop without a message, a finished call with a result that is not a finite number (for a
// calculator: with Numerr 0), an input not restored byte for byte, or a call that took more processor
// time than its limit. The known cases (one input per class of fault found so far, with the way its call
// must end) are a test of their own.
//
// Every call is held to a processor-time limit (the calling thread's CPU clock, --cpu-limit, 10 s by
// default): what a call costs, whatever else the machine is doing. The wall-clock limit (--time-limit)
// only catches a call that hangs without using the processor.
//
//   test_robustness [--calls=N] [--calculator-calls=N] [--seed=S] [--first=I] [--workers=W]
//                   [--time-limit=SECONDS] [--cpu-limit=SECONDS] [--list]
//                   [--mutations=M]   (1 to M mutated arguments per call, 4 by default; 0 runs the valid cases)
//
// Call i of a campaign draws its case from seed + i alone, so `--first=i --calls=1` repeats one call
// (--gtest_filter picks the entry or the calculator campaign).
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc_fixture.hpp"
#include "core/elements.hpp"
#include "interface/debug_dump.hpp"
#include "support/example_case.hpp"
#include "support/ratchet_case.hpp"
#include "support/temp_dir.hpp"

namespace {

using corvane::el;
using corvane_test::Case;

// Filled by main from the command line before any test runs and only read after that. The children
// are forked from the test process, so each one sees the same values in its own copy.
struct Settings {
    long calls = 2000;
    // A negative value means "not set"; main replaces it with `calls` once every argument has been
    // read, so the order of the two options does not matter.
    long calculator_calls = -1;  // calculator calls; as many as entry calls unless set
    std::uint64_t seed = 20260417;
    long first = 0;
    // Must stay at least 1, which main enforces. With 0, run_calls would consider the worker slots
    // full while no child is running and would wait for a free one forever.
    int workers = 2;
    double time_limit = 20.0;  // wall clock, per call
    double cpu_limit = 10.0;  // processor time of the calling thread, per call
    bool list = false;  // one line per call
    int mutations = 4;  // at most this many mutated arguments per call (0: the valid cases themselves)
};
Settings settings;

// ---------------------------------------------------------------------------------------------------
// Cases and their mutations

using Rng = std::mt19937_64;

// Draws a number from 0 to n - 1, and n must be positive because it is the divisor. Every choice
// of a campaign goes through here, so adding, dropping or reordering one draw changes all later
// draws of that call, and the seed and index of a known failure no longer lead to the same case.
int pick(Rng& r, int n) { return static_cast<int>(r() % static_cast<std::uint64_t>(n)); }

// Mutations write these in place of a valid value. DBL_TRUE_MIN is the smallest subnormal, so it
// is not zero, yet a product or a square of it underflows to zero; squaring 1e300 overflows to
// infinity.
const double kEdgeValues[] = {0.0,  DBL_TRUE_MIN, -DBL_TRUE_MIN, DBL_MAX, -DBL_MAX, std::nan(""),
                              HUGE_VAL, -HUGE_VAL, 1e300,     -1e300};
constexpr int kEdgeValueCount = sizeof kEdgeValues / sizeof kEdgeValues[0];
// Counts one past their arrays (100 reel steps, 101 table points, 1000 blocks) as well.
const int kEdgeIntegers[] = {0, -1, 1, 2, 101, 102, 1001, 1500, INT_MAX, INT_MIN};
constexpr int kEdgeIntegerCount = sizeof kEdgeIntegers / sizeof kEdgeIntegers[0];
// Factors on a valid value: far larger or smaller loads, walls, moduli and exponents.
const double kScales[] = {1e3, 1e-3, 50.0, -1.0};

std::string value_text(double v)
{
    // The longest results of %g, such as -1.79769e+308, take 13 characters, so 32 is ample. Only
    // six significant digits are kept: the text describes a mutation but does not restore its
    // exact value.
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Valid cases of the option families. Every option runs: the service options on the example case,
// the reeling options on the reeling case (constant strain or a strain history of a few steps), the
// ratcheting options on the ratchet cases and the ductile options on the tearing case.
Case service_family(Rng& r, int option, int code, bool clad)
{
    Case c;
    // base_case writes the code itself into the integers later; here only the property that goes
    // with code 7 is set.
    if (code == 7) el(c.properties, CORVANE_P70_yyyshift) = 8;
    if (clad)
        el(c.integers, CORVANE_I34_Nclad) = 1, el(c.properties, CORVANE_P101_ttclad) = 3,
                       el(c.properties, CORVANE_P67_www) = 17;
    el(c.properties, CORVANE_P259_sworst_tension) = 250, el(c.properties, CORVANE_P260_sworst_pipebend) = 150,
                     el(c.properties, CORVANE_P261_sworst_pressure) = 10,
                     el(c.properties, CORVANE_P262_endcap_force) = 1;  // worst loads of option 3
    if (option == 3) el(c.properties, CORVANE_P08_xkc) = 100;
    (void)r;
    return c;
}

// Builds a reeling case and appends the length of a strain history to `what`. The option and the
// code are only used to choose values here; base_case stores both in the integers after this
// returns.
Case reeling_family(Rng& r, int option, int code, bool clad, std::string& what)
{
    Case c = corvane_test::reeling_case();
    if (clad) corvane_test::add_clad_reeling(c, 3);
    if (code == 7) el(c.properties, CORVANE_P70_yyyshift) = 8;
    // Option 6 gets 0 and the others keep the value of the reeling case. For options below 10,
    // base_case draws this element again with the same exception for option 6.
    el(c.integers, CORVANE_I03_ntransition) = option == 6 ? 0 : el(c.integers, CORVANE_I03_ntransition);
    el(c.integers, CORVANE_I05_nreels) = 1 + pick(r, 4);
    if (option == 4) el(c.properties, CORVANE_P65_efiber) = 1.0;
    if (pick(r, 3) == 0) {
        // A strain history of a few steps of alternating sign.
        const int steps = 2 + pick(r, 5);
        el(c.integers, CORVANE_I58_Nhistory) = 1, el(c.integers, CORVANE_I59_Nstrain_steps) = steps;
        // The size grows by 0.25 a step while the sign alternates: 0.5, -0.75, 1.0 and so on, up
        // to -1.75 at the sixth step, the longest history drawn here.
        for (int k = 0; k < steps; ++k) c.reel_strain[k] = (k % 2 == 0 ? 1.0 : -1.0) * (0.5 + 0.25 * k);
        what += ", " + std::to_string(steps) + " strain steps";
    }
    return c;
}

// Code 8 takes one ready-made case and all other codes take the surface case. base_case reduces
// the code to 8 or 3 before calling, so the code it stores afterwards matches the case returned.
Case ratchet_family(int option, int code)
{
    Case c = code == 8 ? corvane_test::ratchet_case(option) : corvane_test::ratchet_surface_case(option);
    if (option == 12) el(c.integers, CORVANE_I69_N_Nrepeats) = 50;  // a short design life: the search repeats the run
    return c;
}

// A valid case of an option, chosen by the generator.
Case base_case(Rng& r, std::string& what)
{
    // Option, code and the three switches are drawn independently, so some combinations do not
    // suit the chosen family. The switch below replaces those, and used_code and used_clad hold
    // what the case really has.
    static const int kCodes[] = {3, 4, 7, 8};
    const int option = 1 + pick(r, 15), code = kCodes[pick(r, 4)];
    const bool clad = pick(r, 2), english = pick(r, 2), fad = pick(r, 2);
    what = "option " + std::to_string(option);
    Case c;
    int used_code = code;
    bool used_clad = clad;
    switch (corvane_test::option_family(option)) {
    case corvane_test::OptionFamily::Reeling:
        c = reeling_family(r, option, code, clad, what);
        break;
    case corvane_test::OptionFamily::Ratchet:
        // The ratchet cases exist for codes 8 and 3 only and have no clad form here, so a draw of
        // code 7 with clad becomes plain code 3. The description then says so, because it is built
        // from the used values.
        used_code = code == 8 ? 8 : 3, used_clad = false;
        c = ratchet_family(option, used_code);
        break;
    case corvane_test::OptionFamily::Ductile:
        // Codes 8 and 7 are kept and a draw of code 4 becomes 3.
        used_code = code == 8 ? 8 : (code == 7 ? 7 : 3);
        c = corvane_test::ductile_case(option, used_code, clad ? 1 : 0);
        break;
    case corvane_test::OptionFamily::Service:
        c = service_family(r, option, code, clad);
        break;
    }
    // Set after the family has built its case, so these values win over whatever the ready-made
    // case held.
    el(c.integers, CORVANE_I02_ioption) = option, el(c.integers, CORVANE_I11_nccode) = used_code,
                   el(c.integers, CORVANE_I04_NFAD_control) = fad, el(c.integers, CORVANE_I07_nyears) = 10;
    // Options below 10 get 0, 1 or 2, except option 6, which stays at 0 without a draw. Options
    // from 10 up keep the value their case came with.
    if (option < 10) el(c.integers, CORVANE_I03_ntransition) = option == 6 ? 0 : pick(r, 3);
    if (pick(r, 3) == 0) {
        // Tabulated service curve(s).
        for (int arg : {3, 7}) {
            // Fills the pairs 3, 4 and 7, 8 with 20 points that rise in both stress and strain.
            // Stress runs from 300 to 585; at k = 10 it is 450 and the strain is 1e-5 + 0.002 =
            // 0.00201.
            for (int k = 0; k < 20; ++k) {
                const double s = 300.0 + 15.0 * k;
                c.curve(arg)[k] = s;
                c.curve(arg + 1)[k] = 1e-5 + 0.002 * std::pow(s / 450.0, 10.0);
            }
        }
        el(c.integers, CORVANE_I12_Nramos_service) = 1, el(c.integers, CORVANE_I13_Npts_tensileservice) = 20,
                       el(c.integers, CORVANE_I36_Nramos_service_clad) = 1,
                       el(c.integers, CORVANE_I37_Npts_tensileservice_clad) = 20;
    }
    if (pick(r, 3) == 0) {
        // Tabulated residual stress.
        el(c.integers, CORVANE_I55_NResidual) = 1, el(c.integers, CORVANE_I56_NResidual_array) = 3;
        c.profile(44)[0] = 0, c.profile(44)[1] = 0.5, c.profile(44)[2] = 1;
        c.profile(45)[0] = 100, c.profile(45)[1] = 0, c.profile(45)[2] = -100;
    }
    if (pick(r, 4) == 0)
        el(c.integers, CORVANE_I19_Nmembrane) = 0,
                       el(c.integers, CORVANE_I23_Npipebend) = 0;  // weld profiles computed by the set-up
    if (pick(r, 10) == 0) el(c.iout, CORVANE_IOUT_DEBUG) = -1;  // debug dump
    // The switches are read back from the finished case and not from the draws, so the text also
    // names a setting that came with the ready-made case.
    what += ", code " + std::to_string(used_code) + (used_clad ? ", clad" : "") + (english ? ", English" : "") +
            (fad ? ", FAD" : "") + (el(c.integers, CORVANE_I12_Nramos_service) == 1 ? ", tables" : "") +
            (el(c.integers, CORVANE_I55_NResidual) == 1 ? ", residual table" : "") +
            (el(c.integers, CORVANE_I19_Nmembrane) == 0 ? ", weld profiles" : "") +
            (el(c.iout, CORVANE_IOUT_DEBUG) == -1 ? ", dump" : "");
    if (!english) return c;
    // Conversion comes last, so the arrays above can be written in metric units throughout. The
    // strain columns and the positions in profile 44 are left alone here; only the table stresses
    // and the residual stresses are divided.
    Case e = corvane_test::to_english(c);
    for (int arg : {3, 7})
        for (double& s : e.curve(arg)) s /= corvane_test::kMpaPerKsi;  // table stresses in ksi
    for (double& s : e.profile(45)) s /= corvane_test::kMpaPerKsi;
    return e;
}

// Gives the 1-based numbers of the elements that have a name, so that mutations are spent on named
// elements. Callers subtract 1 before they index the vector.
std::vector<int> labelled(bool integers, int last)
{
    std::vector<int> elements;
    for (int n = 1; n <= last; ++n)
        if (!corvane::element_name(integers, n).empty()) elements.push_back(n);
    return elements;
}

// One mutation of one argument; returns what it did.
std::string mutate(Rng& r, Case& c)
{
    // Built once, on the first mutation. Cases are made in the parent process, so the lists are
    // not rebuilt for every forked call.
    static const std::vector<int> kProperties = labelled(false, 300), kIntegers = labelled(true, 100);
    // Drawn before the kind of mutation is known and therefore also when it goes unused, as for a
    // swap or a count. Moving the draw into the branches would change every case that a seed
    // stands for.
    const double v = kEdgeValues[pick(r, kEdgeValueCount)];
    // Disturbs the order or a value of one table. The count comes from the case and an earlier
    // mutation may have set it to -1 or INT_MAX, so it is clamped to 2 to 101 first. Then k is at
    // most n - 2 and k + 1 stays inside: with 3 points, k is 0 or 1. Point numbers in the text
    // count from 0, unlike the element numbers elsewhere.
    auto points = [&](std::vector<double>& a, int count, const std::string& name) {
        const int n = std::clamp(count, 2, 101);
        const int k = pick(r, n - 1);
        switch (pick(r, 3)) {
        case 0:
            std::swap(a[k], a[k + 1]);
            return name + " points " + std::to_string(k) + ", " + std::to_string(k + 1) + " swapped";
        case 1:
            a[k + 1] = a[k];
            return name + " point " + std::to_string(k + 1) + " duplicated";
        default:
            a[k] = v;
            return name + "(" + std::to_string(k) + ") = " + value_text(v);
        }
    };
    // The number of case labels sets the weights out of 20: 8 for properties, 3 for integers, 4
    // for load columns, 2 for tables, 1 for the strain history and 2 for profiles, which are the
    // default branch.
    switch (pick(r, 20)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7: {
        const int e = kProperties[pick(r, static_cast<int>(kProperties.size()))];
        // One in three property mutations scales the value and the rest overwrite it. Scaling
        // works on the current value, so two of them on one element multiply, and an element that
        // is 0 stays 0. The 4 is the length of kScales.
        if (pick(r, 3) == 0) {
            const double f = kScales[pick(r, 4)];
            c.properties[e - 1] *= f;
            return "properties(" + std::to_string(e) + ") *= " + value_text(f);
        }
        c.properties[e - 1] = v;
        return "properties(" + std::to_string(e) + ") = " + value_text(v);
    }
    case 8:
    case 9:
    case 10: {
        // Half of them a count: reels, periods, table and profile points, blocks, strain steps, repeats.
        static const int kCounts[] = {5, 7, 13, 16, 17, 18, 20, 24, 27, 28, 37, 40, 47, 52, 56, 59, 63, 69};
        const int e = pick(r, 2) ? kCounts[pick(r, static_cast<int>(std::size(kCounts)))]
                                 : kIntegers[pick(r, static_cast<int>(kIntegers.size()))];
        const int n = kEdgeIntegers[pick(r, kEdgeIntegerCount)];
        c.integers[e - 1] = n;
        return "integers(" + std::to_string(e) + ") = " + std::to_string(n);
    }
    case 11:
    case 12:
    case 13:
    case 14: {
        // Picks a block among those the case uses. An earlier mutation can have made nblock zero,
        // negative or INT_MAX, so it is held to 1 to 1000 before it becomes the range of the draw.
        const int arg = 20 + pick(r, 20),
                  block = pick(r, std::max(1, std::min(el(c.integers, CORVANE_I18_nblock), 1000)));
        c.column(arg)[block] = v;
        return "column " + std::to_string(arg) + "(" + std::to_string(block + 1) + ") = " + value_text(v);
    }
    case 15:
    case 16: {
        // Takes any of the tables 3 to 18. The service count stands in for the length of all of
        // them; when it is below 2, the clamp in `points` confines the change to the first two
        // points.
        const int arg = 3 + pick(r, 16);
        return points(c.curve(arg), el(c.integers, CORVANE_I13_Npts_tensileservice), "table " + std::to_string(arg));
    }
    case 17: {
        // Draws from the whole array whatever the number of steps in use, so the changed entry may
        // lie beyond the history of this case.
        const int k = pick(r, 100);
        c.reel_strain[k] = v;
        return "reel_strain_array(" + std::to_string(k + 1) + ") = " + value_text(v);
    }
    default: {
        // Profiles come in pairs that share a count: 40 and 41 the membrane count, 42 and 43 the
        // pipe-bend count, 44 and 45 the residual count.
        const int arg = 40 + pick(r, 6);
        const int count = arg < 42 ? el(c.integers, CORVANE_I20_Nptsmembrane)
                                   : (arg < 44 ? el(c.integers, CORVANE_I24_Nptspipebend)
                                               : el(c.integers, CORVANE_I56_NResidual_array));
        return points(c.profile(arg), count, "profile " + std::to_string(arg));
    }
    }
}

Case campaign_case(std::uint64_t index, std::string& what)
{
    // The generator starts from the sum, so seed 100 with call 5 gives the same case as seed 105
    // with call 0. No state carries over from one call to the next, which is what lets a single
    // call be repeated alone.
    Rng r(settings.seed + index);
    Case c = base_case(r, what);
    // With the default of 4 this gives 1 to 4 mutations, applied in turn, so a later one sees the
    // values an earlier one left. With 0 nothing is drawn and the valid case runs unchanged.
    const int n = settings.mutations > 0 ? 1 + pick(r, settings.mutations) : 0;
    for (int m = 0; m < n; ++m) what += "; " + mutate(r, c);
    return c;
}

// ---------------------------------------------------------------------------------------------------
// The call in the child: every array between inaccessible pages, the inputs write-protected

const std::size_t kPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));

// A copy of an array that ends against an inaccessible page and starts after one.
class Guarded {
public:
    // Maps whole pages for the data plus one page on either side. There is no destructor: copies
    // of the object, as made by the vectors in run_child, point at the same mapping, and the
    // mapping ends with the child process. Unmapping in a destructor would pull the memory from
    // under the other copies.
    Guarded(const void* data, std::size_t bytes) : bytes_(bytes)
    {
        // Rounds up to whole pages. With 4096-byte pages, 400 bytes give a span of 4096.
        span_ = (bytes + kPage - 1) / kPage * kPage;
        base_ = static_cast<char*>(
            mmap(nullptr, span_ + 2 * kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        // Leaves the child at once. The parent finds no report and records a process exit with
        // status 90.
        if (base_ == MAP_FAILED) _exit(90);
        mprotect(base_, kPage, PROT_NONE);
        mprotect(base_ + kPage + span_, kPage, PROT_NONE);
        // Places the data flush with the closing guard page, so the first byte past the array
        // already faults. For 400 bytes in a 4096-byte page the data starts 3696 bytes in, and an
        // access before the array faults only once it goes below that slack. Whole arrays of int
        // or double stay aligned, since the page end is aligned and the size is a multiple of the
        // element.
        data_ = base_ + kPage + span_ - bytes;
        std::memcpy(data_, data, bytes);
    }
    // Protection works on pages, so the slack in front of the data becomes read-only too. A write
    // then raises a signal, which the parent counts as a failure.
    void read_only() { mprotect(base_ + kPage, span_, PROT_READ); }
    template <class T>
    T* as() const
    {
        return reinterpret_cast<T*>(data_);
    }
    // Compares bytes and not numbers. A mutated input may hold a NaN, which is unequal to itself
    // as a number but matches here when left alone; a change from 0.0 to -0.0 counts as a
    // difference.
    bool same_as(const void* data) const { return std::memcmp(data_, data, bytes_) == 0; }

private:
    std::size_t bytes_, span_;
    char *base_, *data_;
};

// The order matters: finish treats kNotFinite and everything after it as a failure, and
// print_tally lists the outcomes before it as accepted endings. A new outcome must go on the right
// side of that line, and kOutcomeNames must follow the same order.
enum Outcome : int { kNormal, kSetupError, kStopped, kNotFinite, kNotRestored, kSilentStop, kOutcomes };
const char* const kOutcomeNames[] = {"normal return",     "set-up error",       "internal stop",
                                     "result not finite", "input not restored", "stop without a message"};

// Crosses the pipe as raw bytes, so it must stay free of pointers and strings. It is also small
// enough to fit in the pipe at once, which matters because the parent reads only after the child
// has ended; a report larger than the pipe's buffer would block the child.
struct Report {
    int outcome;
    double cpu_seconds;  // the call's processor time
    char detail[400];
};

// Counts only the calling thread, so time spent by other threads or other processes does not enter
// the result.
double thread_cpu_seconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

template <class T>
Guarded guard(const std::vector<T>& v)
{
    return Guarded(v.data(), v.size() * sizeof(T));
}

// Runs one entry call inside the child and classifies how it ended. `c` stays untouched as the
// record of what was passed: the library sees guarded copies, and afterwards these are compared
// with `c`.
Report run_child(Case& c)
{
    Report report{kNormal, 0.0, ""};
    // Stores the outcome with its text. A text longer than the fixed field is cut, and the field
    // always ends in a terminator.
    auto set = [&](Outcome o, const std::string& text) {
        report.outcome = o;
        std::snprintf(report.detail, sizeof report.detail, "%s", text.c_str());
    };
    Guarded ints = guard(c.integers), props = guard(c.properties), reel = guard(c.reel_strain);
    // These vectors are indexed by argument number less the first of the group: table 3 is
    // tables[0], column 20 is columns[0] and profile 40 is profiles[0].
    std::vector<Guarded> tables, columns, profiles, damage;
    for (int a = 3; a <= 18; ++a) tables.push_back(guard(c.curve(a)));
    for (int a = 20; a <= 39; ++a) columns.push_back(guard(c.column(a)));
    for (int a = 40; a <= 45; ++a) profiles.push_back(guard(c.profile(a)));
    for (auto& d : c.damage) damage.push_back(guard(d));
    Guarded outputs = guard(c.outputs), fac = guard(c.fac_curves), points = guard(c.assess_point);
    Guarded limits = guard(c.vals_max), iout = guard(c.iout);
    // Read-only inputs: the tables, the reeling strains, the installation and service columns except
    // `cycles`, and the residual distribution.
    for (auto& t : tables) t.read_only();
    reel.read_only();
    // Column 20 and columns 34 to 39 stay writable, as the library may change them during the
    // call; their contents are compared after it instead.
    for (int a = 21; a <= 33; ++a) columns[a - 20].read_only();
    profiles[4].read_only();
    profiles[5].read_only();

    auto T = [&](int a) { return tables[a - 3].as<double>(); };
    auto B = [&](int a) { return columns[a - 20].as<double>(); };
    auto P = [&](int a) { return profiles[a - 40].as<double>(); };
    int* io = iout.as<int>();
    // alarm takes whole seconds, so the limit is rounded up: 0.5 becomes 1. Nothing here handles
    // SIGALRM, so its default action ends the child and the parent reads the cause from the wait
    // status.
    alarm(static_cast<unsigned>(std::ceil(settings.time_limit)));
    // Taken after the arrays have been copied and protected, so that the set-up of the guard pages
    // is not charged to the call.
    const double cpu_start = thread_cpu_seconds();
    corvane_test::Library::get().entry(
        ints.as<int>(), props.as<double>(), T(3), T(4), T(5), T(6), T(7), T(8), T(9), T(10), T(11), T(12), T(13), T(14),
        T(15), T(16), T(17), T(18), reel.as<double>(), B(20), B(21), B(22), B(23), B(24), B(25), B(26), B(27), B(28),
        B(29), B(30), B(31), B(32), B(33), B(34), B(35), B(36), B(37), B(38), B(39), P(40), P(41), P(42), P(43), P(44),
        P(45), outputs.as<double>(), damage[0].as<double>(), damage[1].as<double>(), damage[2].as<double>(),
        damage[3].as<double>(), fac.as<double>(), points.as<double>(), limits.as<double>(), io);
    report.cpu_seconds = thread_cpu_seconds() - cpu_start;
    alarm(0);

    const int* after = ints.as<int>();
    const std::string message = corvane_test::last_stop();
    // The stop flag is looked at first, then the set-up error, and results are checked only when
    // neither is set. A stopped or refused call may therefore leave any numbers in its outputs. A
    // stop must have left a message, otherwise it counts as a failure.
    if (el(io, CORVANE_IOUT_STOPPED) == 1) {
        set(message.empty() ? kSilentStop : kStopped, message);
    } else if (el(io, CORVANE_IOUT_SETUP_ERROR) > 0) {
        set(kSetupError, "code " + std::to_string(el(io, CORVANE_IOUT_SETUP_ERROR)));
    } else {
        set(kNormal, "lstop " + std::to_string(el(io, CORVANE_IOUT_lstop)));
        // The damage arrays are checked for three values per block in use, so 5 blocks mean 15
        // values each. The count comes from `c`, which the call cannot reach, and is clamped
        // because a mutation may have put it out of range.
        const int blocks = std::clamp(el(c.integers, CORVANE_I18_nblock), 1, 1000);
        const struct {
            const char* name;
            const double* v;
            std::size_t n;
        } results[] = {{"outputs", outputs.as<double>(), 100},
                       {"DamageHeight", damage[0].as<double>(), 3u * static_cast<std::size_t>(blocks)},
                       {"DamageLength", damage[1].as<double>(), 3u * static_cast<std::size_t>(blocks)},
                       {"FacCurves", fac.as<double>(), c.fac_curves.size()},
                       {"AssessPoint", points.as<double>(), c.assess_point.size()},
                       {"ValsMax", limits.as<double>(), c.vals_max.size()}};
        for (const auto& res : results)
            for (std::size_t k = 0; k < res.n; ++k)
                if (!std::isfinite(res.v[k])) {
                    set(kNotFinite,
                        std::string(res.name) + "(" + std::to_string(k + 1) + ") = " + value_text(res.v[k]));
                    // Returns before the comparison of the inputs, so a bad number stays the
                    // reported finding.
                    return report;
                }
    }

    // What the caller finds changed: integers 3, 8, 10, 19, 23 and 100, properties 200 (and 63, 64 after
    // a search of option 8 or 9 that returned), the profiles whose table switch is 0; everything else
    // as passed.
    auto restored = [&](const std::string& name, const Guarded& g, const void* before) {
        if (!g.same_as(before) && report.outcome != kNotRestored) set(kNotRestored, name);
    };
    // Starts from the values passed and takes over the returned value of each element that may
    // change. Those elements then match by construction, and one comparison of the whole array
    // covers all the others.
    std::vector<int> ints_allowed = c.integers;
    for (auto e : {CORVANE_I03_ntransition, CORVANE_I08_nreel_mono_curve, CORVANE_I10_nratchet_mono_curve,
                   CORVANE_I19_Nmembrane, CORVANE_I23_Npipebend, CORVANE_I100_aspect_warning})
        el(ints_allowed, e) = el(after, e);
    std::vector<double> props_allowed = c.properties;
    const double* props_after = props.as<double>();
    el(props_allowed, CORVANE_P200_allowable_size) = el(props_after, CORVANE_P200_allowable_size);
    const int option = el(c.integers, CORVANE_I02_ioption);
    // A stopped search is not excused: properties 63 and 64 must then be back at the values
    // passed.
    if ((option == 8 || option == 9) && el(io, CORVANE_IOUT_STOPPED) == 0)
        for (auto e : {CORVANE_P63_height, CORVANE_P64_twob}) el(props_allowed, e) = el(props_after, e);
    restored("integers", ints, ints_allowed.data());
    restored("properties", props, props_allowed.data());
    restored("cycles", columns[0], c.column(20).data());
    for (int a = 34; a <= 39; ++a) restored("column " + std::to_string(a), columns[a - 20], c.column(a).data());
    for (int k = 0; k < 2; ++k) {
        // The switch is read as the call left it. With a nonzero switch, both arrays of the pair
        // must be as passed.
        if (el(after, CORVANE_I19_Nmembrane) != 0) restored("membrane table", profiles[k], c.profile(40 + k).data());
        if (el(after, CORVANE_I23_Npipebend) != 0)
            restored("pipe-bend table", profiles[2 + k], c.profile(42 + k).data());
    }
    return report;
}

// ---------------------------------------------------------------------------------------------------
// The calculators: each of the seven exports on valid inputs, mutated in 1 to 3 arguments

using corvane_test::Calc;
using corvane_test::CalcInputs;

// Indexed by the numeric value of Calc, as is kErrCodesSize below, so both lists must keep the
// order of that enumeration.
const char* const kCalcNames[] = {"stress_strain_v3", "JR_curve_v3",  "fatigue_growth_v3", "fatigue_growth_reel_v3",
                                  "load_scaling_v4",  "weldscfs_v4", "BEND_SCF"};
const int kErrCodesSize[] = {CORVANE_ERRCODES_stress_strain_v3, CORVANE_ERRCODES_JR_curve_v3,
                             CORVANE_ERRCODES_fatigue_growth_v3, CORVANE_ERRCODES_fatigue_growth_reel_v3,
                             CORVANE_ERRCODES_load_scaling_v4,  CORVANE_ERRCODES_weldscfs_v4,
                             CORVANE_ERRCODES_BEND_SCF};

// Looks an export up in the loaded library. The callers take the type with decltype, which does
// not evaluate its operand, so the signature comes from the header and the address from the
// library. For a name that is not exported dlsym gives null, and calling that ends the child with
// a signal.
template <class F>
F export_of(const char* name)
{
    return reinterpret_cast<F>(dlsym(corvane_test::Library::get().handle, name));
}

// Points into the CalcInputs it was made from, so it is valid only while that object lives and
// stays in place.
struct Scalar {
    const char* name;
    double* v;
};

// The scalar inputs of one calculator.
std::vector<Scalar> scalars(Calc which, CalcInputs& in)
{
    // The order is a contract with run_calc_child, which copies the values in this order and
    // passes them by position: for Fatigue, x[0] is dk_thresh and x[4] is exp_high. Moving an
    // entry here without changing the call there would hand the calculator its arguments in the
    // wrong places.
    switch (which) {
    case Calc::StressStrain:
        return {{"elmod", &in.elmod}, {"alpha", &in.alpha}, {"beta", &in.beta}, {"sigo", &in.sigo}};
    case Calc::JR:
        return {{"pois", &in.pois},   {"elmod", &in.jr_elmod}, {"yield", &in.yield}, {"toughness", &in.toughness},
                {"aj1", &in.aj1},     {"damax", &in.damax},    {"coefJR", &in.coef}, {"expJR", &in.expo}};
    case Calc::Fatigue:
        return {{"DKthresh", &in.dk_thresh}, {"Alow", &in.a_low},     {"explow", &in.exp_low},
                {"Ahigh", &in.a_high},       {"exphigh", &in.exp_high}};
    case Calc::FatigueReel:
        return {{"Ahigh", &in.reel_a}, {"exphigh", &in.reel_m}};
    case Calc::LoadScaling:
        return {{"smean_factor", &in.smean}, {"cyclic_factor", &in.cyclic}, {"cycles_factor", &in.cycles_factor}};
    default:
        return {};
    }
}

// A valid call of a calculator, chosen by the generator.
CalcInputs calc_base(Rng& r, Calc which, std::string& what)
{
    CalcInputs in;
    what = kCalcNames[static_cast<int>(which)];
    // The second draw happens only for this calculator. The table has 20 rising points: stresses
    // 30 to 68 and plastic strains 1e-4 to 0.04.
    if (which == Calc::StressStrain && pick(r, 2)) {
        in.nramos = 1, in.npts = 20;
        for (int k = 0; k < 20; ++k) in.table_s[k] = 30.0 + 2.0 * k, in.table_p[k] = 1e-4 * (k + 1) * (k + 1);
        what += ", table";
    }
    if (which == Calc::JR) {
        in.munits = pick(r, 2), in.npowerlaw = pick(r, 2);
        what += in.npowerlaw ? ", power law" : ", bilinear";
    }
    if (which == Calc::WeldProfiles || which == Calc::BendScf) {
        el(in.integers, CORVANE_I64_Nbend) = pick(r, 2);
        el(in.integers, CORVANE_I67_NWeld_Geometry) = 1 + pick(r, 4);
        el(in.integers, CORVANE_I68_NFlaw_Growth) = 1 + pick(r, 8);
    }
    return in;
}

std::string mutate_calc(Rng& r, Calc which, CalcInputs& in)
{
    // As in `mutate`, both lists are built once, and the edge value is drawn whether or not it is
    // used.
    static const std::vector<int> kProperties = labelled(false, 300), kIntegers = labelled(true, 100);
    const double v = kEdgeValues[pick(r, kEdgeValueCount)];
    std::vector<Scalar> sc = scalars(which, in);
    // Three in four mutations go to a scalar where the calculator has some. The weld and bend
    // calculators have none, so the test ends before the draw and they go straight to the switch
    // below. The remaining quarter for the two fatigue calculators reaches the default branch and
    // changes nothing.
    if (!sc.empty() && pick(r, 4) != 0) {
        Scalar& s = sc[static_cast<std::size_t>(pick(r, static_cast<int>(sc.size())))];
        if (pick(r, 2) == 0) {
            // The second factor widens the range of the scales: the largest product is 1e3 * 100 =
            // 1e5, and -1 can become -100.
            const double f = kScales[pick(r, 4)] * (pick(r, 2) ? 1.0 : 100.0);
            *s.v *= f;
            return std::string(s.name) + " *= " + value_text(f);
        }
        *s.v = v;
        return std::string(s.name) + " = " + value_text(v);
    }
    const int n = kEdgeIntegers[pick(r, kEdgeIntegerCount)];
    switch (which) {
    case Calc::StressStrain:
        if (pick(r, 2)) return (in.npts = n, "npts = " + std::to_string(n));
        return (in.table_s[static_cast<std::size_t>(pick(r, 101))] = v, "a table stress = " + value_text(v));
    case Calc::JR:
        if (pick(r, 2)) return (in.npowerlaw = n, "Npowerlaw = " + std::to_string(n));
        return (in.munits = n, "munits = " + std::to_string(n));
    case Calc::LoadScaling:
        if (pick(r, 2)) return (in.nblocks = n, "nblocks = " + std::to_string(n));
        // The seven load columns lie one after another in a single array, 1000 entries each: index
        // 2345 is entry 346 of the third column.
        return (in.in_cols[static_cast<std::size_t>(pick(r, 7000))] = v, "a load column entry = " + value_text(v));
    case Calc::WeldProfiles:
    case Calc::BendScf:
        if (pick(r, 3) == 0) {
            const int e = kIntegers[static_cast<std::size_t>(pick(r, static_cast<int>(kIntegers.size())))];
            in.integers[static_cast<std::size_t>(e - 1)] = n;
            return "integers(" + std::to_string(e) + ") = " + std::to_string(n);
        } else {
            const int e = kProperties[static_cast<std::size_t>(pick(r, static_cast<int>(kProperties.size())))];
            if (pick(r, 2)) {
                const double f = kScales[pick(r, 4)];
                in.properties[static_cast<std::size_t>(e - 1)] *= f;
                return "properties(" + std::to_string(e) + ") *= " + value_text(f);
            }
            in.properties[static_cast<std::size_t>(e - 1)] = v;
            return "properties(" + std::to_string(e) + ") = " + value_text(v);
        }
    default:
        return "nothing";
    }
}

// One calculator call in the child, every array and scalar between inaccessible pages, the inputs
// write-protected and ErrCodes exactly as large as the header says.
Report run_calc_child(Calc which, CalcInputs& in, int32_t echo)
{
    Report report{kNormal, 0.0, ""};
    auto set = [&](Outcome o, const std::string& text) {
        report.outcome = o;
        std::snprintf(report.detail, sizeof report.detail, "%s", text.c_str());
    };
    const int k = static_cast<int>(which);
    std::vector<double> scalar_values;
    // The calculators take their scalars by pointer, so the values go into an array of their own
    // that can be guarded and write-protected like the rest.
    for (const Scalar& s : scalars(which, in)) scalar_values.push_back(*s.v);
    scalar_values.push_back(0.0);  // never empty
    // Positions used in the calls below: i[0] echo, i[1] nramos, i[2] munits, i[3] npowerlaw, i[4]
    // nblocks.
    const std::vector<int32_t> ints_in = {echo, in.nramos, in.munits, in.npowerlaw, in.nblocks};
    Guarded sv = guard(scalar_values), iv = guard(ints_in);
    // Both are preset to negative numbers. A calculator that returns without setting Numerr leaves
    // -5 there, which the range check after the call reports.
    Guarded numerr = guard(std::vector<int32_t>(1, -5)),
            codes = guard(std::vector<int32_t>(static_cast<std::size_t>(kErrCodesSize[k]), -3));
    // Has an array of its own and is left out of the write-protected list, so a calculator that
    // changes npts does not fault.
    Guarded npts = guard(std::vector<int32_t>(1, in.npts));
    Guarded table_s = guard(in.table_s), table_p = guard(in.table_p), cols = guard(in.in_cols);
    Guarded ints = guard(in.integers), props = guard(in.properties), xot = guard(in.xot), res = guard(in.residual),
            xmem = guard(in.xmem), smem = guard(in.smem), xbend = guard(in.xbend), sbend = guard(in.sbend);
    for (Guarded* g : {&sv, &iv, &table_s, &table_p, &cols, &ints, &props, &xot, &res, &xmem, &smem, &xbend, &sbend})
        g->read_only();
    // The preset of -1 is a finite number, so the check of the results reacts to values that the
    // calculator wrote.
    const std::vector<double> out101(101, -1.0), out100(100, -1.0), out_cols(7000, -1.0), one(1, -1.0);
    Guarded o1 = guard(out101), o2 = guard(out101), o3 = guard(out101), c0 = guard(out_cols), s1 = guard(one),
            s2 = guard(one);
    Guarded d1 = guard(out100), d2 = guard(out100);
    const double* x = sv.as<double>();
    const int32_t* i = iv.as<int32_t>();
    int32_t* n = numerr.as<int32_t>();
    int32_t* e = codes.as<int32_t>();
    double* oc = c0.as<double>();
    alarm(static_cast<unsigned>(std::ceil(settings.time_limit)));
    const double cpu_start = thread_cpu_seconds();
    switch (which) {
    case Calc::StressStrain:
        export_of<decltype(&::stress_strain_v3)>("stress_strain_v3")(
            &i[0], n, e, &i[1], &x[0], &x[1], &x[2], &x[3], npts.as<int32_t>(), table_s.as<double>(),
            table_p.as<double>(), o1.as<double>(), o2.as<double>());
        break;
    case Calc::JR:
        export_of<decltype(&::JR_curve_v3)>("JR_curve_v3")(&i[0], n, e, &i[2], &i[3], &x[0], &x[1], &x[2], &x[3],
                                                          &x[4], &x[5], &x[6], &x[7], d1.as<double>(), d2.as<double>());
        break;
    case Calc::Fatigue:
        export_of<decltype(&::fatigue_growth_v3)>("fatigue_growth_v3")(&i[0], n, e, &x[0], &x[1], &x[2], &x[3], &x[4],
                                                                      s1.as<double>(), d1.as<double>(),
                                                                      d2.as<double>());
        break;
    case Calc::FatigueReel:
        export_of<decltype(&::fatigue_growth_reel_v3)>("fatigue_growth_reel_v3")(&i[0], n, e, &x[0], &x[1],
                                                                                d1.as<double>(), d2.as<double>());
        break;
    case Calc::LoadScaling: {
        const double* ic = cols.as<double>();
        export_of<decltype(&::load_scaling_v4)>("load_scaling_v4")(
            &i[0], n, e, &x[0], &x[1], &x[2], ic, ic + 1000, ic + 2000, ic + 3000, ic + 4000, ic + 5000, ic + 6000,
            &i[4], oc, oc + 1000, oc + 2000, oc + 3000, oc + 4000, oc + 5000, oc + 6000);
        break;
    }
    case Calc::WeldProfiles:
        export_of<decltype(&::weldscfs_v4)>("weldscfs_v4")(
            &i[0], n, e, ints.as<int32_t>(), props.as<double>(), xot.as<double>(), res.as<double>(), xmem.as<double>(),
            smem.as<double>(), xbend.as<double>(), sbend.as<double>(), o1.as<double>(), o2.as<double>(),
            o3.as<double>());
        break;
    case Calc::BendScf:
        export_of<decltype(&::BEND_SCF)>("BEND_SCF")(&i[0], n, e, ints.as<int32_t>(), props.as<double>(),
                                                    s1.as<double>(), s2.as<double>());
        break;
    }
    report.cpu_seconds = thread_cpu_seconds() - cpu_start;
    alarm(0);

    // Comes first because the tests below rely on Numerr. The first code is read from e[1], so a
    // count must stay below the size of ErrCodes; a count outside that range is filed under the
    // not-finite outcome and so fails the call.
    if (*n < 0 || *n >= kErrCodesSize[k]) {
        set(kNotFinite, "Numerr = " + std::to_string(*n));
        return report;
    }
    // An internal stop shows as exactly one error with this code. It is singled out before the
    // general error case because it must also have left a message.
    if (*n == 1 && e[1] == CORVANE_CALC_STOPPED) {
        const std::string message = corvane_test::last_stop();
        set(message.empty() ? kSilentStop : kStopped, message);
        return report;
    }
    if (*n > 0) {
        set(kSetupError, "code " + std::to_string(e[1]));
        return report;
    }
    // Numerr 0: every result a finite number.
    std::vector<std::pair<const char*, std::vector<const double*>>> results;
    // Collects pointers to the first `count` values, so that outputs of different lengths can go
    // through the one check below. The guarded arrays must outlive the list, which they do within
    // this function.
    auto span = [](const double* v, int count) {
        std::vector<const double*> p;
        for (int j = 0; j < count; ++j) p.push_back(v + j);
        return p;
    };
    switch (which) {
    case Calc::StressStrain:
        results = {{"stress_curve", span(o1.as<double>(), 100)}, {"plstrain_curve", span(o2.as<double>(), 100)}};
        break;
    case Calc::JR:
    case Calc::FatigueReel:
        results = {{"first output", span(d1.as<double>(), 100)}, {"second output", span(d2.as<double>(), 100)}};
        break;
    case Calc::Fatigue:
        results = {{"DKtrans", span(s1.as<double>(), 1)},
                   {"DeltaK", span(d1.as<double>(), 100)},
                   {"dadn", span(d2.as<double>(), 100)}};
        break;
    case Calc::LoadScaling:
        // Only the rows in use are checked. A mutated nblocks is clamped, so -1 checks nothing and
        // 1500 checks the 1000 rows that each column has.
        for (int col = 0; col < 7; ++col)
            results.push_back({"scaled column", span(oc + 1000 * col, std::clamp(in.nblocks, 0, 1000))});
        break;
    case Calc::WeldProfiles:
        results = {{"xt_out", span(o1.as<double>(), 100)},
                   {"smembrane_out", span(o2.as<double>(), 100)},
                   {"spipebend_out", span(o3.as<double>(), 100)}};
        break;
    case Calc::BendScf:
        results = {{"SSCF_OD", span(s1.as<double>(), 1)}, {"SSCF_ID", span(s2.as<double>(), 1)}};
        break;
    }
    for (const auto& [name, values] : results)
        for (std::size_t j = 0; j < values.size(); ++j)
            if (!std::isfinite(*values[j])) {
                set(kNotFinite, std::string(name) + "(" + std::to_string(j + 1) + ") = " + value_text(*values[j]) +
                                    " with Numerr 0");
                return report;
            }
    return report;
}

struct CalcCall {
    Calc which;
    CalcInputs in;
    int32_t echo;
};

// Works like campaign_case, from seed and index alone. The same index gives an unrelated case in
// the two campaigns, since the draws mean different things.
CalcCall calc_campaign_call(std::uint64_t index, std::string& what)
{
    Rng r(settings.seed + index);
    const Calc which = corvane_test::kAllCalcs[static_cast<std::size_t>(pick(r, 7))];
    // Members of a braced list are evaluated from left to right, so the inputs are always drawn
    // before the echo switch. That switch is 0 in about one call in ten.
    CalcCall call{which, calc_base(r, which, what), pick(r, 10) == 0 ? 0 : 1};
    // At most 3 mutations, even when the setting allows more.
    const int n = settings.mutations > 0 ? 1 + pick(r, std::min(settings.mutations, 3)) : 0;
    for (int m = 0; m < n; ++m) what += "; " + mutate_calc(r, which, call.in);
    return call;
}

// ---------------------------------------------------------------------------------------------------
// Forked calls, a few at a time

struct Call {
    // Made in the parent and kept there, so a call that crashes can still be named in the failure.
    std::string what;
    std::function<Report()> body;  // runs in the child
};

struct Result {
    std::string failure;  // empty: the call ended as the library promises
    Report report{};
};

struct Tally {
    long count[kOutcomes] = {};
    // The key is the start of the stop message up to its first closing bracket, see `finish`.
    std::map<std::string, long> stops;  // internal stops by the routine they name
    std::vector<std::string> failures;
    // Filled only when run_calls is asked to keep results; a call whose pipe or fork failed has no
    // entry.
    std::map<long, Result> results;  // by call, when kept
    long failed = 0;
    double slowest = 0.0;  // wall clock
    long slowest_index = -1;
    double most_cpu = 0.0;  // processor time
    long most_cpu_index = -1;
    std::string most_cpu_what;
};

// What the parent remembers of a child until it is collected: the read end of its pipe, its name
// for messages and the moment it was started.
struct Running {
    long index;
    int pipe;
    std::string what;
    std::chrono::steady_clock::time_point start;
};

// Judges one child after waitpid has collected it, and updates the tally. The checks go from the
// outside in: a signal, then an exit without a usable report, then the outcome in the report, then
// the processor time.
void finish(Tally& tally, const Running& run, int status, bool keep)
{
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - run.start).count();
    if (seconds > tally.slowest) tally.slowest = seconds, tally.slowest_index = run.index;
    Report report{};
    // Cannot block: the child is gone and the parent has closed its own write end, so the read
    // gives either the report or the end of the file. A short read means no report.
    const bool reported = read(run.pipe, &report, sizeof report) == static_cast<ssize_t>(sizeof report);
    close(run.pipe);
    std::string failure;
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        failure = sig == SIGALRM  ? "over the wall-clock limit"
                  : sig == SIGXCPU ? "over the processor-time limit"
                                   : std::string("signal ") + strsignal(sig);
    } else if (!reported || WEXITSTATUS(status) != 0) {
        // Also covers a library that ends the process itself with status 0: the status looks fine,
        // but no report was written.
        failure = "process exit with status " + std::to_string(WEXITSTATUS(status));
    } else {
        if (report.cpu_seconds > tally.most_cpu)
            tally.most_cpu = report.cpu_seconds, tally.most_cpu_index = run.index, tally.most_cpu_what = run.what;
        ++tally.count[report.outcome];
        // strcspn gives the position of the first closing bracket and the 1 includes it, so "[abc]
        // text" is counted under "[abc]". Without a bracket the length goes past the end and
        // substr takes the whole text.
        if (report.outcome == kStopped)
            ++tally.stops[std::string(report.detail).substr(0, std::strcspn(report.detail, "]") + 1)];
        if (report.outcome >= kNotFinite) failure = std::string(kOutcomeNames[report.outcome]) + ": " + report.detail;
        // Catches a call that did return, but used more than the limit before the system would
        // have ended it.
        if (failure.empty() && report.cpu_seconds > settings.cpu_limit)
            failure = "over the processor-time limit: " + value_text(report.cpu_seconds) + " s";
    }
    if (keep) tally.results[run.index] = Result{failure, report};
    if (settings.list)
        std::printf("call %ld (%s) %.2f s, %.2f s CPU: %s\n", run.index, run.what.c_str(), seconds, report.cpu_seconds,
                    failure.empty() ? (std::string(kOutcomeNames[report.outcome]) + " " + report.detail).c_str()
                                    : failure.c_str());
    if (failure.empty()) return;
    ++tally.failed;
    // Only the first 25 failures keep their text, which bounds the output of a bad run; `failed`
    // still counts them all.
    if (tally.failures.size() < 25)
        tally.failures.push_back("call " + std::to_string(run.index) + " (" + run.what + "): " + failure);
}

// Calls first .. first + count - 1, each in a forked child with standard output on /dev/null.
Tally run_calls(long first, long count, const std::function<Call(long)>& make, bool keep = false)
{
    Tally tally;
    std::map<pid_t, Running> running;
    // Collects one finished child. With flags 0 it waits until some child ends, which is how the
    // loop below holds the number of children to the worker limit. A process that is not in the
    // map is ignored.
    auto reap = [&](int flags) {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, flags);
        if (pid <= 0) return false;
        auto it = running.find(pid);
        if (it == running.end()) return true;
        finish(tally, it->second, status, keep);
        running.erase(it);
        return true;
    };
    std::fflush(stdout);
    for (long i = first; i < first + count; ++i) {
        while (static_cast<int>(running.size()) >= settings.workers) reap(0);
        // The case is built in the parent, before the fork; only `body` runs in the child.
        Call call = make(i);
        int fds[2];
        if (pipe(fds) != 0) {
            ADD_FAILURE() << "pipe failed";
            break;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            ADD_FAILURE() << "fork failed";
            // Leaves only the loop that starts calls; the children already running are still
            // collected below.
            break;
        }
        if (pid == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);  // the routines' stop messages
            // A call that keeps the processor busy past its limit is ended by the system a little later.
            const auto cpu = static_cast<rlim_t>(std::ceil(settings.cpu_limit)) + 2;
            // With the default limit of 10 s the soft limit is 12 s, which raises SIGXCPU, and the
            // hard limit is 13 s, which kills. The two extra seconds let a call slightly over its
            // limit return and report its measured time. Unlike that measurement, this limit
            // counts the whole child process.
            const rlimit cpu_limit{cpu, cpu + 1};
            setrlimit(RLIMIT_CPU, &cpu_limit);
            const Report report = call.body();
            if (write(fds[1], &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(91);
            // Skips the exit handlers and static destructors that the child inherited from the
            // test process, which must run only in the parent.
            _exit(0);
        }
        // Needed for the end of file in `finish`: while the parent held a write end, reading from
        // a child that died without a report would wait forever. Closing it here also keeps it
        // from being inherited by the children forked later.
        close(fds[1]);
        running[pid] = Running{i, fds[0], call.what, std::chrono::steady_clock::now()};
    }
    while (!running.empty()) reap(0);
    return tally;
}

void print_tally(const char* what, const Tally& tally, double seconds, long count)
{
    std::printf("%s: %ld calls (seed %llu, from %ld) in %.1f s, slowest %.2f s wall (call %ld), most processor "
                "time %.2f s (call %ld: %s):",
                what, count, static_cast<unsigned long long>(settings.seed), settings.first, seconds, tally.slowest,
                tally.slowest_index, tally.most_cpu, tally.most_cpu_index, tally.most_cpu_what.c_str());
    // Lists the accepted outcomes only; the outcomes from kNotFinite on are part of the failed
    // count.
    for (int o = 0; o < kNotFinite; ++o) std::printf(" %ld %s;", tally.count[o], kOutcomeNames[o]);
    std::printf(" %ld failed\n", tally.failed);
    if (!tally.stops.empty()) {
        std::printf("internal stops by routine:");
        for (const auto& [routine, n] : tally.stops) std::printf(" %s %ld;", routine.c_str(), n);
        std::printf("\n");
    }
    for (const auto& f : tally.failures) ADD_FAILURE() << f;
    // Fails the test by the full count, including the failures beyond the ones whose text was
    // kept.
    EXPECT_EQ(tally.failed, 0);
}

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(MutationCampaign, NoCallCrashesHangsExitsOrReportsANumberThatIsNot)
{
    ASSERT_NE(corvane_test::Library::get().entry, nullptr);
    // Children inherit the working directory at the fork, so the object must live until run_calls
    // has collected them all.
    const corvane_test::ScopedTempCurrentDir tmp("robustness");  // the dump and details files go here
    const auto start = std::chrono::steady_clock::now();
    const Tally tally = run_calls(settings.first, settings.calls, [](long i) {
        std::string what;
        Case c = campaign_case(static_cast<std::uint64_t>(i), what);
        // The case is captured by value because the body runs after this lambda has returned.
        // `mutable` is needed since run_child takes a non-const reference.
        return Call{what, [c]() mutable { return run_child(c); }};
    });
    print_tally("entry", tally, seconds_since(start), settings.calls);
}

TEST(MutationCampaign, NoCalculatorCallCrashesHangsOrReportsANumberThatIsNotWithoutAnError)
{
    ASSERT_NE(corvane_test::Library::get().handle, nullptr);
    const corvane_test::ScopedTempCurrentDir tmp("robustness_calculators");  // echo listings go here
    const long calls = settings.calculator_calls;
    const auto start = std::chrono::steady_clock::now();
    const Tally tally = run_calls(settings.first, calls, [](long i) {
        std::string what;
        CalcCall call = calc_campaign_call(static_cast<std::uint64_t>(i), what);
        return Call{what, [call]() mutable { return run_calc_child(call.which, call.in, call.echo); }};
    });
    print_tally("calculators", tally, seconds_since(start), calls);
}

// ---------------------------------------------------------------------------------------------------
// Known cases: one input per class of fault that a campaign found, each with the way its call must end

// How a known case must end: any way the library promises (""), an internal stop whose message holds
// the text, or (`returns_with`) a normal return with that termination code.
struct Known {
    const char* what;
    std::function<Report()> body;
    const char* stop_holds;
    // A negative value means that no termination code is checked.
    int returns_with = -1;
};

Case reeling(int option)
{
    Case c = corvane_test::reeling_case();
    el(c.integers, CORVANE_I02_ioption) = option;
    return c;
}

// The reeling case with a strain history of `steps` steps of +-0.5 % (at most the array's 100 entries).
Case strain_history(int option, int nhistory, int steps)
{
    Case c = reeling(option);
    // The count goes in unchecked, which is the purpose of these cases, while the loop fills just
    // the 100 entries there are. A library that used step 101 would read from the guard page
    // behind the array.
    el(c.integers, CORVANE_I58_Nhistory) = nhistory, el(c.integers, CORVANE_I59_Nstrain_steps) = steps;
    for (int k = 0; k < 100; ++k) c.reel_strain[k] = k % 2 == 0 ? 0.5 : -0.5;
    return c;
}

template <class F>
std::function<Report()> entry_call(F make)
{
    // Keeps the function that makes the case and runs it in the child, so building the list of
    // known cases builds no case.
    return [make]() {
        Case c = make();
        return run_child(c);
    };
}

template <class F>
std::function<Report()> calculator_call(Calc which, F change)
{
    // Starts from the default inputs, applies one change and calls with echo set to 1.
    return [which, change]() {
        CalcInputs in;
        change(in);
        return run_calc_child(which, in, 1);
    };
}

// The reeling case with the most reels the entry takes, at a strain and flaw size that last them.
Case many_reels(int option)
{
    Case c = reeling(option);
    // This is 1,073,741,823. Twice that, 2,147,483,646, still fits in an int.
    el(c.integers, CORVANE_I05_nreels) = INT_MAX / 2;
    el(c.properties, CORVANE_P65_efiber) = 0.3;
    el(c.properties, CORVANE_P63_height) = 0.5;
    return c;
}

// A zero argument keeps the value of the base case. A changed wall also sets the flaw height to a
// quarter of it, so a wall of 0.1 comes with a height of 0.025 and the flaw does not outgrow the
// wall.
Case ductile(double tension, double pressure, double wall)
{
    Case c = corvane_test::ductile_case(13, 3);
    if (tension > 0) el(c.properties, CORVANE_P259_sworst_tension) = tension;
    if (pressure > 0) el(c.properties, CORVANE_P261_sworst_pressure) = pressure;
    if (wall > 0) el(c.properties, CORVANE_P67_www) = wall, el(c.properties, CORVANE_P63_height) = wall / 4;
    return c;
}

TEST(MutationCampaign, KnownCasesEndAsTheLibraryPromises)
{
    ASSERT_NE(corvane_test::Library::get().entry, nullptr);
    const corvane_test::ScopedTempCurrentDir tmp("robustness_known");
    const std::vector<Known> known = {
        // Counts outside their arrays are refused at the entry, naming the element.
        {"option 4, 102 strain steps", entry_call([] { return strain_history(4, 1, 102); }), "integers(59)"},
        {"option 2, 101 strain steps", entry_call([] { return strain_history(2, 1, 101); }), "integers(59)"},
        {"option 7, history switch 2 with 150 strain steps", entry_call([] { return strain_history(7, 2, 150); }),
         "integers(59)"},
        {"option 6, strain steps INT_MIN", entry_call([] { return strain_history(6, 1, INT_MIN); }), "integers(59)"},
        {"option 9, nreels INT_MAX", entry_call([] {
             Case c = reeling(9);
             el(c.integers, CORVANE_I05_nreels) = INT_MAX;
             return c;
         }),
         "integers(5)"},
        // Calls that never returned end within the time limit, by a status or a stop.
        {"option 13, tension 10,000 MPa", entry_call([] { return ductile(10000, 0, 0); }), ""},
        {"option 13, pressure 5,000 MPa", entry_call([] { return ductile(0, 5000, 0); }), ""},
        {"option 13, wall 0.1 mm", entry_call([] { return ductile(0, 0, 0.1); }), ""},
        {"option 4, reeling modulus 1e300", entry_call([] {
             Case c = reeling(4);
             el(c.properties, CORVANE_P31_E_reel) = 1e300;
             return c;
         }),
         ""},
        {"option 7 clad, clad reeling modulus 1e300", entry_call([] {
             Case c = reeling(7);
             corvane_test::add_clad_reeling(c, 3);
             el(c.properties, CORVANE_P107_E_reel_clad) = 1e300;
             return c;
         }),
         ""},
        // A reeling phase of billions of half-cycles ends on the growth work limit (code 203).
        {"option 2, 1,073,741,823 reels of 0.3 %", entry_call([] { return many_reels(2); }), "", 203},
        {"option 6, 1,073,741,823 reels of 0.3 %", entry_call([] { return many_reels(6); }), "", 203},
        {"option 9, 1,073,741,823 reels of 0.3 %", entry_call([] { return many_reels(9); }), "", 203},
        // Calculators refuse what gives no finite result.
        {"fatigue_growth_reel_v3, exponent 400", calculator_call(Calc::FatigueReel, [](CalcInputs& in) {
             in.reel_m = 400;
         }),
         ""},
        {"fatigue_growth_v3, exponent 400 above a threshold of 0", calculator_call(Calc::Fatigue, [](CalcInputs& in) {
             in.dk_thresh = 0, in.exp_high = 400;
         }),
         ""},
        {"JR_curve_v3, damax near the largest double",
         calculator_call(Calc::JR, [](CalcInputs& in) { in.damax = DBL_MAX / 2; }), ""},
        {"JR_curve_v3, toughness near the largest double",
         calculator_call(Calc::JR, [](CalcInputs& in) { in.toughness = DBL_MAX / 2; }), ""},
        {"load_scaling_v4, mean factor not a number",
         calculator_call(Calc::LoadScaling, [](CalcInputs& in) { in.smean = std::nan(""); }), ""},
        {"stress_strain_v3, table stresses near the largest double", calculator_call(Calc::StressStrain, [](CalcInputs& in) {
             in.nramos = 1, in.npts = 3;
             in.table_s[0] = 100, in.table_s[1] = 200, in.table_s[2] = DBL_MAX;
             in.table_p[0] = 0.001, in.table_p[1] = 0.01, in.table_p[2] = 0.1;
         }),
         ""},
        {"BEND_SCF, huge transition thickness and misalignment", calculator_call(Calc::BendScf, [](CalcInputs& in) {
             el(in.properties, CORVANE_P270_Tthick) = 1e300, el(in.properties, CORVANE_P271_delta) = 1e308;
         }),
         ""},
        {"weldscfs_v4, huge transition thickness and misalignment", calculator_call(Calc::WeldProfiles, [](CalcInputs& in) {
             el(in.properties, CORVANE_P270_Tthick) = 1e300, el(in.properties, CORVANE_P271_delta) = 1e308;
         }),
         ""},
    };
    // Always starts at 0, whatever --first says, because the call number is the index into
    // `known`. Results are kept so that each ending can be compared with its entry below.
    const Tally tally = run_calls(
        0, static_cast<long>(known.size()),
        [&](long i) { return Call{known[static_cast<std::size_t>(i)].what, known[static_cast<std::size_t>(i)].body}; },
        true);
    for (std::size_t i = 0; i < known.size(); ++i) {
        const auto it = tally.results.find(static_cast<long>(i));
        if (it == tally.results.end()) continue;  // reported as a failure by the tally
        const Result& res = it->second;
        // Already in the tally's failures; checking the expected ending as well would only report
        // the same call twice.
        if (!res.failure.empty()) continue;
        if (known[i].returns_with >= 0) {
            EXPECT_EQ(res.report.outcome, kNormal) << known[i].what << ": " << res.report.detail;
            // Relies on the text that run_child writes for a normal return, here "lstop 203".
            // Changing that wording means changing it here too.
            EXPECT_EQ(std::string(res.report.detail), "lstop " + std::to_string(known[i].returns_with))
                << known[i].what;
        }
        // An empty text accepts any ending that `finish` did not count as a failure.
        if (!*known[i].stop_holds) continue;
        EXPECT_EQ(res.report.outcome, kStopped) << known[i].what << ": " << res.report.detail;
        EXPECT_NE(std::string(res.report.detail).find(known[i].stop_holds), std::string::npos)
            << known[i].what << ": " << res.report.detail;
    }
    for (const auto& f : tally.failures) ADD_FAILURE() << f;
    EXPECT_EQ(tally.failed, 0);
}

}  // namespace

// Takes the campaign's own options out of the argument list and passes everything else, including
// the program name, on to gtest. Settings must be complete before RUN_ALL_TESTS, since the tests
// read them when they run.
int main(int argc, char** argv)
{
    std::vector<char*> rest;
    for (int k = 0; k < argc; ++k) {
        const std::string a = argv[k];
        // Gives the text after `key` if the argument starts with it, and null otherwise. The
        // pointer leads into `a`, so it must be used within the same turn of the loop. The number
        // conversions do not report bad text: atol turns it into 0, so a mistyped count runs no
        // calls.
        auto value = [&](const char* key) { return a.rfind(key, 0) == 0 ? a.c_str() + std::strlen(key) : nullptr; };
        if (const char* v = value("--calls="))
            settings.calls = std::atol(v);
        else if (const char* v7 = value("--calculator-calls="))
            settings.calculator_calls = std::atol(v7);
        else if (const char* v2 = value("--seed="))
            settings.seed = std::strtoull(v2, nullptr, 10);
        else if (const char* v3 = value("--first="))
            settings.first = std::atol(v3);
        else if (const char* v4 = value("--workers="))
            settings.workers = std::max(1, std::atoi(v4));
        else if (const char* v5 = value("--time-limit="))
            settings.time_limit = std::atof(v5);
        else if (const char* v8 = value("--cpu-limit="))
            settings.cpu_limit = std::atof(v8);
        else if (a == "--list")
            settings.list = true;
        else if (const char* v6 = value("--mutations="))
            settings.mutations = std::max(0, std::atoi(v6));
        else
            rest.push_back(argv[k]);
    }
    if (settings.calculator_calls < 0) settings.calculator_calls = settings.calls;
    // Counted before the closing null is added, as gtest expects a count without it.
    int n = static_cast<int>(rest.size());
    rest.push_back(nullptr);  // argv[argc]: gtest moves the terminator when it takes its own flags
    testing::InitGoogleTest(&n, rest.data());
    return RUN_ALL_TESTS();
}
