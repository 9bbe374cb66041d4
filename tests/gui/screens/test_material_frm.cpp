// The Material screen: its controls where the lookup rows place them, the boxes' store addresses, the
// curve options and their grids-in-use flags after activation and after clicks, the stored switches
// read from an edited file, the page notes, the command buttons (plots through the host, the fatigue
// library into a frame's boxes) and an offscreen rendering of every page.
#include "screen_build_fixture.hpp"
#include "corvane.h"
#include "screens_fixture.hpp"

#include "calc/control_enabling.hpp"
#include "calc/corvane_library.hpp"
#include "calc/material_plots.hpp"
#include "model/control_names.hpp"
#include "model/lookup_database.hpp"
#include "model/screen_config_maps.hpp"
#include "screens/library_frm.hpp"
#include "screens/material_frm.hpp"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace corvane;

namespace corvane_test {
namespace {

class PlotRecordingHost : public RecordingHost {
public:
    void showLinePlot(const LinePlot& plot, int help) override { plots.emplace_back(plot, help); }
    std::vector<std::pair<LinePlot, int>> plots;
};

class MaterialFrmTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        app.EchoFlag = 1;
        screen = std::make_unique<Material_Frm>(app, library, &host, GridPanelServices{&clipboard, &files, nullptr});
        screen->resize(1400, 900);
    }

    // Activates the screen for analysis option `option` (with `set` applied to the stores first).
    void activate(int option, const std::function<void()>& set = {})
    {
        app.stores.integers[CORVANE_I02_ioption] = static_cast<std::int16_t>(option);
        if (set) {
            set();
        }
        screen->activate();
    }

    QWidget* c(const QString& array, int index) const { return screen->control(array, index); }
    QRadioButton* option(const QString& array, int index) const
    {
        return screen->controlAs<QRadioButton>(array, index);
    }
    std::int16_t& integer(int n) { return app.stores.integers[static_cast<std::size_t>(n)]; }

    PlotRecordingHost host;
    SharedCorvaneLibrary library{{QFileInfo(QStringLiteral(CORVANE_SHARED_LIBRARY_PATH)).absolutePath()}};
    std::unique_ptr<Material_Frm> screen;
};

TEST_F(MaterialFrmTest, ControlsStandWhereTheLookupRowsPlaceThem)
{
    int placed = 0;
    for (const LookupRecord& row : app.lookup->controlsInfo()) {
        if (row.int32(QStringLiteral("ScreenNo")) != 3) {
            continue;
        }
        const ControlAddress a = addressOfCode(3, row.int32(QStringLiteral("Code")));
        if (a.kind != ControlKind::TextBox && a.kind != ControlKind::CommandButton &&
            a.kind != ControlKind::OptionSecondKind && a.kind != ControlKind::Frame) {
            continue;
        }
        QWidget* control = screen->control(a.array, a.index);
        ASSERT_NE(control, nullptr) << a.array.toStdString() << a.index;
        const int frame = row.int32(QStringLiteral("FrameNo"));
        const int view = row.int32(QStringLiteral("ViewNo"));
        if (frame >= 0) {
            EXPECT_TRUE(screen->control(ctl::kFrame, frame)->isAncestorOf(control))
                << a.array.toStdString() << a.index << " not in Frame " << frame;
        }
        if (view >= 0) {
            EXPECT_TRUE(screen->control(ctl::kMaterialFrame, view)->isAncestorOf(control))
                << a.array.toStdString() << a.index << " not on page " << view;
        }
        ++placed;
    }
    EXPECT_GT(placed, 400);

    // Every box of the inventory, addressed by its Tag; the reviewer's three.
    EXPECT_EQ(screen->indicesOf(ctl::kDimText).size(), textBoxes(3).size());
    for (const auto& [code, tag, page] : {std::tuple{397, 207, 5}, {118, 115, 6}, {434, 285, 0}}) {
        QWidget* box = c(ctl::kDimText, code);
        ASSERT_NE(box, nullptr) << code;
        EXPECT_EQ(box->property("Tag").toString(), QString::number(tag)) << code;
        EXPECT_TRUE(c(ctl::kMaterialFrame, page)->isAncestorOf(box)) << code;
    }
    EXPECT_EQ(screen->indicesOf(ctl::kCmdBtn).size(), 56u);
    EXPECT_EQ(screen->indicesOf(ctl::kStressStrainCrvDBG).size(), 15u);
    EXPECT_EQ(screen->countOf(ctl::kMaterialFrame), 12);
    // The pre-strained grids of pages 0 and 4 show one table; grid 12 stands on page 4, 13 on page 0.
    EXPECT_TRUE(c(ctl::kMaterialFrame, 4)->isAncestorOf(screen->gridPanel(12)));
    EXPECT_TRUE(c(ctl::kMaterialFrame, 0)->isAncestorOf(screen->gridPanel(13)));
    EXPECT_EQ(screen->gridPanel(12)->entry().table, screen->gridPanel(13)->entry().table);
}

