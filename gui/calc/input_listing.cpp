#include "calc/input_listing.hpp"

#include "calc/case_values.hpp"
#include "calc/library_arguments.hpp"
#include "corvane.h"
#include "model/app_state.hpp"
#include "model/grid_text.hpp"
#include "model/lookup_database.hpp"
#include "model/numbers.hpp"

#include <array>

namespace corvane {
namespace {

constexpr int kListingUpperRow = 400;
constexpr int kListingUpperColumn = 12;
constexpr int kMaxParameterRows = 345;

struct ArrayRow {
    int argument;  // kArgReelStrainColumn: the reel step numbers
    const char* variable;
    const char* description;
};

// The 44 array rows in the order of copying, each table's columns in turn.
constexpr std::array<ArrayRow, 44> kArrayRows{{
    {kArgStressService, "stress_service(0)", "tensile stress data (service)"},
    {kArgPlstrainService, "plstrain_service(0)", "tensile strain data (service)"},
    {kArgStressReel, "stress_reel(0)", "tensile stress data (reeling/installation)"},
    {kArgPlstrainReel, "plstrain_reel(0)", "tensile strain data (reeling/installation)"},
    {kArgStressServiceClad, "stress_service_clad(0)", "clad tensile stress data (service)"},
    {kArgPlstrainServiceClad, "plstrain_service_clad(0)", "clad tensile strain data (service)"},
    {kArgStressReelClad, "stress_reel_clad(0)", "clad tensile stress data (reeling/installation)"},
    {kArgPlstrainReelClad, "plstrain_reel_clad(0)", "clad tensile strain data (reeling/installation)"},
    {kArgStressRatchet, "stress_ratchet(0)", "stress-pl strain  Reeling/installation"},
    {kArgPlstrainRatchet, "plstrain_ratchet(0)", "stress-pl strain  Reeling/installation"},
    {kArgStressRatchetClad, "stress_ratchet_clad(0)", "stress-pl strain  Reeling/installation clad"},
    {kArgPlstrainRatchetClad, "plstrain_ratchet_clad(0)", "stress-pl strain  Reeling/installation clad"},
    {kArgReelStrainColumn, "reel_strain(1)", "Reel Step"},
    {kArgReelStrainArray, "reel_strain_array(1)", "Strain Value"},
    {kArgReelMonostress, "reel_monostress(0)", "Pre-Strained stress data (reeling/installation)"},
    {kArgReelMonoplstrain, "reel_monoplstrain(0)", "Pre-Strained strain data (reeling/installation)"},
    {kArgRatchetMonostress, "ratchet_monostress(0)", "Pre-Strained stress data (ratcheting)"},
    {kArgRatchetMonoplstrain, "ratchet_monoplstrain(0)", "Pre-Strained strain data (ratcheting)"},
    {kArgSsmininstallTension, "ssmininstall_tension(1)", "min Axial Force (installation)"},
    {kArgSsmininstallPipebend, "ssmininstall_pipebend(1)", "min bending (installation)"},
    {kArgSsmininstallPressure, "ssmininstall_pressure(1)", "min pressure (installation)"},
    {kArgSsmaxinstallTension, "ssmaxinstall_tension(1)", "max Axial Force (installation)"},
    {kArgSsmaxinstallPipebend, "ssmaxinstall_pipebend(1)", "max bending (installation)"},
    {kArgSsmaxinstallPressure, "ssmaxinstall_pressure(1)", "max pressure (installation)"},
    {kArgCyclesInstall, "cycles_install(1)", "cycles per load bloack (installation)"},
    {kArgSsminTension, "ssmin_tension(1)", "min Axial Force (service)"},
    {kArgSsminPipebend, "ssmin_pipebend(1)", "min bending (service)"},
    {kArgSsminPressure, "ssmin_pressure(1)", "min pressure (service)"},
    {kArgSsmaxTension, "ssmax_tension(1)", "max Axial Force (service)"},
    {kArgSsmaxPipebend, "ssmax_pipebend(1)", "max bending (service)"},
    {kArgSsmaxPressure, "ssmax_pressure(1)", "max pressure (service)"},
    {kArgCycles, "cycles(1)", "cycles per load bloack (service)"},
    {kArgSsminratchetTension, "ssminratchet_tension(1)", "minratchet Axial Force"},
    {kArgSsminratchetPipebend, "ssminratchet_pipebend(1)", "minratchet bending"},
    {kArgSsminratchetPressure, "ssminratchet_pressure(1)", "minratchet pressure"},
    {kArgSsmaxratchetTension, "ssmaxratchet_tension(1)", "maxratchet Axial Force"},
    {kArgSsmaxratchetPipebend, "ssmaxratchet_pipebend(1)", "maxratchet bending"},
    {kArgSsmaxratchetPressure, "ssmaxratchet_pressure(1)", "maxratchet pressure"},
    {kArgXmembrane, "xmembrane(0)", "x/w for FE Axial Force input"},
    {kArgSmembrane, "smembrane(0)", "FE Axial Force stress"},
    {kArgXpipebend, "xpipebend(0)", "x/w for FE pipe bend input"},
    {kArgSpipebend, "spipebend(0)", "FE pipe bend stress"},
    {kArgXot, "xot(0)", "x/w for Residual Stress"},
    {kArgResidual, "residual(0)", "FE Residual Stress"},
}};

static_assert(kLastAnalysisOption == CORVANE_LAST_OPTION, "the program lists the options the library runs");

constexpr std::array<const char*, kLastAnalysisOption + 1> kOptionTitles{
    "",
    "Service Life - Conventional Installation",
    "Service Life - Pre- and/or In-Service Reels",
    "Critical Crack Size - Worst Case Service Load",
    "Reeling Life - Pre-Service Reels",
    "Service Life - Conventional Installation",
    "Service Life - Pre- and/or In-Service Reels",
    "Reeling Final Crack Sizes - Pre-service",
    "Final Crack Sizes",
    "Final Crack Sizes",
    "Ratcheting Final Crack Sizes",
    "Service Life - Conventional Installation",
    "Ratcheting Final Crack Sizes",
    "Critical Final Crack Sizes",
    "Load Capacity Final Crack Sizes",
    "Ductile Final Crack Sizes",
};

// Writes the listing table row by row.
class ListingTable {
public:
    explicit ListingTable(GridTable& table) : table_(table)
    {
        table_.redim(-1, -1);
        table_.redim(kListingUpperRow, kListingUpperColumn);
    }
    bool full() const { return row_ > kListingUpperRow; }
    int row() const { return row_; }
    void write(const QVariant& variable, const QVariant& value = {}, const QVariant& units = {},
               const QVariant& description = {})
    {
        const std::array<const QVariant*, 4> cells{&variable, &value, &units, &description};
        for (int c = 0; c < 4; ++c) {
            if (cells[static_cast<std::size_t>(c)]->isValid()) {
                table_.setCell(row_, c, *cells[static_cast<std::size_t>(c)]);
            }
        }
        ++row_;
    }
    void skip() { ++row_; }

private:
    GridTable& table_;
    int row_ = 0;
};

struct VariableRecord {
    QString name;
    QString englishUnits;
    QString metricUnits;
};

std::optional<VariableRecord> variableRecord(const LookupDatabase& db, int idx)
{
    const auto rows =
        db.select(QStringLiteral("SELECT DISTINCT Variables.VarCode, Variables.Variable, ControlsInfo.Description, "
                                 "ControlsInfo.EnglishUnits, ControlsInfo.MetricUnits FROM Variables INNER JOIN "
                                 "ControlsInfo ON Variables.ControlIDX = ControlsInfo.idx WHERE Variables.idx = ?"),
                  {idx});
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    const LookupRecord& first = rows->front();
    return VariableRecord{first.text(QStringLiteral("Variable")), first.text(QStringLiteral("EnglishUnits")),
                          first.text(QStringLiteral("MetricUnits"))};
}

QString missingVariableMessage(int idx)
{
    return QStringLiteral(
               "ERROR: The lookup database holds no variable row with its input control for "
               "variable idx %1.  Unable to calculate.")
        .arg(idx);
}

QString crackTableName(const AppState& app)
{
    return app.stores.CLOPT == 3 ? QStringLiteral("Initial Crack Length") : QStringLiteral("Initial Crack Height");
}

}  // namespace

QString listingOptionTitle(int option)
{
    if (option < 1 || option >= static_cast<int>(kOptionTitles.size())) {
        return QString();
    }
    return QString::fromLatin1(kOptionTitles[static_cast<std::size_t>(option)]);
}

std::optional<QString> buildInputListing(AppState& app, const LibraryArguments& arguments, InputListing& out)
{
    if (!app.lookup) {
        return QStringLiteral("ERROR: The lookup database is not open.  Unable to calculate.");
    }
    const LookupDatabase& db = *app.lookup;
    const ValueStores& stores = app.stores;

    // The parameter rows: first the integers elements (idx -1 downwards), then the properties.
    auto negative = db.select(QStringLiteral("SELECT * FROM IntegersParameters WHERE idx < 0 ORDER BY idx DESC"));
    auto positive = db.select(QStringLiteral("SELECT * FROM IntegersParameters WHERE idx > -1 ORDER BY idx"));
    if (!negative || !positive) {
        return QStringLiteral("ERROR: The lookup table IntegersParameters cannot be read.  Unable to calculate.");
    }
    std::vector<LookupRecord> parameters = std::move(*negative);
    parameters.insert(parameters.end(), positive->begin(), positive->end());
    if (parameters.size() > kMaxParameterRows) {
        return QStringLiteral(
                   "ERROR: The lookup table IntegersParameters holds %1 rows; the input listing "
                   "holds at most %2.  Unable to calculate.")
            .arg(parameters.size())
            .arg(kMaxParameterRows);
    }
    for (const LookupRecord& record : parameters) {
        const int idx = record.int32(QStringLiteral("idx"));
        if (idx == 0 || idx < -kIntegersUpper || idx > kPropertiesUpper) {
            return QStringLiteral(
                       "ERROR: The lookup table IntegersParameters names element %1, which no "
                       "argument has.  Unable to calculate.")
                .arg(idx);
        }
    }

    // The variables' names with their units.
    const bool metric = stores.integers[CORVANE_I01_munits] != 0;
    const int option = stores.integers[CORVANE_I02_ioption];
    const auto primary = variableRecord(db, stores.VARIDX[0]);
    if (!primary) {
        return missingVariableMessage(stores.VARIDX[0]);
    }
    QString primaryName = primary->name;
    if (variableCode(app, 0) == kCrackTableCode) {
        primaryName = crackTableName(app);
    }
    if (option == 13) {
        primaryName = QStringLiteral("Crack Surface Length");
    }
    if (option == 15) {
        primaryName = stores.integers[CORVANE_I11_nccode] == 8 ? QStringLiteral("Initial Crack Length")
                                                               : QStringLiteral("Initial Crack Height");
    }
    if (option == 8 || option == 9 || option == 12) {
        primaryName = QStringLiteral("Initial Crack Length");
    }
    out.primaryUnits = metric ? primary->metricUnits : primary->englishUnits;
    out.PrimaryVariableName = primaryName + QStringLiteral(" (") + out.primaryUnits + QStringLiteral(")");

    if (variableCode(app, 1) > 998) {
        out.SecondaryVariableName = QStringLiteral("No Secondary Variable");
    } else {
        const auto secondary = variableRecord(db, stores.VARIDX[1]);
        if (!secondary) {
            return missingVariableMessage(stores.VARIDX[1]);
        }
        QString name = variableCode(app, 1) == kCrackTableCode ? crackTableName(app) : secondary->name;
        if (name == QStringLiteral("J-R Curve")) {
            name += metric ? QStringLiteral(" (MPa-m)") : QStringLiteral(" (ksi-in)");
        } else {
            name += QStringLiteral(" (") + (metric ? secondary->metricUnits : secondary->englishUnits) +
                    QStringLiteral(")");
        }
        out.SecondaryVariableName = name;
    }

    GridTable& table = app.grids[GridId::RESULTSCONSTANT];
    ListingTable listing(table);
    const QDateTime now = fromDayCount(app.now());
    listing.write(stores.ANALYSISTITLE);
    listing.write(app.ScenarioPath);
    listing.write(QStringLiteral("CorvaneV4 ") + app.PGMVERSION, now.toString(QStringLiteral("MM-dd-yyyy")), {},
                  now.toString(QStringLiteral("HH:mm:ss")));
    // The library writes it by its bare name into the run's own working folder, which goes at the run's
    // end: the listing names the file alone, the same for every run.
    listing.write(QStringLiteral("bugFile"), {}, {}, QStringLiteral("LoadScaling.txt"));
    listing.write(QStringLiteral("Variable"), QStringLiteral("Value"), QStringLiteral("Units"),
                  QStringLiteral("Description"));
    const QString dashes = QStringLiteral("------------");
    listing.write(dashes, dashes, dashes, dashes);
    listing.skip();
    for (const ArrayRow& row : kArrayRows) {
        const double first = row.argument == kArgReelStrainColumn
                                 ? arguments.reel_strain.front()
                                 : arguments.arrays[static_cast<std::size_t>(row.argument)].front();
        listing.write(QString::fromLatin1(row.variable), first, QString(), QString::fromLatin1(row.description));
    }
    listing.skip();
    for (const LookupRecord& record : parameters) {
        const int idx = record.int32(QStringLiteral("idx"));
        const QString description = record.text(QStringLiteral("Description"));
        if (idx < 0) {
            listing.write(QStringLiteral("integers(%1)").arg(-idx), arguments.integer(-idx), QString(), description);
        } else {
            listing.write(QStringLiteral("properties(%1)").arg(idx), arguments.property(idx), QString(), description);
        }
        app.processEvents();
    }
    listing.skip();
    listing.write(QStringLiteral("PIV:"), {}, out.PrimaryVariableName);
    listing.write(QStringLiteral("SIV:"), {}, out.SecondaryVariableName);
    app.results.RESULTSANALYSISTYPE = static_cast<std::int16_t>(option);
    app.results.RESULTSGEOMETRY = stores.integers[CORVANE_I11_nccode];
    listing.write(QStringLiteral("Analysis Option:"), app.results.RESULTSANALYSISTYPE, listingOptionTitle(option));
    app.processEvents();

    table.redim(listing.row(), kListingUpperColumn);  // the text ends with one empty row
    app.results.RESULTSINFO = XArrayToText(app, table);
    app.processEvents();
    table.redim(0, kListingUpperColumn);
    return std::nullopt;
}

}  // namespace corvane
