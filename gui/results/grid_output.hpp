#pragma once
// What every table of the results windows offers: the clipboard, a file (CSV or TAB text) and a printed
// copy with its page header, and a context menu that holds the three.
#include "model/grid_table.hpp"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;
class QTableView;
class QWidget;

namespace corvane {

class AppState;

// The page header of a printed table: the date "MM/dd/yyyy", two blanks and the short time on the left,
// "Page: " and the page number on the right.
QString gridPageHeaderLeft(const QDateTime& now);

// Prints the captions (when there are any) and every row of the table, page after page.
void printGrid(QPrinter& printer, const QStringList& captions, const GridTable& table, const QDateTime& now);

// Opens the print preview of the table.
void previewGrid(QWidget* parent, const QStringList& captions, const GridTable& table, const QDateTime& now);

// Writes the table to `path`, whole or not at all: comma-separated values for a ".csv" path, else TAB
// text; false when the file cannot be written (a file there before stays as it was), `reason` then the
// system's reason.
bool saveGridFile(const AppState& app, const QString& path, const QStringList& captions, const GridTable& table,
                  QString* reason = nullptr);
// The same, showing a failure with its reason (S_GRD1).
bool saveGridShowingFailure(const AppState& app, const QString& path, const QStringList& captions,
                            const GridTable& table);

// Asks for a file name (CSV or TAB text) and writes the table there; false when cancelled or not written.
bool saveGridWithDialog(QWidget* parent, const AppState& app, const QStringList& captions, const GridTable& table);

// Replaces the clipboard's content by the text.
void putOnClipboard(const QString& text);

// A context menu on the view: "Copy", "Save As...", "Print Preview..." running the given commands.
void addGridMenu(QTableView* view, std::function<void()> copy, std::function<void()> saveAs,
                 std::function<void()> preview);

}  // namespace corvane
