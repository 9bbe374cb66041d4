// The Loads screen without widgets: its table of pages and boxes against the box inventory, the rules of
// its option buttons over a table of control states (switches, stamps, the recalculation notice,
// enabling and the grids in use), the enlarged reeling-strain picture and the re-fire of a switch
// outside its pair.
#include <gtest/gtest.h>

#include "model/control_names.hpp"
#include "model/init_form_tables.hpp"
#include "model/layout_rules.hpp"
#include "model/loads_options.hpp"
#include "model/loads_screen_table.hpp"
#include "model/text_box_inventory.hpp"
#include "model_fixture.hpp"

#include <map>
#include <set>

using namespace corvane;
using corvane_test::ModelTest;

namespace {

constexpr DayCount kEarlier = 45000.5;

// The controls as a table of states. Option buttons come in pairs (2k, 2k + 1) of one array; selecting a
// button deselects its partner and, when the selection changes, runs the array's handler.
class ControlTable : public OptionControls {
public:
    struct State {
        bool selected = false;
        bool enabled = true;
        bool visible = true;
        quint32 back = 0;
        bool bold = false;
    };
    using Key = std::pair<QString, int>;

    bool selected(const QString& array, int index) const override { return get(array, index).selected; }
    void select(const QString& array, int index) override
    {
        State& s = at(array, index);
        if (s.selected) {
            return;
        }
        s.selected = true;
        at(array, index ^ 1).selected = false;
        if (handler) {
            handler(array, index);
        }
    }
    bool enabled(const QString& array, int index) const override { return get(array, index).enabled; }
    void setEnabled(const QString& array, int index, bool on) override { at(array, index).enabled = on; }
    void setVisible(const QString& array, int index, bool on) override { at(array, index).visible = on; }
    void setBackColour(const QString& array, int index, quint32 colour) override { at(array, index).back = colour; }
    void setBold(const QString& array, int index, bool bold) override { at(array, index).bold = bold; }

    State& at(const QString& array, int index) { return states[{array, index}]; }
    State get(const QString& array, int index) const
    {
        const auto it = states.find({array, index});
        return it == states.end() ? State{} : it->second;
    }
    // Selects a button as a user's click does: the partner goes off, then the handler runs.
    void click(const QString& array, int index)
    {
        at(array, index).selected = true;
        at(array, index ^ 1).selected = false;
        handler(array, index);
    }

    std::map<Key, State> states;
    std::function<void(const QString&, int)> handler;
};

class LoadsRulesTest : public ModelTest {
protected:
    void SetUp() override
    {
        controls.handler = [this](const QString& array, int index) {
            if (array == ctl::kStressOpt) {
                rules.stress(index);
            } else if (array == ctl::kRatchetOption) {
                rules.ratchet(index);
            } else if (array == ctl::kLoadTypeOpt) {
                rules.loadType(index);
            } else if (array == ctl::kReelingTypeOpt) {
                rules.reelingType();
            } else if (array == ctl::kRSOpt) {
                rules.reelingStrain(index);
            } else if (array == ctl::kRLTOpt) {
                rules.reelingLoadType(index);
            }
        };
        app.DataChanged = kEarlier;
        app.ResultsCalculated = kEarlier - 1;
        app.ResultsLoaded = true;
    }

    // Every member of grid k's set has this enabled state; `copyPaste` also for its clipboard buttons.
    bool gridSetEnabled(int k) const
    {
        bool all = true;
        for (const GridSetMember& m : kGridSet) {
            all = all && controls.get(QString::fromLatin1(m.array), k + m.offset).enabled;
        }
        return all;
    }
    bool gridSetDisabled(int k) const
    {
        for (const GridSetMember& m : kGridSet) {
            if (controls.get(QString::fromLatin1(m.array), k + m.offset).enabled) {
                return false;
            }
        }
        return true;
    }
    std::int16_t& integer(int n) { return app.stores.integers[static_cast<std::size_t>(n)]; }

