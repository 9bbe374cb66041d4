// The batch runner's window, offscreen: its look, its settings file, building the list, and runs
// started, cancelled and closed from it.
#include "batch_test_support.hpp"
#include "window/tandrel_frm.hpp"
#include "window/tandrel_names.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStorageInfo>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace tandrel {
namespace {

using test::helperProgram;
using test::helperStarts;
using test::readBytes;
using test::writeBytes;
using test::writeLines;

bool waitUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return done();
}

class TandrelWindow : public testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString settingsPath() const { return path(QStringLiteral("Tandrel.INI")); }
    QString log() const { return path(QStringLiteral("helper.log")); }

    TandrelFrm& open()
    {
        window_ = std::make_unique<TandrelFrm>(settingsPath(), sink_);
        return *window_;
    }
    template <typename T>
    T* control(const QString& name) const
    {
        T* found = window_->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    void click(const QString& name) { control<QAbstractButton>(name)->click(); }
    // Runs `action` once, as soon as the helper has been started once more than now.
    void onNextHelperStart(const std::function<void()>& action)
    {
        const qsizetype before = helperStarts(log()).size();
        auto* poll = new QTimer(window_.get());
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, before, action] {
            if (helperStarts(log()).size() > before) {
                poll->stop();
                poll->deleteLater();
                action();
            }
        });
        poll->start(10);
    }
    int fileRows() const
    {
        const auto* view = control<QListView>(names::kFile1);
        return view->model()->rowCount(view->rootIndex());
    }
    // Settings with the helper as the command over `files`, each holding "K = <name>".
    void writeRunSettings(const QStringList& files, int sleepMs)
    {
        TandrelSettings settings;
        settings.cmdTxt = QStringLiteral("\"%1\" \"%2\" %3 0 ").arg(helperProgram(), log()).arg(sleepMs) +
                          QStringLiteral("%1");
        settings.runCmdChk = 1;
        settings.procFileChk = 1;
        settings.outFile = path(QStringLiteral("out.txt"));
        settings.templateText = QStringLiteral("[K]");
        for (const QString& name : files) {
            writeLines(path(name), {"K = " + name});
            settings.list.append(path(name));
        }
        RecordingMessageSink sink;
        ASSERT_TRUE(INI_Save(settingsPath(), settings, sink));
    }

    QTemporaryDir dir_;
    RecordingMessageSink sink_;
    std::unique_ptr<TandrelFrm> window_;
};

TEST_F(TandrelWindow, RendersWithItsCaptionAndKeyControls)
{
    TandrelFrm& window = open();
    EXPECT_EQ(sink_.texts.size(), 1);
    EXPECT_TRUE(sink_.texts.value(0).contains(QStringLiteral("Msg#: INI1")));
    window.show();
    ASSERT_TRUE(waitUntil([&] { return window.isVisible(); }));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tandrel - v1.02 29Aug2017"));

    const struct {
        QString name;
        const char* caption;
        const char* tip;
    } buttons[] = {
        {names::member(names::kCopyFilesBtn, 0), ">>", "Copy All Files"},
        {names::member(names::kCopyFilesBtn, 1), ">", "Copy Highlighted File"},
        {names::member(names::kCopyFilesBtn, 2), "<", "Remove Highlighted File"},
        {names::member(names::kCopyFilesBtn, 3), "<<", "Remove All Files"},
        {names::kRecurseCmd, "Add Files, Recurseing Current Folder", ""},
        {names::kCancelBtn, "Cancel Run", ""},
        {names::kBeginProcessingBtn, "Begin Processing", ""},
        {names::kBrowseBtn, "Browse", ""},
        {names::kRunCMDChk, "Run Command before processing file",
         "Check this to run the command before processing the file, uncheck to simply process the files."},
        {names::kProcFileChk, "Process the Files using the format below", ""},
    };
    for (const auto& b : buttons) {
        const auto* button = control<QAbstractButton>(b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QLatin1String(b.caption));
        EXPECT_EQ(button->toolTip(), QLatin1String(b.tip));
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(window.rect().contains(button->geometry())) << b.name.toStdString();
    }
    EXPECT_FALSE(control<QPushButton>(names::kCancelBtn)->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(names::kRunCMDChk)->isChecked());
    for (const auto& [name, text] : {std::pair{names::member(names::kLabel1, 0), "Input Directory:"},
                                     {names::member(names::kLabel1, 3), "Available Files:     Pattern:"},
                                     {names::member(names::kLabel1, 2), "Files to Be Processed:"},
                                     {names::kFileCntLbl, "0"},
                                     {names::kLabel2, "Output File:"},
                                     {names::kOutFileLbl, "out.xls"},
                                     {names::member(names::kLabel4, 0), "Run Command:"},
                                     {names::member(names::kLabel4, 1), "Search/Output Format::"}}) {
        EXPECT_EQ(control<QLabel>(name)->text(), QLatin1String(text));
    }
    EXPECT_FALSE(control<QLabel>(names::kStatusLbl)->isVisible());
    EXPECT_EQ(control<QLineEdit>(names::kPatternTxt)->text(), QStringLiteral("*.QVR"));
    EXPECT_EQ(control<QLineEdit>(names::kCMDTxt)->text(), QStringLiteral("commandline"));
    EXPECT_TRUE(control<QTextBrowser>(names::kRichTextBox1)
                    ->toPlainText()
                    .startsWith(QStringLiteral("Tandrel User Information")));
    for (const QString& name : QStringList{names::member(names::kDrive1, 0), names::member(names::kDir1, 0),
                                           names::kFile1, names::kList1, names::kOutTemplateTxt}) {
        EXPECT_TRUE(control<QWidget>(name)->isVisible()) << name.toStdString();
    }

    const QImage image = window.grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            colours.insert(image.pixel(x, y));
        }
    }
    EXPECT_GT(colours.size(), 8);
}

