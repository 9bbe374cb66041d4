#pragma once
// What the two scenario readers share: the copy of the model a file is read into, the byte stream of
// text lines and binary blocks, and the handling of the keys both versions know.
#include "model/scenario_file.hpp"
#include "model/scenario_format.hpp"

#include <QFile>
#include <QHash>
#include <QSet>

#include <bitset>
#include <functional>

namespace corvane {

// The part of the model a scenario read replaces. A read starts from a copy of the application's model
// (records left out) and hands it over only when the whole file was taken.
struct ScenarioModel {
    ValueStores stores;
    GridTables grids;
    ResultsGlobals results;
    std::int16_t OutputRecordCount = 0;
    QString AUTOERROR;
    DayCount DataChanged = 0;
    DayCount ResultsCalculated = 0;

    explicit ScenarioModel(const AppState& app);
    // The reset of every read: the values a file may lack.
    void resetForRead(const QString& path);
    // Moves the model into the application (the scratch table stays the application's).
    void moveTo(AppState& app);
};

// A line the reader cannot take: a run-time error number (6 overflow, 9 subscript out of range,
// 13 type mismatch, 62 input past end of file) and what was wrong.
struct ScenarioReadError {
    int number;
    QString cause;
};
[[noreturn]] void throwReadError(int number, const QString& cause);

// The bytes of a file: text lines ending at CR LF, a lone CR or a lone LF, decoded from Windows-1252,
// and binary blocks of a given length between them.
class ScenarioByteStream {
public:
    explicit ScenarioByteStream(QIODevice& device) : device_(device) {}
    // The next line, nothing at the end of the file.
    std::optional<QString> readLine();
    // Whether the line last read ended in a line end (a file cut short leaves its last line without).
    bool lineEnded() const { return lineEnded_; }
    // The next n bytes, nothing (and nothing read) when fewer remain.
    std::optional<QByteArray> readBytes(qint64 n);
    // The same into `target`; false when fewer remain.
    bool readRaw(void* target, qint64 n);

private:
    bool fill();  // appends the next piece of the file; false at its end
    qint64 available() const { return buffer_.size() - pos_; }

    QIODevice& device_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    bool lineEnded_ = true;
};

// Calls `cell` for each cell of a TAB-separated value as TakeToken cuts them until nothing is left:
// leading blanks of each cell dropped, trailing ones kept, a value of blanks only one empty cell.
void forEachCell(QStringView value, const std::function<void(QStringView)>& cell);

// One read of one file.
class ScenarioReader {
public:
    ScenarioReader(AppState& state, ScenarioModel& target, QString file, bool version1);

    // Takes one line: splits it, sets the first index and stores it by its key. Returns false when the
    // reading ends at this line. A results line that cannot be taken drops the results (later results
    // lines are passed over); an input line that cannot be taken throws ScenarioReadError.
    bool takeLine(const QString& line);
    // Takes the lines of `in` (each in turn in `line`) until the reading ends, then passes over the rest
    // of the file. A last line without its line end is not taken (the file was cut, maybe inside it)
    // unless it is the whole closing line. Lines after the closing line, and those after a records count
    // that ended a version-2 reading (the results lines apart), are counted as not taken.
    void takeLines(ScenarioByteStream& in, QString& line);
    // Shows the reading error of the current line.
    void reportError(const ScenarioReadError& error) const;

    AppState& app;
    ScenarioModel& model;
    const QString path;
    const bool legacy;
    qint64 lineNumber = 0;
    bool gate = false;  // results accepted by the program version
    bool complete = false;  // the last line was reached
    // The file holds its closing line (a version-1 file need not, but holds its records count): not cut
    // short.
    bool ended = false;
    bool recordsReached = false;  // the records count was read
    int linesNotTaken = 0;  // lines that left nothing in the model
    std::optional<ScenarioReadError> resultsDamage;  // the first fault of the results part
    int rowsOutOfPlace = 0;  // table rows whose number skips or repeats (version 2)
    QString firstTableOutOfPlace;
    bool versionLineMissing = false;  // a version-1 reading of a file a version-2 program wrote
    const QString& writtenBy() const { return writtenBy_; }

    // Conversions; out-of-range numbers are read errors.
    std::int16_t whole16(QStringView text) const;
    std::int32_t whole32(QStringView text) const;
    // The first index, checked against lo..hi.
    int indexIn(int lo, int hi, QAnyStringView key) const;

    // The keys of one version only (record blocks, binary blocks): returns whether it took the key and
    // sets `stop` when the reading ends at it.
    std::function<bool(const ScenarioLine&, bool& stop)> versionKey;

    // Shows that the results were dropped (R_SCN5).
    void reportResultsDropped() const;

private:
    bool takeLineUnguarded(const QString& line);
    bool modelKey(const ScenarioLine& l);
    bool gridKey(const ScenarioLine& l);
    void gridRow(const GridBlock& block, const QString& value);
    void unknownLine(const QString& line);
    // Why a line is not taken though its key may be known: a control character, an index that is not a
    // whole number, a key and index met before. Nothing when it may be taken.
    std::optional<QString> lineFault(const QString& line, const ScenarioLine& parts);
    void lineNotTaken(const QString& line, const QString& why);
    void dateTime(const QString& value, DayCount& target, const char* key);

    std::int16_t index_ = 0;
    QString writtenBy_;
    QSet<QString> seen_;        // key and index of every line taken
    QSet<QString> recordSeen_;  // the same within the current results record
    QHash<const GridBlock*, int> rowPlace_;  // rows of each table met so far
    QString line_;
    qint64 damageLine_ = 0;
};

// Whether a key belongs to the results part of a scenario (results table, records, listings) rather than
// to its inputs.
bool isResultsKey(const QString& key);

// Opens `path` for reading; on failure reports R_SCN1 and returns false.
bool openScenarioFile(AppState& app, QFile& file, const QString& path);

// Reads a file into a copy of the model with `read` and, unless a line could not be taken, hands the
// copy to the application and runs the post-read steps. Returns whether the model was replaced.
bool readIntoModel(AppState& app, const QString& path, bool legacy,
                   const std::function<void(ScenarioReader&, ScenarioByteStream&)>& read, ScenarioReadOutcome* outcome);

}  // namespace corvane
