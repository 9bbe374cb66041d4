#pragma once
// The Material screen's curve plots, without widgets: the page's constants through the library's
// stand-alone calculators into the scratch table as a line-chart table (x/y column pairs, row 0 the
// series labels), with the axis mode and titles of the chart.
#include <QString>

#include <cstdint>
#include <optional>

#include "calc/popup_views.hpp"
#include "model/grid_table.hpp"

namespace corvane {

class AppState;
class CorvaneLibrary;

// Help context of the material plot window.
inline constexpr int kMaterialPlotHelp = 603;

// A stress-strain curve button: its definition flag (integers element: 1 tabular, 0 Ramberg-Osgood), the
// properties elements of E, coefficient, exponent and yield, and its table.
struct StressStrainButton {
    int button;
    int definitionElement;
    int modulusElement;
    int coefficientElement;
    int exponentElement;
    int yieldElement;
    GridId table;
};

// The stress-strain button of CmdBtn index `button` (true and pre-strained curves), or nothing.
const StressStrainButton* stressStrainButton(int button);

// The curve of a stress-strain button: rows 1..99 of the ScratchGrid (columns 0..1) hold plastic strain
// and stress of curve points 1..99; row 0, the series label, stays empty. Nothing after a message: an
// empty table of a tabular curve ("... Error# CBC010"), the calculator's refusal (its report), or a
// library that cannot be reached.
std::optional<LinePlot> BuildStressStrainPlot(AppState& app, CorvaneLibrary& library, int button);

// The da/dN buttons: the two-segment law of a fatigue frame (threshold, low and high coefficients, low
// and high exponents in properties base..base+4; `stepping` for the service frames, whose threshold can be
// a sensitivity variable) and the one-segment reeling law.
struct GrowthRateButton {
    int button;
    const char* name;
    int base;
    bool stepping;
};

struct ReelGrowthRateButton {
    int button;
    int coefficientElement;
    int exponentElement;
    const char* subTitle;
};

const GrowthRateButton* growthRateButton(int button);
const ReelGrowthRateButton* reelGrowthRateButton(int button);

// The da/dN curve of a growth-rate button on logarithmic axes. Two-segment: one DeltaK/da-dN column pair
// per threshold (rows 1..100, row 0 the labels "DeltaK Dkthresh (v)", "da/dN Dkthresh (v)" when the
// threshold is the primary or secondary variable, else "DeltaK ", "da/dN "). Reeling: rows 1..99, points
// 1..99. Nothing after a message (stepping without values, the calculator's refusal, no library).
std::optional<LinePlot> BuildGrowthRatePlot(AppState& app, CorvaneLibrary& library, int button);

}  // namespace corvane
