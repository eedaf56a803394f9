#include "export/HTMLPageWriter.h"

#include "export/exportModule.h"

#include <QFileInfo>

namespace {

// Enough writes at once to keep the disk busy without a thread per page.
constexpr std::size_t kMaxPending = 8;

} // namespace

HTMLPageWriter::~HTMLPageWriter()
{
    QString file, error;
    finish(file, error);
}

void HTMLPageWriter::write(const QString& path, const QString& page)
{
    if (m_pending.size() >= kMaxPending)
        waitOldest();
    m_pending.push_back(
        {path, std::async(std::launch::async, [path, page] {
             QString error;
             if (exportModule::writePage(path, exportModule::HTMLDeclareUTF8(page), error))
                 return QString();
             return error.isEmpty() ? QStringLiteral("Unknown error") : error;
         })});
}

void HTMLPageWriter::waitOldest()
{
    Pending oldest = std::move(m_pending.front());
    m_pending.pop_front();
    const QString error = oldest.error.get();
    if (!error.isEmpty() && m_failedFile.isEmpty()) {
        m_failedFile = QFileInfo(oldest.path).fileName();
        m_error = error;
    }
}

bool HTMLPageWriter::finish(QString& failedFile, QString& error)
{
    while (!m_pending.empty())
        waitOldest();
    failedFile = m_failedFile;
    error = m_error;
    return m_failedFile.isEmpty();
}
