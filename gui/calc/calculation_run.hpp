#pragma once
// The calculation run: one complete calculation of the current scenario. It checks that the
// sensitivity-variable values are defined, validates the inputs, builds the library arguments and the
// input listing once, runs the case loop (one library call per case), stores one ResultsRecord per case
// and ends with the results table. Everything passes through the application state; what the run needs
// of the windows (progress text, the progress dialog, the input screens, the results table and window)
// goes through RunServices (and the application state's hook that unloads the progress dialog before
// a message box).
#include "calc/case_values.hpp"
#include "calc/corvane_library.hpp"
#include "calc/library_arguments.hpp"
#include "calc/run_outcome.hpp"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace corvane {

class AppState;
class CalculationRun;

inline constexpr int kMaxCases = 100;

class RunServices {
public:
    virtual ~RunServices() = default;
    // The progress text of the main window's status label and of the progress dialog.
    virtual void showProgress(const QString& text) { (void)text; }
    virtual void setMainWindowEnabled(bool enabled) { (void)enabled; }
    // An input check failed interactively: show the screen (1 Geometry, 2 Loads, 3 Material) maximised
    // and, when focusCode is not -1, give the focus to its text box of that code. Failures are ignored.
    virtual void showScreen(int screen, int focusCode) { (void)screen, (void)focusCode; }
    // The checks of a screen (1 Geometry, 2 Loads, 3 Material) have passed: that screen closes.
    virtual void closeScreen(int screen) { (void)screen; }
    // A completed run: build and show the results table. Without a results presentation this sets the
    // error summary and the case counters.
    virtual void buildResultsTable(CalculationRun& run);
};

// The input checks before the case loop. Returns false when they end the run (it ends stopped).
class InputChecks {
public:
    virtual ~InputChecks() = default;
    virtual bool validateInputs(CalculationRun& run) = 0;
};

class CalculationRun {
public:
    CalculationRun(AppState& app, CorvaneLibrary& library, RunServices& services);
    ~CalculationRun();

    // Replaces the input checks (the default is the validation stage over the input screens' controls).
    void setInputChecks(std::unique_ptr<InputChecks> checks);
    // The folder where the library writes its FAD details file: the current folder by default.
    void setFadFolder(const QString& folder) { fadFolder_ = folder; }

    RunOutcome RunCalculation();

    // The progress dialog's Cancel (its button, Esc or a close request): the run stops after the case in
    // hand, or at the next input check while the inputs are checked; a library call always runs to its end.
    // A run clears the request when it starts.
    void requestCancel() { CancelRequested = true; }
    bool cancelRequested() const { return CancelRequested; }

    AppState& app() { return app_; }
    RunServices& services() { return services_; }

    // A message of the run: in automatic mode appended to AUTOERROR with a TAB, otherwise shown in a
    // message box (OK, no title) after the progress dialog is unloaded.
    void report(const QString& text);

    // Run state (not saved).
    QString CalculationMessages;
    std::int16_t CurrentPrimaryIndex = 0;
    std::int16_t CurrentSecondaryIndex = 0;
    QString PrimaryVariableName;
    QString SecondaryVariableName;
    // Automatic mode: the warnings of the input checks. They end no run; the run closes by adding them to
    // AUTOERROR, after the test that ends it on an error there.
    QStringList AutoRunWarnings;

private:
    enum class CaseEnd { Next, Dropped, Unplaced, SetUpError, Failed };

    RunOutcome run();
    bool checkVariableValues();
    CaseEnd runCase(const CasePlan& plan);
    CaseEnd callLibrary();

    AppState& app_;
    CorvaneLibrary& library_;
    RunServices& services_;
    std::unique_ptr<InputChecks> checks_;
    QString fadFolder_;
    std::unique_ptr<LibraryArguments> arguments_;
    std::unique_ptr<CaseResultArrays> results_;
    std::array<std::int32_t, 38> status_{};  // iout elements 2..39 as the previous case left them
    QString primaryUnits_;
    bool CancelRequested = false;
};

}  // namespace corvane
