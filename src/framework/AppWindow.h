#pragma once

#include <QMainWindow>
#include <QPointer>

class MenuBar;

// The small window that carries the menu bar while no document window is
// open: Linux has no menu bar without a window. Closing it asks the program
// to quit.
class AppWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit AppWindow(MenuBar* bar, QWidget* parent = nullptr);

    // Shows the window when no other window carrying the bar is visible, and
    // hides it otherwise.
    void syncVisibility();
    // When on, the window follows the other windows of the bar by itself.
    void setAutomatic(bool on);
    bool isAutomatic() const { return m_automatic; }

signals:
    // The user closed the window. Without a receiver the program quits.
    void quitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<MenuBar> m_bar;
    bool m_automatic = false;
};
