#include "frame/work_folder.hpp"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QStandardPaths>

#include <memory>

namespace corvane {
namespace {

const QString kLockSuffix = QStringLiteral(".lock");

QString withSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// This program's folder and its lock; the folder goes at the program's normal end.
class InstanceFolder {
public:
    InstanceFolder()
    {
        const QString parent = sharedWorkFolder();
        removeEndedWorkFolders(parent);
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
            if (dir.exists(name) || !dir.mkdir(name) || !QFileInfo(parent + name).isWritable()) {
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
        if (!keep || !QDir(parent).rename(name, QStringLiteral("debug-") + name)) {
            QDir(folder_).removeRecursively();
        }
        lock_->unlock();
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

QString sharedWorkFolder()
{
    QStringList candidates;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (!data.isEmpty()) {
        candidates << data + QStringLiteral("/work");
    }
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    candidates << QDir::tempPath() + QStringLiteral("/corvaneV4-") + (user.isEmpty() ? QStringLiteral("user") : user);
    for (const QString& folder : std::as_const(candidates)) {
        if (QDir().mkpath(folder) && QFileInfo(folder).isWritable()) {
            return withSeparator(QDir(folder).absolutePath());
        }
    }
    return withSeparator(QDir::tempPath());
}

int removeEndedWorkFolders(const QString& parent)
{
    const QDir dir(parent);
    // Names with a lock file or a folder: a lock without its folder is cleared too.
    QSet<QString> names;
    for (const QString& lock : dir.entryList({QLatin1Char('*') + kLockSuffix}, QDir::Files | QDir::Hidden)) {
        names.insert(lock.chopped(kLockSuffix.size()));
    }
    for (const QString& folder : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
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
        if (dir.exists(name) && QDir(dir.filePath(name)).removeRecursively()) {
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
