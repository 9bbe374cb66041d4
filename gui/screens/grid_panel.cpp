#include "screens/grid_panel.hpp"

#include "model/cell_editing.hpp"
#include "model/input_screen_rules.hpp"
#include "model/lookup_database.hpp"
#include "screens/cell_edit.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace corvane {
namespace {

struct CommandButton {
    GridCommand command;
    const char* caption;
};

constexpr std::array<CommandButton, 7> kCommandButtons{{
    {GridCommand::AddRow, "&Add Row"},
    {GridCommand::DeleteRow, "&Delete Row"},
    {GridCommand::DeleteAllRows, "De&lete All Rows"},
    {GridCommand::Copy, "C&opy to Clipboard"},  // Alt+C stays Calculate
    {GridCommand::Paste, "&Paste From Clipboard"},
    {GridCommand::Import, "&Import From File"},
    {GridCommand::Export, "&Export to File"},
}};

}  // namespace

GridTableView::GridTableView(GridPanel& panel, QWidget* parent) : QTableView(parent), panel_(panel)
{
    setAcceptDrops(false);
    setDragEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
}

void GridTableView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        panel_.runCommand(GridCommand::Copy);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        panel_.runCommand(GridCommand::Paste);
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridTableView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    pressRow_ = event->button() == Qt::LeftButton && index.isValid() ? index.row() : -1;
    pressColumn_ = index.column();
    pressPoint_ = event->position().toPoint();
    QTableView::mousePressEvent(event);
}

void GridTableView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (!panel_.dragging() && pressRow_ >= 0 && (event->buttons() & Qt::LeftButton) &&
        (point - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
        panel_.beginRowDrag(pressRow_, pressColumn_);
        panel_.dragOver(point, 0);
    }
    if (panel_.dragging()) {
        panel_.dragOver(point, 2);
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void GridTableView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    pressRow_ = -1;
    if (panel_.dragging()) {
        if (rect().contains(point)) {
            panel_.dropAt(point);
        }
        panel_.endRowDrag(point);
        return;
    }
    QTableView::mouseReleaseEvent(event);
    panel_.endRowDrag(point);
}

void GridTableView::leaveEvent(QEvent* event)
{
    if (panel_.dragging()) {
        panel_.dragOver({}, 1);
    }
    QTableView::leaveEvent(event);
}

GridPanel::GridPanel(AppState& app, const GridCommandEntry& entry, GridPanelServices services, QWidget* parent,
                     GridTableModel* sharedModel)
    : QWidget(parent),
      app_(app),
      entry_(entry),
      services_(services),
      ownModel_(sharedModel ? nullptr : &app.grids[entry.table]),
      model_(sharedModel ? sharedModel : &ownModel_)
{
    view_ = new GridTableView(*this, this);
    view_->setModel(model_);
    delegate_ = new CellEditDelegate([this](int row, int column, QString& text) { return storeCell(row, column, text); },
                                     this);
    view_->setItemDelegate(delegate_);
    // Column captions are long descriptions: wrapped on up to three lines.
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    view_->horizontalHeader()->setMinimumHeight(view_->fontMetrics().height() * 3 + 6);
    view_->horizontalHeader()->setDefaultSectionSize(110);
    connect(delegate_, &CellEditDelegate::textEdited, this, &GridPanel::cellTextEdited);
    connect(delegate_, &CellEditDelegate::moveRequested, this, &GridPanel::moveCurrent);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, &GridPanel::currentCellChanged);

    auto* commands = new QVBoxLayout;
    for (const CommandButton& b : kCommandButtons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, command = b.command] { runCommand(command); });
        buttons_[static_cast<std::size_t>(b.command)] = button;
        commands->addWidget(button);
    }
    QPushButton* deleteAll = button(GridCommand::DeleteAllRows);
    deleteAll->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    deleteAll->setToolTip(QStringLiteral("Delete All Rows from the Grid"));
    commands->addStretch();
    // The note under the table, where the table's height gives way to it: never cut by the buttons.
    dragNote_ = new QLabel(QStringLiteral("(Rows can be drag-dropped up or down)"), this);
    dragNote_->setWordWrap(true);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(view_, 1);
    row->addLayout(commands);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(row, 1);
    layout->addWidget(dragNote_);

    QStringList captions;
    for (int c = 0; c < table().columnCount(); ++c) {
        const LookupRecord* row = app_.lookup ? app_.lookup->findControl(entry_.screen, entry_.codeBase + c) : nullptr;
        captions << (row ? row->text(QStringLiteral("Description")) : QString());
        if (row) {
            // Display only: the table keeps the text as stored, validation its row's own mask.
            const std::optional<DisplayMask> shown = gridColumnDisplayMask(*app_.lookup, entry_.screen, entry_.codeBase + c);
            model_->setColumnMask(c, shown->mask, shown->variableType);
        }
    }
    setColumnCaptions(captions);
    view_->verticalHeader()->viewport()->installEventFilter(this);
    view_->horizontalHeader()->viewport()->installEventFilter(this);
}

GridPanel::~GridPanel()
{
    // An editor still open as the panel goes checks and stores nothing: the panel is half gone when the
    // editor loses the focus.
    if (QLineEdit* editor = delegate_->openEditor()) {
        editor->removeEventFilter(delegate_);
    }
}

