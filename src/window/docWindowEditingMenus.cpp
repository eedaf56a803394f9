// The editing commands' menu handlers and their enabling.
#include "window/docWindow.h"

#include "appvalues/AppServices.h"
#include "conversions/CaseAndParagraphs.h"
#include "conversions/ConversionCommands.h"
#include "conversions/TableOfContents.h"
#include "dialogs/ConfirmDialog.h"
#include "dialogs/FontSizeDialog.h"
#include "dialogs/InsertLinkDialog.h"
#include "dialogs/NameBookmarkDialog.h"
#include "dialogs/editGlossaryWindow.h"
#include "editing/Bookmarks.h"
#include "editing/CharacterStyles.h"
#include "editing/EditingKeys.h"
#include "editing/Links.h"
#include "editing/Lookups.h"
#include "editing/PaneEdits.h"
#include "find/FindCommands.h"
#include "framework/EditField.h"
#include "framework/MenuBar.h"
#include "framework/Seams.h"
#include "glossary/Glossary.h"
#include "glossary/glossaryObjectClass.h"
#include "settings/GlobalsModuleSettings.h"
#include "spelling/SpellingCommands.h"
#include "stats/StatusLine.h"
#include "window/PaneText.h"
#include "window/PaneUndo.h"
#include "window/SectionListBox.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// Shows captions[1..] as the members 1.. of an item group, with member 0 (the
// placeholder) only while there are none.
void syncGroup(MenuBar& bar, const QString& group, const QStringList& captions)
{
    // Existing members are recaptioned or closed first, and then clones are made for the captions
    // left over. The position in captions is the item's index, which the group's handler later
    // receives, so the two must stay in step.
    QList<MenuItem*> members = bar.members(group);
    int shown = 0;
    for (MenuItem* item : members) {
        if (item->Index() == 0) {
            // A list of one caption holds just the unused element 0, so there is nothing to show
            // but the placeholder.
            item->setVisible(captions.size() <= 1);
            continue;
        }
        if (item->Index() < captions.size()) {
            item->setCaption(captions[item->Index()]);
            item->setEnabled(true);
            shown = std::max(shown, item->Index());
        } else {
            bar.Close(item);
        }
    }
    // shown is the highest index that kept its item. With captions for 1 to 3 and only members 0
    // and 1 present, shown is 1 and mid(2) yields the captions for 2 and 3. With fewer captions
    // than members, mid gives an empty list and nothing is cloned.
    for (MenuItem* item : bar.InstallClones(group, captions.mid(shown + 1)))
        item->setEnabled(true);
}

// The pane's Edit commands act only while no other text control of the
// window has the focus.
bool paneHasFocus(const docWindow& window)
{
    // The answer is no only when a line edit or text edit of this same window, other than the
    // pane, has the focus. No focus at all, focus in another window, or focus on a control such as
    // the list still counts as the pane's.
    QWidget* focus = QApplication::focusWidget();
    return !focus || focus == window.wpText || focus->window() != &window ||
           !(qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus));
}

// A copy from the pane keeps its styled text until the program is
// deactivated, when it goes on the clipboard as RTF for other programs.
void keepCopyForClipboard(const docWindow& window)
{
    // Copying with nothing selected forgets the earlier copy, text and style together, so the two
    // never come from different copies.
    if (window.wpText->SelLength() == 0) {
        GlobalsModule::gLastCopyText.clear();
        GlobalsModule::gLastCopyStyle.reset();
        return;
    }
    GlobalsModule::gLastCopyText = window.wpText->SelText();
    GlobalsModule::gLastCopyStyle = std::make_shared<StyledText>(window.wpText->SelStyledText());
}

// Type > Set All Default: asks before it would touch every section.
bool typeSetAllDefault(docWindow& window)
{
    bool ok = Seams::optionKey();
    if (!ok) {
        // The block ends aside's life along with the question, before the section is put away and
        // the message shown.
        const PalettesAside aside;
        ok = ConfirmDialog::ask(
            &window,
            QStringLiteral("This option will set ALL the text in ALL Sections of your "
                           "document to the font and style settings within stylesheet '") +
                window.defaultStyle +
                QStringLiteral("'. There is no undo.  Is this what you really want to do?"));
    }
    if (!ok)
        return false;
    // The row must be kept here because selectRow(-1) clears it. If no section was selected, row
    // is -1 and the last call leaves it that way.
    const int row = window.selectedRow();
    window.selectRow(row);
    window.selectRow(-1);
    // The window has no default style, so nothing is set.
    Seams::Beep();
    Seams::MsgBox(QStringLiteral("You must have a Default Style specified to use this feature. "
                                 "Set the Default Style in the Stylesheet Palette when you edit a "
                                 "style."),
                  &window);
    window.selectRow(row);
    return true;
}
} // namespace

