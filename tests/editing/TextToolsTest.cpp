// The search primitives and the text conversions as plain functions.
#include "app/GlobalsModule.h"
#include "conversions/TextConversions.h"
#include "find/FindReplaceModule.h"

#include <QTest>

using namespace FindReplaceModule;
using TextConversions::Pane;

namespace {

// "|" stands for a carriage return in the tables below.
QString r(QString text)
{
    // The argument is a copy, so replacing in place leaves the caller's string as it was.
    return text.replace(QLatin1Char('|'), QChar(13));
}

} // namespace

// QtTest pairs each slot with the one of the same name ending in _data and runs it once per row.
// Expected texts go through r() as well as inputs, so both sides hold real carriage returns.
class TextToolsTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after each test function and after each data row. Searching and replacing
    // read the flag from a global, and a failed QCOMPARE leaves its function at once, so a reset
    // at the end of a test could be skipped and the flag would leak into the next one.
    void cleanup() { GlobalsModule::gCaseSensitive = false; }

    void searches()
    {
        // Positions count from 1, which leaves 0 free to mean not found. An empty search string or
        // an empty text also gives 0.
        QCOMPARE(doInStr(QStringLiteral("abc"), QString()), 0);
        QCOMPARE(doInStr(QString(), QStringLiteral("a")), 0);
        // The search includes the start position itself and ignores case by default: the second
        // "abc" begins at 4. From 5 only "bc" is left, so the next check gets 0.
        QCOMPARE(doInStr(4, QStringLiteral("abcabc"), QStringLiteral("ABC")), 4);
        QCOMPARE(doInStr(5, QStringLiteral("abcabc"), QStringLiteral("abc")), 0);
        // A start of 0 behaves like a start of 1.
        QCOMPARE(doInStr(0, QStringLiteral("xab"), QStringLiteral("ab")),
                 doInStr(1, QStringLiteral("xab"), QStringLiteral("ab")));
        // A start beyond the end of the text is allowed and finds nothing.
        QCOMPARE(doInStr(9, QStringLiteral("abc"), QStringLiteral("a")), 0);
        GlobalsModule::gCaseSensitive = true;
        // With the flag set, "AB" at 2 is passed over and the match is at 4.
        QCOMPARE(doInStr(QStringLiteral("xABab"), QStringLiteral("ab")), 4);
        // An exact occurrence that begins inside a case-blind near miss.
        QCOMPARE(inStrCaseSensitive(0, QStringLiteral("aaA"), QStringLiteral("aA")), 2);
    }

    void replaceAll_data()
    {
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("with");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("count");
        QTest::newRow("blind") << false << "ab"
                               << "X"
                               << "ab AB aB"
                               << "X X X" << 3;
        QTest::newRow("exact") << true << "ab"
                               << "X"
                               << "ab AB aB"
                               << "X AB aB" << 1;
        // The replacement contains the search string, so the scan has to go on behind the inserted
        // text or it would never end. Three letters become six, with a count of 3, in both case
        // modes.
        QTest::newRow("grows blind") << false << "a"
                                     << "aa"
                                     << "aaa"
                                     << "aaaaaa" << 3;
        QTest::newRow("grows exact") << true << "a"
                                     << "aa"
                                     << "aaa"
                                     << "aaaaaa" << 3;
        // Matches are taken from the left and don't share characters: the pairs at 1 and 3 are
        // replaced and the fifth "a" stays.
        QTest::newRow("no overlap") << false << "aa"
                                    << "b"
                                    << "aaaaa"
                                    << "bba" << 2;
        QTest::newRow("last char") << true << "c"
                                   << "X"
                                   << "abc"
                                   << "abX" << 1;
        // An empty search string would match everywhere; it has to leave the text alone and count
        // 0.
        QTest::newRow("empty find") << false << ""
                                    << "X"
                                    << "abc"
                                    << "abc" << 0;
        QTest::newRow("empty text") << false << "a"
                                    << "X"
                                    << ""
                                    << "" << 0;
    }

    void replaceAll()
    {
        QFETCH(bool, exact);
        QFETCH(QString, find);
        QFETCH(QString, with);
        QFETCH(QString, text);
        QFETCH(QString, result);
        QFETCH(int, count);
        GlobalsModule::gCaseSensitive = exact;
        // The text is changed in place and the number of replacements is returned, so the call
        // must come before the text is compared.
        QCOMPARE(fastFindReplace(find, with, text), count);
        QCOMPARE(text, result);
    }

    void widening()
    {
        // Inside one line: the whole line and its closing Return.
        Pane w = TextConversions::widened({r("ab|cdef|gh"), 4, 1});
        // Selection offsets count from 0, unlike the search positions: "cdef" and its Return take
        // up 3 to 7, five characters.
        QCOMPARE(w.selStart, 3);
        QCOMPARE(w.selLength, 5);
        // Ending just before a Return takes the Return in.
        w = TextConversions::widened({r("ab|cd|ef"), 3, 2});
        QCOMPARE(w.selLength, 3);
        // Whole paragraphs stay as they are.
        w = TextConversions::widened({r("ab|cd|ef"), 3, 3});
        QCOMPARE(w.selStart, 3);
        QCOMPARE(w.selLength, 3);
    }

    void conversions_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("resultStart");
        QTest::addColumn<int>("resultLength");
        // A start and length of 0 convert the whole text. A run of n Returns shrinks to half,
        // rounded up: 3 gives 2, 4 gives 2 and 5 gives 3.
        QTest::newRow("halve three") << "double return"
                                     << "a|||b" << 0 << 0 << "a||b" << 0 << 0;
        QTest::newRow("halve four") << "double return"
                                    << "a||||b" << 0 << 0 << "a||b" << 0 << 0;
        QTest::newRow("halve five") << "double return"
                                    << "a|||||b" << 0 << 0 << "a|||b" << 0 << 0;
        // In a range the Return before it and its closing Return both double.
        QTest::newRow("double range") << "return"
                                      << "a|b|c" << 2 << 1 << "a||b||c" << 6 << 0;
        QTest::newRow("line feeds") << "line feed"
                                    << "a\nb" << 0 << 0 << "a|b" << 0 << 0;
        QTest::newRow("strip feeds") << "line feed delete"
                                     << "a\nb" << 0 << 0 << "ab" << 0 << 0;
        // A single Return becomes a blank, a double one stays as the paragraph break, and a Return
        // that already follows a blank is dropped without adding a second. The caret ends at 15,
        // before "four".
        QTest::newRow("form") << "form paragraphs"
                              << "one|two||three |four" << 0 << 0 << "one two||three four" << 15
                              << 0;
        QTest::newRow("spaces") << "space runs"
                                << "a   b  c" << 2 << 0 << "a b c" << 2 << 3;
        // The empty middle line is indented too, which makes the result 10 characters long, all of
        // them selected.
        QTest::newRow("indent all") << "indent"
                                    << "a||b" << 0 << 0 << "  a|  |  b" << 0 << 10;
        QTest::newRow("indent range") << "indent"
                                      << "a|b|c" << 2 << 2 << "a|  b|c" << 2 << 4;
        // All leading blanks go, two on the first line and three on the second. The bracketed word
        // is five literal characters, so the length is 4 + 6 = 10.
        QTest::newRow("unindent") << "unindent"
                                  << "  a|   b|<tab>c" << 0 << 0 << "a|b|<tab>c" << 0 << 10;
        // Only the unbroken run of quote signs at the line start goes; on the second line the
        // blank after the first sign protects the next one.
        QTest::newRow("email") << "email quotes"
                               << ">>a|> >b|c" << 0 << 0 << "a| >b|c" << 2 << 0;
        QTest::newRow("html") << "strip HTML"
                              << "<b>x</b> y" << 0 << 0 << "x y" << 1 << 0;
        // A "<" that nothing closes ends the pass (it used to loop forever).
        QTest::newRow("html unclosed") << "strip HTML"
                                       << "<i>a < b" << 0 << 0 << "a < b" << 0 << 0;
    }

    void conversions()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, result);
        // The last argument is the indent unit, two blanks, which shows in the results of the
        // indent rows.
        const Pane out =
            TextConversions::convert({r(text), start, length}, keyword, QStringLiteral("  "));
        QCOMPARE(out.text, r(result));
        // QTEST reads the expected value from the named column, so these two need no QFETCH.
        QTEST(out.selStart, "resultStart");
        QTEST(out.selLength, "resultLength");
    }

    void quotes()
    {
        // Covers an apostrophe inside a word, an empty pair of quotes and a quote that opens right
        // after a Return. Converting back must restore the exact input.
        const QString straight = QStringLiteral("\"Hi,\" she said. 'It's \"\"|\"x\"");
        const QString curly = TextConversions::smartQuotes(r(straight));
        QCOMPARE(curly, r(QStringLiteral("“Hi,” she said. ‘It’s “”|“x”")));
        QCOMPARE(TextConversions::dumbQuotes(curly), r(straight));
        // In a selection the first character opens whatever stands before it;
        // after a tab a quote closes.
        QCOMPARE(TextConversions::smartQuotesInSelection(QStringLiteral("a\"b \"c\"\t\""), 1, 8),
                 QStringLiteral("a“b “c”\t”"));
        // Angle quotes are not among the characters that are straightened.
        QCOMPARE(TextConversions::dumbQuotes(QStringLiteral("«x»")), QStringLiteral("«x»"));
    }

    void sentenceCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("ends") << "the end. it was late! really?"
                              << "The end. It was late! Really?";
        // The capital passes over an opening quote to the first letter behind it, while the word
        // after the closing quote keeps its small letter.
        QTest::newRow("quote") << "he said. “yes, no” and left"
                               << "He said. “Yes, no” and left";
        QTest::newRow("paren") << "(see below) then"
                               << "(See below) then";
        // A full stop directly before a Return doesn't raise the next letter, but in the row below
        // a letter behind a Return and a blank is raised.
        QTest::newRow("line end") << "so one.|two"
                                  << "So one.|two";
        QTest::newRow("return field") << "a| b"
                                      << "A| B";
    }

    void sentenceCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(TextConversions::sentenceCase2(r(text)), r(result));
    }
};

// Runs without a GUI application, so the functions tested here must not need widgets.
QTEST_GUILESS_MAIN(TextToolsTest)
#include "TextToolsTest.moc"