    ControlTable controls;
    LoadsOptionRules rules{app, controls};
};

TEST(LoadsScreenTable, BoxesMatchTheBoxInventoryAndFillTheirPages)
{
    std::set<int> codes;
    std::set<int> pagesWithBoxes;
    for (const LoadsBox& box : loadsBoxes()) {
        SCOPED_TRACE(box.code);
        EXPECT_TRUE(codes.insert(box.code).second) << "one box per code";
        const auto inventory = findTextBox(2, box.code);
        ASSERT_TRUE(inventory);
        EXPECT_EQ(box.tag, inventory->tag);
        pagesWithBoxes.insert(box.page);
        // A box stands in a frame of its own page.
        const auto frame = std::find_if(loadsFrames().begin(), loadsFrames().end(), [&box](const LoadsFrame& f) {
            return f.frame.array == box.frame.array && f.frame.index == box.frame.index;
        });
        ASSERT_NE(frame, loadsFrames().end());
        EXPECT_EQ(frame->page, box.page);
    }
    EXPECT_EQ(codes.size(), textBoxes(2).size()) << "every box of the inventory is on the screen";
    EXPECT_EQ(pagesWithBoxes, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(loadsPages().size(), 7u);
    const std::map<int, int> tags{{12, -7}, {33, -69}, {43, 273}};
    for (const auto& [code, tag] : tags) {
        const auto box = std::find_if(loadsBoxes().begin(), loadsBoxes().end(),
                                      [code = code](const LoadsBox& b) { return b.code == code; });
        ASSERT_NE(box, loadsBoxes().end());
        EXPECT_EQ(box->tag, tag);
    }
}

TEST_F(LoadsRulesTest, TheLoadCapacityNoteWarnsWhileNoLoadIsVariable)
{
    struct Case {
        int axial, bend, pressure, clicked;
        bool warned;
    };
    for (const Case& c : {Case{0, 0, 1, 4, true}, Case{0, 1, 0, 2, true}, Case{1, 0, 0, 0, true},
                          Case{0, 0, 0, 5, false}, Case{1, 1, 0, 2, false}}) {
        SCOPED_TRACE(c.clicked);
        integer(60) = static_cast<std::int16_t>(c.axial);
        integer(61) = static_cast<std::int16_t>(c.bend);
        integer(62) = static_cast<std::int16_t>(c.pressure);
        rules.loadType(c.clicked);
        EXPECT_EQ(integer(60 + c.clicked / 2), c.clicked % 2);
        const auto note = controls.get(ctl::kLable10, 6);
        EXPECT_EQ(note.back, c.warned ? 0x0000C0C0u : 0x8000000Fu);
        EXPECT_EQ(note.bold, c.warned);
    }
}

TEST_F(LoadsRulesTest, ARecordedSwitchStampsOnlyWhenItChanges)
{
    // Each handler clicked with the value already stored: no stamp, but the notice still shows.
    struct Case {
        QLatin1String array;
        int index;
        int element;
        int stored;
    };
    const Case cases[] = {{ctl::kLoadTypeOpt, 3, 61, 1},   {ctl::kRatchetOption, 2, 66, 0},
                          {ctl::kRatchetOption, 1, 65, 1}, {ctl::kRLTOpt, 1, 35, 1},
                          {ctl::kStressOpt, 8, 57, 0},     {ctl::kStressOpt, 13, 55, 1},
                          {ctl::kStressOpt, 3, 23, 1},     {ctl::kReelingTypeOpt, 1, 58, 1}};
    // The stress-variation pairs as a re-fire leaves them: tabular local variation, axial force switch
    // following its selection.
    controls.at(ctl::kStressOpt, 5).selected = true;
    integer(21) = 1;
    integer(19) = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.array.data()) + " " + std::to_string(c.index));
        const QString array = c.array;
        integer(c.element) = static_cast<std::int16_t>(c.stored);
        app.DataChanged = kEarlier;
        app.ReCalcLbl = false;
        controls.click(array, c.index);
        EXPECT_EQ(integer(c.element), c.stored);
        EXPECT_EQ(app.DataChanged, kEarlier);
        EXPECT_TRUE(app.ReCalcLbl) << "the notice runs on every click";

        // The other button of the pair changes the switch and stamps.
        controls.click(array, c.index ^ 1);
        EXPECT_EQ(integer(c.element), 1 - c.stored);
        EXPECT_GT(app.DataChanged, kEarlier);
    }
}

TEST_F(LoadsRulesTest, WithTrackingSuppressedSwitchesAreStoredWithoutStampOrNotice)
{
    {
        const LoadingGuard loading(app);
        integer(57) = 1;
        controls.click(ctl::kStressOpt, 20);
        EXPECT_EQ(integer(57), 0);
        EXPECT_EQ(app.DataChanged, kEarlier);
        EXPECT_FALSE(app.ReCalcLbl);
    }

    // Without the results window there is no notice either.
    app.ResultsLoaded = false;
    controls.click(ctl::kStressOpt, 21);
    EXPECT_EQ(integer(57), 1);
    EXPECT_GT(app.DataChanged, kEarlier);
    EXPECT_FALSE(app.ReCalcLbl);
}

