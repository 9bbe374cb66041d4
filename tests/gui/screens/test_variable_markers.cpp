// The independent variables' markers: buttons over the boxes of the chosen variables (the Material
// screen's grouped J-R variables over several boxes), grid labels, the verdict pictures, the recount of
// the secondary values, and the status line of the chosen variables.
#include <gtest/gtest.h>
#include "corvane.h"

#include "model/control_names.hpp"
#include "model/variable_markers.hpp"
#include "screen_build_fixture.hpp"
#include "screens/init_form.hpp"
#include "screens/variable_markers.hpp"
#include "screens_fixture.hpp"

#include "calc/corvane_library.hpp"
#include "model/scenario_file.hpp"
#include "model/variables_table.hpp"
#include "screens/geometry_frm.hpp"
#include "screens/loads_frm.hpp"
#include "screens/material_frm.hpp"

#include <QCoreApplication>
#include <QFileInfo>

#include <map>

using namespace corvane;
using corvane_test::ScreenBuildTest;

namespace {

class Markers : public ScreenBuildTest {
protected:
    void SetUp() override
    {
        useShippedLookup();
        app.stores.integers[CORVANE_I02_ioption] = 1;
    }
    // Variables idx 10 stands for control `primary`, idx 11 for control `secondary`.
    void choose(int primary, int secondary)
    {
        app.ControlIDXByIdx[10] = static_cast<std::int16_t>(primary);
        app.ControlIDXByIdx[11] = static_cast<std::int16_t>(secondary);
        app.stores.VARIDX = {static_cast<std::int16_t>(primary ? 10 : 0), static_cast<std::int16_t>(secondary ? 11 : 999), 0};
    }
    QToolButton* button(InputScreen& s, int i) { return s.controlAs<QToolButton>(ctl::kPSVarBtn, i); }
    // The button stands over the box: same parent, 25 twips to its left.
    void expectOver(InputScreen& s, int b, int box)
    {
        QWidget* target = s.control(ctl::kDimText, box);
        EXPECT_FALSE(ownVisible(target)) << box;
        EXPECT_EQ(button(s, b)->parentWidget(), target->parentWidget()) << box;
        EXPECT_EQ(button(s, b)->pos(), QPoint(target->x() - twipsToPixels(s, 25), target->y())) << box;
        EXPECT_TRUE(ownVisible(button(s, b))) << b;
    }
};

TEST_F(Markers, AGroupedJrVariableCoversTheBoxesOfTheStoredLaw)
{
    auto material = buildScreen(3);
    material->selectOption(ctl::kDisplayOpt, 0);
    choose(0, 81);
    for (int slot : {1, 2, 3, 4, 5}) {
        app.stores.SECONDARYVAL[static_cast<std::size_t>(slot)][0] = u"100"_qs;
    }
    app.stores.integers[CORVANE_I14_Npowerlaw] = 1;
    PlaceIndependentVariableMarkers(app, *material);
    EXPECT_EQ(app.stores.SivSlotRange, (std::array<std::int16_t, 2>{1, 3}));
    expectOver(*material, 1, 5);  // control 79
    expectOver(*material, 2, 8);  // control 82
    expectOver(*material, 3, 9);  // control 83
    const QVariant picture = button(*material, 1)->property("Picture");
    EXPECT_EQ(picture.toInt(), kSecondaryDefined);
    EXPECT_EQ(button(*material, 2)->property("Picture"), picture);
    EXPECT_EQ(button(*material, 3)->property("Picture"), picture);
    EXPECT_EQ(app.stores.NUM2NDVALS, 1);

    app.stores.integers[CORVANE_I14_Npowerlaw] = 0;
    for (int box : {5, 7, 8, 9}) {
        material->control(ctl::kDimText, box)->show();
    }
    PlaceIndependentVariableMarkers(app, *material);
    EXPECT_EQ(app.stores.SivSlotRange, (std::array<std::int16_t, 2>{4, 5}));
    expectOver(*material, 1, 5);  // control 79
    expectOver(*material, 2, 7);  // control 81
    EXPECT_FALSE(ownVisible(button(*material, 3)));
    EXPECT_EQ(app.stores.SivControlVarNum[5], 9);
}

TEST_F(Markers, AButtonOnAnotherPageIsHiddenUntilThatPageIsShown)
{
    auto material = buildScreen(3);
    material->selectOption(ctl::kDisplayOpt, 1);
    choose(0, 81);
    app.stores.integers[CORVANE_I14_Npowerlaw] = 0;
    PlaceIndependentVariableMarkers(app, *material);
    EXPECT_FALSE(ownVisible(button(*material, 1)));
    material->selectOption(ctl::kDisplayOpt, 0);
    PlaceIndependentVariableMarkers(app, *material);
    EXPECT_TRUE(ownVisible(button(*material, 1)));
}

TEST_F(Markers, PicturesJudgeTheStoredValuesAndTheSecondaryCountIsTheShortestSlot)
{
    auto geometry = buildScreen(1);
    choose(1, 2);  // outside diameter, wall thickness
    app.stores.properties[CORVANE_P67_www] = u"10"_qs;
    app.stores.PIMINMAX = {u"300"_qs, u""_qs, u""_qs};
    app.stores.PIVSTEPS = 0;
    app.stores.SECONDARYVAL[0] = {u"1"_qs, u"2"_qs, u""_qs, u"4"_qs};
    PlaceIndependentVariableMarkers(app, *geometry);
    expectOver(*geometry, 0, 0);
    expectOver(*geometry, 1, 1);
    EXPECT_EQ(button(*geometry, 0)->property("Picture").toInt(), kPrimaryInvalid);
    EXPECT_EQ(app.stores.PIVSTEPS, 25);
    EXPECT_EQ(app.stores.NUM2NDVALS, 2);
    EXPECT_EQ(button(*geometry, 1)->property("Picture").toInt(), kSecondaryDefined);

    app.stores.PIMINMAX[1] = u"400"_qs;
    app.stores.SECONDARYVAL[0][1] = u"-2"_qs;  // fails its error check
    PlaceIndependentVariableMarkers(app, *geometry);
    EXPECT_EQ(button(*geometry, 0)->property("Picture").toInt(), kPrimaryValid);
    EXPECT_EQ(button(*geometry, 1)->property("Picture").toInt(), kSecondaryMissing);
}

TEST_F(Markers, TableVariablesAreMarkedOnTheirGridAndMissingRowsPlaceNothing)
{
    auto geometry = buildScreen(1);
    choose(14, 2);  // the crack length column, the wall thickness
    PlaceIndependentVariableMarkers(app, *geometry);
    const auto* label = geometry->controlAs<QLabel>(ctl::kPSIVLbl, 0);
    EXPECT_TRUE(ownVisible(label));
    EXPECT_EQ(label->text(), u"Primary Independent Variable"_qs);
    EXPECT_FALSE(ownVisible(button(*geometry, 0)));
    expectOver(*geometry, 1, 1);

    choose(31999, 0);  // no such row
    geometry->control(ctl::kDimText, 1)->show();
    PlaceIndependentVariableMarkers(app, *geometry);
    EXPECT_FALSE(ownVisible(button(*geometry, 0)));
    EXPECT_FALSE(ownVisible(button(*geometry, 1)));
    EXPECT_FALSE(ownVisible(label));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Markers, AReelingStrainVariableFixesTheStrainInputChoice)
{
    auto loads = buildScreen(2);
    loads->selectOption(ctl::kDisplayOpt, 0);
    choose(207, 0);  // the spool diameter box 6
    PlaceIndependentVariableMarkers(app, *loads);
    EXPECT_TRUE(loads->controlAs<QRadioButton>(ctl::kRSOpt, 1)->isChecked());
    EXPECT_FALSE(ownEnabled(loads->control(ctl::kRSOpt, 0)));
    loads->control(ctl::kRSOpt, 0)->setEnabled(true);
    choose(208, 0);  // the strain box 7
    PlaceIndependentVariableMarkers(app, *loads);
    EXPECT_TRUE(loads->controlAs<QRadioButton>(ctl::kRSOpt, 0)->isChecked());
    EXPECT_FALSE(ownEnabled(loads->control(ctl::kRSOpt, 1)));
}

TEST_F(Markers, StatusLineNamesTheOptionAndTheVariables)
{
    app.AnalysisOptionTitles[1] = u"Option 1: Service Fatigue Life"_qs;
    app.VariableNameByIdx[3] = u"Wall Thickness"_qs;
    app.VariableNameByIdx[7] = u"Cycles"_qs;
    app.VariableNameByIdx[4] = u"Ignored"_qs;
    app.stores.VARIDX = {3, 999, 7};
    EXPECT_EQ(variableStatusText(app), u"Option 1: Service Fatigue Life - PIV:Wall Thickness, SIV:None, DV:Cycles"_qs);
    app.stores.VARIDX = {0, 4, 7};
    EXPECT_EQ(variableStatusText(app), u"Option 1: Service Fatigue Life - PIV:, SIV:Ignored, DV:Cycles"_qs);

    // With the variables screen closed only the status line changes.
    auto geometry = buildScreen(1);
    UpdateVariableCaptions(app, *geometry);
    EXPECT_EQ(host.statusLine, variableStatusText(app));
}

}  // namespace

