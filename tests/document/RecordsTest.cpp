/*
 * Checks two independent things: what a section's duplicate shares with its source, and which
 * characters selectCurrentWord selects around a caret. The duplicate tests change the copy and
 * then look at the source. The selection test runs a table of texts and caret positions through a
 * fresh field.
 */
#include "document/TextClass.h"
#include "document/infoClass.h"
#include "framework/EditField.h"
#include "framework/StyledText.h"
#include "window/docWinModule.h"

#include <QtTest>

class RecordsTest : public QObject
{
    Q_OBJECT
private slots:
    void duplicateGivesUncountedSectionAnEmptyRecord();
    void duplicateCopiesCountsDeeplyAndDropsStyles();
    void selectCurrentWord_data();
    void selectCurrentWord();
};

// A source without an info record gives a copy that has one, with zero words, while the source
// itself stays without.
void RecordsTest::duplicateGivesUncountedSectionAnEmptyRecord()
{
    TextClass source;
    source.name = QStringLiteral("Notes");
    source.text = QStringLiteral("abc");
    source.selStart = 1;
    source.selLength = 2;
    source.scrollPosition = 4;
    source.bgColor = QColor(24, 34, 205);
    auto copy = source.duplicate();
    QVERIFY(copy->info);
    QCOMPARE(copy->info->wordQuantity, 0);
    QCOMPARE(copy->name, source.name);
    QCOMPARE(copy->text, source.text);
    QCOMPARE(copy->selStart, 1);
    QCOMPARE(copy->selLength, 2);
    QCOMPARE(copy->scrollPosition, 4);
    QCOMPARE(copy->bgColor, source.bgColor);
    QVERIFY(!source.info);
}

void RecordsTest::duplicateCopiesCountsDeeplyAndDropsStyles()
{
    TextClass source;
    source.info = std::make_shared<infoClass>();
    source.info->wordQuantity = 12;
    source.info->created = QDateTime::fromSecsSinceEpoch(1000);
    source.stext = std::make_shared<StyledText>();
    auto copy = source.duplicate();
    QVERIFY(!copy->stext);
    QCOMPARE(copy->info->wordQuantity, 12);
    QCOMPARE(*copy->info->created, *source.info->created);
    // Changing the copy shows whether the info record was shared: the source must still have 12
    // words and its old date.
    copy->info->wordQuantity = 3;
    copy->info->created = QDateTime::fromSecsSinceEpoch(5);
    copy->text = QStringLiteral("changed");
    QCOMPARE(source.info->wordQuantity, 12);
    QCOMPARE(source.info->created->toSecsSinceEpoch(), 1000);
    QVERIFY(source.text.isEmpty());
}

void RecordsTest::selectCurrentWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("selected");
    // The caret is inside the code, so the selection takes both brackets, positions 4 to 15,
    // across the space.
    QTest::newRow("whole link code") << "see <link Notes> now" << 6 << true << "<link Notes>";
    // Going back from 15, the space at 13 comes before the opening bracket, so the selection
    // starts at 14.
    QTest::newRow("second word of a name") << "see <link Old Notes> now" << 15 << true << "Notes>";
    // The carriage return that ends the line is selected too.
    QTest::newRow("word to end of line") << "one two\rthree" << 5 << true << "two\r";
    QTest::newRow("word on last line") << "one two" << 5 << true << "two";
    // The caret stands right after the carriage return at 2, and nothing is selected.
    QTest::newRow("after a bare CR") << "ab\rcdef" << 3 << false << "";
    QTest::newRow("space after <") << "x< ab cd" << 4 << true << " ab cd";
    QTest::newRow("first word from 0") << " ab cd" << 1 << true << " ab cd";
    QTest::newRow("> second to last") << "a b>c" << 3 << true << "b>c";
    QTest::newRow("caret at end") << "abc def" << 7 << true << "def";
    QTest::newRow("caret one before end") << "abc def" << 6 << true << "def";
    // The closing bracket at 2 ends the word and is included; in "a b>c" above, the one at 3 does
    // not end it.
    QTest::newRow("caret 0") << "ab>cd" << 0 << true << "ab>";
    QTest::newRow("empty text") << "" << 0 << false << "";
    QTest::newRow("page break code") << "a <N> bc" << 3 << true << "<N>";
}

void RecordsTest::selectCurrentWord()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(bool, result);
    QFETCH(QString, selected);
    EditField field;
    field.setText(text);
    field.setSelStart(caret);
    QCOMPARE(docWinModule::selectCurrentWord(&field), result);
    if (result)
        QCOMPARE(field.SelText(), selected);
    else
        QCOMPARE(field.SelStart(), caret);
    // A null field is answered with false.
    QVERIFY(!docWinModule::selectCurrentWord(nullptr));
}

QTEST_MAIN(RecordsTest)
#include "RecordsTest.moc"
