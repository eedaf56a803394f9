#pragma once

#include "codeeditor/bus/MessageQueue.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

class Message;
class MessageReceiver;

// The process-wide publish-and-subscribe bus of the editor control. A message's
// type is the sending object; receivers register for the very object they want
// to hear from.
namespace MessageCenter {

using ReceiverSet = QList<MessageReceiver*>;

// Absent until the first registration.
inline std::optional<QHash<const void*, ReceiverSet>> messages;
// Absent until the first accepted queued message; owned by the application object.
inline QPointer<MessageQueue> queue;

void registerForMessage(MessageReceiver* receiver, const void* type);
void unregisterForMessage(MessageReceiver* receiver, const void* type);
void unregisterReceiver(MessageReceiver* receiver);
void sendMessage(Message& message);
void queueMessage(const std::shared_ptr<Message>& message);

} // namespace MessageCenter
