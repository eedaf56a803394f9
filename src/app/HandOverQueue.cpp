/*
 * Works through files and scripts in the order they were handed over, using the callbacks given to
 * the constructor. Both add functions append to m_waiting and call openWaiting, which goes on
 * until the list is empty or m_busy answers true. One timer then tries again, while the other
 * reports missing files once nothing waits. m_opening keeps a nested call from opening a second
 * file inside the first.
 */
#include "app/HandOverQueue.h"

#include "framework/FileNames.h"
#include "framework/FileSystem.h"
#include "framework/Seams.h"

#include <QTimer>

#include <utility>

namespace {

// The most paths one message lists; the rest are counted.
constexpr int kListedPaths = 20;

const QString missingNotice = QStringLiteral("missing hand-overs");

QString listed(const QStringList& paths, qsizetype beyond)
{
    QStringList lines;
    for (const QString& path : paths)
        lines << FileNames::shown(path);
    if (beyond > 0)
        lines << QStringLiteral("… and %L1 more.").arg(beyond);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

HandOverQueue::HandOverQueue(std::function<void(const QString&)> open,
                             std::function<void(const QString&)> run, std::function<bool()> busy,
                             QObject* parent)
    : QObject(parent), m_open(std::move(open)), m_run(std::move(run)), m_busy(std::move(busy)),
      m_retry(new QTimer(this)), m_report(new QTimer(this))
{
    m_retry->setSingleShot(true);
    m_retry->setInterval(50);
    connect(m_retry, &QTimer::timeout, this, &HandOverQueue::openWaiting);
    m_report->setSingleShot(true);
    // A zero interval puts the report off to the event loop, after the call that found the missing
    // files has returned.
    m_report->setInterval(0);
    connect(m_report, &QTimer::timeout, this, &HandOverQueue::reportMissing);
}

void HandOverQueue::add(const QStringList& paths)
{
    for (const QString& path : paths)
        m_waiting.append({path});
    openWaiting();
}

void HandOverQueue::addScript(const QString& script)
{
    m_waiting.append({script, true});
    openWaiting();
}

void HandOverQueue::openWaiting()
{
    // A file handed over while one opens joins the list this loop goes through.
    if (m_opening)
        return;
    m_opening = true;
    while (!m_waiting.isEmpty() && !m_busy()) {
        // Copied and taken off the list before it is handled, since opening turns the event loop
        // and may append to the list.
        const HandedOver next = m_waiting.takeFirst();
        if (next.script) {
            // A script may run for long: what is handed over meanwhile
            // opens as it comes.
            m_opening = false;
            m_run(next.text);
            m_opening = true;
        } else if (FileSystem::exists(next.text)) {
            m_open(next.text);
        } else {
            // Existence is checked when a file's turn comes, not when it is handed over.
            m_missing << next.text;
        }
    }
    m_opening = false;
    // Entries left at this point mean that the program is busy, so the queue looks again after 50
    // ms. Missing files are reported only when none are left.
    if (!m_waiting.isEmpty())
        m_retry->start();
    else if (!m_missing.isEmpty())
        m_report->start();
}

void HandOverQueue::reportMissing()
{
    // Told once the files still waiting are through.
    if (!m_waiting.isEmpty() || m_missing.isEmpty())
        return;
    // While the notice is still open the earlier paths are kept and new ones join them; once it
    // has been closed the list starts afresh.
    if (!Seams::noticeShown(missingNotice)) {
        m_reported.clear();
        m_reportedBeyond = 0;
    }
    for (const QString& path : std::exchange(m_missing, {})) {
        if (m_reported.contains(path))
            continue;
        // With 25 different missing files, 20 are listed and 5 are only counted, so the message
        // speaks of 25 files and its list ends with "… and 5 more."
        if (m_reported.size() < kListedPaths)
            m_reported << path;
        else
            ++m_reportedBeyond;
    }
    Seams::MessageSpec spec;
    spec.icon = QMessageBox::Warning;
    const qsizetype count = m_reported.size() + m_reportedBeyond;
    if (count == 1) {
        spec.text = QStringLiteral("Couldn't open “%1”: there is no such file.")
                        .arg(FileNames::shown(m_reported.first()));
    } else {
        spec.text = QStringLiteral("Couldn't open %L1 files: there are no such files.").arg(count);
        spec.explanation = listed(m_reported, m_reportedBeyond);
    }
    Seams::showNotice(missingNotice, spec);
}
