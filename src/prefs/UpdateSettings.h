#pragma once

#include <QString>

// The addresses of outside servers the update check talks to. They are
// settings, not part of the check, and none is set until the preferences file
// names one: the check then says so and connects nowhere.
namespace UpdateSettings {

// Scheme and host of the update server; the feed's path is appended.
inline QString gUpdateServer;
inline bool hasUpdateServer()
{
    return !gUpdateServer.trimmed().isEmpty();
}
inline const QString feedPath = QStringLiteral("/updates/ravovod.xml");
// Scheme and host of the product's web site; the product page's path is appended.
inline QString gProductWebHost;
inline const QString productPagePath = QStringLiteral("/ravovod/");
// Host of the URL shortener whose pages redirect to the real feed.
inline QString gShortenerHost;

// The feed is a few hundred bytes; a larger reply is not read further.
inline constexpr qint64 maxFeedBytes = 256 * 1024;
// No update is anywhere near this size; a larger download is stopped.
// Tests set a smaller one.
inline qint64 maxDownloadBytes = qint64(1) << 30;
// What the network may hold for the program before it reads it: a sender
// faster than the disk waits instead of filling the memory.
inline constexpr qint64 readBufferBytes = qint64(1) << 20;

} // namespace UpdateSettings
