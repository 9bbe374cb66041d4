// The Loads screen as built: its pages, boxes and grids from the screen's table, the option buttons
// re-fired at activation and clicked by the user, the enlarged reeling-strain picture, the scaled
// spectrum through the built library into the pop-up table, the residual-stress pictures dialog, and an
// offscreen rendering of every page and of the dialog.
#include "screen_build_fixture.hpp"
#include "corvane.h"
#include "screens/dialog_names.hpp"
#include "support/named_child.hpp"
#include "screens_fixture.hpp"

#include "model/analysis_options.hpp"
#include "model/control_names.hpp"
#include "model/grid_commands.hpp"
#include "model/loads_screen_table.hpp"
#include "screens/grid_panel.hpp"
#include "screens/loads_frm.hpp"

#include "calc/control_enabling.hpp"
#include "calc/corvane_library.hpp"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QSvgWidget>

using namespace corvane;

namespace corvane_test {
namespace {

constexpr DayCount kEarlier = 45000.5;

class TableHost : public RecordingHost {
public:
    void showScratchTable(const ScratchTableView& view) override { tables.push_back(view); }
    void showLinePlot(const LinePlot& plot, int help) override { plots.push_back({plot, help}); }
    std::vector<ScratchTableView> tables;
    std::vector<std::pair<LinePlot, int>> plots;
};

class LoadsFrmTest : public ScreensTest {
protected:
    // The screen under analysis option `option`, loaded as the main window loads it.
    Loads_Frm& load(int option)
    {
        app.stores.integers[CORVANE_I02_ioption] = static_cast<std::int16_t>(option);
        app.DataChanged = kEarlier;
        app.eventPump = [] { QCoreApplication::processEvents(); };  // as the main window installs it
        screen = std::make_unique<Loads_Frm>(app, library, &host);
        screen->showModal = [this](QDialog& dialog) { modalTitles << dialog.windowTitle(); };
        screen->resize(1200, 800);
        screen->loadScreen();
        return *screen;
    }

    template <class T = QWidget>
    T* at(const QString& array, int index) const
    {
        return screen->controlAs<T>(array, index);
    }
    std::int16_t& integer(int n) { return app.stores.integers[static_cast<std::size_t>(n)]; }

    TableHost host;
    SharedCorvaneLibrary library{{QFileInfo(QStringLiteral(CORVANE_SHARED_LIBRARY_PATH)).absolutePath()}};
    std::unique_ptr<Loads_Frm> screen;
    QStringList modalTitles;
};

TEST_F(LoadsFrmTest, TheTableBuildsEveryPageBoxAndGrid)
{
    load(2);
    for (const LoadsBox& b : loadsBoxes()) {
        SCOPED_TRACE(b.code);
        auto* box = at<QLineEdit>(ctl::kDimText, b.code);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->property("Tag").toString().toInt(), b.tag);
        EXPECT_EQ(at<QLabel>(ctl::kDimLabel, b.code)->text(), QString::fromLatin1(b.caption));
        // Each box stands on its own page.
        EXPECT_TRUE(at(ctl::kLoadingFrame, b.page)->isAncestorOf(box));
    }
    for (const auto& [code, tag] : {std::pair{12, -7}, std::pair{33, -69}, std::pair{43, 273}}) {
        EXPECT_EQ(at(ctl::kDimText, code)->property("Tag").toString(), QString::number(tag));
    }
    EXPECT_EQ(screen->countOf(ctl::kLoadingFrame), 7);
    EXPECT_EQ(at<QRadioButton>(ctl::kDisplayOpt, 4)->text(), QStringLiteral("Load Capacity"));

    // Each option button's container holds its pair and nothing else that a selection could switch off
    // (the page options: their seven).
    for (QRadioButton* option : screen->findChildren<QRadioButton*>()) {
        const QString array = option->property("ControlArray").toString();
        const auto mates = option->parentWidget()->findChildren<QRadioButton*>();
        for (QRadioButton* mate : mates) {
            EXPECT_EQ(mate->property("ControlArray").toString(), array) << option->objectName().toStdString();
        }
        EXPECT_EQ(mates.size(), array == ctl::kDisplayOpt ? 7 : 2) << option->objectName().toStdString();
    }

    // Eleven grids, each over its table; the four residual-stress grids show one model of one table.
    for (int k = 0; k <= 10; ++k) {
        SCOPED_TRACE(k);
        auto* grid = at<QTableView>(ctl::kServiceSpecDBG, k);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->model(), screen->tableModel(gridCommandEntry(2, k)->table));
        for (const GridSetMember& m : kGridSet) {
            EXPECT_NE(at(m.array, k + m.offset), nullptr) << m.array.data();
        }
    }
    EXPECT_EQ(at<QTableView>(ctl::kServiceSpecDBG, 5)->model(), at<QTableView>(ctl::kServiceSpecDBG, 10)->model());

