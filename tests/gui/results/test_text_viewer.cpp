// The text viewer: copy takes the whole text whatever is selected, print offers and prints the selection,
// a cancelled printer dialog prints nothing, and the window draws its text and buttons.
#include <gtest/gtest.h>

#include "model/message_sink.hpp"
#include "results/text_viewer.hpp"
#include "window_checks.hpp"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace corvane;

namespace {

void selectFirstLine(TextViewer& viewer)
{
    QTextCursor cursor = viewer.textBox()->textCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    viewer.textBox()->setTextCursor(cursor);
}

}  // namespace

TEST(TextViewer, CopyTakesTheWholeTextAndSaysSo)
{
    RecordingMessageSink sink;
    TextViewer viewer(sink);
    EXPECT_EQ(viewer.windowTitle(), "Results");
    viewer.setText("Case 1\tlife 40\r\nCase 2\tlife 35");
    selectFirstLine(viewer);
    viewer.button(1)->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Case 1\tlife 40\nCase 2\tlife 35");
    viewer.setText("");
    viewer.button(1)->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
    EXPECT_EQ(sink.texts(), (QStringList{"Data sent to Windows Clipboard.", "Data sent to Windows Clipboard."}));
}

TEST(TextViewer, PrintPreselectsAndPrintsTheSelectionOnly)
{
    RecordingMessageSink sink;
    TextViewer viewer(sink);
    viewer.setText("Kr 0.62\nLr 0.81");
    QTemporaryDir dir;
    std::vector<bool> preselected;
    bool choose = false;
    viewer.printerDialog = [&](QPrinter& printer, bool selection) {
        preselected.push_back(selection);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("info.pdf"));
        if (selection) {
            printer.setPrintRange(QPrinter::Selection);
        }
        return choose;
    };
    viewer.button(2)->click();  // cancelled: nothing printed
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("info.pdf")));
    choose = true;
    selectFirstLine(viewer);
    viewer.button(2)->click();
    EXPECT_EQ(preselected, (std::vector<bool>{false, true}));
    EXPECT_GT(QFileInfo(dir.filePath("info.pdf")).size(), 500);
    EXPECT_EQ(viewer.textToPrint(true), "Kr 0.62");
    EXPECT_EQ(viewer.textToPrint(false), "Kr 0.62\nLr 0.81");
}

TEST(TextViewer, DrawsOffscreenWithItsThreeButtons)
{
    RecordingMessageSink sink;
    TextViewer viewer(sink);
    viewer.setWindowTitle("Analysis Details");
    viewer.setHelpContextId(814);
    viewer.setText("Option 1: Service Fatigue Life\nCase 1\tPIV(1) 2.5");
    EXPECT_TRUE(test::showsDrawing(test::renderWindow(viewer, {640, 400}, "text_viewer")));
    EXPECT_EQ(test::buttonCaptions(viewer), (QStringList{"Close", "Copy All to Clipboard", "Print Info"}));
    EXPECT_EQ(viewer.helpContextId(), 814);
}

TEST(TextViewer, TabSeparatedColumnsLineUpAtTheirWidestCell)
{
    RecordingMessageSink sink;
    TextViewer viewer(sink);
    // Cells longer than one default tab step, as in the input listing and the damage tables.
    viewer.setText("Analysis Option:\t1\tService Life\r\n"
                   "pipeOD\t323.9\tmm\tpipe outside diameter\r\n"
                   "Load Step Install: Damage (Height)\tMode(1)\tMode(2)\r\n"
                   "1\t0.00012\t0.00000\r\n"
                   "a line without columns");
    test::renderWindow(viewer, {900, 400}, "text_viewer_columns");
    QPlainTextEdit* box = viewer.textBox();
    // Left edge of cell `cell` of line `line`.
    auto cellLeft = [box](int line, int cell) {
        QTextCursor cursor(box->document()->findBlockByNumber(line));
        for (int c = 0; c < cell; ++c) {
            cursor = box->document()->find(QStringLiteral("\t"), cursor);
        }
        return box->cursorRect(cursor).left();
    };
    for (const int cell : {1, 2}) {
        for (const int line : {1, 2, 3}) {
            EXPECT_EQ(cellLeft(line, cell), cellLeft(0, cell)) << "line " << line << " cell " << cell;
        }
    }
    EXPECT_GT(cellLeft(0, 1) - cellLeft(0, 0),
              box->fontMetrics().horizontalAdvance("Load Step Install: Damage (Height)"));
    EXPECT_EQ(viewer.text().count('\t'), 9);  // the text itself keeps its TABs
}
