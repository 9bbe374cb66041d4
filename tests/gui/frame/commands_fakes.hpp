/*
 * Lets FrameCommands run without real windows, dialogs or calculations: a call made through the
 * commands ends in a fake, which records it and gives the answer a test has scripted. The fakes
 * for results, engine and forms also change the loaded and ready flags that the commands share
 * with them, so a sequence of commands sees the effects of earlier ones. CommandsFixture builds
 * the state first, registers the forms with the registry and creates the commands last. Tests set
 * the answers before a command and read the records after it.
 */
#pragma once
// Stand-ins for what the main window's commands drive: the window itself, the file dialog, the results
// windows, the frame's Calculate and Exit, the help and the input screens.
#include "frame_fixture.hpp"

#include "frame/frame_commands.hpp"
#include "frame/help_service.hpp"
#include "model/helpers.hpp"

namespace corvane_test {

class FakeView : public FrameView {
public:
    void setCaption(const QString& c) override { caption = c; }
    void setVarLabel(const QString& t) override { varLabel = t; }
    void setSaveEnabled(bool e) override { saveEnabled = e; }
    void setRecentCaption(int item, const QString& c) override { recentCaptions[item] = c; }
    void refreshRecentMenu() override { ++recentRefreshes; }
    void setVariablesCommandsEnabled(bool e) override { variablesEnabled = e; }
    void setInputCommandsEnabled(bool e) override { inputsEnabled = e; }
    void setInputCommandsReason(const QString& r) override { inputsReason = r; }
    void setFadCommandsVisible(bool v) override { fadVisible = v; }
    void setBusy(bool) override {}
    void setMainWindowEnabled(bool e) override { enabled = e; }
    void arrangeWindows(int how) override { arranged << how; }
    void enterWhatsThisMode() override { ++whatsThis; }
    void showAbout() override { ++abouts; }
    void showAutoErrors(const QString& m) override { autoErrors << m; }
    bool openDocument(const QString& path) override
    {
        opened << path;
        // The path is recorded even when the opener is set to fail, so a test can check both what
        // was tried and how the failure is handled.
        return openerWorks;
    }
    void quitApplication() override { ++quits; }