TEST_F(MaterialFrmTest, ActivationLeavesTheGridsInUseAsTheStoresSay)
{
    struct Case {
        int option;
        std::vector<std::pair<int, std::int16_t>> switches;
    };
    const Case cases[] = {
        {2, {{15, 1}, {12, 0}, {25, 1}, {8, 1}}},   {2, {{15, 0}, {25, 1}, {8, 0}}},
        {10, {{46, 1}, {26, 1}, {10, 1}, {51, 1}}}, {3, {{12, 1}, {36, 1}, {39, 1}, {8, 1}, {25, 0}}},
        {13, {{46, 0}, {10, 0}, {26, 1}, {45, 1}}},
    };
    for (const Case& k : cases) {
        activate(k.option, [&] {
            app.stores.integers.fill(0);
            app.stores.integers[CORVANE_I01_munits] = 1;
            for (const auto& [element, value] : k.switches) {
                integer(element) = value;
            }
        });
        app.stores.integers[CORVANE_I02_ioption] = static_cast<std::int16_t>(k.option);
        EXPECT_EQ(app.MaterialGridEnabled, screenEnabling(app).MaterialGridEnabled) << "option " << k.option;
        for (const auto& [element, value] : k.switches) {
            EXPECT_EQ(integer(element), value) << "activation keeps integers(" << element << ")";
        }
    }
}

TEST_F(MaterialFrmTest, MonotonicAfterATabularPreStrainedCurveSwitchesItsGridsOff)
{
    activate(2, [&] {
        integer(25) = 1;
        integer(8) = 1;
    });
    ASSERT_TRUE(app.MaterialGridEnabled[12] && app.MaterialGridEnabled[13]);
    EXPECT_TRUE(screen->gridPanel(13)->isEnabledTo(screen.get()));

    option(ctl::kStressDefReelOpt, 36)->click();
    EXPECT_FALSE(app.MaterialGridEnabled[12]);
    EXPECT_FALSE(app.MaterialGridEnabled[13]);
    EXPECT_EQ(integer(25), 1);
    EXPECT_EQ(integer(8), 0);
    EXPECT_FALSE(c(ctl::kFrame, 72)->isEnabled());
    EXPECT_FALSE(c(ctl::kFrame, 73)->isEnabled());
    EXPECT_FALSE(c(ctl::kDimText, 434)->isEnabled());
    EXPECT_GT(app.DataChanged, 0);

    option(ctl::kStressDefReelOpt, 37)->click();
    EXPECT_TRUE(app.MaterialGridEnabled[12] && app.MaterialGridEnabled[13]);
    EXPECT_TRUE(c(ctl::kFrame, 72)->isEnabled());
    EXPECT_TRUE(c(ctl::kDimText, 434)->isEnabled());
}

