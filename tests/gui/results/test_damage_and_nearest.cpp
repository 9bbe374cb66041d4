// The chart click's nearest records and their list entries, and the damage bar charts' modes, buttons,
// bar choice and reeling summary.
#include <gtest/gtest.h>

#include "model/results_record.hpp"
#include "results/tables/damage_bars.hpp"
#include "results/tables/nearest_records.hpp"

using namespace corvane;

namespace {

// Writes one damage value into the flat length or height array. The conditional yields a reference
// to the chosen array, so the assignment changes the record itself, and stage and step are turned
// into an offset by corvane_damage_index.
void setDamage(ResultsRecord& r, bool length, int stage, int step, double value)
{
    (length ? r.DAMAGELENGTH : r.DAMAGEHEIGHT)[static_cast<std::size_t>(corvane_damage_index(stage, step))] = value;
}

// Collects the cells of column c from row 1 to upperRow. Row 0 holds the heading and is left out,
// so a table with upperRow 0 gives an empty list.
QStringList column(const GridTable& t, int c)
{
    QStringList cells;
    for (int i = 1; i <= t.upperRow(); ++i) {
        cells.append(t.text(i, c));
    }
    return cells;
}

}  // namespace

TEST(NearestRecords, DistanceWeighsTheDependentValueAtOneToAHundred)
{
    ResultsGlobals results;
    results.RESULTSANALYSISTYPE = 1;
    // The filler records sit at PIV 51 to 80 with a life of 1000, far from the click in both
    // directions, so records 9 and 10 must come first.
    for (int i = 1; i <= 30; ++i) {
        results.OutputRecord[i].PIV = 50 + i;
        results.OutputRecord[i].LIFE = {1000, 0, 0};
    }
    results.OutputRecord[9].PIV = 1;
    results.OutputRecord[9].LIFE = {0, 0, 0};  // at (1, 0)
    results.OutputRecord[10].PIV = 0;
    results.OutputRecord[10].LIFE = {20, 100, 0};  // at (0, 100): the last stage's life
    // Record 9 is 1 away along PIV. Record 10 is 100 away along life, which counts as 100 / 100 =
    // 1, so the two tie. Of the 30 records, 16 are returned when no limit is passed.
    const std::vector<int> nearest = nearestRecords(results, 30, clickedPoint("0., 0."));
    ASSERT_EQ(nearest.size(), 16u);
    // The tie is settled by comparing the record numbers as text, where "1" sorts before "9".
    EXPECT_EQ(nearest[0], 10);  // equal distances: "10" before "9"
    EXPECT_EQ(nearest[1], 9);
    // The second argument bounds the records looked at, so with five of them the list is shorter
    // than 16.
    EXPECT_EQ(nearestRecords(results, 5, {0, 0}).size(), 5u);

    results.RESULTSANALYSISTYPE = 6;  // ranks by the final height
    results.OutputRecord[3].OUTPUTS[6] = 1000;
    results.OutputRecord[3].PIV = 53;
    // The last argument limits the list to one entry. Record 3 at (53, 1000) is the nearest to the
    // click, whose text may start with a space.
    EXPECT_EQ(nearestRecords(results, 30, clickedPoint(" 53.2, 1000.4"), 1), std::vector<int>{3});
}

TEST(NearestRecords, EntriesByOptionAndCrackType)
{
    ResultsGlobals results;
    ResultsRecord& r = results.OutputRecord[1];
    r.PIVNAME = "PIV(1) 2.5";
    r.SIVNAME = "SIV(1) 80";
    r.LIFE = {40, 0, 0};
    // The outputs all differ, so an expected string shows which element was read: option 7 takes
    // its final sizes from elements 0 and 1, option 13 takes length and life from 19 and 16, and
    // option 14 takes its factors from 22 and 23.
    r.OUTPUTS[0] = 2.123456;
    r.OUTPUTS[1] = 30.5;
    r.OUTPUTS[16] = 7.25;
    r.OUTPUTS[19] = 4;
    r.OUTPUTS[22] = 1.5;
    r.OUTPUTS[23] = 2.25;
    const ResultsVariableNames withSecondary{"Kmat (MPa-m^0.5)", "No Secondary Variable"};
    // An empty secondary name drops the SIV part from entry and caption. The text "No Secondary
    // Variable" is not empty, so it keeps that part.
    const ResultsVariableNames primaryOnly{"Kmat (MPa-m^0.5)", ""};
    struct Case {
        int option, code, stop;
        QString expected;
    };
    // With option 7, code 8 leaves out the final height and a stop of 2 reads as Runout, while
    // code 3 shows the height and prints the life for the same stop. Numbers get four decimals:
    // 2.123456 becomes 2.1235.
    const std::vector<Case> cases{
        {7, 8, 2, "PIV(1) 2.5 (LFinal:30.5000) (End-of-Life: Runout)"},
        {7, 8, 1, "PIV(1) 2.5 (LFinal:30.5000) (End-of-Life:40.0000)"},
        {7, 3, 2, "PIV(1) 2.5 (HFinal:2.1235) (LFinal:30.5000) (End-of-Life:40.0000)"},
        {13, 8, 1, "PIV(1) 2.5 (LFinal:4.0000) (End-of-Life:7.2500)"},
        {14, 0, 0, "PIV(1) 2.5 (Initiation Factor:1.5000) (Critical Factor:2.2500)"},
        {6, 5, 0, "PIV(1) 2.5"},
        {1, 3, 0, "PIV(1) 2.5 (40.0000)"},
    };
    for (const Case& c : cases) {
        results.RESULTSANALYSISTYPE = static_cast<std::int16_t>(c.option);
        results.RESULTSGEOMETRY = static_cast<std::int16_t>(c.code);
        // r refers to the record inside results, so the stop set here is what recordEntryText
        // reads.
        r.LSTOP = c.stop;
        EXPECT_EQ(recordEntryText(results, 1, primaryOnly), c.expected) << c.option << " " << c.code;
    }
    // The loop leaves option 1 and code 3 in place, so a life of zero is printed as 0.0000 and not
    // left out.
    r.LIFE = {0, 0, 0};
    EXPECT_EQ(recordEntryText(results, 1, withSecondary), "PIV(1) 2.5;  SIV(1) 80 (0.0000)");
    EXPECT_EQ(variablesCaption(withSecondary), "PIV:Kmat (MPa-m^0.5);  SIV:No Secondary Variable");
    EXPECT_EQ(variablesCaption(primaryOnly), "PIV:Kmat (MPa-m^0.5)");
}

