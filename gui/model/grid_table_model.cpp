#include "model/grid_table_model.hpp"

#include "model/input_screen_rules.hpp"

namespace corvane {

GridTableModel::GridTableModel(GridTable* table, QObject* parent) : QAbstractTableModel(parent), table_(table) {}

void GridTableModel::bind(GridTable* table)
{
    beginResetModel();
    table_ = table;
    endResetModel();
}

void GridTableModel::rebind()
{
    beginResetModel();
    endResetModel();
}

void GridTableModel::refreshRow(int row)
{
    if (row >= 0 && row < rowCount() && columnCount() > 0) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole, Qt::EditRole});
    }
}

void GridTableModel::setColumnCaptions(const QStringList& captions)
{
    captions_ = captions;
    if (columnCount() > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
}

void GridTableModel::setColumnCaption(int column, const QString& caption)
{
    if (column < 0) {
        return;
    }
    while (captions_.size() <= column) {
        captions_.append(QString());
    }
    captions_[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void GridTableModel::setColumnLocked(int column, bool locked)
{
    if (column < 0) {
        return;
    }
    if (static_cast<std::size_t>(column) >= locked_.size()) {
        locked_.resize(static_cast<std::size_t>(column) + 1, false);
    }
    locked_[static_cast<std::size_t>(column)] = locked;
    if (rowCount() > 0 && column < columnCount()) {
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
    }
}

void GridTableModel::setColumnMask(int column, const QString& mask, const QString& variableType)
{
    if (column < 0) {
        return;
    }
    if (static_cast<std::size_t>(column) >= masks_.size()) {
        masks_.resize(static_cast<std::size_t>(column) + 1);
    }
    masks_[static_cast<std::size_t>(column)] = {mask, variableType};
    if (rowCount() > 0 && column < columnCount()) {
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
    }
}

bool GridTableModel::columnLocked(int column) const
{
    return column >= 0 && static_cast<std::size_t>(column) < locked_.size() && locked_[static_cast<std::size_t>(column)];
}

void GridTableModel::setColumnColours(int column, quint32 fore, quint32 back)
{
    if (column < 0) {
        return;
    }
    if (static_cast<std::size_t>(column) >= colours_.size()) {
        colours_.resize(static_cast<std::size_t>(column) + 1, {0u, 0u});
    }
    colours_[static_cast<std::size_t>(column)] = {fore, back};
    if (rowCount() > 0 && column < columnCount()) {
        emit dataChanged(index(0, column), index(rowCount() - 1, column),
                         {kSystemForeColourRole, kSystemBackColourRole});
    }
}

std::pair<quint32, quint32> GridTableModel::columnColours(int column) const
{
    return column >= 0 && static_cast<std::size_t>(column) < colours_.size() ? colours_[static_cast<std::size_t>(column)]
                                                                              : std::pair<quint32, quint32>{0u, 0u};
}

int GridTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !table_ ? 0 : table_->rowCount();
}

int GridTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !table_ ? 0 : table_->columnCount();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const
{
    if (!table_ || !index.isValid() || index.row() >= table_->rowCount() || index.column() >= table_->columnCount()) {
        return {};
    }
    if (role == Qt::DisplayRole && static_cast<std::size_t>(index.column()) < masks_.size()) {
        const auto& [mask, type] = masks_[static_cast<std::size_t>(index.column())];
        return maskedDisplayText(mask, type, table_->text(index.row(), index.column()));
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return table_->text(index.row(), index.column());
    }
    if (role == kSystemForeColourRole || role == kSystemBackColourRole) {
        const auto [fore, back] = columnColours(index.column());
        const quint32 colour = role == kSystemForeColourRole ? fore : back;
        return colour ? QVariant(colour) : QVariant();
    }
    return {};
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!table_ || role != Qt::EditRole || !index.isValid() || index.row() >= table_->rowCount() ||
        index.column() >= table_->columnCount() || columnLocked(index.column())) {
        return false;
    }
    QString text = value.toString();
    if (editCheck_ && !editCheck_(index.row(), index.column(), text)) {
        return false;
    }
    table_->setCell(index.row(), index.column(), text);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!columnLocked(index.column())) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Horizontal && section < captions_.size()) {
        return captions_[section];
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace corvane
