/*
 * Scans small folders written to a temporary directory, and two manuals from the program's
 * resources, then compares what the index holds. A scan fills the titles with their indent flags,
 * the title-to-file map and the page texts, and the tests check that these stay in step. The title
 * and tag helpers are static and are tested on bare strings, without a scan.
 */
#include "HelpFolder.h"

#include "help/helpIndex.h"

#include <QTest>

class HelpIndexTest : public QObject
{
    Q_OBJECT

private slots:
    void titlesAndIndentsFollowTheFolders()
    {
        QTemporaryDir dir;
        writeExampleFolder(dir.path());
        // Neither folder may add a topic: one is hidden, and the other holds only a style sheet,
        // whose capital extension must still be recognised.
        writePage(dir.path(), QStringLiteral(".hidden/h.html"), QStringLiteral("Hidden"));
        writePage(dir.path(), QStringLiteral("e-empty/LAYOUT.CSS"), QStringLiteral("Layout"));
        helpIndex index;
        index.scan(dir.path());
        QCOMPARE(index.helpIndent.Keys(),
                 (QList<QString>{"Welcome", "Editing", "Sections", "Styles", "Printing", "Index"}));
        QList<bool> indents;
        for (int i = 0; i < index.helpIndent.Count(); ++i)
            indents.append(index.helpIndent.Value(i));
        // The first page of a folder is its heading and stays unindented, and the pages after it
        // are indented. So c-guide gives false, true, true, while the one page of d-single gives a
        // lone false.
        QCOMPARE(indents, (QList<bool>{false, false, true, true, false, false}));
        QCOMPARE(index.helpHTML.Keys(), index.helpIndent.Keys());
        QCOMPARE(index.helpSearchText.size(), 6);
        // Texts are stored in scan order, so text 2 belongs to the third title, "Sections".
        QVERIFY(index.helpSearchText[2].contains(QStringLiteral("a margin here")));
        // Titles are looked up without regard to case, here and in helpReturnIndex, which gives -1
        // for a title it does not know.
        QVERIFY(index.helpHTML.Lookup(QStringLiteral("sections")).endsWith("c-guide/b.html"));
        QCOMPARE(index.helpReturnIndex(QStringLiteral("STYLES")), 3);
        QCOMPARE(index.helpReturnIndex(QStringLiteral("nothing")), -1);
    }

    void nestedFolderHeadsTheLaterPagesOfItsParent()
    {
        QTemporaryDir dir;
        writePage(dir.path(), QStringLiteral("g/a.html"), QStringLiteral("A"));
        writePage(dir.path(), QStringLiteral("g/b/x.html"), QStringLiteral("X"));
        writePage(dir.path(), QStringLiteral("g/c.html"), QStringLiteral("C"));
        helpIndex index;
        index.scan(dir.path());
        QCOMPARE(index.helpIndent.Keys(), (QList<QString>{"A", "X", "C"}));
        // X is the first page of its own folder, so it is unindented. C is indented and comes
        // after X in the list, so it falls under X and not under A.
        QCOMPARE(index.helpIndent.Value(1), false);
        QCOMPARE(index.helpIndent.Value(2), true);
    }

    void linkedFolderLoopsEnd()
    {
        QTemporaryDir dir;
        writePage(dir.path(), QStringLiteral("g/a.html"), QStringLiteral("A"));
        // The link inside g points back to the root, so a scan that kept following it would meet g
        // again without end.
        QVERIFY(QFile::link(dir.path(), dir.path() + QStringLiteral("/g/loop")));
        helpIndex index;
        index.scan(dir.path());
        QCOMPARE(index.helpIndent.Keys(), (QList<QString>{"A"}));
    }

    void untitledAndEqualTitlesStillPairWithTheirTexts()
    {
        QTemporaryDir dir;
        writePage(dir.path(), QStringLiteral("a.html"), QStringLiteral("Same"), "first");
        // "Same" and "same" differ only in case and share one key, yet both texts are kept: two
        // keys, three texts. A text's number is therefore not always a key's number, and pageTitle
        // has to do the pairing.
        writePage(dir.path(), QStringLiteral("b.html"), QStringLiteral("same"), "second");
        QFile notes(dir.path() + QStringLiteral("/notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("plain words");
        notes.close();
        helpIndex index;
        index.scan(dir.path());
        QCOMPARE(index.helpIndent.Keys(), (QList<QString>{"Same", "notes"}));
        QCOMPARE(index.helpSearchText.size(), 3);
        QCOMPARE(index.pageTitle(1), QStringLiteral("Same"));
        // A file without a title element is listed by its file name without the extension.
        QCOMPARE(index.pageTitle(2), QStringLiteral("notes"));
    }

    void shippedManualsHaveTopicsAndFolders()
    {
        helpIndex manual;
        manual.scan(QStringLiteral(":/res/support/Documentation/qllightmanual_html"));
        QCOMPARE(manual.helpIndent.Key(0), QStringLiteral("Getting Started"));
        QCOMPARE(manual.helpIndent.Key(1), QStringLiteral("Sections"));
        QVERIFY(manual.helpIndent.Value(2));
        QVERIFY(manual.helpIndent.Count() >= 8);
        helpIndex scripting;
        scripting.scan(QStringLiteral(":/res/support/Documentation/qlscripting_html"));
        QVERIFY(scripting.helpIndent.HasKey(QStringLiteral("Variables and Types")));
        // Equal counts mean that no two pages of this manual share a title; a shared one would
        // leave fewer keys than texts.
        QCOMPARE(scripting.helpSearchText.size(), scripting.helpIndent.Count());
    }

    void titleAndTagStripping_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("plain") << "<title>Intro</title>"
                               << "Intro"
                               << "Intro";
        QTest::newRow("capitals") << "<TITLE>Intro</TITLE>"
                                  << "Intro"
                                  << "Intro";
        // Blanks and line ends inside a title are kept, not trimmed.
        QTest::newRow("blanks kept") << "<title> A\rB </title>"
                                     << " A\rB "
                                     << " A\rB ";
        QTest::newRow("bold") << "a <b>bold</b> word"
                              << ""
                              << "a bold word";
        // A tag broken by a line end is not taken for a tag, so it stays in the text whole.
        QTest::newRow("tag over a line end") << "x <a\nhref=1>y"
                                             << ""
                                             << "x <a\nhref=1>y";
        // A closing marker before the opening one gives no title, but both are still stripped as
        // tags.
        QTest::newRow("reversed markers") << "</title>x<title>"
                                          << ""
                                          << "x";
        QTest::newRow("entities stay") << "<p>&amp;</p>"
                                       << ""
                                       << "&amp;";
    }

    void titleAndTagStripping()
    {
        QFETCH(QString, page);
        QFETCH(QString, title);
        QFETCH(QString, stripped);
        QCOMPARE(helpIndex::helpReturnTitle(page), title);
        QCOMPARE(helpIndex::helpStripHTML(page), stripped);
    }
};

QTEST_MAIN(HelpIndexTest)
#include "HelpIndexTest.moc"
