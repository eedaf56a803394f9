/*
 * Feeds short RTF byte strings to the reader and compares what comes out. The low-level tests put
 * an RtfInput straight into the control word, label, font table or colour table code, and check
 * the result and where the input stopped. The others go through parse(), which runs an RtfParser
 * into an RtfRecorder holding the text, a state for each text position and call counts. Expected
 * values therefore fix both the text produced and the formatting in force at each tested
 * character.
 */
#include "RtfRecorder.h"

#include "foreign/RtfColor.h"
#include "foreign/RtfFont.h"
#include "foreign/RtfInput.h"
#include "foreign/RtfModule.h"
#include "foreign/RtfParser.h"
#include "settings/GlobalsModuleSettings.h"

#include <QFontDatabase>
#include <QProgressBar>
#include <QtTest>

using Outcome = RtfParser::Outcome;

// A slot ending in _data fills the table for the slot it is named after, which Qt Test then runs
// once per row.
class RtfReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void controlWords_data();
    void controlWords();
    void labelsAndSkippedGroups();
    void textAndGroups();
    void unicodeFallbacks_data();
    void unicodeFallbacks();
    void codePages_data();
    void codePages();
    void unreadableCodePagesAreNamed();
    void fontTable();
    void colourTable();
    void destinations();
    void characterFormatting();
    void stylesheets();
    void styleCyclesEnd();
    void longStyleChains();
    void controlCharactersDropped_data();
    void controlCharactersDropped();
    void damagedStreams();
    void hostileCounts();
    void progressOnShortAndLongStreams();
};

namespace {

// Returns what the receiver got. Pass a parser to ask it afterwards about fonts, styles or
// encodings; otherwise a local one is used and gone on return. Outcome is optional too, since many
// tests look just at the text.
RtfRecorder parse(const QByteArray& rtf, Outcome* outcome = nullptr, RtfParser* parser = nullptr)
{
    RtfRecorder recorder;
    RtfParser local;
    RtfParser& p = parser ? *parser : local;
    const Outcome result = p.Parse(rtf, recorder);
    if (outcome)
        *outcome = result;
    return recorder;
}

} // namespace

void RtfReaderTest::controlWords_data()
{
    QTest::addColumn<QByteArray>("input"); // after the backslash
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QByteArray>("rest");
    // One space after a word belongs to the word and is swallowed; other delimiters are given
    // back, as the next row shows.
    QTest::newRow("space delimiter consumed")
        << QByteArray("fs24 x") << QByteArray("fs") << 24 << QByteArray("x");
    // A word without a number reads as parameter 1, which is how \b alone can mean the same as
    // \b1.
    QTest::newRow("backslash given back")
        << QByteArray("par\\b") << QByteArray("par") << 1 << QByteArray("\\b");
    QTest::newRow("negative") << QByteArray("li-360;") << QByteArray("li") << -360
                              << QByteArray(";");
    // A minus after the first digit ends the number, but the characters up to the delimiter are
    // still consumed.
    QTest::newRow("minus inside digits")
        << QByteArray("x12-4 ") << QByteArray("x") << 12 << QByteArray("");
    QTest::newRow("lone minus") << QByteArray("b-x") << QByteArray("b") << 0 << QByteArray("x");
    QTest::newRow("zero") << QByteArray("b0") << QByteArray("b") << 0 << QByteArray("");
    // The two hex digits become the parameter: e9 is 14 * 16 + 9 = 233.
    QTest::newRow("hex escape") << QByteArray("'e9z") << QByteArray("'") << 233 << QByteArray("z");
    // The z is used up although it is no digit, so reading goes on at q.
    QTest::newRow("hex escape stops at non-digit")
        << QByteArray("'4zq") << QByteArray("'") << 4 << QByteArray("q");
    // The parameter is still the 77 it held before the call: a symbol does not set it.
    QTest::newRow("symbol keeps parameter")
        << QByteArray("{x") << QByteArray("{") << 77 << QByteArray("x");
    QTest::newRow("symbol line end")
        << QByteArray("\nx") << QByteArray("\n") << 77 << QByteArray("x");
    QTest::newRow("ends in word") << QByteArray("par") << QByteArray("par") << 1 << QByteArray("");
    // Digits past the int range stop at the largest int instead of wrapping round to a negative
    // size.
    QTest::newRow("saturates") << QByteArray("fs99999999999999 ") << QByteArray("fs") << 2147483647
                               << QByteArray("");
}

