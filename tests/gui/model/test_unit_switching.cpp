// Unit switching: the factors and their forms, the walk over boxes, tables, primary range and secondary
// values, and the round trip through the shipped database's factors.
#include <gtest/gtest.h>
#include "corvane.h"

#include <cmath>
#include <map>

#include "model/numbers.hpp"
#include "model/unit_switching.hpp"
#include "model/variables_table.hpp"
#include "model_fixture.hpp"

using namespace corvane;
using corvane_test::ModelTest;

namespace {

const char* const kRows = R"sql(
INSERT INTO ControlsInfo (idx, ScreenNo, Code, Description, Mask, ConversionFactor) VALUES
  (1, 1, 0, 'Diameter', '0.00', '2'),
  (2, 1, 1, 'A count', '0', '2'),
  (3, 1, 2, 'Shared, first', '0.00', '4'),
  (4, 2, 0, 'Shared, second', '0.00', '100'),
  (5, 2, 1, 'Noted', '0.00', '25.4: inches per mm'),
  (6, 3, 0, 'By formula', '0.00', 'properties(26) * 2'),
  (14, 3, 1, 'Zero factor', '0.00', '0'),
  (15, 3, 2, 'Faulty factor', '0.00', '1 / 0'),
  (16, 3, 3, 'Unitless', '0.00', NULL),
  (17, 1, 3, 'Wall', '0.00', '0.0393700787'),
  (18, 2, 2, 'Label, noted', NULL, 'emptyIfFADPlt: default labels only'),
  (7, 1, 50, 'Height', '0.00', '2'),
  (8, 1, 51, 'Length', '0.00', '2'),
  (9, 1, 53, 'Label', 'A30', 'emptyIfFADPlt'),
  (10, 2, 1050, 'Minimum axial', '0.00', '2'),
  (11, 2, 1051, 'Minimum bend', '0.00', 'ssmaxvpressure * 1'),
  (12, 3, 1000, 'Stress', '0.0', '2');
INSERT INTO Variables (idx, AnalysisType, VarNum, VarCode, Variable, ControlIDX, CladControlIDX) VALUES
  (5, 1, 0, 1, 'Diameter', 1, 6),
  (7, 1, 1, 7, 'Two slots', 1, 1),
  (8, 1, 1, 999, 'No Secondary Variable', 0, 0);
)sql";

// Text boxes of the test screens: Geometry box 2 and Loads box 0 share properties(30).
std::span<const TextBox> testBoxes(int screen)
{
    static constexpr TextBox geometry[] = {{0, 69}, {1, -5}, {2, 30}, {3, 70}};
    static constexpr TextBox loads[] = {{0, 30}, {1, 31}};
    static constexpr TextBox material[] = {{0, 32}, {1, 33}, {2, 34}, {3, 35}};
    switch (screen) {
    case 1:
        return geometry;
    case 2:
        return loads;
    case 3:
        return material;
    default:
        return {};
    }
}

class UnitSwitching : public ModelTest {
protected:
    void SetUp() override
    {
        useLookupRows(kRows);
        LoadVariablesTable(app);
        app.stores.integers[CORVANE_I01_munits] = 0;
    }
    // The switch, then the system stored as the unit list's click stores it.
    void switchTo(std::int16_t system)
    {
        ConvertAllUnits(app, system, hooks, testBoxes);
        app.stores.integers[CORVANE_I01_munits] = system;
    }
    QString converted(int screen, int code, const QString& text, bool toMetric)
    {
        QString value = text;
        ConvertUnitValue(app, static_cast<std::int16_t>(screen), static_cast<std::int16_t>(code), value, toMetric);
        return value;
    }

    UnitSwitchHooks hooks;
};

TEST_F(UnitSwitching, FactorsInTheirForms)
{
    EXPECT_EQ(converted(1, 0, u"10"_qs, true), u"5"_qs);
    EXPECT_EQ(converted(1, 0, u"5"_qs, false), u"10"_qs);
    EXPECT_EQ(converted(2, 1, u"254"_qs, true), u"10"_qs);  // a note after ":" is no part of the factor
    app.stores.properties[CORVANE_P26_explow_service] = u"1.5"_qs;
    EXPECT_EQ(converted(3, 0, u"6"_qs, true), u"2"_qs);
    EXPECT_EQ(converted(1, 53, u"FADPlt:12"_qs, true), QString());
    EXPECT_EQ(converted(1, 53, u"Weld A"_qs, true), u"Weld A"_qs);
    EXPECT_EQ(converted(2, 2, u"FADPlt:12"_qs, false), QString());
    EXPECT_EQ(converted(2, 2, u"12"_qs, false), u"12"_qs);
    EXPECT_TRUE(messages().isEmpty());

    // Left as they are: no row, no factor, a factor of 0, a faulty factor, no number to convert.
    EXPECT_EQ(converted(1, 49, u"10"_qs, true), u"10"_qs);
    EXPECT_EQ(converted(3, 3, u"10"_qs, true), u"10"_qs);
    EXPECT_EQ(converted(3, 1, u"10"_qs, true), u"10"_qs);
    EXPECT_EQ(converted(3, 2, u"10"_qs, true), u"10"_qs);
    EXPECT_EQ(messages(), QStringList{u"Error evaluating formula: 1 / 0  Err# EE01"_qs});
    for (const QString& text : {QString(), u"  "_qs, u"abc"_qs, u"n/a"_qs}) {
        EXPECT_EQ(converted(1, 0, text, true), text);
    }
}

