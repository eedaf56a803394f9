/*
 * Draws a page's header and footer through one routine, which takes the style and text from the
 * matching record, fills in the codes and places each field. It works through the members x and y
 * and leaves y on its own baseline, so paintPage sets y again before the page's lines.
 */
#include "printing/PrintDialog.h"

#include "app/GlobalsModule.h"
#include "framework/TextFunctions.h"
#include "printing/PrintGlobals.h"
#include "printing/pSnippetClass.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>

void PrintDialog::drawHeader(QPainter& g, int page)
{
    drawHeadFoot(g, page, true);
}

void PrintDialog::drawFooter(QPainter& g, int page)
{
    drawHeadFoot(g, page, false);
}

namespace {

// Kind number `field` (1-based) of the date-format setting; not a number counts as 0.
int dateFormatKind(int field)
{
    // A field past the end of the setting counts as 0 too.
    return GlobalsModule::gDefaultDateFormats.split(QChar(',')).value(field - 1).trimmed().toInt();
}

QString replaceBoth(const QString& text, const QString& code, const QString& value)
{
    return QString(text).replace(code, value, Qt::CaseInsensitive);
}

} // namespace

// A header in the top margin or a footer in the bottom margin: up to three
// TAB fields (left, centred, right) with their codes replaced, and a rule.
void PrintDialog::drawHeadFoot(QPainter& g, int page, bool header)
{
    // The record must exist: callers check for it and its text first.
    const pSnippetClass& record = *PrintGlobals::gPrintHeadFoot[header ? 0 : 1];
    setStyle(g, record.fontBold[0], record.fontColor[0], record.fontItalic[0], record.fontName[0],
             record.fontSize[0], record.fontUnderline[0]);
    const int size = g.font().pixelSize();
    // With a top margin of 72 and size 12 the baseline is at 42.
    y = header ? (topMargin - size) / 2 + size
               : topMargin + pageHeight + (bottomMargin - size) / 2 + size;
    const QDateTime now = QDateTime::currentDateTime();
    const QString date = header ? GlobalsModule::returnDateOrTime(dateFormatKind(1), now)
                                : QLocale().toString(now.date(), QLocale::ShortFormat);
    const QString time = header ? GlobalsModule::returnDateOrTime(dateFormatKind(3), now)
                                : QLocale().toString(now.time(), QLocale::ShortFormat);
    QString text = replaceBoth(record.s[0], QStringLiteral("#d"), date);
    text = replaceBoth(text, QStringLiteral("#t"), time);
    text = replaceBoth(text, QStringLiteral("#p"), QString::number(page));
    text.replace(QStringLiteral("##"), QString::number(totalPages));
    // The section name goes in last, so a code such as #d within it prints as typed.
    text = replaceBoth(text, QStringLiteral("#s"), defaultSection);
    const QStringList fields = text.split(QChar(9)).mid(0, 3);
    for (int i = 0; i < fields.size(); ++i) {
        const int w = myStringWidth(g, fields[i]);
        // With left margin 72, page width 468 and a field 100 wide, the centred field starts at
        // 256 and the right one at 440.
        x = i == 0   ? leftMargin
            : i == 1 ? (pageWidth - w) / 2 + leftMargin
                     : leftMargin + pageWidth - w;
        g.drawText(x, y, fields[i]);
    }
    if (record.line) {
        // The rule lies below the header's baseline but above the footer's text, hence the size
        // taken off.
        const int ruleY = header ? y + 2 + record.lineWeight : y - size - 2 - record.lineWeight;
        g.setPen(QPen(Qt::black, record.lineWeight, Qt::SolidLine, Qt::FlatCap));
        g.drawLine(leftMargin, ruleY, leftMargin + pageWidth, ruleY);
        g.setPen(QPen(Qt::black, 1));
    }
    x = leftMargin;
}
