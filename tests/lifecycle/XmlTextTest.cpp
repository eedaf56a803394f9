/*
 * Checks the path between the bytes of a document file and the tree in memory: cleaning the raw
 * text, parsing it under limits, looking up nodes, building a tree by hand and writing it out
 * again. Two helpers turn a tree into bytes and bytes into a tree, so most expectations are exact
 * byte strings. The last tests cover the conversion between section names and section numbers.
 * Every test builds its own documents and none relies on another having run.
 */
#include "document/Document.h"
#include "formats/FileOperation.h"
#include "formats/FileSettings.h"
#include "formats/XmlDocument.h"
#include "formats/XmlDocumentReader.h"
#include "formats/XmlTreeWriter.h"
#include "formats/sectionRows.h"
#include "lifecycle/fileModule.h"

#include <QBuffer>
#include <QTest>

// Lets the limits travel as a column of a test data table, from which hostileShapesAreRefused
// fetches them by type.
Q_DECLARE_METATYPE(XmlLimits)

using namespace fileModule;

namespace {

// Serialises into memory. A failed write returns a text of its own rather than nothing, because an
// empty document rightly gives empty bytes and the two must not look alike.
QByteArray written(const XmlDocument& document)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (!XmlTreeWriter::write(document, out))
        return "write failed";
    return out.data();
}

// A parse failure only prints a warning and returns the document without a root element, so the
// caller's own comparison is what fails.
XmlDocument parsed(const QByteArray& text)
{
    XmlDocument document;
    XmlDocumentReader::Error error;
    if (!XmlDocumentReader::parse(text, document, error))
        qWarning("%s", qPrintable(error.message));
    return document;
}

} // namespace

class XmlTextTest : public QObject
{
    Q_OBJECT

private slots:
    void stripKeepsTabLineFeedReturn()
    {
        // The length is given because the text holds a zero byte, which would otherwise end it; 15
        // also takes in the literal's closing zero, which is stripped like the first. The literal
        // is split because b, c and f are hex digits and would be read as part of the escape
        // before them.
        const QByteArray text("a\x00"
                              "b\x07"
                              "c\td\ne\x0b"
                              "f\rg\x1f",
                              15);
        QCOMPARE(stripBadXMLChars(text), QByteArray("abc\td\nef\rg"));
        // The umlaut and sharp s are bytes above 0x7F in UTF-8 and must come through unchanged.
        const QByteArray clean("Grüße\tand\r\nmore");
        QCOMPARE(stripBadXMLChars(clean), clean);
    }

    void writerBreaksBeforeMainTags()
    {
        // A break goes before root, Version, Misc, PrintPrefs, SectionData, Section and InfoStats,
        // and "section" in lower case gets one too, while PageSetupString and Info stay on the
        // line. Text in a Section is followed by a break before its end tag; a Section without
        // content closes itself and gets none there.
        const QByteArray serialised(
            "<root><Version product=\"x\"/><Misc a=\"1\"/><PrintPrefs>72<PageSetupString>p"
            "</PageSetupString></PrintPrefs><SectionData><Section b64=\"T\">QQ==</Section>"
            "<section b64=\"T\"></section></SectionData><InfoStats><Info/><Info/></InfoStats>"
            "</root>");
        const QByteArray expected(
            "\n<root>\n<Version product=\"x\"/>\n<Misc a=\"1\"/>\n<PrintPrefs>72<PageSetupString>p"
            "</PageSetupString></PrintPrefs>\n<SectionData>\n<Section b64=\"T\">QQ==\n</Section>"
            "\n<section b64=\"T\"/></SectionData>\n<InfoStats><Info/><Info/></InfoStats>"
            "</root>");
        QCOMPARE(written(parsed(serialised)), expected);
        // A line feed already in the text is content and is kept, so the writer's own break comes
        // on top of it and two stand before Misc.
        QCOMPARE(written(parsed("<root>x\n<Misc/></root>")),
                 QByteArray("\n<root>x\n\n<Misc/></root>"));
        QCOMPARE(written(XmlDocument()), QByteArray());
    }

