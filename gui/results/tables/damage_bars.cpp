#include "results/tables/damage_bars.hpp"

#include "model/display_mask.hpp"
#include "model/helpers.hpp"
#include "model/numbers.hpp"
#include "model/results_record.hpp"

#include <QStringList>

#include <algorithm>

namespace corvane {
namespace {

const std::vector<double>& damageOf(const ResultsRecord& r, bool length)
{
    return length ? r.DAMAGELENGTH : r.DAMAGEHEIGHT;
}

double damage(const std::vector<double>& table, int stage, int step)
{
    const std::size_t i = static_cast<std::size_t>(corvane_damage_index(stage, step));
    return i < table.size() ? table[i] : 0.0;
}

bool lastStage(const ResultsRecord& r, int d) { return d == 3 || r.LCODE[static_cast<std::size_t>(d)] == 0; }

QString crackName(int code)
{
    switch (code) {
    case 7: return QStringLiteral("Embedded");
    case 3: return QStringLiteral("Outside Surface");
    case 4: return QStringLiteral("Inside Surface");
    default: return QString();
    }
}

}  // namespace

DamageModes damageModes(const ResultsRecord& record, bool transitioning)
{
    DamageModes modes;
    int position = 0;
    for (int d = 1; d <= 3; ++d) {
        const int code = record.LCODE[static_cast<std::size_t>(d - 1)];
        const QString life = QString::number(record.LIFE[static_cast<std::size_t>(d - 1)]);
        if (!transitioning) {
            const std::size_t p = static_cast<std::size_t>(d - 1);
            modes.stage[p] = static_cast<std::int16_t>(d);
            if (code == 8) {
                modes.caption[p] = QStringLiteral("Damage of Through Crack Prior to Failure or Run Out");
            } else if (!crackName(code).isEmpty()) {
                modes.caption[p] = QStringLiteral("Damage of %1 Crack Prior to Failure or Run Out").arg(crackName(code));
            }
            continue;
        }
        QString caption;
        QString note;
        if (!lastStage(record, d) && code == 7) {
            caption = QStringLiteral("Damage of Embedded Crack Prior to Surface Crack Transition");
        } else if (!lastStage(record, d) && (code == 3 || code == 4)) {
            caption = QStringLiteral("Damage of %1 Crack Prior to Through Crack Transition").arg(crackName(code));
        } else if (lastStage(record, d) && !crackName(code).isEmpty()) {
            caption = QStringLiteral("Damage of %1 Crack Prior to Failure or Run Out").arg(crackName(code));
        } else if (lastStage(record, d) && code == 8) {
            caption = QStringLiteral("Damage of Through Crack Prior to  Failure or Run Out");
        } else {
            continue;
        }
        if (!lastStage(record, d)) {
            note = QStringLiteral("Transition Occurred After the ") + life + QStringLiteral("th Period");
        } else {
            note = (record.LSTOP != 0 ? QStringLiteral("Failure Occurred After the ")
                                      : QStringLiteral("Run Out Occurred After the ")) +
                   life + QStringLiteral("th Period");
        }
        const std::size_t p = static_cast<std::size_t>(position++);
        modes.stage[p] = static_cast<std::int16_t>(d);
        modes.caption[p] = caption;
        modes.note[p] = note;
    }
    return modes;
}

DamageCharts damageCharts(const ResultsRecord& record, int stage)
{
    DamageCharts charts;
    if (stage < 1 || stage > kStages) {
        return charts;
    }
    // A step's damage, in single precision, counts when it is not 0 and differs from the stored damage
    // it is compared with: the height the previous stage's, the length of stage 1 that of stage 2.
    for (int s = 1; s <= kBlocks; ++s) {
        const float h = static_cast<float>(damage(record.DAMAGEHEIGHT, stage, s));
        if (h != 0 && (stage == 1 || damage(record.DAMAGEHEIGHT, stage - 1, s) != double(h))) {
            charts.height = true;
        }
        const float g = static_cast<float>(damage(record.DAMAGELENGTH, stage, s));
        if (g != 0 && (stage >= 2 || damage(record.DAMAGELENGTH, 2, s) != double(g))) {
            charts.length = true;
        }
    }
    return charts;
}

std::int16_t barCountFromText(const QString& text)
{
    const double n = roundHalfEven(leadingNumber(text));
    if (!(n >= 1)) {
        return 5;
    }
    return static_cast<std::int16_t>(std::min<double>(n, kMaxBars));
}

GridTable damageBarTable(const ResultsRecord& record, int stage, bool length, int count)
{
    const int n = std::clamp(count, 1, kMaxBars);
    const std::vector<double>& table = damageOf(record, length);
    // Keys "damage TAB step" sort by damage, then by step.
    QStringList keys;
    keys.reserve(kBlocks);
    for (int s = 1; s <= kBlocks; ++s) {
        const float d = stage >= 1 && stage <= kStages ? static_cast<float>(damage(table, stage, s)) : 0.0f;
        keys.append(formatNumberByMask(d, QStringLiteral("000000000000.00000000")) + QLatin1Char('\t') +
                    QStringLiteral("%1").arg(s, 4, 10, QLatin1Char('0')));
    }
    QuickSortStrings(keys, 0, keys.size() - 1);
    // The last n keys, as "step TAB damage", in step order.
    QStringList chosen;
    for (qsizetype i = keys.size() - n; i < keys.size(); ++i) {
        QString rest = keys[i];
        const QString amount = TakeToken(rest, QStringLiteral("\t"));
        chosen.append(rest + QLatin1Char('\t') + amount);
    }
    QuickSortStrings(chosen, 0, chosen.size() - 1);
    GridTable bars(static_cast<int>(chosen.size()) + 1, 2);
    bars.setCell(0, 0, QStringLiteral("Subsetname"));
    int last = 0;  // the last row with damage
    for (qsizetype j = 0; j < chosen.size(); ++j) {
        QString rest = chosen[j];
        const double step = leadingNumber(TakeToken(rest, QStringLiteral("\t")));
        const double amount = leadingNumber(rest);
        bars.setCell(static_cast<int>(j) + 1, 0, step);
        bars.setCell(static_cast<int>(j) + 1, 1, amount);
        if (amount != 0) {
            last = static_cast<int>(j) + 1;
        }
    }
    // Trailing steps without damage are cut; those between damaged steps stay.
    bars.redim(last, 1);
    return bars;
}

QString damageSubtitle(bool length, const QString& caption, const QString& note)
{
    QString subtitle = (length ? QStringLiteral("Length ") : QStringLiteral("Height ")) + caption;
    if (!note.isEmpty()) {
        subtitle += QStringLiteral(" (") + note + QLatin1Char(')');
    }
    return subtitle;
}

GridTable reelingSummary(const ResultsRecord& record)
{
    GridTable summary(21, 2);
    int row = -1;
    const bool failure = record.LSTOP == 1 || record.LSTOP == 2;
    const bool runOut = record.LSTOP == 0;
    for (int d = 1; d <= 3; ++d) {
        const int code = record.LCODE[static_cast<std::size_t>(d - 1)];
        const bool last = lastStage(record, d);
        QString text;
        if (!last && code == 7) {
            text = QStringLiteral("Embedded Crack to Surface Crack Transition");
        } else if (!last && code == 3) {
            text = QStringLiteral("Outside Surface Crack  to Through Crack Transition");
        } else if (!last && code == 4) {
            text = QStringLiteral("Inside Surface Crack to Through Crack Transition");
        } else if (last && failure && !crackName(code).isEmpty()) {
            text = crackName(code) + QStringLiteral(" Crack Failure");
        } else if (failure && code == 8) {
            text = QStringLiteral("Through Crack Failure");
        } else if (last && runOut && !crackName(code).isEmpty()) {
            text = crackName(code) + QStringLiteral(" Crack Run Out");
        } else if (runOut && code == 8) {
            text = QStringLiteral("Through Crack Run Out");
        } else {
            continue;
        }
        ++row;
        summary.setCell(row, 0, text);
        summary.setCell(row, 1, record.LIFE[static_cast<std::size_t>(d - 1)]);
    }
    summary.redim(row, 1);
    return summary;
}

}  // namespace corvane
