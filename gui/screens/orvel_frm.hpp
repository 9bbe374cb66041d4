#pragma once
// Orvel_Frm, the Analysis Options screen (input screen 4): the analysis title, the analysis option 1..15,
// crack transitioning for the options that allow it, the reeling history for option 3, and FAD output.
// Its handlers are the widget-free AnalysisOptionsRules; the screen shows what the rules decide.
#include "model/analysis_options.hpp"
#include "screens/input_screen.hpp"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace corvane {

class Orvel_Frm : public InputScreen, private AnalysisOptionsView {
    Q_OBJECT
public:
    explicit Orvel_Frm(AppState& app, ScreenHost* host = nullptr, QWidget* parent = nullptr);

    // The click handlers, by button index.
    void Orvel_Opb_Click(int index) { rules_.optionClicked(index); }
    void Option1_Click(int index) { rules_.crackTransitioningClicked(index); }
    void Option2_Click(int index) { rules_.reelingHistoryClicked(index); }
    void FADOption_Click(int index) { rules_.fadOutputClicked(index); }

private:
    QLineEdit* AnalysisTitleTxt;
    QGroupBox* OptionsFrame;
    std::array<QRadioButton*, kLastAnalysisOption + 1> Orvel_Opb{};
    std::array<QGroupBox*, 2> Frame1{};
    std::array<QRadioButton*, 3> Option1{};
    std::array<QRadioButton*, 4> Option2{};  // 2 and 3
    QGroupBox* FADFrame;
    std::array<QRadioButton*, 2> FADOption{};
    QLabel* FADLbl;
    // AnalysisOptionsView
    void unloadResultsWindow() override;
    void unloadFadWindow() override;
    void hideVariablesScreen() override;
    void unloadLoadsScreen() override;
    void hideSubFrames() override;
    void showCrackTransitioning() override;
    void lockCrackTransitioning() override;
    void showReelingHistory() override;
    void lockReelingHistory() override;
    void selectCrackTransitioning(int index) override;
    void selectReelingHistory(int index) override;
    void showFadCommands(bool visible) override;
    void updateVariableCaptions() override;
    void updateNavigationState() override;

    AnalysisOptionsRules rules_;
};

}  // namespace corvane
