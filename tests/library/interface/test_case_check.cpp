// Inputs that no analysis can work with end the call through the internal stop with a message naming
// the argument and element; the caller's arrays come back as they were passed.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/elements.hpp"
#include "core/stop.hpp"
#include "corvane.h"
#include "interface/case_check.hpp"
#include "support/example_case.hpp"
#include "support/temp_dir.hpp"

namespace {

using corvane::el;
using corvane_test::Case;
using corvane_test::last_stop;

// The message, where '#' in the pattern stands for a count.
bool matches(const std::string& text, const std::string& pattern)
{
    // Just the first '#' counts; a pattern without one must equal the whole text, which is how the
    // messages of the first test are compared.
    const std::size_t at = pattern.find('#');
    if (at == std::string::npos) return text == pattern;
    const std::size_t tail = pattern.size() - at - 1;
    // The text must be longer than the parts before and after the '#' together, so at least one
    // character is left for the count and the two parts cannot overlap in it. For the pattern "is
    // #, outside", the text "is , outside" fails here.
    if (text.size() <= at + tail || text.compare(0, at, pattern, 0, at) != 0 ||
        text.compare(text.size() - tail, tail, pattern, at + 1, tail) != 0)
        return false;
    std::string count = text.substr(at, text.size() - at - tail);
    // One minus sign is dropped, and only where something follows it: "-5" becomes "5" and passes,
    // while a lone "-" stays and fails the digit test below.
    if (count.size() > 1 && count[0] == '-') count.erase(0, 1);
    return count.find_first_not_of("0123456789") == std::string::npos;
}

// Writes the offset 8 as well as the code 7, so a row that wants another offset has to set it
// after this call.
void embedded(Case& c) { el(c.integers, CORVANE_I11_nccode) = 7, el(c.properties, CORVANE_P70_yyyshift) = 8; }
void clad(Case& c)
{
    // The two widths add up to 20, the same wall that the messages of rows without this call show.
    // Rows with a clad property of their own call it first.
    el(c.integers, CORVANE_I34_Nclad) = 1, el(c.properties, CORVANE_P101_ttclad) = 3,
                   el(c.properties, CORVANE_P67_www) = 17;
}

// Each row spoils a working case in one place, runs the full call and then checks three things:
// the stopped flag, the exact message and the bytes of the caller's arrays.
TEST(CaseCheck, RefusedInputsEndTheCallNamingTheElement)
{
    const corvane_test::ScopedTempCurrentDir tmp("case_check");
    // Both values are locals that the setters capture by reference, so they have to outlive the
    // table below.
    const double nan = std::nan(""), inf = HUGE_VAL;
    const struct {
        int option;
        // A std::function and not a plain function pointer, because several of the setters capture
        // nan or inf.
        std::function<void(Case&)> set;
        // The number in brackets follows the array's own counting. Index 0 of column 20 is
        // reported as cycles(1), but index 1 of a curve or profile is reported as
        // stress_service(1) or smembrane(1), so those two count from 0.
        const char* message;
    } cases[] = {
        {1, [&](Case& c) { embedded(c), c.column(20)[0] = nan; },
         "[STOP.CORVANE_V4]: cycles(1) is nan, not a finite number!"},
        {5, [&](Case& c) { c.column(30)[2] = -inf; },
         "[STOP.CORVANE_V4]: ssmax_pipebend(3) is -inf, not a finite number!"},
        {8, [&](Case& c) { el(c.properties, CORVANE_P43_cyclic_factor) = inf; },
         "[STOP.CORVANE_V4]: properties(43) cyclic_factor is inf, not a finite number!"},
        {1, [&](Case& c) { clad(c), el(c.properties, CORVANE_P142_explow_service_clad) = nan; },
         "[STOP.CORVANE_V4]: properties(142) explow_service_clad is nan, not a finite number!"},
        {5, [&](Case& c) { c.column(20)[4] = -1.0; },
         "[STOP.CORVANE_V4]: cycles(5) is -1, a negative number of cycles!"},
        {8, [&](Case& c) { el(c.properties, CORVANE_P84_CYCLES_factor) = -2.0; },
         "[STOP.CORVANE_V4]: properties(84) CYCLES_factor is -2, a negative factor on the cycles!"},
        {3, [&](Case& c) { el(c.properties, CORVANE_P44_weldcap) = -15.0; },
         "[STOP.weld_scf_setup]: weld cap and root widths over the wall thickness must be finite and not below 0! "
         "(cap -15, root 8, wall 20)"},
        {1, [&](Case& c) { el(c.properties, CORVANE_P26_explow_service) = nan; },
         "[STOP.CORVANE_V4]: properties(26) explow_service is nan, not a finite number!"},
        {1,
         [&](Case& c) {
             // The bad ratio comes last, after the FAD control and the clad layer are set, so
             // nothing in the setup can overwrite it.
             el(c.integers, CORVANE_I04_NFAD_control) = 1, clad(c), el(c.properties, CORVANE_P131_pois_clad) = 1e6;
         },
         "[STOP.CORVANE_V4]: properties(131) pois_clad is 1e+06, a Poisson's ratio outside 0 to 0.5!"},
        {3, [&](Case& c) { el(c.properties, CORVANE_P01_pois) = -0.1; },
         "[STOP.CORVANE_V4]: properties(1) pois is -0.1, a Poisson's ratio outside 0 to 0.5!"},
        {5, [&](Case& c) { el(c.integers, CORVANE_I04_NFAD_control) = 1, el(c.properties, CORVANE_P08_xkc) = nan; },
         "[STOP.CORVANE_V4]: properties(8) xkc is nan, not a finite number above 0!"},
        {1, [&](Case& c) { el(c.properties, CORVANE_P06_sy) = -1.0; },
         "[STOP.CORVANE_V4]: properties(6) sy is -1, not a finite number above 0!"},
        {1,
         [&](Case& c) {
             // The order matters: embedded() writes the offset 8, which lies inside the wall, and
             // the 0.0 has to replace it. The other way round the row would hold a valid offset.
             el(c.integers, CORVANE_I04_NFAD_control) = 1, embedded(c), el(c.properties, CORVANE_P70_yyyshift) = 0.0;
         },
         "[STOP.CORVANE_V4]: properties(70) yyyshift is 0, outside the wall: an embedded flaw's offset lies between "
         "0 and 20!"},
        {3, [&](Case& c) { embedded(c), el(c.properties, CORVANE_P70_yyyshift) = -DBL_MAX; },
         "[STOP.CORVANE_V4]: properties(70) yyyshift is -1.79769e+308, outside the wall: an embedded flaw's offset "
         "lies between 0 and 20!"},
        {1, [&](Case& c) { el(c.integers, CORVANE_I11_nccode) = 1500; },
         "[STOP.CORVANE_V4]: integers(11) nccode is 1500, not a crack-type code with a solution (3, 4, 7 or 8)!"},
        {3, [&](Case& c) { el(c.integers, CORVANE_I11_nccode) = 0; },
         "[STOP.CORVANE_V4]: integers(11) nccode is 0, not a crack-type code with a solution (3, 4, 7 or 8)!"},
        {3, [&](Case& c) { el(c.integers, CORVANE_I09_nreelflag) = 1, el(c.properties, CORVANE_P65_efiber) = nan; },
         "[STOP.CORVANE_V4]: properties(65) efiber is nan, not a finite number!"},
        {5,
         [&](Case& c) {
             // The assignment leaves the curve with two values, matching the point count 2 set
             // before it; resize then brings it back to 101 elements, the added ones being zero.
             el(c.integers, CORVANE_I12_Nramos_service) = 1, el(c.integers, CORVANE_I13_Npts_tensileservice) = 2,
                            c.curve(3) = {300, inf}, c.curve(3).resize(101);
         },
         "[STOP.CORVANE_V4]: stress_service(1) is inf, not a finite number!"},
        {1, [&](Case& c) { c.profile(41)[1] = nan; }, "[STOP.CORVANE_V4]: smembrane(1) is nan, not a finite number!"},
        // Finite inputs whose growth overflows end in the run, which names the cause.
        {1, [&](Case& c) { embedded(c), el(c.properties, CORVANE_P43_cyclic_factor) = -DBL_MAX; },
         "[STOP.growth_integrate]: flaw depth, half-length and offset (nan, nan, nan) in period 1 are not all "
         "finite numbers: the growth overflowed!"},
    };
    for (const auto& k : cases) {
        // A fresh case per row, so that a bad value from one row cannot cause the stop of the
        // next.
        Case c;
        // Set before the row's own setter, which can then still override the option or the years.
        el(c.integers, CORVANE_I02_ioption) = k.option, el(c.integers, CORVANE_I07_nyears) = 10;
        k.set(c);
        // Copied after the setter has run, so the bad value is part of what must come back
        // unchanged.
        Case before = c;
        c.call();
        EXPECT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 1) << k.message;
        EXPECT_TRUE(matches(last_stop(), k.message)) << last_stop() << "\n" << k.message;
        // Bytes are compared because a NaN is not equal to itself: with == the rows that put a NaN
        // into properties or cycles would fail even though nothing had changed. It also tells -0.0
        // from 0.0.
        auto same = [](const auto& x, const auto& y) {
            return std::memcmp(x.data(), y.data(), x.size() * sizeof x[0]) == 0;
        };
        EXPECT_TRUE(same(c.integers, before.integers)) << k.message;
        EXPECT_TRUE(same(c.properties, before.properties)) << k.message;
        EXPECT_TRUE(same(c.column(20), before.column(20))) << k.message;
    }
}

