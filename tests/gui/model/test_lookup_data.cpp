// The shipped lookup rows: every input the calculation checks has its one row, the variables name the
// controls that hold them, the library's codes and argument elements have their texts, and the text
// boxes of the rows are those of the screens. Evaluating every limit and factor formula belongs with
// the formula evaluator's tests.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/analysis_options.hpp"
#include "model/text_box_inventory.hpp"
#include "text/text_file.hpp"

using namespace corvane;

namespace {

struct Control {
    int idx = 0;
    int screen = 0;
    int code = 0;
    int varNum = 0;
    QSqlRecord row;

    QString text(const char* column) const { return row.value(QString::fromLatin1(column)).toString(); }
    bool isNull(const char* column) const { return row.isNull(QString::fromLatin1(column)); }
};

struct Variable {
    int idx, option, varNum, varCode, control, cladControl;
    QString name;
};

// The shipped database, read once with plain QtSql.
class LookupData : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("data"));
            db.setDatabaseName(QStringLiteral(CORVANE_LOOKUP_DB_PATH));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            ASSERT_TRUE(db.open()) << CORVANE_LOOKUP_DB_PATH;
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM ControlsInfo ORDER BY ScreenNo, Code, idx")));
            while (q.next()) {
                const QSqlRecord r = q.record();
                controls_.push_back({r.value(u"idx"_qs).toInt(), r.value(u"ScreenNo"_qs).toInt(),
                                      r.value(u"Code"_qs).toInt(), r.value(u"VarNum"_qs).toInt(), r});
            }
            ASSERT_TRUE(q.exec(QStringLiteral(
                "SELECT idx, AnalysisType, VarNum, VarCode, ControlIDX, CladControlIDX, Variable FROM Variables")));
            while (q.next()) {
                variables_.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                                       q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt(),
                                       q.value(6).toString()});
            }
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT idx, Description, Function FROM IFlagCodes")));
            while (q.next()) {
                flags_[q.value(0).toInt()] = {q.value(1).toString(), q.value(2).toString()};
            }
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT idx, Description FROM IntegersParameters")));
            while (q.next()) {
                parameters_[q.value(0).toInt()] = q.value(1).toString();
            }
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT Info FROM Version WHERE Title = 'DBVersion'")));
            ASSERT_TRUE(q.next());
            version_ = q.value(0).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("data"));
    }

    static const Control* byIdx(int idx)
    {
        for (const Control& c : controls_) {
            if (c.idx == idx) {
                return &c;
            }
        }
        return nullptr;
    }

    static int rowsOf(int screen, int code)
    {
        int n = 0;
        for (const Control& c : controls_) {
            n += c.screen == screen && c.code == code;
        }
        return n;
    }

    // The values of the corvane.h constants that `pattern` matches (its one capture is the value).
    static std::vector<int> headerValues(const QString& pattern)
    {
        QString header;
        EXPECT_TRUE(readTextFile(QStringLiteral(CORVANE_SOURCE_DIR "/library/include/corvane.h"), &header));
        std::vector<int> out;
        auto it = QRegularExpression(pattern).globalMatch(header);
        while (it.hasNext()) {
            out.push_back(it.next().captured(1).toInt());
        }
        return out;
    }

    static inline std::vector<Control> controls_;
    static inline std::vector<Variable> variables_;
    static inline std::map<int, std::pair<QString, QString>> flags_;  // idx -> Description, Function
    static inline std::map<int, QString> parameters_;
    static inline QString version_;
};

// What the calculation's input checks look up: the text boxes, and per table its code base and
// column count (the Material tables also their row-count code).
struct CheckedTable {
    int screen, base, columns, countCode;
};
constexpr CheckedTable kCheckedTables[] = {
    {1, 50, 4, 0},      {2, 1050, 7, 0},     {2, 1040, 7, 0},     {2, 1060, 2, 0},
    {2, 1070, 2, 0},    {2, 1085, 2, 0},     {2, 1075, 2, 0},     {2, 1150, 7, 0},
    {3, 1000, 2, -13},  {3, 1020, 2, -16},   {3, 1030, 2, -37},   {3, 1040, 2, -40},
    {3, 1050, 2, -50},  {3, 1060, 2, -60},   {3, 1070, 2, -70},   {3, 1080, 2, -80},
};

