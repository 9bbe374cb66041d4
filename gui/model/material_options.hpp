#pragma once
// The Material screen's curve options, without widgets: the J-R law ("Bilinear" / "Power Law"), each
// stress-strain definition ("Ramberg-Osgood Equation: Constants" / "Tabular Values") and, for reeling and
// ratcheting, the monotonic or pre-strained curve. A click stores the pair's switch (0 first button, 1
// second) in its integers element, keeps MaterialGridEnabled in step with the grids in use and tells the
// screen which of its controls to enable; the screen mirrors that list.
#include "model/control_names.hpp"

#include <array>
#include <optional>
#include <span>
#include <vector>

#include <QString>

namespace corvane {

class AppState;

enum class MaterialOption { JRLaw, Definition, PreStrained };

// One pair of option buttons: array(first) and array(first + 1) on `page`, storing integers(element).
// J-R law: boxes = slope, coefficient, exponent. Definition: boxes = the Ramberg-Osgood coefficient,
// yield and exponent; grids = the grid sets the table feeds. Pre-strained: boxes[0] = the page's
// "Pre-Strained Yield Stress:" box; grids = the pre-strained grid sets; frames = the definition frames;
// definitions = the first buttons of the definition pairs that follow the stored definition. -1: none.
struct MaterialOptionPair {
    QLatin1String array;
    int first;
    int page;
    int element;
    MaterialOption kind;
    std::array<int, 3> boxes;
    std::array<int, 2> grids;
    std::array<int, 2> frames;
    std::array<int, 2> definitions;
};

// Every pair of the screen.
std::span<const MaterialOptionPair> materialOptionPairs();

// The pair that holds button array(index), or nothing.
const MaterialOptionPair* materialOptionPair(const QString& array, int index);

// One control whose enabling a click sets: a value box with its caption and unit labels, a grid set (the
// curve frame with the grid and its row commands), a frame, or a button of StressDefReelOpt.
enum class MaterialControl { Box, GridSet, Frame, ReelOption };
struct MaterialControlState {
    MaterialControl control;
    int index;
    bool enabled;

    bool operator==(const MaterialControlState&) const = default;
};

struct MaterialOptionEffects {
    std::vector<MaterialControlState> states;  // in the order the screen applies them
    bool placeMarkers = false;  // a J-R law changed: the variable markers are placed again
};

// The click handler of button array(index) (selected by the user or re-fired from the stores): the pair's
// element records the change (DataChanged stamped when it differs, unless tracking is suppressed; the
// recalculation notice), MaterialGridEnabled follows the grids in use, and the returned states say what
// the screen enables. A pre-strained choice also runs the stored definition of its curve. Nothing for a
// button of no pair.
std::optional<MaterialOptionEffects> materialOptionClick(AppState& app, const QString& array, int index);

// The note on the fatigue crack-growth units stands below pages 0..7, the pages with fatigue constants.
inline bool equationNoteShown(int page) { return page >= 0 && page <= 7; }

}  // namespace corvane
