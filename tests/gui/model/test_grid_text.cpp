#include <gtest/gtest.h>
#include "corvane.h"

#include <QFile>
#include <QTemporaryDir>

#include "model/grid_text.hpp"
#include "model/lookup_database.hpp"

using namespace corvane;

namespace {

// A grid that only keeps its current row.
class PlainGrid : public GridView {
public:
    void commitEdit() override {}
    void rebind() override { ++rebinds; }
    std::optional<int> bookmark() const override { return current; }
    void setBookmark(std::optional<int> row) override { current = row; }
    int firstRow() const override { return 0; }
    int row() const override { return current.value_or(-1); }
    int rowContaining(double) const override { return -1; }
    int colContaining(double) const override { return -1; }
    void setRow(int r) override { current = r; }
    void setCol(int) override {}
    void scroll(int, int) override {}
    void setFocus() override {}
    void setMarqueeStyle(int) override {}
    void drag(int) override {}

    std::optional<int> current;
    int rebinds = 0;
};

class FileDialog : public CommonDialog {
public:
    bool showOpen() override { return choose(); }
    bool showSave() override { return choose(); }
    bool choose()
    {
        state.FileName = chosen;
        return !chosen.isEmpty();
    }
    QString chosen;
};

class TextClipboard : public Clipboard {
public:
    void clear() override { content.clear(); }
    void setText(const QString& text) override { content = text; }
    QString text() const override { return content; }
    QString content;
};

QStringList rows(const GridTable& t)
{
    QStringList out;
    for (int r = 0; r <= t.upperRow(); ++r) {
        QStringList cells;
        for (int c = 0; c <= t.upperColumn(); ++c) {
            cells.append(t.text(r, c));
        }
        out.append(cells.join(u'|'));
    }
    return out;
}

class GridText : public ::testing::Test {
protected:
    QString file(const QByteArray& bytes)
    {
        const QString p = dir.filePath(QStringLiteral("grid.txt"));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return p;
    }

    QTemporaryDir dir;
    RecordingMessageSink sink;
    AppState app{sink};
    PlainGrid grid;
    FileDialog dialog;
    TextClipboard clipboard;
    GridTable table{0, 2};
};

TEST_F(GridText, CopyPasteAndExportCarryTheTableText)
{
    GridTable source(2, 2);
    source.setCell(0, 0, QStringLiteral("1"));
    source.setCell(0, 1, 2.0);
    source.setCell(1, 0, QStringLiteral("3"));
    source.setCell(1, 1, QStringLiteral("4"));
    GridClipboardTransfer(app, clipboard, true, grid, source, 100);
    EXPECT_EQ(clipboard.content, QStringLiteral("1\t2\t\r\n3\t4\t\r\n"));
    GridClipboardTransfer(app, clipboard, false, grid, table, 100);
    EXPECT_EQ(rows(table), rows(source));
    EXPECT_EQ(grid.current, 1);

    dialog.chosen = dir.filePath(QStringLiteral("out.txt"));
    ExportGridToFile(app, dialog, source, {QStringLiteral("A"), QStringLiteral("B")});
    QFile f(dialog.chosen);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("A\tB\t\r\n1\t2\t\r\n3\t4\t\r\n\r\n"));
    EXPECT_EQ(app.TempDir, dir.path() + u'/');
    EXPECT_EQ(sink.texts().last(), QStringLiteral("Data exported successfully."));

    QString text = QStringLiteral("x\ty\r\n\tz\r\nrest\r\n");
    GridTable two(2, 3);
    TextToGrid(app, text, two);
    EXPECT_EQ(rows(two), (QStringList{"x|y|", "|z|"}));
    EXPECT_EQ(text, QStringLiteral("rest\r\n"));
    EXPECT_EQ(XArrayToText(app, GridTable()), QString());
}

TEST_F(GridText, PasteStopsAtTheRowLimitsAndRefusesAnUnseparatedText)
{
    clipboard.content = QStringLiteral("5\n6\n");
    GridClipboardTransfer(app, clipboard, false, grid, table, 1000);
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(
        sink.texts(),
        QStringList{QStringLiteral("Invalid import file format.  Columns must be tab, comma, or space separated.")});

    sink.clear();
    table.redim(989, 1);
    QString lines;
    for (int i = 0; i < 20; ++i) {
        lines += QStringLiteral("%1,%2\r\n").arg(i).arg(i * 2);
    }
    clipboard.content = lines;
    GridClipboardTransfer(app, clipboard, false, grid, table, 1000);
    EXPECT_EQ(table.rowCount(), 1000);
    EXPECT_EQ(table.text(999, 1), QStringLiteral("18"));
    EXPECT_EQ(sink.messages.size(), 10);
    EXPECT_EQ(sink.texts()[0], QStringLiteral("Max number of rows ( 1000) exceeded, unable to add row."));
}

TEST_F(GridText, ImportReadsChecksCleansAndTruncates)
{
    QString error;
    app.lookup = LookupDatabase::open(QStringLiteral(CORVANE_LOOKUP_DB_PATH), &error);
    ASSERT_TRUE(app.lookup) << error.toStdString();
    app.stores.integers[CORVANE_I01_munits] = 1;
    app.stores.integers[CORVANE_I02_ioption] = 1;
    QByteArray content = "Stress (MPa)   Strain\r\n";
    for (int i = 0; i < 150; ++i) {
        content += QByteArray::number(i == 3 ? -5 : 400 + i) + "    0.00" + QByteArray::number(i % 10) + "\r\n";
    }
    content += "\r\n999 1\r\n";
    dialog.chosen = file(content);
    table.redim(0, 1);  // a blank row left before the import goes too
    ImportGridFromFile(app, dialog, grid, table, QStringLiteral("stress"), 1020, nullptr, 3, 100);
    ASSERT_EQ(table.rowCount(), 100);
    EXPECT_EQ(table.text(0, 0), QStringLiteral("400"));
    EXPECT_EQ(table.text(3, 0), QStringLiteral("-5"));  // checked, reported, and kept as read
    EXPECT_EQ(table.text(99, 1), QStringLiteral("0.009"));
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[0].title, QStringLiteral("Corvane User Input Error"));
    EXPECT_EQ(sink.texts().last(), QStringLiteral("More than  100 in file, truncated."));
    EXPECT_EQ(grid.current, std::nullopt);
    EXPECT_GT(app.DataChanged, 0);

    sink.clear();
    dialog.chosen = file("");
    ImportGridFromFile(app, dialog, grid, table, QStringLiteral("STRESS"), 1020, nullptr, 3, 100);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Empty file, no data.  Please choose a different file.")});
    EXPECT_EQ(table.rowCount(), 100);
}

}  // namespace
