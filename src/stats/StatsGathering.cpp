/*
 * Turns a document's sections and its selection into the records of the statistics table. Words,
 * paragraphs and sentences are kept in each section's info and counted again by loadInfo when the
 * length has changed, while characters are counted at each gathering. The gathering functions use
 * existing info as it stands, so loadInfo must run first where fresh counts are wanted. Null
 * sections are passed over throughout.
 */
#include "stats/StatsGathering.h"

#include "document/TextClass.h"
#include "document/infoClass.h"
#include "settings/GlobalsModuleSettings.h"
#include "stats/StatsClass.h"
#include "stats/TextCounter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace StatsGathering {
namespace {

constexpr int kDefaultWordsPerPage = 250;

int pagesRoundedUp(int words)
{
    // At 250 words a page, 0 words give 0 pages, 250 give 1 and 251 give 2. The division is done
    // in double because an integer one would drop the remainder before ceil could see it.
    return int(std::ceil(double(words) / double(wordsPerPage())));
}

std::shared_ptr<StatsClass> named(const QString& name, StatsClass::Row row)
{
    auto record = std::make_shared<StatsClass>();
    record->name = name;
    record->row = row;
    return record;
}

std::shared_ptr<StatsClass> selectionRecord(const QString& selectedText, bool roundUp)
{
    auto record = named(QStringLiteral("Selection"), StatsClass::Row::Selection);
    if (selectedText.isEmpty())
        return record;
    const TextCounter::Counts counts = TextCounter::countAll(selectedText);
    record->chars = counts.chars;
    record->words = counts.words;
    record->lines = counts.lines;
    record->sentences = counts.sentences;
    // A selection of 300 words at 250 a page is 2 pages in the full table and 1 in the brief one,
    // which counts whole pages only.
    record->pages = roundUp ? pagesRoundedUp(record->words) : record->words / wordsPerPage();
    return record;
}

std::shared_ptr<StatsClass> sectionRecord(TextClass& section,
                                          std::optional<int> length = std::nullopt)
{
    auto record = named(section.name, StatsClass::Row::Section);
    record->chars = length ? *length : TextCounter::characterLength(section.text);
    // Only a section without info is counted here, and the info made for it stays with the section
    // for later gatherings.
    if (!section.info)
        loadInfo(section);
    record->words = section.info->wordQuantity;
    record->lines = section.info->paragraphQuantity;
    record->sentences = section.info->sentenceQuantity;
    record->pages = section.info->pageQuantity;
    return record;
}

void add(StatsClass& total, const StatsClass& part)
{
    total.chars += part.chars;
    total.words += part.words;
    total.lines += part.lines;
    total.sentences += part.sentences;
    // The total adds pages already rounded up: two sections of 10 words make 2 pages, although 20
    // words would fit on one.
    total.pages += part.pages;
}

} // namespace

int wordsPerPage()
{
    // A setting of zero or less falls back to the default, which keeps both page calculations from
    // dividing by zero.
    return GlobalsModule::gWordsPerPage > 0 ? GlobalsModule::gWordsPerPage : kDefaultWordsPerPage;
}

void loadInfo(TextClass& section)
{
    const int length = int(section.text.size());
    if (!section.info)
        section.info = std::make_shared<infoClass>();
    infoClass& info = *section.info;
    if (length != info.characterQuantity) {
        // This is the plain size of the text, kept to notice a change. The Chars column shows
        // TextCounter's characterLength instead.
        info.characterQuantity = length;
        const TextCounter::Counts counts = TextCounter::countAll(section.text);
        info.wordQuantity = counts.words;
        info.paragraphQuantity = counts.lines;
        info.sentenceQuantity = counts.sentences;
    }
    // Worked out even when the text is unchanged, because the words per page may have been set
    // anew since the last count.
    info.pageQuantity = pagesRoundedUp(info.wordQuantity);
}

void loadInfo(const Sections& sections)
{
    for (int n = 1; n < sections.size(); ++n)
        if (sections[n])
            loadInfo(*sections[n]);
}

Table gatherFull(const Sections& sections, const QString& selectedText)
{
    Table table;
    table.append(selectionRecord(selectedText, true));
    auto total = named(QStringLiteral("All Sections"), StatsClass::Row::AllSections);
    for (qsizetype i = 1; i < sections.size(); ++i) {
        if (!sections[i])
            continue;
        auto record = sectionRecord(*sections[i]);
        add(*total, *record);
        table.append(record);
    }
    // The total goes in last, where displayOrder looks for it.
    table.append(total);
    return table;
}

Table gatherBrief(const Sections& sections, int selectedRow, const QString& selectedText,
                  std::optional<int> shownLength)
{
    Table table;
    table.append(selectionRecord(selectedText, false));
    // Row 0 is element 1 of the sections. Row -1 would give the unused element 0, so the next line
    // rules out negative rows.
    const qsizetype current = qsizetype(selectedRow) + 1;
    const bool shown = selectedRow >= 0 && current < sections.size() && sections[current];
    // Without a current section a row named "-" with zero counts takes its place, so a brief table
    // has three records in either case.
    table.append(shown ? sectionRecord(*sections[current], shownLength)
                       : named(QStringLiteral("-"), StatsClass::Row::Section));
    auto total = named(QStringLiteral("All Sections"), StatsClass::Row::AllSections);
    // During the loop the last record in the table is still the current section's, whose count is
    // used again, so the total may only be appended afterwards.
    for (qsizetype i = 1; i < sections.size(); ++i) {
        if (!sections[i])
            continue;
        // The section shown was just counted: a long one is not read twice.
        total->chars += shown && i == current ? table.last()->chars
                                              : TextCounter::characterLength(sections[i]->text);
        // A section without info adds its characters alone, as a brief gathering does not count
        // the words of the other sections. The current one has its info by now from sectionRecord.
        if (const auto& info = sections[i]->info) {
            total->words += info->wordQuantity;
            total->lines += info->paragraphQuantity;
            total->sentences += info->sentenceQuantity;
            total->pages += info->pageQuantity;
        }
    }
    table.append(total);
    return table;
}

int returnTotalBytes(const Sections& sections)
{
    qsizetype total = 0;
    for (qsizetype i = 1; i < sections.size(); ++i)
        if (sections[i])
            total += sections[i]->text.size();
    // The sum is kept in the wider type and held at the largest int, so a huge document does not
    // wrap round to a negative length.
    return int(std::min<qsizetype>(total, std::numeric_limits<int>::max()));
}

} // namespace StatsGathering
