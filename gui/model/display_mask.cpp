#include "model/display_mask.hpp"

#include "model/numbers.hpp"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace corvane {
namespace {

// ---- Decimal digits of a double ------------------------------------------------------------------------

// value = 0.d1d2d3... x 10^point; no digits for zero.
struct Digits {
    std::string digits;  // significant digits, first not 0, no trailing zeros
    int point = 0;
};

// The magnitude of `value` to 15 significant digits.
Digits toDigits(double value)
{
    Digits d;
    if (value == 0 || !std::isfinite(value)) {
        return d;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.') {
            d.digits.push_back(*p);
        }
    }
    d.point = std::atoi(p + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    return d;
}

// Rounds half away from zero to `fraction` digits after the decimal point.
void roundTo(Digits& d, int fraction)
{
    const int keep = d.point + fraction;
    if (d.digits.empty() || keep >= static_cast<int>(d.digits.size())) {
        return;
    }
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i) {
            d.digits[static_cast<std::size_t>(i)] = '0';
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
}

std::string integerDigits(const Digits& d)
{
    std::string out;
    for (int i = 0; i < d.point; ++i) {
        out.push_back(i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0');
    }
    return out;
}

std::string fractionDigits(const Digits& d, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        const int at = d.point + i;
        out.push_back(at >= 0 && at < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(at)] : '0');
    }
    return out;
}

// ---- Number masks --------------------------------------------------------------------------------------

enum class Kind { Zero, Hash, Point, Comma, Percent, Exponent, Literal, Section };

struct Token {
    Kind kind;
    QString text;  // a literal's text; an exponent's letter and sign ("E+")
};

bool isPlaceholder(const Token& t) { return t.kind == Kind::Zero || t.kind == Kind::Hash; }

std::vector<Token> tokenizeNumberMask(const QString& mask)
{
    std::vector<Token> tokens;
    bool point = false;
    bool exponent = false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'\\') {
            if (i + 1 < mask.size()) {
                tokens.push_back({Kind::Literal, QString(mask[++i])});
            }
        } else if (c == u'"') {
            const qsizetype end = mask.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? mask.size() : end;
            tokens.push_back({Kind::Literal, mask.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u';') {
            tokens.push_back({Kind::Section, {}});
            point = exponent = false;
        } else if (c == u'0') {
            tokens.push_back({Kind::Zero, {}});
        } else if (c == u'#') {
            tokens.push_back({Kind::Hash, {}});
        } else if (c == u'.' && !point && !exponent) {
            tokens.push_back({Kind::Point, {}});
            point = true;
        } else if (c == u',') {
            tokens.push_back({Kind::Comma, {}});
        } else if (c == u'%') {
            tokens.push_back({Kind::Percent, QStringLiteral("%")});
        } else if ((c == u'E' || c == u'e') && !exponent && i + 1 < mask.size() &&
                   (mask[i + 1] == u'+' || mask[i + 1] == u'-')) {
            tokens.push_back({Kind::Exponent, mask.mid(i, 2)});
            exponent = true;
            ++i;
        } else {
            tokens.push_back({Kind::Literal, QString(c)});
        }
    }
    return tokens;
}

// Writes `digits` into the placeholders of `part` right-aligned; digits beyond the placeholders go to
// the first one. `whole` puts the whole text at the first placeholder (grouped digits).
QString placeRightAligned(const std::vector<Token>& part, std::string digits, bool whole)
{
    std::vector<std::string> places;
    for (const Token& t : part) {
        if (isPlaceholder(t)) {
            places.emplace_back();
        }
    }
    if (places.empty()) {
        places.emplace_back();  // digits without a placeholder stand where the part ends
    }
    if (whole) {
        places[0] = digits;
    } else {
        for (std::size_t i = places.size(); i-- > 0 && !digits.empty();) {
            places[i] = digits.back();
            digits.pop_back();
        }
        places[0] = digits + places[0];
    }
    QString out;
    std::size_t next = 0;
    bool placed = false;
    for (const Token& t : part) {
        if (isPlaceholder(t)) {
            out += QString::fromStdString(places[next++]);
            placed = true;
        } else if (t.kind == Kind::Literal || t.kind == Kind::Percent) {
            out += t.text;
        }
    }
    if (!placed) {
        out += QString::fromStdString(places[0]);
    }
    return out;
}

