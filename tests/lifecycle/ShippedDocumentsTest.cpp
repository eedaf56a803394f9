/*
 * Loads the two documents that ship with the program, the default template and the sample, through
 * the program's own reader and checks what they hold. When an environment variable asks for it,
 * both files are first built in fresh windows and saved by the program's own writer, so the checks
 * that follow read what was just written. The section table feeds both sides: it is the source of
 * the written sample and the measure of how many sections must come back.
 */
#include "document/HTMLPrefsClass.h"
#include "document/NamedSection.h"
#include "document/TextClass.h"
#include "document/docPrintingClass.h"
#include "framework/EditField.h"
#include "lifecycle/fileModule.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"
#include "window/fileModuleWindows.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace {

// The path starts from the fixtures folder compiled in as a macro and climbs two levels to the
// resources. It has to stay above the two paths below, because globals of one source file are
// initialised in order of definition and both are built from it.
const QString supportTree = QStringLiteral(QUILLET_FIXTURES "/../../resources/res/support/");
const QString templatePath = supportTree + QStringLiteral("templates/Default Template.qll");
const QString samplePath =
    supportTree + QStringLiteral("Extras/The Great American Novel (Sample Document).qll");

// Plain pointers to string literals, so the table needs no construction of its own; addSection
// receives them decoded as UTF-8.
struct Section
{
    const char* name;
    const char* text;
};

// The sample shows what a document can hold: sections, bookmarks, links,
// inserts, a glossary abbreviation to try, centred text and a page break.
const Section sampleSections[] = {
    {"Read Me First",
     "<C>The Great American Novel\r<C>a sample document\r\r"
     "Each entry in the list on the left is a section: a chapter, a scene, a page of notes. "
     "Click one to write in it; the program remembers where you were in every section.\r\r"
     "Codes in angle brackets mark places in the text. <bookmark Codes>This line carries a "
     "bookmark, and the next one a link you can follow: <link Chapter One>.\r\r"
     "Try the glossary: type tgan followed by a blank, and it grows into the book's title.\r\r"
     "<N>Printing starts a new page where a page-break code stands at the start of a line."},
    {"Chapter One",
     "<bookmark Opening>The rain had been falling on Maple Street since Tuesday, and Ada had "
     "stopped pretending she would finish the book by spring.\r\r"
     "She opened the notebook anyway. The first line was still the first line.\r\r"
     "<insert Epigraph>"},
    {"Chapter Two",
     "By the time the letter came, the kitchen table was covered in index cards, each one a "
     "scene she had promised herself she would write.\r\r"
     "See the <link Characters> notes before going on, and jump back to <link Opening>."},
    {"Epigraph", "<C>\"Every book begins as a promise.\""},
    {"Characters",
     "Ada Lindqvist: a teacher who writes at night.\rTom Beck: her neighbour, who reads "
     "everything she leaves on the porch.\r<bookmark Minor characters>The mail carrier, the "
     "dog next door, the rain."},
    {"Notes", "Things to fix:\r\t- the letter arrives too early\r\t- Tom needs a reason to stay"},
};

// Fills in the settings of a window made in code before it is saved. defaultTemplateLoads expects
// the left margin of 72 and the one-file choice back, so a change to either here must be made
// there too once the documents are written anew.
void prepare(docWindow& window)
{
    window.docPrint = std::make_shared<docPrintingClass>();
    window.docPrint->topMargin = window.docPrint->bottomMargin = 72;
    window.docPrint->leftMargin = window.docPrint->rightMargin = 72;
    window.docPrint->lineSpacing = 1.2;
    window.docPrint->sectionsNewPage = window.docPrint->useHeader = window.docPrint->useFooter =
        true;
    window.HTMLPrefs = std::make_shared<HTMLPrefsClass>();
    window.HTMLPrefs->oneFile = window.HTMLPrefs->lcase = true;
    window.wpText->setBackColor(Qt::white);
    window.setGeometry(40, 60, 700, 500);
    window.oldColumn = 150;
}

// Each section goes into the text array and the list together, so that both keep the same order
// and length. List rows count from 0 and sections from 1: "Chapter One" is row 1 but theText[2].
void addSection(docWindow& window, const QString& name, const QString& text)
{
    window.theText.append(section(name, text));
    window.topicsList->AddRow(name);
}

} // namespace

class ShippedDocumentsTest : public QObject
{
    Q_OBJECT

private slots:
    // QUILLET_WRITE_SHIPPED=1 writes the documents anew with the program's
    // own writer before they are checked.
    void initTestCase()
    {
        // An unset and an empty variable both count as empty, so an ordinary run leaves the
        // shipped files untouched. Any other value, even 0, turns writing on.
        if (qEnvironmentVariableIsEmpty("QUILLET_WRITE_SHIPPED"))
            return;
        QPointer<docWindow> blank = new docWindow();
        prepare(*blank);
        addSection(*blank, QStringLiteral("Untitled"), QString());
        // Saving and loading return an error text, empty on success. Comparing with an empty
        // string therefore prints the reason when it fails.
        QCOMPARE(fileModule::saveTheDocumentXML(blank, templatePath, "QLL1.0"), QString());
        QPointer<docWindow> sample = new docWindow();
        prepare(*sample);
        for (const Section& s : sampleSections)
            addSection(*sample, QString::fromUtf8(s.name), QString::fromUtf8(s.text));
        // The selection is saved with the document: sampleShowsTheProgramOff expects row 0 to be
        // selected after loading.
        sample->selectRow(0);
        QCOMPARE(fileModule::saveTheDocumentXML(sample, samplePath, "QLL1.0"), QString());
        delete blank;
        delete sample;
    }

    void defaultTemplateLoads()
    {
        QPointer<docWindow> window = new docWindow();
        QCOMPARE(fileModule::loadTheDocumentXML(window, templatePath, true), QString());
        // ubound is the number of the last section, and sections count from 1, so a single empty
        // section gives 1.
        QCOMPARE(window->ubound(), 1);
        QVERIFY(window->theText[1]->text.isEmpty());
        QCOMPARE(window->docPrint->leftMargin, 72);
        QVERIFY(window->HTMLPrefs && window->HTMLPrefs->oneFile);
        delete window;
    }

    void sampleShowsTheProgramOff()
    {
        QPointer<docWindow> window = new docWindow();
        QCOMPARE(fileModule::loadTheDocumentXML(window, samplePath, false), QString());
        QCOMPARE(window->ubound(), int(std::size(sampleSections)));
        QString all;
        for (int n = 1; n <= window->ubound(); ++n)
            all += window->theText[n]->text;
        // The opening part of each code is enough, since the names inside differ. The second
        // argument of QVERIFY2 makes a failure name the code that is absent.
        for (const char* code : {"<bookmark ", "<link ", "<insert ", "<C>", "<N>", "tgan"})
            QVERIFY2(all.contains(QLatin1String(code)), code);
        QCOMPARE(window->theText[2]->name, QString("Chapter One"));
        QCOMPARE(window->doc().windowInfo->selectedRow, 0);
        delete window;
    }
};

QTEST_MAIN(ShippedDocumentsTest)
#include "ShippedDocumentsTest.moc"
