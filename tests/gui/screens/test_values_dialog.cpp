// The variable values dialog in both modes: filling from the stores and the rows of the variables'
// controls, the per-value checks with their repeat rule, OK's checks and what it stores, Cancel, insert
// and delete, the verdict pictures, and the dialog rendered offscreen.
#include <gtest/gtest.h>

#include "model/control_names.hpp"
#include "model/variable_markers.hpp"
#include "screen_build_fixture.hpp"
#include "screens/values_dialog.hpp"
#include "screens/variable_markers.hpp"

#include "gui/results/window_checks.hpp"

#include <QPushButton>

using namespace corvane;
using corvane_test::ScreenBuildTest;

namespace {

const char* const kRows = R"sql(
INSERT INTO ControlsInfo (idx, ScreenNo, Code, Description, EnglishUnits, MetricUnits, UseError, UseWarning,
    FailureOperatorsError, FailureOperatorsWarning, EnglishMinError, EnglishMinWarning, ErrorText, WarningText) VALUES
  (1, 3, 10, 'Yield Strength', 'ksi', 'MPa', -1, -1, 'LE', 'GT', '0', '100',
   'ERROR: yield must be positive.', 'WARNING: yield above 100.'),
  (2, 3, 11, 'Tensile Strength', 'ksi', 'MPa', -1, 0, 'LE', NULL, '0', NULL, 'ERROR: tensile must be positive.', NULL),
  (3, 3, 12, 'Toughness', 'ksi in^(1/2)', 'MPa m^(1/2)', -1, 0, 'GT', NULL, '5', NULL, 'ERROR: toughness above 5.', NULL);
)sql";

const QString kYieldError = u"ERROR: yield must be positive."_qs;

class ValuesDialogTest : public ScreenBuildTest {
protected:
    void SetUp() override
    {
        useLookupRows(kRows);
        screen = std::make_unique<InputScreen>(app, 3, &host);
        for (int b = 0; b < 4; ++b) {
            screen->addVariableButton(screen.get(), b);
        }
        app.ControlIDXByIdx[10] = 1;
        app.stores.VARIDX = {10, 999, 0};
        app.DataChanged = 0;
    }
    // Runs the dialog through the host, doing `steps` on it in place of a user.
    void run(int mode, bool show, std::function<void(SIValuesFrm&)> steps)
    {
        host.drive = std::move(steps);
        ShowVariableValuesDialog(app, mode, *screen, show);
    }
    void useSlots(std::int16_t first, std::int16_t last)
    {
        app.stores.SivSlotRange = {first, last};
        app.stores.SivControlIDX = {1, 1, 2, 3, 1, 2};
    }
    static void type(SIValuesFrm& d, int box, const QString& text)
    {
        d.boxFocused(box);
        d.valueBox(box)->setText(text);
    }
    int picture(int button) { return screen->control(ctl::kPSVarBtn, button)->property("Picture").toInt(); }

    std::unique_ptr<InputScreen> screen;
};

TEST_F(ValuesDialogTest, PrimaryRangeIsSortedAndStoredWithItsSteps)
{
    app.stores.PIMINMAX = {u"5"_qs, u""_qs, u""_qs};
    app.stores.PIVSTEPS = 10;
    run(0, false, [&](SIValuesFrm& d) {
        EXPECT_EQ(d.windowTitle(), u"Primary Independent Variable Values"_qs);
        EXPECT_EQ(d.valueBox(0)->text(), u"5"_qs);
        EXPECT_EQ(d.unitLabel(1)->text(), u"ksi"_qs);
        EXPECT_EQ(d.columnTitle(0)->text(), u"Yield Strength"_qs);
        EXPECT_EQ(d.stepsBox()->text(), u"10"_qs);
        EXPECT_EQ(d.rowLabel(0)->text(), u"Min Value:"_qs);
        EXPECT_FALSE(ownVisible(d.valueBox(2)));
        EXPECT_FALSE(ownVisible(d.valueBox(100)));  // the other columns take no part
        EXPECT_FALSE(ownVisible(d.insertDeleteButton(0)));
        EXPECT_TRUE(ownVisible(d.stepsBox()));
        EXPECT_EQ(d.helpContext(), 400);

        EXPECT_FALSE(d.okClicked());  // the maximum is empty
        EXPECT_EQ(messages(), QStringList{kPrimaryUndefined});
        type(d, 0, u"10"_qs);
        type(d, 1, u"2"_qs);
        d.stepsBox()->setText(u"40000"_qs);
        EXPECT_FALSE(d.okClicked());
        EXPECT_EQ(messages().last(), kStepsTooLarge);
        EXPECT_EQ(app.stores.PIMINMAX[0], u"5"_qs);
        d.stepsBox()->setText(u"12.6"_qs);
        EXPECT_TRUE(d.okClicked());
    });
    EXPECT_EQ(host.dialogsRun, 1);  // primary mode always shows
    EXPECT_EQ(app.stores.PIMINMAX[0], u"2"_qs);
    EXPECT_EQ(app.stores.PIMINMAX[1], u"10"_qs);
    EXPECT_EQ(app.stores.PIVSTEPS, 13);
    EXPECT_GT(app.DataChanged, 0.0);
    EXPECT_TRUE(app.ReCalcLbl);
    EXPECT_EQ(picture(0), kPrimaryValid);

    for (const char* steps : {"", "0", "-3"}) {
        run(0, true, [&](SIValuesFrm& d) {
            d.stepsBox()->setText(QString::fromLatin1(steps));
            EXPECT_TRUE(d.okClicked());
        });
        EXPECT_EQ(app.stores.PIVSTEPS, 25) << steps;
    }
}