QString formatSection(double magnitude, const std::vector<Token>& section)
{
    std::vector<Token> whole, fraction, exponentPart;
    const Token* exponent = nullptr;
    bool hasPoint = false;
    bool percent = false;
    for (const Token& t : section) {
        percent = percent || t.kind == Kind::Percent;
        if (t.kind == Kind::Exponent) {
            exponent = &t;
        } else if (t.kind == Kind::Point) {
            hasPoint = true;
        } else if (exponent) {
            exponentPart.push_back(t);
        } else if (hasPoint) {
            fraction.push_back(t);
        } else {
            whole.push_back(t);
        }
    }
    int wholePlaceholders = 0;
    int minimumWhole = 0;
    int lastPlaceholder = -1;
    for (int i = 0; i < static_cast<int>(whole.size()); ++i) {
        if (isPlaceholder(whole[static_cast<std::size_t>(i)])) {
            ++wholePlaceholders;
            if (minimumWhole > 0 || whole[static_cast<std::size_t>(i)].kind == Kind::Zero) {
                ++minimumWhole;
            }
            lastPlaceholder = i;
        }
    }
    // A comma between placeholders groups thousands; commas after the last one scale by 1000 each.
    bool grouping = false;
    int scaling = 0;
    bool seenPlaceholder = false;
    for (int i = 0; i < static_cast<int>(whole.size()); ++i) {
        const Token& t = whole[static_cast<std::size_t>(i)];
        seenPlaceholder = seenPlaceholder || isPlaceholder(t);
        if (t.kind == Kind::Comma && seenPlaceholder) {
            if (i < lastPlaceholder) {
                grouping = true;
            } else {
                ++scaling;
            }
        }
    }
    const int fractionPlaceholders =
        static_cast<int>(std::count_if(fraction.begin(), fraction.end(), isPlaceholder));

    Digits d = toDigits(magnitude);
    if (!d.digits.empty()) {
        d.point += (percent ? 2 : 0) - 3 * scaling;
    }
    int power = 0;
    if (exponent && !d.digits.empty()) {
        power = d.point - wholePlaceholders;
        d.point = wholePlaceholders;
        roundTo(d, fractionPlaceholders);
        if (d.point > wholePlaceholders) {
            ++power;
            d.point = wholePlaceholders;
        }
    } else {
        roundTo(d, fractionPlaceholders);
    }

    std::string wholeDigits = integerDigits(d);
    if (static_cast<int>(wholeDigits.size()) < minimumWhole) {
        wholeDigits.insert(0, static_cast<std::size_t>(minimumWhole) - wholeDigits.size(), '0');
    }
    if (grouping && wholeDigits.size() > 3) {
        std::string grouped;
        for (std::size_t i = 0; i < wholeDigits.size(); ++i) {
            if (i > 0 && (wholeDigits.size() - i) % 3 == 0) {
                grouped.push_back(',');
            }
            grouped.push_back(wholeDigits[i]);
        }
        wholeDigits = grouped;
    }
    QString out = placeRightAligned(whole, wholeDigits, grouping);

    if (hasPoint) {
        out += u'.';
        const std::string digits = fractionDigits(d, fractionPlaceholders);
        // Trailing zeros in # placeholders are dropped.
        std::vector<std::string> places;
        for (const Token& t : fraction) {
            if (isPlaceholder(t)) {
                places.emplace_back(1, digits[places.size()]);
            }
        }
        std::size_t k = places.size();
        for (auto it = fraction.rbegin(); it != fraction.rend(); ++it) {
            if (!isPlaceholder(*it)) {
                continue;
            }
            --k;
            if (it->kind != Kind::Hash || places[k] != "0") {
                break;
            }
            places[k].clear();
        }
        std::size_t next = 0;
        for (const Token& t : fraction) {
            if (isPlaceholder(t)) {
                out += QString::fromStdString(places[next++]);
            } else if (t.kind == Kind::Literal || t.kind == Kind::Percent) {
                out += t.text;
            }
        }
    }

    if (exponent) {
        out += exponent->text[0];
        if (power < 0) {
            out += u'-';
        } else if (exponent->text[1] == u'+') {
            out += u'+';
        }
        const int minimumDigits = static_cast<int>(
            std::count_if(exponentPart.begin(), exponentPart.end(), [](const Token& t) { return t.kind == Kind::Zero; }));
        std::string digits = std::to_string(std::abs(power));
        if (power == 0 && minimumDigits == 0) {
            digits.clear();
        }
        if (static_cast<int>(digits.size()) < minimumDigits) {
            digits.insert(0, static_cast<std::size_t>(minimumDigits) - digits.size(), '0');
        }
        out += placeRightAligned(exponentPart, digits, false);
    }
    return out;
}

bool anyDigit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

QString namedNumberMask(const QString& mask)
{
    const QString m = mask.trimmed().toLower();
    if (m == u"fixed") {
        return QStringLiteral("0.00");
    }
    if (m == u"standard" || m == u"currency") {
        return QStringLiteral("#,##0.00");
    }
    if (m == u"percent") {
        return QStringLiteral("0.00%");
    }
    if (m == u"scientific") {
        return QStringLiteral("0.00E+00");
    }
    return mask;
}

