/*
 * Builds the print preview window and answers its controls, keys and painting. Page buttons and
 * arrow keys lead to showPage, which has the text laid out far enough, clamps the number and draws
 * the page. Resizing and zooming lead to Event_Resized, which marks the cached picture m_view as
 * stale, and the next paint renders it again at the current zoom. createControls has to run first,
 * as the other methods use the widgets it makes. Printing finishes the layout before it works out
 * a page range, because the total is not final until then.
 */
#include "printing/PrintDialog.h"

#include "appvalues/GlobalsModulePictures.h"
#include "framework/CanvasControl.h"
#include "framework/Seams.h"
#include "settings/GlobalsModuleSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Pixels the page keeps from the edges of the preview when it is fitted,
// and a scroll bar's step for a click on its arrow: about a line of text.
constexpr int kFitGap = 8;
constexpr int kLineStep = 20;

// The range and steps set here only hold until Event_Resized fits the maximum and both steps to
// the page and the preview; the minimum stays 0. Tracking makes the value change during a drag, so
// the page follows the thumb.
QScrollBar* makeScrollBar(Qt::Orientation orientation, QWidget* parent)
{
    auto* bar = new QScrollBar(orientation, parent);
    bar->setRange(0, 1);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    bar->setTracking(true);
    return bar;
}

// The keys the preview answers: paging and scrolling.
bool isPreviewKey(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

} // namespace

void PrintDialog::createControls()
{
    setWindowTitle(QStringLiteral("Print Preview"));
    // CustomizeWindowHint drops the default title bar, so just the hints named here apply: a
    // title, a system menu and a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // The order of the two items matters: placeWindow takes the item at index 1 as the control
    // row. The stretch of 1 gives spare height to the page area.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createPageArea(), 1);
    layout->addLayout(createControlRow());
    // Arrow keys page and scroll the preview whichever button has the focus.
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        button->installEventFilter(this);
}

// The page with its scroll bars, in a sunken frame.
QWidget* PrintDialog::createPageArea()
{
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(frame->frameWidth(), frame->frameWidth(), frame->frameWidth(),
                             frame->frameWidth());
    grid->setSpacing(0);
    Preview = new CanvasControl(frame);
    // Without focus on the canvas, keys go to a button, where eventFilter picks them up, or to the
    // dialog's own keyPressEvent.
    Preview->setFocusPolicy(Qt::NoFocus);
    Preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Preview->Paint = [this](QPainter& g) { Preview_Paint(g); };
    vertScrollBar = makeScrollBar(Qt::Vertical, frame);
    horzScrollBar = makeScrollBar(Qt::Horizontal, frame);
    grid->addWidget(Preview, 0, 0);
    grid->addWidget(vertScrollBar, 0, 1);
    grid->addWidget(horzScrollBar, 1, 0);
    connect(vertScrollBar, &QScrollBar::valueChanged, this,
            [this] { vertScrollBar_ValueChanged(); });
    connect(horzScrollBar, &QScrollBar::valueChanged, this,
            [this] { horzScrollBar_ValueChanged(); });
    return frame;
}