void RtfReaderTest::controlWords()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, word);
    QFETCH(int, parameter);
    QFETCH(QByteArray, rest);
    RtfInput in(input);
    QByteArray readWord;
    // A value that no row has as a parsed number, so an untouched parameter can be told from one
    // set to 0 or 1.
    int readParameter = 77;
    RtfModule::RtfParseCommand(in, readWord, readParameter);
    QCOMPARE(readWord, word);
    QCOMPARE(readParameter, parameter);
    // The position has to be exact, as the parser goes on reading from there.
    QCOMPARE(input.mid(in.position()), rest);
}

void RtfReaderTest::labelsAndSkippedGroups()
{
    // The semicolon ends the label and is consumed, while inner and trailing spaces stay part of
    // it.
    RtfInput label("Heading  two words ;}x");
    QCOMPARE(RtfModule::RtfParseLabel(label), QByteArray("Heading  two words "));
    QCOMPARE(label.read(), int('}'));

    RtfInput atBackslash("Name\\b");
    QCOMPARE(RtfModule::RtfParseLabel(atBackslash), QByteArray("Name"));
    // A backslash ends the label too but is left in the input, because it starts a control word
    // that still has to be read.
    QCOMPARE(atBackslash.read(), int('\\'));

    // Skipping starts after the opening brace. The nested group is counted, the escaped brace is
    // not, and the brace before z ends it.
    const QByteArray group("\\*\\word text {nested} \\{ more}z");
    RtfInput skip(group);
    QVERIFY(RtfModule::RtfIgnoreGroup(skip));
    QCOMPARE(group.mid(skip.position()), QByteArray("z"));

    // The four bytes }}{{ are data. Read as braces, the first would end the group too early.
    const QByteArray binary("\\bin4 }}{{}z");
    RtfInput bin(binary);
    QVERIFY(RtfModule::RtfIgnoreGroup(bin));
    QCOMPARE(binary.mid(bin.position()), QByteArray("z"));

    RtfInput open("{never closed");
    // Running out of input before the closing brace is reported as false.
    QVERIFY(!RtfModule::RtfIgnoreGroup(open));
}

void RtfReaderTest::textAndGroups()
{
    RtfParser parser;
    RtfRecorder r = parse("{\\rtf1\\ansi Hello}", nullptr, &parser);
    QCOMPARE(r.text, QString("Hello"));
    QCOMPARE(parser.rtfversion(), 1);
    QCOMPARE(r.preprocessCalls, 1);
    QCOMPARE(r.postprocessCalls, 1);

    // Line ends and code 3 in the text never arrive; a backslash before a
    // line end is a paragraph break; \tab is one space.
    r = parse("{\\rtf1 a\r\nb\x03"
              "c\\\nd\\tab e\\par f\\line g\\sect h}");
    // \line gives CR like \par, and \sect gives nothing. The literal above is split after \x03
    // because the c that follows is a hex digit and would join the escape.
    QCOMPARE(r.text, QString("abc\rd e\rf\rgh"));

    // The text after a group is in the state from before the group, also
    // when a destination inside it was skipped.
    r = parse("{\\rtf1 {\\b x{\\*\\y} z} w}");
    QCOMPARE(r.text, QString("x z w"));
    // The text is "x z w", so positions 0, 2 and 4 are the three letters.
    QVERIFY(r.states.at(0).bold);
    QVERIFY(r.states.at(2).bold);
    QVERIFY(!r.states.at(4).bold);

    // Every control word gives one state, listed or not, and so does a
    // closing brace that changes the state inside the document.
    r = parse("{\\rtf1\\b\\unknownword\\deftab720 x}");
    QCOMPARE(r.stateCalls, 4);
    r = parse("{\\rtf1{\\b x}{\\unknownword y}}");
    QCOMPARE(r.stateCalls, 4);

    // \bin data is skipped without touching the group stack.
    Outcome outcome;
    // The five bytes after the delimiting space are {}\}{ and leave b} to close the document
    // normally.
    r = parse("{\\rtf1 a\\bin5 {}\\}{b}", &outcome);
    QCOMPARE(r.text, QString("ab"));
    QCOMPARE(outcome, Outcome::Complete);

    RtfRecorder refusing;
    refusing.acceptPreprocess = false;
    RtfParser().Parse("{\\rtf1 text}", refusing);
    // A receiver that refuses in preprocess gets no text and no postprocess call.
    QCOMPARE(refusing.postprocessCalls, 0);
    QVERIFY(refusing.text.isEmpty());
}

