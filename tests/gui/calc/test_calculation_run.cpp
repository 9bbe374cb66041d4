#include "calc_fixture.hpp"
#include "corvane.h"

#include "calc/case_results.hpp"
#include "calc/input_validation.hpp"
#include "model/scenario_file.hpp"

#include <QFile>

using namespace corvane_test;

namespace {

const QString kDllMessage = QStringLiteral(
    "Error running the CorvaneDLL.  Please save your current scenario and send it to support for review.\r\n\r\nErr:");

class CalculationRunTest : public CalcFixture {};

TEST_F(CalculationRunTest, CompletedRunStoresOneRecordPerCase)
{
    library.script = [](int n, LibraryArguments&, CaseResultArrays& r) {
        r.outputs[6] = 1.0 + n;  // a1service
        r.ioutElement(CORVANE_IOUT_life) = 10 * n;
    };
    app.stores.PIVSTEPS = 0;  // the default 25 steps
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Completed);

    EXPECT_EQ(app.stores.PIVSTEPS, 25);
    ASSERT_EQ(library.calls.size(), 26u);
    EXPECT_EQ(app.OutputRecordCount, 26);
    EXPECT_EQ(services.tablesBuilt, 1);
    EXPECT_EQ(app.results.RESULTSPIVCNT, 26);
    EXPECT_EQ(app.results.RESULTSSIVCNT, 2);
    EXPECT_EQ(app.results.RESULTSERRORS, "No errors");
    EXPECT_EQ(app.ResultsCalculated, app.now());
    EXPECT_EQ(services.progress.front(), "CALCULATING RESULTS........... Please wait. 4%");
    EXPECT_EQ(services.progress.back(), "CALCULATING RESULTS........... Please wait. 100%");

    const ResultsRecord& third = app.results.OutputRecord[3];
    EXPECT_EQ(third.PIVNAME, "PIV(3) Toughness, Kmat (service) (108.0)");
    EXPECT_EQ(third.SIVNAME, "None");
    EXPECT_EQ(third.PIV, 108.0);
    EXPECT_EQ(library.calls[2].property(CORVANE_P08_xkc), 108.0);
    EXPECT_EQ(third.OUTPUTS[6], 4.0);
    EXPECT_EQ(third.LIFE[0], 30);
    EXPECT_EQ(third.FADDETAILS, QString::fromLatin1(kFadDetailsMissing));
    EXPECT_EQ(third.carryText(18), "MPa");
    EXPECT_EQ(third.carryText(19), "Load Factor on Axial Force (Bending and Pressure Static)");
    EXPECT_EQ(third.carryText(12), "No Secondary Variable");
    EXPECT_EQ(third.carryText(7), " 3");
    EXPECT_TRUE(app.results.RESULTSINFO.contains("PIV(3) Toughness, Kmat (service) (108.0)\tNone\r\n"));
}

TEST_F(CalculationRunTest, TheOptionOneExampleReachesTheLibraryAsItsTablesAndStoresGiveIt)
{
    ASSERT_TRUE(ReadScenarioFile(app, QStringLiteral(CORVANE_SOURCE_DIR "/data/examples/option1_fatigue_life.qvr")));
    run.setInputChecks(std::make_unique<InputValidation>());
    app.AutoRunMode = true;
    app.stores.integers[CORVANE_I05_nreels] = -1;  // a negative store element reaches the library with its sign
    run.RunCalculation();
    ASSERT_EQ(app.AUTOERROR, "");
    const GridTable& cracks = app.grids[GridId::InitCrackGrid];
    ASSERT_EQ(library.calls.size(), static_cast<std::size_t>(cracks.rowCount()));

    const LibraryArguments& first = library.calls.front();
    for (int n = 1; n <= 100; ++n) {
        if (n != 63 && n != 100) {
            EXPECT_EQ(first.integer(n), app.stores.integers[static_cast<std::size_t>(n)]) << n;
        }
    }
    EXPECT_EQ(first.integer(CORVANE_I05_nreels), -1);
    const GridTable& service = app.grids[GridId::LoadServiceGrid];
    ASSERT_GT(service.rowCount(), 1);
    EXPECT_EQ(first.integer(CORVANE_I18_nblock), service.rowCount());
    for (int r = 0; r < service.rowCount(); ++r) {
        EXPECT_EQ(first.element(kArgSsmaxTension, r + 1), service.text(r, 3).toDouble()) << r;  // column 3 -> 28
        EXPECT_EQ(first.element(kArgCycles, r + 1), service.text(r, 6).toDouble()) << r;  // column 6 -> 20
    }
    const GridTable& curve = app.grids[GridId::MaterialServiceGrid];
    for (int r = 0; r < curve.rowCount(); ++r) {
        EXPECT_EQ(first.element(kArgStressService, r), curve.text(r, 0).toDouble()) << r;  // row r -> element r
    }
    for (int element : {13, 16, 17, 18, 20, 24, 27, 28, 37, 40, 47, 52, 56, 59}) {
        EXPECT_EQ(first.integer(element), app.stores.integers[static_cast<std::size_t>(element)]) << element;
    }
    // Each case takes its crack row's sizes.
    for (int r = 0; r < cracks.rowCount(); ++r) {
        EXPECT_EQ(library.calls[static_cast<std::size_t>(r)].property(CORVANE_P63_height),
                  cracks.text(r, 0).toDouble());
        EXPECT_EQ(library.calls[static_cast<std::size_t>(r)].property(CORVANE_P64_twob), cracks.text(r, 1).toDouble());
    }
}

