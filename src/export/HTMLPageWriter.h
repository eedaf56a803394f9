#pragma once

#include <QString>

#include <deque>
#include <future>

// Writes the pages of one export side by side: each page is replaced whole
// through a save file, whose commit waits for the disk, so a run of pages
// written one after another spends most of its time waiting.
class HTMLPageWriter
{
public:
    ~HTMLPageWriter();

    // Starts writing the page, declared as UTF-8, into the file.
    void write(const QString& path, const QString& page);
    // Waits for every write started; false, with the name of the first file
    // that could not be written and the reason, when one failed.
    bool finish(QString& failedFile, QString& error);

private:
    struct Pending
    {
        QString path;
        std::future<QString> error; // empty when written
    };
    void waitOldest();

    std::deque<Pending> m_pending;
    QString m_failedFile;
    QString m_error;
};
