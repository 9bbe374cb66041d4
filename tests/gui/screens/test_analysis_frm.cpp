// The Sensitivity Analysis Variables screen as widgets: its frames laid out by the form size, the lists
// filled from the current option and the stored choices, a choice in one list taking the variable from
// another, the secondary list locked for FAD output, the lists dropping down only when tabbed into on the screen in front, and a
// unit switch there and back that keeps every stored value.
#include <gtest/gtest.h>
#include "corvane.h"

#include "model/control_names.hpp"
#include "model/display_mask.hpp"
#include "model/numbers.hpp"
#include "model/scenario_file.hpp"
#include "model/variable_markers.hpp"
#include "screen_build_fixture.hpp"
#include "screens/analysis_frm.hpp"
#include "screens/init_form.hpp"

#include "gui/results/window_checks.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cmath>

using namespace corvane;
using corvane_test::ScreenBuildTest;

namespace {

// Option 1: primary Please/Kmat 5/Initial crack 2; secondary Please/Kmat 5/Threshold 4/No Secondary
// Variable 10; dependent Please/Life 9.
const char* const kVariables = R"sql(
INSERT INTO Variables (idx, AnalysisType, VarNum, VarCode, Variable, ControlIDX, CladControlIDX) VALUES
  (5, 1, -1, 7, 'Kmat', 30, 31),
  (2, 1, 0, 6, 'Initial crack', 13, 13),
  (4, 1, 1, 8, 'Threshold', 36, 36),
  (10, 1, 1, 999, 'No Secondary Variable', 0, 0),
  (9, 1, 2, 901, 'Life', 0, 0);
)sql";

// Tests put this in DataChanged and look at it after a step: still equal means the step left no
// stamp, greater means it stamped the change. Its half has an exact binary form, so comparing for
// equality is sound.
constexpr DayCount kEarlier = 45000.5;

// Starts each test with Metric units and option 1. A test has to provide the lookup rows
// (useLookupRows or useShippedLookup) before it calls openScreen, because openScreen reads the
// variables table from them.
class AnalysisFrmTest : public ScreenBuildTest {
protected:
    void SetUp() override
    {
        app.stores.integers[CORVANE_I01_munits] = 1;
        app.stores.integers[CORVANE_I02_ioption] = 1;
        app.DataChanged = kEarlier;
        app.scenarioHooks.updateNavigationState = [this] { ++navigations; };
    }
    // The screen, loaded and shown.
    std::unique_ptr<Analysis_Frm> openScreen()
    {
        LoadVariablesTable(app);
        auto screen = std::make_unique<Analysis_Frm>(app, &host);
        // The host gets a plain pointer; the unique_ptr returned to the test keeps ownership, so
        // the screen ends with the test or with an explicit reset.
        host.analysis = screen.get();
        screen->resize(px(*screen, 9765), px(*screen, 6000));
        screen->loadScreen();
        return screen;
    }
    // Form sizes are written in twips, 1440 to the inch: on a 96 dpi widget 9765 twips come to 651
    // pixels.
    static int px(const QWidget& w, int twips) { return twipsToPixels(w, twips); }
    // Selects by the variable's idx held as item data, not by list position. The idx must be in
    // the list: findData gives -1 for an unknown one, which would clear the selection. Choosing
    // the entry that is already current emits no change signal.
    static void choose(QComboBox* list, int data) { list->setCurrentIndex(list->findData(data)); }
    QString label(Analysis_Frm& s, int k) { return s.controlAs<QLabel>(ctl::kVARChooseLbl, k)->text(); }

    int navigations = 0;  // navigation updates asked for
};

