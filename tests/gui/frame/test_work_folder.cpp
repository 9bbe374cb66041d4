// The working folder of one running program: its own folder in the user's, kept while it runs, and the
// folders of programs that have ended cleared.
#include "frame/work_folder.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace corvane;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(WorkFolder, EachProgramHasAFolderOfItsOwn)
{
    const QString folder = userWorkFolder();
    EXPECT_EQ(userWorkFolder(), folder);
    EXPECT_TRUE(folder.startsWith(sharedWorkFolder()));
    const QString name = QDir(folder).dirName();
    EXPECT_TRUE(name.startsWith(QString::number(QCoreApplication::applicationPid()) + "-")) << name.toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir() && QFileInfo(folder).isWritable());
    EXPECT_TRUE(QFile::exists(sharedWorkFolder() + name + ".lock"));
    // Clearing never takes a running program's folder.
    removeEndedWorkFolders(sharedWorkFolder());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(WorkFolder, FoldersOfEndedProgramsAreCleared)
{
    QTemporaryDir parent;
    const QString root = parent.path() + "/";

    // A program that ended without clearing up: its lock names a process that no longer runs.
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForFinished(30000));
    const qint64 endedPid = ended.processId() > 0 ? ended.processId() : 0;
    QByteArray lockText;
    {
        QLockFile probe(root + "probe.lock");
        ASSERT_TRUE(probe.tryLock(0));
        QFile file(root + "probe.lock");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        lockText = file.readAll();
    }
    QDir(root).mkpath("4000-20260101120000000");
    writeFile(root + "4000-20260101120000000/FADDetails.txt", "old details");
    QByteArray staleText = lockText;
    staleText.replace(0, lockText.indexOf('\n'), QByteArray::number(endedPid > 0 ? endedPid : 999999999));
    writeFile(root + "4000-20260101120000000.lock", staleText);

    // A folder without its lock and a lock without its folder.
    QDir(root).mkpath("4001-20260101120000000");
    writeFile(root + "4002-20260101120000000.lock", staleText);

    // A running program's folder, and folders of other kinds.
    QLockFile running(root + "4003-20260101120000000.lock");
    ASSERT_TRUE(running.tryLock(0));
    QDir(root).mkpath("4003-20260101120000000");
    QDir(root).mkpath("scenarios");
    QDir(root).mkpath("old-work");

    EXPECT_EQ(removeEndedWorkFolders(root), 2);
    const QStringList left = QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(left, (QStringList{"4003-20260101120000000", "4003-20260101120000000.lock", "old-work", "scenarios"}));
}

}  // namespace
