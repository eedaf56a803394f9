/*
 * Checks the RTF writer in two ways: against the exact characters it should produce, and by
 * reading its output back with RtfParser. The font and colour tables are tried alone first, then
 * as the exporter fills them from the runs of a StyledText. Runs refer to the tables by index, so
 * the numbering the tables hand out must agree with the order in which they are written.
 */
#include "foreign/RTFexporter.h"
#include "foreign/RtfColor.h"
#include "foreign/RtfFont.h"
#include "foreign/RtfParser.h"
#include "foreign/RtfStyledText.h"
#include "framework/StyledText.h"

#include <QFontDatabase>
#include <QtTest>

class RtfWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void writesTables();
    void writesTablesAndRuns();
    void escapes_data();
    void escapes();
    void balancedWithoutRuns();
    void readsBackEqual();
};

namespace {

TextStyle style(const QString& font, double size, QColor color = Qt::black)
{
    TextStyle s;
    s.font = font;
    s.size = size;
    s.color = color;
    return s;
}

// The run lines: everything after the page-setup line.
QString body(const QString& rtf)
{
    // The marker is 11 characters long. The runs begin with \pard\ql and put \plain inside their
    // group, so the first match is the page-setup line.
    return rtf.mid(rtf.indexOf("\\pard\\plain") + 11);
}

} // namespace

void RtfWriterTest::writesTables()
{
    RtfFont fonts;
    QCOMPARE(fonts.getstring(), QString("{\\fonttbl}"));
    // Ids count from 1 in the order of adding, and braces and backslashes in a name are escaped so
    // they cannot end the table early. A lookup ignores case and gives 0 for a font that was not
    // added.
    for (const char* name : {"Times", "Monaco", "helvetica", "Courier", "A{b}\\c"})
        fonts.addfont(name);
    QCOMPARE(fonts.getstring(), QString("{\\fonttbl{\\f1\\froman Times;}{\\f2\\fnil Monaco;}"
                                        "{\\f3\\fswiss helvetica;}{\\f4\\fmodern Courier;}"
                                        "{\\f5\\fnil A\\{b\\}\\\\c;}}"));
    QCOMPARE(fonts.getid("MONACO"), 2);
    QCOMPARE(fonts.getid("Geneva"), 0);

    RtfColor colors;
    QCOMPARE(colors.getstring(), QString("{\\colortbl;}"));
    // The placeholder black at index 0 is never found or written.
    QCOMPARE(colors.getid(Qt::black), 0);
    colors.addcolor(QColor(255, 0, 0));
    colors.addcolor(Qt::black);
    // Adding does not look for an equal entry: red is written twice, and the lookup returns the
    // first of them, 1.
    colors.addcolor(QColor(255, 0, 0));
    QCOMPARE(colors.getid(QColor(255, 0, 0)), 1);
    QCOMPARE(colors.getid(Qt::black), 2);
    QCOMPARE(colors.getstring(),
             QString("{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue0;"
                     "\\red255\\green0\\blue0;}"));
}

void RtfWriterTest::writesTablesAndRuns()
{
    StyledText styled;
    TextStyle bold = style("B", 12, QColor(255, 0, 0));
    bold.bold = bold.italic = bold.underline = true;
    styled.appendRun("one ", style("A", 12));
    styled.appendRun("two ", bold);
    // Font A and black come back in the third run, and the exporter reuses their entries: the
    // tables list each once and the run refers to \f1 and \cf1. Its 10.5 points become \fs21.
    styled.appendRun("three", style("A", 10.5, Qt::black));
    const QString rtf = RTFexporter::convertToRTF(styled);
    QVERIFY(rtf.startsWith("{\\rtf0\\mac\\deff21{\\fonttbl{\\f1\\fnil A;}{\\f2\\fnil B;}}\r"
                           "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r"
                           "{\\stylesheet{\\sbasedon222\\snext Normal;}}\r"));
    // Sizes are written as they are; the colours count from 1, after the
    // automatic colour.
    QCOMPARE(body(rtf), QString("\\pard\\ql{\\plain\\f1\\fs24\\cf1 one }\r"
                                "\\pard\\ql{\\plain\\f2\\fs24\\cf2\\b\\i\\ul two }\r"
                                "\\pard\\ql{\\plain\\f1\\fs21\\cf1 three\r}}"));
    // None of the texts contains a brace, which would be counted here even when escaped.
    QCOMPARE(rtf.count('{'), rtf.count('}'));
}

