#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "model/settings_file.hpp"
#include "support/file_size_limit.hpp"
#include "text/text_file.hpp"

using namespace corvane;

namespace {

class FakeWindows : public SettingsWindows {
public:
    WindowPlacement placement() const override { return current; }
    void setPlacement(const std::optional<int>& left, const std::optional<int>& top, const std::optional<int>& width,
                      const std::optional<int>& height, const std::optional<std::int16_t>& state) override
    {
        current.left = left.value_or(current.left);
        current.top = top.value_or(current.top);
        current.width = width.value_or(current.width);
        current.height = height.value_or(current.height);
        current.windowState = state.value_or(current.windowState);
    }
    void startupWaitRead(std::int16_t value) override { startupWait = value; }
    void refreshRecentFiles() override { ++refreshed; }

    WindowPlacement current{100, 200, 9000, 7000, 0};
    int startupWait = -99;
    int refreshed = 0;
};

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString write(const QByteArray& bytes, const char* name = "Corvane.ini")
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    RecordingMessageSink sink;
    AppState app{sink};
    FakeWindows windows;
};

const QByteArray kFixture =
    "CORVANE_FRM.LEFT =  1200 \r\n"
    "CORVANE_FRM.TOP =  600 \r\n"
    "CORVANE_FRM.WIDTH =  14010 \r\n"
    "CORVANE_FRM.HEIGHT =  9525 \r\n"
    "CORVANE_FRM.WINDOWSTATE =  2 \r\n"
    "PGMDIR = C:\\Corvane\\Program\\\r\n"
    "DATADIR = C:\\Corvane\\Data\\\r\n"
    "TEMPDIR = C:\\Temp\\\r\n"
    "SCENARIODIR = C:\\Corvane\\scenarios\\\r\n"
    "SCENARIONAME = C:\\Corvane\\scenarios\\Caf\xe9 line.qvr\r\n"
    "OUTPUTPATH = \r\n"
    "STARTUPWAIT =  1 \r\n"
    "LASTFILES = &1 C:\\a.qvr\r\n"
    "LASTFILES = &2 C:\\b.qvr\r\n";

TEST_F(SettingsFile, WriteReadWriteGivesTheSameBytes)
{
    const QString path = write(kFixture);
    ReadIniFile(app, windows, path);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.texts().join(u'|').toStdString();
    EXPECT_EQ(windows.current.left, 1200);
    EXPECT_EQ(windows.current.height, 9525);
    EXPECT_EQ(windows.current.windowState, 2);
    EXPECT_EQ(app.DataDir, u"C:\\Corvane\\Data\\"_qs);
    EXPECT_EQ(app.ScenarioPath, u"C:\\Corvane\\scenarios\\Caf\u00e9 line.qvr"_qs);
    EXPECT_EQ(app.StartupWait, 1);
    EXPECT_EQ(windows.startupWait, 1);
    EXPECT_EQ(app.RecentFiles[1], u"&2 C:\\b.qvr"_qs);
    EXPECT_EQ(app.RecentCount, 9);
    EXPECT_EQ(windows.refreshed, 1);

    const QString again = dir.filePath(u"again.ini"_qs);
    WriteIniFile(app, windows, again);
    EXPECT_EQ(bytes(again), kFixture);
}

