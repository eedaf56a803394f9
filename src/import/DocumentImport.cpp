/*
 * Turns outside files into sections of a pane's document, for two menu commands. Each command
 * keeps the chosen path in gImportFolder; importFile takes its path as an argument, but importDoc
 * reads it from there, so it must be set before that call. Both read through importModule, add
 * through addImportedSection and tell the user of problems once, at the end.
 */
#include "import/DocumentImport.h"

#include "document/Document.h"
#include "document/SectionPane.h"
#include "document/TextClass.h"
#include "editing/Bookmarks.h"
#include "framework/MenuTarget.h"
#include "framework/ProgressSink.h"
#include "framework/Seams.h"
#include "import/importModule.h"
#include "settings/GlobalsModuleSettings.h"

#include <QFileInfo>

namespace DocumentImport {
namespace {

// Adds the file's text as a section; answers what the user is to be told.
QString addImportedSection(SectionPane& pane, const QString& path,
                           const importModule::ImportedText& imported)
{
    if (!imported.read)
        return imported.problem;
    const QString baseName = GlobalsModule::removeFilenameExtension(QFileInfo(path).fileName());
    // An RTF file can give both a section and a message, so the problem is passed on although the
    // text went in. The tab setting further down does not touch its text.
    if (imported.kind == importModule::Kind::Rtf) {
        pane.addShownSection(baseName, imported.text);
        return imported.problem;
    }
    QString text = imported.text;
    // An empty file adds no section and is not reported.
    if (text.isEmpty())
        return QString();
    // The setting "<tab>" keeps tabs as they are; any other value replaces each tab, so four
    // spaces turn one tab into four spaces.
    if (GlobalsModule::gTabWidth != QStringLiteral("<tab>"))
        text.replace(QChar(9), GlobalsModule::gTabWidth);
    auto section = std::make_shared<TextClass>();
    section->text = text;
    Document& document = pane.document();
    // Named once it is in: it counts among the names taken, so that a file
    // named by its extension alone gets a numbered name, not a blank one.
    document.insertSection(document.ubound() + 1, std::move(section));
    // If the last section was 4, the new one went in at 5, and ubound() now gives 5.
    document.renameSection(document.ubound(), pane.freeSectionName(baseName));
    pane.markChanged();
    return QString();
}

} // namespace

// The handlers hold the pane by reference, so it must outlive them.
void addMenuHandlers(MenuTarget& target, SectionPane& pane)
{
    target.AddMenuHandler(QStringLiteral("ImportFile"), [&pane] { return ImportFile(pane); });
    target.AddMenuHandler(QStringLiteral("ImportFolder"), [&pane] { return ImportFolder(pane); });
}

bool ImportFile(SectionPane& pane)
{
    GlobalsModule::gImportFolder =
        Seams::getOpenFile(pane.window(), QStringLiteral("Import File"), importModule::fileFilter(),
                           Seams::besideDocument(pane.document().document));
    if (!GlobalsModule::gImportFolder.isEmpty())
        importFile(pane, GlobalsModule::gImportFolder);
    // importFile was given a reference to this very string, so it may be cleared only after that
    // call has returned.
    GlobalsModule::gImportFolder.clear();
    return true;
}

bool ImportFolder(SectionPane& pane)
{
    GlobalsModule::gImportFolder =
        Seams::getFolder(pane.window(), QStringLiteral("Import Folder"),
                         Seams::besideDocument(pane.document().document));
    if (!GlobalsModule::gImportFolder.isEmpty())
        importDoc(pane);
    return true;
}

void importFile(SectionPane& pane, const QString& path)
{
    if (path.isEmpty())
        return;
    const QString problem =
        addImportedSection(pane, path, importModule::readFile(path, pane.window()));
    importModule::tellProblems(problem.isEmpty() ? QStringList() : QStringList{problem},
                               pane.window());
}

void importDoc(SectionPane& pane)
{
    if (!GlobalsModule::gImportFolder.isEmpty()) {
        const QFileInfoList entries = importModule::folderEntries(GlobalsModule::gImportFolder);
        QStringList problems;
        if (!entries.isEmpty()) {
            ProgressSink& progress = ProgressSink::current();
            progress.startProgress(QStringLiteral("Importing files..."), QString(),
                                   int(entries.size()));
            for (const QFileInfo& entry : entries) {
                // Hidden entries, and folders other than RTF packages, are passed over without a
                // message, and so are files whose kind is Unsuitable.
                if (importModule::isCandidate(entry)) {
                    const importModule::ImportedText imported =
                        importModule::readFile(entry.filePath(), pane.window());
                    if (imported.kind != importModule::Kind::Unsuitable) {
                        progress.updateProgress(
                            QStringLiteral("Importing file \"%1\"...").arg(entry.fileName()), 1);
                        const QString problem =
                            addImportedSection(pane, entry.filePath(), imported);
                        if (!problem.isEmpty())
                            problems.append(problem);
                    }
                }
                Seams::doEvents();
            }
            progress.stopProgress();
        }
        GlobalsModule::gImportFolder.clear();
        // The problems are shown together once the progress has stopped, in one box for the whole
        // folder instead of one for each file.
        importModule::tellProblems(problems, pane.window());
    }
    // This runs even when gImportFolder was empty and nothing was imported.
    Bookmarks::buildNamedBookmarks(pane);
}

} // namespace DocumentImport
