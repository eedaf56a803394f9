// Export as Text, Copy Sections, printing and HTML export of one small document
// against the exact bytes they gave when they were last checked by hand. Set
// QL_REGENERATE_GOLDEN to write the expected files afresh.
#include "ExportFixture.h"
#include "RangeAnswer.h"

#include "app/App.h"
#include "app/GlobalsModule.h"
#include "appvalues/FileTypes.h"
#include "dialogs/NameSectionDialog.h"
#include "document/MarginClass.h"
#include "document/TextClass.h"
#include "export/SectionText.h"
#include "export/TextExport.h"
#include "framework/Resources.h"
#include "framework/Seams.h"
#include "import/DocumentImport.h"
#include "lifecycle/fileModule.h"
#include "printing/PrintCommands.h"
#include "printing/PrintDialog.h"
#include "printing/PrintGlobals.h"
#include "window/docWindow.h"
#include "window/dragClass.h"
#include "window/fileModuleWindows.h"

#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kFolder = QStringLiteral(QUILLET_FIXTURES "/export/");
const QString kAll = QStringLiteral("Opening\tEmpty\tAside\tQuote\tNotes\tLast");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void compareGolden(const QString& name, const QByteArray& actual)
{
    const QString path = kFolder + name;
    if (qEnvironmentVariableIsSet("QL_REGENERATE_GOLDEN")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(actual);
    }
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QCOMPARE(actual, readAll(path));
}

} // namespace

class SectionTextGoldenTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<docWindow> m_doc;
    QString m_range;
    QString m_savedTo;

    // The range dialog answers with m_range, the name dialog with its proposal,
    // the file chooser with a file in the temporary folder, and printing stops
    // at the page setup.
    Seams::Hooks hooks()
    {
        Seams::Hooks hooks;
        hooks.runModal = [this](QDialog* dialog) {
            // An imported file's section takes the name proposed.
            if (auto* names = qobject_cast<NameSectionDialog*>(dialog)) {
                names->ButtonOK_Action();
                return names->result();
            }
            answerRange(dialog, m_range);
            return int(QDialog::Accepted);
        };
        hooks.saveFile = [this](QWidget*, const QString&, const QString&, const QString&) {
            return m_savedTo;
        };
        hooks.message = [](QWidget*, const Seams::MessageSpec&) { return 0; };
        hooks.pageSetupDialog = [](QPrinter*, QWidget*) { return false; };
        return hooks;
    }

    // The names Print All gives the engine for the text's section markers,
    // the job stopped at the print dialog.
    QString namesThePrintEngineGets()
    {
        GlobalsModule::gPrintMargins = std::make_shared<MarginClass>(MarginClass{72, 72, 72, 72});
        QStringList names;
        Seams::Hooks printing = hooks();
        printing.pageSetupDialog = [](QPrinter*, QWidget*) { return true; };
        printing.printDialog = [&names](QPrinter*, QWidget*) {
            names = PrintDialog::instance()->printLayout().sectionNames;
            return false;
        };
        Seams::ScopedHooks scoped(printing);
        m_doc->HandleMenuCommand(QStringLiteral("FilePrintAll"), 0);
        return names.join(u'\t');
    }

