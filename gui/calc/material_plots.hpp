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

// A J-R curve button: the integers element of its curve form (0 bilinear, 1 power law), the properties
// elements of its Poisson's ratio, E, yield stress, toughness, slope dJ/da, saturation tear length and
// power-law coefficient and exponent, and whether a sensitivity study of the toughness and J-R constants
// (variable code 9) steps it into a family of curves.
struct JRButton {
    int button;
    int formElement;
    int poissonElement;
    int modulusElement;
    int yieldElement;
    int toughnessElement;
    int slopeElement;
    int tearElement;
    int coefficientElement;
    int exponentElement;
    bool stepping;
};

// The J-R button of CmdBtn index `button` (weld or base and clad curves of the reeling and the ratcheting
// pages), or nothing.
const JRButton* jrButton(int button);

// The J-R curves of a J-R button: curve i in ScratchGrid columns 2i (tear length) and 2i + 1 (J), points
// 1..99 in rows 1..99, its label in row 0 of column 2i. One curve "JR Curve" of the stored constants;
// on a stepping button, two curves "Min Toughness (v)" and "Max Toughness (v)" when the primary variable
// has code 9, or one curve per secondary value when the secondary variable has, each slot's value
// replacing its constant (slots 2 and 5: the power-law coefficient on a power-law curve, else the slope)
// and naming it in the label by SivDescriptions, which the caller refreshes first. The stores are not
// changed. Nothing after a message (a stepping without values, the calculator's refusal of any curve,
// no library).
std::optional<LinePlot> BuildJRPlot(AppState& app, CorvaneLibrary& library, int button);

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
