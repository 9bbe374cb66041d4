// The input screen base: value boxes storing by their Tag, validation on leaving a box through the
// screen as the validation's form, F1, loading while a calculation runs and the activation sequence.
#include <gtest/gtest.h>
#include "corvane.h"

#include "screen_build_fixture.hpp"

#include "model/control_names.hpp"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace corvane;
using corvane_test::ScreenBuildTest;

namespace {

constexpr DayCount kEarlier = 45000.5;

class InputScreenTest : public ScreenBuildTest {
protected:
    void SetUp() override { useShippedLookup(); }
    // The user types into a box (replacing its text).
    static void type(InputScreen& screen, int code, const QString& text)
    {
        auto* box = screen.controlAs<QLineEdit>(ctl::kDimText, code);
        box->selectAll();
        box->del();
        box->insert(text);
    }
    // A box losing the focus: the validation of its screen.
    void leave(InputScreen& screen, int code, const QString& typed)
    {
        type(screen, code, typed);
        QString none;
        ValidateControl(app, static_cast<std::int16_t>(code), &screen, static_cast<std::int16_t>(screen.screenNo()), none,
                        false);
    }
};

TEST_F(InputScreenTest, TypingIntoABoxStoresByItsTagUnlessLoading)
{
    InputScreen geometry(app, 1, &host);
    auto* od = geometry.addTextBox(&geometry, 0, 69, u"Outside Diameter, OD"_qs);
    auto* path = geometry.addTextBox(&geometry, 4, -68, u"Path Choice"_qs);
    std::vector<int> pictures;
    geometry.afterBoxEdit = [&](int index) { pictures.push_back(index); };
    od->setText(u"12.5"_qs);
    path->setText(u" 3.6"_qs);
    EXPECT_EQ(app.stores.properties[CORVANE_P69_pipeOD], u"12.5"_qs);
    EXPECT_EQ(app.stores.integers[CORVANE_I68_NFlaw_Growth], 4);
    EXPECT_TRUE(app.ReCalcLbl);

    app.DataChanged = kEarlier;
    const LoadingGuard loading(app);
    od->setText(u"99"_qs);
    EXPECT_EQ(app.stores.properties[CORVANE_P69_pipeOD], u"12.5"_qs);
    EXPECT_EQ(app.DataChanged, kEarlier);
    EXPECT_EQ(pictures, (std::vector<int>{0, 4, 0}));  // the per-screen step runs also while loading
}

// The reviewer's sequence on a real screen: an error once per text, again after another box passed; a
// warning every time with the value kept; an empty box unchecked.
TEST_F(InputScreenTest, LeavingABoxValidatesItThroughTheScreen)
{
    InputScreen geometry(app, 1, &host);
    geometry.addTextBox(&geometry, 0, 69, u"Outside Diameter, OD"_qs);
    geometry.addTextBox(&geometry, 1, 67, u"Wall Thickness (pipe), t"_qs);
    leave(geometry, 1, u"1"_qs);
    ASSERT_TRUE(messages().isEmpty());
    leave(geometry, 0, u"1"_qs);  // not more than twice the wall
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(sink.messages[0].title, u"Corvane User Input Error"_qs);
    EXPECT_EQ(geometry.boxText(0), u"1.0"_qs);  // formatted by the row's mask and stored
    EXPECT_EQ(app.stores.properties[CORVANE_P69_pipeOD], u"1.0"_qs);
    leave(geometry, 0, u"1.0"_qs);
    EXPECT_EQ(messages().size(), 1);
    leave(geometry, 1, u"1"_qs);
    leave(geometry, 0, u"1.0"_qs);
    EXPECT_EQ(messages().size(), 2);

    sink.clear();
    leave(geometry, 0, u"100"_qs);  // above fifty walls: a warning, once for its text
    leave(geometry, 0, u"100"_qs);
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(app.stores.properties[CORVANE_P69_pipeOD], u"100.0"_qs);
    EXPECT_TRUE(app.LastValidationMessage.isEmpty());
    sink.clear();
    leave(geometry, 0, QString());
    EXPECT_TRUE(messages().isEmpty());
}

// Only a move to another control checks the box: the menus taking the keyboard (Alt+F for File > Exit),
// a message box or the box's own pop-up leave it unchecked, so the menu's command can run.
TEST_F(InputScreenTest, OnlyMovingToAnotherControlChecksTheBox)
{
    InputScreen geometry(app, 1, &host);
    auto* od = geometry.addTextBox(&geometry, 0, 69, u"Outside Diameter, OD"_qs);
    geometry.addTextBox(&geometry, 1, 67, u"Wall Thickness (pipe), t"_qs);
    type(geometry, 1, u"1"_qs);
    // Above fifty walls: a warning whenever a new text is checked.
    const struct {
        Qt::FocusReason reason;
        bool checked;
    } cases[] = {{Qt::MenuBarFocusReason, false}, {Qt::ActiveWindowFocusReason, false},
                 {Qt::PopupFocusReason, false},   {Qt::TabFocusReason, true},
                 {Qt::MouseFocusReason, true}};
    int walls = 100;
    for (const auto& c : cases) {
        sink.clear();
        type(geometry, 0, QString::number(walls++));
        QFocusEvent out(QEvent::FocusOut, c.reason);
        QApplication::sendEvent(od, &out);
        EXPECT_EQ(messages().size(), c.checked ? 1 : 0) << c.reason;
    }
}

// A click on a button straight after typing into a box: the press moves the focus, the box is checked,
// and the click lands when the value passes; a refused value keeps the focus in its box and the click
// does not land (nor leaves the button pressed).
TEST_F(InputScreenTest, AClickThatLeavesABoxLandsOnlyWhenTheValuePasses)
{
    QWidget window;
    InputScreen geometry(app, 1, &host);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(&geometry);
    auto* od = geometry.addTextBox(&geometry, 0, 69, u"Outside Diameter, OD"_qs);
    geometry.addTextBox(&geometry, 1, 67, u"Wall Thickness (pipe), t"_qs);
    auto* button = new QPushButton(u"Add Row"_qs, &window);
    layout->addWidget(button);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    type(geometry, 1, u"1"_qs);

    type(geometry, 0, u"1"_qs);  // less than twice the wall: refused
    od->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(od->hasFocus());
    EXPECT_FALSE(button->isDown());

    type(geometry, 0, u"30"_qs);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(app.stores.properties[CORVANE_P69_pipeOD], u"30.0"_qs);
    QTest::mouseClick(button, Qt::LeftButton);  // nothing is held back from the next click
    EXPECT_EQ(clicks, 2);
}

// Showing a converted value never rounds the store: only what the user types is written back.
TEST_F(InputScreenTest, BoxesShowStoresThroughTheMaskAndStoreOnlyWhatIsTyped)
{
    auto geometry = buildScreen(1);
    app.stores.properties[CORVANE_P69_pipeOD] = u"12.700000000001"_qs;
    app.stores.properties[CORVANE_P67_www] = u"0.5"_qs;
    geometry->activate();
    EXPECT_EQ(geometry->boxText(0), u"12.7"_qs);
    QString none;
    ValidateControl(app, 0, geometry.get(), 1, none, false);  // left without typing
    EXPECT_EQ(app.stores.properties[CORVANE_P69_pipeOD], u"12.700000000001"_qs);
    type(*geometry, 0, u"12.70"_qs);
    ValidateControl(app, 0, geometry.get(), 1, none, false);
    EXPECT_EQ(app.stores.properties[CORVANE_P69_pipeOD], u"12.7"_qs);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(InputScreenTest, F1OpensTheFocusedControlsTopicOrTheScreens)
{
    auto material = buildScreen(3);
    material->show();
    material->activateWindow();
    app.HelpContextId = 631;
    auto* box = material->controlAs<QLineEdit>(ctl::kDimText, material->indicesOf(ctl::kDimText).front());
    ASSERT_TRUE(box);
    box->setFocus();
    QApplication::processEvents();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    box->setProperty("HelpContextID", 0);
    QApplication::sendEvent(material.get(), &f1);
    box->setProperty("HelpContextID", 645);
    QApplication::sendEvent(material.get(), &f1);
    EXPECT_EQ(host.helpShown, (std::vector<int>{631, 645}));

    // Every screen answers F1, with its own topic while no control has one.
    for (int screenNo : {0, 2, 4}) {
        auto screen = buildScreen(screenNo);
        QApplication::sendEvent(screen.get(), &f1);
    }
    EXPECT_EQ(host.helpShown, (std::vector<int>{631, 645, 402, 700, 300}));
}

TEST_F(InputScreenTest, AScreenLoadedDuringACalculationStaysOutOfSight)
{
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    auto geometry = buildScreen(1);
    QMdiSubWindow* window = nullptr;
    {
        const ModeGuard calculating(app.CalculationInProgress);
        window = geometry.release()->openIn(area);
        EXPECT_TRUE(app.GeometryLoaded);
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->isMaximized());
    }
    auto loads = buildScreen(2);
    QMdiSubWindow* shown = loads.release()->openIn(area);
    EXPECT_TRUE(app.LoadsLoaded);
    EXPECT_TRUE(shown->isMaximized());
    EXPECT_EQ(app.HelpContextId, 700);
    delete window;
    EXPECT_FALSE(app.GeometryLoaded);
}

TEST_F(InputScreenTest, ActivationConfiguresInitialisesAndRunsTheCrackLocationHandlerUnrecorded)
{
    auto geometry = buildScreen(1);
    app.stores.integers[CORVANE_I02_ioption] = 1;
    app.stores.CLOPT = 1;
    app.stores.properties[CORVANE_P69_pipeOD] = u"325"_qs;
    app.DataChanged = kEarlier;
    std::vector<std::pair<int, bool>> clicks;
    geometry->setOptionHandler(ctl::kCLOpt, [&](int index) {
        clicks.emplace_back(index, app.ChangesUnstamped.active());
        app.recordChange();
    });
    geometry->activate();
    EXPECT_EQ(app.HelpContextId, 500);
    EXPECT_EQ(geometry->boxText(0), u"325.0"_qs);  // through the row's mask
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.back(), std::make_pair(1, true));
    EXPECT_EQ(app.DataChanged, kEarlier);
    EXPECT_FALSE(app.ChangesUnstamped.active());
}

}  // namespace
