#include "lifecycle/docFileModule.h"

#include "document/Document.h"
#include "document/SectionPane.h"
#include "framework/Seams.h"
#include "lifecycle/GlobalsModuleBackups.h"
#include "lifecycle/SaveTarget.h"
#include "lifecycle/fileModule.h"
#include "settings/GlobalsModuleSettings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace docFileModule {

namespace {

constexpr qint64 typingPause = 300; // ticks

// The save dialog asked about the name as typed; the name with the
// extension added is asked about here.
bool mayReplace(const QString& file, QWidget* parent)
{
    return Seams::askReplace(parent, QStringLiteral("Replace File"),
                             QStringLiteral("“%1” already exists. Do you want to replace it?")
                                 .arg(QFileInfo(file).fileName()));
}

} // namespace

QString withDocumentExtension(const QString& path)
{
    // A dot of the name's own ("Draft v1.2") is no extension: without ".qll"
    // the file would open as text.
    if (path.isEmpty() ||
        QFileInfo(path).suffix().compare(QLatin1String("qll"), Qt::CaseInsensitive) == 0)
        return path;
    return path + QStringLiteral(".qll");
}

QString saveTheFile(SaveTarget& window, const QString& file)
{
    SectionPane& pane = window.sectionPane();
    if (window.autoSaving())
        pane.showInfo(QStringLiteral("Automatically saving the file..."));
    const QString error = window.write(file);
    if (!error.isEmpty()) {
        Seams::Beep();
        Seams::MsgBox(error, pane.window());
    }
    pane.showInfo(QString());
    return error;
}

void doFileSave(SaveTarget& window, const QString& file)
{
    SectionPane& pane = window.sectionPane();
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        Seams::MsgBox(QStringLiteral("Error: File Missing. Try Save As..."), pane.window());
        return;
    }
    if (saveTheFile(window, file).isEmpty())
        pane.document().setModified(false);
}

void doSaveAs(SaveTarget& window)
{
    Document& document = window.sectionPane().document();
    const QString proposed = document.document.isEmpty()
                                 ? window.sectionPane().title() + QStringLiteral(".qll")
                                 : document.document;
    const QString asked = window.askSaveFile(proposed);
    const QString chosen = withDocumentExtension(asked);
    if (chosen.isEmpty() || (chosen != asked && QFileInfo::exists(chosen) &&
                             !mayReplace(chosen, window.sectionPane().window())))
        return;
    // That window would keep the text the file no longer holds, and close
    // without asking.
    if (window.shownElsewhere(chosen)) {
        Seams::Beep();
        Seams::MsgBox(QStringLiteral("Couldn't save as “%1”: it is open in another window. Close "
                                     "that window first, or choose another name.")
                          .arg(QFileInfo(chosen).fileName()),
                      window.sectionPane().window());
        return;
    }
    if (!saveTheFile(window, chosen).isEmpty())
        return;
    document.document = QFileInfo(chosen).absoluteFilePath();
    window.setTitle(QFileInfo(chosen).fileName());
    document.setModified(false);
}

bool doFileClose(SaveTarget& window, const QString& answer)
{
    Document& document = window.sectionPane().document();
    bool keepOpen = true;
    if (answer == QLatin1String("Nosave")) {
        keepOpen = false;
    } else if (answer == QLatin1String("Cancel")) {
        keepOpen = true;
    } else if (answer == QLatin1String("Save")) {
        if (!document.document.isEmpty()) {
            const QString error = saveTheFile(window, document.document);
            if (error.isEmpty())
                document.setModified(false);
            keepOpen = !error.isEmpty();
        } else {
            doSaveAs(window);
            keepOpen = document.isModified();
        }
    } else {
        Seams::Beep();
    }
    // A close that keeps its window open also stops a quit under way.
    if (keepOpen)
        GlobalsModule::gQuitting = false;
    return keepOpen;
}

void doAutoBackup(SaveTarget& window)
{
    SectionPane& pane = window.sectionPane();
    const QString& file = pane.document().document;
    const QString folder = GlobalsModule::gAutoBackupLocation.isEmpty()
                               ? QFileInfo(file).absolutePath()
                               : GlobalsModule::gAutoBackupLocation;
    const QString target = GlobalsModule::returnBackupFile(folder, file);
    if (target.isEmpty()) {
        // Said at every period while it lasts: backups stopping unseen
        // would leave the writer believing they had them.
        pane.showInfo(QStringLiteral("Couldn't back up the file: there is no folder “%1”.")
                          .arg(QDir::toNativeSeparators(folder)));
        return;
    }
    pane.showInfo(QStringLiteral("Automatically backing up the file..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString failure = fileModule::copyFile(file, target);
    QApplication::restoreOverrideCursor();
    pane.showInfo(failure.isEmpty() ? QString()
                                    : QStringLiteral("Couldn't back up the file: ") + failure);
    window.resetAutobackTimer();
}

bool mustWait(int typingTime)
{
    return Seams::ticks() - typingTime <= typingPause || fileModule::busy;
}

} // namespace docFileModule
