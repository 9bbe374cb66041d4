// The grid panel and its commands: the inventory of the 27 grids, the row limits of the initial-crack
// table, the shared tables of Loads, the marker colour, row drag and the text exchange.
#include "screens_fixture.hpp"
#include "corvane.h"
#include "caption_checks.hpp"

#include "model/control_validation.hpp"
#include "model/input_screen_rules.hpp"
#include "model/lookup_database.hpp"
#include "screens/grid_panel_platform.hpp"
#include "screens/layout.hpp"
#include "text/text_file.hpp"

#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>

#include <set>

namespace corvane_test {
namespace {

using namespace corvane;

using GridPanelTest = ScreensTest;

QStringList numbered(int rows, const QString& second)
{
    QStringList lines;
    for (int r = 0; r < rows; ++r) {
        lines << QString::number(r + 1) + u'\t' + second + u'\t';
    }
    return lines;
}

TEST(GridInventory, EveryGridOnceOnTheTableItsScreenBindsIt)
{
    std::set<std::pair<int, int>> seen;
    for (const GridCommandEntry& entry : kGridCommandInventory) {
        EXPECT_TRUE(seen.insert({entry.screen, entry.gridIndex}).second) << entry.screen << "/" << entry.gridIndex;
        const GridInventoryEntry* table = gridShownBy(entry.screen, entry.gridIndex);
        ASSERT_NE(table, nullptr) << entry.screen << "/" << entry.gridIndex;
        EXPECT_EQ(table->id, entry.table);
        EXPECT_EQ(table->codeBase, entry.codeBase);
        EXPECT_EQ(table->addLimit, entry.maximum);
    }
    EXPECT_EQ(seen.size(), 27u);
    EXPECT_EQ(gridCommandEntry(2, 6)->keyword, std::string("STRAIN"));
    EXPECT_EQ(gridCommandEntry(1, 0)->keyword, std::string("CRACK"));
    EXPECT_EQ(gridCommandEntry(2, 11), nullptr);
}

TEST_F(GridPanelTest, OffersTheSevenCommandsAndTheDragNote)
{
    setRows(GridId::LoadServiceGrid, {{"10", "20", "1", "50", "60", "2", "1000"}});
    GridPanel& p = panel(2, 0);
    const QImage image = corvane::test::renderWindow(p, {760, 360}, QStringLiteral("grid_panel"));
    EXPECT_TRUE(corvane::test::showsDrawing(image));
    const QStringList captions = corvane::test::buttonCaptions(p);
    for (const char* caption : {"&Add Row", "&Delete Row", "De&lete All Rows", "C&opy to Clipboard",
                                "&Paste From Clipboard", "&Import From File", "&Export to File"}) {
        EXPECT_TRUE(captions.contains(QString::fromLatin1(caption))) << caption;
    }
    EXPECT_EQ(p.button(GridCommand::DeleteAllRows)->toolTip(), QStringLiteral("Delete All Rows from the Grid"));
    EXPECT_EQ(p.dragNote()->text(), QStringLiteral("(Rows can be drag-dropped up or down)"));

    // At the size the Geometry screen gives its grid, every command and the note show whole.
    p.resize(corvane::twipsToPixels(p, 9660), corvane::twipsToPixels(p, 3040));
    QApplication::sendPostedEvents();
    p.layout()->activate();
    std::vector<QWidget*> shown{p.dragNote()};
    for (QPushButton* b : p.findChildren<QPushButton*>()) {
        shown.push_back(b);
    }
    for (QWidget* w : shown) {
        EXPECT_TRUE(p.rect().contains(w->geometry())) << w->metaObject()->className();
        EXPECT_TRUE(captionFits(w)) << w->metaObject()->className();
    }
    EXPECT_EQ(p.columnCaptions().value(0), QStringLiteral("Minimum Axial Force Stress (service)"));
    EXPECT_EQ(p.model().rowCount(), 1);
}

// Converted values show through their column's mask, as the boxes beside them; the table, the edit and
// what is copied keep every digit.
TEST_F(GridPanelTest, CellsShowThroughTheColumnsMaskAndKeepEveryDigit)
{
    app.stores.integers[CORVANE_I01_munits] = 0;  // English: 130 MPa is 18.85490594 ksi
    setRows(GridId::LoadServiceGrid, {{"4.351132140", "0", "2.175566070", "18.85490594", "0", "2.175566070", "123"}});
    GridPanel& p = panel(2, 0);
    const auto cell = [&p](int column, int role) { return p.model().data(p.model().index(0, column), role).toString(); };
    EXPECT_EQ(cell(0, Qt::DisplayRole), u"4.351"_qs);
    EXPECT_EQ(cell(3, Qt::DisplayRole), u"18.855"_qs);
    EXPECT_EQ(cell(6, Qt::DisplayRole), u"123"_qs);
    EXPECT_EQ(cell(3, Qt::EditRole), u"18.85490594"_qs);
    EXPECT_EQ(app.grids[GridId::LoadServiceGrid].text(0, 3), u"18.85490594"_qs);
    p.button(GridCommand::Copy)->click();
    EXPECT_TRUE(clipboard.content.contains(u"18.85490594"_qs)) << clipboard.content.toStdString();
}

// The crack sizes are stored as typed (their rows keep every digit) but show as the length boxes of the
// screen do, in either unit system; the edit, the table and the default FAD label keep the stored text.
TEST_F(GridPanelTest, CrackSizesShowAsTheLengthBoxesAndKeepTheStoredText)
{
    app.stores.integers[CORVANE_I02_ioption] = 1;  // service fatigue: h and L take input
    app.stores.integers[CORVANE_I04_NFAD_control] = 1;
    app.stores.integers[CORVANE_I11_nccode] = 4;
    app.stores.properties[CORVANE_P67_www] = u"20"_qs;
    app.stores.properties[CORVANE_P69_pipeOD] = u"323.9"_qs;
    const LookupRecord* wall = app.lookup->findControl(1, 1);
    ASSERT_NE(wall, nullptr);
    const QString boxMask = wall->text(u"Mask"_qs);
    struct Case {
        int units;
        QStringList row;
        QStringList shown;
    };
    const Case cases[] = {
        // A 2.5 mm by 10 mm crack after the switch to English units.
        {0, {u"0.09842519675"_qs, u"0.3937007874"_qs, u"0.25"_qs, u"FADPlt:0.3937007874"_qs},
         {u"0.0984"_qs, u"0.3937"_qs, u"0.25"_qs, u"FADPlt:0.3937007874"_qs}},
        {1, {u"2.5"_qs, u"10"_qs, u"0.25"_qs, u"Root"_qs}, {u"2.5"_qs, u"10.0"_qs, u"0.25"_qs, u"Root"_qs}},
        {1, {u"3.123456789"_qs, u""_qs, u""_qs, u""_qs}, {u"3.1235"_qs, u""_qs, u""_qs, u""_qs}},
    };
    for (const Case& c : cases) {
        app.stores.integers[CORVANE_I01_munits] = c.units;
        setRows(GridId::InitCrackGrid, {c.row});
        GridPanel& p = panel(1, 0);
        for (int column = 0; column < 4; ++column) {
            const QModelIndex cell = p.model().index(0, column);
            EXPECT_EQ(p.model().data(cell, Qt::DisplayRole).toString(), c.shown[column]) << c.units << "/" << column;
            EXPECT_EQ(p.model().data(cell, Qt::EditRole).toString(), c.row[column]) << c.units << "/" << column;
            if (column < 2 && !c.row[column].isEmpty()) {
                EXPECT_EQ(c.shown[column], boxDisplayText(wall, c.row[column]));  // as a length box shows it
            }
        }
    }
    EXPECT_EQ(boxMask, u"0.0###"_qs);

    // A size typed in is stored and labelled as typed, and shown as the boxes show it.
    app.stores.integers[CORVANE_I01_munits] = 1;
    setRows(GridId::InitCrackGrid, {{"", "", "", ""}});
    GridPanel& p = panel(1, 0);
    EXPECT_EQ(typeInCell(p, 0, 1, u"12"_qs), nullptr);
    const GridTable& cracks = app.grids[GridId::InitCrackGrid];
    EXPECT_EQ(cracks.text(0, 1), u"12"_qs);
    EXPECT_EQ(cracks.text(0, 3), u"FADPlt:12"_qs);
    EXPECT_EQ(p.model().data(p.model().index(0, 1), Qt::DisplayRole).toString(), u"12.0"_qs);
    EXPECT_EQ(p.view()->model()->data(p.model().index(0, 1), Qt::EditRole).toString(), u"12"_qs);
}

TEST_F(GridPanelTest, CrackRowLimitsFollowAddAndDelete)
{
    GridPanel& p = panel(1, 0);
    GridTable& cracks = app.grids[GridId::InitCrackGrid];

    // FAD output on: a 21st row is cut again.
    app.stores.integers[CORVANE_I04_NFAD_control] = 1;
    cracks.redim(19, 3);
    p.button(GridCommand::AddRow)->click();
    EXPECT_EQ(cracks.rowCount(), 20);
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("FAD Analysis requires no more than 20 values.\n\nRow 21 was removed:\nRow 21: empty")});

