// Version-1 scenario files, made by a small encoder of the layout: text lines, the results-table and
// analysis-details blocks and binary records with tagged array members.
#include "scenario_test_support.hpp"
#include "corvane.h"

#include <QtEndian>

#include <algorithm>
#include <map>
#include <vector>

using namespace corvane;
using corvane_test::modelDigest;
using corvane_test::ScenarioFileTest;

namespace {

// One dimension of a tagged array: element count and lower bound.
struct Dim {
    std::int32_t count;
    std::int32_t lower;
};

class LegacyFile {
public:
    LegacyFile& line(const QByteArray& text)
    {
        bytes += text + "\r\n";
        return *this;
    }
    template <typename T>
    LegacyFile& raw(T value)
    {
        value = qToLittleEndian(value);
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    LegacyFile& text(const QByteArray& t)
    {
        raw<std::uint16_t>(static_cast<std::uint16_t>(t.size()));
        return append(t);
    }
    LegacyFile& append(const QByteArray& b)
    {
        bytes += b;
        return *this;
    }
    // A tagged array of doubles (tag 5) filled with `value`, or of 32-bit integers (tag 3).
    LegacyFile& array(std::uint16_t elementTag, const std::vector<Dim>& dims, double value)
    {
        raw<std::uint16_t>(0x2000 | elementTag).raw<std::uint16_t>(static_cast<std::uint16_t>(dims.size()));
        std::int64_t total = 1;
        for (const Dim& d : dims) {
            raw(d.count).raw(d.lower);
            total *= d.count;
        }
        for (std::int64_t i = 0; i < total && total < 1000000; ++i) {
            elementTag == 3 ? raw<std::int32_t>(static_cast<std::int32_t>(value))
                            : raw<double>(value + static_cast<double>(i));
        }
        return *this;
    }
    LegacyFile& empty() { return raw<std::uint16_t>(0); }
    // Carried values: tagged values (tag 12) for slots 0..upper, texts where given, empty elsewhere.
    LegacyFile& carry(int upper, const std::map<int, QByteArray>& texts)
    {
        raw<std::uint16_t>(0x2000 | 12).raw<std::uint16_t>(1).raw<std::int32_t>(upper + 1).raw<std::int32_t>(0);
        for (int k = 0; k <= upper; ++k) {
            const auto t = texts.find(k);
            if (t == texts.end()) {
                raw<std::uint16_t>(0);
            } else {
                raw<std::uint16_t>(8).text(t->second);
            }
        }
        return *this;
    }

    QByteArray bytes;
};

// The members of a record as the tests vary them.
struct RecordSpec {
    double piv = 1.5;
    bool bigArrays = true;  // damage, FAD curves and points as whole arrays, else empty
    QByteArray slot14 = "2";
    int carryUpper = 20;
    Dim outputs{100, 1};
};

void appendRecord(LegacyFile& f, const RecordSpec& s)
{
    f.raw(s.piv).raw(25.0).raw(0.5).raw(7.0).raw<std::int16_t>(3).raw<std::int16_t>(1);
    f.text("PIV(1) h (1.5)").text("SIV(1)");
    f.array(5, {s.outputs}, 10);
    f.array(3, {{3, 1}}, 25);
    for (int member = 0; member < 4; ++member) {
        s.bigArrays ? f.array(5, {{3, 1}, {1000, 1}}, 0.5) : f.empty();
    }
    f.raw<std::int32_t>(2);
    f.array(3, {{3, 1}}, 3).array(3, {{1, 1}}, 2);  // LCODE whole, LFLAG only its first element
    f.raw(0.12);
    f.carry(s.carryUpper, {{14, s.slot14}, {18, "MPa"}});
    if (s.bigArrays) {
        f.array(5, {{4, 1}, {2, 1}, {2, 1}, {3, 1}, {3, 1}, {100, 1}}, 1);
        f.array(5, {{1, 2}, {1, 1}, {1, 3}, {1, 3}, {1, 1000}}, 0.75);  // one point, ASSESSPOINT(2, 1, 3, 3, 1000)
    } else {
        f.empty().empty();
    }
    f.array(5, {{4, 1}, {2, 1}, {3, 1}, {3, 1}}, 0).array(3, {{4, 1}}, 1).array(3, {{4, 1}, {3, 1}}, 3);
    f.array(3, {{4, 1}, {3, 1}}, 40);
    f.text("FADPlt:25").text("details\r\nline 2");
}

class LegacyScenario : public ScenarioFileTest {
protected:
    LegacyFile header(const QByteArray& version = "V3.90.26")
    {
        LegacyFile f;
        f.line("PGMVERSION = " + version).line("INTEGERS:2 = 1").line("ANALYSISTITLE = legacy");
        return f;
    }
    bool read(const LegacyFile& f) { return ReadScenarioFile(app, write(f.bytes, "old.qvr")); }
};

TEST_F(LegacyScenario, TextLinesOfVersionOne)
{
    app.stores.integers[CORVANE_I70_Ntransition_on_off] = 0;
    app.stores.integers[CORVANE_I71_NPrestrain_on_off] = 7;
    LegacyFile f = header();
    f.line("SECONDARYVAL:203 = 2.5").line("SECONDARYVAL:3 = 4").line("SECONDARYVALS:1 = x").line("CL_OPT = 3");
    f.line("INTEGERS:71 = 0").line("NUM2NDVALS = 3").line("InitCrackGrid:7 =3\t25\t\t\t");
    f.line("OUTPUTRECORDCNT = 0");
    ASSERT_TRUE(read(f));
    EXPECT_EQ(app.stores.SECONDARYVAL[2][3], QStringLiteral("2.5"));
    EXPECT_EQ(app.stores.SECONDARYVAL[0][3], QStringLiteral("4"));
    EXPECT_EQ(app.stores.SECONDARYVAL[0][1], QStringLiteral("x"));
    EXPECT_EQ(app.stores.NUM2NDVALS, 2);  // the last non-empty slot-0 value
    EXPECT_EQ(app.stores.CLOPT, 3);
    EXPECT_EQ(app.stores.integers[CORVANE_I70_Ntransition_on_off], 0);
    EXPECT_EQ(app.stores.integers[CORVANE_I71_NPrestrain_on_off], 0);
    EXPECT_EQ(app.grids[GridId::InitCrackGrid].text(0, 1), QStringLiteral("25"));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Unknown line in SCN file: NUM2NDVALS = 3 Msg#: R_SCN2")});
    EXPECT_TRUE(app.ReCalcLbl);

    const QByteArray before = modelDigest(app);
    EXPECT_FALSE(read(header().line("SECONDARYVAL:109 = 1")));
    EXPECT_EQ(modelDigest(app), before);
}

TEST_F(LegacyScenario, ResultsTableAndDetailsBlocksAndRecordsAreRead)
{
    LegacyFile f = header();
    const QByteArray table = "a\tb\r\nc\td\r\nextra\r\n";
    f.line("RESULTSCONSTANTLEN = " + QByteArray::number(table.size()))
        .append(table)
        .raw<std::int16_t>(1)
        .raw<std::int16_t>(1);
    f.line("RESULTSCALCULATED = 45356.5");
    f.line("OUTPUTRECORDCNT = 2");
    appendRecord(f, {});
    appendRecord(f, {.piv = 3.0, .bigArrays = false});
    const QByteArray info = "first\r\nsecond";
    f.line("RESULTSINFOLEN = " + QByteArray::number(info.size())).append(info);
    f.line("RESULTSCOMPLETE = -1");
    ASSERT_TRUE(read(f)) << sink.texts().join(u'\n').toStdString();

    const GridTable& t = app.grids[GridId::RESULTSCONSTANT];
    ASSERT_EQ(t.rowCount(), 2);
    ASSERT_EQ(t.columnCount(), 2);
    EXPECT_EQ(t.text(1, 1), QStringLiteral("d"));
    EXPECT_EQ(app.results.RESULTSINFO, QStringLiteral("first\r\nsecond"));
    ASSERT_EQ(app.OutputRecordCount, 2);
    EXPECT_FALSE(app.ReCalcLbl);

    const ResultsRecord& r = app.results.OutputRecord[1];
    EXPECT_EQ(r.SIV2, 7.0);
    EXPECT_EQ(r.PIVNAME, QStringLiteral("PIV(1) h (1.5)"));
    EXPECT_EQ(r.OUTPUTS[99], 109.0);
    EXPECT_EQ(r.LFLAG, (std::array<std::int32_t, 3>{2, 0, 0}));
    EXPECT_EQ(r.DAMAGELENGTH[static_cast<std::size_t>(corvane_damage_index(2, 1))], 1.5);  // first index fastest
    EXPECT_EQ(r.ASSESSPOINT[static_cast<std::size_t>(corvane_assess_point_index(2, 1, 3, 3, 1000))], 0.75);
    EXPECT_EQ(std::count(r.ASSESSPOINT.begin(), r.ASSESSPOINT.end(), 0.0), 72000 - 1);
    EXPECT_EQ(r.FACCURVES.back(), 14400.0);
    EXPECT_EQ(r.NTPOINTS[11], 40);
    EXPECT_EQ(r.carryText(14), QStringLiteral("2"));
    EXPECT_FALSE(r.CARRYVALUE[13].isValid());
    EXPECT_EQ(r.FADDETAILS, QStringLiteral("details\r\nline 2"));
    EXPECT_EQ(app.results.OutputRecord[2].PIV, 3.0);
    EXPECT_EQ(app.results.OutputRecord[2].DAMAGEHEIGHT.size(), 3000u);
}

TEST_F(LegacyScenario, ARecordOneWithoutItsCountOrSlot20DropsTheResults)
{
    for (const RecordSpec& spec : {RecordSpec{.slot14 = ""}, RecordSpec{.carryUpper = 19}}) {
        LegacyFile f = header();
        f.line("OUTPUTRECORDCNT = 1");
        appendRecord(f, spec);
        f.line("ANALYSISTITLE = after the records");
        ASSERT_TRUE(read(f));
        EXPECT_EQ(app.OutputRecordCount, 0);
        EXPECT_EQ(app.stores.ANALYSISTITLE, QStringLiteral("legacy"));
        EXPECT_TRUE(app.ReCalcLbl);
    }
}

TEST_F(LegacyScenario, OnlyAHundredRecordsAreKept)
{
    LegacyFile f = header();
    f.line("OUTPUTRECORDCNT = 101");
    for (int i = 1; i <= 101; ++i) {
        appendRecord(f, {.piv = double(i), .bigArrays = false});
    }
    f.line("PIVMASK = after the records");
    ASSERT_TRUE(read(f));
    EXPECT_EQ(app.OutputRecordCount, 100);
    EXPECT_EQ(app.results.OutputRecord[100].PIV, 100.0);
    EXPECT_EQ(sink.texts(),
              QStringList{QStringLiteral(
                  "Unable to load all results outputs, array too small, trying to continue.  Error#SR009")});
    EXPECT_EQ(app.stores.PIVMASK, QStringLiteral("after the records"));
}

TEST_F(LegacyScenario, OversizedLengthsAndDimensionsAreRefusedWithoutAllocating)
{
    // Records that do not fit: the version-1 results are dropped and the inputs read.
    for (const Dim outputs : {Dim{200, 1}, Dim{100, 0}, Dim{2147483647, 1}, Dim{-5, 1}}) {
        LegacyFile f = header();
        f.line("OUTPUTRECORDCNT = 1");
        appendRecord(f, {.outputs = outputs});
        ASSERT_TRUE(read(f)) << outputs.count;
        EXPECT_EQ(app.OutputRecordCount, 0);
        EXPECT_EQ(app.stores.ANALYSISTITLE, QStringLiteral("legacy"));
    }
    LegacyFile cut = header();
    cut.line("OUTPUTRECORDCNT = 1").raw(1.0).raw(2.0).raw(3.0).raw(4.0).raw<std::int16_t>(1).raw<std::int16_t>(1);
    cut.raw<std::uint16_t>(65535).append("short");
    ASSERT_TRUE(read(cut));
    EXPECT_EQ(app.OutputRecordCount, 0);

    // Results blocks that run past the file or dimension a huge table: the inputs are read, the results
    // dropped and marked for recalculation, with a message that says so.
    for (const LegacyFile& damaged :
         {header().line("RESULTSCONSTANTLEN = 2000000000").append("abc"),
          header().line("RESULTSCONSTANTLEN = 0").raw<std::int16_t>(32767).raw<std::int16_t>(32767),
          header().line("RESULTSINFOLEN = 99").append("short")}) {
        app.stores.ANALYSISTITLE = QStringLiteral("current");
        app.OutputRecordCount = 1;
        sink.clear();
        ScenarioReadOutcome outcome;
        ASSERT_TRUE(ReadScenarioFile(app, write(damaged.bytes, "old.qvr"), &outcome));
        EXPECT_TRUE(outcome.resultsDropped);
        EXPECT_EQ(app.stores.ANALYSISTITLE, QStringLiteral("legacy"));
        EXPECT_EQ(app.OutputRecordCount, 0);
        EXPECT_TRUE(app.ReCalcLbl);
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_TRUE(sink.messages[0].text.endsWith(QStringLiteral("Msg#: R_SCN5"))) << sink.texts()[0].toStdString();
    }
}

TEST_F(LegacyScenario, AnOldProgramVersionReadsNoRecordsAndStopsThere)
{
    LegacyFile f = header("V3.90.25");
    f.line("OUTPUTRECORDCNT = 1");
    appendRecord(f, {});
    f.line("ANALYSISTITLE = after");
    ASSERT_TRUE(read(f));
    EXPECT_EQ(app.OutputRecordCount, 0);
    EXPECT_EQ(app.stores.ANALYSISTITLE, QStringLiteral("legacy"));

    LegacyFile table = header();
    table.line("RESULTSCONSTANTLEN = 3").append("a\tb").raw<std::int16_t>(-1).raw<std::int16_t>(4);
    ASSERT_TRUE(read(table));
    EXPECT_EQ(app.grids[GridId::RESULTSCONSTANT].rowCount(), 0);
    EXPECT_EQ(app.grids[GridId::RESULTSCONSTANT].columnCount(), 5);
}

// Every scenario file, of either version, holds the records count after its inputs: a file without the
// version line that ends before it was cut short (a version-2 file that lost its first lines too), and
// its missing inputs would take the previous scenario's values. The reader says so.
TEST_F(LegacyScenario, AFileEndingBeforeItsRecordsCountWasCutShort)
{
    ScenarioReadOutcome outcome;
    ASSERT_TRUE(ReadScenarioFile(app, write(header().line("OUTPUTRECORDCNT = 0").bytes, "old.qvr"), &outcome));
    EXPECT_TRUE(outcome.complete());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.texts().join(u'\n').toStdString();

    const QByteArray cut = "ANALYSISTITLE = pipe\r\nPROPERTIES:0 = \r\nInitCrackGrid:0 =3\t25\t\t\t\r\n";
    ASSERT_TRUE(ReadScenarioFile(app, write(cut, "cut.qvr"), &outcome));
    EXPECT_FALSE(outcome.ended);
    EXPECT_FALSE(outcome.complete());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].text.endsWith(QStringLiteral("Msg#: R_SCN6"))) << sink.texts()[0].toStdString();
}

}  // namespace
