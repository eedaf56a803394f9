#pragma once

#include <QObject>

#include <functional>

// Runs a task once, on the turn after a document window was first drawn, or
// at once when no document window shows: work that can wait, so that the
// window a writer is waiting for need not share the machine with it.
class FirstDrawWatcher : public QObject
{
public:
    FirstDrawWatcher(std::function<void()> task, QObject* parent);

    // Watches from now on. The watcher goes once its task has run.
    void arm();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runTask();

    std::function<void()> m_task;
};
