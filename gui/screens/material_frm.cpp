#include "screens/material_frm.hpp"

#include "calc/fatigue_library.hpp"
#include "calc/material_commands.hpp"
#include "calc/material_plots.hpp"
#include "corvane.h"
#include "model/control_names.hpp"
#include "model/grid_commands.hpp"
#include "model/lookup_database.hpp"
#include "model/material_options.hpp"
#include "model/text_box_inventory.hpp"
#include "screens/grid_panel_platform.hpp"
#include "screens/layout.hpp"
#include "screens/library_frm.hpp"
#include "screens/screen_dialogs.hpp"
#include "screens/values_dialog.hpp"
#include "screens/variable_markers.hpp"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace corvane {
namespace {

constexpr int kPageCount = 12;
constexpr int kReelingPage = 4;  // "Reeling (Weld or Base)"

struct Page {
    const char* option;
    const char* caption;
};
constexpr Page kPageCaptions[kPageCount] = {
    {"Reeling plus Installation Fatigue (Weld or Base)",
     "Material Data for Reeling plus Installation Fatigue (Weld or Base)"},
    {"Service Fatigue (Weld or Base)", "Material Data for Service Fatigue (Weld or Base)"},
    {"Reeling plus Installation Fatigue (Clad)", "Material Data for Reeling plus Installation Fatigue (Clad)"},
    {"Service Fatigue (Clad)", "Material Data for Service Fatigue (Clad)"},
    {"Reeling (Weld or Base)", "Material Data for Reeling (Weld or Base)"},
    {"Ratcheting Fatigue and Ductile Assessments (Weld or Base)",
     "Material Data for Ratcheting Fatigue (tearing) (Weld or Base)"},
    {"Reeling (Clad)", "Material Data for Reeling (Clad)"},
    {"Ratcheting Fatigue and Ductile Assessment (Clad)", "Material Data for Ratcheting Fatigue (Clad)"},
    {"Critical Crack (No Tearing) (Weld or Base)", "Material Data for Critical Crack (No Tearing) (Weld or Base)"},
    {"Ratcheting Fatigue and Ductile Assessments (Weld or Base)",
     "Material Data for  Ductile Assessment (Weld or Base)"},
    {"Critical Crack (No Tearing) (Clad)", "Material Data for Critical Crack (No Tearing) (Clad)"},
    {"Ratcheting Fatigue and Ductile Assessment (Clad)", "Material Data for Ductile Assessment (Tearing) (Clad)"},
};

// The material data of a page: its frames ("Material Data", "Monotonic True Stress-strain Definition",
// "JR-Curve"; the page's grid has the page's number), the tensile and toughness boxes
// (yield, ultimate, E, Poisson's ratio, Kmat, saturation tear length), the J-R boxes (slope, coefficient,
// exponent) and the Ramberg-Osgood boxes (coefficient, yield, exponent), the option pairs and the plot
// buttons. -1: the page has no such control.
struct DataSet {
    int dataFrame;
    int definitionFrame;
    int jrFrame;
    std::array<int, 6> tensile;
    std::array<int, 3> jr;
    std::array<int, 3> ro;
    QLatin1String definitionArray;
    int definitionFirst;
    QLatin1String jrArray;
    int jrFirst;
    int stressStrainButton;
    int jrButton;
};
// clang-format off
constexpr DataSet kDataSets[kPageCount] = {
    {2, 5, 12, {1, 2, 3, 4, 5, 6}, {7, 8, 9}, {10, 11, 12}, ctl::kStressDefReelOpt, 0, ctl::kJRCurveOpt, 0, 0, 1},
    {11, 6, -1, {31, 32, 33, 34, 35, -1}, {-1, -1, -1}, {36, 37, 38}, ctl::kStressDefServiceOpt, 0, QLatin1String(), 0, 10, -1},
    {15, 16, 17, {54, 55, 56, 57, 58, 59}, {60, 61, 62}, {63, 64, 65}, ctl::kStressDefReelCladOpt, 0, ctl::kJRCurveCladOpt, 0, 18, 17},
    {23, 24, -1, {83, 84, 85, 86, 87, -1}, {-1, -1, -1}, {88, 89, 90}, ctl::kStressDefServiceCladOpt, 0, QLatin1String(), 0, 29, -1},
    {29, 30, 31, {352, 353, 354, 355, 356, 357}, {358, 359, 360}, {361, 362, 363}, ctl::kStressDefReelOpt, 2, ctl::kJRCurveOpt, 2, 26, 24},
    {44, 45, 47, {393, 394, 395, 396, 397, 398}, {399, 400, 401}, {402, 403, 404}, ctl::kStressDefReelOpt, 10, ctl::kJRCurveOpt, 10, 40, 39},
    {34, 35, 36, {131, 127, 130, 128, 129, 126}, {125, 124, 123}, {119, 118, 120}, ctl::kStressDefReelCladOpt, 2, ctl::kJRCurveCladOpt, 2, 33, 34},
    {52, 53, 54, {366, 367, 368, 369, 370, 371}, {372, 373, 374}, {375, 376, 377}, ctl::kStressDefReelCladOpt, 6, ctl::kJRCurveCladOpt, 6, 53, 54},
    {40, 41, -1, {339, 340, 341, 342, 343, -1}, {-1, -1, -1}, {348, 349, 350}, ctl::kStressDefServiceOpt, 2, QLatin1String(), 0, 37, -1},
    {58, 59, 61, {312, 313, 314, 315, 316, 318}, {320, 321, 322}, {323, 324, 325}, ctl::kStressDefReelOpt, 14, ctl::kJRCurveOpt, 14, 55, 56},
    {42, 43, -1, {326, 327, 329, 330, 331, -1}, {-1, -1, -1}, {336, 337, 338}, ctl::kStressDefServiceCladOpt, 2, QLatin1String(), 0, 36, -1},
    {62, 63, 65, {300, 301, 302, 303, 304, 305}, {306, 307, 308}, {309, 310, 311}, ctl::kStressDefReelCladOpt, 4, ctl::kJRCurveCladOpt, 4, 58, 57},
};
// clang-format on

constexpr const char* kTensileCaptions[6] = {"Yield Stress:",   "Ultimate Stress:",  "Elastic Modulus, E:",
                                             "Poisson's Ratio", "Toughness, Kmat:", "Saturation Tear Length:"};
constexpr const char* kJRCaptions[3] = {"JR Curve Slope, dJ/da:", "Coefficient:", "Exponent:"};
constexpr const char* kROCaptions[3] = {"Coefficient:", "Yield:", "Exponent:"};

// A fatigue-constants frame: threshold, low-range A and n, high-range A and n (a reeling frame only the
// last two, as C and m), its note after a transition, its plot and library buttons.
enum class Transition { None, Outer, Inner };
struct FatigueSet {
    int page;
    int frame;
    const char* caption;
    Transition transition;
    std::array<int, 5> boxes;
    int plotButton;
    int libraryButton;
};
constexpr FatigueSet kFatigueSets[] = {
    {0, 9, "Installation Fatigue Constants", Transition::None, {15, 13, 16, 14, 17}, 2, 3},
    {0, 3, "Installation Fatigue Constants", Transition::Outer, {22, 20, 23, 21, 24}, 6, 7},
    {0, 4, "Installation Fatigue Constants", Transition::Inner, {27, 25, 28, 26, 29}, 8, 9},
    {0, 10, "Reeling Fatigue Constants", Transition::None, {-1, -1, -1, 18, 19}, 4, 5},
    {1, 13, "Service Fatigue Constants", Transition::None, {41, 39, 42, 40, 43}, 11, 12},
    {1, 7, "Service Fatigue Constants", Transition::Outer, {46, 44, 47, 45, 48}, 13, 14},
    {1, 8, "Service Fatigue Constants", Transition::Inner, {51, 49, 52, 50, 53}, 15, 16},
    {2, 18, "Installation Fatigue Constants", Transition::None, {72, 68, 69, 70, 71}, 20, -1},
    {2, 19, "Installation Fatigue Constants", Transition::Outer, {77, 73, 74, 75, 76}, 21, -1},
    {2, 20, "Installation Fatigue Constants", Transition::Inner, {82, 78, 79, 80, 81}, 22, -1},
    {2, 21, "Reeling Fatigue Constants", Transition::None, {-1, -1, -1, 66, 67}, 19, -1},
    {3, 25, "Service Fatigue Constants", Transition::None, {95, 91, 92, 93, 94}, 28, -1},
    {3, 26, "Service Fatigue Constants", Transition::Outer, {100, 96, 97, 98, 99}, 25, -1},
    {3, 27, "Service Fatigue Constants", Transition::Inner, {105, 101, 102, 103, 104}, 23, -1},
    {4, 33, "Reeling Fatigue Constants", Transition::None, {-1, -1, -1, 364, 365}, 30, 32},
    {5, 48, "Ratcheting Fatigue Constants", Transition::None, {407, 405, 408, 406, 409}, 41, 43},
    {5, 49, "Ratcheting Fatigue Constants", Transition::Outer, {412, 410, 413, 411, 414}, 46, 45},
    {5, 50, "Ratcheting Fatigue Constants", Transition::Inner, {417, 415, 418, 416, 419}, 48, 47},
    {6, 37, "Reeling Fatigue Constants", Transition::None, {-1, -1, -1, 116, 117}, 31, -1},
    {7, 55, "Ratcheting Fatigue Constants", Transition::None, {380, 378, 381, 379, 382}, 52, -1},
    {7, 56, "Ratcheting Fatigue Constants", Transition::Outer, {385, 383, 386, 384, 387}, 49, -1},
    {7, 57, "Ratcheting Fatigue Constants", Transition::Inner, {390, 388, 391, 389, 392}, 42, -1},
};

// A pre-strained curve: the choice frame with its pair and yield box, the definition frame with its
// pair, Ramberg-Osgood boxes and plot button (its grid is among the grids below).
struct PreStrainedSet {
    int page;
    int choiceFrame;
    int choiceFirst;
    int yieldBox;
    int definitionFrame;
    int definitionFirst;
    std::array<int, 3> ro;
    int plotButton;
};
constexpr PreStrainedSet kPreStrainedSets[] = {
    {0, 74, 36, 434, 73, 34, {435, 436, 437}, 113},
    {4, 68, 6, 430, 69, 4, {431, 432, 433}, 112},
    {5, 77, 46, 438, 76, 44, {439, 440, 441}, 214},
};

// The curve frame and the page of each grid, StressStrainCrv_DBG(0..14).
constexpr std::array<int, 15> kCurveFrames{0, 1, 14, 22, 28, 46, 32, 51, 38, 60, 39, 64, 70, 72, 75};
constexpr std::array<int, 15> kGridPages{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 4, 0, 5};

QGroupBox* framed(InputScreen& s, QWidget* parent, int index, const QString& caption, QLayout* layout)
{
    QGroupBox* frame = s.addFrame(parent, ctl::kFrame, index, caption);
    frame->setLayout(layout);
    return frame;
}

// A value box with its caption and unit labels on one row of `grid`.
void addBoxRow(InputScreen& s, QWidget* container, QGridLayout* grid, int code, const QString& caption)
{
    if (code < 0) {
        return;
    }
    const auto box = findTextBox(3, code);
    QLineEdit* edit = s.addTextBox(container, code, box ? box->tag : 0, caption);
    edit->setMaximumWidth(110);
    const int row = grid->rowCount();
    grid->addWidget(s.control(ctl::kDimLabel, code), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(s.control(ctl::kDimUnit, code), row, 2);
}

// A pair of option buttons in a container of their own, so that each pair is one choice.
void addPair(InputScreen& s, QWidget* container, QLayout* into, QLatin1String array, int first, const char* caption0,
             const char* caption1)
{
    auto* pair = new QWidget(container);
    auto* layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(s.addOption(pair, array, first, QString::fromLatin1(caption0)));
    layout->addWidget(s.addOption(pair, array, first + 1, QString::fromLatin1(caption1)));
    layout->addStretch();
    into->addWidget(pair);
}

QGridLayout* gridLayout()
{
    auto* grid = new QGridLayout;
    grid->setColumnStretch(3, 1);
    return grid;
}

// A page with its three columns: material data (and the pre-strained choice), curves, fatigue constants.
struct PageColumns {
    QGroupBox* page = nullptr;
    QVBoxLayout* data = nullptr;
    QVBoxLayout* curves = nullptr;
    QVBoxLayout* fatigue = nullptr;
};
using Pages = std::array<PageColumns, kPageCount>;

// The page options and the pages, each below them.
Pages buildPages(InputScreen& s)
{
    auto* options = s.addFrame(&s, ctl::kDisplayOptFrame, 0, QStringLiteral("Display Material Inputs"));
    options->setGeometry(twipsToPixels(s, 120), twipsToPixels(s, 60), twipsToPixels(s, 6600),
                         twipsToPixels(s, 225 + 255 * kPageCount + 30));
    auto* note = s.addLabel(&s, ctl::kEquationNoteLbl, 0);
    note->setGeometry(options->geometry().right() + twipsToPixels(s, 240), options->y() + twipsToPixels(s, 120),
                      twipsToPixels(s, 7200), twipsToPixels(s, 300));
    Pages pages;
    for (int p = 0; p < kPageCount; ++p) {
        auto* option = s.addOption(options, ctl::kDisplayOpt, p, QString::fromLatin1(kPageCaptions[p].option));
        option->setGeometry(twipsToPixels(s, 120), twipsToPixels(s, 225 + 255 * p), twipsToPixels(s, 6360),
                            twipsToPixels(s, 255));
        PageColumns& page = pages[static_cast<std::size_t>(p)];
        page.page = s.addFrame(&s, ctl::kMaterialFrame, p, QString::fromLatin1(kPageCaptions[p].caption));
        page.page->move(options->x(), options->geometry().bottom() + twipsToPixels(s, 45));
        auto* columns = new QHBoxLayout(page.page);
        for (QVBoxLayout** column : {&page.data, &page.curves, &page.fatigue}) {
            *column = new QVBoxLayout;
            columns->addLayout(*column);
        }
        columns->setStretch(1, 1);
    }
    return pages;
}

// Material data, stress-strain definition and J-R curve of every page.
void buildMaterialData(InputScreen& s, Pages& pages)
{
    for (int p = 0; p < kPageCount; ++p) {
        const DataSet& d = kDataSets[p];
        QGroupBox* page = pages[static_cast<std::size_t>(p)].page;
        auto* dataLayout = new QVBoxLayout;
        QGroupBox* data = framed(s, page, d.dataFrame, QStringLiteral("Material Data"), dataLayout);
        auto* tensile = gridLayout();
        for (std::size_t k = 0; k < d.tensile.size(); ++k) {
            addBoxRow(s, data, tensile, d.tensile[k], QString::fromLatin1(kTensileCaptions[k]));
        }
        dataLayout->addLayout(tensile);

        auto* definitionLayout = new QVBoxLayout;
        QGroupBox* definition = framed(s, data, d.definitionFrame,
                                       QStringLiteral("Monotonic True Stress-strain Definition"), definitionLayout);
        addPair(s, definition, definitionLayout, d.definitionArray, d.definitionFirst,
                "Ramberg-Osgood Equation: Constants", "Tabular Values");
        auto* ro = gridLayout();
        for (std::size_t k = 0; k < d.ro.size(); ++k) {
            addBoxRow(s, definition, ro, d.ro[k], QString::fromLatin1(kROCaptions[k]));
        }
        definitionLayout->addLayout(ro);
        definitionLayout->addWidget(s.addButton(definition, ctl::kCmdBtn, d.stressStrainButton,
                                                QStringLiteral("Plot True Stress-strain Curve")));
        dataLayout->addWidget(definition);

        if (d.jrFrame >= 0) {
            auto* jrLayout = new QVBoxLayout;
            QGroupBox* jr = framed(s, data, d.jrFrame, QStringLiteral("JR-Curve"), jrLayout);
            addPair(s, jr, jrLayout, d.jrArray, d.jrFirst, "Bilinear", "Power Law");
            auto* boxes = gridLayout();
            for (std::size_t k = 0; k < d.jr.size(); ++k) {
                addBoxRow(s, jr, boxes, d.jr[k], QString::fromLatin1(kJRCaptions[k]));
            }
            jrLayout->addLayout(boxes);
            jrLayout->addWidget(s.addButton(jr, ctl::kCmdBtn, d.jrButton, QStringLiteral("Plot JR Curve")));
            dataLayout->addWidget(jr);
        }
        dataLayout->addStretch();
        pages[static_cast<std::size_t>(p)].data->addWidget(data);
    }
}

// The fatigue crack-growth constants of pages 0..7.
void buildFatigueFrames(InputScreen& s, Pages& pages)
{
    for (const FatigueSet& f : kFatigueSets) {
        QGroupBox* page = pages[static_cast<std::size_t>(f.page)].page;
        auto* layout = new QVBoxLayout;
        QGroupBox* frame = framed(s, page, f.frame, QString::fromLatin1(f.caption), layout);
        if (f.transition != Transition::None) {
            layout->addWidget(new QLabel(f.transition == Transition::Outer
                                             ? QStringLiteral("After Transistion to Outer Pipe Surface")
                                             : QStringLiteral("After Transistion to Inner Pipe Surface"),
                                         frame));
        }
        auto* boxes = gridLayout();
        if (f.boxes[0] >= 0) {
            addBoxRow(s, frame, boxes, f.boxes[0], QStringLiteral("Threshold:"));
            boxes->addWidget(new QLabel(QStringLiteral("Low Range"), frame), boxes->rowCount(), 0);
            addBoxRow(s, frame, boxes, f.boxes[1], QStringLiteral("A:"));
            addBoxRow(s, frame, boxes, f.boxes[2], QStringLiteral("n:"));
            boxes->addWidget(new QLabel(QStringLiteral("High Range"), frame), boxes->rowCount(), 0);
            addBoxRow(s, frame, boxes, f.boxes[3], QStringLiteral("A:"));
            addBoxRow(s, frame, boxes, f.boxes[4], QStringLiteral("n:"));
        } else {
            addBoxRow(s, frame, boxes, f.boxes[3], QStringLiteral("C:"));
            addBoxRow(s, frame, boxes, f.boxes[4], QStringLiteral("m:"));
        }
        layout->addLayout(boxes);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(s.addButton(frame, ctl::kCmdBtn, f.plotButton, QStringLiteral("Plot da/dN versus Delta K")));
        if (f.libraryButton >= 0) {
            buttons->addWidget(
                s.addButton(frame, ctl::kCmdBtn, f.libraryButton, QStringLiteral("Choose From Library")));
        }
        layout->addLayout(buttons);
        pages[static_cast<std::size_t>(f.page)].fatigue->addWidget(frame);
    }
}

// The monotonic or pre-strained choice and the pre-strained definition of pages 0, 4 and 5.
void buildPreStrainedCurves(InputScreen& s, Pages& pages)
{
    for (const PreStrainedSet& ps : kPreStrainedSets) {
        QGroupBox* page = pages[static_cast<std::size_t>(ps.page)].page;
        auto* choiceLayout = new QVBoxLayout;
        QGroupBox* choice =
            framed(s, page, ps.choiceFrame, QStringLiteral("Choose Monotonic or Pre-Strained Tensile Stress-Strain"),
                   choiceLayout);
        addPair(s, choice, choiceLayout, ctl::kStressDefReelOpt, ps.choiceFirst, "Monotonic",
                "Pre-Strained, provide data:");
        choiceLayout->addWidget(new QLabel(QStringLiteral("for 2nd and subsequent reel steps:"), choice));
        auto* yield = gridLayout();
        addBoxRow(s, choice, yield, ps.yieldBox, QStringLiteral("Pre-Strained Yield Stress:"));
        choiceLayout->addLayout(yield);

        auto* definitionLayout = new QVBoxLayout;
        QGroupBox* definition = framed(s, page, ps.definitionFrame,
                                       QStringLiteral("Pre-Strained Stress-strain Definition"), definitionLayout);
        addPair(s, definition, definitionLayout, ctl::kStressDefReelOpt, ps.definitionFirst,
                "Ramberg-Osgood Equation: Constants", "Tabular Values");
        auto* ro = gridLayout();
        for (std::size_t k = 0; k < ps.ro.size(); ++k) {
            addBoxRow(s, definition, ro, ps.ro[k], QString::fromLatin1(kROCaptions[k]));
        }
        definitionLayout->addLayout(ro);
        definitionLayout->addWidget(s.addButton(definition, ctl::kCmdBtn, ps.plotButton,
                                                QStringLiteral("Plot Pre-Strained Stress-strain Curve")));
        pages[static_cast<std::size_t>(ps.page)].data->addWidget(choice);
        pages[static_cast<std::size_t>(ps.page)].data->addWidget(definition);
    }
}

}  // namespace

Material_Frm::Material_Frm(AppState& app, CorvaneLibrary& library, ScreenHost* host, GridPanelServices services,
                           QWidget* parent)
    : InputScreen(app, 3, host, parent), library_(library)
{
    setUp(services);
}

void Material_Frm::setUp(GridPanelServices services)
{
    services_ = services;
    if (!services_.clipboard) {
        clipboard_ = std::make_unique<SystemClipboard>();
        services_.clipboard = clipboard_.get();
    }
    if (!services_.dialog) {
        dialog_ = std::make_unique<FileCommonDialog>(this);
        services_.dialog = dialog_.get();
    }
    services_.form = this;
    showModal = [](QDialog& dialog) { dialog.exec(); };
    build();
}

Material_Frm::~Material_Frm() = default;

GridPanel* Material_Frm::gridPanel(int k) const
{
    const auto found = panels_.find(k);
    return found == panels_.end() ? nullptr : found->second;
}

void Material_Frm::commitGridEdits()
{
    for (const auto& [grid, panel] : panels_) {
        panel->commitEdit();
    }
}

void Material_Frm::build()
{
    Pages pages = buildPages(*this);
    buildMaterialData(*this, pages);
    buildFatigueFrames(*this, pages);
    buildPreStrainedCurves(*this, pages);

    // The stress-strain grids, each in its curve frame with its marker label.
    for (std::size_t k = 0; k < kCurveFrames.size(); ++k) {
        const int grid = static_cast<int>(k);
        const PageColumns& page = pages[static_cast<std::size_t>(kGridPages[k])];
        auto* layout = new QVBoxLayout;
        QGroupBox* frame = framed(*this, page.page, kCurveFrames[k],
                                  grid < kPageCount ? QStringLiteral("Monotonic True Stress-strain Curve")
                                                    : QStringLiteral("Pre-Strained Stress-strain Curve"),
                                  layout);
        QLabel* marker = addLabel(frame, ctl::kPSIVLbl, kCurveFrames[k]);
        marker->setProperty("Tag", QStringLiteral("n/a"));
        marker->hide();
        layout->addWidget(marker);
        auto* panel = new GridPanel(app(), *gridCommandEntry(3, grid), services_, frame);
        panel->setMinimumSize(420, 260);
        panel->setDragRowStore(&dragRow_);
        panel->setMarker([marker](std::int32_t colour) { setForeColour(marker, static_cast<quint32>(colour)); });
        registerControl(ctl::kStressStrainCrvDBG, grid, panel);
        panels_[grid] = panel;
        layout->addWidget(panel);
        // The shared model of the table carries the captions the configuration completes with units.
        tableModel(panel->entry().table)->setColumnCaptions(panel->columnCaptions());
        page.curves->addWidget(frame);
    }
    // The reeling page is the first that option 3 shows, but its toughness does not enter the critical size.
    reelingPageNote_ = new QLabel(QStringLiteral("Option 3 takes its toughness Kmat from the page \"Critical Crack "
                                                 "(No Tearing)\"; the data of this page serve the residual stress "
                                                 "that reeling leaves (Reeling History)."),
                                  pages[static_cast<std::size_t>(kReelingPage)].page);
    reelingPageNote_->setWordWrap(true);
    reelingPageNote_->setMaximumWidth(420);
    reelingPageNote_->hide();
    pages[static_cast<std::size_t>(kReelingPage)].data->insertWidget(0, reelingPageNote_);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (QVBoxLayout* column : {pages[p].data, pages[p].curves, pages[p].fatigue}) {
            column->addStretch();
        }
        pages[p].page->adjustSize();
        pages[p].page->setVisible(p == 0);
    }

