/*
 * Checks the text side of exporting: escaping special characters, building file names, choosing
 * templates and expanding insert codes. The escapers read a global table, so their test fills it
 * before calling them. The insert tests build a section list, give it to an InsertExpansion and
 * compare the expanded text. Inserts can nest, so the tests also pin down how expansion ends: with
 * a marker when a section would insert itself, and with another when the inserted text would
 * exceed a bound.
 */
#include "document/NamedSection.h"
#include "document/TextClass.h"
#include "export/EntityTable.h"
#include "export/InsertExpansion.h"
#include "export/exportModule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace exportModule;

namespace {

QList<std::shared_ptr<TextClass>> sections(const QList<QPair<QString, QString>>& named)
{
    // The null entry takes index 0, so the first named section sits at index 1.
    QList<std::shared_ptr<TextClass>> list{nullptr};
    for (const auto& [name, text] : named) {
        list << section(name, text);
    }
    return list;
}

} // namespace

class ExportTextTest : public QObject
{
    Q_OBJECT

private slots:
    void escapersUseTheTable()
    {
        // The sign "<" is listed twice and the first row wins. Matching is by exact case, so "E"
        // is replaced and "e" is not.
        useEntityTable(
            {{"<", "&lt;"}, {">", "&gt;"}, {"E", "&Eacute;"}, {"<", "&second;"}, {"&", "&amp;"}});
        QCOMPARE(HTMLReplaceSpecialCharsString("plain"), QStringLiteral("plain"));
        QCOMPARE(HTMLReplaceSpecialCharsTable("plain"), QStringLiteral("plain"));
        QCOMPARE(HTMLReplaceSpecialCharsString("<b>Ee"), QStringLiteral("&lt;b&gt;&Eacute;e"));
        // The ampersand row comes last: the table escaper escapes the earlier entities again.
        QCOMPARE(HTMLReplaceSpecialCharsTable("<"), QStringLiteral("&amp;lt;"));
        // This escaper goes through the text once and doesn't look again at what it has put in, so
        // the order of the rows can't cause double escaping.
        QCOMPARE(HTMLReplaceSpecialCharsString("<"), QStringLiteral("&lt;"));
        useEntityTable({});
        QCOMPARE(HTMLReplaceSpecialCharsString("<x>"), QStringLiteral("<x>"));
    }

    void fileNamesKeepPrintableAscii()
    {
        // The tab, the Return and the accented letter become one underscore each; blanks, slashes
        // and colons stay.
        QCOMPARE(HTMLokayFilename(QStringLiteral("a b/c:d\t\r\u00e9")),
                 QStringLiteral("a b/c:d___"));
        QCOMPARE(HTMLokayFilename(QString()), QString());
    }

    void pageFileNames()
    {
        // The name is put in small letters with underscores for blanks and cut to 26 characters
        // before the extension is added.
        QCOMPARE(HTMLFileName(QStringLiteral("My Long Section Name That Goes On")),
                 QStringLiteral("my_long_section_name_that_.html"));
        QCOMPARE(HTMLFileName(QStringLiteral("Caf\u00e9 Notes")),
                 QStringLiteral("caf__notes.html"));
    }

