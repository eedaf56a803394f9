/*
 * Writes a batch of files under temporary names and swaps them in together. add() does its writing
 * outside the lock, which guards only the list, so several threads can write at once. commit()
 * then waits for the disk, renames in the order of the list and syncs the folders last.
 */
#include "framework/ReplacingFiles.h"

#include "framework/FileWriting.h"
#include "framework/ParallelWork.h"
#include "framework/ReplacingFile.h"

#include <QSet>

ReplacingFiles::ReplacingFiles() = default;

// A file not put in place is given up, its temporary file removed.
ReplacingFiles::~ReplacingFiles() = default;

QString ReplacingFiles::add(const QString& path, QByteArrayView bytes)
{
    auto file = std::make_unique<ReplacingFile>(path);
    if (!file->open(QIODevice::WriteOnly) || !FileWriting::writeAll(*file, bytes) ||
        !file->writeOut()) {
        const QString reason = file->errorString();
        file->cancelWriting();
        return reason;
    }
    const std::lock_guard lock(m_adding);
    m_files.push_back({path, std::move(file)});
    return QString();
}

QList<ReplacingFiles::Failure> ReplacingFiles::commit()
{
    // The list is read here without the lock, so every add() must have returned before commit()
    // starts.
    const qsizetype count = qsizetype(m_files.size());
    // A char each, since vector<bool> packs neighbours into shared bytes that parallel writers
    // would race on.
    std::vector<char> onDisk(size_t(count), 0);
    ParallelWork::runWaits(
        count, [&](qsizetype n) { onDisk[size_t(n)] = m_files[size_t(n)].file->toDisk(); });
    QList<Failure> failures;
    QSet<QString> folders;
    for (qsizetype n = 0; n < count; ++n) {
        const Added& added = m_files[size_t(n)];
        if (onDisk[size_t(n)] && added.file->putInPlace())
            folders.insert(added.file->targetFolder());
        else
            failures.append({added.path, added.file->errorString()});
    }
    for (const QString& folder : folders)
        ReplacingFile::syncFolder(folder);
    m_files.clear();
    return failures;
}
