#include "scenario_test_support.hpp"
#include "corvane.h"

#include <QLocale>

#include "model/scenario_format.hpp"
#include "support/file_size_limit.hpp"
#include "support/late_write_error.hpp"
#include "text/text_file.hpp"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;
using corvane_test::modelDigest;
using corvane_test::ScenarioFileTest;

namespace {

// A record as a calculation leaves it, with some FAD curve and assessment entries when `fad`.
ResultsRecord sampleRecord(int i, bool fad)
{
    ResultsRecord r;
    r.PIV = 1.5 * i;
    r.PIV2 = 25;
    r.SIV = 0.1 / 3;
    r.PIVCNT = static_cast<std::int16_t>(i);
    r.SIVCNT = 1;
    r.PIVNAME = QStringLiteral("PIV(%1) h (%2)").arg(i).arg(1.5 * i);
    r.SIVNAME = QStringLiteral("None");
    r.FLAWID = QStringLiteral("FADPlt:25");
    r.FADDETAILS = QStringLiteral("Stage 1\r\nLr = 0.5, Kr = 0.3\r\n");
    r.LSTOP = 2;
    r.EXTRAPIV = 0.12;
    for (int k = 0; k < 100; ++k) {
        r.OUTPUTS[static_cast<std::size_t>(k)] = k * 1e-7 + i;
    }
    r.LIFE = {25, 0, 0};
    r.LCODE = {3, 0, 0};
    r.LFLAG = {2, 0, 0};
    for (int block = 1; block <= 1000; ++block) {
        r.DAMAGEHEIGHT[static_cast<std::size_t>(corvane_damage_index(1, block))] = block * 0.25;
    }
    r.DAMAGELENGTHINSTALL[static_cast<std::size_t>(corvane_damage_index(3, 1000))] = -2.5e-12;
    r.NTRANS = {1, 0, 0, 0};
    r.NTCODE[0] = 3;
    r.NTPOINTS[0] = 40;
    if (fad) {
        r.FACCURVES[static_cast<std::size_t>(corvane_fac_curves_index(1, 1, 1, 1, 1, 2))] = 0.25;
        r.FACCURVES[static_cast<std::size_t>(corvane_fac_curves_index(2, 1, 1, 1, 1, 1))] = 1.0;
        r.ASSESSPOINT[static_cast<std::size_t>(corvane_assess_point_index(1, 2, 1, 3, 1000))] = 0.75;
        r.VALSMAX[static_cast<std::size_t>(corvane_vals_max_index(4, 2, 3, 3))] = 1.2;
    }
    r.CARRYVALUE[0] = QStringLiteral("not saved");
    r.CARRYVALUE[7] = QStringLiteral(" 3");
    r.CARRYVALUE[14] = 1.0;
    r.CARRYVALUE[18] = QStringLiteral("MPa");
    return r;
}

class ScenarioRoundTrip : public ScenarioFileTest {
protected:
    void SetUp() override
    {
        ScenarioFileTest::SetUp();
        app.PGMVERSION = programVersionText();
        app.stores.properties[CORVANE_P69_pipeOD] = QStringLiteral("323.9");
        app.stores.properties[CORVANE_P05_sigo] = QStringLiteral("a=b");
        app.stores.integers[CORVANE_I02_ioption] = 1;
        app.stores.integers[CORVANE_I11_nccode] = 3;
        app.stores.integers[CORVANE_I70_Ntransition_on_off] = 1;  // as every version-2 read leaves them
        app.stores.integers[CORVANE_I71_NPrestrain_on_off] = 1;
        app.stores.PIVSTEPS = 25;
        app.stores.NUMTOBARPLOT = 5;
        app.stores.ANALYSISTITLE = QStringLiteral("Title with\r\na break");
        app.stores.SECONDARYVAL[1][0] = QStringLiteral(" 7 ");
        app.grids[GridId::InitCrackGrid].redim(0, 3);
        app.grids[GridId::InitCrackGrid].setCell(0, 0, 3.0);
        app.grids[GridId::InitCrackGrid].setCell(0, 1, QStringLiteral("25"));
        app.grids[GridId::RESULTSCONSTANT].redim(1, 2);
        app.grids[GridId::RESULTSCONSTANT].setCell(1, 2, QStringLiteral("x"));
        app.results.RESULTSERRORS = QStringLiteral("first\r\nsecond");
        app.results.RESULTSINFO = QStringLiteral("details\r\n");
        app.AUTOERROR = QStringLiteral("m1\r\nm2\r\n");
        for (int i = 1; i <= 3; ++i) {
            app.results.OutputRecord[i] = sampleRecord(i, i != 2);
        }
        app.OutputRecordCount = 3;
        app.ResultsCalculated = toDayCount(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        app.DataChanged = 0;
    }
};

TEST_F(ScenarioRoundTrip, ThreeRecordsWithSparseFadEntriesComeBackAndWriteTheSameBytes)
{
    const QString first = path("first.qvr");
    ASSERT_TRUE(WriteScenarioFile(app, first));
    const QByteArray written = bytes(first);
    const QList<QByteArray> lines = written.split('\n');
    EXPECT_EQ(lines.front(), "QVRVERSION = 2\r");
    EXPECT_TRUE(written.endsWith("RESULTSINFO = details`@\r\nRESULTSCOMPLETE = -1\r\n"));
    EXPECT_TRUE(written.contains("\r\nAUTOERROR = m1\tm2\t\r\n"));
    EXPECT_TRUE(written.contains("\r\nANALYSISTITLE = Title with a break\r\n"));
    EXPECT_TRUE(written.contains("\r\nInitCrackGrid:0 =3\t25\t\t\t\r\n"));
    EXPECT_TRUE(written.contains("\r\nSECONDARYVAL:1 = 7\t\t\t\t\t\t\t\t\t\r\n"));
    EXPECT_TRUE(written.contains("\r\nRESULTSCONSTANTDIM = 1\t2\r\nRESULTSCONSTANT:0 =\t\t\t\r\n"));
    EXPECT_TRUE(written.contains("\r\nOUTPUTRECORDCNT = 3\r\nOUTPUTREC = 1\r\n"));
    EXPECT_TRUE(written.contains("\r\nOUTRECCOMPLETE = 3\r\nRESULTSINFO"));
    EXPECT_TRUE(written.contains("\r\nOUTPUTREC_CARRYVALUE:7 =  3\r\n"));
    EXPECT_FALSE(written.contains("OUTPUTREC_CARRYVALUE:0"));
    EXPECT_TRUE(written.contains("\r\nOUTPUTREC_FADDETAILS = Stage 1`@Lr = 0.5, Kr = 0.3`@\r\n"));
    // Sparse lines: first index slowest, no blanks around "=", none for the record without FAD output.
    const qsizetype a = written.indexOf("OUTPUTREC_FACCURVES:1:1:1:1:1:2=0.25\r\n");
    const qsizetype b = written.indexOf("OUTPUTREC_FACCURVES:2:1:1:1:1:1=1\r\n");
    EXPECT_GE(a, 0);
    EXPECT_GT(b, a);
    EXPECT_EQ(written.count("OUTPUTREC_FACCURVES:"), 4);
    EXPECT_EQ(written.count("OUTPUTREC_ASSESSPOINT:1:2:1:3:1000=0.75\r\n"), 2);
    EXPECT_EQ(written.count("OUTPUTREC_VALSMAX:4:2:3:3=1.2\r\n"), 2);
    const qsizetype second = written.indexOf("OUTPUTREC = 2\r\n");
    const qsizetype third = written.indexOf("OUTPUTREC = 3\r\n");
    EXPECT_FALSE(written.mid(second, third - second).contains("OUTPUTREC_FACCURVES"));
    EXPECT_TRUE(written.contains("\r\nOUTPUTREC_LCODE:1 = 3\r\nOUTPUTREC_LFLAG:1 = 2\r\nOUTPUTREC_LCODE:2 = 0\r\n"));

    AppState copy(sink);
    ASSERT_TRUE(ReadScenarioFile(copy, first));
    EXPECT_EQ(copy.OutputRecordCount, 3);
    for (int i = 1; i <= 3; ++i) {
        ResultsRecord expected = app.results.OutputRecord[i];
        expected.SIV2 = 0;
        expected.CARRYVALUE[0] = QVariant();
        expected.CARRYVALUE[7] = QStringLiteral("3");
        expected.CARRYVALUE[14] = QStringLiteral("1");
        ResultsRecord got = copy.results.OutputRecord[i];
        for (std::size_t k = 0; k < 100; ++k) {  // 15 significant digits
            EXPECT_NEAR(got.OUTPUTS[k], expected.OUTPUTS[k], 1e-14 * std::abs(expected.OUTPUTS[k]));
        }
        EXPECT_NEAR(got.SIV, expected.SIV, 1e-16);
        got.OUTPUTS = expected.OUTPUTS;
        got.SIV = expected.SIV;
        EXPECT_EQ(got, expected) << "record " << i;
    }
    EXPECT_EQ(copy.stores.properties[CORVANE_P05_sigo], QStringLiteral("a=b"));
    EXPECT_EQ(copy.stores.SECONDARYVAL[1][0], QStringLiteral("7"));
    EXPECT_EQ(copy.AUTOERROR, app.AUTOERROR);
    EXPECT_EQ(copy.results.RESULTSERRORS, app.results.RESULTSERRORS);
    EXPECT_EQ(copy.results.RESULTSINFO, app.results.RESULTSINFO);
    EXPECT_EQ(copy.grids[GridId::RESULTSCONSTANT].text(1, 2), QStringLiteral("x"));
    EXPECT_EQ(copy.grids[GridId::InitCrackGrid].text(0, 0), QStringLiteral("3"));
    EXPECT_EQ(copy.ResultsCalculated, app.ResultsCalculated);
    EXPECT_FALSE(copy.ReCalcLbl);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.texts().join(u'\n').toStdString();

    // Written again, the file differs only where the reader dropped a leading blank.
    copy.PGMVERSION = app.PGMVERSION;
    const QString again = path("again.qvr");
    ASSERT_TRUE(WriteScenarioFile(copy, again));
    QByteArray expected = written;
    expected.replace("OUTPUTREC_CARRYVALUE:7 =  3", "OUTPUTREC_CARRYVALUE:7 = 3");
    EXPECT_EQ(bytes(again), expected) << corvane_test::firstDifference(bytes(again), expected);
}

TEST_F(ScenarioRoundTrip, StaleResultsAreNotSavedAndANoResultsTimeIsAnEmptyValue)
{
    app.DataChanged = app.ResultsCalculated + 0.001;
    ASSERT_TRUE(WriteScenarioFile(app, path("stale.qvr")));
    const QByteArray written = bytes(path("stale.qvr"));
    EXPECT_TRUE(written.contains("\r\nOUTPUTRECORDCNT = 0\r\nRESULTSINFO = details`@\r\n"));
    EXPECT_EQ(app.OutputRecordCount, 0);
    EXPECT_EQ(app.results.RESULTSINFO, QStringLiteral("details\r\n"));

    app.ResultsCalculated = 0;
    ASSERT_TRUE(WriteScenarioFile(app, path("none.qvr")));
    EXPECT_TRUE(bytes(path("none.qvr")).contains("\r\nRESULTSCALCULATED = \r\nRESULTSANALYSISTYPE"));
}

TEST_F(ScenarioRoundTrip, PendingGridEditsOfLoadedScreensAreSavedWithTheirTables)
{
    QList<int> committed;
    app.scenarioHooks.commitGridEdits = [&](int screen) {
        committed.append(screen);
        if (screen == 1) {
            app.grids[GridId::InitCrackGrid].setCell(0, 1, QStringLiteral("30"));
        }
    };
    app.GeometryLoaded = true;
    app.MaterialLoaded = true;
    ASSERT_TRUE(WriteScenarioFile(app, path("edits.qvr")));
    EXPECT_EQ(committed, (QList<int>{1, 3}));
    EXPECT_TRUE(bytes(path("edits.qvr")).contains("\r\nInitCrackGrid:0 =3\t30\t\t\t\r\n"));
}

TEST_F(ScenarioRoundTrip, RealsUseAFullStopUnderACommaLocaleAndCommaRecordRealsRead)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    app.results.OutputRecord[1].PIV = 1.5;
    ASSERT_TRUE(WriteScenarioFile(app, path("de.qvr")));
    const QByteArray written = bytes(path("de.qvr"));
    EXPECT_TRUE(written.contains("\r\nOUTPUTREC_PIV = 1.5\r\n"));
    EXPECT_TRUE(written.contains("\r\nRESULTSCALCULATED = 05.03.2024 14:07:09\r\n"));

