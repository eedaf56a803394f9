/*
 * Shows the about window, which doubles as a splash while App()->splash is set. The AboutBox()
 * function hands out one shared box, whose constructor builds the labels, the credit canvas and
 * its timer before Event_Open fills and centres them. Clicks and keys both go through
 * Event_MouseDown, which closes the box unless the splash is on. Closing stops the credits and
 * ends the splash state.
 */
#include "lifecycle/AboutBox.h"

#include "app/App.h"
#include "app/Resources.h"
#include "framework/MenuBar.h"
#include "lifecycle/ScrollingCanvasClass2.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

// Goes null by itself when the closed box is deleted, so the next AboutBox() call makes a new one.
QPointer<class AboutBox> theBox;

QLabel* smallLabel(QWidget* parent, const QRect& frame, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(frame);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

} // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Quillet"));
    setFixedSize(400, 350);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    VLabel = smallLabel(this, QRect(16, 29, 130, 20), "VLabel");
    copyrightStatic = smallLabel(this, QRect(16, 284, 258, 53), "copyrightStatic");
    copyrightStatic->setText(QStringLiteral("Copyright © the Quillet Light developers.\n"
                                            "Written for writers, free to share."));
    creditCanvas = new ScrollingCanvasClass2(this);
    creditCanvas->setObjectName(QStringLiteral("creditCanvas"));
    creditCanvas->setGeometry(0, 0, 400, 16);
    creditCanvas->setFont(VLabel->font());
    creditTimer = new QTimer(this);
    connect(creditTimer, &QTimer::timeout, this, &AboutBox::creditTimer_Action);
    status = smallLabel(this, QRect(278, 42, 111, 62), "status");
    status->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Comes last, because it writes to VLabel and starts creditCanvas and creditTimer, all of
    // which must exist by then.
    Event_Open();
}

void AboutBox::Event_Open()
{
    VLabel->setText(QStringLiteral("Version ") + App::shortVersion());
    creditCanvas->Event_Open();
    creditTimer->setSingleShot(false);
    // A tick every 20 ms moves the credits at most 50 times a second; under the splash the timer
    // is stopped again before its first tick.
    creditTimer->start(20);
    if (App()->splash)
        creditTimer->stop();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // Centres the box in the area free of panels: with 1920 by 1040 available from 0, 0 it
        // goes to 760, 345.
        move(available.left() + (available.width() - width()) / 2,
             available.top() + (available.height() - height()) / 2);
    }
}

void AboutBox::updateStatus(const QString& text)
{
    status->setText(text);
    // Draws the new text at once, without waiting for a return to the event loop.
    status->repaint();
}

void AboutBox::creditTimer_Action()
{
    creditCanvas->animate();
}

// True when the click was used to close the box; on false the event handlers pass the event on to
// QDialog.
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
    // Drawn second, so that it lies over the backdrop.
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

// QDialog turns Escape into reject(), so a splash that ignores keys has to refuse it here too.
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
    // Must precede QDialog::closeEvent, which calls reject() on a visible dialog: with splash
    // still set, reject() would do nothing and the box would stay open.
    App()->splash = false;
    QDialog::closeEvent(event);
}

class AboutBox* AboutBox()
{
    if (!theBox)
        theBox = new class AboutBox();
    return theBox;
}