TEST_F(MaterialFrmTest, TabularValuesOnTheRatchetingPageSetsItsOwnFlagOnly)
{
    activate(10, [&] { integer(46) = 0; });
    const auto before = app.MaterialGridEnabled;
    option(ctl::kStressDefReelOpt, 11)->click();
    auto expected = before;
    expected[5] = true;
    EXPECT_EQ(app.MaterialGridEnabled, expected);
    EXPECT_TRUE(screen->gridPanel(5)->isEnabled());
    EXPECT_FALSE(c(ctl::kDimText, 402)->isEnabled());
    EXPECT_EQ(integer(46), 1);
    // Clicking the chosen button again stamps nothing but re-applies the choice.
    screen->gridPanel(5)->setEnabled(false);
    app.DataChanged = 0;
    option(ctl::kStressDefReelOpt, 11)->click();
    EXPECT_TRUE(screen->gridPanel(5)->isEnabled());
    EXPECT_EQ(app.DataChanged, 0);
    option(ctl::kStressDefReelOpt, 10)->click();
    EXPECT_EQ(app.MaterialGridEnabled, before);
    EXPECT_TRUE(c(ctl::kDimText, 402)->isEnabled());
}

TEST_F(MaterialFrmTest, ASwitchOutsideZeroOrOneTouchesNoOtherPair)
{
    for (const std::int16_t eight : {0, 1}) {
        activate(4, [&] {
            integer(25) = 2;
            integer(8) = eight;
            integer(26) = 5;
            integer(10) = eight;
        });
        EXPECT_EQ(integer(8), eight);
        EXPECT_EQ(integer(10), eight);
        EXPECT_EQ(integer(25), 2) << "the edited value stays as read";
        EXPECT_EQ(integer(26), 5);
        EXPECT_EQ(option(ctl::kStressDefReelOpt, 6 + eight)->isChecked(), true);
        EXPECT_TRUE(option(ctl::kStressDefReelOpt, 4)->isChecked()) << "read as the constants";
    }
}

TEST_F(MaterialFrmTest, PagesCarryTheFatigueNoteAndTheUnitCaptions)
{
    activate(2);
    EXPECT_EQ(screen->controlAs<QLabel>(ctl::kEquationNoteLbl, 0)->text(),
              u"Fatigue Crack Growth Equations (dK:MPa m^(1/2); da/dN:mm/cycle)"_qs);
    EXPECT_EQ(screen->controlAs<QGroupBox>(ctl::kFrame, 12)->title(), u"JR-Curve (J:MPa m; da:m)"_qs);
    EXPECT_TRUE(c(ctl::kMaterialFrame, 0)->isAncestorOf(c(ctl::kFrame, 12)));
    // The grids' stress columns carry the unit system's caption.
    for (int grid : {0, 4, 13}) {
        EXPECT_EQ(screen->gridPanel(grid)->model().columnCaption(0), u"True Stress (MPa)"_qs) << grid;
    }
    for (int page = 0; page < 12; ++page) {
        screen->runOptionHandler(ctl::kDisplayOpt, page);
        EXPECT_EQ(ownVisible(c(ctl::kEquationNoteLbl, 0)), page <= 7) << page;
        for (int other = 0; other < 12; ++other) {
            EXPECT_EQ(ownVisible(c(ctl::kMaterialFrame, other)), other == page);
        }
    }
}

