#pragma once
// Validation of one input of the Geometry (1), Loads (2) or Material (3) screen, addressed by its
// ControlsInfo (screen, code): a text box Dim_text(code) below the screen's FirstGridCode, a grid cell
// (table code base + column) from it. Interactively a failure is a message box and the focus goes back to
// the box; in automatic mode the message and a TAB are appended to AUTOERROR; in calculation mode an
// error shown ends the run (the check says so) and every message reaches the calculation through
// LastCalculationMessage.
// The crack-table check tells whether InitCrackGrid is complete.
#include <QString>

#include <cstdint>
#include <optional>

namespace corvane {

class AppState;
struct ValueStores;

// The screen window as validation sees it; the screens implement it over their Dim_text boxes. Every
// call may fail quietly (a box that does not exist, a window that cannot take the focus).
class ValidationForm {
public:
    virtual ~ValidationForm() = default;
    virtual std::optional<QString> boxText(int code) const = 0;  // nothing when there is no such box
    virtual void setBoxText(int code, const QString& text) = 0;  // the box's change handler stores it
    virtual void focusBox(int code) = 0;
    virtual void bringToFront() = 0;
};

inline constexpr char kUserInputErrorTitle[] = "Corvane User Input Error";

// What the check of one input came to.
enum class ValidationEnd {
    Stands,  // no message, a warning, an empty input or no check made
    Refused,  // an error: shown outside a calculation, appended to AUTOERROR, or one the run holds already
    EndsRun,  // an error shown in a message box during an interactive calculation: the run ends
};

// Validates the input (screen, code). Outside calculation mode a text box's text is read from the form
// (trimmed) and the formatted text written back; otherwise `text` is checked and receives the formatted
// text. Returns at once (Stands) while ConvertingUnits or ValidationBusy is set. Beside the returned end,
// the messages are in LastValidationMessage (an interactive error), LastCalculationMessage (a
// calculation-mode message or a warning) and AUTOERROR. A text that is not of its type is an error for a
// grid cell as for a box. `form` may be null when no screen window is at hand.
ValidationEnd ValidateControl(AppState& app, std::int16_t code, ValidationForm* form, std::int16_t screen,
                              QString& text, bool calculationMode);

// Colours of the crack-table check (blue in the high byte, red in the low byte).
inline constexpr std::int32_t kCrackGridComplete = 0x8000;    // green
inline constexpr std::int32_t kCrackGridIncomplete = 0x8080;  // olive

// Columns of InitCrackGrid that take input under the current choices: the length L always, the height h
// and the ratio h/L unless the flaw is through-wall or the analysis option (3, 8, 9, 12, 13) finds the
// height itself, the FAD label while FAD output is on. The Geometry screen shows exactly these columns.
bool crackGridColumnTakesInput(const ValueStores& stores, int column);

// Checks InitCrackGrid for screen 1: fewer rows than MinCrackRows, or an empty cell in a column that
// takes input, makes it incomplete; an empty FAD label of a row reached is filled with "FADPlt:" and the
// row's length text. `lastRow` receives the row count less one (-1 for any other screen). Returns the
// colour, or with `asTruth` -1 for complete and 0 for incomplete.
std::int32_t CheckCrackGrid(AppState& app, std::int16_t screen, std::int16_t& lastRow, bool asTruth);

}  // namespace corvane
