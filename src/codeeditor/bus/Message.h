#pragma once

#include <QString>
#include <QVarLengthArray>
#include <QVariant>

// One bus message: its type and sender (the sending object) and info values under
// the keys 1 (the kind), 2 and 3 (the data).
class Message
{
public:
    Message(const void* type, const void* sender) : type(type), messageSender(sender) {}

    int InfoCount() const { return int(info.size()); }
    // The value of key, or an invalid variant when the message has no such key.
    QVariant Info(int key) const;
    // Stores value under key, replacing an earlier value of that key.
    void addInfo(int key, const QVariant& value);
    const void* MessageType() const { return type; }
    const void* Sender() const { return messageSender; }

private:
    const void* type;
    const void* messageSender;
    // Few keys (1 to 3), kept in a small inline list.
    QVarLengthArray<std::pair<int, QVariant>, 3> info;
};