    // An edit in one residual grid is seen by the others.
    app.grids[GridId::LoadResidualStressGrid].redim(0, 1);
    screen->tableModel(GridId::LoadResidualStressGrid)->rebind();
    QString text = QStringLiteral("0.5");
    EXPECT_TRUE(screen->gridPanel(9)->storeCell(0, 0, text));
    EXPECT_EQ(at<QTableView>(ctl::kServiceSpecDBG, 7)->model()->index(0, 0).data().toString(), QStringLiteral("0.5"));
}

TEST_F(LoadsFrmTest, ActivationReFiresTheStoredChoicesWithoutAStamp)
{
    integer(65) = 0;  // repeated single cycle
    integer(55) = 1;  // residual stress through the wall
    integer(21) = 1;
    integer(23) = 2;  // edited file: outside its pair
    load(10);
    EXPECT_EQ(app.DataChanged, kEarlier);
    EXPECT_TRUE(at<QRadioButton>(ctl::kDisplayOpt, 2)->isChecked());
    EXPECT_TRUE(ownVisible(at(ctl::kLoadingFrame, 2)));
    EXPECT_TRUE(ownVisible(at(ctl::kRFSFrame, 0)));
    EXPECT_FALSE(ownVisible(at(ctl::kServiceSpecDBG, 8)));
    EXPECT_FALSE(ownVisible(at(ctl::kFrame, 25)));
    EXPECT_TRUE(ownVisible(at(ctl::kDimText, 33)));
    EXPECT_FALSE(ownEnabled(at(ctl::kDimText, 33)));
    EXPECT_FALSE(app.stores.LoadGridEnabled[8]);
    EXPECT_TRUE(app.stores.LoadGridEnabled[9]);
    EXPECT_TRUE(ownEnabled(at(ctl::kServiceSpecDBG, 9)));
    // The pipe-bend switch reads as its first button and leaves the local variation's switch alone.
    EXPECT_TRUE(at<QRadioButton>(ctl::kStressOpt, 2)->isChecked());
    EXPECT_TRUE(at<QRadioButton>(ctl::kStressOpt, 5)->isChecked());
    EXPECT_EQ(integer(21), 1);
    EXPECT_EQ(integer(23), 2);
    EXPECT_EQ(integer(35), 1) << "the reeling load type is load control after every activation";
}

TEST_F(LoadsFrmTest, ActivationAfterChoicesOnOtherPages)
{
    // An arbitrary reeling history leaves both strain inputs disabled and greyed at the next activation.
    integer(58) = 1;
    integer(33) = 1;
    load(2);
    for (int box : {6, 7}) {
        EXPECT_FALSE(ownEnabled(at(ctl::kDimText, box))) << box;
        EXPECT_EQ(at(ctl::kDimText, box)->property("BackColor").toUInt(), kMenuColour) << box;
    }
    EXPECT_EQ(integer(33), 1);

    // "Yes" on the service page: every page shows "Yes" after the next activation.
    integer(57) = 1;
    screen->activate();
    at<QRadioButton>(ctl::kStressOpt, 8)->click();
    EXPECT_EQ(integer(57), 0);
    EXPECT_TRUE(at<QRadioButton>(ctl::kStressOpt, 11)->isChecked());
    screen->activate();
    for (int yes : {8, 10, 16, 20}) {
        EXPECT_TRUE(at<QRadioButton>(ctl::kStressOpt, yes)->isChecked()) << yes;
    }
}

TEST_F(LoadsFrmTest, ThePrimaryVariableMarkerStandsInPlaceOfItsBox)
{
    app.stores.VARIDX[0] = 12;  // reeling strain, option 2
    app.ControlIDXByIdx[12] = 208;
    load(2);
    QWidget* box = at(ctl::kDimText, 7);
    QWidget* marker = at(ctl::kPSVarBtn, 0);
    EXPECT_FALSE(ownVisible(box));
    EXPECT_TRUE(ownVisible(marker));
    EXPECT_EQ(marker->parentWidget(), at(ctl::kFrame, 5));
    EXPECT_NEAR(marker->y(), box->y(), 2);
    EXPECT_GT(box->width(), 0) << "the hidden box keeps its room";
    EXPECT_TRUE(at<QRadioButton>(ctl::kRSOpt, 0)->isChecked());
}