// Registers the editing commands by name, mostly through three wrappers: plain for a simple
// action, inserting for one that needs a shown section, and group for items told apart by index.
// The wrappers' handlers return false; TypeSetAllDefault is registered directly because it gives
// its own result. The handlers capture this, so they may run only while the window exists.
// enableEditingMenuItems uses the same names, and a name changed in one place must change in the
// other.
void docWindow::addEditingMenuHandlers()
{
    // The action is captured by value, since the handler is called long after this function and
    // its local lambdas are gone.
    auto plain = [this](const char* name, std::function<void()> action) {
        AddMenuHandler(QString::fromLatin1(name), std::function<bool()>([action] {
                           action();
                           return false;
                       }));
    };
    // An insertion needs a section to land in: with none shown the pane is
    // blank, and what went into it would be lost.
    auto inserting = [this, plain](const char* name, std::function<void()> action) {
        // The test sits inside the handler, so it looks at oldCategory when the command is chosen
        // rather than when it is registered.
        plain(name, [this, action] {
            if (oldCategory != 0)
                action();
        });
    };
    auto group = [this](const char* name, std::function<void(int)> action) {
        AddMenuHandler(QString::fromLatin1(name), Handler([action](int index) {
                           action(index);
                           return false;
                       }));
    };
    // The snapshot may be of a section that is gone, and a blank pane keeps nothing.
    plain("EditUndo", [this] {
        if (oldCategory != 0)
            doUndo();
    });
    plain("EditTwiddle", [this] { EditingKeys::twiddle(sectionPane()); });
    plain("EditSelectAll", [this] { PaneEdits::selectAll(*wpText); });
    // These handlers do not touch the text themselves: they take the undo snapshot and mark the
    // document changed. When another text field has the focus they do neither, so editing there
    // leaves the document's state alone. Capturing name as a pointer is enough, because string
    // literals last as long as the program.
    for (const char* name : {"EditCut", "EditPaste", "EditClear"})
        plain(name, [this, name] {
            if (!paneHasFocus(*this))
                return;
            // Only Cut replaces the kept copy; Paste and Clear leave it as it was. It is taken
            // while the selection still holds the text.
            if (qstrcmp(name, "EditCut") == 0)
                keepCopyForClipboard(*this);
            saveUndo();
            textHasChanged(true);
        });
    plain("EditCopy", [this] {
        if (paneHasFocus(*this))
            keepCopyForClipboard(*this);
    });
    plain("UtilitiesFind", [this] { FindCommands(sectionPane()).doFind(); });
    plain("UtilitiesFindAgain", [this] { FindCommands(sectionPane()).doFindAgain(); });
    inserting("InsertBookmark",
              [this] { Bookmarks::insertBookmark(sectionPane(), NameBookmarkDialog::ask); });
    group("bookmarkMenuItem", [this](int index) {
        // Index 0 is the placeholder and has no bookmark. The upper bound covers an item whose
        // bookmark has gone since the menu was last filled.
        if (index >= 1 && index < namedBookmarks.size())
            Bookmarks::bookmarkMenuItem_Action(sectionPane(), namedBookmarks[index]);
    });
    plain("JumptoBookmark", [this] {
        if (!Bookmarks::findNextBookmark(sectionPane()))
            Seams::Beep();
    });
    plain("ClearSectionBookmarks", [this] { Bookmarks::clearSectionBookmarks(sectionPane()); });
    plain("ClearAllBookmarks", [this] { Bookmarks::clearAllBookmarks(sectionPane()); });
    plain("UtilitiesRescan", [this] { Bookmarks::buildNamedBookmarks(sectionPane()); });
    inserting("InsertPageBreak", [this] {
        // The snapshot has to come before the insertion: undo has one level, and it must hold the
        // pane without the tag.
        saveUndo();
        PaneEdits::insertAtCaret(*wpText, QStringLiteral("<N>"));
    });
    inserting("InsertCenterTag", [this] {
        saveUndo();
        PaneEdits::insertAtCaret(*wpText, QStringLiteral("<C>"));
    });
    plain("InsertLink", [this] { Links::insertLink(sectionPane(), InsertLinkDialog::ask); });
    inserting("InsertTableofContents",
              [this] { TableOfContents::insertTableOfContents(sectionPane()); });
    plain("EditGlossary", [] { Seams::runModal(editGlossaryWindow::instance()); });
    group("glossaryMenuItem", [this](int index) {
        const auto& items = GlobalsModule::gGlossaryItems;
        // Besides the range, the entry itself may be null. The item is then looked up by its name,
        // not passed by index.
        if (index >= 1 && index < items.size() && items[index])
            Glossary::doGlossaryItem(sectionPane(),
                                     Glossary::returnGlossaryItem(items[index]->name));
    });
    // Each pair joins a menu command to the keyword by which conversionFunctions is told what to
    // do. A new conversion of this kind needs a row here, and its enabling in
    // enableEditingMenuItems.
    const QList<std::pair<const char*, const char*>> conversions = {
        {"ConvertIndent", "indent"},
        {"ConvertUnindent", "unindent"},
        {"ConvertFormParagraphs", "form paragraphs"},
        {"ConvertReturnstoDoubleReturns", "return"},
        {"ConvertDoubleReturnstoReturn", "double return"},
        {"ConvertLineFeedstoReturns", "line feed"},
        {"ConvertSpaceRuns", "space runs"},
        {"ConvertRemoveEmailQuotes", "email quotes"},
        {"ConvertStripHTML", "strip HTML"},
        {"ConvertStripLineFeeds", "line feed delete"},
    };
    for (const auto& [name, keyword] : conversions) {
        // Each handler keeps its own QString, so it does not depend on this local list.
        const QString kind = QString::fromLatin1(keyword);
        plain(name, [this, kind] { ConversionCommands::conversionFunctions(sectionPane(), kind); });
    }
    plain("ConvertSmartQuotes", [this] { ConversionCommands::convertQuotes(sectionPane(), true); });
    plain("ConvertDumbQuotes", [this] { ConversionCommands::convertQuotes(sectionPane(), false); });
    group("CaseItem", [this](int index) { CaseAndParagraphs::doCase(sectionPane(), index); });
    group("ParagraphItem", [this](int index) {
        // The snapshot for the paragraph commands is taken here, before doParagraph can change the
        // pane.
        saveUndo();
        CaseAndParagraphs::doParagraph(sectionPane(), index);
    });
    plain("UtilitiesSpeakText", [this] { Lookups::speakText(*wpText); });
    plain("UtilitiesLookupDefinition", [this] { Lookups::lookupDef(wpText->SelText()); });
    plain("UtilitiesLookupSynonym", [this] { Lookups::lookupSyn(wpText->SelText()); });
    plain("CheckSpelling", [this] { SpellingCommands::checkSpelling(sectionPane()); });
    for (const char* name : {"TypeFontFont", "TypeSizeSize"})
        plain(name, [this] {
            // As with Cut and Paste, only the bookkeeping is done here: snapshot, changed mark and
            // a fresh status line. No font or size is set by this handler.
            saveUndo();
            textHasChanged(true);
            statusLine().updateDisplay();
        });
    const QList<std::pair<const char*, CharacterStyles::Style>> styles = {
        {"StylePlain", CharacterStyles::Plain},
        {"StyleBold", CharacterStyles::Bold},
        {"StyleItalic", CharacterStyles::Italic},
        {"StyleUnderline", CharacterStyles::Underline}};
    for (const auto& [name, style] : styles)
        plain(name, [this, style] {
            CharacterStyles::applyStyle(*wpText, style);
            textHasChanged(true);
            statusLine().updateDisplay();
        });
    plain("TypeSizeOther", [this] {
        const std::optional<int> size =
            FontSizeDialog::ask(CharacterStyles::selectionTextSize(*wpText));
        // Leaving before the snapshot means that a cancelled dialog keeps both the earlier undo
        // step and the changed mark as they were.
        if (!size)
            return;
        saveUndo();
        textHasChanged(true);
        CharacterStyles::setSize(*wpText, *size);
    });
    AddMenuHandler(QStringLiteral("TypeSetAllDefault"),
                   std::function<bool()>([this] { return typeSetAllDefault(*this); }));
    plain("EditCopyAttributes", [this] {
        // The attributes are held in an object of their own, so they can still be pasted after the
        // selection or the section has changed.
        theAttributes = std::make_shared<AttributesClass>(CharacterStyles::copyAttributes(*wpText));
    });
    plain("EditPasteAttributes", [this] {
        // When nothing has been copied yet, a default-constructed AttributesClass is applied
        // instead.
        CharacterStyles::pasteAttributes(*wpText,
                                         theAttributes ? *theAttributes : AttributesClass());
    });
}

