// The sample document exported as text through the File menu, with codes
// typed into a section left out of the file.
#include "SampleJourney.h"

#include "framework/EditField.h"
#include "lifecycle/FileSizeLimit.h"
#include "window/docWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

// Exports sections of the sample novel, and of documents written for the purpose, and compares the
// resulting files byte for byte or by their telling parts. Answers for the section dialog and the
// save dialog are queued before the menu command that asks for them. The order of the tests
// matters: the last one takes the epigraph.txt made by the first as its old export, and tests that
// open another document close it again so that the novel returns to the front.
class TextExportJourney : public SampleJourney
{
    Q_OBJECT

private slots:
    void codesTypedInASectionStayOutOfTheFile()
    {
        QVERIFY(E2E::newLineAtEnd(novel(), QStringLiteral("Epigraph")));
        // Of this line the file should keep "Next", a real tab for <tab>, "line" and the full
        // stop; the bookmark, <N> and link codes vanish.
        E2E::type(QStringLiteral("Next<bookmark Here><tab>line<N><link Chapter One>."));
        const QString typed = novel()->wpText->Text();

        E2E::answers().dialogs = {E2E::ticking({"Epigraph"})};
        E2E::answers().saveFiles = {E2E::inHome("epigraph.txt")};
        QVERIFY(E2E::choose({"File", "Export", "as Text..."}));
        QVERIFY(E2E::answers().unanswered.isEmpty());
        const QString text = QString::fromUtf8(E2E::fileBytes(E2E::inHome("epigraph.txt")));
        QVERIFY2(text.endsWith("\nNext\tline."), qPrintable(text.right(40)));
        // Line breaks in the file are bare line feeds.
        QVERIFY(!text.contains(u'\r'));
        // The section itself keeps its codes.
        QCOMPARE(novel()->wpText->Text(), typed);

        E2E::answers().dialogs = {E2E::ticking({"Epigraph", "Chapter One"})};
        E2E::answers().saveFiles = {E2E::inHome("two.txt")};
        QVERIFY(E2E::choose({"File", "Export", "as Text..."}));
        const QString both = QString::fromUtf8(E2E::fileBytes(E2E::inHome("two.txt")));
        QVERIFY(both.contains("\nNext\tline."));
        QVERIFY(!both.contains("<bookmark") && !both.contains("<N>") && !both.contains("<link"));
        // Guards against an export that drops one of the two ticked sections.
        QVERIFY(both.size() > text.size());
    }

    // Ten sections that each insert the next ten times would expand to
    // gigabytes: the export writes a bounded file that shows where it stopped.
    void insertsThatMultiplyAreExportedBounded()
    {
        QList<E2E::Section> sections;
        // L1 to L9 hold ten inserts of the following section and L10 holds the five bytes "leaf ".
        // Fully expanded, L9 gives 10 leaves, L8 gives 100 and L1 gives 1,000,000,000, about 5 GB.
        for (int k = 1; k <= 10; ++k)
            sections.append({QStringLiteral("L%1").arg(k),
                             k == 10 ? QStringLiteral("leaf ")
                                     : QStringLiteral("<insert L%1>").arg(k + 1).repeated(10)});
        E2E::answers().openFiles = {E2E::writeDocument(QStringLiteral("Levels.qll"), sections)};
        QVERIFY(E2E::choose({"File", "Open..."}));
        QTRY_COMPARE(E2E::title(E2E::frontDocument()), QStringLiteral("Levels.qll"));

        E2E::answers().dialogs = {E2E::ticking({"L1"})};
        E2E::answers().saveFiles = {E2E::inHome("levels.txt")};
        QVERIFY(E2E::choose({"File", "Export", "as Text..."}));
        const QByteArray text = E2E::fileBytes(E2E::inHome("levels.txt"));
        QVERIFY(text.startsWith("leaf leaf leaf"));
        QVERIFY(text.size() < 16 * 1024 * 1024);
        // The marker names L2, the insert standing in L1 itself, so the reader of the file sees
        // which of the exported section's own inserts was cut short.
        QVERIFY(text.contains("[insert of \"L2\" stopped: the inserted text grows too long]"));
        QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_COMPARE(E2E::title(E2E::frontDocument()), QStringLiteral("Novel.qll"));
    }

    // The file of an open document, its own or another's, replaced by the
    // export would be lost when that unchanged window closes.
    void exportingOntoAnOpenDocumentIsRefused()
    {
        const QString notes = E2E::writeDocument(
            QStringLiteral("Notes.qll"), {{QStringLiteral("Ideas"), QStringLiteral("Few.")}});
        E2E::answers().openFiles = {notes};
        QVERIFY(E2E::choose({"File", "Open..."}));
        QTRY_COMPARE(E2E::title(E2E::frontDocument()), QStringLiteral("Notes.qll"));
        // Notes.qll is in front and is the document being exported; Novel.qll is open in another
        // window. Both must be refused.
        for (const QString& target : {notes, E2E::inHome("Novel.qll")}) {
            // Reset on each pass, since one message and one beep are expected per target.
            E2E::answers() = {};
            const QByteArray before = E2E::fileBytes(target);
            E2E::answers().dialogs = {E2E::ticking({"Ideas"})};
            E2E::answers().saveFiles = {target};
            QVERIFY(E2E::choose({"File", "Export", "as Text..."}));
            QCOMPARE(E2E::answers().messages,
                     QStringList(QStringLiteral("Couldn't export to “%1”: it is a document open "
                                                "in a window. Close that window first, or "
                                                "choose another name.")
                                     .arg(QFileInfo(target).fileName())));
            QCOMPARE(E2E::answers().beeps, 1);
            QCOMPARE(E2E::fileBytes(target), before);
        }
        QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_COMPARE(E2E::title(E2E::frontDocument()), QStringLiteral("Novel.qll"));
    }

    // An export that the disk cannot take leaves the earlier one as it was.
    void exportingOntoAFullDiskKeepsTheOldExport()
    {
        // This is the file the first test exported, with the Epigraph section alone.
        const QByteArray before = E2E::fileBytes(E2E::inHome("epigraph.txt"));
        E2E::answers().dialogs = {E2E::ticking({"Epigraph", "Chapter One"})};
        E2E::answers().saveFiles = {E2E::inHome("epigraph.txt")};
        {
            // The limit leaves room for the old size plus ten bytes, so writing can begin but
            // fails once the added Chapter One text goes beyond that. An old export of 200 bytes
            // would give a limit of 210. It is lifted at the end of the block.
            const FileSizeLimit fullDisk(rlim_t(before.size()) + 10);
            QVERIFY(E2E::choose({"File", "Export", "as Text..."}));
        }
        QCOMPARE(E2E::answers().messages,
                 QStringList(QStringLiteral(
                     "The file \"epigraph.txt\" could not be written: File too large")));
        QCOMPARE(E2E::fileBytes(E2E::inHome("epigraph.txt")), before);
        // The wildcard and the Hidden flag also catch a partial or temporary file left beside the
        // export under a name that starts the same way.
        QCOMPARE(QDir::home().entryList({"epigraph.txt*"}, QDir::Files | QDir::Hidden),
                 QStringList(QStringLiteral("epigraph.txt")));
    }
};

QUILLET_E2E_MAIN(TextExportJourney)
#include "TextExportJourney.moc"
