#pragma once
// Switching the unit system of a scenario between English (integers(1) = 0) and Metric (1): every stored
// input that depends on it (the value-store elements behind the input screens' text boxes, the input
// grid tables, the primary range and the secondary values) is converted by its control's ControlsInfo
// ConversionFactor, the number of English units in one metric unit. Converted values are stored as
// number text (15 significant digits): the masks are for display only. Switching back to the system a
// value was entered in gives back its text as entered (ValueStores::UnitSwitchTexts), so a round trip
// changes no stored text; a value edited in between is converted afresh.
#include "model/text_box_inventory.hpp"

#include <QString>

#include <cstdint>
#include <functional>
#include <span>

namespace corvane {

class AppState;

// What the switch needs of the windows: the navigation refresh of the main window (which also closes the
// input screens) and the unit list of the sensitivity-variables screen showing a system.
struct UnitSwitchHooks {
    std::function<void()> updateNavigationState;
    std::function<void(std::int16_t)> selectUnitsItem;
};

// Converts every stored input to `newSystem`, in this order: Geometry boxes, InitCrackGrid, the Loads
// tables, Loads and Material boxes, the Material tables, then (after integers(1) takes the new system
// while the sensitivity-variables screen is loaded) PIMINMAX and, when a secondary variable is chosen,
// all six SECONDARYVAL slots. A store element shared by several boxes is converted once, by the first
// box visited. Choosing the current system changes nothing; a switch from or to the unset system (-1)
// changes only integers(1). Stamps DataChanged unless ChangesUnstamped is held.
// `boxes` gives each screen's text boxes (the shipped inventory unless a test passes its own).
using TextBoxInventory = std::span<const TextBox> (*)(int screen);
void ConvertAllUnits(AppState& app, std::int16_t newSystem, const UnitSwitchHooks& hooks = {},
                     TextBoxInventory boxes = textBoxes);

// Converts one value text of the control (screen, code) to Metric (divided by the factor) or to English
// (multiplied by it), written as number text. The text stays as it was without a row, without a factor,
// when it does not begin with a number, or when the factor (a number, a formula, either with a ":" note)
// is 0 or not a number. For the factor "emptyIfFADPlt" a default FAD label ("FADPlt:...") is emptied.
void ConvertUnitValue(AppState& app, std::int16_t screen, std::int16_t code, QString& valueText, bool toMetric);

// The unit list's click: `newSystem` is the chosen item's data (-1, 0 or 1). Nothing while ConvertingUnits
// is set; otherwise refreshes the navigation (unless EventBusy), converts when the system changes,
// refreshes again and records the change, and last stores the system in integers(1).
void UnitsListClicked(AppState& app, std::int16_t newSystem, const UnitSwitchHooks& hooks = {});

}  // namespace corvane