// Calls layoutScreen at two form sizes and reads the frame positions back in twips, with a
// ModeGuard on EventBusy standing in for another running handler.
TEST_F(AnalysisFrmTest, FramesFollowTheFormSizeExceptWhileAnotherHandlerRuns)
{
    useLookupRows(kVariables);
    auto screen = openScreen();
    Analysis_Frm& s = *screen;
    s.layoutScreen();
    // All these positions are multiples of 15 twips, whole pixels at 96 dpi, so converting to
    // pixels and back loses nothing there.
    const QPoint expected[] = {{3000, 4200}, {2625, 390}, {60, 3000}};
    for (int k = 0; k < 3; ++k) {
        const QWidget* frame = s.control(ctl::kFrame1, k);
        EXPECT_EQ(QPoint(pixelsToTwips(s, frame->x()), pixelsToTwips(s, frame->y())), expected[k]) << k;
        EXPECT_EQ(s.control(ctl::kVARChooseLbl, k)->pos(), frame->pos());
        EXPECT_FALSE(ownVisible(s.control(ctl::kVARChooseLbl, k)));
    }
    EXPECT_FALSE(app.EventBusy.active());

    {
        // While the guard lives, layoutScreen must leave the frames alone: the form is now 9000
        // twips high, yet frame 0 stays at 4200.
        const ModeGuard busy(app.EventBusy);
        s.resize(px(s, 12000), px(s, 9000));
        s.layoutScreen();
        EXPECT_EQ(pixelsToTwips(s, s.control(ctl::kFrame1, 0)->y()), 4200);
    }
    s.layoutScreen();
    // Frame 0 keeps its top 1800 twips above the form's lower edge: 6000 - 4200 before, 9000 -
    // 7200 now.
    EXPECT_EQ(pixelsToTwips(s, s.control(ctl::kFrame1, 0)->y()), 7200);
}

TEST_F(AnalysisFrmTest, ListsShowTheOptionsVariablesAndTheStoredChoicesWithoutAnEdit)
{
    useLookupRows(kVariables);
    // The order is primary, secondary, dependent. The load keeps 2, turns 77 into 0 because no
    // entry matches it, and replaces the dependent's 0 with 9, the one variable that list offers.
    app.stores.VARIDX = {2, 77, 0};  // 77 is no variable of option 1
    auto screen = openScreen();
    Analysis_Frm& s = *screen;
    EXPECT_TRUE(app.AnalysisLoaded);
    EXPECT_EQ(app.HelpContextId, 402);
    EXPECT_EQ(s.unitsList()->currentText(), u"Metric"_qs);
    // "Please select..." and the two unit systems, whose item data are 0 and 1.
    EXPECT_EQ(s.unitsList()->count(), 3);
    EXPECT_EQ(s.variableList(0)->currentText(), u"Initial crack"_qs);
    EXPECT_EQ(s.variableList(1)->currentText(), u"Please select..."_qs);
    // "Please select...", Kmat, Threshold and "No Secondary Variable".
    EXPECT_EQ(s.variableList(1)->count(), 4);
    // The dependent list moved off "Please select...": a choice, stored but not stamped.
    EXPECT_EQ(s.variableList(2)->currentText(), u"Life"_qs);
    EXPECT_EQ(app.stores.VARIDX, (std::array<std::int16_t, 3>{2, 0, 9}));
    EXPECT_EQ(app.DataChanged, kEarlier);
    EXPECT_EQ(label(s, 0), u"PIV: Initial crack"_qs);
    EXPECT_EQ(label(s, 2), u"DV: Life"_qs);
    EXPECT_TRUE(host.statusLine.contains(u"PIV:Initial crack"_qs)) << host.statusLine.toStdString();
    EXPECT_FALSE(app.EventBusy.active());
    // Both modes must have ended with the load. EventBusy left on, for one, would keep the frames
    // from following the form and the lists from dropping down.
    EXPECT_FALSE(app.ChangesUnstamped.active());

    screen.reset();
    EXPECT_FALSE(app.AnalysisLoaded);
}

