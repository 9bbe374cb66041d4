#include <gtest/gtest.h>

#include <stdexcept>

#include "model/grid_rows.hpp"
#include "model/grid_table_model.hpp"

using namespace corvane;

namespace {

// A grid over a table: rows 10 units high, `visible` rows shown from `first`.
class FakeGrid : public GridView {
public:
    explicit FakeGrid(const GridTable& t) : table(t) {}
    void commitEdit() override { ++commits; }
    void rebind() override { ++rebinds; }
    std::optional<int> bookmark() const override { return current; }
    void setBookmark(std::optional<int> row) override
    {
        if (row && (*row < 0 || *row > table.upperRow())) {
            throw std::out_of_range("no such row");
        }
        current = row;
        if (row) {
            bookmarks.push_back(*row);
        }
    }
    int firstRow() const override { return first; }
    int row() const override { return current ? *current - first : -1; }
    int rowContaining(double y) const override
    {
        const int r = static_cast<int>(y / 10);
        return y >= 0 && r < visible && first + r <= table.upperRow() ? r : -1;
    }
    int colContaining(double x) const override { return x >= 0 && x < 20 * table.columnCount() ? int(x / 20) : -1; }
    void setRow(int visibleRow) override { current = first + visibleRow; }
    void setCol(int column) override { col = column; }
    void scroll(int, int rows) override { first = std::max(0, first + rows); }
    void setFocus() override
    {
        if (focusFails) {
            throw std::runtime_error("cannot focus");
        }
        ++focused;
    }
    void setMarqueeStyle(int style) override { marquee = style; }
    void drag(int action) override { dragMode = action == kDragBegin; }

    const GridTable& table;
    std::optional<int> current;
    std::vector<int> bookmarks;
    int first = 0, visible = 5, col = -1, marquee = 0, commits = 0, rebinds = 0, focused = 0;
    bool dragMode = false, focusFails = false;
};

GridTable numbered(int rows)
{
    GridTable t(rows, 2);
    for (int r = 0; r < rows; ++r) {
        t.setCell(r, 0, QString::number(r));
        t.setCell(r, 1, QString::number(r * 10));
    }
    return t;
}

QStringList order(const GridTable& t)
{
    QStringList out;
    for (int r = 0; r <= t.upperRow(); ++r) {
        out.append(t.text(r, 0) + u'/' + t.text(r, 1));
    }
    return out;
}

class GridRows : public ::testing::Test {
protected:
    RecordingMessageSink sink;
    QDateTime clock{QDate(2024, 1, 2), QTime(8, 0)};
    AppState app{sink, [this] { return clock; }};
};

TEST_F(GridRows, AddRowUpToTheMaximumAndNoFurther)
{
    GridTable table = numbered(99);
    FakeGrid grid(table);
    grid.focusFails = true;
    GridAddRow(app, grid, table, 100);
    EXPECT_EQ(table.rowCount(), 100);
    EXPECT_EQ(table.columnCount(), 2);
    EXPECT_EQ(grid.current, 99);
    EXPECT_EQ(app.DataChanged, toDayCount(clock));
    EXPECT_TRUE(app.ReCalcLbl);
    EXPECT_TRUE(sink.messages.isEmpty());

    app.DataChanged = 0;
    GridAddRow(app, grid, table, 100);
    EXPECT_EQ(table.rowCount(), 100);
    EXPECT_EQ(sink.texts(), QStringList{u"Max number of rows ( 100) exceeded, unable to add row."_qs});
    EXPECT_EQ(app.DataChanged, 0);
}

TEST_F(GridRows, AddRowToAnEmptyTableAndWhileTrackingIsSuppressed)
{
    GridTable table(0, 4);
    FakeGrid grid(table);
    const LoadingGuard loading(app);
    GridAddRow(app, grid, table, 8);
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.columnCount(), 4);
    EXPECT_EQ(app.DataChanged, 0);
    EXPECT_FALSE(app.ReCalcLbl);
}

TEST_F(GridRows, DeleteRowKeepsTheRowNumberOrTakesTheNewLastRow)
{
    GridTable table = numbered(5);
    FakeGrid grid(table);
    grid.current = 4;
    GridDeleteRow(app, grid, table, false);
    EXPECT_EQ(order(table), (QStringList{"0/0", "1/10", "2/20", "3/30"}));
    EXPECT_EQ(grid.current, 3);
    EXPECT_EQ(app.DataChanged, toDayCount(clock));

    grid.current = 1;
    GridDeleteRow(app, grid, table, false);
    EXPECT_EQ(order(table), (QStringList{"0/0", "2/20", "3/30"}));
    EXPECT_EQ(grid.current, 1);

    GridTable single = numbered(1);
    FakeGrid one(single);
    one.current = 0;
    GridDeleteRow(app, one, single, false);
    EXPECT_EQ(single.rowCount(), 0);
    EXPECT_FALSE(one.current);
}

TEST_F(GridRows, DeleteRowAnsweredNoOrWithoutACurrentRowDeletesNothing)
{
    GridTable table = numbered(3);
    FakeGrid grid(table);
    grid.current = 1;
    sink.queueAnswer(MessageAnswer::No);
    GridDeleteRow(app, grid, table, true);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, u"Are you sure you want to delete the current row?"_qs);
    EXPECT_EQ(sink.messages[0].title, u"Delete Row"_qs);
    EXPECT_EQ(sink.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(table.rowCount(), 3);
    EXPECT_EQ(app.DataChanged, 0);
    EXPECT_EQ(grid.focused, 1);

    grid.current.reset();
    GridDeleteRow(app, grid, table, true);  // answered Yes
    EXPECT_EQ(table.rowCount(), 3);
}

