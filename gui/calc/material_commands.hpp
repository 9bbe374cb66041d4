#pragma once
// The Material screen's command buttons CmdBtn(index), without widgets: the index alone picks the command
// (it never asks which page is shown), and the plot commands compute their chart into the ScratchGrid.
#include "calc/popup_views.hpp"

#include <optional>

namespace corvane {

class AppState;
class CorvaneLibrary;

enum class MaterialCommand { None, StressStrainPlot, JRPlot, GrowthRatePlot, LibraryChoice };

// The command of button `index`; None for an index no button has.
MaterialCommand materialCommand(int index);

// The chart of a plot button (true or pre-strained stress-strain, J-R, da/dN), shown with the material
// plot help; nothing after a message, and nothing for a button that plots nothing. A J-R family names
// the secondary slots by SivDescriptions, which the screen refreshes first.
std::optional<LinePlot> BuildMaterialPlot(AppState& app, CorvaneLibrary& library, int index);

}  // namespace corvane