void RtfWriterTest::escapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    // A carriage return with a line feed is one break, not two. The blank after \par ends the
    // control word and is not text.
    QTest::newRow("paragraph breaks")
        << QString("a\rb\nc\r\nd\u2029e") << QString("a\\par b\\par c\\par d\\par e");
    QTest::newRow("specials") << QString("\\{}\t") << QString("\\\\\\{\\}\t");
    QTest::newRow("mac roman") << QString("á€") << QString("\\'87\\'db");
    QTest::newRow("outside mac roman") << QString("Ж가") << QString("\\u1046\\'3f\\u-21504\\'3f");
    // The character is written as its two surrogates, D83D and DE00, each with its own fallback.
    QTest::newRow("beyond 16 bits")
        << QString::fromUcs4(U"\U0001F600", 1) << QString("\\u-10179\\'3f\\u-8704\\'3f");
}

void RtfWriterTest::escapes()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    const QString rtf = RTFexporter::convertToRTF(StyledText(text, style("A", 12)));
    QCOMPARE(body(rtf), "\\pard\\ql{\\plain\\f1\\fs24\\cf1 " + written + "\r}}");
}

void RtfWriterTest::balancedWithoutRuns()
{
    const QString rtf = RTFexporter::convertToRTF(StyledText());
    QCOMPARE(rtf.count('{'), rtf.count('}'));
    RtfStyledText target;
    QCOMPARE(RtfParser().Parse(rtf.toLatin1(), target), RtfParser::Outcome::Complete);
    QVERIFY(target.Text().isEmpty());
}

void RtfWriterTest::readsBackEqual()
{
    // With no fonts installed value(0) gives an empty name, which means the default font.
    const QString installed = QFontDatabase::families().value(0);
    StyledText styled;
    // All sizes here are whole and spacing is 1 or -1, because the reader keeps nothing finer; a
    // run of 10.5 points would come back as 10.
    TextStyle emphasis = style(installed, 14, QColor(0, 0, 200));
    emphasis.italic = true;
    TextStyle strong = style(QString(), 9);
    strong.bold = strong.underline = true;
    TextStyle hollow = style(QString(), 12, QColor(0, 128, 0));
    hollow.outline = hollow.shadow = true;
    hollow.spacing = 1;
    TextStyle narrow = style(installed, 12);
    narrow.spacing = -1;
    styled.appendRun("Plain café\r", style(QString(), 12));
    styled.appendRun("emphasis Жук ", emphasis);
    styled.appendRun("{strong} \\ 😀", strong);
    styled.appendRun(" hollow", hollow);
    styled.appendRun(" narrow", narrow);
    styled.appendRun(" end", style(QString(), 12, QColor(1, 2, 3)));

    RtfStyledText target;
    const QString rtf = RTFexporter::convertToRTF(styled);
    QCOMPARE(RtfParser().Parse(rtf.toLatin1(), target), RtfParser::Outcome::Complete);
    QCOMPARE(target.styledText().Text(), styled.Text());
    // Neighbouring runs differ in style, so none can merge and the lists must match one for one.
    QCOMPARE(target.styledText().runs(), styled.runs());
}

// QFontDatabase needs a GUI application, which QTEST_MAIN sets up.
QTEST_MAIN(RtfWriterTest)
#include "RtfWriterTest.moc"
