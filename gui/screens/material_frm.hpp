#pragma once
// Material_Frm "Material", input screen 3: the tensile, toughness, J-R, stress-strain and fatigue crack-
// growth data of the weld or base metal and of the clad layer on twelve pages, one shown at a time. The
// pages, frames, boxes, option pairs, grids and command buttons are built from tables; the curve options
// and the command buttons follow their widget-free rules (model/material_options, calc/material_commands).
#include "screens/grid_panel.hpp"
#include "screens/input_screen.hpp"

#include <functional>
#include <map>
#include <memory>

class QDialog;

class QLabel;

namespace corvane {

class CorvaneLibrary;
class LibraryFrm;
struct MaterialOptionEffects;

class Material_Frm : public InputScreen {
    Q_OBJECT
public:
    // `services`: the grids' clipboard and file dialog (the system's when not given).
    Material_Frm(AppState& app, CorvaneLibrary& library, ScreenHost* host = nullptr, GridPanelServices services = {},
                 QWidget* parent = nullptr);
    ~Material_Frm() override;

    // CmdBtn_Click: the command of button `index` (plots through the host, "Choose From Library").
    void clickCommand(int index);

    // The panel of grid StressStrainCrv_DBG(k), 0..14.
    GridPanel* gridPanel(int k) const;

    // Writes the pending cell edit of every stress-strain grid into its table (before a scenario is saved).
    void commitGridEdits() override;

    // Shows the fatigue library dialog modally (tests drive it instead).
    std::function<void(QDialog&)> showModal;

    void activate() override;

private:
    void setUp(GridPanelServices services);
    void build();
    void showPage(int page);
    void applyOptionEffects(const MaterialOptionEffects& effects);
    void setGridSetEnabled(int grid, bool on);
    void chooseFromLibrary(int index);
    void syncGridCaptions();

    CorvaneLibrary& library_;
    GridPanelServices services_;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<CommonDialog> dialog_;
    std::map<int, GridPanel*> panels_;
    std::unique_ptr<LibraryFrm> libraryFrm_;
    std::int32_t dragRow_ = -1;
    bool optionHandled_ = false;  // the current click's selection change already ran the option's handler
    QLabel* reelingPageNote_ = nullptr;  // on the reeling page: which page option 3's toughness comes from
};

}  // namespace corvane
