// The bundled example scenarios calculate through the real library with every input check on: no
// message, one record per case, finite results of the kind each option gives, and the calculated
// scenario reads back with its results and writes the same bytes.
#include "calc_fixture.hpp"
#include "corvane.h"
#include "gui/model/scenario_test_support.hpp"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

#include "model/numbers.hpp"
#include "model/scenario_file.hpp"
#include "model/variables_table.hpp"

using namespace corvane;

namespace {

struct ExampleRun {
    const char* file;
    int cases;
};

const ExampleRun kRuns[] = {
    {"option1_fatigue_life.qvr", 4},
    {"option3_critical_size.qvr", 4},
    {"option5_final_size.qvr", 4},
    {"option8_allowable_flaw.qvr", 3},
    {"option7_reeling_final_size.qvr", 5},
    {"option11_ratcheting_final_size.qvr", 4},
    {"option15_tearing_final_size.qvr", 4},
    {"option6_installation_final_size.qvr", 4},
    {"option13_instability_critical_size.qvr", 4},
    {"option14_load_capacity.qvr", 4},
};

// One bundled scenario read and calculated through the real library in automatic mode.
class ExampleCalculation {
protected:
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    bool read(const char* file)
    {
        app.lookup = corvane_test::openBuiltLookup();
        if (!app.lookup) return false;
        LoadVariablesTable(app);
        return ReadScenarioFile(app, QStringLiteral(CORVANE_SOURCE_DIR "/data/examples/") + QLatin1String(file));
    }

    RunOutcome calculate()
    {
        app.AutoRunMode = true;
        app.DataChanged = 0;
        SharedCorvaneLibrary library({QFileInfo(QStringLiteral(CORVANE_SHARED_LIBRARY_PATH)).absolutePath()});
        CalculationRun run(app, library, services);
        run.setFadFolder(tmp.path());
        return run.RunCalculation();
    }

    RecordingMessageSink sink;
    AppState app{sink};
    corvane_test::RecordingServices services;
    QTemporaryDir tmp;
};

class ExamplesRun : public ExampleCalculation, public ::testing::TestWithParam<ExampleRun> {
protected:
    // Option 13's outputs 25 and 26 are the tears from the critical initial flaw to the flaw at
    // instability (in height, and at each length tip), and the results table names them so.
    void expectTearColumnsHoldTheTears() const
    {
        for (int i = 1; i <= app.OutputRecordCount; ++i) {
            const auto& o = app.results.OutputRecord[i].OUTPUTS;
            EXPECT_GT(o[CORVANE_O25_a1tear - 1], 0.0) << "record " << i;
            EXPECT_NEAR(o[CORVANE_O25_a1tear - 1], o[CORVANE_O20_a1Inst - 1] - o[CORVANE_O10_a1crit - 1], 1e-9);
            EXPECT_NEAR(2.0 * o[CORVANE_O26_a2tear - 1], o[CORVANE_O21_a2Inst - 1] - o[CORVANE_O11_a2crit - 1], 1e-9);
        }
        const auto rows = app.lookup->select(
            QStringLiteral("SELECT ColumnHeader, DisplayValue FROM ResultsTable WHERE Option = '13,' AND nCode = 3"));
        ASSERT_TRUE(rows);
        QStringList headers;
        for (const LookupRecord& row : *rows) {
            const QString shown = row.text(QStringLiteral("DisplayValue"));
            if (shown == QLatin1String("Outputs(25)") || shown == QLatin1String("Outputs(26)"))
                headers << row.text(QStringLiteral("ColumnHeader"));
        }
        EXPECT_EQ(headers, (QStringList{"Tear in Height at Instability", "Tear at Length Tip at Instability"}));
    }

