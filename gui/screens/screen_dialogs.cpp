#include "screens/screen_dialogs.hpp"

#include "model/app_state.hpp"
#include "screens/library_frm.hpp"
#include "screens/scf_equation.hpp"
#include "screens/weld_dialogs.hpp"

namespace corvane {

ScreenDialogs::ScreenDialogs(AppState& app, CorvaneLibrary* library, QWidget* owner)
    : app_(app), library_(library), owner_(owner)
{
}

ScreenDialogs::~ScreenDialogs()
{
    delete weldGeometry_.data();
    delete weldPath_.data();
    delete bendScf_.data();
    delete fatigueLibrary_.data();
}

WeldGeoFrm& ScreenDialogs::weldGeometry()
{
    if (!weldGeometry_) {
        weldGeometry_ = new WeldGeoFrm(app_, owner_);
    }
    return *weldGeometry_;
}

WeldPathFrm& ScreenDialogs::weldPath()
{
    if (!weldPath_) {
        weldPath_ = new WeldPathFrm(app_, owner_);
    }
    return *weldPath_;
}

SCFEquation_frm* ScreenDialogs::bendScf()
{
    if (!bendScf_ && library_) {
        bendScf_ = new SCFEquation_frm(app_, *library_, owner_);
    }
    return bendScf_.data();
}

LibraryFrm* ScreenDialogs::fatigueLibrary()
{
    if (!fatigueLibrary_ && app_.lookup) {
        fatigueLibrary_ = new LibraryFrm(*app_.lookup, owner_);
    }
    return fatigueLibrary_.data();
}

}  // namespace corvane
