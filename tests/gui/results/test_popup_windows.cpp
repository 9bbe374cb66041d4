// The pop-up table and plot windows: export to the clipboard with the grid's captions, the saved CSV and
// TAB texts, the printed table, and both windows drawn offscreen with their buttons.
#include <gtest/gtest.h>

#include "model/app_state.hpp"
#include "model/grid_text.hpp"
#include "results/chart_facade.hpp"
#include "results/grid_output.hpp"
#include "results/popup_windows.hpp"
#include "results/tables/grid_texts.hpp"
#include "window_checks.hpp"
#include "support/file_size_limit.hpp"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

using namespace corvane;

namespace {

// Cells (0, 2), (1, 2) and (2, 1) are left unset, so exports must still write empty fields for
// them. Cell (1, 1) holds a number where the others hold text.
GridTable scratchTable()
{
    GridTable t(3, 3);
    t.setCell(0, 0, "Block");
    t.setCell(0, 1, "Cycles");
    t.setCell(1, 0, "1");
    t.setCell(1, 1, 2.5);
    t.setCell(2, 0, "2");
    t.setCell(2, 2, "x");
    return t;
}

// RFC 4180 records of a text (test-side reader).
std::vector<QStringList> readCsv(const QString& text)
{
    // Reading starts with one open record, and a CR LF outside quotes closes the field and opens
    // the next record. A text must therefore end with CR LF, or its last record is lost by the
    // pop_back.
    std::vector<QStringList> records(1);
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside quotes, commas and line breaks are ordinary text. A doubled quote gives one quote
        // character, and a single one ends the quoted part.
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            records.back().append(field);
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            records.back().append(field);
            field.clear();
            records.emplace_back();
            ++i;
        } else {
            // A lone CR or LF outside quotes also lands here and stays part of the field.
            field += c;
        }
    }
    records.pop_back();  // after the last CR LF
    return records;
}

}  // namespace

TEST(TableWindow, ExportPutsCaptionsOfTheGridAndEveryCellOfTheTable)
{
    RecordingMessageSink sink;
    AppState app(sink);
    // The table is declared before the window that is given its address, so it outlives the
    // window.
    GridTable table = scratchTable();
    TableWindow window(app);
    window.bind(&table);
    window.setColumnCaption(0, "Transition");
    window.setColumnCaption(1, "Occurred at Reel Number");
    window.setGridColumnCount(2);  // the grid shows fewer columns than the table holds
    window.button(1)->click();
    // The caption line follows the two columns of the grid, while the rows follow the three of the
    // table. A tab ends each cell, the last one included, so row 2 with its empty middle cell
    // becomes 2, two tabs, x and a tab.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Transition\tOccurred at Reel Number\t\r\nBlock\tCycles\t\t\r\n1\t2.5\t\t\r\n2\t\tx\t\r\n");
    EXPECT_EQ(sink.texts(), QStringList{"Data sent to Windows Clipboard."});
    EXPECT_TRUE(window.grid()->isColumnHidden(2));
}

