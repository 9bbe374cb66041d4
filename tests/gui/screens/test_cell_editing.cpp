// Editing a grid cell: the check before the store, the keys that leave or restore a cell, the rules after
// an edit of the initial-crack table and the current stress-strain point of the Material grids.
#include "screens_fixture.hpp"
#include "corvane.h"

#include "model/cell_editing.hpp"
#include "model/control_validation.hpp"
#include "screens/cell_edit.hpp"
#include "support/modal_box_sink.hpp"

#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace corvane_test {
namespace {

using namespace corvane;

class CellEditingTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        app.stores.integers[CORVANE_I02_ioption] = 1;  // service fatigue: h, h/L and label columns take input
        app.stores.integers[CORVANE_I04_NFAD_control] = 1;  // FAD output on
        app.stores.integers[CORVANE_I11_nccode] = 4; // inside surface flaw
        app.stores.properties[CORVANE_P67_www] = QStringLiteral("20");
        app.stores.properties[CORVANE_P69_pipeOD] = QStringLiteral("323.9");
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
    EXPECT_EQ(app.stores.properties[CORVANE_P63_height], QStringLiteral("2"));
    EXPECT_EQ(app.stores.properties[CORVANE_P64_twob], QStringLiteral("8"));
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
    EXPECT_EQ(app.stores.properties[CORVANE_P64_twob], QStringLiteral("5"));
    p.view()->setCurrentIndex(p.model().index(3, 1));
    EXPECT_EQ(app.stores.properties[CORVANE_P63_height], QStringLiteral("4"));
    EXPECT_EQ(app.stores.properties[CORVANE_P64_twob], QStringLiteral("8"));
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

// A cell left while its check speaks in a modal box, on the spectrum, the crack table and a stress-strain
// table, by each key that leaves a cell, by a click on another cell and on a row header: the program goes
// on; a refused text stays in the open editor, which has the focus again; a warned value is stored and the
// cell left.
TEST_F(CellEditingTest, ACheckThatSpeaksInAModalBoxLeavesTheCellSound)
{
    ModalBoxSink boxes;
    app.setMessageSink(boxes);
    enum Leave { Enter = Qt::Key_Return, Tab = Qt::Key_Tab, Down = Qt::Key_Down, Right = Qt::Key_Right, Click = 0, RowHeader = 1 };
    const struct Grid {
        const char* name;
        int screen;
        int grid;
        GridId table;
        std::vector<QStringList> rows;
    } grids[] = {
        {"spectrum", 2, 0, GridId::LoadServiceGrid,
         {{"0", "0", "0", "100", "50", "10", "1000"}, {"0", "0", "0", "100", "50", "10", "1000"}}},
        {"cracks", 1, 0, GridId::InitCrackGrid, {{"2", "12", "", ""}, {"3", "14", "", ""}}},
        {"stress-strain", 3, 13, GridId::ReelingPreStrainGrid, {{"100", "0.01"}, {"200", "0.02"}}},
    };
    const struct Case {
        int grid;
        int column;
        const char* typed;
        const char* kept;    // the editor's text after the refusal; null: the value is stored
        const char* message; // the start of the one message
    } cases[] = {
        {0, 0, "abc", "abc", "ERROR:  Invalid character"},
        {0, 6, "-5", "-5", "ERROR: Cycles per load block must be greater than 0"},
        {1, 0, "-3", "-3", "ERROR: Crack height"},
        {1, 1, "abc", "abc", "ERROR:  Invalid character"},
        {1, 1, "600", nullptr, "WARNING: Crack length"},
        {2, 0, "-5", "-5.0", "ERROR"},
        {2, 1, "abc", "abc", "ERROR:  Invalid character"},
    };
    for (const Case& c : cases) {
        const Grid& g = grids[c.grid];
        for (Leave leave : {Enter, Tab, Down, Right, Click, RowHeader}) {
            SCOPED_TRACE(testing::Message() << g.name << " column " << c.column << " '" << c.typed << "' leave " << leave);
            setRows(g.table, g.rows);
            boxes.messages.clear();
            app.LastValidationMessage.clear();  // each case as on a screen just opened
            app.LastValidationCode = -1;
            app.LastReportedInput.clear();
            GridPanel& p = panel(g.screen, g.grid);
            p.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
            const QModelIndex cell = p.model().index(0, c.column);
            const QString before = app.grids[g.table].text(0, c.column);
            p.view()->setCurrentIndex(cell);
            p.view()->edit(cell);
            QPointer<QLineEdit> editor = p.delegate().openEditor();
            ASSERT_NE(editor, nullptr);
            editor->setFocus(Qt::OtherFocusReason);
            editor->setText(QString::fromLatin1(c.typed));
            if (leave == Click) {
                const QModelIndex other = p.model().index(1, c.column);
                QTest::mouseClick(p.view()->viewport(), Qt::LeftButton, {}, p.view()->visualRect(other).center());
            } else if (leave == RowHeader) {
                QHeaderView* rows = p.view()->verticalHeader();
                QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                                  QPoint(rows->width() / 2, rows->sectionViewportPosition(1) + rows->sectionSize(1) / 2));
            } else {
                QTest::keyClick(editor, static_cast<Qt::Key>(leave));
            }
            QCoreApplication::processEvents();

            ASSERT_EQ(boxes.messages.size(), 1);
            EXPECT_TRUE(boxes.messages[0].text.startsWith(QString::fromLatin1(c.message))) << boxes.messages[0].text.toStdString();
            if (c.kept) {
                ASSERT_FALSE(editor.isNull());
                EXPECT_EQ(p.delegate().openEditor(), editor.data());
                EXPECT_EQ(editor->text(), QString::fromLatin1(c.kept));
                EXPECT_EQ(p.view()->currentIndex(), cell);
                // The window back in front (the offscreen platform does not give it back after the box):
                // the focus is in the editor.
                p.activateWindow();
                EXPECT_TRUE(QTest::qWaitFor([&] { return editor && editor->hasFocus(); }, 1000));
                EXPECT_EQ(app.grids[g.table].text(0, c.column), before);
            } else {
                // Tab opens the next cell's editor: the cell's own is closed.
                EXPECT_TRUE(editor.isNull() || p.delegate().openEditor() != editor.data());
                EXPECT_EQ(app.grids[g.table].text(0, c.column), QString::fromLatin1(c.typed));
            }
            panels.clear();
            QCoreApplication::processEvents();
        }
    }
    EXPECT_TRUE(boxes.everyBoxHadFocus);
    app.setMessageSink(sink);
}

