#include "calc_fixture.hpp"
#include "corvane.h"

#include "calc/input_validation.hpp"

using namespace corvane_test;

namespace {

class InputValidationTest : public CalcFixture {
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        fillOption1Scenario(app);
        run.setInputChecks(std::make_unique<InputValidation>());
    }
    QStringList autoErrors() const { return app.AUTOERROR.split(QLatin1Char('\t'), Qt::SkipEmptyParts); }
};

TEST_F(InputValidationTest, AValidScenarioPassesWithoutMessages)
{
    app.AutoRunMode = true;
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Completed);
    EXPECT_EQ(app.AUTOERROR, "");
    EXPECT_EQ(library.calls.size(), 5u);
    EXPECT_EQ(app.stores.properties[CORVANE_P63_height], "3");  // the crack row's sizes, as texts
    EXPECT_EQ(app.stores.properties[CORVANE_P64_twob], "30");
    EXPECT_EQ(services.screensClosed, (std::vector<int>{1, 2, 3}));
}

TEST_F(InputValidationTest, AutomaticModeCollectsEveryErrorInCheckOrderAndRunsNoCase)
{
    app.AutoRunMode = true;
    app.stores.properties[CORVANE_P45_weldroot] = "-1";  // Geometry: root width
    app.stores.properties[CORVANE_P06_sy] = "-5";  // Material: yield stress
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Stopped);
    const QStringList errors = autoErrors();
    ASSERT_EQ(errors.size(), 2) << app.AUTOERROR.toStdString();
    EXPECT_EQ(errors[0], "ERROR: Root width must not be negative nor greater than the cap width.");
    EXPECT_EQ(errors[1], "ERROR: Yield stress must be greater than 0.");
    EXPECT_TRUE(app.AUTOERROR.endsWith('\t'));
    EXPECT_TRUE(library.calls.empty());
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_TRUE(run.CalculationMessages.startsWith("ERROR: Root width must not be negative"));
}

TEST_F(InputValidationTest, InteractivelyTheFirstErrorStopsTheRunOnItsScreen)
{
    app.stores.properties[CORVANE_P67_www] = "0";
    app.stores.properties[CORVANE_P06_sy] = "-5";
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Stopped);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, "ERROR: Wall thickness must be greater than 0.");
    EXPECT_EQ(sink.messages[0].title, "Corvane User Input Error");
    EXPECT_TRUE(library.calls.empty());
    ASSERT_EQ(services.screensShown.size(), 1u);
    EXPECT_EQ(services.screensShown[0], std::make_pair(1, 1));  // Geometry, the wall thickness box
    EXPECT_TRUE(services.screensClosed.empty());

    // A stop on the Material screen: Geometry and Loads passed and closed before it comes up.
    app.stores.properties[CORVANE_P67_www] = "15.9";
    services.screensShown.clear();
    run.RunCalculation();
    ASSERT_EQ(services.screensShown.size(), 1u);
    EXPECT_EQ(services.screensShown[0].first, 3);
    EXPECT_GE(services.screensShown[0].second, 0);
    EXPECT_EQ(services.screensClosed, (std::vector<int>{1, 2}));
}

TEST_F(InputValidationTest, OnlyEnabledBoxesAreCheckedWithTheirStoredValues)
{
    app.AutoRunMode = true;
    app.stores.properties[CORVANE_P101_ttclad] = "-1";  // clad thickness: no cladding, box disabled
    app.stores.properties[CORVANE_P70_yyyshift] = "-1";  // offset: not an embedded flaw
    run.RunCalculation();
    EXPECT_EQ(app.AUTOERROR, "");

    // Option 3 uses the reeling page: the number of reels (Tag -5) is checked from integers(5).
    app.stores.integers[CORVANE_I02_ioption] = 3;
    app.stores.integers[CORVANE_I05_nreels] = 5000;
    run.RunCalculation();
    EXPECT_TRUE(autoErrors().contains("ERROR: Number of reels must lie between 0 and 1000."))
        << app.AUTOERROR.toStdString();
}

