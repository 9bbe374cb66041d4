#include "calc/material_plots.hpp"

#include "calc/calculator_report.hpp"
#include "calc/corvane_library.hpp"
#include "corvane.h"
#include "model/app_state.hpp"
#include "model/numbers.hpp"

#include <algorithm>
#include <array>

namespace corvane {

namespace {

constexpr std::array<StressStrainButton, 15> kStressStrainButtons{{
    {0, 15, 31, 37, 38, 39, GridId::MaterialInstallGrid},
    {26, 15, 31, 37, 38, 39, GridId::MaterialInstallGrid},
    {10, 12, 2, 3, 4, 5, GridId::MaterialServiceGrid},
    {37, 12, 2, 3, 4, 5, GridId::MaterialServiceGrid},
    {18, 39, 107, 113, 114, 115, GridId::MaterialInstallGridClad},
    {33, 39, 107, 113, 114, 115, GridId::MaterialInstallGridClad},
    {29, 36, 132, 133, 134, 135, GridId::MaterialServiceGridClad},
    {36, 36, 132, 133, 134, 135, GridId::MaterialServiceGridClad},
    {40, 46, 204, 210, 211, 212, GridId::RatchetingGrid},
    {55, 46, 204, 210, 211, 212, GridId::RatchetingGrid},
    {53, 51, 216, 222, 223, 224, GridId::RatchetingGridClad},
    {58, 51, 216, 222, 223, 224, GridId::RatchetingGridClad},
    {113, 25, 31, 279, 280, 281, GridId::ReelingPreStrainGrid},
    {112, 25, 31, 279, 280, 281, GridId::ReelingPreStrainGrid},
    {214, 26, 204, 282, 283, 284, GridId::RatchetPreStrainGrid},
}};

constexpr int kTablePoints = 101;

constexpr std::array<JRButton, 8> kJRButtons{{
    {1, 14, 30, 31, 32, 34, 9, 10, 35, 36, true},
    {24, 14, 30, 31, 32, 34, 9, 10, 35, 36, true},
    {17, 38, 106, 107, 108, 110, 102, 103, 111, 112, false},
    {34, 38, 106, 107, 108, 110, 102, 103, 111, 112, false},
    {39, 45, 203, 204, 205, 207, 201, 202, 208, 209, true},
    {56, 45, 203, 204, 205, 207, 201, 202, 208, 209, true},
    {54, 50, 215, 216, 217, 219, 213, 214, 220, 221, false},
    {57, 50, 215, 216, 217, 219, 213, 214, 220, 221, false},
}};

constexpr std::array<GrowthRateButton, 18> kGrowthRateButtons{{
    {2, "Installation Fatigue", 48, false},
    {6, "Installation Fatigue (Outer)", 71, false},
    {8, "Installation Fatigue (Inner)", 76, false},
    {11, "Service Fatigue", 23, true},
    {13, "Service Fatigue (Outer)", 53, false},
    {15, "Service Fatigue (Inner)", 58, false},
    {20, "Clad Installation Fatigue", 116, false},
    {21, "Clad Installation Fatigue (Outer)", 121, false},
    {22, "Clad Installation Fatigue (Inner)", 126, false},
    {28, "Clad Service Fatigue", 139, true},
    {25, "Clad Service Fatigue (Outer)", 144, false},
    {23, "Clad Service Fatigue (Inner)", 149, false},
    {41, "Ratcheting Fatigue", 225, false},
    {46, "Ratcheting Fatigue (Outer)", 230, false},
    {48, "Ratcheting Fatigue (Inner)", 235, false},
    {52, "Clad Ratcheting Fatigue", 240, false},
    {49, "Clad Ratcheting Fatigue (Outer)", 245, false},
    {42, "Clad Ratcheting Fatigue (Inner)", 250, false},
}};

constexpr std::array<ReelGrowthRateButton, 4> kReelGrowthRateButtons{{
    {4, 21, 22, "Reeling Fatigue da/dN Curve"},
    {30, 21, 22, "Reeling Fatigue da/dN Curve"},
    {19, 104, 105, "Clad Reeling Fatigue da/dN Curve"},
    {31, 104, 105, "Clad Reeling Fatigue da/dN Curve"},
}};

// Variable codes of the sensitivity study: a fatigue threshold; the toughness and J-R constants.
constexpr std::int16_t kThresholdVariableCode = 8;
constexpr std::int16_t kToughnessVariableCode = 9;

double propertyNumber(const AppState& app, int element)
{
    return leadingNumber(app.stores.properties[static_cast<std::size_t>(element)]);
}

bool metricCase(const AppState& app) { return app.stores.integers[CORVANE_I01_munits] != 0; }

QString trueStressTitle(const AppState& app)
{
    return metricCase(app) ? QStringLiteral("True Stress (MPa)") : QStringLiteral("True Stress (ksi)");
}

QString deltaKTitle(const AppState& app)
{
    return metricCase(app) ? QStringLiteral("Delta K (MPa m^0.5)") : QStringLiteral("Delta K (ksi in^0.5)");
}

}  // namespace

const StressStrainButton* stressStrainButton(int button) { return findButton(kStressStrainButtons, button); }

std::optional<LinePlot> BuildStressStrainPlot(AppState& app, CorvaneLibrary& library, int button)
{
    const StressStrainButton* source = stressStrainButton(button);
    if (!source) {
        return std::nullopt;
    }
    StressStrainCall call;
    call.nramos = app.stores.integers[static_cast<std::size_t>(source->definitionElement)];
    call.elmod = propertyNumber(app, source->modulusElement);
    call.alpha = propertyNumber(app, source->coefficientElement);
    call.beta = propertyNumber(app, source->exponentElement);
    call.sigo = propertyNumber(app, source->yieldElement);
    const GridTable& table = app.grids[source->table];
    call.npts = table.rowCount();
    if (call.npts < 1 && call.nramos == 1) {
        app.messages().show(QStringLiteral("Points must be entered in the grid before plotting.  Error# CBC010"));
        return std::nullopt;
    }
    // The working tables hold 101 points; a longer table keeps its true count, which the library refuses.
    for (int r = 0; r < std::min(call.npts, kTablePoints); ++r) {
        call.stressTable[static_cast<std::size_t>(r)] = leadingNumber(table.text(r, 0));
        call.plstrainTable[static_cast<std::size_t>(r)] = leadingNumber(table.text(r, 1));
    }
    if (!CallCalculator(app, kStressStrainCodes,
                        [&] { library.stress_strain_v3(app.EchoFlag, app.Numerr, app.ErrCodes.data(), call); })) {
        return std::nullopt;
    }
    GridTable& scratch = resetScratchGrid(app.grids, 99, 1);
    for (int r = 1; r <= 99; ++r) {
        scratch.setCell(r, 0, call.plstrainCurve[static_cast<std::size_t>(r)]);
        scratch.setCell(r, 1, call.stressCurve[static_cast<std::size_t>(r)]);
    }
    return LinePlot{0, QStringLiteral("True Plastic Strain"), trueStressTitle(app),
                    QStringLiteral("True Stress-Strain Curve")};
}

const GrowthRateButton* growthRateButton(int button) { return findButton(kGrowthRateButtons, button); }

const ReelGrowthRateButton* reelGrowthRateButton(int button) { return findButton(kReelGrowthRateButtons, button); }

namespace {

QString growthRateTitle(const AppState& app)
{
    return metricCase(app) ? QStringLiteral("da/dN (mm/cycle)") : QStringLiteral("da/dN (inch/cycle)");
}

bool variableIs(const AppState& app, int idx, std::int16_t code)
{
    return idx >= 0 && idx < static_cast<int>(app.VarCodeByIdx.size()) &&
           app.VarCodeByIdx[static_cast<std::size_t>(idx)] == code;
}

std::optional<LinePlot> buildReelPlot(AppState& app, CorvaneLibrary& library, const ReelGrowthRateButton& source)
{
    FatigueGrowthReelCall call;
    call.aHigh = propertyNumber(app, source.coefficientElement);
    call.expHigh = propertyNumber(app, source.exponentElement);
    if (!CallCalculator(app, kFatigueGrowthReelCodes,
                        [&] { library.fatigue_growth_reel_v3(app.EchoFlag, app.Numerr, app.ErrCodes.data(), call); })) {
        return std::nullopt;
    }
    GridTable& scratch = resetScratchGrid(app.grids, 99, 1);
    for (int r = 1; r <= 99; ++r) {
        scratch.setCell(r, 0, call.deltaK[static_cast<std::size_t>(r)]);
        scratch.setCell(r, 1, call.dadn[static_cast<std::size_t>(r)]);
    }
    return LinePlot{-2, deltaKTitle(app), growthRateTitle(app), QString::fromLatin1(source.subTitle)};
}

}  // namespace

std::optional<LinePlot> BuildGrowthRatePlot(AppState& app, CorvaneLibrary& library, int button)
{
    if (const ReelGrowthRateButton* reel = reelGrowthRateButton(button)) {
        return buildReelPlot(app, library, *reel);
    }
    const GrowthRateButton* source = growthRateButton(button);
    if (!source) {
        return std::nullopt;
    }
    const ValueStores& s = app.stores;
    // The thresholds of the family, each with its legend text; one curve of the frame's own threshold
    // when the threshold is not a sensitivity variable.
    QStringList thresholds;
    bool stepped = false;
    if (source->stepping && variableIs(app, s.VARIDX[0], kThresholdVariableCode)) {
        if (s.PIMINMAX[0].isEmpty() || s.PIMINMAX[1].isEmpty()) {
            app.messages().show(QStringLiteral("Primary Variable values undefined, unable to show table."));
            return std::nullopt;
        }
        thresholds = {s.PIMINMAX[0], s.PIMINMAX[1]};
        stepped = true;
    } else if (source->stepping && s.VARIDX[1] <= 998 && variableIs(app, s.VARIDX[1], kThresholdVariableCode)) {
        if (s.NUM2NDVALS < 1) {
            app.messages().show(QStringLiteral("No secondary values defined, unable to show table."));
            return std::nullopt;
        }
        const auto& slot =
            s.SECONDARYVAL[static_cast<std::size_t>(std::clamp<int>(s.SivSlotRange[0], 0, kSecondarySlots - 1))];
        for (int i = 0; i < std::min<int>(s.NUM2NDVALS, kSecondaryValues); ++i) {
            thresholds << slot[static_cast<std::size_t>(i)];
        }
        stepped = true;
    } else {
        thresholds << s.properties[static_cast<std::size_t>(source->base)];
    }

    FatigueGrowthCall call;
    call.aLow = propertyNumber(app, source->base + 1);
    call.aHigh = propertyNumber(app, source->base + 2);
    call.expLow = propertyNumber(app, source->base + 3);
    call.expHigh = propertyNumber(app, source->base + 4);
    GridTable& scratch = resetScratchGrid(app.grids, 100, 2 * static_cast<int>(thresholds.size()) - 1);
    for (int i = 0; i < thresholds.size(); ++i) {
        // The legend names the curve: its threshold in a family, else the growth rate.
        const QString label = stepped ? QStringLiteral("Dkthresh (") + thresholds[i] + u')' : QString();
        scratch.setCell(0, 2 * i, stepped ? label : QStringLiteral("da/dN"));
        scratch.setCell(0, 2 * i + 1, QStringLiteral("da/dN ") + label);
        call.dkThresh = leadingNumber(thresholds[i]);
        call.dkTrans = 0;
        if (!CallCalculator(app, kFatigueGrowthCodes,
                            [&] { library.fatigue_growth_v3(app.EchoFlag, app.Numerr, app.ErrCodes.data(), call); })) {
            return std::nullopt;
        }
        for (int r = 1; r <= 100; ++r) {
            scratch.setCell(r, 2 * i, call.deltaK[static_cast<std::size_t>(r - 1)]);
            scratch.setCell(r, 2 * i + 1, call.dadn[static_cast<std::size_t>(r - 1)]);
        }
    }
    return LinePlot{-2, deltaKTitle(app), growthRateTitle(app), QString::fromLatin1(source->name) + QStringLiteral(" da/dN Curve")};
}

const JRButton* jrButton(int button) { return findButton(kJRButtons, button); }

std::optional<LinePlot> BuildJRPlot(AppState& app, CorvaneLibrary& library, int button)
{
    const JRButton* source = jrButton(button);
    if (!source) {
        return std::nullopt;
    }
    const ValueStores& s = app.stores;
    JRCurveCall call;
    call.munits = s.integers[CORVANE_I01_munits];
    call.npowerlaw = s.integers[static_cast<std::size_t>(source->formElement)];
    call.pois = propertyNumber(app, source->poissonElement);
    call.elmod = propertyNumber(app, source->modulusElement);
    call.yield = propertyNumber(app, source->yieldElement);
    call.toughness = propertyNumber(app, source->toughnessElement);
    call.aj1 = propertyNumber(app, source->slopeElement);
    call.damax = propertyNumber(app, source->tearElement);
    call.coefJR = propertyNumber(app, source->coefficientElement);
    call.expJR = propertyNumber(app, source->exponentElement);

    int curves = 1;
    bool primary = false;
    bool secondary = false;
    if (source->stepping && variableIs(app, s.VARIDX[0], kToughnessVariableCode)) {
        if (s.PIMINMAX[0].isEmpty() || s.PIMINMAX[1].isEmpty()) {
            app.messages().show(QStringLiteral("Primary Variable values undefined, unable to plot."));
            return std::nullopt;
        }
        curves = 2;
        primary = true;
    } else if (source->stepping && s.VARIDX[1] <= 998 && variableIs(app, s.VARIDX[1], kToughnessVariableCode)) {
        if (s.NUM2NDVALS < 1) {
            app.messages().show(QStringLiteral("No secondary values defined, unable to plot."));
            return std::nullopt;
        }
        curves = std::min<int>(s.NUM2NDVALS, kSecondaryValues);
        secondary = true;
    }

    // Slots 2 and 5 carry the constant of the curve's own form: the coefficient of a power law, else the
    // slope of the bilinear curve.
    double& slopeOrCoefficient = call.npowerlaw == 1 ? call.coefJR : call.aj1;
    GridTable& scratch = resetScratchGrid(app.grids, 99, 2 * curves - 1);
    for (int i = 0; i < curves; ++i) {
        QString label;
        if (primary) {
            const QString& value = s.PIMINMAX[static_cast<std::size_t>(i)];
            call.toughness = leadingNumber(value);
            label = (i == 0 ? QStringLiteral(" Min Toughness (") : QStringLiteral(" Max Toughness (")) + value + u')';
        } else if (secondary) {
            for (int slot = std::max<int>(s.SivSlotRange[0], 0); slot <= std::min<int>(s.SivSlotRange[1], 5); ++slot) {
                const auto j = static_cast<std::size_t>(slot);
                const QString& value = s.SECONDARYVAL[j][static_cast<std::size_t>(i)];
                double& constant = slot == 3                  ? call.expJR
                                   : (slot == 2 || slot == 5) ? slopeOrCoefficient
                                                              : call.toughness;
                constant = leadingNumber(value);
                label += u' ' + s.SivDescriptions[j] + QStringLiteral(" (") + value + u')';
            }
        }
        if (label.isEmpty()) {
            label = QStringLiteral("JR Curve");
        }
        scratch.setCell(0, 2 * i, label.trimmed());
        if (!CallCalculator(app, kJRCurveCodes,
                            [&] { library.JR_curve_v3(app.EchoFlag, app.Numerr, app.ErrCodes.data(), call); })) {
            return std::nullopt;
        }
        for (int r = 1; r <= 99; ++r) {
            scratch.setCell(r, 2 * i, call.deltaTear[static_cast<std::size_t>(r)]);
            scratch.setCell(r, 2 * i + 1, call.jr[static_cast<std::size_t>(r)]);
        }
    }
    return LinePlot{0, QStringLiteral("Tear Length"), QStringLiteral("JR Value"), QStringLiteral("JR Curve")};
}

}  // namespace corvane