void RtfReaderTest::unicodeFallbacks_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    const QString dash(QChar(0x2014));
    QTest::newRow("hex fallback") << QByteArray("{\\rtf1\\ansi \\u8212\\'97x}") << dash + "x";
    QTest::newRow("plain fallback") << QByteArray("{\\rtf1 \\u8212?x}") << dash + "x";
    QTest::newRow("uc0 keeps text") << QByteArray("{\\rtf1\\uc0 \\u8212 x}") << dash + "x";
    QTest::newRow("uc2") << QByteArray("{\\rtf1\\uc2\\u8212\\'81\\'40x}") << dash + "x";
    QTest::newRow("uc per group") << QByteArray("{\\rtf1{\\uc0\\u8212 a}\\u8212?b}")
                                  << dash + "a" + dash + "b";
    // Three characters are due but the group ends after one. The skipping must not run on past the
    // brace and eat the x.
    QTest::newRow("fallback ends at brace") << QByteArray("{\\rtf1\\uc3{\\u8212?}x}") << dash + "x";
    // Parameters are signed 16-bit, so codes from 0x8000 up are written negative: -3913 + 65536 =
    // 61623, which is 0xF0B7.
    QTest::newRow("negative") << QByteArray("{\\rtf1 \\u-3913?}") << QString(QChar(0xF0B7));
    // The halves arrive as two words, -10179 for 0xD83D and -8704 for 0xDE00, and must join into
    // one character although a fallback stands between them.
    QTest::newRow("surrogate pair")
        << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QString::fromUcs4(U"\U0001F600", 1);
}

void RtfReaderTest::unicodeFallbacks()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(parse(rtf).text, text);
}

void RtfReaderTest::codePages_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("ansi escape") << QByteArray("{\\rtf1\\ansi caf\\'e9}") << QString("café");
    QTest::newRow("ansi raw byte") << QByteArray("{\\rtf1\\ansi caf\xe9}") << QString("café");
    QTest::newRow("mac escape") << QByteArray("{\\rtf1\\mac \\'87}") << QString("á");
    // Without a character set word the bytes are taken as Mac Roman.
    QTest::newRow("mac by default") << QByteArray("{\\rtf1 \\'87}") << QString("á");
    QTest::newRow("ansicpg1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cc\xe8\xf0}")
                                 << QString("Мир");
    QTest::newRow("DOS code page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg437 \\'e9}") << QString("Θ");
    QTest::newRow("double-byte") << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'82\\'a2}")
                                 << QString("あい");
    // The second byte of a pair may be a plain character: 83 and the letter A (41) make one kana.
    // It may also be 5c, the code of a backslash, which must not start a control word here.
    QTest::newRow("trail byte as text")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'83A\\'83\\'5c}") << QString("アソ");
    // \par comes before the second byte, so the pending first byte is shown as lost ahead of the
    // paragraph break rather than joined to the a after it.
    QTest::newRow("lead byte cut off")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\par a}") << QString("\uFFFD\ra");
    QTest::newRow("uc2 skips a double-byte fallback")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932\\uc2 \\u26085\\'93\\'fa\\'96\\'7b}")
        << QString("日本");
    QTest::newRow("UTF-8 code page, raw bytes")
        << QByteArray("{\\rtf1\\ansi\\ansicpg65001 caf\xc3\xa9 \\'e2\\'80\\'94}")
        << QString("café —");
    QTest::newRow("font code page over its charset")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0\\cpg65001 A;}}\\f0 \\'e6\\'97\\'a5}")
        << QString("日");
    // Charset 77 reads 8e as é. In charset 78 the pair 93 fa is one character, while a0, fd, fe
    // and ff are single ones.
    QTest::newRow("Mac Japanese")
        << QByteArray("{\\rtf1\\mac\\ansicpg10001{\\fonttbl\\f0\\fcharset77 A;\\f1\\fcharset78 B;}"
                      "\\f0 \\'8e\\f1 \\'93\\'fa\\'a0\\'fd\\'fe\\'ff}")
        << QString("é日\u00A0©™…");
    QTest::newRow("Mac Cyrillic charset")
        << QByteArray("{\\rtf1\\mac{\\fonttbl{\\f0\\fcharset89 A;}}\\f0 \\'8c\\'e8\\'f0}")
        << QString("Мир");
    QTest::newRow("Mac Icelandic")
        << QByteArray("{\\rtf1\\mac\\ansicpg10079 \\'dc\\'dd\\'de\\'df\\'a1}") << QString("ÐðÞþ°");
    // The impossible number is passed over and the text is read as with \ansi alone.
    QTest::newRow("no code page has that number")
        << QByteArray("{\\rtf1\\ansi\\ansicpg2147483647 \\'e9}") << QString("é");
    QTest::newRow("Johab") << QByteArray("{\\rtf1\\ansi\\ansicpg1361 \\'88\\'61}") << QString("가");
    // \f1 has a charset of its own and reads e9 as é; \f0 has none, so cc falls back to code page
    // 1251.
    QTest::newRow("font without charset is in the document's code page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 A;}{\\f1\\fcharset0 B;}}"
                      "\\f1 \\'e9\\f0 \\'cc}")
        << QString("éМ");
    // No \f occurs in the text, so the charset must come from the font that \deff names.
    QTest::newRow("default font's charset")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset204 A;}}\\'cc}")
        << QString("М");
    // Font 5 has no entry, so \mac still decides, not the charset of the one font that is listed.
    QTest::newRow("default font not in the table")
        << QByteArray("{\\rtf1\\mac\\deff5{\\fonttbl{\\f0\\fcharset0 A;}}\\'87}") << QString("á");
    QTest::newRow("font charset")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset204 B;}}"
                      "\\f1 \\'cc\\f0 \\'e9}")
        << QString("Мé");
    QTest::newRow("charset 0 overrides mac")
        << QByteArray("{\\rtf1\\mac{\\fonttbl{\\f0\\fcharset0 A;}}\\f0 \\'e9}") << QString("é");
}

