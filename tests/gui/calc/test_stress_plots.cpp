// The Loads screen's through-wall stress plots: a profile table plotted as it stands, the weld-detail
// profile through a recording library (row counts, the screen's own table checks, the arguments passed,
// the error report) and through the built library.
#include "calc_fixture.hpp"
#include "corvane.h"

#include "calc/stress_plots.hpp"

#include <QFileInfo>

#include <cmath>

namespace corvane_test {
namespace {

// Records the through-wall calls and answers with scripted codes or profiles.
class ProfileLibrary : public FakeLibrary {
public:
    // Copied on entry, before an output is written, so a test can check the arguments after
    // BuildThroughWallStressPlot has returned.
    std::vector<WeldScfsCall> profileCalls;
    std::vector<std::int32_t> codes;  // failed checks to report

    void weldscfs_v4(std::int32_t, std::int32_t& numerr, std::int32_t* errCodes, WeldScfsCall& call) override
    {
        profileCalls.push_back(call);
        // The codes go in from element 1 and element 0 is set to 0: with codes {66, 6}, numerr is
        // 2 and errCodes starts 0, 66, 6.
        numerr = static_cast<std::int32_t>(codes.size());
        errCodes[0] = 0;
        for (std::size_t k = 0; k < codes.size(); ++k) {
            errCodes[k + 1] = codes[k];
        }
        // A refused call leaves the three output arrays as they came, so a profile shown after it
        // could not be the one scripted below.
        if (!codes.empty()) {
            return;
        }
        // One hundred points with x running from 0 to 99/99 = 1. The two stresses start at 1000
        // and 2000, so one value tells both the profile and the point: the last point is 1099 for
        // the membrane and 2099 for the pipe bend.
        for (int j = 0; j < 100; ++j) {
            call.xtOut[static_cast<std::size_t>(j)] = j / 99.0;
            call.smembraneOut[static_cast<std::size_t>(j)] = 1000 + j;
            call.spipebendOut[static_cast<std::size_t>(j)] = 2000 + j;
        }
    }
};

// Each test starts from a fresh state, an empty message list and a library that succeeds. The
// lookup is not opened here, so a test that expects the text of a code has to open it first.
class StressPlotTest : public ::testing::Test {
protected:
    // `rows` rows of (x, stress) texts.
    static GridTable profile(std::initializer_list<const char*> xs)
    {
        GridTable table(static_cast<int>(xs.size()), 2);
        int r = 0;
        for (const char* x : xs) {
            table.setCell(r, 0, QString::fromLatin1(x));
            // Stresses are 10, 20, 30 and so on by row, so a value found later names the row it
            // came from: 30 can only be the third.
            table.setCell(r, 1, QString::number(10 * (r + 1)));
            ++r;
        }
        return table;
    }

    // x rises evenly from 0 to 1 while the stress falls from 1 to 0. The divisor is held at 1 or
    // more, so a single row gives (0, 1) instead of dividing by zero, and no rows give an empty
    // table. QString::number keeps six significant digits: with four rows, the second x is the
    // text "0.333333".
    static GridTable evenProfile(int rows)
    {
        GridTable table(rows, 2);
        for (int r = 0; r < rows; ++r) {
            table.setCell(r, 0, QString::number(r / double(std::max(rows - 1, 1))));
            table.setCell(r, 1, QString::number(1.0 - r / double(std::max(rows - 1, 1))));
        }
        return table;
    }

    // Weld details for both unit profiles and three valid profile tables.
    void useWeldDetails()
    {
        app.stores.integers[CORVANE_I19_Nmembrane] = 0;
        app.stores.integers[CORVANE_I23_Npipebend] = 0;
        // The row counts 2, 3 and 4 differ on purpose: a count stored in the wrong element, or a
        // table passed in another's place, shows up in the checks.
        app.grids[GridId::LoadMembraneGrid] = evenProfile(2);
        app.grids[GridId::LoadResidualStressGrid] = evenProfile(3);
        app.grids[GridId::LoadPipeGrid] = evenProfile(4);
    }

