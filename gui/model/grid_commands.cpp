#include "model/grid_commands.hpp"

#include "corvane.h"
#include "model/cell_editing.hpp"
#include "model/control_validation.hpp"
#include "model/numbers.hpp"

namespace corvane {
namespace {

// Re-dimensions the crack table to `rows` rows after one of the row-limit messages.
void repairCrackRows(AppState& app, GridView& grid, GridTable& table, int rows, const QString& message)
{
    ignoreGridFailure([&] { grid.setBookmark(std::nullopt); });
    table.redim(rows - 1, table.upperColumn());
    app.messages().show(message);
    grid.rebind();
}

void showMarker(AppState& app, int screen, const std::function<void(std::int32_t)>& marker)
{
    if (marker) {
        std::int16_t lastRow = 0;
        marker(CheckCrackGrid(app, static_cast<std::int16_t>(screen), lastRow, false));
    }
}

bool confirmDeleteAll(AppState& app)
{
    return app.messages().show(QStringLiteral("Are you sure you want to delete ALL the rows?"),
                               QStringLiteral("Delete All Rows"), MessageIcon::Critical,
                               MessageButtons::YesNo) == MessageAnswer::Yes;
}

// Deletes as many rows as the table holds now, each time the first row.
void deleteAllRows(AppState& app, GridView& grid, GridTable& table)
{
    for (int n = table.rowCount(); n > 0; --n) {
        ignoreGridFailure([&] { grid.setBookmark(0); });
        GridDeleteRow(app, grid, table, false);
    }
}

// After rows were pasted or imported into the crack table: the limits, the after-edit rules of every
// row (labels, ratios, current sizes), the limits again with the marker.
void finishCrackTableFill(AppState& app, GridView& grid, GridCommandServices& services)
{
    ApplyCrackRowLimits(app, grid, {});
    grid.rebind();
    const GridTable& table = app.grids[GridId::InitCrackGrid];
    for (int r = 0; r <= table.upperRow(); ++r) {
        ignoreGridFailure([&] { grid.setBookmark(r); });
        CrackRowAfterCellEdit(app, grid, r, services.form);
    }
    ApplyCrackRowLimits(app, grid, services.marker);
}

}  // namespace

const GridCommandEntry* gridCommandEntry(int screen, int gridIndex)
{
    for (const GridCommandEntry& entry : kGridCommandInventory) {
        if (entry.screen == screen && entry.gridIndex == gridIndex) {
            return &entry;
        }
    }
    return nullptr;
}

std::int16_t gridMaximumRows(const ValueStores& stores, const GridCommandEntry& entry)
{
    return entry.maximum > 0 ? static_cast<std::int16_t>(entry.maximum) : stores.MaxCrackRows;
}

void ApplyCrackRowLimits(AppState& app, GridView& grid, const std::function<void(std::int32_t)>& marker)
{
    GridTable& table = app.grids[GridId::InitCrackGrid];
    const int minimum = app.stores.MinCrackRows;
    const int maximum = app.stores.MaxCrackRows;
    if (table.rowCount() < minimum) {
        repairCrackRows(app, grid, table, minimum,
                        QStringLiteral("Analysis requires at least") + signedNumberText(minimum) +
                            QStringLiteral(" values."));
    }
    if (app.stores.integers[CORVANE_I04_NFAD_control] != 0 && table.rowCount() > kFadCrackRows) {
        repairCrackRows(app, grid, table, kFadCrackRows,
                        QStringLiteral("FAD Analysis requires no more than") + signedNumberText(kFadCrackRows) +
                            QStringLiteral(" values."));
    }
    if (table.rowCount() > maximum) {
        repairCrackRows(app, grid, table, maximum,
                        QStringLiteral("Analysis requires no more than") + signedNumberText(maximum) +
                            QStringLiteral(" values."));
    }
    showMarker(app, 1, marker);
}

void RunGridCommand(AppState& app, const GridCommandEntry& entry, GridCommand command, GridView& grid,
                    GridCommandServices& services)
{
    GridTable& table = app.grids[entry.table];
    const std::int16_t maximum = gridMaximumRows(app.stores, entry);
    const bool geometry = entry.screen == 1;
    const bool material = entry.screen == 3;
    // What Geometry and Material do after a row edit.
    const auto afterRowEdit = [&] {
        if (geometry) {
            ApplyCrackRowLimits(app, grid, services.marker);
        } else if (material) {
            showMarker(app, entry.screen, services.marker);
        }
    };

    switch (command) {
    case GridCommand::AddRow:
        GridAddRow(app, grid, table, maximum);
        afterRowEdit();
        break;
    case GridCommand::DeleteRow:
        GridDeleteRow(app, grid, table, true);
        afterRowEdit();
        break;
    case GridCommand::DeleteAllRows: {
        const bool confirmed = confirmDeleteAll(app);
        if (confirmed) {
            deleteAllRows(app, grid, table);
        }
        if (confirmed || geometry) {
            afterRowEdit();
        }
        break;
    }
    case GridCommand::Copy:
        if (services.clipboard) {
            GridClipboardTransfer(app, *services.clipboard, true, grid, table, maximum);
        }
        break;
    case GridCommand::Paste:
        if (services.clipboard) {
            GridClipboardTransfer(app, *services.clipboard, false, grid, table, maximum);
            if (geometry) {
                // The pasted rows are held to the same limits as imported ones (the FAD limit of 20 too).
                finishCrackTableFill(app, grid, services);
            }
        }
        break;
    case GridCommand::Import:
        if (services.dialog) {
            ImportGridFromFile(app, *services.dialog, grid, table, QString::fromLatin1(entry.keyword),
                               static_cast<std::int16_t>(entry.codeBase), services.form,
                               static_cast<std::int16_t>(entry.screen), maximum);
            if (geometry) {
                finishCrackTableFill(app, grid, services);
            }
        }
        break;
    case GridCommand::Export:
        if (services.dialog) {
            ExportGridToFile(app, *services.dialog, table, services.captions);
        }
        break;
    }
}

}  // namespace corvane
