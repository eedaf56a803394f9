// Documents of every version read to the same sections, settings and print
// settings through the streaming reader as through the tree the program
// built before it (a whole-text parse with Qt's stream reader, kept here as
// the reference).
#include "document/Document.h"
#include "document/HTMLPrefsClass.h"
#include "document/TextClass.h"
#include "document/docPrintingClass.h"
#include "document/infoClass.h"
#include "formats/FileOperation.h"
#include "formats/FileSettings.h"
#include "formats/XmlDocument.h"
#include "formats/formatFields.h"
#include "formats/qlFileFormatRAVovod_1p0.h"
#include "formats/qlFileFormatXML_1p3.h"
#include "framework/StyledText.h"
#include "lifecycle/fileModule.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// The former reader: the whole cleaned text parsed into a tree at once.
XmlDocument referenceTree(const QByteArray& text)
{
    XmlDocument document;
    QXmlStreamReader reader(text);
    // The innermost open element, null before the root opens. depth counts the open elements, so
    // that text and comments outside the root can be told apart and dropped.
    XmlNode current;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            XmlElement element = document.createElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.setAttribute(attribute.qualifiedName().toString(), attribute.value());
            current =
                current.isNull() ? document.appendChild(element) : current.appendChild(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            current = depth > 0 ? current.parentNode() : XmlNode();
            break;
        case QXmlStreamReader::Characters:
            if (depth > 0)
                current.appendChild(reader.isCDATA()
                                        ? document.createCDATASection(reader.text().toString())
                                        : document.createTextNode(reader.text().toString()));
            break;
        case QXmlStreamReader::Comment:
            if (depth > 0)
                current.appendChild(document.createComment(reader.text().toString()));
            break;
        default:
            break;
        }
    }
    // A parse error at any point discards the whole tree; referenceLoad then sees the missing root
    // and reports failure.
    return reader.hasError() ? XmlDocument() : document;
}

// Picks the format by product and version, ignoring case: Quillet 1.0 and 1.2 share
// qlFileFormatXMLSuper, while a combination not listed gives null, which referenceLoad treats as
// failure.
std::unique_ptr<qlFileFormatInterface> formatFor(FileOperation& operation)
{
    const auto is = [](const QString& a, const char* b) {
        return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
    };
    const QString& product = operation.product;
    const QString& version = operation.version;
    if (is(product, "Quillet Light") && is(version, "1.0"))
        return std::make_unique<qlFileFormatRAVovod_1p0>(operation);
    if (is(product, "Quillet") && (is(version, "1.0") || is(version, "1.2")))
        return std::make_unique<qlFileFormatXMLSuper>(operation);
    if (is(product, "Quillet") && is(version, "1.3"))
        return std::make_unique<qlFileFormatXML_1p3>(operation);
    return nullptr;
}

// The load driver's sequence on the reference tree.
bool referenceLoad(Document& document, const QByteArray& bytes, FileSettings& settings)
{
    FileOperation operation(document, settings);
    // Bad characters go before the conversion: an entity cut by one, such as "&#0", a byte of
    // value 2 and "13;", is whole again after the strip and can then be recognised.
    operation.xmlDoc =
        referenceTree(fileModule::convertXML2Entity(fileModule::stripBadXMLChars(bytes)));
    if (operation.xmlDoc.documentElement().isNull())
        return false;
    // formatFor reads product and version from the operation, so the Version element has to be
    // read first.
    operation.readVersionXML(operation.findNode(QStringLiteral("Version"), true));
    const auto format = formatFor(operation);
    if (!format)
        return false;
    format->fileReadSequence(*format);
    // A Light section gets its styled text here, from the plain text the format has just read, so
    // that described() has style runs to list. Sections count from 1 up to and including ubound().
    if (dynamic_cast<qlFileFormatRAVovod_1p0*>(format.get()))
        for (int n = 1; n <= document.ubound(); ++n)
            document.theText[n]->stext = std::make_shared<StyledText>(document.theText[n]->text);
    settings.pageSetup = operation.pageSetup;
    return true;
}

// One compact string per style: Times in size 14, bold and underlined but not italic, in pure blue
// gives Times/14/101/#0000ff.
QString styleOf(const TextStyle& s)
{
    return QStringLiteral("%1/%2/%3%4%5/%6")
        .arg(s.font)
        .arg(s.size)
        .arg(s.bold)
        .arg(s.italic)
        .arg(s.underline)
        .arg(s.color.name());
}

