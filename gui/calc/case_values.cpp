#include "calc/case_values.hpp"

#include "corvane.h"
#include "model/app_state.hpp"
#include "model/display_mask.hpp"
#include "model/lookup_database.hpp"
#include "model/numbers.hpp"
#include "model/value_checks.hpp"
#include "model/variable_markers.hpp"

namespace corvane {
namespace {

double numeric(const QString& text) { return leadingNumber(text); }

std::int32_t wholeNumber(const QString& text) { return toInt32(leadingNumber(text)).value_or(0); }

QString cellText(const GridTable& table, int row, int column)
{
    if (row < 0 || row > table.upperRow() || column > table.upperColumn()) {
        return QString();
    }
    return table.text(row, column);
}

int variableIdx(const AppState& app, int k) { return app.stores.VARIDX[static_cast<std::size_t>(k)]; }

// A code that places nothing: "PIV-idx: " or "SIV-idx: ", the VARIDX entry with its sign position.
QString unplacedMessage(const AppState& app, int k)
{
    return (k == 0 ? QStringLiteral("PIV-idx: ") : QStringLiteral("SIV-idx: ")) +
           signedNumberText(variableIdx(app, k)) +
           QStringLiteral(" not found.  Results are invalid. Trying to cancel...");
}

// The crack row's sizes go into elements 63 and 64; the label part and the (value, partner) pair
// follow the crack type and the option: height first for a surface or embedded flaw, length for a
// through-wall flaw and in the allowable-flaw options 8 and 9.
struct CrackRow {
    QString label;
    double value;
    double partner;
};

CrackRow placeCrackRow(const AppState& app, int row, LibraryArguments& arguments)
{
    const GridTable& cracks = app.grids[GridId::InitCrackGrid];
    const QString h = cellText(cracks, row, 0);
    const QString l = cellText(cracks, row, 1);
    arguments.property(63) = numeric(h);
    arguments.property(64) = numeric(l);
    const std::int16_t option = app.stores.integers[CORVANE_I02_ioption];
    if (arguments.integer(11) != 8 && option != 8 && option != 9) {
        return {QStringLiteral("(H:") + h + QStringLiteral(", L:") + l + QStringLiteral(")"), numeric(h), numeric(l)};
    }
    return {QStringLiteral("(L:") + l + QStringLiteral(")"), numeric(l), numeric(h)};
}

// Places an ordinary code's value; false when the code places nothing.
bool placeOrdinary(int code, const QString& text, LibraryArguments& arguments)
{
    switch (code) {
    case 1:
        arguments.integer(11) = wholeNumber(text);
        return true;
    case 7:
        arguments.property(8) = numeric(text);
        return true;
    case 8:
        arguments.property(23) = numeric(text);
        return true;
    case 10:
        arguments.integer(5) = wholeNumber(text);
        return true;
    case 11:
        arguments.property(65) = numeric(text);
        return true;
    case 12:
        arguments.property(66) = numeric(text);
        return true;
    case 13:
        arguments.integer(7) = wholeNumber(text);
        return true;
    default:
        return false;
    }
}

}  // namespace

int variableCode(const AppState& app, int k)
{
    const int idx = variableIdx(app, k);
    if (idx < 0 || idx > kVariableIdxUpper) {
        return 0;
    }
    return app.VarCodeByIdx[static_cast<std::size_t>(idx)];
}

QString variableName(const AppState& app, int k)
{
    const int idx = variableIdx(app, k);
    if (idx < 0 || idx > kVariableIdxUpper) {
        return QString();
    }
    return app.VariableNameByIdx[static_cast<std::size_t>(idx)];
}

bool secondaryInUse(const AppState& app) { return variableCode(app, 1) < kFirstNoVariableCode; }

CasePlan planCases(const AppState& app)
{
    CasePlan plan;
    if (variableCode(app, 0) == kCrackTableCode) {
        plan.steps = app.grids[GridId::InitCrackGrid].upperRow();
    } else {
        plan.steps = app.stores.PIVSTEPS;
        if (plan.steps > 0) {
            plan.stepSize =
                (numeric(app.stores.PIMINMAX[1]) - numeric(app.stores.PIMINMAX[0])) / static_cast<double>(plan.steps);
        }
    }
    plan.passes = secondaryInUse(app) ? app.stores.NUM2NDVALS : 1;
    return plan;
}

namespace {

// The primary value text of case i: the stored range ends as they stand, the values between through the
// primary mask, so the library receives the value the label shows.
QString primaryValueText(const ValueStores& stores, const CasePlan& plan, int i)
{
    if (i == 1) {
        return stores.PIMINMAX[0];
    }
    if (i == plan.steps + 1) {
        return stores.PIMINMAX[1];
    }
    return formatNumberByMask(plan.stepSize * (i - 1) + numeric(stores.PIMINMAX[0]), stores.PIVMASK);
}

std::optional<QString> valueFault(AppState& app, int controlIdx, const QString& text, const QString& variable)
{
    const LookupRecord* row = app.lookup ? app.lookup->queryControlByIdx(controlIdx) : nullptr;
    QString message;
    std::int16_t level = kLevelNone;
    ValidateNum(app, text, row, message, level);
    if (level != kLevelError) {
        return std::nullopt;
    }
    return message + QStringLiteral(" (") + variable + QStringLiteral(": ") + text.trimmed() + QStringLiteral(")");
}

}  // namespace

std::optional<QString> sweptValueFault(AppState& app, const CasePlan& plan)
{
    const ValueStores& stores = app.stores;
    if (variableCode(app, 0) != kCrackTableCode) {
        const QString variable = QStringLiteral("Primary Variable ") + variableName(app, 0);
        for (int i = 1; i <= plan.steps + 1; ++i) {
            if (auto fault = valueFault(app, variableControlIdx(app, 0), primaryValueText(stores, plan, i), variable)) {
                return fault;
            }
        }
    }
    if (!secondaryInUse(app) || variableCode(app, 1) == kCrackTableCode) {
        return std::nullopt;
    }
    const QString variable = QStringLiteral("Secondary Variable ") + variableName(app, 1);
    for (int slot = stores.SivSlotRange[0]; slot <= stores.SivSlotRange[1]; ++slot) {
        if (slot < 0 || slot >= kSecondarySlots) {
            continue;
        }
        const auto s = static_cast<std::size_t>(slot);
        for (int j = 1; j <= plan.passes && j <= kSecondaryValues; ++j) {
            const QString& text = stores.SECONDARYVAL[s][static_cast<std::size_t>(j - 1)];
            if (auto fault = valueFault(app, stores.SivControlIDX[s], text, variable)) {
                return fault;
            }
        }
    }
    return std::nullopt;
}

CasePlacement placeCase(const AppState& app, const CasePlan& plan, int i, int j, LibraryArguments& arguments)
{
    const ValueStores& stores = app.stores;
    CasePlacement out;
    CaseStart& start = out.start;

    // Primary value text and label.
    const QString primaryName = variableName(app, 0);
    const QString primaryText = primaryValueText(stores, plan, i);
    if (i == 1) {
        start.PIVNAME = QStringLiteral("PIVMin ") + primaryName;
    } else if (i == plan.steps + 1) {
        start.PIVNAME = QStringLiteral("PIVMax ") + primaryName;
    } else {
        start.PIVNAME = QStringLiteral("PIV(%1) ").arg(i) + primaryName;
    }

    const int secondaryCode = variableCode(app, 1);
    const bool secondary = secondaryCode < kFirstNoVariableCode;
    if (secondary) {
        start.SIVNAME = QStringLiteral("SIV(%1) ").arg(j) + variableName(app, 1);
    }

    const int firstSlot = stores.SivSlotRange[0];
    const auto secondaryText = [&](int slot) {
        if (slot < 0 || slot >= kSecondarySlots || j < 1 || j > kSecondaryValues) {
            return QString();
        }
        return stores.SECONDARYVAL[static_cast<std::size_t>(slot)][static_cast<std::size_t>(j - 1)];
    };

    start.PIVCNT = static_cast<std::int16_t>(i);
    start.SIVCNT = static_cast<std::int16_t>(j);
    start.PIV = numeric(primaryText);
    if (secondary) {
        start.SIV = numeric(secondaryText(firstSlot));
    }

    // Primary placement.
    const int primaryCode = variableCode(app, 0);
    if (primaryCode == kCrackTableCode) {
        const int row = i - 1;
        const GridTable& cracks = app.grids[GridId::InitCrackGrid];
        start.EXTRAPIV = numeric(cellText(cracks, row, 2));
        start.FLAWID = cellText(cracks, row, 3);
        const CrackRow crack = placeCrackRow(app, row, arguments);
        start.PIVNAME += crack.label;
        start.PIV = crack.value;
        start.PIV2 = crack.partner;
    } else if (primaryCode == 9) {
        arguments.property(34) = numeric(primaryText);
        start.PIVNAME += QStringLiteral(" (") + primaryText + QStringLiteral(")");
    } else if (placeOrdinary(primaryCode, primaryText, arguments)) {
        start.PIVNAME += QStringLiteral(" (") + primaryText + QStringLiteral(")");
    } else {
        out.stop = unplacedMessage(app, 0);
        return out;
    }

    // Secondary placement.
    if (secondaryCode == kNoSecondaryCode) {
        start.SIVNAME = QStringLiteral("None");
    } else if (secondaryCode == kCrackTableCode) {
        const CrackRow crack = placeCrackRow(app, j - 1, arguments);
        start.SIVNAME += crack.label;
        start.SIV = crack.value;
        start.SIV2 = crack.partner;
    } else if (secondaryCode == 9) {
        // Several controls carry the variable: one value per slot, each into its own element.
        const int lastSlot = stores.SivSlotRange[1];
        if (firstSlot < 0 || lastSlot >= kSecondarySlots) {
            out.stop = unplacedMessage(app, 1);
            return out;
        }
        for (int slot = firstSlot; slot <= lastSlot; ++slot) {
            const int element = stores.SivControlVarNum[static_cast<std::size_t>(slot)];
            if (element < 1 || element > kPropertiesUpper) {
                out.stop = unplacedMessage(app, 1);
                return out;
            }
            const QString text = secondaryText(slot);
            arguments.property(element) = numeric(text);
            start.SIVNAME += QStringLiteral(" (prop(%1)=").arg(element) + text + QStringLiteral(")");
        }
    } else if (secondary && placeOrdinary(secondaryCode, secondaryText(firstSlot), arguments)) {
        start.SIVNAME += QStringLiteral(" (") + secondaryText(firstSlot) + QStringLiteral(")");
    } else {
        out.stop = unplacedMessage(app, 1);
    }
    return out;
}

}  // namespace corvane
