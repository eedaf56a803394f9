/*
 * Checks how text counts are gathered, kept on each section and gathered into table rows.
 * `loadInfo` fills a section's `info` and counts again only when the text's length has changed,
 * while pages follow the global words-per-page setting on each call. `gatherFull` and
 * `gatherBrief` build rows for the selection, for sections and for the total, and differ in
 * rounding and in how many sections they count. In the section lists used here slot 0 is null, so
 * the first section is `doc[1]`.
 */
#include "stats/StatsGathering.h"
#include "app/GlobalsModule.h"
#include "document/NamedSection.h"
#include "document/infoClass.h"
#include "stats/StatsClass.h"

#include <QTest>

namespace {

// Joins n times "word" with single spaces and no trailing one, so 251 words make 1254 characters.
// Zero gives an empty string.
QString words(int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QStringLiteral("word");
    return list.join(u' ');
}

} // namespace

class StatsGatheringTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test slot. It is needed because the page test leaves the
    // global at 0.
    void init() { GlobalsModule::gWordsPerPage = 250; }

    void loadInfoCountsOnlyWhenTheLengthChanged()
    {
        auto s = section("A", "One two three.");
        StatsGathering::loadInfo(*s);
        QVERIFY(s->info);
        QCOMPARE(s->info->characterQuantity, 14);
        QCOMPARE(s->info->wordQuantity, 3);
        QCOMPARE(s->info->paragraphQuantity, 1);
        QCOMPARE(s->info->sentenceQuantity, 1);
        QCOMPARE(s->info->pageQuantity, 1);

        s->text = "One two thrEE!"; // same length: the counts stay as they were
        // A planted wrong count: if it survives the next call, the text was not counted again.
        s->info->wordQuantity = 99;
        StatsGathering::loadInfo(*s);
        QCOMPARE(s->info->wordQuantity, 99);

        // Seven characters in place of 14, so the counts are taken afresh.
        s->text = "One two";
        StatsGathering::loadInfo(*s);
        QCOMPARE(s->info->wordQuantity, 2);
    }

    void pagesFollowTheWordsPerPage()
    {
        auto s = section("A", words(251));
        StatsGathering::loadInfo(*s);
        // 251 words at 250 to a page spill onto a second page.
        QCOMPARE(s->info->pageQuantity, 2);
        GlobalsModule::gWordsPerPage = 500; // unchanged text: only the pages move
        StatsGathering::loadInfo(*s);
        QCOMPARE(s->info->pageQuantity, 1);
        GlobalsModule::gWordsPerPage = 0; // never a division by zero
        StatsGathering::loadInfo(*s);
        // A setting of 0 gives the same 2 pages as 250 did.
        QCOMPARE(s->info->pageQuantity, 2);
    }

    void fullGatheringListsEverySectionAndTheirSum()
    {
        StatsGathering::Sections doc{nullptr, section("A", words(251)),
                                     section("B", "  Two words.\r"), section("C", "")};
        // A section's stored counts are used as they stand, not recounted.
        doc[2]->info = std::make_shared<infoClass>();
        doc[2]->info->wordQuantity = 7;
        const auto table = StatsGathering::gatherFull(doc, words(251));
        // One row for the selection, three for the sections and one for their sum; the null slot
        // gets no row.
        QCOMPARE(table.size(), 5);
        QCOMPARE(table[0]->name, QString("Selection"));
        QCOMPARE(table[0]->row, StatsClass::Row::Selection);
        QCOMPARE(table[0]->words, 251);
        QCOMPARE(table[0]->pages, 2); // rounded up
        QCOMPARE(table[2]->name, QString("B"));
        // The test sets no character count for B, so 13 comes from its text, with the two leading
        // spaces and the CR counted.
        QCOMPARE(table[2]->chars, 13); // as stored, not trimmed
        QCOMPARE(table[2]->words, 7);
        QCOMPARE(table[4]->name, QString("All Sections"));
        QCOMPARE(table[4]->row, StatsClass::Row::AllSections);
        QCOMPARE(table[4]->chars, doc[1]->text.size() + 13);
        // 251 for A, the stored 7 for B and nothing for the empty C.
        QCOMPARE(table[4]->words, 258);
        QCOMPARE(table[4]->pages, 2); // the sum of the sections' pages
        QVERIFY(doc[3]->info);        // a section without counts gets them
    }

    void briefGatheringShowsTheCurrentSectionOnly()
    {
        StatsGathering::Sections doc{nullptr, section("A", words(251)), section("B", "x y")};
        // The section number counts from 0 without the null slot, so 0 means `doc[1]`, section
        // "A".
        auto table = StatsGathering::gatherBrief(doc, 0, words(251));
        QCOMPARE(table.size(), 3);
        // 251 / 250 gives 1 here, where the full table gives 2 for the same selection.
        QCOMPARE(table[0]->pages, 1); // the brief selection drops the fraction
        QCOMPARE(table[1]->name, QString("A"));
        QCOMPARE(table[1]->pages, 2);
        QVERIFY(!doc[2]->info); // other sections add their characters only
        QCOMPARE(table[2]->chars, doc[1]->text.size() + 3);
        // B's two words are missing from the total, since B was never counted.
        QCOMPARE(table[2]->words, 251);

        // With -1 there is no current section; its row stays in the table with "-" as its name and
        // no characters.
        table = StatsGathering::gatherBrief(doc, -1, QString());
        QCOMPARE(table[1]->name, QString("-"));
        QCOMPARE(table[1]->chars, 0);
        QCOMPARE(table[0]->chars, 0);
    }

    // The section rows and the totals count characters as the selection does.
    void aSurrogatePairIsOneCharacterInEveryRow()
    {
        // An emoji takes two QChars, so A holds 5 of them but 4 characters, the CR among them. B
        // starts with half a pair that has no partner.
        StatsGathering::Sections doc{nullptr, section("A", QString::fromUtf8("a😀b\r")),
                                     section("B", QString(QChar(0xD83D)) + u'x')};
        const auto full = StatsGathering::gatherFull(doc, QString::fromUtf8("😀😀"));
        QCOMPARE(full[0]->chars, 2);
        QCOMPARE(full[1]->chars, 4);
        QCOMPARE(full[2]->chars, 2); // a lone half counts as one
        QCOMPARE(full[3]->chars, 6);
        const auto brief = StatsGathering::gatherBrief(doc, 0, QString());
        QCOMPARE(brief[1]->chars, 4);
        QCOMPARE(brief[2]->chars, 6);
    }

    void totalBytesCountCharacters()
    {
        StatsGathering::Sections doc{nullptr, section("A", QString::fromUtf8("√√")),
                                     section("B", "abc")};
        // Each root sign takes three bytes in UTF-8, but the result is 2 + 3 characters, not 9
        // bytes.
        QCOMPARE(StatsGathering::returnTotalBytes(doc), 5);
    }
};

// Makes no application object, as the slots need neither events nor fonts.
QTEST_APPLESS_MAIN(StatsGatheringTest)
#include "StatsGatheringTest.moc"
