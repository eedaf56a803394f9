// The editing tools on a document window: bookmarks and code removal, undo,
// find and replace, glossary expansion, keys, conversions, paragraph tools,
// the contextual menu, the Find dialog and the Check Spelling palette.
#include "EditingFixture.h"

#include "app/Menu.h"
#include "dialogs/FontSizeDialog.h"
#include "dialogs/InsertLinkDialog.h"
#include "dialogs/NameBookmarkDialog.h"
#include "editing/Bookmarks.h"
#include "editing/EditingKeys.h"
#include "editing/InTextCodes.h"
#include "editing/Links.h"
#include "glossary/glossaryObjectClass.h"
#include "spelling/EFSpellingClass.h"
#include "spelling/SpellingCommands.h"
#include "spelling/spellingModule.h"
#include "spelling/spellingWindow.h"
#include "window/PaneUndo.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QUrl>

namespace {

// Flattens a menu into one list so that order and grouping can be compared at once. Separators
// become "-", and since no action is left out, an index in this list is also the index in
// menu.actions(), which the speech and spelling tests rely on.
QStringList menuCaptions(QMenu& menu)
{
    QStringList captions;
    for (QAction* action : menu.actions())
        captions.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

} // namespace

// Each test builds its own window, then drives it through menu commands, key events or direct
// calls to its handlers, and compares the pane's text, selection and shown row. Module-wide state
// outlives the windows: init() resets the shared settings and the glossary, while the spelling
// lists are set by the tests that depend on them.
class EditingWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and before each data row. Without it the glossary item that
    // keys() installs would still be there for the tests that follow.
    void init()
    {
        // Five spaces: keys() expects Tab to put exactly these into the pane.
        GlobalsModule::gTabWidth = QStringLiteral("     ");
        GlobalsModule::gSmartQuotes = true;
        GlobalsModule::gAutoExpandGlossary = true;
        GlobalsModule::gGlobalGlossaryExpand = true;
        // Slot 0 holds no item. Digits map straight to indexes, so the item that Control-1 inserts
        // sits at index 1.
        GlobalsModule::gGlossaryItems = {nullptr};
        GlobalsModule::gGlobalGlossaryDictionary.Clear();
        GlobalsModule::gDefaultDateFormats = QStringLiteral("1,2,4,3");
    }

    void bookmarkListAndJumps()
    {
        // Declared before the window, so it is destroyed after it: the hooks are still in place
        // while the window is torn down.
        EditingSeams seams;
        auto doc = makeEditingWindow(
            {{"A", "x<bookmark One> y <BOOKMARK Two>"}, {"B", "<bookmark One>z<bookmark  sp>"}});
        Bookmarks::buildNamedBookmarks(doc->sectionPane());
        // The list opens with an empty entry, then follows the text in section order. The code
        // word matches in any case, a name used twice is listed twice, and only one space is taken
        // off after the code word, so the second space stays in " sp".
        QCOMPARE(doc->namedBookmarks, (QStringList{"", "One", "Two", "One", " sp"}));

        select(*doc, 0);
        // Each pair is the row and the code selected after one more jump. From the start of A the
        // jumps take A's two codes, go on to B's two, and the fifth wraps round to A's first.
        const QList<std::pair<int, QString>> jumps = {{0, "<bookmark One>"},
                                                      {0, "<BOOKMARK Two>"},
                                                      {1, "<bookmark One>"},
                                                      {1, "<bookmark  sp>"},
                                                      {0, "<bookmark One>"}};
        for (const auto& [row, code] : jumps) {
            QVERIFY(Bookmarks::findNextBookmark(doc->sectionPane()));
            QCOMPARE(doc->selectedRow(), row);
            QCOMPARE(doc->wpText->SelText(), code);
        }
        // The named jump searches from the section shown onward.
        doc->selectRow(1);
        QVERIFY(Bookmarks::findNamedBookmark(doc->sectionPane(), QStringLiteral("<bookmark one>")));
        QCOMPARE(doc->selectedRow(), 1);
        // B's code starts at 0. A has a bookmark of the same name, so landing there would mean
        // that the search had begun at the first section.
        QCOMPARE(doc->wpText->SelStart(), 0);
        // A bookmark typed and not yet stored is found too.
        doc->selectRow(0);
        select(*doc, paneText(*doc).size());
        doc->wpText->setSelText(QStringLiteral(" <bookmark New>"));
        QVERIFY(Bookmarks::findNamedBookmark(doc->sectionPane(), QStringLiteral("<bookmark new>")));
        QVERIFY(
            !Bookmarks::findNamedBookmark(doc->sectionPane(), QStringLiteral("<bookmark None>")));
    }

