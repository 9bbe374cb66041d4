// The Geometry screen: built from its own controls and configured from the shipped database, its option
// buttons and what they switch, the crack grid's columns and cell edits, the h-L chart and the three
// dialogs it opens.
#include "screens_fixture.hpp"
#include "corvane.h"
#include "screens/dialog_names.hpp"
#include "support/named_child.hpp"

#include "calc/corvane_library.hpp"
#include "model/control_names.hpp"
#include "model/grid_table_model.hpp"
#include "screens/geometry_frm.hpp"
#include "screens/scf_equation.hpp"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace corvane_test {
namespace {

using namespace corvane;

constexpr DayCount kEarlier = 45000.5;

// Keeps the pop-up charts the screen asks for.
class PlotHost : public ScreenHost {
public:
    void showLinePlot(const LinePlot& plot, int helpContext) override
    {
        plots.push_back(plot);
        helpContexts.push_back(helpContext);
    }
    std::vector<LinePlot> plots;
    std::vector<int> helpContexts;
};

class GeometryFrmTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        app.stores.integers[CORVANE_I02_ioption] = 1;  // service fatigue
        app.stores.integers[CORVANE_I04_NFAD_control] = 1;  // FAD output on
        app.VarCodeByIdx[5] = 6;     // the initial-crack table as the primary variable: 100 rows
        app.stores.VARIDX = {5, 0, 0};
        auto& p = app.stores.properties;
        p[69] = u"323.9"_qs;
        p[67] = u"20"_qs;
        p[101] = u"3"_qs;
        p[70] = u"4"_qs;
        p[270] = u"25"_qs;
        p[271] = u"2"_qs;
        p[46] = u"1"_qs;
        p[272] = u"1"_qs;
        p[44] = u"20"_qs;
        p[45] = u"10"_qs;
        app.stores.integers[CORVANE_I67_NWeld_Geometry] = 2;
        app.stores.integers[CORVANE_I68_NFlaw_Growth] = 3;
        app.stores.integers[CORVANE_I11_nccode] = 4;
        setRows(GridId::InitCrackGrid, {{"2", "20", "0.1", "FADPlt:20"}, {"3", "30", "0.1", "FADPlt:30"}});
    }

    // The screen, loaded as the main window loads it; its dialogs are driven by `drive`.
    Geometry_Frm& screen()
    {
        if (!screen_) {
            GeometryServices services;
            services.library = &library;
            services.clipboard = &clipboard;
            services.fileDialog = &files;
            services.showModal = [this](QDialog& dialog) {
                dialog.show();
                ++dialogsShown;
                if (drive) {
                    drive(dialog);
                }
                dialog.hide();
            };
            screen_ = std::make_unique<Geometry_Frm>(app, &host, services);
            screen_->resize(1200, 800);
            screen_->loadScreen();
        }
        return *screen_;
    }

    QRadioButton* option(const QString& array, int index) { return screen().controlAs<QRadioButton>(array, index); }
    bool columnHidden(int column) { return screen().crackGrid().view()->isColumnHidden(column); }
    bool columnLocked(int column) { return screen().crackGrid().model().columnLocked(column); }
    bool on(const QString& array, int index) { return ownEnabled(screen().control(array, index)); }

    SharedCorvaneLibrary library{{QFileInfo(QStringLiteral(CORVANE_SHARED_LIBRARY_PATH)).absolutePath()}};
    PlotHost host;
    std::function<void(QDialog&)> drive;
    int dialogsShown = 0;
    std::unique_ptr<Geometry_Frm> screen_;
};

