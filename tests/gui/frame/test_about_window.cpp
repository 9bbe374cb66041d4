// The about window in both sequences: the start-up splash with its timers and buttons, and Help > About
// with the disclaimer file; the reader of the disclaimer's rich text.
#include "frame_fixture.hpp"
#include "frame/frame_names.hpp"
#include "support/named_child.hpp"
#include "gui/results/window_checks.hpp"

#include "frame/about_window.hpp"
#include "frame/command_line.hpp"
#include "frame/program_frame.hpp"
#include "frame/rtf_text.hpp"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

using namespace corvane_test;
using corvane::test::renderWindow;
using corvane::test::showsDrawing;

namespace {

class AboutWindow : public ::testing::Test {
protected:
    void TearDown() override { QDir::setCurrent(previous_); }

    std::unique_ptr<About> load(bool noAbout)
    {
        auto about = std::make_unique<About>(app, library, noAbout);
        about->showMainWindow = [this] {
            ++mainWindowShown;
            app.MainFormReady = readyAfterLoad;
        };
        about->quitAtOnce = [this] { ++quitsAtOnce; };
        about->exitProgram = [this] { ++exits; };
        about->Form_Load(layout.programDir());
        return about;
    }

    QString previous_ = QDir::currentPath();
    ProgramLayout layout;
    RecordingMessageSink sink;
    AppState app{sink};
    FakeLibrary library;
    bool readyAfterLoad = true;
    int mainWindowShown = 0;
    int quitsAtOnce = 0;
    int exits = 0;
};

TEST_F(AboutWindow, NoAboutInAnyCaseShowsTheMainWindowAtOnce)
{
    auto about = load(true);
    EXPECT_EQ(mainWindowShown, 1);
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(app.ProgramDir, layout.programDir());
    // The library's working files go to the per-user folder, not into the program folder.
    EXPECT_EQ(QDir::currentPath() + "/", userWorkFolder());
    EXPECT_EQ(CommandLine("x.ini noabout").noAbout(), true);
}

TEST_F(AboutWindow, StartUpShowsTheSplashAndItsButtonsOnlyOnceTheMainWindowIsReady)
{
    auto about = load(false);
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(about->startUpSequence());
    EXPECT_EQ(about->windowTitle(), "About Corvane");
    EXPECT_TRUE(about->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(named<QTimer>(*about, frame_names::kAboutTimer1)->isActive());
    EXPECT_EQ(named<QTimer>(*about, frame_names::kAboutTimer1)->interval(), 100);
    EXPECT_EQ(mainWindowShown, 0);
    EXPECT_TRUE(named<QPushButton>(*about, frame_names::member(frame_names::kAboutClose, 0))->isHidden());
    EXPECT_TRUE(named<QPushButton>(*about, frame_names::member(frame_names::kAboutClose, 1))->isHidden());
    EXPECT_EQ(named<QLabel>(*about, frame_names::kAboutPleaseWait)->text(), "Loading, Please wait....");
    EXPECT_FALSE(named<QCheckBox>(*about, frame_names::kAboutShowAgain)->isEnabled());
    EXPECT_EQ(app.PGMVERSION, programVersionText());
    EXPECT_TRUE(named<QLabel>(*about, frame_names::kAboutVersion)->text().startsWith(app.PGMVERSION + " "));
    EXPECT_TRUE(QRegularExpression("^V4\\.\\d\\d\\.\\d\\d \\d\\d-[A-Z][a-z]{2}-\\d{4}$").match(named<QLabel>(*about, frame_names::kAboutVersion)->text()).hasMatch())
        << named<QLabel>(*about, frame_names::kAboutVersion)->text().toStdString();
    EXPECT_EQ(named<QLabel>(*about, frame_names::kAboutLibraryVersion)->text(), "DLL Version: V4.03.13 ORVEL-FAD 30JUN2017  ");
    // The stored disclaimer is there from the start.
    EXPECT_TRUE(named<QTextBrowser>(*about, frame_names::kAboutDisclaimer)->toPlainText().contains("competent engineer"));
    EXPECT_TRUE(showsDrawing(renderWindow(*about, about->size(), "about_splash")));

    about->Timer1_Timer();
    EXPECT_EQ(mainWindowShown, 1);
    EXPECT_TRUE(named<QPushButton>(*about, frame_names::member(frame_names::kAboutClose, 0))->isVisible());
    EXPECT_TRUE(named<QPushButton>(*about, frame_names::member(frame_names::kAboutClose, 1))->isVisible());
    EXPECT_EQ(named<QPushButton>(*about, frame_names::member(frame_names::kAboutClose, 0))->text(), "I &Agree");
    EXPECT_EQ(named<QPushButton>(*about, frame_names::member(frame_names::kAboutClose, 1))->text(), "&Quit");
    EXPECT_FALSE(named<QLabel>(*about, frame_names::kAboutPleaseWait)->isVisible());

    named<QPushButton>(*about, frame_names::member(frame_names::kAboutClose, 0))->click();
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(quitsAtOnce, 0);
}

TEST_F(AboutWindow, StartupWaitClosesTheSplashAtTheFirstTickAfterTheMainWindowIsReady)
{
    readyAfterLoad = false;  // the main window's load has not finished by the first tick
    auto about = load(false);
    about->startupWaitRead(1);  // the settings file's STARTUPWAIT = 1
    EXPECT_TRUE(named<QCheckBox>(*about, frame_names::kAboutShowAgain)->isChecked());
    EXPECT_TRUE(named<QCheckBox>(*about, frame_names::kAboutShowAgain)->isEnabled());
    EXPECT_TRUE(named<QTimer>(*about, frame_names::kAboutTimer2)->isActive());
    EXPECT_EQ(named<QTimer>(*about, frame_names::kAboutTimer2)->interval(), 700);

    about->Timer2_Timer();
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(named<QTimer>(*about, frame_names::kAboutTimer2)->interval(), 1000);
    EXPECT_TRUE(named<QTimer>(*about, frame_names::kAboutTimer2)->isActive());

    app.MainFormReady = true;
    about->Timer2_Timer();
    EXPECT_FALSE(about->isVisible());
    EXPECT_FALSE(named<QTimer>(*about, frame_names::kAboutTimer2)->isActive());

    // Without the setting the box stays unticked and disabled and no close timer runs.
    auto waiting = load(false);
    EXPECT_FALSE(named<QTimer>(*waiting, frame_names::kAboutTimer2)->isActive());
    EXPECT_FALSE(named<QCheckBox>(*waiting, frame_names::kAboutShowAgain)->isChecked());
}

TEST_F(AboutWindow, HelpAboutReadsTheDisclaimerFileOrKeepsTheStoredText)
{
    app.MainFormReady = true;
    app.StartupWait = 1;
    app.ProgramDir = layout.programDir();
    auto about = load(false);
    EXPECT_FALSE(about->startUpSequence());
    EXPECT_EQ(sink.texts(), QStringList{"Unable to find file " + layout.programDir() +
                                        "DISCL.RTF.  Contact Support Personnel and give them this message."});
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(named<QTextBrowser>(*about, frame_names::kAboutDisclaimer)->toPlainText().contains("competent engineer"));
    EXPECT_TRUE(named<QCheckBox>(*about, frame_names::kAboutShowAgain)->isChecked());
    EXPECT_TRUE(named<QCheckBox>(*about, frame_names::kAboutShowAgain)->isEnabled());
    EXPECT_EQ(mainWindowShown, 0);

    EXPECT_TRUE(named<QPushButton>(*about, frame_names::member(frame_names::kAboutClose, 0))->isHidden());
    about->Timer1_Timer();
    EXPECT_FALSE(named<QPushButton>(*about, frame_names::member(frame_names::kAboutClose, 0))->isHidden());  // the window itself is shown modally by the caller
    EXPECT_EQ(mainWindowShown, 0);
    named<QCheckBox>(*about, frame_names::kAboutShowAgain)->click();
    EXPECT_EQ(app.StartupWait, 0);

    // Quit on Help > About goes through Exit (with its save prompts), not straight out.
    named<QPushButton>(*about, frame_names::member(frame_names::kAboutClose, 1))->click();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(quitsAtOnce, 0);

    QFile file(layout.programDir() + "DISCL.RTF");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b Own} disclaimer\\par}");
    file.close();
    sink.clear();
    auto withFile = load(false);
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(named<QTextBrowser>(*withFile, frame_names::kAboutDisclaimer)->toPlainText(), "Own disclaimer");

    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(named<QLabel>(*withFile, frame_names::kAboutVersion), &click);
    EXPECT_EQ(sink.texts(), QStringList{internalVersionText()});
    EXPECT_TRUE(internalVersionText().startsWith(programVersionText() + " "));
}