// Pasted cells go through the check of typed ones: a refused text is not kept, an accepted one is stored
// formatted, and one message names each refused cell by its row.
TEST_F(CellEditingTest, PastedCellsGoThroughTheCellCheck)
{
    setRows(GridId::LoadServiceGrid, {{"0", "0", "0", "100", "50", "10", "1000"}});
    GridPanel& p = panel(2, 0);
    clipboard.content = u"abc\tdef\tghi\r\n0\t0\t0\t100\t50\t10\t-5\r\n1\t2\t3\t4\t5\t6\t7\r\n"_qs;
    p.runCommand(GridCommand::Paste);

    const GridTable& spectrum = app.grids[GridId::LoadServiceGrid];
    ASSERT_EQ(spectrum.rowCount(), 4);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(spectrum.text(1, c), QString()) << c;
    }
    EXPECT_EQ(spectrum.text(2, 3), u"100.0"_qs);
    EXPECT_EQ(spectrum.text(2, 6), QString());
    EXPECT_EQ(spectrum.text(3, 0), u"1.0"_qs);
    EXPECT_EQ(spectrum.text(3, 6), u"7"_qs);
    ASSERT_EQ(sink.messages.size(), 1);
    const QString& text = sink.messages[0].text;
    EXPECT_EQ(sink.messages[0].title, u"Corvane User Input Error"_qs);
    EXPECT_TRUE(text.contains(u"Row 2: Invalid Value for Minimum Axial Force Stress (service)"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Row 2: Invalid Value for Minimum Pressure (service)"_qs));
    EXPECT_TRUE(text.contains(u"Row 3: ERROR: Cycles per load block must be greater than 0."_qs));
    EXPECT_FALSE(text.contains(u"Row 4"_qs));
    EXPECT_TRUE(app.LastValidationMessage.isEmpty());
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
    const LoadingGuard loading(app);
    GridCellChanged(app, *gridCommandEntry(2, 0));
    EXPECT_EQ(app.DataChanged, 0);
}

}  // namespace
}  // namespace corvane_test
