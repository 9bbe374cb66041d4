/*
 * Checks the text report of fracture assessment points line by line, and the outcome rule behind
 * its closing banner. The file tests build a Case from an option and a crack type, record steps in
 * a HistorySet, call write() for a section and compare the lines read back. write() also stores
 * the first and last step of a stage in the HistorySet, so those are read after the call. Sections
 * go to one output channel and follow each other there, which is why loops over several cases
 * reopen the channel.
 */
#include <unistd.h>

#include <cmath>
#include <string>

#include "core/elements.hpp"
#include "core/fortran_format.hpp"
#include "core/numerics.hpp"
#include "fad_fixture.hpp"

using corvane::el;

using namespace fadtest;

namespace {

// Each block is 66 characters long, the width of the six 11-character values printed under it. A
// through-wall heading takes one block, a surface flaw two and an embedded flaw three.
const std::string kPoint1 = "        Lr(1)       Kr(1)      K(1)    Kmat(1)      J(1)      Jmat";
const std::string kPoint2 = "        Lr(2)       Kr(2)      K(2)    Kmat(2)      J(2)      Jmat";
const std::string kPoint3 = "        Lr(3)       Kr(3)      K(3)    Kmat(3)      J(3)      Jmat";

// A heading line of the file: the text padded with blanks to 120 characters.
std::string padded(const std::string& text)
{
    // The text must not exceed 120 characters: the count of blanks is unsigned, so a longer text
    // would wrap it to a huge number and append would throw.
    std::string line = text;
    line.append(120 - text.size(), ' ');
    return line;
}

}  // namespace

// Option 3 with a service history: the critical flaw as the single row of its section.
TEST_F(FadFile, Option3CriticalSurfaceFlawGolden)
{
    Case c(3, 3);
    HistorySet h;
    // The last index picks the dimension for sizes, 1 for the height and 2 for the length, while
    // for Lr, Kr, K and J below it is the crack-front point.
    h.size[hist_ix(1, 0, 1)] = 6.5;
    h.size[hist_ix(1, 0, 2)] = 50.0;
    for (int p = 1; p <= 2; ++p) {
        const int ix = hist_ix(1, 0, p);
        h.lr[ix] = 0.8;
        h.kr[ix] = p == 1 ? 0.6 : 0.4;
        h.k[ix] = p == 1 ? 60.0 : 40.0;
        h.kmat[ix] = 100.0;
        h.j[ix] = p == 1 ? 0.02 : 0.01;
        h.jmat[ix] = 0.05;
    }
    // The sizes passed after stage and phase feed the size line; the table row comes from the
    // history, so 6.5 and 50 are given in both places.
    write(c, h, 1, 1, 6.5, 50.0, 0.0);
    const std::string dash(86, '-');
    const std::string expected =
        "Critical Flaw Height(Depth)=    6.5000 Critical Flaw Length =   50.0000\r\n" +
        padded("Assessment Points and Parameters (Critical Crack - No Tearing)") + "\r\n" +
        "     SURFACE FLAW ON OD\r\n" + "    N    M   h(limit)       h       L   " + kPoint1 + kPoint2 + "\r\n" +
        "    0    0   16.50000    6.50000   50.00000    0.80000    0.60000   60.00000  100.00000    0.02000"
        "    0.05000    0.80000    0.40000   40.00000  100.00000    0.01000    0.05000\r\n" +
        dash + "\r\n" + "******  NO FAILURE OR FLAW TRANSITION PREDICTED DURING SPECIFIED LOAD HISTORY   ******\r\n" +
        dash + "\r\n\r\n\r\n";
    // The whole file is compared as one string, so the carriage returns and the two blank lines
    // after the banner count as well.
    EXPECT_EQ(contents(), expected);
    EXPECT_EQ(h.first[0], 0);
    EXPECT_EQ(h.last[0], 0);
}