// Counts the runs compute with: the periods of options 5 and 6, the design lives of the allowable-flaw
// searches (their trials run past the design life within 1000 periods: at 999 a flaw that lasts shows
// the design life itself, at 1000 every flaw looks too large) and the reels of a reeling phase in
// either strain mode (the run counts 2 nreels half-cycles, a history's too). Each is refused by name
// before it is computed with; the limits themselves run.
TEST(CaseCheck, CountsTheRunsComputeWithAreRefusedByTheirLimits)
{
    const corvane_test::ScopedTempCurrentDir tmp("case_check");
    // The '#' lets one pattern serve several rows, here for 1001 with option 5 and 0 with option
    // 6.
    const char* const periods = "[STOP.CORVANE_V4]: integers(7) nyears is #, outside 1 to 1000 (the periods a growth "
                                "run covers)!";
    const char* const design_life =
        "[STOP.CORVANE_V4]: integers(7) nyears is #, outside 1 to 998 (the design lives an allowable flaw search "
        "can check: its trial runs go past the design life, within the 1000 periods a growth run covers)!";
    // The limit is INT_MAX / 2 for a 32-bit int: 2 * 1073741823 = 2147483646 still fits, while one
    // reel more would give 2147483648 and overflow.
    const char* const reels =
        "[STOP.CORVANE_V4]: integers(5) nreels is #, outside 0 to 1073741823 (2 nreels reeling half-cycles)!";
    // The refused rows include the first values past a limit: 1001 and 0 periods, 999 years and -1
    // reels. The accepted rows sit on limits: 998 years for option 8, 1000 periods for option 5,
    // and for option 6 one period with 0 reels, the lower end of both counts.
    const struct {
        int option, nyears, nreels, nhistory;
        const char* message;  // nullptr: the call runs
    } cases[] = {
        {5, 1001, 10, 0, periods}, {6, 0, 10, 0, periods},
        {8, 999, 10, 0, design_life}, {8, 1000, 10, 0, design_life}, {9, 999, 10, 0, design_life},
        {9, 1000, 10, 1, design_life}, {9, -5, 10, 0, design_life},
        {2, 25, INT_MAX, 1, reels}, {9, 25, -1, 1, reels}, {6, 25, INT_MIN, 2, reels},
        {8, 998, 10, 0, nullptr}, {5, 1000, 10, 0, nullptr}, {6, 1, 0, 1, nullptr},
    };
    for (const auto& k : cases) {
        // Options 2, 6 and 9 start from the reeling case and options 5 and 8 from the plain one;
        // the counts of the row are then written over either.
        Case c = (k.option == 2 || k.option == 6 || k.option == 9) ? corvane_test::reeling_case() : Case();
        el(c.integers, CORVANE_I02_ioption) = k.option, el(c.integers, CORVANE_I04_NFAD_control) = 0;
        el(c.integers, CORVANE_I05_nreels) = k.nreels;
        // The step count 4 goes with the four strains filled in next. They are set for every row,
        // also where the history count is 0.
        el(c.integers, CORVANE_I58_Nhistory) = k.nhistory, el(c.integers, CORVANE_I59_Nstrain_steps) = 4;
        // Gives 0.5, -0.5, 0.5, -0.5, so each step reverses the strain before it.
        for (int i = 0; i < 4; ++i) c.reel_strain[i] = i % 2 == 0 ? 0.5 : -0.5;
        el(c.integers, CORVANE_I07_nyears) = k.nyears;
        const Case before = c;
        c.call();
        // An accepted row ends here with its stopped flag at 0. The flag's value 1, the message
        // and the unchanged integers are asked of refused rows alone.
        if (!k.message) {
            EXPECT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << k.option << " " << k.nyears << ": " << last_stop();
            continue;
        }
        EXPECT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 1) << k.option << " " << k.nyears;
        EXPECT_TRUE(matches(last_stop(), k.message)) << last_stop() << "\n" << k.message;
        // Plain equality is enough for integers, which have no value that differs from itself.
        EXPECT_EQ(c.integers, before.integers);
    }
}

