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

#include <unistd.h>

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

// A link named like a working folder, and links inside an ended program's folder: what they point to
// stays whole, whatever it holds.
TEST(WorkFolder, ClearingNeverFollowsALink)
{
    QTemporaryDir parent;
    QTemporaryDir elsewhere;
    const QString root = parent.path() + "/";
    const QString target = elsewhere.path() + "/";
    QDir(target).mkpath("sub");
    writeFile(target + "results.txt", "the user's results");
    writeFile(target + "sub/pipe.qvr", "a scenario");

    ASSERT_TRUE(QFile::link(elsewhere.path(), root + "4242-20260101000000000"));
    QDir(root).mkpath("4243-20260101000000000");
    writeFile(root + "4243-20260101000000000/FADDetails.txt", "old details");
    ASSERT_TRUE(QFile::link(elsewhere.path(), root + "4243-20260101000000000/inner"));
    ASSERT_TRUE(QFile::link(target + "results.txt", root + "4243-20260101000000000/file-link"));

    for (int run = 0; run < 2; ++run) {
        removeEndedWorkFolders(root);
        EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                  (QStringList{"results.txt", "sub"}));
        QFile results(target + "results.txt");
        ASSERT_TRUE(results.open(QIODevice::ReadOnly));
        EXPECT_EQ(results.readAll(), QByteArray("the user's results"));
        EXPECT_TRUE(QFile::exists(target + "sub/pipe.qvr"));
    }
    // The links and the ended program's folder themselves are gone.
    EXPECT_TRUE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
}

// The folder that holds the working folders is the user's alone; one made by another user, or one that
// others may write in, is not used, and then nothing is cleared.
TEST(WorkFolder, AFolderOthersControlIsNotUsed)
{
    const uint me = static_cast<uint>(::geteuid());
    QTemporaryDir parent;
    const QString root = parent.path() + "/";

    // Made here: for the user alone.
    const SharedWorkFolder made = chooseSharedWorkFolder({root + "fresh"}, me);
    EXPECT_EQ(made.folder, root + "fresh/");
    EXPECT_TRUE(made.clearable);
    EXPECT_TRUE(made.note.isEmpty());
    EXPECT_EQ(QFileInfo(root + "fresh").permissions() & (QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());

    QDir(root).mkpath("open");
    QFile::setPermissions(root + "open", QFile::Permissions(0x7777));
    QDir(root).mkpath("elsewhere");
    ASSERT_TRUE(QFile::link(root + "elsewhere", root + "link"));
    const struct {
        QString folder;
        uint user;
        const char* problem;
    } refused[] = {
        {root + "open", me, "other users may write in it"},
        {root + "fresh", me + 1, "it belongs to another user"},
        {root + "link", me, "it is a symbolic link"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.folder.toStdString());
        EXPECT_EQ(workFolderProblem(c.folder, c.user), QLatin1String(c.problem));
        const SharedWorkFolder chosen = chooseSharedWorkFolder({c.folder}, c.user);
        EXPECT_FALSE(chosen.clearable);
        EXPECT_FALSE(chosen.folder.startsWith(c.folder));
        EXPECT_TRUE(chosen.note.contains(QLatin1String(c.problem))) << chosen.note.toStdString();
        // A folder of its own that no one else may enter.
        EXPECT_TRUE(workFolderProblem(chosen.folder.chopped(1), me).isEmpty());
        EXPECT_EQ(QFileInfo(chosen.folder).permissions() & (QFile::WriteGroup | QFile::WriteOther | QFile::ReadOther),
                  QFile::Permissions());
        QDir(chosen.folder).removeRecursively();
    }
    // The next candidate is taken when the first is refused.
    const SharedWorkFolder next = chooseSharedWorkFolder({root + "open", root + "fresh"}, me);
    EXPECT_EQ(next.folder, root + "fresh/");
    EXPECT_TRUE(next.clearable);
}

}  // namespace
