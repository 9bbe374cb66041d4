#pragma once
// The input screens as the main window meets them: each screen registers itself under its place in the
// registry; a screen that is not registered (not built into this program) is skipped by every command.
// Whether a screen is loaded is its flag in the application state, set and cleared by the screen.
#include "model/app_state.hpp"

#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace corvane {

// Screens 4, 0, 1, 2 and 3: Analysis Options, Sensitivity Analysis Variables, Geometry, Loads, Material.
enum class ChildWindow { Options, Variables, Geometry, Loads, Material };
inline constexpr int kChildWindowCount = 5;

class ChildForm {
public:
    virtual ~ChildForm() = default;
    // Loads the screen when needed (its load handler shows it maximised and activates it once, then sets
    // its loaded flag) and brings it to the front.
    virtual void showForm() = 0;
    // Unloads the screen; its unload handler clears the loaded flag.
    virtual void unloadForm() = 0;
    // The screen's activation: configures its controls and refills them from the stores.
    virtual void activateForm() = 0;
    // Lays the screen out for its current size.
    virtual void resizeForm() {}
    // The screen's widget while it is loaded (none for a screen without one).
    virtual QWidget* formWidget() const { return nullptr; }
};

// The place of input screen 0..4 (the screen numbers of the lookup tables) in the registry.
inline std::optional<ChildWindow> childWindowOfScreen(int screenNo)
{
    switch (screenNo) {
    case 0:
        return ChildWindow::Variables;
    case 1:
        return ChildWindow::Geometry;
    case 2:
        return ChildWindow::Loads;
    case 3:
        return ChildWindow::Material;
    case 4:
        return ChildWindow::Options;
    default:
        return std::nullopt;
    }
}

class ChildWindowRegistry {
public:
    explicit ChildWindowRegistry(AppState& app) : app_(app) {}

    void registerForm(ChildWindow window, ChildForm* form) { forms_[index(window)] = form; }

    // Set by the main window: places a screen's widget among its children, maximised and in front.
    std::function<void(QWidget*)> placeChild;
    // The program's help, for F1 on the screens (null until the main window sets it).
    class HelpService* help = nullptr;
    ChildForm* form(ChildWindow window) const { return forms_[index(window)]; }

    bool& loadedFlag(ChildWindow window) const
    {
        switch (window) {
        case ChildWindow::Options:
            return app_.OptionsLoaded;
        case ChildWindow::Variables:
            return app_.AnalysisLoaded;
        case ChildWindow::Geometry:
            return app_.GeometryLoaded;
        case ChildWindow::Loads:
            return app_.LoadsLoaded;
        case ChildWindow::Material:
            break;
        }
        return app_.MaterialLoaded;
    }
    bool loaded(ChildWindow window) const { return loadedFlag(window); }

    // ShowChildForm: loads the screen when needed and brings it forward.
    void show(ChildWindow window) const
    {
        if (ChildForm* f = form(window)) {
            f->showForm();
        }
    }
    void unloadIfLoaded(ChildWindow window) const
    {
        ChildForm* f = form(window);
        if (f && loaded(window)) {
            f->unloadForm();
            loadedFlag(window) = false;  // a screen whose unload failed half-way is not left marked loaded
        }
    }
    void activateIfLoaded(ChildWindow window) const
    {
        ChildForm* f = form(window);
        if (f && loaded(window)) {
            f->activateForm();
        }
    }
    void resizeIfLoaded(ChildWindow window) const
    {
        ChildForm* f = form(window);
        if (f && loaded(window)) {
            f->resizeForm();
        }
    }

private:
    static std::size_t index(ChildWindow window) { return static_cast<std::size_t>(window); }

    AppState& app_;
    std::array<ChildForm*, kChildWindowCount> forms_{};
};

}  // namespace corvane