// Gives Kmat to the secondary list with a value of its own, then picks it in the primary list, and
// checks both lists and the stored inputs that belonged to the old choices.
TEST_F(AnalysisFrmTest, ThePrimaryTakesTheSecondarysVariableAndItsValuesGo)
{
    useLookupRows(kVariables);
    auto screen = openScreen();
    Analysis_Frm& s = *screen;
    choose(s.variableList(1), 5);  // Kmat as the secondary
    app.stores.SECONDARYVAL[0][0] = u"120"_qs;
    app.stores.NUM2NDVALS = 1;
    choose(s.variableList(0), 2);
    // Set after the primary was chosen, since a new primary clears the range.
    app.stores.PIMINMAX = {u"1"_qs, u"4"_qs, QString()};
    const int updates = navigations;
    app.ReCalcLbl = false;

    choose(s.variableList(0), 5);  // Kmat as the primary
    EXPECT_EQ(s.variableList(1)->currentText(), u"Please select..."_qs);
    EXPECT_EQ(app.stores.VARIDX[0], 5);
    EXPECT_EQ(app.stores.VARIDX[1], 0);
    EXPECT_EQ(app.stores.SECONDARYVAL[0][0], QString());
    EXPECT_EQ(app.stores.NUM2NDVALS, 0);
    EXPECT_EQ(app.stores.PIMINMAX[0], QString());  // a new primary: its range goes
    EXPECT_GT(app.DataChanged, kEarlier);
    EXPECT_TRUE(app.ReCalcLbl);
    EXPECT_EQ(label(s, 1), u"SIV: Please select..."_qs);
    // One choice asks for one navigation update, although the secondary list changes along with
    // the primary.
    EXPECT_EQ(navigations, updates + 1);
    EXPECT_FALSE(app.EventBusy.active());

    // The other lists' choices leave the primary range.
    app.stores.PIMINMAX = {u"40"_qs, u"90"_qs, QString()};
    // The new secondary goes into the second place of VARIDX, while the range entered for primary
    // 5 stays as it was.
    choose(s.variableList(1), 10);
    EXPECT_EQ(app.stores.VARIDX, (std::array<std::int16_t, 3>{5, 10, 9}));
    EXPECT_EQ(app.stores.PIMINMAX[1], u"90"_qs);
}

// Loads the screen with the FAD flag on and a real secondary variable stored, then turns the flag
// off and activates the screen again.
TEST_F(AnalysisFrmTest, FadOutputLocksTheSecondaryOnItsLastEntry)
{
    useLookupRows(kVariables);
    app.stores.integers[CORVANE_I04_NFAD_control] = 1;
    app.stores.VARIDX = {2, 4, 9};
    app.stores.NUM2NDVALS = 2;
    auto screen = openScreen();
    Analysis_Frm& s = *screen;
    EXPECT_EQ(s.variableList(1)->currentIndex(), s.variableList(1)->count() - 1);
    EXPECT_EQ(s.variableList(1)->currentText(), u"No Secondary Variable"_qs);
    EXPECT_FALSE(ownEnabled(s.variableList(1)));
    // The stored secondary 4 gives way to 10, the idx of "No Secondary Variable", and its count of
    // two values drops to 0. This happens during the load, so DataChanged keeps its old stamp.
    EXPECT_EQ(app.stores.VARIDX[1], 10);
    EXPECT_EQ(app.stores.NUM2NDVALS, 0);
    EXPECT_EQ(app.DataChanged, kEarlier);

    app.stores.integers[CORVANE_I04_NFAD_control] = 0;
    // The flag was changed directly in the stores, so the list stays locked until activate reads
    // it again.
    s.activate();
    EXPECT_TRUE(ownEnabled(s.variableList(1)));
}

