#include "lifecycle/GlobalsModuleBackups.h"

#include "settings/GlobalsModuleSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace GlobalsModule {

namespace {

qint64 backupTime(const QString& folder, const QString& documentPath, int n)
{
    const QFileInfo info(returnBackupFileFolderitem(folder, documentPath, n));
    return info.exists() ? info.lastModified().toSecsSinceEpoch() : 0;
}

} // namespace

QString returnBackupFileFolderitem(const QString& folder, const QString& documentPath, int n)
{
    const QFileInfo document(documentPath);
    const QByteArray hash =
        QCryptographicHash::hash(document.absoluteFilePath().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(8);
    return QDir(folder).filePath(QStringLiteral("%1 %2 %3")
                                     .arg(document.fileName(), QString::fromLatin1(hash))
                                     .arg(n, 3, 10, QLatin1Char('0')));
}

QString returnBackupFile(const QString& folder, const QString& documentPath)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    const int max = gMaxAutoBackup;
    for (int n = 1; n <= max; ++n) {
        const QString candidate = returnBackupFileFolderitem(folder, documentPath, n);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    int chosen = 1;
    for (int k = 0; k + 1 <= max; ++k) {
        if (backupTime(folder, documentPath, k + 1) < backupTime(folder, documentPath, k)) {
            chosen = k + 1;
            break;
        }
    }
    return returnBackupFileFolderitem(folder, documentPath, chosen);
}

} // namespace GlobalsModule
