#include "calc/geometry_rules.hpp"

#include "corvane.h"
#include "model/app_state.hpp"
#include "model/input_screen_rules.hpp"

#include <algorithm>

namespace corvane {
namespace {

// Analysis options whose flaws are given by their length alone.
bool lengthOnlyOption(int option)
{
    constexpr int kOptions[] = {3, 8, 9, 12, 13};
    return std::find(std::begin(kOptions), std::end(kOptions), option) != std::end(kOptions);
}

}  // namespace

void chooseCrackLocation(AppState& app, int location)
{
    if (location < 0 || location > kThroughWallFlaw) {
        return;
    }
    if (location != app.stores.CLOPT && !app.ChangesUnstamped.active()) {
        app.DataChanged = app.now();
    }
    recalculationNotice(app);
    app.stores.CLOPT = static_cast<std::int16_t>(location);
    app.stores.integers[CORVANE_I11_nccode] = CrackLocationCodes[static_cast<std::size_t>(location)];
}

void chooseCladding(AppState& app, int index)
{
    recordOptionChange(app, 34, index);
    recalculationNotice(app);
}

void chooseOffsetSide(AppState& app, int index)
{
    recordOptionChange(app, 32, index);
    recalculationNotice(app);
}

void chooseBendScfMode(AppState& app, bool specify) { recordOptionChange(app, 64, specify ? 0 : 1); }

bool crackColumnEditable(const ValueStores& stores, int column)
{
    switch (column) {
    case 0:
    case 2:
        return stores.CLOPT != kThroughWallFlaw && !lengthOnlyOption(stores.integers[CORVANE_I02_ioption]);
    case 1:
        return true;
    case 3:
        return stores.integers[CORVANE_I04_NFAD_control] != 0;
    default:
        return false;
    }
}

LinePlot BuildCrackSizePlot(AppState& app, const QString& lengthCaption, const QString& heightCaption)
{
    const GridTable& cracks = app.grids[GridId::InitCrackGrid];
    const int last = cracks.upperRow();
    GridTable& scratch = resetScratchGrid(app.grids, last + 1, 1);
    scratch.setCell(0, 0, QStringLiteral("Crack Distribution"));
    const bool hasLength = cracks.columnCount() > 1;
    for (int r = 0; r <= last; ++r) {
        if (hasLength) {
            scratch.setCell(r + 1, 0, cracks.cell(r, 1));
        }
        scratch.setCell(r + 1, 1, cracks.cell(r, 0));
    }
    return LinePlot{0, lengthCaption, heightCaption, QStringLiteral("Initial Crack Size Distribution")};
}

}  // namespace corvane
