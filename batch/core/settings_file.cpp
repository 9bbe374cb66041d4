#include "core/settings_file.hpp"

#include "core/text.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <array>
#include <utility>

namespace tandrel {
namespace {

// Plain text ↔ escaped text, in the order the replacements are made.
const std::array<std::pair<QString, QString>, 4> kEscapes{{
    {QStringLiteral("\t"), QStringLiteral("~TAB~")},
    {QStringLiteral("\r\n"), QStringLiteral("~CRLF~")},
    {QStringLiteral("\r"), QStringLiteral("~CR~")},
    {QStringLiteral("\n"), QStringLiteral("~LF~")},
}};

int wholeNumber(const QString& value)
{
    return roundHalfEven(leadingNumber(value));
}

QString numberLine(const char* key, int value)
{
    return QStringLiteral("%1 = %2").arg(QLatin1String(key)).arg(value);
}

}  // namespace

QString escapeTemplate(const QString& text)
{
    QString out = text;
    for (const auto& [plain, escaped] : kEscapes) {
        out.replace(plain, escaped);
    }
    return out;
}

QString unescapeTemplate(const QString& text)
{
    QString out = text;
    for (const auto& [plain, escaped] : kEscapes) {
        out.replace(escaped, plain);
    }
    return out;
}

namespace {

bool knownSetting(const QString& key)
{
    static const QSet<QString> keys{
        QStringLiteral("TANDREL.LEFT"), QStringLiteral("TANDREL.TOP"),       QStringLiteral("TANDREL.WIDTH"),
        QStringLiteral("TANDREL.HEIGHT"), QStringLiteral("TANDREL.WINDOWSTATE"), QStringLiteral("INDRIVE"),
        QStringLiteral("INDIR"),        QStringLiteral("CMDTXT"),            QStringLiteral("RUNCMDCHK"),
        QStringLiteral("PROCFILECHK"),  QStringLiteral("OUTFILELBL"),        QStringLiteral("OUTTEMPLATE_TXT"),
    };
    return keys.contains(key);
}

}  // namespace

bool INI_Read(const QString& fn, TandrelSettings& settings, MessageSink& sink, SettingsRead* outcome)
{
    SettingsRead read;
    read.exists = QFileInfo::exists(fn);
    QStringList lines;
    const bool opened = readTextLines(fn, &lines);
    read.opened = opened;
    if (outcome) {
        *outcome = read;
    }
    if (!opened) {
        sink.show(QStringLiteral("Tandrel initialization file, ") + trimBlanks(fn) +
                      QStringLiteral(", not found.  Trying to continue. Msg#: INI1.  (If this is the first "
                                     "time you've seen this message, please ignore it.)"),
                  MessageIcon::Critical);
        return false;
    }
    QSet<QString> seen;
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            // A note or comment names no setting: the file cannot be written back without losing it.
            if (outcome && !trimBlanks(line).isEmpty()) {
                ++outcome->unknownLines;
            }
            continue;
        }
        QString key = trimBlanks(line.left(equals)).toUpper();
        const QString value = trimBlanks(line.mid(equals + 1));
        if (const qsizetype colon = key.indexOf(u':'); colon >= 0) {
            key.truncate(colon);
        }
        if (key != u"LIST1" && knownSetting(key)) {
            if (seen.contains(key)) {
                sink.show(QStringLiteral("Setting given twice in INI file: ") + line +
                          QStringLiteral("  The first %1 line stands. Msg#: AINI3").arg(key));
                if (outcome) {
                    ++outcome->repeatedLines;
                }
                continue;
            }
            seen.insert(key);
        }
        if (key == u"TANDREL.LEFT") {
            settings.left = wholeNumber(value);
        } else if (key == u"TANDREL.TOP") {
            settings.top = wholeNumber(value);
        } else if (key == u"TANDREL.WIDTH") {
            settings.width = wholeNumber(value);
        } else if (key == u"TANDREL.HEIGHT") {
            settings.height = wholeNumber(value);
        } else if (key == u"TANDREL.WINDOWSTATE") {
            settings.windowState = wholeNumber(value);
        } else if (key == u"INDRIVE") {
            settings.inDrive = value;
        } else if (key == u"INDIR") {
            settings.inDir = value;
        } else if (key == u"CMDTXT") {
            settings.cmdTxt = value;
        } else if (key == u"RUNCMDCHK") {
            settings.runCmdChk = wholeNumber(value);
        } else if (key == u"PROCFILECHK") {
            settings.procFileChk = wholeNumber(value);
        } else if (key == u"OUTFILELBL") {
            settings.outFile = value;
        } else if (key == u"OUTTEMPLATE_TXT") {
            settings.templateText = unescapeTemplate(value);
        } else if (key == u"LIST1") {
            settings.list.append(value);
        } else {
            sink.show(QStringLiteral("Unknown line in INI file: ") + line + QStringLiteral(" Msg#: AINI2"));
            if (outcome) {
                ++outcome->unknownLines;
            }
        }
    }
    return true;
}

bool INI_Save(const QString& fn, const TandrelSettings& settings, MessageSink& sink)
{
    QStringList lines{
        numberLine("TANDREL.LEFT", settings.left),
        numberLine("TANDREL.TOP", settings.top),
        numberLine("TANDREL.WIDTH", settings.width),
        numberLine("TANDREL.HEIGHT", settings.height),
        numberLine("TANDREL.WINDOWSTATE", settings.windowState),
        QStringLiteral("INDRIVE = ") + settings.inDrive,
        QStringLiteral("INDIR = ") + settings.inDir,
        QStringLiteral("CMDTXT = ") + settings.cmdTxt,
        numberLine("RUNCMDCHK", settings.runCmdChk),
        numberLine("PROCFILECHK", settings.procFileChk),
        QStringLiteral("OUTFILELBL = ") + settings.outFile,
        QStringLiteral("OutTemplate_TXT = ") + escapeTemplate(settings.templateText),
    };
    for (qsizetype i = 0; i < settings.list.size(); ++i) {
        lines.append(QStringLiteral("LIST1:%1 = ").arg(i, 3, 10, QLatin1Char('0')) + settings.list[i]);
    }
    // Written beside the file and renamed over it when whole: a failed write leaves the previous list.
    if (!corvane::writeFileWhole(fn, encodeCodePage(lines.join(kCrLf) + kCrLf))) {
        sink.show(QStringLiteral("Unable to write to Tandrel initialization file, ") + trimBlanks(fn) +
                  QStringLiteral(".  Trying to continue. Msg#: ASINS01"));
        return false;
    }
    return true;
}

QString settingsPathFromArguments(const QStringList& arguments, const QString& programDir)
{
    const QString joined = arguments.join(u' ');
    if (joined.toUpper().contains(QStringLiteral(".INI"))) {
        return joined;
    }
    return QDir(programDir).filePath(kDefaultSettingsName);
}

}  // namespace tandrel
