// Configuration of the input screens from the ControlsInfo rows: applicability and enable state as the
// controls show them, the effects by kind of control, frames, pages, the screens' fixed rules, database
// errors, and the shipped database against the code maps.
#include <gtest/gtest.h>
#include "corvane.h"

#include "model/analysis_options.hpp"
#include "model/control_names.hpp"
#include "model/grid_table_model.hpp"
#include "model/screen_config_maps.hpp"
#include "model/variable_markers.hpp"
#include "screen_build_fixture.hpp"
#include "screens/screen_config.hpp"

#include <QGroupBox>

using namespace corvane;
using corvane_test::ScreenBuildTest;

namespace {

const char* const kAllOptions = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15";

std::string insert(const std::string& columns, const std::string& values)
{
    return "INSERT INTO ControlsInfo (" + columns + ") VALUES (" + values + ");\n";
}

class ScreenConfig : public ScreenBuildTest {
protected:
    void useRows(const std::string& rows) { useLookupRows(rows.c_str()); }
    void configure(InputScreen& screen) { ConfigureScreenControls(app, &screen, screen.screenNo()); }
    void setOption(int option) { app.stores.integers[CORVANE_I02_ioption] = static_cast<std::int16_t>(option); }
};

struct Applicability {
    const char* column;
    const char* value;
    int element;
    int elementValue;
    bool shown;
};

TEST_F(ScreenConfig, RowsApplyByTheirConditionColumns)
{
    const Applicability cases[] = {
        {"NTransitionCode", "0", 3, 0, true},  {"NTransitionCode", "0", 3, 1, true},
        {"NTransitionCode", "0", 3, 2, false}, {"NTransitionCode", "1", 3, 0, false},
        {"NTransitionCode", "1", 3, 2, true},  {"NCode", "34", 11, 3, true},
        {"NCode", "34", 11, 4, true},          {"NCode", "7", 11, 3, false},
        {"NCladCode", "1", 34, 1, true},       {"NCladCode", "1", 34, 0, false},
        {"NReelFlag", "0 1", 9, 1, true},      {"NReelFlag", "0", 9, 2, false},
    };
    for (const Applicability& c : cases) {
        SCOPED_TRACE(std::string(c.column) + "='" + c.value + "' with element " + std::to_string(c.elementValue));
        std::string values = "1, 1, 0, '";
        values.append(kAllOptions).append("', '").append(c.value).append("'");
        useRows(insert(std::string("idx, ScreenNo, Code, DisEnableCode, ") + c.column, values));
        auto screen = buildScreen(1);
        setOption(1);
        app.stores.integers[static_cast<std::size_t>(c.element)] = static_cast<std::int16_t>(c.elementValue);
        configure(*screen);
        EXPECT_EQ(ownVisible(screen->control(ctl::kDimText, 0)), c.shown);
        EXPECT_EQ(ownVisible(screen->control(ctl::kDimLabel, 0)), c.shown);
    }
}

TEST_F(ScreenConfig, DisEnableCodeIsAWholeTokenListOfOptions)
{
    struct Case {
        const char* list;
        int option;
        bool on;
    };
    const Case cases[] = {{"1 2 12", 1, true}, {"1 2 12", 2, true}, {"1 2 12", 12, true},
                          {"1 2 12", 11, false}, {"1,2", 1, false}, {"1,2", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " for option " + std::to_string(c.option));
        useRows(insert("idx, ScreenNo, Code, DisEnableCode, EnglishUnits, MetricUnits", std::string("1, 1, 0, '") +
                                                                                          c.list + "', 'in', 'mm'") +
                insert("idx, ScreenNo, Code, DisEnableCode", std::string("2, 1, 70, '") + c.list + "'"));
        auto screen = buildScreen(1);
        setOption(c.option);
        configure(*screen);
        QWidget* box = screen->control(ctl::kDimText, 0);
        EXPECT_EQ(ownVisible(box), c.on);
        EXPECT_EQ(ownEnabled(box), c.on);
        EXPECT_EQ(box->property("BackColor").toUInt(), c.on ? kWindowBackground : kMenuColour);
        EXPECT_EQ(ownVisible(screen->control(ctl::kDimUnit, 0)), c.on);
        EXPECT_EQ(screen->controlAs<QLabel>(ctl::kDimUnit, 0)->text(), u"in"_qs);  // the caption in any state
        // An option button of the first kind only changes its enabling.
        EXPECT_EQ(ownEnabled(screen->control(ctl::kCLOpt, 0)), c.on);
        EXPECT_TRUE(ownVisible(screen->control(ctl::kCLOpt, 0)));
    }
}

TEST_F(ScreenConfig, AmongRowsOfOneCodeTheLastDecidesAndKeepOnlySetsTheCaption)
{
    useRows(insert("idx, ScreenNo, Code, DisEnableCode", "1, 1, 0, '1'") +
            insert("idx, ScreenNo, Code, DisEnableCode", "2, 1, 0, '2'") +
            insert("idx, ScreenNo, Code, DisEnableCode, EnglishUnits, MetricUnits", "3, 1, 0, NULL, 'in', 'mm'") +
            insert("idx, ScreenNo, Code, DisEnableCode, EnglishUnits, MetricUnits", "4, 1, 1, '1', ':x', ':y'") +
            insert("idx, ScreenNo, Code", "5, 1, 71"));
    auto screen = buildScreen(1);
    setOption(1);  // idx 1 on, idx 2 off: the higher idx decides
    app.stores.integers[CORVANE_I01_munits] = 1;
    screen->controlAs<QLabel>(ctl::kDimUnit, 1)->setText(u"kept"_qs);
    screen->control(ctl::kCLOpt, 1)->setEnabled(false);
    configure(*screen);
    EXPECT_FALSE(ownVisible(screen->control(ctl::kDimText, 0)));
    EXPECT_EQ(screen->controlAs<QLabel>(ctl::kDimUnit, 0)->text(), u"mm"_qs);
    // A unit beginning with ":" leaves the unit label alone; a keep row enables a first-kind option.
    EXPECT_EQ(screen->controlAs<QLabel>(ctl::kDimUnit, 1)->text(), u"kept"_qs);
    EXPECT_TRUE(ownEnabled(screen->control(ctl::kCLOpt, 1)));
    setOption(2);
    configure(*screen);
    EXPECT_TRUE(ownVisible(screen->control(ctl::kDimText, 0)));
}

TEST_F(ScreenConfig, AFrameDecidesItsContentsButHelpersTaggedNaKeepTheirState)
{
    useRows(insert("idx, ScreenNo, Code, DisEnableCode, FrameNo", "1, 1, 3, '2', 1") +
            insert("idx, ScreenNo, Code, DisEnableCode, FrameNo", "2, 1, 101, '1', -1"));
    auto screen = buildScreen(1);
    auto* helper = screen->addLabel(screen->control(ctl::kFrame, 1), "Label9", 0, u"helper"_qs);
    helper->setProperty("Tag", u"n/a"_qs);
    helper->hide();
    setOption(1);
    configure(*screen);
    EXPECT_TRUE(ownVisible(screen->control(ctl::kDimText, 3)));  // frame on after the box's own row is off
    EXPECT_TRUE(ownEnabled(screen->control(ctl::kDimText, 3)));
    EXPECT_FALSE(ownVisible(helper));

    setOption(2);
    helper->show();
    configure(*screen);
    EXPECT_FALSE(ownVisible(screen->control(ctl::kFrame, 1)));
    EXPECT_FALSE(ownVisible(screen->control(ctl::kDimLabel, 3)));
    EXPECT_TRUE(ownVisible(helper));
    EXPECT_TRUE(ownEnabled(helper));
}

// A control that an applicable row switched on stops counting when none of its rows applies any more.
TEST_F(ScreenConfig, AControlWhoseRowsNoLongerApplyIsSwitchedOff)
{
    useRows(insert("idx, ScreenNo, Code, DisEnableCode, NCladCode, FrameNo, EnglishUnits, MetricUnits",
                   std::string("1, 1, 2, '") + kAllOptions + "', '1', -1, 'in', 'mm'"));
    auto screen = buildScreen(1);
    auto* other = screen->addTextBox(screen->control(ctl::kGeoFrame, 0), 6, 46);  // no rows: untouched
    setOption(1);
    app.stores.integers[CORVANE_I34_Nclad] = 1;
    configure(*screen);
    EXPECT_TRUE(ownVisible(screen->control(ctl::kDimText, 2)));
    app.stores.integers[CORVANE_I34_Nclad] = 0;
    configure(*screen);
    EXPECT_FALSE(ownVisible(screen->control(ctl::kDimText, 2)));
    EXPECT_FALSE(ownEnabled(screen->control(ctl::kDimText, 2)));
    EXPECT_FALSE(ownVisible(screen->control(ctl::kDimUnit, 2)));
    EXPECT_TRUE(ownVisible(other));
    EXPECT_TRUE(ownEnabled(other));
}

TEST_F(ScreenConfig, PageOptionsCloseUpAndThePagesStartBelowThem)
{
    useRows(insert("idx, ScreenNo, Code, DisEnableCode", "1, 2, 300, '2'") +
            insert("idx, ScreenNo, Code, DisEnableCode", "2, 2, 301, '1'") +
            insert("idx, ScreenNo, Code, DisEnableCode", "3, 2, 302, '2'") +
            insert("idx, ScreenNo, Code, DisEnableCode", "4, 2, 303, '1'"));
    auto screen = buildScreen(2);
    QWidget* optionFrame = screen->control(ctl::kDisplayOptFrame, 0);
    optionFrame->move(optionFrame->x(), twipsToPixels(*screen, 120));
    setOption(1);
    configure(*screen);
    EXPECT_FALSE(ownVisible(screen->control(ctl::kDisplayOpt, 0)));
    EXPECT_EQ(screen->control(ctl::kDisplayOpt, 1)->y(), twipsToPixels(*screen, 225));
    EXPECT_EQ(screen->control(ctl::kDisplayOpt, 3)->y(), twipsToPixels(*screen, 480));
    EXPECT_EQ(optionFrame->property("TwipsHeight").toInt(), 765);
    EXPECT_EQ(app.stores.LoadingFramesTop, 120 + 765 + 45);
    EXPECT_EQ(screen->control(ctl::kLoadingFrame, 2)->y(), twipsToPixels(*screen, 930));
    // Still loading: the first enabled page is selected and shown.
    EXPECT_TRUE(screen->controlAs<QRadioButton>(ctl::kDisplayOpt, 1)->isChecked());
    EXPECT_TRUE(ownVisible(screen->control(ctl::kLoadingFrame, 1)));
    EXPECT_FALSE(app.ChangesUnstamped.active());

    // No page applies: nothing shown, nothing selected, the frame 255 twips high.
    setOption(5);
    for (int k = 0; k < 7; ++k) {
        screen->controlAs<QRadioButton>(ctl::kDisplayOpt, k)->setAutoExclusive(false);
        screen->controlAs<QRadioButton>(ctl::kDisplayOpt, k)->setChecked(false);
    }
    configure(*screen);
    EXPECT_EQ(optionFrame->property("TwipsHeight").toInt(), 255);
    for (int k = 0; k < 7; ++k) {
        EXPECT_FALSE(screen->controlAs<QRadioButton>(ctl::kDisplayOpt, k)->isChecked());
        EXPECT_FALSE(ownVisible(screen->control(ctl::kDisplayOpt, k)));
    }
}

TEST_F(ScreenConfig, ServicePageRowSetsTheLoadGridsInUse)
{
    useRows(insert("idx, ScreenNo, Code, DisEnableCode", "1, 2, 305, '1'") +
            insert("idx, ScreenNo, Code, DisEnableCode", "2, 2, 306, '1'"));
    auto screen = buildScreen(2);
    auto& inUse = app.stores.LoadGridEnabled;
    inUse.fill(true);
    setOption(2);  // off: 0 and 5 out of use, and the stress variations 1..3
    configure(*screen);
    EXPECT_FALSE(inUse[0]);
    EXPECT_FALSE(inUse[5]);
    EXPECT_FALSE(inUse[1] || inUse[2] || inUse[3]);
    inUse[5] = true;
    inUse[1] = false;
    setOption(1);  // on: 0 in use, 5 and the stress variations as they were
    configure(*screen);
    EXPECT_TRUE(inUse[0]);
    EXPECT_TRUE(inUse[5]);
    EXPECT_FALSE(inUse[1]);
}

TEST_F(ScreenConfig, AMaterialColumnRowLocksTheColumnOfItsGrid)
{
    useRows(insert("idx, ScreenNo, Code, DisEnableCode", "1, 3, 1083, '2'") +
            insert("idx, ScreenNo, Code, DisEnableCode", "2, 3, 1021, '2'"));
    auto screen = buildScreen(3);
    setOption(1);
    configure(*screen);
    EXPECT_TRUE(screen->tableModel(GridId::RatchetPreStrainGrid)->columnLocked(3));
    EXPECT_TRUE(screen->tableModel(GridId::MaterialServiceGrid)->columnLocked(1));
    EXPECT_EQ(screen->controlAs<QTableView>(ctl::kStressStrainCrvDBG, 8)->model(),
              screen->tableModel(GridId::MaterialServiceGrid));  // one model for both grids of the table
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ScreenConfig, SecondKindOptionsChangeOnlyTheirEnablingAndOnlyByState)
{
    useRows(insert("idx, ScreenNo, Code, DisEnableCode", "1, 3, 1207, '2'") + insert("idx, ScreenNo, Code", "2, 3, 1206"));
    auto screen = buildScreen(3);
    QWidget* tabular = screen->control(ctl::kStressDefServiceCladOpt, 1);
    QWidget* equation = screen->control(ctl::kStressDefServiceCladOpt, 0);
    equation->setEnabled(false);
    setOption(1);
    configure(*screen);
    EXPECT_FALSE(ownEnabled(tabular));
    EXPECT_TRUE(ownVisible(tabular));
    EXPECT_FALSE(ownEnabled(equation));  // a keep row leaves a second-kind option as it was
    setOption(2);
    configure(*screen);
    EXPECT_TRUE(ownEnabled(tabular));
}

TEST_F(ScreenConfig, AResidualStressCaptionReachesAllFourGridsOfTheTable)
{
    useRows(insert("idx, ScreenNo, Code, DisEnableCode, EnglishUnits, MetricUnits", "1, 2, 1086, '2', 'ksi', 'MPa'") +
            insert("idx, ScreenNo, Code, EnglishUnits, MetricUnits", "2, 2, 1087, 'in', 'mm'"));
    auto screen = buildScreen(2);
    GridTableModel* model = screen->tableModel(GridId::LoadResidualStressGrid);
    model->setColumnCaptions({u"x/t"_qs, u"Stress (psi) (old)"_qs, u"Depth"_qs});
    app.stores.integers[CORVANE_I01_munits] = 1;
    setOption(1);
    configure(*screen);
    for (int grid : {5, 7, 9, 10}) {
        const auto* view = screen->controlAs<QTableView>(ctl::kServiceSpecDBG, grid);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), u"Stress (MPa)"_qs);
        EXPECT_EQ(view->model()->headerData(2, Qt::Horizontal).toString(), u"Depth (mm)"_qs);
    }
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(model->columnLocked(1));
    EXPECT_EQ(model->columnColours(1), std::make_pair(quint32(kButtonFace), quint32(kWindowText)));
    setOption(2);
    configure(*screen);
    EXPECT_FALSE(model->columnLocked(1));
    EXPECT_EQ(model->columnColours(1), std::make_pair(quint32(kWindowText), quint32(kButtonFace)));
    // A caption without " (" gets the unit appended.
    model->setColumnCaptions({u"x/t"_qs, u"Stress"_qs});
    configure(*screen);
    EXPECT_EQ(model->columnCaption(1), u"Stress (MPa)"_qs);
}

