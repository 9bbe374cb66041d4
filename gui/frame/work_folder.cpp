#include "frame/work_folder.hpp"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace corvane {
namespace {

const QString kLockSuffix = QStringLiteral(".lock");

QString withSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Removes `path` and, when it is a folder, everything in it, never following a symbolic link: a link
// (wherever it points) is removed itself, and nothing of its target.
bool removeWithoutFollowing(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir()) {
        return QFile::remove(path);
    }
    bool removed = true;
    QDirIterator entries(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        removed = removeWithoutFollowing(entries.next()) && removed;
    }
    return QDir().rmdir(path) && removed;
}

uint currentUser()
{
#ifdef Q_OS_UNIX
    return static_cast<uint>(::geteuid());
#else
    return 0;
#endif
}

// The per-user folder, chosen once.
const SharedWorkFolder& sharedPlace()
{
    static const SharedWorkFolder place = [] {
        QStringList candidates;
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        if (!data.isEmpty()) {
            candidates << data + QStringLiteral("/work");
        }
        const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
        candidates << QDir::tempPath() + QStringLiteral("/corvaneV4-") +
                          (user.isEmpty() ? QStringLiteral("user") : user);
        return chooseSharedWorkFolder(candidates, currentUser());
    }();
    return place;
}

// This program's folder and its lock; the folder goes at the program's normal end.
class InstanceFolder {
public:
    InstanceFolder()
    {
        const QString parent = sharedWorkFolder();
        if (sharedPlace().clearable) {
            removeEndedWorkFolders(parent);
        }
        const QString stem = QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
                             QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
        for (int attempt = 0; attempt < 100 && folder_.isEmpty(); ++attempt) {
            const QString name = attempt == 0 ? stem : stem + QLatin1Char('-') + QString::number(attempt);
            auto lock = std::make_unique<QLockFile>(parent + name + kLockSuffix);
            lock->setStaleLockTime(0);  // only a lock whose program has ended is stale, never an old one
            if (!lock->tryLock(0)) {
                continue;
            }
            QDir dir(parent);
            if (dir.exists(name) || QFileInfo(parent + name).isSymLink() || !dir.mkdir(name, kOwnerOnly) ||
                !QFileInfo(parent + name).isWritable()) {
                continue;
            }
            lock_ = std::move(lock);
            folder_ = parent + name + QLatin1Char('/');
        }
        if (folder_.isEmpty()) {
            folder_ = parent;
        }
    }
    ~InstanceFolder()
    {
        if (!lock_) {
            return;
        }
        // A folder that is current cannot be removed everywhere: step out of it first.
        const QString current = withSeparator(QDir::currentPath());
        if (current.startsWith(folder_)) {
            QDir::setCurrent(QFileInfo(folder_.chopped(1)).absolutePath());
        }
        const QString name = QDir(folder_).dirName();
        const QString parent = QFileInfo(folder_.chopped(1)).absolutePath() + QLatin1Char('/');
        const bool kept = keep && QDir(parent).rename(name, QStringLiteral("debug-") + name);
        if (!kept) {
            removeWithoutFollowing(folder_.chopped(1));
        }
        // The lock file goes with the unlock; only then is a folder made for this program alone empty.
        lock_->unlock();
        if (!kept && sharedPlace().own) {
            QDir().rmdir(parent);
        }
    }
    InstanceFolder(const InstanceFolder&) = delete;
    InstanceFolder& operator=(const InstanceFolder&) = delete;

    const QString& folder() const { return folder_; }
    bool keep = false;

private:
    std::unique_ptr<QLockFile> lock_;
    QString folder_;
};

}  // namespace

QString workFolderProblem(const QString& folder, uint user)
{
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::lstat(QFile::encodeName(folder).constData(), &status) != 0) {
        return QStringLiteral("it cannot be examined");
    }
    if (S_ISLNK(status.st_mode)) {
        return QStringLiteral("it is a symbolic link");
    }
    if (!S_ISDIR(status.st_mode)) {
        return QStringLiteral("it is not a folder");
    }
    if (static_cast<uint>(status.st_uid) != user) {
        return QStringLiteral("it belongs to another user");
    }
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return QStringLiteral("other users may write in it");
    }