// Everything a load puts into the document and the settings, as text.
QStringList described(const Document& document, const FileSettings& settings)
{
    // Separate lines let QCOMPARE name the first entry that differs between two lists. Parts that
    // may be absent add no line when they are, so a part present on one side alone also shows as a
    // difference.
    QStringList lines;
    for (int n = 1; n <= document.ubound(); ++n) {
        const TextClass& s = *document.theText[n];
        lines << QStringLiteral("section %1 %2 [%3] %4 %5 %6 %7")
                     .arg(n)
                     .arg(s.name, s.text.toUtf8().toPercentEncoding())
                     .arg(s.selStart)
                     .arg(s.selLength)
                     .arg(s.scrollPosition)
                     .arg(s.bgColor.name());
        if (s.stext)
            for (int r = 0; r < s.stext->StyleRunCount(); ++r)
                lines << QStringLiteral("  run %1+%2 %3")
                             .arg(s.stext->styleRun(r).start)
                             .arg(s.stext->styleRun(r).length)
                             .arg(styleOf(s.stext->styleRun(r).style));
        if (s.info)
            lines << QStringLiteral("  info %1 %2 %3 %4 %5")
                         .arg(s.info->characterQuantity)
                         .arg(s.info->wordQuantity)
                         .arg(s.info->paragraphQuantity)
                         .arg(s.info->sentenceQuantity)
                         .arg(s.info->pageQuantity);
    }
    // An invalid colour also has the name #000000, so it is spelled "none" to keep it apart from a
    // real black.
    lines << QStringLiteral("pane %1 range [%2]")
                 .arg(document.paneColor.isValid() ? document.paneColor.name() : QString("none"),
                      document.theSectionRange);
    if (document.windowInfo)
        lines << QStringLiteral("window %1 %2 %3 %4 %5 %6")
                     .arg(document.windowInfo->left)
                     .arg(document.windowInfo->top)
                     .arg(document.windowInfo->width)
                     .arg(document.windowInfo->height)
                     .arg(document.windowInfo->listWidth)
                     .arg(document.windowInfo->selectedRow);
    if (document.HTMLPrefs)
        lines << QStringLiteral("html %1%2%3%4 %5")
                     .arg(document.HTMLPrefs->oneFile)
                     .arg(document.HTMLPrefs->generateTOC)
                     .arg(document.HTMLPrefs->lcase)
                     .arg(document.HTMLPrefs->keepFonts)
                     .arg(document.HTMLPrefs->templateName);
    if (document.docPrint) {
        const docPrintingClass& p = *document.docPrint;
        lines << QStringLiteral("print %1 %2 %3 %4 %5 %6 %7%8%9")
                     .arg(p.topMargin)
                     .arg(p.bottomMargin)
                     .arg(p.leftMargin)
                     .arg(p.rightMargin)
                     .arg(p.autoResize)
                     .arg(p.lineSpacing)
                     .arg(p.sectionsNewPage)
                     .arg(p.useFooter)
                     .arg(p.useHeader);
    }
    lines << QStringLiteral("page setup [%1]").arg(settings.pageSetup);
    return lines;
}

// toBase64 adds no line breaks, and its alphabet needs no escaping in attributes or element text.
QByteArray b64(const QString& text)
{
    return text.toUtf8().toBase64();
}

// Content goes in as it stands, so callers encode it themselves. The break before the closing tag
// becomes part of the element's text, where the Base64 decoder has to skip it. Passing attributes
// replaces the default set as a whole.
QByteArray lightSection(const QString& name, const QByteArray& content,
                        const QByteArray& attributes = "cursorStart=\"3\" cursorEnd=\"2\" "
                                                       "cursorScroll=\"7\" bgColor=\"FF8000\"")
{
    return "\n<Section b64=\"T\" name=\"" + b64(name) + "\" " + attributes + ">" + content +
           "\n</Section>";
}

