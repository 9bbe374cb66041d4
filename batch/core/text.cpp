#include "core/text.hpp"

#include <cmath>
#include <limits>

namespace tandrel {

QString trimLeadingBlanks(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && text[first] == u' ') {
        ++first;
    }
    return text.mid(first);
}

double leadingNumber(const QString& text)
{
    QString number;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && text[i] == u' ') {
            ++i;
        }
    };
    const auto takeDigits = [&] {
        qsizetype count = 0;
        for (skipBlanks(); i < text.size() && text[i].isDigit() && text[i].unicode() < 128; skipBlanks()) {
            number.append(text[i++]);
            ++count;
        }
        return count;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        number.append(text[i++]);
    }
    qsizetype digits = takeDigits();
    if (i < text.size() && text[i] == u'.') {
        number.append(text[i++]);
        digits += takeDigits();
    }
    if (digits == 0) {
        return 0.0;
    }
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e' || text[i] == u'D' || text[i] == u'd')) {
        const qsizetype mark = i;
        const qsizetype kept = number.size();
        number.append(u'E');
        ++i;
        skipBlanks();
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
            number.append(text[i++]);
        }
        if (takeDigits() == 0) {
            i = mark;
            number.truncate(kept);
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

int roundHalfEven(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    const double rounded = std::nearbyint(value);
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

}  // namespace tandrel
