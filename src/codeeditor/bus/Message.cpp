/*
 * Keeps info values in a short list searched from the front; addInfo overwrites a known key, so
 * keys stay unique.
 */
#include "codeeditor/bus/Message.h"

QVariant Message::Info(int key) const
{
    for (const auto& [k, value] : info)
        if (k == key)
            return value;
    return QVariant();
}

void Message::addInfo(int key, const QVariant& value)
{
    for (auto& [k, v] : info) {
        if (k == key) {
            v = value;
            return;
        }
    }
    info.append({key, value});
}