    // These are the values seen until a command calls the setter. Several start as true, so a
    // command that disables something leaves a visible change.
    QString caption = QStringLiteral("CorvaneV4");
    QString varLabel;
    bool saveEnabled = true;
    QMap<int, QString> recentCaptions;
    int recentRefreshes = 0;
    bool variablesEnabled = true;
    bool inputsEnabled = true;
    QString inputsReason;
    bool fadVisible = false;
    bool enabled = true;
    QList<int> arranged;
    int whatsThis = 0;
    int abouts = 0;
    QStringList autoErrors;
    QStringList opened;
    bool openerWorks = true;
    int quits = 0;
};

// Answers the open and save dialogs from a queue: a path chooses it, an empty text cancels.
class FakeFileDialog : public CommonDialog {
public:
    bool showOpen() override { return answer(QStringLiteral("open")); }
    bool showSave() override { return answer(QStringLiteral("save")); }
    QStringList answers;
    QStringList shown;     // "open" or "save", in order
    QStringList initDirs;  // the initial folder of each
    QStringList proposed;  // the proposed name of each

private:
    bool answer(const QString& kind)
    {
        // Recorded before the answer is used, because a chosen path overwrites FileName and the
        // proposed name would be lost.
        shown << kind;
        initDirs << state.InitDir;
        proposed << state.FileName;
        // Each dialog uses up one answer, and an empty queue counts as a cancel, so an unexpected
        // dialog does not block the test. A cancel leaves FileName as it was.
        const QString a = answers.isEmpty() ? QString() : answers.takeFirst();
        if (a.isEmpty()) {
            return false;
        }
        state.FileName = a;
        return true;
    }
};

class FakeResults : public ResultsCommands {
public:
    explicit FakeResults(AppState& app) : app_(app) {}
    void ShowResults() override { calls << QStringLiteral("ShowResults"); }
    void ShowFADPlots() override { calls << QStringLiteral("ShowFADPlots"); }
    void raiseResults() override { calls << QStringLiteral("raiseResults"); }
    void raiseFad() override { calls << QStringLiteral("raiseFad"); }
    void unloadResults() override
    {
        calls << QStringLiteral("unloadResults");
        // Clearing the flag is part of the fake's job: the state must no longer report the window
        // as loaded after the unload. ShowResults, in contrast, only records, so a test sets the
        // flag itself.
        app_.ResultsLoaded = false;
    }
    void unloadFad() override
    {
        calls << QStringLiteral("unloadFad");
        app_.FADLoaded = false;
    }
    QStringList calls;

private:
    AppState& app_;
};

class FakeEngine : public FrameEngine {
public:
    explicit FakeEngine(AppState& app) : app_(app) {}
    RunOutcome calculate() override
    {
        ++calculations;
        // Empty unless a test sets it. It runs before outcome is read, so it can change the state
        // in the middle of a calculation and also the outcome returned.
        if (onCalculate) {
            onCalculate();
        }
        return outcome;
    }
    void exitProgram() override
    {
        ++exits;
        // Only the flag is cleared and the process goes on, so a test can look at the state after
        // an exit.
        app_.MainFormReady = false;
    }
    std::function<void()> onCalculate;
    RunOutcome outcome = RunOutcome::Completed;
    int calculations = 0;
    int exits = 0;

private:
    AppState& app_;
};

class FakeHelp : public HelpService {
public:
    void showContents() override { shown << 0; }
    void showContext(int id) override { shown << id; }
    void showTopic(const QString& page, const QString& anchor) override { topics << page + '#' + anchor; }
    QString whatsThisText(int) const override { return {}; }
    QString anchorText(const QString& page, const QString& anchor) const override
    {
        // Without pages the answer is empty, as for an anchor with no text. The pointer is not
        // owned, so the pages must outlive their use here.
        return pages ? pages->anchorText(page, anchor) : QString();
    }
    QList<int> shown;  // 0 for the contents
    QStringList topics;  // page#anchor
    const HelpService* pages = nullptr;  // the help pages that answer for anchors, when a test sets them
};

// An input screen that only records what is done to it.
class FakeForm : public ChildForm {
public:
    // loaded and log are kept as references: showing or unloading the form changes the caller's
    // flag directly, and forms that share one log show their order among each other, such as
    // "unload Loads" before "show Material".
    FakeForm(QString name, bool& loaded, QStringList& log) : name_(std::move(name)), loaded_(loaded), log_(log) {}
    void showForm() override
    {
        log_ << QStringLiteral("show ") + name_;
        loaded_ = true;
    }
    void unloadForm() override
    {
        log_ << QStringLiteral("unload ") + name_;
        loaded_ = false;
    }
    void activateForm() override { log_ << QStringLiteral("activate ") + name_; }

private:
    QString name_;
    bool& loaded_;
    QStringList& log_;
};

// The commands over a fresh application state with every service faked; the program folder is a
// temporary one laid out as start-up expects it.
class CommandsFixture : public ::testing::Test {
protected:
    CommandsFixture()
    {
        // Set before the commands are created below, so they start with a state that already
        // points to the temporary folders.
        app.ProgramDir = layout.programDir();
        app.ScenarioDir = layout.root();
        QFile::copy(QStringLiteral(CORVANE_SOURCE_DIR "/data/default.qvr"), layout.programDir() + "default.qvr");
        const std::array<std::pair<ChildWindow, const char*>, 5> names = {{{ChildWindow::Options, "Options"},
                                                                           {ChildWindow::Variables, "Variables"},
                                                                           {ChildWindow::Geometry, "Geometry"},
                                                                           {ChildWindow::Loads, "Loads"},
                                                                           {ChildWindow::Material, "Material"}}};
        for (const auto& [window, name] : names) {
            forms.push_back(std::make_unique<FakeForm>(QString::fromLatin1(name), registry.loadedFlag(window), log));
            // The registry gets a plain pointer while forms keeps the ownership. As each form has
            // its own allocation, growth of the vector does not move it and the pointer stays
            // valid.
            registry.registerForm(window, forms.back().get());
        }
        commands = std::make_unique<FrameCommands>(app, view, dialog, registry, results, engine, help);
    }

    // The order of the members matters: app is built from sink, and results, engine and registry
    // from app. The forms refer to log and to flags from the registry, so they come after both.
    // commands is last and is therefore destroyed first, while everything it was given still
    // exists.
    ProgramLayout layout;
    RecordingMessageSink sink;
    AppState app{sink};
    FakeView view;
    FakeFileDialog dialog;
    FakeResults results{app};
    FakeEngine engine{app};
    FakeHelp help;
    ChildWindowRegistry registry{app};
    QStringList log;
    std::vector<std::unique_ptr<FakeForm>> forms;
    std::unique_ptr<FrameCommands> commands;
};

}  // namespace corvane_test
