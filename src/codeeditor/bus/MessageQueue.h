#pragma once

#include <QList>
#include <QTimer>

#include <memory>

class Message;

// Delivers queued bus messages on the main loop, one per 50 ms tick.
class MessageQueue : public QTimer
{
public:
    explicit MessageQueue(QObject* parent);

    void Event_Action();
    void addMessage(const std::shared_ptr<Message>& message);
    int pending() const { return int(queue.size()); }

private:
    QList<std::shared_ptr<Message>> queue;
};
