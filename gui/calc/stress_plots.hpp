#pragma once
// The Loads screen's through-wall stress plots, without widgets: a normalized stress distribution through
// the wall, either a profile table's own points or the 100-point profile that the library's weldscfs_v4
// computes from the weld details, into the scratch table as a line-chart table.
#include <optional>

#include "calc/popup_views.hpp"
#include "model/grid_table.hpp"

namespace corvane {

class AppState;
class CorvaneLibrary;

// Help context of the through-wall stress plot window.
inline constexpr int kThroughWallStressHelp = 603;

// A PlotStressBtn button. The shakedown buttons show the residual-stress pictures dialog and plot nothing;
// the others plot `table`, or, while the integers element `switchElement` is 0 ("Use Weld Details"), the
// profile computed from the weld details (switchElement 0: always the table).
struct ThroughWallStressButton {
    int button;
    bool residualPictures;
    GridId table;
    int switchElement;
    const char* subTitle;
};

// The button of PlotStressBtn index `button`, or nothing (that button does nothing).
const ThroughWallStressButton* throughWallStressButton(int button);

// The plot of a "Plot Stress" button: ScratchGrid rows 1.. hold x/t in column 0 and the normalized stress
// in column 1 (row 0 stays empty). The table route copies the table's cells as they are; the computed
// route first writes the row counts of eleven tables into their integers elements (they stay, also when a
// later check stops the plot), needs 2 to 101 rows with x/t in order (single precision, equal neighbours
// accepted) in each of the axial force, residual and pipe bend tables, and plots the 100 points of the
// library. Nothing after a message, and nothing for the shakedown buttons or another index.
std::optional<LinePlot> BuildThroughWallStressPlot(AppState& app, CorvaneLibrary& library, int button);

}  // namespace corvane
