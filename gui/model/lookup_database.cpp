/*
 * Reads two lookup tables into memory when the database is opened and answers later lookups from
 * those copies or by fresh queries. Opening names a private connection, opens the file and loads
 * the rows; if a step fails, the half-built object is destroyed and takes its connection with it.
 * The kept rows sit beside arrays of their numeric keys in the same order, and the finders search
 * the keys and return the row at the same position. Fresh queries all go through one select
 * function, and the single-control lookups leave their row in one shared slot that the next such
 * lookup overwrites.
 */
#include "model/lookup_database.hpp"

#include "model/numbers.hpp"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace corvane {
namespace {

QString nextConnectionName()
{
    // Qt drops an existing connection when another is added under its name, so each call must give
    // a new one. The atomic counter keeps names distinct even across threads; the first is
    // corvane_lookup_0.
    static QAtomicInt counter;
    return QStringLiteral("corvane_lookup_%1").arg(counter.fetchAndAddRelaxed(1));
}

// Reads a key column through its text, so numbers and numeric text give the same key. Null, and a
// number that toInt32 gives no value for, become 0.
std::int32_t wholeNumber(const QVariant& v)
{
    if (v.isNull()) {
        return 0;
    }
    return toInt32(leadingNumber(v.toString())).value_or(0);
}

}  // namespace

// An index of -1 means that the column is missing; hasField tells that case from a real Null.
bool LookupRecord::isNull(const QString& name) const
{
    const int i = record_.indexOf(name);
    return i < 0 || record_.isNull(i);
}

// A missing column gives an invalid QVariant, which also counts as null, so text and number cover
// both cases with one test.
QVariant LookupRecord::value(const QString& name) const
{
    const int i = record_.indexOf(name);
    return i < 0 ? QVariant() : record_.value(i);
}

QString LookupRecord::text(const QString& name) const
{
    const QVariant v = value(name);
    return v.isNull() ? QString() : v.toString();
}

double LookupRecord::number(const QString& name) const
{
    const QVariant v = value(name);
    if (v.isNull()) {
        return 0;
    }
    // Values that are already numeric are converted directly; the rest, such as text with a unit
    // behind the number, go through leadingNumber.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
        return v.toDouble();
    }
    return leadingNumber(v.toString());
}

// A number that toInt16 gives no value for reads as 0, so callers cannot tell it from a stored 0.
std::int16_t LookupRecord::int16(const QString& name) const { return toInt16(number(name)).value_or(0); }

std::int32_t LookupRecord::int32(const QString& name) const { return toInt32(number(name)).value_or(0); }

// Both 1 and -1 count as yes; Null and a missing column count as no.
bool LookupRecord::yes(const QString& name) const { return number(name) != 0; }

std::unique_ptr<LookupDatabase> LookupDatabase::open(const QString& path, QString* error)
{
    if (!QFileInfo(path).isFile()) {
        if (error) {
            *error = QStringLiteral("The lookup database %1 does not exist.").arg(path);
        }
        return nullptr;
    }
    // The constructor is private, so make_unique cannot be used here.
    std::unique_ptr<LookupDatabase> db(new LookupDatabase);
    db->path_ = path;
    // The name is stored before the connection is added, so on every later failure the destructor
    // can remove it. The local handle sql is declared after db and is therefore gone before that
    // destructor runs.
    db->connection_ = nextConnectionName();
    QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), db->connection_);
    sql.setDatabaseName(path);
    // Must be set before open to take effect. Read-only mode also keeps SQLite from creating a
    // file that is not there.
    sql.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!sql.open()) {
        if (error) {
            *error = QStringLiteral("The lookup database %1 cannot be opened: %2").arg(path, sql.lastError().text());
        }
        return nullptr;
    }
    if (!db->load(error)) {
        return nullptr;
    }
    return db;
}

