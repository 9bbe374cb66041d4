#include "frame/screen_forms.hpp"

#include "model/control_names.hpp"
#include "screens/analysis_frm.hpp"
#include "screens/geometry_frm.hpp"
#include "screens/input_screen.hpp"
#include "screens/loads_frm.hpp"
#include "screens/material_frm.hpp"
#include "screens/orvel_frm.hpp"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace corvane {

const std::vector<ScreenFactory>& inputScreenFactories()
{
    static const std::vector<ScreenFactory> factories{
        {ChildWindow::Options, &createScreen<Orvel_Frm>},
        {ChildWindow::Variables, &createScreen<Analysis_Frm>},
        {ChildWindow::Geometry, &createCalculatingScreen<Geometry_Frm>},
        {ChildWindow::Loads, &createCalculatingScreen<Loads_Frm>},
        {ChildWindow::Material, &createCalculatingScreen<Material_Frm>},
    };
    return factories;
}

void showCheckedScreen(const ChildWindowRegistry& screens, int screen, int focusCode)
{
    const std::optional<ChildWindow> window = childWindowOfScreen(screen);
    if (!window) {
        return;
    }
    const ChildForm* form = screens.form(*window);
    auto* checked = form && screens.loaded(*window) ? qobject_cast<InputScreen*>(form->formWidget()) : nullptr;
    if (!checked) {
        // Not open: opened as the View command opens it.
        screens.show(*window);
        checked = form ? qobject_cast<InputScreen*>(form->formWidget()) : nullptr;
        if (!checked) {
            return;
        }
    }
    // A screen built during the run was put out of sight: it comes back maximised and in front.
    if (screens.placeChild) {
        screens.placeChild(checked);
    }
    checked->bringToFront();
    if (focusCode < 0) {
        return;
    }
    // Once the activation that follows the child coming to the front has run (it gives the scroll bar
    // the focus), the box takes the focus; it never loses it in between, so it is not checked again.
    QTimer::singleShot(0, checked, [checked, focusCode] { checked->focusBox(focusCode); });
}

InputScreenForm::InputScreenForm(ChildWindowRegistry& registry, ChildWindow window, ScreenCreator create,
                                 AppState& app, ScreenHost& host, CorvaneLibrary& library)
    : registry_(registry), window_(window), create_(std::move(create)), app_(app), host_(host), library_(library)
{
}

InputScreenForm::~InputScreenForm() { delete screen_.data(); }

void InputScreenForm::showForm()
{
    if (!screen_ || !registry_.loaded(window_)) {
        delete screen_.data();
        screen_ = create_(app_, host_, library_).release();
        if (registry_.placeChild) {
            registry_.placeChild(screen_);
        }
        screen_->loadScreen();
    } else if (registry_.placeChild) {
        registry_.placeChild(screen_);
    }
    if (!screen_) {
        return;  // the load step closed it again
    }
    if (QWidget* bar = screen_->control(ctl::kVScroll1, 0); bar && ownVisible(bar)) {
        bar->setFocus(Qt::OtherFocusReason);
    }
}

void InputScreenForm::unloadForm()
{
    // Let go of first: events run while the screen is destroyed, and a show then builds a new one.
    QWidget* screen = screen_.data();
    screen_.clear();
    delete screen;
    registry_.loadedFlag(window_) = false;
}

void InputScreenForm::activateForm()
{
    if (screen_) {
        screen_->activate();
    }
}

void InputScreenForm::resizeForm()
{
    if (screen_) {
        screen_->layoutScreen();
    }
}

QWidget* InputScreenForm::formWidget() const { return screen_; }

InputScreenForms::InputScreenForms(ChildWindowRegistry& registry, AppState& app, ScreenHost& host,
                                   CorvaneLibrary& library, const std::vector<ScreenFactory>& factories)
    : registry_(registry), app_(app)
{
    for (const ScreenFactory& factory : factories) {
        forms_.push_back(
            std::make_unique<InputScreenForm>(registry, factory.window, factory.create, app, host, library));
        registry.registerForm(factory.window, forms_.back().get());
    }
    app_.scenarioHooks.commitGridEdits = [this](int screenNo) { commitGridEdits(screenNo); };
}

InputScreenForms::~InputScreenForms()
{
    app_.scenarioHooks.commitGridEdits = nullptr;
    for (const auto& form : forms_) {
        registry_.registerForm(form->window(), nullptr);
    }
}

void InputScreenForms::commitGridEdits(int screenNo) const
{
    const std::optional<ChildWindow> window = childWindowOfScreen(screenNo);
    if (!window || !registry_.loaded(*window)) {
        return;
    }
    for (const auto& form : forms_) {
        if (form->window() == *window) {
            if (auto* screen = qobject_cast<InputScreen*>(form->formWidget())) {
                screen->commitGridEdits();
            }
        }
    }
}

void InputScreenForms::followActivation(QMdiArea& area)
{
    QObject::connect(&area, &QMdiArea::subWindowActivated, &pending_,
                     [this](QMdiSubWindow* window) { subWindowActivated(window); });
}

void InputScreenForms::subWindowActivated(QMdiSubWindow* window)
{
    if (!window || window == active_) {
        return;
    }
    active_ = window;
    // A screen still being opened runs its activation in its own load step.
    if (!loadedFormIn(window)) {
        return;
    }
    QTimer::singleShot(0, &pending_, [this, window = QPointer<QMdiSubWindow>(window)] {
        if (window && window == active_) {
            if (const InputScreenForm* form = loadedFormIn(window)) {
                registry_.activateIfLoaded(form->window());
            }
        }
    });
}

const InputScreenForm* InputScreenForms::loadedFormIn(const QMdiSubWindow* window) const
{
    for (const auto& form : forms_) {
        if (form->formWidget() && form->formWidget() == window->widget() && registry_.loaded(form->window())) {
            return form.get();
        }
    }
    return nullptr;
}

}  // namespace corvane
