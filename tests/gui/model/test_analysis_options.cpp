// The Analysis Options rules without widgets: a view that records what the rules ask of the windows and
// selects its choices as option buttons do (the click handling runs only when the selection changes).
#include "model_fixture.hpp"
#include "corvane.h"

#include "model/analysis_options.hpp"
#include "model/scenario_file.hpp"

#include <QFile>
#include <QTemporaryDir>

#include <QStringList>

#include <algorithm>

using namespace corvane;

namespace {

constexpr DayCount kEarlier = 45000.5;

class RecordingOptionsView : public AnalysisOptionsView {
public:
    void unloadResultsWindow() override { log << "unload results"; }
    void unloadFadWindow() override { log << "unload FAD"; }
    void hideVariablesScreen() override { log << "hide variables"; }
    void unloadLoadsScreen() override { log << "unload Loads"; }
    void hideSubFrames() override { log << "hide sub-frames"; }
    void showCrackTransitioning() override { log << "show crack transitioning"; }
    void lockCrackTransitioning() override { log << "lock crack transitioning"; }
    void showReelingHistory() override { log << "show reeling"; }
    void lockReelingHistory() override { log << "lock reeling"; }
    void selectCrackTransitioning(int index) override
    {
        log << QStringLiteral("select crack %1").arg(index);
        if (index != crackSelected) {
            crackSelected = index;
            rules->crackTransitioningClicked(index);
        }
    }
    void selectReelingHistory(int index) override
    {
        log << QStringLiteral("select reeling %1").arg(index);
        if (index != reelingSelected) {
            reelingSelected = index;
            rules->reelingHistoryClicked(index);
        }
    }
    void showFadCommands(bool visible) override { log << QStringLiteral("FAD commands %1").arg(visible); }
    void updateVariableCaptions() override { log << "captions"; }
    void updateNavigationState() override { log << "navigation"; }

    AnalysisOptionsRules* rules = nullptr;
    int crackSelected = 0;
    int reelingSelected = 2;
    QStringList log;
};

class AnalysisOptions : public corvane_test::ModelTest {
protected:
    AnalysisOptions()
    {
        view.rules = &rules;
        app.DataChanged = kEarlier;
        app.ResultsCalculated = kEarlier;
    }

    // The stores and the view's selection as the screen shows them.
    void given(int option, int transitioning, int reeling)
    {
        app.stores.integers[CORVANE_I02_ioption] = static_cast<std::int16_t>(option);
        app.stores.integers[CORVANE_I03_ntransition] = static_cast<std::int16_t>(transitioning);
        app.stores.integers[CORVANE_I09_nreelflag] = static_cast<std::int16_t>(reeling);
        view.crackSelected = transitioning;
        view.reelingSelected = reeling + 2;
    }