// The tail lands after InfoStats, which lets a row repeat elements late in the file. XML turns a
// raw tab in an attribute into a blank, while tabs in the text of PrintPrefs stay. There the
// eighth of nine fields is empty, so merging neighbouring tabs would shift the last one.
QByteArray lightDocument(const QByteArray& sections, const QByteArray& tail = QByteArray())
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n"
           "<Version platform=\"Mac\" version=\"1.0\" product=\"Quillet Light\"/>\n"
           "<Misc backgroundcolor=\"#FFFFEE\" HTMLprefs=\"T\tF\tT\tF\tnice\" toolbar=\"OFF\t0\" "
           "windowinfo=\"10\t20\t600\t400\t150\t1\" savesectionrange=\"2\t1\"/>\n"
           "<PrintPrefs>72\t36\t54\t54\t2\t1.5\tT\t\tT<PageSetupString>paper=A4"
           "</PageSetupString></PrintPrefs>\n<SectionData>" +
           sections + "</SectionData>\n<InfoStats><Info b64=\"T\" name=\"" + b64("One") +
           "\" characterquantity=\"12\" wordquantity=\"3\" paragraphquantity=\"1\" "
           "sentencequantity=\"1\" pagequantity=\"1\"/></InfoStats>" +
           tail + "</root>";
}

// The version selects the format in formatFor. Section markup is inserted unchanged, so plain text
// must arrive already escaped. The explicit QByteArray starts the sum because two character
// pointers cannot be added.
QByteArray olderDocument(const char* version, const QByteArray& sections)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n<Version "
                      "platform=\"Mac\" version=\"") +
           version +
           "\" product=\"Quillet\"/>\n<Misc backgroundcolor=\"255 0 0\"/>\n<PrintPrefs/>\n"
           "<SectionData>" +
           sections + "</SectionData></root>";
}

} // namespace

