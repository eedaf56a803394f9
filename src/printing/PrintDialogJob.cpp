#include "printing/PrintDialog.h"

#include "app/GlobalsModule.h"
#include "app/progressWindow.h"
#include "document/MarginClass.h"
#include "document/pSnippetClass.h"
#include "framework/Seams.h"
#include "framework/StyledText.h"
#include "printing/PrintGlobals.h"

#include <QCheckBox>
#include <QPainter>
#include <QPrinter>

namespace {

QString headFootText(int index)
{
    const auto& record = PrintGlobals::gPrintHeadFoot.value(index);
    return record ? record->s[0] : QString();
}

QString firstSectionName()
{
    return GlobalsModule::gSectionRange.section(QChar(9), 0, 0);
}

// Ends the print text with a line end. One style over the whole text is the
// same styled form of the longer text: kept on the old text, it would hold
// a second copy of the whole text for the length of the job.
void appendLineEnd()
{
    QString& text = PrintGlobals::gTheText;
    std::shared_ptr<StyledText>& styled = PrintGlobals::gTheStyledText;
    const bool oneStyle =
        styled && styled->StyleRunCount() == 1 && styled->Text().constData() == text.constData();
    text += QChar(13);
    if (oneStyle)
        styled = std::make_shared<StyledText>(text, styled->styleRun(0).style);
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
    defaultSection = firstSectionName();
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
    if (!Seams::printDialog(&printer, nullptr))
        return true;
    QPainter g;
    if (!g.begin(&printer))
        return true;
    g.scale(printer.resolution() / 72.0, printer.resolution() / 72.0);
    if (needTwoLoops())
        printDoc(g, false);
    printDoc(g, true);
    g.end();
    return true;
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

// The direct pass: lays the text out again on the printer's own metrics and
// draws each line, header and footer as soon as it is complete.
void PrintDialog::printDoc(QPainter& g, bool draw)
{
    m_g = &g;
    m_direct = true;
    m_draw = draw;
    m_sheetUsed = false;
    progValue = 0;
    buildStyleBank2();
    doProgress = false;
    const QString& text = PrintGlobals::gTheText;
    if (text.size() > 24000) {
        progValue = int(text.size() / 900);
        doProgress = true;
        progressWindow()->startProgress(QStringLiteral("Building pages..."), QString(), progValue);
        progValue = 0;
        m_progressSteps = 0;
        m_progressShownAt = -1;
    }
    defaultSection = firstSectionName();
    m_pageCounter = 1;
    currentPage = 0;
    currentLine = 0;
    theSectionNumber = 0;
    addPage();
    addLine();
    m_pageBegun = true;
    directHeadFoot(true);
    x = leftMargin;
    y = topMargin;
    layoutRuns(g);
    directHeadFoot(false);
    if (doProgress)
        progressWindow()->stopProgress();
    doProgress = false;
    if (!draw)
        totalPages = m_pageCounter;
    m_direct = false;
    m_g = nullptr;
}

// The header or footer of the page being laid out, when it is on and printed.
void PrintDialog::directHeadFoot(bool header)
{
    const bool use = header ? GlobalsModule::gUseHeader : GlobalsModule::gUseFooter;
    if (headFootText(header ? 0 : 1).isEmpty() || !use || !m_draw ||
        !withinPageRange(m_pageCounter))
        return;
    const int keepX = x;
    const int keepY = y;
    if (header)
        drawHeader(*m_g, m_pageCounter);
    else
        drawFooter(*m_g, m_pageCounter);
    m_sheetUsed = true;
    x = keepX;
    y = keepY;
}

void PrintDialog::printerNewPage()
{
    if (auto* printer = dynamic_cast<QPrinter*>(m_g->device()))
        printer->newPage();
}