void RtfReaderTest::codePages()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(parse(rtf).text, text);
}

void RtfReaderTest::unreadableCodePagesAreNamed()
{
    // Text around the characters no codec reads stays; those show as lost.
    RtfParser parser;
    const RtfRecorder r = parse("{\\rtf1\\mac\\ansicpg10004 Arabic \\'c7\\'e1, unknown "
                                "\\ansicpg12345 \\'e9, again \\ansicpg1252 \\'e9}",
                                nullptr, &parser);
    // Each unreadable byte gives one replacement character, and a later \ansicpg takes effect from
    // where it stands.
    QCOMPARE(r.text, QString("Arabic \uFFFD\uFFFD, unknown \uFFFD, again é"));
    const QString message = parser.encodingMessage();
    QVERIFY2(message.contains("(Mac Arabic, code page 10004; code page 12345)"),
             qPrintable(message));

    // A code page named but never needed is nothing to tell.
    RtfParser unused;
    QCOMPARE(parse("{\\rtf1\\mac\\ansicpg10004 plain \\u1575?}", nullptr, &unused).text,
             QString("plain \u0627"));
    QCOMPARE(unused.encodingMessage(), QString());
}

void RtfReaderTest::fontTable()
{
    // The input starts inside the table's group, and parse() consumes the brace that closes it,
    // leaving x.
    RtfInput grouped("{\\f0\\froman\\fcharset0 Times;}{\\f1\\fswiss Helvetica;}}x");
    RtfFont fonts;
    QVERIFY(fonts.parse(grouped));
    QCOMPARE(grouped.read(), int('x'));
    QCOMPARE(fonts.count(), 2);
    // id, family, charset and name take the place in the table, counted from 1, while getcharset
    // and getfont take the number used in \f.
    QCOMPARE(fonts.id(1), 0);
    QCOMPARE(fonts.family(1), QByteArray("froman"));
    QCOMPARE(fonts.charset(1), 0);
    QCOMPARE(fonts.name(1), QString("Times"));
    QCOMPARE(fonts.charset(2), -1);
    // -1 means a listed font without a charset; a font number that is not listed gives 0.
    QCOMPARE(fonts.getcharset(1), -1);
    QCOMPARE(fonts.getcharset(7), 0);

    // Entries may also stand without groups of their own; then the semicolon ends one and the next
    // \f starts another.
    RtfInput flat("\\f0\\fnil\\fcharset77 Monaco;\\f3{\\*\\panose 0203}\\fswiss Arial;}");
    RtfFont flatFonts;
    QVERIFY(flatFonts.parse(flat));
    QCOMPARE(flatFonts.count(), 2);
    QCOMPARE(flatFonts.charset(1), 77);
    QCOMPARE(flatFonts.name(2), QString("Arial"));

    // A name keeps its pieces around a skipped group and an escape; text
    // between entry groups names no entry.
    RtfInput pieces("{\\f3\\froman Liberation Serif{\\*\\falt Times New Roman};} "
                    "{\\f4 Caf\\'e9 Sans;}}");
    RtfFont pieceFonts;
    QVERIFY(pieceFonts.parse(pieces));
    QCOMPARE(pieceFonts.name(1), QString("Liberation Serif"));
    QCOMPARE(pieceFonts.name(2), QString("Café Sans"));

    // Binary data inside a table is skipped whole, braces and all.
    RtfInput binary("{\\f0\\bin2 }}Times;}{\\f1 Arial;}}x");
    RtfFont binaryFonts;
    QVERIFY(binaryFonts.parse(binary));
    QCOMPARE(binaryFonts.count(), 2);
    QCOMPARE(binaryFonts.name(1), QString("Times"));
    QCOMPARE(binary.read(), int('x'));

    RtfInput cut("{\\f0 Times;}{\\f1 Hel");
    // A table that ends before its closing brace fails, even though its first entry was complete.
    QVERIFY(!RtfFont().parse(cut));

    // Installed names are kept as spelled; others fall back by family, and
    // "System" (the default font) when neither is there.
    const QString installed = QFontDatabase::families().value(0);
    // The case below needs a real family name, so a system without fonts fails here with a clear
    // cause.
    QVERIFY(!installed.isEmpty());
    const QByteArray table = "{\\f1\\fnil " + installed.toUpper().toLatin1() +
                             ";}{\\f1\\fnil Other;}{\\f2\\fdecor Nowhere Font;}"
                             "{\\f3\\froman Nowhere Font;}}";
    RtfInput resolve(table);
    RtfFont resolved;
    QVERIFY(resolved.parse(resolve));
    // The number 1 is listed twice and the first entry wins. Its name is found although the case
    // differs, and comes back as the document spells it.
    QCOMPARE(resolved.getfont(1), installed.toUpper());
    QCOMPARE(resolved.getfont(2), QString("System"));
    // The expected name depends on whether the application has registered a substitute for Times.
    QCOMPARE(resolved.getfont(3),
             QFont::substitutes("Times").isEmpty() ? QString("System") : QString("Times"));
    QCOMPARE(resolved.getfont(9), QString("System"));
}

