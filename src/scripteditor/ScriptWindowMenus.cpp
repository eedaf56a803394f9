/*
 * Connects the shared menu bar with this window: handlers act on its editor and on the settings in
 * scriptModule, and two methods bring the items' state up to date. Items are found by name, and
 * those of a group also by index. The settings belong to no single window, so a handler that
 * changes one refreshes all windows. Because the bar is shared, enabled states, check marks and
 * the comment caption have to be set again for the window they are to describe.
 */
#include "scripteditor/ScriptWindow.h"

#include "codeeditor/control/CodeEditField.h"
#include "framework/MenuItem.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "scripteditor/FindWindow.h"
#include "scripteditor/ScriptMenuBar.h"
#include "scripteditor/qscFileTypes.h"

#include <QRegularExpression>

// A negative index asks for the item by name alone, any other for that member of a group. Callers
// check the result for null.
MenuItem* ScriptWindow::menuItem(const QString& name, int index) const
{
    ScriptMenuBar* bar = ScriptMenuBar::instance();
    return index < 0 ? bar->Lookup(name) : bar->Lookup(name, index);
}

void ScriptWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("EditRedo"), [this] {
        TestField->Redo();
        return true;
    });
    AddMenuHandler(QStringLiteral("EditUndo"), [this] {
        TestField->Undo();
        return true;
    });
    AddMenuHandler(QStringLiteral("FileSave"), [this] { return save(); });
    AddMenuHandler(QStringLiteral("FindFind"), [] {
        // An open Find window may lie behind others, so it is raised and activated as well as
        // shown.
        FindWindow::instance()->show();
        FindWindow::instance()->raise();
        FindWindow::instance()->activateWindow();
        return true;
    });
    AddMenuHandler(QStringLiteral("FindFindNext"), [] {
        FindWindow::findNext();
        return true;
    });
    AddMenuHandler(QStringLiteral("FindReplace"), [] {
        FindWindow::replace();
        return true;
    });
    AddMenuHandler(QStringLiteral("FindReplaceFindNext"), [] {
        FindWindow::replaceAndFind();
        return true;
    });
    AddMenuHandler(QStringLiteral("FileSaveAs"), [this] { return saveAs(); });
    AddMenuHandler(QStringLiteral("EditComment"), [this] { return _EditComment_Action(); });
    AddMenuHandler(QStringLiteral("FileClose"), [this] {
        // The close event goes to closeEvent, which can refuse it, so the window may still be open
        // afterwards.
        close();
        return false;
    });
    AddMenuHandler(QStringLiteral("SettingsAlternateLineHighlight"),
                   [this] { return settingsSwitch(scriptModule::alternateLineHighlight); });
    AddMenuHandler(QStringLiteral("SettingsCurrentLineHighlight"),
                   [this] { return settingsSwitch(scriptModule::currentLineHighlight); });
    AddMenuHandler(QStringLiteral("SettingsShowInvisibles"),
                   [this] { return settingsSwitch(scriptModule::showInvisibles); });
    AddMenuHandler(QStringLiteral("FileNewWindow"), [] {
        scriptModule::NewDocument();
        return true;
    });
    AddMenuHandler(QStringLiteral("FileOpenFile"), [this] {
        const QString path =
            Seams::getOpenFile(this, QStringLiteral("Open Script"), qscFileTypes::chooserFilter(),
                               document ? document->absolutePath() : QString());
        if (path.isEmpty())
            return true;
        return scriptModule::openTheFile(std::make_shared<const QFileInfo>(path));
    });
    AddMenuHandler(QStringLiteral("ScriptTextSize"), [this](int index) {
        if (MenuItem* item = menuItem(QStringLiteral("ScriptTextSize"), index)) {
            // The caption is the value: 12 sets size 12, so these items must carry bare numbers.
            // toInt gives 0 for other text.
            scriptModule::fontSize = item->Caption().toInt();
            scriptModule::refreshAllWindows();
        }
        return true;
    });
    AddMenuHandler(QStringLiteral("ScriptFontMenuItem"), [this](int index) {
        if (MenuItem* item = menuItem(QStringLiteral("ScriptFontMenuItem"), index)) {
            // The caption is stored as the font name and compared with it again in
            // EnableMenuItems, so it must be the plain name.
            scriptModule::fontName = item->Caption();
            scriptModule::refreshAllWindows();
        }
        return true;
    });
    AddMenuHandler(QStringLiteral("EditIndentRight"), [this] {
        // The argument means left, so false shifts right.
        indentLeftOrRight(false);
        return true;
    });
    AddMenuHandler(QStringLiteral("EditIndentLeft"), [this] {
        indentLeftOrRight(true);
        return true;
    });
}

bool ScriptWindow::settingsSwitch(bool& flag)
{
    // The flag changes before the refresh, so the windows are refreshed with the new value.
    flag = !flag;
    scriptModule::refreshAllWindows();
    return true;
}

void ScriptWindow::EnableMenuItems()
{
    auto enable = [this](const char* name, bool on) {
        if (MenuItem* item = menuItem(QString::fromLatin1(name)))
            item->setEnabled(on);
    };
    auto check = [this](const char* name, bool on) {
        if (MenuItem* item = menuItem(QString::fromLatin1(name)))
            item->setChecked(on);
    };
    enable("EditUndo", TestField->CanUndo());
    enable("EditRedo", TestField->CanRedo());
    enable("EditIndentLeft", true);
    enable("EditIndentRight", true);
    // An untitled script can be saved even without changes, because save then asks for a file.
    enable("FileSave", TestField->IsDirty() || !document);
    enable("FileSaveAs", true);
    enable("FileClose", true);
    check("SettingsCurrentLineHighlight", scriptModule::currentLineHighlight);
    check("SettingsAlternateLineHighlight", scriptModule::alternateLineHighlight);
    check("SettingsShowInvisibles", scriptModule::showInvisibles);
    if (scriptModule::frontmostWindow()) {
        for (const char* name : {"SettingsCurrentLineHighlight", "SettingsAlternateLineHighlight",
                                 "SettingsShowInvisibles", "SettingsFont", "SettingsTextSize"})
            enable(name, true);
    }
    // Each member is compared with the current setting, so the check mark leaves the old choice
    // when another is made.
    ScriptMenuBar* bar = ScriptMenuBar::instance();
    for (MenuItem* member : bar->members(QStringLiteral("ScriptFontMenuItem"))) {
        member->setChecked(TextEquals(member->Caption(), scriptModule::fontName));
        member->setEnabled(true);
    }
    for (MenuItem* member : bar->members(QStringLiteral("ScriptTextSize"))) {
        member->setChecked(member->Caption().toInt() == scriptModule::fontSize);
        member->setEnabled(true);
    }
}

void ScriptWindow::TestField_EnableMenuItems()
{
    MenuItem* comment = menuItem(QStringLiteral("EditComment"));
    if (!comment)
        return;
    const int line = TestField->LineNumAtCharPos(TestField->SelStart());
    // Finds a mark at the start of a later line in the selection. The first line has no line break
    // before it there, so GetLine tests it separately.
    static const QRegularExpression markedLine(QStringLiteral("[\\r\\n]'"));
    const bool uncomment =
        TestField->GetLine(line).startsWith(u'\'') || TestField->SelText().contains(markedLine);
    // Both captions keep M as their access key.
    comment->setText(uncomment ? QStringLiteral("Unco&mment") : QStringLiteral("Co&mment"));
}
