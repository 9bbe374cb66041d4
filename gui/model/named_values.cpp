#include "model/named_values.hpp"

#include "corvane.h"
#include "model/app_state.hpp"
#include "model/numbers.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace corvane {
namespace {

enum class Failure { None, UnknownName, Unreadable };

struct GridName {
    const char16_t* name;
    GridId grid;
    int column;
};

// Grid cells addressed by a name and an explicit row (the suffix, 0 without one): the cell's text.
constexpr GridName kRowNames[] = {
    {u"ssmin_tension", GridId::LoadServiceGrid, 0},
    {u"ssmin_pipebend", GridId::LoadServiceGrid, 1},
    {u"ssmin_pressure", GridId::LoadServiceGrid, 2},
    {u"ssmax_tension", GridId::LoadServiceGrid, 3},
    {u"ssmax_pipebend", GridId::LoadServiceGrid, 4},
    {u"ssmax_pressure", GridId::LoadServiceGrid, 5},
    {u"cycles", GridId::LoadServiceGrid, 6},
    {u"ssmininstall_tension", GridId::LoadInstallGrid, 0},
    {u"ssmininstall_pipebend", GridId::LoadInstallGrid, 1},
    {u"ssmininstall_pressure", GridId::LoadInstallGrid, 2},
    {u"ssmaxinsall_tension", GridId::LoadInstallGrid, 3},
    {u"ssmaxinstall_pipebend", GridId::LoadInstallGrid, 4},
    {u"ssmaxinstall_pressure", GridId::LoadInstallGrid, 5},
    {u"cycles_install", GridId::LoadInstallGrid, 6},
    {u"stress_reel", GridId::MaterialInstallGrid, 0},
    {u"plstrain_reel", GridId::MaterialInstallGrid, 1},
    {u"stress_service", GridId::MaterialServiceGrid, 0},
    {u"plstrain_service", GridId::MaterialServiceGrid, 1},
    {u"stress_reel_clad", GridId::MaterialInstallGridClad, 0},
    {u"plstrain_reel_clad", GridId::MaterialInstallGridClad, 1},
    {u"stress_service_clad", GridId::MaterialServiceGridClad, 0},
    {u"plstrain_service_clad", GridId::MaterialServiceGridClad, 1},
    {u"stress_ratchet", GridId::RatchetingGrid, 0},
    {u"plstrain_ratchet", GridId::RatchetingGrid, 1},
    {u"stress_ratchet_clad", GridId::RatchetingGridClad, 0},
    {u"plstrain_ratchet_clad", GridId::RatchetingGridClad, 1},
    {u"reel_monostress", GridId::ReelingPreStrainGrid, 0},
    {u"reel_monoplstrain", GridId::ReelingPreStrainGrid, 1},
    {u"ratchet_monostress", GridId::RatchetPreStrainGrid, 0},
    {u"ratchet_monoplstrain", GridId::RatchetPreStrainGrid, 1},
    {u"reel_strain_array", GridId::LoadReelStrainGrid, 1},
    {u"xmembrane", GridId::LoadMembraneGrid, 0},
    {u"smembrane", GridId::LoadMembraneGrid, 1},
    {u"xpipebend", GridId::LoadPipeGrid, 0},
    {u"spipebend", GridId::LoadPipeGrid, 1},
    {u"xot", GridId::LoadResidualStressGrid, 0},
    {u"residual", GridId::LoadResidualStressGrid, 1},
};

// Loads of the current row (CurrentGridRow). The service and installation spectra give the cell's
// leading number as number text (an empty cell "0"), the ratchet spectrum the cell's text.
struct CurrentRowName {
    const char16_t* name;
    GridId grid;
    int column;
    bool asNumber;
};

constexpr CurrentRowName kCurrentRowNames[] = {
    {u"ssminvtension", GridId::LoadServiceGrid, 0, true},
    {u"ssminvpipebend", GridId::LoadServiceGrid, 1, true},
    {u"ssminvpressure", GridId::LoadServiceGrid, 2, true},
    {u"ssmaxvtension", GridId::LoadServiceGrid, 3, true},
    {u"ssmaxvpipebend", GridId::LoadServiceGrid, 4, true},
    {u"ssmaxvpressure", GridId::LoadServiceGrid, 5, true},
    {u"ssmininstallvtension", GridId::LoadInstallGrid, 0, true},
    {u"ssmininstallvpipebend", GridId::LoadInstallGrid, 1, true},
    {u"ssmininstallvpressure", GridId::LoadInstallGrid, 2, true},
    {u"ssmaxinstallvtension", GridId::LoadInstallGrid, 3, true},
    {u"ssmaxinstallvpipebend", GridId::LoadInstallGrid, 4, true},
    {u"ssmaxinstallvpressure", GridId::LoadInstallGrid, 5, true},
    {u"cyclesvinstall", GridId::LoadInstallGrid, 6, true},
    {u"ssminratchet_tension", GridId::LoadRatchetStressGrid, 0, false},
    {u"ssminratchet_pipebend", GridId::LoadRatchetStressGrid, 1, false},
    {u"ssminratchet_pressure", GridId::LoadRatchetStressGrid, 2, false},
    {u"ssmaxratchet_tension", GridId::LoadRatchetStressGrid, 3, false},
    {u"ssmaxratchet_pipebend", GridId::LoadRatchetStressGrid, 4, false},
    {u"ssmaxratchet_pressure", GridId::LoadRatchetStressGrid, 5, false},
};

// The point of a material curve being edited, written by the Material screen.
struct CurvePointName {
    const char16_t* name;
    double ValueStores::*value;
};

constexpr CurvePointName kCurvePointNames[] = {
    {u"stressvreel", &ValueStores::stressvreel},
    {u"plstrainvreel", &ValueStores::plstrainvreel},
    {u"stressvservice", &ValueStores::stressvservice},
    {u"plstrainvservice", &ValueStores::plstrainvservice},
    {u"stressvreelvclad", &ValueStores::stressvreelvclad},
    {u"plstrainvreelvclad", &ValueStores::plstrainvreelvclad},
    {u"stressvservicevclad", &ValueStores::stressvservicevclad},
    {u"plstrainvservicevclad", &ValueStores::plstrainvservicevclad},
};

template <typename Table>
auto findName(const Table& table, const QString& name) -> decltype(&table[0])
{
    const auto it = std::find_if(std::begin(table), std::end(table),
                                 [&](const auto& entry) { return name == QStringView(entry.name); });
    return it == std::end(table) ? nullptr : &*it;
}

std::optional<QString> cellText(const AppState& app, GridId grid, int row, int column)
{
    const GridTable& table = app.grids[grid];
    if (row < 0 || row > table.upperRow() || column < 0 || column > table.upperColumn()) {
        return std::nullopt;
    }
    return table.text(row, column);
}

// The stored inputs the checks judge, each read by its leading number.
struct FlawGeometry {
    double height, length, wall, offset, clad;  // properties 63, 64, 67, 70, 101
    int option, crackCode, cladPipe;            // integers 2, 11, 34