void docWindow::enableEditingMenuItems()
{
    // Without a current menu bar there is nothing to enable, and the pane's text is not read.
    MenuBar* bar = MenuBar::current();
    if (!bar)
        return;
    auto enable = [this](const char* name, bool condition) {
        EnableIfHandled(QString::fromLatin1(name), condition);
    };
    // The text read last while it still holds: enabling runs at every
    // shortcut, which must not copy a long section each time.
    const QString text = m_paneText->text();
    const int start = wpText->SelStart();
    const int length = wpText->SelLength();
    const bool hasText = !text.isEmpty();
    const bool selected = selectedRow() != -1;
    const bool hasLineFeed = m_paneText->hasLineFeed();
    // At position 0 there is no character before the caret, so the index is guarded and before
    // stays a null character. Elsewhere the caret position indexes the text from m_paneText, which
    // must therefore match the pane.
    const QChar before = start > 0 ? text.at(start - 1) : QChar();
    // A closing bracket counts as a line start so that tags can follow one another: just after <N>
    // at the top of the text the caret is at 3, the character before it is '>', and <C> may still
    // be inserted.
    const bool lineStart = start == 0 || before == QChar(13) || before == QLatin1Char('>');

    // The handler tests oldCategory as well; testing it here also greys the command while a blank
    // pane is shown.
    enable("EditUndo", oldCategory != 0 && m_paneUndo->canUndo());
    // Two characters are the least that can be exchanged, so a text of one leaves the command off.
    enable("EditTwiddle", selected && text.size() > 1);
    // With all 40 of 40 characters selected the command is off, as it would change nothing; with
    // 39 selected it is on.
    enable("EditSelectAll", hasText && length < text.size());
    enable("UtilitiesFind", hasText);
    enable("UtilitiesFindAgain", selected && !GlobalsModule::gFind.isEmpty());
    // The caption follows the button last used in the find dialog, and is updated whether or not
    // the command is enabled.
    if (MenuItem* again = bar->Lookup(QStringLiteral("UtilitiesFindAgain")))
        again->setText(GlobalsModule::gFindPressed == QLatin1String("Replace")
                           ? QStringLiteral("Replace A&gain")
                           : QStringLiteral("Find A&gain"));
    for (const char* name :
         {"ConvertSmartQuotes", "ConvertDumbQuotes", "ConvertSpaceRuns", "ConvertRemoveEmailQuotes",
          "ConvertStripHTML", "ConvertIndent", "ConvertUnindent"})
        enable(name, hasText);
    for (const char* name :
         {"ConvertFormParagraphs", "ConvertReturnstoDoubleReturns", "ConvertDoubleReturnstoReturn"})
        enable(name, selected && hasText);
    // Having text is not enough for these two: without a line feed in it they would have nothing
    // to convert.
    enable("ConvertLineFeedstoReturns", hasLineFeed);
    enable("ConvertStripLineFeeds", hasLineFeed);
    enable("CaseItem", length > 0);
    enable("ParagraphItem", length > 0);
    // This command does not go through enable(), so the check that it has a handler is made here.
    Lookups::enableSpeakText(*bar, hasText && HasMenuHandler(QStringLiteral("UtilitiesSpeakText")));
    enable("UtilitiesLookupDefinition", length > 0);
    enable("UtilitiesLookupSynonym", length > 0);
    enable("InsertBookmark", selected);
    enable("JumptoBookmark", true);
    enable("UtilitiesRescan", true);
    enable("EditGlossary", true);
    // A pane that shows no section has no text to check or correct.
    enable("CheckSpelling", selected);
    enable("InsertTableofContents", selected);
    // The count covers the whole document, so a bookmark in any section enables both commands; the
    // one for the section also needs a selected row.
    enable("ClearSectionBookmarks", selected && m_doc->bookmarkCount() > 0);
    enable("ClearAllBookmarks", m_doc->bookmarkCount() > 0);
    enable("InsertPageBreak", selected && lineStart);
    enable("InsertCenterTag", selected && lineStart);
    enable("InsertLink", selected && hasText);
    enable("UtilitiesMarkasHTML", selected);
    if (selected) {
        // Open even when empty: their greyed placeholders say so.
        for (const char* submenu : {"UtilitiesBookmarks", "UtilitiesGlossaryItems"})
            if (MenuItem* item = bar->Lookup(QString::fromLatin1(submenu)))
                item->setEnabled(true);
        // The bookmark list already has its unused element 0, so it can be passed as it is.
        syncGroup(*bar, QStringLiteral("bookmarkMenuItem"), namedBookmarks);
        // The empty first name stands for the placeholder, so the other names begin at 1 like the
        // glossary items.
        QStringList names{QString()};
        const auto& items = GlobalsModule::gGlossaryItems;
        for (int i = 1; i < items.size(); ++i)
            names.append(items[i] ? items[i]->name : QString());
        syncGroup(*bar, QStringLiteral("glossaryMenuItem"), names);
        // This has to follow syncGroup, which enables the numbered members itself. For the
        // glossary, one name means only the placeholder, so the group is turned off.
        enable("bookmarkMenuItem", m_doc->bookmarkCount() > 0);
        enable("glossaryMenuItem", names.size() > 1);
    }
}
