#pragma once
// Geometry_Frm, input screen 1 "Geometry": the pipe (diameter, wall thickness, inside cladding), where the
// flaw lies and its offset, the initial flaw sizes (the crack grid with its commands), the weld (cap and
// root widths, weld geometry, weld flaw-growth path) and the local through-wall bend SCF at the weld.
// Its option buttons decide which inputs and crack-grid columns apply; the h-L chart shows the crack
// table; three dialogs give the weld geometry, the flaw-growth path and the bend SCF data.
#include "screens/input_screen.hpp"
#include "screens/weld_dialogs.hpp"

#include <cstdint>
#include <memory>

class QLineEdit;

namespace corvane {

class Clipboard;
class CommonDialog;
class CorvaneLibrary;
class GridPanel;
class SCFEquation_frm;

// What the screen reaches beyond itself. Dialogs not given are made by the screen when first needed (the
// bend SCF dialog only when there is a library); dialogs given by the program keep their content between
// loads of the screen. Without a modal show the dialogs run their own event loop; without a clipboard or
// file dialog the grid uses the system's.
struct GeometryServices {
    CorvaneLibrary* library = nullptr;
    WeldGeoFrm* weldGeometry = nullptr;
    WeldPathFrm* weldPath = nullptr;
    SCFEquation_frm* bendScf = nullptr;
    ShowModal showModal;
    Clipboard* clipboard = nullptr;
    CommonDialog* fileDialog = nullptr;
};

// The crack-location picture of button CL_Opt(location), 0..3.
QString crackLocationPicture(int location);

class Geometry_Frm : public InputScreen {
    Q_OBJECT
public:
    explicit Geometry_Frm(AppState& app, ScreenHost* host = nullptr, GeometryServices services = {},
                          QWidget* parent = nullptr);
    // The screen as the program opens it: its own dialogs, the system clipboard and file dialogs.
    Geometry_Frm(AppState& app, CorvaneLibrary& library, ScreenHost* host = nullptr, QWidget* parent = nullptr);
    ~Geometry_Frm() override;

    GridPanel& crackGrid() const { return *crackGrid_; }
    // Stores a cell edit still open in the crack grid (before the scenario is written).
    void commitGridEdits() override;
    QLineEdit* box(int code) const;

    WeldGeoFrm& weldGeometryDialog();
    WeldPathFrm& weldPathDialog();
    // Null when the screen has neither the dialog nor a library to make it with.
    SCFEquation_frm* bendScfDialog();

    // The pictures on display (resource paths): the crack location, the weld flaw-growth paths and the
    // weld geometry (empty when box 5 names no geometry).
    QString crackPicture() const;
    QString pathsPicture() const;
    QString weldGeometryPictureShown() const;

    // The handlers, as a click on the control runs them.
    void CL_Opt_Click(int index);
    void Clad_Opt_Click(int index);
    void Offset_Opt_Click(int index);
    void StressOpt_Click(int index);
    void CmdBtn_Click(int index);
    void WeldBtn_Click(int index);
    void ShowSCFFormBtn_Click();

private:
    void build();
    void boxRow(QWidget* container, int code, const QString& caption, int left, int top, int labelWidth,
                int boxWidth, int unitWidth = 700);
    void place(QWidget* control, int left, int top, int width, int height) const;
    void setEnabledAll(std::initializer_list<QWidget*> controls, bool on) const;
    void applyCrackColumnLooks();
    void showPathsPicture();
    void showWeldGeometryPicture();
    void showModal(QDialog& dialog) const;

    GeometryServices services_;
    std::unique_ptr<Clipboard> ownClipboard_;
    std::unique_ptr<CommonDialog> ownFileDialog_;
    GridPanel* crackGrid_ = nullptr;
    PictureButton* crackPicture_ = nullptr;
    PictureButton* pathsPicture_ = nullptr;
    PictureButton* geometryPicture_ = nullptr;
    WeldGeoFrm* ownWeldGeometry_ = nullptr;
    WeldPathFrm* ownWeldPath_ = nullptr;
    SCFEquation_frm* ownBendScf_ = nullptr;
    // The crack-grid row being dragged, -1 when none.
    std::int32_t dragRow_ = 0;
    // The option button pressed was the selected one.
};

}  // namespace corvane