TEST_F(LoadsFrmTest, TheGridsInUseAgreeWithTheCalculationsView)
{
    // The calculation decides from the stores which Loads tables it checks; the screen's flags after
    // activation must say the same, whatever the option and the switches.
    load(1);
    for (int option = 1; option <= kLastAnalysisOption; ++option) {
        for (int switches = 0; switches < 4; ++switches) {
            SCOPED_TRACE(std::to_string(option) + " " + std::to_string(switches));
            integer(58) = static_cast<std::int16_t>(switches & 1);
            integer(65) = static_cast<std::int16_t>(switches & 1);
            integer(55) = static_cast<std::int16_t>((switches >> 1) & 1);
            integer(19) = static_cast<std::int16_t>((switches >> 1) & 1);
            integer(23) = static_cast<std::int16_t>(switches & 1);
            integer(2) = static_cast<std::int16_t>(option);
            screen->activate();
            const auto expected = screenEnabling(app).LoadGridEnabled;
            for (std::size_t k = 0; k < expected.size(); ++k) {
                EXPECT_EQ(app.stores.LoadGridEnabled[k], expected[k]) << "grid " << k;
            }
        }
    }
}

TEST_F(LoadsFrmTest, UserClicksRunTheRulesAndAReClickStampsNothing)
{
    integer(55) = 1;
    load(10);
    at<QRadioButton>(ctl::kStressOpt, 14)->click();  // "Uniform Stress:" on the ratcheting page
    EXPECT_EQ(integer(55), 0);
    EXPECT_GT(app.DataChanged, kEarlier);
    for (int grid : {5, 7, 9, 10}) {
        EXPECT_FALSE(ownEnabled(at(ctl::kServiceSpecDBG, grid))) << grid;
        EXPECT_FALSE(app.stores.LoadGridEnabled[static_cast<std::size_t>(grid)]) << grid;
    }
    EXPECT_TRUE(ownEnabled(at(ctl::kDimText, 28)));
    // The shakedown pair beside it is a choice of its own.
    at<QRadioButton>(ctl::kStressOpt, 17)->click();
    EXPECT_TRUE(at<QRadioButton>(ctl::kStressOpt, 14)->isChecked());
    EXPECT_EQ(integer(57), 1);

    // The hidden local-variation pair keeps showing its stored switch; its table stays in use.
    ASSERT_EQ(integer(21), 0);
    at<QRadioButton>(ctl::kStressOpt, 1)->click();
    EXPECT_TRUE(at<QRadioButton>(ctl::kStressOpt, 4)->isChecked());
    EXPECT_EQ(integer(21), 0);
    EXPECT_TRUE(app.stores.LoadGridEnabled[3]);
    EXPECT_EQ(integer(19), 1);

    // Clicking the selected button again: no stamp, but the handler runs (the notice shows).
    app.DataChanged = kEarlier;
    app.ResultsCalculated = kEarlier - 1;
    app.ResultsLoaded = true;
    app.ReCalcLbl = false;
    at<QRadioButton>(ctl::kStressOpt, 14)->click();
    EXPECT_TRUE(at<QRadioButton>(ctl::kStressOpt, 14)->isChecked());
    EXPECT_EQ(app.DataChanged, kEarlier);
    EXPECT_TRUE(app.ReCalcLbl);
}

TEST_F(LoadsFrmTest, TheLoadCapacityNoteIsYellowAndBoldWhileEveryLoadIsStatic)
{
    load(14);
    const auto* note = at<QLabel>(ctl::kLable10, 6);
    for (int first : {0, 2, 4}) {
        at<QRadioButton>(ctl::kLoadTypeOpt, first)->click();
    }
    EXPECT_EQ(note->property("BackColor").toUInt(), kNoVariableLoadColour);
    EXPECT_TRUE(note->font().bold());
    EXPECT_EQ(note->palette().color(QPalette::Window), QColor(192, 192, 0));
    at<QRadioButton>(ctl::kLoadTypeOpt, 3)->click();
    EXPECT_EQ(integer(61), 1);
    EXPECT_FALSE(note->font().bold());
    EXPECT_EQ(note->property("BackColor").toUInt(), 0x8000000Fu);
}

