#include "results/tables/case_end.hpp"

#include "model/display_mask.hpp"
#include "model/lookup_database.hpp"
#include "model/numbers.hpp"
#include "model/results_record.hpp"
#include "model/value_stores.hpp"
#include "model/variables_table.hpp"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace corvane {
namespace {

constexpr int kCasesNamed = 12;  // cases named on one summary line before "and n more"
// The tearing scans step the tear by a fiftieth of the J-R curve's valid tear at first. A scan that runs
// into the end of the curve steps back from it and stops within that step: a governing tear so close
// to the end cannot be told from a maximum cut off there.
constexpr double kJrEndShare = 1.0 - 1.0 / 50.0;

bool oneOf(int code, std::initializer_list<int> codes) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

bool reelingOption(int option) { return option == 4 || option == 7; }
bool blockOption(int option) { return option >= 10 && option <= 12; }
bool lifeOption(int option) { return oneOf(option, {1, 2, 4, 10}); }
bool finalSizeOption(int option) { return oneOf(option, {5, 6, 7, 11}); }

QString ranThroughText(int option)
{
    if (option == 3 || option == 13) {
        return QStringLiteral("critical size found");
    }
    if (option == 14) {
        return QStringLiteral("load factors found");
    }
    if (option == 15) {
        return QStringLiteral("final size after tearing found");
    }
    if (reelingOption(option)) {
        return QStringLiteral("ran through every reel");
    }
    return blockOption(option) ? QStringLiteral("ran through every block") : QStringLiteral("ran through every period");
}

// What the J-R curve's end leaves of the option's result.
QString jrEndResult(int option)
{
    return option == 14 ? QStringLiteral("the critical load factor shown is the value there, a lower bound")
                        : QStringLiteral("the critical size shown is the one there, a lower bound");
}

// The tear at the governing crack-front point, in input units: option 14 reports it at point 1 or 3 (the
// other 0), option 13 in the height tear.
double governingTear(int option, const ResultsRecord& record)
{
    const double tear = record.OUTPUTS[CORVANE_O25_a1tear - 1];
    return option == 14 ? std::max(tear, record.OUTPUTS[CORVANE_O27_a3tear - 1]) : tear;
}

// What the summary says of the cases that ended so.
QString summaryPhrase(int option, CaseEndKind kind)
{
    switch (kind) {
    case CaseEndKind::RanThrough:
        return ranThroughText(option) + QStringLiteral(" without failing (the life shown is the number run, a lower bound)");
    case CaseEndKind::Failure:
        return QStringLiteral("failed before the end of the design life");
    case CaseEndKind::SizeLimit:
        if (option == 3 || option == 13) {
            return QStringLiteral("ended at a size limit of the solutions (no critical size within the limits)");
        }
        return oneOf(option, {1, 2, 4, 8, 9, 10})
                   ? QStringLiteral("ended at a size limit of the solutions (the life shown runs to that limit, not "
                                    "to failure)")
                   : QStringLiteral("ended at a size limit of the solutions");
    case CaseEndKind::NoSolution:
        return QStringLiteral("ended without a solution");
    case CaseEndKind::OutOfRange:
        return QStringLiteral("ended with Delta K or R outside the specified ranges");
    case CaseEndKind::WorkLimit:
        return QStringLiteral("were stopped at the work limit of one calculation");
    case CaseEndKind::SearchBound:
        return QStringLiteral("ended at a bound of the allowable flaw search");
    case CaseEndKind::JrCurveEnd:
        return QStringLiteral("ended where the tear reached the end of the J-R curve's valid range (") +
               jrEndResult(option) + QStringLiteral(", not instability)");
    case CaseEndKind::Other:
        break;
    }
    return QStringLiteral("ended on a stop code");
}

QString codeDescription(const LookupDatabase* lookup, int code)
{
    if (lookup) {
        for (const int key : {code, -code}) {
            if (const LookupRecord* row = lookup->findFlagCode(key)) {
                return row->text(QStringLiteral("Description"));
            }
        }
    }
    return QStringLiteral("code without a description");
}

QString caseLabel(const ResultsRecord& record, int r)
{
    const QString mask = QStringLiteral("0.000");
    QString label = QStringLiteral("%1 (PIV %2").arg(r).arg(formatNumberByMask(record.PIV, mask));
    if (record.PIV2 != 0) {  // a crack-table row: its height and length
        label += QStringLiteral(" x ") + formatNumberByMask(record.PIV2, mask);
    }
    if (record.carryText(12) != QLatin1String(kNoSecondaryVariable)) {
        label += QStringLiteral(", SIV ") + record.carryText(1).trimmed();
    }
    return label + QLatin1Char(')');
}

}  // namespace

int caseEndCode(const ResultsRecord& record)
{
    if (oneOf(record.LFLAG[0], {301, 302})) {
        return record.LFLAG[0];
    }
    if (record.LSTOP != 0) {
        return record.LSTOP;
    }
    std::size_t last = 0;
    for (std::size_t s = 1; s < record.LCODE.size(); ++s) {
        if (record.LCODE[s] != 0) {
            last = s;
        }
    }
    return record.LFLAG[last];
}

