// Control validation interactively, in automatic mode and during a calculation, and the crack-table check.
#include <gtest/gtest.h>
#include "corvane.h"

#include <map>
#include <vector>

#include "model/control_validation.hpp"
#include "model_fixture.hpp"

using namespace corvane;
using corvane_test::ModelTest;

namespace {

const char* const kRows = R"sql(
INSERT INTO ControlsInfo (idx, ScreenNo, Code, Description, Mask, VariableType, UseError, UseWarning,
    FailureOperatorsError, FailureOperatorsWarning, EnglishMinError, EnglishMinWarning, ErrorText, WarningText) VALUES
  (1, 1, 0, 'Outside Diameter, OD', '0.00', 'DOUBLE', -1, -1, 'LE', 'GT', '0', '100',
   'ERROR: OD must be positive.', 'WARNING: OD above 100.'),
  (2, 1, 1, 'Wall Thickness', '0.00', 'DOUBLE', -1, 0, 'LE', NULL, '0', NULL, 'ERROR: t must be positive.', NULL),
  (3, 1, 51, 'Crack Length, L', '0.00', 'DOUBLE', -1, 0, 'LE', NULL, '0', NULL, 'ERROR: L must be positive.', NULL),
  (4, 1, 2, 'Clad Thickness', '0.0', 'DOUBLE', 0, 0, NULL, NULL, NULL, NULL, NULL, NULL);
)sql";

const QString kOdError = u"ERROR: OD must be positive."_qs;
const QString kOdWarning = u"WARNING: OD above 100."_qs;
const QString kInvalidCharacter = u"ERROR:  Invalid character in number.  Please correct."_qs;

class FakeForm : public ValidationForm {
public:
    std::optional<QString> boxText(int code) const override
    {
        const auto it = boxes.find(code);
        return it == boxes.end() ? std::nullopt : std::optional(it->second);
    }
    void setBoxText(int code, const QString& text) override { boxes[code] = text; }
    void focusBox(int code) override { focused.push_back(code); }
    void bringToFront() override { ++broughtToFront; }

    std::map<int, QString> boxes;
    std::vector<int> focused;
    int broughtToFront = 0;
};

class ControlValidation : public ModelTest {
protected:
    void SetUp() override
    {
        useLookupRows(kRows);
        app.unloadProgressDialog = [this] { ++dialogClosed; };
    }
    // A box losing the focus.
    ValidationEnd leaveBox(int code, const QString& typed)
    {
        form.boxes[code] = typed;
        QString none;
        return ValidateControl(app, static_cast<std::int16_t>(code), &form, 1, none, false);
    }
    // A calculation's check; the text as the check leaves it in `formatted`.
    ValidationEnd calculate(int code, const QString& text)
    {
        formatted = text;
        return ValidateControl(app, static_cast<std::int16_t>(code), &form, 1, formatted, true);
    }

    FakeForm form;
    QString formatted;
    int dialogClosed = 0;
};

