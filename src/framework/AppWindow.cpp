#include "framework/AppWindow.h"

#include "framework/MenuBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMetaMethod>

AppWindow::AppWindow(MenuBar* bar, QWidget* parent) : QMainWindow(parent), m_bar(bar)
{
    setWindowTitle(QApplication::applicationDisplayName());
    resize(480, 60);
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
