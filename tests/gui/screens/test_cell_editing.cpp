// Editing a grid cell: the check before the store, the keys that leave or restore a cell, the rules after
// an edit of the initial-crack table and the current stress-strain point of the Material grids.
#include "screens_fixture.hpp"

#include "model/cell_editing.hpp"
#include "model/control_validation.hpp"
#include "screens/cell_edit.hpp"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace corvane_test {
namespace {

using namespace corvane;

class CellEditingTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        app.stores.integers[2] = 1;  // service fatigue: h, h/L and label columns take input
        app.stores.integers[4] = 1;  // FAD output on
        app.stores.integers[11] = 4; // inside surface flaw
        app.stores.properties[67] = QStringLiteral("20");
        app.stores.properties[69] = QStringLiteral("323.9");
    }

    QLineEdit* type(GridPanel& p, int row, int column, const QString& text, int key = Qt::Key_Return)
    {
        return typeInCell(p, row, column, text, key);
    }

    const GridTable& cracks() const { return app.grids[GridId::InitCrackGrid]; }
};

TEST_F(CellEditingTest, TheLengthGivesTheDefaultFadLabelAndTheRatio)
{
    setRows(GridId::InitCrackGrid, {{"", "", "", ""}, {"", "", "", "Root flaw"}});
    GridPanel& p = panel(1, 0);

    EXPECT_EQ(type(p, 0, 1, QStringLiteral("12")), nullptr);
    EXPECT_EQ(cracks().text(0, 3), QStringLiteral("FADPlt:12"));
    EXPECT_EQ(type(p, 0, 1, QStringLiteral("15.5")), nullptr);
    EXPECT_EQ(cracks().text(0, 3), QStringLiteral("FADPlt:15.5"));
    EXPECT_EQ(cracks().text(0, 2), QStringLiteral("0.0"));  // no height yet: 0 / 15.5 by the ratio's mask
    EXPECT_EQ(type(p, 0, 0, QStringLiteral("2")), nullptr);
    EXPECT_EQ(type(p, 0, 1, QStringLiteral("8")), nullptr);
    EXPECT_EQ(cracks().text(0, 2), QStringLiteral("0.25"));
    EXPECT_EQ(app.stores.properties[63], QStringLiteral("2"));
    EXPECT_EQ(app.stores.properties[64], QStringLiteral("8"));
    EXPECT_GT(app.DataChanged, 0);
    EXPECT_TRUE(app.ReCalcLbl);

    // The user's own label stays; a one-character length gives no default label.
    EXPECT_EQ(type(p, 1, 1, QStringLiteral("20")), nullptr);
    EXPECT_EQ(cracks().text(1, 3), QStringLiteral("Root flaw"));
    setRows(GridId::InitCrackGrid, {{"", "", "", ""}});
    p.rebind();
    EXPECT_EQ(type(p, 0, 1, QStringLiteral("5")), nullptr);
    EXPECT_EQ(cracks().text(0, 1), QStringLiteral("5"));
    EXPECT_EQ(cracks().text(0, 3), QString());
}

TEST_F(CellEditingTest, NoRatioWithoutALength)
{
    for (const char* length : {"0", "", "abc"}) {
        EXPECT_EQ(crackRatioText(QStringLiteral("2"), QString::fromLatin1(length)), QString()) << length;
    }
    EXPECT_EQ(crackRatioText(QStringLiteral("1"), QStringLiteral("3")), QStringLiteral("0.3333333"));

    // A stale ratio goes when the length no longer gives one.
    setRows(GridId::InitCrackGrid, {{"2", "0", "0.25", "FADPlt:8"}});
    GridPanel& p = panel(1, 0);
    CrackRowAfterCellEdit(app, p, 0, nullptr);
    EXPECT_EQ(cracks().text(0, 2), QString());
}

TEST_F(CellEditingTest, TheCurrentRowGivesTheCurrentCrackSizes)
{
    setRows(GridId::InitCrackGrid, {{"1", "5", "", ""}, {"2", "6", "", ""}, {"3", "7", "", ""}, {"4", "8", "", ""}});
    GridPanel& p = panel(1, 0);
    p.view()->setCurrentIndex(p.model().index(0, 1));
    EXPECT_EQ(app.stores.properties[64], QStringLiteral("5"));
    p.view()->setCurrentIndex(p.model().index(3, 1));
    EXPECT_EQ(app.stores.properties[63], QStringLiteral("4"));
    EXPECT_EQ(app.stores.properties[64], QStringLiteral("8"));
}

