// The Analysis Options screen: its controls and captions, its load and activation from the stores, the
// option handling driven by clicks, the FAD commands and the title, and an offscreen rendering.
#include "model/analysis_options.hpp"
#include "model/control_names.hpp"
#include "corvane.h"
#include "gui/results/window_checks.hpp"
#include "screen_build_fixture.hpp"

#include "screens/orvel_frm.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace corvane_test {
namespace {

using namespace corvane;

constexpr DayCount kEarlier = 45000.5;

class OptionsHost : public RecordingHost {
public:
    void unloadScreen(int screenNo) override { unloaded.push_back(screenNo); }
    void unloadResultsWindow() override { ++resultsUnloaded; }
    void unloadFadWindow() override { ++fadUnloaded; }
    std::vector<int> unloaded;
    int resultsUnloaded = 0;
    int fadUnloaded = 0;
};

class OrvelFrmTest : public ScreenBuildTest {
protected:
    OrvelFrmTest()
    {
        app.DataChanged = kEarlier;
        app.ResultsCalculated = kEarlier;
        app.scenarioHooks.updateNavigationState = [this] { ++navigationUpdates; };
        app.scenarioHooks.showFadCommands = [this](bool visible) { fadCommands.push_back(visible); };
    }

    // The screen loaded over the stores: option, crack transitioning, reeling history, FAD output.
    std::unique_ptr<Orvel_Frm> load(int option, int transitioning, int reeling, int fad)
    {
        app.stores.integers[CORVANE_I02_ioption] = static_cast<std::int16_t>(option);
        app.stores.integers[CORVANE_I03_ntransition] = static_cast<std::int16_t>(transitioning);
        app.stores.integers[CORVANE_I09_nreelflag] = static_cast<std::int16_t>(reeling);
        app.stores.integers[CORVANE_I04_NFAD_control] = static_cast<std::int16_t>(fad);
        auto screen = std::make_unique<Orvel_Frm>(app, &host);
        screen->loadScreen();
        navigationUpdates = 0;
        fadCommands.clear();
        return screen;
    }