// A design life of INT_MIN reaches no run: the periods of its work limit are never formed.
TEST(CaseCheck, DesignLifeOfIntMinIsRefused)
{
    const corvane_test::ScopedTempCurrentDir tmp("case_check");
    // One option for each of the two year limits: 5 is held to the periods of a growth run, 8 to
    // the design lives of a search.
    for (int option : {5, 8}) {
        Case c;
        el(c.integers, CORVANE_I02_ioption) = option, el(c.integers, CORVANE_I07_nyears) = INT_MIN;
        c.call();
        EXPECT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 1) << option;
        // Just the start of the message is looked for, since the two options go on with different
        // ranges and explanations. The number is INT_MIN of a 32-bit int.
        EXPECT_NE(last_stop().find("integers(7) nyears is -2147483648"), std::string::npos) << last_stop();
    }
}

TEST(CaseCheck, LimitsThemselvesAreAccepted)
{
    const corvane_test::ScopedTempCurrentDir tmp("case_check");
    // Each setter changes a case that would run anyway, so a stop can be traced to the value it
    // sets.
    const std::function<void(Case&)> cases[] = {
        [](Case& c) { el(c.properties, CORVANE_P01_pois) = 0.5; },
        [](Case& c) { el(c.properties, CORVANE_P01_pois) = 0.0; },
        [](Case& c) {
            // An offset of 0.01 is just above the excluded 0, and it is accepted although it is
            // far smaller than the height of 1.0.
            embedded(c), el(c.properties, CORVANE_P70_yyyshift) = 0.01, el(c.properties, CORVANE_P63_height) = 1.0;
        },
        [](Case& c) { c.column(20)[20] = HUGE_VAL; },  // beyond the 20 blocks in use
        [](Case& c) {
            // Either value would be refused in a material set that the option reads; the test for
            // xkc above shows this for a NaN.
            el(c.properties, CORVANE_P34_tough_reel) = std::nan(""),
                             el(c.properties, CORVANE_P207_tough_ratchet) = -1.0;
        },  // reeling and ratcheting materials: not read
    };
    for (const auto& set : cases) {
        Case c;
        // Common to all rows and set before the row's setter. Option 5 is the growth run whose
        // inputs the first test also refuses.
        el(c.integers, CORVANE_I02_ioption) = 5, el(c.integers, CORVANE_I04_NFAD_control) = 1;
        set(c);
        c.call();
        EXPECT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << last_stop();
    }
}

