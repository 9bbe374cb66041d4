// The version-1 scenario reader: the text lines of the shared reader and three binary blocks (the results
// table, the analysis details and the results records).
//
// A version-1 record is its 27 members in declaration order without padding: reals 8-byte IEEE, 16-bit
// and 32-bit integers, texts a 16-bit length and their bytes, and the array members as tagged values: a
// 16-bit type tag (0 empty, 1 null, 2 16-bit integer, 3 32-bit integer, 4 single, 5 double, 7 date,
// 8 text, 11 truth value, 12 tagged value; 8192 added for an array), for an array a 16-bit rank and one
// (element count, lower bound) pair of 32-bit numbers per dimension, first dimension first, then the
// elements with the first index fastest, each without a tag of its own unless the element type is 12.
// All numbers are little-endian.
#include "model/scenario_file.hpp"
#include "model/scenario_reading.hpp"

#include "model/grid_text.hpp"
#include "model/numbers.hpp"
#include "text/text_file.hpp"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace corvane {
namespace {

constexpr std::uint16_t kArrayFlag = 0x2000;
enum Tag : std::uint16_t {
    TagEmpty = 0,
    TagNull = 1,
    TagInt16 = 2,
    TagInt32 = 3,
    TagSingle = 4,
    TagDouble = 5,
    TagDate = 7,
    TagText = 8,
    TagBool = 11,
    TagVariant = 12,
};

template <typename T>
T decoded(const char* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return qFromLittleEndian(value);
}

// A record that cannot be read: the version-1 results of the file are dropped.
struct RecordFault {};

// Where an array member's elements may lie: its rank and, per dimension, the lowest and highest index.
struct Shape {
    std::size_t rank;
    std::array<int, 6> lower;
    std::array<int, 6> upper;
};

template <std::size_t N>
Shape shapeOf(const Bounds<N>& bounds)
{
    Shape shape{N, {}, {}};
    for (std::size_t d = 0; d < N; ++d) {
        shape.lower[d] = 1;
        shape.upper[d] = bounds[d];
    }
    return shape;
}

class RecordParser {
public:
    explicit RecordParser(ScenarioByteStream& in) : in_(in) {}

    // Reads one record; `hasSlot20` tells whether its carried values reach slot 20.
    void read(ResultsRecord& r, bool& hasSlot20)
    {
        r.PIV = real();
        r.PIV2 = real();
        r.SIV = real();
        r.SIV2 = real();
        r.PIVCNT = int16();
        r.SIVCNT = int16();
        r.PIVNAME = text();
        r.SIVNAME = text();
        numbers(shapeOf(Bounds<1>{CORVANE_OUTPUTS_SIZE}), r.OUTPUTS);
        wholes(shapeOf(Bounds<1>{kStages}), r.LIFE);
        numbers(shapeOf(kDamageBounds), r.DAMAGEHEIGHT);
        numbers(shapeOf(kDamageBounds), r.DAMAGELENGTH);
        numbers(shapeOf(kDamageBounds), r.DAMAGEHEIGHTINSTALL);
        numbers(shapeOf(kDamageBounds), r.DAMAGELENGTHINSTALL);
        r.LSTOP = int32();
        wholes(shapeOf(Bounds<1>{kStages}), r.LCODE);
        wholes(shapeOf(Bounds<1>{kStages}), r.LFLAG);
        r.EXTRAPIV = real();
        carryValues(r, hasSlot20);
        numbers(shapeOf(kFacCurvesBounds), r.FACCURVES);
        numbers(shapeOf(kAssessPointBounds), r.ASSESSPOINT);
        numbers(shapeOf(kValsMaxBounds), r.VALSMAX);
        wholes(shapeOf(Bounds<1>{kFadChoices}), r.NTRANS);
        wholes(shapeOf(kSeriesBounds), r.NTCODE);
        wholes(shapeOf(kSeriesBounds), r.NTPOINTS);
        r.FLAWID = text();
        r.FADDETAILS = text();
    }

private:
    QByteArray take(qint64 n)
    {
        auto bytes = in_.readBytes(n);
        if (!bytes) {
            throw RecordFault{};
        }
        return *bytes;
    }
    template <typename T>
    T number()
    {
        T value;
        if (!in_.readRaw(&value, sizeof value)) {
            throw RecordFault{};
        }
        return qFromLittleEndian(value);
    }
    double real() { return number<double>(); }
    std::int16_t int16() { return number<std::int16_t>(); }
    std::int32_t int32() { return number<std::int32_t>(); }
    QString text() { return decodeWindows1252(take(number<std::uint16_t>())); }

