#include "model/scenario_reading.hpp"

#include "corvane.h"
#include "model/helpers.hpp"
#include "model/numbers.hpp"
#include "text/text_file.hpp"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstring>

namespace corvane {
namespace {

constexpr qint64 kReadPiece = 1 << 20;
constexpr qsizetype kMaxKeyPosition = 32767;  // the "=" of a line must stand within this many characters
constexpr int kEventLines = 256;  // window events run after this many lines

QString errorDescription(int number)
{
    switch (number) {
    case 6:
        return QStringLiteral("Overflow");
    case 9:
        return QStringLiteral("Subscript out of range");
    case 13:
        return QStringLiteral("Type mismatch");
    case 62:
        return QStringLiteral("Input past end of file");
    default:
        return QStringLiteral("Invalid scenario line");
    }
}

enum class Key {
    AutoError,
    Properties,
    Integers,
    PgmVersion,
    VarIdx,
    AnalysisTitle,
    PiMinMax,
    PivSteps,
    NumToBarPlot,
    PivMask,
    SecondaryVal,
    SecondaryVals,
    Num2ndVals,
    ClOpt,
    RsOpt,
    RltOpt,
    InServiceReels,
    DataChanged,
    ResultsCalculated,
    ResultsSivCnt,
    ResultsPivCnt,
    ResultsAnalysisType,
    ResultsGeometry,
    ResultsXAxisLabel,
    ResultsYAxisLabel,
    ResultsMainTitle,
    ResultsSubtitle,
    ResultsErrors,
    ResultsConstantDim,
    ResultsInfo,
    ResultsComplete,
};

const QHash<QString, Key>& modelKeys()
{
    static const QHash<QString, Key> keys{
        {QStringLiteral("AUTOERROR"), Key::AutoError},
        {QStringLiteral("PROPERTIES"), Key::Properties},
        {QStringLiteral("INTEGERS"), Key::Integers},
        {QStringLiteral("PGMVERSION"), Key::PgmVersion},
        {QStringLiteral("VARIDX"), Key::VarIdx},
        {QStringLiteral("ANALYSISTITLE"), Key::AnalysisTitle},
        {QStringLiteral("PIMINMAX"), Key::PiMinMax},
        {QStringLiteral("PIVSTEPS"), Key::PivSteps},
        {QStringLiteral("NUMTOBARPLOT"), Key::NumToBarPlot},
        {QStringLiteral("PIVMASK"), Key::PivMask},
        {QStringLiteral("SECONDARYVAL"), Key::SecondaryVal},
        {QStringLiteral("SECONDARYVALS"), Key::SecondaryVals},
        {QStringLiteral("NUM2NDVALS"), Key::Num2ndVals},
        {QStringLiteral("CL_OPT"), Key::ClOpt},
        {QStringLiteral("RS_OPT"), Key::RsOpt},
        {QStringLiteral("RLT_OPT"), Key::RltOpt},
        {QStringLiteral("INSERVICEREELS"), Key::InServiceReels},
        {QStringLiteral("DATACHANGED"), Key::DataChanged},
        {QStringLiteral("RESULTSCALCULATED"), Key::ResultsCalculated},
        {QStringLiteral("RESULTSSIVCNT"), Key::ResultsSivCnt},
        {QStringLiteral("RESULTSPIVCNT"), Key::ResultsPivCnt},
        {QStringLiteral("RESULTSANALYSISTYPE"), Key::ResultsAnalysisType},
        {QStringLiteral("RESULTSGEOMETRY"), Key::ResultsGeometry},
        {QStringLiteral("RESULTSXAXISLABEL"), Key::ResultsXAxisLabel},
        {QStringLiteral("RESULTSYAXISLABEL"), Key::ResultsYAxisLabel},
        {QStringLiteral("RESULTSMAINTITLE"), Key::ResultsMainTitle},
        {QStringLiteral("RESULTSSUBTITLE"), Key::ResultsSubtitle},
        {QStringLiteral("RESULTSERRORS"), Key::ResultsErrors},
        {QStringLiteral("RESULTSCONSTANTDIM"), Key::ResultsConstantDim},
        {QStringLiteral("RESULTSINFO"), Key::ResultsInfo},
        {QStringLiteral("RESULTSCOMPLETE"), Key::ResultsComplete},
    };
    return keys;
}

// The results counts and chart texts by their keys.
std::int16_t& resultsCount(ResultsGlobals& r, Key key)
{
    switch (key) {
    case Key::ResultsSivCnt:
        return r.RESULTSSIVCNT;
    case Key::ResultsPivCnt:
        return r.RESULTSPIVCNT;
    case Key::ResultsAnalysisType:
        return r.RESULTSANALYSISTYPE;
    default:
        return r.RESULTSGEOMETRY;
    }
}

QString& resultsLabel(ResultsGlobals& r, Key key)
{
    switch (key) {
    case Key::ResultsXAxisLabel:
        return r.RESULTSXAXISLABEL;
    case Key::ResultsYAxisLabel:
        return r.RESULTSYAXISLABEL;
    case Key::ResultsMainTitle:
        return r.RESULTSMAINTITLE;
    default:
        return r.RESULTSSUBTITLE;
    }
}

// The grid blocks by their upper-case key.
const QHash<QString, const GridBlock*>& gridKeys()
{
    static const QHash<QString, const GridBlock*> keys = [] {
        QHash<QString, const GridBlock*> k;
        for (const GridBlock& block : kGridBlocks) {
            k.insert(QString::fromLatin1(block.key).toUpper(), &block);
        }
        k.insert(QString::fromLatin1(kResultsTableBlock.key), &kResultsTableBlock);
        return k;
    }();
    return keys;
}

QString codedLineBreaks(QString text) { return ReplaceAll(text, kLineBreakCode, kCrLf); }

// The number of a program version text: every "." and capital "V" removed.
double versionNumber(QString text)
{
    text.remove(u'.');
    text.remove(u'V');
    return leadingNumber(text);
}

}  // namespace

void throwReadError(int number, const QString& cause) { throw ScenarioReadError{number, cause}; }

ScenarioModel::ScenarioModel(const AppState& app)
    : stores(app.stores), grids(app.grids), OutputRecordCount(app.OutputRecordCount), AUTOERROR(app.AUTOERROR),
      DataChanged(app.DataChanged), ResultsCalculated(app.ResultsCalculated)
{
    // The records are not copied: a read makes its own, and the count is reset.
    results.RESULTSPIVCNT = app.results.RESULTSPIVCNT;
    results.RESULTSSIVCNT = app.results.RESULTSSIVCNT;
    results.RESULTSANALYSISTYPE = app.results.RESULTSANALYSISTYPE;
    results.RESULTSGEOMETRY = app.results.RESULTSGEOMETRY;
    results.RESULTSXAXISLABEL = app.results.RESULTSXAXISLABEL;
    results.RESULTSYAXISLABEL = app.results.RESULTSYAXISLABEL;
    results.RESULTSMAINTITLE = app.results.RESULTSMAINTITLE;
    results.RESULTSSUBTITLE = app.results.RESULTSSUBTITLE;
    results.RESULTSERRORS = app.results.RESULTSERRORS;
    results.RESULTSINFO = app.results.RESULTSINFO;
}

void ScenarioModel::resetForRead(const QString& path)
{
    results.RESULTSINFO.clear();
    for (const auto& entry : kGridInventory) {
        grids[entry.id].redim(-1, entry.columns - 1);
    }
    grids[GridId::RESULTSCONSTANT].redim(-1, -1);
    OutputRecordCount = 0;
    resetForScenarioRead(stores);
    stores.ANALYSISTITLE = path;
    stores.NUMTOBARPLOT = 5;
    stores.SivControlCount = 0;
    stores.SivDescriptions.fill(QString());
    AUTOERROR.clear();
}

void ScenarioModel::moveTo(AppState& app)
{
    app.stores = std::move(stores);
    for (int id = 1; id <= kGridCount; ++id) {
        if (static_cast<GridId>(id) != GridId::ScratchGrid) {
            app.grids[static_cast<GridId>(id)] = std::move(grids[static_cast<GridId>(id)]);
        }
    }
    app.results = std::move(results);
    app.OutputRecordCount = OutputRecordCount;
    app.AUTOERROR = std::move(AUTOERROR);
    app.DataChanged = DataChanged;
    app.ResultsCalculated = ResultsCalculated;
}

bool ScenarioByteStream::fill()
{
    if (pos_ > 0) {
        buffer_.remove(0, pos_);
        pos_ = 0;
    }
    const QByteArray piece = device_.read(kReadPiece);
    if (piece.isEmpty()) {
        return false;
    }
    buffer_.append(piece);
    return true;
}

std::optional<QString> ScenarioByteStream::readLine()
{
    qsizetype from = pos_;
    for (;;) {
        const LineEnd end = nextLineEnd(buffer_, from, device_.atEnd());
        if (end.position >= 0) {
            const QString line =
                decodeWindows1252(QByteArray::fromRawData(buffer_.constData() + pos_, end.position - pos_));
            pos_ = end.position + end.length;
            lineEnded_ = true;
            return line;
        }
        // Nothing ends a line yet: look again from the last byte scanned (a CR waiting for its LF).
        const qsizetype scanned = buffer_.size() - pos_;
        if (!fill()) {
            if (available() == 0) {
                return std::nullopt;
            }
            if (const LineEnd last = nextLineEnd(buffer_, pos_, true); last.position >= 0) {
                const QString line =
                    decodeWindows1252(QByteArray::fromRawData(buffer_.constData() + pos_, last.position - pos_));
                pos_ = last.position + last.length;
                lineEnded_ = true;
                return line;
            }
            const QString line = decodeWindows1252(buffer_.mid(pos_));
            pos_ = buffer_.size();
            lineEnded_ = false;
            return line;
        }
        from = pos_ + std::max<qsizetype>(scanned - 1, 0);
    }
}

std::optional<QByteArray> ScenarioByteStream::readBytes(qint64 n)
{
    if (n < 0 || n > available() + (device_.size() - device_.pos())) {
        return std::nullopt;
    }
    while (available() < n) {
        if (!fill()) {
            return std::nullopt;
        }
    }
    QByteArray bytes = buffer_.mid(pos_, static_cast<qsizetype>(n));
    pos_ += static_cast<qsizetype>(n);
    return bytes;
}

bool ScenarioByteStream::readRaw(void* target, qint64 n)
{
    while (available() < n) {
        if (!fill()) {
            return false;
        }
    }
    std::memcpy(target, buffer_.constData() + pos_, static_cast<std::size_t>(n));
    pos_ += static_cast<qsizetype>(n);
    return true;
}

void forEachCell(QStringView value, const std::function<void(QStringView)>& cell)
{
    qsizetype pos = 0;
    while (pos < value.size()) {
        while (pos < value.size() && value[pos] == u' ') {
            ++pos;
        }
        const qsizetype tab = value.indexOf(kTab, pos);
        if (tab < 0) {
            cell(value.mid(pos));
            return;
        }
        cell(value.mid(pos, tab - pos));
        pos = tab + 1;
    }
}

ScenarioReader::ScenarioReader(AppState& state, ScenarioModel& target, QString file, bool version1)
    : app(state), model(target), path(std::move(file)), legacy(version1)
{}

std::int16_t ScenarioReader::whole16(QStringView text) const
{
    const auto value = toInt16(leadingNumber(text));
    if (!value) {
        throwReadError(6, QStringLiteral("a whole number outside -32768..32767"));
    }
    return *value;
}

std::int32_t ScenarioReader::whole32(QStringView text) const
{
    const auto value = toInt32(leadingNumber(text));
    if (!value) {
        throwReadError(6, QStringLiteral("a whole number outside the 32-bit range"));
    }
    return *value;
}

int ScenarioReader::indexIn(int lo, int hi, QAnyStringView key) const
{
    if (index_ < lo || index_ > hi) {
        throwReadError(9, QStringLiteral("%1 index %2 outside %3..%4").arg(key.toString()).arg(index_).arg(lo).arg(hi));
    }
    return index_;
}

bool isResultsKey(const QString& key)
{
    return (key.startsWith(u"RESULTS") && key != u"RESULTSCOMPLETE") || key.startsWith(u"OUTPUTREC") ||
           key == u"OUTRECCOMPLETE";
}

namespace {

bool isClosingLine(const std::optional<ScenarioLine>& parts)
{
    return parts && parts->key == u"RESULTSCOMPLETE" && parts->value == u"-1";
}

bool isBlank(const QString& line)
{
    return std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c.isSpace(); });
}

}  // namespace