// Counts beyond what the option's run takes are refused by the input check, naming the limit, in
// automatic mode and on screen: Service Periods of the allowable-flaw options 8 and 9 (their trials run
// past the design life) and the repeats of a single ratchet cycle in options 11 and 12.
TEST_F(InputValidationTest, CountsBeyondWhatTheRunTakesAreRefusedNamingTheLimit)
{
    const QString periods = QStringLiteral(
        "ERROR: Service periods must lie between 1 and 1000, and between 1 and 998 for the allowable flaw sizes of "
        "options 8 and 9 (their trial runs go past the design life, within the 1000 periods a run covers).");
    const QString repeats = QStringLiteral(
        "ERROR: Number of repeat cycles must lie between 1 and 32767, and be at most 1000 in option 11 (the ratchet "
        "blocks a run takes) and 990 in option 12 (its trial runs go 10 blocks past the design life).");
    struct Case {
        int option, count;
        bool refused;
    };
    app.AutoRunMode = true;
    for (const Case& c : {Case{8, 998, false}, Case{8, 999, true}, Case{9, 1000, true}, Case{1, 1000, false}}) {
        app.stores.integers[CORVANE_I02_ioption] = static_cast<std::int16_t>(c.option);
        app.stores.integers[CORVANE_I07_nyears] = static_cast<std::int16_t>(c.count);
        app.AUTOERROR.clear();
        run.RunCalculation();
        EXPECT_EQ(autoErrors().contains(periods), c.refused) << c.option << " " << c.count;
    }
    app.stores.integers[CORVANE_I07_nyears] = 25;
    app.stores.integers[CORVANE_I65_Nrepeat] = 0;  // a single repeated cycle
    for (const Case& c : {Case{11, 5000, true}, Case{11, 1000, false}, Case{12, 991, true}, Case{12, 990, false},
                          Case{10, 5000, false}}) {
        app.stores.integers[CORVANE_I02_ioption] = static_cast<std::int16_t>(c.option);
        app.stores.integers[CORVANE_I69_N_Nrepeats] = static_cast<std::int16_t>(c.count);
        app.AUTOERROR.clear();
        run.RunCalculation();
        EXPECT_EQ(autoErrors().contains(repeats), c.refused) << c.option << " " << c.count << ": "
                                                             << app.AUTOERROR.toStdString();
    }

    // On screen: the message box, and the Loads screen shown at the box.
    app.AutoRunMode = false;
    app.stores.integers[CORVANE_I02_ioption] = 11;
    app.stores.integers[CORVANE_I69_N_Nrepeats] = 5000;
    sink.clear();
    services.screensShown.clear();
    library.calls.clear();
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Stopped);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, repeats);
    EXPECT_TRUE(library.calls.empty());
    ASSERT_EQ(services.screensShown.size(), 1u);
    EXPECT_EQ(services.screensShown[0], std::make_pair(2, 33));
}

TEST_F(InputValidationTest, AllStaticLoadTypesStopTheRun)
{
    app.stores.integers[CORVANE_I60_Nloadvar_mem] = app.stores.integers[CORVANE_I61_Nloadvar_bend] = app.stores.integers[CORVANE_I62_Nloadvar_press] = 0;
    app.stores.properties[CORVANE_P43_cyclic_factor] = "0";  // a faulty Loads box, never reached interactively
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Stopped);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text,
              "Error - All Load Types Specified as Static - Re-enter with at least 1 Load Type specified as Variable. "
              "QVCError#492");
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::None);
    EXPECT_EQ(sink.messages[0].title, "");
    EXPECT_EQ(services.screensShown.front().first, 2);

    sink.clear();
    app.AutoRunMode = true;
    run.RunCalculation();
    const QStringList errors = autoErrors();
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].endsWith("QVCError#492"));
    EXPECT_EQ(errors[1], "ERROR: Range scale factor must be greater than 0.");
}

// The progress dialog's Cancel while the checks let events run stops the run at the next check, with that
// check's screen in front and no message; a Cancel left from before the run does not count.
TEST_F(InputValidationTest, ACancelDuringTheChecksStopsTheRunAtTheNextCheck)
{
    struct Case {
        const char* what;
        int cancelAtPump;  // 0: a Cancel before the run
        RunOutcome outcome;
        std::size_t calls;
    };
    int pumps = 0;
    int cancelAt = -1;
    app.eventPump = [&] {
        if (++pumps == cancelAt) {
            run.requestCancel();
        }
    };
    for (const Case& c : {Case{"before the run", 0, RunOutcome::Completed, 5},
                          Case{"as the checks start", 1, RunOutcome::Stopped, 0},
                          Case{"in the first box's check", 2, RunOutcome::Stopped, 0}}) {
        pumps = 0;
        cancelAt = c.cancelAtPump;
        services.screensShown.clear();
        library.calls.clear();
        sink.clear();
        if (c.cancelAtPump == 0) {
            run.requestCancel();
        }
        EXPECT_EQ(run.RunCalculation(), c.outcome) << c.what;
        EXPECT_EQ(library.calls.size(), c.calls) << c.what;
        EXPECT_TRUE(sink.messages.isEmpty()) << c.what;
        if (c.outcome == RunOutcome::Stopped) {
            ASSERT_EQ(services.screensShown.size(), 1u) << c.what;
            EXPECT_EQ(services.screensShown[0].first, 1) << c.what;  // Geometry, at its first box
            EXPECT_GE(services.screensShown[0].second, 0) << c.what;
        }
    }
}

