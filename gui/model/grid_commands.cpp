#include "model/grid_commands.hpp"

#include "corvane.h"
#include "model/cell_editing.hpp"
#include "model/control_validation.hpp"
#include "model/numbers.hpp"
#include "text/text_file.hpp"

#include <algorithm>

namespace corvane {
namespace {

// The rows a cut to `rows` rows drops, each with its height and length, for the row-limit message.
QString droppedRowsText(const GridTable& table, int rows)
{
    const int dropped = table.rowCount() - rows;
    if (dropped <= 0) {
        return QString();
    }
    constexpr int kRowsListed = 10;
    QString text = dropped == 1 ? QStringLiteral("\n\nRow %1 was removed:").arg(rows + 1)
                                : QStringLiteral("\n\nThe %1 rows %2 to %3 were removed:")
                                      .arg(dropped)
                                      .arg(rows + 1)
                                      .arg(table.rowCount());
    for (int r = rows; r < table.rowCount() && r < rows + kRowsListed; ++r) {
        const QString h = table.text(r, 0).trimmed();
        const QString l = table.text(r, 1).trimmed();
        text += QStringLiteral("\nRow %1: ").arg(r + 1) +
                (h.isEmpty() && l.isEmpty() ? QStringLiteral("empty") : QStringLiteral("h %1, L %2").arg(h, l));
    }
    if (dropped > kRowsListed) {
        text += QStringLiteral("\nand %1 more").arg(dropped - kRowsListed);
    }
    return text;
}

// Re-dimensions the crack table to `rows` rows after one of the row-limit messages; a cut says which
// rows it removed.
void repairCrackRows(AppState& app, GridView& grid, GridTable& table, int rows, const QString& message)
{
    ignoreGridFailure([&] { grid.setBookmark(std::nullopt); });
    const QString dropped = droppedRowsText(table, rows);
    table.redim(rows - 1, table.upperColumn());
    app.messages().show(message + dropped);
    grid.rebind();
}

void showMarker(AppState& app, int screen, const std::function<void(std::int32_t)>& marker)
{
    if (marker) {
        std::int16_t lastRow = 0;
        marker(CheckCrackGrid(app, static_cast<std::int16_t>(screen), lastRow, false));
    }
}

// Holds every message of a series of checks, then gives back the sink it replaced.
class CollectedMessages {
public:
    explicit CollectedMessages(AppState& app) : app_(app), shown_(app.messages()) { app_.setMessageSink(kept_); }
    ~CollectedMessages() { app_.setMessageSink(shown_); }
    CollectedMessages(const CollectedMessages&) = delete;
    CollectedMessages& operator=(const CollectedMessages&) = delete;
    MessageSink& shown() const { return shown_; }
    QStringList texts() const { return kept_.texts(); }
    void clear() { kept_.clear(); }

private:
    AppState& app_;
    MessageSink& shown_;
    RecordingMessageSink kept_;
};

// Pasted cells go through the check of a typed cell: a refused text is not kept (the cell is left
// empty), an accepted one is stored as the check formats it. One message lists what was refused or
// warned about, row by row.
void checkPastedRows(AppState& app, const GridCommandEntry& entry, GridTable& table, int firstRow, ValidationForm* form)
{
    if (!app.lookup || firstRow > table.upperRow()) {
        return;
    }
    const QString savedMessage = app.LastValidationMessage;
    const std::int16_t savedCode = app.LastValidationCode;
    const QString savedText = app.LastValidationText;
    QStringList refused;
    QStringList warned;
    {
        CollectedMessages collected(app);
        for (int r = firstRow; r <= table.upperRow(); ++r) {
            for (int c = 0; c < table.columnCount(); ++c) {
                QString text = trimBlanks(table.text(r, c));
                if (text.isEmpty()) {
                    continue;
                }
                collected.clear();
                app.LastValidationMessage.clear();
                app.LastValidationCode = -1;
                app.stores.CurrentGridRow = static_cast<std::int16_t>(std::min(r, 32767));
                ValidateControl(app, static_cast<std::int16_t>(entry.codeBase + c), form,
                                static_cast<std::int16_t>(entry.screen), text, false);
                const QString row = QStringLiteral("Row ") + QString::number(r + 1) + QStringLiteral(": ");
                if (!app.LastValidationMessage.isEmpty()) {
                    refused << row + app.LastValidationMessage;
                    table.setCell(r, c, QString());
                } else {
                    for (const QString& message : collected.texts()) {
                        warned << row + message;
                    }
                    table.setCell(r, c, text);
                }
            }
        }
    }
    app.LastValidationMessage = savedMessage;
    app.LastValidationCode = savedCode;
    app.LastValidationText = savedText;
    if (refused.isEmpty() && warned.isEmpty()) {
        return;
    }
    QString text;
    if (!refused.isEmpty()) {
        text += QStringLiteral("These pasted values were not accepted; their cells are left empty:\n") +
                refused.join(u'\n');
    }
    if (!warned.isEmpty()) {
        text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) +
                QStringLiteral("These pasted values were accepted with a warning:\n") + warned.join(u'\n');
    }
    app.messages().show(text, QString::fromLatin1(kUserInputErrorTitle),
                        refused.isEmpty() ? MessageIcon::Exclamation : MessageIcon::Critical);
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
            const int firstNew = table.rowCount();
            GridClipboardTransfer(app, *services.clipboard, false, grid, table, maximum);
            if (geometry) {
                ApplyCrackRowLimits(app, grid, {});  // rows beyond the limits go before their check
            }
            checkPastedRows(app, entry, table, firstNew, services.form);
            grid.rebind();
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
