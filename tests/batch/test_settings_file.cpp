// The settings file: keys in order, template escapes, list lines, messages, the settings path.
#include "batch_test_support.hpp"
#include "core/settings_file.hpp"
#include "../support/file_size_limit.hpp"

#include <gtest/gtest.h>

namespace tandrel {
namespace {

using test::readBytes;
using test::writeBytes;

class SettingsFile : public testing::Test {
protected:
    QString path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    QTemporaryDir dir_;
    RecordingMessageSink sink_;
};

TEST_F(SettingsFile, WritesEveryKeyInOrderAndReadsItBack)
{
    TandrelSettings written;
    written.left = 1200;
    written.top = 345;
    written.width = 9000;
    written.height = 8010;
    written.windowState = 2;
    written.inDrive = QStringLiteral("/");
    written.inDir = QStringLiteral("/data/runs");
    written.cmdTxt = QStringLiteral("corvaneV4 \"/cfg/Corvane.ini\" CALC:%1 NOABOUT");
    written.runCmdChk = 1;
    written.procFileChk = 1;
    written.outFile = QStringLiteral("/data/out.txt");
    written.templateText = QStringLiteral("a\tb\r\nc\rd\ne é€");
    written.list = {QStringLiteral("/data/runs/a.qvr"), QStringLiteral("/data/runs/b c.qvr")};
    ASSERT_TRUE(INI_Save(path("t.ini"), written, sink_));

    EXPECT_EQ(readBytes(path("t.ini")),
              QByteArray("TANDREL.LEFT = 1200\r\nTANDREL.TOP = 345\r\nTANDREL.WIDTH = 9000\r\n"
                         "TANDREL.HEIGHT = 8010\r\nTANDREL.WINDOWSTATE = 2\r\nINDRIVE = /\r\n"
                         "INDIR = /data/runs\r\nCMDTXT = corvaneV4 \"/cfg/Corvane.ini\" CALC:%1 NOABOUT\r\n"
                         "RUNCMDCHK = 1\r\nPROCFILECHK = 1\r\nOUTFILELBL = /data/out.txt\r\n"
                         "OutTemplate_TXT = a~TAB~b~CRLF~c~CR~d~LF~e \xe9\x80\r\n"
                         "LIST1:000 = /data/runs/a.qvr\r\nLIST1:001 = /data/runs/b c.qvr\r\n"));

    TandrelSettings read;
    ASSERT_TRUE(INI_Read(path("t.ini"), read, sink_));
    EXPECT_EQ(read, written);
    ASSERT_TRUE(INI_Save(path("again.ini"), read, sink_));
    EXPECT_EQ(readBytes(path("again.ini")), readBytes(path("t.ini")));
    EXPECT_TRUE(sink_.texts.isEmpty());
}

TEST_F(SettingsFile, ASettingGivenTwiceIsNotTakenAndTheFileIsNotWrittenBack)
{
    writeBytes(path("t.ini"), "CMDTXT = run %1\r\n"
                              "LIST1 = a.qvr\r\n"
                              "cmdtxt = rm %1\r\n"
                              "LIST1 = a.qvr\r\n"
                              "OUTFILELBL = out.txt\r\n"
                              "OUTFILELBL = other.txt\r\n");
    TandrelSettings read;
    SettingsRead outcome;
    ASSERT_TRUE(INI_Read(path("t.ini"), read, sink_, &outcome));
    EXPECT_EQ(outcome.repeatedLines, 2);
    EXPECT_FALSE(outcome.complete());
    EXPECT_FALSE(outcome.mayWriteBack());
    EXPECT_EQ(read.cmdTxt, QStringLiteral("run %1"));  // the first line stands
    EXPECT_EQ(read.outFile, QStringLiteral("out.txt"));
    EXPECT_EQ(read.list, (QStringList{"a.qvr", "a.qvr"}));  // list lines may repeat
    EXPECT_EQ(sink_.texts,
              (QStringList{"Setting given twice in INI file: cmdtxt = rm %1  The first CMDTXT line stands. Msg#: AINI3",
                           "Setting given twice in INI file: OUTFILELBL = other.txt  The first OUTFILELBL line stands. "
                           "Msg#: AINI3"}));
}

TEST_F(SettingsFile, ReadsLooseLinesListLinesAndReportsUnknownKeys)
{
    writeBytes(path("t.ini"), "no equals sign here\r\n"
                              "  cmdtxt =   run %1  \r\n"
                              "LIST1:7 = C:\\a.qvr\r\n"
                              "Pattern = *.TXT\r\n"
                              "list1 = C:\\b.qvr\r"
                              "RUNCMDCHK = 2.5\rPROCFILECHK = 0.5abc\r\n"
                              "TANDREL.WIDTH = 9e3\r\n"
                              "OUTTEMPLATE_TXT = [K]~TAB~typed = text\r\n");
    TandrelSettings read;
    read.list = {QStringLiteral("kept.qvr")};
    SettingsRead outcome;
    ASSERT_TRUE(INI_Read(path("t.ini"), read, sink_, &outcome));
    EXPECT_EQ(outcome.unknownLines, 2);  // the note and the unknown key: the file is not written back
    EXPECT_FALSE(outcome.mayWriteBack());
    EXPECT_EQ(read.cmdTxt, QStringLiteral("run %1"));
    EXPECT_EQ(read.list, (QStringList{"kept.qvr", "C:\\a.qvr", "C:\\b.qvr"}));
    EXPECT_EQ(read.runCmdChk, 2);
    EXPECT_EQ(read.procFileChk, 0);
    EXPECT_EQ(read.width, 9000);
    EXPECT_EQ(read.templateText, QStringLiteral("[K]\ttyped = text"));
    EXPECT_EQ(read.outFile, QStringLiteral("out.xls"));
    EXPECT_EQ(sink_.texts, QStringList{"Unknown line in INI file: Pattern = *.TXT Msg#: AINI2"});
}

TEST_F(SettingsFile, MissingOrUnwritableFilesAreReported)
{
    TandrelSettings settings;
    EXPECT_FALSE(INI_Read(path("none.ini") + QStringLiteral("  "), settings, sink_));
    EXPECT_EQ(settings, TandrelSettings{});
    writeBytes(path("plain"), "x");
    EXPECT_FALSE(INI_Save(path("plain") + QStringLiteral("/t.ini"), settings, sink_));
    ASSERT_EQ(sink_.texts.size(), 2);
    EXPECT_EQ(sink_.texts[0], QStringLiteral("Tandrel initialization file, ") + path("none.ini") +
                                  QStringLiteral(", not found.  Trying to continue. Msg#: INI1.  (If this is the "
                                                 "first time you've seen this message, please ignore it.)"));
    EXPECT_EQ(sink_.texts[1], QStringLiteral("Unable to write to Tandrel initialization file, ") + path("plain") +
                                  QStringLiteral("/t.ini.  Trying to continue. Msg#: ASINS01"));
}

TEST_F(SettingsFile, AWriteThatFailsHalfWayKeepsThePreviousFile)
{
    TandrelSettings settings;
    settings.list = {QStringLiteral("/data/runs/a.qvr"), QStringLiteral("/data/runs/b.qvr")};
    ASSERT_TRUE(INI_Save(path("t.ini"), settings, sink_));
    const QByteArray before = readBytes(path("t.ini"));
    settings.list.append(QStringLiteral("/data/runs/c.qvr"));
    {
        const corvane_test::FileSizeLimit fullDisk(64);
        EXPECT_FALSE(INI_Save(path("t.ini"), settings, sink_));
    }
    EXPECT_EQ(readBytes(path("t.ini")), before);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"t.ini"});  // no half-written file left
    ASSERT_EQ(sink_.texts.size(), 1);
    EXPECT_TRUE(sink_.texts[0].endsWith(QStringLiteral("Msg#: ASINS01")));
}

TEST(SettingsPath, ArgumentsNameTheFileWhenTheyHoldIni)
{
    const QString program = QStringLiteral("/opt/tandrel");
    EXPECT_EQ(settingsPathFromArguments({}, program), QStringLiteral("/opt/tandrel/Tandrel.INI"));
    EXPECT_EQ(settingsPathFromArguments({"notes.txt"}, program), QStringLiteral("/opt/tandrel/Tandrel.INI"));
    EXPECT_EQ(settingsPathFromArguments({"/p/riser.ini"}, program), QStringLiteral("/p/riser.ini"));
    EXPECT_EQ(settingsPathFromArguments({"/p/my", "project.Ini"}, program), QStringLiteral("/p/my project.Ini"));
    EXPECT_EQ(settingsPathFromArguments({"\"/p/a.INI\""}, program), QStringLiteral("\"/p/a.INI\""));
}

}  // namespace
}  // namespace tandrel