TEST_F(LookupData, EveryCheckedInputHasExactlyOneRow)
{
    std::vector<std::pair<int, int>> checked;
    for (int screen = 1; screen <= 3; ++screen) {
        for (const TextBox& box : textBoxes(screen)) {
            checked.emplace_back(screen, box.code);
        }
    }
    for (const CheckedTable& t : kCheckedTables) {
        for (int c = 0; c < t.columns; ++c) {
            checked.emplace_back(t.screen, t.base + c);
        }
        if (t.countCode != 0) {
            checked.emplace_back(t.screen, t.countCode);
        }
    }
    for (const auto& [screen, code] : checked) {
        EXPECT_EQ(rowsOf(screen, code), 1) << "screen " << screen << " code " << code;
    }
}

TEST_F(LookupData, CountChecksAskForTwoToOneHundredAndOneRowsWhateverTheOption)
{
    for (const CheckedTable& t : kCheckedTables) {
        if (t.countCode == 0) {
            continue;
        }
        for (const Control& c : controls_) {
            if (c.screen != t.screen || c.code != t.countCode) {
                continue;
            }
            EXPECT_TRUE(c.isNull("DisEnableCode")) << c.code;
            EXPECT_EQ(c.text("FailureOperatorsError"), u"LTGT"_qs) << c.code;
            EXPECT_EQ(c.text("EnglishMinError"), u"1"_qs) << c.code;
            EXPECT_EQ(c.text("MetricMaxError"), u"100"_qs) << c.code;
        }
    }
}

// A check that is made reads its operator list, the limit column of every operator and its message:
// none of them may be missing, and the operators and named checks must be ones the checks know.
TEST_F(LookupData, EveryMadeCheckHasItsOperatorsLimitsAndMessage)
{
    const QStringList operators{u"NC"_qs, u"LT"_qs, u"LE"_qs, u"GT"_qs, u"GE"_qs, u"EQ"_qs, u"SP"_qs};
    const QStringList namedChecks{u"GBSCFCHECK"_qs,    u"ASPECTCK1"_qs,     u"CRACKHCHK"_qs, u"YOFFSETCHKMIN"_qs,
                                  u"YOFFSETCHKMAX"_qs, u"PERIODSCHK"_qs,    u"REPEATSCHK"_qs};
    struct Level {
        const char *use, *ops, *engMin, *engMax, *metMin, *metMax, *message;
    };
    const Level levels[] = {
        {"UseError", "FailureOperatorsError", "EnglishMinError", "EnglishMaxError", "MetricMinError",
         "MetricMaxError", "ErrorText"},
        {"UseWarning", "FailureOperatorsWarning", "EnglishMinWarning", "EnglishMaxWarning", "MetricMinWarning",
         "MetricMaxWarning", "WarningText"},
    };
    int made = 0;
    for (const Control& c : controls_) {
        for (const Level& l : levels) {
            if (c.row.value(QString::fromLatin1(l.use)).toInt() == 0) {
                continue;
            }
            ++made;
            const std::string where = "idx " + std::to_string(c.idx) + " " + l.ops;
            EXPECT_FALSE(c.text(l.message).isEmpty()) << where;
            QString ops = c.text(l.ops);
            if (ops.startsWith(u"EMBED"_qs)) {
                ops = ops.mid(5);
            }
            ASSERT_TRUE(!ops.isEmpty() && ops.size() % 2 == 0) << where;
            for (int t = 0; t < ops.size() / 2; ++t) {
                const QString op = ops.mid(2 * t, 2);
                ASSERT_TRUE(operators.contains(op)) << where;
                if (op == u"NC"_qs) {
                    continue;
                }
                for (const char* column : {t == 0 ? l.engMin : l.engMax, t == 0 ? l.metMin : l.metMax}) {
                    const QString limit = c.text(column);
                    EXPECT_FALSE(limit.trimmed().isEmpty()) << where << " " << column;
                    if (op == u"SP"_qs) {
                        EXPECT_TRUE(namedChecks.contains(limit)) << where << " " << limit.toStdString();
                    }
                }
            }
        }
    }
    EXPECT_GT(made, 200);
}

