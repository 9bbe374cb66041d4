#pragma once
// Text files of both programs (settings, scenarios, templates, file lists, grid text): bytes of the
// Windows-1252 code page. A line ends at CR LF, at a lone CR or at a lone LF, whichever editor wrote it;
// the programs themselves write CR LF.
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>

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

// A file written whole or not at all: the bytes go to a new file beside the target, which replaces the
// target only once every byte is written, the data is on the disk and the file is closed, each step
// checked. A failure at any step (a full disk, a file-size limit, the late write error a network file
// system reports at the sync or the close) leaves the file at the path as it was. The new file is removed
// unless committed.
class WholeFile : public QIODevice {
public:
    enum class Link {
        Follow,   // a link at the path is followed: the file it names is replaced, with its permissions
        Replace,  // whatever is at the path (a link, a pipe) is replaced itself by a new regular file
    };
    explicit WholeFile(QString path, Link link = Link::Follow);
    ~WholeFile() override;

    // Permissions of the new file (rwx bits); by default those of the file it replaces, or those of a new
    // file under the umask when there is none.
    void setFilePermissions(unsigned mode) { mode_ = static_cast<int>(mode & 0777); }
    // Opens the new file for writing (the mode is always write-only, unbuffered).
    bool open(OpenMode mode = WriteOnly) override;
    // Makes the written bytes lasting and puts the file in place of the target; false, with the reason in
    // errorString(), when any step fails.
    bool commit();
    // Drops the new file; the target stays as it was.
    void close() override;

    // Test seam: the calls that make a written file lasting. Tests replace them to give the late write
    // errors of a network file system.
    struct LastingCalls {
        int (*sync)(int fd);
        int (*close)(int fd);
    };
    static LastingCalls& lastingCalls();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool fail(const QString& reason);
    void discard();

    QString path_;
    Link link_;
    int mode_ = -1;
    QString target_;
    QString temporary_;
    int fd_ = -1;
    bool failed_ = false;
};

// Writes `bytes` to `path` whole or not at all (a WholeFile following a link at the path). `reason`, when
// given, receives the system's reason of a failure ("File too large", "No space left on device",
// "Input/output error").
bool writeFileWhole(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

// Removes blanks (spaces only; TABs stay) at both ends.
QString trimBlanks(const QString& text);

}  // namespace corvane