TEST_F(TandrelWindow, ReadsTheSettingsFileAndWritesItBackOnClosing)
{
    TandrelSettings settings;
    settings.left = 1500;
    settings.top = 900;
    settings.width = 10500;
    settings.height = 9000;
    settings.inDrive = QStorageInfo(dir_.path()).rootPath();
    settings.inDir = dir_.path();
    settings.cmdTxt = QStringLiteral("prog CALC:%1");
    settings.procFileChk = 1;
    settings.outFile = path(QStringLiteral("o.txt"));
    settings.templateText = QStringLiteral("[A]\r\n[B]\rlone\nends\t[C]");
    settings.list = {QStringLiteral("/x/a.qvr"), QStringLiteral("/x/a.qvr")};
    RecordingMessageSink sink;
    ASSERT_TRUE(INI_Save(settingsPath(), settings, sink));

    writeBytes(path(QStringLiteral("run.qvr")), "x");
    TandrelFrm& window = open();
    EXPECT_TRUE(sink_.texts.isEmpty());
    EXPECT_EQ(window.folderPath(), dir_.path());
    EXPECT_TRUE(waitUntil([&] { return fileRows() == 1; }));
    EXPECT_EQ(control<QLabel>(names::kFileCntLbl)->text(), QStringLiteral("2"));
    EXPECT_EQ(control<QLineEdit>(names::kCMDTxt)->text(), settings.cmdTxt);
    EXPECT_TRUE(control<QCheckBox>(names::kProcFileChk)->isChecked());
    EXPECT_EQ(control<QPlainTextEdit>(names::kOutTemplateTxt)->toPlainText(),
              QStringLiteral("[A]\n[B]\nlone\nends\t[C]"));
    control<QLineEdit>(names::kPatternTxt)->setText(QStringLiteral("*.TXT"));
    window.show();
    window.close();

    TandrelSettings back;
    ASSERT_TRUE(INI_Read(settingsPath(), back, sink));
    EXPECT_EQ(back, settings);
    EXPECT_FALSE(QString::fromLatin1(readBytes(settingsPath())).contains(QStringLiteral("*.TXT")));

    open();
    control<QPlainTextEdit>(names::kOutTemplateTxt)->setPlainText(QStringLiteral("[A]\n[B]"));
    window_->INI_Save(settingsPath());
    ASSERT_TRUE(INI_Read(settingsPath(), back, sink));
    EXPECT_EQ(back.templateText, QStringLiteral("[A]\r\n[B]"));
}

TEST_F(TandrelWindow, ASettingsFileWithLinesItDidNotTakeIsNotWrittenOver)
{
    TandrelSettings settings;
    settings.cmdTxt = QStringLiteral("prog CALC:%1");
    RecordingMessageSink sink;
    ASSERT_TRUE(INI_Save(settingsPath(), settings, sink));
    for (const QByteArray& extra : {QByteArray("; the runs of the March survey\r\n"), QByteArray("Colour=blue\r\n")}) {
        const QByteArray bytes = readBytes(settingsPath()) + extra;
        writeBytes(settingsPath(), bytes);
        TandrelFrm& window = open();
        control<QLineEdit>(names::kCMDTxt)->setText(QStringLiteral("other %1"));
        window.show();
        window.close();
        EXPECT_EQ(readBytes(settingsPath()), bytes) << extra.constData();
    }
}

