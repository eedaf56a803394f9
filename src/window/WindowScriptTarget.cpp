/*
 * Lets a script act on the front document window by forwarding each call to the window's pane,
 * list, section commands or save code. The source made by frontWindow() looks the window up and
 * sets the pointer that the other methods dereference unchecked, so a look-up has to succeed
 * before they are called. Section numbers count from 1, while list rows count from 0.
 */
#include "window/WindowScriptTarget.h"

#include "appvalues/AppServices.h"
#include "find/FindCommands.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "lifecycle/docFileModule.h"
#include "sections/SectionCommands.h"
#include "sections/SectionMenuCommands.h"
#include "settings/GlobalsModuleSettings.h"
#include "window/PaneUndo.h"
#include "window/SectionListBox.h"
#include "window/SectionListDrag.h"
#include "window/WindowSaveTarget.h"
#include "window/docWindow.h"

#include <QPointer>
#include <QTextCursor>

#include <memory>

ScriptTargetSource WindowScriptTarget::frontWindow()
{
    // One target re-pointed at each look-up, so a target in use stays valid.
    auto target = std::make_shared<WindowScriptTarget>();
    // The closure shares ownership of the target, so the pointer it returns is valid as long as
    // the source or a copy of it exists. Without an application or a front document window the
    // answer is null.
    return [target]() -> ScriptTarget* {
        AppServices* app = AppServices::current();
        target->window = app ? qobject_cast<docWindow*>(app->frontDocumentWindow()) : nullptr;
        return target->window ? target.get() : nullptr;
    };
}

Document& WindowScriptTarget::document()
{
    return window->doc();
}

QString WindowScriptTarget::currentSectionName()
{
    return window->topicsList->Text();
}

void WindowScriptTarget::storePane()
{
    // Reselecting the row stores the pane into its section.
    window->selectRow(window->topicsList->ListIndex());
}

void WindowScriptTarget::showSection(int n)
{
    // Section 1 is row 0; a number outside the list makes selectRow() clear the selection.
    window->selectRow(n - 1);
}

void WindowScriptTarget::typeText(const QString& text)
{
    window->wpText->setSelText(text);
}

void WindowScriptTarget::appendText(const QString& text)
{
    // A cursor of its own inserts at the end, so text selected in the pane is not replaced.
    QTextCursor end(window->wpText->document());
    end.movePosition(QTextCursor::End);
    end.insertText(EditField::toDocumentText(text));
}

QString WindowScriptTarget::selectedText()
{
    return window->wpText->SelText();
}

int WindowScriptTarget::selStart()
{
    return window->wpText->SelStart();
}

void WindowScriptTarget::setSelStart(int position)
{
    window->wpText->setSelStart(position);
}

int WindowScriptTarget::selLength()
{
    return window->wpText->SelLength();
}

void WindowScriptTarget::setSelLength(int length)
{
    window->wpText->setSelLength(length);
}

void WindowScriptTarget::setSectionText(int n, const QString& text)
{
    SectionCommands::replaceSectionText(window->sectionPane(), n, text);
}

void WindowScriptTarget::renameSection(int n, const QString& name)
{
    SectionCommands::doRenameSection2(window->doc(), n, name);
}

void WindowScriptTarget::insertSection(const QString& name, const QString& text)
{
    window->listDrag->addDroppedSection(name, text);
}

void WindowScriptTarget::rearrangeSections(const QStringList& names)
{
    // The names go over as one string joined by TAB, so A and B become A, TAB, B.
    SectionCommands::menuRearrangeSections2(window->sectionPane(), names.join(QLatin1Char('\t')),
                                            window->topicsList->Text());
}

void WindowScriptTarget::duplicateSection()
{
    window->sectionCommands().menuDuplicateSection();
}

void WindowScriptTarget::deleteSection()
{
    SectionCommands::delTopic(window->sectionPane());
}

void WindowScriptTarget::deleteAllSections()
{
    // Counting down keeps the remaining rows at their indexes: with three rows it selects 2, 1 and
    // 0. The row is selected first because delTopic() is given only the pane, not a row.
    for (int row = window->topicsList->ListCount() - 1; row >= 0; --row) {
        window->selectRow(row);
        SectionCommands::delTopic(window->sectionPane());
        Seams::doEvents();
    }
}

void WindowScriptTarget::replaceAll(const QString& findText, const QString& replaceText,
                                    bool caseSensitive, bool allSections)
{
    // The search takes its settings from these globals, which must be set before FindCommands
    // runs. They are not put back, so they keep the script's values afterwards.
    GlobalsModule::gFindLimit = !allSections;
    GlobalsModule::gFindPressed = QStringLiteral("Replace All");
    GlobalsModule::gFind = findText;
    GlobalsModule::gReplace = replaceText;
    GlobalsModule::gCaseSensitive = caseSensitive;
    FindCommands(window->sectionPane()).FindAndReplaceIt(false);
}

void WindowScriptTarget::save()
{
    WindowSaveTarget target(*window);
    docFileModule::doFileSave(target, window->document);
}

void WindowScriptTarget::markChanged()
{
    window->textHasChanged(true);
}

std::function<void()> WindowScriptTarget::holdUndo()
{
    // The snapshot is taken before the flag goes up. The earlier flag is kept so that holds can
    // nest: an inner release puts back true, and only the outer one puts back false.
    window->saveUndo();
    const bool held = window->paneUndo().doingUndo;
    window->paneUndo().doingUndo = true;
    // The QPointer turns null when the window is destroyed, so a release that comes late does
    // nothing.
    return [pane = QPointer<docWindow>(window), held] {
        if (pane)
            pane->paneUndo().doingUndo = held;
    };
}
