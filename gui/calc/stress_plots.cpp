#include "calc/stress_plots.hpp"

#include "calc/calculator_report.hpp"
#include "calc/corvane_library.hpp"
#include "calc/library_arguments.hpp"
#include "corvane.h"
#include "model/app_state.hpp"
#include "model/numbers.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace corvane {

namespace {

constexpr const char* kAxialForceSubTitle =
    "Normalized Through Wall Stress Variation corresponding to a Unit Axial Force Stress";
constexpr const char* kPipeBendSubTitle =
    "Normalized Through Wall Stress Variation corresponding to a Unit Global Pipe Bend Stress";
constexpr const char* kResidualSubTitle = "Residual Stress";

constexpr std::array<ThroughWallStressButton, 10> kButtons{{
    {0, true, GridId::LoadResidualStressGrid, 0, ""},
    {105, true, GridId::LoadResidualStressGrid, 0, ""},
    {107, true, GridId::LoadResidualStressGrid, 0, ""},
    {109, true, GridId::LoadResidualStressGrid, 0, ""},
    {1, false, GridId::LoadMembraneGrid, 19, kAxialForceSubTitle},
    {2, false, GridId::LoadPipeGrid, 23, kPipeBendSubTitle},
    {5, false, GridId::LoadResidualStressGrid, 0, kResidualSubTitle},
    {7, false, GridId::LoadResidualStressGrid, 0, kResidualSubTitle},
    {9, false, GridId::LoadResidualStressGrid, 0, kResidualSubTitle},
    {10, false, GridId::LoadResidualStressGrid, 0, kResidualSubTitle},
}};

// The three profile tables that the weld-detail profiles need, in the order they are copied, with the
// name their messages give them.
struct ProfileTable {
    GridId table;
    const char* name;
};

constexpr std::array<ProfileTable, 3> kProfileTables{{
    {GridId::LoadMembraneGrid, "Axial Force"},
    {GridId::LoadResidualStressGrid, "Residual"},
    {GridId::LoadPipeGrid, "pipebend"},
}};

// The tables whose row counts the library reads, in the order they are written; each profile table is
// checked for two rows as soon as its count is written.
constexpr std::array<GridId, 11> kCountedTables{
    GridId::MaterialServiceGrid,     GridId::MaterialInstallGrid, GridId::MaterialServiceGridClad,
    GridId::MaterialInstallGridClad, GridId::LoadInstallGrid,     GridId::LoadServiceGrid,
    GridId::LoadMembraneGrid,        GridId::LoadThruBendGrid,    GridId::LoadResidualStressGrid,
    GridId::LoadReelStrainGrid,      GridId::LoadPipeGrid};

// Points of the library's profile tables (elements 0..100) and of its computed profiles.
constexpr int kTablePoints = 101;
constexpr int kProfilePoints = 100;

const ProfileTable* profileTable(GridId id)
{
    const auto found = std::find_if(kProfileTables.begin(), kProfileTables.end(),
                                    [id](const ProfileTable& p) { return p.table == id; });
    return found == kProfileTables.end() ? nullptr : &*found;
}

QString stressesText(const ProfileTable& profile)
{
    return QString::fromLatin1(profile.name) + QStringLiteral(" stresses, unable to plot.");
}

// Whether the current switches have the library read a profile table: the membrane and pipe-bend tables
// when their stress variation is tabulated, the residual table when the residual stress varies through
// the wall. A table that the weld-detail choice replaces is not read.
bool profileTableInUse(const ValueStores& stores, GridId id)
{
    switch (id) {
    case GridId::LoadMembraneGrid: return stores.integers[CORVANE_I19_Nmembrane] != 0;
    case GridId::LoadPipeGrid: return stores.integers[CORVANE_I23_Npipebend] != 0;
    case GridId::LoadResidualStressGrid: return stores.integers[CORVANE_I55_NResidual] == 1;
    default: return false;
    }
}

// Writes the row counts; false after the message of a profile table in use with fewer than two rows.
bool writeRowCounts(AppState& app)
{
    for (const GridId id : kCountedTables) {
        const int element = gridInventory(id).countElement;
        const int rows = std::min<int>(app.grids[id].rowCount(), std::numeric_limits<std::int16_t>::max());
        app.stores.integers[static_cast<std::size_t>(element)] = static_cast<std::int16_t>(rows);
        const ProfileTable* profile = profileTable(id);
        if (profile && rows < 2 && profileTableInUse(app.stores, id)) {
            app.messages().show(QStringLiteral("This requires at least two values for ") + stressesText(*profile) +
                                QStringLiteral(" Error#PSB") + QString::number(element));
            return false;
        }
    }
    return true;
}

// Copies a profile table into the library's x and stress arrays; false after the message of a table
// longer than the arrays or with an x value below its predecessor (compared in single precision).
bool copyProfile(AppState& app, const ProfileTable& profile, CalculatorTable& x, CalculatorTable& stress)
{
    const GridTable& table = app.grids[profile.table];
    if (table.rowCount() > kTablePoints) {
        app.messages().show(QStringLiteral("This allows at most ") + QString::number(kTablePoints) +
                            QStringLiteral(" values for ") + stressesText(profile));
        return false;
    }
    float previous = 0;
    for (int r = 0; r < table.rowCount(); ++r) {
        const auto i = static_cast<std::size_t>(r);
        x[i] = leadingNumber(table.text(r, 0));
        stress[i] = table.columnCount() > 1 ? leadingNumber(table.text(r, 1)) : 0.0;
        const auto current = static_cast<float>(x[i]);
        if (r > 0 && current < previous) {
            app.messages().show(QStringLiteral("X-values for ") + QString::fromLatin1(profile.name) +
                                QStringLiteral(" stresses out of order, unable to plot."));
            return false;
        }
        previous = current;
    }
    return true;
}

void plotTable(AppState& app, const GridTable& table)
{
    GridTable& scratch = resetScratchGrid(app.grids, table.rowCount(), 1);
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < std::min(table.columnCount(), 2); ++c) {
            scratch.setCell(r + 1, c, table.cell(r, c));
        }
    }
}

