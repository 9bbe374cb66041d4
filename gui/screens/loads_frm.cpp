/*
 * Builds the loading input screen and reacts to its buttons. The constructor creates the pages,
 * then the frames inside them, then fills each frame with boxes, options, grids and plot buttons;
 * the order matters because each step looks up controls the earlier one registered. Option clicks
 * go to the rules object, except the page choice, which is handled here. Button numbers link a
 * control to its table entry, so the spectrum and plot handlers need nothing but the index. An
 * event filter ties grid panels to their views and the reeling picture to the space reserved for
 * it.
 */
#include "screens/loads_frm.hpp"

#include "screens/dialog_names.hpp"

#include "calc/scaled_spectrum.hpp"
#include "calc/stress_plots.hpp"
#include "model/app_state.hpp"
#include "model/control_names.hpp"
#include "model/grid_commands.hpp"
#include "model/helpers.hpp"
#include "model/loads_screen_table.hpp"
#include "model/screen_config_maps.hpp"
#include "screens/grid_panel.hpp"
#include "screens/layout.hpp"
#include "screens/variable_markers.hpp"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSvgWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace corvane {
namespace {

// The option arrays of the screen, whose handlers also run when the selected button is clicked again.
constexpr QLatin1String kOptionArrays[] = {ctl::kDisplayOpt,     ctl::kLoadTypeOpt, ctl::kRatchetOption,
                                           ctl::kReelingTypeOpt, ctl::kRLTOpt,      ctl::kRSOpt,
                                           ctl::kStressOpt};

// The frame holding each grid (ServiceSpec_DBG index), also the index of its marker label PSIVLbl.
constexpr std::array<int, 11> kGridFrames{0, 1, 2, 3, 4, 15, 6, 18, 24, 21, 30};

constexpr char kShakedownPlot[] = "Plot typical Residual Stress before and after shakedown";
constexpr char kPictureHint[] = "Click picture for larger view...";
constexpr char kPictureHintEnlarged[] = "Click picture for smaller view...";

// The reeling-strain picture as it stands on its page, in pixels (the drawing's own proportions).
constexpr int kStrainPictureWidth = 780;
constexpr int kStrainPictureHeight = 312;

// The cast is unchecked: the container must already have a QVBoxLayout, as buildPages() and
// buildFrames() give to the pages and frames they create.
QVBoxLayout* column(QWidget* container) { return static_cast<QVBoxLayout*>(container->layout()); }

// Appends at the end of the container's column, so the order of calls in the fill methods is the
// order on screen.
QLabel* note(QWidget* container, const QString& text)
{
    auto* label = new QLabel(text, container);
    label->setWordWrap(true);
    column(container)->addWidget(label);
    return label;
}

// An index without an entry in the button table counts as an ordinary stress plot, not as an
// error.
bool isShakedownPlot(int index)
{
    const ThroughWallStressButton* button = throughWallStressButton(index);
    return button && button->residualPictures;
}

}  // namespace

ResidualStressFrm::ResidualStressFrm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Residual Stress Plots"));
    // No control box: the dialog is closed by its button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    Image1 = new QSvgWidget(QString::fromLatin1(kResidualBeforePicture), this);
    Image1->setObjectName(QString(dialog_names::kResidualBefore));
    Image2 = new QSvgWidget(QString::fromLatin1(kResidualAfterPicture), this);
    Image2->setObjectName(QString(dialog_names::kResidualAfter));
    for (QSvgWidget* image : {Image1, Image2}) {
        // Both pictures have stretch 1, so they share extra height equally while the Close button
        // keeps its own.
        image->setMinimumSize(600, 330);
        layout->addWidget(image, 1);
    }
    Command1 = new QPushButton(QStringLiteral("Close"), this);
    Command1->setObjectName(QString(dialog_names::kResidualClose));
    layout->addWidget(Command1, 0, Qt::AlignHCenter);
    connect(Command1, &QPushButton::clicked, this, &ResidualStressFrm::Command1_Click);
}

// Hiding a dialog also ends its exec() loop, so the modal call returns while the object stays
// alive for the next opening.
void ResidualStressFrm::Command1_Click() { hide(); }