LookupDatabase::~LookupDatabase()
{
    if (connection_.isEmpty()) {
        return;
    }
    {
        // The inner block ends this handle before removeDatabase runs, since Qt expects no handle
        // to be in use by then. The false argument keeps a closed connection from being opened
        // just to be closed again.
        QSqlDatabase sql = QSqlDatabase::database(connection_, false);
        if (sql.isValid()) {
            sql.close();
        }
    }
    QSqlDatabase::removeDatabase(connection_);
}

std::optional<std::vector<LookupRecord>> LookupDatabase::select(const QString& sql, const QVariantList& values,
                                                                QString* error) const
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    // Rows are read once from first to last, so the driver need not cache them for moving back.
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        if (error) {
            *error = query.lastError().text();
        }
        return std::nullopt;
    }
    for (const QVariant& v : values) {
        query.addBindValue(v);
    }
    if (!query.exec()) {
        if (error) {
            *error = query.lastError().text();
        }
        return std::nullopt;
    }
    // Each record is copied out, so the result outlives the query.
    std::vector<LookupRecord> rows;
    while (query.next()) {
        rows.emplace_back(query.record());
    }
    return rows;
}

bool LookupDatabase::load(QString* error)
{
    auto controls = select(QStringLiteral("SELECT * FROM ControlsInfo ORDER BY ScreenNo, Code, idx;"), {}, error);
    // The second read runs only if the first succeeded, so error still holds the first failure
    // when the message is built.
    auto flags = controls ? select(QStringLiteral("SELECT * FROM IFlagCodes ORDER BY idx;"), {}, error) : std::nullopt;
    if (!controls || !flags) {
        if (error) {
            *error = QStringLiteral("The lookup database %1 cannot be read: %2").arg(path_, *error);
        }
        return false;
    }
    // Kept sorted by their numbers, whatever type the file gives the key columns.
    std::vector<std::pair<ControlKey, LookupRecord>> keyed;
    keyed.reserve(controls->size());
    for (auto& row : *controls) {
        // The key is taken before the row is moved from.
        const ControlKey key{wholeNumber(row.value(QStringLiteral("ScreenNo"))),
                             wholeNumber(row.value(QStringLiteral("Code"))), wholeNumber(row.value(QStringLiteral("idx")))};
        keyed.emplace_back(key, std::move(row));
    }
    // The binary searches need numeric order, while SQL sorts text keys as text, with "10" before
    // "9". Being stable, the sort leaves rows with equal keys in the order the query gave.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.screen, a.first.code, a.first.idx) < std::tie(b.first.screen, b.first.code, b.first.idx);
    });
    // Both arrays grow together, so position i means the same row in each. They are not changed
    // after loading, which keeps pointers and spans into the rows valid while the database object
    // lives.
    for (auto& [key, row] : keyed) {
        controlKeys_.push_back(key);
        controls_.push_back(std::move(row));
    }

    std::vector<std::pair<int, LookupRecord>> flagged;
    for (auto& row : *flags) {
        flagged.emplace_back(wholeNumber(row.value(QStringLiteral("idx"))), std::move(row));
    }
    std::stable_sort(flagged.begin(), flagged.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, row] : flagged) {
        flagKeys_.push_back(key);
        flags_.push_back(std::move(row));
    }
    return true;
}

QString LookupDatabase::dbVersionText() const
{
    const auto rows = select(QStringLiteral("SELECT * FROM Version WHERE Title = ?;"), {QStringLiteral("DBVersion")});
    QString text = QStringLiteral("DBVersion: ");
    // A failed query is treated like a missing row and leaves the bare prefix.
    if (rows && !rows->empty()) {
        text += rows->front().text(QStringLiteral("Info"));
    }
    return text;
}