    void insertAndClearBookmarks()
    {
        EditingSeams seams;
        // Stands in for the user: it enters a name and presses OK. Any other dialog gets 0, as if
        // dismissed, so a wrong dialog shows up as a missing bookmark.
        seams.modal = [](QDialog* dialog) {
            auto* names = qobject_cast<NameBookmarkDialog*>(dialog);
            if (!names)
                return 0;
            names->NameEdit->setText(QStringLiteral("Named"));
            names->ButtonOK_Action();
            return 1;
        };
        auto doc = makeEditingWindow({{"A", "some words <bookmark>"}, {"B", "<bookmark Keep>"}});
        // Characters 5 to 9 are "words". A selection becomes the bookmark's name itself; had the
        // dialog been asked, the code would read "Named".
        select(*doc, 5, 5);
        doc->HandleMenuCommand(QStringLiteral("InsertBookmark"), 0);
        QCOMPARE(paneText(*doc), QStringLiteral("some <bookmark words> <bookmark>"));
        // With nothing selected there is no text to make a name of, so this time the name comes
        // from the dialog and the code goes in at the caret.
        select(*doc, 0);
        doc->HandleMenuCommand(QStringLiteral("InsertBookmark"), 0);
        QCOMPARE(paneText(*doc),
                 QStringLiteral("<bookmark Named>some <bookmark words> <bookmark>"));
        // Inserting rebuilds the list in text order over both sections. The bare <bookmark> has no
        // name and adds no entry.
        QCOMPARE(doc->namedBookmarks, (QStringList{"", "Named", "words", "Keep"}));
        Bookmarks::clearSectionBookmarks(doc->sectionPane());
        // Both named codes go with their names, leaving the space before and the space after
        // "<bookmark words>" side by side. The bare code is not a named bookmark and stays.
        QCOMPARE(paneText(*doc), QStringLiteral("some  <bookmark>"));
        QCOMPARE(doc->namedBookmarks, (QStringList{"", "Keep"}));
        Bookmarks::clearAllBookmarks(doc->sectionPane());
        // theText counts from 1 while rows count from 0, so index 2 is section B. Its whole text
        // was one bookmark, which leaves it empty, and it is changed without being shown.
        QCOMPARE(doc->theText[2]->text, QString());
        QCOMPARE(doc->namedBookmarks, QStringList{""});
        QCOMPARE(doc->selectedRow(), 0);
    }

