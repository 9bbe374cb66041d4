// Option 8 and the debug dump through CORVANE_V4 with the library's service fatigue run.
#include <gtest/gtest.h>
#include "support/temp_dir.hpp"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/elements.hpp"
#include "corvane.h"
#include "support/example_case.hpp"

using corvane::el;

using corvane_test::Case;

// The fixture's service spectrum with the maximum axial stress raised by half: the allowable depth
// then lies inside the bracket (with the plain spectrum every depth up to 0.825 t lasts 25 years).
void heavier_spectrum(Case& c)
{
    for (int b = 0; b < 20; ++b) c.column(28)[b] *= 1.5;
}

TEST(MaifsEntry, AllowableSizeLastsTheDesignLife)
{
    Case c;
    el(c.integers, CORVANE_I02_ioption) = 8;
    el(c.integers, CORVANE_I04_NFAD_control) = 0;
    el(c.iout, CORVANE_IOUT_STOPPED) = 0;
    heavier_spectrum(c);
    c.call();
    ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << corvane_test::last_stop();
    const double a = el(c.properties, CORVANE_P200_allowable_size);
    ASSERT_GT(a, 0.0);
    EXPECT_EQ(el(c.properties, CORVANE_P63_height), a);
    EXPECT_EQ(el(c.integers, CORVANE_I07_nyears), 25);
    EXPECT_EQ(el(c.outputs, CORVANE_O12_height), a);
    EXPECT_NE(el(c.iout, CORVANE_IOUT_lflag), CORVANE_LFLAG_MAIFS_UPPER_BOUND);
    EXPECT_NE(el(c.iout, CORVANE_IOUT_lflag), CORVANE_LFLAG_MAIFS_LOWER_BOUND);
    for (double factor : {1.0, 1.01}) {
        Case d;  // option 1 with the allowable size (and 1.01 times it) as the initial flaw
        el(d.integers, CORVANE_I02_ioption) = 1;
        el(d.integers, CORVANE_I04_NFAD_control) = 0;
        heavier_spectrum(d);
        el(d.properties, CORVANE_P63_height) = factor * a;
        d.call();
        int last = 0;
        for (int k = 1; k <= 3; ++k)
            if (el(d.iout, CORVANE_IOUT_life, k) > 0) last = el(d.iout, CORVANE_IOUT_life, k);
        if (factor == 1.0)
            EXPECT_GE(last, 25);
        else
            EXPECT_LT(last, 25);
    }
}

// The service cycles scaled 150 times (three million cycles a period): the trial runs integrate the
// thousands of sub-steps their first periods need and the search finds a size inside its bracket.
TEST(MaifsEntry, MillionsOfCyclesAPeriodFindTheirSize)
{
    Case c;
    el(c.integers, CORVANE_I02_ioption) = 8;
    el(c.properties, CORVANE_P84_CYCLES_factor) = 150.0;
    c.call();
    ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << corvane_test::last_stop();
    const double a = el(c.properties, CORVANE_P200_allowable_size);
    EXPECT_GT(a, 0.001 * 20.0);
    EXPECT_LT(a, 3.0);  // far below the size that lasts the entered spectrum
    EXPECT_NE(el(c.iout, CORVANE_IOUT_lflag), CORVANE_LFLAG_MAIFS_LOWER_BOUND);
    EXPECT_NE(el(c.iout, CORVANE_IOUT_lstop), 203);
}