TEST_F(GeometryFrmTest, BuiltConfiguredAndRendered)
{
    app.DataChanged = kEarlier;
    Geometry_Frm& s = screen();
    // Every ControlsInfo row of the screen found its control: no database report.
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    EXPECT_TRUE(app.GeometryLoaded);
    EXPECT_EQ(app.HelpContextId, 500);
    EXPECT_EQ(app.DataChanged, kEarlier);  // showing the scenario is no edit
    EXPECT_EQ(s.windowTitle(), u"Geometry"_qs);

    EXPECT_EQ(s.box(0)->text(), u"323.9"_qs);
    EXPECT_EQ(s.box(4)->text(), u"3"_qs);
    EXPECT_EQ(s.box(5)->text(), u"2"_qs);
    EXPECT_EQ(s.controlAs<QLabel>(ctl::kDimLabel, 1)->text(), u"Wall Thickness (base pipe), t"_qs);
    EXPECT_EQ(s.controlAs<QLabel>(ctl::kDimUnit, 0)->text(), u"mm"_qs);
    EXPECT_EQ(option(ctl::kOffsetOpt, 1)->text(), u"Flaw Offset Near Surface at ID"_qs);
    EXPECT_TRUE(option(ctl::kCLOpt, 0)->isChecked());
    EXPECT_EQ(s.crackPicture(), crackLocationPicture(0));
    EXPECT_EQ(s.weldGeometryPictureShown(), weldGeometryPicture(2));
    EXPECT_EQ(s.pathsPicture(), weldPathsPicture(1));
    EXPECT_EQ(s.crackGrid().model().columnCaption(1), u"Crack Length, L (mm)"_qs);
    EXPECT_EQ(s.crackGrid().model().rowCount(), 2);
    for (int code : {4, 5, 8, 9}) {
        EXPECT_FALSE(on(ctl::kDimText, code)) << code;
    }

    const QImage image = corvane::test::renderWindow(s, QSize(1200, 800), u"geometry_screen"_qs);
    EXPECT_TRUE(corvane::test::showsDrawing(image));
    const QStringList buttons = corvane::test::buttonCaptions(s);
    for (const char* caption : {"Plot h - &L", "Select Weld Flaw Growth Path", "Select Weld Geometry",
                                "See Equation and Enter Data", "&Add Row", "&Import From File", "Inside Surface of Pipe",
                                "Through - Wall", "Clad Pipe", "Calculate Value:"}) {
        EXPECT_TRUE(buttons.contains(QString::fromLatin1(caption))) << caption;
    }
    for (const QLatin1String array : {ctl::kPicture1, ctl::kWeldPic, ctl::kPicture2, ctl::kInitCrackDBG}) {
        EXPECT_TRUE(s.control(array, 0)->isVisible()) << array.data();
    }
    // The crack-location picture keeps its proportions inside the free area beside the left column.
    const QWidget* picture = s.control(ctl::kPicture1, 0);
    const QWidget* weldPaths = s.control(ctl::kWeldPic, 0);
    EXPECT_LT(picture->geometry().right(), weldPaths->geometry().left());
    EXPECT_NEAR(double(picture->height()) / picture->width(), 300.0 / 340.0, 0.02);
}

TEST_F(GeometryFrmTest, CrackLocationSwitchesTheOffsetAndTheCrackColumns)
{
    struct Case {
        int option, fad, location;
        int code;
        bool offset, heightShown, labelShown;
    };
    const Case cases[] = {
        {1, 1, 0, 4, false, true, true},  {1, 1, 1, 3, false, true, true},  {1, 0, 2, 7, true, true, false},
        {1, 1, 3, 8, false, false, true}, {3, 1, 0, 4, false, false, true}, {8, 1, 1, 3, false, false, true},
        {9, 0, 2, 7, true, false, false}, {12, 1, 0, 4, false, false, true}, {13, 1, 0, 4, false, false, true},
        {15, 1, 1, 3, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << ", FAD " << c.fad << ", location " << c.location);
        app.stores.integers[CORVANE_I02_ioption] = static_cast<std::int16_t>(c.option);
        app.stores.integers[CORVANE_I04_NFAD_control] = static_cast<std::int16_t>(c.fad);
        app.stores.CLOPT = static_cast<std::int16_t>(c.location);
        screen().activate();
        EXPECT_TRUE(option(ctl::kCLOpt, c.location)->isChecked());
        EXPECT_EQ(app.stores.integers[CORVANE_I11_nccode], c.code);
        for (const QLatin1String array : {ctl::kDimText, ctl::kDimLabel, ctl::kDimUnit}) {
            EXPECT_EQ(on(array, 3), c.offset) << array.data();
        }
        EXPECT_EQ(on(ctl::kOffsetOpt, 0), c.offset);
        EXPECT_EQ(on(ctl::kOffsetOpt, 1), c.offset);
        for (int column : {0, 2}) {
            EXPECT_EQ(columnHidden(column), !c.heightShown) << column;
            EXPECT_EQ(columnLocked(column), !c.heightShown) << column;
        }
        EXPECT_FALSE(columnHidden(1));
        EXPECT_EQ(columnHidden(3), !c.labelShown);
        EXPECT_EQ(screen().crackPicture(), crackLocationPicture(c.location));
    }
    // The hidden heights were kept: a surface location shows them again.
    app.stores.integers[CORVANE_I02_ioption] = 1;
    screen().activate();
    option(ctl::kCLOpt, 1)->click();
    EXPECT_FALSE(columnHidden(0));
    EXPECT_EQ(app.grids[GridId::InitCrackGrid].text(1, 0), u"3"_qs);
    // The offset and its side keep their values while disabled.
    EXPECT_EQ(app.stores.properties[CORVANE_P70_yyyshift], u"4"_qs);
}

