#pragma once
// A grid table shown by a table view: one view row per table row, one view column per table column.
// The model is bound to one table at a time; rebind() shows the table's current content after the table
// was changed behind the view's back (row edits, reads, unit switching).
#include "model/grid_table.hpp"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace corvane {

class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Called before an edited cell is stored, with the table row, column and the new text, which it may
    // change; returning false cancels the edit.
    using EditCheck = std::function<bool(int row, int column, QString& text)>;

    explicit GridTableModel(GridTable* table = nullptr, QObject* parent = nullptr);

    void bind(GridTable* table);
    GridTable* table() const { return table_; }
    void rebind();
    // Shows the current content of one table row that was changed behind the view's back.
    void refreshRow(int row);

    void setColumnCaptions(const QStringList& captions);
    QString columnCaption(int column) const { return captions_.value(column); }
    void setColumnCaption(int column, const QString& caption);
    // A locked column takes no edits.
    void setColumnLocked(int column, bool locked);
    bool columnLocked(int column) const;
    void setEditCheck(EditCheck check) { editCheck_ = std::move(check); }

    // A column's colour pair (text, background) as system colour codes (0x80000008 window text,
    // 0x8000000F button face, ...), given to the view through kSystemForeColourRole and
    // kSystemBackColourRole; a view maps them to its palette. 0 for a column without a pair.
    static constexpr int kSystemForeColourRole = Qt::UserRole + 1;
    static constexpr int kSystemBackColourRole = Qt::UserRole + 2;
    void setColumnColours(int column, quint32 fore, quint32 back);
    // The display mask and variable type of a column's control: numbers show through the mask (as the
    // boxes do), the edit and the stored text keep every digit.
    void setColumnMask(int column, const QString& mask, const QString& variableType);
    std::pair<quint32, quint32> columnColours(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    GridTable* table_ = nullptr;
    QStringList captions_;
    std::vector<bool> locked_;
    std::vector<std::pair<QString, QString>> masks_;  // mask, variable type
    std::vector<std::pair<quint32, quint32>> colours_;
    EditCheck editCheck_;
};

}  // namespace corvane
