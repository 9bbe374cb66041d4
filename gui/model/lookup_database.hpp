#pragma once
// The lookup database: the SQLite file QVLookup_4.sqlite in the data folder, opened read-only once at
// start-up. ControlsInfo (ordered by ScreenNo, Code, idx) and IFlagCodes (ordered by idx) are kept in
// memory for the program's life; single controls and the variable lists are queried when asked. Every
// value reaches SQL as a bound parameter.
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace corvane {

// File name of the lookup database in the data folder.
inline constexpr char kLookupDatabaseFile[] = "QVLookup_4.sqlite";

// One row of a lookup table. Columns are found by name without regard to letter case; a Null column and
// a missing column read as an empty text and a 0 number.
class LookupRecord {
public:
    LookupRecord() = default;
    explicit LookupRecord(QSqlRecord record) : record_(std::move(record)) {}

    bool hasField(const QString& name) const { return record_.indexOf(name) >= 0; }
    bool isNull(const QString& name) const;  // also true for a missing column
    QVariant value(const QString& name) const;
    QString text(const QString& name) const;
    double number(const QString& name) const;  // the leading number of a text column
    std::int16_t int16(const QString& name) const;
    std::int32_t int32(const QString& name) const;
    bool yes(const QString& name) const;  // a yes/no column: any number but 0

    const QSqlRecord& record() const { return record_; }

private:
    QSqlRecord record_;
};

class LookupDatabase {
public:
    // Opens the file read-only and reads the kept tables. On failure returns nothing and, when `error`
    // is given, says why.
    static std::unique_ptr<LookupDatabase> open(const QString& path, QString* error = nullptr);
    ~LookupDatabase();
    LookupDatabase(const LookupDatabase&) = delete;
    LookupDatabase& operator=(const LookupDatabase&) = delete;

    QString path() const { return path_; }

    // "DBVersion: " followed by the Info of the Version row titled 'DBVersion' (nothing more when it is
    // Null or missing).
    QString dbVersionText() const;

    // The kept ControlsInfo rows in the order ScreenNo, Code, idx, and the rows of one screen.
    std::span<const LookupRecord> controlsInfo() const { return controls_; }
    std::span<const LookupRecord> controlsOfScreen(int screen) const;

    // By screen and code in the kept set: the row with the lowest idx, or nothing.
    const LookupRecord* findControl(int screen, int code) const;

    // By screen and code, or by idx, in a fresh query whose first row becomes VariableControlRecord
    // (emptied when there is none). Returns the row or nothing.
    const LookupRecord* queryControl(int screen, int code);
    const LookupRecord* queryControlByIdx(int idx);
    // By screen and code, the same row as queryControl gives, taken from the kept set (the file is
    // read-only): it becomes VariableControlRecord (emptied when there is none). Returns it or nothing.
    const LookupRecord* openKeptControl(int screen, int code);
    const LookupRecord* VariableControlRecord() const
    {
        return variableControl_ ? &*variableControl_ : nullptr;
    }

    // A library error text: the kept IFlagCodes row whose idx is `code`, or nothing.
    const LookupRecord* findFlagCode(int code) const;
    std::span<const LookupRecord> flagCodes() const { return flags_; }

    // The sensitivity variables: every row ordered by VarNum, idx; the rows of one analysis option
    // ordered by VarNum and then VarCode or idx.
    enum class VariableOrder { ByVarCode, ByIdx };
    std::vector<LookupRecord> variables() const;
    std::vector<LookupRecord> variablesOfOption(int option, VariableOrder order) const;

    // Any other read: a SELECT whose values are all bound (positional "?" placeholders). Fails (returns
    // nothing, `error` says why) on an error of the statement.
    std::optional<std::vector<LookupRecord>> select(const QString& sql, const QVariantList& values = {},
                                                    QString* error = nullptr) const;

private:
    LookupDatabase() = default;
    bool load(QString* error);

    QString connection_;
    QString path_;
    std::vector<LookupRecord> controls_;
    std::vector<LookupRecord> flags_;
    // Sort keys of the kept rows, parallel to the rows.
    struct ControlKey {
        int screen, code, idx;
    };
    std::vector<ControlKey> controlKeys_;
    std::vector<int> flagKeys_;
    std::optional<LookupRecord> variableControl_;
};

}  // namespace corvane