// Row lengths by crack type, heading width, the embedded-flaw header and the offset clamp.
TEST_F(FadFile, RowLengthsHeadingsAndHeaders)
{
    // Row lengths add up from two 5-character step numbers and 11-character values. Through-wall:
    // 10 + 2 x 11 + 66 = 98. Surface, with a length column and two points: 10 + 3 x 11 + 2 x 66 =
    // 175. Embedded, with an offset column and three points: 10 + 4 x 11 + 3 x 66 = 252.
    struct Row {
        int nccode;
        std::size_t row_length;
        std::string header;
    } rows[] = {{8, 98, "    N    M   h(limit)       h " + kPoint1},
                {3, 175, "    N    M   h(limit)       h       L   " + kPoint1 + kPoint2},
                {7, 252, "    N    M   h(limit)       h        L           y" + kPoint1 + kPoint2 + kPoint3}};
    for (const Row& r : rows) {
        // The checks index lines from the top, so each crack type needs the file started anew.
        channel_open(kFadChannel, dir / std::string(kFadFileName));
        Case c(1, r.nccode);
        HistorySet h;
        for (int n = 0; n <= 2; ++n) h.point(1, n, 2.0 + n, 40.0, 0.5, 0.3, 20, 100, 0.01, 0.05);
        for (int n = 0; n <= 2; ++n) h.offset[offset_ix(n, 1)] = 6.0;
        write(c, h, 1);
        const auto l = lines(contents());
        ASSERT_GE(l.size(), 9u) << r.nccode;
        EXPECT_EQ(l[1].size(), 120u);
        EXPECT_EQ(l[1], padded("Assessment Points and Parameters (Service Fatigue)"));
        EXPECT_EQ(l[3], r.header);
        for (int n = 0; n <= 2; ++n) EXPECT_EQ(l[4 + n].size(), r.row_length) << r.nccode;
        // N and M fill the first ten characters, five each; in a first stage that begins at step 0
        // they run together.
        EXPECT_EQ(l[4].substr(0, 10), "    0    0");
        EXPECT_EQ(l[6].substr(0, 10), "    2    2");
        EXPECT_EQ(h.last[0], 2);
    }
}

// Embedded flaw: an offset below 0.5 h/18.99 prints that bound and uses it in h(limit).
TEST_F(FadFile, EmbeddedOffsetIsClampedToItsBound)
{
    Case c(1, 7);
    HistorySet h;
    h.point(1, 0, 4.0, 40.0, 0.5, 0.3, 20, 100, 0.01, 0.05);
    h.offset[offset_ix(0, 1)] = 0.01;
    write(c, h, 1);
    const auto l = lines(contents());
    // For a height of 4 the bound is 0.5 x 4 / 18.99, about 0.105, well above the recorded 0.01.
    // The first term of the minimum then gives 2 and the second about 9.7, so h(limit) comes out
    // as 4, the flaw height itself.
    const double lo = sp(0.5) * 4.0 / sp(18.99);
    const double hlim = 2.0 * std::min(sp(18.99) * lo, sp(0.949) * (20.0 - lo) / sp(1.95));
    EXPECT_EQ(l[2], "     EMBEDDED FLAW NEAR OD");
    EXPECT_EQ(l[4][10], ' ');
    EXPECT_EQ(l[4].substr(11, 10), format_f(hlim, 10, 5));
    // The offset is the fourth value of the row: 10 characters of step numbers and three values of
    // 11 put its leading blank at position 43.
    EXPECT_EQ(l[4][43], ' ');
    EXPECT_EQ(l[4].substr(44, 10), format_f(lo, 10, 5));
    // The size line keeps the case's own 5, 50 and 6; neither the history sizes 4 and 40 nor the
    // clamped offset reach it.
    EXPECT_EQ(l[0], "Initial Flaw Height=    5.0000 Initial Flaw Length=   50.0000 Initial Flaw Offset=    6.0000");
}

