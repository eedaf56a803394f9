/*
 * Imports files written to temporary folders into a document window and checks the sections that
 * result: their names, order and text, and whether the document counts as changed. Single files go
 * through importFile, and a whole folder through importDoc, which takes its path from a global.
 * Whatever the source, line ends must arrive as single carriage returns.
 */
#include "../document/SectionsWindow.h"
#include "TestFiles.h"

#include "app/GlobalsModule.h"
#include "appvalues/FileTypes.h"
#include "document/TextClass.h"
#include "foreign/PalmDocWriter.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "import/DocumentImport.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Sections are numbered from 1 to ubound() inclusive, so index 0 is skipped.
QStringList names(const docWindow& doc)
{
    QStringList list;
    for (int i = 1; i <= doc.ubound(); ++i)
        list << doc.theText[i]->name;
    return list;
}

} // namespace

class ImportWindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() { FileTypes::_Initialize(); }

    void importedFilesBecomeUniquelyNamedSectionsAtTheEnd()
    {
        auto doc = windowWithSections({{"Notes", "first"}, {"Notes 1", "second"}}, 0, true);
        // The changed flag is cleared first, so that finding it set at the end can only come from
        // the imports.
        doc->textHasChanged(false);
        GlobalsModule::gTabWidth = QStringLiteral("     ");
        // This file mixes a tab, a CR LF pair and a lone LF. The tab becomes the five blanks of
        // gTabWidth, and both line ends become one CR.
        writeBytes(m_dir.filePath("Notes.txt"), "a\tb\r\nc\nd");
        // The name without its extension is empty here, and the section is expected to be called "
        // 1".
        writeBytes(m_dir.filePath(".txt"), "x");
        writeBytes(m_dir.filePath("a.b.txt"), "caf\xe9"); // not UTF-8
        writeBytes(m_dir.filePath("empty.txt"), "");
        // As a Windows editor saves "Unicode" text, and UTF-8 with its mark.
        writeBytes(m_dir.filePath("wide.txt"), QByteArray("\xff\xfeH\0\xe9\0\r\0\n\0!\0", 12));
        writeBytes(m_dir.filePath("marked.txt"), "\xef\xbb\xbfna\xc3\xafve");
        for (const char* name :
             {"Notes.txt", ".txt", "a.b.txt", "empty.txt", "wide.txt", "marked.txt"})
            DocumentImport::importFile(doc->sectionPane(),
                                       m_dir.filePath(QString::fromLatin1(name)));
        // An empty path adds no section, and neither does empty.txt above, so five of the six
        // files arrive. "Notes" and "Notes 1" are taken, so Notes.txt becomes "Notes 2", and
        // "a.b.txt" loses only its last extension.
        DocumentImport::importFile(doc->sectionPane(), QString());
        QCOMPARE(names(*doc),
                 (QStringList{"Notes", "Notes 1", "Notes 2", " 1", "a.b", "wide", "marked"}));
        QCOMPARE(doc->theText[3]->text, QStringLiteral("a     b\rc\rd"));
        QCOMPARE(doc->theText[5]->text, QStringLiteral("caf\u00e9"));
        QCOMPARE(doc->theText[6]->text, QStringLiteral("H\u00e9\r!"));
        QCOMPARE(doc->theText[7]->text, QStringLiteral("na\u00efve"));
        QCOMPARE(doc->topicsList->ListCount(), 7);
        // The pane still shows the first section: importing adds to the end without moving the
        // selection.
        QCOMPARE(doc->wpText->Text(), QStringLiteral("first"));
        // Imported text is unsaved work: closing must ask about it.
        QVERIFY(doc->textHasChanged());
    }

    // A long text is decoded on several threads: it must come in as a
    // short one does, a byte-order mark dropped and Windows text known.
    void longTextsImportAsShortOnesDo()
    {
        auto doc = windowWithSections({{"One", "text"}}, 0, true);
        QString paragraphs;
        for (int n = 0; paragraphs.size() < 700000; ++n)
            paragraphs +=
                QStringLiteral("%1 caf\u00e9 \u2014 \U0001F600 na\u00efve words\r").arg(n);
        QByteArray utf8 = "\xef\xbb\xbf" + paragraphs.toUtf8();
        // The file gets CR LF line ends, so the import has to bring back the single CRs of the
        // original for the texts to match.
        utf8.replace('\r', "\r\n");
        writeBytes(m_dir.filePath("long.txt"), utf8);
        QString latin = paragraphs;
        // Latin-1 has neither the dash nor the emoji, and toLatin1 would not keep them. The
        // accented letters stay, as single bytes that are not valid UTF-8, which is what marks the
        // file as Windows text.
        latin.remove(QStringLiteral("\u2014 \U0001F600 "));
        writeBytes(m_dir.filePath("latin.txt"), latin.toLatin1());
        DocumentImport::importFile(doc->sectionPane(), m_dir.filePath("long.txt"));
        DocumentImport::importFile(doc->sectionPane(), m_dir.filePath("latin.txt"));
        QCOMPARE(names(*doc), (QStringList{"One", "long", "latin"}));
        QCOMPARE(doc->theText[2]->text, paragraphs);
        QCOMPARE(doc->theText[3]->text, latin);
    }

    void folderImportDecidesByContent()
    {
        QStringList messages;
        Seams::Hooks hooks;
        // The hook collects messages instead of showing them, so the import runs through without
        // waiting for an answer.
        hooks.message = [&messages](QWidget*, const Seams::MessageSpec& spec) {
            messages.append(spec.text);
            return 0;
        };
        hooks.beep = [] {};
        Seams::ScopedHooks scoped(hooks);
        QTemporaryDir folder;
        writeBytes(folder.filePath("b.txt"), "bee");
        // Written after b.txt but expected before it: the folder is read in name order, not in
        // order of creation.
        writeBytes(folder.filePath("a.txt"), "ay");
        writeBytes(folder.filePath(".hidden.txt"), "no");
        // The length is given because the data holds zero bytes, at the first of which a plain C
        // string would end. The picture must add no section, while README, which has no extension,
        // must.
        writeBytes(folder.filePath("picture.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        writeBytes(folder.filePath("book.pdb"), PalmDocWriter::build("palm\ntext"));
        writeBytes(folder.filePath("notes.md"), "# notes");
        writeBytes(folder.filePath("README"), "read me");
        // The extra closing brace is deliberate: the text must still be imported, with one message
        // that the file may be damaged.
        writeBytes(folder.filePath("story.rtf"), "{\\rtf1 Once {\\b upon} a time}}");
        QDir(folder.path()).mkdir("sub");
        writeBytes(folder.filePath("sub/c.txt"), "no");
        auto doc = windowWithSections({{"One", "text"}}, 0, true);
        doc->textHasChanged(false);
        GlobalsModule::gAutoName = true;
        // A folder path set here is what importDoc imports, and it must be empty again afterwards,
        // so a later import does not reuse it.
        GlobalsModule::gImportFolder = folder.path();
        DocumentImport::importDoc(doc->sectionPane());
        // RTF goes in after the selected section; the others at the end.
        QCOMPARE(names(*doc), (QStringList{"One", "story", "a", "b", "book", "notes", "README"}));
        QCOMPARE(doc->theText[2]->text, QStringLiteral("Once upon a time"));
        // Text from the Palm file has its line feed turned into a carriage return as well.
        QCOMPARE(doc->theText[5]->text, QStringLiteral("palm\rtext"));
        QCOMPARE(doc->theText[7]->text, QStringLiteral("read me"));
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().startsWith("\"story.rtf\": The RTF file may be damaged"));
        QVERIFY(doc->textHasChanged());
        QVERIFY(GlobalsModule::gImportFolder.isEmpty());
    }
};

QTEST_MAIN(ImportWindowTest)
#include "ImportWindowTest.moc"
