/*
 * Tests a registry of file types, held in static state, that maps names and extensions to type and
 * creator codes and builds the filter strings for file choosers. Before each test init fills it
 * with the same six records, which the expected values below depend on.
 */
#include "framework/FileTypeRegistry.h"

#include <QTest>

class FileTypeTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // QTest calls init before every test. Without the clear, a record that one test adds would
        // still be there for the next.
        FileTypeRegistry::clear();
        FileTypeRegistry::add({"Quillet Classic", "", "Qart", "QLVT"});
        FileTypeRegistry::add({"exporttext", "ascii;text", "TEXT", "ttxt"});
        FileTypeRegistry::add({"simpletext", "txt", "TEXT", "ttxt"});
        FileTypeRegistry::add({"binary", "bin; zip; vv", "????", "????"});
        FileTypeRegistry::add({"prc", "", "PRC ", ""});
        FileTypeRegistry::add({"Quillet Light", "qll", "qXML", "QLL1"});
    }

    void findsTypesByNameAndExtension()
    {
        QCOMPARE(FileTypeRegistry::find("QUILLET LIGHT")->MacCreator, QStringLiteral("QLL1"));
        QCOMPARE(FileTypeRegistry::find("prc")->MacType, QStringLiteral("PRC "));
        QVERIFY(!FileTypeRegistry::find("nothing"));
        QCOMPARE(FileTypeRegistry::find("binary")->extensionList(),
                 QStringList({"bin", "zip", "vv"}));
        QCOMPARE(FileTypeRegistry::macType("/home/u/Novel.QLL"), QStringLiteral("qXML"));
        QCOMPARE(FileTypeRegistry::macCreator("notes.txt"), QStringLiteral("ttxt"));
        // The question marks are the registered value of binary; a file of no known type gives an
        // empty string instead.
        QCOMPARE(FileTypeRegistry::macType("archive.zip"), QStringLiteral("????"));
        QCOMPARE(FileTypeRegistry::macType("/tmp/no extension"), QString());
        QCOMPARE(FileTypeRegistry::macType("/tmp/.txt"), QString()); // a hidden file, not a .txt
        QCOMPARE(FileTypeRegistry::macType("/tmp/a.txt.bak"), QString());
        QVERIFY(FileTypeRegistry::accepts("exporttext;binary", "x.text"));
        QVERIFY(!FileTypeRegistry::accepts("exporttext", "x.txt"));

        // Registering a name again replaces the record in its place.
        FileTypeRegistry::add({"SIMPLETEXT", "txt;md", "TEXT", "ttxt"});
        // Names match without regard to case, so the count stays at six and the record keeps index
        // 2.
        QCOMPARE(FileTypeRegistry::all().size(), 6);
        QCOMPARE(FileTypeRegistry::all()[2].Extensions, QStringLiteral("txt;md"));
    }

    void filtersForTheChoosers()
    {
        QCOMPARE(FileTypeRegistry::filter("Quillet Light"),
                 QStringLiteral("Quillet Light (*.qll)"));
        // With more than one known type a joint entry comes first; the unknown name and the empty
        // one after the last semicolon are left out.
        QCOMPARE(FileTypeRegistry::filter("Quillet Light;simpletext;unknown;"),
                 QStringLiteral("All readable files (*.qll *.txt);;Quillet Light (*.qll);;"
                                "simpletext (*.txt)"));
        // A type without extension can only be offered as any file.
        QCOMPARE(FileTypeRegistry::filter("Quillet Classic"),
                 QStringLiteral("Quillet Classic (*)"));
        QCOMPARE(FileTypeRegistry::filter(""), QString());
    }
};

QTEST_MAIN(FileTypeTest)
#include "FileTypeTest.moc"