CaseEndKind caseEndKind(int code)
{
    if (code == 0) {
        return CaseEndKind::RanThrough;
    }
    if (oneOf(code, {1, 2, 43, 44, 45, 90, 91, 92, 93, 100, 101}) || (code >= 228 && code <= 233)) {
        return CaseEndKind::Failure;
    }
    if (oneOf(code, {3, 16, 18, 22, 38, 102, 103, 105, 106})) {
        return CaseEndKind::SizeLimit;
    }
    if (oneOf(code, {4, 17, 19})) {
        return CaseEndKind::NoSolution;
    }
    if (code == 5) {
        return CaseEndKind::OutOfRange;
    }
    if (code == 203) {
        return CaseEndKind::WorkLimit;
    }
    return oneOf(code, {301, 302}) ? CaseEndKind::SearchBound : CaseEndKind::Other;
}

double jrValidTear(const ValueStores& stores)
{
    const double base = leadingNumber(stores.properties[CORVANE_P202_damax_ratchet]);
    if (stores.integers[CORVANE_I34_Nclad] != 1) {
        return base;
    }
    return std::max(base, leadingNumber(stores.properties[CORVANE_P214_damax_ratchet_clad]));
}

CaseEnd caseEnd(int option, const ResultsRecord& record, double validTear)
{
    const int code = caseEndCode(record);
    CaseEnd end{code, caseEndKind(code)};
    if (code == 0 && (option == 13 || option == 14) && validTear > 0 &&
        governingTear(option, record) >= kJrEndShare * validTear) {
        end.kind = CaseEndKind::JrCurveEnd;
    }
    return end;
}

bool caseEndNoteworthy(int option, CaseEndKind kind)
{
    switch (kind) {
    case CaseEndKind::RanThrough:
        return lifeOption(option);
    case CaseEndKind::Failure:
        return finalSizeOption(option);
    default:
        return true;
    }
}

bool caseEndVoidsResult(int option, int code)
{
    const CaseEndKind kind = caseEndKind(code);
    if (option == 3) {
        return kind == CaseEndKind::SizeLimit || kind == CaseEndKind::NoSolution || kind == CaseEndKind::OutOfRange;
    }
    return option == 15 && code == 102;
}

QString caseEndText(const LookupDatabase* lookup, int option, const CaseEnd& end)
{
    if (end.kind == CaseEndKind::JrCurveEnd) {
        return QStringLiteral("0: the tear reached the end of the J-R curve's valid range; ") +
               (option == 14 ? QStringLiteral("the instability factor is the value there, a lower bound")
                             : QStringLiteral("the critical size is the one there, a lower bound"));
    }
    if (end.code == 0) {
        return QStringLiteral("0: ") + ranThroughText(option);
    }
    return QString::number(end.code) + QStringLiteral(": ") + codeDescription(lookup, end.code);
}

QString caseEndSummary(const OutputRecords& records, int count, int option, const LookupDatabase* lookup,
                       double validTear)
{
    // The noteworthy ends in the order of their first case, with their cases.
    std::vector<std::pair<CaseEnd, std::vector<int>>> ends;
    for (int r = 1; r <= count; ++r) {
        const CaseEnd end = caseEnd(option, records[r], validTear);
        if (!caseEndNoteworthy(option, end.kind)) {
            continue;
        }
        auto it = std::find_if(ends.begin(), ends.end(),
                               [&end](const auto& e) { return e.first.code == end.code && e.first.kind == end.kind; });
        if (it == ends.end()) {
            ends.emplace_back(end, std::vector<int>{});
            it = std::prev(ends.end());
        }
        it->second.push_back(r);
    }
    QString summary;
    for (const auto& [end, cases] : ends) {
        const int code = end.code;
        const int n = static_cast<int>(cases.size());
        summary += QStringLiteral("%1 of %2 ").arg(n).arg(count) +
                   (count == 1 ? QStringLiteral("case ") : QStringLiteral("cases ")) + summaryPhrase(option, end.kind);
        if (code != 0) {
            summary += QStringLiteral(": code %1, ").arg(code) + codeDescription(lookup, code);
        } else {
            summary += QLatin1Char('.');
        }
        summary += n == 1 ? QStringLiteral(" Case ") : QStringLiteral(" Cases ");
        for (int i = 0; i < std::min(n, kCasesNamed); ++i) {
            const int r = cases[static_cast<std::size_t>(i)];
            summary += (i > 0 ? QStringLiteral(", ") : QString()) + caseLabel(records[r], r);
        }
        if (n > kCasesNamed) {
            summary += QStringLiteral(" and %1 more").arg(n - kCasesNamed);
        }
        summary += QStringLiteral(".\r\n");
    }
    return summary;
}

}  // namespace corvane