TEST_F(LookupData, TextBoxRowsAreTheScreensBoxesWithTheirStoreElements)
{
    // Codes below these address text boxes (screen 2: below its option buttons).
    const std::map<int, int> boxBound{{1, 50}, {2, 80}, {3, 1000}};
    for (int screen = 1; screen <= 3; ++screen) {
        std::set<int> rowCodes;
        for (const Control& c : controls_) {
            if (c.screen == screen && c.code >= 0 && c.code < boxBound.at(screen)) {
                rowCodes.insert(c.code);
                const auto box = findTextBox(screen, c.code);
                ASSERT_TRUE(box) << "screen " << screen << " code " << c.code << " is no text box";
                EXPECT_EQ(c.varNum, box->tag) << "screen " << screen << " code " << c.code;
                if (box->tag < 0) {
                    EXPECT_EQ(c.text("VariableType"), u"INTEGER"_qs) << "screen " << screen << " code " << c.code;
                }
            }
        }
        EXPECT_EQ(rowCodes.size(), textBoxes(screen).size()) << "screen " << screen;
    }
}

TEST_F(LookupData, InventoryIsInCodeOrderAndFindsBoxes)
{
    for (int screen = 1; screen <= 3; ++screen) {
        const auto boxes = textBoxes(screen);
        ASSERT_FALSE(boxes.empty());
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            EXPECT_LT(boxes[i - 1].code, boxes[i].code) << "screen " << screen;
        }
    }
    EXPECT_TRUE(textBoxes(0).empty());
    EXPECT_TRUE(textBoxes(4).empty());
    EXPECT_EQ(findTextBox(2, 12)->tag, -7);
    EXPECT_EQ(findTextBox(3, 397)->tag, 207);
    EXPECT_EQ(findTextBox(1, 0)->tag, 69);
    EXPECT_FALSE(findTextBox(3, 30));
    EXPECT_FALSE(findTextBox(2, 1050));
}

// The store element each variable code places: n > 0 properties(n), -n integers(n).
int placedElement(int code, bool secondary)
{
    switch (code) {
    case 1: return -11;
    case 7: return 8;
    case 8: return 23;
    case 9: return secondary ? 0 : 34;
    case 10: return -5;
    case 11: return 65;
    case 12: return 66;
    case 13: return -7;
    default: return 0;
    }
}

TEST_F(LookupData, VariablesNameTheControlOfTheElementTheyPlace)
{
    // The J-R slope boxes that carry a secondary toughness and J-R curve variable.
    const std::set<int> jrKeys{81, 187, 567, 584, 761, 782, 814, 843};
    for (const Variable& v : variables_) {
        if (v.varCode >= 900) {
            continue;
        }
        for (const int idx : {v.control, v.cladControl}) {
            const std::string where = "variable " + std::to_string(v.idx);
            const Control* c = byIdx(idx);
            ASSERT_NE(c, nullptr) << where;
            if (v.varCode == 6) {
                EXPECT_EQ(c->screen, 1) << where;
                EXPECT_GE(c->code, 50) << where;
                EXPECT_LE(c->code, 53) << where;
                continue;
            }
            if (v.varCode == 9 && v.varNum == 1) {
                EXPECT_TRUE(jrKeys.count(idx)) << where;
                continue;
            }
            const int element = placedElement(v.varCode, v.varNum == 1);
            ASSERT_NE(element, 0) << where << " places nothing";
            const auto box = findTextBox(c->screen, c->code);
            ASSERT_TRUE(box) << where;
            EXPECT_EQ(box->tag, element) << where;
        }
    }
}

