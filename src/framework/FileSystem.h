#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QFile;

// The file system reached through a name's exact bytes (see FileNames), for
// every file a user names: the toolkit's own calls would look up another
// name, or none, where a name is not UTF-8. A name holding a NUL byte names
// no file. Reasons for failures are the system's sentences.
namespace FileSystem {

// What a name leads to, links followed.
struct Status
{
    bool exists = false;
    bool isFile = false;
    bool isFolder = false;
    bool isDevice = false;
    bool isLink = false; // the name itself is a link
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    quint64 device = 0;
    quint64 inode = 0;
    uint mode = 0; // the permission bits
    uint owner = 0;

    bool isSameFile(const Status& other) const
    {
        return exists && other.exists && device == other.device && inode == other.inode;
    }
};
Status status(const QString& path);
bool exists(const QString& path);
bool isFile(const QString& path);
bool isFolder(const QString& path);

// A file as it was when last read or written by the program: another
// program's write shows as a difference.
struct Stamp
{
    qint64 size = 0;
    qint64 modified = 0;
    bool operator==(const Stamp&) const = default;
};
std::optional<Stamp> stamp(const QString& path);

// The system's sentence for an error number.
QString reason(int error);

// ::open on the name's bytes, O_CLOEXEC added; -1 with errno set.
int openDescriptor(const QString& path, int flags, uint mode = 0666);
// Opens the QFile on the name's bytes; false with the reason.
bool open(QFile& file, const QString& path, int openMode, QString* why = nullptr);
// Empty on success, else the reason.
QString rename(const QString& from, const QString& to);
bool remove(const QString& path);
// Sets a file's modification time, in nanoseconds since the epoch.
bool setModified(const QString& path, qint64 modified);
// The names in a folder, "." and ".." left out; empty when it cannot be read.
QStringList entries(const QString& folder);

// The path made absolute against the working folder, read as bytes; "." and
// ".." steps and doubled slashes are taken out.
QString absolute(const QString& path);
// A path handed back by something that shows names, such as the toolkit's
// file chooser, in which each byte that is not UTF-8 became U+FFFD: each
// such step that names nothing becomes the one entry of its folder that
// shows as it does. The path itself when it names something, or when a
// step cannot be told apart from another.
QString resolveShown(const QString& path);

// The program's own mark on a file, as an extended attribute of the user
// namespace; none where the file system keeps no such attributes.
bool setMark(int descriptor, const char* name, QByteArrayView value);
std::optional<QByteArray> mark(const QString& path, const char* name);

} // namespace FileSystem
