#include "printing/PrintDialog.h"

#include "app/GlobalsModule.h"
#include "document/CanvasControl.h"
#include "framework/Seams.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>

namespace {

const QColor kButtonGrey(200, 200, 200);

QScrollBar* makeScrollBar(Qt::Orientation orientation, QWidget* parent)
{
    auto* bar = new QScrollBar(orientation, parent);
    bar->setRange(0, 1);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    bar->setTracking(true);
    return bar;
}

} // namespace

void PrintDialog::createControls()
{
    setWindowTitle(QStringLiteral("Print Preview"));
    setModal(true);
    resize(636, 700);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    Preview = new CanvasControl(this);
    Preview->setFocusPolicy(Qt::NoFocus);
    Preview->Paint = [this](QPainter& g) { Preview_Paint(g); };
    vertScrollBar = makeScrollBar(Qt::Vertical, this);
    printButton = new QPushButton(QStringLiteral("Print"), this);
    printButton->setDefault(true);
    closeWindowButton = new QPushButton(QStringLiteral("Close"), this);
    horzScrollBar = makeScrollBar(Qt::Horizontal, this);
    LabelPage = new QLabel(QStringLiteral("Page 112 of 828"), this);
    CheckHeader = new QCheckBox(QStringLiteral("Header"), this);
    CheckHeader->setChecked(true);
    CheckHeader->setVisible(false);
    CheckFooter = new QCheckBox(QStringLiteral("Footer"), this);
    CheckFooter->setChecked(true);
    CheckFooter->setVisible(false);
    for (int index = 0; index < 4; ++index) {
        auto* button = new CanvasControl(this);
        button->Paint = [this, index](QPainter& g) { navCanvas_Paint(index, g); };
        button->MouseDown = [this, index](int, int) { return navCanvas_MouseDown(index); };
        button->MouseUp = [this, index](int, int) { navCanvas_MouseUp(index); };
        navCanvas << button;
    }
    auto* separator1 = new QFrame(this);
    separator1->setFrameShape(QFrame::HLine);
    separator1->setGeometry(3, 0, 613, 4);
    auto* separator2 = new QFrame(this);
    separator2->setFrameShape(QFrame::VLine);
    separator2->setGeometry(-1, 2, 6, 647);
    connect(vertScrollBar, &QScrollBar::valueChanged, this,
            [this] { vertScrollBar_ValueChanged(); });
    connect(horzScrollBar, &QScrollBar::valueChanged, this,
            [this] { horzScrollBar_ValueChanged(); });
    connect(printButton, &QPushButton::clicked, this, [this] { printButton_Action(); });
    connect(closeWindowButton, &QPushButton::clicked, this, [this] { closeWindowButton_Action(); });
    connect(CheckHeader, &QCheckBox::clicked, this, [this] { CheckHeader_Action(); });
    connect(CheckFooter, &QCheckBox::clicked, this, [this] { CheckFooter_Action(); });
}

// Keeps every control at its distance from the edges it is anchored to.
void PrintDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int right = width() - 636;
    const int bottom = height() - 700;
    Preview->setGeometry(2, 2, 616 + right, 648 + bottom);
    vertScrollBar->setGeometry(616 + right, 2, 16, 648 + bottom);
    printButton->setGeometry(537 + right, 672 + bottom, 72, 20);
    closeWindowButton->setGeometry(447 + right, 672 + bottom, 72, 20);
    horzScrollBar->setGeometry(2, 649 + bottom, 615 + right, 16);
    LabelPage->setGeometry(111, 678 + bottom, 100, 13);
    CheckHeader->setGeometry(217, 673 + bottom, 75, 20);
    CheckFooter->setGeometry(300, 673 + bottom, 75, 20);
    for (int index = 0; index < navCanvas.size(); ++index)
        navCanvas[index]->setGeometry(5 + 26 * index, 673 + bottom, 22, 22);
    Event_Resized();
}

void PrintDialog::Event_Resized()
{
    horzScrollBar->setMaximum(qMax(0, p.width() - Preview->width()));
    vertScrollBar->setMaximum(qMax(0, p.height() - Preview->height()));
    vertScrollBar->setSingleStep(int(vertScrollBar->maximum() * 0.1));
    vertScrollBar->setPageStep(int(vertScrollBar->maximum() * 0.5));
    horzScrollBar->setPageStep(int(horzScrollBar->maximum() * 0.5));
    horzScrollBar->setSingleStep(int(horzScrollBar->maximum() * 0.25));
    horzScrollBar->setValue(0);
    vertScrollBar->setValue(0);
}

void PrintDialog::Preview_Paint(QPainter& g)
{
    int left = -horzScrollBar->value();
    int top = -vertScrollBar->value();
    if (Preview->width() - p.width() > 1)
        left = (Preview->width() - p.width()) / 2;
    if (Preview->height() - p.height() > 1)
        top = (Preview->height() - p.height()) / 2;
    g.drawImage(left, top, p);
}

void PrintDialog::vertScrollBar_ValueChanged()
{
    Preview->update();
}

void PrintDialog::horzScrollBar_ValueChanged()
{
    Preview->update();
}

void PrintDialog::keyPressEvent(QKeyEvent* event)
{
    Event_KeyDown(event->key());
    QDialog::keyPressEvent(event);
}

// Page keys scroll, the left and right arrows turn pages; no key counts as handled.
bool PrintDialog::Event_KeyDown(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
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
    page = qBound(1, page, qMax(1, totalPages));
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

bool PrintDialog::navCanvas_MouseDown(int index)
{
    pressed = true;
    navCanvas[index]->update();
    return true;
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
        showPage(totalPages);
        break;
    }
    pressed = false;
    navCanvas[index]->update();
}

void PrintDialog::navCanvas_Paint(int index, QPainter& g)
{
    const int w = navCanvas[index]->width();
    const int h = navCanvas[index]->height();
    const QRect box(0, 0, w - 1, h - 1);
    if (pressed) {
        g.fillRect(box, kButtonGrey);
    } else {
        g.setPen(kButtonGrey);
        g.drawRect(box.adjusted(0, 0, -1, -1));
        g.setPen(Qt::white);
        g.drawLine(1, 1, w - 2, 1);
        g.drawLine(1, 1, 1, h - 2);
    }
    const QImage* icons[] = {&GlobalsModule::iFirst, &GlobalsModule::iPrevious,
                             &GlobalsModule::iNext, &GlobalsModule::iLast};
    g.drawImage(3, 3, *icons[index]);
}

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
    int first = qMax(1, printer.fromPage());
    int last = printer.toPage() == 0 ? totalPages : qMin(printer.toPage(), totalPages);
    if (last < first)
        first = last;
    const int copies = qMax(1, printer.copyCount());
    printer.setCopyCount(1);
    QPainter g;
    if (!g.begin(&printer))
        return;
    g.scale(printer.resolution() / 72.0, printer.resolution() / 72.0);
    bool firstSheet = true;
    for (int copy = 1; copy <= copies; ++copy) {
        for (int page = first; page <= last; ++page) {
            if (!firstSheet)
                printer.newPage();
            firstSheet = false;
            displayPage(g, page);
            Seams::doEvents();
        }
        Seams::doEvents();
    }
    g.end();
}

void PrintDialog::closeWindowButton_Action()
{
    close();
}