    // One row allowed: the row is refused.
    sink.clear();
    app.stores.integers[CORVANE_I04_NFAD_control] = 0;
    app.stores.MaxCrackRows = 1;
    cracks.redim(0, 3);
    p.button(GridCommand::AddRow)->click();
    EXPECT_EQ(cracks.rowCount(), 1);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Max number of rows ( 1) exceeded, unable to add row.")});

    // The only row deleted: one empty row again.
    sink.clear();
    cracks.setCell(0, 1, QStringLiteral("10"));
    p.rebind();
    p.setBookmark(0);
    sink.queueAnswer(MessageAnswer::Yes);
    p.button(GridCommand::DeleteRow)->click();
    EXPECT_EQ(cracks.rowCount(), 1);
    EXPECT_EQ(cracks.text(0, 1), QString());
    EXPECT_EQ(messages().back(), QStringLiteral("Analysis requires at least 1 values."));
    EXPECT_EQ(markers.back(), kCrackGridIncomplete);

    // Fewer rows allowed than the table holds (another variable chosen): a declined delete still cuts.
    sink.clear();
    app.stores.MaxCrackRows = 8;
    cracks.redim(9, 3);
    sink.queueAnswer(MessageAnswer::No);
    p.button(GridCommand::DeleteRow)->click();
    EXPECT_EQ(cracks.rowCount(), 8);
    EXPECT_EQ(messages().back(),
              QStringLiteral("Analysis requires no more than 8 values.\n\nThe 2 rows 9 to 10 were removed:\nRow 9: "
                             "empty\nRow 10: empty"));
}