    RecordingOptionsView view;
    AnalysisOptionsRules rules{app, view};
};

TEST_F(AnalysisOptions, EachOptionOffersItsOwnSubChoiceAndResetsTheOthers)
{
    const QStringList crack{"hide sub-frames", "show crack transitioning", "select reeling 2", "lock reeling",
                            "captions", "navigation"};
    const QStringList reeling{"hide sub-frames", "select crack 0", "lock crack transitioning", "show reeling",
                              "captions", "navigation"};
    const QStringList none{"hide sub-frames", "select crack 0", "lock crack transitioning", "select reeling 2",
                           "lock reeling", "captions", "navigation"};
    const std::vector<int> crackOptions{1, 2, 4, 8, 9, 10, 12};
    for (int option = 0; option <= kLastAnalysisOption; ++option) {
        SCOPED_TRACE(option);
        given(option == 1 ? 2 : 1, 0, 0);
        view.log.clear();
        rules.optionClicked(option);
        EXPECT_EQ(app.stores.integers[CORVANE_I02_ioption], option);
        const bool crackOption = std::find(crackOptions.begin(), crackOptions.end(), option) != crackOptions.end();
        EXPECT_EQ(view.log, crackOption ? crack : option == 3 ? reeling : none);
    }
}

TEST_F(AnalysisOptions, ANewOptionDropsCrackTransitioningItDoesNotOfferStampedUnlessSuppressed)
{
    given(1, 2, 0);
    rules.optionClicked(5);
    EXPECT_EQ(app.stores.integers[CORVANE_I03_ntransition], 0);
    EXPECT_GT(app.DataChanged, kEarlier);
    EXPECT_TRUE(app.ReCalcLbl);

    // The same change while a scenario is loaded into the screen: stored, not stamped.
    app.ReCalcLbl = false;
    app.DataChanged = kEarlier;
    given(1, 2, 0);
    const LoadingGuard loading(app);
    rules.optionClicked(5);
    EXPECT_EQ(app.stores.integers[CORVANE_I02_ioption], 5);
    EXPECT_EQ(app.stores.integers[CORVANE_I03_ntransition], 0);
    EXPECT_EQ(app.DataChanged, kEarlier);
    EXPECT_FALSE(app.ReCalcLbl);
}

TEST_F(AnalysisOptions, LeavingOptionThreeDropsTheReelingHistoryAndClosesTheLoadsScreen)
{
    given(3, 0, 1);
    app.LoadsLoaded = true;
    rules.optionClicked(1);
    EXPECT_EQ(app.stores.integers[CORVANE_I09_nreelflag], 0);
    EXPECT_EQ(view.log.filter("unload Loads").size(), 1);
    EXPECT_GT(app.DataChanged, kEarlier);

    // Back to option 3: the reeling history is offered, nothing of it changes.
    view.log.clear();
    rules.optionClicked(3);
    EXPECT_TRUE(view.log.contains("show reeling"));
    EXPECT_TRUE(view.log.filter("unload Loads").isEmpty());
    EXPECT_EQ(app.stores.integers[CORVANE_I09_nreelflag], 0);
}

TEST_F(AnalysisOptions, TheStoredOptionAgainStampsNothingButStillClosesTheInputScreens)
{
    given(4, 1, 0);
    app.ResultsLoaded = true;
    app.FADLoaded = true;
    app.AnalysisLoaded = true;
    rules.optionClicked(4);
    EXPECT_EQ(app.DataChanged, kEarlier);
    EXPECT_FALSE(app.ReCalcLbl);
    EXPECT_EQ(view.log, (QStringList{"hide variables", "hide sub-frames", "show crack transitioning",
                                     "select reeling 2", "lock reeling", "captions", "navigation"}));
    EXPECT_EQ(app.stores.integers[CORVANE_I03_ntransition], 1);
}

TEST_F(AnalysisOptions, ADifferentOptionClosesTheResultsWindowsAndFlagsStaleResults)
{
    given(4, 1, 0);
    app.ResultsLoaded = true;
    app.FADLoaded = true;
    rules.optionClicked(8);
    EXPECT_EQ(view.log.mid(0, 2), (QStringList{"unload results", "unload FAD"}));
    EXPECT_TRUE(app.ReCalcLbl);

    // Windows that are not loaded are left alone.
    view.log.clear();
    app.ResultsLoaded = false;
    app.FADLoaded = false;
    rules.optionClicked(9);
    EXPECT_TRUE(view.log.filter("unload").isEmpty());

    // Results calculated after the last change are not stale: no label for the same option.
    app.ReCalcLbl = false;
    app.ResultsCalculated = app.DataChanged + 1;
    rules.optionClicked(9);
    EXPECT_FALSE(app.ReCalcLbl);
}

TEST_F(AnalysisOptions, SubChoicesStoreAndStampOnlyRealChanges)
{
    given(1, 0, 0);
    rules.crackTransitioningClicked(0);
    EXPECT_EQ(app.DataChanged, kEarlier);
    rules.crackTransitioningClicked(2);
    EXPECT_EQ(app.stores.integers[CORVANE_I03_ntransition], 2);
    EXPECT_GT(app.DataChanged, kEarlier);
    EXPECT_TRUE(app.ReCalcLbl);

    // Reeling buttons are 2 and 3; any other index is no choice of this pair.
    app.DataChanged = kEarlier;
    rules.reelingHistoryClicked(1);
    rules.reelingHistoryClicked(4);
    EXPECT_EQ(app.stores.integers[CORVANE_I09_nreelflag], 0);
    EXPECT_EQ(app.DataChanged, kEarlier);
    app.LoadsLoaded = true;
    rules.reelingHistoryClicked(3);
    EXPECT_EQ(app.stores.integers[CORVANE_I09_nreelflag], 1);
    EXPECT_EQ(view.log.filter("unload Loads").size(), 1);
    EXPECT_GT(app.DataChanged, kEarlier);

    // While suppressed the Loads screen still closes, nothing is stamped.
    app.DataChanged = kEarlier;
    const LoadingGuard loading(app);
    rules.reelingHistoryClicked(2);
    EXPECT_EQ(app.stores.integers[CORVANE_I09_nreelflag], 0);
    EXPECT_EQ(view.log.filter("unload Loads").size(), 2);
    EXPECT_EQ(app.DataChanged, kEarlier);
}

TEST_F(AnalysisOptions, FadOutputShowsOrHidesTheFadCommandsEveryTime)
{
    rules.fadOutputClicked(1);
    EXPECT_EQ(app.stores.integers[CORVANE_I04_NFAD_control], 1);
    EXPECT_GT(app.DataChanged, kEarlier);
    app.DataChanged = kEarlier;
    rules.fadOutputClicked(1);  // as the load step calls it: nothing stamped, the commands follow
    EXPECT_EQ(app.DataChanged, kEarlier);
    rules.fadOutputClicked(0);
    EXPECT_EQ(view.log, (QStringList{"FAD commands 1", "FAD commands 1", "FAD commands 0"}));
}

TEST_F(AnalysisOptions, TheTitleIsStampedWithoutFlaggingTheResults)
{
    rules.titleChanged(QStringLiteral("Riser girth weld"));
    EXPECT_EQ(app.stores.ANALYSISTITLE, "Riser girth weld");
    EXPECT_GT(app.DataChanged, kEarlier);
    EXPECT_FALSE(app.ReCalcLbl);

    app.DataChanged = kEarlier;
    const LoadingGuard loading(app);
    rules.titleChanged(QStringLiteral("Spool"));
    EXPECT_EQ(app.stores.ANALYSISTITLE, "Spool");
    EXPECT_EQ(app.DataChanged, kEarlier);
}

TEST_F(AnalysisOptions, ATitleEditKeepsCurrentResultsAndTheirRecords)
{
    // A scenario opened with results: nothing changed, results current.
    app.DataChanged = 0;
    app.OutputRecordCount = 1;
    rules.titleChanged(QStringLiteral("Riser girth weld"));
    EXPECT_GT(app.DataChanged, 0);  // the save prompt asks
    EXPECT_TRUE(app.resultsCurrent());
    EXPECT_FALSE(app.ReCalcLbl);
    const DayCount stamp = app.DataChanged;
    rules.titleChanged(QStringLiteral("Riser girth weld, 2"));
    EXPECT_EQ(app.DataChanged, stamp);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("titled.qvr"));
    ASSERT_TRUE(WriteScenarioFile(app, path));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.contains("\r\nANALYSISTITLE = Riser girth weld, 2\r\n"));
    EXPECT_TRUE(text.contains("\r\nOUTPUTRECORDCNT = 1\r\n"));
    EXPECT_EQ(app.OutputRecordCount, 1);

    // An input edit after it makes them stale.
    rules.fadOutputClicked(1);
    EXPECT_FALSE(app.resultsCurrent());
}

}  // namespace
