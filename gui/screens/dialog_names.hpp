#pragma once
// Object names of the Geometry screen's dialogs' controls (the weld choice dialogs and the bend SCF
// equation): the dialogs name their controls so, and the tests find a control by its name.
#include <QLatin1String>

namespace corvane::dialog_names {

inline constexpr QLatin1String kCalculate{"CalcBtn"};
inline constexpr QLatin1String kCancel{"CancelButton"};
inline constexpr QLatin1String kChoice{"ChoiceTxt"};
inline constexpr QLatin1String kOk{"OKButton"};
inline constexpr QLatin1String kPathSet{"SetTxt"};
inline constexpr QLatin1String kPathsPicture{"ImageP1"};
inline constexpr QLatin1String kResult{"ResultTxt"};
inline constexpr QLatin1String kShowPlot{"ShowPlotBtn"};
inline constexpr QLatin1String kVariationPicture{"ImageP2"};

}  // namespace corvane::dialog_names
