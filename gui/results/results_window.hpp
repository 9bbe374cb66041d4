#pragma once
// The results window "Analysis Results": the results chart with the pointer read-out and its export,
// print and maximise buttons, the run's error messages, the results table (grid table 19) and the
// buttons that copy the table, open the analysis details and close the window. A left click on the
// chart lists the nearest results records in the damage bar-chart dialog.
#include "model/grid_table_model.hpp"
#include "results/window_parts.hpp"

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace corvane {

class AppState;
class ChartView;
class ResultsWindows;

class ResultsWindow : public ResultsChildWindow {
    Q_OBJECT
public:
    ResultsWindow(AppState& app, ResultsWindows& windows, QWidget* parent = nullptr);

    ChartView& chart() const { return *chart_; }
    QTableView* grid() const { return grid_; }
    GridTableModel& gridModel() { return model_; }
    QPlainTextEdit* errorBox() const { return errors_; }
    QLabel* pointerLabel() const { return xyLabel_; }
    // ActionBtn(0) "Close", (1) "Copy Results to Clipboard", (2) "Export Plot", (3) "Print Plot",
    // (4) "Analysis Details", (5) "Maximize Plot".
    QPushButton* button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

    // Binds the grid to the results table and sizes its columns to their contents plus a fifth; the
    // first column (titles and input descriptions) keeps within a quarter of the window, elided, so that
    // the result columns show when the window opens. An elided cell shows its whole text as a tooltip.
    void bindTable();
    // "Copy Results to Clipboard": every row of the results table as TAB text, without NUL characters.
    void copyResults();
    // The chart click: the records nearest to the point in the read-out, in the bar-chart dialog.
    void chartClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitFirstColumn();

    ResultsWindows& windows_;
    GridTableModel model_;
    ChartView* chart_;
    QLabel* xyLabel_;
    QPlainTextEdit* errors_;
    QTableView* grid_;
    std::array<QPushButton*, 6> buttons_{};
    int lastChartButton_ = 0;
    int firstColumnWidth_ = 0;  // the first column's width by its contents
};

}  // namespace corvane
