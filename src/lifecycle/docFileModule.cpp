#include "lifecycle/docFileModule.h"

#include "document/Document.h"
#include "document/SectionPane.h"
#include "framework/FileNames.h"
#include "framework/FileSystem.h"
#include "framework/Seams.h"
#include "lifecycle/DocumentQuestion.h"
#include "lifecycle/GlobalsModuleBackups.h"
#include "lifecycle/SaveTarget.h"
#include "lifecycle/documentKinds.h"
#include "lifecycle/fileModule.h"
#include "settings/GlobalsModuleSettings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace docFileModule {

namespace {

constexpr qint64 typingPause = 300;    // ticks
constexpr qsizetype longestName = 255; // bytes, as the file system takes them

QString shownName(const QString& file)
{
    return FileNames::shown(QFileInfo(file).fileName());
}

// The save dialog asked about the name as typed; the name with the
// extension added is asked about here.
bool mayReplace(const QString& file, QWidget* parent)
{
    return Seams::askReplace(
        parent, QStringLiteral("Replace File"),
        QStringLiteral("“%1” already exists. Do you want to replace it?").arg(shownName(file)));
}

// Whether another program wrote the document's file since the document
// last read or wrote it.
bool changedOnDisk(const Document& document)
{
    if (document.document.isEmpty() || !document.fileStamp)
        return false;
    const std::optional<FileSystem::Stamp> now = FileSystem::stamp(document.document);
    return now && *now != *document.fileStamp;
}

void noteWritten(Document& document)
{
    document.fileStamp = FileSystem::stamp(document.document);
    document.autosaveAside.clear();
    document.autosaveAsideStamp.reset();
}

enum class OverChanged { Cancel, SaveAs, SaveAnyway };

OverChanged askOverChanged(SaveTarget& window)
{
    Document& document = window.sectionPane().document();
    const DocumentQuestion asking(document);
    Seams::MessageSpec spec;
    spec.icon = QMessageBox::Warning;
    spec.title = QStringLiteral("File Changed");
    spec.text = QStringLiteral("“%1” was changed by another program since you opened it.")
                    .arg(shownName(document.document));
    spec.explanation = QStringLiteral("Saving replaces those changes with this document. Save "
                                      "As... keeps both.");
    spec.buttons = {QStringLiteral("Cancel"), QStringLiteral("Save As..."),
                    QStringLiteral("Save Anyway")};
    spec.defaultButton = 0;
    spec.cancelButton = 0;
    switch (Seams::showMessage(window.sectionPane().window(), spec)) {
    case 1:
        return OverChanged::SaveAs;
    case 2:
        return OverChanged::SaveAnyway;
    default:
        return OverChanged::Cancel;
    }
}

// A name beside the file that says what it holds, within the bytes a name
// may take: "Story (auto-saved copy).qll", then "... copy 2" and on.
QString asideName(const QString& file, int n)
{
    const QFileInfo info(file);
    QString stem = info.fileName();
    if (stem.endsWith(QStringLiteral(".qll"), Qt::CaseInsensitive))
        stem.chop(4);
    const QString tail = (n == 1 ? QStringLiteral(" (auto-saved copy)")
                                 : QStringLiteral(" (auto-saved copy %1)").arg(n)) +
                         QStringLiteral(".qll");
    stem = FileNames::leftBytes(stem, longestName - FileNames::encode(tail).size());
    return info.path() + u'/' + stem + tail;
}

// The copy an automatic save writes to: the one it wrote before, while it is
// as that save left it, else a name no file has yet.
QString asideFile(const Document& document)
{
    if (!document.autosaveAside.isEmpty() &&
        (FileSystem::stamp(document.autosaveAside) == document.autosaveAsideStamp ||
         !FileSystem::exists(document.autosaveAside)))
        return document.autosaveAside;
    int n = 1;
    while (FileSystem::exists(asideName(document.document, n)))
        ++n;
    return asideName(document.document, n);
}

// An automatic save never writes over a file another program changed: it
// writes a copy beside it, says so once, and the document stays changed,
// for the user to save as they choose.
void saveAside(SaveTarget& window)
{
    Document& document = window.sectionPane().document();
    const QString aside = asideFile(document);
    if (!saveTheFile(window, aside).isEmpty())
        return;
    document.setModified(true);
    const bool told = document.autosaveAside == aside;
    document.autosaveAside = aside;
    document.autosaveAsideStamp = FileSystem::stamp(aside);
    if (told)
        return;
    Seams::MessageSpec spec;
    spec.icon = QMessageBox::Information;
    spec.text = QStringLiteral("“%1” was changed by another program since you opened it, so the "
                               "automatic save did not replace it.")
                    .arg(shownName(document.document));
    spec.explanation = QStringLiteral("Your changes are saved in “%1” beside it until you save "
                                      "the document yourself.")
                           .arg(shownName(aside));
    Seams::showMessage(window.sectionPane().window(), spec);
}

// Writes the document over its own file, asking first when another program
// changed that file; Save As may be chosen instead. Whether the document
// was saved, to its file or as the new one.
bool saveOverOwnFile(SaveTarget& window)
{
    Document& document = window.sectionPane().document();
    if (changedOnDisk(document)) {
        switch (askOverChanged(window)) {
        case OverChanged::Cancel:
            return false;
        case OverChanged::SaveAs:
            doSaveAs(window);
            return !document.isModified();
        case OverChanged::SaveAnyway:
            break;
        }
    }
    if (!saveTheFile(window, document.document).isEmpty())
        return false;
    document.setModified(false);
    noteWritten(document);
    return true;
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
    Document& document = pane.document();
    if (file.isEmpty() || !FileSystem::exists(file)) {
        Seams::MsgBox(QStringLiteral("Error: File Missing. Try Save As..."), pane.window());
        return;
    }
    if (!documentKinds::isSameFile(file, document.document)) {
        if (saveTheFile(window, file).isEmpty())
            document.setModified(false);
    } else if (window.autoSaving() && changedOnDisk(document)) {
        saveAside(window);
    } else {
        saveOverOwnFile(window);
    }
}

void doSaveAs(SaveTarget& window)
{
    Document& document = window.sectionPane().document();
    const QString proposed = document.document.isEmpty()
                                 ? window.sectionPane().title() + QStringLiteral(".qll")
                                 : document.document;
    QString chosen;
    {
        const DocumentQuestion asking(document);
        const QString asked = window.askSaveFile(proposed);
        chosen = withDocumentExtension(asked);
        if (chosen.isEmpty() || (chosen != asked && FileSystem::exists(chosen) &&
                                 !mayReplace(chosen, window.sectionPane().window())))
            return;
    }
    // That window would keep the text the file no longer holds, and close
    // without asking.
    if (window.shownElsewhere(chosen)) {
        Seams::Beep();
        Seams::MsgBox(QStringLiteral("Couldn't save as “%1”: it is open in another window. Close "
                                     "that window first, or choose another name.")
                          .arg(shownName(chosen)),
                      window.sectionPane().window());
        return;
    }
    if (!saveTheFile(window, chosen).isEmpty())
        return;
    document.document = FileSystem::absolute(chosen);
    window.setTitle(QFileInfo(document.document).fileName());
    document.setModified(false);
    noteWritten(document);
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
            keepOpen = !saveOverOwnFile(window);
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
    Document& document = pane.document();
    const QString& file = document.document;
    const QString folder = GlobalsModule::gAutoBackupLocation.isEmpty()
                               ? QFileInfo(file).absolutePath()
                               : GlobalsModule::gAutoBackupLocation;
    const QString target = GlobalsModule::returnBackupFile(folder, file);
    QString failure;
    if (target.isEmpty()) {
        failure = QStringLiteral("Couldn't back up the file: there is no folder “%1”.")
                      .arg(FileNames::shown(folder));
    } else {
        pane.showInfo(QStringLiteral("Automatically backing up the file..."));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QString reason = fileModule::copyFile(file, target);
        QApplication::restoreOverrideCursor();
        if (!reason.isEmpty())
            failure = QStringLiteral("Couldn't back up “%1” to “%2”: %3.")
                          .arg(shownName(file), FileNames::shown(target), reason);
        window.resetAutobackTimer();
    }
    // The line keeps saying it while it lasts; a message tells it once, so
    // backups never stop unseen nor interrupt the writer at every period.
    pane.showInfo(failure);
    // Kept before the message shows: a period that ends while it is open
    // finds it told.
    const QString told = std::exchange(document.backupFailure, failure);
    if (!failure.isEmpty() && failure != told) {
        Seams::Beep();
        Seams::MsgBox(failure, pane.window());
    }
}

bool mustWait(int typingTime)
{
    return Seams::ticks() - typingTime <= typingPause || fileModule::busy;
}

} // namespace docFileModule