TEST_F(ScreenConfig, CodeMapsAddressTheirControls)
{
    struct Case {
        int screen, code;
        ControlKind kind;
        QLatin1String array;
        int index;
        std::vector<int> grids;
    };
    const Case cases[] = {
        {1, 52, ControlKind::GridColumn, ctl::kInitCrackDBG, 2, {0}},
        {1, 103, ControlKind::Frame, ctl::kFrame, 3, {}},
        {1, 300, ControlKind::Nothing, QLatin1String(""), 0, {}},
        {2, 91, ControlKind::OptionFirstKind, ctl::kRSOpt, 1, {}},
        {2, 98, ControlKind::Nothing, QLatin1String(""), 0, {}},
        {2, 1087, ControlKind::GridColumn, ctl::kServiceSpecDBG, 2, {5, 7, 9, 10}},
        {2, 1067, ControlKind::DatabaseError, QLatin1String(""), 0, {}},
        {2, 1100, ControlKind::Nothing, QLatin1String(""), 0, {}},
        {2, 1039, ControlKind::Nothing, QLatin1String(""), 0, {}},
        {3, 1083, ControlKind::GridColumn, ctl::kStressStrainCrvDBG, 3, {14}},
        {3, 1095, ControlKind::DatabaseError, QLatin1String(""), 0, {}},
        {3, 1207, ControlKind::OptionSecondKind, ctl::kStressDefServiceCladOpt, 1, {}},
        {3, 1239, ControlKind::OptionSecondKind, ctl::kJRCurveCladOpt, 5, {}},
        {3, 1250, ControlKind::Nothing, QLatin1String(""), 0, {}},
        {3, 1411, ControlKind::Page, ctl::kDisplayOpt, 11, {}},
        {3, 1500, ControlKind::Nothing, QLatin1String(""), 0, {}},
        {3, -20, ControlKind::Nothing, QLatin1String(""), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen) + ":" + std::to_string(c.code));
        const ControlAddress a = addressOfCode(c.screen, c.code);
        EXPECT_EQ(a.kind, c.kind);
        if (c.kind != ControlKind::Nothing && c.kind != ControlKind::DatabaseError) {
            EXPECT_EQ(a.array, c.array);
            EXPECT_EQ(a.index, c.index);
            EXPECT_EQ(a.grids, c.grids);
        }
    }
}

