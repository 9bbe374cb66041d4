#include "results/tables/results_plot.hpp"

#include "model/app_state.hpp"
#include "model/lookup_database.hpp"
#include "model/numbers.hpp"
#include "model/results_record.hpp"
#include "results/tables/case_end.hpp"
#include "results/tables/result_text.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace corvane {
namespace {

double carriedNumber(const ResultsRecord& r, int slot) { return leadingNumber(r.carryText(slot)); }

void growTo(GridTable& table, int column)
{
    if (column > table.upperColumn()) {
        table.redim(table.upperRow(), column);
    }
}

// The label of a series: the row's legend, and for more than one secondary value "(SIV#", the value's
// number and the values of the controls that carry the secondary variable.
QString seriesLabel(AppState& app, const LookupRecord& row, int r, int v)
{
    QString label = row.text(QStringLiteral("Legend"));
    ExpandResultText(app, label, static_cast<std::int16_t>(r), {});
    const ResultsRecord& record = std::as_const(app.results.OutputRecord)[r];
    if (carriedNumber(record, 14) > 1) {
        label += QStringLiteral("(SIV#") + signedNumberText(v);
        for (int m = 1; m <= 3 && carriedNumber(record, 13) > m - 1; ++m) {
            label += QStringLiteral(", ") + record.carryText(m);
        }
        label += QLatin1Char(')');
    }
    return label;
}

// Whether the plot's x runs over the flaws' lengths instead of the primary value: the cases are rows of
// the initial-crack table whose primary value is the height, and the height is no input of the option
// (3, 12 and 13 find it) or is the same in every case while the lengths differ.
bool plotsAgainstLength(const AppState& app)
{
    const int count = app.OutputRecordCount;
    const int option = app.results.RESULTSANALYSISTYPE;
    const auto& records = std::as_const(app.results.OutputRecord);
    if (count < 1 || option == 8 || option == 9) {
        return false;
    }
    bool sameHeight = true;
    bool lengthsDiffer = false;
    for (int r = 1; r <= count; ++r) {
        if (records[r].PIV2 == 0 || records[r].LCODE[0] == 8) {
            return false;  // not a crack-table row, or a through-wall flaw: the length is the primary value
        }
        sameHeight = sameHeight && records[r].PIV == records[1].PIV;
        lengthsDiffer = lengthsDiffer || records[r].PIV2 != records[1].PIV2;
    }
    return option == 3 || option == 12 || option == 13 || (sameHeight && lengthsDiffer);
}

}  // namespace

void BuildResultsPlotTable(AppState& app)
{
    const int count = app.OutputRecordCount;
    const ResultsRecord& first = std::as_const(app.results.OutputRecord)[1];
    std::vector<LookupRecord> rows;
    if (app.lookup) {
        rows = app.lookup
                   ->select(QStringLiteral("SELECT * FROM ResultsPlot WHERE (Option = ?) AND (nCode = 0 OR nCode = ?) "
                                           "ORDER BY idx"),
                            {int(app.results.RESULTSANALYSISTYPE), roundHalfEven(carriedNumber(first, 7))})
                   .value_or(std::vector<LookupRecord>{});
    }
    const int series = static_cast<int>(rows.size());

    GridTable& table = app.grids[GridId::ScratchGrid];
    table.redim(-1, -1);
    app.processEvents();
    table.redim(20 * count + 1, count * series + 2);
    app.processEvents();

    QString* texts[] = {&app.results.RESULTSMAINTITLE, &app.results.RESULTSSUBTITLE, &app.results.RESULTSXAXISLABEL,
                        &app.results.RESULTSYAXISLABEL};
    const char* columns[] = {"TopTitle", "SubTitle", "XAxisTitle", "YAxisTitle"};
    for (int i = 0; i < 4; ++i) {
        *texts[i] = rows.empty() ? QString() : rows.front().text(QString::fromLatin1(columns[i]));
        ExpandResultText(app, *texts[i], 1, {});
    }
    const bool byLength = plotsAgainstLength(app);
    if (byLength) {
        app.results.RESULTSXAXISLABEL.replace(QStringLiteral("Primary Variable"), QStringLiteral("Initial Crack Length, L"));
    }

    // Labels: one group of columns per secondary value that has a record.
    const int values = std::max(1, static_cast<int>(roundHalfEven(carriedNumber(first, 14))));
    int column = -2;
    for (int v = 1; v <= values; ++v) {
        int r = 1;
        while (r <= count && carriedNumber(std::as_const(app.results.OutputRecord)[r], 17) != v) {
            ++r;
        }
        if (r > count) {
            continue;
        }
        for (const LookupRecord& row : rows) {
            column += 2;
            growTo(table, column + 1);
            table.setCell(0, column, seriesLabel(app, row, r, v));
        }
    }

    // Points: a new group starts wherever the secondary index changes.
    int base = -2 * series;
    int previous = -1;
    int row = 0;
    int largestRow = 0;
    int largestColumn = 0;
    for (int r = 1; r <= count; ++r) {
        const ResultsRecord& record = std::as_const(app.results.OutputRecord)[r];
        if (record.SIVCNT == previous) {
            ++row;
        } else {
            row = 1;
            previous = record.SIVCNT;
            base += 2 * series;
        }
        // A case whose end leaves no result keeps its cells empty: no point at a size limit.
        const bool voided = caseEndVoidsResult(app.results.RESULTSANALYSISTYPE, caseEndCode(record));
        int c = base;
        for (const LookupRecord& plotRow : rows) {
            growTo(table, c + 1);
            if (!voided && !plotRow.isNull(QStringLiteral("XValue")) && !plotRow.isNull(QStringLiteral("YValue"))) {
                QString x = plotRow.text(QStringLiteral("XValue"));
                if (byLength && x == QLatin1String("OutputRecord.PIV")) {
                    x = QStringLiteral("OutputRecord.2ndPIV");
                }
                QString y = plotRow.text(QStringLiteral("YValue"));
                table.setCell(row, c, ExpandResultText(app, x, static_cast<std::int16_t>(r), {}));
                table.setCell(row, c + 1, ExpandResultText(app, y, static_cast<std::int16_t>(r), {}));
            }
            largestColumn = std::max(largestColumn, c + 1);
            largestRow = std::max(largestRow, row);
            c += 2;
        }
    }
    table.redim(largestRow, largestColumn);
}

QString resultsPlotSubtitle(const AppState& app, const QString& title)
{
    if (app.OutputRecordCount < 1) {
        return title;
    }
    const GridTable& table = app.grids[GridId::ScratchGrid];
    for (int r = 1; r <= table.upperRow(); ++r) {
        for (int c = 0; c <= table.upperColumn(); ++c) {
            if (!table.text(r, c).isEmpty()) {
                return title;
            }
        }
    }
    return title + QStringLiteral(" (no points: no case ended with a result to plot; see the End of Case column)");
}

}  // namespace corvane
