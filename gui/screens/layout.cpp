#include "screens/layout.hpp"

#include "model/app_state.hpp"
#include "model/control_names.hpp"
#include "model/layout_rules.hpp"
#include "screens/input_screen.hpp"
#include "screens/variable_markers.hpp"

#include <QApplication>
#include <QCursor>
#include <QMdiSubWindow>
#include <QRegion>
#include <QScrollBar>

namespace corvane {
namespace {

constexpr int kTwipsPerInch = 1440;

// Repaints a whole window at the end of a scope: parts of its grids that were hidden while it changed
// size are painted at the size it ends with.
class RepaintAtEnd {
public:
    explicit RepaintAtEnd(QWidget& window) : window_(window) {}
    ~RepaintAtEnd()
    {
        window_.update();
        for (QWidget* child : window_.findChildren<QWidget*>()) {
            child->update();
        }
    }
    RepaintAtEnd(const RepaintAtEnd&) = delete;
    RepaintAtEnd& operator=(const RepaintAtEnd&) = delete;

private:
    QWidget& window_;
};

void layoutGeometry(InputScreen& screen, int formHeight)
{
    QWidget* area = screen.control(ctl::kLabel1, 0);
    QWidget* picture = screen.control(ctl::kPicture1, 0);
    QWidget* crackFrame = screen.control(ctl::kFrame, 2);
    QWidget& host = formWindow(screen);
    if (area && crackFrame) {
        const int width = pixelsToTwips(screen, host.width()) - pixelsToTwips(screen, area->x()) - 200;
        const int height = pixelsToTwips(screen, crackFrame->y()) - pixelsToTwips(screen, area->y()) - 100;
        area->resize(twipsToPixels(screen, std::max(width, 0)), twipsToPixels(screen, std::max(height, 0)));
        if (picture) {
            const TwipSize fitted = fitPicture({pixelsToTwips(screen, picture->width()), pixelsToTwips(screen, picture->height())},
                                               {pixelsToTwips(screen, area->width()), pixelsToTwips(screen, area->height())});
            picture->resize(twipsToPixels(screen, fitted.width), twipsToPixels(screen, fitted.height));
        }
    }
    PlaceIndependentVariableMarkers(screen.app(), screen);
    auto* bar = screen.controlAs<QScrollBar>(ctl::kVScroll1, 0);
    QWidget* content = screen.control(ctl::kGeoFrame, 0);
    if (!bar || !content) {
        return;
    }
    bar->hide();
    content->move(content->x(), twipsToPixels(screen, kGeometryFrameTop));
    const auto place = geometryScrollBar(formHeight, pixelsToTwips(screen, content->height()));
    if (place) {
        bar->move(bar->x(), twipsToPixels(screen, place->top));
        bar->resize(bar->width(), twipsToPixels(screen, place->height));
        bar->setValue(0);
        bar->setMaximum(place->maximum);
        bar->show();
    }
}

// A scrolled page shows only below the place of its top: the page selector above it stays in sight and
// takes its clicks.
void clipPageBelow(QWidget& page, int topPixels)
{
    const int hidden = topPixels - page.y();
    if (hidden <= 0) {
        page.clearMask();
    } else {
        page.setMask(QRegion(0, hidden, page.width(), std::max(page.height() - hidden, 1)));
    }
}

void layoutPages(InputScreen& screen, int formHeight)
{
    PlaceIndependentVariableMarkers(screen.app(), screen);
    auto* bar = screen.controlAs<QScrollBar>(ctl::kVScroll1, 0);
    if (bar) {
        bar->hide();
    }
    const QString pages = pageArrayOf(screen.screenNo());
    const int pageTop = screen.screenNo() == 2 ? screen.app().stores.LoadingFramesTop : screen.app().stores.MaterialFramesTop;
    for (int k : screen.indicesOf(pages)) {
        QWidget* page = screen.control(pages, k);
        if (!ownVisible(page)) {
            continue;
        }
        screen.setProperty("ScrollPage", k);
        page->move(page->x(), twipsToPixels(screen, pageTop));
        page->clearMask();
        if (!bar) {
            return;
        }
        const auto place = pageScrollBar(pageTop,
                                         {pixelsToTwips(screen, page->x()), pixelsToTwips(screen, page->width()),
                                          pixelsToTwips(screen, page->height())},
                                         formHeight);
        if (place) {
            bar->move(twipsToPixels(screen, *place->left), twipsToPixels(screen, place->top));
            bar->resize(bar->width(), twipsToPixels(screen, place->height));
            bar->setValue(0);
            bar->setMaximum(place->maximum);
            bar->show();
        }
        return;
    }
}

// The sensitivity-variables screen: each frame stands where its hidden anchor label is placed.
void layoutVariables(InputScreen& screen, TwipSize form)
{
    const auto places = variableFramePlaces(form);
    for (int k = 0; k < static_cast<int>(places.size()); ++k) {
        QPoint at(twipsToPixels(screen, places[static_cast<std::size_t>(k)].left),
                  twipsToPixels(screen, places[static_cast<std::size_t>(k)].top));
        if (QWidget* anchor = screen.control(ctl::kVARChooseLbl, k)) {
            anchor->move(at);
            at = anchor->pos();
        }
        if (QWidget* frame = screen.control(ctl::kFrame1, k)) {
            frame->move(at);
        }
    }
}

}  // namespace

QWidget& formWindow(InputScreen& screen)
{
    auto* window = qobject_cast<QMdiSubWindow*>(screen.parentWidget());
    return window ? static_cast<QWidget&>(*window) : static_cast<QWidget&>(screen);
}

int twipsToPixels(const QWidget& widget, int twips)
{
    return qRound(static_cast<double>(twips) * widget.logicalDpiY() / kTwipsPerInch);
}

int pixelsToTwips(const QWidget& widget, int pixels)
{
    return qRound(static_cast<double>(pixels) * kTwipsPerInch / widget.logicalDpiY());
}

QLatin1String pageArrayOf(int screen)
{
    switch (screen) {
    case 2:
        return ctl::kLoadingFrame;
    case 3:
        return ctl::kMaterialFrame;
    default:
        return QLatin1String("");
    }
}

void layoutScreen(InputScreen& screen)
{
    AppState& app = screen.app();
    const int number = screen.screenNo();
    if (number < 0 || number > 3 || app.EventBusy.active() || screen.host().mainWindowMinimised()) {
        return;
    }
    ModeGuard busy(app.EventBusy);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QWidget& host = formWindow(screen);
    // The pending events run once; the window, maybe in the middle of a change of size, paints afresh
    // after its layout: painted halfway, the parts of its grids it then hid would stay unpainted.
    const RepaintAtEnd repaint(host);
    app.processEvents();
    if (!(host.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
        const TwipSize size = enforceMinimumSize(number, {pixelsToTwips(host, host.width()), pixelsToTwips(host, host.height())});
        const QSize wanted(twipsToPixels(host, size.width), twipsToPixels(host, size.height));
        if (wanted.width() > host.width() || wanted.height() > host.height()) {
            host.resize(std::max(wanted.width(), host.width()), std::max(wanted.height(), host.height()));
        }
    }
    if (!(host.windowState() & Qt::WindowMinimized) && host.height() > 0) {
        const int formHeight = pixelsToTwips(host, host.height());
        if (number == 0) {
            layoutVariables(screen, {pixelsToTwips(host, host.width()), formHeight});
        } else if (number == 1) {
            layoutGeometry(screen, formHeight);
        } else {
            layoutPages(screen, formHeight);
        }
    }
    QApplication::restoreOverrideCursor();
}

void scrollScreen(InputScreen& screen, int value)
{
    if (screen.screenNo() == 1) {
        if (QWidget* content = screen.control(ctl::kGeoFrame, 0)) {
            content->move(content->x(), -twipsToPixels(screen, value));
        }
        return;
    }
    const QString pages = pageArrayOf(screen.screenNo());
    if (pages.isEmpty()) {
        return;
    }
    const int pageTop = screen.screenNo() == 2 ? screen.app().stores.LoadingFramesTop : screen.app().stores.MaterialFramesTop;
    if (QWidget* page = screen.control(pages, screen.property("ScrollPage").toInt())) {
        page->move(page->x(), twipsToPixels(screen, pageTop - value));
        clipPageBelow(*page, twipsToPixels(screen, pageTop));
    }
}

}  // namespace corvane
