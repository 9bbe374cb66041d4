#pragma once
// The application state of the interactive program: one AppState, owned by the application and passed
// to whatever needs it (no hidden singletons). It holds the frame's globals (folders, time stamps, the
// flags of the running commands, automatic mode), the value stores, the grid tables, the lookup
// database, the message sink through which every message box goes and the two platform hooks the model
// uses: the clock and the event pump.
#include "model/analysis_options.hpp"
#include "model/grid_table.hpp"
#include "model/message_sink.hpp"
#include "model/results_record.hpp"
#include "model/scenario_hooks.hpp"
#include "model/value_stores.hpp"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace corvane {

class LookupDatabase;

// A mode of the program (values being loaded, units being switched, a handler running): on while at
// least one ModeGuard holds it. Only guards set it, so no early return or exception leaves it on.
class ModeFlag {
public:
    ModeFlag() = default;
    ModeFlag(const ModeFlag&) = delete;
    ModeFlag& operator=(const ModeFlag&) = delete;

    bool active() const { return holders_ > 0; }

private:
    friend class ModeGuard;
    friend class ModePause;
    int holders_ = 0;
};

// Holds a mode on for a scope. Guards nest: the mode ends when the last of them goes.
class ModeGuard {
public:
    explicit ModeGuard(ModeFlag& mode) : mode_(mode) { ++mode_.holders_; }
    ~ModeGuard() { --mode_.holders_; }
    ModeGuard(const ModeGuard&) = delete;
    ModeGuard& operator=(const ModeGuard&) = delete;

private:
    ModeFlag& mode_;
};

// Lifts a mode for a scope, however many guards hold it, and gives it back to them at the scope's end:
// a stretch inside a guarded span that must run as if the mode were off.
class ModePause {
public:
    explicit ModePause(ModeFlag& mode) : mode_(mode), holders_(mode.holders_) { mode_.holders_ = 0; }
    ~ModePause() { mode_.holders_ = holders_; }
    ModePause(const ModePause&) = delete;
    ModePause& operator=(const ModePause&) = delete;

private:
    ModeFlag& mode_;
    int holders_;
};


// Date-times are day counts from 30 December 1899 (local time), the time of day as the fraction;
// 0 means no time at all and is earlier than every stamp.
using DayCount = double;
DayCount toDayCount(const QDateTime& time);
QDateTime fromDayCount(DayCount days);

inline constexpr int kVariableIdxUpper = 120;  // per-variable arrays are indexed 0..120 by Variables idx

// The analysis option titles, entry 0 "Please Select...." and entries 1..kLastAnalysisOption the options.
extern const std::array<const char*, kLastAnalysisOption + 1> kAnalysisOptionTitles;

class AppState {
public:
    using Clock = std::function<QDateTime()>;

    // `clock` defaults to the current local date and time.
    explicit AppState(MessageSink& sink, Clock clock = {});
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    MessageSink& messages() const { return *sink_; }
    void setMessageSink(MessageSink& sink) { sink_ = &sink; }

    // "Now" as a day count, from the injected clock.
    DayCount now() const;

    // Lets pending window events run (a no-op until the frame installs the event pump).
    void processEvents() const
    {
        if (eventPump) {
            eventPump();
        }
    }
    // The same, but the user's mouse and key input stays queued for afterwards (the full pump when the
    // frame installed no other): a check run while a click is being delivered, as when the click takes
    // the focus from a box, must not deliver that click's release before its press.
    void processEventsHoldingInput() const
    {
        if (inputHoldingEventPump) {
            inputHoldingEventPump();
        } else {
            processEvents();
        }
    }

    // The change-tracking rule of every input edit: unless ChangesUnstamped is held, DataChanged becomes
    // now and ReCalcLbl is shown.
    void recordChange();
    // The same stamp whatever ChangesUnstamped says.
    void stampDataChanged();
    // Shows or hides the main window's "Results Require Recalculation" label.
    void setReCalcLbl(bool visible);

    // Results are current while there is a record and no input changed since they were calculated.
    bool resultsCurrent() const;

    // integers(70) and (71), the library's switches for crack transitioning and pre-strained curves.
    void setAllowFlags();

    // The analysis option title of option n (0..20); entries beyond kLastAnalysisOption are empty.
    QString optionTitle(int option) const;

    // Platform hooks installed by the frame.
    std::function<void()> eventPump;
    std::function<void()> inputHoldingEventPump;
    std::function<void(bool)> reCalcLblChanged;  // told whenever ReCalcLbl changes
    std::function<void()> unloadProgressDialog;  // closes DialogFrm before a message box, when it is open
    ScenarioFileHooks scenarioHooks;