TEST_F(ControlValidation, InteractiveMessagesShowOncePerTextWarningsWithTheirIcon)
{
    EXPECT_EQ(leaveBox(0, u" -5 "_qs), ValidationEnd::Refused);
    EXPECT_EQ(form.boxes[0], u"-5.00"_qs);  // the formatted text goes back into the box
    EXPECT_EQ(messages(), QStringList{kOdError});
    EXPECT_EQ(sink.messages[0].title, u"Corvane User Input Error"_qs);
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(form.focused, std::vector<int>{0});
    EXPECT_EQ(app.LastValidationMessage, kOdError);

    EXPECT_EQ(leaveBox(0, u"-5.00"_qs), ValidationEnd::Refused);  // the same text again: no message, the focus stays
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(form.focused, (std::vector<int>{0, 0}));

    leaveBox(1, u"3"_qs);  // another box passes
    EXPECT_TRUE(app.LastValidationMessage.isEmpty());
    leaveBox(0, u"-5.00"_qs);
    EXPECT_EQ(messages(), (QStringList{kOdError, kOdError}));

    // A warning: with the warning icon, once for the same text.
    sink.clear();
    leaveBox(0, u"150"_qs);
    leaveBox(0, u"150"_qs);
    EXPECT_EQ(messages(), QStringList{kOdWarning});
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(app.LastValidationMessage.isEmpty());
    EXPECT_EQ(app.LastCalculationMessage, kOdWarning);
    EXPECT_EQ(form.boxes[0], u"150.00"_qs);
    leaveBox(0, u"160"_qs);  // another text: its warning
    EXPECT_EQ(messages(), (QStringList{kOdWarning, kOdWarning}));

    sink.clear();
    leaveBox(0, QString());  // an empty box is not checked interactively
    leaveBox(1, u"3"_qs);
    form.focused.clear();
    leaveBox(0, u"abc"_qs);  // not a number: the type message and the focus back
    EXPECT_EQ(messages(), QStringList{kInvalidCharacter});
    EXPECT_EQ(form.focused, std::vector<int>{0});
    EXPECT_EQ(form.boxes[0], u"abc"_qs);
    EXPECT_EQ(dialogClosed, 4);
}

// After a refusal the focus stays in the box until it holds an accepted value: a text that is no number
// (or out of range) after a refused value, and the refused value again after it, are refused with their
// messages.
TEST_F(ControlValidation, ARefusedBoxKeepsTheFocusUntilItHoldsAnAcceptedValue)
{
    leaveBox(0, u"-5"_qs);
    leaveBox(0, u"abc"_qs);
    EXPECT_EQ(messages(), (QStringList{kOdError, kInvalidCharacter}));
    EXPECT_EQ(form.focused, (std::vector<int>{0, 0}));
    EXPECT_FALSE(app.LastValidationMessage.isEmpty());
    EXPECT_EQ(form.boxes[0], u"abc"_qs);

    leaveBox(0, u"1e400"_qs);
    EXPECT_EQ(messages().last(), u"ERROR:  Number out of range.  Please correct."_qs);
    leaveBox(0, u"-5"_qs);
    EXPECT_EQ(messages().last(), kOdError);
    EXPECT_EQ(form.focused, (std::vector<int>{0, 0, 0, 0}));

    leaveBox(0, u"50"_qs);
    EXPECT_EQ(messages().size(), 4);
    EXPECT_EQ(form.focused.size(), 4u);
    EXPECT_TRUE(app.LastValidationMessage.isEmpty());
    EXPECT_EQ(form.boxes[0], u"50.00"_qs);
}

TEST_F(ControlValidation, CalculationModeStopsOnErrorsAndHandsEveryMessageToTheRun)
{
    EXPECT_EQ(calculate(0, u"abc"_qs), ValidationEnd::EndsRun);
    EXPECT_EQ(formatted, u"abc"_qs);
    const QString invalid =
        u"Invalid Value for Outside Diameter, OD\r\n\r\nUnable to calculate, please correct values and recalculate."_qs;
    EXPECT_EQ(messages(), (QStringList{kInvalidCharacter, invalid}));
    EXPECT_EQ(sink.messages[1].title, u"Corvane User Input Error"_qs);
    EXPECT_EQ(form.broughtToFront, 1);
    EXPECT_TRUE(form.focused.empty());

    sink.clear();
    EXPECT_EQ(calculate(0, u"150"_qs), ValidationEnd::Stands);  // a warning: nothing shown
    EXPECT_EQ(formatted, u"150.00"_qs);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(app.LastCalculationMessage, kOdWarning);
    EXPECT_TRUE(app.LastValidationMessage.isEmpty());
    EXPECT_TRUE(form.boxes.empty());  // the box itself is not written

    EXPECT_EQ(calculate(0, QString()), ValidationEnd::EndsRun);  // an empty required input is checked as 0
    EXPECT_EQ(messages(), QStringList{kOdError});
    EXPECT_EQ(app.LastCalculationMessage, kOdError);
    EXPECT_TRUE(app.LastValidationMessage.isEmpty());
    EXPECT_EQ(calculate(0, QString()), ValidationEnd::Refused);  // the run has the message already: not shown
    EXPECT_EQ(messages().size(), 1);

    EXPECT_EQ(calculate(2, QString()), ValidationEnd::Stands);  // no error rules: an empty input stays unchecked
    EXPECT_EQ(messages().size(), 1);
}