TEST_F(ScreenConfig, ScreensWithoutRowsChangeNothing)
{
    useRows(insert("idx, ScreenNo, Code, DisEnableCode", "1, 1, 0, '2'"));
    auto screen = buildScreen(1);
    setOption(1);
    app.LastValidationCode = 7;
    {
        const LoadingGuard loading(app);
        ConfigureScreenControls(app, screen.get(), 4);
        EXPECT_TRUE(app.ChangesUnstamped.active());  // the caller's hold outlives the configuration
    }
    EXPECT_TRUE(ownVisible(screen->control(ctl::kDimText, 0)));
    EXPECT_FALSE(app.ChangesUnstamped.active());
    EXPECT_EQ(app.LastValidationCode, -1);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ScreenConfig, RefireRunsTheHandlerAndKeepsTheStoredChoice)
{
    useRows(insert("idx, ScreenNo, Code", "1, 1, 80") + insert("idx, ScreenNo, Code", "2, 1, 81"));
    auto screen = buildScreen(1);
    std::vector<int> clicks;
    screen->setOptionHandler(ctl::kOffsetOpt, [&](int index) {
        clicks.push_back(index);
        app.stores.integers[CORVANE_I32_Nembedded] = 5;
    });
    app.stores.integers[CORVANE_I32_Nembedded] = 1;
    RefireOptionClick(app, *screen, ctl::kOffsetOpt, 1, 32);
    RefireOptionClick(app, *screen, ctl::kOffsetOpt, 1, 32);  // already selected: runs again
    EXPECT_EQ(clicks, (std::vector<int>{1, 1}));
    EXPECT_EQ(app.stores.integers[CORVANE_I32_Nembedded], 1);
    EXPECT_TRUE(screen->controlAs<QRadioButton>(ctl::kOffsetOpt, 1)->isChecked());
}

