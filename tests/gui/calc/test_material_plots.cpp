// The Material screen's curve plots through the built library: stress-strain curves (a Ramberg-Osgood
// curve as the 99 points 1..99, an empty tabular curve, a refused modulus, a table longer than the working
// arrays), J-R curves and their toughness families, and da/dN laws with their threshold families.
#include "calc_fixture.hpp"
#include "corvane.h"

#include "calc/material_plots.hpp"

#include <QFileInfo>

namespace corvane_test {
namespace {

class MaterialPlotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.lookup = openBuiltLookup();
        ASSERT_TRUE(app.lookup);
        app.EchoFlag = 1;
    }

    // The service curve of button 10: E, coefficient, exponent, yield.
    void setServiceCurve(std::int16_t definition, const char* modulus)
    {
        app.stores.integers[CORVANE_I12_Nramos_service] = definition;
        app.stores.properties[CORVANE_P02_elmod] = QString::fromLatin1(modulus);
        app.stores.properties[CORVANE_P03_beta] = u"1"_qs;
        app.stores.properties[CORVANE_P04_gamma] = u"10"_qs;
        app.stores.properties[CORVANE_P05_sigo] = u"50"_qs;
    }

    const GridTable& scratch() const { return app.grids[GridId::ScratchGrid]; }

    RecordingMessageSink sink;
    AppState app{sink};
    SharedCorvaneLibrary library{{QFileInfo(QStringLiteral(CORVANE_SHARED_LIBRARY_PATH)).absolutePath()}};
};

TEST_F(MaterialPlotTest, ARambergOsgoodCurveIsPlottedFromItsSecondPoint)
{
    setServiceCurve(0, "30000");
    app.grids[GridId::ScratchGrid] = GridTable(100, 4);  // a family plotted before
    app.grids[GridId::ScratchGrid].setCell(0, 0, u"Min Toughness (100)"_qs);
    const auto plot = BuildStressStrainPlot(app, library, 10);
    ASSERT_TRUE(plot);
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(plot->axisMode, 0);
    EXPECT_EQ(plot->xTitle, u"True Plastic Strain"_qs);
    EXPECT_EQ(plot->yTitle, u"True Stress (ksi)"_qs);
    EXPECT_EQ(plot->subTitle, u"True Stress-Strain Curve"_qs);
    ASSERT_EQ(scratch().rowCount(), 100);
    ASSERT_EQ(scratch().columnCount(), 2);
    EXPECT_TRUE(scratch().text(0, 0).isEmpty());
    EXPECT_TRUE(scratch().text(0, 1).isEmpty());
    EXPECT_NEAR(scratch().cell(99, 1).toDouble(), 80.7027, 5e-5);
    for (int r = 2; r <= 99; ++r) {
        EXPECT_GT(scratch().cell(r, 0).toDouble(), scratch().cell(r - 1, 0).toDouble()) << r;
    }
    EXPECT_FALSE(BuildStressStrainPlot(app, library, 1));  // a J-R button, not a stress-strain one
}

TEST_F(MaterialPlotTest, RefusedCurvesAreReportedAndNothingIsPlotted)
{
    // A tabular curve with no points: the library is not asked.
    setServiceCurve(1, "30000");
    FakeLibrary absent;
    EXPECT_FALSE(BuildStressStrainPlot(app, absent, 10));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, u"Points must be entered in the grid before plotting.  Error# CBC010"_qs);

    // A zero modulus: the calculator's own text.
    sink.clear();
    setServiceCurve(0, "0");
    EXPECT_FALSE(BuildStressStrainPlot(app, library, 10));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].text.startsWith(app.lookup->findFlagCode(10001)->text(u"Description"_qs)));
    EXPECT_EQ(sink.messages[0].title, u"Corvane Stress-Strain Curve Results"_qs);

    // A tabular curve of 150 rows (an edited file): 101 points copied, the true count refused (code 11).
    sink.clear();
    setServiceCurve(1, "30000");
    GridTable& table = app.grids[GridId::MaterialServiceGrid];
    table = GridTable(150, 2);
    for (int r = 0; r < 150; ++r) {
        table.setCell(r, 0, QString::number(100 + r));
        table.setCell(r, 1, QString::number(0.001 * r));
    }
    EXPECT_FALSE(BuildStressStrainPlot(app, library, 10));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].text.startsWith(app.lookup->findFlagCode(10011)->text(u"Description"_qs)));
}

