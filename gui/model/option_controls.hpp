#pragma once
// What the option-button rules of an input screen read and set of its controls, addressed by control
// array and index, without widgets: the screen implements it over its controls, tests over a table.
#include <QString>

namespace corvane {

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

}  // namespace corvane
