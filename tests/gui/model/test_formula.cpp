// The formula evaluator: strictly left to right, parentheses the only grouping, the exponent rule, one
// blank consumed after an operand, and its messages.
#include <gtest/gtest.h>
#include "corvane.h"

#include <cmath>

#include "model/formula.hpp"
#include "model_fixture.hpp"

using namespace corvane;
using corvane_test::ModelTest;

namespace {

// Fixes the results, messages and side effects expected of EvaluateFormula, and of the helpers
// ApplyOperator and InStrAny. The first tests feed it small formulas with known answers, some of
// which read values placed in the stores and grids beforehand. The last test fills every store and
// table with filler values and evaluates the formulas found in the shipped lookup rows. Messages
// gather in the fixture's sink, so a test that checks them formula by formula clears the sink
// before each one.
class Formula : public ModelTest {};

TEST_F(Formula, EvaluatesLeftToRightWithTheMessagesItNames)
{
    const QString ee01 = u"  Err# EE01"_qs;
    struct Case {
        const char16_t* formula;
        double result;
        QStringList messages;
    };
    // Expected values follow strict left-to-right order, not the usual precedence: 2 + 3 * 4 is (2
    // + 3) * 4 = 20, and 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2 = 64 rather than 512.
    const Case cases[] = {
        {u"", 0, {}},
        {u"   ", 0, {}},
        {u"7", 7, {}},
        {u"0", 0, {}},
        {u"2 + 3 * 4", 20, {}},
        {u"2 ^ 3 ^ 2", 64, {}},
        {u"10 / 4 - 1", 1.5, {}},
        {u"- 5", -5, {}},
        {u"-5", -5, {}},
        {u"(3 + 4) / 2", 3.5, {}},
        {u"2 * (3 + 4) - 1", 13, {}},
        {u"2 * ((1 + 2) * 3)", 18, {}},
        {u"2 * (-5)", -10, {}},
        {u"2 *", 2, {}},
        {u"1.5E+03 * 2", 1500, {}},
        {u"2 * 1.5E+03", 2, {}},
        {u"1e+3", 1000, {u"Error evaluating formula: 1e+3"_qs + ee01}},
        {u"2*3", 2, {u"Error evaluating formula: 2*3"_qs + ee01}},
        {u"0.0", 0, {u"Error evaluating value: 0.0  Err# GV01"_qs}},
        {u"3 * properties(12)", 3, {}},
        {u"3 * properties(12) + 2", 2, {}},
        {u"(2 + 3", 0, {u"Possible parenthesis problem in equation: (2 + 3"_qs}},
        // Inside a group the message names the group's text after its "+".
        {u"1 + (2*3)", 3, {u"Error evaluating formula: +2*3"_qs + ee01}},
        // A second blank after an operand starts an operand of its own.
        {u"2  + 3", 3, {u"Error evaluating formula: 2  + 3"_qs + ee01, u"Error evaluating value: +  Err# GV01"_qs}},
    };
    for (const Case& c : cases) {
        sink.clear();
        const QString formula = QString::fromUtf16(c.formula);
        EXPECT_DOUBLE_EQ(EvaluateFormula(app, formula), c.result) << formula.toStdString();
        // Compares the whole list, so an extra message, a lacking one or a changed order fails the
        // case.
        EXPECT_EQ(messages(), c.messages) << formula.toStdString();
    }
}

TEST_F(Formula, ArithmeticFaultsEndTheEvaluationWithEe01AndNotANumber)
{
    // A negative base makes the power 0.5 a fault, as it has no real result, while the square at
    // the end of the test gives 64.
    app.stores.properties[CORVANE_P05_sigo] = u"-8"_qs;
    // 10 ^ 400 and 1.5E+999 lie beyond the range of a double, about 1.8e308. The fault inside the
    // parentheses ends the outer formula too, with a single message that quotes the full text and
    // not the group.
    for (const QString& formula : {u"1 / 0"_qs, u"properties(5) ^ 0.5"_qs, u"10 ^ 400"_qs, u"2 * (1 / 0) + 4"_qs,
                                  u"1.5E+999"_qs, u"2 * -5"_qs}) {
        sink.clear();
        // NaN is unequal even to itself, so it needs isnan and not a comparison of values.
        EXPECT_TRUE(std::isnan(EvaluateFormula(app, formula))) << formula.toStdString();
        EXPECT_EQ(messages(), QStringList{u"Error evaluating formula: "_qs + formula + u"  Err# EE01"_qs});
    }
    EXPECT_DOUBLE_EQ(EvaluateFormula(app, u"properties(5) ^ 2"_qs), 64);
}

TEST_F(Formula, NamesReadTheStoresAndARowSuffixMovesTheCurrentRow)
{
    app.stores.properties[CORVANE_P67_www] = u"20.6"_qs;
    app.stores.integers[CORVANE_I34_Nclad] = 1;
    app.stores.properties[CORVANE_P101_ttclad] = u"3"_qs;
    // The arguments are the highest row and column indexes, not counts, so row 4 and column 3
    // exist here.
    app.grids[GridId::LoadServiceGrid].redim(5, 6);
    app.grids[GridId::LoadServiceGrid].setCell(4, 3, u"1.50"_qs);
    // Left to right this is (20.6 + 3) * 2 = 47.2; the capitals show that the case of a name does
    // not matter here.
    EXPECT_DOUBLE_EQ(EvaluateFormula(app, u"PROPERTIES(67) + ifcladproperty(101) * 2"_qs), 47.2);
    EXPECT_DOUBLE_EQ(EvaluateFormula(app, u"ssmax_tension:4 * 2"_qs), 3);
    // The suffix has a lasting effect: the current row is still 4 after the evaluation, which
    // matters to code that evaluates a formula and then relies on that row.
    EXPECT_EQ(app.stores.CurrentGridRow, 4);
    EXPECT_TRUE(messages().isEmpty());
}

TEST(FormulaParts, ApplyOperatorAndInStrAny)
{
    double acc = 6;
    EXPECT_TRUE(ApplyOperator(u"/"_qs, acc, 4));
    EXPECT_DOUBLE_EQ(acc, 1.5);
    // An empty operator loads the operand into the accumulator, replacing 1.5 with 9.
    EXPECT_TRUE(ApplyOperator(QString(), acc, 9));
    EXPECT_DOUBLE_EQ(acc, 9);
    // An unknown operator counts as success and leaves the accumulator alone.
    EXPECT_TRUE(ApplyOperator(u"%"_qs, acc, 2));
    EXPECT_DOUBLE_EQ(acc, 9);
    // Division by zero and overflow (9 ^ 1000) return false, and the accumulator keeps its 9.
    EXPECT_FALSE(ApplyOperator(u"/"_qs, acc, 0));
    EXPECT_FALSE(ApplyOperator(u"^"_qs, acc, 1000));
    EXPECT_DOUBLE_EQ(acc, 9);

    // The first character of the set that occurs at all, not the earliest position.
    EXPECT_EQ(InStrAny(u"a*c-e"_qs, u"-+*"_qs), 4);
    // Positions count from 1: "*" is at 2 and "-" at 4, so the order of the set decides which is
    // returned. Zero is left to mean that nothing was found, as it is for an empty set.
    EXPECT_EQ(InStrAny(u"a*c-e"_qs, u"*-"_qs), 2);
    EXPECT_EQ(InStrAny(u"abc"_qs, u"-+*"_qs), 0);
    EXPECT_EQ(InStrAny(u"abc"_qs, QString()), 0);
}

}  // namespace