TEST_F(CalculationRunTest, StatusVectorCarriesThePreviousCaseAndTheDebugSwitch)
{
    library.script = [](int n, LibraryArguments&, CaseResultArrays& r) {
        for (int e = 2; e <= 39; ++e) {
            r.ioutElement(e) = 100 * n + e;
        }
        r.ioutElement(CORVANE_IOUT_lstop) = 0;  // nothing dropped
    };
    app.EchoFlag = 0;  // " Debug" on the command line
    run.RunCalculation();
    ASSERT_EQ(library.calls.size(), 5u);
    EXPECT_EQ(ioutOf(0, 1), -1);
    for (int e = 2; e <= 40; ++e) {
        EXPECT_EQ(ioutOf(0, e), 0) << e;
    }
    EXPECT_EQ(ioutOf(1, 7), 107);
    EXPECT_EQ(ioutOf(2, 39), 239);
    EXPECT_EQ(ioutOf(2, 40), 0);

    app.EchoFlag = -1;
    library.calls.clear();
    library.ioutIn.clear();
    run.RunCalculation();
    EXPECT_EQ(ioutOf(0, 1), 0);
    EXPECT_EQ(ioutOf(0, 7), 0);  // a new run starts from zero
}

TEST_F(CalculationRunTest, CancelEndsTheRunAfterTheCaseInHand)
{
    run.requestCancel();  // a Cancel of an earlier run does not reach this one
    library.script = [this](int n, LibraryArguments&, CaseResultArrays&) {
        if (n == 2) {
            run.requestCancel();  // the progress dialog's Cancel, clicked during the second case
        }
    };
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Stopped);
    EXPECT_EQ(library.calls.size(), 2u);
    EXPECT_EQ(app.OutputRecordCount, 2);
    EXPECT_TRUE(app.results.RESULTSINFO.contains("lstop: 0"));  // the second case is listed
    EXPECT_EQ(services.tablesBuilt, 0);
    EXPECT_EQ(app.ResultsCalculated, app.now());
}

TEST_F(CalculationRunTest, StopCodesFourAndFiveDropTheCaseOutsideOptionThree)
{
    library.script = [](int n, LibraryArguments&, CaseResultArrays& r) {
        r.ioutElement(CORVANE_IOUT_lstop) = n == 2 ? 4 : 0;
    };
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Completed);
    // The dropped case ends the secondary pass: cases 1 and 2 were run, record 2 is not counted.
    EXPECT_EQ(library.calls.size(), 2u);
    EXPECT_EQ(app.OutputRecordCount, 1);
    const QString message = QStringLiteral(
        "At PIV = PIV(2) Toughness, Kmat (service) (125.0) and SIV = None, lstop = 4. The number of iterations was "
        "exceeded and solution not found. Curve None not shown.\r\n");
    EXPECT_EQ(run.CalculationMessages, message);
    EXPECT_EQ(app.results.RESULTSERRORS, message);
    EXPECT_TRUE(app.results.RESULTSINFO.contains(message));
    EXPECT_TRUE(app.results.RESULTSINFO.contains("04\tAnalysis Termination\tThe number of iterations was exceeded"));

    app.stores.integers[CORVANE_I02_ioption] = 3;
    library.calls.clear();
    run.RunCalculation();
    EXPECT_EQ(library.calls.size(), 5u);
    EXPECT_EQ(app.OutputRecordCount, 5);
    EXPECT_TRUE(run.CalculationMessages.isEmpty());
}

