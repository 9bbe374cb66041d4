#include "calc/calculator_report.hpp"

#include "calc/corvane_library.hpp"
#include "model/app_state.hpp"
#include "model/lookup_database.hpp"
#include "model/numbers.hpp"

#include <algorithm>

namespace corvane {

Message calculatorErrorReport(const LookupDatabase* lookup, std::int32_t numerr,
                              const std::array<std::int32_t, 101>& codes, const CalculatorCodes& calculator)
{
    Message message;
    message.icon = MessageIcon::Critical;
    QString function;
    const int count = std::clamp<std::int32_t>(numerr, 0, static_cast<std::int32_t>(codes.size()) - 1);
    for (int k = 1; k <= count; ++k) {
        const std::int32_t code = codes[static_cast<std::size_t>(k)];
        const LookupRecord* row =
            lookup ? lookup->findFlagCode(calculator.idxBase + calculator.codeStep * code) : nullptr;
        if (row) {
            const QString description = row->text(QStringLiteral("Description"));
            message.text += (calculator.trim ? description.trimmed() : description) + QStringLiteral("\r\n");
            function = row->text(QStringLiteral("Function"));
        } else {
            message.text += QStringLiteral("Unknown error from DLL:") + signedNumberText(code) + u' ';
        }
    }
    message.title = QStringLiteral("Corvane ") +
                    (function.isEmpty() ? QString::fromLatin1(calculator.name) : function) + QStringLiteral(" Results");
    return message;
}

void ShowLibraryFailure(AppState& app, const LibraryFailure& failure)
{
    app.messages().show(QStringLiteral("CorvaneDLL: ") + QString::fromLocal8Bit(failure.what()), QString(),
                        MessageIcon::Critical);
}

bool ShowCalculatorErrors(AppState& app, const CalculatorCodes& calculator)
{
    if (app.Numerr < 1) {
        return false;
    }
    app.messages().show(calculatorErrorReport(app.lookup.get(), app.Numerr, app.ErrCodes, calculator));
    return true;
}

bool CallCalculator(AppState& app, const CalculatorCodes& calculator, const std::function<void()>& call)
{
    app.Numerr = 0;
    try {
        call();
    } catch (const LibraryFailure& failure) {
        ShowLibraryFailure(app, failure);
        return false;
    }
    return !ShowCalculatorErrors(app, calculator);
}

}  // namespace corvane