void RtfReaderTest::colourTable()
{
    RtfInput standard(";\\red255\\green0\\blue0;\\red0\\green0\\blue255;}");
    RtfColor colours;
    QVERIFY(colours.parse(standard));
    // The empty entry before the first semicolon counts as well, which makes three.
    QCOMPARE(colours.count(), 3);
    QCOMPARE(colours.getcolor(1), QColor(255, 0, 0));
    QCOMPARE(colours.getcolor(2), QColor(0, 0, 255));
    // With three entries numbered from 0, number 3 is one past the end and still gives the last
    // colour; from 4 on black is expected, as for 0.
    QCOMPARE(colours.getcolor(3), QColor(0, 0, 255));
    QCOMPARE(colours.getcolor(0), QColor(0, 0, 0));
    QCOMPARE(colours.getcolor(4), QColor(0, 0, 0));

    // Without the automatic entry the first colour is number 1 too; missing
    // components are inherited; out-of-range components are clamped.
    RtfInput odd("\\red255\\green0\\blue0;\\green300;}");
    RtfColor oddColours;
    QVERIFY(oddColours.parse(odd));
    // Number 1 is the second entry: red 255 carries over from the entry before it and green 300 is
    // cut to 255, giving yellow.
    QCOMPARE(oddColours.getcolor(1), QColor(255, 255, 0));
    RtfInput binary("\\red255\\bin1 ;\\green255;}");
    RtfColor binaryColours;
    QVERIFY(binaryColours.parse(binary));
    QCOMPARE(binaryColours.getcolor(1), QColor(255, 255, 0));

    Outcome outcome;
    RtfRecorder r =
        parse("{\\rtf1 \\cf1 a{\\colortbl;\\red0\\green128\\blue0;}\\cf1 b\\cf0 c}", &outcome);
    QCOMPARE(outcome, Outcome::Complete);
    // The first \cf1 comes before the table, so it finds no colour and the text stays black. The
    // same word after the table gives green.
    QCOMPARE(r.states.at(0).foregroundcolor, QColor(0, 0, 0));
    QCOMPARE(r.states.at(1).foregroundcolor, QColor(0, 128, 0));
    QCOMPARE(r.states.at(2).foregroundcolor, QColor(0, 0, 0));
}