TEST_F(LoadsFrmTest, TheStrainPictureIsEnlargedOverTheScreenAndRestored)
{
    load(2);
    screen->resize(twipsToPixels(*screen, 10000), twipsToPixels(*screen, 8000));
    const TwipRect home = screen->strainPictureHome();
    QWidget* picture = screen->strainPicture();
    EXPECT_EQ(picture->parentWidget(), at(ctl::kLoadingFrame, 0));
    EXPECT_EQ(picture->toolTip(), QStringLiteral("Click picture for larger view..."));

    screen->StrainPic_Click();
    const TwipRect big = screen->strainPictureTwips();
    const int formWidth = pixelsToTwips(*screen, screen->width());
    EXPECT_EQ(picture->parentWidget(), screen.get());
    EXPECT_NEAR(big.height, 6400, 15);  // 0.8 of the height, to a pixel
    EXPECT_EQ(big.top, 0);
    EXPECT_NEAR(big.left, (formWidth - big.width) / 2, 1);
    EXPECT_NEAR(static_cast<double>(big.width) / big.height, static_cast<double>(home.width) / home.height, 0.01);
    EXPECT_EQ(picture->toolTip(), QStringLiteral("Click picture for smaller view..."));
    EXPECT_EQ(picture->y(), 0);

    screen->StrainPic_Click();
    EXPECT_EQ(screen->strainPictureTwips(), home);
    EXPECT_EQ(picture->parentWidget(), at(ctl::kLoadingFrame, 0));
    EXPECT_EQ(picture->geometry(), QRect(twipsToPixels(*screen, home.left), twipsToPixels(*screen, home.top),
                                         twipsToPixels(*screen, home.width), twipsToPixels(*screen, home.height)));
}

TEST_F(LoadsFrmTest, ShowScaledSpectrumScalesThroughTheLibraryIntoThePopUpTable)
{
    setRows(GridId::LoadServiceGrid, {{"10", "0", "0", "30", "0", "0", "7"}});
    app.stores.properties[CORVANE_P42_smean_factor] = QStringLiteral("1");
    app.stores.properties[CORVANE_P43_cyclic_factor] = QStringLiteral("2");
    app.stores.properties[CORVANE_P84_CYCLES_factor] = QStringLiteral("3");
    load(2);
    at<QPushButton>(ctl::kCmdBtn, 0)->click();
    ASSERT_EQ(host.tables.size(), 1u);
    const ScratchTableView& view = host.tables.front();
    EXPECT_EQ(view.caption, QStringLiteral("Scaled Service Spectrum"));
    EXPECT_EQ(view.helpContext, 706);
    const QStringList captions = screen->gridPanel(0)->columnCaptions();
    ASSERT_EQ(view.columnCaptions.size(), 7);
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(view.columnCaptions[c], QStringLiteral("Scaled ") + captions[c]);
        EXPECT_TRUE(view.columnVisible[static_cast<std::size_t>(c)]);
    }
    const GridTable& scratch = app.grids[GridId::ScratchGrid];
    EXPECT_EQ(scratch.text(0, 0), QStringLiteral("0.0000"));
    EXPECT_EQ(scratch.text(0, 3), QStringLiteral("40.0000"));
    EXPECT_EQ(scratch.text(0, 6), QStringLiteral("21.0000"));
    EXPECT_EQ(app.DataChanged, kEarlier) << "nothing stored, nothing stamped";

    // The ratchet spectrum: the grid's hidden seventh column stays hidden.
    setRows(GridId::LoadRatchetStressGrid, {{"10", "0", "0", "30", "0", "0", ""}});
    app.stores.properties[CORVANE_P267_cyclic_factor_ratchet] = QStringLiteral("2");
    app.stores.properties[CORVANE_P268_smean_factor_ratchet] = QStringLiteral("1");
    screen->CmdBtn_Click(8);
    ASSERT_EQ(host.tables.size(), 2u);
    EXPECT_EQ(host.tables.back().caption, QStringLiteral("Scaled Ratchet Spectrum"));
    EXPECT_EQ(host.tables.back().columnCaptions.value(0), QStringLiteral("Scaled Minimum Stress Axial Force (MPa)"));
    EXPECT_EQ(host.tables.back().columnVisible, (std::vector<bool>{true, true, true, true, true, true, false}));

    // An empty range factor: the library refuses, the table is not shown.
    app.stores.properties[CORVANE_P43_cyclic_factor].clear();
    screen->CmdBtn_Click(0);
    EXPECT_EQ(host.tables.size(), 2u);
    EXPECT_FALSE(messages().isEmpty());
}