TEST_F(AnalysisFrmTest, AVariableListDropsDownOnlyWhenTheUserTabsIntoItOnTheScreenInFront)
{
    useLookupRows(kVariables);
    QMdiArea area;
    area.resize(900, 700);
    auto screen = openScreen();
    // The sub-window becomes the parent of a screen that the unique_ptr still owns;
    // removeSubWindow at the end of the test undoes this.
    QMdiSubWindow* own = area.addSubWindow(screen.get());
    auto* other = area.addSubWindow(new QWidget);
    area.show();
    own->show();
    other->show();
    area.setActiveSubWindow(own);
    QComboBox* list = screen->variableList(0);
    // Sends the focus event straight to the list, so the reason is exactly the one under test and
    // no real focus change is needed. The popup is closed first, or a list left open by the
    // previous case would count as dropped down.
    const auto dropsOn = [&](Qt::FocusReason reason) {
        list->hidePopup();
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(list, &in);
        return list->view()->isVisible();
    };
    const struct {
        Qt::FocusReason reason;
        bool drops;
    } cases[] = {
        {Qt::TabFocusReason, true},           {Qt::BacktabFocusReason, true},
        {Qt::OtherFocusReason, false},        // activation, a page switch, a focus given in code
        {Qt::ActiveWindowFocusReason, false}, {Qt::MouseFocusReason, false},
        {Qt::PopupFocusReason, false},        // back from its own list
        {Qt::ShortcutFocusReason, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dropsOn(c.reason), c.drops) << c.reason;
    }
    {
        const ModeGuard busy(app.EventBusy);
        EXPECT_FALSE(dropsOn(Qt::TabFocusReason));
    }

    // Behind another screen it never drops down, and an open list closes when the screen goes.
    area.setActiveSubWindow(other);
    EXPECT_FALSE(dropsOn(Qt::TabFocusReason));
    area.setActiveSubWindow(own);
    // An assertion, because the check after hiding the window proves nothing unless the list was
    // open before.
    ASSERT_TRUE(dropsOn(Qt::TabFocusReason));
    own->hide();
    EXPECT_FALSE(list->view()->isVisible());
    EXPECT_EQ(app.stores.VARIDX[0], 0);  // no keystroke made a choice
    area.removeSubWindow(screen.get());
}

// Whether two stored texts hold the same value: numbers (also after a "FADPlt:" prefix) within 1e-12
// relative, anything else the same text.
bool sameValue(const QString& was, const QString& is)
{
    const QString prefix = u"FADPlt:"_qs;
    if (was.startsWith(prefix) && is.startsWith(prefix)) {
        // With the prefix on both sides the rest is compared, so "FADPlt:25" equals "FADPlt:25.0".
        // With it on one side alone the texts count as different, since the prefixed one does not
        // begin with a number.
        return sameValue(was.mid(prefix.size()), is.mid(prefix.size()));
    }
    if (was == is) {
        return true;
    }
    if (!beginsWithNumber(was) || !beginsWithNumber(is)) {
        return false;
    }
    const double a = leadingNumber(was), b = leadingNumber(is);
    // The tolerance scales with the earlier value: about 3.2e-10 for 323.9, and none for 0, which
    // matches only 0.
    return std::abs(a - b) <= 1e-12 * std::abs(a);
}

// A copy of the stores and of the grid texts, taken by value so that later edits of the
// application state do not reach it.
struct Snapshot {
    ValueStores stores;
    std::vector<std::pair<QString, QString>> cells;  // "table(row, column)" and the text
};

Snapshot snapshot(AppState& app)
{
    Snapshot shot{app.stores, {}};
    // Walks the tables in inventory order, row by row, so two snapshots of tables with unchanged
    // sizes can be compared position by position.
    for (const GridInventoryEntry& entry : kGridInventory) {
        const GridTable& table = app.grids[entry.id];
        for (int r = 0; r < table.rowCount(); ++r) {
            for (int c = 0; c < table.columnCount(); ++c) {
                shot.cells.emplace_back(u"%1(%2, %3)"_qs.arg(QLatin1String(entry.name)).arg(r).arg(c), table.text(r, c));
            }
        }
    }
    return shot;
}

