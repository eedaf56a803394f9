#include "codeeditor/bus/Message.h"

#include <algorithm>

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

QString Message::ToString() const
{
    QString dump = QStringLiteral("Type: 0x%1\n").arg(quintptr(type), 0, 16);
    auto sorted = info;
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, value] : sorted)
        dump += QStringLiteral("%1: %2\n").arg(key).arg(value.toString());
    return dump;
}
