#include "model/formula.hpp"

#include "model/app_state.hpp"
#include "model/helpers.hpp"
#include "model/named_values.hpp"
#include "model/numbers.hpp"
#include "text/text_file.hpp"

#include <cmath>
#include <limits>

namespace corvane {
namespace {

inline constexpr qsizetype kLongestFormula = 32767;  // positions inside a formula are 16-bit
const QString kOperators = QStringLiteral("-+*/^");
const QString kForbiddenInOperand = QStringLiteral("-+*/^'\"");

class Evaluator {
public:
    explicit Evaluator(AppState& app) : app_(app) {}

    double run(const QString& formula)
    {
        const double value = evaluate(formula, false);
        if (faulted_) {
            app_.messages().show(QStringLiteral("Error evaluating formula: ") + formula + QStringLiteral("  Err# EE01"));
            return std::numeric_limits<double>::quiet_NaN();
        }
        return value;
    }

private:
    // One formula text; a group is evaluated by a nested call with its own state, on its inner text
    // after a "+" that makes a sign at the group's start act as at a formula's start.
    double evaluate(const QString& formula, bool group)
    {
        if (formula.size() > kLongestFormula) {
            faulted_ = true;
            return 0;
        }
        // A formula holding a number in exponent form is that number alone.
        if (formula.contains(u"E+") || formula.contains(u"E-")) {
            const double value = leadingNumber(formula);
            faulted_ = !std::isfinite(value);
            return value;
        }

        QString rest = trimBlanks(formula);
        double accumulator = 0;
        QString pending;
        QString operand;
        bool afterGroup = false;    // no operand read since a group's closing parenthesis
        bool afterOperator = false; // no operand or group read since the last operator
        bool atGroupPlus = group;   // the group's own "+" is next: a sign may follow it
        while (!rest.isEmpty() && !faulted_) {
            const QChar first = rest[0];
            if (kOperators.contains(first)) {
                if (afterOperator) {
                    // "2 * -5" has no meaning in a language without signs inside a formula.
                    faulted_ = true;
                    break;
                }
                if (!afterGroup) {
                    combine(pending, accumulator, operand);
                }
                operand.clear();
                pending = first;
                rest = trimBlanks(rest.mid(1));
                afterGroup = false;
                afterOperator = !atGroupPlus;
                atGroupPlus = false;
            } else if (first == u'(') {
                const qsizetype close = matchingParenthesis(rest);
                if (close < 0) {
                    app_.messages().show(QStringLiteral("Possible parenthesis problem in equation: ") + formula);
                    return accumulator;
                }
                const double value = evaluate(QStringLiteral("+") + rest.mid(1, close - 1), true);
                if (faulted_) {
                    break;
                }
                apply(pending, accumulator, value);
                rest = trimBlanks(rest.mid(close + 1));
                afterGroup = true;
                afterOperator = false;
                atGroupPlus = false;
            } else {
                operand = TakeToken(rest, QStringLiteral(" ")).toLower();
                if (InStrAny(operand, kForbiddenInOperand) > 0) {
                    app_.messages().show(QStringLiteral("Error evaluating formula: ") + formula +
                                         QStringLiteral("  Err# EE01"));
                }
                if (operand != u"0" && leadingNumber(operand) == 0) {
                    GetNamedValue(app_, operand, 0);
                }
                afterGroup = false;
                afterOperator = false;
                atGroupPlus = false;
            }
        }
        if (!faulted_ && !operand.isEmpty()) {
            combine(pending, accumulator, operand);
        }
        return accumulator;
    }

    // Index in `text` (which starts with "(") of the ")" that closes it, -1 when none does.
    static qsizetype matchingParenthesis(const QString& text)
    {
        int opened = 1;
        int closed = 0;
        for (qsizetype i = 1; i < text.size(); ++i) {
            if (text[i] == u'(') {
                ++opened;
            } else if (text[i] == u')') {
                ++closed;
                if (opened == closed) {
                    return i;
                }
            }
        }
        return -1;
    }

    // The operand read since the previous operator joins the accumulator (an empty one counts 0).
    void combine(const QString& pending, double& accumulator, const QString& operand)
    {
        apply(pending, accumulator, leadingNumber(operand));
    }

    void apply(const QString& pending, double& accumulator, double value)
    {
        if (!ApplyOperator(pending, accumulator, value)) {
            faulted_ = true;
        }
    }

    AppState& app_;
    bool faulted_ = false;
};

}  // namespace

double EvaluateFormula(AppState& app, const QString& formula) { return Evaluator(app).run(formula); }

bool ApplyOperator(const QString& op, double& accumulator, double operand)
{
    double result;
    if (op.isEmpty()) {
        result = operand;
    } else if (op == u"-") {
        result = accumulator - operand;
    } else if (op == u"+") {
        result = accumulator + operand;
    } else if (op == u"*") {
        result = accumulator * operand;
    } else if (op == u"/") {
        if (operand == 0) {
            return false;
        }
        result = accumulator / operand;
    } else if (op == u"^") {
        result = std::pow(accumulator, operand);
    } else {
        return true;
    }
    if (!std::isfinite(result)) {
        return false;
    }
    accumulator = result;
    return true;
}

std::int16_t InStrAny(const QString& text, const QString& characters)
{
    for (const QChar c : characters) {
        const qsizetype p = text.indexOf(c);
        if (p >= 0) {
            return static_cast<std::int16_t>(std::min<qsizetype>(p + 1, 32767));
        }
    }
    return 0;
}

}  // namespace corvane
