#include "framework/ReplacingFiles.h"

#include "framework/FileWriting.h"
#include "framework/ReplacingFile.h"

#include <QSet>

#include <atomic>
#include <thread>

namespace {

// A wait for the disk takes no processor, and the more of them are open at
// once, the more the disk can merge: more than there are cores.
constexpr qsizetype kWaitsAtOnce = 32;

// Runs work(0) … work(count - 1) on up to kWaitsAtOnce threads.
void runWaits(qsizetype count, const std::function<void(qsizetype)>& work)
{
    std::atomic<qsizetype> next{0};
    std::vector<std::jthread> threads;
    for (qsizetype t = 0; t < std::min(count, kWaitsAtOnce); ++t)
        threads.emplace_back([&] {
            for (qsizetype n; (n = next++) < count;)
                work(n);
        });
}

} // namespace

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
    const qsizetype count = qsizetype(m_files.size());
    std::vector<char> onDisk(size_t(count), 0);
    runWaits(count, [&](qsizetype n) { onDisk[size_t(n)] = m_files[size_t(n)].file->toDisk(); });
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
