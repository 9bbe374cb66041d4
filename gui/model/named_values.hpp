#pragma once
// Named values: the names by which the lookup database's formulas, limits and input listing refer to
// the value stores ("properties(67)", "integers(11)", "ifcladproperty(101)"), the point of a material
// curve being edited, the cells of the grid tables ("ssmax_tension:4", "ssmaxvtension"), the five
// named checks on the pipe and flaw geometry (GBSCFCHECK, ASPECTCK1, CRACKHCHK, YOFFSETCHKMIN,
// YOFFSETCHKMAX) and the two on the counts the option's run can take (PERIODSCHK: Service Periods, at
// most 998 in options 8 and 9; REPEATSCHK: repeats of a single ratchet cycle, at most 1000 in option
// 11 and 990 in option 12).
#include <QString>

namespace corvane {

class AppState;

// Replaces `name` by the text of the value it names: a store element as stored (an integers element in
// decimal), a curve point or current-row load as number text, a grid cell as its text, a check as "-1"
// (passed) or "0" (failed). A name with ":" and a row sets CurrentGridRow to that row. A name that is not
// known (GV01) or whose value cannot be read (GV02: index, row or column out of range, an arithmetic
// fault in a check) closes the progress dialog, is reported through the message sink and stays as it
// was. `testValue` is the value a check judges.
void GetNamedValue(AppState& app, QString& name, double testValue);

// Runs the named check `name` on `testValue`: -1 passes, 0 fails (also for a name that is reported).
// Any other name gives the leading number of its value.
double EvaluateCheck(AppState& app, const QString& name, double testValue);

}  // namespace corvane