TEST_F(GeometryFrmTest, ChoosingTheSelectedLocationAgainReappliesItWithoutAnEdit)
{
    Geometry_Frm& s = screen();
    app.DataChanged = kEarlier;
    s.crackGrid().view()->setColumnHidden(3, true);
    option(ctl::kCLOpt, 0)->click();  // already selected
    EXPECT_FALSE(columnHidden(3));
    EXPECT_EQ(app.DataChanged, kEarlier);

    option(ctl::kCLOpt, 2)->click();
    option(ctl::kOffsetOpt, 1)->click();
    EXPECT_EQ(app.stores.integers[CORVANE_I32_Nembedded], 1);
    option(ctl::kCLOpt, 3)->click();
    EXPECT_GT(app.DataChanged, kEarlier);
    EXPECT_TRUE(option(ctl::kOffsetOpt, 1)->isChecked());  // the offset side is a choice of its own
    EXPECT_EQ(app.stores.CLOPT, 3);
    EXPECT_EQ(s.pathsPicture(), weldPathsPicture(2));  // a through-wall flaw grows from the cap side
}

TEST_F(GeometryFrmTest, CladdingAndBendScfModeSwitchTheirInputsAndKeepTheValues)
{
    Geometry_Frm& s = screen();
    option(ctl::kCladOpt, 1)->click();
    EXPECT_EQ(app.stores.integers[CORVANE_I34_Nclad], 1);
    for (const QLatin1String array : {ctl::kDimText, ctl::kDimLabel, ctl::kDimUnit}) {
        EXPECT_TRUE(on(array, 2)) << array.data();
    }
    EXPECT_TRUE(on(ctl::kCladLbl, 1));
    option(ctl::kCladOpt, 0)->click();
    EXPECT_EQ(app.stores.integers[CORVANE_I34_Nclad], 0);
    EXPECT_FALSE(on(ctl::kDimText, 2));
    EXPECT_FALSE(on(ctl::kCladLbl, 1));
    EXPECT_EQ(app.stores.properties[CORVANE_P101_ttclad], u"3"_qs);
    EXPECT_EQ(s.box(2)->text(), u"3.0"_qs);

    for (const bool specify : {false, true}) {
        SCOPED_TRACE(specify);
        option(ctl::kStressOpt, specify ? 0 : 1)->click();
        EXPECT_EQ(app.stores.integers[CORVANE_I64_Nbend], specify ? 0 : 1);
        for (int code : {6, 7}) {
            EXPECT_EQ(on(ctl::kDimText, code), specify);
            EXPECT_EQ(on(ctl::kDimLabel, code), specify);
        }
        EXPECT_EQ(on(ctl::kShowSCFFormBtn, 0), !specify);
        for (int code : {8, 9}) {
            EXPECT_EQ(on(ctl::kDimLabel, code), !specify);
            EXPECT_EQ(on(ctl::kDimUnit, code), !specify);
            EXPECT_FALSE(on(ctl::kDimText, code));
        }
    }
}