TEST_F(SettingsFile, UnknownLinesAreReportedOneByOneAndWrittenBackAsRead)
{
    const QString path = write("\r\n; comment without equals\r\nFOO = 1\r\nSTARTUPWAIT = 0\r\nbar:2=x\r\n");
    ReadIniFile(app, windows, path);
    EXPECT_EQ(sink.texts(), (QStringList{u"Unknown line in INI file: FOO = 1 Msg#: R_INI2"_qs,
                                         u"Unknown line in INI file: bar:2=x Msg#: R_INI2"_qs}));
    EXPECT_EQ(app.StartupWait, 0);
    WriteIniFile(app, windows, path);
    const QByteArray written = bytes(path);
    EXPECT_TRUE(written.endsWith("; comment without equals\r\nFOO = 1\r\nbar:2=x\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("STARTUPWAIT =  0 \r\n"));
    // Read again, the kept lines are kept once.
    ReadIniFile(app, windows, path);
    WriteIniFile(app, windows, path);
    EXPECT_EQ(bytes(path), written);
}

TEST_F(SettingsFile, AMissingFileIsReportedAndTheWindowMaximised)
{
    app.RecentFiles[3] = u"&4 old"_qs;
    ReadIniFile(app, windows, u" /nowhere/Corvane.ini "_qs);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text,
              u"Corvane initialization file, /nowhere/Corvane.ini, not found.  (If this is the first time you've "
              u"seen this message, please ignore it.)  Trying to continue. Msg#: R_INI1"_qs);
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(windows.current.windowState, 2);
    EXPECT_TRUE(app.RecentFiles[3].isEmpty());
    EXPECT_EQ(windows.refreshed, 1);
}

TEST_F(SettingsFile, KeysIgnoreCaseAndIndicesAndEmptyValuesFollowTheirKey)
{
    app.ProgramDir = u"C:\\Prog\\"_qs;
    app.ScenarioDir = u"C:\\Derived\\"_qs;
    app.DataDir = u"C:\\DerivedData\\"_qs;
    app.OutputPath = u"out"_qs;
    const QString path = write("scenariodir = c:\\prog\\\r\n"
                               "DATADIR =   \r\n"
                               "OUTPUTPATH =\r\n"
                               "LastFiles:7 = &1 C:\\x.qvr\r\n"
                               "PGMDIR = D:\\Other\\\r\n"
                               "SCENARIODIR = c:\\prog\\\r\n");
    ReadIniFile(app, windows, path);
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(app.DataDir, u"C:\\DerivedData\\"_qs);
    EXPECT_TRUE(app.OutputPath.isEmpty());
    EXPECT_EQ(app.RecentFiles[0], u"&1 C:\\x.qvr"_qs);
    EXPECT_EQ(app.ScenarioDir, u"c:\\prog\\"_qs);  // applied only once PGMDIR names another folder
}

TEST_F(SettingsFile, RefusedValuesAreIgnoredAndATenthRecentFileDropped)
{
    QByteArray text = "CORVANE_FRM.WINDOWSTATE = 3\r\n"
                      "CORVANE_FRM.WIDTH = -50\r\n"
                      "CORVANE_FRM.LEFT = 1E30\r\n"
                      "CORVANE_FRM.TOP = -300\r\n"
                      "STARTUPWAIT = 99999\r\n";
    for (int i = 1; i <= 10; ++i) {
        text += "LASTFILES = &" + QByteArray::number(i) + " f" + QByteArray::number(i) + "\r\n";
    }
    ReadIniFile(app, windows, write(text));
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(windows.current.windowState, 0);
    EXPECT_EQ(windows.current.width, 9000);
    EXPECT_EQ(windows.current.left, 100);
    EXPECT_EQ(windows.current.top, -300);
    EXPECT_EQ(app.StartupWait, 0);
    EXPECT_EQ(app.RecentFiles[8], u"&9 f9"_qs);
    EXPECT_TRUE(app.RecentFiles[9].isEmpty());
}

TEST_F(SettingsFile, WritesRecentFilesUpToTheFirstFreeSlot)
{
    app.RecentFiles[0] = u"&1 a"_qs;
    app.RecentFiles[1] = u"&2 b"_qs;
    app.RecentFiles[2] = u"&3"_qs;
    app.RecentFiles[3] = u"&4 d"_qs;
    windows.current = {-15, 0, 100, 200, 1};
    const QString path = dir.filePath(u"w.ini"_qs);
    WriteIniFile(app, windows, path);
    const QByteArray written = bytes(path);
    EXPECT_TRUE(written.startsWith("CORVANE_FRM.LEFT = -15 \r\nCORVANE_FRM.TOP =  0 \r\n"));
    EXPECT_EQ(written.count("LASTFILES"), 2);
    EXPECT_TRUE(written.endsWith("LASTFILES = &1 a\r\nLASTFILES = &2 b\r\n"));
}

TEST_F(SettingsFile, AWriteThatFailsHalfWayKeepsThePreviousFile)
{
    const QString path = write(kFixture);
    ReadIniFile(app, windows, path);
    app.DataDir = QString(200, u'd');
    {
        const corvane_test::FileSizeLimit fullDisk(64);
        WriteIniFile(app, windows, path);
    }
    EXPECT_EQ(bytes(path), kFixture);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"Corvane.ini"_qs});
    ASSERT_EQ(sink.texts().size(), 1);
    EXPECT_TRUE(sink.texts()[0].endsWith(u"Msg#: S_INI1"_qs));
}

TEST_F(SettingsFile, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept)
{
    const QString blocked = dir.filePath(u"folder.ini"_qs);
    ASSERT_TRUE(QDir().mkpath(blocked));
    WriteIniFile(app, windows, u" "_qs + blocked);
    WriteIniFile(app, windows, blocked);
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[1].text, u"Unable to write to Corvane initialization file, "_qs + blocked +
                                         u".  Trying to continue. Msg#: S_INI1"_qs);
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

}  // namespace
