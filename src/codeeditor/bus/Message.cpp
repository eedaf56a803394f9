#include "codeeditor/bus/Message.h"

QString Message::ToString() const
{
    QString dump = QStringLiteral("Type: 0x%1\n").arg(quintptr(type), 0, 16);
    for (auto it = info.cbegin(); it != info.cend(); ++it)
        dump += QStringLiteral("%1: %2\n").arg(it.key()).arg(it.value().toString());
    return dump;
}
