#pragma once
// Object names of the input screens' dialogs' controls (the weld choice dialogs, the bend SCF equation,
// the residual-stress pictures): the dialogs name their controls so, and the tests find them by name.
#include <QLatin1String>

namespace corvane::dialog_names {

inline constexpr QLatin1String kCalculate{"CalcBtn"};
inline constexpr QLatin1String kCancel{"CancelButton"};
inline constexpr QLatin1String kChoice{"ChoiceTxt"};
inline constexpr QLatin1String kOk{"OKButton"};
inline constexpr QLatin1String kPathSet{"SetTxt"};
inline constexpr QLatin1String kResidualBefore{"Image1"};
inline constexpr QLatin1String kResidualAfter{"Image2"};
inline constexpr QLatin1String kResidualClose{"Command1"};
inline constexpr QLatin1String kPathsPicture{"ImageP1"};
inline constexpr QLatin1String kResult{"ResultTxt"};
inline constexpr QLatin1String kShowPlot{"ShowPlotBtn"};
inline constexpr QLatin1String kVariationPicture{"ImageP2"};

}  // namespace corvane::dialog_names
