#include "printing/PrintDialog.h"

#include "document/CanvasControl.h"
#include "printing/PrintGlobals.h"
#include "printing/PrintMeasure.h"
#include "printing/pLineClass.h"
#include "printing/pSnippetClass.h"
#include "settings/GlobalsModuleSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>

namespace {

const QString kCentreMarker = QStringLiteral("<C>");

// Draws a run stretch by stretch between its tabs, at the tab stops its
// width was measured with.
void drawText(QPainter& g, int x, int y, const QString& s)
{
    PrintMeasure::forFont(g.font()).forEachStretch(s, [&g, x, y](QStringView stretch, int at) {
        if (!stretch.isEmpty())
            g.drawText(x + at, y, stretch.toString().remove(QChar(13)));
    });
}

} // namespace

// Draws one laid-out line at the pen, centred when a run starts with the
// centre marker, after moving the pen down by the line's height.
void PrintDialog::drawLine(QPainter& g, int page, int line)
{
    pSnippetClass& l = *pages[page]->lines[line];
    const int n = int(l.fontBold.size()) - 1;
    const auto style = [&g, &l](int j) {
        setStyle(g, l.fontBold[j], l.fontColor[j], l.fontItalic[j], l.fontName[j], l.fontSize[j],
                 l.fontUnderline[j]);
    };
    x = leftMargin;
    int markerRun = 0;
    for (int i = 1; i <= n && markerRun == 0; ++i) {
        if (l.s[i].left(3).toUpper() != kCentreMarker)
            continue;
        markerRun = i;
        l.s[i] = l.s[i].mid(3);
        int width = 0;
        for (int j = 1; j <= n; ++j) {
            style(j);
            width += myStringWidth(g, l.s[j]);
        }
        x = (pageWidth - width) / 2 + leftMargin;
    }
    y = int(y + getMaxPointSize(page, line) * PrintGlobals::gTheLeading);
    for (int j = 1; j <= n; ++j) {
        style(j);
        drawText(g, x, y, l.s[j]);
        x += myStringWidth(g, l.s[j]);
    }
    if (markerRun > 0)
        l.s[markerRun] = kCentreMarker + l.s[markerRun];
}

// Draws a whole page with header and footer into the preview's picture or
// onto the printer, and shows it in the preview.
void PrintDialog::displayPage(QPainter& g, int page)
{
    if (!GlobalsModule::gPrintPreview)
        return;
    showPageLabel(page);
    paintPage(g, page);
    if (g.device() == &p)
        m_viewStale = true;
    Preview->update();
}

// While the preview still lays pages out, the total is the count so far.
void PrintDialog::showPageLabel(int page)
{
    const QString label = QStringLiteral("Page %1 of %2").arg(page).arg(totalPages);
    LabelPage->setText(m_laidOut ? label : label + QStringLiteral("\u2026"));
}

// The page, header and footer as the check boxes have them. It does not
// yield: a page turned while one is drawn would need a second painter on
// the same picture.
void PrintDialog::paintPage(QPainter& g, int page)
{
    g.fillRect(
        QRect(0, 0, leftMargin + pageWidth + rightMargin, topMargin + pageHeight + bottomMargin),
        Qt::white);
    defaultSection = sectionList.value(page);
    const auto& headFoot = PrintGlobals::gPrintHeadFoot;
    if (headFoot.value(0) && !headFoot[0]->s[0].isEmpty() && CheckHeader->isChecked())
        drawHeader(g, page);
    y = topMargin;
    const int lineCount = int(pages[page]->lines.size()) - 1;
    for (int i = 1; i <= lineCount; ++i) {
        x = leftMargin;
        drawLine(g, page, i);
    }
    if (headFoot.value(1) && !headFoot[1]->s[0].isEmpty() && CheckFooter->isChecked())
        drawFooter(g, page);
}
