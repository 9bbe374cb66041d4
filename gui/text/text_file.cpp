#include "text/text_file.hpp"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>

namespace corvane {
namespace {

// Bytes 0x80..0x9F of the code page; 0 where the code page has no character (the byte stands for the
// control character of the same number).
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

QString decodeWindows1252(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        const char16_t mapped = u >= 0x80 && u < 0xA0 ? kHighControls[u - 0x80] : 0;
        *to++ = QChar(mapped != 0 ? mapped : static_cast<char16_t>(u));
    }
    return out;
}

QByteArray encodeWindows1252(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char* to = out.data();
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *to++ = static_cast<char>(u);
            continue;
        }
        char byte = '?';
        for (std::size_t i = 0; i < kHighControls.size(); ++i) {
            if (kHighControls[i] == u || (kHighControls[i] == 0 && u == 0x80 + i)) {
                byte = static_cast<char>(0x80 + i);
                break;
            }
        }
        *to++ = byte;
    }
    return out;
}

QStringList splitTextLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            lines.append(text.mid(start, i - start));
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < text.size()) {
        lines.append(text.mid(start));
    }
    return lines;
}

LineEnd nextLineEnd(QByteArrayView bytes, qsizetype from, bool atEnd)
{
    for (qsizetype i = from; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            return {i, 1};
        }
        if (bytes[i] == '\r') {
            if (i + 1 < bytes.size()) {
                return {i, bytes[i + 1] == '\n' ? 2 : 1};
            }
            return atEnd ? LineEnd{i, 1} : LineEnd{};
        }
    }
    return {};
}

bool openForWholeWrite(QFileDevice& file) { return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

bool writeFileWhole(const QString& path, const QByteArray& bytes, QString* reason)
{
    QSaveFile file(path);
    bool whole = openForWholeWrite(file);
    // The system may take part of a write; the next write then fails with its reason (a full disk).
    for (qsizetype done = 0; whole && done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        whole = n > 0;
        done += whole ? static_cast<qsizetype>(n) : 0;
    }
    // Without a commit the file beside the path is removed.
    whole = whole && file.commit();
    if (!whole && reason) {
        *reason = file.errorString();
        if (reason->isEmpty() || file.error() == QFileDevice::NoError) {
            *reason = QStringLiteral("the system took only part of the file");
        }
    }
    return whole;
}

bool readTextFile(const QString& path, QString* text)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return false;
    }
    *text = decodeWindows1252(bytes);
    return true;
}

bool readTextLines(const QString& path, QStringList* lines)
{
    QString text;
    if (!readTextFile(path, &text)) {
        return false;
    }
    *lines = splitTextLines(text);
    return true;
}

QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ') {
        ++first;
    }
    while (last > first && text[last - 1] == u' ') {
        --last;
    }
    return text.mid(first, last - first);
}

}  // namespace corvane