// The options whose runs come later read their own material sets and spectra.
TEST(CaseCheck, OptionsReadTheirOwnMaterialsAndSpectra)
{
    // Each row pairs an option with one property it must read. The values cover a ratio above 0.5,
    // a zero where a positive number is needed, and both infinities.
    const struct {
        int option;
        CorvanePropertiesElement element;
        double value;
        const char* message;
    } cases[] = {
        {4, CORVANE_P30_pois_reel, 0.6,
         "[STOP.CORVANE_V4]: properties(30) pois_reel is 0.6, a Poisson's ratio outside 0 to 0.5!"},
        {12, CORVANE_P219_tough_ratchet_clad, 0.0,
         "[STOP.CORVANE_V4]: properties(219) tough_ratchet_clad is 0, not a finite number above 0!"},
        {9, CORVANE_P83_CYCLES_factor_install, HUGE_VAL,
         "[STOP.CORVANE_V4]: properties(83) CYCLES_factor_install is inf, not a finite number!"},
        {11, CORVANE_P240_dkth_ratchet_clad, -HUGE_VAL,
         "[STOP.CORVANE_V4]: properties(240) dkth_ratchet_clad is -inf, not a finite number!"},
    };
    for (const auto& k : cases) {
        Case c;
        el(c.integers, CORVANE_I02_ioption) = k.option;
        // Needed by the rows for the clad ratchet properties, 219 and 240; the other two rows run
        // with the clad layer as well.
        clad(c);
        // This loop and the next fill the reeling and ratcheting materials with acceptable values,
        // ratios of 0.3 and positive numbers of 100, so that the check gets as far as the row's
        // own element.
        for (auto e : {CORVANE_P30_pois_reel, CORVANE_P106_pois_reel_clad, CORVANE_P203_pois_ratchet,
                       CORVANE_P215_pois_ratchet_clad})
            el(c.properties, e) = 0.3;
        for (auto e : {CORVANE_P31_E_reel, CORVANE_P32_yield_reel, CORVANE_P34_tough_reel, CORVANE_P107_E_reel_clad,
                       CORVANE_P108_yield_reel_clad, CORVANE_P110_tough_reel_clad, CORVANE_P204_E_ratchet,
                       CORVANE_P205_yield_ratchet, CORVANE_P207_tough_ratchet, CORVANE_P216_E_ratchet_clad,
                       CORVANE_P217_yield_ratchet_clad, CORVANE_P219_tough_ratchet_clad})
            el(c.properties, e) = 100.0;
        // Has to follow both loops: properties 30 and 219 are among those they fill, and the bad
        // value would be lost if it were written earlier.
        el(c.properties, k.element) = k.value;
        // Six copies of one valid pointer. All three groups of six spectra below read the cycles
        // column, so a stop cannot come from a bad spectrum.
        std::vector<const double*> none(6, c.column(20).data());
        // The values are given by position, so their order has to follow the members of
        // CaseArrays; the empty braces value-initialize the first and the last.
        const corvane::CaseArrays arrays{{},
                                         c.reel_strain.data(),
                                         c.column(20).data(),
                                         c.column(21).data(),
                                         {none[0], none[1], none[2], none[3], none[4], none[5]},
                                         {none[0], none[1], none[2], none[3], none[4], none[5]},
                                         {none[0], none[1], none[2], none[3], none[4], none[5]},
                                         {}};
        // GoogleTest allows one stdout capture at a time, so the matching GetCapturedStdout after
        // the try block has to be reached before the next row. The catch clause sees to that for a
        // stop.
        testing::internal::CaptureStdout();
        try {
            // Called directly and not through the case, so the stop arrives here as an exception
            // instead of as a flag in iout.
            corvane::check_case_inputs(c.integers.data(), c.properties.data(), arrays);
            ADD_FAILURE() << "accepted: " << k.message;
        } catch (const corvane::LibraryStop& stop) {
            EXPECT_EQ(stop.message(), k.message);
        }
        testing::internal::GetCapturedStdout();
    }
}

