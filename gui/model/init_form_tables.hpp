#pragma once
// The data of screen initialisation: which option pairs each screen re-fires from which integers
// element, the grids each screen binds to which table, and the Loads screen's captions and help ids
// that follow the analysis option.
#include "model/control_names.hpp"
#include "model/grid_table.hpp"

#include <QString>

#include <array>
#include <span>

namespace corvane {

// Re-fire: button array(integers(element) + offset) is switched off and on again; the element keeps
// its value.
struct OptionRefire {
    QLatin1String array;
    int element;
    int offset;
};
// Geometry and Material; the Loads screen re-fires in two parts around the crack-table marker.
std::span<const OptionRefire> optionRefires(int screen);
std::span<const OptionRefire> loadsRefiresBeforeCrackMarker();
std::span<const OptionRefire> loadsRefiresAfterCrackMarker();
// A stored option switch as its pair reads it: 0 or 1; any other value (an edited scenario file) reads as 0.
inline int optionSwitch(int stored) { return stored == 1 ? 1 : 0; }
// The button a re-fire selects for the stored switch: the pair's first button plus the switch, so that no
// button of another pair is fired.
inline int refireIndex(const OptionRefire& r, int stored) { return r.offset + optionSwitch(stored); }

// Grid binding: grid `index` of the screen's grid array shows `table`.
struct GridBinding {
    QLatin1String array;
    int index;
    GridId table;
};
std::span<const GridBinding> gridBindings(int screen);

// One control of the Loads screen whose caption or help id follows the analysis option: critical-crack
// options 3 and 13 take the first value, every other option (0 included) the second. A null caption
// leaves the caption alone.
struct OptionDependentControl {
    QLatin1String array;
    int index;
    const char* criticalCaption;
    const char* otherCaption;
    int criticalHelpId;
    int otherHelpId;
};
std::span<const OptionDependentControl> loadsOptionControls();
inline bool criticalCrackOption(int option) { return option == 3 || option == 13; }

// The Analysis Options screen lowers a reeling flag integers(9) above 1 by 2.
inline int loweredReelingFlag(int value) { return value > 1 ? value - 2 : value; }

// The row limits of the initial-crack table: 100 rows when the primary variable is the table (variable
// code 6), 8 when the secondary variable is, else 1.
int maxCrackRows(int primaryVarCode, int secondaryVarCode);

// The message when the table is cut to its limit: "Analysis requires no more than" + sign blank + limit
// + " values.".
QString crackRowsCutMessage(int limit);

}  // namespace corvane