bool plotWeldDetailProfile(AppState& app, CorvaneLibrary& library, GridId table)
{
    if (!writeRowCounts(app)) {
        return false;
    }
    WeldScfsCall call;
    copyStoreVectors(app.stores, call.integers.data(), call.properties.data());
    if (!copyProfile(app, kProfileTables[0], call.xmembrane, call.smembrane) ||
        !copyProfile(app, kProfileTables[1], call.xot, call.residual) ||
        !copyProfile(app, kProfileTables[2], call.xpipebend, call.spipebend)) {
        return false;
    }
    if (!CallCalculator(app, kWeldScfsCodes,
                        [&] { library.weldscfs_v4(app.EchoFlag, app.Numerr, app.ErrCodes.data(), call); })) {
        return false;
    }
    const CalculatorTable& profile = table == GridId::LoadPipeGrid ? call.spipebendOut : call.smembraneOut;
    GridTable& scratch = resetScratchGrid(app.grids, kProfilePoints, 1);
    for (int j = 0; j < kProfilePoints; ++j) {
        scratch.setCell(j + 1, 0, call.xtOut[static_cast<std::size_t>(j)]);
        scratch.setCell(j + 1, 1, profile[static_cast<std::size_t>(j)]);
    }
    return true;
}

}  // namespace

const ThroughWallStressButton* throughWallStressButton(int button) { return findButton(kButtons, button); }

std::optional<LinePlot> BuildThroughWallStressPlot(AppState& app, CorvaneLibrary& library, int button)
{
    const ThroughWallStressButton* source = throughWallStressButton(button);
    if (!source || source->residualPictures) {
        return std::nullopt;
    }
    const bool weldDetails =
        source->switchElement > 0 && app.stores.integers[static_cast<std::size_t>(source->switchElement)] == 0;
    if (weldDetails) {
        if (!plotWeldDetailProfile(app, library, source->table)) {
            return std::nullopt;
        }
    } else {
        plotTable(app, app.grids[source->table]);
    }
    return LinePlot{0, QStringLiteral("Normalized Distance"), QStringLiteral("Normalized Stress"),
                    QString::fromLatin1(source->subTitle)};
}

}  // namespace corvane
