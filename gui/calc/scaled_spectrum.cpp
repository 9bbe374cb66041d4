#include "calc/scaled_spectrum.hpp"

#include "calc/calculator_report.hpp"
#include "calc/corvane_library.hpp"
#include "calc/popup_views.hpp"
#include "model/app_state.hpp"
#include "model/display_mask.hpp"
#include "model/numbers.hpp"

#include <algorithm>
#include <array>
#include <memory>

namespace corvane {

namespace {

constexpr std::array<SpectrumButton, 3> kButtons{{
    {0, "Service", GridId::LoadServiceGrid, 0, 42, 43, 84},
    {1, "Installation", GridId::LoadInstallGrid, 4, 81, 82, 83},
    {8, "Ratchet", GridId::LoadRatchetStressGrid, 8, 268, 267, 0},
}};

// Library argument order of the seven spectrum columns (maximum then minimum axial, pipe bend,
// pressure; cycles) as table columns.
constexpr std::array<int, 7> kTableColumnOfArgument{3, 0, 4, 1, 5, 2, 6};

constexpr int kMaxBlocks = 1000;

}  // namespace

const SpectrumButton* spectrumButton(int button) { return findButton(kButtons, button); }

std::optional<QString> ScaleSpectrum(AppState& app, CorvaneLibrary& library, const QString& name,
                                     const GridTable& table, double meanFactor, double rangeFactor, double cyclesFactor,
                                     int gridColumns)
{
    const int blocks = table.rowCount();
    GridTable& scratch = app.grids[GridId::ScratchGrid];
    scratch.redim(blocks - 1, gridColumns - 1);

    auto call = std::make_unique<LoadScalingCall>();
    call->smeanFactor = meanFactor;
    call->cyclicFactor = rangeFactor;
    call->cyclesFactor = cyclesFactor;
    call->nblocks = blocks;
    const int copied = std::min(blocks, kMaxBlocks);
    for (int b = 0; b < copied; ++b) {
        for (std::size_t k = 0; k < kTableColumnOfArgument.size(); ++k) {
            const int column = kTableColumnOfArgument[k];
            call->in[k][static_cast<std::size_t>(b)] =
                column < table.columnCount() ? leadingNumber(table.text(b, column)) : 0.0;
        }
    }
    if (!CallCalculator(app, kLoadScalingCodes,
                        [&] { library.load_scaling_v4(app.EchoFlag, app.Numerr, app.ErrCodes.data(), *call); })) {
        return std::nullopt;
    }
    const QString mask = QStringLiteral("0.0000");
    for (int b = 0; b < copied; ++b) {
        for (std::size_t k = 0; k < kTableColumnOfArgument.size(); ++k) {
            const int column = kTableColumnOfArgument[k];
            if (column < gridColumns) {
                scratch.setCell(b, column, formatNumberByMask(call->out[k][static_cast<std::size_t>(b)], mask));
            }
        }
    }
    return QStringLiteral("Scaled ") + name + QStringLiteral(" Spectrum");
}

std::optional<QString> ScaleSpectrumOfButton(AppState& app, CorvaneLibrary& library, int button, int gridColumns)
{
    const SpectrumButton* spectrum = spectrumButton(button);
    if (!spectrum) {
        return std::nullopt;
    }
    const auto factor = [&app](int element) {
        return element == 0 ? 1.0 : leadingNumber(app.stores.properties[static_cast<std::size_t>(element)]);
    };
    return ScaleSpectrum(app, library, QString::fromLatin1(spectrum->name), app.grids[spectrum->table],
                         factor(spectrum->meanElement), factor(spectrum->rangeElement), factor(spectrum->cyclesElement),
                         gridColumns);
}

}  // namespace corvane