// Ten thousand times the cycles (210 million a period): a flaw that grows breaks within its first
// period after hundreds of thousands of sub-steps, so the allowable size is the largest flaw that does
// not grow at all, below the threshold at every block. The search finds it as it does at a hundred
// times the cycles, without the work limit, and that flaw lasts the design life.
TEST(MaifsEntry, HundredsOfMillionsOfCyclesAPeriodFindTheThresholdSize)
{
    double sizes[2] = {0.0, 0.0};
    const double factors[2] = {100.0, 1e4};
    for (int k = 0; k < 2; ++k) {
        Case c;
        el(c.integers, CORVANE_I02_ioption) = 8;
        el(c.properties, CORVANE_P84_CYCLES_factor) = factors[k];
        c.call();
        ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << corvane_test::last_stop();
        EXPECT_NE(el(c.iout, CORVANE_IOUT_lstop), 203) << factors[k];
        EXPECT_NE(el(c.iout, CORVANE_IOUT_lflag), 203) << factors[k];
        EXPECT_NE(el(c.iout, CORVANE_IOUT_lflag), CORVANE_LFLAG_MAIFS_LOWER_BOUND) << factors[k];
        EXPECT_GE(el(c.iout, CORVANE_IOUT_life), 25) << factors[k];  // the run at the result
        sizes[k] = el(c.properties, CORVANE_P200_allowable_size);
    }
    EXPECT_GT(sizes[1], 0.001 * 20.0 * 1.5);
    EXPECT_NEAR(sizes[1], sizes[0], 1e-4 * sizes[0]);
    Case d;  // option 5 at the size found: the flaw does not grow
    el(d.integers, CORVANE_I02_ioption) = 5;
    el(d.properties, CORVANE_P84_CYCLES_factor) = 1e4;
    el(d.properties, CORVANE_P63_height) = sizes[1];
    d.call();
    ASSERT_EQ(el(d.iout, CORVANE_IOUT_STOPPED), 0) << corvane_test::last_stop();
    EXPECT_EQ(el(d.iout, CORVANE_IOUT_lflag), 0);
    EXPECT_NEAR(el(d.outputs, CORVANE_O07_a1ser), sizes[1], 1e-12);
}

// Clad pipe, 20 blocks, a design life of 10 periods (the tight tolerance of a short life) and two billion
// cycles a period: the trials near the smallest flaw cut their first period into hundreds of thousands
// of sub-steps before it breaks, search after search. They are integrated whole, and the size found is
// the threshold size, the largest flaw that does not grow.
TEST(MaifsEntry, CladSearchAtBillionsOfCyclesAPeriodFindsTheThresholdSize)
{
    Case c = corvane_test::thousand_block_case(8, true);
    el(c.integers, CORVANE_I18_nblock) = 20;
    el(c.integers, CORVANE_I07_nyears) = 10;
    double per_period = 0.0;
    for (int b = 0; b < 20; ++b) per_period += c.column(20)[b];
    el(c.properties, CORVANE_P84_CYCLES_factor) = 2e9 / per_period;
    c.call();
    ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << corvane_test::last_stop();
    EXPECT_NE(el(c.iout, CORVANE_IOUT_lstop), 203);
    EXPECT_NE(el(c.iout, CORVANE_IOUT_lflag), 203);
    EXPECT_NE(el(c.iout, CORVANE_IOUT_lflag), CORVANE_LFLAG_MAIFS_LOWER_BOUND);
    const double a = el(c.properties, CORVANE_P200_allowable_size);
    EXPECT_GT(a, 0.001 * 20.0 * 1.5);
    for (const double factor : {1.0, 1.01}) {
        Case d = corvane_test::thousand_block_case(5, true);  // option 5 at that size, and just above it
        el(d.integers, CORVANE_I18_nblock) = 20;
        el(d.integers, CORVANE_I07_nyears) = 10;
        el(d.properties, CORVANE_P84_CYCLES_factor) = 2e9 / per_period;
        el(d.properties, CORVANE_P63_height) = factor * a;
        d.call();
        ASSERT_EQ(el(d.iout, CORVANE_IOUT_STOPPED), 0) << corvane_test::last_stop();
        if (factor == 1.0) {  // the flaw does not grow
            EXPECT_EQ(el(d.iout, CORVANE_IOUT_lflag), 0);
            EXPECT_NEAR(el(d.outputs, CORVANE_O07_a1ser), a, 1e-12);
        } else {  // the flaw grows and breaks in its first period
            EXPECT_NE(el(d.iout, CORVANE_IOUT_lflag), 0);
            EXPECT_NE(el(d.iout, CORVANE_IOUT_lflag), 203);
            EXPECT_EQ(el(d.iout, CORVANE_IOUT_life), 0);
        }
    }
}

