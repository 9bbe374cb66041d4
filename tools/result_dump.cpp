// Writes every result of a fixed set of analyses as the bit patterns of its numbers, so that two builds
// can be compared bit for bit: the 64 entry cases (options 1, 3, 5, 8 x crack codes 3, 4, 7, 8 x plain
// and clad pipe x Metric and English units, FAD output on), the same 80 of the reeling options (2, 4, 6, 7
// and 9 on the reeling case), the ratcheting and ductile-tearing options 10 to 15 (plain and clad pipe,
// FAD output off and on), option 14 as welded and direct calls of the K, Lr and J routines.
//
//   result_dump [--no-kept] <file> [<reference>]
// writes the dump to <file> (FAD details files go to the current folder) and, given a reference dump,
// lists the arrays that differ from it and fails when any does. After a change that is meant to move
// results, the new dump replaces tools/result_dump.ref. With --no-kept the library serves no kept
// result (in the shared library too): every result is worked out afresh, and must be the same.
//
// One line per array: a label and a colon, then each element as 16 hex digits (int32 as 8); a run of equal
// elements is written once with "*count". Text outputs and the restored load columns are written as
// their length and digest.
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "collapse_j/j_estimate.hpp"
#include "collapse_j/limit_load.hpp"
#include "core/elements.hpp"
#include "core/kept.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "stress_intensity/coef_tables.hpp"
#include "stress_intensity/ksol.hpp"
#include "stress_intensity/sc17.hpp"
#include "support/example_case.hpp"
#include "support/ratchet_case.hpp"

namespace {

using corvane::el;
using corvane_test::Case;

class Dump {
public:
    explicit Dump(std::FILE* out) : out_(out) {}

    template <class T>
    void line(const std::string& label, const T* v, std::size_t n)
    {
        std::fprintf(out_, "%s:", label.c_str());
        for (std::size_t i = 0; i < n;) {
            std::size_t j = i + 1;
            while (j < n && bits(v[j]) == bits(v[i])) ++j;
            if constexpr (sizeof(T) == 8)
                std::fprintf(out_, " %016" PRIx64, bits(v[i]));
            else
                std::fprintf(out_, " %08" PRIx32, bits(v[i]));
            if (j - i > 1) std::fprintf(out_, "*%zu", j - i);
            i = j;
        }
        std::fputc('\n', out_);
    }
    template <class T>
    void line(const std::string& label, const std::vector<T>& v)
    {
        line(label, v.data(), v.size());
    }
    // Length and 64-bit FNV-1a digest of a text output or of the bytes of an array.
    void text(const std::string& label, const std::string& content)
    {
        summary(label, content.size(), fnv1a(content.data(), content.size()));
    }
    void digest(const std::string& label, const std::vector<double>& v)
    {
        summary(label, v.size(), fnv1a(v.data(), v.size() * sizeof(double)));
    }

private:
    void summary(const std::string& label, std::size_t size, std::uint64_t digest)
    {
        std::fprintf(out_, "%s: %zu %016" PRIx64 "\n", label.c_str(), size, digest);
    }
    static std::uint64_t fnv1a(const void* data, std::size_t n)
    {
        std::uint64_t h = 14695981039346656037ull;
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
        return h;
    }
    static std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }
    static std::uint32_t bits(int x) { return std::bit_cast<std::uint32_t>(x); }
    std::FILE* out_;
};

std::vector<double> every_fourth(const std::vector<double>& v, int first)
{
    std::vector<double> out;
    for (std::size_t i = first; i < v.size(); i += 4) out.push_back(v[i]);
    return out;
}

