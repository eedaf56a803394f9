#include "app/AboutBox.h"

#include "app/App.h"
#include "app/ScrollingCanvasClass2.h"
#include "appvalues/Resources.h"
#include "framework/DialogLayout.h"
#include "framework/MenuBar.h"
#include "framework/TextContrast.h"
#include "framework/WindowPlacement.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPointer<class AboutBox> theBox;

// The box is the backdrop's size, or larger where a large font needs it.
const QSize kBoxSize(400, 350);

QLabel* smallLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(DialogLayout::smallFont());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

} // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Quillet"));
    // The box is white like its artwork, on every desktop, and its text
    // reads on it.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText,
                   TextContrast::readableOn(Qt::white, white.color(QPalette::WindowText)));
    setPalette(white);
    setAutoFillBackground(true);

    VLabel = smallLabel(this, "VLabel");
    copyrightStatic = smallLabel(this, "copyrightStatic");
    copyrightStatic->setText(QStringLiteral("Copyright © the Quillet Light developers.\n"
                                            "Written for writers, free to share."));
    creditCanvas = new ScrollingCanvasClass2(this);
    creditCanvas->setObjectName(QStringLiteral("creditCanvas"));
    creditCanvas->setFont(VLabel->font());
    creditCanvas->setFixedHeight(std::max(16, creditCanvas->fontMetrics().height() + 2));
    creditTimer = new QTimer(this);
    connect(creditTimer, &QTimer::timeout, this, &AboutBox::creditTimer_Action);
    status = smallLabel(this, "status");
    status->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    status->setFixedWidth(DialogLayout::charactersWide(status, 20));
    status->setMinimumHeight(3 * status->fontMetrics().lineSpacing());
    layOut();
    Event_Open();
}

// The credits run along the top edge, over the artwork; below the artwork
// stand the version at the left and the status at the right, and the
// copyright line at the bottom left.
void AboutBox::layOut()
{
    auto* text = new QGridLayout;
    text->addWidget(VLabel, 0, 0, Qt::AlignTop);
    text->addWidget(status, 0, 1, Qt::AlignTop);
    text->setRowStretch(1, 1);
    text->addWidget(copyrightStatic, 2, 0, 1, 2);
    text->setColumnStretch(0, 1);

    auto* layout = new QVBoxLayout(this);
    const QMargins margins = layout->contentsMargins();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(creditCanvas);
    layout->addSpacing(aboutboxnew4().height() - creditCanvas->height());
    layout->addLayout(text, 1);
    text->setContentsMargins(margins.left(), 0, margins.right(), margins.bottom());
    setFixedSize(kBoxSize.expandedTo(layout->totalMinimumSize()));
    layout->activate(); // the credits start at the strip's right edge
}

void AboutBox::Event_Open()
{
    VLabel->setText(QStringLiteral("Version ") + App::shortVersion());
    creditCanvas->Event_Open();
    creditTimer->setSingleShot(false);
    creditTimer->start(20);
    if (App()->splash)
        creditTimer->stop();
    // The splash stands in the middle of the screen; the box the Help menu
    // opens, over the window it was chosen in.
    WindowPlacement::centreOn(this, WindowPlacement::workingWindow());
}

void AboutBox::updateStatus(const QString& text)
{
    status->setText(text);
    status->repaint();
}

void AboutBox::creditTimer_Action()
{
    creditCanvas->animate();
}

bool AboutBox::Event_MouseDown(int, int)
{
    if (App()->splash)
        return false;
    close();
    return true;
}

bool AboutBox::Event_KeyDown(const QString&)
{
    return Event_MouseDown(0, 0);
}

void AboutBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage backdrop = aboutboxnew2();
    if (!backdrop.isNull())
        painter.drawImage(0, 0, backdrop);
    const QImage artwork = aboutboxnew4();
    if (!artwork.isNull())
        painter.drawImage(0, 0, artwork);
    QDialog::paintEvent(event);
}

void AboutBox::mousePressEvent(QMouseEvent* event)
{
    if (!Event_MouseDown(0, 0))
        QDialog::mousePressEvent(event);
}

void AboutBox::keyPressEvent(QKeyEvent* event)
{
    if (!Event_KeyDown(QString()))
        QDialog::keyPressEvent(event);
}

void AboutBox::reject()
{
    if (!App()->splash)
        QDialog::reject();
}

void AboutBox::closeEvent(QCloseEvent* event)
{
    creditTimer->stop();
    if (MenuBar::current())
        MenuBar::current()->EnableMenuItems();
    App()->splash = false;
    QDialog::closeEvent(event);
}

class AboutBox* AboutBox()
{
    if (!theBox)
        theBox = new class AboutBox();
    return theBox;
}