// rules_ receives a reference to controls_, so controls_ must stay declared before it in the
// class; members are initialised in declaration order.
Loads_Frm::Loads_Frm(AppState& app, CorvaneLibrary& library, ScreenHost* host, QWidget* parent)
    : InputScreen(app, 2, host, parent), library_(library), controls_(*this), rules_(app, controls_), fileDialog_(this)
{
    buildPages();
    buildFrames();
    fillReeling();
    fillInstallation();
    fillRatchet();
    fillFinalCrack();
    fillLoadCapacity();
    fillService();
    fillStressVariations();
    // Frames that no page step placed go to the end of their container.
    for (const LoadsFrame& f : loadsFrames()) {
        QWidget* frame = frameOf(f.frame);
        QWidget* container = frame->parentWidget();
        // A negative index means that no fill method has put the frame into its parent's layout.
        // Without this step such a frame would stay outside the column and overlap its neighbours.
        if (column(container)->indexOf(frame) < 0) {
            column(container)->addWidget(frame);
        }
        if (f.hidden) {
            frame->setProperty("Tag", QStringLiteral("n/a"));
            frame->hide();
        }
    }
    for (int k = 0; k < kLoadsPageCount; ++k) {
        QWidget* page = control(ctl::kLoadingFrame, k);
        // Sizes are settled while the pages are still to be shown or hidden; afterwards only page
        // 0 remains visible, matching the first page option.
        page->adjustSize();
        page->setVisible(k == 0);
    }
    // The picture's home: the space kept for it under the reeling page's frames, wherever the page's
    // layout puts that space.
    strainPicSpace_->installEventFilter(this);
    // Sets the first home position directly, since the filter reports only moves and resizes that
    // happen from now on.
    followStrainPictureSpace();

    // The hidden captions of the stress-variation notes, and the variable buttons.
    addLabel(this, ctl::kMsgTxt, 0, kOriginOutsideNote)->hide();
    addLabel(this, ctl::kMsgTxt, 1, kOriginInsideNote)->hide();
    addVariableButton(this, 0);
    addVariableButton(this, 1);
    QScrollBar* bar = addScrollBar();
    bar->resize(bar->sizeHint().width(), bar->height());

    setOptionHandler(ctl::kDisplayOpt, [this](int i) { DisplayOpt_Click(i); });
    setOptionHandler(ctl::kLoadTypeOpt, [this](int i) { rules_.loadType(i); });
    setOptionHandler(ctl::kRatchetOption, [this](int i) { rules_.ratchet(i); });
    setOptionHandler(ctl::kReelingTypeOpt, [this](int) { rules_.reelingType(); });
    setOptionHandler(ctl::kRLTOpt, [this](int i) { rules_.reelingLoadType(i); });
    setOptionHandler(ctl::kRSOpt, [this](int i) { rules_.reelingStrain(i); });
    setOptionHandler(ctl::kStressOpt, [this](int i) { rules_.stress(i); });
    connectOptions();
    resize(1100, 800);
}

Loads_Frm::~Loads_Frm() = default;

void Loads_Frm::buildPages()
{
    auto* options = addFrame(this, ctl::kDisplayOptFrame, 0, QStringLiteral("Display Loading Inputs"));
    options->move(twipsToPixels(*this, 120), twipsToPixels(*this, 60));
    // Room for a heading of 225 twips, one row of 255 per page and 30 below: seven pages give 225
    // + 1785 + 30 = 2040 twips.
    options->resize(620, twipsToPixels(*this, 225 + 255 * kLoadsPageCount + 30));
    const auto pages = loadsPages();
    for (int k = 0; k < kLoadsPageCount; ++k) {
        const LoadsPage& p = pages[static_cast<std::size_t>(k)];
        auto* option = addOption(options, ctl::kDisplayOpt, k, QString::fromLatin1(p.option));
        option->move(twipsToPixels(*this, kPageOptionLeft), twipsToPixels(*this, 225 + 255 * k));
        // As wide as the frame: the activation changes some captions with the analysis option.
        option->resize(options->width() - option->x() - 8, option->sizeHint().height());
        auto* page = addFrame(this, ctl::kLoadingFrame, k, QString::fromLatin1(p.caption));
        // A page takes the size of what it shows, also after a choice showed or hid a part of it.
        (new QVBoxLayout(page))->setSizeConstraint(QLayout::SetFixedSize);
        // The pages lie on top of each other at one position, so exactly one may be visible at a
        // time; DisplayOpt_Click() keeps to that.
        page->move(options->x(), options->y() + options->height() + twipsToPixels(*this, 45));
    }
}