TEST_F(CellEditingTest, KeysLeaveTheCellThroughTheCheck)
{
    // Enter on a value breaking an error limit: message, formatted text kept in the open editor.
    setRows(GridId::ReelingPreStrainGrid, {{"100", "0.01"}});
    GridPanel& material = panel(3, 13);
    QLineEdit* editor = type(material, 0, 0, QStringLiteral("-5"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("-5.0"));
    EXPECT_EQ(app.grids[GridId::ReelingPreStrainGrid].text(0, 0), QStringLiteral("100"));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].title, QStringLiteral("Corvane User Input Error"));

    // The same cell emptied is taken as empty, whatever the last check said.
    editor->setText(QString());
    sendKey(editor, Qt::Key_Return);
    EXPECT_EQ(material.delegate().openEditor(), nullptr);
    EXPECT_EQ(app.grids[GridId::ReelingPreStrainGrid].text(0, 0), QString());
    EXPECT_TRUE(app.LastValidationMessage.isEmpty());

    // Esc puts the stored text back.
    setRows(GridId::InitCrackGrid, {{"2", "12", "", ""}});
    GridPanel& geometry = panel(1, 0);
    EXPECT_EQ(type(geometry, 0, 1, QStringLiteral("99"), Qt::Key_Escape), nullptr);
    EXPECT_EQ(cracks().text(0, 1), QStringLiteral("12"));

    // Tab after a value that only breaks a warning limit: stored after the warning, the next cell current.
    sink.clear();
    EXPECT_EQ(type(geometry, 0, 1, QStringLiteral("600"), Qt::Key_Tab), nullptr);
    EXPECT_EQ(cracks().text(0, 1), QStringLiteral("600"));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].text.startsWith(QStringLiteral("WARNING: Crack length")));
    EXPECT_EQ(geometry.view()->currentIndex().column(), 2);

    // Arrows leave the cell the same way.
    geometry.view()->closePersistentEditor(geometry.view()->currentIndex());
    setRows(GridId::InitCrackGrid, {{"2", "12", "", ""}, {"3", "14", "", ""}});
    geometry.rebind();
    EXPECT_EQ(type(geometry, 0, 1, QStringLiteral("13"), Qt::Key_Down), nullptr);
    EXPECT_EQ(cracks().text(0, 1), QStringLiteral("13"));
    EXPECT_EQ(geometry.view()->currentIndex(), geometry.model().index(1, 1));
}

// A click on a grid button straight after typing into a cell: the cell is checked as the press takes
// the focus; the click lands when the value is stored, and neither lands nor leaves the button pressed
// when it is refused.
TEST_F(CellEditingTest, AClickThatLeavesACellLandsOnlyWhenTheValueIsStored)
{
    setRows(GridId::InitCrackGrid, {{"", "", "", ""}});
    GridPanel& p = panel(1, 0);
    p.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    QPushButton* addRow = p.button(GridCommand::AddRow);
    const auto clickAfterTyping = [&](const QString& text) {
        const QModelIndex cell = p.model().index(0, 0);
        p.view()->setCurrentIndex(cell);
        p.view()->edit(cell);
        ASSERT_NE(p.delegate().openEditor(), nullptr);
        p.delegate().openEditor()->setFocus(Qt::OtherFocusReason);
        p.delegate().openEditor()->setText(text);
        QTest::mouseClick(addRow, Qt::LeftButton);
    };

    clickAfterTyping(u"19"_qs);  // above 0.9 of the 20 mm wall
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(cracks().rowCount(), 1);
    EXPECT_FALSE(addRow->isDown());
    EXPECT_EQ(cracks().text(0, 0), QString());

    clickAfterTyping(u"2"_qs);
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(cracks().text(0, 0), u"2"_qs);
    EXPECT_EQ(cracks().rowCount(), 2);
}

TEST_F(CellEditingTest, MaterialGridsSetTheirCurrentPoint)
{
    setRows(GridId::ReelingPreStrainGrid, {{"100", "0.01"}});
    setRows(GridId::RatchetingGrid, {{"300", "0.02"}});
    GridPanel& reeling = panel(3, 13);
    EXPECT_EQ(type(reeling, 0, 0, QStringLiteral("250")), nullptr);
    EXPECT_EQ(app.stores.stressvreel, 250.0);
    EXPECT_EQ(app.stores.plstrainvreel, 0.01);

    const ValueStores before = app.stores;
    GridPanel& ratcheting = panel(3, 9);
    EXPECT_EQ(type(ratcheting, 0, 0, QStringLiteral("310")), nullptr);
    EXPECT_EQ(app.grids[GridId::RatchetingGrid].text(0, 0), QStringLiteral("310.0"));
    for (auto pair : {&ValueStores::stressvreel, &ValueStores::plstrainvreel, &ValueStores::stressvservice,
                      &ValueStores::plstrainvservice, &ValueStores::stressvreelvclad, &ValueStores::plstrainvreelvclad,
                      &ValueStores::stressvservicevclad, &ValueStores::plstrainvservicevclad}) {
        EXPECT_EQ(app.stores.*pair, before.*pair);
    }

    // The pairs by grid.
    const struct {
        int grid;
        double ValueStores::*stress;
    } pairs[] = {{0, &ValueStores::stressvreel},         {4, &ValueStores::stressvreel},
                 {12, &ValueStores::stressvreel},        {14, &ValueStores::stressvreel},
                 {1, &ValueStores::stressvservice},      {8, &ValueStores::stressvservice},
                 {2, &ValueStores::stressvreelvclad},    {6, &ValueStores::stressvreelvclad},
                 {3, &ValueStores::stressvservicevclad}, {10, &ValueStores::stressvservicevclad}};
    for (const auto& pair : pairs) {
        EXPECT_EQ(currentPointPair(app.stores, *gridCommandEntry(3, pair.grid)).first, &(app.stores.*pair.stress))
            << pair.grid;
    }
    for (int grid : {5, 7, 9, 11}) {
        EXPECT_EQ(currentPointPair(app.stores, *gridCommandEntry(3, grid)).first, nullptr) << grid;
    }
}

TEST_F(CellEditingTest, ChangeNotification)
{
    // Geometry shows the label only; Loads and Material stamp the change too.
    GridCellChanged(app, *gridCommandEntry(1, 0));
    EXPECT_TRUE(app.ReCalcLbl);
    EXPECT_EQ(app.DataChanged, 0);
    const auto colour = GridCellChanged(app, *gridCommandEntry(3, 5));
    EXPECT_EQ(colour, std::optional(kCrackGridComplete));
    EXPECT_GT(app.DataChanged, 0);

    app.DataChanged = 0;
    const ModeGuard loading(app.SuppressChangeTracking);
    GridCellChanged(app, *gridCommandEntry(2, 0));
    EXPECT_EQ(app.DataChanged, 0);
}

}  // namespace
}  // namespace corvane_test
