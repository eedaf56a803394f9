/*
 * Checks syntax highlighting from the building of patterns up to a whole script. A definition is
 * read from XML or assembled from contexts, the contexts are joined into one alternation, and
 * scanning a line yields typed, coloured segments that most tests flatten to text and compare with
 * a literal. A block still open at the end of a line comes back as a context that must be passed
 * to the scan of the next line. Other tests hold the reader to what it accepts and refuses, and
 * the writer to a fixed form that reads back the same.
 */
#include "codeeditor/lines/HighlightDefinition.h"
#include "codeeditor/lines/HighlightContext.h"
#include "codeeditor/lines/LineManager.h"
#include "codeeditor/lines/TextLine.h"
#include "codeeditor/syntax/DocumentSymbol.h"
#include "codeeditor/syntax/RegEx.h"
#include "codeeditor/text/GapBuffer.h"

#include <QFile>
#include <QtTest>

#include <limits>

namespace {

// Writes each segment as type:text:colour, the colour in hex, so a blank without colour reads "1:
// :0". Segment offsets count characters while mid() counts UTF-16 units, so this fits texts
// without surrogate pairs.
QString runs(const std::vector<TextSegment>& words, const QString& text)
{
    QStringList out;
    for (const TextSegment& s : words)
        out << QStringLiteral("%1:%2:%3")
                   .arg(s.Type)
                   .arg(text.mid(s.offset, s.length()))
                   .arg(s.textColor, 0, 16);
    return out.join(u' ');
}

// Gives null when the reader refuses the text, so a test that expects a definition checks the
// pointer before using it.
std::shared_ptr<HighlightDefinition> load(const QString& xml)
{
    auto d = std::make_shared<HighlightDefinition>();
    if (!d->loadFromXml(xml))
        return nullptr;
    return d;
}

// The extra elements go between the name and the contexts. Both strings are filled in by one arg()
// call, so a percent sign followed by a digit inside them is not taken for a placeholder.
QString wrap(const QString& contexts, const QString& extra = {})
{
    return QStringLiteral("<highlightDefinition version=\"1.2\"><name>T</name>%1"
                          "<contexts defaultColor=\"111111\">%2</contexts></highlightDefinition>")
        .arg(extra, contexts);
}

QString resourceDefinition()
{
    QFile file(QStringLiteral(":/res/TEXT/1004.xml"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Per line: block flags, symbols, then the runs with their colour and style.
QString goldenDump(HighlightDefinition& definition, const QString& script)
{
    // The buffer and the line table need the same text: the table supplies the offsets and
    // lengths, the buffer the characters they refer to.
    GapBuffer buffer;
    buffer.setText(script);
    LineManager lines(&buffer, 4);
    lines.setText(script);
    QString out;
    std::shared_ptr<HighlightContext> context;
    for (int i = 0; i < lines.Count(); ++i) {
        TextLine& line = *lines.getLine(i);
        // The context a line hands back is the state the next line starts from, so lines have to
        // be highlighted from the top down. The first starts with null, outside any block.
        context = line.Highlight(&definition, buffer, context, 0);
        const QString text = buffer.getText(line.offset, line.length());
        QStringList symbols;
        for (auto it = line.LineSymbols.cbegin(); it != line.LineSymbols.cend(); ++it) {
            const auto s = it.value().value<DocumentSymbol>();
            symbols << QStringLiteral("%1@%2=%3").arg(s.Name).arg(s.Offset).arg(s.Type);
        }
        // Sorting makes the dump independent of the order in which the container yields its
        // entries.
        symbols.sort();
        out += QStringLiteral("line %1%2%3 %4\n")
                   .arg(i + 1)
                   .arg(line.isBlockStart ? QStringLiteral(" start") : QString())
                   .arg(line.isBlockEnd ? QStringLiteral(" end") : QString())
                   .arg(symbols.join(u','));
        for (const TextSegment& s : line.words) {
            // Blanks, tabs and line ends are left out of the dump, so a change to their colours
            // does not show in the golden file.
            if (s.Type != TextSegment::TypeText)
                continue;
            out += QStringLiteral("  [%1] #%2%3%4%5\n")
                       .arg(text.mid(s.offset, s.length()))
                       .arg(s.textColor, 6, 16, QLatin1Char('0'))
                       .arg(s.bold ? QStringLiteral(" bold") : QString())
                       .arg(s.italic ? QStringLiteral(" italic") : QString())
                       .arg(s.underline ? QStringLiteral(" underline") : QString());
        }
    }
    return out;
}

} // namespace

class HighlightDefinitionTest : public QObject
{
    Q_OBJECT

private slots:
    void groupCounting_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("count");
        // Only (a) and (c) count: the (?: group captures nothing, the escaped parenthesis is a
        // literal, and the last one stands inside a character class.
        QTest::newRow("plain, non-capturing, escaped, class") << "(a)(?:b)\\((c)[(]" << 2;
        // A closing bracket placed first in a class is a literal, so the class runs on to the last
        // bracket and swallows both parentheses.
        QTest::newRow("bracket first in class") << "[]()]" << 0;
        QTest::newRow("escaped closing bracket") << "\\](x)" << 1;
        QTest::newRow("escaped backslash") << "\\\\(x)" << 1;
        // Counting does not ask whether the pattern is well formed: an unclosed parenthesis still
        // adds one.
        QTest::newRow("trailing open parenthesis") << "a(" << 1;
        // Neither a look-behind nor a named group adds to the count.
        QTest::newRow("look-behind and named") << "(?<=x)(?<n>y)" << 0;
    }
    void groupCounting()
    {
        QFETCH(QString, pattern);
        QFETCH(int, count);
        QCOMPARE(RegEx::countGroups(pattern), count);
    }

    void keywordContextBuildsCombinedPattern()
    {
        HighlightDefinition d;
        auto k = std::make_shared<HighlightContext>(false, false);
        k->addKeyword(QStringLiteral("If"));
        k->addKeyword(QStringLiteral("Then"));
        // An empty keyword is dropped. Kept, it would add an empty alternative that matches at any
        // word boundary. The expected pattern below holds neither it nor the plain expression
        // added next, since the keywords take precedence.
        k->addKeyword(QString());
        k->addRegEx(QStringLiteral("ignored"));
        k->HighlightColor = 0x0000FF;
        d.addContext(k);
        QCOMPARE(d.alternation.searchPattern,
                 QStringLiteral("(([ ]|\\t|\\x0A|(?:\\x0D\\x0A?)))|(\\b(If|Then)\\b)"));
        // Each context is wrapped in a group of its own, and these indexes tell which context
        // matched. The whitespace wrapper is group 1 with its inner group 2, so the keyword
        // wrapper is group 3 with the word list as group 4, four groups in all.
        QCOMPARE(d.alternation.subExpressionIndex, QList<int>({1, 3}));
        QCOMPARE(d.alternation.subExpressionCount, 4);
        std::vector<TextSegment> w;
        // Case is ignored by default, so "then" matches the keyword Then. Each of the two blanks
        // becomes a segment of its own, and "x", which no context matches, is kept as plain text.
        QVERIFY(!d.highlight(QStringLiteral("then  x"), w, nullptr));
        QCOMPARE(runs(w, QStringLiteral("then  x")), QStringLiteral("0:then:ff 1: :0 1: :0 0:x:0"));
    }

    void leftmostFirstAlternative()
    {
        HighlightDefinition d;
        auto a = std::make_shared<HighlightContext>();
        a->EntryRegEx = QStringLiteral("ab");
        a->HighlightColor = 0xA;
        auto b = std::make_shared<HighlightContext>();
        b->EntryRegEx = QStringLiteral("abc");
        b->HighlightColor = 0xB;
        d.addContext(a);
        d.addContext(b);
        std::vector<TextSegment> w;
        d.highlight(QStringLiteral("abc"), w, nullptr);
        // Both patterns match at offset 0. The context added first wins although the other match
        // is longer, so the order of addChild-like calls matters and "c" is left over without
        // colour.
        QCOMPARE(runs(w, QStringLiteral("abc")), QStringLiteral("0:ab:a 0:c:0"));
    }

    void blockContextSpansLines()
    {
        auto d = load(wrap(QStringLiteral(
            "<highlightContext name=\"c\" highlightColor=\"00FF00\" backgroundColor=\"FFFFEE\">"
            "<startRegEx>/\\*</startRegEx><endRegEx>\\*/</endRegEx></highlightContext>")));
        QVERIFY(d);
        std::vector<TextSegment> w;
        const QString one = QStringLiteral("a /* b */ c");
        // A null result means that no block is open at the end of the line. The closing mark
        // belongs to the block and takes its colour; the text behind it returns to the default
        // colour.
        QVERIFY(!d->highlight(one, w, nullptr));
        QCOMPARE(runs(w, one),
                 QStringLiteral("0:a:111111 1: :0 0:/*:ff00 1: :0 0:b:ff00 1: :0 0:*/:ff00 "
                                "1: :0 0:c:111111"));
        // Blanks inside the block take its background through its own whitespace context.
        QCOMPARE(w[3].backgroundColor, 0xFFFFEEu);

        w.clear();
        const QString open = QStringLiteral("a /* b\r");
        const std::shared_ptr<HighlightContext> context = d->highlight(open, w, nullptr);
        // The line ends before the closing mark, so the scan returns the open block. Its name
        // shows that it is the comment context itself.
        QVERIFY(context);
        QCOMPARE(context->Name, QStringLiteral("c"));
        w.clear();
        const QString next = QStringLiteral("x */ y");
        // Started with the open block, the scan colours "x" as its content before it looks for
        // anything else, then finds the end mark and returns null.
        QVERIFY(!d->highlight(next, w, context));
        QCOMPARE(runs(w, next), QStringLiteral("0:x:ff00 1: :0 0:*/:ff00 1: :0 0:y:111111"));
    }

    void nestedBlockEndsWithItsParent()
    {
        // The string runs to the end of its parent's text: the parent decides the line.
        auto d = load(wrap(QStringLiteral(
            "<highlightContext name=\"p\" highlightColor=\"1\"><startRegEx>\\[</startRegEx>"
            "<endRegEx>\\]</endRegEx><highlightContext name=\"q\" highlightColor=\"2\">"
            "<startRegEx>&quot;</startRegEx><endRegEx>&quot;</endRegEx></highlightContext>"
            "</highlightContext>")));
        QVERIFY(d);
        std::vector<TextSegment> w;
        const QString text = QStringLiteral("[\"x] y");
        // The quote opened at offset 1 is never closed. The bracket still ends the parent, so the
        // inner context colours the rest of the parent's text, including the bracket, and null is
        // returned because no block goes on to the next line.
        QVERIFY(!d->highlight(text, w, nullptr));
        QCOMPARE(runs(w, text), QStringLiteral("0:[:1 0:\"x]:2 1: :0 0:y:111111"));
    }

    void emptyMatchesAdvance()
    {
        HighlightDefinition d;
        auto e = std::make_shared<HighlightContext>();
        // This pattern matches the empty string at offset 0, where the text holds "a". The scan
        // has to step forward by itself after such a match or it would never end.
        e->EntryRegEx = QStringLiteral("x*");
        d.addContext(e);
        std::vector<TextSegment> w;
        d.highlight(QStringLiteral("ab x"), w, nullptr);
        int covered = 0;
        for (const TextSegment& s : w) {
            // Each segment must start where the one before ended and must not be empty; together
            // they cover the four characters.
            QCOMPARE(s.offset, covered);
            QVERIFY(s.length() > 0);
            covered += s.length();
        }
        QCOMPARE(covered, 4);
    }

    void faultyPatternsStillCoverTheLine()
    {
        // A refused pattern finds nothing; a miscounted group stops the scan.
        for (const char* pattern : {"(", "(?<n>x)y|(z)", "[", "(a+)+$"}) {
            HighlightDefinition d;
            auto c = std::make_shared<HighlightContext>();
            c->EntryRegEx = QString::fromLatin1(pattern);
            d.addContext(c);
            auto k = std::make_shared<HighlightContext>();
            k->addKeyword(QStringLiteral("z"));
            d.addContext(k);
            std::vector<TextSegment> w;
            const QString text = QStringLiteral("xy z aaaaaaaaaaaaaaaaaaaaaaaab");
            d.highlight(text, w, nullptr);
            int covered = 0;
            for (const TextSegment& s : w) {
                // Whatever the pattern does, the segments must join without gaps and reach the
                // end, so that no part of the line is lost.
                QCOMPARE(s.offset, covered);
                covered += s.length();
            }
            QCOMPARE(covered, int(text.size()));
        }
    }

    void nonBmpOffsetsCountCharacters()
    {
        HighlightDefinition d;
        auto k = std::make_shared<HighlightContext>();
        k->addKeyword(QStringLiteral("If"));
        d.addContext(k);
        std::vector<TextSegment> w;
        const QString text = QString::fromUcs4(U"\U0001F600 If");
        d.highlight(text, w, nullptr);
        QCOMPARE(int(w.size()), 3);
        // The emoji takes two UTF-16 units but counts as one character, so the blank is at offset
        // 1 and the keyword at 2, not 3.
        QCOMPARE(w[0].length(), 1);
        QCOMPARE(w[2].offset, 2);
    }

    void blockMarkersAndSymbols()
    {
        auto d = load(wrap(
            QString(), QStringLiteral("<blockStartMarker indent=\"1\">\\bthen\\b</blockStartMarker>"
                                      "<blockEndMarker>end</blockEndMarker><Symbols><symbol "
                                      "type=\"method\"><entryRegEx>(?&lt;=Sub )\\w+</entryRegEx>"
                                      "</symbol></Symbols>")));
        QVERIFY(d);
        QVERIFY(d->SupportsCodeBlocks());
        // The result is the indent attribute of the marker that matched, or 0 when none did. Case
        // is ignored here, as "THEN" shows.
        QCOMPARE(d->isBlockStart(QStringLiteral("if a THEN")), 1);
        QCOMPARE(d->isBlockStart(QStringLiteral("thereafter")), 0);
        QVERIFY(d->isBlockEnd(QStringLiteral("End")));
        const auto symbols = d->ScanSymbols(QStringLiteral("Sub Foo(x) Sub Foo"));
        QCOMPARE(symbols.size(), 1);
        const auto s = symbols.value(QStringLiteral("Foo")).value<DocumentSymbol>();
        // Symbols are keyed by name, so the two finds of Foo, at offsets 4 and 15, leave one
        // entry, and the later one stays. The look-behind keeps "Sub " out of both name and
        // offset.
        QCOMPARE(s.Offset, 15);
        QCOMPARE(s.Type, QStringLiteral("method"));
        QVERIFY(d->ScanSymbols(QStringLiteral("nothing")).isEmpty());

        auto zero = load(wrap(QString(), QStringLiteral("<blockStartMarker indent=\"0\">then"
                                                        "</blockStartMarker>")));
        // A marker with indent 0 does match, but its result cannot be told from no match, so it
        // starts no block.
        QCOMPARE(zero->isBlockStart(QStringLiteral("then")), 0);
    }

    void outOfRangeNumbersAreHeldToTheirRange_data()
    {
        QTest::addColumn<QString>("indent");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<int>("expectedIndent");
        QTest::addColumn<uint>("expectedColour");
        QTest::newRow("in range") << "2"
                                  << "#123456" << 2 << 0x123456u;
        // Both values are too large for their type. The indent is held to the largest int and the
        // colour, forty hex digits long, to white.
        QTest::newRow("huge") << "1e300" << QString(40, u'F') << std::numeric_limits<int>::max()
                              << 0xFFFFFFu;
        QTest::newRow("huge negative") << "-1e300"
                                       << "000000" << std::numeric_limits<int>::min() << 0u;
    }
    void outOfRangeNumbersAreHeldToTheirRange()
    {
        QFETCH(QString, indent);
        QFETCH(QString, colour);
        auto d = load(QStringLiteral("<highlightDefinition><blockStartMarker indent=\"%1\">then"
                                     "</blockStartMarker><contexts defaultColor=\"%2\"/>"
                                     "</highlightDefinition>")
                          .arg(indent, colour));
        QVERIFY(d);
        // QTEST compares with the column of the current data row that has this name, so that
        // column needs no QFETCH.
        QTEST(d->isBlockStart(QStringLiteral("then")), "expectedIndent");
        QTEST(uint(d->DefaultColor), "expectedColour");
    }

    void readerAcceptsAndRefuses_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("loads");
        QTest::newRow("version 1.2") << wrap(QString()) << true;
        // A missing version is accepted, while a minor or major version above 1.2 is refused.
        QTest::newRow("no version") << "<highlightDefinition/>" << true;
        QTest::newRow("version 1.3") << "<highlightDefinition version=\"1.3\"/>" << false;
        QTest::newRow("version 2") << "<highlightDefinition version=\"2\"/>" << false;
        // The root element has to be the first node, so a comment before it is refused. The XML
        // declaration in the next row does not count as a node.
        QTest::newRow("comment first") << "<!-- x --><highlightDefinition/>" << false;
        QTest::newRow("declaration first")
            << "<?xml version=\"1.0\"?><highlightDefinition/>" << true;
        QTest::newRow("wrong root") << "<definition/>" << false;
        QTest::newRow("not xml") << "<highlightDefinition>" << false;
        QTest::newRow("empty name")
            << "<highlightDefinition><name/></highlightDefinition>" << false;
        QTest::newRow("empty string")
            << wrap("<highlightContext><keywords><string/></keywords></highlightContext>") << false;
        // Nesting is limited: three hundred levels are refused even though the XML is well formed.
        QTest::newRow("deep nesting") << wrap(QString("<highlightContext>").repeated(300) +
                                              QString("</highlightContext>").repeated(300))
                                      << false;
    }
    void readerAcceptsAndRefuses()
    {
        QFETCH(QString, xml);
        QFETCH(bool, loads);
        HighlightDefinition d;
        QCOMPARE(d.loadFromXml(xml), loads);
    }

    void readerAttributesAndNames()
    {
        // The flags do not share one vocabulary: caseSensitive takes "yes" and bold takes "true",
        // both in either case, while italic="yes" leaves the flag off. A background of 000000
        // stands for no background.
        auto d = load(QStringLiteral(
            "<highlightDefinition><contexts caseSensitive=\"YES\" defaultColor=\"#FF8000\">"
            "<anything name=\"a\" bold=\"TRUE\" italic=\"yes\" backgroundColor=\"000000\">"
            "<keywords><!-- skip --><string>If</string></keywords>"
            "<HIGHLIGHTCONTEXT name=\"n\"/></anything></contexts><symbols><symbol "
            "type=\"t\"><entryRegEx>x</entryRegEx></symbol></symbols></highlightDefinition>"));
        QVERIFY(d);
        QVERIFY(d->CaseSensitive());
        QCOMPARE(d->DefaultColor, 0xFF8000u);
        const auto contexts = d->Contexts();
        // The element's own name does not matter below contexts: "anything" is read as a context
        // too.
        QCOMPARE(int(contexts.size()), 1);
        const auto& a = contexts.front();
        QVERIFY(a->Bold);
        QVERIFY(!a->Italic);
        QVERIFY(!a->HasBackgroundColor());
        QCOMPARE(a->keywords, QStringList{QStringLiteral("If")});
        // The first entry in subContexts is the whitespace context the parent brings along itself.
        // Contexts() leaves it out, so there the first entry is the one from the XML.
        QVERIFY(a->subContexts.front()->IsWhitespaceContext());
        QCOMPARE(a->Contexts().front()->Name, QStringLiteral("n"));
        // The setting on the contexts element reaches the scanner of the nested contexts as well.
        QVERIFY(a->scanner.CaseSensitive);
        QCOMPARE(d->Symbols.size(), 1);
    }

    void writerRoundTrips()
    {
        auto d = load(resourceDefinition());
        QVERIFY(d);
        const QString written = d->toXml();
        QVERIFY(written.contains(QStringLiteral("\n\t\t<highlightContext ")));
        // The whitespace contexts are rebuilt on loading, so writing them out would only repeat
        // them.
        QVERIFY(!written.contains(QStringLiteral("fieldwhitespace")));
        auto again = load(written);
        QVERIFY(again);
        // The comparison is between two written forms, not with the resource, whose layout may
        // differ from what the writer produces.
        QCOMPARE(again->toXml(), written);
        QCOMPARE(again->Keywords(), d->Keywords());

        const QString path = QDir::temp().filePath(QStringLiteral("definition.xml"));
        QVERIFY(d->saveAsXml(path));
        HighlightDefinition fromFile;
        QVERIFY(fromFile.loadFromXmlFile(path));
        QVERIFY(!fromFile.loadFromXmlFile(QStringLiteral("/nonexistent/x.xml")));
    }

    void writerFormIsFixed()
    {
        // The input differs from the written form on purpose: it has no version, no symbols
        // element, another attribute order and colours without a number sign. It also names a
        // whitespace context explicitly.
        auto d = load(QStringLiteral(
            "<highlightDefinition><name>N</name><blockStartMarker "
            "indent=\"2\">a&lt;b</blockStartMarker>"
            "<blockEndMarker>e</blockEndMarker><contexts defaultColor=\"FF\" caseSensitive=\"yes\">"
            "<highlightContext underline=\"true\" name=\"k\" highlightColor=\"FF8000\" "
            "backgroundColor=\"10\"><keywords><string>If</string></keywords>"
            "<highlightContext name=\"FieldWhiteSpace\"/></highlightContext></contexts>"
            "</highlightDefinition>"));
        QVERIFY(d);
        // The writer puts attributes in a fixed order, adds the number sign without padding the
        // colour, so FF becomes #FF, and writes the symbols element even when it is empty. The
        // whitespace context is left out whatever the case of its name.
        QCOMPARE(
            d->toXml(),
            QStringLiteral("<highlightDefinition version=\"1.2\">\n\t<name>N</name>\n"
                           "\t<blockStartMarker indent=\"2\">a&lt;b</blockStartMarker>\n"
                           "\t<blockEndMarker>e</blockEndMarker>\n\t<symbols>\n\t</symbols>\n"
                           "\t<contexts defaultColor=\"#FF\" caseSensitive=\"yes\">\n"
                           "\t\t<highlightContext name=\"k\" highlightColor=\"#FF8000\" "
                           "backgroundColor=\"#10\" underline=\"true\">\n\t\t\t<keywords>\n"
                           "\t\t\t\t<string>If</string>\n\t\t\t</keywords>\n"
                           "\t\t</highlightContext>\n\t</contexts>\n</highlightDefinition>\n"));
    }

    void scriptDefinitionHighlightsGolden()
    {
        HighlightDefinition d;
        QVERIFY(d.loadFromXml(resourceDefinition()));
        QCOMPARE(d.Name, QStringLiteral("QLScript"));
        QVERIFY(d.SupportsCodeBlocks());
        // An absolute path: a compiler cache may make __FILE__ relative to the build.
        const QString dir = QStringLiteral(QUILLET_FIXTURES "/../codeeditor/golden/");
        QFile input(dir + "sample.qls");
        QVERIFY(input.open(QIODevice::ReadOnly));
        QString script = QString::fromUtf8(input.readAll());
        // The script is scanned with a lone carriage return at the end of each line instead of the
        // line feed stored in the file.
        script.replace(u'\n', u'\r');
        const QString dump = goldenDump(d, script);
        QFile expected(dir + "sample.expected");
        // With this variable set the test stores the present output as the new expectation and
        // returns without comparing, so the changed file has to be read by a person before it is
        // kept.
        if (qEnvironmentVariableIsSet("QUILLET_REGENERATE_GOLDEN")) {
            QVERIFY(expected.open(QIODevice::WriteOnly));
            expected.write(dump.toUtf8());
            return;
        }
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QCOMPARE(dump, QString::fromUtf8(expected.readAll()));
    }
};

QTEST_GUILESS_MAIN(HighlightDefinitionTest)
#include "HighlightDefinitionTest.moc"
