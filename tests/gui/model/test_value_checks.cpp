// Value checks: the limits and messages of ValidateNum, the type check and masks of FormatInputValue,
// and the mask formatter and number forms they rest on.
#include <gtest/gtest.h>
#include "corvane.h"

#include <QLocale>
#include <QSqlField>
#include <QSqlRecord>

#include <utility>

#include "model/display_mask.hpp"
#include "model/value_checks.hpp"
#include "model_fixture.hpp"

using namespace corvane;
using corvane_test::ModelTest;

namespace {

using Fields = std::initializer_list<std::pair<const char*, QVariant>>;

// A ControlsInfo row held in memory; a field given an empty QVariant is Null.
LookupRecord controlRow(Fields fields)
{
    QSqlRecord record;
    for (const auto& [name, value] : fields) {
        QSqlField field(QString::fromLatin1(name), value.metaType());
        field.setValue(value);
        record.append(field);
    }
    return LookupRecord(record);
}

class ValueChecks : public ModelTest {
protected:
    // Message and level of a value against a row.
    std::pair<QString, int> judge(const QString& value, const LookupRecord& row)
    {
        QString message = u"stale"_qs;
        std::int16_t level = -1;
        ValidateNum(app, value, &row, message, level);
        return {message, level};
    }
    static std::pair<QString, int> pass() { return {QString(), kLevelNone}; }
    static std::pair<QString, int> error(const char16_t* text) { return {QString::fromUtf16(text), kLevelError}; }
};

TEST_F(ValueChecks, LimitsOfTheUnitSystemWithTheSnapToTheValue)
{
    const auto range = controlRow({{"UseError", -1}, {"UseWarning", 0}, {"FailureOperatorsError", u"LTGT"_qs},
                                   {"EnglishMinError", u"0"_qs}, {"EnglishMaxError", u"100"_qs},
                                   {"MetricMinError", u"10"_qs}, {"MetricMaxError", u"1000"_qs},
                                   {"ErrorText", u"out of range"_qs}});
    EXPECT_EQ(judge(u"0"_qs, range), pass());
    EXPECT_EQ(judge(u"100"_qs, range), pass());
    EXPECT_EQ(judge(u"-0.5"_qs, range), error(u"out of range"));
    EXPECT_EQ(judge(u"100.5"_qs, range), error(u"out of range"));
    EXPECT_EQ(judge(QString(), range), pass());  // an empty text is 0
    app.stores.integers[CORVANE_I01_munits] = 1;
    EXPECT_EQ(judge(u"5"_qs, range), error(u"out of range"));
    EXPECT_EQ(judge(u"500"_qs, range), pass());
    app.stores.integers[CORVANE_I01_munits] = -1;  // no unit system: no limits to read
    EXPECT_EQ(judge(u"-5"_qs, range), pass());
    app.stores.integers[CORVANE_I01_munits] = 0;

    const auto atLeastOne = controlRow({{"UseError", -1}, {"FailureOperatorsError", u"GE"_qs},
                                        {"EnglishMinError", u"1"_qs}, {"ErrorText", u"too big"_qs}});
    EXPECT_EQ(judge(u"1"_qs, atLeastOne), error(u"too big"));
    EXPECT_EQ(judge(u"0.99999999999999950"_qs, atLeastOne), error(u"too big"));
    EXPECT_EQ(judge(u"0.99"_qs, atLeastOne), pass());

    // NC reads no limit; the Max column serves the second token.
    const auto above = controlRow({{"UseError", -1}, {"FailureOperatorsError", u"NCGT"_qs},
                                   {"EnglishMinError", QVariant()}, {"EnglishMaxError", u"properties(9) / 2"_qs},
                                   {"ErrorText", u"above"_qs}});
    app.stores.properties[CORVANE_P09_aj1] = u"2"_qs;
    EXPECT_EQ(judge(u"1.0000000000000005"_qs, above), pass());
    EXPECT_EQ(judge(u"1.1"_qs, above), error(u"above"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ValueChecks, EmbedNamedChecksAndTheOrderOfErrorAndWarning)
{
    const auto embedded = controlRow({{"UseError", -1}, {"FailureOperatorsError", u"EMBEDLT"_qs},
                                      {"EnglishMinError", u"1"_qs}, {"ErrorText", u"embedded only"_qs}});
    app.stores.CLOPT = 0;
    EXPECT_EQ(judge(u"0.5"_qs, embedded), pass());
    app.stores.CLOPT = 2;
    EXPECT_EQ(judge(u"0.5"_qs, embedded), error(u"embedded only"));

    // SP fails where the named check gives 0.
    app.stores.properties[CORVANE_P67_www] = u"10"_qs;
    const auto secondWall = controlRow({{"UseError", -1}, {"FailureOperatorsError", u"LESP"_qs},
                                        {"EnglishMinError", u"0"_qs}, {"EnglishMaxError", u"GBSCFCHECK"_qs},
                                        {"ErrorText", u"T below t"_qs}});
    EXPECT_EQ(judge(u"10"_qs, secondWall), pass());
    EXPECT_EQ(judge(u"9"_qs, secondWall), error(u"T below t"));

    const auto both = controlRow({{"UseError", -1}, {"UseWarning", -1}, {"FailureOperatorsError", u"GT"_qs},
                                  {"FailureOperatorsWarning", u"GT"_qs}, {"EnglishMinError", u"50"_qs},
                                  {"EnglishMinWarning", u"10"_qs}, {"ErrorText", u"error"_qs},
                                  {"WarningText", u"warning"_qs}});
    EXPECT_EQ(judge(u"60"_qs, both), error(u"error"));
    EXPECT_EQ(judge(u"20"_qs, both), std::make_pair(u"warning"_qs, 2));
    EXPECT_EQ(judge(u"5"_qs, both), pass());

    // A holding condition without a message fails nothing; the next token is still tested.
    const auto silent = controlRow({{"UseError", -1}, {"UseWarning", -1}, {"FailureOperatorsError", u"LTGT"_qs},
                                    {"FailureOperatorsWarning", u"GT"_qs}, {"EnglishMinError", u"0"_qs},
                                    {"EnglishMaxError", u"5"_qs}, {"EnglishMinWarning", u"3"_qs},
                                    {"ErrorText", u""_qs}, {"WarningText", u"over 3"_qs}});
    EXPECT_EQ(judge(u"4"_qs, silent), std::make_pair(u"over 3"_qs, 2));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ValueChecks, UnusableCheckDataPassesAfterItsReport)
{
    EXPECT_EQ(judge(u"5"_qs, controlRow({{"UseError", -1}, {"FailureOperatorsError", QVariant()}})), pass());
    EXPECT_EQ(judge(u"5"_qs, controlRow({{"UseError", -1}, {"FailureOperatorsError", u"LT"_qs},
                                         {"EnglishMinError", QVariant()}, {"ErrorText", u"x"_qs}})),
              pass());
    QString message;
    std::int16_t level = 3;
    ValidateNum(app, u"5"_qs, nullptr, message, level);
    EXPECT_EQ(std::make_pair(message, static_cast<int>(level)), pass());
    EXPECT_TRUE(messages().isEmpty());

    // A limit formula with an arithmetic fault: EE01 has said so, the check passes.
    const auto faulty = controlRow({{"UseError", -1}, {"FailureOperatorsError", u"GT"_qs},
                                    {"EnglishMinError", u"1 / 0"_qs}, {"ErrorText", u"x"_qs}});
    EXPECT_EQ(judge(u"5"_qs, faulty), pass());
    EXPECT_EQ(messages(), QStringList{u"Error evaluating formula: 1 / 0  Err# EE01"_qs});

    // An unknown token ends its check with a report; the warning check still runs.
    sink.clear();
    const auto unknown = controlRow({{"UseError", -1}, {"UseWarning", -1}, {"FailureOperatorsError", u"EMBEDXX"_qs},
                                     {"FailureOperatorsWarning", u"GT"_qs}, {"EnglishMinError", u"0"_qs},
                                     {"EnglishMinWarning", u"1"_qs}, {"ErrorText", u"e"_qs},
                                     {"WarningText", u"w"_qs}});
    app.stores.CLOPT = 2;
    EXPECT_EQ(judge(u"5"_qs, unknown), std::make_pair(u"w"_qs, 2));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, u"ERROR: Unknown type XX found in ValidateNum.  Contact support personnel and "
                                     "give them this message."_qs);
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Critical);
}

TEST_F(ValueChecks, MessageMarkupFollowsTheCrackLocation)
{
    const auto row = [](const QString& text) {
        return controlRow({{"UseError", -1}, {"FailureOperatorsError", u"LT"_qs}, {"EnglishMinError", u"1"_qs},
                           {"ErrorText", text}});
    };
    const auto ifElse = row(u"Head:[IF CLOPT<>2]a[ELSE]b"_qs);
    const auto below2 = row(u"Head:[IF CLOPT<2]a[ELSE]b [IF CLOPT<2]c"_qs);
    const auto thenOnly = row(u"Head:[IF CLOPT<>2]a"_qs);
    const char16_t* expected[4][3] = {
        {u"Head:a", u"Head:a", u"Head:a"},  // inside surface, crack code 4
        {u"Head:a", u"Head:a", u"Head:a"},  // outside surface, 3
        {u"Head:b", u"Head:b [IF CLOPT<2]c", u"Head:"},  // embedded, 7
        {u"Head:a", u"Head:b [IF CLOPT<2]c", u"Head:a"},  // through-wall, 8
    };
    for (std::int16_t clopt = 0; clopt < 4; ++clopt) {
        app.stores.CLOPT = clopt;
        EXPECT_EQ(judge(u"0"_qs, ifElse).first, QString::fromUtf16(expected[clopt][0])) << clopt;
        EXPECT_EQ(judge(u"0"_qs, below2).first, QString::fromUtf16(expected[clopt][1])) << clopt;
        EXPECT_EQ(judge(u"0"_qs, thenOnly).first, QString::fromUtf16(expected[clopt][2])) << clopt;
    }
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(judge(u"0"_qs, row(u"Head:[IF FOO]a"_qs)), error(u"Head:"));
    EXPECT_EQ(messages(), QStringList{u"Unknown IF test in Validation message. Trying to continue..."_qs});
}

TEST_F(ValueChecks, FormatInputValueChecksTheTypeAndAppliesTheMask)
{
    struct Case {
        const char16_t *mask, *type, *text, *result;
        int failed;
    };
    const Case cases[] = {
        {u"", u"DOUBLE", u"abc", u"abc", 0},
        {u"0.00", u"DOUBLE", u"", u"", 0},
        {u"0", u"INTEGER", u"12abc", u"12", 0},
        {u"0.00", u"double", u" 12.345 ", u"12.35", 0},
        {u"0.0###", u"DOUBLE", u"1.5e3", u"1500.0", 0},
        {u"0.00", u"DOUBLE", u"1.2.3", u"1.2.3", 1},
        {u"0.00", u"DOUBLE", u"1,5", u"1,5", 1},
        {u"A20", u"TEXT", u"abcdefghijklmnopqrstuvwxyz", u"abcdefghijklmnopqrst", 0},
        {u"A", u"TEXT", u"abcdefghijklmnopqrstuvwxyz", u"abcdefghijklmnopqrstuvwxyz", 0},
        {u"A0", u"Text", u"abc", u"abc", 0},
        {u"dd/mm/yyyy", u"DATE", u"2024-03-05", u"05/03/2024", 0},
        {u"dd/mm/yyyy", u"DATE", u"not a date", u"not a date", 1},
        {u"h:nn AM/PM", u"TIME", u"14:05", u"2:05 PM", 0},
        {u"h:nn", u"TIME", u"25:99", u"25:99", 1},
    };
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // the user's locale changes nothing
    for (const Case& c : cases) {
        sink.clear();
        QString text = QString::fromUtf16(c.text);
        std::int16_t failed = -1;
        FormatInputValue(app, QString::fromUtf16(c.mask), QString::fromUtf16(c.type), text, failed);
        EXPECT_EQ(text, QString::fromUtf16(c.result)) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(failed, c.failed) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(sink.messages.size(), c.failed) << QString::fromUtf16(c.text).toStdString();
    }
    QLocale::setDefault(QLocale::c());

    QString text = u"1.2.3"_qs;
    std::int16_t failed = 0;
    sink.clear();
    FormatInputValue(app, u"0.00"_qs, u"DOUBLE"_qs, text, failed);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, u"ERROR:  Invalid character in number.  Please correct."_qs);
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Critical);
    sink.clear();
    FormatInputValue(app, u"0.00"_qs, u" Currency "_qs, text, failed);
    EXPECT_EQ(messages(), QStringList{u"WARNING:  Variable Type Currency not handled by code.  Mask will not be "
                                      "applied.  Contact Support Personnel and give them this message."_qs});
}

