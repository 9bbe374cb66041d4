#pragma once
// The results table (grid table 19, RESULTSCONSTANT): one column per applicable ResultsTable row of the
// lookup database, its header, title and one cell per results record expanded from the row's templates;
// below the records a footer (scenario path, date, time, program version) and the inputs listed by the
// InputsListing rows. Widget-free: the calculation run calls it when a run completes.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace corvane {

class AppState;

// What the calculation run hands the results table.
struct ResultsTableRun {
    QString CalculationMessages;  // the run's messages, one per line
    std::int16_t CurrentPrimaryIndex = 0;
    std::int16_t CurrentSecondaryIndex = 0;
};

// Whether `code` is a member of a comma-separated list of whole numbers ("4,5" holds 4 and 5, "10"
// holds 10 only; blanks around members are ignored).
bool listHoldsNumber(const QString& list, int code);

// Builds grid table 19 from OutputRecord(1..OutputRecordCount); a row of the layout whose DisplayValue is
// "CaseEnd" gives each record's end code with its text, and the rows' stop-code lists are matched with
// that code. Sets RESULTSERRORS (the summary of the cases that did not end as the option expects, then the
// run's messages; "No errors" when both are empty), RESULTSSIVCNT and RESULTSPIVCNT, and ends by calling
// `showResults` when given.
// Every value reaches SQL as a bound parameter. A results layout that cannot be read is reported through
// the message sink; the table then holds the footer and the inputs listing alone.
void BuildResultsTable(AppState& app, const ResultsTableRun& run, const std::function<void()>& showResults = {});

}  // namespace corvane
