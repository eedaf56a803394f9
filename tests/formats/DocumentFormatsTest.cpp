/*
 * Saves and loads Quillet documents under Qt Test and checks files, windows and error texts
 * against expected values. Whole-file tests go through fileModule, which returns an empty string
 * on success and the message for the user otherwise. Narrower tests parse a scrap of XML into a
 * FileOperation, hand it to a format object and call one read or write step on it. Sections are
 * counted from 1 in theText but from 0 as rows of the list, and many checks depend on that shift.
 * Printer settings and the safety copy switch are globals, so tests reset them or put them back.
 */
#include "app/GlobalsModule.h"
#include "document/Document.h"
#include "document/HTMLPrefsClass.h"
#include "document/MarginClass.h"
#include "document/NamedSection.h"
#include "document/TextClass.h"
#include "document/docPrintingClass.h"
#include "document/infoClass.h"
#include "document/pSnippetClass.h"
#include "formats/FileOperation.h"
#include "formats/FileSettings.h"
#include "formats/XmlDocument.h"
#include "formats/XmlDocumentReader.h"
#include "formats/formatFields.h"
#include "formats/qlFileFormatRAVovod_1p0.h"
#include "formats/qlFileFormatXML_1p3.h"
#include "framework/EditField.h"
#include "framework/ProgressSink.h"
#include "framework/Seams.h"
#include "framework/StyledText.h"
#include "lifecycle/FileSizeLimit.h"
#include "lifecycle/fileModule.h"
#include "printing/PrintGlobals.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"
#include "window/fileModuleWindows.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

namespace {

// QUILLET_FIXTURES has to be a string literal, because it is joined to the folder name at compile
// time.
QString fixture(const char* name)
{
    return QStringLiteral(QUILLET_FIXTURES "/formats/") + QString::fromLatin1(name);
}

// Keeps the section array and the list of names in step. The first section added becomes
// theText[1] and row 0, so theText[n] always belongs to row n - 1 here.
void addSection(docWindow& window, const std::shared_ptr<TextClass>& s)
{
    window.theText.append(s);
    window.topicsList->AddRow(s->name);
}

// The format's Info step on the document of the window, from the XML given.
bool readInfo(docWindow& window, const QString& xml)
{
    const FileSettings settings;
    FileOperation operation(window.doc(), settings);
    XmlDocumentReader::Error error;
    // Returning false lets the caller's QVERIFY tell badly formed test XML from a wrong result of
    // the Info step.
    if (!XmlDocumentReader::parse(xml.toUtf8(), operation.xmlDoc, error))
        return false;
    qlFileFormatRAVovod_1p0 format(operation);
    format.readInfo(operation.findNode("InfoStats", true));
    return true;
}

// A failed QVERIFY here returns from this helper only: the test is marked as failed, but its
// caller runs on. The file is closed when the function ends, so a load right after the call sees
// all the bytes.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(content);
}

// A file that can't be opened gives an empty array, the same result as an empty file.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden files are listed too, so a leftover with a dot name can't go unnoticed. QDir sorts by
// name unless told otherwise, which lets callers compare with a fixed list.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// Counts the progress windows opened.
class StartCounter : public ProgressSink
{
public:
    // Goes up at each start and is never reset, so a test needs a fresh counter for each save it
    // measures.
    int count = 0;

    void startProgress(const QString&, const QString&, int) override
    {
        // The running flag is kept as well as the count, so that code asking running() between
        // start and stop gets a true answer.
        ++count;
        m_running = true;
    }
    void updateProgress(const QString&, int) override {}
    void stopProgress() override { m_running = false; }
    bool running() const override { return m_running; }

private:
    bool m_running = false;
};

} // namespace

// Qt Test calls the private slots by itself: initTestCase once, init before each test function and
// each of its data rows, and cleanupTestCase at the end. A slot ending in _data fills the table
// for the slot of the same name and is not run as a test.
class DocumentFormatsTest : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole run, so files stay from one test to the next. Tests that need to
    // list a folder exactly make a QTemporaryDir of their own.
    QTemporaryDir m_dir;
    // Held by pointer because the hooks are set up in initTestCase and must last until
    // cleanupTestCase. The hooks capture this, so they must not outlive the test object.
    Seams::ScopedHooks* m_hooks = nullptr;
    // Set back to 0 by init, so a test can demand exactly one beep for one refused file.
    int m_beeps = 0;
    QStringList m_messages;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Hands back the window even when the load fails, with the message in error. The QPointer
    // turns null by itself if the window is destroyed meanwhile, and deleting a null pointer does
    // nothing, so callers can always delete the result.
    QPointer<docWindow> load(const QString& file, QString& error, bool asCopy = false)
    {
        QPointer<docWindow> window = new docWindow();
        error = fileModule::loadTheDocumentXML(window, file, asCopy);
        return window;
    }

    // A document worth a round trip: non-ASCII names and texts, colours,
    // selections, scroll positions, counts, print and export settings.
    QPointer<docWindow> richDocument()
    {
        // The caller owns the window and must delete it.
        QPointer<docWindow> window = new docWindow();
        // Paragraphs end in a carriage return, not a newline. The dash and the umlauts make sure
        // that names and texts are not cut down to ASCII on the way.
        auto first = section(QStringLiteral("Kapitel Eins — Anfang"),
                             QStringLiteral("Grüße\rzweite Zeile\r"));
        first->selStart = 12;
        first->selLength = 5;
        first->scrollPosition = 3;
        first->bgColor = QColor(255, 0, 0);
        // Only this section gets counts, the other three keep a null info. The numbers are set by
        // hand but fit the text: 5 + 12 = 17 characters without the two returns, 3 words, 2
        // paragraphs.
        first->info = std::make_shared<infoClass>();
        first->info->characterQuantity = 17;
        first->info->wordQuantity = 3;
        first->info->paragraphQuantity = 2;
        first->info->sentenceQuantity = 1;
        first->info->pageQuantity = 1;
        addSection(*window, first);
        // The text holds characters that XML gives a meaning, and must come back as plain text,
        // not as an element or a broken attribute.
        addSection(*window, section(QStringLiteral("日本語の章"),
                                    QStringLiteral("<bookmark Start>本文 & \"quotes\"")));
        // An empty text and, below, one of blanks only: a reader that trims or drops whitespace
        // would make the two alike.
        addSection(*window, section(QStringLiteral("Empty"), QString()));
        addSection(*window, section(QStringLiteral("Blanks"), QStringLiteral("   \r\t ")));
        // Two section names with a tab between them. The range runs from the third section back to
        // the first, so a save that sorted the two ends would show.
        window->theSectionRange = QStringLiteral("Empty\t") + first->name;
        window->HTMLPrefs = std::make_shared<HTMLPrefsClass>();
        // Two flags are false and two true, so that neither setting all of them nor clearing all
        // of them on load can pass.
        window->HTMLPrefs->oneFile = false;
        window->HTMLPrefs->generateTOC = true;
        window->HTMLPrefs->keepFonts = true;
        window->HTMLPrefs->lcase = false;
        window->HTMLPrefs->templateName = QStringLiteral("Novel");
        window->docPrint = std::make_shared<docPrintingClass>();
        // The four margins all differ, so two of them swapped on saving or loading would be
        // noticed.
        window->docPrint->topMargin = 36;
        window->docPrint->bottomMargin = 54;
        window->docPrint->leftMargin = 72;
        window->docPrint->rightMargin = 70;
        window->docPrint->autoResize = -2;
        window->docPrint->lineSpacing = 1.5;
        window->docPrint->sectionsNewPage = true;
        window->docPrint->useHeader = true;
        window->wpText->setBackColor(QColor(255, 255, 204));
        window->setGeometry(40, 60, 700, 500);
        window->oldColumn = 180;
        return window;
    }

