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
#include <QVariant>

#include <algorithm>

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

constexpr char kHomeLeft[] = "HomeLeft";

// Where a control stands when nothing is scrolled across: kept from the first layout on.
int homeLeft(QWidget& control)
{
    const QVariant home = control.property(kHomeLeft);
    if (home.isValid()) {
        return home.toInt();
    }
    control.setProperty(kHomeLeft, control.x());
    return control.x();
}

QScrollBar* acrossBar(InputScreen& screen)
{
    return screen.findChild<QScrollBar*>(QString(kAcrossScrollBar), Qt::FindDirectChildrenOnly);
}

constexpr int kAcrossMargin = 6;  // pixels between the content's right edge and the vertical bar

// The pixel at which the content ends, the vertical bar beside it included when shown.
int contentEnd(const QWidget& content, int homeLeft, bool downShown, const QScrollBar& down)
{
    return homeLeft + content.width() + kAcrossMargin + (downShown ? down.width() : 0);
}

// The horizontal bar: shown along the bottom while the screen is narrower than `right` (the pixel
// where the content, with the vertical bar beside it, ends), else hidden; the content goes back to its
// home either way.
void placeAcrossBar(InputScreen& screen, QWidget& content, int right, const QScrollBar* down)
{
    QScrollBar* across = acrossBar(screen);
    content.move(homeLeft(content), content.y());
    if (!across) {
        return;
    }
    across->setValue(0);
    if (right <= screen.width()) {
        across->hide();
        return;
    }
    const int downWidth = down && !down->isHidden() ? down->width() : 0;
    const int height = across->sizeHint().height();
    across->setGeometry(0, screen.height() - height, std::max(screen.width() - downWidth, 1), height);
    across->setMaximum(right - screen.width());
    across->setSingleStep(20);
    across->setPageStep(std::max(screen.width() / 2, 20));
    across->show();
    across->raise();
}

// The vertical bar stays inside the screen, however narrow: at its own place or at the right edge.
void keepInside(InputScreen& screen, QScrollBar& down, int left)
{
    down.move(std::max(std::min(left, screen.width() - down.width()), 0), down.y());
    down.raise();
}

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
    const int contentHeight = pixelsToTwips(screen, content->height());
    auto place = geometryScrollBar(formHeight, contentHeight);
    // Across: the content, and the bar where it is designed, beyond the screen's right edge.
    const int barLeft = homeLeft(*bar);
    const int contentLeft = homeLeft(*content);
    const auto right = [&] { return contentEnd(*content, contentLeft, place.has_value(), *bar); };
    if (right() > screen.width()) {
        if (QScrollBar* across = acrossBar(screen)) {
            place = geometryScrollBar(formHeight - pixelsToTwips(screen, across->sizeHint().height()), contentHeight);
        }
    }
    if (place) {
        bar->move(bar->x(), twipsToPixels(screen, place->top));
        bar->resize(bar->width(), twipsToPixels(screen, place->height));
        bar->setValue(0);
        bar->setMaximum(place->maximum);
        bar->show();
        keepInside(screen, *bar, barLeft);
    }
    placeAcrossBar(screen, *content, right(), bar);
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
        page->move(homeLeft(*page), twipsToPixels(screen, pageTop));
        page->clearMask();
        if (!bar) {
            return;
        }
        const PagePlace pagePlace{pixelsToTwips(screen, page->x()), pixelsToTwips(screen, page->width()),
                                  pixelsToTwips(screen, page->height())};
        auto place = pageScrollBar(pageTop, pagePlace, formHeight);
        // Across: the page, and the bar beside it, beyond the screen's right edge.
        const int pageLeft = page->x();
        const auto right = [&] { return contentEnd(*page, pageLeft, place.has_value(), *bar); };
        if (right() > screen.width()) {
            if (QScrollBar* across = acrossBar(screen)) {
                place = pageScrollBar(pageTop, pagePlace, formHeight - pixelsToTwips(screen, across->sizeHint().height()));
            }
        }
        if (place) {
            bar->move(twipsToPixels(screen, *place->left), twipsToPixels(screen, place->top));
            bar->resize(bar->width(), twipsToPixels(screen, place->height));
            bar->setValue(0);
            bar->setMaximum(place->maximum);
            bar->show();
            keepInside(screen, *bar, twipsToPixels(screen, *place->left));
        }
        placeAcrossBar(screen, *page, right(), bar);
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

void scrollScreenAcross(InputScreen& screen, int value)
{
    QWidget* content = screen.screenNo() == 1 ? screen.control(ctl::kGeoFrame, 0) : nullptr;
    const QString pages = pageArrayOf(screen.screenNo());
    if (!pages.isEmpty()) {
        content = screen.control(pages, screen.property("ScrollPage").toInt());
    }
    if (content) {
        content->move(homeLeft(*content) - value, content->y());
    }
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
