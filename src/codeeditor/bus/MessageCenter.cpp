/*
 * Keeps a set of receivers for each message type and delivers a message at once or hands it to a
 * queue. Types are compared by address, so sender and receiver must use the same pointer.
 */
#include "codeeditor/bus/MessageCenter.h"

#include "codeeditor/bus/Message.h"
#include "codeeditor/bus/MessageReceiver.h"

#include <QCoreApplication>

namespace MessageCenter {

void registerForMessage(MessageReceiver* receiver, const void* type)
{
    if (!messages)
        messages.emplace();
    ReceiverSet& set = (*messages)[type];
    // Registering twice has no effect, so each message arrives once.
    if (!set.contains(receiver))
        set.append(receiver);
}

void unregisterForMessage(MessageReceiver* receiver, const void* type)
{
    if (!messages || !messages->contains(type))
        return;
    ReceiverSet& set = (*messages)[type];
    if (set.removeAll(receiver) > 0 && set.isEmpty())
        messages->remove(type);
}

void unregisterReceiver(MessageReceiver* receiver)
{
    if (!messages)
        return;
    // Emptied types are gathered first, since removing them inside the loop would upset its
    // iterator.
    QList<const void*> emptied;
    for (auto it = messages->begin(); it != messages->end(); ++it) {
        if (it.value().removeAll(receiver) > 0 && it.value().isEmpty())
            emptied.append(it.key());
    }
    for (const void* type : emptied)
        messages->remove(type);
}

void sendMessage(Message& message)
{
    if (!messages)
        return;
    const auto it = messages->constFind(message.MessageType());
    if (it == messages->cend())
        return;
    // A copy, so receivers that (un)register during delivery do not disturb it.
    const ReceiverSet receivers = it.value();
    // A receiver that unregisters during delivery is still in the copy and still gets this
    // message.
    for (MessageReceiver* receiver : receivers)
        receiver->receiveMessage(message);
}

void queueMessage(const std::shared_ptr<Message>& message)
{
    // While no receiver table exists the message is dropped, not kept for later receivers.
    if (!messages || !message)
        return;
    if (!queue)
        queue = new MessageQueue(QCoreApplication::instance());
    queue->addMessage(message);
}

} // namespace MessageCenter