TEST_F(CalculationRunTest, SetUpErrorsStopTheRunWithTheirText)
{
    app.ResultsCalculated = 5;
    library.script = [](int n, LibraryArguments&, CaseResultArrays& r) {
        r.ioutElement(CORVANE_IOUT_SETUP_ERROR) = n == 2 ? 3 : 0;
    };
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Stopped);
    EXPECT_EQ(app.ResultsCalculated, 0);
    EXPECT_EQ(app.OutputRecordCount, 2);
    EXPECT_EQ(services.tablesBuilt, 0);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].text.startsWith("Reeling/installation stress-strain curve:"));
    EXPECT_TRUE(sink.messages[0].text.endsWith("\r\n"));
    EXPECT_TRUE(run.CalculationMessages.startsWith("Reeling/installation"));

    sink.clear();
    app.AutoRunMode = true;
    library.calls.clear();
    library.script = [](int, LibraryArguments&, CaseResultArrays& r) { r.ioutElement(CORVANE_IOUT_SETUP_ERROR) = 99; };
    run.RunCalculation();
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(app.AUTOERROR, "Unknown error from DLL (Npts_check): 99 \t");
    EXPECT_EQ(library.calls.size(), 1u);
}

TEST_F(CalculationRunTest, CaughtLibraryFailuresStopTheRunAndKeepTheResultsTime)
{
    app.ResultsCalculated = 5;
    library.missing = true;
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Stopped);
    EXPECT_EQ(app.OutputRecordCount, 1);
    EXPECT_EQ(app.ResultsCalculated, 5);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, kDllMessage + "Cannot load library Corvanev4_03DOZ: not found");
    EXPECT_EQ(dialogUnloads, 1);

    // An internal stop inside the library (iout element 41) is a failure too, never a stored case.
    sink.clear();
    library.missing = false;
    library.lastStop = "[STOP.findroot1]: can not find the root!";
    library.script = [](int n, LibraryArguments&, CaseResultArrays& r) {
        r.ioutElement(CORVANE_IOUT_STOPPED) = n == 3 ? 1 : 0;
        r.outputs[6] = 99;
    };
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Stopped);
    EXPECT_EQ(app.OutputRecordCount, 3);
    EXPECT_EQ(app.ResultsCalculated, 5);
    EXPECT_EQ(services.tablesBuilt, 0);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, kDllMessage + "[STOP.findroot1]: can not find the root!");
}

