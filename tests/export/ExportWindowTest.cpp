/*
 * Builds documents in memory, runs text export and the print command on them, and checks the saved
 * file, the globals and the number of dialogs shown. Dialogs are answered by lambdas in
 * Seams::Hooks, which a ScopedHooks object puts in force. The lambdas refer to locals of the test,
 * so those locals are declared before the ScopedHooks object and outlive it.
 */
#include "ExportFixture.h"
#include "TestFiles.h"

#include "app/App.h"
#include "app/GlobalsModule.h"
#include "appvalues/FileTypes.h"
#include "document/MarginClass.h"
#include "document/TextClass.h"
#include "export/SectionText.h"
#include "export/TextExport.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "printing/PrintGlobals.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

class ExportWindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() { FileTypes::_Initialize(); }

    void textExportWritesTheSectionWithoutItsCodes()
    {
        // The | marks stand for line ends and reach the file as \n. <tab> becomes \t and <link
        // Other>z becomes z, while the <h> passage keeps its tags.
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
        TextExport::exportSection(doc->sectionPane(),
                                  SectionText::exportText(doc->doc(), QStringLiteral("Chapter")));
        QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral("Chapter Exported Text"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QStringLiteral("Title\nx\ty z\n<h>raw</h>\nend"));
        // Export must leave the document's own text with its codes.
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
        // With the printer settings empty, the first print has to ask for page setup.
        GlobalsModule::gPrinterSettings.clear();
        GlobalsModule::gPrintMargins = std::make_shared<MarginClass>(MarginClass{72, 72, 72, 72});
        GlobalsModule::gDefaultFont = QStringLiteral("DejaVu Sans");
        GlobalsModule::gDefaultSize = 12;
        // Page setup is refused here, so no preview runs, yet the text is already prepared: the
        // insert is filled in although its name differs in case, the bookmark is dropped and <N>
        // stays.
        doc->HandleMenuCommand(QStringLiteral("FilePrint"), 0);
        QVERIFY(GlobalsModule::gPrintPreview);
        QCOMPARE(setups, 1);
        QCOMPARE(previews, 0);
        QCOMPARE(PrintGlobals::gTheText, QStringLiteral("aOTHER c<N>"));

        acceptSetup = true;
        doc->HandleMenuCommand(QStringLiteral("FilePrint"), 0);
        QCOMPARE(previews, 1);
        QVERIFY(!GlobalsModule::gPrinterSettings.isEmpty());
        // The accepted setup is kept, so this print goes straight to the preview and setups stays
        // at 2.
        doc->HandleMenuCommand(QStringLiteral("FilePrint"), 0);
        QCOMPARE(setups, 2);
        QCOMPARE(previews, 2);
    }
};

QTEST_MAIN(ExportWindowTest)
#include "ExportWindowTest.moc"