// Page buttons and the page label at the left; the zoom and the window's
// buttons at the right.
QLayout* PrintDialog::createControlRow()
{
    auto* row = new QHBoxLayout;
    // Icons and tips share one index, which is also what navCanvas_MouseUp switches on: 0 first, 1
    // previous, 2 next, 3 last. A new order here needs the same order there.
    const QImage* icons[] = {&GlobalsModule::iFirst, &GlobalsModule::iPrevious,
                             &GlobalsModule::iNext, &GlobalsModule::iLast};
    const QString tips[] = {QStringLiteral("First Page"), QStringLiteral("Previous Page"),
                            QStringLiteral("Next Page"), QStringLiteral("Last Page")};
    for (int index = 0; index < 4; ++index) {
        auto* button = new QToolButton(this);
        button->setIcon(QIcon(QPixmap::fromImage(*icons[index])));
        button->setToolTip(tips[index]);
        button->setAccessibleName(tips[index]);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, index] { navCanvas_MouseUp(index); });
        navCanvas << button;
        row->addWidget(button);
    }
    LabelPage = new QLabel(QStringLiteral("Page 112 of 828"), this);
    // Room for any page count, so the row does not shift as the count grows.
    LabelPage->setMinimumWidth(
        LabelPage->fontMetrics().horizontalAdvance(QStringLiteral("Page 00000 of 00000\u2026")));
    row->addWidget(LabelPage);
    // Both boxes start checked and hidden, yet they are still needed: renderView reads their state
    // to decide whether the header and footer are painted.
    CheckHeader = new QCheckBox(QStringLiteral("Header"), this);
    CheckHeader->setChecked(true);
    CheckHeader->setVisible(false);
    CheckFooter = new QCheckBox(QStringLiteral("Footer"), this);
    CheckFooter->setChecked(true);
    CheckFooter->setVisible(false);
    row->addWidget(CheckHeader);
    row->addWidget(CheckFooter);
    row->addStretch(1);
    // The group is exclusive, so one zoom is checked at a time. Each button's id is its Zoom
    // value, which lets idClicked be cast straight back to a Zoom.
    m_zoomButtons = new QButtonGroup(this);
    const std::pair<QString, Zoom> zooms[] = {{QStringLiteral("&100%"), Zoom::ActualSize},
                                              {QStringLiteral("Fit &Width"), Zoom::FitWidth},
                                              {QStringLiteral("Fit Pa&ge"), Zoom::FitPage}};
    for (const auto& [caption, zoom] : zooms) {
        auto* button = new QToolButton(this);
        button->setText(caption);
        button->setCheckable(true);
        button->setChecked(zoom == m_zoom);
        m_zoomButtons->addButton(button, int(zoom));
        row->addWidget(button);
    }
    connect(m_zoomButtons, &QButtonGroup::idClicked, this,
            [this](int zoom) { setZoom(Zoom(zoom)); });
    auto* buttons = new QDialogButtonBox(this);
    printButton = buttons->addButton(QStringLiteral("&Print"), QDialogButtonBox::AcceptRole);
    printButton->setDefault(true);
    closeWindowButton = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    row->addWidget(buttons);
    connect(printButton, &QPushButton::clicked, this, [this] { printButton_Action(); });
    connect(closeWindowButton, &QPushButton::clicked, this, [this] { closeWindowButton_Action(); });
    connect(CheckHeader, &QCheckBox::clicked, this, [this] { CheckHeader_Action(); });
    connect(CheckFooter, &QCheckBox::clicked, this, [this] { CheckFooter_Action(); });
    return row;
}

// Opens at the size that shows the whole page at its zoom, within the
// screen, centred on the owner's window.
void PrintDialog::placeWindow(const QSize& page)
{
    QWidget* owner = m_owner ? m_owner->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QMargins margins = layout()->contentsMargins();
    const QSize controls = layout()->itemAt(1)->sizeHint();
    const int frame = 2 * static_cast<QFrame*>(Preview->parentWidget())->frameWidth();
    const QSize around(2 * kFitGap + frame, 2 * kFitGap + frame);
    // Everything around the page is added up so that it fits without scrolling. With a frame width
    // of 1, the gaps and frame take 2 * 8 + 2 * 1 = 18 pixels each way, and the scroll bars come
    // on top of that.
    const QSize wanted(
        qMax(controls.width(), page.width() + around.width() + vertScrollBar->sizeHint().width()),
        page.height() + around.height() + horzScrollBar->sizeHint().height() + layout()->spacing() +
            controls.height());
    // The minimum is applied last, so it wins over the screen limit when the two conflict.
    const QSize size = wanted.grownBy(margins)
                           .boundedTo(available.size() - QSize(30, 80))
                           .expandedTo(minimumSizeHint());
    QRect frameRect(QPoint(0, 0), size);
    frameRect.moveCenter(owner ? owner->frameGeometry().center() : available.center());
    // Centring on an owner near the screen's edge could push the window outside, so its corner is
    // clamped. On a screen spanning 0 to 1919, a window 900 wide gets a left edge between 0 and
    // 1019.
    frameRect.moveTopLeft(
        QPoint(qBound(available.left(), frameRect.left(), available.right() - size.width()),
               qBound(available.top(), frameRect.top(), available.bottom() - size.height())));
    setGeometry(frameRect);
}

// Keeps the page's top left in view after every resize.
void PrintDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Event_Resized();
}

