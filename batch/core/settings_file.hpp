#pragma once
// The batch runner's settings file: plain 8-bit text, one "KEY = value" a line, written in a fixed key
// order with the list entries last. Line breaks and TABs of the template are written as escapes.
#include "core/message_sink.hpp"

#include <QString>
#include <QStringList>

namespace tandrel {

inline const QString kProgramVersion = QStringLiteral("v1.02 29Aug2017");
inline const QString kDefaultSettingsName = QStringLiteral("Tandrel.INI");

// What the settings file holds, with the window's design values. The window rectangle is the normal
// (restored) one, in twips; the pattern box is never stored.
struct TandrelSettings {
    int left = 60;
    int top = 630;
    int width = 9840;
    int height = 9810;
    int windowState = 0;  // 0 normal, 1 minimised, 2 maximised
    QString inDrive;
    QString inDir;
    QString cmdTxt = QStringLiteral("commandline");
    int runCmdChk = 0;
    int procFileChk = 0;
    QString outFile = QStringLiteral("out.xls");
    QString templateText;
    QStringList list;  // files to be processed, full paths

    bool operator==(const TandrelSettings&) const = default;
};

// TAB as "~TAB~", CR LF as "~CRLF~", then a lone CR as "~CR~" and a lone LF as "~LF~"; and back, in the
// same order.
QString escapeTemplate(const QString& text);
QString unescapeTemplate(const QString& text);

// How a settings file was read: whether it could be opened, whether it exists at all, and how many of
// its lines named no setting (unknown keys, and notes or comments without "=").
struct SettingsRead {
    bool opened = false;
    bool exists = false;
    int unknownLines = 0;
    // Lines that give a setting a second time (the first line stands): which one the user meant is unknown.
    int repeatedLines = 0;

    // Every line was taken: writing the settings back loses nothing of the file.
    bool complete() const { return opened && unknownLines == 0 && repeatedLines == 0; }
    // A file may be written over the path: it was read whole, or there is none yet.
    bool mayWriteBack() const { return complete() || !exists; }
};

// Applies the lines of `fn` to `settings` (keys not in the file leave their values; list lines append).
// Lines may end in CR LF, CR or LF. A file that cannot be opened: the INI1 message and false. An unknown
// key: the AINI2 message for that line, the other lines are applied. A setting given again (a list line
// apart): the AINI3 message, and the first line stands.
bool INI_Read(const QString& fn, TandrelSettings& settings, MessageSink& sink, SettingsRead* outcome = nullptr);

// Writes `settings` to `fn`, beside it first and renamed over it when whole; a file that cannot be written:
// the ASINS01 message, false, and the previous file as it was.
bool INI_Save(const QString& fn, const TandrelSettings& settings, MessageSink& sink);

// The settings path of a start without "--run": the arguments joined by blanks when they hold ".INI"
// in any letter case, otherwise Tandrel.INI in the program folder.
QString settingsPathFromArguments(const QStringList& arguments, const QString& programDir);

}  // namespace tandrel