    for (int b = 0; b < 4; ++b) {
        addVariableButton(this, b);
    }
    QScrollBar* bar = addScrollBar();
    bar->resize(bar->sizeHint().width(), bar->height());

    setOptionHandler(ctl::kDisplayOpt, [this](int page) { showPage(page); });
    for (const MaterialOptionPair& pair : materialOptionPairs()) {
        const QString array = pair.array;
        setOptionHandler(array, [this, array](int index) {
            optionHandled_ = true;
            if (const auto effects = materialOptionClick(this->app(), array, index)) {
                applyOptionEffects(*effects);
            }
        });
        // A click on the chosen button changes no selection, yet re-applies its choice.
        for (int index : {pair.first, pair.first + 1}) {
            auto* button = controlAs<QRadioButton>(array, index);
            connect(button, &QRadioButton::pressed, this, [this] { optionHandled_ = false; });
            connect(button, &QRadioButton::clicked, this, [this, array, index] {
                if (!optionHandled_) {
                    runOptionHandler(array, index);
                }
            });
        }
    }
    for (int index : indicesOf(ctl::kCmdBtn)) {
        connect(controlAs<QPushButton>(ctl::kCmdBtn, index), &QPushButton::clicked, this,
                [this, index] { clickCommand(index); });
    }
}

