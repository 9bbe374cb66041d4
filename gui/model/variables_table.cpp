#include "model/variables_table.hpp"

#include "corvane.h"
#include "model/app_state.hpp"
#include "model/lookup_database.hpp"
#include "model/numbers.hpp"

#include <cstdlib>
#include <optional>
#include <utility>

namespace corvane {

int ChoiceListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant ChoiceListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) {
        return {};
    }
    const Item& item = items_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return item.text;
    }
    if (role == Qt::UserRole) {
        return item.data;
    }
    return {};
}

void ChoiceListModel::clear()
{
    beginResetModel();
    items_.clear();
    endResetModel();
    setSelectedRow(-1);
}

void ChoiceListModel::addItem(const QString& text, std::int32_t data)
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    items_.push_back({text, data});
    endInsertRows();
}

void ChoiceListModel::setSelectedRow(int row)
{
    if (row < 0 || row >= rowCount()) {
        row = -1;
    }
    if (row != selected_) {
        selected_ = row;
        emit selectedRowChanged(row);
    }
}

int ChoiceListModel::findData(std::int32_t data) const
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].data == data) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

// A field as a whole number, or nothing when it is empty or does not convert.
std::optional<std::int32_t> wholeField(const LookupRecord& row, const char* name)
{
    const QVariant value = row.value(QString::fromLatin1(name));
    if (value.isNull()) {
        return std::nullopt;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? toInt32(number) : std::nullopt;
}

std::optional<std::int16_t> shortField(const LookupRecord& row, const char* name)
{
    const auto value = wholeField(row, name);
    return value ? toInt16(*value) : std::nullopt;
}

bool inVariableRange(std::int32_t idx) { return idx >= 0 && idx <= kVariableIdxUpper; }

// Whether two choices vary the same input: the same row, or rows that name the same control (the
// primary and the secondary list hold rows of their own for one input). Both at once would give every
// case the secondary value under the primary value's label.
bool sameInput(const AppState& app, std::int32_t a, std::int32_t b)
{
    a = std::abs(a);
    b = std::abs(b);
    if (a == b) {
        return true;
    }
    if (!inVariableRange(a) || !inVariableRange(b)) {
        return false;
    }
    const std::int16_t control = app.ControlIDXByIdx[static_cast<std::size_t>(a)];
    return control != 0 && control == app.ControlIDXByIdx[static_cast<std::size_t>(b)];
}

// The rows of the current analysis option that a list shows (VarNum above -2).
struct OptionRow {
    std::int32_t idx;
    std::int16_t varNum;
    std::int16_t varCode;
    QString name;
};

std::vector<OptionRow> optionRows(const AppState& app, LookupDatabase::VariableOrder order)
{
    std::vector<OptionRow> rows;
    if (!app.lookup) {
        return rows;
    }
    const int option = app.stores.integers[CORVANE_I02_ioption];
    for (const LookupRecord& row : app.lookup->variablesOfOption(option, order)) {
        const auto idx = wholeField(row, "idx");
        const auto varNum = shortField(row, "VarNum");
        const auto analysisType = wholeField(row, "AnalysisType");
        if (!idx || !varNum || !analysisType || *analysisType != option || *varNum <= -2) {
            continue;
        }
        rows.push_back({*idx, *varNum, shortField(row, "VarCode").value_or(0), row.text(QStringLiteral("Variable"))});
    }
    return rows;
}

}  // namespace

void LoadVariablesTable(AppState& app)
{
    app.VarCodeByIdx.fill(0);
    app.VariableNameByIdx.fill(QString());
    app.ControlIDXByIdx.fill(0);
    app.CladControlIDXByIdx.fill(0);
    if (!app.lookup) {
        return;
    }
    for (const LookupRecord& row : app.lookup->variables()) {
        const auto idx = wholeField(row, "idx");
        if (!idx || !inVariableRange(*idx)) {
            continue;
        }
        const auto i = static_cast<std::size_t>(*idx);
        if (const auto code = shortField(row, "VarCode")) {
            app.VarCodeByIdx[i] = *code;
        }
        if (!row.isNull(QStringLiteral("Variable"))) {
            app.VariableNameByIdx[i] = row.text(QStringLiteral("Variable"));
        }
        if (const auto control = shortField(row, "ControlIDX")) {
            app.ControlIDXByIdx[i] = *control;
        }
        if (const auto control = shortField(row, "CladControlIDX")) {
            app.CladControlIDXByIdx[i] = *control;
        }
    }
}

