#pragma once
// The dialogs of the input screens that live as long as the program: the weld geometry and weld
// flaw-growth path dialogs and the local bend SCF dialog of the Geometry screen, and the fatigue library
// of the Material screen. Each is made at its first use and only hidden afterwards, so a screen closed
// and opened again finds its dialogs with their last choice.
#include <QPointer>
#include <QWidget>


namespace corvane {

class AppState;
class CorvaneLibrary;
class LibraryFrm;
class SCFEquation_frm;
class WeldGeoFrm;
class WeldPathFrm;

class ScreenDialogs {
public:
    // `owner` is the window the dialogs stand over (the main window; none in tests).
    ScreenDialogs(AppState& app, CorvaneLibrary* library, QWidget* owner = nullptr);
    ~ScreenDialogs();
    ScreenDialogs(const ScreenDialogs&) = delete;
    ScreenDialogs& operator=(const ScreenDialogs&) = delete;

    WeldGeoFrm& weldGeometry();
    WeldPathFrm& weldPath();
    // Null without a library to calculate with.
    SCFEquation_frm* bendScf();
    // Null without a lookup database to list.
    LibraryFrm* fatigueLibrary();

private:
    AppState& app_;
    CorvaneLibrary* library_;
    QPointer<QWidget> owner_;
    // Children of the owner when there is one: whichever goes first takes them along.
    QPointer<WeldGeoFrm> weldGeometry_;
    QPointer<WeldPathFrm> weldPath_;
    QPointer<SCFEquation_frm> bendScf_;
    QPointer<LibraryFrm> fatigueLibrary_;
};

}  // namespace corvane