TEST_F(LoadsFrmTest, ShakedownButtonsShowTheResidualStressPictures)
{
    load(2);
    EXPECT_EQ(screen->residualStressDialog(), nullptr);
    for (int button : {105, 0, 107, 109}) {
        screen->PlotStressBtn_Click(button);
    }
    EXPECT_EQ(modalTitles, QStringList(4, QStringLiteral("Residual Stress Plots")));
    ResidualStressFrm* dialog = screen->residualStressDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    for (QSvgWidget* image : {named<QSvgWidget>(*dialog, dialog_names::kResidualBefore), named<QSvgWidget>(*dialog, dialog_names::kResidualAfter)}) {
        EXPECT_TRUE(image->renderer()->isValid());
    }
    const QImage shot = corvane::test::renderWindow(*dialog, {640, 760}, QStringLiteral("loads_residual_stress_plots"));
    EXPECT_TRUE(corvane::test::showsDrawing(shot));
    EXPECT_TRUE(corvane::test::buttonCaptions(*dialog).contains(QStringLiteral("Close")));
    named<QPushButton>(*dialog, dialog_names::kResidualClose)->click();
    EXPECT_FALSE(dialog->isVisible());
    screen->PlotStressBtn_Click(105);
    EXPECT_EQ(screen->residualStressDialog(), dialog) << "hidden, not unloaded";
}

TEST_F(LoadsFrmTest, PlotStressButtonsShowTheThroughWallStress)
{
    setRows(GridId::LoadResidualStressGrid, {{"0", "30"}, {"1", "0"}});
    integer(55) = 1;
    load(2);
    at<QPushButton>(ctl::kPlotStressBtn, 5)->click();
    ASSERT_EQ(host.plots.size(), 1u);
    EXPECT_EQ(host.plots.front().second, 603);
    EXPECT_EQ(host.plots.front().first.xTitle, QStringLiteral("Normalized Distance"));
    EXPECT_EQ(app.grids[GridId::ScratchGrid].text(2, 1), QStringLiteral("0"));

    // The weld-detail profile needs no axial force table, which that choice replaces: the library is
    // asked, and here answers that the (empty) weld details will not do...
    at<QRadioButton>(ctl::kStressOpt, 0)->click();
    screen->PlotStressBtn_Click(1);
    EXPECT_EQ(host.plots.size(), 1u);
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().contains(QStringLiteral("Wall thickness"))) << messages().last().toStdString();
    // ...but it needs two rows in a tabulated pipe-bend variation, which the library reads as well.
    setRows(GridId::LoadPipeGrid, {{"0", "1"}});
    integer(23) = 1;
    screen->PlotStressBtn_Click(1);
    EXPECT_EQ(host.plots.size(), 1u);
    EXPECT_TRUE(messages().last().contains(QStringLiteral("PSB24")));
    EXPECT_TRUE(modalTitles.isEmpty());
}

TEST_F(LoadsFrmTest, APendingCellEditIsStoredBeforeASave)
{
    setRows(GridId::LoadServiceGrid, {{"", "", "", "", "", "", ""}});
    load(2);
    at<QRadioButton>(ctl::kDisplayOpt, 5)->click();
    auto* grid = at<QTableView>(ctl::kServiceSpecDBG, 0);
    const QModelIndex cell = grid->model()->index(0, 3);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("30"));
    EXPECT_TRUE(app.grids[GridId::LoadServiceGrid].text(0, 3).isEmpty());
    screen->commitGridEdits();
    EXPECT_TRUE(app.grids[GridId::LoadServiceGrid].text(0, 3).startsWith(QStringLiteral("30")));
}

TEST_F(LoadsFrmTest, EveryPageRendersWithItsControls)
{
    struct Case {
        int option;
        int page;
        const char* control;
    };
    const Case cases[] = {
        {2, 0, "Arbitrary Reeling Strain History"},
        {2, 1, "Show Scaled Spectrum"},
        {10, 2, "Detailed Load Spectrum Specified in Table"},
        {13, 3, "Plot typical Residual Stress before and after shakedown"},
        {14, 4, "Variable Load"},
        {2, 5, "Input Through Wall Stress Variation:"},
        {2, 6, "Use Weld Details and BS 7910"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        load(c.option);
        at<QRadioButton>(ctl::kDisplayOpt, c.page)->click();
        QWidget* page = at(ctl::kLoadingFrame, c.page);
        EXPECT_TRUE(page->isVisible());
        EXPECT_TRUE(ownEnabled(page));
        const QImage shot = corvane::test::renderWindow(*screen, {1200, 900}, QStringLiteral("loads_page_%1").arg(c.page));
        EXPECT_TRUE(corvane::test::showsDrawing(shot));
        EXPECT_TRUE(corvane::test::buttonCaptions(*page).contains(QString::fromLatin1(c.control)));
        const auto* option = at<QRadioButton>(ctl::kDisplayOpt, c.page);
        EXPECT_GE(option->width(), option->sizeHint().width()) << "the whole caption shows";
    }
}

}  // namespace
}  // namespace corvane_test
