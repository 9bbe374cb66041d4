/*
 * Builds a throwaway SQLite file from the schema script and a few chosen rows, opens it through
 * LookupDatabase and checks which rows come back and in what order. Kept lookups are set against
 * fresh queries for the same screen and code, and both openKeptControl and the queries leave their
 * row in VariableControlRecord. Each fixture test gets its own file, so nothing carries over
 * between them. The plain tests open a path with no file, a file of junk bytes and the built
 * database instead.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include "model/app_state.hpp"
#include "model/lookup_database.hpp"
#include "model/sql_script.hpp"
#include "text/text_file.hpp"

#include <QSqlField>

#include <set>
#include <utility>

using namespace corvane;

namespace {

// A small database built from the shipped schema and a few rows of each kind of case.
const char* const kFixtureRows = R"sql(
INSERT INTO ControlsInfo (idx, ScreenNo, Code, Description, Mask, UseError) VALUES
  (12, 2, 1050, 'Minimum axial force', '0.00', -1),
  (7, 2, 1050, 'Minimum axial force (first)', NULL, 0),
  (30, 1, 0, 'Outside diameter', '0.000', -1),
  (31, 1, 1, 'Wall thickness', '0.000', -1),
  (40, 3, 1000, 'True stress', '0.0', 0),
  (5, 2, 3, 'Axial force', '0.0', 0);
INSERT INTO IFlagCodes (idx, Description, Function) VALUES
  (14003, 'Crack height not positive', 'Analysis set-up'),
  (-4, 'Stopped: no convergence', 'Analysis'),
  (70001, 'Weld cap width not positive', 'BEND_SCF');
INSERT INTO Variables (idx, AnalysisType, VarNum, VarCode, Variable, ControlIDX, CladControlIDX) VALUES
  (3, 1, 0, 6, 'Initial crack', 30, 30),
  (1, 1, 0, 9, 'Toughness', 40, 40),
  (2, 1, 1, 999, 'No Secondary Variable', 0, 0),
  (4, 1, -1, 7, 'Kmat', 31, 31),
  (5, 2, 0, 6, 'Initial crack', 30, 30);
INSERT INTO Version (Title, Info) VALUES ('DBVersion', NULL), ('Other', 'x');
)sql";

// Members are destroyed in reverse order, so db closes its file before dir removes the directory
// that holds it. Keep db declared after dir.
class LookupFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(u"QVLookup_4.sqlite"_qs);
        QString schema;
        ASSERT_TRUE(readTextFile(QStringLiteral(CORVANE_SOURCE_DIR "/data/lookup/schema.sql"), &schema));
        QString error;
        {
            // The inner scope ends the life of this handle before removeDatabase runs below. Qt
            // warns that a connection is still in use if a QSqlDatabase copy outlives that call.
            // Closing it also leaves the rows on disk for LookupDatabase to open.
            QSqlDatabase fixture_db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"fixture"_qs);
            fixture_db.setDatabaseName(path);
            ASSERT_TRUE(fixture_db.open());
            ASSERT_TRUE(executeSqlScript(fixture_db, schema, u"schema.sql"_qs, &error)) << error.toStdString();
            ASSERT_TRUE(executeSqlScript(fixture_db, QString::fromUtf8(kFixtureRows), u"rows"_qs, &error))
                << error.toStdString();
            fixture_db.close();
        }
        QSqlDatabase::removeDatabase(u"fixture"_qs);
        db = LookupDatabase::open(path, &error);
        ASSERT_TRUE(db) << error.toStdString();
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<LookupDatabase> db;
};

TEST_F(LookupFixture, KeptSetAndFreshQueryFindTheSameRowWithTheLowestIdx)
{
    // Two rows share screen 2 and code 1050, and idx 12 is inserted before idx 7. Getting 7 from
    // both lookups shows that the lowest idx decides and not the order of insertion.
    const LookupRecord* kept = db->findControl(2, 1050);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->int32(u"idx"_qs), 7);
    const LookupRecord* queried = db->queryControl(2, 1050);
    ASSERT_NE(queried, nullptr);
    // The column is named idx in the table, so this also shows that names are matched without
    // regard to case.
    EXPECT_EQ(queried->int32(u"IDX"_qs), 7);
    EXPECT_EQ(db->VariableControlRecord(), queried);
    EXPECT_EQ(db->findControl(2, 1051), nullptr);
    EXPECT_EQ(db->queryControl(2, 1051), nullptr);
    // A query that finds nothing clears the record left by the one before, so a stale row cannot
    // pass for the answer.
    EXPECT_EQ(db->VariableControlRecord(), nullptr);

    const LookupRecord* byIdx = db->queryControlByIdx(12);
    ASSERT_NE(byIdx, nullptr);
    EXPECT_EQ(byIdx->text(u"description"_qs), u"Minimum axial force"_qs);
    // UseError holds -1 in row 12 and reads as yes; the 0 in row 7 reads as no in a later test.
    EXPECT_TRUE(byIdx->yes(u"UseError"_qs));
    EXPECT_EQ(db->queryControlByIdx(99), nullptr);
}

TEST_F(LookupFixture, KeptControlsAreOrderedByScreenCodeAndIdx)
{
    QList<int> order;
    for (const LookupRecord& r : db->controlsInfo()) {
        order.append(r.int32(u"idx"_qs));
    }
    // Sorted by ScreenNo, then Code, then idx: screen 1 gives 30 (code 0) and 31 (code 1), screen
    // 2 gives 5 (code 3), then 7 and 12 (both code 1050), and screen 3 gives 40.
    EXPECT_EQ(order, (QList<int>{30, 31, 5, 7, 12, 40}));
    EXPECT_EQ(db->controlsOfScreen(2).size(), 3u);
    EXPECT_EQ(db->controlsOfScreen(3).front().int32(u"idx"_qs), 40);
    EXPECT_TRUE(db->controlsOfScreen(4).empty());
}

TEST_F(LookupFixture, NullAndMissingColumnsReadAsEmptyAndZero)
{
    const LookupRecord* r = db->findControl(2, 1050);
    // Row 7 is the one found here, and its Mask is NULL in the fixture.
    EXPECT_TRUE(r->isNull(u"Mask"_qs));
    EXPECT_EQ(r->text(u"Mask"_qs), QString());
    EXPECT_FALSE(r->yes(u"UseError"_qs));
    // A column the table does not have reads like a NULL one, as empty or 0, and raises no error.
    // A misspelt column name therefore goes unnoticed by the caller.
    EXPECT_TRUE(r->isNull(u"NoSuchColumn"_qs));
    EXPECT_EQ(r->int16(u"NoSuchColumn"_qs), 0);
    EXPECT_FALSE(r->isNull(u"Description"_qs));
}

TEST_F(LookupFixture, FlagCodesVersionAndVariables)
{
    ASSERT_NE(db->findFlagCode(14003), nullptr);
    EXPECT_EQ(db->findFlagCode(-4)->text(u"Function"_qs), u"Analysis"_qs);
    EXPECT_EQ(db->findFlagCode(14004), nullptr);
    // The row -4 is inserted second but comes first, so the codes are not in insertion order.
    EXPECT_EQ(db->flagCodes().front().int32(u"idx"_qs), -4);

    // Info is NULL for DBVersion, so just the prefix and its space remain, and the row titled
    // Other has no part in it.
    EXPECT_EQ(db->dbVersionText(), u"DBVersion: "_qs);

    auto idxs = [](const std::vector<LookupRecord>& rows) {
        QList<int> out;
        for (const auto& r : rows) {
            out.append(r.int32(u"idx"_qs));
        }
        return out;
    };
    // VarNum sorts first and idx second, across all options: -1 gives 4, 0 gives 1, 3 and 5, and 1
    // gives 2.
    EXPECT_EQ(idxs(db->variables()), (QList<int>{4, 1, 3, 5, 2}));
    // VarNum still leads here and VarCode breaks ties: 3 (code 6) precedes 1 (code 9) within
    // VarNum 0. By VarCode alone the list would start with 3, not 4.
    EXPECT_EQ(idxs(db->variablesOfOption(1, LookupDatabase::VariableOrder::ByVarCode)), (QList<int>{4, 3, 1, 2}));
    EXPECT_EQ(idxs(db->variablesOfOption(1, LookupDatabase::VariableOrder::ByIdx)), (QList<int>{4, 1, 3, 2}));
    EXPECT_TRUE(db->variablesOfOption(7, LookupDatabase::VariableOrder::ByIdx).empty());
}

TEST_F(LookupFixture, ValuesAreBoundAndTheDatabaseIsNeverWritten)
{
    // The whole string is compared as one title and matches nothing. Joined into the SQL text, it
    // would make the condition true for both rows.
    const auto rows = db->select(u"SELECT * FROM Version WHERE Title = ?"_qs, {u"x' OR '1'='1"_qs});
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->empty());

    QString error;
    EXPECT_FALSE(db->select(u"INSERT INTO Version (Title, Info) VALUES ('DBVersion2', 'w')"_qs, {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(db->select(u"DELETE FROM ControlsInfo"_qs));
    // A failed statement gives no result at all, unlike the valid query above, which gives an
    // empty list. Callers can tell the two apart.
    EXPECT_FALSE(db->select(u"SELECT * FROM NoSuchTable"_qs));
    EXPECT_EQ(db->controlsInfo().size(), 6u);
    // The kept rows would still number 6 even if the DELETE had reached the file, so the file is
    // opened again and counted afresh.
    db.reset();
    db = LookupDatabase::open(path);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->select(u"SELECT * FROM ControlsInfo"_qs)->size(), 6u);
}

TEST(LookupDatabase, AMissingOrForeignFileIsNotOpened)
{
    QString error;
    EXPECT_FALSE(LookupDatabase::open(u"/nowhere/QVLookup_4.sqlite"_qs, &error));
    EXPECT_TRUE(error.contains(u"/nowhere/QVLookup_4.sqlite"_qs));

    QTemporaryDir dir;
    const QString junk = dir.filePath(u"junk.sqlite"_qs);
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database");
    // Closing flushes the bytes to disk before the file is opened as a database.
    f.close();
    EXPECT_FALSE(LookupDatabase::open(junk, &error));
}

TEST(LookupDatabase, TheBuiltDatabaseOpensReadOnlyWithEveryTable)
{
    QString error;
    auto db = LookupDatabase::open(QStringLiteral(CORVANE_LOOKUP_DB_PATH), &error);
    ASSERT_TRUE(db) << error.toStdString();
    for (const char* table : {"ControlsInfo", "Variables", "IFlagCodes", "Version", "IntegersParameters",
                              "InputsListing", "ResultsTable", "ResultsPlot", "FADOptions", "FatigueLibray"}) {
        // This asks that the table exists, not that it has rows: an empty table still gives a
        // result and passes.
        EXPECT_TRUE(db->select(u"SELECT * FROM "_qs + QString::fromLatin1(table) + u" LIMIT 1"_qs)) << table;
    }
    EXPECT_FALSE(db->select(u"CREATE TABLE Extra (a)"_qs));
    EXPECT_TRUE(db->dbVersionText().startsWith(u"DBVersion: "_qs));
}

// The validation opens its row from the kept set: for every screen and code, and for a pair with no
// row, the same row (every column, Null or not) as the fresh query, left in VariableControlRecord.
void expectKeptRowsAnswerAsTheQuery(LookupDatabase& db)
{
    // The set starts with two pairs that have no row in the fixture, and it folds duplicate pairs
    // such as (2, 1050) into one check.
    std::set<std::pair<int, int>> pairs{{2, 1051}, {9, 0}};
    for (const LookupRecord& r : db.controlsInfo()) {
        pairs.insert({r.int32(u"ScreenNo"_qs), r.int32(u"Code"_qs)});
    }
    for (const auto& [screen, code] : pairs) {
        const LookupRecord* queried = db.queryControl(screen, code);
        // The record is copied because openKeptControl below replaces VariableControlRecord, which
        // is where queried points.
        const std::optional<QSqlRecord> fresh = queried ? std::optional(queried->record()) : std::nullopt;
        const LookupRecord* kept = db.openKeptControl(screen, code);
        EXPECT_EQ(db.VariableControlRecord(), kept);
        ASSERT_EQ(kept != nullptr, fresh.has_value()) << screen << " " << code;
        if (!kept) {
            continue;
        }
        ASSERT_EQ(kept->record().count(), fresh->count());
        for (int i = 0; i < fresh->count(); ++i) {
            const QSqlField a = kept->record().field(i), b = fresh->field(i);
            EXPECT_EQ(a.name(), b.name());
            // Null is compared apart from the value, since a Null text and an empty one can
            // compare equal.
            EXPECT_EQ(a.isNull(), b.isNull()) << screen << " " << code << " " << b.name().toStdString();
            EXPECT_EQ(a.value(), b.value()) << screen << " " << code << " " << b.name().toStdString();
        }
    }
}

TEST_F(LookupFixture, KeptControlIsTheRowOfTheFreshQuery)
{
    expectKeptRowsAnswerAsTheQuery(*db);
    // Pins the row itself, because the comparison above would also pass if both ways agreed on idx
    // 12.
    EXPECT_EQ(db->openKeptControl(2, 1050)->int32(u"idx"_qs), 7);
}

TEST(LookupDatabase, KeptControlsOfTheBuiltDatabaseAreTheRowsOfTheFreshQuery)
{
    QString error;
    auto db = LookupDatabase::open(QStringLiteral(CORVANE_LOOKUP_DB_PATH), &error);
    ASSERT_TRUE(db) << error.toStdString();
    expectKeptRowsAnswerAsTheQuery(*db);
}

}  // namespace
