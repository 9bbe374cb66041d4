#pragma once
// Display masks of the input controls and the number, date and time forms an input text may take.
// A mask is a format string as the platform's value formatting reads it: for numbers the digit
// placeholders 0 and #, the decimal point ".", the thousands separator ",", "%", an exponent E+ E- e+ e-,
// literal characters (quoted "...", or escaped by a backslash) and up to four ";"-separated sections
// (positive; negative; zero; empty); the named formats "General Number", "Fixed", "Standard", "Percent",
// "Scientific", "Currency", "Yes/No", "True/False", "On/Off"; for dates and times the placeholders d m y
// h n s q w, AM/PM and the named date and time formats. Numbers are always written with the full stop as
// decimal point and the comma as thousands separator, whatever the user's locale: stored texts are read
// that way.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

namespace corvane {

// A number written by a mask, to the 15 significant digits a double carries, rounded half away from zero.
QString formatNumberByMask(double value, const QString& mask);

// A date-time written by a date or time mask.
QString formatDateTimeByMask(const QDateTime& value, const QString& mask);

// A whole text read as a number in the full-stop form: blanks around it, an optional sign, digits with at
// most one ".", an optional exponent (E, e, D or d, optional sign, digits). Anything else, a text without
// digits, or a magnitude beyond the double range gives nothing.
std::optional<double> parseDecimalText(QStringView text);
// Whether the text has that form but a magnitude beyond the double range (1e400).
bool decimalTextOutOfRange(QStringView text);

// Whether a text begins with a number by the leading-number rule (blanks, TABs and line feeds ignored):
// an optional sign then a digit or "." and a digit, or "&H"/"&O" and a digit.
bool beginsWithNumber(QStringView text);

// A date or a time of day typed by the user, in the ISO form or the short or long form of the user's
// locale (times also as h:mm, h:mm:ss, with AM/PM); nothing when the text is neither.
std::optional<QDate> parseDateText(const QString& text);
std::optional<QTime> parseTimeText(const QString& text);

}  // namespace corvane
