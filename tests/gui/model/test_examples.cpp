// The start scenario and the bundled examples: each reads without a message and writes back its own
// bytes, carries the program's version, and is installed beside the built program.
#include "scenario_test_support.hpp"
#include "corvane.h"

#include "model/control_validation.hpp"
#include "model/lookup_database.hpp"
#include "model/numbers.hpp"
#include "model/unit_switching.hpp"

using namespace corvane;
using corvane_test::firstDifference;
using corvane_test::ScenarioFileTest;

namespace {

// Takes bundled scenarios through reading, a change of units in one of the tests, and writing,
// then compares the written bytes with the source file. Each table row pairs a file with the
// option and the three variable indexes that reading it must leave in the stores. Both tests get
// their row from GetParam and work on the application state and message sink of the fixture. The
// program version is put into the state after reading and before writing, because the comparison
// covers the whole file.
struct Example {
    const char* file;
    std::int16_t option;
    std::array<std::int16_t, 3> variables;
};

// Only the first row has a zero first index; the title check and the test names both use that to
// tell it from the other option 1 row.
const Example kExamples[] = {
    {"default.qvr", 1, {0, 0, 0}},
    {"examples/option1_fatigue_life.qvr", 1, {1, 7, 8}},
    {"examples/option3_critical_size.qvr", 3, {19, 24, 25}},
    {"examples/option5_final_size.qvr", 5, {34, 40, 41}},
    {"examples/option8_allowable_flaw.qvr", 8, {59, 65, 66}},
    {"examples/option7_reeling_final_size.qvr", 7, {52, 57, 58}},
    {"examples/option11_ratcheting_final_size.qvr", 11, {80, 83, 84}},
    {"examples/option15_tearing_final_size.qvr", 15, {100, 103, 104}},
    {"examples/option6_installation_final_size.qvr", 6, {42, 49, 50}},
    {"examples/option13_instability_critical_size.qvr", 13, {90, 93, 94}},
    {"examples/option14_load_capacity.qvr", 14, {95, 98, 99}},
};

class Examples : public ScenarioFileTest, public ::testing::WithParamInterface<Example> {};

TEST_P(Examples, ReadThenWrittenGiveBackTheSameBytes)
{
    const Example& e = GetParam();
    const QString source = QStringLiteral(CORVANE_SOURCE_DIR "/data/") + QLatin1String(e.file);
    const QByteArray original = bytes(source);
    // Stops here on an empty source, since two empty results would otherwise compare equal in the
    // checks below.
    ASSERT_FALSE(original.isEmpty()) << e.file;
    EXPECT_EQ(bytes(QStringLiteral(CORVANE_PROGRAM_DIR "/") + QLatin1String(e.file)), original) << "installed copy";

    ScenarioReadOutcome outcome;
    ASSERT_TRUE(ReadScenarioFile(app, source, &outcome));
    EXPECT_TRUE(outcome.complete()) << e.file;  // automatic mode calculates it
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.texts().join(u'\n').toStdString();
    EXPECT_EQ(app.stores.integers[CORVANE_I01_munits], 1);  // Metric
    EXPECT_EQ(app.stores.integers[CORVANE_I02_ioption], e.option);
    EXPECT_EQ(app.stores.VARIDX, e.variables);
    EXPECT_EQ(app.stores.CLOPT, 1);  // outside surface
    EXPECT_GE(app.grids[GridId::InitCrackGrid].rowCount(), 1);
    // Holds for every row but the default one, so the start scenario needs no title that cites the
    // standard.
    if (e.option != 1 || e.variables[0] != 0) {
        EXPECT_TRUE(app.stores.ANALYSISTITLE.contains(QStringLiteral("BS 7910"))) << e.file;
    }

    app.PGMVERSION = programVersionText();
    const QString copy = path("copy.qvr");
    ASSERT_TRUE(WriteScenarioFile(app, copy));
    EXPECT_EQ(bytes(copy), original) << firstDifference(bytes(copy), original);
}

TEST_P(Examples, AnEnglishAndBackSwitchWritesTheSameBytes)
{
    const Example& e = GetParam();
    QString error;
    app.lookup = LookupDatabase::open(QStringLiteral(CORVANE_LOOKUP_DB_PATH), &error);
    ASSERT_TRUE(app.lookup) << error.toStdString();
    const QString source = QStringLiteral(CORVANE_SOURCE_DIR "/data/") + QLatin1String(e.file);
    const QByteArray original = bytes(source);
    // With the Geometry screen shown in English or not: its crack-table check writes the dropped default
    // labels afresh.
    for (const bool geometryShown : {false, true}) {
        SCOPED_TRACE(geometryShown);
        // Reading again on each pass starts both from the file's own values, not from those the
        // previous pass converted twice.
        ASSERT_TRUE(ReadScenarioFile(app, source));
        const auto before = app.stores.properties;
        UnitsListClicked(app, 0);
        EXPECT_EQ(app.stores.integers[CORVANE_I01_munits], 0);
        // Shows that the switch really converted something; a switch that did nothing would also
        // write back the same bytes.
        EXPECT_NE(app.stores.properties[CORVANE_P69_pipeOD], before[69]);  // the OD in inches
        // The check has to run between the two switches, while the units are still English.
        if (geometryShown) {
            std::int16_t lastRow = 0;
            CheckCrackGrid(app, 1, lastRow, true);
        }
        UnitsListClicked(app, 1);
        app.PGMVERSION = programVersionText();
        ASSERT_TRUE(WriteScenarioFile(app, path("switched.qvr")));
        EXPECT_EQ(bytes(path("switched.qvr")), original) << firstDifference(bytes(path("switched.qvr")), original);
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.texts().join(u'\n').toStdString();
}

std::string exampleName(const ::testing::TestParamInfo<Example>& example)
{
    // Test names must be unique within a suite, so the two option 1 rows become "option1_default"
    // and "option1".
    return "option" + std::to_string(example.param.option) + (example.param.variables[0] == 0 ? "_default" : "");
}

INSTANTIATE_TEST_SUITE_P(Bundled, Examples, ::testing::ValuesIn(kExamples), exampleName);

}  // namespace
