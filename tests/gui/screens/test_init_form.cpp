// Screen initialisation from the value stores: the crack table's row limits, the grids, the option
// re-fires, the captions that follow the analysis option and crack type, and the variables and options
// screens; showing a screen never counts as an edit, except a crack table cut to its limit.
#include <gtest/gtest.h>
#include "corvane.h"

#include "model/analysis_options.hpp"
#include "model/control_names.hpp"
#include "model/grid_table_model.hpp"
#include "screen_build_fixture.hpp"
#include "screens/init_form.hpp"
#include "screens/screen_config.hpp"

#include <QComboBox>

using namespace corvane;
using corvane_test::ScreenBuildTest;

namespace {

constexpr DayCount kEarlier = 45000.5;

class InitFormTest : public ScreenBuildTest {
protected:
    void SetUp() override
    {
        useShippedLookup();
        app.stores.integers[CORVANE_I02_ioption] = 1;
        app.DataChanged = kEarlier;
        app.VarCodeByIdx[5] = 6;  // the initial-crack table
        app.VarCodeByIdx[6] = 1;
    }
    void crackRows(int rows)
    {
        GridTable& table = app.grids[GridId::InitCrackGrid];
        table.redim(-1, -1);
        table.redim(rows - 1, 3);
        for (int r = 0; r < rows; ++r) {
            table.setCell(r, 0, u"1"_qs);
            table.setCell(r, 1, QString::number(10 + r));
        }
    }
};

TEST_F(InitFormTest, TheCrackTableIsFittedToItsLimitsAndACutIsAnEdit)
{
    struct Case {
        int rows, primary, secondary, kept;
        const char* message;
    };
    const Case cases[] = {
        {5, 6, 6, 1, "Analysis requires no more than 1 values."},
        {5, 5, 6, 5, nullptr},
        {12, 6, 5, 8, "Analysis requires no more than 8 values."},
        {0, 6, 6, 1, nullptr},
    };
    auto screen = buildScreen(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        sink.clear();
        crackRows(c.rows);
        app.stores.VARIDX = {static_cast<std::int16_t>(c.primary), static_cast<std::int16_t>(c.secondary), 0};
        app.DataChanged = kEarlier;
        app.ReCalcLbl = false;
        InitForm(app, screen.get(), 1);
        EXPECT_EQ(app.grids[GridId::InitCrackGrid].rowCount(), c.kept);
        EXPECT_EQ(screen->tableModel(GridId::InitCrackGrid)->rowCount(), c.kept);
        EXPECT_FALSE(app.ChangesUnstamped.active());
        if (c.message) {
            EXPECT_EQ(messages(), QStringList{QString::fromLatin1(c.message)});
            EXPECT_GT(app.DataChanged, kEarlier);
            EXPECT_TRUE(app.ReCalcLbl);
        } else {
            EXPECT_TRUE(messages().isEmpty());
            EXPECT_EQ(app.DataChanged, kEarlier);
        }
    }
    // The empty table grew one empty row: the marker shows it incomplete.
    EXPECT_EQ(screen->control(ctl::kPSIVLbl, 0)->property("ForeColor").toUInt(), 0x8080u);
    EXPECT_EQ(app.stores.MinCrackRows, 1);
}

TEST_F(InitFormTest, TheAnalysisOptionDecidesTheCrackGridThePlotAndTheLoadsCaptions)
{
    auto geometry = buildScreen(1);
    auto loads = buildScreen(2);
    crackRows(3);
    app.stores.VARIDX = {5, 0, 0};  // 100 rows allowed
    struct Case {
        int option;
        bool grid, plot;
        const char* page;
        const char* frame;
        int helpId;
    };
    const Case cases[] = {{0, false, true, "Final Crack", "Final Crack Size", 740},
                          {9, true, false, "Final Crack", "Final Crack Size", 740},
                          {13, true, true, "Critical Crack", "Critical Crack Assessments", 789},
                          {3, true, true, "Critical Crack", "Critical Crack Assessments", 789}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        app.stores.integers[CORVANE_I02_ioption] = static_cast<std::int16_t>(c.option);
        InitForm(app, geometry.get(), 1);
        EXPECT_EQ(app.stores.CrackGridEnabled, c.grid);
        EXPECT_EQ(ownEnabled(geometry->control(ctl::kInitCrackDBG, 0)), c.grid);
        EXPECT_EQ(ownEnabled(geometry->control(ctl::kCmdBtn, 1)), c.plot);
        InitForm(app, loads.get(), 2);
        EXPECT_EQ(loads->controlAs<QRadioButton>(ctl::kDisplayOpt, 3)->text(), QString::fromLatin1(c.page));
        EXPECT_EQ(loads->controlAs<QGroupBox>(ctl::kLoadingFrame, 3)->title(), QString::fromLatin1(c.frame));
        EXPECT_EQ(loads->control(ctl::kDisplayOpt, 3)->property("HelpContextID").toInt(), c.helpId);
    }
    app.stores.integers[CORVANE_I02_ioption] = 1;
    app.stores.VARIDX = {6, 0, 0};  // one row allowed: nothing to plot
    InitForm(app, geometry.get(), 1);
    EXPECT_FALSE(ownEnabled(geometry->control(ctl::kCmdBtn, 1)));
    EXPECT_EQ(geometry->controlAs<QLabel>(ctl::kDimLabel, 1)->text(), u"Wall Thickness (base pipe), t"_qs);
    EXPECT_EQ(geometry->controlAs<QRadioButton>(ctl::kOffsetOpt, 0)->text(), u"Flaw Offset Near Weld Cap at OD"_qs);
}

// The origin note follows the crack type; a surface crack never keeps the previous scenario's text.
TEST_F(InitFormTest, TheOriginNoteFollowsTheCrackTypeWhateverTheOffsetSide)
{
    auto loads = buildScreen(2);
    struct Case {
        int code, side;
        QString note;
    };
    for (const Case& c : {Case{3, 1, kOriginOutsideNote}, Case{4, 0, kOriginInsideNote}, Case{7, 1, kOriginInsideNote},
                          Case{7, 0, kOriginOutsideNote}, Case{8, 0, QString()}}) {
        SCOPED_TRACE(c.code);
        for (int k : {5, 7, 9}) {
            loads->controlAs<QLabel>(ctl::kMsgLbl, k)->setText(u"previous"_qs);
        }
        app.stores.integers[CORVANE_I11_nccode] = static_cast<std::int16_t>(c.code);
        app.stores.integers[CORVANE_I32_Nembedded] = static_cast<std::int16_t>(c.side);
        InitForm(app, loads.get(), 2);
        for (int k : {5, 7, 9}) {
            EXPECT_EQ(loads->controlAs<QLabel>(ctl::kMsgLbl, k)->text(), c.note) << k;
        }
    }
    EXPECT_EQ(app.stores.integers[CORVANE_I35_NFAD_control], 1);
}

TEST_F(InitFormTest, BoxesShowTheirStoresAndReFiredHandlersLeaveNoEdit)
{
    auto geometry = buildScreen(1);
    app.stores.properties[CORVANE_P69_pipeOD] = u"12.75"_qs;
    app.stores.integers[CORVANE_I68_NFlaw_Growth] = 3;
    app.stores.CLOPT = 2;
    app.stores.integers[CORVANE_I32_Nembedded] = 1;
    app.stores.integers[CORVANE_I34_Nclad] = 0;
    std::vector<std::pair<QString, int>> clicks;
    // Each handler writes its own element (CL_Opt: integers(11)) and records an edit.
    for (const auto& [array, element] : {std::pair{ctl::kCLOpt, 11}, std::pair{ctl::kOffsetOpt, 32},
                                         std::pair{ctl::kCladOpt, 34}, std::pair{ctl::kStressOpt, 64}}) {
        geometry->setOptionHandler(array, [&, array, element](int index) {
            clicks.emplace_back(array, index);
            app.stores.integers[static_cast<std::size_t>(element)] = 9;
            app.recordChange();
        });
    }
    InitForm(app, geometry.get(), 1);
    EXPECT_EQ(geometry->boxText(0), u"12.75"_qs);
    EXPECT_EQ(geometry->boxText(4), u"3"_qs);
    EXPECT_EQ(app.stores.properties[CORVANE_P69_pipeOD], u"12.75"_qs);
    const std::vector<std::pair<QString, int>> expected{
        {ctl::kCLOpt, 2}, {ctl::kOffsetOpt, 1}, {ctl::kCladOpt, 0}, {ctl::kStressOpt, 0}};
    EXPECT_EQ(clicks, expected);
    EXPECT_EQ(app.stores.integers[CORVANE_I11_nccode], 9);  // a plain selection's handler writes as it will
    EXPECT_EQ(app.stores.integers[CORVANE_I32_Nembedded], 1);  // each re-fire keeps its own element
    EXPECT_EQ(app.stores.integers[CORVANE_I34_Nclad], 0);
    EXPECT_EQ(app.stores.integers[CORVANE_I64_Nbend], 0);
    EXPECT_EQ(app.DataChanged, kEarlier);
    EXPECT_FALSE(app.ChangesUnstamped.active());

    InitForm(app, geometry.get(), 7);  // no such screen: entry and exit only
    EXPECT_EQ(app.DataChanged, kEarlier);
    EXPECT_FALSE(app.ChangesUnstamped.active());
}

TEST_F(InitFormTest, OptionsScreenLowersTheReelingFlagAndRunsTheFadHandler)
{
    InputScreen options(app, 4, &host);
    for (int i = 0; i <= kLastAnalysisOption; ++i) {
        options.addOption(&options, ctl::kOrvelOpb, i);
    }
    auto* transitions = options.addFrame(&options, ctl::kFrame1, 0);
    for (int i = 0; i <= 2; ++i) {
        options.addOption(transitions, ctl::kOption1, i);
    }
    auto* reeling = options.addFrame(&options, ctl::kFrame1, 1);
    for (int i = 0; i <= 3; ++i) {
        options.addOption(reeling, ctl::kOption2, i);
    }
    auto* fad = options.addFrame(&options, ctl::kFrame1, 2);
    options.addOption(fad, ctl::kFADOption, 0);
    options.addOption(fad, ctl::kFADOption, 1);
    auto* title = new QLineEdit(&options);
    options.registerControl(ctl::kAnalysisTitleTxt, 0, title);
    std::vector<int> fadClicks;
    options.setOptionHandler(ctl::kFADOption, [&](int index) { fadClicks.push_back(index); });

    app.stores.integers[CORVANE_I02_ioption] = 6;
    app.stores.integers[CORVANE_I03_ntransition] = 1;
    app.stores.integers[CORVANE_I09_nreelflag] = 3;
    app.stores.integers[CORVANE_I04_NFAD_control] = 1;
    app.stores.ANALYSISTITLE = u"Riser weld"_qs;
    InitForm(app, &options, 4);
    EXPECT_EQ(app.stores.integers[CORVANE_I09_nreelflag], 1);
    EXPECT_TRUE(options.controlAs<QRadioButton>(ctl::kOption2, 3)->isChecked());
    EXPECT_TRUE(options.controlAs<QRadioButton>(ctl::kOrvelOpb, 6)->isChecked());
    EXPECT_TRUE(options.controlAs<QRadioButton>(ctl::kOption1, 1)->isChecked());
    EXPECT_EQ(title->text(), u"Riser weld"_qs);
    EXPECT_EQ(fadClicks, (std::vector<int>{1, 1}));  // selected, then called with integers(4)
    EXPECT_TRUE(host.statusLine.startsWith(app.optionTitle(6)));
    EXPECT_EQ(app.DataChanged, kEarlier);
}

TEST_F(InitFormTest, VariablesScreenSelectsTheStoredChoicesAndLocksTheSecondaryForFadPlots)
{
    InputScreen variables(app, 0, &host);
    host.analysis = &variables;
    app.AnalysisLoaded = true;
    for (int j = 0; j < 3; ++j) {
        auto* combo = variables.addCombo(&variables, ctl::kVarCombo, j);
        combo->addItem(u"Please select..."_qs, 0);
        combo->addItem(u"Wall thickness"_qs, 11);
        combo->addItem(u"Crack height"_qs, 12);
        combo->addItem(u"No Secondary Variable"_qs, 13);
        variables.addLabel(&variables, ctl::kVARChooseLbl, j);
    }
    auto* units = variables.addCombo(&variables, ctl::kUnitsCMB, 0);
    units->addItem(u"Please select..."_qs, -1);
    units->addItem(u"English"_qs, 0);
    units->addItem(u"Metric"_qs, 1);
    app.stores.integers[CORVANE_I01_munits] = 1;
    app.stores.VARIDX = {11, 12, 0};
    app.stores.integers[CORVANE_I04_NFAD_control] = 1;
    app.VariableNameByIdx[11] = u"Wall thickness"_qs;
    InitForm(app, &variables, 0);
    EXPECT_EQ(units->currentIndex(), 2);
    EXPECT_EQ(variables.controlAs<QComboBox>(ctl::kVarCombo, 0)->currentIndex(), 1);
    EXPECT_EQ(variables.controlAs<QComboBox>(ctl::kVarCombo, 1)->currentIndex(), 3);  // the last entry
    EXPECT_FALSE(ownEnabled(variables.control(ctl::kVarCombo, 1)));
    EXPECT_EQ(variables.controlAs<QComboBox>(ctl::kVarCombo, 2)->currentIndex(), 1);  // moved off "Please select..."
    EXPECT_EQ(variables.controlAs<QLabel>(ctl::kVARChooseLbl, 0)->text(), u"PIV: Wall thickness"_qs);
    EXPECT_EQ(variables.controlAs<QLabel>(ctl::kVARChooseLbl, 2)->text(), u"DV: Wall thickness"_qs);
    EXPECT_FALSE(app.EventBusy.active());
    app.stores.integers[CORVANE_I04_NFAD_control] = 0;
    InitForm(app, &variables, 0);
    EXPECT_TRUE(ownEnabled(variables.control(ctl::kVarCombo, 1)));
}

}  // namespace
