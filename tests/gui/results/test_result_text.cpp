// Result text templates expanded for one record: tokens, expressions, record words and masks, and the
// mended scan that never expands inserted text again.
#include <gtest/gtest.h>

#include "model/app_state.hpp"
#include "model/message_sink.hpp"
#include "model/results_record.hpp"
#include "results/tables/result_text.hpp"

using namespace corvane;

namespace {

// Gives the values that the templates pick up: carried value 8 is the length unit, 18 the stress
// unit and 12 the secondary name. Outputs in a template count from 1 and the array from 0, whereas
// CarryValue uses the array index as it is.
ResultsRecord sampleRecord()
{
    ResultsRecord r;
    r.CARRYVALUE[8] = "in";
    r.CARRYVALUE[12] = "No Secondary Variable";
    r.CARRYVALUE[18] = "ksi";
    r.OUTPUTS[2] = 2.71828;   // Outputs(3)
    r.OUTPUTS[6] = 0.0004;    // Outputs(7)
    r.OUTPUTS[1] = 1.25;      // Outputs(2)
    r.LIFE = {40, 0, 0};
    r.PIV = 12.3456;
    r.PIV2 = 0.5;
    return r;
}

// One template with its mask, the expected text and the number of messages the expansion must
// send.
struct Case {
    const char* text;
    const char* mask;
    const char* expected;
    int messages;
};

}  // namespace

TEST(ResultText, TemplatesExpandForTheRecord)
{
    // An expression is evaluated only if it is the whole text, in exact case and with an index in
    // range; otherwise the text stays. Values are rounded to three decimals before the mask, so
    // 0.0004 becomes 0.000 and then 0.00000. An unknown token sends one message and stops the
    // scan, which is why [PUNITS] after [XX] remains.
    const std::vector<Case> cases{
        {"", "0.0", "", 0},
        {"Crack Height ([LUNITS])", "", "Crack Height (in)", 0},
        {"[lunits] and [PUNITS]", "0.0", "in and ksi", 0},
        {"Life[ - SIV:][SIVNAME]", "", "Life", 0},
        {"Outputs(3)", "", "2.718", 0},
        {"Outputs(3)", "0.0", "2.7", 0},
        {"Outputs(2.5)", "", "1.250", 0},  // index 2, halves to even
        {"Outputs( 7)", "0.00000", "0.00000", 0},  // three decimals first
        {"Outputs(3) in", "0.0", "Outputs(3) in", 0},
        {"outputs(3)", "", "outputs(3)", 0},
        {"Outputs(101)", "", "Outputs(101)", 0},
        {"Life(1)", "", "40.000", 0},
        {"Life(LastNonZero)", "", " 40", 0},
        {"Life(LastNonZero)", "0", "40", 0},
        {"CarryValue(12)", "", " 0", 0},
        {"OutputRecord.PIV", "", "12.346", 0},
        {"OutputRecord.PIV", "0.0", "12.3", 0},
        {"OutputRecord.2ndPIV", "", "0.500", 0},
        {"OutputRecord.SIV(1)", "0.0", "", 0},
        {"7.25", "0.0", "7.3", 0},
        {"Final Crack Height", "0.0", "Final Crack Height", 0},
        {"[ LUNITS]", "", "[ LUNITS]", 1},
        {"[XX]", "0.0", "[XX]", 1},
        {"[LUNITS] [XX] [PUNITS]", "0.0", "in [XX] [PUNITS]", 1},
        {"x [LUNITS", "", "x [LUNITS", 0},
        {"a] [LUNITS]", "", "a] in", 0},
        {"Final Height ([in|mm])", "0.0", "Final Height (in)", 0},  // the English side in an English case
        {"Size ([ in | mm ])", "", "Size (in)", 0},
    };
    for (const Case& c : cases) {
        // A new sink for each case keeps the message counts apart.
        RecordingMessageSink sink;
        QString text = QString::fromUtf8(c.text);
        const QString result = ExpandResultText(sampleRecord(), text, QString::fromUtf8(c.mask), sink);
        EXPECT_EQ(result, QString::fromUtf8(c.expected)) << c.text << " / " << c.mask;
        // The template is expanded in place as well as returned, so both must agree.
        EXPECT_EQ(text, result) << c.text;
        EXPECT_EQ(sink.messages.size(), c.messages) << c.text;
    }
    RecordingMessageSink sink;
    ResultsRecord metric = sampleRecord();
    // The stress unit decides the side of a pair such as [in|mm]: ksi takes the first, MPa the
    // second.
    metric.CARRYVALUE[18] = "MPa";
    QString pair = "Size ([in|mm]), stress ([PUNITS])";
    EXPECT_EQ(ExpandResultText(metric, pair, {}, sink), "Size (mm), stress (MPa)");
    QString text = "[LUNITS] [XX] [PUNITS]";
    ExpandResultText(sampleRecord(), text, {}, sink);
    // The message quotes the text as it stood when the scan stopped, with [LUNITS] already
    // replaced.
    EXPECT_EQ(sink.texts(),
              QStringList{"Unrecognized replace value in results, trying to continue: in [XX] [PUNITS]"});
}

