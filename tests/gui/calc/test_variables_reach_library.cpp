// Every sensitivity variable of every analysis option reaches the library: two values of the variable,
// placed into the library arguments as a calculation places its cases, change the element that the
// variable's input control holds.
#include "calc_fixture.hpp"
#include "corvane.h"

#include "calc/case_values.hpp"
#include "calc/control_enabling.hpp"
#include "model/text_box_inventory.hpp"

#include <QSqlDatabase>
#include <QSqlQuery>

using namespace corvane_test;

namespace {

// One row of the Variables table. list is 0 for a primary variable and otherwise for a secondary
// one; control is used for the case without cladding and cladControl for the one with it.
struct VariableRow {
    int idx, option, list, code, control, cladControl;
    QString name;
};

std::vector<VariableRow> variableRows()
{
    std::vector<VariableRow> rows;
    {
        // The inner block ends the life of db and q before removeDatabase is called. Qt warns
        // about a connection still in use and leaves its queries unusable if either object still
        // exists then.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("variables"));
        db.setDatabaseName(QStringLiteral(CORVANE_LOOKUP_DB_PATH));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(
            q.exec(QStringLiteral("SELECT idx, AnalysisType, VarNum, VarCode, ControlIDX, CladControlIDX, "
                                  "Variable FROM Variables ORDER BY idx")));
        while (q.next()) {
            rows.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                            q.value(4).toInt(), q.value(5).toInt(), q.value(6).toString()});
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("variables"));
    return rows;
}

// The store element a control holds: n > 0 properties(n), -n integers(n); the initial-crack table
// holds the flaw height, properties(63).
int heldElement(const AppState& app, int controlIdx)
{
    // Goes from the control's idx to its screen and code, and from those to the text box whose tag
    // is the store element. An unknown control or one without a text box gives 0, which the test
    // treats as a failure.
    for (const LookupRecord& row : app.lookup->controlsInfo()) {
        if (row.int32(QStringLiteral("idx")) != controlIdx) {
            continue;
        }
        const int screen = row.int32(QStringLiteral("ScreenNo"));
        const int code = row.int32(QStringLiteral("Code"));
        if (screen == 1 && code >= 50 && code <= 53) {
            return 63;
        }
        const auto box = findTextBox(screen, code);
        return box ? box->tag : 0;
    }
    return 0;
}

double argumentElement(const LibraryArguments& a, int element)
{
    // The sign selects the array: 67 reads property 67, and -20 reads integer 20.
    return element > 0 ? a.property(element) : static_cast<double>(a.integer(-element));
}

TEST(VariablesReachTheLibrary, EveryVariableOfEveryOptionChangesTheElementItsControlHolds)
{
    RecordingMessageSink sink;
    AppState app(sink);
    app.lookup = openBuiltLookup();
    ASSERT_TRUE(app.lookup);
    LoadVariablesTable(app);
    const std::vector<VariableRow> rows = variableRows();
    // Guards against an empty or cut-off table, with which the loop below would pass without
    // checking anything.
    ASSERT_GT(rows.size(), 100u);

    int checked = 0;
    for (const VariableRow& v : rows) {
        if (v.code >= kFirstNoVariableCode) {
            continue;
        }
        for (const int clad : {0, 1}) {
            const std::string where = "variable " + std::to_string(v.idx) + " (option " + std::to_string(v.option) +
                                      ", " + v.name.toStdString() + (clad ? ", clad)" : ")");
            // Filled anew for each variable and each clad setting. It has to come first, since the
            // lines below overwrite parts of this scenario.
            fillOption1Scenario(app);
            ValueStores& s = app.stores;
            s.integers[CORVANE_I02_ioption] = static_cast<std::int16_t>(v.option);
            s.integers[CORVANE_I34_Nclad] = static_cast<std::int16_t>(clad);
            setCells(app.grids[GridId::InitCrackGrid], {{"2", "20", "", ""}, {"3", "30", "", ""}});
            // Finds the partner for the variable under test: the first row of the same option and
            // list that is, or is not, the "no secondary variable" entry. Gives 0 if there is
            // none.
            const auto firstOf = [&](int list, bool noVariable) {
                for (const VariableRow& r : rows) {
                    if (r.option == v.option && r.list == list && (r.code == kNoSecondaryCode) == noVariable) {
                        return r.idx;
                    }
                }
                return 0;
            };
            // A primary variable is paired with "no secondary variable"; a secondary one needs a
            // real primary beside it, which then stays at its first case.
            const bool primary = v.list == 0;
            s.VARIDX[0] = static_cast<std::int16_t>(primary ? v.idx : firstOf(0, false));
            s.VARIDX[1] = static_cast<std::int16_t>(primary ? firstOf(1, true) : v.idx);
            s.PIMINMAX[0] = QStringLiteral("2");
            s.PIMINMAX[1] = QStringLiteral("3");
            // One step from 2 to 3 gives two primary cases, the values 2 and 3. The secondary
            // slots get the same two values, so either kind of variable moves between the same
            // numbers.
            s.PIVSTEPS = 1;
            s.PIVMASK = QStringLiteral("0.0###");
            for (auto& slot : s.SECONDARYVAL) {
                slot.fill(QString());
                slot[0] = QStringLiteral("2");
                slot[1] = QStringLiteral("3");
            }
            prepareSecondarySlots(app);
            const CasePlan plan = planCases(app);

            LibraryArguments first, second;
            const CasePlacement a = placeCase(app, plan, 1, 1, first);
            // Only the index of the variable under test moves from 1 to 2, so a difference between
            // the two argument sets comes from that variable.
            const CasePlacement b = primary ? placeCase(app, plan, 2, 1, second) : placeCase(app, plan, 1, 2, second);
            ASSERT_FALSE(a.stop) << where << ": " << a.stop->toStdString();
            ASSERT_FALSE(b.stop) << where << ": " << b.stop->toStdString();

            // The J-R curve as a secondary variable: one value per control of the stored law.
            std::vector<int> elements;
            if (!primary && v.code == 9) {
                // Both ends of the slot range are included. Each slot names its own store element,
                // and each of these has to change.
                for (int slot = s.SivSlotRange[0]; slot <= s.SivSlotRange[1]; ++slot) {
                    elements.push_back(s.SivControlVarNum[static_cast<std::size_t>(slot)]);
                }
            } else {
                elements.push_back(heldElement(app, clad ? v.cladControl : v.control));
            }
            ASSERT_FALSE(elements.empty()) << where;
            for (const int element : elements) {
                ASSERT_NE(element, 0) << where << ": its control holds no store element";
                EXPECT_NE(argumentElement(first, element), argumentElement(second, element))
                    << where << ", element " << element;
            }
            ++checked;
        }
    }
    // Variables may be skipped above, so this makes sure that enough of them were really compared;
    // each counts twice, without and with cladding.
    EXPECT_GT(checked, 100);
}

}  // namespace
