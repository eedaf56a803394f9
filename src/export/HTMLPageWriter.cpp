/*
 * Prepares pages on background threads, holding at most eight tasks at a time, and commits the
 * files together in finish. The first error met is kept and reported there.
 */
#include "export/HTMLPageWriter.h"

#include "export/exportModule.h"

#include <QFileInfo>

namespace {

// Enough writes at once to keep the disk busy without a thread per page.
constexpr std::size_t kMaxPending = 8;

} // namespace

HTMLPageWriter::~HTMLPageWriter()
{
    // The tasks use this object, so they must end before its members are destroyed.
    QString file, error;
    finish(file, error);
}

void HTMLPageWriter::write(const QString& path, const QString& page)
{
    if (m_pending.size() >= kMaxPending)
        waitOldest();
    // Several tasks may call add at once. Each holds its own path and page, so the caller's
    // strings may go.
    m_pending.push_back(
        {path, std::async(std::launch::async, [this, path, page] {
             QString error;
             if (!exportModule::removeLinkInPlace(path, error))
                 return error;
             return m_files.add(path, exportModule::pageBytes(exportModule::HTMLDeclareUTF8(page)));
         })});
}

void HTMLPageWriter::waitOldest()
{
    Pending oldest = std::move(m_pending.front());
    m_pending.pop_front();
    const QString error = oldest.error.get();
    if (!error.isEmpty())
        failed(oldest.path, error);
}

void HTMLPageWriter::failed(const QString& path, const QString& error)
{
    if (m_failedFile.isEmpty()) {
        m_failedFile = QFileInfo(path).fileName();
        m_error = error;
    }
}

bool HTMLPageWriter::finish(QString& failedFile, QString& error)
{
    while (!m_pending.empty())
        waitOldest();
    // Commits only once every task has ended, and does so even after a failed page.
    for (const ReplacingFiles::Failure& failure : m_files.commit())
        failed(failure.path, failure.reason);
    failedFile = m_failedFile;
    error = m_error;
    return m_failedFile.isEmpty();
}
