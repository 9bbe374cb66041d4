#pragma once
// The cell editor of the input grids. Typing or F2 opens it; Enter, Tab, Shift+Tab and the arrow keys
// (left and right at the ends of the text) leave the cell through the cell check: a rejected value keeps
// the editor open showing the formatted text, an accepted one is stored and the cell is left; Esc puts
// the stored text back. Losing the focus to another control stores through the same check, and a refused
// value keeps the editor open there too. A message of the check never closes the editor under it.
#include "screens/input_screen.hpp"

#include <QPointer>

#include <functional>
#include <optional>

class QLineEdit;

namespace corvane {

// Cells are painted in their column's colour pair.
class CellEditDelegate : public SystemColourDelegate {
    Q_OBJECT
public:
    // Stores the editor's text in cell (row, column) through the cell check; `text` receives the
    // formatted text. Returns whether the text was stored.
    using Store = std::function<bool(int row, int column, QString& text)>;

    explicit CellEditDelegate(Store store, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // The open editor, if any.
    QLineEdit* openEditor() const { return editor_; }
    // Stores the open editor's text; closes the editor when the text was taken. Returns false when the
    // value was rejected (the editor stays open with the formatted text). True when no editor is open.
    bool commitOpenEditor();

signals:
    // The editor's text was changed by the user.
    void textEdited();
    // The cell was left by a key after its value was stored: the current cell is to move by (rows, columns).
    void moveRequested(int rows, int columns);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    enum class Outcome { Stored, Refused, StoredEditorGone, RefusedEditorGone };
    // Runs the check on the editor's text (`text` receives the formatted text).
    bool check(QLineEdit* editor, QString& text) const;
    // Stores the editor's text; a refused text stays in the editor, which keeps the focus.
    Outcome commit(QLineEdit* editor);

    Store store_;
    mutable QLineEdit* editor_ = nullptr;
    mutable bool refused_ = false;  // the last store from the editor's leaving was refused
    mutable QPointer<QLineEdit> checking_;  // the editor whose text is being checked
};

}  // namespace corvane
