#pragma once
// Scenario files (.qvr): the whole analysis of the interactive program, inputs and current results, as
// keyed text lines in Windows-1252 ended by CR LF. Version 2 is written and read; version 1, text lines
// mixed with binary blocks, is only read.
#include "model/app_state.hpp"

#include <QString>

namespace corvane {

// What a scenario read took of the file.
struct ScenarioReadOutcome {
    bool read = false;  // the model holds the file's inputs
    // Lines that left nothing in the model: unknown keys, lines without "=", rows beyond a table's limit,
    // cells beyond the crack table's columns, the results lines dropped after damage in the results part,
    // a last line cut short and the lines after the closing line.
    int linesNotTaken = 0;
    // Lines not taken also: a key or value holding a control character, an index that is not a whole
    // number in plain digits, a key and index given a second time.
    bool resultsDropped = false;  // the results part was damaged: no results were kept
    // The file holds its closing line (a version-1 file: its records count at least): it was not cut
    // short.
    bool ended = false;
    // Table rows whose number is not their place in the file: a row was lost or given twice.
    int rowsOutOfPlace = 0;
    QString firstTableOutOfPlace;  // the table of the first such row
    // A file without the version line written by a program that writes it (version 4 on): its first line
    // was lost, and the version-1 reading cannot tell where it was cut.
    bool versionLineMissing = false;

    // Every line of the file is in the model: writing the scenario back loses nothing of the file.
    bool complete() const
    {
        return read && ended && linesNotTaken == 0 && !resultsDropped && rowsOutOfPlace == 0 && !versionLineMissing;
    }
};

// Reads the scenario at `path` into the model. Lines may end in CR LF, CR or LF. The file is read into a
// copy of the model and replaces it only when its inputs were read to the end (or to the last line,
// "RESULTSCOMPLETE = -1"): a file that cannot be opened (R_SCN1) or an input line the reader cannot take
// (R_SCN3, naming the line and the cause) leaves the model as it was and returns false. A line of the
// results part that cannot be taken drops the results only: the inputs are read on, the results are
// marked for recalculation and R_SCN5 says so. A file without the version line goes to the version-1
// reader. Unknown lines (R_SCN2), unexpected grid row numbers and an unreadable results time are
// reported and reading goes on. A file without its closing line was cut short: what it holds is read and
// R_SCN6 says so. After a read the navigation update runs.
bool ReadScenarioFile(AppState& app, const QString& path, ScenarioReadOutcome* outcome = nullptr);

// The version-1 reader, with the same reset, staging and result.
bool ReadLegacyScenarioFile(AppState& app, const QString& path, ScenarioReadOutcome* outcome = nullptr);

// Saves the whole scenario to `path` in version 2. The previous file is first copied to the backup name
// (failures there are silent); the new file is written beside the target and renamed over it only when
// written whole, synced and closed. A link at either name is replaced itself, never followed; both new
// files have the permissions of the previous scenario file. Any failure shows S_SCN1, leaves the file at
// `path` as it was and returns false. Results are written only while they are current: stale results set
// OutputRecordCount to 0 first.
bool WriteScenarioFile(AppState& app, const QString& path);

// The backup name of a scenario path: its extension replaced by "bak", or ".bak" appended when the file
// name has none (pipe.qvr -> pipe.bak, run.qvrx -> run.bak, run -> run.bak).
QString scenarioBackupPath(const QString& path);

// The program version text "V" major "." minor (two digits) "." revision (two digits), V4.03.00.
QString programVersionText(int major, int minor, int revision);
// The version of this build, which every scenario file records.
QString programVersionText();

}  // namespace corvane
