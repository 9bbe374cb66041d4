// The Material screen's curve options: the pair's switch with its change record and notice, the boxes,
// grids and frames each choice enables, the grids-in-use flags (only those of the clicked pair change),
// the pre-strained choice running its stored definition, and a switch outside 0..1 read as 0.
#include "gui/model/model_fixture.hpp"

#include "model/control_names.hpp"
#include "model/init_form_tables.hpp"
#include "model/input_screen_rules.hpp"
#include "model/material_options.hpp"

#include <optional>

using namespace corvane;
using C = MaterialControl;

namespace {

// Clicks options on the app that ModelTest supplies and looks at both results of a click: the list
// of control states it returns and the switches and grid flags it leaves in the app.
class MaterialOptionsTest : public corvane_test::ModelTest {
protected:
    // A refused click is recorded as a failure but does not stop the test; the caller then gets
    // empty effects, so the checks that follow fail as well.
    MaterialOptionEffects click(QLatin1String array, int index)
    {
        auto effects = materialOptionClick(app, array, index);
        EXPECT_TRUE(effects) << array.data() << index;
        return effects.value_or(MaterialOptionEffects{});
    }
    // Looks for an entry with exactly this control, index and state. False can mean that the
    // control is not listed or that it is listed with the opposite state.
    bool contains(const MaterialOptionEffects& e, C control, int index, bool on)
    {
        return std::find(e.states.begin(), e.states.end(), MaterialControlState{control, index, on}) != e.states.end();
    }
    // Returns a reference, so the tests both preset a switch and read it back through this.
    std::int16_t& integer(int n) { return app.stores.integers[static_cast<std::size_t>(n)]; }
};

TEST_F(MaterialOptionsTest, DefinitionsSetTheirOwnGridsOnly)
{
    struct Case {
        QLatin1String array;
        int index;
        int element;
        std::vector<int> boxes;
        std::vector<int> grids;
    };
    // Each row names the tabular option of a pair, and the index below it is the constants option.
    // For the first row, click 11 sets element 46 to 1, turns grid 5 on and boxes 402 to 404 off;
    // click 10 sets it to 0 and reverses them.
    const Case cases[] = {
        {ctl::kStressDefReelOpt, 11, 46, {402, 403, 404}, {5}},
        {ctl::kStressDefReelOpt, 1, 15, {10, 11, 12}, {0}},
        {ctl::kStressDefServiceOpt, 3, 12, {348, 349, 350}, {8}},
        {ctl::kStressDefReelCladOpt, 3, 39, {119, 118, 120}, {6}},
        {ctl::kStressDefServiceCladOpt, 1, 36, {88, 89, 90}, {3}},
        {ctl::kStressDefReelOpt, 5, 25, {431, 432, 433}, {12, 13}},  // pages 4 and 0 share the pre-strained table
        {ctl::kStressDefReelOpt, 45, 26, {439, 440, 441}, {14}},
    };
    for (const Case& c : cases) {
        for (const bool tabular : {true, false}) {
            // Flags 0, 3, 6, 9, 12 and 15 start on and the rest off, so a stray write of either
            // value shows up when the whole array is compared below.
            std::array<bool, 16> before{};
            for (std::size_t k = 0; k < before.size(); ++k) {
                before[k] = k % 3 == 0;  // a pattern that every other flag must keep
            }
            app.MaterialGridEnabled = before;
            const MaterialOptionEffects e = click(c.array, tabular ? c.index : c.index - 1);
            auto expected = before;
            for (int g : c.grids) {
                expected[static_cast<std::size_t>(g)] = tabular;
                EXPECT_TRUE(contains(e, C::GridSet, g, tabular)) << c.array.data() << c.index;
            }
            EXPECT_EQ(app.MaterialGridEnabled, expected) << c.array.data() << c.index << tabular;
            for (int box : c.boxes) {
                EXPECT_TRUE(contains(e, C::Box, box, !tabular)) << box;
            }
            // The exact count rules out extra entries: three boxes and one grid give 4, and the
            // pair that shares its table across two grids gives 5.
            EXPECT_EQ(e.states.size(), c.boxes.size() + c.grids.size());
            EXPECT_EQ(integer(c.element), tabular ? 1 : 0);
        }
    }
}

TEST_F(MaterialOptionsTest, JRLawEnablesSlopeOrPowerLawAndReplacesMarkersOnlyOnAChange)
{
    const MaterialOptionEffects power = click(ctl::kJRCurveCladOpt, 3);  // page 6, power law
    EXPECT_EQ(integer(38), 1);
    // The whole list is compared, so the order of the entries counts as well as their states.
    EXPECT_EQ(power.states,
              (std::vector<MaterialControlState>{{C::Box, 125, false}, {C::Box, 124, true}, {C::Box, 123, true}}));
    EXPECT_TRUE(power.placeMarkers);
    EXPECT_GT(app.DataChanged, 0);

    // Cleared so that a new stamp from the repeated click would be seen.
    app.DataChanged = 0;
    const MaterialOptionEffects again = click(ctl::kJRCurveCladOpt, 3);
    EXPECT_FALSE(again.placeMarkers);
    EXPECT_EQ(app.DataChanged, 0) << "re-clicking the chosen law stamps nothing";
    EXPECT_EQ(again.states, power.states) << "but re-applies the enabling";

    // From here to the end of the test the app counts as loading. A click then still sets the
    // switch but neither stamps a change nor asks for new markers.
    const LoadingGuard loading(app);
    const MaterialOptionEffects loaded = click(ctl::kJRCurveOpt, 14);  // page 9, bilinear, from 1
    // Option 14 stands for 0, so starting from 1 makes the next click a real change. Without this
    // it could be a repeat, which places no markers anyway.
    integer(45) = 1;
    EXPECT_FALSE(click(ctl::kJRCurveOpt, 14).placeMarkers);
    EXPECT_FALSE(loaded.placeMarkers);
    EXPECT_EQ(app.DataChanged, 0);
    EXPECT_EQ(integer(45), 0);
}

TEST_F(MaterialOptionsTest, MonotonicSwitchesThePreStrainedGridsOffAndPreStrainedFollowsTheStoredDefinition)
{
    // A tabular pre-strained reeling curve chosen on page 0.
    integer(25) = 1;
    // Element 8 holds the choice between monotonic (0) and pre-strained (1), while element 25
    // holds how the pre-strained curve is defined (1 for tabular). The two are kept apart.
    integer(8) = 1;
    app.MaterialGridEnabled[12] = app.MaterialGridEnabled[13] = true;

    const MaterialOptionEffects monotonic = click(ctl::kStressDefReelOpt, 36);
    EXPECT_FALSE(app.MaterialGridEnabled[12]);
    EXPECT_FALSE(app.MaterialGridEnabled[13]);
    // The definition outlives the switch to monotonic. The later click on pre-strained depends on
    // it to bring the tabular grids back.
    EXPECT_EQ(integer(25), 1);
    EXPECT_EQ(integer(8), 0);
    for (const auto& [control, index] : std::vector<std::pair<C, int>>{{C::GridSet, 12},
                                                                       {C::GridSet, 13},
                                                                       {C::Frame, 69},
                                                                       {C::Frame, 73},
                                                                       {C::ReelOption, 4},
                                                                       {C::ReelOption, 35},
                                                                       {C::Box, 434}}) {
        EXPECT_TRUE(contains(monotonic, control, index, false)) << index;
    }
    EXPECT_FALSE(contains(monotonic, C::Box, 430, false)) << "the other page's yield box is left";
    EXPECT_FALSE(contains(monotonic, C::Box, 435, false)) << "the definition boxes keep their own state";

    // Element 25 is still 1, so this click turns grids 12 and 13 on again and the constants boxes
    // 431 and 435 off, without the user choosing the table again.
    const MaterialOptionEffects pre = click(ctl::kStressDefReelOpt, 37);
    EXPECT_TRUE(app.MaterialGridEnabled[12]);
    EXPECT_TRUE(app.MaterialGridEnabled[13]);
    EXPECT_EQ(integer(25), 1);
    EXPECT_EQ(integer(8), 1);
    for (const auto& [control, index] : std::vector<std::pair<C, int>>{
             {C::GridSet, 12}, {C::GridSet, 13}, {C::Frame, 69}, {C::Frame, 73}, {C::ReelOption, 34}, {C::Box, 434}}) {
        EXPECT_TRUE(contains(pre, control, index, true)) << index;
    }
    EXPECT_TRUE(contains(pre, C::Box, 431, false)) << "both definitions follow the stored table";
    EXPECT_TRUE(contains(pre, C::Box, 435, false));
}

TEST_F(MaterialOptionsTest, PreStrainedRatchetingTouchesOnlyItsOwnCurve)
{
    // The two pre-strained definitions are given different values, so grid 14 can come on just
    // from the ratcheting one in element 26.
    integer(26) = 1;
    integer(25) = 0;
    const MaterialOptionEffects e = click(ctl::kStressDefReelOpt, 47);
    EXPECT_TRUE(contains(e, C::GridSet, 14, true));
    EXPECT_TRUE(app.MaterialGridEnabled[14]);
    EXPECT_FALSE(app.MaterialGridEnabled[12]);
    EXPECT_EQ(integer(26), 1);
    EXPECT_EQ(integer(25), 0);
    EXPECT_EQ(integer(10), 1);
    EXPECT_TRUE(contains(e, C::Box, 438, true));
    EXPECT_TRUE(contains(e, C::Frame, 76, true));
}

TEST_F(MaterialOptionsTest, ASwitchOutsideZeroOrOneReadsAsZero)
{
    EXPECT_EQ(optionSwitch(0), 0);
    EXPECT_EQ(optionSwitch(1), 1);
    EXPECT_EQ(optionSwitch(2), 0);
    EXPECT_EQ(optionSwitch(-1), 0);
    // A pre-strained choice whose definition holds 2 runs the constants definition, not another pair.
    integer(25) = 2;
    integer(8) = 0;
    // The stored 2 is read as 0, so box 431 comes on and grid 12 goes off as for constants, and
    // the 2 itself is not rewritten.
    const MaterialOptionEffects e = click(ctl::kStressDefReelOpt, 7);
    EXPECT_TRUE(contains(e, C::Box, 431, true));
    EXPECT_TRUE(contains(e, C::GridSet, 12, false));
    EXPECT_EQ(integer(8), 1);
    EXPECT_EQ(integer(25), 2) << "the definition run leaves its element";
    // An index that the array has no option for gives no effects at all.
    EXPECT_FALSE(materialOptionClick(app, ctl::kStressDefReelOpt, 8));
}

TEST_F(MaterialOptionsTest, RecalculationNoticeOnlyWhileResultsAreShownAndStale)
{
    struct Case {
        bool resultsLoaded;
        bool suppressed;
        bool expected;
    };
    // The notice needs results on show and no loading in progress. The second and third cases each
    // take away one of these conditions.
    for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        app.setReCalcLbl(false);
        app.ResultsLoaded = c.resultsLoaded;
        // Holding the guard in an optional lets it exist in the suppressed case alone and end with
        // that pass of the loop.
        std::optional<LoadingGuard> loading;
        if (c.suppressed) {
            loading.emplace(app);
        }
        app.ResultsCalculated = 1.0;
        // Option 1 must be a real change in each pass. Left at 1 by the pass before, the click
        // would be a repeat and the notice would stay off for the wrong reason.
        integer(14) = 0;
        click(ctl::kJRCurveOpt, 1);
        EXPECT_EQ(app.ReCalcLbl, c.expected) << c.resultsLoaded << c.suppressed;
    }
    // Results newer than the last change: nothing to recalculate.
    app.setReCalcLbl(false);
    // ResultsLoaded is still true from the last case and its guard has ended, so the order of the
    // two times (1.0 before 2.0) is what keeps the notice off.
    app.DataChanged = 1.0;
    app.ResultsCalculated = 2.0;
    recalculationNotice(app);
    EXPECT_FALSE(app.ReCalcLbl);
}

}  // namespace