    AppState copy(sink);
    QByteArray comma = written;
    comma.replace("OUTPUTREC_PIV = 1.5\r\n", "OUTPUTREC_PIV = 1,5\r\n");
    comma.replace("OUTPUTREC_DAMAGEHEIGHT:1 = 0.25\t", "OUTPUTREC_DAMAGEHEIGHT:1 = 0,25\t");
    ASSERT_TRUE(ReadScenarioFile(copy, write(comma, "comma.qvr")));
    EXPECT_EQ(copy.results.OutputRecord[1].PIV, 1.5);
    EXPECT_EQ(copy.results.OutputRecord[1].DAMAGEHEIGHT[0], 0.25);
    EXPECT_EQ(copy.ResultsCalculated, app.ResultsCalculated);
    QLocale::setDefault(previous);
}

TEST_F(ScenarioFileTest, MinimalFileTakesItsDefaultsAndStopsAtAnEmptyRecordCount)
{
    app.stores.integers[CORVANE_I70_Ntransition_on_off] = 0;
    app.stores.properties[CORVANE_P09_aj1] = QStringLiteral("kept");
    int navigation = 0;
    bool fad = true;
    app.scenarioHooks.updateNavigationState = [&] { ++navigation; };
    app.scenarioHooks.showFadCommands = [&](bool shown) { fad = shown; };
    const QString p = writeV2(
        "PIVSTEPS = 0\r\n"
        "numtobarplot = -3\r\n"
        "INTEGERS:11 = 7\r\n"
        "PROPERTIES:5 = a=b\r\n"
        "PROPERTIES = again\r\n"
        "PROPERTIES:6 =   spaced \t \r\n"
        "no separator here\r\n"
        "AUTOERROR = a\tb\t\r\n"
        "RESULTSCALCULATED = \r\n"
        "OUTPUTRECORDCNT = 0\r\n"
        "RESULTSINFO = never read\r\n"
        "RESULTSCOMPLETE = -1\r\n");
    ASSERT_TRUE(ReadScenarioFile(app, p));
    EXPECT_EQ(app.stores.PIVSTEPS, 25);
    EXPECT_EQ(app.stores.NUMTOBARPLOT, 5);
    EXPECT_EQ(app.stores.CLOPT, 2);
    EXPECT_EQ(app.stores.integers[CORVANE_I70_Ntransition_on_off], 1);
    EXPECT_EQ(app.stores.integers[CORVANE_I71_NPrestrain_on_off], 1);
    EXPECT_EQ(app.stores.properties[CORVANE_P05_sigo], QStringLiteral("again"));
    EXPECT_EQ(app.stores.properties[CORVANE_P06_sy], QStringLiteral("spaced \t"));
    EXPECT_EQ(app.stores.properties[CORVANE_P09_aj1], QStringLiteral("kept"));
    EXPECT_EQ(app.stores.ANALYSISTITLE, p);
    EXPECT_EQ(app.AUTOERROR, QStringLiteral("a\r\nb\r\n"));
    EXPECT_TRUE(app.results.RESULTSINFO.isEmpty());
    EXPECT_TRUE(app.ReCalcLbl);
    EXPECT_EQ(app.grids[GridId::RESULTSCONSTANT].columnCount(), 0);
    EXPECT_EQ(navigation, 1);
    EXPECT_FALSE(fad);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(ScenarioFileTest, AnOldProgramVersionKeepsTheInputsAndDropsTheResults)
{
    ASSERT_TRUE(ReadScenarioFile(app, writeV2("INTEGERS:2 = 5\r\n"
                                              "OUTPUTRECORDCNT = 1\r\n"
                                              "OUTPUTREC = 1\r\n"
                                              "OUTRECCOMPLETE = 1\r\n"
                                              "ANALYSISTITLE = after\r\n",
                                              "V3.99.99")));
    EXPECT_EQ(app.stores.integers[CORVANE_I02_ioption], 5);
    EXPECT_EQ(app.OutputRecordCount, 0);
    EXPECT_NE(app.stores.ANALYSISTITLE, QStringLiteral("after"));
}

TEST_F(ScenarioFileTest, GridRowsFollowTheirTablesRules)
{
    QByteArray body;
    for (int r = 0; r < 102; ++r) {
        body += "MaterialServiceGrid:" + QByteArray::number(r) + " =" + QByteArray::number(400 + r) + "\t0.001\t\r\n";
        body += "LoadServiceGrid:" + QByteArray::number(r) + " =1\t2\t3\t4\t5\t6\t7\t\r\n";
    }
    body +=
        "InitCrackGrid:0 =1\t2\t3\t4\t5\t6\t\r\n"
        "InitCrackGrid:1 =\t \t\t\t\r\n"
        "InitCrackGrid:2 =3\t25\t\t\t\r\n"
        "RESULTSCOMPLETE = -1\r\n";
    ASSERT_TRUE(ReadScenarioFile(app, writeV2(body)));
    EXPECT_EQ(app.grids[GridId::MaterialServiceGrid].rowCount(), 101);
    EXPECT_EQ(app.grids[GridId::MaterialServiceGrid].text(100, 0), QStringLiteral("500"));
    EXPECT_EQ(app.grids[GridId::LoadServiceGrid].rowCount(), 102);
    const GridTable& crack = app.grids[GridId::InitCrackGrid];
    ASSERT_EQ(crack.rowCount(), 2);
    EXPECT_EQ(crack.text(0, 3), QStringLiteral("4"));
    EXPECT_EQ(crack.columnCount(), 4);
    EXPECT_EQ(crack.text(1, 1), QStringLiteral("25"));
    // The 102nd curve row is named with its reason.
    ASSERT_EQ(sink.texts().size(), 2) << sink.texts().join("\n").toStdString();
    EXPECT_TRUE(sink.texts()[0].contains(
        QStringLiteral("was not taken: MaterialServiceGrid holds at most 101 rows: MaterialServiceGrid:101 =501")))
        << sink.texts()[0].toStdString();
    EXPECT_EQ(sink.texts()[1], QStringLiteral("Possible read error for INITCrackGrid, SR031"));
}

TEST_F(ScenarioFileTest, ALineTheReaderCannotTakeLeavesTheModelAsItWas)
{
    const struct {
        const char* line;
        const char* cause;
    } cases[] = {
        {"SECONDARYVAL:1 = 1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t", "more than 9 SECONDARYVAL items"},
        {"LoadPipeGrid:0 =0\t1\t2\t", "a cell beyond the last column of LoadPipeGrid"},
        {"INTEGERS:5 = 40000", "Overflow"},
        {"PROPERTIES:301 = 1", "PROPERTIES index 301 outside 0..300"},
        {"VARIDX:70000 = 1", "Overflow"},
    };
    app.stores.ANALYSISTITLE = QStringLiteral("current scenario");
    app.grids[GridId::LoadPipeGrid].redim(0, 1);
    const QByteArray before = modelDigest(app);
    for (const auto& c : cases) {
        sink.clear();
        const QString p = writeV2("ANALYSISTITLE = replaced\r\nINTEGERS:2 = 3\r\n" + QByteArray(c.line) + "\r\n");
        EXPECT_FALSE(ReadScenarioFile(app, p)) << c.line;
        EXPECT_EQ(modelDigest(app), before) << c.line;
        ASSERT_EQ(sink.messages.size(), 1) << c.line;
        EXPECT_TRUE(sink.messages[0].text.contains(QStringLiteral("in line 5 of"))) << sink.texts()[0].toStdString();
        EXPECT_TRUE(sink.messages[0].text.contains(QLatin1String(c.cause))) << sink.texts()[0].toStdString();
    }
    sink.clear();
    EXPECT_FALSE(ReadScenarioFile(app, path("missing.qvr")));
    EXPECT_EQ(sink.texts(),
              QStringList{QStringLiteral("Corvane Scenario file, ") + path("missing.qvr") +
                          QStringLiteral(", not found or can not open.  The file was not read; the scenario "
                                         "in the program is unchanged. Msg#: R_SCN1")});
    EXPECT_EQ(modelDigest(app), before);
}

TEST_F(ScenarioFileTest, DamageInTheResultsPartDropsTheResultsAndKeepsEveryInput)
{
    const struct {
        const char* line;
        const char* cause;
    } cases[] = {
        {"RESULTSCONSTANT:0 =a\tb\tc\td\te\t", "a cell beyond the last column"},
        {"RESULTSCONSTANTDIM = 0\t9999", "column bound"},
        {"OUTPUTREC = 101", "record number 101 outside 0..100"},
        {"OUTPUTRECORDCNT = 101", "above 100"},
        {"OUTPUTREC_DAMAGEHEIGHT:1 = 1\tx\t", "is not a number"},
        {"OUTPUTREC_NTCODE:1 = 1\t2\t3\t4\t", "more than 3"},
        {"OUTPUTREC_ASSESSPOINT:1:2:3:4:5=1", "outside the record's bounds"},
        {"OUTPUTREC_FACCURVES:1:1:1=1", "outside the record's bounds"},
        {"OUTPUTREC_LIFE:99999 = 1", "outside -32768..32767"},
        // Lines of the results part not taken: the results go, the inputs stay.
        {"OUTPUTREC_PIV = 3", "OUTPUTREC_PIV is given a second time"},
        {"OUTPUTREC_OUTPUTS:1.5 = 3", "is not a whole number"},
        {"OUTPUTREC_FLAWID = a\x02", "control character 2"},
    };
    const QByteArray goodRecord =
        "OUTPUTRECORDCNT = 1\r\nOUTPUTREC = 1\r\nOUTPUTREC_PIV = 2\r\n"
        "OUTPUTREC_CARRYVALUE:14 = 1\r\n";
    for (const auto& c : cases) {
        sink.clear();
        // The damaged line stands among the records; input lines follow it and are still read.
        // A line of a key the file holds already stands in its place.
        const QByteArray line(c.line);
        const QByteArray dim = line.startsWith("RESULTSCONSTANTDIM") ? line : "RESULTSCONSTANTDIM = 0\t3";
        const QByteArray record = line.startsWith("OUTPUTRECORDCNT")
                                      ? QByteArray(goodRecord).replace("OUTPUTRECORDCNT = 1", line)
                                      : goodRecord + line + "\r\n";
        const QString p = writeV2("RESULTSCALCULATED = 45356.5\r\nANALYSISTITLE = riser\r\n" + dim +
                                  "\r\nRESULTSINFO = listing\r\n" + record +
                                  "OUTRECCOMPLETE = 1\r\nINTEGERS:2 = 3\r\nRESULTSCOMPLETE = -1\r\n");
        ScenarioReadOutcome outcome;
        ASSERT_TRUE(ReadScenarioFile(app, p, &outcome)) << c.line;
        EXPECT_TRUE(outcome.resultsDropped) << c.line;
        EXPECT_FALSE(outcome.complete());
        EXPECT_EQ(app.stores.ANALYSISTITLE, QStringLiteral("riser"));
        EXPECT_EQ(app.stores.integers[CORVANE_I02_ioption], 3) << c.line;
        EXPECT_EQ(app.OutputRecordCount, 0) << c.line;
        EXPECT_EQ(app.grids[GridId::RESULTSCONSTANT].rowCount(), 0);
        EXPECT_TRUE(app.results.RESULTSINFO.isEmpty());
        EXPECT_EQ(app.ResultsCalculated, 0);
        EXPECT_TRUE(app.ReCalcLbl);
        ASSERT_EQ(sink.messages.size(), 1) << c.line;
        const QString& text = sink.messages[0].text;
        EXPECT_TRUE(text.contains(QLatin1String(c.cause))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("the results were dropped and need recalculation. Msg#: R_SCN5")));
    }
}

TEST_F(ScenarioFileTest, EveryLineEndReadsTheSameScenario)
{
    // A bundled example with a results record, as the program writes it (CR LF), and as other editors
    // save it.
    {
        AppState source{sink};
        ASSERT_TRUE(
            ReadScenarioFile(source, QStringLiteral(CORVANE_SOURCE_DIR "/data/examples/option1_fatigue_life.qvr")));
        ResultsRecord& r = source.results.OutputRecord[1];
        r.PIV = 120;
        r.OUTPUTS[9] = 4.5;
        r.CARRYVALUE[14] = QStringLiteral("1");
        r.FADDETAILS = QStringLiteral("Lr 0.5\r\nKr 0.7");
        source.OutputRecordCount = 1;
        source.DataChanged = 0;
        source.ResultsCalculated = 45356.5;
        source.PGMVERSION = programVersionText();
        ASSERT_TRUE(WriteScenarioFile(source, path("source.qvr")));
    }
    const QByteArray crlf = bytes(path("source.qvr"));
    ASSERT_TRUE(crlf.contains("\r\nOUTPUTREC_PIV"));
    ScenarioReadOutcome outcome;
    ASSERT_TRUE(ReadScenarioFile(app, write(crlf), &outcome));
    ASSERT_TRUE(outcome.complete());
    const QByteArray expected = modelDigest(app);
    ASSERT_GT(app.OutputRecordCount, 0);

    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    QByteArray cr = crlf;
    cr.replace("\r\n", "\r");
    QByteArray mixed = crlf;
    mixed.replace("\r\nINTEGERS", "\nINTEGERS").replace("\r\nPROPERTIES", "\rPROPERTIES");
    QByteArray blankBeforeLf = crlf;  // an editor's stray blank between CR and LF
    blankBeforeLf.replace("\r\nINTEGERS:2 ", "\r \nINTEGERS:2 ");
    for (const QByteArray* variant : {&lf, &cr, &mixed, &blankBeforeLf}) {
        AppState other{sink};
        sink.clear();
        ASSERT_TRUE(ReadScenarioFile(other, write(*variant, "variant.qvr"), &outcome));
        EXPECT_TRUE(outcome.complete()) << sink.texts().join(u'\n').toStdString();
        other.stores.ANALYSISTITLE = app.stores.ANALYSISTITLE;
        EXPECT_EQ(modelDigest(other), expected) << variant->left(40).toStdString();
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.texts().join(u'\n').toStdString();
    }
}

TEST_F(ScenarioFileTest, ValuesHoldingLineBreaksOrNulStayOnTheirLine)
{
    app.stores.ANALYSISTITLE = QStringLiteral("riser\nA");
    app.stores.properties[CORVANE_P05_sigo] = QStringLiteral("x\ry\r\nz") + QChar(0);
    app.results.RESULTSINFO = QStringLiteral("line 1\nline 2\r\nline 3");
    const QString p = path("breaks.qvr");
    ASSERT_TRUE(WriteScenarioFile(app, p));
    const QByteArray written = bytes(p);
    EXPECT_FALSE(written.contains('\0'));
    EXPECT_EQ(written.count('\n'), written.count("\r\n"));  // no line end but the writer's own
    EXPECT_EQ(written.count('\r'), written.count("\r\n"));
    AppState back{sink};
    ScenarioReadOutcome outcome;
    ASSERT_TRUE(ReadScenarioFile(back, p, &outcome));
    EXPECT_TRUE(outcome.complete());
    EXPECT_EQ(back.stores.ANALYSISTITLE, QStringLiteral("riser A"));
    EXPECT_EQ(back.stores.properties[CORVANE_P05_sigo], QStringLiteral("x y z"));
}

TEST_F(ScenarioFileTest, LinesThatLeaveNothingInTheModelMakeTheReadIncomplete)
{
    QByteArray rows;
    for (int r = 0; r < 102; ++r) {
        rows += "MaterialServiceGrid:" + QByteArray::number(r) + " =" + QByteArray::number(400 + r) + "\t0.001\t\r\n";
    }
    const QByteArray end = "RESULTSCOMPLETE = -1\r\n";
    const struct {
        QByteArray body;
        int notTaken;
        bool ended;
        int outOfPlace = 0;
    } cases[] = {
        {"ANALYSISTITLE = a\r\nINTEGERS:2 = 3\r\n" + end, 0, true},
        {"UNKNOWNKEY = 1\r\nALSO UNKNOWN = 2\r\n" + end, 2, true},
        {"InitCrackGrid:0 =1\t2\t3\t4\t5\t\r\n" + end, 1, true},
        {rows + end, 1, true},
        // A line without "=": an input that lost its sign, a note.
        {"PROPERTIES:67 20\r\n" + end, 1, true},
        {"' a note\r\nLoadServiceGrid:0 1\t2\t\r\n" + end, 2, true},
        {"  \r\n\r\n" + end, 0, true},
        // Lines after the closing line, and inputs after a records count that ends the reading.
        {end + "PROPERTIES:67 = 20\r\nINTEGERS:2 = 3\r\n \r\n", 2, true},
        {"OUTPUTRECORDCNT = 0\r\nRESULTSINFO = x\r\n" + end, 0, true},
        {"OUTPUTRECORDCNT = 0\r\nPROPERTIES:67 = 20\r\n" + end + "X\r\n", 2, true},
        // Cut short: no closing line, or a last line without its line end.
        {"ANALYSISTITLE = a\r\n", 0, false},
        {"ANALYSISTITLE = a\r\nPROPERTIES:67 = 2", 1, false},
        {"ANALYSISTITLE = a\r\nRESULTSCOMPLETE = -", 1, false},
        {"ANALYSISTITLE = a\r\nRESULTSCOMPLETE = -1", 0, true},
        {"ANALYSISTITLE = a\r\n" + end + "PROPERTIES:67 = 2", 1, true},
        // A control character in a key or a value (a TAB separates cells).
        {QByteArray("PROPERTIES:67 = 15") + '\0' + "9\r\n" + end, 1, true},
        {"ANALYSISTITLE = a\x01b\r\nPROPERTIES:67\x1b = 20\r\nPIVMASK = x\x7f\r\n" + end, 3, true},
        {"ANALYSISTITLE = a\tb\r\n" + end, 0, true},
        // An index that is not a whole number in digits.
        {"PROPERTIES:66.6 = 20\r\nPROPERTIES:67abc = 20\r\nVARIDX:0x2 = 7\r\nPROPERTIES: = 1\r\n" + end, 4, true},
        {"PROPERTIES:+65 = 20\r\nVARIDX: 1  = 7\r\n" + end, 0, true},
        // A key and index given twice: the first line stands.
        {"PROPERTIES:66 = 15.9\r\nPROPERTIES:+066 = 20\r\nintegers:2 = 3\r\nINTEGERS:2 = 4\r\n" + end, 2, true},
        {"ANALYSISTITLE = a\r\nANALYSISTITLE = a\r\nInitCrackGrid:0 =1\t2\t\r\nInitCrackGrid:0 =1\t2\t\r\n" + end,
         2, true},
        // Table rows whose numbers skip a row; an empty row keeps its place.
        {"InitCrackGrid:0 =1\t2\t\r\nInitCrackGrid:2 =3\t4\t\r\nLoadServiceGrid:1 =3\t4\t\r\n" + end, 0, true, 2},
        {"InitCrackGrid:0 =\t\t\r\nInitCrackGrid:1 =3\t4\t\r\n" + end, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.left(60).toStdString());
        sink.clear();
        ScenarioReadOutcome outcome;
        ASSERT_TRUE(ReadScenarioFile(app, writeV2(c.body), &outcome));
        EXPECT_EQ(outcome.linesNotTaken, c.notTaken);
        EXPECT_EQ(outcome.ended, c.ended);
        EXPECT_EQ(outcome.rowsOutOfPlace, c.outOfPlace);
        EXPECT_EQ(outcome.complete(), c.notTaken == 0 && c.ended && c.outOfPlace == 0);
        EXPECT_TRUE(app.stores.properties[CORVANE_P67_www].isEmpty());  // no line not taken reaches the model
        EXPECT_NE(app.stores.properties[CORVANE_P66_spoolOD], QStringLiteral("20"));
        EXPECT_NE(app.stores.VARIDX[2], 7);
        // A file cut short opens with a message that says what is missing.
        EXPECT_EQ(sink.texts().join(u'|').contains(QStringLiteral("RESULTSCOMPLETE = -1\": it was cut short")),
                  !c.ended);
    }
    // A long index is read whole, not cut to another index.
    ScenarioReadOutcome padded;
    app.stores.properties[0] = QStringLiteral("before");
    ASSERT_TRUE(ReadScenarioFile(app, writeV2("PROPERTIES:" + QByteArray(120, '0') + "64 = 20\r\n" + end), &padded));
    EXPECT_TRUE(padded.complete());
    EXPECT_EQ(app.stores.properties[CORVANE_P64_twob], QStringLiteral("20"));
    EXPECT_EQ(app.stores.properties[0], QStringLiteral("before"));
    // The version line holds nothing else.
    ScenarioReadOutcome joined;
    ASSERT_TRUE(ReadScenarioFile(app, write("QVRVERSION = 2PROPERTIES:67 = 20\r\n" + end), &joined));
    EXPECT_EQ(joined.linesNotTaken, 1);
}

TEST_F(ScenarioFileTest, RecordLinesAreCheckedStrictlyWhereTheyMustBeNumbers)
{
    sink.clear();
    ASSERT_TRUE(ReadScenarioFile(app, writeV2("OUTPUTRECORDCNT = 1\r\nOUTPUTREC = 1\r\n"
                                              "OUTPUTREC_OUTPUTS:3 = none\r\n"
                                              "OUTPUTREC_FACCURVES:4:2:2:3:3:100 = 0.5\r\n"
                                              "OUTPUTREC_NTPOINTS:4 = 1\t 2\t3 \t\r\n"
                                              "OUTPUTREC_CARRYVALUE:14 =  1 \r\n"
                                              "OUTRECCOMPLETE = 1\r\n")));
    const ResultsRecord& r = app.results.OutputRecord[1];
    EXPECT_EQ(r.OUTPUTS[2], 0);
    EXPECT_EQ(r.FACCURVES.back(), 0.5);
    EXPECT_EQ(r.NTPOINTS[*columnMajorOffset(kSeriesBounds, {4, 3})], 3);
    EXPECT_EQ(r.carryText(14), QStringLiteral("1"));
}

TEST_F(ScenarioFileTest, ACutOrSkippedRecordIsDroppedFromTheCount)
{
    const QByteArray block1 = "OUTPUTREC = 1\r\nOUTPUTREC_PIV = 1\r\nOUTRECCOMPLETE = 1\r\n";
    const QByteArray block3 = "OUTPUTREC = 3\r\nOUTPUTREC_PIV = 3\r\nOUTRECCOMPLETE = 3\r\n";
    ASSERT_TRUE(ReadScenarioFile(app, writeV2("OUTPUTRECORDCNT = 3\r\n" + block1 + block3)));
    EXPECT_EQ(app.OutputRecordCount, 2);
    EXPECT_EQ(app.results.OutputRecord[2].PIV, 3);
    EXPECT_EQ(app.results.OutputRecord[2].ASSESSPOINT.size(), 72000u);

    ASSERT_TRUE(ReadScenarioFile(
        app, writeV2("OUTPUTRECORDCNT = 2\r\n" + block1 + "OUTPUTREC = 2\r\nOUTPUTREC_OUTPUTS:1 = 5\r\n")));
    EXPECT_EQ(app.OutputRecordCount, 1);
    EXPECT_TRUE(app.ReCalcLbl);
}

TEST_F(ScenarioFileTest, AResultsTimeIsALocaleDateIsoOrADayNumberAndAnythingElseMakesTheResultsStale)
{
    ASSERT_TRUE(ReadScenarioFile(app, writeV2("RESULTSCALCULATED = 2024-03-05T14:07:09\r\nRESULTSCOMPLETE = -1\r\n")));
    EXPECT_EQ(app.ResultsCalculated, toDayCount(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))));
    ASSERT_TRUE(ReadScenarioFile(app, writeV2("RESULTSCALCULATED = 45356.5\r\nRESULTSCOMPLETE = -1\r\n")));
    EXPECT_EQ(app.ResultsCalculated, 45356.5);
    ASSERT_TRUE(ReadScenarioFile(app, writeV2("RESULTSCALCULATED = 0\r\nRESULTSCOMPLETE = -1\r\n")));
    EXPECT_EQ(app.ResultsCalculated, 0);
    EXPECT_TRUE(sink.messages.isEmpty());

    app.ResultsCalculated = 45356.5;
    ASSERT_TRUE(ReadScenarioFile(app, writeV2("RESULTSCALCULATED = Tuesday noon\r\nANALYSISTITLE = read on\r\nRESULTSCOMPLETE = -1\r\n")));
    EXPECT_EQ(app.ResultsCalculated, 0);
    EXPECT_EQ(app.stores.ANALYSISTITLE, QStringLiteral("read on"));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].text.contains(QStringLiteral("RESULTSCALCULATED = Tuesday noon")));
}

