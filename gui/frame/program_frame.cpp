#include "frame/program_frame.hpp"

#include "model/app_state.hpp"
#include "model/helpers.hpp"
#include "model/lookup_database.hpp"
#include "model/recent_files.hpp"
#include "model/scenario_file.hpp"
#include "model/variables_table.hpp"
#include "results/tables/case_end.hpp"
#include "results/tables/results_plot.hpp"
#include "results/tables/results_table.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

namespace corvane {
namespace {

const QString kLookupFile = QStringLiteral("QVLookup_4.sqlite");

QString withTrailingSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\'))) {
        folder += QLatin1Char('/');
    }
    return folder;
}

// The parent of the program folder with its separator, or nothing for a folder at the root.
QString parentFolder(const QString& programDir)
{
    for (int i = programDir.size() - 2; i >= 0; --i) {
        if (programDir[i] == QLatin1Char('/') || programDir[i] == QLatin1Char('\\')) {
            return i + 1 >= 3 ? programDir.left(i + 1) : QString();
        }
    }
    return QString();
}

}  // namespace

QString dataFolderOf(const QString& programDir)
{
    const QString parent = parentFolder(programDir);
    return parent.isEmpty() ? QStringLiteral("/Corvane/Data/") : parent + QStringLiteral("Data/");
}

QString scenarioFolderOf(const QString& programDir)
{
    const QString parent = parentFolder(programDir);
    return parent.isEmpty() ? QStringLiteral("/Corvane/scenarios/") : parent + QStringLiteral("scenarios/");
}

void RememberedPlacement::setPlacement(const std::optional<int>& left, const std::optional<int>& top,
                                       const std::optional<int>& width, const std::optional<int>& height,
                                       const std::optional<std::int16_t>& windowState)
{
    placement_.left = left.value_or(placement_.left);
    placement_.top = top.value_or(placement_.top);
    placement_.width = width.value_or(placement_.width);
    placement_.height = height.value_or(placement_.height);
    placement_.windowState = windowState.value_or(placement_.windowState);
}

ProgramFrame::ProgramFrame(AppState& app, CommandLine commandLine, CorvaneLibrary& library, ProgressDialog& progress)
    : app_(app), commandLine_(std::move(commandLine)), progress_(progress),
      log_(std::make_unique<MessageLog>(app.messages())), run_(std::make_unique<CalculationRun>(app, library, *this))
{
    launchFolder_ = QDir::currentPath();
    app_.setMessageSink(*log_);
    app_.unloadProgressDialog = [this] { progress_.unload(); };
    progress_.cancelled = [this] { run_->requestCancel(); };
    // The progress dialog stays on top of every window: a message of the run would open behind it, out
    // of reach, with its Cancel blocked by the box. It goes while the message is up, and comes back when
    // the run goes on.
    log_->putAside = [this] {
        if (!app_.CalculationInProgress.active() || !progress_.isShown()) {
            return false;
        }
        progress_.unload();
        return true;
    };
    log_->bringBack = [this] {
        if (app_.CalculationInProgress.active() && !run_->cancelRequested()) {
            progress_.reshow();
        }
    };
}

ProgramFrame::~ProgramFrame()
{
    app_.setMessageSink(log_->target());
    app_.unloadProgressDialog = nullptr;
    progress_.cancelled = nullptr;
}

