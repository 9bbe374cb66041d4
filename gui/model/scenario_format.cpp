#include "model/scenario_format.hpp"

#include "model/numbers.hpp"
#include "model/scenario_file.hpp"
#include "text/text_file.hpp"

#include <QLocale>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <string>

#ifndef CORVANE_VERSION_MAJOR
#define CORVANE_VERSION_MAJOR 4
#endif
#ifndef CORVANE_VERSION_MINOR
#define CORVANE_VERSION_MINOR 0
#endif
#ifndef CORVANE_VERSION_PATCH
#define CORVANE_VERSION_PATCH 0
#endif

namespace corvane {

const std::array<GridBlock, kInputGridCount> kGridBlocks{{
    {"InitCrackGrid", GridId::InitCrackGrid, "Possible read error for INITCrackGrid, SR031", false},
    {"LoadServiceGrid", GridId::LoadServiceGrid, "Possible read error for LOADSERVICEGRID, SR032", false},
    {"LoadInstallGrid", GridId::LoadInstallGrid, "Possible read error for LOADINSTALLGRID, SR033", false},
    {"LoadMembraneGrid", GridId::LoadMembraneGrid, "Possible read error for LOADMEMBRANEGRID, SR034", false},
    {"LoadPipeGrid", GridId::LoadPipeGrid, "Possible read error for LOADPIPEGRID, SR035", false},
    {"LoadThruBendGrid", GridId::LoadThruBendGrid, "Possible read error for LOADTHRUBENDGRID, SR036", false},
    {"LoadResidualStressGrid", GridId::LoadResidualStressGrid, "Possible read error for LOADRESIDUALSTRESSGRID, SR037",
     false},
    {"LoadReelStrainGrid", GridId::LoadReelStrainGrid, "Possible read error for LOADREELSTRAINGRID, SR038", false},
    {"LoadRatchetStressGrid", GridId::LoadRatchetStressGrid, "Possible read error for LOADRATCHETSTRESSGRID, SR039",
     false},
    {"MaterialInstallGrid", GridId::MaterialInstallGrid, "Possible read error for MATERIALINSTALLGRID, SR0340", true},
    {"MaterialServiceGrid", GridId::MaterialServiceGrid, "Possible read error for MATERIALSERVICEGRID, SR0341", true},
    {"MaterialInstallGridClad", GridId::MaterialInstallGridClad,
     "Possible read error for MATERIALINSTALLGRIDCLAD, SR0342", true},
    {"MaterialServiceGridClad", GridId::MaterialServiceGridClad,
     "Possible read error for MATERIALSERVICEGRIDCLAD, SR0343", true},
    {"RatchetingGrid", GridId::RatchetingGrid, "Possible read error for RATCHETINGGRID, SR0344", true},
    {"RatchetingGridClad", GridId::RatchetingGridClad, "Possible read error for RATCHETINGGRIDCLAD, SR0345", true},
    {"ReelingPreStrainGrid", GridId::ReelingPreStrainGrid, "Possible read error for REELINGPRESTRAINGRID, SR0346",
     true},
    {"RatchetPreStrainGrid", GridId::RatchetPreStrainGrid, "Possible read error for RATCHETPRESTRAINGRID, SR0456",
     true},
}};

const GridBlock kResultsTableBlock{"RESULTSCONSTANT", GridId::RESULTSCONSTANT,
                                   "Possible read error for RESULTSCONSTANTLEN, SR0350", false};

const QString kCrLf = QStringLiteral("\r\n");
const QString kLineBreakCode = QStringLiteral("`@");

namespace {

// The locale's date and time formats as the scenario file uses them.
QString dateTimeFormat(const QLocale& locale)
{
    QString date = locale.dateFormat(QLocale::ShortFormat);
    if (!date.contains(QStringLiteral("yyyy"))) {
        // A two-digit year would come back in the wrong century.
        date.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    }
    QString time = locale.timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*$|^\\s*t+\\s*"));
    time.remove(zone);
    return date + u' ' + time.trimmed();
}

QString commaAsPoint(QString text)
{
    if (text.contains(u',') && !text.contains(u'.')) {
        text.replace(u',', u'.');
    }
    return text;
}

}  // namespace

QString dateTimeText(DayCount value)
{
    if (value == 0) {
        return QString();
    }
    const QDateTime time = fromDayCount(value);
    const QLocale locale;
    const QString text = locale.toString(time, dateTimeFormat(locale));
    if (decodeWindows1252(encodeWindows1252(text)) != text) {
        return time.toString(Qt::ISODate);
    }
    return text;
}

std::optional<DayCount> parseDateTimeText(const QString& text)
{
    const QString t = text.trimmed();
    const QLocale locale;
    for (const QString& format : {dateTimeFormat(locale), locale.dateTimeFormat(QLocale::ShortFormat),
                                  locale.dateTimeFormat(QLocale::LongFormat)}) {
        const QDateTime time = locale.toDateTime(t, format);
        if (time.isValid()) {
            return toDayCount(time);
        }
    }
    const QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
    if (iso.isValid()) {
        return toDayCount(iso);
    }
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double days = c.toDouble(t, &ok);
    if (ok && std::isfinite(days)) {
        return days;
    }
    return std::nullopt;
}

double recordReal(QString text) { return leadingNumber(commaAsPoint(std::move(text))); }

std::optional<double> strictRecordReal(QStringView text)
{
    // Blanks at both ends are dropped; what remains must be one number in full.
    while (!text.isEmpty() && text.front() == u' ') {
        text = text.mid(1);
    }
    while (!text.isEmpty() && text.back() == u' ') {
        text.chop(1);
    }
    if (text.startsWith(u'+')) {
        text = text.mid(1);
    }
    const bool commaIsPoint = text.contains(u',') && !text.contains(u'.');
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            return std::nullopt;
        }
        ascii.push_back(commaIsPoint && u == u',' ? '.' : static_cast<char>(u));
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ec != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<ScenarioLine> splitScenarioLine(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) {
        return std::nullopt;
    }
    ScenarioLine out;
    out.key = trimBlanks(line.left(eq)).toUpper();
    out.value = trimBlanks(line.mid(eq + 1));
    const qsizetype colon = out.key.indexOf(u':');
    if (colon >= 0) {
        out.indexText = out.key.mid(colon + 1);
        out.key.truncate(colon);
    }
    return out;
}

QString scenarioBackupPath(const QString& path)
{
    const qsizetype nameStart = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot > nameStart) {
        return path.left(dot) + QStringLiteral(".bak");
    }
    return path + QStringLiteral(".bak");
}

QString programVersionText(int major, int minor, int revision)
{
    return QStringLiteral("V%1.%2.%3")
        .arg(major)
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(revision, 2, 10, QLatin1Char('0'));
}

QString programVersionText()
{
    return programVersionText(CORVANE_VERSION_MAJOR, CORVANE_VERSION_MINOR, CORVANE_VERSION_PATCH);
}

}  // namespace corvane
