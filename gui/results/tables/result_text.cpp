#include "results/tables/result_text.hpp"

#include "model/app_state.hpp"
#include "model/display_mask.hpp"
#include "model/message_sink.hpp"
#include "model/numbers.hpp"
#include "model/results_record.hpp"

#include <optional>
#include <utility>

namespace corvane {
namespace {

const QString kNoSecondary = QStringLiteral("No Secondary Variable");

QString threeDecimals(double value) { return formatNumberByMask(value, QStringLiteral("0.000")); }

// A carried value as a number: a text is read for its leading number.
double carryNumber(const ResultsRecord& r, int slot)
{
    const QVariant& v = r.CARRYVALUE.at(static_cast<std::size_t>(slot));
    return v.typeId() == QMetaType::Double ? v.toDouble() : leadingNumber(v.toString());
}

std::optional<QString> tokenText(const ResultsRecord& r, const QString& token)
{
    static const struct {
        const char* token;
        int slot;
    } plain[] = {{"LUNITS", 8},      {"PUNITS", 18},     {"SIVUNITS(1)", 9}, {"SIVUNITS(2)", 10},
                 {"SIVUNITS(3)", 11}, {"SIVTITLE(1)", 4}, {"SIVTITLE(2)", 5}, {"SIVTITLE(3)", 6},
                 {"LOADTYPE", 19}};
    for (const auto& t : plain) {
        if (token == QLatin1String(t.token)) {
            return r.carryText(t.slot);
        }
    }
    const bool noSecondary = r.carryText(12) == kNoSecondary;
    if (token == QLatin1String("SIVNAME")) {
        return noSecondary ? QString() : r.carryText(12);
    }
    if (token == QLatin1String(" - SIV:")) {
        return noSecondary ? QString() : QStringLiteral(" - SIV:");
    }
    return std::nullopt;
}

// A unit pair "English|Metric" (as the template writes it, letter case kept) gives the unit of the case's
// unit system, which the stress unit carried with the case tells.
std::optional<QString> unitPairText(const ResultsRecord& r, const QString& token)
{
    const qsizetype bar = token.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        return std::nullopt;
    }
    const bool metric = r.carryText(18) == QLatin1String("MPa");
    return (metric ? token.mid(bar + 1) : token.left(bar)).trimmed();
}

// The whole number after the first "(" of a text, halves to even.
int indexAfterParenthesis(const QString& text)
{
    const double n = roundHalfEven(leadingNumber(QStringView(text).mid(text.indexOf(QLatin1Char('(')) + 1)));
    return n >= -1e9 && n <= 1e9 ? static_cast<int>(n) : -1;
}

// The expression forms; nothing when the text is none of them or names an element the record lacks.
std::optional<QString> expressionValue(const ResultsRecord& r, const QString& text)
{
    if (!text.endsWith(QLatin1Char(')')) || !text.contains(QLatin1Char('('))) {
        return std::nullopt;
    }
    if (text.startsWith(QLatin1String("Outputs("))) {
        const int n = indexAfterParenthesis(text);
        if (n >= 1 && n <= static_cast<int>(r.OUTPUTS.size())) {
            return threeDecimals(r.OUTPUTS[static_cast<std::size_t>(n - 1)]);
        }
    } else if (text.startsWith(QLatin1String("Life("))) {
        if (text.mid(text.indexOf(QLatin1Char('(')) + 1) == QLatin1String("LastNonZero)")) {
            if (r.LIFE[2] != 0) {
                return threeDecimals(r.LIFE[2]);
            }
            if (r.LIFE[1] != 0) {
                return threeDecimals(r.LIFE[1]);
            }
            return signedNumberText(r.LIFE[0]);
        }
        const int n = indexAfterParenthesis(text);
        if (n >= 1 && n <= 3) {
            return threeDecimals(r.LIFE[static_cast<std::size_t>(n - 1)]);
        }
    } else if (text.startsWith(QLatin1String("CarryValue("))) {
        const int n = indexAfterParenthesis(text);
        if (n >= 0 && n <= kCarryValueUpper) {
            return signedNumberText(carryNumber(r, n));
        }
    }
    return std::nullopt;
}

// The record words, or the text itself.
QString recordWord(const ResultsRecord& r, const QString& text)
{
    if (text == QLatin1String("OutputRecord.PIV")) {
        return threeDecimals(r.PIV);
    }
    if (text == QLatin1String("OutputRecord.2ndPIV")) {
        return threeDecimals(r.PIV2);
    }
    for (int n = 1; n <= 3; ++n) {
        if (text == QStringLiteral("OutputRecord.SIV(%1)").arg(n)) {
            const QString value = r.carryText(n);
            const std::optional<double> number = parseDecimalText(value);
            return number ? threeDecimals(*number) : value;
        }
    }
    return text;
}

}  // namespace

QString applyDisplayMask(const QString& text, const QString& mask)
{
    if (mask.isEmpty()) {
        return text;
    }
    const std::optional<double> number = parseDecimalText(text);
    return number ? formatNumberByMask(*number, mask) : text;
}

QString ExpandResultText(const ResultsRecord& record, QString& text, const QString& mask, MessageSink& sink)
{
    if (text.isEmpty()) {
        return text;
    }
    // Bracket tokens, left to right; the scan goes on after each inserted text.
    bool substituted = false;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1Char('['), from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0) {
            break;
        }
        const QString token = text.mid(open + 1, close - open - 1);
        std::optional<QString> inserted = unitPairText(record, token);
        if (!inserted) {
            inserted = tokenText(record, token.toUpper());
        }
        if (!inserted) {
            sink.show(QStringLiteral("Unrecognized replace value in results, trying to continue: ") + text);
            break;
        }
        text = text.left(open) + *inserted + text.mid(close + 1);
        from = open + inserted->size();
        substituted = true;
    }
    if (substituted) {
        return text;
    }
    const std::optional<QString> value = expressionValue(record, text);
    if (value) {
        text = *value;
    }
    text = applyDisplayMask(text, mask);
    if (value) {
        return text;
    }
    text = applyDisplayMask(recordWord(record, text), mask);
    return text;
}

QString ExpandResultText(AppState& app, QString& text, std::int16_t index, const QString& mask)
{
    return ExpandResultText(std::as_const(app.results.OutputRecord)[index], text, mask, app.messages());
}

}  // namespace corvane
