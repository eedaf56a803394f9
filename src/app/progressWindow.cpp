#include "app/progressWindow.h"

#include "framework/Seams.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {

const int shortHeight = 130;
const int tallHeight = 304;
const int windowWidth = 299;

QPointer<class progressWindow> theProgressWindow;

QLabel* makeLabel(QWidget* parent, int top)
{
    auto* label = new QLabel(QStringLiteral("Untitled"), parent);
    label->setGeometry(20, top, 260, 20);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

} // namespace

progressWindow::progressWindow()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinimizeButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Progress..."));
    setFixedSize(windowWidth, tallHeight);
    CreateControls();
}

void progressWindow::CreateControls()
{
    Status = makeLabel(this, 75);
    myLabel = makeLabel(this, 14);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(20, 51, 260, 24);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ListBox1 = new QListWidget(this);
    ListBox1->setGeometry(20, 152, 260, 132);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont listFont = ListBox1->font();
    listFont.setPointSize(12);
    ListBox1->setFont(listFont);
    PushButton1 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton1->setGeometry(211, 95, 69, 20);
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &progressWindow::PushButton1_Action);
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

void progressWindow::updateProgressDirect(const QString& text, int value)
{
    QPointer<class progressWindow> self(this);
    Seams::doEvents(1);
    if (!self)
        return;
    myLabel->setText(text);
    myLabel->repaint();
    ProgressBar1->setValue(value);
}

void progressWindow::resetMax(int maximum)
{
    ProgressBar1->setMaximum(qMax(maximum, 0));
    ProgressBar1->repaint();
}

void progressWindow::showInfo(bool show)
{
    setFixedSize(windowWidth, show ? tallHeight : shortHeight);
}

class progressWindow* progressWindow()
{
    if (!theProgressWindow) {
        theProgressWindow = new class progressWindow();
        theProgressWindow->show();
    }
    return theProgressWindow;
}

bool progressWindowIsOpen()
{
    return theProgressWindow && theProgressWindow->isVisible();
}