    // One value in the form of `tag`: a number, a text, or nothing for empty and null.
    QVariant scalar(std::uint16_t tag)
    {
        switch (tag) {
        case TagEmpty:
        case TagNull:
            return QVariant();
        case TagInt16:
            return double(int16());
        case TagInt32:
            return double(int32());
        case TagSingle:
            return double(number<float>());
        case TagDouble:
        case TagDate:
            return real();
        case TagText:
            return text();
        case TagBool:
            return int16() != 0 ? QStringLiteral("True") : QStringLiteral("False");
        default:
            throw RecordFault{};
        }
    }
    std::size_t elementSize(std::uint16_t tag) const
    {
        switch (tag) {
        case TagInt16:
            return 2;
        case TagInt32:
        case TagSingle:
            return 4;
        case TagDouble:
            return 8;
        default:
            return 0;
        }
    }

    // Reads a tagged array member and calls `put` with the offset of each element in the member (column
    // major from the shape's lower bounds) and its value. Empty and null leave the member as it is;
    // anything but an array of the shape's rank inside its bounds is a fault.
    void elements(const Shape& shape, const std::function<void(std::size_t, const QVariant&)>& put)
    {
        const std::uint16_t tag = number<std::uint16_t>();
        if (tag == TagEmpty || tag == TagNull) {
            return;
        }
        if ((tag & kArrayFlag) == 0 || number<std::uint16_t>() != shape.rank) {
            throw RecordFault{};
        }
        const std::uint16_t elementTag = tag & ~kArrayFlag;
        std::array<int, 6> count{}, lower{};
        std::size_t total = 1;
        for (std::size_t d = 0; d < shape.rank; ++d) {
            count[d] = int32();
            lower[d] = int32();
            if (count[d] < 0 ||
                (count[d] > 0 && (lower[d] < shape.lower[d] || lower[d] > shape.upper[d] - count[d] + 1))) {
                throw RecordFault{};
            }
            total *= static_cast<std::size_t>(count[d]);
        }
        if (total == 0) {
            return;
        }
        const std::size_t size = elementSize(elementTag);
        QByteArray block;
        if (size > 0) {
            block = take(static_cast<qint64>(total * size));
        } else if (elementTag != TagVariant && elementTag != TagText) {
            throw RecordFault{};
        }
        std::array<int, 6> i{};
        for (std::size_t n = 0; n < total; ++n) {
            std::size_t offset = 0, stride = 1;
            for (std::size_t d = 0; d < shape.rank; ++d) {
                offset += static_cast<std::size_t>(lower[d] + i[d] - shape.lower[d]) * stride;
                stride *= static_cast<std::size_t>(shape.upper[d] - shape.lower[d] + 1);
            }
            QVariant value;
            if (size > 0) {
                const char* at = block.constData() + n * size;
                switch (elementTag) {
                case TagInt16:
                    value = double(decoded<std::int16_t>(at));
                    break;
                case TagInt32:
                    value = double(decoded<std::int32_t>(at));
                    break;
                case TagSingle:
                    value = double(decoded<float>(at));
                    break;
                default:
                    value = decoded<double>(at);
                    break;
                }
            } else {
                value = scalar(elementTag == TagVariant ? number<std::uint16_t>() : elementTag);
            }
            put(offset, value);
            for (std::size_t d = 0; d < shape.rank && ++i[d] == count[d]; ++d) {
                i[d] = 0;
            }
        }
    }

    template <typename Member>
    void numbers(const Shape& shape, Member& member)
    {
        elements(shape, [&](std::size_t offset, const QVariant& v) {
            if (v.isValid() && v.typeId() != QMetaType::Double) {
                throw RecordFault{};
            }
            member[offset] = v.toDouble();
        });
    }
    template <std::size_t N>
    void wholes(const Shape& shape, std::array<std::int32_t, N>& member)
    {
        elements(shape, [&](std::size_t offset, const QVariant& v) {
            if (!v.isValid()) {
                member[offset] = 0;
                return;
            }
            const auto whole = v.typeId() == QMetaType::Double ? toInt32(v.toDouble()) : std::nullopt;
            if (!whole) {
                throw RecordFault{};
            }
            member[offset] = *whole;
        });
    }
    void carryValues(ResultsRecord& r, bool& hasSlot20)
    {
        hasSlot20 = false;
        elements(Shape{1, {0}, {kCarryValueUpper}}, [&](std::size_t slot, const QVariant& v) {
            hasSlot20 = hasSlot20 || slot == static_cast<std::size_t>(kCarryValueUpper);
            const bool emptyText = v.typeId() == QMetaType::QString && v.toString().isEmpty();
            r.CARRYVALUE[slot] = emptyText ? QVariant() : v;
        });
    }

