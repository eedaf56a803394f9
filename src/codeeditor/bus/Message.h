#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

// One bus message: its type and sender (the sending object) and info values under
// the keys 1 (the kind), 2 and 3 (the data).
class Message
{
public:
    Message(const void* type, const void* sender) : type(type), messageSender(sender) {}

    int InfoCount() const { return int(info.size()); }
    // The value of key, or an invalid variant when the message has no such key.
    QVariant Info(int key) const { return info.value(key); }
    void addInfo(int key, const QVariant& value) { info.insert(key, value); }
    const void* MessageType() const { return type; }
    const void* Sender() const { return messageSender; }
    QString ToString() const;

private:
    const void* type;
    const void* messageSender;
    QMap<int, QVariant> info;
};
