#pragma once
// Object names of the main window's menus, menu commands and controls: the window sets them, tests and
// the commands' callers find the objects under them.
#include <QString>

namespace corvane::frame_names {

inline constexpr char kMainWindow[] = "Corvane_Frm";
inline constexpr char kToolStrip[] = "Picture1";
inline constexpr char kMdiArea[] = "MdiArea";
inline constexpr char kAutoRunTimer[] = "AutoRunTimer";
inline constexpr char kResizeTimer[] = "ResizeTimer";
inline constexpr char kStatusLine[] = "VarLabel";
inline constexpr char kRecalcLabel[] = "ReCalcLbl";

inline constexpr char kFileMenu[] = "File_Mnu";
inline constexpr char kNew[] = "New_Mnu";
inline constexpr char kOpen[] = "Open_Mnu";
inline constexpr char kSave[] = "Save_Menu";
inline constexpr char kSaveAs[] = "Save_As_Menu";
inline constexpr char kRecentSeparator[] = "dash3";
inline constexpr char kExitSeparator[] = "Seperator2_Mnu";
inline constexpr char kExit[] = "Exit_Mnu";
inline constexpr char kViewMenu[] = "Screens_Mnu";
inline constexpr char kOptions[] = "Orvel_Mnu";
inline constexpr char kVariables[] = "Analysis_Mnu";
inline constexpr char kGeometry[] = "Geometry_Mnu";
inline constexpr char kMaterial[] = "Material_Mnu";
inline constexpr char kLoads[] = "Loads_Mnu";
inline constexpr char kResults[] = "Results_Menu";
inline constexpr char kFadPlots[] = "FADPlotsMenu";
inline constexpr char kCalculate[] = "Calc_menu";
inline constexpr char kWindowMenu[] = "Window_Menu";
inline constexpr char kWhatsThis[] = "WhatsThis_Menu";
inline constexpr char kHelpMenu[] = "Help_Menu";
inline constexpr char kAbout[] = "About_Mnu";

// Members of the control arrays: "<array>_<index>".
inline constexpr char kNavButton[] = "NavBar_Btn";
inline constexpr char kRecentFile[] = "LastFiles";
inline constexpr char kArrange[] = "WindowArrange_Menu";
inline constexpr char kHelpItem[] = "Help_Item";
inline constexpr char kManual[] = "PDFMenu";

inline QString member(const char* array, int index)
{
    return QString::fromLatin1(array) + QLatin1Char('_') + QString::number(index);
}

}  // namespace corvane::frame_names