bool GridPanel::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
        delegate_->openEditor() && !storing_ &&
        (watched == view_->verticalHeader()->viewport() || watched == view_->horizontalHeader()->viewport())) {
        // The header takes no focus: without this the view would store the cell as the current cell
        // moves and close it whatever the check said.
        if (!delegate_->commitOpenEditor()) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GridPanel::setColumnCaptions(const QStringList& captions) { model_->setColumnCaptions(captions); }

QStringList GridPanel::columnCaptions() const
{
    QStringList captions;
    for (int c = 0; c < model_->columnCount(); ++c) {
        captions << model_->columnCaption(c);
    }
    return captions;
}

void GridPanel::showMarker(std::int32_t colour) const
{
    if (marker_) {
        marker_(colour);
    }
}

void GridPanel::runCommand(GridCommand command)
{
    GridCommandServices services;
    services.clipboard = services_.clipboard;
    services.dialog = services_.dialog;
    services.form = services_.form;
    services.captions = columnCaptions();
    services.marker = marker_;
    RunGridCommand(app_, entry_, command, *this, services);
}

bool GridPanel::storeCell(int row, int column, QString& text)
{
    if (storing_ || row < 0 || row > table().upperRow()) {
        return false;
    }
    QScopedValueRollback<bool> guard(storing_, true);
    // The row's first two cells as the grid shows them, the edited one with its new text.
    std::pair<QString, QString> shown{table().text(row, 0), table().columnCount() > 1 ? table().text(row, 1) : QString()};
    if (column == 0) {
        shown.first = text;
    } else if (column == 1) {
        shown.second = text;
    }
    if (!ValidateGridCell(app_, entry_, row, column, text, services_.form, shown)) {
        return false;
    }
    if (!model_->setData(model_->index(row, column), text)) {
        return false;
    }
    if (entry_.screen == 1) {
        showMarker(CrackRowAfterCellEdit(app_, *this, row, services_.form));
        model_->refreshRow(row);
    }
    emit cellStored(row, column);
    return true;
}

void GridPanel::cellTextEdited()
{
    if (const auto colour = GridCellChanged(app_, entry_)) {
        showMarker(*colour);
    }
}

void GridPanel::currentCellChanged(const QModelIndex& current, const QModelIndex& /*previous*/)
{
    if (!current.isValid()) {
        return;
    }
    if (entry_.screen == 1) {
        CrackRowChanged(app_, current.row());
    } else if (entry_.screen == 3 && table().columnCount() > 1) {
        SetCurrentPoint(app_, entry_, table().text(current.row(), 0), table().text(current.row(), 1));
    }
}

void GridPanel::moveCurrent(int rows, int columns)
{
    const QModelIndex current = view_->currentIndex();
    const QModelIndex next = model_->index(current.row() + rows, current.column() + columns);
    if (next.isValid()) {
        view_->setCurrentIndex(next);
    }
}

void GridPanel::beginRowDrag(int row, int column)
{
    GridBeginRowDrag(*this, 0, row, column, *dragRow_);
}

void GridPanel::dragOver(const QPoint& point, std::int16_t state)
{
    GridDragOverRow(app_, *this, this, point.x(), point.y(), state);
}

void GridPanel::dropAt(const QPoint& point)
{
    GridDropRow(app_, *this, this, point.x(), point.y(), table(), *dragRow_);
}

void GridPanel::endRowDrag(const QPoint& point)
{
    if (*dragRow_ >= 0) {
        GridEndRowDrag(*this, 0, 0, point.x(), point.y(), *dragRow_);
    }
}

void GridPanel::commitEdit()
{
    if (!storing_) {
        delegate_->commitOpenEditor();
    }
}

void GridPanel::rebind() { model_->rebind(); }

std::optional<int> GridPanel::bookmark() const
{
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? std::optional(current.row()) : std::nullopt;
}

void GridPanel::setBookmark(std::optional<int> row)
{
    if (!row) {
        view_->selectionModel()->clearCurrentIndex();
        view_->clearSelection();
        return;
    }
    const int column = std::max(view_->currentIndex().column(), 0);
    const QModelIndex index = model_->index(*row, column);
    if (!index.isValid()) {
        throw std::out_of_range("no such grid row");
    }
    view_->setCurrentIndex(index);
}

int GridPanel::firstRow() const
{
    const int row = view_->rowAt(0);
    return row < 0 ? 0 : row;
}

int GridPanel::row() const
{
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.row() - firstRow() : -1;
}

int GridPanel::rowContaining(double y) const
{
    const int row = view_->rowAt(static_cast<int>(y));
    return row < 0 ? -1 : row - firstRow();
}

int GridPanel::colContaining(double x) const { return view_->columnAt(static_cast<int>(x)); }

void GridPanel::setRow(int visibleRow)
{
    const QModelIndex index = model_->index(firstRow() + visibleRow, std::max(view_->currentIndex().column(), 0));
    if (index.isValid()) {
        view_->setCurrentIndex(index);
    }
}

void GridPanel::setCol(int column)
{
    const QModelIndex index = model_->index(std::max(view_->currentIndex().row(), 0), column);
    if (index.isValid()) {
        view_->setCurrentIndex(index);
    }
}

void GridPanel::scroll(int columns, int rows)
{
    QScrollBar* vertical = view_->verticalScrollBar();
    vertical->setValue(vertical->value() + rows);
    QScrollBar* horizontal = view_->horizontalScrollBar();
    horizontal->setValue(horizontal->value() + columns);
}

void GridPanel::setFocus()
{
    // While a cell is being stored its editor keeps the focus: the key that stores it decides where it goes.
    if (!storing_) {
        view_->setFocus();
    }
}

void GridPanel::setMarqueeStyle(int style)
{
    marquee_ = style;
    view_->setSelectionBehavior(style == kMarqueeHighlightRow ? QAbstractItemView::SelectRows
                                                              : QAbstractItemView::SelectItems);
    if (style == kMarqueeHighlightRow && view_->currentIndex().isValid()) {
        view_->selectRow(view_->currentIndex().row());
    }
}

void GridPanel::drag(int action)
{
    dragging_ = action == kDragBegin;
}

}  // namespace corvane
