#include "screens/screen_option_controls.hpp"

#include "screens/input_screen.hpp"

#include <QAbstractButton>

namespace corvane {

bool ScreenOptionControls::selected(const QString& array, int index) const
{
    const auto* option = screen_.controlAs<QAbstractButton>(array, index);
    return option && option->isChecked();
}

void ScreenOptionControls::select(const QString& array, int index) { screen_.selectOption(array, index); }

bool ScreenOptionControls::enabled(const QString& array, int index) const
{
    return ownEnabled(screen_.control(array, index));
}

void ScreenOptionControls::setEnabled(const QString& array, int index, bool on)
{
    if (QWidget* control = screen_.control(array, index)) {
        control->setEnabled(on);
    }
}

void ScreenOptionControls::setVisible(const QString& array, int index, bool on)
{
    if (QWidget* control = screen_.control(array, index)) {
        control->setVisible(on);
    }
}

void ScreenOptionControls::setBackColour(const QString& array, int index, quint32 colour)
{
    corvane::setBackColour(screen_.control(array, index), colour);
}

void ScreenOptionControls::setBold(const QString& array, int index, bool bold)
{
    if (QWidget* control = screen_.control(array, index)) {
        QFont font = control->font();
        font.setBold(bold);
        control->setFont(font);
    }
}

}  // namespace corvane
