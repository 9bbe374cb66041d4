/*
 * Writes one text section per call for a flaw stage and load phase, taken from the recorded
 * history arrays. The entry function settles the effective crack type and wall radii, then scans
 * the sizes to mark the stage's first and last steps. Those marks drive both the outcome at the
 * last step and the rows printed, so the scan has to run before either. Records go to the channel
 * in call order, which makes the order of the write calls the layout of the section. The closing
 * banner follows from the outcome code.
 */
#include "critical/fad_details.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/channels.hpp"
#include "core/elements.hpp"
#include "core/flaw_limits.hpp"
#include "core/fortran_format.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "critical/fad_layout.hpp"

#include "stress_intensity/sc17.hpp"

namespace corvane {

namespace {

// Position matters here: heading_number returns n and the section prints entry n - 1. Entries 10
// to 12 and 13 to 15 must stay in the order reeling, installation, service.
constexpr std::string_view kHeadings[15] = {
    "Assessment Points and Parameters (Service Fatigue)",
    "Assessment Points and Parameters (Max. Allowable Flaw Size - Service Fatigue)",
    "Assessment Points and Parameters (Critical Crack - No Tearing)",
    "Assessment Points and Parameters (Reeling)",
    "Assessment Points and Parameters (Ratchet Fatigue)",
    "Assessment Points and Parameters (Max. Allowable Flaw Size - Ratchet Fatigue)",
    "Assessment Points and Parameters (Critical Crack - Ductile Instability)",
    "Assessment Points and Parameters (Critical Load - Ductile Instability)",
    "Assessment Points and Parameters (Ductile Tearing)",
    "Assessment Points and Parameters (Reeling - Reeling,Installation and Service Fatigue)",
    "Assessment Points and Parameters (Installation - Reeling,Installation and Service Fatigue)",
    "Assessment Points and Parameters (Service - Reeling,Installation and Service Fatigue)",
    "Assessment Points and Parameters (Max. Allowable Flaw Size - Reeling - Reeling, Installation and Service "
    "Fatigue)",
    "Assessment Points and Parameters (Max. Allowable Flaw Size - Installation - Reeling,Installation and Service "
    "Fatigue)",
    "Assessment Points and Parameters (Max. Allowable Flaw Size - Service - Reeling,Installation and Service "
    "Fatigue)",
};

// The column captions must follow the row loop: step, step within the stage, limit, height, then
// length except for type 8, and y for type 7 alone.
constexpr std::string_view kSizeCols8 = "    N    M   h(limit)       h ";
constexpr std::string_view kSizeCols34 = "    N    M   h(limit)       h       L   ";
constexpr std::string_view kSizeCols7 = "    N    M   h(limit)       h        L           y";

constexpr std::string_view kBannerFracture =
    "******  FAILURE OR FLAW TRANSITION DUE TO VIOLATION OF FRACTURE MECHANICS CRITERION   ******";
constexpr std::string_view kBannerDatabase =
    "******  FAILURE OR FLAW TRANSITION DUE TO VIOLATION OF DATABASE FLAW SIZE LIMITS   ******";
constexpr std::string_view kBannerRefinement =
    "******  FAILURE OR FLAW TRANSITION DUE TO VIOLATION OF INTEGRATION REFINEMENT LIMITS   ******";
constexpr std::string_view kBannerNoFailure =
    "******  NO FAILURE OR FLAW TRANSITION PREDICTED DURING SPECIFIED LOAD HISTORY   ******";
constexpr std::string_view kBannerLocus =
    "******  ASSESSMENT LOCUS CURTAILED DUE TO VIOLATION OF DATABASE FLAW SIZE LIMITS   ******";

// Working headings, filled at every call (120 characters each, trailing blanks included).
std::string headings[15];

// Each '1' in the template becomes the digit of k, so k = 2 gives Lr(2), Kr(2) and so on. The
// template can hold no other '1', and k must be a single digit.
std::string point_columns(int k)
{
    const char d = static_cast<char>('0' + k);
    std::string s = "        Lr(1)       Kr(1)      K(1)    Kmat(1)      J(1)      Jmat";
    for (char& ch : s)
        if (ch == '1') ch = d;
    return s;
}

bool one_of(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// Heading number (1..15) of a section, 0 when the option has none.
int heading_number(int option, int pass)
{
    // Options 2, 6 and 9 choose by load phase, and a pass other than 1 or 2 counts as service:
    // option 9 in pass 2 gives 14. The options below ignore pass.
    if (one_of(option, {2, 6})) return pass == 1 ? 10 : (pass == 2 ? 11 : 12);
    if (option == 9) return pass == 1 ? 13 : (pass == 2 ? 14 : 15);
    switch (option) {
    case 1:
    case 5:
        return 1;
    case 8:
        return 2;
    case 3:
        return 3;
    case 4:
    case 7:
        return 4;
    case 10:
    case 11:
        return 5;
    case 12:
        return 6;
    case 13:
        return 7;
    case 14:
        return 8;
    case 15:
        return 9;
    default:
        return 0;
    }
}

// Database size limit of a step; for an embedded flaw the offset y is clamped in place first.
double size_limit(int type, double h, double& y, double t, double Rm)
{
    // With Rm = 10 the limit is about 56.54, a little under 0.9 of the mean circumference.
    if (type == 8) return sp(1.7998) * kPi_3_1415927 * Rm;
    if (type == 3 || type == 4) return database_depth_limit(t);
    if (type == 7) {
        // h is the full height while the database functions work with half heights, hence the 0.5
        // here and the 2.0 on the returned limit. The limit is taken at the clamped y, so the
        // clamp must come first.
        const double lo = database_offset_min(sp(0.5) * h);
        const double hi = database_offset_max(sp(0.5) * h, t);
        if (y <= lo)
            y = lo;
        else if (y >= hi)
            y = hi;
        return 2.0 * database_half_height_limit(y, t);
    }
    return 0.0;
}

int points_of_type(int type) { return type == 7 ? 3 : (type == 3 || type == 4) ? 2 : 1; }

void write(std::string_view record) { channel_write(kFadChannel, record); }

void write_size_lines(int option, int type, const double* properties, const FadSectionValues& values)
{
    const double a1crit = values.a1crit, a2crit = values.a2crit, ycrit = values.ycrit;
    const double xload_init = values.xload_init, xload_crit = values.xload_crit, init_size = values.init_size;
    const double height = el(properties, CORVANE_P63_height), twob = el(properties, CORVANE_P64_twob),
                 yyy = el(properties, CORVANE_P70_yyyshift);
    const double p200 = el(properties, CORVANE_P200_allowable_size), kmat = el(properties, CORVANE_P207_tough_ratchet);

    // Options 3 and 13 swap in all three critical sizes. Option 12 replaces the height alone,
    // leaving length and offset at the input values.
    const char* word = "Initial";
    double h = height, l = twob, y = yyy;
    if (option == 3 || option == 13) {
        word = "Critical";
        h = a1crit;
        l = a2crit;
        y = ycrit;
    } else if (option == 12) {
        word = "Allowable";
        h = p200;
    }
    const std::string w(word);
    FormattedRecord r;
    if (type == 8) {
        // The through-wall line carries the length: a1crit, p200 or twob.
        r.a(w + " Through-wall Flaw Length=").f(option == 3 || option == 13 || option == 12 ? h : twob, 10, 4);
    } else if (type == 3 || type == 4) {
        r.a(w + " Flaw Height(Depth)=").f(h, 10, 4).a(" " + w + " Flaw Length =").f(l, 10, 4);
    } else {
        r.a(w + " Flaw Height=").f(h, 10, 4).a(" " + w + " Flaw Length=").f(l, 10, 4);
        r.a(" " + w + " Flaw Offset=").f(y, 10, 4);
    }
    // The note joins the same record, and the test is strict: an initiation size of 3.2 against a
    // critical 3.0 adds it, equal sizes do not.
    if (option == 13 && init_size > a1crit) r.a(" (Instability on Blunting Line)");
    write(r.str());

    if (option == 13) {
        FormattedRecord s;
        if (type == 8)
            s.a("Initiation Through-wall Flaw Length=");
        else if (type == 3 || type == 4)
            s.a("Initiation Flaw Height(Depth)=");
        else
            s.a("Initiation Flaw Height=");
        s.f(init_size, 10, 4).a(" Based on Kmat=").f(kmat, 10, 4);
        write(s.str());
    } else if (option == 14) {
        FormattedRecord s;
        s.a("Initiation Load Factor (Based on Kmat=").f(kmat, 10, 4).a(")=").f(xload_init, 10, 4);
        s.a(" Critical Load Factor=").f(xload_crit, 10, 4);
        if (xload_init > xload_crit) s.a("(Instability on Blunting Line)");
        write(s.str());
    }
}

void write_residual_line(double residual_max, double residual_min)
{
    FormattedRecord r;
    r.a("Max. Reeling Residual Stress on OD=").f(residual_max, 10, 4);
    r.a("  Max. Reeling Residual Stress on ID=").f(residual_min, 10, 4);
    write(r.str());
}

// The dash count comes from the caller and is not measured from the text, so a reworded banner
// needs its count changed at the call too.
void write_banner(std::string_view text, int dashes)
{
    const std::string dash(static_cast<std::size_t>(dashes), '-');
    write(dash);
    write(text);
    write(dash);
    write("");
    write("");
}

void release_tables(int type)
{
    if (type == 3) sc17_deallocate(Sc17Instance::A);
    if (type == 4) sc17_deallocate(Sc17Instance::B);
}

}  // namespace

// A surface flaw (3 or 4) becomes through-wall (8) in stage 2. An embedded flaw (7) first becomes
// a surface flaw on the side given by nembedded, 0 for OD and 1 for ID, and is through-wall in
// stage 3. Codes outside 3, 4 and 7 pass unchanged.
int fad_effective_type(int nccode, int nembedded, int stage)
{
    if (nccode == 3 || nccode == 4) return stage == 2 ? 8 : nccode;
    if (nccode == 7) {
        if (stage == 2 && nembedded == 0) return 3;
        if (stage == 2 && nembedded == 1) return 4;
        if (stage == 3) return 8;
        return 7;
    }
    return nccode;
}

// Starts from code 1 and lets later tests override earlier ones, so their order counts. With hlim
// = 10 and jmat = 100, a size below about 9.98 counts as inside; then one J above about 99.8 gives
// 0, and all J below it give 2. A size outside the limit stays 1 whatever J is.
int fad_outcome(int type, int option, int pass, double h, double hlim, const double* j, const double* jmat,
                int refinement)
{
    int code = 1;
    if (type == 3 || type == 4 || type == 7 || type == 8) {
        const int np = points_of_type(type);
        const bool inside = h < sp(0.998) * hlim;
        bool any_above = false, all_below = true, all_below_hi = true;
        for (int k = 0; k < np; ++k) {
            if (j[k] > sp(0.998) * jmat[k]) any_above = true;
            // Written as a negated "less than" so that a NaN J counts as not below and cannot lead
            // to the no-failure code.
            if (!(j[k] < sp(0.998) * jmat[k])) all_below = false;
            if (!(j[k] < sp(1.002) * jmat[k])) all_below_hi = false;
        }
        if (inside && any_above) code = 0;
        if (inside && all_below) code = 2;
        // These phases accept J up to 1.002 of Jmat: with jmat = 100, J = 100 is first coded 0 and
        // then turned into 2, while J = 100.3 stays 0.
        const bool reeling =
            (pass == 1 && one_of(option, {2, 6, 9})) || one_of(option, {4, 7, 11}) || (type == 7 && option == 10);
        if (inside && all_below_hi && reeling) code = 2;
    }
    // Tested last and outside the type check, so for these options it replaces whatever the J
    // tests gave.
    if (refinement == 202 && one_of(option, {1, 2, 5, 6, 8, 9})) code = 3;
    return code;
}

// Even when option 3 without a service history prints nothing, the step marks are still written
// and the tables released. stage is clamped to 1..3 before it indexes an array.
void write_fad_fm_parameters(const int* integers, const double* properties, const FadSectionValues& values,
                             const HistoryArrays& set, const int* lives, int stage, int pass)
{
    // The arrays under the names of the section's columns.
    const double *size_hist = set.size, *lr_hist = set.lr, *kr_hist = set.kr, *offset_hist = set.offset;
    const double *k_hist = set.k, *kmat_hist = set.kmat, *j_hist = set.j, *jmat_hist = set.jmat;
    int *first_step = set.first_step, *last_step = set.last_step;
    (void)lives;
    for (int i = 0; i < 15; ++i) {
        headings[i].assign(kHeadings[i]);
        headings[i].resize(120, ' ');
    }

    const int option = el(integers, CORVANE_I02_ioption);
    const int nyears = el(integers, CORVANE_I07_nyears);
    const int nccode = el(integers, CORVANE_I11_nccode);
    const int nembedded = el(integers, CORVANE_I32_Nembedded);
    const int nclad = el(integers, CORVANE_I34_Nclad);
    const int s = std::clamp(stage, 1, 3);

    // 1-2. Effective crack type and wall geometry.
    const int type = fad_effective_type(nccode, nembedded, s);
    // The clad adds to the wall only when nclad is 1. A wall of 20 with 3 of clad and an outer
    // diameter of 323 gives Ro = 161.5, Ri = 138.5 and Rm = 150.
    double t = el(properties, CORVANE_P67_www);
    if (nclad == 1) t += el(properties, CORVANE_P101_ttclad);
    const double Ro = el(properties, CORVANE_P69_pipeOD) / 2.0;
    const double Ri = Ro - t;
    const double Rm = (Ro + Ri) / 2.0;

    // 3. Recorded steps of the stage.
    const double thr = sp(1e-5);
    bool met = false;
    // Stage 1 marks as first the last empty step before the sizes begin: sizes 0, 2.0, 2.1, 0 from
    // step 0 give first 0 and last 2. If step 0 already holds a size, first_step[0] keeps the
    // caller's value, so the arrays must come in initialized.
    for (int n = 0; n < kHistSteps; ++n) {
        const double h = size_hist[hist_ix(s, n, 1)];
        if (s == 1) {
            if (!met && h < thr) first_step[0] = n;
            if (h > thr) last_step[0] = n;
            if (h >= thr) {
                met = true;
            } else if (met) {
                break;
            }
        } else {
            // Later stages start at their first real size: sizes in steps 41 to 60 give first 41
            // and last 60. The scan stops at the next gap, and a stage with no sizes leaves both
            // marks as they were.
            if (!met && h > thr) {
                first_step[s - 1] = n;
                met = true;
            }
            if (h > thr) last_step[s - 1] = n;
            if (met && h < thr) break;
        }
    }
    if (option == 3 && nyears == 0) first_step[0] = first_step[1] = first_step[2] = 0;
    const int first = first_step[s - 1];
    const int last = last_step[s - 1];

    // 5. Outcome at the last recorded step.
    int refinement = 0;
    // Row 0 of the flags serves the single-phase options and the service pass, row 1 the
    // installation pass. Reeling passes keep 0 and so cannot end with code 3.
    if (one_of(option, {1, 5, 8}) || (one_of(option, {2, 6, 9}) && pass == 3))
        refinement = g::substep_overflow[0][s - 1];
    else if (one_of(option, {2, 6, 9}) && pass == 2)
        refinement = g::substep_overflow[1][s - 1];
    int outcome = 1;
    // last may still be the caller's value when the scan found no size, so it is checked before it
    // indexes the history. Out of range, the outcome stays 1.
    if (last >= 0 && last < kHistSteps) {
        const double h = size_hist[hist_ix(s, last, 1)];
        // A local copy, because size_limit may clamp it and the history must not change. Only type
        // 7 uses it, which with nembedded 0 or 1 occurs in stage 1 alone, so column 1 serves.
        double y = offset_hist[offset_ix(last, 1)];
        const double hlim = size_limit(type, h, y, t, Rm);
        double j[3], jm[3];
        for (int k = 1; k <= 3; ++k) {
            j[k - 1] = j_hist[hist_ix(s, last, k)];
            jm[k - 1] = jmat_hist[hist_ix(s, last, k)];
        }
        outcome = fad_outcome(type, option, pass, h, hlim, j, jm, refinement);
    }

    // 6. The section (nothing for option 3 without a service history).
    if (!(option == 3 && nyears == 0)) {
        // Sizes belong to the whole run, so they are printed once, ahead of its first section.
        if (s == 1 && pass == 1) write_size_lines(option, type, properties, values);

        const int hn = heading_number(option, pass);
        if (hn > 0) write(headings[hn - 1]);
        if ((pass == 1 && one_of(option, {4, 7, 2, 6, 9})))
            write_residual_line(values.residual_max, values.residual_min);

        const char* suffix = "";
        if (one_of(option, {2, 6, 9}))
            suffix = pass == 1 ? " (REELING)" : (pass == 2 ? " (INSTALLATION)" : " (SERVICE)");
        const char* caption = nullptr;
        if (type == 8) caption = "    THROUGH-WALL FLAW";
        if (type == 3) caption = "    SURFACE FLAW ON OD";
        if (type == 4) caption = "    SURFACE FLAW ON ID";
        if (type == 7 && nembedded == 0) caption = "    EMBEDDED FLAW NEAR OD";
        if (type == 7 && nembedded == 1) caption = "    EMBEDDED FLAW NEAR ID";
        if (caption) write(std::string(" ") + caption + suffix);

        const bool known = type == 3 || type == 4 || type == 7 || type == 8;
        if (known) {
            const int np = points_of_type(type);
            std::string header(type == 8 ? kSizeCols8 : (type == 7 ? kSizeCols7 : kSizeCols34));
            for (int k = 1; k <= np; ++k) header += point_columns(k);
            write(header);

            // Keeps the rows within steps 0 to 1000 even if the marks are not. The second column
            // still counts from first, so step 43 of a stage starting at 41 shows 2.
            const int from = std::max(first, 0), to = std::min(last, kHistSteps - 1);
            FormattedRecord row;
            for (int n = from; n <= to; ++n) {
                const double h = size_hist[hist_ix(s, n, 1)];
                const double len = size_hist[hist_ix(s, n, 2)];
                double y = offset_hist[offset_ix(n, 1)];
                // This call also clamps y, so the offset printed below is the one the limit was
                // computed for and may differ from the recorded one.
                const double hlim = size_limit(type, h, y, t, Rm);
                row.clear();
                row.i(n, 5).i(n - first, 5);
                auto v = [&row](double x) { row.x(1).f(x, 10, 5); };
                v(hlim);
                v(h);
                if (type != 8) v(len);
                if (type == 7) v(y);
                // These six values must keep the order of the captions in point_columns.
                for (int k = 1; k <= np; ++k) {
                    const int ix = hist_ix(s, n, k);
                    v(lr_hist[ix]);
                    v(kr_hist[ix]);
                    v(k_hist[ix]);
                    v(kmat_hist[ix]);
                    v(j_hist[ix]);
                    v(jmat_hist[ix]);
                }
                write(row.str());
            }

            // 7. Banner after the last recorded step.
            if (last >= first && last >= 0) {
                // Options 13 to 15 get a banner only when the size limit ended the stage; their
                // other outcomes close without one.
                if (one_of(option, {13, 14, 15})) {
                    if (outcome == 1) write_banner(kBannerLocus, 89);
                } else if (outcome == 0) {
                    write_banner(kBannerFracture, 92);
                } else if (outcome == 1) {
                    write_banner(kBannerDatabase, 89);
                } else if (outcome == 3) {
                    write_banner(kBannerRefinement, 86);
                } else {
                    write_banner(kBannerNoFailure, 86);
                }
            }
        }
    }

    // Outside the printing branch so that each call reaches it. It takes the effective type, so an
    // embedded flaw that has become a surface flaw releases its table as well.
    release_tables(type);
}

}  // namespace corvane