    // Folders and paths.
    QString ProgramDir;
    QString DataDir;
    QString ScenarioDir;
    QString TempDir;
    QString OutputPath;
    QString IniPath;
    QStringList IniLinesNotTaken;  // lines of the settings file read that name no setting: written back as read
    QString ScenarioPath;
    QString PGMVERSION;
    std::int16_t StartupWait = 0;
    bool MainFormReady = false;

    std::array<QString, 10> RecentFiles;
    std::int16_t RecentCount = 9;

    std::unique_ptr<LookupDatabase> lookup;  // open from start-up to Exit
    QString DBVersionText;
    std::array<QString, 21> AnalysisOptionTitles;

    DayCount DataChanged = 0;
    DayCount ResultsCalculated = 0;
    std::int16_t OutputRecordCount = 0;
    bool ResultsUnsaved = false;
    ModeFlag CalculationInProgress;
    bool AutoRunMode = false;
    QString AUTOERROR;
    std::int32_t EchoFlag = -1;
    // Outcome of the last stand-alone calculator call: the count of failed checks and their codes
    // (elements 1..Numerr), shared by every calculator call of the program.
    std::int32_t Numerr = 0;
    std::array<std::int32_t, 101> ErrCodes{};
    std::int32_t HelpContextId = 1;
    bool ReCalcLbl = false;  // the label is visible
    std::int16_t DragScrollCount = 0;  // drag-over events spent on a grid's first visible row

    // Guards. LoadingControls: values are being loaded into the controls, so a value box's change
    // handler stores nothing. ChangesUnstamped: an input is stored but stamps no change (DataChanged, the
    // recalculation notice); a load holds it too. Both are held through LoadingGuard and UnstampedGuard.
    // Then: the unit system is being switched; a handler that must not re-enter is running.
    ModeFlag LoadingControls;
    ModeFlag ChangesUnstamped;
    ModeFlag ConvertingUnits;
    // While a unit switch converts the secondary values: the number of the value being converted, which
    // the named values give in place of the stored element that carries the secondary variable.
    ModeFlag ConvertingSecondaryValues;
    std::int16_t SecondaryValueIndex = 0;
    ModeFlag EventBusy;

    // Loaded flags of the screens and result windows.
    bool OptionsLoaded = false;
    bool AnalysisLoaded = false;
    bool GeometryLoaded = false;
    bool LoadsLoaded = false;
    bool MaterialLoaded = false;
    bool ResultsLoaded = false;
    bool FADLoaded = false;

    // Material stress-strain grids in use (by StressStrainCrv_DBG index; 15 has no grid): set by the
    // Material screen's curve options, kept for the whole run (a scenario read leaves them).
    std::array<bool, 16> MaterialGridEnabled{};

    // Validation state of the control checks.
    std::int16_t LastValidationCode = -1;
    QString LastValidationText;
    QString LastValidationMessage;
    QString LastCalculationMessage;
    // The input (code and text) whose message was shown last: its warning is not shown again.
    QString LastReportedInput;
    ModeFlag ValidationBusy;

    // Sensitivity-variable arrays, indexed 0..120 by Variables idx.
    std::array<std::int16_t, kVariableIdxUpper + 1> VarCodeByIdx{};
    std::array<QString, kVariableIdxUpper + 1> VariableNameByIdx;
    std::array<std::int16_t, kVariableIdxUpper + 1> ControlIDXByIdx{};
    std::array<std::int16_t, kVariableIdxUpper + 1> CladControlIDXByIdx{};

    ValueStores stores;
    GridTables grids;
    ResultsGlobals results;  // the records OutputRecord and the results texts and counts

private:
    MessageSink* sink_;
    Clock clock_;
};

// Values loaded into the controls for a scope: the boxes' change handlers store nothing and no change
// is stamped.
class LoadingGuard {
public:
    explicit LoadingGuard(AppState& app) : loading_(app.LoadingControls), unstamped_(app.ChangesUnstamped) {}

private:
    ModeGuard loading_;
    ModeGuard unstamped_;
};

// Inputs the program sets for a scope (values shown again, a handler run once more): stored as usual,
// but no change is stamped.
class UnstampedGuard {
public:
    explicit UnstampedGuard(AppState& app) : unstamped_(app.ChangesUnstamped) {}

private:
    ModeGuard unstamped_;
};

// A stretch inside a load that runs as the user's own input would: both guards lifted, given back at
// the scope's end.
class LoadingPause {
public:
    explicit LoadingPause(AppState& app) : loading_(app.LoadingControls), unstamped_(app.ChangesUnstamped) {}

private:
    ModePause loading_;
    ModePause unstamped_;
};

}  // namespace corvane