private slots:
    void initTestCase()
    {
        FileTypes::_Initialize();
        GlobalsModule::gDragClassItem = std::make_shared<dragClass>();
        GlobalsModule::gSectionDividerText = QStringLiteral("<r><r>Section: <name><r><r>");
        GlobalsModule::gHTMLSpecialCharTable = {nullptr};
        App::fillHTMLSpecialCharTable(
            QString::fromUtf8(Resources::data(QStringLiteral("TEXT"), 300)));
    }

    void init()
    {
        m_doc = std::make_unique<docWindow>();
        m_doc->setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(fileModule::loadTheDocumentXML(m_doc.get(), kFolder + "Sections.qll", false),
                 QString());
        QCOMPARE(m_doc->ubound(), 6);
        m_savedTo = m_dir.filePath(QStringLiteral("out"));
        QFile::remove(m_savedTo);
        GlobalsModule::gPrinterSettings.clear();
    }

    void cleanup() { m_doc.reset(); }

    void exportAsText_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("golden");
        QTest::newRow("every section") << kAll << "text-all.txt";
        QTest::newRow("one section") << "opening"
                                     << "text-one.txt";
    }
    void exportAsText()
    {
        QFETCH(QString, range);
        QFETCH(QString, golden);
        m_range = range;
        Seams::ScopedHooks scoped(hooks());
        m_doc->HandleMenuCommand(QStringLiteral("ExportasText"), 0);
        compareGolden(golden, readAll(m_savedTo));
    }

    // The range dialog answers names in the document's order; other orders
    // come from elsewhere.
    void exportedRangeEndsWhereTheFirstNameComesAgain()
    {
        Seams::ScopedHooks scoped(hooks());
        TextExport::exportAll(
            m_doc->sectionPane(),
            SectionText::exportText(m_doc->doc(), QStringLiteral("Quote\tLast\tOpening\tAside")));
        compareGolden("text-ended.txt", readAll(m_savedTo));
    }

    void copySections()
    {
        // The range dialog answers in the document's order, the command copies
        // what the copy of that range gives.
        compareGolden(
            "copy.txt",
            SectionText::copyText(m_doc->doc(), QStringLiteral("Aside\tEmpty\tOpening")).toUtf8());
        m_range = QStringLiteral("Aside\tEmpty\tOpening");
        Seams::ScopedHooks scoped(hooks());
        m_doc->HandleMenuCommand(QStringLiteral("EditCopySections"), 0);
        QCOMPARE(GlobalsModule::gLastCopyText,
                 SectionText::copyText(m_doc->doc(), QStringLiteral("Opening\tEmpty\tAside")));
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString(GlobalsModule::gLastCopyText).replace(QChar(13), QChar(10)));
    }

    void printInput_data()
    {
        QTest::addColumn<bool>("newPage");
        QTest::addColumn<QString>("golden");
        QTest::newRow("sections run on") << false << "print-all.txt";
        QTest::newRow("each section on a new page") << true << "print-pages.txt";
    }
    void printInput()
    {
        QFETCH(bool, newPage);
        QFETCH(QString, golden);
        GlobalsModule::gNewPageForSection = newPage;
        m_range = kAll;
        Seams::ScopedHooks scoped(hooks());
        m_doc->HandleMenuCommand(QStringLiteral("FilePrintAll"), 0);
        compareGolden(golden, PrintGlobals::gTheText.toUtf8());
        // The engine names the marked sections: the empty one is not among them.
        QCOMPARE(namesThePrintEngineGets(), QStringLiteral("Opening\tAside\tQuote\tNotes\tLast"));
    }

    void printOneSection()
    {
        Seams::ScopedHooks scoped(hooks());
        PrintCommands::printOneSection(m_doc->sectionPane(), 1);
        compareGolden("print-one.txt", PrintGlobals::gTheText.toUtf8());
    }

    // An imported file becomes a section of the text the reader gave.
    void importedRtf_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* name :
             {"abiword", "cp1251", "libreoffice", "pandoc", "textedit", "wordprocessor"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void importedRtf()
    {
        QFETCH(QString, file);
        Seams::ScopedHooks scoped(hooks());
        DocumentImport::importFile(m_doc->sectionPane(),
                                   QStringLiteral(QUILLET_FIXTURES "/foreign/") + file + ".rtf");
        QCOMPARE(m_doc->ubound(), 7);
        compareGolden("import-" + file + ".txt", m_doc->theText[7]->text.toUtf8());
    }

    void htmlOneFile()
    {
        Seams::ScopedHooks scoped(hooks());
        exportHTML(*m_doc, kAll, htmlSettings(true, false, "default"));
        compareGolden("html-all.html", readAll(m_savedTo));
    }
};

QTEST_MAIN(SectionTextGoldenTest)
#include "SectionTextGoldenTest.moc"
