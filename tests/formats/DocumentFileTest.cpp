/*
 * Saves and loads documents through fileModule and checks the returned message, the document and
 * the bytes on disk. An empty message means success. What the program would supply comes in
 * through a FileSettings, which loading also writes to. Beeps and the clock are replaced by hooks
 * and progress goes to a recording sink, each installed for one scope only, so the tests can count
 * and time them without a user interface.
 */
#include "TestFiles.h"
#include "document/Document.h"
#include "document/NamedSection.h"
#include "document/TextClass.h"
#include "document/docPrintingClass.h"
#include "formats/FileOperation.h"
#include "formats/FileSettings.h"
#include "framework/ProgressSink.h"
#include "framework/SeamsCore.h"
#include "lifecycle/fileModule.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Documents to their files and back with no window and no GUI application:
// this test links only the model, the formats, the driver and the framework.
namespace {

// Keeps every report as one line: "start title", the step's label, "stop".
class RecordingSink : public ProgressSink
{
public:
    QStringList reports;

    void startProgress(const QString& title, const QString&, int) override
    {
        reports.append(QStringLiteral("start ") + title);
        m_running = true;
    }
    void updateProgress(const QString& label, int) override { reports.append(label); }
    void stopProgress() override
    {
        reports.append(QStringLiteral("stop"));
        m_running = false;
    }
    bool running() const override { return m_running; }

private:
    // True between start and stop, so a test can tell whether an operation left its progress open.
    bool m_running = false;
};

} // namespace

class DocumentFileTest : public QObject
{
    Q_OBJECT

private:
    // One directory serves all the tests and lasts as long as this object. Each test uses file
    // names of its own so that it finds nothing left by another.
    QTemporaryDir m_dir;
    int m_beeps = 0;
    FileSettings m_settings;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Only builds the hooks; they take effect once a ScopedHooks installs them, and end with it.
    Seams::Hooks countingBeeps()
    {
        Seams::Hooks hooks;
        hooks.beep = [this] { ++m_beeps; };
        return hooks;
    }

private slots:
    // QtTest calls this before each test function. Fresh settings matter because loading changes
    // them, and because the recount callback set in one test refers to a local variable of that
    // test.
    void init()
    {
        m_beeps = 0;
        m_settings = FileSettings();
    }

    // A document goes to its file and back with what the file keeps of its
    // window, announcing each section.
    void documentRoundTripsWithoutAWindow()
    {
        Document document;
        document.theText.append(section(QStringLiteral("Eins"), QStringLiteral("erste\rZeile")));
        document.theText.append(section(QStringLiteral("Zwei"), QString()));
        document.theSectionRange = QStringLiteral("Zwei");
        document.paneColor = QColor(255, 255, 204);
        // The values go in by position: 40 is left, 500 the height, 180 the list width and 1 the
        // selected row, as the checks after loading show.
        document.windowInfo = Document::WindowInfo{40, 60, 700, 500, 180, 1};
        document.setModified(true);
        QSignalSpy saving(&document, &Document::aboutToSave);
        const QString file = path("No window.qll");
        QCOMPARE(fileModule::saveTheDocumentXML(document, file, "QLL1.0", m_settings), QString());
        QCOMPARE(saving.count(), 1);
        // A successful save clears the modified flag that was set above.
        QVERIFY(!document.isModified());

        Document back;
        // The spy has to exist before the load, since it records only signals sent after it is
        // made.
        QSignalSpy inserted(&back, &Document::sectionInserted);
        QCOMPARE(fileModule::loadTheDocumentXML(back, file, true, m_settings), QString());
        // Sections count from 1: after two of them ubound() is 2, and the signals carry the
        // indexes 1 and 2.
        QCOMPARE(back.ubound(), 2);
        QCOMPARE(back.theText[1]->text, QString("erste\rZeile"));
        QCOMPARE(back.theText[2]->name, QString("Zwei"));
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(inserted[0].value(0).toInt(), 1);
        QCOMPARE(inserted[1].value(0).toInt(), 2);
        QCOMPARE(back.theSectionRange, QString("Zwei"));
        QCOMPARE(back.paneColor, QColor(255, 255, 204));
        QVERIFY(back.windowInfo);
        QCOMPARE(back.windowInfo->left, 40);
        QCOMPARE(back.windowInfo->height, 500);
        QCOMPARE(back.windowInfo->listWidth, 180);
        QCOMPARE(back.windowInfo->selectedRow, 1);

        // The document still holds the colour and window of the first load. A file that keeps
        // neither must clear both, not leave the old values standing.
        writeBytes(file, "<root><Version product=\"Quillet Light\" version=\"1.0\"/></root>");
        QCOMPARE(fileModule::loadTheDocumentXML(back, file, false, m_settings), QString());
        QVERIFY(!back.paneColor.isValid());
        QVERIFY(!back.windowInfo);
    }

