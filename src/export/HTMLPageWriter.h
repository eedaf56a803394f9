#pragma once

#include "framework/ReplacingFiles.h"

#include <QString>

#include <deque>
#include <future>

// Writes the pages of one export side by side, each replacing its file whole;
// the pages reach the disk together at the end, in one wait for the disk
// rather than one a page.
class HTMLPageWriter
{
public:
    ~HTMLPageWriter();

    // Starts writing the page, declared as UTF-8, into the file.
    void write(const QString& path, const QString& page);
    // Waits for every write started and puts the pages in place; false, with
    // the name of the first file that could not be written and the reason,
    // when one failed.
    bool finish(QString& failedFile, QString& error);

private:
    struct Pending
    {
        QString path;
        std::future<QString> error; // empty when written
    };
    void waitOldest();
    void failed(const QString& path, const QString& error);

    ReplacingFiles m_files;
    std::deque<Pending> m_pending;
    QString m_failedFile;
    QString m_error;
};
