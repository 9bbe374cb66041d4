#pragma once
// The Loads screen (input screen 2): seven pages of loading inputs, one shown at a time by the
// page-selection buttons, built from the screen's tables (loads_screen_table.hpp); eleven input grids
// with their commands; option buttons whose rules are LoadsOptionRules; the reeling-strain picture that
// a click enlarges over the screen and restores; the "Show Scaled Spectrum" buttons and the
// residual-stress pictures dialog.
#include "model/layout_rules.hpp"
#include "model/loads_options.hpp"
#include "model/loads_screen_table.hpp"
#include "screens/grid_panel_platform.hpp"
#include "screens/input_screen.hpp"
#include "screens/screen_option_controls.hpp"

#include <QDialog>

#include <array>
#include <functional>

class QGridLayout;
class QSvgWidget;

namespace corvane {

class CorvaneLibrary;
class GridPanel;

// The residual-stress pictures: primary and residual stress through the wall before (Image1) and after
// (Image2) shakedown. Close hides the dialog; it stays loaded.
class ResidualStressFrm : public QDialog {
    Q_OBJECT
public:
    explicit ResidualStressFrm(QWidget* parent = nullptr);

    void Command1_Click();

private:
    QSvgWidget* Image1 = nullptr;
    QSvgWidget* Image2 = nullptr;
    QPushButton* Command1 = nullptr;
};

// The pictures of the residual-stress dialog and of the reeling strain inputs.
inline constexpr char kResidualBeforePicture[] = ":/screens/residual_stress_before_shakedown.svg";
inline constexpr char kResidualAfterPicture[] = ":/screens/residual_stress_after_shakedown.svg";
inline constexpr char kReelingStrainPicture[] = ":/screens/reeling_strain_history.svg";

class Loads_Frm : public InputScreen {
    Q_OBJECT
public:
    Loads_Frm(AppState& app, CorvaneLibrary& library, ScreenHost* host = nullptr, QWidget* parent = nullptr);
    ~Loads_Frm() override;

    // The grid set of ServiceSpec_DBG(k), k = 0..10.
    GridPanel* gridPanel(int k) const { return k >= 0 && k < 11 ? panels_[static_cast<std::size_t>(k)] : nullptr; }
    LoadsOptionRules& rules() { return rules_; }
    // Stores the cell being edited in any grid into its table (before a scenario is written).
    void commitGridEdits() override;

    // Handlers.
    void DisplayOpt_Click(int index);
    void StrainPic_Click();
    void CmdBtn_Click(int index);
    void PlotStressBtn_Click(int index);

    // The reeling-strain picture: its place in twips now and at home on the reeling page.
    QWidget* strainPicture() const { return strainPic_; }
    TwipRect strainPictureTwips() const { return strainPicNow_; }
    TwipRect strainPictureHome() const { return strainPicHome_; }

    // The residual-stress dialog once a shakedown button loaded it.
    ResidualStressFrm* residualStressDialog() const { return residualStress_; }

    // Shows a dialog modally (tests record instead).
    std::function<void(QDialog&)> showModal = [](QDialog& dialog) { dialog.exec(); };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGridLayout* boxRows(QWidget* frame, const FrameRef& ref);
    QWidget* frameOf(const FrameRef& ref) const;
    void buildPages();
    void buildFrames();
    void fillReeling();
    void fillInstallation();
    void fillRatchet();
    void fillFinalCrack();
    void fillLoadCapacity();
    void fillService();
    void fillStressVariations();
    void addResidualFrame(int frame, int grid, int uniformOption);
    void addShakedown(int frame, int yesOption, int plotButton);
    GridPanel* addGridSet(QWidget* frame, int grid);
    QPushButton* addPlotButton(QWidget* frame, int index);
    // The spectrum's scale-factor frame with its boxes and its "Show Scaled Spectrum" button.
    QWidget* addSpectrumFactors(int frame, int button);
    void connectOptions();
    void placeStrainPicture(const TwipRect& place);
    void followStrainPictureSpace();

    CorvaneLibrary& library_;
    ScreenOptionControls controls_;
    LoadsOptionRules rules_;
    SystemClipboard clipboard_;
    FileCommonDialog fileDialog_;
    std::array<GridPanel*, 11> panels_{};
    QWidget* strainPic_ = nullptr;
    QWidget* strainPicSpace_ = nullptr;
    TwipRect strainPicHome_;
    TwipRect strainPicNow_;
    ResidualStressFrm* residualStress_ = nullptr;
    bool enlarged_ = false;
};

}  // namespace corvane