    OptionsHost host;
    int navigationUpdates = 0;
    std::vector<bool> fadCommands;
};

TEST_F(OrvelFrmTest, LoadShowsTheOptionTitlesAndTheStoredChoicesWithoutAStamp)
{
    auto screen = load(1, 2, 0, 0);
    Orvel_Frm& s = *screen;
    EXPECT_EQ(s.windowTitle(), "Analysis Options");
    for (int i = 0; i <= kLastAnalysisOption; ++i) {
        EXPECT_EQ(s.controlAs<QRadioButton>(ctl::kOrvelOpb, i)->text(), QString::fromUtf8(kAnalysisOptionTitles[std::size_t(i)])) << i;
        EXPECT_EQ(s.controlAs<QRadioButton>(ctl::kOrvelOpb, i)->isVisible(), i > 0) << i;
    }
    EXPECT_TRUE(app.OptionsLoaded);
    EXPECT_EQ(app.HelpContextId, 300);
    EXPECT_EQ(app.DataChanged, kEarlier);
    EXPECT_FALSE(app.ReCalcLbl);
    EXPECT_TRUE(s.controlAs<QRadioButton>(ctl::kOrvelOpb, 1)->isChecked());
    EXPECT_TRUE(s.controlAs<QRadioButton>(ctl::kOption1, 2)->isChecked());
    EXPECT_TRUE(s.controlAs<QGroupBox>(ctl::kFrame1, 0)->isVisible());
    EXPECT_FALSE(s.controlAs<QGroupBox>(ctl::kFrame1, 1)->isVisible());
    EXPECT_EQ(s.controlAs<QRadioButton>(ctl::kOption1, 1)->text(),
              "Allow Crack Transitioning including Through-Wall Penetration and Leak-Before-Break");
    EXPECT_TRUE(s.controlAs<QRadioButton>(ctl::kOption1, 2)->isEnabled());
    EXPECT_TRUE(s.controlAs<QRadioButton>(ctl::kFADOption, 0)->isChecked());
    EXPECT_FALSE(s.controlAs<QLabel>(ctl::kFADLbl, 0)->isVisible());
    EXPECT_TRUE(host.statusLine.startsWith(app.optionTitle(1)));

    // A later activation changes no selection: the FAD handling runs again, nothing is stamped.
    s.activate();
    EXPECT_EQ(fadCommands, std::vector<bool>{false});
    EXPECT_EQ(navigationUpdates, 0);
    EXPECT_EQ(app.DataChanged, kEarlier);

    delete screen.release();
    EXPECT_FALSE(app.OptionsLoaded);
}

TEST_F(OrvelFrmTest, ClickingAnOptionShowsItsSubChoiceAndDropsTheOthers)
{
    auto screen = load(1, 2, 0, 0);
    Orvel_Frm& s = *screen;
    app.ResultsLoaded = true;
    app.FADLoaded = true;
    s.controlAs<QRadioButton>(ctl::kOrvelOpb, 5)->click();
    EXPECT_EQ(app.stores.integers[CORVANE_I02_ioption], 5);
    EXPECT_EQ(app.stores.integers[CORVANE_I03_ntransition], 0);
    EXPECT_GT(app.DataChanged, kEarlier);
    EXPECT_TRUE(app.ReCalcLbl);
    EXPECT_EQ(host.resultsUnloaded, 1);
    EXPECT_EQ(host.fadUnloaded, 1);
    EXPECT_EQ(navigationUpdates, 1);
    EXPECT_FALSE(s.controlAs<QGroupBox>(ctl::kFrame1, 0)->isVisible());
    EXPECT_FALSE(s.controlAs<QGroupBox>(ctl::kFrame1, 1)->isVisible());
    EXPECT_TRUE(s.controlAs<QRadioButton>(ctl::kOption1, 0)->isChecked());
    EXPECT_FALSE(s.controlAs<QRadioButton>(ctl::kOption1, 1)->isEnabled());
    EXPECT_TRUE(s.controlAs<QRadioButton>(ctl::kOption1, 2)->isHidden());

    // Option 3 offers the reeling history; its second choice closes the Loads screen when loaded.
    app.LoadsLoaded = true;
    s.controlAs<QRadioButton>(ctl::kOrvelOpb, 3)->click();
    EXPECT_TRUE(s.controlAs<QGroupBox>(ctl::kFrame1, 1)->isVisible());
    EXPECT_TRUE(s.controlAs<QRadioButton>(ctl::kOption2, 3)->isEnabled());
    s.controlAs<QRadioButton>(ctl::kOption2, 3)->click();
    EXPECT_EQ(app.stores.integers[CORVANE_I09_nreelflag], 1);
    EXPECT_EQ(host.unloaded, std::vector<int>{2});

    // Another option drops it again: stored 0, the Loads screen closed once more.
    s.controlAs<QRadioButton>(ctl::kOrvelOpb, 12)->click();
    EXPECT_EQ(app.stores.integers[CORVANE_I09_nreelflag], 0);
    EXPECT_TRUE(s.controlAs<QRadioButton>(ctl::kOption2, 2)->isChecked());
    EXPECT_FALSE(s.controlAs<QRadioButton>(ctl::kOption2, 3)->isEnabled());
    EXPECT_EQ(host.unloaded, (std::vector<int>{2, 2}));
    EXPECT_TRUE(s.controlAs<QGroupBox>(ctl::kFrame1, 0)->isVisible());
    EXPECT_TRUE(s.controlAs<QRadioButton>(ctl::kOption1, 2)->isEnabled());
    EXPECT_FALSE(s.controlAs<QRadioButton>(ctl::kOption1, 2)->isHidden());
}

TEST_F(OrvelFrmTest, ActivationLowersAStoredReelingValueAndRespectsSuppression)
{
    auto screen = load(3, 0, 3, 0);
    EXPECT_EQ(app.stores.integers[CORVANE_I09_nreelflag], 1);
    EXPECT_TRUE(screen->controlAs<QRadioButton>(ctl::kOption2, 3)->isChecked());
    EXPECT_TRUE(screen->controlAs<QGroupBox>(ctl::kFrame1, 1)->isVisible());
    EXPECT_EQ(app.DataChanged, kEarlier);

    // A scenario being read selects option 5 over option 1 with transitioning 2: stored, not stamped.
    auto second = load(1, 2, 0, 0);
    {
        const LoadingGuard loading(app);
        second->controlAs<QRadioButton>(ctl::kOrvelOpb, 5)->setChecked(true);
    }
    EXPECT_EQ(app.stores.integers[CORVANE_I03_ntransition], 0);
    EXPECT_EQ(app.DataChanged, kEarlier);
    EXPECT_FALSE(app.ReCalcLbl);
}

TEST_F(OrvelFrmTest, FadOutputShowsTheNoteAndTheMainWindowsFadCommands)
{
    auto screen = load(1, 0, 0, 1);
    Orvel_Frm& s = *screen;
    EXPECT_TRUE(s.controlAs<QLabel>(ctl::kFADLbl, 0)->isVisible());
    s.controlAs<QRadioButton>(ctl::kFADOption, 0)->click();
    EXPECT_EQ(app.stores.integers[CORVANE_I04_NFAD_control], 0);
    EXPECT_FALSE(s.controlAs<QLabel>(ctl::kFADLbl, 0)->isVisible());
    EXPECT_GT(app.DataChanged, kEarlier);
    s.controlAs<QRadioButton>(ctl::kFADOption, 1)->click();
    EXPECT_TRUE(s.controlAs<QLabel>(ctl::kFADLbl, 0)->isVisible());
    EXPECT_EQ(fadCommands, (std::vector<bool>{false, true}));
}

TEST_F(OrvelFrmTest, TheTitleIsStampedWithoutTheRecalculationNote)
{
    auto screen = load(2, 0, 0, 0);
    screen->controlAs<QLineEdit>(ctl::kAnalysisTitleTxt, 0)->setText(QStringLiteral("Riser girth weld"));
    EXPECT_EQ(app.stores.ANALYSISTITLE, "Riser girth weld");
    EXPECT_GT(app.DataChanged, kEarlier);
    EXPECT_FALSE(app.ReCalcLbl);
}

TEST_F(OrvelFrmTest, TheSameOptionAgainStampsNothingButHidesTheVariablesAndUpdatesTheNavigation)
{
    auto screen = load(4, 1, 0, 0);
    InputScreen variables(app, 0, &host);
    variables.show();
    host.analysis = &variables;
    app.AnalysisLoaded = true;
    app.ResultsLoaded = true;
    screen->Orvel_Opb_Click(4);
    EXPECT_EQ(app.DataChanged, kEarlier);
    EXPECT_EQ(host.resultsUnloaded, 0);
    EXPECT_TRUE(variables.isHidden());
    EXPECT_EQ(navigationUpdates, 1);
    EXPECT_EQ(app.stores.integers[CORVANE_I03_ntransition], 1);
}

// Each set of option buttons is one Tab stop, at its chosen button; the arrow keys then move the choice.
TEST_F(OrvelFrmTest, TabFromTheTitleLandsOnTheChosenOption)
{
    for (const int option : {3, 0}) {
        SCOPED_TRACE(option);
        auto screen = load(option, 0, 1, 1);
        screen->show();
        screen->activateWindow();
        QApplication::setActiveWindow(screen.get());
        auto* title = screen->controlAs<QLineEdit>(ctl::kAnalysisTitleTxt, 0);
        title->setFocus();
        QTest::keyClick(title, Qt::Key_Tab);
        // Option 0 is chosen by no button in sight: the first option takes the stop.
        QWidget* landed = QApplication::focusWidget();
        EXPECT_EQ(landed, screen->control(ctl::kOrvelOpb, option == 0 ? 1 : option));
        if (option == 3) {
            QTest::keyClick(landed, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), screen->control(ctl::kOption2, 3)) << "the reeling history's choice";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            EXPECT_EQ(app.stores.integers[CORVANE_I02_ioption], 4);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            EXPECT_EQ(QApplication::focusWidget(), screen->control(ctl::kOrvelOpb, 4));
        }
    }
}

TEST_F(OrvelFrmTest, RendersOffscreenWithItsKeyControls)
{
    auto screen = load(3, 0, 1, 1);
    screen->controlAs<QLineEdit>(ctl::kAnalysisTitleTxt, 0)->setText(QStringLiteral("Spool base reeling assessment"));
    const QImage image = test::renderWindow(*screen, QSize(900, 760), QStringLiteral("orvel_frm"));
    EXPECT_TRUE(test::showsDrawing(image));
    const QStringList captions = test::buttonCaptions(*screen);
    for (const char* caption : {"Option 3: Critical Crack Size - (No Tearing)", "No Prior Reeling",
                                "Residual Stress Present Due to Reeling", "Don't show FADs"}) {
        EXPECT_TRUE(captions.contains(QString::fromLatin1(caption))) << caption;
    }
    EXPECT_FALSE(captions.contains(QStringLiteral("Please Select....")));
    EXPECT_TRUE(screen->controlAs<QLabel>(ctl::kFADLbl, 0)->isVisible());
    EXPECT_TRUE(screen->controlAs<QGroupBox>(ctl::kFrame1, 1)->isVisible());
}

}  // namespace
}  // namespace corvane_test
