/*
 * Tests how script files are recognised, decoded, opened and saved. Table-driven tests feed bytes
 * straight to the encoding guess and the decoder; the others open real windows on files in a
 * temporary folder, edit, save and compare what is on disk. Windows are found through the
 * application's list of top-level widgets, so each test depends on cleanup() having removed those
 * of the one before. The save dialog is replaced by a hook, and messages are collected by
 * ShownMessages instead of being read off the screen.
 */
#include "../framework/ShownMessages.h"
#include "TestFiles.h"

#include "codeeditor/control/CodeEditField.h"
#include "framework/Seams.h"
#include "scripteditor/ScriptWindow.h"
#include "scripteditor/scriptEditorModule.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using Encoding = ScriptWindow::Encoding;

class ScriptFilesTest : public QObject
{
    Q_OBJECT

private:
    // Two digits make one byte, which lets the rows hold zero bytes and broken sequences.
    static QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

    // Answers the last visible script window in the widget list, or null if there is none. The
    // list is not sorted by age, so the answer is certain only while a single script window is
    // visible.
    static ScriptWindow* newestScriptWindow()
    {
        ScriptWindow* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* sw = qobject_cast<ScriptWindow*>(w); sw && sw->isVisible())
                found = sw;
        return found;
    }

private slots:
    // Qt Test calls this after every test function and data row, also after a failed one, so no
    // window leaks into the next.
    void cleanup()
    {
        // The windows are gathered first because deleting changes the set of widgets. QPointer
        // turns null if one deletion takes another window along, and deleting null does nothing.
        QList<QPointer<ScriptWindow>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* sw = qobject_cast<ScriptWindow*>(w))
                windows.append(sw);
        for (const QPointer<ScriptWindow>& sw : windows)
            delete sw.data();
    }

    void guessEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << QByteArray() << int(Encoding::ASCII);
        // Zero bytes alone do not make UTF-16: 41 00 42 00 counts as ASCII, while the same bytes
        // followed by E9 00 further down count as UTF-16.
        QTest::newRow("ascii with zero bytes") << hex("41004200") << int(Encoding::ASCII);
        QTest::newRow("FF FE alone") << hex("FFFE") << int(Encoding::UTF16);
        // Starts with the UTF-16 mark FF FE as well, so the longer UTF-32 mark has to win.
        QTest::newRow("FF FE 00 00") << hex("FFFE0000") << int(Encoding::UTF32);
        QTest::newRow("00 00 FE FF") << hex("0000FEFF") << int(Encoding::UTF32);
        QTest::newRow("FE FF") << hex("FEFF0041") << int(Encoding::UTF16);
        QTest::newRow("UTF-8 mark") << hex("EFBBBF41C3A9") << int(Encoding::UTF8);
        QTest::newRow("UTF-16 BE unmarked") << hex("0041004200E9") << int(Encoding::UTF16);
        QTest::newRow("UTF-16 LE unmarked") << hex("41004200E900") << int(Encoding::UTF16);
        QTest::newRow("UTF-8 e acute") << hex("C3A9") << int(Encoding::UTF8);
        QTest::newRow("Latin-1 e acute") << hex("E9") << int(Encoding::SystemDefault);
        // These bytes spell the surrogate U+D800. The guess accepts them as UTF-8, although strict
        // UTF-8 does not allow surrogates; decodeScript() has a row for what follows.
        QTest::newRow("ED A0 80") << hex("EDA080") << int(Encoding::UTF8);
        // Would be U+110000, one past the last Unicode code point, so it is not taken for UTF-8.
        QTest::newRow("F4 90 80 80") << hex("F4908080") << int(Encoding::SystemDefault);
        QTest::newRow("E0 80 80 overlong") << hex("E08080") << int(Encoding::SystemDefault);
        // E2 announces three bytes and only two are there; the next row ends right after a lead
        // byte. Neither may be read past the end or pass as UTF-8.
        QTest::newRow("truncated sequence") << hex("41E282") << int(Encoding::SystemDefault);
        QTest::newRow("lead byte at the end") << hex("41C3") << int(Encoding::SystemDefault);
    }

    void guessEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, expected);
        bool swapped = false;
        QCOMPARE(int(ScriptWindow::GuessEncoding(bytes, swapped)), expected);
    }

    // 00 41 00 42 00 E9 has the high byte first, so only a little-endian machine has to swap it.
    // The expected value follows the host instead of being fixed.
    void unmarkedUtf16IsSwappedOnLittleEndian()
    {
        bool swapped = false;
        ScriptWindow::GuessEncoding(hex("0041004200E9"), swapped);
        QCOMPARE(swapped, QSysInfo::ByteOrder == QSysInfo::LittleEndian);
    }

    void decodeScript_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("line ends kept")
            << QByteArray("a\nb\r\nc\rd") << QStringLiteral("a\nb\r\nc\rd");
        QTest::newRow("UTF-8 with mark") << hex("EFBBBFC3A9") << QStringLiteral("\u00e9");
        QTest::newRow("UTF-16 BE unmarked") << hex("0041004200E9") << QStringLiteral("AB\u00e9");
        QTest::newRow("UTF-16 LE marked") << hex("FFFE41000A004200") << QStringLiteral("A\nB");
        QTest::newRow("Mac Roman") << hex("418E") << QStringLiteral("A\u00e9");
        // The guess for ED A0 80 is UTF-8, but decoding it fails on the surrogate, so the text is
        // read as Mac Roman: ED, A0 and 80 become three separate characters.
        QTest::newRow("stray surrogate as Mac Roman")
            << hex("41EDA080") << QStringLiteral("A\u00cc\u2020\u00c4");
    }

    void decodeScript()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(scriptModule::decodeScript(bytes), text);
    }

    // Each line holds a name, a tab and a description; further fields are dropped. Lines may end
    // in CR or LF with the same result, and the last one needs no line end. Lookup ignores case, a
    // repeated name takes the later description, and a name without one is kept with an empty
    // text.
    void commandList()
    {
        const auto cr = scriptModule::parseQLCommands(
            QStringLiteral("typeText\tTypes text\tignored\rpad\rtypeText\tLast wins\r"));
        const auto lf = scriptModule::parseQLCommands(
            QStringLiteral("typeText\tTypes text\tignored\npad\ntypeText\tLast wins\n"));
        QCOMPARE(cr->Lookup(QStringLiteral("typetext")), QStringLiteral("Last wins"));
        QVERIFY(cr->HasKey(QStringLiteral("pad")));
        QCOMPARE(cr->Lookup(QStringLiteral("pad")), QString());
        QCOMPARE(lf->Keys(), cr->Keys());
        QCOMPARE(scriptModule::parseQLCommands(QStringLiteral("a\tb\tc"))->Lookup("a"),
                 QStringLiteral("b"));
    }

    // A line that fits gets 75 more than its own width: 1150 gives 1225, which leaves 55 of a 1280
    // screen. A widest line of 1200 would need 1275 and leave only 5, so it gets the screen less
    // 100, 1180. The empty text shows that leaving exactly 50 still counts as fitting.
    void widthForWidestLine_data()
    {
        QTest::addColumn<int>("widest");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("width");
        QTest::newRow("empty text") << 0 << 125 << 75;
        QTest::newRow("too wide") << 1200 << 1280 << 1180;
        QTest::newRow("fits") << 1150 << 1280 << 1225;
    }

    void widthForWidestLine()
    {
        QFETCH(int, widest);
        QFETCH(int, screen);
        QFETCH(int, width);
        QCOMPARE(scriptModule::widthForWidestLine(widest, screen), width);
    }

    void newScriptsAreNumberedAndFilled()
    {
        qputenv("USER", "ann");
        ScriptWindow* first = scriptModule::NewDocument();
        // Read after the window exists, when the counter equals the number in its title. Closing
        // that window does not free the number, so the second script gets n + 1.
        const int n = scriptModule::untitledWindowCount;
        QCOMPARE(first->title(), QStringLiteral("Untitled Script %1.qsc").arg(n));
        const QStringList lines = first->TestField->Text().split(u'\n');
        QCOMPARE(lines.size(), 12);
        QCOMPARE(lines[0], QStringLiteral("// VEZozide API=\"1.0\""));
        QCOMPARE(lines[4],
                 QStringLiteral("// Copyright %1 by ann").arg(QDate::currentDate().year()));
        // The marker in the template must have been replaced by the time the text is shown.
        QVERIFY(!lines[3].contains(QStringLiteral("*today*")));
        // Filling in the template does not count as an edit, and there is no file behind the
        // window until it is saved.
        QVERIFY(!first->TestField->IsDirty());
        QVERIFY(!first->document);
        first->close();
        qunsetenv("USER");
        ScriptWindow* second = scriptModule::NewDocument();
        QCOMPARE(second->title(), QStringLiteral("Untitled Script %1.qsc").arg(n + 1));
        // Without USER the name is left empty and the line simply ends after "by ".
        QVERIFY(second->TestField->Text().split(u'\n')[4].endsWith(QStringLiteral("by ")));
    }

    void saveAsCancelledAndDone()
    {
        QTemporaryDir dir;
        ScriptWindow* window = scriptModule::NewDocument();
        window->TestField->setSelText(QStringLiteral("x = 1"));
        QString answer;
        Seams::Hooks hooks;
        // Captures answer by reference, so one hook serves both halves: while answer is empty the
        // dialog counts as cancelled, and once it is set below it returns that path.
        hooks.saveFile = [&answer](QWidget*, const QString&, const QString&, const QString&) {
            return answer;
        };
        Seams::ScopedHooks scoped(hooks);
        QVERIFY(!window->save());
        QVERIFY(!window->document);
        QVERIFY(window->TestField->IsDirty());
        QVERIFY(window->windowTitle().startsWith(QStringLiteral("Untitled Script")));

        answer = dir.filePath(QStringLiteral("mine.qsc"));
        // Set before saving so that the two kinds of save can be told apart by whether the mark
        // survives.
        window->TestField->setLineIcon(0, QImage(8, 8, QImage::Format_ARGB32));
        QVERIFY(window->save());
        QCOMPARE(window->title(), QStringLiteral("mine.qsc"));
        QVERIFY(!window->TestField->IsDirty());
        QVERIFY(!window->isWindowModified());
        QVERIFY(!window->TestField->LineIcon(0).isNull()); // Save As keeps the marks
        // Written with this platform's line end, and read back as it was.
        const QByteArray saved = readBytes(answer);
        QVERIFY(saved.startsWith("// VEZozide API=\"1.0\"\n"));
        QVERIFY(saved.endsWith("\nx = 1"));
        QVERIFY(!saved.contains('\r'));
        QCOMPARE(scriptModule::decodeScript(saved), window->TestField->Text());

        window->TestField->setSelText(QStringLiteral("y"));
        QVERIFY(window->save());
        QVERIFY(window->TestField->LineIcon(0).isNull()); // Save clears them
    }

    // Open and Save give back the very bytes: encoding, byte order mark and
    // every line end as they were.
    void savedUnchangedKeepsItsBytes_data()
    {
        // The text column is what the editor must show, with line ends untouched. In the first row
        // 8E is e acute in Mac Roman and 0D stays a lone CR.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("Mac Roman, CR") << hex("8E3D310D783D32") << QStringLiteral("\u00e9=1\rx=2");
        QTest::newRow("UTF-8 marked, CR LF")
            << hex("EFBBBF41C3A90D0A42") << QStringLiteral("A\u00e9\r\nB");
        QTest::newRow("UTF-8, LF and CR") << QByteArray("a\nb\rc\n") << QStringLiteral("a\nb\rc\n");
        QTest::newRow("UTF-16 LE marked") << hex("FFFE4100E9000A00") << QStringLiteral("A\u00e9\n");
        QTest::newRow("UTF-16 BE marked") << hex("FEFF004100E9") << QStringLiteral("A\u00e9");
        QTest::newRow("UTF-16 BE unmarked") << hex("0041004200E9") << QStringLiteral("AB\u00e9");
        // Empty text switches off the comparison in the test, so this row demands only that the
        // bytes survive.
        QTest::newRow("UTF-32 as bytes") << hex("0000FEFF00000041") << QString();
    }
    void savedUnchangedKeepsItsBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.qsc"));
        writeBytes(path, bytes);
        QVERIFY(scriptModule::openTheFile(std::make_shared<const QFileInfo>(path)));
        ScriptWindow* window = newestScriptWindow();
        QVERIFY(window);
        if (!text.isEmpty())
            QCOMPARE(window->TestField->Text(), text);
        QVERIFY(window->save());
        // Compared as hex so that a failure shows readable digits even for zero bytes and marks.
        QCOMPARE(readBytes(path).toHex(), bytes.toHex());
    }

    void charactersTheEncodingLacksAreSavedAsUtf8()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.qsc"));
        // A single e acute in Mac Roman, which has no code for the U+0142 typed after it. The
        // whole file therefore changes to UTF-8, without a mark: 8E becomes C3 A9 and the new
        // letter is C5 82.
        writeBytes(path, hex("8E"));
        QVERIFY(scriptModule::openTheFile(std::make_shared<const QFileInfo>(path)));
        ScriptWindow* window = newestScriptWindow();
        window->TestField->setSelStart(1);
        window->TestField->setSelText(QStringLiteral("\u0142"));
        QVERIFY(window->save());
        QCOMPARE(readBytes(path), QByteArray("\xC3\xA9\xC5\x82"));
        QVERIFY(!window->TestField->IsDirty());
    }

    void failedSaveChangesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("gone/old.qsc"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("gone"))));
        writeBytes(path, "old text");
        auto file = std::make_shared<const QFileInfo>(path);
        QVERIFY(scriptModule::openTheFile(file));
        ScriptWindow* window = newestScriptWindow();
        QVERIFY(window);
        window->TestField->setSelText(QStringLiteral("new "));
        // Removing the folder after the file was opened makes the write fail whatever rights the
        // user has.
        QVERIFY(QDir(dir.filePath(QStringLiteral("gone"))).removeRecursively());
        // Has to exist before save() so that the message is caught; exactly one is expected.
        const ShownMessages shown;
        QVERIFY(!window->save());
        QCOMPARE(shown.texts().size(), 1);
        QVERIFY2(shown.texts().first().startsWith(
                     QStringLiteral("The script \"old.qsc\" could not be saved: ")),
                 qPrintable(shown.texts().first()));
        QVERIFY(window->TestField->IsDirty());
        QVERIFY(window->isWindowModified());
        QCOMPARE(window->title(), QStringLiteral("old.qsc"));
        // The window still holds the very same file object, not just an equal path, and the edit
        // is still marked unsaved, so nothing typed is lost.
        QCOMPARE(window->document, file);
    }

    void pipeOpensNoWindow()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pipe.qsc"));
        // Opening a pipe for reading normally blocks until someone writes to it, so code that
        // tried to read this one would hang the test.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        const ShownMessages shown;
        ScriptWindow* before = newestScriptWindow();
        // True although nothing was opened: the result alone does not prove that there is a
        // window, so the tests look for one as well.
        QVERIFY(scriptModule::openTheFile(std::make_shared<const QFileInfo>(path)));
        QCOMPARE(newestScriptWindow(), before);
        QCOMPARE(shown.texts(), QStringList{"Sorry, “pipe.qsc” is not a file that can be read."});
    }

    void openingFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Library.QSC"));
        writeBytes(path, "a\nb");
        // The pointer itself is the identity of an open script. Opening the same row again reuses
        // its window, while a new QFileInfo for the same path below opens another.
        auto row = std::make_shared<const QFileInfo>(path);
        QVERIFY(scriptModule::openTheFile(row));
        ScriptWindow* first = newestScriptWindow();
        QVERIFY(first);
        QCOMPARE(first->TestField->Text(), QStringLiteral("a\nb"));
        QVERIFY(!first->TestField->IsDirty());
        QVERIFY(!first->runScriptButton->isEnabled());
        QCOMPARE(first->document, row);

        // Counted before the repeated open, so the last comparison shows that the new QFileInfo
        // added a widget.
        const int before = int(QApplication::topLevelWidgets().size());
        QVERIFY(scriptModule::openTheFile(row)); // same row: same window
        int windows = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            windows += qobject_cast<ScriptWindow*>(w) ? 1 : 0;
        QCOMPARE(windows, 1);
        QVERIFY(scriptModule::openTheFile(std::make_shared<const QFileInfo>(path)));
        QVERIFY(int(QApplication::topLevelWidgets().size()) > before);

        // A file that does not exist and a null row are both answered with true, without a crash.
        QVERIFY(scriptModule::openTheFile(
            std::make_shared<const QFileInfo>(dir.filePath(QStringLiteral("missing.qsc")))));
        QVERIFY(scriptModule::openTheFile(nullptr));
    }
};

// These tests create real widgets, which need the full QApplication that this macro sets up.
QTEST_MAIN(ScriptFilesTest)
#include "ScriptFilesTest.moc"
