/*
 * Runs RTF from literals, fixture files and temporary files through the reader into an
 * RtfStyledText and compares the text, style runs and alignments that come out. The first test
 * drives the receiver by hand in the order the reader keeps: Preprocess, then states and text,
 * then Postprocess. Others go through RtfParser or RtfImport. For the way out, an RtfRecorder
 * takes the export, so each character can be matched with the state in force when it was written.
 */
#include "RtfRecorder.h"

#include "foreign/RtfImport.h"
#include "foreign/RtfParser.h"
#include "foreign/RtfStyledText.h"
#include "framework/EditField.h"

#include <QtTest>

class RtfStyledTextTest : public QObject
{
    Q_OBJECT

private slots:
    void runsFollowStates();
    void capitalsAndSmallCapitals();
    void paragraphAlignment();
    void exportReplaysRuns();
    // QtTest pairs these two by name: it calls the _data slot first, then runs the test once for
    // each row.
    void filesOfOtherWriters_data();
    void filesOfOtherWriters();
    void importFileReportsDamage();
    void fieldKeepsOutlineShadowAndSpacing();
};

namespace {

RtfState boldState()
{
    RtfState state;
    state.bold = true;
    return state;
}

// The style of the first occurrence of a word in the styled text.
TextStyle styleOfWord(const StyledText& styled, const QString& word)
{
    // The word has to occur in the text. Only the style of its first character is looked at, so a
    // word whose formatting changes halfway still counts by its start.
    const qsizetype at = styled.Text().indexOf(word);
    Q_ASSERT(at >= 0);
    return styled.styleAt(int(at));
}

// Drops the outcome of the parse, so callers judge only the text and styles. The result is a copy,
// because the receiver ends with this function.
StyledText read(const QByteArray& rtf)
{
    RtfStyledText target;
    RtfParser().Parse(rtf, target);
    return target.styledText();
}

} // namespace

void RtfStyledTextTest::runsFollowStates()
{
    RtfStyledText target;
    QVERIFY(target.Preprocess());
    target.Write("Ab");
    target.SetState(boldState());
    // The same state again with no text between must not leave an empty run behind: "Ab" and "c"
    // give exactly two runs.
    target.SetState(boldState());
    target.Write("c");
    QVERIFY(target.Postprocess());
    const StyledText& styled = target.styledText();
    QCOMPARE(styled.Text(), QString("Abc"));
    QCOMPARE(styled.StyleRunCount(), 2);
    QCOMPARE(styled.styleRun(0).style, TextStyle()); // before any state: the field's default
    QVERIFY(styled.styleRun(1).style.bold);

    // Sizes drop their fraction; "System" is the default font.
    RtfState state;
    state.textsize = 10.5;
    state.font = "DejaVu Serif";
    state.foregroundcolor = QColor(10, 20, 30);
    const TextStyle style = RtfStyledText::styleOf(state);
    QCOMPARE(style.size, 10.0);
    QCOMPARE(style.font, QString("DejaVu Serif"));
    QCOMPARE(style.color, QColor(10, 20, 30));
    QVERIFY(RtfStyledText::styleOf(RtfState()).font.isEmpty());
    // Below one point the dropped fraction leaves nothing: 0.5 becomes 0.
    state.textsize = 0.5;
    QCOMPARE(RtfStyledText::styleOf(state).size, 0.0);
}

