// The text-file library both programs read their files with: line ends of every editor, the code page
// both ways, and whole files.
#include "text/text_file.hpp"

#include "support/late_write_error.hpp"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

struct LineCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

// Every way a file's lines can end, alone and mixed; the same lines come out whichever editor wrote them.
const std::vector<LineCase>& lineCases()
{
    static const std::vector<LineCase> cases{
        {"crlf", "A = 1\r\nB = 2\r\n", {"A = 1", "B = 2"}},
        {"lf", "A = 1\nB = 2\n", {"A = 1", "B = 2"}},
        {"cr", "A = 1\rB = 2\r", {"A = 1", "B = 2"}},
        {"mixed", "A\r\nB\nC\rD", {"A", "B", "C", "D"}},
        {"blank lines of each kind", "A\r\n\r\n\n\rB", {"A", "", "", "", "B"}},
        {"lf before cr is two ends", "A\n\rB", {"A", "", "B"}},
        {"blank between cr and lf", "A\r \nB", {"A", " ", "B"}},
        {"no end on the last line", "A\r\nB", {"A", "B"}},
        {"empty", "", {}},
        {"only an end", "\n", {""}},
        {"tabs stay", "A\t=\t1\t\n", {"A\t=\t1\t"}},
    };
    return cases;
}

TEST(TextFile, EveryLineEndSplitsAlikeInTextFilesAndByteStreams)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const LineCase& c : lineCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitTextLines(decodeWindows1252(c.bytes)), c.lines);

        const QString path = dir.filePath(QStringLiteral("lines.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        QStringList read;
        ASSERT_TRUE(readTextLines(path, &read));
        EXPECT_EQ(read, c.lines);

        // The byte-level scan of mixed text and binary files finds the same lines.
        QStringList scanned;
        qsizetype pos = 0;
        for (LineEnd end = nextLineEnd(c.bytes, pos, true); end.position >= 0; end = nextLineEnd(c.bytes, pos, true)) {
            scanned << decodeWindows1252(c.bytes.mid(pos, end.position - pos));
            pos = end.position + end.length;
        }
        if (pos < c.bytes.size()) {
            scanned << decodeWindows1252(c.bytes.mid(pos));
        }
        EXPECT_EQ(scanned, c.lines);
    }
}

TEST(TextFile, CrAtTheEndOfAPieceWaitsForWhatFollows)
{
    // Read in pieces, a CR that ends a piece may be the first half of CR LF.
    EXPECT_EQ(nextLineEnd("A\r", 0, false).position, -1);
    EXPECT_EQ(nextLineEnd("A\r", 0, true).length, 1);
    EXPECT_EQ(nextLineEnd("A\r\n", 0, false).length, 2);
}

TEST(TextFile, CodePageBothWaysAndMissingFiles)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all.append(static_cast<char>(b));
    }
    EXPECT_EQ(encodeWindows1252(decodeWindows1252(all)), all);
    const QByteArray bytes("\x80 \x9f \xe9 \x81 A");
    EXPECT_EQ(decodeWindows1252(bytes), QString::fromUtf16(u"\u20ac \u0178 \u00e9 \u0081 A"));
    EXPECT_EQ(encodeWindows1252(QString::fromUtf16(u"\u20ac\u00e9\u65e5\x1a")), QByteArray("\x80\xe9?\x1a"));
    EXPECT_EQ(trimBlanks(QStringLiteral("  \tx y  ")), QStringLiteral("\tx y"));

    QTemporaryDir dir;
    QStringList lines{"kept"};
    QString text = QStringLiteral("kept");
    EXPECT_FALSE(readTextLines(dir.filePath(QStringLiteral("missing.txt")), &lines));
    EXPECT_FALSE(readTextFile(dir.path(), &text));  // a folder is no text file
    EXPECT_EQ(lines, QStringList{"kept"});
    EXPECT_EQ(text, QStringLiteral("kept"));
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

unsigned fileMode(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

using corvane_test::LateWriteError;

TEST(TextFile, AFailedSyncOrCloseFailsTheWholeWriteAndKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    ASSERT_TRUE(writeFileWhole(path, "previous"));
    for (const bool atClose : {false, true}) {
        SCOPED_TRACE(atClose ? "close" : "sync");
        QString reason;
        {
            const LateWriteError late(atClose);
            EXPECT_FALSE(writeFileWhole(path, "new", &reason));
        }
        EXPECT_EQ(reason, QStringLiteral("Input/output error"));
        EXPECT_EQ(fileBytes(path), QByteArray("previous"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.txt")});
    }
    EXPECT_TRUE(writeFileWhole(path, "new"));
    EXPECT_EQ(fileBytes(path), QByteArray("new"));
}

// Following, the file a link names is replaced and keeps its permissions; replacing, the link itself
// gives way to a new file with the permissions asked for, and the file it named stays as it was.
TEST(TextFile, AWholeFileFollowsALinkOrReplacesItAsAsked)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("notes.txt"));
    const QString link = dir.filePath(QStringLiteral("case.bak"));
    ASSERT_TRUE(writeFileWhole(target, "private notes"));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(target, link));

    ASSERT_TRUE(writeFileWhole(link, "through the link"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(target), QByteArray("through the link"));
    EXPECT_EQ(fileMode(target), 0600u);

    WholeFile replacing(link, WholeFile::Link::Replace);
    replacing.setFilePermissions(0640);
    ASSERT_TRUE(replacing.open());
    ASSERT_EQ(replacing.write("a backup"), 8);
    ASSERT_TRUE(replacing.commit());
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(link), QByteArray("a backup"));
    EXPECT_EQ(fileMode(link), 0640u);
    EXPECT_EQ(fileBytes(target), QByteArray("through the link"));
}

}  // namespace
}  // namespace corvane
