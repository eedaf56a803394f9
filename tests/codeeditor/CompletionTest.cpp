/*
 * Drives a code edit field through whole completion rounds and checks its text, inline hint and
 * popup after the steps. A fixture fills a trie with words and answers the field's two completion
 * events from it, so a typed key goes from the field to the trie and returns as options. The tests
 * send key events, call the popup's handlers directly, or place the caret by hand before asking
 * for options.
 */
#include "codeeditor/completion/AutocompleteOptions.h"
#include "codeeditor/completion/PaTrie.h"
#include "codeeditor/completion/SuggestionWindow.h"
#include "codeeditor/control/CodeEditField.h"
#include "framework/Seams.h"

#include <QtTest>

namespace {
// An editor whose owner completes from a trie and lets Tab start completion.
struct Editor
{
    // Members are destroyed in reverse order, so the field goes before the trie its callback reads
    // and before the scoped hooks.
    Seams::Hooks hooks;
    std::unique_ptr<Seams::ScopedHooks> scoped;
    PaTrie trie;
    CodeEditField field;

    explicit Editor(const QStringList& words)
    {
        hooks.optionKey = [] { return false; };
        hooks.commandKey = [] { return false; };
        hooks.shiftKey = [] { return false; };
        scoped = std::make_unique<Seams::ScopedHooks>(hooks);
        for (const QString& w : words)
            trie.addKey(w);
        field.resize(400, 200);
        field.Event_Open();
        field.EnableAutocomplete = true;
        // The callback captures this, so an Editor must stay where it was built; a copy or move
        // would leave the field asking the old trie.
        field.events.AutocompleteOptionsForPrefix = [this](CodeEditField*, const QString& prefix) {
            auto o = std::make_shared<AutocompleteOptions>();
            // The trie returns the words and also fills in their longest common prefix, which
            // decides how far a Tab can extend the text.
            o->Options = trie.wordsForPrefix(prefix, o->LongestCommonPrefix);
            return o;
        };
        field.events.ShouldTriggerAutocomplete = [](CodeEditField*, const QString& key,
                                                    bool hasOptions) {
            return key == QStringLiteral("\t") && hasOptions;
        };
    }
    void key(int qtKey, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&field, &press);
    }
    void type(const QString& text)
    {
        // The key code is the same for every character; the text of the event carries the real
        // one.
        for (QChar c : text)
            key(Qt::Key_A, QString(c));
    }
};
} // namespace

class CompletionTest : public QObject
{
    Q_OBJECT

private slots:
    void workedExample()
    {
        Editor e({QStringLiteral("print"), QStringLiteral("printf"), QStringLiteral("println")});
        e.type(QStringLiteral("x pri"));
        // The prefix is "pri" and the three words share "print", so the hint offers "nt", with an
        // ellipsis because more than one word remains.
        QCOMPARE(e.field.trailingSuggestion, QStringLiteral("nt\u2026"));
        e.key(Qt::Key_Tab, QStringLiteral("\t"));
        QCOMPARE(e.field.Text(), QStringLiteral("x print"));
        QCOMPARE(e.field.trailingSuggestion, QStringLiteral("\u2026"));
        QVERIFY(!e.field.currentSuggestionWindow);
        // The first Tab already inserted the common prefix. This one has nothing left to insert,
        // so it opens the list instead.
        e.key(Qt::Key_Tab, QStringLiteral("\t"));
        QPointer<SuggestionWindow> popup = e.field.currentSuggestionWindow;
        QVERIFY(popup);
        QCOMPARE(popup->optionList.count(), 3);
        QCOMPARE(popup->optionList.currentItem()->text(), QStringLiteral("print"));
        // The key goes into the text as well as the filter: "printl" leaves println alone in the
        // list.
        QVERIFY(popup->optionList_KeyDown(QStringLiteral("l")));
        QCOMPARE(e.field.Text(), QStringLiteral("x printl"));
        QCOMPARE(popup->optionList.count(), 1);
        QVERIFY(popup->optionList_KeyDown(QStringLiteral("\r")));
        QCOMPARE(e.field.Text(), QStringLiteral("x println"));
        QVERIFY(!e.field.currentSuggestionWindow);
        // A later answer, such as the focus loss that follows, is ignored.
        popup->optionList_LostFocus();
        QTRY_VERIFY(!popup);
    }

    void hintOnlyAtTheLineEnd()
    {
        Editor e({QStringLiteral("Print"), QStringLiteral("win.title")});
        e.field.setText(QStringLiteral("pr x"));
        e.field.setSelStart(2);
        QVERIFY(e.field.trailingSuggestion.isEmpty());
        e.field.setSelStart(4);
        QVERIFY(e.field.trailingSuggestion.isEmpty());
        e.field.setText(QStringLiteral("print"));
        e.field.setSelStart(5);
        // Apart from case the word is complete, so there is nothing to append, yet the matching
        // option is still remembered.
        QVERIFY(e.field.trailingSuggestion.isEmpty());
        QCOMPARE(e.field.OptionForTrailingSuggestion, QStringLiteral("Print"));
        e.field.setText(QStringLiteral("win."));
        e.field.setSelStart(4);
        // The dot belongs to the prefix, so "win." finds "win.title"; a lone dot below finds
        // nothing.
        QCOMPARE(e.field.trailingSuggestion, QStringLiteral("title"));
        e.field.setText(QStringLiteral("."));
        e.field.setSelStart(1);
        QVERIFY(!e.field.fetchAutocompleteOptions());
    }

    void insertionStaysWithinTheWord()
    {
        // The word runs on after the caret: only the part typed before it is replaced.
        Editor e({QStringLiteral("Print")});
        e.field.setText(QStringLiteral("a prINT"));
        e.field.setSelStart(4);
        QVERIFY(e.field.fetchAutocompleteOptions());
        e.field.AutocompleteOptionSelected(QStringLiteral("Print"));
        QCOMPARE(e.field.Text(), QStringLiteral("a PrintINT"));
    }

    void standardCaseAndEscape()
    {
        Editor e({QStringLiteral("Print"), QStringLiteral("PrintLine")});
        e.type(QStringLiteral("pri"));
        e.key(Qt::Key_Tab, QStringLiteral("\t"));
        QCOMPARE(e.field.Text(), QStringLiteral("Print"));
        e.key(Qt::Key_Tab, QStringLiteral("\t"));
        QPointer<SuggestionWindow> popup = e.field.currentSuggestionWindow;
        QVERIFY(popup);
        QVERIFY(popup->optionList_KeyDown(QString(QChar(27))));
        QVERIFY(!e.field.currentSuggestionWindow);
        QCOMPARE(e.field.Text(), QStringLiteral("Print"));

        e.field.AutocompleteAppliesStandardCase = false;
        // With standard case off the typed letters stay as they are and just the missing ones are
        // added, in lower case here.
        e.field.setText(QStringLiteral("printl"));
        e.field.setSelStart(6);
        e.key(Qt::Key_Tab, QStringLiteral("\t"));
        QCOMPARE(e.field.Text(), QStringLiteral("printline"));
        // A selection takes the place of the typed prefix: the five selected letters are replaced
        // and "line" stays.
        e.field.setSelStart(0);
        e.field.setSelLength(5);
        e.field.AutocompleteOptionSelected(QStringLiteral("Print"));
        QCOMPARE(e.field.Text(), QStringLiteral("Printline"));
    }
};

QTEST_MAIN(CompletionTest)
#include "CompletionTest.moc"