TEST_F(GeometryFrmTest, ThePathDialogGetsTheFlawsPathSet)
{
    struct Case {
        int location, side;
        const char* set;
    };
    // Crack codes 4, 7 near the root, 7 near the cap, 3, 8.
    const Case cases[] = {{0, 0, "1"}, {2, 1, "1"}, {2, 0, "2"}, {1, 1, "2"}, {3, 1, "2"}};
    Geometry_Frm& s = screen();
    for (const Case& c : cases) {
        option(ctl::kCLOpt, c.location)->click();
        app.stores.integers[CORVANE_I32_Nembedded] = static_cast<std::int16_t>(c.side);
        drive = [](QDialog& d) { named<QPushButton>(static_cast<WeldPathFrm&>(d), dialog_names::kOk)->click(); };
        s.WeldBtn_Click(0);
        EXPECT_EQ(named<QLineEdit>(s.weldPathDialog(), dialog_names::kPathSet)->text(), QString::fromLatin1(c.set)) << c.location << "/" << c.side;
    }
    EXPECT_TRUE(messages().isEmpty());

    // No crack location stored: the message, then the dialog with its earlier set; its choice is taken.
    app.stores.integers[CORVANE_I11_nccode] = 0;
    app.stores.integers[CORVANE_I32_Nembedded] = 0;
    drive = [](QDialog& d) {
        auto& path = static_cast<WeldPathFrm&>(d);
        path.option(5)->click();
        named<QPushButton>(path, dialog_names::kOk)->click();
    };
    const int shown = dialogsShown;
    s.controlAs<QPushButton>(ctl::kWeldBtn, 0)->click();
    EXPECT_EQ(messages(), QStringList{u"Display criteria problem: int(11)= 0, int(32)= 0"_qs});
    EXPECT_EQ(dialogsShown, shown + 1);
    EXPECT_EQ(named<QLineEdit>(s.weldPathDialog(), dialog_names::kPathSet)->text(), u"2"_qs);
    EXPECT_EQ(s.box(4)->text(), u"5"_qs);
    EXPECT_EQ(app.stores.integers[CORVANE_I68_NFlaw_Growth], 5);
}

TEST_F(GeometryFrmTest, DialogsChooseTheWeldAndTheBendScfDataUnlessCancelled)
{
    Geometry_Frm& s = screen();
    const auto boxes = [&] {
        return QStringList{s.box(4)->text(), s.box(5)->text(), s.box(8)->text(), s.box(9)->text()};
    };
    const QStringList before = boxes();

    // Cancel (or the window's close button) in each dialog, after changing its choice.
    app.DataChanged = kEarlier;
    drive = [](QDialog& d) {
        if (auto* choice = qobject_cast<WeldChoiceDialog*>(&d)) {
            choice->option(4)->click();
            named<QPushButton>(*choice, dialog_names::kCancel)->click();
        } else if (auto* scf = qobject_cast<SCFEquation_frm*>(&d)) {
            scf->box(8)->setText(u"40"_qs);
            scf->close();
        }
    };
    s.WeldBtn_Click(0);
    s.controlAs<PictureButton>(ctl::kWeldPic, 1)->clicked();
    s.controlAs<QRadioButton>(ctl::kStressOpt, 1)->click();
    app.DataChanged = kEarlier;
    s.ShowSCFFormBtn_Click();
    EXPECT_EQ(boxes(), before);
    EXPECT_EQ(app.stores.integers[CORVANE_I67_NWeld_Geometry], 2);
    EXPECT_EQ(app.stores.properties[CORVANE_P270_Tthick], u"25"_qs);
    EXPECT_EQ(app.DataChanged, kEarlier);

    // OK takes the choices into the boxes and their stores.
    drive = [](QDialog& d) {
        if (auto* choice = qobject_cast<WeldChoiceDialog*>(&d)) {
            choice->option(4)->click();
            named<QPushButton>(*choice, dialog_names::kOk)->click();
        } else if (auto* scf = qobject_cast<SCFEquation_frm*>(&d)) {
            scf->box(9)->setText(u"1.5"_qs);
            named<QPushButton>(*scf, dialog_names::kOk)->click();
        }
    };
    s.controlAs<QPushButton>(ctl::kWeldBtn, 1)->click();
    EXPECT_EQ(s.box(5)->text(), u"4"_qs);
    EXPECT_EQ(app.stores.integers[CORVANE_I67_NWeld_Geometry], 4);
    EXPECT_EQ(s.weldGeometryPictureShown(), weldGeometryPicture(4));
    EXPECT_GT(app.DataChanged, kEarlier);
    app.ResultsLoaded = true;
    app.ReCalcLbl = false;
    s.controlAs<QPushButton>(ctl::kShowSCFFormBtn, 0)->click();
    EXPECT_EQ(s.box(9)->text(), u"1.5"_qs);
    EXPECT_EQ(app.stores.properties[CORVANE_P271_delta], u"1.5"_qs);
    EXPECT_TRUE(app.ReCalcLbl);

    // A geometry number naming no picture shows none.
    s.box(5)->setText(u"0"_qs);
    EXPECT_EQ(s.weldGeometryPictureShown(), QString());
    s.box(5)->setText(u"-3"_qs);
    EXPECT_EQ(s.weldGeometryPictureShown(), weldGeometryPicture(1));
}

