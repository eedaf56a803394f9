// What the palette's buttons, contextual menu, double click and keys do.
#include "scripteditor/scriptPalette.h"

#include "appvalues/AppServices.h"
#include "appvalues/gorvLibrary.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "scripteditor/scriptEditorModule.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QUrl>

namespace {

// updateList leaves a folder of this name out of the list, so the two spellings must stay the
// same.
const QString hiddenFolderName = QStringLiteral("Unused Scripts");

bool isLibrary(const QString& name)
{
    return TextEquals(name, QStringLiteral("library.qsc"));
}

// A name that stays one item of the same folder: no separator, no "." or "..".
bool canBearName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

} // namespace

// Carries out a command by its caption, for the buttons and the contextual menu alike. The
// captions built in scriptLB_ConstructContextualMenu and tinyButton_Action must match the names
// tested here; an unknown name does nothing.
void scriptPalette::doCommand(const QString& name)
{
    const QFileInfo item(selectedItem());
    const bool selected = !scriptLB->selectedItems().isEmpty();
    if (TextEquals(name, QStringLiteral("Run Script"))) {
        // current() has to exist by now: without a front document the buttons are off and the menu
        // stays empty.
        if (selected && item.isFile() && !isLibrary(item.fileName()))
            AppServices::current()->runScript(item.fileName(),
                                              gorvLibrary::readText(item.filePath()));
        else
            Seams::Beep();
    } else if (TextEquals(name, QStringLiteral("Show on Disk"))) {
        const QString scripts = scriptModule::scriptsLocation();
        if (QFileInfo(scripts).isDir())
            Seams::openUrl(QUrl::fromLocalFile(scripts));
    } else if (TextEquals(name, QStringLiteral("Rename Script")) ||
               TextEquals(name, QStringLiteral("Rename Folder"))) {
        renameScript();
    } else if (TextEquals(name, QStringLiteral("Duplicate Script"))) {
        if (selected && item.isFile()) {
            // The target name is free when it is chosen, and QFile::copy does not overwrite. The
            // rebuild then lists the copy if it belongs there.
            QFile::copy(item.filePath(), returnUniqueFile(item.filePath()));
            updateList();
        }
    } else if (TextEquals(name, QStringLiteral("Hide Script"))) {
        const QString scripts = scriptModule::scriptsLocation();
        if (!selected || !QFileInfo(scripts).isDir())
            return;
        const QString hidden = QDir(scripts).filePath(hiddenFolderName);
        // The folder for hidden scripts is made when the first script is hidden.
        if (!QFileInfo::exists(hidden))
            QDir(scripts).mkdir(hiddenFolderName);
        if (item.exists()) {
            // A rename never replaces an item of the same name there.
            QDir().rename(item.filePath(), QDir(hidden).filePath(item.fileName()));
            delete scriptLB->selectedItems().first();
        }
    } else if (TextEquals(name, QStringLiteral("New Script"))) {
        scriptModule::NewDocument();
    } else if (TextEquals(name, QStringLiteral("Edit Script"))) {
        // The row's own object is passed, since a new one for the same path would not be matched
        // to the open window.
        if (selected && item.isFile())
            scriptModule::openTheFile(rowFile(selectedRow()));
    }
}

// Finds a free name beside the file by counting up from 1: "Sort.qsc" gives "Sort1.qsc", or
// "Sort2.qsc" if that exists. A number already in the name stays, so "Sort1.qsc" gives
// "Sort11.qsc".
QString scriptPalette::returnUniqueFile(const QString& file)
{
    const QFileInfo info(file);
    const QString base = QString(info.fileName())
                             .remove(QRegularExpression(QStringLiteral("\\.qsc"),
                                                        QRegularExpression::CaseInsensitiveOption));
    const QDir folder = info.dir();
    int n = 1;
    QString candidate = folder.filePath(base + QString::number(n) + QStringLiteral(".qsc"));
    while (QFileInfo::exists(candidate)) {
        ++n;
        candidate = folder.filePath(base + QString::number(n) + QStringLiteral(".qsc"));
        Seams::doEvents();
    }
    return candidate;
}

