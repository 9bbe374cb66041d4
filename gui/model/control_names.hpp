#pragma once
// Names of the input screens' control arrays: the screens register their controls under them, and the
// rules, the configuration and the tests find a control as "<array>(<index>)".
#include <QLatin1String>
#include <QString>

namespace corvane::ctl {

inline constexpr QLatin1String kAddRowBtn{"AddRowBtn"};
inline constexpr QLatin1String kAnalysisTitleTxt{"AnalysisTitleTxt"};
inline constexpr QLatin1String kCladLbl{"Clad_lbl"};
inline constexpr QLatin1String kCladOpt{"Clad_Opt"};
inline constexpr QLatin1String kCLOpt{"CL_Opt"};
inline constexpr QLatin1String kCmdBtn{"CmdBtn"};
inline constexpr QLatin1String kCopyToFromClipCmd{"CopyToFromClipCmd"};
inline constexpr QLatin1String kDelRowBtn{"DelRowBtn"};
inline constexpr QLatin1String kDimLabel{"Dim_Label"};
inline constexpr QLatin1String kDimText{"Dim_text"};
inline constexpr QLatin1String kDimUnit{"Dim_Unit"};
inline constexpr QLatin1String kDisplayOpt{"DisplayOpt"};
inline constexpr QLatin1String kDisplayOptFrame{"DisplayOptFrame"};
inline constexpr QLatin1String kEquationNoteLbl{"EquationNoteLbl"};
inline constexpr QLatin1String kExportCmd{"Export_Cmd"};
inline constexpr QLatin1String kFADFrame{"FADFrame"};
inline constexpr QLatin1String kFADLbl{"FADLbl"};
inline constexpr QLatin1String kFADOption{"FADOption"};
inline constexpr QLatin1String kFrame{"Frame"};
inline constexpr QLatin1String kFrame1{"Frame1"};
inline constexpr QLatin1String kGeoFrame{"GeoFrame"};
inline constexpr QLatin1String kImportCmd{"Import_Cmd"};
inline constexpr QLatin1String kInitCrackDBG{"InitCrack_DBG"};
inline constexpr QLatin1String kJRCurveCladOpt{"JRCurveCladOpt"};
inline constexpr QLatin1String kJRCurveOpt{"JRCurveOpt"};
inline constexpr QLatin1String kLabel1{"Label1"};
inline constexpr QLatin1String kLabel7{"Label7"};
inline constexpr QLatin1String kLable10{"Lable10"};
inline constexpr QLatin1String kLoadingFrame{"LoadingFrame"};
inline constexpr QLatin1String kLoadTypeFrame{"LoadTypeFrame"};
inline constexpr QLatin1String kLoadTypeOpt{"LoadTypeOpt"};
inline constexpr QLatin1String kMaterialFrame{"MaterialFrame"};
inline constexpr QLatin1String kMsgLbl{"MsgLbl"};
inline constexpr QLatin1String kMsgTxt{"MsgTxt"};
inline constexpr QLatin1String kOffsetOpt{"Offset_Opt"};
inline constexpr QLatin1String kOption1{"Option1"};
inline constexpr QLatin1String kOption2{"Option2"};
inline constexpr QLatin1String kOptionsFrame{"OptionsFrame"};
inline constexpr QLatin1String kOrvelOpb{"Orvel_Opb"};
inline constexpr QLatin1String kPicture1{"Picture1"};
inline constexpr QLatin1String kPicture2{"Picture2"};
inline constexpr QLatin1String kPlotStressBtn{"PlotStressBtn"};
inline constexpr QLatin1String kPSIVLbl{"PSIVLbl"};
inline constexpr QLatin1String kPSVarBtn{"PSVarBtn"};
inline constexpr QLatin1String kRatchetOption{"RatchetOption"};
inline constexpr QLatin1String kReelingTypeOpt{"ReelingTypeOpt"};
inline constexpr QLatin1String kRFSFrame{"RFSFrame"};
inline constexpr QLatin1String kRLTOpt{"RLT_Opt"};
inline constexpr QLatin1String kRSOpt{"RS_Opt"};
inline constexpr QLatin1String kServiceSpecDBG{"ServiceSpec_DBG"};
inline constexpr QLatin1String kShowSCFFormBtn{"ShowSCFFormBtn"};
inline constexpr QLatin1String kStrainPic{"StrainPic"};
inline constexpr QLatin1String kStressDefReelCladOpt{"StressDefReelCladOpt"};
inline constexpr QLatin1String kStressDefReelOpt{"StressDefReelOpt"};
inline constexpr QLatin1String kStressDefServiceCladOpt{"StressDefServiceCladOpt"};
inline constexpr QLatin1String kStressDefServiceOpt{"StressDefServiceOpt"};
inline constexpr QLatin1String kStressOpt{"StressOpt"};
inline constexpr QLatin1String kStressStrainCrvDBG{"StressStrainCrv_DBG"};
inline constexpr QLatin1String kUnitsCMB{"Units_CMB"};
inline constexpr QLatin1String kVARChooseLbl{"VARChooseLbl"};
inline constexpr QLatin1String kVarCombo{"VarCombo"};
inline constexpr QLatin1String kVScroll1{"VScroll1"};
inline constexpr QLatin1String kWeldBtn{"WeldBtn"};
inline constexpr QLatin1String kWeldPic{"WeldPic"};

// The object name of member `index` of a control array: "<array>(<index>)".
inline QString member(const QString& array, int index)
{
    return array + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

}  // namespace corvane::ctl
