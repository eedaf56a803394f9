// Paragraph tools, letter case, conversions and the table of contents in the editing pane.
#include "../editing/EditingFixture.h"

#include "conversions/CaseAndParagraphs.h"
#include "conversions/ConversionCommands.h"
#include "conversions/TableOfContents.h"

#include <QTest>

// Each case builds a window, selects a range, runs one command and compares the whole pane.
// Expected texts are written with "|" for a line end and pass through cr() before the comparison.
class ConversionCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before each case and each data row. The five blanks are the gap expected
    // after a bullet or number in the results below.
    void init() { GlobalsModule::gTabWidth = QStringLiteral("     "); }

    void paragraphTools_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("result");
        QTest::newRow("bullet") << 0 << "apples|pears" << 0 << 12 << "•     apples|•     pears";
        QTest::newRow("number") << 1 << "a||b" << 0 << 4 << "1     a||2     b";
        // The selection covers just "beta" (8 to 12), yet the bullet goes to the start of that
        // line, after the "|" at 1. The next row checks the same for a line with no line end
        // before it.
        QTest::newRow("mid line") << 0 << "x|alpha beta" << 8 << 4 << "x|•     alpha beta";
        QTest::newRow("first line") << 0 << "alpha beta" << 6 << 4 << "•     alpha beta";
        // The last line has no line end of its own; sorting and reversing give it one, so the
        // result is a character longer.
        QTest::newRow("sort") << 2 << "pear|apple|fig" << 0 << 14 << "apple|fig|pear|";
        QTest::newRow("reverse") << 3 << "pear|apple|fig" << 0 << 14 << "pear|fig|apple|";
        // The 12 selected characters end after "apple", so " pie" takes no part in the sort and
        // follows the sorted lines.
        QTest::newRow("sort partial") << 2 << "cherry|apple pie" << 0 << 12 << "apple|cherry| pie";
    }

    void paragraphTools()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        EditingSeams seams;
        auto doc = makeEditingWindow({{"A", text}});
        select(*doc, start, length);
        // The test stores the undo state itself before doParagraph. doCase and conversionFunctions
        // in the next case are undone without such a call.
        doc->saveUndo();
        CaseAndParagraphs::doParagraph(doc->sectionPane(), kind);
        QFETCH(QString, result);
        QCOMPARE(paneText(*doc), cr(result));
        doc->doUndo();
        QCOMPARE(paneText(*doc), cr(text));
    }

    void caseAndConversionsUndoInOneStep()
    {
        EditingSeams seams;
        auto doc = makeEditingWindow({{"A", "THE END. IT WAS LATE! really?|a|||b"}});
        // 29 characters reach exactly to the question mark, so the lines after it stay out of the
        // case change.
        select(*doc, 0, 29);
        CaseAndParagraphs::doCase(doc->sectionPane(), 3);
        QCOMPARE(paneText(*doc), cr("The end. It was late! Really?|a|||b"));
        doc->doUndo();
        QCOMPARE(paneText(*doc), cr("THE END. IT WAS LATE! really?|a|||b"));
        select(*doc, 0);
        ConversionCommands::conversionFunctions(doc->sectionPane(),
                                                QStringLiteral("double return"));
        // The conversion is a single pass: of three line ends the first two become one and the
        // third stays, so two remain.
        QCOMPARE(paneText(*doc), cr("THE END. IT WAS LATE! really?|a||b"));
        // The section's stored text must follow the pane, not just the display.
        QCOMPARE(doc->theText[1]->text, paneText(*doc));
        doc->doUndo();
        QCOMPARE(paneText(*doc), cr("THE END. IT WAS LATE! really?|a|||b"));
    }

    void tableOfContents()
    {
        EditingSeams seams;
        auto doc = makeEditingWindow({{"Intro", "kept"}, {"", ""}, {"End", ""}});
        // The whole text is selected, but the list must go in front of it and leave "kept" in
        // place.
        select(*doc, 0, 4);
        // The button is found by its caption, so the answer does not depend on the order of the
        // buttons.
        seams.answer = [](const Seams::MessageSpec& spec) {
            return int(spec.buttons.indexOf(QStringLiteral("Insert Numbered List")));
        };
        TableOfContents::insertTableOfContents(doc->sectionPane());
        // A section with an empty name still takes its number.
        QCOMPARE(paneText(*doc), cr("1. Intro|2. |3. End|kept"));
        seams.answer = [](const Seams::MessageSpec& spec) { return spec.cancelButton; };
        TableOfContents::insertTableOfContents(doc->sectionPane());
        QCOMPARE(paneText(*doc), cr("1. Intro|2. |3. End|kept"));
    }
};

QTEST_MAIN(ConversionCommandsTest)
#include "ConversionCommandsTest.moc"