void ScenarioReader::takeLines(ScenarioByteStream& in, QString& line)
{
    bool reading = true;
    for (auto next = in.readLine(); next; next = in.readLine()) {
        line = std::move(*next);
        const auto parts = splitScenarioLine(line);
        if (!in.lineEnded() && !isClosingLine(parts)) {
            ++lineNumber;
            linesNotTaken += isBlank(line) ? 0 : 1;
            break;
        }
        if (reading) {
            reading = takeLine(line);
            if (!reading) {
                ended = complete;
                if (!complete && legacy) {
                    break;  // binary blocks follow: no more lines can be found
                }
            }
            continue;
        }
        // The reading has ended: what follows is only passed over.
        ++lineNumber;
        if (isBlank(line) || (!ended && parts && isResultsKey(parts->key))) {
            continue;
        }
        if (!ended && parts && parts->key == u"RESULTSCOMPLETE") {
            ended = true;
            continue;
        }
        lineNotTaken(line, ended ? QStringLiteral("it follows the closing line RESULTSCOMPLETE = -1")
                                 : QStringLiteral("it follows an OUTPUTRECORDCNT line of no records, where the "
                                                  "reading ends"));
    }
    // A version-1 file need not end in the closing line, but every file, of either version, holds the
    // records count after its inputs: a file without it lost its end (or is no scenario written by a
    // program at all), and the inputs it lacks would take the previous scenario's values. A reading
    // stopped by damaged results, or a lost version line, is reported as such.
    ended = ended || complete || (legacy && (recordsReached || resultsDamage || versionLineMissing));
}