void Material_Frm::showPage(int page)
{
    for (int k : indicesOf(ctl::kMaterialFrame)) {
        control(ctl::kMaterialFrame, k)->setVisible(k == page);
    }
    if (QWidget* note = control(ctl::kEquationNoteLbl, 0)) {
        note->setVisible(equationNoteShown(page));
    }
    if (reelingPageNote_) {
        reelingPageNote_->setVisible(page == kReelingPage && app().stores.integers[CORVANE_I02_ioption] == 3);
    }
    PlaceIndependentVariableMarkers(app(), *this);
    layoutScreen();
    if (QWidget* bar = control(ctl::kVScroll1, 0); bar && ownVisible(bar)) {
        bar->setFocus(Qt::OtherFocusReason);
    }
}

void Material_Frm::setGridSetEnabled(int grid, bool on)
{
    if (grid < 0 || grid >= static_cast<int>(kCurveFrames.size())) {
        return;
    }
    if (QWidget* frame = control(ctl::kFrame, kCurveFrames[static_cast<std::size_t>(grid)])) {
        frame->setEnabled(on);
    }
    if (GridPanel* panel = gridPanel(grid)) {
        panel->setEnabled(on);
    }
}

void Material_Frm::applyOptionEffects(const MaterialOptionEffects& effects)
{
    for (const MaterialControlState& state : effects.states) {
        switch (state.control) {
        case MaterialControl::Box:
            for (const QLatin1String array : {ctl::kDimText, ctl::kDimLabel, ctl::kDimUnit}) {
                if (QWidget* c = control(array, state.index)) {
                    c->setEnabled(state.enabled);
                }
            }
            break;
        case MaterialControl::GridSet:
            setGridSetEnabled(state.index, state.enabled);
            break;
        case MaterialControl::Frame:
            if (QWidget* frame = control(ctl::kFrame, state.index)) {
                frame->setEnabled(state.enabled);
            }
            break;
        case MaterialControl::ReelOption:
            if (QWidget* option = control(ctl::kStressDefReelOpt, state.index)) {
                option->setEnabled(state.enabled);
            }
            break;
        }
    }
    if (effects.placeMarkers) {
        PlaceIndependentVariableMarkers(app(), *this);
    }
}

