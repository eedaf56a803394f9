#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

class ReplacingFile;

// Replaces many files whole, each as a ReplacingFile replaces one, for a batch
// such as the pages of an export. Each new file is written under its
// temporary name as it comes; at the commit they all go to the disk together,
// so that the disk takes them in one stretch rather than a wait each, then
// each takes its name, and each folder's entries are made durable once. At
// every moment, a kill or a crash included, each file is the old one or the
// new one, whole.
class ReplacingFiles
{
public:
    ReplacingFiles();
    ~ReplacingFiles();
    ReplacingFiles(const ReplacingFiles&) = delete;
    ReplacingFiles& operator=(const ReplacingFiles&) = delete;

    // Writes the new file for the path; nothing is replaced before commit.
    // Empty on success, else the system's reason, the file then left out.
    // Several threads may add at once.
    QString add(const QString& path, QByteArrayView bytes);

    struct Failure
    {
        QString path;
        QString reason;
    };
    // Puts every file added in place; answers those that could not be, in
    // the order they were added, with the reasons. The others are in place.
    QList<Failure> commit();

private:
    struct Added
    {
        QString path;
        std::unique_ptr<ReplacingFile> file;
    };
    std::mutex m_adding;
    std::vector<Added> m_files;
};