TEST(DamageBars, LargestDamagesInStepOrderWithTrailingZerosCut)
{
    ResultsRecord r;
    setDamage(r, false, 1, 3, 12.5);
    setDamage(r, false, 1, 8, 40);
    setDamage(r, false, 1, 12, 7);
    // Five bars are asked for but three steps have damage. The other two places go to the latest
    // steps without damage, 999 and 1000, which are cut because no damaged step follows them.
    EXPECT_EQ(column(damageBarTable(r, 1, false, 5), 0), (QStringList{"3", "8", "12"}));
    EXPECT_EQ(column(damageBarTable(r, 1, false, 5), 1), (QStringList{"12.5", "40", "7"}));
    EXPECT_EQ(damageBarTable(r, 1, false, 5).text(0, 0), "Subsetname");

    // Zero-damage steps compete too: with damage at steps 3 and 1000 only, the three other bars are the
    // latest steps without damage, kept because a damaged step follows them.
    ResultsRecord ends;
    setDamage(ends, true, 2, 3, 1);
    setDamage(ends, true, 2, 1000, 2);
    EXPECT_EQ(column(damageBarTable(ends, 2, true, 5), 0), (QStringList{"3", "997", "998", "999", "1000"}));
    EXPECT_EQ(column(damageBarTable(ends, 2, true, 5), 1), (QStringList{"1", "0", "0", "0", "2"}));

    ResultsRecord tie;
    setDamage(tie, false, 1, 7, 50);
    setDamage(tie, false, 1, 40, 10);
    setDamage(tie, false, 1, 41, 10);
    // Step 7 with 50 takes the first of two bars. Steps 40 and 41 tie at 10, and the later step
    // wins the second.
    EXPECT_EQ(column(damageBarTable(tie, 1, false, 2), 0), (QStringList{"7", "41"}));
    const GridTable every = damageBarTable(tie, 1, false, 5000);  // all 1000 steps, cut after step 41
    ASSERT_EQ(every.upperRow(), 41);
    EXPECT_EQ(every.text(41, 0), "41");
    // Step 8 has no damage but keeps its row, since steps 40 and 41 follow it.
    EXPECT_EQ(every.text(8, 1), "0");
    EXPECT_EQ(damageBarTable(tie, 2, false, 5).upperRow(), 0);  // nothing to chart
    EXPECT_EQ(damageBarTable(tie, 0, false, 5).upperRow(), 0);

    // Zero, negative and empty texts fall back to 5 bars. Otherwise the leading number counts,
    // with its fraction dropped, and is held to the 1000 steps that exist.
    const std::vector<std::pair<QString, int>> counts{
        {"0", 5}, {"-3", 5}, {"", 5}, {"12abc", 12}, {"5000", 1000}, {"40000", 1000}, {"2.5", 2}};
    for (const auto& [text, n] : counts) {
        EXPECT_EQ(barCountFromText(text), n) << text.toStdString();
    }
}