TEST_F(ControlValidation, AutomaticModeCollectsErrorsAndGoesOn)
{
    app.AutoRunMode = true;
    EXPECT_EQ(calculate(0, u"abc"_qs), ValidationEnd::Refused);  // nobody to see it: the run goes on
    EXPECT_EQ(calculate(1, u"-1"_qs), ValidationEnd::Refused);
    EXPECT_EQ(app.AUTOERROR,
              u"Invalid Value for Outside Diameter, OD\r\n\r\nUnable to calculate, please correct "
              "values and recalculate.\tERROR: t must be positive.\t"_qs);
    EXPECT_EQ(messages(), QStringList{kInvalidCharacter});  // type messages are message boxes in every mode
    EXPECT_EQ(dialogClosed, 0);
}

TEST_F(ControlValidation, GridCellsAreRejectedByTypeAsByLimit)
{
    QString cell = u"abc"_qs;
    EXPECT_EQ(ValidateControl(app, 51, &form, 1, cell, false), ValidationEnd::Refused);
    EXPECT_EQ(app.LastValidationMessage, u"Invalid Value for Crack Length, L"_qs);  // the edit is cancelled
    EXPECT_EQ(messages(), QStringList{kInvalidCharacter});
    ValidateControl(app, 51, &form, 1, cell, false);
    EXPECT_FALSE(app.LastValidationMessage.isEmpty());

    cell = u"-2"_qs;
    EXPECT_EQ(ValidateControl(app, 51, &form, 1, cell, false), ValidationEnd::Refused);
    EXPECT_EQ(cell, u"-2.00"_qs);
    EXPECT_EQ(app.LastValidationMessage, u"ERROR: L must be positive."_qs);
    cell = u"2"_qs;
    EXPECT_EQ(ValidateControl(app, 51, &form, 1, cell, false), ValidationEnd::Stands);
    EXPECT_TRUE(app.LastValidationMessage.isEmpty());
    EXPECT_TRUE(form.focused.empty());
    EXPECT_TRUE(form.boxes.empty());

    // During a calculation every row's bad cell stops the run, even in the column checked last.
    sink.clear();
    EXPECT_EQ(calculate(51, u"x"_qs), ValidationEnd::EndsRun);
    EXPECT_EQ(messages().size(), 2);
}

