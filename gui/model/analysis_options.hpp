#pragma once
// The Analysis Options screen's rules without widgets: the analysis option (integers(2)), crack
// transitioning (integers(3)), the reeling history (integers(9)), FAD output (integers(4)) and the
// analysis title, each stored with its change stamp, and what a change of option does to the windows
// and sub-choices that depend on it. The screen mirrors them through AnalysisOptionsView.
#include <QString>

#include <array>

namespace corvane {

class AppState;

// The analysis options are numbered 1 to kLastAnalysisOption; 0 stands for none chosen.
inline constexpr int kLastAnalysisOption = 15;

// The sub-choice an analysis option offers: crack transitioning for the fatigue and maximum-flaw options
// 1, 2, 4, 8, 9, 10 and 12, the reeling history for the critical crack size 3, none for the rest.
enum class OptionSubFrame { None, CrackTransitioning, ReelingHistory };
OptionSubFrame optionSubFrame(int option);

// The captions of the crack-transitioning choices 0..2, set whenever their frame is shown.
extern const std::array<const char*, 3> kCrackTransitioningCaptions;

// The note shown beside the FAD choice while FAD output is on.
extern const char* const kFadOutputNote;

// What the option handling does to the windows around the stores. Whether a window is loaded is read
// from the application state before it is called.
class AnalysisOptionsView {
public:
    virtual ~AnalysisOptionsView() = default;
    virtual void unloadResultsWindow() = 0;
    virtual void unloadFadWindow() = 0;
    // The variables screen is hidden, not unloaded.
    virtual void hideVariablesScreen() = 0;
    virtual void unloadLoadsScreen() = 0;
    // Both sub-choice frames hidden.
    virtual void hideSubFrames() = 0;
    // The crack-transitioning frame shown with its captions, choices 1 and 2 enabled and 2 visible.
    virtual void showCrackTransitioning() = 0;
    // Choices 1 and 2 disabled and 2 hidden (the frame stays hidden).
    virtual void lockCrackTransitioning() = 0;
    // The reeling-history frame shown with choice 3 enabled.
    virtual void showReelingHistory() = 0;
    // Choice 3 disabled.
    virtual void lockReelingHistory() = 0;
    // Selects crack-transitioning choice 0..2 or reeling-history choice 2..3; the choice's click
    // handling runs when the selection changes.
    virtual void selectCrackTransitioning(int index) = 0;
    virtual void selectReelingHistory(int index) = 0;
    // The FAD note, the main window's "FAD Plots" button and its View menu item.
    virtual void showFadCommands(bool visible) = 0;
    virtual void updateVariableCaptions() = 0;
    // Closes the three input screens and enables the commands the new choices allow.
    virtual void updateNavigationState() = 0;
};

class AnalysisOptionsRules {
public:
    AnalysisOptionsRules(AppState& app, AnalysisOptionsView& view) : app_(app), view_(view) {}

    // Analysis option i (0 none, 1..kLastAnalysisOption) chosen. A different option is stamped and closes the results and
    // FAD windows; whatever the option, the variables screen is hidden, the sub-choices the option does
    // not offer fall back to their first choice and the navigation update closes the input screens.
    void optionClicked(int option);
    // Crack transitioning 0..2: stored and stamped when different.
    void crackTransitioningClicked(int index);
    // Reeling history button 2..3 (stored as 0..1; other buttons are ignored): stored when different,
    // the Loads screen closed, and the click stamped.
    void reelingHistoryClicked(int index);
    // FAD output 0..1: stored and stamped when different; the FAD commands follow the stored value.
    void fadOutputClicked(int index);
    // The analysis title: stored; stamped without "Results Require Recalculation".
    void titleChanged(const QString& text);

private:
    AppState& app_;
    AnalysisOptionsView& view_;
};

}  // namespace corvane
