// The Geometry screen's rules without widgets: which crack-table columns take input, what the option
// choices store and when they count as an edit, and the h-L chart table.
#include <gtest/gtest.h>
#include "corvane.h"

#include "calc/geometry_rules.hpp"
#include "model/app_state.hpp"

#include <optional>

namespace corvane_test {
namespace {

using namespace corvane;

class GeometryRulesTest : public ::testing::Test {
protected:
    static constexpr DayCount kEarlier = 45000.25;
    RecordingMessageSink sink;
    AppState app{sink, [] { return QDateTime(QDate(2026, 12, 17), QTime(8, 0)); }};
};

TEST_F(GeometryRulesTest, CrackColumnsTakeInputByLocationOptionAndFadOutput)
{
    struct Case {
        int location, option, fad;
        bool h, length, ratio, label;
    };
    const Case cases[] = {
        {0, 1, 1, true, true, true, true},    {1, 2, 0, true, true, true, false},
        {2, 15, 1, true, true, true, true},   {3, 1, 1, false, true, false, true},
        {3, 0, 0, false, true, false, false}, {0, 3, 1, false, true, false, true},
        {1, 8, 1, false, true, false, true},  {2, 9, 0, false, true, false, false},
        {0, 12, 1, false, true, false, true}, {0, 13, 1, false, true, false, true},
        {0, 14, -1, true, true, true, true},
    };
    for (const Case& c : cases) {
        app.stores.CLOPT = static_cast<std::int16_t>(c.location);
        app.stores.integers[CORVANE_I02_ioption] = static_cast<std::int16_t>(c.option);
        app.stores.integers[CORVANE_I04_NFAD_control] = static_cast<std::int16_t>(c.fad);
        const std::array<bool, 4> editable{crackColumnEditable(app.stores, 0), crackColumnEditable(app.stores, 1),
                                           crackColumnEditable(app.stores, 2), crackColumnEditable(app.stores, 3)};
        EXPECT_EQ(editable, (std::array<bool, 4>{c.h, c.length, c.ratio, c.label}))
            << "location " << c.location << ", option " << c.option << ", FAD " << c.fad;
    }
    EXPECT_FALSE(crackColumnEditable(app.stores, 4));
}

TEST_F(GeometryRulesTest, AChoiceIsAnEditOnlyWhenItChangesTheStore)
{
    // Crack locations give their crack-type codes.
    for (const auto& [location, code] : {std::pair{0, 4}, std::pair{1, 3}, std::pair{2, 7}, std::pair{3, 8}}) {
        chooseCrackLocation(app, location);
        EXPECT_EQ(app.stores.CLOPT, location);
        EXPECT_EQ(app.stores.integers[CORVANE_I11_nccode], code);
    }
    chooseCrackLocation(app, 4);  // no such button: nothing
    EXPECT_EQ(app.stores.CLOPT, 3);

    struct Case {
        const char* what;
        std::function<void()> choose;
        bool stamped;
    };
    app.stores.integers[CORVANE_I32_Nembedded] = 1;
    app.stores.integers[CORVANE_I34_Nclad] = 0;
    app.stores.integers[CORVANE_I64_Nbend] = 1;
    const Case cases[] = {
        {"same location", [&] { chooseCrackLocation(app, 3); }, false},
        {"other location", [&] { chooseCrackLocation(app, 2); }, true},
        {"same side", [&] { chooseOffsetSide(app, 1); }, false},
        {"other side", [&] { chooseOffsetSide(app, 0); }, true},
        {"same cladding", [&] { chooseCladding(app, 0); }, false},
        {"cladding", [&] { chooseCladding(app, 1); }, true},
        {"same SCF mode", [&] { chooseBendScfMode(app, false); }, false},
        {"specify", [&] { chooseBendScfMode(app, true); }, true},
    };
    for (const Case& c : cases) {
        app.DataChanged = kEarlier;
        c.choose();
        EXPECT_EQ(app.DataChanged != kEarlier, c.stamped) << c.what;
    }
    EXPECT_EQ(app.stores.integers[CORVANE_I32_Nembedded], 0);
    EXPECT_EQ(app.stores.integers[CORVANE_I34_Nclad], 1);
    EXPECT_EQ(app.stores.integers[CORVANE_I64_Nbend], 0);

    // While a scenario is shown the stores follow, but nothing is stamped.
    const LoadingGuard loading(app);
    app.DataChanged = kEarlier;
    chooseCladding(app, 0);
    chooseCrackLocation(app, 0);
    EXPECT_EQ(app.DataChanged, kEarlier);
    EXPECT_EQ(app.stores.integers[CORVANE_I34_Nclad], 0);
    EXPECT_EQ(app.stores.integers[CORVANE_I11_nccode], 4);
}

TEST_F(GeometryRulesTest, TheRecalculationNoticeNeedsOpenStaleResults)
{
    struct Case {
        bool resultsOpen, stale, suppressed;
        bool notice;
    };
    for (const Case& c : {Case{true, true, false, true}, Case{false, true, false, false},
                          Case{true, false, false, false}, Case{true, true, true, false}}) {
        app.ReCalcLbl = false;
        app.ResultsLoaded = c.resultsOpen;
        std::optional<LoadingGuard> loading;
        if (c.suppressed) {
            loading.emplace(app);
        }
        app.ResultsCalculated = kEarlier;
        app.DataChanged = c.stale ? kEarlier + 1 : kEarlier - 1;
        chooseOffsetSide(app, app.stores.integers[CORVANE_I32_Nembedded]);  // the same side: no stamp, the notice still checked
        EXPECT_EQ(app.ReCalcLbl, c.notice) << c.resultsOpen << c.stale << c.suppressed;
    }
    // The bend SCF mode never shows it.
    app.ReCalcLbl = false;
    chooseBendScfMode(app, false);
    EXPECT_FALSE(app.ReCalcLbl);
}

TEST_F(GeometryRulesTest, TheHLChartTakesEveryCrackRowAsItStands)
{
    GridTable& cracks = app.grids[GridId::InitCrackGrid];
    cracks.redim(2, 3);
    cracks.setCell(0, 0, u"2"_qs);
    cracks.setCell(0, 1, u"8"_qs);
    cracks.setCell(1, 1, u"12.5"_qs);  // no height yet
    cracks.setCell(2, 0, 3.0);          // a number stored by a routine, no length
    GridTable& scratch = app.grids[GridId::ScratchGrid];
    scratch.redim(5, 4);
    scratch.setCell(5, 4, u"stale"_qs);

    const LinePlot plot = BuildCrackSizePlot(app, u"Crack Length, L (mm)"_qs, u"Crack Height, h (mm)"_qs);
    EXPECT_EQ(plot.axisMode, 0);
    EXPECT_EQ(plot.xTitle, u"Crack Length, L (mm)"_qs);
    EXPECT_EQ(plot.yTitle, u"Crack Height, h (mm)"_qs);
    EXPECT_EQ(plot.subTitle, u"Initial Crack Size Distribution"_qs);
    ASSERT_EQ(scratch.rowCount(), 4);
    ASSERT_EQ(scratch.columnCount(), 2);
    EXPECT_EQ(scratch.text(0, 0), u"Crack Distribution"_qs);
    EXPECT_EQ(scratch.text(0, 1), QString());
    const QStringList cells{scratch.text(1, 0), scratch.text(1, 1), scratch.text(2, 0), scratch.text(2, 1),
                            scratch.text(3, 0), scratch.text(3, 1)};
    EXPECT_EQ(cells, (QStringList{u"8"_qs, u"2"_qs, u"12.5"_qs, QString(), QString(), u"3"_qs}));
    EXPECT_EQ(scratch.cell(3, 1), QVariant(3.0));

    // An empty table: the series label alone.
    cracks.redim(-1, -1);
    BuildCrackSizePlot(app, {}, {});
    EXPECT_EQ(scratch.rowCount(), 1);
    EXPECT_EQ(scratch.text(0, 0), u"Crack Distribution"_qs);
}

}  // namespace
}  // namespace corvane_test
