/*
 * Draws the text and rule of a header or footer from the records in PrintGlobals. The painter
 * takes the record's style first, since the base line, the gap between fields and the measured
 * widths follow from its font. Codes are then replaced, the text is split at its tabs, and
 * placeFields gives each field its x. The layout supplies geometry and page count, so both must be
 * set before drawing.
 */
#include "printing/PrintHeadFoot.h"

#include "document/pSnippetClass.h"
#include "printing/PrintGlobals.h"
#include "printing/PrintLayout.h"
#include "printing/PrintMeasure.h"
#include "settings/GlobalsModuleSettings.h"

#include <QDateTime>
#include <QPainter>

namespace {

// Kind number `field` (1-based) of the date-format setting; not a number counts as 0.
int dateFormatKind(int field)
{
    // A missing entry also gives 0, as value() answers an empty string past the end of the list.
    return GlobalsModule::gDefaultDateFormats.split(QChar(',')).value(field - 1).trimmed().toInt();
}

QString replaceBoth(const QString& text, const QString& code, const QString& value)
{
    return QString(text).replace(code, value, Qt::CaseInsensitive);
}

struct PlacedField
{
    int x = 0;
    QString text;
};

// The left, centred and right fields across the text width, none drawn over
// another: the right field keeps its place, the left one is shortened where
// the two would meet, and the centre one moves into the room between them
// and is shortened when that room is too narrow. `gap` keeps them apart.
QList<PlacedField> placeFields(const PrintMeasure& measure, const QStringList& fields, int left,
                               int width, int gap)
{
    const QString centre = fields.value(1);
    QString leftText = fields.value(0);
    QString rightText = measure.elided(fields.value(2), width);
    const int rightWidth = measure.width(rightText);
    const int rightStart = left + width - rightWidth;
    // With a width of 500, a right field of 100 and a gap of 12, the left field may take 388.
    if (!rightText.isEmpty())
        leftText = measure.elided(leftText, qMax(0, width - rightWidth - gap));
    const int leftEnd = left + measure.width(leftText);
    QList<PlacedField> placed{{left, leftText}};
    if (fields.size() > 1) {
        const int from = leftText.isEmpty() ? left : leftEnd + gap;
        const int to = rightText.isEmpty() ? left + width : rightStart - gap;
        const QString text = measure.elided(centre, qMax(0, to - from));
        const int w = measure.width(text);
        // Centred on the whole text width, then pushed into the room: with left 50, width 500 and
        // w 100 it starts at 250, or at 300 if from is 300. The inner qMax keeps the upper bound
        // from falling below the lower one.
        placed.append({qBound(from, (width - w) / 2 + left, qMax(from, to - w)), text});
    }
    if (fields.size() > 2)
        placed.append({rightStart, rightText});
    return placed;
}

} // namespace

// Holds a reference, so the layout must outlive this object; a page count set later is still seen.
PrintHeadFoot::PrintHeadFoot(const PrintLayout& layout) : m_layout(layout) {}

QString PrintHeadFoot::textOf(int index)
{
    const auto& record = PrintGlobals::gPrintHeadFoot.value(index);
    return record ? record->s[0] : QString();
}

void PrintHeadFoot::drawHeader(QPainter& g, int page, const QString& section, QPoint& pen) const
{
    drawHeadFoot(g, page, true, section, pen);
}

void PrintHeadFoot::drawFooter(QPainter& g, int page, const QString& section, QPoint& pen) const
{
    drawHeadFoot(g, page, false, section, pen);
}

void PrintHeadFoot::drawHeadFoot(QPainter& g, int page, bool header, const QString& section,
                                 QPoint& pen) const
{
    // Dereferenced without a check: callers need a record in this slot, whereas textOf accepts an
    // empty one.
    const pSnippetClass& record = *PrintGlobals::gPrintHeadFoot.at(header ? 0 : 1);
    PrintStyleBank::setStyle(g, record.fontBold[0], record.fontColor[0], record.fontItalic[0],
                             record.fontName[0], record.fontSize[0], record.fontUnderline[0]);
    const PrintLayout& l = m_layout;
    const int size = g.font().pixelSize();
    // Centres the text height in its margin: a top margin of 72 and size 12 give 30 + 12 = 42.
    const int baseline = header ? (l.topMargin - size) / 2 + size
                                : l.topMargin + l.pageHeight + (l.bottomMargin - size) / 2 + size;
    // Read once, so date and time come from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    // The footer's are the short date and the short time (no seconds).
    const QString date = GlobalsModule::returnDateOrTime(header ? dateFormatKind(1) : 2, now);
    const QString time = GlobalsModule::returnDateOrTime(header ? dateFormatKind(3) : 4, now);
    QString text = replaceBoth(record.s[0], QStringLiteral("#d"), date);
    text = replaceBoth(text, QStringLiteral("#t"), time);
    text = replaceBoth(text, QStringLiteral("#p"), QString::number(page));
    text.replace(QStringLiteral("##"), QString::number(l.totalPages));
    // Replaced last, so a section name that contains a code such as #d is printed as it stands.
    text = replaceBoth(text, QStringLiteral("#s"), section);
    const QStringList fields = text.split(QChar(9)).mid(0, 3);
    const PrintMeasure& measure = PrintMeasure::forFont(g.font());
    for (const PlacedField& field : placeFields(measure, fields, l.leftMargin, l.pageWidth, size))
        g.drawText(field.x, baseline, field.text);
    if (record.line) {
        // The rule lies on the side facing the page text: below a header's base line, above a
        // footer's letters.
        const int ruleY =
            header ? baseline + 2 + record.lineWeight : baseline - size - 2 - record.lineWeight;
        g.setPen(QPen(Qt::black, record.lineWeight, Qt::SolidLine, Qt::FlatCap));
        g.drawLine(l.leftMargin, ruleY, l.leftMargin + l.pageWidth, ruleY);
        // The painter keeps its pen, so the rule's weight would carry over to later lines.
        g.setPen(QPen(Qt::black, 1));
    }
    pen = QPoint(l.leftMargin, baseline);
}