    ScenarioByteStream& in_;
};

QByteArray blockBytes(ScenarioByteStream& in, qint64 n, const char* key)
{
    auto bytes = in.readBytes(n);
    if (!bytes) {
        throwReadError(62, QStringLiteral("the %1 block runs past the end of the file").arg(QLatin1String(key)));
    }
    return *bytes;
}

// The results-table block: its text, then the last row and column index as 16-bit integers.
void resultsTableBlock(ScenarioReader& reader, ScenarioByteStream& in, const QString& value)
{
    const std::int32_t n = reader.whole32(value);
    QString text = n > 0 ? decodeWindows1252(blockBytes(in, n, "RESULTSCONSTANTLEN")) : QString();
    const QByteArray bounds = blockBytes(in, 4, "RESULTSCONSTANTLEN");
    const int rows = decoded<std::int16_t>(bounds.constData());
    const int columns = decoded<std::int16_t>(bounds.constData() + 2);
    if (rows >= kResultsTableMaxRows || columns >= kResultsTableMaxColumns) {
        throwReadError(9, QStringLiteral("results table bounds %1, %2 above %3, %4")
                              .arg(rows)
                              .arg(columns)
                              .arg(kResultsTableMaxRows - 1)
                              .arg(kResultsTableMaxColumns - 1));
    }
    GridTable& table = reader.model.grids[GridId::RESULTSCONSTANT];
    table.redim(std::max(rows, -1), std::max(columns, -1));
    if (rows >= 0) {
        TextToGrid(reader.app, text, table);
    }
}

// The records block; returns whether line reading goes on after it.
bool recordsBlock(ScenarioReader& reader, ScenarioByteStream& in, const QString& value)
{
    ScenarioModel& m = reader.model;
    const int n = reader.gate ? reader.whole16(value) : 0;
    m.OutputRecordCount = 0;
    RecordParser parser(in);
    try {
        bool firstHasSlot20 = false;
        for (int j = 1; j <= n; ++j) {
            bool hasSlot20 = false;
            if (m.OutputRecordCount < kOutputRecordUpper) {
                ResultsRecord record;
                parser.read(record, hasSlot20);
                m.results.OutputRecord[++m.OutputRecordCount] = std::move(record);
                if (j == 1) {
                    firstHasSlot20 = hasSlot20;
                }
            } else {
                // Read past, so that the lines after the block are found.
                ResultsRecord beyond;
                parser.read(beyond, hasSlot20);
                reader.app.messages().show(QStringLiteral(
                    "Unable to load all results outputs, array too small, trying to continue.  Error#SR009"));
            }
        }
        if (n > 0 && (!firstHasSlot20 || m.results.OutputRecord[1].carryText(14).isEmpty())) {
            m.OutputRecordCount = 0;
            return false;
        }
    } catch (const RecordFault&) {
        m.OutputRecordCount = 0;
        return false;
    }
    return n > 0;
}

}  // namespace

bool ReadLegacyScenarioFile(AppState& app, const QString& path, ScenarioReadOutcome* outcome)
{
    return readIntoModel(
        app, path, true,
        [](ScenarioReader& reader, ScenarioByteStream& in) {
            reader.versionKey = [&](const ScenarioLine& l, bool& stop) {
                if (l.key == u"RESULTSCONSTANTLEN") {
                    resultsTableBlock(reader, in, l.value);
                } else if (l.key == u"RESULTSINFOLEN") {
                    const std::int32_t n = reader.whole32(l.value);
                    if (n > 0) {
                        reader.model.results.RESULTSINFO = decodeWindows1252(blockBytes(in, n, "RESULTSINFOLEN"));
                    }
                } else if (l.key == u"OUTPUTRECORDCNT") {
                    stop = !recordsBlock(reader, in, l.value);
                } else {
                    return false;
                }
                return true;
            };
            QString line;
            reader.takeLines(in, line);
        },
        outcome);
}

}  // namespace corvane
