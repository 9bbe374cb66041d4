// The help viewer over the shipped pages, and the mouse-wheel filter on a scroll bar.
#include "frame_fixture.hpp"
#include "frame/frame_names.hpp"
#include "support/named_child.hpp"
#include "gui/results/window_checks.hpp"
#include "main_window_fixture.hpp"
#include "support/help_names.hpp"

#include "frame/help_viewer.hpp"
#include "frame/mouse_wheel.hpp"
#include "model/analysis_options.hpp"
#include "model/grid_commands.hpp"
#include "screens/grid_panel.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace corvane_test;
using corvane::test::renderWindow;
using corvane::test::showsDrawing;

namespace {

const QString kHelpFolder = QStringLiteral(CORVANE_SOURCE_DIR "/data/help/");

QString pageText(const QString& page)
{
    QFile file(kHelpFolder + page);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(Help, EveryContextIdHasItsAnchorOnItsPage)
{
    const QList<int> required = {1,   300, 400, 401, 402, 500, 503, 603, 631, 700, 706, 800, -800, 814, -814,
                                 716, 740, 743, 744, 747, 748, 752, 754, 776, 780, 781, 789, 790, 791, 792, 793};
    for (int id : required) {
        ASSERT_TRUE(helpTopicOf(id).has_value()) << id;
    }
    for (int id : helpContextIds()) {
        const auto topic = helpTopicOf(id);
        const QString page = pageText(topic->page);
        ASSERT_FALSE(page.isEmpty()) << topic->page.toStdString();
        EXPECT_TRUE(page.contains("<a name=\"" + topic->anchor + "\">")) << id;
    }
    // Every link of the contents leads to a page that exists and to an anchor on it.
    const QString contents = pageText(kHelpContentsPage);
    QRegularExpression link("href=\"([a-z_]+\\.html)#([A-Za-z0-9_-]+)\"");
    int links = 0;
    for (auto it = link.globalMatch(contents); it.hasNext(); ++links) {
        const auto m = it.next();
        EXPECT_TRUE(pageText(m.captured(1)).contains("<a name=\"" + m.captured(2) + "\">")) << m.captured(0).toStdString();
    }
    EXPECT_GE(links, 9);
    // Every option has its section.
    const QString options = pageText("options.html");
    for (int n = 1; n <= kLastAnalysisOption; ++n) {
        EXPECT_TRUE(options.contains(QString("<a name=\"option%1\"></a>Option %1: ").arg(n))) << n;
    }
    const QString main = pageText("main.html");
    for (const char* word : {"CALC:", "NOABOUT", "Debug"}) {
        EXPECT_TRUE(main.contains(word)) << word;
    }
}

TEST(Help, ContextsOpenTheirTopicsAndUnknownIdsFallBackWithANote)
{
    HelpViewer viewer(kHelpFolder);
    viewer.showContext(500);
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(named<QTextBrowser>(viewer, frame_names::kHelpBrowser)->source().fileName(), "geometry.html");
    EXPECT_EQ(named<QTextBrowser>(viewer, frame_names::kHelpBrowser)->source().fragment(), "h500");
    EXPECT_TRUE(named<QTextBrowser>(viewer, frame_names::kHelpBrowser)->toPlainText().contains("Pipe and weld dimensions"));
    EXPECT_FALSE(named<QLabel>(viewer, frame_names::kHelpNote)->isVisible());
    EXPECT_TRUE(showsDrawing(renderWindow(viewer, QSize(720, 560), "help_geometry")));

    viewer.showContext(-814);
    EXPECT_EQ(named<QTextBrowser>(viewer, frame_names::kHelpBrowser)->source().fileName(), "results.html");
    EXPECT_EQ(named<QTextBrowser>(viewer, frame_names::kHelpBrowser)->source().fragment(), "fad814");
    EXPECT_TRUE(named<QPushButton>(viewer, frame_names::kHelpBack)->isEnabled());
    named<QPushButton>(viewer, frame_names::kHelpBack)->click();
    EXPECT_EQ(named<QTextBrowser>(viewer, frame_names::kHelpBrowser)->source().fileName(), "geometry.html");

    viewer.showContext(555);  // a Geometry control without a topic of its own
    EXPECT_EQ(named<QTextBrowser>(viewer, frame_names::kHelpBrowser)->source().fragment(), "h500");
    EXPECT_TRUE(named<QLabel>(viewer, frame_names::kHelpNote)->isVisible());
    EXPECT_TRUE(named<QLabel>(viewer, frame_names::kHelpNote)->text().contains("555"));

    viewer.showContext(12345);
    EXPECT_EQ(named<QTextBrowser>(viewer, frame_names::kHelpBrowser)->source().fileName(), "index.html");
    EXPECT_TRUE(named<QLabel>(viewer, frame_names::kHelpNote)->isVisible());

    viewer.showContents();
    EXPECT_EQ(named<QTextBrowser>(viewer, frame_names::kHelpBrowser)->source().fileName(), "index.html");
    EXPECT_FALSE(named<QLabel>(viewer, frame_names::kHelpNote)->isVisible());
    EXPECT_TRUE(named<QTextBrowser>(viewer, frame_names::kHelpBrowser)->toPlainText().contains("Contents"));
}

// The find box walks the page shown from place to place, starts again at the top after the last, and
// says so when the page does not hold the text.
TEST(Help, TheFindBoxFindsTextOnThePageShown)
{
    HelpViewer viewer(kHelpFolder);
    viewer.showContext(500);
    named<QLineEdit>(viewer, frame_names::kHelpFind)->setText(QStringLiteral("wall thickness"));
    ASSERT_TRUE(viewer.findNext());
    const int first = named<QTextBrowser>(viewer, frame_names::kHelpBrowser)->textCursor().position();
    EXPECT_EQ(named<QTextBrowser>(viewer, frame_names::kHelpBrowser)->textCursor().selectedText().toLower(), "wall thickness");
    int places = 1;
    while (viewer.findNext() && named<QTextBrowser>(viewer, frame_names::kHelpBrowser)->textCursor().position() != first && places < 1000) {
        ++places;
    }
    EXPECT_GT(places, 1);
    EXPECT_EQ(named<QTextBrowser>(viewer, frame_names::kHelpBrowser)->textCursor().position(), first);
    EXPECT_FALSE(named<QLabel>(viewer, frame_names::kHelpNote)->isVisible());

    named<QLineEdit>(viewer, frame_names::kHelpFind)->setText(QStringLiteral("no such words here"));
    EXPECT_FALSE(viewer.findNext());
    EXPECT_TRUE(named<QLabel>(viewer, frame_names::kHelpNote)->isVisible());
    EXPECT_TRUE(named<QLabel>(viewer, frame_names::kHelpNote)->text().contains("no such words here"));
}

TEST(Help, EscClosesTheHelpWindow)
{
    HelpViewer viewer(kHelpFolder);
    viewer.showContext(500);
    viewer.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(named<QTextBrowser>(viewer, frame_names::kHelpBrowser), &esc);  // from the page, as the user presses it
    EXPECT_FALSE(viewer.isVisible());
}

TEST(Help, WhatsThisIsTheFirstParagraphOfTheTopic)
{
    HelpViewer viewer(kHelpFolder);
    // A control's text starts with its name.
    EXPECT_EQ(viewer.whatsThisText(754),
              QStringLiteral("Residual stress table \u2014 The through-wall residual stress of the page, against the "
                             "position x/t from the surface the note under the table names; used when Input Through "
                             "Wall Stress Variation is chosen."));
    EXPECT_TRUE(viewer.whatsThisText(500).startsWith("Pipe and weld dimensions"));
    EXPECT_EQ(viewer.whatsThisText(4242), "");
}

// The Menus part of the main window's page names every menu and menu command in bold, each as the menu
// bar shows it, and nothing else; so does the grid page for the buttons beside every input table.
TEST_F(MainWindowFixture, TheHelpNamesTheMenusAndTableButtonsAsShown)
{
    QSet<QString> menuCaptions;
    for (QAction* item : window->menuBar()->actions()) {
        menuCaptions.insert(shownCaption(item->text()));
        if (QMenu* menu = item->menu()) {
            for (QAction* command : menu->actions()) {
                // The recent-file items show file names.
                if (!command->isSeparator() && !command->objectName().startsWith(QStringLiteral("LastFiles"))) {
                    menuCaptions.insert(shownCaption(command->text()));
                }
            }
        }
    }
    const QString menus = helpSection(helpPageText(QStringLiteral("main.html")), QStringLiteral("<h2>Menus</h2>"));
    ASSERT_FALSE(menus.isEmpty());
    EXPECT_EQ(boldNames(menus), menuCaptions);

    corvane::GridPanel panel(app, corvane::kGridCommandInventory.front(), {});
    QSet<QString> buttonCaptions;
    for (const QPushButton* button : panel.findChildren<QPushButton*>()) {
        buttonCaptions.insert(shownCaption(button->text()));
    }
    EXPECT_EQ(buttonCaptions.size(), 7);
    EXPECT_EQ(boldNames(helpPageText(QStringLiteral("grids.html"))), buttonCaptions);
}

// A window with a vertical scroll bar and a line edit, watched by the wheel filter.
class Wheel : public ::testing::Test {
protected:
    Wheel()
    {
        auto* layout = new QVBoxLayout(&window);
        bar = new QScrollBar(Qt::Vertical, &window);
        bar->setRange(0, 2885);
        bar->setSingleStep(100);
        bar->setPageStep(500);
        bar->setValue(1000);
        bar->setFocusPolicy(Qt::StrongFocus);
        edit = new QLineEdit(&window);
        layout->addWidget(bar);
        layout->addWidget(edit);
        window.show();
        QApplication::setActiveWindow(&window);
        filter.MouseWheelSetup(&window);
    }

    // Sends a wheel event to the edit box (the widget under the pointer) with the given angle delta.
    bool turn(QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWheelEvent event(QPointF(2, 2), QPointF(2, 2), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        event.ignore();
        QApplication::sendEvent(edit, &event);
        return event.isAccepted();
    }

    QWidget window;
    QScrollBar* bar;
    QLineEdit* edit;
    MouseWheelFilter filter;
};

TEST_F(Wheel, TheFocusedVerticalBarStepsByTheWheel)
{
    bar->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), bar);
    const struct {
        const char* what;
        int start;
        int delta;
        Qt::KeyboardModifiers modifiers;
        int value;
    } cases[] = {
        {"away", 1000, 120, Qt::NoModifier, 900},
        {"away with Shift", 1000, 120, Qt::ShiftModifier, 500},
        {"away with Shift and Ctrl", 1000, 120, Qt::ShiftModifier | Qt::ControlModifier, 900},
        {"towards", 1000, -120, Qt::NoModifier, 1100},
        {"past the minimum", 50, 120, Qt::NoModifier, 50},
        {"past the maximum with Shift", 2500, -120, Qt::ShiftModifier, 2500},
        {"two notches at once", 1000, 240, Qt::NoModifier, 800},
    };
    for (const auto& c : cases) {
        bar->setValue(c.start);
        turn(QPoint(0, c.delta), c.modifiers);
        EXPECT_EQ(bar->value(), c.value) << c.what;
    }
    // Small angle deltas add up to one step per notch.
    bar->setValue(1000);
    turn(QPoint(0, 60));
    EXPECT_EQ(bar->value(), 1000);
    turn(QPoint(0, 60));
    EXPECT_EQ(bar->value(), 900);
}

TEST_F(Wheel, OtherFocusHorizontalWheelAndARemovedFilterChangeNothing)
{
    edit->setFocus();
    turn(QPoint(0, 120));
    EXPECT_EQ(bar->value(), 1000);

    bar->setFocus();
    turn(QPoint(120, 0));
    EXPECT_EQ(bar->value(), 1000);

    filter.MouseWheelCloseup();
    filter.MouseWheelCloseup();  // a second release does nothing
    EXPECT_FALSE(filter.installed());
    turn(QPoint(0, 120));
    EXPECT_EQ(bar->value(), 1000);
}

}  // namespace

namespace {

TEST(Help, WhatsThisAnswersFromTheNearestHelpContextId)
{
    HelpViewer viewer(kHelpFolder);
    WhatsThisHelp whatsThis(viewer);
    QWidget screen;
    screen.setProperty("helpContextId", 700);
    auto* box = new QLineEdit(&screen);
    auto* own = new QLineEdit(&screen);
    own->setProperty("helpContextId", 754);
    EXPECT_TRUE(whatsThis.textFor(box).startsWith("Reeling strains"));
    EXPECT_TRUE(whatsThis.textFor(own).startsWith("Residual stress table"));
    QWidget bare;
    EXPECT_EQ(whatsThis.textFor(&bare), "");

    box->installEventFilter(&whatsThis);
    QEvent query(QEvent::QueryWhatsThis);
    query.ignore();
    QApplication::sendEvent(box, &query);
    EXPECT_TRUE(query.isAccepted());
}

}  // namespace
