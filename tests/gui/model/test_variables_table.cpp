// The sensitivity-variable arrays, the lists of the Sensitivity Analysis Variables screen, a choice made
// in them and the re-mapping of the chosen variables.
#include <gtest/gtest.h>
#include "corvane.h"

#include <map>

#include "model/analysis_options.hpp"
#include "model/lookup_database.hpp"
#include "model/variables_table.hpp"
#include "model_fixture.hpp"

using namespace corvane;
using corvane_test::ModelTest;

namespace {

const char* const kVariables = R"sql(
INSERT INTO Variables (idx, AnalysisType, VarNum, VarCode, Variable, ControlIDX, CladControlIDX) VALUES
  (5, 1, -1, 7, 'Kmat', 30, 31),
  (2, 1, 0, 6, 'Initial crack', 13, 13),
  (3, 1, 0, 13, 'Periods', 212, 212),
  (4, 1, 1, 8, 'Threshold', 36, 36),
  (10, 1, 1, 999, 'No Secondary Variable', 0, 0),
  (9, 1, 2, 901, 'Life', 0, 0),
  (7, 1, -2, 9, 'Hidden', 40, 41),
  (8, 1, 1, 1, 'Crack type', 11, 11),
  (6, 1, 2, 900, 'Final size', 0, 0),
  (11, 1, 3, 2, 'Of no list', 0, 0),
  (21, 2, 1, 8, 'Threshold', 36, 36),
  (22, 2, 1, 999, 'No Secondary Variable', 0, 0),
  (23, 2, 0, 6, 'Initial crack', 13, 13),
  (25, 2, 0, 6, 'Initial crack, rows', 13, 13),
  (24, 2, 2, 901, 'Life', 0, 0),
  (26, 2, -1, 12, 'Spool', 66, 66),
  (31, 3, 1, 999, 'No Secondary Variable', 0, 0),
  (32, 3, -1, 7, 'Kmat', 30, 31),
  (33, 3, 2, 901, 'Life', 0, 0),
  (41, 4, 0, 7, 'Kmat', 30, 31),
  (42, 4, 1, 7, 'Kmat', 30, 31),
  (43, 4, 1, 999, 'No Secondary Variable', 0, 0),
  (44, 4, 2, 901, 'Life', 0, 0);
)sql";

using Items = std::vector<std::pair<QString, int>>;

Items itemsOf(const ChoiceListModel& list)
{
    Items items;
    for (const auto& item : list.items()) {
        items.emplace_back(item.text, item.data);
    }
    return items;
}

class VariablesTable : public ModelTest {
protected:
    void SetUp() override
    {
        useLookupRows(kVariables);
        LoadVariablesTable(app);
        app.stores.integers[CORVANE_I02_ioption] = 1;
    }
    bool remap(std::array<std::int16_t, 3> chosen)
    {
        app.stores.VARIDX = chosen;
        return RemapSelectedVariables(app);
    }
    std::array<std::int16_t, 3> chosen() const { return app.stores.VARIDX; }
};

TEST_F(VariablesTable, ListsOfTheCurrentOption)
{
    AnalysisVariableLists lists;
    std::vector<bool> busyWhileSelecting;
    for (auto& list : lists.VarCombo) {
        QObject::connect(&list, &ChoiceListModel::selectedRowChanged,
                         [&](int row) { busyWhileSelecting.push_back(row == 0 && app.EventBusy.active()); });
    }
    FillAnalysisVariableLists(app, lists);
    EXPECT_EQ(itemsOf(lists.Units_CMB), (Items{{u"Please select..."_qs, -1}, {u"English"_qs, 0}, {u"Metric"_qs, 1}}));
    EXPECT_EQ(lists.Units_CMB.selectedRow(), -1);
    EXPECT_EQ(itemsOf(lists.VarCombo[0]),
              (Items{{u"Please select..."_qs, 0}, {u"Kmat"_qs, 5}, {u"Initial crack"_qs, 2}, {u"Periods"_qs, 3}}));
    EXPECT_EQ(itemsOf(lists.VarCombo[1]), (Items{{u"Please select..."_qs, 0},
                                                 {u"Kmat"_qs, 5},
                                                 {u"Crack type"_qs, 8},
                                                 {u"Threshold"_qs, 4},
                                                 {u"No Secondary Variable"_qs, 10}}));
    EXPECT_EQ(itemsOf(lists.VarCombo[2]), (Items{{u"Please select..."_qs, 0}, {u"Final size"_qs, 6}, {u"Life"_qs, 9}}));
    for (const auto& list : lists.VarCombo) {
        EXPECT_EQ(list.selectedRow(), 0);
    }
    EXPECT_EQ(busyWhileSelecting, std::vector<bool>(3, true));
    EXPECT_FALSE(app.EventBusy.active());
    EXPECT_EQ(lists.VarCombo[1].data(lists.VarCombo[1].index(2), Qt::UserRole).toInt(), 8);

    app.stores.integers[CORVANE_I02_ioption] = 0;  // no option chosen: only "Please select..."
    FillAnalysisVariableLists(app, lists);
    EXPECT_EQ(lists.VarCombo[0].rowCount(), 1);
    EXPECT_EQ(lists.Units_CMB.rowCount(), 3);
    EXPECT_FALSE(RemapSelectedVariables(app));
}