TEST(CaseCheck, ResultThatIsNotANumberEndsAFinishedCall)
{
    struct Bad {
        // A plain function pointer is enough, as these setters capture nothing.
        void (*put)(Case&);
        const char* message;
    };
    // The names in the messages count from 1: index 4 of the assessment point is AssessPoint(5),
    // and index 4 * 3600 - 1 = 14399 of the curves is FacCurves(14400).
    const Bad bad[] = {
        {[](Case& c) { c.assess_point[4] = std::nan(""); },
         "[STOP.CORVANE_V4]: result AssessPoint(5) is nan, not a finite number!"},
        {[](Case& c) { c.fac_curves[4 * 3600 - 1] = -HUGE_VAL; },  // the last element
         "[STOP.CORVANE_V4]: result FacCurves(14400) is -inf, not a finite number!"},
        {[](Case& c) { c.outputs[2] = HUGE_VAL; }, "[STOP.CORVANE_V4]: result outputs(3) is inf, not a finite number!"},
        {[](Case& c) { c.damage[1][5] = HUGE_VAL; },  // the last of the two blocks in use
         "[STOP.CORVANE_V4]: result DamageLength(6) is inf, not a finite number!"},
    };
    for (const Bad& b : bad) {
        Case c;
        el(c.integers, CORVANE_I18_nblock) = 2;
        // A block takes three elements, so two blocks use indices 0 to 5 and index 6 is the first
        // one past them. Every row carries this NaN, and a check that read too far would name it
        // instead of the row's own value.
        c.damage[0][6] = std::nan("");  // block 3: beyond the blocks in use, not a result of the call
        b.put(c);
        testing::internal::CaptureStdout();
        try {
            // The checker gets raw pointers without lengths; the block count in integers tells it
            // how much of the two damage arrays to read.
            corvane::check_results(c.integers.data(), c.outputs.data(), c.damage[0].data(), c.damage[1].data(),
                                   c.fac_curves.data(), c.assess_point.data(), c.vals_max.data());
            ADD_FAILURE() << "accepted: " << b.message;
        } catch (const corvane::LibraryStop& stop) {
            EXPECT_EQ(stop.message(), b.message);
        }
        testing::internal::GetCapturedStdout();
    }
}

}  // namespace
