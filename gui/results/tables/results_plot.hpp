#pragma once
// The results plot's table: one series per ResultsPlot row of the lookup database and per secondary
// value, over the primary values of that secondary value, with x and y from the rows' templates. It is
// written into ScratchGrid in the x/y column-pair layout of the line charts, with the four plot texts.
#include <QString>

namespace corvane {

class AppState;

// Fills ScratchGrid from OutputRecord(1..OutputRecordCount) and sets RESULTSMAINTITLE, RESULTSSUBTITLE,
// RESULTSXAXISLABEL and RESULTSYAXISLABEL from the first selected row. A row whose x or y template is
// missing gives no points. Every value reaches SQL as a bound parameter.
void BuildResultsPlotTable(AppState& app);

// The chart's subtitle: `title`, with a note when the plot table built above holds no point although
// the run has cases (every case ended without a result to plot, such as option 3's size limits).
QString resultsPlotSubtitle(const AppState& app, const QString& title);

}  // namespace corvane
