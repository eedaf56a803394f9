/*
 * Connects one window's editing menu commands to its section pane. The add helpers register
 * lambdas on the MenuTarget; when the user picks a command, its lambda works on the pane directly
 * or hands it to the module that does the editing. Commands that need an answer go through the
 * Questions callbacks first. A separate enabler reads the pane and its document afresh on each
 * call to decide which items are available. The lambdas hold the pane by reference, so it must
 * outlive the handlers.
 */
#include "editing/EditingMenu.h"

#include "document/Document.h"
#include "document/SectionPane.h"
#include "editing/AttributesClass.h"
#include "editing/CharacterStyles.h"
#include "editing/EditingKeys.h"
#include "editing/Lookups.h"
#include "editing/PaneEdits.h"
#include "framework/EditField.h"
#include "framework/MenuBar.h"
#include "framework/MenuItem.h"
#include "framework/MenuTarget.h"
#include "framework/Seams.h"
#include "settings/GlobalsModuleSettings.h"

#include <QApplication>
#include <QLineEdit>

#include <memory>

namespace EditingMenu {

namespace {

// The pane's Edit commands act only while no other text control of the
// window has the focus.
bool paneHasFocus(SectionPane& pane)
{
    QWidget* focus = QApplication::focusWidget();
    // Besides the pane itself, this is true with no focus at all, with the focus in another
    // window, and with it on a widget that is no text control, such as a button.
    return !focus || focus == &pane.pane() || focus->window() != pane.window() ||
           !(qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus));
}

// A copy from the pane keeps its styled text until the program is
// deactivated, when it goes on the clipboard as RTF for other programs.
void keepCopyForClipboard(const EditField& pane)
{
    // The kept text and its style are set or dropped together, so they always come from the same
    // copy; with nothing selected both are emptied.
    if (pane.SelLength() == 0) {
        GlobalsModule::gLastCopyText.clear();
        GlobalsModule::gLastCopyStyle.reset();
        return;
    }
    GlobalsModule::gLastCopyText = pane.SelText();
    GlobalsModule::gLastCopyStyle = std::make_shared<StyledText>(pane.SelStyledText());
}

// Type > Set All Default: asks before it would touch every section.
bool typeSetAllDefault(SectionPane& pane, const Questions& questions)
{
    // Holding Option skips the question; otherwise a refusal returns false before any section is
    // shown.
    bool ok = Seams::optionKey();
    if (!ok)
        ok = questions.confirm(
            QStringLiteral("This option will set ALL the text in ALL Sections of your "
                           "document to the font and style settings within stylesheet '") +
            pane.document().defaultStyle +
            QStringLiteral("'. There is no undo.  Is this what you really want to do?"));
    if (!ok)
        return false;
    const int shown = pane.shownSection();
    pane.showSection(shown);
    pane.showSection(0);
    // The window has no default style, so nothing is set.
    Seams::Beep();
    Seams::MsgBox(QStringLiteral("You must have a Default Style specified to use this feature. "
                                 "Set the Default Style in the Stylesheet Palette when you edit a "
                                 "style."),
                  pane.window());
    pane.showSection(shown);
    return true;
}

void addClipboardCommands(MenuTarget& target, SectionPane& pane)
{
    // The lambda copies only the pointer `name`, which stays valid after the loop because it
    // points at a string literal. The handler itself alters no text: it saves undo and marks the
    // change, and for Cut it first keeps a copy of the selection.
    for (const char* name : {"EditCut", "EditPaste", "EditClear"})
        target.AddMenuAction(QString::fromLatin1(name), [&pane, name] {
            if (!paneHasFocus(pane))
                return;
            if (qstrcmp(name, "EditCut") == 0)
                keepCopyForClipboard(pane.pane());
            pane.saveUndo();
            pane.markChanged();
        });
    target.AddMenuAction(QStringLiteral("EditCopy"), [&pane] {
        if (paneHasFocus(pane))
            keepCopyForClipboard(pane.pane());
    });
}

void addInsertions(MenuTarget& target, SectionPane& pane, const Questions& questions)
{
    // An insertion needs a section to land in: with none shown the pane is
    // blank, and what went into it would be lost.
    auto inserting = [&target, &pane](const char* name, std::function<void()> action) {
        // The stored lambda runs long after this helper has returned, so it takes its own copy of
        // `action`. The section is tested when the command is picked, not when the handler is
        // added.
        target.AddMenuAction(QString::fromLatin1(name), [&pane, action] {
            if (pane.shownSection() != 0)
                action();
        });
    };
    inserting("InsertBookmark",
              [&pane, ask = questions.askBookmarkName] { Bookmarks::insertBookmark(pane, ask); });
    for (const auto& [name, code] :
         {std::pair{"InsertPageBreak", "<N>"}, {"InsertCenterTag", "<C>"}})
        inserting(name, [&pane, code = QString::fromLatin1(code)] {
            pane.saveUndo();
            PaneEdits::insertAtCaret(pane.pane(), code);
        });
    target.AddMenuAction(QStringLiteral("InsertLink"),
                         [&pane, ask = questions.askLinkTag] { Links::insertLink(pane, ask); });
}

void addBookmarkCommands(MenuTarget& target, SectionPane& pane)
{
    target.AddGroupAction(QStringLiteral("bookmarkMenuItem"), [&pane](int index) {
        const QStringList& names = pane.document().namedBookmarks;
        // Bookmarks count from 1 and slot 0 is not offered: with a list of size 3, indexes 1 and 2
        // pass while 0 and 3 are ignored.
        if (index >= 1 && index < names.size())
            Bookmarks::bookmarkMenuItem_Action(pane, names[index]);
    });
    target.AddMenuAction(QStringLiteral("JumptoBookmark"), [&pane] {
        if (!Bookmarks::findNextBookmark(pane))
            Seams::Beep();
    });
    target.AddMenuAction(QStringLiteral("ClearSectionBookmarks"),
                         [&pane] { Bookmarks::clearSectionBookmarks(pane); });
    target.AddMenuAction(QStringLiteral("ClearAllBookmarks"),
                         [&pane] { Bookmarks::clearAllBookmarks(pane); });
    target.AddMenuAction(QStringLiteral("UtilitiesRescan"),
                         [&pane] { Bookmarks::buildNamedBookmarks(pane); });
}

void addTypeCommands(MenuTarget& target, SectionPane& pane, const Questions& questions)
{
    // No font or size is set in these handlers: they save undo, mark the change and refresh the
    // status.
    for (const char* name : {"TypeFontFont", "TypeSizeSize"})
        target.AddMenuAction(QString::fromLatin1(name), [&pane] {
            pane.saveUndo();
            pane.markChanged();
            pane.updateStatus();
        });
    const QList<std::pair<const char*, CharacterStyles::Style>> styles = {
        {"StylePlain", CharacterStyles::Plain},
        {"StyleBold", CharacterStyles::Bold},
        {"StyleItalic", CharacterStyles::Italic},
        {"StyleUnderline", CharacterStyles::Underline}};
    for (const auto& [name, style] : styles)
        target.AddMenuAction(QString::fromLatin1(name), [&pane, style] {
            CharacterStyles::applyStyle(pane.pane(), style);
            pane.markChanged();
            pane.updateStatus();
        });
    target.AddMenuAction(QStringLiteral("TypeSizeOther"), [&pane, ask = questions.askTextSize] {
        // The question comes before anything is recorded, so Cancel leaves neither saved undo nor
        // a change mark.
        const std::optional<int> size = ask(CharacterStyles::selectionTextSize(pane.pane()));
        if (!size)
            return;
        pane.saveUndo();
        pane.markChanged();
        CharacterStyles::setSize(pane.pane(), *size);
    });
    // `questions` is captured by value, as the caller's struct may be gone by the time the command
    // runs.
    target.AddMenuHandler(QStringLiteral("TypeSetAllDefault"),
                          [&pane, questions] { return typeSetAllDefault(pane, questions); });
    // The attributes copied last, for this window's Paste Attributes.
    auto copied = std::make_shared<AttributesClass>();
    // Both lambdas share ownership of one object, so it lives as long as either handler. Until the
    // first copy it holds a default-constructed AttributesClass.
    target.AddMenuAction(QStringLiteral("EditCopyAttributes"), [&pane, copied] {
        *copied = CharacterStyles::copyAttributes(pane.pane());
    });
    target.AddMenuAction(QStringLiteral("EditPasteAttributes"), [&pane, copied] {
        CharacterStyles::pasteAttributes(pane.pane(), *copied);
    });
}

void enableItems(MenuTarget& target, SectionPane& pane)
{
    MenuBar* bar = MenuBar::current();
    if (!bar)
        return;
    auto enable = [&target](const char* name, bool condition) {
        target.EnableIfHandled(QString::fromLatin1(name), condition);
    };
    // The text read last while it still holds: enabling runs at every
    // shortcut, which must not copy a long section each time.
    const QString text = pane.paneText();
    const int start = pane.pane().SelStart();
    const int length = pane.pane().SelLength();
    const bool hasText = !text.isEmpty();
    const bool selected = pane.shownSection() != 0;
    const QChar before = start > 0 ? text.at(start - 1) : QChar();
    // A preceding `>` counts as a line start so that one code can follow another. In "ab", a
    // carriage return and "cd", caret 3 has the return before it and qualifies, while caret 4 has
    // `c` and does not; the caret right after "<N>" qualifies too.
    const bool lineStart = start == 0 || before == QChar(13) || before == QLatin1Char('>');
    const int bookmarks = pane.document().bookmarkCount();

    enable("EditTwiddle", selected && text.size() > 1);
    // Off once the selection covers the whole text: of 10 characters, 9 selected still enable it.
    enable("EditSelectAll", hasText && length < text.size());
    Lookups::enableSpeakText(*bar, hasText &&
                                       target.HasMenuHandler(QStringLiteral("UtilitiesSpeakText")));
    enable("UtilitiesLookupDefinition", length > 0);
    enable("UtilitiesLookupSynonym", length > 0);
    enable("InsertBookmark", selected);
    enable("JumptoBookmark", true);
    enable("UtilitiesRescan", true);
    enable("ClearSectionBookmarks", selected && bookmarks > 0);
    enable("ClearAllBookmarks", bookmarks > 0);
    enable("InsertPageBreak", selected && lineStart);
    enable("InsertCenterTag", selected && lineStart);
    enable("InsertLink", selected && hasText);
    // With no section shown, this function leaves the bookmark submenu and its group as they were.
    if (selected) {
        // Open even when empty: its greyed placeholder says so.
        if (MenuItem* submenu = bar->Lookup(QStringLiteral("UtilitiesBookmarks")))
            submenu->setEnabled(true);
        bar->showGroup(QStringLiteral("bookmarkMenuItem"), pane.document().namedBookmarks);
        enable("bookmarkMenuItem", bookmarks > 0);
    }
}

} // namespace

