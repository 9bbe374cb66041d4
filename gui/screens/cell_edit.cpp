#include "screens/cell_edit.hpp"

#include "screens/refused_click.hpp"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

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
    // Reached when the editor loses the focus or the current cell moves: the text goes through the check.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        QString text = line->text();
        refused_ = !store_(line->property(kRowProperty).toInt(), line->property(kColumnProperty).toInt(), text);
    }
}

bool CellEditDelegate::commit(QLineEdit* editor)
{
    QString text = editor->text();
    if (store_(editor->property(kRowProperty).toInt(), editor->property(kColumnProperty).toInt(), text)) {
        return true;
    }
    editor->setText(text);
    editor->selectAll();
    editor->setFocus();
    return false;
}

bool CellEditDelegate::commitOpenEditor()
{
    QLineEdit* editor = editor_;
    if (!editor) {
        return true;
    }
    if (!commit(editor)) {
        return false;
    }
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

bool CellEditDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto leave = leaveByKey(*static_cast<QKeyEvent*>(event), *editor);
        if (leave) {
            if (commit(editor)) {
                emit closeEditor(editor, leave->hint);
                if (leave->rows != 0 || leave->columns != 0) {
                    emit moveRequested(leave->rows, leave->columns);
                }
            }
            return true;
        }
    }
    if (editor && event->type() == QEvent::FocusOut) {
        // A click that took the focus from a cell whose value is then refused does not land.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const QWidget* taker = QApplication::focusWidget();
        refused_ = false;
        const bool handled = SystemColourDelegate::eventFilter(object, event);
        if (refused_ && reason == Qt::MouseFocusReason && taker && taker != editor) {
            dropPressInFlight();
        }
        refused_ = false;
        return handled;
    }
    return SystemColourDelegate::eventFilter(object, event);
}

}  // namespace corvane
