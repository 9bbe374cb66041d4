#pragma once
// Text helpers of the batch runner: its files are 8-bit text in the system code page (Windows-1252),
// read and split into lines by the text-file library both programs share; numbers in its texts are
// read as the leading decimal number.
#include "text/text_file.hpp"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tandrel {

inline const QString kCrLf = QStringLiteral("\r\n");

using corvane::readTextLines;
using corvane::splitTextLines;
using corvane::trimBlanks;
inline QString decodeCodePage(const QByteArray& bytes) { return corvane::decodeWindows1252(bytes); }
// A character the code page does not hold is written as "?".
inline QByteArray encodeCodePage(const QString& text) { return corvane::encodeWindows1252(text); }

// Blanks are spaces only: TABs stay.
QString trimLeadingBlanks(const QString& text);

// The leading decimal number of a text (blanks ignored, an optional sign, digits, a point, an
// exponent), read up to the first character that cannot continue it; 0 when the text holds none.
double leadingNumber(const QString& text);

// The nearest whole number, a half to the even one, held to the range of int (0 for not-a-number).
int roundHalfEven(double value);

}  // namespace tandrel
