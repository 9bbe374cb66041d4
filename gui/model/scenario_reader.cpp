// The version-2 scenario reader: the model keys of the shared reader and the results record blocks.
#include "model/scenario_file.hpp"
#include "model/scenario_reading.hpp"

#include "model/numbers.hpp"
#include "text/text_file.hpp"

#include <QHash>

#include <span>

namespace corvane {
namespace {

enum class RecordKey {
    Count,
    Start,
    Complete,
    Piv,
    Piv2,
    Siv,
    PivCnt,
    SivCnt,
    PivName,
    SivName,
    FlawId,
    FadDetails,
    LStop,
    ExtraPiv,
    Outputs,
    Life,
    DamageHeight,
    DamageLength,
    DamageHeightInstall,
    DamageLengthInstall,
    NTrans,
    NTCode,
    NTPoints,
    FacCurves,
    AssessPoint,
    ValsMax,
    LCode,
    LFlag,
    CarryValue,
};

const QHash<QString, RecordKey>& recordKeys()
{
    static const QHash<QString, RecordKey> keys{
        {QStringLiteral("OUTPUTRECORDCNT"), RecordKey::Count},
        {QStringLiteral("OUTPUTREC"), RecordKey::Start},
        {QStringLiteral("OUTRECCOMPLETE"), RecordKey::Complete},
        {QStringLiteral("OUTPUTREC_PIV"), RecordKey::Piv},
        {QStringLiteral("OUTPUTREC_PIV2"), RecordKey::Piv2},
        {QStringLiteral("OUTPUTREC_SIV"), RecordKey::Siv},
        {QStringLiteral("OUTPUTREC_PIVCNT"), RecordKey::PivCnt},
        {QStringLiteral("OUTPUTREC_SIVCNT"), RecordKey::SivCnt},
        {QStringLiteral("OUTPUTREC_PIVNAME"), RecordKey::PivName},
        {QStringLiteral("OUTPUTREC_SIVNAME"), RecordKey::SivName},
        {QStringLiteral("OUTPUTREC_FLAWID"), RecordKey::FlawId},
        {QStringLiteral("OUTPUTREC_FADDETAILS"), RecordKey::FadDetails},
        {QStringLiteral("OUTPUTREC_LSTOP"), RecordKey::LStop},
        {QStringLiteral("OUTPUTREC_EXTRAPIV"), RecordKey::ExtraPiv},
        {QStringLiteral("OUTPUTREC_OUTPUTS"), RecordKey::Outputs},
        {QStringLiteral("OUTPUTREC_LIFE"), RecordKey::Life},
        {QStringLiteral("OUTPUTREC_DAMAGEHEIGHT"), RecordKey::DamageHeight},
        {QStringLiteral("OUTPUTREC_DAMAGELENGTH"), RecordKey::DamageLength},
        {QStringLiteral("OUTPUTREC_DAMAGEHEIGHTINSTALL"), RecordKey::DamageHeightInstall},
        {QStringLiteral("OUTPUTREC_DAMAGELENGTHINSTALL"), RecordKey::DamageLengthInstall},
        {QStringLiteral("OUTPUTREC_NTRANS"), RecordKey::NTrans},
        {QStringLiteral("OUTPUTREC_NTCODE"), RecordKey::NTCode},
        {QStringLiteral("OUTPUTREC_NTPOINTS"), RecordKey::NTPoints},
        {QStringLiteral("OUTPUTREC_FACCURVES"), RecordKey::FacCurves},
        {QStringLiteral("OUTPUTREC_ASSESSPOINT"), RecordKey::AssessPoint},
        {QStringLiteral("OUTPUTREC_VALSMAX"), RecordKey::ValsMax},
        {QStringLiteral("OUTPUTREC_LCODE"), RecordKey::LCode},
        {QStringLiteral("OUTPUTREC_LFLAG"), RecordKey::LFlag},
        {QStringLiteral("OUTPUTREC_CARRYVALUE"), RecordKey::CarryValue},
    };
    return keys;
}

// The array members of whole numbers and the damage tables, by their keys.
std::span<std::int32_t> wholeNumbers(ResultsRecord& r, RecordKey key)
{
    switch (key) {
    case RecordKey::Life:
        return r.LIFE;
    case RecordKey::LCode:
        return r.LCODE;
    case RecordKey::LFlag:
        return r.LFLAG;
    case RecordKey::NTCode:
        return r.NTCODE;
    case RecordKey::NTPoints:
        return r.NTPOINTS;
    default:
        return r.NTRANS;
    }
}

std::vector<double>& damage(ResultsRecord& r, RecordKey key)
{
    switch (key) {
    case RecordKey::DamageLength:
        return r.DAMAGELENGTH;
    case RecordKey::DamageHeightInstall:
        return r.DAMAGEHEIGHTINSTALL;
    case RecordKey::DamageLengthInstall:
        return r.DAMAGELENGTHINSTALL;
    default:
        return r.DAMAGEHEIGHT;
    }
}

// The record blocks of one read: the record being read, its array buffers, and which records were
// closed by their OUTRECCOMPLETE line.
class RecordBlocks {
public:
    RecordBlocks(ScenarioReader& reader, const AppState& app) : reader_(reader), app_(app) {}