bool ScenarioReader::takeLine(const QString& line)
{
    const auto parts = splitScenarioLine(line);
    const bool results = parts && isResultsKey(parts->key);
    if (results && resultsDamage) {
        ++lineNumber;
        ++linesNotTaken;
        return true;  // the results are dropped already
    }
    try {
        return takeLineUnguarded(line);
    } catch (const ScenarioReadError& error) {
        if (!results) {
            throw;
        }
        resultsDamage = error;
        damageLine_ = lineNumber;
        ++linesNotTaken;
        // A version-1 file's results are binary blocks: after a fault there its lines cannot be found.
        return !legacy;
    }
}

void ScenarioReader::reportResultsDropped() const
{
    if (!resultsDamage) {
        return;
    }
    app.messages().show(QStringLiteral("The results in Corvane Scenario file, %1, are damaged (line %2: %3).  "
                                       "The inputs were read; the results were dropped and need recalculation. "
                                       "Msg#: R_SCN5")
                            .arg(trimBlanks(path))
                            .arg(damageLine_)
                            .arg(resultsDamage->cause),
                        QString(), MessageIcon::Exclamation, MessageButtons::Ok);
}

bool ScenarioReader::takeLineUnguarded(const QString& line)
{
    ++lineNumber;
    line_ = line;
    if (lineNumber % kEventLines == 0) {
        app.processEvents();
    }
    const auto parts = splitScenarioLine(line);
    if (!parts) {
        // Nothing of a line without "=" reaches the model; writing the scenario back would lose it.
        linesNotTaken += isBlank(line) ? 0 : 1;
        return true;
    }
    if (line.indexOf(u'=') >= kMaxKeyPosition) {
        throwReadError(6, QStringLiteral("a key longer than 32767 characters"));
    }
    if (const auto why = lineFault(line, *parts)) {
        if (isResultsKey(parts->key)) {
            throwReadError(0, *why);  // the results part is damaged: its results are dropped
        }
        lineNotTaken(line, *why);
        return true;
    }
    if (parts->indexText) {
        QString indexText = *parts->indexText;
        const qsizetype next = indexText.indexOf(u':');
        if (next >= 0) {
            indexText.truncate(next);
        }
        index_ = whole16(indexText);
    }
    if (modelKey(*parts) || gridKey(*parts)) {
        return !complete;
    }
    bool stop = false;
    if (versionKey && versionKey(*parts, stop)) {
        recordsReached = recordsReached || parts->key == u"OUTPUTRECORDCNT";
        return !stop;
    }
    unknownLine(line);
    return true;
}

