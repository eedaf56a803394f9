#pragma once

#include <QString>

// The addresses of outside servers the update check talks to. They are
// settings, not part of the check, so a build or a test can point them
// elsewhere.
namespace UpdateSettings {

// Scheme and host of the update server; the feed's path is appended.
inline QString gUpdateServer = QStringLiteral("https://updates.quillet-light.example");
inline const QString feedPath = QStringLiteral("/updates/ravovod.xml");
// Scheme and host of the product's web site; the product page's path is appended.
inline QString gProductWebHost = QStringLiteral("https://www.quillet-light.example");
inline const QString productPagePath = QStringLiteral("/ravovod/");
// Host of the URL shortener whose pages redirect to the real feed.
inline QString gShortenerHost = QStringLiteral("go.quillet-light.example");

// The feed is a few hundred bytes; a larger reply is not read further.
inline constexpr qint64 maxFeedBytes = 256 * 1024;
// No update is anywhere near this size; a larger download is stopped.
inline constexpr qint64 maxDownloadBytes = qint64(1) << 30;

} // namespace UpdateSettings
