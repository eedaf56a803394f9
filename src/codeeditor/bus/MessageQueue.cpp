/*
 * Keeps waiting messages first in, first out, and hands one to MessageCenter::sendMessage per
 * timer tick.
 */
#include "codeeditor/bus/MessageQueue.h"

#include "codeeditor/bus/Message.h"
#include "codeeditor/bus/MessageCenter.h"

MessageQueue::MessageQueue(QObject* parent) : QTimer(parent)
{
    setInterval(50);
    connect(this, &QTimer::timeout, this, &MessageQueue::Event_Action);
}

void MessageQueue::Event_Action()
{
    if (queue.isEmpty())
        return;
    // Taken off before the send, so a receiver may queue another; the check below then keeps the
    // timer going.
    const std::shared_ptr<Message> front = queue.takeFirst();
    MessageCenter::sendMessage(*front);
    if (queue.isEmpty())
        stop();
}

void MessageQueue::addMessage(const std::shared_ptr<Message>& message)
{
    queue.append(message);
    if (!isActive())
        start();
}