TEST_F(MaterialPlotTest, AReelingGrowthLawIsPlottedOnLogarithmicAxes)
{
    app.stores.properties[CORVANE_P21_Ahigh] = u"1e-8"_qs;
    app.stores.properties[CORVANE_P22_exphigh] = u"3"_qs;
    const auto plot = BuildGrowthRatePlot(app, library, 30);
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->axisMode, -2);
    EXPECT_EQ(plot->xTitle, u"Delta K (ksi in^0.5)"_qs);
    EXPECT_EQ(plot->yTitle, u"da/dN (inch/cycle)"_qs);
    EXPECT_EQ(plot->subTitle, u"Reeling Fatigue da/dN Curve"_qs);
    ASSERT_EQ(scratch().rowCount(), 100);
    EXPECT_TRUE(scratch().text(0, 0).isEmpty());
    EXPECT_DOUBLE_EQ(scratch().cell(9, 0).toDouble(), 10.0);
    EXPECT_NEAR(scratch().cell(9, 1).toDouble() / 1e-5, 1.0, 1e-9);
    EXPECT_NEAR(scratch().cell(99, 1).toDouble() / 1e-2, 1.0, 1e-9);

    app.stores.properties[CORVANE_P22_exphigh] = u"0"_qs;  // a refused exponent: the calculator's report
    EXPECT_FALSE(BuildGrowthRatePlot(app, library, 30));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].title, u"Corvane Fatigue Crack Growth Rate Results"_qs);
}

TEST_F(MaterialPlotTest, AServiceThresholdThatIsASensitivityVariableGivesAFamily)
{
    app.stores.integers[CORVANE_I01_munits] = 1;  // Metric
    int column = 23;
    for (const char* text : {"5", "1e-12", "1e-9", "5", "3"}) {
        app.stores.properties[static_cast<std::size_t>(column++)] = QString::fromLatin1(text);
    }
    // The frame's own threshold: one curve, all 100 points, zero below the threshold.
    auto plot = BuildGrowthRatePlot(app, library, 11);
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->xTitle, u"Delta K (MPa m^0.5)"_qs);
    EXPECT_EQ(plot->yTitle, u"da/dN (mm/cycle)"_qs);
    EXPECT_EQ(plot->subTitle, u"Service Fatigue da/dN Curve"_qs);
    ASSERT_EQ(scratch().columnCount(), 2);
    EXPECT_EQ(scratch().text(0, 0), u"da/dN"_qs);  // the curve's legend
    EXPECT_EQ(scratch().cell(4, 1).toDouble(), 0.0);  // DeltaK 4
    EXPECT_DOUBLE_EQ(scratch().cell(100, 0).toDouble(), 100.0);

    // The threshold as primary variable from 2 to 5: two curves with their legends.
    app.stores.VARIDX = {7, 999, 0};
    app.VarCodeByIdx[7] = 8;
    app.stores.PIMINMAX = {u"2"_qs, u"5"_qs, QString()};
    plot = BuildGrowthRatePlot(app, library, 11);
    ASSERT_TRUE(plot);
    ASSERT_EQ(scratch().columnCount(), 4);
    EXPECT_EQ(scratch().text(0, 0), u"Dkthresh (2)"_qs);
    EXPECT_EQ(scratch().text(0, 3), u"da/dN Dkthresh (5)"_qs);
    EXPECT_GT(scratch().cell(3, 1).toDouble(), 0.0);  // DeltaK 3 above the first threshold only
    EXPECT_EQ(scratch().cell(3, 3).toDouble(), 0.0);

    // The threshold as secondary variable with three values.
    sink.clear();
    app.stores.VARIDX = {2, 7, 0};
    app.VarCodeByIdx[2] = 1;
    app.stores.SivSlotRange = {1, 1};
    app.stores.SECONDARYVAL[1][0] = u"1"_qs;
    app.stores.SECONDARYVAL[1][1] = u"2"_qs;
    app.stores.SECONDARYVAL[1][2] = u"3"_qs;
    app.stores.NUM2NDVALS = 0;
    EXPECT_FALSE(BuildGrowthRatePlot(app, library, 11));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, u"No secondary values defined, unable to show table."_qs);
    app.stores.NUM2NDVALS = 3;
    ASSERT_TRUE(BuildGrowthRatePlot(app, library, 11));
    ASSERT_EQ(scratch().columnCount(), 6);
    EXPECT_EQ(scratch().text(0, 4), u"Dkthresh (3)"_qs);

    // An empty primary maximum stops before any call.
    sink.clear();
    app.stores.VARIDX = {7, 999, 0};
    app.stores.PIMINMAX = {u"2"_qs, QString(), QString()};
    FakeLibrary absent;
    EXPECT_FALSE(BuildGrowthRatePlot(app, absent, 11));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, u"Primary Variable values undefined, unable to show table."_qs);
}

// Records the J-R calls, answers each with J = toughness at every point, and refuses the call numbered
// `refuseCall` with code 5.
class JRLibrary : public FakeLibrary {
public:
    std::vector<JRCurveCall> jrCalls;
    std::size_t refuseCall = 0;