TEST_F(VariablesTable, AChoiceKeepsEachVariableInOneListAndDropsValuesOfAReplacedVariable)
{
    // Option 1's lists: primary Please/Kmat 5/Initial crack 2/Periods 3; secondary Please/Kmat 5/
    // Crack type 8/Threshold 4/No Secondary Variable 10; dependent Please/Final size 6/Life 9.
    AnalysisVariableLists lists;
    FillAnalysisVariableLists(app, lists);
    ValueStores& s = app.stores;
    const auto choose = [&](int k, int row) {
        lists.VarCombo[static_cast<std::size_t>(k)].setSelectedRow(row);
        return VarComboClicked(app, lists, k);
    };
    const auto fillValues = [&] {
        s.PIMINMAX = {u"40"_qs, u"90"_qs, QString()};
        s.SECONDARYVAL[0][0] = u"7"_qs;
        s.SECONDARYVAL[5][8] = u"9"_qs;
        s.NUM2NDVALS = 3;
    };

    ASSERT_TRUE(choose(2, 2));
    ASSERT_TRUE(choose(1, 1));  // Kmat as the secondary variable
    fillValues();
    s.PIMINMAX = {u"2"_qs, u"6"_qs, QString()};
    app.DataChanged = 0;
    app.ReCalcLbl = false;

    // Kmat as the primary: the secondary list lets it go, with its values; the primary range goes too.
    ASSERT_TRUE(choose(0, 1));
    EXPECT_EQ(lists.VarCombo[1].selectedRow(), 0);
    EXPECT_EQ(s.VARIDX, (std::array<std::int16_t, 3>{5, 0, 9}));
    EXPECT_EQ(s.SECONDARYVAL[0][0], QString());
    EXPECT_EQ(s.SECONDARYVAL[5][8], QString());
    EXPECT_EQ(s.NUM2NDVALS, 0);
    EXPECT_EQ(s.PIMINMAX, (std::array<QString, 3>{}));
    EXPECT_GT(app.DataChanged, 0);
    EXPECT_TRUE(app.ReCalcLbl);
    EXPECT_FALSE(app.EventBusy.active());

    // Another list's choice keeps the primary range and the secondary values of unchanged variables.
    fillValues();
    ASSERT_TRUE(choose(1, 3));  // Threshold: a new secondary variable, the same primary
    EXPECT_EQ(s.PIMINMAX[1], u"90"_qs);
    EXPECT_EQ(s.NUM2NDVALS, 0);
    fillValues();
    ASSERT_TRUE(choose(2, 1));
    EXPECT_EQ(s.PIMINMAX[1], u"90"_qs);
    EXPECT_EQ(s.NUM2NDVALS, 3);
    EXPECT_EQ(s.VARIDX, (std::array<std::int16_t, 3>{5, 4, 6}));

    // With "No Secondary Variable" shown there are no secondary values, whichever list was used.
    ASSERT_TRUE(choose(1, 4));
    s.NUM2NDVALS = 2;
    s.SECONDARYVAL[0][0] = u"7"_qs;
    ASSERT_TRUE(choose(2, 2));
    EXPECT_EQ(s.NUM2NDVALS, 0);
    EXPECT_EQ(s.SECONDARYVAL[0][0], u"7"_qs);

    // While loading: stored without a stamp. While another handler runs: nothing at all.
    app.DataChanged = 0;
    app.ReCalcLbl = false;
    {
        const LoadingGuard loading(app);
        ASSERT_TRUE(choose(0, 2));
        EXPECT_EQ(s.VARIDX[0], 2);
        EXPECT_EQ(app.DataChanged, 0);
        EXPECT_FALSE(app.ReCalcLbl);
    }
    const ModeGuard busy(app.EventBusy);
    EXPECT_FALSE(choose(0, 3));
    EXPECT_EQ(s.VARIDX[0], 2);
    EXPECT_EQ(app.DataChanged, 0);
}

