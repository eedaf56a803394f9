#include "printing/PrintDialog.h"

#include "framework/CanvasControl.h"
#include "framework/Seams.h"
#include "printing/PrintGlobals.h"
#include "settings/GlobalsModuleSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <memory>

namespace {

// The preview lays out at least this much of the text before it shows, and
// the rest in steps of this many microseconds while the user reads.
constexpr qsizetype kFirstChars = 65536;
constexpr qint64 kStepMicroseconds = 8000;

std::unique_ptr<PrintDialog>& sharedWindow()
{
    static std::unique_ptr<PrintDialog> window;
    return window;
}

} // namespace

PrintDialog::PrintDialog(QWidget* parent) : QDialog(parent)
{
    createControls();
}

PrintDialog::~PrintDialog() = default;

PrintDialog* PrintDialog::instance(QWidget* owner)
{
    if (!sharedWindow())
        sharedWindow() = std::make_unique<PrintDialog>();
    if (owner)
        sharedWindow()->m_owner = owner;
    return sharedWindow().get();
}

void PrintDialog::releaseInstance()
{
    sharedWindow().reset();
}

bool PrintDialog::Event_Open()
{
    const QSize page = m_job.setUp();
    p = QImage(qMax(1, page.width()), qMax(1, page.height()), PrintLayout::kPictureFormat);
    if (p.isNull()) {
        Seams::Beep();
        Seams::MsgBox(QStringLiteral("Sorry, there's not enough memory to create a preview."));
        close();
        return false;
    }
    placeWindow(page);
    if (GlobalsModule::gPrintPreview) {
        buildFirstPages();
        CheckFooter->setChecked(GlobalsModule::gUseFooter);
        CheckHeader->setChecked(GlobalsModule::gUseHeader);
        return true;
    }
    m_job.printDirect(m_owner);
    return true;
}

void PrintDialog::displayPage(QPainter& g, int page)
{
    if (!GlobalsModule::gPrintPreview)
        return;
    showPageLabel(page);
    m_drawing.paintPage(g, page, CheckHeader->isChecked(), CheckFooter->isChecked());
    if (g.device() == &p)
        m_viewStale = true;
    Preview->update();
}

// While the preview still lays pages out, the total is the count so far.
void PrintDialog::showPageLabel(int page)
{
    const QString label = QStringLiteral("Page %1 of %2").arg(page).arg(m_layout.totalPages);
    LabelPage->setText(m_layout.isLaidOut() ? label : label + QStringLiteral("\u2026"));
}

// The first pages before the window shows, the rest in short steps from the
// event loop, so a long text opens at once.
void PrintDialog::buildFirstPages()
{
    m_layout.startPreviewLayout();
    currentPage = 1;
    stepLayout(
        [this] { return m_layout.currentPage > 1 && m_layout.layoutPosition() >= kFirstChars; });
    if (!m_layout.isLaidOut()) {
        QPainter g(&p);
        displayPage(g, 1);
    }
}

// Lays out until `enough`, then takes the next step from the event loop
// unless the text has ended. Once it has, the total is known, and the page
// on view is drawn again for the headers and footers that show it.
void PrintDialog::stepLayout(const std::function<bool()>& enough)
{
    if (m_layout.isLaidOut() || m_stepping)
        return;
    m_stepping = true;
    m_layout.totalPages = qMax(1, m_layout.continueLayout(enough));
    m_stepping = false;
    if (m_layout.isLaidOut()) {
        QPainter g(&p);
        displayPage(g, currentPage);
        return;
    }
    showPageLabel(currentPage);
    QTimer::singleShot(0, this, [this] {
        const qint64 until = Seams::microseconds() + kStepMicroseconds;
        stepLayout([until] { return Seams::microseconds() >= until; });
    });
}

// Lays out until the page is complete: its successor begun, or the text ended.
void PrintDialog::layOutThrough(int page)
{
    stepLayout([this, page] { return m_layout.currentPage > page; });
}

void PrintDialog::finishLayout()
{
    if (m_layout.isLaidOut() || m_stepping)
        return;
    m_layout.startProgress(QStringLiteral("Building Preview..."),
                           PrintGlobals::gTheText.size() - m_layout.layoutPosition());
    stepLayout([] { return false; });
    m_layout.stopProgress();
}