TEST_F(TandrelWindow, CopyButtonsBuildTheListFromTheFolder)
{
    for (const char* name : {"b.qvr", "a.QVR", "c.txt", "Runs/d.qvr"}) {
        writeBytes(path(QLatin1String(name)), "x");
    }
    TandrelFrm& window = open();
    ASSERT_TRUE(window.setFolder(dir_.path()));
    ASSERT_TRUE(waitUntil([&] { return fileRows() == 2; }));

    click(names::member(names::kCopyFilesBtn, 1));
    click(names::member(names::kCopyFilesBtn, 2));
    EXPECT_TRUE(window.listEntries().isEmpty());
    click(names::member(names::kCopyFilesBtn, 0));
    EXPECT_EQ(window.listEntries(), (QStringList{path("a.QVR"), path("b.qvr")}));
    auto* files = control<QListView>(names::kFile1);
    files->setCurrentIndex(files->model()->index(1, 0, files->rootIndex()));
    click(names::member(names::kCopyFilesBtn, 1));
    EXPECT_EQ(window.listEntries().value(2), path("b.qvr"));
    control<QListWidget>(names::kList1)->setCurrentRow(0);
    click(names::member(names::kCopyFilesBtn, 2));
    EXPECT_EQ(window.listEntries(), (QStringList{path("b.qvr"), path("b.qvr")}));
    EXPECT_EQ(control<QLabel>(names::kFileCntLbl)->text(), QStringLiteral("2"));
    click(names::member(names::kCopyFilesBtn, 3));
    EXPECT_EQ(control<QLabel>(names::kFileCntLbl)->text(), QStringLiteral("0"));

    control<QLineEdit>(names::kPatternTxt)->setText(QStringLiteral("*.QVR;*.TXT"));
    EXPECT_TRUE(waitUntil([&] { return fileRows() == 3; }));
    click(names::kRecurseCmd);
    EXPECT_TRUE(window.listEntries().isEmpty());
    control<QLineEdit>(names::kPatternTxt)->setText(QStringLiteral("*.QVR"));
    click(names::kRecurseCmd);
    EXPECT_EQ(window.listEntries(), (QStringList{path("a.QVR"), path("b.qvr"), path("Runs/d.qvr")}));
    EXPECT_EQ(control<QLabel>(names::kFileCntLbl)->text(), QStringLiteral("3"));
}

TEST_F(TandrelWindow, BrowseTakesTheChosenOutputFile)
{
    TandrelFrm& window = open();
    QString proposed;
    window.saveFileDialog = [&](const QString& name) {
        proposed = name;
        return QString();
    };
    click(names::kBrowseBtn);
    EXPECT_EQ(proposed, QStringLiteral("out.xls"));
    EXPECT_EQ(control<QLabel>(names::kOutFileLbl)->text(), QStringLiteral("out.xls"));
    window.saveFileDialog = [&](const QString&) { return path(QStringLiteral("values.txt")); };
    click(names::kBrowseBtn);
    EXPECT_EQ(control<QLabel>(names::kOutFileLbl)->text(), path(QStringLiteral("values.txt")));
}

TEST_F(TandrelWindow, BeginProcessingRunsTheListAsItStoodAtTheStart)
{
    writeRunSettings({"a.qvr", "b.qvr"}, 300);
    TandrelFrm& window = open();
    const TandrelSettings loaded = window.settings();
    QFile::remove(settingsPath());
    onNextHelperStart([this] {
        click(names::member(names::kCopyFilesBtn, 3));
        click(names::kBeginProcessingBtn);
    });
    click(names::kBeginProcessingBtn);
    EXPECT_EQ(helperStarts(log()).size(), 2);
    EXPECT_EQ(sink_.texts, QStringList{"Process complete"});
    EXPECT_EQ(readBytes(path(QStringLiteral("out.txt"))), QByteArray("\r\n a.qvr\r\n\r\n b.qvr\r\n"));
    EXPECT_TRUE(QFileInfo::exists(settingsPath()));
    EXPECT_FALSE(control<QPushButton>(names::kCancelBtn)->isEnabled());
    EXPECT_EQ(control<QLabel>(names::kFileCntLbl)->text(), QStringLiteral("0"));

    sink_.texts.clear();
    window.applySettings(loaded);
    onNextHelperStart([this] { click(names::kCancelBtn); });
    click(names::kBeginProcessingBtn);
    window.CancelBtn_Click();
    EXPECT_EQ(helperStarts(log()).size(), 3);
    EXPECT_EQ(sink_.texts, (QStringList{"Please wait for program to cancel... (click OK now)",
                                        "Process cancelled: 1 of 2 files processed.", "Nothing running to cancel..."}));
}

TEST_F(TandrelWindow, ClosingDuringARunCancelsItAndClosesAfterTheCurrentFile)
{
    writeRunSettings({"a.qvr", "b.qvr"}, 400);
    TandrelFrm& window = open();
    window.show();
    onNextHelperStart([&] { EXPECT_FALSE(window.close()); });
    click(names::kBeginProcessingBtn);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(helperStarts(log()).size(), 1);
    EXPECT_TRUE(sink_.texts.isEmpty());
    EXPECT_EQ(readBytes(path(QStringLiteral("out.txt"))), QByteArray("\r\n a.qvr\r\n"));
}

}  // namespace
}  // namespace tandrel

// A short message's box is wide enough for its title beside the title bar's buttons.
TEST(TandrelMessageBox, AShortMessageKeepsItsTitleWhole)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tandrel"), QStringLiteral("Process complete"),
                    QMessageBox::Ok);
    const int narrow = box.sizeHint().width();
    tandrel::keepTitleWhole(box);
    const int title = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(box.windowTitle());
    EXPECT_GE(box.sizeHint().width(), title + 160);
    EXPECT_GE(box.sizeHint().width(), narrow);
}
