// A writer checks spelling the moment the program is up: the word lists are
// still being read in the background, and the palette waits for them.
#include "E2E.h"

#include "framework/EditField.h"
#include "lifecycle/FileSizeLimit.h"
#include "spelling/spellingModule.h"
#include "spelling/spellingWindow.h"
#include "window/docWindow.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// Checks spelling in the blank document the program starts with, from the first search to an
// exhausted one. The tests run in order and build on each other: the first leaves "storry" as the
// word found, the second learns it and then "zorbly", and the third needs both to be known. They
// share the document, the palette and the user dictionary file, so none can be run alone or moved.
class SpellingJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {}; }

private slots:
    void checkSpellingRightAfterTheStart()
    {
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document.isEmpty());
        docWindow* window = E2E::frontDocument();
        E2E::type(QStringLiteral("The storry is fine."));
        // Typing left the caret at the end; the search is to start before the misspelled word.
        window->wpText->setSelStart(0);

        QVERIFY(E2E::choose({"Utilities", "Check Spelling..."}));
        QVERIFY(spellingWindow::exists());
        spellingWindow* palette = spellingWindow::instance();
        QVERIFY(palette->isVisible());
        E2E::click(palette->pbFindNext);
        QCOMPARE(palette->stBadWord->text(), QStringLiteral("storry"));
        QCOMPARE(window->wpText->SelText(), QStringLiteral("storry"));
        QVERIFY(!palette->lbSuggestions->findItems(QStringLiteral("story"), Qt::MatchExactly)
                     .isEmpty());
        // The suggestions stand under their heading.
        const auto* heading = palette->findChild<QHeaderView*>();
        QVERIFY(heading && heading->isVisible());
        QCOMPARE(heading->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Suggestions"));
        QVERIFY(E2E::answers().messages.isEmpty());
    }

    // The dictionary on disk keeps the words it had, and the writer is told.
    void learningOntoAFullDiskSaysWhy()
    {
        docWindow* window = E2E::frontDocument();
        spellingWindow* palette = spellingWindow::instance();
        // Learns the word that the previous test's search left in the palette.
        E2E::click(palette->pbLearn);
        const QString dictionary = spellingModule::userDictionaryFile;
        QCOMPARE(E2E::fileBytes(dictionary), QByteArray("storry"));

        E2E::click(window->wpText->viewport());
        E2E::press(QKeySequence(QStringLiteral("Ctrl+End")));
        E2E::type(QStringLiteral(" zorbly too."));
        window->wpText->setSelStart(0);
        // Cleared so that the first message read below comes from the failed learning.
        E2E::answers() = {};
        // "storry" stands earlier in the text but is known by now, so the search passes over it
        // and stops at "zorbly".
        E2E::click(palette->pbFindNext);
        QCOMPARE(palette->stBadWord->text(), QStringLiteral("zorbly"));
        {
            // Four bytes are fewer than the six of "storry" already on disk, so a dictionary with
            // a further word can't be written. The limit ends with this block, before the results
            // are read.
            const FileSizeLimit fullDisk(4);
            E2E::click(palette->pbLearn);
        }
        QVERIFY(!E2E::answers().messages.isEmpty());
        QCOMPARE(E2E::answers().messages.first(),
                 QStringLiteral("Error: Couldn't add “zorbly” to the user dictionary “") +
                     QDir::toNativeSeparators(dictionary) +
                     QStringLiteral("”: File too large. The word is known until you quit; the "
                                    "dictionary on disk is unchanged."));
        QCOMPARE(E2E::fileBytes(dictionary), QByteArray("storry"));
        // The word counts as known in memory although the file still holds "storry" alone.
        QVERIFY(spellingModule::checkWord(u"zorbly", false, false));
    }

    // A scan that finds no unknown word leaves nothing to ignore or learn: an
    // empty word would go into the dictionary.
    void learnWaitsForAnUnknownWord()
    {
        docWindow* window = E2E::frontDocument();
        spellingWindow* palette = spellingWindow::instance();
        // Searching from the start covers the whole text, including both learned words.
        window->wpText->setSelStart(0);
        E2E::answers() = {};
        E2E::click(palette->pbFindNext);
        QCOMPARE(E2E::answers().messages, QStringList{"There are no mispelled words."});
        QVERIFY(palette->stBadWord->text().isEmpty());
        QVERIFY(!palette->pbLearn->isEnabled());
        QVERIFY(!palette->pbIgnore->isEnabled());
    }
};

QUILLET_E2E_MAIN(SpellingJourney)
#include "SpellingJourney.moc"