// Option 3 shows the reeling page (for the residual stress that reeling leaves) with a line naming the
// page its toughness comes from; other options' reeling page has no such line.
TEST_F(MaterialFrmTest, TheReelingPageOfOption3SaysWhereItsToughnessComesFrom)
{
    const auto note = [this]() -> QLabel* {
        for (QLabel* label : c(ctl::kMaterialFrame, 4)->findChildren<QLabel*>()) {
            if (label->text().startsWith(u"Option 3 takes its toughness Kmat"_qs)) {
                return label;
            }
        }
        return nullptr;
    };
    ASSERT_NE(note(), nullptr);
    EXPECT_TRUE(note()->text().contains(u"Critical Crack (No Tearing)"_qs));
    for (const int opt : {3, 4}) {
        activate(opt);
        screen->runOptionHandler(ctl::kDisplayOpt, 4);
        EXPECT_EQ(ownVisible(note()), opt == 3) << opt;
        screen->runOptionHandler(ctl::kDisplayOpt, 8);
        EXPECT_FALSE(ownVisible(note())) << opt;
    }
}

TEST_F(MaterialFrmTest, CommandButtonsPlotThroughTheHost)
{
    activate(1, [&] {
        integer(12) = 0;
        app.stores.properties[CORVANE_P02_elmod] = u"30000"_qs;
        app.stores.properties[CORVANE_P03_beta] = u"1"_qs;
        app.stores.properties[CORVANE_P04_gamma] = u"10"_qs;
        app.stores.properties[CORVANE_P05_sigo] = u"50"_qs;
        app.stores.properties[CORVANE_P23_dkth_service] = u"2"_qs;
        app.stores.properties[CORVANE_P24_Alow_service] = u"1e-12"_qs;
        app.stores.properties[CORVANE_P25_Ahigh_service] = u"1e-9"_qs;
        app.stores.properties[CORVANE_P26_explow_service] = u"5"_qs;
        app.stores.properties[CORVANE_P27_exphigh_service] = u"3"_qs;
        // The bilinear J-R curve of the reeling weld: Poisson, E, yield, Kmat, dJ/da, damax, power law.
        for (const auto& [element, text] : {std::pair{30, "0.3"},
                                            {31, "30000"},
                                            {32, "60"},
                                            {34, "100"},
                                            {9, "10"},
                                            {10, "0.09"},
                                            {35, "1"},
                                            {36, "0.5"}}) {
            app.stores.properties[static_cast<std::size_t>(element)] = QString::fromLatin1(text);
        }
    });
    const auto before = app.stores.properties;
    const DayCount changed = app.DataChanged;
    for (int unused : {35, 38, 44, 50, 51, 59, 100, -1}) {
        screen->clickCommand(unused);
    }
    EXPECT_TRUE(host.plots.empty());
    screen->controlAs<QPushButton>(ctl::kCmdBtn, 10)->click();
    screen->clickCommand(11);
    screen->clickCommand(1);
    ASSERT_EQ(host.plots.size(), 3u) << messages().join(u'\n').toStdString();
    EXPECT_EQ(host.plots[2].first.subTitle, u"JR Curve"_qs);
    EXPECT_EQ(app.grids[GridId::ScratchGrid].text(0, 0), u"JR Curve"_qs);
    EXPECT_EQ(host.plots[0].first.subTitle, u"True Stress-Strain Curve"_qs);
    EXPECT_EQ(host.plots[1].first.subTitle, u"Service Fatigue da/dN Curve"_qs);
    EXPECT_EQ(host.plots[1].first.axisMode, -2);
    for (const auto& [plot, help] : host.plots) {
        EXPECT_EQ(help, kMaterialPlotHelp);
    }
    EXPECT_EQ(app.stores.properties, before);
    EXPECT_EQ(app.DataChanged, changed);
}