TEST_F(LoadsRulesTest, ResidualStressChoiceReachesAllFourFrames)
{
    integer(55) = 1;
    for (int uniform : {6, 12, 14, 22}) {
        SCOPED_TRACE(uniform);
        controls.click(ctl::kStressOpt, uniform);
        EXPECT_EQ(integer(55), 0);
        for (const ResidualFrame& f : kResidualFrames) {
            EXPECT_TRUE(gridSetDisabled(f.grid));
            EXPECT_FALSE(controls.get(ctl::kMsgLbl, f.grid).enabled);
            EXPECT_FALSE(controls.get(ctl::kPlotStressBtn, f.grid).enabled);
            EXPECT_FALSE(app.stores.LoadGridEnabled[static_cast<std::size_t>(f.grid)]);
            for (const QLatin1String array : {ctl::kDimLabel, ctl::kDimText, ctl::kDimUnit}) {
                EXPECT_TRUE(controls.get(array, f.box).enabled);
            }
        }
        controls.click(ctl::kStressOpt, uniform + 1);
        EXPECT_EQ(integer(55), 1);
        for (const ResidualFrame& f : kResidualFrames) {
            EXPECT_TRUE(gridSetEnabled(f.grid));
            EXPECT_TRUE(app.stores.LoadGridEnabled[static_cast<std::size_t>(f.grid)]);
            EXPECT_FALSE(controls.get(ctl::kDimText, f.box).enabled);
        }
    }
}

TEST_F(LoadsRulesTest, StressVariationClicksLeaveTheLocalVariationSwitchAlone)
{
    // The hidden local-variation pair keeps the stored switch; its table is always in use.
    struct Case {
        int stored21;
        int clicked;
        int expected21;
    };
    for (const Case& c : {Case{0, 1, 0}, Case{0, 2, 0}, Case{1, 0, 1}, Case{0, 5, 1}, Case{1, 4, 0}, Case{1, 5, 1}}) {
        SCOPED_TRACE(c.clicked);
        controls.states.clear();
        // The other pairs show their switches, which their clicks here choose again.
        integer(19) = c.clicked == 1 ? 1 : 0;
        integer(23) = 0;
        integer(21) = static_cast<std::int16_t>(c.stored21);
        for (const int button : {c.clicked == 1 ? 1 : 0, 2, 4 + c.stored21}) {
            controls.at(ctl::kStressOpt, button).selected = true;
        }
        app.DataChanged = kEarlier;
        app.stores.LoadGridEnabled[3] = false;
        controls.click(ctl::kStressOpt, c.clicked);
        EXPECT_EQ(integer(21), c.expected21);
        EXPECT_EQ(controls.selected(ctl::kStressOpt, 4 + c.expected21), true);
        EXPECT_EQ(app.DataChanged > kEarlier, c.expected21 != c.stored21);
        EXPECT_TRUE(app.stores.LoadGridEnabled[3]);
        EXPECT_TRUE(gridSetEnabled(3));
    }

    // The unit axial force and pipe-bend pairs: tables in use when "Input Tabular Values" is chosen.
    controls.click(ctl::kStressOpt, 1);
    controls.click(ctl::kStressOpt, 2);
    EXPECT_EQ(integer(19), 1);
    EXPECT_EQ(integer(23), 0);
    EXPECT_TRUE(app.stores.LoadGridEnabled[1]);
    EXPECT_FALSE(app.stores.LoadGridEnabled[2]);
    EXPECT_TRUE(gridSetEnabled(1));
    EXPECT_TRUE(gridSetDisabled(2));
    EXPECT_FALSE(controls.get(ctl::kMsgLbl, 2).enabled);
}

TEST_F(LoadsRulesTest, ShakedownYesOnAnyPageStoresZero)
{
    for (const auto& [clicked, expected] : {std::pair{8, 0}, std::pair{21, 1}, std::pair{16, 0}, std::pair{11, 1}}) {
        SCOPED_TRACE(clicked);
        controls.click(ctl::kStressOpt, clicked);
        EXPECT_EQ(integer(57), expected);
    }
    // The buttons of the other pages are left alone.
    for (int clicked : {8, 21, 16, 11}) {
        EXPECT_TRUE(controls.selected(ctl::kStressOpt, clicked));
    }
}