void Loads_Frm::buildFrames()
{
    for (const LoadsFrame& f : loadsFrames()) {
        // A nested frame looks up its parent here, so the parent must come earlier in the frame
        // table. A frame without a parent reference goes straight onto its page.
        QWidget* container = !f.parent.array.isNull() ? frameOf(f.parent) : control(ctl::kLoadingFrame, f.page);
        auto* frame = addFrame(container, f.frame.array, f.frame.index, QString::fromLatin1(f.caption));
        new QVBoxLayout(frame);
    }
    for (std::size_t k = 0; k < kGridFrames.size(); ++k) {
        const int frame = kGridFrames[k];
        // Adds a hidden marker label to a grid's frame unless one is already registered. As this
        // runs before the fill methods, the label becomes the first item of the frame's column and
        // stands above the grid.
        if (!control(ctl::kPSIVLbl, frame)) {
            auto* marker = addLabel(control(ctl::kFrame, frame), ctl::kPSIVLbl, frame);
            column(control(ctl::kFrame, frame))->addWidget(marker);
            marker->hide();
        }
    }
}

QWidget* Loads_Frm::frameOf(const FrameRef& ref) const
{
    return ref.array.isNull() ? nullptr : control(ref.array, ref.index);
}

// Picks from the box table the entries that belong to this frame and gives them consecutive rows
// in table order. Callers rely on that order when they place option buttons in row 0 or 1. A frame
// without boxes gets an empty grid layout.
QGridLayout* Loads_Frm::boxRows(QWidget* frame, const FrameRef& ref)
{
    // Column 0 is left for an option button that names or goes with the box; caption, box and unit follow.
    auto* rows = new QGridLayout;
    column(frame)->addLayout(rows);
    int row = 0;
    for (const LoadsBox& b : loadsBoxes()) {
        if (b.frame.array != ref.array || b.frame.index != ref.index) {
            continue;
        }
        QLineEdit* box = addTextBox(frame, b.code, b.tag, QString::fromLatin1(b.caption));
        box->setFixedWidth(110);
        // A box whose variable marker stands in its place keeps its room.
        QSizePolicy policy = box->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        box->setSizePolicy(policy);
        // The caption and unit labels are registered under the box's own code, so they can be
        // fetched only after addTextBox() has run.
        QWidget* label = control(ctl::kDimLabel, b.code);
        auto* unit = controlAs<QLabel>(ctl::kDimUnit, b.code);
        unit->setText(QString::fromLatin1(b.unit));
        rows->addWidget(label, row, 1);
        rows->addWidget(box, row, 2);
        rows->addWidget(unit, row, 3);
        ++row;
    }
    // Columns 4 and 5 are used by the load-type options in fillLoadCapacity(). The empty column 6
    // takes the spare width, which keeps the rows packed to the left.
    rows->setColumnStretch(6, 1);
    return rows;
}