void ScenarioReader::reportError(const ScenarioReadError& error) const
{
    QString shown = line_;
    if (shown.size() > 120) {
        shown = shown.left(120) + QStringLiteral("...");
    }
    app.messages().show(QStringLiteral("Error: %1:%2 (%3) in line %4 of Corvane Scenario file, %5: %6  "
                                       "The file was not read; the current scenario is kept. Msg#: R_SCN3")
                            .arg(error.number)
                            .arg(errorDescription(error.number), error.cause)
                            .arg(lineNumber)
                            .arg(trimBlanks(path), shown),
                        QString(), MessageIcon::Critical, MessageButtons::Ok);
}

namespace {

bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != kTab) || u == 0x7f;
}

// An index as the writer writes it: digits, an optional sign, blanks around.
bool isPlainWhole(QStringView text)
{
    text = text.trimmed();
    if (text.startsWith(u'+') || text.startsWith(u'-')) {
        text = text.mid(1);
    }
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The record keys whose lines carry every index of a FAD array.
bool isSparseKey(const QString& key)
{
    return key == u"OUTPUTREC_FACCURVES" || key == u"OUTPUTREC_ASSESSPOINT" || key == u"OUTPUTREC_VALSMAX";
}

}  // namespace

std::optional<QString> ScenarioReader::lineFault(const QString& line, const ScenarioLine& parts)
{
    for (QChar c : line) {
        if (isControl(c)) {
            return QStringLiteral("it holds the control character %1").arg(int(c.unicode()));
        }
    }
    QString identity = parts.key;
    if (parts.indexText) {
        const QStringList pieces = parts.indexText->split(u':');
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (!isPlainWhole(pieces[i])) {
                return QStringLiteral("the index \"%1\" of %2 is not a whole number").arg(pieces[i], parts.key);
            }
            if (i == 0 || isSparseKey(parts.key)) {
                bool ok = false;
                const qlonglong n = pieces[i].trimmed().toLongLong(&ok);
                identity += u':' + (ok ? QString::number(n) : pieces[i].trimmed());
            }
        }
    }
    // Each key and index is taken once: a second line would silently replace the first (or a table row
    // stand twice). The lines of a results record are counted within their record; the rows of a
    // version-1 table carry no row number of their own.
    if (parts.key == u"OUTPUTREC") {
        recordSeen_.clear();
        return std::nullopt;
    }
    if (legacy && gridKeys().contains(parts.key)) {
        return std::nullopt;
    }
    QSet<QString>& seen =
        parts.key.startsWith(u"OUTPUTREC_") || parts.key == u"OUTRECCOMPLETE" ? recordSeen_ : seen_;
    if (seen.contains(identity)) {
        return QStringLiteral("%1 is given a second time (the first line stands)").arg(identity);
    }
    seen.insert(identity);
    return std::nullopt;
}

