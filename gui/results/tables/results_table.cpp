#include "results/tables/results_table.hpp"

#include "corvane.h"
#include "model/app_state.hpp"
#include "model/display_mask.hpp"
#include "model/helpers.hpp"
#include "model/input_screen_rules.hpp"
#include "model/value_stores.hpp"
#include "model/lookup_database.hpp"
#include "model/named_values.hpp"
#include "model/numbers.hpp"
#include "model/results_record.hpp"
#include "results/tables/case_end.hpp"
#include "results/tables/result_text.hpp"

#include <QSqlRecord>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace corvane {
namespace {

const QString kDashes = QStringLiteral("--------------");
const QString kAspectWarning =
    QStringLiteral("Warning: Flaw constrained during calculations to maintain an aspect ratio of 1");
const QString kCaseEndTemplate = QStringLiteral("CaseEnd");  // the column of how each case ended
constexpr int kFirstColumns = 20;  // result columns the table starts with; it grows when more are used

struct TemplateRow {
    QString lStop;
    std::array<QVariant, 3> sivDefined;
    QString header, title, value, mask;
};

// The number a carried value reads as.
double carriedNumber(const ResultsRecord& r, int slot) { return leadingNumber(r.carryText(slot)); }

// Whether a template row serves a record with this stop code and this many secondary controls.
bool rowServes(const TemplateRow& row, int stopCode, double secondaryControls)
{
    if (!row.lStop.isEmpty() && !listHoldsNumber(row.lStop, stopCode)) {
        return false;
    }
    for (int n = 1; n <= 3; ++n) {
        const QVariant& defined = row.sivDefined[static_cast<std::size_t>(n - 1)];
        if (!defined.isNull() && leadingNumber(defined.toString()) != 0 && secondaryControls < n) {
            return false;
        }
    }
    return true;
}

std::vector<TemplateRow> readTemplates(AppState& app)
{
    const ResultsRecord& first = std::as_const(app.results.OutputRecord)[1];
    const QString option = QStringLiteral("%1").arg(app.results.RESULTSANALYSISTYPE, 2, 10, QLatin1Char('0'));
    const double crackCode = roundHalfEven(carriedNumber(first, 7));
    QString error;
    std::optional<std::vector<LookupRecord>> rows;
    if (app.lookup) {
        rows = app.lookup->select(
            QStringLiteral("SELECT * FROM ResultsTable WHERE (Option = '0,' OR Option LIKE ?) "
                           "AND (nCode = 0 OR nCode = ?) ORDER BY DisplayOrder, idx"),
            {QStringLiteral("%") + option + QStringLiteral(",%"), crackCode}, &error);
    } else {
        error = QStringLiteral("the lookup database is not open");
    }
    std::vector<TemplateRow> templates;
    if (!rows) {
        app.messages().show(QStringLiteral("Unable to read the results table layout: ") + error);
        return templates;
    }
    for (const LookupRecord& r : *rows) {
        TemplateRow t;
        t.lStop = r.text(QStringLiteral("LStop"));
        for (int n = 1; n <= 3; ++n) {
            t.sivDefined[static_cast<std::size_t>(n - 1)] = r.value(QStringLiteral("SIV%1Defined").arg(n));
        }
        t.header = r.text(QStringLiteral("ColumnHeader"));
        t.title = r.text(QStringLiteral("TitleAndUnits"));
        t.value = r.text(QStringLiteral("DisplayValue"));
        t.mask = r.text(QStringLiteral("DisplayMask"));
        templates.push_back(std::move(t));
    }
    return templates;
}

void setGrowing(GridTable& table, int row, int column, const QString& text)
{
    if (column > table.upperColumn()) {
        table.redim(table.upperRow(), column + 10);
    }
    table.setCell(row, column, text);
}

// Whether an InputsListing row is listed under the results of this option and these stores.
bool inputListed(const LookupRecord& row, const ValueStores& stores)
{
    const QSqlRecord& fields = row.record();
    for (int f = 0; f < fields.count(); ++f) {
        const QString name = fields.fieldName(f);
        if (fields.isNull(f) || name.compare(QLatin1String("idx"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("DisplayOrder"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("Description"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("Source"), Qt::CaseInsensitive) == 0) {
            continue;
        }
        const QString value = fields.value(f).toString();
        if (name.compare(QLatin1String("OptionList"), Qt::CaseInsensitive) == 0) {
            if (!value.isEmpty() && !listHoldsNumber(value, stores.integers[CORVANE_I02_ioption])) {
                return false;
            }
            continue;
        }
        QString rest = name;
        TakeToken(rest, QStringLiteral("-"));
        const double n = leadingNumber(rest);
        if (n < 0 || n > kIntegersUpper || leadingInt16(value) != stores.integers[static_cast<std::size_t>(n)]) {
            return false;
        }
    }
    return true;
}

// The value of an input named "properties(n)" as its value box shows it: through the mask of the first
// number box of the input screens that holds property n. Other values, as stored.
QString listedInputText(const LookupDatabase* lookup, const QString& source, const QString& stored)
{
    static const QString kProperties = QStringLiteral("properties(");
    if (!lookup || !source.startsWith(kProperties, Qt::CaseInsensitive)) {
        return stored;
    }
    const auto n = static_cast<std::int32_t>(leadingNumber(QStringView(source).mid(kProperties.size())));
    for (int screen = 1; screen <= 3; ++screen) {
        for (const LookupRecord& box : lookup->controlsOfScreen(screen)) {
            const int code = box.int32(QStringLiteral("Code"));
            if (code >= 0 && code < FirstGridCode[static_cast<std::size_t>(screen)] &&
                box.int32(QStringLiteral("VarNum")) == n &&
                box.text(QStringLiteral("VariableType")).compare(QLatin1String("DOUBLE"), Qt::CaseInsensitive) == 0) {
                return boxDisplayText(&box, stored);
            }
        }
    }
    return stored;
}

}  // namespace

bool listHoldsNumber(const QString& list, int code)
{
    for (const QString& member : list.split(QLatin1Char(','))) {
        const QString trimmed = member.trimmed();
        if (!trimmed.isEmpty() && parseDecimalText(trimmed) == std::optional<double>(code)) {
            return true;
        }
    }
    return false;
}

void BuildResultsTable(AppState& app, const ResultsTableRun& run, const std::function<void()>& showResults)
{
    const int count = app.OutputRecordCount;
    GridTable& table = app.grids[GridId::RESULTSCONSTANT];
    // The input listing the table held during the run leaves nothing behind.
    table.redim(-1, -1);
    table.redim(count + 9, kFirstColumns);
    table.setCell(0, 0, app.stores.ANALYSISTITLE);
    table.setCell(1, 0, app.optionTitle(app.stores.integers[CORVANE_I02_ioption]));

    const std::vector<TemplateRow> templates = readTemplates(app);
    const ResultsRecord& first = std::as_const(app.results.OutputRecord)[1];
    int headerColumns = 0;
    for (const TemplateRow& row : templates) {
        if (!rowServes(row, 0, carriedNumber(first, 13))) {
            continue;
        }
        ++headerColumns;
        QString header = row.header;
        QString title = row.title;
        setGrowing(table, 0, headerColumns, ExpandResultText(app, header, 1, {}));
        setGrowing(table, 1, headerColumns, ExpandResultText(app, title, 1, {}));
        setGrowing(table, 2, headerColumns, kDashes);
    }

    int lastRowColumns = 0;
    const CaseEndInputs endInputs = caseEndInputs(app.stores);
    for (int r = 1; r <= count; ++r) {
        app.processEvents();
        const ResultsRecord& record = std::as_const(app.results.OutputRecord)[r];
        const int row = 2 + r;
        table.setCell(row, 0, carriedNumber(record, 20) == 1 ? kAspectWarning : QString());
        // Stop-code rows serve the code the case ended on, so that a limit is not shown as a result.
        const int endCode = caseEndCode(record);
        int k = 0;
        for (const TemplateRow& t : templates) {
            if (!rowServes(t, endCode, carriedNumber(record, 13))) {
                continue;
            }
            QString value = t.value;
            setGrowing(table, row, ++k,
                       value == kCaseEndTemplate
                           ? caseEndText(app.lookup.get(), app.results.RESULTSANALYSISTYPE,
                                         caseEnd(app.results.RESULTSANALYSISTYPE, record, endInputs))
                           : ExpandResultText(app, value, static_cast<std::int16_t>(r), t.mask));
        }
        lastRowColumns = k;
    }

    const QDateTime now = fromDayCount(app.now());
    table.setCell(count + 4, 0, app.ScenarioPath);
    table.setCell(count + 4, 1, now.toString(QStringLiteral("MM-dd-yyyy")));
    table.setCell(count + 4, 3, now.toString(QStringLiteral("HH:mm:ss")));
    table.setCell(count + 5, 0, QStringLiteral("CorvaneV4 ") + app.PGMVERSION);
    const int lastColumn = std::max(headerColumns, lastRowColumns) + 1;
    table.redim(count + 106, lastColumn);

    // The cases that ended otherwise than the option expects come first: a limit must not read as a result.
    const QString errors =
        caseEndSummary(app.results.OutputRecord, count, app.results.RESULTSANALYSISTYPE, app.lookup.get(), endInputs) +
        run.CalculationMessages;
    app.results.RESULTSERRORS = errors.isEmpty() ? QStringLiteral("No errors") : errors;
    app.processEvents();

    int row = count + 6;
    std::optional<std::vector<LookupRecord>> inputs;
    if (app.lookup) {
        inputs = app.lookup->select(QStringLiteral("SELECT * FROM InputsListing ORDER BY DisplayOrder, idx"));
    }
    for (const LookupRecord& input : inputs.value_or(std::vector<LookupRecord>{})) {
        if (!inputListed(input, app.stores)) {
            continue;
        }
        ++row;
        if (table.upperRow() < row) {
            table.redim(row + 100, table.upperColumn());
        }
        table.setCell(row, 0, input.text(QStringLiteral("Description")));
        QString value;
        if (!input.isNull(QStringLiteral("Source"))) {
            value = input.text(QStringLiteral("Source"));
            ReplaceAll(value, QStringLiteral("("), QStringLiteral(":"));
            GetNamedValue(app, value, 0);
            value = listedInputText(app.lookup.get(), input.text(QStringLiteral("Source")), value);
        }
        table.setCell(row, 1, value);
    }
    table.redim(row + 1, table.upperColumn());
    app.processEvents();

    app.results.RESULTSSIVCNT = run.CurrentSecondaryIndex;
    app.results.RESULTSPIVCNT = run.CurrentPrimaryIndex;
    if (showResults) {
        showResults();
    }
}

}  // namespace corvane