TEST_F(UnitSwitching, SwitchingBackAndForthLosesNothing)
{
    // Masks are for display: a 20.6 mm wall does not come back as 20.57 mm.
    app.stores.integers[CORVANE_I01_munits] = 1;
    app.stores.properties[CORVANE_P70_yyyshift] = u"20.6"_qs;
    switchTo(0);
    EXPECT_EQ(app.stores.properties[CORVANE_P70_yyyshift], u"0.81102362122"_qs);
    switchTo(1);
    EXPECT_EQ(app.stores.properties[CORVANE_P70_yyyshift], u"20.6"_qs);
}

TEST_F(UnitSwitching, TheWalkConvertsStoresTablesRangeAndSecondaryValues)
{
    ValueStores& s = app.stores;
    s.properties[CORVANE_P69_pipeOD] = u"10"_qs;
    s.integers[CORVANE_I05_nreels] = 10;
    s.properties[CORVANE_P30_pois_reel] = u"100"_qs;  // Geometry box 2 (factor 4) and Loads box 0 (factor 100)
    s.properties[CORVANE_P31_E_reel] = u"254"_qs;
    s.properties[CORVANE_P26_explow_service] = u"1.5"_qs;
    s.properties[CORVANE_P32_yield_reel] = u"30"_qs;
    s.properties[CORVANE_P35_coefJR] = u""_qs;
    GridTable& crack = app.grids[GridId::InitCrackGrid];
    crack.redim(1, 3);
    crack.setCell(0, 0, u"2"_qs);
    crack.setCell(0, 1, u"10"_qs);
    crack.setCell(0, 3, u"FADPlt:10"_qs);
    crack.setCell(1, 1, u"8"_qs);
    crack.setCell(1, 3, u"Weld A"_qs);
    GridTable& service = app.grids[GridId::LoadServiceGrid];
    service.redim(1, 6);
    service.setCell(0, 1, u"10"_qs);
    service.setCell(0, 5, u"2"_qs);
    service.setCell(1, 1, u"10"_qs);
    service.setCell(1, 5, u"4"_qs);
    app.grids[GridId::MaterialInstallGrid].redim(0, 1);
    app.grids[GridId::MaterialInstallGrid].setCell(0, 0, u"400"_qs);
    s.VARIDX = {5, 7, 0};
    s.PIMINMAX = {u"10"_qs, u"20"_qs, QString()};
    s.SivControlIDX = {1, 4, 0, 0, 0, 0};
    s.SECONDARYVAL[0] = {u"10"_qs, u"20"_qs, u"30"_qs};
    s.SECONDARYVAL[1] = {u"100"_qs, u"200"_qs};
    s.NUM2NDVALS = 2;
    int navigation = 0;
    std::vector<std::int16_t> selected;
    hooks.updateNavigationState = [&] { ++navigation; };
    hooks.selectUnitsItem = [&](std::int16_t system) { selected.push_back(system); };
    app.AnalysisLoaded = true;

    switchTo(1);
    EXPECT_EQ(s.properties[CORVANE_P69_pipeOD], u"5"_qs);
    EXPECT_EQ(s.integers[CORVANE_I05_nreels], 5);
    EXPECT_EQ(s.properties[CORVANE_P30_pois_reel], u"25"_qs);  // once, by the first box visited
    EXPECT_EQ(s.properties[CORVANE_P31_E_reel], u"10"_qs);
    EXPECT_EQ(s.properties[CORVANE_P32_yield_reel], u"10"_qs);
    EXPECT_EQ(s.properties[CORVANE_P35_coefJR], QString());
    EXPECT_EQ(crack.text(0, 0), u"1"_qs);
    EXPECT_EQ(crack.text(0, 1), u"5"_qs);
    EXPECT_EQ(crack.text(0, 3), QString());
    EXPECT_EQ(crack.text(1, 3), u"Weld A"_qs);
    EXPECT_TRUE(crack.cell(1, 0).isNull());  // an empty cell is not written
    EXPECT_EQ(service.text(0, 1), u"5"_qs);  // the factor reads the row being converted
    EXPECT_EQ(service.text(1, 1), u"2.5"_qs);
    EXPECT_EQ(app.grids[GridId::MaterialInstallGrid].text(0, 0), u"200"_qs);
    EXPECT_EQ(s.integers[CORVANE_I01_munits], 1);
    EXPECT_EQ(selected, std::vector<std::int16_t>{1});
    EXPECT_EQ(s.PIMINMAX[0], u"5"_qs);
    EXPECT_EQ(s.PIMINMAX[1], u"10"_qs);
    EXPECT_EQ(s.SECONDARYVAL[0][0], u"5"_qs);
    EXPECT_EQ(s.SECONDARYVAL[0][1], u"10"_qs);
    EXPECT_EQ(s.SECONDARYVAL[0][2], u"30"_qs);  // beyond NUM2NDVALS
    EXPECT_EQ(s.SECONDARYVAL[1][1], u"2"_qs);
    EXPECT_FALSE(app.ConvertingUnits.active());
    EXPECT_FALSE(app.ConvertingSecondaryValues.active());
    EXPECT_GT(app.DataChanged, 0);
    EXPECT_EQ(navigation, 0);
    EXPECT_TRUE(messages().isEmpty());

    // A clad pipe's primary variable lives in its clad control; no secondary variable: its values stay.
    s.integers[CORVANE_I34_Nclad] = 1;
    s.VARIDX = {5, 8, 0};
    s.PIMINMAX = {u"3"_qs, u"6"_qs, QString()};
    switchTo(0);
    EXPECT_EQ(s.PIMINMAX[0], u"9"_qs);  // properties(26) * 2 = 3
    EXPECT_EQ(s.SECONDARYVAL[0][0], u"5"_qs);
    EXPECT_EQ(s.properties[CORVANE_P69_pipeOD], u"10"_qs);
}

