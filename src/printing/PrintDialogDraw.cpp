#include "printing/PrintDialog.h"

#include "document/pSnippetClass.h"
#include "framework/CanvasControl.h"
#include "printing/PrintGlobals.h"
#include "printing/PrintMeasure.h"
#include "printing/pLineClass.h"
#include "settings/GlobalsModuleSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {

const QString kCentreMarker = QStringLiteral("<C>");

// Draws a run stretch by stretch between its tabs, at the tab stops its
// width was measured with; a run without tabs needs no measuring.
void drawText(QPainter& g, int x, int y, QStringView s)
{
    if (!s.contains(QChar(9))) {
        if (!s.isEmpty())
            g.drawText(x, y, s.toString());
        return;
    }
    PrintMeasure::forFont(g.font()).forEachStretch(s, [&g, x, y](QStringView stretch, int at) {
        if (!stretch.isEmpty())
            g.drawText(x + at, y, stretch.toString());
    });
}

} // namespace

// Draws one laid-out line at the pen, centred when a run starts with the
// centre marker, after moving the pen down by the line's height. Each run
// is drawn where the runs before it end; the centre marker is not drawn.
void PrintDialog::drawLine(QPainter& g, std::span<const PrintLineBreaks::Piece> pieces)
{
    QPoint pen(x, y);
    drawLine(g, pieces, pen);
    x = pen.x();
    y = pen.y();
}

void PrintDialog::drawLine(QPainter& g, std::span<const PrintLineBreaks::Piece> pieces,
                           QPoint& pen) const
{
    const QString& text = PrintGlobals::gTheText;
    const auto centred = std::find_if(pieces.begin(), pieces.end(), [&text](const auto& piece) {
        return piece.textIn(text).left(3).compare(kCentreMarker, Qt::CaseInsensitive) == 0;
    });
    const auto shown = [&](auto piece) {
        return piece->textIn(text).mid(piece == centred ? kCentreMarker.size() : 0);
    };
    int left = leftMargin;
    if (centred != pieces.end()) {
        int width = 0;
        for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
            setRunStyle(g, piece->run);
            width += myStringWidth(g, shown(piece));
        }
        left = (pageWidth - width) / 2 + leftMargin;
    }
    const int baseline = int(pen.y() + getMaxPointSize(pieces) * PrintGlobals::gTheLeading);
    for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
        setRunStyle(g, piece->run);
        drawText(g, left, baseline, shown(piece));
        if (piece + 1 != pieces.end())
            left += myStringWidth(g, shown(piece));
    }
    pen = QPoint(left, baseline);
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
    const PrintPageLines lines = linesOf(page);
    for (int i = 1; i <= lines.lineCount(); ++i)
        drawLine(g, lines.line(i));
    if (headFoot.value(1) && !headFoot[1]->s[0].isEmpty() && CheckFooter->isChecked())
        drawFooter(g, page);
}
