#include "text/text_file.hpp"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <array>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

int syncData(int fd) { return ::fdatasync(fd); }

// The reason of the last failed system call.
QString systemReason() { return qt_error_string(errno); }

}  // namespace

WholeFile::LastingCalls& WholeFile::lastingCalls()
{
    static LastingCalls calls{syncData, ::close};
    return calls;
}

WholeFile::WholeFile(QString path, Link link) : path_(std::move(path)), link_(link) {}

WholeFile::~WholeFile() { discard(); }

bool WholeFile::fail(const QString& reason)
{
    failed_ = true;
    setErrorString(reason);
    return false;
}

void WholeFile::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(QFile::encodeName(temporary_).constData());
        temporary_.clear();
    }
    if (isOpen()) {
        QIODevice::close();
    }
}

bool WholeFile::open(OpenMode)
{
    discard();
    failed_ = false;
    if (path_.isEmpty()) {
        return fail(QStringLiteral("No file name specified"));
    }
    target_ = QFileInfo(path_).absoluteFilePath();
    if (link_ == Link::Follow) {
        // A chain of links ends at the file they name, which need not exist yet.
        for (int hops = 0; hops < 40 && QFileInfo(target_).isSymLink(); ++hops) {
            target_ = QFileInfo(target_).symLinkTarget();
        }
    }
    int mode = mode_;
    struct stat previous {};
    if (mode < 0 && link_ == Link::Follow && ::stat(QFile::encodeName(target_).constData(), &previous) == 0 &&
        S_ISREG(previous.st_mode)) {
        mode = static_cast<int>(previous.st_mode & 0777);
    }
    // The new file is the writer's alone until it is whole; only a new file without given permissions is
    // made under the umask.
    const QFileInfo place(target_);
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        const QString name = place.absolutePath() + QLatin1Char('/') + place.fileName() + QLatin1Char('.') +
                             QString::number(QRandomGenerator::global()->generate() & 0xffffff, 36);
        fd_ = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                     mode < 0 ? 0666 : 0600);
        if (fd_ >= 0) {
            temporary_ = name;
        } else if (errno != EEXIST) {
            return fail(systemReason());
        }
    }
    if (fd_ < 0) {
        return fail(systemReason());
    }
    if (mode >= 0) {
        ::fchmod(fd_, static_cast<mode_t>(mode));  // a failure leaves the file private
    }
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 WholeFile::readData(char*, qint64) { return -1; }

qint64 WholeFile::writeData(const char* data, qint64 size)
{
    if (fd_ < 0 || failed_) {
        return -1;
    }
    // The system may take part of a write; the next write then fails with its reason (a full disk).
    for (qint64 done = 0; done < size;) {
        const ssize_t n = ::write(fd_, data + done, static_cast<std::size_t>(size - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            fail(n < 0 ? systemReason() : QStringLiteral("the system took only part of the file"));
            return -1;
        }
        done += n;
    }
    return size;
}

bool WholeFile::commit()
{
    if (fd_ < 0 || failed_) {
        const QString reason = failed_ ? errorString() : QStringLiteral("the file is not open");
        discard();
        return fail(reason);
    }
    // A network file system may report a write error only at the sync or at the close: either fails
    // the file.
    const LastingCalls& calls = lastingCalls();
    if (calls.sync(fd_) != 0) {
        const QString reason = systemReason();
        discard();
        return fail(reason);
    }
    const int fd = std::exchange(fd_, -1);
    if (calls.close(fd) != 0) {
        const QString reason = systemReason();
        discard();
        return fail(reason);
    }
    // The rename replaces whatever is at the target itself: a link there is never followed.
    if (::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(target_).constData()) != 0) {
        const QString reason = systemReason();
        discard();
        return fail(reason);
    }
    temporary_.clear();
    QIODevice::close();
    return true;
}

void WholeFile::close() { discard(); }

bool writeFileWhole(const QString& path, const QByteArray& bytes, QString* reason)
{
    WholeFile file(path);
    const bool whole = file.open() && file.write(bytes) == bytes.size() && file.commit();
    if (!whole && reason) {
        *reason = file.errorString();
        if (reason->isEmpty()) {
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
