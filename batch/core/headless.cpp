#include "core/headless.hpp"

#include "core/batch_run.hpp"
#include "core/settings_file.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QStorageInfo>

#include <csignal>
#include <cstdio>
#include <utility>

namespace tandrel {
namespace {

volatile std::sig_atomic_t cancelSignalled = 0;

extern "C" void onCancelSignal(int)
{
    cancelSignalled = 1;
}

void printLine(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

class StandardErrorSink : public MessageSink {
public:
    void show(const QString& text, MessageIcon) override { printLine(stderr, text); }
};

// Keeps the messages for later, for a step whose failure is reported in words of its own.
class HeldSink : public MessageSink {
public:
    void show(const QString& text, MessageIcon icon) override { held_.append({text, icon}); }
    void passTo(MessageSink& sink) const
    {
        for (const auto& [text, icon] : held_) {
            sink.show(text, icon);
        }
    }

private:
    QList<std::pair<QString, MessageIcon>> held_;
};

class HeadlessHost : public RunHost {
public:
    explicit HeadlessHost(const TandrelSettings& settings) : settings_(settings) {}
    void attach(BatchRun* run) { run_ = run; }

    bool runCommandChecked() const override { return settings_.runCmdChk != 0; }
    bool processFileChecked() const override { return settings_.procFileChk != 0; }
    QString commandLine() const override { return settings_.cmdTxt; }
    QString templateText() const override { return settings_.templateText; }
    void selectEntry(int index, const QString& path) override
    {
        printLine(stdout, QStringLiteral("Processing %1 of %2: %3").arg(index + 1).arg(settings_.list.size()).arg(path));
    }
    void showStatus(const QString&) override {}
    void pumpEvents() override
    {
        QCoreApplication::processEvents();
        if (cancelSignalled != 0 && run_ != nullptr) {
            run_->requestCancel();
        }
    }

private:
    const TandrelSettings& settings_;
    BatchRun* run_ = nullptr;
};

// Raises the cancel flag on SIGINT and SIGTERM while it lives.
class CancelSignals {
public:
    CancelSignals()
    {
        cancelSignalled = 0;
        struct sigaction action {};
        action.sa_handler = onCancelSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGINT, &action, &previousInt_);
        sigaction(SIGTERM, &action, &previousTerm_);
    }
    ~CancelSignals()
    {
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
    }
    CancelSignals(const CancelSignals&) = delete;
    CancelSignals& operator=(const CancelSignals&) = delete;

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

}  // namespace

int runHeadless(const QString& settingsPath)
{
    StandardErrorSink sink;
    TandrelSettings settings;
    settings.inDir = QDir::currentPath();
    settings.inDrive = QStorageInfo(settings.inDir).rootPath();
    SettingsRead read;
    HeldSink reading;
    if (!INI_Read(settingsPath, settings, reading, &read)) {
        const QString where = QDir::toNativeSeparators(QFileInfo(settingsPath).absoluteFilePath());
        sink.show(read.exists ? QStringLiteral("The settings file %1 could not be read; nothing was run.").arg(where)
                              : QStringLiteral("The settings file %1 was not found; nothing was run.").arg(where),
                  MessageIcon::Critical);
        return kExitNoSettings;
    }
    reading.passTo(sink);
    // A setting given twice: which command or output the user meant is unknown.
    if (read.repeatedLines > 0) {
        sink.show(QStringLiteral("The settings file %1 gives a setting more than once; nothing was run and the "
                                 "file is left as it was.")
                      .arg(settingsPath),
                  MessageIcon::Critical);
        return kExitFailed;
    }
    // A file with lines this runner does not know is left as it is: writing it back would drop them.
    if (read.complete()) {
        INI_Save(settingsPath, settings, sink);
    } else {
        sink.show(QStringLiteral("The settings file %1 has lines that name no setting; it is not written back.")
                      .arg(settingsPath),
                  MessageIcon::Critical);
    }
    if (settings.list.isEmpty()) {
        sink.show(
            QStringLiteral("No file processed: the settings file %1 lists no files (LIST1 lines).").arg(settingsPath),
            MessageIcon::Critical);
        return kExitFailed;
    }
    if (settings.runCmdChk == 0 && settings.procFileChk == 0) {
        sink.show(QStringLiteral("No file processed: the settings file %1 switches off both the command "
                                 "(RUNCMDCHK) and the extraction (PROCFILECHK).")
                      .arg(settingsPath),
                  MessageIcon::Critical);
        return kExitFailed;
    }

    const CancelSignals cancelSignals;
    HeadlessHost host(settings);
    BatchRun run(host, sink);
    host.attach(&run);
    const RunReport report = run.run(settings.list, settings.outFile);

    const QStringList lines = report.text().split(u'\n');
    printLine(stdout, lines.first());
    for (qsizetype i = 1; i < lines.size(); ++i) {
        printLine(stderr, lines[i]);
    }
    return report.succeeded() ? kExitSucceeded : kExitFailed;
}

}  // namespace tandrel
