#include "model/value_checks.hpp"

#include "corvane.h"
#include "model/app_state.hpp"
#include "model/display_mask.hpp"
#include "model/formula.hpp"
#include "model/lookup_database.hpp"
#include "model/named_values.hpp"
#include "model/numbers.hpp"
#include "text/text_file.hpp"

#include <cmath>

namespace corvane {
namespace {

struct CheckColumns {
    std::int16_t level;
    const char* use;
    const char* operators;
    const char* englishMin;
    const char* englishMax;
    const char* metricMin;
    const char* metricMax;
    const char* message;
};

constexpr CheckColumns kChecks[] = {
    {kLevelError, "UseError", "FailureOperatorsError", "EnglishMinError", "EnglishMaxError", "MetricMinError",
     "MetricMaxError", "ErrorText"},
    {kLevelWarning, "UseWarning", "FailureOperatorsWarning", "EnglishMinWarning", "EnglishMaxWarning",
     "MetricMinWarning", "MetricMaxWarning", "WarningText"},
};

// Crack-type code of the selected crack location.
std::int16_t crackCodeOfLocation(const ValueStores& stores)
{
    const int i = stores.CLOPT;
    return i >= 0 && i < static_cast<int>(CrackLocationCodes.size()) ? CrackLocationCodes[static_cast<std::size_t>(i)]
                                                                      : 0;
}

enum class Outcome { Passed, Failed };

// One check; `message` receives the message column's text when a condition holds and it is not empty.
Outcome runCheck(AppState& app, const CheckColumns& check, const LookupRecord& row, double value, QString& message)
{
    const auto column = [](const char* name) { return QString::fromLatin1(name); };
    if (!row.yes(column(check.use)) || row.isNull(column(check.operators))) {
        return Outcome::Passed;
    }
    const bool metric = app.stores.integers[CORVANE_I01_munits] == 1;
    const QString minColumn = column(metric ? check.metricMin : check.englishMin);
    const QString maxColumn = column(metric ? check.metricMax : check.englishMax);

    QString operators = row.text(column(check.operators));
    if (operators.startsWith(u"EMBED")) {
        operators = operators.mid(5);
        if (crackCodeOfLocation(app.stores) != 7) {
            return Outcome::Passed;
        }
    }
    int tokenNumber = 1;
    for (qsizetype i = 0; i < operators.size(); i += 2, ++tokenNumber) {
        const QString token = operators.mid(i, 2);
        if (token == u"NC") {
            continue;
        }
        static const QStringList kKnown{QStringLiteral("LT"), QStringLiteral("LE"), QStringLiteral("GT"),
                                        QStringLiteral("GE"), QStringLiteral("EQ"), QStringLiteral("SP")};
        if (!kKnown.contains(token)) {
            app.messages().show(QStringLiteral("ERROR: Unknown type ") + operators +
                                    QStringLiteral(" found in ValidateNum.  Contact support personnel and give them "
                                                   "this message."),
                                QString(), MessageIcon::Critical);
            return Outcome::Passed;
        }
        const QString& limitColumn = tokenNumber == 1 ? minColumn : maxColumn;
        if (row.isNull(limitColumn)) {
            return Outcome::Passed;
        }
        const QString limitText = row.text(limitColumn);
        double limit = token == u"SP" ? EvaluateCheck(app, limitText, value) : EvaluateFormula(app, limitText);
        if (std::isnan(limit)) {
            return Outcome::Passed;  // the formula's fault has been reported
        }
        if (std::fabs(value - limit) < 1e-15) {
            limit = value;
        }
        bool fails = false;
        if (token == u"LT") {
            fails = value < limit;
        } else if (token == u"LE") {
            fails = value <= limit;
        } else if (token == u"GT") {
            fails = value > limit;
        } else if (token == u"GE") {
            fails = value >= limit;
        } else if (token == u"EQ") {
            fails = value == limit;
        } else {
            fails = limit == 0;
        }
        if (fails) {
            const QString text = row.text(column(check.message));
            if (!text.isEmpty()) {
                message = text;
                return Outcome::Failed;
            }
        }
    }
    return Outcome::Passed;
}

// Resolves the first "[IF condition]then[ELSE]else" part of a message for the current crack location.
QString resolveMarkup(AppState& app, const QString& message)
{
    const qsizetype start = message.indexOf(u"[IF ");
    if (start < 0) {
        return message;
    }
    const QString head = message.left(start);
    QString rest = message.mid(start + 4);
    const qsizetype close = rest.indexOf(u']');
    if (close < 0) {
        return message;
    }
    const QString condition = rest.left(close);
    rest = rest.mid(close + 1);
    const qsizetype otherwise = rest.indexOf(u"[ELSE]");
    const QString thenText = otherwise < 0 ? rest : rest.left(otherwise);
    const QString elseText = otherwise < 0 ? QString() : rest.mid(otherwise + 6);
    if (condition == u"CLOPT<>2") {
        return head + (crackCodeOfLocation(app.stores) != 7 ? thenText : elseText);
    }
    if (condition == u"CLOPT<2") {
        return head + (app.stores.CLOPT < 2 ? thenText : elseText);
    }
    app.messages().show(QStringLiteral("Unknown IF test in Validation message. Trying to continue..."));
    return head;
}

}  // namespace

void ValidateNum(AppState& app, const QString& valueText, const LookupRecord* row, QString& message,
                 std::int16_t& level)
{
    message.clear();
    level = kLevelNone;
    const std::int16_t system = app.stores.integers[CORVANE_I01_munits];
    if (!row || (system != 0 && system != 1)) {
        return;
    }
    const double value = leadingNumber(valueText);
    for (const CheckColumns& check : kChecks) {
        if (runCheck(app, check, *row, value, message) == Outcome::Failed) {
            level = check.level;
            break;
        }
    }
    if (!message.isEmpty()) {
        message = resolveMarkup(app, message);
    }
    if (message.isEmpty()) {
        level = kLevelNone;
    }
}

void FormatInputValue(AppState& app, const QString& mask, const QString& variableType, QString& valueText,
                      std::int16_t& failed)
{
    failed = 0;
    if (mask.isEmpty() || valueText.isEmpty()) {
        return;
    }
    const QString type = variableType.trimmed().toUpper();
    const auto fail = [&](const char* text) {
        failed = 1;
        app.messages().show(QString::fromLatin1(text), QString(), MessageIcon::Critical);
    };
    if (type == u"DATE") {
        const auto date = parseDateText(valueText);
        if (!date) {
            fail("ERROR: Invalid Date, Please re-input.");
            return;
        }
        valueText = formatDateTimeByMask(QDateTime(*date, QTime(0, 0)), mask);
    } else if (type == u"TIME") {
        const auto time = parseTimeText(valueText);
        if (!time) {
            fail("ERROR: Invalid Time, Please re-input.");
            return;
        }
        valueText = formatDateTimeByMask(QDateTime(QDate(1899, 12, 30), *time), mask);
    } else if (type == u"TEXT") {
        const QString trimmed = trimBlanks(mask);
        const std::int16_t length = leadingInt16(QStringView(trimmed).mid(1));
        if (length > 0) {
            valueText = valueText.left(length);
        }
    } else if (type == u"DOUBLE") {
        const auto value = parseDecimalText(valueText);
        if (!value) {
            fail(decimalTextOutOfRange(valueText) ? "ERROR:  Number out of range.  Please correct."
                                                  : "ERROR:  Invalid character in number.  Please correct.");
            return;
        }
        valueText = formatNumberByMask(*value, mask);
    } else if (type == u"INTEGER") {
        const double value = leadingNumber(valueText);
        if (std::isfinite(value)) {
            valueText = formatNumberByMask(value, mask);
        }
    } else {
        app.messages().show(QStringLiteral("WARNING:  Variable Type ") + variableType.trimmed() +
                                QStringLiteral(" not handled by code.  Mask will not be applied.  Contact Support "
                                               "Personnel and give them this message."),
                            QString(), MessageIcon::Exclamation);
    }
}

}  // namespace corvane