namespace {

class ShippedFormulas : public ModelTest {};

// Every limit that a comparison evaluates and every factor written as a formula in the shipped rows,
// with typical stores and one row in every input table, evaluates to a number without a message; every
// "SP" limit names a check.
TEST_F(ShippedFormulas, EveryLimitAndFactorEvaluates)
{
    useShippedLookup();
    // A filler other than zero keeps a formula that divides by a single property from failing for
    // that reason alone.
    for (int i = 1; i <= kPropertiesUpper; ++i) {
        app.stores.properties[static_cast<std::size_t>(i)] = u"3.2"_qs;
    }
    app.stores.integers[CORVANE_I34_Nclad] = 1;
    for (const GridInventoryEntry& entry : kGridInventory) {
        app.grids[entry.id].redim(0, entry.columns - 1);
        for (int c = 0; c < entry.columns; ++c) {
            app.grids[entry.id].setCell(0, c, u"2"_qs);
        }
    }
    const QStringList checks{u"GBSCFCHECK"_qs,    u"ASPECTCK1"_qs,  u"CRACKHCHK"_qs, u"YOFFSETCHKMIN"_qs,
                             u"YOFFSETCHKMAX"_qs, u"PERIODSCHK"_qs, u"REPEATSCHK"_qs};
    const QStringList tokens{u"NC"_qs, u"LT"_qs, u"LE"_qs, u"GT"_qs, u"GE"_qs, u"EQ"_qs, u"SP"_qs};
    int evaluated = 0;
    for (const LookupRecord& row : app.lookup->controlsInfo()) {
        const QString where = row.text(u"ScreenNo"_qs) + u"/"_qs + row.text(u"Code"_qs);
        for (const char* level : {"Error", "Warning"}) {
            const QString suffix = QString::fromLatin1(level);
            if (!row.yes(u"Use"_qs + suffix)) {
                continue;
            }
            QString operators = row.text(u"FailureOperators"_qs + suffix);
            // The prefix must go before the text is cut into two-letter tokens, or the cuts would
            // fall in the wrong places.
            if (operators.startsWith(u"EMBED")) {
                operators = operators.mid(5);
            }
            // The position of a token picks its column: with "GELE", GE reads the Min limit and LE
            // the Max limit. An odd length leaves a single letter at the end, which fails the
            // token check.
            for (qsizetype i = 0; i < operators.size(); i += 2) {
                const QString token = operators.mid(i, 2);
                ASSERT_TRUE(tokens.contains(token)) << where.toStdString();
                // NC has no limit to evaluate but still takes up its place, so in "NCLE" the LE
                // reads the Max column.
                if (token == u"NC") {
                    continue;
                }
                for (const char* system : {"English", "Metric"}) {
                    const QString column = QString::fromLatin1(system) + (i == 0 ? u"Min"_qs : u"Max"_qs) + suffix;
                    const QString limit = row.text(column);
                    // Here the column holds the name of a check instead of a formula, so it is
                    // looked up in the list and not counted as evaluated.
                    if (token == u"SP") {
                        EXPECT_TRUE(checks.contains(limit)) << where.toStdString() << " " << limit.toStdString();
                        continue;
                    }
                    EXPECT_TRUE(std::isfinite(EvaluateFormula(app, limit))) << where.toStdString();
                    ++evaluated;
                }
            }
        }
        const QString factor = row.text(u"ConversionFactor"_qs);
        // Factors with none of these characters, such as a plain number, are not evaluated here.
        if (InStrAny(factor, u"-+*/^\""_qs) > 0) {
            // Only the text before the first colon is the formula; a factor without a colon is
            // taken whole.
            EXPECT_TRUE(std::isfinite(EvaluateFormula(app, factor.section(u':', 0, 0)))) << where.toStdString();
            ++evaluated;
        }
    }
    // A floor on the count keeps the test from passing when the rows are absent or nearly all
    // skipped; each limit counts once per unit system.
    EXPECT_GT(evaluated, 200);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
}

}  // namespace
