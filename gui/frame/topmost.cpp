#include "frame/topmost.hpp"

#include "frame/twips.hpp"
#include "model/helpers.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace corvane {

void setWindowTopmost(QWidget& window, bool topmost, bool centre)
{
    const bool visible = window.isVisible();
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != topmost) {
        window.setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
        if (visible) {
            window.show();  // changing the flags hides a window
        }
    }
    if (centre) {
        const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
        if (screen) {
            // Twips: half the difference of the screen's and the window's outer extent, rounded down,
            // then back to whole pixels.
            const QRect area = screen->geometry();
            const QSize outer = window.frameGeometry().size();
            const double perPixelX = static_cast<double>(kTwipsPerInch) / window.logicalDpiX();
            const double perPixelY = static_cast<double>(kTwipsPerInch) / window.logicalDpiY();
            const auto twips = [](int pixels, double perPixel) { return qRound(pixels * perPixel); };
            window.move(area.x() + centredEdgePixels(twips(area.width(), perPixelX), twips(outer.width(), perPixelX),
                                                     perPixelX),
                        area.y() + centredEdgePixels(twips(area.height(), perPixelY),
                                                     twips(outer.height(), perPixelY), perPixelY));
        }
    }
    if (topmost && visible) {
        window.raise();
    }
}

}  // namespace corvane