// Creates the panel for one grid, registers its view and buttons under the screen's control names
// and appends it to the frame. The grid number must be 0 to 10 and have a command entry for screen
// 2, because the entry is dereferenced without a check.
GridPanel* Loads_Frm::addGridSet(QWidget* frame, int grid)
{
    const GridCommandEntry* entry = gridCommandEntry(2, grid);
    auto* panel = new GridPanel(app(), *entry, GridPanelServices{&clipboard_, &fileDialog_, this}, frame,
                                tableModel(entry->table));
    panels_[static_cast<std::size_t>(grid)] = panel;
    // Column captions without the descriptions' qualifiers; the configuration adds the unit.
    QStringList captions = panel->columnCaptions();
    for (QString& caption : captions) {
        caption = TakeToken(caption, QStringLiteral(" ("));
    }
    panel->setColumnCaptions(captions);
    registerControl(ctl::kServiceSpecDBG, grid, panel->view());
    registerControl(ctl::kAddRowBtn, grid, panel->button(GridCommand::AddRow));
    registerControl(ctl::kDelRowBtn, grid, panel->button(GridCommand::DeleteRow));
    // Two buttons share each of these control arrays, so the second is set off by 100: for grid 4,
    // DelRowBtn 4 deletes a row and 104 deletes all rows. Import and Export need no such offset.
    registerControl(ctl::kDelRowBtn, grid + 100, panel->button(GridCommand::DeleteAllRows));
    registerControl(ctl::kImportCmd, grid, panel->button(GridCommand::Import));
    registerControl(ctl::kExportCmd, grid, panel->button(GridCommand::Export));
    registerControl(ctl::kCopyToFromClipCmd, grid, panel->button(GridCommand::Copy));
    registerControl(ctl::kCopyToFromClipCmd, grid + 100, panel->button(GridCommand::Paste));
    // The marker belongs to the frame, not the grid, and the numbers can differ: grid 5 stands in
    // frame 15 and grid 8 in frame 24.
    const int markerFrame = kGridFrames[static_cast<std::size_t>(grid)];
    panel->setMarker([this, markerFrame](std::int32_t colour) {
        setForeColour(control(ctl::kPSIVLbl, markerFrame), static_cast<quint32>(colour));
    });
    // The grid set shown and hidden by its grid (the frames' configuration leaves the panel alone), so
    // that a hidden set takes no room on its page.
    panel->setProperty("Tag", QStringLiteral("n/a"));
    // Other code shows and hides the view through its registered name. eventFilter() passes that
    // on to the whole panel, so the buttons go with the grid.
    panel->view()->installEventFilter(this);
    panel->setMinimumHeight(260);
    // The width counts at most seven columns: three columns ask for 3 * 110 + 250 = 580 pixels,
    // seven or more for 1020. Wider tables have to scroll.
    panel->setMinimumWidth(std::min(panel->table().columnCount(), 7) * 110 + 250);
    column(frame)->addWidget(panel);
    return panel;
}

// Returns the frame so that the caller can place it, as fillInstallation() does. The other callers
// ignore the result and leave the frame to the constructor's final pass.
QWidget* Loads_Frm::addSpectrumFactors(int frame, int button)
{
    QWidget* factors = control(ctl::kFrame, frame);
    boxRows(factors, {ctl::kFrame, frame});
    auto* scaled = addButton(factors, ctl::kCmdBtn, button, QStringLiteral("Show Scaled Spectrum"));
    column(factors)->addWidget(scaled, 0, Qt::AlignLeft);
    connect(scaled, &QPushButton::clicked, this, [this, button] { CmdBtn_Click(button); });
    return factors;
}

// The index is at once the control number and the key PlotStressBtn_Click() uses to find the plot.
// The caption is picked with the same test as the click, so text and action agree.
QPushButton* Loads_Frm::addPlotButton(QWidget* frame, int index)
{
    auto* button =
        addButton(frame, ctl::kPlotStressBtn, index,
                  isShakedownPlot(index) ? QString::fromLatin1(kShakedownPlot) : QStringLiteral("Plot Stress"));
    connect(button, &QPushButton::clicked, this, [this, index] { PlotStressBtn_Click(index); });
    column(frame)->addWidget(button, 0, Qt::AlignLeft);
    return button;
}