std::string slurp(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs one analysis call and writes everything it hands back under the label `tag`.
void dump_call(Dump& d, const std::string& t, Case& c)
{
    std::remove("FAD_FM_Parameters.txt");
    c.call();
    d.line(t + "integers", c.integers);
    d.line(t + "properties", c.properties);
    for (int k = 0; k < 6; ++k) d.line(t + "profile" + std::to_string(40 + k), c.profiles[k]);
    // The caller's load columns come back as they went in: their digest.
    for (int k = 0; k < 6; ++k) d.digest(t + "ratchet" + std::to_string(34 + k), c.column(34 + k));
    d.digest(t + "cycles", c.column(20));
    d.line(t + "outputs", c.outputs);
    for (int k = 0; k < 4; ++k) d.line(t + "damage" + std::to_string(47 + k), c.damage[k]);
    // The FAD arrays one FAD choice (their first index) at a time.
    for (int choice = 0; choice < 4; ++choice) {
        const std::string ch = " choice" + std::to_string(choice + 1);
        d.line(t + "fac_curves" + ch, every_fourth(c.fac_curves, choice));
        d.line(t + "assess_point" + ch, every_fourth(c.assess_point, choice));
        d.line(t + "vals_max" + ch, every_fourth(c.vals_max, choice));
    }
    d.line(t + "iout", c.iout);
    d.text(t + "FAD_FM_Parameters.txt", slurp("FAD_FM_Parameters.txt"));
}

void entry_cases(Dump& d)
{
    for (int option : {1, 3, 5, 8, 2, 4, 6, 7, 9})
        for (int code : {3, 4, 7, 8})
            for (int clad = 0; clad <= 1; ++clad)
                for (int metric = 1; metric >= 0; --metric) {
                    const bool reeled = corvane_test::option_family(option) == corvane_test::OptionFamily::Reeling;
                    Case c = reeled ? corvane_test::reeling_case() : Case{};
                    el(c.integers, CORVANE_I02_ioption) = option, el(c.integers, CORVANE_I04_NFAD_control) = 1,
                                   el(c.integers, CORVANE_I11_nccode) = code, el(c.integers, CORVANE_I07_nyears) = 10;
                    if (code == 7) el(c.properties, CORVANE_P70_yyyshift) = 8;
                    if (clad && reeled) corvane_test::add_clad_reeling(c, 3);
                    if (clad && !reeled)
                        el(c.integers, CORVANE_I34_Nclad) = 1, el(c.properties, CORVANE_P101_ttclad) = 3,
                                       el(c.properties, CORVANE_P67_www) = 17;
                    if (option == 8)
                        for (int b = 0; b < 20; ++b) c.column(28)[b] *= 1.5;
                    if (!metric) c = corvane_test::to_english(c);
                    char tag[64];
                    std::snprintf(tag, sizeof tag, "entry o%d c%d %s %s ", option, code, clad ? "clad" : "plain",
                                  metric ? "metric" : "english");
                    dump_call(d, tag, c);
                }
}

// Options 10 to 15: the ratcheting surface flaw (under pressure; option 12 its design-life search) and
// the ductile-tearing case, each plain and clad, FAD output off and on.
void tearing_cases(Dump& d)
{
    for (int option = 10; option <= 15; ++option)
        for (int clad = 0; clad <= 1; ++clad)
            for (int fad = 0; fad <= 1; ++fad) {
                const bool ductile = corvane_test::option_family(option) == corvane_test::OptionFamily::Ductile;
                Case c = ductile           ? corvane_test::ductile_case(option, 3, clad)
                         : option == 12 ? corvane_test::ratchet_surface_case(option)
                                        : corvane_test::ratchet_pressure_case(option);
                if (!ductile && clad) corvane_test::add_clad_ratchet(c);
                el(c.integers, CORVANE_I04_NFAD_control) = fad;
                char tag[64];
                std::snprintf(tag, sizeof tag, "entry o%d c3 %s fad%s ", option, clad ? "clad" : "plain",
                              fad ? "on" : "off");
                dump_call(d, tag, c);
            }
}

// Option 14 as welded (a residual stress of yield size): a flaw whose tearing path starts where J at zero
// load meets the J-R curve, a deeper and longer one, and one the residual alone brings to the toughness.
void as_welded_cases(Dump& d)
{
    const double flaws[][2] = {{4, 50}, {6, 100}, {9, 200}};
    for (const auto& f : flaws) {
        Case c = corvane_test::as_welded_load_capacity_case(f[0], f[1]);
        char tag[64];
        std::snprintf(tag, sizeof tag, "entry o14 c3 as-welded h%g L%g ", f[0], f[1]);
        dump_call(d, tag, c);
    }
}

// ---------------------------------------------------------------- direct calls

constexpr double kE = 207000.0, kSy = 450.0, kSyClad = 300.0, kRm = 150.0, kT = 20.0, kTClad = 3.0;

struct Profiles {
    double x[100], primary[100], total[100];
    Profiles()
    {
        for (int i = 0; i < 100; ++i) {
            x[i] = i / 99.0;
            primary[i] = 150.0 - 60.0 * x[i];
            total[i] = primary[i] + 120.0 * std::cos(3.0 * x[i]);
        }
    }
    double resultant() const
    {
        double m = 0.0;
        for (int i = 0; i < 99; ++i) m += 0.5 * (total[i] + total[i + 1]) / 99.0;
        return m;
    }
};

struct Curve {
    double s[101] = {}, p[101] = {};
    Curve()
    {
        for (int i = 0; i < 100; ++i) {
            s[i] = 300.0 + 600.0 * i / 99.0;
            p[i] = 0.002 * std::pow(s[i] / kSy, 10.0);
        }
    }
};

// Runs one call; an internal stop is written in place of its results.
template <class F>
void guarded(Dump& d, const std::string& label, F call)
{
    try {
        call();
    } catch (const corvane::LibraryStop& stop) {
        d.text(label + " stop", stop.message());
    }
}

struct Flaw {
    int code;
    double a, c, offset;
};

std::vector<Flaw> flaws()
{
    std::vector<Flaw> f;
    for (int code : {3, 4})
        for (double a : {1.0, 4.0, 9.0, 15.0})
            for (double c : {3.0, 12.0, 50.0}) f.push_back({code, a, c, 0.0});
    for (double a : {1.0, 3.0})
        for (double c : {4.0, 30.0})
            for (double offset : {0.5, 4.0, 9.0, 16.0}) f.push_back({7, a, c, offset});
    for (double c : {10.0, 60.0, 200.0, 460.0}) f.push_back({8, c, 0.0, 0.0});
    return f;
}

void direct_calls(Dump& d)
{
    using namespace corvane;
    const Profiles pr;
    const Curve curve;
    const double membrane = pr.resultant(), bending = 40.0, pressure = 10.0, endcap = 1.0, tension = 150.0;
    int last_side = 0;
    for (const Flaw& f : flaws()) {
        const int side = f.code == 4 ? 2 : 1;
        if (side != last_side) {
            sc17_deallocate(Sc17Instance::A);
            sc17_deallocate(Sc17Instance::B);
            prepare_j_tables(side, 2.0 * kRm / kT);
            g::run_status = 0;
            last_side = side;
        }
        g::aspect_warning = 0, g::aspect_warning_guard = 0, g::ec03_flag = 0, g::embedded_side = 0;
        const std::string word0 = f.code == 7 ? "EC02" : f.code == 8 ? "THRU" : "SC02";
        const std::string variant0 = f.code == 7 ? "EC02  " : f.code == 8 ? "THRU  " : "SC02_1";
        char tag[96];
        std::snprintf(tag, sizeof tag, "direct c%d a%g c%g p%g ", f.code, f.a, f.c, f.offset);
        const std::string t = tag;

        // K of the primary and the total profile.
        for (int which = 0; which < 2; ++which) {
            const std::string label = t + (which ? "K total" : "K primary");
            guarded(d, label, [&] {
                std::string w = word0, v = variant0;
                double K[4] = {0, 0, 0, 0};
                const double* s = which ? pr.total : pr.primary;
                if (f.code == 3)
                    sc17_adapter_od(g::run_status, 3, f.a, f.c, f.offset, kT, w, v, kRm, membrane, bending, 100, pr.x,
                                    s, K);
                else if (f.code == 4)
                    sc17_adapter_id(g::run_status, 4, f.a, f.c, f.offset, kT, w, v, kRm, membrane, bending, 100, pr.x,
                                    s, K);
                else
                    ksol_flaw(g::run_status, f.code, f.a, f.c, f.offset, kT, w, v, kRm, membrane, bending, 100, pr.x, s,
                              K);
                d.line(label, K, 4);
            });
        }

        // Lr, plain and clad, with what the routines hand back in the caller's variables.
        guarded(d, t + "Lr plain", [&] {
            double a = f.a, p = pressure, ax = tension, b = bending, lr = -1.0;
            limit_load_plain(f.code, a, f.c, kRm, kT, f.offset, p, endcap, ax, 0.0, b, kSy, lr);
            const double out[5] = {lr, a, p, ax, b};
            d.line(t + "Lr plain", out, 5);
        });
        guarded(d, t + "Lr clad", [&] {
            double a = f.a, dd = f.offset, p = pressure, ax = tension, b = bending, lr = -1.0;
            limit_load_clad(f.code, a, f.c, kRm, kT, kTClad, dd, p, endcap, ax, 0.0, b, kSy, kSyClad, lr);
            const double out[6] = {lr, a, dd, p, ax, b};
            d.line(t + "Lr clad", out, 6);
        });

        // J, plain and clad (the plain form reads no clad value).
        const JEstimateArgs j_args{.acrack = f.a,
                                   .ccrack = f.c,
                                   .yyyshift = f.offset,
                                   .wall = kT,
                                   .ttclad = kTClad,
                                   .rmean = kRm,
                                   .tension = tension,
                                   .stress_extra = 0.0,
                                   .bending = bending,
                                   .pressure = pressure,
                                   .endcap_force = endcap,
                                   .stress_resultant = membrane,
                                   .xpos100 = pr.x,
                                   .stress_total100 = pr.total,
                                   .stress_primary100 = pr.primary,
                                   .pois = 0.3,
                                   .elmod = kE,
                                   .pois_clad = 0.3,
                                   .elmod_clad = 195000.0,
                                   .curve_stress = curve.s,
                                   .curve_plstrain = curve.p,
                                   .sy = kSy,
                                   .sy_clad = kSyClad,
                                   .flag = 0,
                                   .nccode = f.code,
                                   .error_word = 0};
        guarded(d, t + "J plain", [&] {
            std::string w = word0, v = variant0;
            double j[3] = {-1, -1, -1};
            JEstimateFrame out{g::run_status, w, v, j[0], j[1], j[2]};
            j_estimate(j_args, out);
            d.line(t + "J plain", j, 3);
        });
        guarded(d, t + "J clad", [&] {
            std::string w = word0, v = variant0;
            double j[3] = {-1, -1, -1};
            JEstimateFrame out{g::run_status, w, v, j[0], j[1], j[2]};
            j_estimate_clad(j_args, out);
            d.line(t + "J clad", j, 3);
        });
        const int flags[3] = {g::aspect_warning, g::ec03_flag, g::run_status};
        d.line(t + "flags", flags, 3);
    }
    sc17_deallocate(Sc17Instance::A);
    sc17_deallocate(Sc17Instance::B);
}

// Labels of the lines that differ between two dumps; 0 when they are the same.
int compare(const char* now_path, const char* ref_path)
{
    std::ifstream now(now_path), ref(ref_path);
    if (!ref) {
        std::fprintf(stderr, "cannot read %s\n", ref_path);
        return 1;
    }
    std::string a, b;
    int differing = 0, lines = 0;
    for (;;) {
        const bool more_now = static_cast<bool>(std::getline(now, a));
        const bool more_ref = static_cast<bool>(std::getline(ref, b));
        if (!more_now && !more_ref) break;
        ++lines;
        if (more_now && more_ref && a == b) continue;
        const std::string& line = more_now ? a : b;
        if (++differing <= 40)
            std::printf("differs: %s%s\n", more_now ? "" : "(missing) ", line.substr(0, line.find(':')).c_str());
    }
    if (differing) std::printf("%d of %d arrays differ from %s\n", differing, lines, ref_path);
    return differing ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--no-kept") {
        // Read by the shared library when it first asks; the linked-in copy is switched here.
        setenv("CORVANE_NO_KEPT_RESULTS", "1", 1);
        corvane::set_kept_results(false);
        --argc;
        ++argv;
    }
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: result_dump [--no-kept] <file> [<reference>]\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    Dump d(out);
    entry_cases(d);
    tearing_cases(d);
    as_welded_cases(d);
    direct_calls(d);
    if (std::fclose(out) != 0) return 1;
    return argc == 3 ? compare(argv[1], argv[2]) : 0;
}
