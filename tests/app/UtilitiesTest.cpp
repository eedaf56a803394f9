/*
 * Checks the file and text helpers of gorvLibrary, using one temporary folder for the whole class,
 * so its tests keep to different file names. Text in memory ends its lines with "\r", and
 * writeText() turns line ends into "\n" on the way out. Readers answer a failure with empty text,
 * contents() with no value, and writeText() with false plus lastError and lastErrorMessage.
 */
#include "TestFiles.h"
#include "appvalues/gorvLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace gorvLibrary;

namespace {

QStringList names(const QList<QFileInfo>& items)
{
    QStringList result;
    for (const QFileInfo& item : items)
        result << item.fileName();
    return result;
}

} // namespace

class UtilitiesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString at(const QString& name) const { return dir.filePath(name); }

private slots:
    void readingNormalisesLineEnds()
    {
        // The sample has all three kinds of line end. "\r\n" must count as one, or a blank line
        // would appear after "a".
        writeBytes(at("crlf.txt"), "a\r\nb\nc\r");
        QCOMPARE(readText(at("crlf.txt")), QString("a\rb\rc\r"));
        QCOMPARE(getFirstLine(at("crlf.txt")), QString("a"));
        // A missing file reads like an empty one, so the result alone does not tell them apart.
        QCOMPARE(readText(at("missing.txt")), QString());
        // A pipe in a scripts folder or dropped on a window would block a read.
        QVERIFY(::mkfifo(QFile::encodeName(at("pipe")).constData(), 0600) == 0);
        QCOMPARE(readText(at("pipe")), QString());
        QCOMPARE(getFirstLine(at("pipe")), QString());
    }

    void writingReplacesWholeAndReportsFailure()
    {
        QVERIFY(writeText(at("out.txt"), "one\rtwo\r\nthree\n", QString(), true));
        QCOMPARE(lastError, 0);
        QCOMPARE(readBytes(at("out.txt")), QByteArray("one\ntwo\nthree\n"));
        // In this encoding the accented letter is the single byte 0x8e. The shorter text also
        // shows that nothing of the earlier content is left behind.
        QVERIFY(writeText(at("out.txt"), QString::fromUtf8("caf\u00e9"), "macintosh"));
        QCOMPARE(readBytes(at("out.txt")), QByteArray("caf\x8e"));

        QDir().mkpath(at("folder"));
        // Three ways to fail: the path is a folder, its parent folder does not exist, and the path
        // is empty.
        const QString failing[] = {at("folder"), at("no/such/folder/x.txt"), QString()};
        for (const QString& path : failing) {
            QVERIFY(!writeText(path, "x"));
            QCOMPARE(lastError, -1);
            QCOMPARE(lastErrorMessage, QString("Unknown Exception. File not saved."));
        }
        QVERIFY(writeText(at("out.txt"), "x"));
        // A success clears the error left by the failures above, so lastError speaks of the latest
        // write.
        QCOMPARE(lastError, 0);
        QVERIFY(lastErrorMessage.isEmpty());
    }

    void listingFiltersByNameEndings()
    {
        // The folder "e" gets through just by "#folder#", while "x.html" fits by its name although
        // it is a folder too.
        QDir().mkpath(at("list/e"));
        QDir().mkpath(at("list/x.html"));
        for (const char* name : {"a.html", "B.HTML", "c.txt", ".d.html"})
            writeBytes(at(QString("list/") + name), "x");
        QCOMPARE(names(*contents(at("list"), ".html", true)),
                 QStringList({"a.html", "B.HTML", "x.html"}));
        QCOMPARE(names(*contents(at("list"), ".html #folder#", true)),
                 QStringList({"a.html", "B.HTML", "e", "x.html"}));
        // An empty filter lets everything through: five visible entries, and with false the hidden
        // ".d.html" as the sixth.
        QCOMPARE(contents(at("list"), "", true)->size(), 5);
        QCOMPARE(contents(at("list"), "", false)->size(), 6);
        QVERIFY(!contents(at("list/c.txt"), "", true).has_value());
        QVERIFY(matchesExtension("report.QSC", ".qsc"));
        // The two spaces leave an empty ending between them, which fits any name, as the empty
        // filter does above.
        QVERIFY(matchesExtension("report.qsc", ".txt  .rtf"));
        QVERIFY(matchesExtension("page.xhtml", "html"));
        QVERIFY(!matchesExtension("report.qsc", ".txt"));
    }

    void deletingATreeLeavesLinkTargets()
    {
        QDir().mkpath(at("tree/sub"));
        QDir().mkpath(at("target"));
        writeBytes(at("target/keep.txt"), "x");
        writeBytes(at("tree/file.txt"), "x");
        writeBytes(at("tree/sub/inner.txt"), "x");
        // The link lies inside the tree and its target beside it, so following the link would
        // delete "keep.txt".
        QVERIFY(QFile::link(at("target"), at("tree/link")));
        deleteFolder(at("tree"));
        QVERIFY(!QFileInfo::exists(at("tree")));
        QVERIFY(QFileInfo::exists(at("target/keep.txt")));
    }

    void textOperations()
    {
        QCOMPARE(returnMiddle(0, QString::fromUtf8("Learn \u2018word\u2019"),
                              QString::fromUtf8("\u2018"), QString::fromUtf8("\u2019"), false),
                 QString("word"));
        QCOMPARE(returnMiddle(0, QString::fromUtf8("Learn \u2018word\u2019"),
                              QString::fromUtf8("\u2018"), QString::fromUtf8("\u2019"), true),
                 QString::fromUtf8("\u2018word\u2019"));
        // Without the closing mark the result is empty, not the rest of the text.
        QCOMPARE(returnMiddle(1, "open [x", "[", "]", false), QString());
        QCOMPARE(returnDirective("// API=\"1.0\"", "API"), QString("1.0"));
        QCOMPARE(returnDirective("// API=\"1.0\"", "api"), QString("1.0"));
        // A value without quotes is not found, while the case of the directive's name does not
        // matter.
        QCOMPARE(returnDirective("// API=1.0", "API"), QString());
        // Positions count from 1, so 3 is the "c". A count of 5 from position 2 is cut at the end
        // and replaces "bc"; any position past the end, 4 or 9, appends.
        QCOMPARE(replaceMiddle("abc", 3, 1, "X"), QString("abX"));
        QCOMPARE(replaceMiddle("abc", 2, 5, "X"), QString("aX"));
        QCOMPARE(replaceMiddle("abc", 4, 1, "X"), QString("abcX"));
        QCOMPARE(replaceMiddle("abc", 9, 1, "X"), QString("abcX"));
        // The number is how often the text is repeated, not the width to reach: "ab" with 3 gives
        // six characters.
        QCOMPARE(pad("ab", 3), QString("ababab"));
        QCOMPARE(pad("ab", 0), QString());
        QVERIFY(contains("Hello World", "WORLD"));
    }

    void applicationName()
    {
        QCOMPARE(appNameFromExecutable("Writer.debug"), QString("Writer"));
        // The word "debug" is taken out in any case and not just as an ending, which leaves "ger"
        // here.
        QCOMPARE(appNameFromExecutable("Debugger"), QString("ger"));
        QCOMPARE(appNameFromExecutable("Writer.EXE"), QString("Writer"));
    }
};

QTEST_GUILESS_MAIN(UtilitiesTest)
#include "UtilitiesTest.moc"