TEST_F(GridPanelTest, CancelledGeometryImportStillTidiesTheTable)
{
    setRows(GridId::InitCrackGrid, {{"", "", "", ""}});
    GridPanel& p = panel(1, 0);
    files.path.clear();  // the file dialog is cancelled
    p.runCommand(GridCommand::Import);
    EXPECT_EQ(app.grids[GridId::InitCrackGrid].rowCount(), 1);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Analysis requires at least 1 values.")});
    EXPECT_EQ(markers.back(), kCrackGridIncomplete);
}

TEST_F(GridPanelTest, DeleteAllRows)
{
    // Geometry answered No: nothing deleted, the marker refreshed.
    setRows(GridId::InitCrackGrid, {{"2", "10", "0.2", ""}, {"3", "12", "0.25", ""}});
    GridPanel& geometry = panel(1, 0);
    sink.queueAnswer(MessageAnswer::No);
    geometry.button(GridCommand::DeleteAllRows)->click();
    EXPECT_EQ(app.grids[GridId::InitCrackGrid].rowCount(), 2);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, QStringLiteral("Are you sure you want to delete ALL the rows?"));
    EXPECT_EQ(sink.messages[0].title, QStringLiteral("Delete All Rows"));
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(markers.size(), 1u);

    // Geometry answered Yes: one empty row and the at-least message.
    sink.clear();
    sink.queueAnswer(MessageAnswer::Yes);
    geometry.button(GridCommand::DeleteAllRows)->click();
    EXPECT_EQ(app.grids[GridId::InitCrackGrid].rowCount(), 1);
    EXPECT_EQ(messages().back(), QStringLiteral("Analysis requires at least 1 values."));

    // Loads grid 7 shares its residual-stress table with grids 5, 9 and 10.
    setRows(GridId::LoadResidualStressGrid, {{"0", "100"}, {"0.5", "50"}, {"1", "0"}});
    GridPanel& page5 = panel(2, 5);
    GridPanel& page7 = panel(2, 7);
    sink.queueAnswer(MessageAnswer::Yes);
    page7.button(GridCommand::DeleteAllRows)->click();
    EXPECT_EQ(app.grids[GridId::LoadResidualStressGrid].rowCount(), 0);
    page5.rebind();
    EXPECT_EQ(page5.model().rowCount(), 0);
    for (int index : {5, 9, 10}) {
        EXPECT_EQ(gridCommandEntry(2, index)->table, GridId::LoadResidualStressGrid);
    }
}

