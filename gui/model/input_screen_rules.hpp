#pragma once
// The rules of the input screens' value boxes, without widgets: storing an edit by the box's Tag, the
// help topic of F1, and the Geometry screen's re-check of the crack table after the offset changed.
#include <QString>

#include <cstdint>
#include <optional>

namespace corvane {

class AppState;
class LookupDatabase;
class LookupRecord;
class ValidationForm;

// Stores the text of box `index` of screen 1..3 by its Tag (nothing while LoadingControls is held):
// stamps the change, then a properties element takes the text as typed and an integers element its
// leading number rounded (halves to even). A Tag of 0 shows "Tag value not found, ERR# GFDT" (MFDT,
// LFDT) + the index (Loads: + " " + the box's caption); an integers value beyond 16 bits is refused with
// a message and the element keeps its value.
void storeBoxEdit(AppState& app, int screen, int index, int tag, const QString& text, const QString& caption);

// The option handlers' record of a change of integers(element) to `value`: DataChanged becomes now when the
// value differs from the stored one and change tracking is on (the label is left to the notice below);
// then the element takes the value. Returns whether DataChanged was stamped.
bool recordOptionChange(AppState& app, int element, int value);

// The recalculation notice of the option handlers: "Results Require Recalculation" is shown while the
// results window is loaded, an input changed after the results were calculated and change tracking is on.
void recalculationNotice(AppState& app);

// What a value box shows of its stored text: a number through its row's mask (types DOUBLE and INTEGER),
// anything else as stored. The store itself keeps its full precision.
QString boxDisplayText(const LookupRecord* row, const QString& stored);
// A stored number as a box or grid cell shows it: through the display mask for the number types
// (VariableType DOUBLE or INTEGER), else as stored.
QString maskedDisplayText(const QString& mask, const QString& variableType, const QString& stored);

// The mask and variable type a grid column (screen, code) shows its cells through: its own row's, except
// for a number column whose row keeps every digit ("General Number": the crack sizes, stored as typed),
// which shows as the screen's value boxes of the same unit captions do (the first such box, in code
// order). Display only: what is stored and validated keeps the row's own mask. Nothing without a row.
struct DisplayMask {
    QString mask;
    QString variableType;
};
std::optional<DisplayMask> gridColumnDisplayMask(const LookupDatabase& lookup, int screen, int code);

// The help context F1 opens: the focused control's own id unless it is 0 or 600, else the screen's.
inline int helpContextForF1(int controlContextId, int screenContextId)
{
    return controlContextId != 0 && controlContextId != 600 ? controlContextId : screenContextId;
}

// After the Geometry screen's offset box was left: every row of InitCrackGrid gets its default FAD label
// (only when its length text is longer than one character), properties(63)/(64) take the row's h and L,
// and the ratio (code 52) and the cells (codes 50..) are validated; the walk stops at the first row with
// an error. The validation state (LastValidationMessage, LastValidationCode) is put back afterwards.
void recheckCrackOffsets(AppState& app, ValidationForm* form);

}  // namespace corvane
