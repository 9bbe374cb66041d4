// Layout and scrolling of the input screens as widgets: the Geometry screen's scrolled frame, the paged
// screens' visible page and scroll bar, minimum sizes, and a configured screen rendered offscreen.
#include <gtest/gtest.h>
#include "corvane.h"

#include "model/control_names.hpp"
#include "screen_build_fixture.hpp"
#include "screens/layout.hpp"
#include "screens/screen_config.hpp"

#include <QScrollBar>

#include "gui/results/window_checks.hpp"

using namespace corvane;
using corvane_test::ScreenBuildTest;

namespace {

class LayoutTest : public ScreenBuildTest {
protected:
    void SetUp() override { useShippedLookup(); }
    int px(const QWidget& w, int twips) { return twipsToPixels(w, twips); }
    QScrollBar* bar(InputScreen& s) { return s.controlAs<QScrollBar>(ctl::kVScroll1, 0); }
};

TEST_F(LayoutTest, GeometryScrollsItsFrameWhenTheFormIsTooLow)
{
    auto geometry = buildScreen(1);
    InputScreen& s = *geometry;
    s.control(ctl::kGeoFrame, 0)->resize(px(s, 15495), px(s, 11415));
    s.resize(px(s, 16000), px(s, 9000));
    s.layoutScreen();
    ASSERT_TRUE(ownVisible(bar(s)));
    EXPECT_EQ(bar(s)->maximum(), 2885);
    EXPECT_EQ(bar(s)->y(), px(s, 20));
    EXPECT_EQ(bar(s)->height(), px(s, 8430));
    bar(s)->setValue(2885);
    EXPECT_EQ(s.control(ctl::kGeoFrame, 0)->y(), -px(s, 2885));

    s.resize(px(s, 16000), px(s, 13000));
    s.layoutScreen();
    EXPECT_FALSE(ownVisible(bar(s)));
    EXPECT_EQ(s.control(ctl::kGeoFrame, 0)->y(), px(s, 20));
}

TEST_F(LayoutTest, PagedScreensScrollTheVisiblePage)
{
    auto loads = buildScreen(2);
    InputScreen& s = *loads;
    app.stores.LoadingFramesTop = 2220;
    QWidget* page = s.control(ctl::kLoadingFrame, 0);
    page->setGeometry(px(s, 120), 0, px(s, 13455), px(s, 10545));
    s.resize(px(s, 15000), px(s, 9000));
    s.layoutScreen();
    ASSERT_TRUE(ownVisible(bar(s)));
    EXPECT_EQ(page->y(), px(s, 2220));
    EXPECT_EQ(bar(s)->y(), px(s, 2220));
    EXPECT_EQ(bar(s)->height(), px(s, 6130));
    EXPECT_EQ(bar(s)->maximum(), 5985);
    EXPECT_EQ(bar(s)->x(), px(s, 13825));
    bar(s)->setValue(5985);
    EXPECT_EQ(page->y(), px(s, -3765));
    // Scrolled, the page shows and takes clicks only below its own top: the page selector stays usable.
    const auto onPage = [&](int yTwips) {
        QWidget* hit = s.childAt(page->x() + px(s, 600), px(s, yTwips));
        return hit == page || page->isAncestorOf(hit);
    };
    EXPECT_FALSE(onPage(2000));
    EXPECT_FALSE(onPage(200));
    EXPECT_TRUE(onPage(2400));
    // Clicking the bar gives it the focus, and so the wheel.
    EXPECT_TRUE(bar(s)->focusPolicy() & Qt::ClickFocus);

    // Another page shown: the layout takes it and scrolls it to its top.
    s.selectOption(ctl::kDisplayOpt, 1);
    s.control(ctl::kLoadingFrame, 1)->resize(px(s, 9000), px(s, 3000));
    s.layoutScreen();
    EXPECT_FALSE(ownVisible(bar(s)));
    EXPECT_EQ(s.control(ctl::kLoadingFrame, 1)->y(), px(s, 2220));
    EXPECT_TRUE(s.control(ctl::kLoadingFrame, 1)->mask().isEmpty());
}

// A screen narrower than its content: the vertical bar stands at the right edge, and a horizontal bar
// along the bottom brings the rest of the content into view.
TEST_F(LayoutTest, NarrowScreensKeepBothBarsInSightAndScrollAcross)
{
    for (const int number : {1, 2}) {
        SCOPED_TRACE(number);
        auto screen = buildScreen(number);
        InputScreen& s = *screen;
        app.stores.LoadingFramesTop = 2220;
        QWidget* content = number == 1 ? s.control(ctl::kGeoFrame, 0) : s.control(ctl::kLoadingFrame, 0);
        content->setGeometry(px(s, 120), 0, px(s, 15495), px(s, 11415));
        if (number == 1) {
            bar(s)->move(px(s, 15840), px(s, 240));  // where the Geometry screen places it
        }
        s.resize(900, 600);
        s.layoutScreen();
        auto* across = s.findChild<QScrollBar*>(QString(kAcrossScrollBar));
        ASSERT_NE(across, nullptr);
        ASSERT_TRUE(ownVisible(bar(s)));
        ASSERT_TRUE(ownVisible(across));
        EXPECT_EQ(bar(s)->geometry().right(), s.width() - 1);
        EXPECT_LE(bar(s)->geometry().bottom(), across->y());
        EXPECT_EQ(across->geometry().bottom(), s.height() - 1);
        across->setValue(across->maximum());
        EXPECT_LE(content->geometry().right(), bar(s)->x());
        EXPECT_GT(content->geometry().right(), bar(s)->x() - 20);
        // Scrolled down to the end, the content's last row stands above the horizontal bar.
        bar(s)->setValue(bar(s)->maximum());
        EXPECT_LE(content->geometry().bottom(), across->y() + px(s, 100));

        // Wide enough again: no bar across, the content back at its place.
        s.resize(px(s, 17000), 600);
        s.layoutScreen();
        EXPECT_FALSE(ownVisible(across));
        EXPECT_EQ(content->x(), px(s, 120));
    }
}

TEST_F(LayoutTest, NormalStateScreensKeepTheirMinimumSizeAndBusyLayoutsWait)
{
    struct Case {
        int screen, width, height;
    };
    for (const Case& c : {Case{2, 8370, 4200}, Case{3, 8370, 4000}, Case{1, 5000, 6000}}) {
        auto screen = buildScreen(c.screen);
        screen->resize(px(*screen, 5000), px(*screen, 3000));
        screen->layoutScreen();
        EXPECT_EQ(screen->size(), QSize(px(*screen, c.width), px(*screen, c.height))) << c.screen;
    }
    auto loads = buildScreen(2);
    {
        const ModeGuard busy(app.EventBusy);
        loads->resize(px(*loads, 5000), px(*loads, 3000));
        loads->layoutScreen();
        EXPECT_EQ(loads->size(), QSize(px(*loads, 5000), px(*loads, 3000)));
    }
}

TEST_F(LayoutTest, ConfiguredScreensRenderWithTheirControls)
{
    app.stores.integers[CORVANE_I02_ioption] = 1;
    for (int number : {1, 2, 3}) {
        auto screen = buildScreen(number);
        screen->loadScreen();
        const QImage image = corvane::test::renderWindow(*screen, QSize(1200, 800), QStringLiteral("screen_%1").arg(number));
        EXPECT_TRUE(corvane::test::showsDrawing(image)) << number;
        if (number > 1) {
            // The pages that apply to option 1 are offered and one of them is on display.
            int shown = 0;
            for (int k : screen->indicesOf(ctl::kDisplayOpt)) {
                shown += screen->control(ctl::kDisplayOpt, k)->isVisible() ? 1 : 0;
            }
            EXPECT_GT(shown, 0) << number;
            int pages = 0;
            const QString pageArray = pageArrayOf(number);
            for (int k : screen->indicesOf(pageArray)) {
                pages += screen->control(pageArray, k)->isVisible() ? 1 : 0;
            }
            EXPECT_EQ(pages, 1) << number;
        } else {
            EXPECT_TRUE(screen->control(ctl::kDimText, 0)->isVisible());
            EXPECT_TRUE(screen->control(ctl::kInitCrackDBG, 0)->isVisible());
        }
    }
}

}  // namespace
