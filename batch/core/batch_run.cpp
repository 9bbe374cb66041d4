#include "core/batch_run.hpp"

#include "core/text.hpp"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>

#include <algorithm>
#include <chrono>

namespace tandrel {
namespace {

// How long a run waits for another run to release the output they share.
constexpr std::chrono::minutes kOutputLockWait{10};

// Splits at blanks outside quotes. Double quotes follow QProcess::splitCommand; a single-quoted span is
// taken literally when a closing quote follows (a lone apostrophe is an ordinary character).
QStringList splitCommandLine(const QString& command)
{
    QStringList pieces;
    QString piece;
    int quoteCount = 0;
    bool inQuote = false;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command[i];
        if (c == u'"') {
            if (++quoteCount == 3) {
                quoteCount = 0;
                piece += c;
            }
            continue;
        }
        if (quoteCount != 0) {
            if (quoteCount == 1) {
                inQuote = !inQuote;
            }
            quoteCount = 0;
        }
        if (!inQuote && c == u'\'') {
            if (const qsizetype close = command.indexOf(u'\'', i + 1); close > i) {
                piece += command.mid(i + 1, close - i - 1);
                i = close;
                continue;
            }
        }
        if (!inQuote && c.isSpace()) {
            if (!piece.isEmpty()) {
                pieces.append(piece);
                piece.clear();
            }
        } else {
            piece += c;
        }
    }
    if (!piece.isEmpty()) {
        pieces.append(piece);
    }
    return pieces;
}

}  // namespace

QString RunReport::text() const
{
    QString out = cancelled ? QStringLiteral("Process cancelled: %1 of %2 files processed.").arg(processed).arg(total)
                            : QStringLiteral("Process complete");
    for (const FileFailure& failure : failures) {
        out += u'\n' + failure.path + QStringLiteral(": ") + failure.cause;
    }
    return out;
}

QStringList commandArguments(const QString& commandLine, const QString& path)
{
    QStringList pieces = splitCommandLine(commandLine);
    for (QString& piece : pieces) {
        piece.replace(QStringLiteral("%1"), path);
    }
    return pieces;
}

BatchRun::BatchRun(RunHost& host, MessageSink& sink) : host_(host), sink_(sink) {}

RunReport BatchRun::run(const QStringList& entries, const QString& outFile)
{
    RunReport report;
    report.total = static_cast<int>(entries.size());
    cancelFlag_ = false;
    running_ = true;
    for (int i = 0; i < report.total; ++i) {
        const QString& entry = entries[i];
        host_.selectEntry(i, entry);
        host_.pumpEvents();
        if (cancelFlag_) {
            report.cancelled = true;
            break;
        }
        bool extract = true;
        if (host_.runCommandChecked()) {
            const CommandResult result = RunCommandAndWait(host_.commandLine(), entry);
            QString cause;
            switch (result.outcome) {
            case CommandOutcome::Finished:
                break;
            case CommandOutcome::FailedToStart:
                sink_.show(kStartFailedMessage);
                cause = QStringLiteral("the command could not be started");
                break;
            case CommandOutcome::Crashed:
                cause = QStringLiteral("the command crashed");
                break;
            case CommandOutcome::ExitCode:
                cause = QStringLiteral("the command ended with exit code %1").arg(result.exitCode);
                break;
            }
            if (!cause.isEmpty()) {
                report.failures.append({entry, cause + QStringLiteral(", values not extracted")});
                extract = false;
            }
        }
        if (extract && host_.processFileChecked()) {
            QString cause;
            if (!ProcFile(entry, outFile, &cause)) {
                report.failures.append({entry, cause});
            }
        }
        ++report.processed;
        host_.pumpEvents();
        if (cancelFlag_ && report.processed < report.total) {
            report.cancelled = true;
            break;
        }
    }
    running_ = false;
    return report;
}