TEST_F(MaterialFrmTest, LibraryRowsFillTheFrameBoxesOrNothing)
{
    activate(1);
    const auto chooseRow = [this](int row, bool ok) {
        screen->showModal = [row, ok](QDialog& dialog) {
            auto& frm = static_cast<LibraryFrm&>(dialog);
            frm.list()->setCurrentItem(frm.list()->topLevelItem(row));
            (ok ? frm.button(0) : frm.button(1))->click();
        };
    };
    const std::array<int, 5> boxes{41, 39, 42, 40, 43};
    const std::array<int, 5> elements{23, 24, 26, 25, 27};
    const std::array<QString, 5> metric{u"1.99224"_qs, u"2.10274e-14"_qs, u"8.16"_qs, u"8.3154e-09"_qs, u"2.88"_qs};

    // Help shows the topic of the plot and library commands and leaves the choice open.
    screen->showModal = [](QDialog& dialog) {
        auto& frm = static_cast<LibraryFrm&>(dialog);
        frm.button(2)->click();
        frm.button(1)->click();
    };
    host.helpShown.clear();
    screen->clickCommand(12);
    EXPECT_EQ(host.helpShown, std::vector<int>{kMaterialPlotHelp});

    chooseRow(1, false);  // Cancel
    screen->clickCommand(12);
    for (int element : elements) {
        EXPECT_TRUE(app.stores.properties[static_cast<std::size_t>(element)].isEmpty());
    }

    chooseRow(1, true);  // the mean two-stage law in air, R < 0.5
    app.DataChanged = 0;
    screen->clickCommand(12);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        EXPECT_EQ(app.stores.properties[static_cast<std::size_t>(elements[k])], metric[k]) << boxes[k];
    }
    EXPECT_GT(app.DataChanged, 0);
    EXPECT_EQ(app.LastValidationCode, 43) << "each box is checked as when it is left";
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();

    chooseRow(0, true);  // the simplified law in air: its line from just above the threshold
    screen->clickCommand(12);
    const std::array<QString, 5> simplified{u"1.99224"_qs, u"3.28558e-08"_qs, u"2"_qs, u"1.64755e-08"_qs, u"3"_qs};
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        EXPECT_EQ(app.stores.properties[static_cast<std::size_t>(elements[k])], simplified[k]) << boxes[k];
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
}

TEST_F(MaterialFrmTest, EveryPageRendersWithItsButtons)
{
    // Each page as a user reaches it: an analysis option that offers it (clad pages with cladding).
    const std::array<std::pair<int, bool>, 12> offering{{{2, false},
                                                         {1, false},
                                                         {2, true},
                                                         {1, true},
                                                         {4, false},
                                                         {10, false},
                                                         {4, true},
                                                         {10, true},
                                                         {3, false},
                                                         {13, false},
                                                         {3, true},
                                                         {13, true}}};
    for (int page = 0; page < 12; ++page) {
        const auto [analysis, clad] = offering[static_cast<std::size_t>(page)];
        activate(analysis, [&] { integer(34) = clad ? 1 : 0; });
        ASSERT_TRUE(ownVisible(c(ctl::kDisplayOpt, page))) << page;
        option(ctl::kDisplayOpt, page)->click();
        ASSERT_TRUE(ownVisible(c(ctl::kMaterialFrame, page))) << page;
        const QImage image =
            corvane::test::renderWindow(*screen, QSize(1500, 1000), QStringLiteral("material_page_%1").arg(page));
        EXPECT_TRUE(corvane::test::showsDrawing(image)) << page;
        const QStringList captions = corvane::test::buttonCaptions(*c(ctl::kMaterialFrame, page));
        EXPECT_TRUE(captions.contains(u"Plot True Stress-strain Curve"_qs)) << page;
        EXPECT_TRUE(captions.contains(u"&Add Row"_qs)) << page;
        EXPECT_EQ(captions.contains(u"Plot JR Curve"_qs), page != 1 && page != 3 && page != 8 && page != 10) << page;
        EXPECT_EQ(captions.contains(u"Plot da/dN versus Delta K"_qs), page <= 7) << page;
        EXPECT_EQ(captions.contains(u"Choose From Library"_qs), page == 0 || page == 1 || page == 4 || page == 5)
            << page;
        EXPECT_EQ(captions.contains(u"Plot Pre-Strained Stress-strain Curve"_qs), page == 0 || page == 4 || page == 5)
            << page;
    }
}

}  // namespace
}  // namespace corvane_test
