// A writer opens files that are damaged, hostile or not files at all: each
// is refused at once with a message naming what was wrong, the windows
// already open stay as they were, and older or copied documents still open.
// The program itself starts over a preferences file that is a pipe.
#include "E2E.h"

#include "../foreign/ResourceForkWriter.h"

#include "framework/EditField.h"
#include "stats/StatsDialog.h"
#include "window/docWindow.h"
#include "window/docWindows.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

#include <sys/stat.h>

namespace {

QString homeFile(const QString& name)
{
    return QDir::homePath() + QLatin1Char('/') + name;
}

// Opening with WriteOnly empties a file of the same name first. The bytes reach the disk when the
// QFile goes out of scope at the end, so the file is complete once this returns. A failing QVERIFY
// marks the test as failed but returns only from this helper, not from its caller.
void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(homeFile(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Each open document window with the text of its pane.
QList<QPair<docWindow*, QString>> openDocuments()
{
    // The list runs front to back, so comparing two of them notices a changed stacking order as
    // well as an opened, closed or edited window. Hidden windows are left out.
    QList<QPair<docWindow*, QString>> documents;
    for (docWindow* window : documentWindowsFrontToBack())
        if (window->isVisible())
            documents.append({window, window->wpText->Text()});
    return documents;
}

} // namespace

class HostileFilesJourney : public QObject
{
    Q_OBJECT

public:
    // The folder has to exist before the pipe is made, since mkfifo creates no parent folders.
    // Opening a pipe to read waits until something writes to it, and nothing here does, so a
    // program that simply opened its preferences would hang at the start. The empty list hands
    // over no documents.
    static QStringList commandLine()
    {
        const QString prefs =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/Quillet Light Prefs.txt");
        QDir().mkpath(QFileInfo(prefs).path());
        ::mkfifo(QFile::encodeName(prefs).constData(), 0600);
        return {};
    }

private slots:
    void initTestCase()
    {
        QTRY_VERIFY(E2E::frontDocument());
        // This has to be checked here, because init() clears the collected answers before the
        // first test. Comparing the whole list also proves that the start gave no other message.
        QCOMPARE(E2E::answers().messages,
                 QStringList{"Sorry, “Quillet Light Prefs.txt” is not a file that can be read. It "
                             "was kept as “Quillet Light Prefs (could not be read).txt” in “" +
                             QDir::toNativeSeparators(QStandardPaths::writableLocation(
                                 QStandardPaths::GenericConfigLocation)) +
                             "”, and the program starts with its default settings."});
        // The attributes are named a0 to a199999, all different, so the file is well-formed XML
        // without duplicates and its only offence is their number.
        QByteArray flood = "<root><Version product=\"Quillet Light\" version=\"1.0\"/><Misc";
        for (int i = 0; i < 200000; ++i)
            flood += " a" + QByteArray::number(i) + "=\"\"";
        writeFile("Flood.qll", flood + "/></root>");
        QVERIFY(::mkfifo(QFile::encodeName(homeFile("Pipe.qll")).constData(), 0600) == 0);
        // The link has an ordinary document name but leads to a device that never reaches an end,
        // so reading it to the end would not finish.
        QVERIFY(QFile::link("/dev/zero", homeFile("Zero.qll")));
        // The tabs in windowinfo are written as &#9; because an XML parser turns a literal tab
        // inside an attribute into a space.
        writeFile("Older.qlx", "<root><Version product=\"Quillet\" version=\"1.0\"/>"
                               "<Misc windowinfo=\"40&#9;60&#9;700&#9;500\"/><SectionData>"
                               "<Section name=\"One\">first</Section>"
                               "<Section name=\"Two\">second</Section></SectionData></root>");
        const QByteArray novel =
            ResourceForkWriter::fork({{"TEXT", 128, "Chapter", "Classic text"}});
        // The resource fork is the content of the file itself here, and no "._" file is written
        // beside it.
        writeFile("Copied Novel", novel);
        // A classic document whose sidecar was cut short inside its fork.
        writeFile("Cut Novel", QByteArray());
        // The document's own file is empty, so what there is to convert lies in the "._" file,
        // which lacks its last 20 bytes.
        writeFile("._Cut Novel", ResourceForkWriter::appleDouble(novel).chopped(20));
        // The length is given because the text holds a NUL, at which a plain C string would end.
        // The 33 bytes are the 32 characters of the literal and its closing NUL.
        writeFile("Stray.rtf", QByteArray("{\\rtf1 one\\'00two\\'4 three\0four}", 33));
    }
    // Runs before each test and each data row, so a message count of 1 means one message from that
    // row alone.
    void init() { E2E::answers() = {}; }

    void refusedFilesSayWhyAndTouchNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("200,000 attributes") << "Flood.qll"
                                            << "more than 256 attributes";
        QTest::newRow("a pipe") << "Pipe.qll"
                                << "“Pipe.qll” is not a file that can be read";
        QTest::newRow("a device") << "Zero.qll"
                                  << "“Zero.qll” is not a file that can be read";
        QTest::newRow("a classic document cut short")
            << "Cut Novel"
            << "“Cut Novel” could not be converted: its resource fork is damaged";
    }
    // The path is queued before the menu command, which takes it as the answer to its file dialog.
    // Waiting for the message comes before the comparison of windows, so that the refusal is over
    // when they are looked at.
    void refusedFilesSayWhyAndTouchNothing()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        const auto before = openDocuments();
        E2E::answers().openFiles << homeFile(file);
        QVERIFY(E2E::choose({"File", "Open..."}));
        QTRY_COMPARE(E2E::answers().messages.size(), 1);
        QVERIFY2(E2E::answers().messages.first().contains(reason),
                 qPrintable(E2E::answers().messages.first()));
        // Compares window pointers and texts, so a window closed and opened again with the same
        // text would fail too.
        QCOMPARE(openDocuments(), before);
    }