BatchRun::CommandResult BatchRun::RunCommandAndWait(const QString& commandLine, const QString& path)
{
    const QStringList pieces = commandArguments(commandLine, path);
    if (pieces.isEmpty()) {
        return {CommandOutcome::FailedToStart, 0};
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    QEventLoop loop;
    bool ended = false;
    bool failedToStart = false;
    QObject::connect(&process, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failedToStart = true;
            ended = true;
            loop.quit();
        }
    });
    process.start(pieces.first(), pieces.mid(1));
    if (!ended) {
        loop.exec();
    }
    if (failedToStart) {
        return {CommandOutcome::FailedToStart, 0};
    }
    if (process.exitStatus() == QProcess::CrashExit) {
        return {CommandOutcome::Crashed, 0};
    }
    if (process.exitCode() != 0) {
        return {CommandOutcome::ExitCode, process.exitCode()};
    }
    return {CommandOutcome::Finished, 0};
}

bool BatchRun::ProcFile(const QString& inFile, const QString& outFile, QString* cause)
{
    const QString templateText = host_.templateText();
    const bool column = TemplateEngine::isColumnOutput(templateText);
    const QStringList templateLines = stringExplode(templateText, kCrLf, 0);

    host_.showStatus(QStringLiteral("reading record 0"));
    QStringList inputLines;
    if (!readTextLines(inFile, &inputLines)) {
        host_.showStatus(QString());
        *cause = QStringLiteral("the file could not be read");
        return false;
    }
    QString searched;
    for (qsizetype i = 0; i < inputLines.size(); ++i) {
        host_.showStatus(QStringLiteral("reading record %1").arg(i + 1));
        host_.pumpEvents();
        searched += inputLines[i] + kCrLf;
    }
    engine_.startFile(inFile);
    host_.showStatus(QString());
    host_.pumpEvents();

    // This file's text for each output line: a column's pieces go at the end of the lines already there.
    QStringList added;
    const auto line = [&added](qsizetype index) -> QString& {
        while (added.size() <= index) {
            added.append(QString());
        }
        return added[index];
    };
    qsizetype k = 0;
    for (const QString& templateLine : templateLines) {
        QString expansion = engine_.processSearch(searched, templateLine);
        if (column) {
            while (!expansion.isEmpty()) {
                line(k++) += TakeTokenOptTrim(expansion, kCrLf, true);
            }
        } else {
            line(++k) = expansion;
        }
    }

    // Runs sharing one output (several batch jobs at once) take turns from reading the output to
    // replacing it: otherwise one run's replace would drop the lines another had just added.
    QLockFile lock(outFile + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);  // only the lock of a run that has ended is stale, however long it was held
    const QDeadlineTimer deadline(kOutputLockWait);
    bool locked = lock.tryLock(0);
    while (!locked && lock.error() == QLockFile::LockFailedError && !deadline.hasExpired()) {
        host_.pumpEvents();
        locked = lock.tryLock(100);
    }
    if (!locked && lock.error() == QLockFile::LockFailedError) {
        *cause = QStringLiteral("the output file is held by another run (its lock %1 was not released); it is left "
                                "as it was")
                     .arg(outFile + QStringLiteral(".lock"));
        return false;
    }
    // A lock that cannot be made beside the output (no such folder, no permission) means the output cannot
    // be written there either: the write below reports the system's reason.

    // The output is replaced only by a whole file: a column is merged into it, other output appended to
    // what it held. A write cut short (a full disk, a file-size limit) leaves the previous file as it was.
    QStringList out;
    QByteArray whole;
    if (column && QFileInfo::exists(outFile)) {
        if (!readTextLines(outFile, &out)) {
            *cause = QStringLiteral("the output file could not be read");
            return false;
        }
    } else if (!column && QFileInfo(outFile).isFile()) {
        QFile previous(outFile);
        if (!previous.open(QIODevice::ReadOnly)) {
            *cause = QStringLiteral("the output file could not be read");
            return false;
        }
        whole = previous.readAll();
        if (previous.error() != QFileDevice::NoError) {
            *cause = QStringLiteral("the output file could not be read");
            return false;
        }
    }
    const qsizetype existing = out.size();
    const qsizetype last = std::max({k, templateLines.size() - 1, existing - 1});
    while (out.size() <= last) {
        out.append(QString());
    }
    for (qsizetype i = 0; i < added.size(); ++i) {
        out[i] += added[i];
    }
    whole += encodeCodePage(out.join(kCrLf) + kCrLf);
    QString reason;
    const bool written = corvane::writeFileWhole(outFile, whole, &reason);
    if (!written) {
        *cause = QStringLiteral("the output file could not be written (%1); it is left as it was").arg(reason);
    }
    return written;
}

}  // namespace tandrel