void RtfReaderTest::destinations()
{
    // Hidden destinations leave no text; a field leaves its shown result.
    const QByteArray rtf = "{\\rtf1{\\info{\\title T}}{\\*\\generator G;}{\\header H}"
                           "{\\pict\\pngblip 89504e47}{\\pict\\macpict 00ff}"
                           "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt shown}} "
                           "{\\xe index}body}";
    RtfRecorder r = parse(rtf);
    QCOMPARE(r.text, QString("shown body"));

    // The time field is the short time, without seconds whatever the locale.
    const QString before = GlobalsModule::returnDateOrTime(4);
    r = parse("{\\rtf1\\chtime}");
    // The minute may change between the first clock reading and the parse, so the time before or
    // after is accepted.
    QVERIFY2(r.text == before || r.text == GlobalsModule::returnDateOrTime(4), qPrintable(r.text));

    // \deff before the table sets the default font for the text after it.
    RtfParser parser;
    r = parse("{\\rtf1\\deff1{\\fonttbl{\\f0\\fnil System;}{\\f1\\fnil Nowhere;}}x}", nullptr,
              &parser);
    QCOMPARE(parser.defaultfontid(), 1);
    QVERIFY(parser.fonttable());
    // Font 1 is not installed and has family fnil, for which the fallback is Geneva if a
    // substitute is registered, else System.
    QCOMPARE(r.states.at(0).font,
             QFont::substitutes("Geneva").isEmpty() ? QString("System") : QString("Geneva"));

    // A font table that never closes is dropped, and \f changes nothing.
    r = parse("{\\rtf1{\\fonttbl{\\f0\\fnil Nowhere;}", nullptr, &parser);
    // The same parser had a font table from the run before, so this also shows that a new parse
    // does not keep the old one.
    QVERIFY(!parser.fonttable());
}

void RtfReaderTest::characterFormatting()
{
    RtfRecorder r = parse("{\\rtf1 \\b a\\b0 b\\b2 c\\ul d\\ulnone e\\uld0 f\\plain g"
                          "\\fs23 h\\fs i\\expnd-4 j\\qc k\\qj l\\pard m\\caps n\\smcaps o}");
    // Each letter marks the formatting in force where it stands, so a letter may occur only once
    // in the text.
    const auto at = [&r](char c) { return r.states.at(r.text.indexOf(QChar(c))); };
    QVERIFY(at('a').bold);
    QVERIFY(!at('b').bold);
    // A parameter other than 1 does not switch bold on.
    QVERIFY(!at('c').bold);
    QVERIFY(at('d').underline);
    QVERIFY(!at('e').underline);
    QVERIFY(at('f').underline);
    QVERIFY(!at('g').underline);
    // \fs counts half points: 23 gives 11.5, and \fs without a number reads as 1 and gives 0.5.
    QCOMPARE(at('h').textsize, 11.5);
    QCOMPARE(at('i').textsize, 0.5);
    // \expnd counts quarter points, so -4 is one point narrower.
    QCOMPARE(at('j').expanded, -1.0);
    QCOMPARE(at('k').alignment, 2);
    QCOMPARE(at('l').alignment, 4);
    QCOMPARE(at('m').alignment, 1);
    QCOMPARE(at('m').expanded, -1.0); // \pard resets nothing else
    QVERIFY(at('n').capitals);
    QVERIFY(at('o').smallcapitals);

    r = parse("{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\{\\}\\\\"
              "a\\~b\\_c\\-d}");
    // \~ becomes a no-break space and \_ a plain hyphen, while the optional hyphen \- leaves
    // nothing.
    QCOMPARE(r.text, QString("—–•‘’“”{}\\a\u00a0b-cd"));
}

void RtfReaderTest::stylesheets()
{
    RtfParser parser;
    RtfRecorder r = parse("{\\rtf1{\\stylesheet{\\s0 Normal;}\\b {\\s1\\sbasedon0\\snext0\\b "
                          "Heading;}{\\*\\cs10 \\additive Default Paragraph Font;}"
                          "{\\s2\\sbasedon1\\i\\fs28\\ul\\'dc Sub;}}"
                          "\\s1 a\\plain\\s2 b\\s222 c}",
                          nullptr, &parser);
    const QList<RtfStylesheet>& styles = parser.stylesheets();
    // The character style \cs10 takes a place in the list but has no paragraph style number and no
    // commands, as checked below.
    QCOMPARE(styles.size(), 4);
    QCOMPARE(styles.at(0).id, 0);
    QCOMPARE(styles.at(0).label, QString("Normal"));
    QCOMPARE(styles.at(1).id, 1);
    QCOMPARE(styles.at(1).sbasedon, 0);
    QCOMPARE(styles.at(1).snext, 0);
    // The base and next style words are kept in their own fields, not among the commands to
    // replay; the \b standing between the groups does not show up here either.
    QCOMPARE(styles.at(1).commands, QList<QByteArray>{"b"});
    QCOMPARE(styles.at(1).label, QString("Heading"));
    QCOMPARE(styles.at(2).id, RtfStylesheet::kNoStyle);
    QVERIFY(styles.at(2).commands.isEmpty());
    // The escaped letter of a style's name never reaches the text.
    QCOMPARE(r.text, QString("abc"));
    QVERIFY(r.states.at(0).bold);
    QVERIFY(!r.states.at(0).italic);
    // \plain cleared the bold of \s1 before \s2 was applied, so it can come only from the chain.
    QVERIFY(r.states.at(1).bold); // from the base style
    QVERIFY(r.states.at(1).italic);
    QCOMPARE(r.states.at(1).textsize, 14.0);
    QVERIFY(r.states.at(1).underline);

    // \s2 with three formatting words and a base of one gives five states.
    RtfRecorder counted;
    RtfParser countingParser;
    countingParser.Parse("{\\rtf1{\\stylesheet{\\s1\\b x;}{\\s2\\sbasedon1\\i\\fs20\\ul y;}}}",
                         counted);
    const int before = counted.stateCalls;
    RtfRecorder again;
    RtfParser second;
    second.Parse("{\\rtf1{\\stylesheet{\\s1\\b x;}{\\s2\\sbasedon1\\i\\fs20\\ul y;}}\\s2}", again);
    QCOMPARE(again.stateCalls - before, 5);
}