// The search over the largest spectrum the entry takes and the longest design life is an ordinary
// case: its trials integrate 1000 blocks over 1000 periods, and it finds the size of the same spectrum
// in 20 blocks, plain and clad. Cycle counts out of any range end at the work limit (code 203).
TEST(MaifsEntry, WorkLimitCutsRunawaysButNoThousandBlockSearch)
{
    const struct {
        bool clad;
        int design_life;
    } cases[] = {{false, 990}, {true, 100}};
    for (const auto& k : cases) {
        Case twenty = corvane_test::thousand_block_case(8, k.clad);
        el(twenty.integers, CORVANE_I18_nblock) = 20;
        for (int b = 0; b < 20; ++b) twenty.column(20)[b] *= 50.0;
        Case thousand = corvane_test::thousand_block_case(8, k.clad);
        for (Case* c : {&twenty, &thousand}) {
            el(c->integers, CORVANE_I07_nyears) = k.design_life;
            el(c->properties, CORVANE_P84_CYCLES_factor) = corvane_test::kLongLifeCycles;
            c->call();
            ASSERT_EQ(el(c->iout, CORVANE_IOUT_STOPPED), 0) << corvane_test::last_stop();
        }
        EXPECT_NE(el(thousand.iout, CORVANE_IOUT_lstop), 203) << k.clad;
        EXPECT_NE(el(thousand.iout, CORVANE_IOUT_lflag), CORVANE_LFLAG_MAIFS_LOWER_BOUND) << k.clad;
        EXPECT_NEAR(el(thousand.properties, CORVANE_P200_allowable_size),
                    el(twenty.properties, CORVANE_P200_allowable_size), 1e-3)
            << k.clad;
    }
    for (const int nblock : {20, 1000})
        for (const bool clad : {false, true}) {
            Case runaway = corvane_test::thousand_block_case(8, clad);
            el(runaway.integers, CORVANE_I18_nblock) = nblock;
            runaway.column(20)[0] = 1e308;
            runaway.call();
            ASSERT_EQ(el(runaway.iout, CORVANE_IOUT_STOPPED), 0) << corvane_test::last_stop();
            EXPECT_EQ(el(runaway.iout, CORVANE_IOUT_lstop), 203) << nblock << " " << clad;
        }
}

TEST(MaifsEntry, DebugDumpThroughTheEntry)
{
    const corvane_test::ScopedTempCurrentDir tmp("dump_entry");
    auto count = [&] {
        std::ifstream in("ParamVals.txt", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string t = ss.str();
        size_t n = 0;
        for (size_t k = t.find("\r\n"); k != std::string::npos; k = t.find("\r\n", k + 2)) ++n;
        return n;
    };
    {
        Case c;  // set-up error: membrane positions out of order
        el(c.integers, CORVANE_I02_ioption) = 1;
        el(c.integers, CORVANE_I71_NPrestrain_on_off) = 0;
        c.profile(40)[1] = -1;
        el(c.iout, CORVANE_IOUT_DEBUG) = -1;
        c.call();
        EXPECT_GT(el(c.iout, CORVANE_IOUT_SETUP_ERROR), 0);
        ASSERT_GT(count(), 0) << "no debug dump written";
        EXPECT_EQ(count(), 1u + 270 + 41 + 2);
    }
    {
        Case c;
        el(c.integers, CORVANE_I02_ioption) = 1;
        el(c.iout, CORVANE_IOUT_DEBUG) = -1;
        c.call();
        EXPECT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0);
        EXPECT_EQ(count(), 1u + 270 + 45 + 2 + 1 + 45 + 1 + 4 + 2 + el(c.integers, CORVANE_I100_aspect_warning));
    }
    {
        Case c;  // no dump: the file keeps the last one
        el(c.integers, CORVANE_I02_ioption) = 1;
        el(c.integers, CORVANE_I71_NPrestrain_on_off) = 0;
        c.profile(40)[1] = -1;
        c.call();
        EXPECT_EQ(count(), 1u + 270 + 45 + 2 + 1 + 45 + 1 + 4 + 2 + 0);
    }
}

TEST(MaifsEntry, UpperBoundExitIsReportedWithAndWithoutFadOutput)
{
    // With the plain spectrum every depth up to 0.825 t lasts the 25 years.
    const corvane_test::ScopedTempCurrentDir tmp("maifs_fad");
    for (int nfad : {0, 1}) {
        Case c;
        el(c.integers, CORVANE_I02_ioption) = 8;
        el(c.integers, CORVANE_I04_NFAD_control) = nfad;
        el(c.iout, CORVANE_IOUT_STOPPED) = 0;
        c.call();
        ASSERT_EQ(el(c.iout, CORVANE_IOUT_STOPPED), 0) << nfad << ": " << corvane_test::last_stop();
        EXPECT_DOUBLE_EQ(el(c.properties, CORVANE_P200_allowable_size), static_cast<double>(0.825f) * 20.0) << nfad;
        EXPECT_EQ(el(c.iout, CORVANE_IOUT_lflag), CORVANE_LFLAG_MAIFS_UPPER_BOUND) << nfad;
        EXPECT_EQ(el(c.integers, CORVANE_I07_nyears), 25);
        EXPECT_EQ(el(c.integers, CORVANE_I04_NFAD_control), nfad);
    }
}