TEST_F(GeometryFrmTest, TheHLChartShowsTheCrackTable)
{
    Geometry_Frm& s = screen();
    auto* plot = s.controlAs<QPushButton>(ctl::kCmdBtn, 1);
    ASSERT_TRUE(plot->isEnabled());
    // A length still in the cell editor is stored first.
    GridPanel& grid = s.crackGrid();
    grid.view()->setCurrentIndex(grid.model().index(1, 1));
    grid.view()->edit(grid.model().index(1, 1));
    ASSERT_NE(grid.delegate().openEditor(), nullptr);
    grid.delegate().openEditor()->setText(u"35"_qs);
    plot->click();
    EXPECT_EQ(grid.delegate().openEditor(), nullptr);
    ASSERT_EQ(host.plots.size(), 1u);
    EXPECT_EQ(host.helpContexts[0], 503);
    EXPECT_EQ(host.plots[0].xTitle, u"Crack Length, L (mm)"_qs);
    EXPECT_EQ(host.plots[0].yTitle, u"Crack Height, h (mm)"_qs);
    EXPECT_EQ(host.plots[0].subTitle, u"Initial Crack Size Distribution"_qs);
    const GridTable& scratch = app.grids[GridId::ScratchGrid];
    ASSERT_EQ(scratch.rowCount(), 3);
    EXPECT_EQ(scratch.text(2, 0), u"35"_qs);
    EXPECT_EQ(scratch.text(2, 1), u"3"_qs);

    // An empty crack table: the series label row alone.
    app.grids[GridId::InitCrackGrid].redim(-1, -1);
    s.CmdBtn_Click(1);
    EXPECT_EQ(scratch.rowCount(), 1);
    EXPECT_EQ(scratch.text(0, 0), u"Crack Distribution"_qs);
}

TEST_F(GeometryFrmTest, CellEditsOfTheCrackGridFollowTheRowRules)
{
    setRows(GridId::InitCrackGrid, {{"", "", "", ""}, {"", "", "", ""}, {"", "", "", ""}, {"1", "9", "", ""}});
    Geometry_Frm& s = screen();
    GridPanel& grid = s.crackGrid();
    const GridTable& cracks = app.grids[GridId::InitCrackGrid];

    EXPECT_EQ(typeInCell(grid, 0, 1, u"12"_qs), nullptr);
    EXPECT_EQ(cracks.text(0, 3), u"FADPlt:12"_qs);
    EXPECT_EQ(typeInCell(grid, 0, 0, u"2"_qs), nullptr);
    EXPECT_EQ(typeInCell(grid, 0, 1, u"8"_qs), nullptr);
    EXPECT_EQ(cracks.text(0, 2), u"0.25"_qs);
    EXPECT_EQ(cracks.text(0, 3), u"FADPlt:12"_qs);  // a one-character length leaves the label
    EXPECT_EQ(app.stores.properties[CORVANE_P63_height], u"2"_qs);
    EXPECT_EQ(app.stores.properties[CORVANE_P64_twob], u"8"_qs);

    grid.view()->setCurrentIndex(grid.model().index(3, 0));
    EXPECT_EQ(app.stores.properties[CORVANE_P63_height], u"1"_qs);
    EXPECT_EQ(app.stores.properties[CORVANE_P64_twob], u"9"_qs);
    // The grid's marker: incomplete while rows 1 and 2 are empty.
    EXPECT_EQ(s.control(ctl::kPSIVLbl, 0)->property("ForeColor").toUInt(), 0x8080u);
}

}  // namespace
}  // namespace corvane_test
