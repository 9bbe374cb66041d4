#pragma once
// Configuration of an input screen's controls from the ControlsInfo rows: the walk over the screen's
// rows with each row's applicability and state applied to the control its code addresses, the screens'
// preambles and fixed rules, the frame-contents state and the re-fire of an option button's handler.
#include <QString>

class QWidget;

namespace corvane {

class AppState;
class InputScreen;

// Configures screen 1, 2 or 3 (`form` the screen); any other number only resets the validation state
// and holds a LoadingGuard only while it runs. Controls that an earlier configuration switched on and none
// of whose rows applies now are switched off first. Rows the screen cannot use (Null ScreenNo or Code, a
// range no row may use, a control the screen lacks) are skipped and reported in one message.
void ConfigureScreenControls(AppState& app, InputScreen* form, int screen);

// Sets every control directly in `container`: frames recursively, option buttons' text colour, grids'
// visibility; then, unless its Tag is "n/a", its visibility (when alsoVisible) and enabling.
void SetFrameControlsState(AppState& app, QWidget* container, bool state, bool alsoVisible);

// Runs the handler of option button array(index) as a click would, even when it was selected already;
// integers(n) keeps the value it had.
void RefireOptionClick(AppState& app, InputScreen& form, const QString& array, int index, int n);

}  // namespace corvane
