#pragma once
// The variable values dialog SIValuesFrm: the primary variable's range (minimum, maximum, steps) or up
// to eight values in each of up to three linked columns of the secondary variable. Its handlers are
// plain methods, so the logic runs without the modal loop; ShowVariableValuesDialog fills it from the
// stores, runs it through the screen host and judges the stored values afterwards.
#include "model/lookup_database.hpp"
#include "model/values_dialog_logic.hpp"

#include <QDialog>

#include <array>
#include <map>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane {

class AppState;
class InputScreen;

class SIValuesFrm : public QDialog {
    Q_OBJECT
public:
    explicit SIValuesFrm(AppState& app, QWidget* parent = nullptr);

    // Controls by their numbers: value boxes and unit labels 0..7, 100..107, 200..207.
    QLineEdit* valueBox(int index) const;
    QLabel* unitLabel(int index) const;
    QLabel* columnTitle(int column) const { return titles_[static_cast<std::size_t>(column)]; }
    QLabel* rowLabel(int row) const { return rowLabels_[static_cast<std::size_t>(row)]; }
    QLineEdit* stepsBox() const { return steps_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* insertDeleteButton(int index) const { return insertDelete_[static_cast<std::size_t>(index)]; }

    // The ControlsInfo row whose limits check the values of a column (primary mode: column 0).
    void setColumnRow(int column, const LookupRecord* row);
    // Shows or hides a column's boxes, unit labels and title.
    void setColumnVisible(int column, bool visible);

    // The mode set-up (the mode label's change): 0 primary, 1 secondary; other modes change nothing.
    void setMode(int mode);
    int mode() const { return mode_; }
    int helpContext() const { return helpContext_; }

    // Handlers.
    void boxFocused(int index);
    // The check of one value when its box is left; true when the box counts as rejected.
    bool checkValue(int index);
    void insertDelete(int index);
    // OK: true when the values were stored and the dialog closed.
    bool okClicked();
    void cancelClicked();

    int focusedBox() const { return focusedBox_; }
    int lastLevel() const { return lastLevel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitHeightToContent();
    ValueColumns columns() const;
    bool rejectedBox(int index);
    bool storePrimary();
    bool storeSecondary();
    void finish();

    AppState& app_;
    int mode_ = -1;
    int helpContext_ = 0;
    std::map<int, QLineEdit*> boxes_;
    std::map<int, QLabel*> units_;
    std::array<QLabel*, kValueRows> rowLabels_{};
    std::array<QLabel*, kValueColumns> titles_{};
    std::array<std::optional<LookupRecord>, kValueColumns> rows_;
    QLineEdit* steps_ = nullptr;
    QLabel* stepsLabel_ = nullptr;
    QLabel* stepsDefault_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::array<QPushButton*, 2> insertDelete_{};

    int focusedBox_ = 0;
    int lastErrorBox_ = 0;
    QString lastErrorText_;
    int lastLevel_ = 0;
    std::map<int, bool> rejected_;
};

// Mode 0 edits the primary range (always shown); mode 1 the secondary values (shown only when `show`),
// also refreshing SivDescriptions, SivUnits and SivControlCount; other modes do nothing. Afterwards the
// screen's variable buttons show the verdict on the stored values.
void ShowVariableValuesDialog(AppState& app, int mode, InputScreen& screen, bool show);

}  // namespace corvane
