#pragma once

#include <QDateTime>
#include <QStringList>

// The four date and time format choices: the pop-up items for one moment and
// the exchange with the two settings that hold the choices.
namespace dateTimeFormats {

// Items of a date (3 forms) or time (2 forms) pop-up; the secondary ones add
// the glossary names.
QStringList dateItems(const QDateTime& moment, bool secondary, const QStringList& glossaryNames);
QStringList timeItems(const QDateTime& moment, bool secondary, const QStringList& glossaryNames);

// Positions chosen in the four pop-ups, primary date, secondary date, primary
// time, secondary time; -1 for none.
struct Choice
{
    int date[2] = {0, 0};
    int time[2] = {0, 0};
};

// The positions that show the two settings in pop-ups holding these items.
Choice fromSettings(const QString& formats, const QString& glossaryItem,
                    const QStringList (&dateLists)[2], const QStringList (&timeLists)[2]);

// The two settings for the chosen positions.
void toSettings(const Choice& choice, const QStringList& secondaryDates,
                const QStringList& secondaryTimes, QString& formats, QString& glossaryItem);

// First position of name in items, -1 when absent.
int getIndexNumber(const QStringList& items, const QString& name);

} // namespace dateTimeFormats