void ScenarioReader::lineNotTaken(const QString& line, const QString& why)
{
    ++linesNotTaken;
    if (app.scenarioHooks.hideAbout) {
        app.scenarioHooks.hideAbout();
    }
    QString shown = line;
    for (QChar& c : shown) {
        if (isControl(c)) {
            c = u'?';
        }
    }
    if (shown.size() > 120) {
        shown = shown.left(120) + QStringLiteral("...");
    }
    app.messages().show(QStringLiteral("Line %1 of Corvane Scenario file, %2, was not taken: %3: %4  "
                                       "Check the value it would have set. Msg#: R_SCN7")
                            .arg(lineNumber)
                            .arg(trimBlanks(path), why, shown),
                        QString(), MessageIcon::Exclamation, MessageButtons::Ok);
}

void ScenarioReader::unknownLine(const QString& line)
{
    ++linesNotTaken;
    if (app.scenarioHooks.hideAbout) {
        app.scenarioHooks.hideAbout();
    }
    app.messages().show(QStringLiteral("Unknown line in SCN file: ") + line + QStringLiteral(" Msg#: R_SCN2"));
}

void ScenarioReader::dateTime(const QString& value, DayCount& target, const char* key)
{
    if (const auto time = parseDateTimeText(value)) {
        target = *time;
        return;
    }
    const bool results = qstrcmp(key, "RESULTSCALCULATED") == 0;
    if (results) {
        target = 0;
    }
    app.messages().show(QStringLiteral("Date and time not recognised in SCN file: ") + line_ +
                        (results ? QStringLiteral("  The results will need recalculation.")
                                 : QStringLiteral("  The value is ignored.")) +
                        QStringLiteral(" Msg#: R_SCN4"));
}