    // The refusals beep; with no GUI application there is no bell, and the
    // message still comes back. Only a file of an unknown kind says so.
    void refusalsWithoutAGuiApplication()
    {
        const QString file = path("refused.qll");
        writeBytes(file, "<root><Version product=\"Other\" version=\"1.0\"/></root>");
        Document document;
        QCOMPARE(fileModule::loadTheDocumentXML(document, file, false, m_settings),
                 QString("Sorry, this is not a Quillet document. I cannot open it."));
        QVERIFY(m_settings.unknownFormat);
        writeBytes(file, "<root>\n<Misc>\n</root>");
        QVERIFY(fileModule::loadTheDocumentXML(document, file, false, m_settings)
                    .startsWith("Sorry, can't open this file. Bad XML in Line (3) Node (Misc)"));
        // The refusal before this one set the flag in the same settings, so each load has to set
        // it anew.
        QVERIFY(!m_settings.unknownFormat);
        // Neither refused file left a section behind.
        QCOMPARE(document.ubound(), 0);
    }

    // A large document reports each step of its save and load to the sink,
    // and every start is stopped.
    void largeDocumentsReportTheirSteps()
    {
        Seams::ScopedHooks beeps(countingBeeps());
        RecordingSink sink;
        // Declared after the sink it points to, so it is taken out again before the sink ends.
        ScopedProgressSink installed(sink);
        Document document;
        // The length is what makes the save and load count as large enough to report.
        document.theText.append(section(QStringLiteral("Long"), QString(400000, u'x')));
        const QString file = path("Long.qll");
        QCOMPARE(fileModule::saveTheDocumentXML(document, file, "QLL1.0", m_settings), QString());
        // The whole list is compared, so a step that is missing, repeated or out of order fails,
        // as does a start without its stop.
        QCOMPARE(sink.reports,
                 QStringList({"start Saving file “Long.qll”", "Saving backup file...",
                              "Saving misc settings", "Saving document printing prefs",
                              "Saving Sections", "Saving Info...", "Writing file...",
                              "Cleaning up...", "stop"}));
        sink.reports.clear();
        Document back;
        QCOMPARE(fileModule::loadTheDocumentXML(back, file, false, m_settings), QString());
        QCOMPARE(back.theText[1]->text.size(), 400000);
        QCOMPARE(sink.reports,
                 QStringList({"start Opening file “Long.qll”", "Checking document version...",
                              "Loading document settings...", "Loading printing settings...",
                              "Loading Sections...", "Loading Info...", "stop"}));
        QVERIFY(!sink.running());
        QCOMPARE(m_beeps, 0);
    }

    // An automatic save that runs long beeps once and then shows its progress.
    void longAutomaticSaveShowsProgressLate()
    {
        qint64 now = 1000;
        Seams::Hooks hooks = countingBeeps();
        // The clock reads the local variable by reference, so the test moves time by assigning to
        // it, with no waiting.
        hooks.ticks = [&now] { return now; };
        Seams::ScopedHooks clock(hooks);
        RecordingSink sink;
        ScopedProgressSink installed(sink);
        Document document;
        m_settings.autoSave = true;
        FileOperation operation(document, m_settings);
        operation.timeStatus = 1000;
        operation.saveString = QStringLiteral("Saving file “Late.qll”");
        // 100 ticks after the start at 1000 nothing shows yet; at 1121, after 121 ticks, it does.
        now = 1100;
        operation.checkProgress();
        QVERIFY(!operation.doTheProgress);
        QCOMPARE(m_beeps, 0);
        now = 1121;
        operation.checkProgress();
        // The second call at the same moment must change nothing: still one beep and one start.
        operation.checkProgress();
        QVERIFY(operation.doTheProgress);
        QCOMPARE(m_beeps, 1);
        // The operation has not finished, so the progress is still open here.
        QVERIFY(sink.running());
        QCOMPARE(sink.reports.count(QString("start Saving file “Late.qll”")), 1);
    }

