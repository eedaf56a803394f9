#pragma once

class Message;

// Anything that registers on the message bus.
class MessageReceiver
{
public:
    virtual ~MessageReceiver() = default;
    virtual void receiveMessage(Message& message) = 0;
};
