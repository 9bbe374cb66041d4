#pragma once
// Result text templates: the texts of the results table and plot as the lookup database gives them,
// expanded for one results record. Bracket tokens ("[LUNITS]", "[SIVNAME]") take texts carried with the
// case, and a unit pair "[in|mm]" the unit of the case's unit system (English first, then Metric); a whole template "Outputs(n)", "Life(n)", "Life(LastNonZero)" or "CarryValue(n)" names a value of
// the record, as do the record words "OutputRecord.PIV", "OutputRecord.2ndPIV" and "OutputRecord.SIV(n)";
// any other text is a literal. A display mask formats a result that reads as a number.
#include <QString>

#include <cstdint>

namespace corvane {

class AppState;
class MessageSink;
struct ResultsRecord;

// Expands `text` for `record`, leaves the expansion in `text` and returns it. Text inserted for a token
// is never expanded again; a "[" without a later "]" leaves the rest as it is. An unknown token is
// reported through `sink` ("Unrecognized replace value in results, trying to continue: " and the text)
// and the text keeps it and all that follows. A template that held a token takes no mask.
QString ExpandResultText(const ResultsRecord& record, QString& text, const QString& mask, MessageSink& sink);

// The same for OutputRecord(index) of the application's results, reporting through its sink.
QString ExpandResultText(AppState& app, QString& text, std::int16_t index, const QString& mask);

// A text that reads as a number, formatted by a display mask; any other text, or an empty mask, as it is.
QString applyDisplayMask(const QString& text, const QString& mask);

}  // namespace corvane