// The five banners with their dash lines, and the options whose banner is the locus one.
TEST_F(FadFile, BannersByOutcome)
{
    // With Jmat at 0.05, a J of 0.06 violates the fracture criterion, a height of 16.5 sits on the
    // size limit, and a refinement word of 202 stands for the integration limit. The dash count
    // belongs to the banner and is not its text length, so it is listed for each case.
    struct B {
        int option;
        double h, j;
        int refinement;
        std::string text;
        int dashes;
    } cases[] = {
        {1, 5.0, 0.06, 0,
         "******  FAILURE OR FLAW TRANSITION DUE TO VIOLATION OF FRACTURE MECHANICS CRITERION   ******", 92},
        {1, 16.5, 0.01, 0, "******  FAILURE OR FLAW TRANSITION DUE TO VIOLATION OF DATABASE FLAW SIZE LIMITS   ******",
         89},
        {1, 5.0, 0.01, 202,
         "******  FAILURE OR FLAW TRANSITION DUE TO VIOLATION OF INTEGRATION REFINEMENT LIMITS   ******", 86},
        {1, 5.0, 0.01, 0, "******  NO FAILURE OR FLAW TRANSITION PREDICTED DURING SPECIFIED LOAD HISTORY   ******", 86},
        {13, 16.5, 0.01, 0, "******  ASSESSMENT LOCUS CURTAILED DUE TO VIOLATION OF DATABASE FLAW SIZE LIMITS   ******",
         89},
        {15, 5.0, 0.06, 0, "", 0},  // outcome 0 of options 13 to 15: no banner
        {14, 5.0, 0.01, 0, "", 0},  // outcome 2: no banner
    };
    for (const B& b : cases) {
        channel_open(kFadChannel, dir / std::string(kFadFileName));
        // The refinement word reaches write() through this global and not through an argument, so
        // it has to be set before the call.
        g::substep_overflow[0][0] = b.refinement;
        Case c(b.option, 3);
        HistorySet h;
        h.point(1, 0, b.h, 40.0, 0.5, 0.3, 20, 100, b.j, 0.05);
        write(c, h, 1);
        const auto l = lines(contents());
        if (b.dashes == 0) {
            // Without a banner the table row of step 0 is the last line of the file.
            EXPECT_EQ(l.back().substr(0, 5), "    0") << b.option;
            continue;
        }
        ASSERT_GE(l.size(), 5u);
        const std::size_t n = l.size();
        // A banner block is five lines, counted here from the end: dashes, text, dashes and two
        // blank lines.
        EXPECT_EQ(l[n - 5], std::string(b.dashes, '-'));
        EXPECT_EQ(l[n - 4], b.text);
        EXPECT_EQ(l[n - 3], std::string(b.dashes, '-'));
        EXPECT_EQ(l[n - 2], "");
        EXPECT_EQ(l[n - 1], "");
    }
    // The word is global and would otherwise carry over into later tests.
    g::substep_overflow[0][0] = 0;
}

// J at exactly 0.998 Jmat with h inside the limit leaves the outcome at 1 unless the reeling rule applies.
TEST(FadOutcome, BoundaryAndReelingRule)
{
    const double jm[3] = {0.05, 0.05, 0.05};
    // A surface flaw has two crack-front points, so the third J stays 0. The first two equal 0.998
    // x 0.05 = 0.0499 exactly, which tests the comparison at equality.
    const double at[3] = {sp(0.998) * 0.05, sp(0.998) * 0.05, 0.0};
    EXPECT_EQ(fad_outcome(3, 1, 1, 5.0, 16.5, at, jm, 0), 1);
    EXPECT_EQ(fad_outcome(3, 2, 1, 5.0, 16.5, at, jm, 0), 2);  // reeling phase of option 2
    EXPECT_EQ(fad_outcome(3, 2, 3, 5.0, 16.5, at, jm, 0), 1);  // its service phase
    EXPECT_EQ(fad_outcome(3, 10, 1, 5.0, 16.5, at, jm, 0), 1);  // option 10 only for type 7
    EXPECT_EQ(fad_outcome(7, 10, 1, 5.0, 16.5, jm, jm, 0), 2);  // J = Jmat: inside the 1.002 band
    // The same J = Jmat as above counts as a fracture failure, outcome 0, because type 3 gets no
    // 1.002 band under option 10.
    EXPECT_EQ(fad_outcome(3, 10, 1, 5.0, 16.5, jm, jm, 0), 0);
    const double below[3] = {0.04, 0.04, 0.04};
    EXPECT_EQ(fad_outcome(7, 10, 1, 5.0, 16.5, below, jm, 0), 2);
    EXPECT_EQ(fad_outcome(8, 3, 1, 5.0, 16.5, below, jm, 202), 2);  // no refinement rule for option 3
    // Same inputs apart from option and phase: here the 202 is honoured and gives outcome 3.
    EXPECT_EQ(fad_outcome(8, 9, 3, 5.0, 16.5, below, jm, 202), 3);
    // The height limit carries the 0.998 factor too: 0.998 x 16.5 = 16.467 already gives outcome
    // 1, although J is well below Jmat.
    EXPECT_EQ(fad_outcome(3, 1, 1, sp(0.998) * 16.5, 16.5, below, jm, 0), 1);
}