// Each bar's maximum is the part of the zoomed page that does not fit: a page 1200 wide in a
// preview of 800 gives 400, and one that fits gives 0, which leaves nothing to scroll. The
// explicit update is needed because setting a bar to 0 when it is already there emits no signal.
void PrintDialog::Event_Resized()
{
    m_viewStale = true;
    const double zoom = zoomFactor();
    const int viewWidth = int(std::lround(p.width() * zoom));
    const int viewHeight = int(std::lround(p.height() * zoom));
    horzScrollBar->setMaximum(qMax(0, viewWidth - Preview->width()));
    vertScrollBar->setMaximum(qMax(0, viewHeight - Preview->height()));
    horzScrollBar->setPageStep(qMax(1, Preview->width()));
    vertScrollBar->setPageStep(qMax(1, Preview->height()));
    horzScrollBar->setSingleStep(kLineStep);
    vertScrollBar->setSingleStep(kLineStep);
    horzScrollBar->setValue(0);
    vertScrollBar->setValue(0);
    Preview->update();
}

// Checking the button keeps the row right when the zoom is set by other means than a click. It
// cannot loop back here, since idClicked is not emitted by setChecked.
void PrintDialog::setZoom(Zoom zoom)
{
    m_zoom = zoom;
    if (QAbstractButton* button = m_zoomButtons->button(int(zoom)))
        button->setChecked(true);
    Event_Resized();
}

double PrintDialog::zoomFactor() const
{
    if (m_zoom == Zoom::ActualSize || p.isNull())
        return 1.0;
    const double across = double(Preview->width() - 2 * kFitGap) / p.width();
    const double down = double(Preview->height() - 2 * kFitGap) / p.height();
    return qMax(0.05, m_zoom == Zoom::FitWidth ? across : qMin(across, down));
}

// The page on view at the preview's zoom, in the screen's own pixels, so
// that text stays sharp at any zoom and scale.
void PrintDialog::renderView()
{
    const double zoom = zoomFactor();
    const double ratio = Preview->devicePixelRatioF();
    // The image is sized in device pixels, and its ratio is set before the painter opens, so the
    // painter needs to scale by the zoom alone. At zoom 0.5 and ratio 2, a page 800 wide gets 800
    // device pixels, shown 400 wide. The minimum of 1 avoids a null image, which Preview_Paint
    // would render again on every paint.
    m_view = QImage(qMax(1, int(std::lround(p.width() * zoom * ratio))),
                    qMax(1, int(std::lround(p.height() * zoom * ratio))), QImage::Format_RGB32);
    m_view.setDevicePixelRatio(ratio);
    m_view.fill(Qt::white);
    // Pages count from 1. A number outside the laid-out pages leaves the sheet blank white.
    if (currentPage >= 1 && currentPage < m_layout.pages.size()) {
        QPainter g(&m_view);
        g.setRenderHint(QPainter::Antialiasing);
        g.scale(zoom, zoom);
        m_drawing.paintPage(g, currentPage, CheckHeader->isChecked(), CheckFooter->isChecked());
    }
    m_viewStale = false;
}

// Each direction is placed on its own: with more than a pixel to spare the page is centred,
// otherwise the scroll value shifts it. A page 600 wide in a preview of 800 starts at 100; a wider
// one scrolled by 50 starts at -50. Sizes are compared in device-independent units, as the
// widget's are.
void PrintDialog::Preview_Paint(QPainter& g)
{
    if (m_viewStale || m_view.isNull())
        renderView();
    const QSize view = m_view.deviceIndependentSize().toSize();
    int left = -horzScrollBar->value();
    int top = -vertScrollBar->value();
    if (Preview->width() - view.width() > 1)
        left = (Preview->width() - view.width()) / 2;
    if (Preview->height() - view.height() > 1)
        top = (Preview->height() - view.height()) / 2;
    g.fillRect(Preview->rect(), palette().dark());
    g.drawImage(left, top, m_view);
}

// A repaint is enough, since Preview_Paint reads the bars afresh and reuses m_view.
void PrintDialog::vertScrollBar_ValueChanged()
{
    Preview->update();
}

void PrintDialog::horzScrollBar_ValueChanged()
{
    Preview->update();
}

// The base class still gets the key, so Escape closes the dialog and Enter presses the default
// button.
void PrintDialog::keyPressEvent(QKeyEvent* event)
{
    Event_KeyDown(event->key());
    QDialog::keyPressEvent(event);
}