TEST(DamageBars, ModesButtonsAndSubtitles)
{
    ResultsRecord r;
    // The codes choose the crack names: 7 is embedded, 3 outside surface, 8 through and, further
    // down, 4 inside surface. The lives 12, 30 and 41 supply the periods in the notes.
    r.LCODE = {7, 3, 8};
    r.LIFE = {12, 30, 41};
    r.LSTOP = 1;
    const DamageModes modes = damageModes(r, true);
    // Modes fill the array from the front, and -1 marks a slot without a stage.
    EXPECT_EQ(modes.stage, (std::array<std::int16_t, 4>{1, 2, 3, -1}));
    EXPECT_EQ(modes.caption[0], "Damage of Embedded Crack Prior to Surface Crack Transition");
    EXPECT_EQ(modes.note[0], "Transition Occurred After the 12th Period");
    EXPECT_EQ(modes.caption[1], "Damage of Outside Surface Crack Prior to Through Crack Transition");
    EXPECT_EQ(modes.caption[2], "Damage of Through Crack Prior to  Failure or Run Out");
    EXPECT_EQ(modes.note[2], "Failure Occurred After the 41th Period");
    // The stop changes the note of the last stage: 1 reads as failure and 0 as run out.
    r.LSTOP = 0;
    EXPECT_EQ(damageModes(r, true).note[2], "Run Out Occurred After the 41th Period");

    // A zero code ends the list, so one stage gives one mode, and its caption names failure or run
    // out instead of a transition.
    r.LCODE = {4, 0, 0};
    const DamageModes single = damageModes(r, true);
    EXPECT_EQ(single.stage, (std::array<std::int16_t, 4>{1, -1, -1, -1}));
    EXPECT_EQ(single.caption[0], "Damage of Inside Surface Crack Prior to Failure or Run Out");
    // With false as the second argument the three stages are offered whatever their codes are, and
    // the first note stays empty.
    const DamageModes plain = damageModes(r, false);
    EXPECT_EQ(plain.stage, (std::array<std::int16_t, 4>{1, 2, 3, -1}));
    EXPECT_EQ(plain.note[0], "");
    // An empty note also drops the parentheses from the subtitle.
    EXPECT_EQ(damageSubtitle(false, plain.caption[0], plain.note[0]),
              "Height Damage of Inside Surface Crack Prior to Failure or Run Out");
    EXPECT_EQ(damageSubtitle(true, "Damage of X", "Run Out Occurred After the 5th Period"),
              "Length Damage of X (Run Out Occurred After the 5th Period)");

    // Height: stage 2 repeating stage 1 exactly has nothing of its own. Length: stage 1 is compared with
    // stage 2, and every later stage with damage has a chart.
    ResultsRecord d;
    setDamage(d, false, 1, 5, 0.5);
    setDamage(d, false, 2, 5, 0.5);
    setDamage(d, true, 1, 5, 0.25);
    setDamage(d, true, 2, 5, 0.25);
    setDamage(d, true, 3, 6, 0.1);
    EXPECT_TRUE(damageCharts(d, 1).height);
    EXPECT_FALSE(damageCharts(d, 1).length);
    EXPECT_FALSE(damageCharts(d, 2).height);
    EXPECT_TRUE(damageCharts(d, 2).length);
    EXPECT_TRUE(damageCharts(d, 3).length);
    EXPECT_FALSE(damageCharts(d, 3).height);
    setDamage(d, false, 2, 5, 0.1);  // not exact in single precision: counts as different
    EXPECT_TRUE(damageCharts(d, 2).height);
    // Stage 1 now has 0.25 against 0.1 in stage 2, so its length chart is no longer a repeat and
    // appears.
    setDamage(d, true, 2, 5, 0.1);
    EXPECT_TRUE(damageCharts(d, 1).length);
    // With its damage cleared, stage 2 has nothing to draw, although it now differs from stage 1.
    setDamage(d, true, 2, 5, 0);
    setDamage(d, true, 3, 6, 0);
    EXPECT_FALSE(damageCharts(d, 2).length);
}

TEST(DamageBars, ReelingSummaryOfOptionFour)
{
    ResultsRecord runOut;
    runOut.LCODE = {7, 0, 0};
    runOut.LIFE = {6, 0, 0};
    const GridTable one = reelingSummary(runOut);
    // This table has no heading row: row 0 is already the first stage, so an upperRow of 0 means
    // one row.
    ASSERT_EQ(one.upperRow(), 0);
    EXPECT_EQ(one.text(0, 0), "Embedded Crack Run Out");
    EXPECT_EQ(one.text(0, 1), "6");

    ResultsRecord failed;
    failed.LCODE = {7, 3, 8};
    failed.LIFE = {2, 4, 5};
    // A stop of 2 words the last row as failure. The stages before it get a transition row that
    // names the next kind of crack.
    failed.LSTOP = 2;
    const GridTable three = reelingSummary(failed);
    ASSERT_EQ(three.upperRow(), 2);
    EXPECT_EQ(three.text(0, 0), "Embedded Crack to Surface Crack Transition");
    EXPECT_EQ(three.text(1, 0), "Outside Surface Crack  to Through Crack Transition");
    EXPECT_EQ(three.text(2, 0), "Through Crack Failure");
    EXPECT_EQ(three.text(2, 1), "5");

    failed.LSTOP = 4;  // neither failure nor run-out: the last stage has no row
    EXPECT_EQ(reelingSummary(failed).upperRow(), 1);
}