// How each kind of input ends its check, by where it is checked: a box left, a grid cell edited, an
// interactive calculation and an automatic one. Only an error shown during an interactive calculation
// ends the run; a message the run holds already is not shown again and does not end it.
TEST_F(ControlValidation, EachCheckEndsAsItsInputAndItsPlaceSay)
{
    enum class Where { Box, Cell, Calculation, Automatic };
    struct Case {
        const char* what;
        Where where;
        int code;
        const char16_t* text;
        ValidationEnd end;
        int shown;  // message boxes
        QString held = {};  // the message the run holds already
    };
    const Case cases[] = {
        {"box: a value", Where::Box, 1, u"3", ValidationEnd::Stands, 0},
        {"box: a warning", Where::Box, 0, u"150", ValidationEnd::Stands, 1},
        {"box: an error", Where::Box, 0, u"-5", ValidationEnd::Refused, 1},
        {"box: not a number", Where::Box, 0, u"abc", ValidationEnd::Refused, 1},
        {"box: empty", Where::Box, 0, u"", ValidationEnd::Stands, 0},
        {"cell: a value", Where::Cell, 51, u"2", ValidationEnd::Stands, 0},
        {"cell: an error", Where::Cell, 51, u"-2", ValidationEnd::Refused, 1},
        {"cell: not a number", Where::Cell, 51, u"x", ValidationEnd::Refused, 1},
        {"calculation: a value", Where::Calculation, 1, u"3", ValidationEnd::Stands, 0},
        {"calculation: a warning", Where::Calculation, 0, u"150", ValidationEnd::Stands, 0},
        {"calculation: an error", Where::Calculation, 0, u"-5", ValidationEnd::EndsRun, 1},
        {"calculation: not a number", Where::Calculation, 0, u"abc", ValidationEnd::EndsRun, 2},
        {"calculation: a cell in error", Where::Calculation, 51, u"-2", ValidationEnd::EndsRun, 1},
        {"calculation: empty, required", Where::Calculation, 0, u"", ValidationEnd::EndsRun, 1},
        {"calculation: empty, no rules", Where::Calculation, 2, u"", ValidationEnd::Stands, 0},
        {"calculation: an error held", Where::Calculation, 0, u"-5", ValidationEnd::Refused, 0, kOdError},
        {"automatic: a value", Where::Automatic, 1, u"3", ValidationEnd::Stands, 0},
        {"automatic: a warning", Where::Automatic, 0, u"150", ValidationEnd::Stands, 0},
        {"automatic: an error", Where::Automatic, 0, u"-5", ValidationEnd::Refused, 0},
        {"automatic: not a number", Where::Automatic, 0, u"abc", ValidationEnd::Refused, 1},
    };
    for (const Case& c : cases) {
        sink.clear();
        app.AutoRunMode = c.where == Where::Automatic;
        app.AUTOERROR.clear();
        app.LastValidationMessage.clear();
        app.LastValidationCode = -1;
        app.LastReportedInput.clear();
        app.LastCalculationMessage = c.held;
        const QString text = QString::fromUtf16(c.text);
        ValidationEnd end = ValidationEnd::Stands;
        if (c.where == Where::Box) {
            end = leaveBox(c.code, text);
        } else if (c.where == Where::Cell) {
            QString cell = text;
            end = ValidateControl(app, static_cast<std::int16_t>(c.code), &form, 1, cell, false);
        } else {
            end = calculate(c.code, text);
        }
        EXPECT_EQ(end, c.end) << c.what;
        EXPECT_EQ(messages().size(), c.shown) << c.what;
        EXPECT_EQ(app.AUTOERROR.isEmpty(), c.where != Where::Automatic || c.end != ValidationEnd::Refused) << c.what;
    }
}

// The events a check lets run: a box's check (passing or failing) holds the user's input, so that the
// click that took the focus from the box is delivered whole afterwards; a calculation's check lets it
// through, so that its Cancel lands.
TEST_F(ControlValidation, OnlyACalculationsCheckDeliversTheUsersInputAtOnce)
{
    std::string pumps;
    app.eventPump = [&pumps] { pumps += 'a'; };
    app.inputHoldingEventPump = [&pumps] { pumps += 'h'; };
    leaveBox(1, u"3"_qs);
    leaveBox(0, u"-5"_qs);  // an error: the message, the focus back, events once more
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(pumps, "hhh");
    pumps.clear();
    calculate(0, u"-6"_qs);
    EXPECT_EQ(pumps, "aa");
}

TEST_F(ControlValidation, GuardsReturnAtOnce)
{
    {
        const ModeGuard converting(app.ConvertingUnits);
        leaveBox(0, u"-5"_qs);
    }
    const ModeGuard validating(app.ValidationBusy);
    EXPECT_EQ(leaveBox(0, u"-5"_qs), ValidationEnd::Stands);
    EXPECT_EQ(calculate(0, u"-5"_qs), ValidationEnd::Stands);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(form.boxes[0], u"-5"_qs);
    EXPECT_TRUE(app.ValidationBusy.active());
}