TEST_F(InputValidationTest, ResidualStressTableRowsAndOrder)
{
    app.AutoRunMode = true;
    app.stores.integers[CORVANE_I55_NResidual] = 1;  // through-wall residual stress: the table is in use
    GridTable& residual = app.grids[GridId::LoadResidualStressGrid];
    struct Case {
        std::initializer_list<std::initializer_list<const char*>> rows;
        const char* code;  // "" when the table passes
    };
    for (const Case& c : {Case{{{"0", "100"}}, "(QVC#010)"}, Case{{{"0", "100"}, {"1", "50"}}, ""},
                          Case{{{"0", "100"}, {"0.5", "80"}, {"0.5", "60"}}, "(QVC#014)"},
                          Case{{{"0", "100"}, {"0.5", "80"}, {"0.6", "60"}}, ""}}) {
        setCells(residual, c.rows);
        run.RunCalculation();
        if (*c.code) {
            EXPECT_TRUE(app.AUTOERROR.contains(c.code)) << app.AUTOERROR.toStdString();
        } else {
            EXPECT_EQ(app.AUTOERROR, "");
        }
    }
    residual.redim(100, 1);
    for (int r = 0; r <= 100; ++r) {
        residual.setCell(r, 0, QString::number(r / 100.0));
        residual.setCell(r, 1, "0");
    }
    run.RunCalculation();
    EXPECT_TRUE(app.AUTOERROR.startsWith("ERROR: Maximum values allowed in Stress Variation is 100.(QVC#012)\t"))
        << app.AUTOERROR.toStdString();

    // Interactively the own check stops the run with its titled message on the Loads screen.
    app.AutoRunMode = false;
    library.calls.clear();
    setCells(residual, {{"0", "100"}});
    run.RunCalculation();
    EXPECT_EQ(sink.texts().last(), "ERROR: At least two values required in Stress Variation.(QVC#010)");
    EXPECT_EQ(sink.messages.last().title, "Corvane User Input Error");
    EXPECT_EQ(app.LastValidationMessage, "ERROR: At least two values required in Stress Variation.(QVC#010)");
    EXPECT_TRUE(library.calls.empty());
}

TEST_F(InputValidationTest, CurveTablesRiseByTheirOwnColumns)
{
    app.AutoRunMode = true;
    app.stores.integers[CORVANE_I46_Nramos_ratchet] = 1;  // ratcheting curve given as a table
    app.stores.integers[CORVANE_I12_Nramos_service] = 1;  // service curve given as a table
    setCells(app.grids[GridId::RatchetingGrid], {{"100", "0.001"}, {"110", "0.001"}});
    setCells(app.grids[GridId::MaterialServiceGrid], {{"100", "0.001"}, {"110", "0.001"}});
    run.RunCalculation();
    const QStringList errors = autoErrors();
    ASSERT_EQ(errors.size(), 1) << app.AUTOERROR.toStdString();
    EXPECT_EQ(errors[0], "ERROR: Stress / Strain values must be in increasing order.(QVC#514)");

    // An empty table in use fails its row count.
    app.grids[GridId::MaterialServiceGrid].redim(-1, 1);
    run.RunCalculation();
    EXPECT_EQ(autoErrors().size(), 2) << app.AUTOERROR.toStdString();
}

