#pragma once
// The option-button rules' view of an input screen: its registered controls by array and index.
#include "model/option_controls.hpp"

namespace corvane {

class InputScreen;

class ScreenOptionControls : public OptionControls {
public:
    explicit ScreenOptionControls(InputScreen& screen) : screen_(screen) {}

    bool selected(const QString& array, int index) const override;
    void select(const QString& array, int index) override;
    bool enabled(const QString& array, int index) const override;
    void setEnabled(const QString& array, int index, bool on) override;
    void setVisible(const QString& array, int index, bool on) override;
    void setBackColour(const QString& array, int index, quint32 colour) override;
    void setBold(const QString& array, int index, bool bold) override;

private:
    InputScreen& screen_;
};

}  // namespace corvane