// The enabler keeps `target` by reference as well as the pane, because it looks up handlers each
// time it runs. Both must therefore stay alive for as long as it can be called.
void addMenuHandlers(MenuTarget& target, SectionPane& pane, const Questions& questions)
{
    target.AddMenuAction(QStringLiteral("EditTwiddle"), [&pane] { EditingKeys::twiddle(pane); });
    target.AddMenuAction(QStringLiteral("EditSelectAll"),
                         [&pane] { PaneEdits::selectAll(pane.pane()); });
    addClipboardCommands(target, pane);
    addInsertions(target, pane, questions);
    addBookmarkCommands(target, pane);
    target.AddMenuAction(QStringLiteral("UtilitiesSpeakText"),
                         [&pane] { Lookups::speakText(pane.pane()); });
    target.AddMenuAction(QStringLiteral("UtilitiesLookupDefinition"),
                         [&pane] { Lookups::lookupDef(pane.pane().SelText()); });
    target.AddMenuAction(QStringLiteral("UtilitiesLookupSynonym"),
                         [&pane] { Lookups::lookupSyn(pane.pane().SelText()); });
    addTypeCommands(target, pane, questions);
    target.AddMenuEnabler([&target, &pane] { enableItems(target, pane); });
}

} // namespace EditingMenu