// ---- Date and time masks -------------------------------------------------------------------------------

QString namedDateMask(const QDateTime& value, const QString& mask)
{
    const QString m = mask.trimmed().toLower();
    if (m == u"general date" || m == u"c") {
        return value.time() == QTime(0, 0) ? QStringLiteral("yyyy-mm-dd") : QStringLiteral("yyyy-mm-dd hh:nn:ss");
    }
    if (m == u"long date") {
        return QStringLiteral("dddd, mmmm d, yyyy");
    }
    if (m == u"medium date") {
        return QStringLiteral("dd-mmm-yy");
    }
    if (m == u"short date") {
        return QStringLiteral("yyyy-mm-dd");
    }
    if (m == u"long time") {
        return QStringLiteral("hh:nn:ss");
    }
    if (m == u"medium time") {
        return QStringLiteral("hh:nn AM/PM");
    }
    if (m == u"short time") {
        return QStringLiteral("hh:nn");
    }
    return mask;
}

qsizetype runLength(const QString& text, qsizetype from)
{
    const QChar c = text[from].toLower();
    qsizetype n = 1;
    while (from + n < text.size() && text[from + n].toLower() == c) {
        ++n;
    }
    return n;
}

}  // namespace

QString formatNumberByMask(double value, const QString& mask)
{
    if (!std::isfinite(value)) {
        return numberText(value);
    }
    const QString named = mask.trimmed().toLower();
    if (named == u"general number") {
        return numberText(value);
    }
    if (named == u"yes/no" || named == u"true/false" || named == u"on/off") {
        const auto words = named.split(u'/');
        QString word = value != 0 ? words[0] : words[1];
        word[0] = word[0].toUpper();
        return word;
    }
    std::vector<std::vector<Token>> sections(1);
    for (Token& t : tokenizeNumberMask(namedNumberMask(mask))) {
        if (t.kind == Kind::Section) {
            sections.emplace_back();
        } else {
            sections.back().push_back(std::move(t));
        }
    }
    const auto usable = [&](std::size_t i) { return i < sections.size() && !sections[i].empty(); };
    if (value < 0 && usable(1)) {
        return formatSection(-value, sections[1]);
    }
    if (value == 0 && usable(2)) {
        return formatSection(0, sections[2]);
    }
    const QString text = formatSection(std::fabs(value), sections[0]);
    return value < 0 && anyDigit(text) ? QStringLiteral("-") + text : text;
}

QString formatDateTimeByMask(const QDateTime& value, const QString& maskText)
{
    const QString mask = namedDateMask(value, maskText);
    const QDate date = value.date();
    const QTime time = value.time();
    const QLocale c = QLocale::c();
    const bool twelveHour = mask.contains(u"AM/PM", Qt::CaseInsensitive) || mask.contains(u"A/P", Qt::CaseInsensitive) ||
                            mask.contains(u"AMPM", Qt::CaseInsensitive);
    const int hourValue = twelveHour ? (time.hour() % 12 == 0 ? 12 : time.hour() % 12) : time.hour();
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };

    QString out;
    bool afterHour = false;  // an m right after an hour is a minute
    for (qsizetype i = 0; i < mask.size();) {
        const QChar ch = mask[i];
        const QChar lower = ch.toLower();
        if (ch == u'\\' && i + 1 < mask.size()) {
            out += mask[i + 1];
            i += 2;
            continue;
        }
        if (ch == u'"') {
            const qsizetype end = mask.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? mask.size() : end;
            out += mask.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const QStringView rest = QStringView(mask).mid(i);
        if (rest.startsWith(u"AM/PM", Qt::CaseInsensitive)) {
            const bool upper = rest[0].isUpper();
            out += time.hour() < 12 ? (upper ? u"AM" : u"am") : (upper ? u"PM" : u"pm");
            i += 5;
            continue;
        }
        if (rest.startsWith(u"AMPM", Qt::CaseInsensitive)) {
            out += time.hour() < 12 ? u"AM" : u"PM";
            i += 4;
            continue;
        }
        if (rest.startsWith(u"A/P", Qt::CaseInsensitive)) {
            const bool upper = rest[0].isUpper();
            out += time.hour() < 12 ? (upper ? u"A" : u"a") : (upper ? u"P" : u"p");
            i += 3;
            continue;
        }
        const qsizetype n = runLength(mask, i);
        bool hour = false;
        if (lower == u'd') {
            if (n == 1 || n == 2) {
                out += n == 1 ? QString::number(date.day()) : two(date.day());
            } else if (n == 3 || n == 4) {
                out += c.dayName(date.dayOfWeek(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            } else {
                out += formatDateTimeByMask(value, n == 5 ? QStringLiteral("short date") : QStringLiteral("long date"));
            }
        } else if (lower == u'm' && afterHour && n <= 2) {
            out += n == 1 ? QString::number(time.minute()) : two(time.minute());
        } else if (lower == u'm') {
            if (n <= 2) {
                out += n == 1 ? QString::number(date.month()) : two(date.month());
            } else {
                out += c.monthName(date.month(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            }
        } else if (lower == u'y') {
            if (n == 1) {
                out += QString::number(date.dayOfYear());
            } else if (n <= 3) {
                out += two(date.year() % 100);
            } else {
                out += QString::number(date.year());
            }
        } else if (lower == u'h') {
            out += n == 1 ? QString::number(hourValue) : two(hourValue);
            hour = true;
        } else if (lower == u'n') {
            out += n == 1 ? QString::number(time.minute()) : two(time.minute());
        } else if (lower == u's') {
            out += n == 1 ? QString::number(time.second()) : two(time.second());
        } else if (lower == u'q') {
            out += QString::number((date.month() - 1) / 3 + 1);
        } else if (lower == u'w') {
            out += n == 1 ? QString::number(date.dayOfWeek() % 7 + 1) : QString::number(date.weekNumber());
        } else if (lower == u't' && n == 5) {
            out += formatDateTimeByMask(value, QStringLiteral("long time"));
        } else {
            out += mask.mid(i, n);
            hour = afterHour && (ch == u':' || ch == u' ');
        }
        afterHour = hour;
        i += n;
    }
    return out;
}

namespace {

// Whether the text has the form of a decimal number: sign, digits with one point, an exponent.
bool decimalForm(const QString& t)
{
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i].isDigit() && t[i].unicode() < 128) {
            digits = true;
        } else if (t[i] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) {
        return false;
    }
    if (i < t.size() && QStringView(u"EeDd").contains(t[i])) {
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
            ++i;
        }
        const qsizetype start = i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
            ++i;
        }
        if (i == start) {
            return false;
        }
    }
    return i == t.size();
}

}  // namespace

