#include "calc/calculation_run.hpp"

#include "calc/case_results.hpp"
#include "calc/control_enabling.hpp"
#include "calc/input_listing.hpp"
#include "calc/input_validation.hpp"
#include "calc/output_listing.hpp"
#include "corvane.h"
#include "model/app_state.hpp"
#include "model/control_validation.hpp"
#include "model/numbers.hpp"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <exception>

namespace corvane {
namespace {

const QString kProgressText = QStringLiteral("CALCULATING RESULTS........... Please wait. ");

}  // namespace

void RunServices::buildResultsTable(CalculationRun& run)
{
    ResultsGlobals& results = run.app().results;
    results.RESULTSERRORS = run.CalculationMessages.isEmpty() ? QStringLiteral("No errors") : run.CalculationMessages;
    results.RESULTSSIVCNT = run.CurrentSecondaryIndex;
    results.RESULTSPIVCNT = run.CurrentPrimaryIndex;
}

CalculationRun::CalculationRun(AppState& app, CorvaneLibrary& library, RunServices& services)
    : app_(app), library_(library), services_(services), checks_(std::make_unique<InputValidation>()),
      arguments_(std::make_unique<LibraryArguments>()), results_(std::make_unique<CaseResultArrays>())
{}

CalculationRun::~CalculationRun() = default;

void CalculationRun::setInputChecks(std::unique_ptr<InputChecks> checks) { checks_ = std::move(checks); }

void CalculationRun::report(const QString& text)
{
    if (app_.AutoRunMode) {
        app_.AUTOERROR += text + QLatin1Char('\t');
        return;
    }
    if (app_.unloadProgressDialog) {
        app_.unloadProgressDialog();
    }
    app_.messages().show(text);
}

RunOutcome CalculationRun::RunCalculation()
{
    // A failure outside the guarded library call (a table that cannot be read, an index beyond a
    // table) ends the calculation as a stopped run; the program goes on.
    RunOutcome outcome = RunOutcome::Stopped;
    try {
        outcome = run();
    } catch (const std::exception& failure) {
        report(QStringLiteral("Unable to complete the calculation.\r\n\r\nErr:") +
               QString::fromLocal8Bit(failure.what()));
    }
    for (const QString& warning : AutoRunWarnings) {
        app_.AUTOERROR += warning + QLatin1Char('\t');
    }
    AutoRunWarnings.clear();
    // A Cancel belongs to the run it stopped: the next Calculate starts with its progress dialog on
    // call (a message before its checks, a cell editor's warning, puts the dialog aside and back).
    CancelRequested = false;
    return outcome;
}

bool CalculationRun::checkVariableValues()
{
    ValueStores& stores = app_.stores;
    QStringList messages;
    const QString primaryName = variableName(app_, 0);
    if (variableCode(app_, 0) == kCrackTableCode) {
        std::int16_t lastRow = 0;
        stores.MinCrackRows = std::max<std::int16_t>(stores.MinCrackRows, 1);
        if (CheckCrackGrid(app_, 1, lastRow, true) == 0) {
            messages << QStringLiteral("Primary Variable (") + primaryName +
                            QStringLiteral(
                                ") values undefined, unable to perform calculations. (Make sure you don't "
                                "have any blank rows'! Use 'Delete Row' button.)");
        }
    } else {
        if (stores.PIMINMAX[0].isEmpty() || stores.PIMINMAX[1].isEmpty()) {
            messages << QStringLiteral("Primary Variable (") + primaryName +
                            QStringLiteral(") values undefined, unable to perform calculations.");
        }
        if (stores.PIVSTEPS < 1) {
            stores.PIVSTEPS = 25;
        }
    }

    if (variableCode(app_, 1) == kCrackTableCode) {
        stores.NUM2NDVALS = static_cast<std::int16_t>(app_.grids[GridId::InitCrackGrid].upperRow() + 1);
    }
    if (secondaryInUse(app_)) {
        const int first = stores.SivSlotRange[0];
        const bool described =
            first >= 0 && first < kSecondarySlots && !stores.SivDescriptions[static_cast<std::size_t>(first)].isEmpty();
        if (!described || stores.NUM2NDVALS < 1) {
            prepareSecondarySlots(app_);
        }
        if (stores.NUM2NDVALS < 1) {
            messages << QStringLiteral("No Secondary Variable (") + variableName(app_, 1) +
                            QStringLiteral(") values defined, unable to perform calculations.");
        }
    }
    if (stores.NUM2NDVALS < 1) {
        stores.SivControlCount = 0;
    }

    for (const QString& message : messages) {
        report(message);
        if (!app_.AutoRunMode) {
            return false;
        }
    }
    return true;
}

RunOutcome CalculationRun::run()
{
    // 1. Reset. Records of an earlier calculation stay in memory but are no longer counted.
    CancelRequested = false;
    SecondaryVariableName.clear();
    CalculationMessages.clear();
    AutoRunWarnings.clear();
    app_.results.RESULTSINFO.clear();
    app_.AUTOERROR.clear();
    app_.OutputRecordCount = 0;

    // 2-4. The variables' values.
    if (!checkVariableValues()) {
        return RunOutcome::Stopped;
    }

    // 5. Input checks; in automatic mode every message was collected and any message ends the run here.
    if (checks_ && !checks_->validateInputs(*this)) {
        return RunOutcome::Stopped;
    }
    if (app_.AutoRunMode && !app_.AUTOERROR.isEmpty()) {
        return RunOutcome::Stopped;
    }

    // 6-7. Library arguments and input listing, once per calculation.
    services_.setMainWindowEnabled(false);
    arguments_ = std::make_unique<LibraryArguments>();
    results_ = std::make_unique<CaseResultArrays>();
    status_.fill(0);
    if (auto fault = buildLibraryArguments(app_.stores, app_.grids, tablesInUse(app_), *arguments_)) {
        report(*fault);
        return RunOutcome::Stopped;
    }
    InputListing listing;
    if (auto fault = buildInputListing(app_, *arguments_, listing)) {
        report(*fault);
        return RunOutcome::Stopped;
    }
    PrimaryVariableName = listing.PrimaryVariableName;
    SecondaryVariableName = listing.SecondaryVariableName;
    primaryUnits_ = listing.primaryUnits;

    // 8. Case plan; more than the records hold ends the run before its first case.
    const CasePlan plan = planCases(app_);
    const int cases = std::max(plan.cases(), 1);
    bool stopped = false;  // by the run itself; the progress dialog's Cancel is CancelRequested
    if (cases > kMaxCases) {
        report(
            QStringLiteral("Unable to save all results outputs, array too small, unable to continue... "
                           "Error#QVC0891"));
        stopped = true;
    } else if (auto fault = sweptValueFault(app_, plan)) {
        // A swept value passes the checks of its control, as a typed one does, before any case runs.
        report(*fault);
        stopped = true;
    }

    // 9. The loop: secondary values outside, primary values inside.
    bool keepResultsTime = false;  // a set-up error or a failed call goes straight to the close
    CurrentSecondaryIndex = 1;
    CurrentPrimaryIndex = 1;
    while (!stopped && !CancelRequested) {
        app_.processEvents();
        ++app_.OutputRecordCount;
        services_.showProgress(kProgressText + QString::number(std::lround(100.0 * app_.OutputRecordCount / cases)) +
                               QLatin1Char('%'));
        app_.processEvents();

        const CaseEnd end = runCase(plan);
        if (end == CaseEnd::Unplaced) {
            stopped = true;
            break;
        }
        if (end == CaseEnd::SetUpError || end == CaseEnd::Failed) {
            stopped = true;
            keepResultsTime = true;
            break;
        }
        if (end == CaseEnd::Dropped) {
            --app_.OutputRecordCount;  // the next case reuses the record
            CurrentPrimaryIndex = static_cast<std::int16_t>(plan.steps + 1);
        }

        ++CurrentPrimaryIndex;
        if (CurrentPrimaryIndex > plan.steps + 1) {
            CurrentPrimaryIndex = 1;
            ++CurrentSecondaryIndex;
        }
        app_.processEvents();
        if (CurrentSecondaryIndex > plan.passes) {
            break;
        }
    }

    // 10. End of the loop (also after a cancel and a variable code that places nothing).
    if (!keepResultsTime) {
        CurrentPrimaryIndex = static_cast<std::int16_t>(plan.steps + 1);
        app_.ResultsCalculated = app_.now();
    }

    // 11. Close. A Cancel during the build of the results table leaves them shown but stale.
    app_.processEvents();
    if (!stopped && !CancelRequested) {
        services_.buildResultsTable(*this);
    }
    return stopped || CancelRequested ? RunOutcome::Stopped : RunOutcome::Completed;
}

CalculationRun::CaseEnd CalculationRun::runCase(const CasePlan& plan)
{
    // Case values and labels, in a record cleared first.
    ResultsRecord& record = app_.results.OutputRecord[app_.OutputRecordCount];
    record = ResultsRecord();
    const CasePlacement placed = placeCase(app_, plan, CurrentPrimaryIndex, CurrentSecondaryIndex, *arguments_);
    const CaseStart& start = placed.start;
    record.PIVCNT = start.PIVCNT;
    record.SIVCNT = start.SIVCNT;
    record.PIV = start.PIV;
    record.PIV2 = start.PIV2;
    record.SIV = start.SIV;
    record.SIV2 = start.SIV2;
    record.EXTRAPIV = start.EXTRAPIV;
    record.FLAWID = start.FLAWID;
    if (placed.stop) {
        report(*placed.stop);
        return CaseEnd::Unplaced;
    }
    record.PIVNAME = start.PIVNAME;
    record.SIVNAME = start.SIVNAME;
    app_.results.RESULTSINFO += start.PIVNAME + QLatin1Char('\t') + start.SIVNAME + QStringLiteral("\r\n");
    app_.processEvents();

    // The guarded library call.
    const CaseEnd call = callLibrary();
    if (call == CaseEnd::Failed) {
        return call;
    }
    app_.processEvents();

    // The case's record.
    const CaseResultArrays& r = *results_;
    record.storeCaseOutputs(r.outputs.data(), r.DamageHeight.data(), r.DamageLength.data(),
                            r.DamageHeightInstall.data(), r.DamageLengthInstall.data(), r.FacCurves.data(),
                            r.AssessPoint.data(), r.ValsMax.data(), r.iout.data());
    app_.processEvents();
    fillCarryValues(record, app_,
                    CarryContext{*arguments_, primaryUnits_, SecondaryVariableName, CurrentSecondaryIndex});
    record.FADDETAILS = takeFadDetails(fadFolder_);
    app_.processEvents();

    // Stop codes 4 and 5 drop the case (and the rest of its secondary value) outside option 3.
    CaseEnd end = CaseEnd::Next;
    if (app_.stores.integers[CORVANE_I02_ioption] != 3) {
        const QString message = stopCodeMessage(record.LSTOP, record.PIVNAME, record.SIVNAME);
        if (!message.isEmpty()) {
            end = CaseEnd::Dropped;
        }
        CalculationMessages += message;
        app_.results.RESULTSINFO += message;
    }

    // A set-up error ends the run; the failed case stays counted.
    const auto setUpError = static_cast<std::int16_t>(r.ioutElement(CORVANE_IOUT_SETUP_ERROR));
    if (setUpError > 0) {
        const QString message = setUpErrorMessage(app_.lookup.get(), setUpError);
        report(message);
        if (!app_.AutoRunMode) {
            CalculationMessages += message;
            app_.results.RESULTSINFO += message;
        }
        app_.ResultsCalculated = 0;
        return CaseEnd::SetUpError;
    }

    app_.results.RESULTSINFO += caseOutputListing(app_, record);
    return end;
}

CalculationRun::CaseEnd CalculationRun::callLibrary()
{
    CaseResultArrays& r = *results_;
    r.ioutElement(CORVANE_IOUT_DEBUG) = app_.EchoFlag == 0 ? -1 : 0;
    for (int n = 2; n <= 39; ++n) {
        r.ioutElement(n) = status_[static_cast<std::size_t>(n - 2)];
    }
    r.ioutElement(CORVANE_IOUT_SETUP_ERROR) = 0;
    r.ioutElement(CORVANE_IOUT_STOPPED) = 0;
    removeFadDetails(fadFolder_);
    bool failed = false;
    QString failure;
    try {
        library_.CORVANE_V4(*arguments_, r);
        if (r.ioutElement(CORVANE_IOUT_STOPPED) == 1) {
            failed = true;  // an internal stop ended the call: its results are not usable
            failure = library_.CorvaneLastStopV4().trimmed();
        }
    } catch (const LibraryFailure& error) {
        failed = true;
        failure = QString::fromLocal8Bit(error.what());
    }
    if (failed) {
        report(libraryFailureMessage(failure));
        return CaseEnd::Failed;
    }
    for (int n = 2; n <= 39; ++n) {
        status_[static_cast<std::size_t>(n - 2)] = r.ioutElement(n);
    }
    return CaseEnd::Next;
}

}  // namespace corvane