// Each row is a complete file. The test loads it once through the reference tree and once through
// the program's loader and compares the two descriptions, so no row states an expected result.
class ReaderEquivalenceTest : public QObject
{
    Q_OBJECT

private slots:
    void documentsReadAsBefore_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QString prose = QStringLiteral("Grüße, “quotes” & <tags>\r\nCRLF\nLF\rCR&#013;😀");
        QTest::newRow("light") << lightDocument(lightSection("One", b64(prose)) +
                                                lightSection("Zwei ✓", b64("Second")) +
                                                lightSection("Empty", ""));
        // The comment cuts the first Base64 text in two; joined, it gives "Gro", as the lone w
        // carries six bits, too few for a byte. The CDATA holds "Second", and the third section
        // surrounds the code of "ABC" with characters that are no Base64.
        QTest::newRow("light, text split, CDATA and comments") << lightDocument(
            lightSection("One", "R3Jv<!-- a -->w==") + lightSection("Two", "<![CDATA[U2Vjb25k]]>") +
            lightSection("Three", "&#013;QUJD&amp;"));
        // The content is valid Base64 under a b64 of "no": left alone it is "dA==", decoded
        // regardless it would be "t". The second element differs in case, attribute order and lack
        // of content.
        QTest::newRow("light, plain names and odd attributes") << lightDocument(
            "\n<Section b64=\"no\" name=\"Plain &amp; simple\" cursorStart=\"-4x\" "
            "bgColor=\"1,2,3\">" +
            b64("t") + "</Section>\n<section name=\"lower\" b64=\"YES\"/>");
        // The second Version names product "x". If it decided the format, formatFor would return
        // null and the reference load would fail.
        QTest::newRow("light, elements out of order and twice")
            << lightDocument(lightSection("One", b64("a")),
                             "<Misc backgroundcolor=\"#000000\"/><Version product=\"x\"/>");
        // The literal is split after \x02 because a hex escape takes in all hex digits that
        // follow; unsplit, it would swallow the 13.
        QTest::newRow("light, bad bytes and entities split by them")
            << lightDocument(lightSection("One\x01", b64("x")) + "\x07" +
                             lightSection("Two", "&#0\x02"
                                                 "13;" +
                                                     b64("y")));
        QTest::newRow("light, a section crossing the reader's pieces")
            << lightDocument(lightSection("Big", b64(QString(700000, u'x') + "&#013;\r\n")) +
                             lightSection("Next", b64("z")));
        // An attribute shows whether "&#013;" became a line end (a blank there) or
        // stayed a reference (a CR): one that the reader's pieces cut in two.
        QByteArray crossing =
            olderDocument("1.0", "<Section name=\"a\">PAD</Section><Section name=\"&#013;\"/>");
        const qsizetype pad = crossing.indexOf("PAD");
        // Places the entity across the 1 MiB mark. 25 characters of markup stand between the
        // padding and the entity, so subtracting 28 starts it three bytes before the mark: "&#0"
        // lies before it and "13;" after it.
        crossing.replace(pad, 3, QByteArray((1 << 20) - pad - 28, 'p'));
        QCOMPARE(crossing.indexOf("&#013;") + 3, 1 << 20);
        QTest::newRow("1.0, an entity cut by the reader's pieces") << crossing;
        // The scroll value exceeds a 32-bit int, and section C leaves out the cursor attributes,
        // so overflow and absence have to come out alike in both readers.
        QTest::newRow("light, colours and numbers as files spell them") << lightDocument(
            lightSection("A", b64("a"),
                         "cursorStart=\"+12\" cursorEnd=\"007\" "
                         "cursorScroll=\"123456789012345678\" bgColor=\"aBcDeF\"") +
            lightSection("B", b64("b"),
                         "cursorStart=\" -3\" cursorEnd=\"2.5\" "
                         "bgColor=\"0x1234\"") +
            lightSection("C", b64("c"), "bgColor=\" 12345\""));
        // More names than the reader keeps at hand, the same names in new orders.
        QByteArray manyNames;
        for (int n = 0; n < 100; ++n)
            manyNames += "<N" + QByteArray::number(n) + " a" + QByteArray::number(n % 7) +
                         "=\"x\" name=\"" + b64("odd") + "\"/>";
        QTest::newRow("light, many names") << lightDocument(
            manyNames + lightSection("One", b64("a"), "bgColor=\"00FF00\" cursorStart=\"4\"") +
            manyNames + lightSection("Two", b64("b")));
        QTest::newRow("1.0") << olderDocument("1.0", "<Section name=\"Chapter\">Line one&#013;"
                                                     "line &amp; two\n</Section>"
                                                     "<Section name=\"Blank\">   </Section>");
        QTest::newRow("1.2, CDATA text")
            << olderDocument("1.2", "<Section name=\"C\"><![CDATA[<b>raw</b>]]> after</Section>");
        // Each stretch after a Style is encoded on its own: the five bytes of "Blue " end in
        // padding, so the stretches cannot be joined before decoding. The second Style gives biu
        // alone, leaving font, size and color to the reader's rule for missing values.
        QTest::newRow("1.3 with style runs") << olderDocument(
            "1.3", "<Section b64=\"T\" name=\"" + b64("Styled") +
                       "\"><Style size=\"14\" biu=\"TFT\" color=\"0,0,255\" "
                       "font=\"Times\"/>" +
                       b64("Blue ") + "<Style biu=\"FTF\"/>" + b64("italic") + "</Section>");
        // The bytes E9 and EF are é and ï in Latin-1 but malformed as UTF-8 here, so the declared
        // encoding has to be used.
        QTest::newRow("Latin-1 declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><root><Version "
                          "version=\"1.0\" product=\"Quillet\"/><SectionData><Section "
                          "name=\"Caf\xe9\">na\xefve</Section></SectionData></root>");
        // The bytes 93, 94 and 80 are curly quotes and the euro sign in Windows-1252 but control
        // codes in Latin-1, which tells the two encodings apart. The blank after \x80 keeps the 5
        // out of the escape.
        QTest::newRow("Windows-1252 declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?><root><Version "
                          "version=\"1.0\" product=\"Quillet\"/><SectionData><Section "
                          "name=\"\x93quoted\x94\">\x80 5</Section></SectionData></root>");
    }
    void documentsReadAsBefore()
    {
        QFETCH(QByteArray, file);
        Document before;
        FileSettings reference;
        // A reference that cannot be loaded ends the row here, before an empty description could
        // be taken as the expected one.
        QVERIFY(referenceLoad(before, file, reference));
        const QStringList expected = described(before, reference);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("document.qll"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
        out.close();
        Document after;
        FileSettings settings;
        QCOMPARE(fileModule::loadTheDocumentXML(after, path, false, settings), QString());
        QCOMPARE(described(after, settings), expected);
        // Two loads that both found no section would compare equal; this rules that out.
        QVERIFY(after.ubound() > 0);
    }
};

QTEST_GUILESS_MAIN(ReaderEquivalenceTest)
#include "ReaderEquivalenceTest.moc"