    void JR_curve_v3(std::int32_t, std::int32_t& numerr, std::int32_t* errCodes, JRCurveCall& call) override
    {
        jrCalls.push_back(call);
        numerr = jrCalls.size() == refuseCall ? 1 : 0;
        errCodes[0] = 0;
        errCodes[1] = 5;
        if (numerr == 0) {
            for (std::size_t r = 0; r < call.jr.size(); ++r) {
                call.deltaTear[r] = 0.001 * static_cast<double>(r);
                call.jr[r] = call.toughness;
            }
        }
    }
};

// The English bilinear constants of a J-R button: Kmat 100, E 30000, Poisson 0.3, yield 60, dJ/da 10,
// saturation tear length 0.09, power-law coefficient 1 and exponent 0.5 (checked whatever the form).
void setJRConstants(AppState& app, const JRButton& b)
{
    const std::pair<int, const char*> constants[] = {{b.poissonElement, "0.3"},   {b.modulusElement, "30000"},
                                                     {b.yieldElement, "60"},      {b.toughnessElement, "100"},
                                                     {b.slopeElement, "10"},      {b.tearElement, "0.09"},
                                                     {b.coefficientElement, "1"}, {b.exponentElement, "0.5"}};
    for (const auto& [element, text] : constants) {
        app.stores.properties[static_cast<std::size_t>(element)] = QString::fromLatin1(text);
    }
}

class JRPlotTest : public MaterialPlotTest {
protected:
    // The J-R plot of `button` ends with `message` alone and asks nothing of the library.
    void expectStopBeforeTheLibrary(int button, const char* message)
    {
        sink.clear();
        JRLibrary recording;
        EXPECT_FALSE(BuildJRPlot(app, recording, button));
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].text, QString::fromLatin1(message));
        EXPECT_TRUE(recording.jrCalls.empty());
    }
};

TEST_F(JRPlotTest, EachJRButtonPlotsItsOwnCurve)
{
    for (const int button : {1, 24, 17, 34, 39, 56, 54, 57}) {
        sink.clear();
        app.stores.properties.fill(QString());
        const JRButton* b = jrButton(button);
        ASSERT_TRUE(b) << button;
        setJRConstants(app, *b);
        const auto plot = BuildJRPlot(app, library, button);
        ASSERT_TRUE(plot) << button << ' ' << sink.messages.value(0).text.toStdString();
        EXPECT_EQ(plot->axisMode, 0);
        EXPECT_EQ(plot->xTitle, u"Tear Length"_qs);
        EXPECT_EQ(plot->yTitle, u"JR Value"_qs);
        EXPECT_EQ(plot->subTitle, u"JR Curve"_qs);
        ASSERT_EQ(scratch().rowCount(), 100);
        ASSERT_EQ(scratch().columnCount(), 2);
        EXPECT_EQ(scratch().text(0, 0), u"JR Curve"_qs);
        for (int r = 92; r <= 99; ++r) {  // saturated beyond the saturation tear length
            EXPECT_NEAR(scratch().cell(r, 1).toDouble(), 1.17806, 5e-6) << button << ' ' << r;
        }
        for (int r = 2; r <= 99; ++r) {
            EXPECT_GT(scratch().cell(r, 0).toDouble(), scratch().cell(r - 1, 0).toDouble()) << button << ' ' << r;
        }
    }
    EXPECT_FALSE(jrButton(10));
    EXPECT_FALSE(BuildJRPlot(app, library, 10));  // a stress-strain button
}

TEST_F(JRPlotTest, AToughnessRangeGivesMinimumAndMaximumCurvesOnTheSteppingButtons)
{
    app.stores.VARIDX = {7, 999, 0};
    app.VarCodeByIdx[7] = 9;
    app.stores.PIMINMAX = {u"100"_qs, u"200"_qs, QString()};
    setJRConstants(app, *jrButton(24));
    app.stores.properties[CORVANE_P34_tough_reel] = u"150"_qs;
    ASSERT_TRUE(BuildJRPlot(app, library, 24));
    ASSERT_EQ(scratch().columnCount(), 4);
    EXPECT_EQ(scratch().text(0, 0), u"Min Toughness (100)"_qs);
    EXPECT_EQ(scratch().text(0, 2), u"Max Toughness (200)"_qs);
    EXPECT_LT(scratch().cell(99, 1).toDouble(), scratch().cell(99, 3).toDouble());
    EXPECT_EQ(app.stores.properties[CORVANE_P34_tough_reel], u"150"_qs);

    // The recorded toughness of each curve; the clad buttons take no family.
    struct Case {
        int button;
        std::vector<double> toughness;
    };
    for (const Case& c : {Case{56, {100, 200}}, Case{1, {100, 200}}, Case{17, {150}}, Case{57, {150}}}) {
        JRLibrary recording;
        setJRConstants(app, *jrButton(c.button));
        app.stores.properties[static_cast<std::size_t>(jrButton(c.button)->toughnessElement)] = u"150"_qs;
        ASSERT_TRUE(BuildJRPlot(app, recording, c.button)) << c.button;
        ASSERT_EQ(recording.jrCalls.size(), c.toughness.size()) << c.button;
        for (std::size_t i = 0; i < c.toughness.size(); ++i) {
            EXPECT_EQ(recording.jrCalls[i].toughness, c.toughness[i]) << c.button;
            EXPECT_EQ(recording.jrCalls[i].pois, 0.3) << c.button;
        }
        if (c.toughness.size() == 1) {
            EXPECT_EQ(scratch().text(0, 0), u"JR Curve"_qs);
            EXPECT_EQ(scratch().columnCount(), 2);  // no label of an earlier family left over
        }
    }

    // An empty maximum stops before any call.
    app.stores.PIMINMAX[1].clear();
    expectStopBeforeTheLibrary(24, "Primary Variable values undefined, unable to plot.");
}