    explicit FlawGeometry(const ValueStores& s)
        : height(leadingNumber(s.properties[CORVANE_P63_height])),
          length(leadingNumber(s.properties[CORVANE_P64_twob])), wall(leadingNumber(s.properties[CORVANE_P67_www])),
          offset(leadingNumber(s.properties[CORVANE_P70_yyyshift])),
          clad(leadingNumber(s.properties[CORVANE_P101_ttclad])), option(s.integers[CORVANE_I02_ioption]),
          crackCode(s.integers[CORVANE_I11_nccode]), cladPipe(s.integers[CORVANE_I34_Nclad])
    {
    }
    bool finite() const
    {
        return std::isfinite(height) && std::isfinite(length) && std::isfinite(wall) && std::isfinite(offset) &&
               std::isfinite(clad);
    }
    // Wall plus, for a clad pipe, the clad thickness.
    double total() const { return wall + (cladPipe == 1 ? clad : 0.0); }
    bool surface() const { return crackCode == 3 || crackCode == 4; }
    bool embedded() const { return crackCode == 7; }
};

bool allFinite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The counts the option's run can take: Service Periods (an allowable-flaw search of options 8 and 9
// runs its trials past the design life, within the 1000 periods a run covers) and Number of Repeat
// Cycles of a single repeated ratchet cycle (option 11 takes 1000 blocks, option 12 runs its trials 10
// blocks past the design life). Nothing when `name` is not one of them.
std::optional<bool> runCountCheck(const ValueStores& s, const QString& name, double test)
{
    const int option = s.integers[CORVANE_I02_ioption];
    if (name == u"PERIODSCHK") {
        const int most = option == 8 || option == 9 ? CORVANE_MAIFS_DESIGN_LIFE : CORVANE_PERIODS;
        return !(test > most);
    }
    if (name == u"REPEATSCHK") {
        int most = 32767;
        if (s.integers[CORVANE_I65_Nrepeat] == 0 && option == 11) {
            most = CORVANE_BLOCKS;
        } else if (s.integers[CORVANE_I65_Nrepeat] == 0 && option == 12) {
            most = CORVANE_MAIFS_RATCHET_DESIGN_LIFE;
        }
        return !(test > most);
    }
    return std::nullopt;
}

// The seven checks: passed, failed, or nothing on an arithmetic fault.
std::optional<bool> runCheck(AppState& app, const QString& name, double test)
{
    if (const auto count = runCountCheck(app.stores, name, test)) {
        return count;
    }
    const FlawGeometry g(app.stores);
    if (!g.finite() || !std::isfinite(test)) {
        return std::nullopt;
    }
    if (name == u"GBSCFCHECK") {
        const double t = g.total();
        return allFinite({t}) ? std::optional(!(t > test)) : std::nullopt;
    }
    if (name == u"ASPECTCK1") {
        if (g.length == 0) {
            return true;
        }
        const double r = g.height / g.length;
        if (!allFinite({r})) {
            return std::nullopt;
        }
        return !((g.surface() && r > 1) || (g.embedded() && r > 2));
    }
    if (name == u"CRACKHCHK") {
        double limit = 0;
        if (g.surface()) {
            limit = leadingNumber(numberText(0.9 * g.total()));  // 15 significant digits
        } else if (g.embedded()) {
            limit = std::min(18 * g.offset, 0.947 * (g.total() - g.offset));
        }
        return allFinite({limit}) ? std::optional(!(test > limit)) : std::nullopt;
    }
    if (name == u"YOFFSETCHKMIN") {
        if (!g.embedded()) {
            return true;
        }
        return g.option >= 8 ? g.offset > 0 : g.offset > 0.0555 * g.height;
    }
    // YOFFSETCHKMAX
    if (!g.embedded() || g.option >= 8) {
        return true;
    }
    QString clad = QStringLiteral("ifcladproperty(101)");
    GetNamedValue(app, clad, 0);
    const double limit = g.wall + leadingNumber(clad) - 1.0555 * g.height;
    return allFinite({limit}) ? std::optional(!(g.offset > limit)) : std::nullopt;
}

bool isCheckName(const QString& name)
{
    return name == u"GBSCFCHECK" || name == u"ASPECTCK1" || name == u"CRACKHCHK" || name == u"YOFFSETCHKMIN" ||
           name == u"YOFFSETCHKMAX" || name == u"PERIODSCHK" || name == u"REPEATSCHK";
}

// Index 0..upper of a store, or nothing.
std::optional<std::size_t> storeIndex(std::int16_t index, int upper)
{
    if (index < 0 || index > upper) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(index);
}

// The value text of `name` with its index (or row), or the failure that stops the resolution.
std::optional<QString> resolve(AppState& app, const QString& name, std::int16_t index, double test, Failure& failure)
{
    failure = Failure::Unreadable;
    ValueStores& s = app.stores;
    if (name == u"properties" || name == u"ifcladproperty") {
        const auto n = storeIndex(index, kPropertiesUpper);
        if (!n) {
            return std::nullopt;
        }
        if (name == u"ifcladproperty") {
            return s.integers[CORVANE_I34_Nclad] == 1 ? s.properties[*n] : QStringLiteral("0");
        }
        if (app.ConvertingSecondaryValues.active()) {
            for (std::size_t slot = 0; slot < s.SivControlVarNum.size(); ++slot) {
                if (s.SivControlVarNum[slot] == index) {
                    const auto j = storeIndex(app.SecondaryValueIndex, kSecondaryValues - 1);
                    if (!j) {
                        return std::nullopt;
                    }
                    return s.SECONDARYVAL[slot][*j];
                }
            }
        }
        return s.properties[*n];
    }
    if (name == u"integers") {
        const auto n = storeIndex(index, kIntegersUpper);
        return n ? std::optional(QString::number(s.integers[*n])) : std::nullopt;
    }
    if (const auto* point = findName(kCurvePointNames, name)) {
        return numberText(s.*(point->value));
    }
    if (const auto* cell = findName(kRowNames, name)) {
        return cellText(app, cell->grid, index, cell->column);
    }
    if (const auto* cell = findName(kCurrentRowNames, name)) {
        const auto text = cellText(app, cell->grid, s.CurrentGridRow, cell->column);
        if (!text || !cell->asNumber) {
            return text;
        }
        return numberText(leadingNumber(*text));
    }
    if (isCheckName(name)) {
        const auto passed = runCheck(app, name, test);
        if (!passed) {
            return std::nullopt;
        }
        return *passed ? QStringLiteral("-1") : QStringLiteral("0");
    }
    if (name == u"0") {
        return name;
    }
    failure = Failure::UnknownName;
    return std::nullopt;
}

}  // namespace

