#include "model/control_validation.hpp"

#include "corvane.h"
#include "model/app_state.hpp"
#include "model/lookup_database.hpp"
#include "model/value_checks.hpp"
#include "text/text_file.hpp"

#include <algorithm>
#include <array>

namespace corvane {
namespace {

// Reports a validation message: appended to AUTOERROR in automatic mode, otherwise a message box after
// the progress dialog is closed (an error with the critical icon, a warning with the warning icon).
void report(AppState& app, const QString& message, std::int16_t level = kLevelError)
{
    if (app.AutoRunMode) {
        app.AUTOERROR += message + u'\t';
        return;
    }
    if (app.unloadProgressDialog) {
        app.unloadProgressDialog();
    }
    app.messages().show(message, QString::fromLatin1(kUserInputErrorTitle),
                        level == kLevelWarning ? MessageIcon::Exclamation : MessageIcon::Critical);
}

// An error reported during a calculation ends it, unless nobody is there to see it (automatic mode).
ValidationEnd reportedError(const AppState& app, bool calculationMode)
{
    return calculationMode && !app.AutoRunMode ? ValidationEnd::EndsRun : ValidationEnd::Refused;
}

QString inputKey(std::int16_t code, const QString& text) { return QString::number(code) + u'\x1f' + text; }

// The events a check lets run: all of them during a calculation (its Cancel must land); otherwise the
// user's input waits, so that the click that left the box is delivered whole after the check.
void pumpEvents(const AppState& app, bool calculationMode)
{
    if (calculationMode) {
        app.processEvents();
    } else {
        app.processEventsHoldingInput();
    }
}

void giveFocusBack(AppState& app, ValidationForm* form, int code, bool calculationMode)
{
    if (form) {
        form->focusBox(code);
    }
    pumpEvents(app, calculationMode);
}

bool isTextBox(int screen, int code)
{
    return screen >= 0 && screen < static_cast<int>(FirstGridCode.size()) &&
           code < FirstGridCode[static_cast<std::size_t>(screen)];
}

}  // namespace

ValidationEnd ValidateControl(AppState& app, std::int16_t code, ValidationForm* form, std::int16_t screen,
                              QString& text, bool calculationMode)
{
    if (app.ConvertingUnits.active() || app.ValidationBusy.active()) {
        return ValidationEnd::Stands;
    }
    ModeGuard busy(app.ValidationBusy);
    // A Cancel clicked while the events run lands on the calculation, which asks for it after the check.
    pumpEvents(app, calculationMode);

    const LookupRecord* row = app.lookup ? app.lookup->openKeptControl(screen, code) : nullptr;
    const auto column = [row](const char* name) { return row ? row->text(QString::fromLatin1(name)) : QString(); };
    const bool box = isTextBox(screen, code);
    if (box && !calculationMode) {
        text = trimBlanks(form ? form->boxText(code).value_or(QString()) : text);
    }
    const QString mask = column("Mask");
    const QString type = column("VariableType");
    const QString errorOperators = column("FailureOperatorsError");

    // An empty input is checked (as 0) only by the calculation, and only when the row has error rules.
    if (text.isEmpty() && !(calculationMode && !errorOperators.isEmpty())) {
        return ValidationEnd::Stands;
    }

    std::int16_t failed = 0;
    FormatInputValue(app, mask, type, text, failed);
    if (failed == 1) {
        const QString invalid = QStringLiteral("Invalid Value for ") + column("Description");
        if (calculationMode) {
            report(app, invalid + QStringLiteral("\r\n\r\nUnable to calculate, please correct values and recalculate."));
            if (form) {
                form->bringToFront();
            }
            return reportedError(app, calculationMode);
        }
        if (box) {
            // The type message has been shown. The focus stays in the box until it holds a value, and the
            // refusal is remembered: the same box's next check is no repeat of an earlier message.
            app.LastValidationMessage = invalid;
            app.LastValidationCode = code;
            app.LastValidationText = text;
            giveFocusBack(app, form, code, calculationMode);
        } else {
            // A grid cell: the edit is cancelled.
            app.LastValidationMessage = invalid;
            app.LastValidationCode = code;
            app.LastValidationText = text;
        }
        return ValidationEnd::Refused;
    }

    QString message;
    std::int16_t level = kLevelNone;
    bool reported = false;
    ValidateNum(app, text, row, message, level);
    const bool stands = message.isEmpty() || level == kLevelWarning;
    if (box && !calculationMode && form) {
        form->setBoxText(code, text);
    }
    if (!message.isEmpty()) {
        // A warning is shown once for an input and its text, also after another message about them.
        const bool repeat = (code == app.LastValidationCode && message == app.LastValidationMessage &&
                             text == app.LastValidationText) ||
                            (level == kLevelWarning && inputKey(code, text) == app.LastReportedInput);
        const bool calculationWarning = calculationMode && level == kLevelWarning;
        if (!repeat && !calculationWarning && !(calculationMode && message == app.LastCalculationMessage)) {
            report(app, message, level);
            app.LastReportedInput = inputKey(code, text);
            reported = true;
        }
        // A refused value keeps the focus in its box, also when its message is not shown again.
        if ((!repeat && !calculationWarning && box) || (box && !calculationMode && level != kLevelWarning)) {
            giveFocusBack(app, form, code, calculationMode);
        }
        if (calculationMode || level == kLevelWarning) {
            app.LastCalculationMessage = message;
            message.clear();
        }
    }
    app.LastValidationMessage = message;
    app.LastValidationCode = code;
    app.LastValidationText = text;
    if (stands) {
        return ValidationEnd::Stands;
    }
    return reported ? reportedError(app, calculationMode) : ValidationEnd::Refused;
}

bool crackGridColumnTakesInput(const ValueStores& stores, int column)
{
    static constexpr std::array<std::int16_t, 5> kHeightFound{3, 8, 9, 12, 13};
    switch (column) {
    case 1:
        return true;
    case 0:
    case 2:
        return stores.CLOPT != 3 && std::find(kHeightFound.begin(), kHeightFound.end(),
                                              stores.integers[CORVANE_I02_ioption]) == kHeightFound.end();
    case 3:
        return stores.integers[CORVANE_I04_NFAD_control] != 0;
    default:
        return false;
    }
}

std::int32_t CheckCrackGrid(AppState& app, std::int16_t screen, std::int16_t& lastRow, bool asTruth)
{
    std::int32_t colour = kCrackGridComplete;
    lastRow = -1;
    if (screen == 1) {
        GridTable& table = app.grids[GridId::InitCrackGrid];
        const int rows = std::min(table.rowCount(), 32767);
        lastRow = static_cast<std::int16_t>(rows - 1);
        if (rows < app.stores.MinCrackRows) {
            colour = kCrackGridIncomplete;
        }
        for (int r = 0; r < rows && colour == kCrackGridComplete; ++r) {
            for (int c = 0; c < table.columnCount(); ++c) {
                if (!crackGridColumnTakesInput(app.stores, c)) {
                    continue;
                }
                const QVariant& cell = table.cell(r, c);
                if (!cell.isNull() && !cell.toString().isEmpty()) {
                    continue;
                }
                if (c == 3) {
                    table.setCell(r, 3, QStringLiteral("FADPlt:") + table.text(r, 1));
                } else {
                    colour = kCrackGridIncomplete;
                    break;
                }
            }
        }
    }
    if (asTruth) {
        return colour != kCrackGridIncomplete ? -1 : 0;
    }
    return colour;
}

}  // namespace corvane
