/*
 * Names a document's numbered backups and picks the one to write next. Free numbers from 1 to
 * gMaxAutoBackup are used first; once all are taken, the series is rewritten in turn, guided by
 * the files' modification times.
 */
#include "lifecycle/GlobalsModuleBackups.h"

#include "framework/FileNames.h"
#include "framework/FileSystem.h"
#include "settings/GlobalsModuleSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace GlobalsModule {

namespace {

constexpr qsizetype longestName = 255; // bytes, as the file system takes them

qint64 backupTime(const QString& folder, const QString& documentPath, int n)
{
    const FileSystem::Status backup =
        FileSystem::status(returnBackupFileFolderitem(folder, documentPath, n));
    // A missing file counts as time 0, so comparing backup 1 with an absent number 0 finds no
    // drop.
    return backup.exists ? backup.modified / 1000000000 : 0;
}

} // namespace

QString returnBackupFileFolderitem(const QString& folder, const QString& documentPath, int n)
{
    const QString path = FileSystem::absolute(documentPath);
    const QByteArray hash =
        QCryptographicHash::hash(FileNames::encode(path), QCryptographicHash::Sha1).toHex().left(8);
    const QString tail =
        QStringLiteral(" %1 %2").arg(QString::fromLatin1(hash)).arg(n, 3, 10, QLatin1Char('0'));
    // A name too long to take the rest is cut, and the cut shown; the hash
    // of the whole path keeps cut names apart.
    QString name = QFileInfo(path).fileName();
    if (FileNames::encode(name + tail).size() > longestName) {
        const QString cut = QStringLiteral("…");
        // With UTF-8 names, a tail of 13 bytes and 3 for "…" leave 239 of the 255 bytes to the
        // name.
        name = FileNames::leftBytes(name, longestName - FileNames::encode(cut + tail).size()) + cut;
    }
    return QDir::cleanPath(folder + u'/' + name + tail);
}

QString returnBackupFile(const QString& folder, const QString& documentPath)
{
    if (folder.isEmpty() || !FileSystem::isFolder(folder))
        return QString();
    const int max = gMaxAutoBackup;
    for (int n = 1; n <= max; ++n) {
        const QString candidate = returnBackupFileFolderitem(folder, documentPath, n);
        if (!FileSystem::exists(candidate))
            return candidate;
    }
    int chosen = 1;
    for (int k = 0; k + 1 <= max; ++k) {
        // The first fall in time marks the oldest backup of the round: times 50, 60, 30, 40 choose
        // number 3. With no fall, number 1 is next.
        if (backupTime(folder, documentPath, k + 1) < backupTime(folder, documentPath, k)) {
            chosen = k + 1;
            break;
        }
    }
    return returnBackupFileFolderitem(folder, documentPath, chosen);
}

} // namespace GlobalsModule
