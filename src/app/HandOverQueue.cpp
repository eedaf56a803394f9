#include "app/HandOverQueue.h"

#include "framework/FileNames.h"
#include "framework/FileSystem.h"
#include "framework/Seams.h"

#include <QTimer>

#include <utility>

namespace {

// The most paths one message lists; the rest are counted.
constexpr int kListedPaths = 20;

QString listed(const QStringList& paths)
{
    QStringList lines;
    for (qsizetype i = 0; i < paths.size() && i < kListedPaths; ++i)
        lines << FileNames::shown(paths[i]);
    if (paths.size() > kListedPaths)
        lines << QStringLiteral("… and %L1 more.").arg(paths.size() - kListedPaths);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

HandOverQueue::HandOverQueue(std::function<void(const QString&)> open, std::function<bool()> busy,
                             QObject* parent)
    : QObject(parent), m_open(std::move(open)), m_busy(std::move(busy)), m_retry(new QTimer(this)),
      m_report(new QTimer(this))
{
    m_retry->setSingleShot(true);
    m_retry->setInterval(50);
    connect(m_retry, &QTimer::timeout, this, &HandOverQueue::openWaiting);
    m_report->setSingleShot(true);
    m_report->setInterval(0);
    connect(m_report, &QTimer::timeout, this, &HandOverQueue::reportMissing);
}

void HandOverQueue::add(const QStringList& paths)
{
    m_waiting << paths;
    openWaiting();
}

void HandOverQueue::openWaiting()
{
    // A file handed over while one opens joins the list this loop goes through.
    if (m_opening)
        return;
    m_opening = true;
    while (!m_waiting.isEmpty() && !m_busy()) {
        const QString path = m_waiting.takeFirst();
        if (FileSystem::exists(path))
            m_open(path);
        else
            m_missing << path;
    }
    m_opening = false;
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
    const QStringList missing = std::exchange(m_missing, {});
    Seams::MessageSpec spec;
    spec.icon = QMessageBox::Warning;
    if (missing.size() == 1) {
        spec.text = QStringLiteral("Couldn't open “%1”: there is no such file.")
                        .arg(FileNames::shown(missing.first()));
    } else {
        spec.text =
            QStringLiteral("Couldn't open %L1 files: there are no such files.").arg(missing.size());
        spec.explanation = listed(missing);
    }
    Seams::showMessage(nullptr, spec);
}