TEST_F(VariablesTable, ArraysHoldEveryRowByIdx)
{
    EXPECT_EQ(app.VarCodeByIdx[7], 9);  // a row of no list is in the arrays
    EXPECT_EQ(app.VariableNameByIdx[7], u"Hidden"_qs);
    EXPECT_EQ(app.ControlIDXByIdx[7], 40);
    EXPECT_EQ(app.CladControlIDXByIdx[7], 41);
    EXPECT_EQ(app.VarCodeByIdx[10], 999);
    EXPECT_EQ(app.VarCodeByIdx[1], 0);
    EXPECT_TRUE(app.VariableNameByIdx[1].isEmpty());
}

TEST_F(VariablesTable, ChoicesAreConfirmedCarriedByCodeAndKeptApart)
{
    EXPECT_TRUE(remap({2, 4, 9}));
    EXPECT_EQ(chosen(), (std::array<std::int16_t, 3>{2, 4, 9}));

    EXPECT_FALSE(remap({5, 5, 9}));
    EXPECT_EQ(chosen(), (std::array<std::int16_t, 3>{5, 0, 9}));
    EXPECT_FALSE(remap({9, 4, 9}));
    EXPECT_EQ(chosen(), (std::array<std::int16_t, 3>{0, 4, 9}));

    // Option 2: each choice goes to the row of its code; of two rows of one code the last by idx.
    app.stores.integers[CORVANE_I02_ioption] = 2;
    EXPECT_TRUE(remap({2, 4, 9}));
    EXPECT_EQ(chosen(), (std::array<std::int16_t, 3>{25, 21, 24}));
    EXPECT_FALSE(remap({25, 0, 24}));
    EXPECT_EQ(chosen()[1], 0);  // "not chosen" stays so: never the option's "No Secondary Variable"

    // Option 3: a choice from a row of both lists is not carried through the shared rows.
    app.stores.integers[CORVANE_I02_ioption] = 3;
    EXPECT_FALSE(remap({5, 10, 9}));
    EXPECT_EQ(chosen(), (std::array<std::int16_t, 3>{5, 31, 33}));

    // Entries outside the arrays are never looked up.
    EXPECT_FALSE(remap({500, -3, 33}));
    EXPECT_EQ(chosen(), (std::array<std::int16_t, 3>{500, -3, 33}));
}

// The primary and the secondary list hold rows of their own for one input (option 4's Kmat): it is varied
// in one list only, as a chosen row is, else every case would run the secondary value under the primary
// value's label.
TEST_F(VariablesTable, OneInputIsNeverBothThePrimaryAndTheSecondaryVariable)
{
    app.stores.integers[CORVANE_I02_ioption] = 4;
    AnalysisVariableLists lists;
    FillAnalysisVariableLists(app, lists);
    const auto choose = [&](int k, int row) {
        lists.VarCombo[static_cast<std::size_t>(k)].setSelectedRow(row);
        return VarComboClicked(app, lists, k);
    };
    ASSERT_TRUE(choose(2, 1));
    ASSERT_TRUE(choose(0, 1));
    ASSERT_TRUE(choose(1, 1));
    EXPECT_EQ(lists.VarCombo[0].selectedRow(), 0);
    EXPECT_EQ(chosen(), (std::array<std::int16_t, 3>{0, 42, 44}));
    ASSERT_TRUE(choose(0, 1));
    EXPECT_EQ(lists.VarCombo[1].selectedRow(), 0);
    EXPECT_EQ(chosen(), (std::array<std::int16_t, 3>{41, 0, 44}));

    // A scenario that holds both keeps the primary choice and has the secondary chosen again.
    EXPECT_FALSE(remap({41, 42, 44}));
    EXPECT_EQ(chosen(), (std::array<std::int16_t, 3>{41, 0, 44}));
    EXPECT_TRUE(remap({41, 43, 44}));
}

// The arrays keep out what does not fit them.
class LooseVariables : public ModelTest {};