// The stored inputs whose values differ, one line each ("what: before -> after").
std::string differences(const Snapshot& was, const Snapshot& is)
{
    QStringList found;
    const auto check = [&](const QString& what, const QString& a, const QString& b) {
        if (!sameValue(a, b)) {
            found << what + u": "_qs + a + u" -> "_qs + b;
        }
    };
    for (std::size_t k = 0; k < was.stores.properties.size(); ++k) {
        check(u"properties(%1)"_qs.arg(k), was.stores.properties[k], is.stores.properties[k]);
    }
    for (std::size_t k = 0; k < was.stores.integers.size(); ++k) {
        check(u"integers(%1)"_qs.arg(k), QString::number(was.stores.integers[k]), QString::number(is.stores.integers[k]));
    }
    for (std::size_t k = 0; k < 2; ++k) {
        check(u"PIMINMAX(%1)"_qs.arg(k), was.stores.PIMINMAX[k], is.stores.PIMINMAX[k]);
    }
    for (std::size_t slot = 0; slot < was.stores.SECONDARYVAL.size(); ++slot) {
        for (std::size_t v = 0; v < was.stores.SECONDARYVAL[slot].size(); ++v) {
            check(u"SECONDARYVAL(%1, %2)"_qs.arg(slot).arg(v), was.stores.SECONDARYVAL[slot][v],
                  is.stores.SECONDARYVAL[slot][v]);
        }
    }
    // Cells are paired by position, so with different counts the loop would compare unrelated
    // cells or run past the end of the shorter list.
    if (was.cells.size() != is.cells.size()) {
        found << u"the tables changed their sizes"_qs;
    } else {
        for (std::size_t c = 0; c < was.cells.size(); ++c) {
            check(was.cells[c].first, was.cells[c].second, is.cells[c].second);
        }
    }
    return found.join(u'\n').toStdString();
}