class CrackGrid : public ModelTest {
protected:
    void rows(std::initializer_list<std::array<const char16_t*, 4>> cells)
    {
        GridTable& table = app.grids[GridId::InitCrackGrid];
        table.redim(-1, -1);
        table.redim(static_cast<int>(cells.size()) - 1, 3);
        int r = 0;
        for (const auto& row : cells) {
            for (int c = 0; c < 4; ++c) {
                if (row[static_cast<std::size_t>(c)]) {
                    table.setCell(r, c, QString::fromUtf16(row[static_cast<std::size_t>(c)]));
                }
            }
            ++r;
        }
    }
    QString label(int row) const { return app.grids[GridId::InitCrackGrid].text(row, 3); }
    std::int16_t lastRow = 99;
};

TEST_F(CrackGrid, CompleteRowsGetTheirDefaultLabelAndAnEmptyInputMakesTheTableIncomplete)
{
    app.stores.MinCrackRows = 1;
    app.stores.integers[CORVANE_I02_ioption] = 1;
    app.stores.integers[CORVANE_I04_NFAD_control] = 1;  // FAD output: the label column takes input
    rows({{{u"2", u"10", u"0.2", nullptr}}, {{u"3", u"12", u"0.25", u"Mine"}}});
    EXPECT_EQ(CheckCrackGrid(app, 1, lastRow, false), kCrackGridComplete);
    EXPECT_EQ(lastRow, 1);
    EXPECT_EQ(label(0), u"FADPlt:10"_qs);
    EXPECT_EQ(label(1), u"Mine"_qs);

    rows({{{u"2", u"10", u"0.2", u"A"}}, {{nullptr, u"12", u"0.25", nullptr}}, {{u"1", u"5", u"0.2", nullptr}}});
    EXPECT_EQ(CheckCrackGrid(app, 1, lastRow, false), kCrackGridIncomplete);
    EXPECT_EQ(CheckCrackGrid(app, 1, lastRow, true), 0);
    EXPECT_TRUE(label(2).isEmpty());  // the scan ends at the first gap

    // A through-wall flaw has no height to give; without FAD output no label is written.
    app.stores.CLOPT = 3;
    app.stores.integers[CORVANE_I04_NFAD_control] = 0;
    EXPECT_EQ(CheckCrackGrid(app, 1, lastRow, true), -1);
    EXPECT_TRUE(label(1).isEmpty());

    app.stores.MinCrackRows = 4;
    EXPECT_EQ(CheckCrackGrid(app, 1, lastRow, false), kCrackGridIncomplete);
    EXPECT_EQ(lastRow, 2);
    EXPECT_EQ(CheckCrackGrid(app, 2, lastRow, false), kCrackGridComplete);
    EXPECT_EQ(lastRow, -1);
    EXPECT_EQ(CheckCrackGrid(app, 2, lastRow, true), -1);
}

TEST(CrackGridColumns, InputColumnsFollowTheFlawAndTheOption)
{
    ValueStores stores;
    stores.integers[CORVANE_I02_ioption] = 1;
    EXPECT_TRUE(crackGridColumnTakesInput(stores, 0));
    EXPECT_TRUE(crackGridColumnTakesInput(stores, 1));
    EXPECT_TRUE(crackGridColumnTakesInput(stores, 2));
    EXPECT_FALSE(crackGridColumnTakesInput(stores, 3));
    for (std::int16_t option : {3, 8, 9, 12, 13}) {
        stores.integers[CORVANE_I02_ioption] = option;
        EXPECT_FALSE(crackGridColumnTakesInput(stores, 0)) << option;
        EXPECT_FALSE(crackGridColumnTakesInput(stores, 2)) << option;
        EXPECT_TRUE(crackGridColumnTakesInput(stores, 1)) << option;
    }
    stores.integers[CORVANE_I02_ioption] = 1;
    stores.CLOPT = 3;
    stores.integers[CORVANE_I04_NFAD_control] = 1;
    EXPECT_FALSE(crackGridColumnTakesInput(stores, 0));
    EXPECT_TRUE(crackGridColumnTakesInput(stores, 3));
}

}  // namespace
