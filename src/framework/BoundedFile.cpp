/*
 * Reads files under a byte limit and turns what goes wrong into a status and a sentence for the
 * user. Paths beginning with a colon are Qt resources and go through QFile; other paths are opened
 * by openRegular, which accepts regular files only. read and head share readFrom and differ in
 * whether bytes beyond the limit are a failure, while readInPieces runs its own loop over one
 * reused buffer. Memory exhaustion is caught in the public readers and comes back as a status.
 */
#include "framework/BoundedFile.h"

#include "framework/FileNames.h"
#include "framework/FileSystem.h"
#include "framework/SeamsCore.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kChunk = qint64(1) << 20;

// Owns one file descriptor and closes it on every way out of a function, early failures included.
// Copying is deleted because two owners would close the same number twice.
class Descriptor
{
public:
    Descriptor() = default;
    ~Descriptor() { reset(-1); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }
    void reset(int fd)
    {
        // Zero is a valid descriptor, so only negative values count as none.
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

// The error is an errno value taken at the call, before a Descriptor going out of scope runs
// close, which may change errno. Zero leaves the reason empty, and message then uses its shorter
// sentence.
BoundedFile::Result failure(BoundedFile::Status status, int error = 0)
{
    BoundedFile::Result result;
    result.status = status;
    if (error != 0)
        result.reason = QString::fromLocal8Bit(std::strerror(error));
    return result;
}

// The program's own resources are in memory and cannot block.
BoundedFile::Result readResource(const QString& path, qint64 want, bool wholeFile)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(BoundedFile::Status::Unreadable);
    // A resource knows its true size, so the limit is checked before reading. For head, a longer
    // resource is simply cut at want bytes.
    if (wholeFile && file.size() > want)
        return failure(BoundedFile::Status::TooLarge);
    BoundedFile::Result result;
    result.bytes = file.read(want);
    result.status = BoundedFile::Status::Read;
    return result;
}

// Opens a regular file; the failure otherwise, with the descriptor closed.
BoundedFile::Result openRegular(const QString& path, Descriptor& file, struct stat& info)
{
    // O_NONBLOCK keeps a FIFO from blocking the open; fstat then refuses it.
    file.reset(FileSystem::openDescriptor(path, O_RDONLY | O_NONBLOCK | O_NOCTTY));
    if (file.fd() < 0)
        return failure(BoundedFile::Status::Unreadable, errno);
    if (::fstat(file.fd(), &info) != 0)
        return failure(BoundedFile::Status::Unreadable, errno);
    // The test is made on the open descriptor rather than the path, so the file checked is the
    // very file read afterwards.
    if (!S_ISREG(info.st_mode))
        return failure(BoundedFile::Status::NotRegular);
    BoundedFile::Result opened;
    opened.status = BoundedFile::Status::Read;
    return opened;
}

// Reads up to want bytes; stops early at the end of the file.
BoundedFile::Result readFrom(const QString& path, qint64 want, bool wholeFile)
{
    if (path.startsWith(u':'))
        return readResource(path, want, wholeFile);
    Descriptor file;
    struct stat info = {};
    if (BoundedFile::Result opened = openRegular(path, file, info); !opened.ok())
        return opened;

    // The reservation is capped at 64 MiB however large a size is reported; beyond that the array
    // grows as bytes arrive.
    BoundedFile::Result result;
    // The reported size is only a hint for the first allocation.
    result.bytes.reserve(
        qsizetype(qBound<qint64>(0, qint64(info.st_size), qMin(want, kChunk * 64))));
    // With want at 1,500,000 and a file of 1,200,000 bytes, full reads bring 1,048,576 and then
    // 151,424 bytes; the third asks for 300,000, gets 0 and ends the loop. A want of 0 skips the
    // loop.
    while (result.bytes.size() < want) {
        const qint64 room = qMin(kChunk, want - result.bytes.size());
        const qsizetype at = result.bytes.size();
        result.bytes.resize(at + qsizetype(room));
        const ssize_t got = ::read(file.fd(), result.bytes.data() + at, size_t(room));
        if (got < 0) {
            if (errno == EINTR) {
                // Takes back the room just added, or the retry would append after bytes that were
                // never read.
                result.bytes.resize(at);
                continue;
            }
            return failure(BoundedFile::Status::Unreadable, errno);
        }
        // A read may bring less than asked; trimming keeps the size equal to the bytes received,
        // which is also the next write position.
        result.bytes.resize(at + got);
        if (got == 0) {
            result.status = BoundedFile::Status::Read;
            return result;
        }
    }
    if (wholeFile) {
        // One byte beyond the limit tells a file of exactly limit bytes from a larger one.
        char extra = 0;
        if (::read(file.fd(), &extra, 1) > 0)
            return failure(BoundedFile::Status::TooLarge);
    }
    result.status = BoundedFile::Status::Read;
    return result;
}

} // namespace