void FillAnalysisVariableLists(AppState& app, AnalysisVariableLists& lists)
{
    const QString pleaseSelect = QString::fromLatin1(kPleaseSelect);
    lists.Units_CMB.clear();
    lists.Units_CMB.addItem(pleaseSelect, -1);
    lists.Units_CMB.addItem(QStringLiteral("English"), 0);
    lists.Units_CMB.addItem(QStringLiteral("Metric"), 1);

    const auto rows = optionRows(app, LookupDatabase::VariableOrder::ByVarCode);
    {
        ModeGuard busy(app.EventBusy);
        for (ChoiceListModel& list : lists.VarCombo) {
            list.clear();
            list.addItem(pleaseSelect, 0);
            list.setSelectedRow(0);
        }
    }
    for (const OptionRow& row : rows) {
        if (row.varNum == -1) {
            lists.VarCombo[0].addItem(row.name, row.idx);
            lists.VarCombo[1].addItem(row.name, row.idx);
        } else if (row.varNum <= 2) {
            lists.VarCombo[static_cast<std::size_t>(row.varNum)].addItem(row.name, row.idx);
        }
    }
}

bool RemapSelectedVariables(AppState& app)
{
    auto& chosen = app.stores.VARIDX;
    std::array<bool, 3> found{};
    for (const OptionRow& row : optionRows(app, LookupDatabase::VariableOrder::ByIdx)) {
        if (row.varNum == -1) {
            // Rows of both lists confirm a choice; they never re-map one.
            for (std::size_t k = 0; k < 2; ++k) {
                found[k] = found[k] || row.idx == chosen[k];
            }
            continue;
        }
        if (row.varNum > 2) {
            continue;
        }
        const auto k = static_cast<std::size_t>(row.varNum);
        if (row.idx == chosen[k]) {
            found[k] = true;
            continue;
        }
        // Only a choice is carried over: "Please select..." (0) stays unchosen until the user chooses.
        if (chosen[k] == 0 || !inVariableRange(chosen[k])) {
            continue;
        }
        const std::int16_t code = app.VarCodeByIdx[static_cast<std::size_t>(chosen[k])];
        if (row.varCode == code || (row.varCode == 999 && code == 0)) {
            if (const auto idx = toInt16(row.idx)) {
                chosen[k] = *idx;
                found[k] = true;
            }
        }
    }

    const auto same = [&app](std::int16_t a, std::int16_t b) { return sameInput(app, a, b); };
    if (same(chosen[0], chosen[1])) {
        chosen[1] = 0;
    }
    if (same(chosen[0], chosen[2])) {
        chosen[0] = 0;
    }
    if (same(chosen[2], chosen[1])) {
        chosen[1] = 0;
    }
    for (std::size_t k = 0; k < 3; ++k) {
        if (std::abs(chosen[k]) < 1 || !found[k]) {
            return false;
        }
    }
    return true;
}

bool TakeUnchosenSecondaryAsNone(AppState& app)
{
    ValueStores& s = app.stores;
    if (s.VARIDX[1] != 0) {
        return false;
    }
    for (const OptionRow& row : optionRows(app, LookupDatabase::VariableOrder::ByIdx)) {
        if (row.varNum == 1 && row.varCode == 999) {
            if (const auto idx = toInt16(row.idx)) {
                s.VARIDX[1] = *idx;
                s.NUM2NDVALS = 0;
                return true;
            }
        }
    }
    return false;
}

namespace {

const ChoiceListModel::Item* selectedItem(const ChoiceListModel& list)
{
    const int row = list.selectedRow();
    return row < 0 ? nullptr : &list.items()[static_cast<std::size_t>(row)];
}

std::int32_t selectedData(const ChoiceListModel& list)
{
    const ChoiceListModel::Item* item = selectedItem(list);
    return item ? item->data : 0;
}

}  // namespace

bool VarComboClicked(AppState& app, AnalysisVariableLists& lists, int k)
{
    if (app.EventBusy.active() || k < 0 || k >= static_cast<int>(lists.VarCombo.size())) {
        return false;
    }
    ValueStores& s = app.stores;
    {
        ModeGuard busy(app.EventBusy);
        if (!app.ChangesUnstamped.active()) {
            app.DataChanged = app.now();
        }
        const std::int32_t chosen = std::abs(selectedData(lists.VarCombo[static_cast<std::size_t>(k)]));
        for (std::size_t i = 0; i < lists.VarCombo.size(); ++i) {
            ChoiceListModel& list = lists.VarCombo[i];
            if (std::cmp_not_equal(i, k) && sameInput(app, selectedData(list), chosen)) {
                list.setSelectedRow(0);
            }
            const std::int16_t data = toInt16(selectedData(list)).value_or(0);
            if (i == 1 && data != s.VARIDX[1]) {
                clearSecondaryValues(s);
            }
            if (i == 0 && data != s.VARIDX[0]) {
                s.PIMINMAX.fill(QString());
            }
            s.VARIDX[i] = data;
        }
        const ChoiceListModel::Item* secondary = selectedItem(lists.VarCombo[1]);
        if (secondary && secondary->text == QLatin1String(kNoSecondaryVariable)) {
            s.NUM2NDVALS = 0;
        }
    }
    if (!app.ChangesUnstamped.active()) {
        app.setReCalcLbl(true);
    }
    return true;
}

}  // namespace corvane
