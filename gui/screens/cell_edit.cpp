#include "screens/cell_edit.hpp"

#include "screens/refused_click.hpp"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>

namespace corvane {
namespace {

const char kRowProperty[] = "corvaneRow";
const char kColumnProperty[] = "corvaneColumn";

// How a key leaves the editor: the end hint and the move of the current cell; nothing for a key that
// stays in the editor.
struct Leave {
    QAbstractItemDelegate::EndEditHint hint;
    int rows;
    int columns;
};

std::optional<Leave> leaveByKey(const QKeyEvent& key, const QLineEdit& editor)
{
    const bool plain = (key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Leave{QAbstractItemDelegate::SubmitModelCache, 0, 0};
    case Qt::Key_Tab:
        return Leave{QAbstractItemDelegate::EditNextItem, 0, 0};
    case Qt::Key_Backtab:
        return Leave{QAbstractItemDelegate::EditPreviousItem, 0, 0};
    case Qt::Key_Up:
        return plain ? std::optional(Leave{QAbstractItemDelegate::NoHint, -1, 0}) : std::nullopt;
    case Qt::Key_Down:
        return plain ? std::optional(Leave{QAbstractItemDelegate::NoHint, 1, 0}) : std::nullopt;
    case Qt::Key_Left:
        if (plain && key.modifiers() == Qt::NoModifier && editor.cursorPosition() == 0 && !editor.hasSelectedText()) {
            return Leave{QAbstractItemDelegate::NoHint, 0, -1};
        }
        return std::nullopt;
    case Qt::Key_Right:
        if (plain && key.modifiers() == Qt::NoModifier && editor.cursorPosition() == editor.text().size() &&
            !editor.hasSelectedText()) {
            return Leave{QAbstractItemDelegate::NoHint, 0, 1};
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

}  // namespace

CellEditDelegate::CellEditDelegate(Store store, QObject* parent) : SystemColourDelegate(parent), store_(std::move(store))
{
}

QWidget* CellEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                        const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setProperty(kRowProperty, index.row());
    editor->setProperty(kColumnProperty, index.column());
    connect(editor, &QLineEdit::textEdited, this, &CellEditDelegate::textEdited);
    editor_ = editor;
    return editor;
}

void CellEditDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (editor == editor_) {
        editor_ = nullptr;
    }
    SystemColourDelegate::destroyEditor(editor, index);
}

void CellEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* /*model*/, const QModelIndex& /*index*/) const
{
    // Reached when the view stores the editor itself: the text goes through the check.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        QString text = line->text();
        refused_ = !check(line, text);
    }
}

bool CellEditDelegate::check(QLineEdit* editor, QString& text) const
{
    // The check may speak in a modal box, which takes the focus from the editor: that focus-out is not
    // a leave of the cell, so the editor is neither stored again nor closed (and deleted) under the check.
    const int row = editor->property(kRowProperty).toInt();
    const int column = editor->property(kColumnProperty).toInt();
    QScopedValueRollback<QPointer<QLineEdit>> checking(checking_, editor);
    return store_(row, column, text);
}

CellEditDelegate::Outcome CellEditDelegate::commit(QLineEdit* editor)
{
    QPointer<QLineEdit> guard(editor);
    QString text = editor->text();
    const bool stored = check(editor, text);
    if (!guard) {
        return stored ? Outcome::StoredEditorGone : Outcome::RefusedEditorGone;
    }
    if (stored) {
        return Outcome::Stored;
    }
    editor->setText(text);
    editor->selectAll();
    editor->setFocus();
    return Outcome::Refused;
}

bool CellEditDelegate::commitOpenEditor()
{
    QLineEdit* editor = editor_;
    if (!editor) {
        return true;
    }
    switch (commit(editor)) {
    case Outcome::Stored:
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    case Outcome::StoredEditorGone:
        return true;
    case Outcome::Refused:
    case Outcome::RefusedEditorGone:
        return false;
    }
    return false;
}

bool CellEditDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (editor && editor == checking_ && (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide)) {
        return false;  // the check's own message box has the focus
    }
    if (editor && event->type() == QEvent::KeyPress) {
        const auto leave = leaveByKey(*static_cast<QKeyEvent*>(event), *editor);
        if (leave) {
            if (commit(editor) == Outcome::Stored) {
                emit closeEditor(editor, leave->hint);
                if (leave->rows != 0 || leave->columns != 0) {
                    emit moveRequested(leave->rows, leave->columns);
                }
            }
            return true;
        }
    }
    if (editor && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* taker = QApplication::focusWidget();
        if (taker && taker != editor && !editor->isAncestorOf(taker) && taker->window() == editor->window() &&
            reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason) {
            // The focus went to another control of this window (a click, or a focus move by the program):
            // the cell is stored through the check. A refused value keeps the editor open with its text and
            // takes the focus back; a click that took the focus does not land.
            switch (commit(editor)) {
            case Outcome::Stored:
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                break;
            case Outcome::Refused: {
                if (reason == Qt::MouseFocusReason) {
                    dropPressInFlight();
                }
                QPointer<QLineEdit> guard(editor);
                QTimer::singleShot(0, editor, [guard] {
                    if (guard) {
                        guard->setFocus(Qt::OtherFocusReason);
                        guard->selectAll();
                    }
                });
                break;
            }
            case Outcome::StoredEditorGone:
            case Outcome::RefusedEditorGone:
                break;
            }
            return false;
        }
        // The menus taking the keyboard are no leaving of the cell: its command checks the open editor.
        if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason) {
            return false;
        }
        // The window lost the focus: the view's own handling stores and closes the editor.
        QPointer<QLineEdit> guard(editor);
        refused_ = false;
        const bool handled = SystemColourDelegate::eventFilter(object, event);
        refused_ = false;
        return guard ? handled : true;
    }
    return SystemColourDelegate::eventFilter(object, event);
}

}  // namespace corvane
