#include "calc/bend_scf.hpp"

#include "calc/calculator_report.hpp"
#include "calc/corvane_library.hpp"
#include "calc/library_arguments.hpp"
#include "model/app_state.hpp"
#include "model/display_mask.hpp"

#include <array>

namespace corvane {

QString bendScfResultText(double scfCap, double scfRoot)
{
    const QString mask = QStringLiteral("0.00");
    return QStringLiteral("Calculation results:\r\nSCF at Weld Cap (OD):  ") + formatNumberByMask(scfCap, mask) +
           QStringLiteral("\r\nSCF at Weld Root (ID):  ") + formatNumberByMask(scfRoot, mask);
}

std::optional<QString> CalculateBendScf(AppState& app, CorvaneLibrary& library)
{
    std::array<std::int32_t, kIntegersUpper> integers{};
    std::array<double, kPropertiesUpper> properties{};
    copyStoreVectors(app.stores, integers.data(), properties.data());
    double scfCap = 0;
    double scfRoot = 0;
    if (!CallCalculator(app, kBendScfCodes, [&] {
            library.BEND_SCF(app.EchoFlag, app.Numerr, app.ErrCodes.data(), integers.data(), properties.data(), scfCap,
                             scfRoot);
        })) {
        return std::nullopt;
    }
    return bendScfResultText(scfCap, scfRoot);
}

}  // namespace corvane
