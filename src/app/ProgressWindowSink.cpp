/*
 * Passes progress calls on to the shared progress window. The pointer is set by startProgress and
 * clears itself when that window is destroyed, so later calls do nothing and both queries answer
 * false.
 */
#include "app/ProgressWindowSink.h"

#include "app/progressWindow.h"

void ProgressWindowSink::startProgress(const QString& title, const QString& label, int maximum)
{
    m_shown = progressWindow();
    m_shown->startProgress(title, label, maximum);
}

void ProgressWindowSink::updateProgress(const QString& label, int step)
{
    if (m_shown)
        m_shown->updateProgress(label, step);
}

void ProgressWindowSink::stopProgress()
{
    if (m_shown)
        m_shown->stopProgress();
    m_shown = nullptr;
}

bool ProgressWindowSink::running() const
{
    return m_shown && m_shown->inited;
}

bool ProgressWindowSink::stopRequested() const
{
    return m_shown && m_shown->gPleaseStop;
}