#else
    Q_UNUSED(user)
    const QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir()) {
        return QStringLiteral("it is not a folder");
    }
#endif
    return QString();
}

SharedWorkFolder chooseSharedWorkFolder(const QStringList& candidates, uint user)
{
    QStringList refused;
    for (const QString& folder : candidates) {
        // A folder made here is the user's alone; one that was there is taken only when it is.
        const QFileInfo info(folder);
        if (!info.exists() && !info.isSymLink()) {
            QDir().mkpath(QFileInfo(folder).absolutePath());
            QDir().mkdir(folder, kOwnerOnly);
        }
        const QString problem = workFolderProblem(folder, user);
        if (problem.isEmpty() && QFileInfo(folder).isWritable()) {
            return {withSeparator(QDir(folder).absolutePath()), true, QString()};
        }
        refused << QDir::toNativeSeparators(folder) + QStringLiteral(": ") +
                       (problem.isEmpty() ? QStringLiteral("it cannot be written") : problem);
    }
    // A new folder of its own under the temporary folder, else in the home folder (made for this user
    // only, a name no one had), without clearing: which folders beside it are this user's is unknown.
    QString folder;
    bool own = false;
    for (const QString& pattern : {QDir::tempPath() + QStringLiteral("/corvaneV4-XXXXXX"),
                                   QDir::homePath() + QStringLiteral("/.corvaneV4-XXXXXX")}) {
        QTemporaryDir made(pattern);
        made.setAutoRemove(false);
        if (made.isValid()) {
            folder = made.path();
            own = true;
            break;
        }
    }
    if (folder.isEmpty()) {
        // None can be made: the home folder, which others may not write in, before the temporary folder.
        folder = workFolderProblem(QDir::homePath(), user).isEmpty() ? QDir::homePath() : QDir::tempPath();
    }
    return {withSeparator(folder), false,
            QStringLiteral("Working folders of ended programs were not cleared (%1); this program works in %2.")
                .arg(refused.join(QStringLiteral("; ")), QDir::toNativeSeparators(folder)),
            own};
}

QString sharedWorkFolder() { return sharedPlace().folder; }

QString workFolderNote() { return sharedPlace().note; }

int removeEndedWorkFolders(const QString& parent)
{
    const QDir dir(parent);
    // Names with a lock file or a folder: a lock without its folder is cleared too.
    QSet<QString> names;
    for (const QString& lock : dir.entryList({QLatin1Char('*') + kLockSuffix}, QDir::Files | QDir::Hidden)) {
        names.insert(lock.chopped(kLockSuffix.size()));
    }
    // Links are listed too (a link is never followed: at most the link itself is removed).
    for (const QString& folder : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        // Only folders of the working-folder form: "<pid>-<stamp>[-n]".
        if (folder.section(QLatin1Char('-'), 0, 0).toLongLong() > 0 && folder.contains(QLatin1Char('-'))) {
            names.insert(folder);
        }
    }
    int removed = 0;
    for (const QString& name : std::as_const(names)) {
        QLockFile lock(dir.filePath(name + kLockSuffix));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) {
            continue;  // a running program's folder
        }
        const QFileInfo entry(dir.filePath(name));
        if ((entry.exists() || entry.isSymLink()) && removeWithoutFollowing(entry.filePath())) {
            ++removed;
        }
        lock.unlock();
    }
    return removed;
}

namespace {

InstanceFolder& instanceFolder()
{
    static InstanceFolder instance;
    return instance;
}

}  // namespace

QString userWorkFolder() { return instanceFolder().folder(); }

void keepWorkFolderAtEnd() { instanceFolder().keep = true; }

}  // namespace corvane