void scriptPalette::renameScript()
{
    const QList<QTreeWidgetItem*> selected = scriptLB->selectedItems();
    if (selected.isEmpty() || !QFileInfo::exists(selectedItem()))
        return;
    // Set before the editor opens: the closeEditor handler needs the row, and eventFilter ignores
    // Return while it is set. The file itself is renamed later, in scriptLB_CellAction.
    m_renaming = selected.first();
    scriptLB->editItem(m_renaming, 0);
}

void scriptPalette::scriptLB_CellAction(QTreeWidgetItem* row)
{
    // The row's text already holds the new name, while its stored item still has the old path; the
    // rename works from this difference.
    const QFileInfo item(rowPath(row));
    if (!item.exists() || isLibrary(item.fileName()))
        return;
    const QString newName = row->text(0);
    // An edit that was cancelled or changed nothing ends here without a beep.
    if (TextEquals(newName, item.fileName()))
        return;
    const QString renamed = item.dir().filePath(newName);
    // The tests run from left to right, so the disk is touched only for a usable name that is
    // still free. A typed "a/b" would otherwise move the item into another folder.
    if (canBearName(newName) && !QFileInfo::exists(renamed) &&
        QDir().rename(item.filePath(), renamed)) {
        // The stored file is const and keeps the old path, so the row gets a new object for the
        // new one.
        row->setData(0, itemRole,
                     QVariant::fromValue(ScriptFile(std::make_shared<QFileInfo>(renamed))));
        return;
    }
    Seams::Beep();
    // After a refused or failed rename the row shows the name the file still has.
    row->setText(0, item.fileName());
}

bool scriptPalette::scriptLB_ConstructContextualMenu(QMenu* menu)
{
    const auto add = [menu](const QStringList& captions) {
        for (const QString& caption : captions) {
            if (caption == QLatin1String("-")) {
                menu->addSeparator();
                continue;
            }
            menu->addAction(caption);
        }
    };
    // The menu is left empty, and showContextualMenu then does not open it.
    if (!hasFrontDocument())
        return true;
    // An item that has gone from disk is neither file nor folder and is offered only Show on Disk.
    const QFileInfo item(selectedItem());
    if (scriptLB->selectedItems().isEmpty())
        add({"New Script", "-", "Show on Disk"});
    else if (item.isFile() && isLibrary(item.fileName()))
        add({"Edit Script", "-", "Show on Disk"});
    else if (item.isFile())
        add({"Run Script", "-", "New Script", "Edit Script", "Rename Script", "Duplicate Script",
             "Hide Script", "-", "Show on Disk"});
    else if (item.isDir())
        add({"Rename Folder", "-", "Show on Disk"});
    else
        add({"-", "Show on Disk"});
    return true;
}

void scriptPalette::showContextualMenu(const QPoint& at)
{
    QMenu menu(this);
    scriptLB_ConstructContextualMenu(&menu);
    if (menu.isEmpty())
        return;
    // The position is relative to the viewport, not to the list with its frame. exec returns null
    // when the menu is dismissed.
    if (QAction* chosen = menu.exec(scriptLB->viewport()->mapToGlobal(at)))
        scriptLB_ContextualMenuAction(chosen->text());
}

bool scriptPalette::scriptLB_ContextualMenuAction(const QString& caption)
{
    doCommand(caption);
    return true;
}

void scriptPalette::scriptLB_DoubleClick()
{
    // An empty path and a folder both fail this test, so a double click opens scripts only. Unlike
    // the Edit button it does not ask for a front document.
    if (QFileInfo(selectedItem()).isFile())
        scriptModule::openTheFile(rowFile(selectedRow()));
}

bool scriptPalette::scriptLB_KeyDown(const QString& key)
{
    const QList<QTreeWidgetItem*> selected = scriptLB->selectedItems();
    // Return starts a rename, except on the library script, whose name has to stay.
    if (key == QString(QChar(13)) && !selected.isEmpty() && !isLibrary(selected.first()->text(0)))
        renameScript();
    return false;
}

void scriptPalette::tinyButton_Action(int index)
{
    // In the order of the tinyButton list: index 3 is Hide Script and index 4 is Run Script,
    // although Run is shown first.
    static const QStringList commands = {"New Script", "Edit Script", "Duplicate Script",
                                         "Hide Script", "Run Script"};
    if (index >= 0 && index < commands.size())
        doCommand(commands[index]);
}