private slots:
    // Sets up what the whole run shares. Without the message hook a warning could wait for a click
    // that never comes in an unattended run.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Seams::Hooks hooks;
        hooks.beep = [this] { ++m_beeps; };
        hooks.message = [this](QWidget*, const Seams::MessageSpec& spec) {
            m_messages.append(spec.text);
            // Stands for the user's answer, given at once so the calling code goes on.
            return 0;
        };
        m_hooks = new Seams::ScopedHooks(hooks);
        GlobalsModule::gPrintMargins = std::make_shared<MarginClass>(MarginClass{54, 54, 72, 72});
        // Saves make a safety copy first unless a test says otherwise.
        // saveReplacesOnlyWhenComplete turns this off for one save and on again.
        GlobalsModule::gSaveCopyFirst = true;
    }

    void cleanupTestCase() { delete m_hooks; }

    // Loading a file can leave its printer settings in the global, so they are emptied here, or
    // the next save would write the settings of the test before.
    void init()
    {
        m_beeps = 0;
        m_messages.clear();
        GlobalsModule::gPrinterSettings.clear();
    }

    // Builds a full document, edits it in the pane, saves it, loads it into a second window and
    // compares the two field by field.
    void roundTripKeepsEverything()
    {
        QPointer<docWindow> window = richDocument();
        // Row 1 is the second section, theText[2]. Its new text and selection are given to the
        // pane only, so the save has to pick them up from there.
        window->selectRow(1);
        window->wpText->setText(QStringLiteral("edited in the pane"));
        window->wpText->setSelStart(2);
        window->wpText->setSelLength(4);
        GlobalsModule::gPrinterSettings = QStringLiteral("paper=Letter;width=612;height=792");
        const QString file = path("Round trip.qll");
        QCOMPARE(fileModule::saveTheDocumentXML(window, file, "QLL1.0"), QString());
        // A save that succeeds must clear the changed flag.
        QVERIFY(!window->textHasChanged());
        const QList<QSharedPointer<TextClass>> none;
        const int shown = window->oldCategory;
        // oldCategory counts sections from 1, so row 1 gives 2.
        QCOMPARE(shown, 2);
        QCOMPARE(window->theText[2]->text, QString("edited in the pane"));

        // Emptied so that the value checked after the load can only have come from the file.
        GlobalsModule::gPrinterSettings.clear();
        QString error;
        QPointer<docWindow> back = load(file, error);
        QCOMPARE(error, QString());
        // theText starts at 1, so its upper bound is also the number of sections and must equal
        // the number of rows.
        QCOMPARE(back->ubound(), window->ubound());
        QCOMPARE(back->rowCount(), window->ubound());
        for (int n = 1; n <= window->ubound(); ++n) {
            const TextClass& a = *window->theText[n];
            const TextClass& b = *back->theText[n];
            QCOMPARE(b.name, a.name);
            QCOMPARE(b.text, a.text);
            QCOMPARE(b.selStart, a.selStart);
            QCOMPARE(b.selLength, a.selLength);
            QCOMPARE(b.scrollPosition, a.scrollPosition);
            QCOMPARE(b.bgColor, a.bgColor);
            QCOMPARE(back->topicsList->List(n - 1), a.name);
            // This format gives each section a styled text as well as the plain one, and the two
            // must hold the same characters.
            QVERIFY(b.stext);
            QCOMPARE(b.stext->Text(), a.text);
        }
        // The selection set in the pane before the save, not one that richDocument gave.
        QCOMPARE(back->theText[2]->selStart, 2);
        QCOMPARE(back->theText[2]->selLength, 4);
        QCOMPARE(back->theText[1]->info->wordQuantity, 3);
        QCOMPARE(back->theSectionRange, window->theSectionRange);
        QCOMPARE(back->HTMLPrefs->templateName, QString("Novel"));
        QVERIFY(!back->HTMLPrefs->oneFile && back->HTMLPrefs->generateTOC);
        QVERIFY(back->HTMLPrefs->keepFonts && !back->HTMLPrefs->lcase);
        QCOMPARE(back->docPrint->autoResize, -2);
        QCOMPARE(back->docPrint->lineSpacing, 1.5);
        QCOMPARE(back->docPrint->rightMargin, 70);
        QVERIFY(back->docPrint->sectionsNewPage && back->docPrint->useHeader &&
                !back->docPrint->useFooter);
        QCOMPARE(GlobalsModule::gPrinterSettings, QString("paper=Letter;width=612;height=792"));
        QCOMPARE(back->wpText->BackColor(), QColor(255, 255, 204));
        // Only the size is compared here. How the position is applied is checked in
        // windowInfoAppliesWhatIsThere.
        QCOMPARE(back->geometry().size(), QSize(700, 500));
        QCOMPARE(back->oldColumn, 180);
        QCOMPARE(back->doc().windowInfo->selectedRow, 1);
        delete window;
        delete back;
    }

    // Checks the shape of a saved file twice: first as raw bytes for the line breaks, which a
    // parser would hide, then as a parsed tree for the order of elements and the values of
    // attributes.
    void savedFileHasItsLayout()
    {
        QPointer<docWindow> window = richDocument();
        const QString file = path("Layout.qll");
        QCOMPARE(fileModule::saveTheDocumentXML(window, file, "QLL1.0"), QString());
        const QByteArray text = readAll(file);
        // A byte order mark would put three extra bytes before the XML.
        QVERIFY(!text.startsWith("\xEF\xBB\xBF"));
        // The blank after Section keeps that tag apart from SectionData. QVERIFY2 prints the tag,
        // so a failure shows which break is absent.
        for (const char* tag : {"\n<root>", "\n<Version", "\n<Misc", "\n<PrintPrefs",
                                "\n<SectionData", "\n<Section ", "\n</Section>", "\n<InfoStats"})
            QVERIFY2(text.contains(tag), tag);
        // The inner elements get no break before them. The blank after Info matters, since
        // InfoStats does stand on a line of its own.
        QVERIFY(!text.contains("\n<Info ") && !text.contains("\n<PageSetupString"));
        XmlDocument document;
        XmlDocumentReader::Error error;
        QVERIFY(XmlDocumentReader::parse(text, document, error));
        QStringList names;
        for (XmlElement e = document.documentElement().firstChildElement(); !e.isNull();
             e = e.nextSiblingElement())
            names.append(e.tagName());
        // The order is part of the format, and the checks below rely on it by stepping from one
        // sibling to the next.
        QCOMPARE(names, QStringList({"Version", "Misc", "PrintPrefs", "SectionData", "InfoStats"}));
        const XmlElement version = document.documentElement().firstChildElement("Version");
        QCOMPARE(version.attribute("product"), QString("Quillet Light"));
        QCOMPARE(version.attribute("version"), QString("1.0"));
        const XmlElement misc = version.nextSiblingElement();
        QCOMPARE(misc.attribute("toolbar"), QString("OFF\t0"));
        // Four flags, then the template name. The two F come from oneFile and lcase, the two T
        // from generateTOC and keepFonts.
        QCOMPARE(misc.attribute("HTMLprefs"), QString("F\tT\tF\tT\tNovel"));
        // Skips the first two fields, the window's position, and takes width, height and column.
        QCOMPARE(misc.attribute("windowinfo").split('\t').mid(2, 3),
                 QStringList({"700", "500", "180"}));
        // In the window the range is kept as names, in the file as section numbers: "Empty" is the
        // third section and the German chapter the first.
        QCOMPARE(misc.attribute("savesectionrange"), QString("3\t1"));
        const XmlElement print = misc.nextSiblingElement();
        // Top, bottom, left and right margin, auto resize and line spacing, then the flags for new
        // page, footer and header. A false flag is written as an empty field, hence the two tabs
        // in a row for the footer. The line is a text node that stands before the child element.
        QCOMPARE(print.firstChild().nodeValue(), QString("36\t54\t72\t70\t-2\t1.5\tT\t\tT"));
        QCOMPARE(print.firstChildElement("PageSetupString").text(), QString());
        const XmlElement first = print.nextSiblingElement().firstChildElement("Section");
        QCOMPARE(first.attribute("cursorStart"), QString("12"));
        // Despite its name, cursorEnd holds the length of the selection: 5, and not 12 + 5 = 17.
        QCOMPARE(first.attribute("cursorEnd"), QString("5"));
        QCOMPARE(first.attribute("bgColor"), QString("FF0000"));
        QCOMPARE(first.attribute("contentType"), QString("text"));
        const XmlElement infos = document.documentElement().lastChildElement();
        // Each of the four sections has an Info element, with or without counts. The last section
        // has none, so its element carries no attributes.
        QCOMPARE(infos.childNodes().size(), 4);
        QCOMPARE(infos.lastChildElement().attributeCount(), 0);
        delete window;
    }

    // The bytes a save writes stay those of the files already on users' disks:
    // attribute order, escaping in attributes and texts, whitespace-only and
    // control characters, the breaks before the main tags.
    void savedBytesAreStable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("rich document") << "rich";
        QTest::newRow("characters to escape") << "escapes";
        QTest::newRow("no sections") << "empty";
    }
    // Compares a save byte for byte with a stored file. The window geometry is fixed in each case
    // because it is written into the file.
    void savedBytesAreStable()
    {
        QFETCH(QString, kind);
        QPointer<docWindow> window;
        if (kind == "rich") {
            window = richDocument();
            GlobalsModule::gPrinterSettings = QStringLiteral("paper=A4;orientation=portrait");
        } else if (kind == "escapes") {
            window = new docWindow();
            // The letters after the two control characters must not be hex digits: a hex escape in
            // C++ takes in every hex digit that follows, so an "a" after \x01 would change the
            // character.
            const QString awkward = QStringLiteral("a&b <c> \"d\" 'e'\tf\ng\rh\x01i\x1fj");
            auto s = section(awkward, awkward);
            s->info = std::make_shared<infoClass>();
            s->info->wordQuantity = 9;
            addSection(*window, s);
            addSection(*window, section(QStringLiteral("  "), QStringLiteral("\t\r ")));
            // The second name has a tab in it, the same character that separates the two names.
            window->theSectionRange = QStringLiteral("  \t") + awkward;
            window->HTMLPrefs = std::make_shared<HTMLPrefsClass>();
            window->HTMLPrefs->templateName = awkward;
            window->docPrint = std::make_shared<docPrintingClass>();
            window->setGeometry(10, 20, 600, 400);
            // The line break and blanks at the end check that trailing whitespace in the printer
            // settings is written as it stands.
            GlobalsModule::gPrinterSettings = awkward + QStringLiteral("\r\n   ");
        } else {
            // With no sections, export settings or print settings given, this shows what a save
            // writes for a bare window.
            window = new docWindow();
            window->setGeometry(10, 20, 600, 400);
        }
        const QString file = path("Stable.qll");
        QCOMPARE(fileModule::saveTheDocumentXML(window, file, "QLL1.0"), QString());
        const QString name = QStringLiteral("saved-%1-QLL1.0.qll").arg(kind);
        // Any change in what a save writes fails here, even one that every reader would accept.
        QCOMPARE(readAll(file), readAll(fixture(qPrintable(name))));
        // With the file gone, the next row saves to a new name and does not replace the result of
        // this one.
        QFile::remove(file);
        delete window;
    }

    void saveReplacesOnlyWhenComplete()
    {
        QPointer<docWindow> window = richDocument();
        const QString file = path("Notes.qll");
        QCOMPARE(fileModule::saveTheDocumentXML(window, file, "QLL1.0"), QString());
        const QByteArray before = readAll(file);
        // The safety copy is on for this save, so finding only the document shows that the copy
        // was taken away again.
        QCOMPARE(QDir(m_dir.path()).entryList({"Notes.qll*"}, QDir::Files),
                 QStringList{"Notes.qll"});

        // A target that cannot be written (here a folder of that name): the
        // save reports it and the document stays changed.
        const QString folder = path("Folder.qll");
        QVERIFY(QDir().mkpath(folder));
        // The successful save has cleared the flag. It is set again to see that a failed save
        // leaves it alone.
        window->textHasChanged(true);
        // With the safety copy on, a save to a folder fails at the copy and never gets as far as
        // writing. It is turned off here to reach the second failure, and on again below to check
        // the first.
        GlobalsModule::gSaveCopyFirst = false;
        QCOMPARE(fileModule::saveTheDocumentXML(window, folder, "QLL1.0"),
                 "Error: Couldn't save “" + folder +
                     "”: Is a directory. The file on disk is unchanged.");
        GlobalsModule::gSaveCopyFirst = true;
        // Only the start is compared, which leaves the reason after the colon open.
        QVERIFY(fileModule::saveTheDocumentXML(window, folder, "QLL1.0")
                    .startsWith("Error: Couldn't make a safety copy of “" + folder + "”: "));
        QVERIFY(window->textHasChanged());
        QCOMPARE(readAll(file), before);
        delete window;
    }

    // A save that cannot finish, tried again and again, leaves the folder as
    // it was: the old file whole, no safety copy, nothing half written.
    void aFailedSaveLeavesNothingBehind_data()
    {
        QTest::addColumn<int>("oldLength");
        QTest::addColumn<int>("newLength");
        QTest::addColumn<QString>("failedStep");
        // The old file is small, so its safety copy fits under the limit of its size plus 1000
        // bytes, but the new text does not. In the next row 3000 letters in place of 10 add at
        // least 2990 bytes, still more than the 1000 to spare.
        QTest::newRow("writing the file") << 10 << 200000 << "save";
        QTest::newRow("writing a small file") << 10 << 3000 << "save";
        // Here the old file has over 200000 bytes and the limit is 20000 + 1000 = 21000, so
        // copying it fails first, though the new document would fit.
        QTest::newRow("making the safety copy") << 200000 << 10 << "make a safety copy of";
    }
    void aFailedSaveLeavesNothingBehind()
    {
        QFETCH(int, oldLength);
        QFETCH(int, newLength);
        QFETCH(QString, failedStep);
        QTemporaryDir folder;
        const QString file = folder.filePath("Notes.qll");
        QPointer<docWindow> window = new docWindow();
        addSection(*window, section("Only", QString(oldLength, u'o')));
        QCOMPARE(fileModule::saveTheDocumentXML(window, file, "QLL1.0"), QString());
        const QByteArray before = readAll(file);
        window->theText[1]->text = QString(newLength, u'n');
        {
            // Stands in for a full disk by limiting how large a file may grow. It must be made
            // after the first save, which has to succeed, and the block keeps it to the attempts
            // alone.
            const FileSizeLimit fullDisk(std::min(before.size(), qsizetype(20000)) + 1000);
            // Ten failures in a row must each give the same message. If one attempt left a file
            // behind, the list of the folder below would show it.
            for (int attempt = 0; attempt < 10; ++attempt)
                QCOMPARE(fileModule::saveTheDocumentXML(window, file, "QLL1.0"),
                         "Error: Couldn't " + failedStep + " “" + file +
                             "”: File too large. The file on disk is unchanged.");
        }
        QCOMPARE(readAll(file), before);
        // Covers hidden files too, so a half-written file under any name in this folder would fail
        // the test.
        QCOMPARE(filesIn(folder.path()), QStringList{"Notes.qll"});
        delete window;
    }

    // A copy left by a save that never finished (the program was killed)
    // goes with the next save; a file of the user's that has a copy's name
    // (the one earlier builds gave every copy of Notes.qll) is theirs, and
    // stays as it was.
    void onlyTheProgramsOwnSafetyCopiesGo()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath("Notes.qll");
        QPointer<docWindow> window = new docWindow();
        addSection(*window, section("Only", "text"));
        QCOMPARE(fileModule::saveTheDocumentXML(window, file, "QLL1.0"), QString());
        QString leftover;
        // Makes a copy just as a save does and leaves it there, as if the program had stopped in
        // between. Its path comes back in leftover.
        QCOMPARE(fileModule::makeSafetyCopy(file, leftover), QString());
        QVERIFY(fileModule::isSafetyCopyOf(leftover, file));
        // Has the form of a copy's name, the document's name with a blank and a number, but must
        // not be taken for one.
        const QString users = folder.filePath("Notes.qll 9235");
        QVERIFY(QFile::copy(file, users));
        QVERIFY(!fileModule::isSafetyCopyOf(users, file));
        const QByteArray theirs = readAll(users);

        QCOMPARE(fileModule::saveTheDocumentXML(window, file, "QLL1.0"), QString());
        // The next save removes the leftover copy and its own, and keeps the user's file.
        QCOMPARE(filesIn(folder.path()), QStringList({"Notes.qll", "Notes.qll 9235"}));
        QCOMPARE(readAll(users), theirs);
        delete window;
    }

    void progressOnlyForLargeManualSaves_data()
    {
        QTest::addColumn<int>("characters");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<bool>("progress");
        // The limit itself still counts as small: 300000 characters open no progress window,
        // 300001 do.
        QTest::newRow("at the limit") << 300000 << false << false;
        QTest::newRow("above it") << 300001 << false << true;
        QTest::newRow("above it, automatic") << 300001 << true << false;
    }
    void progressOnlyForLargeManualSaves()
    {
        QFETCH(int, characters);
        QFETCH(bool, automatic);
        QFETCH(bool, progress);
        QPointer<docWindow> window = new docWindow();
        addSection(*window, section("Big", QString(characters, u'x')));
        // A text in saveString marks the save as automatic, an empty one as the user's own.
        window->saveString = automatic ? QStringLiteral("Autosaving ") : QString();
        // Declared before the object that installs it, so it is destroyed after it and the
        // installed sink never points to a dead counter.
        StartCounter starts;
        ScopedProgressSink installed(starts);
        QCOMPARE(fileModule::saveTheDocumentXML(window, path("Big.qll"), "QLL1.0"), QString());
        // Asks for exactly one start, so a save that opened two windows would fail as well.
        QCOMPARE(starts.count == 1, progress);
        delete window;
    }

    void tempNameBesideTheFile()
    {
        const QString name =
            fileModule::returnTempFile(path("A file name of thirty-one chars.qll"));
        // The name is cut to its first 24 characters, then come a blank and a number. With at most
        // five digits that makes 24 + 1 + 5 = 30 characters.
        QVERIFY(QFileInfo(name).fileName().startsWith("A file name of thirty-on "));
        // The last part after a blank is the number. toInt gives 0 for anything else, which the
        // range check then refuses.
        const int number = QFileInfo(name).fileName().section(' ', -1).toInt();
        QVERIFY(number >= 1000 && number <= 10999);
        // The function only finds a free name and does not create the file.
        QVERIFY(!QFileInfo::exists(name));
        QCOMPARE(fileModule::returnTempFile(QString()), QString());
    }

    // Loads one stored file for each of the formats 1.0, 1.2 and 1.3 and checks what each of them
    // can hold. What a format lacks must stay unset or get its default.
    void olderVersionsOpen()
    {
        QString error;
        QPointer<docWindow> v10 = load(fixture("version-1.0.qlx"), error);
        QCOMPARE(error, QString());
        QCOMPARE(v10->ubound(), 3);
        QCOMPARE(v10->theText[1]->name, QString("Chapter One"));
        QCOMPARE(v10->theText[1]->text, QString("It was a dark night.\rThe end."));
        QCOMPARE(v10->theText[1]->selStart, 12);
        QCOMPARE(v10->theText[1]->bgColor, QColor(255, 0, 0));
        QCOMPARE(v10->theText[2]->name, QString("Épilogue"));
        QCOMPARE(v10->theText[2]->text, QString("   ")); // whitespace-only text survives
        QCOMPARE(v10->theText[3]->text, QString("first <second> third"));
        // A 1.0 file brings plain text only, so no styled text is made.
        QVERIFY(!v10->theText[1]->stext);
        QCOMPARE(v10->theSectionRange, QString("Épilogue\tChapter One"));
        QCOMPARE(v10->wpText->BackColor(), QColor(255, 255, 204));
        QCOMPARE(v10->theText[1]->info->characterQuantity, 30);
        QCOMPARE(v10->docPrint->topMargin, 36);
        QCOMPARE(v10->docPrint->lineSpacing, 1.5);
        // The page setup of the file ends up in the global, not in the window.
        QVERIFY(GlobalsModule::gPrinterSettings.startsWith("paper=A4"));
        QCOMPARE(v10->doc().windowInfo->selectedRow, 1);

        QPointer<docWindow> v12 = load(fixture("version-1.2.qlx"), error);
        QCOMPARE(error, QString());
        QCOMPARE(v12->theText[1]->name, QString("Notes"));
        QCOMPARE(v12->theText[1]->text, QString("one\rtwo\rthree"));
        QCOMPARE(v12->theText[1]->scrollPosition, 3);
        QVERIFY(!v12->HTMLPrefs); // no Misc element: nothing made
        // An empty PrintPrefs element gives the defaults, never zero margins.
        QCOMPARE(v12->docPrint->topMargin, 72);
        QCOMPARE(v12->docPrint->leftMargin, 54);
        QCOMPARE(v12->docPrint->lineSpacing, PrintGlobals::gTheLeading);
        QVERIFY(!v12->doc().windowInfo); // not the row of the load before

        QPointer<docWindow> v13 = load(fixture("version-1.3.qlx"), error);
        QCOMPARE(error, QString());
        // A reference into the third window, good only until that window is deleted at the end of
        // the test.
        const StyledText& styled = *v13->theText[1]->stext;
        QCOMPARE(styled.Text(), QString("Bold italic more"));
        QCOMPARE(v13->theText[1]->text, styled.Text());
        QVERIFY(styled.styleAt(0).bold && !styled.styleAt(0).italic);
        QCOMPARE(styled.styleAt(0).font, QString("Times"));
        QCOMPARE(styled.styleAt(0).color, QColor(128, 0, 0));
        // Position 6 lies in the word "italic", which covers 5 to 10, and position 12 is the first
        // letter of "more".
        QVERIFY(styled.styleAt(6).italic && !styled.styleAt(6).bold);
        QCOMPARE(styled.styleAt(12).size, 14.0);
        QCOMPARE(v13->theText[2]->text, QString("line one\rline two"));
        QVERIFY(!v13->theText[2]->stext->styleAt(0).bold);
        for (docWindow* w : {v10.data(), v12.data(), v13.data()})
            delete w;
    }

    // The Light and 1.3 readers take section texts as Base64, the 1.0 and 1.2
    // reader as they stand.
    void formatsSayWhetherTextsAreBase64()
    {
        Document document;
        const FileSettings settings;
        // The flag belongs to the operation and is settled by constructing the format on it,
        // before anything is read. Each format therefore gets an operation of its own.
        FileOperation older(document, settings);
        qlFileFormatXMLSuper plain(older);
        QVERIFY(!older.isBase64);
        FileOperation light(document, settings);
        qlFileFormatRAVovod_1p0 lightFormat(light);
        QVERIFY(light.isBase64);
        FileOperation styled(document, settings);
        qlFileFormatXML_1p3 styledFormat(styled);
        QVERIFY(styled.isBase64);
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("light 1.2")
            << QByteArray("<root><Version product=\"Quillet Light\" version=\"1.2\"/></root>")
            << "Sorry, this is an unknown version of a Quillet Light document. I cannot open it.";
        QTest::newRow("quillet 2.0")
            << QByteArray("<root><Version product=\"quillet\" version=\"2.0\"/></root>")
            << "Sorry, this is an unknown version of a Quillet document. I cannot open it.";
        // The Version element is right in itself but not a direct child of the root, so the file
        // must not count as a Quillet document.
        QTest::newRow("nested version")
            << QByteArray(
                   "<root><x><Version product=\"Quillet Light\" version=\"1.0\"/></x></root>")
            << "Sorry, this is not a Quillet document. I cannot open it.";
    }
    void refusals()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString file = path("refused.qll");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
        // Closing writes out what is still buffered. Without it the load could find an empty file.
        out.close();
        QString error;
        QPointer<docWindow> window = load(file, error);
        QCOMPARE(error, message);
        QCOMPARE(m_beeps, 1);
        // The window may go away only once the event loop runs, so this keeps trying until it is
        // either destroyed or hidden.
        QTRY_VERIFY(!window || !window->isVisible());
        delete window;
    }

    void lowerCaseProductOpens()
    {
        const QString file = path("lower.qll");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // QQ== is Base64 for "A" and Qg== for "B". The product name differs from the usual one
        // only in case, and the elements left out, such as Misc, are not required.
        out.write("<root><Version product=\"quillet light\" version=\"1.0\"/><SectionData><Section "
                  "b64=\"T\" name=\"QQ==\">Qg==</Section></SectionData></root>");
        out.close();
        QString error;
        QPointer<docWindow> window = load(file, error);
        QCOMPARE(error, QString());
        QCOMPARE(window->theText[1]->name, QString("A"));
        QCOMPARE(window->theText[1]->text, QString("B"));
        delete window;
    }

    void damagedFiles()
    {
        const QString file = path("broken.qll");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("<root>\n<Misc>\n</root>");
        out.close();
        QString error;
        QPointer<docWindow> window = load(file, error);
        const QStringList lines = error.split('\n');
        // One line says where the error is, one holds the parser's message and one the program
        // version.
        QCOMPARE(lines.size(), 3);
        QVERIFY(
            lines[0].startsWith("Sorry, can't open this file. Bad XML in Line (3) Node (Misc)"));
        QCOMPARE(lines[2], QString("Quillet Version: " QUILLET_VERSION));
        QCOMPARE(m_beeps, 1);
        delete window;

        window = load(path("does not exist.qll"), error);
        QCOMPARE(error, QString("Couldn't open text file."));
        delete window;
        // A missing window is reported as an error text by both load and save, without a crash.
        QCOMPARE(fileModule::loadTheDocumentXML(nullptr, file, false),
                 QString("Error: No docWindow."));
        QCOMPARE(fileModule::saveTheDocumentXML(nullptr, file, "QLL1.0"),
                 QString("Error: No docWindow."));
    }

    // Also creates the files that the rows name. It runs once before the first row, so all three
    // files exist for every row.
    void hostileFilesAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QByteArray flood = "<root><Version product=\"Quillet Light\" version=\"1.0\"/><Misc";
        // 300 attributes against a limit of 256. Their names a0 to a299 all differ, so the file is
        // refused for their number and not for a repeated name.
        for (int i = 0; i < 300; ++i)
            flood += " a" + QByteArray::number(i) + "=\"\"";
        writeFile(path("flood.qll"), flood + "/></root>");
        // Opening a pipe that has no writer would wait for ever, so the load has to look at the
        // kind of file before it opens it.
        QVERIFY(::mkfifo(QFile::encodeName(path("fifo.qll")).constData(), 0600) == 0);
        // Reading this device never comes to an end. The name is a link, so the check must look at
        // the target and not at the link itself.
        QVERIFY(QFile::link("/dev/zero", path("zero.qll")));
        QTest::newRow("attribute flood")
            << path("flood.qll")
            << "Sorry, can't open this file. Bad XML in Line (1) Node (Misc)\n"
               "Error Message: “An element has more than 256 attributes.”\n"
               "Quillet Version: " QUILLET_VERSION;
        QTest::newRow("fifo") << path("fifo.qll")
                              << "Sorry, “fifo.qll” is not a file that can be read.";
        QTest::newRow("link to a device")
            << path("zero.qll") << "Sorry, “zero.qll” is not a file that can be read.";
    }
    void hostileFilesAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        const QFileInfo before(file);
        QString error;
        QPointer<docWindow> window = load(file, error);
        QCOMPARE(error, message);
        QCOMPARE(QFileInfo(file).lastModified(), before.lastModified());
        delete window;
    }

    void sectionTextInCdata()
    {
        const QString file = path("cdata.qll");
        // The second text is split between plain text and CDATA. QUJD decodes to "ABC" and REVG to
        // "DEF", and both parts must be joined, in order, to give "ABCDEF".
        writeFile(file, "<root><Version product=\"Quillet Light\" version=\"1.0\"/><SectionData>"
                        "<Section b64=\"T\" name=\"QQ==\"><![CDATA[Qg==]]></Section>"
                        "<Section b64=\"T\" name=\"Qg==\">QUJD<![CDATA[REVG]]></Section>"
                        "</SectionData></root>");
        QString error;
        QPointer<docWindow> window = load(file, error);
        QCOMPARE(error, QString());
        QCOMPARE(window->theText[1]->text, QString("B"));
        QCOMPARE(window->theText[2]->text, QString("ABCDEF"));
        delete window;
    }

    void printPrefsFlagsAndDefaults_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<bool>>("flags"); // new page, footer, header
        QTest::newRow("none") << "72\t72\t54\t54\t0\t1.2\t\t\t" << QList<bool>{false, false, false};
        QTest::newRow("header only")
            << "72\t72\t54\t54\t0\t1.2\t\t\tT" << QList<bool>{false, false, true};
        QTest::newRow("new page only")
            << "72\t72\t54\t54\t0\t1.2\tT\t\t" << QList<bool>{true, false, false};
        // Only a T, in either case, makes a flag true: here F and a single blank are false and the
        // small t is true.
        QTest::newRow("F and blank are false")
            << "72\t72\t54\t54\t0\t1.2\tF\t \tt" << QList<bool>{false, false, true};
        // The line ends after the line spacing, so all three flags are absent and must read as
        // false.
        QTest::newRow("six fields") << "72\t72\t54\t54\t0\t2" << QList<bool>{false, false, false};
    }
    void printPrefsFlagsAndDefaults()
    {
        QFETCH(QString, line);
        QFETCH(QList<bool>, flags);
        QPointer<docWindow> window = new docWindow();
        const FileSettings settings;
        FileOperation operation(window->doc(), settings);
        XmlDocumentReader::Error error;
        const QString xml = "<root><PrintPrefs>" + line + "</PrintPrefs></root>";
        QVERIFY(XmlDocumentReader::parse(xml.toUtf8(), operation.xmlDoc, error));
        qlFileFormatRAVovod_1p0 format(operation);
        format.readPrintingPrefs(operation.findNode("PrintPrefs", true));
        QCOMPARE(window->docPrint->sectionsNewPage, flags[0]);
        QCOMPARE(window->docPrint->useFooter, flags[1]);
        QCOMPARE(window->docPrint->useHeader, flags[2]);
        // The third field is the left margin. The first two are 72, so a reader that took the
        // wrong field would be caught.
        QCOMPARE(window->docPrint->leftMargin, 54);
        QVERIFY(window->docPrint->lineSpacing > 0);
        delete window;
    }

    // With a bare root, looking up each of the three elements finds nothing. The read steps must
    // accept that and neither replace nor create settings.
    void missingPrintPrefsChangesNothing()
    {
        QPointer<docWindow> window = new docWindow();
        FileSettings settings;
        settings.pageSetup = QStringLiteral("kept");
        FileOperation operation(window->doc(), settings);
        XmlDocumentReader::Error error;
        QVERIFY(XmlDocumentReader::parse("<root/>", operation.xmlDoc, error));
        auto print = std::make_shared<docPrintingClass>();
        window->docPrint = print;
        qlFileFormatRAVovod_1p0 format(operation);
        format.readPrintingPrefs(operation.findNode("PrintPrefs", true));
        format.readMisc(operation.findNode("Misc", true));
        format.readInfo(operation.findNode("InfoStats", true));
        // Compares the pointers: it must still be the very same object, not an equal new one.
        QCOMPARE(window->docPrint, print);
        QCOMPARE(operation.pageSetup, QString("kept"));
        QVERIFY(!window->HTMLPrefs);
        delete window;
    }

    void windowInfoAppliesWhatIsThere_data()
    {
        QTest::addColumn<QString>("info");
        QTest::addColumn<bool>("asCopy");
        QTest::addColumn<QRect>("geometry");
        // &#9; is a tab. Written as a plain tab, it would be turned into a blank by the parser, as
        // XML demands for attributes. A copy stays at 100, 120, and because the width is 0 the
        // size is left alone as a whole, so the height of 500 is not used either.
        QTest::newRow("copy keeps its place, no 0 width")
            << "40&#9;60&#9;0&#9;500" << true << QRect(100, 120, 640, 480);
        // Only the left edge is given. The top then becomes 0, while width and height stay as they
        // were.
        QTest::newRow("one field moves the left edge") << "40" << false << QRect(40, 0, 640, 480);
        QTest::newRow("four fields")
            << "40&#9;60&#9;700&#9;500" << false << QRect(40, 60, 700, 500);
    }
    void windowInfoAppliesWhatIsThere()
    {
        QFETCH(QString, info);
        QFETCH(bool, asCopy);
        QFETCH(QRect, geometry);
        const QString file = path("windowinfo.qll");
        writeFile(file, "<root><Version product=\"Quillet Light\" version=\"1.0\"/><Misc "
                        "windowinfo=\"" +
                            info.toUtf8() + "\"/></root>");
        QPointer<docWindow> window = new docWindow();
        window->setGeometry(100, 120, 640, 480);
        window->oldColumn = 150;
        QCOMPARE(fileModule::loadTheDocumentXML(window, file, asCopy), QString());
        QCOMPARE(window->geometry(), geometry);
        // No row has a fifth field, so the column set before the load must remain.
        QCOMPARE(window->oldColumn, 150);
        // a missing row field is the first row
        QCOMPARE(window->doc().windowInfo->selectedRow, 0);
        // The Misc element has no HTMLprefs attribute, yet export settings are made, with these
        // two flags on by default.
        QVERIFY(window->HTMLPrefs->oneFile && window->HTMLPrefs->lcase);
        delete window;
    }

    // Of a stored path only the part after the last slash, backslash or colon is kept, so the name
    // can't lead out of the template folder. If that part is nothing but dots, as in "a/..", the
    // name becomes empty.
    void templateNameStaysInsideItsFolder_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        QTest::newRow("plain") << "Novel"
                               << "Novel";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "passwd";
        QTest::newRow("climbing") << "../../secret"
                                  << "secret";
        QTest::newRow("only dots") << "a/.."
                                   << "";
        QTest::newRow("backslashes") << "..\\x\\y"
                                     << "y";
        QTest::newRow("mac path") << "Disk:Templates:Book"
                                  << "Book";
    }
    void templateNameStaysInsideItsFolder()
    {
        QFETCH(QString, stored);
        QFETCH(QString, read);
        XmlDocument document;
        XmlElement root = document.createElement("root");
        document.appendChild(root);
        XmlElement misc = document.createElement("Misc");
        root.appendChild(misc);
        // The tree is built directly and not parsed, so the stored name needs no escaping. It is
        // the fifth field, after the four flags.
        misc.setAttribute("HTMLprefs", "T\tF\tT\tF\t" + stored);
        QPointer<docWindow> window = new docWindow();
        const FileSettings settings;
        FileOperation operation(window->doc(), settings);
        operation.xmlDoc = document;
        qlFileFormatRAVovod_1p0 format(operation);
        format.readMisc(operation.findNode("Misc", true));
        QCOMPARE(window->HTMLPrefs->templateName, read);
        delete window;
    }

    void editDuringSaveIsNeverMarkedSaved()
    {
        QPointer<docWindow> window = richDocument();
        window->selectRow(0);
        // Lets events that are already waiting run first, so they don't mix with the edit planned
        // next.
        QTest::qWait(30);
        // Fires as soon as events are handled, either inside the save or in processEvents below.
        // With the window as its context, it is dropped if the window is destroyed first.
        QTimer::singleShot(0, window,
                           [window] { window->wpText->setText("typed during the save"); });
        const QString file = path("During.qll");
        QCOMPARE(fileModule::saveTheDocumentXML(window, file, "QLL1.0"), QString());
        QCoreApplication::processEvents();
        // Both outcomes are allowed: the document still counts as changed, or the typed text is in
        // the file. What must not happen is an edit that is neither saved nor marked.
        if (!window->textHasChanged()) {
            QString error;
            QPointer<docWindow> back = load(file, error);
            QCOMPARE(back->theText[1]->text, QString("typed during the save"));
            delete back;
        }
        delete window;
    }

    void infoMatchesByName()
    {
        QPointer<docWindow> window = new docWindow();
        addSection(*window, section("Intro", "text one"));
        addSection(*window, section("intro", "text two"));
        const QString longName = QString(60, u'ü');
        addSection(*window, section(longName, "x"));
        // "INTRO" fits both "Intro" and "intro", since case is ignored, and the counts go to the
        // later one. "Other" matches no section and is passed over. The long name must still match
        // after Base64 encoding.
        const QString xml = "<root><InfoStats><Info b64=\"T\" name=\"" +
                            formatFields::toBase64Lines("INTRO") +
                            "\" characterquantity=\"5\" wordquantity=\"9\"/><Info name=\"Other\" "
                            "characterquantity=\"3\"/>"
                            "<Info b64=\"T\" name=\"" +
                            formatFields::toBase64Lines(longName) +
                            "\" characterquantity=\"1\" pagequantity=\"4\"/></InfoStats></root>";
        QVERIFY(readInfo(*window, xml));
        QVERIFY(!window->theText[1]->info);
        QCOMPARE(window->theText[2]->info->wordQuantity, 9);
        QCOMPARE(window->theText[3]->info->pageQuantity, 4);
        delete window;
    }

    // An Info without a name, as a section without counts is saved, counts
    // the last section that has no name either, and none when all have names.
    void infoWithoutNameCountsAnUnnamedSection()
    {
        QPointer<docWindow> window = new docWindow();
        addSection(*window, section("Named", "text"));
        const QString xml = "<root><InfoStats><Info characterquantity=\"7\"/>"
                            "<Info/></InfoStats></root>";
        // The only section has a name, so neither of the two nameless Info elements finds a place.
        QVERIFY(readInfo(*window, xml));
        QVERIFY(!window->theText[1]->info);
        addSection(*window, section("", "unnamed"));
        addSection(*window, section("Last", "text"));
        QVERIFY(readInfo(*window, xml));
        QVERIFY(!window->theText[1]->info && !window->theText[3]->info);
        // The second Info is nameless too but carries no counts, and it must not wipe out the 7
        // that the first one set.
        QCOMPARE(window->theText[2]->info->characterQuantity, 7);
        delete window;
    }

    void headerAndFooterSurvive()
    {
        QPointer<docWindow> window = new docWindow();
        const FileSettings settings;
        FileOperation operation(window->doc(), settings);
        XmlElement root = operation.xmlDoc.createElement("root");
        operation.xmlDoc.appendChild(root);
        qlFileFormatRAVovod_1p0 format(operation);
        format.saveHeaderFooter(root);
        QVERIFY(!root.hasChildNodes()); // no records, nothing written
        auto header = std::make_shared<pSnippetClass>();
        header->fontBold[0] = true;
        header->fontItalic[0] = true;
        header->fontColor[0] = QColor(128, 0, 0);
        header->fontName[0] = "Times";
        header->fontSize[0] = 10;
        // Tabs separate the fields of the saved header, so those inside the text are written as
        // newlines and turned back into tabs on reading.
        header->s[0] = "left\t#s\tright";
        header->line = true;
        header->lineWeight = 2;
        // Index 0 is the header and index 1 the footer, the same order in which the nodes are
        // passed to the read step below.
        window->docHeadFoot = {header, std::make_shared<pSnippetClass>()};
        format.saveHeaderFooter(root);
        QCOMPARE(root.firstChildElement("Header").text().split('\t').value(1), QString("128,0,0"));
        QVERIFY(root.firstChildElement("Header").text().contains("left\n#s\nright"));
        // Both records are dropped, so what is checked afterwards must have been made by the read
        // step.
        window->docHeadFoot = {nullptr, nullptr};
        QList<XmlNode> nodes{root.firstChildElement("Header"), root.firstChildElement("Footer")};
        format.readHeaderFooter(nodes);
        const pSnippetClass& back = *window->docHeadFoot[0];
        QVERIFY(back.fontBold[0] && back.fontItalic[0] && !back.fontUnderline[0]);
        QCOMPARE(back.fontColor[0], QColor(128, 0, 0));
        QCOMPARE(back.fontSize[0], 10);
        QCOMPARE(back.s[0], QString("left\t#s\tright"));
        QVERIFY(back.line);
        QCOMPARE(back.lineWeight, 2);
        delete window;
    }
};

// Supplies main with a QApplication, which the windows need. The moc output is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(DocumentFormatsTest)
#include "DocumentFormatsTest.moc"
