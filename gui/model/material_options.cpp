/*
 * Turns a click on one of the material option buttons into a stored switch and a list of controls
 * to enable or disable. A constant table describes each pair of buttons; the click is matched to
 * its row, and the row's kind decides which boxes, grids, frames and further buttons are affected.
 * Switches and grid flags are written to the application state at once, while the control states
 * are only collected for the caller to apply in order. Choosing a pre-strained curve also replays
 * the click of the definition pairs it brings into use.
 */
#include "model/material_options.hpp"

#include "model/app_state.hpp"
#include "model/init_form_tables.hpp"
#include "model/input_screen_rules.hpp"

#include <algorithm>

namespace corvane {
namespace {

// Marks slots that a row does not use; -1 is skipped wherever the slots are read.
constexpr std::array<int, 2> kNone2{-1, -1};

// Each row covers the buttons first and first + 1, which stand for the switch values 0 and 1.
// Ranges within one control array must not overlap, because the lookup takes the first match.
// Different rows may share an element: the J-R pairs 0 and 2 of kJRCurveOpt both write element 14,
// so they hold one choice between them. Each definition listed in a pre-strained row must be the
// first button of a definition row in the same array.
constexpr MaterialOptionPair kPairs[] = {
    // J-R laws: slope box; coefficient and exponent boxes.
    {ctl::kJRCurveOpt, 0, 0, 14, MaterialOption::JRLaw, {7, 8, 9}, kNone2, kNone2, kNone2},
    {ctl::kJRCurveOpt, 2, 4, 14, MaterialOption::JRLaw, {358, 359, 360}, kNone2, kNone2, kNone2},
    {ctl::kJRCurveOpt, 10, 5, 45, MaterialOption::JRLaw, {399, 400, 401}, kNone2, kNone2, kNone2},
    {ctl::kJRCurveOpt, 14, 9, 45, MaterialOption::JRLaw, {320, 321, 322}, kNone2, kNone2, kNone2},
    {ctl::kJRCurveCladOpt, 0, 2, 38, MaterialOption::JRLaw, {60, 61, 62}, kNone2, kNone2, kNone2},
    {ctl::kJRCurveCladOpt, 2, 6, 38, MaterialOption::JRLaw, {125, 124, 123}, kNone2, kNone2, kNone2},
    {ctl::kJRCurveCladOpt, 4, 11, 50, MaterialOption::JRLaw, {306, 307, 308}, kNone2, kNone2, kNone2},
    {ctl::kJRCurveCladOpt, 6, 7, 50, MaterialOption::JRLaw, {372, 373, 374}, kNone2, kNone2, kNone2},
    // Stress-strain definitions: Ramberg-Osgood coefficient, yield, exponent; the grids of the table.
    {ctl::kStressDefReelOpt, 0, 0, 15, MaterialOption::Definition, {10, 11, 12}, {0, -1}, kNone2, kNone2},
    {ctl::kStressDefReelOpt, 2, 4, 15, MaterialOption::Definition, {361, 362, 363}, {4, -1}, kNone2, kNone2},
    {ctl::kStressDefReelOpt, 10, 5, 46, MaterialOption::Definition, {402, 403, 404}, {5, -1}, kNone2, kNone2},
    {ctl::kStressDefReelOpt, 14, 9, 46, MaterialOption::Definition, {323, 324, 325}, {9, -1}, kNone2, kNone2},
    {ctl::kStressDefServiceOpt, 0, 1, 12, MaterialOption::Definition, {36, 37, 38}, {1, -1}, kNone2, kNone2},
    {ctl::kStressDefServiceOpt, 2, 8, 12, MaterialOption::Definition, {348, 349, 350}, {8, -1}, kNone2, kNone2},
    {ctl::kStressDefServiceCladOpt, 0, 3, 36, MaterialOption::Definition, {88, 89, 90}, {3, -1}, kNone2, kNone2},
    {ctl::kStressDefServiceCladOpt, 2, 10, 36, MaterialOption::Definition, {336, 337, 338}, {10, -1}, kNone2, kNone2},
    {ctl::kStressDefReelCladOpt, 0, 2, 39, MaterialOption::Definition, {63, 64, 65}, {2, -1}, kNone2, kNone2},
    {ctl::kStressDefReelCladOpt, 2, 6, 39, MaterialOption::Definition, {119, 118, 120}, {6, -1}, kNone2, kNone2},
    {ctl::kStressDefReelCladOpt, 4, 11, 51, MaterialOption::Definition, {309, 310, 311}, {11, -1}, kNone2, kNone2},
    {ctl::kStressDefReelCladOpt, 6, 7, 51, MaterialOption::Definition, {375, 376, 377}, {7, -1}, kNone2, kNone2},
    // Pre-strained definitions: the reeling pairs of pages 4 and 0 both feed the one table of grids 12, 13.
    {ctl::kStressDefReelOpt, 4, 4, 25, MaterialOption::Definition, {431, 432, 433}, {12, 13}, kNone2, kNone2},
    {ctl::kStressDefReelOpt, 34, 0, 25, MaterialOption::Definition, {435, 436, 437}, {12, 13}, kNone2, kNone2},
    {ctl::kStressDefReelOpt, 44, 5, 26, MaterialOption::Definition, {439, 440, 441}, {14, -1}, kNone2, kNone2},
    // Monotonic or pre-strained curve: the page's yield box; the pre-strained grids; the definition
    // frames; the definition pairs.
    {ctl::kStressDefReelOpt, 6, 4, 8, MaterialOption::PreStrained, {430, -1, -1}, {12, 13}, {69, 73}, {4, 34}},
    {ctl::kStressDefReelOpt, 36, 0, 8, MaterialOption::PreStrained, {434, -1, -1}, {12, 13}, {69, 73}, {4, 34}},
    {ctl::kStressDefReelOpt, 46, 5, 10, MaterialOption::PreStrained, {438, -1, -1}, {14, -1}, {76, -1}, {44, -1}},
};

// Skipping negative indices here lets callers pass unused slots without a test of their own.
void add(MaterialOptionEffects& effects, MaterialControl control, int index, bool enabled)
{
    if (index >= 0) {
        effects.states.push_back({control, index, enabled});
    }
}

// Records the change of the pair's element and shows the notice; whether DataChanged was stamped.
bool record(AppState& app, int element, int value)
{
    const bool stamped = recordOptionChange(app, element, value);
    recalculationNotice(app);
    return stamped;
}

void click(AppState& app, const MaterialOptionPair& pair, int index, MaterialOptionEffects& effects)
{
    const bool second = index == pair.first + 1;
    switch (pair.kind) {
    case MaterialOption::JRLaw: {
        // The call stands on the left so that it runs every time; with the operands swapped, a
        // flag already true would skip the recording. Of the three kinds, only this one sets
        // placeMarkers.
        effects.placeMarkers = record(app, pair.element, second ? 1 : 0) || effects.placeMarkers;
        // The first button uses the slope box alone, the second the other two. Button 1 of
        // kJRCurveOpt turns box 7 off and boxes 8 and 9 on.
        add(effects, MaterialControl::Box, pair.boxes[0], !second);
        add(effects, MaterialControl::Box, pair.boxes[1], second);
        add(effects, MaterialControl::Box, pair.boxes[2], second);
        return;
    }
    case MaterialOption::Definition: {
        // The three boxes and the grids are used in turn. Button 1 of kStressDefReelOpt disables
        // boxes 10 to 12, enables grid set 0 and sets its flag in MaterialGridEnabled.
        for (int box : pair.boxes) {
            add(effects, MaterialControl::Box, box, !second);
        }
        for (int grid : pair.grids) {
            // The test is needed for the array access below; add would skip -1 by itself.
            if (grid >= 0) {
                add(effects, MaterialControl::GridSet, grid, second);
                app.MaterialGridEnabled[static_cast<std::size_t>(grid)] = second;
            }
        }
        record(app, pair.element, second ? 1 : 0);
        return;
    }
    case MaterialOption::PreStrained: {
        for (std::size_t k = 0; k < pair.frames.size(); ++k) {
            add(effects, MaterialControl::Frame, pair.frames[k], second);
            add(effects, MaterialControl::ReelOption, pair.definitions[k], second);
            // The unused slot is tested before adding 1, because -1 + 1 would give 0 and switch a
            // real button.
            add(effects, MaterialControl::ReelOption, pair.definitions[k] < 0 ? -1 : pair.definitions[k] + 1, second);
        }
        if (second) {
            // The stored definition's boxes and grids, without selecting its button.
            for (int first : pair.definitions) {
                if (first < 0) {
                    continue;
                }
                // The result is used without a null test, so it relies on the table listing a row
                // for every definition. Those rows are of the definition kind, which ends the
                // recursion after one level.
                const MaterialOptionPair* definition = materialOptionPair(pair.array, first);
                std::int16_t& element = app.stores.integers[static_cast<std::size_t>(definition->element)];
                const std::int16_t kept = element;
                // Replays the button that matches the stored switch. For button 7 this covers
                // pairs 4 and 34, which share element 25: if its switch is 1, boxes 431 to 433 and
                // 435 to 437 go off and grid sets 12 and 13 go on.
                click(app, *definition, first + optionSwitch(kept), effects);
                // The replay records a choice of its own, so the earlier value is put back and the
                // stored definition stays as it was.
                element = kept;
            }
        } else {
            // With the monotonic curve the pre-strained grids go out of use whatever definition is
            // stored; that definition's switch is left alone for a later return.
            for (int grid : pair.grids) {
                if (grid >= 0) {
                    add(effects, MaterialControl::GridSet, grid, false);
                    app.MaterialGridEnabled[static_cast<std::size_t>(grid)] = false;
                }
            }
        }
        // The pair's own switch is recorded after any replay.
        record(app, pair.element, second ? 1 : 0);
        add(effects, MaterialControl::Box, pair.boxes[0], second);
        return;
    }
    }
}

}  // namespace

std::span<const MaterialOptionPair> materialOptionPairs() { return kPairs; }

// Either button finds its row: 34 and 35 of kStressDefReelOpt both give the row whose first is 34.
// The pointer leads into the constant table and stays valid.
const MaterialOptionPair* materialOptionPair(const QString& array, int index)
{
    const auto found = std::find_if(std::begin(kPairs), std::end(kPairs), [&](const MaterialOptionPair& p) {
        return array == p.array && (index == p.first || index == p.first + 1);
    });
    return found == std::end(kPairs) ? nullptr : found;
}

std::optional<MaterialOptionEffects> materialOptionClick(AppState& app, const QString& array, int index)
{
    const MaterialOptionPair* pair = materialOptionPair(array, index);
    // For a button outside the table nothing is recorded and no state changes; the empty result
    // tells this apart from a handled click.
    if (!pair) {
        return std::nullopt;
    }
    MaterialOptionEffects effects;
    click(app, *pair, index, effects);
    return effects;
}

}  // namespace corvane
