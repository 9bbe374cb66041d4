#pragma once
// The sensitivity variables of the lookup table Variables: the per-idx arrays the whole program reads
// (VarCodeByIdx, VariableNameByIdx, ControlIDXByIdx, CladControlIDXByIdx), the unit and variable lists of
// the Sensitivity Analysis Variables screen for the current analysis option, and the re-mapping of the
// chosen variables (VARIDX) when the option changes.
#include <QAbstractListModel>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace corvane {

class AppState;

// A drop-down list's items (text and item data) and its selected row; the screen shows it in a combo
// box (Qt::DisplayRole the text, Qt::UserRole the item data).
class ChoiceListModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Item {
        QString text;
        std::int32_t data;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void clear();
    void addItem(const QString& text, std::int32_t data);
    const std::vector<Item>& items() const { return items_; }

    int selectedRow() const { return selected_; }  // -1 when nothing is selected
    void setSelectedRow(int row);                  // a row outside the list selects nothing
    int findData(std::int32_t data) const;         // the first row with this item data, -1 none

signals:
    void selectedRowChanged(int row);

private:
    std::vector<Item> items_;
    int selected_ = -1;
};

inline constexpr char kPleaseSelect[] = "Please select...";
inline constexpr char kNoSecondaryVariable[] = "No Secondary Variable";

// The lists of the Sensitivity Analysis Variables screen: the unit system and the primary, secondary and
// dependent variable.
struct AnalysisVariableLists {
    ChoiceListModel Units_CMB;
    std::array<ChoiceListModel, 3> VarCombo;
};

// Fills the four per-idx arrays (0..120) afresh from every Variables row; a row whose idx lies outside
// 0..120 is left out, a field that is empty or does not convert leaves its element at 0 or empty.
void LoadVariablesTable(AppState& app);

// Fills the unit list ("Please select...", "English", "Metric" with data -1, 0, 1; nothing selected) and
// the three variable lists of analysis option integers(2): "Please select..." (data 0, selected) and then
// the option's rows by VarNum and VarCode, a VarNum -1 row in both the primary and the secondary list.
// The item data is the row's idx.
void FillAnalysisVariableLists(AppState& app, AnalysisVariableLists& lists);

// Checks VARIDX against the rows of the current option: a row of the chosen idx confirms a choice; in a
// list of its own (VarNum 0, 1, 2) a row with the chosen variable's code takes over the choice (the code
// 999 row takes over "not chosen"). Then removes duplicate choices (one row, or rows of one control). True when all three variables are
// chosen and confirmed. An entry outside 0..120 is never looked up.
bool RemapSelectedVariables(AppState& app);

// With no user to ask (automatic mode), a secondary variable still at "Please select..." (VARIDX(1) 0) is
// taken as the option's "No Secondary Variable" row, which leaves no secondary values. Returns whether
// VARIDX(1) changed; false also for an option without that row.
bool TakeUnchosenSecondaryAsNone(AppState& app);

// A new choice in variable list k (0 primary, 1 secondary, 2 dependent). Nothing while EventBusy is set:
// that is how the choices made in code by the lists' own loading are told apart. Otherwise, with
// EventBusy held: records the edit; a variable can be chosen in one list only, so another list showing
// the same variable (item data compared by absolute value) or the same input (rows of one control) goes
// back to "Please select..."; a changed secondary variable empties the secondary values (NUM2NDVALS 0), a
// changed primary variable the primary range; VARIDX takes the three lists' choices, and "No Secondary
// Variable" leaves no secondary values.
// Returns whether the choice was taken (the caller then refreshes the captions and the navigation).
bool VarComboClicked(AppState& app, AnalysisVariableLists& lists, int k);

}  // namespace corvane
