// Named values and the five named checks.
#include <gtest/gtest.h>
#include "corvane.h"

#include "model/named_values.hpp"
#include "model_fixture.hpp"

using namespace corvane;
using corvane_test::ModelTest;

namespace {

// Resolves names against the app's stores and grids, and compares the collected messages with the
// exact wording expected.
class NamedValues : public ModelTest {
protected:
    // GetNamedValue replaces the text in place. A name it cannot resolve comes back unchanged, so
    // a result equal to the name means failure.
    QString resolve(const QString& name, double test = 0)
    {
        QString text = name;
        GetNamedValue(app, text, test);
        return text;
    }
    // Two spaces stand before Err#, and the messages are compared literally.
    QString gv(const QString& name, const char* code) const
    {
        return u"Error evaluating value: "_qs + name + u"  Err# "_qs + QString::fromLatin1(code);
    }
};

TEST_F(NamedValues, StoreNamesByIndexOrSuffix)
{
    // A stored property comes back as its text, with the trailing zero of 2.50 intact; no number
    // is formed on the way.
    app.stores.properties[CORVANE_P05_sigo] = u"2.50"_qs;
    app.stores.properties[12] = u"7"_qs;
    app.stores.properties[CORVANE_P101_ttclad] = u"3.2"_qs;
    app.stores.integers[CORVANE_I11_nccode] = 7;
    EXPECT_EQ(resolve(u"properties(5)"_qs), u"2.50"_qs);
    EXPECT_EQ(resolve(u"integers(11)"_qs), u"7"_qs);
    // While the clad switch is 0 this name gives 0, even though a clad value is stored. The same
    // name gives 3.2 once the switch is 1.
    EXPECT_EQ(resolve(u"ifcladproperty(101)"_qs), u"0"_qs);
    app.stores.integers[CORVANE_I34_Nclad] = 1;
    EXPECT_EQ(resolve(u"ifcladproperty(101)"_qs), u"3.2"_qs);
    EXPECT_EQ(resolve(u"properties:12"_qs), u"7"_qs);
    // The suffix serves as the property's index and also becomes the current grid row, which later
    // names without a suffix may read.
    EXPECT_EQ(app.stores.CurrentGridRow, 12);
    EXPECT_EQ(resolve(u"0"_qs), u"0"_qs);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(NamedValues, UnknownAndUnreadableNamesAreReportedAndStayAfterClosingTheProgressDialog)
{
    int closed = 0;
    app.unloadProgressDialog = [&] { ++closed; };
    // Bounds are inclusive, so this grid has rows 0 and 1, and cycles:2 asks for the row just past
    // the end.
    app.grids[GridId::LoadServiceGrid].redim(1, 6);
    // The first five names are known but their index or row is out of range, which gives GV02; the
    // last two are not known, which gives GV01. 40000 is also more than a 16-bit integer holds.
    const QString names[] = {u"properties(301)"_qs, u"integers(101)"_qs, u"properties(-1)"_qs,
                             u"integers(40000)"_qs, u"cycles:2"_qs, u"nosuchname"_qs, u"nosuch:9"_qs};
    for (const QString& name : names) {
        EXPECT_EQ(resolve(name), name);
    }
    EXPECT_EQ(messages(), (QStringList{gv(names[0], "GV02"), gv(names[1], "GV02"), gv(names[2], "GV02"),
                                       gv(names[3], "GV02"), gv(names[4], "GV02"), gv(names[5], "GV01"),
                                       gv(names[6], "GV01")}));
    // The dialog is closed once for each failed name.
    EXPECT_EQ(closed, 7);
    EXPECT_EQ(app.stores.CurrentGridRow, 9);  // the suffix is taken before the name is looked up
}

TEST_F(NamedValues, ASecondaryValueStandsInForItsElementWhileSecondaryValuesAreConverted)
{
    app.stores.properties[CORVANE_P63_height] = u"stored"_qs;
    // Positions 1 and 2 both name element 63. The value comes from SECONDARYVAL[1], so the first
    // match is used, and SecondaryValueIndex 2 picks its third entry.
    app.stores.SivControlVarNum = {0, 63, 63, 0, 0, 0};
    app.stores.SECONDARYVAL[1] = {u"a"_qs, u"b"_qs, u"third"_qs};
    app.SecondaryValueIndex = 2;
    // Outside the conversion mode the stored property is still the answer, although the secondary
    // values are already in place.
    EXPECT_EQ(resolve(u"properties(63)"_qs), u"stored"_qs);
    const ModeGuard convertingSecondary(app.ConvertingSecondaryValues);
    EXPECT_EQ(resolve(u"properties(63)"_qs), u"third"_qs);
    EXPECT_EQ(resolve(u"ifcladproperty(63)"_qs), u"0"_qs);
    // The list has three entries, so index 9 is an error. It does not fall back to the stored
    // text.
    app.SecondaryValueIndex = 9;
    EXPECT_EQ(resolve(u"properties(63)"_qs), u"properties(63)"_qs);
    EXPECT_EQ(messages(), QStringList{gv(u"properties(63)"_qs, "GV02")});
}

TEST_F(NamedValues, GridCellsByExplicitRowAndByTheCurrentRow)
{
    GridTable& service = app.grids[GridId::LoadServiceGrid];
    service.redim(5, 6);
    service.setCell(4, 3, u"1.50"_qs);
    service.setCell(0, 6, u"1000"_qs);
    GridTable& install = app.grids[GridId::LoadInstallGrid];
    install.redim(2, 6);
    install.setCell(2, 0, u"-3.25"_qs);
    install.setCell(2, 6, u"12e3"_qs);
    app.grids[GridId::MaterialInstallGrid].redim(3, 1);
    app.grids[GridId::MaterialInstallGrid].setCell(3, 1, u"0.002"_qs);
    app.grids[GridId::MaterialInstallGrid].setCell(0, 1, u"0"_qs);
    app.grids[GridId::LoadRatchetStressGrid].redim(4, 5);
    app.grids[GridId::LoadRatchetStressGrid].setCell(4, 5, u"2.0"_qs);
    app.stores.stressvservicevclad = 412.5;

    app.stores.CurrentGridRow = 4;
    // The current-row name turns the cell into a number and gives 1.5, while the suffixed name
    // below returns the cell's text, 1.50. The ratchet name reads the current row too but keeps
    // the text 2.0.
    EXPECT_EQ(resolve(u"ssmaxvtension"_qs), u"1.5"_qs);
    EXPECT_EQ(resolve(u"ssmaxratchet_pressure"_qs), u"2.0"_qs);
    EXPECT_EQ(resolve(u"ssmax_tension:4"_qs), u"1.50"_qs);
    EXPECT_EQ(resolve(u"cycles"_qs), u"1000"_qs);  // no suffix: row 0
    EXPECT_EQ(app.stores.CurrentGridRow, 4);
    // Without a suffix this reads row 0 and not the current row 4, which this grid does not have.
    EXPECT_EQ(resolve(u"plstrain_reel"_qs), u"0"_qs);
    EXPECT_EQ(resolve(u"plstrain_reel:3"_qs), u"0.002"_qs);
    EXPECT_EQ(app.stores.CurrentGridRow, 3);
    // The suffix moves the current row to 1 first, and the name then reads that row.
    EXPECT_EQ(resolve(u"ssminvtension:1"_qs), u"0"_qs);  // an empty cell of the current row
    EXPECT_EQ(resolve(u"stressvservicevclad"_qs), u"412.5"_qs);

    // The installation spectrum's current-row names read LoadInstallGrid like their service counterparts.
    app.stores.CurrentGridRow = 2;
    EXPECT_EQ(resolve(u"ssmininstallvtension"_qs), u"-3.25"_qs);
    // The cell holds 12e3, so the result shows that exponents are read and written out in full.
    EXPECT_EQ(resolve(u"cyclesvinstall"_qs), u"12000"_qs);
    EXPECT_EQ(resolve(u"ssmaxinstallvtension"_qs), u"0"_qs);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(NamedValues, NamedChecksOnThePipeAndFlawGeometry)
{
    struct Case {
        const char16_t* check;
        int crackCode, option;
        const char16_t *wall, *height, *length, *offset;
        double test;
        double expected;  // -1 passes, 0 fails
    };
    // Most rows come in pairs on either side of a limit. With h 10, an offset of 0.555 fails
    // YOFFSETCHKMIN and 0.56 passes. For YOFFSETCHKMAX the limit is 20 - 10.555 = 9.445, so 9
    // passes and 10 fails, while option 8 accepts 19. A length of 0 passes ASPECTCK1.
    const Case cases[] = {
        {u"GBSCFCHECK", 3, 1, u"10", u"", u"", u"", 10, -1},
        {u"GBSCFCHECK", 3, 1, u"10", u"", u"", u"", 9.99, 0},
        {u"CRACKHCHK", 3, 1, u"3.3", u"", u"", u"", 2.97, -1},  // 0.9 x 3.3 to 15 digits
        {u"CRACKHCHK", 4, 1, u"3.3", u"", u"", u"", 2.98, 0},
        {u"CRACKHCHK", 7, 1, u"20", u"", u"", u"1", 17.993, -1},  // 0.947 x 19 below 18 x 1
        {u"CRACKHCHK", 7, 1, u"20", u"", u"", u"1", 17.994, 0},
        {u"CRACKHCHK", 8, 1, u"20", u"", u"", u"", 0.001, 0},
        {u"ASPECTCK1", 7, 1, u"20", u"5", u"0", u"", 0, -1},
        {u"ASPECTCK1", 7, 1, u"20", u"5", u"2", u"", 0, 0},
        {u"ASPECTCK1", 3, 1, u"20", u"5", u"2", u"", 0, 0},
        {u"ASPECTCK1", 3, 1, u"20", u"2", u"2", u"", 0, -1},
        {u"YOFFSETCHKMIN", 7, 9, u"20", u"10", u"", u"0", 0, 0},
        {u"YOFFSETCHKMIN", 7, 1, u"20", u"10", u"", u"0.555", 0, 0},
        {u"YOFFSETCHKMIN", 7, 1, u"20", u"10", u"", u"0.56", 0, -1},
        {u"YOFFSETCHKMIN", 3, 1, u"20", u"10", u"", u"0", 0, -1},
        {u"YOFFSETCHKMAX", 7, 1, u"20", u"10", u"", u"9", 0, -1},
        {u"YOFFSETCHKMAX", 7, 1, u"20", u"10", u"", u"10", 0, 0},
        {u"YOFFSETCHKMAX", 7, 8, u"20", u"10", u"", u"19", 0, -1},
    };
    for (const Case& c : cases) {
        // Each pass sets all the inputs, so no case depends on the one before. The last case
        // leaves crack code 7, wall 20 and height 10 for the clad checks below the loop.
        app.stores.integers[CORVANE_I11_nccode] = static_cast<std::int16_t>(c.crackCode);
        app.stores.integers[CORVANE_I02_ioption] = static_cast<std::int16_t>(c.option);
        app.stores.properties[CORVANE_P67_www] = QString::fromUtf16(c.wall);
        app.stores.properties[CORVANE_P63_height] = QString::fromUtf16(c.height);
        app.stores.properties[CORVANE_P64_twob] = QString::fromUtf16(c.length);
        app.stores.properties[CORVANE_P70_yyyshift] = QString::fromUtf16(c.offset);
        const QString check = QString::fromUtf16(c.check);
        EXPECT_EQ(EvaluateCheck(app, check, c.test), c.expected)
            << check.toStdString() << " code " << c.crackCode << " test " << c.test;
    }
    // The clad layer counts in T for a clad pipe only: y 11 against 20 or 22 less 1.0555 h.
    app.stores.integers[CORVANE_I02_ioption] = 1;
    app.stores.properties[CORVANE_P70_yyyshift] = u"11"_qs;
    app.stores.properties[CORVANE_P101_ttclad] = u"2"_qs;
    // The clad thickness of 2 is stored but not counted yet: 11 is above 20 - 10.555 = 9.445 and
    // fails. With the clad switch on, the limit is 22 - 10.555 = 11.445 and the same offset
    // passes.
    EXPECT_EQ(EvaluateCheck(app, u"YOFFSETCHKMAX"_qs, 0), 0);
    app.stores.integers[CORVANE_I34_Nclad] = 1;
    EXPECT_EQ(EvaluateCheck(app, u"YOFFSETCHKMAX"_qs, 0), -1);
    // The total is now 22, so 21.9 falls short, though it would clear the bare wall of 20.
    EXPECT_EQ(EvaluateCheck(app, u"GBSCFCHECK"_qs, 21.9), 0);
    EXPECT_EQ(EvaluateCheck(app, u"NOSUCHCHECK"_qs, 0), 0);
    // This is the sole message of the whole test, so a check that merely fails returns 0 without
    // reporting anything.
    EXPECT_EQ(messages(), QStringList{u"Error evaluating value: NOSUCHCHECK  Err# GV01"_qs});
}

// The counts an option's run can take: at most 1000 service periods, 998 in the allowable-flaw options 8
// and 9; at most 32767 repeats of a single ratchet cycle, 1000 in option 11 and 990 in option 12 (a
// detailed table of cycles does not use the count). They need no flaw geometry.
TEST_F(NamedValues, NamedChecksOnTheCountsTheRunsTake)
{
    struct Case {
        const char16_t* check;
        int option, nrepeat;
        double test;
        double expected;  // -1 passes, 0 fails
    };
    // The limits are tried at the last accepted count and the first refused one, such as 998 and
    // 999 in option 8. With nrepeat 1 the cycles come from the detailed table, so 5000 passes in
    // options 11 and 12.
    const Case cases[] = {
        {u"PERIODSCHK", 1, 0, 1000, -1}, {u"PERIODSCHK", 5, 0, 1001, 0}, {u"PERIODSCHK", 8, 0, 998, -1},
        {u"PERIODSCHK", 8, 0, 999, 0},   {u"PERIODSCHK", 9, 0, 1000, 0}, {u"PERIODSCHK", 3, 0, 999, -1},
        {u"REPEATSCHK", 10, 0, 32767, -1}, {u"REPEATSCHK", 10, 0, 32768, 0}, {u"REPEATSCHK", 11, 0, 1000, -1},
        {u"REPEATSCHK", 11, 0, 1001, 0},   {u"REPEATSCHK", 11, 0, 5000, 0},  {u"REPEATSCHK", 12, 0, 990, -1},
        {u"REPEATSCHK", 12, 0, 991, 0},    {u"REPEATSCHK", 12, 1, 5000, -1}, {u"REPEATSCHK", 11, 1, 5000, -1},
    };
    // A wall that cannot be read would cause an error in a check that needs it, so the empty
    // message list shows that these checks leave the geometry alone.
    app.stores.properties[CORVANE_P67_www] = u"not a number"_qs;
    for (const Case& c : cases) {
        app.stores.integers[CORVANE_I02_ioption] = static_cast<std::int16_t>(c.option);
        app.stores.integers[CORVANE_I65_Nrepeat] = static_cast<std::int16_t>(c.nrepeat);
        const QString check = QString::fromUtf16(c.check);
        EXPECT_EQ(EvaluateCheck(app, check, c.test), c.expected)
            << check.toStdString() << " option " << c.option << " test " << c.test;
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(NamedValues, AnArithmeticFaultInACheckFailsItWithGv02)
{
    app.stores.integers[CORVANE_I11_nccode] = 3;
    app.stores.properties[CORVANE_P63_height] = u"1E+300"_qs;  // h / L overflows
    app.stores.properties[CORVANE_P64_twob] = u"1E-300"_qs;
    app.stores.properties[CORVANE_P67_www] = u"20"_qs;
    for (const QString& check : {u"ASPECTCK1"_qs, u"CRACKHCHK"_qs, u"GBSCFCHECK"_qs}) {
        // Cleared for each check so that the list compared below holds just its own message.
        sink.clear();
        // ASPECTCK1 gets a usable wall, so its fault can come from h / L alone: 1E+300 over 1E-300
        // is 1E+600, far above the largest double, about 1.8E+308. The other two get a wall that
        // is itself too large for a double.
        app.stores.properties[CORVANE_P67_www] = check == u"ASPECTCK1" ? u"20"_qs : u"1E+999"_qs;
        EXPECT_EQ(EvaluateCheck(app, check, 1), 0) << check.toStdString();
        EXPECT_EQ(messages(), QStringList{u"Error evaluating value: "_qs + check + u"  Err# GV02"_qs});
    }
}

}  // namespace