    const GridTable& scratch() const { return app.grids[GridId::ScratchGrid]; }

    // Declared before app, which is constructed from it. Members are built in this order and
    // destroyed in reverse, so the sink is there for the whole life of the state.
    RecordingMessageSink sink;
    AppState app{sink};
    ProfileLibrary library;
};

TEST_F(StressPlotTest, ATableIsPlottedAsItStandsWithItsButtonsSubtitle)
{
    struct Case {
        int button;
        int switchElement;  // set to 1, "Input Tabular Values"
        GridId table;
        const char* subTitle;
    };
    const Case cases[] = {
        {1, 19, GridId::LoadMembraneGrid,
         "Normalized Through Wall Stress Variation corresponding to a Unit Axial Force Stress"},
        {2, 23, GridId::LoadPipeGrid,
         "Normalized Through Wall Stress Variation corresponding to a Unit Global Pipe Bend Stress"},
        // The residual buttons of every page plot the shared residual table, whatever the switches say.
        {5, 0, GridId::LoadResidualStressGrid, "Residual Stress"},
        {7, 0, GridId::LoadResidualStressGrid, "Residual Stress"},
        {9, 0, GridId::LoadResidualStressGrid, "Residual Stress"},
        {10, 0, GridId::LoadResidualStressGrid, "Residual Stress"},
    };
    for (const Case& c : cases) {
        // State carries over from case to case: 19 and 23 stay at 1 once the first two cases have
        // set them, so the residual buttons run with both switches on. Those buttons have no
        // switch of their own, and their write goes to element 0.
        app.stores.integers[c.switchElement] = 1;
        // The second text is empty and the third is not a plain number, so a route that converted
        // or checked the x values would not hand over these same three texts.
        app.grids[c.table] = profile({"0", "", "0.5abc"});
        const auto plot = BuildThroughWallStressPlot(app, library, c.button);
        ASSERT_TRUE(plot) << c.button;
        EXPECT_EQ(plot->axisMode, 0);
        EXPECT_EQ(plot->xTitle, u"Normalized Distance"_qs);
        EXPECT_EQ(plot->yTitle, u"Normalized Stress"_qs);
        EXPECT_EQ(plot->subTitle, QString::fromLatin1(c.subTitle));
        // Row 0 is the heading row with an empty corner, and table row r lands in scratch row r +
        // 1. The three rows thus make four, and the last, "0.5abc" with stress 30, is in row 3.
        ASSERT_EQ(scratch().rowCount(), 4) << c.button;
        ASSERT_EQ(scratch().columnCount(), 2);
        EXPECT_FALSE(scratch().cell(0, 0).isValid());
        EXPECT_EQ(scratch().text(2, 0), u""_qs);  // the chart skips it
        EXPECT_EQ(scratch().text(3, 0), u"0.5abc"_qs);  // cells go over as texts
        EXPECT_EQ(scratch().text(3, 1), u"30"_qs);
        app.grids[c.table] = GridTable(0, 2);
        ASSERT_TRUE(BuildThroughWallStressPlot(app, library, c.button));  // no rows: a chart without points
        EXPECT_EQ(scratch().rowCount(), 1);
    }
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_TRUE(library.profileCalls.empty());
    // Still the initial value although a table of three rows was plotted; counts are stored only
    // on the way to the library.
    EXPECT_EQ(app.stores.integers[CORVANE_I20_Nptsmembrane], 0);  // the table route writes no counts
}

TEST_F(StressPlotTest, ShakedownAndUnknownButtonsPlotNothing)
{
    // With a usable residual table in place, a missing plot can only be due to the button and not
    // to a lack of data.
    app.grids[GridId::LoadResidualStressGrid] = evenProfile(3);
    for (const int button : {0, 105, 107, 109}) {
        // These buttons do have an entry, marked residualPictures, and that mark is what keeps
        // them from giving a plot. The numbers in the next loop have no entry, so the lookup gives
        // null and the builder must cope with that.
        const ThroughWallStressButton* b = throughWallStressButton(button);
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->residualPictures);
        EXPECT_FALSE(BuildThroughWallStressPlot(app, library, button));
    }
    for (const int button : {3, 4, 6, 8, 11, 106}) {
        EXPECT_FALSE(throughWallStressButton(button)) << button;
        EXPECT_FALSE(BuildThroughWallStressPlot(app, library, button));
    }
    EXPECT_FALSE(throughWallStressButton(5)->residualPictures);
    EXPECT_TRUE(sink.messages.isEmpty());
    // A refused button must leave the scratch table alone; here it has not even been given a size.
    EXPECT_FALSE(scratch().isDimensioned());
}

TEST_F(StressPlotTest, TheWeldDetailProfileNeedsTwoRowsInEachProfileTableInUseAndKeepsTheCounts)
{
    // Switches 19 (membrane) and 23 (pipe bend) at 1 tabulate that variation, 55 at 1 the residual
    // stress; only a table the switches put in use needs two rows.
    struct Case {
        int button, membraneSwitch, pipeBendSwitch, residualSwitch;
        int membrane, residual, pipeBend;
        const char* message;  // none: the profile is computed
        std::vector<int> written;  // count elements written before the stop
    };
    // In the order in which the counts are written. Each profile table is checked right after its
    // own count is stored, so a failing case lists the front part of this sequence: a short
    // membrane table stops after 20, a short residual table after 56. The pipe-bend count, 24,
    // comes last, so its failure leaves the full list written.
    const std::vector<int> all{13, 16, 37, 40, 17, 18, 20, 22, 56, 59, 24};
    const Case cases[] = {
        {1, 0, 0, 0, 0, 1, 0, nullptr, all},
        {2, 0, 0, 0, 1, 0, 1, nullptr, all},
        {2, 1, 0, 0, 1, 2, 2, "This requires at least two values for Axial Force stresses, unable to plot. Error#PSB20",
         {13, 16, 37, 40, 17, 18, 20}},
        {1, 0, 0, 1, 2, 1, 2, "This requires at least two values for Residual stresses, unable to plot. Error#PSB56",
         {13, 16, 37, 40, 17, 18, 20, 22, 56}},
        {1, 0, 1, 0, 0, 0, 1, "This requires at least two values for pipebend stresses, unable to plot. Error#PSB24",
         all},
    };
    // Eleven tables of distinct sizes, so that each element shows whose count it holds.
    const std::pair<GridId, int> sizes[] = {{GridId::MaterialServiceGrid, 3},     {GridId::MaterialInstallGrid, 4},
                                            {GridId::MaterialServiceGridClad, 5}, {GridId::MaterialInstallGridClad, 6},
                                            {GridId::LoadInstallGrid, 7},         {GridId::LoadServiceGrid, 8},
                                            {GridId::LoadThruBendGrid, 9},        {GridId::LoadReelStrainGrid, 10}};
    for (const auto& [id, rows] : sizes) {
        // Only the number of rows matters for the counts, so the cells stay empty and each table
        // keeps its own number of columns.
        app.grids[id] = GridTable(rows, app.grids[id].columnCount());
    }
    // Runs on over the cases, because the recorded calls are not cleared between them: a refused
    // case must leave the number of calls where it was.
    std::size_t calls = 0;
    for (const Case& c : cases) {
        sink.clear();
        for (const int element : all) {
            // No row count can be -1, so a written element can be told from an untouched one even
            // where the count written is 0.
            app.stores.integers[static_cast<std::size_t>(element)] = -1;
        }
        // Has to come before the case's own values, since it sets switches 19 and 23 and fills the
        // same three profile tables.
        useWeldDetails();
        app.stores.integers[CORVANE_I19_Nmembrane] = static_cast<std::int16_t>(c.membraneSwitch);
        app.stores.integers[CORVANE_I23_Npipebend] = static_cast<std::int16_t>(c.pipeBendSwitch);
        app.stores.integers[CORVANE_I55_NResidual] = static_cast<std::int16_t>(c.residualSwitch);
        app.grids[GridId::LoadMembraneGrid] = evenProfile(c.membrane);
        app.grids[GridId::LoadResidualStressGrid] = evenProfile(c.residual);
        app.grids[GridId::LoadPipeGrid] = evenProfile(c.pipeBend);
        const auto plot = BuildThroughWallStressPlot(app, library, c.button);
        if (c.message) {
            EXPECT_FALSE(plot) << c.button;
            ASSERT_EQ(sink.messages.size(), 1);
            EXPECT_EQ(sink.messages[0].text, QString::fromLatin1(c.message));
        } else {
            EXPECT_TRUE(plot) << c.button;
            EXPECT_TRUE(sink.messages.isEmpty());
            ++calls;
            EXPECT_EQ(scratch().text(100, 1), c.button == 1 ? "1099" : "2099");
        }
        EXPECT_EQ(library.profileCalls.size(), calls);
        for (const int element : all) {
            // Checked both ways: a listed element must have changed, and one after the stop must
            // still be -1.
            const bool written = std::find(c.written.begin(), c.written.end(), element) != c.written.end();
            EXPECT_EQ(app.stores.integers[static_cast<std::size_t>(element)] != -1, written) << element;
        }
    }
    // The last case stops only after 24, so it has written each element. 20, 56 and 24 hold its
    // own profile rows, 0, 0 and 1; the others hold the sizes given above the loop.
    const std::pair<int, int> counts[] = {{13, 3}, {16, 4}, {37, 5}, {40, 6},  {17, 7}, {18, 8},
                                          {20, 0}, {22, 9}, {56, 0}, {59, 10}, {24, 1}};
    for (const auto& [element, rows] : counts) {
        EXPECT_EQ(app.stores.integers[static_cast<std::size_t>(element)], rows) << element;
    }
}

TEST_F(StressPlotTest, ProfileTablesOutOfOrderOrTooLongAreRefusedBeforeTheLibrary)
{
    // An order check in single precision lets tiny steps back pass: 0.1 and 0.09999999999 differ
    // by 1e-11, while neighbouring floats near 0.1 lie about 7e-9 apart, so both become the same
    // float.
    struct Case {
        GridId table;
        std::vector<const char*> xs;
        const char* message;  // nullptr: passes to the library
    };
    // One row past the limit of 101. The x values are all equal, which the order check accepts, so
    // the length alone is the reason for the refusal.
    const std::vector<const char*> tooLong(102, "0.5");
    const Case cases[] = {
        {GridId::LoadMembraneGrid,
         {"0", "0.6", "0.5"},
         "X-values for Axial Force stresses out of order, unable to plot."},
        {GridId::LoadResidualStressGrid,
         {"0.2", "0.1"},
         "X-values for Residual stresses out of order, unable to plot."},
        {GridId::LoadPipeGrid, {"0", "1", "0.99"}, "X-values for pipebend stresses out of order, unable to plot."},
        {GridId::LoadMembraneGrid, {"0", "0.5", "0.5", "1"}, nullptr},
        // Neighbours equal in single precision pass whichever way they differ in double.
        {GridId::LoadPipeGrid, {"0.1", "0.09999999999", "0.1000000001"}, nullptr},
        {GridId::LoadMembraneGrid, tooLong, "This allows at most 101 values for Axial Force stresses, unable to plot."},
        {GridId::LoadResidualStressGrid, tooLong,
         "This allows at most 101 values for Residual stresses, unable to plot."},
        {GridId::LoadPipeGrid, tooLong, "This allows at most 101 values for pipebend stresses, unable to plot."},
    };
    for (const Case& c : cases) {
        sink.clear();
        // Cleared for each case, so that the call count below is 0 or 1 for this case alone.
        library.profileCalls.clear();
        useWeldDetails();
        GridTable& table = app.grids[c.table];
        // Replaces one of the three valid tables just set; the other two stay valid, so the
        // message can only concern this one.
        table = GridTable(static_cast<int>(c.xs.size()), 2);
        for (std::size_t r = 0; r < c.xs.size(); ++r) {
            table.setCell(static_cast<int>(r), 0, QString::fromLatin1(c.xs[r]));
            table.setCell(static_cast<int>(r), 1, u"1"_qs);
        }
        // Button 2 plots the pipe-bend profile, yet a bad membrane or residual table stops it as
        // well: the library receives the three tables together, whichever profile is wanted.
        const auto plot = BuildThroughWallStressPlot(app, library, 2);
        if (c.message) {
            EXPECT_FALSE(plot) << c.message;
            ASSERT_EQ(sink.messages.size(), 1);
            EXPECT_EQ(sink.messages[0].text, QString::fromLatin1(c.message));
            EXPECT_TRUE(library.profileCalls.empty());
        } else {
            EXPECT_TRUE(plot);
            EXPECT_TRUE(sink.messages.isEmpty());
            EXPECT_EQ(library.profileCalls.size(), 1u);
        }
    }
    // The counts are written before the tables are looked at: the long table's true count stays.
    EXPECT_EQ(app.stores.integers[CORVANE_I24_Nptspipebend], 102);
}

TEST_F(StressPlotTest, TheLibrarySeesTheCountsAndTablesAndItsProfileIsPlotted)
{
    useWeldDetails();
    app.stores.integers[CORVANE_I11_nccode] = 3;
    app.stores.properties[CORVANE_P67_www] = u"15.9"_qs;
    // Switch 19 is still 0 from useWeldDetails, so these rows are an argument for the library and
    // not the plot itself. Their stresses are 10, 20 and 30.
    app.grids[GridId::LoadMembraneGrid] = profile({"0", "0.25", "1"});

    // The full membrane table does not stop the weld-detail profile of the axial force button.
    auto plot = BuildThroughWallStressPlot(app, library, 1);
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->subTitle,
              u"Normalized Through Wall Stress Variation corresponding to a Unit Axial Force Stress"_qs);
    ASSERT_EQ(library.profileCalls.size(), 1u);
    // A reference into the vector of recorded calls. The next plot appends to that vector and may
    // move its elements, so this must not be used after the second call below.
    const WeldScfsCall& call = library.profileCalls[0];
    // Store elements are numbered from 1 and the library arrays from 0, so element n travels at
    // index n - 1.
    EXPECT_EQ(call.integers[CORVANE_I11_nccode - 1], 3);
    EXPECT_EQ(call.integers[CORVANE_I20_Nptsmembrane - 1], 3);  // the membrane count just written
    EXPECT_EQ(call.integers[CORVANE_I56_NResidual_array - 1], 3);
    EXPECT_EQ(call.integers[CORVANE_I24_Nptspipebend - 1], 4);
    EXPECT_DOUBLE_EQ(call.properties[CORVANE_P67_www - 1], 15.9);
    EXPECT_DOUBLE_EQ(call.xmembrane[1], 0.25);
    EXPECT_DOUBLE_EQ(call.smembrane[2], 30);
    EXPECT_DOUBLE_EQ(call.xot[2], 1);  // the residual table
    EXPECT_DOUBLE_EQ(call.xpipebend[1], 0.333333);  // the cell text
    EXPECT_EQ(call.xmembrane[3], 0.0);  // rows beyond the table stay 0
    // One heading row and the 100 points: point j is in row j + 1, so row 1 holds 1000 and row 100
    // holds 1099.
    ASSERT_EQ(scratch().rowCount(), 101);
    EXPECT_FALSE(scratch().cell(0, 0).isValid());
    EXPECT_DOUBLE_EQ(scratch().cell(100, 0).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(scratch().cell(1, 1).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(scratch().cell(100, 1).toDouble(), 1099);

    plot = BuildThroughWallStressPlot(app, library, 2);  // the pipe-bend profile
    ASSERT_TRUE(plot);
    EXPECT_DOUBLE_EQ(scratch().cell(100, 1).toDouble(), 2099);
    EXPECT_TRUE(sink.messages.isEmpty());
    // Plotting is not an edit: although counts were stored, the scenario is neither marked as
    // changed nor as needing a new calculation.
    EXPECT_EQ(app.DataChanged, 0);
    EXPECT_FALSE(app.ReCalcLbl);
}

TEST_F(StressPlotTest, LibraryRefusalsAreReportedAndNothingIsPlotted)
{
    useWeldDetails();
    // The lookup is not open in this first part, so even code 6, which has a text in the built
    // lookup, is reported as unknown.
    library.codes = {6};
    EXPECT_FALSE(BuildThroughWallStressPlot(app, library, 1));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, u"Unknown error from DLL: 6 "_qs);  // no lookup rows at all
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Critical);
    EXPECT_FALSE(scratch().isDimensioned());