TEST(DisplayMask, NumbersByMask)
{
    struct Case {
        double value;
        const char16_t *mask, *text;
    };
    const Case cases[] = {
        {12.345, u"0.00", u"12.35"},
        {2.5, u"0", u"3"},
        {-2.5, u"0", u"-3"},
        {99.996, u"0.00", u"100.00"},
        {-0.001, u"0.00", u"0.00"},
        {1234.5, u"0.0###", u"1234.5"},
        {20.6, u"0.0###", u"20.6"},
        {0.5, u"#.##", u".5"},
        {5, u"#.##", u"5."},
        {12, u"00000", u"00012"},
        {1234, u"00-00", u"12-34"},
        {1e20, u"0", u"100000000000000000000"},
        {1234567.891, u"#,##0.00", u"1,234,567.89"},
        {12.5, u".00", u"12.50"},
        {1234567, u"#,##0,", u"1,235"},
        {0.000123, u"0.00E+00", u"1.23E-04"},
        {123456, u"0.0E+0", u"1.2E+5"},
        {99999, u"0.0e-00", u"1.0e05"},
        {0, u"0.00E+00", u"0.00E+00"},
        {0.25, u"0%", u"25%"},
        {-5, u"0.0;(0.0)", u"(5.0)"},
        {5, u"0.0;(0.0)", u"5.0"},
        {0, u"0.0;(0.0);\"zero\"", u"zero"},
        {-5, u"0.0;;\"zero\"", u"-5.0"},
        {3.5, u"\"L=\"0.0\" mm\"", u"L=3.5 mm"},
        {3.5, u"0.0\\m", u"3.5m"},
        {3.14159, u"Fixed", u"3.14"},
        {1234.5, u"standard", u"1,234.50"},
        {3.14159, u"Scientific", u"3.14E+00"},
        {0.5, u"Percent", u"50.00%"},
        {3.14159, u"General Number", u"3.14159"},
        {2, u"Yes/No", u"Yes"},
    };
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    for (const Case& c : cases) {
        const QString mask = QString::fromUtf16(c.mask);
        EXPECT_EQ(formatNumberByMask(c.value, mask), QString::fromUtf16(c.text)) << c.value << " " << mask.toStdString();
    }
    QLocale::setDefault(QLocale::c());
}