TEST_F(LoadsRulesTest, RatchetSpectrumTypeSwapsTheTableAndTheConstantStresses)
{
    struct Case {
        int option;
        int clicked;
        bool repeatBoxEnabled;
    };
    for (const Case& c : {Case{10, 0, false}, Case{11, 0, true}, Case{10, 1, false}, Case{12, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.option) + " " + std::to_string(c.clicked));
        integer(2) = static_cast<std::int16_t>(c.option);
        controls.click(ctl::kRatchetOption, c.clicked);
        const bool single = c.clicked == 0;
        EXPECT_EQ(integer(65), c.clicked);
        EXPECT_EQ(controls.get(ctl::kRFSFrame, 0).visible, single);
        for (const GridSetMember& m : kGridSet) {
            EXPECT_EQ(controls.get(QString::fromLatin1(m.array), 8 + m.offset).visible, !single);
        }
        EXPECT_EQ(controls.get(ctl::kCopyToFromClipCmd, 108).visible, !single);
        EXPECT_EQ(controls.get(ctl::kFrame, 25).visible, !single);
        EXPECT_EQ(app.stores.LoadGridEnabled[8], !single);
        EXPECT_TRUE(controls.get(ctl::kDimText, 33).visible);
        EXPECT_EQ(controls.get(ctl::kDimText, 33).enabled, c.repeatBoxEnabled);
        EXPECT_EQ(controls.get(ctl::kDimLabel, 33).enabled, c.repeatBoxEnabled);
    }
}

TEST_F(LoadsRulesTest, ReelingHistoryAndStrainInputs)
{
    controls.at(ctl::kReelingTypeOpt, 1).selected = true;
    rules.reelingType();
    EXPECT_EQ(integer(58), 1);
    EXPECT_TRUE(gridSetEnabled(6));
    EXPECT_TRUE(app.stores.LoadGridEnabled[6]);
    for (const auto& [array, index] :
         {std::pair{ctl::kRSOpt, 0}, std::pair{ctl::kRSOpt, 1}, std::pair{ctl::kDimText, 6},
          std::pair{ctl::kDimText, 7}, std::pair{ctl::kFrame, 5}}) {
        EXPECT_FALSE(controls.get(array, index).enabled) << array.data() << index;
    }

    // With the strain inputs disabled, none chosen (-1) greys both boxes and keeps the switch.
    integer(33) = 1;
    rules.reelingStrain(-1);
    EXPECT_EQ(integer(33), 1);
    for (int box : {6, 7}) {
        EXPECT_FALSE(controls.get(ctl::kDimText, box).enabled);
        EXPECT_FALSE(controls.get(ctl::kDimUnit, box).enabled);
        EXPECT_EQ(controls.get(ctl::kDimText, box).back, 0x80000004u);
    }

    // Constant history: the strain inputs follow the choice of strain or spool diameter.
    controls.click(ctl::kReelingTypeOpt, 0);
    EXPECT_EQ(integer(58), 0);
    EXPECT_TRUE(gridSetDisabled(6));
    struct Case {
        int clicked;
        bool spool;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        controls.click(ctl::kRSOpt, c.clicked);
        EXPECT_EQ(integer(33), c.clicked);
        EXPECT_EQ(controls.get(ctl::kDimText, 6).enabled, c.spool);
        EXPECT_EQ(controls.get(ctl::kDimUnit, 7).enabled, !c.spool);
        EXPECT_EQ(controls.get(ctl::kDimText, 6).back, c.spool ? 0x80000005u : 0x80000004u);
        EXPECT_EQ(controls.get(ctl::kDimText, 7).back, c.spool ? 0x80000004u : 0x80000005u);
    }
}

TEST(LoadsScreenRules, EnlargedPictureKeepsItsProportionsAtTheTopCentre)
{
    struct Case {
        TwipSize picture, form;
        TwipRect expected;
    };
    const Case cases[] = {
        {{6000, 3000}, {10000, 8000}, {-1400, 0, 12800, 6400}},  // wider than tall: 0.8 of the height
        {{4000, 2000}, {8000, 10000}, {800, 0, 6400, 3200}},     // taller than wide: 0.8 of the width
        {{3000, 3000}, {9000, 9000}, {900, 0, 7200, 7200}},      // square form counts as tall
    };
    for (const Case& c : cases) {
        EXPECT_EQ(enlargedPicture(c.picture, c.form), c.expected);
    }
}

TEST(LoadsScreenRules, ASwitchOutsideItsPairRefiresItsOwnFirstButton)
{
    const OptionRefire pipeBend{ctl::kStressOpt, 23, 2};
    for (const auto& [stored, index] : {std::pair{0, 2}, std::pair{1, 3}, std::pair{2, 2}, std::pair{-1, 2},
                                        std::pair{7, 2}}) {
        EXPECT_EQ(refireIndex(pipeBend, stored), index) << stored;
    }
}

}  // namespace
