#pragma once
// Shared test support of the calculation driver: a fake library that records every call and scripts
// its results, and an application state over the built lookup database with a small option-1
// scenario (Kmat over a range, no secondary variable).
#include <gtest/gtest.h>
#include "corvane.h"

#include "calc/calculation_run.hpp"
#include "calc/corvane_library.hpp"
#include "model/app_state.hpp"
#include "model/lookup_database.hpp"
#include "model/variables_table.hpp"

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace corvane_test {

using namespace corvane;

class FakeLibrary : public CorvaneLibrary {
public:
    // Called for each call n (from 1) after the arguments are recorded: sets the results.
    std::function<void(int n, LibraryArguments&, CaseResultArrays&)> script;
    bool missing = false;  // the library cannot be loaded
    QString lastStop;

    std::vector<LibraryArguments> calls;  // the arguments of every call, as passed
    std::vector<std::vector<std::int32_t>> ioutIn;  // iout of every call, as passed

    void CORVANE_V4(LibraryArguments& arguments, CaseResultArrays& results) override
    {
        if (missing) {
            throw LibraryFailure("Cannot load library Corvanev4_03DOZ: not found");
        }
        calls.push_back(arguments);
        ioutIn.push_back(results.iout);
        if (script) {
            script(static_cast<int>(calls.size()), arguments, results);
        }
    }
    QString CorvaneVersionV4() override { return QStringLiteral("V4.03.13 ORVEL-FAD 30JUN2017  "); }
    QString CorvaneLastStopV4() override { return lastStop; }
};

// Records the windows' side of a run.
class RecordingServices : public RunServices {
public:
    QStringList progress;
    std::vector<std::pair<int, int>> screensShown;
    int tablesBuilt = 0;

    void showProgress(const QString& text) override { progress << text; }
    void showScreen(int screen, int focusCode) override { screensShown.emplace_back(screen, focusCode); }
    void closeScreen(int screen) override { screensClosed.push_back(screen); }
    std::vector<int> screensClosed;
    void buildResultsTable(CalculationRun& run) override
    {
        ++tablesBuilt;
        RunServices::buildResultsTable(run);
    }
};

inline std::unique_ptr<LookupDatabase> openBuiltLookup()
{
    QString error;
    auto db = LookupDatabase::open(QStringLiteral(CORVANE_LOOKUP_DB_PATH), &error);
    EXPECT_TRUE(db) << error.toStdString();
    return db;
}

inline void setCells(GridTable& table, std::initializer_list<std::initializer_list<const char*>> rows)
{
    table.redim(static_cast<int>(rows.size()) - 1, table.upperColumn());
    int r = 0;
    for (const auto& row : rows) {
        int c = 0;
        for (const char* cell : row) {
            table.setCell(r, c++, QString::fromLatin1(cell));
        }
        ++r;
    }
}

// An option-1 scenario that passes the input checks: an X65 323.9 x 15.9 mm pipe with an outside
// surface flaw of 3 x 30 mm at a girth weld, a 20-block service spectrum over 25 periods, Kmat stepped
// from 100 to 200 MPa m^0.5.
inline void fillOption1Scenario(AppState& app)
{
    ValueStores& s = app.stores;
    const std::initializer_list<std::pair<int, int>> integers{{1, 1},  {2, 1},  {3, 1},  {4, 0},  {7, 25}, {11, 3},
                                                              {12, 0}, {19, 0}, {23, 0}, {55, 0}, {60, 1}, {61, 1},
                                                              {62, 0}, {63, 1}, {67, 1}, {68, 1}, {70, 1}, {71, 1}};
    for (const auto& [n, v] : integers) {
        s.integers[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(v);
    }
    s.CLOPT = 1;
    const std::initializer_list<std::pair<int, const char*>> properties{
        {69, "323.9"},
        {67, "15.9"},
        {46, "1"},
        {272, "1"},
        {44, "20"},
        {45, "10"},
        {40, "150"},
        {41, "80"},
        {47, "0"},
        {42, "1"},
        {43, "1"},
        {84, "1"},
        {255, "10"},
        {256, "1"},
        {6, "450"},
        {7, "535"},
        {2, "207000"},
        {1, "0.3"},
        {8, "100"},
        {3, "1"},
        {5, "450"},
        {4, "10"},
        {23, "2"},
        {24, "2.1e-10"},
        {25, "1.22e-8"},
        {26, "5.1"},
        {27, "2.88"},
        // The curves the library sets up whatever the option: reeling, ratcheting, pre-strained and clad.
        {30, "0.3"},
        {31, "207000"},
        {37, "1"},
        {38, "10"},
        {39, "450"},
        {204, "207000"},
        {210, "1"},
        {211, "10"},
        {212, "450"},
        {279, "1"},
        {280, "12"},
        {281, "500"},
        {282, "1"},
        {283, "12"},
        {284, "500"},
        {285, "500"},
        {286, "500"},
        {131, "0.3"},
        {132, "195000"},
        {133, "1"},
        {134, "8"},
        {135, "300"},
        {107, "195000"},
        {113, "1"},
        {114, "8"},
        {115, "300"},
        {216, "195000"},
        {222, "1"},
        {223, "8"},
        {224, "300"}};
    for (const auto& [n, text] : properties) {
        s.properties[static_cast<std::size_t>(n)] = QString::fromLatin1(text);
    }
    s.VARIDX = {2, 7, 8};  // Kmat (service), no secondary variable, service life
    s.PIMINMAX = {"100", "200", ""};
    s.PIVSTEPS = 4;
    s.PIVMASK = "0.0";
    s.MinCrackRows = 1;
    setCells(app.grids[GridId::InitCrackGrid], {{"3", "30", "0.1", ""}});
    GridTable& spectrum = app.grids[GridId::LoadServiceGrid];
    spectrum.redim(19, spectrum.upperColumn());
    for (int b = 0; b < 20; ++b) {
        const QStringList row{"20",
                              "0",
                              "0",
                              QString::number(60 + 5 * b),
                              QString::number(40 + 2 * b),
                              "0",
                              QString::number(100 * (b + 1))};
        for (int c = 0; c < row.size(); ++c) {
            spectrum.setCell(b, c, row[c]);
        }
    }
}

class CalcFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.lookup = openBuiltLookup();
        ASSERT_TRUE(app.lookup);
        LoadVariablesTable(app);
        ValueStores& s = app.stores;
        s.integers[CORVANE_I01_munits] = 1;  // Metric
        s.integers[CORVANE_I02_ioption] = 1;  // option 1
        s.integers[CORVANE_I07_nyears] = 25;  // service periods
        s.integers[CORVANE_I11_nccode] = 3;
        s.integers[CORVANE_I60_Nloadvar_mem] = 1;
        s.VARIDX = {2, 7, 8};  // Kmat (service), no secondary variable, service life
        s.PIMINMAX = {"100", "200", ""};
        s.PIVSTEPS = 4;
        s.PIVMASK = "0.0";
        ASSERT_TRUE(tmp.isValid());
        run.setFadFolder(tmp.path());
        run.setInputChecks(nullptr);
        app.unloadProgressDialog = [this] { ++dialogUnloads; };
    }

    // Each call's library element n of iout.
    std::int32_t ioutOf(std::size_t call, int n) const
    {
        return library.ioutIn.at(call).at(static_cast<std::size_t>(n - 1));
    }

    RecordingMessageSink sink;
    QDateTime clock{QDate(2024, 5, 6), QTime(7, 8, 9)};
    AppState app{sink, [this] { return clock; }};
    FakeLibrary library;
    RecordingServices services;
    int dialogUnloads = 0;
    QTemporaryDir tmp;
    CalculationRun run{app, library, services};
};

}  // namespace corvane_test