TEST_F(LooseVariables, RowsAndFieldsThatDoNotFitAreLeftOut)
{
    useLookupRows(R"sql(
INSERT INTO Variables VALUES (0, 1, -2, 5, 'Zero', 3, 4);
INSERT INTO Variables VALUES (121, 1, 0, 9, 'Beyond', 1, 1);
INSERT INTO Variables VALUES (-1, 1, 0, 9, 'Below', 1, 1);
INSERT INTO Variables VALUES (10, 1, -2, 'abc', NULL, '12', 'x');
INSERT INTO Variables VALUES (11, 1, 0, 70000, 'Wide', 1, 2);
)sql",
                  R"sql(
CREATE TABLE ControlsInfo (idx INTEGER, ScreenNo INTEGER, Code INTEGER);
CREATE TABLE IFlagCodes (idx INTEGER, Description TEXT);
CREATE TABLE Variables (idx, AnalysisType, VarNum, VarCode, Variable, ControlIDX, CladControlIDX);
)sql");
    app.VarCodeByIdx.fill(3);
    app.VariableNameByIdx.fill(u"old"_qs);
    LoadVariablesTable(app);
    EXPECT_EQ(app.VarCodeByIdx[0], 5);
    EXPECT_EQ(app.VariableNameByIdx[0], u"Zero"_qs);
    EXPECT_EQ(app.ControlIDXByIdx[0], 3);
    EXPECT_EQ(app.VarCodeByIdx[10], 0);
    EXPECT_TRUE(app.VariableNameByIdx[10].isEmpty());
    EXPECT_EQ(app.ControlIDXByIdx[10], 12);
    EXPECT_EQ(app.CladControlIDXByIdx[10], 0);
    EXPECT_EQ(app.VarCodeByIdx[11], 0);
    EXPECT_EQ(app.VariableNameByIdx[11], u"Wide"_qs);
    EXPECT_EQ(app.VarCodeByIdx[120], 0);
    EXPECT_TRUE(app.VariableNameByIdx[1].isEmpty());
}

class ShippedVariables : public ModelTest {
protected:
    void SetUp() override
    {
        useShippedLookup();
        LoadVariablesTable(app);
    }
};

TEST_F(ShippedVariables, EverySecondaryListEndsWithNoSecondaryVariable)
{
    AnalysisVariableLists lists;
    for (std::int16_t option = 1; option <= kLastAnalysisOption; ++option) {
        app.stores.integers[CORVANE_I02_ioption] = option;
        FillAnalysisVariableLists(app, lists);
        ASSERT_GT(lists.VarCombo[1].rowCount(), 1) << option;
        const auto& last = lists.VarCombo[1].items().back();
        EXPECT_EQ(last.text, u"No Secondary Variable"_qs) << option;
        EXPECT_EQ(app.VarCodeByIdx[static_cast<std::size_t>(last.data)], 999) << option;
        EXPECT_GT(lists.VarCombo[0].rowCount(), 1) << option;
        EXPECT_GT(lists.VarCombo[2].rowCount(), 1) << option;
    }
}

TEST_F(ShippedVariables, AChoiceIsCarriedByCodeToAnOptionThatListsIt)
{
    AnalysisVariableLists from, to;
    app.stores.integers[CORVANE_I02_ioption] = 5;
    FillAnalysisVariableLists(app, to);
    app.stores.integers[CORVANE_I02_ioption] = 1;
    FillAnalysisVariableLists(app, from);
    int carried = 0;
    for (std::size_t k = 0; k < 2; ++k) {
        // The row of option 5's list k with each code (the last by idx when several).
        std::map<int, int> target;
        for (const auto& item : to.VarCombo[k].items()) {
            if (item.data != 0) {
                target[app.VarCodeByIdx[static_cast<std::size_t>(item.data)]] =
                    std::max(target[app.VarCodeByIdx[static_cast<std::size_t>(item.data)]], item.data);
            }
        }
        for (const auto& item : from.VarCombo[k].items()) {
            const int code = app.VarCodeByIdx[static_cast<std::size_t>(item.data)];
            if (item.data == 0 || !target.count(code)) {
                continue;
            }
            app.stores.integers[CORVANE_I02_ioption] = 5;
            app.stores.VARIDX = {0, 0, 0};
            app.stores.VARIDX[k] = static_cast<std::int16_t>(item.data);
            RemapSelectedVariables(app);
            EXPECT_EQ(app.stores.VARIDX[k], target[code]) << item.text.toStdString();
            ++carried;
        }
    }
    EXPECT_GE(carried, 4);

    // A whole choice of option 1 is complete there.
    app.stores.integers[CORVANE_I02_ioption] = 1;
    app.stores.VARIDX = {static_cast<std::int16_t>(from.VarCombo[0].items()[1].data),
                         static_cast<std::int16_t>(from.VarCombo[1].items().back().data),
                         static_cast<std::int16_t>(from.VarCombo[2].items()[1].data)};
    EXPECT_TRUE(RemapSelectedVariables(app));
}

}  // namespace
