#pragma once
// What the results windows need of the program around them: a place among the main window's children,
// the help file, and the message sink of the application state. The frame gives its own; the default
// shows windows as top-level windows and opens no help.
#include <QDialog>
#include <QString>
#include <QWidget>

namespace corvane {

class ResultsHost {
public:
    virtual ~ResultsHost() = default;
    // Shows a child window of the main window, maximised, and brings it to the front.
    virtual void showChild(QWidget* window)
    {
        window->showMaximized();
        window->raise();
        window->activateWindow();
    }
    // The window the modal dialogs of the results stand over (none: the active window).
    virtual QWidget* dialogParent() { return nullptr; }
    // Shows a dialog modally and returns when it is closed.
    virtual void showModal(QDialog& dialog) { dialog.exec(); }
    // Opens a topic of the program's help file by its context id.
    virtual void openHelpTopic(int topic) { (void)topic; }
};

// Design lengths are in twips, 15 to the pixel on the screen the windows were drawn for.
inline int twips(int value) { return (value + 7) / 15; }

// The help context id of a control (0 when none is set), kept as the control's property.
inline void setHelpContextId(QWidget* widget, int id) { widget->setProperty("helpContextId", id); }
inline int helpContextId(const QWidget* widget) { return widget ? widget->property("helpContextId").toInt() : 0; }

// F1 on the results and FAD windows: the topic of the focused control or of the nearest parent with one,
// up to and including `window` (the results or FAD window itself), or the window's topic when none has
// one or the one found is the shared 600. The walk never goes past `window`: the main window around it
// carries a topic of its own.
inline int helpTopicFor(const QWidget* focused, int windowTopic, const QWidget* window = nullptr)
{
    for (const QWidget* w = focused; w; w = w->parentWidget()) {
        const int id = helpContextId(w);
        if (id != 0) {
            return id == 600 ? windowTopic : id;
        }
        if (w == window || w->isWindow()) {
            break;
        }
    }
    return windowTopic;
}

}  // namespace corvane