std::span<const LookupRecord> LookupDatabase::controlsOfScreen(int screen) const
{
    // With screens 3, 5, 5, 7 in the keys, asking for 5 gives positions 1 and 3 and so two rows
    // from position 1. For an unknown screen both bounds coincide and the span is empty.
    const auto lower = std::lower_bound(controlKeys_.begin(), controlKeys_.end(), screen,
                                        [](const ControlKey& k, int s) { return k.screen < s; });
    const auto upper = std::upper_bound(lower, controlKeys_.end(), screen,
                                        [](int s, const ControlKey& k) { return s < k.screen; });
    return std::span<const LookupRecord>(controls_).subspan(static_cast<std::size_t>(lower - controlKeys_.begin()),
                                                            static_cast<std::size_t>(upper - lower));
}

const LookupRecord* LookupDatabase::findControl(int screen, int code) const
{
    // The comparison leaves out idx, so the search stops at the first row of the pair, the one
    // with the lowest idx.
    const auto it = std::lower_bound(controlKeys_.begin(), controlKeys_.end(), std::pair{screen, code},
                                     [](const ControlKey& k, std::pair<int, int> sc) {
                                         return std::tie(k.screen, k.code) < std::tie(sc.first, sc.second);
                                     });
    // The search gives the next larger key when there is no match, so the hit has to be checked.
    if (it == controlKeys_.end() || it->screen != screen || it->code != code) {
        return nullptr;
    }
    return &controls_[static_cast<std::size_t>(it - controlKeys_.begin())];
}

const LookupRecord* LookupDatabase::queryControl(int screen, int code)
{
    const auto rows =
        select(QStringLiteral("SELECT * FROM ControlsInfo WHERE ScreenNo = ? AND Code = ? ORDER BY idx;"), {screen, code});
    // Emptied before the result is looked at, so a failed query cannot leave the previous control
    // in place. The returned pointer refers to this slot and lasts only until the next lookup that
    // refills it.
    variableControl_.reset();
    if (rows && !rows->empty()) {
        variableControl_ = rows->front();
    }
    return VariableControlRecord();
}

const LookupRecord* LookupDatabase::openKeptControl(int screen, int code)
{
    // Points into the kept rows, not into the slot, so the reset below does not touch it. Callers
    // receive the copy in the slot.
    const LookupRecord* kept = findControl(screen, code);
    variableControl_.reset();
    if (kept) {
        variableControl_ = *kept;
    }
    return VariableControlRecord();
}

const LookupRecord* LookupDatabase::queryControlByIdx(int idx)
{
    const auto rows = select(QStringLiteral("SELECT * FROM ControlsInfo WHERE idx = ?;"), {idx});
    variableControl_.reset();
    if (rows && !rows->empty()) {
        variableControl_ = rows->front();
    }
    return VariableControlRecord();
}

const LookupRecord* LookupDatabase::findFlagCode(int code) const
{
    const auto it = std::lower_bound(flagKeys_.begin(), flagKeys_.end(), code);
    if (it == flagKeys_.end() || *it != code) {
        return nullptr;
    }
    return &flags_[static_cast<std::size_t>(it - flagKeys_.begin())];
}

std::vector<LookupRecord> LookupDatabase::variables() const
{
    // A failed read gives an empty list, the same as a table without rows.
    return select(QStringLiteral("SELECT * FROM Variables ORDER BY VarNum, idx;")).value_or(std::vector<LookupRecord>{});
}

std::vector<LookupRecord> LookupDatabase::variablesOfOption(int option, VariableOrder order) const
{
    // A sort column cannot be a bound parameter, so each order has its own fixed statement. The
    // choice matters only among rows with equal VarNum.
    const QString sql = order == VariableOrder::ByVarCode
                            ? QStringLiteral("SELECT * FROM Variables WHERE AnalysisType = ? ORDER BY VarNum, VarCode;")
                            : QStringLiteral("SELECT * FROM Variables WHERE AnalysisType = ? ORDER BY VarNum, idx;");
    return select(sql, {option}).value_or(std::vector<LookupRecord>{});
}

}  // namespace corvane