TEST_F(FadFile, FieldOverflowGivesAsterisks)
{
    Case c(1, 8);
    HistorySet h;
    // K is the value that overflows: 12345678.00000 needs 14 characters in a field of 10.
    h.point(1, 0, 5.0, 40.0, 0.5, 0.3, 12345678.0, 100, 0.01, 0.05);
    write(c, h, 1);
    const auto l = lines(contents());
    // In a through-wall row K follows the step numbers, h(limit), h, Lr and Kr, so it starts at 10
    // + 4 x 11 = 54.
    EXPECT_EQ(l[4].substr(54, 11), " **********");
    EXPECT_EQ(l[0], "Initial Through-wall Flaw Length=   50.0000");
}

// A surface flaw of option 1 that went through-wall: two sections, the second without size lines,
// with the through-wall caption, 98-character rows and h(limit) = 1.7998 pi Rm.
TEST_F(FadFile, SurfaceFlawGoingThroughWallWritesTwoSections)
{
    Case c(1, 4);
    el(c.integers, CORVANE_I03_ntransition) = 1;
    HistorySet h;
    for (int n = 0; n <= 3; ++n) h.point(1, n, 4.0 + 4 * n, 40.0, 0.5, 0.3, 20, 100, 0.01, 0.05);
    // Replaces the 16 written by the loop for step 3 with the limit 16.5, so that stage 1 ends on
    // the size-limit banner.
    h.point(1, 3, 16.5, 40.0, 0.5, 0.3, 20, 100, 0.01, 0.05);
    for (int n = 4; n <= 6; ++n) h.point(2, n, 60.0 + n, 60.0 + n, 0.5, 0.3, 20, 100, 0.01, 0.05);
    write(c, h, 1);
    write(c, h, 2);
    const auto l = lines(contents());
    EXPECT_EQ(l[0], "Initial Flaw Height(Depth)=    5.0000 Initial Flaw Length =   50.0000");
    EXPECT_EQ(l[2], "     SURFACE FLAW ON ID");
    EXPECT_EQ(l[8], std::string(89, '-'));  // stage 1 ended at the database limit
    std::size_t second = 0;
    for (std::size_t i = 1; i < l.size(); ++i)
        if (l[i] == padded("Assessment Points and Parameters (Service Fatigue)")) second = i;
    ASSERT_EQ(second, 13u);
    EXPECT_EQ(l[14], "     THROUGH-WALL FLAW");
    EXPECT_EQ(l[15], "    N    M   h(limit)       h " + kPoint1);
    EXPECT_EQ(l[16].size(), 98u);
    // N runs on from stage 1 while M restarts at 0 within the stage.
    EXPECT_EQ(l[16].substr(0, 10), "    4    0");
    // Mean radius from an outer radius of 161.95 and an inner one of 141.95, that is 151.95;
    // h(limit) is then about 859.16.
    const double rm = (323.9 / 2 + 323.9 / 2 - 20.0) / 2;
    EXPECT_EQ(l[16][10], ' ');
    EXPECT_EQ(l[16].substr(11, 10), format_f(sp(1.7998) * kPi_3_1415927 * rm, 10, 5));
    EXPECT_EQ(h.first[1], 4);
    EXPECT_EQ(h.last[1], 6);
}