void Loads_Frm::fillReeling()
{
    QWidget* page = control(ctl::kLoadingFrame, 0);
    QWidget* loading = control(ctl::kFrame, 8);
    for (int i : {0, 1}) {
        column(loading)->addWidget(addOption(loading, ctl::kReelingTypeOpt, i,
                                             i == 0 ? QStringLiteral("Constant Reeling Strain History")
                                                    : QStringLiteral("Arbitrary Reeling Strain History")));
    }
    column(page)->addWidget(loading);

    // The strain and spool boxes, each named by its option button.
    QWidget* strain = control(ctl::kFrame, 5);
    QGridLayout* rows = boxRows(strain, {ctl::kFrame, 5});
    // The option numbers run against the rows: Spool OD is option 1 in row 0, Strain is option 0
    // in row 1. Each must stay beside its box, whose row comes from the box table.
    rows->addWidget(addOption(strain, ctl::kRSOpt, 1, QStringLiteral("Spool OD")), 0, 0);
    rows->addWidget(addOption(strain, ctl::kRSOpt, 0, QStringLiteral("Strain")), 1, 0);
    for (int box : {6, 7}) {
        QWidget* b = control(ctl::kDimText, box);
        b->setEnabled(false);
        setBackColour(b, kMenuColour);
    }
    column(page)->addWidget(strain);

    QWidget* history = control(ctl::kFrame, 6);
    note(history, QStringLiteral("Pre-Service:"));
    boxRows(history, {ctl::kFrame, 6});
    addGridSet(history, 6);
    column(page)->addWidget(history);

    // This frame gets its options here but is not added to a layout, so the constructor's final
    // pass places it.
    QWidget* loadType = control(ctl::kFrame, 10);
    for (int i : {0, 1}) {
        column(loadType)->addWidget(addOption(
            loadType, ctl::kRLTOpt, i, i == 0 ? QStringLiteral("Strain Control") : QStringLiteral("Load Control")));
    }

    note(page, QString::fromLatin1(kPictureHint));
    // The layout holds this empty widget instead of the picture. The picture can therefore leave
    // the page when enlarged without the page changing size or its frames moving up.
    strainPicSpace_ = new QWidget(page);
    strainPicSpace_->setFixedSize(kStrainPictureWidth, kStrainPictureHeight);
    column(page)->addWidget(strainPicSpace_);
    auto* picture = new QSvgWidget(QString::fromLatin1(kReelingStrainPicture), page);
    picture->setToolTip(QString::fromLatin1(kPictureHint));
    picture->setCursor(Qt::PointingHandCursor);
    // QSvgWidget has no clicked signal, so the click is caught in eventFilter().
    picture->installEventFilter(this);
    registerControl(ctl::kStrainPic, 0, picture);
    strainPic_ = picture;
}

void Loads_Frm::fillInstallation()
{
    QWidget* fatigue = control(ctl::kFrame, 4);
    note(fatigue, QStringLiteral("Installation Fatigue Spectrum"));
    addGridSet(fatigue, 4);
    note(fatigue, QStringLiteral("Worst Case Installation Stress:"));
    boxRows(fatigue, {ctl::kFrame, 4});
    // Spectrum button 1 belongs to this page; CmdBtn_Click() gets from that number the grid to
    // scale.
    column(fatigue)->addWidget(addSpectrumFactors(14, 1));
}

void Loads_Frm::fillRatchet()
{
    // One option array carries two separate choices: 0 and 1 in this frame select where the load
    // cycles come from, 2 and 3 in frame 27 select the kind of cycling.
    QWidget* type = control(ctl::kFrame, 23);
    column(type)->addWidget(
        addOption(type, ctl::kRatchetOption, 0, QStringLiteral("Repeat Single Load Cycle Specified in Table")));
    boxRows(type, {ctl::kFrame, 23});
    column(type)->addWidget(
        addOption(type, ctl::kRatchetOption, 1, QStringLiteral("Detailed Load Spectrum Specified in Table")));

    QWidget* cyclic = control(ctl::kFrame, 27);
    column(cyclic)->addWidget(addOption(cyclic, ctl::kRatchetOption, 2, QStringLiteral("Elastic Cycling (dK and J)")));
    column(cyclic)->addWidget(
        addOption(cyclic, ctl::kRatchetOption, 3, QStringLiteral("Elastic-Plastic Cycling (dJ and J)")));

    // The spectrum table, or in its place the six stresses of the single repeated cycle.
    QWidget* spectrum = control(ctl::kFrame, 24);
    GridPanel* panel = addGridSet(spectrum, 8);
    // Replaces the captions addGridSet() derived from the table, so it must follow that call. The
    // list has one caption for each of the seven columns.
    panel->setColumnCaptions({QStringLiteral("Minimum Stress Axial Force"), QStringLiteral("Minimum Stress Pipe Bend"),
                              QStringLiteral("Minimum Pressure"), QStringLiteral("Maximum Stress Axial Force"),
                              QStringLiteral("Maximum Stress Pipe Bend"), QStringLiteral("Maximum Pressure"),
                              QStringLiteral("Cycles")});
    // Column 6 is Cycles, counting from zero. It starts hidden, as do the constant-stress boxes
    // below, which share this frame with the table.
    panel->view()->setColumnHidden(6, true);
    QWidget* constants = control(ctl::kRFSFrame, 0);
    boxRows(constants, {ctl::kRFSFrame, 0});
    column(spectrum)->addWidget(constants);
    constants->hide();

    boxRows(control(ctl::kFrame, 26), {ctl::kFrame, 26});
    addSpectrumFactors(25, 8);

    addResidualFrame(21, 9, 14);
    addShakedown(22, 16, 109);
}

