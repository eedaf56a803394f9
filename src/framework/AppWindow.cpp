#include "framework/AppWindow.h"

#include "framework/MenuBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMetaMethod>
#include <QVBoxLayout>

AppWindow::AppWindow(MenuBar* bar, QWidget* parent) : QMainWindow(parent), m_bar(bar)
{
    setWindowTitle(QApplication::applicationDisplayName());
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 16);
    m_message = new QLabel(content);
    m_message->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_message);
    setCentralWidget(content);
    // Quitting is this window's business, so hiding it while documents are
    // open never ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    if (bar) {
        bar->installOn(this);
        connect(bar, &MenuBar::hostsChanged, this, [this] {
            if (m_automatic)
                syncVisibility();
        });
    }
}

// The bar hears of this window's end while QWidget's destructor runs, when
// nothing of AppWindow is left to follow the other windows.
AppWindow::~AppWindow()
{
    if (m_bar)
        disconnect(m_bar, nullptr, this, nullptr);
}

void AppWindow::setMessage(const QString& text)
{
    m_message->setText(text);
    // As large as the line needs at the user's font.
    adjustSize();
}

void AppWindow::setAutomatic(bool on)
{
    m_automatic = on;
    if (on)
        syncVisibility();
}

void AppWindow::syncVisibility()
{
    bool otherVisible = false;
    if (m_bar)
        for (QWidget* host : m_bar->hosts())
            otherVisible = otherVisible || (host != this && host->isVisible());
    if (otherVisible == isVisible())
        setVisible(!otherVisible);
}

void AppWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (isSignalConnected(QMetaMethod::fromSignal(&AppWindow::quitRequested)))
        emit quitRequested();
    else
        QCoreApplication::quit();
}
