#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QTimer;

// Files handed to the running program (by later launches, the desktop and the
// start-up's list) open one after another. Opening a document turns the
// event loop, so a file handed over meanwhile waits here for its turn rather
// than starting a second open inside the first, which the save/load driver
// would refuse. A script handed over waits for the files handed before it,
// so that it acts on them. Files that are not there are named together in
// one message that does not wait: those missing while it is still open join
// it.
class HandOverQueue : public QObject
{
public:
    // The most files waiting to open: past it, later launches are asked to
    // wait (each message may still bring up to the channel's size).
    static constexpr int MaxWaiting = 1000;

    // open opens one file and run runs one script; busy answers true while a
    // document is being saved or opened by other means, and the queue waits
    // for it.
    HandOverQueue(std::function<void(const QString&)> open, std::function<void(const QString&)> run,
                  std::function<bool()> busy, QObject* parent);

    // Opens the files in order, at once when nothing else is being opened.
    void add(const QStringList& paths);
    // Runs the script once the files handed over before it are open.
    void addScript(const QString& script);
    // True while files or scripts wait or one is being opened.
    bool hasWork() const { return m_opening || !m_waiting.isEmpty(); }
    qsizetype waiting() const { return m_waiting.size(); }

private:
    struct HandedOver
    {
        QString text;        // the file's path or the script
        bool script = false; // a script to run
    };

    void openWaiting();
    void reportMissing();

    std::function<void(const QString&)> m_open;
    std::function<void(const QString&)> m_run;
    std::function<bool()> m_busy;
    QList<HandedOver> m_waiting;
    QStringList m_missing;
    // What the open message says: the files it lists, and how many more.
    QStringList m_reported;
    qsizetype m_reportedBeyond = 0;
    bool m_opening = false;
    QTimer* m_retry;
    QTimer* m_report;
};
