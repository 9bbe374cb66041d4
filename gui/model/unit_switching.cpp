#include "model/unit_switching.hpp"

#include "corvane.h"
#include "model/app_state.hpp"
#include "model/display_mask.hpp"
#include "model/formula.hpp"
#include "model/lookup_database.hpp"
#include "model/numbers.hpp"

#include <cmath>

namespace corvane {
namespace {

const QString kFadLabelKeyword = QStringLiteral("emptyIfFADPlt");
const QString kDefaultLabelPrefix = QStringLiteral("FADPlt:");

// Store elements already converted in this switch.
struct ConvertedFlags {
    std::array<bool, kPropertiesUpper + 1> properties{};
    std::array<bool, kIntegersUpper + 1> integers{};
};

// Converts the text held at `place` with `convert`. A place that still holds the text the last switch
// gave it takes back the text it held before, exactly as entered: a round trip changes no text. With
// `anyDefaultLabel` a crack label the last switch dropped counts as unchanged while it is empty or a
// default label (one the crack-table check wrote in between). Returns whether the text was taken back.
template <typename Convert>
bool convertHeld(ValueStores& s, const QString& place, QString& text, Convert convert, bool anyDefaultLabel = false)
{
    const QString before = text;
    const auto kept = s.UnitSwitchTexts.constFind(place);
    const bool unchanged =
        kept != s.UnitSwitchTexts.cend() &&
        (kept->second == before || (anyDefaultLabel && kept->second.isEmpty() &&
                                    (before.isEmpty() || before.startsWith(kDefaultLabelPrefix))));
    if (unchanged) {
        text = kept->first;
    } else {
        convert(text);
    }
    if (text != before) {
        s.UnitSwitchTexts.insert(place, {before, text});
    } else {
        s.UnitSwitchTexts.remove(place);
    }
    return unchanged;
}

void convertTextBoxes(AppState& app, TextBoxInventory boxes, int screen, ConvertedFlags& flags, bool toMetric)
{
    ValueStores& s = app.stores;
    for (const TextBox& box : boxes(screen)) {
        if (box.tag < 0 && -box.tag <= kIntegersUpper) {
            const auto n = static_cast<std::size_t>(-box.tag);
            QString text = QString::number(s.integers[n]);
            if (!flags.integers[n]) {
                convertHeld(s, QStringLiteral("I%1").arg(n), text, [&](QString& t) {
                    ConvertUnitValue(app, static_cast<std::int16_t>(screen), box.code, t, toMetric);
                    t = QString::number(toInt16(leadingNumber(t)).value_or(s.integers[n]));
                });
            }
            if (const auto value = toInt16(leadingNumber(text))) {
                s.integers[n] = *value;
            }
            flags.integers[n] = true;
        } else if (box.tag >= 0 && box.tag <= kPropertiesUpper) {
            const auto n = static_cast<std::size_t>(box.tag);
            if (!flags.properties[n]) {
                convertHeld(s, QStringLiteral("P%1").arg(n), s.properties[n], [&](QString& t) {
                    ConvertUnitValue(app, static_cast<std::int16_t>(screen), box.code, t, toMetric);
                });
            }
            flags.properties[n] = true;
        }
    }
}

void convertGridTables(AppState& app, int screen, bool toMetric)
{
    for (const GridInventoryEntry& entry : kGridInventory) {
        if (entry.screen != screen) {
            continue;
        }
        GridTable& table = app.grids[entry.id];
        for (int r = 0; r < table.rowCount(); ++r) {
            if (entry.id == GridId::LoadServiceGrid) {
                app.stores.CurrentGridRow = static_cast<std::int16_t>(std::min(r, 32767));
            }
            // The default crack label of a row (column 3) follows its length (column 1): it comes back as
            // it was when the length does.
            bool lengthTakenBack = false;
            for (int c = 0; c < table.columnCount(); ++c) {
                const QString before = table.text(r, c);
                QString text = before;
                const QString place = QStringLiteral("G%1:%2:%3").arg(static_cast<int>(entry.id)).arg(r).arg(c);
                const bool crackTable = entry.id == GridId::InitCrackGrid;
                const bool takenBack = convertHeld(
                    app.stores, place, text,
                    [&](QString& t) {
                        ConvertUnitValue(app, static_cast<std::int16_t>(screen),
                                         static_cast<std::int16_t>(entry.codeBase + c), t, toMetric);
                    },
                    crackTable && c == 3 && lengthTakenBack);
                lengthTakenBack = lengthTakenBack || (crackTable && c == 1 && takenBack);
                if (text != before) {
                    table.setCell(r, c, text);
                }
            }
        }
    }
}

// The control row of a ControlsInfo idx, as VariableControlRecord, with its screen and code.
const LookupRecord* controlByIdx(AppState& app, int idx)
{
    return app.lookup ? app.lookup->queryControlByIdx(idx) : nullptr;
}

void convertByRow(AppState& app, const LookupRecord& row, const QString& place, QString& text, bool toMetric)
{
    convertHeld(app.stores, place, text, [&](QString& t) {
        ConvertUnitValue(app, row.int16(QStringLiteral("ScreenNo")), row.int16(QStringLiteral("Code")), t, toMetric);
    });
}

bool inVariableRange(int idx) { return idx >= 0 && idx <= kVariableIdxUpper; }

void convertPrimaryRange(AppState& app, bool toMetric)
{
    ValueStores& s = app.stores;
    const int variable = s.VARIDX[0];
    if (!inVariableRange(variable)) {
        return;
    }
    const auto v = static_cast<std::size_t>(variable);
    const int idx = s.integers[CORVANE_I34_Nclad] == 1 ? app.CladControlIDXByIdx[v] : app.ControlIDXByIdx[v];
    if (const LookupRecord* row = controlByIdx(app, idx)) {
        const LookupRecord control = *row;
        convertByRow(app, control, QStringLiteral("PIMINMAX0"), s.PIMINMAX[0], toMetric);
        convertByRow(app, control, QStringLiteral("PIMINMAX1"), s.PIMINMAX[1], toMetric);
    }
}

void convertSecondaryValues(AppState& app, bool toMetric)
{
    ValueStores& s = app.stores;
    const int variable = s.VARIDX[1];
    if (!inVariableRange(variable) || app.VarCodeByIdx[static_cast<std::size_t>(variable)] == 999) {
        return;
    }
    const int count = std::clamp<int>(s.NUM2NDVALS, 0, kSecondaryValues);
    ModeGuard converting(app.ConvertingSecondaryValues);
    for (std::size_t slot = 0; slot < s.SECONDARYVAL.size(); ++slot) {
        const LookupRecord* row = controlByIdx(app, s.SivControlIDX[slot]);
        if (!row) {
            continue;
        }
        const LookupRecord control = *row;
        for (int j = 0; j < count; ++j) {
            app.SecondaryValueIndex = static_cast<std::int16_t>(j);
            convertByRow(app, control, QStringLiteral("SIV%1:%2").arg(slot).arg(j),
                         s.SECONDARYVAL[slot][static_cast<std::size_t>(j)], toMetric);
        }
    }
}

}  // namespace

void ConvertUnitValue(AppState& app, std::int16_t screen, std::int16_t code, QString& valueText, bool toMetric)
{
    const LookupRecord* row = app.lookup ? app.lookup->findControl(screen, code) : nullptr;
    if (!row) {
        return;
    }
    const QString whole = row->text(QStringLiteral("ConversionFactor"));
    if (whole.isEmpty()) {
        return;
    }
    QString factorText = whole;
    const qsizetype colon = factorText.indexOf(u':');
    if (colon >= 0) {
        factorText = factorText.left(colon);
        while (factorText.startsWith(u' ')) {
            factorText.remove(0, 1);
        }
    }
    if (factorText.trimmed() == kFadLabelKeyword) {
        // A label is never converted; a default label is dropped so that the crack-table check writes
        // one with the converted length.
        if (valueText.startsWith(kDefaultLabelPrefix)) {
            valueText.clear();
        }
        return;
    }
    const double read = leadingNumber(valueText);
    if (!beginsWithNumber(valueText) || !std::isfinite(read)) {
        return;
    }
    const double number = leadingNumber(numberText(read));
    const double factor = InStrAny(factorText, QStringLiteral("-+*/^\"")) > 0 ? EvaluateFormula(app, factorText)
                                                                              : leadingNumber(factorText);
    if (!std::isfinite(factor) || factor == 0) {
        return;
    }
    const double converted = toMetric ? number / factor : number * factor;
    if (std::isfinite(converted)) {
        valueText = numberText(converted);
    }
}

void ConvertAllUnits(AppState& app, std::int16_t newSystem, const UnitSwitchHooks& hooks, TextBoxInventory boxes)
{
    ConvertedFlags flags;
    const std::int16_t current = app.stores.integers[CORVANE_I01_munits];
    if (current == newSystem) {
        return;
    }
    const auto selectUnits = [&] {
        if (hooks.selectUnitsItem) {
            hooks.selectUnitsItem(newSystem);
        }
    };
    const auto known = [](std::int16_t system) { return system == 0 || system == 1; };
    std::int16_t& heldIn = app.stores.UnitsBeforeUnset;
    if (known(current) && !known(newSystem)) {
        // The values stay as they are, still in the system they were entered in.
        heldIn = current;
    }
    if (!known(current) && known(newSystem) && known(heldIn) && heldIn != newSystem) {
        // Leaving "Please select..." for the other system: the values are converted from the system they
        // are held in, never re-read in the new one.
        heldIn = -1;
    } else if (!known(current) || !known(newSystem)) {
        if (known(newSystem)) {
            heldIn = -1;
        }
        app.stores.integers[CORVANE_I01_munits] = newSystem;
        selectUnits();
        return;
    }

    ModeGuard converting(app.ConvertingUnits);
    const bool toMetric = newSystem == 1;
    convertTextBoxes(app, boxes, 1, flags, toMetric);
    convertGridTables(app, 1, toMetric);
    convertGridTables(app, 2, toMetric);
    convertTextBoxes(app, boxes, 2, flags, toMetric);
    convertTextBoxes(app, boxes, 3, flags, toMetric);
    convertGridTables(app, 3, toMetric);
    if (app.AnalysisLoaded) {
        app.stores.integers[CORVANE_I01_munits] = newSystem;
        selectUnits();
    }
    convertPrimaryRange(app, toMetric);
    convertSecondaryValues(app, toMetric);
    app.recordChange();
    app.processEvents();
}

void UnitsListClicked(AppState& app, std::int16_t newSystem, const UnitSwitchHooks& hooks)
{
    if (app.ConvertingUnits.active()) {
        return;
    }
    const auto refresh = [&] {
        if (hooks.updateNavigationState) {
            hooks.updateNavigationState();
        }
    };
    if (!app.EventBusy.active()) {
        refresh();
    }
    if (newSystem != app.stores.integers[CORVANE_I01_munits]) {
        ConvertAllUnits(app, newSystem, hooks);
        refresh();
        app.recordChange();
    }
    app.stores.integers[CORVANE_I01_munits] = newSystem;
}

}  // namespace corvane
