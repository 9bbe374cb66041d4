#pragma once
// Object names of the batch runner window and its controls: the window sets them, tests find the controls
// under them. A member of a control array is named "<array>(<index>)".
#include <QLatin1String>
#include <QString>

namespace tandrel::names {

inline constexpr QLatin1String kWindow{"TandrelFrm"};

inline constexpr QLatin1String kBeginProcessingBtn{"BeginProcessing_Btn"};
inline constexpr QLatin1String kBrowseBtn{"BrowseBtn"};
inline constexpr QLatin1String kCancelBtn{"CancelBtn"};
inline constexpr QLatin1String kCMDTxt{"CMDTxt"};
inline constexpr QLatin1String kCopyFilesBtn{"CopyFilesBtn"};
inline constexpr QLatin1String kDir1{"Dir1"};
inline constexpr QLatin1String kDrive1{"Drive1"};
inline constexpr QLatin1String kFile1{"File1"};
inline constexpr QLatin1String kFileCntLbl{"FileCntLbl"};
inline constexpr QLatin1String kLabel1{"Label1"};
inline constexpr QLatin1String kLabel2{"Label2"};
inline constexpr QLatin1String kLabel4{"Label4"};
inline constexpr QLatin1String kList1{"List1"};
inline constexpr QLatin1String kOutFileLbl{"outFileLbl"};
inline constexpr QLatin1String kOutTemplateTxt{"OutTemplate_TXT"};
inline constexpr QLatin1String kPatternTxt{"PatternTxt"};
inline constexpr QLatin1String kProcFileChk{"ProcFileChk"};
inline constexpr QLatin1String kRecurseCmd{"RecurseCmd"};
inline constexpr QLatin1String kRichTextBox1{"RichTextBox1"};
inline constexpr QLatin1String kRunCMDChk{"RunCMDChk"};
inline constexpr QLatin1String kStatusLbl{"StatusLbl"};

inline QString member(QLatin1String array, int index)
{
    return array + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

}  // namespace tandrel::names