TEST_F(ScenarioFileTest, UnknownLinesAreReportedAndReadingGoesOn)
{
    int hidden = 0;
    app.scenarioHooks.hideAbout = [&] { ++hidden; };
    ASSERT_TRUE(
        ReadScenarioFile(app, writeV2("FOO:3 = 1\r\nANALYSISTITLE = x\r\nRESULTSCOMPLETE = -1\r\nBAR = 2\r\n")));
    // A line after the closing line is not read: it is named with its reason.
    ASSERT_EQ(sink.texts().size(), 2);
    EXPECT_EQ(sink.texts()[0], QStringLiteral("Unknown line in SCN file: FOO:3 = 1 Msg#: R_SCN2"));
    EXPECT_TRUE(sink.texts()[1].contains(
        QStringLiteral("was not taken: it follows the closing line RESULTSCOMPLETE = -1: BAR = 2")))
        << sink.texts()[1].toStdString();
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(app.stores.ANALYSISTITLE, QStringLiteral("x"));
}

TEST_F(ScenarioFileTest, SavingKeepsThePreviousFileAsItsBackup)
{
    const QString pipe = path("pipe.qvr");
    app.stores.ANALYSISTITLE = QStringLiteral("first");
    ASSERT_TRUE(WriteScenarioFile(app, pipe));
    const QByteArray first = bytes(pipe);
    EXPECT_FALSE(QFile::exists(path("pipe.bak")));
    app.stores.ANALYSISTITLE = QStringLiteral("second");
    ASSERT_TRUE(WriteScenarioFile(app, pipe));
    EXPECT_EQ(bytes(path("pipe.bak")), first);
    EXPECT_TRUE(bytes(pipe).contains("ANALYSISTITLE = second"));

    EXPECT_EQ(scenarioBackupPath(QStringLiteral("/w/run.qvrx")), QStringLiteral("/w/run.bak"));
    EXPECT_EQ(scenarioBackupPath(QStringLiteral("/w.d/run")), QStringLiteral("/w.d/run.bak"));
    EXPECT_EQ(scenarioBackupPath(QStringLiteral("C:\\work\\pipe.qvr")), QStringLiteral("C:\\work\\pipe.bak"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(ScenarioFileTest, AFailedSaveReportsOnceAndLeavesTheFileAsItWas)
{
    const QString missing = path("no/such/folder/x.qvr");
    EXPECT_FALSE(WriteScenarioFile(app, missing));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Unable to write to Corvane Scenario file, ") + missing +
                                        QStringLiteral(".  Trying to continue. Msg#: S_SCN1")});
    EXPECT_FALSE(QFile::exists(missing));

    const QString pipe = path("pipe.qvr");
    ASSERT_TRUE(WriteScenarioFile(app, pipe));
    const QByteArray previous = bytes(pipe);
    app.stores.ANALYSISTITLE = QStringLiteral("changed");
    app.scenarioHooks.writeBytes = [](QIODevice& file, const QByteArray& piece) {
        file.write(piece.left(piece.size() / 2));
        return false;  // the disk filled up halfway
    };
    sink.clear();
    EXPECT_FALSE(WriteScenarioFile(app, pipe));
    EXPECT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(bytes(pipe), previous);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("pipe.bak"), QStringLiteral("pipe.qvr")}));

    // A disk that fills up for real: the system takes part of a write.
    app.scenarioHooks.writeBytes = nullptr;
    sink.clear();
    {
        const corvane_test::FileSizeLimit fullDisk(256);
        EXPECT_FALSE(WriteScenarioFile(app, pipe));
    }
    EXPECT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(bytes(pipe), previous);
}