TEST_F(ValuesDialogTest, CancelStoresNothingAndAnInvalidRangeShowsOnItsButton)
{
    app.stores.PIVSTEPS = 0;
    run(0, true, [&](SIValuesFrm& d) {
        type(d, 0, u"-1"_qs);
        d.cancelClicked();
    });
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(app.stores.PIMINMAX[0].isEmpty());
    EXPECT_EQ(app.DataChanged, 0.0);
    EXPECT_EQ(picture(0), kPrimaryInvalid);
    EXPECT_EQ(app.stores.PIVSTEPS, 25);

    app.stores.PIMINMAX = {u"150"_qs, u"20"_qs, u""_qs};  // a warning only: still valid
    run(0, true, [](SIValuesFrm& d) { d.cancelClicked(); });
    EXPECT_EQ(picture(0), kPrimaryValid);
}

TEST_F(ValuesDialogTest, AValueMessageRepeatsOnlyForAnotherBoxOrAfterAnEdit)
{
    run(0, true, [&](SIValuesFrm& d) {
        type(d, 1, u"-1"_qs);
        EXPECT_TRUE(d.checkValue(1));
        EXPECT_TRUE(d.checkValue(1));  // same box, same message: shown once
        EXPECT_EQ(messages(), QStringList{kYieldError});
        EXPECT_EQ(sink.messages[0].title, u"Corvane User Input Error"_qs);
        d.valueBox(1)->setText(u"-1 "_qs);  // an edit forgets the box
        d.checkValue(1);
        EXPECT_EQ(messages().size(), 2);

        // A forgotten box is box 0: after an edit box 0 repeats no message, yet its value is rejected.
        type(d, 0, u"-1"_qs);
        EXPECT_TRUE(d.checkValue(0));
        d.valueBox(0)->setText(u"-1 "_qs);
        EXPECT_TRUE(d.checkValue(0));
        EXPECT_EQ(messages().size(), 2);

        type(d, 0, u"150"_qs);  // a warning is shown and the value is taken
        type(d, 1, u"160"_qs);
        EXPECT_FALSE(d.checkValue(0));
        EXPECT_EQ(d.lastLevel(), 2);
        EXPECT_TRUE(d.okClicked());
    });
    EXPECT_EQ(app.stores.PIMINMAX[1], u"160"_qs);
}

TEST_F(ValuesDialogTest, SecondaryColumnsAreFilledFromTheirSlots)
{
    struct Case {
        std::int16_t first, last;
        int columns;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{1, 3, 3}, Case{4, 5, 2}}) {
        SCOPED_TRACE(c.first);
        useSlots(c.first, c.last);
        app.stores.SivDescriptions.fill(u"stale"_qs);
        app.stores.SECONDARYVAL[static_cast<std::size_t>(c.first)][0] = u"7"_qs;
        run(1, true, [&](SIValuesFrm& d) {
            EXPECT_EQ(d.helpContext(), 401);
            EXPECT_EQ(d.valueBox(0)->text(), u"7"_qs);
            for (int col = 0; col < 3; ++col) {
                EXPECT_EQ(ownVisible(d.valueBox(100 * col)), col < c.columns) << col;
                EXPECT_EQ(ownVisible(d.columnTitle(col)), col < c.columns) << col;
            }
            EXPECT_TRUE(ownVisible(d.insertDeleteButton(0)));
            d.cancelClicked();
        });
        EXPECT_EQ(app.stores.SivControlCount, c.columns);
        for (int s = c.first; s <= c.last; ++s) {
            EXPECT_FALSE(app.stores.SivDescriptions[static_cast<std::size_t>(s)].isEmpty());
        }
        for (int col = c.columns; col < 3; ++col) {
            EXPECT_TRUE(app.stores.SivDescriptions[static_cast<std::size_t>(col)].isEmpty());
            EXPECT_TRUE(app.stores.SivUnits[static_cast<std::size_t>(col)].isEmpty());
        }
    }
    EXPECT_EQ(app.stores.SivUnits[5], u"ksi"_qs);
    EXPECT_EQ(app.stores.SivDescriptions[5], u"Tensile Strength"_qs);

    // Without showing: the slots' texts and the pictures only.
    host.dialogsRun = 0;
    app.stores.NUM2NDVALS = 0;
    ShowVariableValuesDialog(app, 1, *screen, false);
    EXPECT_EQ(host.dialogsRun, 0);
    for (int b = 1; b <= 3; ++b) {
        EXPECT_EQ(picture(b), kSecondaryMissing);
    }
}

