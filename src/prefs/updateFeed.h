#pragma once

#include <QString>

// Reading the update feed and the shortener's redirect page by plain text
// search, and comparing the feed's version with the running one.
namespace updateFeed {

QString startTag(const QString& name);
QString endTag(const QString& name);
// The raw text between the first start tag and the next end tag; empty when
// either is missing.
QString returnValue(const QString& page, const QString& name);
// The address in the first href="..." of a shortener page; empty when there is none.
QString extractURL(const QString& page);
// True when the feed's "major.minor.bug" equals the running version field by field.
bool isCurrent(const QString& feedVersion, int major, int minor, int bug);
// "Downloading: 1,500KB downloaded..." for the bytes received so far.
QString progressText(qint64 bytesReceived);
// Where a download of that name goes in the folder: inside it, and beside a
// file of that name rather than over it, numbered before its whole extension
// ("a-1.2 (2).tar.gz").
QString downloadPath(const QString& folder, QString name);

} // namespace updateFeed
