// The fatigue library choice over the shipped rows: keys and order of the listed entries, the constants
// of a two-stage law for a frame's five boxes in the current unit system, a simplified law filling the
// two-segment frames so that their curve is drawn, and the refusals (a missing entry, an entry that
// lacks a constant the frame needs, a key that is not a number).
#include "calc_fixture.hpp"
#include "corvane.h"

#include "calc/fatigue_library.hpp"
#include "calc/material_plots.hpp"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cmath>

namespace corvane_test {
namespace {

class FatigueLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.lookup = openBuiltLookup();
        ASSERT_TRUE(app.lookup);
    }

    RecordingMessageSink sink;
    AppState app{sink};
};

TEST_F(FatigueLibraryTest, EntriesAreListedInEnvironmentOrderWithTheirKeys)
{
    EXPECT_EQ(fatigueLibraryKey(7), u"id007"_qs);
    EXPECT_EQ(fatigueLibraryKey(1234), u"id1234"_qs);
    const auto entries = fatigueLibraryEntries(*app.lookup);
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries.front().key, u"id001"_qs);
    EXPECT_EQ(entries.front().category, u"Steels in air"_qs);
    EXPECT_EQ(entries.back().category, u"Steels in marine environment, free corrosion"_qs);
    EXPECT_EQ(entries[1].curve, u"Two-stage law"_qs);
}

TEST_F(FatigueLibraryTest, ATwoStageLawFillsTheServiceFrameInTheCurrentUnits)
{
    for (const std::int16_t metric : {1, 0}) {
        app.stores.integers[CORVANE_I01_munits] = metric;
        const auto texts = fatigueLibraryConstants(app, 12, u"id002"_qs);
        ASSERT_TRUE(texts);
        ASSERT_EQ(texts->size(), 5u);
        const auto row = app.lookup->select(u"SELECT * FROM FatigueLibray WHERE idx = 2"_qs)->front();
        const QString suffix = metric ? u"Metric"_qs : u"English"_qs;
        const int boxes[] = {41, 39, 42, 40, 43};
        const int elements[] = {23, 24, 26, 25, 27};
        const char* columns[] = {"DeltaK", "ALow", "MLow", "AHigh", "MHigh"};
        for (std::size_t k = 0; k < 5; ++k) {
            EXPECT_EQ((*texts)[k].box, boxes[k]);
            EXPECT_EQ((*texts)[k].element, elements[k]);
            EXPECT_EQ((*texts)[k].text, row.text(QString::fromLatin1(columns[k]) + suffix));
        }
    }
    EXPECT_TRUE(sink.messages.isEmpty());
    // The reeling frame takes the high range alone, so a simplified law suits it.
    const auto reel = fatigueLibraryConstants(app, 5, u"id001"_qs);
    ASSERT_TRUE(reel);
    ASSERT_EQ(reel->size(), 2u);
    EXPECT_EQ((*reel)[0].box, 18);
    EXPECT_EQ((*reel)[1].text, u"3"_qs);
}

TEST_F(FatigueLibraryTest, ASimplifiedLawFillsEveryTwoSegmentFrameAndItsCurveIsDrawn)
{
    SharedCorvaneLibrary library({QFileInfo(QStringLiteral(CORVANE_SHARED_LIBRARY_PATH)).absolutePath()});
    struct Frame {
        int choose;
        int plot;
    };
    const Frame frames[] = {{3, 2}, {12, 11}, {43, 41}};  // installation, service, ratcheting
    for (const char* key : {"id001", "id006"}) {
        for (const std::int16_t metric : {1, 0}) {
            for (const Frame& frame : frames) {
                SCOPED_TRACE(std::string(key) + (metric ? " Metric, frame " : " English, frame ") +
                             std::to_string(frame.choose));
                app.stores.integers[CORVANE_I01_munits] = metric;
                app.stores.properties.fill(QString());
                const auto texts = fatigueLibraryConstants(app, frame.choose, QString::fromLatin1(key));
                ASSERT_TRUE(texts);
                ASSERT_EQ(texts->size(), 5u);
                for (const LibraryBoxText& t : *texts) {
                    EXPECT_FALSE(t.text.isEmpty()) << t.box;
                    app.stores.properties[static_cast<std::size_t>(t.element)] = t.text;
                }
                const double threshold = (*texts)[0].text.toDouble();
                const double a = (*texts)[3].text.toDouble();
                EXPECT_EQ((*texts)[4].text, u"3"_qs);

                ASSERT_TRUE(BuildGrowthRatePlot(app, library, frame.plot));
                EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages[0].text.toStdString();
                const GridTable& curve = app.grids[GridId::ScratchGrid];
                for (int r = 1; r <= 100; ++r) {
                    const double dk = curve.cell(r, 0).toDouble();
                    const double line = dk <= threshold ? 0.0 : a * std::pow(dk, 3.0);
                    EXPECT_NEAR(curve.cell(r, 1).toDouble(), line, 1e-12 * line) << dk;
                }
            }
        }
    }
    // A reeling frame takes the law's line alone.
    const auto reel = fatigueLibraryConstants(app, 5, u"id006"_qs);
    ASSERT_TRUE(reel);
    ASSERT_EQ(reel->size(), 2u);
    EXPECT_EQ((*reel)[1].text, u"3"_qs);
}

TEST_F(FatigueLibraryTest, EntriesThatCannotFillTheFrameAreRefused)
{
    struct Case {
        const char* selection;
        const char* message;
    };
    const Case cases[] = {
        {"id099", "Library entry not found: id099 ErrorCode#MFCB001"},
        {"id1 OR 1=1", "Library entry not found: id1 OR 1=1 ErrorCode#MFCB001"},
    };
    for (const Case& c : cases) {
        sink.clear();
        EXPECT_FALSE(fatigueLibraryConstants(app, 12, QString::fromLatin1(c.selection))) << c.selection;
        ASSERT_EQ(sink.messages.size(), 1) << c.selection;
        EXPECT_EQ(sink.messages[0].text, QString::fromLatin1(c.message));
    }
    sink.clear();
    EXPECT_FALSE(fatigueLibraryConstants(app, 12, QString()));  // Cancel: no choice, no message
    EXPECT_FALSE(fatigueLibraryConstants(app, 2, u"id002"_qs));  // a plot button
    EXPECT_TRUE(sink.messages.isEmpty());

    // An entry without its low range: a two-segment frame refuses it, a reeling frame takes it.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"lookup.db"_qs);
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANE_LOOKUP_DB_PATH), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("incomplete"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(u"UPDATE FatigueLibray SET ALowMetric = NULL, MLowEnglish = NULL WHERE idx = 2"_qs));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("incomplete"));
    app.lookup = LookupDatabase::open(path);
    ASSERT_TRUE(app.lookup);
    for (const std::int16_t metric : {1, 0}) {
        app.stores.integers[CORVANE_I01_munits] = metric;
        sink.clear();
        EXPECT_FALSE(fatigueLibraryConstants(app, 12, u"id002"_qs));
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].text, u"Library entry id002 lacks constants this frame needs; nothing copied."_qs);
        EXPECT_TRUE(fatigueLibraryConstants(app, 5, u"id002"_qs));
    }
}

}  // namespace
}  // namespace corvane_test
