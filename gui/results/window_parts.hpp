#pragma once
// Parts the results windows share: their buttons and command rows, and the child window of the main
// window that keeps its loaded flag, sets the help topic when it becomes active and answers F1.
#include <QList>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QPushButton;

namespace corvane {

class AppState;
class ResultsHost;

// A push button at least `widthTwips` wide that is never the dialog's default.
QPushButton* makeButton(QWidget* parent, const QString& caption, int widthTwips);

// The folder that the export and print dialogs of a chart propose: the scenario's own folder, or
// nothing (the home folder) while the scenario is unnamed.
void proposeScenarioFolder(const AppState& app, class ChartView& chart);

// A row of buttons: `left` from the left edge, `right` at the right edge.
QHBoxLayout* commandRow(const QList<QWidget*>& left, QWidget* right);

// The results window and the FAD window: children of the main window, deleted when closed. While one
// lives its loaded flag is set; when it becomes active the application's help topic becomes its own; F1
// opens the focused control's topic or the window's.
class ResultsChildWindow : public QWidget {
    Q_OBJECT
public:
    ResultsChildWindow(AppState& app, ResultsHost& host, int helpTopic, bool& loaded, QWidget* parent = nullptr);
    ~ResultsChildWindow() override;

protected:
    bool event(QEvent* event) override;

    AppState& app_;
    ResultsHost& host_;

private:
    int helpTopic_;
    bool& loaded_;
};

}  // namespace corvane