    // A format code the writer does not know fails as any failed save does:
    // the message names the file and the old file stays, never an empty
    // document reported saved.
    void anUnknownFormatCodeIsAFailedSave()
    {
        Document document;
        document.theText.append(section(QStringLiteral("Eins"), QStringLiteral("erste")));
        const QString file = path("Kept.qll");
        QCOMPARE(fileModule::saveTheDocumentXML(document, file, "QLL1.0", m_settings), QString());
        const QByteArray before = readBytes(file);
        // The document now differs from the file, so a save that wrote anyway would show in the
        // bytes compared below.
        document.theText[1]->text = QStringLiteral("changed");
        document.setModified(true);
        // An unknown code, a known one in lower case and an empty one: codes have to match
        // exactly, case included.
        for (const QString& code : {QStringLiteral("QLX1.3"), QStringLiteral("qll1.0"), QString()})
            QCOMPARE(fileModule::saveTheDocumentXML(document, file, code, m_settings),
                     "Error: Couldn't save “" + file + "”: Unknown document format “" + code +
                         "”. The file on disk is unchanged.");
        QCOMPARE(readBytes(file), before);
        // The change has not reached the disk, so the document must go on counting as modified.
        QVERIFY(document.isModified());
        // With no earlier file the message leaves out the sentence about the file on disk, and the
        // failed save must not create one.
        const QString fresh = path("Never.qll");
        QCOMPARE(fileModule::saveTheDocumentXML(document, fresh, "QLX1.3", m_settings),
                 "Error: Couldn't save “" + fresh + "”: Unknown document format “QLX1.3”.");
        QVERIFY(!QFileInfo::exists(fresh));
    }

    // The program's values reach the formats through the settings: the print
    // defaults and the counting for what a file holds none of, and the page
    // setup both ways.
    void theProgramsValuesComeThroughTheSettings()
    {
        m_settings.printDefaults.topMargin = 10;
        m_settings.printDefaults.leftMargin = 20;
        m_settings.printDefaults.autoResize = 2;
        m_settings.printDefaults.lineSpacing = 1.7;
        m_settings.printDefaults.useFooter = true;
        m_settings.pageSetup = QStringLiteral("paper=A5");
        QStringList recounted;
        m_settings.recount = [&recounted](TextClass& section) { recounted.append(section.name); };
        const QString file = path("Older.qlx");
        // The print settings are present but empty, so the defaults have to fill them. Section A
        // has an Info entry without a count and B has one with 4, so only A is to be recounted.
        writeBytes(file, R"(<root><Version product="Quillet" version="1.2"/><PrintPrefs/>)"
                         R"(<SectionData><Section name="A">text</Section><Section name="B"/>)"
                         R"(</SectionData><InfoStats><Info name="A"/>)"
                         R"(<Info name="B" characterquantity="4"/></InfoStats></root>)");
        Document document;
        QCOMPARE(fileModule::loadTheDocumentXML(document, file, false, m_settings), QString());
        const docPrintingClass& print = *document.docPrint;
        QCOMPARE(print.topMargin, 10);
        QCOMPARE(print.leftMargin, 20);
        // Set neither in the file nor above, so this is a built-in default.
        QCOMPARE(print.bottomMargin, 72);
        QCOMPARE(print.autoResize, 2);
        QCOMPARE(print.lineSpacing, 1.7);
        QVERIFY(print.useFooter && !print.useHeader);
        QCOMPARE(recounted, QStringList{"A"});
        // A file without a page setup leaves the one in the settings as it was.
        QCOMPARE(m_settings.pageSetup, QString("paper=A5")); // the file keeps none

        const QString saved = path("Saved.qll");
        QCOMPARE(fileModule::saveTheDocumentXML(document, saved, "QLL1.0", m_settings), QString());
        QVERIFY(readBytes(saved).contains("<PageSetupString>paper=A5</PageSetupString>"));
        // Emptied first, so that the value checked after loading can only have come from the file.
        m_settings.pageSetup.clear();
        QCOMPARE(fileModule::loadTheDocumentXML(document, saved, false, m_settings), QString());
        QCOMPARE(m_settings.pageSetup, QString("paper=A5"));
    }
};

QTEST_GUILESS_MAIN(DocumentFileTest)
#include "DocumentFileTest.moc"
