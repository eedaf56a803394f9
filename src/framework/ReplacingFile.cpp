#include "framework/ReplacingFile.h"

#include "framework/FileNames.h"
#include "framework/FileSystem.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kNameAttempts = 100;

QByteArray hostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return QByteArray();
    return QByteArray(name);
}

// Ties a temporary name to this program on this machine: a name that
// merely looks like one fails it.
QString check(qint64 process, const QString& random)
{
    const QByteArray seed = "quillet-light temporary " + hostName() + ' ' +
                            QByteArray::number(process) + ' ' + random.toLatin1();
    return QString::fromLatin1(
        QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex().left(4));
}

QString temporaryName()
{
    const QString random =
        QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    const qint64 process = ::getpid();
    return QStringLiteral(".quillet-%1-%2%3.tmp").arg(process).arg(random, check(process, random));
}

// The process that gave the name; 0 when no process of this program on this
// machine did.
qint64 writerOf(const QString& name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\.quillet-([1-9][0-9]{0,9})-([0-9a-f]{8})([0-9a-f]{4})\\.tmp$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return 0;
    const qint64 process = match.captured(1).toLongLong();
    return check(process, match.captured(2)) == match.captured(3) ? process : 0;
}

bool isRunning(qint64 process)
{
    return process > 0 && process <= INT_MAX && (::kill(pid_t(process), 0) == 0 || errno != ESRCH);
}

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// Where a link leads, as the file that is to be replaced: a link to a file
// not yet there leads to the name it holds.
QString linkTarget(const QString& path)
{
    const QByteArray name = FileNames::encode(path);
    if (char* resolved = ::realpath(name.constData(), nullptr)) {
        const std::unique_ptr<char, decltype(&std::free)> owned(resolved, std::free);
        return FileNames::decode(QByteArrayView(resolved));
    }
    QByteArray held(PATH_MAX, Qt::Uninitialized);
    const ssize_t size = ::readlink(name.constData(), held.data(), size_t(held.size()));
    if (size <= 0)
        return path;
    held.truncate(size);
    const QString target = FileNames::decode(held);
    return target.startsWith(u'/') ? target : folderOf(path) + u'/' + target;
}

// Renames without replacing a file of the target's name; where the file
// system cannot rename so, a link and an unlink do the same.
int renameKeeping(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

} // namespace

ReplacingFile::ReplacingFile(const QString& path, QObject* parent)
    : QIODevice(parent), m_path(FileSystem::absolute(path))
{
}

ReplacingFile::~ReplacingFile()
{
    discard();
}

void ReplacingFile::setMark(const char* name, const QByteArray& value)
{
    m_markName = name;
    m_markValue = value;
}

bool ReplacingFile::open(OpenMode mode)
{
    if (isOpen() || (mode & ReadOnly) || !(mode & WriteOnly) || (mode & Append)) {
        setErrorString(FileSystem::reason(EINVAL));
        return false;
    }
    m_failed = false;
    m_size = 0;
    const FileSystem::Status existing = FileSystem::status(m_path);
    m_target = existing.isLink ? linkTarget(m_path) : m_path;
    // A device is never replaced by a file, even where a link leads there.
    if (existing.isFolder || existing.isDevice) {
        m_failed = true;
        setErrorString(existing.isFolder ? FileSystem::reason(EISDIR)
                                         : QStringLiteral("Not a regular file"));
        return false;
    }
    // Replacing a file its owner made read-only would overrule them.
    if (existing.exists && ::access(FileNames::encode(m_target).constData(), W_OK) != 0) {
        fail(errno);
        return false;
    }
    const QString folder = folderOf(m_target);
    for (int attempt = 0; attempt < kNameAttempts && m_descriptor < 0; ++attempt) {
        m_temporary = folder + u'/' + temporaryName();
        m_descriptor = FileSystem::openDescriptor(
            m_temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY, existing.exists ? 0600 : 0666);
        if (m_descriptor < 0 && errno != EEXIST) {
            fail(errno);
            return false;
        }
    }
    if (m_descriptor < 0) {
        fail(EEXIST);
        return false;
    }
    // The new file keeps the old one's permissions.
    if (existing.exists)
        ::fchmod(m_descriptor, mode_t(existing.mode));
    return QIODevice::open(WriteOnly | Unbuffered);
}

bool ReplacingFile::seek(qint64 position)
{
    if (m_descriptor < 0 || ::lseek(m_descriptor, off_t(position), SEEK_SET) < 0)
        return false;
    return QIODevice::seek(position);
}