// Rows that the database must never hold are skipped and reported once; the program goes on.
TEST_F(ScreenConfig, DatabaseErrorRowsAreReportedOnceAndSkipped)
{
    const std::string schema = corvane_test::schemaAllowingNullCodes();
    const std::string rows = insert("idx, ScreenNo, Code, DisEnableCode", "1, 3, 5, '2'") +
                             insert("idx, ScreenNo, Code, DisEnableCode", "2, 3, 1092, '1'") +
                             insert("idx, ScreenNo, Code, DisEnableCode", "90001, 3, 999, '1'") +
                             insert("idx, ScreenNo, Code, DisEnableCode", "90002, 3, NULL, '1'") +
                             insert("idx, ScreenNo, Code, DisEnableCode", "90003, 2, 1066, '1'");
    useLookupRows(rows.c_str(), schema.c_str());
    auto screen = buildScreen(3);
    setOption(1);
    configure(*screen);
    ASSERT_EQ(messages().size(), 1);
    const QString report = messages().front();
    EXPECT_TRUE(report.contains(u"CS#4556"_qs)) << report.toStdString();
    EXPECT_TRUE(report.contains(u"idx 90001"_qs));
    EXPECT_TRUE(report.contains(u"idx 90002"_qs));
    EXPECT_FALSE(report.contains(u"idx 90003"_qs));  // a Loads row is the Loads screen's report
    EXPECT_FALSE(ownVisible(screen->control(ctl::kDimText, 5)));  // the good row took effect
    EXPECT_FALSE(app.ChangesUnstamped.active());

    auto loads = buildScreen(2);
    sink.clear();
    configure(*loads);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().contains(u"idx 90003"_qs));
    EXPECT_FALSE(app.ChangesUnstamped.active());
}

