#include "updateFeed.h"

#include "framework/NumberFunctions.h"
#include "framework/TextFunctions.h"

namespace updateFeed {

QString startTag(const QString& name)
{
    return QLatin1Char('<') + name + QLatin1Char('>');
}

QString endTag(const QString& name)
{
    return QStringLiteral("</") + name + QLatin1Char('>');
}

QString returnValue(const QString& page, const QString& name)
{
    const QString start = startTag(name);
    const int s = InStr(page, start);
    if (s == 0)
        return QString();
    const int v = s + int(start.length());
    const int e = InStr(v, page, endTag(name));
    if (e == 0)
        return QString();
    return Mid(page, v, e - v);
}

QString extractURL(const QString& page)
{
    const int p = InStr(page, QStringLiteral("href="));
    if (p == 0)
        return QString();
    const int quote = InStr(p + 7, page, QStringLiteral("\""));
    if (quote == 0)
        return QString();
    return Mid(page, p + 6, quote - (p + 6));
}

bool isCurrent(const QString& feedVersion, int major, int minor, int bug)
{
    const int running[] = {major, minor, bug};
    for (int field = 1; field <= 3; ++field) {
        if (Val(NthField(feedVersion, QStringLiteral("."), field)) != double(running[field - 1]))
            return false;
    }
    return true;
}

QString progressText(qint64 bytesReceived)
{
    return QStringLiteral("Downloading: ") +
           Format(double(bytesReceived / 1024), QStringLiteral("###,###")) +
           QStringLiteral("KB downloaded...");
}

} // namespace updateFeed