void Loads_Frm::fillFinalCrack()
{
    boxRows(control(ctl::kFrame, 20), {ctl::kFrame, 20});
    QWidget* question = control(ctl::kFrame, 19);
    auto* label = addLabel(question, ctl::kLabel7, 0,
                           QStringLiteral("Allow Residual Stress to Shakedown ((i.e to plastically relax))?  "));
    column(question)->addWidget(label);
    // The question label is already in frame 19, so the Yes and No buttons land below it.
    addShakedown(19, 10, 107);
    addResidualFrame(18, 7, 12);
}

void Loads_Frm::fillLoadCapacity()
{
    QWidget* applied = control(ctl::kFrame, 29);
    note(applied, QStringLiteral("Applied Stress:"));
    note(applied, QStringLiteral("Specify the status of each load type:"));
    // One row per load type: its stress and its static or variable choice.
    for (const auto& [frame, first] : {std::pair{5, 0}, std::pair{4, 2}, std::pair{3, 4}}) {
        QWidget* row = control(ctl::kLoadTypeFrame, frame);
        QGridLayout* rows = boxRows(row, {ctl::kLoadTypeFrame, frame});
        rows->addWidget(addOption(row, ctl::kLoadTypeOpt, first, QStringLiteral("Static Load")), 0, 4);
        rows->addWidget(addOption(row, ctl::kLoadTypeOpt, first + 1, QStringLiteral("Variable Load")), 0, 5);
        column(applied)->addWidget(row);
    }
    boxRows(applied, {ctl::kFrame, 29});
    auto* requirement =
        addLabel(applied, ctl::kLable10, 6,
                 QStringLiteral("(At least one load type must be variable. Variable loads are assumed to "
                                "increase proportionally.)"));
    requirement->setWordWrap(true);
    column(applied)->addWidget(requirement);

    QWidget* question = control(ctl::kFrame, 28);
    note(question, QStringLiteral("Allow Residual Stress to Shakedown (Plastically Relax)?  "));
    // Here the shakedown pictures are opened by plot button 0, while the other pages use 105, 107
    // and 109.
    addShakedown(28, 20, 0);
    addResidualFrame(30, 10, 22);
}

void Loads_Frm::fillService()
{
    QWidget* service = control(ctl::kFrame, 0);
    // Grid, note and boxes are appended in this order, which puts the worst-case boxes under the
    // spectrum they accompany.
    addGridSet(service, 0);
    note(service, QStringLiteral("Worst Case Service Stress:"));
    boxRows(service, {ctl::kFrame, 0});
    addSpectrumFactors(16, 0);
    addResidualFrame(15, 5, 6);
    addShakedown(17, 8, 105);
    note(control(ctl::kFrame, 12), QStringLiteral("Lifetime:"));
}

void Loads_Frm::fillStressVariations()
{
    const QString combined =
        QStringLiteral(" and Weld Geometrical Discontinuities combined with Local Bending from Misalignment/Thickness "
                       "Transition Effects");
    // The number k serves as frame, grid, plot button and message label at once, so the four must
    // stay in step.
    for (int k : {1, 2, 3}) {
        QWidget* frame = control(ctl::kFrame, k);
        if (k == 3) {
            note(frame, QStringLiteral("Corresponding to a Unit Axial Membrane Stress due to Pipe Thickness Transition "
                                       "and Misalignment at Butt Weld (This multiplies the Normalized Local Stress "
                                       "Variations due to Weld Geometrical Discontinuities)"));
        } else {
            note(frame, combined);
        }
        // Gives each frame two neighbouring options: k = 1 has 0 and 1, k = 3 has 4 and 5. The
        // residual frames continue the same array from 6.
        const int first = 2 * (k - 1);
        column(frame)->addWidget(
            addOption(frame, ctl::kStressOpt, first, QStringLiteral("Use Weld Details and BS 7910")));
        column(frame)->addWidget(addOption(frame, ctl::kStressOpt, first + 1, QStringLiteral("Input Tabular Values")));
        addGridSet(frame, k);
        addPlotButton(frame, k);
        column(frame)->addWidget(addLabel(frame, ctl::kMsgLbl, k));
    }
}

