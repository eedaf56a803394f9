// A writer at work in a document of several sections: following links and
// addresses with a Command-click, sorting lines, correcting a word, swapping
// and deleting characters, changing the document's font.
#include "E2E.h"

#include "framework/EditField.h"
#include "prefs/documentPrefs.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QMenu>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidgetItem>
#include <QUrl>

namespace {

const QString kScene = QStringLiteral("See <link Gone Chapter> about the Desktop.\r"
                                      "Read https://example.org/a\r"
                                      "Write to me@example.org\r"
                                      "<bookmark Mark>Go to <link Notes> or <link Mark> now");

// A Command-click in the middle of the first occurrence of a text in the pane.
void commandClick(docWindow* doc, const QString& text)
{
    EditField* pane = doc->wpText;
    QTextCursor cursor(pane->document());
    cursor.setPosition(int(pane->Text().indexOf(text) + text.size() / 2));
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      pane->cursorRect(cursor).center());
}

// Document Settings, saved with a font and a size.
std::function<int(QDialog*)> documentFont(const QString& family, int size)
{
    return [family, size](QDialog* dialog) {
        if (auto* settings = dynamic_cast<documentPrefs*>(dialog)) {
            settings->fontPopup->setCurrentText(family);
            settings->sizePopup->setCurrentText(QString::number(size));
        }
        E2E::clickButton(dialog, QStringLiteral("Save"));
        return dialog->result();
    };
}

// The font the pane draws the character before a place in.
QString shownFont(const docWindow* doc, int place)
{
    QTextCursor cursor(doc->wpText->document());
    cursor.setPosition(place);
    const QFont font = cursor.charFormat().font().resolve(doc->wpText->document()->defaultFont());
    return QFontInfo(font).family() + u' ' + QString::number(font.pointSizeF());
}

} // namespace

class WritingJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine()
    {
        return {E2E::writeDocument(
            QStringLiteral("Writing.qll"),
            {{QStringLiteral("Scene"), kScene},
             {QStringLiteral("Notes"), QStringLiteral("notes")},
             {QStringLiteral("List"), QStringLiteral("pear\rapple\rFig\rBanana")},
             {QStringLiteral("Quotes"), QStringLiteral("He said \"so\" and 'no'.\r").repeated(300)},
             {QStringLiteral("Draft"), QStringLiteral("The storry was fine")},
             {QStringLiteral("Twiddle"), QString()}})};
    }