class ShippedConfig : public ScreenConfig {
protected:
    void SetUp() override { useShippedLookup(); }
};

TEST_F(ShippedConfig, EveryRowFallsInItsCodeMapAndEverySlotLayoutNamesABox)
{
    for (const LookupRecord& row : app.lookup->controlsInfo()) {
        const int screen = row.int32("ScreenNo");
        const int code = row.int32("Code");
        if (screen < 1 || screen > 3 || code < 0) {
            continue;  // negative codes: the row-count checks of the material tables, validated only
        }
        const ControlAddress a = addressOfCode(screen, code);
        EXPECT_NE(a.kind, ControlKind::Nothing) << "idx " << row.int32("idx");
        EXPECT_NE(a.kind, ControlKind::DatabaseError) << "idx " << row.int32("idx");
    }
    for (const SlotLayout& layout : kSlotLayouts) {
        for (int idx : layout.controls) {
            const LookupRecord* row = app.lookup->queryControlByIdx(idx);
            ASSERT_TRUE(row) << idx;
            EXPECT_EQ(row->int32("ScreenNo"), 3) << idx;
            EXPECT_EQ(addressOfCode(3, row->int32("Code")).kind, ControlKind::TextBox) << idx;
        }
    }
}

TEST_F(ShippedConfig, EveryScreenConfiguresForEveryOptionWithoutDatabaseErrors)
{
    for (int screenNo = 1; screenNo <= 3; ++screenNo) {
        auto screen = buildScreen(screenNo);
        for (int option = 0; option <= kLastAnalysisOption; ++option) {
            setOption(option);
            configure(*screen);
            EXPECT_FALSE(app.ChangesUnstamped.active());
        }
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
}

TEST_F(ShippedConfig, LoadsRulesFollowReelingAndTheCrackLocation)
{
    auto screen = buildScreen(2);
    setOption(3);
    for (int reeling : {0, 1}) {
        SCOPED_TRACE(reeling);
        app.stores.integers[CORVANE_I09_nreelflag] = static_cast<std::int16_t>(reeling);
        configure(*screen);
        EXPECT_EQ(ownEnabled(screen->control(ctl::kFrame, 5)), reeling == 1);
        EXPECT_EQ(ownEnabled(screen->control(ctl::kDimText, 11)), reeling == 0);
        EXPECT_TRUE(ownEnabled(screen->control(ctl::kRSOpt, 0)));
        EXPECT_TRUE(ownEnabled(screen->control(ctl::kRSOpt, 1)));
    }
    struct Note {
        int clopt, side;
        QString text;
    };
    for (const Note& n : {Note{2, 1, kOriginInsideNote}, Note{2, 0, kOriginOutsideNote}, Note{1, 1, kOriginOutsideNote},
                          Note{0, 0, kOriginInsideNote}, Note{3, 0, QString()}, Note{7, 0, QString()}}) {
        SCOPED_TRACE(n.clopt);
        app.stores.CLOPT = static_cast<std::int16_t>(n.clopt);
        app.stores.integers[CORVANE_I32_Nembedded] = static_cast<std::int16_t>(n.side);
        configure(*screen);
        for (int k = 1; k <= 3; ++k) {
            const auto* label = screen->controlAs<QLabel>(ctl::kMsgLbl, k);
            EXPECT_EQ(ownVisible(label), !n.text.isEmpty());
            if (!n.text.isEmpty()) {
                EXPECT_EQ(label->text(), n.text);
            }
        }
    }
}

TEST_F(ShippedConfig, MaterialConstantsAfterTransitionFollowOptionFlawAndTransitioning)
{
    auto screen = buildScreen(3);
    struct Case {
        int option, clopt, transitioning;
        bool installation, service;
    };
    const Case cases[] = {{2, 2, 1, true, true},   {9, 2, 2, true, true},    {1, 2, 1, false, true},
                          {6, 2, 1, false, false}, {2, 1, 1, false, false}, {2, 2, 0, false, false},
                          {2, 9, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + "/" + std::to_string(c.clopt) + "/" + std::to_string(c.transitioning));
        setOption(c.option);
        app.stores.CLOPT = static_cast<std::int16_t>(c.clopt);
        app.stores.integers[CORVANE_I03_ntransition] = static_cast<std::int16_t>(c.transitioning);
        configure(*screen);
        for (const TransitionBlock& block : kTransitionBlocks) {
            const bool expected = block.frame <= 4 ? c.installation : c.service;
            EXPECT_EQ(ownEnabled(screen->control(ctl::kFrame, block.frame)), expected) << block.frame;
            for (int box = block.firstBox; box < block.firstBox + 5; ++box) {
                EXPECT_EQ(ownEnabled(screen->control(ctl::kDimText, box)), expected) << box;
            }
            for (int button : block.commandButtons) {
                EXPECT_EQ(ownEnabled(screen->control(ctl::kCmdBtn, button)), expected) << button;
            }
        }
    }
}

}  // namespace

