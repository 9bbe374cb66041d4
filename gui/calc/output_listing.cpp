#include "calc/output_listing.hpp"

#include "corvane.h"
#include "model/app_state.hpp"
#include "model/lookup_database.hpp"
#include "model/numbers.hpp"

#include <algorithm>
#include <array>

namespace corvane {
namespace {

const QString kEol = QStringLiteral("\r\n");
const QChar kTab = QLatin1Char('\t');

constexpr std::array<const char*, 11> kOutputDescriptions{
    "a1reel- flaw height at end of reeling",
    "a2reel- flaw length at end of reeling",
    "yreel- flaw offset at end of reeling",
    "a1install- flaw height at end of installation",
    "a2install- flaw length at end of installation",
    "yinstall- flaw offset at end of installation",
    "a1service- flaw height at end of service",
    "a2service- flaw length at end of service",
    "yservice- flaw offset at end of service",
    "a1crit- critical flaw height",
    "a2crit- critical flaw length",
};

constexpr std::array<const char*, 3> kLifeDescriptions{
    "no. of periods or reels to first transition (Mode 1)",
    "no. of periods or reels to second transition (Mode 2)",
    "no. of periods or reels to third transition  (Mode 3)",
};

QString value(double v) { return signedNumberText(v); }

QString twoDigits(std::int32_t n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString scalarLine(const QString& name, double v, const QString& description)
{
    return name + kTab + value(v) + kTab + description + kEol;
}

void appendDamageTable(QString& text, const AppState& app, const char* title, const std::vector<double>& damage,
                       int steps)
{
    text += QString::fromLatin1(title) + QStringLiteral("\tMode(1)\tMode(2)\tMode(3)") + kEol;
    steps = std::min<int>(steps, CORVANE_BLOCKS);
    for (int s = 1; s <= steps; ++s) {
        text += QString::number(s);
        for (int stage = 1; stage <= kStages; ++stage) {
            text += kTab + QString::number(damage[static_cast<std::size_t>(corvane_damage_index(stage, s))], 'f', 5);
        }
        text += kEol;
        app.processEvents();
    }
}

void appendSeriesLines(QString& text, const AppState& app, const QString& name,
                       const std::array<std::int32_t, kFadChoices * kFadSeries>& values)
{
    text += name + kEol;
    for (int choice = 1; choice <= kFadChoices; ++choice) {
        for (int series = 1; series <= kFadSeries; ++series) {
            const auto at = *columnMajorOffset(kSeriesBounds, {choice, series});
            text +=
                name + QStringLiteral("(%1,%2)=").arg(choice).arg(series) + kTab + QString::number(values[at]) + kTab;
            app.processEvents();
        }
        text += kEol;
    }
}

// The line of a code found in IFlagCodes, or "Code info not found".
QString codeLine(const LookupDatabase* db, std::int32_t code, std::int32_t idx)
{
    const LookupRecord* row = db ? db->findFlagCode(idx) : nullptr;
    if (!row) {
        return twoDigits(code) + kTab + QStringLiteral("Code info not found") + kEol;
    }
    return twoDigits(code) + kTab + row->text(QStringLiteral("Function")) + kTab +
           row->text(QStringLiteral("Description")) + kEol;
}

}  // namespace

QString caseOutputListing(const AppState& app, const ResultsRecord& record)
{
    QString a;
    app.processEvents();
    for (int k = 1; k <= 30; ++k) {
        const QString description = k <= static_cast<int>(kOutputDescriptions.size())
                                        ? QString::fromLatin1(kOutputDescriptions[k - 1])
                                        : QString();
        a += scalarLine(QStringLiteral("outputs(%1)").arg(k), record.OUTPUTS[static_cast<std::size_t>(k - 1)],
                        description);
    }
    a += scalarLine(QStringLiteral("outputs(100)"), record.OUTPUTS[99], QStringLiteral("RESERVED for properties(70)"));
    for (int k = 1; k <= kStages; ++k) {
        a += scalarLine(QStringLiteral("life(%1)").arg(k), record.LIFE[static_cast<std::size_t>(k - 1)],
                        QString::fromLatin1(kLifeDescriptions[static_cast<std::size_t>(k - 1)]));
    }
    for (int k = 1; k <= kStages; ++k) {
        a += scalarLine(QStringLiteral("lcode(%1)").arg(k), record.LCODE[static_cast<std::size_t>(k - 1)],
                        QStringLiteral("geometry code number"));
    }
    for (int k = 1; k <= kStages; ++k) {
        a += scalarLine(QStringLiteral("lflag(%1)").arg(k), record.LFLAG[static_cast<std::size_t>(k - 1)],
                        QStringLiteral("termination code of flaw stage %1 (Mode %1)").arg(k));
    }
    a += QStringLiteral("lstop: ") + QString::number(record.LSTOP) + kEol;

    const int service = app.stores.integers[CORVANE_I18_nblock];
    const int install = app.stores.integers[CORVANE_I17_nblock_install];
    appendDamageTable(a, app, "Load Step: Damage (Height)", record.DAMAGEHEIGHT, service);
    appendDamageTable(a, app, "Load Step: Damage (Length)", record.DAMAGELENGTH, service);
    appendDamageTable(a, app, "Load Step Install: Damage (Height)", record.DAMAGEHEIGHTINSTALL, install);
    appendDamageTable(a, app, "Load Step Install: Damage (Length)", record.DAMAGELENGTHINSTALL, install);

    a += QStringLiteral("ntrans") + kEol;
    for (int choice = 1; choice <= kFadChoices; ++choice) {
        a += QStringLiteral("ntrans(%1)=").arg(choice) + kTab +
             QString::number(record.NTRANS[static_cast<std::size_t>(choice - 1)]) + kEol;
        app.processEvents();
    }
    appendSeriesLines(a, app, QStringLiteral("nTrans_nCode"), record.NTCODE);
    appendSeriesLines(a, app, QStringLiteral("ntrans_points"), record.NTPOINTS);

    QString text = a + kEol;
    app.processEvents();

    const LookupDatabase* db = app.lookup.get();
    QString b;
    if (record.LSTOP > 0) {
        b += codeLine(db, record.LSTOP, -record.LSTOP);
    }
    app.processEvents();
    for (std::int32_t flag : record.LFLAG) {
        if (flag > 0) {
            b += codeLine(db, flag, flag);
        }
    }
    return text + b + kEol + kEol;
}

}  // namespace corvane