void RtfStyledTextTest::capitalsAndSmallCapitals()
{
    // \fs counts half points, so \fs24 is 12 points. Small capitals turn the letters into capitals
    // in the text itself, and only those that were lower case shrink: "s" at index 0 gets 10
    // points, "C" at index 6 keeps 12.
    const StyledText small = read("{\\rtf1\\fs24\\smcaps small Caps 9}");
    QCOMPARE(small.Text(), QString("SMALL CAPS 9"));
    QCOMPARE(small.styleAt(0).size, 10.0);
    QCOMPARE(small.styleAt(5).size, 12.0); // the blank
    QCOMPARE(small.styleAt(6).size, 12.0); // the capital C
    QCOMPARE(small.styleAt(7).size, 10.0);
    QCOMPARE(small.styleAt(11).size, 12.0); // the digit

    // With both switched on, small capitals still decide the size: \fs20 is 10 points and the
    // letters come out at 8.
    const StyledText both = read("{\\rtf1\\fs20\\caps\\smcaps ab}");
    QCOMPARE(both.Text(), QString("AB"));
    QCOMPARE(both.styleAt(0).size, 8.0);

    // \caps0 holds only inside its group, and text read while it holds keeps its own case.
    QCOMPARE(read("{\\rtf1\\caps upper {\\caps0 lower}}").Text(), QString("UPPER lower"));
}

void RtfStyledTextTest::paragraphAlignment()
{
    // Five paragraphs, indexed from 0. The second has no alignment word and inherits \qc. The
    // fourth follows a right-aligned one without \pard, so its \qj has to replace \qr, and
    // justified text is kept as left-aligned.
    const StyledText styled = read(
        "{\\rtf1\\qc centred\\par next\\par\\pard\\qr right\\par\\qj justified\\par\\pard left}");
    QCOMPARE(styled.alignment(0), Qt::AlignHCenter);
    QCOMPARE(styled.alignment(1), Qt::AlignHCenter); // paragraph formatting lasts until \pard
    QCOMPARE(styled.alignment(2), Qt::AlignRight);
    QCOMPARE(styled.alignment(3), Qt::AlignLeft);
    QCOMPARE(styled.alignment(4), Qt::AlignLeft);
}

void RtfStyledTextTest::exportReplaysRuns()
{
    RtfStyledText source;
    // \b is never switched off here, so "centred" is bold too. The third state in the export
    // therefore comes from the change of alignment alone.
    RtfParser().Parse("{\\rtf1 plain \\b bold\\par\\qc centred}", source);
    RtfRecorder recorder;
    source.Export(recorder);
    QCOMPARE(recorder.text, QString("plain bold\rcentred"));
    QCOMPARE(recorder.stateCalls, 3); // at the start, at "bold", at the centred paragraph
    QVERIFY(!recorder.states.at(0).bold);
    QVERIFY(recorder.states.at(6).bold);
    // The text puts "plain " at 0 to 5, "bold" at 6 to 9, the paragraph break at 10 and "centred"
    // from 11. A state holds alignment as a number of its own, 2 for centred, not as a Qt flag.
    QCOMPARE(recorder.states.at(11).alignment, 2);

    // Our own reader reads the replay back equal.
    RtfStyledText copy;
    source.Export(copy);
    QCOMPARE(copy.styledText(), source.styledText());

    // With no text at all the receiver still gets the full sequence, including one state, so it
    // can rely on having been started and finished.
    RtfStyledText empty;
    RtfRecorder emptyRecorder;
    empty.Export(emptyRecorder);
    QCOMPARE(emptyRecorder.preprocessCalls, 1);
    QCOMPARE(emptyRecorder.stateCalls, 1);
    QCOMPARE(emptyRecorder.postprocessCalls, 1);

    // A receiver that returns false from Preprocess gets no state.
    RtfRecorder refusing;
    refusing.acceptPreprocess = false;
    source.Export(refusing);
    QCOMPARE(refusing.stateCalls, 0);
}