    // Documents handed over together fail one after another; each message
    // says which file it is about, however the reader words the damage.
    void eachRefusedDocumentIsNamed_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        // The three rows fail at different points: the first breaks off inside a tag, the second
        // is complete XML with a foreign root element, and the third has no content to parse.
        QTest::newRow("cut short") << "Cut Draft.qll"
                                   << QByteArray("<root><Version product=\"Quillet Light\" "
                                                 "version=\"1.0\"/><SectionData><Sect");
        QTest::newRow("not a document") << "Shopping.qll" << QByteArray("<list>eggs</list>");
        QTest::newRow("empty") << "Nothing.qll" << QByteArray();
    }
    void eachRefusedDocumentIsNamed()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        writeFile(file, bytes);
        E2E::answers().openFiles << homeFile(file);
        QVERIFY(E2E::choose({"File", "Open..."}));
        QTRY_COMPARE(E2E::answers().messages.size(), 1);
        // The file name may stand in either the message or its explanation, so both are searched
        // as one text.
        const QString told =
            E2E::answers().messages.first() + ' ' + E2E::answers().explanations.first();
        QVERIFY2(told.contains(file), qPrintable(told));
    }

    // A refused file makes no window, so the statistics of the document in
    // front stay on show.
    void refusedFileLeavesTheStatistics()
    {
        QVERIFY(E2E::choose({"Utilities", "Info (Statistics)..."}));
        QTRY_VERIFY(StatsDialog::isOpen() && StatsDialog::instance()->isVisible());
        const int rows = StatsDialog::instance()->statList->topLevelItemCount();
        // With more than one row on show, a list that was emptied or cut to a single line cannot
        // pass the comparison below.
        QVERIFY(rows > 1);
        E2E::answers().openFiles << homeFile("Flood.qll");
        QVERIFY(E2E::choose({"File", "Open..."}));
        QTRY_COMPARE(E2E::answers().messages.size(), 1);
        QCOMPARE(StatsDialog::instance()->statList->topLevelItemCount(), rows);
        // Closed so that the dialog does not stay open over the tests that follow.
        StatsDialog::instance()->close();
    }

    void olderDocumentShowsItsFirstSection()
    {
        E2E::answers().openFiles << homeFile("Older.qlx");
        QVERIFY(E2E::choose({"File", "Open..."}));
        // The conversion gives the window a new title, and waiting for it ensures that the pane
        // read next belongs to this document and not to the one in front before.
        QTRY_COMPARE(E2E::title(E2E::frontDocument()), QStringLiteral("Older (converted)"));
        QCOMPARE(E2E::frontDocument()->wpText->Text(), QStringLiteral("first"));
        // Text can show in a disabled pane, so this checks separately that the pane is usable.
        QVERIFY(E2E::frontDocument()->wpText->isEnabled());
    }

    void classicDocumentWithoutItsSidecarConverts()
    {
        E2E::answers().openFiles << homeFile("Copied Novel");
        QVERIFY(E2E::choose({"File", "Open..."}));
        QTRY_COMPARE(E2E::title(E2E::frontDocument()), QStringLiteral("Copied Novel (converted)"));
        // This is the content of the TEXT resource put into the fork by initTestCase().
        QCOMPARE(E2E::frontDocument()->wpText->Text(), QStringLiteral("Classic text"));
    }

    void rtfControlCharactersAreDropped()
    {
        E2E::answers().openFiles << homeFile("Stray.rtf");
        QVERIFY(E2E::choose({"File", "Open..."}));
        QTRY_VERIFY(E2E::frontDocument() &&
                    E2E::title(E2E::frontDocument()).startsWith(QStringLiteral("Untitled")));
        // Dropped are the zero byte written as \'00, the raw NUL, and the incomplete \'4 together
        // with the space after it; the letters on both sides of each remain.
        QCOMPARE(E2E::frontDocument()->wpText->Text(), QStringLiteral("onetwothreefour"));
    }
};

QUILLET_E2E_MAIN(HostileFilesJourney)
#include "HostileFilesJourney.moc"
