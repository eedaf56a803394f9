// The document window's import of files and folders as new sections.
#include "document/docWindow.h"
#include "editing/Bookmarks.h"

#include "app/App.h"
#include "app/GlobalsModule.h"
#include "app/progressWindow.h"
#include "document/SectionListBox.h"
#include "document/TextClass.h"
#include "export/importModule.h"
#include "framework/Seams.h"

#include <QFileInfo>

// The global holds the chosen file's path only while the import runs. It is cleared on the way
// out, whether the dialog was cancelled or the import failed, because importDoc reads the same
// global as a folder.
bool docWindow::_ImportFile_Action()
{
    GlobalsModule::gImportFolder =
        Seams::getOpenFile(this, QStringLiteral("Import File"), importModule::fileFilter(),
                           Seams::besideDocument(document));
    if (!GlobalsModule::gImportFolder.isEmpty())
        importFile(GlobalsModule::gImportFolder);
    GlobalsModule::gImportFolder.clear();
    return true;
}

// Unlike a file, the folder is not passed on: importDoc reads it from the global and clears it
// there. A cancelled dialog leaves it empty already.
bool docWindow::_ImportFolder_Action()
{
    GlobalsModule::gImportFolder =
        Seams::getFolder(this, QStringLiteral("Import Folder"), Seams::besideDocument(document));
    if (!GlobalsModule::gImportFolder.isEmpty())
        importDoc();
    return true;
}

// Imports one file as at most one new section: RTF after the selected
// section and selected, anything else at the end without changing the pane.
void docWindow::importFile(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString problem = addImportedSection(path, importModule::readFile(path, this));
    importModule::tellProblems(problem.isEmpty() ? QStringList() : QStringList{problem}, this);
}

// Answers what the user is to be told about the file.
QString docWindow::addImportedSection(const QString& path,
                                      const importModule::ImportedText& imported)
{
    // A file that could not be read adds nothing; its problem is the whole result.
    if (!imported.read)
        return imported.problem;
    const QString baseName = GlobalsModule::removeFilenameExtension(QFileInfo(path).fileName());
    // RTF leaves here before the empty-text and tab steps, so neither applies to it. Its problem
    // is still returned, since a file that was read can carry one too.
    if (imported.kind == importModule::Kind::Rtf) {
        addDroppedSection(baseName, imported.text);
        return imported.problem;
    }
    QString text = imported.text;
    // An empty file adds no section and reports nothing.
    if (text.isEmpty())
        return QString();
    // The value "<tab>" means that tabs stay. With a value of two blanks, each tab in the text
    // becomes two blanks.
    if (GlobalsModule::gTabWidth != QStringLiteral("<tab>"))
        text.replace(QChar(9), GlobalsModule::gTabWidth);
    auto section = std::make_shared<TextClass>();
    theText.append(section);
    section->name = App()->checkNameMatch(this, baseName);
    section->text = text;
    // The row is added after the section joined theText, and once its final name is known, so the
    // list shows the name that checkNameMatch settled on.
    topicsList->AddRow(section->name);
    textHasChanged(true);
    return QString();
}

void docWindow::importDoc()
{
    if (!GlobalsModule::gImportFolder.isEmpty()) {
        const QFileInfoList entries = importModule::folderEntries(GlobalsModule::gImportFolder);
        QStringList problems;
        if (!entries.isEmpty()) {
            progressWindow()->startProgress(QStringLiteral("Importing files..."), QString(),
                                            int(entries.size()));
            for (const QFileInfo& entry : entries) {
                if (importModule::isCandidate(entry)) {
                    const importModule::ImportedText imported =
                        importModule::readFile(entry.filePath(), this);
                    // Unsuitable files are passed over without a message, whereas a file of
                    // another kind that could not be read goes on, so that its problem is
                    // collected.
                    if (imported.kind != importModule::Kind::Unsuitable) {
                        progressWindow()->updateProgress(
                            QStringLiteral("Importing file \"%1\"...").arg(entry.fileName()), 1);
                        const QString problem = addImportedSection(entry.filePath(), imported);
                        if (!problem.isEmpty())
                            problems.append(problem);
                    }
                }
                // Events are handled after every entry, skipped ones included, so a folder full of
                // other files does not block the window.
                Seams::doEvents();
            }
            progressWindow()->stopProgress();
        }
        GlobalsModule::gImportFolder.clear();
        // Problems are gathered during the loop and told together once the progress has stopped,
        // instead of interrupting at each file.
        importModule::tellProblems(problems, this);
    }
    Bookmarks::buildNamedBookmarks(sectionPane());
}