    // The text goes out in chunks: a tag across the end of a chunk still gets
    // its break, and characters across it stay whole.
    void writerBreaksAcrossChunks()
    {
        XmlDocument document;
        XmlElement root = document.createElement("root");
        document.appendChild(root);
        QByteArray expected = "\n<root>";
        for (int n = 0; n < 40; ++n) {
            XmlElement section = document.createElement("Section");
            root.appendChild(section);
            section.setAttribute("n", qint64(n));
            // Each round makes the text 7 characters longer, from 65521 up to 65794, so that tags
            // and the characters at the end fall on shifting offsets. The last two characters take
            // two and four bytes in UTF-8, and the emoji is also a pair of UTF-16 units, so a cut
            // inside either would show in the output.
            const QString text = QString(65521 + n * 7, u'x') + QStringLiteral("ü😀");
            section.appendChild(document.createTextNode(text));
            expected +=
                "\n<Section n=\"" + QByteArray::number(n) + "\">" + text.toUtf8() + "\n</Section>";
        }
        expected += "</root>";
        QCOMPARE(written(document), expected);
    }

    void convertEntityOnlyInItsSixCharacterForm()
    {
        // The code for a carriage return becomes a line feed, not a return. Only the spelling with
        // the leading zero counts; the shorter decimal and the hex form are left for the parser.
        QCOMPARE(convertXML2Entity("a&#013;b&#13;c&#xd;"), QByteArray("a\nb&#13;c&#xd;"));
        // An ampersand directly before the entity must not hide it, and an entity cut short by the
        // end of the text stays as it is.
        QCOMPARE(convertXML2Entity("&&#013;&x&#013"), QByteArray("&\n&x&#013"));
    }

