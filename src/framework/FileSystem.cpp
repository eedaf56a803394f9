/*
 * Wraps the POSIX file calls so that paths given as QString reach the system as the exact bytes
 * FileNames keeps in them. Nearly every function first passes its path through systemName() and
 * treats an unusable name as a missing file, while names coming back from the system go through
 * FileNames::decode(). Nothing is cached, so each answer describes the file system at the moment
 * of the call and may be outdated by the next one.
 */
#include "framework/FileSystem.h"

#include "framework/FileNames.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace FileSystem {

namespace {

// The name's bytes for the system; none for a name holding a NUL byte,
// which the system would cut short into another name.
std::optional<QByteArray> systemName(const QString& path)
{
    QByteArray bytes = FileNames::encode(path);
    if (bytes.isEmpty() || bytes.contains('\0'))
        return std::nullopt;
    return bytes;
}

// Seconds and nanoseconds are joined into one integer, so stamps compare exactly; setModified()
// splits the value up again.
qint64 nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace

Status status(const QString& path)
{
    Status result;
    const std::optional<QByteArray> name = systemName(path);
    struct stat info = {};
    // stat() follows links, so a link whose target is gone reports as not existing, with every
    // field left at its default.
    if (!name || ::stat(name->constData(), &info) != 0)
        return result;
    result.exists = true;
    result.isFile = S_ISREG(info.st_mode);
    result.isFolder = S_ISDIR(info.st_mode);
    result.isDevice = S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode);
    struct stat link = {};
    // A second call is needed because stat() has already looked through the link and describes
    // only its target.
    result.isLink = ::lstat(name->constData(), &link) == 0 && S_ISLNK(link.st_mode);
    result.size = qint64(info.st_size);
    result.modified = nanoseconds(info.st_mtim);
    result.device = quint64(info.st_dev);
    result.inode = quint64(info.st_ino);
    result.mode = uint(info.st_mode & 07777);
    result.owner = uint(info.st_uid);
    return result;
}

bool exists(const QString& path)
{
    return status(path).exists;
}

bool isFile(const QString& path)
{
    return status(path).isFile;
}

bool isFolder(const QString& path)
{
    return status(path).isFolder;
}

// An absent file gives no stamp, which keeps it distinct from an empty file with size 0.
std::optional<Stamp> stamp(const QString& path)
{
    const Status now = status(path);
    if (!now.exists)
        return std::nullopt;
    return Stamp{now.size, now.modified};
}

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

int openDescriptor(const QString& path, int flags, uint mode)
{
    const std::optional<QByteArray> name = systemName(path);
    if (!name) {
        // An unusable name never reaches the system, so errno is set by hand for callers that turn
        // it into a sentence.
        errno = ENOENT;
        return -1;
    }
    int fd = -1;
    // A signal may interrupt the open before it completes, which is no real failure, so it is
    // tried again.
    do
        fd = ::open(name->constData(), flags | O_CLOEXEC, mode_t(mode));
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool open(QFile& file, const QString& path, int openMode, QString* why)
{
    const auto mode = QIODevice::OpenMode(openMode);
    int flags = O_RDONLY;
    // The flags follow QFile's own rules: writing creates the file, write-only empties it unless
    // appending, and read-write keeps the contents unless Truncate is asked for.
    if (mode & QIODevice::WriteOnly) {
        flags = (mode & QIODevice::ReadOnly) ? O_RDWR : O_WRONLY;
        flags |= O_CREAT;
        if (mode & QIODevice::Append)
            flags |= O_APPEND;
        else if (!(mode & QIODevice::ReadOnly) || (mode & QIODevice::Truncate))
            flags |= O_TRUNC;
    }
    // O_NOCTTY keeps a terminal device opened by name from becoming the program's controlling
    // terminal.
    const int fd = openDescriptor(path, flags | O_NOCTTY);
    if (fd < 0) {
        if (why)
            *why = reason(errno);
        return false;
    }
    // On success the QFile owns the descriptor and closes it; when it refuses, the descriptor
    // still belongs to this function and would leak if not closed here.
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (why)
            *why = file.errorString();
        return false;
    }
    return true;
}

// An existing target file is replaced in one step. A move to another file system fails with a
// reason, as no copy is attempted.
QString rename(const QString& from, const QString& to)
{
    const std::optional<QByteArray> source = systemName(from);
    const std::optional<QByteArray> target = systemName(to);
    if (!source || !target)
        return reason(ENOENT);
    if (::rename(source->constData(), target->constData()) != 0)
        return reason(errno);
    return QString();
}

