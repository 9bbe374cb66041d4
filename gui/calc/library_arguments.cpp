#include "calc/library_arguments.hpp"

#include "corvane.h"
#include "model/display_mask.hpp"
#include "model/numbers.hpp"

namespace corvane {

const std::array<TableCopy, 15> kTableCopies{{
    {GridId::MaterialServiceGrid, 13, 101, {kArgStressService, kArgPlstrainService, -1, -1, -1, -1, -1}},
    {GridId::MaterialInstallGrid, 16, 101, {kArgStressReel, kArgPlstrainReel, -1, -1, -1, -1, -1}},
    {GridId::MaterialServiceGridClad, 37, 101, {kArgStressServiceClad, kArgPlstrainServiceClad, -1, -1, -1, -1, -1}},
    {GridId::MaterialInstallGridClad, 40, 101, {kArgStressReelClad, kArgPlstrainReelClad, -1, -1, -1, -1, -1}},
    {GridId::RatchetingGrid, 47, 101, {kArgStressRatchet, kArgPlstrainRatchet, -1, -1, -1, -1, -1}},
    {GridId::RatchetingGridClad, 52, 101, {kArgStressRatchetClad, kArgPlstrainRatchetClad, -1, -1, -1, -1, -1}},
    {GridId::LoadReelStrainGrid, 59, 100, {kArgReelStrainColumn, kArgReelStrainArray, -1, -1, -1, -1, -1}},
    {GridId::ReelingPreStrainGrid, 27, 101, {kArgReelMonostress, kArgReelMonoplstrain, -1, -1, -1, -1, -1}},
    {GridId::RatchetPreStrainGrid, 28, 101, {kArgRatchetMonostress, kArgRatchetMonoplstrain, -1, -1, -1, -1, -1}},
    {GridId::LoadInstallGrid,
     17,
     1000,
     {kArgSsmininstallTension, kArgSsmininstallPipebend, kArgSsmininstallPressure, kArgSsmaxinstallTension,
      kArgSsmaxinstallPipebend, kArgSsmaxinstallPressure, kArgCyclesInstall}},
    {GridId::LoadServiceGrid,
     18,
     1000,
     {kArgSsminTension, kArgSsminPipebend, kArgSsminPressure, kArgSsmaxTension, kArgSsmaxPipebend, kArgSsmaxPressure,
      kArgCycles}},
    {GridId::LoadRatchetStressGrid,
     0,
     1000,
     {kArgSsminratchetTension, kArgSsminratchetPipebend, kArgSsminratchetPressure, kArgSsmaxratchetTension,
      kArgSsmaxratchetPipebend, kArgSsmaxratchetPressure, -1}},
    {GridId::LoadMembraneGrid, 20, 101, {kArgXmembrane, kArgSmembrane, -1, -1, -1, -1, -1}},
    {GridId::LoadPipeGrid, 24, 101, {kArgXpipebend, kArgSpipebend, -1, -1, -1, -1, -1}},
    {GridId::LoadResidualStressGrid, 56, 101, {kArgXot, kArgResidual, -1, -1, -1, -1, -1}},
}};

namespace {

QString cellText(const GridTable& table, int row, int column)
{
    return column <= table.upperColumn() ? table.text(row, column) : QString();
}

QString tableMessage(const TableCopy& copy, const QString& fault)
{
    return QStringLiteral("ERROR: Table %1: %2 Unable to calculate, please correct values and recalculate.")
        .arg(QString::fromLatin1(gridName(copy.table)), fault);
}

}  // namespace

std::optional<QString> buildLibraryArguments(ValueStores& stores, const GridTables& grids, const TablesInUse& inUse,
                                             LibraryArguments& arguments)
{
    int ratchetRows = 0;
    for (const TableCopy& copy : kTableCopies) {
        const GridTable& table = grids[copy.table];
        const int rows = table.upperRow() + 1;
        if (rows > copy.capacity) {
            return tableMessage(
                copy, QStringLiteral("%1 rows, more than the %2 the analysis takes.").arg(rows).arg(copy.capacity));
        }
        if (copy.countElement > 0) {
            stores.integers[static_cast<std::size_t>(copy.countElement)] = static_cast<std::int16_t>(rows);
        } else {
            ratchetRows = rows;
        }
        const bool checked = inUse[static_cast<std::size_t>(copy.table)];
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < static_cast<int>(copy.columnArguments.size()) && copy.columnArguments[c] >= 0; ++c) {
                const QString text = cellText(table, r, c);
                const std::optional<double> number = parseDecimalText(text);
                if (checked && !number) {
                    return tableMessage(copy, QStringLiteral("row %1, column %2 holds \"%3\", which is not a number.")
                                                  .arg(r + 1)
                                                  .arg(c + 1)
                                                  .arg(text));
                }
                const double value = number ? *number : leadingNumber(text);
                // Row r is element r of a (0:100) table and element r + 1 of a 1-based array: index r both.
                const auto index = static_cast<std::size_t>(r);
                if (copy.columnArguments[c] == kArgReelStrainColumn) {
                    arguments.reel_strain[index] = value;
                } else {
                    arguments.arrays[static_cast<std::size_t>(copy.columnArguments[c])][index] = value;
                }
            }
        }
    }

    copyStoreVectors(stores, arguments.integers.data(), arguments.properties().data());
    // Options 11 and 12 with "Repeat Single Load Cycle Specified in Table" take the ratchet block count
    // from the store; every other case passes the ratchet table's row count.
    const std::int16_t option = stores.integers[CORVANE_I02_ioption];
    if (stores.integers[CORVANE_I65_Nrepeat] != 0 || (option != 11 && option != 12)) {
        arguments.integer(63) = ratchetRows;
    }
    return std::nullopt;
}

void copyStoreVectors(const ValueStores& stores, std::int32_t* integers, double* properties)
{
    for (std::size_t n = 1; n <= kIntegersUpper; ++n) {
        integers[n - 1] = stores.integers[n];
    }
    for (std::size_t n = 1; n <= kPropertiesUpper; ++n) {
        properties[n - 1] = leadingNumber(stores.properties[n]);
    }
}

}  // namespace corvane
