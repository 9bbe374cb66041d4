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
// A search stopping on a relative tolerance of 0.001 halts a few such steps short of a limit: 0.5 % is at it.
constexpr double kSizeLimitShare = 1.0 - 0.005;
// The size limits of the solutions, single-precision values as the library holds them: the depth of a
// surface flaw (share of the wall), the ligament rules of an embedded flaw, the half-length of a
// through-wall flaw (share of pi times the mean radius).
constexpr double kSurfaceDepthShare = 0.825F;
constexpr double kLigamentRatio = 18.99F;
constexpr double kFarLigamentShare = 0.949F;
constexpr double kFarLigamentRatio = 1.95F;
constexpr double kThroughLengthShare = 0.899F;
constexpr double kPi = 3.1415927F;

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

// The final height a final-size option reports.
double finalHeight(int option, const ResultsRecord& record)
{
    switch (option) {
    case 7:
        return record.OUTPUTS[CORVANE_O01_a1reel - 1];
    case 11:
        return record.OUTPUTS[CORVANE_O14_a1ratchet - 1];
    default:
        return record.OUTPUTS[CORVANE_O07_a1ser - 1];
    }
}

// Option 3: whether the critical size found lies below the case's initial flaw.
bool belowInitialFlaw(const ResultsRecord& record)
{
    if (record.LCODE[0] == 8) {
        return record.OUTPUTS[CORVANE_O11_a2crit - 1] < record.OUTPUTS[CORVANE_O13_twob - 1];
    }
    return record.OUTPUTS[CORVANE_O10_a1crit - 1] < record.OUTPUTS[CORVANE_O12_height - 1];
}

// What a final-size option reports of a flaw taken as through-wall: the wall as its height; a service
// run stopped at the end of a period (code 22) also reports the length after that last whole period, not
// the one where the flaw reached the limit.
QString throughWallNote(int option, int code)
{
    QString note = QStringLiteral(
        "the final height shown is the wall thickness: the flaw is taken as through-wall, not its last grown size");
    if ((option == 5 || option == 6) && code == 22) {
        note += QStringLiteral("; the final length shown is the one after the last whole period, before the flaw "
                               "reached the limit");
    }
    return note;
}