// Builds a residual-stress frame: a uniform value beside its option, or a through-wall table with
// a plot button. It claims uniformOption and the number after it in StressOpt, an array shared by
// several pages, so the pairs must not overlap. The frame must be the one kGridFrames lists for
// the grid, such as 21 for grid 9; otherwise the marker colour would go to another frame.
void Loads_Frm::addResidualFrame(int frame, int grid, int uniformOption)
{
    QWidget* residual = control(ctl::kFrame, frame);
    QGridLayout* rows = boxRows(residual, {ctl::kFrame, frame});
    rows->addWidget(addOption(residual, ctl::kStressOpt, uniformOption, QStringLiteral("Uniform Stress:")), 0, 0);
    column(residual)->addWidget(addOption(residual, ctl::kStressOpt, uniformOption + 1,
                                          QStringLiteral("Input Through Wall Stress Variation:")));
    addGridSet(residual, grid);
    addPlotButton(residual, grid);
    column(residual)->addWidget(addLabel(
        residual, ctl::kMsgLbl, grid, QStringLiteral("Origin of x/t coordinate is the inside surface of the pipe.")));
}

// Uses yesOption for Yes and the next number for No, so a call with 16 takes 16 and 17 of the
// shared StressOpt array. The plot button must be one the button table marks for residual
// pictures, or it would get the caption and action of a stress plot.
void Loads_Frm::addShakedown(int frame, int yesOption, int plotButton)
{
    QWidget* shakedown = control(ctl::kFrame, frame);
    auto* choice = new QHBoxLayout;
    choice->addWidget(addOption(shakedown, ctl::kStressOpt, yesOption, QStringLiteral("Yes")));
    choice->addWidget(addOption(shakedown, ctl::kStressOpt, yesOption + 1, QStringLiteral("No")));
    choice->addStretch();
    column(shakedown)->addLayout(choice);
    addPlotButton(shakedown, plotButton);
}

void Loads_Frm::connectOptions()
{
    // A click on the selected button runs its handler again (the selection does not change, so the
    // toggle does not run it).
    for (const QLatin1String name : kOptionArrays) {
        rerunOnReclick(name);
    }
}

// Needs no null check: the fill methods together create all eleven grids, 0 to 10, before the
// constructor ends.
void Loads_Frm::commitGridEdits()
{
    for (GridPanel* panel : panels_) {
        panel->commitEdit();
    }
}

void Loads_Frm::DisplayOpt_Click(int index)
{
    for (int k = 0; k < kLoadsPageCount; ++k) {
        if (QWidget* page = control(ctl::kLoadingFrame, k)) {
            page->setVisible(k == index);
        }
    }
    // Markers and layout follow the page switch, so they work with the page that is now visible.
    PlaceIndependentVariableMarkers(app(), *this);
    layoutScreen();
    if (QWidget* bar = control(ctl::kVScroll1, 0); bar && bar->isVisible()) {
        bar->setFocus(Qt::OtherFocusReason);
    }
}

// Keeps the place in twips and sets the geometry in pixels. The coordinates are relative to the
// picture's current parent, so a change of parent has to come first.
void Loads_Frm::placeStrainPicture(const TwipRect& place)
{
    strainPicNow_ = place;
    strainPic_->setGeometry(twipsToPixels(*this, place.left), twipsToPixels(*this, place.top),
                            twipsToPixels(*this, place.width), twipsToPixels(*this, place.height));
}