    // A code without a row runs on into the next code's text.
    sink.clear();
    app.lookup = openBuiltLookup();
    ASSERT_TRUE(app.lookup);
    // The lookup row is 13000 plus the code. 66 finds none and gets the unknown text, which ends
    // in a space without a line break; 6 finds row 13006, whose text follows on the same line and
    // ends with the break.
    library.codes = {66, 6};
    EXPECT_FALSE(BuildThroughWallStressPlot(app, library, 2));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, u"Unknown error from DLL: 66 "_qs +
                                         app.lookup->findFlagCode(13006)->text(u"Description"_qs) + u"\r\n"_qs);
    EXPECT_EQ(sink.messages[0].title, u"Corvane Weld Toe Stress Profiles Results"_qs);

    sink.clear();
    // Does not override weldscfs_v4 as ProfileLibrary does, so the failure comes from the call
    // itself and is reported under another prefix than a failed check.
    FakeLibrary absent;  // a library without the calculator
    EXPECT_FALSE(BuildThroughWallStressPlot(app, absent, 1));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].text.startsWith(u"CorvaneDLL: "_qs));
}

TEST_F(StressPlotTest, TheBuiltLibraryGivesOneHundredPointsThroughTheWall)
{
    app.lookup = openBuiltLookup();
    ASSERT_TRUE(app.lookup);
    app.EchoFlag = 1;
    SharedCorvaneLibrary built{{QFileInfo(QStringLiteral(CORVANE_SHARED_LIBRARY_PATH)).absolutePath()}};
    useWeldDetails();
    app.stores.integers[CORVANE_I01_munits] = 1;  // Metric
    app.stores.integers[CORVANE_I11_nccode] = 3;
    app.stores.integers[CORVANE_I67_NWeld_Geometry] = 1;
    app.stores.integers[CORVANE_I68_NFlaw_Growth] = 1;
    const std::pair<int, const char*> properties[] = {{67, "15.9"}, {69, "323.9"}, {44, "20"},   {45, "10"},
                                                      {46, "1"},    {272, "1"},    {270, "15.9"}};
    for (const auto& [n, text] : properties) {
        app.stores.properties[static_cast<std::size_t>(n)] = QString::fromLatin1(text);
    }
    for (const int button : {1, 2}) {
        // value(0) gives an empty message when the list has none, so building the failure text
        // cannot index past the end.
        ASSERT_TRUE(BuildThroughWallStressPlot(app, built, button)) << sink.messages.value(0).text.toStdString();
        ASSERT_EQ(scratch().rowCount(), 101);
        // Positions are known, i / 99, and compared closely. The stresses depend on the
        // calculator, so they need only be finite, which catches an infinity or a NaN.
        for (int i = 0; i < 100; ++i) {
            EXPECT_NEAR(scratch().cell(i + 1, 0).toDouble(), i / 99.0, 1e-12) << i;
            EXPECT_TRUE(std::isfinite(scratch().cell(i + 1, 1).toDouble())) << i;
        }
    }
    EXPECT_TRUE(sink.messages.isEmpty());

    // The other inputs stay as they were for the successful plots, so the refusal comes from this
    // value alone. Only the start of the message is compared, which leaves room for further failed
    // checks after the first.
    app.stores.properties[CORVANE_P67_www] = u"0"_qs;  // no wall: the calculator's own text
    EXPECT_FALSE(BuildThroughWallStressPlot(app, built, 1));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].text.startsWith(app.lookup->findFlagCode(13001)->text(u"Description"_qs)));
}

}  // namespace
}  // namespace corvane_test