    bool take(const ScenarioLine& l, const QString& line, bool& stop);
    // Keeps the records that were read whole, numbered 1.. in order; a cut or skipped record is dropped.
    void finish();

private:
    ResultsRecord& record() { return reader_.model.results.OutputRecord[reader_.model.OutputRecordCount]; }
    ResultsRecord& buffers(QAnyStringView key);
    template <std::size_t N>
    std::size_t sparseOffset(const QString& line, const Bounds<N>& bounds, const QString& key);
    void list(const QString& value, std::vector<double>& member, int row, const QString& key);
    void codes(const QString& value, std::span<std::int32_t> member, int row, const QString& key);

    ScenarioReader& reader_;
    const AppState& app_;
    std::optional<ResultsRecord> buffers_;
    std::bitset<kOutputRecordUpper + 1> complete_;
};

ResultsRecord& RecordBlocks::buffers(QAnyStringView key)
{
    if (!buffers_) {
        throwReadError(9, QStringLiteral("%1 before the first OUTPUTREC line").arg(key.toString()));
    }
    return *buffers_;
}

template <std::size_t N>
std::size_t RecordBlocks::sparseOffset(const QString& line, const Bounds<N>& bounds, const QString& key)
{
    // The indices come from the whole line cut at each ":"; the last piece runs into "=" and the value.
    std::array<int, N> subscripts{};
    qsizetype colon = line.indexOf(u':');
    for (std::size_t d = 0; d < N && colon >= 0; ++d) {
        const qsizetype next = line.indexOf(u':', colon + 1);
        subscripts[d] = reader_.whole16(QStringView(line).mid(colon + 1, next < 0 ? -1 : next - colon - 1));
        colon = next;
    }
    const auto offset = columnMajorOffset(bounds, subscripts);
    if (!offset) {
        throwReadError(9, QStringLiteral("%1 indices outside the record's bounds").arg(key));
    }
    return *offset;
}

void RecordBlocks::list(const QString& value, std::vector<double>& member, int row, const QString& key)
{
    int block = 0;
    forEachCell(value, [&](QStringView cell) {
        if (++block > kBlocks) {
            throwReadError(9, QStringLiteral("more than 1000 %1 items").arg(key));
        }
        const auto number = strictRecordReal(cell);
        if (!number) {
            throwReadError(13, QStringLiteral("%1 item %2 is not a number").arg(key).arg(block));
        }
        member[static_cast<std::size_t>(corvane_damage_index(row, block))] = *number;
    });
}

void RecordBlocks::codes(const QString& value, std::span<std::int32_t> member, int row, const QString& key)
{
    int series = 0;
    forEachCell(value, [&](QStringView cell) {
        if (++series > kFadSeries) {
            throwReadError(9, QStringLiteral("more than 3 %1 items").arg(key));
        }
        const auto number = strictRecordReal(cell);
        const auto whole = number ? toInt32(*number) : std::nullopt;
        if (!whole) {
            throwReadError(13, QStringLiteral("%1 item %2 is not a whole number").arg(key).arg(series));
        }
        member[*columnMajorOffset(kSeriesBounds, {row, series})] = *whole;
    });
}

bool RecordBlocks::take(const ScenarioLine& l, const QString& line, bool& stop)
{
    const auto found = recordKeys().constFind(l.key);
    if (found == recordKeys().cend()) {
        return false;
    }
    ScenarioModel& m = reader_.model;
    // Element k (from 1) of an array member: its position.
    const auto k = [&](std::size_t size) {
        return static_cast<std::size_t>(reader_.indexIn(1, static_cast<int>(size), l.key) - 1);
    };
    switch (*found) {
    case RecordKey::Count: {
        const std::int16_t n = reader_.gate ? reader_.whole16(l.value) : std::int16_t{0};
        if (n > kOutputRecordUpper) {
            throwReadError(9, QStringLiteral("OUTPUTRECORDCNT %1 above 100").arg(n));
        }
        m.OutputRecordCount = std::max<std::int16_t>(n, 0);
        stop = n < 1;
        break;
    }
    case RecordKey::Start: {
        const std::int16_t i = reader_.whole16(l.value);
        if (i < 0 || i > kOutputRecordUpper) {
            throwReadError(9, QStringLiteral("record number %1 outside 0..100").arg(i));
        }
        m.OutputRecordCount = i;
        buffers_.emplace();
        complete_.reset(static_cast<std::size_t>(i));
        // SIV2 has no line: the record keeps what its slot held.
        record().SIV2 = app_.results.OutputRecord[i].SIV2;
        break;
    }
    case RecordKey::Complete: {
        ResultsRecord& b = buffers(l.key);
        ResultsRecord& r = record();
        r.OUTPUTS = b.OUTPUTS;
        r.LIFE = b.LIFE;
        r.DAMAGEHEIGHT = b.DAMAGEHEIGHT;
        r.DAMAGELENGTH = b.DAMAGELENGTH;
        r.DAMAGEHEIGHTINSTALL = b.DAMAGEHEIGHTINSTALL;
        r.DAMAGELENGTHINSTALL = b.DAMAGELENGTHINSTALL;
        r.LCODE = b.LCODE;
        r.LFLAG = b.LFLAG;
        r.CARRYVALUE = b.CARRYVALUE;
        r.NTRANS = b.NTRANS;
        r.NTCODE = b.NTCODE;
        r.NTPOINTS = b.NTPOINTS;
        r.FACCURVES = b.FACCURVES;
        r.ASSESSPOINT = b.ASSESSPOINT;
        r.VALSMAX = b.VALSMAX;
        complete_.set(static_cast<std::size_t>(m.OutputRecordCount));
        break;
    }
    case RecordKey::Piv:
        record().PIV = recordReal(l.value);
        break;
    case RecordKey::Piv2:
        record().PIV2 = recordReal(l.value);
        break;
    case RecordKey::Siv:
        record().SIV = recordReal(l.value);
        break;
    case RecordKey::PivCnt:
        record().PIVCNT = reader_.whole16(l.value);
        break;
    case RecordKey::SivCnt:
        record().SIVCNT = reader_.whole16(l.value);
        break;
    case RecordKey::PivName:
        record().PIVNAME = l.value;
        break;
    case RecordKey::SivName:
        record().SIVNAME = l.value;
        break;
    case RecordKey::FlawId:
        record().FLAWID = l.value;
        break;
    case RecordKey::FadDetails: {
        QString text = l.value;
        record().FADDETAILS = text.replace(kLineBreakCode, kCrLf);
        break;
    }
    case RecordKey::LStop:
        record().LSTOP = reader_.whole32(l.value);
        break;
    case RecordKey::ExtraPiv:
        record().EXTRAPIV = recordReal(l.value);
        break;
    case RecordKey::Outputs:
        buffers(l.key).OUTPUTS[k(CORVANE_OUTPUTS_SIZE)] = recordReal(l.value);
        break;
    case RecordKey::Life:
    case RecordKey::LCode:
    case RecordKey::LFlag:
    case RecordKey::NTrans: {
        const std::span<std::int32_t> member = wholeNumbers(buffers(l.key), *found);
        member[k(member.size())] = reader_.whole32(l.value);
        break;
    }
    case RecordKey::DamageHeight:
    case RecordKey::DamageLength:
    case RecordKey::DamageHeightInstall:
    case RecordKey::DamageLengthInstall:
        list(l.value, damage(buffers(l.key), *found), static_cast<int>(k(kStages)) + 1, l.key);
        break;
    case RecordKey::NTCode:
    case RecordKey::NTPoints:
        codes(l.value, wholeNumbers(buffers(l.key), *found), static_cast<int>(k(kFadChoices)) + 1, l.key);
        break;
    case RecordKey::FacCurves:
        buffers(l.key).FACCURVES[sparseOffset(line, kFacCurvesBounds, l.key)] = recordReal(l.value);
        break;
    case RecordKey::AssessPoint:
        buffers(l.key).ASSESSPOINT[sparseOffset(line, kAssessPointBounds, l.key)] = recordReal(l.value);
        break;
    case RecordKey::ValsMax:
        buffers(l.key).VALSMAX[sparseOffset(line, kValsMaxBounds, l.key)] = recordReal(l.value);
        break;
    case RecordKey::CarryValue: {
        const int slot = reader_.indexIn(0, kCarryValueUpper, l.key);
        auto& value = buffers(l.key).CARRYVALUE[static_cast<std::size_t>(slot)];
        value = l.value.isEmpty() ? QVariant() : QVariant(l.value);
        break;
    }
    }
    return true;
}

void RecordBlocks::finish()
{
    ScenarioModel& m = reader_.model;
    OutputRecords kept;
    std::int16_t n = 0;
    for (int i = 1; i <= m.OutputRecordCount; ++i) {
        if (complete_.test(static_cast<std::size_t>(i))) {
            kept[++n] = std::move(m.results.OutputRecord[i]);
        }
    }
    m.results.OutputRecord = std::move(kept);
    m.OutputRecordCount = n;
}

}  // namespace

bool ReadScenarioFile(AppState& app, const QString& path, ScenarioReadOutcome* outcome)
{
    if (outcome) {
        *outcome = ScenarioReadOutcome{};
    }
    {
        QFile file;
        if (!openScenarioFile(app, file, path)) {
            return false;
        }
        ScenarioByteStream in(file);
        const auto first = in.readLine();
        if (first && !first->contains(QStringLiteral("QVRVERSION"))) {
            file.close();
            return ReadLegacyScenarioFile(app, path, outcome);
        }
    }
    return readIntoModel(
        app, path, false,
        [&app](ScenarioReader& reader, ScenarioByteStream& in) {
            const auto first = in.readLine();
            if (!first) {
                reader.ended = true;
                return;  // an empty file: the reset model
            }
            ++reader.lineNumber;
            // The version line holds nothing else: a line joined to it would be lost.
            const auto version = splitScenarioLine(*first);
            if (!version || version->key != u"QVRVERSION" || version->value != u"2") {
                ++reader.linesNotTaken;
            }
            RecordBlocks records(reader, app);
            QString line;
            reader.versionKey = [&](const ScenarioLine& l, bool& stop) { return records.take(l, line, stop); };
            reader.takeLines(in, line);
            records.finish();
        },
        outcome);
}

}  // namespace corvane