TEST_F(ValuesDialogTest, SecondaryOkChecksGapsPartnersAndEachColumnsOwnLimits)
{
    useSlots(1, 3);  // columns: yield, tensile, toughness
    const auto fill = [](SIValuesFrm& d, std::initializer_list<std::initializer_list<const char*>> columns) {
        int c = 0;
        for (const auto& column : columns) {
            for (int r = 0; r < 8; ++r) {
                d.valueBox(100 * c + r)->setText(QString());
            }
            int r = 0;
            for (const char* v : column) {
                d.valueBox(100 * c + r++)->setText(QString::fromLatin1(v));
            }
            ++c;
        }
    };
    run(1, true, [&](SIValuesFrm& d) {
        fill(d, {{"1", "2", "", "4"}, {"1", "2"}, {"1", "2"}});
        EXPECT_FALSE(d.okClicked());
        EXPECT_EQ(messages(), QStringList{u"ERROR: Secondary Value  3 is undefined.  Please define or delete."_qs});

        sink.clear();
        fill(d, {{"1", "2", "3"}, {"1", "2"}, {"1", "2"}});
        EXPECT_FALSE(d.okClicked());  // a case would lack its partner values
        EXPECT_EQ(messages(), QStringList{kUnequalSecondaryColumns});

        sink.clear();
        fill(d, {{"3", "4"}, {"3", "4"}, {"3", "7"}});  // 7 passes the yield row, not the toughness row
        EXPECT_FALSE(d.okClicked());
        EXPECT_EQ(messages(), QStringList{u"ERROR: toughness above 5."_qs});
        EXPECT_EQ(app.stores.NUM2NDVALS, 0);

        fill(d, {{"3", "4"}, {"3", "4"}, {"3", "4"}});
        EXPECT_TRUE(d.okClicked());
    });
    EXPECT_EQ(app.stores.NUM2NDVALS, 2);
    EXPECT_EQ(app.stores.SECONDARYVAL[3][1], u"4"_qs);
    EXPECT_EQ(app.stores.SECONDARYVAL[1][2], QString());
    EXPECT_EQ(picture(2), kSecondaryDefined);
}

TEST_F(ValuesDialogTest, InsertAndDeleteWorkAtTheFocusedBox)
{
    useSlots(0, 0);
    for (int r = 0; r < 8; ++r) {
        app.stores.SECONDARYVAL[0][static_cast<std::size_t>(r)] = QString::number(r + 1);
    }
    run(1, true, [&](SIValuesFrm& d) {
        d.boxFocused(1);
        d.insertDelete(0);  // full: nothing moves
        EXPECT_EQ(messages(), QStringList{kColumnFull});
        EXPECT_EQ(d.valueBox(7)->text(), u"8"_qs);
        d.insertDelete(1);
        EXPECT_EQ(d.valueBox(1)->text(), u"3"_qs);
        EXPECT_EQ(d.valueBox(7)->text(), QString());
        d.insertDelete(0);
        EXPECT_EQ(d.valueBox(1)->text(), QString());
        EXPECT_EQ(d.valueBox(2)->text(), u"3"_qs);
        EXPECT_EQ(d.valueBox(7)->text(), u"8"_qs);
        d.cancelClicked();
    });
    EXPECT_EQ(app.stores.SECONDARYVAL[0][1], u"2"_qs);  // Cancel stored nothing
}

// No empty band below the controls: the dialog ends a margin below the lowest control on show.
void expectFitsItsControls(const SIValuesFrm& d)
{
    int bottom = 0;
    for (const QWidget* child : d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden()) {
            bottom = std::max(bottom, child->geometry().bottom() + 1);
        }
    }
    EXPECT_LE(bottom, d.height()) << d.windowTitle().toStdString();
    EXPECT_LE(d.height() - bottom, corvane::twipsToPixels(d, 600)) << d.windowTitle().toStdString();
}

TEST_F(ValuesDialogTest, BothModesRenderWithTheirControls)
{
    useSlots(1, 3);
    run(1, true, [&](SIValuesFrm& d) {
        expectFitsItsControls(d);
        const QImage image = corvane::test::renderWindow(d, d.size(), u"values_secondary"_qs);
        EXPECT_TRUE(corvane::test::showsDrawing(image));
        const QStringList buttons = corvane::test::buttonCaptions(d);
        for (const QString& caption : {u"&OK"_qs, u"&Cancel"_qs, u"&Insert"_qs, u"&Delete"_qs}) {
            EXPECT_TRUE(buttons.contains(caption)) << caption.toStdString();
        }
        d.cancelClicked();
    });
    run(0, true, [&](SIValuesFrm& d) {
        expectFitsItsControls(d);
        const QImage image = corvane::test::renderWindow(d, d.size(), u"values_primary"_qs);
        EXPECT_TRUE(corvane::test::showsDrawing(image));
        const QStringList buttons = corvane::test::buttonCaptions(d);
        EXPECT_TRUE(buttons.contains(u"&OK"_qs));
        EXPECT_FALSE(buttons.contains(u"&Insert"_qs));
        d.cancelClicked();
    });
}

}  // namespace