TEST(RichText, TheAuthoredSubsetBecomesFormattedParagraphs)
{
    const struct {
        const char* rtf;
        const char* html;
    } cases[] = {
        {"{\\rtf1 Plain text\\par}", "<p>Plain text</p>"},
        {"{\\rtf1 {\\b bold} and {\\i italic}\\par}", "<p><b>bold</b> and <i>italic</i></p>"},
        {"{\\rtf1 \\b on\\b0  off\\par}", "<p><b>on</b> off</p>"},
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}{\\*\\generator x;}\\f0\\fs20 Text\\par}",
         "<p>Text</p>"},
        {"{\\rtf1 \\'93quoted\\'94 \\'e9\\par}", "<p>\xe2\x80\x9cquoted\xe2\x80\x9d \xc3\xa9</p>"},
        {"{\\rtf1 \\u8364?uro\\par}", "<p>\xe2\x82\xac" "uro</p>"},
        {"{\\rtf1 a \\{b\\} c\\\\d\\par}", "<p>a {b} c\\d</p>"},
        {"{\\rtf1 one\\line two\\par three}", "<p>one<br>two</p>\n<p>three</p>"},
        {"{\\rtf1 1 < 2 & 3\\par}", "<p>1 &lt; 2 &amp; 3</p>"},
        {"{\\rtf1 {\\b unclosed", "<p><b>unclosed</b></p>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rtfToHtml(QByteArray(c.rtf)), QString::fromUtf8(c.html)) << c.rtf;
    }
    const QString stored = storedDisclaimer();
    EXPECT_TRUE(stored.contains("<b>Disclaimer</b>"));
    EXPECT_FALSE(stored.contains("Arial"));
}

}  // namespace
