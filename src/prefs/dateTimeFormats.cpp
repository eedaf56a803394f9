/*
 * Turns the four date and time format choices into two setting strings and back. The formats
 * string holds four comma-separated numbers: primary date, secondary date, primary time, secondary
 * time. Date forms are numbered 0 to 2 and time forms 3 and 4; a larger number means a glossary
 * entry, found by its name in the second string, which holds date name, tab, time name. The item
 * lists put the fixed forms first and the glossary names after them, and both directions of the
 * exchange rely on that order.
 */
#include "dateTimeFormats.h"

#include "framework/NumberFunctions.h"
#include "framework/TextFunctions.h"
#include "settings/GlobalsModuleSettings.h"

namespace dateTimeFormats {

namespace {

// Fields count from 1, and the number is cut to a whole one.
int field(const QString& text, const QString& separator, int index)
{
    return int(Val(NthField(text, separator, index)));
}

} // namespace

QStringList dateItems(const QDateTime& moment, bool secondary, const QStringList& glossaryNames)
{
    QStringList items;
    // The position in the list equals the format number, which fromSettings and toSettings depend
    // on.
    for (int kind = 0; kind <= 2; ++kind)
        items << GlobalsModule::returnDateOrTime(kind, moment);
    if (secondary)
        items << glossaryNames;
    return items;
}

QStringList timeItems(const QDateTime& moment, bool secondary, const QStringList& glossaryNames)
{
    // Formats 3 and 4 take positions 0 and 1, hence the shift by 3 wherever times are stored or
    // read.
    QStringList items{GlobalsModule::returnDateOrTime(3, moment),
                      GlobalsModule::returnDateOrTime(4, moment)};
    if (secondary)
        items << glossaryNames;
    return items;
}

int getIndexNumber(const QStringList& items, const QString& name)
{
    return int(items.indexOf(name));
}

Choice fromSettings(const QString& formats, const QString& glossaryItem,
                    const QStringList (&dateLists)[2], const QStringList (&timeLists)[2])
{
    const QString comma = QStringLiteral(",");
    const QString tab = QString(QChar(9));
    Choice choice;
    for (int i = 0; i < 2; ++i) {
        // The dates are fields 1 and 2, the times fields 3 and 4. With "1,7,3,8" the primary
        // pop-ups get positions 1 and 0, while 7 and 8 - 3 = 5 lie past the fixed forms and send
        // the secondary ones to the glossary names.
        int date = field(formats, comma, i + 1);
        if (date > 2)
            date = getIndexNumber(dateLists[i], NthField(glossaryItem, tab, 1));
        int time = field(formats, comma, i + 3) - 3;
        if (time > 1)
            time = getIndexNumber(timeLists[i], NthField(glossaryItem, tab, 2));
        // A number before the first item shows no choice rather than a wrong one.
        choice.date[i] = date < 0 || date >= dateLists[i].size() ? -1 : date;
        // The upper bound also guards against a list shorter than the stored number expects; a
        // glossary name no longer listed arrives here as -1.
        choice.time[i] = time < 0 || time >= timeLists[i].size() ? -1 : time;
    }
    return choice;
}

void toSettings(const Choice& choice, const QStringList& secondaryDates,
                const QStringList& secondaryTimes, QString& formats, QString& glossaryItem)
{
    // A pop-up without a choice stores its first form, a number every reader knows.
    const int primaryDate = std::max(choice.date[0], 0);
    const int secondaryDate = std::max(choice.date[1], 0);
    const int primaryTime = std::max(choice.time[0], 0);
    const int secondaryTime = std::max(choice.time[1], 0);
    // Glossary choices are stored as 7 or 8 whatever their position, since the list of names can
    // change; the name itself goes into glossaryItem. Dates {1, 4} and times {0, 1} give "1,7,3,4"
    // and the name at position 4.
    formats = QStringLiteral("%1,%2,%3,%4")
                  .arg(primaryDate)
                  .arg(secondaryDate > 2 ? 7 : secondaryDate)
                  .arg(primaryTime + 3)
                  .arg(secondaryTime > 1 ? 8 : secondaryTime + 3);
    // With a fixed date form the date part is empty, but the tab added below still keeps the time
    // name in the second field, where fromSettings looks for it.
    glossaryItem = secondaryDate > 2 ? secondaryDates.value(secondaryDate) : QString();
    if (secondaryTime > 1)
        glossaryItem += QChar(9) + secondaryTimes.value(secondaryTime);
}

} // namespace dateTimeFormats