TEST_F(CalculationRunTest, PlansBeyondOneHundredCasesStopBeforeTheFirstCase)
{
    // 26 primary values by 4 secondary values: 104 cases.
    app.stores.PIVSTEPS = 0;
    app.stores.VARIDX = {2, 6, 8};  // secondary: Delta K threshold
    app.stores.NUM2NDVALS = 4;
    for (int v = 0; v < 4; ++v) {
        app.stores.SECONDARYVAL[0][static_cast<std::size_t>(v)] = QString::number(2 + v);
    }
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Stopped);
    EXPECT_TRUE(library.calls.empty());
    EXPECT_EQ(app.OutputRecordCount, 0);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text,
              "Unable to save all results outputs, array too small, unable to continue... Error#QVC0891");

    // 25 x 4 = 100 cases run.
    sink.clear();
    app.stores.PIVSTEPS = 24;
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Completed);
    EXPECT_EQ(library.calls.size(), 100u);
    EXPECT_EQ(app.OutputRecordCount, 100);
    EXPECT_EQ(app.results.OutputRecord[100].SIVNAME, "SIV(4) Delta K Threshold (service) (5)");
    EXPECT_EQ(app.results.RESULTSSIVCNT, 5);
    EXPECT_EQ(app.results.RESULTSPIVCNT, 25);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(CalculationRunTest, FadDetailsFileIsTakenByItsOwnCaseOnly)
{
    const QString path = QDir(tmp.path()).filePath(kFadDetailsFile);
    const auto write = [&path](const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("left over\n");  // from an earlier program run
    library.script = [&](int n, LibraryArguments&, CaseResultArrays&) {
        if (n == 2) {
            write("Lr 0.5\nKr 0.7\n");
        }
    };
    run.RunCalculation();
    EXPECT_EQ(app.results.OutputRecord[1].FADDETAILS, QString::fromLatin1(kFadDetailsMissing));
    EXPECT_EQ(app.results.OutputRecord[2].FADDETAILS, "Lr 0.5\r\nKr 0.7\r\n");
    EXPECT_EQ(app.results.OutputRecord[3].FADDETAILS, QString::fromLatin1(kFadDetailsMissing));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(CalculationRunTest, RecordsStartClearedAndFailedVariablesStopTheRun)
{
    app.results.OutputRecord[1].PIV2 = 7;
    app.results.OutputRecord[1].SIV = 8;
    app.results.OutputRecord[1].FLAWID = "old";
    run.RunCalculation();
    EXPECT_EQ(app.results.OutputRecord[1].PIV2, 0);
    EXPECT_EQ(app.results.OutputRecord[1].SIV, 0);
    EXPECT_EQ(app.results.OutputRecord[1].FLAWID, "");

    // Undefined primary range: interactively one message and no case; in automatic mode collected.
    app.stores.PIMINMAX[1].clear();
    library.calls.clear();
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Stopped);
    EXPECT_TRUE(library.calls.empty());
    EXPECT_EQ(sink.texts().last(),
              "Primary Variable (Toughness, Kmat (service)) values undefined, unable to perform calculations.");
    app.AutoRunMode = true;
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Stopped);
    EXPECT_EQ(app.AUTOERROR,
              "Primary Variable (Toughness, Kmat (service)) values undefined, unable to perform calculations.\t");
    EXPECT_TRUE(library.calls.empty());
}

}  // namespace

namespace {

// A swept value passes the checks its control makes of a typed one, before any case runs.
TEST_F(CalculationRunTest, SweptValuesAreCheckedAsTypedOnesBeforeTheFirstCase)
{
    const QString reels = QStringLiteral("ERROR: Number of reels must lie between 0 and 1000.");
    const struct {
        QString from, to;
        QString secondStrain;  // the reeling strain's second secondary value
        QString message;       // empty: every case runs
    } cases[] = {
        {"1000", "1e10", "1", reels + " (Primary Variable Number of Reels: 2500000750.0)"},
        {"-5", "-1", "1", reels + " (Primary Variable Number of Reels: -5)"},
        {"1001", "5000", "1", reels + " (Primary Variable Number of Reels: 1001)"},
        {"0", "1000", "0", "ERROR: Reeling strain must be greater than 0. (Secondary Variable Reeling Strain: 0)"},
        {"0", "1000", "2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.toStdString() + " to " + c.to.toStdString());
        sink.clear();
        library.calls.clear();
        app.stores.integers[CORVANE_I02_ioption] = 7;
        app.stores.VARIDX = {52, 56, 58};  // number of reels; reeling strain
        app.stores.PIMINMAX = {c.from, c.to, ""};
        app.stores.NUM2NDVALS = 2;
        app.stores.SivSlotRange = {0, 0};
        app.stores.SivControlIDX[0] = 208;
        app.stores.SECONDARYVAL[0][0] = QStringLiteral("1");
        app.stores.SECONDARYVAL[0][1] = c.secondStrain;
        const RunOutcome outcome = run.RunCalculation();
        if (c.message.isEmpty()) {
            EXPECT_EQ(outcome, RunOutcome::Completed);
            EXPECT_EQ(library.calls.size(), 10u);
            EXPECT_TRUE(sink.messages.isEmpty()) << sink.texts().join(u'|').toStdString();
            continue;
        }
        EXPECT_EQ(outcome, RunOutcome::Stopped);
        EXPECT_TRUE(library.calls.empty());
        EXPECT_EQ(app.OutputRecordCount, 0);
        EXPECT_EQ(sink.texts(), QStringList{c.message});
    }
}

}  // namespace
