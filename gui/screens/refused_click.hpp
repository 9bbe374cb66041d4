#pragma once
// A click that moves the focus out of a box or a grid cell whose value the check then refuses: the press
// being delivered (the one that moved the focus) is dropped, so that the click neither lands nor leaves
// its button pressed. The release that follows finds no pressed button and does nothing.
#include <Qt>

class QWidget;

namespace corvane {

// Drops the mouse press being delivered now, and nothing after it.
void dropPressInFlight();

// After the check of `box`, left because the focus went to `taker` for `reason`: drops the press when a
// click moved the focus and the box took it back (its window's focus; the application's may still be with
// a message box handing the activation back).
void dropClickThatLeftRefusedBox(const QWidget* box, const QWidget* taker, Qt::FocusReason reason);

}  // namespace corvane