// A negative limit counts as 0, which only an empty file satisfies.
BoundedFile::Result BoundedFile::read(const QString& path, qint64 limit)
{
    try {
        return readFrom(path, qMax<qint64>(0, limit), true);
    } catch (const std::bad_alloc&) {
        return failure(Status::OutOfMemory);
    }
}

std::optional<QByteArray> BoundedFile::readSettingsFile(const QString& path)
{
    // Resources exist only inside Qt, so their presence is asked of QFileInfo. A missing file or
    // empty path returns without a message box.
    if (path.isEmpty() ||
        !(path.startsWith(u':') ? QFileInfo::exists(path) : FileSystem::exists(path)))
        return std::nullopt;
    Result result = read(path, largestSettingsFile);
    if (!result.ok()) {
        Seams::MsgBox(message(path, result));
        return std::nullopt;
    }
    return std::move(result.bytes);
}

BoundedFile::Result BoundedFile::readInPieces(const QString& path, qint64 limit,
                                              const std::function<bool(QByteArrayView)>& piece)
{
    // A resource arrives as a single piece, so the answer of piece has no effect here. An empty
    // resource still gives one call with no bytes, while an empty file on disk gives none.
    if (path.startsWith(u':')) {
        Result whole = read(path, limit);
        if (whole.ok())
            piece(whole.bytes);
        // The result carries only a status on both routes; the bytes went to piece.
        whole.bytes = QByteArray();
        return whole;
    }
    Descriptor file;
    struct stat info = {};
    Result result = openRegular(path, file, info);
    if (!result.ok())
        return result;
    // Refuses before the first piece is handed out. The running total below catches a file that
    // holds more than it reported, but by then earlier pieces have been delivered, so a caller
    // must be ready to drop them on failure.
    if (qint64(info.st_size) > limit)
        return failure(Status::TooLarge);
    try {
        // Left uninitialised because only the bytes just read are passed on.
        QByteArray buffer(qsizetype(kChunk), Qt::Uninitialized);
        qint64 total = 0;
        for (;;) {
            const ssize_t got = ::read(file.fd(), buffer.data(), size_t(buffer.size()));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return failure(Status::Unreadable, errno);
            if (got == 0)
                return result;
            total += got;
            if (total > limit)
                return failure(Status::TooLarge);
            // Stopping early returns the status Read, the same as reaching the end.
            if (!piece(QByteArrayView(buffer.constData(), got)))
                return result;
        }
    } catch (const std::bad_alloc&) {
        return failure(Status::OutOfMemory);
    }
}

BoundedFile::Result BoundedFile::head(const QString& path, qint64 length)
{
    try {
        return readFrom(path, qMax<qint64>(0, length), false);
    } catch (const std::bad_alloc&) {
        return failure(Status::OutOfMemory);
    }
}

QString BoundedFile::message(const QString& path, Status status)
{
    Result result;
    result.status = status;
    return message(path, result);
}

QString BoundedFile::message(const QString& path, const Result& result)
{
    const QString name =
        QStringLiteral("“") + FileNames::shown(QFileInfo(path).fileName()) + QStringLiteral("”");
    switch (result.status) {
    case Status::Read:
        break;
    case Status::NotRegular:
        return QStringLiteral("Sorry, %1 is not a file that can be read.").arg(name);
    case Status::TooLarge:
        return QStringLiteral("Sorry, %1 is too large to be opened.").arg(name);
    case Status::OutOfMemory:
        return QStringLiteral("Sorry, there is not enough memory to open %1.").arg(name);
    case Status::Unreadable:
        return result.reason.isEmpty()
                   ? QStringLiteral("Sorry, %1 could not be read.").arg(name)
                   : QStringLiteral("Sorry, %1 could not be read: %2.").arg(name, result.reason);
    }
    return QString();
}
