#include "model/analysis_options.hpp"

#include "corvane.h"
#include "model/app_state.hpp"

#include <cmath>

namespace corvane {

const std::array<const char*, 3> kCrackTransitioningCaptions{
    "Do not Allow Crack Transitioning",
    "Allow Crack Transitioning including Through-Wall Penetration and Leak-Before-Break",
    "Allow Crack Transitioning but not Leak-Before-Break: Through-Wall Penetration is Failure",
};

const char* const kFadOutputNote =
    "Due to the large number of FADs that can be generated in an analysis, the number of calculations is limited "
    "to 20 initial flaw sizes with no secondary independent variables allowed.";

OptionSubFrame optionSubFrame(int option)
{
    switch (option) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 9:
    case 10:
    case 12:
        return OptionSubFrame::CrackTransitioning;
    case 3:
        return OptionSubFrame::ReelingHistory;
    default:
        return OptionSubFrame::None;
    }
}

void AnalysisOptionsRules::optionClicked(int option)
{
    auto& integers = app_.stores.integers;
    if (option != integers[CORVANE_I02_ioption] && !app_.ChangesUnstamped.active()) {
        app_.DataChanged = app_.now();
        if (app_.ResultsLoaded) {
            view_.unloadResultsWindow();
        }
        if (app_.FADLoaded) {
            view_.unloadFadWindow();
        }
    }
    if (app_.DataChanged > app_.ResultsCalculated && !app_.ChangesUnstamped.active()) {
        app_.setReCalcLbl(true);
    }
    integers[CORVANE_I02_ioption] = static_cast<std::int16_t>(option);
    if (app_.AnalysisLoaded) {
        view_.hideVariablesScreen();
    }

    // Sub-choices the option does not offer fall back to their first choice, crack transitioning first.
    view_.hideSubFrames();
    const OptionSubFrame offered = optionSubFrame(option);
    if (offered == OptionSubFrame::CrackTransitioning) {
        view_.showCrackTransitioning();
    } else {
        view_.selectCrackTransitioning(0);
        view_.lockCrackTransitioning();
    }
    if (offered == OptionSubFrame::ReelingHistory) {
        view_.showReelingHistory();
    } else {
        view_.selectReelingHistory(2);
        view_.lockReelingHistory();
    }

    view_.updateVariableCaptions();
    view_.updateNavigationState();
}

void AnalysisOptionsRules::crackTransitioningClicked(int index)
{
    auto& integers = app_.stores.integers;
    if (index != integers[CORVANE_I03_ntransition]) {
        integers[CORVANE_I03_ntransition] = static_cast<std::int16_t>(index);
        app_.recordChange();
    }
}

void AnalysisOptionsRules::reelingHistoryClicked(int index)
{
    if (index < 2 || index > 3) {
        return;
    }
    auto& integers = app_.stores.integers;
    if (index - 2 != integers[CORVANE_I09_nreelflag]) {
        integers[CORVANE_I09_nreelflag] = static_cast<std::int16_t>(index - 2);
    }
    // The Loads screen shows the reeling strain inputs by this choice: it is rebuilt when next opened.
    if (app_.LoadsLoaded) {
        view_.unloadLoadsScreen();
    }
    app_.recordChange();
}

void AnalysisOptionsRules::fadOutputClicked(int index)
{
    auto& integers = app_.stores.integers;
    if (index != integers[CORVANE_I04_NFAD_control]) {
        integers[CORVANE_I04_NFAD_control] = static_cast<std::int16_t>(index);
        app_.recordChange();
    }
    view_.showFadCommands(integers[CORVANE_I04_NFAD_control] > 0);
}

void AnalysisOptionsRules::titleChanged(const QString& text)
{
    app_.stores.ANALYSISTITLE = text;
    if (app_.ChangesUnstamped.active()) {
        return;
    }
    // The title takes no part in the calculation: current results stay current (and are saved). The
    // scenario still counts as changed for the save prompt, stamped just before its results.
    if (app_.resultsCurrent()) {
        if (app_.DataChanged == 0) {
            app_.DataChanged = std::nextafter(app_.ResultsCalculated, -HUGE_VAL);
        }
    } else {
        app_.DataChanged = app_.now();
    }
}

}  // namespace corvane