namespace {

// A variable whose row names a screen without grids gets no marker and a message; the program goes on.
TEST_F(ScreenBuildTest, AVariableOnAScreenWithoutGridsIsReportedNotFatal)
{
    useLookupRows("INSERT INTO ControlsInfo (idx, ScreenNo, Code) VALUES (5, 4, 60);");
    app.ControlIDXByIdx[10] = 5;
    app.stores.VARIDX = {10, 999, 0};
    InputScreen options(app, 4, &host);
    options.addVariableButton(&options, 0);
    PlaceIndependentVariableMarkers(app, options);
    EXPECT_EQ(messages(), QStringList{u"ERROR SPSB01: No grid for this screen:  4  Unable to continue"_qs});
    EXPECT_FALSE(ownVisible(options.control(ctl::kPSVarBtn, 0)));
}

}  // namespace

namespace {

// Every variable that the bundled examples' options offer, chosen as the primary and as the secondary
// on the real screens: each marker on show stands exactly on the box it hides, also after its page was
// left and shown again.
class ExampleMarkers : public corvane_test::ScreensTest {
protected:
    std::unique_ptr<InputScreen> makeScreen(int screenNo)
    {
        std::unique_ptr<InputScreen> s;
        if (screenNo == 1) {
            s = std::make_unique<Geometry_Frm>(app, library, &host);
        } else if (screenNo == 2) {
            s = std::make_unique<Loads_Frm>(app, library, &host);
        } else {
            s = std::make_unique<Material_Frm>(app, library, &host);
        }
        s->resize(1500, 950);
        return s;
    }
    // The box that marker `button` hides.
    static QWidget* coveredBox(InputScreen& s, AppState& a, int i)
    {
        const int idx = i == 0 ? variableControlIdx(a, 0)
                               : a.stores.SivControlIDX[static_cast<std::size_t>(a.stores.SivSlotRange[0])];
        const LookupRecord* row = a.lookup->queryControlByIdx(idx);
        return row ? s.control(ctl::kDimText, row->int32("Code")) : nullptr;
    }

