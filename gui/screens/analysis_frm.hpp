#pragma once
// Analysis_Frm "Sensitivity Analysis Variables", input screen 0: the unit system of the scenario and the
// three variables of the sensitivity study (primary, stepped over a range; secondary, a few values or
// none; dependent, the result plotted), each a drop-down list over the model's lists. A unit choice
// converts the stored inputs by the unit list's click rule; a variable choice follows VarComboClicked,
// then the captions and the navigation are refreshed. The frames stand over a background drawing where
// the layout puts them. A variable list drops down when the user tabs into it, never on an activation or
// a focus given in code, never while another guarded handler runs, and only on the screen in front.
#include "model/variables_table.hpp"
#include "screens/input_screen.hpp"

#include <functional>

class QComboBox;
class QSvgRenderer;

namespace corvane {

class Analysis_Frm : public InputScreen {
    Q_OBJECT
public:
    explicit Analysis_Frm(AppState& app, ScreenHost* host = nullptr, QWidget* parent = nullptr);
    ~Analysis_Frm() override;

    AnalysisVariableLists& lists() { return lists_; }
    QComboBox* unitsList() const;
    QComboBox* variableList(int k) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Shows `list` in `combo`, each following the other's selection; a changed selection runs `clicked`
    // (not while the lists are being refilled).
    void bindList(QComboBox* combo, ChoiceListModel& list, std::function<void()> clicked);
    void refillLists();
    void unitsClicked();
    void variableClicked(int k);
    // Shown and, inside the main window, its active child.
    bool isFrontScreen() const;

    AnalysisVariableLists lists_;
    QSvgRenderer* background_;
    bool refilling_ = false;
};

}  // namespace corvane