std::optional<double> parseDecimalText(QStringView text)
{
    const QString t = text.trimmed().toString();
    if (!decimalForm(t)) {
        return std::nullopt;
    }
    const double value = leadingNumber(t);
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool decimalTextOutOfRange(QStringView text)
{
    const QString t = text.trimmed().toString();
    return decimalForm(t) && !std::isfinite(leadingNumber(t));
}

bool beginsWithNumber(QStringView text)
{
    QString s;
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n') {
            s += c;
        }
    }
    const auto digitAt = [&](qsizetype i) { return i < s.size() && s[i] >= u'0' && s[i] <= u'9'; };
    if (s.size() >= 3 && s[0] == u'&' && QStringView(u"HhOo").contains(s[1])) {
        return digitAt(2) || (QStringView(u"Hh").contains(s[1]) && QStringView(u"abcdefABCDEF").contains(s[2]));
    }
    qsizetype i = (!s.isEmpty() && (s[0] == u'+' || s[0] == u'-')) ? 1 : 0;
    return digitAt(i) || (i < s.size() && s[i] == u'.' && digitAt(i + 1));
}

std::optional<QDate> parseDateText(const QString& text)
{
    const QString t = text.trimmed();
    QDate date = QDate::fromString(t, Qt::ISODate);
    const QLocale locales[] = {QLocale::system(), QLocale::c()};
    for (const QLocale& locale : locales) {
        for (const auto format : {QLocale::ShortFormat, QLocale::LongFormat}) {
            if (!date.isValid()) {
                date = locale.toDate(t, format);
            }
        }
    }
    for (const char* format : {"d MMM yyyy", "MMM d, yyyy", "d MMMM yyyy", "MMMM d, yyyy"}) {
        if (!date.isValid()) {
            date = QLocale::c().toDate(t, QString::fromLatin1(format));
        }
    }
    return date.isValid() ? std::optional(date) : std::nullopt;
}

std::optional<QTime> parseTimeText(const QString& text)
{
    const QString t = text.trimmed();
    QTime time;
    for (const char* format : {"H:mm", "H:mm:ss", "h:mm AP", "h:mm:ss AP", "h:mmAP", "h AP"}) {
        if (!time.isValid()) {
            time = QLocale::c().toTime(t, QString::fromLatin1(format));
        }
    }
    for (const auto format : {QLocale::ShortFormat, QLocale::LongFormat}) {
        if (!time.isValid()) {
            time = QLocale::system().toTime(t, format);
        }
    }
    return time.isValid() ? std::optional(time) : std::nullopt;
}

}  // namespace corvane