// Phase captions and headings of options 2 and 9, with the residual stress line in the reeling phase.
TEST_F(FadFile, PhasedHeadingsAndCaptions)
{
    Case c(9, 3);
    HistorySet h;
    h.point(1, 0, 5.0, 40.0, 0.5, 0.3, 20, 100, 0.01, 0.05);
    write(c, h, 1, 1, 0, 0, 0, 0, 0, 0, 250.0, -120.0);
    write(c, h, 1, 2);
    const auto l = lines(contents());
    EXPECT_EQ(l[1], padded("Assessment Points and Parameters (Max. Allowable Flaw Size - Reeling - Reeling, "
                           "Installation and Service Fatigue)"));
    EXPECT_EQ(l[2], "Max. Reeling Residual Stress on OD=  250.0000  Max. Reeling Residual Stress on ID= -120.0000");
    EXPECT_EQ(l[3], "     SURFACE FLAW ON OD (REELING)");
    // The installation section starts right after the banner block of the first one, and its
    // caption follows the heading directly, with no residual stress line.
    EXPECT_EQ(l[11], padded("Assessment Points and Parameters (Max. Allowable Flaw Size - Installation - "
                            "Reeling,Installation and Service Fatigue)"));
    EXPECT_EQ(l[12], "     SURFACE FLAW ON OD (INSTALLATION)");
}

// Option 3 without a service history writes nothing; the first steps go to 0.
TEST_F(FadFile, Option3WithoutServiceHistoryWritesNothing)
{
    Case c(3, 3);
    el(c.integers, CORVANE_I07_nyears) = 0;
    HistorySet h;
    // A non-zero start value shows that the reset also covers stages this call was not asked to
    // write.
    h.first[1] = 7;
    write(c, h, 1);
    EXPECT_EQ(contents(), "");
    EXPECT_EQ(h.first[0], 0);
    EXPECT_EQ(h.first[1], 0);
}

// Option 13 and 14 size lines.
TEST_F(FadFile, DuctileOptionSizeLines)
{
    Case c(13, 3);
    el(c.properties, CORVANE_P207_tough_ratchet) = 150.0;
    HistorySet h;
    h.point(1, 0, 5.0, 40.0, 0.5, 0.3, 20, 100, 0.01, 0.05);
    // The critical height 6 and the initiation height 7 differ from the recorded 5, so the size
    // lines cannot have come from the history.
    write(c, h, 1, 1, 6.0, 50.0, 0.0, 0, 0, 7.0);
    // Sends the option 14 section to a second file, while contents() goes on reading the first.
    channel_open(kFadChannel, dir / "b.txt");
    Case d(14, 3);
    el(d.properties, CORVANE_P207_tough_ratchet) = 150.0;
    write(d, h, 1, 1, 0, 0, 0, 1.25, 1.1);
    const auto l = lines(contents());
    EXPECT_EQ(l[0],
              "Critical Flaw Height(Depth)=    6.0000 Critical Flaw Length =   50.0000 (Instability on Blunting Line)");
    EXPECT_EQ(l[1], "Initiation Flaw Height(Depth)=    7.0000 Based on Kmat=  150.0000");
    std::ifstream in(dir / "b.txt", std::ios::binary);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    // The file is read in binary and getline drops just the newline, so the carriage return stays
    // at the end.
    EXPECT_EQ(second,
              "Initiation Load Factor (Based on Kmat=  150.0000)=    1.2500 Critical Load Factor=    1.1000"
              "(Instability on Blunting Line)\r");
}

// Stage 1 step scan: empty entries before the first size set the first step to their own step.
TEST_F(FadFile, StageOneStepScan)
{
    Case c(4, 3);
    HistorySet h;
    for (int n = 3; n <= 12; ++n) h.point(1, n, 1.0 + n, 40.0, 0.5, 0.3, 20, 100, 0.01, 0.05);
    h.point(1, 20, 9.0, 40.0, 0.5, 0.3, 20, 100, 0.01, 0.05);  // after the gap: not reached
    write(c, h, 1);
    // Steps 0 to 2 are empty and each moves the first step to itself, which leaves 2 and not 3.
    // The scan then ends at the gap after step 12.
    EXPECT_EQ(h.first[0], 2);
    EXPECT_EQ(h.last[0], 12);
}