void RtfReaderTest::styleCyclesEnd()
{
    // Base chains that loop back, and a style based on itself, are applied
    // once each.
    RtfRecorder r = parse("{\\rtf1{\\stylesheet{\\s1\\sbasedon2\\b one;}{\\s2\\sbasedon3\\i two;}"
                          "{\\s3\\sbasedon1\\ul three;}{\\s4\\sbasedon4\\caps four;}}"
                          "\\s1 a\\s4 b}");
    QCOMPARE(r.text, QString("ab"));
    // Following the bases from \s1 visits 2 and 3 and must stop on coming back to 1, with the
    // formatting of the three styles in place.
    QVERIFY(r.states.at(0).bold && r.states.at(0).italic && r.states.at(0).underline);
    QVERIFY(r.states.at(1).capitals);
}

void RtfReaderTest::longStyleChains()
{
    // Each style based on the one before (numbered past 222, which means no
    // style): later words override earlier ones, and a font's encoding holds
    // until a later font sets its own.
    const int chain = 3000;
    // The chain runs from style 1001 to style 4000.
    const auto id = [](int s) { return QByteArray::number(1000 + s); };
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f1\\fcharset77 Mac;}{\\f2\\fcharset2 Any;}}"
                     "{\\stylesheet{\\s" +
                     id(1) + "\\b\\f1 s1;}";
    // Italic goes off for odd s and on for even s, and each style sets a size. The last one also
    // switches bold off and selects \f2, whose charset 2 names no encoding.
    for (int s = 2; s <= chain; ++s)
        rtf += "{\\s" + id(s) + "\\sbasedon" + id(s - 1) + (s % 2 ? "\\i0" : "\\i") +
               (s == chain ? "\\b0\\f2\\fs" : "\\fs") + QByteArray::number(s % 50 + 10) + " x;}";
    rtf += "}";
    // Walking the whole chain anew for each of the 3000 uses would visit nine million styles.
    for (int use = 0; use < chain; ++use)
        rtf += "\\s" + id(chain) + " ";
    rtf += "\\'87}";
    RtfRecorder r = parse(rtf);
    QCOMPARE(r.text, QString("á")); // Mac Roman from the first style's font
    const RtfState& last = r.states.last();
    QVERIFY(!last.bold);
    QVERIFY(last.italic);
    // 3000 % 50 is 0, so the last style sets \fs10, which is 5 points.
    QCOMPARE(last.textsize, (chain % 50 + 10) / 2.0);
}

void RtfReaderTest::controlCharactersDropped_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("bad hex escape") << QByteArray("{\\rtf1 a\\'zzb}") << QString("ab");
    QTest::newRow("short hex escape") << QByteArray("{\\rtf1 a\\'4}") << QString("a");
    // The length is given because the constructor would otherwise stop at the NUL. The 11 bytes
    // include it and the closing brace.
    QTest::newRow("NUL byte") << QByteArray("{\\rtf1 a\0b}", 11) << QString("ab");
    // The fallback is skipped even when the character it stands for is dropped, so no ? appears.
    QTest::newRow("unicode zero") << QByteArray("{\\rtf1 a\\u0?b\\u7?c}") << QString("abc");
    // A tab given as a hex escape stays a tab, unlike \tab, which becomes a space.
    QTest::newRow("tab and paragraph kept")
        << QByteArray("{\\rtf1 a\\'09b\\par c}") << QString("a\tb\rc");
}