TEST_F(ScenarioFileTest, ASaveOnAFullDiskKeepsTheOlderBackup)
{
    const QString pipe = path("pipe.qvr");
    app.stores.ANALYSISTITLE = QStringLiteral("first");
    ASSERT_TRUE(WriteScenarioFile(app, pipe));
    app.stores.ANALYSISTITLE = QStringLiteral("second");
    ASSERT_TRUE(WriteScenarioFile(app, pipe));
    const QByteArray backup = bytes(path("pipe.bak"));
    const QByteArray scenario = bytes(pipe);
    ASSERT_TRUE(backup.contains("ANALYSISTITLE = first"));

    // The disk fills up: the copy of the scenario over the backup is cut, and so is the new scenario.
    app.stores.ANALYSISTITLE = QStringLiteral("third");
    sink.clear();
    {
        const corvane_test::FileSizeLimit fullDisk(256);
        EXPECT_FALSE(WriteScenarioFile(app, pipe));
    }
    EXPECT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(bytes(path("pipe.bak")), backup);
    EXPECT_EQ(bytes(pipe), scenario);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("pipe.bak"), QStringLiteral("pipe.qvr")}));
}

unsigned fileMode(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

// A backup name taken by a link (another user of a shared folder may have put it there), or by a pipe:
// the save replaces it by a regular file holding the previous scenario, and what the link names stays
// as it was. Every backup, and the saved file, keep the previous scenario's permissions whatever the umask.
TEST_F(ScenarioFileTest, TheBackupNeverFollowsALinkAndKeepsTheScenariosPermissions)
{
    const QString pipe = path("pipe.qvr");
    const QString notes = path("notes.txt");
    const mode_t previousUmask = ::umask(022);
    for (const char* what : {"link", "dangling link", "pipe", "none"}) {
        SCOPED_TRACE(what);
        QFile::remove(pipe);
        QFile::remove(path("pipe.bak"));
        QFile::remove(notes);
        {
            QFile file(notes);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("private notes");
        }
        ASSERT_EQ(::chmod(QFile::encodeName(notes).constData(), 0600), 0);
        app.stores.ANALYSISTITLE = QStringLiteral("first");
        ASSERT_TRUE(WriteScenarioFile(app, pipe));
        ASSERT_EQ(::chmod(QFile::encodeName(pipe).constData(), 0600), 0);
        const QByteArray first = bytes(pipe);
        if (QByteArray(what) == "link") {
            ASSERT_TRUE(QFile::link(notes, path("pipe.bak")));
        } else if (QByteArray(what) == "dangling link") {
            ASSERT_TRUE(QFile::link(path("gone/notes.txt"), path("pipe.bak")));
        } else if (QByteArray(what) == "pipe") {
            ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.bak")).constData(), 0666), 0);
        }
        app.stores.ANALYSISTITLE = QStringLiteral("second");
        ASSERT_TRUE(WriteScenarioFile(app, pipe));
        EXPECT_EQ(bytes(notes), QByteArray("private notes"));
        EXPECT_FALSE(QFile::exists(path("gone")));
        const QFileInfo backup(path("pipe.bak"));
        EXPECT_TRUE(backup.isFile() && !backup.isSymLink());
        EXPECT_EQ(bytes(path("pipe.bak")), first);
        EXPECT_EQ(fileMode(path("pipe.bak")), 0600u);
        EXPECT_EQ(fileMode(pipe), 0600u);
        EXPECT_TRUE(bytes(pipe).contains("ANALYSISTITLE = second"));
    }
    ::umask(previousUmask);
    EXPECT_TRUE(sink.messages.isEmpty());
}

// A network file system may report a write error only at the sync or the close: the save fails as a
// failed write does, and the scenario and its backup stay as they were.
TEST_F(ScenarioFileTest, AFailedSyncOrCloseIsAFailedSave)
{
    const QString pipe = path("pipe.qvr");
    app.stores.ANALYSISTITLE = QStringLiteral("first");
    ASSERT_TRUE(WriteScenarioFile(app, pipe));
    app.stores.ANALYSISTITLE = QStringLiteral("second");
    ASSERT_TRUE(WriteScenarioFile(app, pipe));
    const QByteArray backup = bytes(path("pipe.bak"));
    const QByteArray scenario = bytes(pipe);
    app.stores.ANALYSISTITLE = QStringLiteral("third");
    for (const bool atClose : {false, true}) {
        SCOPED_TRACE(atClose ? "close" : "sync");
        sink.clear();
        {
            const corvane_test::LateWriteError failing(atClose);
            EXPECT_FALSE(WriteScenarioFile(app, pipe));
        }
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Unable to write to Corvane Scenario file, ") + pipe +
                                            QStringLiteral(".  Trying to continue. Msg#: S_SCN1")});
        EXPECT_EQ(bytes(pipe), scenario);
        EXPECT_EQ(bytes(path("pipe.bak")), backup);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("pipe.bak"), QStringLiteral("pipe.qvr")}));
    }
}

}  // namespace