qint64 ReplacingFile::readData(char*, qint64)
{
    return -1;
}

qint64 ReplacingFile::writeData(const char* data, qint64 size)
{
    if (m_descriptor < 0 || m_failed)
        return -1;
    // The system may take part of a write and refuse only the rest: the
    // write is whole or a failure with the reason, and the file is then
    // never put in place, whatever the caller does next.
    qint64 written = 0;
    while (written < size) {
        const ssize_t step = ::write(m_descriptor, data + written, size_t(size - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0) {
            fail(step < 0 ? errno : ENOSPC);
            return -1;
        }
        written += step;
    }
    m_size = qMax(m_size, pos() + written);
    return written;
}

bool ReplacingFile::commit()
{
    if (!endWriting(true) || !putInPlace())
        return false;
    syncFolder(targetFolder());
    return true;
}

QString ReplacingFile::targetFolder() const
{
    return folderOf(m_target);
}

bool ReplacingFile::writeOut()
{
    return endWriting(false);
}

// Ends the writing with the new file on the disk (sync) or on its way there.
bool ReplacingFile::endWriting(bool sync)
{
    if (!isOpen() || m_failed || m_descriptor < 0)
        return giveUp(0);
    if (!m_markName.isEmpty())
        FileSystem::setMark(m_descriptor, m_markName.constData(), m_markValue);
    if (sync) {
        if (::fsync(m_descriptor) != 0)
            return giveUp(errno);
    } else {
        // Only a start, which a file system may not offer: toDisk waits.
        ::sync_file_range(m_descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    const int descriptor = std::exchange(m_descriptor, -1);
    if (::close(descriptor) != 0)
        return giveUp(errno);
    return true;
}

bool ReplacingFile::toDisk()
{
    if (!writtenOut())
        return giveUp(0);
    const int descriptor = FileSystem::openDescriptor(m_temporary, O_RDONLY | O_NOFOLLOW);
    const bool synced = descriptor >= 0 && ::fsync(descriptor) == 0;
    const int error = errno;
    if (descriptor >= 0)
        ::close(descriptor);
    if (!synced)
        return giveUp(error);
    return true;
}

bool ReplacingFile::putInPlace()
{
    if (!writtenOut())
        return giveUp(0);
    const QByteArray from = FileNames::encode(m_temporary);
    const QByteArray to = FileNames::encode(m_target);
    const int error = m_keepExisting
                          ? renameKeeping(from, to)
                          : (::rename(from.constData(), to.constData()) == 0 ? 0 : errno);
    if (error != 0)
        return giveUp(error);
    m_temporary.clear();
    QIODevice::close();
    return true;
}

void ReplacingFile::syncFolder(const QString& folder)
{
    const int fd = FileSystem::openDescriptor(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void ReplacingFile::cancelWriting()
{
    discard();
}

// Whether the new file is written and closed, waiting for its name.
bool ReplacingFile::writtenOut() const
{
    return isOpen() && !m_failed && m_descriptor < 0 && !m_temporary.isEmpty();
}

// Gives the new file up, failed with the error unless it has failed already.
bool ReplacingFile::giveUp(int error)
{
    if (error != 0)
        fail(error);
    discard();
    return false;
}

void ReplacingFile::fail(int error)
{
    m_failed = true;
    setErrorString(FileSystem::reason(error));
}

void ReplacingFile::discard()
{
    if (m_descriptor >= 0)
        ::close(std::exchange(m_descriptor, -1));
    if (!m_temporary.isEmpty())
        FileSystem::remove(std::exchange(m_temporary, QString()));
    if (isOpen()) {
        // Closing forgets the reason, which the caller is still to read.
        const QString reason = errorString();
        QIODevice::close();
        setErrorString(reason);
    }
}

bool ReplacingFile::isTemporaryName(const QString& name)
{
    return writerOf(name) != 0;
}

int ReplacingFile::removeLeftovers(const QString& folder)
{
    int removed = 0;
    for (const QString& name : FileSystem::entries(folder)) {
        const qint64 writer = writerOf(name);
        if (writer == 0 || writer == ::getpid() || isRunning(writer))
            continue;
        const QString path = folder + u'/' + name;
        const FileSystem::Status leftover = FileSystem::status(path);
        if (leftover.isFile && !leftover.isLink && leftover.owner == ::getuid() &&
            FileSystem::remove(path))
            ++removed;
    }
    return removed;
}