bool ProgramFrame::startUp(const QString& programDir)
{
    app_.HelpContextId = 1;
    app_.ProgramDir = withTrailingSeparator(programDir);
    app_.PGMVERSION = programVersionText();
    // The library writes its FAD details, echo listings and debug dump into the current folder: this
    // program's own folder in the per-user folder (the program folder of an installed program is not
    // writable, and programs running at once must not share these files).
    const QString workDir = userWorkFolder();
    if (commandLine_.debug() && !workFolderNote().isEmpty()) {
        std::fprintf(stderr, "%s\n", workFolderNote().toLocal8Bit().constData());
    }
    QDir::setCurrent(workDir);
    run_->setFadFolder(workDir);
    app_.DataDir = dataFolderOf(app_.ProgramDir);
    app_.ScenarioDir = scenarioFolderOf(app_.ProgramDir);
    app_.IniPath = QDir(launchFolder_).absoluteFilePath(commandLine_.settingsPath(app_.ProgramDir));

    ValueStores& stores = app_.stores;
    stores.PIMINMAX.fill(QString());
    clearSecondaryValues(stores);
    stores.SivControlCount = 0;
    stores.MinCrackRows = 1;

    const bool splash = !commandLine_.noAbout();
    if (splash && startupSteps.aboutTopmost) {
        startupSteps.aboutTopmost(false);
    }
    // A settings file that exists but cannot be read is not written over at Exit.
    {
        QFile settings(app_.IniPath);
        iniUnreadable_ = settings.exists() && !(QFileInfo(app_.IniPath).isFile() && settings.open(QIODevice::ReadOnly));
    }
    ReadIniFile(app_, *windows_, app_.IniPath);
    if (splash && startupSteps.aboutTopmost) {
        startupSteps.aboutTopmost(true);
        app_.processEvents();
        startupSteps.aboutTopmost(false);
    }
    RefreshRecentFiles(app_);  // files that no longer exist leave the recent-file list
    app_.setAllowFlags();

    const QString lookupPath = app_.DataDir + kLookupFile;
    QString error;
    app_.lookup = LookupDatabase::open(lookupPath, &error);
    if (!app_.lookup) {
        app_.messages().show(QStringLiteral("Unable to open the lookup database ") + lookupPath + QStringLiteral(": ") +
                                 error + QStringLiteral("  The program cannot run without it."),
                             QString(), MessageIcon::Critical);
        return false;
    }
    const auto version =
        app_.lookup->select(QStringLiteral("SELECT Info FROM Version WHERE Title = ?"), {QStringLiteral("DBVersion")});
    if (!version || version->empty()) {
        app_.messages().show(QStringLiteral("The lookup database ") + lookupPath +
                                 QStringLiteral(" has no version row (DBVersion).  The program cannot run with it."),
                             QString(), MessageIcon::Critical);
        app_.lookup.reset();
        return false;
    }
    app_.DBVersionText = app_.lookup->dbVersionText();
    if (startupSteps.showDbVersion) {
        startupSteps.showDbVersion(app_.DBVersionText);
    }

    LoadVariablesTable(app_);

    // Every session starts from the default scenario, unnamed and untitled; without the file the
    // program's own empty start values stand.
    app_.ScenarioPath.clear();
    const QString defaults = app_.ProgramDir + QStringLiteral("default.qvr");
    if (PathExists(defaults, 0)) {
        ReadScenarioFile(app_, defaults);
    }
    stores.ANALYSISTITLE.clear();

    app_.EchoFlag = commandLine_.debug() ? 0 : -1;
    if (commandLine_.debug()) {
        keepWorkFolderAtEnd();
    }
    if (startupSteps.fileMenuOpened) {
        startupSteps.fileMenuOpened();
    }
    app_.DataChanged = 0;
    app_.MainFormReady = true;
    if (splash && startupSteps.aboutTopmost) {
        startupSteps.aboutTopmost(true);
    }
    if (startupSteps.installMouseWheel) {
        startupSteps.installMouseWheel();
    }
    if (startupSteps.updateVariableCaptions) {
        startupSteps.updateVariableCaptions();
    }
    if (commandLine_.automatic()) {
        setVarLabel(QStringLiteral("Preparing for AutoRun..."));
        if (splash && startupSteps.aboutTopmost) {
            startupSteps.aboutTopmost(false);
        }
    }
    return true;
}

void ProgramFrame::setVarLabel(const QString& text)
{
    VarLabel = text;
    if (varLabelChanged) {
        varLabelChanged(text);
    }
}

void ProgramFrame::setMainWindowEnabled(bool enabled)
{
    mainWindowEnabled = enabled;
    if (mainWindowEnabledChanged) {
        mainWindowEnabledChanged(enabled);
    }
}

void ProgramFrame::showScreen(int screen, int focusCode)
{
    if (screenShown) {
        screenShown(screen, focusCode);
    }
}

void ProgramFrame::closeScreen(int screen)
{
    if (screenClosed) {
        screenClosed(screen);
    }
}

void ProgramFrame::showProgress(const QString& text)
{
    setVarLabel(text);
    progress_.setText(text);
}

RunOutcome ProgramFrame::calculate()
{
    if (app_.CalculationInProgress.active()) {
        return RunOutcome::NotStarted;
    }
    app_.processEvents();
    app_.setReCalcLbl(false);
    setVarLabel(QStringLiteral("CALCULATING RESULTS........... Please wait."));
    RunOutcome outcome = RunOutcome::Stopped;
    {
        ModeGuard calculating(app_.CalculationInProgress);
        app_.processEvents();
        // Automatic mode has no one to watch or cancel: no window flashes up for each file a batch runs.
        if (!app_.AutoRunMode) {
            progress_.showDialog(QStringLiteral("CorvaneV4 - Calculations in Progress"),
                                 QStringLiteral("Loading variables for calculations..."));
        }
        app_.processEvents();
        // A cell still in its editor counts: the checks and the cases read the tables.
        if (app_.scenarioHooks.commitGridEdits) {
            for (int screen = 1; screen <= 3; ++screen) {
                app_.scenarioHooks.commitGridEdits(screen);
            }
        }

        outcome = run_->RunCalculation();

        progress_.unload();
    }
    setVarLabel(QString());
    if (outcome == RunOutcome::Stopped) {
        app_.stampDataChanged();
    } else {
        app_.ResultsUnsaved = true;
    }
    setMainWindowEnabled(true);
    return outcome;
}

void ProgramFrame::buildResultsTable(CalculationRun& run)
{
    if (resultsBuilder) {
        resultsBuilder(run);
        return;
    }
    // Without a results window the plot's table still gives the plot texts that the scenario keeps.
    BuildResultsTable(app_, {run.CalculationMessages, run.CurrentPrimaryIndex, run.CurrentSecondaryIndex},
                      [this] { BuildResultsPlotTable(app_); });
}

