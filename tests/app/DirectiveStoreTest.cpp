/*
 * Takes the preferences store through loading, changing and saving, and compares both the
 * directives in memory and the bytes on disk. Loaded lines become entries of the shared list
 * gPrefString, which the directive functions read and change and which a save writes out as "#key
 * value" lines. The list is reset before each test, but files stay in the preferences folder, so
 * each test works with file names of its own.
 */
#include "app/prefsModule.h"
#include "framework/SeamsCore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTest>

#include <sys/stat.h>

using namespace prefsModule;

namespace {

// Tests write below the same folder in which the store looks up the bare names it is given.
QString prefsPath(const QString& name)
{
    return preferencesFolder() + QLatin1Char('/') + name;
}

void writeFile(const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(preferencesFolder());
    QFile file(prefsPath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An unreadable file and an empty one both give empty bytes, so callers compare with text that is
// not empty.
QByteArray readFile(const QString& name)
{
    QFile file(prefsPath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class DirectiveStoreTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row. The list starts with one null entry, so a size of
    // 1 means no directives and a size of 2 means one.
    void init() { gPrefString = {nullptr}; }

    void linesAreReadAndWrittenBack()
    {
        // CR, LF and CR LF all end lines; unknown lines are dropped on saving.
        writeFile("p.txt", "#Clock true\r\n!some note\n#recentdoc a\r#recentdoc b\n\nplain words\n"
                           "#novalue\n#key  x\n#key2 \n# x\n#! x\n");
        QVERIFY(pLoadThePreferencesFile("p.txt"));
        QVERIFY(pSaveThePreferencesFile("p.txt"));
        // Keys come back in lower case. The empty line, "plain words" and "#novalue", which has no
        // blank after its key, are gone. Only the first blank separates, so "#key  x" keeps " x"
        // as its value, "#key2 " has an empty value and "# x" an empty key. "#! x" is written in
        // the form of a note, "!x".
        QCOMPARE(readFile("p.txt"), QByteArray("#clock true\n!some note\n#recentdoc a\n"
                                               "#recentdoc b\n#key  x\n#key2 \n# x\n!x\n"));
        QCOMPARE(pGetDirective("CLOCK"), QString("true"));
        QCOMPARE(pGetDirective("key"), QString(" x"));
        QCOMPARE(pGetDirective(""), QString("x"));
    }

    void missingFileReadsNothing()
    {
        QVERIFY(!pLoadThePreferencesFile("none.txt"));
        // Only the null entry from init is left.
        QCOMPARE(gPrefString.size(), 1);
    }

    // Positions start at 1 and skip other keys: "RecentDoc" is the third directive added but the
    // second of its key, as case is ignored. Position 0 and positions past the end give an empty
    // string.
    void positionsCountAmongTheKeysDirectives()
    {
        pAddDirective("recentdoc", "a");
        pAddDirective("other", "x");
        pAddDirective("RecentDoc", "b");
        QCOMPARE(pDirectiveCount("recentdoc"), 2);
        QCOMPARE(pGetDirective("recentdoc", 2), QString("b"));
        QCOMPARE(pGetDirective("recentdoc", 3), QString());
        QCOMPARE(pGetDirective("recentdoc", 0), QString());

        pSetDirective("recentdoc", "c", 2);
        QCOMPARE(pGetDirective("recentdoc", 2), QString("c"));
        // Setting past the last entry appends one entry, never pads.
        pSetDirective("new", "v", 3);
        // The value set at position 3 became the first and only entry, so it is found at 1 and not
        // at 3.
        QCOMPARE(pDirectiveCount("new"), 1);
        QCOMPARE(pGetDirective("new", 1), QString("v"));
        QCOMPARE(pGetDirective("new", 3), QString());

        pRemoveAll("recentdoc");
        QCOMPARE(pDirectiveCount("recentdoc"), 0);
        QCOMPARE(pGetDirective("other"), QString("x"));
    }

    // The file separates key and value at the first blank, so "#my key v" is read as key "my" with
    // the value "key v".
    void aKeyWithABlankReadsBackSplit()
    {
        pAddDirective("my key", "v");
        QVERIFY(pSaveThePreferencesFile("k.txt"));
        gPrefString = {nullptr};
        QVERIFY(pLoadThePreferencesFile("k.txt"));
        QCOMPARE(pGetDirective("my"), QString("key v"));
    }

    void aLineBreakCannotInjectADirective_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("LF") << "a\n#openprefs All";
        QTest::newRow("CR") << "a\r#openprefs All";
        QTest::newRow("CRLF") << "a\r\n!x\r\n#openprefs All";
    }

    void aLineBreakCannotInjectADirective()
    {
        QFETCH(QString, value);
        pAddDirective("defaultsection", value);
        QVERIFY(pSaveThePreferencesFile("i.txt"));
        // A single newline shows that the whole value stayed on its directive's line.
        QCOMPARE(readFile("i.txt").count('\n'), 1);
        gPrefString = {nullptr};
        QVERIFY(pLoadThePreferencesFile("i.txt"));
        // The null entry and the one directive; a break that got through would have added more.
        QCOMPARE(gPrefString.size(), 2);
        QCOMPARE(pDirectiveCount("openprefs"), 0);
        QString expected = value;
        // Every kind of break comes back as one CR. CR LF has to be replaced first, or it would
        // turn into two: "a\r\n!x" becomes "a\r!x".
        expected.replace("\r\n", "\r").replace('\n', '\r');
        QCOMPARE(decodeLineBreaks(pGetDirective("defaultsection")), expected);
    }

    void aSaveOntoAFolderFailsAndALaterOneReplaces()
    {
        writeFile("keep.txt", "#a 1\n");
        QDir().mkpath(prefsPath("keep.txt.dir"));
        pAddDirective("a", "2");
        // A folder standing where the file goes cannot be replaced.
        QVERIFY(!pSaveThePreferencesFile("keep.txt.dir"));
        // The failed save left the list in memory intact, so the same directive can still be
        // written elsewhere, here over the old "#a 1".
        QVERIFY(pSaveThePreferencesFile("keep.txt"));
        QCOMPARE(readFile("keep.txt"), QByteArray("#a 2\n"));
    }

    // A file with a byte-order mark is read in the encoding it names, and
    // written back in UTF-8.
    void markedUnicodeFilesAreRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QStringLiteral("#Clock true\r\n#name Zoë\n");
        QTest::newRow("UTF-8") << text.toUtf8();
        QTest::newRow("UTF-8, marked") << "\xEF\xBB\xBF" + text.toUtf8();
        // WriteBom puts the byte-order mark in front, and the mark is how the loader can tell the
        // two byte orders apart.
        QStringEncoder little(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        QTest::newRow("UTF-16 LE") << QByteArray(little.encode(text));
        QStringEncoder big(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
        QTest::newRow("UTF-16 BE") << QByteArray(big.encode(text));
    }

    void markedUnicodeFilesAreRead()
    {
        QFETCH(QByteArray, bytes);
        writeFile("u.txt", bytes);
        QVERIFY(pLoadThePreferencesFile("u.txt"));
        QCOMPARE(pGetDirective("clock"), QString("true"));
        QCOMPARE(pGetDirective("name"), QString("Zoë"));
        QVERIFY(pSaveThePreferencesFile("u.txt"));
        // The rewritten file has no mark, ends its lines with LF and has its keys in lower case,
        // whichever encoding came in.
        QCOMPARE(readFile("u.txt"), QString("#clock true\n#name Zoë\n").toUtf8());
    }

    // A file that cannot be read is moved aside, under a free name that says
    // so, and the user is told where; saving then makes a new one.
    void anUnreadableFileIsKeptAside()
    {
        // Declared before the scoped hooks and so destroyed after them: the hook writes into this
        // list through a reference.
        QStringList told;
        Seams::Hooks hooks;
        hooks.message = [&told](QWidget*, const Seams::MessageSpec& spec) {
            told << spec.text;
            return 0;
        };
        const Seams::ScopedHooks scoped(hooks);
        QDir().mkpath(preferencesFolder());
        // The first round leaves its FIFO under the plain name, so the second round finds that
        // name taken and must arrive at the one with " 2".
        for (const QString aside : {"q (could not be read).txt", "q (could not be read) 2.txt"}) {
            // A FIFO would never end; it is refused unread.
            QCOMPARE(mkfifo(QFile::encodeName(prefsPath("q.txt")).constData(), 0600), 0);
            told.clear();
            QVERIFY(!pLoadThePreferencesFile("q.txt"));
            QCOMPARE(told.size(), 1);
            QVERIFY2(
                told[0].contains(QStringLiteral("It was kept as “%1” in “%2”")
                                     .arg(aside, QDir::toNativeSeparators(preferencesFolder()))),
                qPrintable(told[0]));
            // Something that exists but is no regular file: the FIFO itself was renamed, not
            // replaced by a copy of its contents.
            QVERIFY(QFileInfo(prefsPath(aside)).exists() && !QFileInfo(prefsPath(aside)).isFile());
            // With the old file out of the way the name no longer counts as unread, and the save
            // below is accepted.
            QVERIFY(!pIsLeftUnread("q.txt"));
            pAddDirective("a", "1");
            QVERIFY(pSaveThePreferencesFile("q.txt"));
            QCOMPARE(readFile("q.txt"), QByteArray("#a 1\n"));
            // mkfifo fails on a name that exists, so the newly saved file must go before the next
            // round.
            QVERIFY(QFile::remove(prefsPath("q.txt")));
            gPrefString = {nullptr};
        }
    }

    void flagsAsText()
    {
        QCOMPARE(bstr(true), QString("T"));
        QCOMPARE(bstr(false), QString("F"));
        QCOMPARE(bFullString(true), QString("true"));
        QCOMPARE(bFullString(false), QString("false"));
    }
};

QTEST_GUILESS_MAIN(DirectiveStoreTest)
#include "DirectiveStoreTest.moc"
