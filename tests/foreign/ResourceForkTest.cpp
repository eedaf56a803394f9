/*
 * Checks ResourceFork against forks that the ResourceForkWriter helpers assemble in memory, so the
 * expected content is known to the byte. One list of resources feeds the tests: its fork is read
 * back directly, or written to a temporary directory in different containers and opened by path.
 * For damage, a field of a good fork is overwritten or its bytes are cut short, and the textCount
 * of a row says whether opening must fail or how many TEXT resources must remain.
 */
#include "ResourceForkWriter.h"
#include "TestFiles.h"

#include "framework/ResourceFork.h"

#include <QtTest>

using namespace ResourceForkWriter;

class ResourceForkTest : public QObject
{
    Q_OBJECT

private slots:
    void readsResources();
    void findsTheForkOfAFile();
    void damagedForks_data();
    void damagedForks();
};

namespace {

// ResourceName counts the resources of one type from 0 in this order, so TEXT index 2 is "notes"
// and index 3 is the unnamed one. A null name is written as no name, whereas "Empty" has a name
// but no data.
const QList<Resource> kResources{
    {"TEXT", 128, "Chapter \xe9", "First text"},
    {"CPOS", 128, "Chapter \xe9", "12"},
    {"TEXT", 129, "Notes", "Second text"},
    {"TEXT", 130, "notes", "Third text"},
    {"PRIN", 128, "Document Printing Prefs", "72\t72"},
    {"TEXT", 131, QByteArray(), "unnamed"},
    {"TEXT", 132, "Empty", ""},
};

} // namespace

void ResourceForkTest::readsResources()
{
    const auto fork = ResourceFork::fromFileData(ResourceForkWriter::fork(kResources));
    QVERIFY(fork);
    QCOMPARE(fork->ResourceCount("TEXT"), 5);
    QCOMPARE(fork->ResourceCount("CPOS"), 1);
    QCOMPARE(fork->ResourceCount("styl"), 0);
    QCOMPARE(fork->ResourceName("TEXT", 0), QByteArray("Chapter \xe9"));
    QCOMPARE(fork->ResourceName("TEXT", 2), QByteArray("notes"));
    QCOMPARE(fork->ResourceName("TEXT", 3), QByteArray());
    // Five TEXT resources have the indexes 0 to 4, so 5 and -1 lie just outside and give an empty
    // name.
    QCOMPARE(fork->ResourceName("TEXT", 5), QByteArray());
    QCOMPARE(fork->ResourceName("TEXT", -1), QByteArray());
    QCOMPARE(fork->GetNamedResource("TEXT", "Chapter \xe9"), QByteArray("First text"));
    // Names match exactly, so sections differing in case keep their own text.
    QCOMPARE(fork->GetNamedResource("TEXT", "notes"), QByteArray("Third text"));
    QCOMPARE(fork->GetNamedResource("TEXT", "Empty"), QByteArray());
    // "Notes" exists under TEXT but not under CPOS, so the type has to match as well as the name.
    QCOMPARE(fork->GetNamedResource("CPOS", "Notes"), QByteArray());
    // An eight-letter type is read as its first four letters.
    QCOMPARE(fork->GetNamedResource("PRINTING", "Document Printing Prefs"), QByteArray("72\t72"));
    fork->Close();
    QCOMPARE(fork->ResourceCount("TEXT"), 0);
}

void ResourceForkTest::findsTheForkOfAFile()
{
    QTemporaryDir dir;
    const QByteArray forkData = ResourceForkWriter::fork(kResources);

    // An AppleDouble sidecar beside the file.
    const QString document = dir.filePath("Novel");
    // The document itself is empty, so the fork and the Finder type can come only from the
    // sidecar.
    writeBytes(document, QByteArray());
    writeBytes(dir.filePath("._Novel"), appleDouble(forkData));
    auto fork = ResourceFork::OpenResourceFork(document);
    QVERIFY(fork);
    QCOMPARE(fork->ResourceCount("TEXT"), 5);
    QCOMPARE(ResourceFork::FinderType(document), QByteArray("Qart"));

    // An AppleSingle file, and a bare fork.
    const QString single = dir.filePath("Single");
    writeBytes(single, appleSingle(forkData));
    fork = ResourceFork::OpenResourceFork(single);
    QVERIFY(fork);
    QCOMPARE(fork->GetNamedResource("TEXT", "Notes"), QByteArray("Second text"));
    QCOMPARE(ResourceFork::FinderType(single), QByteArray("Qart"));

    const QString bare = dir.filePath("Bare.rsrc");
    writeBytes(bare, forkData);
    QVERIFY(ResourceFork::OpenResourceFork(bare));
    // A bare fork has no Finder info entry around it, hence no type.
    QCOMPARE(ResourceFork::FinderType(bare), QByteArray());

    const QString plain = dir.filePath("plain.txt");
    writeBytes(plain, "Just some text, no fork at all.");
    QVERIFY(!ResourceFork::OpenResourceFork(plain));
    QVERIFY(!ResourceFork::OpenResourceFork(dir.filePath("missing")));
}

void ResourceForkTest::damagedForks_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("textCount"); // -1: the fork does not open
    const QByteArray good = ResourceForkWriter::fork(kResources);
    const qsizetype map = be32(good, 4);
    // Copies the good fork and overwrites two bytes of the copy. At offset 4 these are the high
    // half of the map offset, so 0x7FFF moves the map past two billion.
    const auto patched = [&good](qsizetype at, quint32 value) {
        QByteArray d = good;
        set16(d, at, value);
        return d;
    };
    QTest::newRow("empty") << QByteArray() << -1;
    QTest::newRow("header only") << good.left(16) << -1;
    QTest::newRow("map beyond the data") << patched(4, 0x7FFF) << -1;
    QTest::newRow("type list beyond the map") << patched(map + 24, 0xFFF0) << -1;
    QTest::newRow("too many types") << patched(map + 28, 0x7FFF) << -1;
    // The type list starts at map + 28 with a two-byte count. Its first entry follows: four bytes
    // of type, the number of references less one at 4, and the offset of the reference list at 6.
    QTest::newRow("reference list beyond the map") << patched(map + 28 + 2 + 6, 0xFFF0) << -1;
    QTest::newRow("too many references") << patched(map + 28 + 2 + 4, 0xFFFE) << -1;
    QTest::newRow("truncated") << good.left(good.size() - 10) << -1;
    // A name or data outside the fork leaves that resource nameless or empty.
    QByteArray badName = patched(map + 26, 0xFFF0);
    QTest::newRow("names beyond the map") << badName << 5;
    QTest::newRow("apple double without fork") << appleDouble(QByteArray()) << -1;
    // The container header takes 50 bytes and the Finder info 32, so the fork starts at 82 and the
    // cut at 100 leaves 18 bytes of it.
    QTest::newRow("apple double entry beyond the file") << appleDouble(good).left(100) << -1;
}

void ResourceForkTest::damagedForks()
{
    QFETCH(QByteArray, data);
    QFETCH(int, textCount);
    const auto fork = ResourceFork::fromFileData(data);
    if (textCount < 0) {
        QVERIFY(!fork);
        return;
    }
    QVERIFY(fork);
    QCOMPARE(fork->ResourceCount("TEXT"), textCount);
    // The results are not compared, since with name offsets outside the map the lookups just have
    // to return.
    for (int i = 0; i < textCount; ++i)
        fork->GetNamedResource("TEXT", fork->ResourceName("TEXT", i));
}

QTEST_MAIN(ResourceForkTest)
#include "ResourceForkTest.moc"