// Returning true keeps the key from the button, which would otherwise use an arrow to move the
// focus. Other keys pass through, so Space still clicks.
bool PrintDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (isPreviewKey(key)) {
            Event_KeyDown(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Page keys scroll, the left and right arrows turn pages; no key counts as handled.
bool PrintDialog::Event_KeyDown(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
        // No bounds check is needed for the scrolling keys: setValue clamps to the bar's range.
        vertScrollBar->setValue(vertScrollBar->value() - vertScrollBar->pageStep());
        break;
    case Qt::Key_PageDown:
        vertScrollBar->setValue(vertScrollBar->value() + vertScrollBar->pageStep());
        break;
    case Qt::Key_Left:
        previousPage();
        break;
    case Qt::Key_Right:
        nextPage();
        break;
    case Qt::Key_Up:
        vertScrollBar->setValue(vertScrollBar->value() - vertScrollBar->singleStep());
        break;
    case Qt::Key_Down:
        vertScrollBar->setValue(vertScrollBar->value() + vertScrollBar->singleStep());
        break;
    default:
        break;
    }
    return false;
}

// Shows the page when it differs from the one on view.
void PrintDialog::showPage(int page)
{
    // The layout comes before the clamp, because the total grows as pages are completed. If the
    // text ends on page 9, a request for 12 shows 9, and one for -3 shows 1.
    layOutThrough(page);
    page = qBound(1, page, qMax(1, m_layout.totalPages));
    if (page == currentPage)
        return;
    currentPage = page;
    QPainter g(&p);
    displayPage(g, currentPage);
}

void PrintDialog::nextPage()
{
    showPage(currentPage + (Seams::optionKey() ? 10 : 1));
}

void PrintDialog::previousPage()
{
    showPage(currentPage - (Seams::optionKey() ? 10 : 1));
}

void PrintDialog::navCanvas_MouseUp(int index)
{
    switch (index) {
    case 0:
        showPage(1);
        break;
    case 1:
        previousPage();
        break;
    case 2:
        nextPage();
        break;
    default:
        // Until the layout has ended, the total counts just the pages completed so far, so it must
        // be finished before the last page is looked up.
        finishLayout();
        showPage(m_layout.totalPages);
        break;
    }
}

// Draws directly rather than through showPage, which returns early when the page number has not
// changed.
void PrintDialog::CheckHeader_Action()
{
    QPainter g(&p);
    displayPage(g, currentPage);
}

void PrintDialog::CheckFooter_Action()
{
    CheckHeader_Action();
}

// Prints the laid-out pages of the preview, as often as the copies ask.
void PrintDialog::printButton_Action()
{
    QPrinter& printer = *GlobalsModule::printer;
    if (!Seams::printDialog(&printer, this))
        return;
    finishLayout();
    // A from or to page of 0 means no limit was set. Of 9 pages, a range of 3 to 20 becomes 3 to
    // 9; one starting at 12 comes down to page 9 alone.
    int first = qMax(1, printer.fromPage());
    const int total = m_layout.totalPages;
    int last = printer.toPage() == 0 ? total : qMin(printer.toPage(), total);
    if (last < first)
        first = last;
    // The copies are produced as extra sheets below, so the count is read first and then set to 1;
    // otherwise the printer would multiply them again.
    const int copies = qMax(1, printer.copyCount());
    printer.setCopyCount(1);
    // For pages 3 to 5 in two copies, perCopy is 3 and six sheets are drawn: sheet 4 gets page 3 +
    // 4 % 3 = 4.
    const int perCopy = last - first + 1;
    // Sheet n (0-based) holds page n of the copies' pages one after another.
    const PrintJob::DrawSheets drawSheets =
        [this, first, perCopy](QPainter& g, int from, int to, const std::function<bool()>& next) {
            for (int sheet = from; sheet <= to; ++sheet) {
                // The first sheet of the range goes on the page the device already has open, so a
                // new page is begun just between sheets. The cast requires the painter's device to
                // be a paged one.
                if (sheet > from)
                    static_cast<QPagedPaintDevice*>(g.device())->newPage();
                displayPage(g, first + sheet % perCopy);
                Seams::doEvents();
                if ((sheet + 1) % perCopy == 0)
                    Seams::doEvents();
                if (!next())
                    return;
            }
        };
    // Drawing in turn prepares ever later pages ahead, which suits a single copy; further copies
    // jump back to the first page.
    if (copies == 1)
        m_drawing.drawInTurn(first);
    m_job.printSheets(printer, copies * perCopy, drawSheets, this);
    m_drawing.endDrawingInTurn();
}

void PrintDialog::closeWindowButton_Action()
{
    close();
}