AutoRunOutcome ProgramFrame::runAutoCalculation()
{
    const QString given = commandLine_.scenarioPath();
    const QString path = given.isEmpty() ? given : QDir(launchFolder_).absoluteFilePath(given);
    app_.AutoRunMode = true;
    const auto firstLogged = log_->texts.size();
    AutoRunOutcome outcome;
    bool written = false;
    bool calculated = false;
    RunOutcome run = RunOutcome::NotStarted;
    QString notRead;
    if (PathExists(path, 0)) {
        app_.ScenarioPath = path;
        app_.ScenarioDir = GetFolderPart(path);
        app_.ResultsCalculated = 0;
        ScenarioReadOutcome read;
        ReadScenarioFile(app_, path, &read);
        if (read.complete()) {
            TakeUnchosenSecondaryAsNone(app_);
            app_.DataChanged = 0;
            app_.ResultsUnsaved = false;
            app_.processEvents();
            run = calculate();
            calculated = true;
            written = WriteScenarioFile(app_, app_.ScenarioPath);
            app_.DataChanged = 0;
            app_.ResultsUnsaved = false;
        } else {
            // A file not read whole is neither calculated nor written back: it stays as it is on disk.
            app_.ScenarioPath.clear();
            if (!read.read) {
                notRead = QStringLiteral("the scenario could not be read; %1 is left as it was.").arg(path);
            } else if (!read.ended) {
                notRead = QStringLiteral("%1 ends before its last line \"RESULTSCOMPLETE = -1\" (cut short?); "
                                         "the file is left as it was.")
                              .arg(path);
            } else if (read.versionLineMissing) {
                notRead = QStringLiteral("%1 lacks its first line \"QVRVERSION = 2\" (lines lost at its start or "
                                         "its end?); the file is left as it was.")
                              .arg(path);
            } else if (read.rowsOutOfPlace > 0) {
                notRead = QStringLiteral("the rows of %1 in %2 skip or repeat a row number (%3 row(s) out of place: "
                                         "a row lost or given twice?); the file is left as it was.")
                              .arg(read.firstTableOutOfPlace, path)
                              .arg(read.rowsOutOfPlace);
            } else if (read.resultsDropped) {
                notRead = QStringLiteral(
                              "the results part of %1 is damaged; the file is left as it was "
                              "(open it and save it to drop its results).")
                              .arg(path);
            } else {
                notRead = QStringLiteral("%1 line(s) of %2 could not be taken; the file is left as it was.")
                              .arg(read.linesNotTaken)
                              .arg(path);
            }
        }
    } else {
        app_.messages().show(QStringLiteral("File does not exist: ") + path);
    }

    if (written && run == RunOutcome::Completed && app_.OutputRecordCount > 0) {
        outcome.status = 0;
        // The warnings of a run that went on: in the file's AUTOERROR and on standard error.
        outcome.messages =
            app_.AUTOERROR.split(QRegularExpression(QStringLiteral("[\\t\\r\\n]+")), Qt::SkipEmptyParts);

        outcome.summary = QStringLiteral("Results written to %1: %2 records").arg(path).arg(app_.OutputRecordCount);
        // The cases that did not end as the option expects, as the results' message opens with them.
        const QString ends =
            caseEndSummary(app_.results.OutputRecord, app_.OutputRecordCount, app_.results.RESULTSANALYSISTYPE,
                           app_.lookup.get(), caseEndInputs(app_.stores));
        if (!ends.isEmpty()) {
            outcome.summary += QLatin1Char('\n') + ends.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        }
    } else {
        if (calculated) {
            outcome.messages =
                app_.AUTOERROR.split(QRegularExpression(QStringLiteral("[\\t\\r\\n]+")), Qt::SkipEmptyParts);
        }
        if (!notRead.isEmpty()) {
            outcome.messages << QStringLiteral("Not calculated: ") + notRead;  // the reason on standard error
        }
        QString first = notRead;
        if (first.isEmpty() && !outcome.messages.isEmpty()) {
            first = outcome.messages.first();
        }
        if (first.isEmpty() && log_->texts.size() > firstLogged) {
            first = log_->texts[firstLogged];
        }
        if (first.isEmpty()) {
            first = run_->CalculationMessages.section(QStringLiteral("\r\n"), 0, 0);
        }
        if (first.isEmpty()) {
            first = QStringLiteral("no results were calculated.");
        }
        outcome.summary = QStringLiteral("Calculation stopped: ") + first.trimmed();
    }
    exitProgram();
    return outcome;
}

void ProgramFrame::exitProgram()
{
    if (!iniUnreadable_) {
        WriteIniFile(app_, *windows_, app_.IniPath);
    }
    if (releaseMouseWheel) {
        releaseMouseWheel();
    }
    app_.lookup.reset();
    app_.MainFormReady = false;
}

}  // namespace corvane