    void codeRemoval_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Codes match in any case, and a bookmark goes with or without a name. <TAB> is not
        // dropped but turned into a tab character, and the last code stays because it has no
        // closing bracket.
        QTest::newRow("every code") << "<n>a<N><N><C>b<bookmark x y>c<bookmark>d<TAB>e<link S>f"
                                       "<insert T>g<bookmark open"
                                    << "abcd\tefg<bookmark open";
        QTest::newRow("no codes") << "Plain text\rwith <angle> brackets"
                                  << "Plain text\rwith <angle> brackets";
        // Taking out the inner <N> joins "<" and "N>" into a new <N>, which stays: the result of a
        // removal is not searched again for the same code.
        QTest::newRow("code inside a code") << "<<N>N>x"
                                            << "<N>x";
        // Here the removal of <C> makes an <N>. It stays as well, so page breaks are not looked
        // for again once centring codes are gone.
        QTest::newRow("later code made by an earlier removal") << "<<C>N>x"
                                                               << "<N>x";
        // Without its <N> the text reads "a<bookmark>b", and the later bookmark step then removes
        // the whole code.
        QTest::newRow("bookmark made by removing a page break") << "a<book<N>mark>b"
                                                                << "ab";
        QTest::newRow("page break inside a bookmark name") << "a<bookmark x<N>y>b"
                                                           << "ab";
        // The tab code has to be replaced before links go. If links went first, the link would end
        // at the bracket of <tab> and "ay>b" would be left.
        QTest::newRow("tab inside a link name") << "a<link x<tab>y>b"
                                                << "ab";
        QTest::newRow("adjacent named codes") << "<link a><link b><insert c>z"
                                              << "z";
        // A code runs from its opening to the first closing bracket, so the unclosed first link
        // takes the second one with it.
        QTest::newRow("unclosed before a closed one") << "<link a <link b>z"
                                                      << "z";
    }

    // The plain text export writes: page and centring codes go first, so a
    // code they split is whole again when bookmarks, links and inserts go.
    void codeRemoval()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(InTextCodes::withoutCodes(text), expected);
    }

    void undoSwapsAndMarksChanged()
    {
        EditingSeams seams;
        auto doc = makeEditingWindow({{"A", "abc"}, {"B", "other"}});
        doc->show();
        select(*doc, 3);
        // The clock moves only when the test moves it. The first key comes 400 ticks on and takes
        // the snapshot "abc"; the next two follow 10 ticks apart and belong to the same run, so
        // one Undo removes all three letters.
        seams.now += 400;
        QTest::keyClick(doc->wpText, Qt::Key_X);
        seams.now += 10;
        QTest::keyClick(doc->wpText, Qt::Key_Y);
        seams.now += 10;
        QTest::keyClick(doc->wpText, Qt::Key_Z);
        QCOMPARE(paneText(*doc), QStringLiteral("abcxyz"));
        QVERIFY(doc->textHasChanged());
        doc->doUndo();
        QCOMPARE(paneText(*doc), QStringLiteral("abc"));
        QCOMPARE(doc->wpText->SelStart(), 3);
        // Undo swaps the pane with the snapshot, so a second Undo brings the typed text back, with
        // the caret after it at 6.
        doc->doUndo();
        QCOMPARE(paneText(*doc), QStringLiteral("abcxyz"));
        QCOMPARE(doc->wpText->SelStart(), 6);
        // After a switch Undo changes nothing visible but marks the document.
        doc->selectRow(1);
        // The mark is cleared after the switch, so finding it set below can only be the work of
        // doUndo().
        doc->textHasChanged(false);
        doc->doUndo();
        QCOMPARE(paneText(*doc), QStringLiteral("other"));
        QVERIFY(doc->textHasChanged());
    }

    // Whether the pane holds a line feed is looked for once for each text: the
    // items that remove line feeds follow typing one, its undo and a switch.
    void lineFeedItemsFollowThePane()
    {
        auto doc = makeEditingWindow({{"A", "abc"}, {"B", "one\ntwo"}});
        doc->show();
        MenuItem* item = Menu()->Lookup(QStringLiteral("ConvertStripLineFeeds"));
        // The item is disabled first, so a true answer comes from this call of EnableMenuItems()
        // and is not left over from an earlier one.
        const auto enabled = [&] {
            item->setEnabled(false);
            doc->EnableMenuItems();
            return item->isEnabled();
        };
        QVERIFY(!enabled());
        select(*doc, 3);
        // Text put in by code is not a key press and takes no snapshot of its own. This call
        // stores "abc", the text without the line feed, for doUndo() to swap with.
        doc->saveUndo();
        doc->wpText->setSelText("\n");
        QVERIFY(enabled());
        doc->doUndo();
        QVERIFY(!enabled());
        doc->doUndo();
        QVERIFY(enabled());
        // Leaves A without its line feed. A and B then differ, and each switch below must change
        // the answer: B holds one, A does not.
        doc->doUndo();
        doc->selectRow(1);
        QVERIFY(enabled());
        doc->selectRow(0);
        QVERIFY(!enabled());
    }

    // The first key after a pause snapshots the text as the idle recount read
    // it, unless the text or the section shown changed since.
    void undoAfterAPauseUsesTheTextReadWhileIdle()
    {
        EditingSeams seams;
        auto doc = makeEditingWindow({{"A", "abc"}, {"B", "other"}});
        doc->show();
        select(*doc, 3);
        // The recount is called directly in place of its timer: 200 ticks of rest, then the
        // recount reads the text, then 400 more ticks before the key. Each key typed this way
        // starts an undo step of its own.
        const auto typeAfterPause = [&](Qt::Key k) {
            seams.now += 200;
            doc->statsTimer_Action();
            seams.now += 400;
            QTest::keyClick(doc->wpText, k);
        };
        typeAfterPause(Qt::Key_X);
        typeAfterPause(Qt::Key_Y);
        QCOMPARE(paneText(*doc), QStringLiteral("abcxy"));
        // Only "y" goes. The second key took a new snapshot, "abcx", instead of keeping "abc" from
        // the first.
        doc->doUndo();
        QCOMPARE(paneText(*doc), QStringLiteral("abcx"));

        select(*doc, 4);
        seams.now += 200;
        doc->statsTimer_Action();
        // The recount has read "abcx", but the pane now holds "abcxQ". If the next key used the
        // text read, Undo would give "abcx" and lose the Q.
        doc->wpText->setSelText(QStringLiteral("Q")); // no key: the read text is stale
        seams.now += 400;
        QTest::keyClick(doc->wpText, Qt::Key_Z);
        doc->doUndo();
        QCOMPARE(paneText(*doc), QStringLiteral("abcxQ"));

        seams.now += 200;
        doc->statsTimer_Action();
        // The text read while idle belongs to A. Used as the snapshot for a key typed in B, it
        // would make Undo put A's text into B.
        doc->selectRow(1);
        doc->wpText->setSelStart(5);
        seams.now += 400;
        QTest::keyClick(doc->wpText, Qt::Key_S);
        doc->doUndo();
        QCOMPARE(paneText(*doc), QStringLiteral("other"));
    }

    void wordAndLinePositions()
    {
        auto doc = makeEditingWindow({{"A", "one two|three four"}});
        // The line break is at 7, "three" starts at 8 and the text ends at 18. A caret already at
        // a line's start goes to the start of the line before (8 to 0), one inside a line to its
        // own start (10 to 8). Word moves stop at the start of a word, cross the line break (3 to
        // 8) and are held at the ends of the text.
        const QList<std::tuple<QString, int, int>> cases = {
            {"startline", 8, 0},      {"startline", 10, 8},   {"startline", 0, 0},
            {"endline", 8, 18},       {"endline", 6, 7},      {"endline", 18, 18},
            {"wordforward", 0, 4},    {"wordforward", 3, 8},  {"wordforward", 16, 18},
            {"wordbackward", 18, 14}, {"wordbackward", 4, 0}, {"wordbackward", 0, 0},
        };
        for (const auto& [kind, from, to] : cases)
            QVERIFY2(EditingKeys::moveCursor(doc->wpText->Text(), kind, from) == to,
                     qPrintable(kind + QString::number(from)));
    }

    void keys()
    {
        EditingSeams seams;
        auto doc = makeEditingWindow({{"A", "one two three"}, {"B", "b"}});
        doc->show();
        auto key = [&doc](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QTest::keyClick(doc->wpText, k, m);
        };
        // Option-Backspace deletes the word before the caret. With Shift it deletes forward,
        // taking "two " after position 4. Shift-Backspace alone then finds nothing after the caret
        // and must leave the text as it is.
        select(*doc, 13);
        key(Qt::Key_Backspace, Qt::AltModifier);
        QCOMPARE(paneText(*doc), QStringLiteral("one two "));
        select(*doc, 4);
        key(Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(paneText(*doc), QStringLiteral("one "));
        select(*doc, 4);
        key(Qt::Key_Backspace, Qt::ShiftModifier);
        QCOMPARE(paneText(*doc), QStringLiteral("one "));
        // Smart quotes toggle between their forms; Control turns one straight.
        QTest::keyClick(doc->wpText, '"');
        QCOMPARE(paneText(*doc), QStringLiteral("one “"));
        QTest::keyClick(doc->wpText, '"');
        QCOMPARE(paneText(*doc), QStringLiteral("one ”"));
        QTest::keyClick(doc->wpText, '"');
        QCOMPARE(paneText(*doc), QStringLiteral("one “"));
        // The letter itself is not typed: the only change is to the quote before the caret.
        key(Qt::Key_A, Qt::MetaModifier);
        QCOMPARE(paneText(*doc), QStringLiteral("one \""));
        key(Qt::Key_Tab);
        QCOMPARE(paneText(*doc), QStringLiteral("one \"     "));
        // Control with a digit inserts that glossary item.
        auto item = std::make_shared<glossaryObjectClass>();
        item->text = QStringLiteral("G1");
        GlobalsModule::gGlossaryItems = {nullptr, item};
        key(Qt::Key_1, Qt::MetaModifier);
        QVERIFY(paneText(*doc).endsWith(QLatin1String("G1")));
        // Index 5 is past the end of the glossary list. The key must be swallowed: a typed "5"
        // would fail this check as well as a wrong item.
        key(Qt::Key_5, Qt::MetaModifier);
        QVERIFY(paneText(*doc).endsWith(QLatin1String("G1")));
        // Escape goes back to the section shown before, and again forth.
        doc->selectRow(1);
        key(Qt::Key_Escape);
        QCOMPARE(doc->selectedRow(), 0);
        key(Qt::Key_Escape);
        QCOMPARE(doc->selectedRow(), 1);
        // With two sections, Up from row 1 gives row 0 and Up again wraps to the last, row 1. Down
        // from there wraps to the first.
        key(Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(doc->selectedRow(), 0);
        key(Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(doc->selectedRow(), 1);
        key(Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(doc->selectedRow(), 0);
    }

    void hiddenPhraseStyles()
    {
        EditingSeams seams;
        auto doc = makeEditingWindow({{"A", "gorv FABLE"}});
        select(*doc, 10);
        // Calls the key handler with a carriage return, the caret being right after the phrase.
        // True means that the key was used up. The new text is checked only for its length, for
        // the phrase being gone and for the changed mark.
        QVERIFY(doc->wpText_KeyDown(QString(QChar(13))));
        QVERIFY(paneText(*doc).size() > 60);
        QVERIFY(!paneText(*doc).contains(QLatin1String("FABLE")));
        QVERIFY(doc->textHasChanged());
    }

    void twiddle()
    {
        EditingSeams seams;
        auto doc = makeEditingWindow({{"A", "abc"}});
        // Start and length before, then the text, start and length after. A caret inside swaps its
        // two neighbours and stays; at either end the nearest two swap. One selected character
        // swaps with the one before it, and the selection moves along (1 to 0); at the start it
        // swaps with the next and the selection stays at 0. Two selected characters swap with each
        // other.
        const QList<std::tuple<int, int, QString, int, int>> cases = {
            {0, 0, "bac", 0, 0}, {3, 0, "acb", 3, 0}, {1, 1, "bac", 0, 1},
            {1, 0, "bac", 1, 0}, {0, 1, "bac", 0, 1}, {0, 2, "bac", 0, 2}};
        for (const auto& [start, length, result, newStart, newLength] : cases) {
            // The command changes the text, so each case starts again from "abc".
            doc->wpText->setText(QStringLiteral("abc"));
            select(*doc, start, length);
            doc->HandleMenuCommand(QStringLiteral("EditTwiddle"), 0);
            QCOMPARE(paneText(*doc), result);
            QCOMPARE(doc->wpText->SelStart(), newStart);
            QCOMPARE(doc->wpText->SelLength(), newLength);
        }
    }

    void hotLinks()
    {
        EditingSeams seams;
        auto doc = makeEditingWindow(
            {{"Intro", "see <link middle>"}, {"Middle", "<bookmark spot>"}, {"spot", "x"}});
        QVERIFY(Links::isHotLink(doc->sectionPane(), QStringLiteral("<link MIDDLE>")));
        QCOMPARE(doc->selectedRow(), 1);
        // A section and a bookmark of one name: the section wins.
        QVERIFY(Links::isHotLink(doc->sectionPane(), QStringLiteral("<insert spot>")));
        QCOMPARE(doc->selectedRow(), 2);
        // The space before the bracket counts as part of the name, so "middle " matches no section
        // although case is ignored.
        QVERIFY(!Links::isHotLink(doc->sectionPane(), QStringLiteral("<link middle >")));
        QVERIFY(!Links::isHotLink(doc->sectionPane(), QStringLiteral("nowhere")));
    }

    void contextualMenu()
    {
        EditingSeams seams;
        // The dictionary is shared by the tests. Without one the menu has no group of corrections,
        // and the captions below can be listed in full.
        spellingModule::mainDict.reset();
        auto doc = makeEditingWindow({{"A", "known words"}});
        auto* pane = doc->wpText->findChild<EFSpellingClass*>();
        QVERIFY(pane);
        QApplication::clipboard()->clear();
        select(*doc, 3);
        QMenu menu;
        // Building the menu also selects the word at the caret. That is why Copy and "Speak the
        // selected text" are expected, and why the lookup below searches for "known".
        pane->ConstructContextualMenu(&menu);
        QCOMPARE(menuCaptions(menu),
                 (QStringList{"Lookup in Dictionary", "-", "Copy", "Select All", "-",
                              "Speak the selected text", "-", "Lookup Definition on the Internet",
                              "Lookup Synonyms on the Internet"}));
        QCOMPARE(doc->wpText->SelText(), QStringLiteral("known"));
        doc->wpText_ContextualMenuAction(QStringLiteral("Lookup Synonyms on the Internet"));
        QVERIFY(seams.opened.last().endsWith(QLatin1String("=known")));

        // A bookmark item whose code is gone beeps and leaves the list.
        doc->namedBookmarks = {QString(), QStringLiteral("gone")};
        doc->wpText_ContextualMenuAction(QStringLiteral("Bookmark: gone"));
        QCOMPARE(seams.beeps, 1);
        QCOMPARE(doc->namedBookmarks, QStringList{""});
        // With the Option key down the same item writes a link to the name at the selection
        // instead of jumping, so the missing code does not matter.
        seams.option = true;
        doc->wpText_ContextualMenuAction(QStringLiteral("Bookmark: gone"));
        QVERIFY(paneText(*doc).contains(QLatin1String("<link gone>")));
    }

    void speech()
    {
        EditingSeams seams;
        MenuItem* speakItem = Menu()->Lookup(QStringLiteral("UtilitiesSpeakText"));
        auto speakEnabled = [&](docWindow& doc) {
            speakItem->setEnabled(false);
            doc.EnableMenuItems();
            return speakItem->isEnabled();
        };
        auto doc = makeEditingWindow({{"A", "the quick fox|jumps"}, {"B", ""}});
        // The four calls cover a selection and a bare caret through the menu bar, then both items
        // of the contextual menu. With only a caret the whole section is spoken. Each text is
        // expected with "!", so new speech cuts off what is being spoken.
        select(*doc, 0, 13);
        doc->HandleMenuCommand(QStringLiteral("UtilitiesSpeakText"), 0);
        select(*doc, 4);
        doc->HandleMenuCommand(QStringLiteral("UtilitiesSpeakText"), 0);
        doc->wpText_ContextualMenuAction(QStringLiteral("Speak the all text"));
        select(*doc, 4, 5);
        doc->wpText_ContextualMenuAction(QStringLiteral("Speak the selected text"));
        QCOMPARE(seams.spoken, (QStringList{"!the quick fox", cr("!the quick fox|jumps"),
                                            cr("!the quick fox|jumps"), "!quick"}));
        QVERIFY(speakEnabled(*doc));
        QCOMPARE(speakItem->Caption(), QStringLiteral("Speak Text"));
        doc->selectRow(1);
        QVERIFY(!speakEnabled(*doc));

        // Without an engine the items stay disabled and say why.
        seams.speech = false;
        doc->selectRow(0);
        QVERIFY(!speakEnabled(*doc));
        QCOMPARE(speakItem->Caption(), QStringLiteral("Speak Text (no speech engine)"));
        select(*doc, 4);
        QMenu menu;
        // The window's own handler is called, not the one of EFSpellingClass, so no word gets
        // selected and the item is worded for the whole text.
        doc->wpText_ConstructContextualMenu(&menu);
        // If the caption is missing, indexOf gives -1 and value() answers a null pointer, so the
        // check below fails instead of the test crashing.
        QAction* item = menu.actions().value(
            menuCaptions(menu).indexOf(QStringLiteral("Speak the all text (no speech engine)")));
        QVERIFY(item && !item->isEnabled());
    }

    void attributes()
    {
        EditingSeams seams;
        auto doc = makeEditingWindow({{"A", "styled text"}});
        select(*doc, 0, 6);
        QTextCharFormat red;
        red.setForeground(QColor(Qt::red));
        red.setFontWeight(QFont::Bold);
        // The format is set on the text directly, so that StylePlain has both a colour and a
        // weight to take back.
        doc->wpText->textCursor().mergeCharFormat(red);
        doc->HandleMenuCommand(QStringLiteral("StylePlain"), 0);
        QTextCharFormat plain = doc->wpText->textCursor().charFormat();
        QCOMPARE(plain.foreground().color(), QColor(Qt::black));
        QCOMPARE(plain.fontWeight(), int(QFont::Normal));
        doc->HandleMenuCommand(QStringLiteral("StyleBold"), 0);
        QCOMPARE(doc->wpText->textCursor().charFormat().fontWeight(), int(QFont::Bold));
        doc->HandleMenuCommand(QStringLiteral("StyleBold"), 0);
        QCOMPARE(doc->wpText->textCursor().charFormat().fontWeight(), int(QFont::Normal));
        doc->HandleMenuCommand(QStringLiteral("StyleItalic"), 0);
        // Copies the look of "styled", by now italic, and the paste puts it on "text" at 7 without
        // touching the letters.
        doc->HandleMenuCommand(QStringLiteral("EditCopyAttributes"), 0);
        select(*doc, 7, 4);
        doc->HandleMenuCommand(QStringLiteral("EditPasteAttributes"), 0);
        QVERIFY(doc->wpText->textCursor().charFormat().fontItalic());
        // Set All Default changes nothing and keeps the section shown.
        seams.option = true;
        doc->textHasChanged(false);
        QVERIFY(doc->HandleMenuCommand(QStringLiteral("TypeSetAllDefault"), 0));
        QCOMPARE(seams.beeps, 1);
        QCOMPARE(doc->selectedRow(), 0);
        QCOMPARE(paneText(*doc), QStringLiteral("styled text"));
    }

    void otherSizeOffersTheSizeShown()
    {
        EditingSeams seams;
        auto doc = makeEditingWindow({{"A", "plain text"}});
        const int shown = int(doc->wpText->document()->defaultFont().pointSizeF());
        QVERIFY(shown > 0);
        QString offered;
        QString entry = QStringLiteral("18");
        // Notes the size offered before changing anything. An empty entry leaves the field alone,
        // which is how the second half presses OK on the offered size.
        seams.modal = [&](QDialog* dialog) {
            auto* sizes = qobject_cast<FontSizeDialog*>(dialog);
            if (!sizes)
                return 0;
            offered = sizes->EditField1->text();
            if (!entry.isEmpty())
                sizes->EditField1->setText(entry);
            sizes->PushButton1_Action();
            return 1;
        };
        // fontPointSize() is 0 for text without a size of its own. A match therefore shows that
        // the command really set a size, and not just that the document's default has that size.
        const auto sizeAt = [&](int start) {
            select(*doc, start, 3);
            return int(doc->wpText->textCursor().charFormat().fontPointSize());
        };
        select(*doc, 0, 5);
        doc->HandleMenuCommand(QStringLiteral("TypeSizeOther"), 0);
        QCOMPARE(offered, QString::number(shown));
        QCOMPARE(sizeAt(1), 18);
        // OK on the size offered sets that size.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        entry.clear();
        select(*doc, 6, 4);
        doc->HandleMenuCommand(QStringLiteral("TypeSizeOther"), 0);
        QCOMPARE(offered, QString::number(shown));
        QCOMPARE(sizeAt(6), shown);
    }

    void spellingItemsOfTheContextualMenu()
    {
        EditingSeams seams;
        // A dictionary of one word, with no case list and no sound list, leaves "don’t" unknown
        // and without suggestions.
        spellingModule::mainDict = std::make_shared<CIDictionary<QString>>();
        spellingModule::mainDict->setValue(QStringLiteral("the"), QString());
        spellingModule::dictCase.reset();
        spellingModule::soundxDict.reset();
        auto doc = makeEditingWindow({{"A", "the don’t, x"}});
        auto* pane = doc->wpText->findChild<EFSpellingClass*>();
        // The selection runs from inside "the" into "don’t". The word where it starts is the one
        // taken, and the selection shrinks to it.
        select(*doc, 2, 5);
        QMenu menu;
        pane->ConstructContextualMenu(&menu);
        QCOMPARE(doc->wpText->SelText(), QStringLiteral("the"));
        // Position 7 is just before the apostrophe. Both halves are expected in the captions, so a
        // curly apostrophe joins a word and does not end it.
        select(*doc, 7);
        QMenu unknown;
        pane->ConstructContextualMenu(&unknown);
        const QStringList captions = menuCaptions(unknown);
        QCOMPARE(captions.mid(0, 5),
                 (QStringList{"No suggestions found.", "-", QStringLiteral("Learn ‘don’t’"),
                              QStringLiteral("Ignore ‘don’t’"), "-"}));
        QVERIFY(!unknown.actions().first()->isEnabled());
        // Index 3 is the Ignore item. From then on the word passes checkWord() like a known one.
        pane->ContextualMenuAction(unknown.actions().at(3));
        QVERIFY(spellingModule::checkWord(QStringLiteral("don’t"), false, false));
        // After a comma no word is found: only the window's items.
        select(*doc, 10);
        QMenu none;
        pane->ConstructContextualMenu(&none);
        QCOMPARE(menuCaptions(none).first(), QStringLiteral("Select All"));
    }

    void theContextualMenuWaitsForListsStillBeingRead()
    {
        EditingSeams seams;
        QTemporaryDir folder;
        auto write = [&folder](const char* name, const QByteArray& bytes) {
            QFile file(folder.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        write("main.txt", "the\nwords\n");
        write("dx.txt", "W963\twords\n");
        // Nothing in the test waits for the reading to finish: the menu is asked for straight away
        // and has to do the waiting itself, or "words" would be missing from it.
        spellingModule::startReading(folder.filePath("main.txt"), folder.filePath("dx.txt"),
                                     QString());
        auto doc = makeEditingWindow({{"A", "the werds"}});
        auto* pane = doc->wpText->findChild<EFSpellingClass*>();
        select(*doc, 6);
        QMenu menu;
        pane->ConstructContextualMenu(&menu);
        QCOMPARE(menuCaptions(menu).mid(0, 2), (QStringList{"words", "-"}));
    }

    void commandClickAndDrop()
    {
        EditingSeams seams;
        auto doc = makeEditingWindow({{"A", "write to me@example.org or <see>"}, {"Target", ""}});
        doc->show();
        // Turns a place in the text into pane coordinates, so the clicks do not depend on the
        // font. The answer tells whether the window took the click for itself.
        auto clickAt = [&doc](int position) {
            QTextCursor cursor(doc->wpText->document());
            cursor.setPosition(position);
            const QPoint p = doc->wpText->cursorRect(cursor).center();
            return doc->wpText_MouseDown(p.x(), p.y());
        };
        QVERIFY(!clickAt(2));
        seams.command = true;
        QVERIFY(clickAt(13));
        QCOMPARE(seams.opened.last(), QStringLiteral("mailto:me@example.org"));
        // A word with no scheme is no address to hand on.
        const int beeps = seams.beeps;
        // Position 29 is inside "<see>". The click is still taken, but it ends in a beep and the
        // count of opened addresses stays at 1.
        QVERIFY(clickAt(29));
        QCOMPARE(seams.opened.size(), 1);
        QCOMPARE(seams.beeps, beeps + 1);
        // The code or name runs to the line's end.
        doc->wpText->setText(QStringLiteral("go to target"));
        QVERIFY(clickAt(8));
        QCOMPARE(doc->selectedRow(), 1);

        // A dropped text file goes in before the selection, which stays.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("drop.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("one\ntwo ");
        // Closing writes the bytes out, so the drop reads a complete file. Its line feed turns
        // into a carriage return in the pane.
        file.close();
        doc->wpText->setText(QStringLiteral("kept"));
        select(*doc, 0, 4);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        doc->wpText_DropObject(&data);
        QCOMPARE(paneText(*doc), cr("one|two kept"));
        // Any other file is refused with a beep and changes nothing.
        const QString picture = dir.filePath(QStringLiteral("picture.png"));
        QFile png(picture);
        QVERIFY(png.open(QIODevice::WriteOnly));
        // The length is given because the data contains zero bytes, at the first of which the
        // array would otherwise end.
        png.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10", 24));
        png.close();
        doc->textHasChanged(false);
        const int beepsBeforeDrop = seams.beeps;
        data.setUrls({QUrl::fromLocalFile(picture)});
        doc->wpText_DropObject(&data);
        QCOMPARE(paneText(*doc), cr("one|two kept"));
        QCOMPARE(seams.beeps, beepsBeforeDrop + 1);
        QVERIFY(!doc->textHasChanged());
    }

    void linksAndEditCommands()
    {
        EditingSeams seams;
        auto doc = makeEditingWindow({{"Intro", "text"}, {"Next", ""}});
        seams.option = true;
        // With the Option key down the dialog must open with insert chosen and the first section
        // selected. If it does not, it is dismissed with 0 and the missing code fails the
        // comparison below.
        seams.modal = [](QDialog* dialog) {
            auto* links = qobject_cast<InsertLinkDialog*>(dialog);
            if (!links || !links->insertRadio->isChecked() || links->listPopup->currentIndex() != 0)
                return 0;
            links->listPopup->setCurrentIndex(1);
            links->PushButton1_Action();
            return 1;
        };
        select(*doc, 0, 4);
        doc->HandleMenuCommand(QStringLiteral("InsertLink"), 0);
        // The code goes in front of the selected text and does not replace it.
        QCOMPARE(paneText(*doc), QStringLiteral("<insert Next>text"));
        QVERIFY(!doc->paneUndo().doingUndo);
        doc->doUndo();
        QCOMPARE(paneText(*doc), QStringLiteral("text"));

        // Cut, Paste and Clear take the snapshot first and mark the document.
        doc->doUndo();
        doc->paneUndo().undoText.clear();
        doc->textHasChanged(false);
        select(*doc, 0, 8);
        QVERIFY(!doc->HandleMenuCommand(QStringLiteral("EditCut"), 0));
        QCOMPARE(doc->paneUndo().undoText, QStringLiteral("<insert Next>text"));
        QVERIFY(doc->textHasChanged());
        // Copy drops the remembered text even when nothing is selected.
        GlobalsModule::gLastCopyText = QStringLiteral("earlier");
        select(*doc, 0);
        doc->HandleMenuCommand(QStringLiteral("EditCopy"), 0);
        QVERIFY(GlobalsModule::gLastCopyText.isEmpty());
    }

    void checkSpellingPalette()
    {
        EditingSeams seams;
        spellingModule::mainDict = std::make_shared<CIDictionary<QString>>();
        for (const char* word : {"the", "cat", "sat"})
            spellingModule::mainDict->setValue(QLatin1String(word), QString());
        spellingModule::dictCase.reset();
        spellingModule::soundxDict.reset();
        // The lists are filled by hand, so the characters that end a word are set by hand too, and
        // the module is marked as initialized.
        spellingModule::stopCharset = QStringLiteral(" .,\r");
        spellingModule::initialized = true;
        auto doc = makeEditingWindow({{"A", "the zorbly cat, sat. blorp"}});
        select(*doc, 5);
        SpellingCommands::checkSpelling(doc->sectionPane());
        spellingWindow* palette = spellingWindow::instance();
        // The caret is inside "zorbly". The search passes the known words "cat" and "sat", reaches
        // "blorp" and selects it in the pane; the next one wraps to the start and finds "zorbly".
        palette->findNext();
        QCOMPARE(palette->stBadWord->text(), QStringLiteral("blorp"));
        QCOMPARE(doc->wpText->SelText(), QStringLiteral("blorp"));
        QVERIFY(palette->pbIgnore->isEnabled());
        palette->findNext();
        QCOMPARE(palette->stBadWord->text(), QStringLiteral("zorbly"));
        palette->pbIgnore_Action();
        // Two unknown words need two ignores. After the second nothing is left to find, and the
        // palette says so in a message.
        palette->pbIgnore_Action();
        QCOMPARE(seams.messages.last(), QStringLiteral("There are no mispelled words."));
        // The palette is reached through instance() and not owned by the test, so it is closed
        // before the window goes.
        palette->close();
    }
};

QTEST_MAIN(EditingWindowTest)
#include "EditingWindowTest.moc"