TEST(TableWindow, SavedCsvGivesBackEveryCellAndTabTextKeepsTheExportForm)
{
    GridTable table(2, 3);
    // The comma and the quotes force quoting with doubled quotes in the CSV, and the tab must pass
    // through unchanged.
    const QString awkward = "a, \"b\"\tc";
    table.setCell(0, 0, awkward);
    table.setCell(0, 1, "line\r\nbreak");
    table.setCell(1, 2, "12.5");
    QTemporaryDir dir;
    RecordingMessageSink sink;
    AppState app(sink);
    // Two captions go with three columns, so the first record has two fields and the others three.
    // The comma inside "B,C" shows that captions are quoted as well.
    ASSERT_TRUE(saveGridFile(app, dir.filePath("t.csv"), {"A", "B,C"}, table));
    QFile csv(dir.filePath("t.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const auto records = readCsv(QString::fromLatin1(csv.readAll()));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], (QStringList{"A", "B,C"}));
    EXPECT_EQ(records[1], (QStringList{awkward, "line\r\nbreak", ""}));
    EXPECT_EQ(records[2], (QStringList{"", "", "12.5"}));

    // The .txt name selects the TAB form. Without captions the file equals the text XArrayToText
    // makes of the table, with no heading line.
    ASSERT_TRUE(saveGridFile(app, dir.filePath("t.txt"), {}, table));
    QFile txt(dir.filePath("t.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(txt.readAll()), XArrayToText(app, table));
}

TEST(TableWindow, ASaveCutShortByAFullDiskSaysWhyAndKeepsThePreviousFile)
{
    // The long cell alone is 34 characters, so 400 rows need more than 13600 bytes, well past the
    // 4096 allowed below.
    GridTable table(400, 3);
    for (int r = 0; r < 400; ++r) {
        table.setCell(r, 0, QStringLiteral("%1").arg(r * 2.5));
        table.setCell(r, 2, QStringLiteral("a row long enough to fill the disk"));
    }
    QTemporaryDir dir;
    RecordingMessageSink sink;
    AppState app(sink);
    const QString path = dir.filePath("t.csv");
    {
        // The inner block closes the earlier file, and so flushes it, before the save tries to
        // replace it.
        QFile previous(path);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("an earlier table\r\n");
    }
    {
        // The limit is confined to this block, so the checks that follow run without it.
        const corvane_test::FileSizeLimit fullDisk(4096);
        EXPECT_FALSE(saveGridShowingFailure(app, path, {"A", "B", "C"}, table));
    }
    ASSERT_EQ(sink.messages.size(), 1);
    // The start and the end of the message are checked separately, leaving the text between them
    // open.
    EXPECT_TRUE(sink.texts().first().startsWith(
        "The table could not be saved: the output file could not be written (File too large)."))
        << sink.texts().first().toStdString();
    EXPECT_TRUE(sink.texts().first().endsWith("Msg#: S_GRD1"));
    QFile back(path);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("an earlier table\r\n"));
    // The directory must hold just the earlier file: a failed save leaves no partial or temporary
    // file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"t.csv"});
}

TEST(TableWindow, PrintedTableAndOffscreenWindow)
{
    QTemporaryDir dir;
    GridTable table = scratchTable();
    QPrinter printer(QPrinter::ScreenResolution);
    // Printing to a PDF needs no printer, and a fixed date and time keeps the page header the same
    // on each run.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("grid.pdf"));
    printGrid(printer, {"Block", "Cycles"}, table, QDateTime(QDate(2024, 3, 7), QTime(14, 5)));
    // The size shows that a document was written, not what is on its pages.
    EXPECT_GT(QFileInfo(dir.filePath("grid.pdf")).size(), 500);
    EXPECT_EQ(gridPageHeaderLeft(QDateTime(QDate(2024, 3, 7), QTime(14, 5))), "03/07/2024  14:05");

    RecordingMessageSink sink;
    AppState app(sink);
    TableWindow window(app);
    window.bind(&table);
    window.setColumnCaption(0, "Block");
    EXPECT_EQ(window.windowTitle(), "Table");
    EXPECT_TRUE(test::showsDrawing(test::renderWindow(window, {640, 420}, "table_window")));
    for (const char* caption : {"Export Grid", "Print Grid", "Close"}) {
        EXPECT_TRUE(test::buttonCaptions(window).contains(caption)) << caption;
    }
}

TEST(PlotWindow, DrawsItsChartWithTheFourButtonsAndKeepsItsMinimumSize)
{
    GridTable table(4, 2);
    // Row 0 holds the title and the points follow from row 1 as texts: (1, 1), (2, 4) and (3, 9).
    table.setCell(0, 0, "Initial Crack Size Distribution");
    for (int i = 1; i <= 3; ++i) {
        table.setCell(i, 0, QString::number(i));
        table.setCell(i, 1, QString::number(i * i));
    }
    PlotWindow window;
    SetupLineGraph(window.chart(), 0, "Crack Length (mm)", "Crack Height (mm)", "Pipe A",
                   "Initial Crack Size Distribution", 0, table, 5);
    EXPECT_EQ(window.windowTitle(), "Plot");
    EXPECT_TRUE(test::showsDrawing(test::renderWindow(window, {700, 500}, "plot_window")));
    EXPECT_EQ(test::buttonCaptions(window),
              (QStringList{"Export Plot", "Print Plot", "What's This Help", "Close"}));
    // The requested 200 pixels lie below the minimum, so the window must stay wider. At 15 twips
    // to a pixel, 6000 twips are 400 pixels.
    window.resize(200, 200);
    EXPECT_GE(window.width(), 400);  // 6000 twips
}