// Takes the home position from the reserved space, whose coordinates are relative to the reeling
// page. It is updated even while the picture is enlarged, so that the next click returns it to
// where the space is then, but the enlarged picture itself is not moved.
void Loads_Frm::followStrainPictureSpace()
{
    strainPicHome_ = {pixelsToTwips(*this, strainPicSpace_->x()), pixelsToTwips(*this, strainPicSpace_->y()),
                      pixelsToTwips(*this, strainPicSpace_->width()), pixelsToTwips(*this, strainPicSpace_->height())};
    if (!enlarged_) {
        placeStrainPicture(strainPicHome_);
    }
}

// Switches between the home place on the reeling page and an enlarged place on the screen,
// changing the parent each time because a child widget is clipped to its parent.
void Loads_Frm::StrainPic_Click()
{
    enlarged_ = !enlarged_;
    if (!enlarged_) {
        strainPic_->setParent(control(ctl::kLoadingFrame, 0));
        placeStrainPicture(strainPicHome_);
        strainPic_->setToolTip(QString::fromLatin1(kPictureHint));
    } else {
        // Over the whole screen, so that it can cover the page.
        QWidget& form = formWindow(*this);
        const TwipSize formSize{pixelsToTwips(form, form.width()), pixelsToTwips(form, form.height())};
        strainPic_->setParent(this);
        placeStrainPicture(enlargedPicture({strainPicHome_.width, strainPicHome_.height}, formSize));
        strainPic_->setToolTip(QString::fromLatin1(kPictureHintEnlarged));
    }
    // setParent() hides a widget, so it must be shown again; raising it puts it above its new
    // siblings.
    strainPic_->show();
    strainPic_->raise();
}

void Loads_Frm::CmdBtn_Click(int index)
{
    const SpectrumButton* spectrum = spectrumButton(index);
    if (!spectrum) {
        return;
    }
    GridPanel* grid = gridPanel(spectrum->gridIndex);
    const QStringList captions = grid->columnCaptions();
    // The column count is passed along so that the scaling covers the grid's columns. An empty
    // result means there is nothing to show, and the click ends without a table.
    const std::optional<QString> caption =
        ScaleSpectrumOfButton(app(), library_, index, static_cast<int>(captions.size()));
    if (!caption) {
        return;
    }
    ScratchTableView view;
    view.caption = *caption;
    view.helpContext = kScaledSpectrumHelp;
    // One caption and one visibility flag are added per column, hidden ones included, so both
    // lists stay aligned with the grid's column numbers.
    for (int c = 0; c < captions.size(); ++c) {
        view.columnCaptions << QStringLiteral("Scaled ") + captions[c];
        view.columnVisible.push_back(!grid->view()->isColumnHidden(c));
    }
    host().showScratchTable(view);
}

// Buttons marked for residual pictures open the dialog and stop there; the others build a line
// plot. The dialog is created on first use as a child of this screen and then reused.
void Loads_Frm::PlotStressBtn_Click(int index)
{
    if (isShakedownPlot(index)) {
        if (!residualStress_) {
            residualStress_ = new ResidualStressFrm(this);
        }
        showModal(*residualStress_);
        return;
    }
    // Without a plot result nothing is opened.
    if (const std::optional<LinePlot> plot = BuildThroughWallStressPlot(app(), library_, index)) {
        host().showLinePlot(*plot, kThroughWallStressHelp);
    }
}

bool Loads_Frm::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release of the left button and consumes it; other mouse events on the picture go
    // on to the base class.
    if (watched == strainPic_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        StrainPic_Click();
        return true;
    }
    // These events report an explicit show or hide of the view itself. Plain Show and Hide events
    // also arrive when a page is switched, and following those would hide panels that should come
    // back with their page.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        for (GridPanel* panel : panels_) {
            // The null check matters during construction: the filter is installed on the first
            // grid while later panels are still unset.
            if (panel && watched == panel->view()) {
                panel->setVisible(event->type() == QEvent::ShowToParent);
            }
        }
    }
    // Qt sends these events after the widget has its new geometry, so the space can be read at
    // once.
    if (watched == strainPicSpace_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        followStrainPictureSpace();
    }
    return InputScreen::eventFilter(watched, event);
}

}  // namespace corvane
