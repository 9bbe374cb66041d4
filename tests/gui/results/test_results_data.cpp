// The shipped results rows: the results table's columns for every option and crack type (outputs, masks,
// units, voided values of kept stops), the plot's series, and the FAD page of every option, FAD choice,
// flaw stage count and crack code of each stage.
#include "results_fixture.hpp"

#include "model/analysis_options.hpp"
#include "model/lookup_database.hpp"
#include "model/numbers.hpp"
#include "results/tables/fad_page.hpp"
#include "results/tables/results_plot.hpp"
#include "results/tables/results_table.hpp"

#include <QRegularExpression>

#include <map>
#include <set>

using namespace corvane;

namespace {

using Elements = std::set<int>;

// The outputs each option shows for a surface flaw, the offsets an embedded flaw adds, the heights a
// through-wall flaw drops, and whether the option has a life column.
struct OptionColumns {
    Elements surface;
    Elements offsets;
    Elements heights;
    bool life;
};

const std::map<int, OptionColumns> kExpected{
    {1, {{12, 13, 7, 8}, {9}, {12, 7}, true}},
    {2, {{12, 13, 1, 2, 4, 5, 7, 8, 44, 45}, {3, 6, 9}, {12, 1, 4, 7}, true}},
    {3, {{12, 13, 10, 11}, {19}, {12, 10}, false}},
    {4, {{12, 13, 1, 2}, {3}, {12, 1}, true}},
    {5, {{12, 13, 7, 8}, {9}, {12, 7}, false}},
    {6, {{12, 13, 1, 2, 4, 5, 7, 8, 44, 45}, {3, 6, 9}, {12, 1, 4, 7}, false}},
    {7, {{12, 13, 1, 2, 44, 45}, {3}, {12, 1}, false}},
    {8, {{12, 13}, {}, {12}, true}},
    {9, {{12, 13}, {}, {12}, true}},
    {10, {{12, 13}, {}, {12}, true}},
    {11, {{12, 13, 14, 15}, {16}, {12, 14}, false}},
    {12, {{12, 13, 14, 15}, {16}, {12, 14}, false}},
    {13, {{12, 13, 10, 11, 20, 21, 25, 26}, {19, 22, 28}, {12, 10, 20, 25}, false}},
    {14, {{12, 13, 23, 24, 32, 33, 34, 35, 36, 37, 38, 41}, {19, 22}, {12, 38, 41}, false}},
    {15, {{12, 13, 25, 26, 29, 30, 31}, {28}, {12, 25}, false}},
};

const Elements kLengths{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 22, 25, 26, 28, 29, 30, 31, 38, 41};

int outputElement(const QString& value)
{
    static const QRegularExpression outputs("^Outputs\\((\\d+)\\)$");
    const auto m = outputs.match(value);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace

class ResultsData : public corvane_test::ResultsTest {
protected:
    void SetUp() override { useShipped(); }

    // The template rows the header of (option, code) uses, in order.
    std::vector<LookupRecord> headerRows(int option, int code)
    {
        auto rows = results.lookup->select(
            "SELECT * FROM ResultsTable WHERE (Option = '0,' OR Option LIKE ?) AND (nCode = 0 OR nCode = ?) "
            "ORDER BY DisplayOrder, idx",
            {QString("%%1,%").arg(option, 2, 10, QChar('0')), code});
        std::vector<LookupRecord> used;
        for (const LookupRecord& r : rows.value()) {
            if (r.text("LStop").isEmpty() || listHoldsNumber(r.text("LStop"), 0)) {
                used.push_back(r);
            }
        }
        return used;
    }

    std::vector<int> stopCodes()
    {
        std::vector<int> codes{0};
        for (const LookupRecord& f : results.lookup->flagCodes()) {
            if (f.int32("idx") < 0) {
                codes.push_back(-f.int32("idx"));
            }
        }
        return codes;
    }
};

TEST_F(ResultsData, EveryOptionAndCrackTypeShowsItsOutputs)
{
    for (const auto& [option, expected] : kExpected) {
        for (int code : {3, 4, 7, 8}) {
            Elements want = expected.surface;
            if (code == 7) {
                want.insert(expected.offsets.begin(), expected.offsets.end());
            }
            if (code == 8) {
                for (int h : expected.heights) {
                    want.erase(h);
                }
                want.insert(13);
            }
            Elements got;
            bool life = false;
            const auto rows = headerRows(option, code);
            ASSERT_GE(rows.size(), 5u) << option << " " << code;
            EXPECT_EQ(rows[0].text("DisplayValue"), "OutputRecord.PIV");
            EXPECT_EQ(rows[0].text("TitleAndUnits"), "([LUNITS])");
            for (int n = 1; n <= 3; ++n) {
                EXPECT_EQ(rows[static_cast<std::size_t>(n)].text("DisplayValue"), QString("OutputRecord.SIV(%1)").arg(n));
                EXPECT_TRUE(rows[static_cast<std::size_t>(n)].yes(QString("SIV%1Defined").arg(n)));
            }
            for (const LookupRecord& r : rows) {
                const int element = outputElement(r.text("DisplayValue"));
                if (element > 0) {
                    EXPECT_TRUE(got.insert(element).second) << option << " " << code << " twice " << element;
                    const bool length = kLengths.count(element) > 0;
                    // Stresses to two decimals; sizes and load factors (held to three decimals) to three.
                    const bool stress = !length && element >= 32;
                    EXPECT_EQ(r.text("DisplayMask"), stress ? "0.00" : "0.000") << element;
                    EXPECT_EQ(r.text("TitleAndUnits"), length ? "([in|mm])" : element >= 32 ? "([PUNITS])" : "")
                        << option << " " << element;
                } else if (r.text("DisplayValue") == "Life(LastNonZero)") {
                    life = true;
                    EXPECT_EQ(r.text("DisplayMask"), "0");
                }
            }
            EXPECT_EQ(got, want) << "option " << option << " code " << code;
            EXPECT_EQ(life, expected.life) << option;
        }
    }
}

TEST_F(ResultsData, KeptStopsVoidTheirValuesAndKeepTheColumns)
{
    // Per option, the codes a case may end on that leave a value without meaning, and the text shown.
    const std::map<int, std::map<int, QString>> voiding{
        {3, {{4, "No solution"}, {5, "No solution"}, {17, "No solution"}, {19, "No solution"}, {16, "Size limit"},
             {18, "Size limit"}}},
        {15, {{102, "Size limit"}}}};
    for (const auto& [option, texts] : voiding) {
        for (int code : {3, 7, 8}) {
            setResults(option, code, 1);
            record(1).OUTPUTS[25] = 1.5;
            for (int stop : stopCodes()) {
                record(1).LSTOP = stop;
                BuildResultsTable(results, {});
                const GridTable& t = results.grids[GridId::RESULTSCONSTANT];
                const auto voids = texts.find(stop);
                int header = 0;
                int cells = 0;
                int voided = 0;
                for (int j = 1; j <= t.upperColumn(); ++j) {
                    header += t.text(1, j).isEmpty() ? 0 : 1;
                    cells += t.text(3, j).isEmpty() ? 0 : 1;
                    voided += voids != texts.end() && t.text(3, j) == voids->second ? 1 : 0;
                }
                EXPECT_EQ(cells, header - 0) << option << " code " << code << " stop " << stop;
                EXPECT_EQ(voided > 0, voids != texts.end()) << option << " stop " << stop;
            }
        }
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.texts().join("\n").toStdString();
}

TEST_F(ResultsData, PlotSeriesForEveryOptionAndCrackType)
{
    for (int option = 1; option <= kLastAnalysisOption; ++option) {
        for (int code : {3, 4, 7, 8}) {
            setResults(option, code, 2);
            for (int r = 1; r <= 2; ++r) {
                record(r).PIV = r;
                record(r).OUTPUTS.fill(0.5 * r);
                record(r).LIFE = {10 * r, 0, 0};
            }
            BuildResultsPlotTable(results);
            const GridTable& t = results.grids[GridId::ScratchGrid];
            ASSERT_GE(t.upperColumn(), 1) << option << " " << code;
            EXPECT_FALSE(results.results.RESULTSMAINTITLE.isEmpty());
            EXPECT_EQ(results.results.RESULTSXAXISLABEL, "Primary Variable (mm)");
            EXPECT_FALSE(results.results.RESULTSYAXISLABEL.isEmpty());
            if (option == 3) {  // the search's result only: the length of a surface or embedded flaw is given
                EXPECT_EQ(t.upperColumn(), 1) << code;
                EXPECT_EQ(t.text(0, 0), code == 8 ? "Critical Length" : "Critical Height") << code;
            }
            for (int c = 0; c + 1 <= t.upperColumn(); c += 2) {
                EXPECT_FALSE(t.text(0, c).isEmpty());
                EXPECT_EQ(leadingNumber(t.text(2, c)), 2) << option << " " << code;
                EXPECT_GT(leadingNumber(t.text(2, c + 1)), 0) << option << " " << code << " " << t.text(0, c).toStdString();
            }
        }
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.texts().join("\n").toStdString();
}

TEST_F(ResultsData, FadPageOfEveryOptionChoiceAndStageCodes)
{
    const std::map<int, int> tips{{3, 2}, {4, 2}, {7, 3}, {8, 1}};
    const std::map<int, QString> figures{{3, "SurfaceFig"}, {4, "SurfaceFig"}, {7, "EmbededFig"}, {8, "ThroughFig"}};
    std::vector<std::vector<int>> stageCodes;
    for (int a : {3, 4, 7, 8}) {
        stageCodes.push_back({a});
        for (int b : {3, 4, 7, 8}) {
            stageCodes.push_back({a, b});
            for (int c : {3, 4, 7, 8}) {
                stageCodes.push_back({a, b, c});
            }
        }
    }
    int builds = 0;
    for (int option = 1; option <= kLastAnalysisOption; ++option) {
        const bool phased = option == 2 || option == 6 || option == 9;
        for (int choice : phased ? std::vector<int>{1, 2, 3} : std::vector<int>{0}) {
            for (const auto& codes : stageCodes) {
                for (int side : {0, 1}) {
                    ResultsRecord r;
                    r.NTRANS[static_cast<std::size_t>(choice)] = static_cast<int>(codes.size());
                    for (std::size_t k = 0; k < codes.size(); ++k) {
                        r.NTCODE[*columnMajorOffset(kSeriesBounds, {choice + 1, static_cast<int>(k) + 1})] = codes[k];
                    }
                    const BoundQuery q = fadOptionsQuery(option, choice, r, side);
                    const auto rows = results.lookup->select(q.sql, q.values).value();
                    std::map<QString, int> types;
                    std::set<std::pair<int, int>> options;
                    std::map<int, int> flaws;
                    QString figure;
                    for (const LookupRecord& row : rows) {
                        ++types[row.text("Type")];
                        if (row.text("Type") == "Option") {
                            ASSERT_FALSE(row.isNull("j_Flaw") || row.isNull("Tip"));
                            EXPECT_TRUE(options.insert({row.int16("j_Flaw"), row.int16("Tip")}).second);
                        } else if (row.text("Type") == "Flaw") {
                            ++flaws[row.int16("j_Flaw")];
                        } else if (row.text("Type") == "Pic") {
                            figure = row.text("Caption");
                        }
                    }
                    std::set<std::pair<int, int>> want;
                    for (std::size_t k = 0; k < codes.size(); ++k) {
                        for (int t = 1; t <= tips.at(codes[k]); ++t) {
                            want.insert({static_cast<int>(k) + 1, t});
                        }
                        EXPECT_EQ(flaws[static_cast<int>(k) + 1], 1);
                    }
                    const std::string where = QString("option %1 choice %2 codes %3 side %4")
                                                  .arg(option).arg(choice).arg(codes.size()).arg(side).toStdString();
                    EXPECT_EQ(options, want) << where;
                    EXPECT_EQ(types["Desc"], 1) << where;
                    EXPECT_EQ(types["ChoiceTxt"], 1) << where;
                    EXPECT_EQ(types["Pic"], 1) << where;
                    EXPECT_EQ(figure, figures.at(codes[0])) << where;
                    EXPECT_EQ(types["Choice"], phased ? 1 : 0) << where;
                    EXPECT_EQ(static_cast<int>(flaws.size()), static_cast<int>(codes.size())) << where;

                    // Each plot option names its stage in the chart title.
                    FadPageState state;
                    state.SelectedFADOption = static_cast<std::int16_t>(want.size() - 1);
                    buildFadPage(rows, state, sink);
                    EXPECT_TRUE(state.FlawDesc.startsWith(QString("Stage %1 ").arg(codes.size()))) << where;
                    EXPECT_FALSE(state.PlotDesc.isEmpty());
                    ++builds;
                }
            }
        }
    }
    EXPECT_EQ(builds, (12 + 3 * 3) * 84 * 2);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.texts().join("\n").toStdString();
}

TEST_F(ResultsData, FadPageOfChoicesWithoutResults)
{
    struct Case {
        int option, choice;
        std::array<int, 4> ntrans;
        const char* note;
    };
    const std::vector<Case> cases{
        {1, 0, {0, 0, 0, 0}, "This flaw has no FAD results"},
        {2, 0, {0, 1, 1, 1}, "No load phase is chosen yet"},
        {2, 2, {0, 1, 0, 1}, "This load phase has no FAD results: there was no installation fatigue"},
        {6, 3, {0, 1, 1, 0}, "This load phase has no FAD results: the flaw failed or the analysis stopped before service"},
        {9, 1, {0, 0, 1, 1}, "This load phase has no FAD results: the analysis had no pre-service reeling"},
    };
    for (const Case& c : cases) {
        ResultsRecord r;
        std::copy(c.ntrans.begin(), c.ntrans.end(), r.NTRANS.begin());
        const BoundQuery q = fadOptionsQuery(c.option, c.choice, r, 0);
        FadPageState state;
        const FadPage page = buildFadPage(results.lookup->select(q.sql, q.values).value(), state, sink);
        QStringList notes;
        int options = 0;
        for (const FadElement& e : page.elements) {
            notes += e.kind == FadElementKind::Note ? QStringList{e.caption} : QStringList{};
            options += e.kind == FadElementKind::Option || e.kind == FadElementKind::Figure ? 1 : 0;
        }
        ASSERT_EQ(notes.size(), 1) << c.option << " " << c.choice << notes.join("|").toStdString();
        EXPECT_TRUE(notes[0].startsWith(c.note)) << notes[0].toStdString();
        EXPECT_EQ(options, 0);
    }
}
