#include "printing/PrintDialog.h"

#include "document/MarginClass.h"
#include "document/pSnippetClass.h"
#include "framework/ProgressSink.h"
#include "framework/Seams.h"
#include "framework/StyledText.h"
#include "printing/PrintGlobals.h"
#include "printing/PrintLinesAhead.h"
#include "printing/PrintPdfParts.h"
#include "settings/GlobalsModuleSettings.h"

#include <QCheckBox>
#include <QPainter>
#include <QPrinter>

#include <utility>

namespace {

QString headFootText(int index)
{
    const auto& record = PrintGlobals::gPrintHeadFoot.value(index);
    return record ? record->s[0] : QString();
}

// Ends the print text with a line end. One style over the whole text is the
// same styled form of the longer text: kept on the old text, it would hold
// a second copy of the whole text for the length of the job.
void appendLineEnd()
{
    QString& text = PrintGlobals::gTheText;
    std::shared_ptr<StyledText>& styled = PrintGlobals::gTheStyledText;
    if (!styled || styled->StyleRunCount() != 1 || styled->Text().constData() != text.constData()) {
        text += QChar(13);
        return;
    }
    // Let go of the styled form first, so the text grows in place.
    const TextStyle style = styled->styleRun(0).style;
    styled.reset();
    text += QChar(13);
    styled = std::make_shared<StyledText>(text, style);
}

} // namespace

namespace {

std::unique_ptr<PrintDialog>& sharedEngine()
{
    static std::unique_ptr<PrintDialog> engine;
    return engine;
}

} // namespace

PrintDialog* PrintDialog::instance(QWidget* owner)
{
    if (!sharedEngine())
        sharedEngine() = std::make_unique<PrintDialog>();
    if (owner)
        sharedEngine()->m_owner = owner;
    return sharedEngine().get();
}

void PrintDialog::releaseInstance()
{
    sharedEngine().reset();
}

bool PrintDialog::Event_Open()
{
    appendLineEnd();
    const MarginClass& margins = *GlobalsModule::gPrintMargins;
    leftMargin = int(margins.left);
    rightMargin = int(margins.right);
    topMargin = int(margins.top);
    bottomMargin = int(margins.bottom);
    theSectionNumber = 0;
    defaultSection = sectionNames.value(0);
    QPrinter& printer = *GlobalsModule::printer;
    printer.setFullPage(true);
    const QRect page = printer.pageLayout().fullRectPoints();
    pageWidth = page.width() - leftMargin - rightMargin;
    pageHeight = page.height() - topMargin - bottomMargin;
    p = QImage(qMax(1, page.width()), qMax(1, page.height()), QImage::Format_RGB16);
    if (p.isNull()) {
        Seams::Beep();
        Seams::MsgBox(QStringLiteral("Sorry, there's not enough memory to create a preview."));
        close();
        return false;
    }
    placeWindow(page.size());
    if (GlobalsModule::gPrintPreview) {
        buildFirstPages();
        CheckFooter->setChecked(GlobalsModule::gUseFooter);
        CheckHeader->setChecked(GlobalsModule::gUseHeader);
        return true;
    }
    if (!Seams::printDialog(&printer, m_owner ? m_owner->window() : nullptr))
        return true;
    if (PrintPdfParts::suits(printer)) {
        printToPdf(printer);
        return true;
    }
    QPainter g;
    if (!beginOnPrinter(g, printer, m_owner))
        return true;
    // Laid out once on the printer's metrics: the counting pass, when the
    // total shows, leaves the pages for the drawing pass.
    startPaging();
    startSteppedLayout(g);
    if (needTwoLoops())
        printDoc(g, false);

    printDoc(g, true);
    g.end();
    return true;
}

// The painter on the printer, in points; a job the printer cannot start
// is said so.
bool PrintDialog::beginOnPrinter(QPainter& g, QPrinter& printer, QWidget* parent)
{
    if (g.begin(&printer)) {
        g.scale(printer.resolution() / 72.0, printer.resolution() / 72.0);
        return true;
    }
    const QString name = printer.printerName();
    Seams::MsgBox(
        name.isEmpty()
            ? QStringLiteral("The printer could not start the print job.")
            : QStringLiteral("The printer \"%1\" could not start the print job.").arg(name),
        parent);
    return false;
}

bool PrintDialog::needTwoLoops() const
{
    return (headFootText(0).contains(QStringLiteral("##")) && GlobalsModule::gUseHeader) ||
           (headFootText(1).contains(QStringLiteral("##")) && GlobalsModule::gUseFooter);
}

bool PrintDialog::withinPageRange(int page) const
{
    const QPrinter* printer = GlobalsModule::printer.get();
    if (!printer || printer->fromPage() == 0)
        return true;
    return page >= printer->fromPage() && page <= printer->toPage();
}

void PrintDialog::printDoc(QPainter& g, bool draw)
{
    progValue = 0;
    doProgress = false;
    if (PrintGlobals::gTheText.size() > 24000)
        startProgress(QStringLiteral("Building pages..."));
    m_sheetUsed = false;
    for (int page = 1;; ++page) {
        if (!m_laidOut && m_completePages < page)
            continueLayout([this, page] { return currentPage > page; });
        if (page > m_completePages)
            break;
        if (draw)
            printPage(g, page);
        if (doProgress)
            stepProgress(QString());
    }
    m_drawAhead.reset();
    if (doProgress)
        ProgressSink::current().stopProgress();
    doProgress = false;
    if (!draw)
        totalPages = m_completePages;
}

void PrintDialog::startProgress(const QString& title)
{
    progValue = int(PrintGlobals::gTheText.size() / 900);
    doProgress = true;
    ProgressSink::current().startProgress(title, QString(), progValue);
    progValue = 0;
    m_progressSteps = 0;
    m_progressShownAt = -1;
}

// A page of the direct print on a sheet of its own, when it is in the page
// range.
void PrintDialog::printPage(QPainter& g, int page)
{
    if (!withinPageRange(page))
        return;
    drawInTurn(page);
    if (std::exchange(m_sheetUsed, true))
        if (auto* printer = dynamic_cast<QPrinter*>(g.device()))
            printer->newPage();
    drawPrintedPage(g, page,
                    [this](int chunk) -> const PrintChunks::Broken& { return drawnChunk(chunk); });
}

// A page of the direct print: its header names the section in force when it
// began, its footer the one in force when it ended. It changes no member, so
// the parts of a job into a PDF file draw their pages at once.
void PrintDialog::drawPrintedPage(QPainter& g, int page, const ChunkSource& chunkOf) const
{
    QPoint pen(leftMargin, topMargin);
    if (GlobalsModule::gUseHeader && !headFootText(0).isEmpty())
        drawHeadFoot(g, page, true, sectionList.value(page), pen);
    pen.setY(topMargin);
    const PrintPageLines lines = linesOf(page, chunkOf);
    for (int line = 1; line <= lines.lineCount(); ++line)
        drawLine(g, lines.line(line), pen);
    if (GlobalsModule::gUseFooter && !headFootText(1).isEmpty())
        drawHeadFoot(g, page, false,
                     page + 1 < sectionList.size() ? sectionList[page + 1] : m_lastSection, pen);
}
