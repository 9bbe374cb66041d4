#include "calc/material_commands.hpp"

#include "calc/fatigue_library.hpp"
#include "calc/material_plots.hpp"

namespace corvane {

MaterialCommand materialCommand(int index)
{
    if (stressStrainButton(index)) {
        return MaterialCommand::StressStrainPlot;
    }
    if (jrButton(index)) {
        return MaterialCommand::JRPlot;
    }
    if (growthRateButton(index) || reelGrowthRateButton(index)) {
        return MaterialCommand::GrowthRatePlot;
    }
    if (libraryChoiceButton(index)) {
        return MaterialCommand::LibraryChoice;
    }
    return MaterialCommand::None;
}

std::optional<LinePlot> BuildMaterialPlot(AppState& app, CorvaneLibrary& library, int index)
{
    switch (materialCommand(index)) {
    case MaterialCommand::StressStrainPlot:
        return BuildStressStrainPlot(app, library, index);
    case MaterialCommand::JRPlot:
        return BuildJRPlot(app, library, index);
    case MaterialCommand::GrowthRatePlot:
        return BuildGrowthRatePlot(app, library, index);
    default:
        return std::nullopt;
    }
}

}  // namespace corvane