bool ScenarioReader::modelKey(const ScenarioLine& l)
{
    const auto found = modelKeys().constFind(l.key);
    if (found == modelKeys().cend()) {
        return false;
    }
    ValueStores& s = model.stores;
    ResultsGlobals& r = model.results;
    switch (*found) {
    case Key::AutoError: {
        QString text = l.value;
        model.AUTOERROR = text.replace(kTab, kCrLf);
        break;
    }
    case Key::Properties:
        s.properties[static_cast<std::size_t>(indexIn(0, kPropertiesUpper, "PROPERTIES"))] = l.value;
        break;
    case Key::Integers:
        s.integers[static_cast<std::size_t>(indexIn(0, kIntegersUpper, "INTEGERS"))] = whole16(l.value);
        break;
    case Key::PgmVersion:
        gate = versionNumber(l.value) >= (legacy ? 39026 : 40000);
        // Programs from version 4 on write the version line first.
        if (legacy && versionNumber(l.value) >= 40000) {
            versionLineMissing = true;
            writtenBy_ = l.value;
        }
        break;
    case Key::VarIdx:
        s.VARIDX[static_cast<std::size_t>(indexIn(0, 2, "VARIDX"))] = whole16(l.value);
        break;
    case Key::AnalysisTitle:
        s.ANALYSISTITLE = l.value;
        break;
    case Key::PiMinMax:
        s.PIMINMAX[static_cast<std::size_t>(indexIn(0, 2, "PIMINMAX"))] = l.value;
        break;
    case Key::PivSteps: {
        const auto steps = whole16(l.value);
        s.PIVSTEPS = steps < 1 ? std::int16_t{25} : steps;
        break;
    }
    case Key::NumToBarPlot: {
        const auto n = whole16(l.value);
        s.NUMTOBARPLOT = n < 1 ? std::int16_t{5} : n;
        break;
    }
    case Key::PivMask:
        s.PIVMASK = l.value;
        break;
    case Key::SecondaryVal:
        if (legacy) {
            // One value per line: 100 times the slot plus the position.
            const int n = indexIn(0, 32767, "SECONDARYVAL");
            const int slot = std::min(n / 100, kSecondarySlots - 1);
            const int position = n - 100 * slot;
            if (position >= kSecondaryValues) {
                throwReadError(9, QStringLiteral("SECONDARYVAL position %1 above 8").arg(position));
            }
            s.SECONDARYVAL[static_cast<std::size_t>(slot)][static_cast<std::size_t>(position)] = l.value;
            if (slot == 0 && !l.value.isEmpty()) {
                s.NUM2NDVALS = static_cast<std::int16_t>(position + 1);
            }
        } else {
            auto& slot = s.SECONDARYVAL[static_cast<std::size_t>(indexIn(0, kSecondarySlots - 1, "SECONDARYVAL"))];
            std::size_t n = 0;
            forEachCell(l.value, [&](QStringView cell) {
                if (n >= slot.size()) {
                    throwReadError(9, QStringLiteral("more than 9 SECONDARYVAL items"));
                }
                slot[n++] = cell.toString();
            });
        }
        break;
    case Key::SecondaryVals: {
        if (!legacy) {
            return false;
        }
        const int n = indexIn(0, kSecondaryValues - 1, "SECONDARYVALS");
        s.SECONDARYVAL[0][static_cast<std::size_t>(n)] = l.value;
        if (!l.value.isEmpty()) {
            s.NUM2NDVALS = static_cast<std::int16_t>(n + 1);
        }
        break;
    }
    case Key::Num2ndVals:
        if (legacy) {
            return false;
        }
        s.NUM2NDVALS = whole16(l.value);
        break;
    case Key::ClOpt:
        if (legacy) {
            s.CLOPT = whole16(l.value);
        }
        break;
    case Key::RsOpt:
        s.integers[CORVANE_I33_Nspool] = whole16(l.value);
        break;
    case Key::RltOpt:
        s.integers[CORVANE_I35_NFAD_control] = whole16(l.value);
        s.integers[CORVANE_I35_NFAD_control] = 1;
        break;
    case Key::InServiceReels:
        whole16(l.value);
        break;
    case Key::DataChanged:
        dateTime(l.value, model.DataChanged, "DATACHANGED");
        break;
    case Key::ResultsCalculated:
        if (!l.value.isEmpty()) {
            dateTime(l.value, model.ResultsCalculated, "RESULTSCALCULATED");
        }
        break;
    case Key::ResultsSivCnt:
    case Key::ResultsPivCnt:
    case Key::ResultsAnalysisType:
    case Key::ResultsGeometry:
        resultsCount(r, *found) = whole16(l.value);
        break;
    case Key::ResultsXAxisLabel:
    case Key::ResultsYAxisLabel:
    case Key::ResultsMainTitle:
    case Key::ResultsSubtitle:
        resultsLabel(r, *found) = l.value;
        break;
    case Key::ResultsErrors:
        r.RESULTSERRORS = codedLineBreaks(l.value);
        break;
    case Key::ResultsConstantDim: {
        if (legacy) {
            return false;
        }
        QString rest = l.value;
        TakeToken(rest, QString(kTab));
        const std::int32_t columns = whole32(rest);
        if (columns >= kResultsTableMaxColumns) {
            throwReadError(
                9,
                QStringLiteral("results table column bound %1 above %2").arg(columns).arg(kResultsTableMaxColumns - 1));
        }
        model.grids[GridId::RESULTSCONSTANT].redim(-1, std::max(columns, -1));
        break;
    }
    case Key::ResultsInfo:
        if (legacy) {
            return false;
        }
        r.RESULTSINFO = codedLineBreaks(l.value);
        break;
    case Key::ResultsComplete:
        complete = true;
        break;
    }
    return true;
}