struct DropCase {
    int dragged;
    double y;  // over row y / 10, or below all rows
    QStringList order;
    int current;
};

TEST_F(GridRows, DropMovesTheDraggedRowBeforeTheRowUnderThePointer)
{
    const DropCase cases[] = {
        {4, 15, {"0/0", "4/40", "1/10", "2/20", "3/30"}, 1},
        {1, 45, {"0/0", "2/20", "3/30", "1/10", "4/40"}, 3},
        {1, 500, {"0/0", "2/20", "3/30", "4/40", "1/10"}, 4},
        {2, 25, {"0/0", "1/10", "2/20", "3/30", "4/40"}, 2},
        {0, 5, {"0/0", "1/10", "2/20", "3/30", "4/40"}, 0},
    };
    for (const auto& c : cases) {
        GridTable table = numbered(5);
        FakeGrid grid(table);
        const LoadingGuard loading(app);  // a drop stamps whatever the guard says
        app.DataChanged = 0;
        std::int32_t dragged = 0;
        GridBeginRowDrag(grid, 0, c.dragged, 1, dragged);
        EXPECT_EQ(dragged, c.dragged);
        EXPECT_TRUE(grid.dragMode);
        EXPECT_EQ(grid.marquee, kMarqueeHighlightRow);
        GridDropRow(app, grid, &grid, 3, c.y, table, dragged);
        EXPECT_EQ(order(table), c.order) << c.dragged << " on " << c.y;
        EXPECT_EQ(grid.current, c.current) << c.dragged << " on " << c.y;
        EXPECT_EQ(grid.bookmarks.front(), 0);  // the first visible row is restored first
        EXPECT_FALSE(grid.dragMode);
        EXPECT_EQ(grid.marquee, kMarqueeAfterDrag);
        EXPECT_EQ(app.DataChanged, toDayCount(clock));
        EXPECT_EQ(dragged, c.dragged);
    }
}

TEST_F(GridRows, DropCountsTheFirstVisibleRowAndIgnoresForeignOrStaleRows)
{
    GridTable table = numbered(8);
    FakeGrid grid(table);
    grid.first = 3;
    GridDropRow(app, grid, &grid, 0, 5, table, 6);  // over visible row 0 = table row 3
    EXPECT_EQ(order(table).mid(2, 4), (QStringList{"2/20", "6/60", "3/30", "4/40"}));
    EXPECT_EQ(grid.current, 3);

    const QStringList before = order(table);
    GridTable otherTable = numbered(3);
    FakeGrid other(otherTable);
    app.DataChanged = 0;
    GridDropRow(app, grid, &other, 0, 5, table, 1);
    GridDropRow(app, grid, &grid, 0, 5, table, 8);
    GridDropRow(app, grid, &grid, 0, 5, table, -1);
    EXPECT_EQ(order(table), before);
    EXPECT_EQ(app.DataChanged, 0);
}

TEST_F(GridRows, DragOverMarksScrollsAndEndsWithoutAButton)
{
    GridTable table = numbered(20);
    FakeGrid grid(table);
    grid.first = 5;
    GridDragOverRow(app, grid, &grid, 0, 0, 1);
    EXPECT_EQ(grid.marquee, kMarqueeNone);
    GridDragOverRow(app, grid, &grid, 0, 0, 0);
    EXPECT_EQ(grid.marquee, kMarqueeHighlightRow);

    GridDragOverRow(app, grid, &grid, 25, 22, 2);
    EXPECT_EQ(grid.current, 7);
    EXPECT_EQ(grid.col, 1);
    // Resting on the first visible row scrolls up one row on every third event.
    for (int i = 0; i < 6; ++i) {
        GridDragOverRow(app, grid, &grid, 5, 3, 2);
    }
    EXPECT_EQ(grid.first, 3);

    std::int32_t dragged = 4;
    grid.dragMode = true;
    GridEndRowDrag(grid, 1, 0, 0, 0, dragged);
    EXPECT_EQ(dragged, 4);
    EXPECT_TRUE(grid.dragMode);
    GridEndRowDrag(grid, 0, 0, 0, 0, dragged);
    EXPECT_EQ(dragged, -1);
    EXPECT_FALSE(grid.dragMode);
    EXPECT_EQ(grid.marquee, kMarqueeAfterDrag);
}

TEST(GridTableModel, ShowsTheBoundTableAndStoresCheckedEdits)
{
    GridTable table = numbered(3);
    GridTableModel model(&table);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.data(model.index(2, 1)), QVariant(u"20"_qs));

    model.setEditCheck([](int row, int, QString& text) {
        text = text.trimmed();
        return row != 0;
    });
    EXPECT_TRUE(model.setData(model.index(1, 0), u" 7.5 "_qs));
    EXPECT_EQ(table.text(1, 0), u"7.5"_qs);
    EXPECT_FALSE(model.setData(model.index(0, 0), u"9"_qs));
    EXPECT_EQ(table.text(0, 0), u"0"_qs);

    model.setColumnLocked(1, true);
    EXPECT_FALSE(model.flags(model.index(1, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(1, 1), u"1"_qs));
    EXPECT_TRUE(model.flags(model.index(1, 0)) & Qt::ItemIsEditable);

    model.setColumnCaptions({u"h"_qs, u"L"_qs});
    EXPECT_EQ(model.headerData(1, Qt::Horizontal), QVariant(u"L"_qs));

    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    table.appendRow();
    model.rebind();
    EXPECT_EQ(model.rowCount(), 4);
    GridTable other(0, 7);
    model.bind(&other);
    EXPECT_EQ(model.columnCount(), 7);
    EXPECT_EQ(resets, 2);
}

}  // namespace