TEST_F(InputValidationTest, CrackRowsGetTheirLabelsAndRatio)
{
    app.AutoRunMode = true;
    setCells(app.grids[GridId::InitCrackGrid], {{"2", "12.5", "", ""},
                                                {"2", "12.5", "", "FADPlt:10"},
                                                {"2", "12.5", "", "Weld A"},
                                                {"2", "5", "", ""},
                                                {"2", "8", "", ""}});
    run.RunCalculation();
    const GridTable& cracks = app.grids[GridId::InitCrackGrid];
    EXPECT_EQ(cracks.text(0, 3), "FADPlt:12.5");
    EXPECT_EQ(cracks.text(1, 3), "FADPlt:12.5");
    EXPECT_EQ(cracks.text(2, 3), "Weld A");
    EXPECT_EQ(cracks.text(3, 3), "");
    EXPECT_EQ(app.stores.properties[CORVANE_P63_height], "2");
    EXPECT_EQ(app.stores.properties[CORVANE_P64_twob], "8");
    EXPECT_EQ(app.AUTOERROR, "");

    // A ratio beyond the surface-flaw limit fails under code 52.
    setCells(app.grids[GridId::InitCrackGrid], {{"10", "8", "", ""}});
    run.RunCalculation();
    EXPECT_TRUE(app.AUTOERROR.contains("Aspect ratio")) << app.AUTOERROR.toStdString();
}

// A table cell's message names its row and column, on screen and in automatic mode.
TEST_F(InputValidationTest, ATableCellsMessageNamesItsRow)
{
    const QString refused = QStringLiteral(
        "Row 3, Cycles per Load Block (service): ERROR: Cycles per load block must be greater than 0.");
    app.grids[GridId::LoadServiceGrid].setCell(2, 6, QStringLiteral("0"));
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Stopped);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, refused);

    app.AutoRunMode = true;
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Stopped);
    EXPECT_EQ(autoErrors(), QStringList{refused});
    EXPECT_TRUE(run.CalculationMessages.startsWith(refused)) << run.CalculationMessages.toStdString();
    EXPECT_EQ(sink.messages.size(), 1);
}

// The crack table's commands keep it to 20 rows while FAD output is on; a scenario that holds more is
// refused at Calculate with the message, on screen and in automatic mode, before any case runs.
TEST_F(InputValidationTest, MoreThanTwentyFlawsWithFadOutputAreRefused)
{
    app.stores.integers[CORVANE_I04_NFAD_control] = 1;
    GridTable& cracks = app.grids[GridId::InitCrackGrid];
    const auto fillRows = [&cracks](int rows) {
        cracks.redim(rows - 1, 3);
        for (int r = 0; r < rows; ++r) {
            cracks.setCell(r, 0, QStringLiteral("2"));
            cracks.setCell(r, 1, QString::number(10 + r));
        }
    };
    fillRows(21);
    const QString message = QStringLiteral(
        "FAD Analysis requires no more than 20 values. The initial-crack table holds 21 rows: delete row 21, or "
        "switch FAD output off, and calculate again.");
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Stopped);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, message);
    ASSERT_EQ(services.screensShown.size(), 1u);
    EXPECT_EQ(services.screensShown[0].first, 1);
    EXPECT_TRUE(library.calls.empty());

    app.AutoRunMode = true;
    fillRows(23);
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Stopped);
    ASSERT_EQ(autoErrors().size(), 1) << app.AUTOERROR.toStdString();
    EXPECT_TRUE(autoErrors()[0].contains("holds 23 rows: delete rows 21 to 23,")) << app.AUTOERROR.toStdString();
    EXPECT_TRUE(library.calls.empty());

    // 20 rows, or FAD output off, pass.
    fillRows(20);
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Completed);
    EXPECT_EQ(app.AUTOERROR, "");
    fillRows(21);
    app.stores.integers[CORVANE_I04_NFAD_control] = 0;
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Completed);
}

// In automatic mode a warning, which no box shows, is collected in AUTOERROR after the run's checks and
// ends nothing: the cases run.
TEST_F(InputValidationTest, AutomaticModeCollectsWarningsAndRunsTheCases)
{
    app.AutoRunMode = true;
    app.stores.properties[2] = QStringLiteral("150000");  // elastic modulus (service) below the usual range
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Completed);
    EXPECT_EQ(library.calls.size(), 5u);
    ASSERT_EQ(autoErrors().size(), 1) << app.AUTOERROR.toStdString();
    EXPECT_TRUE(autoErrors()[0].startsWith("WARNING: Elastic modulus lies outside the usual range"));
    EXPECT_TRUE(sink.messages.isEmpty());

    // With an error beside it the run stops, and both are kept.
    app.stores.properties[CORVANE_P06_sy] = "-5";
    EXPECT_EQ(run.RunCalculation(), RunOutcome::Stopped);
    EXPECT_EQ(autoErrors().size(), 2) << app.AUTOERROR.toStdString();
    EXPECT_TRUE(app.AUTOERROR.startsWith("ERROR: Yield stress must be greater than 0.\t"));
}

}  // namespace
