/*
 * Holds the object names as compile-time Latin-1 strings, grouped by the window they belong to,
 * with one function that builds the name of a single control array element. A constant is either a
 * full name, used as it stands, or the base of an array, which needs member() to add the index.
 * There is no state here: a constant becomes a QString where it is used, as the HelpViewer
 * constructor does with the kHelp names.
 */
#pragma once
// Object names of the main window's menus, menu commands and controls: the window sets them, tests and
// the commands' callers find the objects under them.
#include <QLatin1String>
#include <QString>

namespace corvane::frame_names {

inline constexpr QLatin1String kMainWindow{"Corvane_Frm"};
inline constexpr QLatin1String kToolStrip{"Picture1"};
inline constexpr QLatin1String kMdiArea{"MdiArea"};
inline constexpr QLatin1String kAutoRunTimer{"AutoRunTimer"};
inline constexpr QLatin1String kResizeTimer{"ResizeTimer"};
inline constexpr QLatin1String kStatusLine{"VarLabel"};
inline constexpr QLatin1String kRecalcLabel{"ReCalcLbl"};

inline constexpr QLatin1String kFileMenu{"File_Mnu"};
inline constexpr QLatin1String kNew{"New_Mnu"};
inline constexpr QLatin1String kOpen{"Open_Mnu"};
inline constexpr QLatin1String kSave{"Save_Menu"};
inline constexpr QLatin1String kSaveAs{"Save_As_Menu"};
inline constexpr QLatin1String kRecentSeparator{"dash3"};
// The strings follow no single pattern (Save_Menu beside Open_Mnu, Seperator2_Mnu, Calc_menu), and
// Qt compares object names exactly, case included, so use the constant instead of typing the text.
inline constexpr QLatin1String kExitSeparator{"Seperator2_Mnu"};
inline constexpr QLatin1String kExit{"Exit_Mnu"};
inline constexpr QLatin1String kViewMenu{"Screens_Mnu"};
inline constexpr QLatin1String kOptions{"Orvel_Mnu"};
inline constexpr QLatin1String kVariables{"Analysis_Mnu"};
inline constexpr QLatin1String kGeometry{"Geometry_Mnu"};
inline constexpr QLatin1String kMaterial{"Material_Mnu"};
inline constexpr QLatin1String kLoads{"Loads_Mnu"};
inline constexpr QLatin1String kResults{"Results_Menu"};
inline constexpr QLatin1String kFadPlots{"FADPlotsMenu"};
inline constexpr QLatin1String kCalculate{"Calc_menu"};
inline constexpr QLatin1String kWindowMenu{"Window_Menu"};
inline constexpr QLatin1String kWhatsThis{"WhatsThis_Menu"};
inline constexpr QLatin1String kHelpMenu{"Help_Menu"};
inline constexpr QLatin1String kAbout{"About_Mnu"};

// The progress dialog's and the automatic run's message viewer's controls.
inline constexpr QLatin1String kProgressText{"Label1"};
inline constexpr QLatin1String kProgressCancel{"CancelButton"};
// Same string as kProgressText, so a lookup must start from the dialog that owns the label; from a
// common parent findChild could return the other one.
inline constexpr QLatin1String kInfoHeading{"Label1"};
inline constexpr QLatin1String kInfoText{"Text1"};
inline constexpr QLatin1String kInfoCopy{"CopyClipBtn"};
inline constexpr QLatin1String kInfoClose{"CloseBtn"};

// The help window's controls.
inline constexpr QLatin1String kHelpBrowser{"Browser"};
inline constexpr QLatin1String kHelpContents{"ContentsBtn"};
inline constexpr QLatin1String kHelpBack{"BackBtn"};
inline constexpr QLatin1String kHelpForward{"ForwardBtn"};
inline constexpr QLatin1String kHelpFind{"FindBox"};
inline constexpr QLatin1String kHelpFindButton{"FindBtn"};
inline constexpr QLatin1String kHelpNote{"NoteLbl"};

// The about window's controls; its two buttons are the members of kAboutClose.
inline constexpr QLatin1String kAboutVersion{"version"};
inline constexpr QLatin1String kAboutLibraryVersion{"DLLVersion_lbl"};
inline constexpr QLatin1String kAboutDatabaseVersion{"DBVersionLBL"};
inline constexpr QLatin1String kAboutDisclaimer{"Disclaim_TXT"};
inline constexpr QLatin1String kAboutShowAgain{"Check1"};
inline constexpr QLatin1String kAboutFrame{"Frame1"};
inline constexpr QLatin1String kAboutPleaseWait{"PleaseWait_2"};
inline constexpr QLatin1String kAboutTimer1{"Timer1"};
inline constexpr QLatin1String kAboutTimer2{"Timer2"};
// An array base like those in the next group: member(kAboutClose, 1) gives "Close_BTN(1)".
inline constexpr QLatin1String kAboutClose{"Close_BTN"};

// Members of the control arrays: "<array>(<index>)".
inline constexpr QLatin1String kNavButton{"NavBar_Btn"};
inline constexpr QLatin1String kRecentFile{"LastFiles"};
inline constexpr QLatin1String kArrange{"WindowArrange_Menu"};
inline constexpr QLatin1String kHelpItem{"Help_Item"};
inline constexpr QLatin1String kManual{"PDFMenu"};

// Builds the name of one array element: member(kRecentFile, 2) gives "LastFiles(2)". The index is
// written in plain decimal, without padding or a range check, so setter and finder must count from
// the same base.
inline QString member(QLatin1String array, int index)
{
    return array + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

}  // namespace corvane::frame_names
