#include "screens/geometry_frm.hpp"

#include "calc/geometry_rules.hpp"
#include "model/app_state.hpp"
#include "model/control_names.hpp"
#include "model/grid_commands.hpp"
#include "model/grid_table_model.hpp"
#include "model/input_screen_rules.hpp"
#include "model/numbers.hpp"
#include "model/text_box_inventory.hpp"
#include "screens/grid_panel.hpp"
#include "screens/grid_panel_platform.hpp"
#include "screens/layout.hpp"
#include "screens/scf_equation.hpp"
#include "screens/screen_dialogs.hpp"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>

namespace corvane {
namespace {

// The frame that holds the whole screen and scrolls, in twips.
constexpr int kGeoFrameLeft = 120;
constexpr int kGeoFrameWidth = 15495;
constexpr int kGeoFrameHeight = 11415;
// The right column of weld pictures.
constexpr int kRightLeft = 10200;
constexpr int kRightWidth = 5100;

}  // namespace

QString crackLocationPicture(int location)
{
    static const char* const kNames[] = {"inside", "outside", "embedded", "through"};
    if (location < 0 || location > kThroughWallFlaw) {
        return {};
    }
    return QStringLiteral(":/screens/crack_location_%1.svg").arg(QLatin1String(kNames[location]));
}

Geometry_Frm::Geometry_Frm(AppState& app, ScreenHost* host, GeometryServices services, QWidget* parent)
    : InputScreen(app, 1, host, parent), services_(std::move(services))
{
    if (!services_.clipboard) {
        ownClipboard_ = std::make_unique<SystemClipboard>();
        services_.clipboard = ownClipboard_.get();
    }
    if (!services_.fileDialog) {
        ownFileDialog_ = std::make_unique<FileCommonDialog>(this);
        services_.fileDialog = ownFileDialog_.get();
    }
    build();
}

Geometry_Frm::Geometry_Frm(AppState& app, CorvaneLibrary& library, ScreenHost* host, QWidget* parent)
    : Geometry_Frm(app, host, [&library] {
          GeometryServices services;
          services.library = &library;
          return services;
      }(), parent)
{
}

Geometry_Frm::~Geometry_Frm() = default;

void Geometry_Frm::place(QWidget* control, int left, int top, int width, int height) const
{
    control->setGeometry(twipsToPixels(*this, left), twipsToPixels(*this, top), twipsToPixels(*this, width),
                         twipsToPixels(*this, height));
}

void Geometry_Frm::setEnabledAll(std::initializer_list<QWidget*> controls, bool on) const
{
    for (QWidget* control : controls) {
        if (control) {
            control->setEnabled(on);
        }
    }
}

void Geometry_Frm::boxRow(QWidget* container, int code, const QString& caption, int left, int top, int labelWidth,
                          int boxWidth, int unitWidth)
{
    const auto inventory = findTextBox(1, code);
    QLineEdit* text = addTextBox(container, code, inventory ? inventory->tag : 0, caption);
    place(control(ctl::kDimLabel, code), left, top, labelWidth, 300);
    place(text, left + labelWidth + 40, top - 20, boxWidth, 320);
    place(control(ctl::kDimUnit, code), left + labelWidth + boxWidth + 100, top, unitWidth, 300);
}

QLineEdit* Geometry_Frm::box(int code) const { return controlAs<QLineEdit>(ctl::kDimText, code); }

void Geometry_Frm::build()
{
    auto* geoFrame = new QWidget(this);
    registerControl(ctl::kGeoFrame, 0, geoFrame);
    place(geoFrame, kGeoFrameLeft, 20, kGeoFrameWidth, kGeoFrameHeight);

    // Left column: the pipe, its cladding and the crack location.
    QGroupBox* pipe = addFrame(geoFrame, ctl::kFrame, 0, QStringLiteral("Pipe Dimensions"));
    place(pipe, 120, 60, 4900, 1000);
    boxRow(pipe, 0, QStringLiteral("Outside Diameter, OD"), 120, 300, 2700, 1000);
    boxRow(pipe, 1, QStringLiteral("Wall Thickness (pipe), t"), 120, 640, 2700, 1000);

    QGroupBox* clad = addFrame(geoFrame, ctl::kFrame, 3, QStringLiteral("Inside Surface Clad Dimensions"));
    place(clad, 120, 1140, 4900, 1380);
    place(addOption(clad, ctl::kCladOpt, 0, QStringLiteral("No Cladding")), 120, 300, 2200, 280);
    place(addOption(clad, ctl::kCladOpt, 1, QStringLiteral("Clad Pipe")), 2400, 300, 2200, 280);
    boxRow(clad, 2, QStringLiteral("Clad Thickness, t"), 120, 760, 2700, 1000);
    QLabel* subscript = addLabel(clad, ctl::kCladLbl, 1, QStringLiteral("clad"));
    QFont small = subscript->font();
    if (small.pointSizeF() > 0) {
        small.setPointSizeF(small.pointSizeF() * 0.75);
    }
    subscript->setFont(small);
    const int captionWidth = pixelsToTwips(
        *this, control(ctl::kDimLabel, 2)->fontMetrics().horizontalAdvance(QStringLiteral("Clad Thickness, t")));
    place(subscript, 120 + captionWidth + 15, 880, 600, 240);

    QGroupBox* location = addFrame(geoFrame, ctl::kFrame, 1, QStringLiteral("Crack Location"));
    place(location, 120, 2600, 4900, 2240);
    const char* const kLocations[] = {"Inside Surface of Pipe", "Outside Surface of Pipe", "Embedded in Wall",
                                      "Through - Wall"};
    // The offset sides in the same frame are a choice of their own.
    auto* locations = new QButtonGroup(location);
    for (int i = 0; i <= kThroughWallFlaw; ++i) {
        QRadioButton* button = addOption(location, ctl::kCLOpt, i, QString::fromLatin1(kLocations[i]));
        place(button, 120, 260 + 260 * i, 4600, 260);
        locations->addButton(button, i);
    }
    boxRow(location, 3, QStringLiteral("Offset y:"), 120, 1360, 2700, 1000);
    auto* offsetSides = new QGroupBox(location);
    offsetSides->setFlat(true);
    offsetSides->setStyleSheet(QStringLiteral("QGroupBox { border: 0; margin: 0; padding: 0; }"));
    registerControl(ctl::kFrame1, 0, offsetSides);
    place(offsetSides, 120, 1700, 4660, 520);
    place(addOption(offsetSides, ctl::kOffsetOpt, 0, QStringLiteral("Flaw Offset Near Weld Cap")), 0, 0, 4600, 260);
    place(addOption(offsetSides, ctl::kOffsetOpt, 1, QStringLiteral("Flaw Offset Near Weld Root")), 0, 260, 4600, 260);

    // The crack-location picture in the free area beside them, with the h-L chart's button above it.
    QPushButton* plot = addButton(geoFrame, ctl::kCmdBtn, 1, QStringLiteral("Plot h - &L"));
    place(plot, 5130, 120, 1800, 420);
    QLabel* area =
        addLabel(geoFrame, ctl::kLabel1, 0, QStringLiteral("Placeholder for the available area for the image"));
    place(area, 5160, 660, 4860, 4160);
    area->hide();
    crackPicture_ = new PictureButton(geoFrame);
    crackPicture_->unsetCursor();
    registerControl(ctl::kPicture1, 0, crackPicture_);
    place(crackPicture_, 5130, 630, 4890, 4320);

    // The initial flaw sizes.
    QGroupBox* cracks = addFrame(geoFrame, ctl::kFrame, 2, QStringLiteral("Initial Crack Size Distribution"));
    place(cracks, 120, 4920, 9900, 3400);
    QLabel* marker = addLabel(cracks, ctl::kPSIVLbl, 0);
    marker->setProperty("Tag", QStringLiteral("n/a"));
    place(marker, 5200, 0, 4500, 260);
    crackGrid_ = new GridPanel(app(), *gridCommandEntry(1, 0),
                               GridPanelServices{services_.clipboard, services_.fileDialog, this}, cracks,
                               tableModel(GridId::InitCrackGrid));
    place(crackGrid_, 120, 280, 9660, 3040);
    registerControl(ctl::kInitCrackDBG, 0, crackGrid_->view());
    const std::pair<QLatin1String, int> kCommandButtons[] = {
        {ctl::kAddRowBtn, 0},         {ctl::kDelRowBtn, 0}, {ctl::kDelRowBtn, 1}, {ctl::kCopyToFromClipCmd, 0},
        {ctl::kCopyToFromClipCmd, 1}, {ctl::kImportCmd, 0}, {ctl::kExportCmd, 0}};
    for (const GridCommand command : {GridCommand::AddRow, GridCommand::DeleteRow, GridCommand::DeleteAllRows,
                                      GridCommand::Copy, GridCommand::Paste, GridCommand::Import, GridCommand::Export}) {
        const auto& [array, index] = kCommandButtons[static_cast<std::size_t>(command)];
        registerControl(array, index, crackGrid_->button(command));
    }
    crackGrid_->setMarker([marker](std::int32_t colour) { setForeColour(marker, static_cast<quint32>(colour)); });
    crackGrid_->setDragRowStore(&dragRow_);

    // The bend SCF at the weld and the weld details.
    QGroupBox* scf = addFrame(geoFrame, ctl::kFrame, 9, QStringLiteral("Local Through Wall Bend SCF at Weld"));
    place(scf, 120, 8400, 6500, 2960);
    auto* scfNote = new QLabel(QStringLiteral("(Due to Axial Membrane Stresses Combined with Eccentricities from Wall "
                                              "Thickness Transition, Misalignment, etc.)"),
                               scf);
    scfNote->setWordWrap(true);
    place(scfNote, 120, 240, 6260, 480);
    place(addOption(scf, ctl::kStressOpt, 0, QStringLiteral("Specify Value:")), 120, 760, 3000, 260);
    boxRow(scf, 6, QStringLiteral("SCF at Weld Cap (OD):"), 360, 1060, 2500, 1100);
    boxRow(scf, 7, QStringLiteral("SCF at Weld Root (ID):"), 360, 1400, 2500, 1100);
    place(addOption(scf, ctl::kStressOpt, 1, QStringLiteral("Calculate Value:")), 120, 1780, 2200, 260);
    QPushButton* equation = addButton(scf, ctl::kShowSCFFormBtn, 0, QStringLiteral("See Equation and Enter Data"));
    place(equation, 2400, 1730, 3200, 380);
    boxRow(scf, 8, QStringLiteral("Wall Thickness, T>=t:"), 360, 2200, 2500, 1100);
    boxRow(scf, 9, QStringLiteral("Total Eccentricity:"), 360, 2540, 2500, 1100);

    QGroupBox* weld = addFrame(geoFrame, ctl::kFrame, 7, QStringLiteral("Weld Details"));
    place(weld, 6720, 8400, 3300, 2960);
    auto* weldNote = new QLabel(QStringLiteral("(Used to Derive Normalized Stress Variations Using BS 7910)"), weld);
    weldNote->setWordWrap(true);
    place(weldNote, 120, 240, 3060, 720);
    boxRow(weld, 10, QStringLiteral("Cap Width:"), 120, 1100, 1200, 900, 660);
    boxRow(weld, 11, QStringLiteral("Root Width:"), 120, 1440, 1200, 900, 660);

    // Right column: the weld flaw-growth path and weld geometry with their boxes and buttons, and the
    // fixed weld picture.
    const char* const kWeldButtons[] = {"Select Weld Flaw Growth Path", "Select Weld Geometry"};
    const char* const kChoiceCaptions[] = {"Path Choice", "Geometry Choice"};
    for (int i = 0; i <= 1; ++i) {
        const int top = 120 + 3580 * i;
        auto* picture = new PictureButton(geoFrame);
        registerControl(ctl::kWeldPic, i, picture);
        place(picture, kRightLeft, top + 400, kRightWidth, 2600);
        connect(picture, &PictureButton::clicked, this, [this, i] { WeldBtn_Click(i); });
        boxRow(geoFrame, 4 + i, QString::fromLatin1(kChoiceCaptions[i]), kRightLeft + 60, top + 60, 1700, 500, 300);
        for (const QLatin1String array : {ctl::kDimLabel, ctl::kDimText, ctl::kDimUnit}) {
            control(array, 4 + i)->raise();
        }
        QPushButton* button = addButton(geoFrame, ctl::kWeldBtn, i, QString::fromLatin1(kWeldButtons[i]));
        place(button, kRightLeft, top + 3040, kRightWidth, 380);
        connect(button, &QPushButton::clicked, this, [this, i] { WeldBtn_Click(i); });
    }
    pathsPicture_ = controlAs<PictureButton>(ctl::kWeldPic, 0);
    geometryPicture_ = controlAs<PictureButton>(ctl::kWeldPic, 1);
    auto* detail = new PictureButton(geoFrame);
    detail->unsetCursor();
    detail->load(QStringLiteral(":/screens/weld_detail.svg"));
    registerControl(ctl::kPicture2, 0, detail);
    place(detail, kRightLeft, 7280, kRightWidth, 4000);
    pathsPicture_->load(weldPathsPicture(1));

    for (int b = 0; b <= 1; ++b) {
        addVariableButton(geoFrame, b);
    }
    QWidget* bar = addScrollBar();
    place(bar, 15840, 240, 255, 9735);

    // Boxes only the choices or the dialogs fill.
    for (int code : {2, 3, 4, 5, 8, 9}) {
        box(code)->setEnabled(false);
    }

    // A click on the selected button changes no selection, yet runs its handler again.
    for (const QLatin1String name : {ctl::kCLOpt, ctl::kCladOpt, ctl::kOffsetOpt, ctl::kStressOpt}) {
        rerunOnReclick(name);
    }
    setOptionHandler(ctl::kCLOpt, [this](int i) { CL_Opt_Click(i); });
    setOptionHandler(ctl::kCladOpt, [this](int i) { Clad_Opt_Click(i); });
    setOptionHandler(ctl::kOffsetOpt, [this](int i) { Offset_Opt_Click(i); });
    setOptionHandler(ctl::kStressOpt, [this](int i) { StressOpt_Click(i); });
    connect(plot, &QPushButton::clicked, this, [this] { CmdBtn_Click(1); });
    connect(equation, &QPushButton::clicked, this, [this] { ShowSCFFormBtn_Click(); });
    afterBoxEdit = [this](int code) {
        if (code == 5) {
            showWeldGeometryPicture();
        }
    };
}

WeldGeoFrm& Geometry_Frm::weldGeometryDialog()
{
    if (services_.weldGeometry) {
        return *services_.weldGeometry;
    }
    if (ScreenDialogs* kept = host().keptDialogs()) {
        return kept->weldGeometry();
    }
    if (!ownWeldGeometry_) {
        ownWeldGeometry_ = new WeldGeoFrm(app(), this);
    }
    return *ownWeldGeometry_;
}

WeldPathFrm& Geometry_Frm::weldPathDialog()
{
    if (services_.weldPath) {
        return *services_.weldPath;
    }
    if (ScreenDialogs* kept = host().keptDialogs()) {
        return kept->weldPath();
    }
    if (!ownWeldPath_) {
        ownWeldPath_ = new WeldPathFrm(app(), this);
    }
    return *ownWeldPath_;
}

SCFEquation_frm* Geometry_Frm::bendScfDialog()
{
    if (services_.bendScf) {
        return services_.bendScf;
    }
    if (ScreenDialogs* kept = host().keptDialogs()) {
        return kept->bendScf();
    }
    if (!ownBendScf_ && services_.library) {
        ownBendScf_ = new SCFEquation_frm(app(), *services_.library, this);
    }
    return ownBendScf_;
}

QString Geometry_Frm::crackPicture() const { return crackPicture_->picture(); }

QString Geometry_Frm::pathsPicture() const { return pathsPicture_->picture(); }

QString Geometry_Frm::weldGeometryPictureShown() const { return geometryPicture_->picture(); }

void Geometry_Frm::showModal(QDialog& dialog) const
{
    if (services_.showModal) {
        services_.showModal(dialog);
    } else {
        dialog.exec();
    }
}

void Geometry_Frm::applyCrackColumnLooks()
{
    GridTableModel& model = crackGrid_->model();
    for (int c = 0; c < model.columnCount(); ++c) {
        const bool editable = crackColumnEditable(app().stores, c);
        setColumnLook(model, c, editable);
        crackGrid_->view()->setColumnHidden(c, !editable);
    }
}

void Geometry_Frm::showPathsPicture()
{
    // The paths of the side the flaw's growth is followed from; the last set shown while the crack
    // location names none.
    if (const auto set = weldPathSet(app().stores)) {
        pathsPicture_->load(weldPathsPicture(set->toInt()));
    }
}

void Geometry_Frm::showWeldGeometryPicture()
{
    const QLineEdit* geometry = box(5);
    const double n = roundHalfEven(leadingNumber(geometry ? geometry->text() : QString()));
    const int chosen = n < 0 ? 1 : static_cast<int>(std::min(n, 5.0));
    // A number naming no geometry shows none rather than a geometry that was not chosen.
    geometryPicture_->load(chosen >= 1 && chosen <= 4 ? weldGeometryPicture(chosen) : QString());
}

void Geometry_Frm::CL_Opt_Click(int index)
{
    if (index < 0 || index > kThroughWallFlaw) {
        return;
    }
    chooseCrackLocation(app(), index);
    const bool offset = offsetInputsEnabled(index);
    setEnabledAll({control(ctl::kDimLabel, 3), control(ctl::kDimText, 3), control(ctl::kDimUnit, 3),
                   control(ctl::kOffsetOpt, 0), control(ctl::kOffsetOpt, 1)},
                  offset);
    applyCrackColumnLooks();
    // The picture at its own proportions, then fitted into the free area by the layout.
    crackPicture_->hide();
    crackPicture_->load(crackLocationPicture(index));
    crackPicture_->resize(crackPicture_->sizeHint());
    layoutScreen();
    crackPicture_->show();
    showPathsPicture();
}

void Geometry_Frm::Clad_Opt_Click(int index)
{
    chooseCladding(app(), index);
    setEnabledAll(
        {control(ctl::kCladLbl, 1), control(ctl::kDimLabel, 2), control(ctl::kDimText, 2), control(ctl::kDimUnit, 2)},
        cladThicknessEnabled(index));
}

void Geometry_Frm::Offset_Opt_Click(int index)
{
    chooseOffsetSide(app(), index);
    showPathsPicture();
}

void Geometry_Frm::StressOpt_Click(int index)
{
    const auto* specifyButton = controlAs<QRadioButton>(ctl::kStressOpt, 0);
    const bool specify = index == 0 && specifyButton && specifyButton->isChecked();
    chooseBendScfMode(app(), specify);
    setEnabledAll({control(ctl::kDimLabel, 6), control(ctl::kDimText, 6), control(ctl::kDimUnit, 6),
                   control(ctl::kDimLabel, 7), control(ctl::kDimText, 7), control(ctl::kDimUnit, 7)},
                  specify);
    setEnabledAll({control(ctl::kShowSCFFormBtn, 0), control(ctl::kDimLabel, 8), control(ctl::kDimUnit, 8),
                   control(ctl::kDimLabel, 9), control(ctl::kDimUnit, 9)},
                  !specify);
}

void Geometry_Frm::commitGridEdits() { crackGrid_->commitEdit(); }

void Geometry_Frm::CmdBtn_Click(int index)
{
    if (index != 1) {
        return;
    }
    commitGridEdits();
    const GridTableModel& model = crackGrid_->model();
    host().showLinePlot(BuildCrackSizePlot(app(), model.columnCaption(1), model.columnCaption(0)), kCrackSizePlotHelp);
}

void Geometry_Frm::WeldBtn_Click(int index)
{
    const ShowModal modal = [this](QDialog& dialog) { showModal(dialog); };
    if (index == 1) {
        if (const auto chosen = ChooseWeldGeometry(app(), weldGeometryDialog(), box(5)->text(), modal)) {
            box(5)->setText(*chosen);
        }
    } else if (index == 0) {
        if (const auto chosen = ChooseWeldPath(app(), weldPathDialog(), box(4)->text(), modal)) {
            box(4)->setText(*chosen);
        }
    }
}

void Geometry_Frm::ShowSCFFormBtn_Click()
{
    SCFEquation_frm* dialog = bendScfDialog();
    if (!dialog) {
        return;
    }
    const auto unit = [this](int code) {
        const auto* label = controlAs<QLabel>(ctl::kDimUnit, code);
        return label ? label->text() : QString();
    };
    const auto taken = EnterBendScfData(app(), *dialog, {box(8)->text(), box(9)->text()}, {unit(8), unit(9)},
                                        [this](QDialog& d) { showModal(d); });
    if (!taken) {
        return;
    }
    box(8)->setText((*taken)[0]);
    box(9)->setText((*taken)[1]);
    recalculationNotice(app());
}

}  // namespace corvane