// A text followed by a note: one sentence, the text's own full stop dropped.
QString withNote(QString text, const QString& note)
{
    while (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text + QStringLiteral("; ") + note;
}

// A code's description followed by the through-wall note.
QString withThroughWallNote(const QString& description, int option, int code)
{
    return withNote(description, throughWallNote(option, code));
}

const QString kBeyondCriticalText =
    QStringLiteral("the initial flaw is already beyond its critical size (the critical size shown is below it)");

const QString kZeroInitiationText =
    QStringLiteral("the initiation load factor is 0: J under the residual stress and the static loads alone "
                   "reaches Jmat, and the tear starts where J meets the J-R curve");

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

// The size limit of the solutions that option 13's flaw at instability is held to, as a height (full
// height of an embedded flaw, full length of a through-wall flaw) in input units; 0 when none is known.
double instabilityLimit(const ResultsRecord& record, const CaseEndInputs& inputs)
{
    const double t = inputs.wall;
    if (t <= 0) {
        return 0;
    }
    switch (record.LCODE[0]) {
    case 3:
    case 4:
        return kSurfaceDepthShare * t;
    case 7: {
        // The offset at instability, held between the ligament bounds of its half-height.
        const double a = record.OUTPUTS[CORVANE_O20_a1Inst - 1] / 2;
        double y = record.OUTPUTS[CORVANE_O22_yInst - 1];
        if (y <= a / kLigamentRatio) {
            y = a / kLigamentRatio;
        } else if (y >= t - kFarLigamentRatio * a / kFarLigamentShare) {
            y = t - kFarLigamentRatio * a / kFarLigamentShare;
        }
        return 2 * std::min(kLigamentRatio * y, kFarLigamentShare * (t - y) / kFarLigamentRatio);
    }
    case 8:
        return inputs.outsideDiameter > t ? kThroughLengthShare * kPi * (inputs.outsideDiameter - t) : 0;
    default:
        return 0;
    }
}

// What the limit reached by a flaw of `crackCode` is called.
QString limitName(int crackCode)
{
    if (crackCode == 7) {
        return QStringLiteral("the size limit of the solutions for an embedded flaw (its ligaments)");
    }
    return crackCode == 8 ? QStringLiteral("the length limit of the solutions (0.899 of the mean circumference)")
                          : QStringLiteral("the depth limit of the solutions (0.825 t)");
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
    case CaseEndKind::LimitAtInstability:
        return QStringLiteral("tore stably to a size limit of the solutions (no instability within the limits; "
                              "the critical size shown is the one there)");
    case CaseEndKind::BeyondCritical:
        return QStringLiteral("found ") + kBeyondCriticalText;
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

QString caseLabel(const ResultsRecord& record, int r, int option)
{
    const QString mask = QStringLiteral("0.000");
    QString label = QStringLiteral("%1 (PIV ").arg(r);
    if (record.PIV2 != 0) {
        // A crack-table row: its height and length (the allowable-flaw options and a through-wall flaw
        // carry the length as the primary value). Where the option finds the height, or the flaw is
        // through-wall, the table's height is no input: the row is named by its length alone.
        const bool lengthFirst = option == 8 || option == 9 || record.LCODE[0] == 8;
        const double length = lengthFirst ? record.PIV : record.PIV2;
        if (oneOf(option, {3, 8, 9, 12, 13}) || record.LCODE[0] == 8) {
            label += QStringLiteral("L ") + formatNumberByMask(length, mask);
        } else {
            label += formatNumberByMask(record.PIV, mask) + QStringLiteral(" x ") + formatNumberByMask(length, mask);
        }
    } else {
        label += formatNumberByMask(record.PIV, mask);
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
    if (oneOf(code, {4, 17, 19, 107})) {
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

CaseEndInputs caseEndInputs(const ValueStores& stores)
{
    double wall = leadingNumber(stores.properties[CORVANE_P67_www]);
    const bool clad = stores.integers[CORVANE_I34_Nclad] == 1;
    if (clad) {
        wall += leadingNumber(stores.properties[CORVANE_P101_ttclad]);
    }
    CaseEndInputs inputs{jrValidTear(stores), wall, leadingNumber(stores.properties[CORVANE_P69_pipeOD]), {}};
    // A J-R curve secondary variable puts its own valid tears into the cases: the slot carrying an
    // element gives its value per case, an element no slot carries keeps its input.
    const int first = stores.SivSlotRange[0];
    const int last = stores.SivSlotRange[1];
    const auto slotOf = [&](int element) {
        for (int slot = std::max(first, 0); slot <= last && slot < kSecondarySlots; ++slot) {
            if (stores.SivControlVarNum[static_cast<std::size_t>(slot)] == element) {
                return slot;
            }
        }
        return -1;
    };
    const int baseSlot = slotOf(CORVANE_P202_damax_ratchet);
    const int cladSlot = clad ? slotOf(CORVANE_P214_damax_ratchet_clad) : -1;
    if (baseSlot < 0 && cladSlot < 0) {
        return inputs;
    }
    const auto tear = [&stores](int slot, int element, int j) {
        return leadingNumber(slot < 0 ? stores.properties[static_cast<std::size_t>(element)]
                                      : stores.SECONDARYVAL[static_cast<std::size_t>(slot)][static_cast<std::size_t>(j)]);
    };
    for (int j = 0; j < kSecondaryValues; ++j) {
        const double base = tear(baseSlot, CORVANE_P202_damax_ratchet, j);
        inputs.validTearBySecondary.push_back(clad ? std::max(base, tear(cladSlot, CORVANE_P214_damax_ratchet_clad, j)) : base);
    }
    return inputs;
}

double CaseEndInputs::validTearOf(const ResultsRecord& record) const
{
    const int j = record.SIVCNT - 1;
    if (j >= 0 && j < static_cast<int>(validTearBySecondary.size())) {
        return validTearBySecondary[static_cast<std::size_t>(j)];
    }
    return validTear;
}

CaseEnd caseEnd(int option, const ResultsRecord& record, const CaseEndInputs& inputs)
{
    const int code = caseEndCode(record);
    CaseEnd end{code, caseEndKind(code)};
    end.zeroInitiation = option == 14 && oneOf(code, {0, 101, 105, 106}) &&
                         record.OUTPUTS[CORVANE_O23_Xload_init - 1] == 0 &&
                         record.OUTPUTS[CORVANE_O24_Xload_crit - 1] > 0;
    if (code != 0) {
        end.throughWall = finalSizeOption(option) &&
                          (end.kind == CaseEndKind::Failure || end.kind == CaseEndKind::SizeLimit) && inputs.wall > 0 &&
                          finalHeight(option, record) >= kSizeLimitShare * inputs.wall;
        return end;
    }
    if (option == 3 && belowInitialFlaw(record)) {
        end.kind = CaseEndKind::BeyondCritical;
        return end;
    }
    if (option == 13) {
        const double limit = instabilityLimit(record, inputs);
        if (limit > 0 && record.OUTPUTS[CORVANE_O20_a1Inst - 1] >= kSizeLimitShare * limit) {
            return {code, CaseEndKind::LimitAtInstability, record.LCODE[0]};
        }
    }
    const double validTear = inputs.validTearOf(record);
    if ((option == 13 || option == 14) && validTear > 0 && governingTear(option, record) >= kJrEndShare * validTear) {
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
    // Option 14 without a load factor: the factors of 0 are no load capacity.
    return (option == 15 && code == 102) || (option == 14 && code == 107);
}

namespace {

QString caseEndOwnText(const LookupDatabase* lookup, int option, const CaseEnd& end)
{
    if (end.kind == CaseEndKind::JrCurveEnd) {
        return QStringLiteral("0: the tear reached the end of the J-R curve's valid range; ") +
               (option == 14 ? QStringLiteral("the instability factor is the value there, a lower bound")
                             : QStringLiteral("the critical size is the one there, a lower bound"));
    }
    if (end.kind == CaseEndKind::LimitAtInstability) {
        return QStringLiteral("0: the flaw at instability reached ") + limitName(end.crackCode) +
               QStringLiteral("; no instability within the limits, the critical size shown is the one there");
    }
    if (end.kind == CaseEndKind::BeyondCritical) {
        return QStringLiteral("0: ") + kBeyondCriticalText;
    }
    if (end.code == 0) {
        return QStringLiteral("0: ") + ranThroughText(option);
    }
    const QString description = codeDescription(lookup, end.code);
    return QString::number(end.code) + QStringLiteral(": ") +
           (end.throughWall ? withThroughWallNote(description, option, end.code) : description);
}

}  // namespace

QString caseEndText(const LookupDatabase* lookup, int option, const CaseEnd& end)
{
    const QString text = caseEndOwnText(lookup, option, end);
    return end.zeroInitiation ? withNote(text, kZeroInitiationText) : text;
}

QString caseEndSummary(const OutputRecords& records, int count, int option, const LookupDatabase* lookup,
                       const CaseEndInputs& inputs)
{
    // The noteworthy ends in the order of their first case, with their cases.
    std::vector<std::pair<CaseEnd, std::vector<int>>> ends;
    for (int r = 1; r <= count; ++r) {
        const CaseEnd end = caseEnd(option, records[r], inputs);
        if (!caseEndNoteworthy(option, end.kind) && !end.zeroInitiation) {
            continue;
        }
        auto it = std::find_if(ends.begin(), ends.end(), [&end](const auto& e) {
            return e.first.code == end.code && e.first.kind == end.kind && e.first.throughWall == end.throughWall &&
                   e.first.zeroInitiation == end.zeroInitiation;
        });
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
                   (count == 1 ? QStringLiteral("case ") : QStringLiteral("cases ")) +
                   (end.zeroInitiation && end.kind == CaseEndKind::RanThrough
                        ? QStringLiteral("found a critical load factor")
                        : summaryPhrase(option, end.kind));
        if (end.zeroInitiation) {
            summary += QStringLiteral(" with an initiation load factor of 0 (J under the residual stress and the "
                                      "static loads alone reaches Jmat)");
        }
        if (code != 0) {
            const QString description = codeDescription(lookup, code);
            summary += QStringLiteral(": code %1, ").arg(code) +
                       (end.throughWall ? withThroughWallNote(description, option, end.code) + QLatin1Char('.') : description);
        } else {
            summary += QLatin1Char('.');
        }
        summary += n == 1 ? QStringLiteral(" Case ") : QStringLiteral(" Cases ");
        for (int i = 0; i < std::min(n, kCasesNamed); ++i) {
            const int r = cases[static_cast<std::size_t>(i)];
            summary += (i > 0 ? QStringLiteral(", ") : QString()) + caseLabel(records[r], r, option);
        }
        if (n > kCasesNamed) {
            summary += QStringLiteral(" and %1 more").arg(n - kCasesNamed);
        }
        summary += QStringLiteral(".\r\n");
    }
    return summary;
}

QString fadDetailsNote(int option, const QString& details)
{
    const bool growth = lifeOption(option) || finalSizeOption(option);
    if (!growth || !details.contains(QStringLiteral("VIOLATION OF DATABASE FLAW SIZE LIMITS"))) {
        return QString();
    }
    // Lines of the width of the details' own text: the viewer does not wrap.
    return QStringLiteral(
        "Note: the last row of a section that ends with the banner of the database flaw size limits is the\r\n"
        "flaw where it reached those limits, within a period (reel, block) it did not complete: its height\r\n"
        "is h(limit). The results table reports the flaw after the last whole period, the row before it\r\n"
        "(a surface flaw taken as through-wall shows the wall thickness there as its final height).\r\n\r\n");
}

}  // namespace corvane
