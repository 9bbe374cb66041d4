#pragma once
// Layout and scrolling of the input screens: the Geometry screen scales its picture and scrolls its one
// content frame; the Loads and Material screens place their visible page under the page options and
// scroll it; the sensitivity-variables screen places its three variable frames. Positions are kept in
// twips through the screen's logical resolution.
#include <QLatin1String>

class QWidget;

namespace corvane {

class InputScreen;

int twipsToPixels(const QWidget& widget, int twips);
int pixelsToTwips(const QWidget& widget, int pixels);

// The window whose outer size is the screen's form size: the child window around the screen, or the
// screen itself when it stands alone.
QWidget& formWindow(InputScreen& screen);

// The screen's layout for its current size (Form_Resize); nothing while EventBusy is set or the main
// window is minimised.
void layoutScreen(InputScreen& screen);

// The scroll bar's value moved the content (VScroll1_Change / _Scroll).
void scrollScreen(InputScreen& screen, int value);

// The horizontal scroll bar of the Geometry, Loads and Material screens (object name), shown along the
// bottom while the window is narrower than the content and the vertical bar beside it; its value, in
// pixels, moves the content left.
inline constexpr QLatin1String kAcrossScrollBar{"HScroll1"};
void scrollScreenAcross(InputScreen& screen, int value);

// The page frame array of a paged screen: LoadingFrame (2), MaterialFrame (3), empty otherwise.
QLatin1String pageArrayOf(int screen);

}  // namespace corvane
