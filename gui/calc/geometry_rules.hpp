#pragma once
// The Geometry screen's rules, without widgets: what its option buttons (crack location, cladding, flaw
// offset side, bend SCF mode) store and which inputs they switch on, which columns of the initial-crack
// table take input, and the h-L chart of that table.
#include "calc/popup_views.hpp"

#include <QString>

namespace corvane {

class AppState;
struct ValueStores;

// Crack-location buttons CL_Opt(0..3): inside surface, outside surface, embedded, through-wall.
inline constexpr int kEmbeddedFlaw = 2;
inline constexpr int kThroughWallFlaw = 3;

// The option handlers' stores. Each choice is an edit only when it changes the stored value
// (recordOptionChange), and each but the bend SCF mode then shows the recalculation notice. A crack
// location (0..3) sets CLOPT and the crack-type code integers(11); cladding sets integers(34), the offset
// side integers(32) (0 near the weld cap, 1 near the root), the bend SCF mode integers(64) (0 specify,
// 1 calculate).
void chooseCrackLocation(AppState& app, int location);
void chooseCladding(AppState& app, int index);
void chooseOffsetSide(AppState& app, int index);
void chooseBendScfMode(AppState& app, bool specify);

// What the choices switch on: the offset box and side buttons for an embedded flaw only, the clad
// thickness for a clad pipe, the specified SCFs in specify mode (the equation button in calculate mode).
// The stored values of switched-off inputs are kept.
inline bool offsetInputsEnabled(int location) { return location == kEmbeddedFlaw; }
inline bool cladThicknessEnabled(int nclad) { return nclad == 1; }
inline bool specifiedScfEnabled(int nbend) { return nbend == 0; }

// Whether column 0 (h), 1 (L), 2 (h/L) or 3 (FAD plot label) of the initial-crack table takes input for
// the stored crack location (CLOPT), analysis option (integers(2)) and FAD output (integers(4)): L always;
// h and h/L neither for a through-wall flaw nor for options 3, 8, 9, 12 and 13, whose flaws have a length
// only; the label only with FAD output on.
bool crackColumnEditable(const ValueStores& stores, int column);

// The h-L chart: the ScratchGrid emptied and filled with the series label "Crack Distribution" in row 0
// and, from row 1, L (column 0) and h (column 1) of every row of the initial-crack table as they stand,
// empty cells included. The chart's axes carry the captions of the table's L and h columns.
inline constexpr int kCrackSizePlotHelp = 503;
LinePlot BuildCrackSizePlot(AppState& app, const QString& lengthCaption, const QString& heightCaption);

}  // namespace corvane
