/*
 * Copies a package tree into the user's support folder. runInstaller sets the install mode and
 * makes the root folder; from there installChildren, installEntry and installFolder call each
 * other down the tree, and installFile copies the single files. The mode is shared state that
 * installFolder reads at every level, so it must be set before the walk.
 */
#include "app/installModule.h"

#include "appvalues/gorvLibrary.h"
#include "framework/Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace installModule {

namespace {

QFileInfoList visibleEntries(const QString& folder)
{
    QFileInfoList visible;
    // Hidden entries are listed too, so that the leading dot alone decides what is left out.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        if (!entry.fileName().startsWith(QLatin1Char('.')))
            visible.append(entry);
    }
    return visible;
}

void installEntry(const QFileInfo& entry, const QString& targetFolder)
{
    QString name = entry.fileName();
    // "#Fonts" is installed as "Fonts". Only the target loses the mark: the source path keeps it,
    // and isReplacing looks for it there.
    if (name.startsWith(QLatin1Char('#')))
        name.remove(0, 1);
    const QString target = targetFolder + QLatin1Char('/') + name;
    if (entry.isDir())
        installFolder(entry.filePath(), target);
    else
        installFile(entry.filePath(), target);
}

void installChildren(const QString& source, const QString& target)
{
    const QFileInfoList entries = visibleEntries(source);
    for (const QFileInfo& entry : entries) {
        installEntry(entry, target);
        Seams::doEvents();
    }
}

bool isReplacing(const QString& source)
{
    return QFileInfo(source).fileName().startsWith(QLatin1Char('#'));
}

} // namespace

void runInstaller(const QString& package, const QString& appName, bool fullInstall)
{
    const QString root = package.isEmpty() ? defaultPackage : package;
    const QString name = appName.isEmpty() ? gorvLibrary::returnAppName() : appName;
    isFullinstall = fullInstall;
    const QString support = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            QLatin1Char('/') + name;
    QDir().mkpath(support);
    installChildren(root, support);
}

void installFolder(const QString& source, const QString& target)
{
    if (isReplacing(source))
        gorvLibrary::deleteFolder(target);
    // Without a full install, a folder that exists is skipped with everything below it. A replaced
    // folder was deleted just before, so it is filled again in either mode.
    if (QFileInfo::exists(target) && !isFullinstall)
        return;
    QDir().mkpath(target);
    installChildren(source, target);
}

void installFile(const QString& source, const QString& target)
{
    if (isReplacing(source))
        gorvLibrary::deleteFolder(target);
    // An existing file is kept even in a full install; only the "#" mark replaces it. When the
    // copy fails, the walk goes on with the next entry.
    if (QFileInfo::exists(target) || !QFile::copy(source, target))
        return;
    // Files copied out of the program's resources come read-only; the user owns them now.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

} // namespace installModule