void RtfStyledTextTest::filesOfOtherWriters_data()
{
    // Each row holds a fixture, its whole expected text, and words to look up. The first three
    // lists name words that must carry that attribute; words under plain must carry none of the
    // three. An empty list checks nothing. Since the lookup takes the first occurrence and heeds
    // case, a word must not appear earlier in the text with other formatting.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("bold");
    QTest::addColumn<QStringList>("italic");
    QTest::addColumn<QStringList>("underline");
    QTest::addColumn<QStringList>("plain");
    QTest::newRow("office suite")
        << "libreoffice.rtf"
        << QString("Chapter One\rPlain and bold and italic and underlined and red text — a café.\r")
        << QStringList{"bold"} << QStringList{"italic"} << QStringList{"underlined"}
        << QStringList{"Plain", "red"};
    QTest::newRow("system editor with uc0")
        << "textedit.rtf"
        << QString("She said “Hello” and — left.\r\rBold blue\rCafé naïve – done.")
        << QStringList{"Bold"} << QStringList() << QStringList() << QStringList{"blue", "Café"};
    QTest::newRow("document converter")
        << "pandoc.rtf"
        << QString("Title\rSome emphasis and strong text with “quotes” and a link.\r")
        << QStringList{"Title", "strong"} << QStringList{"emphasis"} << QStringList{"link"}
        << QStringList{"Some", "quotes"};
    QTest::newRow("word processor with lists")
        << "abiword.rtf" << QString("Heading\rBody with bold word.\r")
        << QStringList{"Heading", "bold"} << QStringList() << QStringList()
        << QStringList{"Body", "word"};
    // The list item's marker is part of the expected text, as "· " before "Item".
    QTest::newRow("office word processor")
        << "wordprocessor.rtf"
        << QString("He said “yes” and meant it. See the site.\r· Item\rName Value \rEnd.\r")
        << QStringList{"meant"} << QStringList{"Item"} << QStringList{"the site"}
        << QStringList{"He", "yes", "it.", "Name", "End"};
    QTest::newRow("Mac Japanese") << "macjapanese.rtf"
                                  << QString("Café 日本語の文章。\rソフト © 2006") << QStringList()
                                  << QStringList() << QStringList() << QStringList{"Café", "2006"};
    QTest::newRow("font code page")
        << "cpg65001.rtf" << QString("Plain café, then 日本 — Мир and back…\r") << QStringList()
        << QStringList() << QStringList() << QStringList{"Plain", "Мир"};
    QTest::newRow("cyrillic code page")
        << "cp1251.rtf" << QString("Привет, мир!\rДа.\r") << QStringList{"мир"} << QStringList()
        << QStringList() << QStringList{"Привет", "Да"};
}

void RtfStyledTextTest::filesOfOtherWriters()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QStringList, bold);
    QFETCH(QStringList, italic);
    QFETCH(QStringList, underline);
    QFETCH(QStringList, plain);
    RtfStyledText target;
    // QUILLET_FIXTURES has to be a string literal, because it is joined to "/foreign/" at compile
    // time. The message is compared before the text, so an import that has something to report
    // fails with its own words.
    const QString message =
        RtfImport::importFile(QStringLiteral(QUILLET_FIXTURES "/foreign/") + file, target).message;
    QCOMPARE(message, QString());
    const StyledText& styled = target.styledText();
    QCOMPARE(styled.Text(), text);
    for (const QString& word : bold)
        QVERIFY2(styleOfWord(styled, word).bold, qPrintable(word));
    for (const QString& word : italic)
        QVERIFY2(styleOfWord(styled, word).italic, qPrintable(word));
    for (const QString& word : underline)
        QVERIFY2(styleOfWord(styled, word).underline, qPrintable(word));
    for (const QString& word : plain) {
        const TextStyle style = styleOfWord(styled, word);
        QVERIFY2(!style.bold && !style.italic && !style.underline, qPrintable(word));
    }
}