TEST_F(LookupData, JrSlotControlsAreOneMaterialsToughnessAndCurveConstants)
{
    // Per key slope box: the toughness box two rows before it, the coefficient and exponent after it.
    const std::set<std::vector<int>> sets{{34, 9, 35, 36}, {110, 102, 111, 112}, {207, 201, 208, 209},
                                          {219, 213, 220, 221}};
    const std::map<int, int> toughnessOf{{81, 79},   {187, 185}, {567, 560}, {584, 582},
                                         {761, 759}, {782, 780}, {814, 812}, {843, 841}};
    for (const auto& [key, toughness] : toughnessOf) {
        std::vector<int> elements;
        for (const int idx : {toughness, key, key + 1, key + 2}) {
            const Control* c = byIdx(idx);
            ASSERT_NE(c, nullptr) << idx;
            EXPECT_EQ(c->screen, 3) << idx;
            EXPECT_TRUE(findTextBox(3, c->code)) << idx;
            elements.push_back(c->varNum);
        }
        EXPECT_TRUE(sets.count(elements)) << "key " << key;
    }
}

TEST_F(LookupData, EachOptionOffersItsListsWithOneNoSecondaryRowLast)
{
    for (int option = 1; option <= kLastAnalysisOption; ++option) {
        int primaries = 0, none = 0, dependents = 0;
        for (const Variable& v : variables_) {
            if (v.option != option) {
                continue;
            }
            const std::string where = "variable " + std::to_string(v.idx);
            EXPECT_TRUE(v.varNum >= 0 && v.varNum <= 2) << where;
            EXPECT_GE(v.idx, 1) << where;
            EXPECT_LE(v.idx, 120) << where;
            if (v.varNum == 0) {
                ++primaries;
                EXPECT_LT(v.varCode, 900) << where;
            } else if (v.varNum == 1 && v.varCode == 999) {
                ++none;
                EXPECT_EQ(v.name, u"No Secondary Variable"_qs);
            } else if (v.varNum == 1) {
                EXPECT_LT(v.varCode, 900) << where;
            } else {
                ++dependents;
                EXPECT_TRUE(v.varCode >= 900 && v.varCode <= 998) << where;
            }
        }
        EXPECT_GE(primaries, 1) << "option " << option;
        EXPECT_EQ(none, 1) << "option " << option;
        EXPECT_GE(dependents, 1) << "option " << option;
    }
}

TEST_F(LookupData, LibrarySetUpCodesAndArgumentElementsHaveTheirTexts)
{
    const auto setup = headerValues(u"CORVANE_SETUP_\\w+ = (\\d+)"_qs);
    int codes = 0;
    for (const int code : setup) {
        if (code == 0) {
            continue;
        }
        ++codes;
        ASSERT_TRUE(flags_.count(14000 + code)) << code;
        EXPECT_FALSE(flags_.at(14000 + code).first.isEmpty()) << code;
        EXPECT_FALSE(flags_.at(14000 + code).second.isEmpty()) << code;
    }
    EXPECT_GE(codes, 19);
    for (const int stop : {-4, -5}) {
        ASSERT_TRUE(flags_.count(stop));
        EXPECT_FALSE(flags_.at(stop).first.isEmpty());
    }

    const auto integers = headerValues(u"CORVANE_I\\d+_\\w+ = (\\d+)"_qs);
    const auto properties = headerValues(u"CORVANE_P\\d+_\\w+ = (\\d+)"_qs);
    ASSERT_FALSE(integers.empty());
    ASSERT_FALSE(properties.empty());
    for (const int n : integers) {
        ASSERT_TRUE(parameters_.count(-n)) << "integers " << n;
        EXPECT_FALSE(parameters_.at(-n).isEmpty()) << "integers " << n;
    }
    for (const int n : properties) {
        ASSERT_TRUE(parameters_.count(n)) << "properties " << n;
        EXPECT_FALSE(parameters_.at(n).isEmpty()) << "properties " << n;
    }
    // The input listing has room for 345 rows; element 0 is no argument.
    EXPECT_LE(parameters_.size(), 345u);
    EXPECT_FALSE(parameters_.count(0));
}

