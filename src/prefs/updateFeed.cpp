/*
 * Reads an update page and prepares the download it leads to. Values are cut out of the page by
 * plain text search for tags, without a parser, and a missing piece gives an empty string.
 * isCurrent compares the version in the feed with the running one, and downloadPath picks a free
 * file name in the target folder. String positions count from 1, with 0 for not found.
 */
#include "updateFeed.h"

#include "framework/FileNames.h"
#include "framework/FileSystem.h"
#include "framework/NumberFunctions.h"
#include "framework/TextFunctions.h"

#include <QDir>
#include <QFileInfo>

namespace updateFeed {
namespace {

// The extension a numbered name keeps: its last suffix, or its last two for
// a compressed archive.
QString extensionOf(const QString& name)
{
    // A name without a period, or with its only one in front, has no extension. "app.tar.gz" keeps
    // ".tar.gz", while "app.gz" and "app.1.gz" keep ".gz".
    const qsizetype last = name.lastIndexOf(QLatin1Char('.'));
    if (last <= 0)
        return QString();
    static const QStringList compressions{
        QStringLiteral("gz"), QStringLiteral("bz2"),  QStringLiteral("xz"), QStringLiteral("zst"),
        QStringLiteral("lz"), QStringLiteral("lzma"), QStringLiteral("Z")};
    const qsizetype before = name.lastIndexOf(QLatin1Char('.'), last - 1);
    if (before > 0 && compressions.contains(name.mid(last + 1), Qt::CaseInsensitive) &&
        name.mid(before + 1, last - before - 1).compare(u"tar", Qt::CaseInsensitive) == 0)
        return name.mid(before);
    return name.mid(last);
}

constexpr qsizetype longestName = 255; // bytes, as the file system takes them

// The name cut to what the file system takes, keeping its ending where the
// ending leaves room.
QString fitted(const QString& stem, const QString& ending)
{
    // Counted in encoded bytes, since one character can take several.
    const qsizetype room = longestName - FileNames::encode(ending).size();
    if (room < 1)
        return FileNames::leftBytes(stem + ending, longestName);
    return FileNames::leftBytes(stem, room) + ending;
}

} // namespace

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
    // For "<v>1.2</v>" and the name "v", the tag starts at 1, the value at 4 and the end tag at 7,
    // so three characters from 4 are taken. The end tag is searched from the value on, so an
    // earlier one is not matched.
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
    // With "href=" at 10, the opening quote is at 15 and the address begins at 16.
    const int quote = InStr(p + 7, page, QStringLiteral("\""));
    if (quote == 0)
        return QString();
    return Mid(page, p + 6, quote - (p + 6));
}

bool isCurrent(const QString& feedVersion, int major, int minor, int bug)
{
    const int running[] = {major, minor, bug};
    for (int field = 1; field <= 3; ++field) {
        // Fields are compared as numbers, so "02" equals 2. A difference in either direction,
        // older or newer, answers false, and fields past the third are ignored.
        if (Val(NthField(feedVersion, QStringLiteral("."), field)) != double(running[field - 1]))
            return false;
    }
    return true;
}

QString progressText(qint64 bytesReceived)
{
    // Whole kilobytes, rounded down: 2047 bytes count as 1.
    return QStringLiteral("Downloading: ") +
           Format(double(bytesReceived / 1024), QStringLiteral("###,###")) +
           QStringLiteral("KB downloaded...");
}

QString downloadPath(const QString& folder, QString name)
{
    // Done before the extension is split off, so ".zip" becomes "update.zip" and keeps its ending.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QStringLiteral("update"));
    const QDir dir(folder);
    const QString extension = extensionOf(name);
    const QString stem = name.left(name.size() - extension.size());
    // A taken name is numbered from 2, as in "app (2).zip". The number is part of the ending given
    // to fitted, so a long name loses characters of its stem and not the number that makes it
    // different. The file is not created here.
    QString path = dir.filePath(fitted(stem, extension));
    // One pass of arg: a "%" of the name is no place marker.
    for (int n = 2; FileSystem::exists(path); ++n)
        path = dir.filePath(
            fitted(stem, QStringLiteral(" (%1)%2").arg(QString::number(n), extension)));
    return path;
}

} // namespace updateFeed