namespace {

struct DelegateProbe : SystemColourDelegate {
    using SystemColourDelegate::initStyleOption;
};

// A column's colour pair reaches the painted cells through the view's palette.
TEST(SystemColours, CellsTakeTheirColumnsPairFromThePalette)
{
    GridTable table(1, 2);
    GridTableModel model(&table);
    model.setColumnColours(1, kButtonFace, kWindowText);  // a locked column
    QTableView view;
    view.setModel(&model);
    QPalette palette;
    palette.setColor(QPalette::WindowText, Qt::darkBlue);
    palette.setColor(QPalette::Button, Qt::lightGray);
    view.setPalette(palette);
    DelegateProbe delegate;
    QStyleOptionViewItem option;
    option.palette = palette;
    delegate.initStyleOption(&option, model.index(0, 1));
    EXPECT_EQ(option.palette.color(QPalette::Text), QColor(Qt::lightGray));
    EXPECT_EQ(option.backgroundBrush.color(), QColor(Qt::darkBlue));
    QStyleOptionViewItem plain;
    plain.palette = palette;
    delegate.initStyleOption(&plain, model.index(0, 0));
    EXPECT_EQ(plain.backgroundBrush.style(), Qt::NoBrush);
    EXPECT_EQ(paletteRoleOf(0x8080), std::nullopt);
}

}  // namespace