TEST_F(GridPanelTest, MaterialRowCommandsColourTheMarkerGreen)
{
    GridPanel& p = panel(3, 5);
    p.button(GridCommand::AddRow)->click();
    EXPECT_EQ(app.grids[GridId::RatchetingGrid].rowCount(), 1);
    EXPECT_EQ(markers, std::vector<std::int32_t>{kCrackGridComplete});

    // Loads grids have no marker to recolour after their row commands.
    markers.clear();
    panel(2, 1).button(GridCommand::AddRow)->click();
    EXPECT_TRUE(markers.empty());
}

TEST_F(GridPanelTest, GeometryPasteIsHeldToTheRowLimitsAndRunsTheRowRules)
{
    app.stores.integers[CORVANE_I04_NFAD_control] = 1;  // FAD output on
    app.stores.integers[CORVANE_I11_nccode] = 4;  // inside surface flaw, in a 25 mm wall: the pasted heights pass their check
    app.stores.properties[CORVANE_P67_www] = QStringLiteral("25");
    GridPanel& p = panel(1, 0);
    clipboard.content = numbered(25, QStringLiteral("10")).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    p.button(GridCommand::Paste)->click();
    const GridTable& cracks = app.grids[GridId::InitCrackGrid];
    EXPECT_EQ(cracks.rowCount(), 20);
    // The message says which pasted rows the cut removed.
    EXPECT_TRUE(messages().contains(QStringLiteral(
        "FAD Analysis requires no more than 20 values.\n\nThe 5 rows 21 to 25 were removed:\nRow 21: h 21, L 10\n"
        "Row 22: h 22, L 10\nRow 23: h 23, L 10\nRow 24: h 24, L 10\nRow 25: h 25, L 10")))
        << messages().join("|").toStdString();
    EXPECT_EQ(cracks.text(3, 2), QStringLiteral("0.4"));
    EXPECT_EQ(cracks.text(3, 3), QStringLiteral("FADPlt:10"));
    // The current crack sizes are those of the last row kept.
    EXPECT_EQ(app.stores.properties[CORVANE_P63_height], QStringLiteral("20"));
    EXPECT_EQ(app.stores.properties[CORVANE_P64_twob], QStringLiteral("10"));
}