void RtfStyledTextTest::importFileReportsDamage()
{
    // The lone semicolon at the start of the colour table is entry 0, the automatic colour, so
    // \cf1 picks the first colour that is spelled out.
    const StyledText colours = read("{\\rtf1{\\colortbl;\\red201\\green33\\blue30;}\\cf1 red}");
    QCOMPARE(colours.styleAt(0).color, QColor(201, 33, 30));

    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.rtf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Both groups are left open at the end of the file. The import must still say that it opened
    // the file, report the damage and hand over the text read so far.
    file.write("{\\rtf1\\ansi {\\b kept text");
    // Closing writes out the buffered bytes; the import opens the file anew by its path and would
    // otherwise miss them.
    file.close();
    RtfStyledText target;
    const RtfImport::Result damaged = RtfImport::importFile(path, target);
    QVERIFY(damaged.opened);
    QVERIFY(!damaged.message.isEmpty());
    QCOMPARE(target.Text(), QString("kept text"));
    // A code page no codec reads is named in the import's note.
    const QString arabic = dir.filePath("arabic.rtf");
    QFile arabicFile(arabic);
    QVERIFY(arabicFile.open(QIODevice::WriteOnly));
    arabicFile.write("{\\rtf1\\mac\\ansicpg10004 title \\'c7}");
    arabicFile.close();
    // The receiver still holds "kept text" from the import before. The new text has to replace it,
    // and the byte \'c7 that cannot be decoded becomes U+FFFD instead of vanishing.
    const RtfImport::Result unread = RtfImport::importFile(arabic, target);
    QVERIFY2(unread.message.contains("(Mac Arabic, code page 10004)"), qPrintable(unread.message));
    QCOMPARE(target.Text(), QString("title \uFFFD"));
    // A file that cannot be opened differs from a damaged one by the opened flag; both carry a
    // message.
    const RtfImport::Result missing = RtfImport::importFile(dir.filePath("missing.rtf"), target);
    QVERIFY(!missing.opened);
    QVERIFY(!missing.message.isEmpty());
    // The name test ignores case and also accepts the ending rtfd.
    QVERIFY(RtfImport::isRtfName("Notes.RTF"));
    QVERIFY(RtfImport::isRtfName("Notes.rtfd"));
    QVERIFY(!RtfImport::isRtfName("Notes.txt"));
}

// What an edit field shows of an import and hands on again keeps the
// attributes a plain text document has no place for.
void RtfStyledTextTest::fieldKeepsOutlineShadowAndSpacing()
{
    EditField field;
    // \expnd counts quarter points, so \expnd6 is 1.5 points and \expnd-2 is half a point
    // narrower. The field keeps these as the steps 1 and -1, and the exact widths are lost.
    field.setStyledText(read("{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}"
                             "plain {\\outl\\cf1 hollow} {\\shad shadow} {\\expnd6 wide}"
                             " {\\expnd-2 narrow}}"));
    const StyledText styled = field.styledText();
    const auto at = [&](const char* word) { return styleOfWord(styled, word); };
    QVERIFY(!at("plain").outline && !at("plain").shadow && at("plain").spacing == 0);
    QVERIFY(at("hollow").outline);
    QCOMPARE(at("hollow").color, QColor(0, 0, 255));
    QVERIFY(at("shadow").shadow && !at("shadow").outline);
    QCOMPARE(at("wide").spacing, 1);
    QCOMPARE(at("narrow").spacing, -1);

    // Export hands the attributes on as a state: spacing as 3 or -3 points.
    RtfStyledText source;
    source.setStyledText(styled);
    RtfRecorder recorder;
    source.Export(recorder);
    // The recorder stores one state per character, so the position of a word in its text is also
    // the index of its state.
    const auto state = [&](const char* word) {
        return recorder.states.at(recorder.text.indexOf(word));
    };
    QVERIFY(state("hollow").outline);
    QVERIFY(state("shadow").shadow);
    QCOMPARE(state("wide").expanded, 3.0);
    QCOMPARE(state("narrow").expanded, -3.0);
    QCOMPARE(state("plain").expanded, 0.0);
}

// The test class is declared in this .cpp with Q_OBJECT, so the generated .moc has to be included
// after it; without that the program does not link.
QTEST_MAIN(RtfStyledTextTest)
#include "RtfStyledTextTest.moc"