private slots:
    void initTestCase() { QTRY_VERIFY(E2E::frontDocument()); }
    void init() { E2E::answers() = {}; }

    // A link whose section is gone, or a plain word, names nothing to open: the
    // desktop would look for a file of that name wherever the program started.
    // An address ends at the line's end. A live link is followed once, with
    // nothing handed on afterwards.
    void commandClickFollowsLinksAndRealAddresses_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("beeps");
        const QString scene = QStringLiteral("Scene");
        QTest::newRow("dead link") << "Gone" << QString() << scene << "Gone Chapter>" << 1;
        QTest::newRow("plain word") << "Desktop" << QString() << scene << "Desktop.\r" << 1;
        QTest::newRow("mail address")
            << "me@example.org"
            << "mailto:me@example.org" << scene << "me@example.org\r" << 0;
        QTest::newRow("web address at a line's end")
            << "https://example.org/a"
            << "https://example.org/a" << scene << "https://example.org/a\r" << 0;
        QTest::newRow("link to a section") << "<link Notes>" << QString() << "Notes"
                                           << "" << 0;
        QTest::newRow("link to a bookmark")
            << "<link Mark>" << QString() << scene << "<bookmark Mark>" << 0;
    }
    void commandClickFollowsLinksAndRealAddresses()
    {
        QFETCH(QString, clicked);
        QFETCH(QString, opened);
        QFETCH(QString, shown);
        QFETCH(QString, selected);
        QFETCH(int, beeps);
        docWindow* doc = E2E::frontDocument();
        QVERIFY(E2E::clickSection(doc, QStringLiteral("Scene")));
        commandClick(doc, clicked);
        QCOMPARE(doc->topicsList->currentItem()->text(0), shown);
        QCOMPARE(doc->wpText->SelText(), QString(selected).replace(u'\r', QChar(13)));
        QCOMPARE(E2E::answers().urls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
        QCOMPARE(E2E::answers().beeps, beeps);
    }

    // Lines sort as a reader orders them, capitals or not. Sorted lines end
    // with a line end, which the second sort takes as an empty line.
    void sortingLinesIgnoresLetterCase()
    {
        docWindow* doc = E2E::frontDocument();
        QVERIFY(E2E::clickSection(doc, QStringLiteral("List")));
        E2E::click(doc->wpText->viewport());
        const QString paragraph = QStringLiteral("Paragraph");
        for (const auto& [item, sorted] : {std::pair{"Sort", "apple|Banana|Fig|pear|"},
                                           std::pair{"Reverse Sort", "pear|Fig|Banana|apple||"}}) {
            QVERIFY(E2E::choose({QStringLiteral("Edit"), QStringLiteral("Select All")}));
            QVERIFY(
                E2E::choose({QStringLiteral("Utilities"), paragraph, QString::fromLatin1(item)}));
            QCOMPARE(doc->wpText->Text(), QString::fromLatin1(sorted).replace(u'|', QChar(13)));
        }
    }

    // A right-click on a misspelt word away from the caret offers that word's
    // corrections, and a correction replaces that word.
    void rightClickOffersTheClickedWordsCorrections()
    {
        docWindow* doc = E2E::frontDocument();
        QVERIFY(E2E::clickSection(doc, QStringLiteral("Draft")));
        EditField* pane = doc->wpText;
        pane->setSelStart(0);
        QTextCursor cursor(pane->document());
        cursor.setPosition(int(pane->Text().indexOf(QStringLiteral("storry"))) + 1);
        const QPoint at = pane->cursorRect(cursor).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, pane->viewport()->mapToGlobal(at));
        QApplication::sendEvent(pane->viewport(), &click);
        QMenu* menu = pane->findChild<QMenu*>();
        QVERIFY(menu);
        QCOMPARE(pane->SelText(), QStringLiteral("storry"));
        QAction* story = nullptr;
        for (QAction* item : menu->actions())
            if (item->text() == QLatin1String("story"))
                story = item;
        QVERIFY(story);
        story->trigger();
        menu->close();
        QCOMPARE(pane->Text(), QStringLiteral("The story was fine"));
    }

    // Swap Characters moves whole characters: one outside the basic plane, a
    // pair of surrogates, is never split in two, nor is the caret put inside it.
    void swappingCharactersKeepsEachWhole_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("swapped");
        QTest::addColumn<int>("newStart");
        QTest::addColumn<int>("newLength");
        const QString face = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("caret after it") << 3 << 0 << "ab" + face << 2 << 0;
        QTest::newRow("caret before it") << 1 << 0 << face + "ab" << 2 << 0;
        QTest::newRow("caret at the end") << 4 << 0 << "ab" + face << 4 << 0;
        QTest::newRow("it selected") << 1 << 2 << face + "ab" << 0 << 2;
    }
    void swappingCharactersKeepsEachWhole()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        docWindow* doc = E2E::frontDocument();
        QVERIFY(E2E::clickSection(doc, QStringLiteral("Twiddle")));
        EditField* pane = doc->wpText;
        pane->setText(QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + u'b');
        pane->setSelStart(start);
        pane->setSelLength(length);
        QVERIFY(E2E::choose({QStringLiteral("Edit"), QStringLiteral("Swap Characters (Twiddle)")}));
        QTEST(pane->Text(), "swapped");
        QTEST(pane->SelStart(), "newStart");
        QTEST(pane->SelLength(), "newLength");
    }

    // Shift-Backspace deletes the whole character after the caret.
    void deletingForwardTakesAWholeCharacter()
    {
        docWindow* doc = E2E::frontDocument();
        QVERIFY(E2E::clickSection(doc, QStringLiteral("Twiddle")));
        EditField* pane = doc->wpText;
        E2E::click(pane->viewport());
        pane->setText(QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + u'b');
        pane->setSelStart(1);
        E2E::press(QKeySequence(Qt::SHIFT | Qt::Key_Backspace));
        QCOMPARE(pane->Text(), QStringLiteral("ab"));
        QCOMPARE(pane->SelStart(), 1);
    }

    // Converting the quotes of a whole section keeps the writer's place in it.
    void convertingQuotesKeepsTheCaretAndScroll()
    {
        docWindow* doc = E2E::frontDocument();
        QVERIFY(E2E::clickSection(doc, QStringLiteral("Quotes")));
        EditField* pane = doc->wpText;
        const int caret = int(pane->Text().size() / 2);
        pane->setSelStart(caret);
        pane->setScrollPosition(150);
        const int top = pane->ScrollPosition();
        QVERIFY(top > 0);
        for (const char* item : {"Straight to Curly Quote", "Curly to Straight Quotes"}) {
            QVERIFY(E2E::choose({QStringLiteral("Utilities"), QStringLiteral("Convert"),
                                 QString::fromLatin1(item)}));
            QCOMPARE(pane->SelStart(), caret);
            QCOMPARE(pane->SelLength(), 0);
            QCOMPARE(pane->ScrollPosition(), top);
        }
        QVERIFY(pane->Text().startsWith(QStringLiteral("He said \"so\" and 'no'.")));
    }

    // Escape goes back to the section shown before, however the writer came
    // to the one shown now, and again back and forth.
    void escapeReturnsToTheSectionLeft()
    {
        docWindow* doc = E2E::frontDocument();
        for (const char* name : {"Scene", "Notes", "List", "Notes"})
            QVERIFY(E2E::clickSection(doc, QString::fromLatin1(name)));
        for (const char* name : {"List", "Notes", "List"}) {
            E2E::click(doc->wpText->viewport());
            E2E::press(QKeySequence(Qt::Key_Escape));
            QCOMPARE(doc->topicsList->currentItem()->text(0), QString::fromLatin1(name));
        }
    }

    // Escape after the section left was deleted keeps the section shown,
    // rather than emptying the pane. Last: it deletes the last section.
    void escapeAfterTheSectionLeftWasDeletedKeepsThePane()
    {
        docWindow* doc = E2E::frontDocument();
        QVERIFY(E2E::clickSection(doc, QStringLiteral("Draft")));
        QVERIFY(E2E::clickSection(doc, QStringLiteral("Twiddle")));
        E2E::click(doc->wpText->viewport());
        E2E::answers().dialogs << E2E::pressing(QStringLiteral("OK"));
        E2E::press(QKeySequence(Qt::CTRL | Qt::Key_Backspace));
        QCOMPARE(doc->topicsList->ListCount(), 5);
        QCOMPARE(doc->topicsList->currentItem()->text(0), QStringLiteral("Draft"));
        E2E::click(doc->wpText->viewport());
        E2E::press(QKeySequence(Qt::Key_Escape));
        QVERIFY(doc->topicsList->currentItem());
        QCOMPARE(doc->topicsList->currentItem()->text(0), QStringLiteral("Draft"));
        QCOMPARE(doc->wpText->Text(), QStringLiteral("The story was fine"));
    }

    // Every section shows in the document's font and size: an edit that keeps
    // the styles of the text, such as swapping two letters, fixes no font in
    // its section, and a section added after it does not take over its style.
    void sectionsShowInTheDocumentsFont()
    {
        QVERIFY(E2E::choose({"File", "New..."}));
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document.isEmpty());
        docWindow* doc = E2E::frontDocument();
        const QString first = doc->topicsList->List(0);
        E2E::answers().dialogs << documentFont(QStringLiteral("DejaVu Serif"), 12);
        QVERIFY(E2E::choose({"File", "Document Settings..."}));
        E2E::type(QStringLiteral("Tihs"));
        doc->wpText->setSelStart(2);
        QVERIFY(E2E::choose({"Edit", "Swap Characters (Twiddle)"}));
        QCOMPARE(doc->wpText->Text(), QStringLiteral("This"));

        E2E::answers().dialogs << documentFont(QStringLiteral("DejaVu Sans Mono"), 18);
        QVERIFY(E2E::choose({"File", "Document Settings..."}));
        const QString documentFont = QStringLiteral("DejaVu Sans Mono 18");
        QCOMPARE(shownFont(doc, 1), documentFont);
        QVERIFY(E2E::choose({"Section Tools", "Add Section..."}));
        E2E::type(QStringLiteral("new"));
        QCOMPARE(shownFont(doc, 1), documentFont);
        QVERIFY(E2E::clickSection(doc, first));
        QCOMPARE(shownFont(doc, 1), documentFont);

        E2E::answers().dialogs << E2E::pressing(QStringLiteral("Don't Save"));
        QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_VERIFY(E2E::frontDocument() != doc);
    }
};

QUILLET_E2E_MAIN(WritingJourney)
#include "WritingJourney.moc"
