#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// Reads an outside file whole, or its first bytes, without trusting the size
// the file system reports: only regular files are read (a FIFO would block
// and a device never ends), and the bytes actually read are counted against
// a limit. Opening never blocks.
class BoundedFile
{
public:
    enum class Status {
        Read,
        Unreadable, // missing, no permission, or a read error
        NotRegular, // a folder, FIFO, socket or device
        TooLarge,   // more bytes than the limit
        OutOfMemory,
    };

    // The largest text, RTF or Palm DOC file an import reads: a section's
    // text is held whole in memory, in the pane and in its undo.
    static constexpr qint64 largestImport = qint64(64) << 20;
    // The largest preference, glossary, dictionary or template file read:
    // each is held whole in memory while it is parsed.
    static constexpr qint64 largestSettingsFile = qint64(64) << 20;

    struct Result
    {
        Status status = Status::Unreadable;
        QByteArray bytes; // the whole file when status is Read
        QString reason;   // the system's reason when Unreadable
        bool ok() const { return status == Status::Read; }
    };

    // The whole file when it holds at most limit bytes.
    static Result read(const QString& path, qint64 limit);
    // The whole of one of the program's own text files: none when it is
    // missing, and none after telling the user why when it is there but
    // cannot be read (not a regular file, too large, unreadable).
    static std::optional<QByteArray> readSettingsFile(const QString& path);
    // The file a piece at a time, on the same terms as read, for readers that
    // need not hold it whole; piece answers false to stop early. The bytes
    // of a piece are valid during its call only.
    static Result readInPieces(const QString& path, qint64 limit,
                               const std::function<bool(QByteArrayView)>& piece);
    // At most the first length bytes of the file.
    static Result head(const QString& path, qint64 length);
    // A sentence for the user naming the file and what was wrong.
    static QString message(const QString& path, const Result& result);
    static QString message(const QString& path, Status status);
};
