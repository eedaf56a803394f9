#include "lifecycle/docFileModule.h"

#include "app/FileTypes.h"
#include "framework/FileTypeRegistry.h"
#include "framework/Seams.h"
#include "lifecycle/GlobalsModuleBackups.h"
#include "lifecycle/fileModule.h"
#include "settings/GlobalsModuleSettings.h"
#include "stats/StatusLine.h"
#include "window/docWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace docFileModule {

void setTitle(docWindow& window, const QString& title)
{
    window.setWindowTitle(title + QStringLiteral("[*]"));
    // The desktop's file icon and name for the window; none while untitled.
    window.setWindowFilePath(window.document);
}

QString withDocumentExtension(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QStringLiteral(".qll");
}

void saveTheFile(docWindow& window, const QString& file)
{
    window.theError.clear();
    if (window.saveString == QLatin1String("Autosaving "))
        window.statusLine().drawInfo(QStringLiteral("Automatically saving the file..."));
    window.theError = fileModule::saveTheDocumentXML(&window, file, QStringLiteral("QLL1.0"));
    if (!window.theError.isEmpty()) {
        Seams::Beep();
        Seams::MsgBox(window.theError, &window);
    } else {
        window.resetSaveTimer();
    }
    window.saveString.clear();
    window.statusLine().drawInfo(QString());
}

void doFileSave(docWindow& window, const QString& file)
{
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        Seams::MsgBox(QStringLiteral("Error: File Missing. Try Save As..."), &window);
        return;
    }
    saveTheFile(window, file);
    if (window.theError.isEmpty())
        window.textHasChanged(false);
}

void doSaveAs(docWindow& window)
{
    const QString proposed = window.document.isEmpty()
                                 ? window.windowTitleText() + QStringLiteral(".qll")
                                 : window.document;
    const QString chosen =
        withDocumentExtension(Seams::getSaveFile(&window, QStringLiteral("Save As"), proposed,
                                                 FileTypeRegistry::filter(FileTypes::qll().Name)));
    if (chosen.isEmpty())
        return;
    saveTheFile(window, chosen);
    if (!window.theError.isEmpty())
        return;
    window.document = QFileInfo(chosen).absoluteFilePath();
    setTitle(window, QFileInfo(chosen).fileName());
    window.textHasChanged(false);
}

void doAutoBackup(docWindow& window)
{
    const QString folder = GlobalsModule::gAutoBackupLocation.isEmpty()
                               ? QFileInfo(window.document).absolutePath()
                               : GlobalsModule::gAutoBackupLocation;
    const QString target = GlobalsModule::returnBackupFile(folder, window.document);
    if (target.isEmpty())
        return;
    window.statusLine().drawInfo(QStringLiteral("Automatically backing up the file..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString failure = fileModule::copyFile(window.document, target);
    QApplication::restoreOverrideCursor();
    window.saveString.clear();
    window.statusLine().drawInfo(
        failure.isEmpty() ? QString() : QStringLiteral("Couldn't back up the file: ") + failure);
    window.resetAutobackTimer();
}

} // namespace docFileModule