TEST(ResultText, LivesSecondaryValuesAndCarriedNumbers)
{
    RecordingMessageSink sink;
    ResultsRecord r = sampleRecord();
    // Copies the template on each call, since expansion overwrites it, and reads r by reference,
    // so the changes below take effect.
    auto expand = [&](const char* text, const char* mask = "") {
        QString t = QString::fromUtf8(text);
        return ExpandResultText(r, t, QString::fromUtf8(mask), sink);
    };
    r.LIFE = {10, 20, 0};
    EXPECT_EQ(expand("Life(LastNonZero)"), "20.000");
    // A zero between two lives is passed over: the last nonzero value, 30, is taken.
    r.LIFE = {10, 0, 30};
    EXPECT_EQ(expand("Life(LastNonZero)"), "30.000");

    // With a real secondary name the separator token and the name are both written; sampleRecord's
    // "No Secondary Variable" removes both.
    r.CARRYVALUE[12] = "Kmat (MPa-m^0.5)";
    r.CARRYVALUE[1] = "0.5";
    r.CARRYVALUE[2] = "Weld A";
    r.CARRYVALUE[9] = 2.5;  // a number is inserted in its shortest form
    EXPECT_EQ(expand("Life[ - SIV:][SIVNAME]"), "Life - SIV:Kmat (MPa-m^0.5)");
    EXPECT_EQ(expand("[SIVUNITS(1)]"), "2.5");
    // The carried text "0.5" reads as a number and gets three decimals, while "Weld A" does not
    // and ignores the mask.
    EXPECT_EQ(expand("OutputRecord.SIV(1)"), "0.500");
    EXPECT_EQ(expand("OutputRecord.SIV(2)", "0.0"), "Weld A");
    r.CARRYVALUE[7] = " 3";
    EXPECT_EQ(expand("CarryValue(7)"), " 3");
    r.CARRYVALUE[7] = 0.25;
    // The number form has a leading blank and no zero before the point.
    EXPECT_EQ(expand("CarryValue(7)"), " .25");
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST(ResultText, InsertedTextIsNeverExpandedAgain)
{
    // A carried value brought back from a scenario file can hold brackets.
    RecordingMessageSink sink;
    ResultsRecord r = sampleRecord();
    r.CARRYVALUE[8] = "[LUNITS]";
    // The inserted bracket is left open, so a scan that went back over it would pair it with the
    // closing bracket of the later [LUNITS].
    r.CARRYVALUE[18] = "[XX";
    QString text = "[LUNITS]/[PUNITS] ([LUNITS])";
    EXPECT_EQ(ExpandResultText(r, text, {}, sink), "[LUNITS]/[XX ([LUNITS])");
    EXPECT_TRUE(sink.messages.isEmpty());

    // Through the application state: the record by index, the message through its sink.
    AppState app(sink);
    app.results.OutputRecord[3] = sampleRecord();
    QString header = "Crack Height ([LUNITS])";
    EXPECT_EQ(ExpandResultText(app, header, 3, {}), "Crack Height (in)");
    QString bad = "[Q]";
    ExpandResultText(app, bad, 3, {});
    // The sink is shared by the whole test, and the earlier expansions sent nothing, so the one
    // message belongs to [Q].
    EXPECT_EQ(sink.messages.size(), 1);
}