bool ScenarioReader::gridKey(const ScenarioLine& l)
{
    const auto found = gridKeys().constFind(l.key);
    if (found == gridKeys().cend()) {
        return false;
    }
    const GridBlock& block = **found;
    if (legacy && (&block == &kResultsTableBlock || &block >= &kGridBlocks[kLegacyGridBlocks])) {
        return false;
    }
    gridRow(block, l.value);
    return true;
}

void ScenarioReader::gridRow(const GridBlock& block, const QString& value)
{
    // A row numbered other than its place among its table's lines: a row of the file was lost or given
    // twice (the rows the reader drops, empty ones, keep their place).
    if (!legacy) {
        const int place = rowPlace_[&block]++;
        if (index_ != place && rowsOutOfPlace++ == 0) {
            firstTableOutOfPlace = QString::fromLatin1(block.key);
        }
    }
    GridTable& table = model.grids[block.table];
    const bool resultsTable = block.table == GridId::RESULTSCONSTANT;
    if (!resultsTable) {
        QString content = value;
        if (trimBlanks(content.remove(kTab)).isEmpty()) {
            return;
        }
        if (block.materialCurve && table.upperRow() >= 100) {
            lineNotTaken(line_, QStringLiteral("%1 holds at most 101 rows").arg(QLatin1String(block.key)));
            return;
        }
    } else if (table.rowCount() >= kResultsTableMaxRows) {
        throwReadError(9, QStringLiteral("more than %1 results table rows").arg(kResultsTableMaxRows));
    }
    table.appendRow();
    const int row = table.upperRow();
    if (!legacy && index_ != row) {
        app.messages().show(QString::fromLatin1(block.rowWarning));
    }
    int column = 0;
    bool full = false;
    forEachCell(value, [&](QStringView cell) {
        if (full) {
            return;
        }
        if (column > table.upperColumn()) {
            if (block.table == GridId::InitCrackGrid) {
                full = true;
                ++linesNotTaken;  // the cells beyond the table's columns are dropped
                return;
            }
            throwReadError(9, QStringLiteral("a cell beyond the last column of %1").arg(QLatin1String(block.key)));
        }
        table.setCell(row, column++, cell.toString());
    });
}

