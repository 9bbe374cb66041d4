#include "calc/case_results.hpp"

#include "model/app_state.hpp"
#include "model/lookup_database.hpp"
#include "model/numbers.hpp"
#include "text/text_file.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvane {

QString loadFactorText(int axial, int bending, int pressure)
{
    const auto is = [](int v, int want) { return v == want; };
    struct Row {
        int a, b, p;
        const char* text;
    };
    static constexpr Row kRows[] = {
        {1, 1, 1, "Load Factor on Axial Force, Bending, and Pressure Loads"},
        {1, 1, 0, "Load Factor on Axial Force and Bending (Pressure Static)"},
        {1, 0, 1, "Load Factor on Axial Force and Pressure (Bending Static)"},
        {0, 1, 1, "Load Factor on Bending and Pressure (Axial Force Static)"},
        {1, 0, 0, "Load Factor on Axial Force (Bending and Pressure Static)"},
        {0, 1, 0, "Load Factor on Bending (Axial Force and Pressure Static)"},
        {0, 0, 1, "Load Factor on Pressure (Axial Force and Bending Static)"},
    };
    for (const Row& row : kRows) {
        if (is(axial, row.a) && is(bending, row.b) && is(pressure, row.p)) {
            return QString::fromLatin1(row.text);
        }
    }
    return QStringLiteral("Load Factor");
}

void fillCarryValues(ResultsRecord& record, const AppState& app, const CarryContext& context)
{
    const ValueStores& stores = app.stores;
    const auto integer = [&stores](int n) { return stores.integers[static_cast<std::size_t>(n)]; };
    const auto str = [](double v) { return QVariant(signedNumberText(v)); };
    auto& carry = record.CARRYVALUE;
    carry.fill(QVariant());

    carry[0] = str(context.arguments.property(70));
    const int valueIndex = context.CurrentSecondaryIndex - 1;
    for (int k = 1; k <= 3; ++k) {
        const int slot = stores.SivSlotRange[0] + k - 1;
        if (slot < 0 || slot >= kSecondarySlots) {
            continue;
        }
        const auto s = static_cast<std::size_t>(slot);
        if (valueIndex >= 0 && valueIndex < kSecondaryValues) {
            carry[static_cast<std::size_t>(k)] = stores.SECONDARYVAL[s][static_cast<std::size_t>(valueIndex)];
        }
        carry[static_cast<std::size_t>(3 + k)] = stores.SivDescriptions[s];
        carry[static_cast<std::size_t>(8 + k)] = stores.SivUnits[s];
    }
    carry[7] = str(integer(11));
    carry[8] = context.primaryUnits;
    carry[12] = context.SecondaryVariableName;
    carry[13] = str(stores.SivControlCount);
    carry[14] = str(stores.NUM2NDVALS);
    carry[15] = str(integer(58) != 0 ? integer(59) : integer(5));
    if (app.results.RESULTSANALYSISTYPE == 11) {
        carry[16] = str(integer(65) != 0 ? integer(63) : integer(69));
    } else {
        carry[16] = str(integer(7));
    }
    carry[17] = str(context.CurrentSecondaryIndex);
    carry[18] = integer(1) != 0 ? QStringLiteral("MPa") : QStringLiteral("ksi");
    carry[19] = loadFactorText(integer(60), integer(61), integer(62));
    carry[20] = str(context.arguments.integer(100));
}

QString takeFadDetails(const QString& folder)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(kFadDetailsFile));
    if (!QFileInfo(path).isFile()) {
        return QString::fromLatin1(kFadDetailsMissing);
    }
    QString text;
    QString details;
    if (readTextFile(path, &text)) {
        // The library ends its lines with LF; CR LF and CR end a line too.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QStringList lines = text.split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.back().isEmpty()) {
            lines.removeLast();
        }
        for (const QString& line : lines) {
            details += line + QStringLiteral("\r\n");
        }
    }
    QFile::remove(path);
    return details;
}

void removeFadDetails(const QString& folder)
{
    QFile::remove(QDir(folder).filePath(QString::fromLatin1(kFadDetailsFile)));
}

QString stopCodeMessage(std::int32_t lstop, const QString& pivName, const QString& sivName)
{
    QString reason;
    if (lstop == 4) {
        reason = QStringLiteral(". The number of iterations was exceeded and solution not found. Curve ");
    } else if (lstop == 5) {
        reason = QStringLiteral(". Delta K or R during service calculation not in specified ranges. Curve ");
    } else {
        return QString();
    }
    return QStringLiteral("At PIV = ") + pivName + QStringLiteral(" and SIV = ") + sivName +
           QStringLiteral(", lstop =") + signedNumberText(lstop) + reason + sivName + QStringLiteral(" not shown.\r\n");
}

QString setUpErrorMessage(const LookupDatabase* db, std::int16_t code)
{
    if (const LookupRecord* row = db ? db->findFlagCode(14000 + code) : nullptr) {
        return row->text(QStringLiteral("Description")) + QStringLiteral("\r\n");
    }
    return QStringLiteral("Unknown error from DLL (Npts_check):") + signedNumberText(code) + QStringLiteral(" ");
}

QString libraryFailureMessage(const QString& description)
{
    return QStringLiteral(
               "Error running the CorvaneDLL.  Please save your current scenario and send it to "
               "support for review.\r\n\r\nErr:") +
           description;
}

}  // namespace corvane