void GetNamedValue(AppState& app, QString& name, double testValue)
{
    static const QString kIndexed[] = {QStringLiteral("properties("), QStringLiteral("integers("),
                                       QStringLiteral("ifcladproperty(")};
    QString base = name;
    std::optional<std::int16_t> index = 0;
    bool prefixed = false;
    for (const QString& prefix : kIndexed) {
        if (name.startsWith(prefix)) {
            index = toInt16(leadingNumber(QStringView(name).mid(prefix.size())));
            base = prefix.chopped(1);
            prefixed = true;
            break;
        }
    }
    if (!prefixed) {
        const qsizetype colon = name.indexOf(u':');
        if (colon >= 0) {
            index = toInt16(leadingNumber(QStringView(name).mid(colon + 1)));
            base = name.left(colon);
            if (index) {
                app.stores.CurrentGridRow = *index;
            }
        }
    }

    Failure failure = Failure::Unreadable;
    const auto value = index ? resolve(app, base, *index, testValue, failure) : std::nullopt;
    if (value) {
        name = *value;
        return;
    }
    if (app.unloadProgressDialog) {
        app.unloadProgressDialog();
    }
    const QString code = failure == Failure::UnknownName ? QStringLiteral("GV01") : QStringLiteral("GV02");
    app.messages().show(QStringLiteral("Error evaluating value: ") + name + QStringLiteral("  Err# ") + code);
}

double EvaluateCheck(AppState& app, const QString& name, double testValue)
{
    QString text = name;
    GetNamedValue(app, text, testValue);
    return leadingNumber(text);
}

}  // namespace corvane