bool openScenarioFile(AppState& app, QFile& file, const QString& path)
{
    file.setFileName(path);
    if (!path.isEmpty() && QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly)) {
        return true;
    }
    app.messages().show(QStringLiteral("Corvane Scenario file, ") + trimBlanks(path) +
                            QStringLiteral(", not found or can not open.  The file was not read; the scenario "
                                           "in the program is unchanged. Msg#: R_SCN1"),
                        QString(), MessageIcon::Critical, MessageButtons::Ok);
    return false;
}

bool readIntoModel(AppState& app, const QString& path, bool legacy,
                   const std::function<void(ScenarioReader&, ScenarioByteStream&)>& read, ScenarioReadOutcome* outcome)
{
    if (outcome) {
        *outcome = ScenarioReadOutcome{};
    }
    const ScenarioFileHooks& hooks = app.scenarioHooks;
    if (hooks.setBusy) {
        hooks.setBusy(true);
    }
    app.processEvents();
    struct BusyEnd {
        const ScenarioFileHooks& hooks;
        ~BusyEnd()
        {
            if (hooks.setBusy) {
                hooks.setBusy(false);
            }
        }
    } busyEnd{hooks};

    QFile file;
    if (!openScenarioFile(app, file, path)) {
        return false;
    }
    ScenarioModel model(app);
    model.resetForRead(path);
    ScenarioReader reader(app, model, path, legacy);
    try {
        ScenarioByteStream in(file);
        read(reader, in);
    } catch (const ScenarioReadError& error) {
        reader.reportError(error);
        return false;
    }
    file.close();

    if (!reader.gate) {
        model.OutputRecordCount = 0;
    }
    if (reader.resultsDamage) {
        // Nothing of a damaged results part is kept: the inputs stand and need a new calculation.
        model.OutputRecordCount = 0;
        model.grids[GridId::RESULTSCONSTANT].redim(-1, -1);
        model.results.RESULTSINFO.clear();
        model.results.RESULTSERRORS.clear();
        model.ResultsCalculated = 0;
    }
    if (!legacy) {
        model.stores.CLOPT = crackLocationIndex(model.stores.integers[CORVANE_I11_nccode]);
    } else if (model.stores.CLOPT < 0 || model.stores.CLOPT > 3) {
        model.stores.CLOPT = crackLocationIndex(model.stores.integers[CORVANE_I11_nccode]);
    }
    model.moveTo(app);
    app.setReCalcLbl(app.ResultsCalculated == 0 || !reader.complete);
    if (!legacy) {
        if (hooks.showFadCommands) {
            hooks.showFadCommands(app.stores.integers[CORVANE_I04_NFAD_control] >= 1);
        }
        app.setAllowFlags();
    }
    if (hooks.updateNavigationState) {
        hooks.updateNavigationState();
    }
    if (outcome) {
        outcome->read = true;
        outcome->linesNotTaken = reader.linesNotTaken;
        outcome->resultsDropped = reader.resultsDamage.has_value();
        outcome->ended = reader.ended;
        outcome->rowsOutOfPlace = reader.rowsOutOfPlace;
        outcome->firstTableOutOfPlace = reader.firstTableOutOfPlace;
        outcome->versionLineMissing = reader.versionLineMissing;
    }
    reader.reportResultsDropped();
    if (reader.versionLineMissing) {
        app.messages().show(QStringLiteral("Corvane Scenario file, %1, lacks its first line \"QVRVERSION = 2\" though "
                                           "program %2 wrote it: it was read as an old file, and lines at its start "
                                           "or its end may be missing.  Check every screen against the scenario it "
                                           "should hold, or open the .bak copy. Msg#: R_SCN8")
                                .arg(trimBlanks(path), reader.writtenBy()),
                            QString(), MessageIcon::Exclamation, MessageButtons::Ok);
    }
    if (!reader.ended) {
        app.messages().show(QStringLiteral("Corvane Scenario file, %1, ends before its last line \"RESULTSCOMPLETE = "
                                           "-1\": it was cut short.  The lines before the cut were read; the "
                                           "inputs after it have their start values. Msg#: R_SCN6")
                                .arg(trimBlanks(path)),
                            QString(), MessageIcon::Exclamation, MessageButtons::Ok);
    }
    return true;
}

}  // namespace corvane
