#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QTimer;

// Files handed to the running program (by later launches, the desktop and the
// start-up's list) open one after another. Opening a document turns the
// event loop, so a file handed over meanwhile waits here for its turn rather
// than starting a second open inside the first, which the save/load driver
// would refuse. Files that are not there are named together in one message
// once the queue is through, however many came one by one meanwhile.
class HandOverQueue : public QObject
{
public:
    // open opens one file; busy answers true while a document is being saved
    // or opened by other means, and the queue waits for it.
    HandOverQueue(std::function<void(const QString&)> open, std::function<bool()> busy,
                  QObject* parent);

    // Opens the files in order, at once when nothing else is being opened.
    void add(const QStringList& paths);

private:
    void openWaiting();
    void reportMissing();

    std::function<void(const QString&)> m_open;
    std::function<bool()> m_busy;
    QStringList m_waiting;
    QStringList m_missing;
    bool m_opening = false;
    QTimer* m_retry;
    QTimer* m_report;
};
