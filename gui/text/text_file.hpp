#pragma once
// Text files of both programs (settings, scenarios, templates, file lists, grid text): bytes of the
// Windows-1252 code page. A line ends at CR LF, at a lone CR or at a lone LF, whichever editor wrote it;
// the programs themselves write CR LF.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

class QFileDevice;

namespace corvane {

QString decodeWindows1252(const QByteArray& bytes);
// Characters outside the code page become "?".
QByteArray encodeWindows1252(const QString& text);

// The lines of a text: each ends at CR LF, a lone CR or a lone LF; a last line without an ending counts
// when it is not empty.
QStringList splitTextLines(const QString& text);

// Where the next line of `bytes` ends, looking from `from`: the position of its line end and the length
// of that end (2 for CR LF, else 1); {-1, 0} when no line end follows. A CR that is the last byte counts
// as a line end of length 1 only when `atEnd` (otherwise an LF may still follow it).
struct LineEnd {
    qsizetype position = -1;
    qsizetype length = 0;
};
LineEnd nextLineEnd(QByteArrayView bytes, qsizetype from, bool atEnd);

// Reads a whole text file; false when it is no file or cannot be opened or read.
bool readTextFile(const QString& path, QString* text);
// The same, as its lines.
bool readTextLines(const QString& path, QStringList* lines);

// Writes `bytes` to `path` whole or not at all: into a file beside it, renamed over the path once every
// byte is written. A write cut short (a full disk, a file-size limit) leaves the previous file as it was.
// `reason`, when given, receives the system's reason of a failure ("File too large", "No space left on
// device").
bool writeFileWhole(const QString& path, const QByteArray& bytes, QString* reason = nullptr);
// Opens `file` for a whole-file write whose every short write shows: write() then returns the bytes the
// system took, where a buffered file would report them all and commit a cut file.
bool openForWholeWrite(QFileDevice& file);

// Removes blanks (spaces only; TABs stay) at both ends.
QString trimBlanks(const QString& text);

}  // namespace corvane
