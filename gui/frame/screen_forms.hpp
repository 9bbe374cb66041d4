#pragma once
// The input screens as children of the main window: one adapter per screen that builds the screen when
// it is opened, places it among the main window's children, runs its load step, and deletes it when it
// is unloaded; and the one table of the screens the program is built with.
#include "frame/child_windows.hpp"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QMdiArea;
class QMdiSubWindow;

namespace corvane {

class AppState;
class CorvaneLibrary;
class InputScreen;
class ScreenHost;

// Builds a screen; the library is for the screens whose commands call its stand-alone calculators.
using ScreenCreator = std::function<std::unique_ptr<InputScreen>(AppState&, ScreenHost&, CorvaneLibrary&)>;

// The creator of a screen class constructed as Screen(app, &host).
template <class Screen>
std::unique_ptr<InputScreen> createScreen(AppState& app, ScreenHost& host, CorvaneLibrary& /*library*/)
{
    return std::make_unique<Screen>(app, &host);
}

// The creator of a screen class constructed as Screen(app, library, &host).
template <class Screen>
std::unique_ptr<InputScreen> createCalculatingScreen(AppState& app, ScreenHost& host, CorvaneLibrary& library)
{
    return std::make_unique<Screen>(app, library, &host);
}

struct ScreenFactory {
    ChildWindow window;
    ScreenCreator create;
};

// The input screens of the program, one row each.
const std::vector<ScreenFactory>& inputScreenFactories();

// After an input check stopped a calculation: screen 1 Geometry, 2 Loads or 3 Material comes to the front,
// maximised and in sight, and its text box of focusCode (-1: none) takes the focus once the screen's own
// activation has run.
void showCheckedScreen(const ChildWindowRegistry& screens, int screen, int focusCode);

class InputScreenForm : public ChildForm {
public:
    InputScreenForm(ChildWindowRegistry& registry, ChildWindow window, ScreenCreator create, AppState& app,
                    ScreenHost& host, CorvaneLibrary& library);
    ~InputScreenForm() override;
    InputScreenForm(const InputScreenForm&) = delete;
    InputScreenForm& operator=(const InputScreenForm&) = delete;

    // ShowChildForm: builds and loads the screen when it is not loaded, places it in front, and gives its
    // scroll bar the focus when the bar is shown.
    void showForm() override;
    // The screen goes; its loaded flag with it.
    void unloadForm() override;
    void activateForm() override;
    void resizeForm() override;
    QWidget* formWidget() const override;
    InputScreen* screen() const { return screen_; }
    ChildWindow window() const { return window_; }

private:
    ChildWindowRegistry& registry_;
    ChildWindow window_;
    ScreenCreator create_;
    AppState& app_;
    ScreenHost& host_;
    CorvaneLibrary& library_;
    QPointer<InputScreen> screen_;
};

// The adapters of every screen of the table, registered in the registry for their lifetime.
class InputScreenForms {
public:
    InputScreenForms(ChildWindowRegistry& registry, AppState& app, ScreenHost& host, CorvaneLibrary& library,
                     const std::vector<ScreenFactory>& factories = inputScreenFactories());
    ~InputScreenForms();
    InputScreenForms(const InputScreenForms&) = delete;
    InputScreenForms& operator=(const InputScreenForms&) = delete;

    // Activates the screens as the area's child windows come to the front, while these adapters exist.
    void followActivation(QMdiArea& area);
    // A child window became the active one: a loaded screen in it is activated, unless it was the
    // active one already (the main window only came back to the front). The activation runs from the
    // event loop once the handler that brought the window forward has ended, never inside it.
    void subWindowActivated(QMdiSubWindow* window);
    // The scenario writer's request: the open cell edits of a loaded screen's grids are stored (screen
    // numbers 1 Geometry, 2 Loads, 3 Material). Registered as the writer's hook while these adapters exist.
    void commitGridEdits(int screenNo) const;

private:
    // The adapter of the loaded screen shown in a child window, if any.
    const InputScreenForm* loadedFormIn(const QMdiSubWindow* window) const;

    ChildWindowRegistry& registry_;
    AppState& app_;
    std::vector<std::unique_ptr<InputScreenForm>> forms_;
    QPointer<QMdiSubWindow> active_;
    // Context of the activation watch and the queued activations; declared last, so it goes first and
    // no activation reaches the adapters while they delete their screens.
    QObject pending_;
};

}  // namespace corvane
