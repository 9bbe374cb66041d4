// The input screens' rules without widgets: storing a box edit by its Tag, F1's topic, the Geometry
// screen's crack-table re-check, the layout arithmetic, and the values dialog's sorting, steps, checks
// and column edits.
#include <gtest/gtest.h>
#include "corvane.h"

#include "model/input_screen_rules.hpp"
#include "model/layout_rules.hpp"
#include "model/values_dialog_logic.hpp"
#include "model_fixture.hpp"

using namespace corvane;
using corvane_test::ModelTest;

namespace {

constexpr DayCount kEarlier = 45000.5;

TEST_F(ModelTest, BoxEditsAreStoredByTag)
{
    struct Case {
        int tag;
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {{69, "12.5", "12.5"}, {69, " 12.50 ", " 12.50 "}, {-5, " 3.6", "4"},
                          {-5, "2.5", "2"},     {-5, "3.5", "4"},         {-5, "abc", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        app.DataChanged = kEarlier;
        app.ReCalcLbl = false;
        storeBoxEdit(app, 1, 0, c.tag, QString::fromLatin1(c.typed), QString());
        EXPECT_EQ(textByTag(app.stores, c.tag), QString::fromLatin1(c.stored));
        EXPECT_GT(app.DataChanged, kEarlier);
        EXPECT_TRUE(app.ReCalcLbl);
    }
    EXPECT_TRUE(messages().isEmpty());

    // Suppressed: nothing stored, nothing stamped.
    {
        const LoadingGuard loading(app);
        app.DataChanged = kEarlier;
        storeBoxEdit(app, 1, 0, -5, u"9"_qs, QString());
        EXPECT_EQ(app.stores.integers[CORVANE_I05_nreels], 0);
        EXPECT_EQ(app.DataChanged, kEarlier);
    }

    // A whole number beyond 16 bits is refused with a message; the element keeps its value.
    storeBoxEdit(app, 1, 0, -5, u"40000"_qs, QString());
    EXPECT_EQ(app.stores.integers[CORVANE_I05_nreels], 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().contains(u"40000"_qs));
}

TEST_F(ModelTest, ABoxWithoutStoreNamesItsScreenAndIndex)
{
    storeBoxEdit(app, 1, 7, 0, u"1"_qs, u"Offset y:"_qs);
    storeBoxEdit(app, 2, 12, 0, u"1"_qs, u"Residual Stress"_qs);
    storeBoxEdit(app, 3, 400, 0, u"1"_qs, u"Yield"_qs);
    EXPECT_EQ(messages(), (QStringList{u"Tag value not found, ERR# GFDT7"_qs,
                                       u"Tag value not found, ERR# LFDT12 Residual Stress"_qs,
                                       u"Tag value not found, ERR# MFDT400"_qs}));
    EXPECT_GT(app.DataChanged, 0.0);  // the stamp stays
}

TEST(ScreenRules, HelpTopic)
{
    EXPECT_EQ(helpContextForF1(0, 500), 500);
    EXPECT_EQ(helpContextForF1(600, 631), 631);
    EXPECT_EQ(helpContextForF1(512, 500), 512);
}

const char* const kCrackRows = R"sql(
INSERT INTO ControlsInfo (idx, ScreenNo, Code, Description, Mask, VariableType, UseError, FailureOperatorsError,
    EnglishMinError, ErrorText) VALUES
  (1, 1, 50, 'Crack Height, h', '0.00', 'DOUBLE', -1, 'LE', '0', 'ERROR: h must be positive.'),
  (2, 1, 51, 'Crack Length, L', '0.00', 'DOUBLE', -1, 'LE', '0', 'ERROR: L must be positive.'),
  (3, 1, 52, 'Aspect Ratio', '0.000', 'DOUBLE', 0, NULL, NULL, NULL);
)sql";

// Leaving the offset box re-checks the crack rows until the first row with an error.
TEST_F(ModelTest, TheOffsetReCheckStopsAtTheFirstFailingRowAndRestoresTheValidationState)
{
    useLookupRows(kCrackRows);
    GridTable& table = app.grids[GridId::InitCrackGrid];
    table.redim(2, 3);
    const char* cells[3][4] = {{"1", "8", "", ""}, {"-1", "8.0", "", ""}, {"-3", "20", "", ""}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            table.setCell(r, c, QString::fromLatin1(cells[r][c]));
        }
    }
    app.LastValidationMessage = u"the offset's own"_qs;
    app.LastValidationCode = 3;
    recheckCrackOffsets(app, nullptr);
    EXPECT_EQ(messages(), QStringList{u"ERROR: h must be positive."_qs});
    EXPECT_EQ(app.stores.properties[CORVANE_P63_height], u"-1"_qs);
    EXPECT_EQ(app.stores.properties[CORVANE_P64_twob], u"8.0"_qs);
    EXPECT_EQ(app.LastValidationMessage, u"the offset's own"_qs);
    EXPECT_EQ(app.LastValidationCode, 3);
    EXPECT_EQ(table.text(0, 3), QString());           // "8" is one character: no label
    EXPECT_EQ(table.text(1, 3), u"FADPlt:8.0"_qs);
    EXPECT_EQ(table.text(2, 3), QString());           // not reached
}

TEST(LayoutRules, ScrollBarsAndMinimumSizes)
{
    EXPECT_EQ(geometryScrollBar(9000, 11415), (ScrollBarPlace{20, 8430, 2885, std::nullopt}));
    EXPECT_EQ(geometryScrollBar(13000, 11415), std::nullopt);
    EXPECT_EQ(pageScrollBar(2220, {120, 13455, 10545}, 9000), (ScrollBarPlace{2220, 6130, 5985, 13825}));
    EXPECT_EQ(pageScrollBar(2220, {120, 13455, 2000}, 9000), std::nullopt);
    EXPECT_EQ(pageScrollBar(100, {120, 1000, 3000}, 3500)->maximum, 500);  // negative: 500
    EXPECT_EQ(enforceMinimumSize(2, {5000, 3000}), (TwipSize{8370, 4200}));
    EXPECT_EQ(enforceMinimumSize(3, {5000, 3000}), (TwipSize{8370, 4000}));
    EXPECT_EQ(enforceMinimumSize(1, {5000, 3000}), (TwipSize{5000, 6000}));
    EXPECT_EQ(enforceMinimumSize(2, {9000, 9000}), (TwipSize{9000, 9000}));
    EXPECT_EQ(fitPicture({4890, 4320}, {4000, 2000}), (TwipSize{2264, 2000}));
    EXPECT_EQ(fitPicture({4890, 4320}, {4000, 8000}), (TwipSize{4000, 3534}));
}

TEST(LayoutRules, VariableFramesCentredAboveTheBottomAtTheTopAndAtHalfHeight)
{
    struct Case {
        TwipSize form;
        std::array<TwipPoint, 3> places;
    };
    const Case cases[] = {
        {{9765, 6000}, {TwipPoint{3000, 4200}, TwipPoint{2625, 390}, TwipPoint{60, 3000}}},
        {{15360, 11520}, {TwipPoint{5797, 9720}, TwipPoint{5422, 390}, TwipPoint{60, 5760}}},
        {{3000, 1000}, {TwipPoint{-382, -800}, TwipPoint{-757, 390}, TwipPoint{60, 500}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(variableFramePlaces(c.form), c.places) << c.form.width << " x " << c.form.height;
    }
}

TEST(ValuesDialogLogic, SortingOfValueTexts)
{
    struct Case {
        std::vector<const char*> in;
        int direction, numeric;
        std::vector<const char*> out;
    };
    const Case cases[] = {
        {{"10", "9"}, 1, 1, {"9", "10"}},
        {{"10", "9"}, 1, 0, {"10", "9"}},
        {{"9", "10"}, -1, 1, {"10", "9"}},
        {{"abc", "-1", "2"}, 1, 1, {"-1", "abc", "2"}},
        {{"1", "1.00000001"}, 1, 1, {"1", "1.00000001"}},
        {{"1.00000001", "1"}, 1, 1, {"1.00000001", "1"}},  // equal in single precision: kept
        {{"3", "2"}, 0, 1, {"3", "2"}},
        {{"3", "2", "1"}, 1, 1, {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        std::vector<QString> values;
        for (const char* v : c.in) {
            values.push_back(QString::fromLatin1(v));
        }
        SortValueStrings(values.data(), static_cast<int>(values.size()), c.direction, c.numeric);
        for (std::size_t i = 0; i < values.size(); ++i) {
            EXPECT_EQ(values[i], QString::fromLatin1(c.out[i])) << c.in[0] << " " << i;
        }
    }
    QString one[] = {u"5"_qs, u"1"_qs};
    SortValueStrings(one, 1, 1, 1);  // a single value is left alone
    EXPECT_EQ(one[0], u"5"_qs);
}

TEST(ValuesDialogLogic, StepCounts)
{
    struct Case {
        const char* text;
        std::optional<std::int16_t> steps;
    };
    for (const Case& c : {Case{"", 25}, Case{"0", 25}, Case{"-3", 25}, Case{"12.6", 13}, Case{"12.5", 12},
                          Case{"32767", 32767}, Case{"40000", std::nullopt}}) {
        QString message;
        EXPECT_EQ(stepsFromText(QString::fromLatin1(c.text), &message), c.steps) << c.text;
        EXPECT_EQ(message.isEmpty(), c.steps.has_value()) << c.text;
    }
}

ValueColumns columnsOf(std::initializer_list<std::initializer_list<const char*>> columns)
{
    ValueColumns values;
    int c = 0;
    for (const auto& column : columns) {
        int r = 0;
        for (const char* v : column) {
            values.text[static_cast<std::size_t>(c)][static_cast<std::size_t>(r++)] = QString::fromLatin1(v);
        }
        ++c;
    }
    return values;
}

TEST(ValuesDialogLogic, SecondaryColumnsAreCheckedForGapsAndEmptiness)
{
    const SecondaryCheck gap = CheckSecondary(columnsOf({{"1", "2", "", "4"}, {"5", "6", "", "8"}}), 2);
    EXPECT_TRUE(gap.error);
    EXPECT_EQ(gap.messages, (QStringList{u"ERROR: Secondary Value  3 is undefined.  Please define or delete."_qs,
                                         u"ERROR: Secondary Value  103 is undefined.  Please define or delete."_qs}));

    const SecondaryCheck none = CheckSecondary(columnsOf({{"", "1"}, {""}}), 2);
    EXPECT_EQ(none.messages, QStringList{kNoSecondaryValues});  // the whole check ends

    const SecondaryCheck unequal = CheckSecondary(columnsOf({{"1", "2", "3"}, {"4", "5"}}), 2);
    EXPECT_FALSE(unequal.error);
    EXPECT_EQ(unequal.counts[0], 3);
    EXPECT_EQ(unequal.counts[1], 2);
    EXPECT_EQ(unequal.count, 2);
}

TEST(ValuesDialogLogic, InsertAndDeleteAtABox)
{
    ValueColumns values = columnsOf({{"1", "2", "3", "4", "5", "6", "7"}, {"a", "b"}});
    ASSERT_TRUE(insertValueAt(values, 1));
    EXPECT_EQ(values.text[0][1], QString());
    EXPECT_EQ(values.text[0][2], u"2"_qs);
    EXPECT_EQ(values.text[0][7], u"7"_qs);
    EXPECT_EQ(values.text[1][1], u"b"_qs);  // other columns untouched
    // A full column takes no insert: the eighth value is never dropped.
    values.text[0][1] = u"1.5"_qs;
    const ValueColumns full = values;
    EXPECT_FALSE(insertValueAt(values, 1));
    EXPECT_EQ(values.text, full.text);

    deleteValueAt(values, 1);
    EXPECT_EQ(values.text[0][1], u"2"_qs);
    EXPECT_EQ(values.text[0][6], u"7"_qs);
    EXPECT_EQ(values.text[0][7], QString());
    deleteValueAt(values, 101);
    EXPECT_EQ(values.text[1][0], u"a"_qs);
    EXPECT_EQ(values.text[1][1], QString());
}

}  // namespace
