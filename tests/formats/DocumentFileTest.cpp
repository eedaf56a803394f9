#include "document/Document.h"
#include "document/NamedSection.h"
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

void writeFile(const QString& path, const QByteArray& content)
{
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(content);
}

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
    bool m_running = false;
};

} // namespace

class DocumentFileTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_beeps = 0;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    Seams::Hooks countingBeeps()
    {
        Seams::Hooks hooks;
        hooks.beep = [this] { ++m_beeps; };
        return hooks;
    }

private slots:
    void init() { m_beeps = 0; }

    // A document goes to its file and back with what the file keeps of its
    // window, announcing each section.
    void documentRoundTripsWithoutAWindow()
    {
        Document document;
        document.theText.append(section(QStringLiteral("Eins"), QStringLiteral("erste\rZeile")));
        document.theText.append(section(QStringLiteral("Zwei"), QString()));
        document.theSectionRange = QStringLiteral("Zwei");
        document.paneColor = QColor(255, 255, 204);
        document.windowInfo = Document::WindowInfo{40, 60, 700, 500, 180, 1};
        document.setModified(true);
        QSignalSpy saving(&document, &Document::aboutToSave);
        const QString file = path("No window.qll");
        QCOMPARE(fileModule::saveTheDocumentXML(document, file, "QLL1.0"), QString());
        QCOMPARE(saving.count(), 1);
        QVERIFY(!document.isModified());

        Document back;
        QSignalSpy inserted(&back, &Document::sectionInserted);
        QCOMPARE(fileModule::loadTheDocumentXML(back, file, true), QString());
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
        QCOMPARE(fileModule::defaultListIndex, 1);

        writeFile(file, "<root><Version product=\"Quillet Light\" version=\"1.0\"/></root>");
        QCOMPARE(fileModule::loadTheDocumentXML(back, file, false), QString());
        QVERIFY(!back.paneColor.isValid());
        QVERIFY(!back.windowInfo);
    }

    // The refusals beep; with no GUI application there is no bell, and the
    // message still comes back.
    void refusalsWithoutAGuiApplication()
    {
        const QString file = path("refused.qll");
        writeFile(file, "<root><Version product=\"Other\" version=\"1.0\"/></root>");
        Document document;
        QCOMPARE(fileModule::loadTheDocumentXML(document, file, false),
                 QString("Sorry, this is not a Quillet document. I cannot open it."));
        writeFile(file, "<root>\n<Misc>\n</root>");
        QVERIFY(fileModule::loadTheDocumentXML(document, file, false)
                    .startsWith("Sorry, can't open this file. Bad XML in Line (3) Node (Misc)"));
        QCOMPARE(document.ubound(), 0);
    }

    // A large document reports each step of its save and load to the sink,
    // and every start is stopped.
    void largeDocumentsReportTheirSteps()
    {
        Seams::ScopedHooks beeps(countingBeeps());
        RecordingSink sink;
        ScopedProgressSink installed(sink);
        Document document;
        document.theText.append(section(QStringLiteral("Long"), QString(400000, u'x')));
        const QString file = path("Long.qll");
        QCOMPARE(fileModule::saveTheDocumentXML(document, file, "QLL1.0"), QString());
        QCOMPARE(sink.reports,
                 QStringList({"start Saving file “Long.qll”", "Saving backup file...",
                              "Saving misc settings", "Saving document printing prefs",
                              "Saving Sections", "Saving Info...", "Writing file...",
                              "Cleaning up...", "stop"}));
        sink.reports.clear();
        Document back;
        QCOMPARE(fileModule::loadTheDocumentXML(back, file, false), QString());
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
        hooks.ticks = [&now] { return now; };
        Seams::ScopedHooks clock(hooks);
        RecordingSink sink;
        ScopedProgressSink installed(sink);
        fileModule::autoSave = true;
        fileModule::doTheProgress = false;
        fileModule::timeStatus = 1000;
        fileModule::saveString = QStringLiteral("Saving file “Late.qll”");
        now = 1100;
        fileModule::checkProgress();
        QVERIFY(!fileModule::doTheProgress);
        QCOMPARE(m_beeps, 0);
        now = 1121;
        fileModule::checkProgress();
        fileModule::checkProgress();
        QVERIFY(fileModule::doTheProgress);
        QCOMPARE(m_beeps, 1);
        QVERIFY(sink.running());
        QCOMPARE(sink.reports.count(QString("start Saving file “Late.qll”")), 1);
        fileModule::doTheProgress = false;
        fileModule::autoSave = false;
    }
};

QTEST_GUILESS_MAIN(DocumentFileTest)
#include "DocumentFileTest.moc"