TEST_F(GridPanelTest, PasteThenCopyGivesTheSameText)
{
    GridPanel& p = panel(2, 0);
    // As the cell check formats them.
    const QString block = QStringLiteral("10.0\t20.0\t1.0\t50.0\t60.0\t2.0\t1000\t\r\n"
                                         "-5.0\t0.0\t0.0\t5.0\t0.0\t0.0\t200\t\r\n"
                                         "0.0\t0.0\t0.5\t100.0\t150.0\t15.0\t3\t\r\n");
    clipboard.content = block;
    sendKey(p.view(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(app.grids[GridId::LoadServiceGrid].rowCount(), 3);
    EXPECT_EQ(p.model().rowCount(), 3);
    clipboard.content.clear();
    sendKey(p.view(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.content, block);
    EXPECT_GT(app.DataChanged, 0);
}

TEST_F(GridPanelTest, PasteBeyondTheGridMaximumIsTruncated)
{
    GridPanel& p = panel(2, 1);
    clipboard.content = QStringList(101, QStringLiteral("0.5\t1\t")).join(QStringLiteral("\r\n"));
    p.runCommand(GridCommand::Paste);
    EXPECT_EQ(app.grids[GridId::LoadMembraneGrid].rowCount(), 100);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Max rows exceeded, array truncated.  Error CTFC34")});
}

TEST_F(GridPanelTest, ExportThenImportIntoAnEmptiedTableGivesTheSameTable)
{
    setRows(GridId::LoadServiceGrid, {{"10.0", "20.0", "1.0", "50.0", "60.0", "2.0", "1000"},
                                      {"-5.0", "0.0", "0.0", "5.0", "0.0", "0.0", "200"}});
    const GridTable before = app.grids[GridId::LoadServiceGrid];
    GridPanel& p = panel(2, 0);
    files.path = dir.filePath(QStringLiteral("spectrum.txt"));
    p.runCommand(GridCommand::Export);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Data exported successfully.")});
    QString text;
    ASSERT_TRUE(readTextFile(files.path, &text));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Minimum Axial Force Stress (service)\t")));

    sink.clear();
    app.grids[GridId::LoadServiceGrid].redim(-1, 6);
    p.rebind();
    p.runCommand(GridCommand::Import);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
    EXPECT_EQ(app.grids[GridId::LoadServiceGrid], before);
    EXPECT_EQ(p.model().rowCount(), 2);
    EXPECT_EQ(app.TempDir, dir.path() + u'/');
}

TEST_F(GridPanelTest, ARowDroppedBelowTheLastRowMovesToTheEnd)
{
    setRows(GridId::LoadMembraneGrid, {{"0", "1"}, {"0.5", "2"}, {"1", "3"}});
    GridPanel& p = panel(2, 1);
    QWidget* viewport = p.view()->viewport();
    const QPoint start = p.view()->visualRect(p.model().index(0, 0)).center();
    const QPoint below = p.view()->visualRect(p.model().index(2, 0)).bottomLeft() + QPoint(5, 30);
    ASSERT_LT(below.y(), viewport->height());

    auto mouse = [viewport](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
    mouse(QEvent::MouseMove, start + QPoint(0, 20), Qt::LeftButton);
    EXPECT_TRUE(p.dragging());
    EXPECT_EQ(p.dragRow(), 0);
    EXPECT_EQ(p.marqueeStyle(), kMarqueeHighlightRow);
    mouse(QEvent::MouseMove, below, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, below, Qt::NoButton);

    const GridTable& table = app.grids[GridId::LoadMembraneGrid];
    EXPECT_EQ(table.text(0, 0), QStringLiteral("0.5"));
    EXPECT_EQ(table.text(1, 0), QStringLiteral("1"));
    EXPECT_EQ(table.text(2, 0), QStringLiteral("0"));
    EXPECT_EQ(table.text(2, 1), QStringLiteral("1"));
    EXPECT_EQ(p.bookmark(), std::optional(2));
    EXPECT_FALSE(p.dragging());
    EXPECT_EQ(p.dragRow(), -1);
    EXPECT_EQ(p.marqueeStyle(), kMarqueeAfterDrag);
    EXPECT_GT(app.DataChanged, 0);
}

TEST(FileCommonDialog, NameFiltersMatchEitherCase)
{
    EXPECT_EQ(FileCommonDialog::nameFilters(QStringLiteral("TXT Files (*.TXT)|*.TXT|All Files (*.*)|*.*")),
              (QStringList{QStringLiteral("TXT Files (*.TXT *.txt)"), QStringLiteral("All Files (*.*)")}));
}

}  // namespace
}  // namespace corvane_test