TEST(DisplayMask, DatesAndTimesByMask)
{
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 5, 9));
    EXPECT_EQ(formatDateTimeByMask(t, u"dd-mmm-yyyy hh:nn:ss"_qs), u"05-Mar-2024 14:05:09"_qs);
    EXPECT_EQ(formatDateTimeByMask(t, u"d/m/yy"_qs), u"5/3/24"_qs);
    EXPECT_EQ(formatDateTimeByMask(t, u"h:mm AM/PM"_qs), u"2:05 PM"_qs);
    EXPECT_EQ(formatDateTimeByMask(t, u"dddd mmmm \"q\"q"_qs), u"Tuesday March q1"_qs);
    EXPECT_EQ(formatDateTimeByMask(t, u"Short Date"_qs), u"2024-03-05"_qs);
}

TEST(DisplayMask, NumberFormsOfAnInput)
{
    for (const QString& text : {u" 1.5 "_qs, u"-2"_qs, u"+.5"_qs, u"1e3"_qs, u"1.5D2"_qs, u"7."_qs}) {
        EXPECT_TRUE(parseDecimalText(text)) << text.toStdString();
    }
    EXPECT_EQ(parseDecimalText(u"1.5D2"_qs), 150);
    for (const QString& text : {u"1,5"_qs, u"1.2.3"_qs, u"abc"_qs, u""_qs, u"1e"_qs, u"$5"_qs, u"1 000"_qs, u"."_qs,
                               u"1e999"_qs, u"12abc"_qs}) {
        EXPECT_FALSE(parseDecimalText(text)) << text.toStdString();
    }
    for (const QString& text : {u"12abc"_qs, u" -.5"_qs, u"&H1F"_qs, u"0"_qs, u"1 2"_qs}) {
        EXPECT_TRUE(beginsWithNumber(text)) << text.toStdString();
    }
    for (const QString& text : {u"abc"_qs, u""_qs, u"."_qs, u"-"_qs, u"FADPlt:12"_qs, u"&Q1"_qs}) {
        EXPECT_FALSE(beginsWithNumber(text)) << text.toStdString();
    }
}

}  // namespace

namespace {

class ShippedMasks : public ModelTest {};

// A number box shows what it stores: every shipped number mask writes a text that reads back in the
// full-stop form, and formats to within its last shown digit.
TEST_F(ShippedMasks, NumberMasksWriteTextsThatReadBack)
{
    useShippedLookup();
    int masks = 0;
    for (const LookupRecord& row : app.lookup->controlsInfo()) {
        const QString type = row.text(u"VariableType"_qs).toUpper();
        const QString mask = row.text(u"Mask"_qs);
        if (mask.isEmpty() || (type != u"DOUBLE" && type != u"INTEGER")) {
            continue;
        }
        ++masks;
        for (const double value : {1234567.891, 0.000123, -25.4, 0.0}) {
            const QString text = formatNumberByMask(value, mask);
            const auto back = parseDecimalText(text);
            ASSERT_TRUE(back) << mask.toStdString() << " " << text.toStdString();
            EXPECT_NEAR(*back, value, std::max(0.5, std::fabs(value) * 1e-3)) << mask.toStdString();
        }
    }
    EXPECT_GT(masks, 100);
}

}  // namespace