void Material_Frm::clickCommand(int index)
{
    switch (materialCommand(index)) {
    case MaterialCommand::None:
        return;
    case MaterialCommand::LibraryChoice:
        chooseFromLibrary(index);
        return;
    case MaterialCommand::JRPlot:
        // The secondary slots' descriptions and the variable buttons' pictures, without the dialog.
        ShowVariableValuesDialog(app(), 1, *this, false);
        [[fallthrough]];
    default:
        if (const auto plot = BuildMaterialPlot(app(), library_, index)) {
            host().showLinePlot(*plot, kMaterialPlotHelp);
        }
        return;
    }
}

void Material_Frm::chooseFromLibrary(int index)
{
    if (!app().lookup) {
        return;
    }
    LibraryFrm* library = host().keptDialogs() ? host().keptDialogs()->fatigueLibrary() : nullptr;
    if (!library) {
        if (!libraryFrm_) {
            libraryFrm_ = std::make_unique<LibraryFrm>(*app().lookup, this);
        }
        library = libraryFrm_.get();
    }
    // Its Help shows the topic of the plot and library commands.
    library->helpRequested = [this] { host().showHelp(this, kMaterialPlotHelp); };
    QString selection;
    library->choose(selection, showModal);
    const auto texts = fatigueLibraryConstants(app(), index, selection);
    if (!texts) {
        return;
    }
    // Each box stores its new text as an edit, then is checked as when the user leaves it.
    for (const LibraryBoxText& t : *texts) {
        if (auto* box = controlAs<QLineEdit>(ctl::kDimText, t.box)) {
            box->setText(t.text);
        }
    }
    for (const LibraryBoxText& t : *texts) {
        QString none;
        ValidateControl(app(), static_cast<std::int16_t>(t.box), this, 3, none, false);
    }
}

void Material_Frm::syncGridCaptions()
{
    for (const auto& [grid, panel] : panels_) {
        GridTableModel* shared = tableModel(panel->entry().table);
        GridTableModel& own = panel->model();
        for (int c = 0; c < own.columnCount(); ++c) {
            if (!shared->columnCaption(c).isEmpty()) {
                own.setColumnCaption(c, shared->columnCaption(c));
            }
            own.setColumnLocked(c, shared->columnLocked(c));
            const auto [fore, back] = shared->columnColours(c);
            own.setColumnColours(c, fore, back);
        }
        panel->rebind();
    }
}

void Material_Frm::activate()
{
    InputScreen::activate();
    syncGridCaptions();
}

}  // namespace corvane