// Reads a Metric scenario, switches to the other unit system and back, and compares snapshots. The
// first round has secondary values to convert, the second has FAD output and default crack labels.
TEST_F(AnalysisFrmTest, UnitsSwitchedThereAndBackKeepEveryValue)
{
    useShippedLookup();
    LoadVariablesTable(app);
    ASSERT_TRUE(ReadScenarioFile(app, QStringLiteral(CORVANE_SOURCE_DIR "/data/default.qvr")));
    ASSERT_EQ(app.stores.integers[CORVANE_I01_munits], 1);
    auto screen = openScreen();
    Analysis_Frm& s = *screen;
    auto geometry = buildScreen(1);
    // Initialises the geometry screen from the stores, as on entering it, and returns the text of
    // its first box, here the pipe diameter in the current units.
    const auto activateGeometry = [&] {
        InitForm(app, geometry.get(), 1);
        return geometry->boxText(0).value_or(QString());
    };
    const auto switchTo = [&](int system) { s.unitsList()->setCurrentIndex(s.unitsList()->findData(system)); };

    // Without FAD output: Kmat (service) stepped, Delta K threshold (service) as the secondary variable
    // with three values. With FAD output there is no secondary variable, and the crack table's default
    // plot labels are kept up.
    for (const int fad : {0, 1}) {
        SCOPED_TRACE(fad);
        app.stores.integers[CORVANE_I04_NFAD_control] = static_cast<std::int16_t>(fad);
        // Makes the screen take up the flag just stored, which frees the secondary list in the
        // first round and locks it in the second.
        s.activate();
        choose(s.variableList(0), 2);
        if (fad == 0) {
            choose(s.variableList(1), 6);
            ASSERT_EQ(app.stores.VARIDX, (std::array<std::int16_t, 3>{2, 6, 8}));
            assignSecondarySlots(app.stores, app.ControlIDXByIdx[6], 3, true);
            app.stores.SECONDARYVAL[0][0] = u"2.5"_qs;
            app.stores.SECONDARYVAL[0][1] = u"3.75"_qs;
            app.stores.SECONDARYVAL[0][2] = u"5"_qs;
            app.stores.NUM2NDVALS = 3;
        }
        app.stores.PIMINMAX = {u"80.5"_qs, u"150.25"_qs, QString()};
        // The geometry screen is initialised before the snapshot, as it is again before the
        // comparison, so whatever InitForm writes is in both.
        ASSERT_EQ(activateGeometry(), u"323.9"_qs);
        const Snapshot metric = snapshot(app);
        const QString label = app.grids[GridId::InitCrackGrid].text(0, 3);

        navigations = 0;
        app.DataChanged = kEarlier;
        switchTo(0);
        EXPECT_EQ(app.stores.integers[CORVANE_I01_munits], 0);
        EXPECT_GT(app.DataChanged, kEarlier);
        EXPECT_TRUE(app.ReCalcLbl);
        EXPECT_EQ(navigations, 2);
        EXPECT_EQ(app.grids[GridId::InitCrackGrid].text(0, 3), QString());  // a default label goes
        EXPECT_NEAR(leadingNumber(activateGeometry()), 12.75, 0.01);
        // 323.9 mm is about 12.752 in. The box shows a rounded 12.75, but the store must hold the
        // full product, or the way back could not give 323.9 again.
        EXPECT_NEAR(leadingNumber(app.stores.properties[CORVANE_P69_pipeOD]), 323.9 * 0.0393700787, 1e-9);
        EXPECT_NE(app.stores.PIMINMAX[0], metric.stores.PIMINMAX[0]);
        if (fad == 0) {
            EXPECT_NE(app.stores.SECONDARYVAL[0][2], metric.stores.SECONDARYVAL[0][2]);
        }

        switchTo(1);
        EXPECT_EQ(app.stores.integers[CORVANE_I01_munits], 1);
        EXPECT_EQ(s.unitsList()->currentText(), u"Metric"_qs);
        EXPECT_EQ(activateGeometry(), u"323.9"_qs);
        // A default label dropped on the way comes back with its row's length.
        EXPECT_EQ(label, u"FADPlt:25"_qs);
        // Compared with a tolerance, because converting there and back may change the last digits
        // of a number or the way its text is written.
        EXPECT_EQ(differences(metric, snapshot(app)), "");

        // To "Please select..." and back: nothing is converted.
        const Snapshot before = snapshot(app);
        // The first entry stores -1, which names no unit system, so there is nothing to convert
        // from on the way back to Metric. That is why the texts below must be identical and not
        // merely equal in value.
        s.unitsList()->setCurrentIndex(0);
        EXPECT_EQ(app.stores.integers[CORVANE_I01_munits], -1);
        switchTo(1);
        EXPECT_EQ(app.stores.integers[CORVANE_I01_munits], 1);
        const Snapshot after = snapshot(app);
        EXPECT_EQ(after.stores.properties, before.stores.properties);
        EXPECT_EQ(after.stores.PIMINMAX, before.stores.PIMINMAX);
        EXPECT_EQ(after.stores.SECONDARYVAL, before.stores.SECONDARYVAL);
        EXPECT_EQ(after.cells, before.cells);
    }
}

// Renders the screen offscreen with the shipped lookup data and checks that something is drawn,
// that the lists hold more than "Please select...", and that the three frames lie inside the form.
TEST_F(AnalysisFrmTest, RenderedWithItsListsAndFrames)
{
    useShippedLookup();
    auto screen = openScreen();
    const QImage image = test::renderWindow(*screen, QSize(px(*screen, 9765), px(*screen, 6000)), "analysis_frm");
    EXPECT_TRUE(test::showsDrawing(image));
    EXPECT_EQ(screen->windowTitle(), u"Sensitivity Analysis Variables"_qs);
    EXPECT_TRUE(screen->unitsList()->isVisible());
    const char* const titles[] = {"Primary Independent Variable", "Secondary Independent Variable", "Dependent Variable"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(screen->variableList(k)->isVisible()) << k;
        EXPECT_GT(screen->variableList(k)->count(), 1) << k;
        EXPECT_EQ(screen->controlAs<QGroupBox>(ctl::kFrame1, k)->title(), QLatin1String(titles[k]));
        EXPECT_TRUE(screen->rect().contains(screen->control(ctl::kFrame1, k)->geometry())) << k;
    }
    EXPECT_EQ(screen->controlAs<QLabel>(ctl::kLabel1, 0)->text(), u"Unit Set For This Analysis"_qs);
}

}  // namespace
