#include "model/cell_editing.hpp"

#include "corvane.h"
#include "model/control_validation.hpp"
#include "model/numbers.hpp"

#include <algorithm>
#include <array>

namespace corvane {

std::optional<std::int32_t> GridCellChanged(AppState& app, const GridCommandEntry& entry)
{
    if (entry.screen == 1) {
        if (!app.ChangesUnstamped.active()) {
            app.setReCalcLbl(true);
        }
        return std::nullopt;
    }
    std::int16_t lastRow = 0;
    const std::int32_t colour = CheckCrackGrid(app, static_cast<std::int16_t>(entry.screen), lastRow, false);
    app.recordChange();
    return colour;
}

std::pair<double*, double*> currentPointPair(ValueStores& stores, const GridCommandEntry& entry)
{
    if (entry.screen != 3) {
        return {nullptr, nullptr};
    }
    const auto in = [&entry](std::initializer_list<int> grids) {
        return std::find(grids.begin(), grids.end(), entry.gridIndex) != grids.end();
    };
    if (in({0, 4, 12, 13, 14})) {
        return {&stores.stressvreel, &stores.plstrainvreel};
    }
    if (in({1, 8})) {
        return {&stores.stressvservice, &stores.plstrainvservice};
    }
    if (in({2, 6})) {
        return {&stores.stressvreelvclad, &stores.plstrainvreelvclad};
    }
    if (in({3, 10})) {
        return {&stores.stressvservicevclad, &stores.plstrainvservicevclad};
    }
    return {nullptr, nullptr};
}

void SetCurrentPoint(AppState& app, const GridCommandEntry& entry, const QString& stress, const QString& strain)
{
    const auto [s, e] = currentPointPair(app.stores, entry);
    if (s && e) {
        *s = leadingNumber(stress);
        *e = leadingNumber(strain);
    }
}

bool ValidateGridCell(AppState& app, const GridCommandEntry& entry, int row, int column, QString& text,
                      ValidationForm* form, const std::pair<QString, QString>& shown)
{
    SetCurrentPoint(app, entry, shown.first, shown.second);
    app.stores.CurrentGridRow = static_cast<std::int16_t>(std::clamp(row, -32768, 32767));
    if (text.trimmed().isEmpty()) {
        // An emptied cell is taken as empty: the message of an earlier rejected entry does not hold it.
        app.LastValidationMessage.clear();
        text.clear();
        return true;
    }
    if (app.ConvertingUnits.active() || app.ValidationBusy.active()) {
        return true;  // no check is made now: the text is stored as typed
    }
    ValidateControl(app, static_cast<std::int16_t>(entry.codeBase + column), form,
                    static_cast<std::int16_t>(entry.screen), text, false);
    return app.LastValidationMessage.isEmpty();
}

QString crackRatioText(const QString& height, const QString& length)
{
    const float h = static_cast<float>(leadingNumber(height));
    const float l = static_cast<float>(leadingNumber(length));
    if (l == 0.0f) {
        return {};
    }
    const float ratio = h / l;
    return numberText(QString::number(static_cast<double>(ratio), 'g', 7).toDouble());
}

std::int32_t CrackRowAfterCellEdit(AppState& app, GridView& grid, int row, ValidationForm* form)
{
    app.recordChange();
    GridTable& table = app.grids[GridId::InitCrackGrid];
    if (row >= 0 && row <= table.upperRow() && table.columnCount() >= 4) {
        const QString label = table.text(row, 3);
        const QString length = table.text(row, 1);
        if ((label.isEmpty() || label.startsWith(QLatin1String(kDefaultFadLabel))) && length.size() > 1) {
            table.setCell(row, 3, QLatin1String(kDefaultFadLabel) + length);
        }
        app.stores.properties[CORVANE_P63_height] = table.text(row, 0);
        app.stores.properties[CORVANE_P64_twob] = length;
        QString ratio = crackRatioText(table.text(row, 0), length);
        app.stores.CurrentGridRow = static_cast<std::int16_t>(std::min(row, 32767));
        ValidateControl(app, 52, form, 1, ratio, false);
        table.setCell(row, 2, ratio);
    }
    ignoreGridFailure([&] { grid.commitEdit(); });
    ignoreGridFailure([&] { grid.setFocus(); });
    std::int16_t lastRow = 0;
    return CheckCrackGrid(app, 1, lastRow, false);
}

void CrackRowChanged(AppState& app, std::optional<int> row)
{
    const GridTable& table = app.grids[GridId::InitCrackGrid];
    if (!row || *row < 0 || *row > table.upperRow() || table.columnCount() < 2) {
        return;
    }
    app.stores.properties[CORVANE_P63_height] = table.text(*row, 0);
    app.stores.properties[CORVANE_P64_twob] = table.text(*row, 1);
}

}  // namespace corvane
