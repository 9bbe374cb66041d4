#pragma once
// One input grid with its commands: a table view over the shared grid-table model, the buttons "&Add Row",
// "&Delete Row", "De&lete All Rows", "C&opy to Clipboard", "&Paste From Clipboard", "&Import From File",
// "&Export to File" and the note "(Rows can be drag-dropped up or down)". Cells are edited through the
// cell check; rows are moved by dragging them inside the grid. The Geometry, Loads and Material screens
// host one panel per grid (Geometry's InitCrack_DBG, Loads' ServiceSpec_DBG(n), Material's
// StressStrainCrv_DBG(n)).
#include "model/app_state.hpp"
#include "model/grid_commands.hpp"
#include "model/grid_rows.hpp"
#include "model/grid_table_model.hpp"

#include <QTableView>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace corvane {

class CellEditDelegate;
class GridPanel;
class ValidationForm;

// The table view of a panel: Ctrl+C and Ctrl+V run the panel's Copy and Paste, and a row dragged with
// the left button is moved inside the grid. Nothing dropped from elsewhere is taken.
class GridTableView : public QTableView {
    Q_OBJECT
public:
    explicit GridTableView(GridPanel& panel, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    GridPanel& panel_;
    QPoint pressPoint_;
    int pressRow_ = -1;
    int pressColumn_ = -1;
};

// What a panel reaches outside itself: the clipboard, the file dialog, the screen for the cell checks.
struct GridPanelServices {
    Clipboard* clipboard = nullptr;
    CommonDialog* dialog = nullptr;
    ValidationForm* form = nullptr;
};

class GridPanel : public QWidget, public GridView {
    Q_OBJECT
public:
    // The panel of grid `gridIndex` of `screen` (an entry of the grid inventory). With `sharedModel` the
    // view shows that model of the table (one per table on a screen, so that every grid showing the
    // table follows an edit), else a model of its own.
    GridPanel(AppState& app, const GridCommandEntry& entry, GridPanelServices services, QWidget* parent = nullptr,
              GridTableModel* sharedModel = nullptr);
    ~GridPanel() override;

    const GridCommandEntry& entry() const { return entry_; }
    GridTable& table() const { return app_.grids[entry_.table]; }
    GridTableView* view() const { return view_; }
    GridTableModel& model() { return *model_; }
    QPushButton* button(GridCommand command) const { return buttons_.at(static_cast<std::size_t>(command)); }
    QLabel* dragNote() const { return dragNote_; }
    CellEditDelegate& delegate() const { return *delegate_; }

    // The captions of the grid's columns (also the caption line of an export); by default the
    // Description of each column's ControlsInfo row.
    void setColumnCaptions(const QStringList& captions);
    QStringList columnCaptions() const;

    // The screen's marker label PSIVLbl of this grid: told the table's colour after the commands and edits
    // that recolour it.
    void setMarker(std::function<void(std::int32_t)> marker) { marker_ = std::move(marker); }
    // The screen's dragged-row variable, shared by all grids of one screen (the panel's own by default).
    void setDragRowStore(std::int32_t* dragRow) { dragRow_ = dragRow ? dragRow : &ownDragRow_; }
    std::int32_t dragRow() const { return *dragRow_; }
    bool dragging() const { return dragging_; }
    int marqueeStyle() const { return marquee_; }

    // Runs one of the seven commands and what the screen does after it.
    void runCommand(GridCommand command);

    // Stores `text` in cell (row, column) through the cell check and, when it was taken, runs the rules
    // after an edit; `text` receives the formatted text. Returns whether the text was stored.
    bool storeCell(int row, int column, QString& text);

    // Row drag inside the grid, at a point of the view's viewport.
    void beginRowDrag(int row, int column);
    void dragOver(const QPoint& point, std::int16_t state);
    void dropAt(const QPoint& point);
    void endRowDrag(const QPoint& point);

    // GridView
    void commitEdit() override;
    void rebind() override;
    std::optional<int> bookmark() const override;
    void setBookmark(std::optional<int> row) override;
    int firstRow() const override;
    int row() const override;
    int rowContaining(double y) const override;
    int colContaining(double x) const override;
    void setRow(int visibleRow) override;
    void setCol(int column) override;
    void scroll(int columns, int rows) override;
    void setFocus() override;
    void setMarqueeStyle(int style) override;
    void drag(int action) override;

signals:
    // A cell edit was stored (after the screen's rules ran).
    void cellStored(int row, int column);

protected:
    // A press on a row or column header while a cell is open stores the cell first; it does not land
    // when the cell's value is refused.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void currentCellChanged(const QModelIndex& current, const QModelIndex& previous);
    void cellTextEdited();
    void moveCurrent(int rows, int columns);
    void showMarker(std::int32_t colour) const;

    AppState& app_;
    const GridCommandEntry& entry_;
    GridPanelServices services_;
    GridTableModel ownModel_;
    GridTableModel* model_;
    GridTableView* view_;
    CellEditDelegate* delegate_;
    std::array<QPushButton*, 7> buttons_{};
    QLabel* dragNote_;
    std::function<void(std::int32_t)> marker_;
    std::int32_t ownDragRow_ = 0;
    std::int32_t* dragRow_ = &ownDragRow_;
    bool dragging_ = false;
    bool storing_ = false;
    int marquee_ = kMarqueeAfterDrag;
};

}  // namespace corvane