TEST_F(JRPlotTest, SecondaryJRValuesStepTheConstantsOfTheCurvesOwnForm)
{
    app.stores.VARIDX = {2, 7, 0};
    app.VarCodeByIdx[2] = 1;
    app.VarCodeByIdx[7] = 9;
    app.stores.SivSlotRange = {0, 3};
    app.stores.NUM2NDVALS = 3;
    for (std::size_t slot = 0; slot < 4; ++slot) {
        app.stores.SivDescriptions[slot] = u"D"_qs + QString::number(slot);
        for (std::size_t v = 0; v < 3; ++v) {
            app.stores.SECONDARYVAL[slot][v] = QString::number(10 * (slot + 1) + v);
        }
    }
    // Slot 2 steps the coefficient of a power-law curve, else the slope: by the button's own form, whatever
    // the other page's form.
    struct Case {
        int button;
        std::int16_t reelingForm, ratchetingForm;
        bool coefficient;
    };
    for (const Case& c : {Case{1, 1, 0, true}, Case{24, 0, 1, false}, Case{39, 1, 0, false}, Case{56, 0, 1, true}}) {
        const JRButton& b = *jrButton(c.button);
        setJRConstants(app, b);
        app.stores.integers[CORVANE_I14_Npowerlaw] = c.reelingForm;
        app.stores.integers[CORVANE_I45_Npowerlaw_ratchet] = c.ratchetingForm;
        JRLibrary recording;
        ASSERT_TRUE(BuildJRPlot(app, recording, c.button)) << c.button;
        ASSERT_EQ(recording.jrCalls.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const JRCurveCall& call = recording.jrCalls[i];
            EXPECT_EQ(call.toughness, 20 + i) << c.button;  // slot 1 after slot 0
            EXPECT_EQ(c.coefficient ? call.coefJR : call.aj1, 30 + i) << c.button;
            EXPECT_EQ(c.coefficient ? call.aj1 : call.coefJR, c.coefficient ? 10 : 1) << c.button;
            EXPECT_EQ(call.expJR, 40 + i) << c.button;
            EXPECT_EQ(scratch().text(0, 2 * static_cast<int>(i)),
                      u"D0 (%1) D1 (%2) D2 (%3) D3 (%4)"_qs.arg(10 + i).arg(20 + i).arg(30 + i).arg(40 + i));
        }
        EXPECT_EQ(scratch().cell(1, 5).toDouble(), 22);  // the third curve's J
    }

    app.stores.NUM2NDVALS = 0;
    expectStopBeforeTheLibrary(1, "No secondary values defined, unable to plot.");
}

TEST_F(JRPlotTest, ARefusedJRCurveIsReportedAndNothingIsPlotted)
{
    setJRConstants(app, *jrButton(17));
    app.stores.properties[CORVANE_P107_E_reel_clad] = u"0"_qs;  // E
    EXPECT_FALSE(BuildJRPlot(app, library, 17));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, app.lookup->findFlagCode(11003)->text(u"Description"_qs) + u"\r\n"_qs);
    EXPECT_EQ(sink.messages[0].title, u"Corvane J-R Curve Results"_qs);

    // A refusal on the second of three curves: only the report.
    sink.clear();
    app.stores.VARIDX = {2, 7, 0};
    app.VarCodeByIdx[7] = 9;
    app.stores.SivSlotRange = {1, 1};
    app.stores.NUM2NDVALS = 3;
    JRLibrary recording;
    recording.refuseCall = 2;
    setJRConstants(app, *jrButton(39));
    EXPECT_FALSE(BuildJRPlot(app, recording, 39));
    EXPECT_EQ(recording.jrCalls.size(), 2u);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, app.lookup->findFlagCode(11005)->text(u"Description"_qs) + u"\r\n"_qs);
}

}  // namespace
}  // namespace corvane_test