// English units per Metric unit, by the unit captions of a row.
TEST_F(LookupData, UnitFactorsFollowTheUnitCaptions)
{
    const std::map<std::pair<QString, QString>, QString> factorOf{
        {{u"in"_qs, u"mm"_qs}, u"0.0393700787"_qs},
        {{u"ksi"_qs, u"MPa"_qs}, u"0.145037738"_qs},
        {{u"ksi-in^0.5"_qs, u"MPa-m^0.5"_qs}, u"0.910048"_qs},
        {{u"ft"_qs, u"m"_qs}, u"3.2808399"_qs},
        {{u"%"_qs, u"%"_qs}, QString()},
        {{u"periods"_qs, u"periods"_qs}, QString()},  // counts: the same in both systems
        {{u"reels"_qs, u"reels"_qs}, QString()},
    };
    // A growth or J-R power-law coefficient converts by its own exponent.
    const QRegularExpression coefficient(
        u"^(1 / 0\\.910048 \\^ properties\\((\\d+)\\) \\* 0\\.0393700787|0\\.0254 \\^ properties\\((\\d+)\\) \\* 5\\.71015)$"_qs);
    int converted = 0;
    for (const Control& c : controls_) {
        const QString factor = c.text("ConversionFactor");
        const std::string where = "idx " + std::to_string(c.idx);
        if (factor == u"emptyIfFADPlt"_qs) {
            EXPECT_TRUE(c.screen == 1 && c.code == 53) << where;
            continue;
        }
        if (c.isNull("EnglishUnits")) {
            if (factor.isEmpty()) {
                continue;
            }
            const auto m = coefficient.match(factor);
            ASSERT_TRUE(m.hasMatch()) << where << " " << factor.toStdString();
            const int exponent = (m.captured(2).isEmpty() ? m.captured(3) : m.captured(2)).toInt();
            bool exponentBox = false;
            for (const TextBox& b : textBoxes(c.screen)) {
                exponentBox = exponentBox || b.tag == exponent;
            }
            EXPECT_TRUE(exponentBox) << where;
            ++converted;
            continue;
        }
        const auto units = std::make_pair(c.text("EnglishUnits"), c.text("MetricUnits"));
        ASSERT_TRUE(factorOf.count(units)) << where << " " << units.first.toStdString();
        EXPECT_EQ(factor, factorOf.at(units)) << where;
        converted += !factor.isEmpty();
    }
    EXPECT_GT(converted, 200);
}

TEST_F(LookupData, RowsAddressControlsAndOptionsByValidLists)
{
    const QRegularExpression optionList(u"^(1[0-5]|[1-9])( (1[0-5]|[1-9]))*$"_qs);
    for (const Control& c : controls_) {
        const std::string where = "idx " + std::to_string(c.idx);
        EXPECT_FALSE(c.screen == 2 && c.code >= 1065 && c.code <= 1069) << where;
        EXPECT_FALSE(c.screen == 3 && c.code >= 1090 && c.code <= 1099) << where;
        if (!c.isNull("DisEnableCode")) {
            EXPECT_TRUE(optionList.match(c.text("DisEnableCode")).hasMatch()) << where;
        }
        for (const char* column : {"NTransitionCode", "NCladCode", "NCode", "NReelFlag"}) {
            if (!c.isNull(column)) {
                EXPECT_TRUE(QRegularExpression(u"^[0-9]+$"_qs).match(c.text(column)).hasMatch()) << where;
            }
        }
    }
    EXPECT_FALSE(version_.trimmed().isEmpty());
}

}  // namespace