// unlink() takes away a link itself, not what it points to, and does not remove folders.
bool remove(const QString& path)
{
    const std::optional<QByteArray> name = systemName(path);
    return name && ::unlink(name->constData()) == 0;
}

bool setModified(const QString& path, qint64 modified)
{
    const std::optional<QByteArray> name = systemName(path);
    if (!name)
        return false;
    // The first entry is the access time, which UTIME_OMIT leaves alone. A modified value of
    // 1500000000 splits into 1 second and 500000000 nanoseconds.
    const timespec times[2] = {{0, UTIME_OMIT},
                               {time_t(modified / 1000000000), long(modified % 1000000000)}};
    return ::utimensat(AT_FDCWD, name->constData(), times, 0) == 0;
}

QStringList entries(const QString& folder)
{
    QStringList names;
    const std::optional<QByteArray> name = systemName(folder);
    if (!name)
        return names;
    // The unique_ptr closes the listing on every way out. Entries arrive in the order the system
    // gives them, unsorted.
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(name->constData()), ::closedir);
    if (!listing)
        return names;
    while (const dirent* entry = ::readdir(listing.get())) {
        const QByteArrayView entryName(entry->d_name);
        if (entryName != "." && entryName != "..")
            names << FileNames::decode(entryName);
    }
    return names;
}

QString absolute(const QString& path)
{
    // cleanPath() works on the text alone, so a ".." after a link drops the link's name rather
    // than going to the parent of its target.
    if (path.isEmpty() || path.startsWith(u'/'))
        return QDir::cleanPath(path);
    QByteArray folder(PATH_MAX, Qt::Uninitialized);
    // getcwd() reports ERANGE when the buffer is too small, so it is doubled until the folder
    // fits. After any other error the path stays relative.
    while (!::getcwd(folder.data(), size_t(folder.size()))) {
        if (errno != ERANGE)
            return QDir::cleanPath(path);
        folder.resize(folder.size() * 2);
    }
    folder.truncate(qsizetype(std::strlen(folder.constData())));
    return QDir::cleanPath(FileNames::decode(folder) + u'/' + path);
}

QString resolveShown(const QString& path)
{
    // A name that really contains U+FFFD exists as it stands and must not be swapped for a
    // lookalike.
    if (!path.contains(QChar::ReplacementCharacter) || exists(path))
        return path;
    const QStringList steps = path.split(u'/');
    QString resolved;
    // An absolute path splits with an empty first step, so the second one joins as "/" plus its
    // name. Each resolved step feeds the next, which is then looked up inside the real folder.
    for (qsizetype i = 0; i < steps.size(); ++i) {
        QString step = steps[i];
        const QString here = i == 0 ? step : resolved + u'/' + step;
        if (i > 0 && step.contains(QChar::ReplacementCharacter) && !exists(here)) {
            const QString folder = resolved.isEmpty() ? QStringLiteral("/") : resolved;
            QStringList matches;
            for (const QString& entry : entries(folder))
                if (FileNames::hasRawBytes(entry) && FileNames::shown(entry) == step)
                    matches << entry;
            // Two names differing only in a stray byte, such as 0xE8 and 0xE9, show alike;
            // guessing could open the wrong file, so the path is returned unchanged.
            if (matches.size() != 1)
                return path;
            step = matches.first();
        }
        resolved = i == 0 ? step : resolved + u'/' + step;
    }
    return resolved;
}

// With flags of 0 the attribute is created or, if present, replaced.
bool setMark(int descriptor, const char* name, QByteArrayView value)
{
    return ::fsetxattr(descriptor, name, value.data(), size_t(value.size()), 0) == 0;
}

std::optional<QByteArray> mark(const QString& path, const char* name)
{
    const std::optional<QByteArray> file = systemName(path);
    if (!file)
        return std::nullopt;
    // A value longer than 256 bytes makes getxattr() fail and reads as no mark. An empty value is
    // still a mark, returned as an empty array.
    QByteArray value(256, Qt::Uninitialized);
    const ssize_t size = ::getxattr(file->constData(), name, value.data(), size_t(value.size()));
    if (size < 0)
        return std::nullopt;
    value.truncate(qsizetype(size));
    return value;
}

} // namespace FileSystem
