#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// Replaces a file whole, for every file the program writes over an earlier
// one. What is written goes to a temporary file beside the file, under a
// short name of the program's own (so a name of any length the file system
// takes can be replaced); only once it is complete and on the disk does it
// take the file's name, and the folder's entry is made durable too. A
// failure at any step leaves the old file as it was, removes the temporary
// file, and keeps the system's reason in errorString(). A link is followed:
// the file it leads to is replaced and the link stays. A folder or a device
// is never replaced.
//
// A write that is killed leaves its temporary file. Its name carries the
// program's mark (its process and machine, with a check), so the program
// removes such a file when it next looks into the folder, and no other.
class ReplacingFile : public QIODevice
{
public:
    explicit ReplacingFile(const QString& path, QObject* parent = nullptr);
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Write-only; writes are never buffered, so one the disk refuses fails
    // at once, with its reason.
    bool open(OpenMode mode) override;
    bool isSequential() const override { return false; }
    bool seek(qint64 position) override;
    qint64 size() const override { return m_size; }

    // Puts the new file in place; false with the reason, also when a write
    // failed before.
    bool commit();
    // Gives the new file up; the old one stays as it was.
    void cancelWriting();

    // commit in steps, for many files at once (ReplacingFiles): writeOut
    // ends the writing and sets the disk to work on the new file, toDisk
    // waits until it is there, putInPlace gives it the file's name but leaves
    // the folder's entry to be made durable by the caller (syncFolder). Each
    // is false with the reason, the new file then given up.
    bool writeOut();
    bool toDisk();
    bool putInPlace();
    // The folder's entries reach the disk, so its new names survive a crash.
    static void syncFolder(const QString& folder);

    // A file that appears under the name while this one is written is kept:
    // commit then fails, and nothing is replaced.
    void setKeepExisting(bool keep) { m_keepExisting = keep; }
    // An extended attribute the new file carries from its first moment
    // under the name, where the file system keeps such attributes.
    void setMark(const char* name, const QByteArray& value);

    // The file the name leads to, links followed.
    QString targetPath() const { return m_target; }
    // The folder that holds it.
    QString targetFolder() const;

    // Whether the name is one this program gives its temporary files.
    static bool isTemporaryName(const QString& name);
    // Removes the temporary files that writes cut short left in the folder:
    // those with the program's mark from this machine whose process no
    // longer runs. Answers how many went.
    static int removeLeftovers(const QString& folder);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool endWriting(bool sync);
    bool writtenOut() const;
    bool giveUp(int error);
    void fail(int error);
    void discard();

    QString m_path;
    QString m_target;
    QString m_temporary;
    int m_descriptor = -1;
    qint64 m_size = 0;
    bool m_failed = false;
    bool m_keepExisting = false;
    QByteArray m_markName;
    QByteArray m_markValue;
};