TEST_F(UnitSwitching, TheCurrentOrTheUnsetSystemChangesNoValue)
{
    app.stores.properties[CORVANE_P69_pipeOD] = u"10"_qs;
    switchTo(0);
    EXPECT_EQ(app.stores.properties[CORVANE_P69_pipeOD], u"10"_qs);
    EXPECT_EQ(app.DataChanged, 0);

    switchTo(-1);
    EXPECT_EQ(app.stores.integers[CORVANE_I01_munits], -1);
    switchTo(0);
    EXPECT_EQ(app.stores.properties[CORVANE_P69_pipeOD], u"10"_qs);
    EXPECT_EQ(app.DataChanged, 0);

    // Values read from a scenario with no system chosen are taken as they stand in the first system chosen.
    switchTo(-1);
    resetForScenarioRead(app.stores);
    switchTo(1);
    EXPECT_EQ(app.stores.integers[CORVANE_I01_munits], 1);
    EXPECT_EQ(app.stores.properties[CORVANE_P69_pipeOD], u"10"_qs);
    EXPECT_EQ(app.DataChanged, 0);
}

TEST_F(UnitSwitching, ValuesHeldThroughTheUnsetSystemAreConvertedFromTheirOwnSystem)
{
    // English values, "Please select...", then Metric: the values are converted, not re-read as Metric.
    app.stores.properties[CORVANE_P69_pipeOD] = u"10"_qs;
    switchTo(0);
    switchTo(-1);
    EXPECT_EQ(app.stores.properties[CORVANE_P69_pipeOD], u"10"_qs);
    switchTo(1);
    EXPECT_EQ(app.stores.integers[CORVANE_I01_munits], 1);
    EXPECT_EQ(app.stores.properties[CORVANE_P69_pipeOD], u"5"_qs);
    EXPECT_GT(app.DataChanged, 0);

    // And back through the unset system to English.
    switchTo(-1);
    switchTo(0);
    EXPECT_EQ(app.stores.properties[CORVANE_P69_pipeOD], u"10"_qs);
}

TEST_F(UnitSwitching, TheUnitListClick)
{
    app.stores.properties[CORVANE_P69_pipeOD] = u"10"_qs;
    std::vector<std::int16_t> events;
    hooks.updateNavigationState = [&] { events.push_back(100 + app.stores.integers[CORVANE_I01_munits]); };
    UnitsListClicked(app, 1, hooks);
    EXPECT_EQ(events, (std::vector<std::int16_t>{100, 100}));  // before and after the switch
    EXPECT_EQ(app.stores.integers[CORVANE_I01_munits], 1);
    EXPECT_EQ(app.stores.properties[CORVANE_P69_pipeOD], u"5"_qs);
    EXPECT_TRUE(app.ReCalcLbl);

    events.clear();
    app.ReCalcLbl = false;
    {
        const ModeGuard busy(app.EventBusy);
        UnitsListClicked(app, 1, hooks);
        EXPECT_TRUE(events.empty());
        EXPECT_FALSE(app.ReCalcLbl);
    }

    const ModeGuard converting(app.ConvertingUnits);
    UnitsListClicked(app, 0, hooks);
    EXPECT_EQ(app.stores.integers[CORVANE_I01_munits], 1);
    EXPECT_EQ(app.stores.properties[CORVANE_P69_pipeOD], u"5"_qs);
}