    void templatesFallBackPerKindAndStayInTheirFolder()
    {
        QTemporaryDir support;
        const QString folder = support.filePath(QStringLiteral("HTML Templates"));
        QVERIFY(QDir().mkpath(folder));
        // A failed QVERIFY in here leaves only the lambda: the test is marked as failed but goes
        // on. The file is flushed and closed when it goes out of scope.
        const auto write = [](const QString& path, const QByteArray& text) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        };
        write(QDir(folder).filePath("mine-doc.html"), "MINE DOC");
        write(QDir(folder).filePath("default-toc.html"), "DEFAULT TOC");
        write(QDir(folder).filePath("../outside-doc.html"), "OUTSIDE");
        const HTMLTemplates templates{folder, QStringLiteral("BUILT-IN DOC"),
                                      QStringLiteral("BUILT-IN TOC")};
        QString doc, toc;
        // Each kind is looked up by itself. There is no "mine" file for the contents page, so that
        // one comes from the default file in the folder.
        HTMLreturnTemplates(templates, QStringLiteral("mine"), doc, toc);
        QCOMPARE(doc, QStringLiteral("MINE DOC"));
        QCOMPARE(toc, QStringLiteral("DEFAULT TOC"));
        // The file exists at that path but lies outside the folder, so it isn't used. The folder
        // has no default document either, which leaves the built-in text.
        HTMLreturnTemplates(templates, QStringLiteral("../outside"), doc, toc);
        QCOMPARE(doc, QStringLiteral("BUILT-IN DOC"));
        // An empty name goes straight to the built-in text, even though the folder holds a default
        // contents page.
        HTMLreturnTemplates(templates, QString(), doc, toc);
        QCOMPARE(toc, QStringLiteral("BUILT-IN TOC"));
    }

    void insertCodesExpand_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expanded");
        QTest::newRow("case of name and opening ignored") << "x<INSERT beta>y"
                                                          << "xBETAy";
        QTest::newRow("no blank: no code") << "<insert>beta <insertbeta>"
                                           << "<insert>beta <insertbeta>";
        // The name starts after the first blank, so here it is " Beta" with a leading blank. No
        // section has that name, and a code without a section is removed.
        QTest::newRow("two blanks: no match, removed") << "a<insert  Beta>b"
                                                       << "ab";
        QTest::newRow("empty name removed") << "a<insert >b"
                                            << "ab";
        QTest::newRow("nested to any depth") << "<insert alpha>"
                                             << "A[BETA]";
        // Using a section again is fine once its earlier insert is finished; only a section that
        // is still being expanded counts as inserting itself.
        QTest::newRow("same section twice") << "<insert beta>-<insert beta>"
                                            << "BETA-BETA";
        QTest::newRow("unclosed tail stays") << "<insert beta> and <insert beta"
                                             << "BETA and <insert beta";
        QTest::newRow("self insert stops with a marker")
            << "<insert self>"
            << "me([insert of \"self\" stopped: it inserts itself])";
        // The loop is noticed inside the second section, so the marker stands there and the text
        // around it is still completed on both levels.
        QTest::newRow("mutual insert stops with a marker")
            << "<insert ping>"
            << "ping(pong([insert of \"ping\" stopped: it inserts itself]))";
    }
    void insertCodesExpand()
    {
        const auto list = sections({{"Alpha", "A[<insert beta>]"},
                                    {"Beta", "BETA"},
                                    {"Self", "me(<insert self>)"},
                                    {"Ping", "ping(<insert pong>)"},
                                    {"Pong", "pong(<insert ping>)"}});
        QFETCH(QString, text);
        QFETCH(QString, expanded);
        QCOMPARE(InsertExpansion(list).expand(text), expanded);
    }

    // Ten sections that each insert the next ten times would expand to
    // gigabytes: the expansion stops at its bound, quickly, with the marker.
    void insertsThatMultiplyStopAtTheBound()
    {
        QList<QPair<QString, QString>> named;
        // L1 to L9 each insert the next section ten times and L10 is five characters long, so
        // without a bound L1 would grow to 10^9 times 5 characters.
        for (int k = 1; k <= 10; ++k)
            named.append({QStringLiteral("L%1").arg(k),
                          k == 10 ? QStringLiteral("leaf ")
                                  : QStringLiteral("<insert L%1>").arg(k + 1).repeated(10)});
        const auto list = sections(named);
        const QString expanded = InsertExpansion(list).expand(list[1]->text);
        QVERIFY(expanded.startsWith(QStringLiteral("leaf leaf ")));
        // The size may miss the bound by up to 1000 characters either way, which leaves room for
        // markers and for a last piece that didn't fit.
        QVERIFY(expanded.size() <= InsertExpansion::boundFor(list) + 1000);
        QVERIFY(expanded.size() >= InsertExpansion::boundFor(list) - 1000);
        QVERIFY(expanded.contains(InsertExpansion::sizeMarker(QStringLiteral("L2"))));
    }

    void boundStopsInsertsAcrossCalls_data()
    {
        QTest::addColumn<qsizetype>("bound");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("expanded");
        const QString tooLongA = InsertExpansion::sizeMarker(QStringLiteral("a"));
        const QString tooLongB = InsertExpansion::sizeMarker(QStringLiteral("B"));
        // Section A adds "a", "bbbb" and "a", six characters in all. With a bound of 5 the last
        // "a" no longer fits and the marker replaces it, naming the section as the code spells it.
        QTest::newRow("fits exactly")
            << qsizetype(6) << QStringList{"<insert A>"} << QStringList{"abbbba"};
        QTest::newRow("what fits, then the marker")
            << qsizetype(5) << QStringList{"<insert a>.<insert B>"}
            << QStringList{"abbbb" + tooLongA + "." + tooLongB};
        // Only inserted text counts: 4 + 4 reaches the bound of 8 and the plain "x" is free. With
        // 7 the second insert would reach 8, so the marker stands in for it.
        QTest::newRow("the bound holds over calls")
            << qsizetype(8) << QStringList{"<insert B>", "<insert B>", "x"}
            << QStringList{"bbbb", "bbbb", "x"};
        QTest::newRow("past it later calls keep their text")
            << qsizetype(7) << QStringList{"<insert B>", "1<insert B>2"}
            << QStringList{"bbbb", "1" + tooLongB + "2"};
        QTest::newRow("an empty section costs nothing")
            << qsizetype(0) << QStringList{"<insert E><insert E>"} << QStringList{""};
    }
    void boundStopsInsertsAcrossCalls()
    {
        QFETCH(qsizetype, bound);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, expanded);
        const auto list = sections({{"A", "a<insert B>a"}, {"B", "bbbb"}, {"E", ""}});
        // One object serves all texts of a row, because the amount already inserted has to carry
        // over from call to call.
        InsertExpansion inserts(list, bound);
        QStringList results;
        for (const QString& text : texts)
            results << inserts.expand(text);
        QCOMPARE(results, expanded);
    }
};

QTEST_MAIN(ExportTextTest)
#include "ExportTextTest.moc"
