#include "ExportFixture.h"
#include "TestFiles.h"

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/GlobalsModule.h"
#include "document/MarginClass.h"
#include "document/SectionListBox.h"
#include "document/TextClass.h"
#include "document/docWindow.h"
#include "export/SectionText.h"
#include "foreign/PalmDocWriter.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "printing/PrintGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QStringList names(const docWindow& doc)
{
    QStringList list;
    for (int i = 1; i <= doc.ubound(); ++i)
        list << doc.theText[i]->name;
    return list;
}

} // namespace

class ExportWindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() { FileTypes::_Initialize(); }

    void importedFilesBecomeUniquelyNamedSectionsAtTheEnd()
    {
        auto doc = makeExportWindow({{"Notes", "first"}, {"Notes 1", "second"}});
        doc->textHasChanged(false);
        GlobalsModule::gTabWidth = QStringLiteral("     ");
        writeBytes(m_dir.filePath("Notes.txt"), "a\tb\r\nc\nd");
        writeBytes(m_dir.filePath(".txt"), "x");
        writeBytes(m_dir.filePath("a.b.txt"), "caf\xe9"); // not UTF-8
        writeBytes(m_dir.filePath("empty.txt"), "");
        for (const char* name : {"Notes.txt", ".txt", "a.b.txt", "empty.txt"})
            doc->importFile(m_dir.filePath(QString::fromLatin1(name)));
        doc->importFile(QString());
        QCOMPARE(names(*doc), (QStringList{"Notes", "Notes 1", "Notes 2", " 1", "a.b"}));
        QCOMPARE(doc->theText[3]->text, QStringLiteral("a     b\rc\rd"));
        QCOMPARE(doc->theText[5]->text, QStringLiteral("caf\u00e9"));
        QCOMPARE(doc->topicsList->ListCount(), 5);
        QCOMPARE(doc->wpText->Text(), QStringLiteral("first"));
        // Imported text is unsaved work: closing must ask about it.
        QVERIFY(doc->textHasChanged());
    }

    void folderImportDecidesByContent()
    {
        QStringList messages;
        Seams::Hooks hooks;
        hooks.message = [&messages](QWidget*, const Seams::MessageSpec& spec) {
            messages.append(spec.text);
            return 0;
        };
        hooks.beep = [] {};
        Seams::ScopedHooks scoped(hooks);
        QTemporaryDir folder;
        writeBytes(folder.filePath("b.txt"), "bee");
        writeBytes(folder.filePath("a.txt"), "ay");
        writeBytes(folder.filePath(".hidden.txt"), "no");
        writeBytes(folder.filePath("picture.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        writeBytes(folder.filePath("book.pdb"), PalmDocWriter::build("palm\ntext"));
        writeBytes(folder.filePath("notes.md"), "# notes");
        writeBytes(folder.filePath("README"), "read me");
        writeBytes(folder.filePath("story.rtf"), "{\\rtf1 Once {\\b upon} a time}}");
        QDir(folder.path()).mkdir("sub");
        writeBytes(folder.filePath("sub/c.txt"), "no");
        auto doc = makeExportWindow({{"One", "text"}});
        doc->textHasChanged(false);
        GlobalsModule::gAutoName = true;
        GlobalsModule::gImportFolder = folder.path();
        doc->importDoc();
        // RTF goes in after the selected section; the others at the end.
        QCOMPARE(names(*doc), (QStringList{"One", "story", "a", "b", "book", "notes", "README"}));
        QCOMPARE(doc->theText[2]->text, QStringLiteral("Once upon a time"));
        QCOMPARE(doc->theText[5]->text, QStringLiteral("palm\rtext"));
        QCOMPARE(doc->theText[7]->text, QStringLiteral("read me"));
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().startsWith("\"story.rtf\": The RTF file may be damaged"));
        QVERIFY(doc->textHasChanged());
        QVERIFY(GlobalsModule::gImportFolder.isEmpty());
    }

    void textExportWritesTheSectionWithoutItsCodes()
    {
        auto doc = makeExportWindow(
            {{"Chapter", "<C>Title|<bookmark here>x<tab>y <link Other>z|<h>raw</h>|<N>end"},
             {"Other", "o"}});
        const QString path = m_dir.filePath("out.txt");
        QString suggested;
        Seams::Hooks hooks;
        hooks.saveFile = [&](QWidget*, const QString&, const QString& proposed, const QString&) {
            suggested = proposed;
            return path;
        };
        Seams::ScopedHooks scoped(hooks);
        doc->textExportSection(SectionText::exportText(doc->doc(), QStringLiteral("Chapter")));
        QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral("Chapter Exported Text"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QStringLiteral("Title\nx\ty z\n<h>raw</h>\nend"));
        QCOMPARE(doc->theText[1]->text.left(3), QStringLiteral("<C>"));
    }

    void printCommandPreparesTheTextAndAsksForPageSetupOnce()
    {
        auto doc =
            makeExportWindow({{"Main", "a<insert other> <bookmark b>c<N>"}, {"Other", "OTHER"}});
        int setups = 0;
        int previews = 0;
        bool acceptSetup = false;
        Seams::Hooks hooks;
        hooks.pageSetupDialog = [&](QPrinter*, QWidget*) {
            ++setups;
            return acceptSetup;
        };
        hooks.runModal = [&](QDialog*) {
            ++previews;
            return 0;
        };
        hooks.optionKey = [] { return true; };
        Seams::ScopedHooks scoped(hooks);
        GlobalsModule::gPrinterSettings.clear();
        GlobalsModule::gPrintMargins = std::make_shared<MarginClass>(MarginClass{72, 72, 72, 72});
        GlobalsModule::gSectionRange = QStringLiteral("kept");
        GlobalsModule::gDefaultFont = QStringLiteral("DejaVu Sans");
        GlobalsModule::gDefaultSize = 12;
        doc->_FilePrint_Action();
        QVERIFY(GlobalsModule::gPrintPreview);
        QCOMPARE(setups, 1);
        QCOMPARE(previews, 0);
        QCOMPARE(PrintGlobals::gTheText, QStringLiteral("aOTHER c<N>"));
        QCOMPARE(GlobalsModule::gSectionRange, QStringLiteral("kept"));

        acceptSetup = true;
        doc->_FilePrint_Action();
        QCOMPARE(previews, 1);
        QVERIFY(!GlobalsModule::gPrinterSettings.isEmpty());
        doc->_FilePrint_Action();
        QCOMPARE(setups, 2);
        QCOMPARE(previews, 2);
    }
};

QTEST_MAIN(ExportWindowTest)
#include "ExportWindowTest.moc"