class ShippedUnits : public ModelTest {};

TEST_F(ShippedUnits, EveryFactorTakesAValueThereAndBackAgain)
{
    useShippedLookup();
    // Stores that factor formulas read hold typical values.
    for (int i = 1; i <= kPropertiesUpper; ++i) {
        app.stores.properties[static_cast<std::size_t>(i)] = u"3.2"_qs;
    }
    int factors = 0;
    for (const LookupRecord& row : app.lookup->controlsInfo()) {
        const QString factor = row.text(u"ConversionFactor"_qs);
        if (factor.isEmpty() || factor.startsWith(u"emptyIfFADPlt")) {
            continue;
        }
        ++factors;
        const auto screen = row.int16(u"ScreenNo"_qs);
        const auto code = row.int16(u"Code"_qs);
        QString value = u"123.456"_qs;
        ConvertUnitValue(app, screen, code, value, false);
        EXPECT_NE(value, u"123.456"_qs) << screen << "/" << code << " " << factor.toStdString();
        ConvertUnitValue(app, screen, code, value, true);
        EXPECT_NEAR(leadingNumber(value), 123.456, 123.456e-12) << screen << "/" << code << " " << factor.toStdString();
    }
    EXPECT_GT(factors, 100);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
}

TEST_F(ShippedUnits, ARoundTripGivesBackEveryTextAsEntered)
{
    useShippedLookup();
    // Texts as an engineer types them, and the forms of the stored material constants.
    const QStringList typed{u"450.0"_qs, u"7.27323e-11"_qs, u"7.27324E-08"_qs, u"0.10"_qs,
                            u"323.9"_qs, u"1E+5"_qs,        u"15.875"_qs,      u"2.1e-10"_qs};
    ValueStores& s = app.stores;
    s.integers[CORVANE_I01_munits] = 1;
    qsizetype next = 0;
    const auto nextText = [&] { return typed[next++ % typed.size()]; };
    for (int screen = 1; screen <= 3; ++screen) {
        for (const TextBox& box : textBoxes(screen)) {
            if (box.tag > 0 && box.tag <= kPropertiesUpper) {
                s.properties[static_cast<std::size_t>(box.tag)] = nextText();
            }
        }
    }
    for (const GridInventoryEntry& entry : kGridInventory) {
        GridTable& table = app.grids[entry.id];
        table.redim(2, entry.columns - 1);
        for (int r = 0; r <= 2; ++r) {
            for (int c = 0; c < entry.columns; ++c) {
                table.setCell(r, c, nextText());
            }
        }
    }
    const ValueStores entered = s;
    std::map<GridId, QStringList> enteredCells;
    const auto cells = [&](GridId id) {
        QStringList texts;
        for (int r = 0; r < app.grids[id].rowCount(); ++r) {
            for (int c = 0; c < app.grids[id].columnCount(); ++c) {
                texts << app.grids[id].text(r, c);
            }
        }
        return texts;
    };
    for (const GridInventoryEntry& entry : kGridInventory) {
        enteredCells[entry.id] = cells(entry.id);
    }

    UnitsListClicked(app, 0);
    int changed = 0;
    for (std::size_t k = 0; k <= kPropertiesUpper; ++k) {
        changed += s.properties[k] != entered.properties[k] ? 1 : 0;
    }
    EXPECT_GT(changed, 100);  // the English values were really converted
    UnitsListClicked(app, 1);
    for (std::size_t k = 0; k <= kPropertiesUpper; ++k) {
        EXPECT_EQ(s.properties[k], entered.properties[k]) << "properties(" << k << ")";
    }
    for (const GridInventoryEntry& entry : kGridInventory) {
        EXPECT_EQ(cells(entry.id), enteredCells[entry.id]) << entry.name;
    }

    // Twice more there and back, then a value typed in English is converted afresh and comes back as typed.
    UnitsListClicked(app, 0);
    UnitsListClicked(app, 1);
    EXPECT_EQ(s.properties, entered.properties);
    UnitsListClicked(app, 0);
    s.properties[CORVANE_P69_pipeOD] = u"12.750"_qs;  // an OD typed in inches
    UnitsListClicked(app, 1);
    EXPECT_NEAR(leadingNumber(s.properties[CORVANE_P69_pipeOD]), 323.85, 1e-6);  // by the database's inch factor
    UnitsListClicked(app, 0);
    EXPECT_EQ(s.properties[CORVANE_P69_pipeOD], u"12.750"_qs);
}

}  // namespace
