#include "app/progressWindow.h"

#include "framework/DialogLayout.h"
#include "framework/Seams.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QPointer<class progressWindow> theProgressWindow;

// A line of the window as wide as the window, whatever text it is given.
QLabel* makeLabel(QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("Untitled"), parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return label;
}

} // namespace

// Application modal, so neither minimised nor maximised: a minimised one
// would leave the program blocked behind nothing to see.
progressWindow::progressWindow()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Progress..."));
    CreateControls();
}

// From the top: the label line, the bar, the status line, Cancel at the
// right, and the information list, shown only in the tall shape.
void progressWindow::CreateControls()
{
    Status = makeLabel(this);
    myLabel = makeLabel(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ListBox1 = new QListWidget(this);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont listFont = ListBox1->font();
    listFont.setPointSize(12);
    ListBox1->setFont(listFont);
    ListBox1->setFixedHeight(8 * ListBox1->fontMetrics().lineSpacing());
    PushButton1 = new QPushButton(QStringLiteral("&Cancel"), this);
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &progressWindow::PushButton1_Action);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(myLabel);
    layout->addWidget(ProgressBar1);
    layout->addWidget(Status);
    layout->addWidget(PushButton1, 0, Qt::AlignRight);
    layout->addWidget(ListBox1);
    ProgressBar1->setMinimumWidth(DialogLayout::charactersWide(ProgressBar1, 44));
}

void progressWindow::PushButton1_Action()
{
    // A running script listens for the framework's stop request.
    gPleaseStop = true;
    Seams::requestStop();
}

bool progressWindow::Event_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Escape and Command-period both mean Cancel; the window stays until the
    // operation ends it.
    if (key == Qt::Key_Escape || (key == Qt::Key_Period && (modifiers & Qt::ControlModifier)))
        PushButton1->click();
    return false;
}

void progressWindow::keyPressEvent(QKeyEvent* event)
{
    Event_KeyDown(event->key(), event->modifiers());
    event->accept();
}

void progressWindow::closeEvent(QCloseEvent* event)
{
    if (m_stopping)
        event->accept();
    else
        event->ignore();
}

void progressWindow::startProgress(const QString& title, const QString& label, int maximum)
{
    startProgress(title, label, maximum, false);
}

void progressWindow::startProgress(const QString& title, const QString& label, int maximum,
                                   bool withInfo)
{
    inited = true;
    gPleaseStop = false;
    setWindowTitle(title);
    myLabel->setText(label);
    Status->clear();
    ProgressBar1->setMaximum(qMax(maximum, 0));
    showInfo(withInfo);
    repaint();
    show();
}

void progressWindow::stopProgress()
{
    inited = false;
    ProgressBar1->setValue(ProgressBar1->maximum());
    repaint();
    m_stopping = true;
    close();
}

void progressWindow::updateProgress(const QString& text, int step)
{
    QPointer<class progressWindow> self(this);
    Seams::doEvents(1);
    if (!self)
        return;
    myLabel->setText(text);
    myLabel->repaint();
    ProgressBar1->setValue(ProgressBar1->value() + step);
    ProgressBar1->repaint();
}

void progressWindow::showInfo(bool show)
{
    // The window changes its shape about its centre, where it was placed.
    const QPoint centre = frameGeometry().center();
    ListBox1->setVisible(show);
    centreFrameOn(centre);
}

// Placed by the program, not left to the window manager: a message raised
// during the operation is centred over the window, so the program must know
// where the window is before the window manager reports it.
void progressWindow::centreOnScreen()
{
    centreFrameOn(QGuiApplication::primaryScreen()->availableGeometry().center());
}

// Laid out first, so that the frame moved is the one the window will have.
void progressWindow::centreFrameOn(QPoint centre)
{
    layout()->activate();
    QRect frame = frameGeometry();
    frame.moveCenter(centre);
    move(frame.topLeft());
}

class progressWindow* progressWindow()
{
    if (!theProgressWindow) {
        theProgressWindow = new class progressWindow();
        theProgressWindow->centreOnScreen();
        theProgressWindow->show();
    }
    return theProgressWindow;
}

bool progressWindowIsOpen()
{
    return theProgressWindow && theProgressWindow->isVisible();
}
