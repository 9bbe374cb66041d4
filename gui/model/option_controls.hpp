#pragma once
// What the option-button rules of an input screen read and set of its controls, addressed by control
// array and index, without widgets: the screen implements it over its controls, tests over a table.
// Also the two steps that every option handler shares: recording a change of a switch and the
// recalculation notice.
#include <QString>

#include <cstdint>

namespace corvane {

class AppState;

class OptionControls {
public:
    virtual ~OptionControls() = default;
    // Whether the option button is selected (false for a button the screen does not have).
    virtual bool selected(const QString& array, int index) const = 0;
    // Selects the option button; its handler runs when the selection changes.
    virtual void select(const QString& array, int index) = 0;
    // The control's own enabled setting (whatever its container shows).
    virtual bool enabled(const QString& array, int index) const = 0;
    virtual void setEnabled(const QString& array, int index, bool on) = 0;
    virtual void setVisible(const QString& array, int index, bool on) = 0;
    // A system colour code (0x8000000F button face, ...) or an RGB value, blue in the high byte.
    virtual void setBackColour(const QString& array, int index, quint32 colour) = 0;
    virtual void setBold(const QString& array, int index, bool bold) = 0;
};

// Records a change of integers element `element` to `value`: DataChanged becomes now when the value
// differs from the stored one and change tracking is on; then the element takes the value.
void recordSwitchChange(AppState& app, int element, int value);

// The recalculation notice: "Results Require Recalculation" is shown when the results window is loaded,
// an input changed after the results were calculated and change tracking is on.
void recalculationNotice(AppState& app);

}  // namespace corvane
