// Paragraphs the editing pane must not choke on: a line of code names a
// megabyte each with nowhere to break opens and takes typing, and a paragraph
// longer than the pane lays out is refused with a message, whether the
// document is handed over to the running program or a text file imported,
// while the writer's unsaved work goes on.
#include "E2E.h"

#include "document/DocFixture.h"
#include "document/Document.h"
#include "framework/PaneLayout.h"
#include "lifecycle/fileModule.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

QString homeFile(const QString& name)
{
    return QDir::homePath() + u'/' + name;
}

// Three bookmark codes with names of a mebibyte each, on one line.
QString codeNames()
{
    QStringList codes;
    for (const char16_t letter : {u'a', u'b', u'c'})
        codes << QStringLiteral("<bookmark ") + QString(1 << 20, letter) + u'>';
    return codes.join(u' ');
}

QString tooLongParagraph()
{
    // Rounding the division down and adding one word always passes the limit, by one to five
    // characters. The messages expected below count 10,000,005, which is 2,000,001 words of five
    // characters, so a change of the limit changes those texts too.
    return QStringLiteral("word ").repeated(PaneLayout::kLongestParagraph / 5 + 1);
}

// The full path comes back even when the file could not be opened. The file is closed on return,
// so its bytes are written before the caller hands the path on.
QString writeTextFile(const QString& name, const QString& text)
{
    QFile file(homeFile(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
    return file.fileName();
}

// Windows are told apart by a section they contain, not by title. The null result serves as an
// answer too: it shows that a refused document made no window.
docWindow* documentNamed(const QString& section)
{
    for (docWindow* window : documentWindows())
        if (window->isVisible() && window->sectionNames().contains(section))
            return window;
    return nullptr;
}

} // namespace

// The tests build on each other in the order written: the first types into the window opened from
// the command line and leaves it unsaved, and the next checks that this work survived a refusal.
class LongParagraphJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {writeTextFile("codes.txt", codeNames())}; }

private slots:
    // Opening megabytes of text can outlast the usual wait of a few seconds, hence 30 seconds.
    void initTestCase() { QTRY_VERIFY_WITH_TIMEOUT(documentNamed("codes.txt"), 30000); }
    void init() { E2E::answers() = {}; }

    void codeNamesWithNowhereToBreakOpenAndTakeTyping()
    {
        docWindow* codes = documentNamed("codes.txt");
        QVERIFY(E2E::clickSection(codes, QStringLiteral("codes.txt")));
        QCOMPARE(codes->wpText->Text(), codeNames());
        E2E::click(codes->wpText->viewport());
        E2E::press(QKeySequence(QStringLiteral("Ctrl+End")));
        E2E::type(QStringLiteral(" end"));
        QVERIFY(codes->wpText->Text().endsWith(QStringLiteral("ccc> end")));
        // After typing at the far end the caret must lie wholly inside the visible area, so the
        // pane has to have scrolled along with it.
        QVERIFY(codes->wpText->viewport()->rect().contains(codes->wpText->cursorRect()));
        QVERIFY(E2E::showsModified(codes));
    }

    void aDocumentWithAParagraphTooLongIsRefusedWhenHandedOver()
    {
        Document big;
        auto section = std::make_shared<TextClass>();
        section->name = QStringLiteral("Everything");
        // The carriage return ends the first paragraph. The section has 10,000,024 characters in
        // all, so the 10,000,005 in the message shows that the paragraph was measured, not the
        // section.
        section->text = QStringLiteral("A short paragraph.\r") + tooLongParagraph();
        big.theText.append(section);
        // An empty string means the save succeeded. Without that check a file that was never
        // written could be mistaken for a refused one.
        QCOMPARE(fileModule::saveTheDocumentXML(big, homeFile("big.qll"), "QLL1.0"), QString());

        // The second launch ends with 0 although the document is refused; the refusal appears as a
        // message in the program already running.
        QCOMPARE(E2E::launchAgain({homeFile("big.qll")}), 0);
        QTRY_COMPARE_WITH_TIMEOUT(E2E::answers().messages.size(), 1, 30000);
        const QString message = E2E::answers().messages.first();
        QVERIFY2(message.contains(QStringLiteral("“big.qll” can't be opened")) &&
                     message.contains(QStringLiteral("“Everything”")) &&
                     message.contains(QStringLiteral("10,000,005 characters")),
                 qPrintable(message));
        QVERIFY(!documentNamed("Everything"));
        docWindow* codes = documentNamed("codes.txt");
        QVERIFY(codes && E2E::showsModified(codes));
        QVERIFY(codes->wpText->Text().endsWith(QStringLiteral("ccc> end")));
    }

    void aTextFileWithAParagraphTooLongIsNotImported()
    {
        docWindow* codes = documentNamed("codes.txt");
        E2E::answers().openFiles << writeTextFile("big.txt", tooLongParagraph());
        QVERIFY(E2E::choose({"File", "Import", "File..."}));
        // Unlike the hand-over above, this does not wait: the message must be there by the time
        // the menu command returns.
        QCOMPARE(E2E::answers().messages.size(), 1);
        QVERIFY2(E2E::answers().messages.first().contains(
                     QStringLiteral("\"big.txt\" holds a paragraph of 10,000,005 characters")),
                 qPrintable(E2E::answers().messages.first()));
        QVERIFY(!codes->sectionNames().contains(QStringLiteral("big")));
    }
};

QUILLET_E2E_MAIN(LongParagraphJourney)
#include "LongParagraphJourney.moc"
