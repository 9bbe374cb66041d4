#pragma once
// Support of the results tests: an application state with a fixed clock, a lookup database built from
// the shipped schema and a test's rows (or the shipped database), and results records made to measure.
#include "gui/model/model_fixture.hpp"
#include "corvane.h"

#include "model/results_record.hpp"

namespace corvane_test {

class ResultsTest : public ModelTest {
protected:
    // The application state the results code works on: messages recorded, the clock fixed at
    // 7 March 2024 14:05:09.
    corvane::AppState results{sink, [] { return QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)); }};

    void useRows(const char* rows)
    {
        useLookupRows(rows);
        results.lookup = std::move(app.lookup);
    }
    void useShipped()
    {
        useShippedLookup();
        results.lookup = std::move(app.lookup);
    }

    // Record r of the results. setResults gives the results an option, a crack code and a count of
    // records, each carrying its crack code and units, without a secondary variable.
    corvane::ResultsRecord& record(int r) { return results.results.OutputRecord[r]; }
    void setResults(int option, int crackCode, int count)
    {
        results.stores.integers[CORVANE_I02_ioption] = static_cast<std::int16_t>(option);
        results.results.RESULTSANALYSISTYPE = static_cast<std::int16_t>(option);
        results.results.RESULTSGEOMETRY = static_cast<std::int16_t>(crackCode);
        results.OutputRecordCount = static_cast<std::int16_t>(count);
        for (int r = 1; r <= std::max(count, 1); ++r) {
            record(r).CARRYVALUE[7] = QStringLiteral(" %1").arg(crackCode);
            record(r).CARRYVALUE[8] = QStringLiteral("mm");
            record(r).CARRYVALUE[12] = QStringLiteral("No Secondary Variable");
            record(r).CARRYVALUE[14] = QStringLiteral(" 0");
            record(r).CARRYVALUE[17] = QStringLiteral(" 1");
            record(r).SIVCNT = 1;
        }
    }
};

}  // namespace corvane_test