    // The worked example shows ductile instability: at least three flaws tear stably to instability with
    // no stop, well inside the depth limit of the solutions (0.825 t) and the J-R curve's valid tear, so
    // that neither limit sets the critical size.
    void expectInstabilityInsideTheLimits() const
    {
        const double wall = leadingNumber(app.stores.properties[CORVANE_P67_www]);
        const double validTear = leadingNumber(app.stores.properties[CORVANE_P202_damax_ratchet]);
        int inside = 0;
        for (int i = 1; i <= app.OutputRecordCount; ++i) {
            const ResultsRecord& r = app.results.OutputRecord[i];
            inside += r.LSTOP == 0 && r.LFLAG[0] == 0 && r.OUTPUTS[CORVANE_O20_a1Inst - 1] < 0.9 * 0.825 * wall &&
                      r.OUTPUTS[CORVANE_O25_a1tear - 1] < 0.9 * validTear;
        }
        EXPECT_GE(inside, 3);
    }
};

TEST_P(ExamplesRun, CalculateThroughTheLibraryWithFiniteResults)
{
    const ExampleRun& e = GetParam();
    ASSERT_TRUE(read(e.file));
    ASSERT_EQ(calculate(), RunOutcome::Completed) << app.AUTOERROR.toStdString();
    EXPECT_TRUE(app.AUTOERROR.isEmpty()) << app.AUTOERROR.toStdString();
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.texts().join(u'\n').toStdString();
    ASSERT_EQ(app.OutputRecordCount, e.cases);
    const ValueStores& s = app.stores;
    const double wall = leadingNumber(s.properties[CORVANE_P67_www]);
    const double height = leadingNumber(s.properties[CORVANE_P63_height]);
    for (int i = 1; i <= app.OutputRecordCount; ++i) {
        const ResultsRecord& r = app.results.OutputRecord[i];
        for (double v : r.OUTPUTS) {
            ASSERT_TRUE(std::isfinite(v)) << e.file << " record " << i;
        }
        switch (s.integers[CORVANE_I02_ioption]) {
        case 1:  // service life in periods
            EXPECT_GT(r.LIFE[0], 0) << "record " << i;
            break;
        case 3:  // critical height above the initial one, within the solutions' 0.825 t
            EXPECT_GT(r.OUTPUTS[CORVANE_O10_a1crit - 1], height) << "record " << i;
            EXPECT_LE(r.OUTPUTS[CORVANE_O10_a1crit - 1], 0.825 * wall + 1e-9) << "record " << i;
            break;
        case 5:  // final sizes not below the initial ones
            EXPECT_GE(r.OUTPUTS[CORVANE_O07_a1ser - 1], r.OUTPUTS[CORVANE_O12_height - 1]) << "record " << i;
            EXPECT_GE(r.OUTPUTS[CORVANE_O08_a2ser - 1], r.OUTPUTS[CORVANE_O13_twob - 1]) << "record " << i;
            break;
        case 8: {  // the allowable initial height
            const double allowable = r.OUTPUTS[CORVANE_O12_height - 1];
            EXPECT_GE(allowable, 0.001 * wall) << "record " << i;
            EXPECT_LE(allowable, 0.825 * wall + 1e-9) << "record " << i;
            break;
        }
        case 7:  // the flaw after reeling, not smaller than the initial one
            EXPECT_GE(r.OUTPUTS[CORVANE_O01_a1reel - 1], r.OUTPUTS[CORVANE_O12_height - 1]) << "record " << i;
            EXPECT_GE(r.OUTPUTS[CORVANE_O02_a2reel - 1], r.OUTPUTS[CORVANE_O13_twob - 1]) << "record " << i;
            break;
        case 11:  // the flaw after ratcheting
            EXPECT_GE(r.OUTPUTS[CORVANE_O14_a1ratchet - 1], r.OUTPUTS[CORVANE_O12_height - 1]) << "record " << i;
            break;
        case 6:  // each phase leaves the flaw no smaller than the phase before
            EXPECT_GE(r.OUTPUTS[CORVANE_O01_a1reel - 1], r.OUTPUTS[CORVANE_O12_height - 1]) << "record " << i;
            EXPECT_GE(r.OUTPUTS[CORVANE_O04_a1install - 1], r.OUTPUTS[CORVANE_O01_a1reel - 1]) << "record " << i;
            EXPECT_GE(r.OUTPUTS[CORVANE_O07_a1ser - 1], r.OUTPUTS[CORVANE_O04_a1install - 1]) << "record " << i;
            break;
        case 13:  // the critical initial height tears to the height at instability, within 0.825 t
            EXPECT_GE(r.OUTPUTS[CORVANE_O10_a1crit - 1], r.OUTPUTS[CORVANE_O12_height - 1]) << "record " << i;
            EXPECT_GE(r.OUTPUTS[CORVANE_O20_a1Inst - 1], r.OUTPUTS[CORVANE_O10_a1crit - 1]) << "record " << i;
            EXPECT_LE(r.OUTPUTS[CORVANE_O20_a1Inst - 1], 0.825 * wall + 1e-9) << "record " << i;
            break;
        case 14: {  // both factors true solutions: stable tearing between them to a maximum of the factor
            const double init = r.OUTPUTS[CORVANE_O23_Xload_init - 1], crit = r.OUTPUTS[CORVANE_O24_Xload_crit - 1];
            const double tear = r.OUTPUTS[CORVANE_O41_Ainst - 1] - r.OUTPUTS[CORVANE_O38_Acrit - 1];
            EXPECT_EQ(r.LSTOP, 0) << "record " << i;
            EXPECT_EQ(r.LFLAG[0], 0) << "record " << i;  // neither at initiation nor on a search status
            EXPECT_GT(init, 0.0) << "record " << i;
            EXPECT_GT(crit, init) << "record " << i;
            EXPECT_GT(tear, 0.1) << "record " << i;  // a tear that matters, in mm
            // A factor still rising where the J-R curve ends stops the scan just short of the curve's valid
            // tear: that factor is the curve's limit, not instability.
            EXPECT_LT(tear, 0.9 * leadingNumber(s.properties[CORVANE_P202_damax_ratchet])) << "record " << i;
            // The factor is not the search's bound (2.5 times the yield stress): the scaled axial stress
            // stays below the tensile strength.
            EXPECT_LT(r.OUTPUTS[CORVANE_O35_Crit_mem_stress - 1],
                      leadingNumber(s.properties[CORVANE_P206_ult_ratchet])) << "record " << i;
            break;
        }
        case 15:  // the flaw after stable tearing
            EXPECT_GE(r.OUTPUTS[CORVANE_O25_a1tear - 1], r.OUTPUTS[CORVANE_O12_height - 1]) << "record " << i;
            break;
        default:
            FAIL() << "an example of option " << s.integers[CORVANE_I02_ioption];
        }
    }
    if (s.integers[CORVANE_I02_ioption] == 13) {
        expectTearColumnsHoldTheTears();
        expectInstabilityInsideTheLimits();
    }

    // The calculated scenario, saved, reads back with its results and writes the same bytes.
    app.PGMVERSION = programVersionText();
    const QString saved = tmp.filePath(QStringLiteral("calculated.qvr"));
    ASSERT_TRUE(WriteScenarioFile(app, saved));
    AppState reread(sink);
    ASSERT_TRUE(ReadScenarioFile(reread, saved));
    EXPECT_EQ(reread.OutputRecordCount, e.cases);
    EXPECT_FALSE(reread.ReCalcLbl);
    reread.PGMVERSION = app.PGMVERSION;
    const QString again = tmp.filePath(QStringLiteral("again.qvr"));
    ASSERT_TRUE(WriteScenarioFile(reread, again));
    // Only the leading blanks of carried values (numbers in their printed form) are not read back.
    const QByteArray expected =
        QString::fromLatin1(bytes(saved))
            .replace(QRegularExpression(QStringLiteral("(OUTPUTREC_CARRYVALUE:\\d+ = ) +")), QStringLiteral("\\1"))
            .toLatin1();
    EXPECT_EQ(bytes(again), expected) << corvane_test::firstDifference(bytes(again), expected);
}

INSTANTIATE_TEST_SUITE_P(Bundled, ExamplesRun, ::testing::ValuesIn(kRuns));

// Load capacity of the example girth weld's flaws: the load factor scales the axial force of the data set.
class LoadCapacityRun : public ExampleCalculation, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(read("option15_tearing_final_size.qvr"));
        ValueStores& s = app.stores;
        s.integers[CORVANE_I02_ioption] = 14;
        s.VARIDX = {95, 98, 99};  // the flaw table, no secondary variable, the load factor
    }
};