void RtfReaderTest::controlCharactersDropped()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(parse(rtf).text, text);
}

void RtfReaderTest::damagedStreams()
{
    Outcome outcome;
    // A closing brace too many ends the reading, and the text before it stays.
    RtfRecorder r = parse("{\\rtf1 text\\b  more}} after", &outcome);
    QCOMPARE(outcome, Outcome::ExtraBrace);
    // The first space after \b is its delimiter and the second is text, which is why one remains
    // between the words.
    QCOMPARE(r.text, QString("text more"));
    QCOMPARE(r.postprocessCalls, 1);
    QVERIFY(!RtfParser::outcomeMessage(outcome).isEmpty());

    r = parse("{\\rtf1{\\b cut off", &outcome);
    QCOMPARE(outcome, Outcome::Unclosed);
    QCOMPARE(r.text, QString("cut off"));

    r = parse("PK\x03\x04 binary", &outcome);
    QCOMPARE(outcome, Outcome::NotRtf);

    for (const QByteArray& ending : {QByteArray("{\\rtf1 x\\par"), QByteArray("{\\rtf1 x\\"),
                                     QByteArray("{\\rtf1 x\\'4"), QByteArray("{\\rtf1 x\\u")}) {
        r = parse(ending);
        QVERIFY(r.text.startsWith("x"));
        QCOMPARE(r.postprocessCalls, 1);
    }
    // Empty input still opens and closes the receiver once.
    r = parse("", &outcome);
    QCOMPARE(r.preprocessCalls, 1);
    QCOMPARE(r.postprocessCalls, 1);
    QVERIFY(RtfParser::outcomeMessage(Outcome::Complete).isEmpty());
}

void RtfReaderTest::hostileCounts()
{
    // Negative and huge binary counts neither loop nor read outside the data.
    Outcome outcome;
    RtfRecorder r = parse("{\\rtf1 a\\bin-5 b}", &outcome);
    // A negative count skips nothing, so the b is kept.
    QCOMPARE(r.text, QString("ab"));
    r = parse("{\\rtf1 a\\bin2147483647 b}", &outcome);
    // The count exceeds the data, so the rest is swallowed, closing brace included.
    QCOMPARE(r.text, QString("a"));

    // Deep nesting needs neither recursion nor a state per level.
    const int depth = 200000;
    // The braces balance, so after 200000 levels the y must be back in the state from before \b.
    const QByteArray deep =
        "{\\rtf1 " + QByteArray(depth, '{') + "\\b x" + QByteArray(depth, '}') + " y}";
    r = parse(deep, &outcome);
    QCOMPARE(outcome, Outcome::Complete);
    QCOMPARE(r.text, QString("x y"));
    QVERIFY(r.states.at(0).bold);
    QVERIFY(!r.states.at(2).bold);

    // Many uses of a long style chain stay within a bounded amount of replay.
    QByteArray styles = "{\\rtf1{\\stylesheet";
    // Style 1 is based on style 0, which does not exist, so the chain ends there.
    for (int i = 1; i <= 2000; ++i)
        styles += "{\\s" + QByteArray::number(i) + "\\sbasedon" + QByteArray::number(i - 1) +
                  "\\b\\i\\ul s;}";
    styles += "}";
    // Replayed in full, 2000 uses of 2000 styles with three words each would make twelve million
    // commands.
    for (int i = 0; i < 2000; ++i)
        styles += "\\s2000 ";
    styles += "x}";
    r = parse(styles, &outcome);
    QCOMPARE(r.text, QString("x"));
}

void RtfReaderTest::progressOnShortAndLongStreams()
{
    QProgressBar bar;
    RtfParser shortParser;
    shortParser.SetProgressBar(&bar);
    RtfRecorder r;
    // The stream has 9 bytes, fewer than the 100 steps of the bar, so a hundredth of its length
    // rounds to zero. The text must still arrive.
    shortParser.Parse("{\\rtf1 a}", r);
    QCOMPARE(r.text, QString("a"));

    const QByteArray longText = "{\\rtf1 " + QByteArray(10000, 'x') + "}";
    RtfParser longParser;
    longParser.SetProgressBar(&bar);
    longParser.Parse(longText, r);
    QCOMPARE(bar.maximum(), 100);
    // The bar has to end at its maximum, not at the last step shown during reading.
    QCOMPARE(bar.value(), 100);
}

// Supplies main() and the application object that the progress bar and the font database need.
QTEST_MAIN(RtfReaderTest)
#include "RtfReaderTest.moc"