    // The whole file is cleaned in place as the two steps clean it.
    void cleaningInPlaceAsTheTwoSteps_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("clean") << QByteArray("<a>text</a>");
        QTest::newRow("entities") << QByteArray("&#013;a&#013;&#013;b&#13;&#013;");
        // Order matters here: stripping the byte first leaves "&#013;x", which then becomes a line
        // feed and x. Converting first would find no entity. The literal is split so that the 1
        // and 3 are not read as part of the hex escape.
        QTest::newRow("an entity made by a stripped byte") << QByteArray("&#0\x01"
                                                                         "13;x\x02\x1f");
    }
    void cleaningInPlaceAsTheTwoSteps()
    {
        QFETCH(QByteArray, text);
        QByteArray cleaned = text;
        // Cleaning works inside the buffer and returns the new length; without the truncation the
        // leftover tail would stay. Asking for writable data detaches the copy, so the fetched
        // text is unchanged for the comparison below.
        cleaned.truncate(cleanXMLText(cleaned.data(), cleaned.size()));
        QCOMPARE(cleaned, convertXML2Entity(stripBadXMLChars(text)));
    }

    void findNodeLooksAtRootChildrenOnly()
    {
        Document document;
        const FileSettings settings;
        FileOperation operation(document, settings);
        XmlDocumentReader::Error error;
        QVERIFY(XmlDocumentReader::parse("<root><Version n=\"1\"/><x><Misc/></x><Version n=\"2\"/>"
                                         "<MISC/></root>",
                                         operation.xmlDoc, error));
        // Names match without regard to case, and true stops at the first hit in document order,
        // while false collects all of them. The Misc inside x is not counted, so the search
        // further down finds only MISC, and a name without a match gives an empty list.
        const QList<XmlNode> first = operation.findNode("version", true);
        QCOMPARE(first.size(), 1);
        QCOMPARE(first[0].toElement().attribute("n"), QString("1"));
        QCOMPARE(operation.findNode("Version", false).size(), 2);
        QCOMPARE(operation.findNode("misc", false).size(), 1);
        QVERIFY(operation.findNode("InfoStats", true).isEmpty());
    }

    void parserKeepsWhitespaceOnlyText()
    {
        XmlDocument document;
        XmlDocumentReader::Error error;
        // Blanks and a lone line feed are content of a section and must not be dropped as
        // formatting. CDATA stays a node of its own, apart from the plain text that follows it.
        QVERIFY(XmlDocumentReader::parse("<?xml version=\"1.0\"?>\n<root><Section>   </Section>"
                                         "<Section>\n</Section><Section><![CDATA[ x ]]> y</Section>"
                                         "</root>",
                                         document, error));
        const QList<XmlNode> sections = document.documentElement().childNodes();
        QCOMPARE(sections.size(), 3);
        QCOMPARE(sections.at(0).firstChild().nodeValue(), QString("   "));
        QCOMPARE(sections.at(1).firstChild().nodeValue(), QString("\n"));
        QVERIFY(sections.at(2).firstChild().isCDATASection());
        QCOMPARE(sections.at(2).lastChild().nodeValue(), QString(" y"));
    }

    void parserReportsDamage_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("unclosed") << QByteArray("<root>\n<Misc>\n</root>");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("two roots") << QByteArray("<root/><root/>");
        QTest::newRow("undeclared entity") << QByteArray("<root>&nope;</root>");
        QTest::newRow("too deep") << QByteArray("<a>").repeated(XmlDocumentReader::maxDepth + 1);
    }
    void parserReportsDamage()
    {
        QFETCH(QByteArray, text);
        XmlDocument document;
        XmlDocumentReader::Error error;
        QVERIFY(!XmlDocumentReader::parse(text, document, error));
        QVERIFY(!error.message.isEmpty());
        // A failed parse leaves no root element behind, even when much was read before the fault:
        // with two roots the first one is complete by then. Callers can therefore tell failure
        // from the document as well.
        QVERIFY(document.documentElement().isNull());
    }

    void hostileShapesAreRefused_data()
    {
        // Limits small enough for texts of a few dozen bytes to pass them. The element allowance
        // grows with the size of the text but not below minimumElements: 30 bytes at 1000 bytes
        // per element still allow 4, and root with four children makes 5.
        XmlLimits small;
        small.attributesPerElement = 3;
        small.nameLength = 8;
        small.minimumElements = 4;
        small.bytesPerElement = 1000;
        XmlLimits tight;
        tight.treeBytes = 1000;
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<XmlLimits>("limits");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("node"); // where reading stopped, on line 2
        QTest::addColumn<bool>("outOfMemory");
        QTest::newRow("attributes")
            << QByteArray("<root>\n<Misc a=\"1\" b='2' c=\"3\" d=\"4\"/></root>") << small
            << "An element has more than 3 attributes."
            << "Misc" << false;
        // The name has 10 characters against 8 allowed. It is refused before its element is
        // opened, so the node reported is the parent, root; an attribute that breaks a limit is
        // reported on its own element, Misc.
        QTest::newRow("element name") << QByteArray("<root>\n<Miscellany/></root>") << small
                                      << "An element name is longer than 8 characters."
                                      << "root" << false;
        QTest::newRow("attribute name") << QByteArray("<root>\n<Misc background=\"1\"/></root>")
                                        << small << "An attribute name is longer than 8 characters."
                                        << "Misc" << false;
        QTest::newRow("elements for the size")
            << QByteArray("<root>\n<a/><a/><a/><a/></root>") << small
            << "The document has more elements than its size allows (4)."
            << "a" << false;
        // Each reference would expand to an element of hundreds of attributes.
        QTest::newRow("entities")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE root [<!ENTITY x \"<a b=''/>\">]>"
                          "<root>&x;&x;</root>")
            << XmlLimits() << "The document declares entities of its own."
            << "" << false;
        // The text is 418 bytes, and 400 characters alone take 800 bytes in UTF-16, so the tree
        // passes 1000 bytes once its nodes are added. The figure in the message is in whole
        // megabytes, hence 0.
        QTest::newRow("memory") << QByteArray("<root>\n<a/>") + QByteArray(400, 'x') + "</root>"
                                << tight << "Opening it would need about 0 MB of memory."
                                << "" << true;
        // Quadratic inside the stream reader: 200,000 attributes took minutes.
        QByteArray flood = "<root>\n<Misc";
        // The names all differ, since a repeated attribute is an error of its own and would end
        // the parse with another message. The row below adds the end of the tag.
        for (int i = 0; i < 200000; ++i)
            flood += " a" + QByteArray::number(i) + "=\"\"";
        QTest::newRow("200,000 attributes")
            << flood + "/></root>" << XmlLimits() << "An element has more than 256 attributes."
            << "Misc" << false;
    }
    void hostileShapesAreRefused()
    {
        QFETCH(QByteArray, text);
        QFETCH(XmlLimits, limits);
        QFETCH(QString, message);
        QFETCH(QString, node);
        QFETCH(bool, outOfMemory);
        XmlDocument document;
        XmlDocumentReader::Error error;
        QVERIFY(!XmlDocumentReader::parse(text, document, error, limits));
        QCOMPARE(error.message, message);
        QCOMPARE(error.node, node);
        QCOMPARE(error.outOfMemory, outOfMemory);
        if (!outOfMemory)
            QCOMPARE(error.line, 2);
        QVERIFY(document.documentElement().isNull());
    }

    void limitsLeaveOrdinaryMarkupAlone()
    {
        // The text sits exactly at the limit of two attributes, on s. The comment, the CDATA and
        // the quoted > and / would push it over, or end the tag early, if they were counted as
        // markup.
        XmlLimits small;
        small.attributesPerElement = 2;
        small.nameLength = 8;
        // Comments, CDATA, declarations and end tags are no elements or attributes.
        const QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE root>"
                                "<root><!-- <a b=\"1\" c=\"2\" d=\"3\"> --><s x=\">\" y='/'>"
                                "<![CDATA[<longelementname a b c>]]></s></root>";
        XmlDocument document;
        XmlDocumentReader::Error error;
        QVERIFY2(XmlDocumentReader::parse(text, document, error, small), qPrintable(error.message));
        QCOMPARE(document.documentElement().firstChildElement().attribute("x"), QString(">"));
    }

    void parserErrorNamesLineAndNode()
    {
        XmlDocument document;
        XmlDocumentReader::Error error;
        // When the wrong end tag arrives, b is the innermost open element and stands on the third
        // line; that is the element reported.
        QVERIFY(!XmlDocumentReader::parse("<root>\n<Misc>\n<b></c>", document, error));
        QCOMPARE(error.line, 3);
        QCOMPARE(error.node, QString("b"));
    }

    void writerRoundTripsAndKeepsAttributeOrder()
    {
        XmlDocument document;
        XmlElement root = document.createElement("root");
        document.appendChild(root);
        XmlElement section = document.createElement("Section");
        root.appendChild(section);
        section.setAttribute("zz", "first");
        section.setAttribute("name", "a & <b> \"c\"\tTab\r\nLines\x01");
        section.setAttribute("b64", "T");
        // Setting an attribute again replaces its value but keeps its place, so zz stays in front.
        section.setAttribute("zz", "still first");
        section.appendChild(document.createTextNode("x < y & z > w\r\n\t\"\x1f"));
        root.appendChild(document.createElement("Empty"));
        const QByteArray text = written(document);
        // Control characters are dropped. In an attribute, tab, return and line feed are written
        // as references, because a parser turns raw ones into blanks. In text only the return
        // needs one, since a raw return and line feed would be read back as a single line feed.
        QCOMPARE(text,
                 QByteArray("\n<root>\n<Section zz=\"still first\" name=\"a &amp; &lt;b&gt; "
                            "&quot;c&quot;&#x9;Tab&#xd;&#xa;Lines\" b64=\"T\">x &lt; y &amp; z "
                            "&gt; w&#xd;\n\t\"\n</Section><Empty/></root>"));
        const XmlDocument back = parsed(text);
        const XmlElement read = back.documentElement().firstChildElement("Section");
        QCOMPARE(read.attribute("name"), QString("a & <b> \"c\"\tTab\r\nLines"));
        // The line feed at the end is the break the writer puts before the end tag; on reading it
        // becomes part of the text, so a round trip adds it.
        QCOMPARE(read.text(), QString("x < y & z > w\r\n\t\"\n"));
    }

    // A node goes in one place: appending it twice, into itself or below
    // itself would make the tree a loop.
    void treeRefusesLoops()
    {
        XmlDocument document;
        XmlElement root = document.createElement("root");
        QVERIFY(!document.appendChild(root).isNull());
        XmlElement a = document.createElement("a");
        XmlElement b = document.createElement("b");
        QVERIFY(!root.appendChild(a).isNull());
        QVERIFY(!a.appendChild(b).isNull());
        // A refused append returns a null node and changes nothing; the output compared at the end
        // proves it, as it shows each node once and in its first place.
        QVERIFY(root.appendChild(a).isNull());
        QVERIFY(b.appendChild(a).isNull());
        QVERIFY(a.appendChild(a).isNull());
        QVERIFY(b.appendChild(root).isNull());
        // A document takes one root element only, and a text node, as tried below, takes no
        // children.
        QVERIFY(document.appendChild(document.createElement("second")).isNull());
        XmlNode text = document.createTextNode("t");
        QVERIFY(!b.appendChild(text).isNull());
        QVERIFY(text.appendChild(document.createElement("c")).isNull());
        QCOMPARE(written(document), QByteArray("\n<root><a><b>t</b></a></root>"));
    }

    // The tree costs a small multiple of the file: text in UTF-16, and a few
    // dozen bytes per element and attribute; the estimate made before reading
    // covers it.
    void treeMemoryIsASmallMultipleOfTheFile_data()
    {
        QTest::addColumn<QByteArray>("text");
        // The two rows stress opposite costs: 20,000 sections with seven attributes each are
        // nearly all nodes, while 20 sections of 200,000 characters are nearly all text, which
        // doubles in UTF-16.
        QByteArray tiny = "<root><SectionData>";
        for (int n = 0; n < 20000; ++n)
            tiny += "<Section b64=\"T\" name=\"QQ==\" cursorStart=\"0\" cursorEnd=\"0\" "
                    "cursorScroll=\"0\" contentType=\"text\" bgColor=\"000000\">QQ==\n</Section>";
        QTest::newRow("many tiny sections") << tiny + "</SectionData></root>";
        QByteArray large = "<root><SectionData>";
        for (int n = 0; n < 20; ++n)
            large += "<Section b64=\"T\" name=\"QQ==\">" + QByteArray(200000, 'Q') + "</Section>";
        QTest::newRow("few large sections") << large + "</SectionData></root>";
    }
    void treeMemoryIsASmallMultipleOfTheFile()
    {
        QFETCH(QByteArray, text);
        const XmlDocument document = parsed(text);
        QVERIFY(!document.documentElement().isNull());
        // On failure the message gives the measured ratio of tree to file, which shows how far off
        // the bound is.
        QVERIFY2(document.memoryUsed() < 4 * text.size(),
                 qPrintable(QString::number(double(document.memoryUsed()) / text.size())));
        // The estimate made while reading never falls short of what the tree takes.
        XmlLimits justTheTree;
        justTheTree.treeBytes = document.memoryUsed();
        XmlDocument refused;
        XmlDocumentReader::Error error;
        // The same text has just been parsed under the default limits, so only the memory limit
        // can refuse it. A refusal at exactly the size the tree took shows that the estimate lies
        // above the real use.
        QVERIFY(!XmlDocumentReader::parse(text, refused, error, justTheTree));
        QVERIFY(error.outOfMemory);
    }

    void sectionRange_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QString>("namesBack");
        QTest::newRow("order kept") << "Gamma\tAlpha"
                                    << "3\t1"
                                    << "Gamma\tAlpha";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        // A name that no section bears drops out between two others, but at the end, in the next
        // row, it leaves an empty field behind its tab, and that field survives the way back.
        QTest::newRow("deleted in middle") << "Alpha\tOmega\tBeta"
                                           << "1\t2"
                                           << "Alpha\tBeta";
        QTest::newRow("deleted at end") << "Alpha\tOmega"
                                        << "1\t"
                                        << "Alpha\t";
        QTest::newRow("case ignored") << "alpha"
                                      << "1"
                                      << "Alpha";
        // Two sections are called Notes, numbers 4 and 5, and the lookup settles on the later one.
        QTest::newRow("duplicate takes later") << "Notes"
                                               << "5"
                                               << "Notes";
    }
    void sectionRange()
    {
        QFETCH(QString, names);
        QFETCH(QString, numbers);
        QFETCH(QString, namesBack);
        // The place in the list is the section number; entry 0 is an empty filler so that the
        // first section is 1.
        const QStringList sections{"", "Alpha", "Beta", "Gamma", "Notes", "Notes"};
        QCOMPARE(sectionRows::sectionRangeToNumbers(names, sections), numbers);
        QCOMPARE(sectionRows::sectionRangeToNames(numbers, sections), namesBack);
    }

    void sectionRangeDropsBadNumbers()
    {
        const QStringList five{"", "A", "B", "C", "D", "E"};
        // With five sections, 7 is past the end and 0, -1 and x are no section numbers. They
        // vanish without leaving an empty field, so only section 2, "B", remains.
        QCOMPARE(sectionRows::sectionRangeToNames("7", five), QString());
        QCOMPARE(sectionRows::sectionRangeToNames("0\t-1\tx\t2", five), QString("B"));
    }
};

// Nothing here needs a window, so the test runs with a core application and without a display.
QTEST_GUILESS_MAIN(XmlTextTest)
#include "XmlTextTest.moc"