TEST_F(LoadCapacityRun, AxialForceVariableGivesFiniteLoadFactors)
{
    // As welded, the residual stress alone carries J past 1 % of the toughness: the factors at the start
    // of tearing only seed the tearing scans and must not end the case.
    app.stores.integers[CORVANE_I60_Nloadvar_mem] = 1;
    app.stores.integers[CORVANE_I61_Nloadvar_bend] = 0;
    for (std::int16_t form : {0, 1}) {  // the J-R curve bilinear and as a power law
        app.stores.integers[CORVANE_I45_Npowerlaw_ratchet] = form;
        calculate();
        ASSERT_TRUE(app.AUTOERROR.isEmpty()) << app.AUTOERROR.toStdString();
        ASSERT_EQ(app.OutputRecordCount, 4);
        for (int i = 1; i <= 4; ++i) {
            const ResultsRecord& r = app.results.OutputRecord[i];
            const double init = r.OUTPUTS[CORVANE_O23_Xload_init - 1], crit = r.OUTPUTS[CORVANE_O24_Xload_crit - 1];
            EXPECT_TRUE(std::isfinite(init) && init > 0.0) << "J-R form " << form << " record " << i;
            EXPECT_TRUE(std::isfinite(crit) && crit > 0.0) << "J-R form " << form << " record " << i;
            // At the instability load the axial stress is the data set's 350 MPa times the factor.
            EXPECT_DOUBLE_EQ(r.OUTPUTS[CORVANE_O35_Crit_mem_stress - 1], 350.0 * crit) << "record " << i;
            // Stable tearing to instability carries more than the load at initiation.
            if (r.LFLAG[0] == 0) {
                EXPECT_GT(crit, init) << "J-R form " << form << " record " << i;
            }
        }
        // Deeper flaws of the same length start to tear at lower loads.
        for (int i = 1; i < 4; ++i)
            EXPECT_GT(app.results.OutputRecord[i].OUTPUTS[CORVANE_O23_Xload_init - 1],
                      app.results.OutputRecord[i + 1].OUTPUTS[CORVANE_O23_Xload_init - 1]);
    }
}

TEST_F(LoadCapacityRun, VariableLoadTypeWithoutStressIsRefusedByName)
{
    // As saved: only the pipe bend, which carries 0 MPa, is variable.
    ASSERT_EQ(app.stores.integers[CORVANE_I61_Nloadvar_bend], 1);
    calculate();
    const QString said = app.AUTOERROR + sink.texts().join(u'\n');
    EXPECT_TRUE(said.contains(QLatin1String("the load factor has no load to scale"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QLatin1String("not a finite number"))) << said.toStdString();
}

}  // namespace