    corvane_test::RecordingHost host;
    SharedCorvaneLibrary library{{QFileInfo(QStringLiteral(CORVANE_SHARED_LIBRARY_PATH)).absolutePath()}};
};

TEST_F(ExampleMarkers, EveryMarkerStandsOnItsBox)
{
    int checked = 0;
    for (const char* example : {"option1_fatigue_life.qvr", "option3_critical_size.qvr", "option5_final_size.qvr",
                                "option8_allowable_flaw.qvr"}) {
        ASSERT_TRUE(ReadScenarioFile(app, QStringLiteral(CORVANE_SOURCE_DIR "/data/examples/") + example));
        LoadVariablesTable(app);
        AnalysisVariableLists lists;
        FillAnalysisVariableLists(app, lists);
        const std::array<std::int16_t, 3> stored = app.stores.VARIDX;
        std::map<int, std::unique_ptr<InputScreen>> screens;
        for (int i = 0; i < 2; ++i) {
            for (const auto& item : lists.VarCombo[static_cast<std::size_t>(i)].items()) {
                app.stores.VARIDX = stored;
                if (item.data <= 0 || item.data == std::abs(stored[static_cast<std::size_t>(1 - i)])) {
                    continue;
                }
                app.stores.VARIDX[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(item.data);
                const LookupRecord* row = app.lookup->queryControlByIdx(variableControlIdx(app, i));
                if (!row || row->int32("ScreenNo") < 1 || row->int32("ScreenNo") > 3 ||
                    row->int32("Code") >= FirstGridCode[static_cast<std::size_t>(row->int32("ScreenNo"))]) {
                    continue;
                }
                const int screenNo = row->int32("ScreenNo");
                auto& slot = screens[screenNo];
                if (!slot) {
                    slot = makeScreen(screenNo);
                }
                InputScreen& s = *slot;
                s.activate();
                s.show();  // as the program does, the screen is first configured, then laid out on show
                const int view = row->isNull("ViewNo") ? -1 : row->int32("ViewNo");
                const std::vector<int> pages = view < 0 ? std::vector<int>{} : std::vector<int>{view, view == 0 ? 1 : 0, view};
                const auto check = [&](const char* when) {
                    QCoreApplication::processEvents();
                    auto* marker = s.controlAs<QToolButton>(ctl::kPSVarBtn, i);
                    QWidget* box = coveredBox(s, app, i);
                    ASSERT_NE(box, nullptr) << item.text.toStdString();
                    if (!marker || !marker->isVisible()) {
                        return;
                    }
                    EXPECT_EQ(marker->parentWidget(), box->parentWidget()) << item.text.toStdString();
                    EXPECT_EQ(marker->pos(), QPoint(box->x() - twipsToPixels(s, 25), box->y()))
                        << example << ": " << item.text.toStdString() << " (" << when << ")";
                    ++checked;
                };
                check("activated");
                for (int page : pages) {
                    s.selectOption(ctl::kDisplayOpt, page);
                    check("page shown again");
                }
            }
        }
    }
    EXPECT_GE(checked, 20);
}

}  // namespace
